#include "zvl_x11_image.h"

#include "zvl_x11_display.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

struct TzvlX11Image::TDescriptions {
    XImage Pixels{};
    XImage Mask{};
    bool HasPixels = false;
    bool HasMask = false;
};

namespace {
// The fields every description shares; XInitImage computes bytes per line
// and installs the access functions.
void InitBitmap(XImage& I, std::int32_t W, std::int32_t H, void* Data)
{
    I = XImage{};
    I.width = W;
    I.height = H;
    I.xoffset = 0;
    I.format = XYBitmap;
    I.data = static_cast<char*>(Data);
    I.byte_order = LSBFirst;
    I.bitmap_unit = 8;
    // Rows keep the leftmost pixel in the high bit, as the mask does.
    I.bitmap_bit_order = MSBFirst;
    I.bitmap_pad = 32;
    I.depth = 1;
    I.bits_per_pixel = 1;
    I.red_mask = 1;
}
} // namespace

TzvlX11Image::TzvlX11Image() : FNative(std::make_unique<TDescriptions>()) {}

TzvlX11Image::~TzvlX11Image() = default;

// A description counts only while it still points at the image's current
// buffer: a mask made again after the upload has replaced the old buffer.
void* TzvlX11Image::NativePixels() const
{
    const XImage& I = FNative->Pixels;
    const bool Current = FNative->HasPixels && I.data == reinterpret_cast<char*>(ImageData()) && I.width == Width()
                         && I.height == Height();
    return Current ? &FNative->Pixels : nullptr;
}

void* TzvlX11Image::NativeMask() const
{
    const XImage& I = FNative->Mask;
    const bool Current = FNative->HasMask && I.data == reinterpret_cast<char*>(MaskData()) && I.width == Width()
                         && I.height == Height();
    return Current ? &FNative->Mask : nullptr;
}

void TzvlX11Image::NativeFreeImage()
{
    FNative->Pixels = XImage{};
    FNative->Mask = XImage{};
    FNative->HasPixels = false;
    FNative->HasMask = false;
}

void TzvlX11Image::NativeLoadPixels(std::int32_t ADepth, std::int32_t AWidth, std::int32_t AHeight,
                                    std::uint32_t* AData)
{
    SetMasked(false);
    FNative->HasMask = false;
    XImage& I = FNative->Pixels;
    if (ADepth == 1) {
        InitBitmap(I, AWidth, AHeight, AData);
    } else {
        I = XImage{};
        I.width = AWidth;
        I.height = AHeight;
        I.format = ZPixmap;
        I.data = reinterpret_cast<char*>(AData);
        I.byte_order = LSBFirst;
        I.bitmap_unit = 32;
        I.bitmap_bit_order = LSBFirst;
        I.bitmap_pad = 32;
        I.depth = zvl::x11::DisplayDepth();
        I.bits_per_pixel = 32;
        I.red_mask = 0xFF0000;
        I.green_mask = 0xFF00;
        I.blue_mask = 0xFF;
    }
    FNative->HasPixels = XInitImage(&I) != 0;
}

void TzvlX11Image::NativeLoadMask(std::int32_t AWidth, std::int32_t AHeight, std::uint8_t* AData)
{
    SetMasked(true);
    InitBitmap(FNative->Mask, AWidth, AHeight, AData);
    FNative->HasMask = XInitImage(&FNative->Mask) != 0;
}
