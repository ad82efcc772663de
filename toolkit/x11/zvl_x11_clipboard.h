// zvl_x11_clipboard: the clipboard as the CLIPBOARD selection. Setting the
// text makes a hidden window the selection owner; reading asks the owner
// (UTF8_STRING, then STRING) and waits for the answer in nested turns, at
// most 3 seconds; at exit the text is handed to a clipboard manager. Event
// translation passes the selection events in; the handlers take XEvent,
// declared here without Xlib.
#pragma once

#include "zvl_base_clipboard.h"
#include "zvl_x11.h"

#include <cstdint>
#include <string>

union _XEvent;

class TzvlX11Clipboard : public TzvlClipboardBase {
    using Base = TzvlClipboardBase;

public:
    // Hands the text over to a clipboard manager first.
    ~TzvlX11Clipboard() override;

    void NativeInit() override;
    void NativeSetText(const std::string& AText) override;
    std::string NativeGetText() override;

    // Another program asks for the text (CLIPBOARD only; other selections
    // and targets we do not serve are refused).
    void HandleSelectionRequest(_XEvent& E);
    // The answer to our own request for the text.
    void HandleSelectionNotify(_XEvent& E);
    // Another program took the clipboard.
    void HandleSelectionClear(_XEvent& E);
    // Asks a running clipboard manager to keep the text and waits, at most
    // 3 seconds, until it took the clipboard (or said it saved it).
    void HandOverToManager();

    zvl::x11::TNativeWindow OwnerWindow() const { return FOwnerWindow; }
    bool OwnsClipboard() const { return FOwnsClipboard; }
    bool WaitingForText() const { return FWaitingForText; }

private:
    void RequestText(std::uintptr_t ATarget);
    void ReceiveText(_XEvent& E);
    bool AnswerTarget(std::uintptr_t ARequestor, std::uintptr_t ATarget, std::uintptr_t AProperty, bool AMultiple);
    bool AnswerMultiple(std::uintptr_t ARequestor, std::uintptr_t AProperty);
    bool IsTextTarget(std::uintptr_t ATarget) const;

    zvl::x11::TNativeWindow FOwnerWindow = 0;
    bool FWaitingForText = false;
    bool FOwnsClipboard = false;
    std::string FText;
    // The target of the outstanding request (UTF8_STRING first, then STRING).
    std::uintptr_t FRequested = 0;
    // Set when the clipboard manager said it saved the text.
    bool FHandedOver = false;
};

using TzvlClipboardImpl = TzvlX11Clipboard;
