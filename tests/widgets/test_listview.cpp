// The list view without a display: the shared item collection and its
// lifetime, the focus row and the keys, selection by click, Ctrl and Shift
// with the events it reports, hit tests and scrolling into view, header
// clicks and border dragging, the scroll-bar ranges and the published list.
// Without fonts a row is 4 pixels high and the header 10.
#include "zvl_imagelist.h"
#include "zvl_listview.h"
#include "zvl_props.h"
#include "zvl_scrollbar.h"

#include "../core/zvl_widgettest.h"

#include <set>
#include <string>
#include <vector>

// Each test drives one list view of 200 by 100 pixels by sending it mouse and key messages or
// calling its methods, then reads back focus, selection, scroll positions and recorded events. The
// fixture's handler turns selection changes into strings such as "+2" and "-2", which tests clear
// before the steps they want to check. Filling the list also updates the scroll bars, because row
// rectangles, and so the y of simulated clicks, depend on the scroll position. Many tables run as
// one sequence on the same view, so a row's expected result can depend on the rows before it.
ZVL_NO_DISPLAY();

namespace {

using wtest::Key;
using wtest::Mouse;
using wtest::Send;

// Makes the destruction of a collection observable by raising a counter in its destructor. The
// counter is held by reference, so the collection has to be destroyed before the caller's int goes
// out of scope.
class TCountedItems : public TzvlLVItems {
public:
    explicit TCountedItems(int& AFreed) : FFreed(AFreed) {}
    ~TCountedItems() override { ++FFreed; }

private:
    int& FFreed;
};

class ListView : public ::testing::Test {
protected:
    void SetUp() override
    {
        // With a border of 2 and a header of 10, the first row starts at y = 12. The three columns
        // start at x = 2, 52 and 102 and end at 152, which leaves blank space on the right for
        // clicks that hit no item.
        LV->SetPosition(0, 0, 200, 100);
        for (int I = 0; I < 3; ++I) LV->Columns()->Add()->SetWidth(50);
        LV->OnSelectionChanged = [this](TzvlListView*, TzvlLVItem* Item, std::int32_t Index, bool Sel) {
            // Runs on every reported change, so a test that only looks at Events still checks that
            // item and index belong together.
            EXPECT_EQ(LV->Items()->IndexOf(Item), Index);
            Events.push_back((Sel ? "+" : "-") + std::to_string(Index));
        };
    }
    // The view is created without an owner, so it has to be freed here. Events is still alive at
    // this point, as fixture members are destroyed after TearDown.
    void TearDown() override { Free(LV); }

    // Items "item n"; the bars take their places as a paint would place them.
    void Fill(int N)
    {
        for (int I = 0; I < N; ++I) LV->Items()->Add()->SetCaption("item " + std::to_string(I));
        LV->UpdateScrollBars();
    }
    // Asks about each row separately and returns row numbers, so the result follows items that
    // moved because of an insert or a delete.
    std::set<int> SelectedRows() const
    {
        std::set<int> S;
        for (int I = 0; I < LV->Items()->Count(); ++I)
            if (LV->Selected(LV->Items()->Item(I))) S.insert(I);
        return S;
    }
    // A y inside a row that is in view.
    std::int32_t RowY(int Row) const { return LV->ItemRect(Row).Top + 1; }
    // The row's y is worked out anew for the release, so if the press scrolled the list, the
    // release still lands on the same row.
    void ClickRow(int Row, TShiftState Shift = {})
    {
        Send(LV, ZVL_MSG_MOUSEDOWN, Mouse(10, RowY(Row), 1, Shift));
        Send(LV, ZVL_MSG_MOUSEUP, Mouse(10, RowY(Row), 1, Shift));
    }
    void Press(TzvlKeyCode K, TShiftState Shift = {}) { Send(LV, ZVL_MSG_KEYPRESS, Key(K, Shift)); }
    // The middle of the header, 2 + 10 / 2 = 7 with the sizes used here.
    std::int32_t HeaderY() const { return 2 + LV->HeaderHeight() / 2; }

    TzvlListView* LV = New<TzvlListView>(nullptr);
    std::vector<std::string> Events;
};

TEST_F(ListView, ACollectionFreesItselfWithItsLastViewOnly)
{
    // A local that the counted collection refers to. The test replaces that collection before it
    // returns, so TearDown does not destroy it after this int is gone.
    int Freed = 0;
    auto* Shared = New<TCountedItems>(Freed);
    auto* Other = New<TzvlListView>(nullptr);
    LV->SetItems(Shared);
    Other->SetItems(Shared);
    EXPECT_EQ(Shared->ViewerCount(), 2);
    // Its own collection again: nothing changes.
    LV->SetItems(LV->Items());
    EXPECT_EQ(LV->Items(), Shared);
    // Freeing one of two viewers must leave the collection alive; adding an item afterwards and
    // reading it through the other view shows that it is still usable.
    Free(Other);
    EXPECT_EQ(Freed, 0);
    Shared->Add()->SetCaption("still here");
    EXPECT_EQ(LV->Items()->Item(0)->Caption(), "still here");
    auto* Replacement = New<TzvlLVItems>();
    // The view was the last viewer of the shared collection, so switching to another one destroys
    // it at once.
    LV->SetItems(Replacement);
    EXPECT_EQ(Freed, 1);
    EXPECT_EQ(LV->Items(), Replacement);
}

TEST_F(ListView, IndexOfFindsEveryItemWhateverTheCachedPosition)
{
    Fill(300);
    TzvlLVItems* Items = LV->Items();
    // The order mixes steps to a neighbour, a step back, long jumps and both ends, so a search
    // that starts from the last position found has to work in both directions and from far away.
    for (int I : {150, 151, 152, 151, 5, 298, 299, 120, 0, 200, 101}) {
        SCOPED_TRACE(I);
        EXPECT_EQ(Items->IndexOf(Items->Item(I)), I);
    }
    // An item that was never added must give -1 after a full search, not the position found last.
    auto* Stranger = New<TzvlLVItem>(nullptr);
    EXPECT_EQ(Items->IndexOf(Stranger), -1);
    Free(Stranger);
    // 300 items have indexes 0 to 299, so 300 is the first one out of range.
    EXPECT_THROW(Items->Item(300), EListError);
}

TEST_F(ListView, DeletingItemsKeepsSelectionAndFocusOnLiveItemsOfEveryView)
{
    auto* Other = New<TzvlListView>(nullptr);
    Other->SetItems(LV->Items());
    Fill(5);
    LV->SetMultiSelect(true);
    // Ctrl clicks toggle, so rows 1 and 3 end up selected together and the focus stays on row 3.
    for (int R : {1, 3}) ClickRow(R, {ssCtrl});
    Other->SetSelected(LV->Items()->Item(3), true);
    Other->SetItemIndex(4);
    // Cleared after the clicks, so the final check covers only the delete, the insert and the
    // clear: none of these reports a selection change.
    Events.clear();
    // Row 3 is selected in both views and focused in the first. The other view has its focus on
    // item 4, which moves up to row 3, so both views end with focus index 3 for different reasons.
    LV->Items()->Delete(3);
    EXPECT_EQ(SelectedRows(), std::set<int>({1}));
    EXPECT_EQ(LV->ItemIndex(), 3);  // the row that took the deleted one's place
    EXPECT_EQ(Other->SelectionCount(), 0);
    EXPECT_EQ(Other->ItemIndex(), 3);
    // Inserting in front moves everything down by one: the selected item goes from row 1 to 2 and
    // the focus from 3 to 4. Both follow the item, not the number.
    LV->Items()->Insert(0)->SetCaption("new");
    EXPECT_EQ(SelectedRows(), std::set<int>({2}));
    EXPECT_EQ(LV->ItemIndex(), 4);
    LV->Items()->Clear();
    EXPECT_EQ(LV->SelectionCount(), 0);
    EXPECT_EQ(LV->ItemIndex(), -1);
    EXPECT_TRUE(Events.empty());
    Free(Other);
}

TEST_F(ListView, SubItemsTellTheViewOnlyAboutInsertsObjectsAndImages)
{
    Fill(2);
    int Changes = 0;
    struct TCounter : IzvlLVItemsViewer {
        int& N;
        explicit TCounter(int& AN) : N(AN) {}
        void ItemDeleted(TzvlLVItem*, std::int32_t) override {}
        void ItemAdded(std::int32_t) override {}
        // A notice for row 1 counts 1 and one for another row counts 100, so a notice with the
        // wrong index cannot pass as one of the expected five.
        void ItemChanged(std::int32_t I) override { N += I == 1 ? 1 : 100; }
        void ItemsCleared() override {}
    } Counter(Changes);
    // Registered after the rows are filled in. The viewer lives on the stack, so it has to be
    // removed again before the test ends, while the list is still alive.
    LV->Items()->AddViewer(&Counter);
    TzvlLVItem* Item = LV->Items()->Item(1);
    TzvlListViewSubItems* Sub = Item->SubItems();
    Sub->Add("a");             // 1
    Sub->AddObject("b", LV);   // 2
    Sub->Put(0, "changed");    // no
    Sub->PutObject(0, LV);     // 3
    Sub->SetImageIndex(1, 7);  // 4
    Sub->Exchange(0, 1);       // no
    Sub->Delete(0);            // no
    Item->SetCaption("quiet"); // no
    Item->SetImageIndex(2);    // 5
    Item->SetImageIndex(2);    // no
    EXPECT_EQ(Changes, 5);
    // Exchange puts "b" with its image 7 in front and Delete removes both. What is left at 0 is
    // "changed", which never had an image, hence -1.
    EXPECT_EQ(Sub->Get(0), "changed");
    EXPECT_EQ(Sub->ImageIndex(0), -1);
    LV->Items()->RemoveViewer(&Counter);
}

TEST_F(ListView, ItemIndexTakesOnlyRowsOfTheList)
{
    Fill(5);
    const struct {
        std::int32_t Set, Expected;
    } Cases[] = {{2, 2}, {5, 2}, {-2, 2}, {4, 4}, {-1, -1}, {0, 0}};
    for (const auto& C : Cases) {
        LV->SetItemIndex(C.Set);
        EXPECT_EQ(LV->ItemIndex(), C.Expected) << C.Set;
    }
}

TEST_F(ListView, NavigationKeysMoveTheFocusWithinTheRows)
{
    // Without the horizontal bar the range reaches the last row whole.
    LV->HScrollBar()->SetVisible(false);
    Fill(40);
    // The number of whole rows that fit; Page Down from row 3 moves by exactly this many.
    const std::int32_t Page = LV->VisibleHeight() / LV->ItemHeight();
    const struct {
        std::int32_t From;
        TzvlKeyCode Key;
        std::int32_t To;
    } Cases[] = {{-1, kcDown, 0}, {-1, kcUp, -1}, {0, kcUp, 0}, {39, kcDown, 39}, {39, kcPgDn, 39},
                 {3, kcPgUp, 0}, {3, kcPgDn, 3 + Page}, {38, kcPgDn, 39}, {17, kcHome, 0}, {17, kcEnd, 39}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(std::to_string(C.From) + " key " + std::to_string(C.Key));
        LV->SetItemIndex(C.From);
        Press(C.Key);
        EXPECT_EQ(LV->ItemIndex(), C.To);
        if (C.To >= 0) {
            // The selection is checked only when the focus moved. Setting the index beforehand
            // does not select the row, so a key that goes nowhere may leave an earlier case's
            // selection in place.
            if (C.To != C.From) {
                EXPECT_EQ(SelectedRows(), std::set<int>({C.To}));
            }
            // The focused row lies wholly in view.
            const TzvlRect R = LV->ItemRect(C.To);
            EXPECT_GE(R.Top, 2 + LV->HeaderHeight());
            EXPECT_LE(R.BottomEdge(), 2 + LV->HeaderHeight() + LV->VisibleHeight() - 1);
        }
    }
}

TEST_F(ListView, KeysOnAnEmptyListFocusNothingButAreConsumed)
{
    // Called directly rather than through a message, so that the consumed flag can be read.
    // Navigation keys are swallowed even with no row to go to, while a letter is left for others
    // to handle.
    for (TzvlKeyCode K : {kcDown, kcUp, kcPgUp, kcPgDn, kcHome, kcEnd, kcEnter, kcLeft, kcRight, TzvlKeyCode('A')}) {
        TShiftState S;
        bool Consumed = false;
        LV->ProcessKeyPress(K, S, Consumed);
        EXPECT_EQ(Consumed, K != 'A') << K;
        EXPECT_EQ(LV->ItemIndex(), -1) << K;
    }
}

TEST_F(ListView, EnterActivatesTheFocusedItemOnlyWithoutModifiers)
{
    Fill(3);
    std::vector<std::string> Activated;
    LV->OnItemActivate = [&](TzvlListView*, TzvlLVItem* Item) { Activated.push_back(Item->Caption()); };
    // Nothing is focused yet, so this Enter must activate nothing.
    Press(kcEnter);
    LV->SetItemIndex(2);
    Press(kcEnter, {ssCtrl});
    Press(kcEnter, {ssShift});
    Press(kcEnter);
    // The double-click message by itself activates nothing: "item 1" is missing from the expected
    // list. Activation comes from the two full clicks that follow.
    Send(LV, ZVL_MSG_DOUBLECLICK, Mouse(10, RowY(1), 1));
    // A double click is a second release soon after a first one.
    wtest::Click(LV, 10, RowY(0));
    wtest::Click(LV, 10, RowY(0));
    EXPECT_EQ(Activated, std::vector<std::string>({"item 2", "item 0"}));
}

TEST_F(ListView, ClicksCtrlAndShiftBuildTheSelection)
{
    Fill(6);
    LV->SetMultiSelect(true);
    const TShiftState None, Ctrl{ssCtrl}, Shift{ssShift}, Both{ssCtrl, ssShift};
    // Each step starts from the state the previous one left. Row 3 shows what a range keeps: it is
    // already selected when the Shift range from row 1 begins, so that range reports only 2, 4 and
    // 5. When the range then turns to row 0, rows 2, 4 and 5 are dropped and row 3 stays.
    const struct {
        int Row;
        TShiftState Shift;
        std::set<int> Selected;
        std::vector<std::string> Events;
    } Steps[] = {
        {2, None, {2}, {"+2"}},
        {2, Ctrl, {}, {"-2"}},
        // Row 2, focused and unselected, anchors the range and keeps its state.
        {4, Shift, {3, 4}, {"+3", "+4"}},
        {5, Shift, {3, 4, 5}, {"+5"}},
        {3, Shift, {3}, {"-4", "-5"}},
        // Shift is up again: the next range starts at the focus then, row 1.
        {1, Ctrl, {1, 3}, {"+1"}},
        {1, Ctrl, {3}, {"-1"}},
        {5, Shift, {2, 3, 4, 5}, {"+2", "+4", "+5"}},
        // The toggle first, then the range replaces the selection.
        {0, Both, {0, 3}, {"+0", "-2", "-4", "-5"}},
        {2, None, {2}, {"-0", "-3", "+2"}},
    };
    for (const auto& S : Steps) {
        SCOPED_TRACE(S.Row);
        Events.clear();
        ClickRow(S.Row, S.Shift);
        EXPECT_EQ(LV->ItemIndex(), S.Row);
        EXPECT_EQ(SelectedRows(), S.Selected);
        // Compared as multisets: the number of events matters, so a duplicate fails, but the order
        // within one click does not.
        std::multiset<std::string> Got(Events.begin(), Events.end()), Want(S.Events.begin(), S.Events.end());
        EXPECT_EQ(Got, Want);
    }
}

TEST_F(ListView, WithoutMultiSelectAClickSelectsOneRowAndEmptySpaceNone)
{
    Fill(4);
    ClickRow(1);
    // With single selection, Ctrl and Shift change nothing: the clicked row replaces the selected
    // one.
    ClickRow(3, {ssCtrl});
    EXPECT_EQ(SelectedRows(), std::set<int>({3}));
    ClickRow(0, {ssShift});
    EXPECT_EQ(SelectedRows(), std::set<int>({0}));
    Events.clear();
    // Below the last row and right of the last column.
    Send(LV, ZVL_MSG_MOUSEDOWN, Mouse(10, RowY(3) + 3 * LV->ItemHeight(), 1));
    EXPECT_EQ(SelectedRows(), std::set<int>());
    // A press on empty space clears the selection but leaves the focus where it was.
    EXPECT_EQ(LV->ItemIndex(), 0);
    ClickRow(2);
    // x = 2 + 150 + 5 = 157, past the last column but level with row 2, so the row's height alone
    // is not enough to hit an item.
    Send(LV, ZVL_MSG_MOUSEDOWN, Mouse(2 + LV->TotalColumnWidth() + 5, RowY(2), 1));
    EXPECT_EQ(SelectedRows(), std::set<int>());
    EXPECT_EQ(Events, std::vector<std::string>({"-0", "+2", "-2"}));
}

TEST_F(ListView, ShiftWithKeysExtendsCtrlOnlyMovesTheFocus)
{
    Fill(8);
    LV->SetMultiSelect(true);
    ClickRow(1);
    Press(kcDown, {ssShift});
    Press(kcDown, {ssShift});
    EXPECT_EQ(SelectedRows(), std::set<int>({1, 2, 3}));
    // Ctrl moves the focus to row 4 without touching the selection and ends the range, so the
    // anchor goes back to -1.
    Press(kcDown, {ssCtrl});
    EXPECT_EQ(LV->ItemIndex(), 4);
    EXPECT_EQ(SelectedRows(), std::set<int>({1, 2, 3}));
    EXPECT_EQ(LV->ShiftAnchor(), -1);
    // A new range starts at row 4. As the anchor it keeps its unselected state, rows 5 to 7 are
    // added, and rows 1 to 3 stay because they were selected before the range began.
    Press(kcEnd, {ssShift});
    EXPECT_EQ(SelectedRows(), std::set<int>({1, 2, 3, 5, 6, 7}));
    LV->SetSelectionFollowsFocus(false);
    // With selection no longer following focus, a plain key still clears the old selection but
    // does not select the row it reaches.
    Press(kcHome);
    EXPECT_EQ(LV->ItemIndex(), 0);
    EXPECT_EQ(SelectedRows(), std::set<int>());
}

TEST_F(ListView, KeyReleaseIsConsumedOnlyWhenShiftChanges)
{
    Fill(3);
    // Each state is compared with the one before it, so the order matters: the empty state equals
    // the starting one, the second {ssShift} repeats the first, and {ssCtrl} differs again.
    const struct {
        TShiftState Shift;
        bool Consumed;
    } Steps[] = {{{}, false}, {{ssShift}, true}, {{ssShift}, false}, {{ssCtrl}, true}};
    for (const auto& S : Steps) {
        TzvlKeyCode K = 'X';
        TShiftState Sh = S.Shift;
        bool Consumed = false;
        LV->ProcessKeyRelease(K, Sh, Consumed);
        EXPECT_EQ(Consumed, S.Consumed);
    }
}

TEST_F(ListView, HitTestsAndRowRectanglesFollowTheScrollPositions)
{
    LV->Columns()->Column(2)->SetWidth(300);
    Fill(100);
    const std::int32_t IH = LV->ItemHeight(), Top = 2 + LV->HeaderHeight();
    // Scrolls by 3 * 4 + 1 = 13, so row 3 is cut by one pixel. The first line below the header
    // gives (0 + 13) / 4 = 3, and three pixels lower (3 + 13) / 4 = 4.
    LV->VScrollBar()->SetPosition(3 * IH + 1);
    LV->HScrollBar()->SetPosition(7);
    EXPECT_EQ(LV->ItemIndexAt(Top - 1), -1);
    EXPECT_EQ(LV->ItemIndexAt(Top), 3);
    EXPECT_EQ(LV->ItemIndexAt(Top + IH - 1), 4);
    const TzvlRect R = LV->ItemRect(4);
    EXPECT_EQ(R.Top, Top + IH - 1);
    EXPECT_EQ(R.Left, 2 - 7);
    EXPECT_EQ(R.Width, 400);
    EXPECT_EQ(R.Height, IH);
    EXPECT_EQ(LV->ItemAt(10, Top), LV->Items()->Item(3));
    // The columns are 50 + 50 + 300 = 400 wide and shifted left by 7, so x = 395 still hits the
    // row and 396 misses it.
    EXPECT_EQ(LV->ItemAt(2 + 400 - 7, Top), LV->Items()->Item(3));
    EXPECT_EQ(LV->ItemAt(2 + 400 - 7 + 1, Top), nullptr);
    LV->VScrollBar()->SetPosition(LV->VScrollBar()->Max());
    // At the maximum there is blank space below the last row, and a point there must give -1 and
    // not an index past the end.
    EXPECT_EQ(LV->ItemIndexAt(LV->Height() - 3), -1);
}

TEST_F(ListView, MakeItemVisibleScrollsOnlyWhenTheRowIsOutOfView)
{
    Fill(100);
    const std::int32_t IH = LV->ItemHeight(), VH = LV->VisibleHeight();
    // Rows below the view are scrolled until their bottom edge fits: row 60 ends at 61 * 4 = 244,
    // less the visible height. Rows above are aligned at the top: row 10 gives 40. At position 5
    // row 1 has lost one pixel, which moves the list to 4 unless a partly visible row is accepted.
    // Row 50 is entirely out of view, so it is brought in whole even then.
    const struct {
        std::int32_t Pos, Index;
        bool Partly;
        std::int32_t Expected;
    } Cases[] = {{0, 2, false, 0},          {0, 60, false, 61 * IH - VH}, {40 * IH, 10, false, 10 * IH},
                 {IH + 1, 1, false, IH},    {IH + 1, 1, true, IH + 1},    {0, -1, false, 0},
                 {0, 50, true, 51 * IH - VH}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Index);
        LV->UpdateScrollBars();
        LV->VScrollBar()->SetPosition(C.Pos);
        LV->MakeItemVisible(C.Index, C.Partly);
        EXPECT_EQ(LV->VScrollBar()->Position(), C.Expected);
    }
}

TEST_F(ListView, ScrollBarsSpanTheRowsAndColumns)
{
    Fill(100);
    LV->Columns()->Column(2)->SetWidth(300);
    LV->UpdateScrollBars();
    TzvlScrollBar* V = LV->VScrollBar();
    TzvlScrollBar* H = LV->HScrollBar();
    // 102 * 4 - 100 + 10 = 318 for 100 rows: the range allows two row heights more than the rows
    // themselves.
    EXPECT_EQ(V->Max(), 102 * LV->ItemHeight() - 100 + LV->HeaderHeight());
    EXPECT_EQ(H->Max(), 400 + V->Width() - 196);
    EXPECT_EQ(V->ScrollStep(), 18);
    EXPECT_EQ(H->ScrollStep(), 18);
    // Both bars show, each shortened by the other.
    EXPECT_EQ(V->Left(), 200 - V->Width() - 2);
    EXPECT_EQ(V->Height(), 96 - H->Height());
    EXPECT_EQ(H->Top(), 100 - H->Height() - 2);
    EXPECT_EQ(H->Width(), 196 - V->Width());
    // The slider takes the page's share of the whole range, so a maximum of 0 gives 1.0, a slider
    // that fills the bar.
    EXPECT_DOUBLE_EQ(V->SliderSize(), double(V->Height()) / (V->Max() + V->Height()));
    LV->Items()->Clear();
    LV->Columns()->Column(2)->SetWidth(10);
    LV->UpdateScrollBars();
    EXPECT_EQ(V->Max(), 0);
    EXPECT_EQ(H->Max(), 0);
    EXPECT_DOUBLE_EQ(V->SliderSize(), 1.0);
    LV->SetScrollBarWidth(20);
    EXPECT_EQ(V->Width(), 20);
    EXPECT_EQ(H->Height(), 20);
}

TEST_F(ListView, EffectiveWidthsHonourAutoExpandAndHiddenColumns)
{
    TzvlLVColumns* Cols = LV->Columns();
    Cols->Column(1)->SetAutoExpand(true);
    // The other two columns use 50 each, so the expanding one gets the remaining 200 - 100 = 100.
    // Once column 0 is hidden only 50 is taken, which gives 150.
    EXPECT_EQ(LV->EffectiveWidth(Cols->Column(1)), 100);
    Cols->Column(0)->SetVisible(false);
    EXPECT_EQ(LV->EffectiveWidth(Cols->Column(1)), 150);
    EXPECT_EQ(LV->TotalColumnWidth(), 200);
    // A width larger than the free space is kept as it is: 400 + 50 = 450, without the hidden
    // column.
    Cols->Column(1)->SetWidth(400);
    EXPECT_EQ(LV->TotalColumnWidth(), 450);
    Cols->Column(1)->SetWidth(-5);
    EXPECT_EQ(Cols->Column(1)->Width(), 1);
}

TEST_F(ListView, HeaderClicksReportClickableColumnsWithTheirButton)
{
    std::vector<std::pair<TzvlLVColumn*, std::int32_t>> Clicks;
    LV->OnColumnClick = [&](TzvlListView*, TzvlLVColumn* C, std::int32_t B) { Clicks.push_back({C, B}); };
    TzvlLVColumn* A = LV->Columns()->Column(0);
    TzvlLVColumn* B = LV->Columns()->Column(1);
    B->SetClickable(false);
    Send(LV, ZVL_MSG_MOUSEDOWN, Mouse(20, HeaderY(), 1));
    EXPECT_TRUE(A->Down());
    Send(LV, ZVL_MSG_MOUSEUP, Mouse(20, HeaderY(), 1));
    EXPECT_FALSE(A->Down());
    // x = 70 lies in the second column, which is not clickable: it neither goes down nor adds an
    // entry to the clicks.
    Send(LV, ZVL_MSG_MOUSEDOWN, Mouse(70, HeaderY(), 3));
    EXPECT_FALSE(B->Down());
    Send(LV, ZVL_MSG_MOUSEDOWN, Mouse(20, HeaderY(), 3));
    EXPECT_TRUE(A->Down());
    Send(LV, ZVL_MSG_MOUSEUP, Mouse(20, HeaderY(), 3));
    EXPECT_FALSE(A->Down());
    const std::vector<std::pair<TzvlLVColumn*, std::int32_t>> Want = {{A, 1}, {A, 3}};
    EXPECT_EQ(Clicks, Want);
}

TEST_F(ListView, DraggingAHeaderBorderResizesTheColumnBeforeIt)
{
    TzvlLVColumns* Cols = LV->Columns();
    int Clicks = 0;
    LV->OnColumnClick = [&](TzvlListView*, TzvlLVColumn*, std::int32_t) { ++Clicks; };
    // The border between columns 0 and 1 is at x = 52.
    Send(LV, ZVL_MSG_MOUSEMOVE, Mouse(50, HeaderY(), 0));
    EXPECT_EQ(LV->Cursor(), curSizeWE);
    // Taken 2 pixels left of the border. That distance is kept during the drag, so moving the
    // pointer 40 to the right makes the width 50 + 40 = 90, even though the pointer has left the
    // header downwards.
    Send(LV, ZVL_MSG_MOUSEDOWN, Mouse(50, HeaderY(), 1));
    EXPECT_EQ(LV->ResizingColumn(), Cols->Column(0));
    Send(LV, ZVL_MSG_MOUSEMOVE, Mouse(90, HeaderY() + 40, 1));
    EXPECT_EQ(Cols->Column(0)->Width(), 90);
    // Past the column's left edge the width stops at 1.
    Send(LV, ZVL_MSG_MOUSEMOVE, Mouse(-30, HeaderY(), 1));
    EXPECT_EQ(Cols->Column(0)->Width(), 1);
    Send(LV, ZVL_MSG_MOUSEUP, Mouse(-30, HeaderY(), 1));
    EXPECT_EQ(LV->ResizingColumn(), nullptr);
    // From the right side of the border it is still the column before.
    Send(LV, ZVL_MSG_MOUSEMOVE, Mouse(5, HeaderY(), 0));
    Send(LV, ZVL_MSG_MOUSEDOWN, Mouse(5, HeaderY(), 1));
    EXPECT_EQ(LV->ResizingColumn(), Cols->Column(0));
    Send(LV, ZVL_MSG_MOUSEUP, Mouse(5, HeaderY(), 1));
    // Mid-column the default pointer comes back and a press is a click.
    Send(LV, ZVL_MSG_MOUSEMOVE, Mouse(30, HeaderY(), 0));
    EXPECT_EQ(LV->Cursor(), curDefault);
    Send(LV, ZVL_MSG_MOUSEDOWN, Mouse(30, HeaderY(), 1));
    Send(LV, ZVL_MSG_MOUSEUP, Mouse(30, HeaderY(), 1));
    // Only the last press and release count; the drags before them must not be reported as clicks.
    EXPECT_EQ(Clicks, 1);
    EXPECT_EQ(LV->ResizingColumn(), nullptr);
    // One pixel right of the last column starts resizing it, whatever the pointer.
    const std::int32_t X = 2 + LV->TotalColumnWidth();
    Send(LV, ZVL_MSG_MOUSEDOWN, Mouse(X, HeaderY(), 1));
    EXPECT_EQ(LV->ResizingColumn(), Cols->Column(2));
    Send(LV, ZVL_MSG_MOUSEUP, Mouse(X, HeaderY(), 1));
    // Not resizable: no border to take.
    Cols->Column(2)->SetResizable(false);
    Send(LV, ZVL_MSG_MOUSEDOWN, Mouse(X, HeaderY(), 1));
    EXPECT_EQ(LV->ResizingColumn(), nullptr);
    Send(LV, ZVL_MSG_MOUSEUP, Mouse(X, HeaderY(), 1));
    Send(LV, ZVL_MSG_MOUSEMOVE, Mouse(10, 60, 0));
    EXPECT_EQ(LV->Cursor(), curDefault);
}

TEST_F(ListView, SharedColumnsGoWithTheirLastList)
{
    auto* Other = New<TzvlListView>(nullptr);
    TzvlLVColumn* C = LV->Columns()->Column(1);
    // A reference that turns empty when the column is destroyed, so the test can ask about it
    // without touching freed memory.
    TComponentRef<TzvlLVColumn> Ref(C);
    Other->Columns()->AddColumn(C);
    EXPECT_EQ(C->ShareCount(), 2);
    // Deleting the column from one list only gives up that list's share; the object lives on until
    // the other view, its last holder, is freed.
    LV->Columns()->Delete(1);
    ASSERT_TRUE(Ref);
    EXPECT_EQ(C->ShareCount(), 1);
    EXPECT_EQ(LV->Columns()->Count(), 2);
    Free(Other);
    EXPECT_FALSE(Ref);
}

TEST_F(ListView, PublishedPropertiesInOrder)
{
    std::vector<std::string> Names;
    // Name and type are joined in one string, so a property that is renamed, retyped, moved, added
    // or dropped fails the same comparison.
    for (const zvl::TPropInfo* P : LV->ClassInfo().Properties()) Names.push_back(P->Name() + ":" + P->TypeName());
    const std::vector<std::string> Want = {
        "Name:TComponentName", "Tag:Int64", "HelpContext:THelpContext", "HelpKeyword:TzvlString",
        "HelpType:THelpType", "Images:TzvlImageList", "ImagesSelected:TzvlImageList",
        "ImagesFocused:TzvlImageList", "ImagesHotTrack:TzvlImageList", "OnItemActivate:TzvlLVItemActivateEvent",
        "ShowFocusRect:Boolean", "SubItemImages:TzvlImageList", "SubItemImagesSelected:TzvlImageList",
        "SubItemImagesFocused:TzvlImageList", "SubItemImagesHotTrack:TzvlImageList", "ItemIndex:LongInt",
        "MultiSelect:Boolean", "OnPaintColumn:TzvlLVPaintColumnEvent", "OnSelectionChanged:TzvlLVItemSelectEvent",
        "SelectionFollowsFocus:Boolean", "OnColumnClick:TzvlLVColumnClickEvent", "VScrollBar:TzvlScrollBar",
        "HScrollBar:TzvlScrollBar", "ScrollBarWidth:LongInt", "Columns:TzvlLVColumns", "Items:TzvlLVItems",
        "OnPaintItem:TzvlLVPaintItemEvent", "ShowHeaders:Boolean", "Align:TAlign", "Enabled:Boolean",
        "Hint:TzvlString", "ParentShowHint:Boolean", "ShowHint:Boolean", "TabOrder:LongInt",
        "OnShowHint:THintEvent", "ItemHeight:LongInt"};
    EXPECT_EQ(Names, Want);
    const auto* Info = &LV->ClassInfo();
    // The lower-case name shows that the lookup ignores case. Boolean defaults come back as the
    // numbers 0 and 1.
    EXPECT_EQ(Info->FindProperty("itemindex")->DefaultValue(), -1);
    EXPECT_EQ(Info->FindProperty("ShowFocusRect")->DefaultValue(), 1);
    EXPECT_EQ(Info->FindProperty("SelectionFollowsFocus")->DefaultValue(), 1);
    EXPECT_EQ(Info->FindProperty("ShowHeaders")->DefaultValue(), 1);
    EXPECT_EQ(Info->FindProperty("MultiSelect")->DefaultValue(), 0);
    for (const char* ReadOnly : {"VScrollBar", "HScrollBar", "Columns", "ItemHeight"})
        EXPECT_FALSE(Info->FindProperty(ReadOnly)->IsWritable()) << ReadOnly;
    // Writing the collection by name goes through the setter.
    auto* Items = New<TzvlLVItems>();
    zvl::SetObjectProp(LV, "Items", Items);
    EXPECT_EQ(LV->Items(), Items);
    // A count of 1 shows that the view registered itself with the collection; storing the pointer
    // alone would leave it at 0.
    EXPECT_EQ(Items->ViewerCount(), 1);
    auto* Images = New<TzvlImageList>();
    zvl::SetObjectProp(LV, "ImagesFocused", Images);
    EXPECT_EQ(LV->ImagesFocused(), Images);
    // The view is detached from the image list before the list is freed, so it does not keep a
    // pointer to it until TearDown.
    LV->SetImagesFocused(nullptr);
    Free(Images);
}

} // namespace
