// The box's room and fit: an addon of the terminal that lays out the
// page for the screen it is on and scales the box into the room left,
// when the window changes, when the note or the keypad opens or closes
// (fit()), and when the program asks for its box (CSI 8 ; rows ;
// columns t). It reads the keypad's element only, so that the keypad
// needs nothing of it but a call of fit().
'use strict';

window.KestrelLayout = class KestrelLayout {
  // A practice's plain text takes 80 columns, or fewer where 80 would
  // be too small to read; the program wraps its lines to them.
  static READABLE = window.kestrelFirstPaint.READABLE;  // CSS px (first.js)
  // The drill's rows are never made shorter than this for the sake of
  // its PC shape.
  static LOW = 16;  // CSS px

  // The page's elements: `main`, `about` (the note), `box`, `host` (the
  // terminal's element, scaled inside the box) and `keypad` (the
  // keypad's element).
  constructor(elements) {
    this.elements = elements;
    this.cell = null;  // a cell's size at scale 1
    this.scale = { x: 1, y: 1 };  // the box's, as fit() last set it
    this.measured = null;  // the box's room, as fit() last measured it
    this.aboutChosen = false;  // the learner opened or closed the note
    this.disposers = [];
  }

  activate(terminal) {
    this.terminal = terminal;
    const { about } = this.elements;
    this.listen(window, 'resize', () => this.fit());
    // The program asks for its box with CSI 8 ; rows ; columns t, in
    // order with what it draws.
    const handler = terminal.parser.registerCsiHandler({ final: 't' }, (params) => {
      if (params[0] !== 8) return false;
      const rows = params[1], cols = params[2];
      if (typeof rows === 'number' && typeof cols === 'number' && rows > 0 && cols > 0) {
        terminal.resize(cols, rows);
        // The room is as it was: only the terminal's size changed. Not
        // measured again, which in the middle of a write would lay out
        // the page (and the rows the resize drew) once more than the
        // next frame does.
        this.fit({ sameRoom: true });
      }
      return true;
    });
    this.disposers.push(() => handler.dispose());
    // The note folds away where it would take the box's room, until the
    // learner opens or closes it.
    this.listen(about.querySelector('summary'), 'click', () => { this.aboutChosen = true; });
    this.listen(about, 'toggle', () => this.fit());
    // The terminal finds the cell under the pointer from its cells'
    // size unscaled: each mouse event's point is taken back into the
    // unscaled box first, so that a drag or a double click selects the
    // cells under the pointer at any scale. Only the terminal reads a
    // mouse event's point on this page.
    for (const type of ['mousedown', 'mousemove', 'mouseup', 'click', 'dblclick', 'contextmenu', 'wheel']) {
      this.listen(window, type, (event) => this.unscale(event), true);
    }
  }

  unscale(event) {
    const { x, y } = this.scale;
    const screen = this.elements.host.querySelector('.xterm-screen');
    if (!screen || (x === 1 && y === 1)) return;
    const rect = screen.getBoundingClientRect();
    const clientX = rect.left + (event.clientX - rect.left) / x;
    const clientY = rect.top + (event.clientY - rect.top) / y;
    Object.defineProperty(event, 'clientX', { value: clientX, configurable: true });
    Object.defineProperty(event, 'clientY', { value: clientY, configurable: true });
  }

  // The keypad stands below the box, or beside it with the title on a
  // screen wider than tall (by the rules of first.js, which set the
  // first paint); the box fills the room the page's style leaves it.
  // The note about Kestrel folds away where it would take the box's
  // room, until the learner opens or closes it.
  room() {
    const { main, about, box, keypad } = this.elements;
    const first = window.kestrelFirstPaint;
    const beside = first.beside(!keypad.hidden);
    main.classList.toggle('beside', beside);
    if (!this.aboutChosen) {
      const open = first.aboutOpen(beside);
      if (about.open !== open) about.open = open;
    }
    // The room the page gives the box, not what the box took to scroll.
    box.style.minHeight = '';
    return { width: box.clientWidth, height: box.clientHeight };
  }

  // The columns of a practice's plain text, in the room there is now.
  plainColumns() {
    return Math.max(40, Math.min(80, Math.floor(this.room().width / KestrelLayout.READABLE)));
  }

  // The screen takes the room it has, at the top of the box, in its
  // middle across. Plain text keeps the font's shape; the drill
  // screen's 40 columns are twice as wide as the font's, as a PC's
  // 40-column text mode, unless that would make its rows shorter than
  // LOW: then its characters are narrower, down to the font's own
  // shape, and its rows as tall as the room allows. (Plain text of 40
  // columns, on the narrowest screens, takes the drill's shape too.)
  // Only the terminal's transform changes, which moves nothing else.
  // `sameRoom`: the room measured last still stands, as when only the
  // terminal's size changed.
  fit({ sameRoom = false } = {}) {
    const term = this.terminal;
    const { box, host } = this.elements;
    if (!this.cell) {
      const screen = host.querySelector('.xterm-screen');
      if (!screen || !screen.offsetWidth || !screen.offsetHeight) return;
      this.cell = { width: screen.offsetWidth / term.cols, height: screen.offsetHeight / term.rows };
    }
    const { cell } = this;
    const { width, height } = (sameRoom && this.measured) || this.room();
    this.measured = { width, height };
    const wide = width / (term.cols * cell.width), tall = height / (term.rows * cell.height);
    // Where the window is too short for the box (a page zoomed to 400%,
    // say), its characters still keep a readable width, as wide as the
    // window allows, and the page scrolls down to the rest of the box, as
    // it does to the rest of its own text; but the keypad, when it shows,
    // stays in view with the box.
    const keypadShown = !this.elements.keypad.hidden;
    const readable = keypadShown ? 0 : Math.min(wide, KestrelLayout.READABLE / cell.width);
    let sx, sy;
    if (term.cols === 40) {
      sy = Math.min(tall, wide / 2);
      if (sy * cell.height < KestrelLayout.LOW) sy = Math.min(tall, wide);
      sy = Math.max(sy, readable);
      sx = Math.min(wide, 2 * sy);
    } else {
      sx = sy = Math.max(Math.min(wide, tall), readable);
    }
    sx = Math.max(0.2, sx);
    sy = Math.max(0.2, sy);
    this.scale = { x: sx, y: sy };
    const shown = { width: term.cols * cell.width * sx, height: term.rows * cell.height * sy };
    const left = Math.max(0, (width - shown.width) / 2);
    host.style.transform = `translate(${left}px, 0) scale(${sx}, ${sy})`;
    box.style.minHeight = shown.height > height + 0.5 ? `${shown.height}px` : '';
  }

  listen(target, type, handler, capture = false) {
    target.addEventListener(type, handler, capture);
    this.disposers.push(() => target.removeEventListener(type, handler, capture));
  }

  dispose() {
    this.disposers.splice(0).forEach((undo) => undo());
  }
};
