// The page keeps the game until the program ends: after a reload, or the
// page closed and opened again, the canvas shows exactly what the headless
// host showed at that point of the script, and the game plays on from there.
// A kept game that cannot be used gives one message and a fresh game;
// storage that is refused or full leaves the game playable.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { serve } from '../../web/serve.mjs';
import {
  canvasRgb, copyPage, expectEnded, expectPicture, mouse, open, pinned, play, running, script, session, step,
  TEST_TIME, watch,
} from './session.mjs';

// Where the page keeps the game when it is served from the site's root.
const KEY = 'corvane.game:/';

async function kept(page) {
  return page.evaluate((key) => localStorage.getItem(key), KEY);
}

test('the game comes back after every step, questions and the About dialog open included', { timeout: TEST_TIME },
  async () => {
    let { context, page, problems, warnings } = await open();
    const seen = { problems: [], warnings: [] };
    const collect = () => {
      seen.problems.push(...problems);
      seen.warnings.push(...warnings);
    };
    // Every other time the page is closed and opened anew instead of reloaded.
    let again = 0;
    const comeBack = async (name) => {
      if (++again % 2) {
        await page.reload();
      } else {
        collect();
        await page.close();
        ({ page, problems, warnings } = await reopen(context));
      }
      await running(page);
      await expectPicture(page, name, `kept-${name}`);
    };
    try {
      await running(page);
      for (const s of script.steps) {
        await play(page, mouse, s, 'kept');
        await comeBack(s.name);
      }
      // The Exit question comes back too; Yes ends the program and the kept game.
      await mouse.tap(page, script.exitButton);
      await expectPicture(page, 'exit-question', 'kept-exit-question');
      await comeBack('exit-question');
      await mouse.tap(page, script.exitYes);
      await expectEnded(page);
      assert.equal(await kept(page), null, 'the ended game is still kept');
      await page.reload();
      await running(page);
      await expectPicture(page, 'start', 'kept-after-exit');
      collect();
      assert.deepEqual(seen.problems, []);
      assert.deepEqual(seen.warnings, []);
    } finally {
      await context.close();
    }
  });

async function reopen(context) {
  const page = await context.newPage();
  const { problems, warnings } = watch(page);
  await page.goto(session.base + pinned);
  return { page, problems, warnings };
}

// A real kept game, after the stock has been turned once.
async function keptAfterStock() {
  const { context, page } = await open();
  try {
    await running(page);
    await play(page, mouse, step('stock'), 'source');
    // Written once the page has been idle a moment: with the stock's press.
    await page.waitForFunction((key) => {
      const text = localStorage.getItem(key);
      return text && JSON.parse(text).entries.some((e) => e[0] === 1 && e[2] === 0);
    }, KEY);
    return JSON.parse(await kept(page));
  } finally {
    await context.close();
  }
}

// A kept form with its entries changed by `change`, and no state to fall back on.
function altered(real, change) {
  const { state, base, ...form } = structuredClone(real);
  change(form);
  return JSON.stringify(form);
}

test('a kept game that cannot be used gives one message and a fresh game', { timeout: TEST_TIME }, async () => {
  const real = await keptAfterStock();
  assert.equal(real.version, 2);
  const press = real.entries.findIndex((e) => e[0] === 1 && e[2] === 0);
  assert.ok(press > 0, 'the kept game holds no press');
  const BAD = [
    { name: 'not readable', text: '{"version": 2, "entries": [', says: /not readable/ },
    { name: 'an unknown form', text: JSON.stringify({ ...real, version: 99 }), says: /unknown form/ },
    { name: 'a damaged record', text: JSON.stringify({ ...real, entries: [[2, 'x', 0, 1]] }), says: /entry 0/ },
    { name: 'no deal first', text: JSON.stringify({ ...real, entries: real.entries.slice(1) }), says: /deal/ },
    { name: 'a damaged state', text: JSON.stringify({ ...real, state: [1, 300] }), says: /state is damaged/ },
    { name: 'a state that is no game', text: JSON.stringify({ ...real, record: 99, state: real.state.map(() => 7) }),
      says: /state is not a game/ },
    { name: 'a state of another size', text: JSON.stringify({ ...real, record: 99, state: real.state.slice(1) }),
      says: /state is not a game/ },
    // Points and times are checked as the record is read.
    { name: 'a press far off the screen', text: altered(real, (f) => { f.entries[press][3] = 2 ** 31 - 1; }),
      says: /off the screen/ },
    { name: 'a press beside the screen', text: altered(real, (f) => { f.entries[press][4] = -1; }),
      says: /off the screen/ },
    { name: 'a press below the screen', text: altered(real, (f) => { f.entries[press][4] = 320; }),
      says: /off the screen/ },
    { name: 'a clock going back', text: altered(real, (f) => { f.entries[press][1] = f.entries[0][2] - 1; }),
      says: /back in time/ },
    { name: 'a press after its answer', text: altered(real, (f) => { f.entries[press][5] = f.entries[press][1] + 5; }),
      says: /after it was given/ },
    { name: 'a kept clock going back', text: altered(real, (f) => { f.now = f.entries[0][2] - 10; }),
      says: /clock/ },
    // Without a state to come back from, a record that does not play back
    // on this build is dropped too.
    { name: 'another record format', text: altered(real, (f) => { f.record = 99; }), says: /another version/ },
    { name: 'another screen', text: altered(real, (f) => { f.screen = (f.screen ^ 1) >>> 0; }),
      says: /did not play back.*screen/ },
    { name: 'another deal', text: altered(real, (f) => { f.entries[0][1] += 1; }), says: /did not play back/ },
    { name: 'a record cut short', text: altered(real, (f) => { f.entries = f.entries.slice(0, 2); }),
      says: /did not play back/ },
  ];
  for (const bad of BAD) {
    // Planted before the page's first load only, as a browser would hold it.
    const { context, page, problems, warnings } = await open({
      init: ([key, text]) => {
        if (!sessionStorage.getItem('planted')) {
          sessionStorage.setItem('planted', '1');
          localStorage.setItem(key, text);
        }
      },
      initArg: [KEY, bad.text],
    });
    try {
      await running(page);
      await expectPicture(page, 'start', `bad-${bad.name}`);
      assert.equal(warnings.length, 1, `${bad.name}: ${JSON.stringify(warnings)}`);
      assert.match(warnings[0], /^Corvane: the kept game/, bad.name);
      assert.match(warnings[0], bad.says, bad.name);
      assert.deepEqual(problems, [], bad.name);
      // The fresh game plays, and the bad one is not brought back.
      await play(page, mouse, step('stock'), `bad-${bad.name}`);
      await page.reload();
      await running(page);
      await expectPicture(page, 'stock', `bad-${bad.name}-reloaded`);
      assert.equal(warnings.length, 1, `${bad.name}: a second message ${JSON.stringify(warnings)}`);
    } finally {
      await context.close();
    }
  }
});

test('storage that is refused or full leaves the game playable', { timeout: TEST_TIME }, async () => {
  const REFUSALS = [
    { name: 'refused', calls: ['getItem', 'setItem', 'removeItem'], error: 'SecurityError' },
    { name: 'full', calls: ['setItem'], error: 'QuotaExceededError' },
  ];
  for (const refusal of REFUSALS) {
    const { context, page, problems, warnings } = await open({
      initArg: refusal,
      init: ({ calls, error }) => {
        for (const call of calls) {
          Object.defineProperty(Storage.prototype, call, {
            value() {
              throw new DOMException(`the test says no to ${call}`, error);
            },
          });
        }
      },
    });
    try {
      await running(page);
      for (const name of ['stock', 'select', 'move'])
        await play(page, mouse, step(name), `storage-${refusal.name}`);
      await page.waitForTimeout(500);
      assert.deepEqual(problems, [], refusal.name);
      assert.equal(warnings.length, 1, `${refusal.name}: ${JSON.stringify(warnings)}`);
      assert.match(warnings[0], /not be kept|cannot be kept/, refusal.name);
    } finally {
      await context.close();
    }
  }
});

// The kept record's entries, once the page has written one with `deals`
// deals that starts after the clock reading `after`.
async function keptEntries(page, deals, after = -1) {
  try {
    await page.waitForFunction(([key, n, t]) => {
      const text = localStorage.getItem(key);
      const entries = text ? JSON.parse(text).entries : [];
      return entries.filter((e) => e[0] === 2).length === n && entries[0][2] > t;
    }, [KEY, deals, after], { timeout: 5_000 });
  } catch {
    assert.fail(`no record of ${deals} deals starting after ${after} was kept: ${await kept(page)}`);
  }
  return JSON.parse(await kept(page)).entries;
}

// Taps and waits until the canvas shows something else.
async function tapAndWait(page, pt) {
  const before = (await canvasRgb(page)).rgb;
  await mouse.tap(page, pt);
  for (let i = 0; i < 100 && (await canvasRgb(page)).rgb.equals(before); ++i)
    await page.waitForTimeout(50);
}

test('the kept record starts again at a deal once nothing before it can matter', { timeout: TEST_TIME },
  async () => {
    // The pinned second deals the same game every time, so pictures of the
    // script's first steps hold for the games dealt here.
    const dealButton = step('deal-question').actions[0];
    const dealYes = step('dealt').actions[0];
    const { context, page, problems } = await open();
    try {
      await running(page);
      await play(page, mouse, step('stock'), 'trim');
      // Undo is available across this deal: the game before it still matters.
      await tapAndWait(page, dealButton);
      await mouse.tap(page, dealYes);
      await expectPicture(page, 'dealt', 'trim-dealt');
      assert.equal((await keptEntries(page, 2))[0][0], 2);
      // The first move of the new game writes Undo's snapshot anew.
      await play(page, mouse, step('stock'), 'trim-again');
      const fromDeal = await keptEntries(page, 1);
      assert.equal(fromDeal[0][0], 2, 'the record does not start with the deal');
      await page.reload();
      await running(page);
      await expectPicture(page, 'stock', 'trim-reloaded');
      // Undo then takes back the stock's turn of the new game.
      await mouse.tap(page, step('undo').actions[0]);
      await expectPicture(page, 'start', 'trim-undone');
      // With Undo used up, a deal is where the record starts at once.
      await tapAndWait(page, dealButton);
      await mouse.tap(page, dealYes);
      await expectPicture(page, 'start', 'trim-dealt-again');
      await keptEntries(page, 1, fromDeal[fromDeal.length - 1][1]);
      await page.reload();
      await running(page);
      await expectPicture(page, 'start', 'trim-dealt-again-reloaded');
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

// Storage that fills part way through a game: the page says so once, below
// the screen, and keeps what still fits. A reload brings back the game as
// last kept, never an older one.
test('storage full part way through a game: the page says so, and a reload shows the last kept game',
  { timeout: TEST_TIME }, async () => {
    const FULL = [
      { name: 'nothing fits', refuses: '', says: /no longer kept/, comesBack: 'start' },
      { name: 'the state fits', refuses: '"entries"', says: /only the cards/, comesBack: 'move' },
    ];
    for (const full of FULL) {
      const { context, page, problems, warnings } = await open({
        initArg: full.refuses,
        // Full once the test says so, for everything or for a record.
        init: (refuses) => {
          const setItem = Storage.prototype.setItem;
          Object.defineProperty(Storage.prototype, 'setItem', {
            value(key, value) {
              if (this === window.localStorage && sessionStorage.getItem('full') && String(value).includes(refuses))
                throw new DOMException('the test\'s storage is full', 'QuotaExceededError');
              return setItem.call(this, key, value);
            },
          });
        },
      });
      try {
        await running(page);
        await play(page, mouse, step('stock'), `full-${full.name}`);
        await page.waitForFunction((key) => localStorage.getItem(key)?.includes('"entries"'), KEY);
        assert.ok(await page.locator('#unkept').isHidden(), `${full.name}: the sentence shows too soon`);
        await page.evaluate(() => sessionStorage.setItem('full', '1'));
        for (const name of ['select', 'move'])
          await play(page, mouse, step(name), `full-${full.name}`);
        await page.waitForSelector('#unkept:not([hidden])', { timeout: 5_000 });
        assert.match(await page.locator('#unkept').textContent(), full.says, full.name);
        const box = await page.locator('#unkept').boundingBox();
        const screen = await page.locator('#screen').evaluate((c) => ({
          top: Number(c.dataset.top), f: Number(c.dataset.scale), ratio: c.width / c.getBoundingClientRect().width,
        }));
        assert.ok(box.y >= (screen.top + 320 * screen.f) / screen.ratio, `${full.name}: the sentence covers the screen`);
        assert.equal(warnings.length, 1, `${full.name}: ${JSON.stringify(warnings)}`);
        await page.reload();
        await running(page);
        await expectPicture(page, full.comesBack, `full-${full.name}-reloaded`);
        assert.deepEqual(problems, [], full.name);
      } finally {
        await context.close();
      }
    }
  });

// An update whose record the kept game's does not play back on: the game
// comes back from its state, the selection and Undo included, with the About
// dialog that was open closed. So does one whose record no longer plays back
// for any other reason.
test('an update brings the game back from its state, Undo included', { timeout: TEST_TIME }, async () => {
  const copy = copyPage();
  const server = await serve(copy.folder);
  const address = `http://127.0.0.1:${server.address().port}/${pinned}`;
  // No service worker: the next load must take the files as they are served.
  const { context, page, problems, warnings } = await open({ serviceWorkers: 'block' }, address);
  try {
    await running(page);
    for (const name of ['stock', 'select'])
      await play(page, mouse, step(name), 'update');
    await mouse.tap(page, step('about').actions[0]);
    await page.waitForFunction((key) => {
      const kept = JSON.parse(localStorage.getItem(key) ?? 'null');
      return kept && kept.state && kept.entries.filter((e) => e[0] === 1 && e[2] === 0).length >= 3;
    }, KEY);
    await page.waitForTimeout(500);

    // The new build reads records of another format.
    const store = path.join(copy.folder, 'store.js');
    const text = fs.readFileSync(store, 'utf8');
    assert.match(text, /const RECORD = 1;/);
    fs.writeFileSync(store, text.replace('const RECORD = 1;', 'const RECORD = 2;'));
    await page.reload();
    await running(page);
    await expectPicture(page, 'select', 'update-restored');
    await mouse.tap(page, step('undo').actions[0]);
    await expectPicture(page, 'start', 'update-undone');

    // Kept again in the new build's own record, from the state it began with.
    await play(page, mouse, step('stock'), 'update-again');
    await page.waitForFunction((key) => JSON.parse(localStorage.getItem(key) ?? 'null')?.record === 2, KEY);
    await page.reload();
    await running(page);
    await expectPicture(page, 'stock', 'update-again-reloaded');

    // A record that leads elsewhere than the screen that was kept.
    const infos = [];
    page.on('console', (message) => {
      if (message.type() === 'info')
        infos.push(message.text());
    });
    // Once the game played back has been kept again, as it is a moment later.
    await page.waitForTimeout(1000);
    await page.evaluate((key) => {
      const kept = JSON.parse(localStorage.getItem(key));
      localStorage.setItem(key, JSON.stringify({ ...kept, screen: (kept.screen ^ 1) >>> 0 }));
    }, KEY);
    await page.reload();
    await running(page);
    await expectPicture(page, 'stock', 'update-other-screen');
    assert.ok(infos.some((t) => /did not play back.*screen.*comes back from its state/.test(t)), JSON.stringify(infos));
    assert.deepEqual(problems, []);
    assert.deepEqual(warnings, [], 'a game that comes back from its state is no fault');
  } finally {
    await context.close();
    server.close();
    copy.remove();
  }
});
