#pragma once
// The headless host with a keyboard: a script of keys, each handed to the
// assist layer when the program next waits, and the stylus events it makes
// fed to the program before anything else. What the layer says is kept.

#include "app/assist/CAssist.h"
#include "platform/backend/CHeadlessBackend.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class CKeyHost : public CHeadlessBackend {
public:
    // The next key of a step, asked for at each wait until it gives none.
    using Planner = std::function<std::optional<CKeyStroke>(CAssist&)>;

    // A key `after` milliseconds after the one before.
    void Key(CKeyStroke stroke, std::uint32_t after = kTapGap);
    void Keys(const std::vector<CKeyStroke>& strokes);
    void Plan(Planner planner, std::uint32_t after = kTapGap);
    // Runs when the script gets there, at a wait with every earlier key handled.
    void Look(std::function<void(CAssist&)> look);

    CAssist& Assist() { return m_assist; }
    // Everything said, one entry for each key and each look at the program.
    const std::vector<std::string>& News() const { return m_astrNews; }
    std::string AllNews() const;

protected:
    // At a wait with nothing scripted left, the next key's taps are scripted;
    // a pointer event that no key made hides the focus.
    void OnWait() override;
    bool OnEvent(const CInputEvent& ev) override;

private:
    struct Step {
        Planner planner;
        std::function<void(CAssist&)> look;
        std::uint32_t after = kTapGap;
    };
    void Note();

    CAssist m_assist;
    std::deque<Step> m_steps;
    std::size_t m_nKeyEvents = 0;  // scripted events that keys made, still to come
    std::vector<std::string> m_astrNews;
};

// Keys by name, for scripts.
namespace keys {
inline CKeyStroke K(AssistKey key, bool shift = false, bool ctrl = false) { return {key, 0, shift, ctrl}; }
inline CKeyStroke Digit(int digit) { return {AssistKey::Digit, digit, false, false}; }
}  // namespace keys
