// Keys and speech on the page (web/assist.js): a game won by keys alone,
// following the solver's line, with the canvas held against the headless
// host's pictures after every gesture and every move named in the live
// region; the focus ring's box; the questions answered from the keyboard;
// the kept game played back; and axe-core with no violations.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { test } from 'node:test';
import { canvasRgb, expectPicture, mouse, open, referenceFolder, running, session, TEST_TIME } from './session.mjs';

const game = JSON.parse(fs.readFileSync(path.join(referenceFolder, 'assist', 'game.json'), 'utf8'));
const axeScript = createRequire(import.meta.url).resolve('axe-core/axe.min.js');

const focusKey = (page) => page.locator('#focus').getAttribute('data-place');
const said = (page) => page.locator('#announce').textContent();

// A place as the focus names it: "stock", "waste", "foundation 3",
// "column 4 card 2", "column 4" (empty), or a place of the bar.
function parse(name) {
  const top = { stock: 0, waste: 1 }[name];
  if (top !== undefined)
    return { slot: top };
  let m = /^foundation (\d+)$/.exec(name);
  if (m)
    return { slot: Number(m[1]) + 1 };
  m = /^column (\d+)(?: card (\d+))?$/.exec(name);
  if (m)
    return { column: Number(m[1]), card: m[2] ? Number(m[2]) : 1 };
  return {};
}

// The next key towards a place: a digit to its column, Up and Down along
// it; the top row from the column below its slot, then Left and Right.
function nextKey(at, target) {
  const a = parse(at);
  const t = parse(target);
  if (t.slot !== undefined) {
    if (a.slot !== undefined)
      return a.slot < t.slot ? 'ArrowRight' : 'ArrowLeft';
    if (a.column === t.slot + 1)
      return 'ArrowUp';
    return String((t.slot + 1) % 10);
  }
  if (a.column !== t.column)
    return String(t.column % 10);
  return a.card < t.card ? 'ArrowDown' : 'ArrowUp';
}

async function focusOn(page, target) {
  for (let n = 0; n < 40; ++n) {
    const at = await focusKey(page);
    if (at === target)
      return;
    await page.keyboard.press(nextKey(at, target));
  }
  assert.fail(`the focus never reached ${target}; it is on ${await focusKey(page)}`);
}

async function waitSaid(page, pattern, label) {
  try {
    await page.waitForFunction((source) => new RegExp(source).test(document.getElementById('announce').textContent),
      pattern.source, { timeout: 5_000 });
  } catch {
    assert.fail(`${label}: the live region says "${await said(page)}", not ${pattern}`);
  }
}

// The box of a screen rectangle on the page, in CSS pixels.
async function pageBox(page, r) {
  const canvas = await page.locator('#screen').boundingBox();
  const view = await page.locator('#screen').evaluate((c) => ({
    ratio: c.width / c.getBoundingClientRect().width,
    f: Number(c.dataset.scale), left: Number(c.dataset.left), top: Number(c.dataset.top),
  }));
  return {
    x: canvas.x + (view.left + r.x * view.f) / view.ratio,
    y: canvas.y + (view.top + r.y * view.f) / view.ratio,
    width: (r.w * view.f) / view.ratio,
    height: (r.h * view.f) / view.ratio,
  };
}

async function noViolations(page, label) {
  if (!(await page.evaluate(() => typeof window.axe === 'object')))
    await page.addScriptTag({ path: axeScript });
  const result = await page.evaluate(() => window.axe.run(document));
  const found = result.violations.map((v) => `${v.id}: ${v.help} (${v.nodes.map((n) => n.target).join(', ')})`);
  assert.deepEqual(found, [], `${label}: axe-core finds violations`);
}

test('a game won by keys alone shows what the taps showed and names every move', { timeout: 1_200_000 },
  async () => {
    const { context, page, problems } = await open({}, `${session.base}?time=${game.second}`);
    try {
      await running(page);
      await expectPicture(page, 'assist/step-0', 'keys-step-0');
      for (const [i, g] of game.gestures.entries()) {
        await focusOn(page, g.place);
        await page.keyboard.press(g.double ? 'Shift+Enter' : 'Enter');
        await expectPicture(page, `assist/step-${i + 1}`, `keys-step-${i + 1}`);
        if (g.moves)
          await waitSaid(page, /Moved |Turned |Waste turned back/, `gesture ${i} at ${g.place}`);
      }
      await waitSaid(page, /Winner: You have won the game\. Congratulations! Deal again\? Buttons: Yes, No/, 'the win');
      assert.equal(await focusKey(page), 'button Yes');
      await page.keyboard.press('y');
      await waitSaid(page, /New game dealt/, 'Yes to the win prompt');
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

test('the focus moves by keys, its ring is the place\'s box, and a click hides it', { timeout: TEST_TIME },
  async () => {
    const { context, page, problems } = await open();
    try {
      await running(page);
      assert.equal(await page.locator('#focus').isVisible(), false, 'the ring shows before any key');
      // From where the row before left the focus.
      const moves = [
        { keys: ['ArrowRight'], place: 'waste', box: { x: 24, y: 27, w: 23, h: 32 } },
        { keys: ['ArrowLeft'], place: 'stock', box: { x: 0, y: 27, w: 23, h: 32 } },
        { keys: ['ArrowRight', 'ArrowRight', 'ArrowRight'], place: 'foundation 2', box: { x: 72, y: 27, w: 23, h: 28 } },
        { keys: ['ArrowDown'], place: 'column 4 card 1', box: { x: 72, y: 61, w: 23, h: 10 } },
        { keys: ['ArrowDown', 'ArrowDown', 'ArrowDown', 'ArrowDown'], place: 'column 4 card 4',
          box: { x: 72, y: 91, w: 23, h: 28 } },
        { keys: ['ArrowLeft'], place: 'column 3 card 3', box: { x: 48, y: 81, w: 23, h: 28 } },
        { keys: ['0'], place: null },
        { keys: Array(9).fill('ArrowDown'), place: 'column 10 card 10' },
        { keys: ['Tab'], place: 'menu File' },
        { keys: ['Shift+Tab'], place: 'column 10 card 10', box: { x: 216, y: 151, w: 23, h: 28 } },
        { keys: ['1', 'ArrowUp', 'ArrowUp'], place: 'menu File' },
        { keys: ['ArrowDown'], place: 'stock' },
      ];
      for (const m of moves) {
        for (const key of m.keys)
          await page.keyboard.press(key);
        const at = await focusKey(page);
        if (m.place)
          assert.equal(at, m.place, `after ${m.keys.join(' ')}`);
        else
          assert.match(at, /^column 10 card \d+$/, 'a digit goes to its column');
        assert.ok(await page.locator('#focus').isVisible(), `no ring after ${m.keys.join(' ')}`);
        if (m.box) {
          const want = await pageBox(page, m.box);
          const got = await page.locator('#focus').boundingBox();
          for (const k of ['x', 'y', 'width', 'height'])
            assert.ok(Math.abs(got[k] - want[k]) < 0.01, `${m.place}: the ring's ${k} is ${got[k]}, not ${want[k]}`);
        }
      }
      await waitSaid(page, /^Stock, 49 cards/, 'the focus read');
      await page.keyboard.press('r');
      await waitSaid(page, /^Stock, 49 cards\. Waste, empty\. Foundation 1, empty\..* Column 10, 10 cards: /, 'R');
      // The mouse takes the ring away, and the band between the rows takes no tap.
      await mouse.tap(page, { x: 120, y: 56 });
      await page.waitForSelector('#focus', { state: 'hidden' });
      await expectPicture(page, 'start', 'focus-after-click');
      // The canvas names itself as an application.
      assert.equal(await page.locator('#screen').getAttribute('role'), 'application');
      assert.match(await page.locator('#screen').getAttribute('aria-label'), /^Corvane/);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

test('the Deal question is answered by N, Escape and Y, and axe-core finds nothing', { timeout: TEST_TIME },
  async () => {
    const { context, page, problems } = await open();
    try {
      await running(page);
      await page.keyboard.press('Enter');
      await expectPicture(page, 'stock', 'question-stock');
      await waitSaid(page, /^Turned /, 'the stock');
      await noViolations(page, 'while playing');
      await page.keyboard.press('F2');
      await waitSaid(page, /Deal: Really deal again\? Buttons: Yes, No\. Yes button$/, 'the question');
      assert.equal(await focusKey(page), 'button Yes');
      await noViolations(page, 'with a question open');
      await page.keyboard.press('n');
      await waitSaid(page, /^Stock, 48 cards$/, 'No');
      await expectPicture(page, 'stock', 'question-no');
      await page.keyboard.press('F2');
      await page.keyboard.press('Escape');
      await expectPicture(page, 'stock', 'question-escape');
      assert.equal(await focusKey(page), 'stock');
      await page.keyboard.press('F2');
      await page.keyboard.press('y');
      await waitSaid(page, /^New game dealt/, 'Yes');
      await expectPicture(page, 'dealt', 'question-yes');
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

test('a game played by keys is kept and plays back after a reload', { timeout: TEST_TIME }, async () => {
  const { context, page, problems } = await open();
  try {
    await running(page);
    for (const key of ['Enter', '3', 'Enter'])
      await page.keyboard.press(key);
    await waitSaid(page, / selected/, 'a selection');
    const before = await canvasRgb(page);
    await page.waitForTimeout(500);  // the host keeps the game a moment after the last input
    await page.reload();
    await running(page);
    const after = await canvasRgb(page);
    assert.ok(before.rgb.equals(after.rgb), 'the reloaded page shows another picture');
    // Keys go on from there.
    await page.keyboard.press('Escape');
    await page.keyboard.press('ArrowRight');
    assert.equal(await focusKey(page), 'waste');
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});
