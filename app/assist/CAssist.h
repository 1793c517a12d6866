#pragma once
// Play without a pointer, and without sight: keeps a focus on one place a
// stylus could tap, turns keys into the stylus events a tap there would make,
// and says in words what each key or tap did. It lives beside the program:
// it reads the window tree and the board, and the program sees only taps.

#include "app/assist/CAssistScene.h"
#include "app/assist/CHint.h"
#include "model/CBoardState.h"
#include "platform/backend/CKeyAssist.h"

#include <functional>
#include <optional>
#include <string>

class CAssist : public CKeyAssist {
public:
    bool OnKey(const CKeyStroke& stroke, std::uint32_t time, std::vector<CInputEvent>& taps) override;
    void OnPointer(const CInputEvent& event) override;
    void Observe() override;
    std::optional<CRect> Ring() const override;

    // What was said since the last call, as one text; empty when nothing was.
    std::string TakeNews();
    // The focused place, whether or not the ring shows.
    const std::optional<CPlace>& Focus() const { return m_focus; }
    // A short name of the focused place that stays the same while the place
    // does ("stock", "column 4 card 2", "button Undo"), for pages and tests.
    std::string FocusKey() const;

    // Hints. The next move of a winning line comes from whoever knows one:
    // the page's solver worker, or the finder the H key asks. With none
    // known, the layer says so. False when the board cannot make the move now.
    bool ShowHint(const std::optional<CMove>& move);
    struct CHintMark {
        CRect rect;  // screen pixels: the place to tap now
        bool bDouble = false;
        bool operator==(const CHintMark&) const = default;
    };
    // Where the hint asks for a tap now, while one shows.
    const std::optional<CHintMark>& HintMark() const { return m_hintMark; }
    using LineFinder = std::function<std::optional<CMove>(const CBoard&)>;
    // What the H key asks for the next move; without a finder the key is
    // left to the host.
    void SetLineFinder(LineFinder finder) { m_lineFinder = std::move(finder); }

private:
    enum class Direction { Left, Right, Up, Down };

    // The focus moved to a place, with its reading said.
    void MoveFocus(const CPlace& place);
    const CPlace* Toward(const CAssistScene& scene, const CPlace& from, Direction dir) const;
    void Tap(const CPlace& place, bool bDouble, std::uint32_t time, std::vector<CInputEvent>& taps);
    void TapPoint(CPoint pt, std::uint32_t time, std::vector<CInputEvent>& taps);
    bool Shortcut(const CAssistScene& scene, UINT id, std::uint32_t time, std::vector<CInputEvent>& taps);
    bool Answer(const CAssistScene& scene, const std::string& label, std::uint32_t time, std::vector<CInputEvent>& taps);
    // The focus on a place that exists in the scene: the same one, else the
    // nearest of its kind, else the first.
    void Settle(const CAssistScene& scene);
    // What changed on the board since the last look.
    std::string BoardNews(const CBoard& board);
    std::string Reading(const CPlace& place) const;
    std::string Listing(const CAssistScene& scene) const;
    void Say(const std::string& text);
    // The hint's mark as the board stands; the focus goes to its place
    // whenever the mark moves.
    void FollowHint(const CAssistScene& scene);

    std::optional<CPlace> m_focus;
    std::optional<CPlace> m_boardFocus;  // kept while a menu or a question is open
    bool m_bRing = false;

    CAssistScene::Context m_lastContext = CAssistScene::Context::None;
    HWND m_hLastTop = nullptr;
    std::optional<CBoardState> m_lastState;
    std::string m_strLastRules;

    // The last tap a key made, judged at the next look.
    struct CKeyTap {
        CPlace place;
        bool bDouble = false;
    };
    std::optional<CKeyTap> m_keyTap;

    // The last press, so that a single tap never becomes the second half of
    // a double tap.
    std::optional<CPoint> m_lastPress;
    std::uint32_t m_nLastPressTime = 0;

    std::string m_strNews;

    CHint m_hint;
    std::optional<CHintMark> m_hintMark;
    LineFinder m_lineFinder;
};
