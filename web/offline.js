// Makes the page an app that works with no network, where it is served
// from a web server: the app's manifest, and the service worker
// (sw.js) that keeps the site. Opened from disk (file://) neither can
// load, and the page works as it is. Where a server's page cannot be
// kept (plain http from another machine, where browsers allow no
// service worker, or a browser without them), the note under the
// header says so and why, in one line, in the page's language, until
// the learner hides it (its line is kept from the first paint).
'use strict';

(() => {
  if (!/^https?:$/.test(location.protocol)) return;
  const { t } = window.kestrelLanguage;
  const first = window.kestrelFirstPaint;
  const notes = {
    // TRANSLATORS: the note above the box on a page served over plain
    // http from another machine, where it cannot be kept for offline use.
    insecure: () => t('This page will not work offline here: a browser keeps a page for use offline only when it comes over https.'),
    // TRANSLATORS: the note above the box in a browser that cannot keep
    // the page for offline use.
    unable: () => t('This page will not work offline in this browser: it cannot keep the page for use offline.'),
  };
  const note = document.getElementById('offline');
  const text = document.getElementById('offline-text');
  let told = null;
  const sign = document.getElementById('offline-sign');
  const tell = (kind) => {
    told = kind;
    text.textContent = text.title = notes[kind]();
    sign.setAttribute('aria-label', text.textContent);
  };
  // A tap on the line, or on the sign that stands for it on the
  // narrowest screens, shows it whole, or as it was again.
  const whole = () => sign.setAttribute('aria-expanded', String(note.classList.toggle('whole')));
  text.addEventListener('click', whole);
  sign.addEventListener('click', whole);
  document.getElementById('offline-hide').addEventListener('click', () => first.hideNote());
  // The app's manifest in the page's language (the build writes one
  // for each), so that the app installed starts in it, under its name
  // in it.
  const manifest = document.createElement('link');
  manifest.rel = 'manifest';
  const link = () => {
    const { code } = window.kestrelLanguage;
    manifest.href = code === 'en' ? 'manifest.webmanifest' : `manifest-${code}.webmanifest`;
  };
  // The page's language changed: the note and the manifest follow.
  new MutationObserver(() => {
    if (told) tell(told);
    link();
  }).observe(document.documentElement, { attributes: true, attributeFilter: ['lang'] });
  if (first.offline) {
    tell(first.offline);
    return;
  }
  link();
  document.head.append(manifest);
  navigator.serviceWorker.register('sw.js').catch((error) => {
    console.warn(`Kestrel will not work offline here: ${error.message}`);
    tell('unable');
    note.hidden = false;
  });
})();
