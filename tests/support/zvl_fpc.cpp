#include "zvl_fpc.h"

#include "rtl_process.h"

#include <filesystem>
#include <vector>

namespace zvltest {

bool HaveFpc() { return !zvl::FindProgram("fpc").empty(); }

bool CompilePascal(const std::string& Dir, const std::string& File, const std::string& UnitDir,
                   std::string* Output)
{
    // -vew: errors and warnings only; -FU keeps the compiled units out of
    // the source tree.
    return zvl::RunProcess({"fpc", "-vew", "-Fu" + UnitDir, "-FU" + Dir, "-o" + Dir + "/a.out",
                            Dir + "/" + File},
                           Output) == 0;
}

std::string UnitCheckPath(const std::string& AFrom)
{
    namespace fs = std::filesystem;
    for (fs::path Dir = AFrom; Dir.has_parent_path() && Dir != Dir.parent_path(); Dir = Dir.parent_path())
        if (fs::exists(Dir.parent_path() / "shared" / "tools" / "unit-check"))
            return (Dir.parent_path() / "shared" / "tools" / "unit-check").string();
    return {};
}

bool RunUnitCheck(const std::string& AChecker, const std::string& ABefore, const std::string& AAfter,
                  std::string* Output, const std::string& AKeep)
{
    std::vector<std::string> Argv{AChecker, ABefore, AAfter};
    if (!AKeep.empty()) Argv.push_back(AKeep);
    return zvl::RunProcess(Argv, Output) == 0;
}

} // namespace zvltest
