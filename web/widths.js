// The widths of the terminal's characters, measured ahead. xterm.js's
// DOM renderer measures each character the first time it draws it, in
// the middle of drawing a frame: a layout of the page for each new
// character, so that the key that paints a screen of new characters
// (the drill, a rule's text) waits for a dozen layouts. Once the
// introduction shows, `kestrelMeasureWidths(terminal)` measures the
// printable ASCII characters not measured yet, plain and bold (bright),
// in one layout, with the renderer's own measuring elements, and puts
// them in its cache, as its own measure would. It reaches into the
// renderer (xterm.js 6): where that is not as expected, it does
// nothing, and the renderer measures as before.
'use strict';

window.kestrelMeasureWidths = (terminal) => {
  const cache = terminal._core?._renderService?._renderer?.value?._widthCache;
  const [regular, bold] = cache?._measureElements ?? [];
  const flat = cache?._flat, holey = cache?._holey;
  if (!regular?.parentNode || !bold?.parentNode || !(flat instanceof Float32Array) || !(holey instanceof Map)) return;
  // As the cache measures them: a character repeated, and the width of
  // the run divided back (the measuring elements stand apart, each
  // placed absolutely, so that one does not move another).
  const REPEAT = 32, UNSET = -9999;
  const spans = [];
  for (let code = 0x20; code < 0x7f; code++) {
    const c = String.fromCharCode(code);
    for (const [element, known, keep] of [
      [regular, flat[code] !== UNSET, (width) => { flat[code] = width; }],
      [bold, holey.has(`${c}B`), (width) => holey.set(`${c}B`, width)],
    ]) {
      if (known) continue;
      const span = element.cloneNode(false);
      span.textContent = c.repeat(REPEAT);
      spans.push({ span, keep });
    }
  }
  regular.parentNode.append(...spans.map(({ span }) => span));
  for (const { span, keep } of spans) {
    const width = span.offsetWidth / REPEAT;
    if (width > 0) keep(width);
  }
  spans.forEach(({ span }) => span.remove());
};
