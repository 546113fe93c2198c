// Wide characters on the page. A drill in wide characters: the bytes the
// browser device wrote for it in-process (tests/web/wide_page_test.cpp,
// with a Chinese catalogue of the tests) replayed in the page's terminal
// must leave the screen the device had, each character in its two
// cells, in the page's fonts; a picture of it goes to
// build-web/screenshots. In the fonts of each language (fonts.js), every
// glyph drawn takes exactly its cells, full-width punctuation too, the
// Latin cells stay those of English, and Han takes the language's own
// shapes. The end notice joins its sentences as the language writes.
import assert from 'node:assert/strict';
import { mkdirSync, readFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { describe, it } from 'node:test';
import { siteDir } from './browser.mjs';
import { canonicalScreen } from './keys.mjs';
import { close, frames, idle, noticeShown, open, screensFile, type, useBrowser } from './session.mjs';
import { parsePo } from './po.mjs';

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

describe('the fonts of each language', () => {
  // Rows of the 40-column drill screen: rule 5's text in Japanese, with
  // its 、（）, and a row of 40 columns that ends in full-width
  // punctuation at the box's right edge, beside Latin cells.
  const ROWS = [
    '0倍し、右の数字の半分（切り捨て）をたす',
    '中文，日本語。「テスト」（한국어）、！？',
    '12 + 5½ = 17½ 、x。',
  ];
  const LANGS = ['zh_CN', 'ja', 'ko', 'en'];

  // Runs in the page: the terminal in the fonts of `lang`, `rows`
  // written on its 40-column screen; each glyph drawn, where the
  // terminal's buffer has it and where the page draws it, in cells from
  // the left, and the size of a cell.
  function drawn(lang, rows) {
    const term = window.kestrelTerminal;
    term.options.fontFamily = window.kestrelFontFamily(lang);
    const text = `\x1b[8;25;40t\x1b[?25l\x1b[2J\x1b[H${rows.join('\r\n')}`;
    return new Promise((done) => term.write(text, () => requestAnimationFrame(() => requestAnimationFrame(() => {
      const screen = document.querySelector('.xterm-screen').getBoundingClientRect();
      const cell = screen.width / term.cols;
      const glyphs = [];
      const range = document.createRange();
      document.querySelectorAll('.xterm-rows > div').forEach((div, y) => {
        if (y >= rows.length) return;
        const line = term.buffer.active.getLine(y);
        const cells = [];
        for (let x = 0; x < line.length; x++) {
          const c = line.getCell(x);
          if (c.getWidth() > 0) cells.push({ x, width: c.getWidth(), char: c.getChars() || ' ' });
        }
        const walker = document.createTreeWalker(div, NodeFilter.SHOW_TEXT);
        let at = 0;
        for (let node = walker.nextNode(); node; node = walker.nextNode()) {
          for (let i = 0; i < node.length; i++) {
            range.setStart(node, i);
            range.setEnd(node, i + 1);
            const box = range.getBoundingClientRect();
            glyphs.push({
              y, shown: node.data[i], ...cells[at++],
              left: (box.left - screen.left) / cell, right: (box.right - screen.left) / cell,
            });
          }
        }
      });
      done({ glyphs, cell: [screen.width / term.cols, screen.height / term.rows] });
    }))));
  }

  it('draws every glyph in exactly its cells, the Latin ones as in English', async () => {
    const page = await open();
    const english = await page.evaluate(drawn, 'en', ROWS);
    for (const lang of LANGS) {
      const { glyphs, cell } = await page.evaluate(drawn, lang, ROWS);
      assert.deepEqual(cell, english.cell, `${lang}: the cells' size`);
      const shown = ROWS.map((_, y) => glyphs.filter((g) => g.y === y).map((g) => g.shown).join('').trimEnd());
      assert.deepEqual(shown, ROWS, `${lang}: the rows drawn`);
      for (const g of glyphs) {
        assert.equal(g.shown, g.char, `${lang}: the glyph of row ${g.y + 1}, column ${g.x + 1}`);
        const where = `${lang}: "${g.char}" of row ${g.y + 1} at column ${g.x + 1}`;
        assert.ok(Math.abs(g.left - g.x) < 0.05, `${where} starts at ${g.left.toFixed(2)}`);
        assert.ok(Math.abs(g.right - g.x - g.width) < 0.05, `${where} ends at ${g.right.toFixed(2)}`);
      }
    }
    mkdirSync(dirname(screenshot), { recursive: true });
    await page.screenshot({ path: screenshot.replace(/\.png$/, '-fonts.png') });
    await close(page);
  });

  it('draws Han in the shapes of the page\'s language, and Latin as in English', async () => {
    const page = await open();
    // Characters whose Chinese, Japanese and Korean forms differ.
    const HAN = ['誤', '次', '述'];
    const OWN = { zh_CN: 'SC', ja: 'JP', ko: 'KR' };
    const shapes = await page.evaluate((han, own) => {
      // The ink of `text` drawn in `font`, as rows of 0 and 1 from its
      // first inked row and column, the baseline on a whole pixel so
      // that one font's glyph gives the same ink wherever it is named.
      const ink = (font, text) => {
        const canvas = document.createElement('canvas');
        canvas.width = 320;
        canvas.height = 48;
        const context = canvas.getContext('2d');
        context.font = `36px ${font}`;
        context.fillText(text, 4, 38);
        const { data } = context.getImageData(0, 0, canvas.width, canvas.height);
        const rows = [];
        for (let y = 0; y < canvas.height; y++) {
          let row = '';
          for (let x = 0; x < canvas.width; x++) row += data[(y * canvas.width + x) * 4 + 3] > 127 ? '1' : '0';
          if (row.includes('1')) rows.push(row);
        }
        const left = Math.min(...rows.map((row) => row.indexOf('1')));
        return rows.map((row) => row.slice(left).replace(/0+$/, '')).join('/');
      };
      const latin = '0123456789+-½ Wy';
      const result = {};
      for (const [lang, region] of Object.entries(own)) {
        const family = window.kestrelFontFamily(lang);
        result[lang] = {
          latin: ink(family, latin) === ink(window.kestrelFontFamily('en'), latin),
          han: han.map((c) => Object.values(own).filter((r) => ink(`"Noto Sans CJK ${r}"`, c) === ink(family, c))),
          region,
        };
      }
      return result;
    }, HAN, OWN);
    for (const [lang, { latin, han, region }] of Object.entries(shapes)) {
      assert.equal(latin, true, `${lang}: Latin as in English`);
      han.forEach((found, i) => assert.deepEqual(found, [region], `${lang}: ${HAN[i]} in the shapes of ${region}`));
    }
    await close(page);
  });
});

it('joins the end notice\'s sentences with a blank, but none after a full-width stop', async () => {
  const NOTICE = 'The practice is over.';
  const inCatalogue = (lang) => parsePo(readFileSync(new URL(`../../po/${lang}.po`, import.meta.url), 'utf8'))
    .find((e) => e.id === NOTICE).str;
  const notices = [[NOTICE, ' '], [inCatalogue('zh_CN'), ''], [inCatalogue('ja'), ''], [inCatalogue('ko'), ' ']];
  const page = await open();
  const words = 'The rule for 12: you answered n, so the practice stopped.';
  for (const [notice, between] of notices) {
    // The notice as a catalogue has it, in place of the English.
    await page.evaluate((text) => { document.getElementById('ending').previousElementSibling.textContent = text; }, notice);
    await type(page, '12', '\n', 'x', '4', '\n', '8', '\n', '4', '\n', 'n');
    assert.equal(await noticeShown(page), true, notice);
    const { shown, heard } = await page.evaluate(() => ({
      shown: document.getElementById('over').innerText.replace(/\n/g, ' '),
      heard: document.getElementById('words').textContent,
    }));
    const said = `${notice}${between}${words}`;
    assert.ok(shown.startsWith(said), shown);
    assert.ok(heard.includes(said), heard);
    await page.click('#again');
    await idle(page);
  }
  await close(page);
});
