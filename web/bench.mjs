// Measures the page built by the README's command, opened from disk in
// headless Chromium: the site's total size, the time from navigation to
// the introduction shown, and the time from a key press to its echo on
// the screen over the worked example (x11, 123456). A measurement, not
// a test: it prints the figures.
//   node bench.mjs   (or npm run bench; KESTREL_SITE=DIR for another site)
import { readdirSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { launch, pageUrl, siteDir } from './test/browser.mjs';

const LOADS = 7;
const WORKED = ['1', '1', 'Enter', 'x', '1', '2', '3', '4', '5', '6', 'Enter',
  '6', 'Enter', '1', '1', 'Enter', '1', '0', 'Enter', '8', 'Enter', '5', 'Enter',
  '3', 'Enter', '1', 'Enter', 'n'];

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const ms = (x) => `${x.toFixed(1)} ms`;

let total = 0;
const files = readdirSync(siteDir).filter((f) => statSync(join(siteDir, f)).isFile());
for (const f of files) total += statSync(join(siteDir, f)).size;
console.log(`site: ${files.length} files, ${total} bytes (${(total / 1024).toFixed(0)} KiB) in ${siteDir}`);

const browser = await launch();
try {
  // Navigation to the first line of the introduction in the terminal's
  // rows, on fresh pages, as the page itself sees it.
  const loads = [];
  for (let i = 0; i < LOADS; i++) {
    const page = await browser.newPage();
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

  // Each key of the worked example: from its keydown to the first change
  // of the terminal's rows after it.
  const page = await browser.newPage();
  await page.goto(pageUrl);
  await page.evaluate(() => window.kestrelIdle());
  await page.evaluate(() => {
    const probe = window.kestrelProbe = { down: 0, echo: 0 };
    window.addEventListener('keydown', () => { probe.down = performance.now(); probe.echo = 0; }, true);
    new MutationObserver(() => {
      if (probe.down && !probe.echo) probe.echo = performance.now();
    }).observe(document.querySelector('.xterm-rows'), { subtree: true, childList: true, characterData: true, attributes: true });
  });
  const latencies = [];
  for (const key of WORKED) {
    await page.keyboard.press(key);
    const latency = await page.waitForFunction(() => {
      const p = window.kestrelProbe;
      return p.echo && p.echo - p.down;
    }, { polling: 'raf' });
    latencies.push(await latency.jsonValue());
    await page.evaluate(() => window.kestrelIdle());
  }
  if (process.env.VERBOSE) console.log(WORKED.map((k, i) => `${k} ${ms(latencies[i])}`).join(', '));
  console.log(`key press to echo: median ${ms(median(latencies))}, worst ${ms(Math.max(...latencies))} (${latencies.length} keys of the worked example)`);
} finally {
  await browser.close();
}
