// The property grid and its inline editors on the private X server: rows
// and the divider, an editor over the focused row for each kind of value,
// edits typed and chosen through real input, and the inspected widget freed
// while its editor is open.
#include "lmx_propertyeditors.h"
#include "lmx_propertygrid.h"
#include "lmx_propkinds.h"
#include "lmx_registrytest.h"
#include "lmx_surfacetest.h"
#include "lmx_widgets.h"
#include "zvl_base_window.h"
#include "zvl_colors.h"
#include "zvl_combobox.h"
#include "zvl_ColorWheel.h"
#include "zvl_hexview.h"

#include <X11/X.h>
#include <X11/keysym.h>

// Drives a property list control with real mouse and keyboard input on an X display and checks
// what reaches the inspected widget. The fixture pairs a form surface with a second host window
// that holds the grid. A test places a widget, copies its class descriptor's properties into the
// row list, shows both windows and then clicks rows. A click opens an editor, and keys, list
// choices or dialog answers go through it into the widget, which the test reads back. The colour
// and font dialogs are replaced by functions that answer from globals, which SetUp resets before
// each test.
ZVL_USE_XVFB();

namespace {

::testing::Environment* const Env = ::testing::AddGlobalTestEnvironment(new regtest::RegistryEnvironment);

TzvlColor GChosenColor = 0;
// Tells a dialog that was opened and cancelled from one that was never opened, since both leave
// the colour as it was.
int GColorAsked = 0;
TzvlColor AnswerColor(TzvlColor APreset)
{
    ++GColorAsked;
    return GChosenColor ? GChosenColor : APreset;
}
// An empty string stands for Cancel; AnswerFont then returns false and leaves ADesc as it was.
std::string GChosenFont;
bool AnswerFont(std::string& ADesc)
{
    if (GChosenFont.empty()) return false;
    ADesc = GChosenFont;
    return true;
}

class PropertyGrid : public stest::SurfaceTest {
protected:
    // The undo setting and the two dialog procedures live outside the fixture, so each test sets
    // them again. Host has no owner and must be freed in TearDown. The grid keeps a pointer to
    // List, so List has to outlive it.
    void SetUp() override
    {
        SurfaceTest::SetUp();
        lmx::SetUndoOnExit(false);
        lmx::SetChooseColorProc(&AnswerColor);
        lmx::SetChooseFontProc(&AnswerFont);
        GChosenColor = 0;
        GColorAsked = 0;
        GChosenFont.clear();
        Host = New<TzvlForm>(nullptr);
        Host->SetPosition(420, 20, 300, 500);
        Grid = New<TwgPropertyList>(Host);
        Grid->SetPosition(0, 0, 300, 490);
        Grid->SetFocusable(true);
        Grid->ListedProperties = &List;
    }
    void TearDown() override
    {
        // The host goes first, while the List member that the grid points to still exists; members
        // are destroyed after TearDown has run.
        Free(Host);
        lmx::SetChooseColorProc(nullptr);
        lmx::SetChooseFontProc(nullptr);
        lmx::SetUndoOnExit(false);
        SurfaceTest::TearDown();
    }

    TWidgetDesigner* Place(const std::string& AClass, const std::string& AName, std::int32_t L = 20,
                           std::int32_t T = 20)
    {
        // The result is dereferenced at once, so AClass must name a registered class.
        TLMXWidgetClass* C = lmx::FindWidgetClass(AClass);
        return Add(*C, nullptr, AName, L, T, 90, 26);
    }
    // What RefreshInspector does for a new object: the descriptor's rows.
    void Inspect(TWidgetDesigner* R)
    {
        // The open editor's EditedProperty is an entry of this list, so the editor is closed
        // before the list is emptied and filled for another widget.
        Grid->CloseRowEditor();
        List.Clear();
        List.SetWidget(R->Widget.Get());
        for (int I = 0; I < R->WidgetClass->PropertyCount(); ++I) List.AddItem(R->WidgetClass->GetProperty(I));
        Grid->ResetFocusItem();
        Grid->Redraw();
    }
    // Rows are found by property name, so the tests do not depend on the descriptor's order. A
    // missing name records a failure but still returns 0, and the test goes on with the first row.
    int Row(const std::string& AName) const
    {
        for (int I = 0; I < List.Count(); ++I)
            if (List.GetItem(I)->Name == AName) return I;
        ADD_FAILURE() << "no row " << AName;
        return 0;
    }
    void ShowBoth()
    {
        ShowAndFocus();
        Host->Show();
        // X refuses the input focus to a window that is not viewable, so the mapping is awaited
        // before the host is focused. The second wait keeps typed keys from going to the form
        // surface, which had the focus first.
        ASSERT_TRUE(WaitFor([&] { return zvltest::Mapped(X11.Dpy(), Host->WinHandle()); }));
        Host->FocusNativeWindow();
        ASSERT_TRUE(WaitFor([&] { return zvl::KeyboardFocusRoot() == Host; }));
        Settle();
    }
    // A real click on the row's name cell: the row takes the focus and its
    // editor opens; the release hands the keyboard to the editor.
    void ClickRow(int ARow)
    {
        // With a margin of 2, row 1 of an unscrolled grid is clicked at y = 23 + 2 + 10 = 35. The
        // x of 20 is left of the divider at 82. The row must be scrolled into view for the click
        // to reach it.
        Click(Grid, 20, (ARow - Grid->FirstItem()) * 23 + Grid->Margin() + 10);
    }
    void Type(const std::string& S)
    {
        // The keys go to whatever holds the keyboard focus, so a row has to be clicked first.
        zvltest::TypeText(X11.Dpy(), S);
        Settle();
    }
    // Null both when no editor is open and when the open one is of another kind, because
    // dynamic_cast passes a null pointer through.
    TzvlEdit* EditOf() const
    {
        auto* E = dynamic_cast<TGeneralPropertyEditor*>(Grid->Editor());
        return E ? E->Edit() : nullptr;
    }
    TzvlComboBox* ComboOf() const
    {
        auto* E = dynamic_cast<TChoicePropertyEditor*>(Grid->Editor());
        return E ? E->ComboBox() : nullptr;
    }
    // Selects the edit's whole text so typing replaces it.
    void SelectAllInEdit()
    {
        // A failed ASSERT leaves just this helper; the calling test carries on.
        ASSERT_NE(EditOf(), nullptr);
        Key(XK_a, ControlMask);
    }

    TzvlForm* Host = nullptr;
    TwgPropertyList* Grid = nullptr;
    TPropertyList List;
};

TEST_F(PropertyGrid, RowsAreTwentyThreeHighAndTheEditorLiesOverTheFocusedRowsValueCell)
{
    TWidgetDesigner* B = Place("TzvlButton", "Button1");
    Inspect(B);
    ShowBoth();
    EXPECT_EQ(Grid->GetRowHeight(), 23);
    EXPECT_EQ(Grid->NameColumnWidth, 80);
    // With row 2 at the top, row 5 is the fourth visible one and starts at 3 * 23 + 2 = 71.
    Grid->SetFirstItem(2);
    Grid->SetFocusItem(5);
    ASSERT_NE(Grid->Editor(), nullptr);
    // One pixel right of the divider: margin 2 + name column 80 + 1.
    EXPECT_EQ(Grid->Editor()->Left(), 83);
    EXPECT_EQ(Grid->Editor()->Top(), 3 * 23 + 2);
    EXPECT_EQ(Grid->Editor()->Height(), 22);
    EXPECT_EQ(Grid->Editor()->Width(), 300 - 2 - Grid->ScrollBarWidth() - 80 - 3);
    EXPECT_EQ(Grid->Editor()->EditedProperty, List.GetItem(5));
    // The divider in the shadow colour; the value cell of the focused row
    // keeps the list's background.
    Grid->SetFirstItem(0);
    Grid->SetFocusItem(0);
    Settle();
    // The editor covers row 0, so the pixels are taken from the rows below it: y = 30 lies in row
    // 1 (25 to 47), and y = 49 lies just inside row 2, which starts at 48.
    EXPECT_TRUE(WaitForPixel(Grid, 2 + 80, 23 + 2 + 5, ResolveColor(clShadow1)));
    EXPECT_TRUE(WaitForPixel(Grid, 2 + 80 + 3, 2 + 23 + 23 + 1, ResolveColor(Grid->BackgroundColor())))
        << "row 2 under no editor";
}

TEST_F(PropertyGrid, TheDividerShowsTheSizingCursorWithinTwoPixelsAndDragsTheEditorAlong)
{
    TWidgetDesigner* B = Place("TzvlButton", "Button1");
    Inspect(B);
    ShowBoth();
    // Opens an editor, so that the drag below has one to move.
    ClickRow(1);
    ASSERT_NE(Grid->Editor(), nullptr);
    struct TCase { int X; TzvlCursorShape Shape; };
    // The divider is at Margin + NameColumnWidth = 82.
    for (const TCase& C : {TCase{82, curSizeWE}, TCase{80, curSizeWE}, TCase{84, curSizeWE}, TCase{79, curDefault},
                           TCase{85, curDefault}}) {
        // 80 and 84 are exactly two pixels from the divider and still grip it; 79 and 85 are three
        // away and do not.
        MoveTo(Grid, C.X, 30);
        EXPECT_EQ(Grid->Cursor(), C.Shape) << "x " << C.X;
    }
    // The offsets count from the press point: the pointer ends at 82 + 38 = 120, which less the
    // margin of 2 gives a name column of 118. The editor then starts at 2 + 118 + 1 = 121.
    Drag(Grid, TPoint{82, 30}, {TPoint{20, 0}, TPoint{38, 0}});
    EXPECT_FALSE(Grid->DividerDrag);
    EXPECT_EQ(Grid->NameColumnWidth, 118);
    ASSERT_NE(Grid->Editor(), nullptr);
    EXPECT_EQ(Grid->Editor()->Left(), 121);
    EXPECT_EQ(Grid->Editor()->Top(), 23 + 2) << "the editor stays on its row";
    EXPECT_EQ(Grid->FocusItem(), 1) << "the drag focuses no row";
}

TEST_F(PropertyGrid, AnEmptyListPaintsNoRowsAndOpensNoEditor)
{
    ShowBoth();
    Grid->Focus();
    // List is still empty, so the click lands where row 0 would be. The focus stays at -1, which
    // means no row.
    ClickRow(0);
    EXPECT_EQ(Grid->Editor(), nullptr);
    EXPECT_EQ(Grid->FocusItem(), -1);
}

// One entry typed into the TabOrder edit. The cases run in order on the same widget, so for a
// refused or reverted entry Stored is the value the case before it left. Shown can differ from
// Stored: a refused text stays in the edit while the widget keeps its number. 2147483648 is one
// more than a signed 32-bit integer holds.
struct TTypeCase {
    const char* Label;
    const char* Typed;
    unsigned long Finish;  // key after typing
    std::int32_t Stored;   // TabOrder afterwards
    const char* Shown;     // the edit's text afterwards
};

TEST_F(PropertyGrid, AnIntegerRowCommitsOnEitherEnterRevertsOnEscAndStoresNoNonNumber)
{
    TWidgetDesigner* B = Place("TzvlButton", "Button1");
    B->Widget->SetTabOrder(7);
    Inspect(B);
    ShowBoth();
    for (const TTypeCase& C : {TTypeCase{"Enter", "42", XK_Return, 42, "42"},
                               TTypeCase{"keypad Enter", "-5", XK_KP_Enter, -5, "-5"},
                               TTypeCase{"Esc", "99", XK_Escape, -5, "-5"},
                               TTypeCase{"letters stay as typed", "abc", XK_Return, -5, "abc"},
                               TTypeCase{"too large", "2147483648", XK_Return, -5, "2147483648"},
                               TTypeCase{"a number after them", "12", XK_Return, 12, "12"}}) {
        ClickRow(Row("TabOrder"));
        // A refused text may still stand in the edit; without the selection the new digits would
        // be added to it.
        SelectAllInEdit();
        Type(C.Typed);
        Key(C.Finish);
        EXPECT_EQ(B->Widget->TabOrder(), C.Stored) << C.Label;
        ASSERT_NE(EditOf(), nullptr);
        EXPECT_EQ(EditOf()->Text(), C.Shown) << C.Label;
    }
}

TEST_F(PropertyGrid, LeavingAChangedEditCommitsOrRevertsByTheUndoOnExitSetting)
{
    TWidgetDesigner* B = Place("TzvlButton", "Button1");
    Inspect(B);
    ShowBoth();
    ClickRow(Row("Text"));
    SelectAllInEdit();
    Type("Kept");
    // Focusing another row takes the keyboard out of the edit, and that exit is what stores the
    // text; no Enter is pressed.
    ClickRow(Row("TabOrder"));
    EXPECT_EQ(B->Widget->Name(), "Button1");
    EXPECT_EQ(zvl::GetStrProp(B->Widget.Get(), "Text"), "Kept") << "focus exit stores with the setting off";

    lmx::SetUndoOnExit(true);
    ClickRow(Row("Text"));
    SelectAllInEdit();
    Type("Dropped");
    auto* E = dynamic_cast<TGeneralPropertyEditor*>(Grid->Editor());
    ASSERT_NE(E, nullptr);
    // Called directly so that the reverted text can be read while the editor still exists;
    // clicking another row would replace the editor.
    E->LeaveEdit();
    EXPECT_EQ(EditOf()->Text(), "Kept");
    ClickRow(Row("TabOrder"));
    EXPECT_EQ(zvl::GetStrProp(B->Widget.Get(), "Text"), "Kept");

    lmx::SetUndoOnExit(false);
    ClickRow(Row("Text"));
    SelectAllInEdit();
    // One BackSpace removes the whole selection, so Enter commits an empty string.
    Key(XK_BackSpace);
    Key(XK_Return);
    EXPECT_EQ(zvl::GetStrProp(B->Widget.Get(), "Text"), "") << "an empty text is a text";
}

TEST_F(PropertyGrid, ChoiceRowsListTheValuesAndStoreTheChoiceAtOnce)
{
    TWidgetDesigner* B = Place("TzvlButton", "Button1");
    Inspect(B);
    ShowBoth();
    ClickRow(Row("Enabled"));
    ASSERT_NE(ComboOf(), nullptr);
    EXPECT_EQ(ComboOf()->Items()->Text(), "True\nFalse\n");
    // True is listed first, so an enabled widget focuses entry 0, and one Down stores False
    // without an Enter.
    EXPECT_EQ(ComboOf()->FocusItem(), 0);
    EXPECT_TRUE(B->Widget->Enabled()) << "loading stores nothing";
    Key(XK_Down);
    EXPECT_FALSE(B->Widget->Enabled());

    ClickRow(Row("Align"));
    ASSERT_NE(ComboOf(), nullptr);
    const zvl::TEnumInfo* Align = zvl::GetPropInfo(B->Widget.Get(), "Align")->EnumType();
    ASSERT_NE(Align, nullptr);
    EXPECT_EQ(ComboOf()->Items()->Count(), Align->Count());
    EXPECT_EQ(ComboOf()->Text(), "alNone");
    Key(XK_Down);
    // The entries keep the order of the enum's names, so one Down from alNone stores the second
    // name.
    EXPECT_EQ(zvl::GetEnumProp(B->Widget.Get(), "Align"), Align->Names()[1]);
}

TEST_F(PropertyGrid, AnInterfaceRowOffersTheFormsImplementersAndStoresTheChosenOne)
{
    TWidgetDesigner* P = Place("TzvlHexPanel", "HexPanel1");
    TWidgetDesigner* V = Place("TzvlHexView", "HexView1", 20, 80);
    // Does not implement the interface, so it must be absent from the choices below.
    Place("TzvlButton", "Button1", 150, 80);
    Inspect(P);
    ShowBoth();
    ClickRow(Row("HexView"));
    ASSERT_NE(ComboOf(), nullptr);
    EXPECT_EQ(ComboOf()->Items()->Text(), "(none)\nHexView1\n");
    EXPECT_EQ(ComboOf()->FocusItem(), 0);
    Key(XK_Down);
    auto* Panel = dynamic_cast<TzvlHexPanel*>(P->Widget.Get());
    ASSERT_NE(Panel, nullptr);
    EXPECT_EQ(zvl::GetObjectProp(Panel, "HexView"), V->Widget.Get());
    // Leaving the row and coming back builds a new editor, so its focused entry comes from the
    // stored reference and not from the earlier key press.
    ClickRow(Row("TabOrder"));
    ClickRow(Row("HexView"));
    EXPECT_EQ(ComboOf()->FocusItem(), 1) << "the current reference is the focused item";
    Key(XK_Up);
    EXPECT_EQ(zvl::GetObjectProp(Panel, "HexView"), nullptr) << "(none) clears it";
    TComponent* Ref = nullptr;
    EXPECT_EQ(P->WidgetClass->GetProperty(Row("HexView"))->SourceTextAndReference(Panel, "    ", Ref), "");
    EXPECT_EQ(Ref, nullptr);
}

TEST_F(PropertyGrid, AnObjectRowOffersTheFormsWidgetsOfTheDeclaredClassOnly)
{
    auto Wheel = stest::Descriptor(TzvlColorWheel::StaticClassInfo(), "ColorWheel");
    // The sole property of this descriptor, which is why the test clicks row 0.
    Wheel->AddEditableProperty("ValueBar", PropertyClassOf<TPropertyObject>());
    auto Bar = stest::Descriptor(TzvlValueBar::StaticClassInfo(), "ValueBar");
    TWidgetDesigner* Wh = Add(*Wheel, nullptr, "ColorWheel1", 20, 20, 100, 100);
    Inspect(Wh);
    ShowBoth();
    ClickRow(0);
    ASSERT_NE(ComboOf(), nullptr);
    EXPECT_EQ(ComboOf()->Items()->Text(), "(none)\n") << "no widget of the declared class";

    TWidgetDesigner* V1 = Add(*Bar, nullptr, "ValueBar1", 150, 20, 20, 100);
    Add(*ButtonClass, nullptr, "Button1", 200, 20, 60, 24);
    Add(*Bar, nullptr, "ValueBar2", 280, 20, 20, 100);
    // Closes the editor whose choices were gathered before the bars existed; the next click
    // gathers them anew. The button is left out because it is not of the declared class.
    Inspect(Wh);
    ClickRow(0);
    ASSERT_NE(ComboOf(), nullptr);
    EXPECT_EQ(ComboOf()->Items()->Text(), "(none)\nValueBar1\nValueBar2\n");
    Key(XK_Down);
    EXPECT_EQ(zvl::GetObjectProp(Wh->Widget.Get(), "ValueBar"), V1->Widget.Get());
    Key(XK_Up);
    EXPECT_EQ(zvl::GetObjectProp(Wh->Widget.Get(), "ValueBar"), nullptr) << "(none) clears it";
    Inspect(Wh);
}

TEST_F(PropertyGrid, TheDialogRowsPaintTheValueAndStoreOnlyWhatTheDialogConfirms)
{
    TWidgetDesigner* B = Place("TzvlButton", "Button1");
    B->Widget->SetBackgroundColor(0x00FF0000);
    Inspect(B);
    ShowBoth();
    ClickRow(Row("BackgroundColor"));
    auto* E = dynamic_cast<TExternalPropertyEditor*>(Grid->Editor());
    ASSERT_NE(E, nullptr);
    EXPECT_EQ(E->ShownWidget(), B->Widget.Get());
    EXPECT_EQ(E->Button()->Text(), "...");
    EXPECT_EQ(E->Button()->Width(), 24);
    EXPECT_EQ(E->Button()->Left(), E->Width() - 24);

    // GChosenColor is still 0, so the answer equals the preset. The counter proves that the dialog
    // was asked.
    Click(E->Button(), 5, 5);  // Cancel: the dialog hands the preset back
    EXPECT_EQ(GColorAsked, 1);
    EXPECT_EQ(B->Widget->BackgroundColor(), 0x00FF0000u);
    GChosenColor = 0x0000FF00;
    Click(E->Button(), 5, 5);
    EXPECT_EQ(B->Widget->BackgroundColor(), 0x0000FF00u);
    // The swatch after the value text shows the new colour.
    const std::string Caption = List.GetItem(Row("BackgroundColor"))->ValueCaption(B->Widget.Get());
    EXPECT_EQ(Caption, "$00FF00");
    // The swatch's x depends on the width of the caption in the real font, so the editor's middle
    // line is searched up to the button. The mask drops the top byte of the pixel.
    EXPECT_TRUE(WaitFor([&] {
        for (std::int32_t X = 10; X < E->Width() - 24; ++X)
            if ((Pixel(E, X, E->Height() / 2) & 0xFFFFFF) == 0x00FF00) return true;
        return false;
    }));

    ClickRow(Row("FontDesc"));
    auto* F = dynamic_cast<TExternalPropertyEditor*>(Grid->Editor());
    ASSERT_NE(F, nullptr);
    const std::string Before = zvl::GetStrProp(B->Widget.Get(), "FontDesc");
    Click(F->Button(), 5, 5);
    EXPECT_EQ(zvl::GetStrProp(B->Widget.Get(), "FontDesc"), Before) << "cancelled";
    GChosenFont = "#Label2";
    Click(F->Button(), 5, 5);
    EXPECT_EQ(zvl::GetStrProp(B->Widget.Get(), "FontDesc"), "#Label2");
}

TEST_F(PropertyGrid, AnOpenEditorStaysOverItsOwnRowWhenTheRowsScroll)
{
    TWidgetDesigner* B = Place("TzvlButton", "Button1");
    Inspect(B);
    Grid->SetPosition(0, 0, 300, 120);  // a few rows visible, the rest scroll
    ShowBoth();
    ClickRow(1);
    ASSERT_NE(Grid->Editor(), nullptr);
    ASSERT_GT(Grid->ScrollBarWidth(), 0);
    // The wheel: the editor is made again at its row's new place.
    MoveTo(Grid, 40, 60);
    // Button 5 is the wheel turned down in X. It goes to the window under the pointer, hence the
    // move onto the grid first.
    zvltest::ClickButton(X11.Dpy(), 5);
    Settle();
    ASSERT_TRUE(WaitFor([&] { return Grid->FirstItem() > 0; }));
    ASSERT_NE(Grid->Editor(), nullptr);
    EXPECT_EQ(Grid->EditorRow(), 1);
    // The top may be negative: with row 3 first, row 1 starts at -2 * 23 + 2 = -44, and the editor
    // is still kept.
    EXPECT_EQ(Grid->Editor()->Top(), (1 - Grid->FirstItem()) * 23 + 2);

    // No row focused (the inspector's refresh): the editor still follows
    // its own row as the first row changes.
    Grid->SetFocusItem(6);
    Grid->ResetFocusItem();
    Grid->Redraw();
    ASSERT_NE(Grid->Editor(), nullptr);
    EXPECT_EQ(Grid->EditorRow(), 6);
    // 140 counts from row 0 at the top, so the reset has also scrolled the rows back. It lies
    // below the grid's height of 120, yet the editor stays open.
    EXPECT_EQ(Grid->Editor()->Top(), 6 * 23 + 2);
    Grid->SetFirstItem(4);
    Grid->Redraw();
    // Row 6 is now two rows below the first: 2 * 23 + 2 = 48.
    EXPECT_EQ(Grid->Editor()->Top(), 2 * 23 + 2);
    EXPECT_EQ(Grid->Editor()->EditedProperty, List.GetItem(6));
}

TEST_F(PropertyGrid, AWidgetFreedUnderItsOpenEditorIsNeverStoredIntoAndTheEditorCloses)
{
    TWidgetDesigner* B = Place("TzvlButton", "Button1");
    Inspect(B);
    ShowBoth();
    ClickRow(Row("Text"));
    SelectAllInEdit();
    Type("Pending");
    ASSERT_NE(EditOf(), nullptr);
    // Deleted on the form while the typed text is not yet committed.
    B->SetSelected(true);
    D->RemoveSelectedWidgets();
    // The list must drop its pointer when the widget is freed; the checks below rest on it being
    // null and not on comparing addresses.
    EXPECT_EQ(List.Widget(), nullptr);
    // A new widget may take the freed address; the list does not mistake it.
    TWidgetDesigner* N = Place("TzvlButton", "Button2");
    const std::string Fresh = zvl::GetStrProp(N->Widget.Get(), "Text");
    EXPECT_NE(List.Widget(), N->Widget.Get());
    Key(XK_Return);  // the commit finds no target
    // The editor may outlive the widget until the grid is painted again; the redraw closes it.
    Grid->Redraw();
    EXPECT_EQ(Grid->Editor(), nullptr);
    EXPECT_EQ(zvl::GetStrProp(N->Widget.Get(), "Text"), Fresh) << "nothing went to another widget";
    // The rows are still in the list, but without a widget behind them a click opens nothing.
    ClickRow(0);
    EXPECT_EQ(Grid->Editor(), nullptr) << "no editor opens for a freed object";
}

} // namespace
