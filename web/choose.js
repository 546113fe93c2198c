// The page's language, chosen before the first paint so that the
// loading sign shows in it at once: from the address (?lang=de), else
// from the browser's languages (the first Kestrel has), else English.
// The languages are those of po/LINGUAS, each named in itself with its
// loading sign's words (languages.js, made by the build); the rest of
// each language's texts come later, in its own file (language.js).
// The build writes this into index.html, after languages.js.
'use strict';

window.kestrelChoice = (() => {
  // Each language as it names itself, in the menu's order, and its
  // loading sign: those of po/LINGUAS, then English.
  const table = [...(window.kestrelLanguages ?? []), ['en', 'English', null]];
  const offered = new Map(table.map(([lang, name]) => [lang, name]));
  const signs = new Map(table.map(([lang, , sign]) => [lang, sign]));

  // The catalogue code ("de", "pt_BR") among `have` for the language tag
  // `tag` ("de-AT", "pt-BR", "pt_BR.UTF-8"), "en" for English, or null:
  // the language and country first, then the language alone, then the
  // language in another country (a Portuguese reader reads Brazilian
  // Portuguese better than English). The terminal chooses by the same
  // rule (chooseLanguage in src/console/text.h); the page must choose
  // before its program has loaded, so it has its own, and
  // tests/i18n/languages.txt holds the cases both are run against.
  function match(tag, have) {
    if (typeof tag !== 'string') return null;
    const parts = tag.trim().replace(/[.@].*$/, '').split(/[-_]/);
    const lang = parts[0].toLowerCase();
    if (!/^[a-z]{2,3}$/.test(lang)) return null;
    if (lang === 'en') return 'en';
    const region = parts.slice(1).find((p) => /^([a-z]{2}|\d{3})$/i.test(p))?.toUpperCase();
    if (region && have.includes(`${lang}_${region}`)) return `${lang}_${region}`;
    if (have.includes(lang)) return lang;
    return have.find((code) => code.startsWith(`${lang}_`)) ?? null;
  }

  // The language for the address's query `search` and the browser's
  // languages `preferred`, among `have`.
  function choose(search, preferred, have) {
    let asked = null;
    try {
      asked = new URLSearchParams(search).get('lang');
    } catch {
      asked = null;
    }
    for (const tag of [asked, ...(preferred ?? [])]) {
      const code = match(tag, have);
      if (code) return code;
    }
    return 'en';
  }

  const have = [...offered.keys()].filter((code) => code !== 'en');
  const code = choose(location.search, navigator.languages ?? [navigator.language], have);
  document.documentElement.lang = code.replace('_', '-');
  const sign = document.getElementById('loading');
  if (sign && signs.get(code)) sign.textContent = signs.get(code);
  return { offered, match, choose, code };
})();
