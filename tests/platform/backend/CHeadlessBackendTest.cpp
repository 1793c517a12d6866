/*
 * Tests of the headless backend, which scripts input and a fake clock for the window system. The
 * fixture tests create a CRecordingWnd and record every dispatched MSG through WsSetDispatchHook.
 * They script taps and waits on m_backend, run the loop with RunUntilScriptDone, and compare
 * message times with values built from the backend's tap, hold and double-tap constants. Other
 * tests use a bare CHeadlessBackend to check Present on a dirty region and what WaitEvent reports
 * when the script is empty. CFedHost scripts presses from its OnWait hook to model hosts that feed
 * input while the program runs.
 */
#include "tests/platform/support/CHeadlessTest.h"
#include "tests/platform/support/CRecordingWnd.h"

#include <stdexcept>

namespace {

using HeadlessBackend = CHeadlessTest;

// Returns the time stamps of the dispatched messages of one kind, in dispatch order, so a whole
// sequence can be compared at once; the result is empty when none match.
std::vector<DWORD> TimesOf(const std::vector<MSG>& dispatched, UINT message)
{
    std::vector<DWORD> out;
    for (const MSG& m : dispatched)
        if (m.message == message)
            out.push_back(m.time);
    return out;
}

TEST_F(HeadlessBackend, TheFakeClockMovesOnlyWithTheScript)
{
    CRecordingWnd wnd;
    ASSERT_TRUE(wnd.CreatePopup(nullptr, {0, 0, 100, 100}, CS_DBLCLKS));
    std::vector<MSG> dispatched;
    WsSetDispatchHook([&](const MSG& m) { dispatched.push_back(m); });
    const std::uint32_t start = m_backend.Now();
    m_backend.Tap({10, 10});
    m_backend.Wait(1000);
    m_backend.DoubleTap({10, 10});
    RunUntilScriptDone();
    const std::uint32_t gap = CHeadlessBackend::kTapGap, hold = CHeadlessBackend::kHold;
    // The expected times follow the script: the tap presses kTapGap after start and holds for
    // kHold, the wait adds 1000, and the double tap's first press comes kTapGap later again.
    const std::uint32_t second = start + gap + hold + 1000 + gap;
    // The window was created with CS_DBLCLKS, so the double tap's second press is expected as
    // WM_LBUTTONDBLCLK. That leaves only two WM_LBUTTONDOWN messages.
    EXPECT_EQ(TimesOf(dispatched, WM_LBUTTONDOWN), (std::vector<DWORD>{start + gap, second}));
    EXPECT_EQ(TimesOf(dispatched, WM_LBUTTONDBLCLK),
              std::vector<DWORD>{second + hold + CHeadlessBackend::kDoubleTapGap});
    // The clock is expected to stop at the double tap's final release, which is two holds and the
    // double-tap gap past the second press; nothing moves it further.
    EXPECT_EQ(m_backend.Now(), second + 2 * hold + CHeadlessBackend::kDoubleTapGap);
    // GetTickCount must read the same fake clock as the backend.
    EXPECT_EQ(GetTickCount(), m_backend.Now());
}

TEST_F(HeadlessBackend, TimersFireOnTheFakeClockWhileTheScriptWaits)
{
    CRecordingWnd wnd;
    ASSERT_TRUE(wnd.CreatePopup(nullptr, {0, 0, 100, 100}));
    std::vector<MSG> dispatched;
    WsSetDispatchHook([&](const MSG& m) { dispatched.push_back(m); });
    const std::uint32_t start = m_backend.Now();
    // A 100 ms timer under a 350 ms wait should tick at 100, 200 and 300 before the tap is due.
    SetTimer(wnd.m_hWnd, 7, 100);
    m_backend.Wait(350);
    m_backend.Tap({10, 10});
    RunUntilScriptDone();
    const std::vector<DWORD> ticks = TimesOf(dispatched, WM_TIMER);
    // This asserts a minimum rather than an exact count, because the tap and its hold also take
    // fake time, and more ticks may come during them.
    ASSERT_GE(ticks.size(), 3u);
    EXPECT_EQ(ticks[0], start + 100);
    EXPECT_EQ(ticks[1], start + 200);
    EXPECT_EQ(ticks[2], start + 300);
    // The tap still comes when the script says, not later for the timers' sake.
    EXPECT_EQ(TimesOf(dispatched, WM_LBUTTONDOWN), std::vector<DWORD>{start + 350 + CHeadlessBackend::kTapGap});
    for (const MSG& m : dispatched) {
        if (m.message == WM_TIMER) {
            // Every tick carries the timer id given to SetTimer.
            EXPECT_EQ(m.wParam, 7u);
        }
    }

    // A killed timer is never heard from again; with nothing scripted the run ends.
    KillTimer(wnd.m_hWnd, 7);
    // The log is cleared so that only the second run's messages are checked.
    dispatched.clear();
    RunUntilScriptDone();
    EXPECT_TRUE(TimesOf(dispatched, WM_TIMER).empty());
}

TEST_F(HeadlessBackend, ALocatedTapReleasesWhereItPressed)
{
    CRecordingWnd wnd;
    ASSERT_TRUE(wnd.CreatePopup(nullptr, {0, 0, 240, 320}));
    int calls = 0;
    // The locator is expected to run once, and both the press and the release use the point it
    // returned.
    m_backend.TapAt(
        [&]() -> std::optional<CPoint> {
            ++calls;
            // Each call returns a different x, so a second call would show up as a release at (32,
            // 40).
            return CPoint{30 + calls, 40};
        },
        "a moving target");
    RunUntilScriptDone();
    EXPECT_EQ(calls, 1);
    std::vector<CPoint> points;
    for (const MSG& m : wnd.Log())
        if (m.message == WM_LBUTTONDOWN || m.message == WM_LBUTTONUP)
            points.push_back(PointFromLParam(m.lParam));
    EXPECT_EQ(points, (std::vector<CPoint>{{31, 40}, {31, 40}}));
}

TEST_F(HeadlessBackend, ALocatorThatFindsNothingFailsNamingTheStep)
{
    m_backend.TapAt([] { return std::optional<CPoint>{}; }, "the Yes button");
    try {
        RunUntilScriptDone();
        FAIL() << "a tap on nothing went unnoticed";
    } catch (const std::runtime_error& e) {
        // The failure is expected as a std::runtime_error thrown out of RunUntilScriptDone whose
        // text carries the step's label.
        EXPECT_NE(std::string(e.what()).find("the Yes button"), std::string::npos) << e.what();
    }
}

TEST(HeadlessBackendPresent, CopiesOnlyTheDirtyPart)
{
    CHeadlessBackend backend;
    const CSurface screen(240, 320, 0x00FF00);
    CRegion dirty({10, 20, 30, 40});
    dirty.Union(CRect{100, 100, 101, 101});
    // The dirty region is a 20 by 20 rectangle plus one single pixel. Only those pixels should be
    // copied from the green screen into a framebuffer that is otherwise zero.
    backend.Present(screen, dirty);
    EXPECT_EQ(backend.PresentCount(), 1);
    int green = 0;
    for (Pixel p : backend.Framebuffer().Pixels())
        green += p == 0x00FF00;
    // 20 * 20 = 400 pixels from the first rectangle plus 1 from the second gives 401.
    EXPECT_EQ(green, 20 * 20 + 1);
    EXPECT_EQ(backend.Framebuffer().At(10, 20), 0x00FF00u);
    // Rectangle edges are exclusive on the right and bottom, so (30, 40) lies outside and stays
    // zero.
    EXPECT_EQ(backend.Framebuffer().At(30, 40), 0u);
}

TEST(HeadlessBackendScript, RunsDryWithNothingScripted)
{
    CHeadlessBackend backend;
    CInputEvent ev;
    EXPECT_FALSE(backend.PollEvent(ev));
    EXPECT_EQ(backend.WaitEvent(std::nullopt, ev), WaitResult::Exhausted);
    // The assertion message reads: "a timer alone keeps nothing alive".
    EXPECT_EQ(backend.WaitEvent(backend.Now() + 50, ev), WaitResult::Exhausted) << "a timer alone keeps nothing alive";
    backend.Wait(10);
    EXPECT_EQ(backend.WaitEvent(std::nullopt, ev), WaitResult::Exhausted);
    // Wait(10) scripts a pause, and the deadline of Now() + 50 did not move the clock, since the
    // exhausted script ends that wait first. The expected 1010 is therefore the starting clock
    // plus 10.
    EXPECT_EQ(backend.Now(), 1010u);
}

// A host fed on the fly, as the soak run, the fuzzer and the benchmarks feed
// it: one press scripted whenever the program waits with nothing pending,
// and the press at (99, 99) withheld.
class CFedHost : public CHeadlessBackend {
public:
    // Points still to be fed, handed out from the front, one per feeding.
    std::vector<CPoint> m_aFeed;
    // Counts OnWait calls, so the test can tell how many waits took place.
    int m_nWaits = 0;

protected:
    void OnWait() override
    {
        ++m_nWaits;
        // A press is fed only when nothing is pending, so at most one fed press is queued at a
        // time. Each press is scripted 500 after the clock's current time.
        if (Pending() == 0 && !m_aFeed.empty()) {
            Script(CInputEvent::Kind::Press, m_aFeed.front(), 500);
            m_aFeed.erase(m_aFeed.begin());
        }
    }
    // Returning false withholds the event at (99, 99); the test expects the wait that meets it to
    // report Exhausted.
    bool OnEvent(const CInputEvent& ev) override { return !(ev.pt == CPoint{99, 99}); }
};

TEST(FedHeadlessBackend, FeedsOnEveryWaitServesTimersFirstAndEndsWhereAnEventIsWithheld)
{
    CFedHost host;
    host.m_aFeed = {{1, 2}, {3, 4}, {99, 99}, {5, 6}};
    const std::uint32_t start = host.Now();
    CInputEvent ev;
    // A timer due before the fed press comes first; the press keeps its time.
    EXPECT_EQ(host.WaitEvent(start + 200, ev), WaitResult::Timeout);
    EXPECT_EQ(host.Now(), start + 200);
    EXPECT_EQ(host.Pending(), 1u);
    // The second wait feeds nothing, since one press is pending, and delivers it at its scripted
    // time.
    ASSERT_EQ(host.WaitEvent(std::nullopt, ev), WaitResult::Event);
    EXPECT_TRUE(ev.pt == (CPoint{1, 2}));
    EXPECT_EQ(ev.time, start + 500);
    ASSERT_EQ(host.WaitEvent(std::nullopt, ev), WaitResult::Event);
    EXPECT_TRUE(ev.pt == (CPoint{3, 4}));
    // (3, 4) was fed at the clock of start + 500, plus 500.
    EXPECT_EQ(ev.time, start + 1000);
    // The fourth wait feeds (99, 99), which OnEvent withholds, so the run ends and (5, 6) is never
    // fed. OnWait has therefore run four times.
    EXPECT_EQ(host.WaitEvent(std::nullopt, ev), WaitResult::Exhausted);
    EXPECT_EQ(host.Pending(), 0u);
    EXPECT_EQ(host.m_nWaits, 4);
}

}  // namespace
