#pragma once
// The board as the page's verdict sees it. Whenever the program has taken in
// all its input and the position or the deal has changed, the page hears the
// board's snapshot, the second of its deal and whether the position is that
// deal as dealt (Undo can come back to it): the page's solver worker decides
// the position, and the page shows the verdict beside the game.

#include "model/CBoardState.h"

#include <cstdint>
#include <optional>

class CPageVerdict {
public:
    // Between two answers of the host: tells the page of a new position.
    void Look();

private:
    std::optional<CSnapshot> m_told;
    std::int64_t m_nToldSecond = 0;
    // The deal of m_nDealtSecond as dealt, made once for each deal.
    std::optional<CSnapshot> m_dealt;
    std::int64_t m_nDealtSecond = 0;
};
