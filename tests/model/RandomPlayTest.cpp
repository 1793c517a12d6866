/*
 * Plays random legal moves from six seeds, 1500 steps each, and after every move checks that the
 * board still holds all its cards and has changed. LegalMoves builds the candidates from the
 * board's own queries, and Apply turns one into the matching CBoard call. Before each move the
 * undo snapshot is saved and checked against the plain pile snapshot. One move in five is then
 * undone with something selected, which must bring the layout back exactly. At the end every move
 * kind and at least one undo must have occurred.
 */
#include "model/CBoard.h"
#include "tests/support/BoardFixture.h"
#include "tests/support/CPinnedClock.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

namespace {

using testboard::Describe;
using testboard::HoldsFullBoard;

enum EMove { TURN_STOCK, RECYCLE_WASTE, WASTE_TO_COLUMN, WASTE_TO_FOUNDATION, RUN_TO_COLUMN,
             CARD_TO_FOUNDATION, FOUNDATION_TO_COLUMN, NUM_MOVE_KINDS };

// A candidate move: m_nA, m_nB and m_nC hold the arguments in the order Apply passes them, and
// unused ones stay 0.
struct CMove {
    EMove m_eKind;
    int m_nA;
    int m_nB;
    int m_nC;
};

// Used only in failure messages; m_eKind must be one of the seven playable kinds, since the name
// table has no entry for NUM_MOVE_KINDS.
std::string Name(const CMove& move)
{
    static const char* const apszName[] = {"TurnStock", "RecycleWaste", "WasteToColumn", "WasteToFoundation",
                                           "RunToColumn", "CardToFoundation", "FoundationToColumn"};
    return std::string(apszName[move.m_eKind]) + "(" + std::to_string(move.m_nA) + ", "
           + std::to_string(move.m_nB) + ", " + std::to_string(move.m_nC) + ")";
}

int ColumnLength(const CBoard& board, int c)
{
    // Counts cards by probing CardAt until it returns null past the column's last card.
    int n = 0;
    while (board.CardAt(c, n) != nullptr)
        ++n;
    return n;
}

// Every move whose test passes, as a tap or a double tap would make it.
std::vector<CMove> LegalMoves(const CBoard& board)
{
    std::vector<CMove> aMove;
    // At most one stock move, and it is pushed first; the picker in the test relies on finding it
    // at the front.
    if (board.Stock() != nullptr)
        aMove.push_back({TURN_STOCK, 0, 0, 0});
    else if (board.Waste() != nullptr)
        aMove.push_back({RECYCLE_WASTE, 0, 0, 0});

    if (const CCard* pWaste = board.Waste()) {
        for (int c = 0; c < CBoard::NUM_COLUMNS; ++c) {
            if (board.ColumnAccepts(c, pWaste))
                aMove.push_back({WASTE_TO_COLUMN, c, 0, 0});
        }
        for (int f = 0; f < CBoard::NUM_FOUNDATIONS; ++f) {
            if (board.FoundationAccepts(f, pWaste))
                aMove.push_back({WASTE_TO_FOUNDATION, f, 0, 0});
        }
        // FoundationAccepts refuses every empty foundation, so an Ace reaches a foundation only
        // through PickFoundation; a card that both would place is listed twice, once from each.
        if (const int f = board.PickFoundation(pWaste); f != CBoard::NO_FOUNDATION)
            aMove.push_back({WASTE_TO_FOUNDATION, f, 0, 0});
    }

    for (int c = 0; c < CBoard::NUM_COLUMNS; ++c) {
        const int n = ColumnLength(board, c);
        // Every index that starts a run is tried against every other column that takes its first
        // card.
        for (int i = 0; i < n; ++i) {
            if (!board.IsRun(c, i))
                continue;
            for (int d = 0; d < CBoard::NUM_COLUMNS; ++d) {
                if (d != c && board.ColumnAccepts(d, board.CardAt(c, i)))
                    aMove.push_back({RUN_TO_COLUMN, c, i, d});
            }
        }
        // Only the exposed card, at n - 1, is offered to a foundation.
        if (n > 0) {
            const CCard* pExposed = board.CardAt(c, n - 1);
            for (int f = 0; f < CBoard::NUM_FOUNDATIONS; ++f) {
                if (board.FoundationAccepts(f, pExposed))
                    aMove.push_back({CARD_TO_FOUNDATION, c, n - 1, f});
            }
            if (const int f = board.PickFoundation(pExposed); f != CBoard::NO_FOUNDATION)
                aMove.push_back({CARD_TO_FOUNDATION, c, n - 1, f});
        }
    }

    for (int f = 0; f < CBoard::NUM_FOUNDATIONS; ++f) {
        for (int c = 0; c < CBoard::NUM_COLUMNS; ++c) {
            if (board.Foundation(f) != nullptr && board.ColumnAccepts(c, board.Foundation(f)))
                aMove.push_back({FOUNDATION_TO_COLUMN, f, c, 0});
        }
    }
    return aMove;
}

void Apply(CBoard& board, const CMove& move)
{
    switch (move.m_eKind) {
    case TURN_STOCK: board.TurnStock(); break;
    case RECYCLE_WASTE: board.RecycleWaste(); break;
    case WASTE_TO_COLUMN: board.WasteToColumn(move.m_nA); break;
    case WASTE_TO_FOUNDATION: board.WasteToFoundation(move.m_nA); break;
    case RUN_TO_COLUMN: board.RunToColumn(move.m_nA, move.m_nB, move.m_nC); break;
    case CARD_TO_FOUNDATION: board.CardToFoundation(move.m_nA, move.m_nB, move.m_nC); break;
    case FOUNDATION_TO_COLUMN: board.FoundationToColumn(move.m_nA, move.m_nB); break;
    case NUM_MOVE_KINDS: break;
    }
}

TEST(RandomPlay, EveryLegalMoveKeepsTheBoardWholeAndUndoBringsItBack)
{
    constexpr int NUM_STEPS = 1500;
    std::array<int, NUM_MOVE_KINDS> anPlayed{};
    int nUndos = 0;

    // Each seed drives both the generator and the pinned clock, and the clock is set from the
    // generator before every redeal, so the whole walk follows from the seed.
    for (const unsigned nSeed : {1u, 7u, 42u, 1765372800u, 2024u, 99u}) {
        SCOPED_TRACE("seed " + std::to_string(nSeed));
        std::mt19937 random(nSeed);
        CPinnedClock clock(nSeed);
        CBoard board;
        ASSERT_TRUE(HoldsFullBoard(board));

        for (int nStep = 0; nStep < NUM_STEPS; ++nStep) {
            std::vector<CMove> aMove = LegalMoves(board);
            // A won or stuck board is dealt again, and so is the board at step 749, so each seed
            // plays at least two deals.
            if (board.IsWon() || aMove.empty() || nStep % 750 == 749) {
                clock.Set(static_cast<std::int64_t>(random()));
                board.Deal();
                ASSERT_TRUE(HoldsFullBoard(board)) << "deal at step " << nStep;
                continue;
            }
            // The stock move, when there is one, comes first: play it a third
            // of the time, so that the stock runs out and the waste goes back,
            // and otherwise one of the others.
            const bool bStockMove = aMove.front().m_eKind <= RECYCLE_WASTE;
            // With the stock move at the front and, say, four moves listed, random() % 3 != 0 two
            // times in three picks 1 + random() % 3, one of the other three; a stock move alone is
            // always picked.
            std::size_t nPick = 0;
            if (!bStockMove)
                nPick = random() % aMove.size();
            else if (aMove.size() > 1 && random() % 3 != 0)
                nPick = 1 + random() % (aMove.size() - 1);
            const CMove& move = aMove[nPick];
            SCOPED_TRACE("step " + std::to_string(nStep) + ": " + Name(move));

            // SaveUndo must write exactly the bytes of the pile snapshot taken just before.
            const testboard::CLayout before = Describe(board);
            const std::vector<std::uint8_t> abBefore = testboard::SnapshotOf(board);
            board.SaveUndo();
            ASSERT_EQ(testboard::UndoHex(board), testboard::Hex(abBefore));
            Apply(board, move);
            ++anPlayed[move.m_eKind];
            ASSERT_TRUE(HoldsFullBoard(board));
            // Every listed move passed the board's tests, so it must change the layout.
            ASSERT_NE(Describe(board), before) << "the move changed nothing";

            if (random() % 5 == 0) {
                // Something selected, which Undo must clear.
                if (!board.SelectWaste()) {
                    // HitRow clamps NUM_CARDS to a column's last index, so this tries the exposed
                    // card of each column until a select takes; an empty column gives row 0 and is
                    // refused.
                    for (int c = 0; c < CBoard::NUM_COLUMNS && board.SelKind() == CBoard::SEL_NONE; ++c)
                        board.SelectRun(c, board.HitRow(c, CBoard::NUM_CARDS));
                }
                board.RestoreUndo();
                ++nUndos;
                ASSERT_EQ(Describe(board), before);
                // Once restored the undo is spent, and the selection is cleared.
                ASSERT_EQ(board.CanUndo(), 0);
                ASSERT_EQ(board.SelKind(), CBoard::SEL_NONE);
                ASSERT_TRUE(HoldsFullBoard(board));
                // Saving again must give the same bytes, so the restore returned the position byte
                // for byte.
                board.SaveUndo();
                ASSERT_EQ(testboard::UndoHex(board), testboard::Hex(abBefore));
            }
        }
    }

    // The walk must have reached every kind of move, or it proves little.
    for (int nKind = 0; nKind < NUM_MOVE_KINDS; ++nKind)
        EXPECT_GT(anPlayed[nKind], 0) << Name({static_cast<EMove>(nKind), 0, 0, 0});
    EXPECT_GT(nUndos, 0);
}

}  // namespace
