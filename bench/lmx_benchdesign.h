// lmx_benchdesign: one generated design, written twice: as a Pascal unit
// for Formwright and as a .fl file for FLUID, FLTK's form designer. Each
// form of 1000x800 holds panels (groups) of buttons, edits and labels; its
// first and last widget are buttons alone in a strip along the top, the
// places a watcher reads to see that the form has been painted.
#pragma once

#include <string>

namespace lmxbench {

struct TBenchDesign {
    int Widgets;  // over all forms
    int Forms;
    int PerForm() const { return Widgets / Forms; }
};

// The strip the two check buttons sit in, in form coordinates.
constexpr int StripX = 10, StripY = 5, StripW = 190, StripH = 20;

// What widget I of a form is: 'c' check button, 'p' panel, or the panel's
// child 'b' button, 'e' edit, 'l' label; its place is relative to its parent.
struct TBenchWidget {
    char Kind;
    int X, Y, W, H;
};

inline TBenchWidget BenchWidget(int I, int Count)
{
    if (I == 0) return {'c', StripX, StripY, 90, StripH};
    if (I == Count - 1) return {'c', StripX + 100, StripY, 90, StripH};
    const int K = I - 1;
    if (K % 10 == 0) {
        // Panels in 10 columns below the strip, their rows wrapping (and overlapping) past the bottom.
        const int P = K / 10;
        return {'p', 5 + P % 10 * 99, 35 + P / 10 * 64 % 700, 95, 60};
    }
    const int C = K % 10 - 1;  // 0..8 inside the panel
    const char Kinds[] = {'b', 'e', 'l'};
    return {Kinds[C % 3], 2 + C % 3 * 31, 2 + C / 3 * 19, 30, 18};
}

inline std::string FormName(int F) { return "BenchForm" + std::to_string(F); }
inline std::string FormTitle(int F) { return "Bench form " + std::to_string(F); }

inline std::string MakeDesignUnit(const TBenchDesign& D)
{
    std::string U = "unit bench;\n\ninterface\n\nuses\n  zvl_main, zvl_form, zvl_button, zvl_edit, zvl_label, zvl_panel;\n\ntype\n";
    std::string Impl = "implementation\n\n";
    for (int F = 0; F < D.Forms; ++F) {
        const std::string Name = FormName(F);
        std::string Head, Body = "  Name := '" + Name + "';\n  SetPosition(" + std::to_string(20 + F * 30) + ", " +
                                 std::to_string(20 + F * 30) + ", 1000, 800);\n  WindowTitle := '" + FormTitle(F) +
                                 "';\n\n";
        std::string Panel = "self";
        for (int I = 0; I < D.PerForm(); ++I) {
            const TBenchWidget B = BenchWidget(I, D.PerForm());
            const std::string N = "w" + std::to_string(I);
            std::string Class = "TzvlButton", Parent = "self", Lines;
            switch (B.Kind) {
            case 'p': Class = "TzvlPanel"; break;
            case 'e': Class = "TzvlEdit"; break;
            case 'l': Class = "TzvlLabel"; break;
            default: break;
            }
            if (B.Kind == 'p') Panel = N;
            if (B.Kind == 'b' || B.Kind == 'e' || B.Kind == 'l') Parent = Panel;
            if (B.Kind != 'p') Lines = "    Text := '" + N + "';\n";
            Head += "    " + N + ": " + Class + ";\n";
            Body += "  " + N + " := " + Class + ".Create(" + Parent + ");\n  with " + N + " do\n  begin\n    Name := '" +
                    N + "';\n    SetPosition(" + std::to_string(B.X) + ", " + std::to_string(B.Y) + ", " +
                    std::to_string(B.W) + ", " + std::to_string(B.H) + ");\n" + Lines + "  end;\n\n";
        }
        U += "  T" + Name + " = class(TzvlForm)\n  private\n    {@LMX_HEAD_BEGIN: " + Name + "}\n" + Head +
             "    {@LMX_HEAD_END: " + Name + "}\n  public\n    procedure AfterCreate; override;\n  end;\n\n";
        Impl += "procedure T" + Name + ".AfterCreate;\nbegin\n  {@LMX_BODY_BEGIN: " + Name + "}\n" + Body +
                "  {@LMX_BODY_END: " + Name + "}\nend;\n\n";
    }
    return U + Impl + "end.\n";
}

// FLUID places children in window coordinates; a group's children inside it.
inline std::string MakeFluidDesign(const TBenchDesign& D)
{
    std::string S = "# data file for the Fltk User Interface Designer (fluid)\nversion 1.0308\nheader_name {.h}\n"
                    "code_name {.cxx}\n";
    auto Xywh = [](int X, int Y, int W, int H) {
        return "xywh {" + std::to_string(X) + " " + std::to_string(Y) + " " + std::to_string(W) + " " +
               std::to_string(H) + "}";
    };
    for (int F = 0; F < D.Forms; ++F) {
        S += "Function {make_form" + std::to_string(F) + "()} {open\n} {\n  Fl_Window {} {\n    label {" +
             FormTitle(F) + "} open\n    " + Xywh(20 + F * 30, 20 + F * 30, 1000, 800) + " type Double visible\n  } {\n";
        bool InGroup = false;
        int GX = 0, GY = 0;
        for (int I = 0; I < D.PerForm(); ++I) {
            const TBenchWidget B = BenchWidget(I, D.PerForm());
            const std::string N = "w" + std::to_string(I);
            const bool Child = B.Kind == 'b' || B.Kind == 'e' || B.Kind == 'l';
            if (!Child && InGroup) {
                S += "    }\n";
                InGroup = false;
            }
            const std::string Pad = Child ? "      " : "    ";
            const int X = Child ? GX + B.X : B.X, Y = Child ? GY + B.Y : B.Y;
            switch (B.Kind) {
            case 'p':
                S += Pad + "Fl_Group {} {open\n" + Pad + "  " + Xywh(X, Y, B.W, B.H) + " box UP_BOX\n" + Pad + "} {\n";
                InGroup = true;
                GX = X;
                GY = Y;
                break;
            case 'e': S += Pad + "Fl_Input {} {\n" + Pad + "  label " + N + "\n" + Pad + "  " + Xywh(X, Y, B.W, B.H) + "\n" + Pad + "}\n"; break;
            case 'l': S += Pad + "Fl_Box {} {\n" + Pad + "  label " + N + "\n" + Pad + "  " + Xywh(X, Y, B.W, B.H) + "\n" + Pad + "}\n"; break;
            default: S += Pad + "Fl_Button {} {\n" + Pad + "  label " + N + "\n" + Pad + "  " + Xywh(X, Y, B.W, B.H) + "\n" + Pad + "}\n"; break;
            }
        }
        if (InGroup) S += "    }\n";
        S += "  }\n}\n";
    }
    return S;
}

} // namespace lmxbench
