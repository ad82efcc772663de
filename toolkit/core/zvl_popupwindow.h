// zvl_popupwindow: unmanaged top-level windows (menus, drop-down lists, the
// calendar) placed next to a widget, flipped when they would leave the
// screen, optionally framed by one pixel, and kept in the list of open
// popups. The newest open popup gets the keys; a press outside every popup
// and off their openers closes them all.
#pragma once

#include "zvl_widget.h"

#include <cstdint>

class TzvlPopupWindow : public TzvlWidget {
    using Base = TzvlWidget;

public:
    // Never a child of its owner, even when the owner is a widget.
    explicit TzvlPopupWindow(TComponent* AOwner);

    // The widget that opened the popup; a press on it leaves the popup open.
    TzvlWidget* Opener() const { return FOpener.Get(); }
    void SetOpener(TzvlWidget* Value) { FOpener = Value; }
    bool HasBorder() const { return FHasBorder; }
    // Makes room for the frame when it is turned on.
    void SetHasBorder(bool Value);

    TNotifyEvent OnClose;
    TNotifyEvent OnShow;

    // OnClose, then the tree is hidden (the native window goes).
    virtual void PerformClose();
    // A 2-pixel frame around the children on every side.
    virtual void MakeBorderSpace();
    virtual void PaintBorder();
    virtual void FireOnClose();
    virtual void FireOnShow();
    // PerformClose, then the popup leaves the open list.
    virtual void Close();

    // Opens the popup at (X, Y) of AWidget translated to the screen (fitted
    // when AKeepOnScreen), or at the screen point (X, Y) without a widget.
    void PopupAt(TzvlWidget* AWidget, std::int32_t X, std::int32_t Y, bool AKeepOnScreen = true);
    // The screen point of (X, Y) in AWidget, moved up by the popup's height
    // and left by its width where it would pass the screen's edge.
    TPoint FitToScreen(TzvlWidget* AWidget, std::int32_t X, std::int32_t Y);

    void ShowTree() override;
    void Paint() override;
    void PrepareWindowAttributes() override;
    void Dispatch(TzvlMessage& Msg) override;

private:
    TComponentRef<TzvlWidget> FOpener;
    bool FHasBorder = false;
};

// Makes the popup the keyboard focus root and appends it to the open list;
// the focus root of before the first popup is kept for when all are closed.
void RegisterPopup(TzvlPopupWindow* APopup);
// Removes every entry of the popup; the newest remaining popup, or the saved
// root, gets the keys.
void UnregisterPopup(TzvlPopupWindow* APopup);
void CloseAllPopups();
// The oldest open popup, nil when none.
TzvlPopupWindow* FirstOpenPopup();
TzvlPopupWindow* FindPopupByWindow(std::uintptr_t AWindowHandle);
bool IsPopupOpener(TzvlWidget* AWidget);

namespace zvl {
int OpenPopupCount();
// Start-up of the unit: empties the open list and tells event translation
// about popups. Popups run it when nobody has.
void InitPopupUnit();
} // namespace zvl
