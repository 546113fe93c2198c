// The page around the tutor: it opens the xterm.js terminal, moves the
// bytes between it and the program's device (src/web), lays out the box
// and the keypad (keypad.js) for the screen it is on, and shows the
// notice when a practice is over. Nothing of the tutor is
// here: the program draws every cell and reads every key itself.
'use strict';

(() => {
  // The PC's text colours, in the order of the ANSI colours the program
  // writes; the blue of the result digits and the red of the marks made
  // lighter, in the same hue, so that every colour of the drill stands
  // out from the black at 4.5:1 or more, on a phone in daylight too.
  const theme = {
    background: '#000000', foreground: '#aaaaaa',
    cursor: '#aaaaaa', cursorAccent: '#000000',
    black: '#000000', red: '#ff4444', green: '#00aa00', yellow: '#aa5500',
    blue: '#6464ff', magenta: '#aa00aa', cyan: '#00aaaa', white: '#aaaaaa',
    brightBlack: '#555555', brightRed: '#ff5555', brightGreen: '#55ff55',
    brightYellow: '#ffff55', brightBlue: '#5555ff', brightMagenta: '#ff55ff',
    brightCyan: '#55ffff', brightWhite: '#ffffff',
  };

  const main = document.querySelector('main');
  const header = document.querySelector('header');
  const about = document.getElementById('about');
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

  function deliver(data) {
    if (!running) return;
    queue.push(encoder.encode(data));
    if (wake) wake();
  }
  term.onData(deliver);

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
    ready() { return queue.length > 0; },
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

  // The program compiles while the terminal opens.
  const loading = createKestrel({ page });
  term.open(host);
  term.focus();

  // A soft keyboard (Android's) sends a keydown of code 229, then the
  // text, which xterm.js would take from what changed in its text area,
  // losing and doubling characters. Such text comes from the text
  // area's input events instead, each once and in order, and stays out
  // of the text area; its Backspace (a deletion backwards) sends what
  // the Backspace key sends.
  let soft = false;
  term.textarea.addEventListener('keydown', (event) => { soft = event.keyCode === 229; });
  term.textarea.addEventListener('beforeinput', (event) => {
    if (!soft || event.isComposing) return;
    const bytes = event.inputType === 'insertText' ? event.data
      : event.inputType === 'deleteContentBackward' ? '\x7f' : null;
    if (!bytes) return;
    event.preventDefault();
    deliver(bytes);
  });

  // The keypad stands beside the box on a screen wider than tall, below
  // it otherwise; on a short one the title and the notice go beside the
  // box too. The room left is the box's.
  function room() {
    const landscape = window.innerWidth > window.innerHeight;
    const beside = landscape && (keypad.shown || window.innerHeight < 600);
    main.classList.toggle('beside', beside);
    if (!aboutChosen) {
      const open = !beside && window.innerWidth >= 600 && window.innerHeight >= 700;
      if (about.open !== open) about.open = open;
    }
    const px = (element, property) => parseFloat(getComputedStyle(element)[property]);
    const bottom = px(document.body, 'paddingBottom');
    const top = (element) => element.getBoundingClientRect().top + window.scrollY;
    const keys = Math.max(over.offsetHeight, keypad.shown ? keypad.element.offsetHeight : 0);
    if (beside) {
      const side = Math.max(header.offsetWidth, keypad.element.offsetWidth);
      return {
        width: main.clientWidth - side - px(main, 'columnGap'),
        height: window.innerHeight - top(main) - bottom,
      };
    }
    return {
      width: main.clientWidth,
      height: window.innerHeight - top(box) - px(main, 'rowGap') - keys - bottom,
    };
  }

  // A practice's plain text takes 80 columns, or fewer where 80 would
  // be too small to read; the program wraps its lines to them.
  const READABLE = 7.5;  // CSS px, a plain character's least width
  function plainColumns() {
    return Math.max(40, Math.min(80, Math.floor(room().width / READABLE)));
  }

  // The box takes the room it has. Plain text keeps the font's shape;
  // the drill screen's 40 columns are twice as wide as the font's, as a
  // PC's 40-column text mode, unless that would make its rows shorter
  // than LOW: then its characters are narrower, down to the font's own
  // shape, and its rows as tall as the room allows. (Plain text of 40
  // columns, on the narrowest screens, takes the drill's shape too.)
  const LOW = 16;  // CSS px
  let cell = null;  // a cell's size at scale 1
  function fit() {
    if (!cell) {
      const screen = host.querySelector('.xterm-screen');
      if (!screen || !screen.offsetWidth || !screen.offsetHeight) return;
      cell = { width: screen.offsetWidth / term.cols, height: screen.offsetHeight / term.rows };
    }
    const { width, height } = room();
    const wide = width / (term.cols * cell.width), tall = height / (term.rows * cell.height);
    let sx, sy;
    if (term.cols === 40) {
      sy = Math.min(tall, wide / 2);
      if (sy * cell.height < LOW) sy = Math.min(tall, wide);
      sx = Math.min(wide, 2 * sy);
    } else {
      sx = sy = Math.min(wide, tall);
    }
    sx = Math.max(0.2, sx);
    sy = Math.max(0.2, sy);
    host.style.transform = `scale(${sx}, ${sy})`;
    box.style.width = `${term.cols * cell.width * sx}px`;
    box.style.height = `${term.rows * cell.height * sy}px`;
  }
  window.addEventListener('resize', fit);
  // The program asks for its box with CSI 8 ; rows ; columns t, in order
  // with what it draws.
  term.parser.registerCsiHandler({ final: 't' }, (params) => {
    if (params[0] !== 8) return false;
    const rows = params[1], cols = params[2];
    if (typeof rows === 'number' && typeof cols === 'number' && rows > 0 && cols > 0) {
      term.resize(cols, rows);
      fit();
    }
    return true;
  });

  // The note folds away where it would take the box's room, until the
  // learner opens or closes it.
  let aboutChosen = false;
  about.querySelector('summary').addEventListener('click', () => { aboutChosen = true; });
  about.addEventListener('toggle', () => fit());

  // The keypad, shown at once on a touch screen; taps go in as keys.
  const keypad = new KestrelKeypad(document.getElementById('keypad'),
    document.getElementById('show-keypad'), () => fit());
  term.loadAddon(keypad);

  fit();
  box.addEventListener('click', () => term.focus());
  // While a practice runs, the keyboard stays with the box when clicks
  // land beside it, where the button was before a restart hid it say:
  // the second press of a double click neither takes it nor selects a
  // word, and a click on nothing that takes it gives it back, unless it
  // selected text.
  document.addEventListener('mousedown', (event) => {
    if (running && event.detail > 1 && !box.contains(event.target)) event.preventDefault();
  });
  document.addEventListener('click', () => {
    if (running && document.activeElement === document.body && document.getSelection().isCollapsed) term.focus();
  });

  let kestrel = null;
  function start() {
    if (running || !kestrel) return;
    running = true;
    done = false;
    queue = [];
    over.hidden = true;
    term.focus();
    kestrel.ccall('kestrel_run', null, ['number'], [plainColumns()], { async: true }).then(() => {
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
  // Enter starts again wherever the focus is but on a control of its
  // own (a link, the note's disclosure, another button), and is not
  // typed into the new practice.
  window.addEventListener('keydown', (event) => {
    const control = event.target.closest?.('a, summary, button:not(#again)');
    if (!running && done && event.key === 'Enter' && !control) {
      event.preventDefault();
      event.stopPropagation();
      start();
    }
  }, true);

  loading.then((module) => {
    kestrel = module;
    // For tests: the size of the program's memory.
    window.kestrelMemory = () => module.HEAPU8.length;
    start();
  });
})();
