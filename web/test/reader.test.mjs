// The page as a screen-reader user meets it: the worked example for 11
// played from the live region's words alone, each answer worked out
// from what was read there, and every key pressed on the keypad's
// buttons, found by their accessible names; the "Read the screen"
// button; what Chromium's accessibility tree exposes.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { close, idle, open, type, useBrowser } from './session.mjs';

const chromium = process.env.KESTREL_BROWSER !== 'firefox';
const KEYPAD = ['0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'Backspace', 'Enter', 'y', 'n', 'Stop'];

useBrowser();

// Presses the button of that accessible name as a screen reader does:
// found by its name, then clicked.
async function press(page, name) {
  const button = await page.$(`::-p-aria([name="${name}"][role="button"])`);
  assert.ok(button, `a button named "${name}"`);
  await button.click();
  await button.dispose();
  await idle(page);
}

// The page with its keypad shown, by its toggle.
async function openWithKeypad() {
  const page = await open();
  await press(page, 'Keypad');
  return page;
}

// The live region's words, as a screen reader hears them.
const heard = (page) => page.evaluate(() => document.getElementById('words').textContent);

// The words of one row of the drill, by its name ("Number", "Carry",
// "Result"), as a list; [] when it was not read.
function rowWords(words, name) {
  const line = words.split('\n').find((l) => l.startsWith(`${name}: `));
  return line ? line.slice(name.length + 2).split(' ') : [];
}

describe('a screen reader', () => {
  it('follows the worked example for 11 from the live region alone', async () => {
    const page = await openWithKeypad();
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
    await press(page, 'Read the screen');
    const screen = await heard(page);
    assert.match(screen, /^add the neighbour\nwell done, no mistakes\ndo you wish to continue \(y\/n\)\?\n/);
    assert.equal(rowWords(screen, 'Result').join(''), String(11 * 123456));
    assert.equal(await page.evaluate(() => document.activeElement === window.kestrelTerminal.textarea), true,
      'the keys still go to the terminal');
    await press(page, 'n');
    assert.match(await heard(page), /^The practice is over\./);
    await close(page);
  });

  it('says the end notice after the words still to be heard, not before them', async () => {
    const page = await open();
    const said = await page.evaluate(() => {
      const region = document.createElement('div');
      const reader = window.createReader({ region, button: document.createElement('button') });
      reader.say('wrong', 'wrong');
      reader.announce('The practice is over.');
      return region.textContent;
    });
    assert.equal(said, 'wrong\nThe practice is over.');
    await close(page);
  });

  it('hears the same words twice when they are written twice', async () => {
    const page = await openWithKeypad();
    for (const key of ['1', '1', 'Enter', 'Enter', '5', 'Enter']) await press(page, key);
    const entries = [];
    for (const key of ['3', 'Enter', '3', 'Enter']) {
      await press(page, key);
      entries.push(await page.evaluate(() => document.querySelector('#words > p').textContent));
    }
    assert.deepEqual(entries.map((w) => w.split('\n')[0]), ['3', 'wrong', '3', 'wrong']);
    await close(page);
  });

  it('hears a wrong answer with prompts on followed by the step\'s marks, as the screen shows them', async () => {
    // The rule for 11: the first step of 5, and the last of 56, where the
    // carry of 5 + 6 comes in.
    const cases = [
      { number: '5', right: [], rows: { Number: '0 5 plus 0', Carry: '' } },
      { number: '56', right: ['6', '11'], rows: { Number: '0 plus 5 6 0', Carry: 'plus 1' } },
    ];
    for (const { number, right, rows } of cases) {
      const page = await open();
      await type(page, '11', '\n', '\n', number, '\n');
      for (const answer of right) await type(page, answer, '\n');
      await type(page, '3', '\n');
      const words = await heard(page);
      assert.equal(words.split('\n')[0], 'wrong', `${number}: ${words}`);
      for (const [name, expected] of Object.entries(rows)) {
        assert.equal(rowWords(words, name).join(' '), expected, `${number}, ${name}: ${words}`);
      }
      // The same marks the whole screen holds.
      await press(page, 'Read the screen');
      const screen = await heard(page);
      for (const name of Object.keys(rows)) assert.deepEqual(rowWords(words, name), rowWords(screen, name));
      await close(page);
    }
  });

  it('keeps the words as they were at a wait that changed only blank cells', async () => {
    const page = await open();
    await type(page, '11', '\n', '\n', '5', '\n', '3');
    assert.equal(await heard(page), '3');
    // The answer rubbed out: its cell written blank, nothing to hear.
    await page.keyboard.press('Backspace');
    await idle(page);
    assert.equal(await heard(page), '3');
    await close(page);
  });

  it('exposes the live region and the buttons by name in the accessibility tree', { skip: !chromium && 'Chromium only (CDP)' }, async () => {
    const page = await openWithKeypad();
    const cdp = await page.createCDPSession();
    const { nodes } = await cdp.send('Accessibility.getFullAXTree');
    const property = (node, name) => node.properties?.find((p) => p.name === name)?.value.value;
    const log = nodes.find((n) => n.role?.value === 'log');
    assert.ok(log, 'a log');
    assert.equal(property(log, 'live'), 'polite');
    const buttons = nodes.filter((n) => n.role?.value === 'button' && !n.ignored).map((n) => n.name?.value);
    for (const name of [...KEYPAD, 'Read the screen', 'Keypad']) {
      assert.ok(buttons.includes(name), `a button named "${name}": ${JSON.stringify(buttons)}`);
    }
    await close(page);
  });
});
