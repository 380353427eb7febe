// SPDX-License-Identifier: GPL-3.0-or-later
// The page's large-text window (src/web/page/LargeText.js) without a browser: a stand-in for
// the text area holds the value, the selection and the scroll position, and a window of a few
// characters makes every rule show on short texts.
import assert from 'node:assert/strict';
import {createRequire} from 'node:module';
import {test} from 'node:test';

const require = createRequire(import.meta.url);
const SelvanorLargeText = require('../../src/web/page/LargeText.js');

const kWindow = 8;

function makeArea() {
  return {
    value: '',
    selectionStart: 0,
    selectionEnd: 0,
    scrollTop: 0,
    scrollHeight: 1000,
    setSelectionRange(start, end) {
      this.selectionStart = start;
      this.selectionEnd = end;
    },
  };
}

function makeText() {
  const area = makeArea();
  let changes = 0;
  const text = SelvanorLargeText(area, kWindow, () => ++changes);
  return {area, text, changes: () => changes};
}

test('a text up to the window size lives in the area whole', () => {
  for (const whole of ['', 'abc', 'a\r\nb', '12345678']) {
    const {area, text} = makeText();
    text.set(whole);
    assert.equal(area.value, whole, 'kept as given, CR LF too');
    assert.equal(text.text(), whole);
    assert.equal(text.view().windowed, false);
  }
});

test('a longer text shows a window cut after a line break, CR LF made LF', () => {
  const cases = [
    // [text, the first window, why]
    ['abcdef\r\nghijklmnop', 'abcdef\n', 'after the last line break in the second half'],
    ['ab\ncdefghijklmnop', 'ab\ncdefg', 'a line break in the first half does not cut'],
    ['abcdefghijklmnop', 'abcdefgh', 'no line break: the window size'],
    ['abcdefg\u{1F600}xyz', 'abcdefg\u{1F600}', 'a surrogate pair is not split'],
  ];
  for (const [whole, first, why] of cases) {
    const {area, text} = makeText();
    text.set(whole);
    assert.equal(area.value, first, why);
    assert.equal(text.text(), whole.replace(/\r\n/g, '\n'), why);
    const view = text.view();
    assert.deepEqual([view.windowed, view.first, view.last, view.atStart, view.atEnd],
                     [true, 1, first.length, true, false], why);
  }
});

test('moving the window keeps the whole text and puts the caret where reading goes on', () => {
  const whole = 'linea 1\nlinea 2\nlinea 3\nlinea 4\nfin';
  const {area, text} = makeText();
  text.set(whole);
  const seen = [area.value];
  while (!text.view().atEnd) {
    text.move('next');
    assert.equal(text.text(), whole);
    assert.equal(area.selectionStart, 0);
    seen.push(area.value);
  }
  assert.equal(seen.join(''), whole, 'the windows ahead cover the text once, in order');
  text.move('back');
  assert.equal(area.selectionStart, area.value.length, 'going back, the caret at the end');
  assert.equal(area.scrollTop, area.scrollHeight);
  text.move('start');
  assert.equal(area.value, seen[0]);
  assert.ok(text.view().atStart);
  text.move('end');
  assert.ok(whole.endsWith(area.value) && text.view().atEnd);
  assert.equal(text.text(), whole);
});

test('an edit over the whole window replaces the whole text, and undo brings it back', () => {
  const whole = 'abcdefghijklmnopqrstuvwxyz';
  const {area, text} = makeText();
  text.set(whole);
  text.move('next');
  const shown = area.value;
  area.setSelectionRange(0, area.value.length); // Ctrl+A
  text.beforeEdit('insertText');
  area.value = 'x';
  text.afterEdit('insertText');
  assert.equal(text.text(), 'x');
  assert.equal(text.view().windowed, false);
  area.value = shown; // Ctrl+Z restores what the area held
  text.afterEdit('historyUndo');
  assert.equal(text.text(), whole);

  // An edit inside the window changes only that part.
  area.setSelectionRange(1, 1);
  text.beforeEdit('insertText');
  area.value = area.value.slice(0, 1) + '!' + area.value.slice(1);
  text.afterEdit('insertText');
  assert.equal(text.text(), whole.slice(0, 9) + '!' + whole.slice(9));
});

test('copy and cut take the whole text only with the whole window selected', () => {
  const whole = 'abcdefghijklmnop';
  const {area, text} = makeText();
  text.set(whole);
  area.setSelectionRange(0, 3);
  assert.equal(text.copied(false), null, 'a part: the area copies it itself');
  area.setSelectionRange(0, area.value.length);
  assert.equal(text.copied(false), whole);
  assert.equal(text.text(), whole, 'copying changes nothing');
  assert.equal(text.copied(true), whole);
  assert.equal(text.text(), '', 'cutting empties the area');
});

test('a long paste joins the text at the caret and shows the window ending there', () => {
  const {area, text} = makeText();
  text.set('0123456789abcdef');
  text.move('next');
  area.setSelectionRange(2, 2);
  const pasted = 'PEGADO\r\nLARGO';
  assert.equal(text.paste('corto'), false, 'a short paste is left to the area');
  assert.equal(text.paste(pasted), true);
  const expected = '0123456789' + 'PEGADO\nLARGO' + 'abcdef';
  assert.equal(text.text(), expected);
  const caret = ('0123456789' + 'PEGADO\nLARGO').length;
  const view = text.view();
  assert.equal(view.last, caret, 'the window ends at the end of the paste');
  assert.equal(area.selectionStart, area.value.length);

  // Over the whole window selected, the paste replaces the whole text.
  area.setSelectionRange(0, area.value.length);
  text.paste('nuevo texto largo');
  assert.equal(text.text(), 'nuevo texto largo');
});
