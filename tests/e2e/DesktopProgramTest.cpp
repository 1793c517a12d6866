// The corvane executable itself: its window under Xvfb, tapped with
// xdotool, its clock pinned by faketime, compared pixel for pixel with the
// headless host playing the same game.

#include "tests/e2e/CDesktopScript.h"
#include "tests/e2e/CProgramWindowTest.h"
#include "tests/e2e/PinnedClock.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <thread>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int kScreenWidth = CScriptedWindow::kScreenWidth;
constexpr int kScreenHeight = CScriptedWindow::kScreenHeight;

// rfind with position 0 checks only for a match at the start of each line.
std::vector<std::string> LinesStartingWith(const std::string& text, const std::string& prefix)
{
    std::vector<std::string> found;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(prefix, 0) == 0)
            found.push_back(line);
    return found;
}

class DesktopWindowTest : public CProgramWindowTest {
protected:
    // The program and whoever speaks for it are both named "corvane" in failure messages.
    DesktopWindowTest() : CProgramWindowTest({CXvfb::kWidth, CXvfb::kHeight}, "corvane", "corvane") {}

    // A machine without Xvfb skips these tests instead of failing them.
    void SetUp() override { StartDisplay(true); }

    void TearDown() override
    {
        // A program still running means the test stopped before closing it: it is stopped here and
        // its output attached.
        if (m_program.Running()) {
            m_program.Stop();
            ADD_FAILURE() << "corvane was still running; its output:\n" << Output();
        }
    }

    // Starts corvane at the script's first second and waits for its window.
    void Launch()
    {
        // CORVANE_E2E_PROGRAM tests another build of corvane, the packaged one.
        const char* program = std::getenv("CORVANE_E2E_PROGRAM");
        // SDL_VIDEODRIVER is passed in empty, so the program is given no driver name and the
        // display comes from DISPLAY.
        LaunchProgram({program ? program : CORVANE_EXE}, {{"SDL_VIDEODRIVER", ""}}, 15s);
    }

    void Tap(CPoint pt, bool twice = false) { m_pWindow->Tap(pt, twice); }
    void TapWindow(CPoint windowPt, bool twice = false) { m_pWindow->TapWindow(windowPt, twice); }
    ::testing::AssertionResult Shows(const CSurface& expected, const std::string& name)
    {
        return m_pWindow->Shows(expected, name);
    }
    void Play(const CDesktopScript& script, const std::string& last = "") { m_pWindow->Play(script, last); }
    void CloseAndExpectStatusZero() { CProgramWindowTest::CloseAndExpectStatusZero(10s); }
};

const CDesktopScript& PlayedScript()
{
    // The statics make the headless game play once per process for every test. As long as it
    // failed, each later call adds the failure again, which the callers' HasFailure checks catch.
    static CDesktopScript script;
    static std::string why;
    static const bool played = script.PlayHeadless(&why);
    if (!played)
        ADD_FAILURE() << "the headless host did not play the game as planned: " << why;
    return script;
}

TEST_F(DesktopWindowTest, PlaysTheGameAsTheHeadlessHostShowsItAndClosesWithStatusZero)
{
    const CDesktopScript& script = PlayedScript();
    ASSERT_FALSE(HasFailure());
    // Every step shows something new, so none can pass by doing nothing.
    const auto& names = script.PictureNames();
    // Neighbouring pictures must differ, so a step the window ignored cannot pass by still showing
    // the previous picture.
    for (std::size_t i = 1; i < names.size(); ++i)
        ASSERT_FALSE(script.Picture(names[i]) == script.Picture(names[i - 1])) << names[i] << " changes nothing";
    ASSERT_FALSE(script.Picture("the deal of the next second") == script.Picture(names.front()))
        << "the second deal is the first";

    ASSERT_NO_FATAL_FAILURE(Launch());
    ASSERT_NO_FATAL_FAILURE(Play(script));
    ASSERT_NO_FATAL_FAILURE(CloseAndExpectStatusZero());
    // Output holds everything corvane wrote to its output file, which must stay empty in a normal
    // game.
    EXPECT_EQ(Output(), "") << "corvane printed something";
}

// The same game by keys, with the focus ring over the picture only.
TEST_F(DesktopWindowTest, KeysPlayTheGameAndTheRingGoesAtAClick)
{
    const CDesktopScript& script = PlayedScript();
    ASSERT_FALSE(HasFailure());
    ASSERT_NO_FATAL_FAILURE(Launch());
    // Waiting for the first deal makes sure the window draws before the first key is sent.
    ASSERT_TRUE(Shows(script.Picture("the first deal"), "keys: the first deal"));
    ASSERT_NO_FATAL_FAILURE(m_pWindow->PlayByKeys(script));
    ASSERT_NO_FATAL_FAILURE(CloseAndExpectStatusZero());
}

TEST_F(DesktopWindowTest, ClosingTheWindowWhileTheDealQuestionWaitsWaitsForTheAnswer)
{
    const CDesktopScript& script = PlayedScript();
    ASSERT_FALSE(HasFailure());
    ASSERT_NO_FATAL_FAILURE(Launch());
    ASSERT_NO_FATAL_FAILURE(Play(script, "the Deal question"));

    // The main window is disabled while the question waits: the request is
    // let go, and the question stays.
    ASSERT_TRUE(m_pX->RequestClose(m_window));
    // The second gives the program time to act on the request; if it is still running afterwards,
    // the request was ignored.
    std::this_thread::sleep_for(1s);
    ASSERT_TRUE(m_program.Running()) << Output();
    ASSERT_TRUE(Shows(script.Picture("the Deal question"), "the Deal question after a close request"));

    // No leaves the game as it was; then the window closes the ordinary way.
    ASSERT_NO_FATAL_FAILURE(Tap(script.NoButton()));
    ASSERT_TRUE(Shows(script.Picture("the Ace of clubs home"), "the game after No"));
    ASSERT_NO_FATAL_FAILURE(CloseAndExpectStatusZero());
}

TEST_F(DesktopWindowTest, WindowIsTheScreenAtTheLargestFactorWithTheMainWindowsTitleAndIcon)
{
    ASSERT_NO_FATAL_FAILURE(Launch());
    // 1024 x 768 holds 480 x 640 and a window frame, not 720 x 960.
    const CRect geometry = m_pX->Geometry(m_window);
    EXPECT_EQ(geometry.Width(), 2 * kScreenWidth);
    EXPECT_EQ(geometry.Height(), 2 * kScreenHeight);
    EXPECT_EQ(m_pX->Title(m_window), "Corvane");

    std::string why;
    // An empty result means the icon could not be read; otherwise it holds the count of pixels
    // unlike icon 128.
    const auto wrong = m_pX->IconPixelsUnlikeIcon128(m_window, &why);
    ASSERT_TRUE(wrong) << why;
    EXPECT_EQ(*wrong, 0) << "icon pixels unlike icon 128";
    ASSERT_NO_FATAL_FAILURE(CloseAndExpectStatusZero());
}

TEST_F(DesktopWindowTest, IdleGameUsesNoProcessorTime)
{
    const CDesktopScript& script = PlayedScript();
    ASSERT_FALSE(HasFailure());
    ASSERT_NO_FATAL_FAILURE(Launch());
    ASSERT_TRUE(Shows(script.Picture(script.PictureNames().front()), "idle start"));
    const auto ticksBefore = m_program.CpuTicks();
    const auto wakesBefore = m_program.ContextSwitches();
    std::this_thread::sleep_for(2s);
    const auto ticksAfter = m_program.CpuTicks();
    const auto wakesAfter = m_program.ContextSwitches();
    // Each reading is optional, and all four are needed before any difference is taken.
    ASSERT_TRUE(ticksBefore && ticksAfter && wakesBefore && wakesAfter);
    // A busy loop would burn most of the two seconds (200 ticks); a loop that
    // polls every millisecond costs little time but wakes 2000 times.
    EXPECT_LE(*ticksAfter - *ticksBefore, 5) << "clock ticks of processor time while idle";
    EXPECT_LE(*wakesAfter - *wakesBefore, 20) << "wake-ups while idle";
    ASSERT_NO_FATAL_FAILURE(CloseAndExpectStatusZero());
}

TEST_F(DesktopWindowTest, ResizedWindowIsLetterboxedAndItsBarsTakeNoTaps)
{
    const CDesktopScript& script = PlayedScript();
    ASSERT_FALSE(HasFailure());
    const CSurface& first = script.Picture(script.PictureNames()[0]);
    const CSurface& turned = script.Picture(script.PictureNames()[1]);
    ASSERT_NO_FATAL_FAILURE(Launch());
    ASSERT_TRUE(Shows(first, "before resizing"));

    // Wide: factor 2 with bars left and right. Small: factor 1, bars all round.
    for (const auto& [width, height] : {std::pair{1000, 700}, std::pair{300, 400}}) {
        std::string output;
        const std::string id = std::to_string(m_window);
        ASSERT_EQ(CChildProcess::Run({"xdotool", "windowmove", id, "0", "0", "windowsize", id, std::to_string(width),
                                      std::to_string(height)},
                                     {{"DISPLAY", m_xvfb.Display()}}, 10s, &output),
                  0)
            << output;
        const auto until = Clock::now() + CScriptedWindow::kSettle;
        // Waits for the new width to appear before checking the whole geometry.
        while (m_pX->Geometry(m_window).Width() != width && Clock::now() < until)
            std::this_thread::sleep_for(50ms);
        ASSERT_EQ(m_pX->Geometry(m_window), CRect(0, 0, width, height));
        ASSERT_TRUE(Shows(first, "letterboxed " + std::to_string(width) + "x" + std::to_string(height)));
    }

    // In the left bar, level with the stock: a host that clamped the press to
    // the screen would turn the stock.
    const auto at = CScriptedWindow::PlacementIn(300, 400);
    ASSERT_EQ(at.factor, 1);
    // (15, 80) lies halfway across the left bar, level with screen row 40, where the stock is.
    ASSERT_NO_FATAL_FAILURE(TapWindow({at.area.left / 2, at.area.top + 26 + 14}));
    // The pause gives a wrong stock turn time to be drawn, since Shows succeeds on the first
    // capture that still matches.
    std::this_thread::sleep_for(500ms);
    ASSERT_TRUE(Shows(first, "after a tap in the bar"));
    // The same row, now inside the screen, must turn the stock, so the bar tap did nothing only
    // because it lay outside the screen.
    ASSERT_NO_FATAL_FAILURE(Tap(CPoint{12, 26 + 14}));
    ASSERT_TRUE(Shows(turned, "the stock turned in the small window"));
    ASSERT_NO_FATAL_FAILURE(CloseAndExpectStatusZero());
}

TEST(DesktopProgram, WithoutADisplaySaysSoInOneLineAndFails)
{
    std::string output;
    const auto status =
        CChildProcess::Run({CORVANE_EXE}, {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}}, 20s,
                           &output);
    // An empty status means corvane was still running when the 20 seconds ran out.
    ASSERT_TRUE(status) << "corvane kept running with no display";
    EXPECT_NE(*status, 0);
    const auto lines = LinesStartingWith(output, "corvane: ");
    ASSERT_EQ(lines.size(), 1u) << output;
    EXPECT_NE(lines[0].find("no display"), std::string::npos) << lines[0];
}

TEST(DesktopProgram, RefusesVideoDriversThatShowNothing)
{
    for (const char* driver : {"offscreen", "dummy"}) {
        std::string output;
        const auto status = CChildProcess::Run({CORVANE_EXE}, {{"DISPLAY", ""}, {"SDL_VIDEODRIVER", driver}}, 20s,
                                               &output);
        ASSERT_TRUE(status) << "corvane ran on " << driver << " with nothing to show";
        EXPECT_NE(*status, 0) << driver;
        // Only lines starting with "corvane: " count, so other lines in the output do not break
        // the count of one.
        const auto lines = LinesStartingWith(output, "corvane: ");
        ASSERT_EQ(lines.size(), 1u) << output;
        EXPECT_NE(lines[0].find(driver), std::string::npos) << lines[0];
    }
}

TEST(DesktopProgram, FaketimePinsTheSecondWhileSdlMillisecondsRun)
{
    ASSERT_FALSE(FaketimeLibrary().empty()) << "faketime is missing (tools/deps.sh installs it)";
    CTempDir dir;
    const std::string clock = dir.Path() + "/clock";
    const std::string output = dir.Path() + "/output";
    WriteClock(clock, CDesktopScript::kFirstSecond);
    CChildProcess probe;
    // With its input open, the probe blocks until "go", letting the clock be moved while it runs.
    probe.KeepInputOpen();
    std::string error;
    ASSERT_TRUE(probe.Start({TICKS_PROBE_EXE}, PinnedClockEnvironment(clock), output, &error)) << error;
    std::this_thread::sleep_for(400ms);
    // The probe has run about 400 ms on the first second; the file now moves the pinned clock
    // forward by one second.
    WriteClock(clock, CDesktopScript::kFirstSecond + 1);
    ASSERT_TRUE(probe.WriteInput("go\n"));
    ASSERT_EQ(probe.Wait(10s), 0) << CChildProcess::ReadFile(output);

    long long first = 0;
    long long last = 0;
    unsigned ticks = 0;
    // The probe reports the two seconds it read and SDL's ticks between them; anything else fails
    // the parse.
    ASSERT_EQ(std::sscanf(CChildProcess::ReadFile(output).c_str(), "seconds %lld %lld ticks %u", &first, &last, &ticks),
              3)
        << CChildProcess::ReadFile(output);
    EXPECT_EQ(first, CDesktopScript::kFirstSecond);
    EXPECT_EQ(last, CDesktopScript::kFirstSecond + 1);
    // Part of the 400 ms went on starting the probe; a stopped clock gives 0.
    EXPECT_GE(ticks, 100u) << "SDL's milliseconds stood still under faketime";
    EXPECT_LT(ticks, 10000u);
}

}  // namespace
