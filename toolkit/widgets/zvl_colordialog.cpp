/*
 * Lets the user choose a colour from a wheel with a value bar, from red, green and blue edits,
 * from a screen picker or from a palette list. The edits drive the wheel through RGBChanged, the
 * bar drives the edits through ValueBarChanged, and FUpdating keeps the first from setting off the
 * second. Both pages report to the one hex field below them, so a page change refreshes it.
 * ChooseColor wraps the dialog for callers and returns the colour of the page that is active at
 * the end.
 */
#include "zvl_dialogsupport.h"
#include "zvl_colordialog.h"

#include "rtl_sysutils.h"
#include "zvl_ColorWheel.h"
#include "zvl_checkbox.h"
#include "zvl_colors.h"
#include "zvl_combobox.h"
#include "zvl_edit.h"
#include "zvl_label.h"
#include "zvl_listbox_color.h"
#include "zvl_spinedit.h"
#include "zvl_tab.h"

ZVL_RESOURCESTRING(zvl_constants, rsTabSheetColorWheel, "Color Wheel");
ZVL_RESOURCESTRING(zvl_constants, rsTabPredefined, "Predefined");
ZVL_RESOURCESTRING(zvl_constants, rsColorRed, "Red");
ZVL_RESOURCESTRING(zvl_constants, rsColorGreen, "Green");
ZVL_RESOURCESTRING(zvl_constants, rsColorBlue, "Blue");
ZVL_RESOURCESTRING(zvl_constants, rsContinuous, "Continuous");
ZVL_RESOURCESTRING(zvl_constants, rsColorPickerHint, "Click on Picker and maintain click => release to get the color");
ZVL_RESOURCESTRING(zvl_constants, rsHexadecimal, "Hexadecimal");

namespace {

// Text colours for the hex field, whose background is the chosen colour itself; ShowHex picks
// between them.
constexpr TzvlColor TextOnBright = 0xFF000000;
constexpr TzvlColor TextOnDark = 0xFFFFFFFF;

// Keeps the low 8 bits of each channel and leaves the top byte 0: 255, 128, 0 gives $00FF8000. The
// edits' range of 0 to 255 means the mask changes nothing for them.
TzvlColor PlainRGB(std::int32_t R, std::int32_t G, std::int32_t B)
{
    return (TzvlColor(R & 0xFF) << 16) | (TzvlColor(G & 0xFF) << 8) | TzvlColor(B & 0xFF);
}

using zvl::Place;

using zvl::MakeLabel;

const TAnchors AllAnchors{anLeft, anRight, anTop, anBottom};

} // namespace

// Gives "$" and six hex digits, such as "$FF8000": seven characters, just the maximum length set
// for edHex.
std::string ColorToHexText(TzvlColor AColor)
{
    return "$" + IntToHex(RedOf(AColor), 2) + IntToHex(GreenOf(AColor), 2) + IntToHex(BlueOf(AColor), 2);
}

// ---- Picker button ----------------------------------------------------------

void TPickerButton::ProcessLeftMouseDown(std::int32_t X, std::int32_t Y, TShiftState AShift)
{
    Base::ProcessLeftMouseDown(X, Y, AShift);
    // Where the pointer is now counts until it moves.
    FMouseX = X;
    FMouseY = Y;
    SetCursor(curCrosshair);
    // Opens the span in which moves are tracked; the release closes it.
    FPicking = true;
    // Moves outside the dialog still arrive.
    GrabPointer();
}

void TPickerButton::ProcessMouseMove(std::int32_t X, std::int32_t Y, std::uint16_t AButtons, TShiftState AShift)
{
    TComponentRef<TPickerButton> Self(this);
    Base::ProcessMouseMove(X, Y, AButtons, AShift);
    // Moves without a press are ignored. During a press the position is always kept, but a colour
    // is reported on the way only with continuous results.
    if (!Self || !FPicking) return;
    FMouseX = X;
    FMouseY = Y;
    if (FContinuousResults) DoColorPicked();
}

void TPickerButton::ProcessLeftMouseUp(std::int32_t X, std::int32_t Y, TShiftState AShift)
{
    TComponentRef<TPickerButton> Self(this);
    Base::ProcessLeftMouseUp(X, Y, AShift);
    // The base call may end in a click handler that frees the button, so nothing of it is used
    // before this test.
    if (!Self) return;
    UngrabPointer();
    if (FPicking) {
        FMouseX = X;
        FMouseY = Y;
    }
    FPicking = false;
    SetCursor(curDefault);
    // Comes last, when the grab, the picking flag and the cursor are already reset: the handler
    // finds the button at rest, and nothing here touches the button after it.
    DoColorPicked();
}

void TPickerButton::DoColorPicked()
{
    // The stored position is relative to the button and may lie far outside it. The pixel is read
    // at the screen position, while the handler gets the relative one.
    const TPoint P = TranslateToScreen(this, TPoint{FMouseX, FMouseY});
    FColorPicked = zvlApplication()->QueryScreenPixel(P.X, P.Y);
    // Calls a copy, so the handler may replace OnColorPicked while it runs.
    if (TColorPickedEvent H = OnColorPicked) H(this, TPoint{FMouseX, FMouseY}, FColorPicked);
}

const zvl::TClassInfo& TPickerButton::StaticClassInfo()
{
    using T = TPickerButton;
    static const zvl::TClassInfo Info = zvl::Publish<T, TzvlButton>("TPickerButton", [](auto& P) {
        P.Boolean("ContinuousResults", &T::ContinuousResults, &T::SetContinuousResults).Default(false);
        P.Event("OnColorPicked", "TColorPickedEvent", &T::OnColorPicked);
    });
    return Info;
}

// ---- Dialog -----------------------------------------------------------------

void TzvlColorSelectDialog::AfterCreate()
{
    SetName("ColorSelectDialog");
    SetPosition(340, 164, 328, 385);
    SetWindowTitle("Color Select Dialog");
    SetHint("");
    SetWindowPosition(wpOneThirdDown);

    pcColorSelect = Place<TzvlPageControl>(this, 4, 4, 320, 332);
    pcColorSelect->SetAnchors(AllAnchors);
    pcColorSelect->SetHint("");
    pcColorSelect->SetTabOrder(1);
    // The hex field is shared by both pages, so it is worked out anew from the page now showing.
    pcColorSelect->OnChange = [this](TObject*, TzvlTabSheet* Sheet) {
        if (Sheet == tsColorNames) ColorListChanged();
        else if (Sheet == tsColorWheel) RGBChanged();
    };

    // Created before the other sheet, which makes it page 0; GetSelectedColor relies on that
    // index.
    tsColorWheel = Place<TzvlTabSheet>(pcColorSelect, 3, 24, 314, 305);
    tsColorWheel->SetAnchors(AllAnchors);
    tsColorWheel->SetText("Color Wheel");
    tsColorNames = Place<TzvlTabSheet>(pcColorSelect, 3, 24, 314, 305);
    tsColorNames->SetAnchors(AllAnchors);
    tsColorNames->SetText(rsTabPredefined);

    cbColorPalette = Place<TzvlComboBox>(tsColorNames, 8, 24, 299, 22);
    cbColorPalette->SetAnchors({anLeft, anRight, anTop});
    cbColorPalette->SetExtraHint("");
    cbColorPalette->SetFontDesc("#List");
    cbColorPalette->SetFocusItem(-1);
    cbColorPalette->SetTabOrder(1);

    ColorListBox1 = Place<TzvlColorListBox>(tsColorNames, 8, 72, 299, 224);
    ColorListBox1->SetAnchors(AllAnchors);
    ColorListBox1->SetColor(0xFF00FFFF);
    ColorListBox1->SetFontDesc("#List");
    ColorListBox1->SetTabOrder(2);
    ColorListBox1->OnChange = [this](TObject*) { ColorListChanged(); };

    Label1 = MakeLabel(tsColorNames, 8, 6, 328, 16, "Select a color palette");
    Label2 = MakeLabel(tsColorNames, 8, 54, 328, 16, "Available colors:");

    ColorWheel = Place<TzvlColorWheel>(tsColorWheel, 8, 8, 204, 204);
    ValueBar = Place<TzvlValueBar>(tsColorWheel, 240, 8, 64, 204);
    ColorWheel->SetValueBar(ValueBar);
    // Set before the handler is attached: ValueBarChanged writes to the three edits and the hex
    // field, which do not exist yet.
    ValueBar->SetValue(1);
    ValueBar->OnChange = [this](TObject*) {
        if (!FUpdating) ValueBarChanged();
    };

    std::int32_t Top = 216;
    // The limits go in before the handler, because RGBChanged reads all three edits and needs the
    // whole set. The tops come out at 216, 244 and 272; the labels sit 4 lower to centre their 16
    // pixels on the edits' 24.
    for (TzvlSpinEdit** E : {&edR, &edG, &edB}) {
        *E = Place<TzvlSpinEdit>(tsColorWheel, 92, Top, 52, 24);
        (*E)->SetMaxValue(255);
        (*E)->SetMinValue(0);
        (*E)->OnChange = [this](TObject*) { RGBChanged(); };
        Top += 28;
    }
    lblRed = MakeLabel(tsColorWheel, 8, 220, 80, 16, "Red", taRightJustify);
    lblGreen = MakeLabel(tsColorWheel, 8, 248, 80, 16, "Green", taRightJustify);
    lblBlue = MakeLabel(tsColorWheel, 8, 276, 80, 16, "Blue", taRightJustify);

    btnPicker = Place<TPickerButton>(tsColorWheel, 167, 230, 23, 23);
    btnPicker->SetText("");
    btnPicker->SetFontDesc("#Label1");
    btnPicker->SetImageMargin(-1);
    btnPicker->SetImageName("stdimg.colpicker");
    btnPicker->SetShowHint(true);
    btnPicker->SetTabOrder(24);
    btnPicker->OnColorPicked = [this](TObject*, const TPoint&, TzvlColor AColor) {
        // FUpdating is not set here, so if the value bar reports a change, the edits and the hex
        // field take over the picked colour.
        ColorWheel->SetSelectedColor(AColor);
    };

    chkContinuous = Place<TzvlCheckBox>(tsColorWheel, 167, 258, 130, 20);
    chkContinuous->SetFontDesc("#Label1");
    chkContinuous->SetText("Continuous");
    chkContinuous->SetTabOrder(25);
    chkContinuous->OnChange = [this](TObject*) { btnPicker->SetContinuousResults(chkContinuous->Checked()); };

    lblHex = MakeLabel(this, 25, 340, 100, 15, "Hexadecimal", taCenter);
    edHex = Place<TzvlEdit>(this, 25, 356, 100, 23);
    edHex->SetExtraHint("");
    edHex->SetText("");
    edHex->SetFontDesc("#Label1");
    edHex->SetTabOrder(3);
    edHex->SetMaxLength(7);

    // Cancel is placed first from the right edge, since OK takes its position from it.
    btnCancel->SetLeft(Width() - DefaultButtonWidth - Spacing);
    btnCancel->SetTop(Height() - btnCancel->Height() - Spacing);
    btnOK->SetLeft(btnCancel->Left() - DefaultButtonWidth - Spacing);
    btnOK->SetTop(btnCancel->Top());
    FillPaletteCombo();
    // Last: the captions it applies belong to the widgets made above.
    Base::AfterCreate();
}

void TzvlColorSelectDialog::ApplyCaptions()
{
    Base::ApplyCaptions();
    tsColorWheel->SetText(rsTabSheetColorWheel);
    tsColorNames->SetText(rsTabPredefined);
    lblRed->SetText(rsColorRed);
    lblGreen->SetText(rsColorGreen);
    lblBlue->SetText(rsColorBlue);
    chkContinuous->SetText(rsContinuous);
    btnPicker->SetHint(rsColorPickerHint);
    lblHex->SetText(rsHexadecimal);
}

void TzvlColorSelectDialog::FillPaletteCombo()
{
    TStringList* Items = cbColorPalette->Items();
    Items->Clear();
    // These texts double as keys: PaletteChanged compares them literally. Changing one here alone
    // would make that choice fall through to the web colours.
    Items->Add("cpStandardColors");
    Items->Add("cpSystemColors");
    Items->Add("cpWebColors");
    cbColorPalette->SetFocusItem(0);
    // Only now: filling it is no choice of the user's.
    cbColorPalette->OnChange = [this](TObject*) { PaletteChanged(); };
}

// On the wheel page the colour comes from the value bar, the same source ValueBarChanged uses for
// the edits and the hex field.
TzvlColor TzvlColorSelectDialog::GetSelectedColor() const
{
    if (pcColorSelect->ActivePageIndex() != 0) return ColorListBox1->Color();
    return ValueBar->SelectedColor();
}

void TzvlColorSelectDialog::ShowHex(TzvlColor AColor, bool ABright)
{
    edHex->SetTextColor(ABright ? TextOnBright : TextOnDark);
    edHex->SetBackgroundColor(AColor);
    edHex->SetText(ColorToHexText(AColor));
}

void TzvlColorSelectDialog::RGBChanged()
{
    const TzvlColor C = PlainRGB(edR->Value(), edG->Value(), edB->Value());
    // While this is set, the bar's OnChange is ignored. Otherwise a bar that moves with the wheel
    // would write back into the edits being typed in, and could lead here again.
    FUpdating = true;
    try {
        ColorWheel->SetSelectedColor(C);
    } catch (...) {
        // Must be cleared on failure too, or the dialog would ignore the value bar from then on.
        FUpdating = false;
        throw;
    }
    FUpdating = false;
    ShowHex(C, ValueBar->Value() > 0.75);
}

void TzvlColorSelectDialog::ValueBarChanged()
{
    // Read once before the first edit is written, so the three channels and the hex text belong to
    // one colour even if an edit's change moves the bar.
    const TzvlColor C = ValueBar->SelectedColor();
    edR->SetValue(RedOf(C));
    edG->SetValue(GreenOf(C));
    edB->SetValue(BlueOf(C));
    ShowHex(C, ValueBar->Value() > 0.75);
}

void TzvlColorSelectDialog::ColorListChanged()
{
    const TzvlColor C = ColorListBox1->Color();
    // Average channel over 256, from 0 to just under 1. Yellow gives 510 / 768 = 0.66 and black
    // text, pure red 255 / 768 = 0.33 and white text. The wheel page judges by the bar's value
    // instead, with its own limit of 0.75.
    const double Brightness = (RedOf(C) + GreenOf(C) + BlueOf(C)) / 768.0;
    ShowHex(C, Brightness > 0.6);
}

void TzvlColorSelectDialog::PaletteChanged()
{
    const std::string Text = cbColorPalette->Text();
    if (Text == "cpStandardColors") ColorListBox1->SetColorPalette(cpStandardColors);
    else if (Text == "cpSystemColors") ColorListBox1->SetColorPalette(cpSystemColors);
    else ColorListBox1->SetColorPalette(cpWebColors);
    ColorListBox1->Focus();
}

TzvlColor ChooseColor(TzvlColor AColor)
{
    zvl::TOneUse<TzvlColorSelectDialog> Dialog(New<TzvlColorSelectDialog>(nullptr));
    Dialog->ColorWheel->SetSelectedColor(AColor);
    if (Dialog->ShowModal() == mrOK && Dialog.Get()) return Dialog->GetSelectedColor();
    // Cancelling, or a dialog that no longer exists, gives the caller's colour back, so the result
    // alone does not tell a cancel from choosing the same colour.
    return AColor;
}

