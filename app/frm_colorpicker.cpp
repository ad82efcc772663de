/*
 * Shows one colour as wheel, brightness bar, numbers, hexadecimal text and swatch, and keeps these
 * views in step. A named colour fills the hexadecimal field, ApplyHexText moves that into the spin
 * edits, and ApplyRGB passes their values to the wheel. In the other direction a change of the
 * value bar runs ShowHSV and ShowRGB, which fill the fields and tint the floating tester.
 * FRGBEditing breaks the circle while ApplyRGB is at work. The tester reads its place and
 * brightness from globals, so the picker sets these before creating it.
 */
#include "frm_colorpicker.h"

#include "app_toolnames.h"
#include "rtl_flagscope.h"
#include "rtl_sysutils.h"
#include "zvl_ColorWheel.h"
#include "zvl_dialogsupport.h"
#include "zvl_checkbox.h"
#include "zvl_combobox.h"
#include "zvl_edit.h"
#include "zvl_image.h"
#include "zvl_keys.h"
#include "zvl_label.h"
#include "zvl_main_canvas.h"
#include "zvl_menu.h"
#include "zvl_panel.h"
#include "zvl_spinedit.h"

#include <limits>

// CSS colour keywords in "Gray" spelling, sky blue as clSkyBlue2, and
// clPaleBlue, which is no CSS colour.
const std::array<TColor, 141> NamedColors = {{
    {"clAliceBlue ", "$f0f8ff"},
    {"clAntiqueWhite ", "$faebd7"},
    {"clAqua ", "$00ffff"},
    {"clAquamarine ", "$7fffd4"},
    {"clAzure ", "$f0ffff"},
    {"clBeige ", "$f5f5dc"},
    {"clBisque ", "$ffe4c4"},
    {"clBlack ", "$000000"},
    {"clBlanchedAlmond ", "$ffebcd"},
    {"clBlue ", "$0000ff"},
    {"clBlueViolet ", "$8a2be2"},
    {"clBrown ", "$a52a2a"},
    {"clBurlyWood ", "$deb887"},
    {"clCadetBlue ", "$5f9ea0"},
    {"clChartreuse ", "$7fff00"},
    {"clChocolate ", "$d2691e"},
    {"clCoral ", "$ff7f50"},
    {"clCornflowerBlue ", "$6495ed"},
    {"clCornsilk ", "$fff8dc"},
    {"clCrimson ", "$dc143c"},
    {"clCyan ", "$00ffff"},
    {"clDarkBlue ", "$00008b"},
    {"clDarkCyan ", "$008b8b"},
    {"clDarkGoldenrod ", "$b8860b"},
    {"clDarkGray ", "$a9a9a9"},
    {"clDarkGreen ", "$006400"},
    {"clDarkKhaki ", "$bdb76b"},
    {"clDarkMagenta ", "$8b008b"},
    {"clDarkOliveGreen ", "$556b2f"},
    {"clDarkOrange ", "$ff8c00"},
    {"clDarkOrchid ", "$9932cc"},
    {"clDarkRed ", "$8b0000"},
    {"clDarkSalmon ", "$e9967a"},
    {"clDarkSeaGreen ", "$8fbc8f"},
    {"clDarkSlateBlue ", "$483d8b"},
    {"clDarkSlateGray ", "$2f4f4f"},
    {"clDarkTurquoise ", "$00ced1"},
    {"clDarkViolet ", "$9400d3"},
    {"clDeepPink ", "$ff1493"},
    {"clDeepSkyBlue ", "$00bfff"},
    {"clDimGray ", "$696969"},
    {"clDodgerBlue ", "$1e90ff"},
    {"clFireBrick ", "$b22222"},
    {"clFloralWhite ", "$fffaf0"},
    {"clForestGreen ", "$228b22"},
    {"clFuchsia ", "$ff00ff"},
    {"clGainsboro ", "$dcdcdc"},
    {"clGhostWhite ", "$f8f8ff"},
    {"clGold ", "$ffd700"},
    {"clGoldenrod ", "$daa520"},
    {"clGray ", "$808080"},
    {"clGreen ", "$008000"},
    {"clGreenYellow ", "$adff2f"},
    {"clHoneydew ", "$f0fff0"},
    {"clHotPink ", "$ff69b4"},
    {"clIndianRed ", "$cd5c5c"},
    {"clIndigo ", "$4b0082"},
    {"clIvory ", "$fffff0"},
    {"clKhaki ", "$f0e68c"},
    {"clLavender ", "$e6e6fa"},
    {"clLavenderBlush ", "$fff0f5"},
    {"clLawnGreen ", "$7cfc00"},
    {"clLemonChiffon ", "$fffacd"},
    {"clLightBlue ", "$add8e6"},
    {"clLightCoral ", "$f08080"},
    {"clLightCyan ", "$e0ffff"},
    {"clLightGoldenrodYellow ", "$fafad2"},
    {"clLightGreen ", "$90ee90"},
    {"clLightGray ", "$d3d3d3"},
    {"clLightPink ", "$ffb6c1"},
    {"clLightSalmon ", "$ffa07a"},
    {"clLightSeaGreen ", "$20b2aa"},
    {"clLightSkyBlue ", "$87cefa"},
    {"clLightSlateGray ", "$778899"},
    {"clLightSteelBlue ", "$b0c4de"},
    {"clLightYellow ", "$ffffe0"},
    {"clLime ", "$00ff00"},
    {"clLimeGreen ", "$32cd32"},
    {"clLinen ", "$faf0e6"},
    {"clMagenta ", "$ff00ff"},
    {"clMaroon ", "$800000"},
    {"clMediumAquamarine ", "$66cdaa"},
    {"clMediumBlue ", "$0000cd"},
    {"clMediumOrchid ", "$ba55d3"},
    {"clMediumPurple ", "$9370db"},
    {"clMediumSeaGreen ", "$3cb371"},
    {"clMediumSlateBlue ", "$7b68ee"},
    {"clMediumSpringGreen ", "$00fa9a"},
    {"clMediumTurquoise ", "$48d1cc"},
    {"clMediumVioletRed ", "$c71585"},
    {"clMidnightBlue ", "$191970"},
    {"clMintCream ", "$f5fffa"},
    {"clMistyRose ", "$ffe4e1"},
    {"clMoccasin ", "$ffe4b5"},
    {"clNavajoWhite ", "$ffdead"},
    {"clNavy ", "$000080"},
    {"clOldLace ", "$fdf5e6"},
    {"clOlive ", "$808000"},
    {"clOliveDrab ", "$6b8e23"},
    {"clOrange ", "$ffa500"},
    {"clOrangeRed ", "$ff4500"},
    {"clOrchid ", "$da70d6"},
    {"clPaleGoldenrod ", "$eee8aa"},
    {"clPaleGreen ", "$98fb98"},
    {"clPaleTurquoise ", "$afeeee"},
    {"clPaleVioletRed ", "$db7093"},
    {"clPaleBlue ", "$e9f5fe"},
    {"clPapayaWhip ", "$ffefd5"},
    {"clPeachPuff ", "$ffdab9"},
    {"clPeru ", "$cd853f"},
    {"clPink ", "$ffc0cb"},
    {"clPlum ", "$dda0dd"},
    {"clPowderBlue ", "$b0e0e6"},
    {"clPurple ", "$800080"},
    {"clRed ", "$ff0000"},
    {"clRosyBrown ", "$bc8f8f"},
    {"clRoyalBlue ", "$4169e1"},
    {"clSaddleBrown ", "$8b4513"},
    {"clSalmon ", "$fa8072"},
    {"clSandyBrown ", "$f4a460"},
    {"clSeaGreen ", "$2e8b57"},
    {"clSeashell ", "$fff5ee"},
    {"clSienna ", "$a0522d"},
    {"clSilver ", "$c0c0c0"},
    {"clSkyBlue2 ", "$87ceeb"},
    {"clSlateBlue ", "$6a5acd"},
    {"clSlateGray ", "$708090"},
    {"clSnow ", "$fffafa"},
    {"clSpringGreen ", "$00ff7f"},
    {"clSteelBlue ", "$4682b4"},
    {"clTan ", "$d2b48c"},
    {"clTeal ", "$008080"},
    {"clThistle ", "$d8bfd8"},
    {"clTomato ", "$ff6347"},
    {"clTurquoise ", "$40e0d0"},
    {"clViolet ", "$ee82ee"},
    {"clWheat ", "$f5deb3"},
    {"clWhite ", "$ffffff"},
    {"clWhiteSmoke ", "$f5f5f5"},
    {"clYellow ", "$ffff00"},
    {"clYellowGreen ", "$9acd32"},
}};

// Written by ShowHSV and read by the tester's Paint to choose a readable text colour; shared by
// all open pickers.
double TesterBrightness = 1.0;
// The picker's corner as it was when the window was set up. It is not updated when the picker
// moves later; the tester takes its first place from it.
std::int32_t PickerLeft = 0;
std::int32_t PickerTop = 0;
// Where inside the tester the mouse button went down; the drag keeps this point under the pointer.
TPoint TesterDragOrigin{0, 0};

// ---- Hexadecimal text -------------------------------------------------------

bool IsIntegerText(const std::string& S)
{
    // Accepts an optional sign followed by decimal digits that fit 32 bits. Empty text, a lone
    // sign and blanks are refused.
    std::size_t I = 0;
    if (I < S.size() && (S[I] == '+' || S[I] == '-')) ++I;
    if (I == S.size()) return false;
    std::int64_t V = 0;
    for (; I < S.size(); ++I) {
        if (S[I] < '0' || S[I] > '9') return false;
        // The limit check after each digit keeps V at 2147483648 or less before the next
        // multiplication, so the 64-bit sum cannot overflow however long the text is.
        V = V * 10 + (S[I] - '0');
        // One beyond the positive limit is the negative limit.
        if (V > std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1) return false;
    }
    // "-2147483648" passes here while "2147483648" fails, although both get through the loop. S[0]
    // exists because empty text has already been refused.
    return S[0] == '-' || V <= std::numeric_limits<std::int32_t>::max();
}

// Gives 0 to 15, or -1 for anything but a single hexadecimal digit. For "c" the result is 99 - 97
// + 10 = 12.
int HexDigitValue(const std::string& S)
{
    if (S.size() != 1) return -1;
    const char C = S[0];
    if (C >= 'A' && C <= 'F') return C - 'A' + 10;
    if (C >= 'a' && C <= 'f') return C - 'a' + 10;
    // With the length fixed at one, a sign alone is refused by IsIntegerText, so C is a decimal
    // digit here.
    if (IsIntegerText(S)) return C - '0';
    return -1;
}

// Reads characters two to seven as three pairs; the first character is skipped unchecked and text
// after the seventh is ignored. R, G and B are written only after all six digits proved valid.
// "$ff7f50" gives 15 * 16 + 15 = 255, 7 * 16 + 15 = 127 and 5 * 16 + 0 = 80.
bool ParseHexColor(const std::string& S, std::uint8_t& R, std::uint8_t& G, std::uint8_t& B)
{
    if (S.size() < 7) return false;
    int Digits[6];
    for (int I = 0; I < 6; ++I) {
        Digits[I] = HexDigitValue(S.substr(std::size_t(I) + 1, 1));
        if (Digits[I] < 0) return false;
    }
    R = std::uint8_t(Digits[0] * 16 + Digits[1]);
    G = std::uint8_t(Digits[2] * 16 + Digits[3]);
    B = std::uint8_t(Digits[4] * 16 + Digits[5]);
    return true;
}

// Always two digits, because both halves of a byte lie in 0 to 15: 171 gives 10 and 11, hence
// "AB", and 5 gives "05".
std::string ByteToHex(std::uint8_t N)
{
    static constexpr char Digits[] = "0123456789ABCDEF";
    return {Digits[N / 16], Digits[N % 16]};
}

// The seven characters match the length limit of the hexadecimal field, and ParseHexColor reads
// the result back unchanged.
std::string RGBToHex(std::uint8_t R, std::uint8_t G, std::uint8_t B)
{
    return "$" + ByteToHex(R) + ByteToHex(G) + ByteToHex(B);
}

// Judges a typed character by the text already in the field: "$" has to come first, then
// hexadecimal digits follow. The length is limited by the field itself, not here.
bool HexCharAccepted(const std::string& FieldText, const std::string& KeyChar)
{
    if (FieldText.empty()) return KeyChar == "$";
    return HexDigitValue(KeyChar) >= 0;
}

namespace {

// ---- The picker button's image ----------------------------------------------

// An eyedropper; "." is the transparent colour of pixel (0, 0).
constexpr const char* PickerPicture[18] = {
    "..............##..", ".............####.", "............######", "..........########",
    "...........######.", "..........#+####..", ".........#oo+##....", "........#ooo#.....",
    ".......#ooo#......", "......#ooo#.......", ".....#ooo#........", "....#ooo#.........",
    "...#ooo#..........", "..#ooo#...........", "..#oo#............", ".#++#.............",
    ".##...............", "..................",
};

// The first four entries belong to the indexes PaletteIndex gives out; the other twelve are zero
// and no pixel uses them.
constexpr std::uint32_t PickerPalette[16] = {0xFF00FF, 0x000000, 0x808080, 0xA8D0F0};

// A character without an entry of its own, "." included, becomes index 0, the transparent one.
constexpr int PaletteIndex(char C) { return C == '#' ? 1 : C == '+' ? 2 : C == 'o' ? 3 : 0; }

// An 18 by 18, 4-bit BMP: headers 54, palette 64, rows of 12 bytes (9 used).
constexpr std::array<unsigned char, 334> MakePickerBMP()
{
    // The size is 54 + 64 + 18 * 12 = 334, which the Put calls fill exactly. As this runs at
    // compile time, a write past the end would stop the build.
    std::array<unsigned char, 334> D{};
    std::size_t At = 0;
    auto Put = [&](std::uint32_t V, int Bytes) {
        // BMP numbers are stored low byte first: 334 is 0x14E and becomes 4E 01 00 00.
        for (int I = 0; I < Bytes; ++I) D[At++] = static_cast<unsigned char>(V >> (8 * I));
    };
    // The pixel data starts at 118, which is 54 for the headers plus 64 for the palette. If the
    // picture's size changes, this line, the 216 pixel bytes and the array size have to change
    // with it.
    Put('B', 1), Put('M', 1), Put(334, 4), Put(0, 4), Put(118, 4);
    Put(40, 4), Put(18, 4), Put(18, 4), Put(1, 2), Put(4, 2), Put(0, 4), Put(216, 4);
    Put(2835, 4), Put(2835, 4), Put(16, 4), Put(0, 4);
    for (std::uint32_t C : PickerPalette) Put(C, 4);  // as B, G, R, 0
    // A BMP with positive height stores its bottom row first, so the picture is walked upwards.
    for (int Row = 17; Row >= 0; --Row) {
        // Two pixels share a byte, the left one in the upper half: "#o" gives 1 << 4 | 3 = 0x13.
        for (int X = 0; X < 18; X += 2)
            Put(std::uint32_t(PaletteIndex(PickerPicture[Row][X]) << 4 | PaletteIndex(PickerPicture[Row][X + 1])), 1);
        // BMP rows are padded to a multiple of four bytes: nine used bytes plus three make twelve.
        Put(0, 3);
    }
    return D;
}

// Static storage, so the address given to the image registry stays valid for the whole run.
constexpr std::array<unsigned char, 334> PickerBMP = MakePickerBMP();

// ---- Building ---------------------------------------------------------------

using zvl::Place;

using zvl::MakeLabel;

// Display only: the field takes neither focus nor typing, and ShowHSV fills it. T is the top edge;
// the three fields share one column.
TzvlEdit* MakeHSVField(TComponent* AOwner, std::int32_t T)
{
    auto* E = Place<TzvlEdit>(AOwner, 182, T, 50, 26);
    E->SetFontDesc("#Edit1");
    E->SetBackgroundColor(clWindowBackground);
    E->SetText("");
    E->SetFocusable(false);
    E->SetReadOnly(true);
    return E;
}

} // namespace

// ---- Tester -----------------------------------------------------------------

TCompareForm::TCompareForm(TComponent* AOwner) : TzvlForm(AOwner, wkPopup) {}

void TCompareForm::AfterCreate()
{
    SetName("frmcompare");
    SetPosition(220, 180, 100, 100);
    // Moves the tester to its place beside the picker's controls and keeps the size set just
    // above.
    SetPosition(PickerLeft + 167, PickerTop + 295, Width(), Height());
    // The tag serves as the drag flag: 1 from button down to button up. Mouse moves with any other
    // tag are ignored.
    OnMouseDown = [this](TObject*, TMouseButton, TShiftState, const TPoint& P) {
        TesterDragOrigin = P;
        SetTag(1);
    };
    OnMouseUp = [this](TObject*, TMouseButton, TShiftState, const TPoint&) { SetTag(0); };
    OnMouseMove = [this](TObject*, TShiftState, const TPoint& P) {
        if (Tag() != 1) return;
        // Handling messages may close and free this form, so Self is tested before any member is
        // touched again.
        TComponentRef<TCompareForm> Self(this);
        zvlApplication()->ProcessMessages();
        if (!Self) return;
        // P is relative to the form, so the current corner is added and the grip point taken off.
        // With Left 220, a press at X 10 and the pointer now at 15, the new left edge is 15 + 220
        // - 10 = 225.
        MoveTo(P.X + Left() - TesterDragOrigin.X, P.Y + Top() - TesterDragOrigin.Y);
        ApplyGeometry();
    };
    // Closing destroys the tester, so the picker has to ask FTester for it before each use.
    OnClose = [](TObject*, TCloseAction& Action) { Action = caFree; };
}

void TCompareForm::Paint()
{
    Base::Paint();
    // On a canvas of another type the captions are left out and just the base painting remains.
    auto* C = dynamic_cast<TzvlCanvas*>(GetCanvas());
    if (!C) return;
    // Black text above half brightness, white at 0.5 and below, so the captions stand out from the
    // tinted background.
    C->SetFontColor(TesterBrightness > 0.5 ? 0xFF000000 : 0xFFFFFFFF);
    const TzvlTextLayout Layout;
    C->PaintText(30, 20, "Tester", Layout, 0);
    C->PaintText(23, 45, "Hold-Click", Layout, 0);
    C->PaintText(15, 60, "moves panel", Layout, 0);
}

// ---- About ------------------------------------------------------------------

namespace frm_colorpicker {

void TfrmAbout::AfterCreate()
{
    SetName("frmAbout");
    SetPosition(489, 139, 242, 145);
    SetWindowTitle("About Tint_Chooser");
    SetBackgroundColor(0xFFFFFFFF);
    SetSizeable(false);
    SetWindowPosition(wpScreenCenter);

    lblAppName = Place<TzvlLabel>(this, 36, 0, 160, 31);
    lblAppName->SetText("Tint_Chooser");
    lblAppName->SetFontDesc("Arial-20");
    lblAppName->SetBackgroundColor(0xFFFFFFFF);
    lblAppName->SetTextColor(0x4B8133);

    lblVersion = Place<TzvlLabel>(this, 138, 32, 80, 19);
    lblVersion->SetText("Version:  1.0");
    lblVersion->SetFontDesc("#Label2");
    lblVersion->SetAlignment(taRightJustify);
    lblVersion->SetBackgroundColor(0xFFFFFFFF);
    lblVersion->SetTextColor(0x3A8230);

    btnClose = Place<TzvlButton>(this, 153, 112, 80, 23);
    btnClose->SetText("Close");
    btnClose->SetImageName("stdimg.close");
    // The modal result is what ends ShowModal; the button needs no click handler.
    btnClose->SetModalResult(mrOK);
    btnClose->SetAnchors({});
    btnClose->SetAllowDown(true);
    btnClose->SetTextColor(0xFF000000);
}

} // namespace frm_colorpicker

// ---- Picker window ----------------------------------------------------------

void TColorPickerForm::AfterCreate()
{
    // Every use opens a further window under the application.
    SetName(lmx::FreeComponentName(Owner(), this, "WheelColorForm"));
    SetPosition(349, 242, 380, 472);
    SetWindowTitle("Tint_Chooser");
    SetSizeable(false);
    SetWindowPosition(wpScreenCenter);
    SetBackgroundColor(clWindowBackground);

    // Before the button that shows it: a button looks its image up when given the name.
    ImageRegistry()->RegisterMaskedBMP("icn.picker", PickerBMP.data(), PickerBMP.size(), 0, 0);
    BuildControls();
    zvlApplication()->SetHintPause(1500);

    // Items are added in table order, because the list's handler uses the chosen index directly as
    // an index into NamedColors.
    for (const TColor& C : NamedColors) ColorBox->Items()->Add(std::string(C.Name));
    // Matches the value bar, which also starts at 1.
    TesterBrightness = 1.0;

    // The corner is read after the geometry has been applied, since the tester's position is
    // derived from it.
    ApplyGeometry();
    PickerLeft = Left();
    PickerTop = Top();
    {
        // The window may be closed and freed while messages are handled; in that case no member
        // may be touched, so the set-up ends here.
        TComponentRef<TColorPickerForm> Self(this);
        zvlApplication()->ProcessMessages();
        if (!Self) return;
    }

    // Created without an owner and after PickerLeft and PickerTop are set, as its AfterCreate
    // reads both. This window therefore has to free it.
    FTester = New<TCompareForm>(nullptr);
    FTester->SetPosition(PickerLeft + 167, PickerTop + 295, FTester->Width(), FTester->Height());
    FTester->Show();

    // The bar is linked once all fields and the tester exist, because the two Show calls write to
    // them and give them their first colour.
    ColorWheel1->SetValueBar(ValueBar1);
    ShowHSV();
    if (!FRGBEditing) ShowRGB();

    // The tester goes with the picker. It may already have been closed on its own, hence the test.
    OnClose = [this](TObject*, TCloseAction& Action) {
        if (TCompareForm* T = FTester.Get()) T->Close();
        Action = caFree;
    };
}

void TColorPickerForm::BuildControls()
{
    // Creation order is tab order: the groups stay in this order.
    BuildMenu();
    BuildWheel();
    BuildNamedColors();
    BuildHSVFields();
    BuildRGBFields();
    BuildHexField();
    BuildPickerRow();
}

void TColorPickerForm::BuildMenu()
{
    MainMenu = Place<TzvlMenuBar>(this, 0, 0, 753, 20);
    MainMenu->SetAlign(alTop);
    helpmenu = New<TzvlPopupMenu>(this);
    helpmenu->AddItem("About Tint_Chooser...", "", [this](TObject*) { ShowAbout(); });
    MainMenu->AddItem("&About", nullptr)->SetSubMenu(helpmenu);
}

void TColorPickerForm::BuildWheel()
{
    ColorWheel1 = Place<TzvlColorWheel>(this, 20, 40, 272, 250);

    chkCrossHair = Place<TzvlCheckBox>(this, 30, 290, 110, 20);
    chkCrossHair->SetFontDesc("#Label1");
    chkCrossHair->SetText("Large Cross");
    // A size of 400 exceeds the wheel's 272 by 250, so the cross spans it completely; 5 leaves a
    // small mark.
    chkCrossHair->OnChange = [this](TObject*) { ColorWheel1->SetCursorSize(chkCrossHair->Checked() ? 400 : 5); };

    // Slightly larger than the value bar placed over it, so its grey shows as a thin frame: 3
    // pixels on the left, 2 above and below, 1 on the right.
    panel1 = Place<TzvlPanel>(this, 301, 42, 56, 242);
    panel1->SetFontDesc("#Label1");
    panel1->SetText("Panel");
    panel1->SetBackgroundColor(0xFF808080);

    ValueBar1 = Place<TzvlValueBar>(this, 304, 44, 52, 238);
    ValueBar1->SetCursorHeight(15);
    ValueBar1->SetValue(1);
    ValueBar1->SetMarginWidth(1);
    // Connected after the start value is set, because ValueBarChanged writes to fields that are
    // built later.
    ValueBar1->OnChange = [this](TObject*) { ValueBarChanged(); };
}

void TColorPickerForm::BuildNamedColors()
{
    Label10 = MakeLabel(this, 170, 290, 164, 16, "Predefined Colors", taCenter);
    ColorBox = Place<TzvlComboBox>(this, 170, 308, 164, 20);
    ColorBox->SetFontDesc("#List");
    ColorBox->SetFocusItem(-1);
    ColorBox->OnChange = [this](TObject*) {
        const std::int32_t I = ColorBox->FocusItem();
        // The index is -1 while nothing is chosen, and the range check keeps it inside the table.
        if (I < 0 || I >= std::int32_t(NamedColors.size())) return;
        // A named colour takes the same path as typed text. Index 16 puts "$ff7f50" into the
        // field, and ApplyRGB then rewrites it as "$FF7F50".
        edHexa->SetText(std::string(NamedColors[std::size_t(I)].Value));
        ApplyHexText();
    };
}

void TColorPickerForm::BuildHSVFields()
{
    Label1 = MakeLabel(this, 126, 344, 52, 18, "Hue", taRightJustify);
    Label2 = MakeLabel(this, 126, 372, 52, 18, "Sat", taRightJustify);
    Label3 = MakeLabel(this, 126, 400, 52, 18, "Bright", taRightJustify);
    edH = MakeHSVField(this, 340);
    edS = MakeHSVField(this, 368);
    edV = MakeHSVField(this, 396);
}

void TColorPickerForm::BuildRGBFields()
{
    Label4 = MakeLabel(this, 236, 344, 56, 18, "Red", taRightJustify);
    Label5 = MakeLabel(this, 236, 372, 56, 18, "Green", taRightJustify);
    Label6 = MakeLabel(this, 236, 400, 56, 18, "Blue", taRightJustify);
    std::int32_t Top = 340;
    // Each handler is attached after its field's range and start value are set: ApplyRGB needs all
    // three spin edits and the hexadecimal field, and the latter does not exist yet.
    for (TzvlSpinEdit** E : {&edR, &edG, &edB}) {
        *E = Place<TzvlSpinEdit>(this, 296, Top, 44, 26);
        (*E)->SetFontDesc("#Edit1");
        (*E)->SetMinValue(0);
        (*E)->SetMaxValue(255);
        (*E)->SetValue(255);
        (*E)->OnChange = [this](TObject*) { ApplyRGB(); };
        (*E)->OnExit = [this](TObject*) { ApplyRGB(); };
        // Rows at 340, 368 and 396 line up with the hue, saturation and brightness fields.
        Top += 28;
    }
}

// The swatch, the hexadecimal field under its caption, then the captions
// over the wheel and the bar.
void TColorPickerForm::BuildHexField()
{
    bevel1 = Place<TzvlBevel>(this, 20, 370, 100, 90);

    lblHexa = MakeLabel(this, 20, 317, 100, 16, "Hexadecimal", taCenter);
    edHexa = Place<TzvlEdit>(this, 20, 335, 100, 26);
    edHexa->SetFontDesc("#Label1");
    edHexa->SetText("");
    // Room for "$" and six digits, the shortest text ParseHexColor accepts.
    edHexa->SetMaxLength(7);
    edHexa->SetHint("Mouse out change edit...");
    edHexa->SetShowHint(true);
    edHexa->SetParentShowHint(false);
    // Leaving with the mouse applies the text; an unfinished entry such as "$ff7" fails to parse
    // and changes no colour.
    edHexa->OnMouseExit = [this](TObject*) { ApplyHexText(); };
    edHexa->OnKeyPress = [this](TObject*, TzvlKeyCode& Key, TShiftState&, bool&) {
        // Enter acts on a full entry and otherwise does nothing, so typing can go on.
        if ((Key == kcEnter || Key == kcPadEnter) && edHexa->Text().size() == 7) ApplyHexText();
    };
    edHexa->OnKeyChar = [this](TObject*, const std::string& KeyChar, bool& Consumed) {
        // Marking the character as consumed keeps it out of the field.
        if (!HexCharAccepted(edHexa->Text(), KeyChar)) Consumed = true;
    };

    Label7 = MakeLabel(this, 135, 24, 80, 16, "Colors");
    Label8 = MakeLabel(this, 310, 23, 64, 16, "Bright");
}

void TColorPickerForm::BuildPickerRow()
{
    btnPicker = Place<TPickerButton>(this, 125, 430, 80, 24);
    btnPicker->SetFontDesc("#Label1");
    btnPicker->SetText("Picker");
    btnPicker->SetImageName("icn.picker");
    btnPicker->SetHint("Click on Picker and maintain click => release get the color");
    btnPicker->SetShowHint(true);
    btnPicker->OnColorPicked = [this](TObject*, const TPoint&, TzvlColor AColor) {
        // FRGBEditing is not set here, so a value bar change that follows from the picked colour
        // also refreshes the spin edits and the hexadecimal text.
        ColorWheel1->SetSelectedColor(AColor);
    };

    chkContinuous = Place<TzvlCheckBox>(this, 210, 433, 80, 20);
    chkContinuous->SetFontDesc("#Label1");
    chkContinuous->SetText("Continous");
    // Passes the check box's state on to the picker button whenever it changes.
    chkContinuous->OnChange = [this](TObject*) { btnPicker->SetContinuousResults(chkContinuous->Checked()); };

    btnClose = Place<TzvlButton>(this, 300, 438, 70, 26);
    btnClose->SetFontDesc("#Label1");
    btnClose->SetText("Quit");
    btnClose->SetImageName("stdimg.close");
    // Close runs the OnClose handler, which closes the tester too and has this window freed.
    btnClose->OnClick = [this](TObject*) { Close(); };
}

void TColorPickerForm::BeforeDestruction()
{
    // Covers a window destroyed without having been closed, where OnClose never got the chance to
    // close the tester.
    Base::BeforeDestruction();
    // Ownerless, so nothing else frees a tester still open.
    if (TCompareForm* T = FTester.Get()) Free(T);
}

// The hue, saturation and brightness fields and the tester follow every change. The RGB fields are
// left alone while ApplyRGB is sending their own values to the wheel, as the way back could alter
// what the user is typing.
void TColorPickerForm::ValueBarChanged()
{
    ShowHSV();
    if (!FRGBEditing) ShowRGB();
}

void TColorPickerForm::ShowHSV()
{
    edH->SetText(IntToStr(ColorWheel1->Hue()));
    edS->SetText(FormatFloat("0.000", ColorWheel1->Saturation()));
    edV->SetText(FormatFloat("0.000", ValueBar1->Value()));
    // Set before the tester is redrawn, since its Paint reads this global.
    TesterBrightness = ValueBar1->Value();
    const TzvlColor C = ValueBar1->SelectedColor();
    bevel1->SetBackgroundColor(C);
    if (TCompareForm* T = FTester.Get()) {
        T->SetBackgroundColor(C);
        // The text colour follows the brightness even when the colour stays.
        T->Redraw();
    }
}

void TColorPickerForm::ShowRGB()
{
    // C is fixed before the first field is written. Should a SetValue trigger ApplyRGB with one
    // new and two old parts, the remaining writes still use the intended colour.
    const TzvlColor C = ValueBar1->SelectedColor();
    edR->SetValue(RedOf(C));
    edG->SetValue(GreenOf(C));
    edB->SetValue(BlueOf(C));
    edHexa->SetText(RGBToHex(std::uint8_t(RedOf(C)), std::uint8_t(GreenOf(C)), std::uint8_t(BlueOf(C))));
}

void TColorPickerForm::ApplyRGB()
{
    // The mask keeps the low eight bits so the conversion is exact; within the fields' range of 0
    // to 255 it changes nothing.
    const auto R = std::uint8_t(edR->Value() & 0xFF);
    const auto G = std::uint8_t(edG->Value() & 0xFF);
    const auto B = std::uint8_t(edB->Value() & 0xFF);
    {
        // Raised just for the call to the wheel and false again when the block ends, so later
        // changes of the value bar fill the RGB fields as usual.
        zvl::TFlagScope Editing(FRGBEditing, true, false);
        // Red takes the top byte, then green, then blue: 255, 127 and 80 give 0xFF7F50.
        ColorWheel1->SetSelectedColor((TzvlColor(R) << 16) | (TzvlColor(G) << 8) | TzvlColor(B));
    }
    // Built from the entered bytes, not read back from the wheel, so the text agrees exactly with
    // the three spin edits.
    edHexa->SetText(RGBToHex(R, G, B));
}

void TColorPickerForm::ApplyHexText()
{
    std::uint8_t R, G, B;
    // Unreadable text leaves the fields and the colour as they are. The bytes have no values until
    // the parse succeeds.
    if (!ParseHexColor(edHexa->Text(), R, G, B)) return;
    // The text is already parsed into locals, so a spin edit handler that rewrites the hexadecimal
    // field in between does no harm.
    edR->SetValue(R);
    edG->SetValue(G);
    edB->SetValue(B);
    // Called explicitly, so the wheel is updated even if the spin edits already held these values
    // and reported no change.
    ApplyRGB();
}

void TColorPickerForm::ShowAbout()
{
    frm_colorpicker::TfrmAbout* About = nullptr;
    zvlApplication()->CreateForm(About);
    zvl::TOneUse<frm_colorpicker::TfrmAbout> Guard(About);
    About->ShowModal();
}

// Returns at once with the window open. The window frees itself on closing, so the caller must not
// use the pointer after that; each call opens another window.
TColorPickerForm* ShowColorPicker()
{
    TColorPickerForm* F = nullptr;
    zvlApplication()->CreateForm(F);
    F->Show();
    return F;
}
