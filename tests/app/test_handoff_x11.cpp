// The hand-off between two starts of the designer, each a child process
// under one program name with its own temporary and settings folders: a
// second start hands its argument over without a display and ends with 0,
// the running designer acts on it, planted files are left alone, and the
// close of the bar hides the designer only while an IDE runs.
#include "zvl_program.h"
#include "zvl_testutil.h"
#include "zvl_xtest.h"
#include "zvl_xvfb.h"

#include "lmx_handoff.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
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
// Both starts run under this name, of this test run alone.
const std::string ProgramName = zvltest::PrivateProgramName("lmx_e2e_designer");

fs::path ProgramPath() { return fs::read_symlink("/proc/self/exe").parent_path() / "app_test_handoff_program"; }
fs::path SampleUnit() { return fs::path(__FILE__).parent_path().parent_path().parent_path() / "examples/units/contacts.pas"; }

std::string WindowName(Display* D, Window W)
{
    char* Name = nullptr;
    if (!XFetchName(D, W, &Name) || !Name) return {};
    std::string S = Name;
    XFree(Name);
    return S;
}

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

int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

struct TChild {
    pid_t Pid = -1;
    int ExitState = 0;
    // True once it ended; its status then in ExitState.
    bool Ended()
    {
        if (Pid <= 0) return true;
        if (waitpid(Pid, &ExitState, WNOHANG) != Pid) return false;
        Pid = -1;
        return true;
    }
    bool ExitedWith(int ACode) const { return WIFEXITED(ExitState) && WEXITSTATUS(ExitState) == ACode; }
    void Kill()
    {
        if (Pid <= 0) return;
        kill(Pid, SIGKILL);
        waitpid(Pid, nullptr, 0);
        Pid = -1;
    }
};

class HandOffProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        FOldHandler = XSetErrorHandler(IgnoreErrors);
        fs::create_directories(Dir.File("work"));
    }
    void TearDown() override
    {
        First.Kill();
        Decoy.Kill();
        XSetErrorHandler(FOldHandler);
    }

    // Starts the program with an argument (none when nullopt), in the work
    // folder; without a display when AWithDisplay is false.
    TChild Start(std::optional<std::string> AArg, bool AWithDisplay = true, const std::string& AFolder = "work")
    {
        if (FProgram.empty()) FProgram = zvltest::PrivateProgram(ProgramPath().string(), Dir.Path(), ProgramName);
        zvltest::TPrivateFolders Folders(Dir.Path());
        std::vector<std::string> Env = {"DISPLAY=" + zvltest::XvfbDisplayName(),
                                        "LMX_E2E_CHILD=" + AArg.value_or(""), "LMX_E2E_TICKS=" + Ticks()};
        const std::string WorkDir = Dir.File(AFolder);
        std::string Filter = "--gtest_filter=HandOffProgram.RunsOnlyAsAChild";
        char* Argv[] = {FProgram.data(), Filter.data(), nullptr};
        TChild C;
        C.Pid = fork();
        if (C.Pid == 0) {
            Folders.Apply();
            for (std::string& V : Env) putenv(V.data());
            if (!AWithDisplay) unsetenv("DISPLAY");
            if (chdir(WorkDir.c_str()) != 0) _exit(126);
            execv(FProgram.c_str(), Argv);
            _exit(127);
        }
        return C;
    }

    // The first designer, up with its bar shown and its poll running.
    void StartFirst()
    {
        ASSERT_TRUE(fs::exists(ProgramPath())) << ProgramPath();
        First = Start(std::nullopt);
        ASSERT_TRUE(WaitFor([&] { return (Main = FindByName(X.Dpy(), X.Root(), MainTitle)) || First.Ended(); }));
        ASSERT_GT(First.Pid, 0) << "the designer ended early, status " << First.ExitState;
        ASSERT_TRUE(WaitFor([&] { return TickCount() > 0; }));
    }

    // A second start that hands AArg over and ends with 0.
    void HandOver(const std::string& AArg, const std::string& AFolder = "work")
    {
        TChild Second = Start(AArg, false, AFolder);
        ASSERT_TRUE(WaitFor([&] { return Second.Ended(); }));
        EXPECT_TRUE(Second.ExitedWith(0)) << AArg << ": status " << Second.ExitState;
    }

    std::string Ticks() const { return Dir.File("ticks"); }
    std::size_t TickCount() const
    {
        std::error_code E;
        const auto N = fs::file_size(Ticks(), E);
        return E ? 0 : N;
    }
    // Two more ticks after now: a whole poll has looked at the file since.
    void WaitTwoTicks()
    {
        const std::size_t Now = TickCount();
        ASSERT_TRUE(WaitFor([&] { return TickCount() >= Now + 2 || First.Ended(); }));
    }
    std::string HandOffFile() const { return Dir.File("tmp/.postit.tmp"); }

    void CloseBar()
    {
        XEvent E{};
        E.xclient.type = ClientMessage;
        E.xclient.window = Main;
        E.xclient.message_type = X.Atom("WM_PROTOCOLS");
        E.xclient.format = 32;
        E.xclient.data.l[0] = long(X.Atom("WM_DELETE_WINDOW"));
        E.xclient.data.l[1] = CurrentTime;
        XSendEvent(X.Dpy(), Main, False, NoEventMask, &E);
        X.Sync();
    }

    static bool IDERunning()
    {
        const auto L = lmx::GetProcessList();
        return lmx::ListHasName(L, "typhon") || lmx::ListHasName(L, "lazarus") || lmx::ListHasName(L, "orbix");
    }

    zvltest::TempDir Dir;
    std::string FProgram;
    zvltest::XClient X;
    XErrorHandler FOldHandler = nullptr;
    TChild First, Decoy;
    Window Main = 0;
};

TEST_F(HandOffProgram, SecondStartHandsAUnitOverAndQuitEndsTheFirst)
{
    StartFirst();
    // Named relative to the second start's folder, which is not the first's.
    fs::create_directories(Dir.File("other"));
    fs::copy_file(SampleUnit(), Dir.File("other/contacts.pas"));
    HandOver("contacts.pas", "other");
    Window Contacts = 0;
    ASSERT_TRUE(WaitFor([&] { return (Contacts = FindByName(X.Dpy(), X.Root(), "Contacts")) || First.Ended(); }));
    ASSERT_GT(First.Pid, 0) << "status " << First.ExitState;

    HandOver("quit");
    ASSERT_TRUE(WaitFor([&] { return First.Ended(); }));
    EXPECT_TRUE(First.ExitedWith(0)) << First.ExitState;
    EXPECT_FALSE(fs::exists(HandOffFile()));
}

TEST_F(HandOffProgram, SecondStartWithoutArgumentWritesNothing)
{
    StartFirst();
    HandOver("");
    EXPECT_FALSE(fs::exists(HandOffFile()));
    EXPECT_FALSE(First.Ended());
}

TEST_F(HandOffProgram, PlantedLinkAndOtherUsersFileAreLeftAlone)
{
    StartFirst();
    Dir.Write("tmp/quit.txt", "quit\n");
    fs::create_symlink(Dir.File("tmp/quit.txt"), HandOffFile());
    WaitTwoTicks();
    EXPECT_FALSE(First.Ended()) << "a planted link was acted on";
    EXPECT_TRUE(fs::is_symlink(HandOffFile()));
    fs::remove(HandOffFile());

    if (getuid() == 0) {
        Dir.Write("tmp/.postit.tmp", "quit\n");
        ASSERT_EQ(chown(HandOffFile().c_str(), 65534, 65534), 0);
        WaitTwoTicks();
        EXPECT_FALSE(First.Ended()) << "another user's file was acted on";
        EXPECT_TRUE(fs::exists(HandOffFile()));
    }
}

TEST_F(HandOffProgram, CloseHidesWhileAnIDERunsAndEndsWithout)
{
    if (IDERunning()) GTEST_SKIP() << "a process named like an IDE already runs";
    StartFirst();
    // A decoy: a sleeping process whose command names an IDE.
    fs::create_directories(Dir.File("ide"));
    const std::string Name = Dir.File("ide/typhon");
    Decoy.Pid = fork();
    if (Decoy.Pid == 0) {
        const char* Argv[] = {Name.c_str(), "600", nullptr};
        execv("/bin/sleep", const_cast<char* const*>(Argv));
        _exit(127);
    }
    ASSERT_TRUE(WaitFor([&] { return IDERunning(); }));

    CloseBar();
    ASSERT_TRUE(WaitFor([&] { return !zvltest::Mapped(X.Dpy(), Main) || First.Ended(); }));
    WaitTwoTicks();
    EXPECT_FALSE(First.Ended()) << "status " << First.ExitState;

    // Shown again by a hand-off, then closed with no IDE left: it ends.
    HandOver("showit");
    ASSERT_TRUE(WaitFor([&] { return (Main = FindByName(X.Dpy(), X.Root(), MainTitle)) || First.Ended(); }));
    ASSERT_GT(First.Pid, 0) << "status " << First.ExitState;
    Decoy.Kill();
    ASSERT_FALSE(IDERunning());
    CloseBar();
    ASSERT_TRUE(WaitFor([&] { return First.Ended(); }));
    EXPECT_TRUE(First.ExitedWith(0)) << First.ExitState;
}

} // namespace
