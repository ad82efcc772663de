/*
 * Checks how program arguments become a table of NAME=value lines. The arguments are joined with
 * spaces, cut at every dash and split into an upper-cased name and a value at the first blank;
 * lookups then search that table without regard to case. The last test covers the shared instance,
 * which is built on first use from the arguments set by SetProgramArguments and kept until it is
 * freed, so arguments must be set before the first call.
 */
#include "rtl_fileutils.h"
#include "zvl_cmdlineparams.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

Strings Lines(const TzvlCommandLineParams& P)
{
    Strings L;
    for (int I = 0; I < P.Params.Count(); ++I) L.push_back(P.Params.Get(I));
    return L;
}

} // namespace

TEST(TzvlCommandLineParams, SplitsTheJoinedArgumentsAtDashes)
{
    // Dashes inside a value cut it too: "-style Chrome-silver" gives STYLE=Chrome and SILVER=. In
    // "-style=Motif" no blank ends the name, so all of it is upper-cased and gets a further "=".
    // Pieces left empty by repeated dashes add no line.
    struct Case {
        Strings Args;
        Strings Want;
    } Cases[] = {
        {{"-style", "Motif", "-display", ":1"}, {"STYLE=Motif", "DISPLAY=:1"}},
        {{"-debuglog"}, {"DEBUGLOG="}},
        {{"-style=Motif"}, {"STYLE=MOTIF="}},
        {{"-style", "Chrome-silver"}, {"STYLE=Chrome", "SILVER="}},
        {{"-display", "my-host:0"}, {"DISPLAY=my", "HOST:0="}},
        {{"notes.txt", "-style", "x"}, {"NOTES.TXT=", "STYLE=x"}},
        {{"--style", "\tMotif  ", "-a--"}, {"STYLE=Motif", "A="}},
        {{"-caption", "two words", "here"}, {"CAPTION=two words here"}},
        {{"-Style", "A", "-STYLE", "B"}, {"STYLE=A", "STYLE=B"}},
        {{"---"}, {}},
        {{}, {}},
    };
    for (const Case& C : Cases) {
        auto* P = New<TzvlCommandLineParams>(C.Args);
        EXPECT_EQ(Lines(*P), C.Want) << P->CommandLine;
        Free(P);
    }
}

TEST(TzvlCommandLineParams, LooksNamesUpWithoutCase)
{
    auto* P = New<TzvlCommandLineParams>(Strings{"-style", "Motif", "-debuglog", "-style=Other", "-style", "Late"});
    EXPECT_EQ(P->CommandLine, "-style Motif -debuglog -style=Other -style Late");
    EXPECT_TRUE(P->HasParam("Style"));
    EXPECT_EQ(P->GetParam("style"), "Motif");  // the first of the duplicates
    EXPECT_TRUE(P->HasParam("DEBUGLOG"));
    EXPECT_EQ(P->GetParam("debuglog"), "");
    EXPECT_FALSE(P->HasParam("display"));
    EXPECT_EQ(P->GetParam("display"), "");
    // A mere prefix of a name does not match.
    EXPECT_FALSE(P->HasParam("styl"));
    Free(P);

    auto* Q = New<TzvlCommandLineParams>(Strings{"-style=Motif"});
    EXPECT_TRUE(Q->HasParam("style"));
    EXPECT_EQ(Q->GetParam("style"), "MOTIF=");  // the list splits at the first "="
    Free(Q);

    auto* Empty = New<TzvlCommandLineParams>(Strings{});
    EXPECT_EQ(Empty->CommandLine, "");
    EXPECT_FALSE(Empty->HasParam("style"));
    EXPECT_FALSE(Empty->HasParam(""));
    Free(Empty);
}

TEST(TzvlCommandLineParams, ParsingAgainGivesTheSameTable)
{
    auto* P = New<TzvlCommandLineParams>(Strings{"-a", "1", "-b"});
    // The constructor has already parsed once, so this call must replace the lines; appending
    // would give four.
    P->ParseCommandLine();
    EXPECT_EQ(Lines(*P), (Strings{"A=1", "B="}));
    Free(P);
}

TEST(GetCommandLineParams, ParsesTheProgramArgumentsOnceUntilFreed)
{
    // The program path comes first and must not reach CommandLine.
    const char* First[] = {"/usr/bin/designer", "-style", "Motif"};
    zvl::SetProgramArguments(3, First);
    TzvlCommandLineParams* P = GetCommandLineParams();
    EXPECT_EQ(GetCommandLineParams(), P);
    EXPECT_EQ(P->CommandLine, "-style Motif");
    EXPECT_EQ(P->GetParam("style"), "Motif");

    const char* Second[] = {"/usr/bin/designer", "-display", ":2"};
    zvl::SetProgramArguments(3, Second);
    EXPECT_EQ(GetCommandLineParams()->GetParam("display"), "");  // parsed once
    zvl::FreeCommandLineParams();
    // Freeing discards the table, so this call parses the arguments that are set now.
    EXPECT_EQ(GetCommandLineParams()->GetParam("display"), ":2");
    zvl::FreeCommandLineParams();
    zvl::FreeCommandLineParams();  // harmless when already freed
}
