// Undo snapshots on a fixture unit with an injected clock: names, captions
// and the Undo List, same-second replacement, rotation at the limit, the
// private folder and file modes, reloads that restore an earlier state and
// leave the unit file alone, and snapshots that cannot be written or read.
#include "lmx_controllertest.h"
#include "lmx_designedform.h"
#include "lmx_formcode.h"
#include "lmx_formparser.h"
#include "lmx_undo.h"
#include "lmx_undofolder.h"
#include "lmx_writer.h"
#include "zvl_testutil.h"

#include <fstream>
#include <optional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Drives TUndoSnapshots against a real controller and fake windows, and checks both the list it
// keeps and the files behind it. SaveUndo writes the unit's present state to a file and puts an
// entry at the front of the list, so index 0 is the newest. UndoClick and RedoClick move UndoIndex
// to older and newer entries and have LoadUndo rebuild the forms from the file. The clock is a
// field of the fixture, set with At before a save, because the second decides the file's name and
// whether an entry is replaced. The later tests change owners, modes and links on disk to see
// which folders and files are accepted.
LMX_USE_CONTROLLER_APP();

namespace {

using namespace ctest;
using lmx::TUndoSnapshots;

// The sample unit is found beside this source, by the path the compiler was given, and not by the
// working directory.
const fs::path Here = fs::path(__FILE__).parent_path();

// The real controller with the unit open, its form selected.
class Undo : public ::testing::Test {
protected:
    // The fakes go into the context before the controller is made, and the unit is opened before
    // the form is selected. A snapshot takes its form name from that selection and its widget name
    // from the inspector, here btnAdd.
    void SetUp() override
    {
        lmx::Context().MainWindow = &Window;
        lmx::Context().Inspector = &Inspector;
        // A reload lists the rebuilt form in the Window menu while the flag is up.
        Window.OnItemText = [this](TDesignerMenu M, int I, const std::string& T) {
            if (M != TDesignerMenu::Window || I != mainmenu::miFirstForm || T.empty()) return;
            // The callback can run while the controller is still being made or after it is gone,
            // so MD is tested first.
            if (MD && MD->Reloading) ++Reloads;
        };
        GetSettingsFile()->WriteString("Options", "IDE", "0");
        GetSettingsFile()->WriteString("Options", "Editor", "0");
        UnitPath = Dir.File("calc.pas");
        // The tests work on a copy, so the sample itself stays unchanged.
        WriteFile(UnitPath, ReadFile(Here / "corpus" / "calc_one_form.pas"));
        MD = std::make_unique<TMainDesigner>();
        MD->SetUnitFileName(UnitPath);
        MD->OnOpenCommand(MD.get());
        ASSERT_EQ(MD->FormDesignerCount(), 1);
        MD->SetSelectedForm(MD->GetFormDesigner(0));
        // The count starts again here, so that opening the unit adds nothing to what the tests
        // expect.
        Reloads = 0;
        Inspector.NameText = "btnAdd";
    }
    void TearDown() override
    {
        // The controller goes while the fake windows it reports to still exist.
        MD.reset();
        zvlApplication()->SetMainForm(nullptr);
        for (int I = 0; I < 3; ++I) zvlApplication()->WaitWindowMessage(0);
    }
    // The lambda reads Clock at each call, so At also changes the time for an object made earlier.
    // The base folder need not exist yet; each object makes a folder of its own below it.
    std::unique_ptr<TUndoSnapshots> Make(std::int32_t AMax = 10)
    {
        return std::make_unique<TUndoSnapshots>(*MD, AMax, Dir.File("temp"), [this] { return Clock; });
    }
    // The day is fixed and only the time of day varies, which is enough to make names differ or
    // coincide.
    void At(int H, int M, int S) { Clock = EncodeDateTime(2026, 12, 20, H, M, S, 0); }
    bool Enabled(int AItem) { return Window.ItemEnabled[{TDesignerMenu::Undo, AItem}]; }
    // Looks the widget up afresh at each call. Loading a snapshot rebuilds the form, so a pointer
    // kept from before the load would no longer be valid.
    TzvlWidget* Widget(const std::string& AName) const { return MD->GetFormDesigner(0)->WidgetNamed(AName); }
    static std::string Base(const std::string& P) { return fs::path(P).filename().string(); }
    // Looks at the entry itself and does not follow a link, so a link whose target is gone still
    // counts as existing.
    static bool Exists(const std::string& P) { return fs::exists(fs::symlink_status(P)); }

    lmx::TContextScope Scope;
    zvltest::TempDir Dir;
    FakeMainWindow Window;
    FakeInspectorWindow Inspector;
    std::unique_ptr<TMainDesigner> MD;
    // Forms rebuilt by a snapshot load.
    int Reloads = 0;
    std::string UnitPath;
    TDateTime Clock = 0;
};

TEST(UndoCaptions, EachKindHasItsCaption)
{
    struct Case {
        int Kind;
        const char* Widget;
        const char* Caption;
    };
    // The first three kinds share a caption and depend on the widget: when its name equals the
    // form's, the text says that the form has moved. The other kinds ignore the widget name.
    const Case Cases[] = {
        {lmx::ukName, "Button1", "Form1 => Button1 => has changed."},
        {lmx::ukPosition, "Button1", "Form1 => Button1 => has changed."},
        {lmx::ukOtherLines, "Button1", "Form1 => Button1 => has changed."},
        {lmx::ukName, "Form1", "Form1 => has moved."},
        {lmx::ukPosition, "Form1", "Form1 => has moved."},
        {lmx::ukOtherLines, "Form1", "Form1 => has moved."},
        {lmx::ukMultiProperties, "Button1", "Form1 => properties changed by Multi-Selector."},
        {lmx::ukMultiCopy, "Button1", "Form1 => Copy/Paste widgets by Multi-Selector."},
        {lmx::ukMultiDelete, "Button1", "Form1 => Delete widgets by Multi-Selector."},
        {lmx::ukOtherChange, "Form1", "Form1 => Other Change."},
        {lmx::ukAnchors, "Button1", "Form1 => Anchor Changed."},
    };
    for (const Case& C : Cases) EXPECT_EQ(lmx::UndoCaption(C.Kind, "Form1", C.Widget), C.Caption) << C.Kind;
    // The name is the number of the kind, an underscore, and two digits each for year, month, day,
    // hour, minute and second. Kind 1 at 14:03:07 therefore ends in 140307, and small values keep
    // their leading zero.
    EXPECT_EQ(lmx::UndoFileName(lmx::ukPosition, EncodeDateTime(2026, 12, 20, 14, 3, 7, 0)), "1_261220140307.tmp");
    EXPECT_EQ(lmx::UndoFileName(lmx::ukAnchors, EncodeDateTime(2009, 1, 2, 3, 4, 5, 0)), "13_090102030405.tmp");
}

TEST_F(Undo, ASnapshotIsNamedListedAndPrivate)
{
    auto U = Make();
    At(14, 3, 7);
    U->SaveUndo(nullptr, lmx::ukPosition);
    ASSERT_EQ(U->UndoList().size(), 1u);
    const lmx::TUndo& E = U->UndoList()[0];
    EXPECT_EQ(Base(E.FileName), "1_261220140307.tmp");
    EXPECT_EQ(E.FormName, "Form1");
    EXPECT_EQ(E.WidgetName, "btnAdd");
    // The menu text is the time followed by the caption for the kind, form and widget.
    EXPECT_EQ(Window.Text(TDesignerMenu::UndoList, 0), "14:03:07 => Form1 => btnAdd => has changed.");
    EXPECT_TRUE(Window.Shown(TDesignerMenu::UndoList, 0));
    EXPECT_TRUE(Enabled(mainmenu::miUndoItem));
    EXPECT_TRUE(Enabled(mainmenu::miUndoList));
    EXPECT_FALSE(MD->Reloading);

    // A folder of this process alone, below the base.
    struct stat St {};
    ASSERT_EQ(::stat(U->Folder().c_str(), &St), 0);
    // The mask leaves the permission bits alone, without the file type: the folder is open to its
    // owner only, and the file below can be read and written by its owner only.
    EXPECT_EQ(St.st_mode & 0777, 0700u);
    EXPECT_EQ(fs::path(U->Folder()).parent_path(), fs::path(Dir.File("temp")));
    ASSERT_EQ(::stat(E.FileName.c_str(), &St), 0);
    EXPECT_EQ(St.st_mode & 0777, 0600u);
    // The whole unit: the text around the blocks as on disk.
    const std::string Unit = ReadFile(UnitPath), Snap = ReadFile(E.FileName);
    // Head ends where the first generated block begins, and Tail starts at the marker that closes
    // the last one. Both must reappear byte for byte, since only the blocks are written by the
    // designer.
    const std::string Head = Unit.substr(0, Unit.find("{@LMX_HEAD_BEGIN"));
    const std::string Tail = Unit.substr(Unit.find("{@LMX_BODY_END"));
    EXPECT_EQ(Snap.substr(0, Head.size()), Head);
    // The subtraction below is unsigned and would wrap round if the snapshot were shorter than the
    // tail.
    ASSERT_GE(Snap.size(), Tail.size());
    EXPECT_EQ(Snap.substr(Snap.size() - Tail.size()), Tail);
    EXPECT_NE(Snap.find("procedure TForm1.AddClick(Sender: TObject);"), std::string::npos);
    EXPECT_NE(Snap.find("SetPosition(160, 16, 80, 24);"), std::string::npos);

    // A second designer never shares the folder; each removes its own.
    auto Other = Make();
    Other->SaveUndo(nullptr, lmx::ukPosition);
    EXPECT_NE(Other->Folder(), U->Folder());
    // Both paths are copied first, because E refers into the list that goes away with U.
    const std::string Folder = U->Folder(), File = E.FileName;
    U.reset();
    EXPECT_FALSE(Exists(File));
    EXPECT_FALSE(Exists(Folder));
    EXPECT_TRUE(Exists(Other->UndoList()[0].FileName));
}

TEST_F(Undo, ASecondSnapshotInTheSameSecondReplacesTheNewest)
{
    auto U = Make();
    At(10, 0, 0);
    U->SaveUndo(nullptr, lmx::ukName);
    At(10, 0, 1);
    Inspector.NameText = "Form1";
    U->SaveUndo(nullptr, lmx::ukOtherLines);
    // A copy of the path, as the next save replaces this entry.
    const std::string Kind4 = U->UndoList()[0].FileName;
    // The clock still shows 10:00:01, so this save takes the place of the newest entry although
    // its kind differs. The list stays at two, and the file of the replaced kind is deleted.
    U->SaveUndo(nullptr, lmx::ukOtherChange);
    ASSERT_EQ(U->UndoList().size(), 2u);
    EXPECT_EQ(Base(U->UndoList()[0].FileName), "11_261220100001.tmp");
    EXPECT_EQ(Window.Text(TDesignerMenu::UndoList, 0), "10:00:01 => Form1 => Other Change.");
    EXPECT_EQ(Window.Text(TDesignerMenu::UndoList, 1), "10:00:00 => Form1 => btnAdd => has changed.");
    EXPECT_FALSE(Exists(Kind4));

    // The same kind again: the same file, holding the later state.
    Widget("btnAdd")->SetLeft(77);
    // Kind and second are now both the same, so old and new entry share one path. Deleting the
    // replaced entry's file after the write would remove the new snapshot, which the checks below
    // would show.
    U->SaveUndo(nullptr, lmx::ukOtherChange);
    ASSERT_EQ(U->UndoList().size(), 2u);
    ASSERT_TRUE(Exists(U->UndoList()[0].FileName));
    EXPECT_NE(ReadFile(U->UndoList()[0].FileName).find("SetPosition(77,"), std::string::npos);
    EXPECT_TRUE(Exists(U->UndoList()[1].FileName));
}

TEST_F(Undo, TheListKeepsMaxUndoEntriesAndDeletesTheOldest)
{
    auto U = Make(3);
    std::vector<std::string> Files;
    for (int S = 0; S < 5; ++S) {
        At(9, 0, S);
        U->SaveUndo(nullptr, lmx::ukPosition);
        Files.push_back(U->UndoList()[0].FileName);
    }
    ASSERT_EQ(U->UndoList().size(), 3u);
    EXPECT_FALSE(Exists(Files[0]));
    EXPECT_FALSE(Exists(Files[1]));
    for (int I = 0; I < 3; ++I) {
        EXPECT_EQ(U->UndoList()[static_cast<std::size_t>(I)].FileName, Files[static_cast<std::size_t>(4 - I)]);
        EXPECT_TRUE(Exists(Files[static_cast<std::size_t>(4 - I)]));
        EXPECT_EQ(Window.Text(TDesignerMenu::UndoList, I).substr(0, 8), "09:00:0" + std::to_string(4 - I));
    }
    std::size_t OnDisk = 0;
    // Counting the files also shows up one left in the folder without an entry in the list.
    for (const auto& E : fs::directory_iterator(U->Folder())) OnDisk += E.is_regular_file();
    EXPECT_EQ(OnDisk, 3u);
    // New and Open empty the list and delete every file.
    U->UndoIndex = 2;
    U->ClearSnapshots();
    EXPECT_TRUE(U->UndoList().empty());
    EXPECT_EQ(U->UndoIndex, 0);
    for (const std::string& F : Files) EXPECT_FALSE(Exists(F));
}

TEST_F(Undo, UndoAndRedoMoveThroughThePositionsAndLeaveTheUnitFileAlone)
{
    const std::string Before = ReadFile(UnitPath);
    auto U = Make();
    // After the three saves, index 0 holds 130, index 1 holds 90 and index 2 holds 50. Undo goes
    // up through the indexes and Redo comes down.
    const int Lefts[] = {50, 90, 130};
    for (int I = 0; I < 3; ++I) {
        At(8, 0, I);
        Widget("btnAdd")->SetLeft(Lefts[I]);
        U->SaveUndo(nullptr, lmx::ukPosition);
    }
    auto Left = [&] { return Widget("btnAdd")->Left(); };
    U->UndoClick();
    EXPECT_EQ(U->UndoIndex, 1);
    EXPECT_EQ(Left(), 90);
    EXPECT_EQ(Reloads, 1) << "the forms are rebuilt while Reloading is set";
    EXPECT_FALSE(MD->Reloading);
    EXPECT_TRUE(Enabled(mainmenu::miRedo));
    U->UndoClick();
    EXPECT_EQ(Left(), 50);
    // At the oldest: nothing loaded, Undo disabled.
    U->UndoClick();
    EXPECT_EQ(Reloads, 2);
    EXPECT_FALSE(Enabled(mainmenu::miUndoItem));
    U->RedoClick();
    EXPECT_TRUE(Enabled(mainmenu::miUndoItem));
    EXPECT_EQ(Left(), 90);
    U->RedoClick();
    EXPECT_EQ(Left(), 130);
    // The same holds at the newest entry: two loads by Undo and two by Redo make 4, and this click
    // adds none.
    U->RedoClick();
    EXPECT_EQ(Reloads, 4);
    EXPECT_FALSE(Enabled(mainmenu::miRedo));
    // The list and the unit stay as they were.
    EXPECT_EQ(U->UndoList().size(), 3u);
    // Going back changes the forms in the designer, not the file on disk. The controller must also
    // keep the unit's path and not take over that of the snapshot, or a later save would write to
    // the wrong file.
    EXPECT_EQ(ReadFile(UnitPath), Before);
    EXPECT_EQ(MD->UnitFileName, UnitPath);
}

// A form not edited since it was read is snapshot in the unit's own spelling,
// so going back to it and saving leaves the unit as it was.
TEST_F(Undo, AnUneditedFormIsSnapshotAsRead)
{
    const std::string Unit = ReadFile(UnitPath);
    auto U = Make();
    auto Newest = [&] { return ReadFile(U->UndoList()[0].FileName); };
    At(8, 0, 0);
    U->SaveUndo(nullptr, lmx::ukPosition);
    // The comparison covers the whole file, so even a change of spacing inside a block would be
    // seen.
    EXPECT_EQ(Newest(), Unit);
    At(8, 0, 1);
    Widget("btnAdd")->SetLeft(200);
    U->SaveUndo(nullptr, lmx::ukPosition);
    // After the move the form is written anew from its properties, which gives this exact spelling
    // of the position and anchors lines.
    EXPECT_NE(Newest().find("    SetPosition(200, 16, 80, 24);\n    Anchors := [anRight,anTop];\n"),
              std::string::npos);
    EXPECT_NE(Newest(), Unit);
    // This loads the entry of second 0, where btnAdd is still at 160. The next save must equal the
    // unit again, which shows that a reloaded form counts as unedited and keeps the spelling it
    // was read with.
    U->UndoClick();
    EXPECT_EQ(Widget("btnAdd")->Left(), 160);
    At(8, 0, 2);
    U->SaveUndo(nullptr, lmx::ukPosition);
    EXPECT_EQ(Newest(), Unit);
}

TEST_F(Undo, ASnapshotThatCannotBeReadChangesNothing)
{
    auto U = Make();
    At(8, 0, 0);
    U->SaveUndo(nullptr, lmx::ukPosition);
    At(8, 0, 1);
    U->SaveUndo(nullptr, lmx::ukPosition);
    At(8, 0, 2);
    U->SaveUndo(nullptr, lmx::ukPosition);
    // Three different failures are prepared for the loop: entry 1 has no file, entry 2 has a file
    // without a form, and 3 and -1 lie outside the valid indexes 0 to 2.
    fs::remove(U->UndoList()[1].FileName);
    WriteFile(U->UndoList()[2].FileName, "program empty;\nbegin\nend.\n");
    // An unchanged address together with a Reloads count of 0 shows that the form on screen was
    // not taken down before the snapshot turned out to be unusable.
    const TFormDesigner* Shown = MD->GetFormDesigner(0);
    for (int I : {1, 2, 3, -1}) {
        SCOPED_TRACE(I);
        EXPECT_FALSE(U->LoadUndo(I));
        EXPECT_FALSE(U->LastFailure().empty());
        EXPECT_EQ(Reloads, 0);
        EXPECT_EQ(MD->GetFormDesigner(0), Shown);
        EXPECT_FALSE(MD->Reloading);
    }
    // The failures leave the object usable: an intact entry still loads.
    EXPECT_TRUE(U->LoadUndo(0));
}

TEST_F(Undo, AFailedWriteReportsAndUndoGoesOn)
{
    auto U = Make();
    At(8, 0, 0);
    U->SaveUndo(nullptr, lmx::ukPosition);
    At(8, 0, 1);
    // A link where the next snapshot goes is not followed.
    const std::string Target = Dir.File("elsewhere.txt");
    WriteFile(Target, "keep");
    // With the clock fixed, the path of the next snapshot is known in advance and a link can be
    // put there.
    const std::string Next = U->Folder() + "/" + lmx::UndoFileName(lmx::ukPosition, Clock);
    fs::create_symlink(Target, Next);
    try {
        U->SaveUndo(nullptr, lmx::ukPosition);
        // Reached only when the save raised nothing, which would otherwise pass unnoticed.
        ADD_FAILURE() << "no error";
    } catch (const EInOutError& E) {
        EXPECT_EQ(std::string(E.what()).rfind(std::string(lmx::UndoSaveFailureText) + "\r", 0), 0u) << E.what();
    }
    EXPECT_EQ(ReadFile(Target), "keep");
    // The failed save adds no entry, so the list never refers to a file that was not written.
    EXPECT_EQ(U->UndoList().size(), 1u);
    EXPECT_FALSE(MD->Reloading);
    // Once the link is gone, the same save in the same second succeeds, so the failure left
    // nothing behind that blocks it.
    fs::remove(Next);
    U->SaveUndo(nullptr, lmx::ukPosition);
    EXPECT_EQ(U->UndoList().size(), 2u);
}

// The user's cache folder for a scope, as the snapshots' second place.
class TCacheHome {
public:
    // The old value is copied before setenv, which may invalidate the pointer from getenv.
    explicit TCacheHome(const std::string& APath)
    {
        if (const char* Old = std::getenv("XDG_CACHE_HOME")) FOld = Old;
        setenv("XDG_CACHE_HOME", APath.c_str(), 1);
    }
    ~TCacheHome()
    {
        // A variable that was not set is removed again and not set to an empty string; the
        // optional keeps these two cases apart.
        if (FOld) setenv("XDG_CACHE_HOME", FOld->c_str(), 1);
        else unsetenv("XDG_CACHE_HOME");
    }

private:
    std::optional<std::string> FOld;
};

// A folder like /tmp: everyone may add entries, only to their own.
std::string SharedFolder(const zvltest::TempDir& ADir)
{
    // The outer folder has to let other users pass, or they could not reach the shared folder
    // inside it.
    fs::permissions(ADir.Path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec);
    const std::string Shared = ADir.File("shared");
    fs::create_directory(Shared);
    // The mode is set after creation, because the process's umask can take bits away from the mode
    // used when a folder is made.
    fs::permissions(Shared, fs::perms::all | fs::perms::sticky_bit);
    return Shared;
}

// A base another user made, planted as a link, or left open to others is
// passed over for the user's cache; a fresh one is made closed to others.
TEST_F(Undo, ABaseAnotherUserCanChangeIsNeverUsed)
{
    const std::string Shared = SharedFolder(Dir);
    TCacheHome Cache(Dir.File("cache"));
    const std::string Theirs = Shared + "/theirs", Mine = Dir.File("mine");
    fs::create_directory(Mine);
    {
        // The entries in this block are made as another user. The block ends that before this
        // user's own folder "open" is made below.
        TAsUser Attacker;
        fs::create_directory(Theirs);
        fs::permissions(Theirs, fs::perms::all);
        fs::create_directory(Shared + "/made");
        fs::create_symlink(Theirs, Shared + "/link");
        fs::create_symlink(Mine, Shared + "/link-to-mine");
    }
    fs::create_directory(Shared + "/open");
    fs::permissions(Shared + "/open", fs::perms::all);
    // The cases differ in one point each: "made" and "theirs" have another owner, "link" leads to
    // another's folder, "link-to-mine" leads to this user's folder through another's link, and
    // "open" is this user's but writable by everyone. Only "fresh", which does not exist yet, is
    // taken.
    const struct {
        const char* Base;
        bool Used;
    } Cases[] = {
        {"made", false}, {"theirs", false}, {"link", false}, {"link-to-mine", false}, {"open", false}, {"fresh", true},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Base);
        const std::string Base = Shared + "/" + C.Base;
        TUndoSnapshots U(*MD, 10, Base, [this] { return Clock; });
        U.SaveUndo(nullptr, lmx::ukPosition);
        const fs::path Parent = fs::path(U.Folder()).parent_path();
        EXPECT_EQ(Parent, C.Used ? fs::path(Base) : fs::path(Dir.File("cache/formwright")));
        struct stat St {};
        // lstat describes the entry itself, so a link in this place would show its own owner and
        // mode and not those of its target.
        ASSERT_EQ(::lstat(Parent.c_str(), &St), 0);
        EXPECT_EQ(St.st_uid, ::geteuid());
        // No write permission for group or others is what both places must have in common; the
        // exact mode is checked just for a base made here.
        EXPECT_EQ(St.st_mode & 022, 0u);
        if (C.Used) {
            EXPECT_EQ(St.st_mode & 0777, 0700u);
        }
    }
    // Empty targets show that no folder was made through the links before the base was passed
    // over.
    EXPECT_TRUE(fs::is_empty(Theirs));
    EXPECT_TRUE(fs::is_empty(Mine));
}

// Another user who could change the folder the snapshots are in would swap
// them for their own, and Undo then Save would write the other user's form
// code into this user's unit.
TEST_F(Undo, AnotherUserCannotSwapTheSnapshots)
{
    const std::string Shared = SharedFolder(Dir);
    TCacheHome Cache(Dir.File("cache"));
    const std::string Base = Shared + "/formwright";
    {
        TAsUser Attacker;
        fs::create_directory(Base);
        fs::permissions(Base, fs::perms::all);
    }
    auto U = std::make_unique<TUndoSnapshots>(*MD, 10, Base, [this] { return Clock; });
    // Two positions are saved before the first swap and the third after it, so that folders and
    // files made at either time are put to the test.
    const int Lefts[] = {50, 90, 130};
    for (int I = 0; I < 2; ++I) {
        At(8, 0, I);
        Widget("btnAdd")->SetLeft(Lefts[I]);
        U->SaveUndo(nullptr, lmx::ukPosition);
    }
    // The other user swaps every folder they can reach for one of their own
    // holding their version of each snapshot.
    std::string Evil = ReadFile(U->UndoList()[0].FileName);
    const auto Title = Evil.find("WindowTitle := '");
    ASSERT_NE(Title, std::string::npos);
    // The text searched for is 16 characters long, so the insertion lands just after the opening
    // quote and the title starts with the mark.
    Evil.insert(Title + 16, "EVIL");
    // Errors are collected and not thrown, so a refused step does not stop the rest. Besides
    // renaming folders in the base, it tries to overwrite each listed file directly; where that is
    // refused the stream fails silently and nothing is written.
    auto Swap = [&] {
        TAsUser Attacker;
        std::error_code E;
        for (const auto& Entry : fs::directory_iterator(Base, E)) {
            const fs::path P = Entry.path();
            fs::rename(P, P.string() + ".old", E);
            fs::create_directory(P, E);
            fs::permissions(P, fs::perms::all, E);
        }
        for (const lmx::TUndo& Entry : U->UndoList()) {
            std::ofstream Out(Entry.FileName, std::ios::trunc);
            Out << Evil;
        }
    };
    Swap();
    At(8, 0, 2);
    Widget("btnAdd")->SetLeft(Lefts[2]);
    U->SaveUndo(nullptr, lmx::ukPosition);
    Swap();
    // This goes from index 0 to index 1, whose position is 90. A swapped file would give itself
    // away by the title as well, since its text was taken from the newest entry at the time of the
    // first swap.
    U->UndoClick();
    EXPECT_EQ(Widget("btnAdd")->Left(), 90);
    EXPECT_NE(MD->GetFormDesigner(0)->Form->WindowTitle().rfind("EVIL", 0), 0u);
    U->UndoClick();
    EXPECT_EQ(Widget("btnAdd")->Left(), 50);
    // The base holds nothing, as the snapshots went to the cache folder and the swap found no
    // folder to replace.
    EXPECT_TRUE(fs::is_empty(Base));
}

// A snapshot is read back only when this user wrote it and no one else may
// change it; a link in its place is not followed.
TEST_F(Undo, ASnapshotChangedBehindItsBackIsNotLoaded)
{
    auto U = Make();
    // Five entries leave index 0 untouched for the last check and give each of the four changes
    // below an entry of its own.
    for (int I = 0; I < 5; ++I) {
        At(8, 0, I);
        U->SaveUndo(nullptr, lmx::ukPosition);
    }
    const std::string Copy = Dir.File("copy.pas");
    WriteFile(Copy, ReadFile(U->UndoList()[0].FileName));
    auto File = [&](int I) { return U->UndoList()[static_cast<std::size_t>(I)].FileName; };
    // Giving a file to another owner needs privileges, so the test stops here if that is refused.
    ASSERT_EQ(::chown(File(1).c_str(), 65534, 65534), 0);
    // The add option keeps the bits already set, so the file differs from a good one just by this
    // one permission.
    fs::permissions(File(2), fs::perms::others_write, fs::perm_options::add);
    fs::permissions(File(3), fs::perms::group_write, fs::perm_options::add);
    fs::remove(File(4));
    // The link leads to a readable copy of a good snapshot, so the only ground for refusing it is
    // that it is a link.
    fs::create_symlink(Copy, File(4));
    const TFormDesigner* Shown = MD->GetFormDesigner(0);
    for (int I : {1, 2, 3, 4}) {
        SCOPED_TRACE(I);
        EXPECT_FALSE(U->LoadUndo(I));
        // The failure text has to name the file concerned, so that the user can tell which
        // snapshot was refused.
        EXPECT_NE(U->LastFailure().find(File(I)), std::string::npos) << U->LastFailure();
        EXPECT_EQ(MD->GetFormDesigner(0), Shown);
    }
    EXPECT_TRUE(U->LoadUndo(0));
}

// A killed designer cannot remove its snapshots: the next start does, for
// this user's folders on this host whose process is gone, and no other.
TEST_F(Undo, FoldersOfKilledInstancesAreRemovedAtStart)
{
    // A child that ends at once and is waited for gives a process number that was in use and is
    // now free. The child leaves by _exit, so that it does not run the parent's exit handlers or
    // flush its copied buffers.
    const pid_t Gone = fork();
    if (Gone == 0) _exit(0);
    ASSERT_GT(Gone, 0);
    ASSERT_EQ(waitpid(Gone, nullptr, 0), Gone);
    const std::string Base = Dir.File("temp");
    fs::create_directory(Base);
    fs::permissions(Base, fs::perms::owner_all | fs::perms::others_exec);
    // Makes a folder with the mode of a real snapshot folder and, unless told otherwise, one file
    // in it, so that removing a folder with contents and an empty one are both covered.
    auto Folder = [&](const std::string& AName, bool AFiles = true) {
        const std::string P = Base + "/" + AName;
        fs::create_directory(P);
        fs::permissions(P, fs::perms::owner_all);
        if (AFiles) WriteFile(P + "/1_261220140307.tmp", "unit a;");
        return P;
    };
    const std::string Dead = Folder(lmx::UndoFolderHead(Gone) + "a1B2c3");
    const std::string Empty = Folder(lmx::UndoFolderHead(Gone) + "zzzzzz", false);
    const std::string Keep[] = {
        Folder(lmx::UndoFolderHead(getpid()) + "a1B2c3"),     // a designer that runs
        Folder(lmx::UndoFolderHead(getppid()) + "a1B2c3"),
        Folder("undo-" + std::to_string(Gone) + "-otherhost-a1B2c3"),  // another host's
        Folder("undo-a1B2c3"),
        Folder("notes"),
    };
    // The process number fits a dead designer, but the owner is another user, so the folder has to
    // stay.
    const std::string Theirs = Folder(lmx::UndoFolderHead(Gone) + "TheIrs");
    ASSERT_EQ(::chown(Theirs.c_str(), 65534, 65534), 0);
    const std::string Linked = Folder("elsewhere");
    // The link has the name of a leftover folder but leads elsewhere. Following it during removal
    // would delete files outside the snapshots.
    fs::create_directory_symlink(Linked, Base + "/" + lmx::UndoFolderHead(Gone) + "LinkEd");

    { auto U = Make(); }
    EXPECT_FALSE(Exists(Dead));
    EXPECT_FALSE(Exists(Empty));
    for (const std::string& K : Keep) EXPECT_TRUE(Exists(K + "/1_261220140307.tmp")) << K;
    EXPECT_TRUE(Exists(Theirs + "/1_261220140307.tmp"));
    EXPECT_TRUE(Exists(Linked + "/1_261220140307.tmp"));
}

TEST_F(Undo, ADesignWithoutAFileComesBackWhole)
{
    // Without a path there is no text on disk to put around the form's blocks, so the snapshot has
    // to carry the design by itself.
    MD->UnitFileName.clear();
    auto U = Make();
    At(8, 0, 0);
    Widget("btnAdd")->SetTop(33);
    U->SaveUndo(nullptr, lmx::ukPosition);
    At(8, 0, 1);
    Widget("btnAdd")->SetTop(66);
    U->SaveUndo(nullptr, lmx::ukPosition);
    // Index 1 is the older entry, saved with the top at 33; the form currently has 66.
    ASSERT_TRUE(U->LoadUndo(1));
    ASSERT_EQ(MD->FormDesignerCount(), 1);
    EXPECT_EQ(MD->GetFormDesigner(0)->Form->Name(), "Form1");
    EXPECT_EQ(Widget("btnAdd")->Top(), 33);
    // A widget that was never edited comes back too, so the snapshot holds the whole form and not
    // just the changed widget.
    EXPECT_NE(Widget("edtA"), nullptr);
}

} // namespace
