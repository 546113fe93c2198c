// The page's live region for screen readers, and its "Read the screen"
// button. The words come from the program (the browser device reads
// them off the screen it shows); this only puts them where a screen
// reader hears them. xterm.js's own screen-reader mode stays off: it
// announces characters in the order they are written, which for a
// screen painted cell by cell is a jumble of digits and marks, and it
// drops every character that matches a key just typed.
'use strict';

window.createReader = ({ region, button }) => {
  let whole = '';
  // Words said since the live region last changed, and the waits for
  // that change.
  let pending = null;
  const waiters = [];

  // Each announcement is a new entry, so that the same words said twice
  // ("wrong", then "wrong" again) are heard twice.
  function announce(words) {
    if (!words) return;
    const entry = document.createElement('p');
    entry.textContent = words;
    region.replaceChildren(entry);
  }

  // A control of the page only: it reads, and never sends a key. A tap
  // or a click leaves the focus where it is, so the keys go on to the
  // terminal; keyboard users reach the button with Tab.
  button.addEventListener('mousedown', (event) => event.preventDefault());
  // The whole screen holds any words still to be heard.
  button.addEventListener('click', () => {
    pending = null;
    flush(whole);
  });

  // The live region changes after the frame that shows the key's echo,
  // not before it: a change of the page's elements costs that frame a
  // layout, and the learner sees the echo later. Of the words said
  // before that, at a fast typist's waits, the last are heard, as when
  // the region changed at each wait within one frame.
  function flush(more = null) {
    const words = [pending, more].filter((w) => w).join('\n');
    pending = null;
    announce(words);
    waiters.splice(0).forEach((resolve) => resolve());
  }

  return {
    // What changed at the program's wait, and the whole screen now.
    say(changed, screen) {
      whole = screen;
      if (!changed) return;
      const scheduled = pending !== null;
      pending = changed;
      if (scheduled) return;
      // A page out of sight draws no frames: then a timer does it.
      const timer = setTimeout(() => flush(), 100);
      requestAnimationFrame(() => setTimeout(() => {
        clearTimeout(timer);
        if (pending !== null) flush();
      }, 0));
    },
    // Words of the page's own (the end notice), at once, after any
    // still to be heard.
    announce: (words) => flush(words),
    // Resolves once the live region holds all that was said.
    settled() {
      return pending === null ? Promise.resolve() : new Promise((resolve) => waiters.push(resolve));
    },
  };
};
