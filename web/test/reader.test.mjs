// The page as a screen-reader user meets it: the worked example for 11
// played from the live region's words alone, each answer worked out
// from what was read there, with the keys named as a screen reader
// names them; the "Read the screen" button; what Chromium's
// accessibility tree exposes.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';
import { launch, pageUrl } from './browser.mjs';
import { idle, watch } from './session.mjs';

const chromium = process.env.KESTREL_BROWSER !== 'firefox';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

async function open() {
  const page = watch(await browser.newPage(), (url) => url.startsWith('file:'));
  await page.goto(pageUrl);
  await idle(page);
  return page;
}

// The live region's words, as a screen reader hears them.
const heard = (page) => page.evaluate(() => document.getElementById('words').textContent);

// Presses the key of that name: "0".."9", "Enter", "y", "n".
async function press(page, name) {
  await page.keyboard.press(name);
  await idle(page);
}

// The words of one row of the drill, by its name ("Number", "Carry",
// "Result"), as a list; [] when it was not read.
function rowWords(words, name) {
  const line = words.split('\n').find((l) => l.startsWith(`${name}: `));
  return line ? line.slice(name.length + 2).split(' ') : [];
}

describe('a screen reader', () => {
  it('follows the worked example for 11 from the live region alone', async () => {
    const page = await open();
    assert.match(await heard(page), /Now type one of the numbers and press enter\.$/);
    for (const key of ['1', '1']) {
      await press(page, key);
      assert.equal(await heard(page), key, 'the typing is echoed');
    }
    await press(page, 'Enter');
    assert.match(await heard(page), /^You have decided to multiply something by 11\.\n[^]*Press any key to continue$/);
    await press(page, 'Enter');
    assert.match(await heard(page), /^number\?\(maximum of 6 digits\)/);
    for (const digit of '123456') await press(page, digit);
    assert.deepEqual(rowWords(await heard(page), 'Number'), ['1', '2', '3', '4', '5', '6']);
    await press(page, 'Enter');
    let words = await heard(page);
    assert.match(words, /^add the neighbour\n/);

    // Each step: the digit before the red plus, its neighbour after it,
    // and the carry when "plus 1" stands under them.
    const answers = [];
    for (let step = 0; rowWords(words, 'Number').includes('plus'); ++step) {
      assert.ok(step < 7, `a step too many: ${words}`);
      const number = rowWords(words, 'Number');
      const at = number.indexOf('plus');
      const carry = rowWords(words, 'Carry').join(' ') === 'plus 1' ? 1 : 0;
      const answer = String(Number(number[at - 1]) + Number(number[at + 1]) + carry);
      answers.push(answer);
      for (const digit of answer) await press(page, digit);
      assert.equal(await heard(page), answer);
      await press(page, 'Enter');
      words = await heard(page);
      assert.match(words, /^correct\n|^well done, no mistakes\n/, `step ${step}: ${words}`);
    }
    assert.deepEqual(answers, ['6', '11', '10', '8', '5', '3', '1']);
    assert.equal(rowWords(words, 'Result').join(''), String(11 * 123456));
    assert.match(words, /^well done, no mistakes\ndo you wish to continue \(y\/n\)\?/);

    // The button reads the whole screen again, and types nothing.
    await page.click('#read');
    await idle(page);
    const screen = await heard(page);
    assert.match(screen, /^add the neighbour\nwell done, no mistakes\ndo you wish to continue \(y\/n\)\?\n/);
    assert.equal(rowWords(screen, 'Result').join(''), String(11 * 123456));
    assert.equal(await page.evaluate(() => document.activeElement === window.kestrelTerminal.textarea), true,
      'the keys still go to the terminal');
    await press(page, 'n');
    assert.match(await heard(page), /^The practice is over\./);
    assert.deepEqual(page.problems, []);
    await page.close();
  });

  it('hears the same words twice when they are written twice', async () => {
    const page = await open();
    for (const key of ['1', '1', 'Enter', 'Enter', '5', 'Enter']) await press(page, key);
    const entries = [];
    for (const key of ['3', 'Enter', '3', 'Enter']) {
      await press(page, key);
      entries.push(await page.evaluate(() => document.querySelector('#words > p').textContent));
    }
    assert.deepEqual(entries.map((w) => w.split('\n')[0]), ['3', 'wrong', '3', 'wrong']);
    await page.close();
  });

  it('exposes the live region and the buttons by name in the accessibility tree', { skip: !chromium && 'Chromium only (CDP)' }, async () => {
    const page = await open();
    const cdp = await page.createCDPSession();
    const { nodes } = await cdp.send('Accessibility.getFullAXTree');
    const property = (node, name) => node.properties?.find((p) => p.name === name)?.value.value;
    const log = nodes.find((n) => n.role?.value === 'log');
    assert.ok(log, 'a log');
    assert.equal(property(log, 'live'), 'polite');
    const buttons = nodes.filter((n) => n.role?.value === 'button' && !n.ignored).map((n) => n.name?.value);
    assert.ok(buttons.includes('Read the screen'), JSON.stringify(buttons));
    await page.close();
  });
});
