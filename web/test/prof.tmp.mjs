import { launch, pageUrl } from './browser.mjs';
const b = await launch();
for (let i = 0; i < 4; i++) {
const p = await b.newPage();
await p.evaluateOnNewDocument(() => {
  window.__t = {};
  const origCreate = Object.getOwnPropertyDescriptor(window, 'createKestrel');
  document.addEventListener('DOMContentLoaded', () => window.__t.dcl = performance.now());
  const obs = new MutationObserver(() => {}); 
  window.addEventListener('load', () => window.__t.load = performance.now());
  const origWA = WebAssembly.instantiate;
  WebAssembly.instantiate = function(...a) { window.__t.wasmStart = performance.now(); return origWA.apply(this, a).then(r => { window.__t.wasmDone = performance.now(); return r; }); };
});
await p.goto(pageUrl);
await p.evaluate(() => kestrelIdle());
console.log(await p.evaluate(() => JSON.stringify({...window.__t, now: performance.now(), nav: (({fetchStart, responseEnd, domInteractive}) => ({fetchStart, responseEnd, domInteractive}))(performance.getEntriesByType('navigation')[0].toJSON()), res: performance.getEntriesByType('resource').map(r => [r.name.split('/').pop(), Math.round(r.startTime), Math.round(r.responseEnd)])})));
await p.close();
}
await b.close();
