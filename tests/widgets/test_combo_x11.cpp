// The combo box on the private X server (1920 x 1080) with real input
// through XTEST: the list drops down below the box or above it by the
// room on the screen, opens on its focus item's page, and is chosen from
// with keys and the mouse; a closed or freed list leaves no open popup.
#include "zvl_combobox.h"
#include "zvl_form.h"
#include "zvl_listbox.h"
#include "zvl_popupwindow.h"
#include "zvl_xtest.h"
// Last: it brings Xlib and its macros.
#include "../x11/zvl_apptest.h"

#include <X11/keysym.h>

#include <string>

ZVL_USE_XVFB();
static ::testing::Environment* const AppEnv = ::testing::AddGlobalTestEnvironment(new apptest::AppEnvironment);

namespace {

using zvltest::WaitFor;

void Pump() { zvlApplication()->WaitWindowMessage(20); }

class ComboX11 : public ::testing::Test {
protected:
    void TearDown() override
    {
        CloseAllPopups();
        Free(F);
        zvlApplication()->SetMainForm(nullptr);
        for (int I = 0; I < 5; ++I) Pump();
    }
    // A form at (100, FormTop) with a combo of 20 items near its top.
    void Make(std::int32_t FormTop)
    {
        F = New<TzvlForm>(nullptr);
        F->SetWindowPosition(wpUser);
        F->SetPosition(100, FormTop, 300, 150);
        C = New<TzvlComboBox>(F);
        C->SetPosition(20, 30, 150, 24);
        for (int I = 0; I < 20; ++I) C->Items()->Add("item " + std::to_string(I));
        C->OnChange = [this](TObject*) { ++Changes; };
        C->OnCloseUp = [this](TObject*) { ++CloseUps; };
        C->OnDropDown = [this](TObject*) { ++DropDowns; };
        F->Show();
        ASSERT_TRUE(WaitFor([&] { return Viewable(C->WinHandle()); }, Pump));
        XSetInputFocus(X.Dpy(), F->WinHandle(), RevertToParent, CurrentTime);
        X.Sync();
        ASSERT_TRUE(WaitFor([&] { return zvl::KeyboardFocusRoot() == F; }, Pump));
    }
    bool Viewable(Window W) { return zvltest::Mapped(X.Dpy(), W); }
    TComboboxDropdownWindow* Popup() const { return dynamic_cast<TComboboxDropdownWindow*>(C->DropDownPopup()); }
    bool Open() { return Popup() && Viewable(Popup()->WinHandle()); }
    void ClickCombo()
    {
        const TPoint P = C->TranslateToScreen(C, TPoint{10, 10});
        zvltest::MovePointer(X.Dpy(), P.X, P.Y);
        zvltest::ClickButton(X.Dpy(), 1);
    }
    void OpenByClick()
    {
        ClickCombo();
        ASSERT_TRUE(WaitFor([&] { return Open() && Popup()->ListBox()->Focused(); }, Pump));
    }
    TPoint ScreenPos(Window W)
    {
        int X0, Y0;
        Window Child;
        XTranslateCoordinates(X.Dpy(), W, DefaultRootWindow(X.Dpy()), 0, 0, &X0, &Y0, &Child);
        return TPoint{X0, Y0};
    }
    bool ShowsNoPopup() { return zvl::OpenPopupCount() == 0 && !(Popup() && Viewable(Popup()->WinHandle())); }

    zvltest::XClient X;
    TzvlForm* F = nullptr;
    TzvlComboBox* C = nullptr;
    int Changes = 0, CloseUps = 0, DropDowns = 0;
};

TEST_F(ComboX11, TheListDropsDownBelowOrAboveByTheRoomOnTheScreen)
{
    const struct {
        const char* Name;
        std::int32_t FormTop;
        bool OpensAbove;
    } Cases[] = {{"Below", 100, false}, {"Above", 960, true}};
    for (const auto& K : Cases) {
        SCOPED_TRACE(K.Name);
        Make(K.FormTop);
        OpenByClick();
        TComboboxDropdownWindow* P = Popup();
        const std::int32_t RowH = P->ListBox()->GetRowHeight();
        EXPECT_EQ(P->Height(), 8 * RowH + 4);
        EXPECT_EQ(P->Width(), C->Width());
        const TPoint Box = ScreenPos(C->WinHandle());
        const TPoint List = ScreenPos(P->WinHandle());
        EXPECT_EQ(List.X, Box.X);
        EXPECT_EQ(List.Y, K.OpensAbove ? Box.Y - P->Height() : Box.Y + C->Height() - 1);
        EXPECT_EQ(DropDowns, 1);
        EXPECT_FALSE(C->ShowHint());

        // A second click on the box closes the list and frees it.
        ClickCombo();
        ASSERT_TRUE(WaitFor([&] { return C->DropDownPopup() == nullptr; }, Pump));
        EXPECT_EQ(zvl::OpenPopupCount(), 0);
        EXPECT_EQ(CloseUps, 1);
        Free(F);
        F = nullptr;
        DropDowns = CloseUps = 0;
        for (int I = 0; I < 3; ++I) Pump();
    }
}

TEST_F(ComboX11, ChoosingWithKeysAndTheMouse)
{
    Make(100);
    C->SetFocusItem(10);
    OpenByClick();
    TzvlListBox* List = Popup()->ListBox();
    EXPECT_EQ(List->FirstItem(), 6);  // the focus item near the middle
    EXPECT_EQ(List->FocusItem(), 10);

    // Keys go to the list: two down, then Enter chooses.
    zvltest::TapKey(X.Dpy(), XK_Down);
    zvltest::TapKey(X.Dpy(), XK_Down);
    zvltest::TapKey(X.Dpy(), XK_Return);
    ASSERT_TRUE(WaitFor([&] { return ShowsNoPopup(); }, Pump));
    EXPECT_EQ(C->FocusItem(), 12);
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(CloseUps, 1);
    EXPECT_EQ(C->Text(), "item 12");

    // Escape closes without choosing; Alt+Down on the focused box reopens.
    zvltest::TapKey(X.Dpy(), XK_Down, zvltest::kmAlt);
    ASSERT_TRUE(WaitFor([&] { return Open() && Popup()->ListBox()->Focused(); }, Pump));
    EXPECT_EQ(Popup()->ListBox()->FirstItem(), 12);  // the last page
    zvltest::TapKey(X.Dpy(), XK_Escape);
    ASSERT_TRUE(WaitFor([&] { return ShowsNoPopup(); }, Pump));
    EXPECT_EQ(C->FocusItem(), 12);
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(CloseUps, 2);

    // A click on a row chooses it.
    OpenByClick();
    List = Popup()->ListBox();
    const std::int32_t Row = 2;
    const TPoint P =
        List->TranslateToScreen(List, TPoint{20, List->Margin() + Row * List->GetRowHeight() + List->GetRowHeight() / 2});
    zvltest::MovePointer(X.Dpy(), P.X, P.Y);
    zvltest::ClickButton(X.Dpy(), 1);
    ASSERT_TRUE(WaitFor([&] { return ShowsNoPopup(); }, Pump));
    EXPECT_EQ(C->FocusItem(), 12 + Row);
    EXPECT_EQ(Changes, 2);

    // A press elsewhere on the form closes the list and changes nothing.
    OpenByClick();
    const TPoint Away = F->TranslateToScreen(F, TPoint{250, 120});
    zvltest::MovePointer(X.Dpy(), Away.X, Away.Y);
    zvltest::ClickButton(X.Dpy(), 1);
    ASSERT_TRUE(WaitFor([&] { return zvl::OpenPopupCount() == 0; }, Pump));
    EXPECT_EQ(C->FocusItem(), 14);
    EXPECT_EQ(Changes, 2);
}

TEST_F(ComboX11, AComboFreedWhileItsListIsOpenTakesTheListAlong)
{
    Make(100);
    OpenByClick();
    ASSERT_EQ(zvl::OpenPopupCount(), 1);
    Free(C);
    EXPECT_EQ(zvl::OpenPopupCount(), 0);
    for (int I = 0; I < 3; ++I) Pump();
}

TEST_F(ComboX11, AComboFreedWhileItTakesAChoiceFromItsListDoesNotBreakTheList)
{
    Make(100);
    TComponentRef<TzvlComboBox> Ref(C);
    // As a nested loop (a dialog shown from OnChange) would free it.
    C->OnChange = [](TObject* Sender) {
        QueueMessage(Sender, zvlApplication(), ZVL_MSG_RELEASE);
        DeliverMessages();
    };
    C->SetFocusItem(3);
    OpenByClick();
    zvltest::TapKey(X.Dpy(), XK_Return);
    ASSERT_TRUE(WaitFor([&] { return !Ref; }, Pump));
    ASSERT_TRUE(WaitFor([&] { return zvl::OpenPopupCount() == 0; }, Pump));
    for (int I = 0; I < 5; ++I) Pump();
}

} // namespace
