// The extended looks on the private X server: pixels of a default and of a
// hot button, a flat idle face in every look, and the example's style
// window painted in every look.
#include "zvl_button.h"
#include "zvl_displaytest.h"
#include "zvl_example_styles.h"
#include "zvl_style_ext.h"
#include "zvl_stylemanager.h"

#include <vector>

ZVL_USE_XVFB();
ZVL_USE_APP();

namespace {

// A flat face that is neither pressed nor hot, over the whole widget.
class TFlatFace : public TzvlWidget {
public:
    using TzvlWidget::TzvlWidget;
    // Asks for the current style at each paint, so the same widget follows every switch of look.
    // Without a style it draws nothing.
    void Paint() override
    {
        if (TzvlStyle* S = CurrentStyle()) S->PaintButton(GetCanvas(), 0, 0, Width(), Height(), {blFlat});
    }
};

class StylesX11 : public dtest::DisplayTest {
protected:
    // Runs before each test; registering again adds no second set of names.
    void SetUp() override { zvl::RegisterExtendedStyles(); }
    void TearDown() override
    {
        // The selected look belongs to the process, not to the test, so it is put back before the
        // next test can start with it.
        zvl::SwitchStyle("auto");
        DisplayTest::TearDown();
    }
    // Reads the names from the style table itself, so a row added there is covered by the loops
    // below without a change here.
    static std::vector<std::string> ExtendedNames()
    {
        std::vector<std::string> Names;
        for (const TExtStyleRow& R : ExtendedStyleRows()) Names.push_back(R.Name);
        return Names;
    }
    // Drops the top byte, which pixels read from the server don't carry. The entry changes with
    // the look, so call this after the switch.
    static std::uint32_t Background() { return ResolveColor(clWindowBackground) & 0xFFFFFF; }
};

} // namespace

TEST_F(StylesX11, ADefaultChromeButtonHasAGreyRingOutsideTheFace)
{
    ASSERT_TRUE(zvl::SwitchStyle("Chrome gray"));
    TzvlForm* F = MakeForm(200, 100);
    auto* B = New<TzvlButton>(F);
    B->SetPosition(10, 10, 75, 24);
    B->SetDefault(true);
    ShowAndWait(F);
    // Waits until the ring has reached the server; the reads after it then look at a painted
    // button.
    ASSERT_TRUE(WaitForPixel(B, 0, 0, 0x7B7B7B));
    // The last column and row of a 75 by 24 button, so the ring is checked at both opposite
    // corners.
    EXPECT_EQ(Pixel(B, 74, 23), 0x7B7B7Bu);
    EXPECT_EQ(Pixel(B, 1, 1), 0x808080u) << "the inner face's gradient covers its black ring";
    EXPECT_EQ(Pixel(B, 2, 2), 0xA9A9A9u);
    // Inside the ring the face is 22 rows high, rows 1 to 22. Its two gradients take 11 each and
    // so reach row 22.
    EXPECT_EQ(Pixel(B, 1, 22), 0x808080u) << "an even inner height: no black row at the bottom";
}

TEST_F(StylesX11, AHotEllipseButtonShowsTheBackgroundRingInsideTheEdge)
{
    ASSERT_TRUE(zvl::SwitchStyle("Ellipse green"));
    TzvlForm* F = MakeForm(200, 100);
    auto* B = New<TzvlButton>(F);
    B->SetPosition(20, 20, 80, 30);
    ShowAndWait(F);
    MovePointer(B, 40, 15);
    // Column 40 is the middle of the 80 pixel width, away from the cut corners, so rows 0, 1 and 2
    // give edge, background and ring in turn.
    ASSERT_TRUE(WaitForPixel(B, 40, 2, 0xFFFF00)) << "the yellow ring of the hot face";
    EXPECT_EQ(Pixel(B, 40, 1), 0x90EE90u) << "the window background between edge and ring";
    EXPECT_EQ(Pixel(B, 40, 0), 0x00FF00u) << "the hot edge colour on the outer row";
    EXPECT_EQ(Pixel(B, 1, 1), 0x90EE90u) << "a cut corner";
    EXPECT_EQ(Pixel(B, 79, 25), 0x808080u) << "the bottom right corner is cut differently";
    // A point outside the 80 by 30 button, which ends the hover.
    MovePointer(B, 150, 80);
    EXPECT_TRUE(zvltest::WaitFor([&] { return Pixel(B, 40, 2) != 0xFFFF00u; }, dtest::Pump))
        << "idle again: no yellow ring";
}

TEST_F(StylesX11, AFlatIdleFaceIsOnlyTheWindowBackgroundInEveryLook)
{
    TzvlForm* F = MakeForm(200, 100);
    auto* W = New<TFlatFace>(F);
    W->SetPosition(10, 10, 40, 20);
    ShowAndWait(F);
    for (const std::string& Name : ExtendedNames()) {
        ASSERT_TRUE(zvl::SwitchStyle(Name));
        // The switch repaints; under load its output may reach the server a turn later.
        const std::vector<std::uint32_t> Want(40 * 20, Background());
        // The outcome of the wait is not used: after a timeout the comparison below fails and
        // reports the pixels with the look's name.
        zvltest::WaitFor([&] { return Pixels(W, 0, 0, 40, 20) == Want; }, dtest::Pump);
        EXPECT_EQ(Pixels(W, 0, 0, 40, 20), Want) << Name;
    }
}

TEST_F(StylesX11, TheExampleStyleWindowPaintsInEveryLook)
{
    // Created without an owner, so the test frees it at the end.
    auto* Window = New<example::TStyleDemoWindow>(nullptr);
    Window->SetWindowFlags({wfSizeable});
    Window->ResizeTo(580, 340);
    Window->SetNativeVisible(true);
    ASSERT_TRUE(zvltest::WaitFor([&] { return Viewable(Window); }, dtest::Pump));
    for (const std::string& Name : ExtendedNames()) {
        ASSERT_TRUE(zvl::SwitchStyle(Name));
        // Gives the repaint caused by the switch some turns of the event loop before the next look
        // replaces it. No pixels are compared; the test is that each look can be selected and
        // painted.
        for (int I = 0; I < 3; ++I) dtest::Pump();
    }
    Free(Window);
}
