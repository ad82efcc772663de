// The X11 application: the display connection, its atoms, the input method
// and the screen queries.
#include "zvl_xlib_app.h"

#include "rtl_classes.h"
#include "rtl_exceptions.h"
#include "zvl_netlayer_x11.h"
#include "zvl_timers.h"
#include "zvl_x11_canvas.h"
#include "zvl_x11_display.h"
#include "zvl_x11_dnd.h"
#include "zvl_x11_errors.h"

#include <X11/XKBlib.h>
#include <X11/Xft/Xft.h>

#include <clocale>
#include <cmath>

namespace {
// The newest X11 application alive: every request asks for the application,
// and a cast per request adds up.
TzvlX11Application* GNewest = nullptr;
} // namespace

// The registered application while its display is open.
TzvlX11Application* zvl::x11::Application()
{
    TzvlApplicationBase* Current = zvl::CurrentApplication();
    auto* A = GNewest && static_cast<TzvlApplicationBase*>(GNewest) == Current
                  ? GNewest
                  : dynamic_cast<TzvlX11Application*>(Current);
    return A && A->DisplayOpen() ? A : nullptr;
}

TzvlX11Application::TzvlX11Application() : FX(new zvl::x11::TAppData) { GNewest = this; }

TzvlX11Application::~TzvlX11Application()
{
    CloseDisplay();
    delete FX;
    if (GNewest == this) GNewest = nullptr;
}

void TzvlX11Application::BeginClosing() { FX->Closing = true; }

void TzvlX11Application::OpenDisplay(const std::string& ADisplayName)
{
    FIsInitialized = false;
    Display* D = XOpenDisplay(ADisplayName.empty() ? nullptr : ADisplayName.c_str());
    if (!D) throw EZorvelException("Zorvel-X11: Could not open the display. Is your X11 server running?");
    // X errors are recorded, never fatal; a lost connection ends the program.
    zvl::x11::InstallErrorHandlers(D);
    zvl::x11::TAppData& X = *FX;
    X.Dpy = D;
    zvl::x11::SetTheDisplay(D);
    FTerminated = false;
    X.Screen = DefaultScreen(D);
    X.Root = RootWindow(D, X.Screen);
    X.BlackPixel = BlackPixel(D, X.Screen);
    X.WhitePixel = WhitePixel(D, X.Screen);
    X.DefaultVisual = DefaultVisual(D, X.Screen);
    X.DefaultDepth = DefaultDepth(D, X.Screen);
    X.DefaultColormap = DefaultColormap(D, X.Screen);

    X.xaCLIPBOARD = XInternAtom(D, "CLIPBOARD", False);
    X.xaTARGETS = XInternAtom(D, "TARGETS", False);
    X.xaSAVE_TARGETS = XInternAtom(D, "SAVE_TARGETS", False);
    X.xaMOTIF_WM_HINTS = XInternAtom(D, "_MOTIF_WM_HINTS", False);
    X.xaWM_PROTOCOLS = XInternAtom(D, "WM_PROTOCOLS", False);
    X.xaWM_DELETE_WINDOW = XInternAtom(D, "WM_DELETE_WINDOW", False);
    X.xaWM_STATE = XInternAtom(D, "WM_STATE", False);
    X.xaNET_WM_ICON = XInternAtom(D, "_NET_WM_ICON", False);
    // Windows announce drop-target awareness with it; the rest of the XDND
    // atoms and the offered-types list belong to drag and drop.
    X.xaXdndAware = XInternAtom(D, "XdndAware", False);
    zvl::x11::InitDragAndDrop(X);

    // A held key then repeats as presses alone, released once at the end.
    Bool Detectable = False;
    XkbSetDetectableAutoRepeat(D, True, &Detectable);

    X.NetLayer = New<TNETWindowLayer>(D);
    OpenInputMethod();
    if (X.InputMethod && X.InputContext) {
        FIsInitialized = true;
        FDisplayOpen = true;
    }
}

void TzvlX11Application::OpenInputMethod()
{
    zvl::x11::TAppData& X = *FX;
    // Text in the user's locale; numbers are always read and written in "C".
    std::setlocale(LC_ALL, "");
    std::setlocale(LC_NUMERIC, "C");
    if (!XSupportsLocale()) std::setlocale(LC_CTYPE, "C");
    XSetLocaleModifiers("");
    X.InputMethod = XOpenIM(X.Dpy, nullptr, nullptr, nullptr);
    if (!X.InputMethod) {
        // XMODIFIERS may name an input-method server that is not running.
        XSetLocaleModifiers("@im=none");
        X.InputMethod = XOpenIM(X.Dpy, nullptr, nullptr, nullptr);
    }
    if (!X.InputMethod) return;
    X.InputContext = XCreateIC(X.InputMethod, XNInputStyle, XIMPreeditNothing | XIMStatusNothing, nullptr);
}

void TzvlX11Application::CloseDisplay()
{
    zvl::x11::TAppData& X = *FX;
    FDisplayOpen = false;
    if (X.InputContext) XDestroyIC(X.InputContext);
    if (X.InputMethod) XCloseIM(X.InputMethod);
    X.InputContext = nullptr;
    X.InputMethod = nullptr;
    FreeAndNil(X.NetLayer);
    zvl::x11::DoneDragAndDrop(X);
    if (X.Dpy) {
        // Pixmaps, contexts and fonts are freed while the connection still works.
        zvl::x11::ReleaseDrawingResources();
        if (X.ClientLeader) XDestroyWindow(X.Dpy, X.ClientLeader);
        if (X.IconPixmap) XFreePixmap(X.Dpy, X.IconPixmap);
        zvl::x11::SetTheDisplay(nullptr);
        XCloseDisplay(X.Dpy);
    }
    X.Dpy = nullptr;
    X.ClientLeader = 0;
    X.IconPixmap = 0;
}

TStringList* TzvlX11Application::NativeFontFamilies()
{
    TStringList* L = New<TStringList>();
    if (!FX->Dpy) return L;
    XftFontSet* Set = XftListFonts(FX->Dpy, FX->Screen, nullptr, XFT_FAMILY, nullptr);
    if (!Set) return L;
    char Buf[128];
    for (int I = 0; I < Set->nfont; ++I) {
        if (XftNameUnparse(Set->fonts[I], Buf, sizeof Buf)) L->Add(Buf);
    }
    XftFontSetDestroy(Set);
    L->Sort();
    return L;
}

std::int32_t TzvlX11Application::QueryScreenWidth()
{
    if (!FX->Dpy) return 0;
    XWindowAttributes A;
    if (!XGetWindowAttributes(FX->Dpy, FX->Root, &A)) return 0;
    return A.width;
}

std::int32_t TzvlX11Application::QueryScreenHeight()
{
    if (!FX->Dpy) return 0;
    XWindowAttributes A;
    if (!XGetWindowAttributes(FX->Dpy, FX->Root, &A)) return 0;
    return A.height;
}

std::uint32_t TzvlX11Application::QueryScreenPixel(std::int32_t X, std::int32_t Y)
{
    XImage* Img = nullptr;
    if (FX->Dpy) {
        zvl::x11::TErrorTrap Trap;  // a point off the screen is reported below
        Img = XGetImage(FX->Dpy, FX->Root, X, Y, 1, 1, AllPlanes, ZPixmap);
    }
    if (!Img) throw EZorvelException("Tebok/X11: Invalid XImage");
    XColor C;
    C.pixel = XGetPixel(Img, 0, 0);
    XDestroyImage(Img);
    XQueryColor(FX->Dpy, FX->DefaultColormap, &C);
    // The high byte of each 16-bit channel is the 8-bit value on every visual.
    return (std::uint32_t(C.red >> 8) << 16) | (std::uint32_t(C.green >> 8) << 8) | std::uint32_t(C.blue >> 8);
}

std::int32_t TzvlX11Application::QueryDpiX()
{
    if (!FX->Dpy) return 96;
    const int Mm = DisplayWidthMM(FX->Dpy, FX->Screen);
    if (Mm < 1) return 96;
    return static_cast<std::int32_t>(std::nearbyint(QueryScreenWidth() * 25.4 / Mm));
}

std::int32_t TzvlX11Application::QueryDpiY()
{
    if (!FX->Dpy) return QueryDpiX();
    const int Mm = DisplayHeightMM(FX->Dpy, FX->Screen);
    if (Mm < 1) return QueryDpiX();
    return static_cast<std::int32_t>(std::nearbyint(QueryScreenHeight() * 25.4 / Mm));
}

void zvl::x11::SyncDisplay()
{
    if (Application() && App().Dpy) XSync(App().Dpy, False);
}

void TzvlX11Application::Flush()
{
    if (FX->Dpy) XFlush(FX->Dpy);
}

bool TzvlX11Application::NativeEventsPending()
{
    const bool Pending = FX->Dpy && XPending(FX->Dpy) > 0;
    CheckTimers();
    return Pending;
}
