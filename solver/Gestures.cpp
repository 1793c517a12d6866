#include "solver/Gestures.h"

#include "model/CBoard.h"
#include "view/BoardGeometry.h"

namespace {

constexpr CGesture Tap(geometry::CTapPoint point) { return {false, point.m_nX, point.m_nY}; }
constexpr CGesture DoubleTap(geometry::CTapPoint point) { return {true, point.m_nX, point.m_nY}; }

int LastIndex(const CBoard& board, int nColumn)
{
    int nIndex = 0;
    while (board.CardAt(nColumn, nIndex + 1) != nullptr)
        ++nIndex;
    return nIndex;
}

// Any card of the column names it as a target; its exposed card is the one a
// player would tap.
CGesture ColumnTap(const CBoard& board, int nColumn)
{
    return Tap(geometry::CardTap(nColumn, LastIndex(board, nColumn)));
}

}  // namespace

std::vector<CGesture> Gestures(const CBoard& board, const CMove& move)
{
    using EKind = CMove::EKind;
    const CGesture stock = Tap(geometry::StockTap());
    const CGesture waste = Tap(geometry::WasteTap());
    switch (move.m_kind) {
    case EKind::TurnStock:
    case EKind::RecycleWaste:
        return {stock};
    case EKind::WasteToColumn:
        return {waste, ColumnTap(board, move.m_nTo)};
    case EKind::WasteToFoundation:
        // The double tap's first tap selects the waste; its second lays the card.
        if (board.PickFoundation(board.Waste()) == move.m_nTo)
            return {DoubleTap(geometry::WasteTap())};
        return {waste, Tap(geometry::FoundationTap(move.m_nTo))};
    case EKind::RunToColumn:
        return {Tap(geometry::CardTap(move.m_nFrom, move.m_nIndex)), ColumnTap(board, move.m_nTo)};
    case EKind::CardToFoundation:
        // The double tap's first tap selects the exposed card; its second lays it.
        if (board.PickFoundation(board.CardAt(move.m_nFrom, move.m_nIndex)) == move.m_nTo)
            return {DoubleTap(geometry::CardTap(move.m_nFrom, move.m_nIndex))};
        return {Tap(geometry::CardTap(move.m_nFrom, move.m_nIndex)), Tap(geometry::FoundationTap(move.m_nTo))};
    case EKind::FoundationToColumn:
        return {Tap(geometry::FoundationTap(move.m_nFrom)), ColumnTap(board, move.m_nTo)};
    }
    return {};
}
