// rtl_fileutils: the runtime's file, directory, path, environment and
// program-argument functions, with the Unix behaviour of the Pascal runtime.
// Only "/" separates directories. None of these raise except
// ForceDirectories on an empty name; failures show as False, an empty text
// or a non-zero search result.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

using TDateTime = double;

constexpr char PathDelim = '/';

constexpr int faReadOnly = 0x00000001;
constexpr int faHidden = 0x00000002;   // a name starting with "." (not "..")
constexpr int faSysFile = 0x00000004;  // sockets, fifos, devices
constexpr int faVolumeId = 0x00000008;
constexpr int faDirectory = 0x00000010;
constexpr int faArchive = 0x00000020;
constexpr int faSymLink = 0x00000400;  // asked for: links are reported, not followed
constexpr int faAnyFile = 0x000001FF;

namespace zvl {
struct TFindData;
}

// One directory entry found by FindFirst/FindNext. Time is the modification
// time in seconds since 1970 (a file date); Mode the Unix mode bits.
struct TSearchRec {
    std::int64_t Time = 0;
    std::int64_t Size = 0;
    int Attr = 0;
    std::string Name;
    unsigned Mode = 0;
    // The open search; FindClose (or the last copy going away) ends it.
    std::shared_ptr<zvl::TFindData> FindHandle;
};

// Starts a search for Path: a directory part and a name mask with "*" and
// "?" (a mask without them names one entry). Entries carrying faHidden,
// faSysFile, faVolumeId or faDirectory are found only when Attr holds that
// attribute. 0 when an entry was found.
int FindFirst(const std::string& Path, int Attr, TSearchRec& Rec);
int FindNext(TSearchRec& Rec);
void FindClose(TSearchRec& Rec);

// Byte-wise, case-sensitive match of the whole name: "*" any run, "?" one byte.
bool MaskMatches(const std::string& Name, const std::string& Mask);

// True for an existing entry that is not a directory (links followed).
bool FileExists(const std::string& FileName);
bool DirectoryExists(const std::string& Directory);
// Modification time as a file date, -1 when the file does not exist.
std::int64_t FileAge(const std::string& FileName);
// A file date as local date and time.
TDateTime FileDateToDateTime(std::int64_t FileDate);

// Up to and including the last "/".
std::string ExtractFilePath(const std::string& FileName);
// Like ExtractFilePath without the trailing "/", except for the root.
std::string ExtractFileDir(const std::string& FileName);
std::string ExtractFileName(const std::string& FileName);
// From the last "." of the name part; a name that only starts with a dot
// (".profile") has no extension.
std::string ExtractFileExt(const std::string& FileName);
std::string ChangeFileExt(const std::string& FileName, const std::string& Extension);
std::string IncludeTrailingPathDelimiter(const std::string& Path);
std::string ExcludeTrailingPathDelimiter(const std::string& Path);
// Absolute form: relative to the current directory, "~" for the home
// directory, "." and ".." and repeated "/" resolved.
std::string ExpandFileName(const std::string& FileName);

std::string GetCurrentDir();
bool SetCurrentDir(const std::string& Directory);
bool CreateDir(const std::string& Directory);
// Creates Directory and every missing parent; True when it exists
// afterwards. Raises EInOutError for an empty name.
bool ForceDirectories(const std::string& Directory);
bool RemoveDir(const std::string& Directory);
bool DeleteFile(const std::string& FileName);
bool RenameFile(const std::string& OldName, const std::string& NewName);

// Empty when the variable is not set.
std::string GetEnvironmentVariable(const std::string& Name);
// TEMP, TMP, TMPDIR or /tmp, with a trailing "/".
std::string GetTempDir(bool Global = true);
// The home directory with a trailing "/".
std::string GetUserDir();
// Per user: the configuration home (see zvl::UserConfigHome) followed by the
// application name and "/"; Global: the system configuration directory.
std::string GetAppConfigDir(bool Global);

// The executable's name without extension unless the program set another.
std::string ApplicationName();

int ParamCount();
// Argument Index; 0 is the program as started; "" beyond ParamCount.
std::string ParamStr(int Index);

namespace zvl {

// main hands its arguments over before anything asks for them; until then
// they are read from the system where it tells them (/proc on Linux).
void SetProgramArguments(int Argc, const char* const* Argv);
// "" restores the name made from the executable's.
void SetApplicationName(const std::string& Name);
// $XDG_CONFIG_HOME, or the home directory + ".config", with a trailing "/".
// A relative $XDG_CONFIG_HOME is ignored: the program changes its current
// directory while browsing, and its settings must not follow it.
std::string UserConfigHome();

} // namespace zvl
