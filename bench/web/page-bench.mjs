// SPDX-License-Identifier: GPL-3.0-or-later
// Sealing and opening 10 MB in the offline page, in Debian's headless chromium, nine rounds each
// with the median, the spread and every round's time, and where the time of a click goes:
//   click  from the click on Encriptar Mensaje (or DesEncriptar Mensaje) until the result is in
//          the message area, laid out, and the busy sign is gone; the text is loaded first
//          through the page's Abrir Archivo, as a user would bring 10 MB in
//   core   the page's call into the WebAssembly core alone (Windows-1252 conversion, cipher and
//          armour), with the copy of the text into the module (UTF-16 to UTF-8) and the
//          decoding of the result apart
// and beside them, the peer: a plain text area given the same 10 MB (setting its value, laying
// it out, reading the value back), which bounds any page that shows the whole text in one (in
// the first three rounds only: it takes seconds a round), and the same area given one window of
// the text, as the page's area holds.
// The same 10 MB sealed and opened in the age format too, where the page has it, beside the old
// format's times: the core's call and the click, and the core's call on an empty text, which is
// the scrypt step alone (work factor 18, as every seal and open in that format).
// All of it twice in one run: with the page's core built without SIMD128, as a browser without
// SIMD128 starts it, and with the core built with SIMD128; with --baseline, a third time on an
// earlier page (scripts/build-web-at COMMIT builds one), the peer the speed-ups are taken
// against. The pages are open side by side and measured in turn, round by round, so that a
// change in the machine's load falls on all of them alike; besides the ratio of the medians, each
// round's own ratio is taken, and their median given. The first round is the pages' first
// seal and open: it also pays for the memory the module grows into, and for code the browser
// has not yet optimised.
// Usage: node bench/web/page-bench.mjs [--baseline PAGE] [--rounds N] [PAGE]
//        (PAGE is build/web/selvanor.html by default)
// Needs the npm packages of tests/web (scripts/test installs them).
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { createRequire } from 'node:module';
import { fileURLToPath, pathToFileURL } from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const require = createRequire(path.join(root, 'tests/web/package.json'));
const { default: puppeteer } = await import(pathToFileURL(require.resolve('puppeteer-core')).href);

const args = process.argv.slice(2);
const baselineAt = args.indexOf('--baseline');
const baselinePath = baselineAt >= 0 ? path.resolve(args.splice(baselineAt, 2)[1] || '') : null;
if (baselineAt >= 0 && !fs.existsSync(baselinePath))
  throw new Error(`no baseline page at ${baselinePath}`);
const roundsAt = args.indexOf('--rounds');
const rounds = roundsAt >= 0 ? Number(args.splice(roundsAt, 2)[1]) : 9;
if (!Number.isInteger(rounds) || rounds < 1)
  throw new Error('--rounds takes a whole number of rounds, 1 or more');
const pagePath = path.resolve(args[0] || path.join(root, 'build/web/selvanor.html'));
const megabytes = 10;
// The plain text area takes seconds to lay out 10 MB: three rounds of it bound the page well.
const peerRounds = Math.min(rounds, 3);

// Lines of printable ASCII, like a long letter or a log, 10 MB with their CR LF.
function sampleText(bytes) {
  const line = 'El informe trimestral, con sus cifras y notas, va adjunto en este mensaje. 0123456789';
  const lines = [];
  let size = 0;
  while (size < bytes) {
    lines.push(line);
    size += line.length + 2;
  }
  return lines.join('\r\n');
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const workDir = fs.mkdtempSync(path.join(os.tmpdir(), 'selvanor-web-bench-'));
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  userDataDir: path.join(workDir, 'profile'),
  args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking',
         '--disable-component-update', '--no-first-run', '--disable-sync', '--disable-dev-shm-usage',
         // The pages open side by side run at full speed whichever of them is in front.
         '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
         '--disable-backgrounding-occluded-windows',
         // The pages share a renderer: each timing starts after a full garbage collection, so
         // that none pays for what another page (or the plain text areas) left behind.
         '--js-flags=--expose-gc'],
});
// The page as a browser without WebAssembly's SIMD128 sees it: validation of any module that
// uses a SIMD instruction fails, so the page starts its core built without SIMD128.
const hideSimd128 = () => {
  WebAssembly.validate = () => false;
};

// The page at file started in one way, ready for measureRound, which adds every measurement
// below to results by label.
async function openPage(file, withoutSimd128, name) {
  const page = await browser.newPage();
  if (withoutSimd128)
    await page.evaluateOnNewDocument(hideSimd128);
  await page.goto(pathToFileURL(file).href);
  await page.waitForSelector('body[data-ready="true"]');
  // A page from before the core was built twice names no build.
  const core = await page.evaluate(() => typeof SelvanorCoreBuild === 'undefined' ? 'one core' : SelvanorCoreBuild);
  const build = `${name}, core built ${core}`;
  await page.type('#TPassword', 'una clave de prueba');
  const text = sampleText(megabytes * 1000 * 1000);
  const textFile = path.join(workDir, 'carta.txt');
  fs.writeFileSync(textFile, text, 'latin1');
  const shownText = text.replace(/\r\n/g, '\n');

  // Click, then wait in the page for the busy sign to go; the time is taken in the page.
  const timeCommand = (id) => page.evaluate((buttonId) => new Promise((resolve) => {
    gc();
    const start = performance.now();
    document.getElementById(buttonId).click();
    const poll = () => {
      if (document.body.hasAttribute('aria-busy') || !document.getElementById('Ocupado').hidden)
        setTimeout(poll, 1);
      else
        requestAnimationFrame(() => setTimeout(() => resolve(performance.now() - start), 0));
    };
    poll();
  }), id);

  // The core alone, on the page's whole message (or on text): the copy in, the call, the
  // decoding out. format: sealing's, 0 the old one, 1 age's.
  const timeCore = (fnName, format = 0, text) => page.evaluate((name, format, given) => {
    const value = given ?? SelvanorPage.messageText();
    gc();
    const t0 = performance.now();
    const room = value.length * 3;
    const text = _selvanor_buffer(room);
    const size = new TextEncoder().encodeInto(value, HEAPU8.subarray(text, text + room)).written;
    const password = _selvanor_buffer(19);
    new TextEncoder().encodeInto('una clave de prueba', HEAPU8.subarray(password, password + 19));
    const t1 = performance.now();
    const status = window[name](text, size, password, 19, password, 0, 0, format);
    const t2 = performance.now();
    const data = _selvanor_result_data();
    const result = new TextDecoder().decode(HEAPU8.subarray(data, data + _selvanor_result_size()));
    const t3 = performance.now();
    _selvanor_clear_result();
    _selvanor_release(text, room);
    _selvanor_release(password, 19);
    if (status !== 0 || (result.length === 0 && value !== ''))
      throw new Error(`${name} failed: ${result}`);
    return { copyIn: t1 - t0, call: t2 - t1, decode: t3 - t2 };
  }, fnName, format, text);
  const hasAge = await page.evaluate(() => document.getElementById('FormatoAge') !== null);

  // The peer: a plain text area, apart from the page's, given the whole text.
  const timePlainArea = (value) => page.evaluate((value) => {
    const area = document.createElement('textarea');
    area.style.cssText = 'position: absolute; left: 0; top: 0; width: 600px; height: 400px;';
    document.body.appendChild(area);
    void area.scrollHeight;
    const t0 = performance.now();
    area.value = value;
    const t1 = performance.now();
    void area.scrollHeight;
    const t2 = performance.now();
    const back = area.value;
    const t3 = performance.now();
    area.remove();
    if (back.length !== value.length)
      throw new Error('the plain area changed the text');
    return { set: t1 - t0, layout: t2 - t1, read: t3 - t2 };
  }, value);

  const results = {};
  const add = (key, value) => (results[key] = results[key] || []).push(value);
  const measureRound = async (round) => {
    // Only the tab in front is drawn: the clicks' times wait for its frames.
    await page.bringToFront();
    await page.click('#BitBtn8');
    const input = await page.$('#OpenDialog1');
    await input.uploadFile(textFile);
    await page.waitForFunction(() => document.getElementById('Texto').value !== '' &&
                                     document.getElementById('Ocupado').hidden);
    if ((await page.evaluate(() => SelvanorPage.messageText())) !== shownText)
      throw new Error('the loaded text differs from the file');

    const coreSeal = await timeCore('_selvanor_seal');
    add('seal, copy into the core (UTF-16 to UTF-8)', coreSeal.copyIn);
    add('seal, core (Windows-1252, cipher, armour)', coreSeal.call);
    add('seal, result decoded (UTF-8 to UTF-16)', coreSeal.decode);
    add('seal, click to idle (Encriptar Mensaje)', await timeCommand('Encriptar'));
    const sealedLength = await page.evaluate(() => SelvanorPage.messageText().length);

    const coreOpen = await timeCore('_selvanor_open');
    add('open, copy into the core', coreOpen.copyIn);
    add('open, core (armour, cipher, Windows-1252)', coreOpen.call);
    add('open, result decoded', coreOpen.decode);
    add('open, click to idle (DesEncriptar Mensaje)', await timeCommand('Desencriptar'));
    if ((await page.evaluate(() => SelvanorPage.messageText())) !== shownText)
      throw new Error('the opened text differs from the sealed one');

    if (hasAge) {
      add('age: seal, core (scrypt, ChaCha20-Poly1305)', (await timeCore('_selvanor_seal', 1)).call);
      await page.click('#FormatoAge');
      add('age: seal, click to idle (Encriptar Mensaje)', await timeCommand('Encriptar'));
      await page.click('#FormatoSelvanor');
      add('age: open, core', (await timeCore('_selvanor_open')).call);
      add('age: open, click to idle (DesEncriptar Mensaje)', await timeCommand('Desencriptar'));
      if ((await page.evaluate(() => SelvanorPage.messageText())) !== shownText)
        throw new Error('the text opened from the age format differs from the sealed one');
      add('age: seal of an empty text, core (scrypt alone)', (await timeCore('_selvanor_seal', 1, '')).call);
    }

    if (round < peerRounds) {
      const plain = await timePlainArea(shownText);
      add('peer: plain text area, set value (text)', plain.set);
      add('peer: plain text area, layout (text)', plain.layout);
      add('peer: plain text area, read value (text)', plain.read);
    }
    if (round === 0) {
      const sealedPlain = await timePlainArea('A'.repeat(sealedLength));
      add('peer: plain text area, set + layout (armour)', sealedPlain.set + sealedPlain.layout);
    }
    // What the page's area lays out instead: one window of the text.
    const windowPlain = await timePlainArea(shownText.slice(0, 1 << 16));
    add('plain text area, set + layout (65,536 chars)', windowPlain.set + windowPlain.layout);
  };
  return { build, results, measureRound, close: () => page.close() };
}

try {
  // The core without SIMD128 and with it, as a browser without SIMD128 and one with, after the
  // baseline page when there is one: every speed-up is taken against the first of them.
  const version = await browser.version();
  const measured = [];
  if (baselinePath)
    measured.push(await openPage(baselinePath, false, `baseline ${path.basename(baselinePath)}`));
  measured.push(await openPage(pagePath, true, path.basename(pagePath)));
  measured.push(await openPage(pagePath, false, path.basename(pagePath)));
  for (let round = 0; round < rounds; ++round) {
    for (const m of measured)
      await m.measureRound(round);
  }
  for (const m of measured)
    await m.close();
  const ms = (t) => t.toFixed(0);
  for (const { build, results } of measured) {
    console.log(`${version}, ${build}, ${megabytes} MB of text, ${rounds} rounds:`);
    console.log(`  ${''.padEnd(48)} ${'median'.padStart(6)}  ${'fastest-slowest'.padStart(15)}   every round, in order`);
    for (const [label, values] of Object.entries(results)) {
      const spread = `${ms(Math.min(...values))}-${ms(Math.max(...values))}`;
      console.log(`  ${label.padEnd(48)} ${ms(median(values)).padStart(6)}  ${spread.padStart(15)}   ` +
                  `${values.map(ms).join(' ')}`);
    }
  }
  const before = measured[0];
  console.log(`Speed-ups over ${before.build}: of the medians; of each round's own times, the median` +
              ' and the spread; of the fastest rounds:');
  for (const label of ['seal, core (Windows-1252, cipher, armour)', 'open, core (armour, cipher, Windows-1252)',
                       'seal, click to idle (Encriptar Mensaje)', 'open, click to idle (DesEncriptar Mensaje)']) {
    console.log(`  ${label}`);
    for (const after of measured.slice(1)) {
      const [old, now] = [before.results[label], after.results[label]];
      // The pages are measured in turn within a round: a round's ratio compares them under
      // much the same load, and the median of those ratios shrugs off a burst in one round.
      const perRound = old.map((t, round) => t / now[round]);
      const x = (ratio) => `${ratio.toFixed(2)} x`;
      console.log(`    ${after.build.padEnd(36)} ${x(median(old) / median(now)).padStart(7)}; rounds ` +
                  `${x(median(perRound))} (${Math.min(...perRound).toFixed(2)}-${x(Math.max(...perRound))}); ` +
                  `fastest ${x(Math.min(...old) / Math.min(...now))}`);
    }
  }
} finally {
  await browser.close();
  fs.rmSync(workDir, { recursive: true, force: true });
}
