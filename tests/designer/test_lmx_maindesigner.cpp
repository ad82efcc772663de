// The controller's commands with fakes for the windows above it: opening,
// the window commands, file names, the editor, new forms, saving and its
// failures, and the inspector handlers' guards.
#include "lmx_atomicwrite.h"
#include "lmx_controllertest.h"
#include "lmx_propertygrid.h"
#include "lmx_widgetdesigner.h"
#include "lmx_skeletons.h"
#include "lmx_undo.h"
#include "rtl_exceptions.h"

#include <csignal>
#include <sys/stat.h>
#include <sys/resource.h>

LMX_USE_CONTROLLER_APP();

namespace {

using namespace ctest;

// Units the designer wrote, so a save without edits gives them back unchanged.
const fs::path CorpusDir = fs::path(__FILE__).parent_path() / "controller";

// A copy of a corpus unit in the test's folder.
fs::path Unit(const fs::path& Dir, const std::string& Name, const std::string& As = "")
{
    const fs::path P = Dir / (As.empty() ? Name : As);
    const fs::path From = fs::exists(CorpusDir / Name) ? CorpusDir / Name : CorpusDir.parent_path() / "corpus" / Name;
    fs::copy_file(From, P, fs::copy_options::overwrite_existing);
    return P;
}

using Opening = ControllerTest;

TEST_F(Opening, BuildsOneDesignerPerPairAndListsThemInTheWindowMenu)
{
    const fs::path U = Unit(Dir, "dialogs_three_forms.pas");
    Open(U);
    EXPECT_EQ(FormNames(), (std::vector<std::string>{"MainForm", "AboutForm", "LoginForm"}));
    EXPECT_TRUE(MD->DesignerReady());
    EXPECT_TRUE(MD->FormsLoaded());
    EXPECT_EQ(MD->WindowMenuForms.size(), 3u);
    EXPECT_EQ(Window.Text(TDesignerMenu::Window, mainmenu::miFirstForm + 1), "AboutForm");
    EXPECT_TRUE(Window.Shown(TDesignerMenu::Window, mainmenu::miFirstForm + 2));
    EXPECT_FALSE(Window.Shown(TDesignerMenu::Window, mainmenu::miFirstForm + 3));
    EXPECT_EQ(Window.Title, "Zorvel Formwright v1.0.0 64 bit  " + U.string());
    EXPECT_EQ(Window.Recent, (std::vector<std::string>{U.string()}));
    EXPECT_TRUE(Inspector.Visible);
    for (int I = 0; I < MD->FormDesignerCount(); ++I) EXPECT_TRUE(MD->GetFormDesigner(I)->Form->Visible());
}

// A head block pairs only with a later body block of exactly its name.
TEST_F(Opening, PairsHeadAndBodyByExactName)
{
    std::string Text = ReadFile(CorpusDir / "calc.pas");
    const auto At = Text.find("{@LMX_BODY_BEGIN: Form1}");
    Text.replace(At, 24, "{@LMX_BODY_BEGIN: FORM1}");
    Text.replace(Text.find("{@LMX_BODY_END: Form1}"), 22, "{@LMX_BODY_END: FORM1}");
    WriteFile(Dir / "u.pas", Text);
    Open(Dir / "u.pas");
    EXPECT_TRUE(MD->DesignerReady());
    EXPECT_EQ(MD->FormDesignerCount(), 0);
}

// Markers naming no form are the programmer's text: no form is made of them
// and a save writes them back as they are, without a copy of the form.
TEST_F(Opening, MarkersNamingNoFormStayTextAndSavingAddsNoForm)
{
    std::string Text = ReadFile(CorpusDir.parent_path() / "corpus" / "dialogs_three_forms.pas");
    for (const char* Id : {"HEAD_BEGIN", "HEAD_END", "BODY_BEGIN", "BODY_END"}) {
        const std::string From = std::string("{@LMX_") + Id + ": AboutForm}";
        Text.replace(Text.find(From), From.size(), std::string("{@LMX_") + Id + ": }");
    }
    WriteFile(Dir / "u.pas", Text);
    Open(Dir / "u.pas");
    EXPECT_TRUE(MD->DesignerReady());
    EXPECT_EQ(FormNames(), (std::vector<std::string>{"MainForm", "LoginForm"}));
    Save();
    EXPECT_EQ(ReadFile(Dir / "u.pas"), Text);
    MD->GetFormDesigner(0)->Form->SetWindowTitle("Changed");
    Save();
    const std::string Saved = ReadFile(Dir / "u.pas");
    EXPECT_NE(Saved.find("WindowTitle := 'Changed';"), std::string::npos);
    EXPECT_EQ(Saved.find("TAboutForm = class"), Saved.rfind("TAboutForm = class"));
    EXPECT_EQ(Saved.find("procedure TAboutForm.AfterCreate"), Saved.rfind("procedure TAboutForm.AfterCreate"));
    EXPECT_NE(Saved.find("{@LMX_BODY_BEGIN: }"), std::string::npos);
}

// Nothing the user has on screen is let go before the new file proved good.
TEST_F(Opening, AFileThatCannotBeOpenedKeepsTheCurrentDesign)
{
    const fs::path U = Unit(Dir, "calc.pas");
    Open(U);
    ASSERT_EQ(FormNames(), (std::vector<std::string>{"Form1"}));
    WriteFile(Dir / "plain.pas", "unit plain;\ninterface\nimplementation\nend.\n");
    WriteFile(Dir / "locked.pas", ReadFile(U));
    fs::permissions(Dir / "locked.pas", fs::perms::none);
    // Its form has the name of the one on screen, and its form code names
    // two widgets alike.
    std::string Twice = ReadFile(U);
    Twice.replace(Twice.find("edtB := TzvlEdit.Create(self);"), 4, "edtA");
    WriteFile(Dir / "twice.pas", Twice);
    // Hostile units: none is waited on or read without end.
    ASSERT_EQ(mkfifo((Dir / "fifo.pas").c_str(), 0644), 0);
    fs::create_symlink("/dev/zero", Dir / "zero.pas");
    WriteFile(Dir / "huge.pas", "");
    fs::resize_file(Dir / "huge.pas", TLMXFile::MaxUnitBytes + 1);

    struct TCase {
        fs::path File;
        std::string Tail;    // empty: the open raises and the title stays
        std::string Raises;  // what the error says about the file, when it is the file's
        bool AsUser;
    } Cases[] = {
        {Dir / "missing.pas", " bit    File does not exist...", "", false},
        {Dir / "plain.pas", " bit    not a Zorvel form-file", "", false},
        {Dir / "locked.pas", "", "Permission denied", true},
        {Dir / "twice.pas", "", "", false},
        {Dir / "fifo.pas", "", "not a regular file", true},
        {Dir / "zero.pas", "", "not a regular file", true},
        {Dir / "huge.pas", "", "larger than", true},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.File.string());
        const TFormDesigner* Before = MD->GetFormDesigner(0);
        const std::string Title = Window.Title;
        if (C.Tail.empty()) {
            std::optional<TAsUser> User;
            if (C.AsUser) User.emplace();
            const std::string Message = Raised([&] { Open(C.File); });
            EXPECT_FALSE(Message.empty());
            if (!C.Raises.empty()) {
                EXPECT_NE(Message.find(C.Raises), std::string::npos) << Message;
                EXPECT_NE(Message.find(C.File.string()), std::string::npos) << Message;
            }
            EXPECT_EQ(Window.Title, Title);
        } else {
            Open(C.File);
            EXPECT_EQ(Window.Title, "Zorvel Formwright v1.0.0 64" + C.Tail);
        }
        EXPECT_EQ(FormNames(), (std::vector<std::string>{"Form1"}));
        EXPECT_EQ(MD->GetFormDesigner(0), Before);
        EXPECT_TRUE(MD->GetFormDesigner(0)->Form->Visible());
        EXPECT_TRUE(MD->DesignerReady());
        EXPECT_EQ(MD->UnitFileName, U.string());
    }
    // And the unit it still edits is the one a Save writes.
    Save();
    EXPECT_EQ(ReadFile(U), ReadFile(CorpusDir / "calc.pas"));
    EXPECT_FALSE(fs::exists(Dir / "missing.pas"));

    // A good unit with a form of the same name takes the place of the design.
    const fs::path Moved = Unit(Dir, "calc_moved.pas");
    Open(Moved);
    EXPECT_EQ(FormNames(), (std::vector<std::string>{"Form1"}));
    EXPECT_EQ(MD->UnitFileName, Moved.string());
    Save();
    EXPECT_EQ(ReadFile(Moved), ReadFile(CorpusDir / "calc_moved.pas"));
}

TEST_F(Opening, AMissingFileWithNothingLoadedReportsInTheTitleOnly)
{
    Open(Dir / "missing.pas");
    EXPECT_EQ(Window.Title, "Zorvel Formwright v1.0.0 64 bit    File does not exist...");
    EXPECT_EQ(Window.Text(TDesignerMenu::Bar, mainmenu::miTitle), "  => file does not exist");
    EXPECT_FALSE(MD->DesignerReady());
    EXPECT_TRUE(Dialogs.Asked.empty());
}

TEST_F(Opening, CancellingTheDialogChangesNothing)
{
    const fs::path U = Unit(Dir, "calc.pas");
    Open(U);
    const TFormDesigner* Before = MD->GetFormDesigner(0);
    Dialogs.Files = {std::nullopt};
    MD->OnOpenCommand(nullptr);
    EXPECT_EQ(Dialogs.Offered, (std::vector<std::string>{U.string()}));
    EXPECT_EQ(MD->GetFormDesigner(0), Before);
    EXPECT_EQ(MD->UnitFileName, U.string());
}

// The words another start hands over are obeyed and never become the name
// a later Save writes to.
TEST_F(Opening, WindowCommandsNeverBecomeTheFileName)
{
    const fs::path U = Unit(Dir, "calc.pas");
    Open(U);
    const std::string Folder = MD->UnitFolder;
    for (const char* Word : {"hideit", "showit", "closeall", "quit", "closeit"}) {
        SCOPED_TRACE(Word);
        MD->SetUnitFileName(Word);
        MD->OnOpenCommand(MD.get());
        EXPECT_EQ(MD->UnitFileName, U.string());
        EXPECT_EQ(MD->FormDesignerCount(), 1);
    }
    const TDesignedForm* F = MD->GetFormDesigner(0)->Form.Get();
    EXPECT_FALSE(F->Visible()); // "closeit" hid the form
    EXPECT_TRUE(MD->UnitFolder.empty());
    EXPECT_EQ(Window.Title, "Zorvel Formwright v1.0.0 64 bit");

    MD->SetUnitFileName("showit");
    MD->OnOpenCommand(MD.get());
    EXPECT_TRUE(F->Visible());
    EXPECT_TRUE(Window.Visible);
    Save();
    EXPECT_TRUE(Dialogs.Offered.empty());
    EXPECT_EQ(ReadFile(U), ReadFile(CorpusDir / "calc.pas"));
    EXPECT_TRUE(fs::exists(U));
    for (const char* Word : {"showit", "closeit"}) EXPECT_FALSE(fs::exists(Word));
}

TEST_F(Opening, AProjectFileIsKnownByItsExtensionOnly)
{
    fs::create_directories(Dir / "app.lpi.d");
    WriteFile(Dir / "with.lpr", "program with;\nbegin\nend.\n");
    const struct {
        fs::path Given, Expected;
    } Cases[] = {
        {Dir / "with.lpi", Dir / "with.lpr"},
        {Dir / "without.lpi", Dir / "without.pas"},
        {Dir / "app.lpi.d" / "u.pas", Dir / "app.lpi.d" / "u.pas"},
        {Dir / "notes.lpix", Dir / "notes.lpix"},
    };
    for (const auto& C : Cases) {
        MD->SetUnitFileName(C.Given.string());
        EXPECT_EQ(MD->UnitFileName, C.Expected.string());
        EXPECT_EQ(MD->UnitFolder + MD->UnitFileTitle, C.Expected.string());
    }
    MD->SetUnitFileName("");
    EXPECT_EQ(MD->UnitFileTitle, "[new]");
}

using Editor = ControllerTest;

TEST_F(Editor, StartsWithoutAShellAndThePathAsOneArgument)
{
    const fs::path U = Unit(Dir, "calc.pas", "my unit.pas");
    const struct {
        const char* Editor;
        const char* Custom;
        std::vector<std::string> Argv;  // empty: nothing started
    } Cases[] = {
        {"0", "", {}},
        {"1", "", {}},
        {"2", "", {"gedit", U.string()}},
        {"3", "", {"geany", U.string()}},
        {"4", "  my-edit   --line 1 ", {"my-edit", "--line", "1", U.string()}},
        {"4", "", {}},
        {"5", "", {}},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(std::string(C.Editor) + " " + C.Custom);
        SetOption("Editor", C.Editor);
        SetOption("CustomEditor", C.Custom);
        Started.clear();
        MD->SetUnitFileName(U.string());
        if (C.Argv.empty()) EXPECT_TRUE(Started.empty());
        else EXPECT_EQ(Started, (std::vector<std::vector<std::string>>{C.Argv}));
    }
    // A name that is no file starts nothing, nor does the title of an unnamed
    // unit that happens to name a file.
    SetOption("Editor", "2");
    Started.clear();
    MD->SetUnitFileName((Dir / "none.pas").string());
    const fs::path Was = fs::current_path();
    fs::current_path(Dir);
    WriteFile(Dir / "[new]", "");
    MD->SetUnitFileName("");
    fs::current_path(Was);
    EXPECT_TRUE(Started.empty());
}

// Every open and every save of an existing unit starts the editor once more.
TEST_F(Editor, StartsAgainAtEachOpenAndSave)
{
    const fs::path U = Unit(Dir, "calc.pas");
    SetOption("Editor", "2");
    Open(U);
    EXPECT_EQ(Started.size(), 1u);
    Save();
    Save();
    EXPECT_EQ(Started, (std::vector<std::vector<std::string>>(3, {"gedit", U.string()})));
}

TEST_F(Opening, TwelveFormsAreBuiltAndTheFirstTenListed)
{
    std::string Decl, Impl;
    for (int I = 1; I <= 12; ++I) {
        const std::string N = "F" + std::to_string(I);
        Decl += "  T" + N + " = class(TzvlForm)\n  private\n    {@LMX_HEAD_BEGIN: " + N + "}\n    {@LMX_HEAD_END: " +
                N + "}\n  end;\n";
        Impl += "procedure T" + N + ".AfterCreate;\nbegin\n  {@LMX_BODY_BEGIN: " + N + "}\n  Name := '" + N +
                "';\n  {@LMX_BODY_END: " + N + "}\nend;\n";
    }
    WriteFile(Dir / "many.pas", "unit many;\ninterface\ntype\n" + Decl + "implementation\n" + Impl + "end.\n");
    Open(Dir / "many.pas");
    EXPECT_EQ(MD->FormDesignerCount(), 12);
    ASSERT_EQ(MD->WindowMenuForms.size(), 10u);
    EXPECT_EQ(MD->WindowMenuForms[9], MD->GetFormDesigner(9));
    EXPECT_EQ(Window.Text(TDesignerMenu::Window, mainmenu::miFirstForm + 9), "F10");
}

// With an IDE configured and nothing loaded, a failed open leaves the
// designer waiting hidden for the next hand-off.
TEST_F(Opening, AFailedOpenWithAnIDEWaitsHidden)
{
    SetOption("IDE", "3");
    SetOption("RunOnlyOnce", "1");
    Inspector.Visible = true;
    Open(Dir / "missing.pas");
    EXPECT_FALSE(Window.Visible);
    EXPECT_FALSE(Inspector.Visible);
    EXPECT_EQ(Window.PollDisabled, 0);
}

using Options = ControllerTest;

TEST_F(Options, AreReadAgainWhenTheSettingsDialogIsAccepted)
{
    SetOption("GridResolution", "8");
    SetOption("DefaultFileExt", ".pp");
    SetOption("MRUFileCount", "6");
    MD->OnSettingsCommand(nullptr);
    EXPECT_EQ(MD->GridResolution(), 4) << "a cancelled dialog changes nothing";
    Dialogs.SettingsAccepted = true;
    MD->OnSettingsCommand(nullptr);
    EXPECT_EQ(MD->GridResolution(), 8);
    EXPECT_EQ(DefaultFileExtOption, ".pp");
    EXPECT_EQ(Window.RecentOptions, (std::pair<std::int32_t, bool>{6, true}));

    // A name typed without extension gets the default one.
    Dialogs.FormNames = {"Fresh"};
    MD->OnNewCommand(nullptr);
    lmx::Context().Skeletons.NewUnit = [](TLMXFile& F, const std::string& Name) {
        F.FileText = "unit " + Name + ";\n{@LMX_NEWFORM_DECL}\nimplementation\n{@LMX_NEWFORM_IMPL}\nend.\n";
        F.Parse();
    };
    Dialogs.Files = {(Dir / "typed").string()};
    Save();
    EXPECT_TRUE(fs::exists(Dir / "typed.pp"));
    SetOption("GridResolution", "4");
    SetOption("DefaultFileExt", ".pas");
    MD->ReadOptions();
}

TEST_F(Options, ExitWithAnIDEOnlyHidesTheWindows)
{
    SetOption("IDE", "1");
    Open(Unit(Dir, "calc.pas"));
    Multi.Visible = true;
    // Nothing is lost by hiding, so nothing is asked.
    MD->GetFormDesigner(0)->Form->SetWindowTitle("Changed");
    MD->OnExitCommand(nullptr);
    EXPECT_TRUE(Dialogs.AskedUnsaved.empty());
    EXPECT_FALSE(zvlApplication()->Terminated());
    EXPECT_FALSE(Window.Visible);
    EXPECT_FALSE(Inspector.Visible);
    EXPECT_FALSE(Multi.Visible);
    EXPECT_FALSE(MD->GetFormDesigner(0)->Form->Visible());
    EXPECT_EQ(MD->FormDesignerCount(), 1);
}

using Exiting = ControllerTest;

// Exit without an IDE ends the program at once when the forms are what the
// unit holds, edits made by another editor included; otherwise it shows
// the bar and asks, and ends only on Discard or a save that happened.
TEST_F(Exiting, AsksBeforeEditsThatAreNotInTheFileAreLost)
{
    using A = lmx::TUnsavedAnswer;
    const struct TCase {
        const char* Name;
        bool NewDesign, Edit, EditOutside;
        std::optional<A> Answer;  // nullopt: not asked
        std::optional<std::string> SaveAs;  // the file dialog's answer for a new design
        bool Ends, Saved;
    } Cases[] = {
        {"unedited", false, false, false, std::nullopt, std::nullopt, true, false},
        {"edited outside only", false, false, true, std::nullopt, std::nullopt, true, false},
        {"edited, Cancel", false, true, false, A::Cancel, std::nullopt, false, false},
        {"edited, Discard", false, true, false, A::Discard, std::nullopt, true, false},
        {"edited, Save", false, true, false, A::Save, std::nullopt, true, true},
        {"new, Save, dialog cancelled", true, false, false, A::Save, std::nullopt, false, false},
        {"new, Save", true, false, false, A::Save, "fresh", true, true},
    };
    lmx::InstallSkeletons();
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        const fs::path U = Unit(Dir, "calc.pas");
        fs::remove(Dir / "fresh.pas");
        Open(U);
        if (C.NewDesign) {
            Dialogs.FormNames = {"Fresh"};
            MD->OnNewCommand(nullptr);
        }
        if (C.Edit) MD->GetFormDesigner(0)->Form->SetWindowTitle("Changed");
        if (C.EditOutside) WriteFile(U, ReadFile(U) + "{ another editor }\n");
        const std::string Before = ReadFile(U);
        Dialogs.AskedUnsaved.clear();
        if (C.Answer) Dialogs.Unsaved = {*C.Answer};
        Dialogs.Files = {C.SaveAs ? std::optional<std::string>((Dir / *C.SaveAs).string()) : std::nullopt};
        Window.Visible = false;
        zvlApplication()->SetTerminated(false);

        MD->OnExitCommand(nullptr);
        const bool Ended = zvlApplication()->Terminated();
        zvlApplication()->SetTerminated(false);
        EXPECT_EQ(Ended, C.Ends);
        if (C.Answer) {
            EXPECT_EQ(Dialogs.AskedUnsaved, (std::vector<std::string>{C.NewDesign ? "" : U.string()}));
            EXPECT_TRUE(Window.Visible) << "the question comes with the bar";
        } else {
            EXPECT_TRUE(Dialogs.AskedUnsaved.empty());
        }
        if (C.NewDesign) {
            EXPECT_EQ(fs::exists(Dir / "fresh.pas"), C.Saved);
            EXPECT_EQ(ReadFile(U), Before);
        } else {
            EXPECT_EQ(ReadFile(U) != Before, C.Saved);
            if (C.Saved) {
                EXPECT_NE(ReadFile(U).find("WindowTitle := 'Changed';"), std::string::npos);
            }
        }
        // Once saved, nothing is asked any more.
        if (C.Saved) {
            EXPECT_FALSE(MD->DesignDiffersFromFile());
        }
    }
}

using NewForms = ControllerTest;

TEST_F(NewForms, NextFormNameTakesTheFirstFreeNumber)
{
    Dialogs.FormNames = {"Form1", "Form3", ""};
    EXPECT_TRUE(MD->OnAddFormCommand(nullptr));
    EXPECT_TRUE(MD->OnAddFormCommand(nullptr));
    EXPECT_EQ(lmx::UnusedFormName(), "Form2");
    EXPECT_TRUE(MD->OnAddFormCommand(nullptr));
    EXPECT_EQ(FormNames(), (std::vector<std::string>{"Form1", "Form3", "Form2"}));
    EXPECT_EQ(MD->GetFormDesigner(2)->Form->WindowTitle(), "Form2");
    EXPECT_EQ(MD->SelectedForm(), MD->GetFormDesigner(2));
    EXPECT_TRUE(MultiSelectReady);
}

// A duplicate (in any case) is warned about; a name the runtime refuses
// leaves no half-made form behind, so the next Add works.
TEST_F(NewForms, RefusedNamesAddNothing)
{
    Dialogs.FormNames = {"Main", "MAIN", "1st", std::nullopt, "Second"};
    ASSERT_TRUE(MD->OnAddFormCommand(nullptr));
    EXPECT_FALSE(MD->OnAddFormCommand(nullptr));
    EXPECT_EQ(Dialogs.Warned, (std::vector<std::string>{"MAIN"}));
    const int Forms = zvlApplication()->GetFormCount();
    EXPECT_ANY_THROW(MD->OnAddFormCommand(nullptr));
    EXPECT_EQ(zvlApplication()->GetFormCount(), Forms);
    EXPECT_TRUE(MultiSelectReady);
    EXPECT_FALSE(MD->OnAddFormCommand(nullptr));
    EXPECT_TRUE(MD->OnAddFormCommand(nullptr));
    EXPECT_EQ(FormNames(), (std::vector<std::string>{"Main", "Second"}));
}

TEST_F(NewForms, NewUnloadsAndStartsWithOneForm)
{
    Open(Unit(Dir, "dialogs_three_forms.pas"));
    MD->UndoSnapshots()->SaveUndo(nullptr, lmx::ukName);
    Dialogs.FormNames = {"Fresh"};
    MD->OnNewCommand(nullptr);
    EXPECT_EQ(FormNames(), (std::vector<std::string>{"Fresh"}));
    EXPECT_TRUE(MD->DesignerReady());
    EXPECT_TRUE(MD->ConfirmOverwrite);
    EXPECT_EQ(MD->UnitFileTitle, "[new]");
    EXPECT_TRUE(SnapshotKinds().empty()) << "the old design's snapshots are gone";
    EXPECT_FALSE(Window.Shown(TDesignerMenu::File, mainmenu::miSave));
    EXPECT_TRUE(Window.Shown(TDesignerMenu::File, mainmenu::miSaveAsProgram));
    EXPECT_EQ(Window.Text(TDesignerMenu::Window, mainmenu::miFirstForm), "Fresh");
    EXPECT_FALSE(Window.Shown(TDesignerMenu::Window, mainmenu::miFirstForm + 1));

    // Opening a unit drops the question New left pending: its first Save asks nothing.
    const fs::path U = Unit(Dir, "calc.pas");
    Open(U);
    EXPECT_FALSE(MD->ConfirmOverwrite);
    Save();
    EXPECT_TRUE(Dialogs.Asked.empty());
    EXPECT_EQ(ReadFile(U), ReadFile(CorpusDir / "calc.pas"));

    Dialogs.FormNames = {std::nullopt};
    MD->OnNewCommand(nullptr);
    EXPECT_EQ(MD->FormDesignerCount(), 0);
    EXPECT_FALSE(MD->DesignerReady());
    EXPECT_FALSE(Window.Shown(TDesignerMenu::File, mainmenu::miAddForm));
}

using Saving = ControllerTest;

TEST_F(Saving, SaveKeepsEditsMadeOutsideSinceOpening)
{
    const fs::path U = Unit(Dir, "calc.pas");
    Open(U);
    const std::string Outside = ReadFile(U) + "{ added by another editor }\n";
    WriteFile(U, Outside);
    fs::permissions(U, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    Save();
    EXPECT_TRUE(Dialogs.Offered.empty());
    EXPECT_TRUE(Dialogs.Asked.empty());
    EXPECT_EQ(ReadFile(U), Outside);
    EXPECT_EQ(fs::status(U).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(Window.Title, "Zorvel Formwright v1.0.0 64 bit   " + U.string());
    EXPECT_EQ(Window.Text(TDesignerMenu::Bar, mainmenu::miTitle), "  " + U.string());
    EXPECT_EQ(Window.Recent.back(), U.string());
}

// Save As onto an existing file asks; No leaves that file alone, and so does
// the next Save.
TEST_F(Saving, ARefusedOverwriteLeavesTheFileAloneNowAndAtTheNextSave)
{
    const fs::path U = Unit(Dir, "calc.pas");
    const fs::path Other = Dir / "other.pas";
    WriteFile(Other, "unit other; { precious }\n");
    Open(U);
    MD->ConfirmOverwrite = true;
    MD->SaveAsSource = MD->UnitFileName;
    Dialogs.Files = {Other.string()};
    Save(scSaveAs);
    EXPECT_EQ(Dialogs.Asked, (std::vector<std::string>{Other.string()}));
    EXPECT_EQ(ReadFile(Other), "unit other; { precious }\n");
    EXPECT_EQ(MD->UnitFileName, U.string());

    Save();
    EXPECT_EQ(ReadFile(Other), "unit other; { precious }\n");
    EXPECT_EQ(ReadFile(U), ReadFile(CorpusDir / "calc.pas"));

    // Yes writes the source's text with the forms under the new name.
    MD->ConfirmOverwrite = true;
    MD->SaveAsSource = MD->UnitFileName;
    Dialogs.Files = {Other.string()};
    Dialogs.Overwrite = true;
    Save(scSaveAs);
    EXPECT_EQ(ReadFile(Other), ReadFile(U));
    EXPECT_EQ(MD->UnitFileName, Other.string());
    EXPECT_FALSE(MD->ConfirmOverwrite);
}

// A Save As answered No, or a save whose file dialog was cancelled, leaves
// nothing of itself for the next command: no source to copy, no question
// about the unit's own file; a design that never had a file still asks
// before its first save overwrites one.
TEST_F(Saving, ARefusedOrCancelledSaveLeavesNothingForTheNextCommand)
{
    lmx::InstallSkeletons();
    const std::string Precious = "unit other; { precious }\n";
    const fs::path Other = Dir / "other.pas";
    const struct TCase {
        const char* Name;
        bool NewDesign;      // start from New instead of calc.pas
        bool Cancel;         // cancel the dialog instead of answering No
        std::int64_t Then;   // the next command
        std::optional<std::string> ThenFile;
    } Cases[] = {
        {"No, then Save As New Program", false, false, scSaveAsNewProgram, (Dir / "prog1.pas").string()},
        {"No, then Save", false, false, scSave, std::nullopt},
        {"cancel after New, then Save onto a file", true, true, scSave, Other.string()},
        {"No after New, then Save As New Unit onto it", true, false, scSaveAsNewUnit, Other.string()},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        const fs::path U = Unit(Dir, "calc.pas");
        WriteFile(Other, Precious);
        fs::remove(Dir / "prog1.pas");
        Dialogs.Asked.clear();
        Dialogs.Overwrite = false;
        Open(U);
        if (C.NewDesign) {
            Dialogs.FormNames = {"Fresh"};
            MD->OnNewCommand(nullptr);
        }
        // What the main window's Save As item does first.
        MD->ConfirmOverwrite = true;
        MD->SaveAsSource = MD->UnitFileName;
        Dialogs.Files = {C.Cancel ? std::nullopt : std::optional<std::string>(Other.string())};
        Save(scSaveAs);
        EXPECT_EQ(ReadFile(Other), Precious);
        EXPECT_TRUE(MD->SaveAsSource.empty());

        // The menu sets the question for the Save As New commands only.
        if (C.Then != scSave) MD->ConfirmOverwrite = true;
        const std::size_t Asked = Dialogs.Asked.size();
        if (C.ThenFile) Dialogs.Files = {*C.ThenFile};
        Save(C.Then);
        if (C.Then == scSaveAsNewProgram) {
            const std::string Text = ReadFile(Dir / "prog1.pas");
            EXPECT_EQ(Text.rfind("program prog1;\n", 0), 0u) << Text;
            EXPECT_EQ(Text.find("unit calc;"), std::string::npos) << Text;
            EXPECT_EQ(Dialogs.Asked.size(), Asked);
        } else if (C.NewDesign) {
            EXPECT_EQ(Dialogs.Asked.size(), Asked + 1) << "asked before overwriting";
            EXPECT_EQ(ReadFile(Other), Precious);
        } else {
            EXPECT_EQ(Dialogs.Asked.size(), Asked) << "the unit's own file is saved without a question";
            EXPECT_EQ(ReadFile(U), ReadFile(CorpusDir / "calc.pas"));
        }
    }
}

// After New nothing of the unit opened before reaches the new file, and a
// refused target is asked about again.
TEST_F(Saving, AfterNewSaveWritesTheNewDesignOnly)
{
    Open(Unit(Dir, "dialogs_three_forms.pas"));
    Dialogs.FormNames = {"Fresh"};
    MD->OnNewCommand(nullptr);
    lmx::Context().Skeletons.NewUnit = [](TLMXFile& F, const std::string& Name) {
        F.FileText = "unit " + Name + ";\ninterface\nuses zvl_form;\n{@LMX_NEWFORM_DECL}\nimplementation\n"
                     "{@LMX_NEWFORM_IMPL}\nend.\n";
        F.Parse();
    };
    const fs::path Taken = Dir / "taken.pas";
    WriteFile(Taken, "keep me\n");
    Dialogs.Files = {Taken.string(), Taken.string(), (Dir / "fresh").string()};
    Save();
    Save();
    EXPECT_EQ(Dialogs.Asked, (std::vector<std::string>{Taken.string(), Taken.string()}));
    EXPECT_EQ(ReadFile(Taken), "keep me\n");
    Save();
    const std::string Text = ReadFile(Dir / "fresh.pas");
    EXPECT_EQ(Text.rfind("unit fresh;\n", 0), 0u) << Text;
    EXPECT_NE(Text.find("TFresh = class(TzvlForm)"), std::string::npos) << Text;
    EXPECT_EQ(Text.find("MainForm"), std::string::npos) << Text;
}

TEST_F(Saving, ANewFileWithoutItsSkeletonSaysSoAndWritesNothing)
{
    Dialogs.FormNames = {"Fresh"};
    MD->OnNewCommand(nullptr);
    for (std::int64_t Tag : {scSaveAsNewProgram, scSaveAsNewUnit, scSaveAsNewLibrary, scSaveAsNewJavaLibrary}) {
        MD->ConfirmOverwrite = true;
        Dialogs.Files = {(Dir / "made.pas").string()};
        const std::string Message = Raised([&] { Save(Tag); });
        EXPECT_NE(Message.find("is not available"), std::string::npos) << Message;
        EXPECT_FALSE(fs::exists(Dir / "made.pas"));
        EXPECT_FALSE(fs::exists(Dir / "made.java"));
        EXPECT_EQ(MD->UnitFileTitle, "[new]");
    }
    // Nor does a plain Save of the new design, which would start from the unit skeleton.
    Dialogs.Files = {(Dir / "made.pas").string()};
    EXPECT_NE(Raised([&] { Save(); }).find("is not available"), std::string::npos);
    EXPECT_FALSE(fs::exists(Dir / "made.pas"));
}

TEST_F(Saving, ANewFileIsNamedAfterTheFileWithoutItsExtension)
{
    std::vector<std::string> Names, JavaNames;
    auto& S = lmx::Context().Skeletons;
    S.NewJavaLibrary = [&](TLMXFile& F, const std::string& Name) {
        Names.push_back(Name);
        F.FileText = "library " + Name + ";\n{@LMX_NEWFORM_DECL}\n{@LMX_NEWFORM_IMPL}\nbegin\nend.\n";
        F.Parse();
    };
    S.WriteJavaClass = [&](const std::string&, const std::string& Java) { JavaNames.push_back(Java); };
    Dialogs.FormNames = {"Fresh"};
    MD->OnNewCommand(nullptr);
    for (const char* File : {"Calc.PAS", "myform", "tool.pp", "two.dots.pas"}) {
        MD->ConfirmOverwrite = true;
        Dialogs.Files = {(Dir / File).string()};
        const std::string Message = Raised([&] { Save(scSaveAsNewJavaLibrary); });
        if (std::string(File) == "two.dots.pas") EXPECT_NE(Message.find("cannot name"), std::string::npos);
        else EXPECT_EQ(Message, "");
    }
    // The refused name did not become the unit's.
    EXPECT_EQ(MD->UnitFileName, (Dir / "tool.pp").string());
    EXPECT_EQ(Names, (std::vector<std::string>{"Calc", "myform", "tool"}));
    EXPECT_EQ(JavaNames, (std::vector<std::string>{(Dir / "Calc.java").string(), (Dir / "myform.java").string(),
                                                   (Dir / "tool.java").string()}));
    EXPECT_TRUE(fs::exists(Dir / "myform.pas"));
    EXPECT_TRUE(fs::exists(Dir / "tool.pp"));
}

TEST_F(Saving, TheUsesClauseIsRewrittenOnlyWhenAutoUnitsAreOn)
{
    const fs::path U = Unit(Dir, "calc.pas");
    Open(U);
    lmx::Context().UpdateAutoUnits = [](const std::string& T) { return T + "{ uses updated }\n"; };
    Save();
    EXPECT_EQ(ReadFile(U), ReadFile(CorpusDir / "calc.pas"));
    Window.AutoUnits = true;
    Save();
    EXPECT_EQ(ReadFile(U), ReadFile(CorpusDir / "calc.pas") + "{ uses updated }\n");
}

const std::string FailurePrefix = std::string("Form save I/O failure in TMainDesigner.OnSaveFile.") + '\r';

TEST_F(Saving, AReadOnlyFolderFailsWithTheMessageAndTheUnitIntact)
{
    const fs::path U = Unit(Dir, "calc.pas");
    Open(U);
    const std::string Title = Window.Title;
    const std::string Edited = ReadFile(U) + "{ outside }\n";
    WriteFile(U, Edited);
    const auto Recent = Window.Recent;
    fs::permissions(Dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                             fs::perms::others_exec);
    std::string Message;
    {
        TAsUser User;
        Message = Raised([&] { Save(); });
    }
    EXPECT_EQ(Message.rfind(FailurePrefix, 0), 0u) << Message;
    EXPECT_GT(Message.size(), FailurePrefix.size());
    EXPECT_EQ(ReadFile(U), Edited);
    EXPECT_EQ(Window.Title, Title);
    EXPECT_EQ(Window.Recent, Recent);
    EXPECT_EQ(std::distance(fs::directory_iterator(Dir), fs::directory_iterator()), 1);
}

// The real writer, stopped part-way by a file size limit.
TEST_F(Saving, AWriteThatFailsPartWayLeavesTheOldUnit)
{
    const fs::path U = Unit(Dir, "calc.pas");
    Open(U);
    const std::string Old = ReadFile(U);
    std::string Message;
    {
        lmx::TFileWriterScope Failing([](const std::string& P, const std::string& B) {
            rlimit Saved{};
            getrlimit(RLIMIT_FSIZE, &Saved);
            rlimit Small = Saved;
            Small.rlim_cur = 100;
            auto* OldHandler = std::signal(SIGXFSZ, SIG_IGN);
            setrlimit(RLIMIT_FSIZE, &Small);
            struct TRestore {
                rlimit R;
                void (*H)(int);
                ~TRestore()
                {
                    setrlimit(RLIMIT_FSIZE, &R);
                    std::signal(SIGXFSZ, H);
                }
            } Restore{Saved, OldHandler};
            zvl::SaveFileAtomic(P, B);
        });
        MD->GetFormDesigner(0)->Form->SetWindowTitle("Changed");
        Message = Raised([&] { Save(); });
    }
    EXPECT_EQ(Message.rfind(FailurePrefix, 0), 0u) << Message;
    EXPECT_NE(Message.find("File too large"), std::string::npos) << Message;
    EXPECT_EQ(ReadFile(U), Old);
    EXPECT_EQ(std::distance(fs::directory_iterator(Dir), fs::directory_iterator()), 1);
    // The same save goes through once the disk takes it.
    Save();
    EXPECT_NE(ReadFile(U).find("WindowTitle := 'Changed';"), std::string::npos);
}

TEST_F(Saving, ASymlinkIsWrittenThrough)
{
    const fs::path U = Unit(Dir, "calc.pas");
    fs::create_symlink(U, Dir / "link.pas");
    Open(Dir / "link.pas");
    MD->GetFormDesigner(0)->Form->SetWindowTitle("Through");
    Save();
    EXPECT_TRUE(fs::is_symlink(Dir / "link.pas"));
    EXPECT_NE(ReadFile(U).find("WindowTitle := 'Through';"), std::string::npos);
}

class Inspecting : public ControllerTest {
protected:
    void TearDown() override
    {
        SetPropertyList(nullptr);
        ControllerTest::TearDown();
    }
    // The named widget of the first form, selected alone and shown by the
    // inspector's property list.
    TWidgetDesigner* SelectOnly(const std::string& AName)
    {
        TFormDesigner* D = MD->GetFormDesigner(0);
        MD->SetSelectedForm(D);
        TWidgetDesigner* Chosen = nullptr;
        for (const auto& R : D->Widgets) {
            R->SetSelected(R->Widget && R->Widget->Name() == AName);
            if (R->Selected) Chosen = R.get();
        }
        SetPropertyList(&Shown);
        Shown.SetWidget(Chosen ? Chosen->Widget.Get() : nullptr);
        return Chosen;
    }
    TPropertyList Shown;
};

TEST_F(Inspecting, HandlersApplyTheirValuesTakeTheirSnapshotsAndSetTheGuardBack)
{
    using lmx::TPositionField;
    Open(Unit(Dir, "calc.pas"));
    TWidgetDesigner* R = SelectOnly("edtA");
    ASSERT_NE(R, nullptr);
    TzvlWidget* Edit = R->Widget.Get();
    Multi.Visible = true;
    Multi.Log.clear();
    MultiSelectReady = true;

    MD->OnInspectorPosition(TPositionField::Left, 40);
    MD->OnInspectorAnchors(TAnchors{anLeft, anBottom});
    MD->OnInspectorUnknownLines("Tag := 3;");
    const lmx::TNameOutcome Named = MD->OnInspectorName("edtFirst");
    EXPECT_EQ(Edit->Left(), 40);
    EXPECT_TRUE(Edit->Anchors() == (TAnchors{anLeft, anBottom}));
    EXPECT_EQ(R->UnknownLines.Text(), "Tag := 3;\n");
    EXPECT_EQ(Edit->Name(), "edtFirst");
    EXPECT_TRUE(Named.Handled);
    EXPECT_EQ(Named.Refusal, "");
    EXPECT_EQ(Named.Object.Get(), Edit);
    EXPECT_EQ(SnapshotKinds(), (std::vector<int>{lmx::ukPosition, lmx::ukAnchors, lmx::ukOtherLines, lmx::ukOtherChange,
                                            lmx::ukName}));
    EXPECT_EQ(Multi.Log, (std::vector<std::string>{"load Form1", "load Form1", "toggle edtFirst"}));
    EXPECT_TRUE(MultiSelectReady);

    // A name the widget cannot take is told back and changes nothing.
    MD->UndoSnapshots()->ClearSnapshots();
    const lmx::TNameOutcome Refused = MD->OnInspectorName("edtB");
    EXPECT_NE(Refused.Refusal, "");
    EXPECT_EQ(Refused.Object.Get(), Edit);
    EXPECT_EQ(Edit->Name(), "edtFirst");
    EXPECT_TRUE(SnapshotKinds().empty());

    // A snapshot that cannot be written still sets the guard back.
    OnSnapshot = [] { throw EInOutError("disk full"); };
    EXPECT_THROW(MD->OnInspectorPosition(TPositionField::Top, 10), EInOutError);
    EXPECT_TRUE(MultiSelectReady);

    // No snapshots while a snapshot is loaded or undo is off; nothing while
    // the Multi-Selector rebuilds.
    OnSnapshot = nullptr;
    MD->UndoSnapshots()->ClearSnapshots();
    MD->Reloading = true;
    MD->OnInspectorPosition(TPositionField::Left, 41);
    MD->Reloading = false;
    Window.Undo = false;
    MD->OnInspectorAnchors(TAnchors{anTop});
    Window.Undo = true;
    MultiSelectReady = false;
    MD->OnInspectorPosition(TPositionField::Left, 99);
    EXPECT_TRUE(SnapshotKinds().empty());
    EXPECT_EQ(Edit->Left(), 41);
}

// The selection is spoken after a rename, except once right after the
// surface inserted or deleted a widget.
TEST_F(Inspecting, TheNameHandlerSpeaksTheSelectionUnlessToldToSkipIt)
{
    Open(Unit(Dir, "calc.pas"));
    ASSERT_NE(SelectOnly("btnAdd"), nullptr);
    FakeSpeech Speech;
    lmx::Context().Speech = &Speech;
    MD->OnInspectorName("btnAdd");
    MD->SetSkipSpokenSelection(true);
    MD->OnInspectorName("btnAdd");
    MD->OnInspectorName("btnAdd");
    const std::vector<std::string> Spoken = {"stop", "pause", "say btnAdd selected", "resume"};
    std::vector<std::string> Expected = Spoken;
    Expected.insert(Expected.end(), {"stop", "pause", "resume"});
    Expected.insert(Expected.end(), Spoken.begin(), Spoken.end());
    EXPECT_EQ(Speech.Log, Expected);
    lmx::Context().Speech = nullptr;
}

// A rename while no kit is loaded said nothing, so the skip still waits for
// the selection the kit would have spoken.
TEST_F(Inspecting, TheSkipWaitsForALoadedSpeechKit)
{
    Open(Unit(Dir, "calc.pas"));
    ASSERT_NE(SelectOnly("btnAdd"), nullptr);
    MD->SetSkipSpokenSelection(true);
    MD->OnInspectorName("btnAdd");
    FakeSpeech Speech;
    lmx::Context().Speech = &Speech;
    MD->OnInspectorName("btnAdd");
    EXPECT_EQ(Speech.Log, (std::vector<std::string>{"stop", "pause", "resume"}));
    lmx::Context().Speech = nullptr;
}

TEST_F(Inspecting, NothingHappensWithoutASelectedFormOrWhileLoading)
{
    MultiSelectReady = true;
    EXPECT_FALSE(MD->OnInspectorName("Renamed").Handled);
    MD->OnInspectorPosition(lmx::TPositionField::Left, 5);
    // The grid follows only a loaded design; before one it is not even remembered.
    MD->SetShowGrid(true);
    EXPECT_FALSE(MD->ShowGrid);
    Open(Unit(Dir, "calc.pas"));
    const std::int32_t Left = MD->GetFormDesigner(0)->Form->Left();
    MD->OnInspectorPosition(lmx::TPositionField::Left, Left + 5);
    EXPECT_EQ(MD->GetFormDesigner(0)->Form->Left(), Left);
    EXPECT_TRUE(SnapshotKinds().empty());
    MD->SetShowGrid(true);
    EXPECT_TRUE(MD->GetFormDesigner(0)->Form->ShowGrid);
}

} // namespace
