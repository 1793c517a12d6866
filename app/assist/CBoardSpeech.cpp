/*
 * Builds spoken English from a CBoard: each place the focus reads (the stock, the waste, a
 * foundation, a column card or an empty column), the current selection, a move worded before it is
 * made, and the whole board at once. Every function is static and keeps no state; each reads the
 * board only through its pile heads, CardAt, IsRun and the Sel* accessors. Whole chains the
 * per-place texts in pile order and ends with Selection, so its wording matches what the focus
 * reads place by place. Pile numbers are spoken one-based, so column 0 is spoken as "Column 1".
 */
#include "app/assist/CBoardSpeech.h"

namespace {

// Indexed by CCard::RankOf, so rank value 0 is spoken as "Ace" and 12 as "King".
constexpr const char* kRanks[CCard::NUM_RANKS] = {"Ace", "2", "3", "4", "5", "6", "7",
                                                  "8", "9", "10", "Jack", "Queen", "King"};
// CardName indexes this by the suit modulo NUM_SUITS, so any suit value lands inside the table.
constexpr const char* kSuits[CCard::NUM_SUITS] = {"spades", "hearts", "clubs", "diamonds"};

// Walks the m_pNext chain from the given card; a null pile counts 0.
int Count(const CCard* pCard)
{
    int n = 0;
    for (; pCard; pCard = pCard->m_pNext)
        ++n;
    return n;
}

// Singular only for exactly one, so 0 gives "0 cards".
std::string Cards(int n) { return std::to_string(n) + (n == 1 ? " card" : " cards"); }

int ColumnLength(const CBoard& board, int nColumn) { return Count(board.Column(nColumn)); }

// The waste matches on the selection kind alone, and a foundation also needs its pile to match. A
// column matches the selected card and every card after it in the column. Example: SelPile 2 and
// SelCard 3 mark cards 3, 4 and 5 of column 2, but not card 2.
bool IsSelected(const CBoard& board, std::uint8_t nKind, int nPile = 0, int nCard = 0)
{
    if (board.SelKind() != nKind)
        return false;
    if (nKind == CBoard::SEL_WASTE)
        return true;
    if (nKind == CBoard::SEL_FOUNDATION)
        return board.SelPile() == nPile;
    return board.SelPile() == nPile && board.SelCard() <= nCard;
}

// Appended after a place's text; it adds nothing when the place is not selected.
std::string Selected(bool bSelected) { return bSelected ? ", selected" : ""; }

}  // namespace

// Rank, then suit: "10 of hearts".
std::string CBoardSpeech::CardName(std::uint8_t nValue)
{
    return std::string(kRanks[CCard::RankOf(nValue)]) + " of " + kSuits[CCard::SuitOf(nValue) % CCard::NUM_SUITS];
}

// A null card reads "no card", for example when Selection names an empty pile.
std::string CBoardSpeech::CardName(const CCard* pCard) { return pCard ? CardName(pCard->Value()) : "no card"; }

// An empty stock also says whether it can be refilled, which is only when cards lie in the waste.
std::string CBoardSpeech::Stock(const CBoard& board)
{
    const int n = Count(board.Stock());
    if (n == 0)
        return board.Waste() ? "Stock, empty: turn the waste back" : "Stock, empty";
    return "Stock, " + Cards(n);
}

std::string CBoardSpeech::Waste(const CBoard& board)
{
    if (!board.Waste())
        return "Waste, empty";
    // The named card is the head of the waste chain, and the count includes it.
    return "Waste: " + CardName(board.Waste()) + ", " + Cards(Count(board.Waste())) +
           Selected(IsSelected(board, CBoard::SEL_WASTE));
}

std::string CBoardSpeech::Foundation(const CBoard& board, int nFoundation)
{
    const std::string name = "Foundation " + std::to_string(nFoundation + 1);
    const CCard* pTop = board.Foundation(nFoundation);
    if (!pTop)
        return name + ", empty";
    return name + ": " + CardName(pTop) + Selected(IsSelected(board, CBoard::SEL_FOUNDATION, nFoundation));
}

// An empty column gives the empty-column text whatever nCard is. The run note needs IsRun and at
// least two cards from nCard to the end. Example: with 7 cards and nCard 4, the run is 7 - 4 = 3,
// so the text adds "start of a run of 3". The last card alone is never called a run.
std::string CBoardSpeech::ColumnCard(const CBoard& board, int nColumn, int nCard)
{
    const int n = ColumnLength(board, nColumn);
    if (n == 0)
        return EmptyColumn(nColumn);
    std::string text = "Column " + std::to_string(nColumn + 1) + ", card " + std::to_string(nCard + 1) + " of " +
                       std::to_string(n) + ": " + CardName(board.CardAt(nColumn, nCard));
    if (board.IsRun(nColumn, nCard) && n - nCard > 1)
        text += ", start of a run of " + std::to_string(n - nCard);
    return text + Selected(IsSelected(board, CBoard::SEL_COLUMN, nColumn, nCard));
}

std::string CBoardSpeech::EmptyColumn(int nColumn) { return "Column " + std::to_string(nColumn + 1) + ", empty"; }

// The run length runs from SelCard to the column's end: with 6 cards and SelCard 3, the text adds
// "run of 3". With nothing selected the result is empty, and Whole then leaves the sentence out.
std::string CBoardSpeech::Selection(const CBoard& board)
{
    switch (board.SelKind()) {
    case CBoard::SEL_WASTE: return CardName(board.Waste()) + " selected";
    case CBoard::SEL_FOUNDATION: return CardName(board.Foundation(board.SelPile())) + " selected";
    case CBoard::SEL_COLUMN: {
        const int nRun = ColumnLength(board, board.SelPile()) - board.SelCard();
        return CardName(board.CardAt(board.SelPile(), board.SelCard())) + " selected" +
               (nRun > 1 ? ", run of " + std::to_string(nRun) : "");
    }
    default: return {};
    }
}

// m_nTo is zero-based and is spoken plus one. The text reads the board as it is before the move,
// such as the waste's top card, so it must be built before the move is applied. A run of one card
// leaves out the ", run of n," part.
std::string CBoardSpeech::Move(const CBoard& board, const CMove& move)
{
    using EKind = CMove::EKind;
    const std::string toColumn = " to column " + std::to_string(move.m_nTo + 1);
    const std::string toFoundation = " to foundation " + std::to_string(move.m_nTo + 1);
    switch (move.m_kind) {
    case EKind::TurnStock: return "Turn a card from the stock";
    case EKind::RecycleWaste: return "Turn the waste back onto the stock";
    case EKind::WasteToColumn: return "Move " + CardName(board.Waste()) + toColumn;
    case EKind::WasteToFoundation: return "Move " + CardName(board.Waste()) + toFoundation;
    case EKind::RunToColumn: {
        const int nRun = ColumnLength(board, move.m_nFrom) - move.m_nIndex;
        return "Move " + CardName(board.CardAt(move.m_nFrom, move.m_nIndex)) +
               (nRun > 1 ? ", run of " + std::to_string(nRun) + "," : "") + toColumn;
    }
    case EKind::CardToFoundation: return "Move " + CardName(board.CardAt(move.m_nFrom, move.m_nIndex)) + toFoundation;
    case EKind::FoundationToColumn: return "Move " + CardName(board.Foundation(move.m_nFrom)) + toColumn;
    }
    // Reached only for a kind the switch does not list; the result is empty.
    return {};
}

// Gives one sentence per pile in a fixed order: stock, waste, foundations, then columns from the
// first card down. The selection sentence is added only when something is selected.
std::string CBoardSpeech::Whole(const CBoard& board)
{
    std::string text = Stock(board) + ". " + Waste(board) + ".";
    for (int f = 0; f < CBoard::NUM_FOUNDATIONS; ++f)
        text += " " + Foundation(board, f) + ".";
    for (int c = 0; c < CBoard::NUM_COLUMNS; ++c) {
        const int n = ColumnLength(board, c);
        if (n == 0) {
            text += " " + EmptyColumn(c) + ".";
            continue;
        }
        text += " Column " + std::to_string(c + 1) + ", " + Cards(n) + ":";
        for (int i = 0; i < n; ++i)
            text += std::string(i ? ", " : " ") + CardName(board.CardAt(c, i));
        text += ".";
    }
    const std::string selection = Selection(board);
    if (!selection.empty())
        text += " " + selection + ".";
    return text;
}
