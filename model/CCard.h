#pragma once

#include <cstdint>

// One card of the two decks. A card is a heap object owned by the pile whose
// list holds it; moves relink cards and never copy them.
class CCard {
public:
    static constexpr int NUM_SUITS = 4;
    static constexpr int NUM_RANKS = 13;
    static constexpr int NUM_VALUES = NUM_SUITS * NUM_RANKS;

    CCard(std::uint8_t nSuit, std::uint8_t nRank);
    virtual ~CCard();

    CCard(const CCard&) = delete;
    CCard& operator=(const CCard&) = delete;

    // A card's value, suit * 13 + rank: one byte of the undo snapshot.
    static constexpr std::uint8_t ValueOf(int nSuit, int nRank)
    {
        return static_cast<std::uint8_t>(nSuit * NUM_RANKS + nRank);
    }
    static constexpr std::uint8_t SuitOf(int nValue) { return static_cast<std::uint8_t>(nValue / NUM_RANKS); }
    static constexpr std::uint8_t RankOf(int nValue) { return static_cast<std::uint8_t>(nValue % NUM_RANKS); }
    std::uint8_t Value() const { return ValueOf(m_nSuit, m_nRank); }

    std::uint8_t m_nSuit;  // 0 spades, 1 hearts, 2 clubs, 3 diamonds
    std::uint8_t m_nRank;  // 0 Ace, 1..9 the pips 2..10, 10 Jack, 11 Queen, 12 King
    CCard* m_pNext;        // next card of the same pile, null at its end
};
