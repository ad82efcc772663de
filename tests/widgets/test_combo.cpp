// The combo box without a display: keys, the wheel and read-only combos,
// the two OnChange rules, the drop-down's placement arithmetic and its
// choice handling, the missing caller, and the published properties.
#include "zvl_combobox.h"
#include "zvl_listbox.h"
#include "zvl_props.h"
#include "zvl_proptest.h"

#include "../core/zvl_widgettest.h"

#include <string>

// A combo of three items gets keys, wheel turns and text through direct calls, so no window is
// needed. The tests centre on when OnChange fires, which depends on how the selection moved and on
// whether wo_FocusItemTriggersOnChange is set. The drop-down is tested in two parts: its placement
// as plain arithmetic, and its choice by building the window around the combo and calling its list
// box's OnSelect. Item indexes start at 0, and -1 means that nothing is selected.
ZVL_NO_DISPLAY();

namespace {

class Combo : public ::testing::Test {
protected:
    // The items are added before OnChange is set, so filling the list is not counted as a change.
    void SetUp() override
    {
        for (const char* S : {"alpha", "beta", "gamma"}) C->Items()->Add(S);
        C->OnChange = [this](TObject*) { ++Changes; };
    }
    // The combo has no owner, so the fixture has to free it.
    void TearDown() override { Free(C); }

    // Returns whether the combo used the key, which tells a handled key that changed nothing from
    // an ignored one.
    bool Key(TzvlKeyCode K, TShiftState S = {})
    {
        bool Consumed = false;
        C->ProcessKeyPress(K, S, Consumed);
        return Consumed;
    }

    TzvlComboBox* C = New<TzvlComboBox>(nullptr);
    int Changes = 0;
};

TEST_F(Combo, UpAndDownStepThroughTheItemsAndFireOnChangeOnlyForAChange)
{
    const struct {
        const char* Name;
        TzvlComboOptions Options;
        std::int32_t From;
        TzvlKeyCode Key;
        std::int32_t Expected;
        int Changes;
    } Cases[] = {
        {"UpOnTheFirstStays", {}, 0, kcUp, 0, 0},
        {"UpOnTheFirstBlanksWhenAllowed", {wo_AllowUserBlank}, 0, kcUp, -1, 1},
        {"UpSteps", {}, 2, kcUp, 1, 1},
        {"DownOnTheLastStays", {}, 2, kcDown, 2, 0},
        {"DownOnTheLastStaysWithTheOption", {wo_FocusItemTriggersOnChange}, 2, kcDown, 2, 0},
        {"DownStepsOnceWithTheOption", {wo_FocusItemTriggersOnChange}, 0, kcDown, 1, 1},
        {"DownFromNothing", {}, -1, kcDown, 0, 1},
    };
    for (const auto& K : Cases) {
        SCOPED_TRACE(K.Name);
        // The options of the previous row are removed before the starting item is set, so that
        // each row starts under the same rules. The counter is reset last, because setting that
        // item may fire OnChange.
        C->SetOptions({});
        C->SetFocusItem(K.From);
        C->SetOptions(K.Options);
        Changes = 0;
        // The arrow keys are consumed even at the ends of the list, where the selection stays.
        EXPECT_TRUE(Key(K.Key));
        EXPECT_EQ(C->FocusItem(), K.Expected);
        // With the option set, both the key and the moved selection are reasons to report, yet one
        // step must count as one change.
        EXPECT_EQ(Changes, K.Changes);
    }
    EXPECT_FALSE(Key(kcHome));
}

TEST_F(Combo, TheWheelMovesWithinTheItemsAndReportsOnlyThroughTheOption)
{
    C->SetFocusItem(1);
    // A turn of 5 from item 1 stops at the last item, 2, and -9 from there stops at 0. Unlike the
    // arrow keys, the wheel stays silent without the option.
    C->ProcessMouseScroll(5, 5, {}, 5);
    EXPECT_EQ(C->FocusItem(), 2);
    C->ProcessMouseScroll(5, 5, {}, -9);
    EXPECT_EQ(C->FocusItem(), 0);
    EXPECT_EQ(Changes, 0);
    C->SetOptions({wo_FocusItemTriggersOnChange});
    C->ProcessMouseScroll(5, 5, {}, 1);
    EXPECT_EQ(Changes, 1);
}

TEST_F(Combo, AReadOnlyComboKeepsItsSelection)
{
    C->SetFocusItem(1);
    // Set after the starting item, because a read-only combo also ignores SetFocusItem and SetText
    // from code, not just user input.
    C->SetReadOnly(true);
    Key(kcDown);
    Key(kcUp);
    C->ProcessMouseScroll(5, 5, {}, 1);
    C->SetText("gamma");
    C->SetFocusItem(0);
    EXPECT_EQ(C->FocusItem(), 1);
    EXPECT_EQ(Changes, 0);
}

TEST_F(Combo, TextSelectsIgnoringCaseAndClearingTheItemsSelectsNothing)
{
    C->SetText("BETA");
    EXPECT_EQ(C->FocusItem(), 1);
    // The text read back is the item's own spelling, not the one that was passed in.
    EXPECT_EQ(C->Text(), "beta");
    // A text that matches no item clears the selection; the previous one is not kept.
    C->SetText("zeta");
    EXPECT_EQ(C->FocusItem(), -1);
    EXPECT_FALSE(C->HasSelection());
    C->SetFocusItem(2);
    // Deleting the selected last item moves the selection to the new last one, so the index stays
    // inside the list.
    C->Items()->Delete(2);
    EXPECT_EQ(C->FocusItem(), 1);
    // Read-only protects the choice but not against a vanishing list: once the items are gone, the
    // selection must be dropped too.
    C->SetReadOnly(true);
    C->Items()->Clear();
    EXPECT_EQ(C->FocusItem(), -1);
    EXPECT_EQ(C->Text(), "");
}

TEST(ComboPlacement, TheListOpensBelowAboveOrCutToTheScreen)
{
    // A combo at top 100 (in its parent), 24 high; screen 768 high.
    const struct {
        const char* Name;
        // ScreenBottom is the combo's lower edge on the screen and decides whether the list fits.
        // A list of 200 fits at 568, since 568 + 200 = 768, but not at 569.
        std::int32_t ScreenBottom, PopupH;
        // Top is in the parent's coordinates. Below, it is 100 + 24 - 1 = 123, overlapping the
        // combo by one row; above, it is 100 - 200 = -100. A list taller than the screen is cut to
        // 768 - 50 = 718 and starts at 100 - 300 + 50 = -150.
        std::int32_t Top, Height;
    } Cases[] = {
        {"BelowOverTheBottomRow", 300, 200, 123, 200},
        {"JustFitsBelow", 568, 200, 123, 200},
        {"AboveWhenNoRoom", 569, 200, -100, 200},
        {"TallerThanTheScreen", 300, 900, 100 - 300 + 50, 718},
    };
    for (const auto& K : Cases) {
        SCOPED_TRACE(K.Name);
        TzvlRect R;
        zvl::PlaceDropDown(R, 40, 100, 24, K.ScreenBottom, 768, 120, K.PopupH);
        EXPECT_EQ(R.Top, K.Top);
        EXPECT_EQ(R.Height, K.Height);
        // Left and width are passed through unchanged in the cases here.
        EXPECT_EQ(R.Left, 40);
        EXPECT_EQ(R.Width, 120);
    }
}

TEST_F(Combo, ChoosingFromTheListFollowsTheOnChangeRule)
{
    const struct {
        const char* Name;
        TzvlComboOptions Options;
        std::int32_t Chosen;
        int Changes;
    } Cases[] = {
        {"SameItemWithoutTheOption", {}, 1, 1},
        {"SameItemWithTheOption", {wo_FocusItemTriggersOnChange}, 1, 0},
        {"OtherItemWithTheOption", {wo_FocusItemTriggersOnChange}, 2, 1},
        {"OtherItemWithoutTheOption", {}, 2, 1},
    };
    for (const auto& K : Cases) {
        SCOPED_TRACE(K.Name);
        C->SetOptions({});
        C->SetFocusItem(1);
        C->SetOptions(K.Options);
        Changes = 0;
        // The window takes over the combo's items and current selection when it is created. It has
        // no owner, so each round frees its own.
        auto* D = New<TComboboxDropdownWindow>(nullptr, C);
        EXPECT_EQ(D->Name(), "_ComboboxDropdownWindow");
        EXPECT_EQ(D->ListBox()->Name(), "_ComboboxDropdownWindowListBox");
        EXPECT_TRUE(D->ListBox()->PopupFrame());
        EXPECT_EQ(D->ListBox()->Items()->Count(), 3);
        EXPECT_EQ(D->ListBox()->FocusItem(), 1);
        D->ListBox()->SetFocusItem(K.Chosen);
        // Moving the list's selection is not yet a choice; calling OnSelect by hand makes it one
        // and passes it to the combo.
        D->ListBox()->OnSelect(D->ListBox());
        EXPECT_EQ(C->FocusItem(), K.Chosen);
        // Without the option a choice is reported even if the same item is chosen again. With it,
        // the report comes from the changed selection, so the same item gives none and another
        // item gives one, not two.
        EXPECT_EQ(Changes, K.Changes);
        Free(D);
    }
}

TEST(ComboDropdown, AWindowWithoutCallerIsRefused)
{
    try {
        // The window needs a combo to report to, so the constructor throws for a null one and
        // leaves no window to free.
        New<TComboboxDropdownWindow>(nullptr, nullptr);
        FAIL() << "no exception";
    } catch (const EZorvelException& E) {
        EXPECT_STREQ(E.what(), "ACallerWidget may not be <nil>");
    }
}

TEST_F(Combo, ButtonRectFollowsTheSize)
{
    EXPECT_EQ(C->ButtonRect(), MakeRect(100, 2, 18, 20));
    C->SetPosition(0, 0, 200, 14);
    // Two pixels stay free above, below and to the right: 186 + 12 = 198 of 200, and 14 - 4 = 10
    // high. On this low combo the button also narrows from 18 to 12.
    EXPECT_EQ(C->ButtonRect(), MakeRect(186, 2, 12, 10));
}

TEST_F(Combo, PublishedListMatchesTheDesign)
{
    proptest::ExpectPublishes(TzvlComboBox::StaticClassInfo(), {
        {"AcceptDrops", "Boolean", 0}, {"Align", "TAlign", alNone}, {"AutoSize", "Boolean", 0},
        {"BackgroundColor", "TzvlColor", std::int32_t(clBoxColor)}, {"DropDownCount", "LongInt", 8},
        {"Enabled", "Boolean", 1}, {"ExtraHint", "TzvlString", std::nullopt}, {"FocusItem", "LongInt", std::nullopt},
        {"FontDesc", "TzvlString", std::nullopt}, {"Height", "LongInt", std::nullopt},
        {"Hint", "TzvlString", std::nullopt}, {"Items", "TStringList", std::nullopt}, {"Margin", "LongInt", 1},
        {"Options", "TzvlComboOptions", std::nullopt}, {"ParentShowHint", "Boolean", 1}, {"ReadOnly", "Boolean", 0},
        {"ShowHint", "Boolean", std::nullopt}, {"TabOrder", "LongInt", std::nullopt},
        {"Text", "TzvlString", std::nullopt}, {"TextColor", "TzvlColor", std::int32_t(clText1)},
        {"Width", "LongInt", std::nullopt}, {"OnChange", "TNotifyEvent", std::nullopt},
        {"OnCloseUp", "TNotifyEvent", std::nullopt}, {"OnDragDrop", "TzvlDragDropEvent", std::nullopt},
        {"OnDragEnter", "TzvlDragEnterEvent", std::nullopt}, {"OnDragLeave", "TNotifyEvent", std::nullopt},
        {"OnDragStartDetected", "TNotifyEvent", std::nullopt}, {"OnDropDown", "TNotifyEvent", std::nullopt},
        {"OnEnter", "TNotifyEvent", std::nullopt}, {"OnExit", "TNotifyEvent", std::nullopt},
        {"OnMouseDown", "TMouseButtonEvent", std::nullopt}, {"OnMouseExit", "TNotifyEvent", std::nullopt},
        {"OnMouseEnter", "TNotifyEvent", std::nullopt}, {"OnMouseMove", "TMouseMoveEvent", std::nullopt},
        {"OnMouseUp", "TMouseButtonEvent", std::nullopt}, {"OnShowHint", "THintEvent", std::nullopt},
    }, C);
    // A set is written by name with brackets and read back without them.
    zvl::SetSetProp(C, "Options", "[wo_AllowUserBlank]");
    EXPECT_TRUE(C->Options().Contains(wo_AllowUserBlank));
    EXPECT_EQ(zvl::GetSetProp(C, "Options"), "wo_AllowUserBlank");
}

} // namespace
