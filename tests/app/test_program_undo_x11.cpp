// The formwright program under real input on the private X server, with its
// own settings: undo pressed again and again while a reload of a big unit
// runs, the undo snapshots' folder going with the program however it is
// ended, and a save beyond the file size limit.
#include "lmx_bigunit.h"
#include "lmx_undofolder.h"
#include "zvl_testutil.h"
#include "zvl_xtest.h"
#include "zvl_xvfb.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Last: Xlib's macros.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

ZVL_USE_XVFB();

namespace {

namespace fs = std::filesystem;
using zvltest::WaitFor;

const std::string MainTitle = "Zorvel Formwright v1.0.0 64 bit";
const std::string ErrorTitle = "An unexpected error occurred.";

fs::path ProgramPath()
{
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path().parent_path() / "app/main/formwright";
}

std::string WindowName(Display* D, Window W)
{
    char* Name = nullptr;
    if (!XFetchName(D, W, &Name) || !Name) return {};
    std::string S = Name;
    XFree(Name);
    return S;
}

// The names of the mapped top-level windows.
std::vector<std::string> Shown(Display* D)
{
    Window Root, Up, *Kids = nullptr;
    unsigned N = 0;
    std::vector<std::string> Names;
    if (!XQueryTree(D, DefaultRootWindow(D), &Root, &Up, &Kids, &N)) return Names;
    for (unsigned I = 0; I < N; ++I)
        if (zvltest::Mapped(D, Kids[I])) Names.push_back(WindowName(D, Kids[I]));
    if (Kids) XFree(Kids);
    return Names;
}

Window FindShown(Display* D, const std::string& Prefix)
{
    Window Root, Up, *Kids = nullptr;
    unsigned N = 0;
    Window Found = 0;
    if (!XQueryTree(D, DefaultRootWindow(D), &Root, &Up, &Kids, &N)) return 0;
    for (unsigned I = 0; I < N && !Found; ++I)
        if (WindowName(D, Kids[I]).rfind(Prefix, 0) == 0 && zvltest::Mapped(D, Kids[I])) Found = Kids[I];
    if (Kids) XFree(Kids);
    return Found;
}

int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

void Pause(int AMs) { std::this_thread::sleep_for(std::chrono::milliseconds(AMs)); }

class Program : public ::testing::Test {
protected:
    void SetUp() override
    {
        FOldHandler = XSetErrorHandler(IgnoreErrors);
        fs::create_directories(Dir.File("config/formwright"));
        fs::create_directories(Dir.File("home"));
        // Opened directly: no hand-off to another designer of this user.
        Dir.Write("config/formwright/formwright.ini", "[Options]\nIDE=0\nRunOnlyOnce=0\n");
    }
    void TearDown() override
    {
        Stop();
        XSetErrorHandler(FOldHandler);
    }

    // AFileLimit > 0: files the program writes may not grow beyond it.
    void Start(const std::string& AUnit, rlim_t AFileLimit = 0)
    {
        FPid = fork();
        ASSERT_GE(FPid, 0);
        if (FPid == 0) {
            setenv("DISPLAY", zvltest::XvfbDisplayName().c_str(), 1);
            setenv("XDG_CONFIG_HOME", Dir.File("config").c_str(), 1);
            setenv("XDG_CACHE_HOME", Dir.File("cache").c_str(), 1);
            setenv("HOME", Dir.File("home").c_str(), 1);
            setenv("TMPDIR", Dir.Path().c_str(), 1);
            if (AFileLimit > 0) {
                rlimit L{AFileLimit, AFileLimit};
                setrlimit(RLIMIT_FSIZE, &L);
            }
            const std::string Exe = ProgramPath().string();
            execl(Exe.c_str(), Exe.c_str(), AUnit.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    void Stop()
    {
        if (FPid <= 0) return;
        kill(FPid, SIGKILL);
        waitpid(FPid, nullptr, 0);
        FPid = -1;
    }
    // True once the program ended; its status then in FStatus.
    bool Ended()
    {
        if (FPid <= 0) return true;
        if (waitpid(FPid, &FStatus, WNOHANG) != FPid) return false;
        FPid = -1;
        return true;
    }
    // A designer-written unit of AForms forms, each placed right of the
    // inspector so that neither hides the other.
    std::string BigUnit(int AForms, int AWidgets)
    {
        std::string Text = lmxbench::MakeUnit(AForms, AWidgets);
        const std::string From = "SetPosition(10, 10, 800, 600)", To = "SetPosition(300, 10, 800, 600)";
        for (auto At = Text.find(From); At != std::string::npos; At = Text.find(From, At)) Text.replace(At, From.size(), To);
        Dir.Write("big.pas", Text);
        return Dir.File("big.pas");
    }
    // Started on AUnit: the bar names it and the inspector is up.
    void Open(const std::string& AUnit, rlim_t AFileLimit = 0)
    {
        Start(AUnit, AFileLimit);
        ASSERT_TRUE(WaitFor([&] { return (FindShown(D, MainTitle + "  " + AUnit) && FindShown(D, "Properties")) || Ended(); }, {}, 120000));
        ASSERT_GT(FPid, 0) << "the program ended, status " << FStatus;
    }
    // The snapshot folders the program of APid has beside it.
    std::vector<fs::path> SnapshotFolders(pid_t APid) const
    {
        std::vector<fs::path> R;
        std::error_code E;
        const std::string Head = lmx::UndoFolderHead(APid);
        for (const auto& Entry : fs::directory_iterator(ProgramPath().parent_path() / "temp", E))
            if (Entry.path().filename().string().rfind(Head, 0) == 0) R.push_back(Entry.path());
        return R;
    }
    std::size_t Snapshots() const
    {
        std::size_t N = 0;
        std::error_code E;
        for (const fs::path& F : SnapshotFolders(FPid))
            for (const auto& Entry : fs::directory_iterator(F, E)) N += Entry.path().extension() == ".tmp";
        return N;
    }
    // The window titled ATitle raised and given the focus, as a window
    // manager does when it is clicked, and the pointer at AX, AY in it.
    void PointAt(const std::string& ATitle, int AX, int AY)
    {
        Window W = FindShown(D, ATitle);
        ASSERT_NE(W, 0u) << ATitle;
        XRaiseWindow(D, W);
        XSetInputFocus(D, W, RevertToParent, CurrentTime);
        int RootX = 0, RootY = 0;
        Window Child;
        ASSERT_TRUE(XTranslateCoordinates(D, W, X.Root(), AX, AY, &RootX, &RootY, &Child));
        zvltest::MovePointer(D, RootX, RootY);
        Pause(100);
    }
    void ClickIn(const std::string& ATitle, int AX, int AY)
    {
        PointAt(ATitle, AX, AY);
        zvltest::ClickButton(D, 1);
        Pause(100);
    }
    // The first widget of form 0 selected, then its name typed on in the
    // inspector, a letter a second, one snapshot each.
    void TakeSnapshots(int ACount)
    {
        ClickIn("Form 0", 9, 13);
        ClickIn("Properties", 200, 31);
        zvltest::TapKey(D, XK_End);
        for (int I = 0; I < ACount; ++I) {
            const std::size_t Had = Snapshots();
            zvltest::TypeText(D, std::string(1, char('a' + I)));
            ASSERT_TRUE(WaitFor([&] { return Snapshots() > Had || Ended(); }, {}, 120000)) << "snapshot " << I;
            ASSERT_GT(FPid, 0) << "the program ended, status " << FStatus;
            // The next one in a later second, or it replaces this one.
            Pause(1100);
        }
    }
    std::size_t FormsShown(int AForms)
    {
        std::size_t N = 0;
        for (const std::string& S : Shown(D))
            for (int F = 0; F < AForms; ++F) N += S == "Form " + std::to_string(F);
        return N;
    }

    zvltest::TempDir Dir;
    zvltest::XClient X;
    Display* D = X.Dpy();
    XErrorHandler FOldHandler = nullptr;
    pid_t FPid = -1;
    int FStatus = 0;
};

// Three Ctrl+Z 50 ms apart on a big unit: the presses that come while the
// first reload rebuilds the forms do not start a second one inside it.
TEST_F(Program, UndoPressedAgainDuringAReloadRebuildsTheFormsOnce)
{
    constexpr int Forms = 20;
    Open(BigUnit(Forms, 500));
    TakeSnapshots(4);
    PointAt(MainTitle, 500, 60);
    for (int I = 0; I < 3; ++I) {
        zvltest::TapKey(D, 'z', zvltest::kmControl);
        Pause(50);
    }
    // Every form comes back once, and stays so.
    auto Settled = [&] { return FormsShown(Forms) == Forms && !FindShown(D, ErrorTitle); };
    ASSERT_TRUE(WaitFor([&] { return Settled() || FindShown(D, ErrorTitle) || Ended(); }, {}, 240000));
    for (int I = 0; I < 10 && Settled(); ++I) Pause(500);
    ASSERT_GT(FPid, 0) << "the program ended, status " << FStatus;
    EXPECT_FALSE(FindShown(D, ErrorTitle));
    EXPECT_EQ(FormsShown(Forms), std::size_t(Forms));
}

// However the program is ended, its snapshots go: at the signal, or (for
// SIGKILL, which cannot be caught) at the next start.
TEST_F(Program, TheSnapshotsGoWithTheProgram)
{
    const std::string Unit = BigUnit(1, 20);
    for (int Signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(Signal);
        Open(Unit);
        TakeSnapshots(1);
        const pid_t Pid = FPid;
        ASSERT_EQ(SnapshotFolders(Pid).size(), 1u);
        kill(Pid, Signal);
        ASSERT_TRUE(WaitFor([&] { return Ended(); }));
        EXPECT_TRUE(WIFSIGNALED(FStatus) && WTERMSIG(FStatus) == Signal) << FStatus;
        EXPECT_TRUE(SnapshotFolders(Pid).empty());
    }
    Open(Unit);
    TakeSnapshots(1);
    const pid_t Killed = FPid;
    Stop();
    ASSERT_EQ(SnapshotFolders(Killed).size(), 1u);
    Open(Unit);
    EXPECT_TRUE(SnapshotFolders(Killed).empty());
}

// A save that goes beyond the file size limit fails and says so; the
// program goes on and the unit is as it was.
TEST_F(Program, ASaveBeyondTheFileSizeLimitFailsAndTheProgramGoesOn)
{
    const std::string Unit = BigUnit(1, 200);
    const std::string Before = zvltest::ReadFile(Unit);
    ASSERT_GT(Before.size(), 16384u);
    Open(Unit, 16384);
    PointAt(MainTitle, 500, 60);
    zvltest::TapKey(D, 's', zvltest::kmControl);
    ASSERT_TRUE(WaitFor([&] { return FindShown(D, ErrorTitle) || Ended(); }));
    ASSERT_GT(FPid, 0) << "the program ended, status " << FStatus;
    EXPECT_EQ(zvltest::ReadFile(Unit), Before);
}

// A unit opened at start whose form cannot be built ends the program with
// the reason on the error output, all of it, a NUL in a name shown as #0.
TEST_F(Program, AFailedOpenAtStartSaysWhyInFull)
{
    std::string Text = lmxbench::MakeUnit(1, 20);
    const std::string Name = "Name := 'w3';";
    Text.replace(Text.find(Name), Name.size(), std::string("Name := 'w\0x';", 14));
    Dir.Write("nul.pas", Text);
    int Pipe[2];
    ASSERT_EQ(pipe(Pipe), 0);
    FPid = fork();
    ASSERT_GE(FPid, 0);
    if (FPid == 0) {
        dup2(Pipe[1], 2);
        close(Pipe[0]);
        setenv("DISPLAY", zvltest::XvfbDisplayName().c_str(), 1);
        setenv("XDG_CONFIG_HOME", Dir.File("config").c_str(), 1);
        setenv("HOME", Dir.File("home").c_str(), 1);
        const std::string Exe = ProgramPath().string();
        execl(Exe.c_str(), Exe.c_str(), Dir.File("nul.pas").c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(Pipe[1]);
    std::string Err;
    char Buf[4096];
    for (ssize_t N; (N = read(Pipe[0], Buf, sizeof Buf)) > 0;) Err.append(Buf, std::size_t(N));
    close(Pipe[0]);
    ASSERT_TRUE(WaitFor([&] { return Ended(); }));
    EXPECT_TRUE(WIFEXITED(FStatus) && WEXITSTATUS(FStatus) == 1) << FStatus;
    EXPECT_NE(Err.find("\"w#0x\" is not a valid component name"), std::string::npos) << Err;
}

} // namespace
