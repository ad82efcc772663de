/*
 * Each setter stores its value before handing it to the back end, so code that borrows the pen or
 * colour can put the stored one back. A depth counter folds nested paint passes into one: the
 * outermost BeginPaint loads the starting state, drawing calls then go to the Native primitives,
 * and the outermost EndPaint flushes and closes. Underlines, gradients, window fills and pixel
 * copies are composed here from those primitives. The drawing methods do not check that a pass is
 * open.
 */
#include "zvl_base_canvas.h"

#include "rtl_sysutils.h"
#include "zvl_base_font.h"
#include "zvl_clamp32.h"
#include "zvl_imagebase.h"

#include <algorithm>
#include <limits>

namespace {

// Shared by all canvases; null until a source is installed.
zvl::TPaintFontSource GPaintFontSource = nullptr;

// Sums of coordinates saturate instead of wrapping: the back end drops or
// clips what lies far outside anyway.
using zvl::Clamp32;

} // namespace

TzvlCanvasBase::TzvlCanvasBase(TzvlWindowBase* AWindow) : FWindow(AWindow) {}

void TzvlCanvasBase::BeginPaint(bool ABuffered)
{
    if (FPaintDepth < 1) {
        NativeBeginPaint(FWindow.Get(), ABuffered);
        // Cleared first because SelectFont ignores null: without a source the pass starts with no
        // font instead of keeping an earlier pointer.
        FCurrentFont = nullptr;
        SetDrawColor(clText1);
        SetFontColor(clText1);
        SelectFont(GPaintFontSource ? GPaintFontSource() : nullptr);
        SetPen(0, lsSolid);
        FPaintDepth = 0;
    }
    ++FPaintDepth;
}

void TzvlCanvasBase::EndPaint(std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H)
{
    if (FPaintDepth < 1) return;
    // With depth 2 the inner call only lowers it to 1 and its rectangle is ignored; the call that
    // reaches 0 supplies the area that is flushed.
    if (--FPaintDepth > 0) return;
    // The flush comes before NativeEndPaint because that call ends the pass the buffer belongs to.
    NativeFlushBuffer(X, Y, W, H);
    NativeEndPaint();
    // A font may be freed between passes; the next pass selects its own.
    FCurrentFont = nullptr;
}

void TzvlCanvasBase::EndPaint()
{
    TzvlWindowBase* W = FWindow.Get();
    if (W) EndPaint(0, 0, W->Width(), W->Height());
    else {
        // With no window left to ask, the size comes from the back end.
        const TzvlRect R = NativeGetWindowRect();
        EndPaint(0, 0, R.Width, R.Height);
    }
}

void TzvlCanvasBase::ReleaseNativeResources()
{
    // Runs at whatever depth, zero included, and flushes nothing. EndPaint calls still to come
    // from the abandoned pass find depth 0 and return.
    NativeEndPaint();
    FPaintDepth = 0;
    FCurrentFont = nullptr;
}

void TzvlCanvasBase::SetDrawColor(TzvlColor AColor)
{
    // An equal value is still passed on: BeginPaint relies on this to load the starting colours
    // into a new pass.
    FDrawColor = AColor;
    NativeSetDrawColor(AColor);
}

void TzvlCanvasBase::SetFontColor(TzvlColor AColor)
{
    FFontColor = AColor;
    NativeSetFontColor(AColor);
}

void TzvlCanvasBase::SetPen(std::int32_t AWidth, TzvlLineStyle AStyle)
{
    FPenWidth = AWidth;
    FPenStyle = AStyle;
    NativeSetPen(AWidth, AStyle);
}

void TzvlCanvasBase::SelectFont(TzvlFontBase* AFont)
{
    // The font selected before stays in use, here and in the back end.
    if (!AFont) return;
    FCurrentFont = AFont;
    FFontUnderlined = AFont->Underlined();
    NativeSelectFont(AFont->FontRes());
}

void TzvlCanvasBase::FillRect(std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H) { NativeFillRect(X, Y, W, H); }

void TzvlCanvasBase::FrameRect(std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H)
{
    NativeFrameRect(X, Y, W, H);
}

void TzvlCanvasBase::Line(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2) { NativeLine(X1, Y1, X2, Y2); }

void TzvlCanvasBase::PaintTriangle(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2, std::int32_t X3,
                                   std::int32_t Y3)
{
    NativePaintTriangle(X1, Y1, X2, Y2, X3, Y3);
}

void TzvlCanvasBase::Arc(std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H, double AStart, double ASweep)
{
    NativeArc(X, Y, W, H, AStart, ASweep);
}

void TzvlCanvasBase::FillPie(std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H, double AStart,
                             double ASweep)
{
    NativeFillPie(X, Y, W, H, AStart, ASweep);
}

void TzvlCanvasBase::FillPolygon(std::span<const TPoint> APoints, bool AWinding, int AStartIndex, int ACount)
{
    if (AStartIndex < 0 || static_cast<std::size_t>(AStartIndex) >= APoints.size()) return;
    // The check above keeps this subtraction from wrapping. With 5 points and start 2, 3 are
    // available: a count of -1 or 10 gives 3, and a count of 0 draws nothing.
    const std::size_t Available = APoints.size() - static_cast<std::size_t>(AStartIndex);
    const std::size_t N = ACount < 0 ? Available : std::min<std::size_t>(Available, static_cast<std::size_t>(ACount));
    if (N < 1) return;
    FillPolygon(APoints.data() + AStartIndex, static_cast<int>(N), AWinding);
}

void TzvlCanvasBase::FillPolygon(const TPoint* APoints, int ACount, bool AWinding)
{
    if (!APoints || ACount < 1) return;
    NativeFillPolygon(APoints, ACount, AWinding);
}

void TzvlCanvasBase::PutImage(std::int32_t X, std::int32_t Y, TzvlImageBase* AImage)
{
    // The size is read from the image here, so null must be stopped first; PutImagePart passes its
    // pointer on unchecked.
    if (!AImage) return;
    NativePutImagePart(X, Y, AImage, 0, 0, AImage->Width(), AImage->Height());
}

void TzvlCanvasBase::PutImagePart(std::int32_t X, std::int32_t Y, TzvlImageBase* AImage, std::int32_t XI,
                                  std::int32_t YI, std::int32_t W, std::int32_t H)
{
    NativePutImagePart(X, Y, AImage, XI, YI, W, H);
}

void TzvlCanvasBase::TextOut(std::int32_t X, std::int32_t Y, const std::string& AText)
{
    NativeTextOut(X, Y, AText);
    if (!AText.empty() && FCurrentFont && FFontUnderlined) DrawUnderline(X, Y, AText);
}

void TzvlCanvasBase::DrawUnderline(std::int32_t X, std::int32_t Y, const std::string& AText)
{
    const std::int32_t D = FCurrentFont->GetDescender();
    // U counts pixels up from the bottom of the line. A descender of 4 gives U = 3, so with a line
    // height of 16 the underline lies at Y + 13; a descender of 2 gives 2, which is lowered to 1.
    std::int32_t U = D / 2 + 1;
    if (U < 1) U = 1;
    if (U >= D) U = D - 1;
    const std::int32_t LineY = Clamp32(std::int64_t(Y) + FCurrentFont->GetLineHeight() - U);
    // Native calls instead of SetPen and SetDrawColor, so that the stored pen and colour survive
    // for the restore below.
    NativeSetPen(1, lsSolid);
    NativeSetDrawColor(FFontColor);
    NativeLine(X, LineY, Clamp32(std::int64_t(X) + FCurrentFont->MeasureText(AText)), LineY);
    // The next line or fill draws with the canvas's own pen and colour.
    NativeSetPen(FPenWidth, FPenStyle);
    NativeSetDrawColor(FDrawColor);
}

void TzvlCanvasBase::XorRect(TzvlColor AColor, std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H)
{
    NativeXorRect(AColor, X, Y, W, H);
}

void TzvlCanvasBase::FillGradient(const TzvlRect& R, TzvlColor AColor1, TzvlColor AColor2, TzvlGradientAxis AAxis)
{
    const TzvlRGBA C1 = ColorToRGBA(AColor1);
    const TzvlRGBA C2 = ColorToRGBA(AColor2);
    // N is the number of steps, one less than the number of lines drawn. Returning below 1 also
    // keeps Step from dividing by zero.
    const std::int64_t N = AAxis == gaVertical ? std::int64_t(R.BottomEdge()) - R.Top : std::int64_t(R.RightEdge()) - R.Left;
    if (N < 1) return;
    // Multiplying before dividing keeps the precision and makes the ends exact: I = 0 gives A and
    // I = N gives B. From 200 to 100 in 4 steps, I = 1 gives 200 + (-100) / 4 = 175.
    auto Step = [N](int A, int B, std::int64_t I) { return static_cast<std::uint32_t>(A + (I * (B - A)) / N); };
    for (std::int64_t I = 0; I <= N; ++I) {
        SetDrawColor(MakeOpaqueColor(Step(C1.Red, C2.Red, I), Step(C1.Green, C2.Green, I), Step(C1.Blue, C2.Blue, I)));
        // A vertical gradient is made of horizontal lines and the other way round. Line leaves out
        // its end point, hence the + 1 past the far edge.
        if (AAxis == gaVertical)
            Line(R.Left, Clamp32(R.Top + I), Clamp32(std::int64_t(R.RightEdge()) + 1), Clamp32(R.Top + I));
        else
            Line(Clamp32(R.Left + I), R.Top, Clamp32(R.Left + I), Clamp32(std::int64_t(R.BottomEdge()) + 1));
    }
}

void TzvlCanvasBase::FillWindow(TzvlColor AColor)
{
    // Set natively so that FDrawColor still holds the caller's colour for the last line.
    NativeSetDrawColor(AColor);
    const TzvlRect R = NativeGetWindowRect();
    NativeFillRect(0, 0, R.Width, R.Height);
    NativeSetDrawColor(FDrawColor);
}

void TzvlCanvasBase::CopyArea(std::int32_t X, std::int32_t Y, TzvlCanvasBase* ASource, const TzvlRect& ASourceRect)
{
    if (!ASource) return;
    // A zero or negative width or height copies nothing. The source needs an open paint pass of
    // its own, since ReadPixel works only inside one.
    for (std::int32_t Row = 0; Row < ASourceRect.Height; ++Row)
        for (std::int32_t Col = 0; Col < ASourceRect.Width; ++Col)
            WritePixel(Clamp32(std::int64_t(X) + Col), Clamp32(std::int64_t(Y) + Row),
                       ASource->ReadPixel(Clamp32(std::int64_t(ASourceRect.Left) + Col), Clamp32(std::int64_t(ASourceRect.Top) + Row)));
}

namespace zvl {

// Takes effect at the next outermost BeginPaint; a pass already open keeps its font.
void SetPaintFontSource(TPaintFontSource ASource) { GPaintFontSource = ASource; }

} // namespace zvl
