// The system's browser, headless, under puppeteer-core, with a fresh
// profile; the page opened from disk.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import puppeteer from 'puppeteer-core';

export const siteDir = resolve(process.env.KESTREL_SITE ?? new URL('../../build-web/site', import.meta.url).pathname);
export const pageUrl = pathToFileURL(join(siteDir, 'index.html')).href;

// Chromium unless KESTREL_BROWSER=firefox (Firefox through WebDriver
// BiDi, with a profile of its own); `lang`, the browser's language
// ("es-ES"), else its own; `args`, Chromium's command line besides its
// usual one.
export async function launch({ lang, args: more = [] } = {}) {
  if (process.env.KESTREL_BROWSER === 'firefox') {
    return puppeteer.launch({
      browser: 'firefox', headless: true,
      executablePath: process.env.FIREFOX ?? '/usr/bin/firefox-esr',
      extraPrefsFirefox: lang ? { 'intl.accept_languages': lang, 'intl.locale.requested': lang } : {},
    });
  }
  const profile = mkdtempSync(join(tmpdir(), 'kestrel-chromium-'));
  const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  if (lang) args.push(`--lang=${lang}`, `--accept-lang=${lang}`);
  args.push(...more);
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
    headless: true, args,
  });
  const close = browser.close.bind(browser);
  browser.close = async () => { await close(); rmSync(profile, { recursive: true, force: true }); };
  return browser;
}
