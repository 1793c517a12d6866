/*
 * Tests of CFontFace, which measures, draws and line-wraps UTF-8 text from the bitmap glyph table
 * in glyphs. Most tests run over every face in kFaces: they draw in kInk onto a CSurface filled
 * with kPaper, then compare pixels, ink boxes and widths. The checks cover the table's metrics,
 * glyphs sharing a baseline, drawing that writes only the given colour, and widths that add up.
 * They also cover unknown or ill-formed input behaving as '?', and clipped drawing matching an
 * unclipped reference. The FontClip and FontWrap parameterised suites take their cases from
 * ClipCase and WrapCase.
 */
#include "platform/font/CFontFace.h"

#include "platform/font/GlyphTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The faces each test loops over. An out-of-range face value is expected to behave as Normal12.
const CFontFace::Face kFaces[] = {CFontFace::Normal11, CFontFace::Normal12, CFontFace::Bold12};

// Paper and ink differ, so any pixel that is not kPaper was drawn.
constexpr Pixel kPaper = PixelFromRGB(0xAB, 0xCD, 0xEF);
constexpr Pixel kInk = PixelFromRGB(0x12, 0x34, 0x56);

// UTF-8 of a character of the table (all below U+0100).
std::string Utf8(char32_t ch)
{
    // One byte below 0x80. Otherwise the two-byte form 110xxxxx 10xxxxxx is used; for U+00C0, 0xC0
    // >> 6 = 3 gives 0xC3, and 0xC0 & 0x3F = 0 gives 0x80.
    if (ch < 0x80)
        return std::string(1, static_cast<char>(ch));
    return {static_cast<char>(0xC0 | (ch >> 6)), static_cast<char>(0x80 | (ch & 0x3F))};
}

std::string AllGlyphs()
{
    // Every glyph of the table in table order, used as a long text that touches every glyph.
    std::string text;
    for (int i = 0; i < glyphs::kGlyphCount; ++i)
        text += Utf8(glyphs::GlyphChar(i));
    return text;
}

// Space and no-break space: the glyphs expected to have an empty ink box.
bool IsBlank(char32_t ch) { return ch == U' ' || ch == 0xA0; }

// Bounding box of the pixels that are not paper; empty when there are none.
CRect InkBounds(const CSurface& surface)
{
    // The box starts inverted, so the first ink pixel sets all four edges. Edges are exclusive,
    // hence x + 1 and y + 1. With no ink the box stays inverted, and the empty CRect{} is
    // returned.
    CRect box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (int y = 0; y < surface.Height(); ++y)
        for (int x = 0; x < surface.Width(); ++x)
            if (surface.At(x, y) != kPaper) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x + 1);
                box.bottom = std::max(box.bottom, y + 1);
            }
    return box.IsEmpty() ? CRect{} : box;
}

// The default pen at (8, 4) leaves a margin, so ink is not cut off by the surface edge.
CSurface Drawn(const CFontFace& font, const std::string& text, int width, int height, CPoint pt = {8, 4})
{
    CSurface surface(width, height, kPaper);
    font.DrawText(surface, pt, text, kInk);
    return surface;
}

// The face's style, as the glyph table records it.
int PixelSize(const CFontFace& font) { return glyphs::kFaceStyles[font.GetFace()].m_nPixelSize; }
bool IsBold(const CFontFace& font) { return glyphs::kFaceStyles[font.GetFace()].m_bBold; }

std::string FaceName(CFontFace::Face face)
{
    // Labels the SCOPED_TRACE output with the face's enum value.
    return "face " + std::to_string(static_cast<int>(face));
}

TEST(FontFace, FacesDiffer)
{
    const CFontFace normal11(CFontFace::Normal11), normal12(CFontFace::Normal12), bold12(CFontFace::Bold12);
    EXPECT_EQ(PixelSize(normal11), 11);
    EXPECT_EQ(PixelSize(normal12), 12);
    EXPECT_EQ(PixelSize(bold12), 12);
    EXPECT_FALSE(IsBold(normal12));
    EXPECT_TRUE(IsBold(bold12));

    const std::string text = "Deal again?";
    EXPECT_LT(normal11.TextWidth(text), normal12.TextWidth(text));
    // At the same pixel size, bold text is expected to be wider than normal text.
    EXPECT_LT(normal12.TextWidth(text), bold12.TextWidth(text));
    EXPECT_LE(normal11.LineHeight(), normal12.LineHeight());
    EXPECT_NE(Drawn(normal12, text, 100, 24), Drawn(bold12, text, 100, 24));

    // A face value of 7 is expected to fall back to Normal12 in both GetFace and in measuring.
    const CFontFace unknown(static_cast<CFontFace::Face>(7));
    EXPECT_EQ(unknown.GetFace(), CFontFace::Normal12);
    EXPECT_EQ(unknown.TextWidth(text), normal12.TextWidth(text));
}

TEST(FontFace, TableIsWellFormed)
{
    for (CFontFace::Face face : kFaces) {
        SCOPED_TRACE(FaceName(face));
        // The record is read directly, so that each glyph's bits can be checked against the size
        // of the face's bitmap.
        const glyphs::CFaceRecord& record = glyphs::g_aFaceTable[face];
        const CFontFace font(face);
        EXPECT_GT(font.Ascent(), PixelSize(font) / 2);
        EXPECT_GT(font.Descent(), 0);
        EXPECT_GE(font.LineHeight(), font.Ascent() + font.Descent());
        EXPECT_LE(font.LineHeight(), 2 * PixelSize(font));
        for (int i = 0; i < glyphs::kGlyphCount; ++i) {
            const char32_t ch = glyphs::GlyphChar(i);
            SCOPED_TRACE("U+" + std::to_string(static_cast<unsigned>(ch)));
            const glyphs::CGlyphRecord& glyph = record.m_pGlyphs[i];
            EXPECT_GT(glyph.m_nAdvance, 0);
            // A glyph's width * height bits starting at its bit offset must fit in the bitmap; for
            // example, a 5 by 7 glyph at bit 100 needs 135 <= m_nBitBytes * 8.
            EXPECT_LE(glyph.m_nBitOffset + glyph.m_nWidth * glyph.m_nHeight, record.m_nBitBytes * 8);
            const CRect box = font.CharInkBox(ch);
            // Only the blank characters may have no ink, so a visible glyph that draws nothing
            // fails here.
            EXPECT_EQ(box.IsEmpty(), IsBlank(ch));
            if (!box.IsEmpty()) {
                // Every glyph fits its line box, accented capitals included.
                EXPECT_GE(box.top, 0);
                EXPECT_LE(box.bottom, font.LineHeight());
            }
        }
    }
}

// Every glyph draws exactly its ink box, relative to the point given: ink
// touches each edge of the box and nothing lies outside it.
TEST(FontFace, EachGlyphDrawsItsInkBox)
{
    const CPoint pt{12, 5};
    for (CFontFace::Face face : kFaces) {
        SCOPED_TRACE(FaceName(face));
        const CFontFace font(face);
        for (int i = 0; i < glyphs::kGlyphCount; ++i) {
            const char32_t ch = glyphs::GlyphChar(i);
            SCOPED_TRACE("U+" + std::to_string(static_cast<unsigned>(ch)));
            const CSurface surface = Drawn(font, Utf8(ch), 40, 30, pt);
            const CRect expected = font.CharInkBox(ch);
            // CharInkBox is relative to the pen, and Offset moves it to surface coordinates; a
            // blank glyph must leave the surface untouched.
            EXPECT_EQ(InkBounds(surface), expected.IsEmpty() ? CRect{} : expected.Offset(pt));
        }
    }
}

TEST(FontFace, GlyphsSitOnTheBaseline)
{
    for (CFontFace::Face face : kFaces) {
        SCOPED_TRACE(FaceName(face));
        const CFontFace font(face);
        const CRect H = font.CharInkBox('H'), x = font.CharInkBox('x'), g = font.CharInkBox('g');
        const CRect p = font.CharInkBox('p'), A = font.CharInkBox(0xC0);
        // H and x end exactly at Ascent, so Ascent is the baseline's distance below the pen. The
        // descenders g and p go below it to the same depth.
        EXPECT_EQ(H.bottom, font.Ascent());
        EXPECT_EQ(x.bottom, font.Ascent());
        EXPECT_GT(x.top, H.top);
        EXPECT_GT(g.bottom, font.Ascent());
        EXPECT_EQ(p.bottom, g.bottom);
        EXPECT_LT(A.top, H.top);  // the grave accent rises above the capital
        EXPECT_EQ(A.bottom, font.Ascent());
    }
}

TEST(FontFace, WritesOnlyTheColourGiven)
{
    const std::string text = AllGlyphs();
    for (CFontFace::Face face : kFaces) {
        SCOPED_TRACE(FaceName(face));
        const CFontFace font(face);
        // The surface is the text's width and line height, plus a margin of 8 on each side.
        CSurface first(font.TextWidth(text) + 16, font.LineHeight() + 8, kPaper);
        font.DrawText(first, {8, 4}, text, kInk);
        int nInk = 0;
        for (Pixel pixel : first.Pixels()) {
            // No pixel may be a blend of the two colours; the assertion stops at the first one and
            // prints it in hex.
            ASSERT_TRUE(pixel == kPaper || pixel == kInk) << std::hex << pixel;
            nInk += pixel == kInk;
        }
        // This floor catches a drawing that inks nothing or almost nothing.
        EXPECT_GT(nInk, 1000);

        // Another colour on another background inks the same pixels.
        const Pixel paper = PixelFromRGB(0, 160, 0), ink = PixelFromRGB(255, 255, 255);
        CSurface second(first.Width(), first.Height(), paper);
        font.DrawText(second, {8, 4}, text, ink);
        for (std::size_t i = 0; i < first.Pixels().size(); ++i)
            ASSERT_EQ(first.Pixels()[i] == kInk, second.Pixels()[i] == ink) << i;
    }
}

TEST(FontFace, WidthsAddUp)
{
    // The text includes a two-byte UTF-8 character, which is drawn below as a single piece.
    const std::string text = "Kings, Queens & 10 \xC3\x84sse";
    for (CFontFace::Face face : kFaces) {
        SCOPED_TRACE(FaceName(face));
        const CFontFace font(face);
        EXPECT_EQ(font.TextWidth(""), 0);
        // The width of a concatenation equals the sum of its parts' widths; no pair of characters
        // changes the total.
        EXPECT_EQ(font.TextWidth("Kings, Queens"), font.TextWidth("Kings,") + font.TextWidth(" Queens"));

        int sum = 0;
        for (int i = 0; i < glyphs::kGlyphCount; ++i)
            sum += font.CharWidth(glyphs::GlyphChar(i));
        EXPECT_EQ(font.TextWidth(AllGlyphs()), sum);
        // TextExtent is expected to be the text width by one line height.
        EXPECT_EQ(font.TextExtent(text), (CSize{font.TextWidth(text), font.LineHeight()}));

        // Drawing the text moves the pen by each character's width.
        const int width = font.TextWidth(text) + 16;
        const CSurface whole = Drawn(font, text, width, 24);
        CSurface pieces(width, 24, kPaper);
        CPoint pen{8, 4};
        // Each piece is one character, and the two-byte sequence stays whole.
        for (const char* piece : {"K", "i", "n", "g", "s", ",", " ", "Q", "u", "e", "e", "n", "s", " ", "&", " ", "1",
                                  "0", " ", "\xC3\x84", "s", "s", "e"}) {
            font.DrawText(pieces, pen, piece, kInk);
            pen.x += font.TextWidth(piece);
        }
        EXPECT_EQ(pen.x - 8, font.TextWidth(text));
        // Drawing the pieces at advancing pens must match drawing the whole text pixel for pixel.
        // So DrawText places each glyph at the pen plus the running sum of the widths.
        EXPECT_EQ(whole, pieces);
    }
}

// Characters outside the table and ill-formed bytes draw and measure as '?'.
TEST(FontFace, UnknownAndInvalidDrawAsQuestionMarks)
{
    // A text, and an ASCII text that must measure and draw the same.
    struct Case {
        std::string text;
        std::string same;
    };
    const Case cases[] = {
        {"\xE2\x82\xAC", "?"},                  // the euro sign is not in the table
        {"\xF0\x9F\x82\xA1", "?"},              // nor a playing card
        {"\t", "?"},                            // control characters
        {std::string("a\0b", 3), "a?b"},
        {"\x7F", "?"},
        {"\xC2\x85", "?"},                      // a C1 control
        {"a\xFF" "b", "a?b"},                   // stray byte
        {"\xE2\x82", "?"},                      // cut short
        {"\xE2\x82" "A", "?A"},
        {"\xC0\xAF", "??"},                     // overlong
        {"\xED\xA0\x80", "???"},                // surrogate
        {"\xF4\x90\x80\x80", "????"},           // past U+10FFFF
        {"\xC3", "?"},                          // lead byte at the end
    };
    for (CFontFace::Face face : kFaces) {
        const CFontFace font(face);
        for (const Case& c : cases) {
            SCOPED_TRACE(FaceName(face) + " " + c.same);
            EXPECT_EQ(font.TextWidth(c.text), font.TextWidth(c.same));
            EXPECT_EQ(Drawn(font, c.text, 60, 24), Drawn(font, c.same, 60, 24));
        }
        // A valid two-byte character from the table must not turn into '?' too, or every case
        // above would pass trivially.
        EXPECT_NE(Drawn(font, "\xC3\xA9", 60, 24), Drawn(font, "?", 60, 24));
    }
}

// The surface size, the pen, and a clip rectangle in surface coordinates; the name becomes the
// test's suffix.
struct ClipCase {
    const char* name;
    int nWidth;
    int nHeight;
    CPoint pt;
    CRect clip;
};

// gtest prints a case by its name.
void PrintTo(const ClipCase& c, std::ostream* os) { *os << c.name; }

class FontClip : public ::testing::TestWithParam<ClipCase> {};

// A clipped drawing matches an unclipped one inside the clip and the surface
// and leaves every other pixel alone.
TEST_P(FontClip, MatchesUnclippedInsideOnly)
{
    const ClipCase& c = GetParam();
    // The text has descenders and a two-byte character, so clipping cuts ink both high and low.
    const std::string text = "Jig \xC3\x80gypt";
    for (CFontFace::Face face : kFaces) {
        SCOPED_TRACE(FaceName(face));
        const CFontFace font(face);
        const int margin = 8;
        // The reference is drawn with a margin all round, so none of its ink is clipped.
        const CSurface reference = Drawn(font, text, font.TextWidth(text) + 2 * margin,
                                         font.LineHeight() + 2 * margin, {margin, margin});

        CSurface surface(c.nWidth, c.nHeight, kPaper);
        font.DrawText(surface, c.pt, text, kInk, c.clip);
        for (int y = 0; y < surface.Height(); ++y)
            for (int x = 0; x < surface.Width(); ++x) {
                // The pen may be INT_MIN or INT_MAX, so x - pt.x is computed in 64 bits; x = 0
                // with pt.x = INT_MIN gives 2^31, which an int cannot hold.
                const long long rx = static_cast<long long>(x) - c.pt.x + margin;
                const long long ry = static_cast<long long>(y) - c.pt.y + margin;
                Pixel expected = kPaper;
                // Ink is expected only where the clip contains the pixel and the shifted point
                // falls within the reference; every other pixel must stay paper.
                if (c.clip.Contains({x, y}) && rx >= 0 && ry >= 0 && rx < reference.Width() && ry < reference.Height())
                    expected = reference.At(static_cast<int>(rx), static_cast<int>(ry));
                ASSERT_EQ(surface.At(x, y), expected) << "at " << x << "," << y;
            }
    }
}

// The cases cover pens at the int extremes, empty and inverted clips that draw nothing, clips off
// or larger than the surface, and a zero-size surface.
INSTANTIATE_TEST_SUITE_P(
    Cases, FontClip,
    ::testing::Values(ClipCase{"unclipped", 90, 20, {2, 2}, {0, 0, 90, 20}},
                      ClipCase{"inside_rect", 90, 20, {0, 0}, {5, 3, 25, 9}},
                      ClipCase{"rect_cuts_a_glyph", 90, 20, {3, 1}, {6, 0, 9, 20}},
                      ClipCase{"negative_x", 90, 20, {-13, 1}, {0, 0, 90, 20}},
                      ClipCase{"negative_y", 90, 20, {3, -7}, {0, 0, 90, 20}},
                      ClipCase{"negative_both", 90, 20, {-20, -9}, {-50, -50, 90, 20}},
                      ClipCase{"past_right_and_bottom", 60, 20, {40, 12}, {0, 0, 60, 20}},
                      ClipCase{"rect_larger_than_surface", 40, 10, {1, -2}, {-100, -100, 1000, 1000}},
                      ClipCase{"rect_partly_off_surface", 60, 20, {-4, 3}, {-5, 4, 30, 100}},
                      ClipCase{"rect_off_surface", 60, 20, {0, 0}, {70, 0, 90, 20}},
                      ClipCase{"empty_rect", 60, 20, {0, 0}, {10, 2, 10, 20}},
                      ClipCase{"inverted_rect", 60, 20, {0, 0}, {30, 15, 10, 5}},
                      ClipCase{"far_left", 60, 20, {INT_MIN, 0}, {0, 0, 60, 20}},
                      ClipCase{"far_right", 60, 20, {INT_MAX, 0}, {0, 0, 60, 20}},
                      ClipCase{"far_up", 60, 20, {0, INT_MIN}, {0, 0, 60, 20}},
                      ClipCase{"far_down", 60, 20, {0, INT_MAX}, {0, 0, 60, 20}},
                      ClipCase{"empty_surface", 0, 0, {0, 0}, {0, 0, 60, 20}}),
    [](const ::testing::TestParamInfo<ClipCase>& param) { return std::string(param.param.name); });

// The width is given through a text, so the cases do not depend on the face's pixel widths.
struct WrapCase {
    std::string text;
    std::string fit;  // the width is the width of this text plus nDelta
    int nDelta;
    std::vector<std::string> lines;
};

// Names the case in the test list: bytes outside printable ASCII as \xNN.
std::string Escaped(const std::string& text)
{
    std::string out;
    for (unsigned char ch : text) {
        // Printable ASCII is kept. Any other byte becomes \x and two upper-case hex digits, so
        // 0xC3 prints as \xC3, and 8 bytes hold those four characters and the NUL.
        if (ch >= 0x20 && ch < 0x7F) {
            out += static_cast<char>(ch);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", ch);
            out += buf;
        }
    }
    return out;
}

// A fit text longer than 20 bytes, such as kWide, prints as "(wide)". showpos gives the delta a
// sign, as in +0 or -1.
void PrintTo(const WrapCase& c, std::ostream* os)
{
    *os << '"' << Escaped(c.text) << "\" in \"" << Escaped(c.fit.size() > 20 ? "(wide)" : c.fit) << "\" "
        << std::showpos << c.nDelta;
}

class FontWrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(FontWrap, BreaksLines)
{
    const WrapCase& c = GetParam();
    const CFontFace font(CFontFace::Normal12);
    // Every wrap case uses Normal12.
    EXPECT_EQ(font.WrapText(c.text, font.TextWidth(c.fit) + c.nDelta), c.lines);
}

// Forty W's: wider than any text with kWide as its fit, so only hard breaks split those lines.
const std::string kWide(40, 'W');

// \n, \r\n and a lone \r each end one line, while \n\r counts as two breaks. A trailing break
// leaves a final empty line, and empty text gives one empty line.
INSTANTIATE_TEST_SUITE_P(
    HardBreaks, FontWrap,
    ::testing::Values(WrapCase{"", kWide, 0, {""}}, WrapCase{"abc", kWide, 0, {"abc"}},
                      WrapCase{"a\nb", kWide, 0, {"a", "b"}}, WrapCase{"a\r\nb", kWide, 0, {"a", "b"}},
                      WrapCase{"a\rb", kWide, 0, {"a", "b"}}, WrapCase{"a\n\nb", kWide, 0, {"a", "", "b"}},
                      WrapCase{"a\r\n\r\nb", kWide, 0, {"a", "", "b"}}, WrapCase{"a\n\r\nb", kWide, 0, {"a", "", "b"}},
                      WrapCase{"a\n", kWide, 0, {"a", ""}}, WrapCase{"\n", kWide, 0, {"", ""}},
                      WrapCase{"\r\n\r\n", kWide, 0, {"", "", ""}}, WrapCase{"a\n\rb", kWide, 0, {"a", "", "b"}}));

// Lines break at spaces, and the spaces at a break are dropped. Leading and inner spaces stay, and
// the no-break space never breaks.
INSTANTIATE_TEST_SUITE_P(
    SoftBreaks, FontWrap,
    ::testing::Values(
        WrapCase{"one two", "one two", 0, {"one two"}},           // exact fit
        WrapCase{"one two", "one two", -1, {"one", "two"}},       // one pixel short
        WrapCase{"one two three", "one two", 0, {"one two", "three"}},
        WrapCase{"one two three", "one two t", 0, {"one two", "three"}},
        WrapCase{"one   two", "one", 0, {"one", "two"}},          // spaces at the break go
        WrapCase{"one   two", "one ", 0, {"one", "two"}},
        WrapCase{"a  b", kWide, 0, {"a  b"}},                     // spaces inside stay
        WrapCase{"  indented", kWide, 0, {"  indented"}},
        WrapCase{"abc   ", "abc", 0, {"abc"}},                   // trailing spaces that overflow
        WrapCase{"      ", " ", 0, {""}},
        WrapCase{"one two\nthree four", "one two", 0, {"one two", "three", "four"}},
        WrapCase{"a\xC2\xA0" "b c", "a\xC2\xA0" "b c", -1, {"a\xC2\xA0" "b", "c"}}));  // no break at NBSP

// A word wider than the width is split between characters. A width of zero or less puts one
// character on each line. An ill-formed byte is kept as it is, while it is measured as '?'.
INSTANTIATE_TEST_SUITE_P(
    LongWords, FontWrap,
    ::testing::Values(WrapCase{"xxxxxxxx", "xxx", 0, {"xxx", "xxx", "xx"}},
                      WrapCase{"xxxxxxxx", "xxx", -1, {"xx", "xx", "xx", "xx"}},
                      WrapCase{"a xxxxxx b", "xxx", 0, {"a", "xxx", "xxx", "b"}},
                      WrapCase{"\xC3\xA9\xC3\xA9\xC3\xA9", "\xC3\xA9", 0, {"\xC3\xA9", "\xC3\xA9", "\xC3\xA9"}},
                      WrapCase{"ab\xFF" "cd", "ab?", 0, {"ab\xFF", "cd"}},  // ill-formed bytes stay intact
                      WrapCase{"ab c", "", 0, {"a", "b", "c"}},             // zero width: a character a line
                      WrapCase{"ab", "", -50, {"a", "b"}}));

// Over a long text and every width: no line is wider than the width unless
// it holds a single character, and no character other than a space at a
// break is lost or reordered.
TEST(FontWrapText, KeepsEveryCharacterWithinTheWidth)
{
    const std::string text =
        "The object of the game is to build eight foundations up in suit from Ace to King.\r\n"
        "Columns build down in alternating colours; an empty column takes only a King.\n\n"
        "Supercalifragilisticexpialidocious  words  break  anywhere.";
    // Only the non-space characters are compared, because wrapping may drop spaces at a break and
    // the break characters themselves.
    std::string letters;
    for (char ch : text)
        if (ch != ' ' && ch != '\r' && ch != '\n')
            letters += ch;

    for (CFontFace::Face face : kFaces) {
        const CFontFace font(face);
        // Every width from 1 to 240 is tried, so a break falls at each position in the text.
        for (int width = 1; width <= 240; ++width) {
            SCOPED_TRACE(FaceName(face) + " width " + std::to_string(width));
            const std::vector<std::string> lines = font.WrapText(text, width);
            std::string joined;
            for (const std::string& line : lines) {
                // A one-character line may exceed the width. The text is ASCII, so size() counts
                // characters.
                if (line.size() > 1) {
                    EXPECT_LE(font.TextWidth(line), width) << line;
                }
                for (char ch : line)
                    if (ch != ' ')
                        joined += ch;
            }
            ASSERT_EQ(joined, letters);
            // The "\n\n" in the text must give an empty line at every width.
            EXPECT_NE(std::find(lines.begin(), lines.end(), ""), lines.end());  // the empty line stays
        }
    }
}

}  // namespace
