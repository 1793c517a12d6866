#pragma once
// The keyboard focus ring as a host draws it over its scaled picture, never
// into the game's screen: a black band outside a yellow one, each two device
// pixels wide, just outside the focused place, so that it shows on the green
// board, on white cards and on black bars alike.

#include "platform/gfx/Geometry.h"
#include "platform/gfx/Pixel.h"

#include <array>

namespace focusring {

inline constexpr int kBandWidth = 2;  // device pixels
inline constexpr Pixel kInner = PixelFromRGB(255, 230, 0);
inline constexpr Pixel kOuter = PixelFromRGB(0, 0, 0);

// All the ring covers around a place's box in device pixels.
constexpr CRect Bounds(const CRect& box)
{
    return {box.left - 2 * kBandWidth, box.top - 2 * kBandWidth, box.right + 2 * kBandWidth,
            box.bottom + 2 * kBandWidth};
}

// The four sides of a frame of the given width just inside `outer`.
constexpr std::array<CRect, 4> Frame(const CRect& outer, int width)
{
    return {CRect{outer.left, outer.top, outer.right, outer.top + width},
            CRect{outer.left, outer.bottom - width, outer.right, outer.bottom},
            CRect{outer.left, outer.top + width, outer.left + width, outer.bottom - width},
            CRect{outer.right - width, outer.top + width, outer.right, outer.bottom - width}};
}

struct CBand {
    CRect rect;
    Pixel color;
};

// The eight rectangles of the ring round a box, outer band first.
constexpr std::array<CBand, 8> Bands(const CRect& box)
{
    const CRect outer = Bounds(box);
    const CRect inner{outer.left + kBandWidth, outer.top + kBandWidth, outer.right - kBandWidth,
                      outer.bottom - kBandWidth};
    const auto o = Frame(outer, kBandWidth);
    const auto i = Frame(inner, kBandWidth);
    return {CBand{o[0], kOuter}, CBand{o[1], kOuter}, CBand{o[2], kOuter}, CBand{o[3], kOuter},
            CBand{i[0], kInner}, CBand{i[1], kInner}, CBand{i[2], kInner}, CBand{i[3], kInner}};
}

}  // namespace focusring
