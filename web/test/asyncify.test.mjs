// The build's list of the functions Asyncify instruments, and its check
// of the program it linked (asyncify.mjs), over a small module as
// wasm-dis prints it: every way a call can reach the wait, and the calls
// that cannot.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { runInNewContext } from 'node:vm';
import { onlyList, parse, uninstrumented } from '../asyncify.mjs';
import { siteScript, withoutNames } from '../program.mjs';

const glue = 'var asmLibraryArg={"a":__asyncjs__pageRead,"b":invoke_vii,"c":invoke_ii,"d":_pageWrite,"e":invoke_iiiii};';

// `checks` names the functions that read Asyncify's state.
function module(checks = []) {
  const state = (name) => (checks.includes(name) ? '\n  (drop (global.get $global$3))' : '');
  const fn = (name, head, body) => ` (func $${name}${head}${state(name)}\n${body}\n )`;
  return `(module
 (type $i32_i32_=>_none (func (param i32 i32)))
 (type $i32_=>_i32 (func (param i32) (result i32)))
 (import "a" "a" (func $pageRead (param i32 i32 i32 i32) (result i32)))
 (import "a" "b" (func $invoke_vii (param i32 i32 i32)))
 (import "a" "c" (func $invoke_ii (param i32 i32) (result i32)))
 (import "a" "d" (func $pageWrite (param i32 i32)))
 (import "a" "e" (func $invoke_iiiii (param i32 i32 i32 i32 i32) (result i32)))
 (global $global$3 (mut i32) (i32.const 0))
 (table $0 6 6 funcref)
 (elem (i32.const 1) $waits $quiet $quietOther $pageRead $printf\\28char\\20const*\\2c\\20...\\29)
${fn('reads', ' (param $0 i32)', '  (drop\n   (call $pageRead\n    (local.get $0)\n    (i32.const 1)\n    (i32.const 2)\n    (i32.const 3)\n   )\n  )')}
${fn('caller', '', '  (call $reads\n   (i32.const 0)\n  )')}
${fn('waits', ' (param $0 i32) (param $1 i32)', '  (call $caller)')}
${fn('quiet', ' (param $0 i32) (param $1 i32)', '  (call $pageWrite\n   (local.get $0)\n   (local.get $1)\n  )')}
${fn('quietOther', ' (param $0 i32) (result i32)', '  (local.get $0)')}
${fn('byIndex', '', '  (call $invoke_vii\n   (i32.const 1)\n   (i32.const 0)\n   (i32.const 0)\n  )')}
${fn('byIndexQuiet', '', '  (call $invoke_vii\n   (i32.const 2)\n   (i32.const 0)\n   (i32.const 0)\n  )')}
${fn('byPointer', ' (param $0 i32)', '  (call $invoke_vii\n   (local.get $0)\n   (i32.const 0)\n   (i32.const 0)\n  )')}
${fn('byPointerOther', ' (param $0 i32) (result i32)', '  (call $invoke_ii\n   (local.get $0)\n   (i32.const 0)\n  )')}
${fn('indirect', ' (param $0 i32)', '  (call_indirect (type $i32_i32_=>_none)\n   (i32.const 0)\n   (i32.const 0)\n   (local.get $0)\n  )')}
${fn('indirectOther', ' (param $0 i32) (result i32)', '  (call_indirect (type $i32_=>_i32)\n   (i32.const 0)\n   (local.get $0)\n  )')}
${fn('readsWhereItMayThrow', '', '  (drop\n   (call $invoke_iiiii\n    (i32.const 4)\n    (i32.const 0)\n    (i32.const 0)\n    (i32.const 0)\n    (i32.const 0)\n   )\n  )')}
${fn('printf\\28char\\20const*\\2c\\20...\\29', ' (param $0 i32) (param $1 i32)', '  (call $byIndex)')}
${fn('asyncify_start_unwind', ' (param $0 i32)', '  (global.set $global$3\n   (i32.const 1)\n  )')}
)
`;
}

const waiting = ['byIndex', 'byPointer', 'caller', 'indirect', 'printf(char const*, ***)', 'reads', 'readsWhereItMayThrow', 'waits'];

describe('the functions Asyncify instruments', () => {
  it('are those that reach the wait directly, by invoke_* at an index or by signature, or by an indirect call', () => {
    assert.deepEqual(onlyList(parse(module(), glue)), waiting);
  });

  it('are checked in the program linked: each that reaches the wait reads the state', () => {
    const all = ['byIndex', 'byPointer', 'caller', 'indirect', 'printf\\28char\\20const*\\2c\\20...\\29', 'reads', 'readsWhereItMayThrow', 'waits'];
    assert.deepEqual(uninstrumented(parse(module(all), glue)), []);
    assert.deepEqual(uninstrumented(parse(module(all.filter((name) => name !== 'byPointer')), glue)), ['byPointer']);
    assert.throws(() => uninstrumented(parse(module(all).replace(/ \(func \$asyncify_start_unwind[^]*$/, ')'), glue)), /asyncify_start_unwind/);
  });
});

describe('the program\'s bytes in the site', () => {
  // A module whose one function, exported as "g", returns 7; and glue
  // that, as Emscripten's does, has the module instantiated through
  // instantiateWasm, resolves with its exports, and takes an error
  // thrown there for none.
  const program = Buffer.from([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0, 1, 5, 1, 0x60, 0, 1, 0x7f, 3, 2, 1, 0,
    7, 5, 1, 1, 0x67, 0, 0, 10, 6, 1, 4, 0, 0x41, 7, 0x0b]);
  const glue = `var createKestrel = (options) => new Promise((resolve) => {
    try {
      options.instantiateWasm({}, (instance) => resolve(instance.exports));
    } catch {
      // Logged, and the glue waits on.
    }
  });`;
  const load = (bytes) => runInNewContext(`${siteScript(glue, bytes)}\ncreateKestrel({})`, { atob });

  it('are compiled at once and instantiated in the page\'s call, before its next task', async () => {
    const sync = runInNewContext(`${siteScript(glue, program)}
      let exports = null;
      createKestrel({}).then((got) => { exports = got; });
      // A microtask later, as the page's first practice starts.
      Promise.resolve().then(() => Promise.resolve()).then(() => exports?.g())`, { atob });
    assert.equal(await sync, 7);
  });

  // A program that does not compile, and one that compiles but cannot
  // be instantiated (it imports a function the glue does not give).
  const unlinked = Buffer.from([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0, 1, 5, 1, 0x60, 0, 1, 0x7f,
    2, 7, 1, 1, 0x61, 1, 0x62, 0, 0]);
  for (const [what, bytes] of [['do not compile', program.subarray(0, 20)], ['cannot be instantiated', unlinked]]) {
    it(`that ${what} reject the page's promise`, async () => {
      await assert.rejects(load(bytes));
    });
  }

  it('leave the names out and keep every other section', () => {
    const leb = (n) => (n < 0x80 ? [n] : [(n & 0x7f) | 0x80, ...leb(n >> 7)]);
    const section = (id, body) => [id, ...leb(body.length), ...body];
    const custom = (name, body) => section(0, [name.length, ...Buffer.from(name), ...body]);
    const header = [0, 0x61, 0x73, 0x6d, 1, 0, 0, 0];
    const code = section(10, new Array(200).fill(7));  // a size of two LEB bytes
    const bytes = Buffer.from([...header, ...section(1, [0]), ...custom('name', [1, 2, 3]), ...code, ...custom('other', [4])]);
    assert.deepEqual([...withoutNames(bytes)], [...header, ...section(1, [0]), ...code, ...custom('other', [4])]);
  });
});
