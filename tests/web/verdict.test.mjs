// The status line and the hint (web/verdict.js, web/verdict-worker.js): a
// deal won by following hints alone, held against the headless host's
// pictures after every tap; the verdict on a won deal, after a move that
// loses the game and after Undo; a search ended by the next move; the
// switch, remembered; an idle page that runs no script; and the line in the
// room the picture leaves, at phone and desktop sizes, without changing the
// picture's factor.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { test } from 'node:test';
import {
  expectPicture, HEIGHT, mouse, open, referenceFolder, running, session, step, TEST_TIME, WIDTH,
} from './session.mjs';

const game = JSON.parse(fs.readFileSync(path.join(referenceFolder, 'assist', 'game.json'), 'utf8'));
const lost = JSON.parse(fs.readFileSync(path.join(referenceFolder, 'verdict', 'lost.json'), 'utf8'));
const axeScript = createRequire(import.meta.url).resolve('axe-core/axe.min.js');
const address = (second) => `${session.base}?time=${second}`;
// Room below the picture for the line: 1000 x 1100 holds it three times enlarged.
const ROOMY = { viewport: { width: 1000, height: 1100 } };

const verdict = (page) => page.locator('#verdict').textContent();

async function waitVerdict(page, words, label) {
  try {
    await page.waitForFunction((w) => document.getElementById('verdict').textContent === w, words, { timeout: 60_000 });
  } catch {
    assert.fail(`${label}: the verdict is "${await verdict(page)}", not "${words}"`);
  }
}

// The picture's box on the page, in CSS pixels.
async function pictureBox(page) {
  return page.locator('#screen').evaluate((c) => {
    const r = c.getBoundingClientRect();
    const scale = r.width / c.width;
    const f = Number(c.dataset.scale);
    return { x: r.left + Number(c.dataset.left) * scale, y: r.top + Number(c.dataset.top) * scale,
      width: 240 * f * scale, height: 320 * f * scale };
  });
}

// Waits for what the page's events tell the test.
async function until(condition, why) {
  for (const end = Date.now() + 10_000; !condition(); await new Promise((r) => setTimeout(r, 50))) {
    if (Date.now() > end)
      assert.fail(why);
  }
}

const overlap = (a, b) => a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;

// The hint's box, once it shows, and its gesture.
async function shownHint(page, label) {
  try {
    await page.waitForSelector('#hint:not([hidden])', { timeout: 30_000 });
  } catch {
    assert.fail(`${label}: no hint shows; the live region says "${await page.locator('#announce').textContent()}"`);
  }
  return { box: await page.locator('#hint').boundingBox(), gesture: await page.locator('#hint').getAttribute('data-gesture') };
}

test('hints alone, each tap where the hint shows, win the deal to the Winner prompt', { timeout: 1_800_000 },
  async () => {
    const { context, page, problems } = await open(ROOMY, address(game.second));
    let workers = 0;
    page.on('worker', () => ++workers);
    try {
      await running(page);
      await waitVerdict(page, 'Can be won', 'the deal');
      await expectPicture(page, 'assist/step-0', 'hint-step-0');
      let asked = 0;
      // Two presses within 500 ms and 4 screen pixels are a double tap, as
      // on the handheld: a tap where the last one was waits that out.
      let last = { x: -100, y: -100, at: 0 };
      const f = Number(await page.locator('#screen').getAttribute('data-scale'));
      for (const [i, g] of game.gestures.entries()) {
        // A move of two taps shows its second place after the first tap.
        if (await page.locator('#hint').isHidden()) {
          if (asked++ % 2)
            await page.keyboard.press('h');
          else
            await page.locator('#hint-button').click();
        }
        const { box, gesture } = await shownHint(page, `gesture ${i}`);
        assert.equal(gesture, g.double ? 'double' : 'tap', `gesture ${i} at ${g.place}`);
        if (i === 0)
          assert.match(await page.locator('#announce').textContent(), /^Move .* to /, 'the first hint was not said');
        const at = { x: box.x + box.width / 2, y: box.y + box.height / 2 };
        if (Math.abs(at.x - last.x) <= 5 * f && Math.abs(at.y - last.y) <= 5 * f)
          await page.waitForTimeout(Math.max(0, last.at + 600 - Date.now()));
        last = { ...at, at: Date.now() };
        await page.mouse.move(at.x, at.y);
        await page.mouse.down();
        await page.mouse.up();
        if (gesture === 'double') {
          await page.mouse.down({ clickCount: 2 });
          await page.mouse.up({ clickCount: 2 });
        }
        await expectPicture(page, `assist/step-${i + 1}`, `hint-step-${i + 1}`);
      }
      assert.equal(await verdict(page), 'Can be won');
      // Every position on the line was known from the deal's answer.
      assert.equal(workers, 1, 'following the hints needed new searches');
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

test('the verdict: a won deal, a move that loses a game, and Undo at once', { timeout: TEST_TIME }, async () => {
  // The deal's second in the player's own time zone.
  const fresh = await open({ ...ROOMY, locale: 'en-GB', timezoneId: 'Asia/Tokyo' }, address(1767225600));
  try {
    await running(fresh.page);
    assert.equal(await fresh.page.locator('#verdict-deal').textContent(), 'Deal of 1 Jan 2026, 09:00:00');
    await waitVerdict(fresh.page, 'Can be won', 'a fresh deal');
    assert.deepEqual(fresh.problems, []);
  } finally {
    await fresh.context.close();
  }

  // A game laid from a kept state, one move from lost.
  const laid = await open({
    ...ROOMY,
    init: (state) => localStorage.setItem('corvane.game:/', JSON.stringify({ version: 2, record: 1, state })),
    initArg: lost.state,
  }, address(lost.second));
  const { page, problems } = laid;
  try {
    await running(page);
    await waitVerdict(page, 'Can be won', 'the laid game');
    for (const g of lost.losing)
      await mouse[g.double ? 'doubletap' : 'tap'](page, g);
    await waitVerdict(page, 'Can no longer be won', 'after the losing move');
    await page.keyboard.press('h');
    await page.waitForFunction(() => /^No winning line is known from here/.test(document.getElementById('announce').textContent));
    assert.equal(await page.locator('#hint').isHidden(), true, 'a lost game shows a hint');
    // Every verdict shown from here on: Undo finds its answer kept.
    await page.evaluate(() => {
      window.seen = [];
      new MutationObserver(() => window.seen.push(document.getElementById('verdict').textContent))
        .observe(document.getElementById('verdict'), { childList: true, characterData: true, subtree: true });
    });
    await page.keyboard.press('Control+z');
    await waitVerdict(page, 'Can be won', 'after Undo');
    assert.deepEqual(await page.evaluate(() => window.seen), ['Can be won'], 'Undo did not show the kept answer at once');
    assert.deepEqual(problems, []);
  } finally {
    await laid.context.close();
  }
});

// A deal the solver cannot decide takes its whole budget, long enough for a
// move to come while it works.
test('the next move ends the search under way and starts its own', { timeout: TEST_TIME }, async () => {
  const { context, page, problems } = await open(ROOMY, address(1767226500));
  const workers = [];
  page.on('worker', (worker) => {
    const entry = { closed: false };
    worker.on('close', () => {
      entry.closed = true;
    });
    workers.push(entry);
  });
  try {
    await running(page);
    await page.waitForFunction(() => document.getElementById('verdict').textContent === 'Deciding…');
    await until(() => workers.length === 1, 'no search started');
    await mouse.tap(page, step('stock').actions[0]);
    await waitVerdict(page, 'Not decided', 'after the move');
    assert.equal(workers.length, 2, 'the move did not start a search of its own');
    await until(() => workers[0].closed, 'the search of the position before the move went on');
    assert.equal(workers[1].closed, false, 'the worker of the last answer was ended');
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test('the switch turns the verdict off, and the page remembers it', { timeout: TEST_TIME }, async () => {
  const { context, page, problems } = await open(ROOMY);
  try {
    await running(page);
    await waitVerdict(page, 'Can be won', 'on by default');
    const toggle = page.getByRole('switch', { name: 'Verdict' });
    assert.equal(await toggle.isChecked(), true);
    // V reads the line aloud.
    await page.locator('#screen').focus();
    await page.keyboard.press('v');
    await page.waitForFunction(() => /: Can be won/.test(document.getElementById('announce').textContent));
    // By keys too: Escape leaves the game for the switch, which keeps Space.
    await page.keyboard.press('Escape');
    assert.equal(await toggle.evaluate((t) => t === document.activeElement), true, 'Escape did not reach the switch');
    await page.keyboard.press(' ');
    assert.equal(await toggle.isChecked(), false, 'Space did not turn the switch off');
    assert.equal(await page.locator('#verdict').isHidden(), true, 'the verdict shows while off');
    await page.reload();
    await running(page);
    await page.locator('#verdict-bar').waitFor();
    assert.equal(await toggle.isChecked(), false, 'the switch was not remembered');
    await mouse.tap(page, step('stock').actions[0]);  // a new position
    await page.waitForTimeout(1000);
    assert.equal(await page.locator('#verdict').isHidden(), true, 'the verdict shows after a reload');
    assert.equal(page.workers().length, 0, 'the page solves with the verdict off');
    // A hint still asks the solver, and shows no verdict.
    await page.locator('#hint-button').click();
    await shownHint(page, 'a hint with the verdict off');
    assert.equal(await page.locator('#verdict').isHidden(), true, 'the hint showed the verdict');
    // On again: the position is decided.
    await toggle.check();
    await waitVerdict(page, 'Can be won', 'on again');
    await page.reload();
    await running(page);
    await page.locator('#verdict-bar').waitFor();
    assert.equal(await toggle.isChecked(), true);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test('an idle page with the verdict known runs no script', { timeout: TEST_TIME }, async () => {
  const { context, page, problems } = await open(ROOMY);
  try {
    await running(page);
    await mouse.tap(page, step('stock').actions[0]);
    await waitVerdict(page, 'Can be won', 'after a move');
    const cdp = await context.newCDPSession(page);
    await cdp.send('Performance.enable');
    const metrics = async () => Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics
      .map((m) => [m.name, m.value]));
    // The game is kept a moment after the last input.
    await page.waitForTimeout(1000);
    const before = await metrics();
    await page.waitForTimeout(1000);
    const after = await metrics();
    const script = (after.ScriptDuration - before.ScriptDuration) * 1000;
    assert.ok(script < 1, `an idle second ran ${script.toFixed(2)} ms of script`);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

const LAYOUTS = [
  { name: 'phone portrait', width: 390, height: 844, ratio: 3, phone: true },
  { name: 'phone landscape', width: 844, height: 390, ratio: 3, phone: true },
  { name: 'desktop landscape', width: 1280, height: 800, ratio: 1, phone: false },
  { name: 'desktop portrait', width: 800, height: 1180, ratio: 1, phone: false },
  // Twice enlarged with a margin too thin for the line: it folds.
  { name: 'tight window', width: 520, height: 700, ratio: 1, phone: false, folds: true },
];

test('the status line sits beside the picture, never over it, and leaves its factor', { timeout: TEST_TIME },
  async () => {
    for (const l of LAYOUTS) {
      const { context, page, problems } = await open({
        viewport: { width: l.width, height: l.height }, deviceScaleFactor: l.ratio, isMobile: l.phone, hasTouch: l.phone,
      });
      try {
        await running(page);
        await waitVerdict(page, 'Can be won', l.name);
        const f = Math.floor(Math.min(Math.floor(l.width * l.ratio) / WIDTH, Math.floor(l.height * l.ratio) / HEIGHT));
        assert.equal(await page.locator('#screen').getAttribute('data-scale'), String(f), `${l.name}: the factor`);
        const picture = await pictureBox(page);
        const bar = page.locator('#verdict-bar');
        const fold = page.locator('#verdict-fold');
        if (l.folds) {
          assert.equal(await bar.isHidden(), true, `${l.name}: the line shows without room`);
          const button = await fold.boundingBox();
          assert.ok(button && !overlap(button, picture), `${l.name}: the folded line's button covers the picture`);
          await fold.click();
          assert.equal(await fold.getAttribute('aria-expanded'), 'true');
          assert.equal(await bar.isVisible(), true, `${l.name}: the button does not open the line`);
          assert.equal(await verdict(page), 'Can be won');
        } else {
          assert.equal(await fold.isHidden(), true, `${l.name}: the line is folded`);
          const box = await bar.boundingBox();
          assert.ok(box, `${l.name}: no status line`);
          assert.ok(!overlap(box, picture), `${l.name}: the line ${JSON.stringify(box)} covers the picture ${JSON.stringify(picture)}`);
          const inside = box.x >= 0 && box.y >= 0 && box.x + box.width <= l.width && box.y + box.height <= l.height;
          assert.ok(inside, `${l.name}: the line leaves the window: ${JSON.stringify(box)}`);
        }
        if (!(await page.evaluate(() => typeof window.axe === 'object')))
          await page.addScriptTag({ path: axeScript });
        const result = await page.evaluate(() => window.axe.run(document));
        assert.deepEqual(result.violations.map((v) => `${v.id}: ${v.help}`), [], `${l.name}: axe-core`);
        assert.deepEqual(problems, [], l.name);
      } finally {
        await context.close();
      }
    }
  });
