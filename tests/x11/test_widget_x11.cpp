// Widgets, forms and popups on the private X server with real input through
// XTEST: clicks, modal blocking, popup closing, hiding and showing again,
// and the process surviving what frees focused, open or hinted windows.
#include "zvl_form.h"
#include "zvl_help.h"
#include "zvl_image.h"
#include "zvl_hint.h"
#include "zvl_popupwindow.h"
#include "zvl_timers.h"
#include "zvl_widget.h"
#include "zvl_xtest.h"
// Last: it brings Xlib and its macros.
#include "zvl_apptest.h"

#include <X11/keysym.h>

#include <functional>

// Runs the application and a second X connection in one process: toolkit calls build and show
// forms, while Client moves the pointer, presses buttons and reads what the server holds. A test
// makes forms with MakeForm, hangs widgets on them, shows them with ShowAndWait and then acts as a
// user would. Handlers run only while messages are being processed, so results are awaited with
// WaitFor and Pump instead of being checked straight after a click. Open popups, the hint window
// and the main form are application-wide, so what one test leaves behind would reach the next.
ZVL_USE_XVFB();
static ::testing::Environment* const AppEnv = ::testing::AddGlobalTestEnvironment(new apptest::AppEnvironment);

namespace {

using zvltest::WaitFor;

void Pump() { zvlApplication()->WaitWindowMessage(100); }

class WidgetX11 : public ::testing::Test {
protected:
    // Popups are closed before the forms go, since the tests make them with a form as owner.
    void TearDown() override
    {
        CloseAllPopups();
        // The list can still hold a form that the test freed itself, as the keyboard test does; a
        // raw pointer would dangle here.
        for (TComponentRef<TzvlForm>& F : Forms) Free(F.Get());
        zvlApplication()->SetMainForm(nullptr);
        // A few turns let messages about the closed windows be handled here and not in the next
        // test.
        for (int I = 0; I < 5; ++I) Pump();
    }

    // The form has no owner, so Forms keeps it until TearDown. It is not shown yet, which lets a
    // test set title, icon or placement first.
    TzvlForm* MakeForm(std::int32_t L, std::int32_t T, std::int32_t W = 300, std::int32_t H = 200)
    {
        auto* F = New<TzvlForm>(nullptr);
        F->SetWindowPosition(wpUser);
        F->SetPosition(L, T, W, H);
        Forms.emplace_back(F);
        return F;
    }
    // L and T count from the owner's corner. The widget is not entered in Forms; its lifetime is
    // left to Owner.
    static TzvlWidget* MakeWidget(TzvlWidget* Owner, std::int32_t L, std::int32_t T, std::int32_t W = 80,
                                  std::int32_t H = 30)
    {
        auto* Wd = New<TzvlWidget>(Owner);
        Wd->SetPosition(L, T, W, H);
        return Wd;
    }

    // Asks the server over the second connection, so the answer does not depend on what the
    // toolkit believes about its own window.
    bool Viewable(TzvlX11Window* W) const
    {
        return zvltest::Mapped(Client.Dpy(), W->WinHandle());
    }
    void ShowAndWait(TzvlForm* F)
    {
        F->Show();
        // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
        ASSERT_TRUE(WaitFor([&] { return Viewable(F); }, Pump));
    }
    // A real left click at a point of a widget, once it can be seen.
    void ClickAt(TzvlWidget* W, std::int32_t X = 5, std::int32_t Y = 5)
    {
        ASSERT_TRUE(WaitFor([&] { return Viewable(W); }, Pump));
        ClickNow(W, X, Y);
    }
    // Does not wait or pump, so the modal test can call it from inside a timer handler, where it
    // has checked Viewable itself.
    void ClickNow(TzvlWidget* W, std::int32_t X = 5, std::int32_t Y = 5)
    {
        // The pointer is moved in screen coordinates: point 10, 10 of a widget at 20, 20 in a form
        // at 100, 100 becomes 130, 130.
        const TPoint P = W->TranslateToScreen(W, TPoint{X, Y});
        zvltest::MovePointer(Client.Dpy(), P.X, P.Y);
        zvltest::ClickButton(Client.Dpy(), 1);
    }

    zvltest::XClient Client;
    std::vector<TComponentRef<TzvlForm>> Forms;
};

TEST_F(WidgetX11, AClickOnAWidgetOfAShownFormArrivesAsAClick)
{
    // The hint window is shown first and still the form claims MainForm.
    zvlApplication()->ActivateHint(TPoint{1500, 20}, "hint");
    TzvlForm* F = MakeForm(100, 100);
    TzvlWidget* W = MakeWidget(F, 20, 20);
    int Clicks = 0;
    W->OnClick = [&](TObject*) { ++Clicks; };
    ShowAndWait(F);
    EXPECT_EQ(zvlApplication()->MainForm(), F);
    ClickAt(W, 10, 10);
    EXPECT_TRUE(WaitFor([&] { return Clicks == 1; }, Pump));
    // TearDown closes popups and forms but not the hint, so it is hidden here.
    zvlApplication()->HideHint();
}

TEST_F(WidgetX11, AFormShowsItsTitleIconAndPlacement)
{
    TzvlForm* F = MakeForm(0, 0, 400, 300);
    F->SetWindowTitle("Invoice");
    // Replaces the wpUser set by MakeForm, so the 0, 0 given above no longer decides the place.
    F->SetWindowPosition(wpScreenCenter);
    F->SetIconName("STDIMG.open");  // names are found in any letter case
    F->SetDNDEnabled(true);
    ShowAndWait(F);
    // Centred on the 1920 by 1080 screen: (1920 - 400) / 2 = 760 and (1080 - 300) / 2 = 390.
    EXPECT_EQ(F->Left(), 760);
    EXPECT_EQ(F->Top(), 390);
    // Read without waiting, which holds only if the title was sent before the map request that
    // ShowAndWait saw take effect.
    EXPECT_EQ(zvltest::ReadProperty(Client.Dpy(), F->WinHandle(), "_NET_WM_NAME").Bytes, "Invoice");
    const zvltest::XProperty Icon = zvltest::ReadProperty(Client.Dpy(), F->WinHandle(), "_NET_WM_ICON");
    const TzvlImage* Img = ImageRegistry()->Find("stdimg.open");
    ASSERT_TRUE(Img);
    // The property is width, height and then one item per pixel, hence the 2 extra items.
    ASSERT_EQ(Icon.Items.size(), std::size_t(Img->Width()) * Img->Height() + 2);
    EXPECT_EQ(Icon.Items[0], unsigned(Img->Width()));
    EXPECT_EQ(Icon.Items[1], unsigned(Img->Height()));
    // Xlib hands out 32-bit items as longs, possibly sign-extended, so only the low 32 bits are
    // compared.
    EXPECT_EQ(Icon.Items[2] & 0xFFFFFFFFu, Img->ImageData()[0]);
    EXPECT_TRUE(zvltest::ReadProperty(Client.Dpy(), F->WinHandle(), "XdndAware").Exists());
    F->SetWindowTitle("Invoice 2");
    // Flushed requests may still wait in the server's queue of our own
    // connection when this second one asks.
    zvlApplication()->Flush();
    EXPECT_TRUE(WaitFor(
        [&] { return zvltest::ReadProperty(Client.Dpy(), F->WinHandle(), "_NET_WM_NAME").Bytes == "Invoice 2"; }, Pump));
}

TEST_F(WidgetX11, AWidgetAddedToAShownFormIsShownAtOnce)
{
    TzvlForm* F = MakeForm(100, 100);
    ShowAndWait(F);
    TzvlWidget* Late = MakeWidget(F, 50, 50);
    // Checked with no Pump in between: the window must exist as soon as the widget is added, while
    // its mapping may show up later.
    EXPECT_TRUE(Late->HasNativeWindow());
    EXPECT_TRUE(WaitFor([&] { return Viewable(Late); }, Pump));
}

TEST_F(WidgetX11, AModalFormBlocksClicksOnOtherForms)
{
    TzvlForm* Main = MakeForm(100, 100);
    TzvlWidget* Behind = MakeWidget(Main, 20, 20);
    int BehindClicks = 0;
    Behind->OnClick = [&](TObject*) { ++BehindClicks; };
    ShowAndWait(Main);

    // Main ends at x = 400, so the dialog does not cover Behind. A click there really lands on
    // Behind's window, and only the modal state can hold it back.
    TzvlForm* Dialog = MakeForm(700, 100);
    TzvlWidget* Ok = MakeWidget(Dialog, 20, 20);
    Ok->OnClick = [&](TObject*) { Dialog->SetModalResult(mrOK); };
    // Steps run from a timer inside the modal loop; a generous last resort
    // ends the loop should the clicks never arrive.
    int Step = 0, Ticks = 0;
    auto* T = New<TzvlTimer>(50);
    T->OnTimer = [&](TObject*) {
        if (++Ticks > 400) Dialog->SetModalResult(mrAbort);
        // Behind is clicked one tick before Ok. The clicks come in that order, so when Ok ends the
        // loop the one on Behind has already been dealt with, and a count of 0 means blocked, not
        // late.
        if (Step == 0 && Viewable(Dialog) && Viewable(Ok)) {
            Step = 1;
            ClickNow(Behind);
        } else if (Step == 1) {
            Step = 2;
            ClickNow(Ok);
        }
    };
    T->SetEnabled(true);
    // Does not return until a modal result is set, so the timer has to be running by now.
    EXPECT_EQ(Dialog->ShowModal(), mrOK);
    Free(T);
    EXPECT_EQ(BehindClicks, 0);
    EXPECT_EQ(zvlApplication()->ModalFormCount(), 0);
    // Once the dialog is gone the main form takes clicks again.
    Dialog->Hide();
    ClickAt(Behind);
    EXPECT_TRUE(WaitFor([&] { return BehindClicks == 1; }, Pump));
}

TEST_F(WidgetX11, AClickOutsideAnOpenPopupClosesItAndIsDelivered)
{
    TzvlForm* F = MakeForm(100, 100);
    TzvlWidget* W = MakeWidget(F, 20, 20);
    int Clicks = 0;
    W->OnClick = [&](TObject*) { ++Clicks; };
    ShowAndWait(F);
    auto* P = New<TzvlPopupWindow>(F);
    P->SetPosition(0, 0, 120, 80);
    TzvlWidget* Item = MakeWidget(P, 10, 10);
    int ItemClicks = 0;
    Item->OnClick = [&](TObject*) { ++ItemClicks; };
    // Without a reference widget the point is a screen position. 600, 500 lies clear of the form,
    // which ends at 400, 300.
    P->PopupAt(nullptr, 600, 500);
    ASSERT_TRUE(WaitFor([&] { return Viewable(P); }, Pump));

    ClickAt(Item);  // inside: stays open
    ASSERT_TRUE(WaitFor([&] { return ItemClicks == 1; }, Pump));
    EXPECT_EQ(FirstOpenPopup(), P);
    // An open popup also takes over as the root for keyboard input.
    EXPECT_EQ(zvl::KeyboardFocusRoot(), P);

    ClickAt(W);  // outside
    EXPECT_TRUE(WaitFor([&] { return Clicks == 1; }, Pump));
    EXPECT_EQ(FirstOpenPopup(), nullptr);
    // Closing drops the native window only; the popup object still belongs to F.
    EXPECT_FALSE(P->HasNativeWindow());
}

TEST_F(WidgetX11, APressOnThePopupsOpenerLeavesItOpen)
{
    TzvlForm* F = MakeForm(100, 100);
    TzvlWidget* Opener = MakeWidget(F, 20, 20);
    ShowAndWait(F);
    auto* P = New<TzvlPopupWindow>(F);
    P->SetPosition(0, 0, 120, 80);
    P->SetOpener(Opener);
    // The point counts from the opener: 100 + 20 + 0 = 120 and 100 + 20 + 30 = 150. That is just
    // below the 30 high opener, so the popup leaves it free to be clicked.
    P->PopupAt(Opener, 0, 30);
    ASSERT_TRUE(WaitFor([&] { return Viewable(P); }, Pump));
    EXPECT_EQ(P->Left(), 120);
    EXPECT_EQ(P->Top(), 150);
    int Downs = 0;
    Opener->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, const TPoint&) { ++Downs; };
    ClickAt(Opener);
    ASSERT_TRUE(WaitFor([&] { return Downs == 1; }, Pump));
    // Without SetOpener the same press would count as outside and close the popup, as in the test
    // before.
    EXPECT_EQ(FirstOpenPopup(), P);
}

TEST_F(WidgetX11, PopupsOpenAboveOrLeftOfThePointWhereTheScreenEnds)
{
    TzvlForm* F = MakeForm(0, 0, 100, 100);
    ShowAndWait(F);
    auto* P = New<TzvlPopupWindow>(F);
    P->SetPosition(0, 0, 200, 150);
    struct TCase {
        TPoint At, Expected;
    };
    // At x = 1800 the popup would end at 2000, past 1920, so it flips to 1800 - 200 = 1600. At y =
    // 1000 it would end at 1150, past 1080, so it flips to 1000 - 150 = 850. Each axis is decided
    // on its own.
    for (const TCase& C : {TCase{{100, 1000}, {100, 850}}, TCase{{1800, 100}, {1600, 100}},
                           TCase{{1800, 1000}, {1600, 850}}, TCase{{100, 100}, {100, 100}}})
        EXPECT_EQ(P->FitToScreen(F, C.At.X, C.At.Y), C.Expected) << C.At.X << "," << C.At.Y;
    // A bare screen point is taken as it is, even where the popup runs off the screen; the fitting
    // has to be asked for.
    P->PopupAt(nullptr, 1850, 1000);
    EXPECT_EQ((TPoint{P->Left(), P->Top()}), (TPoint{1850, 1000}));
    P->Close();
}

TEST_F(WidgetX11, AFormHiddenAndShownAgainKeepsItsWidgets)
{
    TzvlForm* F = MakeForm(100, 100);
    TzvlWidget* W = MakeWidget(F, 20, 20);
    int Clicks = 0;
    W->OnClick = [&](TObject*) { ++Clicks; };
    ShowAndWait(F);
    F->Hide();
    // Hiding destroys the native windows, the child's included, while the widget objects and their
    // handlers stay for the next show.
    EXPECT_FALSE(W->HasNativeWindow());
    for (int I = 0; I < 3; ++I) Pump();
    ShowAndWait(F);
    ClickAt(W);
    EXPECT_TRUE(WaitFor([&] { return Clicks == 1; }, Pump));
}

TEST_F(WidgetX11, KeysAfterTheFocusedFormWasFreedGoToTheWindowThatHasThem)
{
    TzvlForm* Other = MakeForm(500, 100);
    ShowAndWait(Other);
    XSetInputFocus(Client.Dpy(), Other->WinHandle(), RevertToParent, CurrentTime);
    XSync(Client.Dpy(), False);
    // The application must have noticed the focus on Other before F takes over, or a late
    // activation could undo the next steps.
    ASSERT_TRUE(WaitFor([&] { return zvl::KeyboardFocusRoot() == Other; }, Pump));
    // Then F takes the keys from code, and is freed: the window server's
    // focus stays on Other, so no activation follows.
    TzvlForm* F = MakeForm(100, 100);
    TzvlWidget* Edit = MakeWidget(F, 20, 20);
    Edit->SetFocusable(true);
    ShowAndWait(F);
    // Changes only the toolkit's own idea of who has the keys.
    zvl::SetKeyboardFocusRoot(F);
    F->SetFocusedChild(Edit);
    ASSERT_EQ(DeepestActiveWidget(), Edit);
    Free(F);

    int Keys = 0;
    Other->OnKeyPress = [&](TObject* Sender, TzvlKeyCode&, TShiftState&, bool&) {
        EXPECT_EQ(Sender, Other);
        ++Keys;
    };
    zvltest::TapKey(Client.Dpy(), XK_x);
    EXPECT_TRUE(WaitFor([&] { return Keys >= 1; }, Pump));
}

TEST_F(WidgetX11, FreeingAnOpenPopupLeavesClicksWorking)
{
    TzvlForm* F = MakeForm(100, 100);
    TzvlWidget* W = MakeWidget(F, 20, 20);
    int Clicks = 0;
    W->OnClick = [&](TObject*) { ++Clicks; };
    ShowAndWait(F);
    auto* P = New<TzvlPopupWindow>(F);
    P->SetPosition(0, 0, 100, 60);
    P->PopupAt(nullptr, 600, 500);
    ASSERT_TRUE(WaitFor([&] { return Viewable(P); }, Pump));
    Free(P);
    // The popup was never closed, so freeing it must take it off the open list; otherwise the next
    // click would run into a freed object.
    EXPECT_EQ(zvl::OpenPopupCount(), 0);
    ClickAt(W);
    EXPECT_TRUE(WaitFor([&] { return Clicks == 1; }, Pump));
}

TEST_F(WidgetX11, AWidgetFreedDuringItsHintPauseShowsNoHint)
{
    TzvlForm* F = MakeForm(100, 100);
    TzvlWidget* W = MakeWidget(F, 20, 20, 120, 40);
    W->SetHint("a hint");
    W->SetShowHint(true);
    ShowAndWait(F);
    ASSERT_TRUE(WaitFor([&] { return Viewable(W); }, Pump));
    const TPoint P = W->TranslateToScreen(W, TPoint{10, 10});
    // Starts at 90, 90, outside the form, so the second move enters the widget wherever the
    // pointer was left before.
    zvltest::MovePointer(Client.Dpy(), P.X - 40, P.Y - 40);
    zvltest::MovePointer(Client.Dpy(), P.X, P.Y);
    // A running timer means the pause has begun and the hint is still to come, which is the moment
    // to free the widget.
    ASSERT_TRUE(WaitFor([&] { return zvl::HintTimer()->Enabled(); }, Pump));
    Free(W);
    EXPECT_TRUE(WaitFor([&] { return !zvl::HintTimer()->Enabled(); }, Pump));
    // The timer stops whether it was cancelled or ran out, so this check is the one that tells the
    // two apart.
    EXPECT_FALSE(zvl::HintWindow()->HasNativeWindow());
}

} // namespace
