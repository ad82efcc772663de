// The design surface's keys, names, deletion and order dialog: real key
// presses on the private X server, deleting widgets with everything inside
// them (placeholders included), and the widget and tab order the dialog
// gives back.
#include "lmx_surfacetest.h"
#include "zvl_help.h"
#include "zvl_hexview.h"
#include "zvl_hint.h"

#include <X11/keysym.h>

// Checks the design surface by sending real keys or calling the designer directly, then comparing
// names, bounds and the fakes' records with literal expectations. Most fixtures build on
// SurfaceTest, whose designer D, fake Dialogs, Inspector, Speech and Multi are shared by the
// helper calls within a test. Tests that press keys call ShowAndFocus before the first press.
// Names and SelectedNames are compared as ordered lists, so the order in which widgets are added
// is part of what is tested. The order dialog is played by a callback that edits its tree and
// returns the button pressed.
LMX_USE_SURFACE_APP();

namespace {

using stest::FakeOrderDialog;
using stest::SurfaceTest;
using Strs = std::vector<std::string>;

// Gives left, top, width and height, the order SetPosition takes them in. The record must still
// have its widget, since the pointer is used unchecked.
std::vector<std::int32_t> Bounds(const TWidgetDesigner* R)
{
    const TzvlWidget* W = R->Widget.Get();
    return {W->Left(), W->Top(), W->Width(), W->Height()};
}

// Three equal buttons in one column; the order they are added in is the order Tab steps through.
class SurfaceKeys : public SurfaceTest {
protected:
    void SetUp() override
    {
        SurfaceTest::SetUp();
        B1 = Add(*ButtonClass, nullptr, "Button1", 10, 20, 80, 24);
        B2 = Add(*ButtonClass, nullptr, "Button2", 10, 60, 80, 24);
        B3 = Add(*ButtonClass, nullptr, "Button3", 10, 100, 80, 24);
    }
    TWidgetDesigner *B1 = nullptr, *B2 = nullptr, *B3 = nullptr;
};

// One key press with the state before and after it. Rows must not move or resize Button3, because
// the loop neither resets nor compares its bounds.
struct TKeyCase {
    const char* Name;
    std::vector<int> Selected;  // indexes selected before the key
    unsigned long KeySym;
    unsigned Modifiers;
    std::int32_t Grid;
    Strs SelectedAfter;
    std::vector<std::int32_t> Button1, Button2;  // bounds afterwards
};

TEST_F(SurfaceKeys, KeysCycleMoveAndResizeTheSelectionByOnePixelWithoutTheGrid)
{
    using zvltest::kmControl;
    using zvltest::kmShift;
    // These must match the positions the loop restores before each row, as rows use them to say
    // that a button stayed put.
    const std::vector<std::int32_t> P1{10, 20, 80, 24}, P2{10, 60, 80, 24};
    // Tab steps on from the first selected widget: with Button1 and Button3 selected it gives
    // Button2, where a step from Button3 would wrap round to Button1. Arrows go by one pixel even
    // with a grid of 4, so Right takes 10 to 11.
    const std::vector<TKeyCase> Cases = {
        {"Tab, nothing selected", {}, XK_Tab, 0, 0, {"Button1"}, P1, P2},
        {"Tab from the last", {2}, XK_Tab, 0, 0, {"Button1"}, P1, P2},
        {"Tab from the first", {0}, XK_Tab, 0, 0, {"Button2"}, P1, P2},
        {"Tab collapses a multiple selection", {0, 2}, XK_Tab, 0, 0, {"Button2"}, P1, P2},
        {"Shift+Tab from the first", {0}, XK_Tab, kmShift, 0, {"Button3"}, P1, P2},
        {"Shift+Tab, nothing selected", {}, XK_Tab, kmShift, 0, {"Button3"}, P1, P2},
        {"Shift+Tab from the second", {1}, XK_Tab, kmShift, 0, {"Button1"}, P1, P2},
        {"Right ignores the grid", {0}, XK_Right, 0, 4, {"Button1"}, {11, 20, 80, 24}, P2},
        {"Left", {0, 1}, XK_Left, 0, 0, {"Button1", "Button2"}, {9, 20, 80, 24}, {9, 60, 80, 24}},
        {"Up", {1}, XK_Up, 0, 0, {"Button2"}, P1, {10, 59, 80, 24}},
        {"Down with Ctrl, which plays no part", {1}, XK_Down, kmControl, 0, {"Button2"}, P1, {10, 61, 80, 24}},
        {"Shift+Right widens all", {0, 1}, XK_Right, kmShift, 0, {"Button1", "Button2"}, {10, 20, 81, 24},
         {10, 60, 81, 24}},
        {"Shift+Left narrows", {0}, XK_Left, kmShift, 4, {"Button1"}, {10, 20, 79, 24}, P2},
        {"Shift+Up", {0}, XK_Up, kmShift, 0, {"Button1"}, {10, 20, 80, 23}, P2},
        {"Shift+Down", {0}, XK_Down, kmShift, 0, {"Button1"}, {10, 20, 80, 25}, P2},
    };
    ShowAndFocus();
    // The numbers in Selected index this array, so 0 is Button1.
    TWidgetDesigner* All[] = {B1, B2, B3};
    // All rows run on the same surface, so grid, bounds and selection are set anew each time and
    // no row builds on the one before.
    for (const TKeyCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        SetGrid(C.Grid);
        B1->Widget->SetPosition(10, 20, 80, 24);
        B2->Widget->SetPosition(10, 60, 80, 24);
        D->ClearSelection();
        for (int I : C.Selected) All[I]->SetSelected(true);
        // Counted after the selection is made, so that the increase below can only come from the
        // key.
        const int Refreshes = Inspector.Refreshes;
        Key(C.KeySym, C.Modifiers);
        EXPECT_EQ(SelectedNames(), C.SelectedAfter);
        EXPECT_EQ(Bounds(B1), C.Button1);
        EXPECT_EQ(Bounds(B2), C.Button2);
        EXPECT_GT(Inspector.Refreshes, Refreshes);
    }
    // Rests on the last row, Shift+Down, which leaves Button1 selected and 25 high. A row added at
    // the end changes what is expected here and for the handle below.
    EXPECT_EQ(B1->Widget->GetHint(), "Button1 (TzvlButton : L=10 T=20 W=80 H=25) ");
    const TPoint H = lmx::HandlePlace(6, 10, 20, 80, 25);
    EXPECT_EQ((TPoint{B1->Handle(6)->Left(), B1->Handle(6)->Top()}), H);
}

TEST_F(SurfaceKeys, FunctionKeysShowTheHelpTheOrderDialogAndTheInspector)
{
    ShowAndFocus();
    Key(XK_F1);
    // F1's text is compared whole, line breaks included, so a new key in the help needs a change
    // here.
    EXPECT_EQ(Dialogs.MessageText,
              "F11: switch to Properties\nTAB, SHIFT+TAB: select next widget\nF2: edit widget order\n");
    EXPECT_EQ(Dialogs.MessageTitle, "Quick Help");
    EXPECT_FALSE(Dialogs.MessageCentred);

    Key(XK_F2);
    // The same title as RunOrderDialog gives for emTabOrder, so F2 opens the tab order and not the
    // widget order.
    EXPECT_EQ(Dialogs.OrderTitle, "Tab Order");

    // With no name to edit F11 must leave the focus alone; once Button1 is selected and the
    // inspector refreshed, the same key moves it.
    Inspector.NameText.clear();
    Key(XK_F11);
    EXPECT_EQ(Inspector.Focused, 0) << "an empty name edit";
    B1->SetSelected(true);
    Inspector.RefreshInspector();
    Key(XK_F11);
    EXPECT_EQ(Inspector.Focused, 1);

    // The flag starts as the opposite of each expected answer: true before 'A', then false before
    // Tab. A handler that left it untouched would fail both checks.
    bool Consumed = true;
    D->HandleDesignKey('A', {}, Consumed);
    EXPECT_FALSE(Consumed);
    D->HandleDesignKey(kcTab, {}, Consumed);
    EXPECT_TRUE(Consumed);
}

TEST(SurfaceNames, UniqueNamesTakeTheFirstFreeNumberWhateverTheCase)
{
    struct TCase {
        Strs Existing;
        std::string Base, Expected;
    };
    // The first gap is filled, so 1 and 3 taken gives 2. Case is ignored when looking for taken
    // names, so button1 and BUTTON2 lead to Button3, while Label1 takes no number from Button.
    const std::vector<TCase> Cases = {
        {{}, "Button", "Button1"},
        {{"Button1", "Button3"}, "Button", "Button2"},
        {{"button1", "BUTTON2"}, "Button", "Button3"},
        {{"Label1"}, "Button", "Button1"},
    };
    // Declared before the designer so that it is destroyed after it.
    lmx::TContextScope Scope;
    TFormDesigner D;
    auto Class = stest::Descriptor(TzvlButton::StaticClassInfo(), "Button");
    for (const TCase& C : Cases) {
        // One designer serves all the cases, so it is emptied first. The loop ends only because
        // each removal takes the last record away.
        while (!D.Widgets.empty()) {
            D.Widgets.back()->SetSelected(true);
            D.RemoveSelectedWidgets();
        }
        for (const std::string& N : C.Existing) {
            // The widget is made and named by hand before it is attached, so the taken names are
            // exactly those of the case.
            TzvlWidget* W = Class->CreateWidget(D.Form.Get());
            W->SetName(N);
            D.AttachWidget(W, Class.get());
        }
        EXPECT_EQ(D.MakeUniqueName(C.Base), C.Expected);
    }
    // Only Label1 is left from the last case, so the lookup finds nothing and gives null.
    EXPECT_EQ(D.WidgetNamed("BUTTON"), nullptr);
}

using SurfaceQueries = SurfaceTest;

TEST_F(SurfaceQueries, WidgetsAreFoundByClassInterfaceNameAndAncestry)
{
    TWidgetDesigner* Panel = Add(*PanelClass, nullptr, "Panel1", 5, 5, 200, 100);
    TWidgetDesigner* Button = Add(*ButtonClass, Panel->Widget.Get(), "Button1", 5, 5, 60, 24);
    auto HexClass = stest::Descriptor(TzvlHexView::StaticClassInfo(), "HexView");
    TWidgetDesigner* Hex = Add(*HexClass, nullptr, "HexView1", 5, 120, 100, 100);
    Add(*ButtonClass, nullptr, "Button2", 220, 5, 60, 24);

    // The null entry shows what happens to the list: a match replaces the old content, while a
    // failed search keeps it, which is why the size stays 1 further down.
    std::vector<TzvlWidget*> L{nullptr};
    EXPECT_TRUE(D->GetWidgetsOfClass(TzvlButton::StaticClassInfo(), L));
    // Records stand in the order they were added, so index 3 is Button2. The button inside the
    // panel is found as well as the one on the form.
    EXPECT_EQ(L, (std::vector<TzvlWidget*>{Button->Widget.Get(), D->Widgets[3]->Widget.Get()}));
    L = {nullptr};
    EXPECT_FALSE(D->GetWidgetsOfClass(TzvlCheckBox::StaticClassInfo(), L));
    EXPECT_EQ(L.size(), 1u) << "no match leaves the list alone";

    // The null pointer only carries the type; no object is needed to get the interface's
    // description.
    const zvl::TInterfaceInfo& I = InterfaceTypeInfo(static_cast<const IzvlHexView*>(nullptr));
    // Looks up by id alone, by name alone, and by name beside an id that matches nothing, which
    // must not stop the name from matching.
    for (const auto& [Id, Name] : std::vector<std::pair<std::string, std::string>>{{I.Guid, ""}, {"", I.TypeName},
                                                                                 {"{0-0}", I.TypeName}}) {
        L.clear();
        EXPECT_TRUE(D->GetWidgetsWithInterface(Id, Name, L));
        EXPECT_EQ(L, std::vector<TzvlWidget*>{Hex->Widget.Get()});
    }
    EXPECT_FALSE(D->GetWidgetsWithInterface("", "IzvlUnknown", L));

    EXPECT_EQ(D->WidgetNamed("hexview1"), Hex->Widget.Get());
    EXPECT_EQ(D->FindOwningDesigner(Button->Widget.Get()), Button);
    EXPECT_EQ(D->FindOwningDesigner(Form()), nullptr);
    // Created inside the button but never attached, so it has no record of its own.
    // FindWidgetDesigner wants an exact match and gives null, while FindOwningDesigner climbs to
    // the button.
    auto* Part = New<TzvlButton>(Button->Widget.Get());
    EXPECT_EQ(D->FindWidgetDesigner(Part), nullptr);
    EXPECT_EQ(D->FindOwningDesigner(Part), Button) << "an inner part belongs to its widget";
}

class SurfaceDelete : public SurfaceTest {};

TEST_F(SurfaceDelete, DeletingTakesEveryWidgetInsideTheSelectedOnes)
{
    // Edit1, Panel1[Button1, Custom1[Button2, Button3]], Custom2[Edit2], Edit3
    TWidgetDesigner* E1 = Add(*EditClass, nullptr, "Edit1", 5, 5, 60, 24);
    TWidgetDesigner* Panel = Add(*PanelClass, nullptr, "Panel1", 5, 40, 200, 150);
    Add(*ButtonClass, Panel->Widget.Get(), "Button1", 5, 5, 60, 24);
    TWidgetDesigner* Custom = Add(*CustomClass, Panel->Widget.Get(), "Custom1", 5, 40, 150, 80);
    TWidgetDesigner* Inner = Add(*ButtonClass, Custom->Widget.Get(), "Button2", 5, 5, 60, 20);
    Add(*ButtonClass, Custom->Widget.Get(), "Button3", 70, 5, 60, 20);
    TWidgetDesigner* Custom2 = Add(*CustomClass, nullptr, "Custom2", 210, 40, 80, 60);
    Add(*EditClass, Custom2->Widget.Get(), "Edit2", 5, 5, 60, 24);
    Add(*EditClass, nullptr, "Edit3", 210, 150, 60, 24);
    ShowAndFocus();
    Speech.Loaded = true;
    Multi.Visible = true;

    // A placeholder that holds children, with one child selected as well.
    Custom->SetSelected(true);
    // Button2 would go with Custom1 anyway; selecting it too checks that a widget reached in both
    // ways is deleted just once.
    Inner->SetSelected(true);
    Inspector.RefreshInspector();
    Key(XK_Delete);
    EXPECT_EQ(Names(), (Strs{"Edit1", "Panel1", "Button1", "Custom2", "Edit2", "Edit3"}));
    // The widgets themselves must have left the panel, not just their records: only Button1
    // remains in it.
    EXPECT_EQ(Panel->Widget->ComponentCount(), 1);
    // Speech is unhooked and paused before the message and resumed after it. One message names
    // Custom1 alone, although Button2 was selected too.
    EXPECT_EQ(Speech.Log, (Strs{"unhook", "pause", "hook", "say Custom1 is deleted...", "resume"}));
    EXPECT_TRUE(Controller->SkipSpokenSelection());
    // Three widgets went, but the list is reloaded once for the whole deletion.
    EXPECT_EQ(Multi.Reloads, 1);

    Custom2->SetSelected(true);
    Key(XK_Delete);
    EXPECT_EQ(Names(), (Strs{"Edit1", "Panel1", "Button1", "Edit3"}));

    // Selected in the opposite order to their records. Button1 is not selected and goes because it
    // is inside Panel1.
    Panel->SetSelected(true);
    E1->SetSelected(true);
    Key(XK_Delete);
    EXPECT_EQ(Names(), (Strs{"Edit3"}));
    for (const auto& R : D->Widgets) EXPECT_TRUE(R->Widget);

    // Nothing selected: nothing goes, the form never.
    Key(XK_Delete);
    EXPECT_EQ(Names(), (Strs{"Edit3"}));
    EXPECT_TRUE(D->Form);
}

// The design hint shows on a widget without touching its hint settings (the
// user's values, which the writer writes), and goes when the widget does.
TEST_F(SurfaceDelete, TheDesignHintShowsWithoutTheWidgetsSettingsAndGoesWithIt)
{
    // Tall, so that the pointer rests below the hint: a hint over the pointer
    // would take it off the widget, and the exit hides the hint.
    TWidgetDesigner* B = Add(*ButtonClass, nullptr, "Button1", 10, 10, 80, 90);
    Add(*ButtonClass, nullptr, "Button2", 10, 120, 80, 24);
    TzvlWidget* W = B->Widget.Get();
    EXPECT_FALSE(W->ShowHint());
    EXPECT_TRUE(W->ParentShowHint());
    // The pause belongs to the application and not to this test, so the old value is put back at
    // the end.
    const std::int32_t Pause = zvlApplication()->HintPause;
    zvlApplication()->SetHintPause(50);
    ShowAndFocus();
    B->SetSelected(true);
    MoveTo(W, 5, 80);
    TzvlHintWindow* H = zvl::HintWindow();
    // Waits for the toolkit and the server to agree, since a window can count as shown before the
    // server has mapped it.
    const bool Shown = WaitFor([&] { return H->IsShown() && zvltest::Mapped(X11.Dpy(), H->WinHandle()); });
    EXPECT_TRUE(Shown) << "the design hint appears";
    EXPECT_EQ(H->Text(), lmx::DesignHint(W));
    EXPECT_FALSE(W->ShowHint()) << "still the user's value";
    for (int I = 0; I < 5; ++I) Settle();
    // Has to hold before Delete is pressed, or the hint's absence afterwards would prove nothing.
    ASSERT_TRUE(zvltest::Mapped(X11.Dpy(), H->WinHandle())) << "the hint stays while the pointer rests";
    Key(XK_Delete);
    EXPECT_EQ(Names(), (Strs{"Button2"}));
    // Well before the hint would hide by itself after five seconds.
    bool Gone = false;
    // Stops at the first round in which the window is unmapped. The flush comes before the
    // question so that a pending unmap has been sent to the server.
    for (int I = 0; I < 50 && !Gone; ++I) {
        stest::Pump();
        zvlApplication()->Flush();
        Gone = !zvltest::Mapped(X11.Dpy(), H->WinHandle());
    }
    EXPECT_TRUE(Gone) << "the hint went with it";
    zvlApplication()->SetHintPause(Pause);
}

TEST_F(SurfaceDelete, ARecordWhoseWidgetWasFreedElsewhereGoesWithTheNextDeletion)
{
    TWidgetDesigner* A = Add(*ButtonClass, nullptr, "Button1", 5, 5, 60, 24);
    Add(*ButtonClass, nullptr, "Button2", 5, 40, 60, 24);
    // The record stays behind with an empty widget pointer. Nothing is selected, so the next call
    // removes it just because its widget is gone.
    Free(A->Widget.Get());
    D->RemoveSelectedWidgets();
    EXPECT_EQ(Names(), (Strs{"Button2"}));
}

// Edit1, Panel1[Button1, Button2], Edit2
class SurfaceOrder : public SurfaceTest {
protected:
    void SetUp() override
    {
        SurfaceTest::SetUp();
        Add(*EditClass, nullptr, "Edit1", 5, 5, 60, 24);
        Panel = Add(*PanelClass, nullptr, "Panel1", 5, 40, 200, 100);
        Add(*ButtonClass, Panel->Widget.Get(), "Button1", 5, 5, 60, 24);
        Button2 = Add(*ButtonClass, Panel->Widget.Get(), "Button2", 5, 40, 60, 24);
        Add(*EditClass, nullptr, "Edit2", 5, 150, 60, 24);
        // Gives 9, 8, 7, 6, 5 in record order: reversed, and clear of the 0 to 4 that renumbering
        // hands out.
        for (int I = 0; I < 5; ++I) D->Widgets[I]->Widget->SetTabOrder(9 - I);
    }
    // Walks the tree depth first below the root and returns the first node whose text starts with
    // Prefix, as the class name follows the widget's name. Callers use the result unchecked, so
    // the prefix must exist.
    static TzvlTreeNode* Node(FakeOrderDialog& Dlg, const std::string& Prefix)
    {
        for (TzvlTreeNode* N = Dlg.Tree->RootNode()->FirstChild(); N; N = Dlg.Tree->NextNode(N))
            if (N->Text().rfind(Prefix, 0) == 0) return N;
        return nullptr;
    }
    TWidgetDesigner *Panel = nullptr, *Button2 = nullptr;
};

TEST_F(SurfaceOrder, TheWidgetOrderBecomesTheTreesDepthFirstOrder)
{
    // Selected before the dialog opens, so that the tree should open with this widget's node
    // selected.
    Button2->SetSelected(true);
    std::string Selection;
    // Plays the user while the dialog is open. The moves make the tree Edit2, Edit1,
    // Panel1[Button2, Button1], and reading that depth first gives the expected record order.
    Dialogs.Order = [&](FakeOrderDialog& Dlg) {
        if (TzvlTreeNode* S = Dlg.Tree->Selection()) Selection = S->Text();
        Node(Dlg, "Edit2")->MoveTo(Node(Dlg, "Edit1"), nmBefore);
        Node(Dlg, "Button2")->MoveTo(Node(Dlg, "Button1"), nmBefore);
        return mrOK;
    };
    D->RunOrderDialog(emWidgetOrder);
    EXPECT_EQ(Dialogs.OrderTitle, "Widget Order");
    EXPECT_EQ(Dialogs.OrderFormName, "Form1");
    EXPECT_EQ(Dialogs.OrderTexts, (Strs{"Edit1: TzvlEdit", "Panel1: TzvlPanel", "Button1: TzvlButton",
                                        "Button2: TzvlButton", "Edit2: TzvlEdit"}));
    EXPECT_EQ(Selection, "Button2: TzvlButton");
    EXPECT_EQ(Names(), (Strs{"Edit2", "Edit1", "Panel1", "Button2", "Button1"}));
    // Edit2 is now first and still has the 5 from SetUp.
    EXPECT_EQ(D->Widgets[0]->Widget->TabOrder(), 5) << "the widget order leaves the tab order alone";

    // Cancelled: nothing changes.
    Dialogs.Order = [&](FakeOrderDialog& Dlg) {
        Node(Dlg, "Edit1")->MoveTo(Node(Dlg, "Edit2"), nmBefore);
        return mrCancel;
    };
    D->RunOrderDialog(emWidgetOrder);
    EXPECT_EQ(Names(), (Strs{"Edit2", "Edit1", "Panel1", "Button2", "Button1"}));
}

TEST_F(SurfaceOrder, TheTabOrderNumbersTheWholeTreeDepthFirst)
{
    // Accepts the tree unmoved, so the new numbers come from OK alone.
    Dialogs.Order = [](FakeOrderDialog&) { return mrOK; };
    D->RunOrderDialog(emTabOrder);
    EXPECT_EQ(Dialogs.OrderTitle, "Tab Order");
    EXPECT_EQ(Dialogs.OrderTexts, (Strs{"Edit1: TzvlEdit (9)", "Panel1: TzvlPanel (8)", "Button1: TzvlButton (7)",
                                        "Button2: TzvlButton (6)", "Edit2: TzvlEdit (5)"}));
    std::vector<std::int32_t> Orders;
    for (const auto& R : D->Widgets) Orders.push_back(R->Widget->TabOrder());
    // The panel publishes no TabOrder: it keeps its own but still takes number 1.
    EXPECT_EQ(Orders, (std::vector<std::int32_t>{0, 8, 2, 3, 4}));
    EXPECT_EQ(Names(), (Strs{"Edit1", "Panel1", "Button1", "Button2", "Edit2"}));
}

TEST_F(SurfaceOrder, ReorderingKeepsEveryRecordOnceAndEachAfterItsParent)
{
    // The user lifts a child out of its panel in the tree, and a widget is
    // deleted while the dialog runs.
    Dialogs.Order = [&](FakeOrderDialog& Dlg) {
        Node(Dlg, "Button1")->MoveTo(Node(Dlg, "Edit1"), nmBefore);
        // The new order is applied only after the callback returns, so the last record here is
        // still Edit2.
        D->Widgets.back()->SetSelected(true);
        D->RemoveSelectedWidgets();
        return mrOK;
    };
    D->RunOrderDialog(emWidgetOrder);
    // The tree now reads Button1, Edit1, Panel1, Button2. Button1 keeps Panel1 as its parent, so
    // Panel1 is brought forward ahead of it, and the deleted Edit2 does not return.
    EXPECT_EQ(Names(), (Strs{"Panel1", "Button1", "Edit1", "Button2"}));
}

} // namespace
