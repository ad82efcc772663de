// lmx_undofolder: the private folder of the undo snapshots, its checks, and
// its removal at the end, at a fatal signal and after a killed instance.
#include "lmx_undofolder.h"

#include "rtl_exceptions.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <iterator>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace lmx {

namespace {

// Keeps text files in a folder made for this process and removes that folder again. Make picks a
// base, creates the folder, checks it through an open handle and enters it in Slots. Write and
// Read then reach files by bare name relative to that handle, so they need a Make before them.
// Close clears up in normal running, RemoveUndoFoldersNow does so from Slots with system calls
// alone, and RemoveStaleUndoFolders goes by the process id in a folder's name.
constexpr const char* FolderHead = "undo-";

[[noreturn]] void Fail(const std::string& AWhat, const std::string& APath, const std::string& AWhy)
{
    throw EInOutError(AWhat + " \"" + APath + "\": " + AWhy);
}

// A real folder (never a link) of this user's with none of the AClosed bits:
// a base nobody else may write to, our own folder nobody else may enter.
bool Trusted(const struct stat& St, mode_t AClosed)
{
    // Callers fill St by lstat or from a handle opened with O_NOFOLLOW; a plain stat would report
    // a link's target as a folder. With AClosed 0022 a base of mode 0755 passes, with 0077 our own
    // folder needs the like of 0700.
    return S_ISDIR(St.st_mode) && St.st_uid == ::geteuid() && (St.st_mode & AClosed) == 0;
}

// Makes the missing folders of APath (mode 0700); true when APath then is a
// base nobody else can change.
bool TrustedBase(const std::string& APath)
{
    if (APath.empty()) return false;
    // Each leading part is made in turn: "/a/b" gives mkdir "/a", then "/a/b". Starting at 1 skips
    // the root slash, and a part that exists already is no failure.
    for (std::size_t At = 1; At <= APath.size(); ++At) {
        if (At < APath.size() && APath[At] != '/') continue;
        if (::mkdir(APath.substr(0, At).c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    struct stat St {};
    return ::lstat(APath.c_str(), &St) == 0 && Trusted(St, S_IWGRP | S_IWOTH);
}

bool IsAsciiDigit(char C) { return C >= '0' && C <= '9'; }
bool IsAsciiAlnum(char C) { return IsAsciiDigit(C) || (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z'); }

// The host in a folder name: no '-', which parts the name.
std::string HostTag()
{
    char Buf[256] = {};
    std::string Tag;
    // One byte less than the buffer is offered, so the zero fill still ends a name that was cut.
    if (::gethostname(Buf, sizeof Buf - 1) == 0)
        for (const char* P = Buf; *P && Tag.size() < 64; ++P) Tag += IsAsciiAlnum(*P) || *P == '.' ? *P : '_';
    return Tag.empty() ? std::string("host") : Tag;
}

// The process that made a folder of AName on host AHost; 0 for any other name.
pid_t OwnerPid(const std::string& AName, const std::string& AHost)
{
    // Example with AHost "pc": in "undo-1234-pc-Ab12Cd" the digits end at I = 9, and 9 + 1 + 2 + 1
    // + 6 = 19 is the whole length, so the result is 1234.
    const std::size_t Head = std::strlen(FolderHead);
    if (AName.compare(0, Head, FolderHead) != 0) return 0;
    std::size_t I = Head;
    // At most ten digits are read, which 64 bits hold without overflow; the range test then
    // refuses what does not fit a pid_t.
    std::int64_t Pid = 0;
    while (I < AName.size() && IsAsciiDigit(AName[I]) && I - Head < 10) Pid = Pid * 10 + (AName[I++] - '0');
    if (I == Head || Pid <= 0 || Pid > INT32_MAX) return 0;
    // "-" host "-" and the six characters mkdtemp chose.
    if (AName.size() != I + 1 + AHost.size() + 1 + 6 || AName[I] != '-' ||
        AName.compare(I + 1, AHost.size(), AHost) != 0 || AName[I + 1 + AHost.size()] != '-')
        return 0;
    return static_cast<pid_t>(Pid);
}

// Signal 0 only asks whether the process exists. EPERM means that it runs but belongs to someone
// else, so only ESRCH counts as gone.
bool ProcessGone(pid_t APid) { return ::kill(APid, 0) != 0 && errno == ESRCH; }

// Every entry of the folder open as AFd removed; nothing is followed.
void EmptyFolder(int AFd)
{
    // closedir also closes the descriptor given to fdopendir, so a duplicate goes in and AFd stays
    // open for unlinkat. Both share one read position, hence the rewind.
    const int Dup = ::dup(AFd);
    DIR* D = Dup >= 0 ? ::fdopendir(Dup) : nullptr;
    if (!D) {
        if (Dup >= 0) ::close(Dup);
        return;
    }
    ::rewinddir(D);
    // Collected first, because removing entries during the listing could make readdir miss some.
    std::vector<std::string> Names;
    while (const dirent* E = ::readdir(D))
        if (std::strcmp(E->d_name, ".") != 0 && std::strcmp(E->d_name, "..") != 0) Names.emplace_back(E->d_name);
    ::closedir(D);
    for (const std::string& N : Names) ::unlinkat(AFd, N.c_str(), 0);
}

// The folders a fatal signal removes, filled and emptied by the main thread
// only; the handler reads a slot's paths only while its handle is set.
struct TSlot {
    // -1 marks a free slot; any other value says that both paths are complete.
    std::atomic<int> Fd{-1};
    char Folder[PATH_MAX] = {};
    char Base[PATH_MAX] = {};
};
// A fixed array, since a signal handler may neither allocate nor wait for a lock.
TSlot Slots[8];

int Register(int AFd, const std::string& AFolder, const std::string& ABase)
{
    if (AFolder.size() >= PATH_MAX || ABase.size() >= PATH_MAX) return -1;
    for (int I = 0; I < static_cast<int>(std::size(Slots)); ++I) {
        TSlot& S = Slots[I];
        if (S.Fd.load() >= 0) continue;
        std::memcpy(S.Folder, AFolder.c_str(), AFolder.size() + 1);
        std::memcpy(S.Base, ABase.c_str(), ABase.size() + 1);
        // Stored last: a signal during the copying still finds -1 and passes the slot over.
        S.Fd.store(AFd);
        return I;
    }
    // The folder works without a slot and Close still removes it; only the signal handler does not
    // know of it.
    return -1;
}

void Unregister(int ASlot)
{
    if (ASlot >= 0) Slots[ASlot].Fd.store(-1);
}

// The kernel's directory entry, as getdents64 fills the buffer.
struct TDirEntry64 {
    std::uint64_t Ino;
    std::int64_t Off;
    unsigned short RecLen;
    unsigned char Type;
    // The first byte of a zero-terminated name that runs on past the struct; RecLen, not sizeof,
    // leads to the next entry.
    char Name[1];
};

// EmptyFolder with system calls alone, for the signal handler.
void EmptyFolderNow(int AFd)
{
    // Aligned for the 64-bit fields of the entries, which are read in place.
    alignas(8) char Buf[4096];
    // Every pass reads from the start again, as removals can shift what a continued read returns.
    // Three files go in the first pass; the second meets only the dot entries, removes nothing and
    // ends the loop. The limit keeps the handler from running on while files are still being
    // added.
    for (int Pass = 0; Pass < 1000; ++Pass) {
        if (::lseek(AFd, 0, SEEK_SET) != 0) return;
        const long N = ::syscall(SYS_getdents64, AFd, Buf, sizeof Buf);
        if (N <= 0) return;
        bool Removed = false;
        for (long At = 0; At < N;) {
            const auto* E = reinterpret_cast<const TDirEntry64*>(Buf + At);
            const char* Name = E->Name;
            const bool Dots = Name[0] == '.' && (Name[1] == 0 || (Name[1] == '.' && Name[2] == 0));
            if (!Dots && ::unlinkat(AFd, Name, 0) == 0) Removed = true;
            At += E->RecLen;
        }
        if (!Removed) return;
    }
}

} // namespace

// Process 1234 on host "my-pc" gives "undo-1234-my_pc-"; OwnerPid reads this form back, so the two
// must change together.
std::string UndoFolderHead(long APid) { return FolderHead + std::to_string(APid) + "-" + HostTag() + "-"; }

TUndoFolder::~TUndoFolder() { Close(); }

void TUndoFolder::Make(const std::vector<std::string>& ABases)
{
    if (FFd >= 0) {
        // Still in place: the very folder made before, at its name. Made
        // again should someone have removed it meanwhile.
        struct stat Had {}, Now {};
        // A removed folder stays open through its handle with a link count of 0, and another
        // folder may stand at its name, so the device and inode are compared too.
        if (::fstat(FFd, &Had) == 0 && Had.st_nlink > 0 && ::lstat(FPath.c_str(), &Now) == 0 &&
            Had.st_dev == Now.st_dev && Had.st_ino == Now.st_ino)
            return;
        Close();
    }
    const std::string Head = UndoFolderHead(::getpid());
    for (const std::string& Base : ABases) {
        if (!TrustedBase(Base)) continue;
        // mkdtemp overwrites the six X in place, so Made holds the real name afterwards.
        std::string Made = Base + "/" + Head + "XXXXXX";
        if (!::mkdtemp(Made.data())) continue;
        const int Fd = ::open(Made.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        struct stat St {};
        if (Fd < 0 || ::fstat(Fd, &St) != 0 || !Trusted(St, S_IRWXG | S_IRWXO)) {
            if (Fd >= 0) ::close(Fd);
            ::rmdir(Made.c_str());
            continue;
        }
        // The members are set only after all checks, so a base that failed leaves the object as
        // not made.
        FPath = Made;
        FBase = Base;
        FFd = Fd;
        FSlot = Register(Fd, FPath, FBase);
        return;
    }
    throw EInOutError("No folder for the undo snapshots could be made");
}

std::string TUndoFolder::NameIn(const std::string& AFile) const
{
    // With FPath "/b/undo-x", Dir is 10 and "/b/undo-x/s1" gives "s1". "/b/undo-xy/s1" fails at
    // the slash test and "/b/undo-x/d/s1" at the search for a further slash.
    const std::size_t Dir = FPath.size() + 1;
    if (FFd < 0 || AFile.size() <= Dir || AFile.compare(0, FPath.size(), FPath) != 0 || AFile[FPath.size()] != '/' ||
        AFile.find('/', Dir) != std::string::npos)
        Fail("Cannot use", AFile, "not a file of the undo folder");
    return AFile.substr(Dir);
}

void TUndoFolder::Write(const std::string& AFile, const std::string& AText) const
{
    const std::string Name = NameIn(AFile);
    // O_NOFOLLOW refuses a link at the name, and O_NONBLOCK keeps the open from waiting on a pipe.
    const int Fd = ::openat(FFd, Name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                            0600);
    if (Fd < 0) Fail("Cannot create", AFile, std::strerror(errno));
    struct stat St {};
    if (::fstat(Fd, &St) != 0 || !S_ISREG(St.st_mode) || St.st_uid != ::geteuid()) {
        ::close(Fd);
        Fail("Cannot create", AFile, "not a file of this user's");
    }
    std::size_t Done = 0;
    // write may take only part of the text, so Done moves on by what was taken; an interrupted
    // call is repeated.
    while (Done < AText.size()) {
        const ssize_t N = ::write(Fd, AText.data() + Done, AText.size() - Done);
        if (N < 0 && errno == EINTR) continue;
        if (N <= 0) {
            // Kept now, because close and unlinkat may change errno. The partial file is removed
            // so that it cannot be read back as a whole one.
            const int E = N < 0 ? errno : EIO;
            ::close(Fd);
            ::unlinkat(FFd, Name.c_str(), 0);
            Fail("Cannot write", AFile, std::strerror(E));
        }
        Done += static_cast<std::size_t>(N);
    }
    // Some file systems report a failed write only at close.
    if (::close(Fd) != 0) {
        const int E = errno;
        ::unlinkat(FFd, Name.c_str(), 0);
        Fail("Cannot write", AFile, std::strerror(E));
    }
}

std::string TUndoFolder::Read(const std::string& AFile) const
{
    const std::string Name = NameIn(AFile);
    const int Fd = ::openat(FFd, Name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (Fd < 0) Fail("Cannot read", AFile, std::strerror(errno));
    // Fail throws, so a destructor closes the handle on every way out.
    struct TClose {
        int Fd;
        ~TClose() { ::close(Fd); }
    } Closing{Fd};
    struct stat St {};
    // Asked of the open handle, so the checks concern the very file that is read.
    if (::fstat(Fd, &St) != 0) Fail("Cannot read", AFile, std::strerror(errno));
    if (!S_ISREG(St.st_mode)) Fail("Cannot read", AFile, "not a regular file");
    if (St.st_uid != ::geteuid()) Fail("Cannot read", AFile, "the file is not this user's");
    if (St.st_mode & (S_IWGRP | S_IWOTH)) Fail("Cannot read", AFile, "others may write the file");
    std::string Text;
    char Buf[65536];
    for (;;) {
        const ssize_t N = ::read(Fd, Buf, sizeof Buf);
        if (N == 0) break;
        if (N < 0) {
            if (errno == EINTR) continue;
            Fail("Cannot read", AFile, std::strerror(errno));
        }
        Text.append(Buf, static_cast<std::size_t>(N));
    }
    return Text;
}

void TUndoFolder::Remove(const std::string& AFile) const
{
    // Before Make and after Close this does nothing.
    if (FFd < 0 || AFile.empty()) return;
    try {
        ::unlinkat(FFd, NameIn(AFile).c_str(), 0);
    } catch (const EInOutError&) {
        // Not ours to remove.
    }
}

void TUndoFolder::Close()
{
    if (FFd < 0) return;
    // Given up before the handle is closed: the system may reuse the number, and the handler must
    // not empty a folder through it.
    Unregister(FSlot);
    FSlot = -1;
    // Comes before rmdir, which takes only an empty folder.
    EmptyFolder(FFd);
    // Only the folder that still stands at its name.
    struct stat Had {}, Now {};
    if (::fstat(FFd, &Had) == 0 && ::lstat(FPath.c_str(), &Now) == 0 && Had.st_dev == Now.st_dev &&
        Had.st_ino == Now.st_ino)
        ::rmdir(FPath.c_str());
    ::close(FFd);
    // Back to the state before Make: a second Close does nothing, and Make may follow.
    FFd = -1;
    FPath.clear();
    FBase.clear();
}

void RemoveStaleUndoFolders(const std::string& ABase)
{
    const int BaseFd = ::open(ABase.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (BaseFd < 0) return;
    struct TClose {
        int Fd;
        ~TClose() { ::close(Fd); }
    } Closing{BaseFd};
    struct stat St {};
    if (::fstat(BaseFd, &St) != 0 || !Trusted(St, S_IWGRP | S_IWOTH)) return;
    const int Dup = ::dup(BaseFd);
    DIR* D = Dup >= 0 ? ::fdopendir(Dup) : nullptr;
    if (!D) {
        if (Dup >= 0) ::close(Dup);
        return;
    }
    const std::string Host = HostTag();
    std::vector<std::string> Stale;
    while (const dirent* E = ::readdir(D)) {
        const pid_t Pid = OwnerPid(E->d_name, Host);
        // OwnerPid gives 0 for other names, which must not reach kill, where 0 means the whole
        // process group.
        if (Pid > 0 && Pid != ::getpid() && ProcessGone(Pid)) Stale.emplace_back(E->d_name);
    }
    ::closedir(D);
    for (const std::string& Name : Stale) {
        const int Fd = ::openat(BaseFd, Name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (Fd < 0) continue;
        struct stat F {};
        // The name alone proves nothing, so owner and mode are checked on the opened folder before
        // anything in it is removed.
        if (::fstat(Fd, &F) == 0 && Trusted(F, S_IRWXG | S_IRWXO)) {
            EmptyFolder(Fd);
            ::unlinkat(BaseFd, Name.c_str(), AT_REMOVEDIR);
        }
        ::close(Fd);
    }
}

void RemoveUndoFoldersNow()
{
    // The interrupted code may be about to read errno.
    const int Saved = errno;
    for (TSlot& S : Slots) {
        const int Fd = S.Fd.load();
        if (Fd < 0) continue;
        // Emptied first so that rmdir can succeed; a base that still has other entries makes its
        // own rmdir fail and stays.
        EmptyFolderNow(Fd);
        ::rmdir(S.Folder);
        ::rmdir(S.Base);
    }
    errno = Saved;
}

} // namespace lmx
