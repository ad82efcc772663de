// rtl_process: child processes without a shell. Programs start through
// posix_spawnp with an argument vector, so no text given to them is ever
// interpreted by a shell, and they inherit only standard input, output and
// error: every other descriptor (the X connection among them) is closed in
// the child.
#pragma once

#include <string>
#include <vector>

namespace zvl {

// Starts Argv[0] (searched on PATH when it has no "/") with the argument
// vector Argv, without a shell and without waiting; the child is reaped later
// by ReapChildren. Returns the pid, or -1 when it could not start.
int StartProcess(const std::vector<std::string>& Argv);
// The same with the program taken from AProgramFd, a descriptor open on
// it, instead of from the name Argv[0]: what runs is the file the
// descriptor was opened on, whatever the name has come to name since. The
// child keeps the descriptor as its descriptor 3 (a script's interpreter
// reads the script through it).
int StartProcess(const std::vector<std::string>& Argv, int AProgramFd);

// Runs and waits; returns the exit status (or -1 when it could not start),
// collecting standard output into *Output when given. Standard input is
// /dev/null. A child killed by a signal gives 128 + the signal number.
int RunProcess(const std::vector<std::string>& Argv, std::string* Output = nullptr);

// Full path of Program found on PATH, or "" (what `which` would answer),
// found in-process. A name with a "/" is answered as it is when executable.
std::string FindProgram(const std::string& Program);

// Reaps finished background children; the main loop calls it once per turn
// (cheap when there are none).
void ReapChildren();

struct TProcessInfo {
    int Pid;
    std::string Name;
};

// Every running process: pid and command name, read from /proc on Linux,
// with a portable fallback that runs "ps -A -o pid= -o comm=" through
// RunProcess.
std::vector<TProcessInfo> ListProcesses();

} // namespace zvl
