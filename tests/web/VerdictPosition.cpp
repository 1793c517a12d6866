// A kept game that one move loses, for the page's verdict test
// (verdict.test.mjs). Every foundation is built to its 9; the 32 court cards
// and 10s lie in the columns, every 10 under a card that cannot move. The
// King of spades alone in column 10 is the one place a red Queen can go:
// the Queen of hearts on the 10 of hearts in column 1 goes there and the
// game unwinds, but the Queen of diamonds from column 2 takes that place,
// and then no card can move at all. The solver must agree: won before the
// move, proven lost after it.
//
//   corvane_verdict_position OUTPUT_FILE
//
// OUTPUT_FILE receives JSON: the deal's second, the kept state's bytes (as
// web/CKeptState writes them) and the losing move's gestures in screen
// pixels.

#include "solver/CSolver.h"
#include "solver/Gestures.h"
#include "tests/support/CAppSession.h"
#include "web/CKeptState.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

namespace {

[[noreturn]] void Fail(const std::string& why)
{
    std::fprintf(stderr, "corvane_verdict_position: %s\n", why.c_str());
    std::exit(1);
}

// Suits as the board numbers them; ranks 1 (Ace) to 13 (King).
enum : int { S = 0, H = 1, C = 2, D = 3 };
struct CCardName {
    int m_nSuit;
    int m_nRank;
};

CSnapshot Position()
{
    std::vector<std::uint8_t> bytes;
    const auto pile = [&](std::initializer_list<CCardName> cards) {
        for (const CCardName& c : cards)
            bytes.push_back(CCard::ValueOf(c.m_nSuit, c.m_nRank - 1));
        bytes.push_back(CBoard::UNDO_SEPARATOR);
    };
    pile({});  // the stock
    pile({});  // the waste
    for (int nSuit : {S, S, H, H, C, C, D, D}) {
        // A foundation's first card is its top.
        for (int nRank = 9; nRank >= 1; --nRank)
            bytes.push_back(CCard::ValueOf(nSuit, nRank - 1));
        bytes.push_back(CBoard::UNDO_SEPARATOR);
    }
    // The columns, deepest card first.
    pile({{C, 13}, {H, 10}, {H, 12}});
    pile({{S, 13}, {S, 11}, {D, 11}, {D, 12}});
    pile({{C, 13}, {H, 10}, {H, 12}});
    pile({{S, 10}, {C, 11}, {H, 11}});
    pile({{S, 10}, {C, 11}, {H, 11}});
    pile({{D, 10}, {S, 11}, {D, 11}, {D, 12}});
    pile({{D, 10}, {S, 12}, {C, 12}, {H, 13}});
    pile({{C, 10}, {S, 12}, {C, 12}, {H, 13}});
    pile({{C, 10}, {D, 13}, {D, 13}});
    pile({{S, 13}});
    if (bytes.size() != SNAPSHOT_SIZE)
        Fail("the position is not 104 cards");
    CSnapshot abPosition{};
    std::copy(bytes.begin(), bytes.end(), abPosition.begin());
    return abPosition;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        Fail("usage: corvane_verdict_position OUTPUT_FILE");
    // The Queen of diamonds from column 2 onto the King of spades in column 10.
    const CMove losing = CMove::RunToColumn(1, 3, 9);
    const std::int64_t nSecond = 1767225600;
    const CSnapshot abPosition = Position();

    CBoard board(nSecond);
    CBoardState state = board.State();
    state.m_abPiles = abPosition;
    state.m_abUndo = abPosition;
    state.m_bCanUndo = false;
    if (!board.Restore(state))
        Fail("the position is no whole game");
    if (CSolver().Solve(board).m_outcome != CSolver::EOutcome::Won)
        Fail("the solver does not win the position");
    if (!board.IsLegal(losing))
        Fail("the losing move cannot be made");
    CBoard after(nSecond);
    after.Lay(abPosition);
    after.Apply(losing);
    if (CSolver().Solve(after).m_outcome != CSolver::EOutcome::CannotBeWon)
        Fail("the solver does not prove the game lost after the move");

    const std::vector<std::uint8_t> bytes = CKeptState::Encode(board.State());
    std::ostringstream json;
    json << "{\n  \"second\": " << nSecond << ",\n  \"state\": [";
    for (std::size_t i = 0; i < bytes.size(); ++i)
        json << (i ? ", " : "") << int{bytes[i]};
    json << "],\n  \"losing\": [";
    const std::vector<CGesture> gestures = Gestures(board, losing);
    for (std::size_t i = 0; i < gestures.size(); ++i) {
        const CPoint pt = CAppSession::BoardPoint(gestures[i].m_nX, gestures[i].m_nY);
        json << (i ? ", " : "") << "{\"double\": " << (gestures[i].m_bDouble ? "true" : "false") << ", \"x\": " << pt.x
             << ", \"y\": " << pt.y << "}";
    }
    json << "]\n}\n";
    std::ofstream file(argv[1]);
    file << json.str();
    if (!file.flush())
        Fail(std::string("cannot write ") + argv[1]);
    return 0;
}
