// New-file skeletons and the Java class: their exact text, refused names,
// and, through the real save, files with two forms that compile.
#include "lmx_autounits.h"
#include "lmx_controllertest.h"
#include "lmx_indent.h"
#include "lmx_skeletons.h"
#include "rtl_exceptions.h"
#include "test_lmx_fpc.h"

#include <gtest/gtest.h>

#include <algorithm>

// Compares generated source text line by line with what a new unit, program, library and Java
// class should hold, then repeats the work through the designer's own save. The first tests call
// the generators directly on a TLMXFile and need no form. The SaveAsNew tests use the controller
// and the fake dialogs of ControllerTest: names are queued in Dialogs.FormNames before a New
// command, forms are added, and the saved text or the list of designed classes is examined. Errors
// are turned into strings, so that a refusal can be compared like other results.
LMX_USE_CONTROLLER_APP();

namespace {

using namespace ctest;

// Runs the action and gives back the text of the standard exception it throws, or an empty string
// when it returns normally. An exception with an empty message would therefore look like success,
// and one not derived from std::exception passes through to the test framework.
template <class F>
std::string Raised(F&& AAction)
{
    try {
        AAction();
    } catch (const std::exception& E) {
        return E.what();
    }
    return {};
}

// Cuts the text at its line feeds and drops them, keeping empty lines: "a\n\nb\n" gives "a", ""
// and "b". Text after the last line feed is left out of the result, and the expectation on B
// reports it. Empty text gives no lines and passes, as B and the size are both 0.
std::vector<std::string> Lines(const std::string& Text)
{
    std::vector<std::string> R;
    std::size_t B = 0;
    // B has to move past the line feed before E is searched again, or the search would find the
    // same line feed for ever.
    for (std::size_t E = Text.find('\n'); E != std::string::npos; B = E + 1, E = Text.find('\n', B))
        R.push_back(Text.substr(B, E - B));
    EXPECT_EQ(B, Text.size()) << "the last line ends with a line feed";
    return R;
}

TEST(Skeletons, UnitIsExactAndIndentedByTheSetting)
{
    // The indentation setting outlives the test, and the program test below compares with
    // two-space lines, so it is put back at the end. The checks in the loop are EXPECT and not
    // ASSERT, which would return before that.
    const int Saved = lmx::IndentationType();
    for (const auto& [Setting, Unit] : {std::pair{0, std::string("  ")}, std::pair{1, std::string("\t")}}) {
        lmx::SetIndentationType(Setting);
        TLMXFile F;
        lmx::NewUnit(F, "calc");
        const std::vector<std::string> Want = {"unit calc;", "", "{$mode objfpc}{$H+}", "", "interface", "", "uses",
                                               Unit + "{$IFDEF UNIX}", Unit + "cthreads,", Unit + "{$ENDIF}",
                                               Unit + "SysUtils, Classes, zvl_base, zvl_main;", "", "type", "",
                                               "{@LMX_NEWFORM_DECL}", "", "implementation", "",
                                               "{@LMX_NEWFORM_IMPL}", "", "end."};
        EXPECT_EQ(Lines(F.FileText), Want);
        // The count matches the two {@LMX_NEWFORM_...} lines of the text: one for declarations,
        // one for implementations.
        EXPECT_EQ(F.BlockCount(), 2);
    }
    lmx::SetIndentationType(Saved);
}

TEST(Skeletons, ProgramAndLibrariesStartTheMainForm)
{
    TLMXFile P, L, J;
    lmx::NewProgram(P, "calc", "Form1");
    lmx::NewLibrary(L, "calc", "Form1");
    lmx::NewJavaLibrary(J, "calc", "Form1");
    // The body is the same for all three kinds, between the heading of MainProc and the closing
    // lines. The form name Form1 appears in it as the class TForm1, while the variable is frm
    // whatever the form is called.
    const std::vector<std::string> Main = {"var", "  frm: TForm1;", "begin", "  zvlApplication.Initialize;", "  try",
                                           "    zvlApplication.CreateForm(TForm1, frm);",
                                           "    zvlApplication.MainForm := frm;", "    frm.Show;",
                                           "    zvlApplication.Run;", "  finally", "    frm.Free;", "  end;", "end;"};
    // Builds the wanted text from the first line, the shared uses and type part, the MainProc
    // heading, the shared body and the tail. The Java flag changes two uses lines: cwstring joins
    // cthreads, and zvl_form joins the units.
    auto Expect = [&](const TLMXFile& F, const std::string& First, const std::string& Proc,
                      const std::vector<std::string>& Tail, bool Java) {
        std::vector<std::string> Want = {First, "", "{$mode objfpc}{$H+}", "", "uses", "  {$IFDEF UNIX}",
                                         Java ? "  cthreads, cwstring," : "  cthreads,", "  {$ENDIF}",
                                         Java ? "  SysUtils, Classes, zvl_base, zvl_main, zvl_form;"
                                              : "  SysUtils, Classes, zvl_base, zvl_main;",
                                         "", "type", "", "{@LMX_NEWFORM_DECL}", "", "{@LMX_NEWFORM_IMPL}", "", Proc};
        Want.insert(Want.end(), Main.begin(), Main.end());
        Want.insert(Want.end(), Tail.begin(), Tail.end());
        EXPECT_EQ(Lines(F.FileText), Want);
        EXPECT_EQ(F.BlockCount(), 2);
    };
    Expect(P, "program calc;", "procedure MainProc;", {"", "begin", "  MainProc;", "end."}, false);
    Expect(L, "library calc;", "procedure MainProc; cdecl;",
           {"", "exports", "  {Here the only-one exported procedure...}", "  MainProc name 'mainproc';", "", "end."},
           false);
    // JNI finds a native method by its exported name, made of Java_, the class and the method.
    // Class calc with method mainproc gives Java_calc_mainproc, so the library name is part of the
    // export. JNI also passes the environment and the class as the first two arguments, hence the
    // two pointers.
    Expect(J, "library calc;", "procedure MainProc(PEnv: pointer; Obj: pointer); cdecl;",
           {"", "exports", "  {Here the only-one exported procedure...}", "  MainProc name 'Java_calc_mainproc';", "",
            "end."},
           true);
}

TEST(Skeletons, NamesThatNoPascalFileCanHaveAreRefused)
{
    // Each name breaks one rule for identifiers: a dot, a leading digit, a hyphen, no characters
    // at all, or a reserved word. "Begin" shows that reserved words are matched without regard to
    // case.
    for (const char* Name : {"two.dots", "1st", "my-form", "", "Begin", "unit"}) {
        TLMXFile F;
        // Text placed beforehand shows that the refusal comes before the file is touched.
        F.FileText = "kept";
        const std::string Message = Raised([&] { lmx::NewUnit(F, Name); });
        EXPECT_NE(Message.find("cannot name"), std::string::npos) << Name;
        EXPECT_EQ(F.FileText, "kept") << Name;
        // The same name is now refused as the form of a program whose own name is valid.
        EXPECT_NE(Raised([&] { lmx::NewProgram(F, "calc", Name); }), "") << Name;
    }
}

TEST(Skeletons, JavaClassLoadsTheLibraryOfItsName)
{
    zvltest::TempDir Dir;
    const std::string File = Dir.File("calc.java");
    lmx::WriteJavaClass("calc", File);
    // The name is used twice, for the class and for the library to load, and Java wants a public
    // class in a file of the same name.
    EXPECT_EQ(zvltest::ReadFile(File), "public class calc{\n\n  public static native void mainproc();\n\n"
                                       "  public static void main(String[] args)\n\n  {\n"
                                       "  System.loadLibrary(\"calc\");\n  mainproc();\n  }\n}\n");

    // No folder on this path exists, so the file cannot be created. The message has to start with
    // the full path and a carriage return; what follows is left open.
    const std::string Missing = Dir.File("no/such/dir/calc.java");
    const std::string Message = Raised([&] { lmx::WriteJavaClass("calc", Missing); });
    EXPECT_EQ(Message.rfind("Save I/O failure with " + Missing + "\r", 0), 0u) << Message;
}

using SaveAsNew = ControllerTest;

// Every kind of new file, saved with two forms and the uses block, compiles.
TEST_F(SaveAsNew, EachKindWithTwoFormsCompiles)
{
    if (lmxtest::FpcPath().empty()) GTEST_SKIP() << "fpc is not installed";
    lmx::InstallSkeletons();
    lmx::InstallAutoUnits();
    Window.AutoUnits = true;
    // The names are for the two forms made next. The first form is the one that the generated main
    // procedure creates, which the CreateForm check below relies on.
    Dialogs.FormNames = {"MainForm1", "Second"};
    MD->OnNewCommand(nullptr);
    ASSERT_TRUE(MD->OnAddFormCommand(nullptr));
    ASSERT_EQ(MD->FormDesignerCount(), 2);

    struct TKindCase {
        std::int64_t Tag;
        const char* File;
        const char* Head;
    };
    // The name in the heading comes from the chosen file without its extension: calcprog.lpr
    // becomes "program calcprog;".
    for (const TKindCase& K : {TKindCase{scSaveAsNewProgram, "calcprog.lpr", "program calcprog;"},
                               TKindCase{scSaveAsNewUnit, "calcunit.pas", "unit calcunit;"},
                               TKindCase{scSaveAsNewLibrary, "calclib.pas", "library calclib;"},
                               TKindCase{scSaveAsNewJavaLibrary, "calcjni.pas", "library calcjni;"}}) {
        SCOPED_TRACE(K.File);
        MD->ConfirmOverwrite = true;
        Dialogs.Files = {(Dir / K.File).string()};
        ASSERT_EQ(Raised([&] { Save(K.Tag); }), "");
        const std::string Text = ReadFile(Dir / K.File);
        EXPECT_EQ(Text.rfind(std::string(K.Head) + "\n", 0), 0u) << Text;
        EXPECT_NE(Text.find("TMainForm1 = class(TzvlForm)"), std::string::npos) << Text;
        EXPECT_NE(Text.find("TSecond = class(TzvlForm)"), std::string::npos) << Text;
        // A unit has no main procedure, so there is no CreateForm call to look for.
        if (K.Tag != scSaveAsNewUnit) {
            EXPECT_NE(Text.find("zvlApplication.CreateForm(TMainForm1, frm);"), std::string::npos) << Text;
        }
        // The Java library lists the form unit itself; the others get it in the block.
        EXPECT_EQ(Text.find(lmx::AutoUnitsBegin) != std::string::npos, K.Tag != scSaveAsNewJavaLibrary) << Text;
        EXPECT_EQ(lmxtest::FpcErrors(K.File, Text), "") << Text;
    }
    // Saving the Java library also writes a class beside it under the same base name, which the
    // exported name and the loadLibrary call both depend on.
    EXPECT_EQ(ReadFile(Dir / "calcjni.java"), lmx::JavaClassText("calcjni"));
}

// A widget inside a container needs its unit as much as one on the form; the
// edits and buttons a widget is built of are no widgets of the design and
// bring no unit of their own.
TEST_F(SaveAsNew, PlacedWidgetsAddTheirUnitsAndTheirInnerPartsNone)
{
    // Head holds the field declarations of a form, Body the statements that create its widgets,
    // and Block the end of the unit list wanted. The line feed that closes Block matters: a
    // further unit, such as zvl_button brought in by a spin edit's buttons, would stand before it
    // and the search would fail.
    struct TCase {
        const char* Head;
        const char* Body;
        const char* Block;
    };
    const TCase Cases[] = {
        {"    pnlTools: TzvlPanel;\n    btnSave: TzvlButton;\n",
         "  pnlTools := TzvlPanel.Create(self);\n  with pnlTools do\n  begin\n    Name := 'pnlTools';\n  end;\n\n"
         "  btnSave := TzvlButton.Create(pnlTools);\n  with btnSave do\n  begin\n    Name := 'btnSave';\n  end;\n",
         "zvl_form, zvl_panel, zvl_button\n"},
        {"    edFile: TzvlFileNameEdit;\n    seCount: TzvlSpinEdit;\n    hpBytes: TzvlHexPanel;\n",
         "  edFile := TzvlFileNameEdit.Create(self);\n  with edFile do\n  begin\n    Name := 'edFile';\n  end;\n\n"
         "  seCount := TzvlSpinEdit.Create(self);\n  with seCount do\n  begin\n    Name := 'seCount';\n  end;\n\n"
         "  hpBytes := TzvlHexPanel.Create(self);\n  with hpBytes do\n  begin\n    Name := 'hpBytes';\n  end;\n",
         "zvl_form, zvl_editbtn, zvl_spinedit, zvl_hexview\n"},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Block);
        Dialogs.FormNames = {"Host"};
        // Each case starts a new design, so that widgets of the case before are not counted.
        MD->OnNewCommand(nullptr);
        ASSERT_NE(MD->CreateFormFromSource("Tools", C.Head, std::string("  Name := 'Tools';\n") + C.Body), nullptr);
        const std::string Out =
            lmx::UpdateAutoUnits("program p;\nuses zvl_main;\nbegin\nend.\n", lmx::DesignedWidgetClasses());
        EXPECT_NE(Out.find(C.Block), std::string::npos) << Out;
    }
}

// A spin edit is made of an edit and two buttons of its own, a hex panel of
// edits: those parts are not widgets of the form and need no unit.
TEST_F(SaveAsNew, TheOwnPartsOfAWidgetAddNoUnits)
{
    Dialogs.FormNames = {"Host"};
    MD->OnNewCommand(nullptr);
    ASSERT_NE(MD->CreateFormFromSource("Steps", "    seCount: TzvlSpinEdit;\n    hpBytes: TzvlHexPanel;\n",
                                       "  Name := 'Steps';\n"
                                       "  seCount := TzvlSpinEdit.Create(self);\n  with seCount do\n  begin\n"
                                       "    Name := 'seCount';\n  end;\n\n"
                                       "  hpBytes := TzvlHexPanel.Create(self);\n  with hpBytes do\n  begin\n"
                                       "    Name := 'hpBytes';\n  end;\n"),
              nullptr);
    // The whole list is compared: the two placed classes in the order of their creation, without
    // the forms Host and Steps and without the inner edits and buttons.
    EXPECT_EQ(lmx::DesignedWidgetClasses(), (std::vector<std::string>{"TzvlSpinEdit", "TzvlHexPanel"}));
}

} // namespace
