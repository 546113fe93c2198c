// The keypad: a button for every key a practice needs, for touch
// screens, where the device's own keyboard covers half the screen and
// cannot send Ctrl-C. An addon of the terminal, in the manner of
// xterm.js's: a tap goes in as the very bytes the keyboard sends for the
// key (terminal.input, so onData fires as for a key typed), so the
// program cannot tell the two apart.
'use strict';

window.KestrelKeypad = class KestrelKeypad {
  // The keys, and the bytes each sends: what xterm.js sends for that
  // key, and Ctrl-C for Stop. The page's layout places them; Tab goes
  // through them row by row as they stand.
  static keys = new Map([
    ['7', '7'], ['8', '8'], ['9', '9'], ['0', '0'], ['-', '-'], ['Backspace', '\x7f'],
    ['4', '4'], ['5', '5'], ['6', '6'], ['y', 'y'], ['n', 'n'], ['Stop', '\x03'],
    ['1', '1'], ['2', '2'], ['3', '3'], ['Enter', '\r'],
  ]);
  // What a key shows where it is not its name: the minus sign is named
  // "-", the character the keyboard's minus key types.
  static labels = { 'Backspace': '\u232b', '-': '\u2212' };
  // The page's layout places each key in the grid area key-NAME.
  static areas = { '-': 'minus' };
  // Stop asks first: the first tap turns it into this, and only a second
  // tap within CONFIRM_MS stops; any other key, or the time running out,
  // puts it back.
  static CONFIRM = 'Stop?';
  static CONFIRM_MS = 3000;

  // `element` takes the buttons; `toggle` is the button that shows and
  // hides them; `onChange` is told when they show or hide.
  constructor(element, toggle, onChange) {
    this.element = element;
    this.toggle = toggle;
    this.onChange = onChange;
    this.disposers = [];
    this.sends = new Map();  // keys that send another text than their own
    this.confirming = null;  // Stop's first tap: its button and timer
  }

  activate(terminal) {
    this.terminal = terminal;
    // What dispose() puts back.
    const { element, toggle } = this;
    const textarea = terminal.textarea;
    const attribute = (target, name) => {
      const before = target?.getAttribute(name) ?? null;
      this.disposers.push(() => {
        if (!target) return;
        if (before === null) target.removeAttribute(name);
        else target.setAttribute(name, before);
      });
    };
    attribute(textarea, 'inputmode');
    attribute(toggle, 'aria-pressed');
    const hidden = element.hidden;
    this.disposers.push(() => {
      element.hidden = hidden;
      element.replaceChildren();
    });
    for (const name of KestrelKeypad.keys.keys()) {
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = KestrelKeypad.labels[name] ?? name;
      if (button.textContent !== name) button.setAttribute('aria-label', name);
      button.dataset.key = name;
      button.style.gridArea = `key-${KestrelKeypad.areas[name] ?? name}`;
      this.element.append(button);
    }
    // A tap leaves the focus where it is, so the physical keyboard goes
    // on typing into the terminal; keyboard users still reach the
    // buttons with Tab.
    this.listen(this.element, 'mousedown', (event) => event.preventDefault());
    // A finger, a pen or a mouse sends its key as it lifts from the key
    // it went down on, not at the click the browser makes of the tap a
    // frame or two later; each finger of several its own key. A click
    // without a press before it (Enter or Space on a focused key, a
    // screen reader's activation) sends the key too.
    const pressed = new Map();  // pointer id -> the key it went down on
    // Keys a lift sent -> when: the click the browser may make of that
    // tap follows within the moment, and sends nothing more.
    const sent = new Map();
    const send = (button) => {
      const name = button.dataset.key;
      if (name === 'Stop' && !this.confirming) {
        this.confirm(button);
        return;
      }
      this.terminal.input(this.sends.get(name) ?? KestrelKeypad.keys.get(name), true);
    };
    // Every key that reaches the terminal, from the keypad or the
    // keyboard, Stop's second tap too, puts Stop back as it was.
    const data = terminal.onData(() => this.unconfirm());
    this.disposers.push(() => {
      data.dispose();
      this.unconfirm();
    });
    this.listen(this.element, 'pointerdown', (event) => {
      const button = this.button(event.target);
      if (!button) return;
      pressed.set(event.pointerId, button);
      // A touch's later events go to where it went down; released, its
      // lift goes to the key it lifts from.
      if (button.hasPointerCapture(event.pointerId)) button.releasePointerCapture(event.pointerId);
    });
    this.listen(this.element, 'pointercancel', (event) => pressed.delete(event.pointerId));
    this.listen(this.element, 'pointerup', (event) => {
      const button = pressed.get(event.pointerId);
      pressed.delete(event.pointerId);
      if (!button || button !== this.button(event.target)) return;
      sent.set(button, event.timeStamp);
      send(button);
    });
    this.listen(this.element, 'click', (event) => {
      const button = this.button(event.target);
      if (!button) return;
      const lifted = sent.get(button);
      sent.delete(button);
      if (lifted === undefined || event.timeStamp - lifted > 1000) send(button);
    });
    // The keys go on to the terminal after the keypad shows or hides.
    this.listen(this.toggle, 'mousedown', (event) => event.preventDefault());
    this.listen(this.toggle, 'click', () => {
      this.show(this.element.hidden);
      this.terminal.focus();
    });
    // As the keypad changes shape (six keys a row or four), Tab's order
    // and the size of each label follow.
    const observer = new ResizeObserver(() => {
      this.order();
      this.fitLabels();
    });
    observer.observe(this.element);
    this.disposers.push(() => observer.disconnect());
    // Shown or hidden as the page has it.
    this.show(!this.element.hidden);
  }

  // The keys in the order they stand, row by row, so that Tab follows
  // them; the focus stays on the key that had it.
  order() {
    const buttons = [...this.element.children];
    const at = new Map(buttons.map((b) => {
      const r = b.getBoundingClientRect();
      return [b, [Math.round(r.top), r.left]];
    }));
    const sorted = [...buttons].sort((a, b) => at.get(a)[0] - at.get(b)[0] || at.get(a)[1] - at.get(b)[1]);
    if (sorted.every((b, i) => b === buttons[i])) return;
    const focused = this.element.contains(document.activeElement) ? document.activeElement : null;
    this.element.append(...sorted);
    focused?.focus({ preventScroll: true });
  }

  // Each label in its key: a word too wide for it (a translation, Stop's
  // question) is drawn smaller until it fits.
  fitLabels() {
    if (this.element.hidden) return;
    const range = document.createRange();
    for (const button of this.element.children) {
      button.style.fontSize = '';
      range.selectNodeContents(button);
      const text = range.getBoundingClientRect().width, room = button.clientWidth - 6;
      if (text > room && room > 0) {
        const size = parseFloat(getComputedStyle(button).fontSize);
        button.style.fontSize = `${Math.floor(size * room / text * 10) / 10}px`;
      }
    }
  }

  get shown() { return !this.element.hidden; }

  // Stop's first tap: the key asks for a second one, for a while.
  confirm(button) {
    const label = button.textContent;
    this.confirming = { button, label, timer: setTimeout(() => this.unconfirm(), KestrelKeypad.CONFIRM_MS) };
    button.textContent = this.asking ?? KestrelKeypad.CONFIRM;
    button.dataset.confirming = '';
    this.fitLabels();
  }

  unconfirm() {
    if (!this.confirming) return;
    const { button, label, timer } = this.confirming;
    this.confirming = null;
    clearTimeout(timer);
    button.textContent = label;
    delete button.dataset.confirming;
    this.fitLabels();
  }

  show(shown) {
    this.element.hidden = !shown;
    this.toggle.setAttribute('aria-pressed', String(shown));
    // While the keypad shows, focusing the terminal (a tap on the box)
    // does not raise the device's own keyboard.
    const textarea = this.terminal.textarea;
    if (shown) textarea.setAttribute('inputmode', 'none');
    else textarea.removeAttribute('inputmode');
    this.fitLabels();
    this.onChange?.(shown);
  }

  // Gives the key `name` the face `label`, the text `sends` (a
  // translation's letter), the name `spoken` for screen readers, and
  // for Stop the face `asking` of its first tap.
  relabel(name, { label, sends, spoken, asking }) {
    const button = this.element.querySelector(`button[data-key="${name}"]`);
    if (!button) return;
    if (this.confirming?.button === button) this.unconfirm();
    if (asking) this.asking = asking;
    button.textContent = label;
    if (spoken) button.setAttribute('aria-label', spoken);
    else button.removeAttribute('aria-label');
    if (sends) this.sends.set(name, sends);
    this.fitLabels();
  }

  // The key `target` is or stands in, if any.
  button(target) {
    const button = target?.closest?.('button');
    return button && this.element.contains(button) ? button : null;
  }

  listen(target, type, handler) {
    target.addEventListener(type, handler);
    this.disposers.push(() => target.removeEventListener(type, handler));
  }

  // Puts back everything activate() changed: the buttons and the
  // listeners go, and the keypad's element, its toggle and the
  // terminal's text area are as they were before.
  dispose() {
    this.disposers.splice(0).reverse().forEach((undo) => undo());
  }
};
