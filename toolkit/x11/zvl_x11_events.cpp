// X11 event translation: one X event per main-loop turn becomes toolkit
// messages on the queue. Bursts are compressed per window (motion, exposure,
// configure) or summed (wheel); the modal rule and popup closing decide
// what reaches a window while a modal form or a popup is open.
// Toolkit headers first: Xlib's macros (Always) would rewrite their names.
#include "zvl_messages.h"
#include "zvl_netlayer_x11.h"
#include "zvl_timers.h"
#include "zvl_utf8.h"
#include "zvl_utils.h"
#include "zvl_x11_errors.h"

#include "zvl_xlib_app.h"

#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <string_view>

namespace zvl::x11 {

namespace {

constexpr unsigned WheelFirst = 4, WheelLast = 7;

void Post(TObject* Target, std::int32_t Code, const TzvlMsgParams& P) { QueueMessage(nullptr, Target, Code, P); }

// Key messages go to the widget with the keyboard focus when there is one.
// While a modal form is open, keys reach only it: neither a window of another
// form nor a focus left on one takes them (nil: the key is dropped).
TObject* KeyTarget(TzvlX11Application& A, TzvlX11Window* W)
{
    if (InputBlockedByModal(&A, W)) return nullptr;
    const TInputHooks& H = InputHooks();
    if (H.KeyTarget)
        if (TzvlWindowBase* T = H.KeyTarget()) return InputBlockedByModal(&A, T) ? nullptr : T;
    return W;
}

void OnKeyPress(TzvlX11Application& A, XKeyEvent& K)
{
    TAppData& X = App();
    const KeySym Sym = LookupKey(K);
    if (X.LookupStatus == XLookupNone) return;
    X.LastKeyPressKeySym = Sym;
    TzvlX11Window* W = FindWindow(K.window);
    if (!W) return;
    TzvlMsgParams P;
    P.Keyboard.KeyCode = KeysymToKeyCode(Sym);
    P.Keyboard.ShiftState = StateToShiftState(K.state);
    TObject* Target = KeyTarget(A, W);
    if (!Target) return;
    Post(Target, ZVL_MSG_KEYPRESS, P);
    if (K.state & (ControlMask | Mod1Mask)) return;
    const std::string Text = X.KeyText;  // posting cannot change it, but stay independent
    for (std::size_t I = 0; I < Text.size();) {
        const auto N = static_cast<std::size_t>(Utf8CharLength(Text.data() + I, Text.data() + Text.size()));
        P.Keyboard.KeyChar.Assign(std::string_view(Text).substr(I, N));
        Post(Target, ZVL_MSG_KEYCHAR, P);
        I += N;
    }
}

// Without detectable auto-repeat the server repeats a held key as a release
// and a press with one time stamp: such a release is no release.
bool RepeatsAsPress(const XKeyEvent& K)
{
    Display* D = App().Dpy;
    if (XEventsQueued(D, QueuedAfterReading) == 0) return false;
    XEvent Next;
    XPeekEvent(D, &Next);
    return Next.type == KeyPress && Next.xkey.keycode == K.keycode && Next.xkey.time == K.time &&
           Next.xkey.window == K.window;
}

void OnKeyRelease(TzvlX11Application& A, XKeyEvent& K)
{
    if (RepeatsAsPress(K)) return;
    TzvlX11Window* W = FindWindow(K.window);
    if (!W) return;
    TObject* Target = KeyTarget(A, W);
    if (!Target) return;
    TzvlMsgParams P;
    // The release of Ctrl in Ctrl+S reports S: the key of the last press.
    P.Keyboard.KeyCode = KeysymToKeyCode(App().LastKeyPressKeySym);
    P.Keyboard.ShiftState = StateToShiftState(K.state);
    Post(Target, ZVL_MSG_KEYRELEASE, P);
}

TzvlMsgParams MouseParams(const XButtonEvent& B)
{
    TzvlMsgParams P;
    P.Mouse.X = B.x;
    P.Mouse.Y = B.y;
    P.Mouse.Buttons = static_cast<std::uint16_t>(B.button);
    P.Mouse.ShiftState = StateToShiftState(B.state);
    return P;
}

bool IsWheel(unsigned Button) { return Button >= WheelFirst && Button <= WheelLast; }

struct TWheelScan {
    Window Win;
    bool Vertical;
    bool Blocked;
};

// Matches the next wheel press of the same window and axis, until the first
// press of another button on that window, which ends the sum and stays queued.
Bool NextWheelPress(Display*, XEvent* E, XPointer Arg)
{
    auto* S = reinterpret_cast<TWheelScan*>(Arg);
    if (S->Blocked || E->type != ButtonPress || E->xbutton.window != S->Win) return False;
    const unsigned B = E->xbutton.button;
    const bool Same = S->Vertical ? (B == 4 || B == 5) : (B == 6 || B == 7);
    if (!Same) S->Blocked = true;
    return Same ? True : False;
}

void OnWheel(TzvlX11Window* W, const XButtonEvent& B)
{
    TzvlMsgParams P = MouseParams(B);
    const bool Vertical = B.button <= 5;
    const unsigned Up = Vertical ? 4 : 6;
    std::int32_t Delta = B.button == Up ? -1 : 1;
    TWheelScan Scan{B.window, Vertical, false};
    XEvent Next;
    while (XCheckIfEvent(App().Dpy, &Next, NextWheelPress, reinterpret_cast<XPointer>(&Scan)))
        Delta += Next.xbutton.button == Up ? -1 : 1;
    P.Mouse.Delta = Delta;
    Post(W, Vertical ? ZVL_MSG_SCROLL : ZVL_MSG_HSCROLL, P);
}

void OnButtonPress(TzvlX11Application& A, XButtonEvent& B)
{
    TzvlX11Window* W = FindWindow(B.window);
    if (!W) return;
    ClosePopupsForPress(W);
    if (InputBlockedByModal(&A, W)) return;
    if (IsWheel(B.button)) OnWheel(W, B);
    else Post(W, ZVL_MSG_MOUSEDOWN, MouseParams(B));
}

void OnButtonRelease(TzvlX11Application& A, XEvent& E)
{
    // The drag source learns of the drop first.
    if (App().DragAndDropHandler) App().DragAndDropHandler(E);
    TzvlX11Window* W = FindWindow(E.xbutton.window);
    if (!W || InputBlockedByModal(&A, W) || IsWheel(E.xbutton.button)) return;
    Post(W, ZVL_MSG_MOUSEUP, MouseParams(E.xbutton));
}

// Events that tell nothing about the pointer or the keyboard: a later
// motion may be taken past them.
bool IsPassive(int Type)
{
    switch (Type) {
    case Expose:
    case GraphicsExpose:
    case NoExpose:
    case VisibilityNotify:
    case CreateNotify:
    case DestroyNotify:
    case UnmapNotify:
    case MapNotify:
    case ReparentNotify:
    case ConfigureNotify:
    case GravityNotify:
    case PropertyNotify: return true;
    default: return false;
    }
}

struct TMotionScan {
    Window Win;
    bool Blocked;
};

// Matches the next motion of the window up to the first input event of any
// other kind (or of another window), which stays where it is.
Bool NextMotion(Display*, XEvent* E, XPointer Arg)
{
    auto* S = reinterpret_cast<TMotionScan*>(Arg);
    if (S->Blocked) return False;
    if (E->type == MotionNotify && E->xmotion.window == S->Win) return True;
    if (!IsPassive(E->type)) S->Blocked = true;
    return False;
}

void OnMotion(TzvlX11Application& A, XEvent& E)
{
    // The latest position wins, also past the exposures and configure echoes
    // a drag's own moves bring back; never past a button, key or crossing, so
    // a drag sees its final position before the release.
    TMotionScan Scan{E.xmotion.window, false};
    XEvent Next;
    while (XCheckIfEvent(App().Dpy, &Next, NextMotion, reinterpret_cast<XPointer>(&Scan))) E = Next;
    if (App().DragAndDropHandler) App().DragAndDropHandler(E);
    TzvlX11Window* W = FindWindow(E.xmotion.window);
    if (!W || InputBlockedByModal(&A, W)) return;
    TzvlMsgParams P;
    P.Mouse.X = E.xmotion.x;
    P.Mouse.Y = E.xmotion.y;
    P.Mouse.Buttons = static_cast<std::uint16_t>((E.xmotion.state >> 8) & 0x1F);
    P.Mouse.ShiftState = StateToShiftState(E.xmotion.state);
    Post(W, ZVL_MSG_MOUSEMOVE, P);
}

void PostPlain(Window Handle, std::int32_t Code)
{
    if (TzvlX11Window* W = FindWindow(Handle)) Post(W, Code, TzvlMsgParams());
}

// Takes every further queued event of the type and window, keeping the last.
void TakeLatest(XEvent& E, int Type)
{
    XEvent Next;
    while (XCheckTypedWindowEvent(App().Dpy, E.xany.window, Type, &Next)) E = Next;
}

// Takes every further queued exposure of E's type and window, keeping the
// last. A long queue (a tree of many windows just shown) is not walked for
// every event: only the run right behind E is taken then, since the server
// sends one window's exposures of one change in a row.
void TakeLatestExposure(XEvent& E)
{
    constexpr int ShortQueue = 64;
    Display* D = App().Dpy;
    if (XQLength(D) <= ShortQueue) return TakeLatest(E, E.type);
    XEvent Next;
    while (XEventsQueued(D, QueuedAlready) > 0) {
        XPeekEvent(D, &Next);
        if (Next.type != E.type || Next.xany.window != E.xany.window) break;
        XNextEvent(D, &E);
    }
}

void OnExpose(XEvent& E)
{
    TakeLatestExposure(E);
    const int Count = E.type == Expose ? E.xexpose.count : E.xgraphicsexpose.count;
    if (Count != 0) return;
    TzvlX11Window* W = FindWindow(E.xany.window);
    if (!W) return;
    // Painted whole after the server sent this (the moves of many children
    // each expose their parent): the damage is repainted already.
    if (E.type == Expose && W->PaintedWholeAfter(E.xany.serial)) return;
    Post(W, ZVL_MSG_PAINT, TzvlMsgParams());
}

// A child window is where this program put it last: the echo of an earlier
// request would move it back behind a later one, and the echo of the last
// one tells nothing new (and needs no search of the queue for later ones).
bool IsOwnEcho(TzvlX11Window* W, const XConfigureEvent& C)
{
    if (!W || W->WindowKind() != wkChild || W->WinHandle() != C.window) return false;
    if (W->GeometryRequestedAfter(C.serial)) return true;
    if (C.x != W->Left() || C.y != W->Top() || C.width != W->Width() || C.height != W->Height()) return false;
    W->NoteNativeSize(C.width, C.height, C.serial);
    return true;
}

void OnConfigure(XEvent& E)
{
    if (IsOwnEcho(FindWindowBySurvivingHandle(E.xconfigure.window), E.xconfigure)) return;
    TakeLatest(E, ConfigureNotify);
    const XConfigureEvent& C = E.xconfigure;
    TzvlX11Window* W = FindWindowBySurvivingHandle(C.window);
    if (!W) return;
    if (W->WinHandle() == C.window) W->NoteNativeSize(C.width, C.height, C.serial);
    TzvlMsgParams P;
    P.Rect.Init(C.x, C.y, C.width, C.height);
    if (W->WindowKind() != wkChild) {
        // A managed window sits inside the window manager's frame: report where the frame is.
        if (const Window Frame = FindFrameWindow(C.window)) {
            TErrorTrap Trap;
            Window Root = 0;
            int FX = 0, FY = 0;
            unsigned FW = 0, FH = 0, Border = 0, Depth = 0;
            if (XGetGeometry(App().Dpy, Frame, &Root, &FX, &FY, &FW, &FH, &Border, &Depth) && !Trap.Failed()) {
                P.Rect.Left = FX;
                P.Rect.Top = FY;
            }
        }
    }
    if (P.Rect.Width != W->Width() || P.Rect.Height != W->Height()) Post(W, ZVL_MSG_RESIZE, P);
    if (P.Rect.Left != W->Left() || P.Rect.Top != W->Top()) Post(W, ZVL_MSG_MOVE, P);
}

void OnClientMessage(TzvlX11Application& A, XEvent& E)
{
    TAppData& X = App();
    TzvlX11Window* W = FindWindow(E.xclient.window);
    if (!W) return;
    if (E.xclient.message_type != X.xaWM_PROTOCOLS) {
        if (X.DragAndDropHandler) X.DragAndDropHandler(E);
        return;
    }
    const Atom Protocol = static_cast<Atom>(E.xclient.data.l[0]);
    if (Protocol && Protocol == X.NetLayer->Atom(zvl::naWmPing)) {
        X.NetLayer->ReplyPing(&E);
    } else if (Protocol == X.xaWM_DELETE_WINDOW) {
        if (!InputBlockedByModal(&A, W)) Post(W, ZVL_MSG_CLOSE, TzvlMsgParams());
    }
}

void OnSelection(XEvent& E)
{
    TAppData& X = App();
    if (E.type == SelectionClear) {
        if (E.xselectionclear.selection == X.xaCLIPBOARD && X.ClipboardHandler) X.ClipboardHandler(E);
        return;
    }
    if (X.DragAndDropHandler && X.DragAndDropHandler(E)) return;
    if (X.ClipboardHandler) X.ClipboardHandler(E);
}

void Unhandled(int Type)
{
    std::string Line = "Zorvel/X11: Unhandled X11 event received: " + EventTypeName(Type) + "\n";
    std::fputs(Line.c_str(), stdout);
    std::fflush(stdout);
}

} // namespace

std::string EventTypeName(int Type)
{
    static const char* const Names[] = {
        "KeyPress", "KeyRelease", "ButtonPress", "ButtonRelease", "MotionNotify", "EnterNotify",
        "LeaveNotify", "FocusIn", "FocusOut", "KeymapNotify", "Expose", "GraphicsExpose", "NoExpose",
        "VisibilityNotify", "CreateNotify", "DestroyNotify", "UnmapNotify", "MapNotify", "MapRequest",
        "ReparentNotify", "ConfigureNotify", "ConfigureRequest", "GravityNotify", "ResizeRequest",
        "CirculateNotify", "CirculateRequest", "PropertyNotify", "SelectionClear", "SelectionRequest",
        "SelectionNotify", "ColormapNotify", "ClientMessage", "MappingNotify"};
    if (Type >= 2 && Type <= 34) return Names[Type - 2];
    return "#" + std::to_string(Type);
}

KeySym LookupKey(XKeyEvent& E)
{
    TAppData& X = App();
    KeySym Sym = NoSymbol;
    Status St = XLookupNone;
    X.KeyText.assign(20, '\0');
    int Len = Xutf8LookupString(X.InputContext, &E, X.KeyText.data(), static_cast<int>(X.KeyText.size()), &Sym, &St);
    if (St == XBufferOverflow) {
        X.KeyText.assign(static_cast<std::size_t>(Len), '\0');
        Len = Xutf8LookupString(X.InputContext, &E, X.KeyText.data(), Len, &Sym, &St);
    }
    X.KeyText.resize(Len > 0 && St != XBufferOverflow ? static_cast<std::size_t>(Len) : 0);
    X.LookupStatus = St;
    return Sym;
}

void TranslateEvent(TzvlX11Application& A, XEvent& E)
{
    if (E.type < KeyPress) return;
    switch (E.type) {
    case KeyPress: return OnKeyPress(A, E.xkey);
    case KeyRelease: return OnKeyRelease(A, E.xkey);
    case ButtonPress: return OnButtonPress(A, E.xbutton);
    case ButtonRelease: return OnButtonRelease(A, E);
    case MotionNotify: return OnMotion(A, E);
    case EnterNotify: return PostPlain(E.xcrossing.window, ZVL_MSG_MOUSEENTER);
    case LeaveNotify: return PostPlain(E.xcrossing.window, ZVL_MSG_MOUSEEXIT);
    case FocusIn: return PostPlain(E.xfocus.window, ZVL_MSG_ACTIVATE);
    case FocusOut: return PostPlain(E.xfocus.window, ZVL_MSG_DEACTIVATE);
    case Expose:
    case GraphicsExpose: return OnExpose(E);
    case NoExpose:
    case ReparentNotify: return;
    case DestroyNotify:
        if (TzvlX11Window* W = FindWindowBySurvivingHandle(E.xdestroywindow.window)) {
            W->NativeWindowDestroyed(E.xdestroywindow.window);
            UnregisterWindow(W);
        }
        return;
    case UnmapNotify:
        // An unmap from before our last map of the window (a row of child changes) is over.
        if (TzvlX11Window* W = FindWindowBySurvivingHandle(E.xunmap.window); W && !W->MapRequestedAfter(E.xunmap.serial))
            W->SetMapped(false);
        return;
    case MapNotify:
        if (TzvlX11Window* W = FindWindow(E.xmap.window)) {
            W->SetMapped(true);
            // Without a window manager nobody else gives a new modal form the keyboard.
            if (W->WindowKind() == wkModal && A.TopModalForm() == W) W->FocusNativeWindow();
        }
        return;
    case ConfigureNotify: return OnConfigure(E);
    case SelectionClear:
    case SelectionRequest:
    case SelectionNotify: return OnSelection(E);
    case ClientMessage: return OnClientMessage(A, E);
    case MappingNotify:
        // Key lookups must see the new keyboard map.
        XRefreshKeyboardMapping(&E.xmapping);
        return Unhandled(E.type);
    default: return Unhandled(E.type);
    }
}

} // namespace zvl::x11

using namespace zvl::x11;

namespace {

bool WaitForEvent(TzvlX11Application& A, Display* D, std::int32_t ATimeout)
{
    if (A.OnIdle) {
        A.OnIdle(&A);
        // The handler may have talked to the server, queued messages or set a timer.
        if (XPending(D) > 0) return true;
    }
    // Asleep until the connection has data or a timer is due; messages
    // already queued are delivered first.
    const std::int32_t Wait = zvl::QueuedMessageCount() > 0 ? 0 : TurnWait(ATimeout);
    pollfd P{ConnectionNumber(D), POLLIN, 0};
    return poll(&P, 1, Wait) > 0 && XPending(D) > 0;
}

} // namespace

void TzvlX11Application::NativeWaitEvent(std::int32_t ATimeout)
{
    Display* D = X11().Dpy;
    if (!D) return;
    ForgetFailedWindows();
    XFlush(D);
    // Events already read need no look at the connection (a read per turn
    // adds up over a burst of exposures).
    if (XEventsQueued(D, QueuedAlready) == 0 && XPending(D) == 0 && !WaitForEvent(*this, D, ATimeout)) return;
    XEvent E;
    XNextEvent(D, &E);
    if (X11().RawEventFilter && X11().RawEventFilter(E)) return;
    TranslateEvent(*this, E);
}

TNativeWindow FindFrameWindow(TNativeWindow AWindow)
{
    if (!Application() || !AWindow) return 0;
    Display* D = App().Dpy;
    TErrorTrap Trap;  // the window may be gone already
    Window Cur = AWindow;
    for (;;) {
        Window Root = 0, Parent = 0;
        Window* Children = nullptr;
        unsigned N = 0;
        if (!XQueryTree(D, Cur, &Root, &Parent, &Children, &N)) return 0;
        if (Children) XFree(Children);
        if (!Parent) return 0;
        if (Parent == Root) return Cur;
        Cur = Parent;
    }
}

namespace {

bool WmStateOf(Display* D, Window W)
{
    Atom Type = None;
    int Format = 0;
    unsigned long Count = 0, After = 0;
    unsigned char* Data = nullptr;
    const int R =
        XGetWindowProperty(D, W, App().xaWM_STATE, 0, 0, False, AnyPropertyType, &Type, &Format, &Count, &After, &Data);
    if (Data) XFree(Data);
    return R == Success && Type != None;
}

Window ClientAt(Display* D, Window W, int X, int Y)
{
    XWindowAttributes A;
    if (!XGetWindowAttributes(D, W, &A) || A.map_state == IsUnmapped) return 0;
    if (X < A.x || Y < A.y || X >= A.x + A.width || Y >= A.y + A.height) return 0;
    if (WmStateOf(D, W)) return W;
    Window Root = 0, Parent = 0;
    Window* Children = nullptr;
    unsigned N = 0;
    if (!XQueryTree(D, W, &Root, &Parent, &Children, &N) || !Children) return 0;
    Window Found = 0;
    // XQueryTree lists the children bottom-most first.
    for (unsigned I = N; I-- > 0 && !Found;) Found = ClientAt(D, Children[I], X - A.x, Y - A.y);
    XFree(Children);
    return Found ? Found : W;
}

} // namespace

bool HasWmState(TNativeWindow AWindow)
{
    if (!Application() || !AWindow) return false;
    TErrorTrap Trap;
    return WmStateOf(App().Dpy, AWindow);
}

TNativeWindow ClientWindowAt(TNativeWindow AWindow, std::int32_t X, std::int32_t Y)
{
    if (!Application() || !AWindow) return 0;
    TErrorTrap Trap;  // other programs' windows come and go
    return ClientAt(App().Dpy, AWindow, X, Y);
}

void SetClassHint(TNativeWindow AWindow)
{
    if (!Application() || !AWindow) return;
    std::string Name = ExecutableBaseName();
    std::string Class = ApplicationNameText();
    XClassHint Hint;
    Hint.res_name = Name.data();
    Hint.res_class = Class.data();
    XSetClassHint(App().Dpy, AWindow, &Hint);
}

std::string ReadLinkTarget(const std::string& APath)
{
    char Buf[1024];
    const ssize_t N = readlink(APath.c_str(), Buf, sizeof Buf);
    return N > 0 ? std::string(Buf, static_cast<std::size_t>(N)) : std::string();
}
