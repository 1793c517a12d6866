#include "web/CVerdictSolver.h"

#include "model/CBoard.h"

CVerdictSolver::CAnswer CVerdictSolver::Solve(const CSnapshot& abPosition)
{
    CAnswer answer;
    const CSolver::CResult result = CSolver().Solve(abPosition);
    answer.m_outcome = result.m_outcome;
    if (result.m_outcome != CSolver::EOutcome::Won)
        return answer;
    // The solver has played the line on its own board already; playing it
    // again here gives the positions along it, exactly as the page's board
    // will have them after the same moves.
    CBoard board(0);
    board.Lay(abPosition);
    answer.m_aCode.reserve(result.m_aMove.size());
    answer.m_abPositions.reserve((result.m_aMove.size() + 1) * SNAPSHOT_SIZE);
    const auto keep = [&] {
        const CSnapshot abNow = board.Snapshot();
        answer.m_abPositions.insert(answer.m_abPositions.end(), abNow.begin(), abNow.end());
    };
    keep();
    for (const CMove& move : result.m_aMove) {
        if (!board.IsLegal(move)) {
            // Never so for a line the solver checked; a line that does not
            // replay is no win to show.
            return CAnswer{CSolver::EOutcome::Unknown, {}, {}};
        }
        board.Apply(move);
        answer.m_aCode.push_back(move.Code());
        keep();
    }
    return answer;
}
