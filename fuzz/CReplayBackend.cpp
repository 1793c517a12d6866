/*
 * Replays a kept record as a backend. Each WaitEvent consumes the next wait entry and each Seconds
 * call consumes the next deal entry. The clock advances only with the waits. Present copies dirty
 * areas into a private framebuffer, which WaitEvent has the soak monitor inspect before answering.
 * Any mismatch between the kind of entry expected and the kind found sets a stop flag, and from
 * then on every wait reports Exhausted.
 */
#include "fuzz/CReplayBackend.h"

#include "platform/gfx/Raster.h"
#include "platform/win/WinApi.h"
#include "tests/soak/CSoakProbe.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

using Kind = CKeptRecord::CEntry::Kind;

// The clock starts at the first entry's time, which Read guarantees is a deal.
CReplayBackend::CReplayBackend(const CKeptRecord& record)
    : m_record(record), m_nNow(record.Entries().front().now), m_framebuffer(SCREEN_WIDTH, SCREEN_HEIGHT, 0)
{
}

void CReplayBackend::Present(const CSurface& screen, const CRegion& dirty)
{
    // Only dirty rectangles are copied, so the framebuffer accumulates the screen across calls.
    for (const CRect& r : dirty.Rects())
        raster::Copy(m_framebuffer, nullptr, r.TopLeft(), screen, r);
}

// Input waits for WaitEvent, as on the page.
bool CReplayBackend::PollEvent(CInputEvent& out)
{
    (void)out;
    if (m_checkpoint)
        m_checkpoint();
    return false;
}

const CKeptRecord::CEntry* CReplayBackend::Next(Kind kind)
{
    const auto& entries = m_record.Entries();
    // Stopping is permanent: once set, every later call returns null.
    if (m_bStopped || m_nAt >= entries.size() || entries[m_nAt].kind != kind) {
        m_bStopped = true;
        return nullptr;
    }
    return &entries[m_nAt++];
}

std::int64_t CReplayBackend::Seconds()
{
    // The checks' own boards deal too: those deals are no part of the game.
    if (m_bInspecting)
        return 0;
    const CKeptRecord::CEntry* e = Next(Kind::Deal);
    return e ? e->second : 0;
}

WaitResult CReplayBackend::WaitEvent(std::optional<std::uint32_t> deadline, CInputEvent& out)
{
    (void)deadline;
    if (m_checkpoint)
        m_checkpoint();
    // The flag makes Seconds answer 0 without consuming a deal while the monitor's own boards
    // deal.
    m_bInspecting = true;
    const std::vector<std::string> problems = m_monitor.Inspect(m_framebuffer);
    m_bInspecting = false;
    if (!problems.empty()) {
        for (const std::string& p : problems)
            std::fprintf(stderr, "fuzz_kept_record: entry %zu: %s\n", m_nAt, p.c_str());
        std::abort();
    }
    const CKeptRecord::CEntry* e = Next(Kind::Wait);
    if (!e)
        return WaitResult::Exhausted;
    m_nNow = e->now;
    // A wait without an event only moves the clock and answers Timeout.
    if (!e->event)
        return WaitResult::Timeout;
    static constexpr CInputEvent::Kind kKinds[] = {CInputEvent::Kind::Press, CInputEvent::Kind::Release,
                                                   CInputEvent::Kind::Move};
    // Read limits eventKind to 0-2, so the index stays inside kKinds.
    out.kind = kKinds[e->eventKind];
    out.pt = {e->x, e->y};
    out.time = e->time;
    // The runtime's exit would end the fuzzer with the program: stop short of it.
    if (out.kind == CInputEvent::Kind::Press) {
        const CSoakProbe::Ending ending = CSoakProbe::EndingUnder(out.pt).first;
        if (ending == CSoakProbe::Ending::ExitYes || ending == CSoakProbe::Ending::WinNo) {
            m_bStopped = true;
            return WaitResult::Exhausted;
        }
    }
    return WaitResult::Event;
}
