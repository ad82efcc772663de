// The formwright program itself, run as a child process on the private X
// server with its own settings folder: it starts on the sample unit with a
// fresh configuration, shows its bar and both designed forms, and a close
// from the window manager ends it with exit code 0 after it wrote its
// settings and the bar's geometry.
#include "lmx_programtest.h"

#include "rtl_inifiles.h"

ZVL_USE_XVFB();

namespace {

using progtest::FindByName;
using progtest::FormwrightProgram;
using progtest::MainTitle;
using progtest::ProgramPath;
using zvltest::WaitFor;
namespace fs = std::filesystem;

fs::path SampleUnit() { return progtest::SourceRoot() / "examples/units/contacts.pas"; }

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

    XEvent E{};
    E.xclient.type = ClientMessage;
    E.xclient.window = Main;
    E.xclient.message_type = X.Atom("WM_PROTOCOLS");
    E.xclient.format = 32;
    E.xclient.data.l[0] = long(X.Atom("WM_DELETE_WINDOW"));
    E.xclient.data.l[1] = CurrentTime;
    XSendEvent(D, Main, False, NoEventMask, &E);
    X.Sync();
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

    const pid_t First = FPid;
    Start({"quit"});
    const pid_t Second = FPid;
    int SecondStatus = 0;
    ASSERT_TRUE(WaitFor([&] { return waitpid(Second, &SecondStatus, WNOHANG) == Second; }));
    ASSERT_TRUE(WIFEXITED(SecondStatus));
    EXPECT_EQ(WEXITSTATUS(SecondStatus), 0);
    FPid = First;
    ASSERT_TRUE(WaitFor([&] { return Ended(); }));
    ASSERT_TRUE(WIFEXITED(FStatus));
    EXPECT_EQ(WEXITSTATUS(FStatus), 0);
}

} // namespace
