// The colour dialog on the private X server: ChooseColor cancelled and
// confirmed on the predefined page with real input, values typed into the
// spin edits and the hex edit they paint, and the picker reading screen
// pixels of another window, on release and while dragging.
#include "zvl_ColorWheel.h"
#include "zvl_checkbox.h"
#include "zvl_colordialog.h"
#include "zvl_edit.h"
#include "zvl_listbox_color.h"
#include "zvl_spinedit.h"
#include "zvl_tab.h"
// Last: it brings Xlib.
#include "test_msgdialog_util.h"

#include <algorithm>
#include <string>
#include <vector>

// These tests run the colour dialog modally and steer it from a list of steps that exists before
// the modal call starts. A step returns false while the state it waits for has not arrived and
// true once it has acted or seen it, so clicks, repaints and key input are taken in order. Some
// values are copied into locals during the run and checked after the dialog has closed, next to a
// check that the script got to its end. The picker tests add two coloured windows as targets and
// compare the dialog's numbers with a colour sent through the same HSV round trip.
ZVL_USE_XVFB();
static ::testing::Environment* const AppEnv = ::testing::AddGlobalTestEnvironment(new dlgtest::AppEnvironment);

namespace {

using dlgtest::Client;
using dlgtest::ClickNow;
using dlgtest::OpenDialog;
using dlgtest::TModalScript;
using dlgtest::Viewable;

// The order red, green, blue matches ThroughWheel, so the two vectors can be compared directly.
std::vector<std::int32_t> Spins(const TzvlColorSelectDialog* D)
{
    return {D->edR->Value(), D->edG->Value(), D->edB->Value()};
}

// The spin edits' values for a colour that went through the wheel.
std::vector<std::int32_t> ThroughWheel(TzvlColor C)
{
    // The wheel stores a whole-number hue, so a colour can come back with slightly different
    // channels. Expected values therefore take the same round trip instead of being the channels
    // of C itself.
    std::int32_t H;
    double S, V;
    RGBToHSV(C, H, S, V);
    const TzvlColor Back = HSVToRGB(H, S, V);
    return {RedOf(Back), GreenOf(Back), BlueOf(Back)};
}

// The flush comes first so that drawing still buffered in the application reaches the server
// before the pixel is read through the test client's connection.
std::uint32_t PixelOf(TzvlWidget* W, int X, int Y)
{
    zvlApplication()->Flush();
    return zvltest::ReadPixel(Client().Dpy(), W->WinHandle(), X, Y);
}

TEST(ColorDialogX11, CancelGivesBackTheColourAndOKThePredefinedRowChosen)
{
    // Esc at once: the colour given comes back, shown as red 255, 0, 0.
    std::vector<std::int32_t> SpinsShown;
    std::string HexShown;
    {
        // ChooseColor blocks until its dialog closes, so the script has to be in place before the
        // call. The inner scope ends this script before the second one is built.
        TModalScript Script({
            [&] {
                // ChooseColor makes the dialog itself, so the step has to look for it and try
                // again while it is not there or not yet visible.
                auto* D = OpenDialog<TzvlColorSelectDialog>();
                if (!D || !Viewable(D->edHex)) return false;
                // Copied now because the comparison happens after ChooseColor has returned.
                SpinsShown = Spins(D);
                HexShown = D->edHex->Text();
                // The Escape of the next step is real keyboard input, so the script moves on only
                // when the dialog has the keyboard.
                return dlgtest::TakeKeyboard(D);
            },
            [&] {
                zvltest::TapKey(Client().Dpy(), XK_Escape);
                return true;
            },
        });
        EXPECT_EQ(ChooseColor(0x00FF0000), 0x00FF0000u);
        EXPECT_TRUE(Script.Finished());
    }
    EXPECT_EQ(SpinsShown, (std::vector<std::int32_t>{255, 0, 0}));
    EXPECT_EQ(HexShown, "$FF0000");

    // The predefined tab, the row of clCream, then OK.
    TzvlColorSelectDialog* D = nullptr;
    std::uint32_t HexBackground = 0;
    TModalScript Script({
        [&] {
            D = OpenDialog<TzvlColorSelectDialog>();
            return D && Viewable(D->pcColorSelect);
        },
        [&] {
            TzvlPageControl* PC = D->pcColorSelect;
            // The x position skips the width of the colour wheel's tab and goes ten pixels
            // further, which lands on the tab after it.
            ClickNow(PC, 1 + PC->TabWidth(D->tsColorWheel->Text()) + 10, 10);
            return true;
        },
        [&] { return Viewable(D->ColorListBox1); },
        [&] {
            TzvlColorListBox* L = D->ColorListBox1;
            // Three full rows are skipped and half a row added, so the click hits the middle of
            // the fourth row. With a margin of 1 and rows of 20 that would be y = 1 + 60 + 10 =
            // 71.
            ClickNow(L, 60, L->Margin() + 3 * L->GetRowHeight() + L->GetRowHeight() / 2);
            return true;
        },
        [&] {
            if (D->edHex->Text() != "$FFFBF0") return false;
            // The text can change before the repaint is visible, so the step repeats until the
            // pixel matches too. Storing the pixel first leaves the last one read for the check at
            // the end.
            HexBackground = PixelOf(D->edHex, 2, D->edHex->Height() / 2);
            return HexBackground == 0xFFFBF0;
        },
        [&] {
            ClickNow(D->btnOK);
            return true;
        },
    });
    // The confirmed colour carries FF in its top byte, while the hex text and the pixel show just
    // the 24 colour bits, FFFBF0. The cancelled call above returns its argument with the top byte
    // still 0.
    EXPECT_EQ(ChooseColor(0x00FF0000), 0xFFFFFBF0u);
    EXPECT_TRUE(Script.Finished());
    EXPECT_EQ(HexBackground, 0xFFFBF0u);
}

// One round of the test: the number entered in the three spin edits, and the two colours the hex
// edit must then show. White needs black text and black needs white text to stay readable.
struct THexLook {
    const char* Typed;
    std::uint32_t Background, Text;
};

TEST(ColorDialogX11, ValuesTypedIntoTheSpinEditsPaintTheHexEditReadably)
{
    auto* D = New<TzvlColorSelectDialog>(nullptr);
    const THexLook Looks[] = {{"255", 0xFFFFFF, 0x000000}, {"0", 0x000000, 0xFFFFFF}};
    std::vector<std::string> Seen;
    std::vector<std::function<bool()>> Steps = {[&] { return Viewable(D->edB) && dlgtest::TakeKeyboard(D); }};
    for (const THexLook& L : Looks) {
        for (TzvlSpinEdit* E : {D->edR, D->edG, D->edB}) {
            // The steps run later, inside ShowModal, when the loop variables are gone, so E and L
            // are captured by value.
            Steps.push_back([=] {
                ClickNow(E->Edit());
                return true;
            });
            // Return goes to whichever control has the focus, so the click must have taken effect
            // before the next step.
            Steps.push_back([=] { return E->Edit()->Focused(); });
            Steps.push_back([=] {
                E->Edit()->SetText(L.Typed);
                zvltest::TapKey(Client().Dpy(), XK_Return);
                return true;
            });
            // Waits for the entered number to become the spin edit's value before the next edit is
            // clicked.
            Steps.push_back([=] { return E->Value() == std::stoi(L.Typed); });
        }
        Steps.push_back([&, L] {
            TzvlEdit* Hex = D->edHex;
            // A single pixel near the right edge stands for the background; a mismatch means the
            // repaint has not arrived yet.
            if (PixelOf(Hex, Hex->Width() - 4, Hex->Height() / 2) != L.Background) return false;
            zvlApplication()->Flush();
            // The two-pixel inset on each side keeps the border out of the search, so a border in
            // the text colour cannot pass for text. An edit 80 wide is read from column 2 to
            // column 77.
            const auto P = zvltest::ReadPixels(Client().Dpy(), Hex->WinHandle(), 2, 2, Hex->Width() - 4,
                                               Hex->Height() - 4);
            if (std::find(P.begin(), P.end(), L.Text) == P.end()) return false;
            Seen.push_back(Hex->Text());
            return true;
        });
    }
    // Setting a modal result ends ShowModal; otherwise the call below would not return.
    Steps.push_back([&] {
        D->SetModalResult(mrCancel);
        return true;
    });
    TModalScript Script(Steps);
    D->ShowModal();
    EXPECT_TRUE(Script.Finished());
    EXPECT_EQ(Seen, (std::vector<std::string>{"$FFFFFF", "$000000"}));
    Free(D);
}

// Gives the picker two windows of known colour to read. The dialog is created here but not shown,
// so a test can prepare it before calling ShowModal.
class PickerX11 : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Two patches of colour well away from where the dialog opens.
        for (const auto& [X, Color] : {std::pair{40, 0xFF3366CCu}, std::pair{200, 0xFFCC8822u}}) {
            auto* F = New<TzvlForm>(nullptr);
            F->SetWindowPosition(wpUser);
            F->SetPosition(X, 60, 120, 100);
            F->SetBackgroundColor(Color);
            F->Show();
            Patches.emplace_back(F);
        }
        // A patch that is not on the screen yet would give the picker some other pixel. If the
        // wait fails, the test body is skipped.
        ASSERT_TRUE(zvltest::WaitFor([&] { return Viewable(Patches[0].Get()) && Viewable(Patches[1].Get()); },
                                     dlgtest::Pump));
        D = New<TzvlColorSelectDialog>(nullptr);
    }
    void TearDown() override
    {
        Free(D);
        for (auto& F : Patches) Free(F.Get());
        for (int I = 0; I < 3; ++I) dlgtest::Pump();
    }
    void PointAtPatch(int I)
    {
        TzvlForm* F = Patches[I].Get();
        // MovePointer takes screen coordinates, so the middle of the 120 x 100 patch is translated
        // first.
        const TPoint P = F->TranslateToScreen(F, TPoint{60, 50});
        zvltest::MovePointer(Client().Dpy(), P.X, P.Y);
    }
    void PointAt(TzvlWidget* W)
    {
        const TPoint P = W->TranslateToScreen(W, TPoint{W->Width() / 2, W->Height() / 2});
        zvltest::MovePointer(Client().Dpy(), P.X, P.Y);
    }

    std::vector<TComponentRef<TzvlForm>> Patches;
    TzvlColorSelectDialog* D = nullptr;
};

TEST_F(PickerX11, ReleasingOverAnotherWindowPicksItsPixel)
{
    int Picks = 0;
    bool HeldUnchanged = false;
    TModalScript Script({
        [&] { return Viewable(D->btnPicker); },
        [&] {
            // The dialog's own handler is copied into Old before it is replaced, and is still
            // called, so the dialog reacts as usual while the picks are counted.
            D->btnPicker->OnColorPicked = [&, Old = D->btnPicker->OnColorPicked](TObject* S, const TPoint& P,
                                                                                TzvlColor C) {
                ++Picks;
                Old(S, P, C);
            };
            PointAt(D->btnPicker);
            zvltest::PressButton(Client().Dpy(), 1);
            return true;
        },
        [&] { return D->btnPicker->Picking(); },
        [&] {
            PointAtPatch(0);
            return true;
        },
        [&] {
            // Moving alone picks nothing while results are not continuous.
            HeldUnchanged = Picks == 0 && Spins(D) == std::vector<std::int32_t>{255, 255, 255};
            zvltest::ReleaseButton(Client().Dpy(), 1);
            return true;
        },
        [&] { return Picks == 1; },
        [&] {
            D->SetModalResult(mrCancel);
            return true;
        },
    });
    // This runs before the script's steps. White gives the spin edits a known 255, 255, 255, which
    // the held-button step checks against.
    D->ColorWheel->SetSelectedColor(0x00FFFFFF);
    D->ShowModal();
    EXPECT_TRUE(Script.Finished());
    EXPECT_TRUE(HeldUnchanged);
    // The picker keeps the pixel exactly as read, while the spin edits show it after the wheel's
    // conversion.
    EXPECT_EQ(D->btnPicker->ColorPicked(), 0x003366CCu);
    EXPECT_EQ(Spins(D), ThroughWheel(0x003366CC));
    EXPECT_FALSE(D->btnPicker->Picking());
    EXPECT_EQ(D->btnPicker->Cursor(), curDefault);
}

TEST_F(PickerX11, WithContinuousCheckedADragPicksAsItGoes)
{
    TModalScript Script({
        [&] { return Viewable(D->chkContinuous) && Viewable(D->btnPicker); },
        [&] {
            ClickNow(D->chkContinuous);
            return true;
        },
        [&] { return D->btnPicker->ContinuousResults(); },
        [&] {
            PointAt(D->btnPicker);
            zvltest::PressButton(Client().Dpy(), 1);
            return true;
        },
        [&] { return D->btnPicker->Picking() && D->btnPicker->Cursor() == curCrosshair; },
        [&] {
            PointAtPatch(0);
            return true;
        },
        [&] { return Spins(D) == ThroughWheel(0x003366CC); },
        [&] {
            // A second colour under the same press shows that picking goes on during the drag and
            // does not stop after the first result.
            PointAtPatch(1);
            return true;
        },
        [&] { return Spins(D) == ThroughWheel(0x00CC8822); },
        [&] {
            zvltest::ReleaseButton(Client().Dpy(), 1);
            return true;
        },
        [&] { return !D->btnPicker->Picking(); },
        [&] {
            D->SetModalResult(mrCancel);
            return true;
        },
    });
    D->ShowModal();
    EXPECT_TRUE(Script.Finished());
    // Letting go keeps the last colour passed over. The hex text must agree with the value bar,
    // which holds the final colour.
    EXPECT_EQ(Spins(D), ThroughWheel(0x00CC8822));
    EXPECT_EQ(D->edHex->Text(), ColorToHexText(D->ValueBar->SelectedColor()));
}

} // namespace

