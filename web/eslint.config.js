// ESLint over the page's scripts, its tests and its benchmark: the
// recommended rules, with the globals of where each file runs.
import { existsSync, readFileSync } from 'node:fs';
import js from '@eslint/js';
import globals from 'globals';
import { readList } from './join.mjs';

// The page's own scripts that the build joins into one file (scripts.txt):
// each runs in a function of its own there, so a name it declares at its
// top would no longer be the page's; what it gives the page it puts on
// `window`.
const joined = readList(readFileSync(new URL('./scripts.txt', import.meta.url), 'utf8'))
  .filter(({ target, sources }) => target !== 'index.html' && sources.join() !== target)
  .flatMap(({ sources }) => sources)
  .filter((name) => existsSync(new URL(`./${name}`, import.meta.url)));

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
        kestrelFontFamily: 'readonly', kestrelMeasureWidths: 'readonly',
        kestrelFirstPaint: 'readonly',
      },
    },
  },
  { files: joined, rules: { 'no-implicit-globals': 'error' } },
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
