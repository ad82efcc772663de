// zvl_nullcanvas: a canvas with no window and no back end. Every primitive
// is dropped; a test overrides only those it records.
#pragma once

#include "zvl_base_canvas.h"

namespace ctest {

class TNullCanvas : public TzvlCanvasBase {
public:
    // The base gets a null window, so the size a test wants is handed in as AWindowRect and kept
    // for NativeGetWindowRect.
    explicit TNullCanvas(TzvlRect AWindowRect) : TzvlCanvasBase(nullptr), FWindowRect(AWindowRect) {}
    // Gives 0 for any point, even one just written, because WritePixel stores nothing; a test that
    // reads pixels back must override both.
    TzvlColor ReadPixel(std::int32_t, std::int32_t) override { return 0; }
    void WritePixel(std::int32_t, std::int32_t, TzvlColor) override {}

protected:
    void NativeSelectFont(TzvlFontResourceBase*) override {}
    void NativeSetFontColor(TzvlColor) override {}
    void NativeSetDrawColor(TzvlColor) override {}
    void NativeSetPen(std::int32_t, TzvlLineStyle) override {}
    // The one primitive that answers with a value from the test: the rectangle given at
    // construction, returned as a copy.
    TzvlRect NativeGetWindowRect() override { return FWindowRect; }
    void NativeFillRect(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}
    void NativeXorRect(TzvlColor, std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}
    void NativePaintTriangle(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}
    void NativeFrameRect(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}
    void NativeLine(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}
    void NativePutImagePart(std::int32_t, std::int32_t, TzvlImageBase*, std::int32_t, std::int32_t, std::int32_t,
                            std::int32_t) override {}
    void NativeTextOut(std::int32_t, std::int32_t, const std::string&) override {}
    void NativeClipTo(const TzvlRect&) override {}
    // Gives a default rectangle whatever was clipped before, since the clip primitives keep no
    // state. A test that depends on the clip area must override this together with NativeClipTo,
    // NativeIntersectClip and NativeResetClip.
    TzvlRect NativeGetClipArea() override { return {}; }
    void NativeIntersectClip(const TzvlRect&) override {}
    void NativeResetClip() override {}
    void NativeBeginPaint(TzvlWindowBase*, bool) override {}
    void NativeFlushBuffer(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}
    void NativeEndPaint() override {}
    void NativeArc(std::int32_t, std::int32_t, std::int32_t, std::int32_t, double, double) override {}
    void NativeFillPie(std::int32_t, std::int32_t, std::int32_t, std::int32_t, double, double) override {}
    // The points are not read, so neither the pointer nor the count matters here.
    void NativeFillPolygon(const TPoint*, int, bool) override {}

private:
    // Set once by the constructor; being private, it reaches derived canvases only through
    // NativeGetWindowRect.
    TzvlRect FWindowRect;
};

} // namespace ctest
