/*
 * Does the arithmetic for rectangles held as origin plus size, with the last column and row
 * derived from them. Sums are formed in 64 bits and then cut to 32, so extreme coordinates wrap
 * instead of overflowing. The pointer overloads do the work and return false on null; the
 * reference overloads forward to them.
 */
#include "zvl_rect.h"

#include <cstdlib>
#include <utility>

void TzvlRect::Normalize()
{
    std::int32_t R = RightEdge();
    std::int32_t B = BottomEdge();
    if (Left > R) std::swap(Left, R);
    if (Top > B) std::swap(Top, B);
    // Width is computed from Left, so Left must already hold its final value. Left 10, Width -3
    // gives R = 6; the swap makes Left 6 and R 10, and Width becomes 5.
    SetRightEdge(R);
    SetBottomEdge(B);
}

std::int32_t TzvlPoint::ManhattanLength(const TzvlPoint& AOther) const
{
    std::int64_t Dx = std::llabs(std::int64_t(AOther.X) - X);
    std::int64_t Dy = std::llabs(std::int64_t(AOther.Y) - Y);
    return static_cast<std::int32_t>(Dx + Dy);
}

TzvlRect MakeRect(std::int32_t ALeft, std::int32_t ATop, std::int32_t AWidth, std::int32_t AHeight)
{
    TzvlRect R;
    R.Init(ALeft, ATop, AWidth, AHeight);
    return R;
}

TzvlPoint MakePoint(std::int32_t AX, std::int32_t AY)
{
    TzvlPoint P;
    P.Init(AX, AY);
    return P;
}

bool GrowRect(TzvlRect* ARect, std::int32_t dx, std::int32_t dy)
{
    if (!ARect) return false;
    auto W = [](std::int64_t V) { return static_cast<std::int32_t>(V); };
    // Negative dx shrinks, and nothing stops at zero: Width 4 with dx -3 becomes -2.
    ARect->Left = W(std::int64_t(ARect->Left) - dx);
    ARect->Top = W(std::int64_t(ARect->Top) - dy);
    ARect->Width = W(std::int64_t(ARect->Width) + 2 * std::int64_t(dx));
    ARect->Height = W(std::int64_t(ARect->Height) + 2 * std::int64_t(dy));
    return true;
}

bool GrowRect(TzvlRect& ARect, std::int32_t dx, std::int32_t dy) { return GrowRect(&ARect, dx, dy); }

bool ShiftRect(TzvlRect* ARect, std::int32_t dx, std::int32_t dy)
{
    if (!ARect) return false;
    ARect->Left = static_cast<std::int32_t>(std::int64_t(ARect->Left) + dx);
    ARect->Top = static_cast<std::int32_t>(std::int64_t(ARect->Top) + dy);
    return true;
}

bool ShiftRect(TzvlRect& ARect, std::int32_t dx, std::int32_t dy) { return ShiftRect(&ARect, dx, dy); }

bool RectContainsPoint(const TzvlRect& ARect, std::int32_t X, std::int32_t Y)
{
    // Left 10, Width 5 accepts X from 10 to 14.
    return ARect.Left <= X && X <= ARect.RightEdge() && ARect.Top <= Y && Y <= ARect.BottomEdge();
}

bool RectContainsPoint(const TzvlRect& ARect, const TPoint& P) { return RectContainsPoint(ARect, P.X, P.Y); }

TPoint RectMidPoint(const TRect& ARect)
{
    // 64-bit sums; C++ division truncates toward zero as Pascal's div does.
    return TPoint{static_cast<std::int32_t>((std::int64_t(ARect.Left) + ARect.Right) / 2),
                  static_cast<std::int32_t>((std::int64_t(ARect.Top) + ARect.Bottom) / 2)};
}

TRect RectToEdgeRect(const TzvlRect& ARect)
{
    // Right and Bottom stay inclusive here: Left 10, Width 5 gives Right 14.
    return TRect{ARect.Left, ARect.Top, ARect.RightEdge(), ARect.BottomEdge()};
}
