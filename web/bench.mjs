// Measures the page built by the README's command, opened from disk in
// headless Chromium with the processor slowed four times (as a cheap
// phone or an old Chromebook): the site's total size, plain and
// gzipped, the time from navigation to the introduction shown, and the
// time from a key press, or a tap on the keypad of a phone-sized page
// (from the finger lifting), to its echo on the screen over the worked
// example (x11, 123456). Then, at full speed and slowed, a megabyte
// pasted at the multiplier question, of short lines and of prose: the
// time to read it all, the longest gap between frames meanwhile, the
// largest write to the terminal, the program's memory after it, and
// the time from Ctrl-C during such a paste to the end notice. A
// measurement, not a test: it prints the figures.
//   node bench.mjs   (or npm run bench; KESTREL_SITE=DIR for another site)
import { readFileSync, readdirSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { launch, pageUrl, siteDir } from './test/browser.mjs';
import { tap } from './test/keys.mjs';
import { pasteWhole, stopDuringPaste } from './test/paste.mjs';

const LOADS = 7;
const SLOWER = 4;  // CPU throttling rate
const PHONE = { width: 390, height: 844, isMobile: true, hasTouch: true };
const WORKED = ['1', '1', 'Enter', 'x', '1', '2', '3', '4', '5', '6', 'Enter',
  '6', 'Enter', '1', '1', 'Enter', '1', '0', 'Enter', '8', 'Enter', '5', 'Enter',
  '3', 'Enter', '1', 'Enter', 'n'];

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const ms = (x) => `${x.toFixed(1)} ms`;

let total = 0, gzipped = 0;
const files = readdirSync(siteDir).filter((f) => statSync(join(siteDir, f)).isFile());
for (const f of files) {
  const bytes = readFileSync(join(siteDir, f));
  total += bytes.length;
  gzipped += gzipSync(bytes, { level: 9 }).length;
}
const kib = (n) => `${(n / 1024).toFixed(0)} KiB`;
console.log(`site: ${files.length} files, ${total} bytes (${kib(total)}), gzipped ${gzipped} bytes (${kib(gzipped)}) in ${siteDir}`);
console.log(`CPU throttled ${SLOWER}x`);

// A fresh page, slowed down, at the introduction.
async function slowPage(browser, viewport) {
  const page = await browser.newPage();
  if (viewport) await page.setViewport(viewport);
  await page.emulateCPUThrottling(SLOWER);
  return page;
}

// From each `event` (keydown, touchend) to the first change of the
// terminal's rows after it, for each key of the worked example.
async function echoes(page, event, press) {
  await page.goto(pageUrl);
  await page.evaluate(() => window.kestrelTest.idle());
  await page.evaluate((type) => {
    const probe = window.kestrelProbe = { down: 0, echo: 0 };
    window.addEventListener(type, () => { probe.down = performance.now(); probe.echo = 0; }, true);
    new MutationObserver(() => {
      if (probe.down && !probe.echo) probe.echo = performance.now();
    }).observe(document.querySelector('.xterm-rows'), { subtree: true, childList: true, characterData: true, attributes: true });
  }, event);
  const latencies = [];
  for (const key of WORKED) {
    await press(key);
    const latency = await page.waitForFunction(() => {
      const p = window.kestrelProbe;
      return p.echo && p.echo - p.down;
    }, { polling: 'raf' });
    latencies.push(await latency.jsonValue());
    await page.evaluate(() => window.kestrelTest.idle());
  }
  if (process.env.VERBOSE) console.log(WORKED.map((k, i) => `${k} ${ms(latencies[i])}`).join(', '));
  return latencies;
}
// A megabyte of short lines, and of prose in lines of about 70
// characters, as pasted.
const LINES = 'a\r'.repeat(1 << 19);
const PROSE = (() => {
  const words = 'the rule for eleven adds each digit to its neighbour and carries what goes over nine'.split(' ');
  let text = '', line = '';
  for (let i = 0; text.length < 1 << 20; i++) {
    line += `${words[i % words.length]} `;
    if (line.length > 70) {
      text += `${line.trimEnd()}\r`;
      line = '';
    }
  }
  return text;
})();

// A fresh page at the introduction for each measure.
async function pasted(page, text) {
  await page.goto(pageUrl);
  await page.evaluate(() => window.kestrelTest.idle());
  const { took, gap, write, memory } = await pasteWhole(page, text);
  await page.goto(pageUrl);
  await page.evaluate(() => window.kestrelTest.idle());
  const stopped = await stopDuringPaste(page, text);
  return `read in ${ms(took)}, longest frame gap ${ms(gap)}, largest write ${write} bytes, memory after ${kib(memory)}; Ctrl-C to the end notice ${stopped} ms`;
}

const summary = (xs) => `median ${ms(median(xs))}, worst ${ms(Math.max(...xs))} (${xs.length} keys of the worked example)`;

const browser = await launch();
try {
  // Navigation to the first line of the introduction in the terminal's
  // rows, on fresh pages, as the page itself sees it.
  const loads = [];
  for (let i = 0; i < LOADS; i++) {
    const page = await slowPage(browser);
    await page.evaluateOnNewDocument(() => {
      new MutationObserver((_, observer) => {
        const rows = document.querySelector('.xterm-rows');
        if (rows && rows.textContent.includes('Learn to multiply')) {
          window.kestrelShown = performance.now();
          observer.disconnect();
        }
      }).observe(document, { subtree: true, childList: true, characterData: true });
    });
    await page.goto(pageUrl);
    loads.push(await (await page.waitForFunction(() => window.kestrelShown)).jsonValue());
    await page.close();
  }
  console.log(`navigation to the introduction shown: median ${ms(median(loads))}, worst ${ms(Math.max(...loads))} (${LOADS} loads)`);

  const keyboard = await slowPage(browser);
  console.log(`key press to echo: ${summary(await echoes(keyboard, 'keydown', (key) => keyboard.keyboard.press(key)))}`);
  await keyboard.close();

  // On the keypad "Press any key" is y.
  const phone = await slowPage(browser, PHONE);
  const name = (key) => (key === 'x' ? 'y' : key);
  console.log(`tap to echo (${PHONE.width}x${PHONE.height}, touch): ${summary(await echoes(phone, 'pointerup', (key) => tap(phone, name(key), { wait: false })))}`);
  await phone.close();

  for (const [what, text] of [['short lines', LINES], ['prose', PROSE]]) {
    for (const slower of [1, SLOWER]) {
      const page = await browser.newPage();
      await page.emulateCPUThrottling(slower);
      console.log(`1 MB of ${what} pasted at the question, CPU ${slower}x: ${await pasted(page, text)}`);
      await page.close();
    }
  }
} finally {
  await browser.close();
}
