// The offline page in a real browser: Debian's chromium, headless, driven through the page's own
// controls by puppeteer-core. Sealing in the page must equal selvanor-cli byte for byte.
// Usage: node page-test.mjs PAGE SELVANOR_CLI [SCREENSHOT_DIR]
// Exits 0 when every check passes, 1 on a failure, 77 when chromium is missing.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { check, chromiumPath, finish, launchBrowser, takeMessage as takeMessageOf } from
  './browser-checks.mjs';

const [pagePath, cliPath, screenshotDir] = process.argv.slice(2);
if (!pagePath || !cliPath) {
  console.error('usage: node page-test.mjs PAGE SELVANOR_CLI [SCREENSHOT_DIR]');
  process.exit(2);
}
if (!fs.existsSync(chromiumPath)) {
  console.log(`SKIP: no browser at ${chromiumPath}`);
  process.exit(77);
}

// Windows-1252 (the code page's published table): Latin-1 but for 0x80..0x9F, where the five
// unassigned bytes stand for the C1 controls of the same value, as in the program.
const high = '€\x81‚ƒ„…†‡ˆ‰Š‹Œ\x8DŽ\x8F\x90‘’“”•–—˜™š›œ\x9DžŸ';
const fromWin1252 = (b) => (b >= 0x80 && b < 0xa0 ? high[b - 0x80] : String.fromCharCode(b));
const toWin1252 = new Map();
for (let b = 0; b < 256; ++b)
  toWin1252.set(fromWin1252(b), b);
const win1252Decoder = { decode: (bytes) => [...bytes].map(fromWin1252).join('') };
function win1252Bytes(text) {
  return Buffer.from([...text].map((c) => {
    if (!toWin1252.has(c))
      throw new Error(`not in Windows-1252: ${c}`);
    return toWin1252.get(c);
  }));
}
// What the area's text seals as: Windows-1252 with CR LF.
function areaBytes(text) {
  return win1252Bytes(text.replace(/\r?\n/g, '\r\n'));
}

function cli(args, input, password) {
  return execFileSync(cliPath, args, {
    input,
    maxBuffer: 64 * 1024 * 1024,
    env: { ...process.env, SELVANOR_PASSWORD: password, LANG: 'C.UTF-8' },
  });
}

const expiryWords = ['none', 'day', 'month', 'year'];
const dateFieldIds = [null, 'DiaMesAno', 'MesAno', 'Year'];

// Files the page loads and saves, apart from the browser's profile.
const filesDir = fs.mkdtempSync(path.join(os.tmpdir(), 'selvanor-web-files-'));
const downloadDir = path.join(filesDir, 'descargas');
fs.mkdirSync(downloadDir);
const { browser, userDataDir } = await launchBrowser();

try {
  const page = await browser.newPage();
  const pageUrl = pathToFileURL(path.resolve(pagePath)).href;
  // Every request the page makes, apart from loading its own file.
  const requests = [];
  page.on('request', (request) => {
    if (request.url() !== pageUrl)
      requests.push(request.url().slice(0, 80));
  });
  const pageErrors = [];
  page.on('pageerror', (error) => pageErrors.push(String(error)));
  if (process.env.DEBUG) page.on('console', (m) => console.log('# ' + m.text()));
  page.on('console', (message) => {
    if (message.type() === 'error')
      pageErrors.push(message.text());
  });
  const cdp = await page.target().createCDPSession();
  // The date fields follow the browser's locale: a Mexican Spanish one, whatever the machine's.
  await cdp.send('Emulation.setLocaleOverride', { locale: 'es-MX' });
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloadDir });

  await page.setViewport({ width: 1280, height: 860 });
  await page.goto(pageUrl, { waitUntil: 'load' });
  await page.waitForSelector('body[data-ready="true"]', { timeout: 20000 });
  check(true, 'the page starts its WebAssembly core from the file');

  const area = () => page.$eval('#Texto', (e) => e.value);
  async function setField(selector, value) {
    await page.$eval(selector, (e) => { e.value = ''; });
    await page.focus(selector);
    if (value.length <= 80)
      await page.keyboard.sendCharacter(value);
    else
      await page.$eval(selector, (e, v) => { e.value = v; }, value);
  }
  async function idle() {
    await page.waitForFunction(() => !document.body.hasAttribute('aria-busy') &&
                                     document.getElementById('Ocupado').hidden);
  }
  async function press(id) {
    await page.click(`#${id}`);
    await idle();
  }
  const takeMessage = () => takeMessageOf(page);
  async function chooseMode(mode, dateText) {
    await page.click(`#RadioItem${mode}`);
    if (mode > 0 && dateText !== undefined)
      await setField(`#${dateFieldIds[mode]}`, dateText);
  }

  // The date fields, filled with the short date Windows gives es-MX (dd/MM/yyyy), not the
  // browser's own (dd/MM/yy), so that today's default is that of a message sealed on Windows.
  const dates = await page.evaluate(() => {
    const today = new Date();
    return {
      shown: ['DiaMesAno', 'MesAno', 'Year'].map((id) => document.getElementById(id).value),
      day: String(today.getDate()).padStart(2, '0'),
      month: String(today.getMonth() + 1).padStart(2, '0'),
      year: String(today.getFullYear()),
    };
  });
  check(dates.shown[0] === `${dates.day}/${dates.month}/${dates.year}`,
        'the day field shows today as Windows writes it under es-MX', JSON.stringify(dates));
  check(dates.shown[1] === `${dates.month}/${dates.year}` && dates.shown[2] === dates.year,
        'the month and year fields are derived from it', JSON.stringify(dates));

  // Sealing in the page equals selvanor-cli byte for byte, and opens back.
  const cases = [
    { text: 'hola', password: 'k', mode: 0 },
    { text: '', password: 'vacío', mode: 0 },
    { text: 'Año nuevo: 5 € por niño, «pingüino» y œ\nsegunda línea\n\ntercera', password: 'contraseña', mode: 0 },
    { text: 'Una carta larga. '.repeat(300), password: ' ', mode: 0 },
    { text: 'Reunión el lunes', password: 'clave', mode: 1, date: '13/12/2025' },
    { text: 'Reunión el lunes', password: 'clave', mode: 2, date: '12/2025' },
    { text: 'Reunión el lunes', password: 'clave', mode: 3, date: '2025' },
    // A passphrase past the key's 32 bytes seals without an expiry (with one it is refused: below).
    { text: 'clave larga', password: 'una frase de paso de más de treinta y dos bytes', mode: 0 },
    { text: '0123456789abcdef0123456789abcdef', password: 'bloques', mode: 0 },
  ];
  for (const c of cases) {
    const label = `${JSON.stringify(c.text.slice(0, 24))} under ${JSON.stringify(c.password)}, ${expiryWords[c.mode]}`;
    await setField('#Texto', c.text);
    await setField('#TPassword', c.password);
    await chooseMode(c.mode, c.date);
    await press('Encriptar');
    const sealed = await area();
    const args = ['seal', '--expiry', expiryWords[c.mode]];
    if (c.mode > 0)
      args.push('--date-text', c.date);
    const expected = cli(args, areaBytes(c.text), c.password);
    check(Buffer.from(sealed.replace(/\n/g, '\r\n'), 'latin1').equals(expected),
          `sealed in the page as by selvanor-cli: ${label}`,
          `page ${JSON.stringify(sealed.slice(0, 60))}, cli ${JSON.stringify(expected.toString('latin1').slice(0, 60))}`);
    await press('Desencriptar');
    check((await area()) === c.text, `opens back in the page: ${label}`);
  }

  // A message sealed by selvanor-cli opens in the page.
  {
    const text = 'Desde la línea de órdenes\r\ncon acentos: áéíóú ñ';
    const sealed = cli(['seal', '--expiry', 'year', '--date-text', '2031'], win1252Bytes(text), 'pw');
    await setField('#Texto', sealed.toString('latin1'));
    await setField('#TPassword', 'pw');
    await chooseMode(3, '2031');
    await press('Desencriptar');
    check((await area()) === text.replace(/\r\n/g, '\n'), 'a message sealed by selvanor-cli opens in the page');
    await chooseMode(0);
  }

  // The window's messages.
  {
    await setField('#Texto', 'sin password');
    await setField('#TPassword', '');
    await page.click('#Encriptar');
    check((await takeMessage()) === 'Se requiere de un password para continuar',
          'an empty password is asked for');
    // The dialog's close event, which moves the focus, is queued after the dialog shuts.
    const focused = await page.waitForFunction(() => document.activeElement.id === 'TPassword',
                                               { timeout: 3000 })
                        .then(() => 'TPassword', () => page.evaluate(() => document.activeElement.id));
    check(focused === 'TPassword', 'after the message the focus is in the password field', focused);
    check((await area()) === 'sin password', 'the area is left as it was');

    const errorCases = [
      { what: 'an empty area', text: '',
        message: 'Stream read error.\nno hay ningún mensaje encriptado en el área de texto.' },
      { what: 'rejected armour', text: 'esto no es\nbase64!',
        message: 'Stream read error.\nlínea 2, columna 7: «!» no es un carácter de base64.' },
      { what: 'armour shorter than its header', text: 'AAA=',
        message: 'Stream read error.\nno hay ningún mensaje encriptado en el área de texto.' },
      // A header claiming 255 bytes in front of one block of 16.
      { what: 'a damaged header', text: Buffer.concat([Buffer.from([255, 0, 0, 0]), Buffer.alloc(16)]).toString('base64'),
        message: 'El mensaje encriptado está incompleto o dañado.' },
      { what: 'a negative header', text: Buffer.concat([Buffer.from([255, 255, 255, 255]), Buffer.alloc(16)]).toString('base64'),
        message: 'El mensaje encriptado está incompleto o dañado.' },
      // Sealed "hola" less the last 3 of its 20 bytes.
      { what: 'a block cut short',
        text: Buffer.from(cli(['seal'], win1252Bytes('hola'), 'k').toString('latin1'), 'base64').subarray(0, 17).toString('base64'),
        message: 'El mensaje encriptado está incompleto o dañado.' },
      { what: 'a message sealed under another password',
        text: cli(['seal'], win1252Bytes('hola'), 'otra').toString('latin1').replace(/\r\n/g, '\n'),
        message: 'El password no corresponde a este mensaje. Si se encriptó con caducidad, elija la misma ' +
                 'caducidad: un mensaje con caducidad ya no se abre cuando su día, mes o año ha pasado.' },
    ];
    await setField('#TPassword', 'k');
    for (const e of errorCases) {
      await setField('#Texto', e.text);
      await page.click('#Desencriptar');
      const message = await takeMessage();
      check(message === e.message, `opening ${e.what} shows "${e.message}"`, message);
      check((await area()) === e.text, `opening ${e.what} leaves the area as it was`);
    }

    // A date text other than the sealer's is named; the sealed text stays.
    {
      const sealed = cli(['seal', '--expiry', 'day', '--date-text', '13/12/2025'], win1252Bytes('hola'), 'k')
          .toString('latin1').replace(/\r\n/g, '\n');
      await setField('#Texto', sealed);
      await chooseMode(1, '14/12/2025');
      await page.click('#Desencriptar');
      await page.waitForFunction(() => document.getElementById('Caja').open, { timeout: 3000 });
      const busyUnderMessage = await page.evaluate(() =>
          document.body.getAttribute('aria-busy') !== null || !document.getElementById('Ocupado').hidden);
      check(!busyUnderMessage, 'the busy sign ends before the error message shows');
      const message = await takeMessage();
      check(message === 'El password o el texto de fecha «14/12/2025» no corresponden a este mensaje. ' +
                        'Un mensaje encriptado con caducidad ya no se abre cuando su día, mes o año ha pasado.',
            'opening under another day text names it', message);
      check((await area()) === sealed, 'the refused message stays in the area');
    }
    // Sealing refuses an expiry that the key cannot hold whole, and one without a date text.
    for (const [password, date, start] of [
        ['p'.repeat(23), '13/12/2025', 'De la clave solo cuentan los primeros 32 caracteres'],
        ['k', '', 'La caducidad elegida necesita un texto de fecha']]) {
      await setField('#Texto', 'hola');
      await setField('#TPassword', password);
      await chooseMode(1, date);
      await page.click('#Encriptar');
      const message = await takeMessage();
      check((message || '').startsWith(start), `sealing with the date text "${date}" is refused`, message);
      check((await area()) === 'hola', 'the area keeps its text when sealing is refused');
    }
    await setField('#TPassword', 'p'.repeat(22));
    await chooseMode(1, '13/12/2025');
    await press('Encriptar');
    check((await area()) === cli(['seal', '--expiry', 'day', '--date-text', '13/12/2025'], win1252Bytes('hola'), 'p'.repeat(22))
                               .toString('latin1').replace(/\r\n/g, '\n'),
          'a password of 22 characters seals with a day text of 10');
    await chooseMode(0);
    await setField('#TPassword', 'k');

    await setField('#Texto', 'hola 😀 adiós');
    await page.click('#Encriptar');
    const emoji = await takeMessage();
    check(emoji === 'El carácter «😀» (U+1F600) en la posición 6 no existe en la página de códigos Windows-1252.',
          'a character outside Windows-1252 is refused and named', emoji);
    check((await area()) === 'hola 😀 adiós', 'the refused text stays in the area');
    await setField('#Texto', 'hola');
    await setField('#TPassword', 'ключ');
    await page.click('#Encriptar');
    const passwordMessage = await takeMessage();
    check(passwordMessage === 'El password tiene un carácter que no existe en la página de códigos Windows-1252.',
          'a password character outside Windows-1252 is refused without showing it', passwordMessage);
  }

  // Enter in the password field does what it does in the window: nothing.
  {
    await setField('#Texto', 'con Enter');
    await setField('#TPassword', 'k');
    await page.keyboard.press('Enter');
    await idle();
    const open = await page.evaluate(() => document.getElementById('Caja').open);
    check(!open && (await area()) === 'con Enter' &&
          (await page.evaluate(() => document.activeElement.id)) === 'TPassword',
          'Enter in the password field changes nothing');
  }

  // Keyboard alone: the access keys press the buttons.
  {
    await setField('#Texto', 'por teclado');
    await setField('#TPassword', 'k');
    await page.keyboard.down('Alt');
    await page.keyboard.press('KeyE');
    await page.keyboard.up('Alt');
    await idle();
    const expected = cli(['seal'], areaBytes('por teclado'), 'k');
    check(Buffer.from((await area()).replace(/\n/g, '\r\n'), 'latin1').equals(expected),
          'Alt+E seals from the password field');
  }

  // A letter alone presses nothing, whatever has the focus: typing after COPIAR once pressed
  // LIMPIAR at the "l" of "hola".
  {
    await setField('#Texto', 'no se borra');
    await page.evaluate(() => {
      navigator.clipboard.writeText = () => Promise.resolve();
    });
    for (const id of ['BitBtn7', 'Encriptar', 'RadioItem0']) {
      await page.focus(`#${id}`);
      await page.keyboard.type('hola');
      await idle();
      const open = await page.evaluate(() => document.getElementById('Caja').open);
      if (open)
        await takeMessage();
      check(!open && (await area()) === 'no se borra',
            `letters typed with the focus on ${id} press no button`, await area());
    }
  }

  // Input given while a command works: clicks and access keys are dropped rather than run on
  // the result once the work ends; keys typed into the password go on into it. Every call into
  // the core takes a second and a half longer here, so that what is sent meets the work; the
  // times of the calls show that it did.
  {
    const text = 'Una línea del mensaje.\n'.repeat(2000);
    await setField('#Texto', text);
    await setField('#TPassword', 'k');
    await chooseMode(0);
    await page.evaluate(() => {
      window.coreCalls = [];
      window.realCall = SelvanorCore.call;
      window.drawnOutCall = SelvanorCore.call = function () {
        const start = performance.now();
        while (performance.now() - start < 1500) {
          // the work, drawn out
        }
        const result = window.realCall.apply(this, arguments);
        window.coreCalls.push([start, performance.now()]);
        return result;
      };
    });
    const centre = async (id) => {
      const box = await (await page.$(`#${id}`)).boundingBox();
      return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
    };
    const points = await Promise.all(['Encriptar', 'Desencriptar', 'BitBtn8'].map(centre));
    const origin = await page.evaluate(() => performance.timeOrigin);
    await page.focus('#TPassword');
    await page.keyboard.down('Alt');
    await page.keyboard.down('KeyE');
    // Sent without waiting: the browser answers each only once the work lets it.
    const sent = [page.keyboard.up('KeyE'), page.keyboard.up('Alt')];
    await new Promise((resolve) => setTimeout(resolve, 500));
    const sentAt = Date.now() - origin;
    const key = (k, code) => [
      cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', key: k, code, text: k, windowsVirtualKeyCode: k.toUpperCase().charCodeAt(0) }),
      cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', key: k, code, windowsVirtualKeyCode: k.toUpperCase().charCodeAt(0) })];
    const click = (point) => ['mousePressed', 'mouseReleased'].map((type) =>
      cdp.send('Input.dispatchMouseEvent', { type, x: point.x, y: point.y, button: 'left', clickCount: 1 }));
    sent.push(...key('x', 'KeyX'), ...key('y', 'KeyY'));
    for (const point of points)
      sent.push(...click(point));
    sent.push(...key('z', 'KeyZ'));
    await Promise.all(sent);
    await idle();
    const calls = await page.evaluate(() => window.coreCalls);
    const given = calls.length > 0 && sentAt > calls[0][0] && sentAt < calls[0][1];
    check(given, 'the clicks and keys were given while the first command worked',
          `sent at ${sentAt.toFixed(0)} ms, calls ${JSON.stringify(calls.map((c) => c.map(Math.round)))}`);
    const sealedOnce = cli(['seal'], areaBytes(text), 'k').toString('latin1').replace(/\r\n/g, '\n');
    check(calls.length === 1 && (await area()) === sealedOnce,
          'clicks on Encriptar, DesEncriptar and LIMPIAR during the work run nothing afterwards',
          `${calls.length} calls into the core`);
    const typed = await page.$eval('#TPassword', (e) => e.value);
    check(typed === 'kxy', 'keys typed into the password during the work stay in it, up to the first dropped click', typed);
    check(!(await page.evaluate(() => document.getElementById('Caja').open)), 'no message box opened from a dropped key');

    await page.evaluate(() => { SelvanorCore.call = window.realCall; });
    await setField('#TPassword', 'k');
    await press('Encriptar');
    // The result is larger than the area's window: the whole text is compared.
    check((await page.evaluate(() => SelvanorPage.messageText())) ===
          cli(['seal'], areaBytes(sealedOnce), 'k').toString('latin1').replace(/\r\n/g, '\n'),
          'a press after the work has ended seals again, as before');

    // An Enter given during a command that ends in an error does not close the error's box
    // unread, and keys typed into the area meanwhile do not land in the result.
    await page.evaluate(() => { SelvanorCore.call = window.drawnOutCall; });
    await press('BitBtn8');
    await setField('#Texto', 'hola 😀');
    await page.focus('#TPassword');
    await page.keyboard.down('Alt');
    await page.keyboard.down('KeyE');
    const sentWithError = [page.keyboard.up('KeyE'), page.keyboard.up('Alt')];
    await new Promise((resolve) => setTimeout(resolve, 500));
    sentWithError.push(
      cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', key: 'Enter', code: 'Enter', text: '\r', windowsVirtualKeyCode: 13 }),
      cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', key: 'Enter', code: 'Enter', windowsVirtualKeyCode: 13 }));
    await Promise.all(sentWithError);
    await new Promise((resolve) => setTimeout(resolve, 300));
    check(await page.evaluate(() => document.getElementById('Caja').open),
          'an Enter given during the work leaves the error box open');
    await takeMessage();
    await setField('#Texto', 'hola');
    await page.focus('#Texto');
    await page.keyboard.down('Alt');
    await page.keyboard.down('KeyE');
    const sentIntoArea = [page.keyboard.up('KeyE'), page.keyboard.up('Alt')];
    await new Promise((resolve) => setTimeout(resolve, 500));
    sentIntoArea.push(...key('x', 'KeyX'));
    await Promise.all(sentIntoArea);
    await idle();
    check((await area()) === cli(['seal'], areaBytes('hola'), 'k').toString('latin1').replace(/\r\n/g, '\n'),
          'keys typed into the area during the work do not land in its result', await area());
    await page.evaluate(() => { SelvanorCore.call = window.realCall; });
  }

  // Files: loaded as Windows-1252 bytes with the window's rules, saved as the exact bytes.
  {
    const loaded = Buffer.concat([
      Buffer.from('línea uno\nlínea dos\rtres\r\ncuatro\n\r', 'latin1'),
      Buffer.from([0x80, 0x81, 0x9f, 0xa0, 0xe9, 0xff, 0x09]),
      Buffer.from('\r\nfin', 'latin1'),
      Buffer.from([0x00]),
      Buffer.from('tras el NUL', 'latin1'),
    ]);
    const shown = 'línea uno\r\nlínea dos\r\ntres\r\ncuatro\r\n\r\n';
    const expectedBytes = Buffer.concat([Buffer.from(shown, 'latin1'),
      Buffer.from([0x80, 0x81, 0x9f, 0xa0, 0xe9, 0xff, 0x09]), Buffer.from('\r\nfin', 'latin1')]);
    const file = path.join(filesDir, 'carta.txt');
    fs.writeFileSync(file, loaded);
    const input = await page.$('#OpenDialog1');
    const before = await area();
    await input.uploadFile(file);
    await page.waitForFunction((shown) => document.getElementById('Texto').value !== shown, {},
                               before);
    await idle();
    check((await area()) === win1252Decoder.decode(expectedBytes).replace(/\r\n/g, '\n'),
          'a loaded file shows as the window shows it (CR LF, cut at NUL)');
    await press('GuardarArchivo');
    const saved = path.join(downloadDir, 'mensaje.txt');
    for (let i = 0; i < 100 && !fs.existsSync(saved); ++i)
      await new Promise((resolve) => setTimeout(resolve, 100));
    const savedBytes = fs.existsSync(saved) ? fs.readFileSync(saved) : Buffer.alloc(0);
    check(savedBytes.equals(expectedBytes), 'saving writes the exact bytes: CR LF, Windows-1252, no BOM',
          savedBytes.toString('hex').slice(0, 80));
    fs.rmSync(saved, { force: true });

    // A sealed file saved and loaded again opens to the same text.
    await setField('#TPassword', 'archivo');
    await press('Encriptar');
    await press('GuardarArchivo');
    for (let i = 0; i < 100 && !fs.existsSync(saved); ++i)
      await new Promise((resolve) => setTimeout(resolve, 100));
    const sealedFile = fs.readFileSync(saved);
    check(sealedFile.equals(cli(['seal'], expectedBytes, 'archivo')),
          'a saved sealed file is what selvanor-cli seals');
    await press('BitBtn8');
    check((await area()) === '', 'LIMPIAR empties the area');
    await input.uploadFile(saved);
    await page.waitForFunction(() => document.getElementById('Texto').value !== '');
    await press('Desencriptar');
    check(areaBytes(await area()).equals(expectedBytes), 'the saved sealed file loads and opens back');
  }

  // Files from today's editors: UTF-8 with or without its mark and UTF-16 with a mark show the
  // text their authors wrote; single bytes load as before; a character the area cannot hold is
  // refused by name, the area unchanged.
  {
    const utf16 = (text, bigEndian) => {
      const le = Buffer.from(text, 'utf16le');
      if (bigEndian)
        le.swap16();
      return Buffer.concat([Buffer.from(bigEndian ? [0xfe, 0xff] : [0xff, 0xfe]), le]);
    };
    const sealed = cli(['seal'], Buffer.from('ma\xf1ana \x80', 'latin1'), 'clave');
    const files = [
      ['ANSI with accents', Buffer.from('ma\xf1ana \x80\r\n', 'latin1'), 'mañana €\n'],
      ['UTF-8 without a mark', Buffer.from('mañana €\r\n'), 'mañana €\n'],
      ['UTF-8 with a mark', Buffer.concat([Buffer.from([0xef, 0xbb, 0xbf]), Buffer.from('mañana €')]),
       'mañana €'],
      ['UTF-16 LE with a mark', utf16('mañana €\r\n', false), 'mañana €\n'],
      ['UTF-16 BE with a mark', utf16('mañana €', true), 'mañana €'],
      ['pure ASCII', Buffer.from('hola\r\nmundo'), 'hola\nmundo'],
      ['a sealed message', sealed, sealed.toString('latin1').replace(/\r\n/g, '\n')],
      ['bytes that are not UTF-8', Buffer.from([0x61, 0xc3, 0x28, 0xe9]), 'aÃ(é'],
    ];
    const input = await page.$('#OpenDialog1');
    for (const [name, bytes, shown] of files) {
      await setField('#Texto', 'antes');
      const file = path.join(filesDir, 'editor.txt');
      fs.writeFileSync(file, bytes);
      await input.uploadFile(file);
      await page.waitForFunction(() => document.getElementById('Texto').value !== 'antes');
      await idle();
      const got = await area();
      check(got === shown, `a file of ${name} loads as its author wrote it`, JSON.stringify(got.slice(0, 40)));
    }
    await setField('#Texto', 'se queda');
    const arrow = path.join(filesDir, 'flecha.txt');
    fs.writeFileSync(arrow, Buffer.from('ir → ya'));
    await input.uploadFile(arrow);
    const message = await takeMessage();
    await idle();
    check(message === 'El carácter «→» (U+2192) en la posición 4 no existe en la página de códigos ' +
          'Windows-1252.' && (await area()) === 'se queda',
          'a UTF-8 file with a character outside Windows-1252 is refused by name', message);
  }

  // A text of megabytes: the area shows a window of it, and everything else uses the whole
  // text. Sealed, saved, opened and saved again byte for byte as selvanor-cli does; the window
  // walked from end to end; edited at both ends and replaced after a large result.
  {
    const saved = path.join(downloadDir, 'mensaje.txt');
    async function saveAndRead() {
      fs.rmSync(saved, { force: true });
      await press('GuardarArchivo');
      for (let i = 0; i < 300 && !fs.existsSync(saved); ++i)
        await new Promise((resolve) => setTimeout(resolve, 100));
      return fs.existsSync(saved) ? fs.readFileSync(saved) : Buffer.alloc(0);
    }
    const viewShown = () => page.$eval('#Vista', (e) => !e.hidden);
    const lines = [];
    for (let i = 0; lines.length * 70 < 2 * 1000 * 1000; ++i)
      lines.push(`Línea ${i}: «señal» del año, 5 € por niño, œ y ŠŽ, fin de la línea número ${i}.`);
    const bigBytes = win1252Bytes(lines.join('\r\n'));
    const bigText = win1252Decoder.decode(bigBytes).replace(/\r\n/g, '\n');
    const bigFile = path.join(filesDir, 'grande.txt');
    fs.writeFileSync(bigFile, bigBytes);
    await setField('#TPassword', 'grande');
    await chooseMode(0);
    await press('BitBtn8');
    await (await page.$('#OpenDialog1')).uploadFile(bigFile);
    await page.waitForFunction(() => document.getElementById('Texto').value !== '');
    await idle();
    const shown = await area();
    check(await viewShown() && shown.length > 0 && shown.length <= 1 << 16 && bigText.startsWith(shown),
          `a ${(bigBytes.length / 1e6).toFixed(1)} MB file shows its first part in the area, with the window's controls`,
          `${shown.length} characters shown`);
    const note = await page.$eval('#VistaTexto', (e) => e.textContent);
    const described = await page.$eval('#Texto', (e) => e.getAttribute('aria-describedby'));
    check(/de [0-9.,\s]+\./.test(note) && note.replace(/[^0-9]/g, '').endsWith(String(bigText.length)) &&
          described.split(' ').includes('VistaTexto'),
          'the area\'s description tells a screen reader which part it shows of how much', note);

    await press('Encriptar');
    const sealedBig = await saveAndRead();
    const expectedSealed = cli(['seal'], bigBytes, 'grande');
    check(sealedBig.equals(expectedSealed), 'a multi-MB text sealed in the page and saved is what selvanor-cli seals',
          `${sealedBig.length} bytes saved, ${expectedSealed.length} expected`);

    // Walked window by window, the area shows the whole sealed text once, in order. The buttons
    // are pressed inside the page, the window's text read after each press.
    const walk = (id) => page.evaluate((buttonId) => {
      const shownArea = document.getElementById('Texto');
      const button = document.getElementById(buttonId);
      const parts = [shownArea.value];
      for (let i = 0; i < 1000 && !button.disabled; ++i) {
        button.click();
        parts.push(shownArea.value);
      }
      if (buttonId === 'VistaAnterior')
        parts.reverse();
      return { text: parts.join(''), count: parts.length,
               longest: Math.max(...parts.map((p) => p.length)),
               shortest: Math.min(...parts.map((p) => p.length)) };
    }, id);
    const forward = await walk('VistaSiguiente');
    check(forward.text === expectedSealed.toString('latin1').replace(/\r\n/g, '\n') &&
          forward.shortest > 0 && forward.longest <= 1 << 16,
          `Siguiente walks the whole sealed text in ${forward.count} windows, nothing lost or repeated`,
          `windows of ${forward.shortest} to ${forward.longest} characters`);
    const backward = await walk('VistaAnterior');
    check(backward.text === forward.text, 'Anterior walks it back to the start');

    await press('Desencriptar');
    check((await saveAndRead()).equals(bigBytes), 'the multi-MB sealed text opens back and saves byte for byte');

    // Editing after the large result: at the end, at the start, then replacing it all.
    await page.click('#VistaFinal');
    const atEnd = await page.evaluate(() => document.activeElement.id === 'Texto' &&
                                            document.getElementById('Texto').selectionStart ===
                                            document.getElementById('Texto').value.length);
    check(atEnd, 'Final shows the last part with the caret at its end, ready to type');
    await page.keyboard.type(' FIN');
    await page.click('#VistaInicio');
    await page.keyboard.type('>> ');
    const edited = Buffer.concat([Buffer.from('>> '), bigBytes, Buffer.from(' FIN')]);
    check((await saveAndRead()).equals(edited), 'typing at both ends of a large text edits the whole text');
    await press('Encriptar');
    check((await saveAndRead()).equals(cli(['seal'], edited, 'grande')), 'the edited large text seals as selvanor-cli seals it');

    // A long paste lands in the whole text without the area holding it all.
    const pasted = 'pegado '.repeat(40000);
    await press('Desencriptar');
    await page.evaluate((text) => {
      const area = document.getElementById('Texto');
      area.focus();
      area.setSelectionRange(3, 3);
      const data = new DataTransfer();
      data.setData('text/plain', text);
      area.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
    }, pasted);
    // Typing goes on where the paste ended, as in an area that held the whole text.
    const shownAfterPaste = (await area()).length;
    await page.keyboard.type('<<');
    const withPaste = Buffer.concat([Buffer.from('>> '), Buffer.from(pasted), Buffer.from('<<'), bigBytes,
                                     Buffer.from(' FIN')]);
    const savedPaste = await saveAndRead();
    check(savedPaste.equals(withPaste) && shownAfterPaste <= 1 << 16,
          'a long paste into the area joins the whole text, with the caret after what was pasted',
          `"<<" typed at ${savedPaste.indexOf('<<')}, expected at ${3 + pasted.length}`);

    // COPIAR and PEGAR with the browser's clipboard stood in for: the whole text both ways.
    await page.evaluate(() => {
      navigator.clipboard.writeText = (text) => { window.copiedText = text; return Promise.resolve(); };
      navigator.clipboard.readText = () => Promise.resolve(window.clipboardText);
    });
    await page.click('#BitBtn7');
    const copied = await page.waitForFunction(() => window.copiedText).then((handle) => handle.jsonValue());
    check(copied === win1252Decoder.decode(withPaste), 'COPIAR copies the whole large text, with CR LF',
          `${copied.length} characters copied, ${withPaste.length} expected`);
    const clipboardText = 'desde el portapapeles\r\n'.repeat(20000);
    await page.evaluate((text) => { window.clipboardText = text; }, clipboardText);
    await page.click('#BitBtn6');
    await page.waitForFunction(() => !document.getElementById('Vista').hidden &&
                                     document.getElementById('Texto').value.startsWith('desde'));
    check((await saveAndRead()).equals(Buffer.from(clipboardText)), 'PEGAR puts a large text in whole');

    // A NUL would end the text where it is saved: PEGAR and a paste into the area refuse the
    // text and name it, rather than cut what follows.
    await page.evaluate(() => { window.clipboardText = 'antes\0después'; });
    await page.click('#BitBtn6');
    check((await takeMessage()) === 'El texto del portapapeles tiene un carácter NUL (U+0000) en la posición 6, ' +
                                    'que el área de texto no admite: termina el texto donde se guarda. No se cambió nada.',
          'PEGAR refuses a text with a NUL and names it');
    check((await saveAndRead()).equals(Buffer.from(clipboardText)), 'the refused PEGAR leaves the area as it was');
    await page.evaluate(() => {
      const shownArea = document.getElementById('Texto');
      shownArea.focus();
      shownArea.setSelectionRange(0, 0);
      const data = new DataTransfer();
      data.setData('text/plain', '😀 y\0z');
      shownArea.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
    });
    check((await takeMessage()) === 'El texto pegado tiene un carácter NUL (U+0000) en la posición 4, ' +
                                    'que el área de texto no admite: termina el texto donde se guarda. No se cambió nada.',
          'a paste into the area refuses a text with a NUL, counting a surrogate pair as one character');
    check((await saveAndRead()).equals(Buffer.from(clipboardText)), 'the refused paste leaves the area as it was');

    // The area holds 64 MiB counted as the text is saved, whether loaded, pasted or typed: a
    // text of exactly that many is taken; one more byte, a line break's CR, is refused.
    const capacity = await page.evaluate(() => _selvanor_area_capacity());
    check(capacity === 64 * 1024 * 1024, 'the area holds 64 MiB', capacity);
    await page.evaluate((n) => { window.clipboardText = 'a'.repeat(n - 1) + '\n'; }, capacity);
    await page.click('#BitBtn6');
    check((await takeMessage()) === 'Text exceeds memo capacity.',
          'PEGAR refuses a text one byte over the area\'s capacity, in the window\'s words');
    await page.evaluate((n) => {
      const data = new DataTransfer();
      data.setData('text/plain', 'a'.repeat(n + 1));
      document.getElementById('Texto').dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
    }, capacity);
    check((await takeMessage()) === 'Text exceeds memo capacity.', 'a paste over the capacity is refused as well');
    check((await saveAndRead()).equals(Buffer.from(clipboardText)), 'the refused pastes leave the area as it was');
    await page.evaluate((n) => { window.clipboardText = 'a'.repeat(n - 2) + '\n'; }, capacity);
    await page.click('#BitBtn6');
    await page.waitForFunction((n) => SelvanorPage.messageText().length === n - 1, {}, capacity);
    await page.click('#VistaFinal');
    await page.keyboard.type('b');
    check((await takeMessage()) === 'Text exceeds memo capacity.',
          'a text of exactly the capacity is taken, and a letter typed at its end is refused');
    check(await page.evaluate((n) => SelvanorPage.messageText().length === n - 1, capacity),
          'the refused letter leaves the area as it was');
    await page.evaluate(() => { window.clipboardText = 'desde el portapapeles\r\n'.repeat(20000); });
    await page.click('#BitBtn6');
    await page.waitForFunction(() => SelvanorPage.messageText().startsWith('desde'));

    await page.focus('#Texto');
    await page.keyboard.down('Control');
    await page.keyboard.press('KeyA');
    await page.keyboard.up('Control');
    await page.keyboard.type('nuevo');
    check((await area()) === 'nuevo' && !(await viewShown()),
          'Ctrl+A and typing replace the whole large text, and the window\'s controls go');
    for (let i = 0; i < 6 && !(await viewShown()); ++i) {
      await page.keyboard.down('Control');
      await page.keyboard.press('KeyZ');
      await page.keyboard.up('Control');
    }
    check((await saveAndRead()).equals(Buffer.from(clipboardText)),
          'Ctrl+Z brings the whole large text back');
    await page.focus('#Texto');
    await page.keyboard.down('Control');
    await page.keyboard.press('KeyA');
    await page.keyboard.up('Control');
    await page.keyboard.type('nuevo');
    await press('Encriptar');
    check((await saveAndRead()).equals(cli(['seal'], Buffer.from('nuevo'), 'grande')),
          'after a large result, a new short text seals as selvanor-cli seals it');
    fs.rmSync(saved, { force: true });
    await press('BitBtn8');
  }

  // Pictures for the user's guide, each from a fresh page: a sealed letter at a desktop width,
  // and the letter before sealing on a phone.
  if (screenshotDir) {
    fs.mkdirSync(screenshotDir, { recursive: true });
    const letter = 'Querida Ana:\nNos vemos el jueves a las 18:00 en la estación.\nUn abrazo, Luis';
    for (const shot of [
      { name: 'web-page-desktop.png', viewport: { width: 1280, height: 720 }, seal: true },
      { name: 'web-page-phone.png', viewport: { width: 390, height: 844, isMobile: true, hasTouch: true } },
    ]) {
      const fresh = await browser.newPage();
      fresh.on('request', (request) => {
        if (request.url() !== pageUrl)
          requests.push(request.url().slice(0, 80));
      });
      const session = await fresh.target().createCDPSession();
      await session.send('Emulation.setLocaleOverride', { locale: 'es-MX' });
      await fresh.setViewport(shot.viewport);
      await fresh.goto(pageUrl, { waitUntil: 'load' });
      await fresh.waitForSelector('body[data-ready="true"]', { timeout: 20000 });
      await fresh.$eval('#Texto', (e, v) => { e.value = v; }, letter);
      await fresh.type('#TPassword', 'una frase larga');
      await fresh.click('#RadioItem1');
      if (shot.seal) {
        await fresh.click('#Encriptar');
        await fresh.waitForFunction(() => !document.body.hasAttribute('aria-busy'));
      }
      await fresh.screenshot({ path: path.join(screenshotDir, shot.name), fullPage: true });
      await fresh.close();
    }
  }

  // What a command did is said, and its result shown, on a phone as on a desktop: the area comes
  // into view where the buttons below it had scrolled it away, the polite status line says what
  // happened, and the focus stays on the button pressed.
  {
    const letter = 'Querida Ana: nos vemos el jueves. '.repeat(36) + 'Luis, ñ.'.padEnd(10, '.');
    const sealedLetter = cli(['seal'], areaBytes(letter), 'clave').toString('latin1').replace(/\r\n/g, '\n');
    for (const size of [
      { name: 'phone', viewport: { width: 390, height: 844, isMobile: true, hasTouch: true } },
      { name: 'desktop', viewport: { width: 1280, height: 860 } }]) {
      const fresh = await browser.newPage();
      fresh.on('pageerror', (error) => pageErrors.push(String(error)));
      await fresh.setViewport(size.viewport);
      await fresh.goto(pageUrl, { waitUntil: 'load' });
      await fresh.waitForSelector('body[data-ready="true"]', { timeout: 20000 });
      await fresh.$eval('#Texto', (e, v) => { e.value = v; }, sealedLetter);
      await fresh.type('#TPassword', 'clave');
      for (const [id, said, shown] of [
          ['Desencriptar', 'Mensaje desencriptado: 1.234 caracteres.', letter],
          ['Encriptar', 'Mensaje encriptado: 1.234 caracteres. El área muestra el texto encriptado, ' +
                        'listo para copiar o guardar.', sealedLetter]]) {
        await fresh.$eval('#Estado', (e) => { e.textContent = ''; });
        await fresh.click(`#${id}`);
        await fresh.waitForFunction(() => !document.body.hasAttribute('aria-busy'));
        const after = await fresh.evaluate(() => {
          const box = document.getElementById('Texto').getBoundingClientRect();
          const statusBox = document.getElementById('Estado').getBoundingClientRect();
          return { areaTop: box.top, areaBottom: box.bottom, statusBottom: statusBox.bottom,
                   height: window.innerHeight, focus: document.activeElement.id,
                   said: document.getElementById('Estado').textContent.trim(),
                   live: document.getElementById('Estado').getAttribute('aria-live') };
        });
        check((await fresh.$eval('#Texto', (e) => e.value)) === shown &&
              after.areaTop >= 0 && after.areaBottom <= after.height && after.statusBottom <= after.height,
              `on a ${size.name}, after ${id} the area and the status line are on the screen`, JSON.stringify(after));
        check(after.said === said && after.live === 'polite',
              `on a ${size.name}, the polite status line says what ${id} did`, after.said);
        check(after.focus === id, `on a ${size.name}, the focus stays on ${id}`, after.focus);
        if (screenshotDir)
          await fresh.screenshot({ path: path.join(screenshotDir, `web-result-${size.name}-${id}.png`) });
      }
      await fresh.close();
    }
  }

  // On a phone, a tap on DesEncriptar while Encriptar works is dropped as a click is.
  {
    const phone = await browser.newPage();
    await phone.setViewport({ width: 390, height: 844, isMobile: true, hasTouch: true });
    await phone.goto(pageUrl, { waitUntil: 'load' });
    await phone.waitForSelector('body[data-ready="true"]', { timeout: 20000 });
    await phone.$eval('#Texto', (e) => { e.value = 'tocado una vez'; });
    await phone.type('#TPassword', 'k');
    await phone.evaluate(() => {
      window.coreCalls = 0;
      const realCall = SelvanorCore.call;
      SelvanorCore.call = function () {
        const start = performance.now();
        while (performance.now() - start < 1500) {
          // the work, drawn out
        }
        window.coreCalls += 1;
        return realCall.apply(this, arguments);
      };
    });
    await phone.$eval('#Desencriptar', (e) => e.scrollIntoView({ block: 'center' }));
    const box = await (await phone.$('#Desencriptar')).boundingBox();
    const session = await phone.target().createCDPSession();
    await phone.$eval('#Encriptar', (e) => e.click());
    await new Promise((resolve) => setTimeout(resolve, 500));
    const point = { x: box.x + box.width / 2, y: box.y + box.height / 2 };
    await Promise.all([session.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point] }),
                       session.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] })]);
    await phone.waitForFunction(() => !document.body.hasAttribute('aria-busy'));
    await new Promise((resolve) => setTimeout(resolve, 200));
    const calls = await phone.evaluate(() => window.coreCalls);
    check(calls === 1 && (await phone.$eval('#Texto', (e) => e.value)) ===
          cli(['seal'], areaBytes('tocado una vez'), 'k').toString('latin1').replace(/\r\n/g, '\n'),
          'on a phone, a tap on DesEncriptar during the work opens nothing afterwards', `${calls} calls`);
    await phone.close();
  }

  // The focus ring stands out by 3:1 at least from what it is drawn on: the background around
  // each control, for every control the keyboard reaches.
  {
    await page.setViewport({ width: 1280, height: 860 });
    // A large text, so that the window's buttons show on their tinted note.
    await page.click('#BitBtn6');
    await page.waitForFunction(() => !document.getElementById('Vista').hidden);
    await page.$eval('#Texto', (e) => { e.blur(); });
    const rings = [];
    for (let i = 0; i < 40; ++i) {
      await page.keyboard.press('Tab');
      const ring = await page.evaluate(() => {
        const focused = document.activeElement;
        if (!focused || focused === document.body)
          return null;
        const rgb = (text) => (text.match(/[0-9.]+/g) || []).map(Number);
        const luminance = ([r, g, b]) => [r, g, b].map((c) => {
          const v = c / 255;
          return v <= 0.04045 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4;
        }).reduce((sum, v, k) => sum + v * [0.2126, 0.7152, 0.0722][k], 0);
        let behind = focused.parentElement;
        let background = [255, 255, 255];
        for (; behind; behind = behind.parentElement) {
          const colour = rgb(getComputedStyle(behind).backgroundColor);
          if (colour.length === 3 || colour[3] > 0) {
            background = colour.slice(0, 3);
            break;
          }
        }
        const style = getComputedStyle(focused);
        const ringColour = rgb(style.outlineColor).slice(0, 3);
        const [a, b] = [luminance(ringColour), luminance(background)];
        return { id: focused.id || focused.tagName, width: parseFloat(style.outlineWidth),
                 visible: style.outlineStyle !== 'none',
                 contrast: (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05) };
      });
      if (ring && !rings.some((r) => r.id === ring.id))
        rings.push(ring);
    }
    const weak = rings.filter((r) => !r.visible || r.width < 2 || r.contrast < 3);
    check(rings.length >= 12 && weak.length === 0 && rings.some((r) => r.id === 'VistaSiguiente'),
          `the focus ring of ${rings.length} controls stands out by 3:1 at least`,
          JSON.stringify(weak.length ? weak : rings).slice(0, 400));
    await press('BitBtn8');
  }

  // The phone width needs no sideways scrolling.
  {
    await page.setViewport({ width: 360, height: 740, isMobile: true, hasTouch: true });
    const overflow = await page.evaluate(() => document.documentElement.scrollWidth - window.innerWidth);
    check(overflow <= 0, 'a 360-pixel phone screen needs no sideways scrolling', `${overflow} px too wide`);
    await page.setViewport({ width: 1280, height: 860 });
  }

  // Where Windows' table has the browser's locale, the date fields hold today as Windows writes
  // it for a new user of that locale, whatever the browser's own short date. Elsewhere they
  // follow the browser's short date: in a locale that writes other digits, another calendar or
  // right-to-left marks, today's Gregorian date in Latin digits, in the order of the locale's
  // short date; where the browser's short date cannot be written so, the fields are left for
  // the user to type, with a note in Spanish, and no error.
  {
    const today = new Date();
    const [d, m, y] = [today.getDate(), today.getMonth() + 1, today.getFullYear()];
    const [dd, mm] = [String(d).padStart(2, '0'), String(m).padStart(2, '0')];
    const dateCases = [
      { locale: 'es-ES', day: `${dd}/${mm}/${y}`, month: `${mm}/${y}`, year: `${y}` },
      { locale: 'en-US', day: `${m}/${d}/${y}`, month: `${mm}/${y}`, year: `${y}` },
      // A language alone takes Windows' region for it.
      { locale: 'de', day: `${dd}.${mm}.${y}`, month: `${mm}.${y}`, year: `${y}` },
      // Not in the table: the browser's short date.
      { locale: 'lt-LT', day: `${y}-${mm}-${dd}`, month: `${mm}-${y}`, year: `${y}` },
      { locale: 'ar-EG', day: `${d}/${m}/${y}`, month: `${mm}/${y}`, year: `${y}` },
      { locale: 'fa-IR', day: `${y}/${m}/${d}`, month: `${mm}/${y}`, year: `${y}` },
      // A short date with a month name, as the browser might give one.
      { locale: 'it-CH', day: '', month: '', year: '', note: true,
        stub: () => {
          const real = Intl.DateTimeFormat.prototype.formatToParts;
          Intl.DateTimeFormat.prototype.formatToParts = function (date) {
            return real.call(this, date).map((part) => part.type === 'month' ? { type: 'month', value: 'ene' } : part);
          };
        } },
    ];
    for (const c of dateCases) {
      const fresh = await browser.newPage();
      const errors = [];
      fresh.on('pageerror', (error) => errors.push(String(error)));
      const session = await fresh.target().createCDPSession();
      await session.send('Emulation.setLocaleOverride', { locale: c.locale });
      if (c.stub)
        await fresh.evaluateOnNewDocument(c.stub);
      await fresh.goto(pageUrl, { waitUntil: 'load' });
      await fresh.waitForSelector('body[data-ready="true"]', { timeout: 20000 });
      const shown = await fresh.evaluate(() => ({
        fields: ['DiaMesAno', 'MesAno', 'Year'].map((id) => document.getElementById(id).value),
        note: (document.getElementById('FechasAyuda') || { hidden: true }).hidden === false,
        status: document.getElementById('Estado').textContent,
      }));
      const label = c.note ? 'a short date with a month name' : c.locale;
      check(JSON.stringify(shown.fields) === JSON.stringify([c.day, c.month, c.year]) && shown.note === !!c.note,
            `date fields under ${label}: ${JSON.stringify(shown.fields)}${c.note ? ', with the note' : ''}`,
            JSON.stringify(shown));
      check(shown.status.startsWith('Listo.') && errors.length === 0, `no error at start-up under ${label}`,
            `${shown.status} ${errors.join(' | ')}`);
      await fresh.close();
    }
  }

  // Without WebAssembly, or without JavaScript, the page says why it cannot work.
  {
    const noWasm = await browser.newPage();
    const noWasmErrors = [];
    noWasm.on('pageerror', (error) => noWasmErrors.push(String(error)));
    await noWasm.evaluateOnNewDocument(() => { delete globalThis.WebAssembly; });
    await noWasm.goto(pageUrl, { waitUntil: 'load' });
    const status = await noWasm.$eval('#Estado', (e) => e.textContent);
    check(status.startsWith('No se pudo iniciar: este navegador no ejecuta WebAssembly'),
          'without WebAssembly the page says why it cannot work', status);
    const disabled = await noWasm.$eval('#Encriptar', (e) => e.disabled);
    check(disabled, 'without WebAssembly the buttons stay disabled');
    check(noWasmErrors.length === 0, 'without WebAssembly no script error is thrown besides the notice',
          noWasmErrors.join(' | '));
    await noWasm.close();

    const noScript = await browser.newPage();
    await noScript.setJavaScriptEnabled(false);
    await noScript.goto(pageUrl, { waitUntil: 'load' });
    const shown = await noScript.evaluate(() => document.body.innerText);
    check(shown.includes('Esta página necesita JavaScript y WebAssembly'),
          'without JavaScript the page says why it cannot work');
    await noScript.close();
  }

  // The core built with SIMD128 runs where the browser has it; a browser without it gets the
  // core built without, which seals the same bytes.
  {
    check((await page.evaluate(() => SelvanorCoreBuild)) === 'simd128',
          'a browser with SIMD128 runs the core built with it');
    const noSimd = await browser.newPage();
    await noSimd.evaluateOnNewDocument(() => { WebAssembly.validate = () => false; });
    await noSimd.goto(pageUrl, { waitUntil: 'load' });
    await noSimd.waitForSelector('body[data-ready="true"]', { timeout: 20000 });
    check((await noSimd.evaluate(() => SelvanorCoreBuild)) === 'portable',
          'a browser without SIMD128 runs the core built without it');
    for (const text of ['hola', 'Una carta larga, con ñ y €. '.repeat(40)]) {
      await noSimd.$eval('#Texto', (e, v) => { e.value = v; }, text);
      await noSimd.$eval('#TPassword', (e) => { e.value = 'sin vectores'; });
      await noSimd.click('#Encriptar');
      await noSimd.waitForFunction(() => !document.body.hasAttribute('aria-busy') &&
                                         document.getElementById('Ocupado').hidden);
      const sealed = await noSimd.$eval('#Texto', (e) => e.value);
      const expected = cli(['seal', '--expiry', 'none'], areaBytes(text), 'sin vectores');
      check(Buffer.from(sealed.replace(/\n/g, '\r\n'), 'latin1').equals(expected),
            `without SIMD128 sealed as by selvanor-cli: ${text.length} characters`);
    }
    await noSimd.close();
  }

  check(requests.length === 0, 'the page made no request while loading and in use', requests.join(', '));
  check(pageErrors.length === 0, 'no script error or policy violation', pageErrors.join(' | '));

  // The policy itself: no connection, no script it does not name.
  const policy = await page.$eval('meta[http-equiv="Content-Security-Policy"]', (e) => e.content);
  check(/^default-src 'none'; script-src 'sha256-[^ ]+' 'wasm-unsafe-eval'; style-src 'sha256-[^ ]+';/.test(policy),
        'the page carries a policy that forbids everything but its own script and style', policy);
  const blocked = await page.evaluate(async () => {
    const violations = [];
    document.addEventListener('securitypolicyviolation', (e) => violations.push(e.violatedDirective));
    let fetched = true;
    try {
      await fetch('https://example.invalid/');
    } catch {
      fetched = false;
    }
    const script = document.createElement('script');
    script.textContent = 'window.injected = true;';
    document.body.appendChild(script);
    const image = new Image();
    image.src = 'https://example.invalid/x.png';
    await new Promise((resolve) => setTimeout(resolve, 300));
    return { fetched, injected: window.injected === true, violations };
  });
  check(!blocked.fetched && !blocked.injected && blocked.violations.length >= 3,
        'the policy blocks a connection, a picture and an unlisted script', JSON.stringify(blocked));
} finally {
  await browser.close();
  fs.rmSync(userDataDir, { recursive: true, force: true });
  fs.rmSync(filesDir, { recursive: true, force: true });
}

finish();
