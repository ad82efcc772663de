/*
 * Tracks the open popups in one process-wide list and hands the keyboard focus root along with it.
 * PopupAt registers a popup before placing and showing it; Close fires the handler, hides the tree
 * and then unregisters, which gives the keys back to the newest popup left or to the root saved
 * earlier. Handlers may free the popup they are called for, so code that runs after one checks a
 * weak reference first. The hooks installed here let the input code ask about this list without
 * including this unit.
 */
#include "zvl_popupwindow.h"

#include "zvl_base_canvas.h"

#include <algorithm>
#include <vector>

namespace {

// In opening order. A popup freed while open leaves the list at once (the
// forget hook), so the list never names freed memory.
struct TPopupState {
    std::vector<TzvlPopupWindow*> Open;
    TComponentRef<TzvlWidget> SavedFocusRoot;
};

TPopupState& State()
{
    // Made on first use and never deleted, so a popup destroyed during static destruction still
    // finds a live list.
    static auto* S = new TPopupState;
    return *S;
}

void ForgetPopup(TComponent* Dying)
{
    const auto& L = State().Open;
    // Compares addresses after an upcast of the stored popup; a dynamic_cast of Dying would give
    // null once its popup destructor has run.
    auto It = std::find_if(L.begin(), L.end(), [Dying](TzvlPopupWindow* P) { return static_cast<TComponent*>(P) == Dying; });
    // The pointer is passed by value, so the erase inside UnregisterPopup may invalidate It and
    // change L without harm.
    if (It != L.end()) UnregisterPopup(*It);
}

bool AnyPopupOpen() { return !State().Open.empty(); }

bool IsOpenPopupWindow(TzvlWindowBase* ATopLevel)
{
    const auto& L = State().Open;
    return std::any_of(L.begin(), L.end(), [ATopLevel](TzvlPopupWindow* P) { return P == ATopLevel; });
}

// A null window, or one that is not a widget, casts to null and is answered with false.
bool IsOpenerWindow(TzvlWindowBase* AWindow) { return IsPopupOpener(dynamic_cast<TzvlWidget*>(AWindow)); }

void InstallHooks()
{
    zvl::TInputHooks& H = zvl::InputHooks();
    // Each popup constructor comes through here too; assigning the same functions again changes
    // nothing.
    H.AnyPopupOpen = AnyPopupOpen;
    H.IsOpenPopup = IsOpenPopupWindow;
    H.IsPopupOpener = IsOpenerWindow;
    H.CloseAllPopups = CloseAllPopups;
    zvl::AddForgetHook(ForgetPopup);
}

} // namespace

namespace zvl {

int OpenPopupCount() { return static_cast<int>(State().Open.size()); }

void InitPopupUnit()
{
    State().Open.clear();
    State().SavedFocusRoot = nullptr;
    InstallHooks();
}

} // namespace zvl

TzvlPopupWindow::TzvlPopupWindow(TComponent* AOwner) : TzvlWidget(AOwner, wkPopup)
{
    InstallHooks();
    SetContainer(true);
}

void TzvlPopupWindow::SetHasBorder(bool Value)
{
    if (FHasBorder == Value) return;
    FHasBorder = Value;
    MakeBorderSpace();
}

void TzvlPopupWindow::MakeBorderSpace()
{
    if (!FHasBorder) return;
    // Anchored to the far edges, the children move by 2, 2 as the popup
    // grows; anchored to the near ones, they stay while it grows again.
    const std::vector<TzvlWidget*> Children = ChildWidgets();
    // Traced for a 100 x 50 popup: the first round makes it 102 x 52 and moves the children by 2,
    // 2, the second makes it 104 x 54 and leaves them, so 2 pixels are free on all four sides. The
    // children end up anchored left and top, whatever anchors they had before.
    for (TzvlWidget* C : Children) C->SetAnchors(TAnchors{anRight, anBottom});
    ResizeTo(Width() + 2, Height() + 2);
    ApplyGeometry();
    for (TzvlWidget* C : Children) C->SetAnchors(TAnchors{anLeft, anTop});
    ResizeTo(Width() + 2, Height() + 2);
    ApplyGeometry();
    Redraw();
}

void TzvlPopupWindow::PaintBorder()
{
    TzvlCanvasBase* C = GetCanvas();
    if (!C) return;
    C->SetDrawColor(clWidgetFrame);
    C->FrameRect(0, 0, Width(), Height());
    // Leaves the background colour set for drawing, not the colour that was set on entry.
    C->SetDrawColor(BackgroundColor());
}

void TzvlPopupWindow::FireOnClose()
{
    if (OnClose) OnClose(this);
}

void TzvlPopupWindow::FireOnShow()
{
    if (OnShow) OnShow(this);
}

void TzvlPopupWindow::PerformClose()
{
    // The OnClose handler may free the popup; the weak reference is then null and the hiding is
    // skipped.
    TComponentRef<TzvlPopupWindow> Self(this);
    FireOnClose();
    if (Self) HideTree();
}

void TzvlPopupWindow::Close()
{
    TComponentRef<TzvlPopupWindow> Self(this);
    PerformClose();
    // Unregistering comes last, so during OnClose the popup is still in the list and can still be
    // the focus root.
    if (Self) UnregisterPopup(this);
}

TPoint TzvlPopupWindow::FitToScreen(TzvlWidget* AWidget, std::int32_t X, std::int32_t Y)
{
    TPoint P{X, Y};
    if (AWidget) P = AWidget->TranslateToScreen(AWidget, P);
    TzvlApplication* A = zvlApplication();
    // The sum is 64-bit so that a large coordinate cannot overflow. On a display 1080 high, a
    // popup of height 200 at Y 1000 would end at 1200, so it moves to 800 and ends where it would
    // have begun; one that ends exactly at the edge stays.
    if (std::int64_t(P.Y) + Height() > A->DisplayHeight()) P.Y -= Height();
    if (std::int64_t(P.X) + Width() > A->DisplayWidth()) P.X -= Width();
    return P;
}

void TzvlPopupWindow::PopupAt(TzvlWidget* AWidget, std::int32_t X, std::int32_t Y, bool AKeepOnScreen)
{
    // Registered before it is shown, so an OnShow handler already finds it in the list and holding
    // the keys.
    RegisterPopup(this);
    TPoint P{X, Y};
    if (AWidget) P = AKeepOnScreen ? FitToScreen(AWidget, X, Y) : AWidget->TranslateToScreen(AWidget, P);
    SetLeft(P.X);
    SetTop(P.Y);
    ShowTree();
}

void TzvlPopupWindow::ShowTree()
{
    TComponentRef<TzvlPopupWindow> Self(this);
    Base::ShowTree();
    if (Self) FireOnShow();
}

void TzvlPopupWindow::Paint()
{
    Base::Paint();
    if (FHasBorder) PaintBorder();
}

void TzvlPopupWindow::PrepareWindowAttributes()
{
    TzvlWindowFlags F = WindowFlags();
    F.Exclude(wfSizeable);
    SetWindowFlags(F);
}

void TzvlPopupWindow::Dispatch(TzvlMessage& Msg)
{
    // Closed by a close message, the popup is hidden but stays open (in the
    // list, and the focus root) until Close or CloseAllPopups.
    if (Msg.Code == ZVL_MSG_CLOSE) PerformClose();
    else Base::Dispatch(Msg);
}

void RegisterPopup(TzvlPopupWindow* APopup)
{
    if (!APopup) return;
    TPopupState& S = State();
    // Only the first popup saves the root. A second one opened from it would otherwise save the
    // first popup as the place to return to.
    if (S.Open.empty()) S.SavedFocusRoot = zvl::KeyboardFocusRoot();
    zvl::SetKeyboardFocusRoot(APopup);
    S.Open.push_back(APopup);
}

void UnregisterPopup(TzvlPopupWindow* APopup)
{
    TPopupState& S = State();
    // A popup shown twice without a close has two entries; remove takes out both.
    S.Open.erase(std::remove(S.Open.begin(), S.Open.end(), APopup), S.Open.end());
    // The saved root is a weak link, so a widget freed meanwhile gives null here.
    zvl::SetKeyboardFocusRoot(S.Open.empty() ? S.SavedFocusRoot.Get() : S.Open.back());
}

void CloseAllPopups()
{
    TPopupState& S = State();
    while (!S.Open.empty()) {
        // After Close, P is only compared and never dereferenced, because its handler may have
        // freed it.
        TzvlPopupWindow* P = S.Open.front();
        P->Close();
        // A close handler that kept it open must not stall the loop.
        if (!S.Open.empty() && S.Open.front() == P) UnregisterPopup(P);
    }
}

TzvlPopupWindow* FirstOpenPopup()
{
    const auto& L = State().Open;
    return L.empty() ? nullptr : L.front();
}

TzvlPopupWindow* FindPopupByWindow(std::uintptr_t AWindowHandle)
{
    // Zero must not match a popup that has no native window.
    if (!AWindowHandle) return nullptr;
    for (TzvlPopupWindow* P : State().Open)
        if (P->WinHandle() == AWindowHandle) return P;
    return nullptr;
}

bool IsPopupOpener(TzvlWidget* AWidget)
{
    // Without this test null would match any popup opened with no opener set.
    if (!AWidget) return false;
    const auto& L = State().Open;
    return std::any_of(L.begin(), L.end(), [AWidget](TzvlPopupWindow* P) { return P->Opener() == AWidget; });
}
