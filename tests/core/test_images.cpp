/*
 * Builds BMP files byte by byte in memory, loads them through ImageFromBMP or LoadBMP, and
 * compares the pixels, masks and sizes with values worked out by hand. Images made by Filled skip
 * the file format and feed the mask, invert and grey tests directly. Pixels flattens an image from
 * its top row down, so a whole image compares with one list, while MaskBit reads the packed mask.
 * ImagePtr frees the images, except those handed to a TzvlImages registry, which are released with
 * it. In a mask a 1 bit is opaque and a 0 bit transparent, and its rows fill whole 4-byte words.
 */
#include "rtl_exceptions.h"
#include "zvl_image.h"
#include "zvl_imagebmp.h"
#include "zvl_shapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Stores the low 16 bits of V, low byte first as BMP fields are; higher bits are dropped. B must
// already reach At + 1, since nothing here grows it.
void Put16(Bytes& B, std::size_t At, std::uint32_t V)
{
    B[At] = std::uint8_t(V);
    B[At + 1] = std::uint8_t(V >> 8);
}
// The low half goes first, so the palette value 0x00112233 becomes the bytes 33 22 11 00: blue,
// green, red and the fourth byte.
void Put32(Bytes& B, std::size_t At, std::uint32_t V)
{
    Put16(B, At, V & 0xFFFF);
    Put16(B, At + 2, V >> 16);
}

// A standard BMP file: Rows are the image's rows top to bottom, unpadded;
// they are padded to 4 bytes and stored bottom-up, or top-down with a
// negative height. Palette entries are $00RRGGBB values.
Bytes MakeBMP(int Bits, int W, const std::vector<Bytes>& Rows, const std::vector<std::uint32_t>& Palette = {},
              bool TopDown = false)
{
    // Bits per row rounded up to whole 32-bit words, in bytes: 9 pixels of 4 bits are 36 bits, (36
    // + 31) / 32 = 2 words, so 8 bytes.
    const std::size_t Stride = (std::size_t(W) * Bits + 31) / 32 * 4;
    // The file header takes 14 bytes and the info header 40; the palette follows at 4 bytes an
    // entry, then the pixels.
    const std::size_t Offset = 54 + 4 * Palette.size();
    // Filling with zeros supplies the row padding and every header field not set below, such as
    // the compression field, where 0 means uncompressed.
    Bytes B(Offset + Stride * Rows.size(), 0);
    B[0] = 'B';
    B[1] = 'M';
    Put32(B, 2, std::uint32_t(B.size()));
    Put32(B, 10, std::uint32_t(Offset));
    Put32(B, 14, 40);
    Put32(B, 18, std::uint32_t(W));
    const std::int32_t H = std::int32_t(Rows.size());
    // The negative height is stored in two's complement: two rows top-down give 0xFFFFFFFE.
    Put32(B, 22, std::uint32_t(TopDown ? -H : H));
    Put16(B, 26, 1);
    Put16(B, 28, std::uint32_t(Bits));
    for (std::size_t I = 0; I < Palette.size(); ++I) Put32(B, 54 + 4 * I, Palette[I]);
    for (std::size_t Y = 0; Y < Rows.size(); ++Y) {
        // With two rows stored bottom-up, image row 0 lands in slot 1 and row 1 in slot 0.
        const std::size_t Stored = TopDown ? Y : Rows.size() - 1 - Y;
        // Copies just the bytes the row has and leaves the padding zero. A row longer than Stride
        // would run into the next one, or past the buffer in the last slot.
        std::memcpy(&B[Offset + Stored * Stride], Rows[Y].data(), Rows[Y].size());
    }
    return B;
}

// Row by row from the top, so pixel (X, Y) is element Y * Width + X. An empty image gives an empty
// list.
std::vector<std::uint32_t> Pixels(const TzvlImageBase& I)
{
    std::vector<std::uint32_t> P;
    for (int Y = 0; Y < I.Height(); ++Y)
        for (int X = 0; X < I.Width(); ++X) P.push_back(I.GetPixelValue(X, Y));
    return P;
}

// The leftmost pixel is the highest bit of a byte: X = 9 is byte 1 of the row, tested with 0x80 >>
// 1 = 0x40. The image must have a mask, and X and Y must lie inside it.
bool MaskBit(const TzvlImageBase& I, int X, int Y)
{
    return I.MaskData()[Y * TzvlImageBase::BitRowBytes(I.Width()) + X / 8] & (0x80 >> (X % 8));
}

// Objects made with New have to go back through Free, so the default delete of unique_ptr would
// not do.
struct TImageDeleter {
    void operator()(TzvlImage* I) const { Free(I); }
};
using ImagePtr = std::unique_ptr<TzvlImage, TImageDeleter>;

ImagePtr Load(const Bytes& B) { return ImagePtr(ImageFromBMP(B.data(), B.size())); }

// The pixel buffer has to exist before SetPixelValue can write to it. The image has no mask and no
// native upload; tests that need either ask for it themselves.
ImagePtr Filled(int W, int H, std::uint32_t Colour)
{
    ImagePtr I(New<TzvlImage>());
    I->AllocatePixels(32, W, H);
    for (int Y = 0; Y < H; ++Y)
        for (int X = 0; X < W; ++X) I->SetPixelValue(X, Y, Colour);
    return I;
}

} // namespace

// Each case is stored once bottom-up and once top-down and must give the same list, so a reader
// that ignored the sign of the height would fail one of the two passes.
TEST(BmpReader, ColourDepthsPaddingPalettesAndRowOrder)
{
    // The last entry alone has a non-zero fourth byte. Nibble F must therefore come out as
    // 0xFF1C1D1E, which shows that the byte is carried through and not forced to one value.
    const std::vector<std::uint32_t> Pal16 = {0x000000, 0x112233, 0x445566, 0x778899, 0xAABBCC, 0xDDEEFF, 0x010203,
                                              0x040506, 0x070809, 0x0A0B0C, 0x0D0E0F, 0x101112, 0x131415, 0x161718,
                                              0x191A1B, 0xFF1C1D1E};
    std::vector<std::uint32_t> Pal256(256);
    for (std::uint32_t I = 0; I < 256; ++I) Pal256[I] = I * 0x010101;
    struct Case {
        const char* Name;
        int Bits, W;
        std::vector<Bytes> Rows;
        std::vector<std::uint32_t> Palette;
        std::vector<std::uint32_t> Want; // top to bottom
    } Cases[] = {
        // 3 pixels of 3 bytes: 9 data bytes and 3 of padding per row.
        {"24-bit", 24, 3,
         {{1, 2, 3, 4, 5, 6, 7, 8, 9}, {10, 11, 12, 13, 14, 15, 16, 17, 18}},
         {},
         {0xFF030201, 0xFF060504, 0xFF090807, 0xFF0C0B0A, 0xFF0F0E0D, 0xFF121110}},
        // The fourth byte of each pixel is not alpha: pixels are opaque.
        {"32-bit", 32, 2,
         {{1, 2, 3, 0, 4, 5, 6, 0x80}, {7, 8, 9, 0xFF, 10, 11, 12, 0}},
         {},
         {0xFF030201, 0xFF060504, 0xFF090807, 0xFF0C0B0A}},
        // 9 nibbles need 5 bytes, stored in 8; high nibble first.
        {"4-bit", 4, 9,
         {{0x12, 0x34, 0x56, 0x78, 0xF0}, {0xFE, 0xDC, 0xBA, 0x98, 0x70}},
         Pal16,
         {0x112233, 0x445566, 0x778899, 0xAABBCC, 0xDDEEFF, 0x010203, 0x040506, 0x070809, 0xFF1C1D1E,
          0xFF1C1D1E, 0x191A1B, 0x161718, 0x131415, 0x101112, 0x0D0E0F, 0x0A0B0C, 0x070809, 0x040506}},
        // 5 bytes stored in 8; palette entries keep their fourth byte as alpha.
        {"8-bit", 8, 5,
         {{0, 1, 2, 254, 255}, {10, 20, 30, 40, 50}},
         Pal256,
         {0x000000, 0x010101, 0x020202, 0xFEFEFE, 0xFFFFFF, 0x0A0A0A, 0x141414, 0x1E1E1E, 0x282828, 0x323232}},
    };
    for (const Case& C : Cases)
        for (bool TopDown : {false, true}) {
            SCOPED_TRACE(std::string(C.Name) + (TopDown ? " top-down" : " bottom-up"));
            ImagePtr I = Load(MakeBMP(C.Bits, C.W, C.Rows, C.Palette, TopDown));
            EXPECT_EQ(I->ColorDepth(), 32);
            EXPECT_EQ(I->Width(), C.W);
            EXPECT_EQ(I->Height(), 2);
            EXPECT_EQ(Pixels(*I), C.Want);
            EXPECT_FALSE(I->Masked());
            // The test never calls UploadToNative, so the loader has to have done it.
            EXPECT_NE(I->NativePixels(), nullptr);
        }
}

TEST(BmpReader, MonochromeDataBecomesInvertedPixelsAndMask)
{
    // 10 pixels wide: bits MSB first; the file's 0 bits become opaque 1 bits.
    const std::vector<Bytes> Rows = {{0b10110000, 0b01000000}, {0b00000000, 0b11000000}};
    for (bool TopDown : {false, true}) {
        SCOPED_TRACE(TopDown);
        ImagePtr I = Load(MakeBMP(1, 10, Rows, {0x000000, 0xFFFFFF}, TopDown));
        ASSERT_EQ(I->ColorDepth(), 1);
        ASSERT_EQ(I->Width(), 10);
        // Ten bits round up to one 4-byte word per row, and two rows make 8 bytes, for the pixels
        // and the mask alike.
        ASSERT_EQ(I->ImageDataSize(), 8);
        ASSERT_EQ(I->MaskDataSize(), 8);
        EXPECT_TRUE(I->Masked());
        const std::uint8_t* P = reinterpret_cast<const std::uint8_t*>(I->ImageData());
        // File byte 10110000 turns into 01001111 and 01000000 into 10111111. Padding is inverted
        // as well, which is why the unused bytes are FF and not 0.
        const Bytes Want = {0b01001111, 0b10111111, 0xFF, 0xFF, 0xFF, 0b00111111, 0xFF, 0xFF};
        EXPECT_EQ(Bytes(P, P + 8), Want);
        EXPECT_EQ(Bytes(I->MaskData(), I->MaskData() + 8), Want);
        // Pixel 1 of the top row is a 0 bit in the file and so opaque; pixel 0 there, and pixel 9
        // of the second row, are 1 bits and so transparent.
        EXPECT_TRUE(MaskBit(*I, 1, 0));
        EXPECT_FALSE(MaskBit(*I, 0, 0));
        EXPECT_FALSE(MaskBit(*I, 9, 1));
        EXPECT_NE(I->NativeMask(), nullptr);
    }
}

TEST(BmpReader, CoreVariantHasShortFieldsAndThreeBytePalette)
{
    // 2 x 2, 8 bits, palette of two 3-byte entries; the size field is not checked.
    Bytes B(26 + 6 + 8, 0);
    // The lower-case b selects the core variant in this reader. Its header ends at byte 26, with
    // width and height as 16-bit fields at 18 and 20 and the bit count at 24.
    B[0] = 'b';
    B[1] = 'M';
    Put32(B, 2, 12345);
    // 26 header bytes plus 6 palette bytes put the pixels at 32.
    Put32(B, 10, 32);
    Put16(B, 18, 2);
    Put16(B, 20, 2);
    Put16(B, 24, 8);
    // Entries are blue, green, red: index 0 is 0x102030 and index 1 is 0x010203. With no fourth
    // byte to take alpha from, the pixels come out opaque.
    const std::uint8_t Pal[] = {0x30, 0x20, 0x10, 0x03, 0x02, 0x01};
    std::memcpy(&B[26], Pal, 6);
    // Each row holds two indexes and two bytes of padding. The second row, 1 1, is the top of the
    // image and gives the first two expected pixels.
    const std::uint8_t Data[] = {0, 1, 0, 0, 1, 1, 0, 0}; // bottom row first
    std::memcpy(&B[32], Data, 8);
    ImagePtr I = Load(B);
    EXPECT_EQ(Pixels(*I), (std::vector<std::uint32_t>{0xFF010203, 0xFF010203, 0xFF102030, 0xFF010203}));
}

TEST(BmpReader, MalformedDataGivesAnEmptyImage)
{
    const Bytes Good = MakeBMP(24, 4, {Bytes(12, 7), Bytes(12, 8), Bytes(12, 9), Bytes(12, 10)});
    // Index 200 lies far beyond the four palette entries, yet the file counts as well formed: the
    // ASSERT on its width below requires it to load.
    const Bytes Pal8 = MakeBMP(8, 4, {Bytes(4, 200), Bytes(4, 1)}, std::vector<std::uint32_t>(4, 0x123456));
    // Both base files must load, or the refusals below could have a cause other than the one
    // damaged field.
    ASSERT_EQ(Load(Good)->Width(), 4);
    ASSERT_EQ(Load(Pal8)->Width(), 4);
    // B is taken by value, so each case damages its own copy and Good stays whole for the next.
    auto Field32 = [](Bytes B, std::size_t At, std::uint32_t V) { Put32(B, At, V); return B; };
    auto Field16 = [](Bytes B, std::size_t At, std::uint32_t V) { Put16(B, At, V); return B; };
    // Cutting data keeps the size field honest, so only the other checks refuse it.
    auto Cut = [](Bytes B, std::size_t N) { B.resize(N); if (N >= 6) Put32(B, 2, std::uint32_t(N)); return B; };
    // A header that promises 100 x 100 pixels of 24 bits, 300 bytes a row and 30000 in all, with
    // not one byte of pixel data behind it.
    Bytes Core(26, 0);
    Core[0] = 'b';
    Core[1] = 'M';
    Put32(Core, 10, 26);
    Put16(Core, 18, 100);
    Put16(Core, 20, 100);
    Put16(Core, 24, 24);
    struct Case {
        const char* Name;
        Bytes Data;
    } Cases[] = {
        {"no data", {}},
        {"one byte", {'B'}},
        {"core signature only", {'b', 'M'}},
        {"file header only", Cut(Good, 14)},
        {"half an info header", Cut(Good, 40)},
        {"last pixel row missing", Cut(Good, Good.size() - 12)},
        {"one byte short", Cut(Good, Good.size() - 1)},
        {"size field one too many", Field32(Good, 2, std::uint32_t(Good.size() + 1))},
        {"size field one too few", Field32(Good, 2, std::uint32_t(Good.size() - 1))},
        {"width 0", Field32(Good, 18, 0)},
        {"negative width", Field32(Good, 18, 0xFFFFFFFC)},
        {"huge width", Field32(Good, 18, 0x7FFFFFFF)},
        {"width past the rows", Field32(Good, 18, 5)},
        {"height 0", Field32(Good, 22, 0)},
        {"most negative height", Field32(Good, 22, 0x80000000)},
        {"huge height", Field32(Good, 22, 0x40000000)},
        {"offset past the end", Field32(Good, 10, 0xFFFFFFF0)},
        {"offset at the end", Field32(Good, 10, std::uint32_t(Good.size()))},
        {"offset inside the headers", Field32(Good, 10, 20)},
        {"info header size 0", Field32(Good, 14, 0)},
        {"info header past the end", Field32(Good, 14, 0x7FFFFFFF)},
        {"palette image cut in its palette", Cut(Pal8, 60)},
        {"core header cut", Bytes(Core.begin(), Core.begin() + 25)},
        {"core rows missing", Core},
        {"core width 0", Field16(Core, 18, 0)},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        ImagePtr I(New<TzvlImage>());
        // The image starts with 3 x 3 pixels so that a refused load has something to clear; on a
        // new image the checks for emptiness would prove little.
        I->AllocatePixels(32, 3, 3);
        // Starts as true, so if LoadBMP throws before assigning a result, the EXPECT_FALSE fails
        // too.
        bool Loaded = true;
        EXPECT_NO_THROW(Loaded = zvl::LoadBMP(*I, C.Data.data(), C.Data.size()));
        EXPECT_FALSE(Loaded);
        EXPECT_EQ(I->Width(), 0);
        EXPECT_EQ(I->Height(), 0);
        EXPECT_EQ(I->ImageData(), nullptr);
        EXPECT_EQ(I->NativePixels(), nullptr);
    }
}

// An unsupported bit count is not treated as damage: LoadBMP raises instead of returning false,
// and the image keeps its size and its zeroed buffers.
TEST(BmpReader, BitCountsItDoesNotReadRaiseWithTheBuffersMade)
{
    const Bytes Good = MakeBMP(24, 4, {Bytes(12, 7), Bytes(12, 8)});
    // At 64 bits a row of 4 pixels needs 32 bytes while the file has 12, and still the exception
    // is expected, not the false of a file that is too short.
    for (std::uint32_t Bits : {0u, 2u, 16u, 64u}) {
        SCOPED_TRACE(Bits);
        Bytes B = Good;
        Put16(B, 28, Bits);
        ImagePtr I(New<TzvlImage>());
        try {
            zvl::LoadBMP(*I, B.data(), B.size());
            // ADD_FAILURE records the failure and goes on, so the state of the image is still
            // checked below.
            ADD_FAILURE() << "no exception";
        } catch (const EZorvelException& E) {
            EXPECT_STREQ(E.what(), "Unsupported BMP format!");
        }
        EXPECT_EQ(I->Width(), 4);
        EXPECT_EQ(I->Height(), 2);
        // Of these bit counts only 0 falls below 2 and gets a monochrome image with a mask; 2, 16
        // and 64 get 32-bit pixels without one.
        EXPECT_EQ(I->ColorDepth(), Bits < 2 ? 1 : 32);
        EXPECT_EQ(I->Masked(), Bits < 2);
        ASSERT_NE(I->ImageData(), nullptr);
        const auto* P = reinterpret_cast<const std::uint8_t*>(I->ImageData());
        EXPECT_EQ(Bytes(P, P + I->ImageDataSize()), Bytes(std::size_t(I->ImageDataSize()), 0));
    }
}

TEST(TzvlImageBase, AllocationSizesAndFailure)
{
    ImagePtr I(New<TzvlImage>());
    I->AllocatePixels(1, 33, 3);
    // 33 one-bit pixels need two 4-byte words a row, times three rows: 24 bytes.
    EXPECT_EQ(I->ImageDataSize(), 2 * 4 * 3);
    I->AllocatePixels(32, 5, 3);
    EXPECT_EQ(I->ImageDataSize(), 5 * 4 * 3);
    EXPECT_EQ(Pixels(*I), std::vector<std::uint32_t>(15, 0));
    // The mask is sized from the current width, 5 bits in one 4-byte word for each of 3 rows, and
    // starts fully transparent.
    I->AllocateMask();
    EXPECT_TRUE(I->Masked());
    EXPECT_EQ(I->MaskDataSize(), 12);
    EXPECT_EQ(Bytes(I->MaskData(), I->MaskData() + 12), Bytes(12, 0));

    try {
        // 65536 * 32768 * 4 is 2 to the 33rd, too much for a 32-bit size. The message must show
        // the full number, and the failure must leave the image empty, without its former 5 x 3
        // pixels.
        I->AllocatePixels(32, 65536, 32768);
        FAIL() << "no exception";
    } catch (const EZorvelException& E) {
        EXPECT_STREQ(E.what(), "Failed to allocate 8589934592bytes of memory for FImageData");
    }
    EXPECT_EQ(I->Width(), 0);
    EXPECT_EQ(I->ImageData(), nullptr);
    // With no width or height there is nothing to mask, so the call leaves the image unmasked and
    // does not raise.
    I->AllocateMask();
    EXPECT_FALSE(I->Masked());
}

// Pixels equal to the sample become transparent and the others opaque. A sample coordinate of -1
// means the last column or row.
TEST(TzvlImageBase, MaskFromSamplePixel)
{
    struct Case {
        int W, H, SX, SY;
        TPoint Odd;   // the one pixel of another colour
        bool OddOpaque;
    } Cases[] = {
        {16, 16, 0, 0, {5, 5}, true},
        {16, 16, -1, -1, {15, 15}, false}, // samples the last column and row
        {33, 2, 32, 1, {32, 0}, true},     // two words per mask row
        {40, 3, -1, 0, {0, 2}, true},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(std::to_string(C.W) + "x" + std::to_string(C.H) + " sample " + std::to_string(C.SX) + "," +
                     std::to_string(C.SY));
        ImagePtr I = Filled(C.W, C.H, 0xFF112233);
        I->SetPixelValue(C.Odd.X, C.Odd.Y, 0xFF000000);
        I->CreateMaskFromSample(C.SX, C.SY);
        ASSERT_TRUE(I->Masked());
        EXPECT_EQ(I->MaskDataSize(), TzvlImageBase::BitRowBytes(C.W) * C.H);
        // The point is kept as given: -1 stays -1 and is not replaced by the column it stands for.
        EXPECT_EQ(I->MaskPoint(), (TPoint{C.SX, C.SY}));
        for (int Y = 0; Y < C.H; ++Y)
            for (int X = 0; X < C.W; ++X) {
                const bool Odd = X == C.Odd.X && Y == C.Odd.Y;
                // When the odd pixel is itself the sample, as in the second case, the roles swap:
                // it alone is transparent and the other 255 pixels are opaque.
                ASSERT_EQ(MaskBit(*I, X, Y), Odd == C.OddOpaque) << X << "," << Y;
            }
    }
    // The first case's row 5 as bytes: pixel 5 is bit 2 of the first byte.
    ImagePtr I = Filled(16, 16, 0xFF112233);
    I->SetPixelValue(5, 5, 0);
    I->CreateMaskFromSample(0, 0);
    // A 16-pixel mask row takes 4 bytes, so row 5 starts at byte 20; pixel 5 is 0x80 >> 5 = 0x04.
    EXPECT_EQ(Bytes(I->MaskData() + 20, I->MaskData() + 24), (Bytes{0x04, 0, 0, 0}));

    // A sample outside the image, a monochrome image and an empty one get no mask.
    ImagePtr Outside = Filled(4, 4, 1);
    // Columns run from 0 to 3, so 4 is the first one outside.
    Outside->CreateMaskFromSample(4, 0);
    EXPECT_FALSE(Outside->Masked());
    ImagePtr Mono(New<TzvlImage>());
    Mono->AllocatePixels(1, 8, 8);
    Mono->CreateMaskFromSample(0, 0);
    EXPECT_FALSE(Mono->Masked());
    ImagePtr Empty(New<TzvlImage>());
    Empty->CreateMaskFromSample(0, 0);
    EXPECT_FALSE(Empty->Masked());
}

TEST(TzvlImageBase, InvertFlipsEveryByteAndTwiceRestores)
{
    ImagePtr I = Filled(3, 2, 0xFF112233);
    I->SetPixelValue(1, 1, 0x00FFFFFF);
    I->CreateMaskFromSample(0, 0);
    I->UploadToNative();
    const auto P0 = Pixels(*I);
    const Bytes M0(I->MaskData(), I->MaskData() + I->MaskDataSize());

    I->Invert(false);
    // The alpha byte flips with the colours: 0xFF112233 becomes 0x00EEDDCC.
    EXPECT_EQ(I->GetPixelValue(0, 0), 0x00EEDDCCu);
    EXPECT_EQ(I->GetPixelValue(1, 1), 0xFF000000u);
    // With false the mask has to stay as it was, although the pixels it was made from have
    // changed.
    EXPECT_EQ(Bytes(I->MaskData(), I->MaskData() + I->MaskDataSize()), M0);
    I->Invert(false);
    EXPECT_EQ(Pixels(*I), P0);

    I->Invert(true);
    // Byte 4 starts the second mask row, where pixel 1 is the odd one: 0x40 becomes 0xBF, unused
    // bits included.
    EXPECT_EQ(I->MaskData()[4], std::uint8_t(~M0[4]));
    I->Invert(true);
    EXPECT_EQ(Pixels(*I), P0);
    EXPECT_EQ(Bytes(I->MaskData(), I->MaskData() + I->MaskDataSize()), M0);
}

TEST(TzvlImageBase, FreeImageEmptiesButKeepsDepthAndSamplePoint)
{
    ImagePtr I = Filled(4, 4, 5);
    I->CreateMaskFromSample(-1, 2);
    I->UploadToNative();
    // Makes sure a native mask existed, so that finding null after FreeImage means it was dropped.
    ASSERT_NE(I->NativeMask(), nullptr);
    I->FreeImage();
    EXPECT_EQ(I->Width(), 0);
    EXPECT_EQ(I->Height(), 0);
    EXPECT_FALSE(I->Masked());
    EXPECT_EQ(I->ImageData(), nullptr);
    EXPECT_EQ(I->MaskData(), nullptr);
    EXPECT_EQ(I->ImageDataSize() + I->MaskDataSize(), 0);
    EXPECT_EQ(I->ColorDepth(), 32);
    EXPECT_EQ(I->MaskPoint(), (TPoint{-1, 2}));
    // No description is left pointing at the freed buffers.
    EXPECT_EQ(I->NativePixels(), nullptr);
    EXPECT_EQ(I->NativeMask(), nullptr);
}

TEST(TzvlImage, DuplicateAndGreyedCopy)
{
    ImagePtr Src = Filled(4, 2, 0xFFFF00FF);
    // The first four fill the bottom row and the fifth goes to (1, 0). The other three pixels stay
    // magenta, the sampled colour, and are the transparent ones.
    const std::uint32_t Colours[] = {0xFFFF0000, 0xFF000000, 0xFFFFFFFF, 0x0000FF00, 0xFF808080};
    for (int X = 0; X < 4; ++X) Src->SetPixelValue(X, 1, Colours[X]);
    Src->SetPixelValue(1, 0, Colours[4]);
    Src->CreateMaskFromSample(0, 0);
    Src->UploadToNative();
    const auto SrcPixels = Pixels(*Src);
    const Bytes SrcMask(Src->MaskData(), Src->MaskData() + Src->MaskDataSize());

    ImagePtr Dup(Src->Duplicate());
    EXPECT_EQ(Pixels(*Dup), SrcPixels);
    // The copy has its own buffer, so either image can be changed or freed without the other.
    EXPECT_NE(Dup->ImageData(), Src->ImageData());
    ASSERT_TRUE(Dup->Masked());
    EXPECT_EQ(Bytes(Dup->MaskData(), Dup->MaskData() + Dup->MaskDataSize()), SrcMask);
    EXPECT_EQ(Dup->MaskPoint(), Src->MaskPoint());
    EXPECT_NE(Dup->NativeMask(), nullptr);

    // Each pixel becomes 255 - 0.6 * (255 - L) with its alpha kept. Grey 0x80 has L = 128, and 255
    // - 76.2 = 178.8 is cut to 178, or 0xB2.
    ImagePtr Grey(Src->GreyedCopy());
    // Magenta: L = round(0.299 * 255 + 0.114 * 255) = 105; 255 - 0.6 * 150 = 165.
    EXPECT_EQ(Pixels(*Grey), (std::vector<std::uint32_t>{0xFFA5A5A5, 0xFFB2B2B2, 0xFFA5A5A5, 0xFFA5A5A5, 0xFF939393,
                                                         0xFF666666, 0xFFFFFFFF, 0x00C0C0C0}));
    EXPECT_EQ(Bytes(Grey->MaskData(), Grey->MaskData() + Grey->MaskDataSize()), SrcMask);
    // Greying works on the copy; the source must read exactly as before.
    EXPECT_EQ(Pixels(*Src), SrcPixels);

    // A monochrome masked image keeps its mask in the copy.
    ImagePtr Mono = Load(MakeBMP(1, 8, {{0x0F}}));
    ImagePtr MonoDup(Mono->Duplicate());
    EXPECT_EQ(MonoDup->ColorDepth(), 1);
    ASSERT_TRUE(MonoDup->Masked());
    EXPECT_EQ(MonoDup->MaskData()[0], 0xF0);
}

TEST(TzvlImages, NamesIgnoreCaseAndReplacementKeepsTheOldImage)
{
    // Plain pointers, because the registry takes over A and B; holding them in an ImagePtr as well
    // would free them twice.
    TzvlImages* R = New<TzvlImages>();
    TzvlImage* A = New<TzvlImage>();
    TzvlImage* B = New<TzvlImage>();
    A->AllocatePixels(32, 1, 1);
    EXPECT_TRUE(R->AddImage("stdimg.Adobe_pdf", A));
    EXPECT_EQ(R->Find("STDIMG.ADOBE_PDF"), A);
    EXPECT_EQ(R->Names(0), "stdimg.adobe_pdf");
    // A lookup needs the whole name; a leading part of one finds nothing.
    EXPECT_EQ(R->Find("stdimg.adobe"), nullptr);
    // The result tells a new name (true) from a replaced one (false). Case is ignored here too, so
    // the count stays at 1.
    EXPECT_FALSE(R->AddImage("STDIMG.adobe_pdf", B));
    EXPECT_EQ(R->Find("stdimg.adobe_pdf"), B);
    EXPECT_EQ(R->Count(), 1);
    EXPECT_EQ(A->Width(), 1); // still alive for a widget that holds it
    // The same image under a second name, and again under its own: freed once.
    EXPECT_TRUE(R->AddImage("other", B));
    EXPECT_FALSE(R->AddImage("other", B));

    const Bytes Good = MakeBMP(24, 2, {{1, 2, 3, 1, 2, 3}, {1, 2, 3, 9, 9, 9}});
    TzvlImage* M = R->RegisterMaskedBMP("Sys.Masked", Good.data(), Good.size(), 0, 0);
    EXPECT_EQ(R->Find("sys.masked"), M);
    ASSERT_TRUE(M->Masked());
    EXPECT_NE(M->NativeMask(), nullptr);
    // The sample is the top left pixel. The one pixel that differs is the second of the second
    // row, so byte 4 has bit 0x40 and the first row is empty.
    EXPECT_EQ(M->MaskData()[4], 0x40);
    EXPECT_EQ(M->MaskData()[0], 0);
    Bytes Bad = Good;
    // Flipping the lowest bit of the size field turns 70 into 71, which LoadBMP refuses. The name
    // is registered all the same, with an empty image, so callers get an object and not null.
    Bad[2] ^= 1;
    TzvlImage* E = R->RegisterMaskedBMP("sys.bad", Bad.data(), Bad.size(), 0, 0);
    EXPECT_EQ(R->Find("sys.bad"), E);
    EXPECT_EQ(E->Width(), 0);
    EXPECT_FALSE(E->Masked());
    // The four names are stdimg.adobe_pdf, other, sys.masked and sys.bad; the first two share
    // image B.
    EXPECT_EQ(R->Count(), 4);
    Free(R);
}

TEST(ShapeHelpers, GreyFilterValues)
{
    struct Case {
        std::uint32_t In, Want;
    } Cases[] = {
        {0xFFFF0000, 0xFF939393}, {0xFF000000, 0xFF666666}, {0xFFFFFFFF, 0xFFFFFFFF},
        {0x0000FF00, 0x00C0C0C0}, {0xFF0000FF, 0xFF777777}, {0x80D5D2CD, 0x80E4E4E4},
    };
    for (const Case& C : Cases) {
        // Blue shows the rounding: L = 0.114 * 255 is rounded to 29, and 255 - 0.6 * 226 = 119.4
        // is cut to 119, or 0x77.
        ImagePtr I = Filled(1, 1, C.In);
        GreyFilterImage(I.get());
        EXPECT_EQ(I->GetPixelValue(0, 0), C.Want) << std::hex << C.In;
    }
}

TEST(ShapeHelpers, RotationAndBoundingBox)
{
    TPoint P[] = {{10, 0}, {13, 4}, {7, -2}};
    // Y grows downwards, so this quarter turn takes an offset (DX, DY) from the centre to (DY,
    // -DX): (10, 0) is (7, -4) away from (3, 4), becomes (-4, -7) and lands on (-1, -3).
    RotatePoints(P, 3, {3, 4}, std::numbers::pi_v<long double> / 2);
    // A quarter turn counter-clockwise on screen: right becomes up.
    EXPECT_EQ(P[0], (TPoint{-1, -3}));
    EXPECT_EQ(P[1], (TPoint{3, -6}));
    EXPECT_EQ(P[2], (TPoint{-3, 0}));
    TPoint Box[4];
    // The corners run top left, bottom left, bottom right, top right, and the extreme coordinates
    // themselves are used: X from -3 to 3, Y from -6 to 0.
    PointsBoundingBox(P, 3, Box);
    EXPECT_EQ(Box[0], (TPoint{-3, -6}));
    EXPECT_EQ(Box[1], (TPoint{-3, 0}));
    EXPECT_EQ(Box[2], (TPoint{3, 0}));
    EXPECT_EQ(Box[3], (TPoint{3, -6}));
}
