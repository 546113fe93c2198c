// Measures the page's layout and first paint as learners meet them, in
// headless Chromium, on the site served from 127.0.0.1 (the note about
// plain http from kestrel.test, mapped to the same server):
// - for each size of the table, each language and with and without the
//   note: the drill's cell, the introduction's cell width, the header's
//   height, whether the keypad is wholly in view with the drill, and
//   whether the language menu shows its chosen name whole;
// - on a slow network (400 ms, 50 KB/s, a cold cache), served plain and
//   gzipped: the time to the loading sign, the language menu and the
//   introduction;
// - the layout's shift at load (CLS) at every size, on a fast and on a
//   slow network;
// - Lighthouse's four scores on a phone, the site gzipped, where
//   LIGHTHOUSE names its command line (node_modules/lighthouse/cli/index.js).
// A measurement, not a test: it prints the figures.
//   node measure.mjs [layout] [slow] [cls] [lighthouse]   (all by default)
import { execFile } from 'node:child_process';
import { promisify } from 'node:util';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launch } from './test/browser.mjs';
import { serveSite } from './test/session.mjs';

// The sizes, those of a phone or a tablet with touch.
const SIZES = [[320, 568, true], [360, 640, true], [390, 844, true], [667, 375, true], [740, 360, true],
  [844, 390, true], [1024, 768, true], [1366, 768, false], [1920, 1080, false]];
const LANGS = ['en', 'de', 'pt_BR', 'uk'];
const SLOW = { offline: false, latency: 400, downloadThroughput: 50 * 1024, uploadThroughput: 50 * 1024 };
const what = process.argv.slice(2);
const wanted = (part) => !what.length || what.includes(part);

const viewport = ([width, height, touch]) => ({ width, height, isMobile: touch, hasTouch: touch });
const f1 = (x) => x.toFixed(1);

// Runs in the page: the figures of the table at this moment.
function figures() {
  const term = window.kestrelTerminal;
  const screen = document.querySelector('.xterm-screen').getBoundingClientRect();
  const keypad = document.getElementById('keypad');
  const k = keypad.getBoundingClientRect();
  // The chosen name's width in the menu's font against the room the
  // menu gives it (its content box, less the arrow's room), where the
  // menu shows it; an icon that opens the list of names otherwise.
  const menu = document.getElementById('language');
  let whole = 'icon';
  if (menu && getComputedStyle(menu).opacity !== '0') {
    const style = getComputedStyle(menu);
    const context = document.createElement('canvas').getContext('2d');
    context.font = `${style.fontSize} ${style.fontFamily}`;
    const name = menu.selectedOptions[0]?.textContent ?? '';
    const room = menu.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight) - 16;
    whole = context.measureText(name).width <= room + 0.5;
  }
  return {
    cols: term.cols,
    cell: { width: screen.width / term.cols, height: screen.height / term.rows },
    header: document.querySelector('header').getBoundingClientRect().height,
    keypadInView: !keypad.hidden && k.top >= -0.5 && k.left >= -0.5 && k.bottom <= innerHeight + 0.5 && k.right <= innerWidth + 0.5,
    screenInView: screen.bottom <= innerHeight + 0.5 && screen.top >= -0.5,
    note: !document.getElementById('offline').hidden,
    menuWhole: whole,
  };
}

const idle = (page) => page.evaluate(() => window.kestrelTest.idle());
async function typed(page, ...keys) {
  for (const k of keys) {
    if (k === '\n') await page.keyboard.press('Enter');
    else await page.keyboard.type(k);
  }
  await idle(page);
}

async function layoutTable(browser, site) {
  console.log('\nsize       lang  note  drill cell   intro w  header  keypad+drill in view  menu whole');
  for (const size of SIZES) {
    for (const lang of LANGS) {
      for (const note of [false, true]) {
        const page = await browser.newPage();
        await page.setViewport(viewport(size));
        const base = note ? site.url.replace('127.0.0.1', 'kestrel.test') : site.url;
        await page.goto(`${base}index.html?lang=${lang.replace('_', '-')}`);
        await idle(page);
        if (await page.$eval('#keypad', (k) => k.hidden)) {
          await page.evaluate(() => document.getElementById('show-keypad').click());
          await idle(page);
        }
        const intro = await page.evaluate(figures);
        await typed(page, '11', '\n', 'x', '123', '\n');
        const drill = await page.evaluate(figures);
        await page.close();
        const sized = `${size[0]}x${size[1]}`.padEnd(10);
        console.log(`${sized} ${lang.padEnd(5)} ${(drill.note ? 'yes' : 'no').padEnd(5)} `
          + `${`${f1(drill.cell.width)}x${f1(drill.cell.height)}`.padEnd(12)} ${f1(intro.cell.width).padEnd(8)} `
          + `${f1(drill.header).padEnd(7)} ${String(drill.keypadInView && drill.screenInView).padEnd(21)} ${drill.menuWhole}`);
      }
    }
  }
}

// A fresh page on a network as `conditions`, with the cache off; it
// notes when the loading sign, the menu and the introduction first
// show, and the layout's shifts.
async function throttled(browser, size, conditions) {
  // A context of its own: no service worker or cache from a load before.
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(viewport(size));
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
  if (conditions) await cdp.send('Network.emulateNetworkConditions', conditions);
  await page.evaluateOnNewDocument(() => {
    const seen = window.kestrelSeen = { shift: 0 };
    new PerformanceObserver((list) => {
      for (const e of list.getEntries()) if (!e.hadRecentInput) seen.shift += e.value;
    }).observe({ type: 'layout-shift', buffered: true });
    const look = () => {
      const now = performance.now();
      const sign = document.getElementById('loading');
      // The sign counts once its words show: they stay transparent until
      // they are in the page's language.
      if (!seen.sign && sign && sign.getClientRects().length
        && getComputedStyle(sign).color !== 'rgba(0, 0, 0, 0)') seen.sign = now;
      if (!seen.menu && document.getElementById('language')) seen.menu = now;
      const rows = document.querySelector('.xterm-rows');
      if (!seen.intro && rows && rows.textContent.trim()) seen.intro = now;
      if (!seen.intro) requestAnimationFrame(look);
    };
    requestAnimationFrame(look);
  });
  return page;
}

async function load(browser, url, size, conditions) {
  const page = await throttled(browser, size, conditions);
  await page.goto(url, { waitUntil: 'domcontentloaded', timeout: 120_000 });
  await page.waitForFunction(() => window.kestrelSeen.intro, { timeout: 120_000, polling: 100 });
  await idle(page);
  await new Promise((resolve) => setTimeout(resolve, 500));
  const seen = await page.evaluate(() => window.kestrelSeen);
  await page.browserContext().close();
  return seen;
}

const s = (x) => (x === undefined ? '-' : `${(x / 1000).toFixed(2)} s`);

async function slowTimes(browser) {
  console.log('\nslow network (400 ms, 50 KB/s, cold), 390x844 touch: loading sign, menu, introduction');
  for (const compress of [false, true]) {
    const site = await serveSite({ compress });
    for (const lang of ['en', 'de']) {
      const seen = await load(browser, `${site.url}index.html?lang=${lang}`, SIZES[2], SLOW);
      console.log(`  ${compress ? 'gzip ' : 'plain'} ${lang}: sign ${s(seen.sign)}, menu ${s(seen.menu)}, introduction ${s(seen.intro)}`);
    }
    await site.close();
  }
}

async function shifts(browser) {
  console.log('\nCLS at load (en), fast | slow (gzip)');
  const site = await serveSite({ compress: true });
  for (const size of SIZES) {
    const fast = await load(browser, site.url, size, null);
    const slow = await load(browser, site.url, size, SLOW);
    console.log(`  ${size[0]}x${size[1]}: ${fast.shift.toFixed(3)} | ${slow.shift.toFixed(3)}`);
  }
  await site.close();
}

function lighthouse(cli) {
  return serveSite({ compress: true }).then(async (site) => {
    const dir = mkdtempSync(join(tmpdir(), 'kestrel-lighthouse-'));
    try {
      const out = join(dir, 'report.json');
      // Not execFileSync: the server answers from this process.
      await promisify(execFile)(process.execPath, [cli, site.url, '--quiet', '--output=json', `--output-path=${out}`,
        '--only-categories=performance,accessibility,best-practices,seo',
        `--chrome-flags=--headless --no-sandbox --user-data-dir=${join(dir, 'profile')}`],
      { env: { ...process.env, CHROME_PATH: process.env.CHROMIUM ?? '/usr/bin/chromium' } });
      const report = JSON.parse(readFileSync(out, 'utf8'));
      const scores = Object.values(report.categories).map((c) => `${c.title} ${Math.round(c.score * 100)}`);
      console.log(`\nLighthouse (mobile, gzip): ${scores.join(', ')}`);
      for (const audit of Object.values(report.audits)) {
        if (audit.score !== null && audit.score < 0.9 && audit.scoreDisplayMode !== 'informative') {
          console.log(`  ${audit.id}: ${audit.score} ${audit.displayValue ?? ''}`);
        }
      }
      for (const id of ['first-contentful-paint', 'largest-contentful-paint', 'total-blocking-time', 'cumulative-layout-shift', 'speed-index']) {
        console.log(`  ${id}: ${report.audits[id]?.displayValue}`);
      }
    } finally {
      rmSync(dir, { recursive: true, force: true });
      await site.close();
    }
  });
}

const browser = await launch({ args: ['--host-resolver-rules=MAP kestrel.test 127.0.0.1'] });
try {
  if (wanted('layout')) {
    const site = await serveSite();
    await layoutTable(browser, site);
    await site.close();
  }
  if (wanted('slow')) await slowTimes(browser);
  if (wanted('cls')) await shifts(browser);
} finally {
  await browser.close();
}
if (wanted('lighthouse')) {
  if (process.env.LIGHTHOUSE) await lighthouse(process.env.LIGHTHOUSE);
  else console.log('\nLighthouse: set LIGHTHOUSE to its command line (node_modules/lighthouse/cli/index.js)');
}
