// A stand-in for GTK 2 with the few entry points the desktop-colour reading
// calls. Like GTK it sets the process locale and installs X error handlers
// when it starts. Every colour of its style record is known: the red channel
// tells the array and the state, green is $00FF and blue $FF00; the normal
// background is $ED12, $EC34, $EB56. With ZVL_STUB_GTK_FAIL set, starting
// fails; built with ZVL_STUB_GTK_PARTIAL it lacks one entry point.
#include "zvl_stubgtk.h"

#include <X11/Xlib.h>

#include <clocale>
#include <cstdint>
#include <cstdlib>

namespace {

struct TColor {
    std::uint32_t Pixel;
    std::uint16_t Red, Green, Blue;
};
struct TStyle {
    unsigned char Header[24];
    TColor Colors[8][5];  // fg, bg, light, dark, mid, text, base, text_aa
};

TStyle Style;
int TheWindow;

int StubError(Display*, XErrorEvent*) { return 0; }
int StubIOError(Display*) { return 0; }

} // namespace

extern "C" {

__attribute__((visibility("default"))) TStubGtkState zvl_stub_gtk_state;

__attribute__((visibility("default"))) int gtk_init_check(int* Argc, char*** Argv)
{
    ++zvl_stub_gtk_state.InitCalls;
    zvl_stub_gtk_state.ArgcSeen = *Argc;
    // GTK takes its options out of the arguments it is given.
    if (*Argc > 0 && (*Argv)[0] && (*Argv)[0][0]) (*Argv)[0][0] = '#';
    *Argc = 0;
    std::setlocale(LC_ALL, "C.UTF-8");
    XSetErrorHandler(StubError);
    XSetIOErrorHandler(StubIOError);
    for (int A = 0; A < 8; ++A)
        for (int S = 0; S < 5; ++S)
            Style.Colors[A][S] = {0, static_cast<std::uint16_t>(((A * 16 + S) << 8) | 0x7F), 0x00FF, 0xFF00};
    Style.Colors[1][0] = {0, 0xED12, 0xEC34, 0xEB56};
    return std::getenv("ZVL_STUB_GTK_FAIL") ? 0 : 1;
}

__attribute__((visibility("default"))) void* gtk_window_new(int)
{
    ++zvl_stub_gtk_state.WindowsMade;
    return &TheWindow;
}

__attribute__((visibility("default"))) void gtk_window_resize(void*, int W, int H)
{
    zvl_stub_gtk_state.Resized = W * 1000 + H;
}

#ifndef ZVL_STUB_GTK_PARTIAL
__attribute__((visibility("default"))) void gtk_widget_realize(void*) { ++zvl_stub_gtk_state.Realized; }
#endif

__attribute__((visibility("default"))) void* gtk_widget_get_style(void*) { return &Style; }

__attribute__((visibility("default"))) void gtk_widget_destroy(void*) { ++zvl_stub_gtk_state.Destroyed; }
}
