// The tree view on the private X server, driven by messages: walking the
// rows, selecting (with the expansion of hidden branches and nodes freed
// under the selection), keys, the scroll arithmetic and the wheel, mouse
// hit-testing of rows, expanders and state images, column resizing, node
// widths with images, and the published table. Time is the test clock, so
// a double click happens only where a test asks for one.
#include "rtl_clock.h"
#include "zvl_form.h"
#include "zvl_image.h"
#include "zvl_imagelist.h"
#include "zvl_messages.h"
#include "zvl_props.h"
#include "zvl_scrollbar.h"
#include "zvl_tree.h"
#include "zvl_xtest.h"
#include "zvl_xvfb.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

// Most tests follow one path: Make turns a short shape string into nodes, Key, Click or Send
// delivers a message to the view, and the outcome is read back through Sel, Rows, Changes and
// Expanded. The fixture creates a new form and view for each test, while the application and the
// test clock are shared by the whole run. Make has to come before the lookups by name, and Changes
// and Expanded keep counting across calls of Make until a test resets them. The last test needs no
// form and works on the published property table and a view without an owner.
ZVL_USE_XVFB();

namespace {

// Google Test runs SetUp before the first test and TearDown after the last, and it owns the
// registered object, so nothing here deletes it.
class AppEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        zvlApplication()->Initialize();
        // From here on time stands still until a test calls Advance, so two presses without an
        // Advance between them carry the same time.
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

void Pump() { zvlApplication()->WaitWindowMessage(20); }

void Send(TObject* Target, std::int32_t Code, const TzvlMsgParams& P)
{
    // The message goes straight to the target, so an expectation can follow on the next line
    // without a Pump.
    SendMessage(nullptr, Target, Code, P);
}

TzvlMsgParams KeyP(TzvlKeyCode K, TShiftState S = {})
{
    TzvlMsgParams P;
    P.Keyboard.KeyCode = K;
    P.Keyboard.ShiftState = S;
    return P;
}

TzvlMsgParams MouseP(std::int32_t X, std::int32_t Y, std::uint16_t Buttons = 1, std::int32_t Delta = 0)
{
    TzvlMsgParams P;
    P.Mouse.X = X;
    P.Mouse.Y = Y;
    P.Mouse.Buttons = Buttons;
    P.Mouse.Delta = Delta;
    return P;
}

// Adds the nodes described by S below AParent: names separated by blanks,
// children in parentheses; "*" after a name expands the node, "+" sets
// HasChildren. "a*(a1 a2(x)) b+" is an expanded a with two children.
void Build(TzvlTreeNode* AParent, const char*& S)
{
    // S is a reference, so the recursive call moves the caller's position too. A closing
    // parenthesis ends the loop but is left unread for the caller to skip. In "a(a1) b" the inner
    // call reads a1, stops at the parenthesis, and the outer loop goes on with b.
    while (*S && *S != ')') {
        if (*S == ' ') {
            ++S;
            continue;
        }
        std::string Name;
        while (*S && !std::strchr(" ()*+", *S)) Name += *S++;
        TzvlTreeNode* N = AParent->AppendText(Name);
        // The marks are applied before the children are read, so Expand runs on a node that is
        // still empty. It does not reach the view's OnExpand: tests find Expanded empty after a
        // shape with "*".
        for (; *S == '*' || *S == '+'; ++S) {
            if (*S == '*') N->Expand();
            else N->SetHasChildren(true);
        }
        if (*S == '(') {
            ++S;
            Build(N, S);
            if (*S == ')') ++S;
        }
    }
}

// A shown form holding a 200 x 150 tree view.
class TreeViewTest : public ::testing::Test {
protected:
    // Runs before each test. The view is owned by the form, and the row height is read once the
    // native window exists, because the tests compute their pixel positions from it.
    void SetUp() override
    {
        F = New<TzvlForm>(nullptr);
        F->SetWindowPosition(wpUser);
        F->SetPosition(100, 100, 400, 300);
        V = New<TzvlTreeView>(F);
        V->SetPosition(10, 10, 200, 150);
        // The comparison adds 1 when the sender is this view and 0 otherwise, so an event with a
        // wrong sender shows up as a missing change.
        V->OnChange = [this](TObject* S) { Changes += S == V; };
        V->OnExpand = [this](TObject*, TzvlTreeNode* N) { Expanded.push_back(N->Text()); };
        F->Show();
        ASSERT_TRUE(zvltest::WaitFor([&] { return V->HasNativeWindow(); }, Pump));
        H = V->RowHeight();
    }
    void TearDown() override
    {
        // Freeing the form frees the view it owns. The application's main form is then cleared so
        // that it does not point at the freed one, and the pumping lets messages still queued
        // drain before the next test.
        Free(F);
        zvlApplication()->SetMainForm(nullptr);
        for (int I = 0; I < 3; ++I) Pump();
    }

    // Replaces the whole tree, which also drops the selection, then brings the scroll bars and the
    // picture up to date with the new rows. Event counts are left as they are.
    void Make(const char* Shape)
    {
        V->RootNode()->Clear();
        Build(V->RootNode(), Shape);
        V->LayoutScrollBars();
        V->Redraw();
    }
    // A node by text (names are unique), "" for none.
    TzvlTreeNode* N(const std::string& Name) const
    {
        // The search goes down through all levels, collapsed branches included. Returning null for
        // an empty name lets a test table write "" for no selection.
        return Name.empty() ? nullptr : V->RootNode()->FindChild(Name, true);
    }
    std::string Sel() const { return V->Selection() ? V->Selection()->Text() : ""; }
    // The texts of the shown rows, in order.
    std::string Rows() const
    {
        std::string R;
        // Starts at the root's first child, so the root is not listed and an empty tree gives an
        // empty string.
        for (TzvlTreeNode* M = V->RootNode()->FirstChild(); M; M = V->NextVisibleNode(M))
            R += (R.empty() ? "" : " ") + M->Text();
        return R;
    }
    void Key(TzvlKeyCode K, TShiftState S = {}) { Send(V, ZVL_MSG_KEYPRESS, KeyP(K, S)); }
    // A left click; later than any double click of the one before.
    void Click(std::int32_t X, std::int32_t Y)
    {
        // The advance comes before the press, so it separates this click from whatever came
        // before, while press and release share one time.
        zvl::TestClock::Advance(1000);
        Send(V, ZVL_MSG_MOUSEDOWN, MouseP(X, Y));
        Send(V, ZVL_MSG_MOUSEUP, MouseP(X, Y));
    }
    // The middle of shown row I, without column headers.
    std::int32_t RowY(int I) const { return 1 + I * H + H / 2 - V->YOffset(); }
    // The row's expander box and its text, for a node of that level.
    std::int32_t BoxX(int Level) const { return V->ColumnLeft(Level) - 6; }
    // With the default column width of 15, a level 1 node has its box at X 9 and its text at 20,
    // and a level 2 node has its text at 35.
    std::int32_t TextX(int Level) const { return V->ColumnLeft(Level) + 5; }

    TzvlForm* F = nullptr;
    TzvlTreeView* V = nullptr;
    std::int32_t H = 0;
    int Changes = 0;
    std::vector<std::string> Expanded;
};

// ---- walking the rows ----------------------------------------------------------

TEST_F(TreeViewTest, WalksInDisplayOrderAndSkipsCollapsedBranches)
{
    Make("a*(a1 a2(x)) b(b1) c");
    // A row of -1 marks a node inside a collapsed branch. Its PrevVisible entry is a filler that
    // the loop skips, but NextVisible still counts: from the hidden x the next shown row is b.
    struct {
        const char *Node, *Next, *NextVisible, *PrevVisible;
        bool Visible;
        int Level, Row;
    } Cases[] = {
        {"a", "a1", "a1", "root", true, 1, 0},   {"a1", "a2", "a2", "a", true, 2, 1},
        {"a2", "x", "b", "a1", true, 2, 2},      {"x", "b", "b", "x", false, 3, -1},
        {"b", "b1", "c", "a2", true, 1, 3},      {"b1", "c", "c", "b1", false, 2, -1},
        {"c", "", "", "b", true, 1, 4},
    };
    auto Text = [&](TzvlTreeNode* M) { return !M ? std::string() : M == V->RootNode() ? "root" : M->Text(); };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Node);
        TzvlTreeNode* M = N(C.Node);
        EXPECT_EQ(Text(V->NextNode(M)), C.Next);
        EXPECT_EQ(Text(V->NextVisibleNode(M)), C.NextVisible);
        if (C.Row >= 0) {
            EXPECT_EQ(Text(V->PrevVisibleNode(M)), C.PrevVisible);
            EXPECT_EQ(V->NodeTop(M), C.Row * H);
        }
        EXPECT_EQ(V->IsNodeVisible(M), C.Visible);
        EXPECT_EQ(V->NodeLevel(M), C.Level);
    }
    // These are the edges of the walk: no node has level -1, the root has level 0, and stepping
    // back from the root stays on the root.
    EXPECT_EQ(V->NodeLevel(nullptr), -1);
    EXPECT_EQ(V->NodeLevel(V->RootNode()), 0);
    EXPECT_EQ(V->PrevVisibleNode(V->RootNode()), V->RootNode());
    EXPECT_EQ(V->VisibleNodeCount(), 5);

    // A branch taken out of the tree is not shown, and walking it ends.
    TzvlTreeNode* B = N("b");
    // Unlinking hands the branch to the test, which must free it itself. Its top is reported as
    // -H, one row above the first, rather than as a valid position.
    V->RootNode()->UnlinkChild(B);
    EXPECT_FALSE(V->IsNodeVisible(B));
    EXPECT_FALSE(V->IsNodeVisible(B->FirstChild()));
    EXPECT_EQ(V->NodeTop(B), -H);
    Free(B);

    V->ExpandAll();
    EXPECT_EQ(Rows(), "a a1 a2 x c");
    EXPECT_TRUE(Expanded.empty()) << "ExpandAll fires no OnExpand";
}

// ---- selecting -----------------------------------------------------------------

TEST_F(TreeViewTest, SelectingAHiddenNodeExpandsItsAncestorsFromTheParentUp)
{
    Make("p(q(r(s))) t");
    // All three ancestors are collapsed here, so each one has to be expanded before s has a row,
    // and each expansion is reported.
    V->SetSelection(N("s"));
    EXPECT_EQ(Sel(), "s");
    EXPECT_EQ(Expanded, (std::vector<std::string>{"r", "q", "p"}));
    EXPECT_EQ(Rows(), "p q r s t");
    EXPECT_EQ(Changes, 0) << "SetSelection itself fires no OnChange";

    Expanded.clear();
    // Selecting s again finds its branch open, so nothing more may be reported. The root and the
    // foreign node are ignored instead of clearing the selection.
    V->SetSelection(N("s"));
    V->SetSelection(V->RootNode());
    auto* Other = New<TzvlTreeView>(F);
    TzvlTreeNode* Foreign = Other->RootNode()->AppendText("foreign");
    V->SetSelection(Foreign);
    EXPECT_EQ(Sel(), "s") << "the root and another tree's nodes are never selected";
    EXPECT_TRUE(Expanded.empty());
    Free(Other);

    V->SetSelection(nullptr);
    EXPECT_EQ(V->Selection(), nullptr);
}

TEST_F(TreeViewTest, FreeingTheSelectedNodeOrItsBranchClearsTheSelection)
{
    // Each entry frees a2 by a different route: directly, with its parent, or through a Clear at
    // either level. The tree is rebuilt for each case, since the one before has destroyed it.
    const std::vector<std::pair<const char*, std::function<void()>>> Cases = {
        {"the node", [this] { Free(N("a2")); }},
        {"its parent", [this] { Free(N("a")); }},
        {"the whole tree", [this] { V->RootNode()->Clear(); }},
        {"its parent's children", [this] { N("a")->Clear(); }},
    };
    for (const auto& [What, Drop] : Cases) {
        SCOPED_TRACE(What);
        Make("a*(a1 a2) b");
        V->SetSelection(N("a2"));
        Drop();
        EXPECT_EQ(V->Selection(), nullptr);
        V->Redraw();
        Key(kcDown);  // walks from no selection, not from a freed one
        // With a gone the first row is b, so Down selects b. After the root's Clear there is no
        // row left and the selection stays empty.
        EXPECT_EQ(Sel(), V->RootNode()->FirstChild() ? V->RootNode()->FirstChild()->Text() : "");
    }
}

TEST_F(TreeViewTest, AnOnExpandThatRebuildsTheBranchDoesNotKeepTheOldNode)
{
    // As a folder tree does: expanding a branch reads it again.
    Make("d(old)");
    // The handler frees the very node being selected while SetSelection is still expanding its
    // parent. The view must notice this and end without a selection rather than keep a pointer to
    // freed memory.
    V->OnExpand = [](TObject*, TzvlTreeNode* D) {
        D->Clear();
        D->AppendText("new");
    };
    V->SetSelection(N("old"));
    EXPECT_EQ(V->Selection(), nullptr);
    EXPECT_EQ(Rows(), "d new");
}

// ---- keys ----------------------------------------------------------------------

TEST_F(TreeViewTest, ArrowKeysMoveTheSelectionAndReportEachChangeOnce)
{
    // An empty start means no selection, and then either arrow picks the first row. At the first
    // or last row the arrow leaves the selection in place and reports no change. A start hidden by
    // a collapse also leads to the first row, not to the neighbour of its parent.
    struct {
        const char* Start;
        bool HideStart;  // collapse the start's parent after selecting it
        TzvlKeyCode Key;
        const char* Selected;
        int Changes;
    } Cases[] = {
        {"", false, kcDown, "a", 1},  {"", false, kcUp, "a", 1},    {"a", false, kcDown, "a1", 1},
        {"a1", false, kcUp, "a", 1},  {"a", false, kcUp, "a", 0},   {"c", false, kcDown, "c", 0},
        {"b", false, kcUp, "a2", 1},  {"a2", false, kcDown, "b", 1}, {"x", true, kcUp, "a", 1},
        {"x", true, kcDown, "a", 1},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(std::string(C.Start) + (C.Key == kcUp ? " up" : " down"));
        Make("a*(a1 a2(x)) b c");
        V->SetSelection(N(C.Start));
        // Collapsing must follow SetSelection, because selecting x expands a2 again.
        if (C.HideStart) N(C.Start)->Parent()->Collapse();
        // The counter is cleared for each case, so that it holds just the changes caused by the
        // key.
        Changes = 0;
        Key(C.Key);
        EXPECT_EQ(Sel(), C.Selected);
        EXPECT_EQ(Changes, C.Changes);
    }
}

TEST_F(TreeViewTest, LeftAndRightCollapseAndExpandTheSelectionOnly)
{
    Make("a*(a1) b(b1)");
    Key(kcLeft);
    Key(kcRight);
    EXPECT_EQ(Rows(), "a a1 b");
    EXPECT_TRUE(Expanded.empty()) << "nothing happens without a selection";

    V->SetSelection(N("a"));
    Key(kcLeft);
    EXPECT_EQ(Rows(), "a b");
    Key(kcRight);
    EXPECT_EQ(Rows(), "a a1 b");
    // The single entry comes from the Right key; the expansion written in the shape string and the
    // Left key add none.
    EXPECT_EQ(Expanded, std::vector<std::string>{"a"});
    EXPECT_EQ(Changes, 0);

    // Modifiers leave the keys to the widget; a lock key is no modifier.
    Key(kcDown, {ssCtrl});
    // With Ctrl or Shift held the selection stays on a, although a1 is the next shown row; Caps
    // Lock alone lets the same key through.
    Key(kcDown, {ssShift});
    EXPECT_EQ(Sel(), "a");
    Key(kcDown, {ssCaps});
    EXPECT_EQ(Sel(), "a1");
}

TEST_F(TreeViewTest, KeysOnAnEmptyTreeSelectNothing)
{
    Make("");
    // Each of these keys has to cope with a missing selection and with a root that has no first
    // child.
    for (TzvlKeyCode K : {kcUp, kcDown, kcLeft, kcRight, kcPgDn}) Key(K);
    EXPECT_EQ(V->Selection(), nullptr);
    EXPECT_EQ(Changes, 0);
    EXPECT_FALSE(V->VScrollBar()->Visible());
}

// ---- scrolling -----------------------------------------------------------------

// Forty top-level nodes n0..n39 in a view 148 pixels high inside its frame.
class TallTreeTest : public TreeViewTest {
protected:
    // The base SetUp has to run first, as Make works on the view created there. The blank after
    // the last name does no harm because Build skips blanks.
    void SetUp() override
    {
        TreeViewTest::SetUp();
        std::string S;
        for (int I = 0; I < 40; ++I) S += "n" + std::to_string(I) + " ";
        Make(S.c_str());
    }
    // The selected row lies wholly inside the node area.
    ::testing::AssertionResult SelectionShown() const
    {
        // Top is measured from the upper edge of the node area, so a row cut off at either end
        // fails, and the message gives its name and offset. A selection must exist.
        const std::int32_t Top = V->NodeTop(V->Selection()) - V->YOffset();
        if (Top >= 0 && Top + H <= V->VisibleHeight()) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << Sel() << " at " << Top;
    }
};

TEST_F(TallTreeTest, TheVerticalBarCoversTheRowsBelowTheView)
{
    TzvlScrollBar* B = V->VScrollBar();
    const std::int32_t VH = V->VisibleHeight();
    EXPECT_EQ(VH, 150 - 2);
    EXPECT_TRUE(B->Visible());
    EXPECT_FALSE(V->HScrollBar()->Visible());
    // The range is the height of all rows plus 16 spare pixels, less the part in view. The page is
    // three quarters of the view in whole numbers: 148 / 4 * 3 is 111. The bar is 16 wide and
    // stands one frame pixel in from the right, hence 17.
    EXPECT_EQ(B->Max(), 40 * H + 16 - VH);
    EXPECT_EQ(B->PageSize(), VH / 4 * 3);
    EXPECT_EQ(B->ScrollStep(), H);
    EXPECT_EQ(B->Left(), 200 - 17);
    EXPECT_EQ(B->Height(), 150 - 2);

    // The bar's own scrolling moves the rows.
    Send(B, ZVL_MSG_SCROLL, MouseP(5, 50, 0, 2));
    // A delta of 2 sent to the bar moves two of its steps, each one row high. The same message
    // sent to the view itself moves by a different step.
    EXPECT_EQ(V->YOffset(), 2 * H);
}

TEST_F(TallTreeTest, KeysKeepTheSelectedRowInView)
{
    // Nothing is selected yet, so this first press selects n0 and the 39 presses of the loop end
    // on n39.
    Key(kcDown);
    for (int I = 1; I < 40; ++I) {
        Key(kcDown);
        ASSERT_TRUE(SelectionShown());
    }
    EXPECT_EQ(Sel(), "n39");
    for (int I = 0; I < 39; ++I) {
        Key(kcUp);
        ASSERT_TRUE(SelectionShown());
    }
    EXPECT_EQ(Sel(), "n0");
    EXPECT_EQ(V->YOffset(), 0);
    // One press to select n0, 39 down and 39 up make 79, with each press reported once.
    EXPECT_EQ(Changes, 79);
}

TEST_F(TallTreeTest, TheWheelStepsByAThirdOfTheViewWhateverTheDelta)
{
    // The view is 148 high, so a step is 49 pixels. Both deltas must give this same step, and the
    // bar's position has to follow the offset.
    const std::int32_t Step = V->VisibleHeight() / 3;
    for (std::int32_t Delta : {1, 100}) {
        SCOPED_TRACE(Delta);
        V->SetScrollWheelDelta(Delta);
        Send(V, ZVL_MSG_SCROLL, MouseP(50, 50, 0, 1));
        EXPECT_EQ(V->YOffset(), Step);
        EXPECT_EQ(V->VScrollBar()->Position(), Step);
        Send(V, ZVL_MSG_SCROLL, MouseP(50, 50, 0, -1));
        EXPECT_EQ(V->YOffset(), 0);
    }
    // Sixty steps of 49 are 2940 pixels, enough to run past the end for rows up to 76 pixels high,
    // so the offset must stop at the end of the range.
    for (int I = 0; I < 60; ++I) Send(V, ZVL_MSG_SCROLL, MouseP(50, 50, 0, 1));
    EXPECT_EQ(V->YOffset(), 40 * H + 16 - V->VisibleHeight());
    EXPECT_EQ(V->VScrollBar()->Position(), V->YOffset());
    Send(V, ZVL_MSG_SCROLL, MouseP(50, 50, 0, -3));
    EXPECT_EQ(V->YOffset(), 40 * H + 16 - V->VisibleHeight() - Step) << "a large delta is still one step";
}

TEST_F(TallTreeTest, ARangeThatShrinksBringsTheOffsetBack)
{
    std::string S = "top*(";
    for (int I = 0; I < 20; ++I) S += "c" + std::to_string(I) + " ";
    S += ")";
    for (int I = 0; I < 20; ++I) S += " d" + std::to_string(I);
    Make(S.c_str());
    // Collapsing top hides its 20 children and leaves 21 of the 41 rows, which gives this smaller
    // end of the range.
    const std::int32_t ShrunkMax = 21 * H + 16 - V->VisibleHeight();
    V->SetSelection(N("d19"));
    // Without this condition the test would prove nothing, as an offset already inside the smaller
    // range has no reason to move.
    ASSERT_GT(V->YOffset(), ShrunkMax);
    N("top")->Collapse();
    V->Redraw();
    EXPECT_TRUE(V->VScrollBar()->Visible());
    EXPECT_EQ(V->YOffset(), ShrunkMax);
    EXPECT_EQ(V->YOffset(), V->VScrollBar()->Position());

    // A single row fits into the view, so the bar disappears and the offset has to return to zero
    // with it; otherwise the row would stay scrolled out of sight.
    Make("only");
    EXPECT_FALSE(V->VScrollBar()->Visible());
    EXPECT_EQ(V->YOffset(), 0);
}

TEST_F(TreeViewTest, AWideRowBringsTheHorizontalBar)
{
    Make("short");
    EXPECT_FALSE(V->HScrollBar()->Visible());
    // The node is renamed, so later lookups must use the new text.
    N("short")->SetText(std::string(60, 'W'));
    V->LayoutScrollBars();
    TzvlScrollBar* B = V->HScrollBar();
    ASSERT_TRUE(B->Visible());
    // The content reaches from the left edge of level 1 across the widest row, plus 4 pixels.
    EXPECT_EQ(V->ContentWidth(), V->ColumnLeft(1) + V->NodeWidth(N(std::string(60, 'W'))) + 4);
    EXPECT_EQ(B->Max(), V->ContentWidth() + 16 - V->VisibleWidth());
    EXPECT_EQ(B->Top(), 150 - 17);
    // The horizontal bar takes 16 pixels from the node area, leaving 132 of the 148.
    EXPECT_EQ(V->VisibleHeight(), 150 - 2 - 16);
    Send(B, ZVL_MSG_SCROLL, MouseP(50, 5, 0, 1));
    // One step of this bar is a single pixel, unlike the vertical bar, whose step is a row.
    EXPECT_EQ(V->XOffset(), 1);
}

// ---- mouse ---------------------------------------------------------------------

TEST_F(TreeViewTest, ClicksSelectRowsAndToggleExpanders)
{
    Make("a(a1) h+ c");
    // This handler adds a child when the node has none, so h gets its child on the first expansion
    // and would not get a second one later.
    V->OnExpand = [this](TObject*, TzvlTreeNode* M) {
        Expanded.push_back(M->Text());
        if (!M->FirstChild()) M->AppendText(M->Text() + "1");
    };
    Click(TextX(1), RowY(2));
    EXPECT_EQ(Sel(), "c");
    EXPECT_EQ(Changes, 1);

    Click(BoxX(1), RowY(1));  // the plus of a node whose children come on expansion
    EXPECT_EQ(Expanded, std::vector<std::string>{"h"});
    EXPECT_EQ(Rows(), "a h h1 c");
    // The same box now collapses h. The child h1 stays in the tree but no longer has a row.
    Click(BoxX(1), RowY(1));
    EXPECT_EQ(Rows(), "a h c");
    Click(BoxX(1), RowY(2));  // a leaf has no box
    EXPECT_EQ(Rows(), "a h c");
    EXPECT_EQ(Sel(), "c");
    EXPECT_EQ(Changes, 1) << "toggling leaves the selection";

    Click(TextX(1), RowY(3));  // below the last row
    EXPECT_EQ(Sel(), "c");
    // Rows start at Y 1 inside the frame, so Y 0 hits none of them. Unlike the space below the
    // last row, it clears the selection, and this is the second change counted.
    Click(TextX(1), 0);  // the strip above the first row
    EXPECT_EQ(V->Selection(), nullptr);
    EXPECT_EQ(Changes, 2);
}

TEST_F(TreeViewTest, ADoubleClickTogglesTheSelectedNodeOnce)
{
    Make("a(a1) b");
    int Doubles = 0;
    V->OnDoubleClick = [&](TObject*, TMouseButton, TShiftState, const TPoint&) { ++Doubles; };
    Click(TextX(1), RowY(0));
    // The short advance puts the next press close enough to the click before it to count as a
    // double click; Click could not be used here because it advances by 1000.
    zvl::TestClock::Advance(100);
    Send(V, ZVL_MSG_MOUSEDOWN, MouseP(TextX(1), RowY(0)));
    Send(V, ZVL_MSG_MOUSEUP, MouseP(TextX(1), RowY(0)));
    EXPECT_EQ(Doubles, 1);
    // The branch must be open at the end: a second toggle from the same double click would close
    // it again. The one change belongs to the first click.
    EXPECT_EQ(Rows(), "a a1 b");
    EXPECT_EQ(Expanded, std::vector<std::string>{"a"});
    EXPECT_EQ(Changes, 1);
}

// Makes an image filled with one colour. The upload comes last, once the pixels are set, so that
// the native image receives them.
TzvlImage* SolidImage(std::int32_t W, std::int32_t Hgt, std::uint32_t Color)
{
    auto* I = New<TzvlImage>();
    I->AllocatePixels(32, W, Hgt);
    for (std::int32_t Y = 0; Y < Hgt; ++Y)
        for (std::int32_t X = 0; X < W; ++X) I->SetPixelValue(X, Y, Color);
    I->UploadToNative();
    return I;
}

TEST_F(TreeViewTest, AClickOnTheStateImageSelectsAndReportsTheNode)
{
    Make("a b");
    auto* States = New<TzvlImageList>();
    States->AddImage(SolidImage(16, 16, 0xFF0000), 0);
    N("b")->SetStateImageIndex(0);
    V->SetStateImageList(States);
    std::vector<std::string> Clicked;
    V->OnStateImageClicked = [&](TObject*, TzvlTreeNode* M) { Clicked.push_back(M->Text()); };

    // This row has a state image index and a list, but images are still switched off, so the click
    // just selects the row.
    Click(V->ColumnLeft(1) + 16, RowY(1));
    EXPECT_TRUE(Clicked.empty()) << "state images count only while shown";
    V->SetShowImages(true);
    Click(V->ColumnLeft(1) + 16, RowY(0));
    Click(V->ColumnLeft(1) + 17, RowY(1));
    // The image area still includes offset 16 from the column's left and ends before 17, so the
    // click on b is not reported. Row a is reported although no state image was set for it: the
    // position decides, not the node's index.
    EXPECT_EQ(Clicked, (std::vector<std::string>{"a"}));
    EXPECT_EQ(Sel(), "b");
    // The view is detached before the list is freed, so that it keeps no pointer to it.
    V->SetStateImageList(nullptr);
    Free(States);
}

TEST_F(TreeViewTest, ColumnBordersResizeOnReleaseAtAnyHeight)
{
    Make("a*(a1) b");
    V->SetShowColumns(true);
    const std::int32_t Y = 120;  // far below the header row
    // The border of column 1 lies at X 15, and a press one pixel beside it still takes hold of it.
    Send(V, ZVL_MSG_MOUSEDOWN, MouseP(16, Y));
    Send(V, ZVL_MSG_MOUSEMOVE, MouseP(36, Y));
    EXPECT_EQ(V->GetColumnWidth(1), 15) << "nothing changes before the release";
    Send(V, ZVL_MSG_MOUSEUP, MouseP(35, Y));
    // The width comes from where the button is released, not from the distance dragged: moving
    // from 16 to 35 would have given 15 + 19, which is 34.
    EXPECT_EQ(V->GetColumnWidth(1), 35);
    EXPECT_EQ(V->ColumnLeft(2), 35 + 15);
    EXPECT_EQ(V->GetColumnWidth(0), 15);

    zvl::TestClock::Advance(1000);
    Send(V, ZVL_MSG_MOUSEDOWN, MouseP(49, Y));  // the border of column 2 at 50
    // Column 2 starts at 35, so this release would mean a negative width; it is held at 1.
    Send(V, ZVL_MSG_MOUSEUP, MouseP(-500, Y));
    EXPECT_EQ(V->GetColumnWidth(2), 1) << "a drag past the column's left edge";

    // A press away from a border is a click on a row.
    Click(TextX(2) + 5, 1 + V->ColumnHeaderHeight() + H + H / 2);
    // With widths 35 and 1 the click lands at X 46, ten pixels right of the border at 36. The
    // header height is added by hand because RowY leaves it out.
    EXPECT_EQ(Sel(), "a1");
    EXPECT_EQ(V->GetColumnWidth(1), 35);
}

TEST_F(TreeViewTest, ColumnWidthsDefaultAndSumIntoLevelLefts)
{
    // A level's left is the sum of the widths of columns 1 up to that level, so level 3 starts at
    // 45. Level 0 and negative levels start at 0.
    EXPECT_EQ(V->ColumnLeft(0), 0);
    EXPECT_EQ(V->ColumnLeft(-3), 0);
    EXPECT_EQ(V->ColumnLeft(1), 15);
    EXPECT_EQ(V->ColumnLeft(3), 45);
    V->SetColumnWidth(2, 40);
    EXPECT_EQ(V->GetColumnWidth(1), 15) << "entries made on the way take the default";
    EXPECT_EQ(V->ColumnLeft(3), 15 + 40 + 15);
    V->SetDefaultColumnWidth(3);
    EXPECT_EQ(V->DefaultColumnWidth(), 15) << "below 4 is ignored";
    V->SetDefaultColumnWidth(20);
    // Setting column 2 earlier also created column 1 with 15, and both keep their values. Only
    // columns 3 and 4 take the new default, which gives 95.
    EXPECT_EQ(V->ColumnLeft(4), 15 + 40 + 20 + 20) << "listed entries keep their width";
}

TEST_F(TreeViewTest, NodeWidthsKeepRoomForImagesThatAreMissing)
{
    Make("t");
    TzvlTreeNode* T = N("t");
    // Each case is measured against this width of the bare text plus 4 pixels, so Extra holds just
    // what the images add.
    const std::int32_t Text = V->Font()->MeasureText("t") + 4;
    auto* Images = New<TzvlImageList>();
    auto* States = New<TzvlImageList>();
    // The second argument is the index by which nodes refer to the image, so 3 is valid even
    // though the list holds a single image.
    Images->AddImage(SolidImage(20, 16, 0x00FF00), 3);
    States->AddImage(SolidImage(16, 16, 0x0000FF), 0);
    // An index of -1 and an index the list lacks differ: -1 keeps the indent of 16 + 2, while 7
    // adds nothing. Node and state images add up, so the last case is 22 + 18, or 40.
    struct {
        bool Show, WithImages, WithStates, Indent;
        std::int32_t Image, State, Extra;
    } Cases[] = {
        {false, true, true, true, 3, 0, 0},            // images not shown
        {true, false, false, true, -1, -1, 0},         // no list at all
        {true, true, false, true, 3, -1, 22},          // the image's width + 2
        {true, true, false, true, -1, -1, 18},         // NoImageIndent + 2
        {true, true, false, false, -1, -1, 0},         // no room kept
        {true, true, false, true, 7, -1, 0},           // an index the list lacks
        {true, false, true, true, -1, 0, 18 + 18},     // no node list still indents
        {true, true, true, true, 3, 0, 22 + 18},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(testing::Message() << C.Show << C.WithImages << C.WithStates << C.Indent << C.Image << C.State);
        // Every property is set in each case, so no setting carries over from the one before.
        V->SetShowImages(C.Show);
        V->SetImageList(C.WithImages ? Images : nullptr);
        V->SetStateImageList(C.WithStates ? States : nullptr);
        V->SetIndentNodeWithNoImage(C.Indent);
        T->SetImageIndex(C.Image);
        T->SetStateImageIndex(C.State);
        EXPECT_EQ(V->NodeWidth(T), Text + C.Extra);
        // Painting has no expectation of its own; it runs the drawing code with each combination,
        // missing images included.
        V->Redraw();
    }
    V->SetImageList(nullptr);
    V->SetStateImageList(nullptr);
    Free(Images);
    Free(States);
}

// ---- lifetime and properties ---------------------------------------------------

TEST_F(TreeViewTest, AViewAddedToAShownFormShowsAtOnce)
{
    auto* Late = New<TzvlTreeView>(F);
    // No Pump comes between creation and check, so the view has to be shown with its native window
    // as soon as its owner is given.
    EXPECT_TRUE(Late->IsShown());
    EXPECT_TRUE(Late->HasNativeWindow());
}

TEST_F(TreeViewTest, NothingRepaintsWhileUpdating)
{
    Make("a b");
    int Paints = 0;
    V->OnPaint = [&](TObject*) { ++Paints; };
    // Each of the four calls below changes something visible, and none of them may paint while
    // updating is on.
    V->SetUpdating(true);
    V->SetShowColumns(true);
    V->SetPosition(10, 10, 180, 140);
    V->SetSelection(N("b"));
    Key(kcUp);
    EXPECT_EQ(Paints, 0);
    V->SetUpdating(false);
    V->Redraw();
    // Ending the update and the explicit Redraw together give one paint; the suppressed ones are
    // not made up for.
    EXPECT_EQ(Paints, 1);
}

TEST(TreeViewProps, PublishesItsTableWithTheDefaults)
{
    const zvl::TClassInfo& C = TzvlTreeView::StaticClassInfo();
    std::vector<std::string> Names;
    for (const zvl::TPropInfo* P : C.Properties()) Names.push_back(P->Name());
    // The comparison covers the order as well as the names, with events after the other
    // properties, so publishing or moving a property means changing this list.
    EXPECT_EQ(Names, (std::vector<std::string>{
                         "Name", "Tag", "HelpContext", "HelpKeyword", "HelpType", "Align", "BackgroundColor", "DefaultColumnWidth", "Enabled", "FontDesc", "Hint",
                         "IndentNodeWithNoImage", "NoImageIndent", "ParentShowHint", "ScrollWheelDelta", "ShowColumns",
                         "ShowHint", "ShowImages", "TabOrder", "TextColor", "TreeLineColor", "TreeLineStyle", "OnChange",
                         "OnDoubleClick", "OnExpand", "OnKeyChar", "OnKeyPress", "OnShowHint", "OnStateImageClicked"}));
    // Defaults are stored as 32-bit signed ordinals: booleans as 0 or 1, enumerations by value.
    // The colours have their top bit set, so they need the cast.
    struct {
        const char* Name;
        std::int32_t Default;
    } Defaults[] = {{"BackgroundColor", std::int32_t(0x80000011)}, {"DefaultColumnWidth", 15}, {"NoImageIndent", 16},
                    {"ScrollWheelDelta", 15}, {"TreeLineColor", std::int32_t(0x80000004)}, {"TreeLineStyle", lsDot},
                    {"ShowImages", 0}, {"IndentNodeWithNoImage", 1}};
    for (const auto& D : Defaults) EXPECT_EQ(C.FindProperty(D.Name)->DefaultValue(), D.Default) << D.Name;

    auto* V = New<TzvlTreeView>(nullptr);
    // The table's defaults are checked against a new object as well, since the values set on
    // construction could drift away from the declared ones.
    for (const auto& D : Defaults) EXPECT_TRUE(C.FindProperty(D.Name)->IsDefaultValue(V)) << D.Name;
    // The name is given in lower case on purpose: properties are found regardless of case. Two
    // columns of 22 then put level 2 at 44.
    zvl::SetOrdProp(V, "defaultcolumnwidth", 22);
    EXPECT_EQ(V->ColumnLeft(2), 44);
    zvl::SetEnumProp(V, "TreeLineStyle", "lsSolid");
    EXPECT_EQ(V->TreeLineStyle(), lsSolid);
    zvl::SetStrProp(V, "FontDesc", "Liberation Sans-20");
    EXPECT_EQ(V->FontDesc(), "Liberation Sans-20");
    EXPECT_GT(V->RowHeight(), V->ColumnHeaderHeight()) << "the header keeps the first font's height";
    // A value out of range must raise an error instead of being cut down to fit. The expectation
    // catches the exception, so the view, which has no owner, is still freed below.
    EXPECT_THROW(zvl::SetOrdProp(V, "DefaultColumnWidth", 70000), EPropertyError);
    Free(V);
}

} // namespace
