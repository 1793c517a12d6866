/*
 * Checks the board's undo snapshot and the two ways a whole position comes onto the board.
 * SaveUndo writes each pile's cards followed by a separator, RestoreUndo lays that snapshot back
 * and spends the undo, and saving again must give the same bytes. Lay takes a raw pile snapshot
 * and Restore a whole board state with undo bytes and selection. Either one refuses damaged input
 * and leaves State() as it was before.
 */
#include "model/CBoard.h"
#include "tests/support/BoardFixture.h"
#include "tests/support/CPinnedClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using testboard::CardName;
using testboard::CLayout;
using testboard::Describe;
using testboard::HoldsFullBoard;
using testboard::Lay;
using testboard::UndoHex;

// All 104 cards with every pile in use: foundation f holds suit f / 2 from the
// Ace up to rank f + 1, the rest is spread over stock, waste and columns.
CLayout FullLayout()
{
    // Each foundation string is built top first by putting every higher rank in front, so
    // foundation 0 becomes the Two over the Ace of suit 0; the eight foundations take 2 + 3 + ...
    // + 9 = 44 cards, leaving 60.
    CLayout layout;
    std::vector<std::string> aRest;
    for (int f = 0; f < CBoard::NUM_FOUNDATIONS; ++f) {
        const auto nSuit = static_cast<std::uint8_t>(f / 2);
        for (int nRank = 0; nRank <= f + 1; ++nRank) {
            const std::string strCard = CardName(nSuit, static_cast<std::uint8_t>(nRank));
            layout.m_astrFoundation[f] = layout.m_astrFoundation[f].empty() ? strCard
                                                                             : strCard + " " + layout.m_astrFoundation[f];
        }
    }
    for (std::uint8_t nSuit = 0; nSuit < 4; ++nSuit) {
        const int nFirst = 2 * nSuit;
        for (std::uint8_t nRank = 0; nRank < 13; ++nRank) {
            // Two copies, less those on the suit's two foundations.
            int nCopies = 2 - (nRank <= nFirst + 1 ? 1 : 0) - (nRank <= nFirst + 2 ? 1 : 0);
            for (; nCopies > 0; --nCopies)
                aRest.push_back(CardName(nSuit, nRank));
        }
    }
    // Reversed so that popping from the back hands cards out in the order they were pushed.
    std::reverse(aRest.begin(), aRest.end());
    const auto take = [&aRest](std::string& strPile, std::size_t nCount) {
        for (; nCount > 0 && !aRest.empty(); --nCount) {
            strPile += (strPile.empty() ? "" : " ") + aRest.back();
            aRest.pop_back();
        }
    };
    // Of the 60 cards left, 19 go to the stock and 11 to the waste, and the other 30 go round the
    // ten columns one at a time, three each, so no column stays empty.
    take(layout.m_strStock, 19);
    take(layout.m_strWaste, 11);
    for (std::size_t c = 0; !aRest.empty(); c = (c + 1) % CBoard::NUM_COLUMNS)
        take(layout.m_astrColumn[c], 1);
    return layout;
}

TEST(SaveUndo, WritesEachPileInSnapshotOrderWithASeparatorAfterIt)
{
    CBoard board;
    const CLayout layout = {
        .m_strStock = "AS QH",
        .m_astrColumn = {"TC", "", "", "", "", "", "", "", "", "KD 2S"},
        .m_astrFoundation = {"", "", "", "", "", "AC"},
    };
    ASSERT_TRUE(Lay(board, layout));
    EXPECT_FALSE(board.CanUndo());
    board.SaveUndo();
    EXPECT_EQ(board.CanUndo(), 1);
    EXPECT_EQ(Describe(board), layout);
    // stock | waste | foundations 0-7 | columns 0-9
    const std::string strExpected = "0018ff"
                                    "ff"
                                    "ffffffffff1affffff"
                                    "23ffffffffffffffffff3301ff";
    // Only the start of the undo snapshot is compared; each pile's bytes end with a separator, so
    // an empty pile shows as a lone separator.
    EXPECT_EQ(UndoHex(board).substr(0, strExpected.size()), strExpected);

    // A board of a few cards comes back from its snapshot as well.
    board.TurnStock();
    // Moves 2S off column 9 onto column 1, so the restore must put it back as well as the card the
    // stock gave up.
    board.RunToColumn(9, 1, 1);
    board.RestoreUndo();
    EXPECT_EQ(Describe(board), layout);
}

TEST(RestoreUndo, BringsBackEveryPileCardForCardAndSavesTheSameBytesAgain)
{
    CPinnedClock clock(1765372800);
    CBoard board;
    const CLayout full = FullLayout();
    ASSERT_TRUE(Lay(board, full));
    ASSERT_TRUE(HoldsFullBoard(board));
    for (const std::string& strPile : full.m_astrColumn)
        ASSERT_FALSE(strPile.empty());

    board.SaveUndo();
    const std::string strSnapshot = UndoHex(board);
    // The saved undo bytes must equal the plain pile snapshot of the same position.
    EXPECT_EQ(strSnapshot, testboard::Hex(testboard::SnapshotOf(board)));

    // A new deal and a selection are put in the way; the restore must undo the one and clear the
    // other.
    board.Deal();
    ASSERT_TRUE(board.SelectRun(0, 0));
    board.RestoreUndo();
    EXPECT_EQ(Describe(board), full);
    EXPECT_EQ(board.CanUndo(), 0);
    EXPECT_EQ(board.SelKind(), CBoard::SEL_NONE);
    // The undo bytes stay after the restore, although CanUndo reports 0.
    EXPECT_EQ(UndoHex(board), strSnapshot);
    EXPECT_TRUE(HoldsFullBoard(board));

    board.SaveUndo();
    EXPECT_EQ(UndoHex(board), strSnapshot);
}

// Positions come onto the board only whole: Lay takes twenty piles of real
// cards, no card more than twice; Restore takes only a whole game. What they
// refuse leaves the board as it was.
TEST(Lay, RefusesWhatIsNotTwentyPilesOfTwoDecksCards)
{
    struct {
        const char* m_pszWhy;
        std::function<void(CSnapshot&)> m_damage;
    } const aCase[] = {
        {"no separator", [](CSnapshot& ab) { ab.fill(0); }},
        {"nineteen separators",
         [](CSnapshot& ab) {
             ab.fill(7);
             // Separators for all piles but the last, with the byte 7 everywhere else, so only the
             // count of separators is wrong.
             std::fill(ab.begin(), ab.begin() + CBoard::NUM_PILES - 1, CBoard::UNDO_SEPARATOR);
         }},
        {"a byte beyond the King of diamonds", [](CSnapshot& ab) { ab[0] = 52; }},
        {"a card three times",
         [](CSnapshot& ab) {
             ab.fill(CBoard::UNDO_SEPARATOR);
             ab[0] = ab[1] = ab[2] = 5;
         }},
    };
    // Each case damages a valid snapshot of a dealt board with one card turned and the waste
    // selected; the refused Lay must leave State() equal to before.
    for (const auto& c : aCase) {
        SCOPED_TRACE(c.m_pszWhy);
        CBoard board;
        board.Deal(0);
        board.Play(CMove::TurnStock());
        ASSERT_TRUE(board.SelectWaste());
        const CBoardState before = board.State();
        CSnapshot abPiles = board.Snapshot();
        c.m_damage(abPiles);
        EXPECT_FALSE(board.Lay(abPiles));
        EXPECT_EQ(board.State(), before);
        EXPECT_TRUE(HoldsFullBoard(board));
    }
}

TEST(Restore, BringsBackAWholeGameAndRefusesAnythingElse)
{
    CBoard board;
    board.Deal(1765372800);
    board.Play(CMove::TurnStock());
    ASSERT_TRUE(board.SelectRun(0, 0));
    const CBoardState kept = board.State();

    CBoard other;
    other.Deal(0);
    ASSERT_TRUE(other.Restore(kept));
    EXPECT_EQ(other.State(), kept);
    EXPECT_EQ(Describe(other), Describe(board));
    // The undo snapshot travels with the state: restoring undo on both boards must give the same
    // layout again.
    other.RestoreUndo();
    board.RestoreUndo();
    EXPECT_EQ(Describe(other), Describe(board));

    struct {
        const char* m_pszWhy;
        std::function<void(CBoardState&)> m_damage;
    } const aCase[] = {
        {"a card missing", [](CBoardState& s) { s.m_abPiles[0] = CBoard::UNDO_SEPARATOR; }},
        {"a card three times in the undo snapshot", [](CBoardState& s) { s.m_abUndo[1] = s.m_abUndo[0]; }},
        {"a foundation that starts with a Two",
         [](CBoardState& s) {
             // Foundation 0 holds the Two of spades alone; every other card is
             // in the stock.
             CSnapshot ab{};
             // Every card value goes into the stock twice except value 1, once; its other copy
             // goes alone on foundation 0, so the cards are all there and only the foundation's
             // order is wrong.
             int k = 0;
             for (int v = 0; v < CCard::NUM_VALUES; ++v) {
                 for (int n = v == 1 ? 1 : 2; n > 0; --n)
                     ab[k++] = static_cast<std::uint8_t>(v);
             }
             ab[k++] = CBoard::UNDO_SEPARATOR;  // the stock's end
             ab[k++] = CBoard::UNDO_SEPARATOR;  // the waste
             ab[k++] = CCard::ValueOf(0, 1);
             while (k < CBoard::UNDO_SIZE)
                 ab[k++] = CBoard::UNDO_SEPARATOR;
             s.m_abPiles = ab;
             // Cleared so that the kept selection cannot be what refuses these rebuilt piles.
             s.m_nSelKind = CBoard::SEL_NONE;
         }},
        {"the empty waste selected", [](CBoardState& s) {
             s.m_nSelKind = CBoard::SEL_WASTE;
             s.m_abPiles = CBoard().Snapshot();
         }},
        {"a column card that starts no run", [](CBoardState& s) {
             s.m_nSelKind = CBoard::SEL_COLUMN;
             s.m_nSelPile = 9;
             s.m_nSelCard = 0;
         }},
        {"an unknown selection", [](CBoardState& s) { s.m_nSelKind = 9; }},
    };
    for (const auto& c : aCase) {
        SCOPED_TRACE(c.m_pszWhy);
        CBoardState state = kept;
        c.m_damage(state);
        CBoard target;
        // The target holds its own dealt game, so a refusal that changed anything would show
        // against its earlier State().
        target.Deal(7);
        const CBoardState before = target.State();
        EXPECT_FALSE(target.Restore(state));
        EXPECT_EQ(target.State(), before);
    }
}

}  // namespace
