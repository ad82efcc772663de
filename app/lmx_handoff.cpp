/*
 * One instance leaves a line of text in a shared file and another picks it up, so two processes
 * exchange commands without a socket. RunOnce creates the post object, counts matching processes
 * and either writes the file for the other instance or lets this one carry on. In the instance
 * that stays, each timer tick goes through PollPostFile and ReadPostFile, which takes the text out
 * of the file, keeps it in GReceivedText and fires OnPost. RunOnce and InitPostListener must both
 * come before StartPostListener, which uses their objects without a null check.
 */
#include "lmx_handoff.h"

#include "lmx_startup.h"
#include "rtl_exceptions.h"
#include "rtl_fileutils.h"
#include "zvl_main.h"
#include "zvl_timers.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lmx {

namespace {

TOncePost* GOncePost = nullptr;
TzvlTimer* GPollTimer = nullptr;
// Stays until another file is read; OnPost carries just a sender, so its handler fetches the text
// from here.
std::string GReceivedText;
// The last read error raised to the main loop, so it is shown once.
std::string GLastError;
// Set by "quit" and Exit: the poll is not enabled again.
bool GStopped = false;

// An unset variable and an empty one both give "", so HandOffPathFor moves on to its next choice
// in either case.
std::string EnvValue(const char* AName)
{
    const char* V = std::getenv(AName);
    return V ? std::string(V) : std::string();
}

std::string ErrorText(const std::string& APath, int AErr)
{
    return "Hand-off file " + APath + ": " + std::strerror(AErr);
}

bool WriteAll(int AFd, const std::string& ABytes)
{
    std::size_t Done = 0;
    // write may take fewer bytes than asked, so the loop continues from Done. On failure errno is
    // left for the caller to report.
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

// These words are matched before any path handling, so a bare argument "quit" is a command even if
// a file has that name.
bool IsWindowWord(const std::string& AText)
{
    return AText == "showit" || AText == "hideit" || AText == "closeall" || AText == "quit" || AText == "close";
}

// "/usr/bin/tool.bin" gives "tool". CountInstances compares such names with ApplicationName, which
// is cut the same way.
std::string ProgramName(const std::string& ACommand)
{
    return ChangeFileExt(ExtractFileName(ACommand), "");
}

class THandOff : public IInstanceHandOff {
public:
    bool HandOn(const std::string& AText, bool APostToSelf) override { return RunOnce(AText, APostToSelf); }
};

} // namespace

std::string HandOffPathFor(std::string_view ATemp, std::string_view ATmp, std::string_view ATmpDir)
{
    std::string Dir = !ATemp.empty() ? std::string(ATemp) : !ATmp.empty() ? std::string(ATmp)
                                                          : !ATmpDir.empty() ? std::string(ATmpDir)
                                                                             : std::string("/tmp/");
    if (Dir.back() != '/') Dir += '/';
    return Dir + ".postit.tmp";
}

std::string HandOffPath()
{
    return HandOffPathFor(EnvValue("TEMP"), EnvValue("TMP"), EnvValue("TMPDIR"));
}

std::string HandOffText(const std::string& AText, const std::string& AWorkDir)
{
    if (AText == "clear") return "close";
    // The receiver may have another working directory, so "unit1.pas" typed in "/home/u" travels
    // as "/home/u/unit1.pas".
    if (AText.empty() || IsWindowWord(AText) || AText.front() == '/') return AText;
    std::string Dir = AWorkDir;
    if (Dir.empty() || Dir.back() != '/') Dir += '/';
    return Dir + AText;
}

std::string FirstLine(std::string_view ABytes)
{
    // Without a line end find_first_of gives npos and substr keeps everything; "a\r\nb" gives "a".
    std::size_t End = ABytes.find_first_of("\r\n");
    return std::string(ABytes.substr(0, End));
}

std::vector<std::string> ProcessCommands(const std::vector<TProcEntry>& AEntries, uid_t AUid)
{
    std::vector<std::string> R;
    for (const TProcEntry& E : AEntries) {
        if (E.Uid != AUid) continue;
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
        // Process folders in /proc have all-digit names; other entries such as "self" are passed
        // over.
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

int CountInstances(const std::vector<std::string>& ACommands, std::string_view AName)
{
    int Count = 0;
    for (const std::string& C : ACommands)
        if (ProgramName(C) == AName) ++Count;
    return Count;
}

bool ListHasName(const std::vector<std::string>& ACommands, std::string_view AName)
{
    // This matches anywhere in the command, folders included: "/opt/abc/run" contains "abc",
    // though its program name is "run".
    for (const std::string& C : ACommands)
        if (C.find(AName) != std::string::npos) return true;
    return false;
}

void WriteHandOffFile(const std::string& APath, const std::string& AText)
{
    const std::size_t Slash = APath.rfind('/');
    // The temporary file must share the target's folder, as rename cannot cross file systems. "/x"
    // gives "/", and a bare "x" gives ".".
    const std::string Dir = Slash == std::string::npos ? std::string(".") : APath.substr(0, Slash == 0 ? 1 : Slash);
    std::string Tmpl = Dir + "/.postit.XXXXXX";
    std::vector<char> Name(Tmpl.begin(), Tmpl.end());
    Name.push_back('\0');
    int Fd = mkstemp(Name.data());
    if (Fd < 0) throw EInOutError(ErrorText(APath, errno));
    int Err = 0;
    // errno is saved at once, because the close and unlink that follow may overwrite it.
    if (fchmod(Fd, 0600) != 0 || !WriteAll(Fd, AText + "\n")) Err = errno;
    if (close(Fd) != 0 && Err == 0) Err = errno;
    // The rename swaps the file in whole, so a poll never reads half a text. A text not yet
    // collected is replaced.
    if (Err == 0 && rename(Name.data(), APath.c_str()) != 0) Err = errno;
    if (Err != 0) {
        unlink(Name.data());
        throw EInOutError(ErrorText(APath, Err));
    }
}

THandOffRead ReadHandOffFile(const std::string& APath, std::string& AText, std::string& AError)
{
    AText.clear();
    AError.clear();
    // O_NOFOLLOW makes a symbolic link fail with ELOOP, and O_NONBLOCK keeps a FIFO without a
    // writer from blocking the open.
    int Fd = open(APath.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (Fd < 0) {
        if (errno == ENOENT) return THandOffRead::None;
        if (errno == ELOOP) return THandOffRead::Ignored;
        AError = ErrorText(APath, errno);
        return THandOffRead::Failed;
    }
    struct stat St {};
    if (fstat(Fd, &St) != 0) {
        AError = ErrorText(APath, errno);
        close(Fd);
        return THandOffRead::Failed;
    }
    // The check uses the open descriptor, so it describes the very file that is read even if the
    // path changes meanwhile.
    if (!S_ISREG(St.st_mode) || St.st_uid != getuid()) {
        close(Fd);
        return THandOffRead::Ignored;
    }
    std::string Bytes(MaxHandOffBytes, '\0');
    std::size_t Got = 0;
    while (Got < Bytes.size()) {
        ssize_t N = read(Fd, Bytes.data() + Got, Bytes.size() - Got);
        if (N == 0) break;
        if (N < 0) {
            if (errno == EINTR) continue;
            AError = ErrorText(APath, errno);
            close(Fd);
            return THandOffRead::Failed;
        }
        Got += static_cast<std::size_t>(N);
    }
    close(Fd);
    // Acting on a text that stays would repeat it at every tick.
    if (unlink(APath.c_str()) != 0) {
        AError = ErrorText(APath, errno);
        return THandOffRead::Failed;
    }
    // Bytes is padded with NULs to its full size, so it is cut to Got before the line is taken.
    AText = FirstLine(std::string_view(Bytes).substr(0, Got));
    return THandOffRead::Text;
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
        // readlink adds no terminating NUL, so the length comes from N.
        if (N > 0) Exe.assign(Buf, static_cast<std::size_t>(N));
    }
    return ProgramName(Exe);
}

bool RunOnce(const std::string& AText, bool APostToSelf)
{
    if (!GOncePost) GOncePost = new TOncePost;
    // The list includes this process, so a count of 1 means it is alone.
    if (CountInstances(GetProcessList(), ApplicationName()) > 1) {
        if (!AText.empty()) WriteHandOffFile(HandOffPath(), HandOffText(AText, GetCurrentDir()));
        return true;
    }
    if (APostToSelf && !ParamStr(1).empty() && !AText.empty() && AText != "clear")
        WriteHandOffFile(HandOffPath(), HandOffText(AText, GetCurrentDir()));
    return false;
}

bool IsInstanceRunning(std::string_view AName)
{
    return ListHasName(GetProcessList(), AName);
}

void InitPostListener()
{
    if (!GPollTimer) GPollTimer = new TzvlTimer(500);
}

void StartPostListener(TNotifyEvent AHandler, std::int32_t AInterval)
{
    // The timer rests while handler and interval change; clearing GStopped lets polling resume
    // after StopPostListener.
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
    switch (ReadHandOffFile(HandOffPath(), Text, Error)) {
    case THandOffRead::Text:
        // A successful read forgets the last error, so the same error is raised again if it
        // returns later.
        GLastError.clear();
        GReceivedText = Text;
        return Text;
    case THandOffRead::Failed:
        if (Error != GLastError) {
            GLastError = Error;
            throw EInOutError(Error);
        }
        return {};
    default:
        return {};
    }
}

void PollPostFile(TObject*)
{
    if (!GPollTimer) return;
    // ProcessMessages and the handler can run further messages, and a tick arriving then would
    // re-enter this function.
    GPollTimer->SetEnabled(false);
    // The destructor also runs when ReadPostFile or the handler throws. It tests both globals
    // again because the handler may have stopped or freed the poll.
    struct TEnableAgain {
        ~TEnableAgain()
        {
            if (GPollTimer && !GStopped) GPollTimer->SetEnabled(true);
        }
    } Again;
    zvlApplication()->ProcessMessages();
    const std::string Text = ReadPostFile();
    // A file whose first line is empty is removed too, but fires nothing.
    if (!Text.empty() && GOncePost && GOncePost->OnPost) GOncePost->OnPost(GOncePost);
}

void StopPostListener()
{
    // Disabling the timer alone would not last inside a tick, since the guard in PollPostFile
    // would enable it again.
    GStopped = true;
    if (GPollTimer) GPollTimer->SetEnabled(false);
}

bool PostListenerRunning()
{
    return GPollTimer && GOncePost && GOncePost->OnPost && !GStopped;
}

void InstallHandOff()
{
    // Static, so the pointer handed out stays valid after this function returns.
    static THandOff HandOff;
    InstanceHandOff() = &HandOff;
}

void ResetHandOff()
{
    delete GPollTimer;
    GPollTimer = nullptr;
    delete GOncePost;
    GOncePost = nullptr;
    GReceivedText.clear();
    GLastError.clear();
    GStopped = false;
}

} // namespace lmx
