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

} // namespace zvltest
