/*
 * Turns BMP bytes into image pixels in stages that rely on each other. ReadHeader brings both
 * header layouts into one THeader, SaneSides bounds the dimensions, and DataPresent proves that
 * the pixel rows lie within the data. Only then are palette and rows read, without further checks.
 * One-bit data is copied as bits together with a mask, and the other depths are expanded to 32-bit
 * pixels.
 */
#include "zvl_imagebmp.h"

#include "rtl_exceptions.h"

#include <algorithm>
#include <cstring>

namespace {

// Bytes of the data, every access range-checked by the caller through Has.
class TBytes {
public:
    // Null data counts as size 0, so the header check refuses it whatever size was passed.
    TBytes(const void* AData, std::size_t ASize)
        : FData(static_cast<const std::uint8_t*>(AData)), FSize(AData ? ASize : 0)
    {
    }
    std::size_t Size() const { return FSize; }
    // Subtracts instead of adding, so huge offsets from the file cannot wrap around. With 100
    // bytes, offset 90 and count 10 pass, while count 11 fails.
    bool Has(std::uint64_t Offset, std::uint64_t Count) const { return Offset <= FSize && Count <= FSize - Offset; }
    const std::uint8_t* At(std::size_t Offset) const { return FData + Offset; }
    std::uint32_t U16(std::size_t O) const { return FData[O] | std::uint32_t(FData[O + 1]) << 8; }
    // Lowest byte first: the bytes 36 04 00 00 (hex) give 0x436, which is 1078.
    std::uint32_t U32(std::size_t O) const { return U16(O) | U16(O + 2) << 16; }

private:
    const std::uint8_t* FData;
    std::size_t FSize;
};

struct THeader {
    std::uint64_t DataOffset = 0;
    // The sides are held in 64 bits so that negating the lowest 32-bit height does not overflow.
    std::int64_t Width = 0;
    std::int64_t Height = 0; // negative: rows stored top to bottom
    std::uint32_t BitCount = 0;
    std::uint64_t PaletteOffset = 0;
    std::uint32_t PaletteEntrySize = 4;
};

// X11 takes sizes as 16-bit values; nothing larger can be put anyway.
constexpr std::int64_t MaxSide = 32767;

bool ReadHeader(const TBytes& B, THeader& H)
{
    if (!B.Has(0, 2)) return false;
    if (B.At(0)[0] == 'b' && B.At(0)[1] == 'M') {
        if (!B.Has(0, 26)) return false;
        H.DataOffset = B.U32(10);
        H.Width = B.U16(18);
        H.Height = B.U16(20);
        H.BitCount = B.U16(24);
        H.PaletteOffset = 26;
        H.PaletteEntrySize = 3;
        return true;
    }
    // 54 bytes are the 14-byte file header and the smallest info header accepted, 40 bytes.
    if (!B.Has(0, 54) || B.U32(2) != B.Size()) return false;
    const std::uint32_t InfoSize = B.U32(14);
    if (InfoSize < 40 || !B.Has(14, InfoSize)) return false;
    H.DataOffset = B.U32(10);
    H.Width = std::int32_t(B.U32(18));
    // The cast restores the sign: without it a height of -16 would read as 4294967280 and be
    // refused.
    H.Height = std::int32_t(B.U32(22));
    H.BitCount = B.U16(28);
    // Longer info headers are skipped whole: a size of 40 puts the palette at 54, a size of 124 at
    // 138.
    H.PaletteOffset = 14 + std::uint64_t(InfoSize);
    return true;
}

// Rows are padded to whole 4-byte units. Ten pixels of 24 bits are 240 bits, which round up to 8
// units or 32 bytes. The width must have passed SaneSides, as a negative one would turn into a
// huge unsigned value.
std::uint64_t StoredRowBytes(const THeader& H) { return (std::uint64_t(H.Width) * H.BitCount + 31) / 32 * 4; }

bool Readable(std::uint32_t BitCount)
{
    switch (BitCount) {
    case 1: case 4: case 8: case 24: case 32: return true;
    default: return false;
    }
}

bool SaneSides(const THeader& H)
{
    const std::int64_t Rows = H.Height < 0 ? -H.Height : H.Height;
    return H.Width >= 1 && H.Width <= MaxSide && Rows >= 1 && Rows <= MaxSide;
}

bool DataPresent(const TBytes& B, const THeader& H)
{
    const std::int64_t Rows = H.Height < 0 ? -H.Height : H.Height;
    // ReadPalette subtracts these two offsets as unsigned numbers, so this order must hold before
    // it runs.
    if (H.DataOffset < H.PaletteOffset) return false;
    return B.Has(H.DataOffset, StoredRowBytes(H) * std::uint64_t(Rows));
}

// Entries missing from the data stay black; extra bytes before the pixels are ignored.
void ReadPalette(const TBytes& B, const THeader& H, std::uint32_t* Palette, std::uint32_t Count)
{
    // Pixels at 118 and a palette at 54 leave 64 bytes, or 16 entries of 4 bytes. Stopping at the
    // pixel offset also keeps the reads inside the data, since DataPresent has checked that
    // offset.
    const std::uint64_t Available = (H.DataOffset - H.PaletteOffset) / H.PaletteEntrySize;
    const std::uint32_t N = std::uint32_t(std::min<std::uint64_t>(Count, Available));
    for (std::uint32_t I = 0; I < N; ++I) {
        const std::size_t O = std::size_t(H.PaletteOffset) + std::size_t(I) * H.PaletteEntrySize;
        if (H.PaletteEntrySize == 4) {
            Palette[I] = B.U32(O);
        } else {
            const std::uint8_t* E = B.At(O);
            Palette[I] = 0xFF000000u | std::uint32_t(E[2]) << 16 | std::uint32_t(E[1]) << 8 | E[0];
        }
    }
}

std::uint32_t Opaque(const std::uint8_t* BGR)
{
    return 0xFF000000u | std::uint32_t(BGR[2]) << 16 | std::uint32_t(BGR[1]) << 8 | BGR[0];
}

void ReadColourRow(const THeader& H, const std::uint8_t* Src, const std::uint32_t* Palette, std::uint32_t* Dst)
{
    const std::int64_t W = H.Width;
    switch (H.BitCount) {
    case 4:
        // The high half of a byte is the left pixel: 0x2F gives entry 2, then entry 15.
        for (std::int64_t X = 0; X < W; ++X) Dst[X] = Palette[X % 2 ? Src[X / 2] & 0x0F : Src[X / 2] >> 4];
        break;
    case 8:
        for (std::int64_t X = 0; X < W; ++X) Dst[X] = Palette[Src[X]];
        break;
    case 24:
        for (std::int64_t X = 0; X < W; ++X) Dst[X] = Opaque(Src + 3 * X);
        break;
    default: // 32: blue, green, red and an unused byte
        for (std::int64_t X = 0; X < W; ++X) Dst[X] = Opaque(Src + 4 * X);
    }
}

} // namespace

namespace zvl {

bool LoadBMP(TzvlImageBase& AImage, const void* AData, std::size_t ASize)
{
    // Emptied before any check, so a refusal does not leave the previous picture behind.
    AImage.FreeImage();
    const TBytes B(AData, ASize);
    THeader H;
    // The sides are checked before the bit count because the unsupported case below allocates
    // buffers of that size.
    if (!ReadHeader(B, H) || !SaneSides(H)) return false;

    const bool TopDown = H.Height < 0;
    const std::int32_t W = std::int32_t(H.Width);
    const std::int32_t Rows = std::int32_t(TopDown ? -H.Height : H.Height);
    if (!Readable(H.BitCount)) {
        // The buffers come first, as for a depth that is read; they stay zeroed.
        AImage.AllocatePixels(H.BitCount < 2 ? 1 : 32, W, Rows);
        if (H.BitCount < 2) AImage.AllocateMask();
        throw EZorvelException("Unsupported BMP format!");
    }
    // Follows the bit count check, so an unsupported depth raises even when its pixel data is cut
    // short.
    if (!DataPresent(B, H)) return false;
    const std::size_t Stride = std::size_t(StoredRowBytes(H));
    auto Stored = [&](std::int32_t Y) { return B.At(std::size_t(H.DataOffset) + std::size_t(Y) * Stride); };
    // Maps a stored row to its row in the image: of three bottom-up rows, stored row 0 goes to 2
    // and row 2 to 0.
    auto Target = [&](std::int32_t Y) { return TopDown ? Y : Rows - 1 - Y; };

    if (H.BitCount == 1) {
        AImage.AllocatePixels(1, W, Rows);
        AImage.AllocateMask();
        auto* Pixels = reinterpret_cast<std::uint8_t*>(AImage.ImageData());
        for (std::int32_t Y = 0; Y < Rows; ++Y)
            std::memcpy(Pixels + std::size_t(Target(Y)) * Stride, Stored(Y), Stride);
        // The mask takes the bits as stored, and the inversion comes after the copy. The file's
        // palette plays no part at this depth.
        std::memcpy(AImage.MaskData(), Pixels, std::size_t(AImage.MaskDataSize()));
        AImage.Invert(true);
    } else {
        // Holds 256 entries even for 4-bit data and starts zeroed, so a pixel value without a
        // palette entry still indexes valid memory.
        std::uint32_t Palette[256] = {};
        if (H.BitCount <= 8) ReadPalette(B, H, Palette, H.BitCount == 4 ? 16 : 256);
        AImage.AllocatePixels(32, W, Rows);
        for (std::int32_t Y = 0; Y < Rows; ++Y)
            ReadColourRow(H, Stored(Y), Palette, AImage.ImageData() + std::size_t(Target(Y)) * W);
    }
    AImage.UploadToNative();
    return true;
}

} // namespace zvl
