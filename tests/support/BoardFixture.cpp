/*
 * Converts between text layouts, board snapshots and linked boards, and checks that a board holds
 * two whole decks. Lay reads every pile into faces first, then packs them in snapshot order with a
 * separator after each pile and hands the bytes to the board; Describe and FormatLayout go the
 * other way, so tests can lay a board, compare it with == and print it when they differ.
 * HoldsFullBoard walks the linked piles and checks card counts, foundation order and snapshot
 * size. ParseDealFixture reads "name: cards" lines plus one required hex snapshot line, and
 * LoadDealFixture feeds it a file.
 */
#include "tests/support/BoardFixture.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <functional>
#include <sstream>
#include <unordered_set>

namespace testboard {
namespace {

// A character's index here is the rank number, so A is 0 and K is 12; a suit's index in SUITS is
// its number, S 0 to D 3. ParseCard and CardName both rely on these indexes.
constexpr std::string_view RANKS = "A23456789TJQK";
constexpr std::string_view SUITS = "SHCD";
// Four suits of thirteen ranks; anCount is indexed by suit * 13 + rank.
constexpr int NUM_FACES = 52;

// Walks never go further than this, so a ring of cards cannot hang a test.
constexpr int WALK_LIMIT = 2 * CBoard::NUM_CARDS;

// A pile's display name for messages, the head of its linked cards, and which foundation it is so
// its order can be checked.
struct CPileRef {
    std::string m_strName;
    const CCard* m_pHead;
    int m_nFoundation;  // -1 for the other piles
};

// The piles in snapshot order: stock, waste, foundations 0-7, columns 0-9.
std::vector<CPileRef> PilesOf(const CBoard& board)
{
    std::vector<CPileRef> aPile;
    aPile.push_back({"stock", board.Pile(CBoard::PILE_STOCK), -1});
    aPile.push_back({"waste", board.Pile(CBoard::PILE_WASTE), -1});
    for (int f = 0; f < CBoard::NUM_FOUNDATIONS; ++f)
        aPile.push_back({"foundation " + std::to_string(f), board.Pile(CBoard::FoundationPile(f)), f});
    for (int c = 0; c < CBoard::NUM_COLUMNS; ++c)
        aPile.push_back({"column " + std::to_string(c), board.Pile(CBoard::ColumnPile(c)), -1});
    return aPile;
}

// Splits on spaces, tabs, CR and LF; the views point into strText, so they are valid only while
// that text lives. Blank or empty text gives no words.
std::vector<std::string_view> Words(std::string_view strText)
{
    std::vector<std::string_view> aWord;
    std::size_t nPos = 0;
    while (nPos < strText.size()) {
        const std::size_t nStart = strText.find_first_not_of(" \t\r\n", nPos);
        if (nStart == std::string_view::npos)
            break;
        std::size_t nEnd = strText.find_first_of(" \t\r\n", nStart);
        if (nEnd == std::string_view::npos)
            nEnd = strText.size();
        aWord.push_back(strText.substr(nStart, nEnd - nStart));
        nPos = nEnd;
    }
    return aWord;
}

// Parses a pile's cards, or says which word is not a card.
::testing::AssertionResult ParsePile(std::string_view strName, std::string_view strCards,
                                     std::vector<CFace>& aFace)
{
    // Cleared first so a reused vector holds only this pile; on failure it keeps the cards read
    // before the bad word.
    aFace.clear();
    for (std::string_view strWord : Words(strCards)) {
        const std::optional<CFace> face = ParseCard(strWord);
        if (!face)
            return ::testing::AssertionFailure()
                   << strName << ": \"" << strWord << "\" is not a card (rank A 2-9 T J Q K, then suit S H C D)";
        aFace.push_back(*face);
    }
    return ::testing::AssertionSuccess();
}

// Writes faces back with single spaces, so "AS   2H" read from a fixture comes out as "AS 2H".
std::string Join(const std::vector<CFace>& aFace)
{
    std::string strText;
    for (const CFace& face : aFace) {
        if (!strText.empty())
            strText += ' ';
        strText += CardName(face.m_nSuit, face.m_nRank);
    }
    return strText;
}

// Follows m_pNext from pCard; a null head gives an empty string. Once WALK_LIMIT cards are named
// it appends "..." instead of the next card, so a ring still ends.
std::string DescribePile(const CCard* pCard)
{
    std::string strText;
    for (int n = 0; pCard != nullptr; pCard = pCard->m_pNext, ++n) {
        if (!strText.empty())
            strText += ' ';
        if (n == WALK_LIMIT) {
            strText += "...";
            break;
        }
        strText += CardName(pCard);
    }
    return strText;
}

// Newlines are not stripped because ParseDealFixture has already split on them; an all-blank line
// trims to an empty view.
std::string_view Trim(std::string_view str)
{
    const std::size_t nStart = str.find_first_not_of(" \t\r");
    if (nStart == std::string_view::npos)
        return {};
    const std::size_t nEnd = str.find_last_not_of(" \t\r");
    return str.substr(nStart, nEnd - nStart + 1);
}

// "column 3 (deepest first)" with prefix "column " and suffix " (deepest
// first)" gives 3 when it lies below nCount.
std::optional<int> NumberedHeader(std::string_view strHeader, std::string_view strPrefix,
                                  std::string_view strSuffix, int nCount)
{
    // At least one character must lie between prefix and suffix, so "column  (deepest first)" with
    // nothing between is refused here.
    if (!strHeader.starts_with(strPrefix) || !strHeader.ends_with(strSuffix)
        || strHeader.size() <= strPrefix.size() + strSuffix.size())
        return std::nullopt;
    const std::string_view strDigits =
        strHeader.substr(strPrefix.size(), strHeader.size() - strPrefix.size() - strSuffix.size());
    int nValue = -1;
    // All of the middle must be digits: "column 3x (deepest first)" stops at x and is refused,
    // "-1" fails the sign check, and with nCount 10 "column 10" is out of range.
    const auto [pEnd, ec] = std::from_chars(strDigits.data(), strDigits.data() + strDigits.size(), nValue);
    if (ec != std::errc() || pEnd != strDigits.data() + strDigits.size() || nValue < 0 || nValue >= nCount)
        return std::nullopt;
    return nValue;
}

// Two hex digits per byte, high digit first; an odd length can never make whole bytes, so it is
// refused before parsing.
std::optional<std::vector<std::uint8_t>> ParseHex(std::string_view strHex)
{
    if (strHex.size() % 2 != 0)
        return std::nullopt;
    std::vector<std::uint8_t> abBytes;
    for (std::size_t k = 0; k < strHex.size(); k += 2) {
        unsigned nValue = 0;
        const auto [pEnd, ec] = std::from_chars(strHex.data() + k, strHex.data() + k + 2, nValue, 16);
        if (ec != std::errc() || pEnd != strHex.data() + k + 2)
            return std::nullopt;
        abBytes.push_back(static_cast<std::uint8_t>(nValue));
    }
    return abBytes;
}

}  // namespace

// Exactly two characters, rank then suit, matched case by case: "TS" gives suit 0 rank 9, while
// "10S" and "ts" are refused.
std::optional<CFace> ParseCard(std::string_view strCard)
{
    if (strCard.size() != 2)
        return std::nullopt;
    const std::size_t nRank = RANKS.find(strCard[0]);
    const std::size_t nSuit = SUITS.find(strCard[1]);
    if (nRank == std::string_view::npos || nSuit == std::string_view::npos)
        return std::nullopt;
    return CFace{static_cast<std::uint8_t>(nSuit), static_cast<std::uint8_t>(nRank)};
}

// Out-of-range values print as "?suit/rank" so a broken card shows in a message instead of
// indexing past RANKS or SUITS.
std::string CardName(std::uint8_t nSuit, std::uint8_t nRank)
{
    if (nSuit >= SUITS.size() || nRank >= RANKS.size())
        return "?" + std::to_string(nSuit) + "/" + std::to_string(nRank);
    return {RANKS[nRank], SUITS[nSuit]};
}

// A bad name records a non-fatal test failure and yields CCard(0, 0), so the test goes on.
CCard MakeCard(std::string_view strCard)
{
    const std::optional<CFace> face = ParseCard(strCard);
    if (!face) {
        ADD_FAILURE() << "\"" << strCard << "\" is not a card";
        return CCard(0, 0);
    }
    return CCard(face->m_nSuit, face->m_nRank);
}

std::string CardName(const CCard* pCard)
{
    return pCard == nullptr ? "--" : CardName(pCard->m_nSuit, pCard->m_nRank);
}

::testing::AssertionResult Lay(CBoard& board, const CLayout& layout)
{
    // Parsing every pile before building bytes means a bad card returns before board.Lay is
    // reached.
    std::vector<CFace> aStock;
    std::vector<CFace> aWaste;
    std::array<std::vector<CFace>, CBoard::NUM_COLUMNS> aColumn;
    std::array<std::vector<CFace>, CBoard::NUM_FOUNDATIONS> aFoundation;

    // Everything is read before the board is touched.
    if (auto result = ParsePile("stock", layout.m_strStock, aStock); !result)
        return result;
    if (auto result = ParsePile("waste", layout.m_strWaste, aWaste); !result)
        return result;
    for (int c = 0; c < CBoard::NUM_COLUMNS; ++c) {
        if (auto result = ParsePile("column " + std::to_string(c), layout.m_astrColumn[c], aColumn[c]); !result)
            return result;
    }
    for (int f = 0; f < CBoard::NUM_FOUNDATIONS; ++f) {
        auto result = ParsePile("foundation " + std::to_string(f), layout.m_astrFoundation[f], aFoundation[f]);
        if (!result)
            return result;
    }

    // The piles in snapshot order, as the board lays them.
    CSnapshot abPiles{};
    std::size_t k = 0;
    // The k + 1 check keeps one slot free for the separator that follows a pile's last card; every
    // pile, even an empty one, ends with a separator.
    const auto add = [&abPiles, &k](const std::vector<CFace>& aFace) {
        for (const CFace& face : aFace) {
            if (k + 1 >= abPiles.size())
                return false;
            abPiles[k++] = CCard::ValueOf(face.m_nSuit, face.m_nRank);
        }
        abPiles[k++] = CBoard::UNDO_SEPARATOR;
        return true;
    };
    // The && chain stops calling add once one pile overflows, so k never passes the end of
    // abPiles.
    bool bFits = add(aStock) && add(aWaste);
    for (int f = 0; f < CBoard::NUM_FOUNDATIONS; ++f)
        bFits = bFits && add(aFoundation[f]);
    for (int c = 0; c < CBoard::NUM_COLUMNS; ++c)
        bFits = bFits && add(aColumn[c]);
    // Both an overflow and the board's own refusal of the bytes end here, with the whole layout
    // printed.
    if (!bFits || !board.Lay(abPiles))
        return ::testing::AssertionFailure() << "the layout holds more than two decks' cards:\n"
                                             << FormatLayout(layout);
    return ::testing::AssertionSuccess();
}

// Each pile is read from its head down the links, the same order Lay writes, so a laid layout
// compares equal to its Describe.
CLayout Describe(const CBoard& board)
{
    CLayout layout;
    layout.m_strStock = DescribePile(board.Stock());
    layout.m_strWaste = DescribePile(board.Waste());
    for (int c = 0; c < CBoard::NUM_COLUMNS; ++c)
        layout.m_astrColumn[c] = DescribePile(board.Column(c));
    for (int f = 0; f < CBoard::NUM_FOUNDATIONS; ++f)
        layout.m_astrFoundation[f] = DescribePile(board.Foundation(f));
    return layout;
}

// The headers written here are the ones ParseDealFixture accepts, so this text can be read back as
// a fixture's pile lines.
std::string FormatLayout(const CLayout& layout)
{
    std::string strText;
    const auto line = [&strText](const std::string& strHeader, const std::string& strCards) {
        strText += strHeader + ":";
        if (!strCards.empty())
            strText += " " + strCards;
        strText += "\n";
    };
    line("stock (top first)", layout.m_strStock);
    line("waste (top first)", layout.m_strWaste);
    for (int f = 0; f < CBoard::NUM_FOUNDATIONS; ++f)
        line("foundation " + std::to_string(f) + " (top first)", layout.m_astrFoundation[f]);
    for (int c = 0; c < CBoard::NUM_COLUMNS; ++c)
        line("column " + std::to_string(c) + " (deepest first)", layout.m_astrColumn[c]);
    return strText;
}

// Lets gtest print a CLayout in a failed comparison; the newline puts the layout below the
// message.
void PrintTo(const CLayout& layout, std::ostream* pOut) { *pOut << "\n" << FormatLayout(layout); }

// Encodes each card as suit * 13 + rank itself instead of asking the board, and caps each pile at
// WALK_LIMIT so a ring still ends.
std::vector<std::uint8_t> SnapshotOf(const CBoard& board)
{
    std::vector<std::uint8_t> abBytes;
    for (const CPileRef& pile : PilesOf(board)) {
        int n = 0;
        for (const CCard* pCard = pile.m_pHead; pCard != nullptr && n < WALK_LIMIT; pCard = pCard->m_pNext, ++n)
            abBytes.push_back(static_cast<std::uint8_t>(pCard->m_nSuit * 13 + pCard->m_nRank));
        abBytes.push_back(CBoard::UNDO_SEPARATOR);
    }
    return abBytes;
}

// Lower-case digits, high nibble first: byte 0x3c becomes "3c".
std::string Hex(std::span<const std::uint8_t> abBytes)
{
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string strHex;
    for (std::uint8_t b : abBytes) {
        strHex += DIGITS[b >> 4];
        strHex += DIGITS[b & 0xF];
    }
    return strHex;
}

// The undo snapshot as text, so tests can compare it before and after with a plain string check.
std::string UndoHex(const CBoard& board) { return Hex(board.UndoSnapshot()); }

::testing::AssertionResult HoldsFullBoard(const CBoard& board)
{
    // Addresses, not faces: the two copies of a face are distinct cards, but one address reached
    // twice means a shared card or a ring, and stopping there also ends the walk.
    std::unordered_set<const CCard*> seen;
    std::array<int, NUM_FACES> anCount{};
    for (const CPileRef& pile : PilesOf(board)) {
        std::vector<const CCard*> aCard;
        for (const CCard* pCard = pile.m_pHead; pCard != nullptr; pCard = pCard->m_pNext) {
            if (!seen.insert(pCard).second)
                return ::testing::AssertionFailure()
                       << pile.m_strName << ": card " << CardName(pCard) << " at index " << aCard.size()
                       << " is already linked from another place (shared between piles or a ring)";
            // Checked before counting so the anCount index stays below 52.
            if (pCard->m_nSuit >= 4 || pCard->m_nRank >= 13)
                return ::testing::AssertionFailure() << pile.m_strName << ": impossible card " << CardName(pCard);
            ++anCount[pCard->m_nSuit * 13 + pCard->m_nRank];
            aCard.push_back(pCard);
        }
        if (const int f = pile.m_nFoundation; f >= 0) {
            // Listed top first, so the ranks fall to the Ace at the bottom.
            const int nCards = static_cast<int>(aCard.size());
            for (int k = 0; k < nCards; ++k) {
                const CCard* pCard = aCard[k];
                // Foundation f must hold suit f / 2, and with three cards listed top first their
                // ranks must be 2, 1, 0, that is 3, 2, Ace; an empty foundation passes.
                if (pCard->m_nSuit != f / 2 || pCard->m_nRank != nCards - 1 - k)
                    return ::testing::AssertionFailure()
                           << pile.m_strName << " holds " << DescribePile(pile.m_pHead)
                           << ": not suit " << f / 2 << " from the Ace up without a gap";
            }
        }
    }
    // Every face check passing is not enough; the number of distinct cards must also be NUM_CARDS.
    if (seen.size() != static_cast<std::size_t>(CBoard::NUM_CARDS))
        return ::testing::AssertionFailure() << seen.size() << " cards on the board, not " << CBoard::NUM_CARDS;
    for (int nFace = 0; nFace < NUM_FACES; ++nFace) {
        if (anCount[nFace] != 2)
            return ::testing::AssertionFailure()
                   << CardName(static_cast<std::uint8_t>(nFace / 13), static_cast<std::uint8_t>(nFace % 13))
                   << " occurs " << anCount[nFace] << " times, not twice";
    }
    const std::vector<std::uint8_t> abSnapshot = SnapshotOf(board);
    const auto nSeparators = std::count(abSnapshot.begin(), abSnapshot.end(), CBoard::UNDO_SEPARATOR);
    // The snapshot must fill UNDO_SIZE bytes and carry one separator per pile.
    if (abSnapshot.size() != static_cast<std::size_t>(CBoard::UNDO_SIZE) || nSeparators != CBoard::NUM_PILES)
        return ::testing::AssertionFailure() << "snapshot of " << abSnapshot.size() << " bytes with "
                                             << nSeparators << " separators";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult ParseDealFixture(std::string_view strText, CDealFixture& fixture)
{
    // Built apart and moved into fixture only on success, so a failed parse leaves the caller's
    // fixture untouched.
    CDealFixture result;
    std::unordered_set<std::string> seenHeaders;
    bool bSnapshot = false;
    int nLine = 0;
    while (!strText.empty()) {
        ++nLine;
        // nLine counts blank lines too, so messages name the file's own line numbers.
        const std::size_t nEnd = strText.find('\n');
        const std::string_view strLine = Trim(strText.substr(0, nEnd));
        strText = nEnd == std::string_view::npos ? std::string_view{} : strText.substr(nEnd + 1);
        if (strLine.empty())
            continue;

        const auto failure = [nLine]() { return ::testing::AssertionFailure() << "line " << nLine << ": "; };
        const std::size_t nColon = strLine.find(':');
        if (nColon == std::string_view::npos)
            return failure() << "no \"name:\" at its start";
        const std::string strHeader(Trim(strLine.substr(0, nColon)));
        const std::string_view strBody = Trim(strLine.substr(nColon + 1));
        // Headers are compared after trimming, so "stock (top first)" given twice is refused even
        // with different spacing.
        if (!seenHeaders.insert(strHeader).second)
            return failure() << "\"" << strHeader << "\" given twice";

        std::string* pstrPile = nullptr;
        if (strHeader == "snapshot") {
            // The snapshot must be even hex of exactly UNDO_SIZE bytes; it is kept as bytes, not
            // checked against the pile lines.
            const std::optional<std::vector<std::uint8_t>> abBytes = ParseHex(strBody);
            if (!abBytes)
                return failure() << "snapshot is not an even run of hex digits";
            if (abBytes->size() != static_cast<std::size_t>(CBoard::UNDO_SIZE))
                return failure() << "snapshot of " << abBytes->size() << " bytes, not " << CBoard::UNDO_SIZE;
            result.m_abSnapshot = *abBytes;
            bSnapshot = true;
            continue;
        }
        if (strHeader == "stock (top first)")
            pstrPile = &result.m_layout.m_strStock;
        else if (strHeader == "waste (top first)")
            pstrPile = &result.m_layout.m_strWaste;
        else if (auto nColumn = NumberedHeader(strHeader, "column ", " (deepest first)", CBoard::NUM_COLUMNS))
            pstrPile = &result.m_layout.m_astrColumn[*nColumn];
        else if (auto nFoundation =
                     NumberedHeader(strHeader, "foundation ", " (top first)", CBoard::NUM_FOUNDATIONS))
            pstrPile = &result.m_layout.m_astrFoundation[*nFoundation];
        else
            return failure() << "unknown pile \"" << strHeader << "\"";

        // The cards are parsed and rejoined, so the stored layout uses single spaces and a bad
        // card is reported with its line.
        std::vector<CFace> aFace;
        if (auto parsed = ParsePile(strHeader, strBody, aFace); !parsed)
            return failure() << parsed.message();
        *pstrPile = Join(aFace);
    }
    // Only the snapshot line is required; piles not given stay empty.
    if (!bSnapshot)
        return ::testing::AssertionFailure() << "no \"snapshot:\" line";
    fixture = std::move(result);
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult LoadDealFixture(const std::string& strPath, CDealFixture& fixture)
{
    // Binary mode keeps any CR characters, which Trim then strips from each line.
    std::ifstream file(strPath, std::ios::binary);
    if (!file)
        return ::testing::AssertionFailure() << "cannot open " << strPath;
    std::ostringstream text;
    text << file.rdbuf();
    if (auto result = ParseDealFixture(text.str(), fixture); !result)
        return ::testing::AssertionFailure() << strPath << ": " << result.message();
    return ::testing::AssertionSuccess();
}

}  // namespace testboard
