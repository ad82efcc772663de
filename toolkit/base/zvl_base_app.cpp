/*
 * Keeps the stack of modal forms, decides from it whether a window's input is blocked, and closes
 * popups when a press lands elsewhere. The constructor registers the application in one pointer,
 * through which the forget hook drops dying forms from the stack.
 */
#include "zvl_base_app.h"

#include "zvl_messages.h"

#include <algorithm>

namespace {
// The one application object; the modal stack forgets forms through it.
TzvlApplicationBase* GApplication = nullptr;
} // namespace

TzvlApplicationBase::TzvlApplicationBase() : TzvlComponent(nullptr)
{
    SetHelpType(htContext);
    GApplication = this;
    zvl::AddForgetHook(ForgetDying);
}

TzvlApplicationBase::~TzvlApplicationBase()
{
    // An application made later may have taken the pointer over, so only its current holder clears
    // it.
    if (GApplication == this) GApplication = nullptr;
}

void TzvlApplicationBase::ForgetDying(TComponent* Dying)
{
    // The destructor leaves the hook registered, so it can run when no application exists.
    if (!GApplication || Dying == GApplication) return;
    // Compared as components: the dying object may be past its window part.
    auto& L = GApplication->FModalForms;
    L.erase(std::remove_if(L.begin(), L.end(), [Dying](TzvlWindowBase* F) { return static_cast<TComponent*>(F) == Dying; }),
            L.end());
}

TzvlApplicationBase* zvl::CurrentApplication() { return GApplication; }

void TzvlApplicationBase::Lock() { zvl::QueueLock(); }
void TzvlApplicationBase::Unlock() { zvl::QueueUnlock(); }

void TzvlApplicationBase::PushModalForm(TzvlWindowBase* AForm)
{
    // A form already on the stack keeps its place: pushing A, B, A leaves B on top.
    if (!AForm || std::find(FModalForms.begin(), FModalForms.end(), AForm) != FModalForms.end()) return;
    FModalForms.push_back(AForm);
}

void TzvlApplicationBase::PopModalForm()
{
    if (!FModalForms.empty()) FModalForms.pop_back();
}

void TzvlApplicationBase::RemoveModalForm(TzvlWindowBase* AForm)
{
    FModalForms.erase(std::remove(FModalForms.begin(), FModalForms.end(), AForm), FModalForms.end());
}

TzvlWindowBase* TzvlApplicationBase::TopModalForm() const
{
    return FModalForms.empty() ? nullptr : FModalForms.back();
}

TzvlWindowBase* TzvlApplicationBase::PreviousModalForm() const
{
    return FModalForms.size() < 2 ? nullptr : FModalForms[FModalForms.size() - 2];
}

namespace zvl {

TInputHooks& InputHooks()
{
    static TInputHooks Hooks;
    return Hooks;
}

bool InputBlockedByModal(TzvlApplicationBase* AApp, TzvlWindowBase* AWindow)
{
    if (!AApp) return false;
    TzvlWindowBase* Top = AApp->TopModalForm();
    if (!Top) return false;
    // The nearest form at or above the window decides. A window without one, or inside the top
    // modal form, is not blocked.
    TzvlWindowBase* Form = AWindow;
    while (Form && !Form->IsForm()) Form = Form->GetParentWindow();
    if (!Form || Form == Top) return false;
    return !Form->WindowFlags().Contains(wfUnblockable);
}

void ClosePopupsForPress(TzvlWindowBase* AWindow)
{
    const TInputHooks& H = InputHooks();
    // Hooks may be unset. Without these two nothing is closed, while a missing IsOpenPopup or
    // IsPopupOpener only drops its exception.
    if (!H.AnyPopupOpen || !H.AnyPopupOpen() || !H.CloseAllPopups) return;
    TzvlWindowBase* TopLevel = AWindow;
    while (TopLevel && TopLevel->GetParentWindow()) TopLevel = TopLevel->GetParentWindow();
    if (H.IsOpenPopup && H.IsOpenPopup(TopLevel)) return;
    if (H.IsPopupOpener && H.IsPopupOpener(AWindow)) return;
    H.CloseAllPopups();
}

} // namespace zvl
