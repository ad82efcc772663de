// The object inspector on the private X server with the controller and a
// designed form opened from a unit: what a selection shows, edits through
// the grid's editors, renames, position and anchors, the extras panel and the
// unknown lines, each seen in the saved unit, which fpc compiles.
#include "frm_properties.h"
#include "lmx_controllertest.h"
#include "lmx_designedform.h"
#include "lmx_formdesigner.h"
#include "lmx_propertyeditors.h"
#include "lmx_propertygrid.h"
#include "lmx_propkinds.h"
#include "zvl_button.h"
#include "zvl_combobox.h"
#include "zvl_edit.h"
#include "zvl_fpc.h"
#include "zvl_hexview.h"
#include "zvl_keys.h"
#include "zvl_label.h"
#include "zvl_memo.h"
#include "zvl_panel.h"
#include "zvl_xtest.h"
#include "zvl_settle.h"

#include <X11/X.h>
#include <X11/keysym.h>

#include <cstdlib>

// Drives the object inspector with real pointer and key events on an X server, and checks the
// effect on the designed widgets, on the inspector's own controls and in the unit as saved. The
// fixture opens a copy of panels.pas through the controller, shows the inspector beside the
// designed form and waits until that form is the selected one. Tests then select widgets by
// clicking them, edit through the grid, the name edit, the buttons or the extras panel, and read
// the result back. The dialog hooks, the property list and the inspector pointer are program-wide,
// so SetUp installs them and TearDown takes them out again. Input is followed by Settle, since a
// check made earlier could see the state before the event.
LMX_USE_CONTROLLER_APP();

namespace {

using namespace ctest;

// Directory of this source file, taken from the path it was compiled under, so the sources must
// still be reachable there when the test runs.
const fs::path Here = fs::path(__FILE__).parent_path();

// What the colour dialog answers. Zero stands for Cancel, so a test can't use colour 0 as a
// choice.
TzvlColor GColor = 0;
// Cancel is played by handing back the preset colour, which must leave the property as it was.
TzvlColor AnswerColor(TzvlColor APreset) { return GColor ? GColor : APreset; }
// Stands in for the font dialog: it fills in a fixed description and returns true for a confirmed
// choice.
bool AnswerFont(std::string& ADesc)
{
    ADesc = "#Label2";
    return true;
}


// The inspector and a designed form side by side, with helpers that turn widget names and property
// names into clicks.
class InspectorWindow : public ControllerTest {
protected:
    void SetUp() override
    {
        ControllerTest::SetUp();
        // The Multi-Selector's flag: ready once the program has built it.
        MultiSelectReady = true;
        SetPropertyList(&List);
        Frm = New<TfrmProperties>(zvlApplication());
        lmx::Context().Inspector = Frm;
        lmx::SetChooseColorProc(&AnswerColor);
        lmx::SetChooseFontProc(&AnswerFont);
        // GColor is a global and keeps its value between tests, so each one starts again with
        // Cancel.
        GColor = 0;
        // The tests save the unit, so they work on a copy and leave the one in the source tree
        // alone.
        fs::copy_file(Here / "propertieswindow" / "panels.pas", Dir / "panels.pas", fs::copy_options::overwrite_existing);
        Open(Dir / "panels.pas");
        ASSERT_EQ(MD->FormDesignerCount(), 1);
        D = MD->GetFormDesigner(0);
        ASSERT_TRUE(WaitFor([&] { return OnDisplay(D->Form.Get()); }));
        Frm->Show();
        ASSERT_TRUE(WaitFor([&] { return OnDisplay(Frm); }));
        // Giving the designed form the focus is what makes it the controller's selected form; the
        // wait below makes sure of it before a test clicks.
        D->Form->FocusNativeWindow();
        ASSERT_TRUE(WaitFor([&] { return MD->SelectedForm() == D; }));
        Settle();
    }
    // The order matters. The hooks go first, since the position hook may hold references to locals
    // of a test that has already returned. The inspector is taken out of the context before the
    // base class tears down, and the list is withdrawn only after the window using it has been
    // freed.
    void TearDown() override
    {
        lmx::SetChooseColorProc(nullptr);
        lmx::SetChooseFontProc(nullptr);
        lmx::SetEditPositionProc(nullptr);
        lmx::Context().Inspector = nullptr;
        ControllerTest::TearDown();
        MultiSelectReady = false;
        Free(Frm);
        SetPropertyList(nullptr);
    }

    void Settle() { zvltest::SettleApplication(&X11); }
    // Handles the application's window messages between tries. The application runs in the test's
    // own thread, so a plain sleep would never let the condition come true.
    bool WaitFor(const std::function<bool()>& Condition)
    {
        return zvltest::WaitFor(Condition, [] { zvlApplication()->WaitWindowMessage(20); });
    }
    // Asks the X server whether the window is mapped, not the widget whether it thinks itself
    // visible. A null widget counts as not shown.
    bool OnDisplay(TzvlWidget* W) { return W && zvltest::Mapped(X11.Dpy(), W->WinHandle()); }
    // Clicks at a point relative to the widget's corner. The pointer's arrival is handled before
    // the button goes down, and Shift is held only around the click so it can't leak into the next
    // event. The widget must not be null.
    void Click(TzvlWidget* W, std::int32_t X, std::int32_t Y, bool Shift = false)
    {
        const TPoint P = W->TranslateToScreen(W, TPoint{X, Y});
        zvltest::MovePointer(X11.Dpy(), P.X, P.Y);
        Settle();
        if (Shift) zvltest::PressKey(X11.Dpy(), XK_Shift_L);
        zvltest::ClickButton(X11.Dpy(), 1);
        if (Shift) zvltest::ReleaseKey(X11.Dpy(), XK_Shift_L);
        Settle();
    }
    void Key(unsigned long KeySym, unsigned Modifiers = 0)
    {
        zvltest::TapKey(X11.Dpy(), KeySym, Modifiers);
        Settle();
    }
    void Type(const std::string& S)
    {
        zvltest::TypeText(X11.Dpy(), S);
        Settle();
    }
    TzvlWidget* W(const std::string& AName) const { return D->WidgetNamed(AName); }
    // Selects by clicking near the widget's corner on the designed form; with Shift the widget
    // joins the selection. The name must exist, as Click uses the widget unchecked.
    void Select(const std::string& AName, bool Shift = false) { Click(W(AName), 3, 3, Shift); }
    // The fatal assertion leaves only this helper: the calling test goes on after a failure here.
    void FocusInspector()
    {
        Frm->FocusNativeWindow();
        ASSERT_TRUE(WaitFor([&] { return zvl::KeyboardFocusRoot() == Frm; }));
        Settle();
    }
    // Position of a property in the list now shown, which changes with the selected object. A
    // missing name is recorded as a failure and answered with row 0, because a function returning
    // a value can't use a fatal assertion.
    int Row(const std::string& AName) const
    {
        for (int I = 0; I < List.Count(); ++I)
            if (List.GetItem(I)->Name == AName) return I;
        ADD_FAILURE() << "no row " << AName;
        return 0;
    }
    // A real click on a row; the grid scrolls it into view first.
    void ClickRow(const std::string& AName)
    {
        TwgPropertyList* G = Frm->PropertyGrid;
        const int R = Row(AName);
        // Rows are 23 pixels high. The division drops a row that is only partly in view, so such a
        // row is scrolled to the top before the click.
        const int Visible = (G->Height() - 2 * G->Margin()) / 23;
        if (R < G->FirstItem() || R >= G->FirstItem() + Visible) G->SetFirstItem(R);
        // Ten pixels into the row. With the row three below the first visible one, Y is 3 * 23 +
        // 10 = 79 plus the margin.
        Click(G, 20, (R - G->FirstItem()) * 23 + G->Margin() + 10);
    }
    // Null when no editor is open or when the open one is of another kind, so tests check it
    // before typing.
    TzvlEdit* RowEdit() const
    {
        auto* E = dynamic_cast<TGeneralPropertyEditor*>(Frm->PropertyGrid->Editor());
        return E ? E->Edit() : nullptr;
    }
    TExternalPropertyEditor* RowDialog() const
    {
        return dynamic_cast<TExternalPropertyEditor*>(Frm->PropertyGrid->Editor());
    }
    // Reads the file back after saving, so what is checked is the unit on disk and not the
    // designer's memory.
    std::string Saved()
    {
        Save();
        return ReadFile(Dir / "panels.pas");
    }
    // Compiles in a subdirectory, which keeps the compiler's files and this copy away from the
    // unit the controller has open.
    bool Compiles(const std::string& Text, std::string& Messages)
    {
        const fs::path F = Dir / "fpc";
        fs::create_directories(F);
        WriteFile(F / "panels.pas", Text);
        return zvltest::CompilePascal(F.string(), "panels.pas", &Messages);
    }

    zvltest::XClient X11;
    // The list the inspector fills and the grid shows. Tests read it directly to learn which
    // object and properties are on display.
    TPropertyList List;
    TfrmProperties* Frm = nullptr;
    // Belongs to the controller, so it is not freed here.
    TFormDesigner* D = nullptr;
};

TEST_F(InspectorWindow, TheWindowIsBuiltWithItsLayout)
{
    EXPECT_EQ(Frm->Name(), "frmProperties");
    EXPECT_EQ(Frm->WindowTitle(), "Properties");
    EXPECT_EQ(Frm->NameEdit->Name(), "name");
    EXPECT_EQ(Frm->NameEdit->Width(), 214);
    // 48 + 143 + 110 = 301. The panel takes another height once a selection has been shown.
    EXPECT_EQ(Frm->ExtrasPanel->Top() + Frm->ExtrasPanel->Height(), 48 + 143 + 110) << "before the first refresh";
    EXPECT_EQ(Frm->AnchorLeftButton->Left(), 116);
    EXPECT_EQ(Frm->AnchorTopButton->Left(), 157);
    EXPECT_EQ(Frm->AnchorBottomButton->Left(), 198);
    EXPECT_EQ(Frm->AnchorRightButton->Left(), 239);
    EXPECT_EQ(Frm->AnchorRightButton->Name(), "anchor_right");
    EXPECT_EQ(Frm->AnchorLeftButton->ImageName(), "lmx.anchorleft");
    EXPECT_EQ(Frm->TopButton->Left(), 217);
    // The default passed is true, so only a stored False can satisfy this: building the window
    // must have written the entry.
    EXPECT_TRUE(GetSettingsFile()->ReadBool("frmPropertiesState", "FirstLoad", true) == false);
}

TEST_F(InspectorWindow, ASelectionShowsItsObjectAndTheFormShowsItsOwnLayout)
{
    Select("btnOuter");
    EXPECT_EQ(List.Widget(), W("btnOuter"));
    EXPECT_EQ(Frm->ClassLabel->Text(), "TzvlButton");
    EXPECT_EQ(Frm->NameEdit->Text(), "btnOuter");
    EXPECT_EQ(Frm->LeftButton->Text(), "200");
    EXPECT_EQ(Frm->WidthButton->Text(), "80");
    EXPECT_TRUE(Frm->AnchorLeftButton->Down());
    EXPECT_TRUE(Frm->AnchorTopButton->Down());
    EXPECT_FALSE(Frm->AnchorRightButton->Down());
    // The panel's tag tells its two layouts apart: 1 for a widget, 0 for the form, each with its
    // own panel and grid height.
    EXPECT_EQ(Frm->ExtrasPanel->Tag(), 1);
    EXPECT_EQ(Frm->ExtrasPanel->Height(), 67);
    EXPECT_EQ(Frm->PropertyGrid->Height(), 484 - 310);
    EXPECT_TRUE(Frm->ExtrasPanel->Visible());
    // Hint is edited in the extras panel, so it must not turn up as a grid row as well.
    for (int I = 0; I < List.Count(); ++I) EXPECT_NE(List.GetItem(I)->Name, "Hint");
    // Compares pointers: the list refers to the property objects of the widget's class and holds
    // no copies.
    EXPECT_EQ(List.GetItem(Row("Text")), D->FindWidgetDesigner(W("btnOuter"))->WidgetClass->GetProperty(1));
    EXPECT_TRUE(Undo.Kinds.empty()) << "showing a selection takes no snapshot";

    // With two widgets selected the name edit is hidden, since one name can't serve both, though
    // it still holds the first one's.
    Select("edtName", true);
    EXPECT_EQ(Frm->NameEdit->Text(), "btnOuter") << "the first selected in list order";
    EXPECT_FALSE(Frm->NameEdit->Visible());
    EXPECT_FALSE(Frm->UnknownLinesMemo->Visible());

    // A spot on the form with no widget on it, so the click selects the form itself.
    Click(D->Form.Get(), 340, 280);
    EXPECT_EQ(List.Widget(), D->Form.Get());
    EXPECT_EQ(Frm->NameEdit->Text(), "Form1");
    EXPECT_TRUE(Frm->NameEdit->Visible());
    EXPECT_EQ(Frm->ExtrasPanel->Tag(), 0);
    EXPECT_EQ(Frm->ExtrasPanel->Height(), 155);
    EXPECT_EQ(Frm->PropertyGrid->Height(), 97);
    EXPECT_TRUE(Undo.Kinds.empty());
}

TEST_F(InspectorWindow, AFocusedRowStaysOpenForTheSamePropertyOfTheNextObject)
{
    Select("btnOuter");
    FocusInspector();
    ClickRow("Text");
    ASSERT_NE(RowEdit(), nullptr);
    Select("edtName");
    ASSERT_NE(Frm->PropertyGrid->Editor(), nullptr);
    EXPECT_EQ(Frm->PropertyGrid->Editor()->EditedProperty->Name, "Text");
    EXPECT_EQ(Frm->PropertyGrid->FocusItem(), -1) << "no row highlighted";
    // The row number is looked up again in the new object's list, because the same property may
    // sit on another row there. The editor must have moved to that row.
    EXPECT_EQ(Frm->PropertyGrid->Editor()->Top(),
              (Row("Text") - Frm->PropertyGrid->FirstItem()) * 23 + Frm->PropertyGrid->Margin());
}

TEST_F(InspectorWindow, EditsThroughTheEditorsChangeTheWidgetsAndShowInTheSavedUnitWhichCompiles)
{
    Select("edtName");
    FocusInspector();
    ClickRow("Text");
    ASSERT_NE(RowEdit(), nullptr);
    Type("Hello");
    Key(XK_Return);
    EXPECT_EQ(zvl::GetStrProp(W("edtName"), "Text"), "Hello");
    ClickRow("TabOrder");
    Key(XK_a, ControlMask);
    const std::int32_t TabOrderBefore = W("edtName")->TabOrder();
    Type("x9");
    Key(XK_Return);
    EXPECT_EQ(RowEdit()->Text(), "x9") << "no number: stored nothing, kept as typed";
    EXPECT_EQ(W("edtName")->TabOrder(), TabOrderBefore);
    Key(XK_End);
    // The length is read once, before the first key, so the loop removes exactly what was there:
    // two keys for x9.
    for (std::size_t I = RowEdit()->Text().size(); I > 0; --I) Key(XK_BackSpace);
    Type("9");
    // The keypad's Enter must store the value just as Return does.
    Key(XK_KP_Enter);
    EXPECT_EQ(W("edtName")->TabOrder(), 9);
    ClickRow("PasswordMode");
    Key(XK_Up);
    EXPECT_EQ(zvl::GetOrdProp(W("edtName"), "PasswordMode"), 1);
    ClickRow("BorderStyle");
    Key(XK_Down);
    // Read back instead of written out here, so the saved line is compared with whatever value the
    // Down key reached.
    const std::string Border = zvl::GetEnumProp(W("edtName"), "BorderStyle");
    ClickRow("TextColor");
    ASSERT_NE(RowDialog(), nullptr);
    const TzvlColor Before = W("edtName")->TextColor();
    // GColor is still 0 here, so the dialog hook returns the preset and nothing may change.
    Click(RowDialog()->Button(), 5, 5);
    EXPECT_EQ(W("edtName")->TextColor(), Before) << "Cancel";
    GColor = 0x00123456;
    Click(RowDialog()->Button(), 5, 5);
    EXPECT_EQ(W("edtName")->TextColor(), 0x00123456u);
    ClickRow("FontDesc");
    Click(RowDialog()->Button(), 5, 5);
    EXPECT_EQ(zvl::GetStrProp(W("edtName"), "FontDesc"), "#Label2");

    Select("HexPanel1");
    FocusInspector();
    ClickRow("HexView");
    // Down picks a widget of the form as the value; the saved unit must then refer to it by name.
    Key(XK_Down);
    EXPECT_EQ(zvl::GetObjectProp(W("HexPanel1"), "HexView"), W("HexView1"));

    const std::string U = Saved();
    for (const std::string& Line : {std::string("Text := 'Hello';"), std::string("TabOrder := 9;"),
                                    std::string("PasswordMode := True;"), "BorderStyle := " + Border + ";",
                                    std::string("TextColor := TzvlColor($123456);"),
                                    std::string("FontDesc := '#Label2';"), std::string("HexView := HexView1;")})
        EXPECT_NE(U.find(Line), std::string::npos) << Line << "\n" << U;
    std::string Log;
    EXPECT_TRUE(Compiles(U, Log)) << Log << U;
}

struct TRenameCase {
    const char* Typed;
    const char* Name;  // btnOuter's name afterwards
};

// A name the widget cannot take leaves it its name and the edit the text as
// typed, marked, with the reason as the edit's hint; a name it takes clears
// the mark.
TEST_F(InspectorWindow, ANameTheWidgetCannotTakeIsMarkedAndTheTypedTextStays)
{
    Select("btnOuter");
    const TzvlColor Normal = Frm->NameEdit->BackgroundColor();
    // The cases run in order on one widget. The refused ones are a leading digit, a space, a name
    // taken in another panel, the same name in other letter case (Pascal ignores case), nothing, a
    // reserved word and a name the form already has as a property. Form1x is then taken, and
    // FORM1X shows that a widget may change just the case of its own name.
    for (const TRenameCase& C : {TRenameCase{"1abc", "btnOuter"}, TRenameCase{"btn Outer", "btnOuter"},
                                 TRenameCase{"btnInner", "btnOuter"}, TRenameCase{"BTNINNER", "btnOuter"},
                                 TRenameCase{"", "btnOuter"}, TRenameCase{"begin", "btnOuter"},
                                 TRenameCase{"Width", "btnOuter"}, TRenameCase{"Form1x", "Form1x"},
                                 TRenameCase{"FORM1X", "FORM1X"}}) {
        Frm->NameEdit->SetText(C.Typed);  // one change, as a paste makes
        ASSERT_NE(W(C.Name), nullptr) << C.Typed;
        EXPECT_EQ(Frm->NameEdit->Text(), C.Typed);
        // A name was refused when the widget's name afterwards differs from the typed text. One
        // side is a std::string, so the characters are compared and not the pointers.
        const bool Refused = C.Typed != std::string(C.Name);
        EXPECT_EQ(Frm->NameRefusal().empty(), !Refused) << C.Typed;
        EXPECT_EQ(Frm->NameEdit->BackgroundColor(), Refused ? lmx::clNameRefused : Normal) << C.Typed;
        EXPECT_EQ(Frm->NameEdit->GetHint(), Frm->NameRefusal()) << C.Typed;
    }
    EXPECT_NE(W("btnInner"), nullptr) << "the widget in the other panel kept its name";
}

TEST_F(InspectorWindow, OneKeystrokeRenamesAndTheExtrasFollowTheName)
{
    Select("btnOuter");
    FocusInspector();
    // The hint is stored before the rename, so finding it in the saved unit shows that it moved
    // along to the new name.
    Frm->HintEdit->SetText("tip");
    Frm->OnExtrasExit(Frm->HintEdit);
    Click(Frm->NameEdit, 5, 5);
    Key(XK_End);
    Key(XK_BackSpace);
    EXPECT_EQ(W("btnOuter"), nullptr);
    ASSERT_NE(W("btnOute"), nullptr) << "a single keystroke renames";
    EXPECT_EQ(Frm->NameEdit->Text(), "btnOute");
    const std::string U = Saved();
    EXPECT_NE(U.find("btnOute: TzvlButton;"), std::string::npos) << U;
    EXPECT_NE(U.find("Hint := 'tip';"), std::string::npos) << U;
    std::string Log;
    EXPECT_TRUE(Compiles(U, Log)) << Log << U;
}

// Emptying the name key by key leaves the widget its last name: without one
// the saved unit would declare a field with no name and not compile.
TEST_F(InspectorWindow, EmptyingTheNameKeepsTheLastOne)
{
    Select("btnOuter");
    FocusInspector();
    Click(Frm->NameEdit, 5, 5);
    Key(XK_End);
    // Ten keys for eight letters. The seventh leaves b, the last name that can be taken; the
    // eighth empties the edit and is refused, and the last two find nothing to delete.
    for (int I = 0; I < 10; ++I) Key(XK_BackSpace);
    // The widget keeps the last name it could take; the edit keeps what was typed.
    ASSERT_NE(W("b"), nullptr);
    EXPECT_EQ(Frm->NameEdit->Text(), "");
    const std::string U = Saved();
    EXPECT_NE(U.find("    b: TzvlButton;"), std::string::npos) << U;
    std::string Log;
    EXPECT_TRUE(Compiles(U, Log)) << Log << U;
}

TEST_F(InspectorWindow, PositionEditsApplyToEverySelectedWidgetAndIgnoreWhatIsNoNumber)
{
    std::string Answer;
    bool Ok = true;
    std::string AskedTitle, AskedCaption;
    // The hook captures locals by reference, so it is valid only while this test runs; TearDown
    // removes it.
    lmx::SetEditPositionProc([&](const std::string& T, const std::string& C, std::string& Text) {
        AskedTitle = T;
        AskedCaption = C;
        Text = Answer;
        return Ok;
    });
    Select("btnOuter");
    Select("edtName", true);
    Select("HexView1", true);
    struct TCase { const char* Answer; bool Ok; std::int32_t Left; };
    // Each case starts from the Left the one before it left behind. -998 is the lowest value
    // taken: -999, text and an empty answer change nothing, and neither does 50 when the dialog is
    // cancelled.
    for (const TCase& C : {TCase{"10", true, 10}, TCase{"-998", true, -998}, TCase{"-999", true, -998},
                           TCase{"abc", true, -998}, TCase{"", true, -998}, TCase{"50", false, -998}}) {
        Answer = C.Answer;
        Ok = C.Ok;
        Click(Frm->LeftButton, 5, 5);
        EXPECT_EQ(AskedTitle, "btnOuter");
        EXPECT_EQ(AskedCaption, "Left :=");
        for (const char* N : {"btnOuter", "edtName", "HexView1"}) EXPECT_EQ(W(N)->Left(), C.Left) << C.Answer << N;
    }
    EXPECT_EQ(Frm->LeftButton->Text(), "-998");
    Answer = "33";
    // The last case of the loop left this at false, which would cancel the height edit too.
    Ok = true;
    Click(Frm->HeightButton, 5, 5);
    EXPECT_EQ(AskedCaption, "Height :=");
    EXPECT_EQ(W("edtName")->Height(), 33);
    // Had this widget followed the selection, its Left would now be -998.
    EXPECT_EQ(W("btnInner")->Left(), 10) << "not selected";
    const std::string U = Saved();
    EXPECT_NE(U.find("SetPosition(-998, 60, 120, 33);"), std::string::npos) << U;
}

TEST_F(InspectorWindow, TheAnchorTogglesSetTheSelectedWidgetsAnchors)
{
    Select("btnOuter");
    Select("edtName", true);
    // Left and top start out set, as a plain selection shows. Switching both off and right on
    // leaves right as the only anchor for both widgets.
    Click(Frm->AnchorLeftButton, 5, 5);
    Click(Frm->AnchorTopButton, 5, 5);
    Click(Frm->AnchorRightButton, 5, 5);
    EXPECT_TRUE(Frm->AnchorRightButton->Down());
    EXPECT_FALSE(Frm->AnchorLeftButton->Down());
    for (const char* N : {"btnOuter", "edtName"}) EXPECT_EQ(W(N)->Anchors(), TAnchors{anRight}) << N;
    const TAnchors FormAnchors = D->Form->Anchors();
    Click(D->Form.Get(), 340, 280);
    Click(Frm->AnchorBottomButton, 5, 5);
    EXPECT_EQ(D->Form->Anchors(), FormAnchors) << "the form's anchors never change";
    const std::string U = Saved();
    EXPECT_NE(U.find("Anchors := [anRight];"), std::string::npos) << U;
    std::string Log;
    EXPECT_TRUE(Compiles(U, Log)) << Log;
}

TEST_F(InspectorWindow, TheUnknownLinesMemoKeepsTheTypedLinesInTheUnit)
{
    Select("btnOuter");
    FocusInspector();
    Click(Frm->UnknownLinesMemo, 5, 5);
    // The typed line is a Pascal comment, so the unit still compiles with it in place.
    Type("// kept by hand");
    EXPECT_EQ(Frm->UnknownLinesMemo->Text(), "// kept by hand");
    auto* R = D->FindWidgetDesigner(W("btnOuter"));
    ASSERT_EQ(R->UnknownLines.Count(), 1);
    EXPECT_EQ(R->UnknownLines.Strings(0), "// kept by hand");
    const std::string U = Saved();
    EXPECT_NE(U.find("// kept by hand"), std::string::npos) << U;
    std::string Log;
    EXPECT_TRUE(Compiles(U, Log)) << Log;
}

TEST_F(InspectorWindow, LeavingAnExtrasControlOfTheFormStoresAllItsEntriesOnce)
{
    Click(D->Form.Get(), 340, 280);
    ASSERT_EQ(List.Widget(), D->Form.Get());
    // Text that is no number is stored as 0 and shown as 0. Leaving this one control writes all
    // thirteen entries, not just its own.
    Frm->MinWidthEdit->SetText("x1");
    Frm->OnExtrasExit(Frm->MinWidthEdit);
    const std::vector<std::string> Want = {"Form1.siz=True", "Form1.foc=True", "Form1.vis=True", "Form1.ful=False",
                                           "Form1.ena=True", "Form1.shi=True", "Form1.miw=0",    "Form1.maw=0",
                                           "Form1.mih=0",    "Form1.mah=0",    "Form1.wip=wpUser", "Form1.tag=0",
                                           "Form1.hin="};
    auto Lines = [&] {
        std::vector<std::string> L;
        for (int I = 0; I < D->Form->Extras.Count(); ++I) L.push_back(D->Form->Extras.Strings(I));
        return L;
    };
    EXPECT_EQ(Lines(), Want);
    EXPECT_EQ(Frm->MinWidthEdit->Text(), "0");
    // Leading zeros go: 007 is stored and shown as 7. Only the entry at index 6 may differ, so the
    // list must neither grow nor change its order.
    Frm->MinWidthEdit->SetText("007");
    Frm->OnExtrasExit(Frm->MinWidthEdit);
    std::vector<std::string> Second = Want;
    Second[6] = "Form1.miw=7";
    EXPECT_EQ(Lines(), Second) << "replaced in place";
    EXPECT_EQ(Frm->MinWidthEdit->Text(), "7");
    const std::string U = Saved();
    std::string Log;
    EXPECT_TRUE(Compiles(U, Log)) << Log << U;

    // The form renamed: its entries follow it.
    Frm->NameEdit->SetText("Main");
    EXPECT_EQ(D->Form->Name(), "Main");
    // Still thirteen: the rename changes the prefix of the entries and leaves none behind under
    // the old name. The count is checked before index 6 is read.
    ASSERT_EQ(D->Form->Extras.Count(), 13);
    EXPECT_EQ(D->Form->Extras.Strings(6), "Main.miw=7");
}

TEST_F(InspectorWindow, TheInspectedWidgetDeletedWithItsEditorOpenIsNeverTouched)
{
    Select("btnOuter");
    FocusInspector();
    ClickRow("Text");
    ASSERT_NE(RowEdit(), nullptr);
    Key(XK_a, ControlMask);
    // No Return follows, so the text is still waiting in the editor when its widget is deleted.
    Type("Pending");
    D->Form->FocusNativeWindow();
    ASSERT_TRUE(WaitFor([&] { return zvl::KeyboardFocusRoot() == D->Form.Get(); }));
    Key(XK_Delete);
    ASSERT_EQ(W("btnOuter"), nullptr);
    Settle();
    EXPECT_EQ(List.Widget(), D->Form.Get()) << "the inspector moved to the form";
    // The waiting text must not be written to the form that the inspector now shows.
    EXPECT_EQ(zvl::GetStrProp(D->Form.Get(), "WindowTitle"), "Panels");
    const std::string U = Saved();
    EXPECT_EQ(U.find("Pending"), std::string::npos);
    EXPECT_EQ(U.find("btnOuter"), std::string::npos);
}

} // namespace

namespace {

using namespace ctest;

TEST_F(InspectorWindow, WideningTheWindowMovesTheRightHandControlsAndWidensTheExtrasColumns)
{
    Select("btnOuter");
    Frm->SetPosition(Frm->Left(), Frm->Top(), 400, 484);
    // The new size arrives through the X server, so the layout is checked only once it has taken
    // effect. The name edit grows from 214 to 344, and the right-hand controls move by the same
    // 130 pixels: 116 becomes 246 and 217 becomes 347. The left button stays at 50.
    ASSERT_TRUE(WaitFor([&] { return Frm->NameEdit->Width() == 344; }));
    EXPECT_EQ(Frm->AnchorLeftButton->Left(), 246);
    EXPECT_EQ(Frm->AnchorTopButton->Left(), 287);
    EXPECT_EQ(Frm->AnchorBottomButton->Left(), 328);
    EXPECT_EQ(Frm->AnchorRightButton->Left(), 369);
    EXPECT_EQ(Frm->TopButton->Left(), 347);
    EXPECT_EQ(Frm->HeightButton->Left(), 347);
    EXPECT_EQ(Frm->LeftButton->Left(), 50);
    Frm->ExtrasPanel->Redraw();
    // At a width of 400 the choices fit columns of 100 pixels: they start at 101 and 301, and each
    // leaves a pixel free.
    EXPECT_EQ(Frm->VisibleChoice->Left(), 101);
    EXPECT_EQ(Frm->VisibleChoice->Width(), 99);
    EXPECT_EQ(Frm->ShowHintChoice->Left(), 301);
    EXPECT_EQ(Frm->PropertyGrid->Height(), 484 - 310);
}

TEST_F(InspectorWindow, F11IsConsumedAndHandsTheFocusToTheSelectedForm)
{
    FocusInspector();
    // The key goes straight to the window's handler, which lets the test read the consumed flag; a
    // key sent through the server would not show it.
    TzvlKeyCode K = kcF11;
    TShiftState S;
    bool Consumed = false;
    Frm->ProcessKeyPress(K, S, Consumed);
    EXPECT_TRUE(Consumed);
    EXPECT_TRUE(WaitFor([&] { return zvl::KeyboardFocusRoot() == D->Form.Get(); }));
    MD->SetSelectedForm(nullptr);
    // Reset, because the true left by the first call would satisfy the check below by itself.
    Consumed = false;
    Frm->ProcessKeyPress(K, S, Consumed);
    EXPECT_TRUE(Consumed) << "consumed with no selected form too";
}

} // namespace
