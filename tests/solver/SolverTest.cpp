// The solver on laid boards, where what it must answer is known, and on
// deals, where every win it reports must play by the board's tests.
#include "solver/CSolver.h"
#include "tests/support/BoardFixture.h"
#include "tests/support/CPinnedClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using testboard::CLayout;
using EKind = CMove::EKind;
using EOutcome = CSolver::EOutcome;

// Plays the moves from the board's position, each only where the board's
// tests allow it; the game must be won after the last and not before.
// The line also passes each position once, so that a position looked up on
// it names one next move.
::testing::AssertionResult WinsByTheRules(CBoard& board, const std::vector<CMove>& aMove)
{
    std::set<CSnapshot> seen{board.Snapshot()};
    for (std::size_t i = 0; i < aMove.size(); ++i) {
        if (board.IsWon())
            return ::testing::AssertionFailure() << "won before move " << i;
        if (!board.IsLegal(aMove[i]))
            return ::testing::AssertionFailure() << "move " << i << " is not allowed";
        board.Apply(aMove[i]);
        if (!seen.insert(board.Snapshot()).second)
            return ::testing::AssertionFailure() << "move " << i << " comes back to a position passed before";
    }
    if (!board.IsWon())
        return ::testing::AssertionFailure() << "not won after " << aMove.size() << " moves";
    return ::testing::AssertionSuccess();
}

// Every move of every kind with every argument that the board's tests allow.
std::vector<CMove> AllowedMoves(const CBoard& board)
{
    std::vector<CMove> aMove;
    const auto offer = [&](EKind kind, int nFrom, int nIndex, int nTo) {
        const CMove move{kind, static_cast<std::int8_t>(nFrom), static_cast<std::int8_t>(nIndex),
                         static_cast<std::int8_t>(nTo)};
        if (board.IsLegal(move))
            aMove.push_back(move);
    };
    offer(EKind::TurnStock, 0, 0, 0);
    offer(EKind::RecycleWaste, 0, 0, 0);
    for (int c = 0; c < CBoard::NUM_COLUMNS; ++c)
        offer(EKind::WasteToColumn, 0, 0, c);
    for (int f = 0; f < CBoard::NUM_FOUNDATIONS; ++f) {
        offer(EKind::WasteToFoundation, 0, 0, f);
        for (int c = 0; c < CBoard::NUM_COLUMNS; ++c)
            offer(EKind::FoundationToColumn, f, 0, c);
    }
    for (int c = 0; c < CBoard::NUM_COLUMNS; ++c) {
        for (int i = 0; i < 30; ++i) {
            for (int d = 0; d < CBoard::NUM_COLUMNS; ++d)
                offer(EKind::RunToColumn, c, i, d);
            for (int f = 0; f < CBoard::NUM_FOUNDATIONS; ++f)
                offer(EKind::CardToFoundation, c, i, f);
        }
    }
    return aMove;
}

CSolver::CSettings Exhaustive(bool bReduce = true)
{
    CSolver::CSettings settings;
    settings.m_nBudget = 200'000;
    settings.m_bReduce = bReduce;
    return settings;
}

TEST(Solver, AnswersForLaidBoards)
{
    struct {
        const char* m_pszName;
        CLayout m_layout;
        EOutcome m_outcome;
        int m_nMoves;  // for a win: how many, when only one way is the shortest; else -1
    } const aCase[] = {
        {"won already", {.m_astrColumn = {"KS QH", "", "9C"}}, EOutcome::Won, 0},
        {"one move from the win",
         {.m_strWaste = "5H", .m_astrColumn = {"6S", "KD QS JH"}, .m_astrFoundation = {"AS"}},
         EOutcome::Won, 1},
        {"an Ace goes up only by the double tap's choice",
         {.m_astrColumn = {"9C AS", "KD QS JH"}}, EOutcome::Won, 1},
        // The 4 of spades has no foundation and no red 5 but the one up.
        {"won only with a foundation card played back",
         {.m_astrColumn = {"8D 4S", "6C"}, .m_astrFoundation = {"", "", "5H 4H 3H 2H AH"}}, EOutcome::Won, 2},
        // The 10 under the 9 on the waste must go first.
        {"won only by turning the waste back", {.m_strWaste = "9D TS", .m_astrColumn = {"JD"}}, EOutcome::Won, 5},
        // The 5 of spades has nowhere to go: no red 6, no foundation of spades.
        {"a card that can never move",
         {.m_strStock = "7D 7H", .m_astrColumn = {"9H 5S", "KD", "8C"}}, EOutcome::CannotBeWon, -1},
        // The 2 of spades fits no column, and a foundation of hearts is no place for it.
        {"a card whose suit has no foundation",
         {.m_astrColumn = {"9H 2S", "KD QC"}, .m_astrFoundation = {"", "", "AH"}}, EOutcome::CannotBeWon, -1},
        {"a card left in the stock that nothing takes",
         {.m_strStock = "5C", .m_astrColumn = {"KD"}}, EOutcome::CannotBeWon, -1},
        {"foundations out of order", {.m_astrColumn = {"KD"}, .m_astrFoundation = {"AH"}}, EOutcome::NotAPosition, -1},
    };
    for (const auto& c : aCase) {
        SCOPED_TRACE(c.m_pszName);
        CBoard board;
        ASSERT_TRUE(testboard::Lay(board, c.m_layout));
        const CLayout laid = testboard::Describe(board);
        CSolver solver(Exhaustive());
        const CSolver::CResult result = solver.Solve(board);
        EXPECT_EQ(result.m_outcome, c.m_outcome);
        EXPECT_EQ(testboard::Describe(board), laid) << "the board must end as it began";
        if (c.m_outcome == EOutcome::Won) {
            if (c.m_nMoves >= 0) {
                EXPECT_EQ(static_cast<int>(result.m_aMove.size()), c.m_nMoves);
            }
            EXPECT_TRUE(WinsByTheRules(board, result.m_aMove));
        } else {
            EXPECT_TRUE(result.m_aMove.empty());
        }
    }
}

// The cards that must go onto the 8 of hearts lie in the stock so that each
// pass can lay only some of them: 7S last, then 6H, 5S and 4H with 3S, the
// waste piling up on the cards still needed.
TEST(Solver, FindsAWinThatTurnsTheWasteBackTwice)
{
    CBoard board;
    ASSERT_TRUE(testboard::Lay(board, {.m_strStock = "4H 3S 6H 5S 7S", .m_astrColumn = {"8H"}}));
    const CSolver::CResult result = CSolver().Solve(board);
    ASSERT_EQ(result.m_outcome, EOutcome::Won);
    const auto nRecycles = std::count_if(result.m_aMove.begin(), result.m_aMove.end(),
                                         [](const CMove& move) { return move.m_kind == EKind::RecycleWaste; });
    EXPECT_GE(nRecycles, 2);
    EXPECT_TRUE(WinsByTheRules(board, result.m_aMove));
    EXPECT_EQ(testboard::Describe(board).m_astrColumn[0], "8H 7S 6H 5S 4H 3S");
}

// Both searches on one board: the same answer, decided, and a win that plays.
// Counts the board under its answer, or under neither when the plain search
// cannot decide it within the budget.
void ExpectTheReductionLosesNothing(const CSnapshot& ab, int anOutcome[2])
{
    const CSolver::CResult reduced = CSolver(Exhaustive(true)).Solve(ab);
    const CSolver::CResult plain = CSolver(Exhaustive(false)).Solve(ab);
    if (plain.m_outcome == EOutcome::Unknown)
        return;
    ASSERT_EQ(reduced.m_outcome, plain.m_outcome) << [&] {
        CBoard board;
        board.Lay(ab);
        return testboard::FormatLayout(testboard::Describe(board));
    }();
    ++anOutcome[plain.m_outcome == EOutcome::Won ? 0 : 1];
    if (reduced.m_outcome == EOutcome::Won) {
        CBoard board;
        ASSERT_TRUE(board.Lay(ab));
        EXPECT_TRUE(WinsByTheRules(board, reduced.m_aMove));
    }
}

// The piles, in snapshot order, as the board's snapshot.
CSnapshot Pack(const std::vector<std::vector<std::uint8_t>>& aPile)
{
    CSnapshot ab{};
    std::size_t k = 0;
    for (const auto& anPile : aPile) {
        for (std::uint8_t nCard : anPile)
            ab[k++] = nCard;
        ab[k++] = CBoard::UNDO_SEPARATOR;
    }
    return ab;
}

// Small boards dealt at random, Aces and 2s among few cards: the search that
// sends Aces up at once must answer as the one that tries every move. (With
// so few cards a 2 must stay down: board 181 of these was won only so.)
TEST(Solver, AcesUpAtOnceLoseNoWin)
{
    std::mt19937 random(23);
    int anOutcome[2] = {0, 0};
    for (int nBoard = 0; nBoard < 300; ++nBoard) {
        // A few cards of ranks Ace to 5, half in the stock and the waste.
        std::vector<std::uint8_t> anCard;
        for (int nSuit = 0; nSuit < CCard::NUM_SUITS; ++nSuit) {
            for (int nRank = 0; nRank < 5; ++nRank) {
                for (int n = 0; n < 2; ++n)
                    anCard.push_back(CCard::ValueOf(nSuit, nRank));
            }
        }
        std::shuffle(anCard.begin(), anCard.end(), random);
        anCard.resize(6 + random() % 9);
        std::vector<std::vector<std::uint8_t>> aPile(CBoard::NUM_PILES);
        for (std::uint8_t nCard : anCard) {
            const int nPile = static_cast<int>(random() % 6);
            aPile[nPile < 2 ? nPile : CBoard::ColumnPile(nPile - 2)].push_back(nCard);
        }
        SCOPED_TRACE("board " + std::to_string(nBoard));
        ExpectTheReductionLosesNothing(Pack(aPile), anOutcome);
    }
    // Both answers must come up for the comparison to mean anything.
    EXPECT_GT(anOutcome[0], 5);
    EXPECT_GT(anOutcome[1], 200);
}

// Ends of games with both decks on the board, the rest up: a suit with its
// 2 to King still down beside one Ace, and a few high cards of a suit of the
// other colour. Sending Aces and 2s up at once must answer as trying every
// move does. (Nearly all such ends are won; the 2 going up must not lose one.)
TEST(Solver, AcesAndTwosUpAtOnceLoseNoWinWithBothDecks)
{
    std::mt19937 random(29);
    int anOutcome[2] = {0, 0};
    for (int nBoard = 0; nBoard < 60; ++nBoard) {
        std::array<int, CBoard::NUM_FOUNDATIONS> anHeight{};
        anHeight.fill(CCard::NUM_RANKS);
        const int nLow = static_cast<int>(random() % 4);
        const int nHigh = (nLow + 1 + 2 * static_cast<int>(random() % 2)) % 4;
        anHeight[static_cast<std::size_t>(2 * nLow)] = static_cast<int>(random() % 3);
        anHeight[static_cast<std::size_t>(2 * nHigh)] = 8 + static_cast<int>(random() % 3);
        std::vector<std::uint8_t> anDown;
        for (int f = 0; f < CBoard::NUM_FOUNDATIONS; ++f) {
            for (int nRank = anHeight[static_cast<std::size_t>(f)]; nRank < CCard::NUM_RANKS; ++nRank)
                anDown.push_back(CCard::ValueOf(f / 2, nRank));
        }
        std::shuffle(anDown.begin(), anDown.end(), random);
        std::vector<std::vector<std::uint8_t>> aPile(CBoard::NUM_PILES);
        for (int f = 0; f < CBoard::NUM_FOUNDATIONS; ++f) {
            for (int nRank = anHeight[static_cast<std::size_t>(f)]; nRank-- > 0;)
                aPile[static_cast<std::size_t>(CBoard::FoundationPile(f))].push_back(CCard::ValueOf(f / 2, nRank));
        }
        for (std::uint8_t nCard : anDown) {
            const int nPile = static_cast<int>(random() % 7);
            aPile[static_cast<std::size_t>(nPile < 2 ? nPile : CBoard::ColumnPile(nPile - 2))].push_back(nCard);
        }
        SCOPED_TRACE("board " + std::to_string(nBoard));
        ExpectTheReductionLosesNothing(Pack(aPile), anOutcome);
    }
    EXPECT_GT(anOutcome[0] + anOutcome[1], 50);
}

TEST(Solver, ABudgetTooSmallLeavesTheAnswerUnknown)
{
    CBoard board;
    ASSERT_TRUE(testboard::Lay(board, {.m_strStock = "7D 7H QS", .m_astrColumn = {"9H 5S", "KD", "8C"}}));
    const CSolver::CResult full = CSolver(Exhaustive()).Solve(board);
    ASSERT_EQ(full.m_outcome, EOutcome::CannotBeWon);
    ASSERT_EQ(full.m_nSearches, 1);
    ASSERT_GT(full.m_nPositions, 1);
    CSolver::CSettings settings;
    settings.m_nBudget = full.m_nPositions - 1;
    EXPECT_EQ(CSolver(settings).Solve(board).m_outcome, EOutcome::Unknown);
    settings.m_nBudget = full.m_nPositions;
    EXPECT_EQ(CSolver(settings).Solve(board).m_outcome, EOutcome::CannotBeWon);
}

TEST(Solver, LeavesTheBoardsUndoAndSelectionAlone)
{
    CPinnedClock clock(1767225600);
    CBoard board;
    board.Play(CMove::TurnStock());
    ASSERT_TRUE(board.SelectRun(4, 4));
    const std::string strUndo = testboard::UndoHex(board);
    const CLayout dealt = testboard::Describe(board);
    CSolver().Solve(board);
    EXPECT_EQ(testboard::Describe(board), dealt);
    EXPECT_EQ(testboard::UndoHex(board), strUndo);
    EXPECT_EQ(board.CanUndo(), 1);
    EXPECT_EQ(board.SelKind(), CBoard::SEL_COLUMN);
    EXPECT_EQ(board.SelPile(), 4);
    EXPECT_EQ(board.SelCard(), 4);
}

// Deals, and positions in the middle of their games reached by random moves:
// every win plays by the board's rules from there, and the same seed gives
// the same line.
TEST(Solver, WinsFromDealsAndGamesInProgressPlayByTheRules)
{
    std::mt19937 random(17);
    int nWon = 0;
    for (std::int64_t nSecond = 1767225600; nSecond < 1767225610; ++nSecond) {
        CBoard board;
        board.Deal(nSecond);
        for (int nMoves : {0, 40, 120}) {
            SCOPED_TRACE(std::to_string(nSecond) + " after " + std::to_string(nMoves));
            for (int n = 0; n < nMoves; ++n) {
                const std::vector<CMove> aMove = AllowedMoves(board);
                if (aMove.empty())
                    break;
                board.Apply(aMove[random() % aMove.size()]);
            }
            const CSnapshot ab = board.Snapshot();
            const CSolver::CResult result = CSolver().Solve(ab);
            EXPECT_NE(result.m_outcome, EOutcome::NotAPosition);
            if (result.m_outcome != EOutcome::Won)
                continue;
            ++nWon;
            EXPECT_EQ(CSolver().Solve(ab).m_aMove, result.m_aMove);
            CBoard replay;
            ASSERT_TRUE(replay.Lay(ab));
            EXPECT_TRUE(WinsByTheRules(replay, result.m_aMove));
        }
    }
    EXPECT_GE(nWon, 15);
}

TEST(Solver, StopsAtOnceWhenAsked)
{
    CBoard board;
    board.Deal(1767227391);  // a deal the default budget leaves unknown
    std::atomic<bool> bStop{true};
    CSolver::CSettings settings;
    settings.m_pStop = &bStop;
    const CSolver::CResult result = CSolver(settings).Solve(board);
    EXPECT_EQ(result.m_outcome, EOutcome::Unknown);
    EXPECT_EQ(result.m_nPositions, 0);

    // Asked from another thread while it searches: it ends well short of
    // its budget.
    std::atomic<bool> bLater{false};
    settings.m_pStop = &bLater;
    CSolver::CResult stopped;
    std::thread search([&] { stopped = CSolver(settings).Solve(board); });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    bLater = true;
    search.join();
    EXPECT_EQ(stopped.m_outcome, EOutcome::Unknown);
    EXPECT_LT(stopped.m_nPositions, CSolver::DEFAULT_BUDGET);
}

TEST(Solver, RefusesWhatIsNoPosition)
{
    CSnapshot ab{};
    ab.fill(0);  // one pile of 124 Aces of spades
    EXPECT_EQ(CSolver().Solve(ab).m_outcome, EOutcome::NotAPosition);
}

}  // namespace
