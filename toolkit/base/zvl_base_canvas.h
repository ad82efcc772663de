// zvl_base_canvas: the platform-independent front end of a window's canvas.
// It keeps the drawing state (colours, pen, font), nests paint passes so
// that only the outermost pair prepares and flushes the target, and builds
// underlined text, gradients and window fills from the back end's
// primitives. Colours are kept as given and resolved by the back end when
// it sets them, so a style change shows at the next repaint.
#pragma once

#include "rtl_object.h"
#include "zvl_base_window.h"
#include "zvl_colors.h"
#include "zvl_enums.h"
#include "zvl_rect.h"

#include <cstdint>
#include <span>
#include <string>

class TzvlFontBase;
class TzvlFontResourceBase;
class TzvlImageBase;

enum TzvlGradientAxis { gaHorizontal, gaVertical };

class TzvlCanvasBase : public TObject {
public:
    explicit TzvlCanvasBase(TzvlWindowBase* AWindow);

    // The outermost BeginPaint prepares the target and starts from clText1,
    // the style's normal font and a thin solid pen; nested ones change
    // nothing. Without a display the pass draws nothing.
    void BeginPaint(bool ABuffered);
    void BeginPaint() { BeginPaint(FBufferedByDefault); }
    // The outermost EndPaint copies the area to the window and releases the
    // pass's resources; unmatched calls do nothing.
    void EndPaint(std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H);
    void EndPaint();
    // Ends any pass at once; the window calls it before its native window goes.
    void ReleaseNativeResources();
    std::int32_t PaintDepth() const { return FPaintDepth; }
    bool BufferedByDefault() const { return FBufferedByDefault; }
    void SetBufferedByDefault(bool Value) { FBufferedByDefault = Value; }
    TzvlWindowBase* GetWindow() const { return FWindow.Get(); }

    TzvlColor DrawColor() const { return FDrawColor; }
    void SetDrawColor(TzvlColor AColor);
    TzvlColor FontColor() const { return FFontColor; }
    void SetFontColor(TzvlColor AColor);
    std::int32_t GetPenWidth() const { return FPenWidth; }
    TzvlLineStyle PenStyle() const { return FPenStyle; }
    void SetPen(std::int32_t AWidth, TzvlLineStyle AStyle);
    // Not owned; selected again by every outermost BeginPaint. Null is ignored.
    TzvlFontBase* CurrentFont() const { return FCurrentFont; }
    void SelectFont(TzvlFontBase* AFont);

    void FillRect(std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H);
    void FillRect(const TzvlRect& R) { FillRect(R.Left, R.Top, R.Width, R.Height); }
    // A one-pixel outline covering exactly W x H pixels.
    void FrameRect(std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H);
    void FrameRect(const TzvlRect& R) { FrameRect(R.Left, R.Top, R.Width, R.Height); }
    // The end point itself is not drawn.
    void Line(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2);
    void PaintTriangle(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2, std::int32_t X3,
                       std::int32_t Y3);
    // Angles in degrees, 0 at three o'clock, counter-clockwise; the sweep is
    // relative to the start.
    void Arc(std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H, double AStart, double ASweep);
    void FillPie(std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H, double AStart, double ASweep);
    // From AStartIndex, ACount points (negative: to the end). Nothing for
    // fewer than one point or a start outside the points.
    void FillPolygon(std::span<const TPoint> APoints, bool AWinding, int AStartIndex, int ACount);
    void FillPolygon(std::span<const TPoint> APoints) { FillPolygon(APoints, true, 0, -1); }
    virtual void FillPolygon(const TPoint* APoints, int ACount, bool AWinding);
    void PutImage(std::int32_t X, std::int32_t Y, TzvlImageBase* AImage);
    void PutImagePart(std::int32_t X, std::int32_t Y, TzvlImageBase* AImage, std::int32_t XI, std::int32_t YI,
                      std::int32_t W, std::int32_t H);
    // Text with its top at Y, in CurrentFont and FontColor; a font whose
    // description holds "UNDERLINE" in any case gets a line under it.
    void TextOut(std::int32_t X, std::int32_t Y, const std::string& AText);
    void XorRect(TzvlColor AColor, std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H);
    // One line per step from AColor1 to AColor2; DrawColor ends as the last
    // line's colour. Nothing for a rectangle one pixel deep along the axis.
    void FillGradient(const TzvlRect& R, TzvlColor AColor1, TzvlColor AColor2, TzvlGradientAxis AAxis);
    // Fills the whole window; DrawColor stays as it was.
    void FillWindow(TzvlColor AColor);
    TzvlRect QueryWindowRect() { return NativeGetWindowRect(); }

    void ClipTo(const TzvlRect& R) { NativeClipTo(R); }
    void IntersectClip(const TzvlRect& R) { NativeIntersectClip(R); }
    void ResetClip() { NativeResetClip(); }
    // The rectangle last given to ClipTo or IntersectClip.
    TzvlRect GetClipArea() { return NativeGetClipArea(); }

    // $00RRGGBB of the pixel; only inside a paint pass.
    virtual TzvlColor ReadPixel(std::int32_t X, std::int32_t Y) = 0;
    // Sets one pixel; DrawColor stays as it was.
    virtual void WritePixel(std::int32_t X, std::int32_t Y, TzvlColor AColor) = 0;
    // Copies ASourceRect of ASource to X, Y, pixel by pixel.
    virtual void CopyArea(std::int32_t X, std::int32_t Y, TzvlCanvasBase* ASource, const TzvlRect& ASourceRect);

protected:
    virtual void NativeSelectFont(TzvlFontResourceBase* AResource) = 0;
    virtual void NativeSetFontColor(TzvlColor AColor) = 0;
    virtual void NativeSetDrawColor(TzvlColor AColor) = 0;
    virtual void NativeSetPen(std::int32_t AWidth, TzvlLineStyle AStyle) = 0;
    virtual TzvlRect NativeGetWindowRect() = 0;
    virtual void NativeFillRect(std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H) = 0;
    virtual void NativeXorRect(TzvlColor AColor, std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H) = 0;
    virtual void NativePaintTriangle(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2,
                                     std::int32_t X3, std::int32_t Y3) = 0;
    virtual void NativeFrameRect(std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H) = 0;
    virtual void NativeLine(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2) = 0;
    virtual void NativePutImagePart(std::int32_t X, std::int32_t Y, TzvlImageBase* AImage, std::int32_t XI,
                                    std::int32_t YI, std::int32_t W, std::int32_t H) = 0;
    virtual void NativeTextOut(std::int32_t X, std::int32_t Y, const std::string& AText) = 0;
    virtual void NativeClipTo(const TzvlRect& R) = 0;
    virtual TzvlRect NativeGetClipArea() = 0;
    virtual void NativeIntersectClip(const TzvlRect& R) = 0;
    virtual void NativeResetClip() = 0;
    virtual void NativeBeginPaint(TzvlWindowBase* AWindow, bool ABuffered) = 0;
    virtual void NativeFlushBuffer(std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H) = 0;
    virtual void NativeEndPaint() = 0;
    virtual void NativeArc(std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H, double AStart,
                           double ASweep) = 0;
    virtual void NativeFillPie(std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H, double AStart,
                               double ASweep) = 0;
    virtual void NativeFillPolygon(const TPoint* APoints, int ACount, bool AWinding) = 0;

private:
    void DrawUnderline(std::int32_t X, std::int32_t Y, const std::string& AText);

    bool FBufferedByDefault = true;
    std::int32_t FPaintDepth = 0;
    TComponentRef<TzvlWindowBase> FWindow;
    TzvlColor FDrawColor = clText1;
    TzvlColor FFontColor = clText1;
    std::int32_t FPenWidth = 0;
    TzvlLineStyle FPenStyle = lsSolid;
    TzvlFontBase* FCurrentFont = nullptr;
    // Read from the description once at selection, not at every TextOut.
    bool FFontUnderlined = false;
};

namespace zvl {

// Where every outermost paint pass takes its starting font from: the
// current style's NormalFont. The style unit installs the source when it
// comes; until then (and with no style) passes start without a font. The
// style sits above the canvas, hence the source instead of a direct call.
using TPaintFontSource = TzvlFontBase* (*)();
void SetPaintFontSource(TPaintFontSource ASource);

} // namespace zvl
