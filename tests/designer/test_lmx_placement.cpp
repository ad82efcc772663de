// New forms in units without the new-form markers: every unit here compiles
// with fpc before; after a form is added it must still compile with the form
// in it, or the addition is refused and the unit left as it was.
#include "lmx_blocks_util.h"
#include "rtl_exceptions.h"
#include "zvl_fpc.h"
#include "zvl_testutil.h"
#include "zvl_unitcheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

// Checks that a new form can be inserted into Pascal units whose layout makes the main block hard
// to find, or that the insertion is refused with a stated reason. One test takes each unit through
// fpc, hands it to a TLMXFile, queues a form with PutFormBlocks, and lets JoinBlocks either return
// the new text or throw EZorvelException. Where text comes back, the unit is compiled again with
// the form in it. The other test runs no compiler: it compares the result of JoinBlocks character
// by character with a text built from the pending blocks. In both, Parse comes after FileText is
// set and before PutFormBlocks.
struct TPlaceCase {
    const char* Name;
    const char* Unit;     // the body of unit u, after its header
    const char* Include;  // contents of inc.inc, when the unit includes it
    const char* Refusal;  // part of the refusal's text; empty when the form must be placed
};

// Put before the Unit text of each entry in Cases. The templates of the second test carry their
// own header instead.
const char* const Head = "unit u;\n";

// Each unit must compile as it stands, so the odd layouts are all legal Pascal. In the first
// entry, for example, both branches hold a begin but share the one end after the $endif; with
// NEVER undefined the compiler sees only the second begin, while a plain scan for words meets two.
// A refusal is expected where the place for the form's code depends on a condition or on the
// contents of an include file, or where the mode has no classes.
const TPlaceCase Cases[] = {
    {"a conditional begin of the last routine is not the main block",
     "{$mode objfpc}{$H+}\ninterface\nuses zvl_form;\nimplementation\nvar Counter0: Integer;\n"
     "procedure P;\n{$ifdef NEVER}\nbegin\n  Counter0 := 1;\n{$else}\nbegin\n  Counter0 := 2;\n{$endif}\n"
     "end;\n\nend.\n",
     "", ""},
    {"a routine in conditional code before the end",
     "{$mode objfpc}{$H+}\ninterface\nuses zvl_form;\nimplementation\nprocedure A;\nbegin\nend;\n"
     "{$ifdef DEBUG}\nprocedure Dump;\nbegin\n  A;\nend;\n{$endif}\nend.\n",
     "", ""},
    {"a main block whose statements hold conditional code",
     "{$mode objfpc}{$H+}\ninterface\nuses zvl_form;\nimplementation\nvar Counter0: Integer;\n"
     "begin\n  {$ifdef NEVER} if Counter0 = 0 then begin Counter0 := 1; end; {$endif}\n"
     "  case Counter0 of 1: ; end;\nend.\n",
     "", ""},
    {"nested comments in objfpc mode hide keywords and the end",
     "{$mode objfpc}{$H+}\ninterface\nuses zvl_form;\nimplementation\n"
     "{ note { nested } initialization end. }\n(* more (* nested *) begin end. *)\n"
     "procedure A;\nbegin\nend;\n\nend.\n",
     "", ""},
    {"comments do not nest in delphi mode",
     "{$mode delphi}{$H+}\ninterface\nuses zvl_form;\nimplementation\n{ opens { and closes here }\n"
     "procedure A;\nbegin\nend;\n\nend.\n",
     "", ""},
    {"operator is an identifier in delphi mode",
     "{$mode delphi}{$H+}\ninterface\nuses zvl_form;\nvar operator: Integer;\nimplementation\n"
     "procedure A;\nbegin\nend;\n\nbegin\n  operator := 1;\nend.\n",
     "", ""},
    {"include files that only hold routines, before the last routine",
     "{$mode objfpc}{$H+}\ninterface\nuses zvl_form;\nimplementation\n{$I inc.inc}\n{$I+}\n"
     "procedure A;\nbegin\n  B;\nend;\n\nend.\n",
     "procedure B;\nbegin\nend;\n", ""},
    {"initialization in conditional code",
     "{$mode objfpc}{$H+}\ninterface\nuses zvl_form;\nimplementation\nvar Counter0: Integer;\n"
     "procedure A;\nbegin\nend;\n\n{$ifdef NEVER}\ninitialization\n  Counter0 := 1;\n{$endif}\nend.\n",
     "", "its initialization section starts in conditional code"},
    {"initialization in an include file",
     "{$mode objfpc}{$H+}\ninterface\nuses zvl_form;\nimplementation\nvar Counter0: Integer;\n"
     "procedure A;\nbegin\nend;\n\n{$include inc.inc}\nend.\n",
     "initialization\n  Counter0 := 1;\n", "an include file hides where its main block starts"},
    {"the unit's end in an include file",
     "{$mode objfpc}{$H+}\ninterface\nuses zvl_form;\nimplementation\nprocedure A;\nbegin\nend;\n"
     "{$I inc.inc}\n",
     "end.\n", "its end may lie in an include file"},
    {"the implementation keyword in conditional code",
     "{$mode objfpc}{$H+}\ninterface\nuses zvl_form;\n{$ifdef NEVER}\nimplementation\nuses SysUtils;\n"
     "{$else}\nimplementation\n{$endif}\nprocedure A;\nbegin\nend;\n\nend.\n",
     "", "its implementation keyword lies in conditional code"},
    {"a mode without classes",
     "{$mode macpas}\ninterface\nuses zvl_form;\nimplementation\nprocedure A;\nbegin\nend;\n\nend.\n",
     "", "its mode macpas has no classes to declare a form with"},
    {"a mode with classes switched on",
     "{$mode fpc}{$modeswitch class}\ninterface\nuses zvl_form;\nimplementation\nprocedure A;\nbegin\nend;\n\nend.\n",
     "", ""},
    {"a conditional main block",
     "{$mode objfpc}{$H+}\ninterface\nuses zvl_form;\nimplementation\nvar Counter0: Integer;\n"
     "procedure A;\nbegin\nend;\n\n{$ifndef NEVER}\nbegin\n  Counter0 := 1;\n{$endif}\nend.\n",
     "", "conditional code or an include file hides where its main block starts"},
};

TEST(LMXNewFormPlacement, CompilesEverywhereOrIsRefused)
{
    if (!zvltest::HaveFpc()) GTEST_SKIP() << "fpc is not installed";
    // Declared outside the loop, so the same settings hold for all the cases.
    lmxtest::TSettingsScope Settings(0, true);
    for (const TPlaceCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        // A new directory for each case, so an inc.inc or compiled unit from an earlier case can't
        // be picked up by a later one.
        zvltest::TempDir Dir;
        const std::string Before = std::string(Head) + C.Unit;
        if (*C.Include) Dir.Write("inc.inc", C.Include);
        Dir.Write("u.pas", Before);
        std::string Out;
        // Compiling the untouched unit first ties a later compile failure to the inserted form.
        // The assertion is fatal, so a bad entry here ends the whole test, not just its own round.
        ASSERT_TRUE(zvltest::CompilePascal(Dir.Path(), "u.pas", &Out)) << Out;

        TLMXFile* F = New<TLMXFile>();
        F->FileText = Before;
        F->Parse();
        // The field and the statement use Counter while the units declare Counter0, so the form's
        // code can't compile by binding to a variable of the unit.
        F->PutFormBlocks("Form2", "    Counter: Integer;\n", "  Counter := 1;\n");
        if (*C.Refusal) {
            try {
                (void)F->JoinBlocks();
                // This failure is not fatal: the check of FileText and the Free below still run
                // when JoinBlocks wrongly returns.
                ADD_FAILURE() << "placed";
            } catch (const EZorvelException& E) {
                EXPECT_NE(std::string(E.what()).find(C.Refusal), std::string::npos) << E.what();
            }
            // A refusal must leave the text exactly as it was, with no half-inserted declaration.
            EXPECT_EQ(F->FileText, Before);
            Free(F);
            continue;
        }
        std::string After;
        // JoinBlocks is expected not to throw, but a throw is only recorded, so F is still freed.
        // After would then be empty and the search for the AfterCreate body at the end would fail
        // as well.
        EXPECT_NO_THROW(After = F->JoinBlocks());
        Free(F);
        EXPECT_EQ(zvltest::UnitCheckReport(Before, After), "") << After;
        // The form must be compiled in, not left in a branch: the unit's
        // forward declaration of AfterCreate needs its body.
        Dir.Write("u.pas", After);
        // After has replaced Before in u.pas, while inc.inc stays in the directory from the first
        // compile, so units with an include still find it.
        EXPECT_TRUE(zvltest::CompilePascal(Dir.Path(), "u.pas", &Out)) << After << Out;
        EXPECT_NE(After.find("procedure TForm2.AfterCreate;"), std::string::npos);
    }
}

// Words that are identifiers in some modes never decide where the main block
// starts. <I> marks where the AfterCreate goes. A mode without classes (as
// Free Pascal's own, Turbo Pascal's and Mac Pascal's are unless switched
// on) cannot hold a form at all, so the form is refused with that reason.
TEST(LMXNewFormPlacement, WordsReservedOnlyInSomeModes)
{
    // These texts are never compiled, so they may use undeclared names such as TR in the operator
    // entry. The modeswitch entries show what decides: tp with class switched on is placed, macpas
    // with an unrelated switch is still refused, and objfpc stays accepted even with class-. The
    // refusal repeats the mode as the unit spells it, hence ISO in capitals.
    const struct {
        const char* Unit;
        const char* Refusal;  // empty: placed at <I>
    } Templates[] = {
        {"unit u;\n{$mode tp}\ninterface\nvar class, property, operator: Integer;\nimplementation\n"
         "<I>begin\n  class := 1; property := 2; operator := 3;\nend.\n",
         "its mode tp has no classes"},
        {"unit u;\n{$mode macpas}\ninterface\nimplementation\n<I>begin\n  property := 2;\nend.\n",
         "its mode macpas has no classes"},
        {"unit u;\n{$mode fpc}\ninterface\nimplementation\n<I>begin\n  class := 1;\nend.\n",
         "its mode fpc has no classes"},
        {"unit u;\n{$mode ISO}\ninterface\nimplementation\n<I>end.\n", "its mode ISO has no classes"},
        {"unit u;\n{$mode tp}{$modeswitch class}\ninterface\nvar property, operator: Integer;\n"
         "implementation\n<I>begin\n  property := 2; operator := 3;\nend.\n",
         ""},
        {"unit u;\n{$mode macpas}{$modeswitch class+}\ninterface\nimplementation\n<I>begin\n  property := 2;\nend.\n",
         ""},
        {"unit u;\n{$mode objfpc}{$modeswitch class-}\ninterface\nimplementation\n<I>end.\n", ""},
        {"unit u;\n{$mode macpas}{$modeswitch classicprocvars}\ninterface\nimplementation\n<I>end.\n",
         "its mode macpas has no classes"},
        // Reserved words still end the walk.
        {"unit u;\n{$mode objfpc}\ninterface\nimplementation\n"
         "operator + (A, B: TR): TR;\nbegin\nend;\n<I>end.\n",
         ""},
    };
    for (const auto& T : Templates) {
        SCOPED_TRACE(T.Unit);
        std::string Text = T.Unit;
        // The three characters of the mark are cut out, which makes At the offset of the text that
        // followed it. Refused templates carry a mark too, so this step needs no special case.
        const std::size_t At = Text.find("<I>");
        Text.erase(At, 3);
        TLMXFile* F = New<TLMXFile>();
        F->FileText = Text;
        F->Parse();
        F->PutFormBlocks("Form2", "", "");
        if (*T.Refusal) {
            try {
                (void)F->JoinBlocks();
                ADD_FAILURE() << "placed";
            } catch (const EZorvelException& E) {
                EXPECT_NE(std::string(E.what()).find(T.Refusal), std::string::npos) << E.what();
            }
            Free(F);
            continue;
        }
        // The expected text is built before JoinBlocks runs, from the pending blocks as
        // PutFormBlocks left them.
        std::string Want = Text;
        // The later insertion goes first, because inserting at Impl shifts everything behind it.
        // In the objfpc template with class-, At is 68 and Impl is 53; the other order would leave
        // 68 pointing into the moved text.
        Want.insert(At, F->PendingImplementations);
        const std::size_t Impl = Want.find("implementation");
        // The declarations go directly before the implementation keyword, under a type keyword
        // that the pending text does not bring itself.
        Want.insert(Impl, "type\n" + F->PendingDeclarations);
        EXPECT_EQ(F->JoinBlocks(), Want);
        Free(F);
    }
}

} // namespace
