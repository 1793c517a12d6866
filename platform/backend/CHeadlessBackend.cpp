#include "platform/backend/CHeadlessBackend.h"

#include "platform/gfx/Raster.h"

#include <stdexcept>

namespace {

// The fake clock moving on to the next step, due `after` milliseconds from
// now. True when the step comes before the deadline: now is the step's time.
// False when the deadline comes first: now moves to the deadline (never
// back) and the step keeps what remains of its wait.
bool ReachStep(std::uint32_t& now, std::uint32_t& after, std::optional<std::uint32_t> deadline)
{
    const std::uint32_t due = now + after;
    if (deadline && static_cast<std::int32_t>(*deadline - due) < 0) {
        after = due - *deadline;
        if (static_cast<std::int32_t>(*deadline - now) > 0)
            now = *deadline;
        return false;
    }
    now = due;
    return true;
}

}  // namespace

CHeadlessBackend::CHeadlessBackend() : m_framebuffer(240, 320, 0) {}

void CHeadlessBackend::Script(CInputEvent::Kind kind, CPoint pt, std::uint32_t after)
{
    m_script.push_back({kind, pt, after, {}, {}});
}

void CHeadlessBackend::Press(CPoint pt, std::uint32_t after) { Script(CInputEvent::Kind::Press, pt, after); }

void CHeadlessBackend::Release(CPoint pt, std::uint32_t after) { Script(CInputEvent::Kind::Release, pt, after); }

void CHeadlessBackend::Move(CPoint pt, std::uint32_t after) { Script(CInputEvent::Kind::Move, pt, after); }

void CHeadlessBackend::Tap(CPoint pt)
{
    Press(pt);
    Release(pt);
}

void CHeadlessBackend::DoubleTap(CPoint pt)
{
    Press(pt);
    Release(pt);
    Press(pt, kDoubleTapGap);
    Release(pt);
}

void CHeadlessBackend::TapAt(Locator where, std::string what)
{
    m_script.push_back({CInputEvent::Kind::Press, {}, kTapGap, where, what});
    // The release goes where the press went.
    m_script.push_back({CInputEvent::Kind::Release, {}, kHold, nullptr, "release of " + what});
}

void CHeadlessBackend::Wait(std::uint32_t ms) { m_script.push_back({std::nullopt, {}, ms, {}, {}}); }

void CHeadlessBackend::CloseHostWindow(std::uint32_t after) { Script(CInputEvent::Kind::Close, {}, after); }

void CHeadlessBackend::Present(const CSurface& screen, const CRegion& dirty)
{
    for (const CRect& r : dirty.Rects())
        raster::Copy(m_framebuffer, nullptr, r.TopLeft(), screen, r);
    ++m_nPresents;
}

bool CHeadlessBackend::PollEvent(CInputEvent& out)
{
    // Scripted input arrives only when the program waits for it.
    (void)out;
    return false;
}

WaitResult CHeadlessBackend::WaitEvent(std::optional<std::uint32_t> deadline, CInputEvent& out)
{
    OnWait();
    while (!m_script.empty()) {
        Step& step = m_script.front();
        if (!ReachStep(m_nNow, step.after, deadline))
            return WaitResult::Timeout;  // a timer comes first
        Step taken = std::move(step);
        m_script.pop_front();
        if (!taken.kind)
            continue;  // a wait
        CPoint pt = taken.pt;
        if (taken.where) {
            auto found = taken.where();
            if (!found)
                throw std::runtime_error("scripted tap found nothing to tap: " + taken.what);
            pt = *found;
            m_locatedPress = pt;
        } else if (taken.kind == CInputEvent::Kind::Release && !taken.what.empty() && m_locatedPress) {
            pt = *m_locatedPress;
        }
        out.kind = *taken.kind;
        out.pt = pt;
        out.time = m_nNow;
        if (!OnEvent(out)) {
            m_script.clear();
            return WaitResult::Exhausted;
        }
        return WaitResult::Event;
    }
    return WaitResult::Exhausted;
}

void CHeadlessBackend::SetIcon(const CSurface& image, const std::vector<std::uint8_t>& transparent)
{
    (void)transparent;
    m_icon = image;
}
