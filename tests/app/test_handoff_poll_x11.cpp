// The hand-off inside one designer: the first instance's own argument, the
// poll that hands each text to its handler, a read error shown once while
// the poll goes on, and "quit" stopping the poll from inside a tick.
#include "app_handoff.h"
#include "rtl_exceptions.h"
#include "rtl_fileutils.h"
#include "zvl_main.h"
#include "zvl_testutil.h"
#include "zvl_timers.h"
#include "zvl_xvfb.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

ZVL_USE_XVFB();

namespace {

namespace fs = std::filesystem;

class Environment : public ::testing::Environment {
public:
    void SetUp() override { zvlApplication()->Initialize(); }
    void TearDown() override { zvl::DoneMainUnit(); }
};
::testing::Environment* const Env = ::testing::AddGlobalTestEnvironment(new Environment);

class HandOffPoll : public ::testing::Test {
protected:
    void SetUp() override
    {
        Arguments("");
        // TEMP comes first; TMPDIR stays the scratch folders' parent.
        unsetenv("TMP");
        setenv("TEMP", Dir.Path().c_str(), 1);
    }
    void TearDown() override
    {
        lmx::ResetHandOff();
        unsetenv("TEMP");
        const std::string Name = "handoff_poll_" + std::to_string(getpid());
        const char* Argv[] = {Name.c_str()};
        zvl::SetProgramArguments(1, Argv);
    }
    void Arguments(const std::string& AFirst)
    {
        // A name of this run alone: a designer test elsewhere never counts.
        Args = {"handoff_poll_" + std::to_string(getpid()), AFirst};
        const char* Argv[] = {Args[0].c_str(), Args[1].c_str()};
        zvl::SetProgramArguments(2, Argv);
    }
    std::string File() const { return Dir.File(".postit.tmp"); }

    zvltest::TempDir Dir;
    std::vector<std::string> Args;
};

TEST_F(HandOffPoll, FirstInstancePostsItsOwnArgumentOnly)
{
    const std::string Cwd = GetCurrentDir();
    const std::string Unit = Cwd + (Cwd.back() == '/' ? "" : "/") + "a unit.pas";
    struct TCase {
        std::string Arg, Text;
        bool PostToSelf;
        std::optional<std::string> Written; // none: no file
    };
    const TCase Cases[] = {
        {"showit", "showit", true, "showit\n"},
        {"a unit.pas", "a unit.pas", true, Unit + "\n"},
        {"a unit.pas", "a unit.pas", false, std::nullopt},
        {"x", "clear", true, std::nullopt},
        {"", "", true, std::nullopt},
    };
    for (const TCase& C : Cases) {
        Arguments(C.Arg);
        fs::remove(File());
        EXPECT_EQ(lmx::RunOnce(C.Text, C.PostToSelf), lmx::THandOn::First) << C.Arg;
        ASSERT_NE(lmx::OncePost(), nullptr);
        if (C.Written)
            EXPECT_EQ(zvltest::ReadFile(File()), *C.Written) << C.Arg;
        else
            EXPECT_FALSE(fs::exists(File())) << C.Arg;
    }
}

TEST_F(HandOffPoll, EachTextReachesTheHandlerOnce)
{
    lmx::RunOnce("");
    lmx::InitPostListener();
    std::vector<std::string> Got;
    lmx::StartPostListener([&](TObject*) { Got.push_back(lmx::ReceivedText()); }, 500);
    ASSERT_TRUE(lmx::PollTimer()->Enabled());
    EXPECT_EQ(lmx::PollTimer()->Interval(), 500);

    lmx::PollPostFile(nullptr); // no file: nothing
    lmx::WriteHandOffFile(File(), "hideit");
    lmx::PollPostFile(nullptr);
    lmx::PollPostFile(nullptr); // read and removed: not again
    lmx::WriteHandOffFile(File(), "showit");
    lmx::PollPostFile(nullptr);
    EXPECT_EQ(Got, (std::vector<std::string>{"hideit", "showit"}));
    EXPECT_TRUE(lmx::PollTimer()->Enabled());
}

TEST_F(HandOffPoll, ReadErrorIsRaisedOnceAndThePollGoesOn)
{
    lmx::RunOnce("");
    lmx::InitPostListener();
    int Calls = 0;
    lmx::StartPostListener([&](TObject*) { ++Calls; }, 500);
    // The folder is a file: every open fails with the same error.
    Dir.Write("notadir", "");
    setenv("TEMP", Dir.File("notadir").c_str(), 1);
    EXPECT_THROW(lmx::PollPostFile(nullptr), EInOutError);
    EXPECT_TRUE(lmx::PollTimer()->Enabled());
    EXPECT_NO_THROW(lmx::PollPostFile(nullptr));
    EXPECT_TRUE(lmx::PollTimer()->Enabled());

    setenv("TEMP", Dir.Path().c_str(), 1);
    lmx::WriteHandOffFile(File(), "showit");
    lmx::PollPostFile(nullptr);
    EXPECT_EQ(Calls, 1);
}

TEST_F(HandOffPoll, StoppedFromInsideATickStaysStopped)
{
    lmx::RunOnce("");
    lmx::InitPostListener();
    bool RunningInTick = false;
    lmx::StartPostListener(
        [&](TObject*) {
            RunningInTick = lmx::PostListenerRunning();
            lmx::StopPostListener();
        },
        500);
    EXPECT_TRUE(lmx::PostListenerRunning());
    lmx::WriteHandOffFile(File(), "quit");
    lmx::PollPostFile(nullptr);
    EXPECT_TRUE(RunningInTick); // the timer is off during the tick, the poll is not
    EXPECT_FALSE(lmx::PollTimer()->Enabled());
    EXPECT_FALSE(lmx::PostListenerRunning());
}

} // namespace
