// The edit-with-button family's dialogs on the private X server, run by a
// real click on the button: the file name edit opens the open-file dialog
// in its folder with its filter and All Files after it, and reports a new
// name once; the directory and font edits take what their dialogs give.
#include "zvl_dirdialogs.h"
#include "zvl_editbtn.h"
#include "zvl_filedialog.h"
#include "zvl_filelist.h"
#include "zvl_grid.h"
#include "zvl_fontdialog.h"
#include "zvl_checkbox.h"
#include "zvl_testutil.h"
#include "zvl_utils.h"
// Last: it brings Xlib.
#include "test_msgdialog_util.h"

#include <string>

// Each test puts edits on the fixture's form, prepares a TModalScript and then clicks a button
// with the real pointer. While the dialog is open, the script's steps run one after another; a
// step that returns false is tried again later, and true moves on to the next. What has to be read
// from an open dialog is copied into locals by the steps, and the checks follow once the script
// has finished and the dialog is gone.
ZVL_USE_XVFB();
// The test framework takes ownership of the environment, so it is not deleted here; the static
// variable only makes the registration run before main.
static ::testing::Environment* const AppEnv = ::testing::AddGlobalTestEnvironment(new dlgtest::AppEnvironment);

namespace {

using dlgtest::OpenDialog;
using dlgtest::TModalScript;
using dlgtest::Viewable;

class EditButtonX11 : public ::testing::Test {
protected:
    void SetUp() override
    {
        F = New<TzvlForm>(nullptr);
        F->SetWindowPosition(wpUser);
        F->SetPosition(60, 60, 300, 120);
    }
    void TearDown() override
    {
        Free(F);
        // With the form gone, a few rounds of the event loop deal with what is still queued, so
        // that it does not run into the next test.
        for (int K = 0; K < 5; ++K) dlgtest::Pump();
    }
    // Shows the form and clicks the widget's button; the click opens the
    // dialog, whose modal loop runs the script.
    void ClickButtonOf(TzvlBaseEditButton* E)
    {
        F->Show();
        // The pointer can only hit a button that is on the screen, so the click waits until the
        // server has mapped it.
        ASSERT_TRUE(zvltest::WaitFor([&] { return Viewable(E->Button()); }, dlgtest::Pump));
        dlgtest::ClickNow(E->Button(), 5, 5);
    }

    TzvlForm* F = nullptr;
};

TEST_F(EditButtonX11, FileNameEditOpensInItsFolderWithItsFilterAndReportsANewName)
{
    zvltest::TempDir Dir;
    Dir.Write("a.pas", "unit a;");
    Dir.Write("b.txt", "");
    auto* E = New<TzvlFileNameEdit>(F);
    E->SetPosition(10, 10, 200, 24);
    E->SetInitialDir(Dir.Path());
    E->SetFilter("Pascal (*.pas)|*.pas");
    int Clicks = 0;
    std::vector<std::string> Sets;
    E->OnButtonClick = [&](TObject*) { ++Clicks; };
    E->OnFilenameSet = [&](TObject*, const std::string& Old, const std::string& New) { Sets.push_back(Old + ">" + New); };

    std::string Filter, Folder;
    // Makes a new script for each use, since a finished one has no steps left to run. The steps
    // write to Filter and Folder by reference, so both must outlive the script.
    auto Choose = [&] {
        return TModalScript({
            [&] {
                auto* D = OpenDialog<TzvlFileDialog>();
                if (!D || !Viewable(D->btnOK)) return false;
                Filter = D->Filter();
                Folder = D->grid->FileList()->Directory();
                // The result of SelectFile is the result of the step: OK is clicked only once the
                // file has been selected.
                return D->SelectFile("a.pas");
            },
            [] {
                dlgtest::ClickNow(OpenDialog<TzvlFileDialog>()->btnOK, 20, 10);
                return true;
            },
        });
    };
    {
        // The script must exist before the click, or nothing would answer the dialog. The block
        // ends its life before the second script is made.
        TModalScript Script = Choose();
        ClickButtonOf(E);
        // Waits for both: the last step only clicks OK, and the dialog closes some time after
        // that.
        ASSERT_TRUE(zvltest::WaitFor([&] { return Script.Finished() && !OpenDialog<TzvlFileDialog>(); }, dlgtest::Pump));
    }
    EXPECT_EQ(Filter, "Pascal (*.pas)|*.pas|All Files (*)|*");
    // Both sides pass through PathDirWithSlash, so the way the folder is written at its end does
    // not matter.
    EXPECT_EQ(PathDirWithSlash(Folder), PathDirWithSlash(Dir.Path() + "/"));
    EXPECT_EQ(E->FileName(), Dir.File("a.pas"));
    EXPECT_EQ(Clicks, 1);
    ASSERT_EQ(Sets.size(), 1u);
    // The edit was empty before, so nothing stands in front of the ">".
    EXPECT_EQ(Sets[0], ">" + Dir.File("a.pas"));

    // The same file again: a click, no new name.
    {
        TModalScript Script = Choose();
        // The form is already on the screen, so the button can be clicked without showing it and
        // waiting again.
        dlgtest::ClickNow(E->Button(), 5, 5);
        ASSERT_TRUE(zvltest::WaitFor([&] { return Script.Finished() && !OpenDialog<TzvlFileDialog>(); }, dlgtest::Pump));
    }
    EXPECT_EQ(Clicks, 2);
    // OnButtonClick counts the clicks, OnFilenameSet only a changed name: two clicks, one report.
    EXPECT_EQ(Sets.size(), 1u);
}

TEST_F(EditButtonX11, DirectoryAndFontEditsTakeWhatTheirDialogsGive)
{
    zvltest::TempDir Dir;
    auto* D = New<TzvlDirectoryEdit>(F);
    D->SetPosition(10, 10, 200, 24);
    D->SetDirectory(Dir.Path());
    auto* G = New<TzvlFontEdit>(F);
    G->SetPosition(10, 50, 200, 24);
    G->SetFontDesc("Liberation Serif-12");
    int Clicks = 0;
    // One counter serves both edits, so it reads 1 after the directory dialog and 2 after the font
    // dialog.
    D->OnButtonClick = G->OnButtonClick = [&](TObject*) { ++Clicks; };
    {
        TModalScript Script({
            [] {
                auto* Dlg = OpenDialog<TzvlSelectDirDialog>();
                return Dlg && Viewable(Dlg->btnOK);
            },
            [] {
                dlgtest::ClickNow(OpenDialog<TzvlSelectDirDialog>()->btnOK, 20, 10);
                return true;
            },
        });
        ClickButtonOf(D);
        ASSERT_TRUE(zvltest::WaitFor([&] { return Script.Finished() && !OpenDialog<TzvlSelectDirDialog>(); },
                                     dlgtest::Pump));
    }
    // The directory was set without a slash at its end; accepting the dialog unchanged gives it
    // back with one.
    EXPECT_EQ(D->Directory(), Dir.Path() + "/");
    EXPECT_EQ(Clicks, 1);
    {
        // The box is clicked in one step and awaited in the next, because OK would otherwise take
        // the font before italic is set.
        TModalScript Script({
            [] {
                auto* Dlg = OpenDialog<TzvlFontSelectDialog>();
                return Dlg && Viewable(Dlg->cbItalic);
            },
            [] {
                dlgtest::ClickNow(OpenDialog<TzvlFontSelectDialog>()->cbItalic, 5, 10);
                return true;
            },
            [] { return OpenDialog<TzvlFontSelectDialog>()->cbItalic->Checked(); },
            [] {
                dlgtest::ClickNow(OpenDialog<TzvlFontSelectDialog>()->btnOK, 20, 10);
                return true;
            },
        });
        dlgtest::ClickNow(G->Button(), 5, 5);
        ASSERT_TRUE(zvltest::WaitFor([&] { return Script.Finished() && !OpenDialog<TzvlFontSelectDialog>(); },
                                     dlgtest::Pump));
    }
    // Name and size come through as they were set; ":italic" is from the box, and the dialog adds
    // ":antialias=true" without being asked.
    EXPECT_EQ(G->GetFontDesc(), "Liberation Serif-12:italic:antialias=true");
    EXPECT_EQ(Clicks, 2);
}

} // namespace
