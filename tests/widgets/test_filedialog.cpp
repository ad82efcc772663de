// The file dialog on the private X server over a temporary tree: filters
// parsed from their text, files chosen through XTEST with a filter and the
// hidden files on and off, the keys of the grid and the name edit, typed
// absolute paths and folders, save mode, directories that cannot be read,
// a new directory made from the dialog, and bookmarks added, used and
// edited, with "bookmarks.ini" read back from a temporary configuration home.
#include "rtl_classes.h"
#include "zvl_button.h"
#include "zvl_combobox.h"
#include "zvl_dialogs.h"
#include "zvl_dirdialogs.h"
#include "zvl_edit.h"
#include "zvl_filedialog.h"
#include "zvl_grid.h"
#include "zvl_iniutils.h"
#include "zvl_inputquery.h"
#include "zvl_menu.h"
#include "zvl_panel.h"
#include "zvl_testutil.h"
#include "zvl_utils.h"
// Last: it brings Xlib.
#include "test_msgdialog_util.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

ZVL_USE_XVFB();
static ::testing::Environment* const AppEnv = ::testing::AddGlobalTestEnvironment(new dlgtest::AppEnvironment);

namespace {

using dlgtest::Client;
using dlgtest::OpenDialog;
using dlgtest::TModalScript;
using dlgtest::Viewable;
using Names = std::vector<std::string>;

void Tap(unsigned long Key, unsigned Modifiers = 0) { zvltest::TapKey(Client().Dpy(), Key, Modifiers); }
void Type(const std::string& S) { zvltest::TypeText(Client().Dpy(), S); }

// A real click on a row of a grid.
void ClickGridRow(TzvlBaseGrid* G, std::int32_t ARow)
{
    const std::int32_t H = G->DefaultRowHeight();
    dlgtest::ClickNow(G, 40, G->GetClientArea().Top + G->HeaderHeight() + 1 + ARow * H + H / 2);
}

TEST(FileDialogFilter, GivesOneItemForEachDescriptionWithAMask)
{
    struct Case {
        const char* Filter;
        Names Items, Masks;
        const char* Current;
    };
    const std::vector<Case> Cases = {
        {"Text (*.txt)|*.txt;*.ini|Pascal|*.pas|Dangling", {"Text (*.txt)", "Pascal"}, {"*.txt;*.ini", "*.pas"},
         "*.txt;*.ini"},
        {"Only a description", {}, {}, "*"},
        {"", {}, {}, "*"},
        {"|*.txt|Pascal|*.pas", {}, {}, "*"},
    };
    auto* D = New<TzvlFileDialog>(nullptr);
    EXPECT_EQ(D->Filter(), "All Files (*)|*");
    EXPECT_EQ(D->chlFilter->Items()->Count(), 1);
    EXPECT_EQ(D->CurrentMask(), "*");
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Filter);
        D->SetFilter(C.Filter);
        Names Items, Masks;
        for (int I = 0; I < D->chlFilter->Items()->Count(); ++I) Items.push_back(D->chlFilter->Items()->Get(I));
        for (int I = 0; I < D->Masks()->Count(); ++I) Masks.push_back(D->Masks()->Get(I));
        EXPECT_EQ(Items, C.Items);
        EXPECT_EQ(Masks, C.Masks);
        EXPECT_EQ(D->CurrentMask(), C.Current);
    }
    Free(D);
}

TEST(FileDialogBookmarks, TitlesAreKeysTheBookmarksFileCanHold)
{
    struct Case {
        const char* Text;
        const char* Title;
    };
    for (const Case& C : {Case{"/home/u/src/", "/home/u/src/"}, Case{"/tmp/a=b/c=d/", "/tmp/a-b/c-d/"},
                          Case{"[work]", "-work]"}, Case{";notes", "-notes"}, Case{"#todo", "-todo"},
                          Case{"  padded  ", "padded"}}) {
        SCOPED_TRACE(C.Text);
        EXPECT_EQ(zvl::BookmarkTitle(C.Text), C.Title);
    }
}

// <tmp>: a.txt b.ini c.pas d.pp .secret  sub/inner.txt  .hiddendir/  link -> sub
class FileDialogTree : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("XDG_CONFIG_HOME", Config.Path().c_str(), 1);
        for (const char* F : {"a.txt", "b.ini", "c.pas", "d.pp", ".secret"}) Tmp.Write(F, "x");
        for (const char* Dir : {"sub", ".hiddendir"}) ASSERT_EQ(mkdir(Tmp.File(Dir).c_str(), 0755), 0);
        Tmp.Write("sub/inner.txt", "x");
        ASSERT_EQ(symlink("sub", Tmp.File("link").c_str()), 0);
        D = New<TzvlFileDialog>(nullptr);
    }
    void TearDown() override
    {
        Free(D);
        unsetenv("XDG_CONFIG_HOME");
        ASSERT_EQ(chdir("/"), 0);
    }

    std::string T() const { return Tmp.Path(); }
    Names Listing() const
    {
        Names N;
        for (int I = 0; I < D->grid->FileList()->EntryCount(); ++I) N.push_back(D->grid->FileList()->EntryAt(I)->Name);
        return N;
    }
    std::string Focused() const
    {
        const TFileEntry* E = D->grid->CurrentEntry();
        return E ? E->Name : "";
    }
    void ClickRow(std::int32_t ARow) { ClickGridRow(D->grid, ARow); }
    // A real click on an item of the bookmark menu, once it is open.
    bool ClickBookmarkItem(int AIndex)
    {
        TzvlPopupMenu* P = D->BookmarkPopup();
        if (!P || !Viewable(P) || AIndex >= P->VisibleItemCount()) return false;
        dlgtest::ClickNow(P, 20, P->RowTop(AIndex) + 3);
        return true;
    }
    std::string BookmarksFile() const { return Config.Path() + "/zorvel_toolkit/bookmarks.ini"; }

    zvltest::TempDir Tmp;
    zvltest::TempDir Config;
    TzvlFileDialog* D = nullptr;
};

TEST_F(FileDialogTree, ChoosesAFileWithTheFilterAndTheHiddenFilesOnAndOff)
{
    D->SetFilter("All|*|Pascal|*.pas;*.pp");
    D->SetFileName(T() + "/");
    std::vector<Names> Seen;
    TModalScript Script({
        [&] { return Viewable(D->grid) && dlgtest::TakeKeyboard(D); },
        [&] {
            Seen.push_back(Listing());
            dlgtest::ClickNow(D->btnShowHidden);
            return true;
        },
        [&] {
            if (!D->ShowHidden()) return false;
            Seen.push_back(Listing());
            dlgtest::ClickNow(D->chlFilter);
            return true;
        },
        [&] {
            if (!D->chlFilter->IsDroppedDown()) return false;
            Tap(XK_Down);
            Tap(XK_Return);
            return true;
        },
        [&] {
            if (D->CurrentMask() != "*.pas;*.pp") return false;
            Seen.push_back(Listing());
            dlgtest::ClickNow(D->btnShowHidden);
            return true;
        },
        [&] {
            if (D->ShowHidden()) return false;
            Seen.push_back(Listing());
            ClickRow(4);
            return true;
        },
        [&] {
            if (Focused() != "d.pp") return false;
            dlgtest::ClickNow(D->btnOK);
            return true;
        },
    });
    EXPECT_TRUE(D->ExecuteOpen());
    EXPECT_TRUE(Script.Finished());
    EXPECT_EQ(D->FileName(), T() + "/d.pp");
    EXPECT_EQ(Seen, (std::vector<Names>{
                        {"..", "link", "sub", "a.txt", "b.ini", "c.pas", "d.pp"},
                        {"..", ".hiddendir", "link", "sub", ".secret", "a.txt", "b.ini", "c.pas", "d.pp"},
                        {"..", ".hiddendir", "link", "sub", "c.pas", "d.pp"},
                        {"..", "link", "sub", "c.pas", "d.pp"},
                    }));
}

TEST_F(FileDialogTree, WalksWithTheKeysAndTakesATypedAbsolutePathAsItStands)
{
    D->SetFileName(T() + "/b.ini");
    std::string Title, Caption, NameShown, Info;
    std::vector<std::string> Steps;
    TModalScript Script({
        [&] {
            if (!Viewable(D->grid) || !dlgtest::TakeKeyboard(D) || !D->grid->Focused()) return false;
            Title = D->WindowTitle();
            Caption = D->btnOK->Text();
            NameShown = D->edFilename->Text();
            Steps.push_back(Focused());
            for (int I = 0; I < 3; ++I) Tap(XK_Up);
            return true;
        },
        [&] {
            if (Focused() != "link") return false;
            Info = D->pnlFileInfo->Text();
            Tap(XK_Down);
            Tap(XK_Return);
            return true;
        },
        [&] {
            if (D->grid->FileList()->Directory() != T() + "/sub/") return false;
            Steps.push_back(Focused());
            Tap(XK_BackSpace);
            return true;
        },
        [&] {
            if (D->grid->FileList()->Directory() != T() + "/") return false;
            Steps.push_back(Focused());
            dlgtest::ClickNow(D->edFilename);
            return true;
        },
        [&] {
            if (!D->edFilename->Focused()) return false;
            // A name that does not exist keeps the dialog open.
            Type("nothere.txt\n");
            return true;
        },
        [&] {
            if (D->edFilename->Text() != "nothere.txt") return false;
            Steps.push_back(D->edFilename->Text());
            Tap(XK_Home);
            Tap(XK_End, zvltest::kmShift);
            Type(T() + "/sub/inner.txt\n");
            return true;
        },
    });
    EXPECT_TRUE(D->ExecuteOpen());
    EXPECT_TRUE(Script.Finished());
    EXPECT_EQ(Title, "Open a file");
    EXPECT_EQ(Caption, "Open");
    EXPECT_EQ(NameShown, "b.ini");
    EXPECT_EQ(Info, "link -> sub");
    // The directory just left is focused after going up.
    EXPECT_EQ(Steps, (std::vector<std::string>{"b.ini", "..", "sub", "nothere.txt"}));
    EXPECT_EQ(D->FileName(), T() + "/sub/inner.txt");
}

TEST_F(FileDialogTree, EntersAFolderOrALinkToOneByADoubleClick)
{
    D->SetFileName(T() + "/");
    TModalScript Script({
        [&] { return Viewable(D->grid); },
        [&] {
            ClickRow(1);
            zvltest::ClickButton(Client().Dpy(), 1);
            return true;
        },
        [&] {
            if (Listing() != Names{"..", "inner.txt"}) return false;
            D->btnUpDir->Click();
            return true;
        },
        [&] {
            if (Focused() != "link") return false;
            dlgtest::ClickNow(D->btnCancel);
            return true;
        },
    });
    EXPECT_FALSE(D->ExecuteOpen());
    EXPECT_TRUE(Script.Finished());
    EXPECT_EQ(D->grid->FileList()->Directory(), T() + "/");
}

TEST_F(FileDialogTree, SavesUnderATypedNameOnlyOnceOneIsTyped)
{
    D->SetFileName(T() + "/");
    std::vector<bool> Enabled;
    TModalScript Script({
        [&] {
            if (!Viewable(D->edFilename) || !dlgtest::TakeKeyboard(D)) return false;
            Enabled.push_back(D->btnOK->Enabled());
            dlgtest::ClickNow(D->edFilename);
            return true;
        },
        [&] {
            if (!D->edFilename->Focused()) return false;
            Type("sub");
            return true;
        },
        [&] {
            if (D->edFilename->Text() != "sub") return false;
            Enabled.push_back(D->btnOK->Enabled());
            // A folder's name opens it rather than ending on it.
            Type("\n");
            return true;
        },
        [&] {
            if (D->grid->FileList()->Directory() != T() + "/sub/") return false;
            Enabled.push_back(D->btnOK->Enabled());
            dlgtest::ClickNow(D->edFilename);
            return true;
        },
        [&] {
            if (!D->edFilename->Focused()) return false;
            Type("new.pas\n");
            return true;
        },
    });
    EXPECT_TRUE(D->ExecuteSave());
    EXPECT_TRUE(Script.Finished());
    EXPECT_EQ(D->WindowTitle(), "Save file as");
    EXPECT_EQ(D->btnOK->Text(), "Save");
    EXPECT_EQ(Enabled, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(D->FileName(), T() + "/sub/new.pas");
    EXPECT_FALSE(PathIsFile(D->FileName()));
}

TEST_F(FileDialogTree, ADirectoryThatCannotBeReadIsReportedAndTheListingStays)
{
    D->ChangeDirectory(T());
    const Names Before = Listing();
    std::string Title;
    std::vector<std::string> Lines;
    TModalScript Script({[&] {
        auto* Box = OpenDialog<TzvlMessageBox>();
        if (!Box || !Viewable(Box->Button())) return false;
        Title = Box->WindowTitle();
        for (int I = 0; I < Box->Lines()->Count(); ++I) Lines.push_back(Box->Lines()->Get(I));
        dlgtest::ClickNow(Box->Button());
        return true;
    }});
    D->ChangeDirectory("gone");
    EXPECT_TRUE(Script.Finished());
    EXPECT_EQ(Title, "Error");
    EXPECT_EQ(Lines, std::vector<std::string>{"Could not open the directory <gone>"});
    EXPECT_EQ(Listing(), Before);
    EXPECT_EQ(D->grid->FileList()->Directory(), T() + "/");
}

TEST_F(FileDialogTree, MakesANewDirectoryAndReportsOneThatCannotBeMadeWithoutClosing)
{
    D->SetFileName(T() + "/");
    std::string Error;
    auto NewDir = [&](const std::string& AName) -> std::vector<std::function<bool()>> {
        return {
            [&] {
                if (!Viewable(D->btnDirNew) || OpenDialog<TzvlFileDialog>() != D) return false;
                dlgtest::ClickNow(D->btnDirNew);
                return true;
            },
            [&, AName] {
                auto* N = OpenDialog<TzvlNewDirDialog>();
                if (!N || !dlgtest::TakeKeyboard(N) || !N->NameEdit()->Focused()) return false;
                Type(AName);
                dlgtest::ClickNow(N->btnOK);
                return true;
            },
        };
    };
    std::vector<std::function<bool()>> Steps = NewDir("made");
    for (auto& S : NewDir("sub")) Steps.push_back(S);
    Steps.push_back([&] {
        auto* M = OpenDialog<TzvlMessageDialog>();
        if (!M || !Viewable(M->DialogButton(0))) return false;
        Error = M->GetInformativeText();
        dlgtest::ClickNow(M->DialogButton(0));
        return true;
    });
    Steps.push_back([&] {
        if (OpenDialog<TzvlFileDialog>() != D || !Viewable(D->btnCancel)) return false;
        dlgtest::ClickNow(D->btnCancel);
        return true;
    });
    TModalScript Script(Steps);
    EXPECT_FALSE(D->ExecuteOpen());
    EXPECT_TRUE(Script.Finished());
    EXPECT_TRUE(PathIsDirectory(T() + "/made"));
    EXPECT_EQ(Listing(), (Names{"..", "link", "made", "sub", "a.txt", "b.ini", "c.pas", "d.pp"}));
    EXPECT_NE(Error.find(T() + "/sub"), std::string::npos) << Error;
}

TEST_F(FileDialogTree, AddsABookmarkAndGoesBackToItFromTheMenu)
{
    D->SetFileName(T() + "/sub/");
    TModalScript Script({
        [&] {
            if (!Viewable(D->btnBookmark)) return false;
            dlgtest::ClickNow(D->btnBookmark);
            return true;
        },
        // No bookmarks yet: "Add current directory" comes first.
        [&] { return ClickBookmarkItem(0); },
        [&] {
            if (!PathIsFile(BookmarksFile())) return false;
            D->ChangeDirectory(T());
            dlgtest::ClickNow(D->btnBookmark);
            return true;
        },
        [&] { return D->BookmarkPopup() && D->BookmarkPopup()->VisibleItemCount() == 4 && ClickBookmarkItem(0); },
        [&] {
            if (D->grid->FileList()->Directory() != T() + "/sub/") return false;
            dlgtest::ClickNow(D->btnCancel);
            return true;
        },
    });
    EXPECT_FALSE(D->ExecuteOpen());
    EXPECT_TRUE(Script.Finished());
    const std::string Dir = T() + "/sub/";
    EXPECT_EQ(zvltest::ReadFile(BookmarksFile()), "[bookmarks]\n" + Dir + "=" + Dir + "\n");
    const TzvlPopupMenu* P = D->BookmarkPopup();
    ASSERT_NE(P, nullptr);
    std::vector<std::string> Items;
    for (int I = 0; I < P->VisibleItemCount(); ++I) Items.push_back(P->VisibleItem(I)->Text());
    EXPECT_EQ(Items, (std::vector<std::string>{Dir, "", "Add current directory", "Configure Bookmarks..."}));
}

TEST_F(FileDialogTree, AFolderWithAnEqualsSignOrASharedTitleIsBookmarkedWhole)
{
    for (const char* Dir : {"a=b", "a-b", "R&D"}) ASSERT_EQ(mkdir(Tmp.File(Dir).c_str(), 0755), 0);
    auto Add = [&](const std::string& Dir) {
        D->ChangeDirectory(Dir);
        D->BuildBookmarkMenu();
        const TzvlPopupMenu* P = D->BookmarkPopup();
        D->BookmarkItemClicked(P->ItemAt(P->ComponentCount() - 2));
    };
    for (const char* Dir : {"a=b", "a-b", "R&D"}) Add(T() + "/" + Dir);
    const std::string A = T() + "/a=b/", B = T() + "/a-b/", R = T() + "/R&D/";
    EXPECT_EQ(zvltest::ReadFile(BookmarksFile()),
              "[bookmarks]\n" + B + "=" + A + "\n" + B + " (2)=" + B + "\n" + R + "=" + R + "\n");
    // Each one leads back to its own folder, the "&" shown as it is.
    D->BuildBookmarkMenu();
    for (const auto& [Index, Dir] : std::vector<std::pair<int, std::string>>{{0, A}, {1, B}, {2, R}}) {
        SCOPED_TRACE(Dir);
        D->ChangeDirectory(T());
        TzvlMenuItem* Item = D->BookmarkPopup()->ItemAt(Index);
        EXPECT_EQ(Item->AcceleratorChar(), Index == 2 ? "&" : "");
        D->BookmarkItemClicked(Item);
        EXPECT_EQ(D->grid->FileList()->Directory(), Dir);
    }
}

TEST_F(FileDialogTree, TheConfigurationFormRetitlesAndDeletesBookmarks)
{
    TzvlINIFile* Ini = D->Bookmarks();
    for (const char* Dir : {"/one/", "/two/", "/three/"}) Ini->WriteString("bookmarks", Dir, Dir);
    D->BuildBookmarkMenu();
    TzvlMenuItem* Configure = D->BookmarkPopup()->ItemAt(D->BookmarkPopup()->ComponentCount() - 1);
    std::vector<std::string> Loaded;
    TConfigureBookmarksForm* F = nullptr;
    auto ClickFormRow = [&](std::int32_t ARow) { ClickGridRow(F->grdBookmarks, ARow); };
    TModalScript Script({
        [&] {
            F = OpenDialog<TConfigureBookmarksForm>();
            if (!F || !Viewable(F->grdBookmarks)) return false;
            for (int I = 0; I < F->grdBookmarks->RowCount(); ++I) Loaded.push_back(F->grdBookmarks->Cells(0, I));
            ClickFormRow(1);
            return true;
        },
        [&] {
            if (F->grdBookmarks->FocusRow() != 1) return false;
            dlgtest::ClickNow(F->btnChangeTitle);
            return true;
        },
        [&] {
            auto* Q = OpenDialog<TzvlQueryDialog>();
            if (!Q || !dlgtest::TakeKeyboard(Q) || !Q->edtText->Focused()) return false;
            Type("a=b\n");
            return true;
        },
        [&] {
            if (OpenDialog<TConfigureBookmarksForm>() != F) return false;
            ClickFormRow(0);
            return true;
        },
        [&] {
            if (F->grdBookmarks->FocusRow() != 0) return false;
            dlgtest::ClickNow(F->btnDelete);
            return true;
        },
        [&] {
            if (F->grdBookmarks->RowCount() != 2) return false;
            dlgtest::ClickNow(F->btnClose);
            return true;
        },
    });
    D->BookmarkItemClicked(Configure);
    EXPECT_TRUE(Script.Finished());
    EXPECT_EQ(Loaded, (std::vector<std::string>{"/one/", "/two/", "/three/"}));
    EXPECT_EQ(zvltest::ReadFile(BookmarksFile()), "[bookmarks]\na-b=/two/\n/three/=/three/\n");
}

} // namespace
