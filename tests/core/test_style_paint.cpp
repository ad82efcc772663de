// Style drawing that needs no display: a canvas that records what reaches
// it, and can fail while an image is put.
#include "zvl_image.h"
#include "zvl_nullcanvas.h"
#include "zvl_style.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Turns each native drawing call into a line of text, so tests can compare what was drawn and in
// which order. Fills also carry the low byte of the current colour.
class TRecCanvas : public ctest::TNullCanvas {
public:
    TRecCanvas() : TNullCanvas(MakeRect(0, 0, 100, 100)) {}
    std::vector<std::string> Log;
    bool FailImages = false;

protected:
    void NativeFillRect(std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H) override
    {
        Log.push_back("Fill " + std::to_string(X) + "," + std::to_string(Y) + "," + std::to_string(W) + "," +
                      std::to_string(H) + " " + std::to_string(DrawColor() & 0xFF));
    }
    void NativeFrameRect(std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H) override
    {
        Log.push_back("Frame " + std::to_string(X) + "," + std::to_string(Y) + "," + std::to_string(W) + "," +
                      std::to_string(H));
    }
    void NativePutImagePart(std::int32_t, std::int32_t, TzvlImageBase* I, std::int32_t, std::int32_t, std::int32_t,
                            std::int32_t) override
    {
        // Logged before the throw, so the pixel value seen during a failing call is still on
        // record. The mask drops the alpha byte.
        Log.push_back("Image " + std::to_string(I->GetPixelValue(0, 0) & 0xFFFFFF));
        if (FailImages) throw std::runtime_error("the server went away");
    }
};

// Draws every face it is asked for as one frame, so a test sees who drew.
class TOtherStyle : public TzvlStyle {
public:
    void PaintButton(TzvlCanvasBase* C, std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H,
                     TzvlButtonLook) override
    {
        C->FrameRect(X, Y, W, H);
    }
};

} // namespace

// A selected row shows the glyph inverted by changing the shared image itself: 0xFFFFFF - 0x123456
// = 0xEDCBA9. The change has to be undone even when drawing throws, or later rows would get the
// wrong colours.
TEST(StylePaint, MenuGlyphsAreInvertedBackEvenWhenDrawingFails)
{
    zvl::CreateImageRegistry();
    auto* Img = New<TzvlImage>();
    Img->AllocatePixels(32, 2, 2);
    Img->SetPixelValue(0, 0, 0xFF123456);
    ImageRegistry()->AddImage("stdimg.check", Img);
    TzvlStyle* S = New<TzvlStyle>();
    TRecCanvas C;
    C.FailImages = true;
    EXPECT_THROW(S->PaintMenuGlyphs(&C, 0, 0, MakeRect(0, 0, 50, 16), {mrsChecked, mrsSelected}), std::runtime_error);
    EXPECT_EQ(C.Log, std::vector<std::string>{"Image " + std::to_string(0xEDCBA9)}) << "light while it is put";
    EXPECT_EQ(Img->GetPixelValue(0, 0), 0xFF123456u);

    C.Log.clear();
    C.FailImages = false;
    // Without mrsSelected the pixels go out unchanged.
    S->PaintMenuGlyphs(&C, 0, 0, MakeRect(0, 0, 50, 16), {mrsChecked});
    EXPECT_EQ(C.Log, std::vector<std::string>{"Image " + std::to_string(0x123456)}) << "as it is on a plain row";
    Free(S);
    zvl::FreeImageRegistry();
}

TEST(StylePaint, ADefaultFaceLeavesTheInnerFaceToTheCurrentStyle)
{
    TzvlStyle* Base = New<TzvlStyle>();
    TzvlStyle* Other = New<TOtherStyle>();
    TRecCanvas C;
    SetCurrentStyle(Other);
    Base->PaintButton(&C, 10, 20, 30, 12, {blDefault, blPressed});
    // The default face draws an outer frame, then moves in by one pixel on each side: 30 x 12 at
    // 10,20 becomes 28 x 10 at 11,21. The second entry is a frame because the current style drew
    // it.
    EXPECT_EQ(C.Log, (std::vector<std::string>{"Frame 10,20,30,12", "Frame 11,21,28,10"}));

    // Without a current style the face draws its own inside.
    SetCurrentStyle(nullptr);
    // The outer frame comes first again, but the inside is now a fill in the button colour.
    C.Log.clear();
    Base->PaintButton(&C, 10, 20, 30, 12, {blDefault});
    ASSERT_EQ(C.Log.size(), 2u);
    EXPECT_EQ(C.Log[1], "Fill 11,21,28,10 " + std::to_string(clButtonFace & 0xFF));
    Free(Other);
    Free(Base);
    EXPECT_EQ(CurrentStyle(), nullptr);
}

TEST(StylePaint, DropDownFieldsFillThenMarkFocusThenDrawTheButton)
{
    TzvlStyle* S = New<TzvlStyle>();
    TRecCanvas C;
    S->PaintDropDownField(&C, MakeRect(0, 0, 60, 20), true, true, true, clBoxColor, MakeRect(44, 2, 14, 16), false);
    // Entries after the third are not checked. The focus mark is the field less one pixel on each
    // side, so 60 x 20 becomes 58 x 18.
    ASSERT_GE(C.Log.size(), 3u);
    EXPECT_EQ(C.Log[0], "Fill 0,0,60,20 " + std::to_string(clWindowBackground & 0xFF)) << "read-only: the window colour";
    EXPECT_EQ(C.Log[1], "Fill 1,1,58,18 " + std::to_string(clSelection & 0xFF));
    EXPECT_EQ(C.Log[2], "Fill 44,2,14,16 " + std::to_string(clButtonFace & 0xFF));

    C.Log.clear();
    // The two calls differ in a single flag, which chooses between the colour passed in and the
    // window background.
    S->PaintEditField(&C, MakeRect(1, 2, 3, 4), true, false, clBoxColor);
    S->PaintEditField(&C, MakeRect(1, 2, 3, 4), false, false, clBoxColor);
    EXPECT_EQ(C.Log, (std::vector<std::string>{"Fill 1,2,3,4 " + std::to_string(clBoxColor & 0xFF),
                                               "Fill 1,2,3,4 " + std::to_string(clWindowBackground & 0xFF)}));
    Free(S);
}
