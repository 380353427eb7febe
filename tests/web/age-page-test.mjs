// The offline page's second format in a real browser, against Debian's age both ways: what the
// page seals in the age format opens with "age -d", and what "age -p -a" seals opens in the
// page, with accents in the passphrase and with an expiry's date text. A changed byte, a cut
// message and a wrong password are refused with the area as it was; the format choice is the
// old format at every load, reachable by keyboard and named for a screen reader.
// Usage: node age-page-test.mjs PAGE SELVANOR_CLI [SCREENSHOT_DIR]
// Exits 0 when every check passes, 1 on a failure, 77 when chromium or age is missing.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { check, chromiumPath, finish, launchBrowser, takeMessage } from './browser-checks.mjs';

const [pagePath, , screenshotDir] = process.argv.slice(2);
const agePty = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', 'e2e', 'age_tty.py');
for (const need of [chromiumPath, '/usr/bin/age']) {
  if (!fs.existsSync(need)) {
    console.log(`SKIP: no ${need}`);
    process.exit(77);
  }
}

const workDir = fs.mkdtempSync(path.join(os.tmpdir(), 'selvanor-age-page-'));
// age with the passphrase typed at a terminal; its input and output are files in workDir.
function age(args, passphrase) {
  return execFileSync('python3', [agePty, ...args], {
    env: { ...process.env, AGE_PASSPHRASE: passphrase }, timeout: 60000,
    stdio: ['ignore', 'pipe', 'pipe'],
  });
}
function ageSeal(bytes, passphrase) {
  fs.writeFileSync(path.join(workDir, 'plain'), bytes);
  age(['-p', '-a', '-o', path.join(workDir, 'sealed.age'), path.join(workDir, 'plain')], passphrase);
  return fs.readFileSync(path.join(workDir, 'sealed.age'), 'utf8');
}
// What "age -d" writes for an armour, or null when it refuses it.
function ageOpen(armour, passphrase) {
  const opened = path.join(workDir, 'opened');
  fs.rmSync(opened, { force: true });
  fs.writeFileSync(path.join(workDir, 'sealed.age'), armour);
  try {
    age(['-d', '-o', opened, path.join(workDir, 'sealed.age')], passphrase);
  } catch {
    return null;
  }
  return fs.readFileSync(opened);
}

const expiryIds = [null, 'DiaMesAno', 'MesAno', 'Year'];
const expiryMessage = 'El password o el texto de fecha «13/12/2025» no corresponden a este mensaje. ' +
                      'Un mensaje encriptado con caducidad ya no se abre cuando su día, mes o año ha pasado.';
const alteredMessage = 'El mensaje en formato age fue alterado o está dañado, incompleto o cortado; no se ' +
                       'muestra nada de él.';
const mismatchMessage = 'El password no corresponde a este mensaje. Si se encriptó con caducidad, elija ' +
                        'la misma caducidad: un mensaje con caducidad ya no se abre cuando su día, mes o ' +
                        'año ha pasado.';

const { browser, userDataDir } = await launchBrowser();
const pageUrl = pathToFileURL(path.resolve(pagePath)).href;

// A fresh page at a viewport, with the browser's random source counted and, without SIMD128
// on request, the portable core.
async function openPage(viewport, withoutSimd) {
  const page = await browser.newPage();
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(String(error)));
  await page.evaluateOnNewDocument((portable) => {
    window.randomCalls = 0;
    const getRandomValues = crypto.getRandomValues.bind(crypto);
    crypto.getRandomValues = (array) => { window.randomCalls += 1; return getRandomValues(array); };
    if (portable)
      WebAssembly.validate = () => false;
  }, !!withoutSimd);
  const cdp = await page.target().createCDPSession();
  await cdp.send('Emulation.setLocaleOverride', { locale: 'es-MX' });
  await page.setViewport(viewport);
  await page.goto(pageUrl, { waitUntil: 'load' });
  await page.waitForSelector('body[data-ready="true"]', { timeout: 20000 });
  return page;
}

const area = (page) => page.$eval('#Texto', (e) => e.value);
async function setField(page, selector, value) {
  await page.$eval(selector, (e, v) => { e.value = v; }, value);
}
async function setUp(page, { text, password, mode = 0, date, format }) {
  if (text !== undefined)
    await setField(page, '#Texto', text);
  await setField(page, '#TPassword', password);
  await page.click(`#RadioItem${mode}`);
  if (mode > 0)
    await setField(page, `#${expiryIds[mode]}`, date);
  if (format)
    await page.click(format === 'age' ? '#FormatoAge' : '#FormatoSelvanor');
}
// Presses a command and waits for its end; says whether the busy sign was shown for a frame
// before the work. The work blocks the page, so the page itself keeps watch.
async function press(page, id) {
  await page.evaluate(() => {
    const sign = document.getElementById('Ocupado');
    window.busyFramed = false;
    window.busyWatch = new MutationObserver(() => {
      if (!sign.hidden)
        requestAnimationFrame(() => { window.busyFramed ||= !sign.hidden; });
    });
    window.busyWatch.observe(sign, { attributes: true, attributeFilter: ['hidden'] });
  });
  await page.click(`#${id}`);
  await page.waitForFunction(() => !document.body.hasAttribute('aria-busy') &&
                                   document.getElementById('Ocupado').hidden, { timeout: 60000 });
  return page.evaluate(() => {
    window.busyWatch.disconnect();
    return window.busyFramed;
  });
}

// The passphrase age is given: the password, then the date text in an expiry mode.
const cases = [
  { what: 'accents and characters outside Windows-1252', text: 'Año nuevo 😀 ключ\nsegunda línea\n',
    password: 'contraseña ñandú', mode: 0 },
  { what: 'a day\'s date text', text: 'Reunión el lunes', password: 'clave', mode: 1, date: '13/12/2025' },
];

try {
  const page = await openPage({ width: 1280, height: 860 });

  // The choice: the old format at load, named, reachable by keyboard.
  {
    const start = await page.evaluate(() => ({
      old: document.getElementById('FormatoSelvanor').checked,
      age: document.getElementById('FormatoAge').checked,
    }));
    check(start.old && !start.age, 'the old format is chosen when the page loads');
    const tree = await page.accessibility.snapshot({ interestingOnly: true });
    const radios = [];
    (function walk(node) {
      if (node.role === 'radio')
        radios.push(node.name);
      (node.children || []).forEach(walk);
    })(tree);
    check(radios.includes('Selvanor') && radios.some((name) => name.startsWith('age')),
          'a screen reader reads both formats by name', JSON.stringify(radios));
    const group = await page.$eval('#FormatoSelvanor', (e) => {
      const set = e.closest('fieldset');
      return { legend: set.querySelector('legend').textContent,
               help: document.getElementById(set.getAttribute('aria-describedby')).textContent };
    });
    check(group.legend === 'Formato al encriptar' && /age/.test(group.help) && /Selvanor 2\.0/.test(group.help),
          'the choice is a group with a legend, described by who opens which format', JSON.stringify(group));
    await page.focus('#FormatoSelvanor');
    await page.keyboard.press('ArrowDown');
    const chosen = await page.evaluate(() => document.activeElement.id === 'FormatoAge' &&
                                             document.getElementById('FormatoAge').checked);
    check(chosen, 'the arrow keys move the choice to age');
    await page.reload({ waitUntil: 'load' });
    await page.waitForSelector('body[data-ready="true"]', { timeout: 20000 });
    check(await page.$eval('#FormatoSelvanor', (e) => e.checked), 'after a reload the old format is chosen again');
  }

  // Sealed in the page, opened by "age -d" and back in the page.
  for (const c of cases) {
    await setUp(page, { ...c, format: 'age' });
    const busy = await press(page, 'Encriptar');
    const sealed = await area(page);
    check(sealed.startsWith('-----BEGIN AGE ENCRYPTED FILE-----\n') &&
          sealed.endsWith('-----END AGE ENCRYPTED FILE-----\n') && !sealed.includes('\r'),
          `sealed in the age format, in the area's form: ${c.what}`, sealed.slice(0, 80));
    check(busy, `the busy sign shows while it seals: ${c.what}`);
    // Saved as the area's bytes (CR LF), as age reads them.
    const opened = ageOpen(sealed.replace(/\n/g, '\r\n'), c.password + (c.date || ''));
    const expected = Buffer.from(c.text.replace(/\n/g, '\r\n'), 'utf8');
    check(opened !== null && opened.equals(expected), `"age -d" opens it to the text as UTF-8 with CR LF: ${c.what}`,
          opened && opened.toString('utf8'));
    await press(page, 'Desencriptar');
    check((await area(page)) === c.text, `it opens back in the page: ${c.what}`);
  }
  check((await page.evaluate(() => window.randomCalls)) > 0,
        'the salt, file key and nonce come from the browser\'s crypto.getRandomValues');

  // Sealed by "age -p -a", opened in the page with the format told by itself.
  for (const c of cases) {
    const armour = ageSeal(Buffer.from(c.text, 'utf8'), c.password + (c.date || ''));
    await setUp(page, { ...c, text: `\n  ${armour}\n`, format: 'selvanor' });
    await press(page, 'Desencriptar');
    check((await area(page)) === c.text, `what "age -p -a" sealed opens in the page: ${c.what}`);
  }

  // Refused with the reason, and the sealed text stays in the area.
  {
    await setUp(page, { text: 'Una carta. '.repeat(40), password: 'clave', mode: 1, date: '13/12/2025', format: 'age' });
    await press(page, 'Encriptar');
    const sealed = await area(page);
    const lines = sealed.split('\n');
    const flip = (line, column) => {
      const copy = [...lines];
      copy[line] = copy[line].slice(0, column) + (copy[line][column] === 'A' ? 'B' : 'A') + copy[line].slice(column + 1);
      return copy.join('\n');
    };
    const refusals = [
      { what: 'a byte changed in the payload', text: flip(lines.length - 4, 20), message: alteredMessage },
      { what: 'a message cut short', text: [...lines.slice(0, -4), ...lines.slice(-2)].join('\n'),
        message: alteredMessage },
      { what: 'a wrong password', text: sealed, password: 'clavo', message: expiryMessage },
      { what: 'no expiry where there was one', text: sealed, mode: 0, message: mismatchMessage },
    ];
    for (const r of refusals) {
      await setUp(page, { text: r.text, password: r.password || 'clave', mode: r.mode ?? 1, date: '13/12/2025' });
      await page.click('#Desencriptar');
      const message = await takeMessage(page);
      check(message === r.message, `${r.what} is refused: "${r.message}"`, message);
      check((await area(page)) === r.text, `${r.what} leaves the area as it was`);
    }
    // The same changes that the page refuses, age refuses too.
    check(ageOpen(refusals[0].text, 'clave13/12/2025') === null && ageOpen(sealed, 'clave13/12/2025') !== null,
          '"age -d" refuses the changed message and opens the original');
  }

  // Two seals of one text differ: a fresh salt, file key and nonce each time.
  {
    await setUp(page, { text: 'hola', password: 'k', format: 'age' });
    await press(page, 'Encriptar');
    const first = await area(page);
    await setField(page, '#Texto', 'hola');
    await press(page, 'Encriptar');
    check((await area(page)) !== first, 'two seals of the same text under the same password differ');
  }
  check(page.errors.length === 0, 'no script error', page.errors.join(' | '));
  await page.close();

  // A phone's screen: the choice fits, and scrypt's 256 MiB are there; the core without SIMD128
  // seals the age format too.
  for (const [what, viewport, portable] of [
      ['a 390 × 844 phone screen', { width: 390, height: 844, isMobile: true, hasTouch: true }, false],
      ['the core without SIMD128', { width: 1280, height: 860 }, true]]) {
    const phone = await openPage(viewport, portable);
    const fits = await phone.evaluate(() => {
      const box = document.querySelector('fieldset.formato').getBoundingClientRect();
      return { overflow: document.documentElement.scrollWidth - window.innerWidth,
               right: box.right, width: window.innerWidth };
    });
    check(fits.overflow <= 0 && fits.right <= fits.width, `the format choice fits ${what}`, JSON.stringify(fits));
    await setUp(phone, { text: 'Desde el teléfono', password: 'clave', format: 'age' });
    await press(phone, 'Encriptar');
    const sealed = await area(phone);
    const opened = ageOpen(sealed, 'clave');
    check(opened !== null && opened.toString('utf8') === 'Desde el teléfono', `sealed in the age format on ${what}`);
    if (screenshotDir && !portable) {
      fs.mkdirSync(screenshotDir, { recursive: true });
      await phone.$eval('#FormatoAge', (e) => e.scrollIntoView());
      await phone.screenshot({ path: path.join(screenshotDir, 'web-page-age-phone.png') });
    }
    check(phone.errors.length === 0, `no script error on ${what}`, phone.errors.join(' | '));
    await phone.close();
  }
} finally {
  await browser.close();
  fs.rmSync(userDataDir, { recursive: true, force: true });
  fs.rmSync(workDir, { recursive: true, force: true });
}

finish();
