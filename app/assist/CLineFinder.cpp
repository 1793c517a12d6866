/*
 * Keeps the solver's winning line as position and move pairs, so a player who follows it costs no
 * new search. It also remembers the last position that yielded no line, so that position is not
 * searched twice in a row.
 */
#include "app/assist/CLineFinder.h"

#include <algorithm>

std::optional<CMove> CLineFinder::NextMove(const CBoard& board)
{
    const CSnapshot position = board.Snapshot();
    const auto known = std::find_if(m_aStep.begin(), m_aStep.end(), [&](const auto& step) { return step.first == position; });
    if (known != m_aStep.end())
        return known->second;
    if (m_lastLost == position)
        return std::nullopt;
    const CSolver::CResult result = m_solver.Solve(position);
    m_aStep.clear();
    if (result.m_outcome != CSolver::EOutcome::Won || result.m_aMove.empty()) {
        m_lastLost = position;
        return std::nullopt;
    }
    // Replays the line on a scratch board to record the position each move is made from.
    CBoard line(0);
    line.Lay(position);
    for (const CMove& move : result.m_aMove) {
        m_aStep.emplace_back(line.Snapshot(), move);
        line.Apply(move);
    }
    return m_aStep.front().second;
}
