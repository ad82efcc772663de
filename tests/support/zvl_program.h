// zvl_program: our programs started from a test as a user starts them, but
// under a name and with folders of the test's own. The designer counts this
// user's processes of its own name and writes its hand-off, settings, cache
// and undo files into the user's folders; a private name and private
// folders keep another designer of the same user, or another test, out.
#pragma once

#include <string>
#include <vector>

namespace zvltest {

// AProgram under the name AName inside AFolder: a hard link, or a copy
// where the folder is on another file system. Programs find their own
// folder through the link's path, so files they keep beside themselves stay
// in AFolder too. Its path.
std::string PrivateProgram(const std::string& AProgram, const std::string& AFolder, const std::string& AName);

// A program name of this test process alone.
std::string PrivateProgramName(const std::string& ABase);

// Settings, cache, home and temporary folders below AFolder, made at once,
// for a child to take between fork and exec with Apply (which allocates
// nothing).
class TPrivateFolders {
public:
    explicit TPrivateFolders(const std::string& AFolder);
    void Apply();

private:
    std::vector<std::string> FVariables; // "NAME=value", handed to putenv
};

} // namespace zvltest
