// Undo snapshots on a fixture unit with an injected clock: names, captions
// and the Undo List, same-second replacement, rotation at the limit, the
// private folder and file modes, reloads that restore an earlier state and
// leave the unit file alone, and snapshots that cannot be written or read.
#include "lmx_controllertest.h"
#include "lmx_designedform.h"
#include "lmx_parser.h"
#include "lmx_undo.h"
#include "lmx_writer.h"
#include "zvl_testutil.h"

#include <sys/stat.h>
#include <unistd.h>

LMX_USE_CONTROLLER_APP();

namespace {

using namespace ctest;
using lmx::TUndoSnapshots;

const fs::path Here = fs::path(__FILE__).parent_path();

// The controller's side, with form designers of its own.
struct TFakeDesign : lmx::IUndoDesign {
    std::string Unit;
    std::vector<std::unique_ptr<TFormDesigner>> Forms;
    std::string NameText;
    bool Reloading = false;
    int Reloads = 0;
    bool ReloadingSeen = false;

    std::string UnitFileName() const override { return Unit; }
    std::vector<TFormDesigner*> FormDesigners() const override
    {
        std::vector<TFormDesigner*> R;
        for (const auto& F : Forms) R.push_back(F.get());
        return R;
    }
    TFormDesigner* SelectedForm() const override { return Forms.empty() ? nullptr : Forms.front().get(); }
    std::string NameEditText() const override { return NameText; }
    void SetReloading(bool V) override { Reloading = V; }
    void ReloadForms(const TLMXFile& M, const lmx::TFormKeys&) override
    {
        ++Reloads;
        ReloadingSeen = Reloading;
        Forms.clear();
        for (int H = 0; H < M.BlockCount(); ++H) {
            const TLMXFileBlock* Head = M.Block(H);
            if (Head->MarkerId != "LMX_HEAD_BEGIN") continue;
            for (int B = H + 1; B < M.BlockCount(); ++B) {
                const TLMXFileBlock* Body = M.Block(B);
                if (Body->MarkerId != "LMX_BODY_BEGIN" || Body->FormName != Head->FormName) continue;
                TLMXFormParser P(Head->FormName, Head->Content, Body->Content);
                auto D = P.BuildFormDesigner();
                MarkUnedited(*D);
                Forms.push_back(std::move(D));
            }
        }
    }
    void Load(const std::string& AUnit)
    {
        Unit = AUnit;
        TLMXFile M;
        M.LoadFile(AUnit);
        M.Parse();
        ReloadForms(M, {});
        Reloads = 0;
    }
    TzvlWidget* Widget(const std::string& AName) const { return Forms.at(0)->WidgetNamed(AName); }
};

class Undo : public ::testing::Test {
protected:
    void SetUp() override
    {
        lmx::Controller().MainWindow = &Window;
        UnitPath = Dir.File("calc.pas");
        WriteFile(UnitPath, ReadFile(Here / "corpus" / "calc_one_form.pas"));
        Design.Load(UnitPath);
        Design.NameText = "btnAdd";
    }
    std::unique_ptr<TUndoSnapshots> Make(std::int32_t AMax = 10)
    {
        return std::make_unique<TUndoSnapshots>(Design, AMax, Dir.File("temp"), [this] { return Clock; });
    }
    void At(int H, int M, int S) { Clock = EncodeDateTime(2026, 12, 20, H, M, S, 0); }
    bool Enabled(int AItem) { return Window.ItemEnabled[{TDesignerMenu::Undo, AItem}]; }
    static std::string Base(const std::string& P) { return fs::path(P).filename().string(); }
    static bool Exists(const std::string& P) { return fs::exists(fs::symlink_status(P)); }

    lmx::TControllerScope Scope;
    zvltest::TempDir Dir;
    FakeMainWindow Window;
    TFakeDesign Design;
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
    EXPECT_EQ(Window.Text(TDesignerMenu::UndoList, 0), "14:03:07 => Form1 => btnAdd => has changed.");
    EXPECT_TRUE(Window.Shown(TDesignerMenu::UndoList, 0));
    EXPECT_TRUE(Enabled(mainmenu::miUndoItem));
    EXPECT_TRUE(Enabled(mainmenu::miUndoList));
    EXPECT_FALSE(Design.Reloading);

    // A folder of this process alone, below the base.
    struct stat St {};
    ASSERT_EQ(::stat(U->Folder().c_str(), &St), 0);
    EXPECT_EQ(St.st_mode & 0777, 0700u);
    EXPECT_EQ(fs::path(U->Folder()).parent_path(), fs::path(Dir.File("temp")));
    ASSERT_EQ(::stat(E.FileName.c_str(), &St), 0);
    EXPECT_EQ(St.st_mode & 0777, 0600u);
    // The whole unit: the text around the blocks as on disk.
    const std::string Unit = ReadFile(UnitPath), Snap = ReadFile(E.FileName);
    const std::string Head = Unit.substr(0, Unit.find("{@LMX_HEAD_BEGIN"));
    const std::string Tail = Unit.substr(Unit.find("{@LMX_BODY_END"));
    EXPECT_EQ(Snap.substr(0, Head.size()), Head);
    ASSERT_GE(Snap.size(), Tail.size());
    EXPECT_EQ(Snap.substr(Snap.size() - Tail.size()), Tail);
    EXPECT_NE(Snap.find("procedure TForm1.AddClick(Sender: TObject);"), std::string::npos);
    EXPECT_NE(Snap.find("SetPosition(160, 16, 80, 24);"), std::string::npos);

    // A second designer never shares the folder; each removes its own.
    auto Other = Make();
    Other->SaveUndo(nullptr, lmx::ukPosition);
    EXPECT_NE(Other->Folder(), U->Folder());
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
    Design.NameText = "Form1";
    U->SaveUndo(nullptr, lmx::ukOtherLines);
    const std::string Kind4 = U->UndoList()[0].FileName;
    U->SaveUndo(nullptr, lmx::ukOtherChange);
    ASSERT_EQ(U->UndoList().size(), 2u);
    EXPECT_EQ(Base(U->UndoList()[0].FileName), "11_261220100001.tmp");
    EXPECT_EQ(Window.Text(TDesignerMenu::UndoList, 0), "10:00:01 => Form1 => Other Change.");
    EXPECT_EQ(Window.Text(TDesignerMenu::UndoList, 1), "10:00:00 => Form1 => btnAdd => has changed.");
    EXPECT_FALSE(Exists(Kind4));

    // The same kind again: the same file, holding the later state.
    Design.Widget("btnAdd")->SetLeft(77);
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
    const int Lefts[] = {50, 90, 130};
    for (int I = 0; I < 3; ++I) {
        At(8, 0, I);
        Design.Widget("btnAdd")->SetLeft(Lefts[I]);
        U->SaveUndo(nullptr, lmx::ukPosition);
    }
    auto Left = [&] { return Design.Widget("btnAdd")->Left(); };
    U->UndoClick();
    EXPECT_EQ(U->UndoIndex, 1);
    EXPECT_EQ(Left(), 90);
    EXPECT_TRUE(Design.ReloadingSeen);
    EXPECT_FALSE(Design.Reloading);
    EXPECT_TRUE(Enabled(mainmenu::miRedo));
    U->UndoClick();
    EXPECT_EQ(Left(), 50);
    // At the oldest: nothing loaded, Undo disabled.
    U->UndoClick();
    EXPECT_EQ(Design.Reloads, 2);
    EXPECT_FALSE(Enabled(mainmenu::miUndoItem));
    U->RedoClick();
    EXPECT_TRUE(Enabled(mainmenu::miUndoItem));
    EXPECT_EQ(Left(), 90);
    U->RedoClick();
    EXPECT_EQ(Left(), 130);
    U->RedoClick();
    EXPECT_EQ(Design.Reloads, 4);
    EXPECT_FALSE(Enabled(mainmenu::miRedo));
    // The list and the unit stay as they were.
    EXPECT_EQ(U->UndoList().size(), 3u);
    EXPECT_EQ(ReadFile(UnitPath), Before);
    EXPECT_EQ(Design.Unit, UnitPath);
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
    EXPECT_EQ(Newest(), Unit);
    At(8, 0, 1);
    Design.Widget("btnAdd")->SetLeft(200);
    U->SaveUndo(nullptr, lmx::ukPosition);
    EXPECT_NE(Newest().find("    SetPosition(200, 16, 80, 24);\n    Anchors := [anRight,anTop];\n"),
              std::string::npos);
    EXPECT_NE(Newest(), Unit);
    U->UndoClick();
    EXPECT_EQ(Design.Widget("btnAdd")->Left(), 160);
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
    fs::remove(U->UndoList()[1].FileName);
    WriteFile(U->UndoList()[2].FileName, "program empty;\nbegin\nend.\n");
    const TFormDesigner* Shown = Design.Forms.at(0).get();
    for (int I : {1, 2, 3, -1}) {
        SCOPED_TRACE(I);
        EXPECT_FALSE(U->LoadUndo(I));
        EXPECT_FALSE(U->LastFailure().empty());
        EXPECT_EQ(Design.Reloads, 0);
        EXPECT_EQ(Design.Forms.at(0).get(), Shown);
        EXPECT_FALSE(Design.Reloading);
    }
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
    const std::string Next = U->Folder() + "/" + lmx::UndoFileName(lmx::ukPosition, Clock);
    fs::create_symlink(Target, Next);
    try {
        U->SaveUndo(nullptr, lmx::ukPosition);
        ADD_FAILURE() << "no error";
    } catch (const EInOutError& E) {
        EXPECT_EQ(std::string(E.what()).rfind(std::string(lmx::UndoSaveFailureText) + "\r", 0), 0u) << E.what();
    }
    EXPECT_EQ(ReadFile(Target), "keep");
    EXPECT_EQ(U->UndoList().size(), 1u);
    EXPECT_FALSE(Design.Reloading);
    fs::remove(Next);
    U->SaveUndo(nullptr, lmx::ukPosition);
    EXPECT_EQ(U->UndoList().size(), 2u);
}

TEST_F(Undo, ADesignWithoutAFileComesBackWhole)
{
    Design.Unit.clear();
    auto U = Make();
    At(8, 0, 0);
    Design.Widget("btnAdd")->SetTop(33);
    U->SaveUndo(nullptr, lmx::ukPosition);
    At(8, 0, 1);
    Design.Widget("btnAdd")->SetTop(66);
    U->SaveUndo(nullptr, lmx::ukPosition);
    ASSERT_TRUE(U->LoadUndo(1));
    ASSERT_EQ(Design.Forms.size(), 1u);
    EXPECT_EQ(Design.Forms[0]->Form->Name(), "Form1");
    EXPECT_EQ(Design.Widget("btnAdd")->Top(), 33);
    EXPECT_NE(Design.Widget("edtA"), nullptr);
}

} // namespace
