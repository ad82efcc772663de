// lmx_undofolder: the folder the undo snapshots live in. It is made for this
// process alone (mode 0700) in a base folder that is this user's and not
// writable by others, so no other user can put a snapshot of their own in
// its place; the snapshots are reached through the folder's open handle,
// never through a symbolic link, and read back only when they are still this
// user's. The folder's name carries the process id and host, so that a later
// start removes the folders of instances that were killed.
#pragma once

#include <string>
#include <vector>

namespace lmx {

class TUndoFolder {
public:
    TUndoFolder() = default;
    // Removes the folder with everything in it.
    ~TUndoFolder();
    TUndoFolder(const TUndoFolder&) = delete;
    TUndoFolder& operator=(const TUndoFolder&) = delete;

    // Makes the folder in the first of ABases that is (or can be made) this
    // user's and closed to others; a base that is a symbolic link, another
    // user's or writable by others is passed over. Does nothing while the
    // folder made before is still in place. EInOutError when no base serves.
    void Make(const std::vector<std::string>& ABases);
    // Empty until made.
    const std::string& Path() const { return FPath; }

    // AFile is a full name inside the folder. Write creates or truncates it
    // (mode 0600); Read gives its bytes when it is a regular file of this
    // user's that no one else may write; both raise EInOutError otherwise.
    void Write(const std::string& AFile, const std::string& AText) const;
    std::string Read(const std::string& AFile) const;
    void Remove(const std::string& AFile) const;
    // Removes the folder with everything in it.
    void Close();

private:
    std::string NameIn(const std::string& AFile) const;

    std::string FPath;
    std::string FBase;
    int FFd = -1;
    int FSlot = -1;
};

// "undo-" + the process id + "-" + this host + "-": how the names of the
// snapshot folders of process APid begin.
std::string UndoFolderHead(long APid);

// Removes the snapshot folders in ABase left by this user's instances on
// this host whose process is gone.
void RemoveStaleUndoFolders(const std::string& ABase);

// Removes every snapshot folder of this process, and its base folder when
// that is empty then, as a normal end does. Safe in a signal handler.
void RemoveUndoFoldersNow();

} // namespace lmx
