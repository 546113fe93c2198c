// The app's manifests at build time, one for each language, so that an
// app installed from the page in a language starts in it, under its
// name in it:
//   node manifests.mjs LINGUAS MANIFEST SITE_DIR
// writes SITE_DIR/manifest.webmanifest (English) and, for each language
// of LINGUAS, SITE_DIR/manifest-LL.webmanifest: MANIFEST with its name
// and description as the catalogue translates them (they are the page's
// title and description, read from the site's lang/LL.js, which the
// build wrote from the compiled catalogue) and a start in that language.
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import vm from 'node:vm';

// The manifest of `english` (parsed) in `lang`, with the catalogue's
// page texts `texts` ({} for English).
export function manifestIn(english, lang, texts) {
  const t = (text) => texts[text] || text;
  return {
    ...english,
    name: t(english.name),
    description: t(english.description),
    lang: lang.replace('_', '-'),
    start_url: `./?lang=${lang.replace('_', '-')}`,
  };
}

// The file the page links for `lang`.
export const manifestName = (lang) => (lang === 'en' ? 'manifest.webmanifest' : `manifest-${lang}.webmanifest`);

// The page's own texts of `lang` in the site's lang/LL.js.
function siteTexts(siteDir, lang) {
  let texts = {};
  const kestrelLanguage = { add: (code, language) => { texts = language.texts ?? {}; } };
  vm.runInNewContext(readFileSync(join(siteDir, 'lang', `${lang}.js`), 'utf8'), { kestrelLanguage });
  return texts;
}

if (import.meta.url === pathToFileURL(process.argv[1] ?? '').href) {
  const [linguas, template, outDir] = process.argv.slice(2);
  const english = JSON.parse(readFileSync(template, 'utf8'));
  const langs = readFileSync(linguas, 'utf8').split('\n').map((l) => l.trim())
    .filter((l) => l && !l.startsWith('#'));
  for (const lang of ['en', ...langs]) {
    const texts = lang === 'en' ? {} : siteTexts(outDir, lang);
    writeFileSync(join(outDir, manifestName(lang)), `${JSON.stringify(manifestIn(english, lang, texts), null, 2)}\n`);
  }
}
