// frm_colorpicker: the colour picker tool window. A colour is chosen on a
// hue/saturation wheel with a brightness bar, typed as red, green and blue
// or as "$RRGGBB", taken from 141 named colours or picked from any screen
// pixel; the window shows it in all those forms, on a swatch and on a small
// movable tester window with sample text. The wheel and the bar are the one
// source of the colour: every change ends in the bar's OnChange.
#pragma once

#include "rtl_object.h"
#include "zvl_colordialog.h"
#include "zvl_form.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class TzvlBevel;
class TzvlCheckBox;
class TzvlColorWheel;
class TzvlComboBox;
class TzvlEdit;
class TzvlLabel;
class TzvlMenuBar;
class TzvlPanel;
class TzvlPopupMenu;
class TzvlSpinEdit;
class TzvlValueBar;

// One named colour: the name with one trailing blank ("clAliceBlue ") and
// "$rrggbb" in lower case.
struct TColor {
    std::string_view Name;
    std::string_view Value;
};

// The named colours in table order; one constant table shared by every
// picker window.
extern const std::array<TColor, 141> NamedColors;

// True when S is a decimal integer (an optional sign and digits) that fits
// 32 bits.
bool IsIntegerText(const std::string& S);
// 0 to 15 for one hexadecimal digit (either case), -1 otherwise.
int HexDigitValue(const std::string& S);
// Characters 2 to 7 of S as red, green and blue; the first is skipped (the
// "$"). False, with the components untouched, when fewer than 7 characters
// or a digit fails.
bool ParseHexColor(const std::string& S, std::uint8_t& R, std::uint8_t& G, std::uint8_t& B);
// Two upper-case hexadecimal digits.
std::string ByteToHex(std::uint8_t N);
// "$RRGGBB".
std::string RGBToHex(std::uint8_t R, std::uint8_t G, std::uint8_t B);
// The hexadecimal field's key filter: "$" first, then hexadecimal digits.
bool HexCharAccepted(const std::string& FieldText, const std::string& KeyChar);

// Shared by every picker window: the brightness last shown (the tester's
// text is black above 0.5), where the newest picker was built, and where a
// tester drag began.
extern double TesterBrightness;
extern std::int32_t PickerLeft;
extern std::int32_t PickerTop;
extern TPoint TesterDragOrigin;

// The tester: a frameless window in the picked colour that the mouse drags.
class TCompareForm : public TzvlForm {
    using Base = TzvlForm;

public:
    explicit TCompareForm(TComponent* AOwner);

    void AfterCreate() override;
    void Paint() override;
};

namespace frm_colorpicker {

// The picker's own About box; the main window has a class of the same name.
class TfrmAbout : public TzvlForm {
    using Base = TzvlForm;

public:
    using TzvlForm::TzvlForm;

    void AfterCreate() override;

    TzvlLabel* lblAppName = nullptr;
    TzvlLabel* lblVersion = nullptr;
    TzvlButton* btnClose = nullptr;
};

} // namespace frm_colorpicker

class TColorPickerForm : public TzvlForm {
    using Base = TzvlForm;

public:
    using TzvlForm::TzvlForm;

    void AfterCreate() override;
    // The tester goes with the picker, however the picker ends.
    void BeforeDestruction() override;

    // The wheel's colour into the HSV fields, the swatch and the tester.
    void ShowHSV();
    // The wheel's colour into the RGB spin edits and the hexadecimal field.
    void ShowRGB();
    // The spin edits' values into the wheel.
    void ApplyRGB();
    // The hexadecimal field into the spin edits and the wheel; nothing when
    // it does not parse.
    void ApplyHexText();
    void ShowAbout();

    // Null once the tester was closed on its own.
    TCompareForm* Tester() const { return FTester.Get(); }
    bool RGBEditing() const { return FRGBEditing; }

    TzvlMenuBar* MainMenu = nullptr;
    TzvlPopupMenu* helpmenu = nullptr;
    TzvlColorWheel* ColorWheel1 = nullptr;
    TzvlCheckBox* chkCrossHair = nullptr;
    TzvlPanel* panel1 = nullptr;
    TzvlValueBar* ValueBar1 = nullptr;
    TzvlLabel* Label10 = nullptr;
    TzvlComboBox* ColorBox = nullptr;
    TzvlLabel* Label1 = nullptr;
    TzvlLabel* Label2 = nullptr;
    TzvlLabel* Label3 = nullptr;
    TzvlEdit* edH = nullptr;
    TzvlEdit* edS = nullptr;
    TzvlEdit* edV = nullptr;
    TzvlLabel* Label4 = nullptr;
    TzvlLabel* Label5 = nullptr;
    TzvlLabel* Label6 = nullptr;
    TzvlSpinEdit* edR = nullptr;
    TzvlSpinEdit* edG = nullptr;
    TzvlSpinEdit* edB = nullptr;
    TzvlBevel* bevel1 = nullptr;
    TzvlLabel* lblHexa = nullptr;
    TzvlEdit* edHexa = nullptr;
    TzvlLabel* Label7 = nullptr;
    TzvlLabel* Label8 = nullptr;
    TPickerButton* btnPicker = nullptr;
    TzvlCheckBox* chkContinuous = nullptr;
    TzvlButton* btnClose = nullptr;

private:
    void BuildControls();
    void BuildMenu();
    void BuildWheel();
    void BuildNamedColors();
    void BuildHSVFields();
    void BuildRGBFields();
    void BuildHexField();
    void BuildPickerRow();
    void ValueBarChanged();

    TComponentRef<TCompareForm> FTester;
    bool FRGBEditing = false;
};

// What the main window's Tools menu does: a new picker window (with its
// tester), made through the application and shown. It frees itself when
// closed.
TColorPickerForm* ShowColorPicker();
