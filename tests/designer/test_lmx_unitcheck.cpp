// The checker of the source promise that the corpus, form-code and program
// tests run on every unit the designer writes: each way of losing a line
// is reported, each change the designer may make is not.
#include "zvl_unitcheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each region the checker treats differently appears once: a uses clause, a head block, a new-form
// marker and a body block, with ordinary lines between them. The text ends at "end." without a
// line feed, and the case that adds one depends on that.
const std::string Unit = "unit u;\n"
                         "\n"
                         "interface\n"
                         "\n"
                         "uses\n"
                         "  Classes, zvl_main;\n"
                         "\n"
                         "type\n"
                         "  TForm1 = class(TzvlForm)\n"
                         "  private\n"
                         "    {@LMX_HEAD_BEGIN: Form1}\n"
                         "    // the widgets\n"
                         "    Button1: TzvlButton;\n"
                         "    {@LMX_HEAD_END: Form1}\n"
                         "  end;\n"
                         "\n"
                         "{@LMX_NEWFORM_DECL}\n"
                         "\n"
                         "implementation\n"
                         "\n"
                         "procedure TForm1.AfterCreate;\n"
                         "begin\n"
                         "  {@LMX_BODY_BEGIN: Form1}\n"
                         "  // set up first\n"
                         "  Prepare;\n"
                         "  Button1 := TzvlButton.Create(self);\n"
                         "  {@LMX_BODY_END: Form1}\n"
                         "  Button1.OnClick := @Clicked;\n"
                         "end;\n"
                         "\n"
                         "end.";

// Changes only the first match, in a copy, so Unit stays intact for the next case. A From text
// that is not found fails the test; otherwise a case could quietly compare Unit with itself.
std::string Replace(std::string S, const std::string& From, const std::string& To)
{
    const std::size_t P = S.find(From);
    EXPECT_NE(P, std::string::npos) << From;
    if (P != std::string::npos) S.replace(P, From.size(), To);
    return S;
}

// One edited text to check against Unit. MustKeep names lines inside the body block that have to
// survive; without an entry there, a dropped body line such as "Prepare;" is not reported. An
// empty Lost means the change is allowed.
struct TCheckCase {
    const char* What;
    std::string After;
    std::vector<std::string> MustKeep;
    std::vector<std::string> Lost; // the messages expected, in order
};

TEST(UnitCheck, ReportsEveryLostLineAndNothingTheDesignerMayChange)
{
    // A reported line follows its prefix without its indentation, so a lost "  end;" reads "end;".
    // Order counts too: in the swap case the procedure line still exists, but before
    // "implementation", so it is reported, while the leftover " TForm1.AfterCreate;" that the edit
    // adds is not.
    const std::string Out = "lost or moved (outside the blocks): ";
    const std::string In = "lost or moved (inside a block): ";
    const TCheckCase Cases[] = {
        {"the same text", Unit, {}, {}},
        {"the blocks rewritten, their comments kept",
         Replace(Replace(Unit, "    // the widgets\n    Button1: TzvlButton;\n", "  Button1 : TzvlButton;\n  // the widgets\n"),
                 "  Prepare;\n", ""),
         {}, {}},
        {"the uses clause rewritten",
         Replace(Unit, "  Classes, zvl_main;\n",
                 "  Classes, zvl_main,\n  {%units 'Auto-generated GUI code'}\n  zvl_form, zvl_button\n  {%endunits}\n  ;\n"),
         {}, {}},
        {"a line after the block changed", Replace(Unit, "OnClick := @Clicked;", "OnClick := nil;"), {},
         {Out + "Button1.OnClick := @Clicked;"}},
        {"a line ending changed", Replace(Unit, "  end;\n\n{@LMX", "  end;\r\n\n{@LMX"), {}, {Out + "end;"}},
        {"the last line given a line end", Unit + "\n", {}, {Out + "end."}},
        {"two lines swapped", Replace(Unit, "\nimplementation\n\nprocedure", "\nprocedure TForm1.AfterCreate;\nimplementation\n\n"), {},
         {Out + "procedure TForm1.AfterCreate;"}},
        {"a comment in the head block dropped", Replace(Unit, "    // the widgets\n", ""), {}, {In + "// the widgets"}},
        {"a must-keep line of the body dropped", Replace(Unit, "  Prepare;\n", ""), {"  Prepare;  "},
         {In + "Prepare;"}},
        {"a must-keep line moved into another indentation", Replace(Unit, "  Prepare;\n", "      Prepare;\n"),
         {"Prepare;"}, {}},
        {"the new-form marker rebuilt elsewhere", Replace(Unit, "\n{@LMX_NEWFORM_DECL}\n", "\n\n"), {}, {}},
    };
    // Every case goes through both entry points. The report must be the same messages in the same
    // order, each ended by a line feed, and so an empty string when nothing was lost.
    for (const TCheckCase& C : Cases) {
        SCOPED_TRACE(C.What);
        EXPECT_EQ(zvltest::LostLines(Unit, C.After, C.MustKeep), C.Lost);
        std::string Report;
        for (const std::string& L : C.Lost) Report += L + "\n";
        EXPECT_EQ(zvltest::UnitCheckReport(Unit, C.After, C.MustKeep), Report);
    }
}

// Windows line ends are compared as they are: a unit written back with
// line feeds loses every line outside the blocks.
TEST(UnitCheck, ComparesCarriageReturnsAsWritten)
{
    std::string Crlf;
    for (char Ch : Unit) Crlf += Ch == '\n' ? std::string("\r\n") : std::string(1, Ch);
    EXPECT_TRUE(zvltest::LostLines(Crlf, Crlf).empty());
    // Every line but the last now ends differently, so the very first line is already reported.
    // The assertion on the next line keeps front() from being called on an empty list.
    const std::vector<std::string> Lost = zvltest::LostLines(Crlf, Unit);
    ASSERT_FALSE(Lost.empty());
    EXPECT_EQ(Lost.front(), "lost or moved (outside the blocks): unit u;");
    EXPECT_TRUE(zvltest::LostLines("a\rb\r", "a\rb\r").empty());
    // A lone carriage return ends a line as well: "a\rb\r" counts as two lines, and both are lost
    // once they end in line feeds.
    EXPECT_EQ(zvltest::LostLines("a\rb\r", "a\nb\n").size(), 2u);
}

} // namespace
