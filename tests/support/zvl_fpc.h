// zvl_fpc: compiling Pascal units with the Free Pascal compiler, to prove
// that generated code compiles.
#pragma once

#include <string>

namespace zvltest {

// True when fpc is on PATH.
bool HaveFpc();

// Compiles Dir/File with fpc, finding units also in UnitDir, writing every
// output file into Dir. True when it compiled; the compiler's messages go to
// *Output.
bool CompilePascal(const std::string& Dir, const std::string& File, const std::string& UnitDir,
                   std::string* Output);

// shared/tools/unit-check in a folder above AFrom (a source file's folder);
// empty when there is none.
std::string UnitCheckPath(const std::string& AFrom);

// Runs the unit checker AChecker on a unit before and after a rewrite, with
// no shell between; AKeep, when given, names a file of lines that must stay.
// True when it passes; what it prints on standard output goes to *Output.
bool RunUnitCheck(const std::string& AChecker, const std::string& ABefore, const std::string& AAfter,
                  std::string* Output, const std::string& AKeep = {});

} // namespace zvltest
