// The track bar on the private X server: where the slider is painted, a
// drag with real pointer input, the focus frame and the position text.
#include "zvl_trackbar.h"

#include "zvl_displaytest.h"
#include "zvl_main_font.h"

ZVL_USE_XVFB();
ZVL_USE_APP();

namespace {

using zvltest::WaitFor;

class TrackBarX11 : public dtest::DisplayTest {
protected:
    void SetUp() override
    {
        Form = MakeForm(300, 200);
        Bar = New<TzvlTrackBar>(Form);
        Bar->SetPosition(10, 10, 100, 30);
        ShowAndWait(Form);
    }
    // The slider's left edge, above the groove, is the face's light edge.
    bool SliderAt(std::int32_t X)
    {
        return dtest::Near(Pixel(Bar, X, 8), Edge) && (X == 0 || !dtest::Near(Pixel(Bar, X - 1, 8), Edge));
    }

    const TzvlColor Edge = ResolveColor(clHilite2) & 0xFFFFFF;
    TzvlForm* Form = nullptr;
    TzvlTrackBar* Bar = nullptr;
};

TEST_F(TrackBarX11, TheSliderSitsAtThePositionsOffset)
{
    ASSERT_NE(Edge, ResolveColor(Bar->BackgroundColor()) & 0xFFFFFF);
    EXPECT_TRUE(WaitFor([&] { return SliderAt(2); }, dtest::Pump));  // Min: 2 pixels in
    Bar->SetPosition(100);
    EXPECT_TRUE(WaitFor([&] { return SliderAt(85); }, dtest::Pump));
    Bar->SetPosition(1);
    EXPECT_TRUE(WaitFor([&] { return SliderAt(0); }, dtest::Pump));
}

TEST_F(TrackBarX11, ADragMovesTheSliderInWholePositionsThenShowsTheFocus)
{
    std::vector<std::int32_t> Changes;
    Bar->OnChange = [&](TObject*, std::int32_t P) { Changes.push_back(P); };
    ASSERT_TRUE(WaitFor([&] { return SliderAt(2); }, dtest::Pump));
    MovePointer(Bar, 7, 15);
    zvltest::PressButton(Client.Dpy(), 1);
    ASSERT_TRUE(WaitFor([&] { return Bar->Dragging(); }, dtest::Pump));
    MovePointer(Bar, 49, 15);
    ASSERT_TRUE(WaitFor([&] { return Bar->Position() == 51; }, dtest::Pump));
    // Painted at the offset of 51, not where the pointer left it.
    EXPECT_TRUE(WaitFor([&] { return SliderAt(43); }, dtest::Pump));
    const TzvlColor Text = ResolveColor(clText1) & 0xFFFFFF;
    EXPECT_FALSE(dtest::Near(Pixel(Bar, 0, 0), Text));
    zvltest::ReleaseButton(Client.Dpy(), 1);
    EXPECT_TRUE(WaitFor([&] { return !Bar->Dragging(); }, dtest::Pump));
    EXPECT_TRUE(Bar->Focused());
    EXPECT_TRUE(WaitForPixel(Bar, 0, 0, Text));
    EXPECT_EQ(Changes, std::vector<std::int32_t>{51});
}

TEST_F(TrackBarX11, ShowPositionWritesTheValueRightOfAShorterGroove)
{
    ASSERT_TRUE(Bar->Font());
    Bar->SetTextColor(0xFF0000);
    Bar->SetShowPosition(true);
    Bar->SetPosition(100);
    const std::int32_t TextWidth = Bar->Font()->MeasureText("100") + 4;
    EXPECT_EQ(Bar->PositionTextWidth(), TextWidth);
    // The slider stops where the shorter groove leaves it.
    EXPECT_TRUE(WaitFor([&] { return SliderAt(100 - TextWidth - 4 - 11); }, dtest::Pump));
    auto Reddish = [&](std::int32_t X0, std::int32_t X1) {
        for (std::uint32_t C : Pixels(Bar, X0, 0, X1 - X0, 30))
            if (dtest::Near(C, 0xFF0000, 60)) return true;
        return false;
    };
    EXPECT_TRUE(Reddish(100 - TextWidth, 100));
    EXPECT_FALSE(Reddish(0, 100 - TextWidth));
}

} // namespace
