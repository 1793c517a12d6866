/*
 * Gives the window end-to-end tests a shared fixture, whose calls must come in order. StartDisplay
 * brings up the test's own Xvfb and an X client, and fixes the clock and output paths inside the
 * test's temporary folder. LaunchProgram then writes the pinned clock, starts the program with
 * that clock on this display, and polls for its window. CloseAndExpectStatusZero asks that window
 * to close. The CScriptedWindow built last plays input through the same X client and clock file,
 * so it exists only after a window was found.
 */
#include "tests/e2e/CProgramWindowTest.h"

#include "tests/e2e/CDesktopScript.h"
#include "tests/e2e/PinnedClock.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

}  // namespace

CProgramWindowTest::CProgramWindowTest(CSize display, std::string strName, std::string strSpeaker)
    : m_xvfb(display.cx, display.cy), m_strName(std::move(strName)), m_strSpeaker(std::move(strSpeaker))
{
}

void CProgramWindowTest::StartDisplay(bool bSkipWithoutX)
{
    std::string why;
    // GTEST_SKIP and FAIL only return from this method, so FAIL is reached only when skipping was
    // not asked for; the caller learns of either through the test's state.
    if (!m_xvfb.Start(&why)) {
        if (bSkipWithoutX)
            GTEST_SKIP() << "the window cannot be tested here: " << why;
        FAIL() << why;
    }
    m_pX = std::make_unique<CXClient>(m_xvfb.Display());
    ASSERT_TRUE(m_pX->IsOpen()) << "cannot reach " << m_xvfb.Display();
    ASSERT_FALSE(m_dir.Path().empty());
    // Faketime is checked here, before any program is started, so that a missing library fails the
    // test with its own message.
    ASSERT_FALSE(FaketimeLibrary().empty()) << "faketime is missing (tools/deps.sh installs it)";
    m_strClock = m_dir.Path() + "/clock";
    m_strOutput = m_dir.Path() + "/output";
}

void CProgramWindowTest::LaunchProgram(const std::vector<std::string>& argv, const CChildProcess::Environment& env,
                                       std::chrono::seconds limit)
{
    // The clock file is written before the start, so the program's first reading of the time is
    // already the script's first second.
    WriteClock(m_strClock, CDesktopScript::kFirstSecond);
    CChildProcess::Environment all = PinnedClockEnvironment(m_strClock);
    // Entries from env override the pinned-clock entries of the same name, while DISPLAY and
    // WAYLAND_DISPLAY are set after the loop, so a caller cannot point the program at another
    // display.
    for (const auto& [name, value] : env)
        all[name] = value;
    all["DISPLAY"] = m_xvfb.Display();
    all["WAYLAND_DISPLAY"] = "";  // the X server under test, whatever the session
    std::string error;
    ASSERT_TRUE(m_program.Start(argv, all, m_strOutput, &error)) << error;
    const auto until = Clock::now() + limit;
    std::optional<CXClient::WindowId> window;
    // Each FindWindow waits up to 100 ms, and the loop also stops as soon as the program has
    // ended, so a crash is reported at once rather than after the whole limit.
    while (!window && m_program.Running() && Clock::now() < until)
        window = m_pX->FindWindow("Corvane", 100ms);
    // With no wait this only reads the status: an empty result means the program still runs, which
    // the message below reports as "runs".
    const auto status = m_program.Wait(0ms);
    ASSERT_TRUE(window) << "no window titled Corvane appeared; " << m_strName << " "
                        << (status ? "ended with status " + std::to_string(*status) : std::string("runs")) << " and "
                        << m_strSpeaker << " said:\n"
                        << Output();
    m_window = *window;
    m_pWindow = std::make_unique<CScriptedWindow>(*m_pX, m_xvfb.Display(), m_window, m_strClock, E2E_OUTPUT_DIR);
}

void CProgramWindowTest::CloseAndExpectStatusZero(std::chrono::seconds limit)
{
    ASSERT_TRUE(m_pX->RequestClose(m_window));
    // The program must end on its own within limit after the close request; an empty status means
    // it was still running.
    const auto status = m_program.Wait(limit);
    ASSERT_TRUE(status) << m_strName << " did not end when its window was closed";
    EXPECT_EQ(*status, 0) << Output();
}
