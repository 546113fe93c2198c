// Measures the page built by the README's command, opened from disk in
// headless Chromium, against a floor: a page of xterm.js and its style
// alone that writes the same introduction and echoes each key itself,
// so that the figures say what the tutor adds to the least any page
// with this terminal costs on this machine. Loads alternate between the
// two, in one run. It prints the site's total size, plain and gzipped;
// the time from navigation to the introduction shown, the floor's and
// their ratio, with the processor at full speed and slowed four and six
// times (as a cheap phone or an old Chromebook); the program's first
// run, from its start to its first read of the keys, slowed four times;
// the time from a key press to its echo over the worked example (x11,
// 123456), against the floor's, slowed four and six times, the first
// key's apart, and from a tap on the keypad of a
// phone-sized page (from the finger lifting). Then, at full speed and
// slowed, a megabyte pasted at the multiplier question, of short lines
// and of prose: the time to read it all, the longest gap between frames
// meanwhile, the largest write to the terminal, the program's memory
// after it, and the time from Ctrl-C during such a paste to the end
// notice. A measurement, not a test: it prints the figures.
//   node bench.mjs   (or npm run bench; KESTREL_SITE=DIR for another site,
//   KESTREL_BENCH_LOADS=N for N loads of each page at each rate)
import { copyFileSync, mkdtempSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { gzipSync } from 'node:zlib';
import { launch, pageUrl, siteDir } from './test/browser.mjs';
import { tap } from './test/keys.mjs';
import { pasteWhole, stopDuringPaste } from './test/paste.mjs';

const LOADS = Number(process.env.KESTREL_BENCH_LOADS) || 9;  // of each page, at each rate
const RATES = [1, 4, 6];  // CPU throttling, for the loads
const KEY_RATES = [4, 6];  // CPU throttling, for the echo
const SLOWER = 4;  // CPU throttling for the taps and the pastes
const PHONE = { width: 390, height: 844, isMobile: true, hasTouch: true };
const WORKED = ['1', '1', 'Enter', 'x', '1', '2', '3', '4', '5', '6', 'Enter',
  '6', 'Enter', '1', '1', 'Enter', '1', '0', 'Enter', '8', 'Enter', '5', 'Enter',
  '3', 'Enter', '1', 'Enter', 'n'];

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const ms = (x) => `${x.toFixed(1)} ms`;

let total = 0, gzipped = 0;
// Every file, those of its folders (lang/) too.
const files = readdirSync(siteDir, { recursive: true }).filter((f) => statSync(join(siteDir, f)).isFile());
for (const f of files) {
  const bytes = readFileSync(join(siteDir, f));
  total += bytes.length;
  gzipped += gzipSync(bytes, { level: 9 }).length;
}
const kib = (n) => `${(n / 1024).toFixed(0)} KiB`;
console.log(`site: ${files.length} files, ${total} bytes (${kib(total)}), gzipped ${gzipped} bytes (${kib(gzipped)}) in ${siteDir}`);

// A fresh page, slowed down.
async function slowPage(browser, viewport, slower = SLOWER) {
  const page = await browser.newPage();
  if (viewport) await page.setViewport(viewport);
  await page.emulateCPUThrottling(slower);
  return page;
}

// The floor: xterm.js and its style only, with the page's terminal
// options, in a folder of its own beside copies of them. It writes
// `intro` (the introduction's rows as the page shows them) at once and
// echoes every key itself; Enter starts a new line.
function floorPage(intro, { cols, rows }) {
  const dir = mkdtempSync(join(tmpdir(), 'kestrel-floor-'));
  for (const f of ['xterm.js', 'xterm.css']) copyFileSync(join(siteDir, f), join(dir, f));
  writeFileSync(join(dir, 'index.html'), `<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>xterm.js alone</title><link rel="icon" href="data:,">
<link rel="stylesheet" href="xterm.css"></head>
<body style="margin: 0; background: #1b1b1f"><div id="terminal"></div>
<script src="xterm.js"></script>
<script>
  const term = new Terminal({ scrollback: 0, cols: ${cols}, rows: ${rows}, fontSize: 20, lineHeight: 1,
    fontFamily: '"DejaVu Sans Mono", Menlo, Consolas, "Liberation Mono", monospace' });
  window.kestrelTerminal = term;
  term.open(document.getElementById('terminal'));
  term.focus();
  term.onData((data) => term.write(data === '\\r' ? '\\r\\n' : data));
  term.write(${JSON.stringify(intro.join('\r\n'))});
</script></body></html>
`);
  return { url: pathToFileURL(join(dir, 'index.html')).href, remove: () => rmSync(dir, { recursive: true, force: true }) };
}

// From navigation to the first line of the introduction in the
// terminal's rows, on a fresh page, as the page itself sees it.
async function load(browser, url, slower) {
  const page = await slowPage(browser, null, slower);
  await page.evaluateOnNewDocument(() => {
    new MutationObserver((_, observer) => {
      const rows = document.querySelector('.xterm-rows');
      if (rows && rows.textContent.includes('Learn to multiply')) {
        window.kestrelShown = performance.now();
        observer.disconnect();
      }
    }).observe(document, { subtree: true, childList: true, characterData: true });
  });
  await page.goto(url);
  const shown = await (await page.waitForFunction(() => window.kestrelShown)).jsonValue();
  await page.close();
  return shown;
}

// The program's first run, from the call of kestrel_run to its first
// read of the keys (the wait after the introduction), on a fresh page:
// the module's factory and its ccall are wrapped as kestrel.js defines
// them.
async function firstRun(browser, slower) {
  const page = await slowPage(browser, null, slower);
  await page.evaluateOnNewDocument(() => {
    let factory;
    Object.defineProperty(window, 'createKestrel', {
      configurable: true,
      get: () => factory,
      set(make) {
        factory = (options) => {
          let started = 0;
          const { read } = options.page;
          options.page.read = (...args) => {
            if (started && !window.kestrelFirstRun) window.kestrelFirstRun = performance.now() - started;
            return read(...args);
          };
          return make(options).then((module) => {
            const { ccall } = module;
            module.ccall = (name, ...rest) => {
              if (name === 'kestrel_run' && !started) started = performance.now();
              return ccall(name, ...rest);
            };
            return module;
          });
        };
      },
    });
  });
  await page.goto(pageUrl);
  const took = await (await page.waitForFunction(() => window.kestrelFirstRun)).jsonValue();
  await page.close();
  return took;
}

// The introduction's rows as the page shows them, and the terminal's
// size then.
async function introduction(browser) {
  const page = await browser.newPage();
  await page.goto(pageUrl);
  await page.evaluate(() => window.kestrelTest.idle());
  const shown = await page.evaluate(() => {
    const term = window.kestrelTerminal, buffer = term.buffer.active, lines = [];
    for (let y = 0; y < term.rows; y++) lines.push(buffer.getLine(y).translateToString(true));
    while (lines.length && !lines.at(-1)) lines.pop();
    return { lines, cols: term.cols, rows: term.rows };
  });
  await page.close();
  return shown;
}

// From each `event` (keydown, pointerup) to the first change of the
// terminal's rows after it, for each key of the worked example; on the
// page at `url`, the floor's when it is not the tutor.
async function echoes(page, event, press, url = pageUrl) {
  const tutor = url === pageUrl;
  const settled = () => page.evaluate(() => (window.kestrelTest ? window.kestrelTest.idle()
    : new Promise((resolve) => window.kestrelTerminal.write('', resolve))));
  await page.goto(url);
  if (!tutor) await page.waitForFunction(() => document.querySelector('.xterm-rows')?.textContent.includes('Learn to multiply'));
  await settled();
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
    await settled();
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
const ratio = (a, b) => `${(a / b).toFixed(2)}x`;

const browser = await launch();
const shown = await introduction(browser);
const floor = floorPage(shown.lines, shown);
try {
  for (const slower of RATES) {
    const page = [], bare = [];
    for (let i = 0; i < LOADS; i++) {
      page.push(await load(browser, pageUrl, slower));
      bare.push(await load(browser, floor.url, slower));
    }
    const [p, f] = [median(page), median(bare)];
    console.log(`navigation to the introduction shown, CPU ${slower}x: page median ${ms(p)} (worst ${ms(Math.max(...page))}), floor ${ms(f)} (worst ${ms(Math.max(...bare))}), ratio ${ratio(p, f)} (${LOADS} loads each)`);
  }

  const runs = [];
  for (let i = 0; i < LOADS; i++) runs.push(await firstRun(browser, SLOWER));
  console.log(`the program's first run, kestrel_run to its first read, CPU ${SLOWER}x: median ${ms(median(runs))}, worst ${ms(Math.max(...runs))} (${LOADS} loads)`);

  for (const slower of KEY_RATES) {
    const keyboard = await slowPage(browser, null, slower);
    const page = await echoes(keyboard, 'keydown', (key) => keyboard.keyboard.press(key));
    const bare = await echoes(keyboard, 'keydown', (key) => keyboard.keyboard.press(key), floor.url);
    await keyboard.close();
    console.log(`key press to echo, CPU ${slower}x: page ${summary(page)}`);
    console.log(`  floor ${summary(bare)}; ratio median ${ratio(median(page), median(bare))}, worst ${ratio(Math.max(...page), Math.max(...bare))}`);
    console.log(`  first key ${ms(page[0])} (floor ${ms(bare[0])})`);
  }

  // On the keypad "Press any key" is y.
  const phone = await slowPage(browser, PHONE);
  const name = (key) => (key === 'x' ? 'y' : key);
  console.log(`tap to echo (${PHONE.width}x${PHONE.height}, touch), CPU ${SLOWER}x: ${summary(await echoes(phone, 'pointerup', (key) => tap(phone, name(key), { wait: false })))}`);
  await phone.close();

  if (!process.env.KESTREL_BENCH_QUICK) {
    for (const [what, text] of [['short lines', LINES], ['prose', PROSE]]) {
      for (const slower of [1, SLOWER]) {
        const page = await browser.newPage();
        await page.emulateCPUThrottling(slower);
        console.log(`1 MB of ${what} pasted at the question, CPU ${slower}x: ${await pasted(page, text)}`);
        await page.close();
      }
    }
  }
} finally {
  floor.remove();
  await browser.close();
}
