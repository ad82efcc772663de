// The recent-files list on the private X server: ordering and trimming,
// the menu it fills, clicks that change the list from inside the click,
// the "MRU" section of the settings file, the published table, and the
// recent-files menu of a form after three files were opened, driven by
// real clicks.
#include "rtl_classes.h"
#include "zvl_form.h"
#include "zvl_iniutils.h"
#include "zvl_menu.h"
#include "zvl_messages.h"
#include "zvl_mru.h"
#include "zvl_popupwindow.h"
#include "zvl_props.h"
#include "zvl_testutil.h"
#include "zvl_xtest.h"
#include "zvl_xvfb.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <fstream>
#include <string>
#include <vector>

// Runs the recent-files list inside a real application object whose settings live in a temporary
// directory. The environment starts both once for the whole program; the fixture then makes a menu
// and a list for each test. Names go in through AddItem or LoadFromSettings, come out as menu
// captions, and return as clicks through OnClick. Freeing a list can write it to the settings, so
// tests share state through that file, and the order of freeing, reloading and checking matters in
// many of them.
ZVL_USE_XVFB();

namespace {

// Allocated in SetUp and not built as a static object, so the directory exists just while the
// environment is up.
zvltest::TempDir* Home = nullptr;

class AppEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        Home = new zvltest::TempDir;
        // The path is given here, before the application starts, so that later calls of
        // GetSettingsFile without an argument work on the file in the temporary directory.
        GetSettingsFile(Home->File("settings.ini"));
        zvlApplication()->Initialize();
    }
    void TearDown() override
    {
        // The directory goes last because the settings file lies inside it.
        zvl::DoneMainUnit();
        zvl::FreeSettingsFile();
        delete Home;
    }
};
::testing::Environment* const AppEnv = ::testing::AddGlobalTestEnvironment(new AppEnvironment);

using zvltest::WaitFor;

// One turn of the message loop. WaitFor takes it as its step, so that events are handled between
// two looks at a condition.
void Pump() { zvlApplication()->WaitWindowMessage(20); }

// Copies the names out, so a test can compare the whole order at once and a later change of the
// list doesn't touch the result.
std::vector<std::string> List(const TzvlMRU* M)
{
    std::vector<std::string> R;
    for (int I = 0; I < M->Items().Count(); ++I) R.push_back(M->Items().Get(I));
    return R;
}

// The captions of the menu's items, "-" for a separator.
std::vector<std::string> Captions(const TzvlPopupMenu* P)
{
    std::vector<std::string> R;
    for (int I = 0; I < P->ComponentCount(); ++I) {
        const TzvlMenuItem* Item = P->ItemAt(I);
        R.push_back(Item->Separator() ? "-" : Item->Text());
    }
    return R;
}

using TList = std::vector<std::string>;

// TearDown frees whatever M and Menu point to at the end. A test that frees one of them itself
// must therefore leave null or a new object in the member.
class MRUTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The list freed by an earlier test may have saved its names here, and a LoadFromSettings
        // would find them.
        Ini()->EraseSection("MRU");
        Menu = New<TzvlPopupMenu>(nullptr);
        M = New<TzvlMRU>(nullptr);
        M->SetParentMenuItem(Menu);
        // The handler belongs to this one list. A test that replaces M gets a list without it and
        // has to set its own to see clicks.
        M->OnClick = [this](TObject* S, const std::string& Name) {
            EXPECT_EQ(S, M);
            Clicked.push_back(Name);
        };
    }
    void TearDown() override
    {
        // Freeing a list that has names and isn't in design mode saves it, so this line can write
        // to the settings file.
        Free(M);
        Free(Menu);
    }
    static TzvlINIFile* Ini() { return GetSettingsFile(); }
    // Adds from left to right, so the last name given ends up at the top of the list.
    void Add(const TList& Names)
    {
        for (const std::string& N : Names) M->AddItem(N);
    }
    TzvlMenuItem* Item(int I) const { return Menu->ItemAt(I); }

    TzvlPopupMenu* Menu = nullptr;
    TzvlMRU* M = nullptr;
    TList Clicked;
};

// With room for four, adding "a" to "e" leaves e, d, c, b. Adding "c" again moves it up and drops
// nothing: c, e, d, b. A name that differs just in case replaces the old entry, and the new
// spelling is the one kept.
TEST_F(MRUTest, KeepsTheNewestFirstWithoutDuplicatesUpToMaxItems)
{
    struct {
        const char* What;
        std::int32_t Max;
        TList Added, Expected;
    } Cases[] = {
        {"trimmed to four", 4, {"a", "b", "c", "d", "e"}, {"e", "d", "c", "b"}},
        {"a name again goes to the top", 4, {"a", "b", "c", "d", "e", "c"}, {"c", "e", "d", "b"}},
        {"another case is the same name", 4, {"/x/a.pas", "/y/b.pas", "/x/A.pas"}, {"/x/A.pas", "/y/b.pas"}},
        {"empty names are ignored", 4, {"a", "", "b"}, {"b", "a"}},
        {"one", 1, {"a", "b"}, {"b"}},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.What);
        // Each case needs an empty list of its own. The new one has no menu and no handler, so
        // only ordering and trimming are at work.
        Free(M);
        M = New<TzvlMRU>(nullptr);
        M->SetMaxItems(C.Max);
        Add(C.Added);
        EXPECT_EQ(List(M), C.Expected);
    }
}

TEST_F(MRUTest, MaxItemsTrimsAtOnceOnlyInsideItsRange)
{
    Add({"a", "b", "c", "d"});
    M->SetMaxItems(2);
    EXPECT_EQ(List(M), (TList{"d", "c"}));
    // Raising the limit brings back nothing that was trimmed; it only makes room, so "e" joins "d"
    // and "c".
    M->SetMaxItems(3);
    M->AddItem("e");
    EXPECT_EQ(List(M), (TList{"e", "d", "c"}));
    // Zero is below the range and becomes 1, but this path doesn't trim. The three names stay
    // until the next AddItem cuts the list to "f".
    M->SetMaxItems(0);
    EXPECT_EQ(M->MaxItems(), 1);
    EXPECT_EQ(List(M), (TList{"e", "d", "c"})) << "left for the next AddItem";
    M->AddItem("f");
    EXPECT_EQ(List(M), TList{"f"});
    // The upper end is held in the same way: 70000 becomes 65535.
    M->SetMaxItems(70000);
    EXPECT_EQ(M->MaxItems(), 65535);
}

TEST_F(MRUTest, TheMenuListsTheFilesWithLiteralAmpersands)
{
    EXPECT_TRUE(Captions(Menu).empty()) << "filled at the first change";
    auto* Stranger = Menu->AddItem("Stranger", "", nullptr);
    // The reference turns empty when its item is freed, which lets the test ask about the item
    // without touching freed memory.
    TComponentRef<TzvlMenuItem> Gone(Stranger);
    Add({"/src/one.pas", "/src/R&D/two & three.pas"});
    EXPECT_FALSE(Gone) << "the popup belongs to the list";
    // An ampersand in a caption marks the access key, as in "&File", so each one in a file name is
    // doubled to be shown as itself.
    EXPECT_EQ(Captions(Menu), (TList{"/src/R&&D/two && three.pas", "/src/one.pas"}));
    // The tags count the rows from zero, newest first.
    EXPECT_EQ(Item(0)->Tag(), 0);
    EXPECT_EQ(Item(1)->Tag(), 1);
    EXPECT_NE(dynamic_cast<TMRUMenuItem*>(Item(1)), nullptr);

    // Changing this rebuilds the captions at once, without waiting for an AddItem. The stored
    // names keep their folders, which the click below shows.
    M->SetShowFullPath(false);
    EXPECT_EQ(Captions(Menu), (TList{"two && three.pas", "one.pas"}));
    Item(0)->Click();
    EXPECT_EQ(Clicked, TList{"/src/R&D/two & three.pas"}) << "the click still gives the full name";

    // A menu given later is filled at the next change of the list.
    auto* Later = New<TzvlPopupMenu>(nullptr);
    M->SetParentMenuItem(Later);
    EXPECT_TRUE(Captions(Later).empty());
    M->AddItem("/x.pas");
    EXPECT_EQ(Captions(Later), (TList{"x.pas", "two && three.pas", "one.pas"}));
    // The list still points to this menu here and must let go of it, since TearDown frees the list
    // afterwards.
    Free(Later);
}

TEST_F(MRUTest, AnEmptyListShowsASeparator)
{
    M->AddItem("only");
    // Key 7 lies past the default limit of four, so loading doesn't look at it. Loading also drops
    // "only", which leaves the list empty.
    Ini()->WriteString("MRU", "MRU7", "unread");
    M->LoadFromSettings();
    EXPECT_TRUE(List(M).empty());
    EXPECT_EQ(Captions(Menu), TList{"-"});
}

TEST_F(MRUTest, AClickThatChangesTheListRebuildsTheMenuAfterItReturns)
{
    Add({"/a.pas", "/b.pas", "/c.pas"});
    // Rows run newest first, so row 2 is "/a.pas", the oldest of the three.
    TComponentRef<TzvlMenuItem> Chosen(Item(2));
    std::string SeenDuringClick;
    M->OnClick = [&](TObject*, const std::string& Name) {
        // What a program does with a recent file: open it, then add it.
        M->AddItem(Name);
        // The list goes from c, b, a to a, c, b with the first call and to new, a, c, b with this
        // one. Both changes happen while the clicked item is still on the call stack, so freeing
        // it now would pull it away under its own Click.
        M->AddItem("/new.pas");
        SeenDuringClick = Chosen ? Chosen->Text() : "freed";
    };
    Chosen->Click();
    EXPECT_EQ(SeenDuringClick, "/a.pas") << "the clicked item lives while its click runs";
    EXPECT_EQ(List(M), (TList{"/new.pas", "/a.pas", "/c.pas", "/b.pas"}));
    // The postponed rebuild arrives as a message. Once it is delivered, the old item is gone and
    // the captions match the list again.
    DeliverMessages();
    EXPECT_FALSE(Chosen);
    EXPECT_EQ(Captions(Menu), (TList{"/new.pas", "/a.pas", "/c.pas", "/b.pas"}));

    // A click that frees the list ends there.
    M->OnClick = [&](TObject*, const std::string&) { FreeAndNil(M); };
    Item(0)->Click();
    EXPECT_EQ(M, nullptr);
    DeliverMessages();
    Item(0)->Click();  // the menu outlives the list: its items do nothing now
}

TEST_F(MRUTest, AFreedMenuIsForgotten)
{
    Free(Menu);
    // Cleared so that TearDown doesn't free the menu a second time.
    Menu = nullptr;
    EXPECT_EQ(M->ParentMenuItem(), nullptr);
    M->AddItem("a");
    EXPECT_EQ(List(M), TList{"a"});
}

TEST_F(MRUTest, TwoHundredThousandSavedEntriesAreReplacedAtQuit)
{
    // A hand-grown settings file: the list's keys among other sections.
    // Enough that a scan of the section per key would take many minutes.
    const int N = 200000;
    std::string Text = "; kept\n[Options]\nA=1\n\n[MRU]\n";
    for (int I = 1; I <= N; ++I) Text += "MRU" + std::to_string(I) + "=/f" + std::to_string(I) + ".pas\n";
    Text += "\n[Zeta]\nB=2\n";
    const std::string Name = Ini()->FileName();
    {
        std::ofstream Out(Name, std::ios::binary | std::ios::trunc);
        Out << Text;
    }
    // The file was changed behind the settings object's back. Renaming to the same name with true
    // makes it take up the new text.
    Ini()->Rename(Name, true);
    M->LoadFromSettings();
    EXPECT_EQ(List(M), (TList{"/f1.pas", "/f2.pas", "/f3.pas", "/f4.pas"}));
    M->AddItem("/new.pas");
    FreeAndNil(M);
    // The whole file is compared: the 200000 old keys are gone, four new ones stand in their
    // place, and the comment, the blank lines and the other sections are as before.
    EXPECT_EQ(zvltest::ReadFile(Name), "; kept\n[Options]\nA=1\n\n[MRU]\nMRU1=/new.pas\nMRU2=/f1.pas\n"
                                       "MRU3=/f2.pas\nMRU4=/f3.pas\n\n[Zeta]\nB=2\n");
    // An empty list for TearDown to free; it writes nothing.
    M = New<TzvlMRU>(nullptr);
}

TEST_F(MRUTest, LoadsTheKeysThatExistAndSavesWhenFreed)
{
    Ini()->WriteString("MRU", "MRU1", "/one.pas");
    Ini()->WriteString("MRU", "MRU3", "/three.pas");
    Ini()->WriteString("MRU", "MRU5", "/five.pas");
    // Looks at keys 1 to 4, the default limit, and passes over gaps without stopping.
    M->LoadFromSettings();
    EXPECT_EQ(List(M), (TList{"/one.pas", "/three.pas"})) << "MRU2 is skipped, MRU5 is past MaxItems";
    M->AddItem("/new.pas");
    FreeAndNil(M);
    // MRU1 is deleted, stopping at the missing MRU2, so the old MRU3 stays.
    const std::string File = zvltest::ReadFile(Ini()->FileName());
    for (const char* Line : {"MRU1=/new.pas", "MRU2=/one.pas", "MRU3=/three.pas", "MRU5=/five.pas"})
        EXPECT_NE(File.find(Line), std::string::npos) << Line << " in\n" << File;
    EXPECT_FALSE(Ini()->ValueExists("MRU", "MRU4"));

    // The list read back through the published path the form code uses.
    M = New<TzvlMRU>(nullptr);
    // The limit has to be set before Loaded, which reads the settings: with 2, only the first two
    // of the saved names come in.
    zvl::SetOrdProp(M, "MaxItems", 2);
    M->Loaded();
    EXPECT_EQ(List(M), (TList{"/new.pas", "/one.pas"}));
}

TEST_F(MRUTest, AnEmptyListOrADesignedOneLeavesTheSectionAlone)
{
    Ini()->WriteString("MRU", "MRU1", "/kept.pas");
    // The list from SetUp is empty, and freeing it must not clear the names already saved.
    FreeAndNil(M);
    EXPECT_EQ(Ini()->ReadString("MRU", "MRU1", ""), "/kept.pas");

    M = New<TzvlMRU>(nullptr);
    M->SetDesigning(true);
    M->Loaded();
    EXPECT_TRUE(List(M).empty()) << "no loading at design time";
    M->AddItem("/designed.pas");
    FreeAndNil(M);
    EXPECT_EQ(Ini()->ReadString("MRU", "MRU1", ""), "/kept.pas");
    M = New<TzvlMRU>(nullptr);
}

TEST_F(MRUTest, AFailedSaveIsReportedAsAFailedSettingsWriteIs)
{
    const std::string Kept = Ini()->FileName();
    // The folder "gone" is not created, so a write to this path fails.
    Ini()->Rename(Home->File("gone/settings.ini"), false);
    // A plain failed write supplies the expected message, so the test needs no fixed wording.
    std::string Direct;
    try {
        Ini()->WriteString("Other", "Key", "x");
    } catch (const std::exception& E) {
        Direct = E.what();
    }
    ASSERT_FALSE(Direct.empty()) << "a settings write into a missing folder raises";

    std::vector<std::pair<TObject*, std::string>> Reports;
    zvlApplication()->OnException = [&](TObject* S, const std::exception& E) { Reports.emplace_back(S, E.what()); };
    M->AddItem("/lost.pas");
    // Kept for comparing addresses only; the object is gone when the report is checked.
    TObject* Was = M;
    FreeAndNil(M);
    // The handler refers to a local vector, so it must not outlive this test.
    zvlApplication()->OnException = nullptr;
    Ini()->Rename(Kept, false);
    // The failed write may have left its key in memory, where a later save would put it in the
    // file.
    Ini()->DeleteKey("Other", "Key");
    ASSERT_EQ(Reports.size(), 1u);
    EXPECT_EQ(Reports[0].first, Was);
    EXPECT_EQ(Reports[0].second, Direct);
    M = New<TzvlMRU>(nullptr);
}

TEST(MRUProps, PublishesMaxItemsShowFullPathTheMenuAndOnClick)
{
    const zvl::TClassInfo& C = TzvlMRU::StaticClassInfo();
    std::vector<std::string> Names;
    for (const zvl::TPropInfo* P : C.Properties()) Names.push_back(P->Name());
    // The order counts too: the inherited properties come first, then the list's own.
    EXPECT_EQ(Names, (TList{"Name", "Tag", "MaxItems", "ShowFullPath", "ParentMenuItem", "OnClick"}));
    EXPECT_EQ(C.FindProperty("MaxItems")->DefaultValue(), 4);
    EXPECT_EQ(C.FindProperty("ShowFullPath")->DefaultValue(), 1);
    EXPECT_EQ(C.FindProperty("ParentMenuItem")->Kind(), zvl::TPropKind::Class);

    auto* M = New<TzvlMRU>(nullptr);
    auto* P = New<TzvlPopupMenu>(nullptr);
    zvl::SetObjectProp(M, "ParentMenuItem", P);
    EXPECT_EQ(M->ParentMenuItem(), P);
    M->AddItem("f");
    EXPECT_EQ(Captions(P), TList{"f"});
    zvl::SetObjectProp(M, "ParentMenuItem", nullptr);
    EXPECT_EQ(M->ParentMenuItem(), nullptr);
    M->SetDesigning(true);  // keeps this list out of the settings
    Free(M);
    Free(P);
}

// ---- a form's recent-files menu under real clicks -------------------------------

TEST_F(MRUTest, TheRecentFilesMenuAfterOpeningThreeFiles)
{
    zvltest::XClient Client;
    auto* F = New<TzvlForm>(nullptr);
    F->SetWindowPosition(wpUser);
    F->SetPosition(100, 100, 400, 300);
    auto* Bar = New<TzvlMenuBar>(F);
    Bar->SetPosition(0, 0, 400, Bar->Height());
    auto* FileMenu = New<TzvlPopupMenu>(F);
    auto* Recent = New<TzvlPopupMenu>(F);
    FileMenu->AddItem("&Open...", "", nullptr);
    FileMenu->AddItem("Open &Recent", "", nullptr)->SetSubMenu(Recent);
    Bar->AddItem("&File", nullptr)->SetSubMenu(FileMenu);
    // The list is now owned by the form, as in a program. The one from SetUp is empty, so freeing
    // it saves nothing.
    Free(M);
    M = New<TzvlMRU>(F);
    M->SetParentMenuItem(Recent);
    M->LoadFromSettings();
    M->OnClick = [&](TObject*, const std::string& Name) {
        Clicked.push_back(Name);
        M->AddItem(Name);  // reopened, so it becomes the newest
    };
    for (const char* Name : {"/work/one.pas", "/work/R&D.pas", "/work/three.pas"}) M->AddItem(Name);

    // The native window is asked for first, because only then is there a handle whose mapping can
    // be looked up.
    auto Viewable = [&](TzvlX11Window* W) {
        return W->HasNativeWindow() && zvltest::Mapped(Client.Dpy(), W->WinHandle());
    };
    // Turns a point in the widget into screen coordinates. The turns between moving and pressing
    // let the widget handle the pointer's arrival before the button goes down.
    auto RealClick = [&](TzvlWidget* W, std::int32_t X, std::int32_t Y) {
        const TPoint P = W->TranslateToScreen(W, TPoint{X, Y});
        zvltest::MovePointer(Client.Dpy(), P.X, P.Y);
        for (int I = 0; I < 3; ++I) Pump();
        zvltest::ClickButton(Client.Dpy(), 1);
    };
    auto RowY = [](TzvlPopupMenu* P, int Row) { return P->RowTop(Row) + 3; };
    // Opens the File menu, then its row 1, "Open Recent". A failed ASSERT_TRUE leaves only this
    // lambda, so the test itself goes on.
    auto OpenRecent = [&] {
        RealClick(Bar, Bar->CellWidth(0) / 2, 5);
        ASSERT_TRUE(WaitFor([&] { return Viewable(FileMenu); }, Pump));
        RealClick(FileMenu, 20, RowY(FileMenu, 1));
        ASSERT_TRUE(WaitFor([&] { return Viewable(Recent); }, Pump));
    };
    auto Rows = [&] {
        TList R;
        for (int I = 0; I < Recent->VisibleItemCount(); ++I) R.push_back(Recent->VisibleItem(I)->Text());
        return R;
    };

    F->Show();
    ASSERT_TRUE(WaitFor([&] { return Viewable(F) && Viewable(Bar); }, Pump));
    OpenRecent();
    EXPECT_EQ(Rows(), (TList{"/work/three.pas", "/work/R&&D.pas", "/work/one.pas"}));

    RealClick(Recent, 20, RowY(Recent, 1));
    // The click is complete only when the handler has run and the popup's window is gone; either
    // one alone could be seen too early.
    ASSERT_TRUE(WaitFor([&] { return !Clicked.empty() && !Recent->HasNativeWindow(); }, Pump));
    EXPECT_EQ(Clicked, TList{"/work/R&D.pas"});
    EXPECT_EQ(zvl::OpenPopupCount(), 0);

    OpenRecent();
    EXPECT_EQ(Rows(), (TList{"/work/R&&D.pas", "/work/three.pas", "/work/one.pas"}));
    // Takes down the menus opened a second time before the form that owns them is freed.
    CloseAllPopups();

    FreeAndNil(M);  // the form's list goes first: it writes the settings
    Free(F);
    // Leaves no main form behind for the tests that follow.
    zvlApplication()->SetMainForm(nullptr);
    for (int I = 0; I < 3; ++I) Pump();
    EXPECT_EQ(Ini()->ReadString("MRU", "MRU1", ""), "/work/R&D.pas");
    EXPECT_EQ(Ini()->ReadString("MRU", "MRU3", ""), "/work/one.pas");
    // TearDown needs a list to free, and one in design mode leaves the settings alone.
    M = New<TzvlMRU>(nullptr);
    M->SetDesigning(true);
}

} // namespace
