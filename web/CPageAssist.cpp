/*
 * Bridges the assist layer and the page's script. The page calls the exported functions, which
 * reach the one live CPageAssist through a static pointer; each entry point drives CAssist and
 * then calls Tell. Tell compares what CAssist now reports with what the page was last told, and
 * calls into the page's module object only when something changed. Taps that keys produce are not
 * acted on here but handed back to the page one by one.
 */
#include "web/CPageAssist.h"

#include "platform/backend/web/CWebBackend.h"

#include <emscripten/emscripten.h>

// The page's side, web/assist.js, through the module object it set up.
// clang-format off
EM_JS(void, corvane_assist_show, (const char* news, int shown, int x, int y, int w, int h, const char* place), {
    const page = Module['corvaneAssist'];
    if (page)
        page.show(UTF8ToString(news), shown, x, y, w, h, UTF8ToString(place));
});
EM_JS(void, corvane_assist_hint_show, (int shown, int x, int y, int w, int h, int isDouble), {
    const page = Module['corvaneAssist'];
    if (page && page.hint)
        page.hint(shown, x, y, w, h, isDouble ? 'double' : 'tap');
});
EM_JS(void, corvane_assist_tap, (int kind, int x, int y, std::uint32_t time), {
    const page = Module['corvaneAssist'];
    if (page)
        page.tap(kind, x, y, time >>> 0);
});
// clang-format on

namespace {

// The host's codes for stylus events (see WebRecord.js).
int KindCode(CInputEvent::Kind kind)
{
    switch (kind) {
    case CInputEvent::Kind::Press: return 0;
    case CInputEvent::Kind::Release: return 1;
    default: return 2;
    }
}

}  // namespace

// Null while no CPageAssist exists; the exported functions then do nothing and answer 0.
CPageAssist* CPageAssist::s_pCurrent = nullptr;

CPageAssist::CPageAssist() { s_pCurrent = this; }

CPageAssist::~CPageAssist()
{
    // Cleared only if it still points here, so a newer instance that replaced it stays reachable.
    if (s_pCurrent == this)
        s_pCurrent = nullptr;
}

void CPageAssist::Look()
{
    // Only when the backend reports quiet; otherwise nothing is observed or told.
    if (!CWebBackend::IsQuiet())
        return;
    m_assist.Observe();
    Tell();
}

bool CPageAssist::Key(const CKeyStroke& stroke, std::uint32_t time)
{
    std::vector<CInputEvent> taps;
    const bool bHandled = m_assist.OnKey(stroke, time, taps);
    // Taps go to the page in the order CAssist produced them, each with its kind code, position
    // and time.
    for (const CInputEvent& tap : taps)
        corvane_assist_tap(KindCode(tap.kind), tap.pt.x, tap.pt.y, tap.time);
    Tell();
    return bHandled;
}

void CPageAssist::Pointer()
{
    // A Move event with a default point and time 0 stands for any pointer touch.
    m_assist.OnPointer({CInputEvent::Kind::Move, {}, 0});
    Tell();
}

bool CPageAssist::Hint(std::int32_t nCode)
{
    std::optional<CMove> move;
    // -1 asks for a hint with no move known; any other code that CMove::FromCode rejects fails
    // without touching the assist layer.
    if (nCode != -1) {
        move = CMove::FromCode(nCode);
        if (!move)
            return false;
    }
    const bool bShown = m_assist.ShowHint(move);
    Tell();
    return bShown;
}

void CPageAssist::Tell()
{
    const std::optional<CAssist::CHintMark>& hint = m_assist.HintMark();
    // The hint goes out only when it differs from the last one sent, so the same mark on two looks
    // calls the page once.
    if (hint != m_shownHint) {
        m_shownHint = hint;
        const CRect r = hint ? hint->rect : CRect{};
        corvane_assist_hint_show(hint ? 1 : 0, r.left, r.top, r.Width(), r.Height(), hint && hint->bDouble ? 1 : 0);
    }
    const std::string news = m_assist.TakeNews();
    const std::optional<CRect> ring = m_assist.Ring();
    const std::string place = m_assist.FocusKey();
    // News is taken on every call, so non-empty news always goes out even when the ring and place
    // are unchanged; otherwise only a changed ring or place does.
    if (news.empty() && ring == m_shownRing && place == m_strShownPlace)
        return;
    m_shownRing = ring;
    m_strShownPlace = place;
    // With no ring, an empty rect and shown = 0 go to the page.
    const CRect r = ring.value_or(CRect{});
    corvane_assist_show(news.c_str(), ring ? 1 : 0, r.left, r.top, r.Width(), r.Height(), place.c_str());
}

// What the page calls. Key codes are AssistKey's values.
extern "C" {

EMSCRIPTEN_KEEPALIVE int corvane_assist_key(int key, int digit, int shift, int ctrl, std::uint32_t time)
{
    CPageAssist* pAssist = CPageAssist::Current();
    // No instance, a key outside (None, H] or a digit outside 0-9 all answer 0, the same as an
    // unhandled key.
    if (!pAssist || key <= static_cast<int>(AssistKey::None) || key > static_cast<int>(AssistKey::H) || digit < 0 ||
        digit > 9)
        return 0;
    const CKeyStroke stroke{static_cast<AssistKey>(key), digit, shift != 0, ctrl != 0};
    return pAssist->Key(stroke, time) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int corvane_assist_hint(std::int32_t code)
{
    CPageAssist* pAssist = CPageAssist::Current();
    // Also 0 when no instance exists.
    return pAssist && pAssist->Hint(code) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void corvane_assist_pointer()
{
    if (CPageAssist* pAssist = CPageAssist::Current())
        pAssist->Pointer();
}

}  // extern "C"
