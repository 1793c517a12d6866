#pragma once
// The soak run's host: the headless one, fed on the fly. Each time the
// program has handled everything before and waits for the stylus, it checks
// the game and the screen, then makes up the next events. Modal loops
// therefore never run dry, and every event is checked after it was handled.

#include "platform/backend/CHeadlessBackend.h"
#include "platform/win/WinDefs.h"
#include "tests/soak/CSoakMonitor.h"
#include "tests/soak/CSoakPlayer.h"
#include "tests/soak/CSoakRecord.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CSoakBackend : public CHeadlessBackend {
public:
    CSoakBackend(std::uint64_t nSeed, std::uint64_t nBudget, CSoakRecord* pRecord);

    // Prints each action, and the checks' verdicts, from this event on.
    void TraceFrom(std::uint64_t nEvent) { m_nTraceFrom = nEvent; }
    // Writes pictures of the screen and of a fresh paint on a violation.
    void SavePicturesTo(std::string strPrefix) { m_strPictures = std::move(strPrefix); }

    // Every message the window system dispatches passes here.
    void OnDispatch(const MSG& msg);

    // Deals follow the fake clock, from a second of the life's own: the
    // life's first deal reads nSecond plus the clock's whole seconds.
    void SetFirstSecond(std::int64_t nSecond) { RunSecondsFrom(nSecond + Now() / 1000); }

protected:
    void OnWait() override;
    bool OnEvent(const CInputEvent& ev) override;

private:
    void Check();
    [[noreturn]] void Fail(const std::string& what);
    [[noreturn]] void EndLife(CSoakRecord::End end);
    bool Tracing() const { return m_nTraceFrom && m_pRecord->m_nEvents + 1 >= *m_nTraceFrom; }

    CSoakRecord* m_pRecord;
    std::uint64_t m_nBudget;
    CSoakPlayer m_player;
    CSoakMonitor m_monitor;
    std::string m_strAction;
    // The press on something that ends the program when released on it.
    CSoakRecord::Intent m_pressedEnding = CSoakRecord::INTENT_NONE;
    CRect m_pressedEndingRect;
    std::optional<std::uint64_t> m_nTraceFrom;
    std::string m_strPictures;
};
