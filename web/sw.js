// The site's service worker: keeps every file of the site, as this
// build made it, in a cache named after the build, and answers the
// page's requests from there, so that the page and the installed app
// start with no network. A new build's worker fills a cache of its own
// on the next visit (which still shows the old build) and drops the
// old one; the visit after, or a reload, shows the new build. The build
// writes `site` ({ cache, files }) above this.
'use strict';

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(site.cache);
    // Past the browser's HTTP cache, which may still hold an older build.
    await cache.addAll(site.files.map((name) => new Request(name, { cache: 'reload' })));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name !== site.cache && name.startsWith(site.prefix)) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

// The site's files not in the cache (the learner or the browser
// deleted it, or some of it), fetched again and kept; with no network
// they stay missing until a visit that has one.
async function refill() {
  const cache = await caches.open(site.cache);
  const missing = [];
  for (const name of site.files) {
    if (!await cache.match(name)) missing.push(name);
  }
  await Promise.all(missing.map(async (name) => {
    const response = await fetch(new Request(name, { cache: 'reload' }));
    if (response.ok) await cache.put(name, response);
  })).catch(() => {});
}

self.addEventListener('fetch', (event) => {
  const { request } = event;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // Each visit makes the cache whole again, after the page is answered.
  if (request.mode === 'navigate') event.waitUntil(refill());
  event.respondWith((async () => {
    const cache = await caches.open(site.cache);
    // The site's folder itself ("./", the start URL) is its page.
    const folder = new URL(request.url).pathname === new URL(self.registration.scope).pathname;
    const kept = await cache.match(folder ? 'index.html' : request, { ignoreSearch: true });
    return kept ?? fetch(request);
  })());
});
