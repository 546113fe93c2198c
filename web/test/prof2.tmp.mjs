import { launch, pageUrl } from './browser.mjs';
const b = await launch();
for (let i = 0; i < 5; i++) {
const p = await b.newPage();
await p.evaluateOnNewDocument(() => { window.__x = performance.now(); Object.defineProperty(window, 'Terminal', {configurable: true, set(v) { window.__xt = performance.now(); Object.defineProperty(window, 'Terminal', {value: v, writable: true}); }}); });
await p.goto(pageUrl);
await p.evaluate(() => kestrelIdle());
await new Promise(r => setTimeout(r, 300));
console.log(await p.evaluate(() => JSON.stringify({xtermDone: window.__xt|0, ...Object.fromEntries(Object.entries(window.__m).map(([k,v]) => [k, v|0]))})));
await p.close();
}
await b.close();
