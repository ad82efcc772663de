// zvl_base_clipboard: the platform-independent clipboard, one plain text.
// Reading may have to ask another program and run nested main-loop turns
// while it waits, so anything (the widget that asked included) may be freed
// before the text arrives; TextFor tells the caller whether it still exists.
#pragma once

#include "rtl_object.h"

#include <string>

class TzvlClipboardBase : public TObject {
    using Base = TObject;

public:
    // Runs NativeInit once the final class is complete.
    void AfterConstruction() override;

    std::string Text() { return NativeGetText(); }
    void SetText(const std::string& AText) { NativeSetText(AText); }
    // The clipboard text for ARequester (the widget pasting). False, and
    // AText untouched, when ARequester was freed while the text was fetched.
    bool TextFor(TComponent* ARequester, std::string& AText);

    virtual std::string NativeGetText() = 0;
    virtual void NativeSetText(const std::string& AText) = 0;
    virtual void NativeInit() = 0;
};
