// The Multi-Selector on the private X server with a real controller and a
// form read from a fixture unit: the list and its size, absolute, stepped
// and offset changes, duplicates (a grid with its columns) and deletes made
// through real clicks, each after its snapshot, and the saved unit still
// compiling against the stub units.
#include "frm_multiselect.h"

#include "lmx_designedform.h"
#include "lmx_formdesigner.h"
#include "lmx_widgetclass.h"
#include "lmx_widgets.h"
#include "lmx_undo.h"
#include "zvl_button.h"
#include "zvl_checkbox.h"
#include "zvl_fpc.h"
#include "zvl_grid.h"
#include "zvl_label.h"
#include "zvl_panel.h"
#include "zvl_scrollbar.h"
#include "zvl_spinedit.h"
#include "zvl_xtest.h"
// Last: they bring Xlib and its macros.
#include "../designer/lmx_controllertest.h"
#undef Button1
#undef Button2

// Drives one Multi-Selector window over the panel pnlBox of a form opened from a temporary unit.
// Each test checks boxes and presses buttons with pointer events sent over a second X connection,
// then runs the application's message loop until the effect shows. Results are read from three
// places that have to agree: the designed widgets, the window's own list and grid, and the kinds
// of undo snapshots taken. The window works on the designer's live widgets, so the fixture opens
// the unit first and frees the window before the controller is torn down.
LMX_USE_CONTROLLER_APP();

namespace {

using namespace ctest;

// Taken from this source file's path, so the fixture unit is found whatever the working directory
// is.
const fs::path Here = fs::path(__FILE__).parent_path();

class MultiSelectorX11 : public ControllerTest {
protected:
    void SetUp() override
    {
        ControllerTest::SetUp();
        Unit = Dir / "multi.pas";
        // The tests save the unit, so they work on a copy and the fixture stays unchanged.
        WriteFile(Unit, ReadFile(Here / "units" / "multi.pas"));
        Open(Unit);
        ASSERT_EQ(MD->FormDesignerCount(), 1);
        FD = MD->GetFormDesigner(0);
        MD->SetSelectedForm(FD);
        M = CreateMultiSelect();
        // Read through the field at each call, so a test can change InspectorHeight and see it
        // used at the next ReloadWidgets.
        M->InspectorHeight = [this] { return InspectorHeight; };
        Box = FD->WidgetNamed("pnlBox");
        ASSERT_NE(Box, nullptr);
        Load();
    }
    void TearDown() override
    {
        // The window holds a callback into this fixture and lists the form's widgets, so it goes
        // before the base class takes the controller down.
        if (M) Free(M.Get());
        ControllerTest::TearDown();
    }
    void Load()
    {
        MultiSelectReady = true;
        M->LoadWidgetsIfChanged(Box.Get());
        // Mapping reaches the server some time after the load; a click sent earlier would miss the
        // window.
        ASSERT_TRUE(zvltest::WaitFor([&] { return Viewable(M->btApply3); }, Pump));
    }
    // The window under test lives in this process, so a wait that did not run the message loop
    // would never see a click handled.
    static void Pump() { zvlApplication()->WaitWindowMessage(20); }
    bool Viewable(TzvlWidget* W) const { return W && W->WinHandle() && zvltest::Mapped(X.Dpy(), W->WinHandle()); }
    // Returns void because the ASSERT macros need it; a failed one leaves only this helper, not
    // the test that called it.
    void Click(TzvlWidget* W)
    {
        ASSERT_TRUE(zvltest::WaitFor([&] { return Viewable(W); }, Pump)) << W->Name();
        // Six pixels in from the left at half height, which is on the mark of a check box and also
        // inside a button.
        const TPoint S = W->TranslateToScreen(W, TPoint{6, W->Height() / 2});
        zvltest::MovePointer(X.Dpy(), S.X, S.Y);
        zvltest::ClickButton(X.Dpy(), 1);
    }
    // Clicks and waits until the click has been taken.
    template <class F>
    void ClickUntil(TzvlWidget* W, F&& Done)
    {
        Click(W);
        ASSERT_TRUE(zvltest::WaitFor(Done, Pump)) << W->Name();
    }
    // Looks through hidden boxes too, while Captions counts only the visible ones as listed.
    TzvlCheckBox* BoxOf(const std::string& Name) const
    {
        for (TzvlCheckBox* B : M->WidgetBoxes)
            if (B->Text() == Name) return B;
        return nullptr;
    }
    // A click toggles, so the box must be unchecked beforehand. The box is looked up by name each
    // time because a duplicate or delete rebuilds the list.
    void Check(const std::string& Name)
    {
        TzvlCheckBox* B = BoxOf(Name);
        ASSERT_NE(B, nullptr) << Name;
        SCOPED_TRACE(Name);
        ClickUntil(B, [B] { return B->Checked(); });
    }
    // For the option boxes such as cbleft, which are reached by member and not by caption.
    void Check(TzvlCheckBox* B) { ClickUntil(B, [B] { return B->Checked(); }); }
    TzvlWidget* W(const std::string& Name) const { return FD->WidgetNamed(Name); }
    // Grid rows count from 0 in list order, so row 1 is Button2; the columns are left, top, width
    // and height.
    std::vector<std::string> Row(int R) const
    {
        std::vector<std::string> V;
        for (int C = 0; C < 4; ++C) V.push_back(M->Grid1->Cells(C, R));
        return V;
    }
    std::vector<std::string> Captions() const
    {
        std::vector<std::string> V;
        for (TzvlCheckBox* B : M->WidgetBoxes)
            if (B->Visible()) V.push_back(B->Text());
        return V;
    }

    zvltest::XClient X;
    fs::path Unit;
    TFormDesigner* FD = nullptr;
    TComponentRef<Tfrm_multiselect> M;
    TComponentRef<TzvlWidget> Box;
    std::int32_t InspectorHeight = 600;
};

TEST_F(MultiSelectorX11, ListsTheNamedChildrenAndSizesItselfToTheInspector)
{
    EXPECT_EQ(M->WindowTitle(), "The 4 Widgets of pnlBox");
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Button1", "Button2", "Label1", "Grid1"}));
    EXPECT_EQ(Row(1), (std::vector<std::string>{"100", "20", "80", "24"}));
    // 3 * 55 + 19 * 4 + 22 fits below 600.
    EXPECT_EQ(M->Height(), 3 * 55 + 19 * 4 + 26);
    EXPECT_FALSE(M->scroll1->Visible());
    // The first column is 5 pixels narrower, 69, once the scroll bar shows.
    EXPECT_EQ(M->Grid1->ColumnWidth(0), 74);
    // The height is 165 + 76 + 26 = 267, which puts Panel1 at 99 and Panel3 at 210.
    EXPECT_EQ(M->Panel1->Top(), M->Height() - 3 * 55 - 3);
    EXPECT_EQ(M->Panel3->Top(), M->Height() - 55 - 2);
    for (std::size_t I = 0; I < 4; ++I) EXPECT_EQ(M->WidgetBoxes[I]->Top(), 19 * static_cast<int>(I) + 2);

    // A list that reaches the inspector's height scrolls.
    InspectorHeight = 3 * 55 + 19 * 4 + 22;
    M->ReloadWidgets();
    EXPECT_EQ(M->Height(), InspectorHeight);
    EXPECT_TRUE(M->scroll1->Visible());
    EXPECT_EQ(M->Grid1->ColumnWidth(0), 69);
    EXPECT_EQ(M->lbheight->Left(), 368);
    // The list needs 86 pixels and 78 are in view, so the range ends at 86 - 78 - 2 = 6 and
    // position 5 below is within it.
    EXPECT_EQ(M->scroll1->Max(), (19 * 4 + 10) - (InspectorHeight - 3 * 55 - 20) - 2);
    M->scroll1->SetPosition(5);
    M->Scrolled();
    EXPECT_EQ(M->Panelscroll->Top(), -5);

    // A page control is remembered, never listed; a reset forgets the container.
    M->ResetSelector();
    EXPECT_FALSE(M->Visible());
    EXPECT_EQ(M->WindowTitle(), "Click on one widget to load Multi-Selector");
    EXPECT_EQ(M->ListedParent(), nullptr);
    EXPECT_TRUE(MultiSelectReady);
}

TEST_F(MultiSelectorX11, SetStepAndShiftChangeTheCheckedWidgetsAfterASnapshot)
{
    for (const char* N : {"Button1", "Button2", "Label1"}) Check(N);
    M->edleft->SetValue(50);
    Check(M->cbleft);
    // The snapshot count is the signal to wait for, as it grows even when an apply moves nothing,
    // as in the last step of this test.
    ClickUntil(M->btApply, [&] { return SnapshotKinds().size() == 1; });
    EXPECT_EQ(W("Button1")->Left(), 50);
    EXPECT_EQ(W("Button2")->Left(), 50);
    EXPECT_EQ(W("Label1")->Left(), 50);
    // Grid1 is not checked, so it keeps its place.
    EXPECT_EQ(W("Grid1")->Left(), 10);
    EXPECT_EQ(Row(2), (std::vector<std::string>{"50", "30", "60", "18"}));

    // Each from the one above: the first checked widget is the reference.
    M->edtop2->SetValue(30);
    M->edwidth2->SetValue(-5);
    Check(M->cbtop2);
    Check(M->cbwidth2);
    ClickUntil(M->btApply2, [&] { return SnapshotKinds().size() == 2; });
    // Button1 keeps top 10 as the reference; the next two get 10 + 30 = 40 and 40 + 30 = 70.
    // Widths step the same way: 80, 75, 70.
    EXPECT_EQ(W("Button1")->Top(), 10);
    EXPECT_EQ(W("Button2")->Top(), 40);
    EXPECT_EQ(W("Label1")->Top(), 70);
    EXPECT_EQ(W("Label1")->Width(), 70);
    EXPECT_EQ(Row(1), (std::vector<std::string>{"50", "40", "75", "24"}));

    M->edheight3->SetValue(6);
    M->edleft3->SetValue(-20);
    Check(M->cbHeight3);
    Check(M->cbleft3);
    ClickUntil(M->btApply3, [&] { return SnapshotKinds().size() == 3; });
    // Offsets add to each widget's own value, with no reference: 24 + 6 = 30 here and 18 + 6 = 24
    // for Label1.
    EXPECT_EQ(W("Button1")->Height(), 30);
    EXPECT_EQ(W("Label1")->Height(), 24);
    EXPECT_EQ(W("Button2")->Left(), 30);
    EXPECT_EQ(W("Grid1")->Height(), 100);
    EXPECT_EQ(SnapshotKinds(),
              (std::vector<int>{lmx::ukMultiProperties, lmx::ukMultiProperties, lmx::ukMultiProperties}));
    // The apply operations keep the check marks.
    EXPECT_TRUE(BoxOf("Button1")->Checked());

    // Stepped with one widget checked changes nothing, yet takes its snapshot.
    ClickUntil(M->btUnSelectAll, [&] { return !BoxOf("Button1")->Checked(); });
    // The step values and marks from before are still set, so only the lack of a second checked
    // widget keeps Label1 at 70.
    Check("Label1");
    ClickUntil(M->btApply2, [&] { return SnapshotKinds().size() == 4; });
    EXPECT_EQ(W("Label1")->Top(), 70);
}

TEST_F(MultiSelectorX11, DuplicateAndDeleteKeepTheUnitCompiling)
{
    auto* G = dynamic_cast<TzvlStringGrid*>(W("Grid1"));
    ASSERT_NE(G, nullptr);
    // Columns are added here so that the copy has titles, widths, alignment and colour to carry
    // over; column 1 differs from column 0 in each.
    G->AddColumn("Qty", 40);
    G->AddColumn("Item", 90);
    G->SetColumnAlignment(1, taRightJustify);
    G->SetColumnTextColor(1, static_cast<TzvlColor>(0xFF0000FF));

    Check("Button1");
    Check("Grid1");
    // A copy's name is the original's with 1 appended, so Grid1 gives Grid11.
    ClickUntil(M->btApplyCopyPaste, [&] { return W("Grid11") != nullptr; });
    EXPECT_EQ(SnapshotKinds(), (std::vector<int>{lmx::ukMultiCopy}));
    TzvlWidget* Copy = W("Button11");
    ASSERT_NE(Copy, nullptr);
    EXPECT_EQ((TPoint{Copy->Left(), Copy->Top()}), (TPoint{20, 20}));
    EXPECT_EQ(Copy->GetParent(), Box.Get());
    // A copy needs a widget designer of its own, not just a place in the panel.
    EXPECT_NE(FD->FindWidgetDesigner(Copy), nullptr);
    auto* GC = dynamic_cast<TzvlStringGrid*>(W("Grid11"));
    ASSERT_NE(GC, nullptr);
    ASSERT_EQ(GC->ColumnCount(), 2);
    EXPECT_EQ(GC->ColumnTitle(1), "Item");
    EXPECT_EQ(GC->ColumnWidth(1), 90);
    EXPECT_EQ(GC->ColumnAlignment(1), taRightJustify);
    EXPECT_EQ(GC->GetColumnTextColor(1), static_cast<TzvlColor>(0xFF0000FF));
    EXPECT_EQ(GC->RowCount(), 3);
    // The list is rebuilt, every box unchecked.
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Button1", "Button2", "Label1", "Grid1", "Button11", "Grid11"}));
    EXPECT_FALSE(BoxOf("Button1")->Checked());

    Check("Button1");
    // Button11 is taken by now, so the second copy of Button1 becomes Button111.
    ClickUntil(M->btApplyCopyPaste, [&] { return W("Button111") != nullptr; });

    Check("Button11");
    Check("Grid11");
    ClickUntil(M->btApplyDelete, [&] { return W("Grid11") == nullptr; });
    EXPECT_EQ(W("Button11"), nullptr);
    EXPECT_EQ(SnapshotKinds(), (std::vector<int>{lmx::ukMultiCopy, lmx::ukMultiCopy, lmx::ukMultiDelete}));
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Button1", "Button2", "Label1", "Grid1", "Button111"}));
    EXPECT_EQ(M->WindowTitle(), "The 5 Widgets of pnlBox");

    Save();
    const std::string Saved = ReadFile(Unit);
    EXPECT_NE(Saved.find("Button111 := TzvlButton.Create(pnlBox);"), std::string::npos) << Saved;
    // Only the grid can be searched for like this: Button11 is also the start of Button111, which
    // stays in the unit.
    EXPECT_EQ(Saved.find("Grid11"), std::string::npos);
    // The skip ends the test, so it comes after the checks that need no compiler.
    if (!zvltest::HaveFpc()) GTEST_SKIP() << "fpc is not installed";
    std::string Out;
    EXPECT_TRUE(zvltest::CompilePascal(Dir.string(), "multi.pas", &Out)) << Saved << Out;
}

TEST_F(MultiSelectorX11, SelectAllThenDeleteEmptiesTheList)
{
    ClickUntil(M->btSelectAll, [&] { return BoxOf("Grid1")->Checked(); });
    ClickUntil(M->btApplyDelete, [&] { return W("Button1") == nullptr; });
    for (const char* N : {"Button2", "Label1", "Grid1"}) EXPECT_EQ(W(N), nullptr) << N;
    EXPECT_TRUE(Captions().empty());
    // The container is not one of its own listed children, so selecting all leaves it alone.
    EXPECT_NE(W("pnlBox"), nullptr);
    // A name no box carries toggles nothing.
    M->ToggleWidget(Box.Get());
}

TEST_F(MultiSelectorX11, ACopyOfACustomWidgetKeepsItsClassNameAndToggleFollowsTheName)
{
    TLMXWidgetClass* Custom = CustomWidgetClass();
    ASSERT_NE(Custom, nullptr);
    // Built by hand, so the name, design hook and designer attachment are set here, and the list
    // has to be reloaded before it has a box for Dial1.
    auto* Dial = dynamic_cast<TOtherWidget*>(Custom->CreateWidget(Box.Get()));
    ASSERT_NE(Dial, nullptr);
    Dial->SetName("Dial1");
    Dial->WidgetClassName = "TMyDial";
    Dial->SetDesignHook(FD);
    FD->AttachWidget(Dial, Custom);
    Dial->SetVisible(true);
    M->ReloadWidgets();

    M->ToggleWidget(Dial);
    EXPECT_TRUE(BoxOf("Dial1")->Checked());
    M->ToggleWidget(W("Button2"));
    // The second toggle undoes the first, leaving Dial1 as the only widget to copy.
    M->ToggleWidget(W("Button2"));
    EXPECT_FALSE(BoxOf("Button2")->Checked());
    ClickUntil(M->btApplyCopyPaste, [&] { return W("Dial11") != nullptr; });
    auto* Copy = dynamic_cast<TOtherWidget*>(W("Dial11"));
    ASSERT_NE(Copy, nullptr);
    // Custom widgets share one C++ type, so the cast above cannot tell whether the class name was
    // carried over.
    EXPECT_EQ(Copy->WidgetClassName, "TMyDial");
    // Hidden, the window toggles nothing.
    M->Hide();
    M->ToggleWidget(W("Button2"));
    EXPECT_FALSE(BoxOf("Button2")->Checked());
}

} // namespace
