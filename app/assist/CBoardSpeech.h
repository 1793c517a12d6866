#pragma once
// The board in words, for a player who cannot see it: cards, piles, the
// selection, and what changed between two looks at the game.

#include "model/CBoard.h"

#include <string>

class CBoardSpeech {
public:
    static std::string CardName(const CCard* pCard);
    static std::string CardName(std::uint8_t nValue);

    // Places, as the focus reads them.
    static std::string Stock(const CBoard& board);
    static std::string Waste(const CBoard& board);
    static std::string Foundation(const CBoard& board, int nFoundation);
    static std::string ColumnCard(const CBoard& board, int nColumn, int nCard);
    static std::string EmptyColumn(int nColumn);

    // What is selected: "7 of diamonds selected, run of 3"; empty when nothing is.
    static std::string Selection(const CBoard& board);
    // A move as a hint says it, before it is made: "Move 7 of diamonds to
    // column 4".
    static std::string Move(const CBoard& board, const CMove& move);
    // Every pile, from the stock to the last column.
    static std::string Whole(const CBoard& board);
};
