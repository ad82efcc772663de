// Rotated shapes, the style's arrows and anti-aliased lines on a canvas that
// records the polygons it is asked to fill and keeps its pixels in a map.
#include "zvl_nullcanvas.h"
#include "zvl_shapes_canvas.h"
#include "zvl_style.h"

#include <gtest/gtest.h>

#include <map>
#include <numbers>
#include <utility>
#include <vector>

// Found by the test framework next to TPoint, in the global namespace.
static void PrintTo(const TPoint& P, std::ostream* OS) { *OS << "(" << P.X << "," << P.Y << ")"; }

namespace {

constexpr long double Pi = std::numbers::pi_v<long double>;

using TPolygon = std::vector<TPoint>;

class TShapeCanvas : public ctest::TNullCanvas {
public:
    TShapeCanvas() : TNullCanvas(MakeRect(0, 0, 20, 20)) {}
    std::vector<TPolygon> Polygons;
    std::vector<std::vector<std::int32_t>> Lines;
    std::map<std::pair<int, int>, TzvlColor> Pixels;

    void FillPolygon(const TPoint* P, int N, bool) override { Polygons.emplace_back(P, P + N); }
    TzvlColor ReadPixel(std::int32_t X, std::int32_t Y) override
    {
        auto It = Pixels.find({X, Y});
        return It == Pixels.end() ? 0x00FF0000 : It->second & 0xFFFFFF;
    }
    void WritePixel(std::int32_t X, std::int32_t Y, TzvlColor C) override { Pixels[{X, Y}] = C; }

protected:
    void NativeLine(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2) override
    {
        Lines.push_back({X1, Y1, X2, Y2});
    }
};

// A builder that makes as many points as asked, spread over the box.
template <int N>
int PointsOnAStar(TPoint TL, TPoint BR, TPoint* P)
{
    for (int I = 0; I < N; ++I) P[I] = {I % 2 ? TL.X : BR.X, TL.Y + (BR.Y - TL.Y) * I / (N - 1)};
    return N;
}

} // namespace

TEST(Shapes, ArrowTrianglesFitTheirRectangle)
{
    struct {
        const char* Name;
        std::int32_t L, T, R, B;
        long double Angle;
        TPolygon Want;
    } Cases[] = {
        // Scaling about the centre may overshoot the rectangle by a pixel.
        {"down", 0, 0, 7, 5, 3 * Pi / 2, {{7, 0}, {3, 4}, {-1, 0}}},
        {"right", 0, 0, 7, 5, 0, {{-1, 0}, {7, 2}, {-1, 4}}},
        {"up", 0, 0, 7, 5, Pi / 2, {{-1, 4}, {3, 0}, {7, 4}}},
        // 4 x 1.125 rounds to the even 4, not up to 5.
        {"left", 10, 20, 13, 29, Pi, {{12, 28}, {10, 24}, {12, 20}}},
    };
    for (const auto& C : Cases) {
        TShapeCanvas Canvas;
        FillArrowTriangle(&Canvas, C.L, C.T, C.R, C.B, C.Angle);
        ASSERT_EQ(Canvas.Polygons.size(), 1u) << C.Name;
        EXPECT_EQ(Canvas.Polygons[0], C.Want) << C.Name;
    }
}

TEST(Shapes, StyleArrowsPointWhereTheyAreHeaded)
{
    TzvlStyle* S = New<TzvlStyle>();
    TShapeCanvas Canvas;
    const TzvlArrowHeading Headings[] = {ahUp, ahDown, ahLeft, ahRight};
    for (TzvlArrowHeading H : Headings) S->PaintArrow(&Canvas, 0, 0, 8, 6, H);
    Free(S);
    ASSERT_EQ(Canvas.Polygons.size(), 4u);
    const TPoint Tips[] = {{3, 0}, {3, 4}, {-1, 2}, {7, 2}};
    for (int I = 0; I < 4; ++I) EXPECT_EQ(Canvas.Polygons[I][1], Tips[I]) << "heading " << I;
}

TEST(Shapes, BoxesWithoutExtentDrawNothing)
{
    struct {
        std::int32_t W, H;
    } Boxes[] = {{0, 6}, {8, 0}, {1, 6}, {8, 1}, {2, 2}, {0, 0}, {-3, 6}};
    TShapeCanvas Canvas;
    TzvlStyle* S = New<TzvlStyle>();
    for (const auto& Box : Boxes)
        for (TzvlArrowHeading H : {ahUp, ahDown, ahLeft, ahRight}) S->PaintArrow(&Canvas, 5, 5, Box.W, Box.H, H);
    Free(S);
    EXPECT_TRUE(Canvas.Polygons.empty());
    // Three pixels each way is the smallest box an arrow is drawn in.
    FillArrowTriangle(&Canvas, 0, 0, 2, 2, 0);
    EXPECT_EQ(Canvas.Polygons.size(), 1u);
}

TEST(Shapes, OnlyTheFillablePointCountsAreDrawn)
{
    TShapeCanvas Canvas;
    PaintRotatedShape(&Canvas, {0, 0}, {20, 20}, PointsOnAStar<13>, 0.3L);
    PaintRotatedShape(&Canvas, {0, 0}, {20, 20}, PointsOnAStar<14>, 0.3L);
    PaintRotatedShape(&Canvas, {0, 0}, {20, 20}, PointsOnAStar<35>, 0.3L);
    ASSERT_EQ(Canvas.Polygons.size(), 2u);
    EXPECT_EQ(Canvas.Polygons[0].size(), 13u);
    EXPECT_EQ(Canvas.Polygons[1].size(), 35u);
}

TEST(Shapes, StraightWuLinesArePlainLinesInTheColour)
{
    TShapeCanvas Canvas;
    DrawWuLine(&Canvas, {0, 3}, {10, 3}, clShadow1);
    DrawWuLine(&Canvas, {4, 9}, {4, 2}, 0xFF00FF00);
    EXPECT_EQ(Canvas.Lines, (std::vector<std::vector<std::int32_t>>{{0, 3, 10, 3}, {4, 9, 4, 2}}));
    EXPECT_EQ(Canvas.DrawColor(), 0xFF00FF00u);
    EXPECT_TRUE(Canvas.Pixels.empty());
}

TEST(Shapes, WuLinesBlendTwoPixelsAcrossTheirPath)
{
    TShapeCanvas Canvas;
    // 45 degrees: each pixel on the diagonal gets the full colour, end points
    // included, and its neighbour keeps the background.
    DrawWuLine(&Canvas, {10, 10}, {0, 0}, 0xFF0000FF);
    for (int I = 0; I <= 10; ++I) {
        EXPECT_EQ(Canvas.Pixels.at({I, I}), 0xFF0000FFu) << I;
        EXPECT_EQ(Canvas.Pixels.at({I + 1, I}), 0xFFFF0000u) << I;
    }
    EXPECT_EQ(Canvas.Pixels.size(), 22u);

    // Mostly horizontal, rising: y moves by a quarter per column and the
    // colour is shared between the two rows it falls between.
    Canvas.Pixels.clear();
    DrawWuLine(&Canvas, {0, 4}, {4, 3}, 0xFF0000FF);
    EXPECT_EQ(Canvas.Pixels.at({0, 4}), 0xFF0000FFu);
    EXPECT_EQ(Canvas.Pixels.at({1, 3}), 0xFFBF0040u) << "y = 3.75: a quarter on row 3";
    EXPECT_EQ(Canvas.Pixels.at({1, 4}), 0xFF4000BFu) << "and three quarters on row 4";
    EXPECT_EQ(Canvas.Pixels.at({4, 3}), 0xFF0000FFu);
}

TEST(Shapes, BlendPixelMixesInsideTheWindowOnly)
{
    TShapeCanvas Canvas;
    BlendPixel(&Canvas, 2, 2, 0, 0, 255, 0.5f);
    // 127.5 goes to the even 128.
    EXPECT_EQ(Canvas.Pixels.at({2, 2}), 0xFF800080u);
    for (TPoint P : {TPoint{-1, 0}, TPoint{20, 0}, TPoint{0, -1}, TPoint{0, 20}}) BlendPixel(&Canvas, P.X, P.Y, 0, 0, 255, 1);
    EXPECT_EQ(Canvas.Pixels.size(), 1u);
}
