// zvl_fpc: compiling Pascal units with the Free Pascal compiler, to prove
// that generated code compiles against the toolkit's units.
#pragma once

#include <string>
#include <vector>

namespace zvltest {

// True when fpc is on PATH.
bool HaveFpc();

// The folder of the toolkit's Pascal units that the build generates from
// the designer's registry and the published properties.
std::string PascalUnitDir();

// Compiles Dir/File with fpc against the generated units (and those in
// AMoreUnitDirs), writing every output file into Dir. True when it
// compiled; the compiler's messages go to *Output.
bool CompilePascal(const std::string& Dir, const std::string& File, std::string* Output,
                   const std::vector<std::string>& AMoreUnitDirs = {});

// Compiles the unit or program AText, saved in a folder of its own under
// the name its heading gives (as fpc wants it): empty when it compiles,
// else the compiler's messages.
std::string PascalErrors(const std::string& AText, const std::vector<std::string>& AMoreUnitDirs = {});

} // namespace zvltest
