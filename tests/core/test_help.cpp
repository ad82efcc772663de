// Help requests start the viewer with an argument vector: a fake "nemora"
// on the search path records what it was given.
#include "rtl_process.h"
#include "zvl_help.h"
#include "zvl_testutil.h"
#include "zvl_widgettest.h"
#include "zvl_xtest.h"

#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <vector>

ZVL_NO_DISPLAY();

using namespace wtest;

namespace {

class HelpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        OldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
        Dir.Write("help.txt", "help\n");
        Form = New<TzvlForm>(nullptr);
        Edit = MakeWidget(Form, 0, 0, 10, 10, true);
        zvl::SetKeyboardFocusRoot(Form);
        Form->SetFocusedChild(Edit);
        zvlApplication()->HelpFile = Dir.File("help.txt");
    }
    void TearDown() override
    {
        setenv("PATH", OldPath.c_str(), 1);
        zvlApplication()->HelpFile.clear();
        Free(Form);
    }
    // Puts a viewer on the search path that writes its arguments, one a line.
    void InstallViewer()
    {
        const std::string Out = Dir.File("args");
        Dir.Write("nemora", "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + Out + ".tmp'\nmv '" + Out + ".tmp' '" + Out +
                                 "'\n");
        chmod(Dir.File("nemora").c_str(), 0755);
        setenv("PATH", (Dir.Path() + ":" + OldPath).c_str(), 1);
    }
    std::string ViewerArgs()
    {
        const std::string Out = Dir.File("args");
        struct stat St;
        EXPECT_TRUE(zvltest::WaitFor([&] { return stat(Out.c_str(), &St) == 0; }, [] { zvl::ReapChildren(); }));
        std::string Args = zvltest::ReadFile(Out);
        std::remove(Out.c_str());
        return Args;
    }
    void PressF1() { Send(DeepestActiveWidget(), ZVL_MSG_KEYPRESS, Key(kcF1)); }

    zvltest::TempDir Dir;
    std::string OldPath;
    TzvlForm* Form = nullptr;
    TzvlWidget* Edit = nullptr;
};

TEST_F(HelpTest, F1StartsTheViewerWithTheHelpFileAndTheWidgetsHelp)
{
    InstallViewer();
    EXPECT_EQ(zvlApplication()->HelpViewerPath(), "nemora");
    const std::string H = Dir.File("help.txt");

    Edit->SetHelpContext(12);
    PressF1();
    EXPECT_EQ(ViewerArgs(), H + "\n-n\n12\n");

    // A keyword with blanks and shell characters arrives as one argument.
    Edit->SetHelpKeyword("open; rm -rf $HOME");
    PressF1();
    EXPECT_EQ(ViewerArgs(), H + "\n-s\nopen; rm -rf $HOME\n");

    // Nothing of its own: the parent's, here the form's context 0.
    Edit->SetHelpKeyword("");
    Form->SetHelpContext(0);
    PressF1();
    EXPECT_EQ(ViewerArgs(), H + "\n");

    // Without an existing help file, F1 is not taken; the request itself
    // starts the viewer alone.
    zvlApplication()->HelpFile = Dir.File("missing.txt");
    EXPECT_TRUE(zvlApplication()->ShowKeywordHelp("x"));
    EXPECT_EQ(ViewerArgs(), "\n");
}

TEST_F(HelpTest, AFormsOnHelpMayTakeTheRequest)
{
    InstallViewer();
    std::vector<std::int32_t> Contexts;
    Form->OnHelp = [&](THelpType, std::int32_t C, const std::string&, const std::string& File, bool& Handled) {
        EXPECT_EQ(File, Dir.File("help.txt"));
        Contexts.push_back(C);
        Handled = true;
        return true;
    };
    Form->SetHelpContext(7);
    PressF1();
    EXPECT_EQ(Contexts, std::vector<std::int32_t>{7});
}

TEST_F(HelpTest, AMissingViewerIsReported)
{
    setenv("PATH", Dir.Path().c_str(), 1);  // no nemora anywhere
    const std::string Viewer = zvlApplication()->HelpViewerPath();
    EXPECT_NE(Viewer.find('/'), std::string::npos);
    EXPECT_EQ(Viewer.substr(Viewer.size() - 7), "/nemora");
    Edit->SetHelpContext(3);
    try {
        PressF1();
        ADD_FAILURE() << "no exception";
    } catch (const EZorvelUserFeedbackException& E) {
        EXPECT_STREQ(E.what(), "Failed to find the help viewer.");
    }
}

} // namespace
