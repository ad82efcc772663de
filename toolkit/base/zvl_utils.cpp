/*
 * Wraps the runtime's path and file calls so that a name is converted on the way in and the result
 * is converted back. The wrappers keep no state; the one value held between calls is the folder in
 * ExecutableDirectory. A directory scan lives in the caller's TSearchRec, from FindFirstEntry
 * through FindNextEntry to FindClose, as in HasSubdirectories. LaunchBrowser gets a program from
 * ChooseBrowser, which tests a fixed list through a predicate the caller can replace, and hands it
 * to StartProcess.
 */
#include "zvl_utils.h"

#include <unistd.h>

#include "rtl_process.h"
#include "rtl_sysutils.h"

TzvlString ToSystemEncoding(const TzvlString& S) { return S; }
TzvlString FromSystemEncoding(const TzvlString& S) { return S; }

TzvlString ApplicationNameText()
{
    return FromSystemEncoding(ApplicationName());
}

TzvlString ExecutableBaseName()
{
    return FromSystemEncoding(ChangeFileExt(ExtractFileName(ParamStr(0)), ""));
}

TzvlString ExecutableDirectory()
{
    static const TzvlString Dir = [] {
        std::string Exe;
#ifdef __linux__
        char Buf[4096];
        // readlink writes no terminating zero, so the text is built from the returned length. A
        // failure gives -1 and leaves Exe empty for the fallback below.
        ssize_t N = readlink("/proc/self/exe", Buf, sizeof Buf - 1);
        if (N > 0) Exe.assign(Buf, static_cast<std::size_t>(N));
#endif
        // A relative argument 0 is resolved against the directory current at this moment, so on
        // this path the first call has to come before the directory changes.
        if (Exe.empty()) Exe = ExpandFileName(ParamStr(0));
        return FromSystemEncoding(IncludeTrailingPathDelimiter(ExtractFilePath(Exe)));
    }();
    return Dir;
}

int FindFirstEntry(const TzvlString& Mask, int Attributes, TSearchRec& Rec)
{
    int Result = FindFirst(ToSystemEncoding(Mask), Attributes, Rec);
    // The name is converted in place, and only when an entry was found.
    if (Result == 0) Rec.Name = FromSystemEncoding(Rec.Name);
    return Result;
}

int FindNextEntry(TSearchRec& Rec)
{
    int Result = FindNext(Rec);
    if (Result == 0) Rec.Name = FromSystemEncoding(Rec.Name);
    return Result;
}

TzvlString CurrentDirectory() { return FromSystemEncoding(GetCurrentDir()); }
bool SetCurrentDirectory(const TzvlString& Directory) { return SetCurrentDir(ToSystemEncoding(Directory)); }
TzvlString ExpandPath(const TzvlString& Path) { return FromSystemEncoding(ExpandFileName(ToSystemEncoding(Path))); }
bool PathIsFile(const TzvlString& Path) { return FileExists(ToSystemEncoding(Path)); }
bool PathIsDirectory(const TzvlString& Path) { return DirectoryExists(ToSystemEncoding(Path)); }
TzvlString PathDirPart(const TzvlString& Path) { return FromSystemEncoding(ExtractFileDir(ToSystemEncoding(Path))); }
TzvlString PathDirWithSlash(const TzvlString& Path) { return FromSystemEncoding(ExtractFilePath(ToSystemEncoding(Path))); }
TzvlString PathNamePart(const TzvlString& Path) { return FromSystemEncoding(ExtractFileName(ToSystemEncoding(Path))); }
TzvlString PathExtPart(const TzvlString& Path) { return FromSystemEncoding(ExtractFileExt(ToSystemEncoding(Path))); }

bool CreateDirectories(const TzvlString& Directory)
{
    // The runtime raises for an empty name; this gateway never does.
    if (Directory.empty()) return false;
    return ForceDirectories(ToSystemEncoding(Directory));
}

TzvlString ChangePathExt(const TzvlString& Path, const TzvlString& Extension)
{
    return FromSystemEncoding(ChangeFileExt(ToSystemEncoding(Path), ToSystemEncoding(Extension)));
}

TzvlString AppConfigDir(bool Global)
{
    return FromSystemEncoding(GetAppConfigDir(Global));
}

TzvlString AppendSuffix(const TzvlString& S, const TzvlString& Suffix, bool Always)
{
    if (S.empty()) return S;
    // The length test comes first because the unsigned subtraction would wrap for an S shorter
    // than Suffix. With Always false, "a.PNG" and ".png" give "a.PNG" back; with Always true they
    // give "a.PNG.png".
    if (!Always && S.size() >= Suffix.size() && SameText(S.substr(S.size() - Suffix.size()), Suffix)) return S;
    return S + Suffix;
}

bool HasSubdirectories(const TzvlString& Directory, bool IgnoreHidden)
{
    if (Directory.empty()) return false;
    TSearchRec Rec;
    bool Found = false;
    for (int R = FindFirstEntry(EnsureTrailingSlash(Directory) + "*", faAnyFile, Rec); R == 0; R = FindNextEntry(Rec)) {
        // The entries "." and ".." are directories too; counting them would make an empty folder
        // look as if it had children.
        if (Rec.Name.empty() || Rec.Name == "." || Rec.Name == "..") continue;
        // Hidden means a leading dot or the hidden attribute; either one is enough.
        if (IgnoreHidden && (Rec.Name[0] == '.' || (Rec.Attr & faHidden))) continue;
        if (Rec.Attr & faDirectory) {
            Found = true;
            break;
        }
    }
    // Reached after the break as well as at the end of the list, so the search is closed on both
    // ways out.
    FindClose(Rec);
    return Found;
}

TzvlString NormalizeLineBreaks(const TzvlString& S)
{
    TzvlString Result;
    Result.reserve(S.size());
    for (std::size_t I = 0; I < S.size(); ++I) {
        char C = S[I];
        if (C != '\r' && C != '\n') {
            Result += C;
            continue;
        }
        // Only the opposite character completes a pair. CR CR LF therefore gives two breaks: the
        // first CR sees another CR and stands alone, the second takes the LF with it.
        char Other = C == '\r' ? '\n' : '\r';
        if (I + 1 < S.size() && S[I + 1] == Other) ++I;  // CR LF or LF CR: one break
        Result += '\n';
    }
    return Result;
}

TzvlString ToolkitConfigDir()
{
    // Built from the configuration home itself, not by cutting the
    // application's folder at its name: that name may also occur in the
    // home directory's path.
    return FromSystemEncoding(zvl::UserConfigHome()) + "zorvel_toolkit/";
}

TzvlString AppendColon(const TzvlString& S)
{
    return S + ":";
}

bool LaunchBrowser(const TzvlString& Address)
{
    if (!Address.empty() && Address[0] == '-') return false;
    std::string Browser = zvl::ChooseBrowser();
    if (Browser.empty()) return false;
    return zvl::StartProcess({Browser, ToSystemEncoding(Address)}) > 0;
}

namespace zvl {

bool BrowserAvailable(const std::string& Candidate)
{
    if (Candidate.find('/') != std::string::npos) return FileExists(Candidate);
    return !FindProgram(Candidate).empty();
}

std::string ChooseBrowser(const TBrowserAvailable& Available)
{
    static const char* const Candidates[] = {
        "xdg-open", "/usr/bin/sensible-browser", "/etc/alternatives/x-www-browser",
        "firefox", "konqueror", "opera", "mozilla", "chrome", "chromium",
    };
    // The order is the preference: testing stops at the first candidate that is available.
    for (const char* C : Candidates)
        if (Available(C)) return C;
    return {};
}

} // namespace zvl
