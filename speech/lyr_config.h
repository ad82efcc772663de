// lyr_config: where the speech kit finds espeak. A kit folder holds
// "lyr.ini", which names the program, the libraries it needs and its data
// folder; without one the system's espeak is used. A kit folder is used
// only when nobody else could have changed the files it names or their
// folders, and the program runs from a descriptor opened at the check.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace lyr {

enum TLyrIniKind { ikBinEspeak = 0, ikLibPortAudio = 1, ikLibEspeak = 2, ikDirEspeakData = 3 };

// The value of the first line holding the kind's key, from the file's
// text; empty when no line holds it.
std::string LyrIniValueOf(const std::string& Text, int Kind);
// The same read from a file; empty when the file does not exist. Raises
// EInOutError when it exists but cannot be read.
std::string ReadLyrIniKey(const std::string& FileName, int Kind);

// What a load goes on with.
struct TKitPaths {
    std::string Program;
    std::string EspeakLib;
    std::string PortAudio;
    std::string Data;
    std::string Ini;        // empty for the system's program
    bool FromKit = false;   // found through a lyr.ini
};

// The first or the second place below the folder D (with or without its
// trailing "/", as given), when its files exist.
bool KitAt(const std::string& D, bool Second, TKitPaths& Out);
// The system's espeak, or espeak-ng where espeak is missing; "" for none.
std::string SystemEspeak(const std::function<bool(const std::string&)>& Exists);

// Why the kit's files may not be trusted, or "" when they may. Each file,
// and the data folder, must belong to root or to this user and be writable
// by nobody else, and so must every folder above it up to "/"; a folder
// others may write in (the data folder among them) passes only when it is
// sticky (as /tmp is) and what lies in it belongs to root or to this user. Nothing of a kit may be a
// symbolic link; the system's program may be one (the system's choice of
// espeak), and what it names is checked.
std::string UntrustedReason(const TKitPaths& Paths);

// The program opened for running, or -1 with AWhy set: a descriptor held
// from the check on, so that what runs is the file that was checked, even
// when the name is given to another file later. The opened file itself
// must pass the check above. Close-on-exec.
int OpenTrustedProgram(const std::string& Path, bool AFromKit, std::string& AWhy);
// The program opened for running as it is named (links followed), without
// a check; -1 when it cannot be opened.
int OpenProgram(const std::string& Path);

// Asks whether a program file should be made executable; true for OK.
using TPermissionQuestion = std::function<bool(const std::string& Path)>;
// The default question is the warning form; tests put another.
void SetPermissionQuestion(TPermissionQuestion Question);

// 0 when Path is a regular file this user may run. Otherwise -1, unless
// Ask and the user agrees: then the file is made 0700, and a change that
// fails still gives -1.
int CheckExecutable(const std::string& Path, bool Ask);

} // namespace lyr
