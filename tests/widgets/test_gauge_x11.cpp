// The progress bar and every kind of gauge painted on the private X server,
// checked pixel by pixel at a few values.
#include "zvl_gauge.h"
#include "zvl_progressbar.h"

#include "zvl_displaytest.h"
#include "zvl_stylemanager.h"

#include <algorithm>

ZVL_USE_XVFB();
ZVL_USE_APP();

namespace {

constexpr std::uint32_t Frame = 0x999999, Light = 0x98B2ED, Dark = 0x3B4C71, Fill = 0x425D9B, Fill2 = 0x97B0E8,
                        Grey = 0xC4C4C4;

// A colour of the blue gradients, between their two ends, and not the
// dark blue of hands and edges.
bool Bluish(std::uint32_t C)
{
    const int R = (C >> 16) & 0xFF, G = (C >> 8) & 0xFF, B = C & 0xFF;
    return B > R + 30 && B > G + 20 && B > 0x80;
}

class GaugeX11 : public dtest::DisplayTest {
protected:
    void SetUp() override
    {
        Form = MakeForm(500, 400);
        ShowAndWait(Form);
    }
    template <class T>
    T* Place(std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H)
    {
        T* Widget = New<T>(Form);
        Widget->SetPosition(X, Y, W, H);
        EXPECT_TRUE(zvltest::WaitFor([&] { return Viewable(Widget); }, dtest::Pump));
        for (int I = 0; I < 3; ++I) dtest::Pump();
        return Widget;
    }
    // The topmost row holding a pixel close to the colour, or -1.
    std::int32_t TopRowOf(TzvlWidget* W, std::uint32_t Color, int Tolerance)
    {
        const std::vector<std::uint32_t> P = Pixels(W, 0, 0, W->Width(), W->Height());
        for (std::int32_t Y = 0; Y < W->Height(); ++Y)
            for (std::int32_t X = 0; X < W->Width(); ++X)
                if (dtest::Near(P[std::size_t(Y) * W->Width() + X], Color, Tolerance)) return Y;
        return -1;
    }

    TzvlForm* Form = nullptr;
};

TEST_F(GaugeX11, TheProgressBarFillsItsShareInsideTheFrame)
{
    auto* Bar = Place<TzvlProgressBar>(10, 10, 150, 22);
    Bar->SetPosition(50);
    // 74 columns from x = 1: light left and top edges, dark right and bottom
    // edges, a gradient from top to bottom inside.
    EXPECT_TRUE(WaitForPixel(Bar, 74, 10, Dark));
    EXPECT_EQ(Pixel(Bar, 0, 0), Frame);
    EXPECT_EQ(Pixel(Bar, 149, 21), Frame);
    EXPECT_EQ(Pixel(Bar, 1, 10), Light);
    EXPECT_EQ(Pixel(Bar, 30, 1), Light);
    EXPECT_EQ(Pixel(Bar, 30, 20), Dark);
    EXPECT_EQ(Pixel(Bar, 30, 2), Fill);
    EXPECT_EQ(Pixel(Bar, 30, 19), Fill2);
    EXPECT_EQ(Pixel(Bar, 75, 10), Grey);
    EXPECT_EQ(Pixel(Bar, 148, 10), Grey);

    Bar->SetPosition(0);
    EXPECT_TRUE(WaitForPixel(Bar, 1, 10, Grey));
    EXPECT_EQ(Pixel(Bar, 0, 10), Frame);

    // Counted from Min: -10 of -50..50 is 40 %, 59 columns.
    Bar->SetMin(-50);
    Bar->SetMax(50);
    Bar->SetPosition(-10);
    EXPECT_TRUE(WaitForPixel(Bar, 59, 10, Dark));
    EXPECT_EQ(Pixel(Bar, 1, 10), Light);
    EXPECT_EQ(Pixel(Bar, 60, 10), Grey);
}

TEST_F(GaugeX11, TheProgressBarCaptionIsCentredInTheTextColour)
{
    auto* Bar = Place<TzvlProgressBar>(10, 10, 150, 22);
    Bar->SetTextColor(0xFF0000);
    Bar->SetPosition(50);
    Bar->SetShowCaption(true);
    auto Reddish = [&](std::int32_t X0, std::int32_t X1) {
        for (std::uint32_t C : Pixels(Bar, X0, 2, X1 - X0, 18))
            if (dtest::Near(C, 0xFF0000, 60)) return true;
        return false;
    };
    EXPECT_TRUE(zvltest::WaitFor([&] { return Reddish(55, 95); }, dtest::Pump));
    EXPECT_FALSE(Reddish(2, 45));
    EXPECT_FALSE(Reddish(105, 148));
}

TEST_F(GaugeX11, BarGaugesGrowFromTheLeftAndFromTheBottom)
{
    auto* H = Place<TzvlGauge>(10, 10, 100, 25);
    H->SetShowText(false);
    H->SetProgress(50);
    // Inside the frame 98 wide: 49 columns.
    EXPECT_TRUE(WaitForPixel(H, 49, 12, Dark));
    EXPECT_EQ(Pixel(H, 1, 12), Light);
    EXPECT_EQ(Pixel(H, 20, 2), Fill);
    EXPECT_EQ(Pixel(H, 50, 12), Grey);
    EXPECT_EQ(Pixel(H, 0, 12), Frame);

    auto* V = Place<TzvlGauge>(150, 10, 25, 100);
    V->SetKind(gkVerticalBar);
    V->SetShowText(false);
    V->SetProgress(25);
    // 24 of 98 rows, at the bottom, the gradient running left to right.
    EXPECT_TRUE(WaitForPixel(V, 12, 75, Light));
    EXPECT_EQ(Pixel(V, 12, 74), Grey);
    EXPECT_EQ(Pixel(V, 12, 98), Dark);
    EXPECT_EQ(Pixel(V, 2, 80), Fill);
    EXPECT_EQ(Pixel(V, 22, 80), Fill2);
    // The border style changes nothing.
    const std::vector<std::uint32_t> Before = Pixels(V, 0, 0, 25, 100);
    V->SetBorderStyle(bsRaised3D);
    V->Redraw();
    EXPECT_EQ(Pixels(V, 0, 0, 25, 100), Before);
}

TEST_F(GaugeX11, APieFillsClockwiseFromTheTop)
{
    auto* Pie = Place<TzvlGauge>(10, 10, 100, 100);
    Pie->SetKind(gkPie);
    Pie->SetShowText(false);
    Pie->SetProgress(25);
    EXPECT_TRUE(zvltest::WaitFor([&] { return Bluish(Pixel(Pie, 70, 30)); }, dtest::Pump));
    EXPECT_EQ(Pixel(Pie, 30, 30), Grey);
    EXPECT_EQ(Pixel(Pie, 30, 70), Grey);
    EXPECT_EQ(Pixel(Pie, 70, 70), Grey);
    Pie->SetProgress(75);
    EXPECT_TRUE(zvltest::WaitFor([&] { return Bluish(Pixel(Pie, 30, 70)); }, dtest::Pump));
    EXPECT_EQ(Pixel(Pie, 30, 30), Grey);
    EXPECT_TRUE(Bluish(Pixel(Pie, 70, 70)));
}

TEST_F(GaugeX11, TheNeedleStandsUpAtHalfAndIsGoneAtZero)
{
    auto* N = Place<TzvlGauge>(10, 10, 100, 100);
    N->SetKind(gkNeedle);
    N->SetShowText(false);
    N->SetProgress(50);
    // From the middle of the base line straight up: columns 49 and 50.
    EXPECT_TRUE(WaitForPixel(N, 49, 50, Dark));
    EXPECT_EQ(Pixel(N, 50, 50), Dark);
    EXPECT_EQ(Pixel(N, 20, 98), Dark);  // the base line
    EXPECT_TRUE(Bluish(Pixel(N, 40, 50)));
    N->SetProgress(0);
    EXPECT_TRUE(zvltest::WaitFor([&] { return Bluish(Pixel(N, 49, 50)); }, dtest::Pump));
    EXPECT_TRUE(Bluish(Pixel(N, 50, 50)));
    // At 100 % it points right, along the base.
    N->SetProgress(100);
    EXPECT_TRUE(zvltest::WaitFor([&] { return Bluish(Pixel(N, 49, 50)); }, dtest::Pump));
}

TEST_F(GaugeX11, TheDialHandTurnsOverTheOpenArc)
{
    auto* D = Place<TzvlGauge>(10, 10, 100, 100);
    D->SetKind(gkDial);
    D->SetShowText(false);
    D->SetProgress(50);
    // Half way the hand points straight up from the hub.
    EXPECT_TRUE(WaitForPixel(D, 49, 20, Dark));
    EXPECT_EQ(Pixel(D, 50, 20), Dark);
    EXPECT_EQ(Pixel(D, 47, 51), Dark);   // the hub
    EXPECT_EQ(Pixel(D, 49, 92), Grey);   // the open bottom of the arc
    EXPECT_TRUE(Bluish(Pixel(D, 20, 40)));
    D->SetProgress(0);
    // At 0 % it points to the lower left.
    EXPECT_TRUE(zvltest::WaitFor([&] { return Bluish(Pixel(D, 49, 20)); }, dtest::Pump));
    EXPECT_TRUE(dtest::Near(Pixel(D, 30, 68), Dark, 40));
}

TEST_F(GaugeX11, TextIsWrittenInTheMiddleAndLowerOnADial)
{
    auto* T = Place<TzvlGauge>(10, 10, 100, 100);
    T->SetKind(gkText);
    T->SetFirstColor(0xFF0000);
    T->SetProgress(42);
    auto* D = Place<TzvlGauge>(150, 10, 100, 100);
    D->SetKind(gkDial);
    D->SetFirstColor(0xFF0000);
    D->SetProgress(42);
    for (int I = 0; I < 5; ++I) dtest::Pump();
    const std::int32_t TextTop = TopRowOf(T, 0xFF0000, 60);
    const std::int32_t DialTop = TopRowOf(D, 0xFF0000, 60);
    ASSERT_GT(TextTop, 30);
    ASSERT_LT(TextTop, 50);
    EXPECT_GT(DialTop, TextTop + 15);
    // Only the frame and the background besides the text.
    EXPECT_EQ(Pixel(T, 0, 0), Frame);
    EXPECT_EQ(Pixel(T, 10, 10), Grey);
}

TEST_F(GaugeX11, TextStillShowsAfterTheStyleThatGaveItsFontIsGone)
{
    auto* G = Place<TzvlGauge>(10, 10, 100, 100);
    G->SetKind(gkText);
    G->SetFirstColor(0xFF0000);
    G->SetProgress(42);
    auto* Bar = Place<TzvlProgressBar>(150, 10, 150, 22);
    Bar->SetTextColor(0xFF0000);
    Bar->SetShowCaption(true);
    ASSERT_TRUE(zvltest::WaitFor([&] { return TopRowOf(G, 0xFF0000, 60) >= 0; }, dtest::Pump));
    // Selecting a style frees the previous one with its fonts, and every
    // window repaints.
    ASSERT_TRUE(GetStyleManager()->SelectStyle("Motif"));
    G->Redraw();
    Bar->Redraw();
    EXPECT_GE(TopRowOf(G, 0xFF0000, 60), 0);
    EXPECT_GE(TopRowOf(Bar, 0xFF0000, 60), 0);
    ASSERT_TRUE(GetStyleManager()->SelectStyle("auto"));
}

} // namespace
