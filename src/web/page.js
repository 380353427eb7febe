// SPDX-License-Identifier: GPL-3.0-or-later
// The page's controls, after the module: every command hands its texts to the C++ core
// (CoreCalls.js) and shows what it gives back; the message area's text is kept by LargeText.js,
// what may enter it is AreaRules.js, and WorkGuard.js drops input given while a command works.
// No text is sealed, opened or converted here.

var SelvanorPage = {};

function SelvanorFailedToStart(error) {
  var status = document.getElementById('Estado');
  status.textContent = 'No se pudo iniciar: ' + error;
  status.classList.add('aviso');
  status.setAttribute('role', 'alert');
}

function SelvanorStart() {
  'use strict';
  var area = document.getElementById('Texto');
  var password = document.getElementById('TPassword');
  var dateFields = [null, document.getElementById('DiaMesAno'),
                    document.getElementById('MesAno'), document.getElementById('Year')];
  var modes = document.querySelectorAll('input[name="RadioGroup1"]');
  var formats = document.querySelectorAll('input[name="Formato"]');
  var dialog = document.getElementById('Caja');
  var dialogText = document.getElementById('CajaTexto');
  var busy = document.getElementById('Ocupado');
  var fileInput = document.getElementById('OpenDialog1');
  var view = document.getElementById('Vista');
  var viewText = document.getElementById('VistaTexto');
  var viewButtons = {
    start: document.getElementById('VistaInicio'),
    back: document.getElementById('VistaAnterior'),
    next: document.getElementById('VistaSiguiente'),
    end: document.getElementById('VistaFinal'),
  };
  var status = document.getElementById('Estado');
  var dateNote = document.getElementById('FechasAyuda');
  var running = false;
  var largeText = SelvanorLargeText(area, 1 << 16, updateView);
  var areaCapacity = _selvanor_area_capacity();
  var guard = SelvanorWorkGuard(function (element) {
    return element === password || dateFields.indexOf(element) > 0;
  });
  guard.install(window);

  // A count in the page's Spanish, with a point between thousands whatever the browser's locale
  // ("1.234"), so that the Latin digits of the page's texts never mix with another script's.
  function number(value) {
    return String(value).replace(/\B(?=(\d{3})+(?!\d))/g, '.');
  }

  // The characters of a text as the area shows them: a surrogate pair is one.
  function characters(text) {
    var pairs = text.match(/[\uD800-\uDBFF][\uDC00-\uDFFF]/g);
    return number(text.length - (pairs ? pairs.length : 0));
  }

  // The text under the area while it shows a window of a large text, and the buttons that move it.
  function updateView() {
    var where = largeText.view();
    view.hidden = !where.windowed;
    area.classList.toggle('ventana', where.windowed);
    if (!where.windowed)
      return;
    viewText.textContent = 'Texto grande: el área muestra los caracteres ' +
                           number(where.first) + ' a ' + number(where.last) +
                           ' de ' + number(where.total) + '. Copiar, guardar, encriptar ' +
                           'y desencriptar usan el texto completo, y Ctrl+A en el área lo ' +
                           'selecciona entero.';
    viewButtons.start.disabled = viewButtons.back.disabled = where.atStart;
    viewButtons.next.disabled = viewButtons.end.disabled = where.atEnd;
  }

  // Moves the window; the focus goes to the area when the pressed button can go no further.
  function moveWindow(button, where) {
    if (running)
      return;
    largeText.move(where);
    if (button.disabled)
      area.focus();
  }

  // Why the window's rules refuse incoming, in the error box's words, or null. incoming
  // replaces the area's selection, or the whole text with replacesAll or when the whole window
  // of a large text is selected.
  function refusal(incoming, how, replacesAll) {
    var nul = SelvanorAreaRules.nulPosition(incoming);
    if (nul) {
      return 'El texto ' + how + ' tiene un carácter NUL (U+0000) en la posición ' + number(nul) +
             ', que el área de texto no admite: termina el texto donde se guarda. ' +
             'No se cambió nada.';
    }
    var where = largeText.view();
    var selected = area.value.slice(area.selectionStart, area.selectionEnd);
    replacesAll = replacesAll || (where.windowed && selected.length === area.value.length);
    var keptUnits = replacesAll ? 0 : where.total - selected.length;
    if (!SelvanorAreaRules.mayExceed(keptUnits + incoming.length, areaCapacity))
      return null;
    // The area's own text has LF alone, so its saved length adds up over any split.
    var kept = replacesAll ? 0 : SelvanorAreaRules.savedLength(largeText.text()) -
                                 SelvanorAreaRules.savedLength(selected);
    if (kept + SelvanorAreaRules.savedLength(incoming) <= areaCapacity)
      return null;
    return SelvanorCore.call(_selvanor_capacity_exceeded, []).text;
  }

  // Refuses an event that would put text into the area against its rules, with the error box.
  function refuseInput(event, incoming, how) {
    var why = refusal(incoming, how);
    if (why === null)
      return false;
    event.preventDefault();
    showMessage(why, true);
    return true;
  }

  area.addEventListener('beforeinput', function (event) {
    // A paste was looked at by its own event, before this one.
    if (event.inputType !== 'insertFromPaste') {
      var incoming = event.data !== null && event.data !== undefined ? event.data :
                     event.dataTransfer ? event.dataTransfer.getData('text/plain') : '';
      if (incoming !== '' && refuseInput(event, incoming, event.inputType === 'insertFromDrop' ?
                                                          'soltado' : 'escrito'))
        return;
    }
    largeText.beforeEdit(event.inputType);
  });
  area.addEventListener('input', function (event) { largeText.afterEdit(event.inputType); });
  function onCopy(event, cut) {
    if (!event.clipboardData)
      return;
    var whole = largeText.copied(cut);
    if (whole === null)
      return;
    event.preventDefault();
    event.clipboardData.setData('text/plain', whole);
  }
  area.addEventListener('paste', function (event) {
    var pasted = event.clipboardData ? event.clipboardData.getData('text/plain') : '';
    if (refuseInput(event, pasted, 'pegado'))
      return;
    if (largeText.paste(pasted))
      event.preventDefault();
  });
  area.addEventListener('copy', function (event) { onCopy(event, false); });
  area.addEventListener('cut', function (event) { onCopy(event, true); });

  // The window's message boxes: modal, closed with OK, Enter or Escape.
  function showMessage(message, isError) {
    return new Promise(function (resolve) {
      dialogText.textContent = message;
      dialog.classList.toggle('error', !!isError);
      dialog.setAttribute('role', isError ? 'alertdialog' : 'dialog');
      dialog.addEventListener('close', function onClose() {
        dialog.removeEventListener('close', onClose);
        resolve();
      });
      dialog.showModal();
    });
  }

  // What a command did, said by the polite status line without moving the focus. A text equal to
  // the one shown would not be read again, so every other one ends in a no-break space.
  var saidTimes = 0;
  function say(text) {
    saidTimes += 1;
    status.textContent = text + (saidTimes % 2 ? '' : '\u00a0');
  }

  // After a command the area, where its result is, comes into view if it is off the screen, as
  // on a phone where the command buttons stand below it.
  function showArea() {
    var box = area.getBoundingClientRect();
    if (box.top < 0 || box.bottom > window.innerHeight)
      area.scrollIntoView({block: 'nearest'});
  }

  function commandDone(text) {
    say(text);
    showArea();
  }

  // Shows the busy sign and lets the browser paint it before the work blocks the page. The work
  // gives the core's outcome, with done, what to say, on success; an error is shown once the
  // busy sign is gone, so that neither the sign nor aria-busy stays over the message.
  function whileBusy(work) {
    running = true;
    guard.begin();
    busy.hidden = false;
    document.body.setAttribute('aria-busy', 'true');
    return new Promise(function (resolve) {
      requestAnimationFrame(function () { setTimeout(resolve, 0); });
    }).then(work).finally(function () {
      busy.hidden = true;
      document.body.removeAttribute('aria-busy');
      guard.end();
      running = false;
    }).then(function (outcome) {
      if (outcome && !outcome.ok)
        return showMessage(outcome.text, true);
      if (outcome && outcome.done)
        commandDone(outcome.done);
    });
  }

  function selectedMode() {
    for (var i = 0; i < modes.length; ++i) {
      if (modes[i].checked)
        return i;
    }
    return -1;
  }

  // The format sealing uses: 0 the old one, 1 age's.
  function selectedFormat() {
    return formats[1].checked ? 1 : 0;
  }

  // fn with the area's text, the password and the date text, then the expiry mode and any
  // further numbers. seals says which of the two fn is: the loader replaces an export's
  // function on its first call.
  function runCipherCommand(fn, seals, numbers) {
    if (running)
      return Promise.resolve();
    if (password.value === '') {
      return showMessage(SelvanorCore.text(_selvanor_password_required()), false).then(function () {
        password.focus();
      });
    }
    var mode = selectedMode();
    if (mode < 0)
      return Promise.resolve();
    var dateText = mode === 0 ? '' : dateFields[mode].value;
    return whileBusy(function () {
      var given = largeText.text();
      var outcome = SelvanorCore.call(fn, [given, password.value, dateText],
                                      [mode].concat(numbers || []));
      if (outcome.ok) {
        largeText.set(outcome.text);
        outcome.done = seals ?
            'Mensaje encriptado: ' + characters(given) + ' caracteres. El área muestra el ' +
            'texto encriptado, listo para copiar o guardar.' :
            'Mensaje desencriptado: ' + characters(outcome.text) + ' caracteres.';
      }
      return outcome;
    });
  }

  function openFile() {
    var file = fileInput.files && fileInput.files[0];
    fileInput.value = '';
    if (!file)
      return Promise.resolve();
    return whileBusy(function () {
      return file.arrayBuffer().then(function (content) {
        var outcome = SelvanorCore.call(_selvanor_file_text, [new Uint8Array(content)]);
        if (outcome.ok) {
          largeText.set(outcome.text);
          outcome.done = 'Archivo «' + file.name + '» cargado: ' + characters(outcome.text) +
                         ' caracteres.';
        }
        return outcome;
      });
    });
  }

  function saveFile() {
    if (running)
      return Promise.resolve();
    return whileBusy(function () {
      var outcome = SelvanorCore.call(_selvanor_area_bytes, [largeText.text()], [], true);
      if (!outcome.ok)
        return outcome;
      var address = URL.createObjectURL(new Blob([outcome.bytes], {type: 'text/plain'}));
      var link = document.createElement('a');
      link.href = address;
      link.download = 'mensaje.txt';
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(function () { URL.revokeObjectURL(address); }, 60000);
      return {ok: true,
              done: 'Texto guardado en el archivo «mensaje.txt» que descarga el navegador.'};
    });
  }

  function paste() {
    if (!navigator.clipboard || !navigator.clipboard.readText)
      return showMessage('Cannot open clipboard.', true);
    return navigator.clipboard.readText().then(function (pasted) {
      var why = refusal(pasted, 'del portapapeles', true);
      if (why !== null)
        return showMessage(why, true);
      largeText.set(pasted);
      commandDone('Texto pegado del portapapeles: ' + characters(pasted) + ' caracteres.');
    }, function () {
      return showMessage('Cannot open clipboard.', true);
    });
  }

  function copy() {
    var value = largeText.text().replace(/\n/g, '\r\n');
    if (!navigator.clipboard || !navigator.clipboard.writeText)
      return showMessage('Cannot open clipboard.', true);
    return navigator.clipboard.writeText(value).then(function () {
      say('Texto copiado al portapapeles: ' + characters(largeText.text()) + ' caracteres.');
    }, function () {
      return showMessage('Cannot open clipboard.', true);
    });
  }

  // The browser's short date as a Qt date format, or null when it has a part that the window's
  // rules cannot write: a name, an era, digits that are not numbers. The pattern is read off
  // 2 January 2006 of the Gregorian calendar in Latin digits, whatever calendar and digits the
  // locale uses (ar-EG writes Arabic-Indic digits, fa-IR the Persian calendar), so that its
  // day, month and year show each field's width; the right-to-left marks that such locales put
  // around the separators are no part of the date text.
  function browserDateFormat() {
    var format = new Intl.DateTimeFormat(undefined, {dateStyle: 'short', calendar: 'gregory',
                                                     numberingSystem: 'latn'});
    var quoted = function (value) { return "'" + value.replace(/'/g, "''") + "'"; };
    var widths = {day: ['d', 'dd'], month: ['M', 'MM'], year: ['yy', 'yy', 'yyyy', 'yyyy']};
    var qtFormat = '';
    var parts = format.formatToParts(new Date(2006, 0, 2));
    for (var i = 0; i < parts.length; ++i) {
      var part = parts[i];
      if (part.type === 'literal') {
        var text = part.value.replace(/[\u061C\u200E\u200F\u202A-\u202E\u2066-\u2069]/g, '');
        qtFormat += /[A-Za-z']/.test(text) ? quoted(text) : text;
      } else if (widths[part.type] && /^[0-9]{1,4}$/.test(part.value)) {
        qtFormat += widths[part.type][part.value.length - 1] || widths[part.type][1];
      } else {
        return null;
      }
    }
    return qtFormat;
  }

  // The date fields from the short date that Windows gives a new user of the browser's locale,
  // as the window and selvanor-cli fill them (the core's table); for a locale that the table does
  // not have, from the browser's own short date, by the window's rules. Where the date cannot be
  // written that way, or does not read back for the month and year, the fields it could not
  // fill are left empty for the user to type, as the note beside them says.
  function fillDateFields() {
    var today = new Date();
    var date = [today.getFullYear(), today.getMonth() + 1, today.getDate()];
    var texts = ['', '', '', 'no'];
    var windows = SelvanorCore.call(_selvanor_windows_date_texts,
                                    [Intl.DateTimeFormat().resolvedOptions().locale], date);
    if (windows.ok && windows.text !== '') {
      texts = windows.text.split('\0');
    } else {
      var qtFormat = browserDateFormat();
      if (qtFormat !== null) {
        var outcome = SelvanorCore.call(_selvanor_date_texts, [qtFormat], date);
        if (outcome.ok)
          texts = outcome.text.split('\0');
      }
    }
    // The fourth text is the error of a day text that does not read back.
    var filled = texts[3] === '' ? 3 : texts[0] === '' ? 0 : 1;
    for (var field = 1; field <= 3; ++field)
      dateFields[field].value = field <= filled ? texts[field - 1] : '';
    dateNote.hidden = filled === 3;
  }

  function onClick(id, handler) {
    document.getElementById(id).addEventListener('click', function () { handler(); });
  }

  onClick('Encriptar', function () {
    return runCipherCommand(_selvanor_seal, true, [selectedFormat()]);
  });
  onClick('Desencriptar', function () { return runCipherCommand(_selvanor_open, false); });
  onClick('AbrirArchivo', function () { fileInput.click(); });
  onClick('GuardarArchivo', saveFile);
  onClick('BitBtn6', paste);
  onClick('BitBtn7', copy);
  onClick('BitBtn8', function () {
    largeText.set('');
    area.focus();
    say('Área de texto vacía.');
  });
  Object.keys(viewButtons).forEach(function (where) {
    var button = viewButtons[where];
    button.addEventListener('click', function () { moveWindow(button, where); });
  });
  onClick('CajaOK', function () { dialog.close(); });
  fileInput.addEventListener('change', openFile);

  // The window's access keys: Alt with the underlined letter presses the button from anywhere.
  // A letter alone presses nothing, whatever has the focus: in a browser a typed letter types.
  document.addEventListener('keydown', function (event) {
    if (dialog.open || !event.altKey || event.ctrlKey || event.metaKey || event.key.length !== 1)
      return;
    var button = document.querySelector('button[data-key="' + event.key.toLowerCase() + '"]');
    if (!button)
      return;
    event.preventDefault();
    button.click();
  });

  fillDateFields();
  // The old format at every load, whatever the browser restores of the last visit.
  formats[0].checked = true;
  document.querySelectorAll('button').forEach(function (button) { button.disabled = false; });
  updateView();
  document.body.setAttribute('data-ready', 'true');
  status.textContent = 'Listo. Todo ocurre en esta página, sin conexión.';
  // The whole message, for the benchmark page.
  SelvanorPage.messageText = largeText.text;
  SelvanorPage.ready = true;
}
