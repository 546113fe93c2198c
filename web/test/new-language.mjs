// The page of a site (KESTREL_SITE) with a language added the README
// way: its menu names it in itself, ?lang= chooses it, and the page's
// text shows its translation; a language whose catalogue has no name is
// neither in the menu nor chosen; the console stays clean.
// Usage: KESTREL_SITE=DIR node new-language.mjs LANG NAME TRANSLATION NAMELESS
// (tests/i18n/new_language.sh runs it, with "Read the screen" translated).
import assert from 'node:assert/strict';
import { launch, pageUrl } from './browser.mjs';
import { idle, watch } from './session.mjs';

const [lang, name, translation, nameless] = process.argv.slice(2);
const browser = await launch();
try {
  const page = watch(await browser.newPage(), (url) => url.startsWith('file:'));
  await page.goto(`${pageUrl}?lang=${lang}`);
  await idle(page);
  const seen = await page.evaluate(() => ({
    lang: document.documentElement.lang,
    menu: document.getElementById('language').value,
    options: [...document.querySelectorAll('#language option')].map((o) => [o.value, o.textContent]),
    read: document.getElementById('read').textContent,
  }));
  assert.equal(seen.lang, lang);
  assert.equal(seen.menu, lang);
  assert.ok(seen.options.some(([value, text]) => value === lang && text === name), JSON.stringify(seen.options));
  assert.equal(seen.read, translation);
  assert.ok(!seen.options.some(([value]) => value === nameless), JSON.stringify(seen.options));
  assert.deepEqual(page.problems, []);
  // The nameless one: English, as for a language Kestrel lacks.
  await page.goto(`${pageUrl}?lang=${nameless}`);
  await idle(page);
  assert.equal(await page.evaluate(() => document.documentElement.lang), 'en');
  assert.deepEqual(page.problems, []);
} finally {
  await browser.close();
}
