/*
 * Turns the fuzzer's bytes into scripted stylus events for the headless host, three bytes per
 * group, and checks the game after each wait. OnWait first has the soak monitor inspect the
 * framebuffer and aborts on any problem. Only when nothing is pending does it decode the next
 * group, so events arrive one group at a time with an inspection between groups. OnEvent clears
 * the remaining bytes when a press lands on an ending that would exit the process, so the next
 * decode finds nothing.
 */
#include "fuzz/CFuzzInputBackend.h"

#include "platform/win/WinApi.h"
#include "tests/soak/CSoakProbe.h"

#include <cstdio>
#include <cstdlib>

namespace {

using Kind = CInputEvent::Kind;

// Gaps in milliseconds: double-tap distances, tooltip delays, and beyond.
constexpr std::uint32_t kGaps[16] = {0, 10, 30, 60, 100, 150, 200, 300, 400, 480, 520, 700, 1000, 2000, 4500, 6000};

}  // namespace

CFuzzInputBackend::CFuzzInputBackend(std::span<const std::uint8_t> bytes) : m_bytes(bytes)
{
    // Deals follow the fake clock, so that every input deals the same.
    RunSecondsFrom(std::int64_t{1765372800} + Now() / 1000);
}

void CFuzzInputBackend::Decode()
{
    // Once fewer than three bytes remain or 300 groups are decoded, nothing more is scripted and
    // the host's queue drains.
    if (m_bytes.size() < kBytesPerEvent || m_nEvents >= kMaxEvents)
        return;
    const std::uint8_t op = m_bytes[0];
    // Bit 7 of byte 0 becomes bit 8 of y, giving 0-511 before the modulo: op 0x80 with byte 2 =
    // 0x40 gives 0x140 = 320, which becomes row 0.
    const CPoint pt{m_bytes[1] % SCREEN_WIDTH, (m_bytes[2] | ((op & 0x80) << 1)) % SCREEN_HEIGHT};
    m_bytes = m_bytes.subspan(kBytesPerEvent);
    ++m_nEvents;
    // Bits 3-6 pick one of the sixteen gaps: op 0x2B gives (43 >> 3) & 15 = 5, a 150 ms gap, and
    // 43 & 7 = 3, a move.
    const std::uint32_t gap = kGaps[(op >> 3) & 0x0F];
    switch (op & 0x07) {
    // Codes 0 and 5 both tap: a press after the gap, then a release after kHold.
    case 0:
    case 5:
        Press(pt, gap);
        Release(pt, kHold);
        break;
    case 1: Press(pt, gap); break;
    case 2: Release(pt, gap); break;
    case 3: Move(pt, gap); break;
    case 4:
        Press(pt, gap);
        Release(pt, kHold);
        Press(pt, kHold);
        Release(pt, kHold);
        break;
    // A move after more than five seconds of quiet.
    case 6: Move(pt, gap + 5000); break;
    default: Script(Kind::Close, pt, gap); break;
    }
}

void CFuzzInputBackend::OnWait()
{
    const std::vector<std::string> problems = m_monitor.Inspect(Framebuffer());
    if (!problems.empty()) {
        for (const std::string& p : problems)
            std::fprintf(stderr, "fuzz_input: %s\n", p.c_str());
        std::abort();
    }
    // Decoding only on an empty queue keeps the monitor's check between every scripted group.
    if (Pending() == 0)
        Decode();
}

bool CFuzzInputBackend::OnEvent(const CInputEvent& ev)
{
    // The runtime's exit would end the fuzzer with the program: stop short of it.
    if (ev.kind == Kind::Press) {
        const CSoakProbe::Ending ending = CSoakProbe::EndingUnder(ev.pt).first;
        if (ending == CSoakProbe::Ending::ExitYes || ending == CSoakProbe::Ending::WinNo) {
            m_bytes = {};
            return false;
        }
    }
    return true;
}
