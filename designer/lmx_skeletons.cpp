// lmx_skeletons: new-file skeletons, one line of text at a time, each line
// ended by a line feed and indented by the designer's indentation unit.
#include "lmx_skeletons.h"

#include "lmx_atomicwrite.h"
#include "lmx_context.h"
#include "lmx_designedform.h"
#include "lmx_file.h"
#include "lmx_formdesigner.h"
#include "lmx_indent.h"
#include "lmx_maindesigner.h"
#include "lmx_formparser.h"
#include "rtl_exceptions.h"
#include "rtl_sysutils.h"

#include <initializer_list>
#include <string_view>

namespace lmx {
namespace {

// A plain unit has no main procedure and no main form, so it has no kind here and is built by
// NewUnit.
enum class TKind { Program, Library, JavaLibrary };

// Words no unit or program may be named (those of every compiler mode).
bool IsReservedWord(const std::string& AName)
{
    static const std::initializer_list<std::string_view> Words = {
        "and", "array", "as", "asm", "begin", "case", "class", "const", "constructor", "destructor",
        "dispinterface", "div", "do", "downto", "else", "end", "except", "exports", "file", "finalization",
        "finally", "for", "function", "goto", "if", "implementation", "in", "inherited", "initialization",
        "inline", "interface", "is", "label", "library", "mod", "nil", "not", "object", "of", "operator", "or",
        "out", "packed", "procedure", "program", "property", "raise", "record", "repeat", "resourcestring",
        "set", "shl", "shr", "string", "then", "threadvar", "to", "try", "type", "unit", "until", "uses",
        "var", "while", "with", "xor"};
    // Pascal ignores case in its words, so the comparison does too: "Begin" is refused just like
    // "begin".
    for (std::string_view W : Words)
        if (SameText(AName, W)) return true;
    return false;
}

// Names go unquoted into the generated source, so a bad one would give a file that cannot compile.
// A file name such as "my-app" fails on the hyphen.
void CheckName(const std::string& AName)
{
    if (!IsPascalIdentifier(AName) || IsReservedWord(AName))
        throw EZorvelException("\"" + AName + "\" cannot name a Pascal program, unit or library: choose a file "
                               "name made of letters, digits and underscores that is not a reserved word.");
}

// Collects text through chained calls: each call adds one line and returns the object, and an
// empty call () gives a blank line.
class TLines {
public:
    TLines& operator()(const std::string& ALine = {})
    {
        Text += ALine;
        Text += '\n';
        return *this;
    }
    // The uses clause is indented through here, by the designer's unit; MainProcBlock writes its
    // two-space steps out literally.
    TLines& Indented(const std::string& ALine) { return (*this)(IndentText(1) + ALine); }
    std::string Text;
};

// On Unix cthreads has to come before the other units, since it installs the thread manager they
// may rely on. The conditional line ends in a comma because SysUtils follows it in the same
// clause.
void UsesLines(TLines& L, bool AJava)
{
    L("uses");
    L.Indented("{$IFDEF UNIX}");
    L.Indented(AJava ? "cthreads, cwstring," : "cthreads,");
    L.Indented("{$ENDIF}");
    L.Indented(AJava ? "SysUtils, Classes, zvl_base, zvl_main, zvl_form;" : "SysUtils, Classes, zvl_base, zvl_main;");
}

// AFirstLine is the whole procedure header, as it differs between a program, a library and a Java
// library. For AMainForm "Form1" the variable becomes "frm: TForm1", so the form's class must be
// named T plus the form name.
void MainProcBlock(TLines& L, const std::string& AFirstLine, const std::string& AMainForm)
{
    L(AFirstLine)("var")("  frm: T" + AMainForm + ";")("begin")("  zvlApplication.Initialize;")("  try");
    L("    zvlApplication.CreateForm(T" + AMainForm + ", frm);")("    zvlApplication.MainForm := frm;");
    L("    frm.Show;")("    zvlApplication.Run;")("  finally")("    frm.Free;")("  end;")("end;");
}

std::string StartingText(TKind AKind, const std::string& AName, const std::string& AMainForm)
{
    TLines L;
    const bool Java = AKind == TKind::JavaLibrary;
    L((AKind == TKind::Program ? "program " : "library ") + AName + ";")()("{$mode objfpc}{$H+}")();
    UsesLines(L, Java);
    // Both markers stand ahead of the main procedure, because Pascal needs the form's class
    // declared before MainProc uses it. A program or library has no interface and implementation
    // sections, so the two markers simply follow each other.
    L()("type")()(MarkerText("LMX_NEWFORM_DECL"))()(MarkerText("LMX_NEWFORM_IMPL"))();
    switch (AKind) {
    case TKind::Program:
        MainProcBlock(L, "procedure MainProc;", AMainForm);
        L()("begin")("  MainProc;")("end.");
        break;
    case TKind::Library:
    case TKind::JavaLibrary:
        // The Java runtime passes a native method its environment pointer and the calling class or
        // object first, hence the two pointer parameters and the C calling convention.
        MainProcBlock(L, Java ? "procedure MainProc(PEnv: pointer; Obj: pointer); cdecl;" : "procedure MainProc; cdecl;",
                      AMainForm);
        L()("exports")("  {Here the only-one exported procedure...}");
        // Java finds a native method by its exported name: for AName "Demo" this is
        // Java_Demo_mainproc, the mainproc that JavaClassText declares in class Demo.
        L(Java ? "  MainProc name 'Java_" + AName + "_mainproc';" : std::string("  MainProc name 'mainproc';"));
        L()("end.");
        break;
    }
    return L.Text;
}

// The skeleton functions change AFile here and nowhere else, after the names have been checked.
void Install(TLMXFile& AFile, std::string AText)
{
    AFile.FileText = std::move(AText);
    AFile.Parse();
}

void NewStarting(TLMXFile& AFile, TKind AKind, const std::string& AName, const std::string& AMainForm)
{
    // Both names are checked before any text is built, so a bad main form name also leaves AFile
    // untouched.
    CheckName(AName);
    CheckName(AMainForm);
    Install(AFile, StartingText(AKind, AName, AMainForm));
}

} // namespace

// Unlike the program and library skeletons, a unit has separate sections: the declaration marker
// goes into the interface and the implementation marker into the implementation.
void NewUnit(TLMXFile& AFile, const std::string& AName)
{
    CheckName(AName);
    TLines L;
    L("unit " + AName + ";")()("{$mode objfpc}{$H+}")()("interface")();
    UsesLines(L, false);
    L()("type")()(MarkerText("LMX_NEWFORM_DECL"))()("implementation")()(MarkerText("LMX_NEWFORM_IMPL"))()("end.");
    Install(AFile, L.Text);
}

void NewProgram(TLMXFile& AFile, const std::string& AName, const std::string& AMainForm)
{
    NewStarting(AFile, TKind::Program, AName, AMainForm);
}

void NewLibrary(TLMXFile& AFile, const std::string& AName, const std::string& AMainForm)
{
    NewStarting(AFile, TKind::Library, AName, AMainForm);
}

void NewJavaLibrary(TLMXFile& AFile, const std::string& AName, const std::string& AMainForm)
{
    NewStarting(AFile, TKind::JavaLibrary, AName, AMainForm);
}

// The library has to be loaded before mainproc is called, or Java cannot link the native method.
// loadLibrary takes the bare name: on Linux "Demo" is looked up as libDemo.so.
std::string JavaClassText(const std::string& AName)
{
    TLines L;
    L("public class " + AName + "{")()("  public static native void mainproc();")();
    L("  public static void main(String[] args)")()("  {")("  System.loadLibrary(\"" + AName + "\");");
    L("  mainproc();")("  }")("}");
    return L.Text;
}

void WriteJavaClass(const std::string& AName, const std::string& AFileName)
{
    try {
        WriteDesignerFile(AFileName, JavaClassText(AName));
    } catch (const std::exception& E) {
        throw EInOutError("Save I/O failure with " + AFileName + '\r' + E.what());
    }
}

// Empty entries and designers without a form are passed over, so the result is the first entry
// that really has a form, not simply the first entry.
std::string NewFileMainForm()
{
    TMainDesigner* MD = MainDesigner();
    if (MD)
        for (TFormDesigner* FD : MD->WindowMenuForms)
            if (FD && FD->Form) return FD->Form->Name();
    throw EZorvelException("A new program or library starts one of the designed forms, and there is none: "
                           "nothing was written.");
}

// The main form is looked up inside each lambda, at the time of the save, so it follows the Window
// menu as it is then. With no form the lookup throws while the arguments are evaluated, before the
// skeleton function can touch F.
void InstallSkeletons()
{
    TSkeletons& S = Context().Skeletons;
    S.NewUnit = [](TLMXFile& F, const std::string& Name) { NewUnit(F, Name); };
    S.NewProgram = [](TLMXFile& F, const std::string& Name) { NewProgram(F, Name, NewFileMainForm()); };
    S.NewLibrary = [](TLMXFile& F, const std::string& Name) { NewLibrary(F, Name, NewFileMainForm()); };
    S.NewJavaLibrary = [](TLMXFile& F, const std::string& Name) { NewJavaLibrary(F, Name, NewFileMainForm()); };
    S.WriteJavaClass = [](const std::string& Name, const std::string& Java) { WriteJavaClass(Name, Java); };
}

} // namespace lmx
