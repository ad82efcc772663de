// lmx_programtest: the formwright program itself run as a child process on
// the private X server, with a settings folder, home and temporary folder of
// its own; its windows found by their names, and real input given to them
// through XTEST at places inside them.
#pragma once

#include "zvl_testutil.h"
#include "zvl_xtest.h"
#include "zvl_xvfb.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

// Last: Xlib's macros.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace progtest {

namespace fs = std::filesystem;

inline const std::string MainTitle = "Zorvel Formwright v1.0.0 64 bit";

inline fs::path ProgramPath()
{
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path().parent_path() / "app/main/formwright";
}

inline fs::path SourceRoot() { return fs::path(__FILE__).parent_path().parent_path().parent_path(); }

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

// Windows of the other program come and go while the tree is walked.
inline int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

class FormwrightProgram : public ::testing::Test {
protected:
    void SetUp() override { FOldHandler = XSetErrorHandler(IgnoreErrors); }
    void TearDown() override
    {
        if (FPid > 0) {
            kill(FPid, SIGKILL);
            waitpid(FPid, nullptr, 0);
        }
        XSetErrorHandler(FOldHandler);
    }

    void Start(const std::vector<std::string>& Args)
    {
        fs::create_directories(Dir.File("config"));
        fs::create_directories(Dir.File("home"));
        FPid = fork();
        ASSERT_GE(FPid, 0);
        if (FPid == 0) {
            setenv("DISPLAY", zvltest::XvfbDisplayName().c_str(), 1);
            setenv("XDG_CONFIG_HOME", Dir.File("config").c_str(), 1);
            setenv("HOME", Dir.File("home").c_str(), 1);
            setenv("TMPDIR", Dir.Path().c_str(), 1);
            const std::string Exe = ProgramPath().string();
            std::vector<char*> Argv{const_cast<char*>(Exe.c_str())};
            for (const std::string& A : Args) Argv.push_back(const_cast<char*>(A.c_str()));
            Argv.push_back(nullptr);
            execv(Exe.c_str(), Argv.data());
            _exit(127);
        }
    }

    // The program's settings file before it starts, as AText.
    void WriteSettings(const std::string& AText)
    {
        fs::create_directories(Dir.File("config/formwright"));
        Dir.Write("config/formwright/formwright.ini", AText);
    }

    // True once the child ended; its status then in FStatus.
    bool Ended()
    {
        if (FPid <= 0) return true;
        if (waitpid(FPid, &FStatus, WNOHANG) != FPid) return false;
        FPid = -1;
        return true;
    }

    std::string SettingsPath() const
    {
        for (const auto& E : fs::recursive_directory_iterator(Dir.File("config")))
            if (E.path().extension() == ".ini") return E.path().string();
        return {};
    }

    // Waits for a mapped window of the program whose name begins with
    // ATitle; 0 when none came, or the program ended first.
    Window WaitWindow(const std::string& ATitle)
    {
        Window W = 0;
        zvltest::WaitFor([&] { return (W = FindByName(X.Dpy(), X.Root(), ATitle)) || Ended(); });
        return W;
    }

    // The place (AX, AY) inside AWindow, on the root.
    void PointAt(Window AWindow, int AX, int AY)
    {
        int RootX = 0, RootY = 0;
        Window Child;
        XTranslateCoordinates(X.Dpy(), AWindow, X.Root(), AX, AY, &RootX, &RootY, &Child);
        zvltest::MovePointer(X.Dpy(), RootX, RootY);
    }
    void ClickAt(Window AWindow, int AX, int AY)
    {
        PointAt(AWindow, AX, AY);
        zvltest::ClickButton(X.Dpy(), 1);
    }
    // The keyboard focus to AWindow, as a window manager gives it to the
    // window the user clicks (the server alone leaves it where it is).
    void Focus(Window AWindow)
    {
        XSetInputFocus(X.Dpy(), AWindow, RevertToParent, CurrentTime);
        X.Sync();
    }

    // The pixels of a rectangle of AWindow, to see that it was drawn anew.
    std::vector<std::uint32_t> Pixels(Window AWindow, int AX, int AY, int AW, int AH)
    {
        return zvltest::ReadPixels(X.Dpy(), AWindow, AX, AY, AW, AH);
    }

    zvltest::TempDir Dir;
    zvltest::XClient X;
    XErrorHandler FOldHandler = nullptr;
    pid_t FPid = -1;
    int FStatus = 0;
};

} // namespace progtest
