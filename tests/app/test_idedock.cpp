// Where the bar docks beside an IDE, from the text of the IDE's
// environment-options file, the screen width and the on-top setting.
#include "app_idedock.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using lmx::TDockPlace;

// Wraps AMainIDE, which must bring its own line ends, in a whole options file. The Desktop tag
// carries a Left, Top and Width of its own (5, 6, 7) outside the MainIDE block, so a reader that
// took them from there would miss the expected numbers.
std::string Options(const std::string& AMainIDE)
{
    return "<?xml version=\"1.0\"?>\n<CONFIG>\n  <EnvironmentOptions>\n"
           "    <Desktop Left=\"5\" Top=\"6\" Width=\"7\">\n      <MainIDE>\n" +
           AMainIDE + "      </MainIDE>\n    </Desktop>\n  </EnvironmentOptions>\n</CONFIG>\n";
}

const std::string Normal102 = Options("        <CustomPosition Left=\"10\" Top=\"20\" Width=\"1000\" Height=\"90\"/>\n"
                                      "        <WindowState Value=\"Normal\"/>\n");
const std::string Maximized = Options("        <CustomPosition Left=\"10\" Top=\"20\" Width=\"1000\"/>\n"
                                      "        <WindowState Value=\"Maximized\"/>\n");
const std::string NoState = Options("        <CustomPosition Left=\"10\" Top=\"20\" Width=\"1000\"/>\n");
// A missing Top counts as 0: the Typhon case expects 0 + 69 = 69 where Normal102 gives 20 + 69 =
// 89.
const std::string NormalNoTop = Options("        <CustomPosition Left=\"10\" Width=\"1000\"/>\n"
                                        "        <WindowState Value=\"Normal\"/>\n");
const std::string NormalBare = Options("        <WindowState Value=\"Normal\"/>\n");
// Top and Width are good here, yet the one bad value leaves the bar's whole place as it was.
const std::string BadLeft = Options("        <CustomPosition Left=\"1x\" Top=\"20\" Width=\"1000\"/>\n"
                                    "        <WindowState Value=\"Normal\"/>\n");
// Cut to six characters this reads 123456, which is past a screen 1920 wide and so ends at its
// last column, 1919.
const std::string LongLeft = Options("        <CustomPosition Left=\"1234567\" Top=\"20\" Width=\"1000\"/>\n"
                                     "        <WindowState Value=\"Normal\"/>\n");
// Left is raised from -500 to 0 and Width lowered to 1920, while Top becomes -9 + 69 = 60.
const std::string Negative = Options("        <CustomPosition Left=\"-500\" Top=\"-9\" Width=\"99999\"/>\n"
                                     "        <WindowState Value=\"Normal\"/>\n");
// Without a closing tag the block runs to the end of the text, and the place is the same as for
// Normal102.
const std::string Unended = "<MainIDE>\n<CustomPosition Left=\"10\" Top=\"20\" Width=\"1000\"/>\n"
                            "<WindowState Value=\"Normal\"/>\n";
// The state after the block's end does not count.
const std::string StateAfterBlock = "<MainIDE>\n</MainIDE>\n<WindowState Value=\"Maximized\"/>\n";

TEST(DockPlace, BesideLazarusAndTyphon)
{
    // The bar's place before the call, which the answer falls back to when there is nothing to
    // dock to.
    const TDockPlace Now{10, 10, 842};
    struct TCase {
        const char* Name;
        // The empty-file case binds this reference to a temporary string, which lives as long as
        // Cases because the aggregate is initialised with braces.
        const std::string& Text;
        int IDE;
        bool OnTop;
        TDockPlace Want;
    };
    // For a normal Lazarus window Left is 10 + 190 = 200, Top is 20 + 48 = 68 and Width is 1000 -
    // 190 = 810. On top adds 1 to Left for Lazarus, even without a state, and 2 for a normal
    // Typhon window.
    const TCase Cases[] = {
        {"Lazarus maximised", Maximized, 1, false, {190, 43, 1730}},
        {"Lazarus maximised on top", Maximized, 1, true, {191, 43, 1730}},
        {"Lazarus normal", Normal102, 1, false, {200, 68, 810}},
        {"Lazarus normal on top", Normal102, 1, true, {201, 68, 810}},
        {"Lazarus normal without attributes", NormalBare, 1, false, {190, 48, 1730}},
        {"Lazarus without state", NoState, 1, false, Now},
        {"Lazarus without state on top", NoState, 1, true, {11, 10, 842}},
        {"Typhon normal", Normal102, 2, false, {10, 89, 1000}},
        {"Typhon normal on top", Normal102, 2, true, {12, 89, 1000}},
        {"Typhon normal without Top", NormalNoTop, 2, false, {10, 69, 1000}},
        {"Typhon normal without attributes", NormalBare, 2, false, {0, 69, 1920}},
        {"Typhon maximised on top", Maximized, 2, true, {0, 72, 1920}},
        {"Typhon without state", NoState, 2, true, Now},
        {"Orbix reads no file", Normal102, 3, false, Now},
        {"no IDE", Normal102, 0, false, Now},
        {"value that does not convert", BadLeft, 1, false, Now},
        {"six characters at most", LongLeft, 2, false, {1919, 89, 1000}},
        {"values kept on the screen", Negative, 2, false, {0, 60, 1920}},
        {"file ends inside the block", Unended, 1, false, {200, 68, 810}},
        {"state after the block", StateAfterBlock, 1, false, Now},
        {"empty file", "", 1, false, Now},
    };
    for (const TCase& C : Cases) {
        const TDockPlace P = lmx::DockPlace(C.Text, C.IDE, 1920, 1080, C.OnTop, Now);
        EXPECT_EQ(P, C.Want) << C.Name << ": " << P.Left << "," << P.Top << "," << P.Width;
    }
}

TEST(DockPlace, BlockIsJoinedWithoutSeparators)
{
    // Line ends are dropped but indentation stays, and text on the lines around the block is left
    // out.
    EXPECT_EQ(lmx::MainIDEBlock("a\n <MainIDE>\n  x\n </MainIDE>\n b\n"), " <MainIDE>  x </MainIDE>");
    EXPECT_EQ(lmx::MainIDEBlock("no block\n"), "");
}

} // namespace
