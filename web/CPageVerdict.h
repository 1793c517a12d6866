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
    CPageVerdict();
    ~CPageVerdict();
    CPageVerdict(const CPageVerdict&) = delete;
    CPageVerdict& operator=(const CPageVerdict&) = delete;

    // The one the page's calls reach, while it lives.
    static CPageVerdict* Current() { return s_pCurrent; }

    // Between two answers of the host, and when the page starts showing a
    // game played back unseen: tells the page of a new position.
    void Look();

private:
    static CPageVerdict* s_pCurrent;
    std::optional<CSnapshot> m_told;
    std::int64_t m_nToldSecond = 0;
    // The deal of m_nDealtSecond as dealt, made once for each deal.
    std::optional<CSnapshot> m_dealt;
    std::int64_t m_nDealtSecond = 0;
};
