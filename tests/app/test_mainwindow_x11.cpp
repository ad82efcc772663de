// The main window on the private X server with the real controller and
// registry: its size, title, menus and palette as built, the palette and
// the class combo driving each other under real clicks, the grip strip's
// resize held to the screen, the sample unit opened into the Window list,
// a palette click then a click on a form inserting a widget, and File, Save
// writing it into the unit.
#include "../designer/lmx_registrytest.h"
#include "frm_main_designer.h"

#include "lmx_designedform.h"
#include "lmx_file.h"
#include "lmx_formdesigner.h"
#include "lmx_maindesigner.h"
#include "lmx_undo.h"
#include "lmx_widgetclass.h"
#include "lmx_widgets.h"
#include "rtl_classes.h"
#include "rtl_sysutils.h"
#include "zvl_combobox.h"
#include "zvl_iniutils.h"
#include "zvl_menu.h"
#include "zvl_panel.h"
#include "zvl_style_ext.h"
#include "zvl_stylemanager.h"
#include "zvl_testutil.h"
#include "zvl_xtest.h"
#include "zvl_xvfb.h"

#include <cstdlib>
#include "zvl_dialogs.h"
#include "zvl_fpc.h"
#include "zvl_label.h"
#include "zvl_style.h"
#include "zvl_unitcheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// Last: it brings Xlib and its macros.
#include "../widgets/test_msgdialog_util.h"
#include "zvl_settle.h"
#undef DisplayWidth

ZVL_USE_XVFB();

namespace {

namespace fs = std::filesystem;

// Made and deleted by the environment below, and shared by the tests for the settings file, the
// copied unit and the undo folder.
zvltest::TempDir* Scratch = nullptr;

// Runs once around the whole set of tests. The options are written here, ahead of the first main
// window, because they replace the defaults of 3 for IDE and true for RunOnlyOnce. Google Test
// takes ownership of the object when it is registered.
class Environment : public ::testing::Environment {
public:
    void SetUp() override
    {
        Scratch = new zvltest::TempDir;
        TzvlINIFile* S = GetSettingsFile(Scratch->File("formwright.ini"));
        // Stand-alone: the bar keeps its own File menu and Open button.
        S->WriteInteger("Options", "IDE", 0);
        S->WriteBool("Options", "RunOnlyOnce", false);
        zvl::RegisterExtendedStyles();
        regtest::StartRegistry();
    }
    void TearDown() override
    {
        regtest::StopRegistry();
        delete Scratch;
    }
};
::testing::Environment* const Env = ::testing::AddGlobalTestEnvironment(new Environment);

// Gives the application a turn at its window messages. WaitFor receives it as the step to run
// while a condition does not yet hold.
void Pump() { zvlApplication()->WaitWindowMessage(20); }

// The search resumes one character after each match, so overlapping matches count too: "aa" is
// found twice in "aaa".
int Count(const std::string& S, const std::string& Part)
{
    int N = 0;
    for (std::size_t P = S.find(Part); P != std::string::npos; P = S.find(Part, P + 1)) ++N;
    return N;
}

class MainWindowX11 : public ::testing::Test {
protected:
    // The controller exists before the window is created. Both the window and its palette must be
    // mapped before a test starts, since real pointer clicks need windows on the screen.
    void SetUp() override
    {
        Designer = std::make_unique<TMainDesigner>();
        zvlApplication()->CreateForm(W);
        W->Show();
        zvlApplication()->SetMainForm(W);
        ASSERT_TRUE(zvltest::WaitFor([&] { return Viewable(W) && Viewable(W->wgpalette); }, Pump));
        Settle();
    }
    // The controller goes first, then the application forgets its main form before that form is
    // freed. W is still null if SetUp stopped early. The last turns let messages left by the
    // closed windows drain before the next test.
    void TearDown() override
    {
        Designer.reset();
        zvlApplication()->SetMainForm(nullptr);
        if (W) Free(W);
        for (int I = 0; I < 5; ++I) Pump();
    }
    // The handle is tested first, so the server is not asked about a window that does not exist
    // yet.
    bool Viewable(TzvlWidget* A) const { return A->WinHandle() && zvltest::Mapped(X.Dpy(), A->WinHandle()); }
    void Settle() { zvltest::SettleApplication(&X); }
    // Takes widget coordinates and turns them into screen ones at each call, so the same point
    // stays right after the window has moved or grown.
    void MoveTo(TzvlWidget* A, std::int32_t AX, std::int32_t AY)
    {
        const TPoint P = A->TranslateToScreen(A, TPoint{AX, AY});
        zvltest::MovePointer(X.Dpy(), P.X, P.Y);
        Settle();
    }
    // The pointer's arrival is settled before the press, so the widget has handled the move by the
    // time the button goes down.
    void Click(TzvlWidget* A, std::int32_t AX, std::int32_t AY)
    {
        MoveTo(A, AX, AY);
        zvltest::ClickButton(X.Dpy(), 1);
        Settle();
    }
    // Keeps the palette's component order, which the layout test compares with the registry order,
    // and passes over components of other types. The pointers still belong to the palette.
    std::vector<TwgPaletteButton*> Buttons() const
    {
        std::vector<TwgPaletteButton*> B;
        for (int I = 0; I < W->wgpalette->ComponentCount(); ++I)
            if (auto* P = dynamic_cast<TwgPaletteButton*>(W->wgpalette->Components(I))) B.push_back(P);
        return B;
    }
    // Matches the exact class name and gives null when the palette has no such button.
    TwgPaletteButton* ButtonOf(const std::string& AClass) const
    {
        for (TwgPaletteButton* B : Buttons())
            if (B->WidgetClass->WidgetType->ClassName() == AClass) return B;
        return nullptr;
    }
    // The sample unit, copied and opened as the program opens its argument.
    std::string OpenSample()
    {
        const std::string Unit = Scratch->File("contacts.pas");
        // Save writes to this copy and leaves the example itself alone. Overwriting is needed
        // because more than one test opens the sample in the same folder.
        fs::copy_file(fs::path(__FILE__).parent_path().parent_path().parent_path() / "examples/units/contacts.pas",
                      Unit, fs::copy_options::overwrite_existing);
        // The name must be set before the open command, which takes no file name of its own.
        Designer->SetUnitFileName(Unit);
        Designer->OnOpenCommand(Designer.get());
        return Unit;
    }
    // Separators come back as empty strings, which is why the expected lists contain "".
    std::vector<std::string> Texts(TzvlPopupMenu* M, bool AVisibleOnly) const
    {
        std::vector<std::string> T;
        for (int I = 0; I < M->ComponentCount(); ++I)
            if (TzvlMenuItem* It = M->ItemAt(I); It && (!AVisibleOnly || It->Visible())) T.push_back(It->Text());
        return T;
    }

    zvltest::XClient X;
    std::unique_ptr<TMainDesigner> Designer;
    // Filled in by CreateForm and freed by hand in TearDown.
    TfrmMainDesigner* W = nullptr;
};

TEST_F(MainWindowX11, BuiltWithItsSizeTitleMenusAndPalette)
{
    EXPECT_EQ(frmMainDesigner(), W);
    EXPECT_EQ(W->Width(), 842);
    EXPECT_EQ(W->Height(), 92);
    EXPECT_EQ(zvltest::ReadProperty(X.Dpy(), W->WinHandle(), "WM_NAME").Bytes, "Zorvel Formwright v1.0.0 64 bit");
    // The cast compares interface pointers, whose address may differ from that of the whole object
    // under multiple inheritance.
    EXPECT_EQ(lmx::Context().MainWindow, static_cast<lmx::IMainWindow*>(W));

    // Nothing loaded, stand-alone: New, Open, Open Recent and Exit only (a separator stays).
    EXPECT_EQ(Texts(W->filemenu, true),
              (std::vector<std::string>{"Create New File...", "Open...", "Open Recent...", "", "Exit"}));
    EXPECT_TRUE(W->filemenu->ItemAt(mainmenu::miSep1)->Separator());
    const struct {
        int Index;
        const char* Text;
        const char* Shortcut;
    } File[] = {{mainmenu::miNew, "Create New File...", "Ctrl+N"},
                {mainmenu::miOpen, "Open...", "Ctrl+O"},
                {mainmenu::miSave, "Save", "Ctrl+S"},
                {mainmenu::miSaveAsProgram, "Save As New Program...", "Ctrl+Shift+P"},
                {mainmenu::miSaveAsJava, "Save As New Java Library...", "Ctrl+Shift+J"},
                {mainmenu::miExit, "Exit", "Ctrl+Q"}};
    // Items are reached by their fixed index, so the hidden ones, such as Save, are checked as
    // well.
    for (const auto& F : File) {
        EXPECT_EQ(W->filemenu->ItemAt(F.Index)->Text(), F.Text);
        EXPECT_EQ(W->filemenu->ItemAt(F.Index)->ShortcutText(), F.Shortcut) << F.Text;
    }
    EXPECT_EQ(W->filemenu->ItemAt(mainmenu::miSave)->Tag(), scSave);
    EXPECT_EQ(W->undomenu->ItemAt(mainmenu::miRedo)->ShortcutText(), "Ctrl+Maj+Z");
    for (int I : {mainmenu::miUndoItem, mainmenu::miRedo, mainmenu::miUndoList})
        EXPECT_FALSE(W->undomenu->ItemAt(I)->Enabled()) << I;
    // The hundred items exist from the start, matching the upper limit of MaxUndo, and each
    // checked Tag carries the item's own index.
    EXPECT_EQ(W->listundomenu->ComponentCount(), 100);
    EXPECT_EQ(W->listundomenu->ItemAt(99)->Tag(), 99);
    EXPECT_EQ(W->undomenu->ItemAt(mainmenu::miUndoList)->SubMenu(), W->listundomenu);
    EXPECT_EQ(W->filemenu->ItemAt(mainmenu::miOpenRecent)->SubMenu(), W->miOpenRecentMenu);
    EXPECT_EQ(Texts(W->windowmenu, true), (std::vector<std::string>{"Object Inspector", ""}));
    // The list runs from index 0 to miTitle, nine entries in all. The last is the title item,
    // hidden until the on-top switch shows the edited path.
    std::vector<bool> BarShown;
    for (int I = 0; I <= mainmenu::miTitle; ++I) BarShown.push_back(W->MainMenu->ItemAt(I)->Visible());
    EXPECT_EQ(BarShown, (std::vector<bool>{true, false, false, true, true, false, true, true, false}));
    EXPECT_EQ(W->MainMenu->ItemAt(mainmenu::miTitle)->Tag(), 88);
    EXPECT_TRUE(W->Open->Visible());
    EXPECT_EQ(W->Save->Left(), 69);
    EXPECT_FALSE(W->Save->Visible());

    // The Preview menu: every registered style but "auto", sorted, the default checked.
    TStringList Names;
    GetStyleManager()->ListStyleNames(&Names);
    Names.Sort();
    std::vector<std::string> Want;
    for (int I = 0; I < Names.Count(); ++I)
        if (Names.Strings(I) != "auto") Want.push_back(Names.Strings(I));
    EXPECT_EQ(Texts(W->previewmenu, false), Want);
    // One less than the registered names, because "auto" gets no item.
    EXPECT_EQ(W->StyleItemCount, Names.Count() - 1);
    ASSERT_NE(std::find(Want.begin(), Want.end(), DefaultStyleName), Want.end());
    for (int I = 0; I < W->previewmenu->ComponentCount(); ++I) {
        TzvlMenuItem* It = W->previewmenu->ItemAt(I);
        EXPECT_EQ(It->Checked(), It->Text() == DefaultStyleName) << It->Text();
    }

    // One button per class in registry order on the palette's pitch; the combo sorted.
    EXPECT_EQ(W->wgpalette->Width(), 642);
    const auto B = Buttons();
    ASSERT_EQ(int(B.size()), WidgetClassCount());
    // Button 23, for example, must stand at (96, 30), the fourth place of the second row. A width
    // of 30 on a pitch of 32 leaves a gap of two.
    for (int I = 0; I < WidgetClassCount(); ++I) {
        EXPECT_EQ(B[std::size_t(I)]->WidgetClass, WidgetClassByIndex(I));
        EXPECT_EQ((TPoint{B[std::size_t(I)]->Left(), B[std::size_t(I)]->Top()}), (TPoint{(I % 20) * 32, (I / 20) * 30})) << I;
        EXPECT_EQ(B[std::size_t(I)]->Width(), 30);
        EXPECT_EQ(B[std::size_t(I)]->GetHint(), WidgetClassByIndex(I)->WidgetType->ClassName());
    }
    TStrings* Items = W->chlPalette->Items();
    ASSERT_EQ(Items->Count(), WidgetClassCount());
    // CompareText ignores case, so the order checked here is the one without regard to capitals.
    for (int I = 1; I < Items->Count(); ++I)
        EXPECT_LE(CompareText(Items->Strings(I - 1), Items->Strings(I)), 0) << Items->Strings(I);
    // Sorting breaks the link between a combo index and a registry index, so each item carries its
    // class as its object, and that must have moved along with the text.
    for (int I = 0; I < Items->Count(); ++I)
        EXPECT_EQ(static_cast<TLMXWidgetClass*>(Items->Objects(I))->WidgetType->ClassName(), Items->Strings(I));
    EXPECT_EQ(W->PaletteChoice(), nullptr);
}

TEST_F(MainWindowX11, PaletteButtonsAndTheClassComboFollowEachOther)
{
    TwgPaletteButton* Btn = ButtonOf("TzvlButton");
    TwgPaletteButton* Lbl = ButtonOf("TzvlLabel");
    ASSERT_TRUE(Btn && Lbl);
    TStrings* Items = W->chlPalette->Items();

    // The point is about the middle of a button 30 wide.
    Click(Btn, 15, 14);
    ASSERT_TRUE(Btn->Down());
    EXPECT_EQ(W->chlPalette->FocusItem(), Items->IndexOf("TzvlButton"));
    EXPECT_EQ(W->PaletteChoice(), Btn->WidgetClass);
    // Another button takes over (one group); a click on a down button leaves nothing chosen.
    Click(Lbl, 15, 14);
    EXPECT_TRUE(Lbl->Down());
    EXPECT_FALSE(Btn->Down());
    EXPECT_EQ(W->chlPalette->FocusItem(), Items->IndexOf("TzvlLabel"));
    Click(Lbl, 15, 14);
    EXPECT_FALSE(Lbl->Down());
    // Releasing the button by a click leaves the combo with no item at all.
    EXPECT_EQ(W->chlPalette->FocusItem(), -1);
    EXPECT_EQ(W->PaletteChoice(), nullptr);

    // The combo presses the button of its class and releases the others.
    W->chlPalette->SetFocusItem(Items->IndexOf("TzvlButton"));
    // The handler is called directly with the combo as sender, so the check does not depend on
    // whether SetFocusItem raises the change event.
    W->PaletteComboChange(W->chlPalette);
    EXPECT_TRUE(Btn->Down());
    EXPECT_FALSE(Lbl->Down());
    // Clearing the choice from code puts the combo on item 0, not on the -1 left by releasing a
    // button. A maintainer should expect both indexes when nothing is chosen.
    W->SetPaletteChoice(nullptr);
    EXPECT_EQ(W->chlPalette->FocusItem(), 0);
    for (TwgPaletteButton* B : Buttons()) EXPECT_FALSE(B->Down());
}

TEST_F(MainWindowX11, GripResizeFollowsTheRightDragAndStopsAtTheScreenWidth)
{
    const std::int32_t Screen = zvlApplication()->DisplayWidth();
    // The drag starts at 842 and needs room for two steps, to 862, before the limit comes into
    // play.
    ASSERT_GT(Screen, 900);
    MoveTo(W->PanelMove, 6, 60);
    // Button 3 starts the drag and stays down through the moves that follow.
    zvltest::PressButton(X.Dpy(), 3);
    Settle();
    // Ten pixels above the press point widens by ten at each move.
    MoveTo(W->PanelMove, 6, 50);
    EXPECT_EQ(W->Width(), 852);
    // Only X changes, by one, to produce a new motion event. The width still grows by ten because
    // the distance is taken from the press point and not from the last position: 842, 852, 862.
    MoveTo(W->PanelMove, 7, 50);
    EXPECT_EQ(W->Width(), 862);
    // X alternates between 6 and 7 so that each turn really moves the pointer, now aimed 90 above
    // the press point. The cap of 40 turns ends the loop even if the width never reaches the
    // screen's.
    for (int I = 0; I < 40 && W->Width() < Screen; ++I) MoveTo(W->PanelMove, 6 + I % 2, -30);
    EXPECT_EQ(W->Width(), Screen);
    // One more move at the limit must not push the window past it.
    MoveTo(W->PanelMove, 7, -30);
    EXPECT_EQ(W->Width(), Screen);
    zvltest::ReleaseButton(X.Dpy(), 3);
    Settle();
    // The panel's Tag is back at 0 once the button is up.
    EXPECT_EQ(W->PanelMove->Tag(), 0);
    // The palette flowed with the window.
    EXPECT_EQ(W->wgpalette->Width(), Screen - 200);
}

TEST_F(MainWindowX11, TheSampleOpensIntoTheWindowListTakesAWidgetAndIsSaved)
{
    const std::string Unit = OpenSample();
    // Read after opening and before any save, as the reference for both saves below.
    const std::string Before = zvltest::ReadFile(Unit);
    ASSERT_EQ(Designer->FormDesignerCount(), 2);
    TDesignedForm* Main = Designer->GetFormDesigner(0)->Form.Get();
    ASSERT_TRUE(Main);
    ASSERT_TRUE(zvltest::WaitFor([&] { return Viewable(Main); }, Pump));
    Settle();

    std::vector<std::string> Listed;
    // The Window menu has a fixed run of form items starting at miFirstForm. The ones without a
    // form are hidden, so the visible ones make up the list.
    for (int I = mainmenu::miFirstForm; I < mainmenu::miFirstForm + mainmenu::WindowFormCount; ++I)
        if (TzvlMenuItem* It = W->windowmenu->ItemAt(I); It->Visible()) Listed.push_back(It->Text());
    EXPECT_EQ(Listed, (std::vector<std::string>{"MainForm", "EntryForm"}));
    EXPECT_TRUE(W->MainMenu->ItemAt(mainmenu::miWindow)->Visible());

    // Saved before any edit: the unit comes back byte for byte.
    W->filemenu->ItemAt(mainmenu::miSave)->Click();
    EXPECT_EQ(zvltest::ReadFile(Unit), Before);

    // Kept because the insertion is recognised by the form's component count growing.
    const int Widgets = Main->ComponentCount();
    Click(ButtonOf("TzvlButton"), 15, 14);
    // The form's own face, left of where the other form overlaps it.
    Click(Main, 30, 410);
    ASSERT_TRUE(zvltest::WaitFor([&] { return Main->ComponentCount() > Widgets; }, Pump));
    // Placing a widget uses up the choice, so a second click on the form would not find a class
    // still chosen.
    EXPECT_EQ(W->PaletteChoice(), nullptr);
    for (TwgPaletteButton* B : Buttons()) EXPECT_FALSE(B->Down());

    W->filemenu->ItemAt(mainmenu::miSave)->Click();
    const std::string After = zvltest::ReadFile(Unit);
    // Compared with the count before, since the sample may already create buttons of this class.
    EXPECT_EQ(Count(After, "TzvlButton.Create(self)"), Count(Before, "TzvlButton.Create(self)") + 1);
    // The other form was not touched: its blocks are as they were read.
    auto Blocks = [](const std::string& AText) {
        TLMXFile M;
        M.FileText = AText;
        M.Parse();
        const TLMXFileBlock* H = M.FindBlock("LMX_HEAD_BEGIN", "EntryForm");
        const TLMXFileBlock* B = M.FindBlock("LMX_BODY_BEGIN", "EntryForm");
        return H && B ? H->Content + B->Content : std::string("<no blocks>");
    };
    EXPECT_EQ(Blocks(After), Blocks(Before));

    // Every line outside the blocks is back, and the saved unit compiles.
    const fs::path Source = fs::path(__FILE__).parent_path();
    // Read from the examples folder, because the copy has been overwritten by the saves.
    const std::string Original = zvltest::ReadFile((Source.parent_path().parent_path() / "examples/units/contacts.pas").string());
    // An empty report means no difference was found.
    EXPECT_EQ(zvltest::UnitCheckReport(Original, After), "");
    // Placed last among the checks, so a machine without the compiler skips the compile step
    // alone.
    if (!zvltest::HaveFpc()) GTEST_SKIP() << "fpc is not installed";
    std::string Out;
    EXPECT_TRUE(zvltest::CompilePascal(fs::path(Unit).parent_path().string(), "contacts.pas", &Out)) << After << Out;
}

// Undo and ReDo walk the snapshots and stop at the ends; while nothing is
// loaded (or a load runs) they load nothing.
TEST_F(MainWindowX11, UndoAndRedoWalkTheSnapshotsAndStopAtEachEnd)
{
    // A clock a second on at each snapshot, so none replaces the one before.
    TDateTime Clock = EncodeDate(2026, 12, 26);
    // A TDateTime counts in days, so adding 1/86400 moves the clock on by one second. The lambda
    // holds Clock by reference, and Clock is therefore declared before the snapshots that use it.
    lmx::TUndoSnapshots Snapshots(*Designer, 10, Scratch->File("undo"), [&] { return Clock += 1.0 / 86400; });
    // The window borrows the address of a local object, which is why the test sets it back to null
    // at its end.
    W->UndoSnapshots = &Snapshots;
    TzvlMenuItem* UndoItem = W->undomenu->ItemAt(mainmenu::miUndoItem);
    TzvlMenuItem* RedoItem = W->undomenu->ItemAt(mainmenu::miRedo);
    for (int I = 0; I < 3; ++I) Snapshots.SaveUndo(nullptr, lmx::ukPosition);
    // Both items start disabled and are enabled by hand, so the clicks can reach their handlers
    // with no design loaded.
    UndoItem->SetEnabled(true);
    RedoItem->SetEnabled(true);
    UndoItem->Click();
    RedoItem->Click();
    W->listundomenu->ItemAt(1)->Click();
    // A load either fails or makes the snapshot's design, ready.
    EXPECT_EQ(Snapshots.LastFailure(), "");
    EXPECT_FALSE(Designer->DesignerReady());
    // The clicks have not moved the position either, so the walk below starts from 0.
    EXPECT_EQ(W->UndoIndex, 0);
    // As after a first snapshot: three, the button at 10, 20 and 30 (the newest first in the list).
    OpenSample();
    ASSERT_TRUE(Designer->DesignerReady());
    // Drops the three snapshots taken without a design, so that the indexes below count the new
    // ones alone.
    Snapshots.ClearSnapshots();
    // The name is kept rather than the widget, because loading a snapshot builds the design anew
    // and old pointers would no longer hold. Moved looks the widget up again at each use.
    const std::string Name = Designer->GetFormDesigner(0)->Widgets.front()->Widget->Name();
    auto Moved = [&] { return Designer->GetFormDesigner(0)->WidgetNamed(Name); };
    // Index 0 is the newest snapshot, so Left is 30 at index 0, 20 at index 1 and 10 at index 2.
    for (int Left : {10, 20, 30}) {
        Moved()->SetLeft(Left);
        Snapshots.SaveUndo(nullptr, lmx::ukPosition);
    }
    UndoItem->SetEnabled(true);
    RedoItem->SetEnabled(false);
    const struct {
        bool Redo;
        int Index;
        bool UndoOn, RedoOn;
        std::int32_t Left;
    } Steps[] = {
        {false, 1, true, true, 20}, {false, 2, true, true, 10},
        {false, 2, false, true, 10},  // at the oldest: Undo off, nothing loaded
        {true, 1, true, true, 20},    {true, 0, true, true, 30},
        {true, 0, true, false, 30},   // at the newest: ReDo off
    };
    // Undo raises the index and ReDo lowers it. Reaching an end does not switch an item off; the
    // next click, which finds nothing further, does. The second Undo thus arrives at index 2 with
    // Undo still enabled, and the third stays at 2 and disables it.
    for (const auto& S : Steps) {
        (S.Redo ? RedoItem : UndoItem)->Click();
        EXPECT_EQ(W->UndoIndex, S.Index);
        EXPECT_EQ(UndoItem->Enabled(), S.UndoOn) << S.Index;
        EXPECT_EQ(RedoItem->Enabled(), S.RedoOn) << S.Index;
        // Stops the test here if the load lost the widget, before the next line uses it.
        ASSERT_NE(Moved(), nullptr);
        EXPECT_EQ(Moved()->Left(), S.Left) << S.Index;
    }
    EXPECT_EQ(Snapshots.LastFailure(), "");
    // The list goes straight to a snapshot, here the oldest, without stepping through those
    // between.
    W->listundomenu->ItemAt(2)->Click();
    EXPECT_EQ(Moved()->Left(), 10);
    // An item past the snapshots loads nothing.
    W->listundomenu->ItemAt(7)->Click();
    // Only three snapshots exist, so item 7 must leave a failure text and keep the design as it
    // was.
    EXPECT_NE(Snapshots.LastFailure(), "");
    EXPECT_EQ(Moved()->Left(), 10);
    // Must come before Snapshots goes out of scope, or the window would keep a pointer to a dead
    // object into TearDown.
    W->UndoSnapshots = nullptr;
}

TEST_F(MainWindowX11, OnTopSwitchChangesTheWindowKindAndShowsTheEditedPath)
{
    // The two parts are set directly with no unit opened. The title item shows them joined, after
    // three leading spaces.
    Designer->UnitFolder = "/work/units/";
    Designer->UnitFileTitle = "shop.pas";
    TzvlMenuItem* TitleItem = W->MainMenu->ItemAt(mainmenu::miTitle);
    W->ToFront->Click();
    EXPECT_EQ(W->WindowKind(), wkPopup);
    EXPECT_EQ(W->ToFront->Tag(), 1);
    EXPECT_TRUE(TitleItem->Visible());
    EXPECT_EQ(TitleItem->Text(), "   /work/units/shop.pas");
    // The window must be on the screen again after the change of kind before the switch is clicked
    // a second time.
    ASSERT_TRUE(zvltest::WaitFor([&] { return Viewable(W); }, Pump));
    W->ToFront->Click();
    // The second click undoes all of it: kind, Tag, title text and visibility.
    EXPECT_EQ(W->WindowKind(), wkTopLevel);
    EXPECT_EQ(W->ToFront->Tag(), 0);
    EXPECT_FALSE(TitleItem->Visible());
    EXPECT_EQ(TitleItem->Text(), "");
    ASSERT_TRUE(zvltest::WaitFor([&] { return Viewable(W); }, Pump));
}

TEST_F(MainWindowX11, APreviewItemSelectsItsStyleAndAnUnknownNameChangesNothing)
{
    TzvlMenuItem* Chosen = nullptr;
    // The item is found by its text because its position depends on which styles are registered.
    // The loop ends at the first match.
    for (int I = 0; I < W->previewmenu->ComponentCount() && !Chosen; ++I)
        if (W->previewmenu->ItemAt(I)->Text() == "Motif") Chosen = W->previewmenu->ItemAt(I);
    ASSERT_TRUE(Chosen);
    Chosen->Click();
    EXPECT_TRUE(Chosen->Checked());
    EXPECT_EQ(CurrentStyle(), GetStyleManager()->ActiveStyle());
    int Checked = 0;
    // Each checked item adds one, so a total of 1 proves that the former choice was unchecked.
    for (int I = 0; I < W->previewmenu->ComponentCount(); ++I) Checked += W->previewmenu->ItemAt(I)->Checked();
    EXPECT_EQ(Checked, 1);

    TzvlStyle* Before = CurrentStyle();
    // Takes one of the first two items, whichever is not the chosen one, so that a wrongly moved
    // check mark would show.
    TzvlMenuItem* Other = W->previewmenu->ItemAt(0) == Chosen ? W->previewmenu->ItemAt(1) : W->previewmenu->ItemAt(0);
    // A click looks the style up by the item's text, so renaming the item is enough to ask for an
    // unknown style.
    Other->SetText("No such style");
    Other->Click();
    EXPECT_FALSE(Other->Checked());
    EXPECT_TRUE(Chosen->Checked());
    EXPECT_EQ(CurrentStyle(), Before);
    ASSERT_TRUE(zvltest::WaitFor([&] { return Viewable(W); }, Pump));
}

TEST_F(MainWindowX11, AboutBoxAndTheNothingLoadedWarning)
{
    std::string Title, Version, Compiled;
    std::int32_t Width = 0, Height = 0;
    {
        // The click that opens the dialog does not return until the dialog closes, so the script
        // must be in place beforehand. Its step returns false until the box is open and mapped,
        // and is then tried again.
        dlgtest::TModalScript Script({[&] {
            auto* A = dlgtest::OpenDialog<TfrmAbout>();
            if (!A || !Viewable(A)) return false;
            // The values are copied out while the dialog is open, to be compared after it has
            // closed.
            Title = A->WindowTitle();
            Version = A->lblVersion->Text();
            Compiled = A->lblCompiled->Text();
            Width = A->Width();
            Height = A->Height();
            // Setting the modal result closes the dialog and lets the click below return.
            A->SetModalResult(mrOK);
            return true;
        }});
        W->helpmenu->ItemAt(1)->Click();
        // Shows that the step really met the dialog; otherwise the copied values would still be
        // the empty starting ones.
        EXPECT_TRUE(Script.Finished());
    }
    EXPECT_EQ(Title, "About Formwright 64 bit");
    EXPECT_EQ(Version, "Version: 1.0.0 64 bit");
    EXPECT_EQ(Compiled, "Compiled with zorvel-master on: 2016/09/11 01:04:37");
    EXPECT_EQ(Width, 278);
    EXPECT_EQ(Height, 195);

    std::string WarnTitle;
    bool Centred = false;
    {
        dlgtest::TModalScript Script({[&] {
            auto* B = dlgtest::OpenDialog<TzvlMessageBox>();
            if (!B) return false;
            WarnTitle = B->WindowTitle();
            Centred = B->CentreText();
            B->SetModalResult(mrOK);
            return true;
        }});
        // No unit has been opened in this test, so the click brings up the warning box that the
        // script answers.
        W->Selected->Click();
        EXPECT_TRUE(Script.Finished());
    }
    EXPECT_EQ(WarnTitle, "Warning");
    EXPECT_TRUE(Centred);
}

} // namespace
