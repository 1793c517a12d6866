#include "web/CPageVerdict.h"

#include "app/CProgram.h"
#include "model/CBoard.h"
#include "platform/backend/web/CWebBackend.h"

#include <emscripten/emscripten.h>

// The page's side, web/verdict.js, through the module object it set up.
// clang-format off
EM_JS(void, corvane_verdict_position, (const std::uint8_t* snapshot, int size, double second, int fresh), {
    const page = Module['corvaneVerdict'];
    if (page)
        page.position(HEAPU8.slice(snapshot, snapshot + size), second, fresh !== 0);
});
// clang-format on

CPageVerdict* CPageVerdict::s_pCurrent = nullptr;

CPageVerdict::CPageVerdict() { s_pCurrent = this; }

CPageVerdict::~CPageVerdict()
{
    if (s_pCurrent == this)
        s_pCurrent = nullptr;
}

void CPageVerdict::Look()
{
    const CBoard* board = CProgram::Board();
    if (!board || !CWebBackend::IsQuiet())
        return;
    const CSnapshot abNow = board->Snapshot();
    const std::int64_t nSecond = board->DealSecond();
    if (m_told == abNow && m_nToldSecond == nSecond)
        return;
    m_told = abNow;
    m_nToldSecond = nSecond;
    if (!m_dealt || m_nDealtSecond != nSecond) {
        m_dealt = CBoard(nSecond).Snapshot();
        m_nDealtSecond = nSecond;
    }
    // A second fits a double exactly for far longer than any clock will run.
    corvane_verdict_position(abNow.data(), SNAPSHOT_SIZE, static_cast<double>(nSecond), abNow == *m_dealt ? 1 : 0);
}

// What the page calls once a game played back has caught up: the program
// then sleeps until input, and its last look came while it played back.
extern "C" EMSCRIPTEN_KEEPALIVE void corvane_verdict_look()
{
    if (CPageVerdict* pVerdict = CPageVerdict::Current())
        pVerdict->Look();
}
