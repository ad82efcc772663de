/*
 * Puts a program into a test's folder under another name and prepares environment entries that
 * send its files below one folder. TPrivateFolders makes the folders and strings in its
 * constructor, and Apply only hands them to the C library, so the object must exist before the
 * fork.
 */
#include "zvl_program.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include <cstdlib>
#include <unistd.h>

namespace zvltest {

namespace fs = std::filesystem;

std::string PrivateProgram(const std::string& AProgram, const std::string& AFolder, const std::string& AName)
{
    const fs::path To = fs::path(AFolder) / AName;
    std::error_code E;
    // A hard link cannot replace an existing file, so a leftover goes first; the next call
    // overwrites E.
    fs::remove(To, E);
    fs::create_hard_link(AProgram, To, E);
    if (E) fs::copy_file(AProgram, To, E);
    if (E) throw std::runtime_error("cannot place " + AProgram + " at " + To.string() + ": " + E.message());
    return To.string();
}

std::string PrivateProgramName(const std::string& ABase) { return ABase + "_" + std::to_string(getpid()); }

TPrivateFolders::TPrivateFolders(const std::string& AFolder)
{
    const fs::path Top = AFolder;
    const struct {
        const char* Variable;
        const char* Folder;
    } Folders[] = {{"XDG_CONFIG_HOME", "config"}, {"XDG_CACHE_HOME", "cache"}, {"HOME", "home"}, {"TMPDIR", "tmp"}};
    for (const auto& F : Folders) {
        fs::create_directories(Top / F.Folder);
        FVariables.push_back(std::string(F.Variable) + "=" + (Top / F.Folder).string());
    }
}

void TPrivateFolders::Apply()
{
    // putenv keeps the pointer, not a copy, so FVariables must stay unchanged until exec.
    for (std::string& V : FVariables) putenv(V.data());
    unsetenv("TEMP");
    unsetenv("TMP");
}

} // namespace zvltest
