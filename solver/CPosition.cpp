#include "solver/CPosition.h"

#include "model/CBoard.h"
#include "model/CCard.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::uint8_t kSeparator = CBoard::UNDO_SEPARATOR;

// A strong mix of 64 bits (the finaliser of splitmix64).
constexpr std::uint64_t Mix(std::uint64_t n)
{
    n += 0x9E3779B97F4A7C15u;
    n = (n ^ (n >> 30)) * 0xBF58476D1CE4E5B9u;
    n = (n ^ (n >> 27)) * 0x94D049BB133111EBu;
    return n ^ (n >> 31);
}

// A card's share of its column's hash at one place.
constexpr std::uint64_t CardAt(int nIndex, std::uint8_t nCard)
{
    return Mix(static_cast<std::uint64_t>(nIndex) << 8 | nCard);
}

constexpr int ColourOf(std::uint8_t nCard) { return CCard::SuitOf(nCard) % 2; }

}  // namespace

bool CPosition::Fits(std::uint8_t nCard, std::uint8_t nOn)
{
    return CCard::RankOf(nCard) + 1 == CCard::RankOf(nOn) && ColourOf(nCard) != ColourOf(nOn);
}

CPosition::EError CPosition::Load(const CSnapshot& abPiles)
{
    *this = CPosition();
    std::array<int, CCard::NUM_VALUES> anCount{};
    int k = 0;
    for (int nPile = 0; nPile < CBoard::NUM_PILES; ++nPile) {
        std::vector<std::uint8_t> anPile;
        while (k < SNAPSHOT_SIZE && abPiles[k] != kSeparator) {
            if (abPiles[k] >= CCard::NUM_VALUES || ++anCount[abPiles[k]] > 2)
                return EError::NotPiles;
            anPile.push_back(abPiles[k++]);
        }
        if (k++ == SNAPSHOT_SIZE)
            return EError::NotPiles;
        if (nPile == CBoard::PILE_STOCK || nPile == CBoard::PILE_WASTE) {
            // Turned order: the waste from its bottom, then the stock from its top.
            if (nPile == CBoard::PILE_WASTE) {
                std::reverse(anPile.begin(), anPile.end());
                std::copy_backward(m_anTalonCard.begin(), m_anTalonCard.begin() + m_nTalonSize,
                                   m_anTalonCard.begin() + m_nTalonSize + static_cast<int>(anPile.size()));
                std::copy(anPile.begin(), anPile.end(), m_anTalonCard.begin());
            } else {
                std::copy(anPile.begin(), anPile.end(), m_anTalonCard.begin());
            }
            m_nTalonSize += static_cast<int>(anPile.size());
        } else if (nPile < CBoard::ColumnPile(0)) {
            // From the top down, the foundation must read its suit's K..A
            // ending with the Ace at the bottom.
            const int f = nPile - CBoard::FoundationPile(0);
            const int nHeight = static_cast<int>(anPile.size());
            for (int i = 0; i < nHeight; ++i) {
                if (anPile[i] != CCard::ValueOf(f / 2, nHeight - 1 - i))
                    return EError::FoundationsOutOfOrder;
            }
            m_anHeight[f] = static_cast<std::uint8_t>(nHeight);
        } else {
            const int c = nPile - CBoard::ColumnPile(0);
            for (std::uint8_t nCard : anPile)
                Push(c, nCard);
            SetRunStart(c, FindRunStart(c));
        }
    }
    // Every card twice: then columns of single runs are a win (IsGoal).
    m_bBothDecks = std::all_of(anCount.begin(), anCount.end(), [](int n) { return n == 2; });

    m_nTalonLeft = m_nTalonSize;
    m_anNext[MAX_CARDS] = m_nTalonSize > 0 ? 0 : MAX_CARDS;
    m_anPrev[MAX_CARDS] = static_cast<std::uint8_t>(m_nTalonSize > 0 ? m_nTalonSize - 1 : MAX_CARDS);
    for (int p = 0; p < m_nTalonSize; ++p) {
        m_anNext[p] = static_cast<std::uint8_t>(p + 1 < m_nTalonSize ? p + 1 : MAX_CARDS);
        m_anPrev[p] = static_cast<std::uint8_t>(p > 0 ? p - 1 : MAX_CARDS);
        m_anAlive[p >> 6] |= std::uint64_t{1} << (p & 63);
    }
    return EError::None;
}

void CPosition::Push(int nColumn, std::uint8_t nCard)
{
    const int n = m_anLength[nColumn]++;
    m_aanColumn[nColumn][n] = nCard;
    m_anColumnHash[nColumn] += CardAt(n, nCard);
}

std::uint8_t CPosition::Pop(int nColumn)
{
    const int n = --m_anLength[nColumn];
    const std::uint8_t nCard = m_aanColumn[nColumn][n];
    m_anColumnHash[nColumn] -= CardAt(n, nCard);
    return nCard;
}

int CPosition::FindRunStart(int nColumn) const
{
    int i = m_anLength[nColumn] - 1;
    while (i > 0 && Fits(m_aanColumn[nColumn][i], m_aanColumn[nColumn][i - 1]))
        --i;
    return std::max(i, 0);
}

void CPosition::SetRunStart(int nColumn, int nStart)
{
    m_nBroken += (nStart > 0) - (m_anRunStart[nColumn] > 0);
    m_anRunStart[nColumn] = static_cast<std::uint8_t>(nStart);
}

void CPosition::TakeFromTalon(int nPlace)
{
    m_anNext[m_anPrev[nPlace]] = m_anNext[nPlace];
    m_anPrev[m_anNext[nPlace]] = m_anPrev[nPlace];
    m_anAlive[nPlace >> 6] &= ~(std::uint64_t{1} << (nPlace & 63));
    --m_nTalonLeft;
}

void CPosition::PutBackInTalon(int nPlace)
{
    m_anNext[m_anPrev[nPlace]] = static_cast<std::uint8_t>(nPlace);
    m_anPrev[m_anNext[nPlace]] = static_cast<std::uint8_t>(nPlace);
    m_anAlive[nPlace >> 6] |= std::uint64_t{1} << (nPlace & 63);
    ++m_nTalonLeft;
}

int CPosition::UpFoundation(std::uint8_t nCard) const
{
    // The first of the pair at the card's rank: for an Ace the first empty
    // one, where the double tap sends it; for any other card the one whose
    // top is a rank below, where a tap lays it (PickFoundation's choice too
    // whenever it has one).
    const int a = 2 * CCard::SuitOf(nCard);
    const int nRank = CCard::RankOf(nCard);
    if (m_anHeight[a] == nRank)
        return a;
    if (m_anHeight[a + 1] == nRank)
        return a + 1;
    return NONE;
}

void CPosition::FindTargets(CTargets& targets) const
{
    targets.m_anTakes.fill(0);
    targets.m_nEmpty = NONE;
    for (int d = NUM_COLUMNS - 1; d >= 0; --d) {
        const int n = m_anLength[d];
        if (n == 0) {
            targets.m_nEmpty = static_cast<std::uint8_t>(d);
            continue;
        }
        const std::uint8_t nExposed = m_aanColumn[d][n - 1];
        const int nRank = CCard::RankOf(nExposed);
        if (nRank == CBoard::RANK_ACE)
            continue;
        // The two suits of the other colour.
        for (int nSuit = 1 - ColourOf(nExposed); nSuit < CCard::NUM_SUITS; nSuit += 2)
            targets.m_anTakes[CCard::ValueOf(nSuit, nRank - 1)] |= static_cast<std::uint16_t>(1u << d);
    }
}

void CPosition::AddColumnMoves(std::vector<CStep>& aStep, const CTargets& targets, CStep::EKind kind,
                               std::uint8_t nFrom, std::uint8_t nIndex, std::uint8_t nCard, int nSkipColumn) const
{
    unsigned nColumns = targets.m_anTakes[nCard] & ~(nSkipColumn < 0 ? 0u : 1u << nSkipColumn);
    // Empty columns are all alike: one of them is enough.
    if (CCard::RankOf(nCard) == CBoard::RANK_KING && targets.m_nEmpty != NONE)
        nColumns |= 1u << targets.m_nEmpty;
    for (int d = 0; nColumns != 0; ++d, nColumns >>= 1) {
        if ((nColumns & 1) != 0)
            aStep.push_back({kind, nFrom, nIndex, static_cast<std::uint8_t>(d)});
    }
}

// Aces and 2s go up at once, alone. This loses no win:
// - Nothing lies on an Ace in a column, and an Ace always has a foundation of
//   its pair to go to (its twin takes at most the other). A winning line that
//   leaves the Ace down plays the same with it up: its own moves are dropped,
//   a run that would carry it at its end is one card shorter and still a run,
//   the card under it is free sooner, and a column that ends as one run with
//   the Ace ends as one run without it.
// - With both decks on the board: only an Ace can lie on a 2, and an Ace
//   never needs a column (above). A 2 goes up only onto its suit's foundation
//   holding the Ace alone; the twin 2 then finds the other Ace on the other
//   foundation, and a 3 of the suit finds the 2 up, which is all a line that
//   keeps the 2 down could use it for. A line that lays an Ace on this 2
//   sends the Ace up instead. With fewer cards this fails: a 2 left alone in
//   a column is a run, and its twin in the stock may need the one Ace there
//   is (the tests hold such a board).
// Tested against the search without it on laid boards.
void CPosition::Moves(std::vector<CStep>& aStep, bool bReduce) const
{
    aStep.clear();
    if (bReduce) {
        const int nLowest = m_bBothDecks ? 1 : 0;
        for (int c = 0; c < NUM_COLUMNS; ++c) {
            const int n = m_anLength[c];
            if (n == 0)
                continue;
            const std::uint8_t nCard = m_aanColumn[c][n - 1];
            const int f = CCard::RankOf(nCard) <= nLowest ? UpFoundation(nCard) : NONE;
            if (f != NONE) {
                aStep.push_back({CStep::EKind::ColumnUp, static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(n - 1),
                                 static_cast<std::uint8_t>(f)});
                return;
            }
        }
        for (int p = m_anNext[MAX_CARDS]; p != MAX_CARDS; p = m_anNext[p]) {
            const std::uint8_t nCard = m_anTalonCard[p];
            const int f = CCard::RankOf(nCard) <= nLowest ? UpFoundation(nCard) : NONE;
            if (f != NONE) {
                aStep.push_back({CStep::EKind::TalonUp, static_cast<std::uint8_t>(p), 0, static_cast<std::uint8_t>(f)});
                return;
            }
        }
    }

    CTargets targets;
    FindTargets(targets);
    for (int c = 0; c < NUM_COLUMNS; ++c) {
        const int n = m_anLength[c];
        if (n == 0)
            continue;
        const std::uint8_t nExposed = m_aanColumn[c][n - 1];
        const int f = UpFoundation(nExposed);
        if (f != NONE)
            aStep.push_back({CStep::EKind::ColumnUp, static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(n - 1),
                             static_cast<std::uint8_t>(f)});
        for (int i = n - 1; i >= m_anRunStart[c]; --i) {
            const std::uint8_t nHead = m_aanColumn[c][i];
            // A whole column into an empty one is the same position.
            if (i == 0 && CCard::RankOf(nHead) == CBoard::RANK_KING) {
                CTargets nonEmpty = targets;
                nonEmpty.m_nEmpty = NONE;
                AddColumnMoves(aStep, nonEmpty, CStep::EKind::RunToColumn, static_cast<std::uint8_t>(c), 0, nHead, c);
                continue;
            }
            AddColumnMoves(aStep, targets, CStep::EKind::RunToColumn, static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(i),
                           nHead, c);
        }
    }
    for (int p = m_anNext[MAX_CARDS]; p != MAX_CARDS; p = m_anNext[p]) {
        const std::uint8_t nCard = m_anTalonCard[p];
        const int f = UpFoundation(nCard);
        if (f != NONE)
            aStep.push_back({CStep::EKind::TalonUp, static_cast<std::uint8_t>(p), 0, static_cast<std::uint8_t>(f)});
        AddColumnMoves(aStep, targets, CStep::EKind::TalonToColumn, static_cast<std::uint8_t>(p), 0, nCard, -1);
    }
    for (int f = 0; f < NUM_FOUNDATIONS; ++f) {
        // Two foundations of a suit at one height show the same card.
        if (m_anHeight[f] == 0 || (f % 2 == 1 && m_anHeight[f] == m_anHeight[f - 1]))
            continue;
        const std::uint8_t nTop = CCard::ValueOf(f / 2, m_anHeight[f] - 1);
        AddColumnMoves(aStep, targets, CStep::EKind::FoundationToColumn, static_cast<std::uint8_t>(f), 0, nTop, -1);
    }
}

void CPosition::Make(CStep& step)
{
    switch (step.m_kind) {
    case CStep::EKind::TalonToColumn:
        TakeFromTalon(step.m_nFrom);
        Push(step.m_nTo, m_anTalonCard[step.m_nFrom]);
        break;
    case CStep::EKind::TalonUp:
        TakeFromTalon(step.m_nFrom);
        ++m_anHeight[step.m_nTo];
        break;
    case CStep::EKind::RunToColumn: {
        const int c = step.m_nFrom;
        const int d = step.m_nTo;
        const int nRun = m_anLength[c] - step.m_nIndex;
        step.m_nUndo = m_anRunStart[c];
        step.m_nCount = static_cast<std::uint8_t>(nRun);
        for (int i = 0; i < nRun; ++i)
            Push(d, m_aanColumn[c][step.m_nIndex + i]);
        for (int i = 0; i < nRun; ++i)
            Pop(c);
        if (step.m_nIndex <= m_anRunStart[c])
            SetRunStart(c, FindRunStart(c));
        break;
    }
    case CStep::EKind::ColumnUp: {
        const int c = step.m_nFrom;
        step.m_nUndo = m_anRunStart[c];
        Pop(c);
        ++m_anHeight[step.m_nTo];
        if (step.m_nIndex <= m_anRunStart[c])
            SetRunStart(c, FindRunStart(c));
        break;
    }
    case CStep::EKind::FoundationToColumn: {
        const int f = step.m_nFrom;
        Push(step.m_nTo, CCard::ValueOf(f / 2, --m_anHeight[f]));
        break;
    }
    }
}

void CPosition::Unmake(const CStep& step)
{
    switch (step.m_kind) {
    case CStep::EKind::TalonToColumn:
        Pop(step.m_nTo);
        PutBackInTalon(step.m_nFrom);
        break;
    case CStep::EKind::TalonUp:
        --m_anHeight[step.m_nTo];
        PutBackInTalon(step.m_nFrom);
        break;
    case CStep::EKind::RunToColumn: {
        // The run lies at d's end; the source's run start comes back as it was.
        const int c = step.m_nFrom;
        const int d = step.m_nTo;
        const int nFirst = m_anLength[d] - step.m_nCount;
        for (int i = 0; i < step.m_nCount; ++i)
            Push(c, m_aanColumn[d][nFirst + i]);
        for (int i = 0; i < step.m_nCount; ++i)
            Pop(d);
        SetRunStart(c, step.m_nUndo);
        break;
    }
    case CStep::EKind::ColumnUp:
        --m_anHeight[step.m_nTo];
        Push(step.m_nFrom, CCard::ValueOf(step.m_nTo / 2, m_anHeight[step.m_nTo]));
        SetRunStart(step.m_nFrom, step.m_nUndo);
        break;
    case CStep::EKind::FoundationToColumn:
        Pop(step.m_nTo);
        ++m_anHeight[step.m_nFrom];
        break;
    }
}

void CPosition::Key(CKey& key) const
{
    // Columns by their hash: equal columns have equal hashes, so the order is
    // the same for every arrangement of the same columns, bar collisions,
    // which only cost a transposition missed.
    std::array<std::uint8_t, NUM_COLUMNS> anOrder{};
    for (int c = 0; c < NUM_COLUMNS; ++c) {
        int i = c;
        for (; i > 0 && m_anColumnHash[anOrder[i - 1]] > m_anColumnHash[c]; --i)
            anOrder[i] = anOrder[i - 1];
        anOrder[i] = static_cast<std::uint8_t>(c);
    }
    key[0] = m_anAlive[0];
    key[1] = m_anAlive[1];
    auto* pBegin = reinterpret_cast<std::uint8_t*>(&key[2]);
    std::uint8_t* pOut = pBegin;
    for (std::uint8_t c : anOrder) {
        std::memcpy(pOut, m_aanColumn[c].data(), m_anLength[c]);
        pOut += m_anLength[c];
        *pOut++ = kSeparator;
    }
    std::memset(pOut, 0, static_cast<std::size_t>(pBegin + (KEY_WORDS - 2) * 8 - pOut));
}

std::uint64_t CPosition::Hash() const
{
    // A sum over the columns, so that their order does not count.
    std::uint64_t nHash = Mix(m_anAlive[0]) ^ Mix(m_anAlive[1] + 1);
    for (std::uint64_t nColumn : m_anColumnHash)
        nHash += Mix(nColumn);
    return nHash;
}
