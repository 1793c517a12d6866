// Measures the verdict in Chromium, as the README reports it: the time from
// a move to its verdict on the page, and the page's weight with and without
// the solver. A benchmark: it prints, it asserts nothing.
//
//   node tests/web/measure-verdict.mjs [PAGE_FOLDER] [DEALS] [MOVES]   (default build/web/page, 20, 15)
//
// Positions from real games: the deals of the first DEALS seconds of 2026,
// each played MOVES moves on by taps on the stock, the move a player makes
// most. A move is timed from the press to the verdict shown for the position
// it made; one that lands on a line already found shows its answer at once,
// as it does for the player.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { chromium } from 'playwright-core';
import { serve } from '../../web/serve.mjs';

const [folder = 'build/web/page', dealsText = '20', movesText = '15'] = process.argv.slice(2);
const deals = Number(dealsText);
const moves = Number(movesText);
const FIRST = 1767225600;
const DECIDED = ['Can be won', 'Can no longer be won', 'Cannot be won', 'Not decided'];
const quantile = (values, q) => [...values].sort((a, b) => a - b)[Math.min(values.length - 1, Math.floor(values.length * q))];

const server = await serve(folder);
const address = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium', headless: true,
  args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update'],
});

// From each press on the canvas to the next decided verdict, in the page's own clock.
const timeVerdicts = (decided) => {
  window.corvaneTimes = [];
  let pressed = null;
  let searched = false;
  document.addEventListener('pointerdown', () => {
    pressed = performance.now();
    searched = false;
  }, true);
  addEventListener('DOMContentLoaded', () => {
    const verdict = document.getElementById('verdict');
    new MutationObserver(() => {
      if (pressed === null)
        return;
      if (decided.includes(verdict.textContent)) {
        window.corvaneTimes.push({ ms: performance.now() - pressed, words: verdict.textContent, searched });
        pressed = null;
      } else {
        searched = true;  // "Deciding…": no answer kept for the position
      }
    }).observe(verdict, { childList: true, characterData: true, subtree: true });
  });
};

const times = [];
const searches = [];
const words = {};
for (let d = 0; d < deals; ++d) {
  const context = await browser.newContext({ viewport: { width: 1000, height: 1100 } });
  await context.addInitScript(timeVerdicts, DECIDED);
  const page = await context.newPage();
  await page.goto(`${address}?time=${FIRST + d}`);
  await page.waitForSelector('body[data-state="running"]', { timeout: 30_000 });
  await page.waitForFunction((w) => w.includes(document.getElementById('verdict').textContent), DECIDED,
    { timeout: 120_000 });
  const stock = await page.locator('#screen').evaluate((c) => {
    const r = c.getBoundingClientRect();
    const scale = r.width / c.width;
    const f = Number(c.dataset.scale);
    // The stock's middle, at (12, 40) of the screen.
    return { x: r.left + (Number(c.dataset.left) + 12.5 * f) * scale, y: r.top + (Number(c.dataset.top) + 40.5 * f) * scale };
  });
  for (let m = 0; m < moves; ++m) {
    const before = await page.evaluate(() => window.corvaneTimes.length);
    await page.mouse.click(stock.x, stock.y);
    await page.waitForFunction((n) => window.corvaneTimes.length > n, before, { timeout: 120_000 });
    // Past the double tap's half second, so that the next tap is a tap of its own.
    await page.waitForTimeout(550);
  }
  for (const t of await page.evaluate(() => window.corvaneTimes)) {
    times.push(t.ms);
    if (t.searched)
      searches.push(t.ms);
    words[t.words] = (words[t.words] ?? 0) + 1;
  }
  await context.close();
}
console.log(`a move to its verdict, ${times.length} moves of ${deals} deals: median ${quantile(times, 0.5).toFixed(1)} ms, ` +
  `90 % ${quantile(times, 0.9).toFixed(1)} ms, slowest ${Math.max(...times).toFixed(1)} ms; ` +
  `${JSON.stringify(words)}`);
console.log(`of these, ${searches.length} searched afresh: median ${quantile(searches, 0.5).toFixed(1)} ms, ` +
  `90 % ${quantile(searches, 0.9).toFixed(1)} ms; the other ${times.length - searches.length} were on a line already found`);

// The page's weight: every file of the page, and gzip'ed as a server would send it.
const SOLVER = new Set(['corvane-solver.js', 'corvane-solver.wasm', 'verdict-worker.js']);
const files = fs.readdirSync(folder).filter((name) => name !== 'corvane-wasm.js');
const weigh = (names) => names.reduce((all, name) => {
  const data = fs.readFileSync(path.join(folder, name));
  return { bytes: all.bytes + data.length, gzip: all.gzip + zlib.gzipSync(data, { level: 9 }).length };
}, { bytes: 0, gzip: 0 });
const all = weigh(files);
const solver = weigh(files.filter((name) => SOLVER.has(name)));
console.log(`the page: ${all.bytes} bytes, ${all.gzip} gzip'ed; without the solver's worker ` +
  `${all.bytes - solver.bytes} bytes, ${all.gzip - solver.gzip} gzip'ed (the worker ${solver.bytes} bytes, ${solver.gzip} gzip'ed)`);
await browser.close();
server.close();
