// lmx_bigunit: the units the designer's benchmarks read and write: by
// default 20 forms of 200 widgets each; the sizes can be chosen.
#pragma once

#include <string>

namespace lmxbench {

// Builds the text of one Pascal unit in memory, with nothing random, so equal sizes give identical
// text. Each pass of the outer loop makes one form, and the inner loop adds each widget to both
// the field list and the creation code. Class declarations and method bodies grow in separate
// strings, joined at the end because Pascal wants the interface section first.
constexpr int FormCount = 20;
constexpr int WidgetsPerForm = 200;

// Panels holding buttons, edits and labels, a hand-written line now and then.
inline std::string MakeUnit(int AForms = FormCount, int AWidgetsPerForm = WidgetsPerForm)
{
    std::string U = "unit big;\n\ninterface\n\ntype\n";
    std::string Impl = "implementation\n\n";
    for (int F = 0; F < AForms; ++F) {
        const std::string Name = "BigForm" + std::to_string(F);
        std::string Head, Body = "  Name := '" + Name + "';\n  SetPosition(10, 10, 800, 600);\n"
                                 "  WindowTitle := 'Form " + std::to_string(F) + "';\n  IconName := '';\n"
                                 "  BackGroundColor := $80000001;\n\n";
        std::string Panel;
        for (int W = 0; W < AWidgetsPerForm; ++W) {
            std::string Class = "TzvlPanel", Parent = "self", Lines;
            const std::string N = "w" + std::to_string(W);
            // Widget 0 is a panel, so Panel is set before any child uses it. For example, w23 goes
            // into w20 as a TzvlLabel (23 % 3 is 2) at x = 60.
            if (W % 10 == 0) {
                Panel = N;
            } else {
                Parent = Panel;
                Class = W % 3 == 0 ? "TzvlButton" : W % 3 == 1 ? "TzvlEdit" : "TzvlLabel";
                Lines = "    Text := 'item " + std::to_string(W) + "';\n    Hint := 'h';\n";
            }
            Head += "    " + N + ": " + Class + ";\n";
            Body += "  " + N + " := " + Class + ".Create(" + Parent + ");\n  with " + N + " do\n  begin\n    Name := '" +
                    N + "';\n    SetPosition(" + std::to_string(W % 10 * 20) + ", 4, 18, 18);\n" + Lines + "  end;\n";
            // Stands outside the with block as the hand-written line: w7, w57, w107 and w157 at
            // the default size.
            if (W % 50 == 7) Body += "  " + N + ".SetFocus;\n";
            Body += "\n";
        }
        U += "  T" + Name + " = class(TzvlForm)\n  private\n    {@LMX_HEAD_BEGIN: " + Name + "}\n" + Head +
             "    {@LMX_HEAD_END: " + Name + "}\n  public\n    procedure AfterCreate; override;\n  end;\n\n";
        Impl += "procedure T" + Name + ".AfterCreate;\nbegin\n  {@LMX_BODY_BEGIN: " + Name + "}\n" + Body +
                "  {@LMX_BODY_END: " + Name + "}\nend;\n\n";
    }
    return U + Impl + "end.\n";
}

} // namespace lmxbench
