// The formwright program as a new user meets it in the first hour, run as
// a child process on the private X server, without a window manager and
// with one: the bar keeps one window from its first map to its close, a
// click on a designed form's widget fills the inspector, the Multi-Selector
// button shows and hides its window for the inspected form, a style chosen
// in the Preview menu keeps every window, and a stand-alone bar keeps its
// Open button and its place with an IDE chosen.
#include "rtl_inifiles.h"
#include "zvl_wm.h"

#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <tuple>

// Last: it brings Xlib and its macros.
#include "app_programtest.h"

#include <X11/keysym.h>

ZVL_USE_XVFB();

namespace {

using namespace progtest;
using zvltest::WaitFor;

// The bar's layout as the user sees it with a unit loaded: where it is,
// and whether its tool buttons keep the stand-alone layout (Open at left
// 42 and Save at 69, both 25 by 24 at top 33) rather than the IDE's (Save
// in Open's place).
struct TBar {
    int Left = 0, Top = 0, Width = 0;
    bool StandAloneButtons = false;
};

class Program : public ::testing::Test {
protected:
    void SetUp() override
    {
        FOldHandler = XSetErrorHandler(IgnoreErrors);
        Run.CaptureErrors = true;
    }
    void TearDown() override
    {
        Designer.Kill();
        XSetErrorHandler(FOldHandler);
    }

    // Settings written before the start: section -> key -> value.
    void Settings(const std::map<std::string, std::map<std::string, std::string>>& ASections)
    {
        fs::remove(Run.SettingsFile());
        TIniFile S(Run.SettingsFile());
        for (const auto& [Section, Keys] : ASections)
            for (const auto& [K, V] : Keys) S.WriteString(Section, K, V);
        S.UpdateFile();
    }
    void Start(const std::vector<std::string>& AArgs) { Designer = Run.Start(AArgs); }
    // Kills the designer and waits until its windows are gone.
    void Kill()
    {
        Designer.Kill();
        WaitFor([&] { return !FindByName(X.Dpy(), X.Root(), MainTitle); });
    }
    // A mapped window whose title begins with ATitle; 0 when the program ended first.
    Window Await(const std::string& ATitle)
    {
        Window W = 0;
        WaitFor([&] { return (W = FindByName(X.Dpy(), X.Root(), ATitle)) || Designer.Ended(); });
        return W;
    }
    bool Ping(Window W) { return progtest::Ping(X, W, [&] { return Designer.Ended(); }) && Designer.Pid > 0; }
    std::string EndedEarly() const
    {
        return "ended early, status " + std::to_string(Designer.ExitState) + "\n" + Run.Errors();
    }
    void ClickAt(Window W, int AX, int AY, int AClicks = 1)
    {
        int RX = 0, RY = 0;
        Window Child;
        XTranslateCoordinates(X.Dpy(), W, X.Root(), AX, AY, &RX, &RY, &Child);
        zvltest::MovePointer(X.Dpy(), RX, RY);
        for (int I = 0; I < AClicks; ++I) zvltest::ClickButton(X.Dpy(), 1);
    }

    TBar BarOf(Window Main)
    {
        TBar B;
        XWindowAttributes A;
        Window Child;
        XGetWindowAttributes(X.Dpy(), Main, &A);
        XTranslateCoordinates(X.Dpy(), Main, X.Root(), 0, 0, &B.Left, &B.Top, &Child);
        B.Width = A.width;
        B.StandAloneButtons =
            FindChildAt(X.Dpy(), Main, Main, 42, 33, 25, 24) && FindChildAt(X.Dpy(), Main, Main, 69, 33, 25, 24);
        return B;
    }

    void ClickAWidgetOfTheSample(bool AWithManager);

    // A mapped popup (a window no window manager handles) taller than 200 pixels.
    Window TallPopup()
    {
        Window Root, Up, *Kids = nullptr;
        unsigned N = 0;
        if (!XQueryTree(X.Dpy(), X.Root(), &Root, &Up, &Kids, &N)) return 0;
        Window Found = 0;
        for (unsigned I = 0; I < N && !Found; ++I) {
            XWindowAttributes A;
            if (XGetWindowAttributes(X.Dpy(), Kids[I], &A) && A.override_redirect && A.map_state == IsViewable &&
                A.height > 200)
                Found = Kids[I];
        }
        if (Kids) XFree(Kids);
        return Found;
    }

    // Pixels of an area of W that differ from its first pixel.
    int Marks(Window W, int AX, int AY, int AW, int AH)
    {
        const std::vector<std::uint32_t> P = zvltest::ReadPixels(X.Dpy(), W, AX, AY, AW, AH);
        int N = 0;
        for (std::uint32_t C : P) N += C != P.front();
        return N;
    }

    TProgramRun Run;
    TChild Designer;
    zvltest::XClient X;
    XErrorHandler FOldHandler = nullptr;
};

// With an IDE chosen but single instance off the designer runs on its own:
// it keeps its Open button and File menu and stays where it is; only in IDE
// mode (single instance on) it takes the IDE's layout and docks beside it.
TEST_F(Program, OnlyTheIDEModeDocksBesideTheIDE)
{
    fs::create_directories(Run.Dir.File("home/.lazarus"));
    std::ofstream(Run.Dir.File("home/.lazarus/environmentoptions.xml"))
        << "<CONFIG>\n  <MainIDE>\n    <WindowState Value=\"Normal\"/>\n"
           "    <Position Left=\"10\" Top=\"20\" Width=\"1200\"/>\n  </MainIDE>\n</CONFIG>\n";
    struct TCase {
        const char* RunOnlyOnce;
        TBar Want;
    };
    const TCase Cases[] = {
        {"0", {10, 10, 842, true}},
        {"1", {200, 68, 1010, false}},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(std::string("RunOnlyOnce=") + C.RunOnlyOnce);
        Settings({{"Options", {{"IDE", "1"}, {"RunOnlyOnce", C.RunOnlyOnce}}}});
        const std::string Unit = Run.Dir.File("contacts.pas");
        fs::remove(Unit);
        fs::copy_file(SampleUnit(), Unit);
        Start({Unit});
        // The unit opens after the docking, and the inspector shows last.
        ASSERT_NE(Await("Properties"), 0u) << EndedEarly();
        const Window Main = Await(MainTitle);
        const TBar B = BarOf(Main);
        EXPECT_EQ(B.Left, C.Want.Left);
        EXPECT_EQ(B.Top, C.Want.Top);
        EXPECT_EQ(B.Width, C.Want.Width);
        EXPECT_EQ(B.StandAloneButtons, C.Want.StandAloneButtons);
        Kill();
    }
}

// The sample with the default settings, without a window manager and with
// one: the bar is one X window from its first map to its close, it asks for
// the keyboard in its hints, and a click on a widget of a designed form
// shows that widget in the inspector (its name read back through the
// inspector's name edit, its class label no longer blank).
void Program::ClickAWidgetOfTheSample(bool AWithManager)
{
    std::unique_ptr<zvltest::WindowManager> WM;
    if (AWithManager) {
        WM = std::make_unique<zvltest::WindowManager>();
        if (!WM->Installed()) GTEST_SKIP() << WM->Error();
        ASSERT_TRUE(WM->Running()) << WM->Error();
    }
    const std::string Unit = Run.Dir.File("contacts.pas");
    fs::remove(Unit);
    fs::copy_file(SampleUnit(), Unit);
    Display* D = X.Dpy();
    XSelectInput(D, X.Root(), SubstructureNotifyMask);
    X.Sync();
    Start({Unit});

    const Window Main = Await(MainTitle);
    const Window Contacts = Await("Contacts");
    const Window Inspector = Await("Properties");
    ASSERT_TRUE(Main && Contacts && Inspector) << EndedEarly();
    ASSERT_TRUE(Ping(Inspector));
    EXPECT_EQ(FindByName(D, X.Root(), MainTitle), Main) << "the bar was made anew";
    const zvltest::XProperty Hints = zvltest::ReadProperty(D, Main, "WM_HINTS");
    ASSERT_GE(Hints.Items.size(), 2u);
    EXPECT_TRUE(Hints.Items[0] & InputHint);
    EXPECT_EQ(Hints.Items[1], 1u);

    // The edit edtName, then the list lstContacts (at points no other window
    // covers): the name edit holds each name, and the class label shows a
    // class, another for the other.
    std::vector<std::vector<std::uint32_t>> ClassLabels;
    for (const auto& [Widget, WX, WY] : {std::tuple{"edtName", 150, 24}, std::tuple{"lstContacts", 400, 40}}) {
        // The pointer leaves the form once the click was taken (the class
        // label changed), as a user looks before going on: a window
        // manager that holds the pointer for its click-to-focus lets the
        // server deliver a move made meanwhile ahead of the release, which
        // would drag the widget.
        const std::vector<std::uint32_t> Before = zvltest::ReadPixels(D, Inspector, 53, 2, 150, 20);
        ClickAt(Contacts, WX, WY);
        EXPECT_TRUE(WaitFor([&] { return zvltest::ReadPixels(D, Inspector, 53, 2, 150, 20) != Before; }, {}, 8000))
            << "the inspector's class label stays as it was for " << Widget;
        std::string Name;
        EXPECT_TRUE(WaitFor([&] {
            ClickAt(Inspector, 80, 32, 2);
            zvltest::TapKey(D, 'c', zvltest::kmControl);
            return (Name = ClipboardText(X)) == Widget;
        }, {}, 8000)) << "the inspector's name edit holds \"" << Name << "\", not " << Widget;
        EXPECT_GT(Marks(Inspector, 53, 2, 150, 20), 0) << "the class label is blank for " << Widget;
        ClassLabels.push_back(zvltest::ReadPixels(D, Inspector, 53, 2, 150, 20));
    }
    EXPECT_NE(ClassLabels[0], ClassLabels[1]) << "one class label for a TzvlEdit and a TzvlListBox";

    SendClose(X, Main);
    ASSERT_TRUE(WaitFor([&] { return Designer.Ended(); }))
        << (FindByName(D, X.Root(), "Unsaved changes") ? "it asks about unsaved changes" : "no question is up") << "\n"
        << Run.Errors();
    EXPECT_TRUE(Designer.ExitedWith(0)) << Designer.ExitState << "\n" << Run.Errors();

    // Every bar-sized window made below the root from the start to the end.
    std::set<Window> Bars;
    XEvent E;
    while (XCheckMaskEvent(D, SubstructureNotifyMask, &E))
        if (E.type == CreateNotify && E.xcreatewindow.parent == X.Root() && E.xcreatewindow.width == 842 &&
            E.xcreatewindow.height == 92)
            Bars.insert(E.xcreatewindow.window);
    EXPECT_EQ(Bars, std::set<Window>{Main});
    XSelectInput(D, X.Root(), NoEventMask);
    X.Sync();
}

TEST_F(Program, WithoutAWindowManagerOneBarWindowAndAClickOnAWidgetFillsTheInspector)
{
    ClickAWidgetOfTheSample(false);
}

TEST_F(Program, WithAWindowManagerOneBarWindowAndAClickOnAWidgetFillsTheInspector)
{
    ClickAWidgetOfTheSample(true);
}

// The form itself inspected (a click on its face), then one of its
// widgets: each click of the Multi-Selector button shows its window
// listing that form, or hides it, also when it comes as soon as the window
// shows, while the designer is still at the load the click before began.
TEST_F(Program, TheMultiSelectorButtonShowsAndHidesTheListOfTheInspectedForm)
{
    const std::string Unit = Run.Dir.File("contacts.pas");
    fs::copy_file(SampleUnit(), Unit);
    Start({Unit});
    const Window Contacts = Await("Contacts");
    ASSERT_NE(Await("Properties"), 0u) << EndedEarly();
    const Window Main = Await(MainTitle);
    struct TCase {
        const char* Name;
        int X, Y;  // in Contacts, clear of the windows over it
    };
    for (const TCase& C : {TCase{"the form's face", 310, 5}, TCase{"the edit edtName", 150, 24}}) {
        SCOPED_TRACE(C.Name);
        ClickAt(Contacts, C.X, C.Y);
        std::vector<bool> Shown;
        for (int I = 0; I < 4; ++I) {
            ClickAt(Main, 146 + 12, 33 + 12);  // the Multi-Selector button
            const bool Want = I % 2 == 0;
            WaitFor([&] { return (FindByName(X.Dpy(), X.Root(), "The ") != 0) == Want; }, {}, 5000);
            const Window List = FindByName(X.Dpy(), X.Root(), "The ");
            Shown.push_back(List != 0);
            if (List) {
                EXPECT_NE(WindowName(X.Dpy(), List).find(" Widgets of MainForm"), std::string::npos)
                    << WindowName(X.Dpy(), List);
            }
        }
        EXPECT_EQ(Shown, (std::vector<bool>{true, false, true, false}));
    }
}

// A style chosen from the Preview menu with the keyboard: every window
// shows it at once and keeps its X window.
TEST_F(Program, APreviewStyleRepaintsEveryWindowWithoutMakingItAnew)
{
    const std::string Unit = Run.Dir.File("contacts.pas");
    fs::copy_file(SampleUnit(), Unit);
    Start({Unit});
    const Window Contacts = Await("Contacts");
    const Window Inspector = Await("Properties");
    ASSERT_NE(Inspector, 0u) << EndedEarly();
    const Window Main = Await(MainTitle);
    ASSERT_TRUE(Ping(Inspector));
    Display* D = X.Dpy();
    // What a window shows, all of it: a style need not change every colour.
    auto Shot = [D](Window W) {
        XWindowAttributes A{};
        if (!W || !XGetWindowAttributes(D, W, &A) || A.map_state != IsViewable) return std::vector<std::uint32_t>{};
        return zvltest::ReadPixels(D, W, 0, 0, A.width, A.height);
    };
    const std::vector<std::uint32_t> FormBefore = Shot(Contacts), BarBefore = Shot(Main);
    ASSERT_FALSE(FormBefore.empty());

    ClickAt(Main, 8, 60);  // the grip strip: the bar takes the keyboard
    ASSERT_TRUE(Ping(Main));
    zvltest::TapKey(D, 'p', zvltest::kmAlt);
    // The style list, a popup as tall as many styles, takes the keys once it is up.
    ASSERT_TRUE(WaitFor([&] { return TallPopup() != 0; }, {}, 5000));
    // The keys once the program is back in its loop, done with opening it.
    ASSERT_TRUE(Ping(Main));
    zvltest::TapKey(D, XK_Down);
    zvltest::TapKey(D, XK_Return);
    EXPECT_TRUE(WaitFor([&] {
        const auto Form = Shot(Contacts), Bar = Shot(Main);
        return !Form.empty() && Form != FormBefore && !Bar.empty() && Bar != BarBefore;
    }, {}, 8000));
    EXPECT_EQ(FindByName(D, X.Root(), MainTitle), Main);
    EXPECT_EQ(FindByName(D, X.Root(), "Contacts"), Contacts);
    EXPECT_EQ(FindByName(D, X.Root(), "Properties"), Inspector);
}

} // namespace
