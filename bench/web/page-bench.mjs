// Sealing and opening 10 MB in the offline page, in Debian's headless chromium, three times each
// with the median:
//   core   the page's call into the WebAssembly core, text in and text out (UTF-8 both ways)
//   click  from the click on Encriptar Mensaje (or DesEncriptar Mensaje) until the result is in
//          the message area, laid out, and the busy sign is gone
// and beside them, the peer: the browser itself putting the same 10 MB of text into the area
// and laying it out, which bounds any page that shows the text in a text area.
// Usage: node bench/web/page-bench.mjs [PAGE]   (build/web/selvanor.html by default)
// Needs the npm packages of tests/web (scripts/test installs them).
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { createRequire } from 'node:module';
import { fileURLToPath, pathToFileURL } from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const require = createRequire(path.join(root, 'tests/web/package.json'));
const { default: puppeteer } = await import(pathToFileURL(require.resolve('puppeteer-core')).href);

const pagePath = path.resolve(process.argv[2] || path.join(root, 'build/web/selvanor.html'));
const megabytes = 10;
const rounds = 3;

// Lines of printable ASCII, like a long letter or a log, 10 MB with their CR LF.
function sampleText(bytes) {
  const line = 'El informe trimestral, con sus cifras y notas, va adjunto en este mensaje. 0123456789';
  const lines = [];
  let size = 0;
  while (size < bytes) {
    lines.push(line);
    size += line.length + 2;
  }
  return lines.join('\n');
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'selvanor-web-bench-'));
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  userDataDir,
  args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking',
         '--disable-component-update', '--no-first-run', '--disable-sync', '--disable-dev-shm-usage'],
});
try {
  const page = await browser.newPage();
  await page.goto(pathToFileURL(pagePath).href);
  await page.waitForSelector('body[data-ready="true"]');
  await page.type('#TPassword', 'una clave de prueba');
  const text = sampleText(megabytes * 1000 * 1000);
  // Click, then wait in the page for the busy sign to go; the time is taken in the page.
  const timeCommand = (id) => page.evaluate((buttonId) => new Promise((resolve) => {
    const start = performance.now();
    document.getElementById(buttonId).click();
    const poll = () => {
      if (document.body.hasAttribute('aria-busy') || !document.getElementById('Ocupado').hidden)
        setTimeout(poll, 1);
      else
        resolve(performance.now() - start);
    };
    poll();
  }), id);
  // The core alone: the same call the page's buttons make, on the area's current text.
  const timeCore = (fnName) => page.evaluate((name) => {
    const value = document.getElementById('Texto').value;
    const start = performance.now();
    const room = value.length * 3;
    const text = _selvanor_buffer(room);
    const size = new TextEncoder().encodeInto(value, HEAPU8.subarray(text, text + room)).written;
    const password = _selvanor_buffer(19);
    new TextEncoder().encodeInto('una clave de prueba', HEAPU8.subarray(password, password + 19));
    const status = window[name](text, size, password, 19, password, 0);
    const data = _selvanor_result_data();
    const result = new TextDecoder().decode(HEAPU8.subarray(data, data + _selvanor_result_size()));
    _selvanor_clear_result();
    _selvanor_release(text, room);
    _selvanor_release(password, 19);
    if (status !== 0 || result.length === 0)
      throw new Error(`${name} failed`);
    return performance.now() - start;
  }, fnName);
  const results = { area: [], seal: [], open: [], coreSeal: [], coreOpen: [] };
  for (let round = 0; round < rounds; ++round) {
    results.area.push(await page.evaluate((value) => {
      const area = document.getElementById('Texto');
      area.value = '';
      void area.scrollHeight;
      const start = performance.now();
      area.value = value;
      void area.scrollHeight;
      return performance.now() - start;
    }, text));
    results.coreSeal.push(await timeCore('_selvanor_seal'));
    results.seal.push(await timeCommand('Encriptar'));
    results.coreOpen.push(await timeCore('_selvanor_open'));
    results.open.push(await timeCommand('Desencriptar'));
    const back = await page.$eval('#Texto', (e) => e.value.length);
    if (back !== text.length)
      throw new Error(`opened ${back} characters, sealed ${text.length}`);
  }
  const version = await browser.version();
  console.log(`${version}, ${megabytes} MB of text, median of ${rounds}:`);
  const row = (label, values) => console.log(`  ${label.padEnd(44)} ${median(values).toFixed(0).padStart(6)} ms   [${values.map((t) => t.toFixed(0)).join(', ')}]`);
  row('seal, core', results.coreSeal);
  row('open, core', results.coreOpen);
  row('seal, click to idle (Encriptar Mensaje)', results.seal);
  row('open, click to idle (DesEncriptar Mensaje)', results.open);
  row('peer: the browser putting the text in the area', results.area);
} finally {
  await browser.close();
  fs.rmSync(userDataDir, { recursive: true, force: true });
}
