// What the page's browser tests share: one browser for a test file, a
// fresh page with its console watched, and reading the screen.
import assert from 'node:assert/strict';
import { dirname, join, resolve } from 'node:path';
import { after, before } from 'node:test';
import { launch, pageUrl } from './browser.mjs';
import { canonicalScreen } from './keys.mjs';

const here = dirname(new URL(import.meta.url).pathname);
export const keyScriptsFile = join(here, 'key-scripts.txt');
export const screensFile = resolve(process.env.KESTREL_SCREENS ?? join(here, '../../build-tests/tests/web/key-screens.txt'));

let browser;
// Starts the browser before the file's tests and closes it after them.
export function useBrowser() {
  before(async () => { browser = await launch(); });
  after(async () => { await browser?.close(); });
}
export const currentBrowser = () => browser;

// A fresh page from disk, its console watched, the introduction shown.
// `viewport` as puppeteer's (isMobile and hasTouch for a phone).
export async function open(viewport = { width: 1000, height: 720 }) {
  const page = await browser.newPage();
  page.problems = [];
  page.on('console', (m) => { if (['error', 'warn'].includes(m.type())) page.problems.push(m.text()); });
  page.on('pageerror', (e) => page.problems.push(e.message));
  page.on('requestfailed', (r) => page.problems.push(`failed: ${r.url()}`));
  page.on('request', (r) => { if (!r.url().startsWith('file:') && !r.url().startsWith('data:')) page.problems.push(`fetched: ${r.url()}`); });
  await page.setViewport(viewport);
  await page.goto(pageUrl);
  await idle(page);
  return page;
}
export async function close(page) {
  assert.deepEqual(page.problems, [], 'the browser console stays clean');
  await page.close();
}
export const idle = (page) => page.evaluate(() => window.kestrelIdle());
export const frames = (page) => page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
export async function type(page, ...keys) {
  for (const k of keys) {
    if (k === '\n') await page.keyboard.press('Enter');
    else await page.keyboard.type(k);
  }
  await idle(page);
}
// One row of the screen: its text and each cell's colour, as PC numbers.
export async function row(page, y) {
  const screen = await page.evaluate(canonicalScreen);
  const lines = screen.split('\n');
  if (lines[0] !== 'drill') return { text: lines[y], colours: '' };
  return { text: lines[1 + y].slice(1, -1), colours: lines[1 + 25 + y].slice(1, -1) };
}
export const colourAt = (r, col) => parseInt(r.colours[col - 1], 16);
export const noticeShown = (page) => page.evaluate(() => getComputedStyle(document.getElementById('over')).visibility === 'visible');
export const columns = (page) => page.evaluate(() => window.kestrelTerminal.cols);
