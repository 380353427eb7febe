// SPDX-License-Identifier: GPL-3.0-or-later
// The page's calls into the C++ core compiled to WebAssembly: texts and bytes copied into the
// module's memory, the result copied out, and every copy in the module wiped afterwards.

var SelvanorCore = (function () {
  'use strict';
  var encoder = new TextEncoder();
  var decoder = new TextDecoder('utf-8');

  // Calls fn with each input (a string, taken as UTF-8, or a byte array) copied into the
  // module, then any further numbers. Returns {ok, text}: the result as text, or the error
  // text to show; or {ok, bytes} with asBytes. A byte array given is zeroed once copied.
  function call(fn, inputs, numbers, asBytes) {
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
  function text(pointer) {
    var end = pointer;
    while (HEAPU8[end] !== 0)
      ++end;
    return decoder.decode(HEAPU8.subarray(pointer, end));
  }

  return {call: call, text: text};
})();
