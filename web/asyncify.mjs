// Which functions of the page's program Asyncify must instrument, from
// the program itself. The program suspends in a few imports (an
// EM_ASYNC_JS function, as pageRead); every function that can reach one
// of them, through direct calls, through `invoke_*` (the calls that may
// throw: the JavaScript side calls the table's function at the index it
// is given) and through indirect calls (any function of the table with
// the signature called), has to unwind and rewind the stack. The module
// is read as wasm-dis prints it, with its names; the glue (kestrel.js)
// tells which of its minified imports is which.
//   node asyncify.mjs list WAT GLUE OUT    the names, one a line, for
//                                          -sASYNCIFY_ONLY=@OUT
//   node asyncify.mjs check WAT GLUE       fails if a function that can
//                                          reach a wait is not instrumented
import { readFileSync, writeFileSync } from 'node:fs';

// The imports that suspend, by their names in the glue: EM_ASYNC_JS
// functions and emscripten_sleep.
const suspends = (name) => name.startsWith('__asyncjs__') || name === '_emscripten_sleep';

// wasm's value types for the letters of an invoke_* signature.
const LETTERS = { v: null, i: 'i32', j: 'i64', f: 'f32', d: 'f64' };

const signature = (params, results) => `${params.join(' ')}->${results.join(' ')}`;

// The types (param/result) named in a header or a type's text.
function typesIn(text, kind) {
  const types = [];
  for (const [, decl] of text.matchAll(new RegExp(`\\(${kind}((?: \\$\\S+)?(?: [if](?:32|64))+)\\)`, 'g'))) {
    types.push(...decl.trim().split(' ').filter((t) => !t.startsWith('$')));
  }
  return types;
}

// The module's functions, imports, table and call edges, from wasm-dis's
// text and the glue's import object.
export function parse(wat, glue) {
  const library = new Map();
  const object = glue.match(/asmLibraryArg\s*=\s*\{([^}]*)\}/);
  if (!object) throw new Error('no import object (asmLibraryArg) in the glue');
  for (const [, field, name] of object[1].matchAll(/"?([\w$]+)"?\s*:\s*([\w$]+)/g)) library.set(field, name);

  const types = new Map();
  for (const [, name, params, results] of wat.matchAll(/^ \(type \$(\S+) \(func((?: \(param[^)]*\))*)((?: \(result[^)]*\))*)\)\)$/gm)) {
    types.set(name, signature(typesIn(params, 'param'), typesIn(results, 'result')));
  }

  // An import: what the glue calls it; what it does to a call.
  const imports = new Map();
  for (const [, field, name, head] of wat.matchAll(/^ \(import "[^"]*" "([^"]*)" \(func \$([^\s()]+)(.*)$/gm)) {
    const glueName = library.get(field) ?? field;
    const invoke = /^invoke_([vijfd])([ijfd]*)$/.exec(glueName);
    imports.set(name, {
      signature: signature(typesIn(head, 'param'), typesIn(head, 'result')),
      suspends: suspends(glueName),
      invoke: invoke && signature([...invoke[2]].map((l) => LETTERS[l]), invoke[1] === 'v' ? [] : [LETTERS[invoke[1]]]),
    });
  }

  const table = [];  // by index
  for (const [, offset, names] of wat.matchAll(/^ \(elem (?:\$\S+ )?\(i32\.const (\d+)\)((?: \$[^\s()]+)*)\)$/gm)) {
    names.trim().split(' ').forEach((name, i) => { table[Number(offset) + i] = name.slice(1); });
  }

  const functions = new Map();
  const heads = [...wat.matchAll(/^ \(func \$([^\s()]+)(.*)$/gm)];
  heads.forEach((head, i) => {
    const body = wat.slice(head.index + head[0].length, i + 1 < heads.length ? heads[i + 1].index : wat.length);
    const fn = {
      signature: signature(typesIn(head[2], 'param'), typesIn(head[2], 'result')),
      body,
      calls: [],  // names of functions and imports
      indirect: [],  // signatures of the indirect calls
      invokes: [],  // { index } or { signature }
    };
    for (const [, callee, index] of body.matchAll(/\(call \$([^\s()]+)(?:\s*\(i32\.const (\d+)\))?/g)) {
      const imported = imports.get(callee);
      if (imported?.invoke) fn.invokes.push(index === undefined ? { signature: imported.invoke } : { index: Number(index) });
      else fn.calls.push(callee);
    }
    for (const [, type] of body.matchAll(/\(call_indirect(?: \$\S+)? \(type \$([^\s)]+)\)/g)) {
      if (!types.has(type)) throw new Error(`unknown type ${type} in ${head[1]}`);
      fn.indirect.push(types.get(type));
    }
    functions.set(head[1], fn);
  });
  return { imports, table, functions };
}

// The names of the functions that can reach an import that suspends.
// The table holds imports too (pageRead, called where it may throw).
export function reaching({ imports, table, functions }) {
  const reach = new Set();
  const waits = (name) => reach.has(name) || imports.get(name)?.suspends;
  const signatureOf = (name) => (functions.get(name) ?? imports.get(name))?.signature;
  const bySignature = (sig) => table.some((name) => name && waits(name) && signatureOf(name) === sig);
  const reaches = (fn) => fn.calls.some(waits)
    || fn.indirect.some(bySignature)
    || fn.invokes.some((call) => (call.index === undefined ? bySignature(call.signature) : waits(table[call.index])));
  for (let grew = true; grew;) {
    grew = false;
    for (const [name, fn] of functions) {
      if (!reach.has(name) && reaches(fn)) {
        reach.add(name);
        grew = true;
      }
    }
  }
  return reach;
}

// A name as wasm-dis prints it ("f\28int\29") as the compiler wrote it
// ("f(int)").
export const unescape = (name) => name.replace(/\\([0-9a-f]{2})/g, (_, hex) => String.fromCharCode(parseInt(hex, 16)));

// A name as -sASYNCIFY_ONLY takes it: Emscripten reads a "." as a blank
// there, so a "." (printf(char const*, ...), f.1) goes as the wildcard.
const listed = (name) => unescape(name).replaceAll('.', '*');

// The -sASYNCIFY_ONLY list of the module, sorted.
export const onlyList = (module) => [...reaching(module)].map(listed).sort();

// The functions that can reach a wait but do not check Asyncify's state,
// which asyncify_start_unwind sets: they would not unwind.
export function uninstrumented(module) {
  const start = module.functions.get('asyncify_start_unwind');
  const state = start?.body.match(/\(global\.set \$(\S+)/)?.[1];
  if (!state) throw new Error('no asyncify_start_unwind setting the state: was the module linked with Asyncify?');
  const reads = `(global.get $${state})`;
  return [...reaching(module)].filter((name) => !module.functions.get(name).body.includes(reads));
}

if (process.argv[1] === new URL(import.meta.url).pathname) {
  const [what, watFile, glueFile, out] = process.argv.slice(2);
  const module = parse(readFileSync(watFile, 'utf8'), readFileSync(glueFile, 'utf8'));
  if (what === 'list') {
    const names = onlyList(module);
    if (!names.length) throw new Error('no function reaches a wait: are the imports that suspend named as expected?');
    writeFileSync(out, `${names.join('\n')}\n`);
  } else if (what === 'check') {
    const missing = uninstrumented(module);
    if (missing.length) {
      console.error(`asyncify: ${missing.length} functions can reach a wait but are not instrumented:\n  ${missing.map(unescape).join('\n  ')}`);
      process.exit(1);
    }
  } else {
    console.error('usage: node asyncify.mjs list WAT GLUE OUT | check WAT GLUE');
    process.exit(2);
  }
}
