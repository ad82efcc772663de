/*
 * Greys image pixels in place, and turns and measures lists of integer points. The point functions
 * know nothing of a canvas; the rotated shapes call RotatePoints first and then PointsBoundingBox
 * on its result.
 */
#include "zvl_shapes.h"

#include "zvl_imagebase.h"

#include <algorithm>
#include <cmath>

namespace {
// The filter's settings: luminance weights in single precision, and a grey
// brightened by 40 percent towards white.
constexpr float RedWeight = 0.299f;
constexpr float GreenWeight = 0.587f;
constexpr float BlueWeight = 0.114f;
constexpr bool Brighten = true;
constexpr int GreyPercent = 40;

std::uint32_t GreyPixel(std::uint32_t P)
{
    const float R = float((P >> 16) & 0xFF), G = float((P >> 8) & 0xFF), B = float(P & 0xFF);
    const float Sum = RedWeight * R + GreenWeight * G + BlueWeight * B;
    const int L = int(std::nearbyint(Sum));
    // Closes 40 percent of white's distance: L = 128 gives 255 - 60 * 127 / 100 = 178.8, cut to
    // 178.
    const double V = Brighten ? 255 - double((100 - GreyPercent) * (255 - L)) / 100
                              : double(L * (100 - GreyPercent)) / 100;
    const std::uint32_t Grey = std::uint32_t(std::clamp(int(std::trunc(V)), 0, 255));
    return (P & 0xFF000000u) | Grey << 16 | Grey << 8 | Grey;
}
} // namespace

void GreyFilterImage(TzvlImageBase* AImage)
{
    if (!AImage) return;
    if (AImage->ColorDepth() == 32 && AImage->ImageData()) {
        std::uint32_t* Pixels = AImage->ImageData();
        // The data size is in bytes, four to a pixel.
        for (std::int32_t I = 0; I < AImage->ImageDataSize() / 4; ++I) Pixels[I] = GreyPixel(Pixels[I]);
    }
    // Runs for images of other depths too, though their pixels were not changed.
    AImage->UploadToNative();
}

void RotatePoints(TPoint* APoints, int ACount, TPoint ACentre, long double AAngle)
{
    const long double C = std::cos(AAngle), S = std::sin(AAngle);
    for (int I = 0; I < ACount; ++I) {
        // Both offsets are taken before X is overwritten, since the new Y needs the old X.
        const long double DX = APoints[I].X - ACentre.X, DY = APoints[I].Y - ACentre.Y;
        // With the centre at (0, 0) and an angle of pi/2, (10, 0) goes to (0, -10), which is up on
        // the screen.
        APoints[I].X = ACentre.X + std::int32_t(std::nearbyint(C * DX + S * DY));
        APoints[I].Y = ACentre.Y + std::int32_t(std::nearbyint(C * DY - S * DX));
    }
}

void PointsBoundingBox(const TPoint* APoints, int ACount, TPoint ABox[4])
{
    if (ACount < 1) {
        ABox[0] = ABox[1] = ABox[2] = ABox[3] = TPoint{};
        return;
    }
    std::int32_t MinX = APoints[0].X, MaxX = MinX, MinY = APoints[0].Y, MaxY = MinY;
    for (int I = 1; I < ACount; ++I) {
        MinX = std::min(MinX, APoints[I].X);
        MaxX = std::max(MaxX, APoints[I].X);
        MinY = std::min(MinY, APoints[I].Y);
        MaxY = std::max(MaxY, APoints[I].Y);
    }
    // Callers read the extremes from corners 0 and 2, so this order must stay.
    ABox[0] = {MinX, MinY};
    ABox[1] = {MinX, MaxY};
    ABox[2] = {MaxX, MaxY};
    ABox[3] = {MaxX, MinY};
}
