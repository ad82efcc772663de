#include "lyr_config.h"

#include "lyr_warning.h"
#include "rtl_exceptions.h"
#include "rtl_fileutils.h"
#include "rtl_sysutils.h"

#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace lyr {

namespace {

const char* const Keys[] = {"BINESPEAK=", "LIBPORTAUDIO=", "LIBESPEAK=", "DIRESPEAKDATA="};

TPermissionQuestion& Question()
{
    static TPermissionQuestion Q;
    return Q;
}

// The path a value names below a base, or empty for no value.
std::string Below(const std::string& Base, const std::string& Value)
{
    return Value.empty() ? std::string() : Base + Value;
}

bool Present(const std::string& Path)
{
    return Path.empty() || FileExists(Path);
}

} // namespace

std::string LyrIniValueOf(const std::string& Text, int Kind)
{
    if (Kind < 0 || Kind > 3) return {};
    const std::string Key = Keys[Kind];
    std::istringstream In(Text);
    std::string Line;
    while (std::getline(In, Line)) {
        Line = Trim(Line);
        if (Line.find(Key) == std::string::npos) continue;
        std::size_t Hash = Line.find('#');
        if (Hash != std::string::npos) Line = Trim(Line.substr(0, Hash));
        // The first line holding the key ends the search, even when the
        // key stood only in its comment.
        std::size_t At = Line.find(Key);
        return At == std::string::npos ? std::string() : Line.substr(At + Key.size());
    }
    return {};
}

std::string ReadLyrIniKey(const std::string& FileName, int Kind)
{
    if (!FileExists(FileName)) return {};
    std::ifstream In(FileName, std::ios::binary);
    if (!In) throw EInOutError("Cannot read " + FileName);
    std::stringstream Text;
    Text << In.rdbuf();
    if (In.bad()) throw EInOutError("Cannot read " + FileName);
    return LyrIniValueOf(Text.str(), Kind);
}

bool KitAt(const std::string& D, bool Second, TKitPaths& Out)
{
    const std::string Base = Second ? D + "/" + "lyrit" + "/" + "libfreebsd64" + "/" : D;
    TKitPaths P;
    P.Ini = Base + "lyr.ini";
    P.Program = Base + ReadLyrIniKey(P.Ini, ikBinEspeak);
    P.PortAudio = Below(Base, ReadLyrIniKey(P.Ini, ikLibPortAudio));
    P.EspeakLib = Below(Base, ReadLyrIniKey(P.Ini, ikLibEspeak));
    const std::string DataValue = ReadLyrIniKey(P.Ini, ikDirEspeakData);
    if (DataValue == "/" || DataValue == "./")
        P.Data = Base;
    else if (DataValue == "../")
        P.Data = Second ? D + "/" + "lyrit" + "/" : D.substr(0, D.rfind('/') + 1);
    else
        P.Data = DataValue;
    P.FromKit = true;
    // Out carries the libraries found even when the place does not hold
    // a whole kit: the system program keeps the espeak library.
    Out = P;
    if (!DirectoryExists(P.Data) || !FileExists(P.Program) || !FileExists(P.Ini) || !Present(P.PortAudio) ||
        !Present(P.EspeakLib))
        return false;
    if (!Second) Out.Data = D;
    return true;
}

std::string SystemEspeak(const std::function<bool(const std::string&)>& Exists)
{
    for (const char* P : {"/usr/bin/espeak", "/usr/local/bin/espeak", "/usr/bin/espeak-ng", "/usr/local/bin/espeak-ng"})
        if (Exists(P)) return P;
    return {};
}

namespace {

bool TrustedOwner(uid_t AUid) { return AUid == 0 || AUid == geteuid(); }

std::string FolderOf(const std::string& APath)
{
    const std::size_t Slash = APath.rfind('/');
    if (Slash == std::string::npos) return ".";
    return Slash == 0 ? std::string("/") : APath.substr(0, Slash);
}

// The folders from AFolder up to "/", links resolved first (a link in the
// path, /home to /usr/home, is the system's own layout), each holding the
// next one down; AOwner owns what AFolder holds.
std::string FolderChainReason(const std::string& AFolder, uid_t AOwner)
{
    char Real[PATH_MAX];
    if (!realpath(AFolder.c_str(), Real)) return AFolder + " cannot be examined";
    std::string F = Real;
    for (;;) {
        struct stat St {};
        if (lstat(F.c_str(), &St) != 0 || !S_ISDIR(St.st_mode)) return F + " cannot be examined";
        if (!TrustedOwner(St.st_uid)) return "the folder " + F + " belongs to another user";
        const bool Shared = St.st_mode & (S_IWGRP | S_IWOTH);
        if (Shared && !((St.st_mode & S_ISVTX) && TrustedOwner(AOwner)))
            return "the folder " + F + " may be changed by other users";
        if (F == "/") return {};
        AOwner = St.st_uid;
        F = FolderOf(F);
    }
}

// One file or folder of the kit, as it is (never through a link), and the
// folders above it.
std::string EntryReason(const std::string& APath, bool AFolder, bool AMayBeLink)
{
    struct stat St {};
    if (lstat(APath.c_str(), &St) != 0) return APath + " cannot be examined";
    std::string Path = APath;
    if (S_ISLNK(St.st_mode)) {
        if (!AMayBeLink) return APath + " is a symbolic link";
        char Real[PATH_MAX];
        if (!realpath(APath.c_str(), Real) || lstat(Real, &St) != 0) return APath + " cannot be examined";
        Path = Real;
    }
    if (AFolder ? !S_ISDIR(St.st_mode) : !S_ISREG(St.st_mode))
        return APath + (AFolder ? " is not a folder" : " is not a regular file");
    if (!TrustedOwner(St.st_uid)) return APath + " belongs to another user";
    // A folder is as safe as the folders above: sticky, others may add but not replace.
    const bool Shared = St.st_mode & (S_IWGRP | S_IWOTH);
    if (Shared && !(AFolder && (St.st_mode & S_ISVTX))) return APath + " may be changed by other users";
    return FolderChainReason(FolderOf(Path), St.st_uid);
}

} // namespace

std::string UntrustedReason(const TKitPaths& Paths)
{
    if (Paths.FromKit)
        for (const std::string* F : {&Paths.Ini, &Paths.EspeakLib, &Paths.PortAudio})
            if (!F->empty())
                if (std::string Why = EntryReason(*F, false, false); !Why.empty()) return Why;
    if (!Paths.Program.empty())
        if (std::string Why = EntryReason(Paths.Program, false, !Paths.FromKit); !Why.empty()) return Why;
    if (Paths.FromKit && !Paths.Data.empty()) {
        std::string Data = Paths.Data;
        while (Data.size() > 1 && Data.back() == '/') Data.pop_back();
        if (std::string Why = EntryReason(Data, true, false); !Why.empty()) return Why;
    }
    return {};
}

namespace {

// Above the standard streams and the one a child is given its program on.
int OpenHigh(const std::string& APath, int AFlags)
{
    int Fd = open(APath.c_str(), O_RDONLY | O_CLOEXEC | AFlags);
    if (Fd >= 0 && Fd < 10) {
        const int High = fcntl(Fd, F_DUPFD_CLOEXEC, 10);
        close(Fd);
        Fd = High;
    }
    return Fd;
}

} // namespace

int OpenProgram(const std::string& Path) { return Path.empty() ? -1 : OpenHigh(Path, 0); }

int OpenTrustedProgram(const std::string& Path, bool AFromKit, std::string& AWhy)
{
    std::string Name = Path;
    if (!AFromKit) {
        char Real[PATH_MAX];
        if (realpath(Path.c_str(), Real)) Name = Real;
    }
    const int Fd = OpenHigh(Name, O_NOFOLLOW);
    struct stat St {};
    if (Fd < 0 || fstat(Fd, &St) != 0) {
        AWhy = Path + " cannot be opened";
        if (Fd >= 0) close(Fd);
        return -1;
    }
    if (!S_ISREG(St.st_mode) || !TrustedOwner(St.st_uid) || (St.st_mode & (S_IWGRP | S_IWOTH))) {
        AWhy = Path + " changed since it was checked";
        close(Fd);
        return -1;
    }
    return Fd;
}

void SetPermissionQuestion(TPermissionQuestion Q)
{
    Question() = std::move(Q);
}

int CheckExecutable(const std::string& Path, bool Ask)
{
    struct stat St {};
    if (stat(Path.c_str(), &St) == 0 && S_ISREG(St.st_mode) && access(Path.c_str(), X_OK) == 0) return 0;
    if (!Ask) return -1;
    const bool Agreed = Question() ? Question()(Path) : AskToMakeExecutable(Path);
    if (!Agreed) return -1;
    return chmod(Path.c_str(), S_IRWXU) == 0 ? 0 : -1;
}

} // namespace lyr
