#include "rtl_fileio.h"

#include "rtl_exceptions.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace zvl {

namespace {

[[noreturn]] void Fail(const std::string& What, const std::string& Path, int Err)
{
    throw EInOutError(What + " \"" + Path + "\": " + std::strerror(Err));
}

// The file a save really replaces: the end of a symbolic link chain.
std::string SaveTarget(const std::string& Path)
{
    struct stat St {};
    if (lstat(Path.c_str(), &St) != 0 || !S_ISLNK(St.st_mode)) return Path;
    char Buf[PATH_MAX];
    if (realpath(Path.c_str(), Buf)) return Buf;
    // A dangling link: write where it points.
    std::vector<char> Link(PATH_MAX + 1);
    ssize_t N = readlink(Path.c_str(), Link.data(), PATH_MAX);
    if (N <= 0) return Path;
    std::string Dest(Link.data(), static_cast<std::size_t>(N));
    if (Dest[0] == '/') return Dest;
    auto Slash = Path.rfind('/');
    return Slash == std::string::npos ? Dest : Path.substr(0, Slash + 1) + Dest;
}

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

} // namespace

void SaveFileAtomic(const std::string& Path, const std::string& Bytes)
{
    const std::string Target = SaveTarget(Path);
    auto Slash = Target.rfind('/');
    std::string Dir = Slash == std::string::npos ? "." : Target.substr(0, Slash == 0 ? 1 : Slash);
    std::string Base = Slash == std::string::npos ? Target : Target.substr(Slash + 1);

    mode_t Mode = 0644;
    struct stat Old {};
    if (stat(Target.c_str(), &Old) == 0) {
        if (S_ISDIR(Old.st_mode)) Fail("Cannot save", Path, EISDIR);
        Mode = Old.st_mode & 07777;
    }

    // mkstemp makes an unpredictable name with mode 0600 and O_EXCL.
    std::string Tmpl = Dir + "/." + Base + ".XXXXXX";
    std::vector<char> Name(Tmpl.begin(), Tmpl.end());
    Name.push_back('\0');
    int Fd = mkstemp(Name.data());
    if (Fd < 0) Fail("Cannot save", Path, errno);
    std::string Tmp = Name.data();
    fcntl(Fd, F_SETFD, FD_CLOEXEC);

    int Err = 0;
    if (!WriteAll(Fd, Bytes) || fchmod(Fd, Mode) != 0 || fsync(Fd) != 0) Err = errno;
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
