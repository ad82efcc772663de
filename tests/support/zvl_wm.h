// zvl_wm: a real window manager (openbox) on the private X server, for the
// tests whose behaviour depends on one: focus given on click, windows
// reparented into frames. It runs while the object lives.
#pragma once

#include <string>
#include <sys/types.h>

namespace zvltest {

class WindowManager {
public:
    // Starts openbox on XvfbDisplayName(), without any user's settings,
    // and waits until it manages the screen.
    WindowManager();
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    // False when openbox is not installed (tests skip then).
    bool Installed() const { return FInstalled; }
    bool Running() const { return FPid > 0; }
    // Why it does not run.
    const std::string& Error() const { return FError; }

private:
    pid_t FPid = -1;
    bool FInstalled = false;
    std::string FError;
};

// True while some client holds the window-manager selection of screen 0.
bool WindowManagerRuns();

} // namespace zvltest
