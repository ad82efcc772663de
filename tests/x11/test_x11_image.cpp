// The X11 image descriptions, checked by putting images onto a pixmap of the
// private server and reading the pixels back.
#include "zvl_image.h"
#include "zvl_stdimages.h"
#include "zvl_x11_display.h"
#include "zvl_xtest.h"
#include "zvl_xvfb.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

// Paints toolkit images onto a small pixmap on the X server and compares the pixels read back with
// those stored. The fixture first makes its own connection the toolkit's display and fills the
// pixmap with one known colour, so untouched pixels can be recognised. An image's buffer goes
// through UploadToNative into the descriptions that NativePixels and NativeMask return. Put or
// PutMasked sends those to the pixmap, and Read fetches the result.
ZVL_USE_XVFB();

using namespace zvltest;

namespace {

constexpr std::uint32_t Background = 0x336699;
constexpr int PW = 80, PH = 20;

// Images are made with New, so the smart pointer must hand them to Free instead of using delete.
struct TImageDeleter {
    void operator()(TzvlImage* I) const { Free(I); }
};
using ImagePtr = std::unique_ptr<TzvlImage, TImageDeleter>;

class X11Image : public ::testing::Test {
protected:
    void SetUp() override
    {
        zvl::x11::SetTheDisplay(X.Dpy());
        Pix = XCreatePixmap(X.Dpy(), X.Root(), PW, PH, DefaultDepth(X.Dpy(), DefaultScreen(X.Dpy())));
        Gc = XCreateGC(X.Dpy(), Pix, 0, nullptr);
        XSetForeground(X.Dpy(), Gc, Background);
        XFillRectangle(X.Dpy(), Pix, Gc, 0, 0, PW, PH);
    }
    void TearDown() override
    {
        XFreeGC(X.Dpy(), Gc);
        XFreePixmap(X.Dpy(), Pix);
        X.Sync();
        // The ImagePtr locals of the test body are already gone here and the member X still
        // exists, so no image outlives the toolkit's display.
        zvl::x11::SetTheDisplay(nullptr);
    }

    static XImage* Desc(void* P) { return static_cast<XImage*>(P); }

    void Put(const TzvlImage& I, int X0, int Y0)
    {
        // A failing ASSERT leaves only this helper; the calling test runs on.
        ASSERT_NE(I.NativePixels(), nullptr);
        XPutImage(X.Dpy(), Pix, Gc, Desc(I.NativePixels()), 0, 0, X0, Y0, unsigned(I.Width()), unsigned(I.Height()));
    }

    // A part of a masked image the way the canvas puts one: the mask into a
    // 1-bit pixmap, that as the clip mask of a second context.
    void PutMasked(const TzvlImage& I, int X0, int Y0, int XI, int YI, int W, int H)
    {
        ASSERT_NE(I.NativeMask(), nullptr);
        Pixmap M = XCreatePixmap(X.Dpy(), X.Root(), unsigned(W), unsigned(H), 1);
        GC MGc = XCreateGC(X.Dpy(), M, 0, nullptr);
        // A new pixmap has undefined contents, so every mask bit is cleared first.
        XSetForeground(X.Dpy(), MGc, 0);
        XFillRectangle(X.Dpy(), M, MGc, 0, 0, unsigned(W), unsigned(H));
        // For a bitmap-format image the server paints set bits in the foreground and clear bits in
        // the background, so 1 and 0 copy the mask unchanged.
        XSetForeground(X.Dpy(), MGc, 1);
        XSetBackground(X.Dpy(), MGc, 0);
        XPutImage(X.Dpy(), M, MGc, Desc(I.NativeMask()), XI, YI, 0, 0, unsigned(W), unsigned(H));
        GC CGc = XCreateGC(X.Dpy(), Pix, 0, nullptr);
        XSetClipMask(X.Dpy(), CGc, M);
        // M holds only the wanted part, starting at its own (0, 0), so its origin must move to the
        // target position. The second checkbox cell, for example, is read from x 13 but clipped
        // and painted at x 15.
        XSetClipOrigin(X.Dpy(), CGc, X0, Y0);
        XPutImage(X.Dpy(), Pix, CGc, Desc(I.NativePixels()), XI, YI, X0, Y0, unsigned(W), unsigned(H));
        XFreeGC(X.Dpy(), CGc);
        XFreeGC(X.Dpy(), MGc);
        XFreePixmap(X.Dpy(), M);
    }

    std::vector<std::uint32_t> Read(int X0, int Y0, int W, int H) { return ReadPixels(X.Dpy(), Pix, X0, Y0, W, H); }

    // Pixels runs row by row and must hold at least W * H values: with W = 3, index 4 lands at x
    // 1, y 1.
    static ImagePtr Make(int W, int H, const std::vector<std::uint32_t>& Pixels)
    {
        ImagePtr I(New<TzvlImage>());
        I->AllocatePixels(32, W, H);
        for (int K = 0; K < W * H; ++K) I->SetPixelValue(K % W, K / W, Pixels[std::size_t(K)]);
        I->UploadToNative();
        return I;
    }

    XClient X;
    Pixmap Pix = 0;
    GC Gc = nullptr;
};

} // namespace

TEST_F(X11Image, ColourPixelsArriveAsStored)
{
    // The top byte is 0x00 in the fourth pixel and 0xFF in the others, yet all six arrive: only
    // the low 24 bits count on the pixmap.
    const std::vector<std::uint32_t> P = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0x00123456, 0xFFFFFFFF, 0xFF000000};
    ImagePtr I = Make(3, 2, P);
    EXPECT_EQ(Desc(I->NativePixels())->depth, 24);
    Put(*I, 5, 4);
    EXPECT_EQ(Read(5, 4, 3, 2),
              (std::vector<std::uint32_t>{0xFF0000, 0x00FF00, 0x0000FF, 0x123456, 0xFFFFFF, 0x000000}));
    EXPECT_EQ(Read(4, 4, 1, 1)[0], Background);

    // The description shares the buffer: an inversion shows without another upload.
    I->Invert(false);
    Put(*I, 5, 4);
    EXPECT_EQ(Read(5, 4, 3, 1), (std::vector<std::uint32_t>{0x00FFFF, 0xFF00FF, 0xFFFF00}));
}

TEST_F(X11Image, MaskKeepsTheBackgroundAcrossByteAndWordBoundaries)
{
    // 40 wide: mask rows of two words; opaque columns straddle bytes 0/1 and words 0/1.
    const int W = 40;
    std::vector<std::uint32_t> P(std::size_t(W) * 2, 0xFFFFFFFF);
    const int Opaque[] = {1, 7, 8, 15, 31, 32, 39};
    // Index W + X is in the second row; the first stays wholly white. The column number is part of
    // the colour, so a shifted pixel fails too: column 39 is 0xAA0027.
    for (int X : Opaque) P[std::size_t(W + X)] = 0xFFAA0000 + std::uint32_t(X);
    ImagePtr I = Make(W, 2, P);
    // Pixel (0, 0) is white, which makes white the transparent colour. Make uploaded before there
    // was a mask, so a second upload has to follow.
    I->CreateMaskFromSample(0, 0);
    I->UploadToNative();
    PutMasked(*I, 2, 3, 0, 0, W, 2);
    const std::vector<std::uint32_t> Row0 = Read(2, 3, W, 1), Row1 = Read(2, 4, W, 1);
    for (int X = 0; X < W; ++X) {
        const bool Shown = std::find(std::begin(Opaque), std::end(Opaque), X) != std::end(Opaque);
        EXPECT_EQ(Row0[std::size_t(X)], Background) << X;
        EXPECT_EQ(Row1[std::size_t(X)], Shown ? 0xAA0000 + std::uint32_t(X) : Background) << X;
    }
}

TEST_F(X11Image, MonochromePixelsKeepTheLeftmostPixelInTheHighBit)
{
    ImagePtr I(New<TzvlImage>());
    I->AllocatePixels(1, 12, 1);
    auto* Bits = reinterpret_cast<std::uint8_t*>(I->ImageData());
    // These bits set pixels 0 and 2; in the next byte, the fourth bit from the left is pixel 8 + 3
    // = 11.
    Bits[0] = 0b10100000;
    Bits[1] = 0b00010000;
    I->UploadToNative();
    // One-bit pixels carry no colour of their own; the context's foreground and background supply
    // it.
    XSetForeground(X.Dpy(), Gc, 0xFFFFFF);
    XSetBackground(X.Dpy(), Gc, 0x000000);
    Put(*I, 0, 0);
    std::vector<std::uint32_t> Want(12, 0);
    Want[0] = Want[2] = Want[11] = 0xFFFFFF;
    EXPECT_EQ(Read(0, 0, 12, 1), Want);
}

TEST_F(X11Image, StripCellsPaintDifferently)
{
    zvl::CreateImageRegistry();
    zvl::RegisterStandardImages(ImageRegistry());
    struct Strip {
        const char* Name;
        int Cell;
    } Strips[] = {{"sys.checkboxes", 13}, {"sys.radiobuttons", 12}};
    for (const Strip& S : Strips) {
        TzvlImage* I = ImageRegistry()->Find(S.Name);
        ASSERT_NE(I, nullptr);
        XSetForeground(X.Dpy(), Gc, Background);
        // Wipes the previous strip's cells, which would otherwise show through the masked parts of
        // this one.
        XFillRectangle(X.Dpy(), Pix, Gc, 0, 0, PW, PH);
        std::vector<std::vector<std::uint32_t>> Cells;
        for (int N = 0; N < 5; ++N) {
            // Leaves a gap of two pixels between cells. The fifth checkbox cell spans x 60 to 72,
            // still inside the 80 pixel wide pixmap.
            const int X0 = N * (S.Cell + 2);
            if (I->Masked())
                PutMasked(*I, X0, 0, N * S.Cell, 0, S.Cell, S.Cell);
            else
                XPutImage(X.Dpy(), Pix, Gc, Desc(I->NativePixels()), N * S.Cell, 0, X0, 0, unsigned(S.Cell),
                          unsigned(S.Cell));
            Cells.push_back(Read(X0, 0, S.Cell, S.Cell));
        }
        for (int A = 0; A < 5; ++A)
            for (int B = A + 1; B < 5; ++B) EXPECT_NE(Cells[A], Cells[B]) << S.Name << " " << A << " " << B;
        // A masked strip leaves its corners to the background.
        if (I->Masked()) {
            EXPECT_EQ(Cells[0][0], Background);
        }
    }
    // Comes after the last use of the images found in the registry, which the test does not free
    // itself.
    zvl::FreeImageRegistry();
}
