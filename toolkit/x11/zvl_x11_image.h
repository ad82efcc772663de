// zvl_x11_image: an image as X11 sees it. Two client-side image descriptions,
// one for the pixels and one for the mask, point straight at the image's own
// buffers (no copy), so inverting an image shows at the next put without
// another upload. The descriptions are only ever filled, never destroyed by
// Xlib, which would free the buffers they point at.
#pragma once

#include "zvl_imagebase.h"

#include <memory>

class TzvlX11Image : public TzvlImageBase {
public:
    TzvlX11Image();
    ~TzvlX11Image() override;

    // The descriptions as XImage*, for the canvas; null when nothing of that
    // kind is loaded (never a description of freed buffers).
    void* NativePixels() const;
    void* NativeMask() const;

protected:
    void NativeFreeImage() override;
    void NativeLoadPixels(std::int32_t ADepth, std::int32_t AWidth, std::int32_t AHeight,
                          std::uint32_t* AData) override;
    void NativeLoadMask(std::int32_t AWidth, std::int32_t AHeight, std::uint8_t* AData) override;

private:
    struct TDescriptions;
    std::unique_ptr<TDescriptions> FNative;
};
