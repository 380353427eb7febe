// SPDX-License-Identifier: GPL-3.0-or-later
// The page's controls, after the module: every command hands its texts to the C++ core and
// shows what it gives back. No text is sealed, opened or converted here.

var SelvanorPage = {};

function SelvanorFailedToStart(error) {
  var status = document.getElementById('Estado');
  status.textContent = 'No se pudo iniciar: ' + error;
  status.classList.add('aviso');
  status.setAttribute('role', 'alert');
}

function SelvanorStart() {
  'use strict';
  var encoder = new TextEncoder();
  var decoder = new TextDecoder('utf-8');
  var area = document.getElementById('Texto');
  var password = document.getElementById('TPassword');
  var dateFields = [null, document.getElementById('DiaMesAno'),
                    document.getElementById('MesAno'), document.getElementById('Year')];
  var modes = document.querySelectorAll('input[name="RadioGroup1"]');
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

  // The message. A text of up to kWindowChars characters lives in the text area itself. A longer
  // one would have the browser lay out megabytes at once, seconds for every change, so the area
  // then holds a window of it, about kWindowChars long and cut after a line break, and the rest
  // is kept here, before and after the window. Typing in the area edits the whole text there;
  // the commands read and write the whole text; the buttons under the area move the window.
  var kWindowChars = 1 << 16;
  var before = '';
  var after = '';
  // The text around the window that Ctrl+A and an edit replaced, while Ctrl+Z can bring it back.
  var replaced = null;
  var numbers = new Intl.NumberFormat();

  function windowed() {
    return before !== '' || after !== '';
  }

  function areaText() {
    return windowed() ? before + area.value + after : area.value;
  }

  // An index moved off the middle of a surrogate pair, so that no window splits a character.
  function characterBoundary(text, index) {
    var code = text.charCodeAt(index - 1);
    return code >= 0xD800 && code <= 0xDBFF ? index + 1 : index;
  }

  // The end of a window that starts at start: kWindowChars on, after the last line break in its
  // second half when there is one.
  function windowEnd(text, start) {
    var end = start + kWindowChars;
    if (end >= text.length)
      return text.length;
    var lineEnd = text.lastIndexOf('\n', end - 1);
    if (lineEnd >= start + kWindowChars / 2)
      return lineEnd + 1;
    return characterBoundary(text, end);
  }

  // The start of the window that ends at end, the same way backwards.
  function windowStart(text, end) {
    var start = end - kWindowChars;
    if (start <= 0)
      return 0;
    var lineStart = text.indexOf('\n', start);
    if (lineStart >= 0 && lineStart < end - kWindowChars / 2)
      return lineStart + 1;
    return characterBoundary(text, start);
  }

  // Shows text from start to end in the area, with what lies outside that range joined to the
  // text kept before (ahead) and after (behind) the window.
  function showWindow(text, start, end, ahead, behind) {
    replaced = null;
    before = ahead + text.slice(0, start);
    area.value = text.slice(start, end);
    after = text.slice(end) + behind;
    updateView();
  }

  function updateView() {
    var shown = windowed();
    view.hidden = !shown;
    area.classList.toggle('ventana', shown);
    if (!shown)
      return;
    var total = before.length + area.value.length + after.length;
    viewText.textContent = 'Texto grande: el área muestra los caracteres ' +
                           numbers.format(before.length + 1) + ' a ' +
                           numbers.format(before.length + area.value.length) + ' de ' +
                           numbers.format(total) + '. Copiar, guardar, encriptar y desencriptar ' +
                           'usan el texto completo, y Ctrl+A en el área lo selecciona entero.';
    viewButtons.start.disabled = viewButtons.back.disabled = before === '';
    viewButtons.next.disabled = viewButtons.end.disabled = after === '';
  }

  // Puts text in the message area, with its line breaks made single LFs as the area makes them.
  // Without a caret the area shows the start of the text; with one (an index into the text with
  // its line breaks made LFs) the caret goes there, and a large text shows the window ending at
  // it, so that typing goes on where a paste ended.
  function setAreaText(text, caret) {
    if (text.length <= kWindowChars) {
      replaced = null;
      before = after = '';
      area.value = text;
      if (caret)
        area.setSelectionRange(caret, caret);
    } else {
      var normal = text.replace(/\r\n?/g, '\n');
      if (caret) {
        var start = windowStart(normal, caret);
        showWindow(normal, start, caret, '', '');
        area.setSelectionRange(caret - start, caret - start);
      } else {
        showWindow(normal, 0, windowEnd(normal, 0), '', '');
        area.setSelectionRange(0, 0);
      }
    }
    area.scrollTop = caret ? area.scrollHeight : 0;
    updateView();
  }

  // Moves the window; the focus goes to the area when the pressed button can go no further.
  function moveWindow(button, where) {
    if (running || !windowed())
      return;
    // A step works on the part it moves into, without joining the whole text.
    if (where === 'next') {
      var end = windowEnd(after, 0);
      showWindow(after, 0, end, before + area.value, '');
    } else if (where === 'back') {
      var start = windowStart(before, before.length);
      showWindow(before, start, before.length, '', area.value + after);
    } else {
      var text = areaText();
      if (where === 'start')
        showWindow(text, 0, windowEnd(text, 0), '', '');
      else
        showWindow(text, windowStart(text, text.length), text.length, '', '');
    }
    // The caret where reading goes on: the start of a window ahead, the end of one behind.
    var atEnd = where === 'back' || where === 'end';
    var caret = atEnd ? area.value.length : 0;
    area.setSelectionRange(caret, caret);
    area.scrollTop = atEnd ? area.scrollHeight : 0;
    if (button.disabled)
      area.focus();
  }

  function wholeWindowSelected() {
    return windowed() && area.value !== '' && area.selectionStart === 0 &&
           area.selectionEnd === area.value.length;
  }

  // With the whole window selected (Ctrl+A), typing, deleting or pasting over it replaces the
  // whole text, and copying or cutting takes the whole text, as in an area that held it all.
  // Undoing that edit (Ctrl+Z) brings the window back, and the rest of the text with it.
  area.addEventListener('beforeinput', function (event) {
    if (!wholeWindowSelected() || /^history/.test(event.inputType))
      return;
    replaced = {before: before, after: after, value: area.value};
    before = after = '';
    updateView();
  });
  area.addEventListener('input', function (event) {
    if (event.inputType !== 'historyUndo' || !replaced || windowed() ||
        area.value !== replaced.value)
      return;
    before = replaced.before;
    after = replaced.after;
    replaced = null;
    updateView();
  });
  function onCopy(event, cut) {
    if (!wholeWindowSelected() || !event.clipboardData)
      return;
    event.preventDefault();
    event.clipboardData.setData('text/plain', areaText());
    if (cut)
      setAreaText('');
  }
  // A long text pasted into the area joins the whole text without being laid out at once.
  area.addEventListener('paste', function (event) {
    var pasted = event.clipboardData ? event.clipboardData.getData('text/plain') : '';
    if (pasted.length <= kWindowChars)
      return;
    event.preventDefault();
    var keepAround = !wholeWindowSelected();
    var value = area.value;
    var upToCaret = (keepAround ? before : '') + value.slice(0, area.selectionStart) + pasted;
    setAreaText(upToCaret + value.slice(area.selectionEnd) + (keepAround ? after : ''),
                upToCaret.replace(/\r\n?/g, '\n').length);
  });
  area.addEventListener('copy', function (event) { onCopy(event, false); });
  area.addEventListener('cut', function (event) { onCopy(event, true); });

  // Calls fn with each input (a string, taken as UTF-8, or a byte array) copied into the
  // module, then any further numbers. Returns {ok, text}: the result as text, or the error
  // text to show; or {ok, bytes} with asBytes. Every copy in the module is wiped afterwards.
  function callCore(fn, inputs, numbers, asBytes) {
    var buffers = [];
    try {
      var args = [];
      inputs.forEach(function (input) {
        var room = typeof input === 'string' ? input.length * 3 : input.length;
        var pointer = _selvanor_buffer(room);
        buffers.push([pointer, room]);
        var size = room;
        if (typeof input === 'string') {
          size = encoder.encodeInto(input, HEAPU8.subarray(pointer, pointer + room)).written;
        } else {
          HEAPU8.set(input, pointer);
          input.fill(0);
        }
        args.push(pointer, size);
      });
      var status = fn.apply(null, args.concat(numbers || []));
      var data = _selvanor_result_data();
      var result = HEAPU8.subarray(data, data + _selvanor_result_size());
      var outcome = {ok: status === 0};
      if (asBytes && outcome.ok)
        outcome.bytes = result.slice();
      else
        outcome.text = decoder.decode(result);
      _selvanor_clear_result();
      return outcome;
    } finally {
      buffers.forEach(function (buffer) { _selvanor_release(buffer[0], buffer[1]); });
    }
  }

  // A text the module keeps, ended by a NUL, as a string.
  function coreText(pointer) {
    var end = pointer;
    while (HEAPU8[end] !== 0)
      ++end;
    return decoder.decode(HEAPU8.subarray(pointer, end));
  }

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

  function runCipherCommand(fn) {
    if (running)
      return Promise.resolve();
    if (password.value === '') {
      return showMessage(coreText(_selvanor_password_required()), false).then(function () {
        password.focus();
      });
    }
    var mode = selectedMode();
    if (mode < 0)
      return Promise.resolve();
    var dateText = mode === 0 ? '' : dateFields[mode].value;
    return whileBusy(function () {
      var outcome = callCore(fn, [areaText(), password.value, dateText], [mode]);
      if (outcome.ok)
        setAreaText(outcome.text);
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
        var outcome = callCore(_selvanor_file_text, [new Uint8Array(content)]);
        if (outcome.ok)
          setAreaText(outcome.text);
        return outcome;
      });
    });
  }

  function saveFile() {
    if (running)
      return Promise.resolve();
    return whileBusy(function () {
      var outcome = callCore(_selvanor_area_bytes, [areaText()], [], true);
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
      setAreaText(end >= 0 ? pasted.slice(0, end) : pasted);
    }, function () {
      return showMessage('Cannot open clipboard.', true);
    });
  }

  function copy() {
    var value = areaText().replace(/\n/g, '\r\n');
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
    var outcome = callCore(_selvanor_date_texts, [qtFormat],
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

  onClick('Encriptar', function () { return runCipherCommand(_selvanor_seal); });
  onClick('Desencriptar', function () { return runCipherCommand(_selvanor_open); });
  onClick('AbrirArchivo', function () { fileInput.click(); });
  onClick('GuardarArchivo', saveFile);
  onClick('BitBtn6', paste);
  onClick('BitBtn7', copy);
  onClick('BitBtn8', function () { setAreaText(''); area.focus(); });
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
  document.querySelectorAll('button').forEach(function (button) { button.disabled = false; });
  updateView();
  document.body.setAttribute('data-ready', 'true');
  document.getElementById('Estado').textContent = document.getElementById('Estado').textContent ||
                                                  'Listo. Todo ocurre en esta página, sin conexión.';
  // The whole message, for the benchmark page.
  SelvanorPage.messageText = areaText;
  SelvanorPage.ready = true;
}
