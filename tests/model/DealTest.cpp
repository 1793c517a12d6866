/*
 * Checks that a board deals, for a given second, exactly the layout and undo snapshot stored in
 * that second's fixture file. A CPinnedClock fixes the second the board reads, and the
 * parameterised tests run for seconds 0 and 1765372800. A deal given its second must read neither
 * the clock nor the runtime's random generator. A redeal must keep undo as it was, disabled or
 * enabled, and clear the selection.
 */
#include "model/CBoard.h"
#include "platform/runtime/Runtime.h"
#include "tests/support/BoardFixture.h"
#include "tests/support/CPinnedClock.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testboard::CDealFixture;
using testboard::Describe;
using testboard::HoldsFullBoard;
using testboard::UndoHex;

constexpr std::int64_t SECOND_A = 0;
constexpr std::int64_t SECOND_B = 1765372800;

CDealFixture LoadDeal(std::int64_t nSecond)
{
    CDealFixture fixture;
    // Second 0 loads ".../deal-0.txt".
    const std::string strPath = std::string(CORVANE_MODEL_TEST_DATA) + "/deal-" + std::to_string(nSecond) + ".txt";
    EXPECT_TRUE(testboard::LoadDealFixture(strPath, fixture));
    return fixture;
}

class DealAtSecond : public ::testing::TestWithParam<std::int64_t> {};

TEST_P(DealAtSecond, ConstructionDealsTheKnownLayoutAndSnapshotsIt)
{
    const CDealFixture fixture = LoadDeal(GetParam());
    ASSERT_FALSE(fixture.m_abSnapshot.empty());
    // The clock is pinned before the board is built because construction already deals.
    CPinnedClock clock(GetParam());

    CBoard board;
    EXPECT_EQ(Describe(board), fixture.m_layout);
    EXPECT_EQ(UndoHex(board), testboard::Hex(fixture.m_abSnapshot));
    EXPECT_EQ(board.CanUndo(), 0);
    EXPECT_EQ(board.SelKind(), CBoard::SEL_NONE);
    EXPECT_TRUE(HoldsFullBoard(board));
}

TEST_P(DealAtSecond, DealingAgainInTheSameSecondLaysTheSameGame)
{
    const CDealFixture fixture = LoadDeal(GetParam());
    CPinnedClock clock(GetParam());
    CBoard board;
    // A stock turn and a move change the board, so the redeal must really lay the game again.
    board.TurnStock();
    board.RunToColumn(0, 0, 1);

    board.Deal();
    EXPECT_EQ(Describe(board), fixture.m_layout);
    EXPECT_TRUE(HoldsFullBoard(board));
}

// A deal by its second reads no clock and leaves the runtime's generator
// where it was, so deals on several threads need nothing shared.
TEST_P(DealAtSecond, ByItsSecondLaysTheSameGameAndSharesNoState)
{
    const CDealFixture fixture = LoadDeal(GetParam());
    // Pinned one second off: a deal that read the clock would lay another game.
    CPinnedClock clock(GetParam() + 1);
    CBoard board;
    crt::srand(5);
    board.Deal(GetParam());
    EXPECT_EQ(Describe(board), fixture.m_layout);
    EXPECT_EQ(board.DealSecond(), GetParam());
    // Reseeding with 5 gives the same next number only if the deal drew nothing from the
    // generator.
    const int nNext = crt::rand();
    crt::srand(5);
    EXPECT_EQ(nNext, crt::rand());
}

INSTANTIATE_TEST_SUITE_P(Fixtures, DealAtSecond, ::testing::Values(SECOND_A, SECOND_B));

TEST(Deal, KeepsTheUndoStateAndClearsTheSelection)
{
    const CDealFixture first = LoadDeal(SECOND_A);
    const CDealFixture second = LoadDeal(SECOND_B);
    CPinnedClock clock(SECOND_A);
    CBoard board;

    // Disabled undo stays disabled across a deal.
    const std::string strFirstSnapshot = UndoHex(board);
    clock.Set(SECOND_B);
    board.Deal();
    EXPECT_EQ(board.CanUndo(), 0);
    EXPECT_EQ(UndoHex(board), strFirstSnapshot);

    // Enabled undo stays enabled, and still brings back the earlier game.
    clock.Set(SECOND_A);
    board.Deal();
    // The snapshot is saved before the stock turn, so after the next deal RestoreUndo brings back
    // the dealt first game rather than the turned board.
    board.SaveUndo();
    board.TurnStock();
    const std::string strBeforeMove = UndoHex(board);
    ASSERT_TRUE(board.SelectRun(9, 9));
    clock.Set(SECOND_B);
    board.Deal();
    EXPECT_EQ(Describe(board), second.m_layout);
    EXPECT_EQ(board.SelKind(), CBoard::SEL_NONE);
    EXPECT_EQ(board.CanUndo(), 1);
    EXPECT_EQ(UndoHex(board), strBeforeMove);

    board.RestoreUndo();
    EXPECT_EQ(Describe(board), first.m_layout);
}

}  // namespace
