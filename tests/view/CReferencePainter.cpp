/*
 * Paints the board independently of the view, pixel by pixel. It fills the background, then draws
 * the stock, the waste, the foundations and the columns at fixed offsets, and finally inverts the
 * selection. Card images are 24 by 28 pixels, built once for each fill, and clipped to the
 * surface. Pips and rank glyphs come from the artwork's 5-wide '#' grids, inked red or black by
 * the parity of the suit. Covered column and waste cards show only their top ten rows.
 */
#include "tests/view/CReferencePainter.h"

#include "tests/support/ArtworkFacts.h"

namespace {

constexpr int kCardWidth = 24;
constexpr int kCardHeight = 28;
// A column card sits 10 pixels below the one before it, so a covered face shows this many rows.
constexpr int kFaceTopRows = 10;

using artwork::Grid;
using artwork::IsBackSilver;
using artwork::kGlyphs;
using artwork::kPips;

int CountPile(const CCard* pCard)
{
    // Counts by following m_pNext from the given card; a null card gives 0.
    int n = 0;
    for (; pCard; pCard = pCard->m_pNext)
        ++n;
    return n;
}

// Odd suits are red and even ones black: suit 1 is red, suit 0 black.
Pixel InkOf(int nSuit) { return nSuit % 2 ? CReferencePainter::kRed : CReferencePainter::kBlack; }

}  // namespace

void CReferencePainter::Put(CSurface& dst, int x, int y, Pixel p)
{
    // Pixels outside the surface are dropped, so cards near an edge are clipped rather than
    // wrapped.
    if (x >= 0 && y >= 0 && x < dst.Width() && y < dst.Height())
        dst.Set(x, y, p);
}

CSurface CReferencePainter::CardImage(EFill fill)
{
    // Every pixel starts as kNone, which DrawCard treats as transparent.
    CSurface image(kCardWidth, kCardHeight, kNone);
    for (int row = 0; row < kCardHeight; ++row) {
        for (int col = 0; col < kCardWidth; ++col) {
            // Rounded corners: on the top and bottom rows, columns 0, 1 and 21 and up are
            // transparent and 2 to 20 are border. On the rows next to them, 0 and 22 are
            // transparent and 1 and 21 are border. Elsewhere 0 and 22 are border. Column 23 is
            // always transparent.
            const bool edgeRow = row == 0 || row == kCardHeight - 1;
            const bool nextRow = row == 1 || row == kCardHeight - 2;
            bool transparent = col == 23;
            bool border = false;
            if (edgeRow) {
                transparent = transparent || col <= 1 || col >= 21;
                border = !transparent;
            } else if (nextRow) {
                transparent = transparent || col == 0 || col == 22;
                border = col == 1 || col == 21;
            } else {
                border = col == 0 || col == 22;
            }
            if (transparent)
                continue;
            Pixel p = kBlack;
            if (!border)
                p = fill == EFill::Face ? kWhite : (IsBackSilver(col, row) ? kSilver : kTeal);
            image.Set(col, row, p);
        }
    }
    return image;
}

void CReferencePainter::DrawCard(CSurface& dst, int x, int y, EFill fill, int nRows)
{
    // Worked out once for each fill.
    static const CSurface face = CardImage(EFill::Face);
    static const CSurface back = CardImage(EFill::Back);
    const CSurface& image = fill == EFill::Face ? face : back;
    // nRows keeps only the top rows, and kNone pixels leave the destination as it was.
    for (int row = 0; row < nRows; ++row)
        for (int col = 0; col < kCardWidth; ++col)
            if (const Pixel p = image.Row(row)[col]; p != kNone)
                Put(dst, x + col, y + row, p);
}

void CReferencePainter::DrawFace(CSurface& dst, int x, int y) { DrawCard(dst, x, y, EFill::Face, kCardHeight); }

void CReferencePainter::DrawFaceTop(CSurface& dst, int x, int y) { DrawCard(dst, x, y, EFill::Face, kFaceTopRows); }

void CReferencePainter::DrawBack(CSurface& dst, int x, int y) { DrawCard(dst, x, y, EFill::Back, kCardHeight); }

void CReferencePainter::DrawGrid(CSurface& dst, std::string_view strGrid, Pixel ink, int x, int y)
{
    // Character k lands at column k % 5 and row k / 5; k 7 is column 2 of the second row.
    for (int k = 0; k < static_cast<int>(strGrid.size()); ++k)
        if (strGrid[static_cast<std::size_t>(k)] == '#')
            Put(dst, x + k % 5, y + k / 5, ink);
}

void CReferencePainter::DrawPip(CSurface& dst, int nSuit, int x, int y)
{
    // Each of the grid's five rows is drawn one pixel lower than the one before.
    const Grid& grid = kPips[static_cast<std::size_t>(nSuit)];
    for (int row = 0; row < 5; ++row)
        DrawGrid(dst, grid[static_cast<std::size_t>(row)], InkOf(nSuit), x, y + row);
    if (nSuit == 0)
        Put(dst, x + 2, y + 2, kNavy);  // the spade's one navy pixel
}

void CReferencePainter::DrawGlyph(CSurface& dst, int nSuit, int nRank, int x, int y)
{
    // The glyph is chosen by rank, but its ink follows the suit.
    const Grid& grid = kGlyphs[static_cast<std::size_t>(nRank)];
    for (int row = 0; row < 5; ++row)
        DrawGrid(dst, grid[static_cast<std::size_t>(row)], InkOf(nSuit), x, y + row);
}

void CReferencePainter::Invert(CSurface& dst, int left, int top, int right, int bottom)
{
    // XOR with 0xFFFFFF flips the low 24 bits, inverting each colour channel; points off the
    // surface are skipped as in Put.
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (x >= 0 && y >= 0 && x < dst.Width() && y < dst.Height())
                dst.Set(x, y, dst.At(x, y) ^ 0xFFFFFFu);
}

CSurface CReferencePainter::Paint(const CBoard& board)
{
    CSurface s(kWidth, kHeight, kBackground);

    // Face down, with a two-pixel band showing for each of two deeper cards.
    const int nStock = CountPile(board.Stock());
    // Drawn deepest first at y 5, 3 and 1: the top card covers rows 1 to 28, leaving rows 29 to 30
    // and 31 to 32 of the deeper two showing below it.
    if (nStock >= 3)
        DrawBack(s, 0, 5);
    if (nStock >= 2)
        DrawBack(s, 0, 3);
    if (nStock >= 1)
        DrawBack(s, 0, 1);

    // The top card's face, below the bare top edges of up to two more.
    const int nWaste = CountPile(board.Waste());
    // Here the deeper tops go at y 1 and 3 and the full face last at y 5, so their bands show
    // above it instead.
    if (nWaste >= 3)
        DrawFaceTop(s, 24, 1);
    if (nWaste >= 2)
        DrawFaceTop(s, 24, 3);
    if (const CCard* w = board.Waste()) {
        DrawFace(s, 24, 5);
        // The pip sits 16 and the glyph 10 pixels right of the card's left edge, both 2 rows below
        // its top.
        DrawPip(s, w->m_nSuit, 40, 7);
        DrawGlyph(s, w->m_nSuit, w->m_nRank, 34, 7);
    }

    for (int f = 0; f < CBoard::NUM_FOUNDATIONS; ++f) {
        // Foundation f starts at x 48 + 24f; an empty one shows a back.
        const int x = 48 + 24 * f;
        if (const CCard* t = board.Foundation(f)) {
            DrawFace(s, x, 1);
            DrawPip(s, t->m_nSuit, x + 16, 3);
            DrawGlyph(s, t->m_nSuit, t->m_nRank, x + 10, 3);
        } else {
            DrawBack(s, x, 1);
        }
    }

    for (int c = 0; c < CBoard::NUM_COLUMNS; ++c) {
        int k = 0;
        for (const CCard* p = board.Column(c); p; p = p->m_pNext, ++k) {
            const int x = 24 * c;
            // Card k of column c is at x 24c, y 35 + 10k; card 2 of column 3 is at (72, 55).
            const int y = 35 + 10 * k;
            if (p->m_pNext)
                DrawFaceTop(s, x, y);
            else
                DrawFace(s, x, y);
            DrawPip(s, p->m_nSuit, x + 16, y + 2);
            DrawGlyph(s, p->m_nSuit, p->m_nRank, x + 10, y + 2);
        }
    }

    switch (board.SelKind()) {
    case CBoard::SEL_WASTE:
        // Right and bottom are exclusive: x 24 to 46 and y 5 to 32 cover the waste card's 23
        // visible columns and 28 rows.
        Invert(s, 24, 5, 47, 33);
        break;
    case CBoard::SEL_FOUNDATION:
        Invert(s, 48 + 24 * board.SelPile(), 1, 71 + 24 * board.SelPile(), 29);
        break;
    case CBoard::SEL_COLUMN: {
        const int c = board.SelPile();
        const int k = board.SelCard();
        const int n = CountPile(board.Column(c));
        // From the selected card's top to the bottom of the column's last card.
        Invert(s, 24 * c, 35 + 10 * k, 24 * c + 23, 35 + 10 * (n - 1) + 28);
        break;
    }
    default:
        break;
    }
    return s;
}
