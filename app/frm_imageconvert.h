// frm_imageconvert: the image converter tool window. It turns the raw bytes
// of a file (normally a bitmap) into the text of a Pascal byte-array
// constant; converted texts pile up in a memo that goes to the clipboard.
#pragma once

#include "zvl_form.h"

#include <string>

class TzvlButton;
class TzvlFileNameEdit;
class TzvlLabel;
class TzvlMemo;

// The constant's text for the file's bytes, lines ending in LF. Raises the
// stream's EFOpenError when the file cannot be opened, and
// EZorvelUserFeedbackException for an empty file (no valid Pascal array).
std::string ConvertImageFile(const std::string& FileName);

class TImageConvert : public TzvlForm {
    using Base = TzvlForm;

public:
    using TzvlForm::TzvlForm;

    void AfterCreate() override;

    // The buttons' work.
    void ConvertClick();
    void CopyClick();
    void ClearClick();

    TzvlFileNameEdit* FilenameEdit1 = nullptr;
    TzvlButton* Button1 = nullptr;
    TzvlButton* btnCopy = nullptr;
    TzvlButton* btnClear = nullptr;
    TzvlButton* Button2 = nullptr;
    TzvlLabel* Label1 = nullptr;
    TzvlMemo* memImages = nullptr;
};

// What the main window's Tools menu does: a new converter window, made
// through the application and shown. It frees itself when closed.
TImageConvert* ShowImageConvert();
