// The page on the devices learners hold, in headless Chromium (Firefox
// where it applies): the key scripts played by taps on a phone, the
// layout at every size of a table, turning the device, the colours'
// contrast, and taps and focus as fingers and tablets give them.
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { readFileSync } from 'node:fs';
import { after, before, describe, it } from 'node:test';
import { launch, pageUrl, siteDir } from './browser.mjs';
import { canonicalScreen, keypadNames, readKeyScripts, readScreens, tap } from './keys.mjs';
import {
  close, columns, currentBrowser, frames, idle, keyScriptsFile, noticeShown, open, row, screensFile, serveSite, type,
  useBrowser, watch,
} from './session.mjs';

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
    smallestKey: Math.min(...[...keypad.querySelectorAll('button')].map((b) => Math.min(b.offsetWidth, b.offsetHeight))),
  };
}
function assertInView(l, what) {
  const shown = [l.screen, ...(l.keypad ? [l.keypad] : [])];
  if (l.keypad) assert.ok(l.smallestKey >= 48, `${what}: keys of 48 CSS px or more: ${l.smallestKey}`);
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

describe('room for the drill on phones, with the note about plain http', { skip: firefox && 'Chromium only (its host resolver rules)' }, () => {
  let browser, site, base;
  before(async () => {
    site = await serveSite();
    base = site.url.replace('127.0.0.1', 'kestrel.test');
    browser = await launch({ args: ['--host-resolver-rules=MAP kestrel.test 127.0.0.1'] });
  });
  after(async () => {
    await browser?.close();
    await site?.close();
  });
  // The languages whose note is longest.
  for (const [width, height] of [[320, 568], [360, 640], [390, 844], [667, 375], [740, 360], [844, 390]]) {
    for (const lang of ['de', 'uk']) {
      it(`${width}x${height} in ${lang}`, async () => {
        const page = watch(await browser.newPage(), (url) => url.startsWith(base));
        await page.setViewport({ width, height, isMobile: true, hasTouch: true });
        await page.goto(`${base}index.html?lang=${lang}`);
        await idle(page);
        const header = await page.evaluate(() => {
          const tops = [...document.querySelectorAll('header .control')].filter((c) => c.getClientRects().length)
            .map((c) => Math.round(c.getBoundingClientRect().top));
          const note = document.getElementById('offline');
          const text = document.getElementById('offline-text');
          return {
            rows: new Set(tops).size, note: !note.hidden,
            lines: text.getClientRects().length ? text.offsetHeight / parseFloat(getComputedStyle(text).lineHeight) : 0,
          };
        });
        assert.equal(header.note, true, 'the note shows');
        assert.ok(header.lines <= 1.01, `the note in one line at most: ${header.lines}`);
        if (height > width) assert.equal(header.rows, 1, 'the header\'s controls in one row');
        const intro = await page.evaluate(layout);
        assert.ok(intro.cell.width >= 7, `the introduction's cells: ${JSON.stringify(intro.cell)}`);
        await type(page, '11', '\n', 'y', '123', '\n');
        const drill = await page.evaluate(layout);
        drillCells(drill, 'the drill');
        assertInView(drill, 'the drill and the keypad');
        await close(page);
      });
    }
  }
});

describe('the layout at load', { skip: firefox && 'layout shifts are Chromium\'s to measure' }, () => {
  it('moves nothing at any size, its scripts coming at once or late', async () => {
    const site = await serveSite();
    try {
      for (const [width, height, touch] of [[320, 568, true], [360, 640, true], [390, 844, true], [667, 375, true],
        [740, 360, true], [844, 390, true], [1024, 768, true], [1366, 768, false], [1920, 1080, false]]) {
        for (const late of [false, true]) {
          // A context of its own: no service worker from a load before.
          const context = await currentBrowser().createBrowserContext();
          const page = watch(await context.newPage(), (url) => url.startsWith(site.url));
          await page.setViewport({ width, height, isMobile: touch, hasTouch: touch });
          await page.evaluateOnNewDocument(() => {
            window.kestrelShift = 0;
            new PerformanceObserver((list) => {
              for (const e of list.getEntries()) if (!e.hadRecentInput) window.kestrelShift += e.value;
            }).observe({ type: 'layout-shift', buffered: true });
          });
          // Late: the page paints with its scripts held back, as on a slow
          // network.
          const release = late ? site.hold('xterm.js') : () => {};
          const loaded = page.goto(site.url);
          if (late) {
            await page.waitForFunction(() => document.getElementById('loading'));
            await frames(page);
            await frames(page);
          }
          release();
          await loaded;
          await idle(page);
          await frames(page);
          const shift = await page.evaluate(() => window.kestrelShift);
          assert.ok(shift < 0.05, `${width}x${height}${late ? ', its scripts late' : ''}: the layout shifts by ${shift}`);
          await context.close();
        }
      }
    } finally {
      await site.close();
    }
  });
});

describe('seen by everyone', { skip: firefox && 'Chromium\'s emulation' }, () => {
  it('keeps the drill\'s colours and cursor under a forced palette, the page\'s controls taking the theme\'s', async () => {
    const page = await currentBrowser().newPage();
    await page.setViewport({ width: 1000, height: 720 });
    const cdp = await page.createCDPSession();
    const seen = async () => {
      await page.goto(pageUrl);
      await idle(page);
      await type(page, '11', '\n', 'x', '123', '\n', '5', '\n');
      return page.evaluate(() => ({
        colours: [...new Set([...document.querySelectorAll('.xterm-rows span')].map((e) => getComputedStyle(e).color))].sort(),
        cursor: getComputedStyle(document.querySelector('.xterm-rows .xterm-cursor')).backgroundColor,
        button: getComputedStyle(document.getElementById('read')).backgroundColor,
      }));
    };
    const plain = await seen();
    await cdp.send('Emulation.setEmulatedMedia', { features: [{ name: 'forced-colors', value: 'active' }] });
    const forced = await seen();
    assert.ok(plain.colours.length >= 3, JSON.stringify(plain));
    assert.deepEqual({ ...forced, button: null }, { ...plain, button: null }, 'the drill as drawn');
    assert.notEqual(forced.button, plain.button, 'the page\'s controls in the theme\'s colours');
    await page.close();
  });

  it('sets the page\'s own text in the browser\'s font size, the box still in view', async () => {
    const page = await currentBrowser().newPage();
    await page.setViewport({ width: 1000, height: 720 });
    const cdp = await page.createCDPSession();
    await cdp.send('Page.enable');
    await cdp.send('Page.setFontSizes', { fontSizes: { standard: 32 } });
    await page.goto(pageUrl);
    await idle(page);
    const sizes = await page.evaluate(() => ['body', '#read', '#about summary', 'footer']
      .map((selector) => parseFloat(getComputedStyle(document.querySelector(selector)).fontSize)));
    assert.deepEqual(sizes, [32, 32, 32, 25.6]);
    assertInView(await page.evaluate(layout), 'at twice the font size');
    await page.close();
  });

  it('fits every key\'s label in its key at 320 px, in every language, Stop\'s question too', async () => {
    const langs = readFileSync(new URL('../../po/LINGUAS', import.meta.url), 'utf8').split('\n')
      .map((l) => l.trim()).filter((l) => l && !l.startsWith('#'));
    const spilled = [];
    for (const lang of ['en', ...langs]) {
      const page = await open({ width: 320, height: 568, isMobile: true, hasTouch: true });
      await page.goto(`${pageUrl}?lang=${lang}`);
      await idle(page);
      for (const stage of ['', ' (Stop asking)']) {
        if (stage) {
          await page.tap('#keypad button[data-key="Stop"]');
          await frames(page);
        }
        spilled.push(...await page.evaluate((what) => [...document.querySelectorAll('#keypad button')].flatMap((b) => {
          const range = document.createRange();
          range.selectNodeContents(b);
          const width = range.getBoundingClientRect().width;
          return width > b.clientWidth ? [`${what}: "${b.textContent}" ${width.toFixed(1)} in ${b.clientWidth}`] : [];
        }), lang + stage));
      }
      await close(page);
    }
    assert.deepEqual(spilled, []);
  });
});

describe('the drill\'s shape', () => {
  // A PC's 40-column text mode: cells twice the font's width, unless
  // rows of that shape in the box's width would be under 16 CSS px; then
  // narrower, but never narrower than the font's own.
  it('has cells twice the font\'s width at every size where its rows stay 16 px tall', async () => {
    const page = await open();
    const font = (await page.evaluate(layout)).cell;
    const fontShape = font.width / font.height;
    await type(page, '11', '\n', 'y', '123', '\n');
    for (const [width, height] of SIZES) {
      await page.setViewport({ width, height });
      for (const keypad of ['without', 'with']) {
        await frames(page);
        const { cell } = await page.evaluate(layout);
        const shape = cell.width / cell.height / fontShape;
        const pcRows = cell.width / 2 / fontShape;
        const what = `${width}x${height} ${keypad} the keypad: ${JSON.stringify({ cell, font, shape })}`;
        if (pcRows >= 16) assert.ok(Math.abs(shape - 2) < 0.02, what);
        else assert.ok(shape > 0.99 && shape < 2.01, what);
        await toggleKeypad(page);
      }
    }
    await close(page);
  });
});

// WCAG 2.2's contrast ratio of two #rrggbb colours.
function contrast(one, two) {
  const luminance = (hex) => {
    const [r, g, b] = [1, 3, 5].map((i) => {
      const c = parseInt(hex.slice(i, i + 2), 16) / 255;
      return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
  };
  const [hi, lo] = [luminance(one), luminance(two)].sort((a, b) => b - a);
  return (hi + 0.05) / (lo + 0.05);
}
// A colour's hue, in degrees.
function hue(hex) {
  const [r, g, b] = [1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16));
  const max = Math.max(r, g, b), min = Math.min(r, g, b), d = max - min;
  if (!d) return null;
  const h = max === r ? (g - b) / d : max === g ? 2 + (b - r) / d : 4 + (r - g) / d;
  return (h * 60 + 360) % 360;
}

describe('the introduction on a narrow screen', () => {
  it('takes fewer columns, the typed line wrapping and rubbed out at the page\'s width', async () => {
    const page = await open({ width: 390, height: 844 });
    const cols = await columns(page);
    assert.ok(cols >= 40 && cols < 80, `${cols} columns`);
    const plain = async () => (await page.evaluate(canonicalScreen)).trimEnd().split('\n').slice(1);
    const intro = await plain();
    assert.ok(intro.every((r) => r.length <= cols + 1), intro.join('\n'));
    // Wrapped as paragraphs, as a terminal of that width wraps it: a
    // row whose sentence runs on has no room for the next row's first
    // word, so no word stands alone below a row it would have fitted.
    const rows = intro.map((r) => r.slice(1).trimEnd());
    rows.slice(0, -1).forEach((row, i) => {
      const next = rows[i + 1];
      if (!row || !next || next.startsWith(' ') || /[.:!?]$/.test(row)) return;
      assert.ok(row.length + 1 + next.split(' ')[0].length > cols, `${row} | ${next}`);
    });
    await page.evaluate((text) => window.kestrelTerminal.paste(text), 'a'.repeat(cols + 3));
    await idle(page);
    assert.deepEqual((await plain()).slice(-2), [`|${'a'.repeat(cols)}`, '|aaa']);
    for (let i = 0; i < 5; i++) await page.keyboard.press('Backspace');
    await type(page, 'b');
    assert.equal((await plain()).at(-1), `|${'a'.repeat(cols - 2)}b`);
    await close(page);
  });
});

describe('the colours', () => {
  it('stand out from the black at 4.5:1 or more, every one the drills paint, each in its own hue', async () => {
    const page = await open();
    const theme = await page.evaluate(() => window.kestrelTerminal.options.theme);
    await close(page);
    // The colours the key scripts' drill screens show, as PC numbers.
    const painted = new Set();
    for (const screen of Object.values(readScreens(screensFile))) {
      const lines = screen.split('\n');
      if (lines[0] !== 'drill') continue;
      for (const line of lines.slice(2 + 25)) for (const c of line.replace(/[|.]/g, '')) painted.add(parseInt(c, 16));
    }
    assert.ok(painted.size >= 5, `the screens show the drill's colours: ${[...painted]}`);
    // The theme's name for each PC colour, and the hues that must stay.
    const names = ['black', 'blue', 'green', 'cyan', 'red', 'magenta', 'yellow', 'white'];
    const themeName = (pc) => (pc < 8 ? names[pc] : `bright${names[pc - 8][0].toUpperCase()}${names[pc - 8].slice(1)}`);
    const hues = { blue: 240, green: 120, cyan: 180, red: 0 };
    for (const name of [...[...painted].map(themeName), 'foreground']) {
      const colour = theme[name];
      assert.ok(contrast(colour, theme.background) >= 4.5, `${name} ${colour}: ${contrast(colour, theme.background).toFixed(2)}:1`);
      if (name in hues) assert.ok(Math.abs(hue(colour) - hues[name]) < 1, `${name} ${colour} keeps its hue`);
    }
  });
});

describe('the keypad from a mouse and a keyboard', () => {
  it('sends one key a click, and one for Space on a focused key', async () => {
    const page = await open();
    await toggleKeypad(page);
    const key = (name) => `::-p-aria([name="${name}"][role="button"])`;
    await page.click(key('1'));
    await page.click(key('1'));
    await idle(page);
    await page.focus(key('Enter'));
    await page.keyboard.press(' ');
    await idle(page);
    const screen = await page.evaluate(canonicalScreen);
    assert.match(screen, /^\|11 *$/m);
    assert.match(screen, /You have decided to multiply something by 11\./);
    await close(page);
  });
});

describe('the keypad\'s toggle, presses and dispose()', () => {
  // Runs in the page: the state of the keypad's element and its toggle.
  const keypadState = (page) => page.evaluate(() => ({
    shown: !document.getElementById('keypad').hidden,
    pressed: document.getElementById('show-keypad').getAttribute('aria-pressed'),
  }));

  it('shows and hides by its toggle, aria-pressed following', async () => {
    const page = await open();
    assert.deepEqual(await keypadState(page), { shown: false, pressed: 'false' }, 'hidden at first with a mouse');
    await toggleKeypad(page);
    assert.deepEqual(await keypadState(page), { shown: true, pressed: 'true' });
    await toggleKeypad(page);
    assert.deepEqual(await keypadState(page), { shown: false, pressed: 'false' });
    await close(page);
  });

  it('sends nothing for a press that slides onto another key, or that the browser cancels', async () => {
    const page = await open();
    await toggleKeypad(page);
    // Each press as pointer events on the keys, and what it types; a
    // full stop typed after each shows where it ended.
    const presses = [
      ['a finger down on 7, up on 9', [['pointerdown', '7', 'touch'], ['pointerup', '9', 'touch']], ''],
      ['down on 7, cancelled, then a mouse release on 7',
        [['pointerdown', '7', 'mouse'], ['pointercancel', '7', 'mouse'], ['pointerup', '7', 'mouse']], ''],
      ['down and up on 1', [['pointerdown', '1', 'touch'], ['pointerup', '1', 'touch']], '1'],
    ];
    let line = '';
    for (const [press, events, typed] of presses) {
      await page.evaluate((events) => {
        for (const [type, key, pointerType] of events) {
          document.querySelector(`#keypad button[data-key="${key}"]`).dispatchEvent(new PointerEvent(type,
            { pointerId: 7, pointerType, isPrimary: true, bubbles: true, cancelable: true }));
        }
      }, events);
      await type(page, '.');
      line += `${typed}.`;
      assert.equal((await row(page, 12)).text, `|${line}`, press);
    }
    await close(page);
  });

  it('puts back at dispose() all that activate() changed, the text area\'s inputmode included', async () => {
    const page = await open();
    for (const inputmode of [null, 'text']) {
      const seen = await page.evaluate((inputmode) => {
        const textarea = window.kestrelTerminal.textarea;
        if (inputmode) textarea.setAttribute('inputmode', inputmode);
        const element = document.createElement('div');
        element.hidden = true;
        const toggle = document.createElement('button');
        toggle.setAttribute('aria-pressed', 'false');
        document.body.append(element, toggle);
        const state = () => ({
          inputmode: textarea.getAttribute('inputmode'), pressed: toggle.getAttribute('aria-pressed'),
          hidden: element.hidden, keys: element.children.length,
        });
        const before = state();
        const keypad = new window.KestrelKeypad(element, toggle);
        keypad.activate(window.kestrelTerminal);
        toggle.click();
        const shown = state();
        keypad.dispose();
        const after = state();
        toggle.click();
        const clicked = state();
        element.remove();
        toggle.remove();
        textarea.removeAttribute('inputmode');
        return { before, shown, after, clicked };
      }, inputmode);
      assert.deepEqual(seen.shown, { inputmode: 'none', pressed: 'true', hidden: false, keys: 16 }, `shown over ${inputmode}`);
      assert.deepEqual(seen.after, seen.before, `disposed over ${inputmode}`);
      assert.deepEqual(seen.clicked, seen.before, `its toggle does nothing after dispose() over ${inputmode}`);
    }
    await close(page);
  });
});

describe('turning the device, fingers and focus', { skip: firefox && 'touch emulation is Chromium\'s' }, () => {
  const taps = async (page, keys, options) => { for (const name of keys) await tap(page, name, options); };
  const digits = (text) => [...text];

  it('turns mid-drill and back, losing nothing, the drill going on', async () => {
    const page = await open(PHONE);
    await taps(page, [...digits('11'), 'Enter', 'y', ...digits('123'), 'Enter', '3', 'Enter']);
    const before = await page.evaluate(canonicalScreen);
    for (const [width, height] of [[844, 390], [390, 844], [844, 390]]) {
      await page.setViewport({ ...PHONE, width, height, isLandscape: width > height });
      await frames(page);
      const l = await page.evaluate(layout);
      drillCells(l, `turned to ${width}x${height}`);
      assertInView(l, `turned to ${width}x${height}`);
      assert.equal(await page.evaluate(canonicalScreen), before);
    }
    await taps(page, ['5', 'Enter', '3', 'Enter', '1', 'Enter']);
    assert.equal((await row(page, 15)).text.replace(/ /g, ''), '1353');
    await close(page);
  });

  it('takes taps as fast as a finger, two fingers at once, and the keyboard beside them, the focus staying', async () => {
    const page = await open(PHONE);
    const textarea = () => page.evaluate(() => document.activeElement === window.kestrelTerminal.textarea);
    await taps(page, [...digits('11'), 'Enter', 'y']);
    // Tapping the box focuses the terminal without the device's keyboard.
    await page.tap('#box');
    assert.equal(await textarea(), true);
    assert.equal(await page.evaluate(() => window.kestrelTerminal.textarea.getAttribute('inputmode')), 'none');
    // As fast as the taps come, none waiting for the one before, two on
    // one key a second key and no zoom.
    await taps(page, [...digits('1123'), 'Enter', '3', 'Enter'], { wait: false });
    await idle(page);
    assert.equal(await textarea(), true, 'a tap leaves the focus in the terminal');
    // Two fingers at once on two keys, then whatever they typed rubbed out.
    const centre = async (name) => {
      const b = await (await page.$(`::-p-aria([name="${name}"][role="button"])`)).boundingBox();
      return { x: b.x + b.width / 2, y: b.y + b.height / 2 };
    };
    const cdp = await page.createCDPSession();
    const fingers = [await centre('7'), await centre('9')];
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: fingers });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await idle(page);
    assert.match((await row(page, 3)).text, /^(79|97) *$/, 'each finger its own key, once');
    await taps(page, ['Backspace', 'Backspace', '5']);
    await page.keyboard.type('\r');
    await taps(page, ['3', 'Enter'], { wait: false });
    await page.keyboard.press('2');
    await taps(page, ['Enter', '1', 'Enter']);
    assert.equal((await row(page, 15)).text.replace(/ /g, ''), '12353');
    assert.equal(await page.evaluate(() => window.visualViewport.scale), 1, 'no zoom');
    assert.match((await row(page, 3)).text, /^do you wish to continue \(y\/n\)\?/);
    await close(page);
  });

  it('keeps taps made during the refusal\'s pause out of the next practice, which starts again by touch', async () => {
    const page = await open(PHONE);
    await taps(page, ['9', 'Enter', 'y', '1']);
    await taps(page, ['Enter', '5', '5', 'Enter', '7'], { wait: false });
    await idle(page);
    assert.equal(await noticeShown(page), true);
    assert.match((await row(page, 12)).text, /^doesn't work for one times!!!!!/);
    // The notice stands where the keypad was.
    const again = await (await page.$('::-p-aria([name="Start again"][role="button"])')).boundingBox();
    assert.ok(again.width >= 48 && again.height >= 48 && again.y + again.height <= PHONE.height, JSON.stringify(again));
    await page.touchscreen.tap(again.x + again.width / 2, again.y + again.height / 2);
    await idle(page);
    assert.equal(await noticeShown(page), false);
    assert.notEqual(await columns(page), 40);
    await taps(page, ['1', '2']);
    const screen = (await page.evaluate(canonicalScreen)).trimEnd().split('\n');
    assert.equal(screen.at(-1), '|12');
    await close(page);
  });

  it('ends the practice mid-drill on two taps on Stop, the drill staying', async () => {
    const page = await open(PHONE);
    await taps(page, [...digits('11'), 'Enter', 'y', ...digits('123'), 'Enter', '3']);
    const before = await page.evaluate(canonicalScreen);
    await tap(page, 'Stop');
    await tap(page, 'Stop?');
    assert.equal(await noticeShown(page), true);
    assert.equal(await page.evaluate(canonicalScreen), before);
    await close(page);
  });

  it('goes on after the page loses the focus and gets it back', async () => {
    const page = await open(PHONE);
    await taps(page, [...digits('11'), 'Enter', 'y', ...digits('12')]);
    const other = await currentBrowser().newPage();
    await other.bringToFront();
    await other.close();
    await page.bringToFront();
    await taps(page, ['Enter']);
    await page.keyboard.type('2');
    await taps(page, ['Enter', '3', 'Enter', '1', 'Enter']);
    assert.equal((await row(page, 15)).text.replace(/ /g, ''), '132');
    await close(page);
  });
});
