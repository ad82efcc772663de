// The colour picker on the private X server with real input: a named colour
// chosen from the list and hexadecimal text typed through the key filter
// fill every field; the brightness decides the tester's text colour, read
// back in pixels; a colour square of another X client is picked from the
// screen; the tester goes with the picker, or alone without harming it.
#include "frm_colorpicker.h"

#include "rtl_sysutils.h"
#include "zvl_ColorWheel.h"
#include "zvl_checkbox.h"
#include "zvl_combobox.h"
#include "zvl_edit.h"
#include "zvl_image.h"
#include "zvl_label.h"
#include "zvl_listbox.h"
#include "zvl_menu.h"
#include "zvl_panel.h"
#include "zvl_popupwindow.h"
#include "zvl_spinedit.h"
#include "zvl_xtest.h"
// Last: it brings Xlib and its macros.
#include "../x11/zvl_apptest.h"
#include "../widgets/test_msgdialog_util.h"

#include <X11/keysym.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

ZVL_USE_XVFB();
static ::testing::Environment* const AppEnv = ::testing::AddGlobalTestEnvironment(new apptest::AppEnvironment);

namespace {

using zvltest::WaitFor;

void Pump() { zvlApplication()->WaitWindowMessage(20); }

bool Near(std::uint32_t A, std::uint32_t B, int Tolerance)
{
    for (int Shift : {16, 8, 0})
        if (std::abs(int((A >> Shift) & 0xFF) - int((B >> Shift) & 0xFF)) > Tolerance) return false;
    return true;
}

std::vector<std::int32_t> Spins(const TColorPickerForm* P) { return {P->edR->Value(), P->edG->Value(), P->edB->Value()}; }

// What the spin edits show for a colour that went through the wheel.
std::vector<std::int32_t> ThroughWheel(TzvlColor C)
{
    std::int32_t H;
    double S, V;
    RGBToHSV(C, H, S, V);
    const TzvlColor Back = HSVToRGB(H, S, V);
    return {RedOf(Back), GreenOf(Back), BlueOf(Back)};
}

class ColorPickerX11 : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The program's main window: closing a tool must not end the program.
        Main = New<TzvlForm>(nullptr);
        zvlApplication()->SetMainForm(Main.Get());
        P = ShowColorPicker();
        ASSERT_TRUE(WaitFor([&] { return Viewable(P.Get()) && Viewable(P->edB) && P->Tester() && Viewable(P->Tester()); },
                            Pump));
    }
    void TearDown() override
    {
        CloseAllPopups();
        if (P) Free(P.Get());
        zvlApplication()->SetMainForm(nullptr);
        Free(Main.Get());
        for (int I = 0; I < 5; ++I) Pump();
    }
    bool Viewable(TzvlWidget* W) const { return W->WinHandle() && zvltest::Mapped(X.Dpy(), W->WinHandle()); }
    void PointAt(TzvlWidget* W, std::int32_t AX, std::int32_t AY)
    {
        const TPoint S = W->TranslateToScreen(W, TPoint{AX, AY});
        zvltest::MovePointer(X.Dpy(), S.X, S.Y);
    }
    void ClickAt(TzvlWidget* W, std::int32_t AX, std::int32_t AY)
    {
        PointAt(W, AX, AY);
        zvltest::ClickButton(X.Dpy(), 1);
    }
    std::vector<std::uint32_t> Pixels(TzvlWidget* W, int AX, int AY, int AW, int AH)
    {
        zvlApplication()->Flush();
        return zvltest::ReadPixels(X.Dpy(), W->WinHandle(), AX, AY, AW, AH);
    }
    std::uint32_t Pixel(TzvlWidget* W, int AX, int AY) { return Pixels(W, AX, AY, 1, 1).at(0); }
    bool AnyNear(const std::vector<std::uint32_t>& Px, std::uint32_t C, int Tolerance = 40)
    {
        return std::any_of(Px.begin(), Px.end(), [&](std::uint32_t V) { return Near(V, C, Tolerance); });
    }
    // The keyboard to the picker, then to the hexadecimal field.
    void FocusHexField()
    {
        XSetInputFocus(X.Dpy(), P->WinHandle(), RevertToParent, CurrentTime);
        X.Sync();
        ASSERT_TRUE(WaitFor([&] { return zvl::KeyboardFocusRoot() == P.Get(); }, Pump));
        ClickAt(P->edHexa, 10, 10);
        ASSERT_TRUE(WaitFor([&] { return P->edHexa->Focused(); }, Pump));
    }
    // Types the keys and waits for the field to show what the filter let through.
    void Type(const std::string& Keys, const std::string& Shown)
    {
        zvltest::TypeText(X.Dpy(), Keys);
        ASSERT_TRUE(WaitFor([&] { return P->edHexa->Text() == Shown; }, Pump)) << P->edHexa->Text();
    }
    // The HSV fields as the picker writes them for its wheel.
    std::vector<std::string> HSVShown() const { return {P->edH->Text(), P->edS->Text(), P->edV->Text()}; }
    std::vector<std::string> HSVOf(TzvlColor C) const
    {
        std::int32_t H;
        double S, V;
        RGBToHSV(C, H, S, V);
        return {IntToStr(H), FormatFloat("0.000", S), FormatFloat("0.000", V)};
    }

    zvltest::XClient X;
    TComponentRef<TzvlForm> Main;
    TComponentRef<TColorPickerForm> P;
};

TEST_F(ColorPickerX11, ANamedColourChosenFromTheListFillsEveryField)
{
    EXPECT_EQ(P->ColorBox->Items()->Count(), 141);
    EXPECT_EQ(P->ColorBox->FocusItem(), -1);
    // Built white: the bar at full value, the spin edits at 255.
    EXPECT_EQ(Spins(P.Get()), (std::vector<std::int32_t>{255, 255, 255}));
    EXPECT_EQ(P->edHexa->Text(), "$FFFFFF");
    // The picker button shows the image the window registered.
    ASSERT_NE(P->btnPicker->Image(), nullptr);
    EXPECT_EQ(P->btnPicker->Image(), ImageRegistry()->Find("icn.picker"));
    EXPECT_EQ(P->btnPicker->Image()->Width(), 18);
    EXPECT_EQ(P->btnPicker->Image()->Height(), 18);
    EXPECT_EQ(zvlApplication()->HintPause, 1500);

    ClickAt(P->ColorBox, 10, 10);
    TComboboxDropdownWindow* Drop = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        Drop = dynamic_cast<TComboboxDropdownWindow*>(P->ColorBox->DropDownPopup());
        return Drop && Viewable(Drop) && Viewable(Drop->ListBox());
    }, Pump));
    TzvlListBox* List = Drop->ListBox();
    ClickAt(List, 20, List->Margin() + List->GetRowHeight() + List->GetRowHeight() / 2);
    ASSERT_TRUE(WaitFor([&] { return P->ColorBox->FocusItem() == 1 && zvl::OpenPopupCount() == 0; }, Pump));

    // The row's own values, not a trip through the wheel; the text upper case.
    EXPECT_EQ(Spins(P.Get()), (std::vector<std::int32_t>{250, 235, 215}));
    EXPECT_EQ(P->edHexa->Text(), "$FAEBD7");
    EXPECT_EQ(HSVShown(), HSVOf(0xFAEBD7));
    const TzvlColor Shown = P->ValueBar1->SelectedColor();
    EXPECT_TRUE(Near(Shown, 0xFAEBD7, 2)) << std::hex << Shown;
    ASSERT_TRUE(WaitFor([&] {
        return Near(Pixel(P->bevel1, 50, 45), Shown, 0) && Near(Pixel(P->Tester(), 90, 90), Shown, 0);
    }, Pump));
}

TEST_F(ColorPickerX11, TypedHexTextPassesTheKeyFilterAndEnterAppliesOnlySevenCharacters)
{
    FocusHexField();
    P->edHexa->SetText("");
    // Nothing but "$" starts the field; then only hexadecimal digits, seven at most.
    Type("1G$aGbcd-ef01", "$abcdef");
    zvltest::TapKey(X.Dpy(), XK_Return);
    ASSERT_TRUE(WaitFor([&] { return Spins(P.Get()) == std::vector<std::int32_t>{0xab, 0xcd, 0xef}; }, Pump));
    EXPECT_EQ(P->edHexa->Text(), "$ABCDEF");
    EXPECT_EQ(HSVShown(), HSVOf(0xABCDEF));

    // Six characters: Enter does nothing; seven, and the keypad Enter applies them.
    P->edHexa->SetText("");
    Type("$FF800", "$FF800");
    zvltest::TapKey(X.Dpy(), XK_KP_Enter);
    Type("0", "$FF8000");
    EXPECT_EQ(Spins(P.Get()), (std::vector<std::int32_t>{0xab, 0xcd, 0xef}));
    zvltest::TapKey(X.Dpy(), XK_KP_Enter);
    ASSERT_TRUE(WaitFor([&] { return Spins(P.Get()) == std::vector<std::int32_t>{255, 128, 0}; }, Pump));
    EXPECT_EQ(P->edHexa->Text(), "$FF8000");
    EXPECT_TRUE(Near(P->ValueBar1->SelectedColor(), 0xFF8000, 2));

    // The pointer (still where it clicked the field) leaving it applies it too.
    P->edHexa->SetText("$00ff40");
    PointAt(P->lblHexa, 10, 8);
    ASSERT_TRUE(WaitFor([&] { return Spins(P.Get()) == std::vector<std::int32_t>{0, 255, 64}; }, Pump));
    EXPECT_EQ(P->edHexa->Text(), "$00FF40");
}

TEST_F(ColorPickerX11, TheBrightnessChosenOnTheBarDecidesTheTestersTextColour)
{
    P->edHexa->SetText("$FF0000");
    P->ApplyHexText();
    TzvlValueBar* Bar = P->ValueBar1;
    TCompareForm* T = P->Tester();
    // The area of "Tester", drawn at (30, 20).
    auto TextArea = [&] { return Pixels(T, 28, 18, 50, 18); };
    const struct {
        double Value;
        std::uint32_t Text, NotText;
    } Cases[] = {{0.4, 0xFFFFFF, 0x000000}, {0.6, 0x000000, 0xFFFFFF}, {0.3, 0xFFFFFF, 0x000000}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Value);
        std::int32_t Y = 0;
        while (Y < Bar->Height() && Bar->YToValue(Y) < C.Value) ++Y;
        ClickAt(Bar, Bar->Width() / 2, Y);
        ASSERT_TRUE(WaitFor([&] { return std::abs(Bar->Value() - C.Value) < 0.02; }, Pump));
        EXPECT_NEAR(TesterBrightness, Bar->Value(), 1e-9);
        EXPECT_EQ(P->edV->Text(), FormatFloat("0.000", Bar->Value()));
        const std::uint32_t Back = Bar->SelectedColor() & 0xFFFFFF;
        ASSERT_TRUE(WaitFor([&] {
            const std::vector<std::uint32_t> Px = TextArea();
            return Near(Pixel(T, 5, 95), Back, 0) && AnyNear(Px, C.Text) && !AnyNear(Px, C.NotText, 60);
        }, Pump)) << std::hex << Pixel(T, 5, 95) << " " << Back << " " << AnyNear(TextArea(), C.Text) << " "
                  << AnyNear(TextArea(), C.NotText, 60);
        // The spin edits follow the bar, as the wheel is the one source.
        EXPECT_EQ(Spins(P.Get()), (std::vector<std::int32_t>{RedOf(Back), 0, 0}));
    }
}

TEST_F(ColorPickerX11, ValuesTypedIntoTheSpinEditsMoveTheWheelAndTheHexText)
{
    XSetInputFocus(X.Dpy(), P->WinHandle(), RevertToParent, CurrentTime);
    X.Sync();
    ASSERT_TRUE(WaitFor([&] { return zvl::KeyboardFocusRoot() == P.Get(); }, Pump));
    const int Typed[] = {18, 52, 86};
    TzvlSpinEdit* Edits[] = {P->edR, P->edG, P->edB};
    for (int I = 0; I < 3; ++I) {
        ClickAt(Edits[I]->Edit(), 5, 5);
        ASSERT_TRUE(WaitFor([&] { return Edits[I]->Edit()->Focused(); }, Pump));
        Edits[I]->Edit()->SetText(IntToStr(Typed[I]));
        zvltest::TapKey(X.Dpy(), XK_Return);
        ASSERT_TRUE(WaitFor([&] { return Edits[I]->Value() == Typed[I]; }, Pump));
    }
    ASSERT_TRUE(WaitFor([&] { return P->edHexa->Text() == "$123456"; }, Pump)) << P->edHexa->Text();
    // The typed values stay; the wheel shows their colour.
    EXPECT_EQ(Spins(P.Get()), (std::vector<std::int32_t>{18, 52, 86}));
    EXPECT_EQ(HSVShown(), HSVOf(0x123456));
    EXPECT_FALSE(P->RGBEditing());

    // "Large Cross" makes the wheel's cursor span it.
    ClickAt(P->chkCrossHair, 8, 10);
    ASSERT_TRUE(WaitFor([&] { return P->ColorWheel1->CursorSize() == 400; }, Pump));
    ClickAt(P->chkCrossHair, 8, 10);
    ASSERT_TRUE(WaitFor([&] { return P->ColorWheel1->CursorSize() == 5; }, Pump));
}

TEST_F(ColorPickerX11, TheAboutMenuShowsItsBoxModallyAndFreesIt)
{
    TComponentRef<TzvlForm> About;
    std::vector<std::string> Seen;
    dlgtest::TModalScript Script({
        [&] {
            auto* A = dlgtest::OpenDialog<frm_colorpicker::TfrmAbout>();
            if (!A || !Viewable(A->btnClose)) return false;
            About = A;
            Seen = {A->WindowTitle(), A->lblAppName->Text(), A->lblVersion->Text(), A->btnClose->Text()};
            ClickAt(A->btnClose, 20, 10);
            return true;
        },
    });
    ClickAt(P->MainMenu, 12, 10);
    ASSERT_TRUE(WaitFor([&] { return Viewable(P->helpmenu); }, Pump));
    ClickAt(P->helpmenu, 30, P->helpmenu->Height() / 2);
    ASSERT_TRUE(WaitFor([&] { return Script.Finished() && !About && !zvlApplication()->TopModalForm(); }, Pump));
    EXPECT_EQ(Seen, (std::vector<std::string>{"About Tint_Chooser", "Tint_Chooser", "Version:  1.0", "Close"}));
}

class ScreenPickX11 : public ColorPickerX11 {
protected:
    void SetUp() override
    {
        ColorPickerX11::SetUp();
        // A square of colour drawn by another program, away from the picker and its tester.
        Display* D = Other.Dpy();
        XSetWindowAttributes A{};
        A.override_redirect = True;
        A.background_pixel = SquareColor;
        Square = XCreateWindow(D, Other.Root(), 40, 40, 120, 120, 0, CopyFromParent, InputOutput, CopyFromParent,
                               CWOverrideRedirect | CWBackPixel, &A);
        XMapRaised(D, Square);
        Other.Sync();
        ASSERT_TRUE(WaitFor([&] { return zvltest::Mapped(D, Square); }, Pump));
        ASSERT_TRUE(WaitFor([&] { return zvltest::ReadPixel(X.Dpy(), X.Root(), 100, 100) == SquareColor; }, Pump));
    }
    void TearDown() override
    {
        XDestroyWindow(Other.Dpy(), Square);
        Other.Sync();
        ColorPickerX11::TearDown();
    }
    void PressOnPicker()
    {
        PointAt(P->btnPicker, 40, 12);
        zvltest::PressButton(X.Dpy(), 1);
        ASSERT_TRUE(WaitFor([&] { return P->btnPicker->Picking(); }, Pump));
    }

    static constexpr unsigned long SquareColor = 0x3366CC;
    zvltest::XClient Other;
    Window Square = 0;
};

TEST_F(ScreenPickX11, ReleasingOverAnotherProgramsSquarePicksItsColour)
{
    PressOnPicker();
    EXPECT_EQ(P->btnPicker->Cursor(), curCrosshair);
    zvltest::MovePointer(X.Dpy(), 90, 110);
    for (int I = 0; I < 5; ++I) Pump();
    // Not continuous: moving alone changes nothing.
    EXPECT_EQ(Spins(P.Get()), (std::vector<std::int32_t>{255, 255, 255}));
    zvltest::ReleaseButton(X.Dpy(), 1);
    ASSERT_TRUE(WaitFor([&] { return !P->btnPicker->Picking(); }, Pump));
    EXPECT_EQ(P->btnPicker->ColorPicked(), SquareColor);
    EXPECT_EQ(Spins(P.Get()), ThroughWheel(SquareColor));
    EXPECT_EQ(P->edHexa->Text(), RGBToHex(std::uint8_t(Spins(P.Get())[0]), std::uint8_t(Spins(P.Get())[1]),
                                          std::uint8_t(Spins(P.Get())[2])));
    EXPECT_EQ(HSVShown(), HSVOf(SquareColor));
    EXPECT_EQ(P->btnPicker->Cursor(), curDefault);
}

TEST_F(ScreenPickX11, WithContinousCheckedTheFieldsFollowWhileTheMouseMoves)
{
    ClickAt(P->chkContinuous, 8, 10);
    ASSERT_TRUE(WaitFor([&] { return P->btnPicker->ContinuousResults(); }, Pump));
    PressOnPicker();
    zvltest::MovePointer(X.Dpy(), 100, 90);
    ASSERT_TRUE(WaitFor([&] { return Spins(P.Get()) == ThroughWheel(SquareColor); }, Pump));
    EXPECT_TRUE(P->btnPicker->Picking());
    zvltest::ReleaseButton(X.Dpy(), 1);
    ASSERT_TRUE(WaitFor([&] { return !P->btnPicker->Picking(); }, Pump));
}

TEST_F(ColorPickerX11, ATesterClosedOnItsOwnLeavesThePickerWorkingAndQuitFreesBoth)
{
    // Built from the design place, whatever the window manager does with the picker.
    TComponentRef<TCompareForm> T = P->Tester();
    EXPECT_EQ(T->Left(), PickerLeft + 167);
    EXPECT_EQ(T->Top(), PickerTop + 295);

    // The tester follows a drag.
    const std::int32_t L0 = T->Left(), T0 = T->Top();
    PointAt(T.Get(), 50, 80);
    zvltest::PressButton(X.Dpy(), 1);
    ASSERT_TRUE(WaitFor([&] { return T->Tag() == 1; }, Pump));
    PointAt(T.Get(), 50 + 30, 80 + 20);
    ASSERT_TRUE(WaitFor([&] { return T->Left() == L0 + 30 && T->Top() == T0 + 20; }, Pump));
    zvltest::ReleaseButton(X.Dpy(), 1);
    ASSERT_TRUE(WaitFor([&] { return T->Tag() == 0; }, Pump));

    T->Close();
    ASSERT_TRUE(WaitFor([&] { return !T; }, Pump));
    EXPECT_EQ(P->Tester(), nullptr);
    P->edHexa->SetText("$102030");
    P->ApplyHexText();
    EXPECT_EQ(Spins(P.Get()), (std::vector<std::int32_t>{0x10, 0x20, 0x30}));

    // A second picker has its own tester; Quit frees a picker and its tester.
    TComponentRef<TColorPickerForm> Second = ShowColorPicker();
    TComponentRef<TCompareForm> SecondTester = Second->Tester();
    ASSERT_TRUE(SecondTester);
    EXPECT_NE(SecondTester.Get(), T.Get());
    EXPECT_EQ(P->Name(), "WheelColorForm");
    EXPECT_EQ(Second->Name(), "WheelColorForm_2");
    ASSERT_TRUE(WaitFor([&] { return Viewable(Second->btnClose); }, Pump));
    ClickAt(Second->btnClose, 20, 12);
    ASSERT_TRUE(WaitFor([&] { return !Second && !SecondTester; }, Pump));

    ClickAt(P->btnClose, 20, 12);
    ASSERT_TRUE(WaitFor([&] { return !P; }, Pump));
    EXPECT_EQ(zvlApplication()->MainForm(), Main.Get());
}

} // namespace
