// Joins the page's scripts into one file at build time (web/scripts.txt
// says which): each in a function of its own, so that each keeps its
// own 'use strict' and its own names, as when the page loaded it alone.
//   node join.mjs OUT SCRIPT...
import { readFileSync, writeFileSync } from 'node:fs';
import { basename } from 'node:path';
import { pathToFileURL } from 'node:url';

// The scripts `sources` ([{ name, text }]) as one script. Its first
// line tells Chromium that the page runs most of its functions as it
// loads: they are compiled with the script, off the page's thread, as
// the file comes in, rather than one by one as they are first called.
export function join(sources) {
  return `${ALL_CALLED}\n${sources.map(({ name, text }) => `// ${name}\n(function () {\n${text.trimEnd()}\n})();\n`).join('')}`;
}

// V8's hint that a script's functions are all called as the page loads.
export const ALL_CALLED = '//# allFunctionsCalledOnLoad';

// The lines of scripts.txt: [{ target, sources }].
export function readList(text) {
  return text.split('\n').map((line) => line.trim()).filter((line) => line && !line.startsWith('#'))
    .map((line) => {
      const [target, sources] = line.split(':');
      return { target: target.trim(), sources: sources.trim().split(/\s+/) };
    });
}

if (import.meta.url === pathToFileURL(process.argv[1] ?? '').href) {
  const [out, ...scripts] = process.argv.slice(2);
  writeFileSync(out, join(scripts.map((path) => ({ name: basename(path), text: readFileSync(path, 'utf8') }))));
}
