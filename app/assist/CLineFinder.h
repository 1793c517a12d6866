#pragma once
// The next move of a winning line from the board as it stands, for hosts
// that solve in their own thread (the desktop and Windows hosts, for the H
// key). The line found is kept with every position along it, so a player who
// follows it asks for no new search and always reaches the win.

#include "solver/CSolver.h"

#include <optional>
#include <utility>
#include <vector>

class CLineFinder {
public:
    // Nothing when the solver finds no line within its budget, or proves
    // there is none.
    std::optional<CMove> NextMove(const CBoard& board);

private:
    CSolver m_solver;
    std::vector<std::pair<CSnapshot, CMove>> m_aStep;  // the line, each move with the position it is made from
    std::optional<CSnapshot> m_lastLost;               // the last position no line was found from
};
