/*
 * Checks the arithmetic of rectangles and points. A TzvlRect holds a position and a size with
 * inclusive edges, so the right edge is Left + Width - 1; a TRect holds the edges themselves.
 */
#include "zvl_rect.h"

#include <gtest/gtest.h>

TEST(TzvlRect, InitStoresFieldsAndEdgesAreInclusive)
{
    TzvlRect R;
    R.Init(10, 20, 30, 40);
    EXPECT_EQ(R.Top, 20);
    EXPECT_EQ(R.Left, 10);
    EXPECT_EQ(R.RightEdge(), 39);
    EXPECT_EQ(R.BottomEdge(), 59);
    // The size follows from the edge: 9 - 10 + 1 = 0, and for the bottom 20 - 20 + 1 = 1.
    R.SetRightEdge(9);
    EXPECT_EQ(R.Width, 0);
    R.SetBottomEdge(20);
    EXPECT_EQ(R.Height, 1);
}

TEST(TzvlRect, NormalizeOrdersEdges)
{
    struct Case {
        // A width of -3 at 5 puts the right edge at 5 - 3 - 1 = 1. The edges swap to 1 and 5,
        // which is a width of 5. Width 0 likewise gives edges 4 and 5, hence 2.
        std::int32_t Left, Width, WantLeft, WantWidth;
    } Cases[] = {{5, 0, 4, 2}, {5, -3, 1, 5}, {5, 1, 5, 1}, {5, 10, 5, 10}};
    for (const Case& C : Cases) {
        TzvlRect R = MakeRect(C.Left, C.Left, C.Width, C.Width);
        R.Normalize();
        EXPECT_EQ(R.Left, C.WantLeft) << C.Width;
        EXPECT_EQ(R.Width, C.WantWidth) << C.Width;
        EXPECT_EQ(R.Top, C.WantLeft) << C.Width;
        EXPECT_EQ(R.Height, C.WantWidth) << C.Width;
    }
}

TEST(RectHelpers, GrowAndShiftChangeByReferenceAndRefuseNull)
{
    TzvlRect R = MakeRect(0, 0, 10, 10);
    EXPECT_TRUE(GrowRect(R, -1, -1));
    EXPECT_EQ(R, MakeRect(1, 1, 8, 8));
    R = MakeRect(0, 0, 10, 10);
    GrowRect(R, 2, 3);
    EXPECT_EQ(R, MakeRect(-2, -3, 14, 16));
    EXPECT_TRUE(ShiftRect(R, 5, -5));
    EXPECT_EQ(R, MakeRect(3, -8, 14, 16));
    EXPECT_FALSE(GrowRect(nullptr, 1, 1));
    EXPECT_FALSE(ShiftRect(nullptr, 1, 1));
}

TEST(RectHelpers, ContainsCountsEveryEdgeAndNothingInAnEmptyRect)
{
    TzvlRect R = MakeRect(10, 20, 5, 4);
    EXPECT_TRUE(RectContainsPoint(R, 10, 20));
    EXPECT_TRUE(RectContainsPoint(R, 14, 23));
    EXPECT_FALSE(RectContainsPoint(R, 15, 23));
    EXPECT_FALSE(RectContainsPoint(R, 14, 24));
    EXPECT_FALSE(RectContainsPoint(R, 9, 20));
    TzvlRect Empty = MakeRect(10, 20, 0, 4);
    for (int X = 8; X < 12; ++X) EXPECT_FALSE(RectContainsPoint(Empty, X, 21));
}

TEST(RectHelpers, MidPointTruncatesTowardZeroAndEdgeRectConverts)
{
    // -3 / 2 gives -1; rounding down would give -2.
    EXPECT_EQ(RectMidPoint(TRect{-3, 0, 0, 5}).X, -1);
    EXPECT_EQ(RectMidPoint(TRect{-3, 0, 0, 5}).Y, 2);
    // Adding the two edges exceeds 32 bits, so the midpoint must be computed without overflow.
    TPoint Big = RectMidPoint(TRect{2147483647, 0, 2147483647, 0});
    EXPECT_EQ(Big.X, 2147483647);
    EXPECT_EQ(RectToEdgeRect(MakeRect(1, 2, 3, 4)), (TRect{1, 2, 3, 5}));
}

TEST(TzvlPoint, ManhattanLength)
{
    EXPECT_EQ(MakePoint(0, 0).ManhattanLength(MakePoint(-3, 4)), 7);
    EXPECT_EQ(MakePoint(5, 5).ManhattanLength(MakePoint(5, 5)), 0);
}
