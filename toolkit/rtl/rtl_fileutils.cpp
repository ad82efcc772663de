/*
 * Gives Pascal-style file, path, folder and program-argument functions on top of POSIX calls. A
 * search starts in FindFirst, which keeps its state in the caller's TSearchRec; FindNext draws
 * matching entries from it until -1, and FindClose releases it. The path functions that split or
 * join names work on text alone, while ExpandFileName also needs the current and home folders.
 * Program arguments and the application name sit in one process-wide record, filled on first use,
 * from which the configuration folder is built.
 */
#include "rtl_fileutils.h"

#include "rtl_exceptions.h"

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <vector>

#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zvl {

// The state of one wildcard search between calls. It owns the open directory stream and closes it
// on destruction; copying is deleted because two owners would close the same stream twice.
struct TFindData {
    DIR* Dir = nullptr;
    std::string Directory;  // as given, empty or ending in "/"
    std::string Mask;
    // An entry with any of these attribute bits is skipped.
    int ExcludeAttr = 0;
    bool FollowLinks = true;

    TFindData() = default;
    TFindData(const TFindData&) = delete;
    TFindData& operator=(const TFindData&) = delete;
    ~TFindData()
    {
        if (Dir) closedir(Dir);
    }
};

} // namespace zvl

namespace {

bool HasWildcards(const std::string& Mask)
{
    return Mask.find_first_of("*?") != std::string::npos;
}

// A leading dot hides a name unless a second dot follows, so ".git" and "." count as hidden and
// ".." does not.
bool IsHiddenName(const std::string& Name)
{
    return !Name.empty() && Name[0] == '.' && (Name.size() < 2 || Name[1] != '.');
}

int AttributesOf(const std::string& Name, const struct stat& St)
{
    int Attr = 0;
    // Exactly one type bit is set here; the hidden and read-only bits are added to it.
    if (S_ISDIR(St.st_mode)) Attr |= faDirectory;
    else if (S_ISREG(St.st_mode)) Attr |= faArchive;
    else if (S_ISLNK(St.st_mode)) Attr |= faSymLink;
    else Attr |= faSysFile;
    if (IsHiddenName(Name)) Attr |= faHidden;
    // Looks at the owner's write bit only, not at whether this process may write.
    if ((St.st_mode & S_IWUSR) == 0) Attr |= faReadOnly;
    return Attr;
}

// Fills Rec from the entry Name of the search; false when it cannot be read
// or its attributes are excluded.
bool ReadEntry(const zvl::TFindData& F, const std::string& Name, TSearchRec& Rec)
{
    std::string Full = F.Directory + Name;
    struct stat St;
    // Through stat a link to a folder reports faDirectory and the folder's size and time; without
    // following, it reports faSymLink.
    bool Ok = F.FollowLinks ? stat(Full.c_str(), &St) == 0 : false;
    // A link whose target is gone still shows, as the link itself.
    if (!Ok) Ok = lstat(Full.c_str(), &St) == 0;
    if (!Ok) return false;
    int Attr = AttributesOf(Name, St);
    // Rec is written only after this test, so a refused entry leaves it unchanged.
    if (Attr & F.ExcludeAttr) return false;
    Rec.Name = Name;
    Rec.Attr = Attr;
    Rec.Size = static_cast<std::int64_t>(St.st_size);
    Rec.Time = static_cast<std::int64_t>(St.st_mtime);
    Rec.Mode = static_cast<unsigned>(St.st_mode);
    return true;
}

// Position of the extension's "." in FileName, npos when it has none.
std::size_t ExtensionDot(const std::string& FileName)
{
    // Searching for "." and "/" together stops at whichever comes last: "a.b/c" ends on the slash
    // and has no extension, "a.tar.gz" yields the dot before "gz".
    std::size_t I = FileName.find_last_of("./");
    if (I == std::string::npos || FileName[I] != '.') return std::string::npos;
    // A dot that starts the name is part of it, so ".profile" has no extension.
    if (I == 0 || FileName[I - 1] == PathDelim) return std::string::npos;
    return I;
}

// Args[0] is the program itself. Known records that loading was tried, so an empty result is not
// read again.
struct TProgramArgs {
    std::vector<std::string> Args;
    bool Known = false;
    std::string AppName;
};

TProgramArgs& ProgramArgs()
{
    static TProgramArgs P;
    if (!P.Known) {
        P.Known = true;
        // The system lists the arguments here with a NUL after each: "prog", NUL, "-x", NUL gives
        // two entries. An empty argument is kept as an empty string, so later indexes do not
        // shift.
        std::ifstream In("/proc/self/cmdline", std::ios::binary);
        std::string All((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
        std::size_t Start = 0;
        while (Start < All.size()) {
            std::size_t End = All.find('\0', Start);
            if (End == std::string::npos) End = All.size();
            P.Args.push_back(All.substr(Start, End - Start));
            Start = End + 1;
        }
    }
    return P;
}

std::string SysConfigDir()
{
#if defined(__FreeBSD__)
    return "/usr/local/etc/";
#else
    return "/etc/";
#endif
}

} // namespace

// The whole name must match, byte by byte and with case. A "?" takes one byte, so a letter of two
// bytes in UTF-8 needs two of them.
bool MaskMatches(const std::string& Name, const std::string& Mask)
{
    // Greedy with one backtrack point: a mismatch after a "*" lets that "*"
    // take one more byte, so "a.b.txt" matches "*.txt". A "*" in the mask is
    // always a wildcard, even against a "*" in the name.
    std::size_t N = 0, M = 0, StarM = std::string::npos, StarN = 0;
    while (N < Name.size()) {
        if (M < Mask.size() && Mask[M] == '*') {
            StarM = M++;
            StarN = N;
        } else if (M < Mask.size() && (Mask[M] == '?' || Mask[M] == Name[N])) {
            ++N;
            ++M;
        } else if (StarM != std::string::npos) {
            // For "a.b.txt" and "*.txt" the first "." matches, then "b" fails against "t"; the "*"
            // now covers "a." and matching resumes at "b" with the mask's ".".
            M = StarM + 1;
            N = ++StarN;
        } else {
            return false;
        }
    }
    while (M < Mask.size() && Mask[M] == '*') ++M;
    // Stars left at the end match nothing, so "a*" accepts "a". An empty mask accepts only an
    // empty name.
    return M == Mask.size();
}

int FindFirst(const std::string& Path, int Attr, TSearchRec& Rec)
{
    // Rec may still hold an earlier search; its directory is released before the new one starts.
    FindClose(Rec);
    auto F = std::make_shared<zvl::TFindData>();
    F->Directory = ExtractFilePath(Path);
    F->Mask = ExtractFileName(Path);
    // Of these four kinds, those missing from Attr become exclusions: with Attr 0 folders are
    // skipped, with faDirectory they are returned beside plain files. Read-only, archive and link
    // bits never exclude an entry.
    F->ExcludeAttr = ~Attr & (faHidden | faSysFile | faVolumeId | faDirectory);
    // Asking for faSymLink means links are reported as themselves, not as their targets.
    F->FollowLinks = (Attr & faSymLink) == 0;
    if (F->Mask.empty()) return -1;
    // A plain name is looked up directly. No handle is stored, so a following FindNext returns -1.
    if (!HasWildcards(F->Mask)) return ReadEntry(*F, F->Mask, Rec) ? 0 : -1;
    F->Dir = opendir(F->Directory.empty() ? "." : F->Directory.c_str());
    if (!F->Dir) return -1;
    // FindNext reads the search from Rec, so the handle must be stored first. It stays there even
    // when nothing matches, until FindClose or another FindFirst.
    Rec.FindHandle = std::move(F);
    return FindNext(Rec);
}

int FindNext(TSearchRec& Rec)
{
    zvl::TFindData* F = Rec.FindHandle.get();
    if (!F || !F->Dir) return -1;
    // Entries come in the order the system lists them, unsorted. One that vanishes or is excluded
    // is passed over without ending the search.
    while (dirent* E = readdir(F->Dir)) {
        std::string Name = E->d_name;
        if (MaskMatches(Name, F->Mask) && ReadEntry(*F, Name, Rec)) return 0;
    }
    return -1;
}

void FindClose(TSearchRec& Rec)
{
    Rec.FindHandle.reset();
}

bool FileExists(const std::string& FileName)
{
    struct stat St;
    // Anything but a folder counts, devices included. stat follows links, so a link whose target
    // is gone does not exist here.
    return !FileName.empty() && stat(FileName.c_str(), &St) == 0 && !S_ISDIR(St.st_mode);
}

bool DirectoryExists(const std::string& Directory)
{
    struct stat St;
    return !Directory.empty() && stat(Directory.c_str(), &St) == 0 && S_ISDIR(St.st_mode);
}

// Gives the modification time in seconds since 1970, not an elapsed age. Folders are accepted too,
// and -1 means the file could not be examined.
std::int64_t FileAge(const std::string& FileName)
{
    struct stat St;
    if (FileName.empty() || stat(FileName.c_str(), &St) != 0) return -1;
    return static_cast<std::int64_t>(St.st_mtime);
}

TDateTime FileDateToDateTime(std::int64_t FileDate)
{
    std::time_t T = static_cast<std::time_t>(FileDate);
    struct tm Local;
    // The offset is the one in force at that moment, summer time included, or 0 if the conversion
    // fails. With offset 0, 43200 becomes 25569.5, noon on 1970-01-01.
    long Offset = localtime_r(&T, &Local) ? Local.tm_gmtoff : 0;
    // Day 25569 of the date-time scale is 1970-01-01.
    return static_cast<double>(FileDate + Offset) / 86400.0 + 25569.0;
}

// The slash stays with the path, so this result followed by ExtractFileName gives the input back.
std::string ExtractFilePath(const std::string& FileName)
{
    std::size_t I = FileName.rfind(PathDelim);
    return I == std::string::npos ? std::string() : FileName.substr(0, I + 1);
}

// "/a/b" gives "/a", but "/b" gives "/" and "a//b" gives "a//".
std::string ExtractFileDir(const std::string& FileName)
{
    std::size_t I = FileName.rfind(PathDelim);
    if (I == std::string::npos) return {};
    // Keep the "/" that is the root (or follows another one).
    if (I > 0 && FileName[I - 1] != PathDelim) return FileName.substr(0, I);
    return FileName.substr(0, I + 1);
}

std::string ExtractFileName(const std::string& FileName)
{
    std::size_t I = FileName.rfind(PathDelim);
    return I == std::string::npos ? FileName : FileName.substr(I + 1);
}

std::string ExtractFileExt(const std::string& FileName)
{
    std::size_t I = ExtensionDot(FileName);
    return I == std::string::npos ? std::string() : FileName.substr(I);
}

// Extension brings its own dot: "u.pas" with ".bak" gives "u.bak", and an empty Extension strips
// the old one.
std::string ChangeFileExt(const std::string& FileName, const std::string& Extension)
{
    std::size_t I = ExtensionDot(FileName);
    return (I == std::string::npos ? FileName : FileName.substr(0, I)) + Extension;
}

std::string IncludeTrailingPathDelimiter(const std::string& Path)
{
    if (!Path.empty() && Path.back() == PathDelim) return Path;
    return Path + PathDelim;
}

std::string ExcludeTrailingPathDelimiter(const std::string& Path)
{
    if (!Path.empty() && Path.back() == PathDelim) return Path.substr(0, Path.size() - 1);
    return Path;
}

// Works on the text without resolving links, so ".." drops the name before it even where that is a
// link. From "/home/u", "../x/./y/" becomes "/home/x/y/".
std::string ExpandFileName(const std::string& FileName)
{
    std::string Path = FileName;
    // Only "~" alone or before a slash means the home folder; "~bob" is an ordinary name.
    if (Path == "~" || Path.rfind("~/", 0) == 0) {
        std::string Home = ExcludeTrailingPathDelimiter(GetUserDir());
        if (!Home.empty()) Path = Home + Path.substr(1);
    }
    // Noted now because splitting into parts loses the final slash.
    const bool TrailingSlash = !Path.empty() && Path.back() == PathDelim;
    if (Path.empty() || Path[0] != PathDelim) {
        std::string Cur = GetCurrentDir();
        if (Cur.empty()) return FileName;  // no way to anchor it
        Path = IncludeTrailingPathDelimiter(Cur) + Path;
    }
    std::vector<std::string> Parts;
    std::size_t Start = 0;
    while (Start <= Path.size()) {
        std::size_t End = Path.find(PathDelim, Start);
        if (End == std::string::npos) End = Path.size();
        std::string Part = Path.substr(Start, End - Start);
        if (Part == "..") {
            // At the root ".." has nothing to remove and is ignored, so "/../a" gives "/a".
            if (!Parts.empty()) Parts.pop_back();
        } else if (!Part.empty() && Part != ".") {
            Parts.push_back(Part);
        }
        Start = End + 1;
    }
    std::string Result;
    for (const std::string& P : Parts) Result += PathDelim + P;
    if (Result.empty()) return std::string(1, PathDelim);
    if (TrailingSlash) Result += PathDelim;
    return Result;
}

std::string GetCurrentDir()
{
    std::vector<char> Buf(256);
    while (!getcwd(Buf.data(), Buf.size())) {
        // ERANGE means only that the buffer is too small, so it is doubled; other errors end in an
        // empty string.
        if (errno != ERANGE) return {};
        Buf.resize(Buf.size() * 2);
    }
    return Buf.data();
}

bool SetCurrentDir(const std::string& Directory)
{
    return !Directory.empty() && chdir(Directory.c_str()) == 0;
}

// Makes one level only, and an existing folder gives false. The process umask reduces the 0777.
bool CreateDir(const std::string& Directory)
{
    return !Directory.empty() && mkdir(Directory.c_str(), 0777) == 0;
}

bool ForceDirectories(const std::string& Directory)
{
    if (Directory.empty()) throw EInOutError("Cannot create empty directory");
    std::string Dir = ExcludeTrailingPathDelimiter(ExpandFileName(Directory));
    if (Dir.empty() || DirectoryExists(Dir)) return true;  // the root, or already there
    std::string Parent = ExtractFilePath(Dir);
    // Parents are made first: "/a/b/c" recurses into "/a/b/" and then "/a/", whose parent "/" has
    // size 1 and ends the recursion.
    if (Parent.size() > 1 && !ForceDirectories(Parent)) return false;
    // Another process may have made it meanwhile.
    return CreateDir(Dir) || DirectoryExists(Dir);
}

bool RemoveDir(const std::string& Directory)
{
    return !Directory.empty() && rmdir(Directory.c_str()) == 0;
}

bool DeleteFile(const std::string& FileName)
{
    // unlink removes a symbolic link itself and leaves its target.
    return !FileName.empty() && unlink(FileName.c_str()) == 0;
}

bool RenameFile(const std::string& OldName, const std::string& NewName)
{
    // rename replaces an existing file at NewName, and fails between file systems.
    return !OldName.empty() && !NewName.empty() && rename(OldName.c_str(), NewName.c_str()) == 0;
}

// An unset variable and an empty one both give an empty string.
std::string GetEnvironmentVariable(const std::string& Name)
{
    const char* V = Name.empty() ? nullptr : std::getenv(Name.c_str());
    return V ? V : "";
}

std::string GetTempDir(bool /*Global*/)
{
    // The first variable with a value wins, without a check that the folder exists.
    for (const char* Name : {"TEMP", "TMP", "TMPDIR"}) {
        std::string V = GetEnvironmentVariable(Name);
        if (!V.empty()) return IncludeTrailingPathDelimiter(V);
    }
    return "/tmp/";
}

std::string GetUserDir()
{
    std::string Home = GetEnvironmentVariable("HOME");
    if (Home.empty()) {
        std::vector<char> Buf(16384);
        struct passwd Pw;
        struct passwd* Found = nullptr;
        // Without HOME, the password database entry of the real user id supplies the folder.
        if (getpwuid_r(getuid(), &Pw, Buf.data(), Buf.size(), &Found) == 0 && Found && Found->pw_dir)
            Home = Found->pw_dir;
    }
    // An empty result must bypass the delimiter call, which would turn it into "/", the root.
    return Home.empty() ? Home : IncludeTrailingPathDelimiter(Home);
}

// Only builds the name, ending in "/"; the folder is not created.
std::string GetAppConfigDir(bool Global)
{
    return (Global ? SysConfigDir() : zvl::UserConfigHome()) + ApplicationName() + PathDelim;
}

std::string ApplicationName()
{
    const TProgramArgs& P = ProgramArgs();
    if (!P.AppName.empty()) return P.AppName;
    // Without a set name, the program's file name less its extension is used: "/usr/bin/tool.x"
    // gives "tool".
    return ChangeFileExt(ExtractFileName(ParamStr(0)), "");
}

int ParamCount()
{
    const TProgramArgs& P = ProgramArgs();
    // The program name in Args[0] is not counted, and an empty list gives 0 rather than -1.
    return P.Args.empty() ? 0 : static_cast<int>(P.Args.size()) - 1;
}

std::string ParamStr(int Index)
{
    const TProgramArgs& P = ProgramArgs();
    if (Index < 0 || static_cast<std::size_t>(Index) >= P.Args.size()) return {};
    return P.Args[static_cast<std::size_t>(Index)];
}

namespace zvl {

void SetProgramArguments(int Argc, const char* const* Argv)
{
    // This call also marks the arguments as loaded, so a later reader does not fetch the system's
    // list over these. AppName is left as it was.
    TProgramArgs& P = ProgramArgs();
    P.Args.clear();
    for (int I = 0; I < Argc && Argv && Argv[I]; ++I) P.Args.emplace_back(Argv[I]);
}

// An empty Name brings back the one derived from the program file.
void SetApplicationName(const std::string& Name)
{
    ProgramArgs().AppName = Name;
}

std::string UserConfigHome()
{
    std::string Xdg = GetEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored, as the result would shift with the current folder.
    if (!Xdg.empty() && Xdg[0] == PathDelim) return IncludeTrailingPathDelimiter(Xdg);
    return GetUserDir() + ".config/";
}

} // namespace zvl
