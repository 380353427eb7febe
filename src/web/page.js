// SPDX-License-Identifier: GPL-3.0-or-later
// The page's controls, after the module: every command hands its texts to the C++ core
// (CoreCalls.js) and shows what it gives back; the message area's text is kept by LargeText.js.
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
  var running = false;
  var numbers = new Intl.NumberFormat();
  var largeText = SelvanorLargeText(area, 1 << 16, updateView);

  // The text under the area while it shows a window of a large text, and the buttons that move it.
  function updateView() {
    var where = largeText.view();
    view.hidden = !where.windowed;
    area.classList.toggle('ventana', where.windowed);
    if (!where.windowed)
      return;
    viewText.textContent = 'Texto grande: el área muestra los caracteres ' +
                           numbers.format(where.first) + ' a ' + numbers.format(where.last) +
                           ' de ' + numbers.format(where.total) + '. Copiar, guardar, encriptar ' +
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

  area.addEventListener('beforeinput', function (event) { largeText.beforeEdit(event.inputType); });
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

  // Shows the busy sign and lets the browser paint it before the work blocks the page. The work
  // gives the core's outcome; an error is shown once the busy sign is gone, so that neither the
  // sign nor aria-busy stays over the message.
  function whileBusy(work) {
    running = true;
    busy.hidden = false;
    document.body.setAttribute('aria-busy', 'true');
    return new Promise(function (resolve) {
      requestAnimationFrame(function () { setTimeout(resolve, 0); });
    }).then(work).finally(function () {
      busy.hidden = true;
      document.body.removeAttribute('aria-busy');
      running = false;
    }).then(function (outcome) {
      if (outcome && !outcome.ok)
        return showMessage(outcome.text, true);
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
  // further numbers.
  function runCipherCommand(fn, numbers) {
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
      var outcome = SelvanorCore.call(fn, [largeText.text(), password.value, dateText],
                                      [mode].concat(numbers || []));
      if (outcome.ok)
        largeText.set(outcome.text);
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
        if (outcome.ok)
          largeText.set(outcome.text);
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
    });
  }

  function paste() {
    if (!navigator.clipboard || !navigator.clipboard.readText)
      return showMessage('Cannot open clipboard.', true);
    return navigator.clipboard.readText().then(function (pasted) {
      var end = pasted.indexOf('\0');
      largeText.set(end >= 0 ? pasted.slice(0, end) : pasted);
    }, function () {
      return showMessage('Cannot open clipboard.', true);
    });
  }

  function copy() {
    var value = largeText.text().replace(/\n/g, '\r\n');
    if (!navigator.clipboard || !navigator.clipboard.writeText)
      return showMessage('Cannot open clipboard.', true);
    return navigator.clipboard.writeText(value).catch(function () {
      return showMessage('Cannot open clipboard.', true);
    });
  }

  // The date fields from the browser's short date, by the window's rules. The pattern is read
  // off 2 January 2006, whose day, month and year show each field's width.
  function fillDateFields() {
    var format = new Intl.DateTimeFormat(undefined, {dateStyle: 'short'});
    var today = new Date();
    var quoted = function (value) { return "'" + value.replace(/'/g, "''") + "'"; };
    var qtFormat = '';
    format.formatToParts(new Date(2006, 0, 2)).forEach(function (part) {
      var digits = /^[0-9]+$/.test(part.value);
      if (part.type === 'day')
        qtFormat += digits ? (part.value.length === 2 ? 'dd' : 'd') : quoted(part.value);
      else if (part.type === 'month')
        qtFormat += digits ? (part.value.length === 2 ? 'MM' : 'M') : 'MMM';
      else if (part.type === 'year')
        qtFormat += digits ? (part.value.length === 2 ? 'yy' : 'yyyy') : quoted(part.value);
      else
        qtFormat += /[A-Za-z']/.test(part.value) ? quoted(part.value) : part.value;
    });
    var outcome = SelvanorCore.call(_selvanor_date_texts, [qtFormat],
                           [today.getFullYear(), today.getMonth() + 1, today.getDate()]);
    if (!outcome.ok)
      return;
    var texts = outcome.text.split('\0');
    dateFields[1].value = texts[0];
    dateFields[2].value = texts[1];
    dateFields[3].value = texts[2];
    if (texts[3])
      document.getElementById('Estado').textContent = texts[3];
  }

  function onClick(id, handler) {
    document.getElementById(id).addEventListener('click', function () { handler(); });
  }

  onClick('Encriptar', function () { return runCipherCommand(_selvanor_seal, [selectedFormat()]); });
  onClick('Desencriptar', function () { return runCipherCommand(_selvanor_open); });
  onClick('AbrirArchivo', function () { fileInput.click(); });
  onClick('GuardarArchivo', saveFile);
  onClick('BitBtn6', paste);
  onClick('BitBtn7', copy);
  onClick('BitBtn8', function () { largeText.set(''); area.focus(); });
  Object.keys(viewButtons).forEach(function (where) {
    var button = viewButtons[where];
    button.addEventListener('click', function () { moveWindow(button, where); });
  });
  onClick('CajaOK', function () { dialog.close(); });
  fileInput.addEventListener('change', openFile);

  // The window's access keys: Alt with the underlined letter presses the button from anywhere;
  // the letter alone does too while the focus is on a button or an expiry choice, where it
  // would type nothing.
  document.addEventListener('keydown', function (event) {
    if (dialog.open || event.ctrlKey || event.metaKey || event.key.length !== 1)
      return;
    var focus = document.activeElement;
    var onButton = focus && (focus.tagName === 'BUTTON' || focus.type === 'radio');
    if (!event.altKey && !onButton)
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
  document.getElementById('Estado').textContent = document.getElementById('Estado').textContent ||
                                                  'Listo. Todo ocurre en esta página, sin conexión.';
  // The whole message, for the benchmark page.
  SelvanorPage.messageText = largeText.text;
  SelvanorPage.ready = true;
}
