/*
 * Keeps one designer per user by way of a small text file. RunOnce counts this user's processes of
 * the same program name; when another one runs, it passes its text through HandOver, and the
 * running one picks it up in PollPostFile, which stores it for ReceivedText and calls OnPost.
 * Removing the file is the acknowledgement: Read unlinks it before answering, and the waiting
 * writer sees it gone. The timer, the OnPost object, the last text and the last messages are
 * globals here. RunOnce and InitPostListener must both come before StartPostListener, which uses
 * the objects they create.
 */
#include "app_handoff.h"

#include "app_startup.h"
#include "rtl_exceptions.h"
#include "rtl_fileutils.h"
#include "zvl_main.h"
#include "zvl_timers.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace lmx {

namespace {

// Made by the first RunOnce and kept until ResetHandOff; the poll passes it to the handler as the
// sender.
TOncePost* GOncePost = nullptr;
TzvlTimer* GPollTimer = nullptr;
// Keeps its value through later polls that find no file; a read that answers Text replaces it.
std::string GReceivedText;
// The last read error raised to the main loop, so it is shown once.
std::string GLastError;
// The last planted entry named on standard error, so it is named once.
std::string GLastNote;
// Set by "quit" and Exit: the poll is not enabled again.
bool GStopped = false;

// An unset variable gives "", so HandOffPathFor treats unset and empty alike and moves on to the
// next one.
std::string EnvValue(const char* AName)
{
    const char* V = std::getenv(AName);
    return V ? std::string(V) : std::string();
}

std::string ErrorText(const std::string& APath, int AErr)
{
    return "Hand-off file " + APath + ": " + std::strerror(AErr);
}

// write may take fewer bytes than offered: of 10 bytes a first call may take 4, then Done is 4 and
// the next call offers the other 6. On false, errno still holds the reason, which
// THandOffFolder::Write reports.
bool WriteAll(int AFd, const std::string& ABytes)
{
    std::size_t Done = 0;
    while (Done < ABytes.size()) {
        ssize_t N = write(AFd, ABytes.data() + Done, ABytes.size() - Done);
        if (N < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        Done += static_cast<std::size_t>(N);
    }
    return true;
}

// Words that HandOffText must not turn into a path. "clear" is not listed because it is translated
// before this test.
bool IsWindowWord(const std::string& AText)
{
    return AText == "showit" || AText == "hideit" || AText == "closeall" || AText == "quit" || AText == "close";
}

// Both sides of the instance count are reduced here, so "/opt/bin/tool" and "tool" compare as
// equal.
std::string ProgramName(const std::string& ACommand)
{
    return ChangeFileExt(ExtractFileName(ACommand), "");
}

class THandOff : public IInstanceHandOff {
public:
    THandOn HandOn(const std::string& AText, bool APostToSelf) override { return RunOnce(AText, APostToSelf); }
};

} // namespace

std::string HandOffPathFor(std::string_view ATemp, std::string_view ATmp, std::string_view ATmpDir)
{
    std::string Dir = !ATemp.empty() ? std::string(ATemp) : !ATmp.empty() ? std::string(ATmp)
                                                          : !ATmpDir.empty() ? std::string(ATmpDir)
                                                                             : std::string("/tmp/");
    // Dir cannot be empty here, since the last choice is "/tmp/", so back() is valid. "/var/tmp"
    // gives "/var/tmp/.postit.tmp".
    if (Dir.back() != '/') Dir += '/';
    return Dir + ".postit.tmp";
}

std::string TempFolder()
{
    const std::string Path = HandOffPathFor(EnvValue("TEMP"), EnvValue("TMP"), EnvValue("TMPDIR"));
    // Cuts the name off by the length of HandOffName, so that constant and the name spelled out in
    // HandOffPathFor must change together.
    return Path.substr(0, Path.size() - std::strlen(HandOffName));
}

std::string HandOffText(const std::string& AText, const std::string& AWorkDir)
{
    if (AText == "clear") return "close";
    // The designer that reads the text may have another working directory, hence the absolute
    // path: "unit1.pas" from "/home/u" goes out as "/home/u/unit1.pas".
    if (AText.empty() || IsWindowWord(AText) || AText.front() == '/') return AText;
    std::string Dir = AWorkDir;
    if (Dir.empty() || Dir.back() != '/') Dir += '/';
    return Dir + AText;
}

std::string FirstLine(std::string_view ABytes)
{
    // Without a line end End is npos and substr keeps the whole text. Either character ends the
    // line, so "a\r\nb" gives "a".
    std::size_t End = ABytes.find_first_of("\r\n");
    return std::string(ABytes.substr(0, End));
}

std::vector<std::string> ProcessCommands(const std::vector<TProcEntry>& AEntries, uid_t AUid)
{
    std::vector<std::string> R;
    for (const TProcEntry& E : AEntries) {
        if (E.Uid != AUid) continue;
        // A command line without a NUL is kept whole, because find then gives npos.
        std::string First = E.CmdLine.substr(0, E.CmdLine.find('\0'));
        if (!First.empty()) R.push_back(First);
    }
    return R;
}

std::vector<TProcEntry> ReadProcEntries()
{
    std::vector<TProcEntry> R;
    DIR* D = opendir("/proc");
    if (!D) return R;
    while (dirent* E = readdir(D)) {
        // Process folders have names of digits only; entries such as "self" or "meminfo" are
        // passed over.
        if (!*E->d_name || std::strspn(E->d_name, "0123456789") != std::strlen(E->d_name)) continue;
        const std::string Dir = std::string("/proc/") + E->d_name;
        struct stat St {};
        if (stat(Dir.c_str(), &St) != 0) continue; // gone meanwhile
        int Fd = open((Dir + "/cmdline").c_str(), O_RDONLY | O_CLOEXEC);
        if (Fd < 0) continue;
        std::string Cmd;
        char Buf[1024];
        // The first word is all that is used; one read holds it.
        ssize_t N = read(Fd, Buf, sizeof Buf);
        close(Fd);
        // An empty or failed read still adds an entry, with an empty command that ProcessCommands
        // then drops.
        if (N > 0) Cmd.assign(Buf, static_cast<std::size_t>(N));
        R.push_back({St.st_uid, Cmd});
    }
    closedir(D);
    return R;
}

std::vector<std::string> GetProcessList()
{
    return ProcessCommands(ReadProcEntries(), getuid());
}

// An exact comparison: "/usr/bin/tool2" does not count for "tool". The caller's own process is in
// the list too, so a lone instance gives 1.
int CountInstances(const std::vector<std::string>& ACommands, std::string_view AName)
{
    int Count = 0;
    for (const std::string& C : ACommands)
        if (ProgramName(C) == AName) ++Count;
    return Count;
}

// Unlike CountInstances this looks for a part of the command, folders included: "/opt/lazarus/run"
// holds "lazarus".
bool ListHasName(const std::vector<std::string>& ACommands, std::string_view AName)
{
    for (const std::string& C : ACommands)
        if (C.find(AName) != std::string::npos) return true;
    return false;
}

namespace {

// "." and ".." are no names of files; a name never holds a "/".
bool PlainName(const std::string& AName)
{
    return !AName.empty() && AName != "." && AName != ".." && AName.find('/') == std::string::npos;
}

std::string RandomSuffix()
{
    static std::mt19937_64 Gen{std::random_device{}()};
    static const char Chars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string S;
    // sizeof Chars includes the closing NUL; taking 1 off keeps the index between 0 and 61.
    for (int I = 0; I < 8; ++I) S += Chars[Gen() % (sizeof Chars - 1)];
    return S;
}

void SplitPath(const std::string& APath, std::string& AFolder, std::string& AName)
{
    const std::size_t Slash = APath.rfind('/');
    // "/tmp/x" splits into "/tmp" and "x", "/x" into "/" and "x", a bare "x" into "." and "x". A
    // path ending in "/" gives an empty name, which PlainName turns down.
    AFolder = Slash == std::string::npos ? std::string(".") : APath.substr(0, Slash == 0 ? 1 : Slash);
    AName = Slash == std::string::npos ? APath : APath.substr(Slash + 1);
}

std::string WithSlash(std::string APath)
{
    if (APath.empty() || APath.back() != '/') APath += '/';
    return APath;
}

} // namespace

std::string PrivateFolderName(uid_t AUid) { return ".postit-" + std::to_string(AUid); }

THandOffFolder::THandOffFolder(const std::string& APath) : FPath(WithSlash(APath))
{
    // A failure is not thrown here; FError keeps it until Write throws it or Read returns it.
    FFd = open(APath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (FFd < 0) FError = "Hand-off folder " + FPath + ": " + std::strerror(errno);
}

// Opens the temporary folder first and reaches the private one through that descriptor. A
// temporary folder of mode 0755 is returned itself; one of mode 1777, as "/tmp" usually has, leads
// to the private folder.
THandOffFolder THandOffFolder::ForTemp(const std::string& ATemp, uid_t AUid)
{
    THandOffFolder Temp(ATemp);
    struct stat St {};
    if (!Temp.IsOpen()) return Temp;
    if (fstat(Temp.FFd, &St) != 0) {
        Temp.FError = "Hand-off folder " + Temp.FPath + ": " + std::strerror(errno);
        close(Temp.FFd);
        Temp.FFd = -1;
        return Temp;
    }
    if (!(St.st_mode & (S_IWGRP | S_IWOTH))) return Temp;

    THandOffFolder Own;
    const std::string Name = PrivateFolderName(AUid);
    Own.FPath = Temp.FPath + Name + "/";
    // Marks the folder as planted, which makes Read answer Ignored instead of Failed and lets
    // RunOnce choose an own start. Own is captured by reference and cannot be copied, so it has to
    // be moved out.
    auto Refuse = [&](const std::string& AWhy) {
        Own.FError = "Hand-off folder " + Own.FPath + ": " + AWhy + "; ignored";
        Own.FPlanted = true;
        if (Own.FFd >= 0) close(Own.FFd);
        Own.FFd = -1;
        return std::move(Own);
    };
    // An entry that exists already is no error yet; the checks below decide whether it may be
    // used. Other failures leave FPlanted false, so they are reported as errors of the folder.
    if (mkdirat(Temp.FFd, Name.c_str(), 0700) != 0 && errno != EEXIST) {
        Own.FError = "Hand-off folder " + Own.FPath + ": " + std::strerror(errno);
        return Own;
    }
    // O_NOFOLLOW: a planted link is refused here; O_NONBLOCK: a planted FIFO never blocks.
    Own.FFd = openat(Temp.FFd, Name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (Own.FFd < 0) {
        // Saved first, because fstatat may overwrite errno.
        const int Err = errno;
        struct stat L {};
        if (fstatat(Temp.FFd, Name.c_str(), &L, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISDIR(L.st_mode))
            return Refuse("not a folder");
        return Refuse(std::strerror(Err));
    }
    // The checks ask the open descriptor, not the name again, so they hold for the very folder the
    // later calls work in. Mode 0700 passes, 0750 is refused.
    if (fstat(Own.FFd, &St) != 0) return Refuse(std::strerror(errno));
    if (St.st_uid != AUid) return Refuse("belongs to another user");
    if (St.st_mode & (S_IRWXG | S_IRWXO)) return Refuse("open to other users");
    return Own;
}

THandOffFolder::~THandOffFolder()
{
    if (FFd >= 0) close(FFd);
}

THandOffFolder::THandOffFolder(THandOffFolder&& AOther) noexcept
    : FFd(AOther.FFd), FPlanted(AOther.FPlanted), FPath(std::move(AOther.FPath)), FError(std::move(AOther.FError))
{
    // The descriptor has one owner; without this the moved-from object would close it in its
    // destructor.
    AOther.FFd = -1;
}

// Builds the file under a random name and renames it to AName once it is complete, so a polling
// reader never finds half a text. The rename keeps device and inode, so the pair taken by fstat
// beforehand identifies the file under its final name.
TFileId THandOffFolder::Write(const std::string& AName, const std::string& AText) const
{
    const std::string Path = FPath + AName;
    if (!IsOpen()) throw EInOutError(FError);
    std::string Temp;
    int Fd = -1;
    for (int Try = 0; Try < 100 && Fd < 0; ++Try) {
        Temp = ".postit." + RandomSuffix();
        Fd = openat(FFd, Temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        // Only a name already taken is worth another try; any other error ends the loop with errno
        // telling why.
        if (Fd < 0 && errno != EEXIST) break;
    }
    if (Fd < 0) throw EInOutError(ErrorText(Path, errno));
    int Err = 0;
    struct stat St {};
    // The umask may have removed bits from the mode given to openat; fchmod sets exactly 0600. The
    // calls stop at the first failure, so errno belongs to that one.
    if (fchmod(Fd, 0600) != 0 || !WriteAll(Fd, AText + "\n") || fstat(Fd, &St) != 0) Err = errno;
    // The descriptor is closed on failure too, but an earlier error is not replaced by one from
    // close.
    if (close(Fd) != 0 && Err == 0) Err = errno;
    if (Err == 0 && renameat(FFd, Temp.c_str(), FFd, AName.c_str()) != 0) Err = errno;
    if (Err != 0) {
        // After a failure the unfinished file still has its random name and would otherwise stay
        // in the folder.
        unlinkat(FFd, Temp.c_str(), 0);
        throw EInOutError(ErrorText(Path, Err));
    }
    return {St.st_dev, St.st_ino};
}

// Opens, checks, reads and removes the entry in that order. AText is filled only for Text, so the
// other answers leave it empty.
THandOffRead THandOffFolder::Read(const std::string& AName, uid_t AUid, std::string& AText, std::string& AError) const
{
    AText.clear();
    AError.clear();
    const std::string Path = FPath + AName;
    if (!IsOpen()) {
        AError = FError;
        return FPlanted ? THandOffRead::Ignored : THandOffRead::Failed;
    }
    auto Ignore = [&](const std::string& AWhy) {
        AError = "Hand-off file " + Path + ": " + AWhy + "; ignored";
        return THandOffRead::Ignored;
    };
    // O_NOFOLLOW makes a link fail with ELOOP, and O_NONBLOCK keeps a FIFO from holding up the
    // poll until fstat can sort it out.
    int Fd = openat(FFd, AName.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (Fd < 0) {
        const int Err = errno;
        if (Err == ENOENT) return THandOffRead::None;
        // A link, an entry nobody may read, a socket: planted, not a failure of ours.
        if (Err == ELOOP || Err == EACCES || Err == EPERM || Err == ENXIO || Err == EOPNOTSUPP)
            return Ignore(std::strerror(Err));
        AError = ErrorText(Path, Err);
        return THandOffRead::Failed;
    }
    struct stat St {};
    if (fstat(Fd, &St) != 0) {
        AError = ErrorText(Path, errno);
        close(Fd);
        return THandOffRead::Failed;
    }
    // Type and owner are taken from the open file, so a change of the name afterwards does not
    // affect the answer.
    if (!S_ISREG(St.st_mode) || St.st_uid != AUid) {
        close(Fd);
        return Ignore(S_ISREG(St.st_mode) ? "belongs to another user" : "not a regular file");
    }
    std::string Bytes(MaxHandOffBytes, '\0');
    std::size_t Got = 0;
    // Reads until end of file or until the 4096 bytes are full; the rest of a longer file is
    // dropped with it. Got, not the buffer size, marks the end of the real bytes.
    while (Got < Bytes.size()) {
        ssize_t N = read(Fd, Bytes.data() + Got, Bytes.size() - Got);
        if (N == 0) break;
        if (N < 0) {
            if (errno == EINTR) continue;
            AError = ErrorText(Path, errno);
            close(Fd);
            return THandOffRead::Failed;
        }
        Got += static_cast<std::size_t>(N);
    }
    close(Fd);
    // Acting on a text that stays would repeat it at every tick.
    if (unlinkat(FFd, AName.c_str(), 0) != 0) {
        AError = ErrorText(Path, errno);
        return THandOffRead::Failed;
    }
    AText = FirstLine(std::string_view(Bytes).substr(0, Got));
    return THandOffRead::Text;
}

// Compares device and inode of the entry itself, so a new file renamed to the same name is told
// apart from the old one.
bool THandOffFolder::Holds(const std::string& AName, const TFileId& AId) const
{
    struct stat St {};
    return IsOpen() && fstatat(FFd, AName.c_str(), &St, AT_SYMLINK_NOFOLLOW) == 0 && St.st_dev == AId.Dev &&
           St.st_ino == AId.Ino;
}

void THandOffFolder::RemoveIf(const std::string& AName, const TFileId& AId) const
{
    if (Holds(AName, AId)) unlinkat(FFd, AName.c_str(), 0);
}

THandOffFolder HandOffFolder() { return THandOffFolder::ForTemp(TempFolder(), getuid()); }

// EISDIR stands for a path that names no file, such as "/tmp/" or "/tmp/..".
void WriteHandOffFile(const std::string& APath, const std::string& AText)
{
    std::string Folder, Name;
    SplitPath(APath, Folder, Name);
    if (!PlainName(Name)) throw EInOutError(ErrorText(APath, EISDIR));
    THandOffFolder(Folder).Write(Name, AText);
}

THandOffRead ReadHandOffFile(const std::string& APath, std::string& AText, std::string& AError)
{
    std::string Folder, Name;
    SplitPath(APath, Folder, Name);
    return THandOffFolder(Folder).Read(Name, getuid(), AText, AError);
}

// Looks at the file about every 20 ms; the first look comes before the deadline test, so even a
// wait of 0 checks once. With 1200 ms there are roughly 60 looks.
bool HandOver(const THandOffFolder& AFolder, const std::string& AText, int AWaitMs)
{
    const TFileId Written = AFolder.Write(HandOffName, AText);
    const auto Until = std::chrono::steady_clock::now() + std::chrono::milliseconds(AWaitMs);
    for (;;) {
        if (!AFolder.Holds(HandOffName, Written)) return true;
        if (std::chrono::steady_clock::now() >= Until) break;
        usleep(20000);
    }
    AFolder.RemoveIf(HandOffName, Written);
    return false;
}

TOncePost* OncePost() { return GOncePost; }
const std::string& ReceivedText() { return GReceivedText; }
TzvlTimer* PollTimer() { return GPollTimer; }

std::string ApplicationName()
{
    std::string Exe = ParamStr(0);
    if (Exe.empty()) {
        char Buf[4096];
        ssize_t N = readlink("/proc/self/exe", Buf, sizeof Buf - 1);
        // readlink adds no closing NUL, so the length it returns sets the end of the string.
        if (N > 0) Exe.assign(Buf, static_cast<std::size_t>(N));
    }
    return ProgramName(Exe);
}

// Decides how this start goes on, and creates the OnPost object before any return so
// StartPostListener finds it. Errors from writing the file come out as EInOutError.
THandOn RunOnce(const std::string& AText, bool APostToSelf)
{
    if (!GOncePost) GOncePost = new TOncePost;
    const std::string Text = HandOffText(AText, GetCurrentDir());
    const std::string Me = ApplicationName();
    // This process counts itself, so 1 means alone and 2 means another designer runs.
    if (CountInstances(GetProcessList(), Me) > 1) {
        if (AText.empty()) return THandOn::HandedOn;
        const THandOffFolder Folder = HandOffFolder();
        std::string Why;
        if (!Folder.IsOpen()) {
            Why = Folder.Error();
        } else if (HandOver(Folder, Text, HandOffWaitMs)) {
            return THandOn::HandedOn;
        } else {
            Why = "no running designer took " + Folder.Path() + HandOffName + " within " +
                  std::to_string(HandOffWaitMs) + " ms";
        }
        // A word only a running designer obeys; a unit, "close" and
        // "showit" are served by a designer of this start's own.
        const bool OwnStart = !(Text == "quit" || Text == "hideit" || Text == "closeall");
        std::fprintf(stderr, "%s: %s; %s\n", Me.c_str(), Why.c_str(),
                     OwnStart ? "starting a designer of its own" : ("\"" + Text + "\" not handed on").c_str());
        return OwnStart ? THandOn::OwnStart : THandOn::Refused;
    }
    if (APostToSelf && !ParamStr(1).empty() && !AText.empty() && AText != "clear") {
        const THandOffFolder Folder = HandOffFolder();
        if (Folder.Planted()) {
            // Nothing would reach this designer's poll there: it opens the argument itself.
            std::fprintf(stderr, "%s: %s\n", Me.c_str(), Folder.Error().c_str());
            return THandOn::OwnStart;
        }
        // Here the text waits for this designer's own first poll, so there is no waiting as in
        // HandOver, which would hold up the very program that has to read it.
        Folder.Write(HandOffName, Text);
    }
    return THandOn::First;
}

bool IsInstanceRunning(std::string_view AName)
{
    return ListHasName(GetProcessList(), AName);
}

void InitPostListener()
{
    if (!GPollTimer) GPollTimer = new TzvlTimer(500);
}

// The timer is off while handler and interval change. Clearing GStopped allows a new start after
// StopPostListener; otherwise the first tick would leave the timer off.
void StartPostListener(TNotifyEvent AHandler, std::int32_t AInterval)
{
    GPollTimer->SetEnabled(false);
    GStopped = false;
    GOncePost->OnPost = std::move(AHandler);
    GPollTimer->SetInterval(AInterval);
    GPollTimer->OnTimer = PollPostFile;
    GPollTimer->SetEnabled(true);
}

std::string ReadPostFile()
{
    std::string Text, Error;
    const THandOffRead R = HandOffFolder().Read(HandOffName, getuid(), Text, Error);
    if (R == THandOffRead::Text) GReceivedText = Text;
    // A good read or a missing file ends the current trouble, so the same message is given again
    // if it comes back later.
    if (R == THandOffRead::Text || R == THandOffRead::None) {
        GLastError.clear();
        GLastNote.clear();
        return Text;
    }
    if (R == THandOffRead::Ignored) {
        // A planted entry is said once on standard error, never shown as an error.
        if (Error != GLastNote) {
            GLastNote = Error;
            std::fprintf(stderr, "%s: %s\n", ApplicationName().c_str(), Error.c_str());
        }
        return {};
    }
    if (Error != GLastError) {
        // Stored before the throw, since nothing after it runs; the next tick with the same error
        // then returns "" quietly.
        GLastError = Error;
        throw EInOutError(Error);
    }
    return {};
}

void PollPostFile(TObject*)
{
    if (!GPollTimer) return;
    // Off during the tick, because ProcessMessages and the handler may run the message loop and a
    // second tick would start inside this one.
    GPollTimer->SetEnabled(false);
    // The destructor turns the timer on again also when ReadPostFile or the handler throws. It
    // tests both globals afresh, as the handler may have stopped the poll meanwhile.
    struct TEnableAgain {
        ~TEnableAgain()
        {
            if (GPollTimer && !GStopped) GPollTimer->SetEnabled(true);
        }
    } Again;
    zvlApplication()->ProcessMessages();
    const std::string Text = ReadPostFile();
    if (!Text.empty() && GOncePost && GOncePost->OnPost) GOncePost->OnPost(GOncePost);
}

void StopPostListener()
{
    // Disabling the timer is not enough inside a tick, where it is off already; this flag keeps
    // the end of the tick from enabling it.
    GStopped = true;
    if (GPollTimer) GPollTimer->SetEnabled(false);
}

bool PostListenerRunning()
{
    return GPollTimer && GOncePost && GOncePost->OnPost && !GStopped;
}

void InstallHandOff()
{
    // Static, so the pointer stored below stays valid after this function returns.
    static THandOff HandOff;
    InstanceHandOff() = &HandOff;
}

// The pointers go back to nullptr so that RunOnce and InitPostListener create new objects
// afterwards.
void ResetHandOff()
{
    delete GPollTimer;
    GPollTimer = nullptr;
    delete GOncePost;
    GOncePost = nullptr;
    GReceivedText.clear();
    GLastError.clear();
    GLastNote.clear();
    GStopped = false;
}

} // namespace lmx
