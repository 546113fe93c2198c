// The page around the tutor: it opens the xterm.js terminal, moves the
// bytes between it and the program's device (src/web), sizes the box,
// and shows the notice when a practice is over. Nothing of the tutor is
// here: the program draws every cell and reads every key itself.
'use strict';

(() => {
  // The PC's text colours, in the order of the ANSI colours the program
  // writes.
  const theme = {
    background: '#000000', foreground: '#aaaaaa',
    cursor: '#aaaaaa', cursorAccent: '#000000',
    black: '#000000', red: '#aa0000', green: '#00aa00', yellow: '#aa5500',
    blue: '#0000aa', magenta: '#aa00aa', cyan: '#00aaaa', white: '#aaaaaa',
    brightBlack: '#555555', brightRed: '#ff5555', brightGreen: '#55ff55',
    brightYellow: '#ffff55', brightBlue: '#5555ff', brightMagenta: '#ff55ff',
    brightCyan: '#55ffff', brightWhite: '#ffffff',
  };

  const box = document.getElementById('box');
  const host = document.getElementById('terminal');
  const over = document.getElementById('over');
  const again = document.getElementById('again');
  const reader = createReader({
    region: document.getElementById('words'),
    button: document.getElementById('read'),
  });

  const term = new Terminal({
    scrollback: 0, theme,
    fontFamily: '"DejaVu Sans Mono", Menlo, Consolas, "Liberation Mono", monospace',
    fontSize: 20, lineHeight: 1,
    // Lets the program ask for the size of its box (CSI 8 ; rows ; columns t).
    windowOptions: { setWinSizeChars: true },
  });
  window.kestrelTerminal = term;

  // Keys on their way to the program: what it has not read yet, and the
  // wait it is suspended in, if any.
  const encoder = new TextEncoder();
  const decoder = new TextDecoder();
  let queue = [];
  let wake = null;
  let running = false, waiting = false, done = false;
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

  term.onData((data) => {
    if (!running) return;
    queue.push(encoder.encode(data));
    if (wake) wake();
  });

  // For tests: resolves once the program waits for a key with nothing
  // left to read, or the practice is over, and the terminal shows all
  // it was given.
  function settle() {
    if (!idlers.length || !(done || (waiting && !queue.length))) return;
    const ready = idlers.splice(0);
    term.write('', () => ready.forEach((resolve) => resolve()));
  }
  window.kestrelIdle = () => new Promise((resolve) => { idlers.push(resolve); settle(); });

  // The two ends of the program's port.
  const page = {
    write(bytes) { term.write(bytes); },
    say(changed, whole) { reader.say(decoder.decode(changed), decoder.decode(whole)); },
    read(max, timeoutMs) {
      if (queue.length || timeoutMs === 0) return Promise.resolve(take(max));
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

  // The program compiles while the terminal opens.
  const loading = createKestrel({ page });
  term.open(host);
  term.focus();

  // The box keeps the size of the program's widest one, its plain text;
  // a narrower one, the drill screen's 40 columns, fills it with
  // characters as much wider, as a PC's 40-column text mode did.
  let widest = term.cols;
  let cell = null;  // a cell's size at scale 1
  function fit() {
    if (!cell) {
      const screen = host.querySelector('.xterm-screen');
      if (!screen.offsetWidth || !screen.offsetHeight) return;
      cell = { width: screen.offsetWidth / term.cols, height: screen.offsetHeight / term.rows };
    }
    const width = widest * cell.width, height = term.rows * cell.height;
    const wide = widest / term.cols;
    const room = box.parentElement.clientWidth;
    const tall = window.innerHeight - box.getBoundingClientRect().top - over.offsetHeight - 24;
    const scale = Math.max(0.2, Math.min(room / width, Math.max(tall, 200) / height));
    host.style.transform = `scale(${scale * wide}, ${scale})`;
    box.style.width = `${width * scale}px`;
    box.style.height = `${height * scale}px`;
  }
  window.addEventListener('resize', fit);
  // The program asks for its box with CSI 8 ; rows ; columns t, in order
  // with what it draws.
  term.parser.registerCsiHandler({ final: 't' }, (params) => {
    if (params[0] !== 8) return false;
    const rows = params[1], cols = params[2];
    if (typeof rows === 'number' && typeof cols === 'number' && rows > 0 && cols > 0) {
      term.resize(cols, rows);
      widest = Math.max(widest, cols);
      fit();
    }
    return true;
  });
  fit();
  box.addEventListener('click', () => term.focus());

  let kestrel = null;
  function start() {
    if (running || !kestrel) return;
    running = true;
    done = false;
    queue = [];
    over.hidden = true;
    term.focus();
    kestrel.ccall('kestrel_run', null, [], [], { async: true }).then(() => {
      running = false;
      waiting = false;
      term.write('', () => {
        over.hidden = false;
        reader.announce(over.textContent.replace(/\s+/g, ' ').trim());
        fit();
        again.focus();
        done = true;
        settle();
      });
    });
  }
  again.addEventListener('click', start);
  // Enter starts again wherever the focus is, and is not typed into the
  // new practice.
  window.addEventListener('keydown', (event) => {
    if (!running && done && event.key === 'Enter') {
      event.preventDefault();
      event.stopPropagation();
      start();
    }
  }, true);

  loading.then((module) => {
    kestrel = module;
    start();
  });
})();
