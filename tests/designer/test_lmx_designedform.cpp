// The designed form and the placeholder widget on the private X server: a
// new form's place, name and hook, the alignment grid's pixels, and the
// placeholder's box and text.
#include "lmx_surfacetest.h"
#include "lmx_widgets.h"
#include "zvl_colors.h"

#include <algorithm>

// Runs the designed form and the placeholder widget in real windows on a virtual X server and
// judges them by their properties and by pixels read back. The fixture supplies a form designer
// with a hidden form, and tests that look at pixels set up their widgets first, then call
// ShowAndFocus. Painting follows later, so they wait for one known pixel before reading others.
// Pixel values are masked to their low 24 bits before they are compared.
LMX_USE_SURFACE_APP();

namespace {

using stest::SurfaceTest;

using DesignedFormTest = SurfaceTest;

TEST_F(DesignedFormTest, ANewFormWaitsHiddenAt300_150UnderItsGeneratedNameAndHook)
{
    TDesignedForm* F = Form();
    EXPECT_EQ((std::vector<std::int32_t>{F->Left(), F->Top(), F->Width(), F->Height()}),
              (std::vector<std::int32_t>{300, 150, 300, 250}));
    EXPECT_EQ(F->WindowPosition(), wpUser);
    EXPECT_EQ(F->Name(), "Form1");
    EXPECT_EQ(F->WindowTitle(), "Form1");
    EXPECT_FALSE(F->IsShown());
    EXPECT_FALSE(F->ShowGrid);
    EXPECT_EQ(F->Owner(), zvlApplication());
    EXPECT_EQ(FormDesignerOf(F), D.get());

    TWidgetDesigner* R = Add(*ButtonClass, nullptr, "Button1", 10, 10, 80, 24);
    // Add sets the designer as the widget's hook, so a widget leads to the same designer as its
    // form.
    EXPECT_EQ(FormDesignerOf(R->Widget.Get()), D.get());
    auto* Plain = New<TzvlButton>(nullptr);
    EXPECT_EQ(FormDesignerOf(Plain), nullptr);
    // A hook that isn't a form designer raises an error, while a widget with no hook just gives
    // null. The widget is freed before this local object goes out of scope.
    TObject OtherHook;
    Plain->SetDesignHook(&OtherHook);
    EXPECT_THROW(FormDesignerOf(Plain), EConvertError);
    Free(Plain);
}

TEST_F(DesignedFormTest, TheGridDrawsALineEveryTenPixelsWhiteOnTheFifties)
{
    Form()->SetShowGrid(true);
    ShowAndFocus();
    const std::uint32_t Back = ResolveColor(clWindowBackground) & 0xFFFFFF;
    // Row 5 lies between horizontal lines, so this pixel belongs to the vertical line at 10 alone.
    ASSERT_TRUE(WaitForPixel(Form(), 10, 5, 0xA9A9A9));
    EXPECT_EQ(Pixel(Form(), 50, 7) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(Pixel(Form(), 5, 100) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(Pixel(Form(), 5, 5) & 0xFFFFFF, Back);
    EXPECT_EQ(Pixel(Form(), 5, 30) & 0xFFFFFF, 0xA9A9A9u);
    // 30 vertical lines cross row 5 and 25 horizontal ones column 5.
    const auto Row = zvltest::ReadPixels(X11.Dpy(), Form()->WinHandle(), 0, 5, 300, 1);
    // Row 5 and column 5 run between the lines parallel to them, so just the crossing lines differ
    // from the background. Across 300 pixels these are at 0, 10, up to 290, which makes 30; a line
    // two pixels wide would raise the count.
    const auto Column = zvltest::ReadPixels(X11.Dpy(), Form()->WinHandle(), 5, 0, 1, 250);
    auto Lines = [&](const std::vector<std::uint32_t>& Px) {
        int N = 0;
        for (std::uint32_t P : Px) N += (P & 0xFFFFFF) != Back;
        return N;
    };
    EXPECT_EQ(Lines(Row), 30);
    EXPECT_EQ(Lines(Column), 25);

    Form()->SetShowGrid(false);
    // Switching the grid off has to repaint a form already on the screen.
    EXPECT_TRUE(WaitForPixel(Form(), 10, 5, Back));
}

TEST_F(DesignedFormTest, APlaceholderShowsNameAndClassInAFramedLightGreenBox)
{
    auto* P = New<TOtherWidget>(Form());
    // The defaults, read before the test sets a name, class or place.
    EXPECT_EQ(P->WidgetClassName, "TzvlWidget");
    EXPECT_EQ(P->Width(), 120);
    EXPECT_EQ(P->Height(), 32);
    P->SetName("Custom1");
    P->WidgetClassName = "TMyGauge";
    P->SetPosition(20, 20, 120, 32);
    ShowAndFocus();
    // This point lies right of the text and above the bottom frame, so it shows the plain fill
    // once the box is painted.
    ASSERT_TRUE(WaitForPixel(P, 110, 25, 0xC0E0C0));
    const std::uint32_t Frame = ResolveColor(clWidgetFrame) & 0xFFFFFF;
    EXPECT_EQ(Pixel(P, 0, 0) & 0xFFFFFF, Frame);
    // The last pixel inside a box of 120 by 32, so the frame must lie within the widget's own
    // bounds.
    EXPECT_EQ(Pixel(P, 119, 31) & 0xFFFFFF, Frame);
    EXPECT_EQ(Pixel(P, 60, 31) & 0xFFFFFF, Frame);
    // Ink of "Custom1: TMyGauge" at the top left, none at the right end.
    const auto Text = zvltest::ReadPixels(X11.Dpy(), P->WinHandle(), 2, 2, 60, 14);
    int Ink = 0;
    // Any pixel that isn't the fill counts as ink, blended glyph edges included.
    for (std::uint32_t Px : Text) Ink += (Px & 0xFFFFFF) != 0xC0E0C0;
    EXPECT_GT(Ink, 20);
    const std::string Expected = "Custom1: TMyGauge";
    TzvlFontBase* F = P->Font();
    ASSERT_NE(F, nullptr);
    // The text starts 2 pixels in. With a measured width of 90, Right is 92 and the strip read
    // next covers columns 94 to 111, ending short of the frame at 119. The text has to stay
    // narrower than 108 pixels for the strip to have any width.
    const std::int32_t Right = 2 + F->MeasureText(Expected);
    const auto After = zvltest::ReadPixels(X11.Dpy(), P->WinHandle(), Right + 2, 2, 110 - Right, 14);
    for (std::uint32_t Px : After) ASSERT_EQ(Px & 0xFFFFFF, 0xC0E0C0u);
}

TEST_F(DesignedFormTest, TheRegistrysPlaceholderDescriptorMakesPlaceholders)
{
    // Set before registering, so that messages from the registration are swallowed.
    lmx::SetRegistrationReport([](const std::string&, const std::string&) {});
    RegisterWidgetClasses();
    TLMXWidgetClass* C = CustomWidgetClass();
    ASSERT_NE(C, nullptr);
    EXPECT_EQ(C->WidgetType, &TOtherWidget::StaticClassInfo());
    // The placeholder's descriptor stands last in the registry.
    EXPECT_EQ(C, WidgetClassByIndex(WidgetClassCount() - 1));
    TzvlWidget* W = C->CreateWidget(Form());
    EXPECT_NE(dynamic_cast<TOtherWidget*>(W), nullptr);
    EXPECT_TRUE(W->IsDesigning());
    Free(W);
    // The fixture's TearDown doesn't undo the registration, so the test does it itself, after the
    // widget made from the descriptor is gone.
    lmx::FreeWidgetClasses();
    lmx::SetRegistrationReport(nullptr);
}

// Whatever looks for the form's widgets by class finds the placeholders too.
TEST_F(DesignedFormTest, APlaceholderIsAWidgetInThePublishedClassTree)
{
    const zvl::TClassInfo& Widget = TzvlWidget::StaticClassInfo();
    ASSERT_NE(TOtherWidget::StaticClassInfo().Parent(), nullptr);
    EXPECT_EQ(TOtherWidget::StaticClassInfo().Parent()->ClassName(), "TzvlWidget");
    EXPECT_TRUE(TOtherWidget::StaticClassInfo().InheritsFrom(Widget));
    // Compared by address: the parent must be the very same class record, not one of equal name.
    EXPECT_EQ(Widget.Parent(), &zvl::ComponentClassInfo());
    EXPECT_EQ(Widget.PropertyCount(), zvl::ComponentClassInfo().PropertyCount()) << "it publishes nothing";

    // This descriptor comes from the fixture, so the registry need not be filled here.
    TWidgetDesigner* P = Add(*CustomClass, nullptr, "Custom1", 10, 10, 120, 32);
    Add(*ButtonClass, nullptr, "Button1", 10, 50, 80, 24);
    std::vector<TzvlWidget*> Found;
    ASSERT_TRUE(D->GetWidgetsOfClass(Widget, Found));
    // The button may be in the result as well; what matters is that asking for the base class also
    // yields the placeholder.
    EXPECT_NE(std::find(Found.begin(), Found.end(), P->Widget.Get()), Found.end());
}

} // namespace
