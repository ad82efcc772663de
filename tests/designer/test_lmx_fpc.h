// Compiling generated Pascal with fpc against the stub toolkit units.
#pragma once

#include "rtl_process.h"
#include "zvl_testutil.h"

#include <filesystem>
#include <string>

namespace lmxtest {

inline std::string FpcPath() { return zvl::FindProgram("fpc"); }

// Compiles AText saved as AFile; empty on success, else fpc's messages.
inline std::string FpcErrors(const std::string& AFile, const std::string& AText)
{
    const std::filesystem::path Stubs = std::filesystem::path(__FILE__).parent_path() / "pascal";
    zvltest::TempDir Dir;
    Dir.Write(AFile, AText);
    std::string Log;
    const int Rc = zvl::RunProcess(
        {FpcPath(), "-Fu" + Stubs.string(), "-FU" + Dir.Path(), "-FE" + Dir.Path(), Dir.File(AFile)}, &Log);
    return Rc == 0 ? std::string() : (Log.empty() ? std::string("fpc failed") : Log);
}

} // namespace lmxtest
