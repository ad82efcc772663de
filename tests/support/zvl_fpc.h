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

} // namespace zvltest
