#include "zvl_fpc.h"

#include "rtl_process.h"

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

} // namespace zvltest
