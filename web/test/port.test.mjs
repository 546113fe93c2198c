// The port between the page and the program (port.js), in Node against
// a fake terminal: which keys reach the program, a delivery read in
// pieces byte for byte, the waits and their ends, and when the page is
// idle. No browser needed: node --test test/port.test.mjs.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import '../port.js';

const { createPort } = globalThis;
const decode = (bytes) => new TextDecoder().decode(bytes);
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The terminal as the port uses it: `type(text)` as the learner types,
// and what it `shows` once it has taken a write, a turn later, as
// xterm.js does.
function fakeTerminal() {
  const term = {
    shows: '',
    onData(handler) { term.type = handler; },
    write(data, done) {
      setTimeout(() => {
        term.shows += data;
        done?.();
      }, 0);
    },
  };
  return term;
}

function practice() {
  const term = fakeTerminal();
  const port = createPort(term);
  port.start();
  return { term, port, device: port.device };
}

// Whether `promise` is settled a moment from now.
const settled = (promise, ms = 10) => Promise.race([promise.then(() => true), sleep(ms).then(() => false)]);

describe('the port', () => {
  it('takes keys only while a practice runs, none of the last one into the next', async () => {
    const term = fakeTerminal();
    const port = createPort(term);
    term.type('1');
    assert.equal(port.device.ready(), false, 'before the first practice');
    port.start();
    term.type('2');
    port.deliver('3');
    assert.equal(decode((await port.device.read(16, -1)).bytes), '2', 'a key typed, one delivery');
    assert.equal(decode((await port.device.read(16, -1)).bytes), '3', 'a key delivered by the page');
    port.stop();
    term.type('4');
    assert.equal(port.device.ready(), false, 'nothing after the practice ended');
    port.start();
    term.type('5');
    port.stop();
    port.start();
    assert.equal(port.device.ready(), false, 'a new practice starts with nothing to read');
  });

  it('reads a delivery longer than a read in pieces, byte for byte', async () => {
    // A paste of more than 4096 bytes, the program's first read, with
    // characters of one to four bytes that a piece may cut in two.
    const paste = Array.from({ length: 3000 }, (_, i) => ['a', '\r', '\u00e9', '\u20ac', '\u{1f600}'][i % 5]).join('');
    const bytes = new TextEncoder().encode(paste);
    for (const max of [1, 7, 4096, bytes.length, bytes.length + 1]) {
      const { term, device } = practice();
      term.type(paste);
      term.type('x');
      const pieces = [];
      let got;
      do {
        got = await device.read(max, -1);
        assert.ok(got.bytes.length <= max && got.bytes.length > 0, `at most ${max} bytes a read`);
        pieces.push(...got.bytes);
      } while (got.more);
      assert.deepEqual(new Uint8Array(pieces), bytes, `${max} bytes a read`);
      assert.equal(decode((await device.read(max, -1)).bytes), 'x', 'the next delivery after it');
    }
  });

  it('ends a wait at the next key, a timed one empty at its time, the key after it kept', async () => {
    const { term, device } = practice();
    const forever = device.read(16, -1);
    assert.equal(await settled(forever), false);
    term.type('7');
    assert.deepEqual(await forever, { bytes: new TextEncoder().encode('7'), more: false });

    const started = Date.now();
    const early = device.read(16, 5000);
    setTimeout(() => term.type('8'), 5);
    assert.equal(decode((await early).bytes), '8');
    assert.ok(Date.now() - started < 1000, 'the key ends a timed wait at once');

    const timed = await device.read(16, 20);
    assert.deepEqual(timed, { bytes: new Uint8Array(0), more: false });
    term.type('9');
    assert.equal(device.ready(), true, 'the key after the time is up waits for the next read');
    assert.equal(decode((await device.read(16, -1)).bytes), '9');
  });

  it('leaves the next wait hooked when a key ends a timed one before its time', async () => {
    const { term, device } = practice();
    const timed = device.read(16, 30);
    term.type('a');
    assert.equal(decode((await timed).bytes), 'a');
    const next = device.read(16, -1);
    await sleep(60);  // past the time of the wait that ended
    term.type('b');
    assert.equal(await settled(next), true, 'a key still ends the wait after it');
    assert.equal(decode((await next).bytes), 'b');
  });

  it('gives the page a turn at a wait of no time, with the keys typed in it', async () => {
    const { term, device } = practice();
    const turn = device.read(16, 0);
    term.type('\x03');
    assert.equal(decode((await turn).bytes), '\x03', 'Ctrl-C typed during the turn');
    assert.deepEqual(await device.read(16, 0), { bytes: new Uint8Array(0), more: false });
  });

  it('is idle while the program waits for ever with nothing to read, all it wrote shown, and once the practice is over', async () => {
    const { term, port, device } = practice();
    let idle = port.idle();
    let shown = null;
    idle.then(() => { shown = term.shows; });
    device.write('drawn');
    assert.equal(await settled(idle), false, 'the program is busy');
    const timed = device.read(16, 50);
    assert.equal(await settled(idle), false, 'a timed wait is the program busy');
    await timed;
    term.type('1');
    term.type('2');
    await device.read(16, -1);
    assert.equal(await settled(idle), false, 'a key is left to read');
    await device.read(16, -1);
    assert.equal(await settled(idle), false, 'the program works on the last key');
    device.write(', then more');
    device.read(16, -1);
    assert.equal(await settled(idle), true, 'waiting for ever with nothing left');
    assert.equal(shown, 'drawn, then more', 'what the program wrote is shown first');

    term.type('3');
    idle = port.idle();
    assert.equal(await settled(idle), false, 'the program works on the key that ended its wait');
    port.stop();
    idle = port.idle();
    assert.equal(await settled(idle), false, 'the program has returned, its end not shown yet');
    port.finish();
    assert.equal(await settled(idle), true, 'the practice is over');
    port.start();
    assert.equal(await settled(port.idle()), false, 'the next practice has begun');
  });
});
