// zvl_x11: the X11 back end of the application and of windows. This header
// shows opaque handles only; the Xlib side lives in the .cpp files and in
// the private zvl_xlib_app.h.
#pragma once

#include "zvl_base.h"
#include "zvl_keys.h"

#include <cstdint>
#include <list>
#include <string>
#include <vector>

namespace zvl::x11 {
using TNativeWindow = std::uintptr_t;  // an XID, opaque here
struct TAppData;
// One round trip on the program's connection: every request sent so far has
// been carried out when it returns (for tests that read the server's state).
void SyncDisplay();
} // namespace zvl::x11

class TzvlX11Application : public TzvlApplicationBase {
    using Base = TzvlApplicationBase;

public:
    TzvlX11Application();
    ~TzvlX11Application() override;

    TStringList* NativeFontFamilies() override;
    void NativeWaitEvent(std::int32_t ATimeout) override;
    bool NativeEventsPending() override;
    std::int32_t QueryScreenWidth() override;
    std::int32_t QueryScreenHeight() override;
    std::uint32_t QueryScreenPixel(std::int32_t X, std::int32_t Y) override;
    std::int32_t QueryDpiX() override;
    std::int32_t QueryDpiY() override;
    void Flush() override;

    // The connection and its state, for the back-end units.
    zvl::x11::TAppData& X11() const { return *FX; }
    // The application is going: the display closes once its forms are freed.
    void BeginClosing();
    // True from a fully successful OpenDisplay until CloseDisplay.
    bool DisplayOpen() const { return FDisplayOpen; }

protected:
    // The X11 part of creation: opens the display (ADisplayName, or the
    // default when empty), reads the screen, interns the atoms and opens the
    // input method. Raises when the display cannot be opened; IsInitialized
    // tells whether everything opened.
    void OpenDisplay(const std::string& ADisplayName);

private:
    void OpenInputMethod();
    void CloseDisplay();

    zvl::x11::TAppData* FX;
    bool FDisplayOpen = false;
};

class TzvlX11Window : public TzvlWindowBase {
    using Base = TzvlWindowBase;

public:
    TzvlX11Window(TComponent* AOwner, TzvlWindowKind AKind);
    ~TzvlX11Window() override;

    bool HasNativeWindow() const override { return FWinHandle != 0; }
    void SyncWindowGeometry() override;
    void CreateNativeWindow(TzvlWindowBase* AParent) override;
    void DestroyNativeWindow() override;
    void UnregisterNativeWindow() override;
    void SetNativeVisible(bool AVisible) override;
    void MoveNativeWindow(std::int32_t X, std::int32_t Y) override;
    TPoint NativeToScreen(TzvlWindowBase* ASource, TPoint P) override;
    void SetNativeTitle(const std::string& ATitle) override;
    void ApplyMouseCursor() override;
    void SetNativeDropTarget(bool AValue) override;
    TzvlWindowState GetWindowState() override;
    void FocusNativeWindow() override;
    void GrabPointer() override;
    void UngrabPointer() override;
    void RaiseWindow() override;
    void ApplyFullScreen(bool AValue) override;
    void BeginChildChanges() override;
    void EndChildChanges() override;

    // The window icon as width, height and width x height ARGB pixels in row
    // order; empty for none. Forms give the image their IconName names.
    virtual std::vector<std::uint32_t> NativeIconData() const { return {}; }

    zvl::x11::TNativeWindow WinHandle() const { return FWinHandle; }
    // Kept after the X window is destroyed, to recognise its late events.
    zvl::x11::TNativeWindow SurvivingHandle() const { return FSurvivingHandle; }
    bool IsMapped() const { return (FMapState & 1u) != 0; }
    // Whether the server's report of an unmap is older than our last map of it.
    bool MapRequestedAfter(unsigned long ASerial) const;
    // The server destroyed the X window (another client did, or its parent
    // went): forget the handle so that showing again makes a new one.
    void NativeWindowDestroyed(zvl::x11::TNativeWindow AHandle);
    void SetMapped(bool Value) { FMapState = Value ? (FMapState | 1u) : (FMapState & ~1u); }

    // The size of the X window as last asked for or reported by the server
    // (ConfigureNotify), so that no paint pass needs to ask for it.
    std::int32_t NativeWidth() const { return FNativeWidth; }
    std::int32_t NativeHeight() const { return FNativeHeight; }
    // A ConfigureNotify with the server's last processed request: a size
    // that the requests after it have already replaced is ignored.
    void NoteNativeSize(std::int32_t AWidth, std::int32_t AHeight, unsigned long ASerial);
    // Whether a move or resize of this window was asked for after the server
    // had carried out request ASerial.
    bool GeometryRequestedAfter(unsigned long ASerial) const;
    // The whole window was painted by request ASerial (a copy of the back
    // buffer that covers it): what the server exposed before is repainted.
    void NoteWholePaint(unsigned long ASerial);
    bool PaintedWholeAfter(unsigned long ASerial) const;

    // While it lives, the descendants' X windows are not destroyed one by
    // one: the server takes them with this window's own, in one request.
    // Should this window's X window survive the scope, the skipped ones go then.
    class TTreeRelease {
    public:
        explicit TTreeRelease(TzvlX11Window& AWindow);
        ~TTreeRelease();
        TTreeRelease(const TTreeRelease&) = delete;
        TTreeRelease& operator=(const TTreeRelease&) = delete;

    private:
        TzvlX11Window& FWindow;
        zvl::x11::TNativeWindow FHandle;
    };

private:
    friend struct TzvlX11WindowAccess;
    void SetTopLevelProperties();
    void SetSizeHints();
    void SetModalOwner();
    void ForgetNativeChildren();
    void SetHandle(zvl::x11::TNativeWindow AHandle);
    void LinkToNativeParent(TzvlX11Window* AParent);
    void UnlinkFromNativeParent();
    // Destroys the X window, or leaves it to the parent's row of changes.
    void DestroyXWindow(zvl::x11::TNativeWindow AHandle);
    void MapXWindow();
    // Mapped, or to be mapped, and no unmap asked for since.
    bool WantsMapped() const { return IsMapped() && !FUnmapAsked; }
    bool AllChildrenWantMapped() const;

    bool FDropTargetPending = false;
    std::uint32_t FMapState = 0;
    zvl::x11::TNativeWindow FWinHandle = 0;
    zvl::x11::TNativeWindow FSurvivingHandle = 0;
    // The X window this one was made in; 0 for a top-level window.
    zvl::x11::TNativeWindow FNativeParent = 0;
    std::int32_t FNativeWidth = 0;
    std::int32_t FNativeHeight = 0;
    // Serial of the last request that set the size.
    unsigned long FSizeSerial = 0;
    // Serial of the last request that moved or resized it.
    unsigned long FGeometrySerial = 0;
    // Serial of the last copy that painted the whole window; 0 for none yet.
    unsigned long FWholePaintSerial = 0;
    unsigned long FMapSerial = 0;
    bool FUnmapAsked = false;
    // A row of child changes is open (its depth); the children's X windows
    // to destroy at its end. A held map is marked on the child itself.
    std::int32_t FChildChanges = 0;
    std::vector<zvl::x11::TNativeWindow> FHeldDestroys;
    bool FMapHeld = false;
    // The windows made inside this one's X window while they have theirs:
    // a list threaded through the children, so that no walk sees others.
    TzvlX11Window* FNativeParentWindow = nullptr;
    TzvlX11Window* FFirstNativeChild = nullptr;
    TzvlX11Window* FPrevNativeSibling = nullptr;
    TzvlX11Window* FNextNativeSibling = nullptr;
    // Place in the lookup list while registered.
    bool FRegistered = false;
    std::list<TzvlX11Window*>::iterator FLookupPos;
};

namespace zvl::x11 {
// The windows that have a native window now, in the order they got it.
std::vector<TzvlX11Window*> NativeWindows();
} // namespace zvl::x11

// Toolkit key code of an X key symbol; kcUnknown ($FFFF) when there is none.
TzvlKeyCode KeysymToKeyCode(unsigned long AKeySym);
// Shift state of an X modifier and button state.
TShiftState StateToShiftState(unsigned int AState);
// The ancestor of a window that is a direct child of the root (the window
// manager's frame); 0 when the tree cannot be read.
zvl::x11::TNativeWindow FindFrameWindow(zvl::x11::TNativeWindow AWindow);
bool HasWmState(zvl::x11::TNativeWindow AWindow);
// The client window (one with WM_STATE) at X, Y relative to AWindow's parent; 0 for none.
zvl::x11::TNativeWindow ClientWindowAt(zvl::x11::TNativeWindow AWindow, std::int32_t X, std::int32_t Y);
// WM_CLASS: the executable's base name and the application name.
void SetClassHint(zvl::x11::TNativeWindow AWindow);
// The target of a symbolic link; empty when the path is not one.
std::string ReadLinkTarget(const std::string& APath);
