#pragma once
// What the keyboard's focus calls the place that a board point taps, worked
// out from the board and its geometry alone, for the tests that follow a
// line of taps by keys.

#include "model/CBoard.h"
#include "platform/gfx/Geometry.h"
#include "view/BoardGeometry.h"

#include <string>

inline int ColumnLength(const CBoard& board, int nColumn)
{
    int n = 0;
    for (const CCard* p = board.Column(nColumn); p; p = p->m_pNext)
        ++n;
    return n;
}

inline std::string PlaceAt(const CBoard& board, CPoint pt)
{
    using namespace geometry;
    if (pt.y < kTopRowHeight) {
        if (pt.x < kSlot)
            return "stock";
        if (pt.x < 2 * kSlot)
            return "waste";
        return "foundation " + std::to_string((pt.x - kFoundationX) / kSlot + 1);
    }
    const int c = pt.x / kSlot;
    if (ColumnLength(board, c) == 0)
        return "column " + std::to_string(c + 1);
    return "column " + std::to_string(c + 1) + " card " +
           std::to_string(board.HitRow(c, (pt.y - kColumnsTop) / kFan) + 1);
}
