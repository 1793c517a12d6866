// One game, one owner: a second tab of the page says that another plays the
// game and offers to play it there; Play here moves the game as it stands,
// and the first tab says that it moved. No tab overwrites or deletes another
// tab's game, and ending the game in the owning tab ends it everywhere.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import {
  canvasRgb, expectEnded, expectPicture, mouse, open, pinned, play, running, script, session, step, TEST_TIME, watch,
} from './session.mjs';

const KEY = 'corvane.game:/';
const ELSEWHERE = 'This game is being played in another tab or window.';
const MOVED = 'The game has moved to another tab or window.';

async function newTab(context) {
  const page = await context.newPage();
  const { problems, warnings } = watch(page);
  await page.goto(session.base + pinned);
  return { page, problems, warnings };
}

async function says(page, state, text, button) {
  await page.waitForSelector(`body[data-state="${state}"]`, { timeout: 15_000 });
  assert.equal(await page.locator('#notice-text').textContent(), text);
  assert.equal(await page.locator('#new-game').textContent(), button);
  assert.equal(await page.locator('#screen').count(), 0, `a ${state} tab still shows a screen`);
}

test('two tabs: the second plays here, nothing is lost, and one game is left', { timeout: TEST_TIME }, async () => {
  const { context, page: first, problems, warnings } = await open();
  const seen = [{ problems, warnings }];
  try {
    await running(first);
    await play(first, mouse, step('stock'), 'tabs-first');
    // Kept once the tab has been idle a moment: with the whole of the
    // stock's tap. (It may be kept between its press and its release too,
    // when the page is idle in between.)
    await first.waitForFunction((key) => {
      const text = localStorage.getItem(key);
      return text && JSON.parse(text).entries.some((e) => e[0] === 1 && e[2] === 1);
    }, KEY);
    const kept = await first.evaluate((key) => localStorage.getItem(key), KEY);

    // The second tab leaves the first one's game alone.
    const second = await newTab(context);
    seen.push(second);
    await says(second.page, 'elsewhere', ELSEWHERE, 'Play here');
    await second.page.waitForTimeout(500);
    assert.equal(await first.evaluate((key) => localStorage.getItem(key), KEY), kept);

    // Play here: the game as it stands goes to the second tab.
    await second.page.locator('#new-game').click();
    await says(first, 'moved', MOVED, 'Play here');
    await running(second.page);
    await expectPicture(second.page, 'stock', 'tabs-moved');
    for (const name of ['select', 'move'])
      await play(second.page, mouse, step(name), 'tabs-second');

    // Reloaded, each in turn: the one game, as last played, in one tab.
    await first.reload();
    await says(first, 'elsewhere', ELSEWHERE, 'Play here');
    await second.page.reload();
    await running(second.page);
    await expectPicture(second.page, 'move', 'tabs-second-reloaded');

    // And back to the first tab, with nothing lost on the way.
    await first.locator('#new-game').click();
    await says(second.page, 'moved', MOVED, 'Play here');
    await running(first);
    await expectPicture(first, 'move', 'tabs-back');

    // Ending the game in the owning tab ends it everywhere.
    const before = (await canvasRgb(first)).rgb;
    await mouse.tap(first, script.exitButton);
    for (let i = 0; i < 100 && (await canvasRgb(first)).rgb.equals(before); ++i)
      await first.waitForTimeout(50);
    await mouse.tap(first, script.exitYes);
    await expectEnded(first);
    await expectEnded(second.page);
    assert.equal(await first.evaluate((key) => localStorage.getItem(key), KEY), null);

    // A new game in the second tab is its own.
    await second.page.locator('#new-game').click();
    await running(second.page);
    await expectPicture(second.page, 'start', 'tabs-new-game');
    for (const s of seen) {
      assert.deepEqual(s.problems, []);
      assert.deepEqual(s.warnings, []);
    }
  } finally {
    await context.close();
  }
});
