#pragma once

#include "model/CMove.h"

#include <vector>

class CBoard;

// Where a gesture touches the board, in the board window's own pixels.
struct CGesture {
    bool m_bDouble;  // a double tap, else a single tap
    int m_nX;
    int m_nY;
    bool operator==(const CGesture&) const = default;
};

// The gestures that make the move from a board with nothing selected, which
// every move leaves: a double tap where the board view's double tap picks
// the same foundation, else a tap to select and a tap to lay.
std::vector<CGesture> Gestures(const CBoard& board, const CMove& move);
