// What the browser tests share: one browser for a test file, a page
// with its console and requests watched, the wait for the program,
// typing, reading the screen, and the site on a static server of its
// own.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { dirname, join, resolve } from 'node:path';
import { after, before } from 'node:test';
import { gzipSync } from 'node:zlib';
import { launch, pageUrl, siteDir } from './browser.mjs';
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

// Gathers in `page.problems` every error or warning in the console, every
// failed request, and every request for anything but the site's own
// files (those for which `own(url)` holds).
export function watch(page, own) {
  page.problems = [];
  page.on('console', (m) => { if (['error', 'warn'].includes(m.type())) page.problems.push(m.text()); });
  page.on('pageerror', (e) => page.problems.push(e.message));
  page.on('requestfailed', (r) => page.problems.push(`failed: ${r.url()}`));
  page.on('request', (r) => { if (!own(r.url()) && !r.url().startsWith('data:')) page.problems.push(`fetched: ${r.url()}`); });
  return page;
}

// A fresh page from disk, its console watched, the introduction shown;
// `viewport` as puppeteer's (isMobile and hasTouch for a phone).
export async function open(viewport = { width: 1000, height: 720 }) {
  const page = watch(await browser.newPage(), (url) => url.startsWith('file:'));
  await page.setViewport(viewport);
  await page.goto(pageUrl);
  await idle(page);
  return page;
}
export async function close(page) {
  assert.deepEqual(page.problems, [], 'the browser console stays clean');
  await page.close();
}

// Resolves once the program waits for a key with nothing left to read,
// or the practice is over, and the terminal shows all it was given.
export const idle = (page) => page.evaluate(() => window.kestrelTest.idle());

// Types each piece ('\n' is Enter), then waits for the program.
export async function type(page, ...keys) {
  for (const k of keys) {
    if (k === '\n') await page.keyboard.press('Enter');
    else await page.keyboard.type(k);
  }
  await idle(page);
}

export const frames = (page) => page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));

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

const types = {
  html: 'text/html', js: 'text/javascript', css: 'text/css', txt: 'text/plain',
  png: 'image/png', svg: 'image/svg+xml', webmanifest: 'application/manifest+json',
};

// The site on a plain static server at 127.0.0.1, on a port the system
// chooses, sending `headers` besides the type with every file, gzipped
// to a browser that takes it where `compress` holds.
// `requests` lists the paths it was asked for; `replace(name, body)`
// serves other bytes for one file from then on; `fail(name, failing)`
// answers 500 for it while `failing`; `hold(name)` keeps the answers
// for that file back until the function it returns is called.
export async function serveSite({ headers = {}, compress = false } = {}) {
  const requests = [];
  const replaced = new Map();
  const failing = new Set();
  const held = new Map();
  const server = createServer(async (request, response) => {
    const name = new URL(request.url, 'http://localhost').pathname.slice(1) || 'index.html';
    requests.push(name);
    await held.get(name)?.promise;
    if (failing.has(name)) {
      response.writeHead(500).end();
      return;
    }
    try {
      // The site's files and those of its one folder (lang/), nothing above.
      if (!/^([\w-]+\/)?[\w-][\w.-]*$/.test(name)) throw new Error('not a file of the site');
      let body = replaced.get(name) ?? readFileSync(join(siteDir, name));
      const sent = { ...headers, 'content-type': types[name.split('.').pop()] ?? 'application/octet-stream' };
      if (compress && /\bgzip\b/.test(request.headers['accept-encoding'] ?? '')) {
        body = gzipSync(body);
        sent['content-encoding'] = 'gzip';
        sent.vary = 'Accept-Encoding';
      }
      response.writeHead(200, sent);
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    requests,
    replace: (name, body) => replaced.set(name, body),
    fail: (name, on = true) => (on ? failing.add(name) : failing.delete(name)),
    hold: (name) => {
      let release;
      held.set(name, { promise: new Promise((resolve) => { release = resolve; }) });
      return () => { held.delete(name); release(); };
    },
    close: () => new Promise((resolve) => { server.closeAllConnections(); server.close(resolve); }),
  };
}
