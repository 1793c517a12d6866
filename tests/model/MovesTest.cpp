/*
 * Checks CBoard's moves one at a time: each case lays a small position through the test fixture,
 * runs one move and compares the whole described layout, so a card lost, doubled or left in the
 * wrong pile shows. Further tests show that bare moves leave the selection and the undo snapshot
 * alone, and that a move with nothing to take or a pile number out of range changes nothing.
 * Others show that a select either takes or keeps the old selection, that Play saves the snapshot
 * before moving and clears the selection, and that every move kind survives its integer code.
 */
#include "model/CBoard.h"
#include "tests/support/BoardFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using testboard::CLayout;
using testboard::Describe;
using testboard::Lay;

// One table row: a label for the failure trace, the position laid before, the move as a callable,
// and the layout expected after. Layout strings list a column from its deepest card and the stock,
// waste and foundations from their top card: waste "7S 2D" gives up 7S, and column "9C 8H" takes
// it to become "9C 8H 7S".
struct CMoveCase {
    const char* m_pszWhy;
    CLayout m_before;
    std::function<void(CBoard&)> m_move;
    CLayout m_after;
};

TEST(Moves, RelinkCardsAsTheRulesSay)
{
    const CMoveCase aCase[] = {
        {"TurnStock", {.m_strStock = "AS 2H 3C", .m_strWaste = "KD"}, [](CBoard& b) { b.TurnStock(); },
         {.m_strStock = "2H 3C", .m_strWaste = "AS KD"}},
        {"TurnStock, last card", {.m_strStock = "AS"}, [](CBoard& b) { b.TurnStock(); }, {.m_strWaste = "AS"}},
        // Turned 5S, then 7H, then 9C: the next pass turns them in that order again.
        {"RecycleWaste", {.m_strWaste = "9C 7H 5S"}, [](CBoard& b) { b.RecycleWaste(); },
         {.m_strStock = "5S 7H 9C"}},
        {"turn three, recycle",
         {.m_strStock = "5S 7H 9C"},
         [](CBoard& b) {
             // Three turns put 5S, then 7H, then 9C on the waste, leaving it "9C 7H 5S"; the
             // recycle turns that back into the stock "5S 7H 9C", the order it started in.
             for (int n = 0; n < 3; ++n)
                 b.TurnStock();
             b.RecycleWaste();
         },
         {.m_strStock = "5S 7H 9C"}},
        {"WasteToColumn", {.m_strWaste = "7S 2D", .m_astrColumn = {"", "", "", "9C 8H"}},
         [](CBoard& b) { b.WasteToColumn(3); }, {.m_strWaste = "2D", .m_astrColumn = {"", "", "", "9C 8H 7S"}}},
        {"WasteToColumn, empty column", {.m_strWaste = "KH"}, [](CBoard& b) { b.WasteToColumn(0); },
         {.m_astrColumn = {"KH"}}},
        {"WasteToFoundation",
         {.m_strWaste = "2S 9D", .m_astrFoundation = {"", "AS"}},
         [](CBoard& b) { b.WasteToFoundation(1); },
         {.m_strWaste = "9D", .m_astrFoundation = {"", "2S AS"}}},
        {"RunToColumn from index 0 empties the source",
         {.m_astrColumn = {"", "", "KS QH"}},
         [](CBoard& b) { b.RunToColumn(2, 0, 5); },
         {.m_astrColumn = {"", "", "", "", "", "KS QH"}}},
        {"RunToColumn from index 1 leaves one card",
         {.m_astrColumn = {"", "3D 9S 8H 7C", "", "", "", "", "TD"}},
         [](CBoard& b) { b.RunToColumn(1, 1, 6); },
         {.m_astrColumn = {"", "3D", "", "", "", "", "TD 9S 8H 7C"}}},
        {"RunToColumn from index 3 leaves three cards",
         {.m_astrColumn = {"QD JS TD 5H 4S", "", "", "", "", "", "", "", "", "6C"}},
         [](CBoard& b) { b.RunToColumn(0, 3, 9); },
         {.m_astrColumn = {"QD JS TD", "", "", "", "", "", "", "", "", "6C 5H 4S"}}},
        {"CardToFoundation",
         {.m_astrColumn = {"", "", "", "", "9S 2H"}, .m_astrFoundation = {"", "", "AH"}},
         [](CBoard& b) { b.CardToFoundation(4, 1, 2); },
         {.m_astrColumn = {"", "", "", "", "9S"}, .m_astrFoundation = {"", "", "2H AH"}}},
        {"CardToFoundation, the column's only card",
         {.m_astrColumn = {"", "", "", "", "", "", "", "AC"}},
         [](CBoard& b) { b.CardToFoundation(7, 0, 4); },
         {.m_astrFoundation = {"", "", "", "", "AC"}}},
        {"FoundationToColumn",
         {.m_astrColumn = {"", "", "", "", "", "", "", "", "4S"}, .m_astrFoundation = {"", "", "", "3H 2H AH"}},
         [](CBoard& b) { b.FoundationToColumn(3, 8); },
         {.m_astrColumn = {"", "", "", "", "", "", "", "", "4S 3H"}, .m_astrFoundation = {"", "", "", "2H AH"}}},
        {"FoundationToColumn, empty column", {.m_astrFoundation = {"KS QS"}},
         [](CBoard& b) { b.FoundationToColumn(0, 0); }, {.m_astrColumn = {"KS"}, .m_astrFoundation = {"QS"}}},
    };
    // Every case gets a fresh board, so one case's moves cannot carry into the next; ASSERT_TRUE
    // on Lay ends the whole test, since comparing after a position that never went down would
    // prove nothing.
    for (const CMoveCase& c : aCase) {
        SCOPED_TRACE(c.m_pszWhy);
        CBoard board;
        ASSERT_TRUE(Lay(board, c.m_before));
        c.m_move(board);
        EXPECT_EQ(Describe(board), c.m_after);
    }
}

// The moves are called directly, not through Play: the selection still names card 1 of column 0
// although that card, QH, has gone to column 1, and the saved snapshot keeps the bytes from before
// either move.
TEST(Moves, MovesLeaveTheSelectionAndTheSnapshotAlone)
{
    CBoard board;
    ASSERT_TRUE(Lay(board, {.m_strStock = "AS", .m_astrColumn = {"KS QH", "", "KD"}}));
    board.SaveUndo();
    const std::string strUndo = testboard::UndoHex(board);
    ASSERT_TRUE(board.SelectRun(0, 1));
    board.TurnStock();
    board.RunToColumn(0, 1, 1);
    EXPECT_EQ(board.SelKind(), CBoard::SEL_COLUMN);
    EXPECT_EQ(board.SelPile(), 0);
    EXPECT_EQ(board.SelCard(), 1);
    EXPECT_EQ(board.CanUndo(), 1);
    EXPECT_EQ(testboard::UndoHex(board), strUndo);
}

// A move whose pile cannot give what it asks for changes nothing, rather than
// following a null link, losing cards or linking a column into a ring.
TEST(Moves, WithNothingToTakeChangeNothing)
{
    // Stock and waste are empty, column 1 and foundation 0 hold nothing, and column 0's QH lies
    // under JC, so each case below has a concrete reason to be refused.
    const CLayout layout = {
        .m_strStock = "",
        .m_strWaste = "",
        .m_astrColumn = {"KS QH JC", "", "9D 8S 7H"},
        .m_astrFoundation = {"", "", "2H AH"},
    };
    // This layout gives the waste a card, so the out-of-range column and foundation cases can be
    // refused only for their pile number, not for an empty waste.
    const CLayout withWaste = {.m_strWaste = "QD", .m_astrColumn = {"KS"}, .m_astrFoundation = {"AS"}};
    // m_layout refers to layout or withWaste, which both outlive the table.
    struct {
        const char* m_pszWhy;
        const CLayout& m_layout;
        std::function<void(CBoard&)> m_move;
    } const aCase[] = {
        {"TurnStock, empty stock", layout, [](CBoard& b) { b.TurnStock(); }},
        {"RecycleWaste, empty waste", layout, [](CBoard& b) { b.RecycleWaste(); }},
        {"WasteToColumn, empty waste", layout, [](CBoard& b) { b.WasteToColumn(1); }},
        {"WasteToColumn, no such column", withWaste, [](CBoard& b) { b.WasteToColumn(CBoard::NUM_COLUMNS); }},
        {"WasteToColumn, negative column", withWaste, [](CBoard& b) { b.WasteToColumn(-1); }},
        {"WasteToFoundation, empty waste", layout, [](CBoard& b) { b.WasteToFoundation(0); }},
        {"WasteToFoundation, no such foundation", withWaste,
         [](CBoard& b) { b.WasteToFoundation(CBoard::NUM_FOUNDATIONS); }},
        {"RunToColumn onto its own column", layout, [](CBoard& b) { b.RunToColumn(0, 1, 0); }},
        {"RunToColumn past the last card", layout, [](CBoard& b) { b.RunToColumn(0, 3, 1); }},
        {"RunToColumn from an empty column", layout, [](CBoard& b) { b.RunToColumn(1, 0, 3); }},
        {"RunToColumn, negative index", layout, [](CBoard& b) { b.RunToColumn(0, -1, 1); }},
        {"RunToColumn, no such target", layout, [](CBoard& b) { b.RunToColumn(0, 1, CBoard::NUM_COLUMNS); }},
        {"CardToFoundation, covered card", layout, [](CBoard& b) { b.CardToFoundation(0, 1, 0); }},
        {"CardToFoundation past the last card", layout, [](CBoard& b) { b.CardToFoundation(2, 3, 0); }},
        {"CardToFoundation, empty column", layout, [](CBoard& b) { b.CardToFoundation(1, 0, 0); }},
        {"CardToFoundation, no such foundation", layout, [](CBoard& b) { b.CardToFoundation(2, 2, -1); }},
        {"FoundationToColumn, empty foundation", layout, [](CBoard& b) { b.FoundationToColumn(0, 1); }},
        {"FoundationToColumn, no such column", layout, [](CBoard& b) { b.FoundationToColumn(2, -1); }},
    };
    // Each case must leave the described layout equal to the one it laid.
    for (const auto& c : aCase) {
        SCOPED_TRACE(c.m_pszWhy);
        CBoard board;
        ASSERT_TRUE(Lay(board, c.m_layout));
        c.m_move(board);
        EXPECT_EQ(Describe(board), c.m_layout);
    }
}

// The selection changes only to what exists; a refusal changes nothing.
TEST(Select, TakesOnlyWhatCanBeSelected)
{
    CBoard board;
    // The waste is empty, foundation 1 holds nothing, and column 1's 9C and 3D form no run, so
    // each refusal has a cause in the board.
    ASSERT_TRUE(Lay(board, {.m_strWaste = "", .m_astrColumn = {"KS QH", "9C 3D"}, .m_astrFoundation = {"AS"}}));
    // m_nKind, m_nPile and m_nCard are read only when m_bTaken is set; the zeros in the refused
    // rows are never compared.
    struct {
        const char* m_pszWhy;
        bool (*m_select)(CBoard&);
        bool m_bTaken;
        std::uint8_t m_nKind;
        int m_nPile;
        int m_nCard;
    } const aCase[] = {
        {"a run from its first card", [](CBoard& b) { return b.SelectRun(0, 0); }, true, CBoard::SEL_COLUMN, 0, 0},
        {"the exposed card", [](CBoard& b) { return b.SelectRun(1, 1); }, true, CBoard::SEL_COLUMN, 1, 1},
        {"a foundation with a card", [](CBoard& b) { return b.SelectFoundation(0); }, true, CBoard::SEL_FOUNDATION, 0, 0},
        {"the empty waste", [](CBoard& b) { return b.SelectWaste(); }, false, 0, 0, 0},
        {"an empty foundation", [](CBoard& b) { return b.SelectFoundation(1); }, false, 0, 0, 0},
        {"a foundation that does not exist", [](CBoard& b) { return b.SelectFoundation(8); }, false, 0, 0, 0},
        {"cards that are no run", [](CBoard& b) { return b.SelectRun(1, 0); }, false, 0, 0, 0},
        {"past the column's end", [](CBoard& b) { return b.SelectRun(0, 2); }, false, 0, 0, 0},
        {"a column that does not exist", [](CBoard& b) { return b.SelectRun(10, 0); }, false, 0, 0, 0},
    };
    for (const auto& c : aCase) {
        SCOPED_TRACE(c.m_pszWhy);
        // Before each case the selection is set to column 0, card 1 (QH), so a refused select can
        // be seen to keep it and a taken one to replace it.
        ASSERT_TRUE(board.SelectRun(0, 1));
        EXPECT_EQ(c.m_select(board), c.m_bTaken);
        if (c.m_bTaken) {
            EXPECT_EQ(board.SelKind(), c.m_nKind);
            EXPECT_EQ(board.SelPile(), c.m_nPile);
            // For a foundation only the kind and the pile are checked; SelCard is not compared.
            if (c.m_nKind == CBoard::SEL_COLUMN) {
                EXPECT_EQ(board.SelCard(), c.m_nCard);
            }
        } else {
            EXPECT_EQ(board.SelKind(), CBoard::SEL_COLUMN);
            EXPECT_EQ(board.SelCard(), 1);
        }
    }
}

// A move as a player makes it: the snapshot of the position before, the
// move, and nothing selected after.
TEST(Play, SavesTheSnapshotMovesAndClearsTheSelection)
{
    CBoard board;
    // JD fits on the black QC in column 2 but not on the red QH exposed in column 0, which gives
    // one legal and one illegal WasteToColumn.
    ASSERT_TRUE(Lay(board, {.m_strWaste = "JD", .m_astrColumn = {"KS QH", "", "QC"}}));
    ASSERT_TRUE(board.SelectWaste());
    // Taken with the waste selected and before the move, so the undo bytes checked below must come
    // from the position Play started from.
    const std::string strBefore = testboard::Hex(testboard::SnapshotOf(board));
    ASSERT_TRUE(board.IsLegal(CMove::WasteToColumn(2)));
    EXPECT_FALSE(board.IsLegal(CMove::WasteToColumn(0)));
    board.Play(CMove::WasteToColumn(2));
    EXPECT_EQ(Describe(board), (CLayout{.m_astrColumn = {"KS QH", "", "QC JD"}}));
    EXPECT_TRUE(board.CanUndo());
    // Only the leading bytes of the undo snapshot, as many as the plain pile snapshot holds, are
    // compared.
    EXPECT_EQ(testboard::UndoHex(board).substr(0, strBefore.size()), strBefore);
    EXPECT_EQ(board.SelKind(), CBoard::SEL_NONE);
}

}  // namespace

// A move survives its code, and a number that names no move is refused.
TEST(MoveCode, RoundTripsEveryKindAndRefusesOtherNumbers)
{
    // The arguments reach the top of each field: column 9, foundation 7 and card index 103, the
    // last of ten columns, eight foundations and 104 cards.
    constexpr CMove aMove[] = {
        CMove::TurnStock(),           CMove::RecycleWaste(),           CMove::WasteToColumn(9),
        CMove::WasteToFoundation(7),  CMove::RunToColumn(3, 103, 0),   CMove::CardToFoundation(9, 12, 5),
        CMove::FoundationToColumn(0, 9),
    };
    // FromCode returns an optional, compared here with the move itself; the code is streamed on
    // failure to show which move broke.
    for (const CMove& move : aMove)
        EXPECT_EQ(CMove::FromCode(move.Code()), move) << move.Code();
    // Each of these numbers must give an empty optional.
    for (const std::int32_t nCode : {-1, 7 << 24, 104, 104 << 8, 104 << 16, 0x7fffffff})
        EXPECT_FALSE(CMove::FromCode(nCode).has_value()) << nCode;
}
