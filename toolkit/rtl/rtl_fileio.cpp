/*
 * Reads whole files into strings and replaces files by writing a temporary sibling and renaming
 * it, with failures thrown as EInOutError. A save resolves a symbolic link to its real target,
 * checks that target, clears old leftovers beside it, then writes, sets the mode, flushes and
 * renames. That order matters: the target's name keeps the old contents until the rename, and a
 * failure after the temporary file exists removes that file. The helpers share no state but errno,
 * which is copied before close or unlink can overwrite it.
 */
#include "rtl_fileio.h"

#include "rtl_exceptions.h"

#include <cerrno>
#include <cstdint>
#include <climits>
#include <ctime>
#include <dirent.h>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace zvl {

namespace {

// Err is a parameter, not read from errno here, because callers close or unlink before they
// report.
[[noreturn]] void Fail(const std::string& What, const std::string& Path, int Err)
{
    throw EInOutError(What + " \"" + Path + "\": " + std::strerror(Err));
}

// The file a save really replaces: the end of a symbolic link chain.
std::string SaveTarget(const std::string& Path)
{
    struct stat St {};
    // A path that does not exist yet, or is no link, is used as given, so a new file gets exactly
    // the name asked for.
    if (lstat(Path.c_str(), &St) != 0 || !S_ISLNK(St.st_mode)) return Path;
    char Buf[PATH_MAX];
    if (realpath(Path.c_str(), Buf)) return Buf;
    // A dangling link: write where it points.
    std::vector<char> Link(PATH_MAX + 1);
    // readlink adds no terminating NUL, so the text is taken by its length N.
    ssize_t N = readlink(Path.c_str(), Link.data(), PATH_MAX);
    if (N <= 0) return Path;
    std::string Dest(Link.data(), static_cast<std::size_t>(N));
    // Relative link text counts from the link's own folder, not from the current one: a link
    // "conf/a" holding "b" gives "conf/b".
    if (Dest[0] == '/') return Dest;
    auto Slash = Path.rfind('/');
    return Slash == std::string::npos ? Dest : Path.substr(0, Slash + 1) + Dest;
}

// write may accept only part of the bytes, so the loop advances P by what was taken. On false,
// errno still holds the reason for the caller.
bool WriteAll(int Fd, const std::string& Bytes)
{
    const char* P = Bytes.data();
    std::size_t Left = Bytes.size();
    while (Left > 0) {
        ssize_t N = write(Fd, P, Left);
        if (N < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        P += N;
        Left -= static_cast<std::size_t>(N);
    }
    return true;
}

// For refusals that no errno value describes.
[[noreturn]] void FailWith(const std::string& What, const std::string& Path, const std::string& Why)
{
    throw EInOutError(What + " \"" + Path + "\": " + Why);
}

// A save older than this is not running any more.
constexpr std::time_t StaleSeconds = 10 * 60;

bool IsTempName(const std::string& Name, const std::string& Base)
{
    const std::string Prefix = "." + Base + ".";
    // The name must be the prefix plus exactly the six characters mkstemp puts in place of XXXXXX.
    // With Base "u.pas", ".u.pas.aB3x9Z" passes and ".u.pas.old" is too short.
    if (Name.size() != Prefix.size() + 6 || Name.compare(0, Prefix.size(), Prefix) != 0) return false;
    for (std::size_t I = Prefix.size(); I < Name.size(); ++I) {
        const char C = Name[I];
        if (!((C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z') || (C >= '0' && C <= '9'))) return false;
    }
    return true;
}

// Removes the temporary files a killed save of Base left in Dir: our own
// regular files of the name mkstemp gave, untouched for long.
void RemoveStaleTempFiles(const std::string& Dir, const std::string& Base)
{
    DIR* D = opendir(Dir.c_str());
    // Clean-up is best effort: a folder that cannot be listed does not stop the save.
    if (!D) return;
    const std::time_t Now = std::time(nullptr);
    while (const dirent* E = readdir(D)) {
        const std::string Name = E->d_name;
        if (!IsTempName(Name, Base)) continue;
        const std::string Full = Dir + "/" + Name;
        struct stat St {};
        // lstat looks at the entry itself, so a symbolic link with a fitting name is skipped
        // rather than judged by its target.
        if (lstat(Full.c_str(), &St) != 0 || !S_ISREG(St.st_mode) || St.st_uid != geteuid()) continue;
        // The age counts from the last write: 600 seconds or more is removed, 599 stays.
        if (Now - St.st_mtime >= StaleSeconds) unlink(Full.c_str());
    }
    closedir(D);
}

} // namespace

bool FileIsReadOnly(const std::string& Path)
{
    struct stat St {};
    if (stat(Path.c_str(), &St) != 0) return false;
    // access succeeds for root even on mode 0444, so the write bits are tested as well.
    return access(Path.c_str(), W_OK) != 0 || (St.st_mode & 0222) == 0;
}

std::string ReadRegularFile(const std::string& Path, std::size_t MaxBytes)
{
    // O_NONBLOCK lets the open of a FIFO return without a writer, and O_NOCTTY keeps a terminal
    // from becoming the controlling one. Type and size are then asked of the descriptor, so the
    // file checked is the file read, even if the path is renamed meanwhile.
    const int Fd = open(Path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (Fd < 0) Fail("Cannot read", Path, errno);
    struct stat St {};
    if (fstat(Fd, &St) != 0) {
        const int Err = errno;
        close(Fd);
        Fail("Cannot read", Path, Err);
    }
    if (!S_ISREG(St.st_mode)) {
        close(Fd);
        FailWith("Cannot read", Path, "not a regular file");
    }
    const std::string TooLarge = "larger than " + std::to_string(MaxBytes) + " bytes";
    // Refuses a large file before reading any of it; a size equal to MaxBytes still passes.
    if (static_cast<std::uint64_t>(St.st_size) > MaxBytes) {
        close(Fd);
        FailWith("Cannot read", Path, TooLarge);
    }
    std::string R;
    char Buf[65536];
    while (true) {
        const ssize_t N = read(Fd, Buf, sizeof Buf);
        if (N > 0) {
            R.append(Buf, static_cast<std::size_t>(N));
            // Checked while reading: the file may grow after fstat.
            if (R.size() > MaxBytes) {
                close(Fd);
                FailWith("Cannot read", Path, TooLarge);
            }
        } else if (N == 0) {
            break;
        } else if (errno != EINTR) {
            const int Err = errno;
            close(Fd);
            Fail("Cannot read", Path, Err);
        }
    }
    close(Fd);
    return R;
}

void SaveFileAtomic(const std::string& Path, const std::string& Bytes)
{
    const std::string Target = SaveTarget(Path);
    auto Slash = Target.rfind('/');
    // For "/a" the folder must stay "/", as cutting at position 0 would leave it empty. "x/a"
    // gives "x", and a bare name gives ".".
    std::string Dir = Slash == std::string::npos ? "." : Target.substr(0, Slash == 0 ? 1 : Slash);
    std::string Base = Slash == std::string::npos ? Target : Target.substr(Slash + 1);

    mode_t Mode = 0644;
    struct stat Old {};
    if (stat(Target.c_str(), &Old) == 0) {
        if (S_ISDIR(Old.st_mode)) Fail("Cannot save", Path, EISDIR);
        // A FIFO, a device (a link to /dev/zero) or a file made read-only
        // is not ours to replace.
        if (!S_ISREG(Old.st_mode)) FailWith("Cannot save", Path, "not a regular file");
        if (FileIsReadOnly(Target)) FailWith("Cannot save", Path, "the file is read-only");
        // 07777 carries over the setuid, setgid and sticky bits along with the nine permission
        // bits.
        Mode = Old.st_mode & 07777;
    }
    RemoveStaleTempFiles(Dir, Base);

    // mkstemp makes an unpredictable name with mode 0600 and O_EXCL.
    std::string Tmpl = Dir + "/." + Base + ".XXXXXX";
    // mkstemp writes the chosen name into its argument, so it needs a writable buffer with a
    // terminating NUL.
    std::vector<char> Name(Tmpl.begin(), Tmpl.end());
    Name.push_back('\0');
    // The file is made in the target's own folder because rename cannot move between file systems.
    int Fd = mkstemp(Name.data());
    if (Fd < 0) Fail("Cannot save", Path, errno);
    std::string Tmp = Name.data();
    fcntl(Fd, F_SETFD, FD_CLOEXEC);

    int Err = 0;
    // The chain stops at the first failure, so errno belongs to that step. fsync comes before the
    // rename, so the new name does not reach the disk ahead of the contents.
    if (!WriteAll(Fd, Bytes) || fchmod(Fd, Mode) != 0 || fsync(Fd) != 0) Err = errno;
    // close can report a late write error; it counts only when no earlier error is held.
    if (close(Fd) != 0 && Err == 0) Err = errno;
    if (Err == 0 && rename(Tmp.c_str(), Target.c_str()) != 0) Err = errno;
    if (Err != 0) {
        unlink(Tmp.c_str());
        Fail("Cannot save", Path, Err);
    }
    // Make the rename itself durable; a failure here loses nothing.
    int DirFd = open(Dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (DirFd >= 0) {
        fsync(DirFd);
        close(DirFd);
    }
}

// Reads until end of file with no test of type or size, unlike ReadRegularFile.
std::string ReadFileBytes(const std::string& Path)
{
    int Fd = open(Path.c_str(), O_RDONLY | O_CLOEXEC);
    if (Fd < 0) Fail("Cannot read", Path, errno);
    std::string R;
    char Buf[65536];
    while (true) {
        ssize_t N = read(Fd, Buf, sizeof Buf);
        if (N > 0) {
            R.append(Buf, static_cast<std::size_t>(N));
        } else if (N == 0) {
            break;
        } else if (errno != EINTR) {
            int Err = errno;
            close(Fd);
            Fail("Cannot read", Path, Err);
        }
    }
    close(Fd);
    return R;
}

} // namespace zvl
