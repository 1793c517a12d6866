#pragma once

#include "model/CBoard.h"
#include "solver/CPosition.h"
#include "solver/CPositionTable.h"

#include <atomic>
#include <cstdint>
#include <vector>

// Decides whether the game can be won from a position, and gives the moves
// that win it. Any position will do: a fresh deal or a game in progress, as
// the board's snapshot holds it.
//
// It searches depth first on a compact copy of the position, with a table of
// the positions seen. How long a search takes depends wildly on the order it
// tries moves in, so it searches many times with small, growing budgets (the
// Luby sequence), each time in one of a few move orders in turn and with a
// fresh random tie-break: most deals fall to one of the short searches.
//
// Its answers are never wrong. "Won" comes with a line that the board's own
// tests have played to IsWon from the position. "Cannot be won" comes only
// from a search that saw every position the moves reach, pruned only by a
// reduction that loses no win. Anything else is "unknown".
//
// One solver serves one thread; several solvers may run at once. Nothing is
// shared between them and the answer depends only on the position and the
// settings.
class CSolver {
public:
    enum class EOutcome { Won, CannotBeWon, Unknown, NotAPosition };

    static constexpr std::int64_t DEFAULT_BUDGET = 1'000'000;
    // The largest table one search may fill: its memory, at most
    // MAX_BUDGET * CPositionTable::BYTES_PER_POSITION (640 MB).
    static constexpr std::int64_t MAX_BUDGET = 4'000'000;
    static constexpr std::int64_t RESTART_BASE = 300;

    struct CSettings {
        std::int64_t m_nBudget = DEFAULT_BUDGET;  // positions over all the searches, 1 to MAX_BUDGET
        std::uint64_t m_nSeed = 0;                // the random tie-breaks
        // When the short searches leave it unknown, one more without restarts
        // that may fill the table up to MAX_BUDGET positions.
        bool m_bProve = false;
        // Aces and 2s go up at once (loses no win; off only to test that).
        bool m_bReduce = true;
        // Set from another thread to stop at once; the answer is then unknown.
        const std::atomic<bool>* m_pStop = nullptr;
    };

    struct CResult {
        EOutcome m_outcome = EOutcome::Unknown;
        std::int64_t m_nPositions = 0;  // positions entered, all searches together
        int m_nSearches = 0;
        std::vector<CMove> m_aMove;  // for a win: every move from the position, turns included; no position twice
    };

    CSolver();
    explicit CSolver(const CSettings& settings);

    CResult Solve(const CSnapshot& abPosition);
    CResult Solve(const CBoard& board) { return Solve(board.Snapshot()); }

private:
    enum class ESearch { Won, Exhausted, OutOfBudget, Stopped };

    // A node of the depth-first search: its moves are m_aStep[m_nFirst,
    // m_nEnd), the one being tried m_nNext - 1.
    struct CFrame {
        std::int32_t m_nFirst;
        std::int32_t m_nEnd;
        std::int32_t m_nNext;
    };

    ESearch Search(int nOrder, std::uint64_t nSeed, std::int64_t nBudget);
    // Puts the moves from the current position on top of m_aStep, best first.
    void Expand(int nOrder, std::uint64_t& nRandom);
    // The search's line played on a board laid from the position: the moves,
    // or false when the board refuses one.
    bool Replay(const CSnapshot& abPosition, std::vector<CMove>& aMove);
    // Cuts out of a won line every stretch of turns that comes back to a
    // position the line has passed: each position then comes once, so a
    // position looked up on the line names one next move, and following the
    // line by its positions ends in the win.
    void CutCycles(const CSnapshot& abPosition, std::vector<CMove>& aMove);

    CSettings m_settings;
    // The board that lines are played out on, laid anew for each position;
    // the game it is made with is of no matter and reads no clock.
    CBoard m_board{0};
    CPosition m_position;
    CPositionTable m_table;
    std::vector<CFrame> m_aFrame;
    std::vector<CPosition::CStep> m_aStep;
    std::vector<CPosition::CStep> m_aScratch;
    std::vector<CPosition::CStep> m_aLine;
    std::int64_t m_nPositions = 0;
};
