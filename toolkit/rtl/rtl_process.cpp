/*
 * Children all start through one routine that sets up their arguments, descriptors and signal
 * state, and are collected in one of two ways. A background start records the pid in a
 * process-wide list, which a later reaping pass polls without blocking. Run-and-wait keeps its pid
 * out of that list and waits for it directly, so the two paths do not compete for an exit status.
 * The list has no lock, so starting and reaping belong on one thread. Process listing relies on
 * run-and-wait when /proc yields nothing.
 */
#include "rtl_process.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <string>
#include <unistd.h>

extern char** environ;

namespace zvl {

namespace {

// Background children not reaped yet.
std::vector<pid_t>& Children()
{
    // Allocated once and never deleted, so the list stays usable while other static objects are
    // being destroyed.
    static auto* List = new std::vector<pid_t>;
    return *List;
}

// File actions that keep only the descriptors below AFrom open in the child.
void CloseOthers(posix_spawn_file_actions_t& Actions, int AFrom = 3)
{
#if (defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))) || defined(__FreeBSD__)
    posix_spawn_file_actions_addclosefrom_np(&Actions, AFrom);
#else
    // Close only descriptors that are open: closing a closed one may make
    // the spawn fail.
    struct rlimit Lim {};
    // An unlimited or unreadable limit falls back to 4096, and the next line caps large ones to
    // bound the scan: a limit of 1048576 becomes 65536, while 1024 tests descriptors up to 1023.
    long Max = getrlimit(RLIMIT_NOFILE, &Lim) == 0 && Lim.rlim_cur != RLIM_INFINITY ? long(Lim.rlim_cur) : 4096;
    Max = std::min(Max, 65536L);
    for (int Fd = AFrom; Fd < Max; ++Fd)
        if (fcntl(Fd, F_GETFD) != -1) posix_spawn_file_actions_addclose(&Actions, Fd);
#endif
}

// The program's descriptor as the child sees it.
constexpr int ChildProgramFd = 3;

// Spawns with the given standard input and output (-1 keeps the parent's),
// the program named by Argv[0] or, with AProgramFd, the file open there.
pid_t Spawn(const std::vector<std::string>& Argv, int StdIn, int StdOut, int AProgramFd = -1)
{
    if (Argv.empty() || Argv[0].empty()) return -1;
    // The program's descriptor must lie above 3: the copies onto 0 and 1 come first and could
    // overwrite a lower one, and 3 is itself the target.
    if (AProgramFd >= 0 && AProgramFd <= ChildProgramFd) return -1;
    std::vector<char*> Args;
    // The pointers borrow the strings inside Argv, which outlive the spawn call; the list must end
    // in a null pointer.
    for (const auto& A : Argv) Args.push_back(const_cast<char*>(A.c_str()));
    Args.push_back(nullptr);

    posix_spawn_file_actions_t Actions;
    posix_spawnattr_t Attr;
    posix_spawn_file_actions_init(&Actions);
    posix_spawnattr_init(&Attr);
    // File actions run in the child in the order they are added, so the copies must precede the
    // closing, which would otherwise take their sources away. A copy made by dup2 does not inherit
    // close-on-exec, so it survives into the new program.
    if (StdIn >= 0) posix_spawn_file_actions_adddup2(&Actions, StdIn, 0);
    if (StdOut >= 0) posix_spawn_file_actions_adddup2(&Actions, StdOut, 1);
    if (AProgramFd >= 0) posix_spawn_file_actions_adddup2(&Actions, AProgramFd, ChildProgramFd);
    CloseOthers(Actions, AProgramFd >= 0 ? ChildProgramFd + 1 : 3);
    // The child starts with default signal handling and nothing blocked,
    // whatever this program ignores (SIGPIPE) or blocks.
    sigset_t Default, Empty;
    sigemptyset(&Default);
    sigaddset(&Default, SIGPIPE);
    sigaddset(&Default, SIGCHLD);
    sigemptyset(&Empty);
    posix_spawnattr_setsigdefault(&Attr, &Default);
    posix_spawnattr_setsigmask(&Attr, &Empty);
    posix_spawnattr_setflags(&Attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    pid_t Pid = -1;
    // The kernel runs the file the descriptor is open on, as fexecve does.
    const std::string FromFd = "/proc/self/fd/" + std::to_string(ChildProgramFd);
    // With a descriptor there is no PATH search, and Args[0] is just the name the program sees as
    // its own. Both calls return the error number instead of setting errno, so Err, not Pid,
    // decides the result.
    int Err = AProgramFd >= 0 ? posix_spawn(&Pid, FromFd.c_str(), &Actions, &Attr, Args.data(), environ)
                              : posix_spawnp(&Pid, Args[0], &Actions, &Attr, Args.data(), environ);
    posix_spawnattr_destroy(&Attr);
    posix_spawn_file_actions_destroy(&Actions);
    return Err == 0 ? Pid : -1;
}

// Blocks until the child ends, retrying when a signal interrupts the wait. An exit status is
// returned as it is; death by SIGKILL (9) gives 137.
int WaitFor(pid_t Pid)
{
    int Status = 0;
    while (waitpid(Pid, &Status, 0) < 0)
        if (errno != EINTR) return -1;
    if (WIFEXITED(Status)) return WEXITSTATUS(Status);
    if (WIFSIGNALED(Status)) return 128 + WTERMSIG(Status);
    return -1;
}

bool IsExecutableFile(const std::string& Path)
{
    struct stat St {};
    // Directories often carry the execute bit too, so access alone would accept them; the
    // regular-file test rules them out. stat follows symbolic links, so a link to a program
    // counts.
    return stat(Path.c_str(), &St) == 0 && S_ISREG(St.st_mode) && access(Path.c_str(), X_OK) == 0;
}

bool AllDigits(const char* S)
{
    // Empty text must not pass as a number.
    if (!*S) return false;
    for (; *S; ++S)
        if (*S < '0' || *S > '9') return false;
    return true;
}

std::vector<TProcessInfo> FromProc()
{
    std::vector<TProcessInfo> R;
    DIR* D = opendir("/proc");
    if (!D) return R;
    while (dirent* E = readdir(D)) {
        // Process directories are named by pid; entries such as "self" or "meminfo" are skipped.
        if (!AllDigits(E->d_name)) continue;
        std::string Path = std::string("/proc/") + E->d_name + "/comm";
        int Fd = open(Path.c_str(), O_RDONLY | O_CLOEXEC);
        if (Fd < 0) continue; // gone meanwhile
        char Buf[256];
        ssize_t N = read(Fd, Buf, sizeof Buf);
        close(Fd);
        // A process can also end between the open and the read, which then yields no name.
        if (N <= 0) continue;
        std::string Name(Buf, static_cast<std::size_t>(N));
        while (!Name.empty() && Name.back() == '\n') Name.pop_back();
        R.push_back({std::atoi(E->d_name), Name});
    }
    closedir(D);
    return R;
}

std::vector<TProcessInfo> FromPs()
{
    std::vector<TProcessInfo> R;
    std::string Out;
    // The trailing "=" in each column suppresses the header line, so each line of output is a
    // process.
    if (RunProcess({"ps", "-A", "-o", "pid=", "-o", "comm="}, &Out) != 0) return R;
    std::size_t At = 0;
    while (At < Out.size()) {
        std::size_t End = Out.find('\n', At);
        if (End == std::string::npos) End = Out.size();
        std::string Line = Out.substr(At, End - At);
        At = End + 1;
        // Pids are padded on the left. For "  412 my prog", P is 2, Q is 5 and N is 6, giving pid
        // 412 and the name "my prog"; taking the rest of the line keeps spaces within a name.
        std::size_t P = Line.find_first_not_of(' ');
        if (P == std::string::npos) continue;
        std::size_t Q = Line.find(' ', P);
        if (Q == std::string::npos) continue;
        std::string PidText = Line.substr(P, Q - P);
        if (!AllDigits(PidText.c_str())) continue;
        std::size_t N = Line.find_first_not_of(' ', Q);
        R.push_back({std::atoi(PidText.c_str()), N == std::string::npos ? std::string() : Line.substr(N)});
    }
    return R;
}

} // namespace

int StartProcess(const std::vector<std::string>& Argv)
{
    return StartProcess(Argv, -1);
}

int StartProcess(const std::vector<std::string>& Argv, int AProgramFd)
{
    pid_t Pid = Spawn(Argv, -1, -1, AProgramFd);
    // A failed start returns -1 and must stay out of the list, since waitpid gives -1 the meaning
    // "any child".
    if (Pid > 0) Children().push_back(Pid);
    return Pid;
}

int RunProcess(const std::vector<std::string>& Argv, std::string* Output)
{
    int Null = open("/dev/null", O_RDONLY | O_CLOEXEC);
    int Pipe[2] = {-1, -1};
    // Close-on-exec keeps both pipe ends out of programs started elsewhere; a stray copy of the
    // write end would delay end of file.
    if (Null < 0 || (Output && pipe2(Pipe, O_CLOEXEC) != 0)) {
        if (Null >= 0) close(Null);
        return -1;
    }
    // Without Output, Pipe[1] is still -1, which leaves the child on the parent's standard output.
    pid_t Pid = Spawn(Argv, Null, Pipe[1]);
    close(Null);
    if (Output) {
        // The parent must drop its own write end before reading, or the read loop would never see
        // end of file.
        close(Pipe[1]);
        Output->clear();
        if (Pid > 0) {
            char Buf[4096];
            while (true) {
                ssize_t N = read(Pipe[0], Buf, sizeof Buf);
                if (N > 0)
                    Output->append(Buf, static_cast<std::size_t>(N));
                else if (N == 0 || errno != EINTR)
                    break;
            }
        }
        close(Pipe[0]);
    }
    // Waiting comes after the output is drained: a child blocked on a full pipe could not exit
    // while the parent waited for it.
    return Pid > 0 ? WaitFor(Pid) : -1;
}

std::string FindProgram(const std::string& Program)
{
    if (Program.empty()) return {};
    if (Program.find('/') != std::string::npos) return IsExecutableFile(Program) ? Program : std::string();
    const char* Env = std::getenv("PATH");
    std::string Path = Env ? Env : "/usr/local/bin:/usr/bin:/bin";
    std::size_t At = 0;
    // The "<=" lets a trailing colon count as a last empty entry. For "/bin:" the second pass has
    // At = 5, equal to the size, and tries "./" plus the name.
    while (At <= Path.size()) {
        std::size_t End = Path.find(':', At);
        if (End == std::string::npos) End = Path.size();
        // An empty entry is the current directory.
        std::string Full = End > At ? Path.substr(At, End - At) : std::string(".");
        if (Full.back() != '/') Full += '/';
        Full += Program;
        if (IsExecutableFile(Full)) return Full;
        At = End + 1;
    }
    return {};
}

void ReapChildren()
{
    auto& L = Children();
    if (L.empty()) return;
    L.erase(std::remove_if(L.begin(), L.end(),
                           [](pid_t Pid) {
                               int Status = 0;
                               // Each pid is polled by itself, so children that RunProcess waits
                               // for are left alone. A result of 0 means still running and keeps
                               // the entry.
                               pid_t R = waitpid(Pid, &Status, WNOHANG);
                               // Reaped, or no longer ours to wait for.
                               return R == Pid || (R < 0 && errno != EINTR);
                           }),
            L.end());
}

std::vector<TProcessInfo> ListProcesses()
{
    auto R = FromProc();
    // An empty result means /proc could not be opened or gave no readable names; the fallback then
    // blocks until ps finishes.
    return R.empty() ? FromPs() : R;
}

} // namespace zvl
