// The formwright program under real input on the private X server, with its
// own settings: undo pressed again and again while a reload of a big unit
// runs, the undo snapshots' folder going with the program however it is
// ended, a save beyond the file size limit, and the reason a failed open at
// start gives.
#include "lmx_bigunit.h"
#include "lmx_undofolder.h"

#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <vector>

// Last: Xlib's macros.
#include "app_programtest.h"

#include <X11/keysym.h>

ZVL_USE_XVFB();

namespace {

using namespace progtest;
using zvltest::WaitFor;

const std::string ErrorTitle = "An unexpected error occurred.";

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

void Pause(int AMs) { std::this_thread::sleep_for(std::chrono::milliseconds(AMs)); }

class Program : public ::testing::Test {
protected:
    void SetUp() override
    {
        FOldHandler = XSetErrorHandler(IgnoreErrors);
        // Opened directly: no hand-off to another designer of this user.
        std::ofstream(Run.SettingsFile()) << "[Options]\nIDE=0\nRunOnlyOnce=0\n";
    }
    void TearDown() override
    {
        Child.Kill();
        XSetErrorHandler(FOldHandler);
    }

    // AFileLimit > 0: files the program writes may not grow beyond it.
    // AErrors >= 0: its error output goes there. The child keeps both.
    void Start(const std::string& AUnit, rlim_t AFileLimit = 0, int AErrors = -1)
    {
        rlimit Old{};
        getrlimit(RLIMIT_FSIZE, &Old);
        if (AFileLimit > 0) {
            rlimit Small = Old;
            Small.rlim_cur = AFileLimit;
            setrlimit(RLIMIT_FSIZE, &Small);
        }
        int Saved = -1;
        if (AErrors >= 0) {
            std::fflush(stderr);
            Saved = dup(2);
            dup2(AErrors, 2);
        }
        Child = Run.Start({AUnit});
        if (Saved >= 0) {
            dup2(Saved, 2);
            close(Saved);
        }
        if (AFileLimit > 0) setrlimit(RLIMIT_FSIZE, &Old);
        ASSERT_GT(Child.Pid, 0);
    }
    // A designer-written unit of AForms forms, each placed right of the
    // inspector so that neither hides the other.
    std::string BigUnit(int AForms, int AWidgets)
    {
        std::string Text = lmxbench::MakeUnit(AForms, AWidgets);
        const std::string From = "SetPosition(10, 10, 800, 600)", To = "SetPosition(300, 10, 800, 600)";
        for (auto At = Text.find(From); At != std::string::npos; At = Text.find(From, At)) Text.replace(At, From.size(), To);
        Run.Dir.Write("big.pas", Text);
        return Run.Dir.File("big.pas");
    }
    Window Find(const std::string& ATitle) const { return FindByName(D, X.Root(), ATitle); }
    // Started on AUnit: the bar names it and the inspector is up.
    void Open(const std::string& AUnit, rlim_t AFileLimit = 0)
    {
        Start(AUnit, AFileLimit);
        ASSERT_TRUE(WaitFor([&] { return (Find(MainTitle + "  " + AUnit) && Find("Properties")) || Child.Ended(); },
                            {}, 120000));
        ASSERT_GT(Child.Pid, 0) << "the program ended, status " << Child.ExitState;
    }
    // The snapshot folders the program of APid has beside it.
    std::vector<fs::path> SnapshotFolders(pid_t APid) const
    {
        std::vector<fs::path> R;
        std::error_code E;
        const std::string Head = lmx::UndoFolderHead(APid);
        for (const auto& Entry : fs::directory_iterator(Run.Dir.File("temp"), E))
            if (Entry.path().filename().string().rfind(Head, 0) == 0) R.push_back(Entry.path());
        return R;
    }
    std::size_t Snapshots() const
    {
        std::size_t N = 0;
        std::error_code E;
        for (const fs::path& F : SnapshotFolders(Child.Pid))
            for (const auto& Entry : fs::directory_iterator(F, E)) N += Entry.path().extension() == ".tmp";
        return N;
    }
    // The window titled ATitle raised and given the focus, as a window
    // manager does when it is clicked, and the pointer at AX, AY in it.
    void PointAt(const std::string& ATitle, int AX, int AY)
    {
        Window W = Find(ATitle);
        ASSERT_NE(W, 0u) << ATitle;
        XRaiseWindow(D, W);
        XSetInputFocus(D, W, RevertToParent, CurrentTime);
        const XPoint P = ScreenPlace(D, W);
        zvltest::MovePointer(D, P.x + AX, P.y + AY);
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
            ASSERT_TRUE(WaitFor([&] { return Snapshots() > Had || Child.Ended(); }, {}, 120000)) << "snapshot " << I;
            ASSERT_GT(Child.Pid, 0) << "the program ended, status " << Child.ExitState;
            // The next one in a later second, or it replaces this one.
            Pause(1100);
        }
    }
    std::size_t FormsShown(int AForms) const
    {
        std::size_t N = 0;
        for (const std::string& S : Shown(D))
            for (int F = 0; F < AForms; ++F) N += S == "Form " + std::to_string(F);
        return N;
    }

    TProgramRun Run;
    TChild Child;
    zvltest::XClient X;
    Display* D = X.Dpy();
    XErrorHandler FOldHandler = nullptr;
};

// Three Ctrl+Z 50 ms apart on a big unit: the presses that come while the
// first reload rebuilds the forms are dropped, never start a reload inside
// it; the design is the one of the snapshot before the newest.
TEST_F(Program, UndoPressedAgainDuringAReloadRebuildsTheFormsOnce)
{
    constexpr int Forms = 20;
    const std::string Unit = BigUnit(Forms, 500);
    Open(Unit);
    TakeSnapshots(4);
    PointAt(MainTitle, 500, 60);
    for (int I = 0; I < 3; ++I) {
        zvltest::TapKey(D, 'z', zvltest::kmControl);
        Pause(50);
    }
    // Every form comes back once (a press that waited may rebuild them once
    // more), and they stay so.
    auto Since = std::chrono::steady_clock::now();
    auto Settled = [&] {
        const auto Now = std::chrono::steady_clock::now();
        if (FormsShown(Forms) != Forms) Since = Now;
        return Now - Since > std::chrono::seconds(3);
    };
    ASSERT_TRUE(WaitFor([&] { return Settled() || Find(ErrorTitle) || Child.Ended(); }, {}, 240000));
    // On a slow machine the painting of the rebuilt forms can keep a press
    // that waited in the queue for longer than that: once the program has
    // answered a ping it has taken every press, and what those did settles.
    ASSERT_TRUE(progtest::Ping(X, Find(MainTitle), [&] { return Child.Ended(); }));
    Since = std::chrono::steady_clock::now();
    ASSERT_TRUE(WaitFor([&] { return Settled() || Find(ErrorTitle) || Child.Ended(); }, {}, 240000));
    ASSERT_GT(Child.Pid, 0) << "the program ended, status " << Child.ExitState;
    EXPECT_FALSE(Find(ErrorTitle));
    EXPECT_EQ(FormsShown(Forms), std::size_t(Forms));
    // Saved, it shows which snapshot came back: the widget's name had one
    // letter more at each one. A save pressed while the reload still runs
    // (the old forms stay up until the new ones are built) does nothing, so
    // it is pressed again until it takes.
    const std::string Before = zvltest::ReadFile(Unit);
    PointAt(MainTitle, 500, 60);
    const auto Until = std::chrono::steady_clock::now() + std::chrono::minutes(4);
    bool Written = false;
    while (!Written && !Child.Ended() && std::chrono::steady_clock::now() < Until) {
        zvltest::TapKey(D, 's', zvltest::kmControl);
        Written = WaitFor([&] { return zvltest::ReadFile(Unit) != Before || Child.Ended(); }, {}, 5000);
    }
    ASSERT_TRUE(Written);
    const std::string Saved = zvltest::ReadFile(Unit);
    EXPECT_NE(Saved.find("abc: TzvlPanel;"), std::string::npos);
    EXPECT_EQ(Saved.find("abcd: TzvlPanel;"), std::string::npos);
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
        const pid_t Pid = Child.Pid;
        ASSERT_EQ(SnapshotFolders(Pid).size(), 1u);
        kill(Pid, Signal);
        ASSERT_TRUE(WaitFor([&] { return Child.Ended(); }));
        EXPECT_TRUE(WIFSIGNALED(Child.ExitState) && WTERMSIG(Child.ExitState) == Signal) << Child.ExitState;
        EXPECT_TRUE(SnapshotFolders(Pid).empty());
    }
    Open(Unit);
    TakeSnapshots(1);
    const pid_t Killed = Child.Pid;
    Child.Kill();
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
    ASSERT_TRUE(WaitFor([&] { return Find(ErrorTitle) || Child.Ended(); }));
    ASSERT_GT(Child.Pid, 0) << "the program ended, status " << Child.ExitState;
    EXPECT_EQ(zvltest::ReadFile(Unit), Before);
}

} // namespace
