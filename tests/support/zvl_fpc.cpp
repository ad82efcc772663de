/*
 * Runs the fpc compiler on Pascal source and judges the result by its exit code; source given as
 * text is first written to a temporary directory and then takes the same route as a file.
 */
#include "zvl_fpc.h"

#include "rtl_process.h"
#include "zvl_testutil.h"

#include <regex>

namespace zvltest {

bool HaveFpc() { return !zvl::FindProgram("fpc").empty(); }

std::string PascalUnitDir() { return ZVL_PASCAL_STUBS; }

bool CompilePascal(const std::string& Dir, const std::string& File, std::string* Output,
                   const std::vector<std::string>& AMoreUnitDirs)
{
    // -vew: errors and warnings only; -FU keeps the compiled units out of
    // the source tree.
    std::vector<std::string> Argv{"fpc", "-vew", "-Fu" + PascalUnitDir()};
    for (const std::string& D : AMoreUnitDirs) Argv.push_back("-Fu" + D);
    for (std::string A : {"-FU" + Dir, "-o" + Dir + "/a.out", Dir + "/" + File}) Argv.push_back(A);
    return zvl::RunProcess(Argv, Output) == 0;
}

std::string PascalErrors(const std::string& AText, const std::vector<std::string>& AMoreUnitDirs)
{
    std::smatch M;
    const std::regex Heading(R"((?:^|\n)\s*(?:unit|program|library)\s+([A-Za-z_][A-Za-z_0-9]*))", std::regex::icase);
    // Free Pascal looks for a unit in a file of its name, so "unit Foo;" goes to Foo.pas.
    const std::string File = (std::regex_search(AText, M, Heading) ? M[1].str() : std::string("unit")) + ".pas";
    TempDir Dir;
    Dir.Write(File, AText);
    std::string Log;
    if (CompilePascal(Dir.Path(), File, &Log, AMoreUnitDirs)) return {};
    // An empty result means success, so a failure without output needs a text of its own.
    return Log.empty() ? std::string("fpc failed") : Log;
}

} // namespace zvltest
