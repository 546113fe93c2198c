// A long paste on the page, measured as the learner would feel it: for
// the browser tests and the benchmark.

// Runs in the page: from now on, the longest gap between two frames and
// the largest write to the terminal (window.kestrelSeen), and when the
// end notice shows next (window.kestrelOverAt, by Date.now()).
function watchPainting() {
  window.kestrelSeen = { gap: 0, write: 0 };
  window.kestrelOverAt = undefined;
  if (window.kestrelWatching) return;
  window.kestrelWatching = true;
  let last = performance.now();
  const frame = (now) => {
    window.kestrelSeen.gap = Math.max(window.kestrelSeen.gap, now - last);
    last = now;
    requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);
  const term = window.kestrelTerminal, write = term.write.bind(term);
  term.write = (data, done) => {
    window.kestrelSeen.write = Math.max(window.kestrelSeen.write, data.length);
    write(data, done);
  };
  const over = document.getElementById('over');
  new MutationObserver(() => { if (!over.hidden) window.kestrelOverAt ??= Date.now(); })
    .observe(over, { attributes: true });
}

const paste = (page, text) => page.evaluate((t) => window.kestrelTerminal.paste(t), text);

// Pastes `text` and waits until the program has read it all: the time
// that took (ms), the longest gap between frames meanwhile (ms), the
// largest write to the terminal (bytes) and the program's memory after
// it (bytes).
export async function pasteWhole(page, text) {
  await page.evaluate(watchPainting);
  const started = performance.now();
  await paste(page, text);
  await page.evaluate(() => window.kestrelTest.idle());
  const took = performance.now() - started;
  const { gap, write } = await page.evaluate(() => window.kestrelSeen);
  return { took, gap, write, memory: await page.evaluate(() => window.kestrelTest.memory()) };
}

// Pastes `text` and sends Ctrl-C `after` ms later, at once, whether the
// page is busy or not: the ms from Ctrl-C to the end notice shown.
export async function stopDuringPaste(page, text, after = 200) {
  await page.evaluate(watchPainting);
  const pasted = paste(page, text);
  await new Promise((resolve) => setTimeout(resolve, after));
  await page.keyboard.down('Control');
  const sent = Date.now();
  await page.keyboard.press('c');
  await page.keyboard.up('Control');
  const shown = await (await page.waitForFunction(() => window.kestrelOverAt)).jsonValue();
  await pasted;
  return shown - sent;
}
