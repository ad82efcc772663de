/*
 * Runs real programs to check how children are started: exit status, arguments, inherited
 * descriptors and the search on PATH. RunProcess waits and can collect the output, while
 * StartProcess returns a pid at once and leaves the finished child to ReapChildren. Small guard
 * classes set up a stray descriptor or another PATH and undo it on scope exit, so that later tests
 * start from the same state.
 */
#include "rtl_process.h"
#include "zvl_testutil.h"
#include "zvl_xtest.h"

#include <gtest/gtest.h>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using zvl::RunProcess;
using zvl::StartProcess;

namespace {

// A descriptor the children must not inherit: open without close-on-exec,
// like the X connection.
class TStrayDescriptor {
public:
    // CheckFd below names the same number in its text, so the two must change together.
    static constexpr int Fd = 57;
    TStrayDescriptor()
    {
        int Raw = open("/dev/null", O_RDONLY);
        // dup2 leaves close-on-exec off on the copy, so the descriptor would pass to a child
        // unless the launcher closes it.
        dup2(Raw, Fd);
        close(Raw);
    }
    ~TStrayDescriptor() { close(Fd); }
};

// The shell replaces $$ with its own pid, so the child inspects its own descriptor table.
const std::string CheckFd = "[ -e /proc/$$/fd/57 ] && echo leaked || echo clean";

// Saves and restores PATH around a test.
class TPathOverride {
public:
    explicit TPathOverride(const std::string& Value)
    {
        const char* Old = std::getenv("PATH");
        // Kept apart from the text because an unset PATH and an empty one must be restored
        // differently.
        FHad = Old != nullptr;
        // Copied at once, since the setenv below may invalidate the pointer from getenv.
        if (Old) FOld = Old;
        setenv("PATH", Value.c_str(), 1);
    }
    ~TPathOverride()
    {
        if (FHad)
            setenv("PATH", FOld.c_str(), 1);
        else
            unsetenv("PATH");
    }

private:
    std::string FOld;
    bool FHad = false;
};

} // namespace

TEST(Process, RunProcessReturnsTheExitStatus)
{
    struct Case {
        std::vector<std::string> Argv;
        int Want;
    };
    // A child ended by a signal reports 128 plus its number, so signal 9 gives 137. A program that
    // cannot be started gives -1, as do an empty list and an empty name.
    const Case Cases[] = {
        {{"true"}, 0},
        {{"false"}, 1},
        {{"sh", "-c", "exit 7"}, 7},
        {{"sh", "-c", "kill -9 $$"}, 128 + 9},
        {{"/nonexistent/program"}, -1},
        {{"no-such-program-zvl"}, -1},
        {{}, -1},
        {{""}, -1},
    };
    for (const auto& C : Cases) {
        std::string Out = "stale";
        EXPECT_EQ(RunProcess(C.Argv, &Out), C.Want) << (C.Argv.empty() ? "(empty)" : C.Argv[0]);
        EXPECT_EQ(RunProcess(C.Argv), C.Want);
    }
}

TEST(Process, ArgumentsReachTheProgramVerbatimWithoutAShell)
{
    std::string Out;
    // printf repeats its format for each argument, so the bars show where each one ended. A shell
    // would have expanded $HOME and * and split at the semicolon.
    ASSERT_EQ(RunProcess({"printf", "%s|", "a b", "$HOME", "'q'", "x;rm -rf y", "*"}, &Out), 0);
    EXPECT_EQ(Out, "a b|$HOME|'q'|x;rm -rf y|*|");
    // Shows that the child's standard input is /dev/null and not that of the test.
    ASSERT_EQ(RunProcess({"readlink", "/proc/self/fd/0"}, &Out), 0);
    EXPECT_EQ(Out, "/dev/null\n");
}

TEST(Process, ChildrenSeeNoOtherDescriptors)
{
    TStrayDescriptor Stray;
    std::string Out;
    ASSERT_EQ(RunProcess({"sh", "-c", CheckFd}, &Out), 0);
    EXPECT_EQ(Out, "clean\n");
    ASSERT_EQ(RunProcess({"sh", "-c", "ls /proc/$$/fd"}, &Out), 0);
    EXPECT_EQ(Out, "0\n1\n2\n") << "not even the output pipe's other end";

    zvltest::TempDir Dir;
    // StartProcess hands back no output, so the child leaves its answer in a file.
    std::string Result = Dir.File("result");
    int Pid = StartProcess({"sh", "-c", CheckFd + " > '" + Result + "'"});
    ASSERT_GT(Pid, 0);
    // The child is gone once ReapChildren has collected it.
    ASSERT_TRUE(zvltest::WaitFor([&] { return kill(Pid, 0) != 0; }, [] { zvl::ReapChildren(); }));
    EXPECT_EQ(zvltest::ReadFile(Result), "clean\n");
    EXPECT_EQ(StartProcess({"no-such-program-zvl"}), -1);
    zvl::ReapChildren();
}

TEST(Process, FindProgramSearchesThePathLikeWhich)
{
    zvltest::TempDir Dir;
    Dir.Write("tool", "#!/bin/sh\necho tool ran \"$@\"\n");
    chmod(Dir.File("tool").c_str(), 0755);
    Dir.Write("plain", "not executable\n");
    mkdir(Dir.File("adir").c_str(), 0755);
    // The directory gets execute bits, so only its being a directory can rule it out.
    chmod(Dir.File("adir").c_str(), 0755);

    // The search has to pass over a directory that does not exist. The system directories stay in,
    // since "sh" is looked up below.
    TPathOverride Path("/nonexistent:" + Dir.Path() + ":/bin:/usr/bin");
    struct Case {
        std::string Name, Want;
    };
    // A name with a slash is checked as a path and not searched for, but it must still be an
    // executable file.
    const Case Cases[] = {
        {"tool", Dir.File("tool")},
        {"plain", ""},
        {"adir", ""},
        {"no-such-program-zvl", ""},
        {"", ""},
        {Dir.File("tool"), Dir.File("tool")},
        {Dir.File("plain"), ""},
    };
    for (const auto& C : Cases) EXPECT_EQ(zvl::FindProgram(C.Name), C.Want) << C.Name;
    EXPECT_NE(zvl::FindProgram("sh"), "");

    std::string Out;
    EXPECT_EQ(RunProcess({"tool", "x"}, &Out), 0) << "programs are searched on PATH";
    EXPECT_EQ(Out, "tool ran x\n");
}

TEST(Process, ListProcessesShowsThisProgram)
{
    // The kernel cuts this name to 15 characters, so the list is compared with it and not with the
    // program's file name.
    std::string Comm = zvltest::ReadFile("/proc/self/comm");
    while (!Comm.empty() && Comm.back() == '\n') Comm.pop_back();
    bool Found = false;
    for (const auto& P : zvl::ListProcesses())
        if (P.Pid == getpid()) {
            Found = true;
            EXPECT_EQ(P.Name, Comm);
        }
    EXPECT_TRUE(Found);
}
