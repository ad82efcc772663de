// lmx_programtest: the formwright program as a child process on the private
// X server, with its own settings, home and temporary folders, seen from
// outside as a user sees it: its windows found by title, real input
// through XTest, text read back through the clipboard. It runs under a
// program name of this test run alone, so no other designer on the
// machine counts as its running instance; its settings file is named
// after it.
#pragma once

#include "zvl_testutil.h"
#include "zvl_xtest.h"
#include "zvl_xvfb.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

// Last: Xlib's macros.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace lmxprog {

namespace fs = std::filesystem;

inline const std::string MainTitle = "Zorvel Formwright v1.0.0 64 bit";

inline fs::path Top() { return fs::path(__FILE__).parent_path().parent_path().parent_path(); }
inline fs::path ProgramPath()
{
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path().parent_path() / "app/main/formwright";
}
inline fs::path SampleUnit() { return Top() / "examples/units/contacts.pas"; }

inline std::string WindowName(Display* D, Window W)
{
    char* Name = nullptr;
    if (!XFetchName(D, W, &Name) || !Name) return {};
    std::string S = Name;
    XFree(Name);
    return S;
}

// The first mapped window below Parent (at any depth) whose WM_NAME begins with Title.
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

// A mapped window below Parent with that size at that place inside Within.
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

inline int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FOldHandler = XSetErrorHandler(IgnoreErrors);
        for (const std::string& F : {"config/" + Name, std::string("home"), std::string("tmp")})
            fs::create_directories(Dir.File(F));
    }
    void TearDown() override
    {
        if (FPid > 0) {
            kill(FPid, SIGKILL);
            waitpid(FPid, nullptr, 0);
        }
        XSetErrorHandler(FOldHandler);
    }

    // Settings written before the start: section -> key -> value.
    void Settings(const std::map<std::string, std::map<std::string, std::string>>& ASections)
    {
        std::ofstream Out(Dir.File("config/" + Name + "/" + Name + ".ini"));
        for (const auto& [Section, Keys] : ASections) {
            Out << "[" << Section << "]\n";
            for (const auto& [K, V] : Keys) Out << K << "=" << V << "\n";
        }
    }

    void Start(const std::vector<std::string>& AArgs)
    {
        ASSERT_TRUE(fs::exists(ProgramPath())) << ProgramPath();
        FPid = fork();
        ASSERT_GE(FPid, 0);
        if (FPid == 0) {
            setenv("DISPLAY", zvltest::XvfbDisplayName().c_str(), 1);
            setenv("XDG_CONFIG_HOME", Dir.File("config").c_str(), 1);
            setenv("HOME", Dir.File("home").c_str(), 1);
            unsetenv("TEMP");
            unsetenv("TMP");
            setenv("TMPDIR", Dir.File("tmp").c_str(), 1);
            const int Err = open(Dir.File("stderr").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
            if (Err >= 0) dup2(Err, 2);
            const std::string Exe = ProgramPath().string();
            std::vector<char*> Argv{const_cast<char*>(Name.c_str())};
            for (const std::string& A : AArgs) Argv.push_back(const_cast<char*>(A.c_str()));
            Argv.push_back(nullptr);
            execv(Exe.c_str(), Argv.data());
            _exit(127);
        }
    }

    // Kills the program and waits until its windows are gone.
    void Kill()
    {
        if (FPid > 0) kill(FPid, SIGKILL);
        zvltest::WaitFor([&] { return Ended(); });
        zvltest::WaitFor([&] { return !FindByName(X.Dpy(), X.Root(), MainTitle); });
    }

    // True once the child ended; its status then in FStatus.
    bool Ended()
    {
        if (FPid <= 0) return true;
        if (waitpid(FPid, &FStatus, WNOHANG) != FPid) return false;
        FPid = -1;
        return true;
    }

    // Waits for a mapped window whose title begins with ATitle; 0 when the
    // program ended first.
    Window Await(const std::string& ATitle)
    {
        Window W = 0;
        zvltest::WaitFor([&] { return (W = FindByName(X.Dpy(), X.Root(), ATitle)) || Ended(); });
        return W;
    }

    // The screen position of a point of window W.
    void ClickAt(Window W, int AX, int AY, int AClicks = 1)
    {
        int RX = 0, RY = 0;
        Window Child;
        XTranslateCoordinates(X.Dpy(), W, X.Root(), AX, AY, &RX, &RY, &Child);
        zvltest::MovePointer(X.Dpy(), RX, RY);
        for (int I = 0; I < AClicks; ++I) zvltest::ClickButton(X.Dpy(), 1);
    }

    // What the clipboard holds as UTF-8 text; empty when nobody answers.
    std::string Clipboard()
    {
        Display* D = X.Dpy();
        const Window Me = XCreateSimpleWindow(D, X.Root(), 0, 0, 1, 1, 0, 0, 0);
        XSelectInput(D, Me, PropertyChangeMask);
        XConvertSelection(D, X.Atom("CLIPBOARD"), X.Atom("UTF8_STRING"), X.Atom("LMX_CLIP"), Me, CurrentTime);
        X.Sync();
        std::string Text;
        bool Answered = false;
        zvltest::WaitFor([&] {
            XEvent E;
            while (XCheckTypedWindowEvent(D, Me, SelectionNotify, &E)) {
                Answered = true;
                if (E.xselection.property != 0) Text = zvltest::ReadProperty(D, Me, "LMX_CLIP").Bytes;
            }
            return Answered;
        }, {}, 5000);
        XDestroyWindow(D, Me);
        X.Sync();
        return Text;
    }

    // True once the program answered a window manager's ping on W: its main
    // loop runs, so everything it does before the loop is done.
    bool Ping(Window W)
    {
        Display* D = X.Dpy();
        XWindowAttributes Root;
        XGetWindowAttributes(D, X.Root(), &Root);
        XSelectInput(D, X.Root(), Root.your_event_mask | SubstructureNotifyMask);
        const long Stamp = 4242 + ++FPings;
        XEvent E{};
        E.xclient.type = ClientMessage;
        E.xclient.window = W;
        E.xclient.message_type = X.Atom("WM_PROTOCOLS");
        E.xclient.format = 32;
        E.xclient.data.l[0] = long(X.Atom("_NET_WM_PING"));
        E.xclient.data.l[1] = Stamp;
        E.xclient.data.l[2] = long(W);
        XSendEvent(D, W, False, NoEventMask, &E);
        X.Sync();
        bool Answered = false;
        zvltest::WaitFor([&] {
            XEvent R;
            while (XCheckTypedEvent(D, ClientMessage, &R))
                if (R.xclient.data.l[0] == long(X.Atom("_NET_WM_PING")) && R.xclient.data.l[1] == Stamp) Answered = true;
            return Answered || Ended();
        });
        return Answered && FPid > 0;
    }

    std::string Errors() const { return zvltest::ReadFile(Dir.File("stderr")); }

    const std::string Name = "formwright_t" + std::to_string(getpid());
    zvltest::TempDir Dir;
    zvltest::XClient X;
    XErrorHandler FOldHandler = nullptr;
    pid_t FPid = -1;
    int FStatus = 0;
    long FPings = 0;
};

} // namespace lmxprog
