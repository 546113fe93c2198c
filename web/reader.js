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
  button.addEventListener('click', () => announce(whole));

  return {
    // What changed at the program's wait, and the whole screen now.
    say(changed, screen) {
      whole = screen;
      announce(changed);
    },
    announce,
  };
};
