// The tree view under real input on the private X server: a tree of 5,000
// nodes expanded, collapsed, selected and scrolled through XTEST clicks,
// keys, the wheel and the scroll bar, and the pixels of a small tree. The
// toolkit runs on the test clock, so two clicks are a double click only
// where a test leaves the clock standing.
#include "rtl_clock.h"
#include "zvl_colors.h"
#include "zvl_form.h"
#include "zvl_messages.h"
#include "zvl_scrollbar.h"
#include "zvl_tree.h"
#include "zvl_xtest.h"
#include "zvl_xvfb.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <string>
#include <vector>

ZVL_USE_XVFB();

namespace {

class AppEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        zvlApplication()->Initialize();
        zvl::SetClock(zvl::TestClock::Read);
        zvl::TestClock::Set(1000000);
    }
    void TearDown() override
    {
        zvl::DoneMainUnit();
        zvl::SetClock(nullptr);
    }
};
::testing::Environment* const AppEnv = ::testing::AddGlobalTestEnvironment(new AppEnvironment);

using zvltest::WaitFor;

void Pump() { zvlApplication()->WaitWindowMessage(20); }

std::uint32_t Rgb(TzvlColor C) { return ResolveColor(C) & 0xFFFFFF; }

// A shown, focused form with a 300 x 300 tree view.
class TreeInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        F = New<TzvlForm>(nullptr);
        F->SetWindowPosition(wpUser);
        F->SetPosition(50, 50, 400, 400);
        V = New<TzvlTreeView>(F);
        V->SetPosition(10, 10, 300, 300);
        V->OnChange = [this](TObject*) { ++Changes; };
        V->OnExpand = [this](TObject*, TzvlTreeNode* N) { Expanded.push_back(N->Text()); };
        F->Show();
        ASSERT_TRUE(WaitFor([&] { return Viewable(F) && Viewable(V); }, Pump));
        XSetInputFocus(Client.Dpy(), F->WinHandle(), RevertToParent, CurrentTime);
        XSync(Client.Dpy(), False);
        ASSERT_TRUE(WaitFor([&] { return zvl::KeyboardFocusRoot() == F; }, Pump));
        H = V->RowHeight();
    }
    void TearDown() override
    {
        Free(F);
        zvlApplication()->SetMainForm(nullptr);
        for (int I = 0; I < 3; ++I) Pump();
    }

    bool Viewable(TzvlX11Window* W) const
    {
        return W->HasNativeWindow() && zvltest::Mapped(Client.Dpy(), W->WinHandle());
    }
    // Lets the toolkit take everything the server has for it.
    void Settle()
    {
        XSync(Client.Dpy(), False);
        for (int I = 0; I < 4; ++I) Pump();
    }
    void PointAt(TzvlWidget* W, std::int32_t X, std::int32_t Y)
    {
        const TPoint P = W->TranslateToScreen(W, TPoint{X, Y});
        zvltest::MovePointer(Client.Dpy(), P.X, P.Y);
        Settle();
    }
    // A click well after the one before, so never a double click.
    void RealClick(std::int32_t X, std::int32_t Y)
    {
        zvl::TestClock::Advance(1000);
        PointAt(V, X, Y);
        zvltest::ClickButton(Client.Dpy(), 1);
        Settle();
    }
    void RealKey(unsigned long KeySym)
    {
        zvltest::TapKey(Client.Dpy(), KeySym);
        Settle();
    }
    std::int32_t RowY(std::int32_t Row) const { return 1 + Row * H + H / 2 - V->YOffset(); }
    std::string Sel() const { return V->Selection() ? V->Selection()->Text() : ""; }
    std::uint32_t Pixel(std::int32_t X, std::int32_t Y) const
    {
        return zvltest::ReadPixel(Client.Dpy(), V->WinHandle(), X, Y);
    }

    zvltest::XClient Client;
    TzvlForm* F = nullptr;
    TzvlTreeView* V = nullptr;
    std::int32_t H = 0;
    int Changes = 0;
    std::vector<std::string> Expanded;
};

// Fifty groups g0..g49 of 99 items each: 5,000 nodes.
class BigTreeTest : public TreeInputTest {
protected:
    void SetUp() override
    {
        TreeInputTest::SetUp();
        TzvlTreeNode* Root = V->RootNode();
        for (int G = 0; G < 50; ++G) {
            TzvlTreeNode* Group = Root->AppendText("g" + std::to_string(G));
            for (int I = 0; I < 99; ++I) Group->AppendText("g" + std::to_string(G) + "." + std::to_string(I));
        }
        V->LayoutScrollBars();
        V->Redraw();
    }
};

TEST_F(BigTreeTest, ExpandsCollapsesSelectsAndScrollsWithRealInput)
{
    ASSERT_EQ(V->VisibleNodeCount(), 50);
    const std::int32_t Box = V->ColumnLeft(1) - 6, Text = V->ColumnLeft(1) + 5;

    RealClick(Box, RowY(0));
    EXPECT_EQ(Expanded, std::vector<std::string>{"g0"});
    EXPECT_EQ(V->VisibleNodeCount(), 50 + 99);
    EXPECT_EQ(V->VScrollBar()->Max(), 149 * H + 16 - V->VisibleHeight());

    RealClick(V->ColumnLeft(2) + 5, RowY(2));
    EXPECT_EQ(Sel(), "g0.1");
    EXPECT_TRUE(V->Focused());
    for (int I = 0; I < 3; ++I) RealKey(XK_Down);
    EXPECT_EQ(Sel(), "g0.4");
    EXPECT_EQ(Changes, 4);

    // The wheel: one step per notch, a third of the view.
    const std::int32_t Step = V->VisibleHeight() / 3;
    PointAt(V, 150, 150);
    for (int I = 1; I <= 3; ++I) {
        zvltest::ClickButton(Client.Dpy(), 5);
        ASSERT_TRUE(WaitFor([&] { return V->YOffset() == I * Step; }, Pump)) << V->YOffset();
    }
    RealKey(XK_Next);
    EXPECT_EQ(V->YOffset(), 3 * Step + V->VScrollBar()->PageSize());

    // Dragging the slider to the end of the track shows the last rows.
    TzvlScrollBar* Bar = V->VScrollBar();
    const std::int32_t SliderMid = Bar->Thickness() + Bar->SliderOffset() + Bar->SliderLength() / 2;
    PointAt(Bar, 8, SliderMid);
    zvltest::PressButton(Client.Dpy(), 1);
    Settle();
    PointAt(Bar, 8, Bar->Height() + 200);
    zvltest::ReleaseButton(Client.Dpy(), 1);
    Settle();
    EXPECT_EQ(V->YOffset(), Bar->Max());
    EXPECT_EQ(V->NodeTop(V->RootNode()->LastChild()) - V->YOffset() + H, V->VisibleHeight() - 16)
        << "the last row sits at the bottom";

    // Back up through the keys: the selection returns into view.
    RealKey(XK_Up);
    EXPECT_EQ(Sel(), "g0.3");
    EXPECT_LE(V->NodeTop(V->Selection()) - V->YOffset() + H, V->VisibleHeight());
    EXPECT_GE(V->NodeTop(V->Selection()), V->YOffset());
    for (int I = 0; I < 4; ++I) RealKey(XK_Up);
    EXPECT_EQ(Sel(), "g0");
    RealKey(XK_Left);
    EXPECT_EQ(V->VisibleNodeCount(), 50);
    EXPECT_EQ(V->YOffset(), 0);

    // Selecting the very last node opens its group and scrolls to it.
    V->SetSelection(V->RootNode()->LastChild()->LastChild());
    V->Redraw();
    EXPECT_EQ(Expanded.back(), "g49");
    EXPECT_EQ(V->YOffset(), V->VScrollBar()->Max());

    // A double click on a group's text opens it; the clock stands between
    // the two clicks.
    V->SetSelection(V->RootNode()->FirstChild());
    V->Redraw();
    ASSERT_EQ(V->YOffset(), 0);
    RealClick(Text, RowY(1));
    EXPECT_EQ(Sel(), "g1");
    PointAt(V, Text, RowY(1));
    zvltest::ClickButton(Client.Dpy(), 1);
    Settle();
    EXPECT_EQ(Expanded.back(), "g1");
    EXPECT_EQ(V->VisibleNodeCount(), 50 + 99 + 99);
}

TEST_F(TreeInputTest, PaintsFrameExpanderLinesAndSelection)
{
    TzvlTreeNode* A = V->RootNode()->AppendText("a");
    A->AppendText("a1");
    TzvlTreeNode* B = V->RootNode()->AppendText("b");
    V->SetTreeLineStyle(lsSolid);
    V->SetSelection(B);
    auto* Other = New<TzvlWidget>(F);  // holds the focus for now
    Other->SetFocusable(true);
    Other->SetPosition(320, 10, 50, 20);
    F->SetFocusedChild(Other);
    ASSERT_FALSE(V->Focused());
    V->Redraw();
    Settle();
    const std::int32_t Ya = H / 2, Yb = H + H / 2;  // row middles
    const std::int32_t SelX = V->ColumnLeft(1) + 1;
    EXPECT_EQ(Pixel(0, 0), Rgb(clInactiveWgFrame));
    EXPECT_EQ(Pixel(SelX, Yb - H / 2 + 1), Rgb(clInactiveSel));
    // The plus box of a: frame in the line colour, strokes in clText1.
    EXPECT_EQ(Pixel(5, Ya - 3), Rgb(clShadow1));
    EXPECT_EQ(Pixel(13, Ya + 5), Rgb(clShadow1));
    EXPECT_EQ(Pixel(7, Ya + 1), Rgb(clText1));
    EXPECT_EQ(Pixel(9, Ya - 1), Rgb(clText1));
    EXPECT_EQ(Pixel(6, Ya - 2), Rgb(clListBox));
    // A leaf gets a stub towards its text and a line up to its sibling.
    EXPECT_EQ(Pixel(12, Yb + 1), Rgb(clShadow1));
    EXPECT_EQ(Pixel(9, Yb - 4), Rgb(clShadow1));

    // A click focuses the view: the active frame and selection colours.
    RealClick(V->ColumnLeft(1) + 5, RowY(1));
    ASSERT_TRUE(V->Focused());
    ASSERT_EQ(V->Selection(), B);
    EXPECT_EQ(Pixel(0, 0), Rgb(clWidgetFrame));
    EXPECT_EQ(Pixel(SelX, Yb - H / 2 + 1), Rgb(clSelection));
    // Expanded, the minus loses its upright and the selection moves down.
    A->Expand();
    V->Redraw();
    Settle();
    EXPECT_EQ(Pixel(9, Ya - 1), Rgb(clListBox));
    EXPECT_EQ(Pixel(SelX, 2 * H + 1), Rgb(clSelection));

    // At design time only the frame and the names are drawn.
    V->SetDesigning(true);
    V->Redraw();
    Settle();
    EXPECT_EQ(Pixel(0, 0), Rgb(clInactiveWgFrame));
    EXPECT_EQ(Pixel(12, Yb + 1), Rgb(clListBox));
    EXPECT_EQ(Pixel(SelX, 2 * H + 1), Rgb(clListBox));
    V->SetDesigning(false);
}

} // namespace
