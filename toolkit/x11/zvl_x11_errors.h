// zvl_x11_errors: what happens when the X server reports an error. Xlib's
// own handler ends the program on the first protocol error; ours records it
// and goes on, so a request on a window that vanished (a selection
// requestor, a drag peer, one of our own windows destroyed meanwhile) costs
// a debug line, not the user's work. A lost connection still ends the
// program, since nothing can be drawn or read any more.
#pragma once

#include <string>
#include <vector>

namespace zvl::x11 {

// Installs the non-fatal protocol-error handler and the I/O-error handler
// (which prints "Zorvel-X11: the connection to the X server was lost." on
// standard error and exits). Display is the Display* just opened; it becomes
// the one default-constructed error traps use. Safe to call again.
void InstallErrorHandlers(void* Display);

// Where untrapped errors are recorded: one debug-log line per error. Until
// the application sets a hook (and after SetDebugLogHook(nullptr)) the lines
// go to standard error. The hook runs inside Xlib's error callback, so it
// must make no X requests; whatever it throws is swallowed.
using TDebugLogHook = void (*)(const std::string& Line);
void SetDebugLogHook(TDebugLogHook Hook);

// Requests on our own windows are never waited for: WatchRequest keeps the
// serial of one that names a resource, and should its error come in later,
// the error is recorded as usual and the resource joins the failed ones,
// which TakeFailedResources hands out (outside Xlib's callback, where X
// requests may be made again). Errors arrive in request order, so a watch is
// dropped as soon as the server is known to have handled a later request.
void WatchRequest(void* Display, unsigned long Serial, unsigned long Resource);
// The resources of watched requests that failed, oldest first; empties the list.
std::vector<unsigned long> TakeFailedResources();
bool HasFailedResources();

// Collects, silently, the errors of the requests made on one display while
// it lives, for requests that may fail through no fault of ours (windows of
// other programs). Traps nest; an error goes to the innermost trap of its
// display. Errors of requests made before the trap began are not its own and
// are recorded as usual.
//
//   zvl::x11::TErrorTrap Trap;
//   XChangeProperty(Dpy, Requestor, ...);
//   if (Trap.Failed()) return;  // the requestor is gone
class TErrorTrap {
public:
    // On the display given to InstallErrorHandlers (none installed: a trap
    // that never fails).
    TErrorTrap();
    explicit TErrorTrap(void* Display);
    // Syncs when requests were made since the last Failed(), so their late
    // errors stay quiet too.
    ~TErrorTrap();
    TErrorTrap(const TErrorTrap&) = delete;
    TErrorTrap& operator=(const TErrorTrap&) = delete;

    // Waits until the server has handled every request so far; true when any
    // of the trap's requests failed.
    bool Failed();
    // The X error code of the first failure (BadWindow...), 0 when none.
    int ErrorCode() const { return FErrorCode; }

private:
    friend struct TrapAccess;
    void* FDisplay = nullptr;
    unsigned long FFirstSerial = 0;   // serial of the trap's first request
    unsigned long FSyncedSerial = 0;  // next serial when Failed() last synced
    TErrorTrap* FOuter = nullptr;
    int FErrorCode = 0;
};

} // namespace zvl::x11
