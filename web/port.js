// The port between the page and the program (src/web): the keys on
// their way in, the program's reads of them, its writes to the terminal,
// its words for the screen reader and those of how the practice ended.
// `createPort(terminal, { say })`
// takes the terminal's keys (onData) from the start of a practice to its
// end; `device` is what the program's two Emscripten calls use. Nothing
// here knows the page's elements, so it runs in Node against a fake
// terminal too (web/test/port.test.mjs).
'use strict';

globalThis.createPort = (terminal, { say } = {}) => {
  const encoder = new TextEncoder();
  const decoder = new TextDecoder();
  // Deliveries not yet read, oldest first: one paste or one key each.
  let queue = [];
  // Ends the program's wait, when it waits for a key.
  let wake = null;
  let running = false;  // a practice takes keys
  let waiting = false;  // the program waits for a key, with no time limit
  let finished = false;  // the practice is over and the page shows it
  let ending = '';  // what the program said of how the practice ended
  const idlers = [];

  // At most `max` bytes of the next delivery, and whether more of it is
  // left.
  function take(max) {
    if (!queue.length) return { bytes: new Uint8Array(0), more: false };
    const chunk = queue[0];
    if (chunk.length <= max) {
      queue.shift();
      return { bytes: chunk, more: false };
    }
    queue[0] = chunk.subarray(max);
    return { bytes: chunk.subarray(0, max), more: true };
  }

  // Keys for the program, as the terminal gives them (text); dropped
  // when no practice runs.
  function deliver(data) {
    if (!running) return;
    queue.push(encoder.encode(data));
    if (wake) wake();
  }
  terminal.onData(deliver);

  // Resolves the idle() promises once the program waits for a key with
  // nothing left to read, or the practice is over, and the terminal
  // shows all it was given.
  function settle() {
    if (!idlers.length || !(finished || (waiting && !queue.length))) return;
    const ready = idlers.splice(0);
    terminal.write('', () => ready.forEach((resolve) => resolve()));
  }

  // The program's end of the port.
  const device = {
    write(bytes) { terminal.write(bytes); },
    say(changed, whole) { say?.(decoder.decode(changed), decoder.decode(whole)); },
    // How the practice ended, in the program's words, as it ends.
    end(words) { ending = decoder.decode(words); },
    ready() { return queue.length > 0; },
    // The next delivery, at most `max` bytes of it ({ bytes, more });
    // waits up to `timeoutMs` for one, for ever when it is negative.
    read(max, timeoutMs) {
      // A wait of no time still gives the browser its turn: it paints,
      // and keys typed meanwhile (Ctrl-C) come with this read.
      if (timeoutMs === 0) return new Promise((resolve) => setTimeout(() => resolve(take(max)), 0));
      if (queue.length) return Promise.resolve(take(max));
      return new Promise((resolve) => {
        const timer = timeoutMs > 0 ? setTimeout(() => {
          wake = null;
          resolve(take(max));
        }, timeoutMs) : null;
        wake = () => {
          wake = null;
          waiting = false;
          clearTimeout(timer);
          resolve(take(max));
        };
        if (!timer) {
          waiting = true;
          settle();
        }
      });
    },
  };

  return {
    device,
    deliver,
    // A practice starts: keys go to it from now on, none from before.
    start() {
      running = true;
      finished = false;
      ending = '';
      queue = [];
    },
    // The program has returned: keys are dropped from now on.
    stop() {
      running = false;
      waiting = false;
    },
    // The page shows the end of the practice: idle() resolves until the
    // next start().
    finish() {
      finished = true;
      settle();
    },
    get running() { return running; },
    get finished() { return finished; },
    // The words of the last practice's ending; '' before it ends, or
    // when the program had none (its input closed).
    get ending() { return ending; },
    idle() { return new Promise((resolve) => { idlers.push(resolve); settle(); }); },
  };
};
