/*
 * Holds a window's geometry, cursor, flags and parent apart from the native window. MoveTo and
 * ResizeTo only store values and raise the changed flags; nothing here clears those flags or moves
 * the native window. Native work goes through the back end's virtual methods, with
 * EnsureNativeWindow and FreeNativeWindow fixing the order of the steps.
 */
#include "zvl_base_window.h"

#include "zvl_base_canvas.h"

void TzvlComponent::SetHelpContext(std::int32_t Value)
{
    FHelpContext = Value;
    // While loading, the stored help type stands, whatever order the properties are read in.
    if (!IsLoading()) FHelpType = htContext;
}

void TzvlComponent::SetHelpKeyword(const std::string& Value)
{
    FHelpKeyword = Value;
    if (!IsLoading()) FHelpType = htKeyword;
}

TzvlWindowBase::TzvlWindowBase(TComponent* AOwner, TzvlWindowKind AKind) : TzvlComponent(AOwner), FWindowKind(AKind) {}

void TzvlWindowBase::SetCursor(TzvlCursorShape Value)
{
    if (FCursor == Value) return;
    FCursor = Value;
    ApplyMouseCursor();
}

TzvlWindowState TzvlWindowBase::GetWindowState() { return FWindowState; }

void TzvlWindowBase::NotifyDragStart()
{
    if (OnDragStartDetected) OnDragStartDetected(this);
}

void TzvlWindowBase::SetParentWindow(TzvlWindowBase* AParent) { FParentWindow = AParent; }

TzvlWindowBase* TzvlWindowBase::GetParentWindow() const { return FParentWindow.Get(); }

TzvlCanvasBase* TzvlWindowBase::GetCanvas() const { return FCanvas; }

void TzvlWindowBase::SetWindowTitle(const std::string& ATitle) { SetNativeTitle(ATitle); }

void TzvlWindowBase::MoveTo(std::int32_t X, std::int32_t Y)
{
    // While loading, the previous value is the new one, so only a real
    // difference after loading marks the position as changed.
    if (Y != FTop) {
        // Moving from 10 to 30 after loading keeps 10 as the previous top and sets the flag; while
        // loading both become 30 and the flag is left alone.
        FPrevTop = IsLoading() ? Y : FTop;
        FTop = Y;
        if (FTop != FPrevTop) FPosChanged = true;
    }
    if (X != FLeft) {
        FPrevLeft = IsLoading() ? X : FLeft;
        FLeft = X;
        if (FLeft != FPrevLeft) FPosChanged = true;
    }
}

std::int32_t TzvlWindowBase::Limited(std::int32_t Value, std::int32_t Min, std::int32_t Max) const
{
    // A maximum below the minimum is ignored.
    if (Max > 0 && Max >= Min && Value > Max) Value = Max;
    // Tested last, so the minimum wins over any maximum.
    if (Value < Min) Value = Min;
    return Value;
}

void TzvlWindowBase::ResizeTo(std::int32_t W, std::int32_t H)
{
    if (H != FHeight) {
        FPrevHeight = IsLoading() ? H : FHeight;
        FHeight = Limited(H, FMinHeight, FMaxHeight);
        // Compared after limiting: at height 50 with a minimum of 50, a request for 20 stores 50
        // again and marks no change.
        if (FHeight != FPrevHeight) FSizeChanged = true;
    }
    if (W != FWidth) {
        FPrevWidth = IsLoading() ? W : FWidth;
        FWidth = Limited(W, FMinWidth, FMaxWidth);
        if (FWidth != FPrevWidth) FSizeChanged = true;
    }
}

TzvlRect TzvlWindowBase::GetClientArea() const
{
    TzvlRect R;
    R.Init(0, 0, FWidth, FHeight);
    return R;
}

TzvlRect TzvlWindowBase::GetOuterBounds() const
{
    TzvlRect R;
    R.Init(FLeft, FTop, FWidth + 1, FHeight + 1);
    return R;
}

void TzvlWindowBase::ApplyFullScreen(bool AValue)
{
    if (AValue) FWindowFlags.Include(wfFullScreen);
    else FWindowFlags.Exclude(wfFullScreen);
}

void TzvlWindowBase::EnsureNativeWindow()
{
    CreateNativeWindow(GetParentWindow());
    // Applies a cursor request left pending; SetCursor would not repeat it for an unchanged shape.
    if (FCursorPending) ApplyMouseCursor();
}

void TzvlWindowBase::FreeNativeWindow()
{
    // The canvas lets go while the native window still exists. Unregistering comes last and runs
    // even when there was none to destroy.
    if (FCanvas) FCanvas->ReleaseNativeResources();
    if (HasNativeWindow()) DestroyNativeWindow();
    UnregisterNativeWindow();
}
