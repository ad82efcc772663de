// lyr_runs: the espeak children. Each run is tracked from its start until
// it is reaped, so that stopping reaches every run still speaking, and a
// finished run is never signalled (its pid may belong to another program).
#pragma once

#include <string>
#include <vector>

namespace lyr {

class TSpeechRuns {
public:
    TSpeechRuns() = default;
    ~TSpeechRuns();
    TSpeechRuns(const TSpeechRuns&) = delete;
    TSpeechRuns& operator=(const TSpeechRuns&) = delete;

    // Starts Argv without a shell and without waiting; the child gets this
    // program's environment with Extra ("NAME=value") set in it, and
    // /dev/null as its standard streams. With AProgramFd the program is the
    // file open there (Argv[0] only names it). The pid, or -1.
    int Start(const std::vector<std::string>& Argv, const std::vector<std::string>& Extra, int AProgramFd = -1);
    // Terminates every run still going, then reaps what has ended.
    void StopAll();
    // Collects the runs that have ended.
    void Reap();
    // Runs started and not reaped yet.
    int Count() const { return static_cast<int>(FRuns.size()); }
    // Runs started so far.
    int Started() const { return FStarted; }

private:
    struct TRun {
        int Pid;
        int PidFd;  // -1 where the system has none
    };
    std::vector<TRun> FRuns;
    int FStarted = 0;
};

} // namespace lyr
