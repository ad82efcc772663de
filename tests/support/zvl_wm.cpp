#include "zvl_wm.h"

#include "zvl_xtest.h"
#include "zvl_xvfb.h"

#include <X11/Xlib.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

namespace zvltest {

bool WindowManagerRuns()
{
    XClient C;
    return XGetSelectionOwner(C.Dpy(), C.Atom("WM_S0")) != 0;
}

WindowManager::WindowManager()
{
    if (access("/usr/bin/openbox", X_OK) != 0) {
        FError = "openbox is not installed (./build.sh installs it)";
        return;
    }
    FInstalled = true;
    const std::string Display = XvfbDisplayName();
    FPid = fork();
    if (FPid < 0) {
        FError = "fork failed";
        return;
    }
    if (FPid == 0) {
#ifdef __linux__
        prctl(PR_SET_PDEATHSIG, SIGTERM);
#endif
        if (!Display.empty()) setenv("DISPLAY", Display.c_str(), 1);
        // No configuration of its own, so no user's settings apply; its
        // notes about that are no test output.
        setenv("HOME", "/nonexistent", 1);
        setenv("XDG_CONFIG_HOME", "/nonexistent", 1);
        const int Null = open("/dev/null", O_RDWR);
        if (Null >= 0) {
            dup2(Null, 1);
            dup2(Null, 2);
        }
        execl("/usr/bin/openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
        _exit(127);
    }
    if (!WaitFor([&] { return WindowManagerRuns() || waitpid(FPid, nullptr, WNOHANG) == FPid; }) ||
        !WindowManagerRuns()) {
        FError = "openbox did not take the screen";
        kill(FPid, SIGKILL);
        waitpid(FPid, nullptr, 0);
        FPid = -1;
    }
}

WindowManager::~WindowManager()
{
    if (FPid <= 0) return;
    kill(FPid, SIGTERM);
    waitpid(FPid, nullptr, 0);
    // The screen is free for the next one only once the selection is gone.
    WaitFor([] { return !WindowManagerRuns(); });
}

} // namespace zvltest
