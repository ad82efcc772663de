// app_handoff: one designer per user. A start counts this user's running
// designers; a second one writes its argument into the hand-off file, waits
// a moment for it to be taken and ends, the first polls the file every half
// second and hands each text to the main window. The file lies in a
// temporary folder; where others may write there it lies in this user's
// private folder inside it. It is written 0600 through a fresh file renamed
// into place, and read only when it is a regular file of this user; every
// call goes through a descriptor of the folder, and no link is followed.
#pragma once

#include "app_startup.h"
#include "rtl_object.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

class TzvlTimer;

namespace lmx {

// The temporary folder (the first non-empty of TEMP, TMP, TMPDIR, else
// "/tmp/", always with a trailing "/") followed by ".postit.tmp".
std::string HandOffPathFor(std::string_view ATemp, std::string_view ATmp, std::string_view ATmpDir);
// The temporary folder of this process, with its trailing "/".
std::string TempFolder();

constexpr const char* HandOffName = ".postit.tmp";
// The private folder of a user inside a temporary folder others may write in.
std::string PrivateFolderName(uid_t AUid);

// The text as the writer hands it on: "clear" becomes "close", a file name
// becomes absolute against AWorkDir; the window words stay as they are.
std::string HandOffText(const std::string& AText, const std::string& AWorkDir);

// The first line of the file's bytes, without its line end.
std::string FirstLine(std::string_view ABytes);

// One process as /proc shows it: its owner and its command line (the
// arguments separated by NUL bytes).
struct TProcEntry {
    uid_t Uid;
    std::string CmdLine;
};

// The first word of the command line of every process of AUid, in order;
// processes without a command line (kernel threads, zombies) give nothing.
std::vector<std::string> ProcessCommands(const std::vector<TProcEntry>& AEntries, uid_t AUid);
// Every process of /proc with its owner.
std::vector<TProcEntry> ReadProcEntries();
// This user's process commands.
std::vector<std::string> GetProcessList();

// Commands whose program name (the part after the last "/") is exactly AName.
int CountInstances(const std::vector<std::string>& ACommands, std::string_view AName);
// True when some command contains AName.
bool ListHasName(const std::vector<std::string>& ACommands, std::string_view AName);

enum class THandOffRead {
    None,    // no file
    Text,    // read and removed; the text is the first line
    Ignored, // a link, not a regular file, unreadable or not ours: left where it is
    Failed,  // could not be read or removed; nothing to act on
};
constexpr std::size_t MaxHandOffBytes = 4096;

// Which file was written, to tell later whether it is still there.
struct TFileId {
    dev_t Dev = 0;
    ino_t Ino = 0;
};

// The folder of the hand-off file, open, so that nothing can swap it
// between its check and the file calls inside it.
class THandOffFolder {
public:
    // The folder APath as it is: a link in its path is the user's own choice.
    explicit THandOffFolder(const std::string& APath);
    // The hand-off folder in the temporary folder ATemp for user AUid:
    // ATemp itself, or, when group or others may write in it, the private
    // folder PrivateFolderName(AUid) in it, made 0700 when missing. That one
    // is used only when it is a folder of AUid nobody else may use;
    // anything else there (a file, a link, a FIFO, another user's folder)
    // is left alone and named in Error(), and Planted() is true.
    static THandOffFolder ForTemp(const std::string& ATemp, uid_t AUid);
    ~THandOffFolder();
    THandOffFolder(THandOffFolder&& AOther) noexcept;
    THandOffFolder(const THandOffFolder&) = delete;
    THandOffFolder& operator=(const THandOffFolder&) = delete;
    THandOffFolder& operator=(THandOffFolder&&) = delete;

    bool IsOpen() const { return FFd >= 0; }
    bool Planted() const { return FPlanted; }
    // Why it is not open.
    const std::string& Error() const { return FError; }
    // The folder's path with a trailing "/", for messages.
    const std::string& Path() const { return FPath; }

    // Writes AText and a line feed to AName: a fresh 0600 file renamed over
    // it, so a planted link is replaced, never followed. EInOutError on
    // failure (also when the folder is not open).
    TFileId Write(const std::string& AName, const std::string& AText) const;
    // Reads at most MaxHandOffBytes of AName when it is a regular file of
    // AUid, and removes it before it answers Text. AError says why for
    // Ignored and Failed.
    THandOffRead Read(const std::string& AName, uid_t AUid, std::string& AText, std::string& AError) const;
    // True while AName is still the file AId.
    bool Holds(const std::string& AName, const TFileId& AId) const;
    // Removes AName when it is still the file AId.
    void RemoveIf(const std::string& AName, const TFileId& AId) const;

private:
    THandOffFolder() = default;
    int FFd = -1;
    bool FPlanted = false;
    std::string FPath;
    std::string FError;
};

// The hand-off folder of this user for this process's temporary folder.
THandOffFolder HandOffFolder();

// The same calls for a file given by its path.
void WriteHandOffFile(const std::string& APath, const std::string& AText);
THandOffRead ReadHandOffFile(const std::string& APath, std::string& AText, std::string& AError);

// Writes AText for a running designer and waits up to AWaitMs for it to be
// taken. False when nobody took it: the file is removed again, unless
// another start replaced it meanwhile. EInOutError when it cannot be written.
bool HandOver(const THandOffFolder& AFolder, const std::string& AText, int AWaitMs);
// About two poll periods.
constexpr int HandOffWaitMs = 1200;

class TOncePost : public TObject {
public:
    TNotifyEvent OnPost;
};

// Nil until RunOnce.
TOncePost* OncePost();
// The text the last tick read; the OnPost handler reads it here.
const std::string& ReceivedText();
// Nil until InitPostListener.
TzvlTimer* PollTimer();

// The program name: the executable's file name without its extension.
std::string ApplicationName();

// Creates the hand-off object and checks for another instance of this
// user. When one runs, AText is handed on to it (nothing for an empty
// text) and the answer says whether it was taken; why not is written to
// standard error. Otherwise, when APostToSelf, the program has an argument
// and AText is not "clear", AText is written for this instance's own poll.
THandOn RunOnce(const std::string& AText, bool APostToSelf = true);

// True when a process of this user whose command contains AName runs.
bool IsInstanceRunning(std::string_view AName);

void InitPostListener();
// Needs RunOnce and InitPostListener first.
void StartPostListener(TNotifyEvent AHandler, std::int32_t AInterval);
// The first line of the hand-off file, or "" when there is none to act on.
std::string ReadPostFile();
// The timer's tick. A read error is raised to the main loop once (the same
// error again stays quiet); the timer is enabled again however it ends.
void PollPostFile(TObject* Sender);
// Disables the poll for good ("quit", Exit), also from inside a tick.
void StopPostListener();
// True from StartPostListener until StopPostListener, also during a tick
// (when the timer itself is off).
bool PostListenerRunning();

// The hand-off plugged into the entry block.
void InstallHandOff();

// Frees the hand-off object and the poll timer (tests; the program keeps them).
void ResetHandOff();

} // namespace lmx
