#include "model/CBoard.h"

#include "platform/runtime/Runtime.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

constexpr int NUM_SWAPS = 100;
constexpr int NUM_STOCK_FIRST = 55;  // positions 0-54 go to the columns

// Suits 0 and 2 are black, 1 and 3 red.
bool SameColour(const CCard& a, const CCard& b) { return a.m_nSuit % 2 == b.m_nSuit % 2; }

CCard* LastCard(CCard* pCard)
{
    if (pCard == nullptr)
        return nullptr;
    while (pCard->m_pNext != nullptr)
        pCard = pCard->m_pNext;
    return pCard;
}

void FreePile(CCard*& pHead)
{
    while (pHead != nullptr) {
        CCard* pCard = pHead;
        pHead = pCard->m_pNext;
        delete pCard;
    }
}

// Deal value v stands for suit v / 26 and rank v % 13: each suit takes 26
// consecutive values holding every rank twice.
CCard* NewCardFromValue(int nValue)
{
    return new CCard(static_cast<std::uint8_t>(nValue / 26), CCard::RankOf(nValue));
}

}  // namespace

CBoard::CBoard() : CBoard(crt::time()) {}

CBoard::CBoard(std::int64_t nSecond)
    : m_pStock(nullptr), m_pWaste(nullptr), m_apColumn{}, m_apFoundation{}, m_abUndo{},
      m_bCanUndo(0), m_nSelKind(SEL_NONE), m_nSelPile(0), m_nSelCard(0)
{
    // Nothing selected and every pile empty before the first deal.
    Deal(nSecond);
    SaveUndo();
    m_bCanUndo = 0;
}

CBoard::~CBoard() { FreeAllCards(); }

void CBoard::Deal() { Deal(crt::time()); }

void CBoard::Deal(std::int64_t nSecond)
{
    // The runtime's generator, seeded as srand would be with the second (its
    // low 32 bits), but the board's own: deals never share its state.
    crt::CRandom random(static_cast<std::uint32_t>(nSecond));

    int anValue[NUM_CARDS];
    for (int i = 0; i < NUM_CARDS; ++i)
        anValue[i] = i;
    for (int n = 0; n < NUM_SWAPS; ++n) {
        // Two separate statements: i is drawn before j.
        const int i = random.Next() % NUM_CARDS;
        const int j = random.Next() % NUM_CARDS;
        std::swap(anValue[i], anValue[j]);
    }
    m_nDealSecond = nSecond;

    // The old game goes only once the new order is known.
    FreeAllCards();

    int nPos = 0;
    for (int c = 0; c < NUM_COLUMNS; ++c) {
        // Pushing at the front: the first value taken ends as the exposed card.
        for (int k = 0; k <= c; ++k) {
            CCard* pCard = NewCardFromValue(anValue[nPos + k]);
            pCard->m_pNext = m_apColumn[c];
            m_apColumn[c] = pCard;
        }
        nPos += c + 1;
    }
    for (nPos = NUM_STOCK_FIRST; nPos < NUM_CARDS; ++nPos) {
        CCard* pCard = NewCardFromValue(anValue[nPos]);
        pCard->m_pNext = m_pStock;
        m_pStock = pCard;
    }

    m_nSelKind = SEL_NONE;
}

void CBoard::FreeAllCards()
{
    for (CCard*& pFoundation : m_apFoundation)
        FreePile(pFoundation);
    for (CCard*& pColumn : m_apColumn)
        FreePile(pColumn);
    FreePile(m_pStock);
    FreePile(m_pWaste);
}

const CCard* CBoard::Pile(int nPile) const
{
    if (nPile < 0 || nPile >= NUM_PILES)
        return nullptr;
    return HeadOf(*this, nPile);
}

const CCard* CBoard::CardAt(int nColumn, int nIndex) const { return CardIn(nColumn, nIndex); }

CCard* CBoard::CardIn(int nColumn, int nIndex) const
{
    if (!IsColumn(nColumn) || nIndex < 0)
        return nullptr;
    CCard* pCard = m_apColumn[nColumn];
    for (int i = 0; i < nIndex && pCard != nullptr; ++i)
        pCard = pCard->m_pNext;
    return pCard;
}

int CBoard::HitRow(int nColumn, int nRow) const
{
    if (nRow <= 0 || CardAt(nColumn, 0) == nullptr)
        return 0;
    // A row beyond the column's end means its last card.
    int nIndex = 0;
    for (const CCard* pCard = m_apColumn[nColumn]; pCard->m_pNext != nullptr && nIndex < nRow;
         pCard = pCard->m_pNext)
        ++nIndex;
    return nIndex;
}

bool CBoard::IsRun(int nColumn, int nIndex) const
{
    const CCard* pA = CardAt(nColumn, nIndex);
    if (pA == nullptr)
        return false;
    for (const CCard* pB = pA->m_pNext; pB != nullptr; pA = pB, pB = pB->m_pNext) {
        if (pB->m_nRank + 1 != pA->m_nRank || SameColour(*pA, *pB))
            return false;
    }
    return true;
}

bool CBoard::ColumnAccepts(int nColumn, const CCard* pCard) const
{
    if (pCard == nullptr || !IsColumn(nColumn))
        return false;
    const CCard* pExposed = LastCard(m_apColumn[nColumn]);
    if (pExposed == nullptr)
        return pCard->m_nRank == RANK_KING;
    return pCard->m_nRank + 1 == pExposed->m_nRank && !SameColour(*pCard, *pExposed);
}

bool CBoard::FoundationAccepts(int nFoundation, const CCard* pCard) const
{
    if (pCard == nullptr || !IsFoundation(nFoundation))
        return false;
    // An empty foundation refuses even an Ace: only a double tap starts one.
    const CCard* pTop = m_apFoundation[nFoundation];
    if (pTop == nullptr)
        return false;
    return pCard->m_nSuit == pTop->m_nSuit && pCard->m_nRank == pTop->m_nRank + 1;
}

int CBoard::PickFoundation(const CCard* pCard) const
{
    if (pCard == nullptr || pCard->m_nSuit >= NUM_FOUNDATIONS / 2)
        return NO_FOUNDATION;
    const int nA = 2 * pCard->m_nSuit;
    const int nB = nA + 1;
    if (pCard->m_nRank == RANK_ACE) {
        if (m_apFoundation[nA] == nullptr)
            return nA;
        // Only two Aces per suit exist, so the second always finds b empty;
        // the test keeps a damaged board from stacking an Ace on a card.
        return m_apFoundation[nB] == nullptr ? nB : NO_FOUNDATION;
    }
    // The pair fills from its first foundation: with a empty, b is not tried.
    if (m_apFoundation[nA] == nullptr)
        return NO_FOUNDATION;
    if (m_apFoundation[nA]->m_nRank + 1 == pCard->m_nRank)
        return nA;
    if (m_apFoundation[nB] != nullptr && m_apFoundation[nB]->m_nRank + 1 == pCard->m_nRank)
        return nB;
    return NO_FOUNDATION;
}

bool CBoard::IsWon() const
{
    if (m_pStock != nullptr || m_pWaste != nullptr)
        return false;
    for (int c = 0; c < NUM_COLUMNS; ++c) {
        if (m_apColumn[c] != nullptr && !IsRun(c, 0))
            return false;
    }
    return true;
}

bool CBoard::FoundationTakes(int nFoundation, const CCard* pCard) const
{
    return pCard != nullptr && IsFoundation(nFoundation)
           && (FoundationAccepts(nFoundation, pCard) || PickFoundation(pCard) == nFoundation);
}

bool CBoard::IsLegal(const CMove& move) const
{
    switch (move.m_kind) {
    case CMove::EKind::TurnStock:
        return m_pStock != nullptr;
    case CMove::EKind::RecycleWaste:
        return m_pStock == nullptr && m_pWaste != nullptr;
    case CMove::EKind::WasteToColumn:
        return ColumnAccepts(move.m_nTo, m_pWaste);
    case CMove::EKind::WasteToFoundation:
        return FoundationTakes(move.m_nTo, m_pWaste);
    case CMove::EKind::RunToColumn:
        return move.m_nFrom != move.m_nTo && IsRun(move.m_nFrom, move.m_nIndex)
               && ColumnAccepts(move.m_nTo, CardAt(move.m_nFrom, move.m_nIndex));
    case CMove::EKind::CardToFoundation: {
        const CCard* pCard = CardAt(move.m_nFrom, move.m_nIndex);
        return pCard != nullptr && pCard->m_pNext == nullptr && FoundationTakes(move.m_nTo, pCard);
    }
    case CMove::EKind::FoundationToColumn:
        return ColumnAccepts(move.m_nTo, Foundation(move.m_nFrom));
    }
    return false;
}

bool CBoard::SelectWaste()
{
    if (!IsSelectable(SEL_WASTE, 0, 0))
        return false;
    m_nSelKind = SEL_WASTE;
    return true;
}

bool CBoard::SelectFoundation(int nFoundation)
{
    if (!IsSelectable(SEL_FOUNDATION, nFoundation, 0))
        return false;
    m_nSelKind = SEL_FOUNDATION;
    m_nSelPile = nFoundation;
    return true;
}

bool CBoard::SelectRun(int nColumn, int nIndex)
{
    if (!IsSelectable(SEL_COLUMN, nColumn, nIndex))
        return false;
    m_nSelKind = SEL_COLUMN;
    m_nSelPile = nColumn;
    m_nSelCard = nIndex;
    return true;
}

bool CBoard::IsSelectable(std::uint8_t nKind, int nPile, int nCard) const
{
    switch (nKind) {
    case SEL_NONE:
        return true;
    case SEL_WASTE:
        return m_pWaste != nullptr;
    case SEL_FOUNDATION:
        return Foundation(nPile) != nullptr;
    case SEL_COLUMN:
        return IsRun(nPile, nCard);
    default:
        return false;
    }
}

void CBoard::TurnStock()
{
    CCard* pCard = m_pStock;
    if (pCard == nullptr)
        return;
    m_pStock = pCard->m_pNext;
    pCard->m_pNext = m_pWaste;
    m_pWaste = pCard;
}

void CBoard::RecycleWaste()
{
    // Card by card: the waste's bottom card, the first one turned, ends on top.
    while (m_pWaste != nullptr) {
        CCard* pCard = m_pWaste;
        m_pWaste = pCard->m_pNext;
        pCard->m_pNext = m_pStock;
        m_pStock = pCard;
    }
}

void CBoard::WasteToColumn(int nColumn)
{
    CCard* pCard = m_pWaste;
    if (pCard == nullptr || !IsColumn(nColumn))
        return;
    m_pWaste = pCard->m_pNext;
    pCard->m_pNext = nullptr;
    AppendToColumn(nColumn, pCard);
}

void CBoard::WasteToFoundation(int nFoundation)
{
    CCard* pCard = m_pWaste;
    if (pCard == nullptr || !IsFoundation(nFoundation))
        return;
    m_pWaste = pCard->m_pNext;
    pCard->m_pNext = m_apFoundation[nFoundation];
    m_apFoundation[nFoundation] = pCard;
}

void CBoard::RunToColumn(int nSrcColumn, int nIndex, int nDstColumn)
{
    // A run laid behind its own column's last card would link the list into
    // a ring.
    if (!IsColumn(nSrcColumn) || !IsColumn(nDstColumn) || nSrcColumn == nDstColumn)
        return;
    CCard* pRun = CutColumn(nSrcColumn, nIndex);
    if (pRun != nullptr)
        AppendToColumn(nDstColumn, pRun);
}

void CBoard::CardToFoundation(int nColumn, int nIndex, int nFoundation)
{
    CCard* pCard = CardIn(nColumn, nIndex);
    // Only the exposed card may go: a covered one would take the cards below
    // it out of every pile.
    if (pCard == nullptr || pCard->m_pNext != nullptr || !IsFoundation(nFoundation))
        return;
    CutColumn(nColumn, nIndex);
    pCard->m_pNext = m_apFoundation[nFoundation];
    m_apFoundation[nFoundation] = pCard;
}

void CBoard::FoundationToColumn(int nFoundation, int nColumn)
{
    if (!IsFoundation(nFoundation) || !IsColumn(nColumn))
        return;
    CCard* pCard = m_apFoundation[nFoundation];
    if (pCard == nullptr)
        return;
    m_apFoundation[nFoundation] = pCard->m_pNext;
    pCard->m_pNext = nullptr;
    AppendToColumn(nColumn, pCard);
}

void CBoard::Apply(const CMove& move)
{
    switch (move.m_kind) {
    case CMove::EKind::TurnStock: TurnStock(); break;
    case CMove::EKind::RecycleWaste: RecycleWaste(); break;
    case CMove::EKind::WasteToColumn: WasteToColumn(move.m_nTo); break;
    case CMove::EKind::WasteToFoundation: WasteToFoundation(move.m_nTo); break;
    case CMove::EKind::RunToColumn: RunToColumn(move.m_nFrom, move.m_nIndex, move.m_nTo); break;
    case CMove::EKind::CardToFoundation: CardToFoundation(move.m_nFrom, move.m_nIndex, move.m_nTo); break;
    case CMove::EKind::FoundationToColumn: FoundationToColumn(move.m_nFrom, move.m_nTo); break;
    }
}

void CBoard::Play(const CMove& move)
{
    SaveUndo();
    Apply(move);
    ClearSelection();
}

void CBoard::SaveUndo()
{
    m_bCanUndo = 1;
    // Only whole snapshots reach the buffer: after a board of fewer cards the
    // bytes beyond its last pile keep what an earlier snapshot left there.
    const CSnapshot abPiles = Snapshot();
    int k = 0;
    for (int nSeparators = 0; nSeparators < NUM_PILES; ++k) {
        m_abUndo[k] = abPiles[k];
        if (abPiles[k] == UNDO_SEPARATOR)
            ++nSeparators;
    }
}

void CBoard::RestoreUndo()
{
    m_bCanUndo = 0;
    Rebuild(m_abUndo);
    m_nSelKind = SEL_NONE;
}

CSnapshot CBoard::Snapshot() const
{
    CSnapshot abPiles{};
    int k = 0;
    for (int nPile = 0; nPile < NUM_PILES; ++nPile) {
        for (const CCard* pCard = Pile(nPile); pCard != nullptr; pCard = pCard->m_pNext)
            abPiles[k++] = pCard->Value();
        abPiles[k++] = UNDO_SEPARATOR;
    }
    return abPiles;
}

namespace {

// Whether the bytes are twenty piles of real cards, no card more than twice;
// anCount, when given, receives how often each card occurs.
bool ReadsAsPiles(const CSnapshot& abPiles, int* anCount = nullptr)
{
    int anSeen[CCard::NUM_VALUES] = {};
    int nSeparators = 0;
    for (int k = 0; k < CBoard::UNDO_SIZE && nSeparators < CBoard::NUM_PILES; ++k) {
        if (abPiles[k] == CBoard::UNDO_SEPARATOR)
            ++nSeparators;
        else if (abPiles[k] >= CCard::NUM_VALUES || ++anSeen[abPiles[k]] > 2)
            return false;
    }
    if (anCount != nullptr)
        std::copy(std::begin(anSeen), std::end(anSeen), anCount);
    return nSeparators == CBoard::NUM_PILES;
}

// A whole game: every card twice, and every foundation f holding only suit
// f / 2, built from the Ace up with no gap.
bool IsWholeGame(const CSnapshot& abPiles)
{
    int anCount[CCard::NUM_VALUES];
    if (!ReadsAsPiles(abPiles, anCount))
        return false;
    for (const int nCount : anCount) {
        if (nCount != 2)
            return false;
    }
    int k = 0;
    for (int nPile = 0; nPile < CBoard::NUM_PILES; ++nPile) {
        const int nStart = k;
        while (abPiles[k] != CBoard::UNDO_SEPARATOR)
            ++k;
        const int f = nPile - CBoard::FoundationPile(0);
        if (f >= 0 && f < CBoard::NUM_FOUNDATIONS) {
            // Top first: the card at depth d from the bottom has rank d.
            for (int i = nStart; i < k; ++i) {
                if (CCard::SuitOf(abPiles[i]) != f / 2 || CCard::RankOf(abPiles[i]) != k - 1 - i)
                    return false;
            }
        }
        ++k;
    }
    return true;
}

}  // namespace

bool CBoard::Lay(const CSnapshot& abPiles)
{
    if (!ReadsAsPiles(abPiles))
        return false;
    Rebuild(abPiles);
    m_nSelKind = SEL_NONE;
    return true;
}

CBoardState CBoard::State() const
{
    CBoardState state;
    state.m_nDealSecond = m_nDealSecond;
    state.m_abPiles = Snapshot();
    state.m_abUndo = m_abUndo;
    state.m_bCanUndo = m_bCanUndo != 0;
    state.m_nSelKind = m_nSelKind;
    state.m_nSelPile = m_nSelPile;
    state.m_nSelCard = m_nSelCard;
    return state;
}

bool CBoard::Restore(const CBoardState& state)
{
    if (!IsWholeGame(state.m_abPiles) || !IsWholeGame(state.m_abUndo))
        return false;
    // The selection is checked on the restored piles; a refusal puts the
    // board back as it was.
    const CSnapshot abBefore = Snapshot();
    Rebuild(state.m_abPiles);
    if (!IsSelectable(state.m_nSelKind, state.m_nSelPile, state.m_nSelCard)) {
        Rebuild(abBefore);
        return false;
    }
    m_abUndo = state.m_abUndo;
    m_bCanUndo = state.m_bCanUndo ? 1 : 0;
    m_nSelKind = state.m_nSelKind;
    m_nSelPile = state.m_nSelKind == SEL_NONE ? 0 : state.m_nSelPile;
    m_nSelCard = state.m_nSelKind == SEL_COLUMN ? state.m_nSelCard : 0;
    m_nDealSecond = state.m_nDealSecond;
    return true;
}

void CBoard::Rebuild(const CSnapshot& abPiles)
{
    FreeAllCards();
    int k = 0;
    for (int nPile = 0; nPile < NUM_PILES; ++nPile) {
        CCard** ppLink = &PileHead(nPile);
        // Appending keeps the snapshot's order: its first byte is the first card.
        for (; abPiles[k] != UNDO_SEPARATOR; ++k) {
            CCard* pCard = new CCard(CCard::SuitOf(abPiles[k]), CCard::RankOf(abPiles[k]));
            *ppLink = pCard;
            ppLink = &pCard->m_pNext;
        }
        ++k;
    }
}

CCard*& CBoard::PileHead(int nPile) { return HeadOf(*this, nPile); }

CCard* CBoard::CutColumn(int nColumn, int nIndex)
{
    if (!IsColumn(nColumn) || nIndex < 0)
        return nullptr;
    if (nIndex == 0) {
        CCard* pCards = m_apColumn[nColumn];
        m_apColumn[nColumn] = nullptr;
        return pCards;
    }
    CCard* pBefore = CardIn(nColumn, nIndex - 1);
    if (pBefore == nullptr)
        return nullptr;
    CCard* pCards = pBefore->m_pNext;
    pBefore->m_pNext = nullptr;
    return pCards;
}

void CBoard::AppendToColumn(int nColumn, CCard* pCards)
{
    CCard* pLast = LastCard(m_apColumn[nColumn]);
    if (pLast == nullptr)
        m_apColumn[nColumn] = pCards;
    else
        pLast->m_pNext = pCards;
}
