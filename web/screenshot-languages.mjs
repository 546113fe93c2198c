// Pictures of a drill on a phone in other languages, for the README: the
// page built by the README's command, phone-sized in headless Chromium
// at ?lang=LL, the worked example for 11 tapped on the keypad to its
// third step, as docs/phone.png shows it in English.
//   node screenshot-languages.mjs OUT_DIR [LL ...]   (by default de uk)
// writes OUT_DIR/phone-LL.png; a language whose catalogue in po/ is not
// translated yet is refused, as its picture would show English.
import { mkdirSync, readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { launch, pageUrl } from './test/browser.mjs';
import { parsePo } from './test/po.mjs';

const [out, ...asked] = process.argv.slice(2);
if (!out) {
  console.error('usage: node screenshot-languages.mjs OUT_DIR [LL ...]');
  process.exit(2);
}
const langs = asked.length ? asked : ['de', 'uk'];
const PHONE = { width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 2 };
const KEYS = ['1', '1', 'Enter', '0', '1', '2', '3', '4', '5', '6', 'Enter', '6', 'Enter', '1', '1', 'Enter'];

for (const lang of langs) {
  const po = parsePo(readFileSync(new URL(`../po/${lang}.po`, import.meta.url), 'utf8'));
  if (!po.some((e) => e.id.startsWith('Learn to multiply') && e.str && !e.fuzzy)) {
    console.error(`po/${lang}.po is not translated yet: no picture`);
    process.exitCode = 1;
  }
}
if (process.exitCode) process.exit();

mkdirSync(resolve(out), { recursive: true });
const browser = await launch();
try {
  for (const lang of langs) {
    const page = await browser.newPage();
    await page.setViewport(PHONE);
    await page.goto(`${pageUrl}?lang=${lang}`);
    await page.evaluate(() => window.kestrelTest.idle());
    for (const key of KEYS) {
      const button = await page.$(`#keypad button[data-key="${key}"]`);
      const { x, y, width, height } = await button.boundingBox();
      await button.dispose();
      await page.touchscreen.tap(x + width / 2, y + height / 2);
      await page.evaluate(() => window.kestrelTest.idle());
    }
    const file = join(resolve(out), `phone-${lang}.png`);
    await page.screenshot({ path: file });
    console.log(file);
    await page.close();
  }
} finally {
  await browser.close();
}
