// The page's texts and its choice of language, in Node: the language a
// browser's tag gets (language.js), the texts index.html marks
// (texts.mjs, as the kestrel_pot target extracts them), a catalogue
// read as the site's texts.js takes it, and the template holding every
// marked text of the page. No browser needed: node --test test/texts.test.mjs.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { describe, it } from 'node:test';
import vm from 'node:vm';
import { extractHtml, pageTexts, parsePo } from '../texts.mjs';

const source = (path) => readFileSync(new URL(path, import.meta.url), 'utf8');
const LINGUAS = ['de', 'fr', 'es', 'it', 'pt_BR', 'nl', 'pl', 'uk'];

// language.js as a page with these catalogues, address and browser
// languages loads it.
function loadLanguage({ search = '', languages = [] } = {}) {
  const window = { kestrelTexts: Object.fromEntries(LINGUAS.map((l) => [l, {}])) };
  const context = { window, location: { search }, navigator: { languages }, document: { documentElement: {} } };
  vm.runInNewContext(source('../language.js'), { ...context, URLSearchParams });
  return { language: window.kestrelLanguage, lang: context.document.documentElement.lang };
}

describe('the language a browser\'s tag gets', () => {
  const { match } = loadLanguage().language;
  const cases = [
    ['de', 'de'], ['de-AT', 'de'], ['DE-de', 'de'], ['fr-CA', 'fr'], ['es-419', 'es'],
    ['pt-BR', 'pt_BR'], ['pt_BR.UTF-8', 'pt_BR'], ['pt-br', 'pt_BR'],
    // Portuguese of anywhere: the Brazilian catalogue, the nearest.
    ['pt', 'pt_BR'], ['pt-PT', 'pt_BR'],
    ['uk-UA', 'uk'], ['nl-BE', 'nl'], ['en', 'en'], ['en-GB', 'en'],
    ['ru', null], ['zh-Hant-TW', null], ['', null], ['x', null], ['d3', null], ['<script>', null],
    ['de\u0000', null], [undefined, null], [42, null],
  ];
  for (const [tag, code] of cases) {
    it(`${JSON.stringify(tag)} -> ${code}`, () => assert.equal(match(tag, LINGUAS), code));
  }
});

describe('the page\'s language at load', () => {
  const cases = [
    // The address first, then the browser's languages in order.
    [{ search: '?lang=fr', languages: ['de-DE'] }, 'fr'],
    [{ search: '?lang=pt-BR' }, 'pt-BR'],
    [{ search: '', languages: ['es-ES', 'es'] }, 'es'],
    [{ search: '', languages: ['ru-RU', 'pl-PL', 'de'] }, 'pl'],
    // English is a language Kestrel has: it stops the search.
    [{ search: '', languages: ['en-US', 'de'] }, 'en'],
    [{ search: '?lang=en', languages: ['de'] }, 'en'],
    // Nonsense in the address gives the browser's language, or English.
    [{ search: '?lang=klingon', languages: ['it-IT'] }, 'it'],
    [{ search: '?lang=%E2%80%AE%00', languages: [] }, 'en'],
    [{ search: '?lang=', languages: ['ru'] }, 'en'],
    [{ search: '?lang=%ZZ' }, 'en'],
  ];
  for (const [where, lang] of cases) {
    it(`${JSON.stringify(where)} -> ${lang}`, () => assert.equal(loadLanguage(where).lang, lang));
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

describe('a catalogue as the site takes it', () => {
  const po = `msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\\n"

#: web/index.html:3
msgid "Keys"
msgstr "Tasten"

#: src/drill/drill.cpp:9 web/language.js:5
msgid ""
"Start "
"again"
msgstr "Noch "
"einmal \\"neu\\"\\n"

#: web/index.html:4
#, fuzzy
msgid "Keypad"
msgstr "Tastenfeld"

#: web/index.html:5
msgid "Read the screen"
msgstr ""

#: src/drill/drill.cpp:70
msgid "correct"
msgstr "richtig"

#: src/drill/drill.cpp:77
msgctxt "closing question"
msgid "y"
msgstr "j"

#~ msgid "Stop"
#~ msgstr "Halt"
`;
  it('keeps the page\'s translated entries and the closing letters, and nothing fuzzy, empty or gone', () => {
    assert.deepEqual(pageTexts(po), {
      'Keys': 'Tasten',
      'Start again': 'Noch einmal "neu"\n',
      'closing question\u0004y': 'j',
    });
  });
});
