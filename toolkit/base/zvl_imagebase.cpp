/*
 * Allocates, masks, inverts and frees an image's pixel and mask buffers. AllocatePixels comes
 * first, since it discards whatever was there and sets the size from which AllocateMask works;
 * CreateMaskFromSample calls AllocateMask itself. Sizes are computed in 64 bits and narrowed only
 * after AllocateWords has accepted them. New contents reach the platform through UploadToNative, a
 * separate step.
 */
#include "zvl_imagebase.h"

#include "rtl_exceptions.h"

#include <new>
#include <string>

namespace {
// Zero-filled words; the byte count is checked against the 32-bit size field.
std::unique_ptr<std::uint32_t[]> AllocateWords(std::int64_t Bytes)
{
    auto Fail = [Bytes] {
        throw EZorvelException("Failed to allocate " + std::to_string(Bytes) + "bytes of memory for FImageData");
    };
    if (Bytes > INT32_MAX) Fail();
    try {
        return std::make_unique<std::uint32_t[]>(static_cast<std::size_t>(Bytes / 4));
    } catch (const std::bad_alloc&) {
        Fail();
    }
    // Not reached, because Fail throws; it only gives this path a return value.
    return nullptr;
}
} // namespace

void TzvlImageBase::FreeImage()
{
    FImageData.reset();
    FImageDataSize = 0;
    FMaskData.reset();
    FMaskDataSize = 0;
    FWidth = 0;
    FHeight = 0;
    FMasked = false;
    NativeFreeImage();
}

void TzvlImageBase::AllocatePixels(std::int32_t ADepth, std::int32_t AWidth, std::int32_t AHeight)
{
    FreeImage();
    FColorDepth = ADepth;
    if (AWidth <= 0 || AHeight <= 0) return;
    // One-bit rows round up to whole words: a width of 33 takes 2 words, 8 bytes.
    const std::int64_t RowWords = ADepth == 1 ? (std::int64_t(AWidth) + 31) / 32 : AWidth;
    // Both sides may be near 2^31: the product fits, four times it may not.
    const std::int64_t Words = RowWords * AHeight;
    // The saturated value is above the limit in AllocateWords, so an oversized image ends in the
    // exception and not in a wrapped, small buffer.
    const std::int64_t Bytes = Words > INT64_MAX / 4 ? INT64_MAX : Words * 4;
    // Size fields are set after this call, so if it throws the image stays empty.
    FImageData = AllocateWords(Bytes);
    FImageDataSize = static_cast<std::int32_t>(Bytes);
    FWidth = AWidth;
    FHeight = AHeight;
}

void TzvlImageBase::AllocateMask()
{
    if (FWidth <= 0 || FHeight <= 0) return;
    FMasked = true;
    const std::int64_t Bytes = std::int64_t(BitRowBytes(FWidth)) * FHeight;
    FMaskData = AllocateWords(Bytes);
    FMaskDataSize = static_cast<std::int32_t>(Bytes);
}

void TzvlImageBase::CreateMaskFromSample(std::int32_t X, std::int32_t Y)
{
    // GetPixelValue indexes one word per pixel and would run past the end of a packed one-bit
    // buffer.
    if (FColorDepth == 1 || !FImageData) return;
    const std::int32_t SX = X < 0 ? FWidth - 1 : X;
    const std::int32_t SY = Y < 0 ? FHeight - 1 : Y;
    if (SX >= FWidth || SY >= FHeight) return;
    AllocateMask();
    FMaskPoint = TPoint{X, Y};
    // All 32 bits are compared, so a pixel with the same red, green and blue but another alpha
    // stays opaque.
    const std::uint32_t Sample = GetPixelValue(SX, SY);
    const std::int32_t RowBytes = BitRowBytes(FWidth);
    std::uint8_t* Mask = MaskData();
    for (std::int32_t Row = 0; Row < FHeight; ++Row) {
        std::uint8_t* Line = Mask + std::size_t(Row) * RowBytes;
        // The mask starts at zero, so only opaque bits are written. Column 10 sets $20 in byte 1.
        for (std::int32_t Col = 0; Col < FWidth; ++Col)
            if (GetPixelValue(Col, Row) != Sample) Line[Col / 8] |= std::uint8_t(0x80u >> (Col % 8));
    }
}

// A missing buffer has size 0, so its loop never touches the null pointer. Padding bits at row
// ends flip too.
void TzvlImageBase::Invert(bool AIncludeMask)
{
    // Every byte XOR $FF is every 32-bit word XOR $FFFFFFFF.
    for (std::int32_t I = 0; I < FImageDataSize / 4; ++I) FImageData[I] = ~FImageData[I];
    if (AIncludeMask)
        for (std::int32_t I = 0; I < FMaskDataSize / 4; ++I) FMaskData[I] = ~FMaskData[I];
}

void TzvlImageBase::UploadToNative()
{
    if (FImageData) NativeLoadPixels(FColorDepth, FWidth, FHeight, FImageData.get());
    if (FMaskData) NativeLoadMask(FWidth, FHeight, MaskData());
}
