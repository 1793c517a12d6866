// The page's solver worker: the solver alone, compiled to WebAssembly, run
// by web/verdict-worker.js in a Web Worker, away from the page's thread.
// The worker writes a position's 124 bytes to the buffer and calls
// corvane_solve; the answer stays readable until the next call.

#include "web/CVerdictSolver.h"

#include <emscripten/emscripten.h>

namespace {

CSnapshot s_abIn{};
CVerdictSolver::CAnswer s_answer;

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE std::uint8_t* corvane_solve_input() { return s_abIn.data(); }

// The outcome: 0 won, 1 cannot be won, 2 unknown, 3 not a position.
EMSCRIPTEN_KEEPALIVE int corvane_solve()
{
    s_answer = CVerdictSolver().Solve(s_abIn);
    return static_cast<int>(s_answer.m_outcome);
}

EMSCRIPTEN_KEEPALIVE int corvane_solve_moves() { return static_cast<int>(s_answer.m_aCode.size()); }
EMSCRIPTEN_KEEPALIVE const std::int32_t* corvane_solve_codes() { return s_answer.m_aCode.data(); }
EMSCRIPTEN_KEEPALIVE const std::uint8_t* corvane_solve_positions() { return s_answer.m_abPositions.data(); }

}  // extern "C"
