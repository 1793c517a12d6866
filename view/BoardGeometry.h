#pragma once
// The board's grid, in board pixels, origin at the top left: ten slots
// across, the top row of stock, waste and foundations, and the columns below
// it fanned down. Painting, the tap table and anything that taps the board
// from outside (the solver's gestures) read it here.

namespace geometry {

inline constexpr int kWidth = 240;
inline constexpr int kHeight = 320;

inline constexpr int kSlot = 24;
inline constexpr int kCardImageWidth = 24;
inline constexpr int kCardWidth = kCardImageWidth - 1;  // the image's last column is transparent
inline constexpr int kCardHeight = 28;
inline constexpr int kPipWidth = 6;
inline constexpr int kGlyphWidth = 5;
inline constexpr int kTopRowY = 1;  // the stock's top card and the foundations
// The stock and the waste show their top card and, as bands of two rows,
// up to two cards beneath it.
inline constexpr int kStackShown = 3;
inline constexpr int kBand = 2;
inline constexpr int kWasteX = kSlot;
inline constexpr int kWasteY = kTopRowY + kBand * (kStackShown - 1);
inline constexpr int kFoundationX = 2 * kSlot;
inline constexpr int kTopRowHeight = 28;  // taps above this row act on the top row
inline constexpr int kColumnsTop = 35;
inline constexpr int kFan = 10;
// A face's marks, from the card's top-left corner.
inline constexpr int kGlyphX = 10;
inline constexpr int kPipX = 16;
inline constexpr int kMarkY = 2;

constexpr int FoundationX(int f) { return kFoundationX + kSlot * f; }
constexpr int ColumnX(int c) { return kSlot * c; }
constexpr int ColumnCardY(int k) { return kColumnsTop + kFan * k; }

// Points well inside the tap regions: the middle of a slot across, and of
// the top row or of a column card's own band of the fan down.
struct CTapPoint {
    int m_nX;
    int m_nY;
    bool operator==(const CTapPoint&) const = default;
};
inline constexpr int kTopRowTapY = kTopRowHeight / 2;
constexpr CTapPoint StockTap() { return {kSlot / 2, kTopRowTapY}; }
constexpr CTapPoint WasteTap() { return {kWasteX + kSlot / 2, kTopRowTapY}; }
constexpr CTapPoint FoundationTap(int f) { return {FoundationX(f) + kSlot / 2, kTopRowTapY}; }
constexpr CTapPoint CardTap(int c, int k) { return {ColumnX(c) + kSlot / 2, ColumnCardY(k) + kFan / 2}; }

}  // namespace geometry
