// Makes a classic script of an ES module that exports one name, at
// build time: the module's code runs in a strict function of its own, as
// a module does, and hands its export to the page as a global. A module
// script does not load from file://, and xterm.js's module build is a
// third smaller than its UMD one.
//   node classic-script.mjs MODULE SCRIPT NAME
import { readFileSync, writeFileSync } from 'node:fs';

const [from, to, name] = process.argv.slice(2);
const code = readFileSync(from, 'utf8');
const exports = [...code.matchAll(/export\s*\{([^}]*)\}\s*;?/g)];
const named = exports.length === 1 &&
  exports[0][1].trim().match(new RegExp(`^([\\w$]+) as ${name}$`));
if (!named || /\bimport\b\s*[\w{*'"(.]/.test(code)) {
  console.error(`${from}: not a module that only exports ${name}`);
  process.exit(1);
}
const body = code
  .replace(exports[0][0], `globalThis.${name} = ${named[1]};`)
  .replace(/\n\/\/# sourceMappingURL=.*\s*$/, '\n');
writeFileSync(to, `(function () {\n'use strict';\n${body}}).call(undefined);\n`);
