// The formwright program itself, run as a child process on the private X
// server under a name and with folders of its own: it starts on the sample
// unit with a fresh configuration, shows its bar and both designed forms, and a close
// from the window manager ends it with exit code 0 after it wrote its
// settings and the bar's geometry.
#include "rtl_inifiles.h"

#include <gtest/gtest.h>

#include <string>

// Last: Xlib's macros.
#include "app_programtest.h"

ZVL_USE_XVFB();

namespace {

using namespace progtest;
using zvltest::WaitFor;

class FormwrightProgram : public ::testing::Test {
protected:
    void SetUp() override { FOldHandler = XSetErrorHandler(IgnoreErrors); }
    void TearDown() override
    {
        FChild.Kill();
        XSetErrorHandler(FOldHandler);
    }

    void Start(const std::vector<std::string>& Args)
    {
        FChild = Run.Start(Args);
        FPid = FChild.Pid;
        ASSERT_GE(FPid, 0);
    }

    // True once the child ended; its status then in FStatus.
    bool Ended()
    {
        const bool E = FChild.Ended();
        FStatus = FChild.ExitState;
        FPid = FChild.Pid;
        return E;
    }

    std::string SettingsPath() const { return Run.WrittenSettings(); }

    TProgramRun Run;
    const zvltest::TempDir& Dir = Run.Dir;
    zvltest::XClient X;
    XErrorHandler FOldHandler = nullptr;
    TChild FChild;
    pid_t FPid = -1;
    int FStatus = 0;
};

TEST_F(FormwrightProgram, StartsOnTheSampleAndEndsCleanlyWhenTheBarIsClosed)
{
    ASSERT_TRUE(fs::exists(ProgramPath())) << ProgramPath();
    const std::string Unit = Dir.File("contacts.pas");
    fs::copy_file(SampleUnit(), Unit);
    Start({Unit});

    Display* D = X.Dpy();
    Window Main = 0, Contacts = 0, Details = 0;
    ASSERT_TRUE(WaitFor([&] {
        Main = FindByName(D, X.Root(), MainTitle);
        Contacts = FindByName(D, X.Root(), "Contacts");
        Details = FindByName(D, X.Root(), "Contact details");
        return (Main && Contacts && Details) || Ended();
    })) << "bar " << Main << ", forms " << Contacts << " " << Details;
    ASSERT_GT(FPid, 0) << "the program ended early, status " << FStatus;

    XWindowAttributes A;
    ASSERT_TRUE(XGetWindowAttributes(D, Main, &A));
    EXPECT_EQ(A.width, 842);
    EXPECT_EQ(A.height, 92);

    SendClose(X, Main);
    ASSERT_TRUE(WaitFor([&] { return Ended(); }));
    ASSERT_TRUE(WIFEXITED(FStatus));
    EXPECT_EQ(WEXITSTATUS(FStatus), 0);

    const std::string Ini = SettingsPath();
    ASSERT_FALSE(Ini.empty());
    TIniFile Settings(Ini);
    for (const char* Key : {"Top", "Left", "Height", "Width"})
        EXPECT_TRUE(Settings.ValueExists("frmMainDesignerState", Key)) << Key;
    EXPECT_EQ(Settings.ReadInteger("frmMainDesignerState", "Width", 0), 842);
    for (const char* Key : {"IDE", "RunOnlyOnce", "LyritDir", "EnableAssistive", "MaxUndo"})
        EXPECT_TRUE(Settings.ValueExists("Options", Key)) << Key;
    EXPECT_FALSE(Settings.ReadBool("frmMainState", "FirstLoad", true));
    // The unit was opened, not changed.
    EXPECT_EQ(zvltest::ReadFile(Unit), zvltest::ReadFile(SampleUnit().string()));
}

// With the default IDE setting the bar's quit label only hides the designer,
// for the next start to show it again; a second start with "quit" hands the
// word on, ends at once, and the first designer ends after it.
TEST_F(FormwrightProgram, TheQuitLabelHidesTheDesignerAndASecondStartWithQuitEndsIt)
{
    Start({});
    Display* D = X.Dpy();
    Window Main = 0;
    ASSERT_TRUE(WaitFor([&] { return (Main = FindByName(D, X.Root(), MainTitle)) || Ended(); }));
    ASSERT_GT(FPid, 0) << "the program ended early, status " << FStatus;
    int RootX = 0, RootY = 0;
    Window Child;
    ASSERT_TRUE(XTranslateCoordinates(D, Main, X.Root(), 0, 0, &RootX, &RootY, &Child));
    // The "X" sits at the top of the grip strip.
    zvltest::MovePointer(D, RootX + 7, RootY + 9);
    zvltest::ClickButton(D, 1);
    ASSERT_TRUE(WaitFor([&] { return !FindByName(D, X.Root(), MainTitle) || Ended(); }));
    ASSERT_GT(FPid, 0) << "hidden, not ended: the hand-off can show it again";

    TChild Second = Run.Start({"quit"});
    ASSERT_TRUE(WaitFor([&] { return Second.Ended(); }));
    EXPECT_TRUE(Second.ExitedWith(0)) << Second.ExitState;
    ASSERT_TRUE(WaitFor([&] { return Ended(); }));
    ASSERT_TRUE(WIFEXITED(FStatus));
    EXPECT_EQ(WEXITSTATUS(FStatus), 0);
}

} // namespace
