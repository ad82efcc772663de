// X11 windows: lazy creation with the ICCCM, EWMH and Motif properties,
// geometry, titles, cursors, focus and the lookup from X window to window.
// Toolkit headers come before Xlib's, whose macros (Always, DisplayWidth)
// would otherwise rewrite their names.
#include "rtl_exceptions.h"
#include "zvl_netlayer_x11.h"
#include "zvl_utf8.h"
#include "zvl_utils.h"
#include "zvl_x11_errors.h"

#include "zvl_xlib_app.h"

#include <X11/Xatom.h>
#include <X11/cursorfont.h>
#undef DisplayWidth
#undef DisplayHeight

#include <algorithm>
#include <list>
#include <unistd.h>
#include <unordered_map>
#include <vector>

// The lookup's private access to the windows' bookkeeping.
struct TzvlX11WindowAccess {
    static bool& Registered(TzvlX11Window* W) { return W->FRegistered; }
    static std::list<TzvlX11Window*>::iterator& Pos(TzvlX11Window* W) { return W->FLookupPos; }
};

namespace zvl::x11 {

namespace {
// Registered windows in the order they got an X window, and two indexes:
// by the live handle and by the surviving one. Events look windows up by
// handle one at a time, so every step here is constant time.
struct TLookup {
    std::list<TzvlX11Window*> Order;
    std::unordered_map<Window, TzvlX11Window*> ByHandle;
    std::unordered_map<Window, TzvlX11Window*> BySurvivor;
};

TLookup& Lookup()
{
    static auto* L = new TLookup;
    return *L;
}

void Unindex(std::unordered_map<Window, TzvlX11Window*>& Map, Window Handle, TzvlX11Window* W)
{
    if (!Handle) return;
    auto It = Map.find(Handle);
    if (It != Map.end() && It->second == W) Map.erase(It);
}

// Windows whose descendants' X windows go with their own: innermost last.
std::vector<Window>& TreesGoing()
{
    static auto* L = new std::vector<Window>;
    return *L;
}

// Child windows whose destroy was left to an ancestor of theirs, per tree
// being released, for the case that the ancestor's window stays after all.
std::vector<std::vector<Window>>& SkippedDestroys()
{
    static auto* L = new std::vector<std::vector<Window>>;
    return *L;
}

// The icon of every top-level window in its WM hints: a window with a title bar.
constexpr unsigned char IconBits[] = {
    0xff, 0xff, 0x01, 0x80, 0xfd, 0xbf, 0x01, 0x80, 0xff, 0xff, 0x01, 0x80,
    0x01, 0x80, 0x79, 0x9e, 0x49, 0x92, 0x79, 0x9e, 0x01, 0x80, 0xf9, 0x9f,
    0x01, 0x80, 0x01, 0x80, 0x01, 0x80, 0xff, 0xff};

bool Alive() { return Application() && App().Dpy; }

// Destroys an X window unless an ancestor's destroy takes it along.
void DestroyUnlessTreeGoes(Window Handle, Window NativeParent)
{
    auto& Going = TreesGoing();
    const auto It = NativeParent ? std::find(Going.rbegin(), Going.rend(), NativeParent) : Going.rend();
    if (It != Going.rend()) {
        // Noted with the parent's tree: should the parent stay, it goes then.
        SkippedDestroys()[static_cast<std::size_t>(Going.rend() - It - 1)].push_back(Handle);
        return;
    }
    if (!App().Closing) XDestroyWindow(App().Dpy, Handle);
}

} // namespace

void RegisterWindow(TzvlX11Window* W)
{
    bool& Registered = TzvlX11WindowAccess::Registered(W);
    if (Registered) return;
    TLookup& L = Lookup();
    TzvlX11WindowAccess::Pos(W) = L.Order.insert(L.Order.end(), W);
    Registered = true;
    if (W->WinHandle()) L.ByHandle[W->WinHandle()] = W;
    if (W->SurvivingHandle()) L.BySurvivor[W->SurvivingHandle()] = W;
}

void UnregisterWindow(TzvlX11Window* W)
{
    bool& Registered = TzvlX11WindowAccess::Registered(W);
    if (!Registered) return;
    TLookup& L = Lookup();
    L.Order.erase(TzvlX11WindowAccess::Pos(W));
    Unindex(L.ByHandle, W->WinHandle(), W);
    Unindex(L.BySurvivor, W->SurvivingHandle(), W);
    Registered = false;
}

std::vector<TzvlX11Window*> NativeWindows()
{
    const auto& O = Lookup().Order;
    return std::vector<TzvlX11Window*>(O.begin(), O.end());
}

TzvlX11Window* FindWindow(Window Handle)
{
    if (!Handle) return nullptr;
    const auto& M = Lookup().ByHandle;
    auto It = M.find(Handle);
    return It == M.end() ? nullptr : It->second;
}

TzvlX11Window* FindWindowBySurvivingHandle(Window Handle)
{
    if (!Handle) return nullptr;
    const auto& M = Lookup().BySurvivor;
    auto It = M.find(Handle);
    return It == M.end() ? nullptr : It->second;
}

void ForgetFailedWindows()
{
    if (!HasFailedResources()) return;
    for (const unsigned long Handle : TakeFailedResources())
        if (TzvlX11Window* W = FindWindowBySurvivingHandle(Handle)) {
            W->NativeWindowDestroyed(Handle);
            UnregisterWindow(W);
        }
}

} // namespace zvl::x11

using namespace zvl::x11;

TzvlX11Window::TzvlX11Window(TComponent* AOwner, TzvlWindowKind AKind) : TzvlWindowBase(AOwner, AKind) {}

TzvlX11Window::~TzvlX11Window()
{
    // A window freed while shown takes its X window with it.
    if (FWinHandle) {
        const Window Handle = FWinHandle;
        ForgetNativeChildren();
        DestroyXWindow(Handle);
    }
    SetHandle(0);
    // Children whose windows already went keep no link to this object.
    while (FFirstNativeChild) FFirstNativeChild->UnlinkFromNativeParent();
    zvl::x11::UnregisterWindow(this);
}

void TzvlX11Window::DestroyXWindow(TNativeWindow AHandle)
{
    if (!Alive()) return;
    // Mapped, it would make the server go over all its siblings: the row does it for many at once.
    TzvlX11Window* P = FNativeParentWindow;
    if (P && P->FChildChanges > 0 && WantsMapped()) {
        P->FHeldDestroys.push_back(AHandle);
        return;
    }
    DestroyUnlessTreeGoes(AHandle, FNativeParent);
}

void TzvlX11Window::SetHandle(TNativeWindow AHandle)
{
    if (!AHandle) UnlinkFromNativeParent();
    if (AHandle == FWinHandle) return;
    // Held destroys went with the old X window; a held map has nothing left to map.
    FHeldDestroys.clear();
    FMapHeld = false;
    if (FRegistered) {
        auto& M = Lookup().ByHandle;
        Unindex(M, FWinHandle, this);
        if (AHandle) M[AHandle] = this;
    }
    FWinHandle = AHandle;
}

void TzvlX11Window::LinkToNativeParent(TzvlX11Window* AParent)
{
    UnlinkFromNativeParent();
    if (!AParent) return;
    FNativeParentWindow = AParent;
    FNextNativeSibling = AParent->FFirstNativeChild;
    if (FNextNativeSibling) FNextNativeSibling->FPrevNativeSibling = this;
    AParent->FFirstNativeChild = this;
}

void TzvlX11Window::UnlinkFromNativeParent()
{
    if (!FNativeParentWindow) return;
    if (FPrevNativeSibling) FPrevNativeSibling->FNextNativeSibling = FNextNativeSibling;
    else FNativeParentWindow->FFirstNativeChild = FNextNativeSibling;
    if (FNextNativeSibling) FNextNativeSibling->FPrevNativeSibling = FPrevNativeSibling;
    FNativeParentWindow = FPrevNativeSibling = FNextNativeSibling = nullptr;
}

void TzvlX11Window::SyncWindowGeometry()
{
    if (!FWinHandle) return;
    FNativeWidth = std::max(1, Width());
    FNativeHeight = std::max(1, Height());
    FSizeSerial = FGeometrySerial = NextRequest(App().Dpy);
    XMoveResizeWindow(App().Dpy, FWinHandle, Left(), Top(), static_cast<unsigned>(FNativeWidth),
                      static_cast<unsigned>(FNativeHeight));
}

bool TzvlX11Window::GeometryRequestedAfter(unsigned long ASerial) const
{
    return static_cast<long>(FGeometrySerial - ASerial) > 0;
}

void TzvlX11Window::NoteWholePaint(unsigned long ASerial) { FWholePaintSerial = ASerial; }

bool TzvlX11Window::PaintedWholeAfter(unsigned long ASerial) const
{
    return FWholePaintSerial != 0 && static_cast<long>(FWholePaintSerial - ASerial) > 0;
}

void TzvlX11Window::NoteNativeSize(std::int32_t AWidth, std::int32_t AHeight, unsigned long ASerial)
{
    // Serials wrap around; the difference tells which came later.
    if (static_cast<long>(ASerial - FSizeSerial) < 0) return;
    FNativeWidth = AWidth;
    FNativeHeight = AHeight;
}

TzvlX11Window::TTreeRelease::TTreeRelease(TzvlX11Window& AWindow) : FWindow(AWindow), FHandle(AWindow.FWinHandle)
{
    if (!FHandle) return;
    TreesGoing().push_back(FHandle);
    SkippedDestroys().emplace_back();
}

TzvlX11Window::TTreeRelease::~TTreeRelease()
{
    if (!FHandle) return;
    TreesGoing().pop_back();
    std::vector<Window> Skipped = std::move(SkippedDestroys().back());
    SkippedDestroys().pop_back();
    // The window stayed (an exception, or it was never freed): its children go one by one.
    if (FWindow.FWinHandle == FHandle && Alive())
        for (Window W : Skipped) XDestroyWindow(App().Dpy, W);
}

void TzvlX11Window::CreateNativeWindow(TzvlWindowBase* AParent)
{
    if (FWinHandle || !Alive()) return;
    TAppData& X = App();
    Display* D = X.Dpy;
    const bool TopLevel = !AParent || WindowKind() == wkModal || WindowKind() == wkPopup;
    Window ParentHandle = X.Root;
    if (!TopLevel) {
        auto* P = dynamic_cast<TzvlX11Window*>(AParent);
        ParentHandle = P ? P->WinHandle() : 0;
    }

    XSetWindowAttributes Attr{};
    unsigned long AttrMask = 0;
    if (WindowKind() == wkPopup || WindowFlags().Contains(wfOverrideRedirect)) {
        Attr.override_redirect = True;
        AttrMask |= CWOverrideRedirect;
    }
    // The events are chosen with the creation: one request less per window.
    Attr.event_mask = KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask | EnterWindowMask |
                      LeaveWindowMask | PointerMotionMask | ButtonMotionMask | ExposureMask | StructureNotifyMask |
                      FocusChangeMask;
    AttrMask |= CWEventMask;
    PrepareWindowAttributes();
    const bool Managed = WindowKind() == wkTopLevel && !WindowFlags().Contains(wfOverrideRedirect);
    if (Managed && !X.ClientLeader) {
        X.ClientLeader = XCreateSimpleWindow(D, X.Root, 0, 0, 1, 1, 0, 0, 0);
        SetClassHint(X.ClientLeader);
        X.xaWM_CLIENT_LEADER = XInternAtom(D, "WM_CLIENT_LEADER", False);
    }

    Window W = 0;
    const unsigned long CreateSerial = NextRequest(D);
    FNativeWidth = std::max(1, Width());
    FNativeHeight = std::max(1, Height());
    if (ParentHandle)
        W = XCreateWindow(D, ParentHandle, Left(), Top(), static_cast<unsigned>(FNativeWidth),
                          static_cast<unsigned>(FNativeHeight), 0, CopyFromParent, InputOutput, X.DefaultVisual,
                          AttrMask, &Attr);
    if (!W) throw EZorvelException("Zorvel/X11: Failed to create window " + ClassName());
    // Nothing waits for the server: should the creation fail, its error
    // is matched to this request by serial and the window forgets it.
    WatchRequest(D, CreateSerial, W);
    FSizeSerial = FGeometrySerial = CreateSerial;
    if (FRegistered) {
        // A new life: the old surviving handle names nothing of ours any more.
        auto& M = Lookup().BySurvivor;
        Unindex(M, FSurvivingHandle, this);
        M[W] = this;
    }
    FSurvivingHandle = W;
    SetHandle(W);
    FNativeParent = TopLevel ? 0 : ParentHandle;
    if (!TopLevel) LinkToNativeParent(dynamic_cast<TzvlX11Window*>(AParent));

    if (TopLevel) SetTopLevelProperties();
    SetSizeHints();
    if (WindowKind() != wkChild) X.NetLayer->AddWMProtocol(W, X.xaWM_DELETE_WINDOW);
    if (WindowKind() == wkModal && TopLevel) SetModalOwner();
    // Bit 9 is the popup-menu type; bit 5 would announce the menu as a splash screen.
    if (WindowKind() == wkPopup && WindowFlags().Contains(wfPopupMenuType)) X.NetLayer->SetWindowType(W, 1u << 9);
    if ((WindowKind() == wkTopLevel || WindowKind() == wkModal) && WindowFlags().Contains(wfBorderless) &&
        !WindowFlags().Contains(wfOverrideRedirect)) {
        // Flags 2: only the decorations are given, and there are none.
        long Motif[5] = {2, 0, 0, 0, 0};
        XChangeProperty(D, W, X.xaMOTIF_WM_HINTS, X.xaMOTIF_WM_HINTS, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(Motif), 5);
    }
    InitNativeWindow();
    zvl::x11::RegisterWindow(this);
}

void TzvlX11Window::SetTopLevelProperties()
{
    TAppData& X = App();
    Display* D = X.Dpy;
    const Window W = FWinHandle;
    const bool Managed = WindowKind() == wkTopLevel && !WindowFlags().Contains(wfOverrideRedirect);

    XWMHints Hints{};
    Hints.flags = IconPixmapHint;
    if (!X.IconPixmap) X.IconPixmap = XCreateBitmapFromData(D, X.Root, reinterpret_cast<const char*>(IconBits), 16, 16);
    Hints.icon_pixmap = X.IconPixmap;
    if (Managed) {
        Hints.flags |= WindowGroupHint;
        Hints.window_group = X.ClientLeader;
    }
    XSetWMProperties(D, W, nullptr, nullptr, nullptr, 0, nullptr, &Hints, nullptr);
    if (Managed) {
        SetClassHint(W);
        long Leader = static_cast<long>(X.ClientLeader);
        XChangeProperty(D, W, X.xaWM_CLIENT_LEADER, XA_WINDOW, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(&Leader), 1);
    }
    X.NetLayer->SetWindowPID(W, static_cast<std::uint32_t>(getpid()));
    X.NetLayer->EnablePing(W);
    if (FDropTargetPending) SetNativeDropTarget(true);

    const std::vector<std::uint32_t> Icon = NativeIconData();
    if (X.xaNET_WM_ICON && Icon.size() >= 2) {
        std::vector<long> Data(Icon.begin(), Icon.end());  // format 32 travels as long
        XChangeProperty(D, W, X.xaNET_WM_ICON, XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(Data.data()), static_cast<int>(Data.size()));
    }
}

void TzvlX11Window::SetSizeHints()
{
    TzvlX11Application* A = Application();
    XSizeHints* H = XAllocSizeHints();
    if (!WindowFlags().Contains(wfAutoPosition)) H->flags |= PPosition;
    // Divisions truncate toward zero, as the placement rules are written.
    if (WindowFlags().Contains(wfScreenCenter)) {
        PlaceAt((A->DisplayWidth() - Width()) / 2, (A->DisplayHeight() - Height()) / 2);
        XMoveWindow(App().Dpy, FWinHandle, Left(), Top());
    } else if (WindowFlags().Contains(wfOneThirdDown)) {
        PlaceAt((A->DisplayWidth() - Width()) / 2, (A->DisplayHeight() - Height()) / 3);
        XMoveWindow(App().Dpy, FWinHandle, Left(), Top());
    }
    H->x = Left();
    H->y = Top();
    H->flags |= PMinSize | PMaxSize;
    if (WindowKind() != wkChild && WindowFlags().Contains(wfSizeable)) {
        H->min_width = MinWidth();
        H->min_height = MinHeight();
        H->max_width = MaxWidth() > 0 ? MaxWidth() : A->DisplayWidth();
        H->max_height = MaxHeight() > 0 ? MaxHeight() : A->DisplayHeight();
    } else {
        H->min_width = H->max_width = Width();
        H->min_height = H->max_height = Height();
    }
    // The window manager reads size hints of top-level windows only.
    if (WindowKind() != wkChild) XSetWMNormalHints(App().Dpy, FWinHandle, H);
    XFree(H);
}

void TzvlX11Window::SetModalOwner()
{
    TzvlX11Application* A = Application();
    auto* Owner = dynamic_cast<TzvlX11Window*>(A->PreviousModalForm());
    if (!Owner) {
        Owner = dynamic_cast<TzvlX11Window*>(A->MainForm());
        if (Owner && !Owner->HasNativeWindow()) Owner = nullptr;
    }
    if (!Owner || !Owner->HasNativeWindow()) return;
    XSetTransientForHint(App().Dpy, FWinHandle, Owner->WinHandle());
    App().NetLayer->SetModalState(FWinHandle);
}

void TzvlX11Window::ForgetNativeChildren()
{
    // The server destroys them with this one; their handles would be stale.
    // The surviving handles stay, so their destroy events still find them.
    while (TzvlX11Window* W = FFirstNativeChild) {
        W->ForgetNativeChildren();
        W->SetHandle(0);  // unlinks it
        W->SetMapped(false);
    }
}

void TzvlX11Window::DestroyNativeWindow()
{
    if (FWinHandle) {
        const Window Handle = FWinHandle;
        ForgetNativeChildren();
        DestroyXWindow(Handle);
    } else {
        UnregisterNativeWindow();
    }
    SetHandle(0);
    SetMapped(false);
}

void TzvlX11Window::NativeWindowDestroyed(TNativeWindow AHandle)
{
    if (!FWinHandle || FWinHandle != AHandle) return;
    ForgetNativeChildren();
    SetHandle(0);
    SetMapped(false);
}

void TzvlX11Window::UnregisterNativeWindow() { zvl::x11::UnregisterWindow(this); }

void TzvlX11Window::SetNativeVisible(bool AVisible)
{
    if (AVisible) {
        EnsureNativeWindow();
        if (!FWinHandle) return;
        FUnmapAsked = false;
        if (FNativeParentWindow && FNativeParentWindow->FChildChanges > 0) FMapHeld = true;
        else MapXWindow();
        SetMapped(true);
        // A tree is shown children first: its top window's map sends it all,
        // so that the window exists for everyone once it is shown.
        if (WindowKind() != wkChild) XFlush(App().Dpy);
        if (WindowFlags().Contains(wfFullScreen)) App().NetLayer->SetFullScreen(FWinHandle, true);
    } else if (FMapHeld) {
        FMapHeld = false;
        SetMapped(false);
    } else if (FWinHandle && IsMapped()) {
        // The mark goes when the server reports the unmap.
        FUnmapAsked = true;
        XUnmapWindow(App().Dpy, FWinHandle);
    }
}

void TzvlX11Window::MoveNativeWindow(std::int32_t X, std::int32_t Y)
{
    if (!FWinHandle) return;
    FGeometrySerial = NextRequest(App().Dpy);
    XMoveWindow(App().Dpy, FWinHandle, X, Y);
}

TPoint TzvlX11Window::NativeToScreen(TzvlWindowBase* ASource, TPoint P)
{
    auto* Src = dynamic_cast<TzvlX11Window*>(ASource);
    if (!Src || !Src->WinHandle() || !Alive()) return P;
    int RX = P.X, RY = P.Y;
    Window Child = 0;
    XTranslateCoordinates(App().Dpy, Src->WinHandle(), App().Root, P.X, P.Y, &RX, &RY, &Child);
    return TPoint{RX, RY};
}

void TzvlX11Window::SetNativeTitle(const std::string& ATitle)
{
    if (!FWinHandle) return;
    Display* D = App().Dpy;
    // Malformed UTF-8 would leave the name empty or cut: each bad byte shows.
    std::string Buffer;
    const std::string& Title = Utf8Displayable(ATitle, Buffer);
    App().NetLayer->SetWindowName(FWinHandle, Title);
    // A text property in the ICCCM encodings: STRING when the title fits
    // Latin-1, COMPOUND_TEXT otherwise, so no title arrives garbled.
    char* List[1] = {const_cast<char*>(Title.c_str())};
    XTextProperty Prop{};
    if (Xutf8TextListToTextProperty(D, List, 1, XStdICCTextStyle, &Prop) < 0) return;
    XSetWMName(D, FWinHandle, &Prop);
    XSetWMIconName(D, FWinHandle, &Prop);
    XFree(Prop.value);
}

void TzvlX11Window::ApplyMouseCursor()
{
    if (!FWinHandle) {
        SetCursorPending(true);
        return;
    }
    static constexpr unsigned Glyphs[] = {
        XC_left_ptr, XC_arrow, XC_crosshair, XC_xterm, XC_sb_h_double_arrow, XC_sb_v_double_arrow,
        XC_bottom_right_corner, XC_bottom_left_corner, XC_top_right_corner, XC_top_left_corner,
        XC_fleur, XC_watch, XC_hand2, XC_target, XC_pirate};
    const auto Shape = static_cast<std::size_t>(Cursor());
    const unsigned Glyph = Shape < std::size(Glyphs) ? Glyphs[Shape] : XC_left_ptr;
    Display* D = App().Dpy;
    ::Cursor C = XCreateFontCursor(D, Glyph);
    XDefineCursor(D, FWinHandle, C);
    XFreeCursor(D, C);
    SetCursorPending(false);
}

void TzvlX11Window::SetNativeDropTarget(bool AValue)
{
    if (!FWinHandle) {
        FDropTargetPending = AValue;
        return;
    }
    FDropTargetPending = false;
    TAppData& X = App();
    if (AValue) {
        long Version = 4;
        XChangeProperty(X.Dpy, FWinHandle, X.xaXdndAware, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(&Version), 1);
    } else {
        XDeleteProperty(X.Dpy, FWinHandle, X.xaXdndAware);
    }
}

TzvlWindowState TzvlX11Window::GetWindowState()
{
    if (!FWinHandle) return StoredWindowState();
    TAppData& X = App();
    Atom Type = 0;
    int Format = 0;
    unsigned long Count = 0, After = 0;
    unsigned char* Data = nullptr;
    long State = -1;
    if (XGetWindowProperty(X.Dpy, FWinHandle, X.xaWM_STATE, 0, 1, False, AnyPropertyType, &Type, &Format, &Count,
                           &After, &Data) == Success &&
        Data) {
        if (Format == 32 && Count >= 1) State = reinterpret_cast<long*>(Data)[0];
        XFree(Data);
    }
    if (State == IconicState) return wsMinimized;
    if (State != NormalState) return StoredWindowState();
    TzvlNetWindowStates States = 0;
    if (X.NetLayer->GetWindowStates(FWinHandle, States)) {
        constexpr TzvlNetWindowStates MaxBoth = zvl::nwsMaximizedVert | zvl::nwsMaximizedHorz;
        if ((States & zvl::nwsFullScreen) || (States & MaxBoth) == MaxBoth) return wsMaximized;
    }
    return wsNormal;
}

void TzvlX11Window::FocusNativeWindow()
{
    // Not viewable yet gives BadMatch; the error handler only records it.
    if (FWinHandle) XSetInputFocus(App().Dpy, FWinHandle, RevertToParent, CurrentTime);
}

void TzvlX11Window::GrabPointer()
{
    if (!FWinHandle) return;
    XGrabPointer(App().Dpy, FWinHandle, False,
                 ButtonPressMask | ButtonReleaseMask | EnterWindowMask | LeaveWindowMask | PointerMotionMask |
                     ButtonMotionMask,
                 GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
}

void TzvlX11Window::UngrabPointer()
{
    if (Alive()) XUngrabPointer(App().Dpy, CurrentTime);
}

void TzvlX11Window::RaiseWindow()
{
    if (FWinHandle) XRaiseWindow(App().Dpy, FWinHandle);
}

void TzvlX11Window::ApplyFullScreen(bool AValue)
{
    Base::ApplyFullScreen(AValue);
    if (FWinHandle) App().NetLayer->SetFullScreen(FWinHandle, AValue);
}
