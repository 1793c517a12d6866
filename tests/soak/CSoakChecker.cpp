/*
 * Judges the program's state after each event. CheckBoard and CheckFreshDeal look at one board
 * alone. CheckGame compares the board with what the previous call remembered, and uses the notes
 * left by NoteBoardInput and NoteUndo since then to class the change as an undo, a move, a deal or
 * nothing. CheckScreen compares the screen's pixels with a fresh paint over the visible region.
 * Each returns descriptions of what is wrong instead of stopping, so one check can report several
 * problems.
 */
#include "tests/soak/CSoakChecker.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sstream>

using testboard::CLayout;

namespace {

constexpr int kFaces = 52;

int PileLength(const CCard* pCard)
{
    int n = 0;
    // Follows m_pNext links to the end; a null pile counts 0.
    for (; pCard; pCard = pCard->m_pNext)
        ++n;
    return n;
}

std::string Indented(const CLayout& layout)
{
    std::string text = testboard::FormatLayout(layout);
    std::string out;
    std::istringstream lines(text);
    // Every line of the formatted layout gets four spaces, so that it nests under the message
    // line.
    for (std::string line; std::getline(lines, line);)
        out += "    " + line + "\n";
    return out;
}

std::string SelectionText(const CBoard& b)
{
    return "selection kind " + std::to_string(b.SelKind()) + ", pile " + std::to_string(b.SelPile()) + ", card " +
           std::to_string(b.SelCard());
}

}  // namespace

void CSoakChecker::Restart()
{
    m_bPrimed = false;
    m_bBoardInput = false;
    m_bUndo = false;
    m_beforeLastMove.reset();
}

std::vector<std::string> CSoakChecker::CheckBoard(const CBoardState& state)
{
    std::vector<std::string> problems;
    // 104 cards, each pair twice, foundations from the Ace up without a gap,
    // a selection that names what exists, and a snapshot of the board that
    // fits. The piles are laid on a board of the checker's own to ask it.
    CBoard b;
    // Only a board that lays is asked whether it is whole; a failed lay reports the raw pile bytes
    // instead.
    if (!b.Lay(state.m_abPiles)) {
        problems.push_back("the board is not whole: its piles are not twenty piles of two decks' cards: " +
                           testboard::Hex(state.m_abPiles));
    } else if (auto full = testboard::HoldsFullBoard(b); !full) {
        problems.push_back(std::string("the board is not whole: ") + full.message());
    }

    const std::string selection = "selection kind " + std::to_string(state.m_nSelKind) + ", pile " +
                                  std::to_string(state.m_nSelPile) + ", card " + std::to_string(state.m_nSelCard);
    // The pile index is range-checked before the board is asked about that pile, so a bad index
    // gives its own message.
    switch (state.m_nSelKind) {
    case CBoard::SEL_NONE:
        break;
    case CBoard::SEL_WASTE:
        if (!b.Waste())
            problems.push_back("the waste is selected but empty");
        break;
    case CBoard::SEL_FOUNDATION:
        if (state.m_nSelPile < 0 || state.m_nSelPile >= CBoard::NUM_FOUNDATIONS)
            problems.push_back("a foundation that does not exist is selected: " + selection);
        else if (!b.Foundation(state.m_nSelPile))
            problems.push_back("an empty foundation is selected: " + selection);
        break;
    case CBoard::SEL_COLUMN:
        if (state.m_nSelPile < 0 || state.m_nSelPile >= CBoard::NUM_COLUMNS)
            problems.push_back("a column that does not exist is selected: " + selection);
        else if (!b.IsRun(state.m_nSelPile, state.m_nSelCard))
            problems.push_back("the selected cards are not a run of their column: " + selection);
        break;
    default:
        problems.push_back("an unknown selection: " + selection);
        break;
    }

    // The stored snapshot: 124 bytes, 20 separators, every card twice.
    int separators = 0;
    std::array<int, kFaces> count{};
    bool badByte = false;
    // Each byte is a separator, a card face below kFaces, or bad; a bad byte does not stop the
    // counting.
    for (std::uint8_t v : state.m_abUndo) {
        if (v == CBoard::UNDO_SEPARATOR)
            ++separators;
        else if (v < kFaces)
            ++count[v];
        else
            badByte = true;
    }
    const bool everyTwice = std::all_of(count.begin(), count.end(), [](int n) { return n == 2; });
    // With two decks, each of the 52 faces must appear exactly twice, there must be one separator
    // per pile, and the last byte must close the final pile.
    if (badByte || separators != CBoard::NUM_PILES || !everyTwice ||
        state.m_abUndo[CBoard::UNDO_SIZE - 1] != CBoard::UNDO_SEPARATOR)
        problems.push_back("the undo snapshot is not a whole board: " + testboard::Hex(state.m_abUndo));
    return problems;
}

std::optional<std::string> CSoakChecker::CheckFreshDeal(const CBoard& b)
{
    std::string problem;
    // A fresh deal grows by one card per column: column 0 holds one card, column 3 holds four.
    if (PileLength(b.Stock()) != 49)
        problem += " the stock holds " + std::to_string(PileLength(b.Stock())) + " cards, not 49;";
    if (b.Waste())
        problem += " the waste is not empty;";
    for (int f = 0; f < CBoard::NUM_FOUNDATIONS; ++f)
        if (b.Foundation(f))
            problem += " foundation " + std::to_string(f) + " is not empty;";
    for (int c = 0; c < CBoard::NUM_COLUMNS; ++c)
        if (PileLength(b.Column(c)) != c + 1)
            problem += " column " + std::to_string(c) + " holds " + std::to_string(PileLength(b.Column(c))) +
                       " cards;";
    if (b.SelKind() != CBoard::SEL_NONE)
        problem += " something is selected;";
    if (problem.empty())
        return std::nullopt;
    return "not a fresh deal:" + problem;
}

std::vector<std::string> CSoakChecker::CheckGame(const CBoard& b)
{
    std::vector<std::string> problems = CheckBoard(b);
    CLayout layout = testboard::Describe(b);
    // The first check after Restart, or a board that is already broken, gives no sound base to
    // compare with, so it only becomes the base for the next check.
    if (!m_bPrimed || !problems.empty()) {
        Remember(b, std::move(layout));
        return problems;
    }

    // Three facts drive the branches below: whether the layout changed, whether the stored undo
    // snapshot was rewritten, and whether Undo is now possible.
    const bool changed = layout != m_prevLayout;
    const bool undoWritten = b.UndoSnapshot() != m_abPrevUndo;
    const bool canUndo = b.CanUndo();

    // Undo takes precedence over board input, so a check that saw both is judged as an Undo.
    if (m_bUndo) {
        if (!m_bPrevCanUndo) {
            problems.push_back("the Undo command ran while Undo was disabled");
        } else {
            if (!m_beforeLastMove)
                problems.push_back("Undo was enabled, yet no move had been made");
            else if (layout != *m_beforeLastMove)
                problems.push_back("Undo did not bring back the board from before the last move; expected\n" +
                                   Indented(*m_beforeLastMove) + "  but the board holds\n" + Indented(layout));
            if (canUndo)
                problems.push_back("Undo left Undo enabled");
            if (b.SelKind() != CBoard::SEL_NONE)
                problems.push_back("Undo left a selection: " + SelectionText(b));
            if (undoWritten)
                problems.push_back("Undo wrote the snapshot");
        }
        // Forgotten after any Undo, so a second Undo with no move between the two is reported.
        m_beforeLastMove.reset();
    } else if (changed && m_bBoardInput) {
        // A tap or double tap on the board moved cards: that is a move.
        if (!canUndo)
            problems.push_back("a move left Undo disabled");
        // The snapshot written for the move must hold the board as the previous check saw it, in
        // the byte form that SnapshotOf produces.
        if (!std::equal(m_abPrevBoard.begin(), m_abPrevBoard.end(), b.UndoSnapshot().begin(), b.UndoSnapshot().end()))
            problems.push_back("the snapshot written for the move is not the board from before it: " +
                               testboard::UndoHex(b) + "\n  the board before the move was\n" + Indented(m_prevLayout));
        if (b.SelKind() != CBoard::SEL_NONE)
            problems.push_back("a move left a selection: " + SelectionText(b));
        // Kept so that a later Undo can be compared against it; each further move replaces it.
        m_beforeLastMove = m_prevLayout;
    } else if (changed) {
        // Nothing but a new deal changes the board otherwise.
        if (auto deal = CheckFreshDeal(b))
            problems.push_back("the board changed without a move or an undo, and it is " + *deal);
        if (undoWritten || canUndo != m_bPrevCanUndo)
            problems.push_back("a new deal changed the undo state");
    } else {
        // No change at all, which includes board input that moved nothing, must leave the snapshot
        // and Undo's state as they were.
        if (undoWritten)
            problems.push_back("the snapshot was written, yet no card moved");
        if (canUndo != m_bPrevCanUndo)
            problems.push_back(std::string("Undo became ") + (canUndo ? "enabled" : "disabled") +
                               ", yet no card moved");
    }
    Remember(b, std::move(layout));
    return problems;
}

void CSoakChecker::Remember(const CBoard& b, CLayout layout)
{
    m_bPrimed = true;
    // Clears the notes, so the next check judges only input that arrived after this one.
    m_bBoardInput = false;
    m_bUndo = false;
    m_prevLayout = std::move(layout);
    m_abPrevBoard = testboard::SnapshotOf(b);
    m_abPrevUndo = b.UndoSnapshot();
    m_bPrevCanUndo = b.CanUndo();
}

std::optional<std::string> CSoakChecker::CheckScreen(const CSurface& painted, const CSurface& screen,
                                                     CPoint boardOrigin, const CRegion& visible)
{
    long differing = 0;
    std::optional<CPoint> first;
    for (const CRect& r : visible.Rects()) {
        // Clips each visible rect to the screen and to the painted surface shifted by boardOrigin.
        // With origin (0, 26), screen pixel (5, 30) pairs with painted pixel (5, 4).
        const CRect area = r.Intersect(screen.Bounds()).Intersect(painted.Bounds().Offset(boardOrigin));
        for (int y = area.top; y < area.bottom; ++y) {
            const Pixel* shown = screen.Row(y) + area.left;
            const Pixel* fresh = painted.Row(y - boardOrigin.y) + (area.left - boardOrigin.x);
            // Whole rows are compared first; the per-pixel loop runs only for rows that differ, to
            // count and locate the differences.
            if (std::equal(shown, shown + area.Width(), fresh))
                continue;
            for (int x = area.left; x < area.right; ++x)
                if (screen.At(x, y) != painted.At(x - boardOrigin.x, y - boardOrigin.y)) {
                    // Rects may come in any order, so the first difference is kept as the topmost
                    // one, and among those the leftmost.
                    if (!first || y < first->y || (y == first->y && x < first->x))
                        first = CPoint{x, y};
                    ++differing;
                }
        }
    }
    if (!first)
        return std::nullopt;
    char colours[64];
    std::snprintf(colours, sizeof colours, "shows %06X where a fresh paint has %06X",
                  static_cast<unsigned>(screen.At(first->x, first->y)),
                  static_cast<unsigned>(painted.At(first->x - boardOrigin.x, first->y - boardOrigin.y)));
    // The first differing pixel is given in board coordinates, to match the painted surface.
    return "the screen shows a stale board: " + std::to_string(differing) + " pixels differ; the first, board (" +
           std::to_string(first->x - boardOrigin.x) + ", " + std::to_string(first->y - boardOrigin.y) + "), " +
           colours;
}
