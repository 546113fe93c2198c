// The page served from 127.0.0.1 as an app: installable, its service
// worker in control after the first visit with the whole site in a
// cache named after the build, a new build's cache taking the old one's
// place, a reload with no network that plays a whole drill, and a
// deleted cache whole again after one visit; from another machine over
// plain http, the note that it will not work offline.
// Chromium through CDP; in Firefox, which has no CDP, the network is cut
// off by stopping the server.
import assert from 'node:assert/strict';
import { readFileSync, readdirSync, statSync } from 'node:fs';
import { readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { after, before, describe, it } from 'node:test';
import { launch, siteDir } from './browser.mjs';
import { canonicalScreen } from './keys.mjs';
import { idle, serveSite, type, watch } from './session.mjs';
import { parsePo } from './po.mjs';

// `english` as the catalogue of `lang` has it, or the English.
function tr(lang, english) {
  if (lang === 'en') return english;
  const entry = parsePo(readFileSync(new URL(`../../po/${lang}.po`, import.meta.url), 'utf8'))
    .find((e) => e.id === english && e.ctxt === undefined);
  return entry?.str || english;
}

// The site's files, those of its folders (lang/) as "lang/de.js".
const siteFiles = () => readdirSync(siteDir, { recursive: true })
  .filter((f) => statSync(join(siteDir, f)).isFile()).map((f) => f.split('\\').join('/'));

const chromium = process.env.KESTREL_BROWSER !== 'firefox';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

// The service worker's script, once one controls the page.
const controller = (page) => page.evaluate(async () => {
  await navigator.serviceWorker.ready;
  if (!navigator.serviceWorker.controller) {
    await new Promise((resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve, { once: true }));
  }
  return navigator.serviceWorker.controller.scriptURL;
});

// The caches' names, and the files each one keeps.
const cached = (page) => page.evaluate(async () => {
  const kept = {};
  for (const name of await caches.keys()) {
    const requests = await (await caches.open(name)).keys();
    kept[name] = requests.map((r) => new URL(r.url).pathname.slice(1)).sort();
  }
  return kept;
});

async function drillRow(page, y) {
  const lines = (await page.evaluate(canonicalScreen)).split('\n');
  assert.equal(lines[0], 'drill');
  return lines[1 + y].slice(1, -1);
}

// Cuts the page off the network: through CDP in Chromium, by stopping
// the server in Firefox.
async function goOffline(page, site) {
  if (chromium) {
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', {
      offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1,
    });
  } else {
    await site.close();
  }
}

// Plays the drill of 11 times 27 to its closing question.
async function playDrill(page) {
  await type(page, '11', '\n', 'x', '27', '\n');
  assert.match(await drillRow(page, 12), /2 +7 \+ {2}0/);
  await type(page, '7', '\n', '9', '\n', '2', '\n');
  assert.equal((await drillRow(page, 15)).replace(/ /g, ''), String(11 * 27));
  assert.match(await drillRow(page, 3), /^do you wish to continue \(y\/n\)\?/);
}

describe('installed and offline', () => {
  it('installs, keeps the whole site, takes a new build, and plays a drill with no network', { timeout: 60_000 }, async () => {
    const site = await serveSite();
    try {
      const page = watch(await browser.newPage(), (url) => url.startsWith(site.url));
      await page.goto(site.url);
      await idle(page);
      assert.equal(await controller(page), `${site.url}sw.js`);
      const cdp = chromium ? await page.createCDPSession() : null;
      if (cdp) {
        const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
        assert.deepEqual(installabilityErrors, []);
      }

      // Every file of the site but the worker itself, in one cache named
      // as the worker names it.
      const worker = await readFile(join(siteDir, 'sw.js'), 'utf8');
      const name = worker.match(/cache: '(kestrel-[0-9a-f]{16})'/)[1];
      const files = siteFiles().filter((f) => f !== 'sw.js').sort();
      assert.deepEqual(await cached(page), { [name]: files });
      const size = siteFiles().reduce((sum, f) => sum + statSync(join(siteDir, f)).size, 0);
      assert.ok(size <= 1024 * 1024, `the whole site to keep is at most 1 MB: ${size} bytes`);

      // A new build: its worker's cache replaces the old one on the next
      // visit.
      site.replace('sw.js', worker.replace(name, 'kestrel-0000000000000000'));
      await page.reload();
      await idle(page);
      await page.waitForFunction(async () => (await caches.keys()).join() === 'kestrel-0000000000000000');
      assert.deepEqual(await cached(page), { 'kestrel-0000000000000000': files });

      if (cdp) {
        await cdp.send('Network.enable');
        await cdp.send('Network.emulateNetworkConditions', {
          offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1,
        });
      } else {
        await site.close();
      }
      const asked = site.requests.length;
      await page.reload();
      await idle(page);
      await type(page, '11', '\n', 'x', '27', '\n');
      assert.match(await drillRow(page, 12), /2 +7 \+ {2}0/);
      await type(page, '7', '\n', '9', '\n', '2', '\n');
      assert.equal((await drillRow(page, 15)).replace(/ /g, ''), String(11 * 27));
      assert.match(await drillRow(page, 3), /^do you wish to continue \(y\/n\)\?/);
      assert.equal(site.requests.length, asked, 'nothing reached the server');
      assert.deepEqual(page.problems, []);
      await page.close();
    } finally {
      await site.close();
    }
  });

  it('fills a deleted cache again on one visit with a network, then plays a drill with none', { timeout: 60_000 }, async () => {
    const site = await serveSite();
    try {
      const page = watch(await browser.newPage(), (url) => url.startsWith(site.url));
      await page.goto(site.url);
      await idle(page);
      await controller(page);
      const files = siteFiles().filter((f) => f !== 'sw.js').sort();
      await page.waitForFunction(async (count) => {
        const names = await caches.keys();
        return names.length === 1 && (await (await caches.open(names[0])).keys()).length === count;
      }, {}, files.length);
      const [name] = Object.keys(await cached(page));

      // The cache deleted mid-practice, then the drill goes on, and one
      // visit with the network makes it whole again; a file the server
      // fails to send is not kept in its place, and comes on the next.
      await page.evaluate(async () => { for (const n of await caches.keys()) await caches.delete(n); });
      await type(page, '11', '\n', 'x', '27', '\n');
      assert.match(await drillRow(page, 12), /2 +7 \+ {2}0/);
      site.fail('xterm-LICENSE.txt');
      await page.reload();
      await idle(page);
      await page.waitForFunction(async (cache, count) => (await caches.has(cache))
        && (await (await caches.open(cache)).keys()).length >= count - 1, {}, name, files.length);
      assert.deepEqual(await cached(page), { [name]: files.filter((f) => f !== 'xterm-LICENSE.txt') });
      site.fail('xterm-LICENSE.txt', false);
      await page.reload();
      await idle(page);
      await page.waitForFunction(async (cache, count) => (await caches.has(cache))
        && (await (await caches.open(cache)).keys()).length === count, {}, name, files.length);
      assert.deepEqual(await cached(page), { [name]: files });

      await goOffline(page, site);
      const asked = site.requests.length;
      await page.reload();
      await idle(page);
      await playDrill(page);
      // The page's address with its language in it, offline too.
      await page.goto(`${site.url}index.html?lang=de`);
      await idle(page);
      assert.equal(await page.evaluate(() => document.documentElement.lang), 'de');
      assert.equal(site.requests.length, asked, 'nothing reached the server');
      assert.deepEqual(page.problems, []);
      await page.close();
    } finally {
      await site.close();
    }
  });

  it('takes a changed kestrel-page.js into a new build\'s cache from a server that lets it be kept, and leaves other caches', { timeout: 60_000 }, async () => {
    const site = await serveSite({ headers: { 'cache-control': 'max-age=3600' } });
    try {
      const page = watch(await browser.newPage(), (url) => url.startsWith(site.url));
      await page.goto(site.url);
      await idle(page);
      await controller(page);
      await page.evaluate(async () => {
        await (await caches.open('another-app')).put('/another', new Response('its own'));
      });

      // A new build: kestrel-page.js changed, and so the worker's cache name.
      const worker = await readFile(join(siteDir, 'sw.js'), 'utf8');
      const name = worker.match(/cache: '(kestrel-[0-9a-f]{16})'/)[1];
      const script = `${await readFile(join(siteDir, 'kestrel-page.js'), 'utf8')}\n// A new build.\n`;
      site.replace('kestrel-page.js', script);
      site.replace('sw.js', worker.replace(name, 'kestrel-1111111111111111'));
      await page.reload();
      await idle(page);
      await page.waitForFunction(async () => !(await caches.keys()).some((n) => n.startsWith('kestrel-') && n !== 'kestrel-1111111111111111'));
      const kept = await page.evaluate(async () => ({
        names: (await caches.keys()).sort(),
        script: await (await (await caches.open('kestrel-1111111111111111')).match('kestrel-page.js')).text(),
      }));
      assert.deepEqual(kept.names, ['another-app', 'kestrel-1111111111111111']);
      assert.equal(kept.script, script, 'the new build\'s kestrel-page.js');
      assert.deepEqual(page.problems, []);
      await page.close();
    } finally {
      await site.close();
    }
  });
});

describe('the app in a language', () => {
  it('names the app and starts it in the language of the page it is installed from, the menu\'s too', async () => {
    const site = await serveSite();
    try {
      const page = watch(await browser.newPage(), (url) => url.startsWith(site.url));
      // The app's manifest as the page links it: its name and where it
      // starts, resolved against the page.
      const manifest = () => page.evaluate(async () => {
        const link = document.querySelector('link[rel="manifest"]');
        const { name, start_url: start } = await (await fetch(link.href)).json();
        return { name, start: new URL(start, link.href).search };
      });
      const title = (lang) => tr(lang, 'Kestrel: multiply without your tables');
      await page.goto(`${site.url}?lang=de`);
      await idle(page);
      assert.deepEqual(await manifest(), { name: title('de'), start: '?lang=de' });
      await page.select('#language', 'uk');
      await idle(page);
      assert.deepEqual(await manifest(), { name: title('uk'), start: '?lang=uk' });
      await page.select('#language', 'en');
      await idle(page);
      assert.deepEqual(await manifest(), { name: title('en'), start: '?lang=en' });
      await page.close();
    } finally {
      await site.close();
    }
  });
});

describe('where the page cannot keep itself', () => {
  it('says so when its service worker cannot be registered, and works all the same', { timeout: 60_000 }, async () => {
    const site = await serveSite();
    site.replace('sw.js', 'throw new Error("a broken worker");');
    try {
      const page = watch(await browser.newPage(), (url) => url.startsWith(site.url));
      await page.goto(site.url);
      await idle(page);
      await page.waitForFunction(() => !document.getElementById('offline').hidden);
      assert.equal(await page.$eval('#offline-text', (e) => e.textContent),
        'This page will not work offline in this browser: it cannot keep the page for use offline.');
      await type(page, '11', '\n', 'x', '27', '\n');
      assert.match(await drillRow(page, 12), /2 +7 \+ {2}0/);
      assert.ok(page.problems.some((p) => p.includes('will not work offline')), page.problems.join('\n'));
      await page.close();
    } finally {
      await site.close();
    }
  });

  it('says over plain http from another machine that it will not work offline, and why; not from this one', { skip: !chromium && 'Chromium only (its host resolver rules)' }, async () => {
    const site = await serveSite();
    const other = await launch({ args: ['--host-resolver-rules=MAP kestrel.test 127.0.0.1'] });
    try {
      const note = async (url) => {
        const page = watch(await other.newPage(), (u) => u.startsWith(url));
        await page.goto(url);
        await idle(page);
        const said = await page.evaluate(() => {
          const element = document.getElementById('offline');
          return element.hidden ? null : document.getElementById('offline-text').textContent;
        });
        const worker = await page.evaluate(() => Boolean(navigator.serviceWorker?.controller || navigator.serviceWorker));
        await type(page, '11', '\n', 'x', '27', '\n');
        assert.match(await drillRow(page, 12), /2 +7 \+ {2}0/, 'the page works all the same');
        assert.deepEqual(page.problems, []);
        await page.close();
        return { said, worker };
      };
      const away = await note(site.url.replace('127.0.0.1', 'kestrel.test'));
      assert.equal(away.said, 'This page will not work offline here: a browser keeps a page for use offline only when it comes over https.');
      assert.equal(away.worker, false);
      const here = await note(site.url);
      assert.deepEqual(here, { said: null, worker: true });
    } finally {
      await other.close();
      await site.close();
    }
  });

  it('puts the note in the language chosen from the menu, and hides it for the visit when asked', { skip: !chromium && 'Chromium only (its host resolver rules)' }, async () => {
    const site = await serveSite();
    const other = await launch({ args: ['--host-resolver-rules=MAP kestrel.test 127.0.0.1'] });
    try {
      const url = site.url.replace('127.0.0.1', 'kestrel.test');
      const page = watch(await other.newPage(), (u) => u.startsWith(url));
      await page.goto(url);
      await idle(page);
      const shown = () => page.evaluate(() => (document.getElementById('offline').hidden ? null
        : document.getElementById('offline-text').textContent));
      const english = await shown();
      await page.select('#language', 'de');
      await idle(page);
      const german = await shown();
      assert.ok(german && german !== english && german.includes('https'), german);
      await page.click('#offline-hide');
      assert.equal(await shown(), null);
      await page.reload();
      await idle(page);
      assert.equal(await shown(), null, 'hidden for the rest of the visit');
      assert.deepEqual(page.problems, []);
      await page.close();
    } finally {
      await other.close();
      await site.close();
    }
  });
});
