/*
 * Draws turned polygons and anti-aliased lines on a canvas. For a polygon, a builder supplies an
 * unrotated outline, RotatedShapePoints turns it and fits it into the target rectangle, and
 * PaintRotatedShape fills the result. A slanted line is split into pairs of pixels, each mixed by
 * BlendPixel into the colour read back from the window, so the background must be painted before
 * the line.
 */
#include "zvl_shapes_canvas.h"

#include "zvl_main_canvas.h"
#include "zvl_shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Pascal's Round: halves go to the even neighbour.
std::int32_t RoundEven(long double V) { return static_cast<std::int32_t>(std::nearbyint(V)); }

// Points right, which is angle 0, so turning it by an angle makes it point that way.
int RightTriangle(TPoint TL, TPoint BR, TPoint* P)
{
    P[0] = {TL.X, TL.Y};
    P[1] = {BR.X, TL.Y + (BR.Y - TL.Y) / 2};
    P[2] = {TL.X, BR.Y};
    return 3;
}

// The polygon fill takes these point counts only.
bool DrawnPointCount(int N) { return (N >= 3 && N <= 13) || N == 20 || N == 33 || N == 35; }

} // namespace

namespace zvl {

int RotatedShapePoints(TPoint TL, TPoint BR, TzvlShapeBuilder ABuilder, long double AAngle, TPoint (&P)[35])
{
    // Differences of corner coordinates, so a rectangle from 0 to 9 counts as 9 here, not 10.
    const std::int32_t DX = BR.X - TL.X, DY = BR.Y - TL.Y;
    if (!ABuilder || DX <= 0 || DY <= 0) return 0;
    const TPoint Centre{(TL.X + BR.X) / 2, (TL.Y + BR.Y) / 2};
    const long double AC = std::fabs(std::cos(AAngle)), AS = std::fabs(std::sin(AAngle));
    // Half the extent of the rectangle's own bounding box once turned. For 10 x 20 at pi/2, HW is
    // 20 / 2 = 10 and HH is 10 / 2 = 5: the builder gets a 20 x 10 box, which turns back into 10 x
    // 20.
    const std::int32_t HW = RoundEven(AS * DY + AC * DX) / 2;
    const std::int32_t HH = RoundEven(AC * DY + AS * DX) / 2;
    // The clamp only bounds the loops below; the builder itself must not write more than 35
    // points.
    const int N = std::clamp(ABuilder({Centre.X - HW, Centre.Y - HH}, {Centre.X + HW, Centre.Y + HH}, P), 0, 35);
    if (N == 0) return 0;
    RotatePoints(P, N, Centre, AAngle);

    TPoint Box[4];
    PointsBoundingBox(P, N, Box);
    const std::int32_t MinX = Box[0].X, MinY = Box[0].Y, MaxX = Box[2].X, MaxY = Box[2].Y;
    // A flat result would divide by zero in the scale.
    if (MaxX == MinX || MaxY == MinY) return 0;
    const std::int32_t ShiftX = Centre.X - (MinX + MaxX) / 2, ShiftY = Centre.Y - (MinY + MaxY) / 2;
    // One factor for both axes keeps the proportions, and the smaller one keeps the shape inside:
    // a 20 x 10 outline in a 10 x 10 rectangle gets min(0.5, 1) = 0.5 and becomes 10 x 5.
    const long double Scale = std::min(static_cast<long double>(DX) / (MaxX - MinX),
                                       static_cast<long double>(DY) / (MaxY - MinY));
    for (int I = 0; I < N; ++I) {
        P[I].X = Centre.X + RoundEven((P[I].X + ShiftX - Centre.X) * Scale);
        P[I].Y = Centre.Y + RoundEven((P[I].Y + ShiftY - Centre.Y) * Scale);
    }
    return N;
}

} // namespace zvl

void PaintRotatedShape(TzvlCanvasBase* ACanvas, TPoint ATopLeft, TPoint ABottomRight, TzvlShapeBuilder ABuilder,
                       long double AAngle)
{
    TPoint P[35];
    const int N = zvl::RotatedShapePoints(ATopLeft, ABottomRight, ABuilder, AAngle, P);
    // A count of 0, for a rectangle or shape without extent, also fails the test and draws
    // nothing.
    if (ACanvas && DrawnPointCount(N)) ACanvas->FillPolygon(std::span<const TPoint>(P, static_cast<std::size_t>(N)));
}

void FillArrowTriangle(TzvlCanvasBase* ACanvas, std::int32_t L, std::int32_t T, std::int32_t R, std::int32_t B,
                       long double AAngle)
{
    PaintRotatedShape(ACanvas, {L, T}, {R, B}, RightTriangle, AAngle);
}

void BlendPixel(TzvlCanvasBase* ACanvas, std::int32_t X, std::int32_t Y, std::uint8_t ARed, std::uint8_t AGreen,
                std::uint8_t ABlue, float AWeight)
{
    // The window's own size spares a server round trip per pixel.
    const TzvlWindowBase* W = ACanvas->GetWindow();
    const TzvlRect Win = W ? MakeRect(0, 0, W->Width(), W->Height()) : ACanvas->QueryWindowRect();
    // Checked before the read, so the part of a line outside the window costs no pixel access.
    if (X < 0 || Y < 0 || X >= Win.Width || Y >= Win.Height) return;
    const TzvlColor Back = ACanvas->ReadPixel(X, Y);
    const auto Mix = [AWeight](std::uint32_t B, std::uint8_t C) {
        // A channel of 100 mixed with 200 at weight 0.25 gives 75 + 50 = 125. The clamp below
        // holds the result in a byte for weights outside 0 to 1 as well.
        const double V = B * (1.0 - double(AWeight)) + C * double(AWeight);
        return static_cast<std::uint32_t>(std::clamp(std::nearbyint(V), 0.0, 255.0));
    };
    ACanvas->WritePixel(X, Y, MakeOpaqueColor(Mix(RedOf(Back), ARed), Mix(GreenOf(Back), AGreen),
                                              Mix(BlueOf(Back), ABlue)));
}

void DrawWuLine(TzvlCanvasBase* ACanvas, TPoint AFrom, TPoint ATo, TzvlColor AColor)
{
    const std::int32_t DX = std::abs(AFrom.X - ATo.X), DY = std::abs(AFrom.Y - ATo.Y);
    // Also takes a line of one point, so neither division for the slope below can meet a zero.
    if (DX == 0 || DY == 0) {
        ACanvas->SetDrawColor(AColor);
        ACanvas->Line(AFrom.X, AFrom.Y, ATo.X, ATo.Y);
        return;
    }
    const TzvlRGBA C = ColorToRGBA(AColor);
    // Walk the longer axis from its smaller end; the other coordinate moves
    // by the slope in single precision, spread over two pixels.
    const bool Horizontal = DY < DX;
    const TPoint A = (Horizontal ? AFrom.X <= ATo.X : AFrom.Y <= ATo.Y) ? AFrom : ATo;
    const TPoint B = A == AFrom ? ATo : AFrom;
    const float Slope = Horizontal ? float(DY) / float(DX) : float(DX) / float(DY);
    // Going from A to B the other coordinate may fall, and then the step is negative.
    const float Step = (Horizontal ? B.Y >= A.Y : B.X >= A.X) ? Slope : -Slope;
    float Minor = float(Horizontal ? A.Y : A.X);
    const std::int32_t First = Horizontal ? A.X : A.Y, Last = Horizontal ? B.X : B.Y;
    for (std::int32_t Major = First; Major <= Last; ++Major) {
        // From (0, 0) to (4, 2) the step is 0.5: at Major 1 Minor is 0.5, so rows 0 and 1 get half
        // the colour each; at Major 2 it is 1, and row 1 gets all of it.
        const std::int32_t Whole = static_cast<std::int32_t>(std::trunc(Minor));
        const float Frac = Minor - float(Whole);
        if (Horizontal) {
            BlendPixel(ACanvas, Major, Whole, C.Red, C.Green, C.Blue, 1 - Frac);
            BlendPixel(ACanvas, Major, Whole + 1, C.Red, C.Green, C.Blue, Frac);
        } else {
            BlendPixel(ACanvas, Whole, Major, C.Red, C.Green, C.Blue, 1 - Frac);
            BlendPixel(ACanvas, Whole + 1, Major, C.Red, C.Green, C.Blue, Frac);
        }
        Minor += Step;
    }
}
