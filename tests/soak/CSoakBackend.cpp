/*
 * Drives one soak life from inside the headless host's wait and event hooks. At each wait, OnWait
 * rearms the watchdog and runs Check, which has the monitor judge the game and the screen. It
 * fails if an ending released earlier left the program running, then asks the player for an action
 * and scripts its steps. OnEvent counts each event and notes which ending it triggers, so that the
 * next wait can tell whether the program obeyed. The shared record carries the counts, the last
 * action and the verdict, and every end goes through EndLife, which leaves the process at once.
 */
#include "tests/soak/CSoakBackend.h"

#include "platform/win/WinApi.h"
#include "tests/soak/CSoakProbe.h"
#include "tools/png/PngWriter.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

// A life that waits this long for its next event hangs somewhere.
constexpr unsigned kWatchdogSeconds = 120;

void CopyText(char* dst, std::size_t size, const std::string& text)
{
    // Keeps room for the terminator: with size 8 and a ten-character text, seven characters are
    // copied and dst[7] ends the string. size must be at least 1, or size - 1 wraps around.
    const std::size_t n = std::min(size - 1, text.size());
    std::memcpy(dst, text.data(), n);
    dst[n] = '\0';
}

const char* KindName(CInputEvent::Kind kind)
{
    switch (kind) {
    case CInputEvent::Kind::Press: return "press";
    case CInputEvent::Kind::Release: return "release";
    case CInputEvent::Kind::Move: return "move";
    case CInputEvent::Kind::Close: return "close";
    }
    return "?";
}

}  // namespace

CSoakBackend::CSoakBackend(std::uint64_t nSeed, std::uint64_t nBudget, CSoakRecord* pRecord)
    : m_pRecord(pRecord), m_nBudget(nBudget), m_player(nSeed)
{
}

void CSoakBackend::OnDispatch(const MSG& msg) { m_monitor.OnDispatch(msg); }

void CSoakBackend::OnWait()
{
    // Rearms the alarm at every wait, so the alarm only fires, and by default ends the process
    // with SIGALRM, when kWatchdogSeconds pass between two waits.
    alarm(kWatchdogSeconds);
    Check();
    // An intent set by an event means the program should have ended while handling it; waiting for
    // more input instead is a violation.
    if (m_pRecord->m_nIntent != CSoakRecord::INTENT_NONE)
        Fail(std::string("the program went on after: ") + CSoakRecord::IntentName(m_pRecord->m_nIntent));
    if (Pending() > 0)
        return;  // the action's next event, held back while a timer came first
    // Checked only once every scripted step of the last action is spent, so an action is never cut
    // off midway; EndLife does not return.
    if (m_pRecord->m_nEvents >= m_nBudget)
        EndLife(CSoakRecord::END_BUDGET);
    CSoakPlayer::CAction action = m_player.Next();
    m_strAction = action.strWhat;
    CopyText(m_pRecord->m_szLastAction, sizeof m_pRecord->m_szLastAction, m_strAction);
    for (const CSoakStep& step : action.aSteps)
        Script(step.kind, step.pt, step.after);
    if (Pending() == 0)
        Fail("the player made up an action with no events: " + m_strAction);
    // The number printed is m_nEvents + 1 because the action's first event has not been counted
    // yet.
    if (Tracing())
        std::fprintf(stderr, "soak: event %llu: %s\n", static_cast<unsigned long long>(m_pRecord->m_nEvents + 1),
                     m_strAction.c_str());
}

bool CSoakBackend::OnEvent(const CInputEvent& ev)
{
    ++m_pRecord->m_nEvents;
    if (Tracing())
        std::fprintf(stderr, "soak:   %llu %s (%d, %d) at %u ms\n",
                     static_cast<unsigned long long>(m_pRecord->m_nEvents), KindName(ev.kind), ev.pt.x, ev.pt.y,
                     static_cast<unsigned>(ev.time));
    // Whatever ends the program does so while this event is handled.
    switch (ev.kind) {
    case CInputEvent::Kind::Press: {
        // Remembers which ending control lies under the press and its rect; the release decides
        // whether the ending happens.
        const auto [ending, rect] = CSoakProbe::EndingUnder(ev.pt);
        m_pressedEnding = ending == CSoakProbe::Ending::ExitYes      ? CSoakRecord::INTENT_EXIT_YES
                          : ending == CSoakProbe::Ending::WinNo       ? CSoakRecord::INTENT_WIN_NO
                          : ending == CSoakProbe::Ending::CloseButton ? CSoakRecord::INTENT_CLOSE_BUTTON
                                                                      : CSoakRecord::INTENT_NONE;
        m_pressedEndingRect = rect;
        break;
    }
    case CInputEvent::Kind::Release:
        // As with a button, an ending counts only when the release lands inside the rect that was
        // pressed; any release clears the remembered press.
        if (m_pressedEnding != CSoakRecord::INTENT_NONE && m_pressedEndingRect.Contains(ev.pt))
            m_pRecord->m_nIntent = m_pressedEnding;
        m_pressedEnding = CSoakRecord::INTENT_NONE;
        break;
    case CInputEvent::Kind::Close:
        // A modal window leaves the host window disabled, close box and all.
        if (const HWND host = WsGetHostWindow(); host && IsWindowEnabled(host))
            m_pRecord->m_nIntent = CSoakRecord::INTENT_HOST_CLOSE;
        break;
    case CInputEvent::Kind::Move: break;
    }
    return true;
}

void CSoakBackend::Check()
{
    ++m_pRecord->m_nChecks;
    const std::vector<std::string> problems = m_monitor.Inspect(Framebuffer());
    // Updated before the early return, so the count of games won stays current whether or not
    // problems were found.
    m_pRecord->m_nGamesWon = static_cast<std::uint32_t>(m_monitor.GamesWon());
    if (problems.empty())
        return;
    std::string text;
    for (const std::string& p : problems)
        text += (text.empty() ? "" : "\n  ") + p;
    if (!m_strPictures.empty()) {
        // The pictures are written before Fail, because Fail does not return.
        WritePng(Framebuffer(), m_strPictures + "screen.png");
        WritePng(m_monitor.Painted(), m_strPictures + "painted.png");
    }
    Fail(text);
}

void CSoakBackend::Fail(const std::string& what)
{
    m_pRecord->m_nViolationEvent = m_pRecord->m_nEvents;
    CopyText(m_pRecord->m_szViolation, sizeof m_pRecord->m_szViolation, what);
    // Prints whenever tracing was asked for, even if the traced event has not been reached yet,
    // unlike Tracing().
    if (m_nTraceFrom)
        std::fprintf(stderr, "soak: violation after event %llu: %s\n",
                     static_cast<unsigned long long>(m_pRecord->m_nEvents), what.c_str());
    EndLife(CSoakRecord::END_VIOLATION);
}

void CSoakBackend::EndLife(CSoakRecord::End end)
{
    m_pRecord->m_nEnd = end;
    // This life is a process of its own: nothing of it needs to be kept.
    std::fflush(stderr);
    // _exit skips destructors and stdio flushing, hence the flush above. The status is 0 for every
    // end; the verdict is read from m_nEnd in the record.
    _exit(0);
}
