// SPDX-License-Identifier: GPL-3.0-or-later
// The message area's text, however large. A text of up to windowChars characters lives in the
// text area itself. A longer one would have the browser lay out megabytes at once, seconds for
// every change, so the area then holds a window of it, about windowChars long and cut after a
// line break, and the rest is kept here, before and after the window. Typing in the area edits
// the whole text there; the commands read and write the whole text; move() moves the window.
// area is the text area, or anything with its value, selection and scroll members; changed is
// called whenever what view() reports may have changed. Plain script, so that the page and
// node's test runner load the same file.

function SelvanorLargeText(area, windowChars, changed) {
  'use strict';
  var before = '';
  var after = '';
  // The text around the window that Ctrl+A and an edit replaced, while Ctrl+Z can bring it back.
  var replaced = null;

  function windowed() {
    return before !== '' || after !== '';
  }

  function text() {
    return windowed() ? before + area.value + after : area.value;
  }

  // An index moved off the middle of a surrogate pair, so that no window splits a character.
  function characterBoundary(whole, index) {
    var code = whole.charCodeAt(index - 1);
    return code >= 0xD800 && code <= 0xDBFF ? index + 1 : index;
  }

  // The end of a window that starts at start: windowChars on, after the last line break in its
  // second half when there is one.
  function windowEnd(whole, start) {
    var end = start + windowChars;
    if (end >= whole.length)
      return whole.length;
    var lineEnd = whole.lastIndexOf('\n', end - 1);
    if (lineEnd >= start + windowChars / 2)
      return lineEnd + 1;
    return characterBoundary(whole, end);
  }

  // The start of the window that ends at end, the same way backwards.
  function windowStart(whole, end) {
    var start = end - windowChars;
    if (start <= 0)
      return 0;
    var lineStart = whole.indexOf('\n', start);
    if (lineStart >= 0 && lineStart < end - windowChars / 2)
      return lineStart + 1;
    return characterBoundary(whole, start);
  }

  // Shows whole from start to end in the area, with what lies outside that range joined to the
  // text kept before (ahead) and after (behind) the window.
  function showWindow(whole, start, end, ahead, behind) {
    replaced = null;
    before = ahead + whole.slice(0, start);
    area.value = whole.slice(start, end);
    after = whole.slice(end) + behind;
    changed();
  }

  // Puts whole in the area, with its line breaks made single LFs as the area makes them.
  // Without a caret the area shows the start of the text; with one (an index into the text with
  // its line breaks made LFs) the caret goes there, and a large text shows the window ending at
  // it, so that typing goes on where a paste ended.
  function set(whole, caret) {
    if (whole.length <= windowChars) {
      replaced = null;
      before = after = '';
      area.value = whole;
      if (caret)
        area.setSelectionRange(caret, caret);
    } else {
      var normal = whole.replace(/\r\n?/g, '\n');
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
    changed();
  }

  // Moves the window 'start', 'back', 'next' or 'end'; the caret goes where reading goes on.
  function move(where) {
    if (!windowed())
      return;
    // A step works on the part it moves into, without joining the whole text.
    if (where === 'next') {
      showWindow(after, 0, windowEnd(after, 0), before + area.value, '');
    } else if (where === 'back') {
      var start = windowStart(before, before.length);
      showWindow(before, start, before.length, '', area.value + after);
    } else {
      var whole = text();
      if (where === 'start')
        showWindow(whole, 0, windowEnd(whole, 0), '', '');
      else
        showWindow(whole, windowStart(whole, whole.length), whole.length, '', '');
    }
    // The start of a window ahead, the end of one behind.
    var atEnd = where === 'back' || where === 'end';
    var caret = atEnd ? area.value.length : 0;
    area.setSelectionRange(caret, caret);
    area.scrollTop = atEnd ? area.scrollHeight : 0;
  }

  function wholeWindowSelected() {
    return windowed() && area.value !== '' && area.selectionStart === 0 &&
           area.selectionEnd === area.value.length;
  }

  // With the whole window selected (Ctrl+A), typing, deleting or pasting over it replaces the
  // whole text, as in an area that held it all. Undoing that edit (Ctrl+Z) brings the window
  // back, and the rest of the text with it. Called with the inputType of the area's
  // beforeinput and input events.
  function beforeEdit(inputType) {
    if (!wholeWindowSelected() || /^history/.test(inputType))
      return;
    replaced = {before: before, after: after, value: area.value};
    before = after = '';
    changed();
  }

  function afterEdit(inputType) {
    if (inputType !== 'historyUndo' || !replaced || windowed() || area.value !== replaced.value)
      return;
    before = replaced.before;
    after = replaced.after;
    replaced = null;
    changed();
  }

  // What a copy or cut from the area takes: the whole text when the whole window is selected,
  // or null to leave it to the area. A cut then empties it.
  function copied(cut) {
    if (!wholeWindowSelected())
      return null;
    var whole = text();
    if (cut)
      set('');
    return whole;
  }

  // A long text pasted into the area joins the whole text without being laid out at once.
  // Returns false when pasted is short enough for the area to take it itself.
  function paste(pasted) {
    if (pasted.length <= windowChars)
      return false;
    var keepAround = !wholeWindowSelected();
    var value = area.value;
    var upToCaret = (keepAround ? before : '') + value.slice(0, area.selectionStart) + pasted;
    set(upToCaret + value.slice(area.selectionEnd) + (keepAround ? after : ''),
        upToCaret.replace(/\r\n?/g, '\n').length);
    return true;
  }

  // Where the window stands: the first and last characters shown (from 1) of total, and
  // whether it can move back or on. windowed is false when the area holds the whole text.
  function view() {
    return {
      windowed: windowed(),
      first: before.length + 1,
      last: before.length + area.value.length,
      total: before.length + area.value.length + after.length,
      atStart: before === '',
      atEnd: after === '',
    };
  }

  return {
    text: text,
    set: set,
    move: move,
    beforeEdit: beforeEdit,
    afterEdit: afterEdit,
    copied: copied,
    paste: paste,
    view: view,
  };
}

if (typeof module !== 'undefined' && module.exports)
  module.exports = SelvanorLargeText;
