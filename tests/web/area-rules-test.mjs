// SPDX-License-Identifier: GPL-3.0-or-later
// What the page's message area takes (src/web/page/AreaRules.js), without a browser: the length
// of a text as the area saves it, and where its first NUL stands.
import assert from 'node:assert/strict';
import {createRequire} from 'node:module';
import {test} from 'node:test';

const require = createRequire(import.meta.url);
const SelvanorAreaRules = require('../../src/web/page/AreaRules.js');

test('a text is as long as its saved form: a byte a character, CR LF for a line break', () => {
  const cases = [
    ['', 0],
    ['hola', 4],
    ['ñ€œ', 3],
    ['a\nb', 4],
    ['\n\n', 4],
    ['a\r\nb', 4],
    ['a\rb', 3],
    ['\r\n\n', 4],
    ['a\u2028b\u2029', 6],
    ['\r\u2028', 2],
    ['😀', 1],
    ['😀😀\n', 4],
    // A lone surrogate is one character, as the core counts it before refusing it.
    ['\uD83D', 1],
    ['\uD83Dx', 2],
    ['\uDE00\uD83D', 2],
  ];
  for (const [text, length] of cases)
    assert.equal(SelvanorAreaRules.savedLength(text), length, JSON.stringify(text));
});

test('only a text of more than half the capacity in UTF-16 units needs counting', () => {
  assert.equal(SelvanorAreaRules.mayExceed(50, 100), false);
  assert.equal(SelvanorAreaRules.mayExceed(51, 100), true);
  // The bound holds: a text of all line breaks saves as twice its units.
  assert.equal(SelvanorAreaRules.savedLength('\n'.repeat(50)), 100);
});

test('the first NUL is found, counted in characters from 1', () => {
  const cases = [
    ['', 0],
    ['sin nulo', 0],
    ['\0', 1],
    ['antes\0después', 6],
    ['a\0b\0', 2],
    ['😀 y\0z', 4],
    ['😀😀\0', 3],
  ];
  for (const [text, position] of cases)
    assert.equal(SelvanorAreaRules.nulPosition(text), position, JSON.stringify(text));
});
