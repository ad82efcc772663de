/*
 * Turns X protocol errors from fatal into recorded events, and ends the program only when the
 * connection is lost. Xlib calls one callback for each error; it matches the error's serial
 * against the watched requests, then offers it to the chain of live traps, and logs it if no trap
 * claims it. The watch list, the failed resources and the trap chain are shared by the whole
 * process without locks. Handlers go in on first use, by a watch or a trap, or through the
 * explicit install.
 */
#include "zvl_x11_errors.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <deque>
#include <cstdlib>
#include <unistd.h>

namespace zvl::x11 {

namespace {

struct TWatch {
    ::Display* Dpy;
    unsigned long Serial;
    unsigned long Resource;
};
// In request order; short, since handled requests leave it at once.
std::deque<TWatch>& Watches()
{
    // Never freed, so an error reported during program exit still finds a live list.
    static auto* L = new std::deque<TWatch>;
    return *L;
}
std::vector<unsigned long>& FailedResources()
{
    static auto* L = new std::vector<unsigned long>;
    return *L;
}
// Serials wrap around; the difference tells which came first.
bool Before(unsigned long A, unsigned long B) { return static_cast<long>(A - B) < 0; }

// Drops the watches of requests the server handled before Serial.
void DropHandled(::Display* D, unsigned long Serial)
{
    auto& W = Watches();
    while (!W.empty() && W.front().Dpy == D && Before(W.front().Serial, Serial)) W.pop_front();
}

TDebugLogHook LogHook = nullptr;
void* DefaultDisplay = nullptr;
TErrorTrap* InnermostTrap = nullptr;
bool HandlerInstalled = false;

void Record(const std::string& Line)
{
    if (LogHook) {
        // Nothing may unwind through Xlib's callback.
        try {
            LogHook(Line);
        } catch (...) {
        }
        return;
    }
    std::fprintf(stderr, "%s\n", Line.c_str());
}

std::string Describe(::Display* D, const XErrorEvent& E)
{
    char Text[160] = "";
    XGetErrorText(D, E.error_code, Text, sizeof Text);
    // Core requests have names in Xlib's error database; extensions do not.
    char Request[80] = "";
    std::string Major = std::to_string(E.request_code);
    XGetErrorDatabaseText(D, "XRequest", Major.c_str(), "", Request, sizeof Request);
    char Line[400];
    std::snprintf(Line, sizeof Line, "Zorvel-X11: X error %s on request %s%s%u.%u, resource 0x%lx", Text, Request,
                  *Request ? " " : "", E.request_code, E.minor_code, E.resourceid);
    return Line;
}

int OnIOError(::Display*)
{
    static const char Message[] = "Zorvel-X11: the connection to the X server was lost.\n";
    ssize_t Written = write(STDERR_FILENO, Message, sizeof Message - 1);
    (void)Written;
    // Xlib would end the process itself if this handler returned.
    std::exit(EXIT_FAILURE);
}

} // namespace

// The error callback reaches the traps' private state through this.
struct TrapAccess {
    static int OnError(::Display* D, XErrorEvent* E)
    {
        // Only older watches go here, so one with the error's own serial is still in front for the
        // match below.
        DropHandled(D, E->serial);
        auto& W = Watches();
        if (!W.empty() && W.front().Dpy == D && W.front().Serial == E->serial) {
            FailedResources().push_back(W.front().Resource);
            W.pop_front();
        }
        // A trap begun after the failed request is passed over for an outer one. Only the first
        // error code is kept.
        for (TErrorTrap* T = InnermostTrap; T; T = T->FOuter)
            if (T->FDisplay == D && E->serial >= T->FFirstSerial) {
                if (T->FErrorCode == 0) T->FErrorCode = E->error_code;
                return 0;
            }
        Record(Describe(D, *E));
        return 0;
    }
};

namespace {
void EnsureErrorHandler()
{
    if (HandlerInstalled) return;
    XSetErrorHandler(TrapAccess::OnError);
    HandlerInstalled = true;
}
} // namespace

void InstallErrorHandlers(void* Display)
{
    // Clearing the flag makes the next call set our callback again, even if other code has
    // replaced it since.
    HandlerInstalled = false;
    EnsureErrorHandler();
    XSetIOErrorHandler(OnIOError);
    DefaultDisplay = Display;
}

void SetDebugLogHook(TDebugLogHook Hook) { LogHook = Hook; }

void WatchRequest(void* Display, unsigned long Serial, unsigned long Resource)
{
    auto* D = static_cast<::Display*>(Display);
    if (!D) return;
    EnsureErrorHandler();
    auto& W = Watches();
    // Another display's watches cannot be told apart by serial: they go.
    if (!W.empty() && W.front().Dpy != D) W.clear();
    // The +1 also drops the request handled last: with 41 processed, watches 40 and 41 go and 42
    // stays.
    DropHandled(D, LastKnownRequestProcessed(D) + 1);
    W.push_back({D, Serial, Resource});
}

std::vector<unsigned long> TakeFailedResources()
{
    std::vector<unsigned long> L;
    L.swap(FailedResources());
    return L;
}

bool HasFailedResources() { return !FailedResources().empty(); }

TErrorTrap::TErrorTrap() : TErrorTrap(DefaultDisplay) {}

TErrorTrap::TErrorTrap(void* Display) : FDisplay(Display)
{
    if (!FDisplay) return;
    EnsureErrorHandler();
    // The serial the next request will get, so errors with lower ones belong to earlier requests.
    FFirstSerial = XNextRequest(static_cast<::Display*>(FDisplay));
    FSyncedSerial = FFirstSerial;
    FOuter = InnermostTrap;
    InnermostTrap = this;
}

TErrorTrap::~TErrorTrap()
{
    if (!FDisplay) return;
    auto* D = static_cast<::Display*>(FDisplay);
    // Must come before the unlinking, while late errors can still find this trap. An unchanged
    // serial means nothing was sent, which saves the round trip.
    if (XNextRequest(D) != FSyncedSerial) XSync(D, False);
    // Searches the whole chain, so a trap that is not the innermost can also be removed.
    for (TErrorTrap** P = &InnermostTrap; *P; P = &(*P)->FOuter)
        if (*P == this) {
            *P = FOuter;
            break;
        }
}

bool TErrorTrap::Failed()
{
    if (!FDisplay) return false;
    auto* D = static_cast<::Display*>(FDisplay);
    XSync(D, False);
    // Read after the sync, whose own request would otherwise make the destructor sync again.
    FSyncedSerial = XNextRequest(D);
    return FErrorCode != 0;
}

} // namespace zvl::x11
