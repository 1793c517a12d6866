#include "app/assist/CHint.h"

#include "view/BoardGeometry.h"

namespace {

CGesture Tap(geometry::CTapPoint pt) { return {false, pt.m_nX, pt.m_nY}; }

// The tap on the selected place itself, which lets the selection go and
// moves nothing.
CGesture LetGo(const CBoard& board)
{
    switch (board.SelKind()) {
    case CBoard::SEL_WASTE: return Tap(geometry::WasteTap());
    case CBoard::SEL_FOUNDATION: return Tap(geometry::FoundationTap(board.SelPile()));
    default: return Tap(geometry::CardTap(board.SelPile(), board.SelCard()));
    }
}

}  // namespace

bool CHint::Start(const CBoard& board, const CMove& move)
{
    m_bActive = board.IsLegal(move);
    if (!m_bActive)
        return false;
    m_move = move;
    m_abBefore = board.Snapshot();
    // The gestures a board with nothing selected wants; Now() deals with a
    // selection.
    m_aGesture = Gestures(board, move);
    return true;
}

bool CHint::HoldsSource(const CBoard& board) const
{
    using EKind = CMove::EKind;
    switch (m_move.m_kind) {
    case EKind::WasteToColumn:
    case EKind::WasteToFoundation: return board.SelKind() == CBoard::SEL_WASTE;
    case EKind::RunToColumn:
    case EKind::CardToFoundation:
        return board.SelKind() == CBoard::SEL_COLUMN && board.SelPile() == m_move.m_nFrom &&
               board.SelCard() == m_move.m_nIndex;
    case EKind::FoundationToColumn:
        return board.SelKind() == CBoard::SEL_FOUNDATION && board.SelPile() == m_move.m_nFrom;
    default: return false;
    }
}

std::optional<CGesture> CHint::Now(const CBoard& board)
{
    if (m_bActive && board.Snapshot() != m_abBefore)
        m_bActive = false;
    if (!m_bActive || m_aGesture.empty())
        return std::nullopt;
    const bool bStock = m_move.m_kind == CMove::EKind::TurnStock || m_move.m_kind == CMove::EKind::RecycleWaste;
    if (bStock || board.SelKind() == CBoard::SEL_NONE)
        return m_aGesture.front();  // a tap on the stock lets any selection go by itself
    if (m_aGesture.size() == 2 && HoldsSource(board))
        return m_aGesture.back();
    return LetGo(board);
}
