/*
 * Times each press to the first frame presented after it, on the wall clock and on thread CPU
 * time. OnEvent resets both readings at every press, and Present fills them once.
 */
#include "bench/CBenchHost.h"

#include <time.h>

std::int64_t CBenchHost::ThreadCpuNs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    // Whole seconds and the nanosecond part become a single count of nanoseconds.
    return static_cast<std::int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

std::optional<std::int64_t> CBenchHost::CpuNsToPresentAfterPress() const
{
    if (!m_nPresentedCpuNs)
        return std::nullopt;
    return *m_nPresentedCpuNs - m_nPressedCpuNs;
}

void CBenchHost::Present(const CSurface& screen, const CRegion& dirty)
{
    CHeadlessBackend::Present(screen, dirty);
    const Clock::time_point now = Clock::now();
    if (!m_tFirstPresent)
        m_tFirstPresent = now;
    // Only the first present after a press is recorded; later frames leave the readings as they
    // are.
    if (!m_tPresentedAfterPress) {
        m_tPresentedAfterPress = now;
        m_nPresentedCpuNs = ThreadCpuNs();
    }
}

void CBenchHost::OnWait()
{
    // A fed event waits in the script while timers that fall due first run.
    if (Pending() > 0)
        return;
    CInputEvent ev;
    if (!m_feeder || !m_feeder(ev))
        ev.kind = CInputEvent::Kind::Close;
    Script(ev.kind, ev.pt, kGap);
}

bool CBenchHost::OnEvent(const CInputEvent& ev)
{
    if (ev.kind == CInputEvent::Kind::Press) {
        m_tPresentedAfterPress.reset();
        m_nPresentedCpuNs.reset();
        m_nPressedCpuNs = ThreadCpuNs();
        m_tPressed = Clock::now();
    }
    return true;
}
