// The colour dialog without a window system: how it is laid out, the hex
// text and its readable colours as the wheel, the spin edits and the colour
// list change, the colour each page gives back, the palette combo, the
// translated captions and the picker button's table.
#include "../core/zvl_widgettest.h"
#include "zvl_ColorWheel.h"
#include "zvl_checkbox.h"
#include "zvl_colordialog.h"
#include "zvl_combobox.h"
#include "zvl_edit.h"
#include "zvl_label.h"
#include "zvl_listbox_color.h"
#include "zvl_spinedit.h"
#include "zvl_tab.h"

#include <string>
#include <vector>

// Follows one colour through the dialog. The wheel writes to the spin edits and the hex edit, the
// spin edits drive the wheel, and the colour list takes over while its page is active.
// GetSelectedColor answers for the active page. No window exists, so the tests set values and call
// the OnChange handlers themselves where a user's action would do it.
ZVL_NO_DISPLAY();

using namespace wtest;

namespace {

class ColorDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Named colours are a table shared by all tests, so it is restored before the dialog reads
        // any colour from it.
        zvl::ResetNamedColorDefaults();
        D = New<TzvlColorSelectDialog>(nullptr);
    }
    void TearDown() override { Free(D); }

    // What the spin edits do when the user changes one.
    void EnterRGB(std::int32_t R, std::int32_t G, std::int32_t B)
    {
        D->edR->SetValue(R);
        D->edG->SetValue(G);
        D->edB->SetValue(B);
        // The handler is called once, after all three values are set, so the dialog does not act
        // on a half-entered colour.
        D->edB->OnChange(D->edB);
    }
    std::vector<std::int32_t> Spins() const { return {D->edR->Value(), D->edG->Value(), D->edB->Value()}; }

    TzvlColorSelectDialog* D = nullptr;
};

struct TPlace {
    const char* Name;
    TzvlWidget* Widget;
    TzvlWidget* Parent;
    // Relative to Parent, so controls on a page count from that page's corner.
    TzvlRect Bounds;
};

TEST_F(ColorDialogTest, LaysOutBothPagesAndTheHexEdit)
{
    EXPECT_EQ(D->Name(), "ColorSelectDialog");
    EXPECT_EQ(D->WindowTitle(), "Color Select Dialog");
    EXPECT_EQ(MakeRect(D->Left(), D->Top(), D->Width(), D->Height()), MakeRect(340, 164, 328, 385));
    EXPECT_EQ(D->WindowPosition(), wpOneThirdDown);
    // The buttons choose their own height, so the top is computed from it with 6 pixels left
    // below. A height of 24 would give 385 - 24 - 6 = 355.
    const std::int32_t ButtonTop = 385 - D->btnOK->Height() - 6;
    const std::vector<TPlace> Places = {
        {"pcColorSelect", D->pcColorSelect, D, MakeRect(4, 4, 320, 332)},
        {"cbColorPalette", D->cbColorPalette, D->tsColorNames, MakeRect(8, 24, 299, 22)},
        {"ColorListBox1", D->ColorListBox1, D->tsColorNames, MakeRect(8, 72, 299, 224)},
        {"Label2", D->Label2, D->tsColorNames, MakeRect(8, 54, 328, 16)},
        {"ColorWheel", D->ColorWheel, D->tsColorWheel, MakeRect(8, 8, 204, 204)},
        {"ValueBar", D->ValueBar, D->tsColorWheel, MakeRect(240, 8, 64, 204)},
        {"edG", D->edG, D->tsColorWheel, MakeRect(92, 244, 52, 24)},
        {"lblBlue", D->lblBlue, D->tsColorWheel, MakeRect(8, 276, 80, 16)},
        {"btnPicker", D->btnPicker, D->tsColorWheel, MakeRect(167, 230, 23, 23)},
        {"chkContinuous", D->chkContinuous, D->tsColorWheel, MakeRect(167, 258, 130, 20)},
        {"lblHex", D->lblHex, D, MakeRect(25, 340, 100, 15)},
        {"edHex", D->edHex, D, MakeRect(25, 356, 100, 23)},
        {"btnOK", D->btnOK, D, MakeRect(156, ButtonTop, 80, D->btnOK->Height())},
        {"btnCancel", D->btnCancel, D, MakeRect(242, ButtonTop, 80, D->btnCancel->Height())},
    };
    for (const TPlace& P : Places) {
        SCOPED_TRACE(P.Name);
        EXPECT_EQ(P.Widget->GetParent(), P.Parent);
        EXPECT_EQ(MakeRect(P.Widget->Left(), P.Widget->Top(), P.Widget->Width(), P.Widget->Height()), P.Bounds);
    }
    EXPECT_EQ(D->pcColorSelect->PageCount(), 2);
    EXPECT_EQ(D->pcColorSelect->ActivePage(), D->tsColorWheel);
    // Without this link the brightness bar would not follow the wheel.
    EXPECT_EQ(D->ColorWheel->ValueBar(), D->ValueBar);
    EXPECT_EQ(D->edR->MaxValue(), 255);
    EXPECT_EQ(D->lblRed->Alignment(), taRightJustify);
    EXPECT_EQ(D->lblHex->Alignment(), taCenter);
    // Room for the "$" and six digits.
    EXPECT_EQ(D->edHex->MaxLength(), 7);
    EXPECT_EQ(D->btnPicker->ImageName(), "stdimg.colpicker");
    EXPECT_EQ(D->btnPicker->Text(), "");
    // The palette combo lists the three palettes, the first chosen.
    EXPECT_EQ(D->cbColorPalette->Items()->Text(), "cpStandardColors\ncpSystemColors\ncpWebColors\n");
    EXPECT_EQ(D->cbColorPalette->FocusItem(), 0);
    EXPECT_EQ(D->ColorListBox1->Color(), 0xFF00FFFFu);
}

TEST(ColorToHexText, GivesTwoUpperCaseDigitsPerChannel)
{
    // The highest byte is dropped, with or without a value in it, and leading zeros are kept. A
    // named colour is looked up first, so its text follows the current table.
    EXPECT_EQ(ColorToHexText(0x00FF0000), "$FF0000");
    EXPECT_EQ(ColorToHexText(0xFF0A0B0C), "$0A0B0C");
    EXPECT_EQ(ColorToHexText(0x00ABCDEF), "$ABCDEF");
    AssignNamedColor(clText1, 0xFF123456);
    EXPECT_EQ(ColorToHexText(clText1), "$123456");
    // The changed entry would otherwise stay in the shared table.
    zvl::ResetNamedColorDefaults();
}

TEST_F(ColorDialogTest, TheWheelFillsTheSpinEditsAndTheHexEdit)
{
    // What ChooseColor does with the colour it is given.
    D->ColorWheel->SetSelectedColor(0x00FF0000);
    EXPECT_EQ(Spins(), (std::vector<std::int32_t>{255, 0, 0}));
    EXPECT_EQ(D->edHex->Text(), "$FF0000");
    EXPECT_EQ(D->edHex->BackgroundColor(), 0x00FF0000u);
    // On the wheel page the highest byte is 0; the colour list gives 0xFF there.
    EXPECT_EQ(D->GetSelectedColor(), 0x00FF0000u);

    // A darker colour: the spin edits show what the wheel makes of it, and
    // the bar's value decides the text colour.
    std::int32_t Hue;
    double Sat, Value;
    RGBToHSV(0x00004080, Hue, Sat, Value);
    // Going through hue, saturation and value can change a channel by rounding, so the expected
    // numbers come from the same conversion and not from 0x00004080.
    const TzvlColor Shown = HSVToRGB(Hue, Sat, Value);
    D->ColorWheel->SetSelectedColor(0x00004080);
    EXPECT_EQ(Spins(), (std::vector<std::int32_t>{RedOf(Shown), GreenOf(Shown), BlueOf(Shown)}));
    EXPECT_EQ(D->edHex->Text(), ColorToHexText(Shown));
    // The largest channel is 128, so the value is about 128 / 255 = 0.5, dark enough for white
    // text.
    EXPECT_EQ(D->edHex->TextColor(), 0xFFFFFFFFu);
}

struct TRGBCase {
    std::int32_t R, G, B;
    const char* Hex;
    TzvlColor Text;
};

TEST_F(ColorDialogTest, EnteredValuesMoveTheWheelAndKeepTheHexReadable)
{
    // Hex edit text turns from white to black somewhere between a value of 150 / 255 = 0.59 and
    // 200 / 255 = 0.78. The brightest channel decides, so 200, 40, 40 counts as bright.
    const std::vector<TRGBCase> Cases = {
        {255, 255, 255, "$FFFFFF", 0xFF000000},
        {0, 0, 0, "$000000", 0xFFFFFFFF},
        {200, 40, 40, "$C82828", 0xFF000000},  // value 200/255: bright
        {150, 150, 150, "$969696", 0xFFFFFFFF},  // value 150/255: dark
    };
    for (const TRGBCase& C : Cases) {
        SCOPED_TRACE(C.Hex);
        EnterRGB(C.R, C.G, C.B);
        // Red is the highest of the three bytes: 200, 40, 40 gives 0x00C82828.
        const TzvlColor Built = TzvlColor(C.R) << 16 | TzvlColor(C.G) << 8 | TzvlColor(C.B);
        EXPECT_EQ(D->edHex->Text(), C.Hex);
        EXPECT_EQ(D->edHex->BackgroundColor(), Built);
        EXPECT_EQ(D->edHex->TextColor(), C.Text);
        // The wheel took the colour; the bar's echo did not write the spin edits back.
        std::int32_t Hue;
        double Sat, Value;
        RGBToHSV(Built, Hue, Sat, Value);
        EXPECT_EQ(D->ColorWheel->Hue(), Hue);
        EXPECT_DOUBLE_EQ(D->ValueBar->Value(), Value);
        EXPECT_EQ(Spins(), (std::vector<std::int32_t>{C.R, C.G, C.B}));
    }
    // A colour the wheel cannot give back exactly: the bar's echo while the
    // spin edits drive the wheel must not rewrite them.
    std::int32_t Hue;
    double Sat, Value;
    RGBToHSV(0x000A141E, Hue, Sat, Value);
    // Guards the case itself: if the conversion gave this colour back exactly, rewritten spin
    // edits would go unnoticed below.
    ASSERT_NE(HSVToRGB(Hue, Sat, Value), 0x000A141Eu);
    EnterRGB(10, 20, 30);
    EXPECT_EQ(D->edHex->Text(), "$0A141E");
    EXPECT_EQ(Spins(), (std::vector<std::int32_t>{10, 20, 30}));
}

TEST_F(ColorDialogTest, ThePredefinedPageGivesTheListsColour)
{
    D->ColorWheel->SetSelectedColor(0x00FF0000);
    // Changing the page is enough to refresh the hex edit from the list; the list's colour was not
    // touched.
    D->pcColorSelect->SetActivePage(D->tsColorNames);
    // Aqua: (0 + 255 + 255) / 768 is above 0.6.
    EXPECT_EQ(D->edHex->Text(), "$00FFFF");
    EXPECT_EQ(D->edHex->TextColor(), 0xFF000000u);
    EXPECT_EQ(D->GetSelectedColor(), 0xFF00FFFFu);

    D->ColorListBox1->SetColor(0xFF000080);
    EXPECT_EQ(D->edHex->Text(), "$000080");
    EXPECT_EQ(D->edHex->BackgroundColor(), 0xFF000080u);
    // This page judges by the sum of the channels and not by the bar: (0 + 0 + 128) / 768 is about
    // 0.17, below 0.6, so the text is white.
    EXPECT_EQ(D->edHex->TextColor(), 0xFFFFFFFFu);
    EXPECT_EQ(D->GetSelectedColor(), 0xFF000080u);

    // Back on the wheel page, the spin edits' colour counts again.
    D->pcColorSelect->SetActivePage(D->tsColorWheel);
    // The list's colours left the spin edits alone, so the red from the start is still there.
    EXPECT_EQ(D->edHex->Text(), "$FF0000");
    EXPECT_EQ(D->GetSelectedColor(), 0x00FF0000u);
}

TEST_F(ColorDialogTest, ChoosingAPaletteInTheComboFillsTheListAndFocusesIt)
{
    D->pcColorSelect->SetActivePage(D->tsColorNames);
    // cpStandardColors comes last on purpose: it is the first entry, and the two Down keys after
    // the loop count from there.
    for (const char* Text : {"cpWebColors", "cpSystemColors", "cpStandardColors"}) {
        SCOPED_TRACE(Text);
        // The focus goes back to the combo each time, so that finding it on the list proves the
        // handler moved it.
        D->cbColorPalette->Focus();
        D->cbColorPalette->SetText(Text);
        // The user's choice in the combo is what fires its OnChange.
        D->cbColorPalette->OnChange(D->cbColorPalette);
        EXPECT_TRUE(D->ColorListBox1->Focused());
    }
    EXPECT_EQ(D->ColorListBox1->GetItemCount(), 22);
    // Here the combo fires its own OnChange. Two steps lead from the first entry past
    // cpSystemColors to cpWebColors, and the list is filled again.
    Send(D->cbColorPalette, ZVL_MSG_KEYPRESS, Key(kcDown));
    Send(D->cbColorPalette, ZVL_MSG_KEYPRESS, Key(kcDown));
    EXPECT_EQ(D->cbColorPalette->Text(), "cpWebColors");
    EXPECT_EQ(D->ColorListBox1->ColorPalette(), cpWebColors);
    EXPECT_EQ(D->ColorListBox1->GetItemCount(), 141);
}

TEST(ColorDialogCaptions, FollowTheTranslationAndTheContinuousBox)
{
    rsTabPredefined.Set("Vordefiniert");
    rsColorRed.Set("Rot");
    rsColorPickerHint.Set("Klicken und halten");
    auto* D = New<TzvlColorSelectDialog>(nullptr);
    // Reset right after the dialog is made: the translated captions below show that it took the
    // texts when it was created. The strings not set keep their English defaults.
    zvl::ResetResourceStrings();
    EXPECT_EQ(D->tsColorNames->Text(), "Vordefiniert");
    EXPECT_EQ(D->lblRed->Text(), "Rot");
    EXPECT_EQ(D->btnPicker->GetHint(), "Klicken und halten");
    EXPECT_EQ(D->tsColorWheel->Text(), "Color Wheel");
    EXPECT_EQ(D->lblHex->Text(), "Hexadecimal");
    EXPECT_EQ(D->chkContinuous->Text(), "Continuous");
    EXPECT_EQ(D->btnOK->Text(), "OK");

    EXPECT_FALSE(D->btnPicker->ContinuousResults());
    // The box passes its state on to the picker button in both directions.
    D->chkContinuous->SetChecked(true);
    EXPECT_TRUE(D->btnPicker->ContinuousResults());
    D->chkContinuous->SetChecked(false);
    EXPECT_FALSE(D->btnPicker->ContinuousResults());
    Free(D);
}

TEST(PickerButtonTable, AddsItsTwoPropertiesToTheButtons)
{
    const auto& Picker = TPickerButton::StaticClassInfo().Properties();
    const auto& Button = TzvlButton::StaticClassInfo().Properties();
    // An assertion that stops the test, because the checks below index past the end of the
    // button's own table.
    ASSERT_EQ(Picker.size(), Button.size() + 2);
    // The inherited properties come first and in the same order, so the two new ones sit at
    // Button.size() and the place after it.
    for (std::size_t I = 0; I < Button.size(); ++I) EXPECT_EQ(Picker[I], Button[I]);
    EXPECT_EQ(Picker[Button.size()]->Name(), "ContinuousResults");
    EXPECT_EQ(Picker[Button.size()]->TypeName(), "Boolean");
    EXPECT_EQ(Picker[Button.size()]->DefaultValue(), 0);
    EXPECT_EQ(Picker[Button.size() + 1]->Name(), "OnColorPicked");
    EXPECT_EQ(Picker[Button.size() + 1]->TypeName(), "TColorPickedEvent");
}

} // namespace

