// A hint on laid boards: the gesture it asks for follows the selection, lets
// another selection go first, and ends when the piles change; and the words
// that name the move.
#include "app/assist/CBoardSpeech.h"
#include "app/assist/CHint.h"
#include "tests/support/BoardFixture.h"
#include "view/BoardGeometry.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using testboard::CLayout;
using testboard::Lay;

// The stock's Ace to turn; the waste's 7 of diamonds goes on the 8 of spades;
// the King's run goes to the empty column; the 2 of hearts goes up by a
// double tap onto the foundation's Ace.
const CLayout kBoard = {.m_strStock = "AS",
                        .m_strWaste = "7D",
                        .m_astrColumn = {"KS QH", "8S", "", "2H"},
                        .m_astrFoundation = {"", "", "AH"}};

CGesture Tap(geometry::CTapPoint pt, bool bDouble = false) { return {bDouble, pt.m_nX, pt.m_nY}; }

struct CHintCase {
    const char* m_pszWhy;
    CMove m_move;
    std::function<void(CBoard&)> m_select;  // the selection when the hint is asked for
    CGesture m_first;                        // what the hint asks for then
    std::optional<CGesture> m_second;        // and once the move's cards are selected
    const char* m_pszWords;
};

TEST(Hint, AsksForTheGestureTheBoardNeedsNow)
{
    const auto none = [](CBoard&) {};
    const std::vector<CHintCase> aCase = {
        {"the waste to a column: the waste, then the column", CMove::WasteToColumn(1), none,
         Tap(geometry::WasteTap()), Tap(geometry::CardTap(1, 0)), "Move 7 of diamonds to column 2"},
        {"a run to an empty column", CMove::RunToColumn(0, 0, 2), none, Tap(geometry::CardTap(0, 0)),
         Tap(geometry::CardTap(2, 0)), "Move King of spades, run of 2, to column 3"},
        {"another run selected is let go first", CMove::WasteToColumn(1), [](CBoard& b) { b.SelectRun(0, 1); },
         Tap(geometry::CardTap(0, 1)), Tap(geometry::CardTap(1, 0)), "Move 7 of diamonds to column 2"},
        {"the move's own cards selected: straight to the target", CMove::RunToColumn(0, 0, 2),
         [](CBoard& b) { b.SelectRun(0, 0); }, Tap(geometry::CardTap(2, 0)), Tap(geometry::CardTap(2, 0)),
         "Move King of spades, run of 2, to column 3"},
        {"the stock, whatever is selected", CMove::TurnStock(), [](CBoard& b) { b.SelectWaste(); },
         Tap(geometry::StockTap()), std::nullopt, "Turn a card from the stock"},
        {"up by a double tap", CMove::CardToFoundation(3, 0, 2), none, Tap(geometry::CardTap(3, 0), true),
         std::nullopt, "Move 2 of hearts to foundation 3"},
        {"a double tap waits for a selected foundation to be let go", CMove::CardToFoundation(3, 0, 2),
         [](CBoard& b) { b.SelectFoundation(2); }, Tap(geometry::FoundationTap(2)), std::nullopt,
         "Move 2 of hearts to foundation 3"},
    };
    for (const CHintCase& c : aCase) {
        SCOPED_TRACE(c.m_pszWhy);
        CBoard board(0);
        ASSERT_TRUE(Lay(board, kBoard));
        c.m_select(board);
        EXPECT_EQ(CBoardSpeech::Move(board, c.m_move), c.m_pszWords);
        CHint hint;
        ASSERT_TRUE(hint.Start(board, c.m_move));
        EXPECT_EQ(hint.Now(board), c.m_first);
        if (c.m_second) {
            board.ClearSelection();
            ASSERT_TRUE(c.m_move.m_kind == CMove::EKind::WasteToColumn ? board.SelectWaste()
                                                                       : board.SelectRun(c.m_move.m_nFrom, c.m_move.m_nIndex));
            EXPECT_EQ(hint.Now(board), c.m_second);
        }
        // Made, the move ends the hint.
        board.Play(c.m_move);
        EXPECT_FALSE(hint.Now(board).has_value());
        EXPECT_FALSE(hint.Active());
    }
}

TEST(Hint, RefusesAMoveTheBoardCannotMakeAndEndsOnAnyOtherMove)
{
    CBoard board(0);
    ASSERT_TRUE(Lay(board, kBoard));
    CHint hint;
    EXPECT_FALSE(hint.Start(board, CMove::WasteToColumn(0)));  // red on red
    EXPECT_FALSE(hint.Start(board, CMove::RecycleWaste()));    // the stock is not empty
    EXPECT_FALSE(hint.Now(board).has_value());

    ASSERT_TRUE(hint.Start(board, CMove::WasteToColumn(1)));
    board.Play(CMove::TurnStock());
    EXPECT_FALSE(hint.Now(board).has_value());
    // Undo brings the position back, not the hint.
    board.RestoreUndo();
    EXPECT_FALSE(hint.Now(board).has_value());
}

}  // namespace
