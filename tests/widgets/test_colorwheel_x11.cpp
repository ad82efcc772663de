// The colour wheel and value bar on the private X server: the painted disc,
// the inverting cross, and hues picked with real pointer input.
#include "zvl_ColorWheel.h"

#include "zvl_displaytest.h"

ZVL_USE_XVFB();
ZVL_USE_APP();

namespace {

using zvltest::WaitFor;

class ColorWheelX11 : public dtest::DisplayTest {
protected:
    void SetUp() override
    {
        Form = MakeForm(300, 200);
        Wheel = New<TzvlColorWheel>(Form);
        Wheel->SetPosition(10, 10, 100, 100);
        Bar = New<TzvlValueBar>(Form);
        Bar->SetPosition(150, 10, 80, 100);
        Wheel->SetValueBar(Bar);
        ShowAndWait(Form);
        // The disc's right end, middle row: pure red.
        ASSERT_TRUE(WaitForPixel(Wheel, 94, 50, 0xFF0000, 8));
    }
    void ClickWheel(std::int32_t X, std::int32_t Y)
    {
        MovePointer(Wheel, X, Y);
        zvltest::ClickButton(Client.Dpy(), 1);
    }

    TzvlForm* Form = nullptr;
    TzvlColorWheel* Wheel = nullptr;
    TzvlValueBar* Bar = nullptr;
};

TEST_F(ColorWheelX11, TheDiscShowsHuesAroundAWhiteCentreAndTheCrossInverts)
{
    const TzvlColor Background = ResolveColor(clWindowBackground) & 0xFFFFFF;
    // Near the edge, going counter-clockwise from red at the right.
    EXPECT_TRUE(dtest::Near(Pixel(Wheel, 50, 7), 0x80FF00, 16));   // up: hue 384
    EXPECT_TRUE(dtest::Near(Pixel(Wheel, 6, 50), 0x00FFFF, 8));    // left: cyan
    EXPECT_TRUE(dtest::Near(Pixel(Wheel, 50, 94), 0x8000FF, 8));   // down: hue 1152
    EXPECT_EQ(Pixel(Wheel, 52, 53), 0xFFFFFFu);                    // inside the white tenth
    EXPECT_EQ(Pixel(Wheel, 6, 6), Background);                     // a corner outside the disc
    EXPECT_EQ(Pixel(Wheel, 1, 1), Background);                     // the margin
    // The cross sits on the white centre at the start: its arms are black,
    // and where they overlap the pixels come back.
    EXPECT_EQ(Pixel(Wheel, 46, 50), 0x000000u);
    EXPECT_EQ(Pixel(Wheel, 50, 46), 0x000000u);
    EXPECT_EQ(Pixel(Wheel, 50, 50), 0xFFFFFFu);
}

TEST_F(ColorWheelX11, AClickPicksTheHueThereAndTheBarPaintsIt)
{
    int Changes = 0;
    Wheel->OnChange = [&](TObject*) { ++Changes; };
    ClickWheel(50, 7);  // straight up, near the edge
    ASSERT_TRUE(WaitFor([&] { return Changes >= 1; }, dtest::Pump));
    EXPECT_EQ(Wheel->Hue(), 384);
    EXPECT_NEAR(Wheel->Saturation(), 1.1 * 43 / 45.0 - 0.1, 1e-9);
    EXPECT_EQ(Bar->Hue(), 384);
    // The bar runs from black at the top to the full colour at the bottom.
    const TzvlColor Bottom = HSVToRGB(384, Wheel->Saturation(), Bar->YToValue(94));
    EXPECT_TRUE(WaitForPixel(Bar, 40, 94, Bottom, 2));
    EXPECT_TRUE(dtest::Near(Pixel(Bar, 40, 5), 0x000000, 2));
    // The cross left the centre.
    EXPECT_TRUE(WaitForPixel(Wheel, 46, 50, 0xFFFFFF));
}

TEST_F(ColorWheelX11, ADragKeepsPickingOutsideTheWheelWhileTheButtonIsHeld)
{
    MovePointer(Wheel, 90, 50);
    zvltest::PressButton(Client.Dpy(), 1);
    ASSERT_TRUE(WaitFor([&] { return Wheel->Hue() == 0 && Wheel->Saturation() > 0.8; }, dtest::Pump));
    // Far to the left of the widget: the pointer is grabbed.
    MovePointer(Wheel, -60, 50);
    EXPECT_TRUE(WaitFor([&] { return Wheel->Hue() == 768 && Wheel->Saturation() == 1; }, dtest::Pump));
    zvltest::ReleaseButton(Client.Dpy(), 1);
    for (int I = 0; I < 5; ++I) dtest::Pump();
    MovePointer(Wheel, 50, 94);
    for (int I = 0; I < 5; ++I) dtest::Pump();
    EXPECT_EQ(Wheel->Hue(), 768);
}

TEST_F(ColorWheelX11, AClickOnTheBarPicksTheValueOfThatRow)
{
    MovePointer(Bar, 40, 50);
    zvltest::ClickButton(Client.Dpy(), 1);
    EXPECT_TRUE(WaitFor([&] { return Bar->Value() == 45 / 89.0; }, dtest::Pump));
}

TEST_F(ColorWheelX11, WhileDesignedBothShowAPlaceholder)
{
    Wheel->SetDesigning(true);
    Bar->SetDesigning(true);
    Wheel->Redraw();
    Bar->Redraw();
    // A plain green-grey disc instead of the hues, and no gradient.
    EXPECT_TRUE(WaitForPixel(Wheel, 80, 60, 0xC0E0C0));
    EXPECT_EQ(Pixel(Wheel, 60, 80), 0xC0E0C0u);
    EXPECT_EQ(Pixel(Wheel, 0, 0), ResolveColor(clText1) & 0xFFFFFF);  // a dashed frame
    const TzvlColor Background = ResolveColor(clWindowBackground) & 0xFFFFFF;
    EXPECT_EQ(Pixel(Bar, 40, 70), Background);
    EXPECT_EQ(Pixel(Bar, 5, 40), ResolveColor(clShadow1) & 0xFFFFFF);  // the bar's outline
}

} // namespace
