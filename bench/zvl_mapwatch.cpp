// zvl_mapwatch: starts a program and prints how many milliseconds passed
// until its first top-level window was mapped, then ends the program.
//   zvl_mapwatch PROGRAM [ARG ...]   (on the display DISPLAY names)
#include <X11/Xlib.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: zvl_mapwatch PROGRAM [ARG ...]\n");
        return 2;
    }
    Display* D = XOpenDisplay(nullptr);
    if (!D) return 1;
    XSelectInput(D, DefaultRootWindow(D), SubstructureNotifyMask);
    XSync(D, False);
    const auto Start = std::chrono::steady_clock::now();
    const pid_t Child = fork();
    if (Child == 0) {
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    if (Child < 0) return 1;
    int ChildStatus = 0;
    for (;;) {
        XEvent E;
        XNextEvent(D, &E);
        if (E.type != MapNotify || E.xmap.override_redirect) continue;
        const auto Ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - Start).count();
        std::printf("%.1f\n", Ms);
        break;
    }
    kill(Child, SIGTERM);
    waitpid(Child, &ChildStatus, 0);
    XCloseDisplay(D);
    return 0;
}
