/*
 * Gives tests a scratch directory, plain file reading and writing, and a scoped change of
 * file-system identity. TempDir and AsUser undo in their destructors what their constructors did.
 */
#include "zvl_testutil.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include <sys/fsuid.h>

namespace zvltest {

TempDir::TempDir()
{
    const char* Base = std::getenv("TMPDIR");
    std::string Tmpl = std::string(Base && *Base ? Base : "/tmp") + "/zvltest.XXXXXX";
    // mkdtemp replaces the X's in place, so it needs a writable, zero-terminated buffer.
    std::vector<char> Buf(Tmpl.begin(), Tmpl.end());
    Buf.push_back('\0');
    if (!mkdtemp(Buf.data())) throw std::runtime_error("mkdtemp failed");
    FPath = Buf.data();
}

TempDir::~TempDir()
{
    std::error_code Ec;
    // A test may have taken the directory's permissions away, which would stop the removal; errors
    // land in Ec because a destructor must not throw.
    std::filesystem::permissions(FPath, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, Ec);
    std::filesystem::remove_all(FPath, Ec);
}

void TempDir::Write(const std::string& Name, const std::string& Content) const
{
    std::ofstream Out(File(Name), std::ios::binary);
    Out << Content;
    if (!Out) throw std::runtime_error("cannot write " + File(Name));
}

std::string ReadFile(const std::string& Path)
{
    std::ifstream In(Path, std::ios::binary);
    std::ostringstream S;
    S << In.rdbuf();
    return S.str();
}

// Both calls return the previous id, which the destructor puts back.
AsUser::AsUser(unsigned AUid)
    : FOldUid(setfsuid(static_cast<uid_t>(AUid))), FOldGid(setfsgid(static_cast<gid_t>(AUid)))
{
}

AsUser::~AsUser()
{
    setfsgid(static_cast<gid_t>(FOldGid));
    setfsuid(static_cast<uid_t>(FOldUid));
}

} // namespace zvltest
