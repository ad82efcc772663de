// The list box without a display: the focus row and its clamping, keys,
// search by typing, drag reorder, hot tracking, the wheel, deleting lines
// under the focus, and the published properties. Without a font a row is
// 2 pixels high, so a list 20 pixels high shows 8 rows (page 7).
#include "zvl_listbox.h"
#include "zvl_props.h"
#include "zvl_proptest.h"
#include "zvl_scrollbar.h"

#include "../core/zvl_widgettest.h"

#include <string>
#include <vector>

// Drives a single list box by calling its methods and sending it mouse messages directly, with no
// window behind it. Each test gets a new fixture and so starts with an empty list and both
// counters at zero. The handlers set in SetUp count OnChange and OnSelect, and a test reads the
// totals since its start. Rows are 0-based, and a focus of -1 means that no row has it. Most
// checks follow at once, because the calls take effect before they return.
ZVL_NO_DISPLAY();

namespace {

class ListBox : public ::testing::Test {
protected:
    void SetUp() override
    {
        L->SetPosition(0, 0, 80, 20);
        L->OnChange = [this](TObject*) { ++Changes; };
        L->OnSelect = [this](TObject*) { ++Selects; };
    }
    // The box is created without an owner, so the fixture has to free it.
    void TearDown() override { Free(L); }

    void Fill(const std::vector<std::string>& Lines)
    {
        for (const std::string& S : Lines) L->Items()->Add(S);
    }
    void FillNumbers(int N)
    {
        for (int I = 0; I < N; ++I) L->Items()->Add(std::to_string(I));
    }
    // Copies the lines in their present order, so that a whole reorder can be compared in one
    // step.
    std::vector<std::string> Lines() const
    {
        std::vector<std::string> V;
        for (int I = 0; I < L->Items()->Count(); ++I) V.push_back(L->Items()->Get(I));
        return V;
    }
    bool Key(TzvlKeyCode K)
    {
        TShiftState S;
        // Starts false, so a true result means that the list box itself took the key.
        bool Consumed = false;
        L->ProcessKeyPress(K, S, Consumed);
        return Consumed;
    }
    void TypeChar(std::string C)
    {
        TShiftState S;
        bool Consumed = false;
        L->ProcessKeyChar(C, S, Consumed);
    }
    // The y of the middle of a visible row.
    std::int32_t RowY(int Row) const { return L->Margin() + Row * L->GetRowHeight() + 1; }

    TzvlListBox* L = New<TzvlListBox>(nullptr);
    int Changes = 0;
    int Selects = 0;
};

TEST_F(ListBox, FocusItemIsClampedAndOnChangeCountsRealChangesOnly)
{
    FillNumbers(5);
    // With five lines the range is -1 to 4. 1000 becomes 4 and counts as one change; asking for
    // 1000 or 4 again ends on the same row and counts nothing. -7 becomes -1, the second change.
    const struct {
        std::int32_t Set, Expected;
        int Changes;
    } Steps[] = {{1000, 4, 1}, {1000, 4, 1}, {4, 4, 1}, {-7, -1, 2}, {-7, -1, 2}, {2, 2, 3}};
    for (const auto& S : Steps) {
        SCOPED_TRACE(S.Set);
        L->SetFocusItem(S.Set);
        EXPECT_EQ(L->FocusItem(), S.Expected);
        EXPECT_EQ(Changes, S.Changes);
    }
}

TEST_F(ListBox, KeysMoveTheFocusByRowPageAndEnd)
{
    FillNumbers(20);
    ASSERT_EQ(L->PageSize(), 7);
    L->SetFocusItem(0);
    // The steps build on each other. Page Down adds 7: 0, 7, 14, then 21 is cut to 19. Page Up
    // gives 19 - 7 = 12. A movement key is consumed even where the focus cannot move, as with Up
    // on row 0, while both Enter keys and a letter are left unconsumed.
    const struct {
        TzvlKeyCode Key;
        std::int32_t Focus;
        bool Consumed;
    } Steps[] = {
        {kcUp, 0, true},    {kcPgDn, 7, true}, {kcPgDn, 14, true}, {kcPgDn, 19, true}, {kcDown, 19, true},
        {kcPgUp, 12, true}, {kcUp, 11, true},  {kcHome, 0, true},  {kcEnd, 19, true},  {kcEnter, 19, false},
        {kcPadEnter, 19, false}, {'A', 19, false},
    };
    for (const auto& S : Steps) {
        SCOPED_TRACE(S.Key);
        EXPECT_EQ(Key(S.Key), S.Consumed);
        EXPECT_EQ(L->FocusItem(), S.Focus);
    }
    // One for each Enter key; moving the focus does not raise OnSelect.
    EXPECT_EQ(Selects, 2);
    // The focus row stays in view.
    EXPECT_EQ(L->FirstItem(), 12);
}

TEST_F(ListBox, TextFindsALineIgnoringCaseAndReadsTheFocusLine)
{
    Fill({"alpha", "beta", "gamma"});
    EXPECT_EQ(L->Text(), "");
    L->SetText("BETA");
    EXPECT_EQ(L->FocusItem(), 1);
    EXPECT_EQ(L->Text(), "beta");
    // A text that matches no line takes the focus away instead of leaving it on the previous line.
    L->SetText("delta");
    EXPECT_EQ(L->FocusItem(), -1);
    L->SetFocusItem(2);
    L->SetText("");
    EXPECT_EQ(L->FocusItem(), -1);
}

TEST_F(ListBox, TypingFindsTheNextLineByItsFirstCharacterWithoutWrapping)
{
    Fill({"alpha", "beta", "Apple", "\xC3\xA9lan", "avocado"});
    // The search starts on the focus line itself and runs down to the end. From row 1, "a" passes
    // beta and stops at Apple in row 2, before it gets to avocado. Without a match the focus stays
    // where it was.
    const struct {
        std::int32_t From;
        std::string Typed;
        std::int32_t Expected;
    } Cases[] = {
        {0, "a", 0},          // the focus line itself matches
        {1, "a", 2},          // case ignored, nothing above the focus
        {4, "b", 4},          // no wrap back to beta
        {0, "\xC3\xA9", 3},   // a character of several bytes
        {0, "\xC3\x89", 0},   // only ASCII letters fold
        {-1, "b", -1},        // without a focus nothing is searched
        {0, "\x01", 0},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Typed);
        // Sets the start row anew, so no case depends on the result of the one before.
        L->SetFocusItem(C.From);
        TypeChar(C.Typed);
        EXPECT_EQ(L->FocusItem(), C.Expected);
    }
}

TEST_F(ListBox, DraggingTheFocusLineMovesItThroughTheList)
{
    FillNumbers(7);
    L->SetDragToReorder(true);
    // The press alone moves the focus to row 2, and the moves that follow carry that line along.
    wtest::Send(L, ZVL_MSG_MOUSEDOWN, wtest::Mouse(5, RowY(2), 1));
    ASSERT_EQ(L->FocusItem(), 2);
    // Line "2" is taken out of row 2 and put in at row 5, so "3", "4" and "5" each move up one
    // row. The focus goes with the line.
    wtest::Send(L, ZVL_MSG_MOUSEMOVE, wtest::Mouse(5, RowY(5), 1));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"0", "1", "3", "4", "5", "2", "6"}));
    EXPECT_EQ(L->FocusItem(), 5);
    // Back up, and past the end, which stops at the last line.
    wtest::Send(L, ZVL_MSG_MOUSEMOVE, wtest::Mouse(5, RowY(1), 1));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"0", "2", "1", "3", "4", "5", "6"}));
    // Seven lines end at row 6, so a pointer below them puts the dragged line there.
    wtest::Send(L, ZVL_MSG_MOUSEMOVE, wtest::Mouse(5, RowY(7) + 40, 1));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"0", "1", "3", "4", "5", "6", "2"}));
    EXPECT_EQ(L->FocusItem(), 6);
    wtest::Send(L, ZVL_MSG_MOUSEUP, wtest::Mouse(5, RowY(7) + 40, 1));
    // The whole drag counts as one selection, however many rows the line crossed.
    EXPECT_EQ(Selects, 1);
    EXPECT_FALSE(L->Dragging());
}

TEST_F(ListBox, WithoutReorderDraggingOnlyMovesTheFocusAndHotTrackFollowsThePointer)
{
    FillNumbers(7);
    wtest::Send(L, ZVL_MSG_MOUSEDOWN, wtest::Mouse(5, RowY(2), 1));
    wtest::Send(L, ZVL_MSG_MOUSEMOVE, wtest::Mouse(5, RowY(4), 1));
    EXPECT_EQ(L->FocusItem(), 4);
    // The focus went from row 2 to row 4, but the lines kept their order.
    EXPECT_EQ(Lines()[2], "2");
    wtest::Send(L, ZVL_MSG_MOUSEUP, wtest::Mouse(5, RowY(4), 1));
    // After the release, a move over another row leaves the focus alone until hot tracking is on;
    // then the same move takes it to row 1.
    wtest::Send(L, ZVL_MSG_MOUSEMOVE, wtest::Mouse(5, RowY(1), 0));
    EXPECT_EQ(L->FocusItem(), 4);
    L->SetHotTrack(true);
    wtest::Send(L, ZVL_MSG_MOUSEMOVE, wtest::Mouse(5, RowY(1), 0));
    EXPECT_EQ(L->FocusItem(), 1);
}

TEST_F(ListBox, TheWheelScrollsWithinTheLastPageAndLeavesTheFocus)
{
    FillNumbers(20);
    L->SetFocusItem(3);
    // Each step scrolls on from the last: 0 + 3 = 3, then 103 is cut to 12, the last start that
    // still fills 8 rows out of 20. 12 - 5 = 7, and -93 is cut to 0. At 12 the focus row 3 is out
    // of view and is not pulled along.
    const struct {
        std::int32_t Delta, First;
    } Steps[] = {{3, 3}, {100, 12}, {-5, 7}, {-100, 0}};
    for (const auto& S : Steps) {
        SCOPED_TRACE(S.Delta);
        L->ProcessMouseScroll(5, 5, {}, S.Delta);
        EXPECT_EQ(L->FirstItem(), S.First);
        EXPECT_EQ(L->FocusItem(), 3);
    }
}

TEST_F(ListBox, DeletingLinesKeepsTheFocusRowInsideTheList)
{
    FillNumbers(5);
    L->SetFocusItem(4);
    L->Items()->Delete(0);  // past the end now: the last line
    EXPECT_EQ(L->FocusItem(), 3);
    EXPECT_EQ(L->Text(), "4");
    // Removes "4", the focus line and the last one. "1", "2" and "3" remain, so the focus drops to
    // row 2.
    L->Items()->Delete(3);
    EXPECT_EQ(L->FocusItem(), 2);
    // The focus is corrected at each deletion, not at EndUpdate: with "3" and "2" gone, row 0
    // already reads "1" inside the batch.
    L->Items()->BeginUpdate();
    L->Items()->Delete(2);
    L->Items()->Delete(1);
    EXPECT_EQ(L->FocusItem(), 0);
    EXPECT_EQ(L->Text(), "1");
    L->Items()->EndUpdate();
    TStringList Two;
    Two.Add("x");
    L->SetFocusItem(0);
    // Replacing the contents keeps focus row 0, which exists in the new list too, and Text then
    // reads the new line.
    L->Items()->Assign(Two);
    EXPECT_EQ(L->Text(), "x");
    L->Items()->Clear();
    EXPECT_EQ(L->FocusItem(), -1);
    EXPECT_EQ(L->Text(), "");
}

TEST_F(ListBox, PublishedListMatchesTheDesign)
{
    proptest::ExpectPublishes(TzvlListBox::StaticClassInfo(), {
        {"AcceptDrops", "Boolean", 0}, {"Align", "TAlign", alNone}, {"AutoHeight", "Boolean", 0},
        {"BackgroundColor", "TzvlColor", std::int32_t(0x80000011)}, {"DragToReorder", "Boolean", 0},
        {"Enabled", "Boolean", 1}, {"FocusItem", "LongInt", std::nullopt}, {"FontDesc", "TzvlString", std::nullopt},
        {"Hint", "TzvlString", std::nullopt}, {"HotTrack", "Boolean", 0}, {"Items", "TStringList", std::nullopt},
        {"ParentShowHint", "Boolean", 1}, {"PopupFrame", "Boolean", 0}, {"ScrollBarPage", "LongInt", std::nullopt},
        {"ScrollBarWidth", "LongInt", std::nullopt}, {"ShowHint", "Boolean", std::nullopt},
        {"TabOrder", "LongInt", std::nullopt}, {"Text", "TzvlString", std::nullopt},
        {"TextColor", "TzvlColor", std::int32_t(0x80000008)}, {"OnChange", "TNotifyEvent", std::nullopt},
        {"OnDoubleClick", "TMouseButtonEvent", std::nullopt}, {"OnDragDrop", "TzvlDragDropEvent", std::nullopt},
        {"OnDragEnter", "TzvlDragEnterEvent", std::nullopt}, {"OnDragLeave", "TNotifyEvent", std::nullopt},
        {"OnDragStartDetected", "TNotifyEvent", std::nullopt}, {"OnEnter", "TNotifyEvent", std::nullopt},
        {"OnExit", "TNotifyEvent", std::nullopt}, {"OnKeyPress", "TKeyPressEvent", std::nullopt},
        {"OnMouseDown", "TMouseButtonEvent", std::nullopt}, {"OnMouseExit", "TNotifyEvent", std::nullopt},
        {"OnMouseEnter", "TNotifyEvent", std::nullopt}, {"OnMouseMove", "TMouseMoveEvent", std::nullopt},
        {"OnMouseUp", "TMouseButtonEvent", std::nullopt}, {"OnScroll", "TNotifyEvent", std::nullopt},
        {"OnSelect", "TNotifyEvent", std::nullopt}, {"OnShowHint", "THintEvent", std::nullopt},
    }, L);
    Fill({"one", "two"});
    // Writing Text by name searches as SetText does, ignoring case, and moves the focus to "two".
    // The property is reported as not stored, its value being that of the focus line.
    zvl::SetStrProp(L, "Text", "TWO");
    EXPECT_EQ(L->FocusItem(), 1);
    EXPECT_FALSE(zvl::IsStoredProp(L, "Text"));
    EXPECT_EQ(L->ScrollBar()->Name(), "_BaseListBoxScrollBar");
}

} // namespace
