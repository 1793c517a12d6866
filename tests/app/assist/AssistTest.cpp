// The whole program played by keys on the headless host: the focus moves,
// the taps that keys make, the questions answered from the keyboard, and
// what the layer says. A won game from the solver's line, played by keys,
// shows the same pictures as the same game played by taps.
#include "tests/app/assist/CKeyHost.h"

#include "app/CProgram.h"
#include "app/CSolitaireApp.h"
#include "app/assist/CBoardSpeech.h"
#include "app/assist/CLineFinder.h"
#include "platform/win/CScriptExhausted.h"
#include "platform/win/WinApi.h"
#include "solver/CSolveCommand.h"
#include "solver/CSolver.h"
#include "tests/app/assist/PlaceNames.h"
#include "tests/support/CAppSession.h"
#include "view/BoardGeometry.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <stdexcept>

namespace {

using namespace keys;

// The program on a host with a keyboard, its deal pinned.
class CKeySession {
public:
    // Pins the host's clock to the given second before Start, so the program deals the game for
    // that second rather than one from the running clock; the default second is the same pinned
    // deal the tap sessions use.
    explicit CKeySession(std::int64_t nSecond = CAppSession::kDealSecond)
    {
        m_host.PinSeconds(nSecond);
        m_program.Start();
    }
    CKeyHost& Host() { return m_host; }
    // Plays the script to its end; a modal loop left waiting fails.
    void Run()
    {
        // The script throws CScriptExhausted once its input runs out; the depth it carries says
        // how many modal loops were open at that moment.
        try {
            theApp.Run();
        } catch (const CScriptExhausted& e) {
            // Depth zero means the main loop was waiting, which is the normal end of a script; any
            // other depth means a question or menu was left open, so the exception goes on and the
            // test fails.
            if (e.Depth() != 0)
                throw;
        }
    }

private:
    // Declared before m_program, and members are built in declaration order, so the host already
    // exists when m_program is given its address.
    CKeyHost m_host;
    CProgram m_program{&m_host};
};

// Throws rather than returning null, so a check that runs while no board exists fails loudly
// instead of reading through a null pointer.
const CBoard& Game()
{
    const CBoard* pBoard = CProgram::Board();
    if (!pBoard)
        throw std::logic_error("no board");
    return *pBoard;
}

int Length(int nColumn) { return ColumnLength(Game(), nColumn); }

// Scans a column from its first card and returns the lowest index at which IsRun holds; an empty
// column, or one where IsRun never holds, gives 0. Length and Game are read again on each pass.
int LastRunStart(int nColumn)
{
    for (int i = 0; i < Length(nColumn); ++i)
        if (Game().IsRun(nColumn, i))
            return i;
    return 0;
}

// Returns the first visible window in the order GetChildren gives for the top level, or nullptr
// when none is visible.
HWND TopWindowHandle()
{
    for (HWND top : GetChildren(nullptr))
        if (IsWindowVisible(top))
            return top;
    return nullptr;
}

std::string TopCaption() { return GetWindowText(TopWindowHandle()); }

// Searches everything the host has said so far in the session, so a phrase spoken earlier still
// matches; it cannot tell when the words were said.
bool Says(const CKeyHost& host, const std::string& words) { return host.AllNews().find(words) != std::string::npos; }

// ---- Focus moves ----

struct CFocusCase {
    const char* m_pszName;
    std::vector<CKeyStroke> m_aKeys;
    // A function rather than a string, because some expectations depend on the dealt board and
    // must be worked out inside the look, after the program has started.
    std::function<std::string()> m_expected;
};

std::function<std::string()> Is(std::string key)
{
    return [key] { return key; };
}

TEST(AssistFocus, KeysMoveTheFocusAsTheTableSays)
{
    const std::vector<CFocusCase> cases = {
        {"the stock at the start", {}, Is("stock")},
        {"right to the waste", {K(AssistKey::Right)}, Is("waste")},
        {"right along the top row", {K(AssistKey::Right), K(AssistKey::Right), K(AssistKey::Right)}, Is("foundation 2")},
        {"left at the edge stays", {K(AssistKey::Left)}, Is("stock")},
        {"down into the column below", {K(AssistKey::Down)}, Is("column 1 card 1")},
        {"down at a column's end stays", {K(AssistKey::Down), K(AssistKey::Down)}, Is("column 1 card 1")},
        {"down steps through a column", {Digit(3), K(AssistKey::Down), K(AssistKey::Down)}, Is("column 3 card 3")},
        {"up steps back to the first card",
         {Digit(3), K(AssistKey::Down), K(AssistKey::Down), K(AssistKey::Up), K(AssistKey::Up)},
         Is("column 3 card 1")},
        {"up from a first card leaves for the top row",
         {Digit(3), K(AssistKey::Down), K(AssistKey::Down), K(AssistKey::Up), K(AssistKey::Up), K(AssistKey::Up)},
         Is("foundation 1")},
        {"right keeps to the cards' row", {K(AssistKey::Down), K(AssistKey::Right)}, Is("column 2 card 1")},
        {"left from a long column to the nearest card of a shorter one",
         {Digit(0), K(AssistKey::Down), K(AssistKey::Down), K(AssistKey::Down), K(AssistKey::Down),
          K(AssistKey::Down), K(AssistKey::Down), K(AssistKey::Down), K(AssistKey::Down), K(AssistKey::Down),
          K(AssistKey::Left), K(AssistKey::Left)},
         Is("column 8 card 8")},
        {"up from the top row to the bar", {K(AssistKey::Up)}, Is("menu File")},
        {"right along the bar", {K(AssistKey::Up), K(AssistKey::Right), K(AssistKey::Right)}, Is("button Exit")},
        {"down from the bar to the board", {K(AssistKey::Up), K(AssistKey::Down)}, Is("stock")},
        {"tab in reading order", {K(AssistKey::Tab)}, Is("waste")},
        {"shift+tab wraps round to the bar's end", {K(AssistKey::Tab, true)}, Is("close")},
        {"a digit: the column's last run", {Digit(4)},
         [] { return "column 4 card " + std::to_string(LastRunStart(3) + 1); }},
        {"0 is column 10", {Digit(0)}, [] { return "column 10 card " + std::to_string(LastRunStart(9) + 1); }},
    };
    // Each case gets its own session, so its keys start from the focus on the stock with the same
    // pinned deal.
    for (const CFocusCase& c : cases) {
        SCOPED_TRACE(c.m_pszName);
        CKeySession s;
        s.Host().Keys(c.m_aKeys);
        bool bLooked = false;
        // The look runs after the queued keys have been played; the ring is expected only when at
        // least one key was pressed, so the first case, with no keys, expects none.
        s.Host().Look([&](CAssist& a) {
            bLooked = true;
            EXPECT_EQ(a.FocusKey(), c.m_expected());
            EXPECT_EQ(a.Ring().has_value(), !c.m_aKeys.empty());
        });
        s.Run();
        EXPECT_TRUE(bLooked);
    }
}

TEST(AssistFocus, TheRingShowsAfterAKeyAndHidesAtThePointer)
{
    CKeySession s;
    s.Host().Key(K(AssistKey::Right));
    s.Host().Look([](CAssist& a) {
        ASSERT_TRUE(a.Ring().has_value());
        // The ring is drawn exactly over the rectangle of the focused place.
        EXPECT_EQ(*a.Ring(), a.Focus()->rect);
    });
    // The pointer's tap comes after the keys.
    s.Host().Look([&s](CAssist&) { s.Host().Tap(CAppSession::BoardPoint(120, 300)); });
    s.Run();
    EXPECT_FALSE(s.Host().Assist().Ring().has_value());
    EXPECT_EQ(s.Host().Assist().FocusKey(), "waste");  // the focus stays where it was
}

TEST(AssistFocus, TheFocusIsReadWhenItMoves)
{
    CKeySession s;
    // Right reads the waste first; the digit then reads column 4 at the start of its last run.
    s.Host().Keys({K(AssistKey::Right), Digit(4)});
    s.Run();
    const int n = Length(3);
    const int first = LastRunStart(3);
    // Builds a 1-based card number and the column's length: for a column of 4 cards whose last run
    // starts at index 3 the words are "Column 4, card 4 of 4: ".
    std::string expected = "Column 4, card " + std::to_string(first + 1) + " of " + std::to_string(n) + ": ";
    EXPECT_TRUE(Says(s.Host(), expected)) << s.Host().AllNews();
    EXPECT_TRUE(Says(s.Host(), "Waste, empty")) << s.Host().AllNews();
}

// ---- Taps made by keys ----

TEST(AssistTaps, TwoQuickPressesOfEnterAreTwoTapsAndShiftEnterIsADoubleTap)
{
    CKeySession s;
    // Column 1's single card: a tap selects it, a second tap clears it.
    s.Host().Key(Digit(1));
    s.Host().Key(K(AssistKey::Enter));
    // The second Enter comes 100 after the first, given as Key's second argument, and still counts
    // as a second tap rather than a double tap, which only Shift+Enter makes; so the selection is
    // cleared again.
    s.Host().Key(K(AssistKey::Enter), 100);
    s.Host().Look([](CAssist&) { EXPECT_EQ(Game().SelKind(), CBoard::SEL_NONE); });
    s.Host().Key(K(AssistKey::Enter, true));
    s.Host().Look([&](CAssist&) {
        // Whether the double tap moves anything depends on column 1's dealt card: an Ace leaves
        // the column empty, any other card stays selected and the host says nothing can move.
        const bool bUp = Length(0) == 0;  // an Ace goes up by the double tap
        EXPECT_EQ(Game().SelKind(), bUp ? CBoard::SEL_NONE : CBoard::SEL_COLUMN);
        EXPECT_TRUE(Says(s.Host(), bUp ? "Moved Ace" : "Nothing to move there")) << s.Host().AllNews();
    });
    s.Run();
}

TEST(AssistTaps, TheStockTurnsAndTheFocusStaysOnIt)
{
    CKeySession s;
    s.Host().Keys({K(AssistKey::Enter), K(AssistKey::Space)});
    s.Host().Look([&](CAssist& a) {
        EXPECT_EQ(a.FocusKey(), "stock");
        ASSERT_NE(Game().Waste(), nullptr);
        // The name is taken from the waste's top card at the moment of the look, so the check
        // holds for whatever card the deal turned up.
        const std::string top = CBoardSpeech::CardName(Game().Waste());
        EXPECT_TRUE(Says(s.Host(), "Turned " + top)) << s.Host().AllNews();
    });
    // Ctrl+Z taps Undo; Z alone is no key of ours.
    s.Host().Keys({K(AssistKey::Z), K(AssistKey::Z, false, true)});
    s.Host().Look([&](CAssist&) {
        // A single Undo leaves nothing more to take back.
        EXPECT_FALSE(Game().CanUndo());
        EXPECT_TRUE(Says(s.Host(), "Move taken back")) << s.Host().AllNews();
    });
    s.Run();
}

TEST(AssistTaps, RReadsTheWholeBoard)
{
    CKeySession s;
    s.Host().Key(K(AssistKey::R));
    s.Run();
    const std::string news = s.Host().AllNews();
    // A fresh deal: 49 cards in the stock, an empty waste and foundation, and column 10 holding 10
    // cards.
    EXPECT_NE(news.find("Stock, 49 cards. Waste, empty. Foundation 1, empty."), std::string::npos) << news;
    EXPECT_NE(news.find("Column 10, 10 cards: "), std::string::npos) << news;
}

// ---- Questions, menus and About ----

TEST(AssistQuestions, DealIsAnsweredByYNAndEscape)
{
    CKeySession s;
    s.Host().Key(K(AssistKey::Enter));  // a card on the waste, so that a new deal shows
    CSnapshot before{};
    // Taken inside a look, so the snapshot follows the Enter that turned the stock, not the moment
    // of scripting.
    s.Host().Look([&](CAssist&) { before = Game().Snapshot(); });
    s.Host().Key(K(AssistKey::F2));
    s.Host().Look([&](CAssist& a) {
        EXPECT_EQ(TopCaption(), "Deal");
        // The question opens with the focus on its Yes button.
        EXPECT_EQ(a.FocusKey(), "button Yes");
        EXPECT_TRUE(Says(s.Host(), "Deal: Really deal again? Buttons: Yes, No")) << s.Host().AllNews();
    });
    // N answers No; a second F2 then asks again and Escape closes that question as well.
    s.Host().Key(K(AssistKey::N));
    s.Host().Key(K(AssistKey::F2));
    s.Host().Key(K(AssistKey::Escape));
    s.Host().Look([&](CAssist& a) {
        EXPECT_EQ(WsModalDepth(), 0);
        // Neither way out of the question changed the game, and the focus goes back to the board's
        // stock.
        EXPECT_EQ(Game().Snapshot(), before);
        EXPECT_EQ(a.FocusKey(), "stock");
    });
    s.Host().Key(K(AssistKey::F2));
    s.Host().Key(K(AssistKey::Y));
    s.Host().Look([&](CAssist&) {
        EXPECT_EQ(WsModalDepth(), 0);
        // The turned card from the first Enter is gone, which shows a new deal was laid out.
        EXPECT_EQ(Game().Waste(), nullptr);
        EXPECT_TRUE(Says(s.Host(), "New game dealt")) << s.Host().AllNews();
    });
    s.Run();
}

TEST(AssistQuestions, AboutReadsItselfAndItsRulesAndEscapeClosesIt)
{
    CKeySession s;
    s.Host().Key(K(AssistKey::F1));
    s.Host().Look([&](CAssist& a) {
        EXPECT_EQ(TopCaption(), "About");
        EXPECT_EQ(a.FocusKey(), "button Rules");
        EXPECT_TRUE(Says(s.Host(), "About: Corvane Version 1.3")) << s.Host().AllNews();
        EXPECT_TRUE(Says(s.Host(), "Buttons: Rules, OK")) << s.Host().AllNews();
    });
    // Enter taps the focused Rules button, which reads the rules text.
    s.Host().Key(K(AssistKey::Enter));
    s.Host().Look([&](CAssist&) {
        EXPECT_TRUE(Says(s.Host(), "Corvane: The goal of this solitaire")) << s.Host().AllNews();
    });
    // Y and N mean nothing here; Escape is the caption's OK.
    s.Host().Keys({K(AssistKey::Y), K(AssistKey::Escape)});
    s.Host().Look([](CAssist& a) {
        EXPECT_EQ(WsModalDepth(), 0);
        EXPECT_EQ(a.FocusKey(), "stock");
    });
    s.Run();
}

TEST(AssistQuestions, TheMenusOpenReadTheirItemsAndClose)
{
    CKeySession s;
    // Up goes to the bar's File menu, Right to the Game menu, and Enter opens it with the focus on
    // its first item.
    s.Host().Keys({K(AssistKey::Up), K(AssistKey::Right), K(AssistKey::Enter)});
    s.Host().Look([&](CAssist& a) {
        EXPECT_EQ(a.FocusKey(), "item Undo");
        // Undo is read as unavailable because nothing has been moved yet.
        EXPECT_TRUE(Says(s.Host(), "Game menu: Undo (unavailable), Deal")) << s.Host().AllNews();
    });
    // Down steps to Deal, and Escape closes the menu with the focus back on its bar entry.
    s.Host().Keys({K(AssistKey::Down), K(AssistKey::Escape)});
    s.Host().Look([](CAssist& a) { EXPECT_EQ(a.FocusKey(), "menu Game"); });
    // Deal from the menu asks; No leaves the game.
    s.Host().Keys({K(AssistKey::Enter), K(AssistKey::Down), K(AssistKey::Enter)});
    s.Host().Look([](CAssist&) { EXPECT_EQ(TopCaption(), "Deal"); });
    s.Host().Key(K(AssistKey::N));
    s.Host().Look([](CAssist&) { EXPECT_EQ(WsModalDepth(), 0); });
    s.Run();
}

// ---- A won game, by keys ----

struct CGesture {
    bool m_bDouble;
    // Stays in board pixels; the tap session converts it with BoardPoint before tapping.
    CPoint m_pt;  // board pixels
};

std::vector<CGesture> SolverLine(std::int64_t nSecond)
{
    // Runs the solve command with its tap output for the given second; a failing command gives an
    // empty line of gestures.
    std::ostringstream out, err;
    if (CSolveCommand::Run({"--taps", std::to_string(nSecond)}, out, err) != 0)
        return {};
    std::istringstream in(out.str());
    std::string line;
    std::getline(in, line);
    // A prefix test: anything but a first line starting "won in " gives no gestures.
    if (line.rfind("won in ", 0) != 0)
        return {};
    std::vector<CGesture> gestures;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string kind;
        CGesture g{};
        // Each following line is a kind word and two coordinates; "double" means a double tap, any
        // other word a single tap, and lines that do not parse are skipped.
        if (words >> kind >> g.m_pt.x >> g.m_pt.y)
            gestures.push_back({kind == "double", g.m_pt});
    }
    return gestures;
}

// Keys that bring the focus to the place a board point taps: a digit to its
// column, then Up and Down; the top row from the column below its slot.
CKeyHost::Planner FocusOn(CPoint pt)
{
    // The counter is shared, so it lasts across the repeated calls of the planner, which hands out
    // one key per call until it returns nullopt.
    auto count = std::make_shared<int>(0);
    return [pt, count](CAssist& a) -> std::optional<CKeyStroke> {
        // The target is worked out again on each call from the board as it stands.
        const std::string target = PlaceAt(Game(), pt);
        if (a.FocusKey() == target)
            return std::nullopt;
        // Gives up after 40 keys, so a focus that never reaches its target fails the test instead
        // of looping.
        if (++*count > 40)
            throw std::runtime_error("the focus never reached " + target + ", it is on " + a.FocusKey());
        const CPlace& f = *a.Focus();
        const bool bTop = pt.y < geometry::kTopRowHeight;
        const int slot = pt.x / geometry::kSlot;
        const bool bInColumns = f.kind == CPlace::Kind::Card || f.kind == CPlace::Kind::EmptyColumn;
        // Within the top row it steps left or right: the stock is slot 0, the waste slot 1 and
        // foundation n slot n+2, so foundation index 1 is slot 3, three Rights from the stock.
        if (bTop && f.kind <= CPlace::Kind::Foundation) {
            const int at = f.kind == CPlace::Kind::Stock ? 0 : f.kind == CPlace::Kind::Waste ? 1 : f.index + 2;
            return K(at < slot ? AssistKey::Right : AssistKey::Left);
        }
        // Anywhere else it jumps with a digit to the column below the target slot; (slot + 1) % 10
        // turns slot 9 into the 0 key, which is column 10.
        if (!bInColumns || f.index != slot)
            return Digit((slot + 1) % 10);
        // A top-row target reached from its own column: Up is repeated until the focus leaves the
        // cards, and the first branch then steers along the row.
        if (bTop)
            return K(AssistKey::Up);
        // The point's fan row below the columns' top is mapped by HitRow to a card index, and the
        // focus steps one card at a time towards it.
        const int card = Game().HitRow(slot, (pt.y - geometry::kColumnsTop) / geometry::kFan);
        return K(f.card < card ? AssistKey::Down : AssistKey::Up);
    };
}

std::int64_t FirstWonSecond()
{
    // Tries 30 seconds in a row and returns the first whose deal the solver wins, or 0 when none
    // is won, which the tests assert against.
    for (std::int64_t nSecond = 1767225600; nSecond < 1767225630; ++nSecond) {
        CBoard board;
        board.Deal(nSecond);
        if (CSolver().Solve(board).m_outcome == CSolver::EOutcome::Won)
            return nSecond;
    }
    return 0;
}

TEST(AssistGame, AGameWonByKeysShowsWhatTapsShowAndNamesEveryMove)
{
    const std::int64_t nSecond = FirstWonSecond();
    ASSERT_NE(nSecond, 0);
    const std::vector<CGesture> gestures = SolverLine(nSecond);
    ASSERT_FALSE(gestures.empty());

    // By keys: the screen before each gesture and at the win prompt.
    std::vector<CSurface> byKeys;
    {
        CKeySession s(nSecond);
        CKeyHost& host = s.Host();
        // Held by shared pointers so that the two looks queued for one gesture share them; each
        // look copies the pointers.
        auto before = std::make_shared<CSnapshot>();
        auto heard = std::make_shared<std::size_t>(0);
        for (const CGesture& g : gestures) {
            // Before the focus moves: records the screen, the game and how much has been said, for
            // the comparison and the naming check.
            host.Look([&, before, heard](CAssist&) {
                byKeys.push_back(host.Framebuffer());
                *before = Game().Snapshot();
                *heard = host.News().size();
            });
            // The planner moves the focus first, then Enter makes the gesture, with Shift for a
            // double tap.
            host.Plan(FocusOn(g.m_pt));
            host.Key(K(AssistKey::Enter, g.m_bDouble));
            host.Look([&, before, heard](CAssist&) {
                // An unchanged game, such as a selection alone, needs no naming; otherwise what
                // was said since the gesture must name a move.
                if (Game().Snapshot() == *before)
                    return;
                std::string said;
                for (std::size_t i = *heard; i < host.News().size(); ++i)
                    said += host.News()[i];
                EXPECT_TRUE(said.find("Moved ") != std::string::npos || said.find("Turned ") != std::string::npos ||
                            said.find("Waste turned back") != std::string::npos)
                    << "a move not named: " << said;
            });
        }
        host.Look([&](CAssist& a) {
            byKeys.push_back(host.Framebuffer());
            EXPECT_EQ(TopCaption(), "Winner");
            EXPECT_EQ(a.FocusKey(), "button Yes");
        });
        // Yes to the win prompt, which deals a new game.
        host.Key(K(AssistKey::Y));
        s.Run();
        EXPECT_TRUE(Says(host, "Winner: You have won the game.")) << host.AllNews();
        EXPECT_TRUE(Says(host, "New game dealt")) << host.AllNews();
    }

    // By taps: the same screens at the same points of the game.
    std::vector<CSurface> byTaps;
    {
        CAppSession s(nSecond);
        CHeadlessBackend& host = s.Host();
        for (const CGesture& g : gestures) {
            const CPoint pt = CAppSession::BoardPoint(g.m_pt.x, g.m_pt.y);
            // The callback runs just before its tap is made, so each frame is caught at the same
            // point of the game as the matching frame taken by keys.
            host.TapAt(
                [&, pt]() -> std::optional<CPoint> {
                    byTaps.push_back(host.Framebuffer());
                    return pt;
                },
                "a gesture of the solver's line");
            if (g.m_bDouble) {
                // A double tap is the first tap followed by a press after the double-tap gap and a
                // release at the same point.
                host.Press(pt, CHeadlessBackend::kDoubleTapGap);
                host.Release(pt);
            }
        }
        host.TapAt(
            [&]() -> std::optional<CPoint> {
                byTaps.push_back(host.Framebuffer());
                return CAppSession::CentreOf(CAppSession::FindChildByText(TopWindowHandle(), "Yes"));
            },
            "Yes to the win prompt");
        s.Run();
    }
    // Both runs hold one frame per gesture plus one at the win prompt.
    ASSERT_EQ(byKeys.size(), byTaps.size());
    for (std::size_t i = 0; i < byKeys.size(); ++i)
        EXPECT_TRUE(byKeys[i].Pixels() == byTaps[i].Pixels()) << "the screens part before gesture " << i;
}

// H and Enter alone: each hint asks for the next gesture of a winning line,
// Enter (Shift+Enter for a double tap) makes it, and the game is won.
TEST(AssistHint, HintsAloneWinTheGame)
{
    const std::int64_t nSecond = FirstWonSecond();
    ASSERT_NE(nSecond, 0);
    CBoard deal(nSecond);
    const CSolver::CResult line = CSolver().Solve(deal);
    ASSERT_EQ(line.m_outcome, CSolver::EOutcome::Won);

    CKeySession s(nSecond);
    CKeyHost& host = s.Host();
    CLineFinder finder;
    // The H key asks this finder for the next move of a winning line from the board as it stands.
    host.Assist().SetLineFinder([&finder](const CBoard& board) { return finder.NextMove(board); });
    // Hints counts the H presses; keys caps every key the planner hands out at 2000 so a line that
    // never wins fails.
    auto hints = std::make_shared<std::size_t>(0);
    auto keys = std::make_shared<int>(0);
    host.Plan([hints, keys](CAssist& a) -> std::optional<CKeyStroke> {
        // Stops at the Winner prompt; the queued Y then answers it.
        if (TopCaption() == "Winner")
            return std::nullopt;
        if (++*keys > 2000)
            throw std::runtime_error("the hints never won the game");
        // With no hint marked it asks for one; with a mark it taps it by Enter, with Shift when
        // the hint is a double tap.
        if (!a.HintMark()) {
            ++*hints;
            return K(AssistKey::H);
        }
        EXPECT_EQ(a.Ring(), a.HintMark()->rect);  // the ring shows the place to tap
        return K(AssistKey::Enter, a.HintMark()->bDouble);
    });
    // Queued behind the plan, so it comes only once the planner has stopped.
    host.Key(K(AssistKey::Y));
    s.Run();
    EXPECT_TRUE(Says(host, "Winner: You have won the game.")) << host.AllNews();
    // One hint for each move of the line: the line is followed as found, the
    // first named as it was hinted.
    EXPECT_EQ(*hints, line.m_aMove.size());
    EXPECT_TRUE(Says(host, CBoardSpeech::Move(deal, line.m_aMove.front()))) << host.AllNews();
}

// The hint takes the focus to its place; the arrows take it away again, and
// H brings it back.
TEST(AssistHint, TheFocusMayLeaveTheHintedPlace)
{
    CKeySession s;
    CKeyHost& host = s.Host();
    CLineFinder finder;
    host.Assist().SetLineFinder([&finder](const CBoard& board) { return finder.NextMove(board); });
    auto hinted = std::make_shared<std::string>();
    host.Key(K(AssistKey::H));
    // Keeps the focus key the hint chose, in a shared string the later looks read.
    host.Look([hinted](CAssist& a) {
        ASSERT_TRUE(a.HintMark());
        EXPECT_EQ(a.Ring(), a.HintMark()->rect);
        *hinted = a.FocusKey();
    });
    // Up moves the focus away, but the hint stays marked.
    host.Key(K(AssistKey::Up));
    host.Look([hinted](CAssist& a) {
        EXPECT_NE(a.FocusKey(), *hinted);
        EXPECT_TRUE(a.HintMark());  // still asked for
    });
    host.Key(K(AssistKey::H));
    host.Look([hinted](CAssist& a) { EXPECT_EQ(a.FocusKey(), *hinted); });
    s.Run();
}

// With no line known the hint says so and marks nothing; a move the board
// cannot make is refused.
TEST(AssistHint, NoLineIsSaidAndAnImpossibleMoveRefused)
{
    CKeySession s;
    CKeyHost& host = s.Host();
    host.Look([](CAssist& a) {
        // Recycling the waste is impossible while the stock is full, so the hint is refused and
        // nothing is marked.
        EXPECT_FALSE(a.ShowHint(CMove::RecycleWaste()));  // the stock is full
        EXPECT_FALSE(a.HintMark());
        // No line at all is accepted: it is said aloud but marks nothing.
        EXPECT_TRUE(a.ShowHint(std::nullopt));
        EXPECT_FALSE(a.HintMark());
    });
    // Without a finder the H key is the host's.
    host.Look([](CAssist& a) {
        std::vector<CInputEvent> taps;
        // Returns false, so the key is not taken by the layer and is left to the host.
        EXPECT_FALSE(a.OnKey(K(AssistKey::H), 0, taps));
    });
    s.Run();
    // The words spoken for the hint given with no line.
    EXPECT_TRUE(Says(host, "No winning line is known from here")) << host.AllNews();
}

}  // namespace
