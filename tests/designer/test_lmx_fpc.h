// Compiling generated Pascal with fpc against the stub toolkit units.
#pragma once

#include "rtl_process.h"
#include "zvl_testutil.h"

#include <filesystem>
#include <string>

namespace lmxtest {

inline std::string FpcPath() { return zvl::FindProgram("fpc"); }

// What a program's main procedure needs beyond the stub units' classes: the
// application object and a form's Show, put into zvl_base, which the
// skeletons list before zvl_main.
inline const char* ApplicationStub()
{
    return "unit zvl_base;\n{$mode objfpc}{$H+}\ninterface\nuses Classes, zvl_main;\ntype\n"
           "  TzvlFormShow = class helper for TzvlForm\n    procedure Show;\n  end;\n"
           "  TzvlApplicationStub = class\n    MainForm: TzvlForm;\n    procedure Initialize;\n"
           "    procedure CreateForm(AClass: TComponentClass; out AForm);\n    procedure Run;\n  end;\n"
           "var\n  zvlApplication: TzvlApplicationStub;\nimplementation\n"
           "procedure TzvlFormShow.Show; begin end;\nprocedure TzvlApplicationStub.Initialize; begin end;\n"
           "procedure TzvlApplicationStub.CreateForm(AClass: TComponentClass; out AForm);\n"
           "begin\n  TComponent(AForm) := AClass.Create(nil);\nend;\n"
           "procedure TzvlApplicationStub.Run; begin end;\nend.\n";
}

// Compiles AText saved as AFile; empty on success, else fpc's messages.
inline std::string FpcErrors(const std::string& AFile, const std::string& AText, bool AWithApplication = false)
{
    namespace fs = std::filesystem;
    const fs::path Stubs = fs::path(__FILE__).parent_path() / "pascal";
    zvltest::TempDir Dir;
    for (const auto& E : fs::directory_iterator(Stubs)) fs::copy_file(E.path(), fs::path(Dir.Path()) / E.path().filename());
    if (AWithApplication) Dir.Write("zvl_base.pas", ApplicationStub());
    Dir.Write(AFile, AText);
    std::string Log;
    const int Rc = zvl::RunProcess({FpcPath(), "-FU" + Dir.Path(), "-FE" + Dir.Path(), Dir.File(AFile)}, &Log);
    return Rc == 0 ? std::string() : (Log.empty() ? std::string("fpc failed") : Log);
}

} // namespace lmxtest
