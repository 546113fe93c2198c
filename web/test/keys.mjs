// The key scripts of key-scripts.txt, read as the in-process test reads
// them, typed on the page as a learner would; and the page's screen in
// the canonical form the in-process test writes to key-screens.txt.
import { readFileSync } from 'node:fs';

const NAMED = {
  Enter: 'Enter', Backspace: 'Backspace', Escape: 'Escape',
  Up: 'ArrowUp', Down: 'ArrowDown', Left: 'ArrowLeft', Right: 'ArrowRight',
  Home: 'Home', End: 'End', F1: 'F1', F5: 'F5', F12: 'F12',
};

// [{name, segments: [[{text} | {key} | {paste}], ...]}]
export function readKeyScripts(path) {
  const texts = [];
  for (const line of readFileSync(path, 'utf8').split('\n')) {
    if (!line || line.startsWith('#')) continue;
    if (line.startsWith(' ')) {
      texts.at(-1).keys += line.trimStart();
      continue;
    }
    const colon = line.indexOf(': ');
    if (colon < 0) throw new Error(`no "name: keys": ${line}`);
    texts.push({ name: line.slice(0, colon), keys: line.slice(colon + 2) });
  }
  return texts.map(({ name, keys }) => {
    const segments = [[]];
    for (const [, text, word] of keys.matchAll(/([^{]+)|\{([^}]*)\}/g)) {
      if (text) segments.at(-1).push({ text });
      else if (word === 'check') segments.push([]);
      else if (word.startsWith('paste:')) segments.at(-1).push({ paste: word.slice(6) });
      else if (NAMED[word]) segments.at(-1).push({ key: NAMED[word] });
      else throw new Error(`${name}: no key {${word}}`);
    }
    return { name, segments };
  });
}

// {"name i": screen} from key-screens.txt.
export function readScreens(path) {
  const screens = {};
  let current = null;
  for (const line of readFileSync(path, 'utf8').split('\n')) {
    if (line.startsWith('== ')) screens[current = line.slice(3)] = '';
    else if (current !== null && line) screens[current] += `${line}\n`;
  }
  return screens;
}

export async function typeKeys(page, keys) {
  for (const k of keys) {
    if (k.text) await page.keyboard.type(k.text);
    else if (k.key) await page.keyboard.press(k.key);
    else await page.evaluate((text) => window.kestrelTerminal.paste(text), k.paste);
  }
}

// Runs in the page: what the terminal shows, as the in-process test
// writes it. Colours go back from ANSI to the PC's numbers.
export function canonicalScreen() {
  const term = window.kestrelTerminal, buffer = term.buffer.active;
  const pc = [0, 4, 2, 6, 1, 5, 3, 7];
  const line = (y) => buffer.getLine(buffer.baseY + y);
  if (term.cols !== 40) {
    const rows = [];
    for (let y = 0; y < term.rows; y++) rows.push(line(y).translateToString(true).replace(/ +$/, ''));
    while (rows.length && !rows.at(-1)) rows.pop();
    return `plain\n${rows.map((row) => `|${row}\n`).join('')}`;
  }
  let chars = '', colours = '';
  const cell = buffer.getNullCell();
  for (let y = 0; y < term.rows; y++) {
    chars += '|';
    colours += '|';
    for (let x = 0; x < term.cols; x++) {
      line(y).getCell(x, cell);
      // The second cell of a wide character: no glyph of its own, the
      // colour of the first.
      if (cell.getWidth() === 0) {
        colours += colours.at(-1);
        continue;
      }
      const ch = cell.getChars() || ' ';
      if (ch === ' ') {
        chars += ' ';
        colours += '.';
        continue;
      }
      chars += ch;
      if (!cell.isFgPalette()) {
        colours += '?';
        continue;
      }
      const ansi = cell.getFgColor();
      colours += (pc[ansi & 7] + (ansi >= 8 || cell.isBold() ? 8 : 0)).toString(16);
    }
    chars += '|\n';
    colours += '|\n';
  }
  return `drill\ncursor ${buffer.cursorY + 1} ${buffer.cursorX + 1}\n${chars}${colours}`;
}

// The keypad's names for the keys of a segment, or null when one of
// them is not on the keypad: each character names its own key.
export function keypadNames(keys) {
  const names = [];
  for (const k of keys) {
    if (k.text) names.push(...k.text);
    else if (k.key === 'Enter' || k.key === 'Backspace') names.push(k.key);
    else return null;
  }
  return names;
}

// Taps the keypad's key of that accessible name, by touch, and waits
// until the page has taken it, as a finger would wait for the echo.
export async function tap(page, name, { wait = true } = {}) {
  const button = await page.$(`::-p-aria([name="${name}"][role="button"])`);
  if (!button) throw new Error(`no key "${name}" on the keypad`);
  const { x, y, width, height } = await button.boundingBox();
  await button.dispose();
  await page.touchscreen.tap(x + width / 2, y + height / 2);
  if (wait) await page.evaluate(() => window.kestrelTest.idle());
}
