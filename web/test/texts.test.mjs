// The page's texts and its choice of language, in Node: the language a
// list of preferences gets (language.js, against the table the C++
// tests read too), the texts index.html marks (texts.mjs, as the
// kestrel_pot target extracts them), and the template holding every
// marked text of the page. No browser needed: node --test test/texts.test.mjs.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { describe, it } from 'node:test';
import vm from 'node:vm';
import { extractHtml } from '../texts.mjs';
import { parsePo } from './po.mjs';

const source = (path) => readFileSync(new URL(path, import.meta.url), 'utf8');
const LINGUAS = source('../../po/LINGUAS').split('\n').map((l) => l.trim()).filter((l) => l && !l.startsWith('#'));

// choose.js and language.js as a page with these languages (`have`:
// [code, name, sign]), address and browser languages loads them.
function loadLanguage({ search = '', languages = [], have = LINGUAS.map((l) => [l, l, `${l} sign`]) } = {}) {
  const window = { kestrelLanguages: have };
  const head = { append: () => {} };
  const sign = { textContent: 'Loading Kestrel…' };
  const context = vm.createContext({
    window, location: { search }, navigator: { languages }, URLSearchParams, atob,
    document: { documentElement: { classList: { add() {} } }, head, createElement: () => ({}),
      getElementById: (id) => (id === 'loading' ? sign : null), querySelector: () => null, querySelectorAll: () => [] },
  });
  vm.runInContext(source('../choose.js'), context);
  vm.runInContext(source('../language.js'), context);
  return { language: window.kestrelLanguage, lang: context.document.documentElement.lang, sign: sign.textContent };
}

// The one table of choices (tests/i18n/languages.txt), which the C++
// tests run against the terminal's choice.
describe('the language a list of preferences gets', () => {
  const lines = source('../../tests/i18n/languages.txt').split('\n').filter((l) => l && !l.startsWith('#'));
  const have = lines.find((l) => l.startsWith('have ')).split(/\s+/).slice(1);
  const { choose } = loadLanguage({ have: have.map((l) => [l, l]) }).language;
  for (const line of lines.filter((l) => !l.startsWith('have '))) {
    const [wanted, chosen] = line.split('=>').map((part) => part.trim());
    const preferences = wanted === '-' ? [] : wanted.split(/\s+/);
    it(line, () => assert.equal(choose('', preferences, have), chosen));
  }
  // What a browser may hand over besides tags.
  const { match } = loadLanguage().language;
  for (const tag of [undefined, 42, null, 'de\u0000']) {
    it(`${JSON.stringify(tag)} is no language`, () => assert.equal(match(tag, LINGUAS), null));
  }
});

describe('the page\'s language at load', () => {
  const cases = [
    // The address first, then the browser's languages in order.
    [{ search: '?lang=fr', languages: ['de-DE'] }, 'fr'],
    [{ search: '?lang=pt-BR' }, 'pt-BR'],
    [{ search: '', languages: ['es-ES', 'es'] }, 'es'],
    [{ search: '', languages: ['ka-GE', 'pl-PL', 'de'] }, 'pl'],
    // English is a language Kestrel has: it stops the search.
    [{ search: '', languages: ['en-US', 'de'] }, 'en'],
    [{ search: '?lang=en', languages: ['de'] }, 'en'],
    // Nonsense in the address gives the browser's language, or English.
    [{ search: '?lang=klingon', languages: ['it-IT'] }, 'it'],
    [{ search: '?lang=%E2%80%AE%00', languages: [] }, 'en'],
    [{ search: '?lang=', languages: ['ka'] }, 'en'],
    [{ search: '?lang=%ZZ' }, 'en'],
  ];
  for (const [where, lang] of cases) {
    it(`${JSON.stringify(where)} -> ${lang}`, () => {
      const { lang: chosen, sign } = loadLanguage(where);
      assert.equal(chosen, lang);
      // The loading sign says it in that language at once; English
      // keeps the page's own.
      assert.equal(sign, lang === 'en' ? 'Loading Kestrel…' : `${lang.replace('-', '_')} sign`);
    });
  }
});

describe('the texts index.html marks', () => {
  it('takes content with its inner elements as bare tags, attributes, and each note', () => {
    const html = `<html><head><title data-i18n="the tab">Kestrel &amp; you</title>
      <meta charset="utf-8"><link rel="x" href="y"></head><body>
      <p data-i18n="a note">Free under the <a href="L.txt">MIT
        licence</a>; <br>see <em class="x">this</em>.</p>
      <div aria-label="Keys" data-i18n-aria-label="the keypad's name"><p>not marked</p></div>
      <!-- <span data-i18n="gone">a comment</span> -->
      <button data-i18n="b" type='button'>Start  again</button></body></html>`;
    assert.deepEqual(extractHtml(html), [
      { id: 'Kestrel & you', comment: 'the tab', line: 1 },
      { id: 'Free under the <a>MIT licence</a>; <br>see <em>this</em>.', comment: 'a note', line: 3 },
      { id: 'Keys', comment: 'the keypad\'s name', line: 5 },
      { id: 'Start again', comment: 'b', line: 7 },
    ]);
  });

  it('are all in po/kestrel.pot, each of the page\'s entries with a note for translators', () => {
    const pot = parsePo(source('../../po/kestrel.pot'));
    for (const { id } of extractHtml(source('../index.html'))) {
      assert.ok(pot.some((e) => e.id === id && e.ctxt === undefined), `${id} is in the template`);
    }
    // Every entry of the page, its scripts, its screen reader and the
    // desktop files.
    const text = source('../../po/kestrel.pot');
    const page = /^#: .*(web\/|data\/|src\/web\/reader|src\/console\/screen\.h)/m;
    for (const entry of text.split('\n\n').slice(1).filter((e) => page.test(e))) {
      assert.match(entry, /^#\. /m, `a note for translators:\n${entry}`);
    }
  });
});
