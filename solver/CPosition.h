#pragma once

#include "model/CBoardState.h"
#include "model/CCard.h"

#include <array>
#include <cstdint>
#include <vector>

// The search's own copy of a position, small and quick to change: the columns
// as bytes, the stock and the waste as one set of cards, the foundations as
// heights. Moves are made and unmade in place; no board is touched.
//
// The stock and the waste count as one sequence, the order in which their
// cards are turned (the waste from its bottom card up, then the stock from its
// top down). Turning brings any of them to the waste's top, and playing one
// leaves the others in their order, so the search plays any card of the
// sequence at once and remembers only which are left.
//
// A position is taken only where every foundation f holds suit f / 2 from the
// Ace up, as every position of a game does: a foundation is then its height.
class CPosition {
public:
    static constexpr int NUM_COLUMNS = 10;
    static constexpr int NUM_FOUNDATIONS = 8;
    static constexpr int MAX_CARDS = 104;
    static constexpr std::uint8_t NONE = 0xFF;

    // One move of the search. Cards from the stock and the waste are named by
    // their place in the starting sequence.
    struct CStep {
        enum class EKind : std::uint8_t { TalonToColumn, TalonUp, RunToColumn, ColumnUp, FoundationToColumn };
        EKind m_kind = EKind::TalonToColumn;
        std::uint8_t m_nFrom = 0;   // the talon place, the column or the foundation
        std::uint8_t m_nIndex = 0;  // a run's first card in its column
        std::uint8_t m_nTo = 0;     // the column or the foundation
        std::int32_t m_nScore = 0;  // the search's order among its siblings
        std::uint8_t m_nUndo = 0;   // for Unmake: the source's run start before the move
        std::uint8_t m_nCount = 0;  // for Unmake: the cards of a run moved
    };

    enum class EError { None, NotPiles, FoundationsOutOfOrder };

    // Takes the position from a board's snapshot; EError says why it cannot.
    EError Load(const CSnapshot& abPiles);

    // The moves from here. With bReduce, a single move where an Ace or a 2
    // goes up (see the .cpp for why that loses no win).
    void Moves(std::vector<CStep>& aStep, bool bReduce) const;
    void Make(CStep& step);
    void Unmake(const CStep& step);

    // Every column empty or one run: with both decks on the board the game is
    // won from here by sending the cards up; with fewer, the stock and the
    // waste must be empty too.
    bool IsGoal() const { return m_nBroken == 0 && (m_bBothDecks || m_nTalonLeft == 0); }

    // The key of the table of positions: what is left of the talon and the
    // columns in a fixed order, written out in full. The foundations follow
    // from the two (every card not there is up), and no rule looks at a
    // column's place, so positions with their columns in another order share
    // a key. Keys are compared whole; the hash only finds them.
    static constexpr int KEY_WORDS = 17;
    using CKey = std::array<std::uint64_t, KEY_WORDS>;
    static_assert((KEY_WORDS - 2) * 8 >= MAX_CARDS + NUM_COLUMNS);
    void Key(CKey& key) const;
    std::uint64_t Hash() const;

    // Read by the search's order and its replay.
    int RunStart(int nColumn) const { return m_anRunStart[nColumn]; }
    int TalonSize() const { return m_nTalonSize; }
    std::uint8_t TalonCard(int nPlace) const { return m_anTalonCard[nPlace]; }

private:
    // The card this one may lie on in a column: one rank up, other colour.
    static bool Fits(std::uint8_t nCard, std::uint8_t nOn);
    // The foundation a card goes up on, as a tap or a double tap lays it, or
    // NONE.
    int UpFoundation(std::uint8_t nCard) const;
    void Push(int nColumn, std::uint8_t nCard);
    std::uint8_t Pop(int nColumn);
    void SetRunStart(int nColumn, int nStart);
    int FindRunStart(int nColumn) const;
    void TakeFromTalon(int nPlace);
    void PutBackInTalon(int nPlace);
    // Which columns take each card: the non-empty ones by bit, and the first
    // empty one for a King.
    struct CTargets {
        std::array<std::uint16_t, CCard::NUM_VALUES> m_anTakes;
        std::uint8_t m_nEmpty;
    };
    void FindTargets(CTargets& targets) const;
    void AddColumnMoves(std::vector<CStep>& aStep, const CTargets& targets, CStep::EKind kind, std::uint8_t nFrom,
                        std::uint8_t nIndex, std::uint8_t nCard, int nSkipColumn) const;

    std::array<std::array<std::uint8_t, MAX_CARDS>, NUM_COLUMNS> m_aanColumn{};
    std::array<std::uint8_t, NUM_COLUMNS> m_anLength{};
    std::array<std::uint8_t, NUM_COLUMNS> m_anRunStart{};  // the first card of the column's last run
    std::array<std::uint64_t, NUM_COLUMNS> m_anColumnHash{};
    std::array<std::uint8_t, NUM_FOUNDATIONS> m_anHeight{};
    // The talon: its cards in turned order, the ones left linked both ways so
    // that a card is taken out and put back in place. Place MAX_CARDS is the
    // list's head.
    std::array<std::uint8_t, MAX_CARDS> m_anTalonCard{};
    std::array<std::uint8_t, MAX_CARDS + 1> m_anNext{};
    std::array<std::uint8_t, MAX_CARDS + 1> m_anPrev{};
    std::array<std::uint64_t, 2> m_anAlive{};
    int m_nTalonSize = 0;
    int m_nTalonLeft = 0;
    int m_nBroken = 0;  // columns whose last run does not start at their first card
    bool m_bBothDecks = false;
};
