// The design surface under real mouse input on the private X server:
// selecting by click and Shift+click, dragging the selection with grid
// snapping, inserting the palette's class at a click, and the design hook
// keeping every widget's own behaviour off.
#include "lmx_surfacetest.h"

#include <X11/keysym.h>

// The tests send X mouse and key input to a form designer, then compare its state: which records
// are selected, where their widgets stand, and what the inspector, palette, speech and dialog
// objects have recorded. A fixture supplies the same three buttons each time, and ShowAndFocus has
// to run before any click or key. Where the gesture itself is not the point, a message goes
// straight to Dispatch, or a widget straight to PlaceNewWidget, so that one path can be checked
// alone.
LMX_USE_SURFACE_APP();

namespace {

using stest::SurfaceTest;

// The three buttons do not overlap and leave the lower part of the form bare, so a click there
// reaches the form itself. They also use up the names Button1 to Button3, which the insertion
// tests rely on. The record pointers are borrowed: the designer's Widgets list holds the records.
class SurfaceMouse : public SurfaceTest {
protected:
    void SetUp() override
    {
        // The base setup has to come first, because Add and ButtonClass belong to it.
        SurfaceTest::SetUp();
        B1 = Add(*ButtonClass, nullptr, "Button1", 20, 20, 80, 24);
        B2 = Add(*ButtonClass, nullptr, "Button2", 20, 80, 80, 24);
        B3 = Add(*ButtonClass, nullptr, "Button3", 150, 80, 80, 24);
    }
    TzvlWidget* W(TWidgetDesigner* R) const { return R->Widget.Get(); }
    // The position is relative to the widget's parent, so a button inside a panel reports its
    // place in the panel and not on the form.
    TPoint At(TWidgetDesigner* R) const { return {R->Widget->Left(), R->Widget->Top()}; }

    TWidgetDesigner *B1 = nullptr, *B2 = nullptr, *B3 = nullptr;
};

using Strs = std::vector<std::string>;

TEST_F(SurfaceMouse, AClickSelectsOneWidgetShiftClickTogglesOneAndTheBareFormClearsAll)
{
    ShowAndFocus();
    Multi.Visible = true;
    Click(W(B1), 5, 5);
    EXPECT_EQ(SelectedNames(), Strs{"Button1"});
    EXPECT_EQ(Inspector.NameText, "Button1");
    Click(W(B2), 5, 5);
    EXPECT_EQ(SelectedNames(), Strs{"Button2"});
    // Shift adds Button3 to the selection, where the plain click on Button2 before it replaced
    // Button1.
    Click(W(B3), 5, 5, true);
    EXPECT_EQ(SelectedNames(), (Strs{"Button2", "Button3"}));
    Click(W(B2), 5, 5, true);
    EXPECT_EQ(SelectedNames(), Strs{"Button3"}) << "Shift+click deselects only that widget";
    // Button1 joins after Button3 but is listed before it below, so SelectedNames does not follow
    // the order of the clicks.
    Click(W(B1), 5, 5, true);
    Click(W(B1), 5, 5);
    EXPECT_EQ(SelectedNames(), (Strs{"Button1", "Button3"})) << "a plain click on a selected widget keeps the rest";
    // Six clicks on widgets have been made so far, and each counts once, whether it selected,
    // deselected or changed nothing.
    EXPECT_EQ(Multi.Refreshes, 6);
    EXPECT_EQ(Palette.ComboCleared, 6);
    // The point (250, 200) is clear of all buttons; the lowest and rightmost one ends at (230,
    // 104).
    Click(Form(), 250, 200);
    EXPECT_TRUE(SelectedNames().empty());
    EXPECT_EQ(Inspector.NameText, "Form1");
    EXPECT_EQ(Palette.ComboCleared, 6) << "the bare form stops before the palette";
}

TEST_F(SurfaceMouse, APressSelectsAtOnceOnlyWithOneClickMove)
{
    ShowAndFocus();
    // With OneClickMove off, the press only records that the button is held and where, in the
    // widget's own coordinates. The selection waits for the release.
    D->OneClickMove = false;
    MoveTo(W(B1), 5, 5);
    Press();
    EXPECT_TRUE(D->ButtonHeld);
    EXPECT_EQ((TPoint{D->DownX, D->DownY}), (TPoint{5, 5}));
    EXPECT_TRUE(SelectedNames().empty());
    Release();
    EXPECT_FALSE(D->ButtonHeld);
    EXPECT_EQ(SelectedNames(), Strs{"Button1"});

    D->OneClickMove = true;
    MoveTo(W(B2), 5, 5);
    Press(true);
    EXPECT_EQ(SelectedNames(), Strs{"Button1"}) << "Shift keeps a press from selecting";
    Release(true);
    MoveTo(W(B3), 5, 5);
    // Button3 is not selected yet, so a plain press replaces the selection before any release.
    Press();
    EXPECT_EQ(SelectedNames(), Strs{"Button3"});
    Release();
}

// Steps are pointer offsets from the press point, not from the step before: without a grid, {-5,
// 7} followed by {2, 7} ends at {2, 7}, not at {-3, 14}. Moved is the total offset expected of
// every selected widget.
struct TMoveCase {
    const char* Name;
    std::int32_t Grid;
    std::vector<TPoint> Steps;
    TPoint Moved;
};

TEST_F(SurfaceMouse, DraggingMovesEverySelectedWidgetByTheSnappedOffset)
{
    // With grid 4, a pointer offset of -7 moves the widgets by -4 and leaves -3 over. The next
    // step to -9 adds -2, which makes -5 and gives another -4, hence -8 in all. If the rest were
    // dropped at each step, the widgets would stay at -4.
    const std::vector<TMoveCase> Cases = {
        {"grid 4, cut toward zero", 4, {{-7, 9}}, {-4, 8}},
        {"grid 4, the rest carried by the pointer", 4, {{-7, 9}, {-9, 9}}, {-8, 8}},
        {"grid 4, below a step", 4, {{3, -3}}, {0, 0}},
        {"grid 1", 1, {{3, 2}}, {3, 2}},
        {"no grid", 0, {{-5, 7}, {2, 7}}, {2, 7}},
    };
    ShowAndFocus();
    for (const TMoveCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        SetGrid(C.Grid);
        // Each case starts from the same places, since the case before has moved all three
        // buttons.
        W(B1)->SetPosition(20, 20, 80, 24);
        W(B2)->SetPosition(20, 80, 80, 24);
        W(B3)->SetPosition(150, 80, 80, 24);
        D->ClearSelection();
        for (TWidgetDesigner* R : {B1, B2, B3}) R->SetSelected(true);
        Settle();
        // Only Button1 is pressed, but it is already selected, so the press keeps the other two
        // and the drag takes them along.
        Drag(W(B1), {5, 5}, C.Steps);
        EXPECT_EQ(At(B1), (TPoint{20 + C.Moved.X, 20 + C.Moved.Y}));
        EXPECT_EQ(At(B2), (TPoint{20 + C.Moved.X, 80 + C.Moved.Y}));
        EXPECT_EQ(At(B3), (TPoint{150 + C.Moved.X, 80 + C.Moved.Y}));
        EXPECT_EQ(SelectedNames(), (Strs{"Button1", "Button2", "Button3"}));
        // The handles are separate from the widget and have to follow it, so one of them is
        // compared with the place computed from the widget's new bounds.
        const TPoint H = lmx::HandlePlace(5, B3->Widget->Left(), B3->Widget->Top(), 80, 24);
        EXPECT_EQ((TPoint{B3->Handle(5)->Left(), B3->Handle(5)->Top()}), H);
    }
    // A press on an unselected widget selects it and the same gesture drags it.
    SetGrid(4);
    D->ClearSelection();
    // Only Button1 is put back. Button2 still stands where the last case left it, at (22, 87),
    // which is what the check below expects.
    W(B1)->SetPosition(20, 20, 80, 24);
    Drag(W(B1), {5, 5}, {{-7, 9}});
    EXPECT_EQ(SelectedNames(), Strs{"Button1"});
    EXPECT_EQ(At(B1), (TPoint{16, 28}));
    EXPECT_EQ(At(B2), (TPoint{20 + 2, 80 + 7})) << "only the new selection moved";
    EXPECT_EQ(W(B1)->GetHint(), "Button1 (TzvlButton : L=16 T=28 W=80 H=24) ");
}

TEST_F(SurfaceMouse, TheDesignHookKeepsEachWidgetsOwnBehaviourOff)
{
    auto* Button = dynamic_cast<TzvlButton*>(W(B1));
    int Clicks = 0;
    // The counter would rise if the click, the space or the Return below reached the button's
    // normal handling.
    Button->OnClick = [&](TObject*) { ++Clicks; };
    TWidgetDesigner* Check = Add(*CheckClass, nullptr, "CheckBox1", 20, 140, 100, 24);
    auto* Box = dynamic_cast<TzvlCheckBox*>(W(Check));
    TWidgetDesigner* EditR = Add(*EditClass, nullptr, "Edit1", 150, 140, 100, 24);
    auto* Edit = dynamic_cast<TzvlEdit*>(W(EditR));
    ShowAndFocus();

    Click(Button, 10, 10);
    Key(' ');
    Key(XK_Return);
    EXPECT_EQ(Clicks, 0);
    EXPECT_FALSE(Button->Down());
    Click(Box, 5, 5);
    Key(' ');
    EXPECT_FALSE(Box->Checked());
    Click(Edit, 5, 5);
    zvltest::TypeText(X11.Dpy(), "abc");
    Settle();
    EXPECT_EQ(Edit->Text(), "");
    // The edit must not gain the focus from the click either, or typed keys would go to it.
    EXPECT_FALSE(Edit->Focused());
    EXPECT_EQ(SelectedNames(), Strs{"Edit1"}) << "the clicks selected instead";
}

TEST_F(SurfaceMouse, TheHookTakesTheFormsActivationResizeAndMoveAndOnlyTheMessagesItHandles)
{
    // The selected form is cleared first, so the check below can pass only if activation sets it
    // again.
    Controller->SetSelectedForm(nullptr);
    ShowAndFocus();
    EXPECT_EQ(Controller->SelectedForm(), D.get()) << "activation selects the form";

    B1->SetSelected(true);
    int Refreshes = Inspector.Refreshes;
    TzvlMessage M;
    M.Code = ZVL_MSG_MOVE;
    M.Target = Form();
    D->Dispatch(M);
    EXPECT_TRUE(M.Consumed);
    EXPECT_EQ(Inspector.Refreshes, Refreshes + 1);
    EXPECT_EQ(SelectedNames(), Strs{"Button1"});
    M.Code = ZVL_MSG_RESIZE;
    // The same message object is sent again, so the flag is reset; otherwise the check would pass
    // on the result of the move.
    M.Consumed = false;
    D->Dispatch(M);
    EXPECT_TRUE(M.Consumed);
    EXPECT_TRUE(SelectedNames().empty()) << "a resized form drops the selection";
    B1->SetSelected(true);
    // The code is still the resize, but the target is now a button, so the selection must survive.
    M.Target = W(B1);
    D->Dispatch(M);
    EXPECT_EQ(SelectedNames(), Strs{"Button1"}) << "only the form's own resize";

    for (std::int32_t Code : {ZVL_MSG_KEYRELEASE, ZVL_MSG_MOUSEENTER, ZVL_MSG_MOUSEEXIT, ZVL_MSG_KEYCHAR}) {
        M.Code = Code;
        M.Consumed = false;
        D->Dispatch(M);
        EXPECT_FALSE(M.Consumed) << Code;
    }

    // A form placed on the form is hooked as well.
    auto* Inner = New<TzvlForm>(Form());
    D->AttachWidget(Inner, nullptr);
    EXPECT_EQ(Inner->DesignHook(), D.get());
}

TEST_F(SurfaceMouse, AClassThatTakesItsOwnMouseGetsTheReleaseAndTheRestStaysWithTheSurface)
{
    auto Own = stest::Descriptor(TzvlButton::StaticClassInfo(), "Button");
    // With InterceptMouse off, the class's own OnMouseUp runs, but the press is still kept from
    // it. Button1 uses the default class and receives neither.
    Own->InterceptMouse = false;
    TWidgetDesigner* R = Add(*Own, nullptr, "Button9", 150, 20, 80, 24);
    int Downs = 0, Ups = 0, Intercepted = 0;
    W(R)->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, const TPoint&) { ++Downs; };
    W(R)->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, const TPoint&) { ++Ups; };
    W(B1)->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, const TPoint&) { ++Intercepted; };
    ShowAndFocus();
    Click(W(R), 5, 5);
    Click(W(B1), 5, 5);
    EXPECT_EQ(Downs, 0);
    EXPECT_EQ(Ups, 1);
    EXPECT_EQ(Intercepted, 0);
    EXPECT_EQ(SelectedNames(), Strs{"Button1"});
}

TEST_F(SurfaceMouse, AClickWithAPaletteClassInsertsItThere)
{
    ShowAndFocus();
    Multi.Visible = true;
    SetGrid(4);
    Palette.Choice = PanelClass.get();
    Form()->SetCursor(curCrosshair);
    // The click point is cut down to the grid of 4: 113 becomes 112 and 142 becomes 140.
    Click(Form(), 113, 142);
    // This has to be an ASSERT, as the lines after it use the last record as the new panel.
    ASSERT_EQ(Names(), (Strs{"Button1", "Button2", "Button3", "Panel1"}));
    TWidgetDesigner* Panel = D->Widgets.back().get();
    TzvlWidget* P = Panel->Widget.Get();
    EXPECT_EQ(P->GetParent(), Form());
    EXPECT_EQ(At(Panel), (TPoint{112, 140}));
    EXPECT_TRUE(P->IsShown());
    EXPECT_EQ(P->DesignHook(), D.get());
    EXPECT_EQ(SelectedNames(), Strs{"Panel1"});
    EXPECT_EQ(Inspector.NameText, "Panel1");
    // Without Shift one insertion uses up the palette's choice: the class is cleared and the
    // cursor goes back to the default.
    EXPECT_EQ(Palette.Choice, nullptr);
    EXPECT_EQ(Palette.Resets, 1);
    EXPECT_EQ(Form()->Cursor(), curDefault);
    EXPECT_EQ(Multi.Reloads, 1);
    EXPECT_FALSE(P->ShowHint()) << "the design hint changes no hint setting";
    EXPECT_TRUE(P->ParentShowHint());
    EXPECT_EQ(P->GetHint(), "Panel1 (TzvlPanel : L=112 T=140 W=" + std::to_string(P->Width()) +
                                " H=" + std::to_string(P->Height()) + ") ");

    // Shift inserts into the container under the click and keeps the palette.
    Palette.Choice = ButtonClass.get();
    Form()->SetCursor(curCrosshair);
    // The point is relative to the panel, and so is the result: (9, 6) is cut to (8, 4). Button4
    // is the first free name after the fixture's three buttons.
    Click(P, 9, 6, true);
    ASSERT_EQ(D->Widgets.size(), 5u);
    TWidgetDesigner* Inner = D->Widgets.back().get();
    EXPECT_EQ(Inner->Widget->Name(), "Button4");
    EXPECT_EQ(Inner->Widget->GetParent(), P);
    EXPECT_EQ(At(Inner), (TPoint{8, 4}));
    EXPECT_EQ(Palette.Choice, ButtonClass.get());
    EXPECT_EQ(Form()->Cursor(), curCrosshair);
    EXPECT_EQ(Palette.ComboCleared, 2) << "the combo ends with no class all the same";

    // A widget that takes no children is selected instead.
    Click(W(B2), 5, 5);
    EXPECT_EQ(D->Widgets.size(), 5u);
    EXPECT_EQ(SelectedNames(), Strs{"Button2"});
}

TEST_F(SurfaceMouse, AClickOnAnInnerPartOfAContainerInsertsIntoTheContainer)
{
    TWidgetDesigner* Panel = Add(*PanelClass, nullptr, "Panel1", 110, 120, 150, 100);
    // The part is created directly and not through Add, so the designer has no record of it. The
    // panel is the fourth record, and the inserted button becomes the fifth.
    auto* Part = New<TzvlButton>(Panel->Widget.Get());  // as a container's own scroll button
    Part->SetPosition(100, 70, 40, 20);
    Panel->Widget->SetDesignHook(D.get());
    ShowAndFocus();
    Palette.Choice = ButtonClass.get();
    // The point is carried over to the panel's coordinates: 100 + 7 and 70 + 5 give (107, 75).
    Click(Part, 7, 5);
    ASSERT_EQ(D->Widgets.size(), 5u);
    TWidgetDesigner* New = D->Widgets.back().get();
    EXPECT_EQ(New->Widget->GetParent(), Panel->Widget.Get());
    EXPECT_EQ(At(New), (TPoint{107, 75}));
}

TEST_F(SurfaceMouse, ACustomWidgetTakesItsNameAndClassFromTheDialog)
{
    ShowAndFocus();
    Speech.Loaded = true;
    Palette.Choice = CustomClass.get();
    // The dialog callback gets the name and class by reference and overwrites them; its return
    // value tells whether the dialog was accepted.
    Dialogs.Custom = [](std::string& N, std::string& C) {
        N = "Gauge1";
        C = "TMyGauge";
        return true;
    };
    Click(Form(), 40, 150);
    EXPECT_EQ(Dialogs.PresetName, "Custom1");
    EXPECT_EQ(Dialogs.PresetClass, "Tzvl");
    ASSERT_EQ(D->Widgets.size(), 4u);
    auto* G = dynamic_cast<TOtherWidget*>(D->Widgets.back()->Widget.Get());
    ASSERT_NE(G, nullptr);
    EXPECT_EQ(G->Name(), "Gauge1");
    EXPECT_EQ(G->WidgetClassName, "TMyGauge");
    EXPECT_EQ(Speech.Log, (Strs{"unhook", "stop", "pause", "hook", "stop", "pause", "say Gauge1 was added...",
                                 "resume"}));
    EXPECT_TRUE(Controller->SkipSpokenSelection());

    // Cancelled, or a text left empty: nothing, and the kit runs again.
    for (bool Cancel : {true, false}) {
        // The log is emptied on each pass, so the last entry checked below comes from this pass.
        Speech.Log.clear();
        Palette.Choice = CustomClass.get();
        Dialogs.Custom = [Cancel](std::string& N, std::string&) {
            N = "";
            return !Cancel;
        };
        Click(Form(), 40, 200);
        EXPECT_EQ(D->Widgets.size(), 4u);
        EXPECT_TRUE(Speech.Hooked);
        EXPECT_FALSE(Speech.Paused);
        EXPECT_EQ(Speech.Log.back(), "resume");
    }

    // The parent goes while the dialog runs: nothing is inserted.
    TWidgetDesigner* Doomed = Add(*PanelClass, nullptr, "Panel9", 150, 20, 60, 40);
    Dialogs.Custom = [&](std::string&, std::string&) {
        // The callback destroys the parent in the middle of PlaceNewWidget, so the pointer passed
        // in no longer points to a widget when the dialog returns.
        Free(Doomed->Widget.Get());
        return true;
    };
    // The count is taken before the parent is freed, and its record stays in the list afterwards,
    // so an equal count means nothing was added.
    const std::size_t Records = D->Widgets.size();
    D->PlaceNewWidget(Doomed->Widget.Get(), 5, 5, CustomClass.get());
    EXPECT_EQ(D->Widgets.size(), Records);
    EXPECT_TRUE(Speech.Hooked);

    // A name some widget of the form has already, in any case, under any
    // parent: the widget goes again and the error is raised.
    TWidgetDesigner* Panel = Add(*PanelClass, nullptr, "Panel1", 150, 150, 100, 80);
    // The count of owned components is kept to show that the widget refused for its name does not
    // stay behind in the panel.
    const int Owned = Panel->Widget->ComponentCount();
    Speech.Log.clear();
    Dialogs.Custom = [](std::string& N, std::string&) {
        N = "button1";
        return true;
    };
    EXPECT_THROW(D->PlaceNewWidget(Panel->Widget.Get(), 5, 5, CustomClass.get()), EComponentError);
    EXPECT_EQ(Panel->Widget->ComponentCount(), Owned);
    // The six records are the three buttons, Gauge1, the one left from Panel9, and Panel1.
    EXPECT_EQ(D->Widgets.size(), 6u);
    // The speech kit has to be hooked and running again even when the insertion ends in an
    // exception.
    EXPECT_TRUE(Speech.Hooked);
    EXPECT_EQ(Speech.Log.back(), "resume");
}

} // namespace
