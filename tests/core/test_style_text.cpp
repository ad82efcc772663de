// Laying out text blocks without a font: every byte is 7 pixels wide and a
// line 15 high, so positions and breaks can be worked out by hand.
#include "zvl_style_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::int32_t Width7(const std::string& S) { return 7 * static_cast<std::int32_t>(S.size()); }

struct TPlaced {
    std::int32_t X, Y;
    std::string Text;
    bool operator==(const TPlaced&) const = default;
};

void PrintTo(const TPlaced& P, std::ostream* OS) { *OS << "(" << P.X << "," << P.Y << ",\"" << P.Text << "\")"; }

struct TLayoutCase {
    const char* Name;
    std::int32_t X, Y, W, H;
    std::string Text;
    TzvlTextLayout Layout;
    std::int32_t Spacing;
    std::vector<TPlaced> Want;
    std::int32_t WantHeight;
};

} // namespace

TEST(TextLayout, PlacesEveryLineInItsBox)
{
    const TLayoutCase Cases[] = {
        {"three lines with spacing", 0, 10, 100, 60, "a\nb\nc", {}, 2, {{0, 10, "a"}, {0, 27, "b"}, {0, 44, "c"}}, 49},
        {"bottom", 0, 10, 100, 60, "a\nb\nc", {txoBottom}, 2, {{0, 21, "a"}, {0, 38, "b"}, {0, 55, "c"}}, 49},
        {"vertically centred", 0, 10, 100, 60, "a\nb\nc", {txoVCenter}, 2, {{0, 15, "a"}, {0, 32, "b"}, {0, 49, "c"}}, 49},
        {"bottom wins over centre", 0, 10, 100, 60, "a", {txoVCenter, txoBottom}, 0, {{0, 55, "a"}}, 15},
        {"block taller than the box", 0, 0, 50, 10, "a\nb", {txoVCenter}, 0, {{0, -10, "a"}, {0, 5, "b"}}, 30},
        {"centred lines", 10, 0, 100, 20, "abc\nab", {txoHCenter}, 0, {{49, 0, "abc"}, {53, 15, "ab"}}, 30},
        {"right wins over centre", 10, 0, 100, 20, "abc", {txoHCenter, txoRight}, 0, {{89, 0, "abc"}}, 15},
        {"no box: centred about x, truncated", 40, 5, 0, 0, "abc", {txoHCenter}, 0, {{30, 5, "abc"}}, 15},
        {"no box: right-aligned ends at x", 40, 5, 0, 0, "abc", {txoRight}, 0, {{19, 5, "abc"}}, 15},
        {"CR, LF and CR LF are one break each", 0, 0, 100, 0, "a\rb\nc\r\nd", {}, 0,
         {{0, 0, "a"}, {0, 15, "b"}, {0, 30, "c"}, {0, 45, "d"}}, 60},
        {"LF CR is two breaks; a final break adds no line", 0, 0, 100, 0, "a\n\rb\n", {}, 0,
         {{0, 0, "a"}, {0, 15, ""}, {0, 30, "b"}}, 45},
        {"empty text", 0, 0, 100, 50, "", {txoBottom}, 3, {}, -3},
        {"words narrower than the box wrap whole", 0, 0, 20, 0, "alpha beta", {txoWrap}, 0,
         {{0, 0, "alpha"}, {0, 15, "beta"}}, 30},
        {"fit width widens the wrap, not the alignment", 0, 0, 20, 0, "alpha b c", {txoWrap, txoFitWidth, txoRight}, 0,
         {{-15, 0, "alpha"}, {-8, 15, " b c"}}, 30},
        {"without fit width the box's width wraps", 0, 0, 20, 0, "alpha b c", {txoWrap, txoRight}, 0,
         {{-15, 0, "alpha"}, {6, 15, " b"}, {6, 30, " c"}}, 45},
        {"a zero width wraps at the widest word", 0, 0, 0, 0, "ab cd efgh", {txoWrap}, 0,
         {{0, 0, "ab"}, {0, 15, "cd"}, {0, 30, "efgh"}}, 45},
        {"an empty line survives wrapping", 0, 0, 100, 0, "a\n\nb", {txoWrap}, 0, {{0, 0, "a"}, {0, 15, ""}, {0, 30, "b"}}, 45},
    };
    for (const TLayoutCase& C : Cases) {
        const zvl::TTextBlockLayout B = zvl::LayoutTextBlock(C.X, C.Y, C.W, C.H, C.Text, C.Layout, C.Spacing, 15, Width7);
        std::vector<TPlaced> Got;
        for (const zvl::TTextLinePlacement& L : B.Lines) Got.push_back({L.X, L.Y, L.Text});
        EXPECT_EQ(Got, C.Want) << C.Name;
        EXPECT_EQ(B.Height, C.WantHeight) << C.Name;
    }
}

TEST(TextLayout, WrapsAtWordsAndDropsSpaceBeforeABreak)
{
    struct {
        const char* Line;
        std::int32_t Width;
        const char* Want;
    } Cases[] = {
        {"alpha beta", 100, "alpha beta"},
        {"alpha beta", 20, "alpha\nbeta"},
        // The space fits after "ab", the next word does not: the space goes.
        {"ab cd", 21, "ab\ncd"},
        // A separator that does not fit moves to the next line; it stays
        // there when the next word fits, and goes when that word wraps too.
        {"ab   cd ef", 28, "ab\n cd\nef"},
        {"ab\tcd", 14, "ab\ncd"},
        // A word wider than the limit stands alone; nothing is cut.
        {"a verylongword b", 21, "a\nverylongword\n b"},
        // A leading separator is kept; the break after it leaves an empty first line.
        {" ab", 7, "\nab"},
        {"", 10, ""},
    };
    for (const auto& C : Cases) EXPECT_EQ(WrapTextLine(C.Line, C.Width, Width7), C.Want) << C.Line << " at " << C.Width;
}

TEST(TextLayout, WrappingEndsForAnyWidth)
{
    const std::string Long(5000, 'x');
    const std::string Text = "a " + Long + " b " + Long;
    for (std::int32_t W : {-5, 0, 1, 7, 100000}) {
        const std::string Out = WrapTextLine(Text, W, Width7);
        std::string Joined;
        for (char Ch : Out)
            if (Ch != '\n') Joined += Ch;
        EXPECT_LE(Joined.size(), Text.size()) << W;
        EXPECT_NE(Out.find(Long), std::string::npos) << "words stay whole at width " << W;
    }
}

TEST(TextLayout, WidestWordStopsAtTheFirstEmptyWord)
{
    EXPECT_EQ(zvl::WidestWordWidth("ab  abcd\tx", Width7), 28);
    EXPECT_EQ(zvl::WidestWordWidth(" abcdef", Width7), 0);
    EXPECT_EQ(zvl::WidestWordWidth("", Width7), 0);
}
