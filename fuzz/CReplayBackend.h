#pragma once
// A host that plays a kept record back as the page's host does
// (platform/backend/web): each wait of the program takes the record's next
// entry, which must be a wait, and each deal the next, which must be a deal;
// the clock moves only with the answers. A record that answers the program
// with the wrong kind of entry, or ends, does not play back: the run stops,
// as the page then drops it. After every answer it checks the game and the
// screen as the soak run does; a fault aborts, so that the fuzzer keeps the
// input.

#include "fuzz/CKeptRecord.h"
#include "platform/backend/CBackend.h"
#include "tests/soak/CSoakMonitor.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

class CReplayBackend : public CBackend {
public:
    explicit CReplayBackend(const CKeptRecord& record);

    void OnDispatch(const MSG& msg) { m_monitor.OnDispatch(msg); }
    // Called before every answer, as the page's host calls its checkpoint.
    void SetCheckpoint(std::function<void()> checkpoint) { m_checkpoint = std::move(checkpoint); }

    void Present(const CSurface& screen, const CRegion& dirty) override;
    bool PollEvent(CInputEvent& out) override;
    WaitResult WaitEvent(std::optional<std::uint32_t> deadline, CInputEvent& out) override;
    std::uint32_t Now() override { return m_nNow; }
    // A deal reads its second: the record's next entry.
    std::int64_t Seconds() override;

private:
    // The next entry if it is of this kind; otherwise the record stops here.
    const CKeptRecord::CEntry* Next(CKeptRecord::CEntry::Kind kind);

    const CKeptRecord& m_record;
    std::function<void()> m_checkpoint;
    std::size_t m_nAt = 0;
    bool m_bStopped = false;
    bool m_bInspecting = false;
    std::uint32_t m_nNow;
    CSurface m_framebuffer;
    CSoakMonitor m_monitor;
};
