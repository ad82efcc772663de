// The debug log's target is chosen once per run, so each case runs the
// toolkit's start-up in a child process of its own, without a display.
#include "zvl_main.h"
#include "zvl_testutil.h"
#include "zvl_utils.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>

namespace {

// Runs the start-up with <application name>_debuglog set to Name (unset when
// empty), writes two log lines and shuts down; returns the child's output.
std::string RunLogging(const std::string& Name, const std::string& Dir = "")
{
    int Pipe[2];
    if (pipe(Pipe) != 0) return "pipe failed";
    const pid_t Pid = fork();
    if (Pid == 0) {
        dup2(Pipe[1], STDOUT_FILENO);
        close(Pipe[0]);
        unsetenv("DISPLAY");
        const std::string Var = ApplicationNameText() + "_debuglog";
        if (Name.empty()) unsetenv(Var.c_str());
        else setenv(Var.c_str(), Name.c_str(), 1);
        if (!Dir.empty() && chdir(Dir.c_str()) != 0) _exit(3);
        zvl::InitMainUnit();
        zvlApplication()->WriteDebugLine("first\r\nsecond\rthird");
        zvlApplication()->WriteDebugPair("key", "value");
        zvl::DoneMainUnit();
        _exit(0);
    }
    close(Pipe[1]);
    std::string Out;
    char Buf[512];
    ssize_t N;
    while ((N = read(Pipe[0], Buf, sizeof Buf)) > 0) Out.append(Buf, static_cast<std::size_t>(N));
    close(Pipe[0]);
    int ChildStatus = 0;
    waitpid(Pid, &ChildStatus, 0);
    return Out;
}

const std::string Lines = "first\nsecond\nthird\nkey value\n";
const std::string NoDisplay = "EZorvelException: Zorvel-X11: Could not open the display. Is your X11 server running?\n";

TEST(DebugLog, AppendsToTheNamedFileAcrossRuns)
{
    zvltest::TempDir D;
    EXPECT_EQ(RunLogging(D.File("log.txt")), NoDisplay);
    EXPECT_EQ(RunLogging(D.File("log.txt")), NoDisplay);
    EXPECT_EQ(zvltest::ReadFile(D.File("log.txt")), Lines + Lines);
}

TEST(DebugLog, ARelativeNameIsTakenFromTheCurrentDirectory)
{
    zvltest::TempDir D;
    RunLogging("rel.txt", D.Path());
    EXPECT_EQ(zvltest::ReadFile(D.File("rel.txt")), Lines);
}

TEST(DebugLog, WithoutAUsableFileTheLinesGoToStandardOutput)
{
    zvltest::TempDir D;
    EXPECT_EQ(RunLogging(""), NoDisplay + Lines);
    EXPECT_EQ(RunLogging(D.File("missing/log.txt")), NoDisplay + Lines);
    // A directory of that name exists: it cannot be opened as the log.
    ASSERT_EQ(mkdir(D.File("taken").c_str(), 0700), 0);
    EXPECT_EQ(RunLogging(D.File("taken")), "Cannot open file: " + D.File("taken") + "\n\n" + NoDisplay + Lines);
}

} // namespace
