#pragma once

#include "model/CBoardState.h"
#include "model/CCard.h"
#include "model/CMove.h"

#include <cstdint>

// The game state: twenty piles, the one-level undo snapshot and the
// selection, with the deal, the rules and the moves that work on them. The
// board view holds one by value and turns taps into calls of these
// operations; nothing here knows of windows or pixels. The state is the
// board's own: others read it through the const queries below and change it
// only through its operations.
//
// Piles are singly linked lists held by their first card. For the stock, the
// waste and the foundations the first card is the top card; for a column it is
// the deepest card and the last card is the exposed one.
//
// The moves rely on their caller having made the matching test first. Called
// on a pile they cannot take from (empty source, index past the column's end,
// a column onto itself, a pile number out of range) they change nothing.
class CBoard {
public:
    static constexpr int NUM_COLUMNS = 10;
    static constexpr int NUM_FOUNDATIONS = 8;
    static constexpr int NUM_CARDS = 104;
    static constexpr int NUM_PILES = 2 + NUM_FOUNDATIONS + NUM_COLUMNS;
    static constexpr int UNDO_SIZE = NUM_CARDS + NUM_PILES;  // 124
    static_assert(UNDO_SIZE == SNAPSHOT_SIZE);
    static constexpr std::uint8_t UNDO_SEPARATOR = 0xFF;

    // The piles' numbers in snapshot order: stock, waste, foundations 0-7,
    // columns 0-9.
    static constexpr int PILE_STOCK = 0;
    static constexpr int PILE_WASTE = 1;
    static constexpr int FoundationPile(int nFoundation) { return 2 + nFoundation; }
    static constexpr int ColumnPile(int nColumn) { return 2 + NUM_FOUNDATIONS + nColumn; }

    static constexpr int NO_FOUNDATION = -1;  // PickFoundation finds no place

    static constexpr std::uint8_t RANK_ACE = 0;
    static constexpr std::uint8_t RANK_KING = 12;

    static constexpr std::uint8_t SEL_NONE = 0;
    static constexpr std::uint8_t SEL_WASTE = 1;
    static constexpr std::uint8_t SEL_COLUMN = 2;
    static constexpr std::uint8_t SEL_FOUNDATION = 3;

    // Empties the piles, deals the first game and snapshots it; Undo starts
    // unavailable. The game is the clock's second's, or the given second's.
    CBoard();
    explicit CBoard(std::int64_t nSecond);
    ~CBoard();

    CBoard(const CBoard&) = delete;
    CBoard& operator=(const CBoard&) = delete;

    // Shuffles two decks seeded by the clock's second and lays out a new game.
    // Clears the selection; leaves the undo snapshot and its flag alone.
    void Deal();
    // The same with the generator seeded by the given second: the game the
    // program deals when its clock says so.
    void Deal(std::int64_t nSecond);

    // The piles, read-only: pile k of the snapshot order, or by name.
    const CCard* Pile(int nPile) const;
    const CCard* Stock() const { return m_pStock; }
    const CCard* Waste() const { return m_pWaste; }
    const CCard* Column(int nColumn) const { return IsColumn(nColumn) ? m_apColumn[nColumn] : nullptr; }
    const CCard* Foundation(int nFoundation) const
    {
        return IsFoundation(nFoundation) ? m_apFoundation[nFoundation] : nullptr;
    }
    // The piles as SaveUndo would write them, without touching Undo.
    CSnapshot Snapshot() const;
    const CSnapshot& UndoSnapshot() const { return m_abUndo; }
    bool CanUndo() const { return m_bCanUndo != 0; }
    std::int64_t DealSecond() const { return m_nDealSecond; }

    std::uint8_t SelKind() const { return m_nSelKind; }
    int SelPile() const { return m_nSelPile; }
    int SelCard() const { return m_nSelCard; }

    // Queries and tests; none of them changes the board.
    const CCard* CardAt(int nColumn, int nIndex) const;
    int HitRow(int nColumn, int nRow) const;
    bool IsRun(int nColumn, int nIndex) const;
    bool ColumnAccepts(int nColumn, const CCard* pCard) const;
    bool FoundationAccepts(int nFoundation, const CCard* pCard) const;
    int PickFoundation(const CCard* pCard) const;
    // Whether some gesture lays the card on the foundation: a tap where the
    // foundation accepts it, a double tap where PickFoundation names it (the
    // only way up for an Ace).
    bool FoundationTakes(int nFoundation, const CCard* pCard) const;
    bool IsWon() const;
    // Whether the move's source holds what it moves and its target takes it
    // by the rules: ColumnAccepts for a column, FoundationTakes for a
    // foundation.
    bool IsLegal(const CMove& move) const;

    // The selection; the board view's tap table decides when it changes.
    // Each refuses, changing nothing, what cannot be selected: an empty
    // waste or foundation, a column card that starts no run.
    bool SelectWaste();
    bool SelectFoundation(int nFoundation);
    bool SelectRun(int nColumn, int nIndex);
    void ClearSelection() { m_nSelKind = SEL_NONE; }

    // The seven moves; each relinks existing cards and tests nothing of the
    // rules.
    void TurnStock();
    void RecycleWaste();
    void WasteToColumn(int nColumn);
    void WasteToFoundation(int nFoundation);
    void RunToColumn(int nSrcColumn, int nIndex, int nDstColumn);
    void CardToFoundation(int nColumn, int nIndex, int nFoundation);
    void FoundationToColumn(int nFoundation, int nColumn);
    // One of the seven, by its description.
    void Apply(const CMove& move);
    // A move as a player makes it: the undo snapshot, the move, and the
    // selection cleared.
    void Play(const CMove& move);

    void SaveUndo();
    void RestoreUndo();

    // Lays the piles out as a snapshot gives them and clears the selection;
    // Undo is left alone. Refuses, changing nothing, bytes that are not
    // twenty piles of real cards or that hold a card more than twice. Fewer
    // than 104 cards are allowed: tests and tools lay small positions.
    bool Lay(const CSnapshot& abPiles);
    // All of the game, and the game brought back from it. Restore takes only
    // a whole game: 104 cards, every card twice, foundations built in suit
    // from the Ace, a readable undo snapshot of the same cards and a
    // selection the board could have made; anything else changes nothing.
    CBoardState State() const;
    bool Restore(const CBoardState& state);

private:
    static bool IsColumn(int nColumn) { return nColumn >= 0 && nColumn < NUM_COLUMNS; }
    static bool IsFoundation(int nFoundation)
    {
        return nFoundation >= 0 && nFoundation < NUM_FOUNDATIONS;
    }

    // Destroys every card: foundations 0-7, columns 0-9, stock, waste.
    void FreeAllCards();
    CCard*& PileHead(int nPile);
    // Pile k's head, for a board or a const one: the one place that knows
    // the snapshot order.
    template <typename TBoard>
    static auto& HeadOf(TBoard& board, int nPile)
    {
        if (nPile == PILE_STOCK)
            return board.m_pStock;
        if (nPile == PILE_WASTE)
            return board.m_pWaste;
        if (nPile < ColumnPile(0))
            return board.m_apFoundation[nPile - FoundationPile(0)];
        return board.m_apColumn[nPile - ColumnPile(0)];
    }
    CCard* CardIn(int nColumn, int nIndex) const;
    // Rebuilds the piles from snapshot bytes that were checked first.
    void Rebuild(const CSnapshot& abPiles);
    bool IsSelectable(std::uint8_t nKind, int nPile, int nCard) const;

    // Detaches the cards of a column from nIndex to its end; null when there
    // is no card at nIndex.
    CCard* CutColumn(int nColumn, int nIndex);
    void AppendToColumn(int nColumn, CCard* pCards);

    CCard* m_pStock;
    CCard* m_pWaste;
    CCard* m_apColumn[NUM_COLUMNS];
    CCard* m_apFoundation[NUM_FOUNDATIONS];
    CSnapshot m_abUndo;
    std::int32_t m_bCanUndo;
    std::uint8_t m_nSelKind;
    std::int32_t m_nSelPile;
    std::int32_t m_nSelCard;
    std::int64_t m_nDealSecond = 0;
};
