// zvl_base_window: the toolkit component and the platform-independent window.
// A window keeps its geometry, limits, kind, flags and cursor and marks what
// changed; the back end creates the native window lazily, on first show, and
// every native operation is a no-op (or a remembered request) until then.
#pragma once

#include "rtl_object.h"
#include "rtl_set.h"
#include "zvl_enums.h"
#include "zvl_rect.h"

#include <cstdint>
#include <string>

// The class library's component plus the help attributes every widget publishes.
class TzvlComponent : public TComponent {
    using Base = TComponent;

public:
    explicit TzvlComponent(TComponent* AOwner) : TComponent(AOwner) {}

    std::int32_t HelpContext() const { return FHelpContext; }
    const std::string& HelpKeyword() const { return FHelpKeyword; }
    THelpType HelpType() const { return FHelpType; }
    void SetHelpType(THelpType Value) { FHelpType = Value; }
    // Each makes its kind of help the current one, except while loading.
    virtual void SetHelpContext(std::int32_t Value);
    virtual void SetHelpKeyword(const std::string& Value);

private:
    std::int32_t FHelpContext = 0;
    std::string FHelpKeyword;
    THelpType FHelpType = htKeyword;
};

enum TzvlWindowKind : std::int32_t { wkChild, wkTopLevel, wkModal, wkPopup };

// Bit n of the set is value 1 << n: wfSizeable $1 ... wfOneThirdDown $100.
enum TzvlWindowFlag {
    wfSizeable, wfAutoPosition, wfScreenCenter, wfPopupMenuType, wfFullScreen,
    wfBorderless, wfUnblockable, wfOverrideRedirect, wfOneThirdDown
};
using TzvlWindowFlags = TSet<TzvlWindowFlag>;

enum TzvlCursorShape : std::int32_t {
    curDefault, curArrow, curCrosshair, curTextBeam, curSizeWE, curSizeNS,
    curCornerBottomRight, curCornerBottomLeft, curCornerTopRight, curCornerTopLeft,
    curMove, curBusy, curHand, curTarget, curForbidden
};

// The drawing surface of a window; it comes with the canvas unit.
class TzvlCanvasBase;

class TzvlWindowBase : public TzvlComponent {
    using Base = TzvlComponent;

public:
    // AKind is the kind a descendant asks for before the window decides
    // (popups and modal windows keep theirs).
    TzvlWindowBase(TComponent* AOwner, TzvlWindowKind AKind);

    std::int32_t Top() const { return FTop; }
    std::int32_t Left() const { return FLeft; }
    std::int32_t Width() const { return FWidth; }
    std::int32_t Height() const { return FHeight; }
    void SetTop(std::int32_t Value) { MoveTo(FLeft, Value); }
    void SetLeft(std::int32_t Value) { MoveTo(Value, FTop); }
    void SetWidth(std::int32_t Value) { ResizeTo(Value, FHeight); }
    void SetHeight(std::int32_t Value) { ResizeTo(FWidth, Value); }
    std::int32_t PrevTop() const { return FPrevTop; }
    std::int32_t PrevLeft() const { return FPrevLeft; }
    std::int32_t PrevWidth() const { return FPrevWidth; }
    std::int32_t PrevHeight() const { return FPrevHeight; }
    std::int32_t GetRightEdge() const { return static_cast<std::int32_t>(std::int64_t(FLeft) + FWidth - 1); }
    std::int32_t GetBottomEdge() const { return static_cast<std::int32_t>(std::int64_t(FTop) + FHeight - 1); }

    std::int32_t MinWidth() const { return FMinWidth; }
    std::int32_t MinHeight() const { return FMinHeight; }
    std::int32_t MaxWidth() const { return FMaxWidth; }
    std::int32_t MaxHeight() const { return FMaxHeight; }
    void SetMinWidth(std::int32_t Value) { FMinWidth = Value; }
    void SetMinHeight(std::int32_t Value) { FMinHeight = Value; }
    // 0 or less: no maximum.
    void SetMaxWidth(std::int32_t Value) { FMaxWidth = Value; }
    void SetMaxHeight(std::int32_t Value) { FMaxHeight = Value; }

    // Set while a change has not reached the native window yet.
    bool SizeChanged() const { return FSizeChanged; }
    bool PosChanged() const { return FPosChanged; }
    void SetSizeChanged(bool Value) { FSizeChanged = Value; }
    void SetPosChanged(bool Value) { FPosChanged = Value; }

    TzvlCursorShape Cursor() const { return FCursor; }
    void SetCursor(TzvlCursorShape Value);
    TzvlWindowKind WindowKind() const { return FWindowKind; }
    void SetWindowKind(TzvlWindowKind Value) { FWindowKind = Value; }
    TzvlWindowFlags WindowFlags() const { return FWindowFlags; }
    void SetWindowFlags(TzvlWindowFlags Value) { FWindowFlags = Value; }
    bool DragStarted() const { return FDragStarted; }
    void SetDragStarted(bool Value) { FDragStarted = Value; }

    TNotifyEvent OnDragStartDetected;

    // The back end's primitives.
    virtual bool HasNativeWindow() const = 0;
    // Moves and resizes the native window to the stored geometry.
    virtual void SyncWindowGeometry() = 0;
    virtual void CreateNativeWindow(TzvlWindowBase* AParent) = 0;
    virtual void DestroyNativeWindow() = 0;
    virtual void UnregisterNativeWindow() = 0;
    virtual void SetNativeVisible(bool AVisible) = 0;
    virtual void MoveNativeWindow(std::int32_t X, std::int32_t Y) = 0;
    // A point of ASource in root-window coordinates.
    virtual TPoint NativeToScreen(TzvlWindowBase* ASource, TPoint P) = 0;
    virtual void SetNativeTitle(const std::string& ATitle) = 0;
    virtual void ApplyMouseCursor() = 0;
    virtual void SetNativeDropTarget(bool AValue) = 0;
    virtual void SetNativeAcceptDrops(bool AValue) = 0;

    virtual TzvlWindowState GetWindowState();
    virtual void NotifyDragStart();
    virtual void SetParentWindow(TzvlWindowBase* AParent);
    virtual TzvlWindowBase* GetParentWindow() const;
    virtual TzvlCanvasBase* GetCanvas() const;
    virtual void SetWindowTitle(const std::string& ATitle);
    virtual void MoveTo(std::int32_t X, std::int32_t Y);
    virtual void ResizeTo(std::int32_t W, std::int32_t H);
    // Run just before the native window is made: descendants set kind and flags.
    virtual void PrepareWindowAttributes() {}
    // Run right after the native window is made.
    virtual void InitNativeWindow() {}
    virtual TzvlRect GetClientArea() const;
    virtual TzvlRect GetOuterBounds() const;
    virtual void FocusNativeWindow() = 0;
    virtual void GrabPointer() = 0;
    virtual void UngrabPointer() = 0;
    virtual void RaiseWindow() = 0;
    virtual void ApplyFullScreen(bool AValue);
    // Many children of this window are shown or hidden in a row: between the
    // two calls the back end may hold their windows' maps and destroys back
    // and carry them out together, so that the server works out what is
    // visible of the siblings once for the row rather than once per window.
    // Pairs nest; the outermost end carries the row out.
    virtual void BeginChildChanges() {}
    virtual void EndChildChanges() {}

    // True for the forms the modal input rule looks for when it walks up from
    // an event's window; the form class answers true.
    virtual bool IsForm() const { return false; }

    void ApplyGeometry() { SyncWindowGeometry(); }
    TPoint TranslateToScreen(TzvlWindowBase* ASource, TPoint P) { return NativeToScreen(ASource, P); }
    void EnsureNativeWindow();
    void FreeNativeWindow();
    bool HasParent() const { return static_cast<bool>(FParentWindow); }

protected:
    bool CursorPending() const { return FCursorPending; }
    void SetCursorPending(bool Value) { FCursorPending = Value; }
    TzvlWindowState StoredWindowState() const { return FWindowState; }
    // The starting size of a new window; its previous size is the same.
    void InitSize(std::int32_t W, std::int32_t H)
    {
        FWidth = FPrevWidth = W;
        FHeight = FPrevHeight = H;
    }
    // Placement computed while the native window is made (centred, one third
    // down): stored as they are, without marking a change.
    void PlaceAt(std::int32_t X, std::int32_t Y)
    {
        FLeft = X;
        FTop = Y;
    }

    TzvlCanvasBase* FCanvas = nullptr;

private:
    std::int32_t Limited(std::int32_t Value, std::int32_t Min, std::int32_t Max) const;

    TComponentRef<TzvlWindowBase> FParentWindow;
    TzvlCursorShape FCursor = curDefault;
    TzvlWindowKind FWindowKind;
    TzvlWindowFlags FWindowFlags;
    std::int32_t FTop = 0, FLeft = 0, FWidth = 0, FHeight = 0;
    std::int32_t FPrevTop = 0, FPrevLeft = 0, FPrevWidth = 0, FPrevHeight = 0;
    std::int32_t FMinWidth = 0, FMinHeight = 0, FMaxHeight = 0, FMaxWidth = 0;
    TzvlWindowState FWindowState = wsNormal;
    bool FSizeChanged = true;
    bool FPosChanged = true;
    bool FCursorPending = false;
    bool FDragStarted = false;
};

// One row of child changes for a scope; nothing is left to a window freed meanwhile.
class TzvlChildChanges {
public:
    explicit TzvlChildChanges(TzvlWindowBase* AWindow) : FWindow(AWindow)
    {
        if (AWindow) AWindow->BeginChildChanges();
    }
    ~TzvlChildChanges()
    {
        if (TzvlWindowBase* W = FWindow.Get()) W->EndChildChanges();
    }
    TzvlChildChanges(const TzvlChildChanges&) = delete;
    TzvlChildChanges& operator=(const TzvlChildChanges&) = delete;

private:
    TComponentRef<TzvlWindowBase> FWindow;
};
