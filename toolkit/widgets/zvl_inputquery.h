// zvl_inputquery: a dialog that asks for one line of text under a prompt.
// Enter in the edit confirms, Esc cancels; InputQuery makes, shows and
// frees it and hands the text back only when it was confirmed.
#pragma once

#include "zvl_form.h"
#include "zvl_props.h"

#include <string>

class TzvlButton;
class TzvlEdit;
class TzvlLabel;

class TzvlQueryDialog : public TzvlForm {
    using Base = TzvlForm;

public:
    using TzvlForm::TzvlForm;
    void AfterCreate() override;

    // Never becomes the main form, which would end the program on closing.
    void PrepareWindowAttributes() override;
    // Esc is consumed and cancels; Tab still moves the focus; the form does
    // nothing with any other key.
    void ProcessKeyPress(TzvlKeyCode& AKey, TShiftState& AShift, bool& Consumed) override;

    static const zvl::TClassInfo& StaticClassInfo();
    const zvl::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

    TzvlLabel* lblText = nullptr;
    TzvlEdit* edtText = nullptr;
    TzvlButton* btnOK = nullptr;
    TzvlButton* btnCancel = nullptr;
};

// Asks under ATitle and APrompt, starting from AValue. True, with AValue
// replaced by the text, when the user confirmed; AValue stays otherwise.
bool InputQuery(const std::string& ATitle, const std::string& APrompt, std::string& AValue);
