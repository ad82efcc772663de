// zvl_base_app: the platform-independent application: the lock, the main
// form, the modal-form stack, and the seams through which widgets, forms and
// popups take part in event translation without the back end knowing them.
#pragma once

#include "zvl_base_window.h"
#include "zvl_keys.h"

#include <cstdint>
#include <string>
#include <vector>

class TStringList;

class TzvlApplicationBase : public TzvlComponent {
    using Base = TzvlComponent;

public:
    TzvlApplicationBase();
    ~TzvlApplicationBase() override;

    // The back end's primitives.
    // A new sorted list of the installed font families; the caller frees it.
    virtual TStringList* NativeFontFamilies() = 0;
    // One wait-and-translate step: at most one window-system event, waiting
    // for it until a timer is due or ATimeout ms passed (negative: no limit).
    virtual void NativeWaitEvent(std::int32_t ATimeout) = 0;
    // True when window-system events are queued; also checks the timers.
    virtual bool NativeEventsPending() = 0;
    virtual std::int32_t QueryScreenWidth() = 0;
    virtual std::int32_t QueryScreenHeight() = 0;
    // $00RRGGBB of one screen pixel.
    virtual std::uint32_t QueryScreenPixel(std::int32_t X, std::int32_t Y) = 0;
    virtual std::int32_t QueryDpiX() = 0;
    virtual std::int32_t QueryDpiY() = 0;
    virtual std::int32_t QueryDpi() { return QueryDpiY(); }
    // Sends buffered requests to the window system.
    virtual void Flush() = 0;
    // True while a window manager runs (gives windows the keyboard focus);
    // without one the program gives it to the window clicked.
    virtual bool WindowManagerRunning() { return true; }

    // What the back end asks of the public application above it.
    // One main-loop turn for a nested wait (the clipboard's).
    virtual void NestedTurn() { NativeWaitEvent(500); }
    // A line for the debug log; nothing without one.
    virtual void WriteDebugLine(const std::string& AText) { (void)AText; }

    // The screen size read when the display opened; -1 without one.
    std::int32_t DisplayWidth() const { return FDisplayWidth; }
    std::int32_t DisplayHeight() const { return FDisplayHeight; }

    // The main form; any window the form class marks as a form.
    TzvlWindowBase* MainForm() const { return FMainForm.Get(); }
    void SetMainForm(TzvlWindowBase* Value) { FMainForm = Value; }
    bool Terminated() const { return FTerminated; }
    void SetTerminated(bool Value) { FTerminated = Value; }
    // True only when the display, the input method and the input context opened.
    bool IsInitialized() const { return FIsInitialized; }

    // The application's critical section: it guards the message queue only.
    void Lock();
    void Unlock();

    TzvlKeyCode HelpShortcut = kcF1;
    std::string HelpFile;
    // Called by the back end when it is about to wait for events.
    TNotifyEvent OnIdle;

    // The modal-form stack. A form being destroyed leaves it wherever it is.
    void PushModalForm(TzvlWindowBase* AForm);
    void PopModalForm();
    void RemoveModalForm(TzvlWindowBase* AForm);
    TzvlWindowBase* TopModalForm() const;
    // The form just below the top; nil with fewer than two entries.
    TzvlWindowBase* PreviousModalForm() const;
    int ModalFormCount() const { return static_cast<int>(FModalForms.size()); }

protected:
    bool FTerminated = false;
    bool FIsInitialized = false;
    std::int32_t FDisplayWidth = -1;
    std::int32_t FDisplayHeight = -1;

private:
    static void ForgetDying(TComponent* Dying);

    TComponentRef<TzvlWindowBase> FMainForm;
    std::vector<TzvlWindowBase*> FModalForms;
};

namespace zvl {

// The one application object: the newest one made and not yet destroyed.
TzvlApplicationBase* CurrentApplication();

// What event translation asks of the widget, form and popup units. Each
// unit fills its entries; an empty entry means the feature is not there yet
// (no focus chain: keys go to the event's window; no popups: none is open).
struct TInputHooks {
    // The deepest widget that has the keyboard focus, or nil.
    TzvlWindowBase* (*KeyTarget)() = nullptr;
    bool (*AnyPopupOpen)() = nullptr;
    // True when ATopLevel is the window of an open popup.
    bool (*IsOpenPopup)(TzvlWindowBase* ATopLevel) = nullptr;
    // True when AWindow opened one of the open popups.
    bool (*IsPopupOpener)(TzvlWindowBase* AWindow) = nullptr;
    void (*CloseAllPopups)() = nullptr;
    // The top-level window that took the last button press or key, or nil:
    // a dialog opened now was opened from it.
    TzvlWindowBase* (*InputWindow)() = nullptr;
};
TInputHooks& InputHooks();

// The modal input rule: while a modal form is open, input to a window that
// belongs to another form is dropped unless that form is unblockable.
// Windows that belong to no form (popups, the hint window) are never blocked.
bool InputBlockedByModal(TzvlApplicationBase* AApp, TzvlWindowBase* AWindow);

// Closes the open popups when a button press lands outside all of them and
// not on an opener.
void ClosePopupsForPress(TzvlWindowBase* AWindow);

} // namespace zvl
