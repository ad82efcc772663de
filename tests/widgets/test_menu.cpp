// Menus on the private X server: a form with a menu bar and its drop-downs,
// driven by messages for the state machine and by real XTEST input for the
// accelerator, shortcut and click paths; geometry against the menu font,
// one pixel check of an open popup, and the published tables.
#include "zvl_form.h"
#include "zvl_image.h"
#include "zvl_main_font.h"
#include "zvl_menu.h"
#include "zvl_messages.h"
#include "zvl_popupwindow.h"
#include "zvl_style.h"
#include "../x11/zvl_apptest.h"
#include "zvl_xtest.h"
#include "zvl_xvfb.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <string>
#include <vector>

// Each fixture test builds a form with a bar, a focusable child and nested drop-downs, drives it,
// then checks open popups, keyboard root, bar state and the texts recorded by item handlers.
// Messages given to Send take effect before it returns, so results are checked at once; injected X
// input arrives later and is waited for by pumping the application. Tests that send keys through
// the form or inject input first call ShowAndFocus, because the window must be mapped and focused.
// Active popup, popup count and keyboard root are process-wide, so teardown closes popups before
// freeing the form.
ZVL_USE_XVFB();

namespace {

// The style stays "auto", the built-in Win2000 style.
::testing::Environment* const AppEnv = ::testing::AddGlobalTestEnvironment(new apptest::AppEnvironment);

using zvltest::WaitFor;

// One turn of the application's message handling. WaitFor takes it as its step, so the toolkit
// keeps working while a test waits for a window or a handler.
void Pump() { zvlApplication()->WaitWindowMessage(20); }

// Delivers straight to the target without the X server, with a null sender. Tests read the new
// state on the next line, with no Pump in between.
void Send(TObject* Target, std::int32_t Code, const TzvlMsgParams& P = TzvlMsgParams())
{
    SendMessage(nullptr, Target, Code, P);
}

TzvlMsgParams KeyP(TzvlKeyCode K, TShiftState S = {})
{
    TzvlMsgParams P;
    P.Keyboard.KeyCode = K;
    P.Keyboard.ShiftState = S;
    return P;
}

// Buttons defaults to 1 for presses and releases; the tests pass 0 for a plain pointer move.
TzvlMsgParams MouseP(std::int32_t X, std::int32_t Y, std::uint16_t Buttons = 1)
{
    TzvlMsgParams P;
    P.Mouse.X = X;
    P.Mouse.Y = Y;
    P.Mouse.Buttons = Buttons;
    return P;
}

// Expected sizes are computed from the style's own menu font, so the geometry tests do not depend
// on which font the server supplies. Captions are measured with their ampersand still in the
// string.
std::int32_t LineHeight() { return CurrentStyle()->MenuTextFont()->GetLineHeight(); }
std::int32_t TextWidth(const std::string& S) { return CurrentStyle()->MenuTextFont()->MeasureText(S); }

// A form with a bar: "&File" (New Ctrl+N, Open, -, Recent > (One, More >
// (Deep Ctrl+D))), "&Edit" (Cut, Copy, -, &Paste Ctrl+V) and "&Go", an
// item right on the bar with a shortcut text of its own. Every item that
// runs records its text.
class MenuTest : public ::testing::Test {
protected:
    // Also called by hand in the test that frees the form several times, so it must assign every
    // widget pointer afresh.
    void SetUp() override
    {
        F = New<TzvlForm>(nullptr);
        // F is a plain pointer and dangles once the form is freed; Form is the tracked reference
        // that turns null, which teardown and the lifetime test rely on.
        Form = F;
        F->SetWindowPosition(wpUser);
        F->SetPosition(100, 100, 400, 300);
        Bar = New<TzvlMenuBar>(F);
        Bar->SetPosition(0, 0, 400, Bar->Height());
        Edit = New<TzvlWidget>(F);
        Edit->SetPosition(20, 60, 100, 24);
        Edit->SetFocusable(true);

        // Rows are addressed by index below and in the tests: New 0, Open 1, separator 2, Recent
        // 3. The separator takes an index too, so adding or moving a row shifts the numbers used
        // later.
        FileMenu = Menu("&New", "Ctrl+N", "&Open...", "", "-", "", "&Recent", "");
        RecentMenu = Menu("One", "", "&More", "");
        MoreMenu = Menu("Deep", "Ctrl+D");
        FileMenu->ItemAt(3)->SetSubMenu(RecentMenu);
        RecentMenu->ItemAt(1)->SetSubMenu(MoreMenu);
        EditMenu = Menu("Cu&t", "", "&Copy", "", "-", "", "&Paste", "Ctrl+V");
        Bar->AddItem("&File", nullptr)->SetSubMenu(FileMenu);
        Bar->AddItem("&Edit", nullptr)->SetSubMenu(EditMenu);
        // Go has a handler and no drop-down, so a press runs it directly. Its Ctrl+G text is there
        // to show that shortcuts of items on the bar itself are not acted on.
        Go = Bar->AddItem("&Go", Record());
        Go->SetShortcutText("Ctrl+G");
    }
    void TearDown() override
    {
        // Tests may end with menus open, so these are closed while the form and its popups still
        // exist.
        CloseAllPopups();
        // Goes through the tracked reference because a test may already have freed the form; Free
        // then receives null instead of a stale pointer.
        Free(Form.Get());
        zvlApplication()->SetMainForm(nullptr);
        // Lets events still queued for the destroyed windows be handled here rather than in the
        // next test.
        for (int I = 0; I < 5; ++I) Pump();
    }

    // Records the raw caption, ampersand included, which is why expectations read "&Paste" and not
    // "Paste". The handler captures the fixture and casts the sender, so it suits menu items only.
    TNotifyEvent Record()
    {
        return [this](TObject* Sender) { Ran.push_back(static_cast<TzvlMenuItem*>(Sender)->Text()); };
    }
    // Pairs of caption and shortcut text.
    template <class... S>
    TzvlPopupMenu* Menu(const S&... Texts)
    {
        // The form owns the popup, so freeing the form frees menus that no bar item refers to as
        // well.
        auto* M = New<TzvlPopupMenu>(F);
        std::vector<std::string> L{Texts...};
        // Testing I + 1 keeps the pair inside the vector; a last caption without a shortcut text
        // would be left out.
        for (std::size_t I = 0; I + 1 < L.size(); I += 2) M->AddItem(L[I], L[I + 1], Record());
        return M;
    }

    // The handle test comes first because a closed popup has no window to ask the server about.
    // Mapped is stricter than Open, and is what real input and pixel reads need.
    bool Viewable(TzvlX11Window* W) const
    {
        return W->HasNativeWindow() && zvltest::Mapped(Client.Dpy(), W->WinHandle());
    }
    // The order matters: X refuses input focus for a window that is not viewable, so mapping is
    // awaited first. XSync pushes the request out, and the second wait lets the toolkit learn of
    // the focus before the child is made the target for keys.
    void ShowAndFocus()
    {
        F->Show();
        ASSERT_TRUE(WaitFor([&] { return Viewable(F) && Viewable(Bar); }, Pump));
        XSetInputFocus(Client.Dpy(), F->WinHandle(), RevertToParent, CurrentTime);
        XSync(Client.Dpy(), False);
        ASSERT_TRUE(WaitFor([&] { return zvl::KeyboardFocusRoot() == F; }, Pump));
        F->SetFocusedChild(Edit);
    }
    // Asks the server where the window really is, so placement checks do not rest on the toolkit's
    // own coordinates.
    TPoint ScreenOrigin(TzvlX11Window* W) const
    {
        int X = 0, Y = 0;
        Window Child;
        XTranslateCoordinates(Client.Dpy(), W->WinHandle(), DefaultRootWindow(Client.Dpy()), 0, 0, &X, &Y, &Child);
        return TPoint{X, Y};
    }
    void RealClick(TzvlWidget* W, std::int32_t X, std::int32_t Y)
    {
        const TPoint P = W->TranslateToScreen(W, TPoint{X, Y});
        zvltest::MovePointer(Client.Dpy(), P.X, P.Y);
        // Gives the toolkit time to handle the motion before the press arrives, as hovering can
        // change the bar's state by itself.
        for (int I = 0; I < 3; ++I) Pump();
        zvltest::ClickButton(Client.Dpy(), 1);
    }
    // The middle of a bar cell.
    std::int32_t CellX(int Index) const
    {
        // Sums the cells to the left and adds half of the target: with widths 40 and 44, CellX(1)
        // is 40 + 22 = 62. Hit testing starts at x = 0, so no margin is added.
        std::int32_t X = 0;
        for (int I = 0; I < Index; ++I) X += Bar->CellWidth(I);
        return X + Bar->CellWidth(Index) / 2;
    }
    // A popup has a native window only while it is open, so this can be checked directly after
    // Send, without waiting for the server to map it.
    bool Open(TzvlPopupMenu* M) const { return M->HasNativeWindow(); }

    zvltest::XClient Client;
    TzvlForm* F = nullptr;
    TComponentRef<TzvlForm> Form;
    TzvlMenuBar* Bar = nullptr;
    TzvlWidget* Edit = nullptr;
    TzvlPopupMenu *FileMenu = nullptr, *RecentMenu = nullptr, *MoreMenu = nullptr, *EditMenu = nullptr;
    TzvlMenuItem* Go = nullptr;
    std::vector<std::string> Ran;
};

// ---- items ------------------------------------------------------------------

TEST(MenuItem, AcceleratorIsTheCharacterAfterTheFirstAmpersand)
{
    // The first ampersand decides even when doubled, so "&&Co &Ltd" yields "&" and not "L". A
    // trailing ampersand yields nothing, and a two-byte UTF-8 letter comes back whole. The literal
    // is split after \x9C because the following b and e are hex digits and would be read as part
    // of the escape.
    struct {
        const char* Text;
        const char* Accel;
    } Cases[] = {{"&File", "F"}, {"Save &As", "A"}, {"&&Co &Ltd", "&"}, {"Plain", ""},
                 {"End&", ""},   {"&\xC3\x9C" "ber", "\xC3\x9C"}};
    auto* I = New<TzvlMenuItem>(nullptr);
    for (const auto& C : Cases) {
        I->SetText(C.Text);
        EXPECT_EQ(I->AcceleratorChar(), C.Accel) << C.Text;
    }
    Free(I);
}

TEST(MenuItem, ACommandRunsInsteadOfOnClickAndOnlyUsableItemsAreSelectable)
{
    struct TCount : ICommand {
        int N = 0;
        void Execute() override { ++N; }
    };
    auto* I = New<TzvlMenuItem>(nullptr);
    int Clicks = 0;
    // Adds one only when the sender is the item itself, so a wrong sender shows up as a missing
    // click.
    I->OnClick = [&](TObject* S) { Clicks += S == I; };
    I->Click();
    auto Cmd = std::make_shared<TCount>();
    I->SetCommand(Cmd);
    // The handler is still assigned here. Clicks staying at 1 while N becomes 1 shows that the
    // command replaces the handler instead of running beside it.
    I->Click();
    EXPECT_EQ(Clicks, 1);
    EXPECT_EQ(Cmd->N, 1);
    EXPECT_TRUE(I->Selectable());
    I->SetSeparator(true);
    EXPECT_FALSE(I->Selectable());
    // Cleared again so that the last check fails for the disabled state alone.
    I->SetSeparator(false);
    I->SetEnabled(false);
    EXPECT_FALSE(I->Selectable());
    Free(I);
}

// The caption "-" turns the row into a separator and drops both the dash and the shortcut text;
// clicking it does not reach the handler. Indexes outside the list, negative ones included, give
// null.
TEST(MenuItem, ADashMakesABareSeparator)
{
    auto* M = New<TzvlPopupMenu>(nullptr);
    int Clicks = 0;
    TzvlMenuItem* S = M->AddItem("-", "Ctrl+X", [&](TObject*) { ++Clicks; });
    EXPECT_TRUE(S->Separator());
    EXPECT_EQ(S->Text(), "");
    EXPECT_EQ(S->ShortcutText(), "");
    S->Click();
    EXPECT_EQ(Clicks, 0);
    EXPECT_EQ(M->ItemAt(0), S);
    EXPECT_EQ(M->ItemAt(1), nullptr);
    EXPECT_EQ(M->ItemAt(-1), nullptr);
    Free(M);
}

TEST(MenuTables, MenusPublishOnlyTheComponentProperties)
{
    for (const zvl::TClassInfo* C :
         {&TzvlMenuBar::StaticClassInfo(), &TzvlPopupMenu::StaticClassInfo(), &TzvlMenuItem::StaticClassInfo()}) {
        std::vector<std::string> Names;
        for (const zvl::TPropInfo* P : C->Properties()) Names.push_back(P->Name());
        // Compares the whole list in order, so a newly published property on a menu class, or a
        // reordering, fails here.
        EXPECT_EQ(Names, (std::vector<std::string>{"Name", "Tag", "HelpContext", "HelpKeyword", "HelpType"}))
            << C->ClassName();
        ASSERT_TRUE(C->CanCreate());
        // Created without an owner, so it has to be freed by hand.
        TComponent* Made = C->Create(nullptr);
        EXPECT_EQ(zvl::ClassInfoOf(Made), C);
        Free(Made);
    }
}

// ---- geometry ---------------------------------------------------------------

TEST_F(MenuTest, PopupSizeFollowsItsRowsTextsShortcutsAndSubMenus)
{
    const std::int32_t Lh = LineHeight();
    // Removes the menu's one shortcut, so that Plain is the width without a shortcut column and
    // each later step measures a single addition.
    EditMenu->ItemAt(3)->SetShortcutText("");
    EditMenu->RebuildItems();
    const std::int32_t Plain = EditMenu->Width();
    // Three text rows of line height plus 2, a 5 pixel separator and 6 for the frame: with a line
    // height of 13 that is 45 + 5 + 6 = 56.
    EXPECT_EQ(EditMenu->Height(), 3 * (Lh + 2) + 5 + 6);
    EXPECT_EQ(Plain, 12 + std::max({TextWidth("Cu&t"), TextWidth("&Copy"), TextWidth("&Paste")}) + 32);

    EditMenu->ItemAt(3)->SetShortcutText("Ctrl+V");
    EditMenu->RebuildItems();
    EXPECT_EQ(EditMenu->Width(), Plain + TextWidth("Ctrl+V") + 10);

    EditMenu->ItemAt(3)->SetShortcutText("");
    EditMenu->ItemAt(0)->SetSubMenu(MoreMenu);
    EditMenu->RebuildItems();
    // A sub-menu on any row reserves one line height plus 10 across the popup, here with the
    // shortcut column gone again.
    EXPECT_EQ(EditMenu->Width(), Plain + Lh + 10);

    // Hidden rows take no room, and showing again picks the change up.
    EditMenu->ItemAt(2)->SetVisible(false);
    EditMenu->RebuildItems();
    // The hidden row was the separator, so just its 5 pixels go: 56 becomes 51 in the example
    // above.
    EXPECT_EQ(EditMenu->Height(), 3 * (Lh + 2) + 6);
}

// The two lookups treat the outside differently. The bar answers 3, its item count, once x is past
// the last cell, whose right edge still counts as inside; the popup clamps to its first or last
// row. With a line height of 13 a row is 15 high, so y 2 to 16 is row 0, 17 starts row 1, the
// separator is at 32 and row 3 starts at 37.
TEST_F(MenuTest, HitTestingCountsBarCellsFromZeroAndPopupRowsFromTwo)
{
    Bar->RebuildItems();
    const std::int32_t W0 = TextWidth("&File") + 12, W1 = TextWidth("&Edit") + 12, W2 = TextWidth("&Go") + 12;
    EXPECT_EQ(Bar->Height(), LineHeight() + 6);
    struct {
        std::int32_t X;
        int Cell;
    } Cells[] = {{0, 0}, {W0 - 1, 0}, {W0, 1}, {W0 + W1, 2}, {W0 + W1 + W2, 2}, {W0 + W1 + W2 + 1, 3}};
    for (const auto& C : Cells) EXPECT_EQ(Bar->CellAt(C.X), C.Cell) << C.X;

    EditMenu->RebuildItems();
    const std::int32_t Row = LineHeight() + 2;
    struct {
        std::int32_t Y;
        int Row;
    } Rows[] = {{-20, 0}, {1, 0}, {2, 0}, {2 + Row - 1, 0}, {2 + Row, 1}, {2 + 2 * Row, 2}, {2 + 2 * Row + 5, 3}, {900, 3}};
    for (const auto& R : Rows) EXPECT_EQ(EditMenu->RowAt(R.Y), R.Row) << R.Y;
}

// Counts the row measurements, the work a repaint or a hit test does.
class TCountingPopup : public TzvlPopupMenu {
public:
    using TzvlPopupMenu::TzvlPopupMenu;
    // Counts the call and passes it on, so the layout stays that of the base class.
    std::int32_t MeasureItemHeight(TzvlMenuItem* AItem) override
    {
        ++Measured;
        return TzvlPopupMenu::MeasureItemHeight(AItem);
    }
    // Reset after the rebuild, so the count covers lookups only; 64 bits wide because rescanning
    // the rows above for each lookup would run into billions.
    std::int64_t Measured = 0;
};

TEST_F(MenuTest, EveryRowOfALongMenuIsPlacedAndHitWithoutRemeasuringTheOthers)
{
    // Every third row a separator, so that rows differ in height.
    auto* Long = New<TCountingPopup>(F);
    const int N = 100000;
    for (int I = 0; I < N; ++I) Long->AddItem(I % 3 == 2 ? "-" : "Bookmark " + std::to_string(I), "", nullptr);
    Long->RebuildItems();
    ASSERT_EQ(Long->VisibleItemCount(), N);
    const std::int64_t Row = LineHeight() + 2, Sep = 5;
    // Expected top of row I, from blocks of two text rows and a separator. With Row = 15, row 5 is
    // 2 + 1 * 35 + 2 * 15 = 67.
    auto Top = [&](std::int64_t I) { return 2 + (I / 3) * (2 * Row + Sep) + (I % 3) * Row; };
    Long->Measured = 0;
    int Wrong = 0;
    for (int I = 0; I < N; ++I) {
        const std::int32_t T = Long->RowTop(I);
        // The pixel just above a row belongs to the row before it; row 0 has none, so the popup's
        // clamping gives 0. Mismatches are counted and reported once, rather than as up to 100000
        // failures.
        if (T != Top(I) || Long->RowAt(T) != I || Long->RowAt(T - 1) != std::max(0, I - 1)) ++Wrong;
    }
    EXPECT_EQ(Wrong, 0);
    // Asking for one row past the end gives the bottom edge of the last row.
    EXPECT_EQ(Long->RowTop(N), Top(N));
    EXPECT_EQ(Long->RowAt(std::int32_t(Top(N) + 100)), N - 1);
    // A generous bound: a few measurements a row, not one per row above it.
    EXPECT_LE(Long->Measured, 4 * std::int64_t(N));
}

// ---- keys ---------------------------------------------------------------------

TEST_F(MenuTest, AltAndTheAcceleratorOpenTheFirstVisibleEnabledItem)
{
    ShowAndFocus();
    // Shares its letter with File and comes later on the bar, as index 3, so it must lose while
    // File is enabled.
    auto* Twin = Bar->AddItem("&Fake", nullptr);
    Twin->SetSubMenu(EditMenu);
    Bar->RebuildItems();
    struct {
        TzvlKeyCode Key;
        // The modifiers have to match exactly: Alt with Shift opens nothing, while the case of the
        // letter makes no difference.
        TShiftState Shift;
        TzvlPopupMenu* Opens;
    } Cases[] = {{'F', {ssAlt}, FileMenu}, {'f', {ssAlt}, FileMenu},  {'e', {ssAlt}, EditMenu},
                 {'f', {ssCtrl}, nullptr}, {'f', {ssAlt, ssShift}, nullptr}, {'x', {ssAlt}, nullptr}};
    for (const auto& C : Cases) {
        CloseAllPopups();
        // Closing the popups and resetting the bar makes each case start from an idle bar, not
        // from the previous case's open menu.
        Bar->ResetState();
        Send(Edit, ZVL_MSG_KEYPRESS, KeyP(C.Key, C.Shift));
        EXPECT_EQ(ActivePopupMenu(), C.Opens) << char(C.Key);
        if (C.Opens) {
            EXPECT_TRUE(Open(C.Opens));
        }
    }
    // A disabled item is passed over for the next one with the letter.
    CloseAllPopups();
    Bar->ItemAt(0)->SetEnabled(false);
    Send(Edit, ZVL_MSG_KEYPRESS, KeyP('f', {ssAlt}));
    EXPECT_EQ(ActivePopupMenu(), EditMenu);
    EXPECT_EQ(Bar->FocusItem(), 3);
    EXPECT_TRUE(Ran.empty());
}

TEST_F(MenuTest, AltLetterWithRealKeysOpensTheDropDownBelowItsCellAndALetterRunsTheItem)
{
    ShowAndFocus();
    zvltest::TapKey(Client.Dpy(), XK_e, zvltest::kmAlt);
    ASSERT_TRUE(WaitFor([&] { return Viewable(EditMenu); }, Pump));
    EXPECT_EQ(ActivePopupMenu(), EditMenu);
    const TPoint BarAt = ScreenOrigin(Bar), MenuAt = ScreenOrigin(EditMenu);
    // The drop-down sits at the cell's left edge plus 2. Cell 0 is its text plus 12 wide, and the
    // top is 2 pixels less than the bar's height of line height plus 6.
    EXPECT_EQ(MenuAt.X - BarAt.X, TextWidth("&File") + 12 + 2);
    EXPECT_EQ(MenuAt.Y - BarAt.Y, LineHeight() + 4);

    // Without Alt this time: the open popup has the keyboard and takes the bare letter as a
    // choice. Waiting for the popup to be mapped comes first, or the key could arrive before it
    // opens.
    zvltest::TapKey(Client.Dpy(), XK_p);
    ASSERT_TRUE(WaitFor([&] { return !Ran.empty(); }, Pump));
    EXPECT_EQ(Ran, (std::vector<std::string>{"&Paste"}));
    EXPECT_FALSE(Open(EditMenu));
    EXPECT_EQ(ActivePopupMenu(), nullptr);
    EXPECT_FALSE(Bar->IsActive());
    EXPECT_EQ(Bar->FocusItem(), -1);
}

// The search goes down through closed sub-menus: Deep is two levels below File, yet runs without
// any menu opening. Both keys are tapped before waiting, so the order of the records is checked as
// well.
TEST_F(MenuTest, RealShortcutKeysRunTheirItemWhileTheMenusAreClosed)
{
    ShowAndFocus();
    zvltest::TapKey(Client.Dpy(), XK_n, zvltest::kmControl);
    zvltest::TapKey(Client.Dpy(), XK_d, zvltest::kmControl);
    ASSERT_TRUE(WaitFor([&] { return Ran.size() >= 2; }, Pump));
    EXPECT_EQ(Ran, (std::vector<std::string>{"&New", "Deep"}));
    EXPECT_FALSE(Open(FileMenu));
}

TEST_F(MenuTest, ShortcutsReachOnlyVisibleEnabledItemsOfDropDowns)
{
    ShowAndFocus();
    struct {
        TzvlKeyCode Key;
        TShiftState Shift;
        std::vector<std::string> Runs;
    } Cases[] = {
        {'N', {ssCtrl}, {"&New"}},   {'D', {ssCtrl}, {"Deep"}}, {'V', {ssCtrl}, {"&Paste"}},
        {'G', {ssCtrl}, {}},         {'N', {ssCtrl, ssShift}, {}}, {'N', {}, {}},
    };
    for (const auto& C : Cases) {
        Ran.clear();
        Send(Edit, ZVL_MSG_KEYPRESS, KeyP(C.Key, C.Shift));
        EXPECT_EQ(Ran, C.Runs) << char(C.Key);
    }
    FileMenu->ItemAt(0)->SetEnabled(false);
    // Hides the row leading to Deep, not Deep itself: a blocked parent cuts off everything reached
    // through it. Disabling the Edit cell below does the same for Paste.
    RecentMenu->ItemAt(1)->SetVisible(false);
    EditMenu->ItemAt(3)->SetShortcutText("ctrl+v");
    Bar->ItemAt(1)->SetEnabled(false);
    // Paste ends with its original, valid shortcut, so the disabled bar item is what stops Ctrl+V.
    EditMenu->ItemAt(3)->SetShortcutText("Ctrl+V");
    Ran.clear();
    for (TzvlKeyCode K : {'N', 'D', 'V'}) Send(Edit, ZVL_MSG_KEYPRESS, KeyP(K, {ssCtrl}));
    EXPECT_TRUE(Ran.empty());
}

TEST_F(MenuTest, UpAndDownSkipRowsThatCannotBeChosenAndWrapOnce)
{
    auto* M = Menu("A", "", "B", "", "Hidden", "", "C", "", "-", "");
    M->ItemAt(0)->SetEnabled(false);
    // The focus index counts visible rows while ItemAt counts them all, so C is ItemAt(3) but
    // focus row 2.
    M->ItemAt(2)->SetVisible(false);
    M->RebuildItems();
    // Visible rows: A (disabled), B, C, separator.
    struct {
        int From;
        TzvlKeyCode Key;
        int To;
    } Cases[] = {{1, kcUp, 2}, {2, kcDown, 1}, {2, kcUp, 1}, {1, kcDown, 2}, {-1, kcDown, 1}, {-1, kcUp, 2}};
    for (const auto& C : Cases) {
        M->SetFocusItem(C.From);
        Send(M, ZVL_MSG_KEYPRESS, KeyP(C.Key));
        EXPECT_EQ(M->FocusItem(), C.To) << C.From << " " << C.Key;
    }
    // Without a selectable row the focus stays where it was.
    M->ItemAt(1)->SetEnabled(false);
    M->ItemAt(3)->SetEnabled(false);
    M->SetFocusItem(-1);
    Send(M, ZVL_MSG_KEYPRESS, KeyP(kcDown));
    EXPECT_EQ(M->FocusItem(), -1);
    // Enter with no focused row does nothing.
    Send(M, ZVL_MSG_KEYPRESS, KeyP(kcEnter));
    EXPECT_TRUE(Ran.empty());
}

TEST_F(MenuTest, EscClosesTheWholeChainAndBackspaceOnlyTheInnermost)
{
    ShowAndFocus();
    auto OpenThree = [&] {
        Send(Edit, ZVL_MSG_KEYPRESS, KeyP('f', {ssAlt}));
        // Sets the row directly and lets Enter open its sub-menu, so this does not depend on the
        // arrow-key rules tested above.
        FileMenu->SetFocusItem(3);
        Send(FileMenu, ZVL_MSG_KEYPRESS, KeyP(kcEnter));
        RecentMenu->SetFocusItem(1);
        Send(RecentMenu, ZVL_MSG_KEYPRESS, KeyP(kcEnter));
        ASSERT_EQ(ActivePopupMenu(), MoreMenu);
        ASSERT_TRUE(Open(FileMenu) && Open(RecentMenu) && Open(MoreMenu));
        EXPECT_EQ(MoreMenu->ParentMenu(), RecentMenu);
        EXPECT_EQ(MoreMenu->MenuBar(), Bar);
    };
    OpenThree();
    Send(MoreMenu, ZVL_MSG_KEYPRESS, KeyP(kcBkSp));
    EXPECT_FALSE(Open(MoreMenu));
    EXPECT_TRUE(Open(RecentMenu));
    EXPECT_EQ(ActivePopupMenu(), RecentMenu);
    // The keyboard moves back one level to the parent popup; after Esc, further down, it returns
    // to the form.
    EXPECT_EQ(zvl::KeyboardFocusRoot(), RecentMenu);

    CloseAllPopups();
    Bar->ResetState();
    OpenThree();
    Send(MoreMenu, ZVL_MSG_KEYPRESS, KeyP(kcEsc));
    for (TzvlPopupMenu* M : {FileMenu, RecentMenu, MoreMenu}) EXPECT_FALSE(Open(M));
    EXPECT_EQ(zvl::OpenPopupCount(), 0);
    EXPECT_EQ(ActivePopupMenu(), nullptr);
    EXPECT_FALSE(Bar->IsActive());
    EXPECT_EQ(Bar->FocusItem(), -1);
    EXPECT_EQ(zvl::KeyboardFocusRoot(), F);
    EXPECT_TRUE(Ran.empty());
}

// ---- mouse --------------------------------------------------------------------

TEST_F(MenuTest, RealClicksOnTheBarOpenSwitchAndFoldTheDropDowns)
{
    ShowAndFocus();
    RealClick(Bar, CellX(0), 5);
    ASSERT_TRUE(WaitFor([&] { return Viewable(FileMenu); }, Pump));
    EXPECT_TRUE(Bar->IsActive());
    // Moving along the open bar switches the drop-down; a click on the
    // open one folds it and leaves the bar idle.
    const TPoint Edit1 = Bar->TranslateToScreen(Bar, TPoint{CellX(1), 5});
    zvltest::MovePointer(Client.Dpy(), Edit1.X, Edit1.Y);
    ASSERT_TRUE(WaitFor([&] { return Viewable(EditMenu) && !Open(FileMenu); }, Pump));
    EXPECT_EQ(ActivePopupMenu(), EditMenu);
    // The pointer has not moved since it reached the Edit cell, so this click hits the cell whose
    // menu is open.
    zvltest::ClickButton(Client.Dpy(), 1);
    ASSERT_TRUE(WaitFor([&] { return !Open(EditMenu); }, Pump));
    EXPECT_FALSE(Bar->IsActive());
    EXPECT_EQ(Bar->FocusItem(), -1);
    // The remembered click is cleared along with the focus, and the next click on the same cell
    // opens the menu again.
    EXPECT_EQ(Bar->LastClickedIndex(), -1);
    EXPECT_EQ(ActivePopupMenu(), nullptr);

    // A click on another item while one is open opens that one.
    zvltest::ClickButton(Client.Dpy(), 1);
    ASSERT_TRUE(WaitFor([&] { return Viewable(EditMenu); }, Pump));
    // Sent as a message, so the real pointer stays over the Edit cell while the bar is told of a
    // press on File.
    Send(Bar, ZVL_MSG_MOUSEDOWN, MouseP(CellX(0), 5));
    EXPECT_TRUE(Open(FileMenu));
    EXPECT_FALSE(Open(EditMenu));
    EXPECT_EQ(Bar->FocusItem(), 0);

    // A real click on a row chooses it.
    RealClick(FileMenu, 20, FileMenu->RowTop(1) + 3);
    ASSERT_TRUE(WaitFor([&] { return !Ran.empty(); }, Pump));
    EXPECT_EQ(Ran, (std::vector<std::string>{"&Open..."}));
    EXPECT_FALSE(Open(FileMenu));
    EXPECT_EQ(zvl::OpenPopupCount(), 0);
}

TEST_F(MenuTest, PointerTracksRowsOfTheActivePopupAndAParentRowFoldsItsSubMenu)
{
    ShowAndFocus();
    Send(Edit, ZVL_MSG_KEYPRESS, KeyP('f', {ssAlt}));
    ASSERT_EQ(ActivePopupMenu(), FileMenu);
    const std::int32_t Row = LineHeight() + 2;
    // The separator covers 2 + 2 * Row and the next 4 pixels, so + 1 is inside it and + 6, used
    // below, falls in the Recent row. Focus may rest on a separator, but releasing there runs
    // nothing.
    Send(FileMenu, ZVL_MSG_MOUSEMOVE, MouseP(10, 2 + 2 * Row + 1, 0));
    EXPECT_EQ(FileMenu->FocusItem(), 2);  // the separator too
    Send(FileMenu, ZVL_MSG_MOUSEUP, MouseP(10, 2 + 2 * Row + 1));
    EXPECT_TRUE(Ran.empty());

    Send(FileMenu, ZVL_MSG_MOUSEDOWN, MouseP(10, 2 + 2 * Row + 6));
    Send(FileMenu, ZVL_MSG_MOUSEUP, MouseP(10, 2 + 2 * Row + 6));
    ASSERT_TRUE(Open(RecentMenu));
    EXPECT_EQ(ActivePopupMenu(), RecentMenu);
    EXPECT_EQ(RecentMenu->ParentMenu(), FileMenu);
    // Not the active popup: the pointer does not move its focus.
    Send(FileMenu, ZVL_MSG_MOUSEMOVE, MouseP(10, 3, 0));
    EXPECT_EQ(FileMenu->FocusItem(), 3);
    // Releasing on the row that owns the open sub-menu closes it and makes the parent active
    // again, instead of opening it a second time.
    Send(FileMenu, ZVL_MSG_MOUSEUP, MouseP(10, 2 + 2 * Row + 6));
    EXPECT_FALSE(Open(RecentMenu));
    EXPECT_EQ(ActivePopupMenu(), FileMenu);
    EXPECT_TRUE(Open(FileMenu));

    Send(FileMenu, ZVL_MSG_MOUSEEXIT);
    EXPECT_EQ(FileMenu->FocusItem(), -1);
    // A press outside the popup closes every open popup.
    Send(FileMenu, ZVL_MSG_MOUSEDOWN, MouseP(-5, 3));
    EXPECT_EQ(zvl::OpenPopupCount(), 0);
    EXPECT_FALSE(Open(FileMenu));
}

TEST_F(MenuTest, HoverOptionsFocusOrOpenWithoutAClick)
{
    ShowAndFocus();
    Send(Bar, ZVL_MSG_MOUSEENTER);
    // Hot tracking only moves the focus; opening on hover, tried next, also activates the bar and
    // shows the drop-down.
    Bar->SetOptions(TzvlMenuBarOptions{mboHotTrack});
    Send(Bar, ZVL_MSG_MOUSEMOVE, MouseP(CellX(1), 5, 0));
    EXPECT_EQ(Bar->FocusItem(), 1);
    EXPECT_FALSE(Bar->IsActive());
    EXPECT_EQ(zvl::OpenPopupCount(), 0);

    Bar->SetOptions(TzvlMenuBarOptions{mboOpenOnHover});
    Send(Bar, ZVL_MSG_MOUSEMOVE, MouseP(CellX(0), 5, 0));
    EXPECT_TRUE(Bar->IsActive());
    EXPECT_TRUE(Open(FileMenu));
    // Without options an idle bar ignores the pointer.
    CloseAllPopups();
    Bar->ResetState();
    Bar->SetOptions(TzvlMenuBarOptions{});
    Send(Bar, ZVL_MSG_MOUSEMOVE, MouseP(CellX(1), 5, 0));
    EXPECT_EQ(Bar->FocusItem(), -1);
}

// ---- lifetime -----------------------------------------------------------------

TEST_F(MenuTest, FreeingAnOpenOrReferencedPopupLeavesNoReferenceBehind)
{
    ShowAndFocus();
    Send(Edit, ZVL_MSG_KEYPRESS, KeyP('f', {ssAlt}));
    FileMenu->SetFocusItem(3);
    Send(FileMenu, ZVL_MSG_KEYPRESS, KeyP(kcEnter));
    ASSERT_EQ(ActivePopupMenu(), RecentMenu);
    const int OpenBefore = zvl::OpenPopupCount();

    // Freed while open and active. The item that pointed to it, the active popup, the open count
    // and the keyboard root must each fall back to the parent menu.
    Free(RecentMenu);
    EXPECT_EQ(FileMenu->ItemAt(3)->SubMenu(), nullptr);
    EXPECT_EQ(ActivePopupMenu(), FileMenu);
    EXPECT_EQ(zvl::OpenPopupCount(), OpenBefore - 1);
    EXPECT_EQ(zvl::KeyboardFocusRoot(), FileMenu);
    // The row now has no sub-menu and runs as an item.
    Send(FileMenu, ZVL_MSG_KEYPRESS, KeyP(kcEnter));
    EXPECT_EQ(Ran, (std::vector<std::string>{"&Recent"}));

    Send(Edit, ZVL_MSG_KEYPRESS, KeyP('f', {ssAlt}));
    ASSERT_EQ(ActivePopupMenu(), FileMenu);
    Free(FileMenu);
    EXPECT_EQ(ActivePopupMenu(), nullptr);
    EXPECT_EQ(Bar->ItemAt(0)->SubMenu(), nullptr);
    EXPECT_EQ(zvl::OpenPopupCount(), 0);
    // Both keys lead to the File cell, whose drop-down is gone; neither may follow the freed menu.
    Send(Edit, ZVL_MSG_KEYPRESS, KeyP('f', {ssAlt}));
    Send(Edit, ZVL_MSG_KEYPRESS, KeyP('N', {ssCtrl}));
    EXPECT_EQ(ActivePopupMenu(), nullptr);

    // Freeing a closed popup leaves the keyboard where it is.
    auto* Other = New<TzvlForm>(nullptr);
    // An unrelated form holds the keyboard, so a free that wrongly handed focus back would be
    // noticed.
    zvl::SetKeyboardFocusRoot(Other);
    // Cut has no sub-menu, so this passes null to Free.
    Free(EditMenu->ItemAt(0)->SubMenu());
    Free(Menu("Closed", ""));
    EXPECT_EQ(zvl::KeyboardFocusRoot(), Other);
    Free(Other);

    // A bar freed with a drop-down of another owner open closes it.
    auto* Loose = New<TzvlPopupMenu>(nullptr);
    Loose->AddItem("Loose", "", nullptr);
    Bar->ItemAt(1)->SetSubMenu(Loose);
    Send(Edit, ZVL_MSG_KEYPRESS, KeyP('e', {ssAlt}));
    ASSERT_TRUE(Open(Loose));
    Free(Bar);
    EXPECT_FALSE(Open(Loose));
    EXPECT_EQ(Loose->MenuBar(), nullptr);
    EXPECT_EQ(zvl::OpenPopupCount(), 0);
    EXPECT_EQ(ActivePopupMenu(), nullptr);
    Free(Loose);
}

TEST_F(MenuTest, SubMenuChainsThatLeadBackNeitherLoopNorOpenTwice)
{
    ShowAndFocus();
    // Recent > More > back to Recent, and More holding itself as well.
    MoreMenu->AddItem("Again", "", nullptr)->SetSubMenu(RecentMenu);
    MoreMenu->AddItem("Self", "", nullptr)->SetSubMenu(MoreMenu);
    // No item has this shortcut, so the search has to go through the whole cyclic graph and still
    // come to an end. Ctrl+D then shows that an item inside the cycle is found and runs once.
    Send(Edit, ZVL_MSG_KEYPRESS, KeyP('Q', {ssCtrl}));
    Send(Edit, ZVL_MSG_KEYPRESS, KeyP('D', {ssCtrl}));
    EXPECT_EQ(Ran, (std::vector<std::string>{"Deep"}));

    Send(Edit, ZVL_MSG_KEYPRESS, KeyP('f', {ssAlt}));
    FileMenu->SetFocusItem(3);
    Send(FileMenu, ZVL_MSG_KEYPRESS, KeyP(kcEnter));
    RecentMenu->SetFocusItem(1);
    Send(RecentMenu, ZVL_MSG_KEYPRESS, KeyP(kcEnter));
    ASSERT_EQ(ActivePopupMenu(), MoreMenu);
    const int OpenNow = zvl::OpenPopupCount();
    // Row 1 leads to an ancestor that is open and row 2 to the menu itself. Enter on either leaves
    // the popup count and the active menu unchanged.
    for (int Row : {1, 2}) {
        MoreMenu->SetFocusItem(Row);
        Send(MoreMenu, ZVL_MSG_KEYPRESS, KeyP(kcEnter));
        EXPECT_EQ(zvl::OpenPopupCount(), OpenNow) << Row;
        EXPECT_EQ(ActivePopupMenu(), MoreMenu) << Row;
    }
    Send(MoreMenu, ZVL_MSG_KEYPRESS, KeyP(kcEsc));
    EXPECT_EQ(zvl::OpenPopupCount(), 0);
    EXPECT_EQ(ActivePopupMenu(), nullptr);
}

TEST_F(MenuTest, AnItemWhoseHandlerFreesTheFormEndsEveryPathCleanly)
{
    // Each way of choosing an item, with a handler that frees the form.
    const std::vector<std::function<void()>> Ways = {
        [&] { Send(Edit, ZVL_MSG_KEYPRESS, KeyP('N', {ssCtrl})); },
        [&] {
            Send(Edit, ZVL_MSG_KEYPRESS, KeyP('f', {ssAlt}));
            FileMenu->SetFocusItem(0);
            Send(FileMenu, ZVL_MSG_KEYPRESS, KeyP(kcEnter));
        },
        [&] {
            Send(Edit, ZVL_MSG_KEYPRESS, KeyP('f', {ssAlt}));
            Send(FileMenu, ZVL_MSG_KEYPRESS, KeyP('n'));
        },
        [&] {
            Send(Edit, ZVL_MSG_KEYPRESS, KeyP('f', {ssAlt}));
            Send(FileMenu, ZVL_MSG_MOUSEDOWN, MouseP(10, 4));
            Send(FileMenu, ZVL_MSG_MOUSEUP, MouseP(10, 4));
        },
        // An item right on the bar runs on the press.
        [&] { Send(Bar, ZVL_MSG_MOUSEDOWN, MouseP(CellX(2), 4)); },
    };
    for (std::size_t I = 0; I < Ways.size(); ++I) {
        // Round 0 uses the form built by the framework; later rounds need a new one, as the round
        // before freed it.
        if (I > 0) SetUp();
        ShowAndFocus();
        int Freed = 0;
        auto FreeForm = [&](TObject*) {
            ++Freed;
            // Frees the form, and with it the bar, menus and clicked item, while the toolkit is
            // still inside the call that ran the handler. From here on only Form may be asked
            // about it.
            Free(F);
        };
        FileMenu->ItemAt(0)->OnClick = FreeForm;
        Go->OnClick = FreeForm;
        Ways[I]();
        EXPECT_EQ(Freed, 1) << I;
        EXPECT_FALSE(Form) << I;
        EXPECT_EQ(ActivePopupMenu(), nullptr) << I;
        EXPECT_EQ(zvl::OpenPopupCount(), 0) << I;
        // Runs the loop after the free, so events left over for the destroyed windows are handled
        // within the same round.
        for (int N = 0; N < 3; ++N) Pump();
    }
}

// ---- paint --------------------------------------------------------------------

TEST_F(MenuTest, AnOpenPopupPaintsItsFocusedRowInTheSelectionColour)
{
    ShowAndFocus();
    Send(Edit, ZVL_MSG_KEYPRESS, KeyP('e', {ssAlt}));
    ASSERT_TRUE(WaitFor([&] { return Viewable(EditMenu); }, Pump));
    Send(EditMenu, ZVL_MSG_KEYPRESS, KeyP(kcDown));
    // The popup opens with no focused row: the first Down goes to row 0 and the second to row 1.
    Send(EditMenu, ZVL_MSG_KEYPRESS, KeyP(kcDown));
    ASSERT_EQ(EditMenu->FocusItem(), 1);
    for (int I = 0; I < 3; ++I) Pump();
    const std::int32_t Row = LineHeight() + 2, M = EditMenu->Margin();
    // The top byte is masked off so that the resolved colours compare with the pixel's red, green
    // and blue alone.
    const TzvlColor Sel = ResolveColor(clSelection) & 0xFFFFFF;
    const TzvlColor Back = ResolveColor(EditMenu->BackgroundColor()) & 0xFFFFFF;
    auto Px = [&](int X, int Y) { return zvltest::ReadPixel(Client.Dpy(), EditMenu->WinHandle(), X, Y); };
    // Row 1 spans Margin + Row .. Margin + 2 Row - 1, inside the margins.
    EXPECT_EQ(Px(M + 1, M + Row), Sel);
    EXPECT_EQ(Px(EditMenu->Width() - M - 1, M + 2 * Row - 1), Sel);
    // The pixels just above and just below the row must be background, which fixes its height
    // exactly. With a margin of 2 and rows of 15, y 17 to 31 is selected while 16 and 32 are not.
    EXPECT_EQ(Px(M + 1, M + Row - 1), Back);
    EXPECT_EQ(Px(M + 1, M + 2 * Row), Back);
    // The frame is a button face, not the selection.
    EXPECT_NE(Px(0, M + Row), Sel);
    // The focused bar cell is a sunken bevel: shadow on its top edge.
    const std::int32_t CellLeft = 2 + Bar->CellWidth(0);
    auto BarPx = [&](int X, int Y) { return zvltest::ReadPixel(Client.Dpy(), Bar->WinHandle(), X, Y); };
    EXPECT_EQ(BarPx(CellLeft + 3, 1), ResolveColor(clShadow1) & 0xFFFFFF);
    EXPECT_EQ(BarPx(CellLeft, 5), ResolveColor(clShadow1) & 0xFFFFFF);
    EXPECT_EQ(BarPx(CellLeft - 1, 5), ResolveColor(Bar->BackgroundColor()) & 0xFFFFFF);
    // The bar's own bottom edge: a shadow line above a white one.
    EXPECT_EQ(BarPx(300, Bar->Height() - 2), ResolveColor(clShadow1) & 0xFFFFFF);
    EXPECT_EQ(BarPx(300, Bar->Height() - 1), 0xFFFFFFu);
}

} // namespace
