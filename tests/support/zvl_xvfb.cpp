/*
 * Runs one private Xvfb per process and points DISPLAY at it. StartXvfb forks the server, learns
 * its display number through a pipe, and waits until a client can connect; StopXvfb ends and reaps
 * it. ServerPid and DisplayName hold the state between them, and XvfbEnvironment ties the pair to
 * a test run.
 */
#include "zvl_xvfb.h"

#include <X11/Xlib.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

namespace zvltest {

namespace {
pid_t ServerPid = -1;
std::string DisplayName;

std::string ReadDisplayNumber(int Fd)
{
    std::string Text;
    auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < Deadline) {
        pollfd P{Fd, POLLIN, 0};
        // Short waits let the loop look at the deadline again.
        if (poll(&P, 1, 100) <= 0) continue;
        char Buf[32];
        ssize_t N = read(Fd, Buf, sizeof Buf);
        // End of file means that no write end is open any more, as when the server could not be
        // executed.
        if (N <= 0) break;
        Text.append(Buf, static_cast<std::size_t>(N));
        if (Text.find('\n') != std::string::npos) break;
    }
    while (!Text.empty() && (Text.back() == '\n' || Text.back() == '\r')) Text.pop_back();
    return Text;
}
// Ends the server and reaps it. A SIGTERM that lands just before the server
// goes to sleep waits for its next timer, minutes away, so it is sent again
// until the server has gone, and SIGKILL ends one that still stays.
void EndServer(pid_t APid)
{
    const auto Start = std::chrono::steady_clock::now();
    for (int Round = 0;; ++Round) {
        // Every tenth round of 50 ms, so SIGTERM goes out about twice a second.
        if (Round % 10 == 0) kill(APid, SIGTERM);
        const pid_t R = waitpid(APid, nullptr, WNOHANG);
        // An error other than an interruption means there is no such child left to wait for.
        if (R == APid || (R < 0 && errno != EINTR)) return;
        if (std::chrono::steady_clock::now() - Start > std::chrono::seconds(10)) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(APid, SIGKILL);
    while (waitpid(APid, nullptr, 0) < 0 && errno == EINTR) {}
}
} // namespace

const std::string& XvfbDisplayName() { return DisplayName; }

void StartXvfb()
{
    if (ServerPid > 0) return;
    int Pipe[2];
    if (pipe(Pipe) != 0) throw std::runtime_error("pipe failed");
    pid_t Pid = fork();
    if (Pid < 0) throw std::runtime_error("fork failed");
    if (Pid == 0) {
#ifdef __linux__
        // The request survives exec, so the server does not outlive a test that crashes.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
#endif
        close(Pipe[0]);
        int Null = open("/dev/null", O_RDWR);
        if (Null >= 0) {
            dup2(Null, 1);
            dup2(Null, 2);
        }
        std::string Fd = std::to_string(Pipe[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", Fd.c_str(), "-screen", "0", "1920x1080x24", "-nolisten", "tcp",
               "-noreset", static_cast<char*>(nullptr));
        // _exit skips the exit handlers and buffered output inherited from the parent.
        _exit(127);
    }
    // With its own write end open the parent would never see end of file if the child died, and
    // would wait out the deadline.
    close(Pipe[1]);
    std::string Number = ReadDisplayNumber(Pipe[0]);
    close(Pipe[0]);
    if (Number.empty()) {
        EndServer(Pid);
        throw std::runtime_error("Xvfb did not start (is the xvfb package installed?)");
    }
    // Set before the connection check, so StopXvfb can still end a server that accepts no clients.
    ServerPid = Pid;
    DisplayName = ":" + Number;
    setenv("DISPLAY", DisplayName.c_str(), 1);
    unsetenv("XAUTHORITY");
    // The server reports its number before it accepts clients on some builds.
    for (int I = 0; I < 100; ++I) {
        if (Display* D = XOpenDisplay(DisplayName.c_str())) {
            XCloseDisplay(D);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    throw std::runtime_error("Xvfb on " + DisplayName + " accepts no clients");
}

void StopXvfb()
{
    if (ServerPid <= 0) return;
    EndServer(ServerPid);
    ServerPid = -1;
    DisplayName.clear();
}

void XvfbEnvironment::SetUp() { StartXvfb(); }
void XvfbEnvironment::TearDown() { StopXvfb(); }

} // namespace zvltest
