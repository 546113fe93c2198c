// The page on the devices learners hold, in headless Chromium (Firefox
// where it applies): the key scripts played by taps on a phone, the
// layout at every size of a table, turning the device, the colours'
// contrast, and taps and focus as fingers and tablets give them.
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { describe, it } from 'node:test';
import { siteDir } from './browser.mjs';
import { canonicalScreen, keypadNames, readKeyScripts, readScreens, tap } from './keys.mjs';
import { close, frames, idle, keyScriptsFile, noticeShown, open, row, screensFile, type, useBrowser } from './page.mjs';

const screenshot = resolve(process.env.KESTREL_PHONE_SCREENSHOT ?? join(siteDir, '../screenshots/phone-drill.png'));
const PHONE = { width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 2 };
const SIZES = [[360, 640], [390, 844], [844, 390], [820, 1180], [1024, 768], [1280, 720], [1920, 1080]];
const firefox = process.env.KESTREL_BROWSER === 'firefox';

useBrowser();

// Runs in the page: the sizes the layout is judged by, in CSS px.
function layout() {
  const term = window.kestrelTerminal;
  const rect = (element) => element.getBoundingClientRect().toJSON();
  const screen = rect(document.querySelector('.xterm-screen'));
  const keypad = document.getElementById('keypad');
  return {
    cols: term.cols, scrollWidth: document.documentElement.scrollWidth,
    width: window.innerWidth, height: window.innerHeight,
    cell: { width: screen.width / term.cols, height: screen.height / term.rows },
    screen, keypad: keypad.hidden ? null : rect(keypad),
  };
}
function assertInView(l, what) {
  const shown = [l.screen, ...(l.keypad ? [l.keypad] : [])];
  for (const r of shown) {
    assert.ok(r.left >= -0.5 && r.top >= -0.5 && r.right <= l.width + 0.5 && r.bottom <= l.height + 0.5,
      `${what}: in view: ${JSON.stringify(l)}`);
  }
  assert.ok(l.scrollWidth <= l.width, `${what}: no horizontal scrolling: ${JSON.stringify(l)}`);
}
const drillCells = (l, what) => assert.ok(l.cell.width >= 8 && l.cell.height >= 14, `${what}: drill cells: ${JSON.stringify(l.cell)}`);
const toggleKeypad = async (page) => { await page.click('#show-keypad'); await frames(page); };

describe('the key scripts played by taps on a phone', { skip: firefox && 'touch emulation is Chromium\'s' }, () => {
  const screens = readScreens(screensFile);
  for (const script of readKeyScripts(keyScriptsFile)) {
    const taps = script.segments.map(keypadNames);
    if (taps.includes(null)) continue;
    it(script.name, async () => {
      const page = await open(PHONE);
      assert.equal(await page.$eval('#keypad', (k) => !k.hidden), true, 'the keypad shows at once on a touch screen');
      for (const [i, names] of taps.entries()) {
        for (const name of names) await tap(page, name);
        const key = `${script.name} ${i + 1}`;
        assert.ok(key in screens, `${key} is in ${screensFile}: run the in-process tests first`);
        assert.equal(await page.evaluate(canonicalScreen), screens[key], `${key}: tapped and typed differ`);
        if (key === 'worked-11 3') {
          assertInView(await page.evaluate(layout), 'mid-drill');
          mkdirSync(dirname(screenshot), { recursive: true });
          await page.screenshot({ path: screenshot });
        }
      }
      await close(page);
    });
  }
});

describe('the layout at every size', () => {
  for (const [width, height] of SIZES) {
    it(`${width}x${height}`, async () => {
      const page = await open({ width, height });
      const intro = await page.evaluate(layout);
      assert.ok(intro.cell.width >= 7, `the introduction's cells: ${JSON.stringify(intro)}`);
      assertInView(intro, 'the introduction');
      await toggleKeypad(page);
      const introKeys = await page.evaluate(layout);
      assert.ok(introKeys.cell.width >= 7, `the introduction's cells beside the keypad: ${JSON.stringify(introKeys)}`);
      assertInView(introKeys, 'the introduction and the keypad');
      await type(page, '11', '\n', 'y', '123', '\n');
      const drill = await page.evaluate(layout);
      drillCells(drill, 'with the keypad');
      assertInView(drill, 'the drill and the keypad');
      await toggleKeypad(page);
      const alone = await page.evaluate(layout);
      assert.equal(alone.keypad, null);
      drillCells(alone, 'without the keypad');
      assertInView(alone, 'the drill');
      await close(page);
    });
  }
});
