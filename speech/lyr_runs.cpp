/*
 * Launches speech processes, keeps a list of those not yet reaped, and signals or collects them
 * without blocking. Start first reaps, then launches under a TChildSetting, which swaps this
 * process's environment and standard streams for the length of the call, and records the pid with
 * a pidfd. StopAll signals what is still going, and Reap closes the pidfd of each run that has
 * ended and drops it from the list.
 */
#include "lyr_runs.h"

#include "rtl_process.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace lyr {

namespace {

// The runtime's launcher hands the child this program's environment and
// standard streams; both are set for the one call and put back at once.
class TChildSetting {
public:
    explicit TChildSetting(const std::vector<std::string>& Extra)
    {
        FSavedEnviron = environ;
        if (!Extra.empty()) {
            for (char** E = environ; E && *E; ++E)
                if (!Overridden(*E, Extra)) FEnv.push_back(*E);
            // These pointers lead into Extra's own strings, so Extra must outlive this object.
            for (const std::string& X : Extra) FEnv.push_back(const_cast<char*>(X.c_str()));
            FEnv.push_back(nullptr);
            environ = FEnv.data();
        }
        int Null = open("/dev/null", O_RDWR | O_CLOEXEC);
        if (Null < 0) return;
        for (int Fd = 0; Fd < 3; ++Fd) {
            // The copies are placed at 3 or above, clear of the streams being replaced, and close
            // on exec, so the child does not inherit them. A stream that was not open stays at -1
            // and is left alone.
            FSaved[Fd] = fcntl(Fd, F_DUPFD_CLOEXEC, 3);
            if (FSaved[Fd] >= 0) dup2(Null, Fd);
        }
        close(Null);
    }
    ~TChildSetting()
    {
        for (int Fd = 0; Fd < 3; ++Fd)
            if (FSaved[Fd] >= 0) {
                dup2(FSaved[Fd], Fd);
                close(FSaved[Fd]);
            }
        environ = FSavedEnviron;
    }
    TChildSetting(const TChildSetting&) = delete;
    TChildSetting& operator=(const TChildSetting&) = delete;

private:
    static bool Overridden(const char* Entry, const std::vector<std::string>& Extra)
    {
        const char* Eq = std::strchr(Entry, '=');
        if (!Eq) return false;
        // The length takes in the equals sign, so "PATH=" is not mistaken for the start of
        // "PATHS=".
        const std::size_t N = static_cast<std::size_t>(Eq - Entry) + 1;
        for (const std::string& X : Extra)
            if (X.size() >= N && X.compare(0, N, Entry, N) == 0) return true;
        return false;
    }

    char** FSavedEnviron = nullptr;
    std::vector<char*> FEnv;
    int FSaved[3] = {-1, -1, -1};
};

int OpenPidFd(int Pid)
{
#ifdef SYS_pidfd_open
    return static_cast<int>(syscall(SYS_pidfd_open, Pid, 0));
#else
    (void)Pid;
    return -1;
#endif
}

bool Ended(int PidFd)
{
    // A pidfd turns readable when its process ends; the timeout of 0 makes this a look, not a
    // wait.
    pollfd P{PidFd, POLLIN, 0};
    return poll(&P, 1, 0) == 1;
}

void Terminate(int Pid, int PidFd)
{
#ifdef SYS_pidfd_send_signal
    if (PidFd >= 0) {
        syscall(SYS_pidfd_send_signal, PidFd, SIGTERM, nullptr, 0);
        return;
    }
#endif
    (void)PidFd;
    kill(Pid, SIGTERM);
}

} // namespace

TSpeechRuns::~TSpeechRuns()
{
    // Closes the descriptors only; runs still speaking are not stopped here.
    for (const TRun& R : FRuns)
        if (R.PidFd >= 0) close(R.PidFd);
}

int TSpeechRuns::Start(const std::vector<std::string>& Argv, const std::vector<std::string>& Extra, int AProgramFd)
{
    Reap();
    int Pid = -1;
    {
        TChildSetting Setting(Extra);
        Pid = zvl::StartProcess(Argv, AProgramFd);
    }
    if (Pid > 0) {
        FRuns.push_back({Pid, OpenPidFd(Pid)});
        ++FStarted;
    }
    return Pid;
}

void TSpeechRuns::StopAll()
{
    for (const TRun& R : FRuns)
        if (R.PidFd < 0 || !Ended(R.PidFd)) Terminate(R.Pid, R.PidFd);
    // A run just signalled may not have ended yet. It then stays in the list for a later Reap.
    Reap();
}

void TSpeechRuns::Reap()
{
    std::vector<TRun> Going;
    for (const TRun& R : FRuns) {
        int Status = 0;
        pid_t W = waitpid(R.Pid, &Status, WNOHANG);
        // ECHILD: the main loop's reaping was first.
        if (W == R.Pid || (W < 0 && errno == ECHILD)) {
            if (R.PidFd >= 0) close(R.PidFd);
            continue;
        }
        Going.push_back(R);
    }
    FRuns.swap(Going);
}

} // namespace lyr
