// A picture of Kestrel in a terminal, for the README: the program runs
// in tmux (80x25, on a private socket) up to the middle of the worked
// example, the pane is captured with its colours (capture-pane -p -e),
// and xterm.js in headless Chromium draws the capture for a screenshot.
//   node screenshot-terminal.mjs KESTREL OUT.png   (KESTREL: the built program)
import { execFileSync } from 'node:child_process';
import { createRequire } from 'node:module';
import { resolve } from 'node:path';
import { launch } from './test/browser.mjs';

const [program, out] = process.argv.slice(2);
if (!program || !out) {
  console.error('usage: node screenshot-terminal.mjs KESTREL OUT.png');
  process.exit(2);
}
const kestrel = resolve(program);
const socket = `kestrel-shot-${process.pid}`;
const tmux = (...args) => execFileSync('tmux', ['-L', socket, '-f', '/dev/null', ...args],
  { encoding: 'utf8', env: { ...process.env, TMUX: '' } });
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
async function waitFor(text) {
  for (let i = 0; i < 50; i++) {
    if (tmux('capture-pane', '-p', '-t', 'shot').includes(text)) return;
    await sleep(100);
  }
  throw new Error(`"${text}" does not appear`);
}
async function type(keys) {
  tmux('send-keys', '-t', 'shot', '-l', keys);
  tmux('send-keys', '-t', 'shot', 'Enter');
}

let capture;
try {
  tmux('new-session', '-d', '-x', '80', '-y', '25', '-s', 'shot', 'env', 'LANG=C.UTF-8', kestrel);
  await waitFor('Now type one of the numbers');
  await type('11');
  await waitFor('Press any key');
  tmux('send-keys', '-t', 'shot', 'x');
  await waitFor('number?');
  await type('123456');
  await waitFor('add the neighbour');
  await type('6');
  await waitFor('correct');
  await type('11');
  await sleep(300);
  capture = tmux('capture-pane', '-p', '-e', '-t', 'shot');
} finally {
  try { tmux('kill-server'); } catch { /* already gone */ }
}

const require = createRequire(import.meta.url);
const browser = await launch();
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 1000, height: 600 });
  await page.setContent('<body style="margin:0;background:#1b1b1f"><div id="t" style="display:inline-block;padding:8px;background:#000"></div></body>');
  await page.addStyleTag({ path: require.resolve('@xterm/xterm/css/xterm.css') });
  await page.addScriptTag({ path: require.resolve('@xterm/xterm/lib/xterm.js') });
  await page.evaluate((text) => new Promise((resolve) => {
    const term = new window.Terminal({ cols: 80, rows: 25, fontSize: 18, scrollback: 0,
      fontFamily: '"DejaVu Sans Mono", monospace', theme: { background: '#000000', black: '#000000' } });
    term.open(document.getElementById('t'));
    term.write(text.replace(/\n$/, '').replace(/\n/g, '\r\n'), () => requestAnimationFrame(() => requestAnimationFrame(resolve)));
  }), capture);
  await (await page.$('#t')).screenshot({ path: out });
} finally {
  await browser.close();
}
console.log(`wrote ${out}`);
