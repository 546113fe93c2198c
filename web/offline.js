// Makes the page an app that works with no network, where it is served
// from a web server: the app's manifest, and the service worker
// (sw.js) that keeps the site. Opened from disk (file://) neither can
// load, and the page works as it is. Where a server's page cannot be
// kept (plain http from another machine, where browsers allow no
// service worker, or a browser without them), a note above the box says
// so and why, before the network is gone.
'use strict';

(() => {
  if (!/^https?:$/.test(location.protocol)) return;
  const { t, ready } = window.kestrelLanguage;
  const notes = () => ({
    // TRANSLATORS: the note above the box on a page served over plain
    // http from another machine, where it cannot be kept for offline use.
    insecure: t('This page will not work offline here: a browser keeps a page for use offline only when it comes over https.'),
    // TRANSLATORS: the note above the box in a browser that cannot keep
    // the page for offline use.
    unable: t('This page will not work offline in this browser: it cannot keep the page for use offline.'),
  });
  const note = document.getElementById('offline');
  // Said once the page's language is in.
  const tell = (which) => ready.then(() => {
    note.textContent = notes()[which];
    note.hidden = false;
  });
  if (!window.isSecureContext) {
    tell('insecure');
    return;
  }
  if (!navigator.serviceWorker) {
    tell('unable');
    return;
  }
  const manifest = document.createElement('link');
  manifest.rel = 'manifest';
  manifest.href = 'manifest.webmanifest';
  document.head.append(manifest);
  navigator.serviceWorker.register('sw.js').catch((error) => {
    console.warn(`Kestrel will not work offline here: ${error.message}`);
    tell('unable');
  });
})();
