/*
 * Tests CSoakChecker in three ways, then checks that a soak run can be repeated. The static
 * CheckBoard is tried on a plain board and on a table of dealt states, each spoiled in one way and
 * expected to give a report containing a given phrase. A fixture changes a board and tells the
 * checker, through NoteBoardInput and NoteUndo, which input caused the change; CheckGame must then
 * accept the history or name what broke. CheckScreen compares a painted board with the screen only
 * inside a visible region. Finally CSoakRun::Run runs twice with one seed and must give equal
 * totals.
 */
#include "tests/soak/CSoakChecker.h"
#include "tests/soak/CSoakRun.h"
#include "tests/support/BoardFixture.h"
#include "tests/support/CPinnedClock.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace {

using testboard::CLayout;

// A fixed second for the pinned clock and for dealing, so that every run sees the same deal.
constexpr std::int64_t kSecond = 1765372800;

// Every card of two decks, with foundation 0 holding these cards (top
// first) and the rest in the stock.
CLayout WholeBoardWithFoundation0(const std::string& strFoundation)
{
    // One count for each card value, indexed suit * 13 + rank, starting at 2 because the board
    // holds two decks.
    int count[52];
    std::fill(std::begin(count), std::end(count), 2);
    std::istringstream words(strFoundation);
    for (std::string w; words >> w;) {
        const auto face = testboard::ParseCard(w);
        EXPECT_TRUE(face) << w;
        if (face)
            --count[face->m_nSuit * 13 + face->m_nRank];
    }
    CLayout layout;
    layout.m_astrFoundation[0] = strFoundation;
    // The remaining copies go into the stock in index order, separated by single spaces.
    for (int v = 0; v < 52; ++v)
        for (int n = 0; n < count[v]; ++n)
            layout.m_strStock += (layout.m_strStock.empty() ? "" : " ") +
                                 testboard::CardName(static_cast<std::uint8_t>(v / 13), static_cast<std::uint8_t>(v % 13));
    return layout;
}

// True when any problem contains the text as a substring.
bool Mentions(const std::vector<std::string>& problems, const std::string& text)
{
    for (const std::string& p : problems)
        if (p.find(text) != std::string::npos)
            return true;
    return false;
}

// The list as failure text, one problem per line, or a fixed note when the list is empty.
std::string Joined(const std::vector<std::string>& problems)
{
    std::string all;
    for (const std::string& p : problems)
        all += p + "\n";
    return all.empty() ? "(no problem found)" : all;
}

TEST(SoakChecker, AFreshDealHoldsEverything)
{
    CPinnedClock clock(kSecond);
    CBoard board;
    // CheckBoard returns its problems as a list, empty when the board holds; on failure the list
    // is printed.
    EXPECT_TRUE(CSoakChecker::CheckBoard(board).empty()) << Joined(CSoakChecker::CheckBoard(board));
    // CheckFreshDeal gives nothing back when the deal is as expected.
    EXPECT_FALSE(CSoakChecker::CheckFreshDeal(board));
}

// A named way to spoil a dealt board's state, and the phrase that the report must contain; the
// name also becomes the test's name.
struct CBoardFault {
    const char* name;
    std::function<void(CBoardState&)> spoil;
    const char* expected;
};

class SoakCheckerBoardFault : public ::testing::TestWithParam<CBoardFault> {};

TEST_P(SoakCheckerBoardFault, IsReported)
{
    CBoard board;
    board.Deal(kSecond);
    CBoardState state = board.State();
    // The copied state is spoiled and checked directly, so no board operation gets a chance to
    // repair it.
    GetParam().spoil(state);
    const std::vector<std::string> problems = CSoakChecker::CheckBoard(state);
    EXPECT_TRUE(Mentions(problems, GetParam().expected)) << Joined(problems);
}

// The state of a whole board laid out from text.
CBoardState Laid(const CLayout& layout)
{
    CBoard board;
    // Fails the test if the layout cannot be laid, for example when a card name does not parse.
    EXPECT_TRUE(testboard::Lay(board, layout));
    return board.State();
}

// The first byte of the piles that is a card: the stock's top card.
constexpr int kFirstCard = 0;

// CardChangedRank moves the first card up one rank inside its suit, wrapping King to Ace: value 25
// becomes 25 / 13 * 13 + (12 + 1) % 13 = 13.
const CBoardFault kBoardFaults[] = {
    {"CardChangedRank",
     [](CBoardState& s) { s.m_abPiles[kFirstCard] = static_cast<std::uint8_t>(s.m_abPiles[kFirstCard] / 13 * 13 + (s.m_abPiles[kFirstCard] % 13 + 1) % 13); },
     "the board is not whole"},
    {"CardInTwoPiles",
     [](CBoardState& s) {
         // Another card becomes the first one: that one is now there three times.
         int k = kFirstCard + 1;
         // Skips copies of the first card and separators, so the byte overwritten is some other
         // card, which then loses one of its two copies.
         while (s.m_abPiles[k] == s.m_abPiles[kFirstCard] || s.m_abPiles[k] == CBoard::UNDO_SEPARATOR)
             ++k;
         s.m_abPiles[k] = s.m_abPiles[kFirstCard];
     },
     "the board is not whole"},
    {"FoundationWithAGap", [](CBoardState& s) { s = Laid(WholeBoardWithFoundation0("3S AS")); },
     "not suit 0 from the Ace up"},
    {"FoundationOfAnotherSuit", [](CBoardState& s) { s = Laid(WholeBoardWithFoundation0("AH")); },
     "not suit 0 from the Ace up"},
    {"EmptyWasteSelected", [](CBoardState& s) { s.m_nSelKind = CBoard::SEL_WASTE; }, "the waste is selected but empty"},
    {"EmptyFoundationSelected",
     [](CBoardState& s) {
         s.m_nSelKind = CBoard::SEL_FOUNDATION;
         // No card reaches a foundation in a deal, so foundation 3 is empty.
         s.m_nSelPile = 3;
     },
     "an empty foundation is selected"},
    {"FoundationOutOfRangeSelected",
     [](CBoardState& s) {
         s.m_nSelKind = CBoard::SEL_FOUNDATION;
         // Index 8 is outside the valid foundation range.
         s.m_nSelPile = 8;
     },
     "a foundation that does not exist"},
    {"ColumnOutOfRangeSelected",
     [](CBoardState& s) {
         s.m_nSelKind = CBoard::SEL_COLUMN;
         s.m_nSelPile = -1;
     },
     "a column that does not exist"},
    {"CardPastTheColumnSelected",
     [](CBoardState& s) {
         s.m_nSelKind = CBoard::SEL_COLUMN;
         s.m_nSelPile = 0;
         // Column 0 holds no card at index 1 that can start a run, so this selection points past
         // what is there.
         s.m_nSelCard = 1;
     },
     "not a run of their column"},
    {"UnknownSelection", [](CBoardState& s) { s.m_nSelKind = 7; }, "an unknown selection"},
    {"SnapshotWithAnExtraSeparator", [](CBoardState& s) { s.m_abUndo[0] = CBoard::UNDO_SEPARATOR; },
     "the undo snapshot is not a whole board"},
    {"SnapshotWithAnImpossibleCard", [](CBoardState& s) { s.m_abUndo[0] = 60; }, "the undo snapshot is not a whole board"},
    {"SnapshotWithACardTwice",
     [](CBoardState& s) { s.m_abUndo[0] = static_cast<std::uint8_t>((s.m_abUndo[0] + 1) % 52); },
     "the undo snapshot is not a whole board"},
};

// Each case's test name comes from its name field.
INSTANTIATE_TEST_SUITE_P(All, SoakCheckerBoardFault, ::testing::ValuesIn(kBoardFaults),
                         [](const auto& param) { return std::string(param.param.name); });

// The history: moves, undos and deals, as the program makes them.
class SoakCheckerHistory : public ::testing::Test {
protected:
    // An untouched board must pass, so every test starts from a history the checker accepts.
    void SetUp() override { ASSERT_TRUE(m_checker.CheckGame(m_board).empty()); }

    // A move as a tap makes it: snapshot, move, a cleared selection.
    void Move()
    {
        m_board.Play(CMove::TurnStock());
        // The checker is told after the board has changed and before the next CheckGame, which
        // compares the board against the input that was noted.
        m_checker.NoteBoardInput();
    }

    // What the board's operations cannot do by themselves: Undo's flag set
    // or cleared out of turn.
    void ForceCanUndo(bool bCanUndo)
    {
        // Restore must accept the changed state, or the test stops here.
        CBoardState state = m_board.State();
        state.m_bCanUndo = bCanUndo;
        ASSERT_TRUE(m_board.Restore(state));
    }

    CPinnedClock m_clock{kSecond};
    CBoard m_board;
    CSoakChecker m_checker;
};

TEST_F(SoakCheckerHistory, MovesUndoAndDealsAsTheProgramMakesThem)
{
    Move();
    EXPECT_TRUE(m_checker.CheckGame(m_board).empty()) << Joined(m_checker.CheckGame(m_board));
    Move();
    EXPECT_TRUE(m_checker.CheckGame(m_board).empty());
    m_board.RestoreUndo();
    m_checker.NoteUndo();
    EXPECT_TRUE(m_checker.CheckGame(m_board).empty()) << Joined(m_checker.CheckGame(m_board));
    // A later second, so that Deal lays out another deal.
    m_clock.Set(kSecond + 1);
    m_board.Deal();
    EXPECT_TRUE(m_checker.CheckGame(m_board).empty());
    // A tap that changes nothing, and a quiet spell.
    m_checker.NoteBoardInput();
    // A tap that changes nothing is accepted.
    EXPECT_TRUE(m_checker.CheckGame(m_board).empty());
    // A check with no input noted and no change at all is accepted too.
    EXPECT_TRUE(m_checker.CheckGame(m_board).empty());
}

TEST_F(SoakCheckerHistory, UndoThatBringsBackAnotherBoard)
{
    Move();
    ASSERT_TRUE(m_checker.CheckGame(m_board).empty());
    Move();
    ASSERT_TRUE(m_checker.CheckGame(m_board).empty());
    // Back two moves instead of one.
    m_board.RecycleWaste();
    // The flag is cleared as a real undo would clear it, so the board that is brought back is the
    // only fault.
    ForceCanUndo(false);
    m_checker.NoteUndo();
    EXPECT_TRUE(Mentions(m_checker.CheckGame(m_board), "Undo did not bring back the board from before the last move"));
}

TEST_F(SoakCheckerHistory, UndoThatStaysEnabled)
{
    Move();
    ASSERT_TRUE(m_checker.CheckGame(m_board).empty());
    m_board.RestoreUndo();
    // Sets the flag again after RestoreUndo has cleared it.
    ForceCanUndo(true);
    m_checker.NoteUndo();
    EXPECT_TRUE(Mentions(m_checker.CheckGame(m_board), "Undo left Undo enabled"));
}

TEST_F(SoakCheckerHistory, UndoWhileDisabled)
{
    // Nothing has been played yet, so Undo is still disabled.
    m_checker.NoteUndo();
    EXPECT_TRUE(Mentions(m_checker.CheckGame(m_board), "ran while Undo was disabled"));
}

TEST_F(SoakCheckerHistory, SnapshotWrittenAfterTheMove)
{
    // Moves first and saves second, so the snapshot holds the board from after the move.
    m_board.TurnStock();
    m_board.SaveUndo();
    m_checker.NoteBoardInput();
    EXPECT_TRUE(Mentions(m_checker.CheckGame(m_board), "the snapshot written for the move is not the board from before it"));
}

TEST_F(SoakCheckerHistory, MoveThatLeavesUndoDisabledOrASelection)
{
    // The snapshot is right, but the flag is cleared and a selection is left; both faults must be
    // reported together.
    m_board.SaveUndo();
    ForceCanUndo(false);
    m_board.TurnStock();
    m_board.SelectWaste();
    m_checker.NoteBoardInput();
    const std::vector<std::string> problems = m_checker.CheckGame(m_board);
    EXPECT_TRUE(Mentions(problems, "a move left Undo disabled")) << Joined(problems);
    EXPECT_TRUE(Mentions(problems, "a move left a selection")) << Joined(problems);
}

TEST_F(SoakCheckerHistory, BoardChangedByNothing)
{
    // The board moves a card, but no input is noted for it.
    m_board.TurnStock();
    EXPECT_TRUE(Mentions(m_checker.CheckGame(m_board), "changed without a move or an undo"));
}

TEST_F(SoakCheckerHistory, DealThatTouchesTheUndoState)
{
    m_clock.Set(kSecond + 7);
    // A deal needs no input noted, as the first history test shows; only the flag forced on below
    // is a fault.
    m_board.Deal();
    ForceCanUndo(true);
    EXPECT_TRUE(Mentions(m_checker.CheckGame(m_board), "a new deal changed the undo state"));
}

TEST_F(SoakCheckerHistory, SnapshotWrittenWithoutAMove)
{
    Move();
    ASSERT_TRUE(m_checker.CheckGame(m_board).empty());
    // A new snapshot over the last move's, with no card moved since.
    m_board.SaveUndo();
    EXPECT_TRUE(Mentions(m_checker.CheckGame(m_board), "the snapshot was written, yet no card moved"));
}

TEST(SoakCheckerScreen, ComparesOnlyWhatNothingCovers)
{
    // The board is drawn 26 rows below the top of the screen, so board row y is screen row y + 26.
    const CPoint origin{0, 26};
    CSurface painted(240, 320, 0x00A000);
    painted.Set(100, 200, 0xFFFFFF);
    CSurface screen(240, 320, 0);
    // Copies the painted board's 294 rows, rows 26 to 319 of the screen, so the two match exactly.
    for (int y = 0; y < 294; ++y)
        for (int x = 0; x < 240; ++x)
            screen.Set(x, y + origin.y, painted.At(x, y));
    CRegion visible(CRect{0, 26, 240, 320});
    EXPECT_FALSE(CSoakChecker::CheckScreen(painted, screen, origin, visible));

    // A stale pixel where the board shows...
    screen.Set(100, 226, 0x00A000);
    const auto stale = CSoakChecker::CheckScreen(painted, screen, origin, visible);
    ASSERT_TRUE(stale);
    // The report gives the number of differing pixels and their place in board coordinates.
    EXPECT_NE(stale->find("1 pixels differ"), std::string::npos) << *stale;
    EXPECT_NE(stale->find("board (100, 200)"), std::string::npos) << *stale;

    // ...is no fault where a box covers the board.
    visible.Subtract(CRect{90, 210, 150, 250});
    EXPECT_FALSE(CSoakChecker::CheckScreen(painted, screen, origin, visible));
}

// The same seed plays the same run: what a violation report names can be replayed.
TEST(SoakRun, SameSeedSameRun)
{
    CSoakRun::CSettings settings;
    settings.nSeed = 7;
    settings.nEvents = 2000;
    // Each Run forks its own lives, so the two runs share no program state.
    const CSoakRun::CTotals first = CSoakRun::Run(settings);
    const CSoakRun::CTotals second = CSoakRun::Run(settings);
    EXPECT_EQ(first.nViolations, 0u) << (first.aViolations.empty() ? "" : first.aViolations.front());
    // At least nEvents, because a run without violations stops only once the total reaches it.
    EXPECT_GE(first.nEvents, settings.nEvents);
    EXPECT_EQ(first.nEvents, second.nEvents);
    EXPECT_EQ(first.nChecks, second.nChecks);
    EXPECT_EQ(first.nLives, second.nLives);
    EXPECT_EQ(first.ends, second.ends);
}

}  // namespace
