// zvl_imagebase: the platform-independent part of an image. Pixels live in
// memory (32-bit $AARRGGBB, or 1 bit per pixel) with an optional 1-bit
// transparency mask; the back end only describes these buffers to the window
// system, so a change of the buffers shows at the next put.
//
// Buffer layout: rows top to bottom, no gaps. Depth 32: Width values of
// 32 bits per row, pixel (x, y) at y * Width + x. Depth 1 and the mask: each
// row is (Width + 31) / 32 words of 32 bits; within each byte the most
// significant bit is the leftmost pixel. A 1 mask bit is opaque.
#pragma once

#include "rtl_object.h"
#include "zvl_rect.h"

#include <cstdint>
#include <memory>

class TzvlImageBase : public TObject {
public:
    TzvlImageBase() = default;
    // The buffers go with the object; the back end keeps no server resources.
    ~TzvlImageBase() override = default;

    std::int32_t Width() const { return FWidth; }
    std::int32_t Height() const { return FHeight; }
    // 32 for a colour image, 1 for a monochrome one.
    std::int32_t ColorDepth() const { return FColorDepth; }
    // A mask exists and was handed to the platform.
    bool Masked() const { return FMasked; }
    std::uint32_t* ImageData() const { return FImageData.get(); }
    std::int32_t ImageDataSize() const { return FImageDataSize; }
    std::uint8_t* MaskData() const { return reinterpret_cast<std::uint8_t*>(FMaskData.get()); }
    std::int32_t MaskDataSize() const { return FMaskDataSize; }
    // The sample the mask was made from, as given (negative: last column or row).
    TPoint MaskPoint() const { return FMaskPoint; }

    // Frees both buffers and empties the image; ColorDepth and MaskPoint stay.
    void FreeImage();
    // A zero-filled pixel buffer of the given depth and size. Raises
    // EZorvelException when the memory cannot be had.
    void AllocatePixels(std::int32_t ADepth, std::int32_t AWidth, std::int32_t AHeight);
    // A zero-filled (all transparent) mask of the image's size.
    void AllocateMask();
    // Every pixel of the sample's colour becomes transparent, every other one
    // opaque. Negative coordinates pick the last column or row. Does nothing
    // for a monochrome image, one without pixels or a sample outside it. The
    // caller uploads afterwards.
    void CreateMaskFromSample(std::int32_t X, std::int32_t Y);

    // Depth 32 only; the caller keeps 0 <= X < Width and 0 <= Y < Height.
    std::uint32_t GetPixelValue(std::int32_t X, std::int32_t Y) const
    {
        return FImageData[std::size_t(Y) * FWidth + X];
    }
    void SetPixelValue(std::int32_t X, std::int32_t Y, std::uint32_t Value)
    {
        FImageData[std::size_t(Y) * FWidth + X] = Value;
    }

    // XORs every byte of the pixels, and with AIncludeMask also of the mask.
    void Invert(bool AIncludeMask);
    // Hands the current buffers to the platform.
    void UploadToNative();

    // Bytes in one row of a mask or a monochrome image.
    static std::int32_t BitRowBytes(std::int32_t AWidth) { return (AWidth + 31) / 32 * 4; }

protected:
    virtual void NativeFreeImage() = 0;
    virtual void NativeLoadPixels(std::int32_t ADepth, std::int32_t AWidth, std::int32_t AHeight,
                                  std::uint32_t* AData) = 0;
    virtual void NativeLoadMask(std::int32_t AWidth, std::int32_t AHeight, std::uint8_t* AData) = 0;
    void SetMasked(bool AValue) { FMasked = AValue; }
    void SetMaskPoint(TPoint AValue) { FMaskPoint = AValue; }

private:
    std::int32_t FWidth = 0;
    std::int32_t FHeight = 0;
    std::int32_t FColorDepth = 0;
    std::unique_ptr<std::uint32_t[]> FImageData;
    std::int32_t FImageDataSize = 0;
    std::unique_ptr<std::uint32_t[]> FMaskData;
    std::int32_t FMaskDataSize = 0;
    TPoint FMaskPoint;
    bool FMasked = false;
};
