// The hand-off between two starts of the designer, each a child process
// under one program name with its own temporary and settings folders: a
// second start hands its argument over without a display and ends with 0,
// the running designer acts on it, planted files are left alone, a second
// start nobody answers says so and becomes a designer itself, and the close
// of the bar hides the designer only while an IDE runs.
#include "app_handoff.h"
#include "zvl_program.h"
#include "zvl_testutil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>

// Last: Xlib's macros.
#include "app_programtest.h"

ZVL_USE_XVFB();

namespace {

using namespace progtest;
using zvltest::WaitFor;

// Both starts run under this name, of this test run alone.
const std::string ProgramName = zvltest::PrivateProgramName("lmx_e2e_designer");

// The designer's start-up and main loop, built into a test program of its own.
fs::path HandOffProgramPath() { return fs::read_symlink("/proc/self/exe").parent_path() / "app_test_handoff_program"; }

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
    // folder; without a display when AWithDisplay is false. ATemp is its
    // TMPDIR below the test's folder; its standard error goes to Errors().
    TChild Start(std::optional<std::string> AArg, bool AWithDisplay = true, const std::string& AFolder = "work",
                 const std::string& ATemp = "tmp")
    {
        if (FProgram.empty()) FProgram = zvltest::PrivateProgram(HandOffProgramPath().string(), Dir.Path(), ProgramName);
        zvltest::TPrivateFolders Folders(Dir.Path());
        std::vector<std::string> Env = {"DISPLAY=" + zvltest::XvfbDisplayName(), "TMPDIR=" + Dir.File(ATemp),
                                        "LMX_E2E_CHILD=" + AArg.value_or(""), "LMX_E2E_TICKS=" + Ticks()};
        const int Err = open(Errors().c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        struct TClose {
            int F;
            ~TClose() { if (F >= 0) close(F); }
        } CloseErr{Err};
        const std::string WorkDir = Dir.File(AFolder);
        std::string Filter = "--gtest_filter=HandOffProgram.RunsOnlyAsAChild";
        char* Argv[] = {FProgram.data(), Filter.data(), nullptr};
        TChild C;
        C.Pid = fork();
        if (C.Pid == 0) {
            Folders.Apply();
            for (std::string& V : Env) putenv(V.data());
            if (!AWithDisplay) unsetenv("DISPLAY");
            if (Err >= 0) dup2(Err, 2);
            if (chdir(WorkDir.c_str()) != 0) _exit(126);
            execv(FProgram.c_str(), Argv);
            _exit(127);
        }
        return C;
    }

    // The first designer, up with its bar shown and its poll running.
    void StartFirst()
    {
        ASSERT_TRUE(fs::exists(HandOffProgramPath())) << HandOffProgramPath();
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
    std::string Errors() const { return Dir.File("stderr"); }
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

    void CloseBar() { SendClose(X, Main); }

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
    // Said once on standard error, however many ticks find it.
    WaitTwoTicks();
    const std::string Said = zvltest::ReadFile(Errors());
    const std::size_t At = Said.find(HandOffFile() + ": ");
    EXPECT_NE(At, std::string::npos) << Said;
    EXPECT_EQ(Said.find(HandOffFile() + ": ", At + 1), std::string::npos) << Said;
    EXPECT_NE(Said.find("ignored"), std::string::npos) << Said;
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

// A second start whose temporary folder no running designer polls: nobody
// takes its text, so it says so and opens the unit as a designer of its
// own; a word only a running designer can obey ends it with 1.
TEST_F(HandOffProgram, ASecondStartNobodyAnswersSaysSoAndBecomesADesigner)
{
    StartFirst();
    fs::create_directories(Dir.File("tmp2"));
    fs::copy_file(SampleUnit(), Dir.File("work/contacts.pas"));

    TChild Word = Start("hideit", false, "work", "tmp2");
    ASSERT_TRUE(WaitFor([&] { return Word.Ended(); }));
    EXPECT_TRUE(Word.ExitedWith(1)) << "status " << Word.ExitState;
    EXPECT_NE(zvltest::ReadFile(Errors()).find("no running designer took"), std::string::npos)
        << zvltest::ReadFile(Errors());
    EXPECT_FALSE(fs::exists(Dir.File("tmp2/.postit.tmp")));
    ASSERT_TRUE(zvltest::Mapped(X.Dpy(), Main)) << "the word reached the first designer";

    TChild Own = Start("contacts.pas", true, "work", "tmp2");
    Window Contacts = 0;
    ASSERT_TRUE(WaitFor([&] { return (Contacts = FindByName(X.Dpy(), X.Root(), "Contacts")) || Own.Ended(); }));
    EXPECT_GT(Own.Pid, 0) << "status " << Own.ExitState;
    EXPECT_NE(zvltest::ReadFile(Errors()).find("starting a designer of its own"), std::string::npos)
        << zvltest::ReadFile(Errors());
    Own.Kill();
    EXPECT_FALSE(First.Ended());
}

// The temporary folder is shared with other users, as /tmp is, and another
// user planted entries at the hand-off file's name: the hand-off goes on
// through this user's private folder, and nothing planted is acted on,
// followed or shown.
TEST_F(HandOffProgram, EntriesPlantedInASharedTemporaryFolderAreIgnored)
{
    if (getuid() != 0) GTEST_SKIP() << "needs root to act as another user";
    ASSERT_EQ(chmod(Dir.Path().c_str(), 0755), 0);
    fs::create_directories(Dir.File("tmp"));
    ASSERT_EQ(chmod(Dir.File("tmp").c_str(), 01777), 0);
    {
        zvltest::AsUser Other(65534);
        fs::create_directory(Dir.File("tmp/.postit.tmp"));
        std::ofstream(Dir.File("tmp/.postit.tmp/x")) << "quit\n";
    }
    StartFirst();
    fs::create_directories(Dir.File("other"));
    fs::copy_file(SampleUnit(), Dir.File("other/contacts.pas"));
    HandOver("contacts.pas", "other");
    Window Contacts = 0;
    ASSERT_TRUE(WaitFor([&] { return (Contacts = FindByName(X.Dpy(), X.Root(), "Contacts")) || First.Ended(); }));
    ASSERT_GT(First.Pid, 0) << "status " << First.ExitState;
    EXPECT_TRUE(fs::is_directory(Dir.File("tmp/.postit.tmp")));
    struct stat St {};
    ASSERT_EQ(lstat(Dir.File("tmp/" + lmx::PrivateFolderName(getuid())).c_str(), &St), 0);
    EXPECT_EQ(St.st_mode & 0777, 0700u);
}

} // namespace
