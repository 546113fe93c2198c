// A drill in wide characters on the page: the bytes the browser device
// wrote for it in-process (tests/web/wide_page_test.cpp, with a Chinese
// catalogue of the tests) replayed in the page's terminal must leave the
// screen the device had, each character in its two cells, in the
// page's fonts. A picture of it goes to build-web/screenshots.
import assert from 'node:assert/strict';
import { mkdirSync, readFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { it } from 'node:test';
import { siteDir } from './browser.mjs';
import { canonicalScreen } from './keys.mjs';
import { close, frames, open, screensFile, useBrowser } from './session.mjs';

const frameFile = join(dirname(screensFile), 'wide-frames.txt');
const screenFile = join(dirname(screensFile), 'wide-screen.txt');
const screenshot = resolve(process.env.KESTREL_WIDE_SCREENSHOT ?? join(siteDir, '../screenshots/page-wide.png'));

useBrowser();

it('shows each wide character in its two cells, as the device has them', async () => {
  const page = await open();
  const bytes = readFileSync(frameFile, 'utf8');
  await page.evaluate((text) => new Promise((done) => window.kestrelTerminal.write(text, done)), bytes);
  await frames(page);
  assert.equal(await page.evaluate(canonicalScreen), readFileSync(screenFile, 'utf8'));
  const widths = await page.evaluate(() => {
    const line = window.kestrelTerminal.buffer.active.getLine(0);
    return [0, 1, 2, 3].map((x) => line.getCell(x).getWidth());
  });
  assert.deepEqual(widths, [2, 0, 2, 0]);
  mkdirSync(dirname(screenshot), { recursive: true });
  await page.screenshot({ path: screenshot });
  await close(page);
});
