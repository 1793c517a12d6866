#pragma once
// The assist layer on the page. The page's script hands over keys; the taps
// they make go back to it for the host's input queue, so that the record
// holds taps alone and plays back the same. What the layer says goes to the
// page's live region, and its ring is the page's #focus element.

#include "app/assist/CAssist.h"

#include <cstdint>
#include <optional>
#include <string>

class CPageAssist {
public:
    CPageAssist();
    ~CPageAssist();
    CPageAssist(const CPageAssist&) = delete;
    CPageAssist& operator=(const CPageAssist&) = delete;

    // The one the page's calls reach, while it lives.
    static CPageAssist* Current() { return s_pCurrent; }

    // The program waits for input: once it has had every tap, the focus
    // follows the game and the page hears what changed.
    void Look();
    // A key from the page; false when it means nothing here.
    bool Key(const CKeyStroke& stroke, std::uint32_t time);
    // The pointer touched the screen: the ring goes.
    void Pointer();
    // The next move of a winning line, as the page's solver worker found it
    // (CMove::Code), or -1 when none is known; false when the board cannot
    // make it now.
    bool Hint(std::int32_t nCode);

private:
    // Tells the page what was said and where the ring and the hint are, if
    // anything changed.
    void Tell();

    static CPageAssist* s_pCurrent;
    CAssist m_assist;
    std::optional<CRect> m_shownRing;
    std::string m_strShownPlace;
    std::optional<CAssist::CHintMark> m_shownHint;
};
