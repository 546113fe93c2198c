// The page around the tutor: it opens the xterm.js terminal, joins it to
// the program (src/web) through the port (port.js), loads the layout
// (layout.js) and the keypad (keypad.js), keeps the keyboard with the
// box, and runs one practice after another, with the notice between
// them. Nothing of the tutor is here: the program draws every cell and
// reads every key itself.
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

  const box = document.getElementById('box');
  const host = document.getElementById('terminal');
  const over = document.getElementById('over');
  const ending = document.getElementById('ending');
  const again = document.getElementById('again');
  const pressEnter = document.getElementById('press-enter');
  // Whether a key was pressed on a keyboard of its own, not a soft
  // keyboard's (Android's send code 229 for each).
  let keyboard = false;
  window.addEventListener('keydown', (event) => {
    if (event.keyCode !== 229 && event.key !== 'Unidentified') keyboard = true;
  }, true);
  const reader = createReader({
    region: document.getElementById('words'),
    button: document.getElementById('read'),
  });

  // The box's room and fit, for the screen the page is on.
  const layout = new KestrelLayout({
    main: document.querySelector('main'), about: document.getElementById('about'), box, host,
    keypad: document.getElementById('keypad'),
  });

  const term = new Terminal({
    scrollback: 0, theme,
    // The box the program asks for first (CSI 8 ; rows ; columns t),
    // its plain text's: asked for again, it needs no resize, which
    // would draw the whole box once more before the introduction shows.
    cols: layout.plainColumns(), rows: 25,
    // The fonts of the page's language (fonts.js).
    fontFamily: kestrelFontFamily(window.kestrelLanguage.code),
    fontSize: 20, lineHeight: 1,
    // Lets the program ask for the size of its box (CSI 8 ; rows ; columns t).
    windowOptions: { setWinSizeChars: true },
  });
  window.kestrelTerminal = term;

  // The port to the program: the keys on their way in, its reads, its
  // writes and its words for the screen reader.
  const port = createPort(term, { say: reader.say });

  // The program compiles while the terminal opens.
  const loading = createKestrel({ page: port.device });
  let kestrel = null;  // the program, once compiled

  // The one hook of the browser tests: the wait until the program waits
  // for a key with nothing left to read, or the practice is over, and
  // the terminal shows all it was given; and the program's memory.
  window.kestrelTest = {
    idle: () => made.then(() => language.settled).then(() => port.idle()).then(() => reader.settled()),
    memory: () => kestrel?.HEAPU8.length,
  };

  term.open(host);
  window.kestrelLanguage.labelTerminal();
  term.focus();

  // Copies `text` to the clipboard, as the browser's own Copy does.
  function copy(text) {
    const put = (event) => {
      event.clipboardData.setData('text/plain', text);
      event.preventDefault();
    };
    document.addEventListener('copy', put, true);
    const done = document.execCommand('copy');
    document.removeEventListener('copy', put, true);
    if (!done) navigator.clipboard?.writeText(text).catch(() => {});
  }

  // The keys the terminal leaves to the page. Tab and Shift+Tab move
  // the focus out of the box and on through the page's controls, as
  // everywhere on a page (the tutor never needs Tab). Ctrl+C with
  // cells selected, and Ctrl+Shift+C, copy them and the practice goes
  // on; with nothing selected Ctrl+C stops it, as in every terminal.
  term.attachCustomKeyEventHandler((event) => {
    if (event.key === 'Tab' && !event.ctrlKey && !event.altKey && !event.metaKey) return false;
    const copyKey = (event.ctrlKey || event.metaKey) && !event.altKey && event.key.toLowerCase() === 'c';
    if (copyKey && term.hasSelection()) {
      if (event.type === 'keydown') {
        event.preventDefault();
        copy(term.getSelection());
      }
      return false;
    }
    if (copyKey && event.shiftKey) return false;
    return true;
  });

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
    port.deliver(bytes);
  });

  term.loadAddon(layout);

  // The page's language (language.js). A change starts a new practice
  // in the new language, after asking first once the learner has typed
  // into this one.
  const language = window.kestrelLanguage;
  let typed = false, restart = false;
  term.onData(() => { typed ||= port.running; });

  // The keypad (shown at once on a touch screen, its room kept from the
  // first paint; taps go in as keys), its words and letters in the
  // page's language, and the menu of languages, which opens over its
  // globe in the header: made once the introduction shows, as neither
  // is needed before it.
  let keypad = null;
  function controls() {
    keypad = new KestrelKeypad(document.getElementById('keypad'),
      document.getElementById('show-keypad'), () => layout.fit());
    term.loadAddon(keypad);
    language.keypad = keypad;
    language.addMenu(document.querySelector('#language-menu svg'), {
      underWay: () => port.running && typed,
      onKeep: () => term.focus(),
      onChange: () => {
        term.options.fontFamily = kestrelFontFamily(language.code);
        if (!port.running) start();
        else if (!restart) {
          restart = true;
          port.deliver('\x03');
        }
      },
    });
  }

  layout.fit();
  box.addEventListener('click', () => term.focus());
  // While a practice runs, the keyboard stays with the box when clicks
  // land beside it, where the button was before a restart hid it say:
  // the second press of a double click neither takes it nor selects a
  // word, and a click on nothing that takes it gives it back, unless it
  // selected text.
  document.addEventListener('mousedown', (event) => {
    if (port.running && event.detail > 1 && !box.contains(event.target)) event.preventDefault();
  });
  document.addEventListener('click', () => {
    if (port.running && document.activeElement === document.body && document.getSelection().isCollapsed) term.focus();
  });
  // A key of the practice typed while the focus is on a page control
  // (after "Read the screen" or "Keypad", on a link, on a key of the
  // keypad) goes to the practice, and the keyboard back to the box.
  // Enter and Space stay with the control they press. Ctrl+C copies the
  // box's selected cells wherever the focus is, leaves the page's own
  // selected text to the browser's Copy, and stops only with nothing
  // selected.
  const practiceKeys = /^[0-9yYnN-]$/;
  document.addEventListener('keydown', (event) => {
    if (event.defaultPrevented || event.altKey) return;
    const copyKey = (event.ctrlKey || event.metaKey) && event.key.toLowerCase() === 'c';
    if (copyKey && term.hasSelection() && document.getSelection().isCollapsed && event.target !== term.textarea) {
      event.preventDefault();
      copy(term.getSelection());
      return;
    }
    if (!port.running || event.metaKey || !event.target.closest?.('a, button, summary')) return;
    let bytes = null;
    if (event.ctrlKey) {
      if (event.key.toLowerCase() === 'c' && !event.shiftKey && document.getSelection().isCollapsed) bytes = '\x03';
    } else if (practiceKeys.test(event.key)) {
      bytes = event.key;
    } else if (event.key === 'Backspace') {
      bytes = '\x7f';
    }
    if (bytes === null) return;
    event.preventDefault();
    term.focus();
    port.deliver(bytes);
  });

  // What goes between a sentence and the next in the end notice: a
  // blank, but none after a full-width stop or closing mark, as Chinese
  // and Japanese write.
  const blankAfter = (sentence) => (/[。．！？」』）]$/u.test(sentence.trim()) ? '' : ' ');

  let catalogueHanded = false;  // the program holds a catalogue
  function start() {
    if (port.running || !kestrel) return;
    // The room, measured before anything of the page changes: the page
    // laid out for the last fit stands, and is not laid out again here.
    const plainCols = layout.plainColumns();
    // The sign of loading goes as the first practice starts.
    document.getElementById('loading')?.remove();
    box.classList.remove('loading');
    port.start();
    // The terminal parses the practice's first write, the introduction,
    // as it comes, as it does the first write after a key, rather than
    // in a task of its own after the next frame: that frame shows it.
    // (xterm.js 6 has no public call for it; elsewhere the write waits.)
    term._core?._writeBuffer?.handleUserInput?.();
    typed = false;
    // A Stop armed in the practice before does not carry into this one.
    keypad?.unconfirm();
    over.hidden = true;
    term.focus();
    // The program speaks the page's language: its compiled catalogue.
    // It speaks English until it is handed one, so English after
    // English needs none (nor the compiling of the call, on a first
    // load in English).
    const catalogue = language.catalogue ?? new Uint8Array();
    if (catalogue.length || catalogueHanded) {
      kestrel.ccall('kestrel_catalogue', null, ['array', 'number'], [catalogue, catalogue.length]);
      catalogueHanded = catalogue.length > 0;
    }
    kestrel.ccall('kestrel_run', null, ['number'], [plainCols],
      { async: true }).then(() => {
      port.stop();
      if (restart) {
        restart = false;
        start();
        return;
      }
      term.write('', () => {
        if (port.running) return;  // a new language has started one
        ending.textContent = port.ending && `${blankAfter(ending.previousElementSibling.textContent)}${port.ending}`;
        // "(or press Enter)" only where there is an Enter to press: a
        // mouse's page has a keyboard too, and on a touch screen one
        // shows when it has been typed on (the keypad stands hidden
        // under the notice).
        pressEnter.hidden = !(keyboard || window.matchMedia('(pointer: fine)').matches);
        over.hidden = false;
        reader.announce(over.innerText.replace(/\s+/g, ' ').trim());
        layout.fit();
        again.focus();
        port.finish();
      });
    });
  }
  again.addEventListener('click', start);
  // Enter starts again wherever the focus is but on a control of its
  // own (a link, the note's disclosure, another button), and is not
  // typed into the new practice.
  window.addEventListener('keydown', (event) => {
    const control = event.target.closest?.('a, summary, button:not(#again)');
    if (!port.running && port.finished && event.key === 'Enter' && !control) {
      event.preventDefault();
      event.stopPropagation();
      start();
    }
  }, true);

  // The first practice once the program and the page's language are
  // in; the controls are made after the frame that shows the
  // introduction.
  const made = Promise.all([loading, language.ready]).then(([module]) => {
    kestrel = module;
    start();
    return port.idle();
  }).then(() => new Promise((resolve) => {
    const make = () => {
      if (!keypad) {
        controls();
        // The characters' widths, before a key paints a screen of them.
        kestrelMeasureWidths(term);
      }
      resolve();
    };
    // A page out of sight draws no frames: then a timer does it.
    const timer = setTimeout(make, 100);
    requestAnimationFrame(() => setTimeout(() => {
      clearTimeout(timer);
      make();
    }, 0));
  }));
})();
