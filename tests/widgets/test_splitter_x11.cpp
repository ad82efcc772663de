// The splitter between two panels on the private X server, dragged with
// real pointer input, and its handle lit while the pointer is over it.
#include "zvl_panel.h"
#include "zvl_splitter.h"

#include "zvl_displaytest.h"

ZVL_USE_XVFB();
ZVL_USE_APP();

namespace {

using zvltest::WaitFor;

class SplitterX11 : public dtest::DisplayTest {
protected:
    void SetUp() override
    {
        Form = MakeForm(400, 300);
        Left = New<TzvlPanel>(Form);
        Left->SetWidth(150);
        Left->SetAlign(alLeft);
        Bar = New<TzvlSplitter>(Form);
        Right = New<TzvlPanel>(Form);
        Right->SetAlign(alClient);
        ShowAndWait(Form);
        ASSERT_EQ(Bar->Left(), 150);
        Bar->OnSnap = [&](TObject*, bool) { ++Snaps; };
    }
    // Real pointer positions in the form's coordinates.
    void PointerAt(std::int32_t X, std::int32_t Y) { MovePointer(Form, X, Y); }

    TzvlForm* Form = nullptr;
    TzvlPanel* Left = nullptr;
    TzvlSplitter* Bar = nullptr;
    TzvlPanel* Right = nullptr;
    int Snaps = 0;
};

TEST_F(SplitterX11, DraggingTheBarResizesBothSidesLive)
{
    PointerAt(154, 150);
    zvltest::PressButton(Client.Dpy(), 1);
    ASSERT_TRUE(WaitFor([&] { return Bar->Control() == Left; }, dtest::Pump));
    for (std::int32_t X = 164; X <= 254; X += 10) PointerAt(X, 150);
    EXPECT_TRUE(WaitFor([&] { return Left->Width() == 250; }, dtest::Pump));
    EXPECT_EQ(Bar->Left(), 250);
    EXPECT_EQ(Right->Left(), 258);
    EXPECT_EQ(Right->Width(), 142);
    // Past the far end the left side stops where MinSize is left for the rest.
    PointerAt(395, 150);
    EXPECT_TRUE(WaitFor([&] { return Left->Width() == 362; }, dtest::Pump));
    zvltest::ReleaseButton(Client.Dpy(), 1);
    EXPECT_TRUE(WaitFor([&] { return Bar->Control() == nullptr; }, dtest::Pump));
    EXPECT_EQ(Right->Width(), 30);
    // The native windows followed.
    EXPECT_EQ(Pixels(Right, 29, 0, 1, 1).size(), 1u);
}

TEST_F(SplitterX11, DraggingPastMinSizeCollapsesTheLeftSide)
{
    PointerAt(154, 150);
    zvltest::PressButton(Client.Dpy(), 1);
    ASSERT_TRUE(WaitFor([&] { return Bar->Control() == Left; }, dtest::Pump));
    for (std::int32_t X = 144; X >= 14; X -= 10) PointerAt(X, 150);
    EXPECT_TRUE(WaitFor([&] { return Left->Width() == Left->MinWidth(); }, dtest::Pump));
    zvltest::ReleaseButton(Client.Dpy(), 1);
    EXPECT_TRUE(WaitFor([&] { return Bar->Control() == nullptr; }, dtest::Pump));
    EXPECT_GE(Snaps, 1);
    EXPECT_EQ(Bar->Left(), Left->MinWidth());
}

TEST_F(SplitterX11, TheHandleIsLitOnlyWhileThePointerIsOverTheBar)
{
    const TzvlColor Lit = ResolveColor(clGrabBar) & 0xFFFFFF;
    const TzvlColor Plain = ResolveColor(clWindowBackground) & 0xFFFFFF;
    ASSERT_NE(Lit, Plain);
    // Inside the handle (columns 1 to 6, the middle half of the height),
    // clear of its lines.
    const std::int32_t Y = Bar->Height() / 2 + 3;
    ASSERT_TRUE(WaitForPixel(Bar, 3, Y, Plain));
    PointerAt(154, 150);
    EXPECT_TRUE(WaitForPixel(Bar, 3, Y, Lit));
    EXPECT_TRUE(WaitFor([&] { return Bar->MouseInside(); }, dtest::Pump));
    PointerAt(300, 150);
    EXPECT_TRUE(WaitForPixel(Bar, 3, Y, Plain));
    // The frame and the arrows stay.
    EXPECT_EQ(Pixel(Bar, 1, Bar->Height() / 4), 0x808080u);
    EXPECT_EQ(Pixel(Bar, 3, Bar->Height() / 4 + 7), 0x000000u);
}

} // namespace
