// zvl_paintwatch: starts a form designer on a generated design and prints
// how many milliseconds passed until every form of the design was painted,
// then ends the program. A form counts as painted when the strip along its
// top (where the design's first and last widget sit) shows what it shows
// once the program has long been idle; a calibration run records that.
//   zvl_paintwatch FORMS --calibrate FILE -- PROGRAM [ARG ...]
//   zvl_paintwatch FORMS FILE -- PROGRAM [ARG ...]
// The forms are the top-level windows titled "Bench form <i>"; the display
// is the one DISPLAY names.
#include "lmx_benchdesign.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The form index of a window titled "Bench form <i>", or -1.
int FormOf(Display* D, Window W)
{
    char* Name = nullptr;
    if (!XFetchName(D, W, &Name) || !Name) return -1;
    const std::string Prefix = "Bench form ";
    int F = -1;
    if (std::strncmp(Name, Prefix.c_str(), Prefix.size()) == 0) F = std::atoi(Name + Prefix.size());
    XFree(Name);
    return F;
}

// The strip's pixels, empty while the window cannot give them.
std::string Strip(Display* D, Window W)
{
    using namespace lmxbench;
    XImage* I = XGetImage(D, W, StripX, StripY, StripW, StripH, AllPlanes, ZPixmap);
    if (!I) return {};
    std::string S;
    for (int Y = 0; Y < StripH; ++Y)
        for (int X = 0; X < StripW; ++X) {
            const unsigned long P = XGetPixel(I, X, Y) & 0xFFFFFF;
            S.append(reinterpret_cast<const char*>(&P), 3);
        }
    XDestroyImage(I);
    return S;
}

int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

} // namespace

int main(int argc, char** argv)
{
    int A = 1;
    if (argc < 5) {
        std::fprintf(stderr, "usage: zvl_paintwatch FORMS [--calibrate] FILE -- PROGRAM [ARG ...]\n");
        return 2;
    }
    const int Forms = std::atoi(argv[A++]);
    const bool Calibrate = std::strcmp(argv[A], "--calibrate") == 0;
    if (Calibrate) ++A;
    const std::string File = argv[A++];
    if (A >= argc || std::strcmp(argv[A++], "--") != 0 || A >= argc) return 2;
    std::vector<std::string> Expected;
    if (!Calibrate) {
        std::ifstream In(File, std::ios::binary);
        const std::string All((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
        const std::size_t Size = All.size() / static_cast<std::size_t>(Forms);
        for (int F = 0; F < Forms; ++F) Expected.push_back(All.substr(static_cast<std::size_t>(F) * Size, Size));
        if (Size == 0) return 2;
    }

    Display* D = XOpenDisplay(nullptr);
    if (!D) return 1;
    XSetErrorHandler(IgnoreErrors);  // the program's windows come and go
    XSelectInput(D, DefaultRootWindow(D), SubstructureNotifyMask);
    XSync(D, False);
    const auto Start = Clock::now();
    const pid_t Child = fork();
    if (Child == 0) {
        execvp(argv[A], argv + A);
        _exit(127);
    }
    if (Child < 0) return 1;

    std::set<Window> Mapped;
    std::map<int, Window> Form;
    std::set<int> Painted;
    const auto Limit = Start + std::chrono::seconds(300);
    while (static_cast<int>(Painted.size()) < Forms && Clock::now() < Limit) {
        while (XPending(D) > 0) {
            XEvent E;
            XNextEvent(D, &E);
            if (E.type == MapNotify && !E.xmap.override_redirect) Mapped.insert(E.xmap.window);
            if (E.type == DestroyNotify) Mapped.erase(E.xdestroywindow.window);
        }
        // A title may come after the map: ask again until every form is known.
        if (static_cast<int>(Form.size()) < Forms)
            for (Window W : Mapped) {
                const int F = FormOf(D, W);
                if (F >= 0 && F < Forms) Form[F] = W;
            }
        if (!Calibrate)
            for (const auto& [F, W] : Form)
                if (!Painted.count(F) && Strip(D, W) == Expected[static_cast<std::size_t>(F)]) Painted.insert(F);
        if (Calibrate && static_cast<int>(Form.size()) == Forms) break;
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    int Result = 0;
    if (Calibrate) {
        // Long idle: what every form then shows is what "painted" looks like.
        std::this_thread::sleep_for(std::chrono::seconds(3));
        std::ofstream Out(File, std::ios::binary);
        for (int F = 0; F < Forms; ++F) Out << Strip(D, Form[F]);
    } else if (static_cast<int>(Painted.size()) == Forms) {
        std::printf("%.1f\n", std::chrono::duration<double, std::milli>(Clock::now() - Start).count());
    } else {
        std::fprintf(stderr, "zvl_paintwatch: %zu of %d forms painted\n", Painted.size(), Forms);
        Result = 1;
    }
    kill(Child, SIGTERM);
    int ChildStatus = 0;
    waitpid(Child, &ChildStatus, 0);
    XCloseDisplay(D);
    return Result;
}
