// lmx_randominput: one run of random real input against the designer. It
// starts the program given on its command line (with the environment it was
// given: DISPLAY, settings folder ...), waits for the bar, then for SECONDS
// sends random XTEST input to the program's windows: clicks, drags, double
// clicks and the wheel on the designed forms, the inspector and the palette,
// arrow keys (alone, with Shift or Ctrl), Delete, Tab, Return, Escape, typed
// text, Ctrl+Z and Ctrl+S. Before acting in a window it raises it and gives
// it the focus, as a click-to-focus window manager would. The bar gets
// clicks on its palette only, never keys: its menus, the grip's quit label
// and its tool buttons (Open among them) are never used, so the program keeps
// its unit and writes nowhere else. Nor is the inspector's memo of
// unrecognised lines ever given the focus (by a click or Tab): what is typed
// there goes into the unit verbatim, as the user's own Pascal, so random
// text would make any unit fail to compile. For the same reason the dialog
// that asks for a custom widget's class is always cancelled. Once a second it checks that the
// program answers a _NET_WM_PING. At the end it closes dialogs with Escape
// and closes the bar, answering Save when it asks about unsaved edits.
// Prints one line of figures and exits with 0 when the program answered all
// along and ended by itself with exit code 0.
//   lmx_randominput SECONDS SEED PROGRAM [ARGS...]
// run_random_input.sh runs it in a loop, as an unprivileged user, under the
// sanitizer build, and checks the unit after each run.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

using TClock = std::chrono::steady_clock;

const char* const BarTitle = "Zorvel Formwright";
const char* const CustomWidgetTitle = "Insert Custom Widget";

struct TWindow {
    Window Id = 0;
    std::string Name;
    int X = 0, Y = 0, W = 0, H = 0;
    bool Modal = false;  // a dialog: it has an owner window
};

struct TFigures {
    long Actions = 0, Clicks = 0, Drags = 0, Keys = 0, Texts = 0, Undos = 0, Saves = 0, Dialogs = 0;
    long Pings = 0;
    double PingMaxMs = 0, PingSumMs = 0;
};

class TDriver {
public:
    TDriver(Display* D, unsigned Seed) : FD(D), FRandom(Seed)
    {
        XSelectInput(FD, DefaultRootWindow(FD), SubstructureNotifyMask);
        FProtocols = XInternAtom(FD, "WM_PROTOCOLS", False);
        FPing = XInternAtom(FD, "_NET_WM_PING", False);
        FDelete = XInternAtom(FD, "WM_DELETE_WINDOW", False);
    }

    std::vector<TWindow> Windows() const
    {
        std::vector<TWindow> R;
        Window Root, Up, *Kids = nullptr;
        unsigned N = 0;
        if (!XQueryTree(FD, DefaultRootWindow(FD), &Root, &Up, &Kids, &N)) return R;
        for (unsigned I = 0; I < N; ++I) {
            XWindowAttributes A;
            if (!XGetWindowAttributes(FD, Kids[I], &A) || A.map_state != IsViewable || A.width < 8 || A.height < 8)
                continue;
            Window Owner = 0;
            TWindow W{Kids[I], Name(Kids[I]), A.x, A.y, A.width, A.height,
                      XGetTransientForHint(FD, Kids[I], &Owner) && Owner != 0};
            // Popup menus and hints have no name; the menus are reached from
            // the bar only, which this driver never opens.
            if (!W.Name.empty()) R.push_back(W);
        }
        if (Kids) XFree(Kids);
        return R;
    }

    Window Bar() const
    {
        for (const TWindow& W : Windows())
            if (W.Name.rfind(BarTitle, 0) == 0) return W.Id;
        return 0;
    }

    // Milliseconds until the program answered a ping; negative after ATimeoutMs.
    double Ping(Window ABar, int ATimeoutMs)
    {
        XEvent E{};
        E.xclient.type = ClientMessage;
        E.xclient.window = ABar;
        E.xclient.message_type = FProtocols;
        E.xclient.format = 32;
        E.xclient.data.l[0] = long(FPing);
        E.xclient.data.l[1] = long(++FPingStamp);
        E.xclient.data.l[2] = long(ABar);
        XSendEvent(FD, ABar, False, NoEventMask, &E);
        XFlush(FD);
        const auto Start = TClock::now();
        for (;;) {
            while (XPending(FD)) {
                XEvent R;
                XNextEvent(FD, &R);
                if (R.type == ClientMessage && R.xclient.message_type == FProtocols &&
                    Atom(R.xclient.data.l[0]) == FPing && R.xclient.data.l[1] == long(FPingStamp))
                    return std::chrono::duration<double, std::milli>(TClock::now() - Start).count();
            }
            if (TClock::now() - Start > std::chrono::milliseconds(ATimeoutMs)) return -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    void CloseBar(Window ABar)
    {
        XEvent E{};
        E.xclient.type = ClientMessage;
        E.xclient.window = ABar;
        E.xclient.message_type = FProtocols;
        E.xclient.format = 32;
        E.xclient.data.l[0] = long(FDelete);
        E.xclient.data.l[1] = CurrentTime;
        XSendEvent(FD, ABar, False, NoEventMask, &E);
        XFlush(FD);
    }

    // A dialog that is up answered: Return for the question about unsaved
    // edits, Escape for any other. False when none is up.
    bool CloseDialog()
    {
        for (const TWindow& W : Windows())
            if (W.Modal) {
                Focus(W);
                Tap(W.Name == "Unsaved changes" ? XK_Return : XK_Escape);
                return true;
            }
        return false;
    }

    void Tap(KeySym AKey, bool AShift = false, bool ACtrl = false)
    {
        const KeyCode K = XKeysymToKeycode(FD, AKey);
        if (!K) return;
        const KeyCode Shift = XKeysymToKeycode(FD, XK_Shift_L), Ctrl = XKeysymToKeycode(FD, XK_Control_L);
        if (ACtrl) XTestFakeKeyEvent(FD, Ctrl, True, 0);
        if (AShift) XTestFakeKeyEvent(FD, Shift, True, 0);
        XTestFakeKeyEvent(FD, K, True, 0);
        XTestFakeKeyEvent(FD, K, False, 0);
        if (AShift) XTestFakeKeyEvent(FD, Shift, False, 0);
        if (ACtrl) XTestFakeKeyEvent(FD, Ctrl, False, 0);
        XSync(FD, False);
    }

    // One random action in one of the program's windows.
    void Act(TFigures& F)
    {
        const std::vector<TWindow> All = Windows();
        if (All.empty()) return;
        ++F.Actions;
        std::vector<TWindow> Dialogs, Others;
        for (const TWindow& W : All) (W.Modal ? Dialogs : Others).push_back(W);
        // A modal dialog takes the input: act there, and close it now and then.
        if (!Dialogs.empty()) {
            ++F.Dialogs;
            const TWindow& W = Dialogs[Pick(Dialogs.size())];
            Focus(W);
            // A custom widget's class is the user's own, which no stub unit
            // declares: the unit would not compile with one.
            if (W.Name == CustomWidgetTitle) return Tap(XK_Escape);
            if (Chance(0.3)) return Tap(Chance(0.5) ? XK_Escape : XK_Return);
            return RandomInWindow(W, F, false);
        }
        const TWindow& W = Others[Pick(Others.size())];
        Focus(W);
        RandomInWindow(W, F, W.Name.rfind(BarTitle, 0) == 0);
    }

private:
    static std::string Name(Window W, Display* D)
    {
        char* N = nullptr;
        if (!XFetchName(D, W, &N) || !N) return {};
        std::string S = N;
        XFree(N);
        return S;
    }
    std::string Name(Window W) const { return Name(W, FD); }

private:
    std::size_t Pick(std::size_t N) { return std::uniform_int_distribution<std::size_t>(0, N - 1)(FRandom); }
    int Between(int A, int B) { return std::uniform_int_distribution<int>(A, std::max(A, B))(FRandom); }
    bool Chance(double P) { return std::bernoulli_distribution(P)(FRandom); }

    void Focus(const TWindow& W)
    {
        XRaiseWindow(FD, W.Id);
        XSetInputFocus(FD, W.Id, RevertToParent, CurrentTime);
        XSync(FD, False);
    }
    void MoveTo(const TWindow& W, int AX, int AY)
    {
        XTestFakeMotionEvent(FD, -1, W.X + AX, W.Y + AY, 0);
        XSync(FD, False);
    }
    void Button(unsigned AButton, bool ADown)
    {
        XTestFakeButtonEvent(FD, AButton, ADown ? True : False, 0);
        XSync(FD, False);
    }
    void Wait(int AMs) { std::this_thread::sleep_for(std::chrono::milliseconds(AMs)); }

    // A point of W; on the bar only the palette, right of the tool buttons;
    // in the inspector nothing of the memo at its foot.
    void Point(const TWindow& W, bool ABar, int& AX, int& AY)
    {
        AX = Between(ABar ? 200 : 0, W.W - 1);
        AY = Between(ABar ? 30 : 0, W.Name == "Properties" ? W.H - 95 : W.H - 1);
    }

    void RandomInWindow(const TWindow& W, TFigures& F, bool ABar)
    {
        int X, Y;
        Point(W, ABar, X, Y);
        const int Kind = Between(0, ABar ? 54 : 99);
        if (Kind < 35) {
            ++F.Clicks;
            MoveTo(W, X, Y);
            Button(1, true);
            Wait(Between(0, 60));
            Button(1, false);
            if (Chance(0.1)) {
                Button(1, true);
                Button(1, false);
            }
        } else if (Kind < 50 && !ABar) {
            ++F.Drags;
            MoveTo(W, X, Y);
            Button(1, true);
            int X2, Y2;
            Point(W, false, X2, Y2);
            for (int S = 1; S <= 6; ++S) {
                MoveTo(W, X + (X2 - X) * S / 6, Y + (Y2 - Y) * S / 6);
                Wait(10);
            }
            Button(1, false);
        } else if (Kind < 55) {
            ++F.Clicks;
            MoveTo(W, X, Y);
            const unsigned B = Chance(0.5) ? 4 : 5;
            Button(B, true);
            Button(B, false);
        } else if (Kind < 75) {
            ++F.Keys;
            static const KeySym Keys[] = {XK_Left,   XK_Right, XK_Up,   XK_Down,      XK_Delete, XK_Tab,
                                          XK_Return, XK_Escape, XK_Home, XK_End,      XK_BackSpace, XK_Prior,
                                          XK_Next,  XK_space};
            MoveTo(W, X, Y);
            const KeySym K = Keys[Pick(std::size(Keys))];
            if (K == XK_Tab && W.Name == "Properties") return;
            Tap(K, Chance(0.3), Chance(0.15));
        } else if (Kind < 92) {
            ++F.Texts;
            MoveTo(W, X, Y);
            static const char Chars[] = "abcdefghijklmnopqrstuvwxyz0123456789-=[];',./ ";
            const int N = Between(1, 8);
            for (int I = 0; I < N; ++I) {
                const char C = Chars[Pick(sizeof Chars - 1)];
                const bool Upper = C >= 'a' && C <= 'z' && Chance(0.3);
                Tap(KeySymOf(C), Upper, false);
            }
        } else if (Kind < 97) {
            ++F.Undos;
            MoveTo(W, X, Y);
            Tap(XK_z, false, true);
        } else {
            ++F.Saves;
            MoveTo(W, X, Y);
            Tap(XK_s, false, true);
        }
    }

    static KeySym KeySymOf(char C)
    {
        switch (C) {
        case '-': return XK_minus;
        case '=': return XK_equal;
        case '[': return XK_bracketleft;
        case ']': return XK_bracketright;
        case ';': return XK_semicolon;
        case '\'': return XK_apostrophe;
        case ',': return XK_comma;
        case '.': return XK_period;
        case '/': return XK_slash;
        case ' ': return XK_space;
        default: return KeySym(C);
        }
    }

    Display* FD;
    std::mt19937 FRandom;
    Atom FProtocols = 0, FPing = 0, FDelete = 0;
    unsigned long FPingStamp = 0;
};

pid_t StartProgram(char** AArgv)
{
    const pid_t Pid = fork();
    if (Pid == 0) {
        // Its output goes with its error output, apart from the figures.
        dup2(2, 1);
        execvp(AArgv[0], AArgv);
        _exit(127);
    }
    return Pid;
}

// "exit:N", "signal:N", or empty while it runs.
std::string Ended(pid_t APid, int& AExitState)
{
    if (waitpid(APid, &AExitState, WNOHANG) != APid) return {};
    if (WIFEXITED(AExitState)) return "exit:" + std::to_string(WEXITSTATUS(AExitState));
    return "signal:" + std::to_string(WTERMSIG(AExitState));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s SECONDS SEED PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    const int Seconds = std::atoi(argv[1]);
    const unsigned Seed = unsigned(std::strtoul(argv[2], nullptr, 10));
    Display* D = XOpenDisplay(nullptr);
    if (!D) {
        std::fprintf(stderr, "no display\n");
        return 2;
    }
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    TDriver Driver(D, Seed);
    const pid_t Pid = StartProgram(argv + 3);
    int ExitState = 0;
    std::string End;
    TFigures F;
    const auto Start = TClock::now();
    // The bar, named after the unit, and the inspector come once it is open.
    Window Bar = 0;
    while (End.empty() && TClock::now() - Start < std::chrono::minutes(5)) {
        Bar = Driver.Bar();
        bool Inspector = false;
        for (const TWindow& W : Driver.Windows()) Inspector = Inspector || W.Name == "Properties";
        if (Bar && Inspector) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        End = Ended(Pid, ExitState);
    }
    bool Answered = Bar != 0;
    if (Bar && End.empty()) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const auto Begin = TClock::now();
        auto LastPing = Begin;
        while (End.empty() && TClock::now() - Begin < std::chrono::seconds(Seconds)) {
            // The bar's window is made anew when it goes on top of others.
            if (Window B = Driver.Bar()) Bar = B;
            Driver.Act(F);
            std::this_thread::sleep_for(std::chrono::milliseconds(5 + int(F.Actions % 7) * 10));
            if (TClock::now() - LastPing > std::chrono::seconds(1)) {
                LastPing = TClock::now();
                const double Ms = Driver.Ping(Bar, 120000);
                if (Ms < 0) {
                    Answered = false;
                    End = "hung";
                    break;
                }
                ++F.Pings;
                F.PingSumMs += Ms;
                F.PingMaxMs = std::max(F.PingMaxMs, Ms);
            }
            End = Ended(Pid, ExitState);
        }
    }
    if (End.empty()) {
        // Dialogs first, then the bar; the question about unsaved edits is
        // answered Save, its default. A program that does not end is told to.
        for (int I = 0; I < 40 && End.empty(); ++I) {
            if (!Driver.CloseDialog()) {
                if (Window B = Driver.Bar()) Driver.CloseBar(B);
            }
            for (int J = 0; J < 10 && End.empty(); ++J) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                End = Ended(Pid, ExitState);
            }
        }
        if (End.empty()) {
            kill(Pid, SIGTERM);
            waitpid(Pid, &ExitState, 0);
            End = "not-closed";
        }
    }
    const double Secs = std::chrono::duration<double>(TClock::now() - Start).count();
    std::printf("seconds=%.0f seed=%u actions=%ld clicks=%ld drags=%ld keys=%ld texts=%ld undos=%ld saves=%ld "
                "dialog_actions=%ld pings=%ld ping_mean_ms=%.1f ping_max_ms=%.1f end=%s\n",
                Secs, Seed, F.Actions, F.Clicks, F.Drags, F.Keys, F.Texts, F.Undos, F.Saves, F.Dialogs, F.Pings,
                F.Pings ? F.PingSumMs / double(F.Pings) : 0.0, F.PingMaxMs, End.c_str());
    XCloseDisplay(D);
    return Answered && End == "exit:0" ? 0 : 1;
}
