// zvl_colordialog: the colour dialog of the standard dialogs. The user picks
// a colour on a wheel with a value bar and red, green and blue spin edits,
// from any pixel of the screen with the picker button, or from a list of
// named colours; a hexadecimal edit shows the result, readable on it.
// ChooseColor runs the dialog.
#pragma once

#include "rtl_resstr.h"
#include "zvl_button.h"
#include "zvl_dialogs.h"

#include <cstdint>
#include <functional>
#include <string>

class TzvlCheckBox;
class TzvlColorListBox;
class TzvlColorWheel;
class TzvlComboBox;
class TzvlEdit;
class TzvlLabel;
class TzvlPageControl;
class TzvlSpinEdit;
class TzvlTabSheet;
class TzvlValueBar;

extern TResourceString rsTabSheetColorWheel, rsTabPredefined, rsColorRed, rsColorGreen, rsColorBlue, rsContinuous,
    rsColorPickerHint, rsHexadecimal;

// "$RRGGBB" of the colour (a named one as the palette has it now).
std::string ColorToHexText(TzvlColor AColor);

using TColorPickedEvent = std::function<void(TObject* Sender, const TPoint& AMousePos, TzvlColor AColor)>;

// A button that reads the screen pixel under the pointer: pressed, it
// grabs the pointer; released (or at every move, with ContinuousResults)
// it reports the colour there.
class TPickerButton : public TzvlButton {
    using Base = TzvlButton;

public:
    using TzvlButton::TzvlButton;

    bool ContinuousResults() const { return FContinuousResults; }
    void SetContinuousResults(bool Value) { FContinuousResults = Value; }
    bool Picking() const { return FPicking; }
    TzvlColor ColorPicked() const { return FColorPicked; }
    TColorPickedEvent OnColorPicked;

    void ProcessLeftMouseDown(std::int32_t X, std::int32_t Y, TShiftState AShift) override;
    void ProcessLeftMouseUp(std::int32_t X, std::int32_t Y, TShiftState AShift) override;
    void ProcessMouseMove(std::int32_t X, std::int32_t Y, std::uint16_t AButtons, TShiftState AShift) override;
    // Reads the screen pixel at the last pointer position and reports it.
    void DoColorPicked();

    static const zvl::TClassInfo& StaticClassInfo();
    const zvl::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

private:
    std::int32_t FMouseX = 0;
    std::int32_t FMouseY = 0;
    TzvlColor FColorPicked = 0;
    bool FPicking = false;
    bool FContinuousResults = false;
};

class TzvlColorSelectDialog : public TzvlBaseDialog {
    using Base = TzvlBaseDialog;

public:
    using TzvlBaseDialog::TzvlBaseDialog;

    void AfterCreate() override;
    void ApplyCaptions() override;
    // The list's colour on the predefined page, else the value bar's.
    TzvlColor GetSelectedColor() const;

    // The spin edits changed: the wheel follows them.
    void RGBChanged();
    // The wheel or the bar moved: the spin edits follow.
    void ValueBarChanged();
    void ColorListChanged();
    void PaletteChanged();

    TzvlPageControl* pcColorSelect = nullptr;
    TzvlTabSheet* tsColorWheel = nullptr;
    TzvlTabSheet* tsColorNames = nullptr;
    TzvlComboBox* cbColorPalette = nullptr;
    TzvlColorListBox* ColorListBox1 = nullptr;
    TzvlLabel* Label1 = nullptr;
    TzvlLabel* Label2 = nullptr;
    TzvlColorWheel* ColorWheel = nullptr;
    TzvlValueBar* ValueBar = nullptr;
    TzvlSpinEdit* edR = nullptr;
    TzvlSpinEdit* edG = nullptr;
    TzvlSpinEdit* edB = nullptr;
    TzvlLabel* lblRed = nullptr;
    TzvlLabel* lblGreen = nullptr;
    TzvlLabel* lblBlue = nullptr;
    TPickerButton* btnPicker = nullptr;
    TzvlCheckBox* chkContinuous = nullptr;
    TzvlLabel* lblHex = nullptr;
    TzvlEdit* edHex = nullptr;

private:
    void FillPaletteCombo();
    // The hex edit shows the colour, its text black on bright colours.
    void ShowHex(TzvlColor AColor, bool ABright);

    bool FUpdating = false;
};

// The colour the user chose, or AColor when the dialog was cancelled.
TzvlColor ChooseColor(TzvlColor AColor);
