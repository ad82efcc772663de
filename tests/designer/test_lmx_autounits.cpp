// The designer's block of the uses clause: on real shapes of units and
// programs the result compiles, keeps every byte outside the clause and
// comes back unchanged from a second save.
#include "lmx_autounits.h"
#include "test_lmx_fpc.h"

#include <gtest/gtest.h>

namespace {

using Classes = std::vector<std::string>;

// Checks how UpdateAutoUnits adds, refreshes or drops the marked block of units in a uses clause,
// by comparing text and, where fpc is found, by compiling the result. A table row splits a source
// into Head, Clause and Tail, which are joined into the input; Head and Tail must still stand at
// the two ends of the output, so changes can fall only between them. BlockLine then cuts the block
// out and ListsUnit looks for whole unit names in it. Further tests pin the exact layout, the
// inputs that come back untouched and the lookup from class to unit.
struct TClauseCase {
    const char* Name;
    std::string Head;    // through the keyword
    std::string Clause;  // up to the clause's ';'
    std::string Tail;    // from that ';'
    // Class names as a form's widgets give them, so repeats are allowed: one row lists TzvlButton
    // twice.
    Classes Widgets;
    std::vector<std::string> Wanted;   // entries the block must hold
    // Looked for inside the block only; such a unit may still stand elsewhere in the clause, as
    // ZVL_Form does in one row.
    std::vector<std::string> Unwanted; // units that must not be added
    // Set where the clause needs no further unit, so no block may remain in the output.
    bool NoBlock = false;
};

// Stops right after the keyword, so a clause joined to it has to begin with a blank or a line
// break.
const std::string UnitHead = "unit shape;\n\n{$mode objfpc}{$H+}\n\ninterface\n\nuses";
const std::string UnitTail = ";\n\nimplementation\n\nend.\n";

std::vector<TClauseCase> Cases()
{
    // Where a row has widgets, zvl_form is wanted beside their own units unless the clause already
    // lists it, in whatever case. With no widgets an old block has to vanish together with the
    // comma that joined it, or the list would no longer compile.
    return {
        {"program on one line, a button inside a panel", "program shape;\n{$mode objfpc}\nuses",
         " SysUtils, Classes, zvl_base, zvl_main", ";\n\nbegin\nend.\n", {"TzvlPanel", "TzvlButton"},
         {"zvl_form", "zvl_panel", "zvl_button"}, {}},
        {"unit with CRLF line breaks",
         "unit shape;\r\n\r\n{$mode objfpc}{$H+}\r\n\r\ninterface\r\n\r\nuses",
         "\r\n  SysUtils, Classes", ";\r\n\r\nimplementation\r\n\r\nend.\r\n", {"TzvlLabel"},
         {"zvl_form", "zvl_label"}, {}},
        {"the word in comments before the clause, comments inside and after the list",
         "unit shape;\n{ uses nothing here; }\n// uses Windows;\n(* uses *)\ninterface\nuses",
         "\n  SysUtils, { uses, ; } Classes // ends; here\n  ", ";\n\nimplementation\n\nend.\n",
         {"TzvlMemo"}, {"zvl_form", "zvl_memo"}, {}},
        {"entries in conditional regions, the list ending in one", UnitHead,
         "\n  {$IFDEF UNIX}\n  cthreads,\n  {$ENDIF}\n  SysUtils, Classes {$IFDEF WINDOWS}, Windows{$ENDIF}"
         " {$IFDEF UNIX}, BaseUnix{$ENDIF}",
         UnitTail, {"TzvlCheckBox"}, {"zvl_form", "zvl_checkbox"}, {}},
        {"the implementation's clause keeps its own units",
         "unit shape;\n{$mode objfpc}\ninterface\nuses", " Classes, zvl_main",
         ";\nimplementation\nuses\n  SysUtils;\nend.\n", {"TzvlEdit"}, {"zvl_form", "zvl_edit"}, {}},
        {"already listed units, whole names only", UnitHead,
         "\n  Classes, ZVL_Form, zvl_editbtn, zvl_button", UnitTail, {"TzvlButton", "TzvlEdit", "TzvlButton"},
         {"zvl_edit"}, {"zvl_form", "zvl_button"}},
        {"an old block no longer needed goes with its comma", UnitHead,
         "\n  Classes, zvl_form,\n  {%units 'Auto-generated GUI code'}\n  zvl_button\n  {%endunits}\n  ",
         UnitTail, {}, {}, {"zvl_button"}, true},
        {"an old block between units, commas on both sides", UnitHead,
         "\n  Classes, zvl_form, {%units 'Auto-generated GUI code'} zvl_button {%endunits}, SysUtils", UnitTail, {},
         {}, {"zvl_button"}, true},
        {"a block holding every unit", UnitHead,
         "\n  {%units 'Auto-generated GUI code'}\n  zvl_form, zvl_label\n  {%endunits}\n  ", UnitTail,
         {"TzvlGauge"}, {"zvl_form", "zvl_gauge"}, {"zvl_label"}},
        {"units after the block, led by a comma", UnitHead,
         "\n  SysUtils,\n  {%units 'Auto-generated GUI code'}\n  zvl_form\n  {%endunits}\n  , Classes", UnitTail,
         {"TzvlSpinEdit", "TzvlSpinEditFloat", "TzvlPanel"}, {"zvl_form", "zvl_spinedit", "zvl_panel"}, {}},
    };
}

// The block's single line of entries, or empty when there is none.
std::string BlockLine(const std::string& Text)
{
    const auto B = Text.find(lmx::AutoUnitsBegin);
    const auto E = Text.find(lmx::AutoUnitsEnd);
    // A block missing either marker counts as no block. Otherwise the result keeps the blanks and
    // line breaks around the entries.
    if (B == std::string::npos || E == std::string::npos) return {};
    return Text.substr(B + std::string(lmx::AutoUnitsBegin).size(), E - B - std::string(lmx::AutoUnitsBegin).size());
}

// Tells whether Unit stands in Line as a whole name, in the same case. For zvl_edit in
// "zvl_editbtn, zvl_edit" the hit at 0 is followed by 'b' and is passed over; the one at 13 has a
// blank before it and the end of the line after it, so it counts.
bool ListsUnit(const std::string& Line, const std::string& Unit)
{
    for (std::size_t P = Line.find(Unit); P != std::string::npos; P = Line.find(Unit, P + 1)) {
        const auto Edge = [](char C) { return !(std::isalnum(static_cast<unsigned char>(C)) || C == '_'); };
        // The tests for the line's start and end come first, so neither neighbour is read outside
        // the string.
        if ((P == 0 || Edge(Line[P - 1])) && (P + Unit.size() == Line.size() || Edge(Line[P + Unit.size()])))
            return true;
    }
    return false;
}

TEST(AutoUnits, RealShapesCompileKeepTheirOutsideAndSaveStably)
{
    const bool HaveFpc = !lmxtest::FpcPath().empty();
    for (const TClauseCase& C : Cases()) {
        SCOPED_TRACE(C.Name);
        const std::string In = C.Head + C.Clause + C.Tail;
        const std::string Out = lmx::UpdateAutoUnits(In, C.Widgets);
        EXPECT_EQ(Out.substr(0, C.Head.size()), C.Head);
        // Without this the subtraction below would wrap around when the output is shorter than
        // Tail.
        ASSERT_GE(Out.size(), C.Tail.size());
        EXPECT_EQ(Out.substr(Out.size() - C.Tail.size()), C.Tail);
        // A second save sees its own block as input and must neither grow nor reorder it.
        EXPECT_EQ(lmx::UpdateAutoUnits(Out, C.Widgets), Out);

        const std::string Line = BlockLine(Out);
        EXPECT_EQ(Line.empty(), C.NoBlock) << Out;
        for (const std::string& U : C.Wanted) {
            EXPECT_TRUE(ListsUnit(Line, U)) << U << "\n" << Out;
            // First and last hit agree only when the name occurs once. This is a plain substring
            // search, so a row whose block holds both zvl_edit and zvl_editbtn would fail here.
            EXPECT_EQ(Line.find(U), Line.rfind(U)) << U << " twice\n" << Out;
        }
        for (const std::string& U : C.Unwanted) EXPECT_FALSE(ListsUnit(Line, U)) << U << "\n" << Out;

        if (In.find("\r\n") != std::string::npos) {
            // Text added to a CRLF source must use CRLF too, so each line feed needs a carriage
            // return before it.
            for (std::size_t P = Out.find('\n'); P != std::string::npos; P = Out.find('\n', P + 1))
                EXPECT_EQ(Out[P - 1], '\r') << "a bare line feed at " << P;
        }
        if (HaveFpc) {
            // rfind from position 0 is a starts-with test; it picks the file extension that suits
            // a program or a unit.
            const bool Program = C.Head.rfind("program", 0) == 0;
            EXPECT_EQ(lmxtest::FpcErrors(Program ? "shape.lpr" : "shape.pas", Out), "") << Out;
        }
    }
    // Skipping only after the loop lets the text checks run on machines without the compiler.
    if (!HaveFpc) GTEST_SKIP() << "fpc is not installed: the results were not compiled";
}

TEST(AutoUnits, NewUnitClauseGetsTheBlockLaidOutLineByLine)
{
    const std::string In = UnitHead +
                           "\n  {$IFDEF UNIX}\n  cthreads,\n  {$ENDIF}\n  SysUtils, Classes, zvl_base, zvl_main;\n"
                           "\ntype\n\nimplementation\n\nend.\n";
    // The last listed unit gains a comma, the block takes three lines of its own, and the
    // semicolon moves to a line below the end marker.
    const std::string Want = UnitHead +
                             "\n  {$IFDEF UNIX}\n  cthreads,\n  {$ENDIF}\n  SysUtils, Classes, zvl_base, zvl_main,\n"
                             "  {%units 'Auto-generated GUI code'}\n  zvl_form, zvl_button\n  {%endunits}\n  ;\n"
                             "\ntype\n\nimplementation\n\nend.\n";
    EXPECT_EQ(lmx::UpdateAutoUnits(In, {"TzvlButton"}), Want);
}

TEST(AutoUnits, TextWithoutASoundClauseComesBackUnchanged)
{
    // The third text opens a block that is never closed, and the second has the keyword only
    // inside a comment; neither offers a place where units could be inserted.
    const std::vector<std::string> Texts = {
        "unit a;\ninterface\nimplementation\nuses SysUtils;\nend.\n",     // only the implementation has one
        "unit a;\ninterface\n{ uses x; }\nconst K = 1;\nimplementation\nend.\n",
        "unit a;\ninterface\nuses Classes,\n  {%units 'Auto-generated GUI code'}\n  zvl_form;\nimplementation\nend.\n",
        "program p;\nuses SysUtils",                                     // no ';'
        "",
    };
    for (const std::string& T : Texts) EXPECT_EQ(lmx::UpdateAutoUnits(T, {"TzvlButton"}), T);
}

TEST(AutoUnits, ClassTableAnswersAnyCaseAndNothingForUnknownClasses)
{
    // The unit can't be worked out from the class name: TzvlEditCurrency shares zvl_edit, and
    // TzvlEditGrid lives in a unit with another prefix.
    EXPECT_EQ(lmx::AutoUnitOf("TzvlEditCurrency"), "zvl_edit");
    EXPECT_EQ(lmx::AutoUnitOf("tzvlcalendarcheckcombo"), "zvl_popupcalendar");
    EXPECT_EQ(lmx::AutoUnitOf("TzvlEditGrid"), "u_editgrid");
    EXPECT_EQ(lmx::AutoUnitOf("TzvlPageControl"), "zvl_tab");
    EXPECT_EQ(lmx::AutoUnitOf("TzvlTabSheet"), "zvl_tab");  // placed on a form alone too
    EXPECT_EQ(lmx::AutoUnitOf("TOtherWidget"), "");
}

} // namespace
