/*
 * Checks the built-in images against a table of expected names, sizes and mask samples. The
 * fixture creates the global registry, registers the standard images and frees it again around
 * each test, so no test sees images left by another. Most checks go through that registry; one
 * reads the BMP sources directly.
 */
#include "zvl_image.h"
#include "zvl_stdimages.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

namespace {

// One row of the table. SX and SY are the pixel whose colour is taken as background, and they are
// not looked at when Masked is false.
struct TWant {
    const char* Name;
    int W, H;
    bool Masked;
    int SX, SY;
};

// Names, sizes and mask samples, in registration order.
const TWant Standard[] = {
    {"sys.sb.up", 7, 4, true, 0, 0},          {"sys.sb.down", 7, 4, true, 0, 3},
    {"sys.sb.left", 4, 7, true, 0, 0},        {"sys.sb.right", 4, 7, true, 3, 0},
    {"sys.radiobuttons", 60, 12, true, 0, 0}, {"sys.checkboxes", 65, 13, false, 0, 0},
    {"stdimg.ellipse", 10, 4, true, 0, 0},    {"stdimg.ok", 16, 16, true, 0, 0},
    {"stdimg.cancel", 16, 16, true, 0, 0},    {"stdimg.yes", 16, 16, true, 0, 0},
    {"stdimg.no", 16, 16, true, 0, 0},        {"stdimg.close", 16, 16, true, 0, 0},
    {"stdimg.quit", 16, 16, true, 0, 0},      {"stdimg.exit", 16, 16, true, 0, 0},
    {"stdimg.configure", 16, 16, true, 0, 0}, {"stdimg.check", 16, 16, true, 0, 0},
    {"stdimg.document", 18, 18, true, 0, 0},  {"stdimg.search", 16, 16, true, 0, 0},
    {"stdimg.refresh", 16, 16, true, 0, 0},   {"stdimg.font", 16, 16, true, 15, 0},
    {"stdimg.copy", 16, 16, true, 15, 0},     {"stdimg.cut", 16, 16, true, 0, 0},
    {"stdimg.paste", 16, 16, true, 0, 0},     {"stdimg.delete", 16, 16, true, 0, 0},
    {"stdimg.edit", 16, 16, true, 0, 0},      {"stdimg.folder", 16, 16, true, 0, 0},
    {"stdimg.foldernew", 16, 16, true, 0, 0}, {"stdimg.folderopen", 16, 16, true, 0, 0},
    {"stdimg.folderup", 16, 16, true, 0, 0},  {"stdimg.folderfile", 16, 16, true, 0, 0},
    {"stdimg.folderhome", 16, 16, true, 0, 0}, {"stdimg.bookmark", 16, 16, true, 0, 0},
    {"stdimg.open", 16, 16, true, 0, 0},      {"stdimg.save", 16, 16, true, 0, 0},
    {"stdimg.saveas", 16, 16, true, 0, 0},    {"stdimg.saveall", 16, 16, true, 0, 0},
    {"stdimg.help", 16, 16, true, 0, 0},      {"stdimg.about", 16, 16, true, 0, 0},
    {"stdimg.hidden", 15, 16, true, 0, 0},    {"stdimg.link", 11, 11, false, 0, 0},
    {"stdimg.add", 16, 16, true, 0, 0},       {"stdimg.remove", 16, 16, true, 0, 0},
    {"stdimg.executable", 16, 16, true, 0, 0}, {"stdimg.colpicker", 18, 18, true, 0, 0},
    {"stdimg.dlg.help", 32, 32, true, 0, 0},  {"stdimg.dlg.info", 32, 32, true, 0, 0},
    {"stdimg.dlg.warning", 32, 32, true, 0, 0}, {"stdimg.dlg.critical", 32, 32, true, 0, 0},
    {"stdimg.print", 16, 16, true, 0, 0},     {"stdimg.Adobe_pdf", 20, 20, true, 0, 0},
    {"stdimg.preview", 20, 20, true, 0, 0},
};

// The cast matters: tolower is undefined for negative values other than EOF, which a plain char
// can hold.
std::string Lower(std::string S)
{
    for (char& C : S) C = char(std::tolower(static_cast<unsigned char>(C)));
    return S;
}
std::string Upper(std::string S)
{
    for (char& C : S) C = char(std::toupper(static_cast<unsigned char>(C)));
    return S;
}

// Rows start at multiples of BitRowBytes and the leftmost pixel is the top bit. Call it for masked
// images only.
bool Opaque(const TzvlImageBase& I, int X, int Y)
{
    return I.MaskData()[Y * TzvlImageBase::BitRowBytes(I.Width()) + X / 8] & (0x80 >> (X % 8));
}

class StandardImages : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A registry left over from elsewhere would mix its images into the count and order tested
        // here.
        ASSERT_EQ(ImageRegistry(), nullptr);
        zvl::CreateImageRegistry();
        zvl::RegisterStandardImages(ImageRegistry());
    }
    void TearDown() override
    {
        // Image pointers obtained through Get belong to the registry and must not be used after
        // this.
        zvl::FreeImageRegistry();
        EXPECT_EQ(ImageRegistry(), nullptr);
    }
    static TzvlImage* Get(const char* Name) { return ImageRegistry()->Find(Name); }
};

} // namespace

TEST_F(StandardImages, AllRegisteredInOrderWithTheirSizesAndMasks)
{
    TzvlImages* R = ImageRegistry();
    // Has to be fatal: the loop indexes Standard by registry position and would run past its end
    // if there were more images than rows.
    ASSERT_EQ(R->Count(), int(std::size(Standard)));
    for (int I = 0; I < R->Count(); ++I) {
        const TWant& W = Standard[I];
        SCOPED_TRACE(W.Name);
        EXPECT_EQ(R->Names(I), Lower(W.Name));
        // The registry stores names in lower case, so looking up the upper-case form also tests
        // that case is ignored.
        TzvlImage* Img = R->Find(Upper(W.Name));
        ASSERT_NE(Img, nullptr);
        EXPECT_EQ(Img->ColorDepth(), 32);
        EXPECT_EQ(Img->Width(), W.W);
        EXPECT_EQ(Img->Height(), W.H);
        EXPECT_NE(Img->NativePixels(), nullptr);
        ASSERT_EQ(Img->Masked(), W.Masked);
        if (!W.Masked) continue;
        EXPECT_NE(Img->NativeMask(), nullptr);
        EXPECT_EQ(Img->MaskPoint(), (TPoint{W.SX, W.SY}));
        // The sample is background, and there is a picture on it.
        EXPECT_FALSE(Opaque(*Img, W.SX, W.SY));
        int Shown = 0;
        for (int Y = 0; Y < W.H; ++Y)
            for (int X = 0; X < W.W; ++X) Shown += Opaque(*Img, X, Y);
        // Rough limits that catch a wrong sample: a 16 x 16 image must show more than 16 opaque
        // pixels and fewer than 256.
        EXPECT_GT(Shown, W.W * W.H / 16);
        EXPECT_LT(Shown, W.W * W.H);
    }
}

TEST_F(StandardImages, DataIsCompleteBmpOfTheRightDepth)
{
    for (const zvl::TStdImageSource& S : zvl::StdImageSources()) {
        SCOPED_TRACE(S.Name);
        // A full pair of headers takes 54 bytes, so the reads at offsets 2 and 28 below stay
        // inside the data.
        ASSERT_GE(S.Size, 54u);
        std::uint32_t SizeField;
        // memcpy avoids an unaligned read at offset 2. The field is little-endian and is compared
        // directly, which suits a little-endian machine.
        std::memcpy(&SizeField, S.Data + 2, 4);
        EXPECT_EQ(SizeField, S.Size);
        EXPECT_EQ(S.Data[0], 'B');
        // Byte 28 is the low byte of the bit count. One picture is stored with 4 bits a pixel,
        // though it is expanded to 32 when loaded.
        EXPECT_EQ(S.Data[28], std::strcmp(S.Name, "stdimg.colpicker") == 0 ? 4 : 24);
    }
}

TEST_F(StandardImages, OpenAndFolderOpenAreTwoImagesOfOnePicture)
{
    TzvlImage* Open = Get("stdimg.open");
    TzvlImage* Folder = Get("stdimg.folderopen");
    ASSERT_NE(Open, Folder);
    ASSERT_EQ(Open->ImageDataSize(), Folder->ImageDataSize());
    // Equal bytes in separate buffers: changing one image must not alter the other.
    EXPECT_EQ(std::memcmp(Open->ImageData(), Folder->ImageData(), std::size_t(Open->ImageDataSize())), 0);
    EXPECT_NE(Open->ImageData(), Folder->ImageData());
}

TEST_F(StandardImages, StripCellsDifferFromEachOther)
{
    struct Strip {
        const char* Name;
        // Width of one square cell. Both strips hold five: 65 / 13 and 60 / 12.
        int Cell;
    } Strips[] = {{"sys.checkboxes", 13}, {"sys.radiobuttons", 12}};
    for (const Strip& S : Strips) {
        TzvlImage* I = Get(S.Name);
        ASSERT_NE(I, nullptr);
        for (int A = 0; A < 5; ++A)
            for (int B = A + 1; B < 5; ++B) {
                // Counts the positions where two cells differ. At least 8 are asked for, so that
                // two states of a control cannot pass as different because of a stray pixel.
                int Differ = 0;
                for (int Y = 0; Y < S.Cell; ++Y)
                    for (int X = 0; X < S.Cell; ++X)
                        Differ += I->GetPixelValue(A * S.Cell + X, Y) != I->GetPixelValue(B * S.Cell + X, Y);
                EXPECT_GE(Differ, 8) << S.Name << " cells " << A << " and " << B;
            }
    }
}
