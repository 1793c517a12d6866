// The verdict's solver in a Web Worker, away from the page's thread
// (web/verdict.js starts it). Its first message is the solver's WebAssembly,
// compiled once by the page; then each message is a position, { id,
// position: 124 bytes }, and each answer { id, outcome, codes, positions }:
// the outcome (0 won, 1 cannot be won, 2 unknown, 3 not a position) and,
// for a win, the line's move codes and the position before each move and
// after the last, 124 bytes each. The page cancels a search by ending the
// worker and starting another.
'use strict';

importScripts('corvane-solver.js');

const SIZE = 124;
let solver = null;

const solve = async ({ id, position }) => {
  const s = await solver;
  s.HEAPU8.set(position, s._corvane_solve_input());
  const outcome = s._corvane_solve();
  const moves = s._corvane_solve_moves();
  const codes = new Int32Array(moves);
  let positions = new Uint8Array(0);
  if (moves > 0) {
    codes.set(new Int32Array(s.HEAP32.buffer, s._corvane_solve_codes(), moves));
    positions = s.HEAPU8.slice(s._corvane_solve_positions(), s._corvane_solve_positions() + (moves + 1) * SIZE);
  }
  self.postMessage({ id, outcome, codes, positions }, [codes.buffer, positions.buffer]);
};

self.onmessage = (event) => {
  const message = event.data;
  if (message instanceof WebAssembly.Module) {
    solver = self.createCorvaneSolver({
      instantiateWasm: (imports, done) => {
        WebAssembly.instantiate(message, imports).then((instance) => done(instance, message));
        return {};
      },
    });
    return;
  }
  solve(message).catch((error) => self.postMessage({ id: message.id, error: String(error?.message ?? error) }));
};
