// Compiling generated Pascal with fpc against the toolkit's generated units.
#pragma once

#include "rtl_process.h"
#include "zvl_fpc.h"
#include "zvl_testutil.h"

#include <string>

namespace lmxtest {

inline std::string FpcPath() { return zvl::FindProgram("fpc"); }

// Compiles AText saved as AFile; empty on success, else fpc's messages.
inline std::string FpcErrors(const std::string& AFile, const std::string& AText)
{
    zvltest::TempDir Dir;
    Dir.Write(AFile, AText);
    std::string Log;
    const int Rc = zvl::RunProcess(
        {FpcPath(), "-Fu" + zvltest::PascalUnitDir(), "-FU" + Dir.Path(), "-FE" + Dir.Path(), Dir.File(AFile)}, &Log);
    return Rc == 0 ? std::string() : (Log.empty() ? std::string("fpc failed") : Log);
}

} // namespace lmxtest
