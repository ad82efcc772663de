// zvl_rect: the toolkit's rectangle and point values. Edges are inclusive:
// the right edge is Left + Width - 1, so a zero width has its right edge at
// Left - 1 and contains no point.
#pragma once

#include <cstdint>

struct TPoint {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    bool operator==(const TPoint&) const = default;
};

// The class library's edge rectangle, used only where a function converts.
struct TRect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;
    bool operator==(const TRect&) const = default;
};

struct TzvlRect {
    std::int32_t Top = 0;
    std::int32_t Left = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;

    void Init(std::int32_t ALeft, std::int32_t ATop, std::int32_t AWidth, std::int32_t AHeight)
    {
        Left = ALeft;
        Top = ATop;
        Width = AWidth;
        Height = AHeight;
    }
    // Sums wrap at 32 bits as the Pascal original did, without undefined behaviour.
    std::int32_t RightEdge() const { return static_cast<std::int32_t>(std::int64_t(Left) + Width - 1); }
    std::int32_t BottomEdge() const { return static_cast<std::int32_t>(std::int64_t(Top) + Height - 1); }
    void SetRightEdge(std::int32_t AValue) { Width = static_cast<std::int32_t>(std::int64_t(AValue) - Left + 1); }
    void SetBottomEdge(std::int32_t AValue) { Height = static_cast<std::int32_t>(std::int64_t(AValue) - Top + 1); }
    // Orders the edges; a width W <= 0 becomes 2 - W starting at Left + W - 1.
    void Normalize();
    bool operator==(const TzvlRect&) const = default;
};

struct TzvlPoint {
    std::int32_t X = 0;
    std::int32_t Y = 0;

    void Init(std::int32_t AX, std::int32_t AY)
    {
        X = AX;
        Y = AY;
    }
    std::int32_t ManhattanLength(const TzvlPoint& AOther) const;
    bool operator==(const TzvlPoint&) const = default;
};

TzvlRect MakeRect(std::int32_t ALeft, std::int32_t ATop, std::int32_t AWidth, std::int32_t AHeight);
TzvlPoint MakePoint(std::int32_t AX, std::int32_t AY);
// Left -= dx, Top -= dy, Width += 2dx, Height += 2dy; False without a rectangle.
bool GrowRect(TzvlRect* ARect, std::int32_t dx, std::int32_t dy);
bool GrowRect(TzvlRect& ARect, std::int32_t dx, std::int32_t dy);
bool ShiftRect(TzvlRect* ARect, std::int32_t dx, std::int32_t dy);
bool ShiftRect(TzvlRect& ARect, std::int32_t dx, std::int32_t dy);
bool RectContainsPoint(const TzvlRect& ARect, std::int32_t X, std::int32_t Y);
bool RectContainsPoint(const TzvlRect& ARect, const TPoint& P);
TPoint RectMidPoint(const TRect& ARect);
TRect RectToEdgeRect(const TzvlRect& ARect);
