// The helpers other tests lean on must catch what they claim to catch.
#include "model/CBoard.h"
#include "tests/support/BoardFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using testboard::CDealFixture;
using testboard::CFace;
using testboard::CLayout;
using testboard::Describe;
using testboard::HoldsFullBoard;
using testboard::Lay;

// EXPECT rather than ASSERT: a failed load is reported, and the fixture is returned as it was
// left, so the callers' own checks fail next.
CDealFixture LoadDeal1765372800()
{
    CDealFixture fixture;
    EXPECT_TRUE(testboard::LoadDealFixture(std::string(CORVANE_MODEL_TEST_DATA) + "/deal-1765372800.txt", fixture));
    return fixture;
}

// Rank comes first, then suit, both in upper case, and ten is only T. From the cases, S, H, C and
// D are suits 0 to 3 and ranks count from Ace as 0, so "TD" gives suit 3, rank 9. Anything with
// extra, missing, reordered or spaced characters is refused.
TEST(BoardFixture, ParseCardReadsRankThenSuit)
{
    struct {
        const char* m_pszText;
        std::optional<CFace> m_face;
    } const aCase[] = {
        {"AS", CFace{0, 0}}, {"TD", CFace{3, 9}}, {"KH", CFace{1, 12}}, {"2C", CFace{2, 1}}, {"QD", CFace{3, 11}},
        {"", std::nullopt},  {"A", std::nullopt},  {"1S", std::nullopt},  {"10H", std::nullopt},
        {"as", std::nullopt}, {"AX", std::nullopt}, {"ASX", std::nullopt}, {" AS", std::nullopt},
        {"SA", std::nullopt},
    };
    for (const auto& c : aCase) {
        SCOPED_TRACE(std::string("\"") + c.m_pszText + "\"");
        EXPECT_EQ(testboard::ParseCard(c.m_pszText), c.m_face);
        // Only valid names can be checked as a round trip: CardName of the parsed face must give
        // the text back.
        if (c.m_face) {
            EXPECT_EQ(testboard::CardName(c.m_face->m_nSuit, c.m_face->m_nRank), c.m_pszText);
        }
    }
}

TEST(BoardFixture, LayThenDescribeGivesTheLayoutBackAndABadNameTouchesNothing)
{
    CBoard board;
    const CLayout layout = {
        .m_strStock = "AS 2H",
        .m_strWaste = "KD",
        .m_astrColumn = {"KS QH JC", "", "", "", "", "", "", "", "", "5D"},
        .m_astrFoundation = {"", "", "", "", "", "", "", "AD"},
    };
    ASSERT_TRUE(Lay(board, layout));
    EXPECT_EQ(Describe(board), layout);
    // Column(0) is its deepest card and m_pNext points toward the top, so "KS QH JC" links KS to
    // QH.
    EXPECT_EQ(testboard::CardName(board.Column(0)->m_pNext), "QH");  // deepest first

    CLayout bad = layout;
    // After the failed Lay the board must still describe the first layout, and the message must
    // name both the pile and the bad card.
    bad.m_astrColumn[3] = "KS XX";
    const ::testing::AssertionResult result = Lay(board, bad);
    EXPECT_FALSE(result);
    EXPECT_NE(std::string(result.message()).find("column 3"), std::string::npos) << result.message();
    EXPECT_NE(std::string(result.message()).find("XX"), std::string::npos) << result.message();
    EXPECT_EQ(Describe(board), layout);
}

TEST(BoardFixture, HoldsFullBoardFindsWhatIsWrongWithALayout)
{
    const CDealFixture fixture = LoadDeal1765372800();
    const CLayout deal = fixture.m_layout;
    // These guards pin the parts of the data file that the cases below edit, so a changed fixture
    // fails here rather than in a puzzling case.
    ASSERT_EQ(deal.m_astrColumn[0], "KH");
    ASSERT_EQ(deal.m_astrColumn[9].substr(0, 3), "AH ");
    ASSERT_NE(deal.m_strStock.find(" 2S "), std::string::npos);

    // Each case starts from a copy of the deal with one edit applied.
    const auto with = [&deal](auto change) {
        CLayout layout = deal;
        change(layout);
        return layout;
    };
    struct {
        const char* m_pszWhy;
        CLayout m_layout;
        bool m_bFull;
        const char* m_pszMessage;
    } const aCase[] = {
        {"the dealt game", deal, true, ""},
        {"an Ace on its own suit's second foundation",
         with([](CLayout& l) { l.m_astrColumn[9].erase(0, 3), l.m_astrFoundation[3] = "AH"; }), true, ""},
        {"a card missing", with([](CLayout& l) { l.m_astrColumn[0] = ""; }), false, "103 cards"},
        // The board lays no more than two decks: the fixture's Lay says so.
        {"a card three times", with([](CLayout& l) { l.m_astrColumn[0] = "AH"; }), false, "more than two decks"},
        {"an Ace on another suit's foundation",
         with([](CLayout& l) { l.m_astrColumn[9].erase(0, 3), l.m_astrFoundation[0] = "AH"; }), false,
         "foundation 0"},
        {"a 2 with no Ace below",
         with([](CLayout& l) {
             // Removing three characters, " 2S", from " 2S " leaves one space between the
             // neighbours: "5D 2S 7H" becomes "5D 7H".
             l.m_strStock.replace(l.m_strStock.find(" 2S "), 3, "");
             l.m_astrFoundation[1] = "2S";
         }),
         false, "foundation 1"},
    };
    for (const auto& c : aCase) {
        SCOPED_TRACE(c.m_pszWhy);
        CBoard board;
        const ::testing::AssertionResult laid = Lay(board, c.m_layout);
        // HoldsFullBoard runs only on a board that was laid; when Lay fails, its result is what
        // the case checks.
        const ::testing::AssertionResult result = laid ? HoldsFullBoard(board) : laid;
        EXPECT_EQ(static_cast<bool>(result), c.m_bFull) << result.message();
        EXPECT_NE(std::string(result.message()).find(c.m_pszMessage), std::string::npos) << result.message();
    }
}

TEST(BoardFixture, HoldsFullBoardFindsSharedCardsAndRings)
{
    const CDealFixture fixture = LoadDeal1765372800();
    CBoard board;
    ASSERT_TRUE(Lay(board, fixture.m_layout));

    // Column 0's only card also hangs below column 1's last card.
    // The board never links its cards so; a fault in it would.
    CCard* pLast = const_cast<CCard*>(board.CardAt(1, 1));
    ASSERT_NE(pLast, nullptr);
    pLast->m_pNext = const_cast<CCard*>(board.Column(0));
    EXPECT_FALSE(HoldsFullBoard(board));

    // Column 1 closed into a ring.
    pLast->m_pNext = const_cast<CCard*>(board.Column(1));
    const ::testing::AssertionResult result = HoldsFullBoard(board);
    EXPECT_FALSE(result);
    EXPECT_NE(std::string(result.message()).find("ring"), std::string::npos) << result.message();
    // Describe cuts a ring short and marks it with "..." instead of following it forever.
    EXPECT_NE(Describe(board).m_astrColumn[1].find("..."), std::string::npos);

    // With the link cleared the board is whole again, so the earlier failures came from the links
    // alone.
    pLast->m_pNext = nullptr;
    EXPECT_TRUE(HoldsFullBoard(board));
}

TEST(BoardFixture, DealFileTextRoundTripsAndBadFilesSayWhy)
{
    // Two hex digits per byte: UNDO_SIZE bytes of 0xFF are written as 2 × UNDO_SIZE 'f's.
    const std::string strSnapshot = "snapshot: " + std::string(2 * CBoard::UNDO_SIZE, 'f') + "\n";
    const CLayout layout = {
        .m_strStock = "AS 2H",
        .m_strWaste = "KD",
        .m_astrColumn = {"KS QH JC", "", "", "", "", "", "", "", "", "5D"},
        .m_astrFoundation = {"", "", "", "", "", "", "", "AD"},
    };
    CDealFixture fixture;
    ASSERT_TRUE(testboard::ParseDealFixture(testboard::FormatLayout(layout) + strSnapshot, fixture));
    EXPECT_EQ(fixture.m_layout, layout);
    EXPECT_EQ(fixture.m_abSnapshot, std::vector<std::uint8_t>(CBoard::UNDO_SIZE, 0xFF));

    struct {
        std::string m_strText;
        const char* m_pszMessage;
    } const aCase[] = {
        {"stock (top first): 3S XX\n" + strSnapshot, "line 1: stock (top first): \"XX\""},
        {"heap (top first): 3S\n" + strSnapshot, "unknown pile"},
        {"column 10 (deepest first): 3S\n" + strSnapshot, "unknown pile"},
        {"column x (deepest first): 3S\n" + strSnapshot, "unknown pile"},
        {"column 1 (deepest first): 3S\n\ncolumn 1 (deepest first): 4S\n" + strSnapshot, "line 3"},
        {"column 1 (deepest first) 3S\n" + strSnapshot, "no \"name:\""},
        {"stock (top first): 3S\n", "no \"snapshot:\""},
        {"snapshot: fff\n", "hex"},
        {"snapshot: fg\n", "hex"},
        {"snapshot: ffff\n", "2 bytes"},
    };
    for (const auto& c : aCase) {
        SCOPED_TRACE(c.m_strText);
        const ::testing::AssertionResult result = testboard::ParseDealFixture(c.m_strText, fixture);
        EXPECT_FALSE(result);
        EXPECT_NE(std::string(result.message()).find(c.m_pszMessage), std::string::npos) << result.message();
    }

    // A missing file is reported as a failure too.
    EXPECT_FALSE(testboard::LoadDealFixture(std::string(CORVANE_MODEL_TEST_DATA) + "/no-such-file.txt", fixture));
}

}  // namespace
