// The service worker as the build writes it (service-worker.cmake), in
// Node with CMake and no browser: its cache is named after the site's
// files, contents included, so that a new build never shares the cache
// of an old one.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { after, describe, it } from 'node:test';

const web = join(dirname(new URL(import.meta.url).pathname), '..');
const folders = [];
after(() => folders.forEach((folder) => rmSync(folder, { recursive: true, force: true })));

// Writes a site of these files ({ name: content }) and its worker; the
// worker's cache name.
function cacheName(files) {
  const site = mkdtempSync(join(tmpdir(), 'kestrel-site-'));
  folders.push(site);
  for (const [name, content] of Object.entries(files)) writeFileSync(join(site, name), content);
  execFileSync('cmake', [`-DSITE=${site}`, `-DFILES=${Object.keys(files).join(',')}`,
    `-DWORKER=${join(web, 'sw.js')}`, '-P', join(web, 'service-worker.cmake')]);
  const worker = readFileSync(join(site, 'sw.js'), 'utf8');
  return worker.match(/cache: '(kestrel-[0-9a-f]{16})'/)[1];
}

describe('the service worker\'s cache', () => {
  const site = { 'index.html': '<!DOCTYPE html>', 'page.js': 'one();', 'kestrel.js': 'two();' };

  it('has one name for one site, another whenever one file\'s content differs', () => {
    const name = cacheName(site);
    assert.equal(cacheName({ ...site }), name, 'the same files');
    for (const file of Object.keys(site)) {
      assert.notEqual(cacheName({ ...site, [file]: `${site[file]} ` }), name, `${file} changed`);
    }
  });
});
