// zvl_testutil: small helpers shared by the tests.
#pragma once

#include <string>

namespace zvltest {

// A fresh directory under TMPDIR (or /tmp), removed with its contents when
// the object goes out of scope.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& Path() const { return FPath; }
    // Path() + "/" + Name
    std::string File(const std::string& Name) const { return FPath + "/" + Name; }
    // Writes a file below the directory (parents must exist).
    void Write(const std::string& Name, const std::string& Content) const;

private:
    std::string FPath;
};

std::string ReadFile(const std::string& Path);

// File access as another user for a scope: the file-system user and group
// of this thread become AUid (root passes every permission check, and the
// tests run as root in the build containers). Files made meanwhile belong
// to AUid.
class AsUser {
public:
    explicit AsUser(unsigned AUid);
    ~AsUser();
    AsUser(const AsUser&) = delete;
    AsUser& operator=(const AsUser&) = delete;

private:
    int FOldUid, FOldGid;
};

} // namespace zvltest
