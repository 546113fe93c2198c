// The page, built by the README's command and opened from disk, in
// headless Chromium: the key scripts against the screens the same
// scripts leave in-process, and what only the page has (its box, the
// end notice, Ctrl-C, the focus). No test may leave an error in the
// browser's console.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, readFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { describe, it } from 'node:test';
import { siteDir } from './browser.mjs';
import { canonicalScreen, readKeyScripts, readScreens, typeKeys } from './keys.mjs';
import { pasteWhole, stopDuringPaste } from './paste.mjs';
import {
  close, colourAt, columns, currentBrowser, frames, idle, keyScriptsFile, noticeShown, open, row,
  screensFile, serveSite, type, useBrowser, watch,
} from './session.mjs';
const screenshot = resolve(process.env.KESTREL_SCREENSHOT ?? join(siteDir, '../screenshots/page-drill.png'));
const HALF = '\u00bd';
const RED = 4, BLUE = 1, CYAN = 3;
// The program of the terminal, as the native build leaves it.
const kestrel = resolve(process.env.KESTREL_BINARY ?? new URL('../../build-tests/kestrel', import.meta.url).pathname);

useBrowser();

// What the learner sees: the screen's text, the cursor (where it is and
// whether it shows) and where the keyboard goes.
async function looks(page) {
  await frames(page);
  return page.evaluate(() => {
    const term = window.kestrelTerminal, buffer = term.buffer.active;
    const rows = [];
    for (let y = 0; y < term.rows; y++) rows.push(buffer.getLine(buffer.baseY + y).translateToString(true));
    return {
      size: `${term.cols}x${term.rows}`, rows,
      cursor: `${buffer.cursorY + 1} ${buffer.cursorX + 1}`,
      cursorShown: document.querySelector('.xterm-rows .xterm-cursor') !== null,
      keyboardInBox: document.activeElement === term.textarea,
    };
  });
}
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
async function ctrlC(page) {
  await page.keyboard.down('Control');
  await page.keyboard.press('c');
  await page.keyboard.up('Control');
}
// Types as Android's soft keyboard does: for each character a keydown
// of code 229 ("Unidentified"), then the text, and no keypress; "\b" is
// its Backspace, a deletion backwards announced by a beforeinput event.
// Chromium through the DevTools protocol; Firefox, which offers no such
// input here, by a keydown 229 and its own editing command.
async function softKeyboard(page) {
  const deleteBackwards = () => page.evaluate(() => {
    window.kestrelTerminal.textarea.dispatchEvent(new InputEvent('beforeinput',
      { inputType: 'deleteContentBackward', bubbles: true, cancelable: true }));
  });
  if (process.env.KESTREL_BROWSER === 'firefox') {
    return async (text) => {
      for (const ch of text) {
        await page.evaluate((ch) => {
          const textarea = window.kestrelTerminal.textarea;
          for (const type of ['keydown', 'keyup']) {
            const event = new KeyboardEvent(type, { key: 'Unidentified', bubbles: true, cancelable: true });
            Object.defineProperty(event, 'keyCode', { value: 229 });
            textarea.dispatchEvent(event);
            if (type === 'keydown') {
              if (ch === '\b') {
                textarea.dispatchEvent(new InputEvent('beforeinput',
                  { inputType: 'deleteContentBackward', bubbles: true, cancelable: true }));
              } else {
                document.execCommand('insertText', false, ch);
              }
            }
          }
        }, ch);
      }
      await idle(page);
    };
  }
  const cdp = await page.createCDPSession();
  return async (text) => {
    for (const ch of text) {
      await cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', windowsVirtualKeyCode: 229, key: 'Unidentified' });
      if (ch === '\b') await deleteBackwards();
      else await cdp.send('Input.insertText', { text: ch });
      await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', windowsVirtualKeyCode: 229, key: 'Unidentified' });
    }
    await idle(page);
  };
}
// The quickest whole practice: a drill for 12, then "n".
const PRACTICE = ['12', '\n', 'x', '4', '\n', '8', '\n', '4', '\n', 'n'];

describe('the key scripts agree with the screens in-process', () => {
  const scripts = readKeyScripts(keyScriptsFile);
  const screens = readScreens(screensFile);
  for (const script of scripts) {
    it(script.name, async () => {
      const page = await open();
      for (const [i, segment] of script.segments.entries()) {
        await typeKeys(page, segment);
        await idle(page);
        const key = `${script.name} ${i + 1}`;
        assert.ok(key in screens, `${key} is in ${screensFile}: run the in-process tests first`);
        assert.equal(await page.evaluate(canonicalScreen), screens[key], `${key}: the page and the screen model differ`);
      }
      await close(page);
    });
  }
});

describe('the page', () => {
  it('works from a plain static web server too', async () => {
    const site = await serveSite();
    try {
      const page = watch(await currentBrowser().newPage(), (url) => url.startsWith(site.url));
      await page.goto(site.url);
      await idle(page);
      await type(page, '11', '\n', 'x', '27', '\n');
      assert.match((await row(page, 12)).text, /2 +7 \+ {2}0/);
      await close(page);
    } finally {
      await site.close();
    }
  });

  it('shows a sign of loading in the box from the first paint until the tutor starts', async () => {
    const site = await serveSite();
    // The first script held back, as on a slow network: only the page
    // itself has come.
    const release = site.hold('xterm.js');
    try {
      const page = watch(await currentBrowser().newPage(), (url) => url.startsWith(site.url));
      const loaded = page.goto(site.url);
      await page.waitForFunction(() => document.getElementById('terminal'));
      await frames(page);
      // Found and named from the DOM: Firefox's accessibility queries
      // wait for the page to load.
      const sign = await page.evaluate(() => {
        const element = document.querySelector('[role="progressbar"]');
        if (!element) return null;
        const at = element.getBoundingClientRect(), box = document.getElementById('box').getBoundingClientRect();
        const names = element.getAttribute('aria-labelledby')?.split(' ') ?? [];
        return {
          name: names.map((id) => document.getElementById(id).textContent).join(' '),
          shown: at.width > 0 && at.height > 0 && at.left >= box.left && at.right <= box.right
            && at.top >= box.top && at.bottom <= box.bottom && getComputedStyle(element).visibility === 'visible',
        };
      });
      assert.deepEqual(sign, { name: 'Loading Kestrel…', shown: true }, 'a progress bar named for the loading, in the box');
      release();
      await loaded;
      await idle(page);
      assert.equal(await page.$('[role="progressbar"]'), null, 'gone once the tutor starts');
      assert.equal((await row(page, 1)).text, '|Learn to multiply without knowing your tables. You learn a rule');
      await close(page);
    } finally {
      release();
      await site.close();
    }
  });

  it('shows in its footer the version kestrel --version tells', { skip: !existsSync(kestrel) && `no ${kestrel}` }, async () => {
    const told = execFileSync(kestrel, ['--version'], { env: { ...process.env, LANG: 'C', LC_ALL: 'C' } }).toString();
    const version = told.match(/^kestrel (\S+)$/m)[1];
    const page = await open();
    assert.equal(await page.evaluate(() => document.getElementById('version').textContent), `Kestrel ${version}`);
    await close(page);
  });

  it('links to the licence of Kestrel and of everything the site bundles', async () => {
    const page = await open();
    const links = await page.evaluate(() => [...document.querySelectorAll('footer a')].map((a) => a.getAttribute('href')));
    assert.deepEqual(links.sort(), ['kestrel-LICENSE.txt', 'xterm-LICENSE.txt']);
    for (const name of links) {
      const text = readFileSync(join(siteDir, name), 'utf8');
      assert.match(text, /^Copyright \(c\) .+$/m, `${name} names its authors`);
      assert.match(text, /Permission is hereby granted, free of charge/, `${name} is the MIT licence`);
    }
    await close(page);
  });

  it('shows the introduction in 80 columns and the drill in 40 wide ones, the keyboard going to the box', async () => {
    const page = await open();
    const screenRect = () => page.evaluate(() => document.querySelector('.xterm-screen').getBoundingClientRect().toJSON());
    const plain = await screenRect();
    assert.equal(await columns(page), 80);
    assert.equal((await row(page, 1)).text, '|Learn to multiply without knowing your tables. You learn a rule');
    assert.equal(await page.evaluate(() => document.activeElement === window.kestrelTerminal.textarea), true);
    await type(page, '11', '\n', 'x');
    assert.equal(await columns(page), 40);
    // The same screen, with characters twice as wide.
    const drill = await screenRect();
    for (const side of ['left', 'top', 'width', 'height']) {
      assert.ok(Math.abs(drill[side] - plain[side]) < 2, `${side}: ${JSON.stringify({ plain, drill })}`);
    }
    await type(page, '123456', '\n');
    const digits = await row(page, 12);
    assert.equal(digits.text, '    0    1    2    3    4    5    6 +  0');
    assert.equal(colourAt(digits, 10), CYAN);
    assert.equal(colourAt(digits, 37), RED);
    mkdirSync(dirname(screenshot), { recursive: true });
    await type(page, '6', '\n', '11', '\n');
    await page.screenshot({ path: screenshot });
    await type(page, '10', '\n', '8', '\n', '5', '\n', '3', '\n', '1', '\n');
    const answer = await row(page, 15);
    assert.equal(answer.text.replace(/ /g, ''), '1358016');
    for (let col = 5; col <= 35; col += 5) assert.equal(colourAt(answer, col), BLUE);
    assert.match((await row(page, 3)).text, /^do you wish to continue \(y\/n\)\?/);
    await close(page);
  });

  it('has its characters\' widths measured once the introduction shows, each as the renderer measures it', async () => {
    // Every printable ASCII character, plain and bold, in the renderer's
    // cache before a key draws it, at the width its own measure gives:
    // a wrong one would shift the cells after it.
    const page = await open();
    const wrong = await page.evaluate(() => {
      const cache = window.kestrelTerminal._core._renderService._renderer.value._widthCache;
      const found = [];
      for (let code = 0x20; code < 0x7f; code++) {
        const c = String.fromCharCode(code);
        const kept = [cache._flat[code], cache._holey.get(`${c}B`)];
        const measured = [Math.fround(cache._measure(c, 0)), cache._measure(c, 1)];
        if (kept.some((width, i) => width !== measured[i])) found.push({ c, kept, measured });
      }
      return found;
    });
    assert.deepEqual(wrong, []);
    await close(page);
  });

  it('paints the wrong text and the marks with prompts off', async () => {
    const page = await open();
    await type(page, '11', '\n', 'x', '3', '\n', '3', '\n', '3', '\n', 'y', '36', '\n');
    assert.equal((await row(page, 12)).text.trimEnd(), '         3    6');
    await type(page, '5', '\n');
    assert.match((await row(page, 2)).text, /^wrong {16}/);
    const marks = await row(page, 12);
    assert.equal(marks.text.slice(14, 20), '6 +  0');
    assert.equal(colourAt(marks, 17), RED);
    assert.equal(colourAt(marks, 20), RED);
    await close(page);
  });

  it('shows the one-half sign of the rule for 6 as U+00BD', async () => {
    const page = await open();
    await type(page, '6', '\n', 'x', '27', '\n');
    const digits = await row(page, 12);
    const at = digits.text.indexOf(HALF);
    assert.ok(at > 0, digits.text);
    assert.equal(colourAt(digits, at + 1), RED);
    await close(page);
  });

  it('ends on the refusal of 1 for 9, keeps the screen, and starts again on Enter', async () => {
    const page = await open();
    const fresh = await looks(page);
    assert.equal(fresh.cursorShown, true);
    await type(page, '9', '\n', 'x', '1', '\n');
    assert.equal(await noticeShown(page), true);
    assert.match((await row(page, 12)).text, /^doesn't work for one times!!!!!/);
    assert.equal(await columns(page), 40);
    await page.keyboard.press('Enter');
    await idle(page);
    assert.equal(await noticeShown(page), false);
    assert.equal(await columns(page), 80);
    assert.equal((await row(page, 1)).text, '|Learn to multiply without knowing your tables. You learn a rule');
    // The Enter that started again is not typed into the new practice.
    assert.deepEqual(await looks(page), fresh, 'as on a fresh load, the cursor shown');
    await type(page, '11');
    assert.equal((await row(page, 12)).text, '|11');
    await close(page);
  });

  it('ends after two clean drills in a row, the last screen staying', async () => {
    const page = await open();
    await type(page, '11', '\n', 'x', '3', '\n', '3', '\n', '3', '\n', 'y');
    assert.equal(await noticeShown(page), false);
    await type(page, '4', '\n', '4', '\n', '4', '\n');
    assert.equal(await noticeShown(page), false);
    await type(page, 'y');
    assert.equal(await noticeShown(page), true);
    assert.equal((await row(page, 15)).text.replace(/ /g, ''), '44');
    await close(page);
  });

  it('says in the end notice which ending it was, naming the rule, and the reader hears it', async () => {
    const endings = [
      { keys: ['11', '\n', 'x', '3', '\n', '3', '\n', '3', '\n', 'y', '4', '\n', '4', '\n', '4', '\n', 'y'],
        words: 'The rule for 11: done twice in a row without a mistake.' },
      { keys: PRACTICE, words: 'The rule for 12: you answered n, so the practice stopped.' },
      { keys: ['11', '\n', 'x', '12'], last: ctrlC, words: 'The rule for 11: you stopped the practice.' },
      { keys: ['9', '\n', 'x', '1', '\n'], words: 'The rule for 9: the number 1 was refused.' },
    ];
    const page = await open();
    for (const { keys, last, words } of endings) {
      await type(page, ...keys);
      if (last) await last(page);
      await idle(page);
      assert.equal(await noticeShown(page), true, words);
      const notice = await page.evaluate(() => ({
        shown: document.getElementById('over').innerText.replace(/\s+/g, ' ').trim(),
        heard: document.getElementById('words').textContent,
      }));
      const said = `The practice is over. ${words}`;
      assert.ok(notice.shown.startsWith(`${said} Start again`), notice.shown);
      assert.ok(notice.heard.includes(said), notice.heard);
      await page.click('#again');
      await idle(page);
    }
    await close(page);
  });

  it('ends on "n" at the closing question, and starts again by its button', async () => {
    const page = await open();
    await type(page, '12', '\n', 'x', '4', '\n', '8', '\n', '4', '\n');
    assert.equal(await noticeShown(page), false);
    await type(page, 'n');
    assert.equal(await noticeShown(page), true);
    assert.match((await row(page, 3)).text, /^do you wish to continue \(y\/n\)\?/);
    await page.click('#again');
    await idle(page);
    assert.equal(await columns(page), 80);
    await close(page);
  });

  it('looks at the start of every practice as on a fresh load, however the last one ended', async () => {
    const page = await open();
    const fresh = await looks(page);
    const endings = [
      ['"n" at the closing question', PRACTICE],
      ['two clean drills', ['11', '\n', 'x', '3', '\n', '3', '\n', '3', '\n', 'y', '4', '\n', '4', '\n', '4', '\n', 'y']],
      ['Ctrl-C in a drill', ['11', '\n', 'x', '12'], ctrlC],
    ];
    for (const [ending, keys, last] of endings) {
      await type(page, ...keys);
      if (last) await last(page);
      await idle(page);
      assert.equal(await noticeShown(page), true, ending);
      await page.click('#again');
      await idle(page);
      assert.deepEqual(await looks(page), fresh, `after ${ending}`);
    }
    await close(page);
  });

  it('gives the keyboard to the box after a restart, however it was started', async () => {
    const page = await open();
    const restarts = [
      ['a double click', (x, y) => page.mouse.click(x, y, { count: 2 })],
      ['two clicks 80 ms apart', async (x, y) => {
        await page.mouse.click(x, y);
        await sleep(80);
        await page.mouse.click(x, y);
      }],
      ['Enter, then a click', async (x, y) => {
        await page.keyboard.press('Enter');
        await page.mouse.click(x, y);
      }],
    ];
    for (const [how, restart] of restarts) {
      await ctrlC(page);
      await idle(page);
      assert.equal(await noticeShown(page), true);
      const { x, y } = await page.evaluate(() => {
        const r = document.getElementById('again').getBoundingClientRect();
        return { x: r.x + r.width / 2, y: r.y + r.height / 2 };
      });
      await restart(x, y);
      await idle(page);
      await type(page, '11');
      assert.equal((await row(page, 12)).text, '|11', how);
    }
    await close(page);
  });

  it('ends at once on Ctrl-C, in the introduction or in a drill', async () => {
    const page = await open();
    await type(page, '1');
    await ctrlC(page);
    await idle(page);
    assert.equal(await noticeShown(page), true);
    await page.keyboard.press('Enter');
    await idle(page);
    await type(page, '11', '\n', 'x', '123', '\n', '3');
    const before = await page.evaluate(canonicalScreen);
    await ctrlC(page);
    await idle(page);
    assert.equal(await noticeShown(page), true);
    assert.equal(await page.evaluate(canonicalScreen), before, 'the last drill screen stays');
    await close(page);
  });

  it('takes a long paste of lines, letters and sequences without a hang or a broken screen', async () => {
    const page = await open();
    await type(page, '11', '\n', 'x', '123', '\n');
    const digits = await row(page, 12);
    const junk = 'abc def\r\x1b[A\x1bOP9999999\r\u00e9\x7f12\r'.repeat(3000);
    await page.evaluate((text) => window.kestrelTerminal.paste(text), junk);
    await idle(page);
    assert.deepEqual(await row(page, 12), digits);
    await type(page, '3', '\n');
    assert.match((await row(page, 2)).text, /^correct/);
    await close(page);
  });

  it('takes a soft keyboard\'s characters once each and in order, in typed lines and keys', async () => {
    const page = await open();
    const soft = await softKeyboard(page);
    await soft('12345');
    assert.equal((await row(page, 12)).text, '|12345');
    for (let i = 0; i < 5; i++) await page.keyboard.press('Backspace');
    await soft('11');
    assert.equal((await row(page, 12)).text, '|11');
    await soft('7\b');
    assert.equal((await row(page, 12)).text, '|11', 'the soft keyboard\'s Backspace rubs out');
    await type(page, '\n');
    await soft('x123');
    await type(page, '\n');
    assert.equal((await row(page, 12)).text.trimEnd(), '    0    1    2    3 +  0');
    await close(page);
  });

  it('keeps painting through a megabyte of lines pasted at the question, its output and memory small, and stops at once on Ctrl-C', async () => {
    const page = await open();
    const lines = (n) => 'a\r'.repeat(n);
    const delay = await stopDuringPaste(page, lines(524288));
    assert.ok(delay < 250, `Ctrl-C acted on after ${delay} ms`);
    await page.keyboard.press('Enter');
    await idle(page);

    const seen = await pasteWhole(page, lines(524288));
    assert.ok(seen.gap < 250, `the longest gap between frames: ${seen.gap} ms`);
    assert.ok(seen.write < 16384, `the largest write: ${seen.write} bytes`);
    assert.ok(seen.memory < 32 << 20, `the program's memory: ${seen.memory} bytes`);

    // The box shows the last of the lines as after a few of them.
    const screen = await page.evaluate(canonicalScreen);
    await ctrlC(page);
    await idle(page);
    await page.keyboard.press('Enter');
    await idle(page);
    await pasteWhole(page, lines(10));
    assert.equal(await page.evaluate(canonicalScreen), screen);
    await close(page);
  });

  it('gives the keyboard back to the box on a click', async () => {
    const page = await open();
    await page.evaluate(() => document.activeElement.blur());
    await page.keyboard.type('7');
    await page.click('#box');
    await type(page, '8');
    assert.equal((await row(page, 12)).text, '|8');
    await close(page);
  });

  it('scales the box with the window and keeps the drill', async () => {
    const page = await open();
    await type(page, '11', '\n', 'x', '123', '\n');
    const before = await page.evaluate(canonicalScreen);
    for (const [width, height] of [[480, 360], [1600, 1000], [800, 600]]) {
      await page.setViewport({ width, height });
      await frames(page);
      const box = await page.evaluate(() => document.getElementById('box').getBoundingClientRect().toJSON());
      assert.ok(box.right <= width + 1, `the box fits ${width} wide: ${JSON.stringify(box)}`);
      assert.equal(await page.evaluate(canonicalScreen), before);
    }
    await close(page);
  });

  it('leaves after a paste of more than 4096 bytes the very screen typing it leaves', async () => {
    // Lines to the program's first read of 4096 bytes and past it, the
    // last one straddling it and left on the screen: a byte lost or
    // doubled where the read ends shifts the rest of that line.
    const text = `${'a'.repeat(999)}\r`.repeat(4) + 'abcdefghijklmnopqrstuvwxyz0123456789'.repeat(28);
    const screens = [];
    for (const how of ['paste', 'type']) {
      const page = await open();
      await page.evaluate((text, how) => {
        const term = window.kestrelTerminal;
        // Typed as fast typing comes, a few keys a delivery, none cut by
        // a read (key by key would take a turn of the page's each).
        if (how === 'paste') term.paste(text);
        else for (let i = 0; i < text.length; i += 16) term.input(text.slice(i, i + 16), true);
      }, text, how);
      await idle(page);
      screens.push(await page.evaluate(canonicalScreen));
      await close(page);
    }
    assert.ok(new TextEncoder().encode(text).length > 4096);
    assert.equal(screens[0], screens[1]);
  });

  it('keeps no scrollback beyond the terminal\'s rows after the introduction', async () => {
    const page = await open();
    const lines = () => page.evaluate(() => {
      const term = window.kestrelTerminal;
      return { rows: term.rows, lines: term.buffer.active.length };
    });
    const intro = await lines();
    assert.equal(intro.lines, intro.rows, 'the introduction');
    await type(page, '11', '\n');
    const explained = await lines();
    assert.equal(explained.lines, explained.rows, 'the explanation after it');
    await close(page);
  });

  it('leaves the DOM\'s node count flat over 200 practices', { skip: process.env.KESTREL_BROWSER === 'firefox' && 'Chromium\'s counters' }, async () => {
    const page = await open();
    const cdp = await page.createCDPSession();
    const nodes = async () => {
      await cdp.send('HeapProfiler.collectGarbage');
      return (await cdp.send('Memory.getDOMCounters')).nodes;
    };
    // A drill to its end every tenth practice, else one stopped at once.
    const practices = async (count) => {
      for (let i = 0; i < count; i++) {
        if (i % 10) await type(page, '11', '\n');
        else await type(page, ...PRACTICE);
        if (!await noticeShown(page)) {
          await ctrlC(page);
          await idle(page);
        }
        await type(page, '\n');
      }
    };
    await practices(20);
    const first = await nodes();
    await practices(180);
    const last = await nodes();
    assert.ok(last <= first + 20, `${first} nodes after 20 practices, ${last} after 200`);
    await close(page);
  });

  it('puts the focus on "Start again" at the end notice', async () => {
    const page = await open();
    await type(page, '11', '\n', 'x', '12');
    await ctrlC(page);
    await idle(page);
    assert.equal(await noticeShown(page), true);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'again');
    await close(page);
  });

  it('keeps a selection of the note\'s words during a practice, the focus where it is, Ctrl+C copying', async () => {
    const page = await open();
    await type(page, '11', '\n', 'x', '12');
    const before = await page.evaluate(canonicalScreen);
    // The note's first word, from its left edge to its right, by a drag.
    const word = await page.evaluate(() => {
      const text = document.querySelector('#about p').firstChild;
      const range = document.createRange();
      range.setStart(text, 0);
      range.setEnd(text, text.textContent.indexOf(' '));
      const r = range.getBoundingClientRect();
      return { left: r.left + 1, right: r.right - 1, y: r.top + r.height / 2 };
    });
    await page.mouse.move(word.left, word.y);
    await page.mouse.down();
    await page.mouse.move(word.right, word.y, { steps: 5 });
    await page.mouse.up();
    await frames(page);
    const kept = () => page.evaluate(() => ({
      selected: document.getSelection().toString(),
      keyboardInBox: document.activeElement === window.kestrelTerminal.textarea,
    }));
    assert.deepEqual(await kept(), { selected: 'Kestrel', keyboardInBox: false });
    await ctrlC(page);
    await frames(page);
    assert.deepEqual(await kept(), { selected: 'Kestrel', keyboardInBox: false }, 'after Ctrl+C');
    assert.equal(await noticeShown(page), false, 'the practice goes on');
    // Back in the box, the keys go on into the same practice.
    await page.click('#box');
    await type(page, '3');
    assert.equal(await noticeShown(page), false);
    assert.notEqual(await page.evaluate(canonicalScreen), before);
    await close(page);
  });
});
