// The page in the learner's language, in the system's browser: chosen
// by the address (?lang=fr), by the browser's own language (es-ES) and
// from the menu, each playing a drill whose rows below the texts are the
// English run's and whose texts are the catalogue's; the keypad's
// letters; nonsense in the address; the page's texts before the program
// has loaded. What is expected is read from po/: a text the catalogue
// translates must show its translation, one it leaves empty the English,
// so these hold whatever the translators write.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { describe, it, before, after } from 'node:test';
import { join } from 'node:path';
import vm from 'node:vm';
import { launch, pageUrl, siteDir } from './browser.mjs';
import { canonicalScreen } from './keys.mjs';
import {
  close, currentBrowser, frames, idle, noticeShown, row, serveSite, type, useBrowser, watch,
} from './session.mjs';
import { parsePo } from './po.mjs';

useBrowser();

const po = (name) => parsePo(readFileSync(new URL(`../../po/${name}`, import.meta.url), 'utf8'));
const template = po('kestrel.pot');
const catalogues = new Map();
// `english` (in `context`) as the catalogue of `lang` has it, or the
// English where it has none.
function tr(lang, english, context) {
  if (lang === 'en') return english;
  if (!catalogues.has(lang)) catalogues.set(lang, po(`${lang}.po`));
  const e = catalogues.get(lang).find((x) => x.id === english && x.ctxt === context);
  return e && e.str && !e.fuzzy ? e.str : english;
}
const INTRO = template.find((e) => e.id.startsWith('Learn to multiply without knowing')).id;
const QUESTION = 'do you wish to continue (y/n)?';

async function openAt(browser, query = '', viewport = { width: 1000, height: 720 }) {
  const page = watch(await browser.newPage(), (url) => url.startsWith('file:'));
  page.requested = [];
  page.on('request', (r) => page.requested.push(r.url()));
  await page.setViewport(viewport);
  await page.goto(pageUrl + query);
  await idle(page);
  return page;
}

// The screen's rows, each "text|colours" on the drill screen.
async function rows(page) {
  const lines = (await page.evaluate(canonicalScreen)).split('\n');
  if (lines[0] !== 'drill') return lines.slice(1).map((l) => l.slice(1));
  return Array.from({ length: 25 }, (_, y) => `${lines[2 + y].slice(1, -1)}|${lines[27 + y].slice(1, -1)}`);
}
const textOf = (r) => r.split('|')[0].trimEnd();

// What the text row `englishRow` (trimmed) may read in `lang`: the same
// line of the translation of each entry of the template that has it.
function translatedRows(lang, englishRow) {
  const found = [];
  for (const e of template.filter((x) => x.ctxt === undefined)) {
    const lines = e.id.split('\n');
    lines.forEach((line, i) => {
      if (line.trim() === englishRow) found.push((tr(lang, e.id).split('\n')[i] ?? '').trim());
    });
  }
  assert.ok(found.length, `an entry of the template reads "${englishRow}"`);
  return found;
}

// The worked example for 11, to the closing question, in `page` and in
// an English page side by side: at every wait the rows below the texts
// are the English ones, cell for cell, and rows 1 to 3 the translations
// of the English texts.
async function drillAgainstEnglish(page, lang) {
  const english = await openAt(currentBrowser());
  const steps = [['11', '\n', 'x', '123456', '\n'], ['6', '\n'], ['11', '\n'], ['10', '\n'], ['8', '\n'],
    ['5', '\n'], ['3', '\n'], ['1', '\n']];
  for (const keys of steps) {
    await type(page, ...keys);
    await type(english, ...keys);
    const [mine, theirs] = [await rows(page), await rows(english)];
    assert.deepEqual(mine.slice(3), theirs.slice(3), `rows 4 to 25 after ${keys.join('')}`);
    for (let y = 0; y < 3; y++) {
      const want = textOf(theirs[y]).trim() ? translatedRows(lang, textOf(theirs[y]).trim()) : [''];
      assert.ok(want.includes(textOf(mine[y]).trim()),
        `row ${y + 1} after ${keys.join('')}: "${textOf(mine[y]).trim()}", not one of ${JSON.stringify(want)}`);
    }
  }
  assert.ok(textOf((await rows(page))[2]).startsWith(tr(lang, QUESTION)));
  await close(english);
}

// What the learner reads on the page besides the box, and in what
// language it says it is.
const pageTexts = (page) => page.evaluate(() => ({
  lang: document.documentElement.lang,
  menu: document.getElementById('language')?.value,
  title: document.title,
  summary: document.querySelector('#about summary').textContent,
  read: document.getElementById('read').textContent,
  toggle: document.getElementById('show-keypad').textContent,
  again: document.getElementById('again').textContent,
  keys: document.getElementById('keypad').getAttribute('aria-label'),
  box: document.querySelector('#terminal .xterm-helper-textarea')?.getAttribute('aria-label'),
  links: [...document.querySelectorAll('footer a')].map((a) => a.getAttribute('href')),
  keypad: Object.fromEntries([...document.querySelectorAll('#keypad button')]
    .map((b) => [b.dataset.key, `${b.textContent}|${b.getAttribute('aria-label') ?? ''}`])),
}));
function expectedTexts(lang) {
  const yes = tr(lang, 'y', 'closing question'), no = tr(lang, 'n', 'closing question');
  return {
    lang: lang.replace('_', '-'), menu: lang,
    title: tr(lang, 'Kestrel: multiply without your tables'),
    summary: tr(lang, 'What is Kestrel?'),
    read: tr(lang, 'Read the screen'), toggle: tr(lang, 'Keypad'), again: tr(lang, 'Start again'),
    keys: tr(lang, 'Keys'), box: tr(lang, 'Terminal input'),
    links: ['kestrel-LICENSE.txt', 'xterm-LICENSE.txt'],
    keypad: {
      7: '7|', 8: '8|', 9: '9|', '-': '\u2212|-', y: `${yes}|`, Backspace: `\u232b|${tr(lang, 'Backspace')}`,
      4: '4|', 5: '5|', 6: '6|', n: `${no}|`, Stop: `${tr(lang, 'Stop')}|`,
      1: '1|', 2: '2|', 3: '3|', 0: '0|', Enter: `${tr(lang, 'Enter')}|`,
    },
  };
}
const introLine = async (page) => (await row(page, 1)).text.replace(/^\|/, '');

describe('the page in the learner\'s language', () => {
  it('speaks French with ?lang=fr: its texts, a drill, and the keypad\'s letters, the no-letter ending it', async () => {
    const page = await openAt(currentBrowser(), '?lang=fr');
    assert.deepEqual(await pageTexts(page), expectedTexts('fr'));
    // Of the languages' files, only its own was fetched (where the
    // browser tells of requests for files: Firefox's BiDi does not).
    if (page.requested.some((url) => url.endsWith('/language.js'))) {
      assert.deepEqual(page.requested.filter((url) => /\/lang\//.test(url)).map((url) => url.replace(/.*\//, '')),
        ['fr.js']);
    }
    assert.equal(await introLine(page), tr('fr', INTRO).split('\n')[0]);
    await drillAgainstEnglish(page, 'fr');
    // The keypad's n key sends the catalogue's no-letter, which the
    // question names and which ends the practice.
    const no = tr('fr', 'n', 'closing question');
    assert.ok(textOf((await rows(page))[2]).includes(`${tr('fr', 'y', 'closing question')}/${no}`));
    await page.click('#show-keypad');
    await page.click('#keypad button[data-key="n"]');
    await idle(page);
    assert.equal(await noticeShown(page), true);
    await close(page);
  });

  describe('in a browser whose language is es-ES', () => {
    let browser;
    before(async () => { browser = await launch({ lang: 'es-ES' }); });
    after(async () => { await browser?.close(); });
    it('speaks Spanish with no ?lang=, and plays a drill', async () => {
      const page = await openAt(browser);
      assert.equal(await page.evaluate(() => navigator.languages[0]), 'es-ES');
      assert.deepEqual(await pageTexts(page), expectedTexts('es'));
      assert.equal(await introLine(page), tr('es', INTRO).split('\n')[0]);
      await drillAgainstEnglish(page, 'es');
      await close(page);
    });
  });

  it('changes from the menu: at once at the introduction, after asking in a drill (Escape keeps it, Enter changes)', async () => {
    const page = await openAt(currentBrowser());
    assert.equal((await pageTexts(page)).lang, 'en');
    // Nothing typed yet: the new language starts at once, and stands in
    // the address.
    await page.select('#language', 'de');
    await idle(page);
    assert.equal(await page.$('dialog[open]'), null);
    assert.deepEqual(await pageTexts(page), expectedTexts('de'));
    assert.equal(await page.evaluate(() => location.search), '?lang=de');
    assert.equal(await introLine(page), tr('de', INTRO).split('\n')[0]);
    // In a drill it asks first; Escape keeps the drill and the language.
    await type(page, '11', '\n', 'x', '123456', '\n');
    const drill = await rows(page);
    await page.select('#language', 'fr');
    await page.waitForSelector('dialog[open]');
    assert.equal(await page.evaluate(() => document.activeElement.closest('dialog') !== null), true);
    await page.keyboard.press('Escape');
    await idle(page);
    assert.equal(await page.$('dialog'), null);
    assert.deepEqual(await pageTexts(page), expectedTexts('de'));
    assert.equal(await page.evaluate(() => location.search), '?lang=de');
    assert.deepEqual(await rows(page), drill);
    assert.equal(await page.evaluate(() => document.activeElement === window.kestrelTerminal.textarea), true);
    // The question is in German, names the new language in itself, and
    // Enter keeps the drill; Enter on its other button changes it: a new
    // practice.
    await page.select('#language', 'fr');
    await page.waitForSelector('dialog[open]');
    assert.deepEqual(await page.evaluate(() => {
      const dialog = document.querySelector('dialog[open]');
      const name = dialog.querySelector('[lang]');
      return { name: name.textContent, lang: name.lang, focused: document.activeElement.value,
        question: dialog.querySelector('p:not([lang])').textContent };
    }), { name: 'Français', lang: 'fr', focused: 'no',
      question: tr('de', 'A new language starts a new practice. Stop this one?') });
    await page.keyboard.press('Enter');
    await idle(page);
    assert.deepEqual(await pageTexts(page), expectedTexts('de'));
    assert.deepEqual(await rows(page), drill);
    await page.select('#language', 'fr');
    await page.waitForSelector('dialog[open]');
    await page.focus('dialog button[value="yes"]');
    await page.keyboard.press('Enter');
    await idle(page);
    assert.deepEqual(await pageTexts(page), expectedTexts('fr'));
    assert.equal(await page.evaluate(() => location.search), '?lang=fr');
    assert.equal(await introLine(page), tr('fr', INTRO).split('\n')[0]);
    assert.equal(await page.evaluate(() => document.activeElement === window.kestrelTerminal.textarea), true);
    await drillAgainstEnglish(page, 'fr');
    // Back to English, which stands in the address too.
    await page.select('#language', 'en');
    await page.waitForSelector('dialog[open]');
    await page.click('dialog button[value="yes"]');
    await idle(page);
    assert.equal(await page.evaluate(() => location.search), '?lang=en');
    assert.deepEqual(await pageTexts(page), expectedTexts('en'));
    await close(page);
  });

  it('moves through the menu by arrows and letters without changing the language, until Enter', async () => {
    const page = await openAt(currentBrowser());
    const state = () => page.evaluate(() => ({
      lang: document.documentElement.lang, shown: document.getElementById('language').value,
      asked: document.querySelector('dialog[open]') !== null,
    }));
    await page.focus('#language');
    // English is last: up to the last of po/LINGUAS, then n for Nederlands.
    await page.keyboard.press('ArrowUp');
    const last = readFileSync(new URL('../../po/LINGUAS', import.meta.url), 'utf8').trim().split('\n').pop();
    assert.deepEqual(await state(), { lang: 'en', shown: last, asked: false });
    await page.keyboard.type('n');
    assert.deepEqual(await state(), { lang: 'en', shown: 'nl', asked: false });
    await page.keyboard.press('ArrowDown');
    assert.deepEqual(await state(), { lang: 'en', shown: 'pl', asked: false });
    // Escape puts back the one in use; Enter takes the one shown.
    await page.keyboard.press('Escape');
    assert.deepEqual(await state(), { lang: 'en', shown: 'en', asked: false });
    await page.keyboard.type('d');
    await page.keyboard.press('Enter');
    await idle(page);
    assert.deepEqual(await state(), { lang: 'de', shown: 'de', asked: false });
    assert.equal(await introLine(page), tr('de', INTRO).split('\n')[0]);
    // In a drill the arrows still only move; Enter asks.
    await type(page, '11', '\n', 'x', '123456', '\n');
    await page.focus('#language');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('ArrowDown');
    assert.deepEqual(await state(), { lang: 'de', shown: 'es', asked: false });
    // Leaving the menu puts back the one in use.
    await page.focus('#read');
    assert.deepEqual(await state(), { lang: 'de', shown: 'de', asked: false });
    await page.focus('#language');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Enter');
    await page.waitForSelector('dialog[open]');
    assert.equal((await state()).lang, 'de');
    await page.keyboard.press('Escape');
    await idle(page);
    assert.deepEqual(await state(), { lang: 'de', shown: 'de', asked: false });
    await close(page);
  });

  it('ends a practice that ends under the question in one language, the learner\'s', async () => {
    const page = await openAt(currentBrowser(), '?lang=de');
    await type(page, '11', '\n', 'x', '123456', '\n');
    await page.select('#language', 'uk');
    await page.waitForSelector('dialog[open]');
    // The practice stops while the question stands.
    await page.evaluate(() => window.kestrelTerminal.input('\x03', true));
    await idle(page);
    assert.equal(await noticeShown(page), true);
    const notice = () => page.evaluate(() => document.getElementById('over').innerText.replace(/\s+/g, ' ').trim());
    const said = await notice();
    assert.ok(said.startsWith(`${tr('de', 'The practice is over.')} `), said);
    assert.ok(said.includes(tr('de', 'Start again')), said);
    await page.keyboard.press('Escape');
    await idle(page);
    assert.equal(await notice(), said);
    assert.deepEqual(await pageTexts(page), expectedTexts('de'));
    await close(page);
  });

  it('asks on a phone too, answered by a tap, and the keypad\'s letters follow',
    { skip: process.env.KESTREL_BROWSER === 'firefox' && 'touch emulation is Chromium\'s' }, async () => {
    const page = await openAt(currentBrowser(), '?lang=de',
      { width: 390, height: 800, isMobile: true, hasTouch: true, deviceScaleFactor: 1 });
    await page.tap('#keypad button[data-key="1"]');
    await page.select('#language', 'pl');
    await page.waitForSelector('dialog[open]');
    await page.tap('dialog button[value="yes"]');
    await idle(page);
    assert.deepEqual(await pageTexts(page), expectedTexts('pl'));
    // The new practice takes the keypad's keys.
    await page.tap('#keypad button[data-key="1"]');
    await page.tap('#keypad button[data-key="1"]');
    await page.tap('#keypad button[data-key="Enter"]');
    await idle(page);
    assert.equal((await rows(page)).length, 25);
    await close(page);
  });

  it('asks "Stop?" in the language, and a change of language while Stop asks leaves the new words', async () => {
    const page = await openAt(currentBrowser(), '?lang=de');
    const stop = () => page.$eval('#keypad button[data-key="Stop"]', (b) => b.textContent);
    await page.click('#show-keypad');
    await page.click('#keypad button[data-key="Stop"]');
    assert.equal(await stop(), tr('de', 'Stop?'));
    // Nothing typed: the language changes at once, Stop still asking.
    await page.select('#language', 'fr');
    await idle(page);
    assert.equal(await stop(), tr('fr', 'Stop'));
    // A key puts Stop back: as the new language has it.
    await page.click('#keypad button[data-key="1"]');
    await idle(page);
    assert.equal(await stop(), tr('fr', 'Stop'));
    await close(page);
  });

  it('gives the browser\'s language or English for nonsense in the address, never an error', async () => {
    const cases = [
      ['?lang=klingon', 'en'], ['?lang=', 'en'], ['?lang=%3Cscript%3Ealert(1)%3C/script%3E', 'en'],
      ['?lang=de%00', 'en'], ['?lang=%E2%80%AE', 'en'], ['?lang=%ZZ', 'en'], [`?lang=${'x'.repeat(5000)}`, 'en'],
      ['?lang=pt-PT', 'pt_BR'], ['?lang=PL_pl.UTF-8@euro', 'pl'], ['?lang=fr&lang=de', 'fr'],
    ];
    for (const [query, lang] of cases) {
      const page = await openAt(currentBrowser(), query);
      const texts = await pageTexts(page);
      assert.equal(texts.lang, expectedTexts(lang).lang, query);
      assert.equal(texts.menu, lang, query);
      assert.equal(await introLine(page), tr(lang, INTRO).split('\n')[0], query);
      await close(page);
    }
  });

  it('keeps the footer\'s links whole: their words translated, and all English for a translation that lost one', async () => {
    const footer = template.find((e) => e.id.startsWith('Kestrel is free software')).id;
    const linkWords = (text) => [...text.matchAll(/<a>(.*?)<\/a>/g)].map((m) => m[1]);
    const de = tr('de', footer);
    assert.equal(linkWords(de).length, 2, 'the German footer has both links');
    let page = await openAt(currentBrowser(), '?lang=de');
    assert.deepEqual(await page.$$eval('footer a', (as) => as.map((a) => a.textContent)), linkWords(de));
    await close(page);

    // The same translation without its last link's tags.
    const lost = de.replace(/<a>([^<]*)<\/a>(?!.*<a>)/s, '$1');
    const texts = readFileSync(join(siteDir, 'lang', 'de.js'), 'utf8');
    assert.ok(texts.includes(JSON.stringify(de)));
    const site = await serveSite();
    try {
      site.replace('lang/de.js', texts.replace(JSON.stringify(de), JSON.stringify(lost)));
      page = watch(await currentBrowser().newPage(), (url) => url.startsWith(site.url));
      await page.goto(`${site.url}index.html?lang=de`);
      await idle(page);
      assert.equal(await page.$eval('footer span', (e) => e.textContent.replace(/\s+/g, ' ').trim()),
        footer.replace(/<\/?a>/g, ''));
      assert.equal((await page.$$('footer a')).length, 2);
      await close(page);
    } finally {
      await site.close();
    }
  });

  it('shows its loading sign in the language before any file more has come', async () => {
    const site = await serveSite();
    // Nothing but the page itself comes, as on a slow network.
    const releases = ['xterm.css', 'language.js', 'lang/uk.js'].map((name) => site.hold(name));
    try {
      const page = watch(await currentBrowser().newPage(), (url) => url.startsWith(site.url));
      const loaded = page.goto(`${site.url}index.html?lang=uk`);
      await page.waitForFunction(() => document.getElementById('terminal'));
      await frames(page);
      assert.deepEqual(await page.evaluate(() => ({
        lang: document.documentElement.lang, sign: document.getElementById('loading').textContent,
        shown: getComputedStyle(document.getElementById('loading')).color,
      })), { lang: 'uk', sign: tr('uk', 'Loading Kestrel…'), shown: 'rgb(170, 170, 170)' });
      releases.forEach((release) => release());
      await loaded;
      await idle(page);
      await close(page);
    } finally {
      releases.forEach((release) => release());
      await site.close();
    }
  });

  it('shows its texts in the language before the program has loaded', async () => {
    const site = await serveSite();
    // A program that is still loading, and stays so.
    site.replace('kestrel.js', 'window.createKestrel = () => new Promise(() => {});');
    try {
      const page = watch(await currentBrowser().newPage(), (url) => url.startsWith(site.url));
      await page.goto(`${site.url}index.html?lang=fr`);
      // The language's own file is all it waits for; the keypad and the
      // menu come once the introduction shows.
      await page.evaluate(() => window.kestrelLanguage.ready);
      const { menu, keypad } = expectedTexts('fr');
      assert.deepEqual({ ...await pageTexts(page), menu, keypad }, expectedTexts('fr'));
      await close(page);
    } finally {
      // Even when it fails: an open server would keep the run from ending.
      await site.close();
    }
  });
});

describe('the language files the build writes', () => {
  it('hand the program the texts it shows on the page, not the command line\'s', () => {
    for (const lang of readFileSync(new URL('../../po/LINGUAS', import.meta.url), 'utf8').split('\n')
      .map((l) => l.trim()).filter((l) => l && !l.startsWith('#'))) {
      let file = null;
      const kestrelLanguage = { add: (code, language) => { file = { code, ...language }; } };
      vm.runInNewContext(readFileSync(join(siteDir, 'lang', `${lang}.js`), 'utf8'), { kestrelLanguage });
      assert.equal(file.code, lang);
      // The compiled catalogue holds its ids as they are: look for them.
      const mo = Buffer.from(file.mo, 'base64').toString('utf8');
      assert.ok(mo.includes(QUESTION), `${lang}: the closing question`);
      assert.ok(mo.includes('Press any key to continue'), `${lang}: the explanation's last line`);
      assert.ok(!mo.includes('Usage: kestrel'), `${lang}: no --help on the page`);
      assert.ok(!mo.includes("Try 'kestrel --help'"), `${lang}: no command-line error on the page`);
      assert.ok(!mo.includes('Read the screen'), `${lang}: the page's own texts stand apart`);
    }
  });
});
