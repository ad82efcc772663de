// The directory dialogs on the private X server, over a temporary tree:
// the select dialog's folder tree (sorted, hidden folders included, filled
// as it opens), the paths it gives and takes under the root "/" and under a
// root of its own, folders chosen with real clicks, and the new-directory
// dialog's layout and results.
#include "zvl_button.h"
#include "zvl_dirdialogs.h"
#include "zvl_edit.h"
#include "zvl_imagelist.h"
#include "zvl_label.h"
#include "zvl_testutil.h"
#include "zvl_tree.h"
// Last: it brings Xlib.
#include "test_msgdialog_util.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <dirent.h>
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

std::vector<std::string> ChildTexts(const TzvlTreeNode* N)
{
    std::vector<std::string> T;
    for (const TzvlTreeNode* C = N ? N->FirstChild() : nullptr; C; C = C->Next()) T.push_back(C->Text());
    return T;
}

// <tmp>/.hidden/x  alpha/inner  alpha/.cache  Beta/.only  beta  gamma  inner
// file.txt
class DirTree : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* D :
             {".hidden", ".hidden/x", "alpha", "alpha/inner", "alpha/.cache", "Beta", "Beta/.only", "beta", "gamma", "inner"})
            ASSERT_EQ(mkdir(Tmp.File(D).c_str(), 0755), 0) << D;
        Tmp.Write("file.txt", "");
        D = New<TzvlSelectDirDialog>(nullptr);
    }
    void TearDown() override { Free(D); }

    TzvlTreeNode* Top() const { return D->tv->RootNode()->FirstChild(); }
    std::string Root() const { return Tmp.Path(); }

    zvltest::TempDir Tmp;
    TzvlSelectDirDialog* D = nullptr;
};

TEST_F(DirTree, AFreshDialogShowsTheRootFolderWithItsSortedSubfolders)
{
    EXPECT_EQ(D->Name(), "zvlSelectDirDialog");
    EXPECT_EQ(D->WindowTitle(), "Select a Directory");
    EXPECT_EQ(D->WindowPosition(), wpOneThirdDown);
    EXPECT_EQ((std::vector<std::int32_t>{D->tv->Left(), D->tv->Top(), D->tv->Width(), D->tv->Height()}),
              (std::vector<std::int32_t>{6, 6, 288, 322}));
    EXPECT_EQ(D->tv->Anchors(), (TAnchors{anLeft, anRight, anTop, anBottom}));
    EXPECT_EQ((TPoint{D->btnOK->Left(), D->btnCancel->Left()}), (TPoint{128, 214}));
    EXPECT_EQ((std::vector<std::int32_t>{D->tv->TabOrder(), D->btnOK->TabOrder(), D->btnCancel->TabOrder()}),
              (std::vector<std::int32_t>{1, 2, 3}));
    // The folder image the nodes' index 0 stands for.
    ASSERT_NE(D->tv->ImageList(), nullptr);
    EXPECT_EQ(D->tv->ImageList()->Count(), 1);
    EXPECT_NE(D->tv->ImageList()->Item(0), nullptr);
    EXPECT_TRUE(D->tv->ShowImages());
    EXPECT_EQ(ChildTexts(D->tv->RootNode()), std::vector<std::string>{"/"});
    // What "/" holds, read here on its own, sorted without case.
    std::vector<std::string> Expected;
    if (DIR* Dir = opendir("/")) {
        while (dirent* E = readdir(Dir)) {
            struct stat St {};
            const std::string Name = E->d_name;
            if (Name != "." && Name != ".." && stat(("/" + Name).c_str(), &St) == 0 && S_ISDIR(St.st_mode))
                Expected.push_back(Name);
        }
        closedir(Dir);
    }
    std::sort(Expected.begin(), Expected.end(),
              [](const std::string& A, const std::string& B) { return strcasecmp(A.c_str(), B.c_str()) < 0; });
    EXPECT_EQ(ChildTexts(Top()), Expected);
    EXPECT_EQ(D->GetSelectedDir(), "/");
}

TEST_F(DirTree, ARootOfItsOwnIsOneTopNodeOverItsFolders)
{
    D->SetRootDirectory(Root() + "/");
    ASSERT_EQ(ChildTexts(D->tv->RootNode()), std::vector<std::string>{Root()});
    EXPECT_EQ(D->RootDirectory(), Root());
    // Hidden folders are listed, files are not; names equal but for case in
    // byte order; a hidden sub-folder alone makes Beta expandable.
    EXPECT_EQ(ChildTexts(Top()), (std::vector<std::string>{".hidden", "alpha", "Beta", "beta", "gamma", "inner"}));
    std::vector<bool> Expandable;
    for (TzvlTreeNode* C = Top()->FirstChild(); C; C = C->Next()) {
        Expandable.push_back(C->HasChildren());
        EXPECT_EQ(C->ImageIndex(), 0);
    }
    EXPECT_EQ(Expandable, (std::vector<bool>{true, true, true, false, false, false}));
    EXPECT_EQ(D->NodePath(Top()->FirstChild()->Next()), Root() + "/alpha/");
    EXPECT_EQ(D->tv->Selection(), Top());
    EXPECT_FALSE(Top()->Collapsed());
    EXPECT_EQ(D->GetSelectedDir(), Root() + "/");
    // Nothing below a folder is read before it is opened.
    EXPECT_EQ(Top()->FirstChild()->Next()->FirstChild(), nullptr);
}

TEST_F(DirTree, AFolderThatCannotBeReadHasNoChildren)
{
    for (const std::string& Dir : {Root() + "/missing", Root() + "/file.txt"}) {
        SCOPED_TRACE(Dir);
        D->SetRootDirectory(Dir + "//");
        ASSERT_EQ(ChildTexts(D->tv->RootNode()), std::vector<std::string>{Dir});
        EXPECT_EQ(Top()->FirstChild(), nullptr);
        EXPECT_EQ(D->GetSelectedDir(), Dir + "/");
    }
}

TEST_F(DirTree, SelectingAPathOpensTheTreeDownToItsDeepestFolder)
{
    struct Case {
        const char* Name;
        bool OwnRoot;
        std::vector<std::string> Paths;  // given in turn
        std::string Selected;            // below the temporary folder
    };
    const std::string T = Root();
    const std::vector<Case> Cases = {
        {"under /", false, {T + "/alpha/inner"}, "/alpha/inner/"},
        {"under its own root", true, {T + "/alpha/inner"}, "/alpha/inner/"},
        {"a trailing slash", true, {T + "/alpha/"}, "/alpha/"},
        {"the root itself", true, {T}, "/"},
        {"a missing part stops the walk", true, {T + "/alpha/missing/deeper"}, "/alpha/"},
        {"a hidden folder", true, {T + "/.hidden/x"}, "/.hidden/x/"},
        // A folder of the same name in an open branch is not on the path.
        {"the path, not a namesake", true, {T + "/alpha/inner", T + "/inner"}, "/inner/"},
        {"outside the root nothing moves", true, {"/usr"}, "/"},
        {"an empty path nothing moves", true, {""}, "/"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        D->SetRootDirectory(C.OwnRoot ? T : "/");
        for (const std::string& P : C.Paths) D->SetSelectedDir(P);
        ASSERT_NE(D->tv->Selection(), nullptr);
        EXPECT_EQ(D->GetSelectedDir(), T + C.Selected);
        EXPECT_TRUE(D->tv->IsNodeVisible(D->tv->Selection()));
    }
}

// The select dialog shown with a root and a path; the steps click in it
// (each waits for what the one before did), then OK is clicked.
class ShownDirTree : public DirTree {
protected:
    TzvlModalResult Run(const std::string& APath, std::vector<std::function<bool()>> ASteps)
    {
        D->SetRootDirectory(Root());
        D->SetSelectedDir(APath);
        ASteps.insert(ASteps.begin(), [&] { return Viewable(D->tv) && Viewable(D->btnOK); });
        ASteps.push_back([&] {
            dlgtest::ClickNow(D->btnOK);
            return true;
        });
        TModalScript Script(ASteps);
        const TzvlModalResult R = D->ShowModal();
        EXPECT_TRUE(Script.Finished());
        return R;
    }
    // Row r counted from the top node, at its text or at its expander box.
    void ClickRow(std::int32_t ARow, std::int32_t ALevel, bool AExpander = false)
    {
        const std::int32_t H = D->tv->RowHeight();
        const std::int32_t X = AExpander ? D->tv->ColumnLeft(ALevel) - 6 : D->tv->ColumnLeft(ALevel) + 30;
        dlgtest::ClickNow(D->tv, X, 1 + ARow * H + H / 2);
    }
    TzvlTreeNode* Alpha() const { return Top()->FirstChild()->Next(); }
};

TEST_F(ShownDirTree, AFolderOpenedAndChosenWithTheMouseIsWhatOKGives)
{
    // Rows: the root, .hidden, alpha (opened: .cache, inner), Beta...
    EXPECT_EQ(Run("",
                  {
                      [&] {
                          ClickRow(2, 2, true);
                          return true;
                      },
                      [&] {
                          if (Alpha()->Collapsed()) return false;
                          ClickRow(4, 3);
                          return true;
                      },
                      [&] { return D->tv->Selection() != Top(); },
                  }),
              mrOK);
    EXPECT_EQ(ChildTexts(Alpha()), (std::vector<std::string>{".cache", "inner"}));
    EXPECT_EQ(D->GetSelectedDir(), Root() + "/alpha/inner/");
}

TEST_F(ShownDirTree, OKWithNothingChosenGivesTheCallersPathBack)
{
    // A click on the frame above the first row clears the selection.
    EXPECT_EQ(Run("/somewhere/else",
                  {
                      [&] {
                          dlgtest::ClickNow(D->tv, 40, 0);
                          return true;
                      },
                      [&] { return D->tv->Selection() == nullptr; },
                  }),
              mrOK);
    EXPECT_EQ(D->GetSelectedDir(), "/somewhere/else");
}

TEST(NewDirDialog, AsksForANameAndGivesItAsTyped)
{
    struct Case {
        const char* Name;
        const char* Typed;
        bool Escape;
        TzvlModalResult Result;
        std::string DirName;
    };
    for (const Case& C : {Case{"typed", "my folder", false, mrOK, "my folder"}, Case{"empty", "", false, mrOK, ""},
                          Case{"Esc", "x", true, mrCancel, "x"}}) {
        SCOPED_TRACE(C.Name);
        auto* D = New<TzvlNewDirDialog>(nullptr);
        EXPECT_EQ((TPoint{D->Width(), D->Height()}), (TPoint{286, 97}));
        EXPECT_EQ((TPoint{D->btnOK->Left(), D->btnCancel->Left()}), (TPoint{114, 200}));
        EXPECT_EQ(D->btnCancel->Top(), 97 - 6 - D->btnCancel->Height());
        EXPECT_EQ((TPoint{D->MinWidth(), D->MinHeight()}), (TPoint{286, 97}));
        EXPECT_EQ(D->PromptLabel()->Text(), "Enter new directory name");
        EXPECT_TRUE(D->PromptLabel()->AutoSize());
        EXPECT_EQ((std::vector<std::int32_t>{D->NameEdit()->Left(), D->NameEdit()->Top(), D->NameEdit()->Width(),
                                             D->NameEdit()->TabOrder(), D->btnOK->TabOrder(), D->btnCancel->TabOrder()}),
                  (std::vector<std::int32_t>{8, 28, 270, 1, 2, 3}));
        EXPECT_EQ(D->NameEdit()->Anchors(), (TAnchors{anLeft, anRight, anTop}));
        EXPECT_EQ(D->PromptLabel()->Name() + D->NameEdit()->Name(), "");
        EXPECT_EQ(D->WindowTitle(), "");
        TModalScript Script({
            [&] { return dlgtest::TakeKeyboard(D) && D->NameEdit()->Focused(); },
            [&] {
                zvltest::TypeText(Client().Dpy(), C.Typed);
                if (C.Escape) zvltest::TapKey(Client().Dpy(), XK_Escape);
                else dlgtest::ClickNow(D->btnOK);
                return true;
            },
        });
        EXPECT_EQ(D->ShowModal(), C.Result);
        EXPECT_TRUE(Script.Finished());
        EXPECT_EQ(D->GetDirectoryName(), C.DirName);
        Free(D);
    }
}

} // namespace
