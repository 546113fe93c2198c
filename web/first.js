// Settles before the first paint what the scripts would otherwise
// change after it, so that nothing on the page moves as they arrive:
// whether the keypad shows, whether it and the header stand beside the
// box, whether the note about Kestrel stands open, and whether the note
// about working offline takes its line. The build writes this into
// index.html, at the end of its main part; the layout (layout.js) keeps
// to the same rules after.
'use strict';

window.kestrelFirstPaint = (() => {
  // A plain character's least width, in CSS px: the box never makes its
  // characters narrower for want of room.
  const READABLE = 7.5;
  // Whether the window matches the media query `query`. Its em is the
  // browser's font size, which the page's text takes; asked this way,
  // the questions below need no style nor layout of a page not yet
  // painted (getComputedStyle and innerWidth would force both).
  const matches = (query) => window.matchMedia(query).matches;
  // The header and the keypad stand beside the box on a screen wider
  // than tall where the box keeps the drill's 40 columns readable next
  // to their column of 14em (not at 400% zoom, 320 px wide), when the
  // keypad shows or the screen is short.
  function beside(keypadShown) {
    return matches(`(orientation: landscape) and (width >= calc(14em + ${40 * READABLE}px))`)
      && (keypadShown || matches('(height < 600px)'));
  }
  // The note about Kestrel stands open where it takes none of the box's
  // room that the box needs: a window of 600 by 700 px at the usual
  // font size, larger as the learner's font is.
  function aboutOpen(isBeside) {
    return !isBeside && matches('(width >= 37.5em) and (height >= 43.75em)');
  }

  // The keypad shows at once where the main pointer is a finger: its
  // room is kept from now, before its keys are made.
  const touch = window.matchMedia('(pointer: coarse)').matches;
  document.getElementById('keypad').hidden = !touch;
  document.getElementById('show-keypad').setAttribute('aria-pressed', String(touch));
  const isBeside = beside(touch);
  document.querySelector('main').classList.toggle('beside', isBeside);
  document.getElementById('about').open = aboutOpen(isBeside);
  // Served from a web server, where the page cannot be kept for use
  // offline: over plain http from another machine (no secure context,
  // so no service worker), or in a browser without service workers.
  let offline = null;
  if (/^https?:$/.test(location.protocol)) {
    if (!window.isSecureContext) offline = 'insecure';
    else if (!navigator.serviceWorker) offline = 'unable';
  }
  // Hidden by the learner, it stays so for the visit (the storage asked
  // only where there is a note: opening it costs a page's first paint).
  const KEY = 'kestrel-offline-note';
  const note = document.getElementById('offline');
  let hidden = false;
  if (offline) {
    try {
      hidden = sessionStorage.getItem(KEY) === 'hidden';
    } catch {
      hidden = false;
    }
  }
  note.hidden = !offline || hidden;
  return {
    READABLE, beside, aboutOpen, touch, offline,
    // Hides the note for the rest of the visit.
    hideNote() {
      note.hidden = true;
      try {
        sessionStorage.setItem(KEY, 'hidden');
      } catch {
        // Kept for this page only.
      }
    },
  };
})();
