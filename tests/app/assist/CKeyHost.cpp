/*
 * Runs a queue of scripted steps against the headless program, each one only at a wait that finds
 * no scripted event still pending. A look runs on the assist layer. A planner's key goes to the
 * layer, and the taps it makes are scripted as input. Those events are counted so that OnEvent
 * keeps them from the layer, while other pointer events reach it. After each key and look,
 * whatever the layer says is kept.
 */
#include "tests/app/assist/CKeyHost.h"

#include <memory>

void CKeyHost::Key(CKeyStroke stroke, std::uint32_t after)
{
    // The flag is shared so that every copy of the lambda sees it: the first call gives the stroke
    // and later calls give nullopt, which pops the step.
    auto given = std::make_shared<bool>(false);
    Plan([stroke, given](CAssist&) -> std::optional<CKeyStroke> {
        if (*given)
            return std::nullopt;
        *given = true;
        return stroke;
    }, after);
}

void CKeyHost::Keys(const std::vector<CKeyStroke>& strokes)
{
    for (const CKeyStroke& stroke : strokes)
        Key(stroke);
}

void CKeyHost::Plan(Planner planner, std::uint32_t after) { m_steps.push_back({std::move(planner), nullptr, after}); }

void CKeyHost::Look(std::function<void(CAssist&)> look) { m_steps.push_back({nullptr, std::move(look)}); }

std::string CKeyHost::AllNews() const
{
    std::string all;
    for (const std::string& news : m_astrNews)
        all += news + "\n";
    return all;
}

void CKeyHost::Note()
{
    std::string news = m_assist.TakeNews();
    if (!news.empty())
        m_astrNews.push_back(std::move(news));
}

void CKeyHost::OnWait()
{
    m_assist.Observe();
    Note();
    // Keys wait for every event scripted before them.
    while (Pending() == 0 && !m_steps.empty()) {
        Step& step = m_steps.front();
        if (step.look) {
            const auto look = std::move(step.look);
            m_steps.pop_front();
            look(m_assist);
            Note();
            continue;
        }
        // A planner stays at the front and is asked again at each later wait until it gives
        // nullopt.
        const std::optional<CKeyStroke> stroke = step.planner(m_assist);
        if (!stroke) {
            m_steps.pop_front();
            continue;
        }
        // The key comes `after` milliseconds from now, its taps at once.
        std::vector<CInputEvent> taps;
        m_assist.OnKey(*stroke, Now() + step.after, taps);
        Note();
        std::uint32_t after = step.after;
        // Only the first tap carries the step's delay, so a delay of 150 with three taps scripts
        // them at 150, 0 and 0.
        for (const CInputEvent& tap : taps) {
            Script(tap.kind, tap.pt, after);
            after = 0;
        }
        m_nKeyEvents += taps.size();
    }
}

bool CKeyHost::OnEvent(const CInputEvent& ev)
{
    if (m_nKeyEvents > 0)
        --m_nKeyEvents;
    else if (ev.kind != CInputEvent::Kind::Close)
        m_assist.OnPointer(ev);
    return true;
}
