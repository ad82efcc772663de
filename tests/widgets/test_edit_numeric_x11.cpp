// The number edits on the private X server with real keys through XTEST:
// typed digits are plain while focused, grouped and right-aligned once the
// focus moves on; letters and a late sign are refused; a bound clamps what
// is typed past it; a click in right-aligned text finds its character.
#include "zvl_edit.h"
#include "zvl_edit_numeric.h"
#include "zvl_form.h"
#include "zvl_main_font.h"
#include "zvl_xtest.h"
// Last: it brings Xlib and its macros.
#include "../x11/zvl_apptest.h"

#include <X11/keysym.h>

#include <algorithm>
#include <string>
#include <vector>

ZVL_USE_XVFB();
static ::testing::Environment* const AppEnv = ::testing::AddGlobalTestEnvironment(new apptest::AppEnvironment);

namespace {

using zvltest::WaitFor;

void Pump() { zvlApplication()->WaitWindowMessage(20); }

class NumberEditX11 : public ::testing::Test {
protected:
    void SetUp() override
    {
        F = New<TzvlForm>(nullptr);
        F->SetWindowPosition(wpUser);
        F->SetPosition(100, 100, 320, 100);
        I = CreateEditInteger(F, 10, 10, 150, 0, true);
        Fl = CreateEditFloat(F, 10, 40, 150, 0, true, 2, -1);
        Other = CreateEdit(F, 170, 10, 100, 0);
        F->Show();
        ASSERT_TRUE(WaitFor([&] { return Viewable(F) && Viewable(I); }, Pump));
        XSetInputFocus(X.Dpy(), F->WinHandle(), RevertToParent, CurrentTime);
        X.Sync();
        ASSERT_TRUE(WaitFor([&] { return zvl::KeyboardFocusRoot() == F; }, Pump));
    }
    void TearDown() override
    {
        Free(F);
        zvlApplication()->SetMainForm(nullptr);
        for (int K = 0; K < 5; ++K) Pump();
    }

    bool Viewable(TzvlX11Window* W)
    {
        return zvltest::Mapped(X.Dpy(), W->WinHandle());
    }
    void ClickAt(TzvlWidget* W, std::int32_t Px)
    {
        const TPoint P = W->TranslateToScreen(W, TPoint{Px, W->Height() / 2});
        zvltest::MovePointer(X.Dpy(), P.X, P.Y);
        zvltest::ClickButton(X.Dpy(), 1);
    }
    void FocusByClick(TzvlWidget* W)
    {
        ClickAt(W, W->Width() / 2);
        ASSERT_TRUE(WaitFor([&] { return W->Focused(); }, Pump));
    }
    // Columns of the edit's inner area holding text ink (darker than the field).
    std::pair<int, int> InkColumns(TzvlWidget* W)
    {
        Pump();
        // Our own drawing reaches the server before the second connection reads.
        XSync(apptest::Dpy(), False);
        X.Sync();
        const int Top = 4, H = W->Height() - 8, Wd = W->Width() - 4;
        const std::vector<std::uint32_t> Px = zvltest::ReadPixels(X.Dpy(), W->WinHandle(), 2, Top, Wd, H);
        int Lo = -1, Hi = -1;
        for (int Col = 0; Col < Wd && !Px.empty(); ++Col)
            for (int Row = 0; Row < H; ++Row) {
                const std::uint32_t P = Px[Row * Wd + Col];
                if (((P >> 16) & 0xFF) < 0x80 && ((P >> 8) & 0xFF) < 0x80) {
                    if (Lo < 0) Lo = Col + 2;
                    Hi = Col + 2;
                    break;
                }
            }
        return {Lo, Hi};
    }

    zvltest::XClient X;
    TzvlForm* F = nullptr;
    TzvlEditInteger* I = nullptr;
    TzvlEditFloat* Fl = nullptr;
    TzvlEdit* Other = nullptr;
};

TEST_F(NumberEditX11, TypedDigitsAreGroupedAndRightAlignedWhenTheFocusMovesOn)
{
    FocusByClick(I);
    zvltest::TypeText(X.Dpy(), "12a34-567");
    ASSERT_TRUE(WaitFor([&] { return I->Text() == "1234567"; }, Pump)) << I->Text();
    // The caret rests at the end of the text, SideMargin inside the right edge.
    EXPECT_EQ(I->CursorPx(), I->GetClientArea().Width - I->SideMargin());

    zvltest::TapKey(X.Dpy(), XK_Tab);
    ASSERT_TRUE(WaitFor([&] { return !I->Focused(); }, Pump));
    EXPECT_EQ(I->Text(), "1,234,567");
    EXPECT_EQ(I->Value(), 1234567);
    I->Reformat();
    I->Redraw();

    // The repaint may take a turn of the loop or two.
    std::pair<int, int> Ink;
    ASSERT_TRUE(WaitFor([&] { return (Ink = InkColumns(I)).first > 0; }, Pump));
    const auto [Lo, Hi] = Ink;
    const std::int32_t TextW = I->Font()->MeasureText("1,234,567");
    // Ink ends near the right margin and starts about one text width before it.
    // The text is drawn from (client width - SideMargin - text width), the
    // client area starting 2 pixels inside the frame.
    const std::int32_t End = I->GetClientArea().Width - I->SideMargin();
    EXPECT_NEAR(Hi, End - 1, 2);
    EXPECT_NEAR(Lo, End - TextW, 3);

    // Back in: plain digits, all selected.
    FocusByClick(I);
    EXPECT_EQ(I->Text(), "1234567");
}

TEST_F(NumberEditX11, TypingPastTheUpperBoundGivesTheBound)
{
    I->SetMaxValue(100);
    FocusByClick(I);
    zvltest::TypeText(X.Dpy(), "15");
    ASSERT_TRUE(WaitFor([&] { return I->Text() == "15"; }, Pump)) << I->Text();
    zvltest::TypeText(X.Dpy(), "0");
    ASSERT_TRUE(WaitFor([&] { return I->Text() == "100"; }, Pump)) << I->Text();

    // The float edit keeps two decimals and one separator.
    FocusByClick(Fl);
    zvltest::TypeText(X.Dpy(), "-3.1.4159");
    ASSERT_TRUE(WaitFor([&] { return Fl->Text() == "-3.14159"; }, Pump)) << Fl->Text();
    EXPECT_EQ(Fl->TextColor(), Fl->NegativeColor());
    zvltest::TapKey(X.Dpy(), XK_Tab, zvltest::kmShift);
    ASSERT_TRUE(WaitFor([&] { return !Fl->Focused(); }, Pump));
    EXPECT_EQ(Fl->Text(), "-3.14");
}

TEST_F(NumberEditX11, AClickInRightAlignedTextPlacesTheCursorAtTheNearestBoundary)
{
    FocusByClick(Other);
    I->SetValue(98765);
    EXPECT_EQ(I->Text(), "98,765");
    FocusByClick(I);
    EXPECT_EQ(I->Text(), "98765");
    I->SetAutoSelect(false);
    // The boundary after "98" lies W - SideMargin - width("765") from the left.
    const std::int32_t X2 = I->GetClientArea().Width - I->SideMargin() - I->Font()->MeasureText("765");
    ClickAt(I, X2);
    ASSERT_TRUE(WaitFor([&] { return I->CursorPos() == 2 && I->SelLength() == 0; }, Pump))
        << I->CursorPos();
    zvltest::TypeText(X.Dpy(), "0");
    ASSERT_TRUE(WaitFor([&] { return I->Text() == "980765"; }, Pump)) << I->Text();
}

} // namespace
