// ESLint over the page's scripts, its tests and its benchmark: the
// recommended rules, with the globals of where each file runs.
import js from '@eslint/js';
import globals from 'globals';

export default [
  { ignores: ['node_modules/'] },
  js.configs.recommended,
  {
    // The page's own scripts, loaded by index.html beside xterm.js and
    // the program (kestrel.js).
    files: ['*.js'],
    ignores: ['eslint.config.js'],
    languageOptions: {
      sourceType: 'script',
      globals: {
        ...globals.browser, Terminal: 'readonly', createKestrel: 'readonly', createReader: 'readonly',
        createPort: 'readonly', KestrelKeypad: 'readonly', KestrelLayout: 'readonly', kestrelLanguage: 'readonly',
        kestrelFontFamily: 'readonly',
      },
    },
  },
  {
    // The service worker; the build writes `site` above it.
    files: ['sw.js'],
    languageOptions: { sourceType: 'script', globals: { ...globals.serviceworker, site: 'readonly' } },
  },
  {
    // Node scripts; the functions they hand the page run there, so the
    // browser's globals are known too.
    files: ['**/*.mjs', 'eslint.config.js'],
    languageOptions: { sourceType: 'module', globals: { ...globals.node, ...globals.browser } },
  },
];
