#include "tests/app/assist/CKeyHost.h"

#include <memory>

void CKeyHost::Key(CKeyStroke stroke, std::uint32_t after)
{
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

bool CKeyHost::PollEvent(CInputEvent& out)
{
    if (m_pending.empty())
        return CHeadlessBackend::PollEvent(out);
    out = m_pending.front();
    m_pending.pop_front();
    return true;
}

WaitResult CKeyHost::WaitEvent(std::optional<std::uint32_t> deadline, CInputEvent& out)
{
    if (PollEvent(out))
        return WaitResult::Event;
    while (!m_steps.empty()) {
        m_assist.Observe();
        Note();
        Step& step = m_steps.front();
        if (step.look) {
            const auto look = std::move(step.look);
            m_steps.pop_front();
            look(m_assist);
            continue;
        }
        // Keys come a while apart, and a timer due first comes first.
        std::uint32_t now = Now();
        std::uint32_t gap = m_nGap.value_or(step.after);
        if (!ReachScriptedStep(now, gap, deadline)) {
            SetNow(now);
            m_nGap = gap;
            return WaitResult::Timeout;
        }
        SetNow(now);
        m_nGap.reset();
        const std::optional<CKeyStroke> stroke = step.planner(m_assist);
        if (!stroke) {
            m_steps.pop_front();
            continue;
        }
        std::vector<CInputEvent> taps;
        m_assist.OnKey(*stroke, Now(), taps);
        Note();
        m_pending.assign(taps.begin(), taps.end());
        if (PollEvent(out))
            return WaitResult::Event;
    }
    m_assist.Observe();
    Note();
    const WaitResult result = CHeadlessBackend::WaitEvent(deadline, out);
    if (result == WaitResult::Event && out.kind != CInputEvent::Kind::Close)
        m_assist.OnPointer(out);
    return result;
}
