// SPDX-License-Identifier: GPL-3.0-or-later
// What the message area takes, by the window's rules, for text that comes in without passing
// the core (typed, pasted, dropped): no more than the area holds, counted as the text is saved,
// and no NUL, which would end the saved text there. Plain script, so that the page and node's
// test runner load the same file.

var SelvanorAreaRules = (function () {
  'use strict';

  // The length of text as the area saves it: a byte a character (a surrogate pair is one), two
  // for a line break (LF, or the Unicode line and paragraph separators) without a CR before it.
  function savedLength(text) {
    var length = text.length;
    for (var i = 0; i < text.length; ++i) {
      var c = text.charCodeAt(i);
      if (c === 0x0A || c === 0x2028 || c === 0x2029) {
        if (i === 0 || text.charCodeAt(i - 1) !== 0x0D)
          ++length;
      } else if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.length) {
        var next = text.charCodeAt(i + 1);
        if (next >= 0xDC00 && next < 0xE000) {
          --length;
          ++i;
        }
      }
    }
    return length;
  }

  // Whether a text of units UTF-16 units can exceed capacity at all: each unit saves as at most
  // two bytes, so the exact count is needed only for texts of more than half the capacity.
  function mayExceed(units, capacity) {
    return units * 2 > capacity;
  }

  // Where the first NUL of text stands, counted in characters from 1 as the core names a
  // character, or 0 when there is none.
  function nulPosition(text) {
    var index = text.indexOf('\0');
    if (index < 0)
      return 0;
    var position = 0;
    for (var i = 0; i <= index; ++i) {
      var c = text.charCodeAt(i);
      if (!(c >= 0xDC00 && c < 0xE000 && i > 0 && text.charCodeAt(i - 1) >= 0xD800 &&
            text.charCodeAt(i - 1) < 0xDC00))
        ++position;
    }
    return position;
  }

  return {savedLength: savedLength, mayExceed: mayExceed, nulPosition: nulPosition};
})();

if (typeof module !== 'undefined' && module.exports)
  module.exports = SelvanorAreaRules;
