#include "zvl_fpc.h"

#include "rtl_process.h"

namespace zvltest {

bool HaveFpc() { return !zvl::FindProgram("fpc").empty(); }

std::string PascalUnitDir() { return ZVL_PASCAL_STUBS; }

bool CompilePascal(const std::string& Dir, const std::string& File, const std::string& UnitDir,
                   std::string* Output)
{
    // -vew: errors and warnings only; -FU keeps the compiled units out of
    // the source tree.
    return zvl::RunProcess({"fpc", "-vew", "-Fu" + UnitDir, "-FU" + Dir, "-o" + Dir + "/a.out",
                            Dir + "/" + File},
                           Output) == 0;
}

bool CompilePascal(const std::string& Dir, const std::string& File, std::string* Output)
{
    return CompilePascal(Dir, File, PascalUnitDir(), Output);
}

} // namespace zvltest
