// lmx_handoff: one designer per user. A start counts this user's running
// designers; a second one writes its argument into the hand-off file and
// ends, the first polls the file every half second and hands each text to
// the main window. The file lies in a shared temporary folder, so it is
// written 0600 through a fresh file renamed into place, and read only when
// it is a regular file of this user, never through a symbolic link.
#pragma once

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
std::string HandOffPath();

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

// Writes AText and a line feed to APath: a fresh 0600 file in the same
// folder renamed over it, so a planted link is replaced, never followed.
// EInOutError on failure.
void WriteHandOffFile(const std::string& APath, const std::string& AText);

enum class THandOffRead {
    None,    // no file
    Text,    // read and removed; the text is the first line
    Ignored, // a link, not a regular file, or not ours: left where it is
    Failed,  // could not be read or removed; nothing to act on
};
constexpr std::size_t MaxHandOffBytes = 4096;
// Reads at most MaxHandOffBytes and removes the file before it answers Text.
THandOffRead ReadHandOffFile(const std::string& APath, std::string& AText, std::string& AError);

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
// user. True when one runs: AText was handed on to it (nothing for an
// empty text) and this process should end with exit code 0. Otherwise, when
// APostToSelf, the program has an argument and AText is not "clear", AText
// is written for this instance's own poll.
bool RunOnce(const std::string& AText, bool APostToSelf = true);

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
