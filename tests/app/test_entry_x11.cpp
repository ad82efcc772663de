// The formwright program itself, run as a child process on the private X
// server under a name and with folders of its own: it starts on the sample
// unit with a fresh configuration, shows its bar and both designed forms,
// and a close from the window manager ends it with exit code 0 after it
// wrote its settings and the bar's geometry.
#include "zvl_program.h"
#include "zvl_testutil.h"
#include "zvl_xtest.h"
#include "zvl_xvfb.h"

#include "rtl_inifiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

// Last: Xlib's macros.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

ZVL_USE_XVFB();

namespace {

namespace fs = std::filesystem;
using zvltest::WaitFor;

const std::string MainTitle = "Zorvel Formwright v1.0.0 64 bit";

fs::path ProgramPath() { return fs::read_symlink("/proc/self/exe").parent_path().parent_path().parent_path() / "app/main/formwright"; }

fs::path SampleUnit() { return fs::path(__FILE__).parent_path().parent_path().parent_path() / "examples/units/contacts.pas"; }

std::string WindowName(Display* D, Window W)
{
    char* Name = nullptr;
    if (!XFetchName(D, W, &Name) || !Name) return {};
    std::string S = Name;
    XFree(Name);
    return S;
}

// The first mapped window below the root (at any depth) whose WM_NAME
// begins with Title (the bar adds the unit's name to its title).
Window FindByName(Display* D, Window Parent, const std::string& Title)
{
    Window Root, Up, *Kids = nullptr;
    unsigned N = 0;
    if (!XQueryTree(D, Parent, &Root, &Up, &Kids, &N)) return 0;
    Window Found = 0;
    for (unsigned I = 0; I < N && !Found; ++I)
        if (WindowName(D, Kids[I]).rfind(Title, 0) == 0 && zvltest::Mapped(D, Kids[I])) Found = Kids[I];
    for (unsigned I = 0; I < N && !Found; ++I) Found = FindByName(D, Kids[I], Title);
    if (Kids) XFree(Kids);
    return Found;
}

// Windows of the other program come and go while the tree is walked.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

class FormwrightProgram : public ::testing::Test {
protected:
    void SetUp() override { FOldHandler = XSetErrorHandler(IgnoreErrors); }
    void TearDown() override
    {
        if (FPid > 0) {
            kill(FPid, SIGKILL);
            waitpid(FPid, nullptr, 0);
        }
        XSetErrorHandler(FOldHandler);
    }

    // Under a name of this test alone, so that a designer the same user
    // runs elsewhere is not the instance this one hands its argument to.
    void Start(const std::vector<std::string>& Args)
    {
        if (FProgram.empty()) FProgram = zvltest::PrivateProgram(ProgramPath().string(), Dir.Path(),
                                                                 zvltest::PrivateProgramName("formwright"));
        zvltest::TPrivateFolders Folders(Dir.Path());
        std::string Display = "DISPLAY=" + zvltest::XvfbDisplayName();
        std::vector<char*> Argv{FProgram.data()};
        std::vector<std::string> Copies = Args;
        for (std::string& A : Copies) Argv.push_back(A.data());
        Argv.push_back(nullptr);
        FPid = fork();
        ASSERT_GE(FPid, 0);
        if (FPid == 0) {
            putenv(Display.data());
            Folders.Apply();
            execv(FProgram.c_str(), Argv.data());
            _exit(127);
        }
    }

    // True once the child ended; its status then in FStatus.
    bool Ended()
    {
        if (FPid <= 0) return true;
        if (waitpid(FPid, &FStatus, WNOHANG) != FPid) return false;
        FPid = -1;
        return true;
    }

    std::string SettingsPath() const
    {
        for (const auto& E : fs::recursive_directory_iterator(Dir.File("config")))
            if (E.path().extension() == ".ini") return E.path().string();
        return {};
    }

    zvltest::TempDir Dir;
    std::string FProgram;
    zvltest::XClient X;
    XErrorHandler FOldHandler = nullptr;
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
