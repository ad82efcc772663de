// zvl_reccanvas: a canvas that writes down every primitive that reaches the
// back end, for a widget of a chosen class. Expected drawing is written as
// the same canvas calls on a second recorder, so a gradient or a window fill
// expands the same way on both sides.
#pragma once

#include "zvl_base_canvas.h"

#include <cstdio>
#include <string>
#include <vector>

namespace stest {

// Pads to eight digits, so 0xFF gives 000000FF. With the closing zero that takes 9 of the 12
// bytes.
inline std::string Hex(std::uint32_t V)
{
    char B[12];
    std::snprintf(B, sizeof B, "%08X", V);
    return B;
}

// The base class turns the public calls into Native calls, and the overrides here log them as
// text. Text output, images, clipping, xor, pies and polygons are accepted but leave no entry, so
// equal logs say nothing about them.
class TRecCanvas : public TzvlCanvasBase {
public:
    // The window lets a look tell which class it draws for, while the size comes from AWindowRect
    // and not from that window. Two recorders to be compared need the same rectangle, or window
    // fills could differ.
    explicit TRecCanvas(TzvlWindowBase* AWindow = nullptr, TzvlRect AWindowRect = MakeRect(0, 0, 120, 40))
        : TzvlCanvasBase(AWindow), FWindowRect(AWindowRect)
    {
    }
    // One entry per logged call, in order. Repeated calls and changes of colour count as much as
    // shapes when two logs are compared.
    std::vector<std::string> Log;

    // Gives 0 whatever was drawn before, as no pixels are kept.
    TzvlColor ReadPixel(std::int32_t, std::int32_t) override { return 0; }
    void WritePixel(std::int32_t, std::int32_t, TzvlColor) override {}

protected:
    // Builds a name followed by the numbers, such as "fill 2 10 100 20". The wide argument type
    // takes both coordinates and the line style, which is logged as its number.
    void Put(std::string S, std::initializer_list<long long> Args)
    {
        for (long long A : Args) S += " " + std::to_string(A);
        Log.push_back(S);
    }
    void NativeSelectFont(TzvlFontResourceBase*) override {}
    // Colours as given: the named ones stay named.
    void NativeSetFontColor(TzvlColor C) override { Log.push_back("font " + Hex(C)); }
    void NativeSetDrawColor(TzvlColor C) override { Log.push_back("color " + Hex(C)); }
    void NativeSetPen(std::int32_t W, TzvlLineStyle S) override { Put("pen", {W, S}); }
    TzvlRect NativeGetWindowRect() override { return FWindowRect; }
    void NativeFillRect(std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H) override
    {
        Put("fill", {X, Y, W, H});
    }
    void NativeXorRect(TzvlColor, std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}
    void NativePaintTriangle(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2, std::int32_t X3,
                             std::int32_t Y3) override
    {
        Put("triangle", {X1, Y1, X2, Y2, X3, Y3});
    }
    void NativeFrameRect(std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H) override
    {
        Put("frame", {X, Y, W, H});
    }
    void NativeLine(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2) override
    {
        Put("line", {X1, Y1, X2, Y2});
    }
    void NativePutImagePart(std::int32_t, std::int32_t, TzvlImageBase*, std::int32_t, std::int32_t, std::int32_t,
                            std::int32_t) override
    {
    }
    void NativeTextOut(std::int32_t, std::int32_t, const std::string&) override {}
    void NativeClipTo(const TzvlRect&) override {}
    TzvlRect NativeGetClipArea() override { return {}; }
    void NativeIntersectClip(const TzvlRect&) override {}
    void NativeResetClip() override {}
    void NativeBeginPaint(TzvlWindowBase*, bool) override {}
    void NativeFlushBuffer(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}
    void NativeEndPaint() override {}
    void NativeArc(std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H, double S, double E) override
    {
        // The angles lose their fractions, so 90.0 and 90.7 both log as 90.
        Put("arc", {X, Y, W, H, static_cast<long long>(S), static_cast<long long>(E)});
    }
    void NativeFillPie(std::int32_t, std::int32_t, std::int32_t, std::int32_t, double, double) override {}
    void NativeFillPolygon(const TPoint*, int, bool) override {}

private:
    TzvlRect FWindowRect;
};

} // namespace stest
