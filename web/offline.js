// Makes the page an app that works with no network, where it is served
// from a web server: the app's manifest, and the service worker
// (sw.js) that keeps the site. Opened from disk (file://) neither can
// load, and the page works as it is.
'use strict';

if (/^https?:$/.test(location.protocol)) {
  const manifest = document.createElement('link');
  manifest.rel = 'manifest';
  manifest.href = 'manifest.webmanifest';
  document.head.append(manifest);
  navigator.serviceWorker?.register('sw.js').catch((error) => {
    console.warn(`Kestrel will not work offline here: ${error.message}`);
  });
}
