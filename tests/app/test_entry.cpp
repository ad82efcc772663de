// What the program does with its first argument, by the two settings and
// whether the argument names a file: one table over the whole choice.
#include "app_startup.h"

#include "zvl_fpc.h"
#include "zvl_testutil.h"
#include "rtl_process.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using lmx::DecideStart;
using lmx::TStartDecision;

struct TCase {
    const char* What;
    std::string A;
    int IDE;
    bool RunOnlyOnce;
    bool Exists;
    TStartDecision Want;
};

// Fields: CheckInstance, HandOnText, PostToSelf, SingleInstanceActive, OpenDirectly, TerminateAfterFirstTurn.
TStartDecision Check(const std::string& Text, bool Self = true) { return {true, Text, Self, true, false, false}; }
const TStartDecision Direct{false, "", false, false, true, false};
const TStartDecision Empty{false, "", false, false, false, false};
const TStartDecision Ends{false, "", false, true, false, true};
const TStartDecision Ignored{false, "", false, true, false, false};

TEST(StartDecision, EveryArgumentBySettings)
{
    const TCase Cases[] = {
        {"no argument, defaults", "", 3, true, false, Check("")},
        {"show words are trimmed", "  showit  ", 3, true, false, Check("showit")},
        {"hide word with stand-alone mode", "hideit", 0, true, false, Check("hideit")},
        {"show word without single instance ends after a turn", "  showit  ", 3, false, false, Ends},
        {"quit is compared untrimmed", " quit", 3, false, false, Ignored},
        {"quit handed on as typed", "quit", 3, true, false, Check("quit")},
        {"closeall without single instance", "closeall", 2, false, false, Ends},
        {"unit with an IDE handed on as typed", "./u.pas", 3, true, true, Check("./u.pas")},
        {"unit with an IDE, no single instance", "u.pas", 1, false, true, Direct},
        {"blank argument, no single instance", "   ", 3, false, false, Empty},
        // A mistyped name or a toolkit parameter never skips the instance check.
        {"missing file with an IDE", "nosuch.pas", 3, true, false, Check("")},
        {"toolkit parameter first", "-style", 3, true, false, Check("")},
        {"missing file, no single instance", "nosuch.pas", 3, false, false, Ignored},
        {"stand-alone, quit becomes clear", "quit", 0, true, false, Check("clear")},
        {"stand-alone unit opened here, handed on by a second start", "u.pas", 0, true, true,
         {true, "u.pas", false, true, true, false}},
        {"stand-alone unit, no single instance", "u.pas", 0, false, true, Direct},
        {"stand-alone, no argument, no single instance", "", 0, false, false, Empty},
    };
    for (const TCase& C : Cases)
        EXPECT_EQ(DecideStart(C.A, C.IDE, C.RunOnlyOnce, C.Exists), C.Want) << C.What;
}

// The sample unit that the run command opens is a real program: it
// compiles against the toolkit's units that the build generates.
TEST(SampleUnit, CompilesWithFreePascal)
{
    const std::string Fpc = zvl::FindProgram("fpc");
    if (Fpc.empty()) GTEST_SKIP() << "fpc is not installed";
    const std::filesystem::path Top = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
    zvltest::TempDir Out;
    std::string Log;
    EXPECT_EQ(zvl::RunProcess({Fpc, "-Fu" + zvltest::PascalUnitDir(), "-FE" + Out.Path(),
                               (Top / "examples/units/contacts.pas").string()},
                              &Log),
              0)
        << Log;
    EXPECT_TRUE(std::filesystem::exists(Out.File("contacts")));
}

} // namespace
