// The box's fonts: every Latin, Cyrillic and Greek cell in the same
// monospace fonts in every language, so that a drill plays cell for
// cell alike; then, for Chinese, Japanese and Korean, the fonts a device
// commonly has (Noto CJK on Linux, Android and ChromeOS, the system's
// own on macOS, iOS and Windows), none of them shipped by the site.
// Han characters take different shapes in Chinese, Japanese and Korean,
// so the page's language puts its own fonts first. A browser that has
// none of those names falls back by the page's lang, which language.js
// sets.
'use strict';

(() => {
  // The fonts of a cell of one column, as they have always been: the
  // terminal measures its cells in the first of them a device has.
  const CELLS = ['"DejaVu Sans Mono"', 'Menlo', 'Consolas', '"Liberation Mono"', 'monospace'];

  // The fonts of each of the wide scripts, the monospace form of Noto
  // first; Han in that language's shapes.
  const WIDE = {
    zh: ['"Noto Sans Mono CJK SC"', '"Noto Sans CJK SC"', '"Source Han Sans SC"', '"PingFang SC"',
      '"Hiragino Sans GB"', '"Microsoft YaHei"', '"WenQuanYi Micro Hei"'],
    ja: ['"Noto Sans Mono CJK JP"', '"Noto Sans CJK JP"', '"Source Han Sans JP"', '"Hiragino Sans"',
      '"Hiragino Kaku Gothic ProN"', '"Yu Gothic"', 'Meiryo', '"MS Gothic"'],
    ko: ['"Noto Sans Mono CJK KR"', '"Noto Sans CJK KR"', '"Source Han Sans KR"', '"Apple SD Gothic Neo"',
      '"Malgun Gothic"', 'NanumGothic'],
  };

  // The terminal's font family for the catalogue `lang` ("ja", "zh_CN",
  // "en"): the cells' fonts, then those of the language's own script,
  // then the others'.
  function fontFamily(lang) {
    const own = String(lang).split(/[-_]/)[0];
    const scripts = Object.keys(WIDE).sort((a, b) => (b === own) - (a === own));
    return [...CELLS, ...scripts.flatMap((script) => WIDE[script])].join(', ');
  }

  window.kestrelFontFamily = fontFamily;
})();
