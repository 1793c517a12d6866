#pragma once
// A hint: the next move of a winning line, shown one gesture at a time from
// the board as it stands. It follows the board, not the taps: once the move's
// cards are selected it asks for the tap that lays them; while something else
// is selected it asks first for the tap that lets that go; and any change of
// the piles ends it, the move made or another.

#include "model/CBoard.h"
#include "solver/Gestures.h"

#include <optional>
#include <vector>

class CHint {
public:
    // A hint of a move the board can make now; false, and no hint, for any
    // other move.
    bool Start(const CBoard& board, const CMove& move);
    void End() { m_bActive = false; }
    bool Active() const { return m_bActive; }

    // The gesture to make now, in the board window's pixels; nothing once the
    // piles have changed, which ends the hint.
    std::optional<CGesture> Now(const CBoard& board);

private:
    // Whether the board's selection is what the move's first tap selects.
    bool HoldsSource(const CBoard& board) const;

    bool m_bActive = false;
    CMove m_move;
    std::vector<CGesture> m_aGesture;
    CSnapshot m_abBefore{};
};
