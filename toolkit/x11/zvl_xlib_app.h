// zvl_xlib_app: the X11 application's connection state and the window
// lookup, for the .cpp files of the back end (and tests). Shows Xlib types.
#pragma once

#include "zvl_x11.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <functional>
#include <string>

class TNETWindowLayer;

namespace zvl::x11 {

struct TAppData {
    Display* Dpy = nullptr;
    // The display closes soon: windows and pixmaps are left for the server to
    // free with the connection, one request less each.
    bool Closing = false;
    int Screen = 0;
    int DefaultDepth = 0;
    unsigned long BlackPixel = 0;
    unsigned long WhitePixel = 0;
    Visual* DefaultVisual = nullptr;
    Colormap DefaultColormap = 0;
    Window Root = 0;

    Atom xaCLIPBOARD = 0;
    Atom xaTARGETS = 0;
    Atom xaSAVE_TARGETS = 0;
    Atom xaMOTIF_WM_HINTS = 0;
    Atom xaWM_PROTOCOLS = 0;
    Atom xaWM_DELETE_WINDOW = 0;
    Atom xaWM_STATE = 0;
    Atom xaNET_WM_ICON = 0;
    Atom xaXdndAware = 0;

    // Made with the first managed top-level window.
    Window ClientLeader = 0;
    // The one-bit icon of the WM hints, made once.
    Pixmap IconPixmap = 0;
    Atom xaWM_CLIENT_LEADER = 0;

    TNETWindowLayer* NetLayer = nullptr;
    XIM InputMethod = nullptr;
    XIC InputContext = nullptr;

    // Key lookup: the text of the last lookup and its status; a key release
    // reports the key symbol of the last press.
    std::string KeyText;
    int LookupStatus = 0;
    KeySym LastKeyPressKeySym = 0;

    // Swallows an event before translation when it returns true.
    std::function<bool(XEvent&)> RawEventFilter;
    // The clipboard's handler for selection events that are not drag and drop.
    std::function<void(XEvent&)> ClipboardHandler;
    // Drag and drop: XDND client messages and selection traffic (true when
    // taken), and the drag source's view of button releases and motion.
    std::function<bool(XEvent&)> DragAndDropHandler;
};

// The application whose initialisation succeeded; nil before and after.
TzvlX11Application* Application();
// Its connection state; only valid while Application() is not nil.
inline TAppData& App() { return Application()->X11(); }

// The window lookup list: windows that have (or had) an X window.
void RegisterWindow(TzvlX11Window* W);
void UnregisterWindow(TzvlX11Window* W);
TzvlX11Window* FindWindow(Window Handle);
// Also finds a window whose X window was already destroyed.
TzvlX11Window* FindWindowBySurvivingHandle(Window Handle);
// Windows whose creation the server refused (matched by serial, later)
// forget their X window, as if it had been destroyed.
void ForgetFailedWindows();

// UTF-8 text and key symbol of a key event through the input context; the
// text and status go to TAppData.
KeySym LookupKey(XKeyEvent& E);

// Translates one X event into toolkit messages.
void TranslateEvent(TzvlX11Application& App, XEvent& E);

// "KeymapNotify" ... "MappingNotify" for types 2..34, else "#" and the number.
std::string EventTypeName(int Type);

} // namespace zvl::x11
