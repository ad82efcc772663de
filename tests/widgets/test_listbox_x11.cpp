// The list box on the private X server with real input through XTEST:
// search by typing and keys, drag reorder with the mouse, when the scroll
// bar shows, how often changes repaint, and the focus row's look.
#include "zvl_colors.h"
#include "zvl_form.h"
#include "zvl_listbox.h"
#include "zvl_scrollbar.h"
#include "zvl_xtest.h"
// Last: it brings Xlib and its macros.
#include "../x11/zvl_apptest.h"

#include <X11/keysym.h>

#include <string>
#include <vector>

// Shows a form with two list boxes on a real X server and checks focus, line order, scroll bar and
// pixels. Keys and clicks arrive asynchronously, so after sending them a test uses WaitFor with
// Pump until the expected state appears. Direct calls such as SetFocusItem or Clear take effect at
// once and are checked without waiting. Show has to come before any input, since it waits until
// the list is mapped and the form has the keyboard.
ZVL_USE_XVFB();
static ::testing::Environment* const AppEnv = ::testing::AddGlobalTestEnvironment(new apptest::AppEnvironment);

namespace {

using zvltest::WaitFor;

// Lets the application handle its window messages; without it, input sent by a test would never
// reach the widgets.
void Pump() { zvlApplication()->WaitWindowMessage(20); }

class ListBoxX11 : public ::testing::Test {
protected:
    void SetUp() override
    {
        F = New<TzvlForm>(nullptr);
        F->SetWindowPosition(wpUser);
        F->SetPosition(100, 100, 300, 300);
        // A second widget that can take the focus away from L, as the gradient test needs.
        Other = New<TzvlListBox>(F);
        Other->SetPosition(200, 10, 60, 60);
        L = New<TzvlListBox>(F);
        // Room for 8 whole rows: page 7.
        L->SetPosition(10, 10, 150, 8 * L->GetRowHeight() + 2 * L->Margin());
        L->OnSelect = [this](TObject*) { ++Selects; };
        L->OnPaint = [this](TObject*) { ++Paints; };
    }
    void TearDown() override
    {
        // Both list boxes were created with the form as owner and go with it. The application
        // outlives the test, so its main form is cleared to leave no pointer to the freed one, and
        // a few pumps use up messages still on their way.
        Free(F);
        zvlApplication()->SetMainForm(nullptr);
        for (int I = 0; I < 5; ++I) Pump();
    }
    void Show()
    {
        F->Show();
        // The order matters: X answers XSetInputFocus with a BadMatch error while the window is
        // not viewable.
        ASSERT_TRUE(WaitFor([&] { return Viewable(L); }, Pump));
        XSetInputFocus(X.Dpy(), F->WinHandle(), RevertToParent, CurrentTime);
        X.Sync();
        ASSERT_TRUE(WaitFor([&] { return zvl::KeyboardFocusRoot() == F; }, Pump));
    }
    bool Viewable(TzvlX11Window* W)
    {
        return zvltest::Mapped(X.Dpy(), W->WinHandle());
    }
    // The middle of a row in screen coordinates, which is what the pointer is moved by. Row counts
    // from the top of the visible area, so it equals the line's index only while the list is not
    // scrolled.
    TPoint RowPoint(int Row) const
    {
        return L->TranslateToScreen(L, TPoint{20, L->Margin() + Row * L->GetRowHeight() + L->GetRowHeight() / 2});
    }
    void ClickRow(int Row)
    {
        const TPoint P = RowPoint(Row);
        zvltest::MovePointer(X.Dpy(), P.X, P.Y);
        zvltest::ClickButton(X.Dpy(), 1);
    }
    std::vector<std::string> Lines() const
    {
        std::vector<std::string> V;
        for (int I = 0; I < L->Items()->Count(); ++I) V.push_back(L->Items()->Get(I));
        return V;
    }

    zvltest::XClient X;
    TzvlForm* F = nullptr;
    TzvlListBox* Other = nullptr;
    TzvlListBox* L = nullptr;
    int Selects = 0;
    int Paints = 0;
};

TEST_F(ListBoxX11, TypingSearchesFromTheFocusAndKeysMoveIt)
{
    for (const char* S : {"apple", "banana", "cherry", "Cranberry", "date", "apricot"}) L->Items()->Add(S);
    Show();
    // Gives the list the keyboard as well as a focus row, and accounts for the first of the two
    // selections counted at the end.
    ClickRow(0);
    ASSERT_TRUE(WaitFor([&] { return L->Focused() && L->FocusItem() == 0; }, Pump));
    // A Key of 0 means that Typed is sent instead. The second "c" stays on cherry, because the
    // search includes the focus line. From Cranberry, "a" finds apricot in row 5, and "b" stays
    // there, since the search does not wrap back to banana.
    const struct {
        std::string Typed;
        KeySym Key;
        std::int32_t Focus;
    } Steps[] = {{"c", 0, 2}, {"c", 0, 2}, {"", XK_Down, 3}, {"C", 0, 3}, {"a", 0, 5}, {"b", 0, 5}, {"", XK_Home, 0},
                 {"", XK_End, 5}};
    for (const auto& S : Steps) {
        SCOPED_TRACE(S.Typed + std::to_string(S.Key));
        if (S.Key) zvltest::TapKey(X.Dpy(), S.Key);
        else zvltest::TypeText(X.Dpy(), S.Typed);
        ASSERT_TRUE(WaitFor([&] { return L->FocusItem() == S.Focus; }, Pump)) << L->FocusItem();
    }
    zvltest::TapKey(X.Dpy(), XK_Return);
    EXPECT_TRUE(WaitFor([&] { return Selects == 2; }, Pump));  // the click, then Enter
}

TEST_F(ListBoxX11, DraggingWithTheMouseReordersTheLines)
{
    for (int I = 0; I < 7; ++I) L->Items()->Add("line " + std::to_string(I));
    L->SetDragToReorder(true);
    Show();
    const TPoint From = RowPoint(2), To = RowPoint(5);
    zvltest::MovePointer(X.Dpy(), From.X, From.Y);
    zvltest::PressButton(X.Dpy(), 1);
    // The moves must not start before the press has been handled and the drag is under way.
    ASSERT_TRUE(WaitFor([&] { return L->FocusItem() == 2 && L->Dragging(); }, Pump));
    // Small steps take the pointer through the rows between, as a hand would; the move after the
    // loop makes sure it ends exactly on the target.
    for (int Y = From.Y; Y <= To.Y; Y += 3) zvltest::MovePointer(X.Dpy(), To.X, Y);
    zvltest::MovePointer(X.Dpy(), To.X, To.Y);
    zvltest::ReleaseButton(X.Dpy(), 1);
    // OnSelect comes with the release, so once it is counted the order of the lines is final.
    ASSERT_TRUE(WaitFor([&] { return Selects == 1; }, Pump));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"line 0", "line 1", "line 3", "line 4", "line 5", "line 2", "line 6"}));
    EXPECT_EQ(L->FocusItem(), 5);
}

TEST_F(ListBoxX11, TheScrollBarShowsOnlyWhenTheLinesDoNotFit)
{
    for (int I = 0; I < 20; ++I) L->Items()->Add(std::to_string(I));
    Show();
    ASSERT_TRUE(L->ScrollBar()->Visible());
    EXPECT_EQ(L->ScrollBar()->Min(), 0);
    // 20 lines less the 8 that fit: the highest first row.
    EXPECT_EQ(L->ScrollBar()->Max(), 12);
    EXPECT_GT(L->ScrollBarWidth(), 0);
    // Row 15 becomes the last of 8 visible rows, so the first is 15 - 7 = 8, and the bar's
    // position follows.
    L->SetFocusItem(15);
    EXPECT_EQ(L->ScrollBar()->Position(), L->FirstItem());
    EXPECT_EQ(L->FirstItem(), 8);

    // Room for 21 rows with 20 lines: the bar hides and its width counts as 0.
    L->SetHeight(21 * L->GetRowHeight() + 2 * L->Margin());
    EXPECT_FALSE(L->ScrollBar()->Visible());
    EXPECT_EQ(L->ScrollBarWidth(), 0);
}

TEST_F(ListBoxX11, ClearingRepaintsOnceAndABatchRepaintsAtItsEnd)
{
    for (int I = 0; I < 5; ++I) L->Items()->Add(std::to_string(I));
    Show();
    L->SetFocusItem(3);
    // Showing the form and moving the focus paint too, so the count starts afresh here.
    Paints = 0;
    // Both the lines and the focus row change, yet this may paint just once.
    L->Items()->Clear();
    EXPECT_EQ(Paints, 1);
    EXPECT_EQ(L->FocusItem(), -1);

    Paints = 0;
    // Batches nest: the inner EndUpdate paints nothing, and the outer one paints once for all five
    // added lines.
    L->BeginUpdate();
    L->BeginUpdate();
    for (int I = 0; I < 5; ++I) L->Items()->Add(std::to_string(I));
    L->EndUpdate();
    EXPECT_EQ(Paints, 0);
    L->EndUpdate();
    EXPECT_EQ(Paints, 1);
    L->EndUpdate();  // unmatched: nothing
    EXPECT_EQ(Paints, 1);
}

TEST_F(ListBoxX11, TheFocusRowOfAFocusedListHasTheBevelledGradient)
{
    for (int I = 0; I < 3; ++I) L->Items()->Add(std::to_string(I));
    Show();
    ClickRow(0);
    ASSERT_TRUE(WaitFor([&] { return L->Focused() && L->FocusItem() == 0; }, Pump));
    L->Redraw();
    X.Sync();
    const std::int32_t M = L->Margin();
    // The row's corner pixel belongs to the bevel, and the one diagonally inside it to the
    // gradient.
    EXPECT_EQ(zvltest::ReadPixel(X.Dpy(), L->WinHandle(), M, M), 0x3B4C71u);
    EXPECT_EQ(zvltest::ReadPixel(X.Dpy(), L->WinHandle(), M + 1, M + 1), 0x98B2EDu);

    F->SetFocusedChild(Other);
    ASSERT_FALSE(L->Focused());
    L->Redraw();
    X.Sync();
    // The named colour is resolved to its actual value and cut to the 24 bits compared with a
    // pixel. Without the focus the row is flat, so edge and inside have this same colour.
    const std::uint32_t Inactive = ResolveColor(clInactiveSel) & 0xFFFFFF;
    EXPECT_EQ(zvltest::ReadPixel(X.Dpy(), L->WinHandle(), M, M), Inactive);
    EXPECT_EQ(zvltest::ReadPixel(X.Dpy(), L->WinHandle(), M + 1, M + 1), Inactive);
}

} // namespace
