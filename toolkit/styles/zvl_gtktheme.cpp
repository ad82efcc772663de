#include "zvl_gtktheme.h"

#include "rtl_fileutils.h"
#include "zvl_colors.h"

#include <X11/Xlib.h>
#include <dlfcn.h>

#include <clocale>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// GTK 2's public style record on x86-64, mirrored without GTK's headers: a
// 24-byte object header, then eight arrays of one colour per widget state.
struct TGdkColor {
    std::uint32_t Pixel;
    std::uint16_t Red, Green, Blue;
};
static_assert(sizeof(TGdkColor) == 12);

struct TGtkStyleColors {
    unsigned char Header[24];
    TGdkColor Fg[5], Bg[5], Light[5], Dark[5], Mid[5], Text[5], Base[5], TextAA[5];
};
static_assert(offsetof(TGtkStyleColors, Fg) == 24 && offsetof(TGtkStyleColors, Bg) == 84 &&
              offsetof(TGtkStyleColors, Light) == 144 && offsetof(TGtkStyleColors, Dark) == 204 &&
              offsetof(TGtkStyleColors, Mid) == 264 && offsetof(TGtkStyleColors, Text) == 324 &&
              offsetof(TGtkStyleColors, Base) == 384 && offsetof(TGtkStyleColors, TextAA) == 444);

enum TGtkState { gsNormal = 0, gsActive = 1, gsSelected = 3, gsInsensitive = 4 };
constexpr int GtkWindowToplevel = 0;

using TInitCheck = int (*)(int*, char***);
using TWindowNew = void* (*)(int);
using TWindowResize = void (*)(void*, int, int);
using TWidgetProc = void (*)(void*);
using TGetStyle = void* (*)(void*);

struct TGtk {
    void* Handle = nullptr;
    bool LoadTried = false;
    bool InitTried = false;
    bool Started = false;
    TInitCheck InitCheck = nullptr;
    TWindowNew WindowNew = nullptr;
    TWindowResize WindowResize = nullptr;
    TWidgetProc Realize = nullptr;
    TGetStyle GetStyle = nullptr;
    TWidgetProc Destroy = nullptr;
};
TGtk Gtk;

template <typename T>
bool Resolve(T& AProc, const char* AName)
{
    AProc = reinterpret_cast<T>(dlsym(Gtk.Handle, AName));
    return AProc != nullptr;
}

// GTK sets the locale from the environment and installs X error handlers
// for the whole process; the program keeps its own.
class TProcessStateGuard {
public:
    TProcessStateGuard()
    {
        const char* L = std::setlocale(LC_ALL, nullptr);
        FLocale = L ? L : "C";
        FErrorHandler = XSetErrorHandler(nullptr);
        XSetErrorHandler(FErrorHandler);
        FIOErrorHandler = XSetIOErrorHandler(nullptr);
        XSetIOErrorHandler(FIOErrorHandler);
    }
    ~TProcessStateGuard()
    {
        std::setlocale(LC_ALL, FLocale.c_str());
        XSetErrorHandler(FErrorHandler);
        XSetIOErrorHandler(FIOErrorHandler);
    }
    TProcessStateGuard(const TProcessStateGuard&) = delete;
    TProcessStateGuard& operator=(const TProcessStateGuard&) = delete;

private:
    std::string FLocale;
    XErrorHandler FErrorHandler;
    XIOErrorHandler FIOErrorHandler;
};

// Once per process, on a copy of the program's arguments: GTK takes out
// those it knows and may keep pointers to them.
bool StartGtk()
{
    if (Gtk.InitTried) return Gtk.Started;
    Gtk.InitTried = true;
    if (!LoadGtkLibrary()) return false;
    static std::vector<std::string> Args;
    for (int I = 0; I <= ParamCount(); ++I) Args.push_back(ParamStr(I));
    if (Args[0].empty()) Args[0] = "zorvel";
    static std::vector<char*> Argv;
    for (std::string& A : Args) Argv.push_back(A.data());
    Argv.push_back(nullptr);
    int Argc = static_cast<int>(Args.size());
    char** P = Argv.data();
    Gtk.Started = Gtk.InitCheck(&Argc, &P) != 0;
    return Gtk.Started;
}

TzvlColor Opaque(const TGdkColor& C) { return MakeOpaqueColor(C.Red >> 8, C.Green >> 8, C.Blue >> 8); }

void AssignThemeColors(const TGtkStyleColors& S)
{
    const struct {
        TzvlColor Name;
        const TGdkColor& From;
    } Map[] = {
        {clWindowBackground, S.Bg[gsNormal]},
        {clButtonFace, S.Bg[gsInsensitive]},
        {clShadow1, S.Fg[gsInsensitive]},
        {clShadow2, S.Dark[gsInsensitive]},
        {clSelection, S.Base[gsSelected]},
        {clSelectionText, S.Text[gsSelected]},
        {clText1, S.Text[gsNormal]},
        {clGridSelection, S.Base[gsSelected]},
        {clGridSelectionText, S.Text[gsSelected]},
        {clGridInactiveSel, S.TextAA[gsSelected]},
        {clGridInactiveSelText, S.Text[gsNormal]},
        {clInactiveSel, S.TextAA[gsSelected]},
        {clInactiveSelText, S.Text[gsNormal]},
        {clBoxColor, S.Base[gsNormal]},
        {clListBox, S.Base[gsNormal]},
        {clGridLines, S.Mid[gsNormal]},
        {clGrabBar, S.Bg[gsActive]},
        {clHilite2, S.Light[gsNormal]},
        {clHilite1, S.Mid[gsNormal]},
        {clScrollBar, S.Bg[gsActive]},
        {clHintBackground, S.Dark[gsNormal]},
        {clTextCursor, S.Text[gsNormal]},
    };
    for (const auto& M : Map) AssignNamedColor(M.Name, Opaque(M.From));
}

} // namespace

bool LoadGtkLibrary()
{
    if (Gtk.LoadTried) return Gtk.Handle != nullptr;
    Gtk.LoadTried = true;
    // Debian installs only the versioned name.
    void* H = dlopen("libgtk-x11-2.0.so.0", RTLD_LAZY);
    if (!H) H = dlopen("libgtk-x11-2.0.so", RTLD_LAZY);
    if (!H) return false;
    Gtk.Handle = H;
    const bool Complete = Resolve(Gtk.InitCheck, "gtk_init_check") && Resolve(Gtk.WindowNew, "gtk_window_new") &&
                          Resolve(Gtk.WindowResize, "gtk_window_resize") &&
                          Resolve(Gtk.Realize, "gtk_widget_realize") &&
                          Resolve(Gtk.GetStyle, "gtk_widget_get_style") && Resolve(Gtk.Destroy, "gtk_widget_destroy");
    // A library without every entry point is never called; it stays loaded,
    // as closing GTK is not safe once its constructors ran.
    if (!Complete) Gtk.Handle = nullptr;
    return Complete;
}

void ReadGtkThemeColors()
{
    const TProcessStateGuard Guard;
    if (!StartGtk()) return;
    void* Window = Gtk.WindowNew(GtkWindowToplevel);
    if (!Window) return;
    Gtk.WindowResize(Window, 1, 1);
    // Realised, not shown: the style is attached without a window on screen.
    Gtk.Realize(Window);
    if (const void* Style = Gtk.GetStyle(Window)) AssignThemeColors(*static_cast<const TGtkStyleColors*>(Style));
    Gtk.Destroy(Window);
}
