/*
 * Drives a program's window as a player would, on a screen of 240 by 320 points. PlacementIn picks
 * the largest whole scale factor that fits and centres the screen, and ToWindow uses it to turn
 * screen points into window pixels. Taps, hovers and keys run xdotool as a child process and are
 * spaced by m_lastInput so that repeated taps are not merged. Captures are scaled back down by
 * Unscale and compared with the script's pictures until kSettle runs out. Play walks a script's
 * actions and rewrites the pinned clock file for SetSecond steps, and PlayByKeys plays the same
 * game by keyboard, checking the focus ring by sampling pixel rows.
 */
#include "tests/e2e/CScriptedWindow.h"
#include "app/assist/CLineFinder.h"
#include "solver/Gestures.h"
#include "view/BoardGeometry.h"

#include "tools/probe/CChildProcess.h"
#include "tests/e2e/PinnedClock.h"
#include "tools/png/PngWriter.h"

#include <cctype>
#include <cstdio>
#include <thread>

namespace {

using namespace std::chrono_literals;

constexpr int kScreenWidth = CScriptedWindow::kScreenWidth;
constexpr int kScreenHeight = CScriptedWindow::kScreenHeight;

// The screen inside a capture of the window, one pixel per block, and what
// is wrong with the scaling: blocks of more than one colour, bars not black.
struct Unscaled {
    CSurface screen;
    int mixedBlocks = 0;
    int litBarPixels = 0;
};

// Takes the top-left pixel of each factor-by-factor block as the screen pixel and counts a block
// as mixed if any pixel in it differs. It then counts non-black pixels outside the placed area.
// For a 1000 by 700 window the factor is 2 and the area starts at (260, 30). Shows calls this only
// on captures at least the screen's size, so every block lies inside the capture.
Unscaled Unscale(const CSurface& window)
{
    const auto at = CScriptedWindow::PlacementIn(window.Width(), window.Height());
    Unscaled out{CSurface(kScreenWidth, kScreenHeight), 0, 0};
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x) {
            const int wx = at.area.left + x * at.factor;
            const int wy = at.area.top + y * at.factor;
            const Pixel p = window.At(wx, wy);
            out.screen.Set(x, y, p);
            bool mixed = false;
            for (int dy = 0; dy < at.factor; ++dy)
                for (int dx = 0; dx < at.factor; ++dx)
                    mixed = mixed || window.At(wx + dx, wy + dy) != p;
            out.mixedBlocks += mixed ? 1 : 0;
        }
    for (int y = 0; y < window.Height(); ++y)
        for (int x = 0; x < window.Width(); ++x)
            if (!at.area.Contains({x, y}) && window.At(x, y) != 0)
                ++out.litBarPixels;
    return out;
}

// Every character that is not a letter or digit becomes a dash, so "the Ace of clubs home" gives
// "the-Ace-of-clubs-home", usable in a file name.
std::string SafeName(std::string name)
{
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '-';
    return name;
}

}  // namespace

CScriptedWindow::Placement CScriptedWindow::PlacementIn(int width, int height)
{
    // The smaller of the two whole ratios wins: 1000 by 700 gives min(4, 2) = 2, and 300 by 400
    // gives 1 with the area at (30, 40). A window smaller than the screen still gets factor 1, and
    // its offsets clamp to 0.
    const int factor = std::max(1, std::min(width / kScreenWidth, height / kScreenHeight));
    const int x = std::max(0, (width - kScreenWidth * factor) / 2);
    const int y = std::max(0, (height - kScreenHeight * factor) / 2);
    return {factor, CRect::FromSize(x, y, kScreenWidth * factor, kScreenHeight * factor)};
}

CScriptedWindow::CScriptedWindow(CXClient& x, std::string display, CXClient::WindowId window, std::string clockFile,
                                 std::string outputDir)
    : m_x(x), m_strDisplay(std::move(display)), m_window(window), m_strClock(std::move(clockFile)),
      m_strOutputDir(std::move(outputDir))
{
}

CPoint CScriptedWindow::ToWindow(CPoint pt)
{
    const CRect geometry = m_x.Geometry(m_window);
    const Placement at = PlacementIn(geometry.Width(), geometry.Height());
    // The geometry is read on every call, so taps follow a resized window. Adding half the factor
    // aims at the middle of the block: at factor 2 with the area at the origin, screen point (12,
    // 40) becomes (25, 81).
    return {at.area.left + pt.x * at.factor + at.factor / 2, at.area.top + pt.y * at.factor + at.factor / 2};
}

void CScriptedWindow::Tap(CPoint pt, bool twice) { TapWindow(ToWindow(pt), twice); }

void CScriptedWindow::TapWindow(CPoint windowPt, bool twice)
{
    std::vector<std::string> args{"click"};
    // Gives "click --repeat 2 --delay 100 1": button 1 pressed twice, 100 ms apart.
    if (twice)
        args.insert(args.end(), {"--repeat", "2", "--delay", "100"});
    args.push_back("1");
    Mouse(windowPt, args);
}

void CScriptedWindow::Hover(CPoint pt) { Mouse(ToWindow(pt), {}); }

void CScriptedWindow::Mouse(CPoint windowPt, const std::vector<std::string>& then)
{
    // Waits until kBetweenTaps has passed since the last input ended, so that two taps are not
    // read as a double tap.
    std::this_thread::sleep_until(m_lastInput + kBetweenTaps);
    // With --window, xdotool takes the coordinates relative to the program's window, not to the
    // display.
    std::vector<std::string> args{"xdotool", "mousemove", "--window", std::to_string(m_window),
                                  std::to_string(windowPt.x), std::to_string(windowPt.y)};
    args.insert(args.end(), then.begin(), then.end());
    std::string output;
    const auto status = CChildProcess::Run(args, {{"DISPLAY", m_strDisplay}}, 10s, &output);
    // The time is taken after xdotool has finished, so the next spacing counts from when the input
    // was actually sent.
    m_lastInput = Clock::now();
    ASSERT_EQ(status, 0) << "xdotool: " << output;
}

void CScriptedWindow::Key(const std::string& key)
{
    std::this_thread::sleep_until(m_lastInput + kBetweenTaps);
    std::string output;
    // The window takes the keyboard first: with no window manager nothing
    // else gives it.
    const auto status = CChildProcess::Run(
        {"xdotool", "windowfocus", "--sync", std::to_string(m_window), "key", key}, {{"DISPLAY", m_strDisplay}}, 10s,
        &output);
    m_lastInput = Clock::now();
    ASSERT_EQ(status, 0) << "xdotool: " << output;
}

namespace {

// The card that the first hint of the script's deal asks to be tapped, in the
// board window's pixels: its line starts in a column.
std::optional<CRect> FirstHintCard()
{
    // Rebuilds the script's first deal and asks the line finder for its move. Only a RunToColumn
    // or CardToFoundation move is taken, since those start from a card in a column.
    CBoard board(CDesktopScript::kFirstSecond);
    const std::optional<CMove> move = CLineFinder().NextMove(board);
    if (!move || (move->m_kind != CMove::EKind::RunToColumn && move->m_kind != CMove::EKind::CardToFoundation))
        return std::nullopt;
    int nLast = move->m_nIndex;
    // Walks to the column's last card. If the moved card is that last card, it shows whole;
    // otherwise only its fanned band of kFan pixels is visible.
    while (board.CardAt(move->m_nFrom, nLast + 1))
        ++nLast;
    const int nHeight = move->m_nIndex == nLast ? geometry::kCardHeight : geometry::kFan;
    return CRect::FromSize(geometry::ColumnX(move->m_nFrom), geometry::ColumnCardY(move->m_nIndex),
                           geometry::kCardWidth, nHeight);
}

}  // namespace

void CScriptedWindow::PlayByKeys(const CDesktopScript& script)
{
    // The command bar is 26 pixels high; the band between the board's top
    // row and its columns takes no tap.
    constexpr int kBar = 26;
    // Lies in the band below the top row and above the columns, 30 pixels under the bar, so a tap
    // here changes nothing on the board but hides the ring.
    const CPoint neutral{120, kBar + 30};
    struct CStep {
        std::vector<std::string> keys;
        const char* picture;
    };
    // The focus starts on the stock; a digit goes to its column's last run,
    // and Down stops at the column's last card.
    const CStep steps[] = {
        {{"Return"}, "the King of diamonds turned"},
        {{"3", "Down", "Down", "Return"}, "the 7 of diamonds selected"},
        {{"6", "Down", "Down", "Down", "Down", "Down", "Return"}, "the 7 of diamonds on the 8 of spades"},
        {{"7", "Down", "Down", "Down", "Down", "Down", "Down", "shift+Return"}, "the Ace of clubs home"},
    };
    // H: the ring goes to the place the hint asks to be tapped, and a tap of
    // the pointer hides it again.
    const std::optional<CRect> hinted = FirstHintCard();
    ASSERT_TRUE(hinted) << "the first hint of the deal is not in a column";
    ASSERT_NO_FATAL_FAILURE(Key("h"));
    // The hint is in board coordinates, below the command bar, so it is moved down by kBar to be a
    // screen box.
    EXPECT_TRUE(ShowsRingAround(hinted->Offset({0, kBar})));
    ASSERT_NO_FATAL_FAILURE(Tap(neutral));
    // Up through the column to the top row, and Left along it to the stock,
    // where the focus starts.
    for (int i = 0; i < (hinted->top - geometry::kColumnsTop) / geometry::kFan + 1; ++i)
        ASSERT_NO_FATAL_FAILURE(Key("Up"));
    // Each slot to the left of the hinted column takes one Left, which ends on the stock.
    for (int i = 0; i < hinted->left / geometry::kSlot; ++i)
        ASSERT_NO_FATAL_FAILURE(Key("Left"));
    bool bRingChecked = false;
    for (const CStep& step : steps) {
        for (const std::string& key : step.keys)
            ASSERT_NO_FATAL_FAILURE(Key(key));
        // The ring is checked only once, after the first step's Return, while the focus is still
        // on the stock; from then on, each neutral tap hides it before the picture is compared.
        if (!bRingChecked) {
            // The stock: its top card and the two bands of the cards beneath.
            EXPECT_TRUE(ShowsRingAround(CRect::FromSize(0, kBar + 1, 23, 32)));
            bRingChecked = true;
        }
        ASSERT_NO_FATAL_FAILURE(Tap(neutral));
        // The neutral tap has hidden the ring, so the window must match the headless picture
        // exactly.
        ASSERT_TRUE(Shows(script.Picture(step.picture), std::string("keys: ") + step.picture));
    }
}

::testing::AssertionResult CScriptedWindow::ShowsRingAround(const CRect& box)
{
    // The top byte of each pixel is masked off below, so only the colour is compared.
    constexpr Pixel kYellow = 0xFFE600;
    constexpr Pixel kBlack = 0x000000;
    const auto until = Clock::now() + kSettle;
    std::string seen;
    do {
        const std::optional<CSurface> window = m_x.Capture(m_window);
        if (window) {
            const auto at = PlacementIn(window->Width(), window->Height());
            // Samples the box's middle column, starting at the device row just below it. For a box
            // whose bottom is 59, at factor 2, rows 118 and 119 must be yellow and rows 120 and
            // 121 black.
            const int x = at.area.left + (box.left + box.right) / 2 * at.factor;
            const int y = at.area.top + box.bottom * at.factor;  // the first device row below the box
            // When a capture fails or is too short, seen keeps the last reading, and the loop
            // tries again until kSettle ends.
            if (y + 3 < window->Height()) {
                const Pixel p[4] = {window->At(x, y) & 0xFFFFFF, window->At(x, y + 1) & 0xFFFFFF,
                                    window->At(x, y + 2) & 0xFFFFFF, window->At(x, y + 3) & 0xFFFFFF};
                if (p[0] == kYellow && p[1] == kYellow && p[2] == kBlack && p[3] == kBlack)
                    return ::testing::AssertionSuccess();
                char text[80];
                std::snprintf(text, sizeof text, "%06X %06X %06X %06X", p[0], p[1], p[2], p[3]);
                seen = text;
            }
        }
        std::this_thread::sleep_for(50ms);
    } while (Clock::now() < until);
    return ::testing::AssertionFailure() << "no ring below the box; the rows there show " << seen;
}

::testing::AssertionResult CScriptedWindow::Shows(const CSurface& expected, const std::string& name)
{
    const auto until = Clock::now() + kSettle;
    std::optional<CSurface> window;
    Unscaled last;
    do {
        window = m_x.Capture(m_window);
        // Captures smaller than the screen, such as during a resize, are skipped, because Unscale
        // reads every block of the screen.
        if (window && window->Width() >= kScreenWidth && window->Height() >= kScreenHeight) {
            last = Unscale(*window);
            // The screen must match and the scaling must also be clean, so a match at the wrong
            // factor or with lit bars still fails.
            if (last.screen == expected && last.mixedBlocks == 0 && last.litBarPixels == 0) {
                // The program took the last tap: the next one counts from here.
                m_lastInput = std::max(m_lastInput, Clock::now());
                // What the real window showed, kept for a look (and the README).
                WritePng(*window, m_strOutputDir + "/shown-" + SafeName(name) + ".png");
                return ::testing::AssertionSuccess();
            }
        }
        std::this_thread::sleep_for(50ms);
    } while (Clock::now() < until);

    // On failure, window holds the last capture. last is unscaled only from captures big enough,
    // so when none was, differ below stays 0.
    if (!window)
        return ::testing::AssertionFailure() << "\"" << name << "\": the window could not be read";
    const std::string base = m_strOutputDir + "/" + SafeName(name);
    WritePng(*window, base + "-window.png");
    WritePng(expected, base + "-expected.png");
    int differ = 0;
    if (last.screen.Width() == expected.Width() && last.screen.Height() == expected.Height())
        for (std::size_t i = 0; i < expected.Pixels().size(); ++i)
            differ += last.screen.Pixels()[i] != expected.Pixels()[i] ? 1 : 0;
    return ::testing::AssertionFailure() << "\"" << name << "\" not shown within " << kSettle.count() << " s: "
                                         << differ << " screen pixels differ, " << last.mixedBlocks
                                         << " scaled pixels are not one colour, " << last.litBarPixels
                                         << " bar pixels are not black; pictures in " << base << "-*.png";
}

void CScriptedWindow::Play(const CDesktopScript& script, const std::string& last)
{
    // The actions run in order. A Look with the name given as last ends the play after its picture
    // has passed.
    for (const CScriptAction& action : script.Actions()) {
        switch (action.m_kind) {
        case CScriptAction::Kind::Tap:
            ASSERT_NO_FATAL_FAILURE(Tap(action.m_pt));
            break;
        case CScriptAction::Kind::DoubleTap:
            ASSERT_NO_FATAL_FAILURE(Tap(action.m_pt, true));
            break;
        case CScriptAction::Kind::Hover:
            ASSERT_NO_FATAL_FAILURE(Hover(action.m_pt));
            break;
        case CScriptAction::Kind::Look:
            ASSERT_TRUE(Shows(script.Picture(action.m_strName), action.m_strName));
            if (action.m_strName == last)
                return;
            break;
        case CScriptAction::Kind::SetSecond:
            // Rewrites the pinned clock, so the program's next reading of the time is this second.
            WriteClock(m_strClock, action.m_nSecond);
            break;
        }
    }
    // A named last picture that was never reached fails here; an empty name means the whole script
    // was played.
    ASSERT_TRUE(last.empty()) << "the script has no picture \"" << last << "\"";
}
