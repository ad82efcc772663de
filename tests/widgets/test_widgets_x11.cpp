// The widgets of this folder on the private X server: real clicks and keys
// through XTEST (buttons, modal results, the default and cancel buttons of
// a dialog, check boxes, radio groups, a hyperlink under the pointer, the
// keyboard given to a clicked form without a window manager, a dialog kept
// above the form it was opened from) and the
// pixels of one state of each, in the built-in default style.
#include "zvl_button.h"
#include "zvl_colors.h"
#include "zvl_edit.h"
#include "zvl_form.h"
#include "zvl_hyperlink.h"
#include "zvl_listbox.h"
#include "zvl_panel.h"
#include "zvl_radiobutton.h"
#include "zvl_timers.h"
#include "zvl_toggle.h"
#include "zvl_xtest.h"
// Last: it brings Xlib and its macros.
#include "../x11/zvl_apptest.h"

#include <X11/keysym.h>

#include <algorithm>
#include <functional>
#include <tuple>
#include <string>
#include <vector>

ZVL_USE_XVFB();
static ::testing::Environment* const AppEnv = ::testing::AddGlobalTestEnvironment(new apptest::AppEnvironment);

namespace {

using zvltest::WaitFor;

void Pump() { zvlApplication()->WaitWindowMessage(100); }
std::uint32_t Rgb(TzvlColor C) { return ResolveColor(C) & 0xFFFFFF; }

class WidgetsX11 : public ::testing::Test {
protected:
    void SetUp() override { zvl::ResetNamedColorDefaults(); }
    void TearDown() override
    {
        Free(Form.Get());
        zvlApplication()->SetMainForm(nullptr);
        for (int I = 0; I < 5; ++I) Pump();
    }
    TzvlForm* MakeForm(std::int32_t W = 300, std::int32_t H = 200)
    {
        auto* F = New<TzvlForm>(nullptr);
        F->SetWindowPosition(wpUser);
        F->SetPosition(100, 100, W, H);
        Form = F;
        return F;
    }
    bool Viewable(TzvlX11Window* W) const
    {
        return zvltest::Mapped(Client.Dpy(), W->WinHandle());
    }
    void ShowAndWait(TzvlForm* F)
    {
        F->Show();
        ASSERT_TRUE(WaitFor([&] { return Viewable(F); }, Pump));
    }
    void PointAt(TzvlWidget* W, std::int32_t X, std::int32_t Y)
    {
        const TPoint P = W->TranslateToScreen(W, TPoint{X, Y});
        zvltest::MovePointer(Client.Dpy(), P.X, P.Y);
    }
    void ClickAt(TzvlWidget* W, std::int32_t X = 5, std::int32_t Y = 5)
    {
        ASSERT_TRUE(WaitFor([&] { return Viewable(W); }, Pump));
        PointAt(W, X, Y);
        zvltest::ClickButton(Client.Dpy(), 1);
    }
    // The window's pixels once Ready holds for them (or the last read).
    std::vector<std::uint32_t> PixelsWhen(TzvlX11Window* W, int X, int Y, int Wd, int H,
                                          const std::function<bool(const std::vector<std::uint32_t>&)>& Ready)
    {
        std::vector<std::uint32_t> Got;
        WaitFor(
            [&] {
                if (!W->WinHandle()) return false;
                Got = zvltest::ReadPixels(Client.Dpy(), W->WinHandle(), X, Y, Wd, H);
                return !Got.empty() && Ready(Got);
            },
            Pump, 5000);
        return Got;
    }
    std::uint32_t PixelBecomes(TzvlX11Window* W, int X, int Y, std::uint32_t Expected)
    {
        auto P = PixelsWhen(W, X, Y, 1, 1, [&](const auto& V) { return V[0] == Expected; });
        return P.empty() ? 0xDEADBEEF : P[0];
    }

    zvltest::XClient Client;
    TComponentRef<TzvlForm> Form;
};

TEST_F(WidgetsX11, ARealClickRunsOnClickOnceAndQuickClicksStayClicks)
{
    TzvlForm* F = MakeForm();
    auto* B = CreateButton(F, 10, 10, 80, "Go", nullptr, "");
    auto* L = New<TzvlLabel>(F);
    L->SetPosition(10, 60, 80, 20);
    int Clicks = 0, ButtonDoubles = 0, LabelDoubles = 0;
    B->OnClick = [&](TObject*) { ++Clicks; };
    B->OnDoubleClick = [&](TObject*, TMouseButton, TShiftState, const TPoint&) { ++ButtonDoubles; };
    L->OnDoubleClick = [&](TObject*, TMouseButton, TShiftState, const TPoint&) { ++LabelDoubles; };
    ShowAndWait(F);
    ClickAt(B);
    EXPECT_TRUE(WaitFor([&] { return Clicks == 1; }, Pump));
    for (int I = 0; I < 3; ++I) Pump();
    EXPECT_EQ(Clicks, 1);

    // A double click with the real clock: two clicks on a button, one
    // double click on a label.
    ClickAt(B);
    zvltest::ClickButton(Client.Dpy(), 1);
    EXPECT_TRUE(WaitFor([&] { return Clicks == 3; }, Pump));
    EXPECT_EQ(ButtonDoubles, 0);
    ClickAt(L);
    zvltest::ClickButton(Client.Dpy(), 1);
    EXPECT_TRUE(WaitFor([&] { return LabelDoubles == 1; }, Pump));
}

struct TModalCase {
    const char* Name;
    // What the user does once the dialog shows: a key, or 0 to click Yes.
    unsigned long KeySym;
    TzvlModalResult Expected;
};

TEST_F(WidgetsX11, DialogButtonsEndShowModalWithTheirResult)
{
    const std::vector<TModalCase> Cases = {
        {"Enter on the focused default button", XK_Return, mrOK},
        {"Esc reaches the form past the focused button", XK_Escape, mrCancel},
        {"a click on a button with a modal result", 0, mrYes},
    };
    for (const TModalCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        TzvlForm* D = MakeForm(300, 120);
        TzvlButton* Ok = CreateButton(D, 10, 80, 80, "OK", nullptr, "stdimg.ok");
        Ok->SetDefault(true);
        Ok->SetModalResult(mrOK);
        TzvlButton* Cancel = CreateButton(D, 100, 80, 80, "Cancel", nullptr, "stdimg.cancel");
        Cancel->SetModalResult(mrCancel);
        TzvlButton* Yes = CreateButton(D, 190, 80, 80, "Yes", nullptr, "");
        Yes->SetModalResult(mrYes);
        // As dialogs do: Esc clicks the cancel button.
        D->OnKeyPress = [Cancel](TObject*, TzvlKeyCode& K, TShiftState&, bool&) {
            if (K == kcEsc) Cancel->Click();
        };
        bool Done = false;
        int Ticks = 0;
        auto* T = New<TzvlTimer>(50);
        T->OnTimer = [&](TObject*) {
            // A generous last resort, should the input never arrive.
            if (++Ticks > 200) D->SetModalResult(mrAbort);
            if (Done || !Viewable(D) || !Viewable(Yes)) return;
            Done = true;
            // Without a window manager no activation gives the dialog the
            // keyboard: the pointer over it and the focus as activation sets it.
            D->FocusNativeWindow();
            zvl::SetKeyboardFocusRoot(D);
            Ok->Focus();
            PointAt(Ok, 5, 5);
            if (C.KeySym) {
                zvltest::TapKey(Client.Dpy(), C.KeySym);
            } else {
                PointAt(Yes, 5, 5);
                zvltest::ClickButton(Client.Dpy(), 1);
            }
        };
        T->SetEnabled(true);
        EXPECT_EQ(D->ShowModal(), C.Expected);
        Free(T);
        Free(D);
        for (int I = 0; I < 3; ++I) Pump();
    }
}

TEST_F(WidgetsX11, AClickHandlerThatFreesItsFormLeavesTheProgramRunning)
{
    TzvlForm* F = MakeForm();
    TzvlButton* B = CreateButton(F, 10, 10, 80, "Close", nullptr, "");
    B->OnClick = [F](TObject*) { Free(F); };
    ShowAndWait(F);
    ClickAt(B);
    EXPECT_TRUE(WaitFor([&] { return !Form; }, Pump));
}

TEST_F(WidgetsX11, CheckBoxAndRadioGroupFollowMouseAndKeys)
{
    TzvlForm* F = MakeForm();
    auto* Box = New<TzvlCheckBox>(F);
    Box->SetPosition(10, 10, 120, 20);
    std::vector<TzvlRadioButton*> Group;
    for (int I = 0; I < 3; ++I) {
        auto* R = New<TzvlRadioButton>(F);
        R->SetPosition(10, 40 + 25 * I, 120, 20);
        R->SetGroupIndex(1);
        Group.push_back(R);
    }
    ShowAndWait(F);
    ClickAt(Box);
    EXPECT_TRUE(WaitFor([&] { return Box->Checked(); }, Pump));
    ASSERT_TRUE(Box->Focused());
    zvltest::TapKey(Client.Dpy(), XK_space);
    EXPECT_TRUE(WaitFor([&] { return !Box->Checked(); }, Pump));

    ClickAt(Group[2]);
    EXPECT_TRUE(WaitFor([&] { return Group[2]->Checked() && Group[2]->Focused(); }, Pump));
    zvltest::TapKey(Client.Dpy(), XK_Down);
    EXPECT_TRUE(WaitFor([&] { return Group[0]->Checked(); }, Pump)) << "Down wraps to the first";
    EXPECT_FALSE(Group[2]->Checked());
    EXPECT_TRUE(Group[0]->Focused());
}

// A key held past the server's repeat delay, as the widget with the keyboard
// focus sees it: Presses counts the key presses the server sent meanwhile.
class HeldKeys : public WidgetsX11 {
protected:
    void TearDown() override
    {
        zvl::x11::App().RawEventFilter = nullptr;
        WidgetsX11::TearDown();
    }
    void Hold(TzvlWidget* W, unsigned long KeySym, int& Presses)
    {
        Form->FocusNativeWindow();
        zvl::SetKeyboardFocusRoot(Form.Get());
        W->Focus();
        PointAt(W, 2, 2);
        const unsigned Code = XKeysymToKeycode(Client.Dpy(), KeySym);
        const unsigned Marker = XKeysymToKeycode(Client.Dpy(), XK_Shift_L);
        Presses = 0;
        bool MarkerDone = false;
        zvl::x11::App().RawEventFilter = [&, Code, Marker](XEvent& E) {
            if (E.type == KeyPress && E.xkey.keycode == Code) ++Presses;
            if (E.type == KeyRelease && E.xkey.keycode == Marker) MarkerDone = true;
            return false;
        };
        zvltest::PressKey(Client.Dpy(), KeySym);
        ASSERT_TRUE(WaitFor([&] { return Presses >= 4; }, Pump)) << "the server repeats a held key";
        zvltest::ReleaseKey(Client.Dpy(), KeySym);
        // Input arrives in order: once the marker's release is through, so is the held key's.
        zvltest::TapKey(Client.Dpy(), XK_Shift_L);
        ASSERT_TRUE(WaitFor([&] { return MarkerDone; }, Pump));
        zvl::x11::App().RawEventFilter = nullptr;
    }
};

TEST_F(HeldKeys, ActOnceOnButtonsAndRepeatInEditsAndLists)
{
    TzvlForm* F = MakeForm(300, 260);
    auto* Box = New<TzvlCheckBox>(F);
    Box->SetPosition(10, 10, 120, 20);
    int Changes = 0;
    Box->OnChange = [&](TObject*) { ++Changes; };
    int Clicks = 0;
    TzvlButton* B = CreateButton(F, 10, 40, 80, "Push", [&](TObject*) { ++Clicks; }, "");
    auto* E = New<TzvlEdit>(F);
    E->SetPosition(10, 80, 200, 24);
    auto* L = New<TzvlListBox>(F);
    L->SetPosition(10, 110, 200, 140);
    for (int I = 0; I < 200; ++I) L->Items()->Add("Item " + std::to_string(I));
    ShowAndWait(F);

    int Presses = 0;
    Hold(Box, XK_space, Presses);
    EXPECT_EQ(Changes, 1) << "toggled once for " << Presses << " presses";
    EXPECT_TRUE(Box->Checked());
    Hold(B, XK_space, Presses);
    EXPECT_EQ(Clicks, 1) << "clicked once for " << Presses << " presses";
    Hold(E, XK_a, Presses);
    EXPECT_EQ(E->Text(), std::string(static_cast<std::size_t>(Presses), 'a'));
    L->SetFocusItem(0);
    Hold(L, XK_Down, Presses);
    EXPECT_EQ(L->FocusItem(), Presses);
}

TEST_F(WidgetsX11, AModalFormTakesTheKeyboardAndKeysReachOnlyIt)
{
    // No window manager here: nothing but the toolkit moves the keyboard.
    TzvlForm* Main = MakeForm(300, 200);
    auto* MainEdit = New<TzvlEdit>(Main);
    MainEdit->SetPosition(10, 10, 200, 24);
    int Quits = 0;
    TzvlButton* Quit = CreateButton(Main, 10, 50, 80, "Quit", [&](TObject*) { ++Quits; }, "");
    ShowAndWait(Main);
    Main->FocusNativeWindow();
    zvl::SetKeyboardFocusRoot(Main);
    MainEdit->Focus();
    ASSERT_TRUE(WaitFor([&] { return MainEdit->Focused(); }, Pump));

    auto* D = New<TzvlForm>(nullptr);
    D->SetWindowPosition(wpUser);
    D->SetPosition(500, 100, 250, 100);
    auto* DialogEdit = New<TzvlEdit>(D);
    DialogEdit->SetPosition(10, 10, 200, 24);
    int Step = 0, Ticks = 0;
    auto* T = New<TzvlTimer>(20);
    T->OnTimer = [&](TObject*) {
        if (++Ticks > 1000) D->SetModalResult(mrAbort);  // last resort: the input never arrived
        // Shown, it has the keyboard: the server's focus came to it.
        if (Step == 0 && Viewable(D) && zvl::KeyboardFocusRoot() == D) {
            ++Step;
            // The pointer stays over the main form, where the keyboard was.
            PointAt(Quit, 5, 5);
            zvltest::TypeText(Client.Dpy(), "x");
        } else if (Step == 1 && DialogEdit->Text() == "x") {
            ++Step;
            // A key the server reports on the main form's window is dropped.
            XEvent E{};
            E.xkey.type = KeyPress;
            E.xkey.display = Client.Dpy();
            E.xkey.window = Main->WinHandle();
            E.xkey.root = Client.Root();
            E.xkey.keycode = XKeysymToKeycode(Client.Dpy(), XK_y);
            E.xkey.same_screen = True;
            XSendEvent(Client.Dpy(), Main->WinHandle(), False, KeyPressMask, &E);
            zvltest::TypeText(Client.Dpy(), "z\t\n");
        } else if (Step == 2 && DialogEdit->Text() == "xz") {
            ++Step;
            // A dialog of the dialog, which ends as soon as it has the keyboard.
            auto* Inner = New<TzvlForm>(nullptr);
            Inner->SetWindowPosition(wpUser);
            Inner->SetPosition(500, 300, 150, 80);
            Inner->OnActivate = [Inner](TObject*) { Inner->SetModalResult(mrOK); };
            Inner->ShowModal();
            Free(Inner);
        } else if (Step == 3) {
            // The keyboard comes back to the dialog below.
            Window Focus = 0;
            int Revert = 0;
            XGetInputFocus(Client.Dpy(), &Focus, &Revert);
            if (Focus != D->WinHandle()) return;
            ++Step;
            zvltest::TypeText(Client.Dpy(), "q");
        } else if (Step == 4 && DialogEdit->Text() == "q") {
            // Focused again, the edit selected its text, which q replaced.
            ++Step;
            D->SetModalResult(mrOK);
        }
    };
    T->SetEnabled(true);
    EXPECT_EQ(D->ShowModal(), mrOK);
    Free(T);
    Free(D);
    EXPECT_EQ(Step, 5) << "the dialog's edit got x and z but no y, then q";
    EXPECT_EQ(MainEdit->Text(), "");
    EXPECT_EQ(Quits, 0) << "Tab and Return stayed in the dialog";
}

// No window manager runs on this server: a click gives the clicked form
// the keyboard, as one would, so that what is typed next goes there
// wherever the pointer is.
TEST_F(WidgetsX11, WithoutAWindowManagerAClickedFormTakesTheKeyboard)
{
    TzvlForm* A = MakeForm();
    auto* EditA = CreateEdit(A, 10, 10, 200, 24);
    auto* B = New<TzvlForm>(nullptr);
    B->SetWindowPosition(wpUser);
    B->SetPosition(500, 100, 300, 200);
    TComponentRef<TzvlForm> FreeB(B);
    auto* EditB = CreateEdit(B, 10, 10, 200, 24);
    ShowAndWait(A);
    ShowAndWait(B);
    for (auto [Form, Edit, Key] : {std::tuple{A, EditA, "a"}, std::tuple{B, EditB, "b"}}) {
        ClickAt(Edit, 20, 10);
        Window Focus = 0;
        int Revert = 0;
        EXPECT_TRUE(WaitFor([&] {
            XGetInputFocus(Client.Dpy(), &Focus, &Revert);
            return Focus == Form->WinHandle();
        }, Pump)) << Key;
        // Away from both forms.
        zvltest::MovePointer(Client.Dpy(), 1000, 700);
        zvltest::TypeText(Client.Dpy(), Key);
        EXPECT_TRUE(WaitFor([&] { return Edit->Text() == Key; }, Pump)) << Edit->Text();
    }
    EXPECT_EQ(EditA->Text(), "a");
    Free(FreeB.Get());
}

// A dialog opened from a form that is not the main form belongs to that
// form: it is transient for it, so that form is never raised over it.
TEST_F(WidgetsX11, ADialogIsTransientForTheFormItWasOpenedFrom)
{
    TzvlForm* Main = MakeForm();
    zvlApplication()->SetMainForm(Main);
    auto* Tool = New<TzvlForm>(nullptr);
    TComponentRef<TzvlForm> FreeTool(Tool);
    Tool->SetWindowPosition(wpUser);
    Tool->SetPosition(500, 100, 300, 200);
    Window For = 0;
    auto* Open = CreateButton(Tool, 10, 10, 80, "Open", [&](TObject*) {
        auto* D = New<TzvlForm>(nullptr);
        D->SetWindowPosition(wpUser);
        D->SetPosition(520, 150, 150, 80);
        D->OnShow = [&, D](TObject*) {
            zvlApplication()->Flush();
            zvl::x11::SyncDisplay();
            XGetTransientForHint(Client.Dpy(), D->WinHandle(), &For);
            D->SetModalResult(mrOK);
        };
        D->ShowModal();
        Free(D);
    }, "");
    ShowAndWait(Main);
    ShowAndWait(Tool);
    ClickAt(Open);
    EXPECT_TRUE(WaitFor([&] { return For != 0; }, Pump));
    EXPECT_EQ(For, Tool->WinHandle());
    Free(FreeTool.Get());
}

TEST_F(WidgetsX11, AHyperlinkTakesItsHotTrackLookUnderThePointer)
{
    TzvlForm* F = MakeForm();
    auto* H = New<TzvlHyperlink>(F);
    H->SetPosition(10, 10, 120, 20);
    H->SetHotTrackColor(0xFFFF0000);
    H->OnClick = [](TObject*) {};  // no browser
    ShowAndWait(F);
    ASSERT_TRUE(WaitFor([&] { return Viewable(H); }, Pump));
    const std::string Normal = H->FontDesc();
    PointAt(H, 5, 5);
    EXPECT_TRUE(WaitFor([&] { return H->TextColor() == 0xFFFF0000u; }, Pump));
    EXPECT_EQ(H->FontDesc(), H->HotTrackFont());
    EXPECT_EQ(H->Cursor(), curHand);
    H->SetFontDesc("Liberation Sans-12");  // the program changes it meanwhile
    PointAt(H, 5, 150);
    EXPECT_TRUE(WaitFor([&] { return H->TextColor() == clLinkText; }, Pump));
    EXPECT_EQ(H->FontDesc(), Normal) << "the description saved on entry wins";
    EXPECT_EQ(H->Cursor(), curDefault);
}

TEST_F(WidgetsX11, PixelsOfOneStateOfEachWidget)
{
    TzvlForm* F = MakeForm(400, 300);
    F->SetBackgroundColor(0xFF336699);
    auto* B = CreateButton(F, 10, 10, 80, "", nullptr, "");
    auto* Bevel = New<TzvlBevel>(F);
    Bevel->SetPosition(100, 10, 50, 30);
    auto* Divider = New<TzvlBevel>(F);
    Divider->SetPosition(160, 10, 10, 30);
    Divider->SetShape(bsVerDivider);
    Divider->SetBorderStyle(TPanelBorder::bsDouble);
    auto* Flat = New<TzvlPanel>(F);
    Flat->SetPosition(180, 10, 40, 30);
    Flat->SetStyle(bsFlat);
    Flat->SetText("");
    Flat->SetBackgroundColor(0xFF112233);
    auto* Group = New<TzvlGroupBox>(F);
    Group->SetPosition(10, 60, 100, 60);
    Group->SetText("");
    Group->SetBackgroundColor(0xFF445566);
    auto* Toggle = New<TzvlToggle>(F);
    Toggle->SetPosition(120, 60, 120, 22);
    Toggle->SetUseAnimation(false);
    Toggle->SetChecked(true);
    ShowAndWait(F);

    // Button face, neither pressed nor default: light outer top-left, dark
    // outer bottom-right, shadow just inside it, the face colour within.
    EXPECT_EQ(PixelBecomes(B, 40, 12, Rgb(clButtonFace)), Rgb(clButtonFace));
    const TzvlColor ButtonPixels[][3] = {{0, 0, clHilite2}, {0, 10, clHilite2}, {79, 0, clShadow2},
                                         {79, static_cast<TzvlColor>(B->Height() - 1), clShadow2}, {78, 5, clShadow1}};
    for (const auto& P : ButtonPixels) EXPECT_EQ(PixelBecomes(B, P[0], P[1], Rgb(P[2])), Rgb(P[2])) << P[0] << "," << P[1];

    // Raised single box: light top and left, shadow right and bottom.
    const TzvlColor BevelPixels[][3] = {{0, 0, clHilite2}, {0, 28, clHilite2}, {48, 0, clHilite2}, {49, 0, clShadow1},
                                        {49, 29, clShadow1}, {20, 29, clShadow1}, {20, 15, clWindowBackground}};
    for (const auto& P : BevelPixels)
        EXPECT_EQ(PixelBecomes(Bevel, P[0], P[1], Rgb(P[2])), Rgb(P[2])) << P[0] << "," << P[1];

    // Two dividers three pixels apart: light at 0 and 3, shadow at 2 and 5.
    for (const auto& P : std::vector<std::pair<int, TzvlColor>>{{0, clHilite2}, {3, clHilite2}, {2, clShadow1},
                                                                 {5, clShadow1}, {7, clWindowBackground}})
        EXPECT_EQ(PixelBecomes(Divider, P.first, 15, Rgb(P.second)), Rgb(P.second)) << P.first;

    // A flat panel has no frame.
    EXPECT_EQ(PixelBecomes(Flat, 0, 0, 0x112233u), 0x112233u);
    EXPECT_EQ(PixelBecomes(Flat, 39, 29, 0x112233u), 0x112233u);

    // Group box with an empty caption: the parent's colour above the frame,
    // a 4-pixel tab at x = 5, light frame top and dark right side.
    const TzvlColor GroupPixels[][3] = {{50, 2, 0xFF336699}, {50, 5, clHilite2}, {0, 30, clHilite2},
                                        {99, 30, clShadow2}, {50, 59, clShadow2}, {6, 0, clHilite2},
                                        {8, 3, clShadow2}, {50, 30, 0xFF445566}};
    for (const auto& P : GroupPixels)
        EXPECT_EQ(PixelBecomes(Group, P[0], P[1], Rgb(P[2])), Rgb(P[2])) << P[0] << "," << P[1];

    // A checked toggle: the knob at the far end, the track behind it green.
    const std::int32_t X0 = Toggle->Width() - Toggle->ToggleWidth();
    EXPECT_EQ(PixelBecomes(Toggle, X0 + 2, 11, 0x00FF00u), 0x00FF00u);
    EXPECT_EQ(PixelBecomes(Toggle, X0 + 1 + 8 + 1, 1, Rgb(clHilite2)), Rgb(clHilite2)) << "knob's light top edge";
}

TEST_F(WidgetsX11, AButtonCentresANewCaptionAndANewFontAtOnce)
{
    TzvlForm* F = MakeForm(400, 120);
    auto* B = CreateButton(F, 10, 10, 300, "ii", nullptr, "");
    B->SetHeight(60);
    ShowAndWait(F);
    // The leftmost and rightmost columns inside the face that hold caption ink.
    const int W = B->Width() - 8, H = B->Height() - 8;
    auto InkSpan = [&](const std::vector<std::uint32_t>& Px) {
        std::pair<int, int> Span{W, -1};
        for (int Y = 0; Y < H; ++Y)
            for (int X = 0; X < W; ++X)
                if (Px[static_cast<std::size_t>(Y * W + X)] != Rgb(clButtonFace))
                    Span = {std::min(Span.first, X), std::max(Span.second, X)};
        return Span;
    };
    auto SpanWhen = [&](const std::function<bool(std::pair<int, int>)>& Ready) {
        return InkSpan(PixelsWhen(B, 4, 4, W, H, [&](const auto& Px) { return Ready(InkSpan(Px)); }));
    };
    // Painted: the face shows on both sides of the caption.
    const auto Short = SpanWhen([&](auto S) { return S.first > 0 && S.second >= 0 && S.second < W - 1; });
    ASSERT_GE(Short.second, 0) << "the caption shows";

    // Each change lays the caption out anew: a wider one starts further left
    // and stays centred.
    B->SetText("iiiiiiiiiiiiiiiiiiii");
    const auto Long = SpanWhen([&](auto S) { return S.first < Short.first; });
    EXPECT_LT(Long.first, Short.first);
    EXPECT_NEAR(Long.first + Long.second, Short.first + Short.second, 3) << "both centred";
    B->SetFontDesc("Liberation Sans-20:antialias=true");
    const auto Big = SpanWhen([&](auto S) { return S.first < Long.first; });
    EXPECT_LT(Big.first, Long.first) << "the larger font's caption is wider";
    EXPECT_NEAR(Big.first + Big.second, Short.first + Short.second, 3);
}

TEST_F(WidgetsX11, CheckAndRadioBoxesShowTheirStateImagesAtTheBoxPosition)
{
    TzvlForm* F = MakeForm();
    F->SetBackgroundColor(0xFF336699);
    auto* Box = New<TzvlCheckBox>(F);
    Box->SetPosition(10, 10, 120, 21);
    auto* Radio = New<TzvlRadioButton>(F);
    Radio->SetPosition(10, 40, 120, 20);
    ShowAndWait(F);
    struct TBox {
        TzvlWidget* W;
        std::int32_t Size;
        std::function<void(bool)> Set;
    };
    for (const TBox& C : {TBox{Box, 13, [&](bool V) { Box->SetChecked(V); }},
                          TBox{Radio, 12, [&](bool V) { Radio->SetChecked(V); }}}) {
        const std::int32_t Y = (C.W->Height() - C.Size) / 2;
        auto NotBackground = [](const std::vector<std::uint32_t>& V) {
            for (std::uint32_t P : V)
                if (P != 0x336699u) return true;
            return false;
        };
        const auto Off = PixelsWhen(C.W, 2, Y, C.Size, C.Size, NotBackground);
        C.Set(true);
        const auto On = PixelsWhen(C.W, 2, Y, C.Size, C.Size, [&](const auto& V) { return V != Off; });
        EXPECT_NE(On, Off) << "the checked image replaces the unchecked one";
        // Left of the box and between box and caption: background only.
        EXPECT_EQ(PixelBecomes(C.W, 1, Y + C.Size / 2, 0x336699u), 0x336699u);
        EXPECT_EQ(PixelBecomes(C.W, 2 + C.Size + 2, Y + C.Size / 2, 0x336699u), 0x336699u);
    }
}

TEST_F(WidgetsX11, SizesFollowTheRealFont)
{
    TzvlForm* F = MakeForm();
    TzvlLabel* L = CreateLabel(F, 5, 5, "Hello", 0, 3);
    ASSERT_NE(L->Font(), nullptr);
    EXPECT_TRUE(L->AutoSize());
    EXPECT_EQ(L->Width(), L->Font()->MeasureText("Hello"));
    EXPECT_EQ(L->Height(), L->Font()->GetLineHeight());
    L->SetWrapText(true);
    L->SetText("Hello there, a longer text");
    EXPECT_EQ(L->Width(), L->Font()->MeasureText("Hello")) << "no resizing while wrapping";

    auto* R = New<TzvlRadioButton>(F);
    R->SetText("Choice");
    R->SetAutoSize(true);
    EXPECT_EQ(R->Width(), R->Font()->MeasureText("Choice") + 24);
    auto* B = New<TzvlButton>(F);
    EXPECT_EQ(B->Height(), B->Font()->GetLineHeight() + 8);
    auto* C = New<TzvlCheckBox>(F);
    EXPECT_EQ(C->Height(), C->Font()->GetLineHeight() + 4);
}

} // namespace
