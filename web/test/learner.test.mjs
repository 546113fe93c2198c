// The page as learners meet it with a keyboard alone, a mouse or a
// finger, zoomed in or on a phone: the focus never caught in the box,
// copying, the selection under the pointer, Stop asking first, the
// reflow at 400% zoom, words whole on a narrow screen and the end
// notice's "(or press Enter)". Chromium and Firefox; touch in Chromium.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { canonicalScreen, tap } from './keys.mjs';
import { close, columns, frames, idle, noticeShown, open, row, type, useBrowser } from './session.mjs';

const PHONE = { width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 2 };
const firefox = process.env.KESTREL_BROWSER === 'firefox';
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const DRILL = ['11', '\n', 'x', '123', '\n'];

useBrowser();

async function withCtrl(page, key, shift = false) {
  await page.keyboard.down('Control');
  if (shift) await page.keyboard.down('Shift');
  // With Shift a keyboard gives the letter in upper case.
  await page.keyboard.press(shift ? key.toUpperCase() : key);
  if (shift) await page.keyboard.up('Shift');
  await page.keyboard.up('Control');
}

// Runs in the page: where the focus is, and whether it shows (the
// terminal's focus shows round the box).
function focus() {
  const active = document.activeElement;
  const inBox = active === window.kestrelTerminal.textarea;
  // The language menu shows its focus on the globe it opens over.
  const shown = getComputedStyle(inBox ? document.getElementById('box') : active.closest('.control') ?? active);
  return {
    at: inBox ? 'box' : active === document.body ? 'body'
      : active.id || active.dataset.key || active.getAttribute('href') || active.tagName.toLowerCase(),
    visible: shown.outlineStyle !== 'none' && parseFloat(shown.outlineWidth) >= 2,
  };
}

async function press(page, key) {
  if (key === 'Shift+Tab') await page.keyboard.down('Shift');
  await page.keyboard.press('Tab');
  if (key === 'Shift+Tab') await page.keyboard.up('Shift');
  return page.evaluate(focus);
}

// Runs in the page: the controls one can Tab to, in the page's order,
// as focus() names them, the terminal's text area as 'box'.
function controls() {
  const term = window.kestrelTerminal;
  return [...document.querySelectorAll('a[href], button, summary, select, textarea')]
    .filter((e) => e.getClientRects().length && getComputedStyle(e).visibility === 'visible')
    .map((e) => (e === term.textarea ? 'box' : e.id || e.dataset.key || e.getAttribute('href') || e.tagName.toLowerCase()));
}

// From the box by `key` to the last control that way, the focus showing
// at each, then back to the box by the other key: the controls passed.
async function outAndBack(page, key) {
  const all = await page.evaluate(controls);
  const at = all.indexOf('box');
  const way = key === 'Tab' ? all.slice(at + 1) : all.slice(0, at).reverse();
  const passed = [];
  for (let i = 0; i < way.length; i++) {
    const now = await press(page, key);
    assert.ok(now.visible, `the focus shows on ${now.at}`);
    passed.push(now.at);
  }
  for (let i = way.length - 2; i >= -1; i--) {
    const now = await press(page, key === 'Tab' ? 'Shift+Tab' : 'Tab');
    assert.equal(now.at, i < 0 ? 'box' : way[i], `back by the other key from ${passed.at(-1)}`);
    assert.ok(now.visible, `the focus shows on ${now.at}`);
  }
  assert.deepEqual(passed, way, key);
  return passed;
}

describe('the keyboard alone', () => {
  it('leaves the box by Tab and Shift+Tab for every control of the page and comes back, the drill going on', async () => {
    const page = await open();
    await type(page, ...DRILL);
    const before = await page.evaluate(canonicalScreen);
    assert.deepEqual(await page.evaluate(focus), { at: 'box', visible: true });
    const reached = [...await outAndBack(page, 'Tab'), ...await outAndBack(page, 'Shift+Tab')];
    assert.deepEqual(reached.sort(), ['kestrel-LICENSE.txt', 'language', 'read', 'show-keypad', 'summary', 'xterm-LICENSE.txt']);
    // With the keypad shown, its keys are on the way too.
    await page.click('#show-keypad');
    await frames(page);
    const withKeys = await outAndBack(page, 'Tab');
    for (const key of ['7', '-', 'Stop', 'Enter']) assert.ok(withKeys.includes(key), `${key}: ${withKeys}`);
    assert.equal(await page.evaluate(canonicalScreen), before, 'Tab types nothing');
    await type(page, '3', '\n');
    assert.match((await row(page, 2)).text, /^correct/);
    await close(page);
  });

  it('goes by Tab through the header and the keypad as they stand, row by row, the keypad below or beside the box', async () => {
    // Below the box, six keys a row; beside it (a short window), four.
    for (const viewport of [{ width: 1000, height: 720 }, { width: 700, height: 500 }]) {
      const page = await open(viewport);
      await page.click('#show-keypad');
      await frames(page);
      await page.focus('#read');
      const seen = [];
      for (;;) {
        const at = await page.evaluate(() => {
          const active = document.activeElement;
          if (active.closest('footer')) return null;
          const group = active.closest('header, #keypad') ?? active.closest('#box');
          const r = (active.closest('.control') ?? active).getBoundingClientRect();
          return { name: active.id || active.dataset.key || active.localName, group: group.id || 'header', top: r.top, left: r.left };
        });
        if (!at) break;
        seen.push(at);
        await page.keyboard.press('Tab');
      }
      assert.equal(seen.filter((s) => s.group === 'keypad').length, 16, JSON.stringify(seen));
      for (let i = 1; i < seen.length; i++) {
        const [a, b] = [seen[i - 1], seen[i]];
        if (a.group !== b.group) continue;
        const sameRow = Math.abs(a.top - b.top) < 4;
        assert.ok(sameRow ? b.left > a.left : b.top > a.top,
          `${viewport.width}x${viewport.height}: ${b.name} after ${a.name}: ${seen.map((s) => s.name).join(' ')}`);
      }
      await close(page);
    }
  });

  it('types a practice\'s keys into the practice after a control is used from the keyboard', async () => {
    const page = await open();
    await type(page, ...DRILL);
    await page.focus('#read');
    await page.keyboard.press('Enter');
    assert.match(await page.$eval('#words', (w) => w.textContent), /add the neighbour/, 'the screen read');
    // Each control pressed from the keyboard, then a key of the practice.
    const uses = [['#read', null, '1', '1'], ['#show-keypad', ' ', '2', '12'],
      ['#about summary', 'Enter', 'Backspace', '1'], ['#read', ' ', 'Backspace', ''],
      ['#read', null, '-', '-'], ['#read', null, 'Backspace', '']];
    for (const [control, press, key, line] of uses) {
      await page.focus(control);
      if (press) await page.keyboard.press(press);
      await page.keyboard.press(key);
      await idle(page);
      assert.equal((await row(page, 3)).text.trim(), line, `${key} after ${control}`);
      assert.equal((await page.evaluate(focus)).at, 'box', `${control}: the keyboard back with the box`);
    }
    await page.focus('#read');
    await type(page, '3', '\n');
    assert.match((await row(page, 2)).text, /^correct/);
    await page.focus('#read');
    await withCtrl(page, 'c');
    await idle(page);
    assert.equal(await noticeShown(page), true, 'Ctrl+C on a control stops, with nothing selected');
    await close(page);
  });
});

// Runs in the page: the copies made from now on, as the clipboard gets them.
const recordCopies = (page) => page.evaluate(() => {
  window.copies = [];
  window.addEventListener('copy', (event) => window.copies.push(event.clipboardData.getData('text/plain')));
});

// The centre of a point in cell (row, column), both from 1, at fraction
// `fx` of the cell's width, as the page shows it, scaled.
const cellPoint = (page, r, c, fx = 0.5) => page.evaluate((r, c, fx) => {
  const term = window.kestrelTerminal;
  const s = document.querySelector('.xterm-screen').getBoundingClientRect();
  const w = s.width / term.cols, h = s.height / term.rows;
  return { x: s.left + (c - 1 + fx) * w, y: s.top + (r - 0.5) * h };
}, r, c, fx);

async function drag(page, from, to, during) {
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  await page.mouse.move((from.x + to.x) / 2, (from.y + to.y) / 2, { steps: 4 });
  await during?.();
  await page.mouse.move(to.x, to.y, { steps: 4 });
  await page.mouse.up();
  await frames(page);
}
const selection = (page) => page.evaluate(() => window.kestrelTerminal.getSelection());
const screenRow = async (page, r) => (await page.evaluate(canonicalScreen)).split('\n')
  .filter((line) => line.startsWith('|'))[r - 1].slice(1).replace(/\|$/, '');

describe('copying and selecting with a mouse', () => {
  it('selects the cells under the pointer at every scale of the box, by a drag and a double click', async () => {
    // The introduction keeps the font's shape, the drill is twice as
    // wide; each at two sizes of the window.
    const page = await open();
    for (const stage of ['introduction', 'drill']) {
      if (stage === 'drill') await type(page, ...DRILL);
      const r = stage === 'drill' ? 1 : 2;
      for (const [width, height] of [[1000, 720], [560, 420]]) {
        await page.setViewport({ width, height });
        await frames(page);
        const text = await screenRow(page, r);
        await drag(page, await cellPoint(page, r, 3, 0.25), await cellPoint(page, r, 12, 0.75));
        const what = `${stage} at ${width}x${height}`;
        assert.equal(await selection(page), text.slice(2, 12), what);
        const word = /\S+/.exec(text.slice(4));
        const at = 4 + word.index + 1;
        const { x, y } = await cellPoint(page, r, at);
        await page.mouse.click(x, y, { count: 2 });
        await frames(page);
        assert.equal(await selection(page), word[0], `${what}: a double click`);
      }
    }
    assert.equal(await noticeShown(page), false);
    await close(page);
  });

  it('copies a selection on Ctrl+C and Ctrl+Shift+C, the practice going on, and stops on Ctrl+C without one', async () => {
    const page = await open();
    await type(page, ...DRILL);
    await recordCopies(page);
    const text = await screenRow(page, 1);
    for (const shift of [false, true]) {
      await drag(page, await cellPoint(page, 1, 1, 0.25), await cellPoint(page, 1, 8, 0.75));
      await withCtrl(page, 'c', shift);
      await idle(page);
      assert.equal(await noticeShown(page), false, `the practice goes on after Ctrl+${shift ? 'Shift+' : ''}C`);
    }
    assert.deepEqual(await page.evaluate(() => window.copies), [text.slice(0, 8), text.slice(0, 8)]);
    // Ctrl+C in the middle of a drag copies what it has selected so far.
    await drag(page, await cellPoint(page, 1, 1, 0.25), await cellPoint(page, 1, 10, 0.75), () => withCtrl(page, 'c'));
    assert.equal(await noticeShown(page), false, 'Ctrl+C during a drag');
    assert.equal((await page.evaluate(() => window.copies)).length, 3);
    await type(page, '3', '\n');
    assert.match((await row(page, 2)).text, /^correct/, 'the keys go on into the practice');
    // A click clears the selection; Ctrl+C stops.
    const { x, y } = await cellPoint(page, 20, 20);
    await page.mouse.click(x, y);
    assert.equal(await selection(page), '');
    await withCtrl(page, 'c');
    await idle(page);
    assert.equal(await noticeShown(page), true);
    await close(page);
  });

  it('copies the selected cells on Ctrl+C wherever the focus is, the practice going on', async () => {
    const page = await open();
    await type(page, ...DRILL);
    await recordCopies(page);
    const text = await screenRow(page, 1);
    // The focus on the note's heading, a button of the header, a footer
    // link, and nowhere.
    for (const focus of ['#about summary', '#read', 'footer a', 'body']) {
      await drag(page, await cellPoint(page, 1, 1, 0.25), await cellPoint(page, 1, 8, 0.75));
      await page.evaluate((selector) => {
        if (selector === 'body') document.activeElement.blur();
        else document.querySelector(selector).focus();
      }, focus);
      await withCtrl(page, 'c');
      await idle(page);
      assert.equal(await noticeShown(page), false, `the practice goes on, the focus on ${focus}`);
    }
    assert.deepEqual(await page.evaluate(() => window.copies), Array(4).fill(text.slice(0, 8)));
    await close(page);
  });

  it('sends no key for a drag from the box across the keypad, or from a key onto the box', async () => {
    const page = await open();
    await page.click('#show-keypad');
    await type(page, ...DRILL);
    const before = await page.evaluate(canonicalScreen);
    const key = async (name) => {
      const b = await (await page.$(`#keypad button[data-key="${name}"]`)).boundingBox();
      return { x: b.x + b.width / 2, y: b.y + b.height / 2 };
    };
    await drag(page, await cellPoint(page, 1, 2), await key('7'));
    await drag(page, await key('Stop'), await cellPoint(page, 1, 2));
    await drag(page, await key('9'), await key('Enter'));
    await idle(page);
    assert.equal(await page.evaluate(canonicalScreen), before);
    await type(page, '3', '\n');
    assert.match((await row(page, 2)).text, /^correct/);
    await close(page);
  });
});

describe('Stop on the keypad', { skip: firefox && 'touch emulation is Chromium\'s' }, () => {
  const stopKey = (page) => page.$eval('#keypad button[data-key="Stop"]', (b) => b.textContent);
  const start = async (page) => {
    for (const name of ['1', '1', 'Enter', 'y', '1', '2', '3', 'Enter']) await tap(page, name);
  };
  const cases = [
    ['one tap, then nothing: the practice goes on, and the key comes back after a while', async (page) => {
      await tap(page, 'Stop');
      assert.equal(await stopKey(page), 'Stop?');
      await sleep(3300);
      assert.equal(await stopKey(page), 'Stop');
      await tap(page, 'Stop');
      return { stopped: false, screen: '3' };
    }],
    ['two taps: it stops', async (page) => {
      await tap(page, 'Stop');
      await tap(page, 'Stop?');
      return { stopped: true };
    }],
    ['a tap, then a digit: it goes on, and the digit counts', async (page) => {
      await tap(page, 'Stop');
      await tap(page, '3');
      assert.equal(await stopKey(page), 'Stop');
      return { stopped: false, screen: '' };
    }],
    ['a tap, then a key typed: it goes on', async (page) => {
      await tap(page, 'Stop');
      await type(page, '3');
      assert.equal(await stopKey(page), 'Stop');
      return { stopped: false, screen: '' };
    }],
    ['taps as fast as a finger: it stops once, and the next practice does not start', async (page) => {
      for (let i = 0; i < 6; i++) await tap(page, i % 2 ? 'Stop?' : 'Stop', { wait: false }).catch(() => {});
      await idle(page);
      await sleep(200);
      return { stopped: true };
    }],
  ];
  it('starts a new practice with Stop as it was, though armed as the last one ended', async () => {
    const page = await open(PHONE);
    // The refusal of 1 for 9 ends the practice by itself, after a pause
    // in which Stop is tapped once.
    for (const name of ['9', 'Enter', 'y', '1']) await tap(page, name);
    await tap(page, 'Enter', { wait: false });
    await tap(page, 'Stop', { wait: false });
    assert.equal(await stopKey(page), 'Stop?');
    await idle(page);
    assert.equal(await noticeShown(page), true);
    assert.equal(await stopKey(page), 'Stop?', 'still armed under the notice');
    await tap(page, 'Start again');
    assert.equal(await stopKey(page), 'Stop');
    for (const name of ['1', '1', 'Enter', 'y', '1', '2', '3', 'Enter']) await tap(page, name);
    await tap(page, 'Stop');
    await idle(page);
    assert.equal(await noticeShown(page), false, 'one tap does not stop the new practice');
    await close(page);
  });

  for (const [what, act] of cases) {
    it(what, async () => {
      const page = await open(PHONE);
      await start(page);
      const before = await page.evaluate(canonicalScreen);
      const { stopped, screen } = await act(page);
      await idle(page);
      assert.equal(await noticeShown(page), stopped);
      if (stopped) {
        assert.equal(await page.evaluate(canonicalScreen), before, 'the drill stays');
      } else {
        // The digit of the answer, typed now or before.
        if (screen) await tap(page, screen);
        await tap(page, 'Enter');
        assert.match((await row(page, 2)).text, /^correct/);
      }
      await close(page);
    });
  }
});

// Runs in the page: the box and the page's width, and a cell's size in
// device pixels.
function reflow() {
  const term = window.kestrelTerminal;
  const screen = document.querySelector('.xterm-screen').getBoundingClientRect();
  const box = document.getElementById('box').getBoundingClientRect();
  return {
    box: box.toJSON(), width: window.innerWidth, height: window.innerHeight,
    scrollWidth: document.documentElement.scrollWidth,
    device: { width: screen.width / term.cols * devicePixelRatio, height: screen.height / term.rows * devicePixelRatio },
  };
}

describe('zoomed to 400%', () => {
  const ZOOMED = { width: 320, height: 180, deviceScaleFactor: 4 };
  const inView = (l, what) => {
    assert.ok(l.box.left >= 0 && l.box.right <= l.width + 0.5 && l.box.top < l.height, `${what}: the box in view: ${JSON.stringify(l)}`);
    assert.ok(l.scrollWidth <= l.width, `${what}: no sideways scrolling: ${JSON.stringify(l)}`);
  };
  it('keeps the box in view, with no sideways scrolling and its text grown with the zoom, the drill going on', async () => {
    const page = await open({ width: 1280, height: 720 });
    const plain = await page.evaluate(reflow);
    await type(page, ...DRILL);
    const drill = await page.evaluate(reflow);
    const before = await page.evaluate(canonicalScreen);
    // Zoomed in the middle of a drill.
    await page.setViewport(ZOOMED);
    await frames(page);
    const zoomed = await page.evaluate(reflow);
    inView(zoomed, 'the drill zoomed');
    assert.ok(zoomed.device.width > drill.device.width && zoomed.device.height > drill.device.height,
      `the drill's cells grow: ${JSON.stringify({ drill: drill.device, zoomed: zoomed.device })}`);
    assert.equal(await page.evaluate(canonicalScreen), before);
    await type(page, '3', '\n');
    assert.match((await row(page, 2)).text, /^correct/);
    await close(page);
    // Loaded zoomed.
    const fresh = await open(ZOOMED);
    const intro = await fresh.evaluate(reflow);
    inView(intro, 'the introduction zoomed');
    assert.ok(intro.device.width > plain.device.width && intro.device.height > plain.device.height,
      `the introduction's cells grow: ${JSON.stringify({ plain: plain.device, intro: intro.device })}`);
    await close(fresh);
  });
});

describe('the keypad on the smallest phones', () => {
  it('keeps every key, 48 px or more, in view with the box at 320x568', async () => {
    const page = await open({ width: 320, height: 568 });
    await page.click('#show-keypad');
    await type(page, ...DRILL);
    const seen = await page.evaluate(() => ({
      box: document.getElementById('box').getBoundingClientRect().toJSON(),
      keys: [...document.querySelectorAll('#keypad button')].map((b) => b.getBoundingClientRect().toJSON()),
      scrollWidth: document.documentElement.scrollWidth,
    }));
    assert.equal(seen.keys.length, 16);
    for (const r of [seen.box, ...seen.keys]) {
      assert.ok(r.left >= 0 && r.top >= 0 && r.right <= 320 && r.bottom <= 568, JSON.stringify(r));
    }
    assert.ok(seen.keys.every((r) => r.width >= 48 && r.height >= 48), JSON.stringify(seen.keys));
    assert.ok(seen.scrollWidth <= 320);
    await close(page);
  });
});

describe('the plain text on a phone', () => {
  // The words in the box, in order.
  const words = async (page) => (await page.evaluate(canonicalScreen)).split('\n').slice(1)
    .map((line) => line.slice(1)).join(' ').split(/\s+/).filter(Boolean);
  it('breaks its rows at 360x640 only at blanks and line ends, in the introduction and the explanation', async () => {
    const wide = await open();
    const narrow = await open({ width: 360, height: 640 });
    assert.equal(await columns(wide), 80);
    assert.ok(await columns(narrow) < 80);
    for (const stage of ['the introduction', 'the explanation']) {
      if (stage === 'the explanation') for (const page of [wide, narrow]) await type(page, '11', '\n');
      // The narrow box shows the end of what the wide one shows, word for
      // word: a word or a number split over two rows would be two.
      const all = await words(wide), end = await words(narrow);
      assert.ok(end.length > 20, `${stage}: ${end}`);
      assert.deepEqual(end, all.slice(all.length - end.length), stage);
    }
    await close(wide);
    await close(narrow);
  });
});

describe('the end notice and the page\'s head', () => {
  const hint = (page) => page.evaluate(() => {
    const span = document.getElementById('press-enter');
    return !span.hidden && span.offsetWidth > 0;
  });
  it('says "(or press Enter)" with a keyboard, the page declaring its dark scheme and description', async () => {
    const page = await open();
    await type(page, '11', '\n', 'x');
    await withCtrl(page, 'c');
    await idle(page);
    assert.equal(await hint(page), true);
    assert.match(await page.$eval('#words', (w) => w.textContent), /^The practice is over\. The rule for 11: you stopped the practice\. Start again \(or press Enter\)$/);
    const head = await page.evaluate(() => ({
      scheme: getComputedStyle(document.documentElement).colorScheme,
      description: document.querySelector('meta[name="description"]')?.content ?? '',
    }));
    assert.equal(head.scheme, 'dark');
    assert.match(head.description, /multiply/);
    await close(page);
  });

  it('leaves "(or press Enter)" out on a touch screen, until a keyboard is typed on', { skip: firefox && 'touch emulation is Chromium\'s' }, async () => {
    const page = await open(PHONE);
    for (const name of ['9', 'Enter', 'y', '1', 'Enter']) await tap(page, name);
    await idle(page);
    assert.equal(await noticeShown(page), true);
    assert.equal(await hint(page), false);
    assert.doesNotMatch(await page.$eval('#words', (w) => w.textContent), /Enter/);
    await tap(page, 'Start again');
    await type(page, '9', '\n', 'x', '1', '\n');
    assert.equal(await noticeShown(page), true);
    assert.equal(await hint(page), true, 'after keys typed on a keyboard');
    await close(page);
  });
});
