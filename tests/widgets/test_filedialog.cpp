// The file dialog on the private X server over a temporary tree: filters
// parsed from their text, files chosen through XTEST with a filter and the
// hidden files on and off, where FileName and InitialDir open it, the keys
// of the grid and the name edit, the path combo and the tool buttons, typed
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

// Most tests prepare a TModalScript and then call ExecuteOpen or ExecuteSave, which return only
// when the dialog closes; the script's steps meanwhile work the dialog with real clicks and keys.
// Steps mostly come in pairs, one that acts and one that returns false until the effect shows, so
// no step relies on timing. The FileDialogTree fixture supplies a new temporary tree, a separate
// configuration folder and a dialog for each test, with helpers that read the grid by entry name.
// Filter parsing, layout and bookmark titles are checked without running a dialog.
ZVL_USE_XVFB();
static ::testing::Environment* const AppEnv = ::testing::AddGlobalTestEnvironment(new dlgtest::AppEnvironment);

namespace {

using dlgtest::Client;
using dlgtest::OpenDialog;
using dlgtest::TModalScript;
using dlgtest::Viewable;
using Names = std::vector<std::string>;

// The key goes to whichever window has the keyboard, so a step must first make sure that the
// dialog and the right widget have it.
void Tap(unsigned long Key, unsigned Modifiers = 0) { zvltest::TapKey(Client().Dpy(), Key, Modifiers); }
// A "\n" in the text presses Return, which is how the tests confirm a typed name.
void Type(const std::string& S) { zvltest::TypeText(Client().Dpy(), S); }

// A real click on a row of a grid (rows counted from the first one shown).
void ClickGridRow(TzvlBaseGrid* G, std::int32_t ARow)
{
    // Aims at the middle of the row. With rows 20 high and row 2 shown first, row 5 is the third
    // below it, so the click lands 3 * 20 + 10 = 70 below the end of the header. The row must be
    // in view already, as nothing is scrolled here.
    const std::int32_t H = G->DefaultRowHeight();
    const std::int32_t Shown = ARow - G->TopRow();
    dlgtest::ClickNow(G, 40, G->GetClientArea().Top + G->HeaderHeight() + 1 + Shown * H + H / 2);
}

TEST(FileDialogFilter, GivesOneItemForEachDescriptionWithAMask)
{
    struct Case {
        const char* Filter;
        Names Items, Masks;
        const char* Current;
    };
    // The text is read in pairs of description and mask. "Dangling" has no mask and is dropped,
    // and an empty description ends the reading, so the last case loses the Pascal pair behind it
    // as well. With no item left the current mask falls back to "*".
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
        // One dialog takes the cases in turn, so each new filter must also clear the items and
        // masks of the one before.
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

TEST(FileDialogLayout, PlacesTheButtonsForItsSizeAndGivesTheToolButtonsHints)
{
    auto* D = New<TzvlFileDialog>(nullptr);
    EXPECT_EQ(D->WindowTitle(), "File Selection");
    EXPECT_EQ(D->Width(), 640);
    EXPECT_EQ(D->Height(), 410);
    // The places follow from the size of 640 by 410: Cancel is at the right, OK starts 86 pixels
    // to its left, and both end 10 pixels above the bottom edge.
    EXPECT_EQ(D->btnCancel->Left(), 550);
    EXPECT_EQ(D->btnOK->Left(), 464);
    EXPECT_EQ(D->btnCancel->Top(), 410 - D->btnCancel->Height() - 10);
    EXPECT_EQ(D->btnOK->Top(), D->btnCancel->Top());
    EXPECT_EQ(D->FindComponent("grid"), D->grid);
    struct Case {
        TzvlButton* Button;
        const char* Hint;
    };
    for (const Case& C : {Case{D->btnUpDir, "Go to parent directory"}, Case{D->btnDirNew, "Create directory"},
                          Case{D->btnShowHidden, "Show hidden files"}, Case{D->btnGoHome, "Got to home directory"},
                          Case{D->btnBookmark, "Bookmarks"}}) {
        EXPECT_EQ(C.Button->GetHint(), C.Hint);
        // A tool button that took the focus on a click would take it away from the grid or the
        // name edit, where the keys are meant to go.
        EXPECT_FALSE(C.Button->Focusable()) << C.Hint;
    }
    Free(D);
}

TEST(FileDialogBookmarks, TitlesAreKeysTheBookmarksFileCanHold)
{
    struct Case {
        const char* Text;
        const char* Title;
    };
    // Typed in the configuration form.
    for (const Case& C : {Case{"/home/u/src/", "/home/u/src/"}, Case{"a=b", "a-b"}, Case{"[work]", "-work]"},
                          Case{";notes", "-notes"}, Case{"#todo", "-todo"}, Case{"  padded  ", "padded"}}) {
        SCOPED_TRACE(C.Text);
        // A key ends at the first "=", so that sign becomes "-" wherever it stands. "[", ";" and
        // "#" matter only at the start of a line and are replaced only there: "[work]" keeps its
        // closing bracket. Blanks around the title are cut off.
        EXPECT_EQ(zvl::BookmarkTitle(C.Text), C.Title);
    }
    // A folder added from the dialog.
    for (const Case& C : {Case{"/home/u/src/", "/home/u/src/"}, Case{"/", "/"}, Case{"/tmp/a=b/c=d/", "/tmp/a-b/c-d"}}) {
        SCOPED_TRACE(C.Text);
        // A path that needs no change stays as it is, with its slash at the end. One that had an
        // "=" replaced loses that slash, so "/tmp/a=b/" becomes "/tmp/a-b" and leaves "/tmp/a-b/"
        // free for the folder really called that.
        EXPECT_EQ(zvl::FolderBookmarkTitle(C.Text), C.Title);
    }
}

// <tmp>: a.txt b.ini c.pas d.pp .secret  sub/inner.txt
//        .hiddendir/{deep.pas .x.pas notes.txt}  link -> sub
class FileDialogTree : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must be set before a dialog is made, so that its bookmarks are read from and written to
        // the temporary folder and not the user's own.
        setenv("XDG_CONFIG_HOME", Config.Path().c_str(), 1);
        // The folders come first, since some of the files below are written into them.
        for (const char* Dir : {"sub", ".hiddendir"}) ASSERT_EQ(mkdir(Tmp.File(Dir).c_str(), 0755), 0);
        for (const char* F : {"a.txt", "b.ini", "c.pas", "d.pp", ".secret", "sub/inner.txt", ".hiddendir/deep.pas",
                              ".hiddendir/.x.pas", ".hiddendir/notes.txt"})
            Tmp.Write(F, "x");
        // The target is relative, so the link shows as "link -> sub" wherever the temporary tree
        // lies.
        ASSERT_EQ(symlink("sub", Tmp.File("link").c_str()), 0);
        D = New<TzvlFileDialog>(nullptr);
    }
    void TearDown() override
    {
        Free(D);
        unsetenv("XDG_CONFIG_HOME");
        // Moves the process out of the temporary tree, so that its current directory does not lie
        // in a folder that is about to go.
        ASSERT_EQ(chdir("/"), 0);
    }

    // A dialog for the next use.
    void Fresh()
    {
        Free(D);
        D = New<TzvlFileDialog>(nullptr);
    }
    std::string T() const { return Tmp.Path(); }
    // The file list gives its folder with a slash at the end, so the expected paths in the tests
    // carry one too.
    std::string Shown() const { return D->grid->FileList()->Directory(); }
    // The names in the order of the grid, ".." included and with the mask and the hidden setting
    // applied.
    Names Listing() const
    {
        Names N;
        for (int I = 0; I < D->grid->FileList()->EntryCount(); ++I) N.push_back(D->grid->FileList()->EntryAt(I)->Name);
        return N;
    }
    // An entry's place in the list is also its row in the grid. The result is -1 for a name that
    // is not listed, so the click helpers need a name that is.
    std::int32_t RowOf(const std::string& AName) const
    {
        const Names N = Listing();
        for (std::size_t I = 0; I < N.size(); ++I)
            if (N[I] == AName) return static_cast<std::int32_t>(I);
        return -1;
    }
    // Empty when the grid has no current entry, which lets a waiting step compare without a check
    // for null.
    std::string Focused() const
    {
        const TFileEntry* E = D->grid->CurrentEntry();
        return E ? E->Name : "";
    }
    void ClickRow(const std::string& AName) { ClickGridRow(D->grid, RowOf(AName)); }
    void DoubleClickRow(const std::string& AName)
    {
        ClickRow(AName);
        // The pointer is still on the row, so a second press straight after the first makes it a
        // double click.
        zvltest::ClickButton(Client().Dpy(), 1);
    }
    // A real click on an item of the bookmark menu, once it is open.
    bool ClickBookmarkItem(int AIndex)
    {
        // Returns false while the menu is not open or has too few items, so it can serve as a
        // script step by itself and is tried again. The index counts the separator as an item.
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

TEST_F(FileDialogTree, ChoosesAFileThroughTheFilterWithTheHiddenFilesOnAndOff)
{
    // In the same order as the items of the filter text set below, so one index serves for both
    // the combo and the expected mask.
    const char* const Masks[] = {"*", "*.pas;*.pp"};
    struct Case {
        int Filter; // index into Masks
        bool Hidden;
        const char* Into; // a folder entered by a double click first, or ""
        Names Listing;    // what the grid shows there
        const char* Pick;
    };
    // Folders come before files and are not subject to the mask: "link" and "sub" stay with
    // "*.pas;*.pp". The hidden setting applies to both kinds. In ".hiddendir" the two settings
    // work together: ".x.pas" appears, "notes.txt" does not.
    const std::vector<Case> Cases = {
        {0, false, "", {"..", "link", "sub", "a.txt", "b.ini", "c.pas", "d.pp"}, "b.ini"},
        {1, false, "", {"..", "link", "sub", "c.pas", "d.pp"}, "d.pp"},
        {0, true, "", {"..", ".hiddendir", "link", "sub", ".secret", "a.txt", "b.ini", "c.pas", "d.pp"}, ".secret"},
        {1, true, ".hiddendir", {"..", ".x.pas", "deep.pas"}, "deep.pas"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Pick);
        Fresh();
        D->SetFilter("All|*|Pascal|*.pas;*.pp");
        // The slash at the end makes this a folder without a file name, so the dialog opens in the
        // tree with nothing chosen.
        D->SetFileName(T() + "/");
        const std::string Dir = T() + "/" + (*C.Into ? std::string(C.Into) + "/" : "");
        Names Seen;
        // The steps are put together per case, so a case without a filter or hidden files skips
        // those clicks. The first one takes the keyboard, which the keys for the filter combo need
        // later.
        std::vector<std::function<bool()>> Steps{[&] { return Viewable(D->grid) && dlgtest::TakeKeyboard(D); }};
        if (C.Hidden) {
            Steps.push_back([&] {
                dlgtest::ClickNow(D->btnShowHidden);
                return true;
            });
            // Both the dialog's flag and the file list's must have changed before the listing can
            // be relied on.
            Steps.push_back([&] { return D->ShowHidden() && D->grid->FileList()->IncludeHidden(); });
        }
        if (C.Filter > 0) {
            Steps.push_back([&] {
                dlgtest::ClickNow(D->chlFilter);
                return true;
            });
            Steps.push_back([&] {
                if (!D->chlFilter->IsDroppedDown()) return false;
                // The first item is current when the list drops down, so the index is also the
                // number of Down presses needed.
                for (int I = 0; I < C.Filter; ++I) Tap(XK_Down);
                Tap(XK_Return);
                return true;
            });
            Steps.push_back([&] { return D->grid->FileList()->NameMask() == Masks[C.Filter]; });
        }
        if (*C.Into) {
            Steps.push_back([&] {
                DoubleClickRow(C.Into);
                return true;
            });
            Steps.push_back([&] { return Shown() == Dir; });
        }
        Steps.push_back([&] {
            // The listing is copied while the dialog is open in this folder; it is compared only
            // after the dialog has returned.
            Seen = Listing();
            ClickRow(C.Pick);
            return true;
        });
        Steps.push_back([&] {
            // OK waits until the click on the row has arrived, or the dialog would end on whatever
            // entry was current before.
            if (Focused() != C.Pick) return false;
            dlgtest::ClickNow(D->btnOK);
            return true;
        });
        // Has to be made before ExecuteOpen, which does not return until a step closes the dialog.
        TModalScript Script(Steps);
        EXPECT_TRUE(D->ExecuteOpen());
        EXPECT_TRUE(Script.Finished());
        EXPECT_EQ(Seen, C.Listing);
        EXPECT_EQ(D->FileName(), Dir + C.Pick);
    }
}

TEST_F(FileDialogTree, OpensWhereFileNameOrInitialDirPoints)
{
    struct Case {
        std::string InitialDir, FileName;
        bool Open;
        const char* Focus;
        const char* Name;
        bool OKEnabled;
    };
    const std::string Sub = T() + "/sub";
    // The row of the named file is focused if the folder has it, otherwise "..". An empty name
    // disables the OK button only when saving; when opening it stays enabled.
    const std::vector<Case> Cases = {
        // A name the folder lacks is typed in for the user.
        {"", Sub + "/missing.txt", true, "..", "missing.txt", true},
        // Without a folder in FileName, the one shown last.
        {Sub, "", true, "..", "", true},
        {Sub, "inner.txt", false, "inner.txt", "inner.txt", true},
        {Sub, "", false, "..", "", false},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.FileName + (C.Open ? " open" : " save"));
        Fresh();
        if (!C.InitialDir.empty()) D->SetInitialDir(C.InitialDir);
        D->SetFileName(C.FileName);
        std::string Dir, Focus, Name;
        // Starts as the opposite of what is expected, so the check cannot pass if the script never
        // reads the button.
        bool OKEnabled = !C.OKEnabled;
        TModalScript Script({[&] {
            if (!Viewable(D->btnCancel)) return false;
            Dir = Shown();
            Focus = Focused();
            Name = D->edFilename->Text();
            OKEnabled = D->btnOK->Enabled();
            dlgtest::ClickNow(D->btnCancel);
            return true;
        }});
        // The script leaves by Cancel, so both ways of running the dialog must return false.
        EXPECT_FALSE(C.Open ? D->ExecuteOpen() : D->ExecuteSave());
        EXPECT_TRUE(Script.Finished());
        EXPECT_EQ(Dir, Sub + "/");
        EXPECT_EQ(Focus, C.Focus);
        EXPECT_EQ(Name, C.Name);
        EXPECT_EQ(OKEnabled, C.OKEnabled);
    }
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
            // From "b.ini" three rows up lead over "a.txt" and "sub" to "link".
            for (int I = 0; I < 3; ++I) Tap(XK_Up);
            return true;
        },
        [&] {
            if (Focused() != "link") return false;
            // The info panel describes the focused entry, so it is read while "link" is still
            // current, before Down moves on to "sub".
            Info = D->pnlFileInfo->Text();
            Tap(XK_Down);
            Tap(XK_Return);
            return true;
        },
        [&] {
            if (D->grid->FileList()->Directory() != T() + "/sub/") return false;
            Steps.push_back(Focused());
            // BackSpace in the grid goes up to the parent folder.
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
            // Home and then Shift+End select the whole refused name, so the path typed next
            // replaces it and is not added to it.
            Tap(XK_Home);
            Tap(XK_End, zvltest::kmShift);
            // The path is absolute and names an existing file, so Return ends the dialog with it
            // although the grid shows the folder above.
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

TEST_F(FileDialogTree, EntersFoldersByADoubleClickAndLeavesThemByTheButtonOrThePathCombo)
{
    D->SetFileName(T() + "/");
    Names InLink;
    std::string Left, Level, Focus;
    TModalScript Script({
        [&] { return Viewable(D->grid) && dlgtest::TakeKeyboard(D); },
        // A link to a folder is entered like the folder.
        [&] {
            DoubleClickRow("link");
            return true;
        },
        [&] {
            // Waits only for the first folder to be left, without naming the path under which the
            // link is then shown.
            if (Shown() == T() + "/") return false;
            InLink = Listing();
            dlgtest::ClickNow(D->btnUpDir);
            return true;
        },
        [&] {
            if (Shown() != T() + "/") return false;
            Left = Focused();
            DoubleClickRow("sub");
            return true;
        },
        [&] {
            if (Shown() != T() + "/sub/") return false;
            dlgtest::ClickNow(D->chlDir);
            return true;
        },
        [&] {
            if (!D->chlDir->IsDroppedDown()) return false;
            // The combo lists the levels of the current path, so one step up from "sub" is its
            // parent.
            Tap(XK_Up);
            Tap(XK_Return);
            return true;
        },
        [&] {
            if (Shown() != T() + "/") return false;
            Level = D->chlDir->Text();
            Focus = Focused();
            dlgtest::ClickNow(D->btnCancel);
            return true;
        },
    });
    EXPECT_FALSE(D->ExecuteOpen());
    EXPECT_TRUE(Script.Finished());
    EXPECT_EQ(InLink, (Names{"..", "inner.txt"}));
    // Going up from the link focuses "link" and not "sub", the folder it points to.
    EXPECT_EQ(Left, "link");
    EXPECT_EQ(Level, T());
    // Unlike the button, the path combo does not focus the folder just left: the grid starts at
    // "..".
    EXPECT_EQ(Focus, "..");
}

TEST_F(FileDialogTree, GoesHomeOrToTheTemporaryDirectoryWithoutAHome)
{
    // The variables as they were, put back at the end.
    struct TSavedVariable {
        // Was keeps a variable that was not set apart from one that was empty, as the two are
        // restored differently. The value is copied, because a later setenv may make the pointer
        // from getenv invalid.
        explicit TSavedVariable(const char* AName) : Name(AName), Was(std::getenv(AName) != nullptr)
        {
            if (Was) Value = std::getenv(AName);
        }
        ~TSavedVariable() { Was ? setenv(Name, Value.c_str(), 1) : unsetenv(Name); }
        const char* Name;
        bool Was;
        std::string Value;
    };
    // Made before any step changes the variables; their destructors restore both however the test
    // is left.
    TSavedVariable Home("HOME"), Temp("TEMP");
    struct Case {
        std::string Home, Temp;
    };
    // In the first case the home folder is used. In the second HOME is set but empty, which counts
    // as having none, so the button goes to TEMP.
    const std::vector<Case> Cases = {{T() + "/sub", ""}, {"", T() + "/.hiddendir"}};
    D->SetFileName(T() + "/");
    Names Reached;
    std::vector<std::function<bool()>> Steps{[&] { return Viewable(D->btnGoHome); }};
    for (const Case& C : Cases) {
        // The case is captured by copy because the steps run long after this loop has ended. The
        // variables are set just before the click, with the dialog already open.
        Steps.push_back([&, C] {
            setenv("HOME", C.Home.c_str(), 1);
            setenv("TEMP", C.Temp.c_str(), 1);
            Reached.push_back(Shown());
            dlgtest::ClickNow(D->btnGoHome);
            return true;
        });
        // The folder noted before the click is the last one in Reached, so any change of folder
        // ends the wait.
        Steps.push_back([&] { return Shown() != Reached.back(); });
    }
    Steps.push_back([&] {
        Reached.push_back(Shown());
        dlgtest::ClickNow(D->btnCancel);
        return true;
    });
    TModalScript Script(Steps);
    EXPECT_FALSE(D->ExecuteOpen());
    EXPECT_TRUE(Script.Finished());
    // The first two were noted before the two clicks and the third by the closing step.
    EXPECT_EQ(Reached, (Names{T() + "/", T() + "/sub/", T() + "/.hiddendir/"}));
}

TEST_F(FileDialogTree, SavesUnderATypedNameOnlyOnceOneIsTyped)
{
    D->SetFileName(T() + "/");
    std::vector<bool> Enabled;
    TModalScript Script({
        [&] {
            if (!Viewable(D->edFilename) || !dlgtest::TakeKeyboard(D)) return false;
            // The button's state is sampled three times: with no name yet, with "sub" typed, and
            // after that folder was entered, which leaves the name empty again. Hence false, true,
            // false.
            Enabled.push_back(D->btnOK->Enabled());
            dlgtest::ClickNow(D->edFilename);
            return true;
        },
        [&] {
            if (!D->edFilename->Focused()) return false;
            // Typed without Return, so the button can be looked at before the name is confirmed.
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
            // The folder has no such file, but saving accepts the name where opening would have
            // kept the dialog open.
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
    // The dialog only hands back a name; creating the file is left to the caller.
    EXPECT_FALSE(PathIsFile(D->FileName()));
}

TEST_F(FileDialogTree, ADirectoryThatCannotBeReadIsReportedAndTheListingStays)
{
    // Gives the relative name "gone" used later a known folder in which it does not exist.
    D->ChangeDirectory(T());
    const Names Before = Listing();
    std::string Title;
    std::vector<std::string> Lines;
    // The message box is modal and holds up ChangeDirectory, so its texts are copied and its
    // button clicked from a script made beforehand.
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
    // The message quotes the name as it was passed in, not as a full path.
    EXPECT_EQ(Lines, std::vector<std::string>{"Could not open the directory <gone>"});
    EXPECT_EQ(Listing(), Before);
    EXPECT_EQ(D->grid->FileList()->Directory(), T() + "/");
}

TEST_F(FileDialogTree, MakesANewDirectoryAndReportsOneThatCannotBeMadeWithoutClosing)
{
    D->SetFileName(T() + "/");
    std::string Error;
    // Gives the two steps that make one folder: click the tool button, then type the name and
    // confirm. The name is captured by copy in the second, because the parameter is gone when the
    // step runs.
    auto NewDir = [&](const std::string& AName) -> std::vector<std::function<bool()>> {
        return {
            [&] {
                // OpenDialog must give the file dialog again, so the second round cannot start
                // while the first name is still being asked for.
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
    // "sub" exists already, so making it fails and brings up the message dialog that the next step
    // answers.
    for (auto& S : NewDir("sub")) Steps.push_back(S);
    Steps.push_back([&] {
        auto* M = OpenDialog<TzvlMessageDialog>();
        if (!M || !Viewable(M->DialogButton(0))) return false;
        Error = M->GetInformativeText();
        dlgtest::ClickNow(M->DialogButton(0));
        return true;
    });
    Steps.push_back([&] {
        // Once the message is closed, the file dialog must be the open one again, which shows that
        // the failure did not end it.
        if (OpenDialog<TzvlFileDialog>() != D || !Viewable(D->btnCancel)) return false;
        dlgtest::ClickNow(D->btnCancel);
        return true;
    });
    TModalScript Script(Steps);
    EXPECT_FALSE(D->ExecuteOpen());
    EXPECT_TRUE(Script.Finished());
    EXPECT_TRUE(PathIsDirectory(T() + "/made"));
    // The new folder is in the listing without a change of folder, sorted in among the others
    // between "link" and "sub".
    EXPECT_EQ(Listing(), (Names{"..", "link", "made", "sub", "a.txt", "b.ini", "c.pas", "d.pp"}));
    EXPECT_NE(Error.find(T() + "/sub"), std::string::npos) << Error;
}

TEST_F(FileDialogTree, AddsABookmarkAndUsesItInTheNextDialog)
{
    const std::string Sub = T() + "/sub/";
    D->SetFileName(Sub);
    TModalScript Add({
        [&] {
            if (!Viewable(D->btnBookmark)) return false;
            dlgtest::ClickNow(D->btnBookmark);
            return true;
        },
        // No bookmarks yet: "Add current directory" comes first.
        [&] { return ClickBookmarkItem(0); },
        [&] {
            // The file is awaited before Cancel is clicked, so the bookmark has to be written when
            // it is added and not when the dialog closes.
            if (!PathIsFile(BookmarksFile())) return false;
            dlgtest::ClickNow(D->btnCancel);
            return true;
        },
    });
    EXPECT_FALSE(D->ExecuteOpen());
    EXPECT_TRUE(Add.Finished());
    // The path holds no character that a key cannot, so title and folder are the same text.
    EXPECT_EQ(zvltest::ReadFile(BookmarksFile()), "[bookmarks]\n" + Sub + "=" + Sub + "\n");

    // The next dialog reads it from the file and goes there.
    Fresh();
    D->SetFileName(T() + "/");
    Names Items;
    TModalScript Use({
        [&] {
            if (!Viewable(D->btnBookmark)) return false;
            dlgtest::ClickNow(D->btnBookmark);
            return true;
        },
        [&] {
            TzvlPopupMenu* P = D->BookmarkPopup();
            if (!P || !Viewable(P)) return false;
            for (int I = 0; I < P->VisibleItemCount(); ++I) Items.push_back(P->VisibleItem(I)->Text());
            return ClickBookmarkItem(0);
        },
        [&] {
            if (Shown() != Sub) return false;
            ClickRow("inner.txt");
            return true;
        },
        [&] {
            if (Focused() != "inner.txt") return false;
            dlgtest::ClickNow(D->btnOK);
            return true;
        },
    });
    EXPECT_TRUE(D->ExecuteOpen());
    EXPECT_TRUE(Use.Finished());
    // The bookmarks come first, then the separator, whose text is empty, and then the two
    // commands.
    EXPECT_EQ(Items, (Names{Sub, "", "Add current directory", "Configure Bookmarks..."}));
    EXPECT_EQ(D->FileName(), Sub + "inner.txt");
}

TEST_F(FileDialogTree, AFolderWithAnEqualsSignIsBookmarkedWholeAndTakesNoOtherFoldersTitle)
{
    // The names are picked to collide. "a=b" is stored as "a-b" without a slash and so does not
    // take the title "a-b/", while "A-B/" differs from that one only in case and becomes "A-B/
    // (2)". The values keep the real paths, "=" included.
    const Names Dirs = {"a=b", "a-b", "A-B", "R&D"};
    for (const std::string& Dir : Dirs) {
        ASSERT_EQ(mkdir(Tmp.File(Dir).c_str(), 0755), 0);
        D->ChangeDirectory(T() + "/" + Dir);
        // The menu can be built and an item handed to the handler without showing it, so no script
        // is needed. It is built anew each round, since the bookmark just added moves the later
        // items down.
        D->BuildBookmarkMenu();
        const TzvlPopupMenu* P = D->BookmarkPopup();
        // The two commands end the menu, so the last but one is "Add current directory".
        D->BookmarkItemClicked(P->ItemAt(P->ComponentCount() - 2));
    }
    const std::string P = T() + "/";
    // Keys ignore case, so the second of "a-b" and "A-B" is numbered.
    EXPECT_EQ(zvltest::ReadFile(BookmarksFile()), "[bookmarks]\n" + P + "a-b=" + P + "a=b/\n" + P + "a-b/=" + P +
                                                      "a-b/\n" + P + "A-B/ (2)=" + P + "A-B/\n" + P + "R&D/=" + P +
                                                      "R&D/\n");
    // Read back by the next dialog, each leads to its own folder.
    Fresh();
    D->BuildBookmarkMenu();
    for (std::size_t I = 0; I < Dirs.size(); ++I) {
        SCOPED_TRACE(Dirs[I]);
        // Starting each time from the folder above makes sure that the folder seen afterwards
        // comes from the bookmark.
        D->ChangeDirectory(T());
        D->BookmarkItemClicked(D->BookmarkPopup()->ItemAt(static_cast<int>(I)));
        EXPECT_EQ(Shown(), P + Dirs[I] + "/");
    }
    // A menu caption doubles "&" to show it.
    EXPECT_EQ(D->BookmarkPopup()->ItemAt(3)->Text(), P + "R&&D/");
}

TEST_F(FileDialogTree, TheConfigurationFormRetitlesAndDeletesBookmarks)
{
    TzvlINIFile* Ini = D->Bookmarks();
    for (const char* Dir : {"/one/", "/two/", "/three/"}) Ini->WriteString("bookmarks", Dir, Dir);
    D->BuildBookmarkMenu();
    // "Configure Bookmarks..." is the last item of the menu. It is fetched after the build, once
    // the three bookmarks are in.
    TzvlMenuItem* Configure = D->BookmarkPopup()->ItemAt(D->BookmarkPopup()->ComponentCount() - 1);
    std::vector<std::string> Loaded;
    // Set by the first step, and used by the later ones and by ClickFormRow, which reads it only
    // when it is called.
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
            // The two buttons work on the focused row, so each waits until the click on its row
            // has arrived.
            if (F->grdBookmarks->FocusRow() != 1) return false;
            dlgtest::ClickNow(F->btnChangeTitle);
            return true;
        },
        [&] {
            auto* Q = OpenDialog<TzvlQueryDialog>();
            if (!Q || !dlgtest::TakeKeyboard(Q) || !Q->edtText->Focused()) return false;
            // The typed title goes through the same replacement as in the title test, so "a=b" is
            // stored as "a-b".
            Type("a=b\n");
            return true;
        },
        [&] {
            // The title dialog must have closed before the form beneath it can take the next
            // click.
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
            // Deleting "/one/" takes the rows from three to two; only then is the form closed.
            if (F->grdBookmarks->RowCount() != 2) return false;
            dlgtest::ClickNow(F->btnClose);
            return true;
        },
    });
    // Returns when the configuration form is closed, so the script has to be in place already.
    D->BookmarkItemClicked(Configure);
    EXPECT_TRUE(Script.Finished());
    EXPECT_EQ(Loaded, (std::vector<std::string>{"/one/", "/two/", "/three/"}));
    // The retitled bookmark keeps its place and its folder "/two/"; only the key in front of it
    // has changed.
    EXPECT_EQ(zvltest::ReadFile(BookmarksFile()), "[bookmarks]\na-b=/two/\n/three/=/three/\n");
}

} // namespace
