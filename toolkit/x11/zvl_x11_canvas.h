// zvl_x11_canvas: the canvas primitives on X11, with Xlib for shapes and
// images and Xft for text. A buffered paint pass draws into an off-screen
// pixmap kept between passes (up to 30 pixels larger than the window, so
// that resizing by small steps does not reallocate it) and released 500 ms
// after the last buffered pass began; an unbuffered pass draws on the
// window itself and releases the pixmap at once. One timer releases the
// pixmaps of every canvas, and a canvas without a pixmap takes over the one
// the last buffered pass of another canvas left, when it fits: a form of
// many widgets painted in a row keeps one pixmap on the server, not one each. Every primitive drops
// empty shapes and keeps its coordinates inside the 16-bit range of the
// protocol, so nothing wraps around onto the window.
#pragma once

#include "zvl_base_canvas.h"

#include <cstdint>
#include <memory>

class TzvlX11FontResource;

class TzvlX11Canvas : public TzvlCanvasBase {
    using Base = TzvlCanvasBase;

public:
    explicit TzvlX11Canvas(TzvlWindowBase* AWindow);
    ~TzvlX11Canvas() override;

    // Raises "Tebok/X11: Invalid XImage" for a pixel the server cannot give;
    // 0 outside a paint pass.
    TzvlColor ReadPixel(std::int32_t X, std::int32_t Y) override;
    void WritePixel(std::int32_t X, std::int32_t Y, TzvlColor AColor) override;
    // One server copy when both canvases are in a paint pass; else nothing.
    void CopyArea(std::int32_t X, std::int32_t Y, TzvlCanvasBase* ASource, const TzvlRect& ASourceRect) override;

    // Platform resources exist: between the outermost begin and end.
    bool Active() const { return FActive; }
    // The off-screen pixmap (an XID), 0 when none, and its size.
    std::uintptr_t BackBuffer() const { return FBackBuffer; }
    std::int32_t BufferWidth() const { return FBufferWidth; }
    std::int32_t BufferHeight() const { return FBufferHeight; }
    // Where the primitives draw: the pixmap or the window; 0 when inactive.
    std::uintptr_t Drawable() const { return FDrawable; }

    // How long a pixmap outlives the buffered pass that last began on it.
    static constexpr std::int32_t ReleaseDelayMs = 500;

    // The display is closing: everything held on it goes now.
    void DropDisplayResources();

protected:
    void NativeSelectFont(TzvlFontResourceBase* AResource) override;
    void NativeSetFontColor(TzvlColor AColor) override;
    void NativeSetDrawColor(TzvlColor AColor) override;
    void NativeSetPen(std::int32_t AWidth, TzvlLineStyle AStyle) override;
    TzvlRect NativeGetWindowRect() override;
    void NativeFillRect(std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H) override;
    void NativeXorRect(TzvlColor AColor, std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H) override;
    void NativePaintTriangle(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2, std::int32_t X3,
                             std::int32_t Y3) override;
    void NativeFrameRect(std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H) override;
    void NativeLine(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2) override;
    void NativePutImagePart(std::int32_t X, std::int32_t Y, TzvlImageBase* AImage, std::int32_t XI, std::int32_t YI,
                            std::int32_t W, std::int32_t H) override;
    void NativeTextOut(std::int32_t X, std::int32_t Y, const std::string& AText) override;
    void NativeClipTo(const TzvlRect& R) override;
    TzvlRect NativeGetClipArea() override { return FClipRect; }
    void NativeIntersectClip(const TzvlRect& R) override;
    void NativeResetClip() override;
    void NativeBeginPaint(TzvlWindowBase* AWindow, bool ABuffered) override;
    void NativeFlushBuffer(std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H) override;
    void NativeEndPaint() override;
    void NativeArc(std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H, double AStart,
                   double ASweep) override;
    void NativeFillPie(std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H, double AStart,
                       double ASweep) override;
    void NativeFillPolygon(const TPoint* APoints, int ACount, bool AWinding) override;

private:
    struct TNative;
    friend struct TCanvasBook;

    void PrepareBackBuffer(std::int32_t W, std::int32_t H);
    bool TakeIdleBuffer(std::int32_t W, std::int32_t H, std::int32_t NewW, std::int32_t NewH);
    void FreeBackBuffer();
    void StartReleaseTimer();
    void LeaveReleaseQueue();
    void ApplyClip();
    unsigned long PixelOf(TzvlColor AColor);

    std::unique_ptr<TNative> FX;
    bool FActive = false;
    TComponentRef<TzvlWindowBase> FPaintWindow;
    std::uintptr_t FBackBuffer = 0;
    std::uintptr_t FDrawable = 0;
    // Size of the target of the current pass: the window's, whatever the pixmap's.
    std::int32_t FTargetWidth = 0;
    std::int32_t FTargetHeight = 0;
    TzvlX11FontResource* FFontResource = nullptr;
    TzvlRect FClipRect;
    bool FClipSet = false;
    std::int32_t FBufferHeight = 0;
    std::int32_t FBufferWidth = 0;
    // Neighbours in the list of live canvases.
    TzvlX11Canvas* FPrevLive = nullptr;
    TzvlX11Canvas* FNextLive = nullptr;
    // Place in the queue of pixmaps waiting for release, in the order their
    // last buffered pass began, and when each is due (milliseconds).
    TzvlX11Canvas* FPrevToRelease = nullptr;
    TzvlX11Canvas* FNextToRelease = nullptr;
    bool FQueuedForRelease = false;
    std::int64_t FReleaseDue = 0;
};

namespace zvl::x11 {
// Frees the pixmaps and pass resources of every canvas and closes every
// open font; the application calls it just before it closes the display.
void ReleaseDrawingResources();
} // namespace zvl::x11
