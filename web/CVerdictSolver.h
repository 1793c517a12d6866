#pragma once
// What the page's solver worker answers for a position: the verdict and, for
// a win, the line as move codes with the position before each move and the
// won position after the last, so that the page knows every position on the
// line as won, with the rest of the line from there. Following hints then
// needs no new search and always reaches the win.

#include "model/CBoardState.h"
#include "solver/CSolver.h"

#include <cstdint>
#include <vector>

class CVerdictSolver {
public:
    struct CAnswer {
        CSolver::EOutcome m_outcome = CSolver::EOutcome::Unknown;
        std::vector<std::int32_t> m_aCode;       // CMove::Code() of each move of the line
        std::vector<std::uint8_t> m_abPositions;  // SNAPSHOT_SIZE bytes a position, one more than the moves
    };

    // The solver's default settings: the page's hints follow the line the
    // command and the tests know for the same position.
    CAnswer Solve(const CSnapshot& abPosition);
};
