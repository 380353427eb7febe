// What the page's browser tests share: Debian's chromium as they start it, their check() that
// counts failures, the verdict they end with, and reading the page's message box.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

export const chromiumPath = process.env.CHROMIUM || '/usr/bin/chromium';

let failures = 0;
export function check(condition, what, detail) {
  if (condition) {
    console.log(`ok - ${what}`);
  } else {
    failures += 1;
    console.log(`not ok - ${what}${detail === undefined ? '' : `\n    ${detail}`}`);
  }
}

// Prints PASS or the number of failed checks and exits with 0 or 1.
export function finish() {
  console.log(failures === 0 ? 'PASS' : `FAIL: ${failures} check(s)`);
  process.exit(failures === 0 ? 0 : 1);
}

// Headless, in Mexican Spanish whatever the machine's language, with a fresh profile in
// userDataDir, which the caller removes after closing the browser.
export async function launchBrowser() {
  const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'selvanor-web-'));
  const browser = await puppeteer.launch({
    executablePath: chromiumPath,
    headless: true,
    userDataDir,
    args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking',
           '--disable-component-update', '--no-first-run', '--disable-sync', '--lang=es-MX',
           '--disable-dev-shm-usage'],
    env: { ...process.env, LANG: 'es_MX.UTF-8' },
  });
  return { browser, userDataDir };
}

// The text of page's message box, closed with its OK button; null when none opens within 3 s.
export async function takeMessage(page) {
  const open = await page.waitForFunction(() => document.getElementById('Caja').open,
                                          { timeout: 3000 }).then(() => true, () => false);
  if (!open)
    return null;
  const text = await page.$eval('#CajaTexto', (e) => e.textContent);
  await page.click('#CajaOK');
  await page.waitForFunction(() => !document.getElementById('Caja').open);
  return text;
}
