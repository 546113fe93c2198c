// Joins the page's scripts into one file at build time (web/scripts.txt
// says which): each in a function of its own, so that each keeps its
// own 'use strict' and its own names, as when the page loaded it alone.
//   node join.mjs OUT SCRIPT...
import { readFileSync, writeFileSync } from 'node:fs';
import { basename } from 'node:path';
import { pathToFileURL } from 'node:url';

// The scripts `sources` ([{ name, text }]) as one script.
export function join(sources) {
  return sources.map(({ name, text }) => `// ${name}\n(function () {\n${text.trimEnd()}\n})();\n`).join('');
}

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
