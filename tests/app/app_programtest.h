// app_programtest: the formwright program itself as a child process on the
// private X server, with its own settings, cache, home and temporary
// folders, and what its tests read back from outside: its windows by title,
// their child windows, the clipboard's text, and how it ended. A child runs
// under a name of its own, from a link in its folder, so no other designer
// on the machine counts as an instance of it, and its standard error may go
// to a file.
// Include it last: it brings Xlib and its macros.
#pragma once

#include "zvl_program.h"
#include "zvl_testutil.h"
#include "zvl_xtest.h"
#include "zvl_xvfb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace progtest {

namespace fs = std::filesystem;

inline const std::string MainTitle = "Zorvel Formwright v1.0.0 64 bit";

inline fs::path ProgramPath()
{
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path().parent_path() / "app/main/formwright";
}

inline fs::path SampleUnit()
{
    return fs::path(__FILE__).parent_path().parent_path().parent_path() / "examples/units/contacts.pas";
}

inline std::string WindowName(Display* D, Window W)
{
    char* Name = nullptr;
    if (!XFetchName(D, W, &Name) || !Name) return {};
    std::string S = Name;
    XFree(Name);
    return S;
}

// The first mapped window below Parent (at any depth) whose WM_NAME begins
// with Title (the bar adds the unit's name to its title).
inline Window FindByName(Display* D, Window Parent, const std::string& Title)
{
    Window Root, Up, *Kids = nullptr;
    unsigned N = 0;
    if (!XQueryTree(D, Parent, &Root, &Up, &Kids, &N)) return 0;
    Window Found = 0;
    for (unsigned I = 0; I < N && !Found; ++I)
        if (WindowName(D, Kids[I]).rfind(Title, 0) == 0 && zvltest::Mapped(D, Kids[I])) Found = Kids[I];
    for (unsigned I = 0; I < N && !Found; ++I) Found = FindByName(D, Kids[I], Title);
    if (Kids) XFree(Kids);
    return Found;
}

// A mapped window below Parent (at any depth) of that size at that place
// inside Within.
inline Window FindChildAt(Display* D, Window Parent, Window Within, int X, int Y, int W, int H)
{
    Window Root, Up, *Kids = nullptr;
    unsigned N = 0;
    if (!XQueryTree(D, Parent, &Root, &Up, &Kids, &N)) return 0;
    Window Found = 0;
    for (unsigned I = 0; I < N && !Found; ++I) {
        XWindowAttributes A;
        int TX = 0, TY = 0;
        Window Child;
        if (XGetWindowAttributes(D, Kids[I], &A) && A.map_state == IsViewable && A.width == W && A.height == H &&
            XTranslateCoordinates(D, Kids[I], Within, 0, 0, &TX, &TY, &Child) && TX == X && TY == Y)
            Found = Kids[I];
        if (!Found) Found = FindChildAt(D, Kids[I], Within, X, Y, W, H);
    }
    if (Kids) XFree(Kids);
    return Found;
}

// What the clipboard holds as UTF-8 text; empty when nobody answers.
inline std::string ClipboardText(const zvltest::XClient& X)
{
    Display* D = X.Dpy();
    const Window Me = XCreateSimpleWindow(D, X.Root(), 0, 0, 1, 1, 0, 0, 0);
    XConvertSelection(D, X.Atom("CLIPBOARD"), X.Atom("UTF8_STRING"), X.Atom("PROGTEST_CLIP"), Me, CurrentTime);
    X.Sync();
    std::string Text;
    bool Answered = false;
    zvltest::WaitFor([&] {
        XEvent E;
        while (XCheckTypedWindowEvent(D, Me, SelectionNotify, &E)) {
            Answered = true;
            if (E.xselection.property != 0) Text = zvltest::ReadProperty(D, Me, "PROGTEST_CLIP").Bytes;
        }
        return Answered;
    }, {}, 5000);
    XDestroyWindow(D, Me);
    X.Sync();
    return Text;
}

// A window manager's WM_PROTOCOLS message AProtocol to W, with its two
// arguments after the protocol.
inline void SendProtocol(const zvltest::XClient& X, Window W, const char* AProtocol, long AArg1, long AArg2 = 0)
{
    XEvent E{};
    E.xclient.type = ClientMessage;
    E.xclient.window = W;
    E.xclient.message_type = X.Atom("WM_PROTOCOLS");
    E.xclient.format = 32;
    E.xclient.data.l[0] = long(X.Atom(AProtocol));
    E.xclient.data.l[1] = AArg1;
    E.xclient.data.l[2] = AArg2;
    XSendEvent(X.Dpy(), W, False, NoEventMask, &E);
}

// Sends a window manager's ping to W and waits for the answer on the root
// window, or until AGone says the program has gone: true once it answered,
// that is once its main loop runs and has done what it does before.
template <class FGone>
bool Ping(const zvltest::XClient& X, Window W, FGone&& AGone)
{
    Display* D = X.Dpy();
    XWindowAttributes Root;
    XGetWindowAttributes(D, X.Root(), &Root);
    XSelectInput(D, X.Root(), Root.your_event_mask | SubstructureNotifyMask);
    static long Pings = 0;
    const long Stamp = 4242 + ++Pings;
    SendProtocol(X, W, "_NET_WM_PING", Stamp, long(W));
    X.Sync();
    bool Answered = false;
    zvltest::WaitFor([&] {
        XEvent R;
        while (XCheckTypedEvent(D, ClientMessage, &R))
            if (R.xclient.data.l[0] == long(X.Atom("_NET_WM_PING")) && R.xclient.data.l[1] == Stamp) Answered = true;
        return Answered || AGone();
    });
    return Answered;
}

// A window's place on the screen.
inline XPoint ScreenPlace(Display* D, Window W)
{
    int X = 0, Y = 0;
    Window Child;
    XTranslateCoordinates(D, W, DefaultRootWindow(D), 0, 0, &X, &Y, &Child);
    return XPoint{static_cast<short>(X), static_cast<short>(Y)};
}

// The mapped child windows of W lying in its lowest row, left to right:
// the button row of a dialog.
inline std::vector<Window> BottomRow(Display* D, Window W)
{
    Window Root, Up, *Kids = nullptr;
    unsigned N = 0;
    std::vector<std::pair<XWindowAttributes, Window>> Mapped;
    if (XQueryTree(D, W, &Root, &Up, &Kids, &N)) {
        for (unsigned I = 0; I < N; ++I) {
            XWindowAttributes A;
            if (XGetWindowAttributes(D, Kids[I], &A) && A.map_state == IsViewable) Mapped.emplace_back(A, Kids[I]);
        }
        if (Kids) XFree(Kids);
    }
    int Lowest = -1;
    for (const auto& [A, K] : Mapped) Lowest = std::max(Lowest, A.y);
    std::vector<std::pair<int, Window>> Row;
    for (const auto& [A, K] : Mapped)
        if (A.y == Lowest) Row.emplace_back(A.x, K);
    std::sort(Row.begin(), Row.end());
    std::vector<Window> R;
    for (const auto& [X, K] : Row) R.push_back(K);
    return R;
}

// A real click in the middle of a window.
inline void ClickMiddle(Display* D, Window W)
{
    XWindowAttributes A;
    if (!XGetWindowAttributes(D, W, &A)) return;
    const XPoint P = ScreenPlace(D, W);
    zvltest::MovePointer(D, P.x + A.width / 2, P.y + A.height / 2);
    zvltest::ClickButton(D, 1);
}

// A real click at (AX, AY) inside a window.
inline void ClickAt(Display* D, Window W, int AX, int AY)
{
    const XPoint P = ScreenPlace(D, W);
    zvltest::MovePointer(D, P.x + AX, P.y + AY);
    zvltest::ClickButton(D, 1);
}

// The keyboard focus to a window, as a window manager gives it to the window
// the user clicks (the server alone leaves it where it is).
inline void FocusWindow(Display* D, Window W)
{
    XSetInputFocus(D, W, RevertToParent, CurrentTime);
    XSync(D, False);
}

// What a window manager sends when the user closes a window.
inline void SendClose(const zvltest::XClient& X, Window W)
{
    SendProtocol(X, W, "WM_DELETE_WINDOW", CurrentTime);
    X.Sync();
}

// Windows of the other program come and go while the tree is walked.
inline int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

struct TChild {
    pid_t Pid = -1;
    int ExitState = 0;
    // True once it ended; its status then in ExitState.
    bool Ended()
    {
        if (Pid <= 0) return true;
        if (waitpid(Pid, &ExitState, WNOHANG) != Pid) return false;
        Pid = -1;
        return true;
    }
    bool ExitedWith(int ACode) const { return WIFEXITED(ExitState) && WEXITSTATUS(ExitState) == ACode; }
    void Kill()
    {
        if (Pid <= 0) return;
        kill(Pid, SIGKILL);
        waitpid(Pid, nullptr, 0);
        Pid = -1;
    }
};

// The program's folders below one temporary folder, and its starts.
class TProgramRun {
public:
    // AName: the name the program runs under; empty for one of this test alone.
    explicit TProgramRun(std::string AName = "")
        : FName(AName.empty() ? zvltest::PrivateProgramName("formwright") : std::move(AName)),
          FProgram(zvltest::PrivateProgram(ProgramPath().string(), Dir.Path(), FName)), FFolders(Dir.Path())
    {
    }
    TProgramRun(const TProgramRun&) = delete;
    TProgramRun& operator=(const TProgramRun&) = delete;

    // Starts the program with AArgs; without a display when AWithDisplay is false.
    TChild Start(const std::vector<std::string>& AArgs, bool AWithDisplay = true)
    {
        std::string Display = "DISPLAY=" + zvltest::XvfbDisplayName();
        const std::string ErrorFile = Dir.File("stderr");
        std::vector<std::string> Args = AArgs;
        std::vector<char*> Argv{FProgram.data()};
        for (std::string& A : Args) Argv.push_back(A.data());
        Argv.push_back(nullptr);
        TChild C;
        C.Pid = fork();
        if (C.Pid == 0) {
            FFolders.Apply();
            if (AWithDisplay) putenv(Display.data());
            else unsetenv("DISPLAY");
            if (CaptureErrors)
                if (const int Err = open(ErrorFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600); Err >= 0) dup2(Err, 2);
            execv(FProgram.c_str(), Argv.data());
            _exit(127);
        }
        return C;
    }

    // The settings file the program reads, for writing before it starts.
    std::string SettingsFile() const
    {
        const std::string& App = FName;
        fs::create_directories(Dir.File("config/" + App));
        return Dir.File("config/" + App + "/" + App + ".ini");
    }

    // The settings file the program wrote; empty when there is none.
    std::string WrittenSettings() const
    {
        for (const auto& E : fs::recursive_directory_iterator(Dir.File("config")))
            if (E.path().extension() == ".ini") return E.path().string();
        return {};
    }

    // What the starts wrote to standard error, when CaptureErrors was set.
    std::string Errors() const { return zvltest::ReadFile(Dir.File("stderr")); }

    zvltest::TempDir Dir;
    // The starts' standard error goes to a file of Dir instead of the test's.
    bool CaptureErrors = false;

private:
    std::string FName;
    std::string FProgram;
    zvltest::TPrivateFolders FFolders;
};

} // namespace progtest
