#include "solver/CSolver.h"

#include <algorithm>
#include <array>

namespace {

using CStep = CPosition::CStep;
using EKind = CPosition::CStep::EKind;

// The Luby sequence 1 1 2 1 1 2 4 1 1 2 1 1 2 4 8 ...: budgets of restarts
// that waste at most a logarithmic factor on any distribution of search
// lengths.
std::int64_t Luby(std::int64_t i)
{
    for (;;) {
        std::int64_t k = 1;
        while ((std::int64_t{1} << k) - 1 < i)
            ++k;
        if ((std::int64_t{1} << k) - 1 == i)
            return std::int64_t{1} << (k - 1);
        i -= (std::int64_t{1} << (k - 1)) - 1;
    }
}

std::uint64_t NextRandom(std::uint64_t& nState)
{
    std::uint64_t n = (nState += 0x9E3779B97F4A7C15u);
    n = (n ^ (n >> 30)) * 0xBF58476D1CE4E5B9u;
    n = (n ^ (n >> 27)) * 0x94D049BB133111EBu;
    return n ^ (n >> 31);
}

// What a move does, for the order of the search.
enum EClass {
    UNCOVER,         // a run leaves a card that is not its base: one more card free
    EMPTY,           // a whole column goes onto another
    SPLIT,           // part of a run leaves a card it fits on
    COLUMN_UP,       // an exposed card goes up
    UNCOVER_UP,      // an exposed card goes up and frees the card under it
    TALON_UP,        // a card of the stock or the waste goes up
    TALON_DOWN,      // a card of the stock or the waste goes onto a column
    FOUNDATION_DOWN, // a foundation's top card comes back to a column
    NUM_CLASSES,
};

// The move orders the searches take in turn, and how much random each adds
// to break ties. Order 0 frees column cards first; 1 plays from the stock
// and the waste first; 2 sends cards up first; 3 is order 0 shaken harder.
struct COrder {
    std::array<std::int32_t, NUM_CLASSES> m_anScore;
    std::uint32_t m_nNoise;
};
constexpr std::array<COrder, 4> kOrders = {{
    {{100, 85, 20, 70, 90, 60, 50, 10}, 16},
    {{80, 70, 20, 60, 75, 95, 90, 10}, 16},
    {{90, 75, 20, 110, 115, 105, 50, 10}, 16},
    {{100, 85, 20, 70, 90, 60, 50, 10}, 64},
}};

EClass ClassOf(const CPosition& position, const CStep& step)
{
    switch (step.m_kind) {
    case EKind::TalonToColumn: return TALON_DOWN;
    case EKind::TalonUp: return TALON_UP;
    case EKind::FoundationToColumn: return FOUNDATION_DOWN;
    case EKind::ColumnUp:
        return step.m_nIndex > 0 && step.m_nIndex == position.RunStart(step.m_nFrom) ? UNCOVER_UP : COLUMN_UP;
    case EKind::RunToColumn:
        if (step.m_nIndex > position.RunStart(step.m_nFrom))
            return SPLIT;
        return step.m_nIndex == 0 ? EMPTY : UNCOVER;
    }
    return SPLIT;
}

}  // namespace

CSolver::CSolver() : CSolver(CSettings{}) {}

CSolver::CSolver(const CSettings& settings) : m_settings(settings)
{
    m_settings.m_nBudget = std::clamp<std::int64_t>(m_settings.m_nBudget, 1, MAX_BUDGET);
}

void CSolver::Expand(int nOrder, std::uint64_t& nRandom)
{
    m_position.Moves(m_aScratch, m_settings.m_bReduce);
    const COrder& order = kOrders[static_cast<std::size_t>(nOrder)];
    for (CStep& step : m_aScratch) {
        const EClass cls = ClassOf(m_position, step);
        std::int32_t nScore = order.m_anScore[cls] * 256;
        // Of two runs that uncover, the one with fewer cards left under it.
        if (cls == UNCOVER || cls == UNCOVER_UP)
            nScore -= step.m_nIndex * 4;
        nScore += static_cast<std::int32_t>(NextRandom(nRandom) % (order.m_nNoise * 4));
        step.m_nScore = nScore;
    }
    // Best last: the search takes moves from the end of its frame backwards.
    // Ties are tried in the order the moves came in: std::sort leaves them
    // in an order of its library's own, and the page's solver (libc++) would then
    // find other lines than the command's (libstdc++). A frame holds a few
    // dozen moves at most, which an insertion sort orders as fast.
    for (std::size_t i = 1; i < m_aScratch.size(); ++i) {
        const CStep step = m_aScratch[i];
        std::size_t j = i;
        for (; j > 0 && step.m_nScore <= m_aScratch[j - 1].m_nScore; --j)
            m_aScratch[j] = m_aScratch[j - 1];
        m_aScratch[j] = step;
    }
    m_aStep.insert(m_aStep.end(), m_aScratch.begin(), m_aScratch.end());
}

CSolver::ESearch CSolver::Search(int nOrder, std::uint64_t nSeed, std::int64_t nBudget)
{
    m_table.Clear(nBudget);
    m_aFrame.clear();
    m_aStep.clear();
    std::uint64_t nRandom = nSeed;
    CPosition::CKey key;

    m_position.Key(key);
    m_table.Insert(m_position.Hash(), key);
    ++m_nPositions;
    if (m_position.IsGoal())
        return ESearch::Won;
    Expand(nOrder, nRandom);
    m_aFrame.push_back({0, static_cast<std::int32_t>(m_aStep.size()), static_cast<std::int32_t>(m_aStep.size())});

    std::uint32_t nUntilStopCheck = 1024;
    while (!m_aFrame.empty()) {
        CFrame& frame = m_aFrame.back();
        if (frame.m_nNext == frame.m_nFirst) {
            // Every move from here tried: back to the parent.
            m_aStep.resize(static_cast<std::size_t>(frame.m_nFirst));
            m_aFrame.pop_back();
            if (!m_aFrame.empty())
                m_position.Unmake(m_aStep[static_cast<std::size_t>(m_aFrame.back().m_nNext)]);
            continue;
        }
        CStep& step = m_aStep[static_cast<std::size_t>(--frame.m_nNext)];
        m_position.Make(step);
        m_position.Key(key);
        const CPositionTable::EInsert inserted = m_table.Insert(m_position.Hash(), key);
        if (inserted == CPositionTable::EInsert::Full)
            return ESearch::OutOfBudget;
        if (inserted == CPositionTable::EInsert::Seen) {
            m_position.Unmake(step);
            continue;
        }
        ++m_nPositions;
        if (--nUntilStopCheck == 0) {
            nUntilStopCheck = 1024;
            if (m_settings.m_pStop != nullptr && m_settings.m_pStop->load(std::memory_order_relaxed))
                return ESearch::Stopped;
        }
        if (m_position.IsGoal())
            return ESearch::Won;
        const auto nFirst = static_cast<std::int32_t>(m_aStep.size());
        Expand(nOrder, nRandom);
        const auto nEnd = static_cast<std::int32_t>(m_aStep.size());
        m_aFrame.push_back({nFirst, nEnd, nEnd});
    }
    return ESearch::Exhausted;
}

CSolver::CResult CSolver::Solve(const CSnapshot& abPosition)
{
    CResult result;
    if (m_position.Load(abPosition) != CPosition::EError::None) {
        result.m_outcome = EOutcome::NotAPosition;
        return result;
    }
    const CPosition start = m_position;
    m_nPositions = 0;

    ESearch search = ESearch::OutOfBudget;
    std::uint64_t nSeed = m_settings.m_nSeed;
    const auto runs = [&](std::int64_t nBudget, bool bRestart) {
        std::int64_t nSpent = 0;
        for (std::int64_t k = 1; nSpent < nBudget; ++k) {
            const std::int64_t nRun =
                bRestart ? std::min(RESTART_BASE * Luby(k), nBudget - nSpent) : nBudget;
            // Short searches check for a stop only here.
            if (m_settings.m_pStop != nullptr && m_settings.m_pStop->load(std::memory_order_relaxed)) {
                search = ESearch::Stopped;
                return;
            }
            m_position = start;
            const std::int64_t nBefore = m_nPositions;
            search = Search(static_cast<int>((result.m_nSearches++) % static_cast<int>(kOrders.size())),
                            NextRandom(nSeed), nRun);
            nSpent += m_nPositions - nBefore;
            if (search != ESearch::OutOfBudget)
                return;
        }
    };
    runs(m_settings.m_nBudget, true);
    if (search == ESearch::OutOfBudget && m_settings.m_bProve)
        runs(MAX_BUDGET, false);
    result.m_nPositions = m_nPositions;

    if (search == ESearch::Won) {
        // The line is the move tried at each level of the search.
        m_aLine.clear();
        for (const CFrame& frame : m_aFrame)
            m_aLine.push_back(m_aStep[static_cast<std::size_t>(frame.m_nNext)]);
        // Should the board refuse the line, the answer is no better than unknown.
        if (Replay(abPosition, result.m_aMove)) {
            result.m_outcome = EOutcome::Won;
            CutCycles(abPosition, result.m_aMove);
        }
        else
            result.m_aMove.clear();
    } else if (search == ESearch::Exhausted) {
        result.m_outcome = EOutcome::CannotBeWon;
    }
    return result;
}

namespace {

int Count(const CCard* pCard)
{
    int n = 0;
    for (; pCard != nullptr; pCard = pCard->m_pNext)
        ++n;
    return n;
}

// Where a card goes up by some gesture, or NO_FOUNDATION.
int UpFoundation(const CBoard& board, const CCard* pCard)
{
    for (int f = 0; f < CBoard::NUM_FOUNDATIONS; ++f) {
        if (board.FoundationTakes(f, pCard))
            return f;
    }
    return CBoard::NO_FOUNDATION;
}

}  // namespace

bool CSolver::Replay(const CSnapshot& abPosition, std::vector<CMove>& aMove)
{
    CBoard& board = m_board;
    if (!board.Lay(abPosition))
        return false;
    aMove.clear();
    const auto play = [&](const CMove& move) {
        if (!board.IsLegal(move))
            return false;
        board.Apply(move);
        aMove.push_back(move);
        return true;
    };
    // The talon's places still holding their card, and how many cards lie on
    // the waste: a card's place among those left is its turned order.
    std::array<bool, CPosition::MAX_CARDS> abLeft{};
    for (int p = 0; p < m_position.TalonSize(); ++p)
        abLeft[static_cast<std::size_t>(p)] = true;
    int nWaste = Count(board.Waste());
    const auto bringUp = [&](int nPlace) {
        const int nWanted = static_cast<int>(std::count(abLeft.begin(), abLeft.begin() + nPlace, true)) + 1;
        while (nWaste != nWanted) {
            const bool bStock = board.Stock() != nullptr;
            if (!play(bStock ? CMove::TurnStock() : CMove::RecycleWaste()))
                return false;
            nWaste = bStock ? nWaste + 1 : 0;
        }
        abLeft[static_cast<std::size_t>(nPlace)] = false;
        --nWaste;
        return board.Waste()->Value() == m_position.TalonCard(nPlace);
    };

    for (const CStep& step : m_aLine) {
        if (board.IsWon())
            return true;
        bool bPlayed = false;
        switch (step.m_kind) {
        case EKind::TalonToColumn: bPlayed = bringUp(step.m_nFrom) && play(CMove::WasteToColumn(step.m_nTo)); break;
        case EKind::TalonUp: bPlayed = bringUp(step.m_nFrom) && play(CMove::WasteToFoundation(step.m_nTo)); break;
        case EKind::RunToColumn: bPlayed = play(CMove::RunToColumn(step.m_nFrom, step.m_nIndex, step.m_nTo)); break;
        case EKind::ColumnUp: bPlayed = play(CMove::CardToFoundation(step.m_nFrom, step.m_nIndex, step.m_nTo)); break;
        case EKind::FoundationToColumn: bPlayed = play(CMove::FoundationToColumn(step.m_nFrom, step.m_nTo)); break;
        }
        if (!bPlayed)
            return false;
    }

    // Every column is one run. With both decks on the board the lowest card
    // not yet up is always free to go up: both cards of every lower rank are
    // up, so a foundation of its suit stands one below it, and in a column
    // only lower cards could cover it. So cards go up, those the turns bring
    // first, until the game is won. Each round of the talon either sends a
    // card up or ends with a column card going up, so this ends.
    int nIdle = 0;
    while (!board.IsWon()) {
        const CCard* pWaste = board.Waste();
        const int f = pWaste == nullptr ? CBoard::NO_FOUNDATION : UpFoundation(board, pWaste);
        if (f != CBoard::NO_FOUNDATION) {
            if (!play(CMove::WasteToFoundation(f)))
                return false;
            nIdle = 0;
            continue;
        }
        if (nIdle <= Count(board.Stock()) + Count(board.Waste())) {
            if (!play(board.Stock() != nullptr ? CMove::TurnStock() : CMove::RecycleWaste()))
                return false;
            ++nIdle;
            continue;
        }
        CMove best{};
        int nBestRank = CCard::NUM_RANKS;
        for (int c = 0; c < CBoard::NUM_COLUMNS; ++c) {
            const int nLast = Count(board.Column(c)) - 1;
            const CCard* pCard = board.CardAt(c, nLast);
            const int fCard = pCard == nullptr ? CBoard::NO_FOUNDATION : UpFoundation(board, pCard);
            if (fCard != CBoard::NO_FOUNDATION && pCard->m_nRank < nBestRank) {
                nBestRank = pCard->m_nRank;
                best = CMove::CardToFoundation(c, nLast, fCard);
            }
        }
        if (nBestRank == CCard::NUM_RANKS || !play(best))
            return false;
        nIdle = 0;
    }
    return true;
}

void CSolver::CutCycles(const CSnapshot& abPosition, std::vector<CMove>& aMove)
{
    // Only the talon's turns come back to a position: any other move leads
    // to a position the search had not entered before. And while only turns
    // are made the talon keeps its cards' order, so the number of cards on
    // the waste tells the position: a count seen since the last other move
    // closes a loop of turns, which is cut out.
    m_board.Lay(abPosition);
    int nWaste = Count(m_board.Waste());
    std::array<std::ptrdiff_t, CBoard::NUM_CARDS + 1> anAt;  // the kept moves before each count; -1: not seen
    anAt.fill(-1);
    anAt[static_cast<std::size_t>(nWaste)] = 0;
    std::vector<CMove> aKept;
    aKept.reserve(aMove.size());
    for (const CMove& move : aMove) {
        bool bTurn = true;
        switch (move.m_kind) {
        case CMove::EKind::TurnStock: ++nWaste; break;
        case CMove::EKind::RecycleWaste: nWaste = 0; break;
        case CMove::EKind::WasteToColumn:
        case CMove::EKind::WasteToFoundation: --nWaste; bTurn = false; break;
        default: bTurn = false; break;
        }
        if (!bTurn) {
            anAt.fill(-1);
        } else if (const std::ptrdiff_t nAt = anAt[static_cast<std::size_t>(nWaste)]; nAt >= 0) {
            aKept.resize(static_cast<std::size_t>(nAt));
            for (std::ptrdiff_t& n : anAt)
                n = n > nAt ? -1 : n;
            continue;
        }
        aKept.push_back(move);
        anAt[static_cast<std::size_t>(nWaste)] = static_cast<std::ptrdiff_t>(aKept.size());
    }
    aMove.swap(aKept);
}
