/*
 * Paints the standard look of frames, buttons, menus, edit fields and check marks, and holds the
 * fonts they use. Constructing a style first defines the font aliases and resets the named
 * colours, both shared by the whole program, and then opens its fonts through those aliases. The
 * paint methods work from colour names and inclusive edges, R = X + W - 1, and most leave the
 * canvas with the last colour they set. Composite parts build on simpler ones: a drop-down field
 * paints its button, and the button its arrow.
 */
#include "zvl_style.h"

#include "zvl_image.h"
#include "zvl_main_canvas.h"
#include "zvl_main_font.h"
#include "zvl_shapes_canvas.h"

#include <numbers>

namespace {

// Not owned: SetCurrentStyle deletes nothing, and a style that is destroyed while current resets
// this to null.
TzvlStyle* GCurrentStyle = nullptr;

// The font of an alias by its full description, so that the canvas sees an
// underline in it.
TzvlFont* OpenAliasFont(const char* AAlias) { return zvl::AcquireFont(LookupFontAlias(AAlias)); }

// Descriptions are plain text, so a size or a style is added by appending to the string. These
// must be defined before any OpenAliasFont call that names them.
void DefineDefaultFontAliases()
{
    const std::string Base = BaseFontDesc, Sans = BaseSansFont;
    DefineFontAlias("Label1", Base);
    DefineFontAlias("Label2", Base + ":bold");
    DefineFontAlias("Edit1", Base);
    DefineFontAlias("Edit2", BaseFixedFontDesc);
    DefineFontAlias("List", Base);
    DefineFontAlias("Grid", Sans + "-9");
    DefineFontAlias("GridHeader", Sans + "-9:bold");
    DefineFontAlias("Menu", Base);
    DefineFontAlias("MenuAccel", Base + ":underline");
    DefineFontAlias("MenuDisabled", Base);
}

// Inverts a shared registry image for as long as it is drawn on a selected
// row, and back again even when drawing raises. The mask stays: inverting
// it would paint the icon's background.
class TInvertedImage {
public:
    // FImage stays null when there is nothing to invert, and the destructor then does nothing.
    TInvertedImage(TzvlImage* AImage, bool AInvert) : FImage(AInvert ? AImage : nullptr)
    {
        if (FImage) FImage->Invert(false);
    }
    ~TInvertedImage()
    {
        // Inverting a second time restores the shared pixels for the next user.
        if (FImage) FImage->Invert(false);
    }
    // A copy would invert once more in its destructor and leave the shared image inverted.
    TInvertedImage(const TInvertedImage&) = delete;
    TInvertedImage& operator=(const TInvertedImage&) = delete;

private:
    TzvlImage* FImage;
};

// Null both when no registry exists yet and when it has no image of that name.
TzvlImage* FindImage(const char* AName) { return ImageRegistry() ? ImageRegistry()->Find(AName) : nullptr; }

} // namespace

TzvlStyle* CurrentStyle() { return GCurrentStyle; }
void SetCurrentStyle(TzvlStyle* AStyle) { GCurrentStyle = AStyle; }

TzvlStyle::TzvlStyle()
{
    // Has to come before the fonts are opened, because each one is looked up by its alias.
    DefineDefaultFontAliases();
    zvl::ResetNamedColorDefaults();
    FNormalFont = OpenAliasFont("Label1");
    FMonoFont = OpenAliasFont("Edit2");
    FMenuHotkeyFont = OpenAliasFont("MenuAccel");
    FMenuGreyFont = OpenAliasFont("MenuDisabled");
    FMenuTextFont = OpenAliasFont("Menu");
}

TzvlStyle::~TzvlStyle()
{
    // Keeps CurrentStyle from handing out a destroyed style.
    if (GCurrentStyle == this) GCurrentStyle = nullptr;
    Free(FMenuTextFont);
    Free(FMenuGreyFont);
    Free(FMenuHotkeyFont);
    Free(FMonoFont);
    Free(FNormalFont);
}

void TzvlStyle::PaintSunkenFrame(TzvlCanvasBase* C, std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H)
{
    // Right and bottom are the last pixels inside: X = 0 and W = 10 give R = 9.
    const std::int32_t L = X, T = Y, R = X + W - 1, B = Y + H - 1;
    C->SetDrawColor(clShadow1);
    // A line leaves out its end point, so each corner belongs to the line that starts there. The
    // last one stops before (L, B), which keeps the dark colour of the first.
    C->Line(L, B, L, T);
    C->Line(L, T, R, T);
    C->SetDrawColor(clHilite2);
    C->Line(R, T, R, B);
    C->Line(R, B, L, B);
    // The second ring, one pixel further in, goes round the same way.
    C->SetDrawColor(clShadow2);
    C->Line(L + 1, B - 1, L + 1, T + 1);
    C->Line(L + 1, T + 1, R - 1, T + 1);
    C->SetDrawColor(clHilite1);
    C->Line(R - 1, T + 1, R - 1, B - 1);
    C->Line(R - 1, B - 1, L + 1, B - 1);
}

void TzvlStyle::PaintSunkenFrame(TzvlCanvasBase* C, const TzvlRect& R)
{
    PaintSunkenFrame(C, R.Left, R.Top, R.Width, R.Height);
}

// One pixel for each of the two rings PaintSunkenFrame draws.
TRect TzvlStyle::SunkenFrameWidths() { return {2, 2, 2, 2}; }

void TzvlStyle::PaintBevel(TzvlCanvasBase* C, std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H,
                           bool ARaised)
{
    const std::int32_t L = X, T = Y, R = X + W - 1, B = Y + H - 1;
    C->SetPen(1, lsSolid);
    C->SetDrawColor(clWindowBackground);
    C->FillRect(X, Y, W, H);
    C->SetDrawColor(ARaised ? clHilite2 : clShadow1);
    // Starts at R - 1 because the corner (R, T) belongs to the right edge drawn below.
    C->Line(R - 1, T, L, T);
    C->Line(L, T, L, B);
    C->SetDrawColor(ARaised ? clShadow1 : clHilite2);
    C->Line(R, T, R, B);
    // Runs to L - 1 so that the pixel at L is still drawn.
    C->Line(R, B, L - 1, B);
}

std::int32_t TzvlStyle::BevelEdgeWidth() { return 1; }

void TzvlStyle::PaintArrow(TzvlCanvasBase* C, std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H,
                           TzvlArrowHeading AHeading)
{
    long double Degrees = 0;
    switch (AHeading) {
    case ahUp:    Degrees = 90; break;
    case ahDown:  Degrees = 270; break;
    case ahLeft:  Degrees = 180; break;
    case ahRight: Degrees = 0; break;
    }
    // The headings are angles with 90 pointing up, turned into radians here. The triangle takes
    // inclusive corners, so a width of 8 at X = 10 spans 10 to 17.
    FillArrowTriangle(C, X, Y, X + W - 1, Y + H - 1, Degrees * std::numbers::pi_v<long double> / 180);
}

void TzvlStyle::PaintCaption(TzvlCanvasBase* C, std::int32_t X, std::int32_t Y, const std::string& AText,
                             bool AEnabled)
{
    if (AText.empty()) return;
    if (AEnabled) {
        C->TextOut(X, Y, AText);
        return;
    }
    // Disabled text looks engraved: a light copy one pixel down and right, then the dark text over
    // it. In the other order the light copy would cover the dark strokes. The font colour stays
    // dark afterwards.
    C->SetFontColor(clHilite2);
    C->TextOut(X + 1, Y + 1, AText);
    C->SetFontColor(clShadow1);
    C->TextOut(X, Y, AText);
}

void TzvlStyle::PaintFocusFrame(TzvlCanvasBase* C, const TzvlRect& R)
{
    // Colour, pen width and pen style are saved and put back, so the dotted frame does not affect
    // what the caller draws next.
    const TzvlColor OldColor = C->DrawColor();
    const std::int32_t OldWidth = C->GetPenWidth();
    const TzvlLineStyle OldStyle = C->PenStyle();
    C->SetDrawColor(clText1);
    C->SetPen(1, lsDot);
    C->FrameRect(R);
    C->SetDrawColor(OldColor);
    C->SetPen(OldWidth, OldStyle);
}

void TzvlStyle::PaintButton(TzvlCanvasBase* C, std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H,
                            TzvlButtonLook ALook)
{
    if (ALook.Contains(blDefault)) {
        C->SetDrawColor(0xFF000000);
        C->SetPen(1, lsSolid);
        C->FrameRect(X, Y, W, H);
        // The current style draws the inner face, which need not be this one.
        TzvlStyle* Inner = CurrentStyle() ? CurrentStyle() : this;
        // The face moves in by one pixel on each side, so 80 x 24 becomes 78 x 22 inside the black
        // line. blDefault must be taken out of the look, or this call would repeat itself without
        // end.
        Inner->PaintButton(C, X + 1, Y + 1, W - 2, H - 2, ALook - TzvlButtonLook{blDefault});
        return;
    }
    const std::int32_t L = X, T = Y, R = X + W - 1, B = Y + H - 1;
    const bool Pressed = ALook.Contains(blPressed), Embedded = ALook.Contains(blEmbedded);
    const bool Flat = ALook.Contains(blFlat), Hot = ALook.Contains(blHot);
    C->SetDrawColor(clButtonFace);
    C->SetPen(1, lsSolid);
    C->FillRect(X, Y, W, H);
    // A flat button shows only its face until it is pressed.
    if (Flat && !Pressed) return;

    C->SetDrawColor(Pressed ? clShadow1 : clHilite2);
    C->Line(L, B, L, T);
    C->Line(L, T, R, T);
    // Right and bottom edge. An embedded pressed button is dark on all four sides, others get a
    // light edge here when pressed.
    if (Pressed) C->SetDrawColor(Embedded ? clShadow1 : clHilite2);
    else C->SetDrawColor(Hot ? clShadow1 : clShadow2);
    C->Line(R, T, R, B);
    C->Line(R, B, L - 1, B);
    // Flat and hot buttons have one ring; the rest get a second one inside it.
    if (Flat || Hot) return;

    if (Pressed && !Embedded) {
        C->SetDrawColor(clShadow2);
        C->Line(L + 1, B - 1, L + 1, T + 1);
        C->Line(L + 1, T + 1, R - 1, T + 1);
    }
    // In the pressed state this is the face colour, so the inner right and bottom edges disappear
    // into the face.
    C->SetDrawColor(Pressed ? clButtonFace : clShadow1);
    C->Line(R - 1, T + 1, R - 1, B - 1);
    C->Line(R - 1, B - 1, L, B - 1);
}

void TzvlStyle::PaintButton(TzvlCanvasBase* C, const TzvlRect& R, TzvlButtonLook ALook)
{
    PaintButton(C, R.Left, R.Top, R.Width, R.Height, ALook);
}

// The black line of a default button and the two rings inside it add up to 3.
TRect TzvlStyle::ButtonFaceInsets() { return {3, 3, 3, 3}; }
TPoint TzvlStyle::PressedOffset() { return {1, 1}; }
bool TzvlStyle::ButtonsTrackHover() { return false; }

void TzvlStyle::PaintMenuBar(TzvlCanvasBase* C, const TzvlRect& R, TzvlColor ABackground)
{
    const std::int32_t L = R.Left, Right = R.RightEdge(), B = R.BottomEdge();
    C->FillWindow(ABackground);
    C->SetDrawColor(clShadow1);
    // The end is Right + 1 because a line does not draw its end point.
    C->Line(L, B - 1, Right + 1, B - 1);
    C->SetDrawColor(0xFFFFFFFF);
    C->Line(L, B, Right + 1, B);
}

// Fills in whatever drawing colour the caller has set; the row state plays no part.
void TzvlStyle::PaintMenuRow(TzvlCanvasBase* C, const TzvlRect& R, TzvlMenuRowState) { C->FillRect(R); }

void TzvlStyle::PaintMenuEntry(TzvlCanvasBase*, const TzvlRect&, TzvlMenuRowState, const std::string&) {}

void TzvlStyle::PaintMenuDivider(TzvlCanvasBase* C, const TzvlRect& R)
{
    const std::int32_t L = R.Left, T = R.Top, Right = R.RightEdge();
    C->SetDrawColor(clShadow1);
    // A dark line with a light one directly below reads as a groove.
    C->Line(L + 1, T + 2, Right, T + 2);
    C->SetDrawColor(clHilite2);
    C->Line(L + 1, T + 3, Right, T + 3);
}

void TzvlStyle::PaintMenuGlyphs(TzvlCanvasBase* C, std::int32_t X, std::int32_t Y, const TzvlRect& R,
                                TzvlMenuRowState AState)
{
    const bool Selected = AState.Contains(mrsSelected);
    if (AState.Contains(mrsChecked)) {
        if (TzvlImage* Img = FindImage("stdimg.check")) {
            // Lives until the end of this block, so the image is back to normal right after it is
            // drawn.
            TInvertedImage Light(Img, Selected);
            C->PutImage(X, Y, Img);
        }
    }
    if (AState.Contains(mrsSubMenu)) {
        if (TzvlImage* Img = FindImage("sys.sb.right")) {
            TInvertedImage Light(Img, Selected);
            // Placed from the row's right edge, not from X: with the edge at 99 and a height of 20
            // it starts at 99 - 10 + 1 = 90. An image 7 high is drawn 6 below Y.
            C->PutImage(R.RightEdge() - R.Height / 2 + 1, Y + (R.Height - Img->Height()) / 2, Img);
        }
    }
}

std::int32_t TzvlStyle::MenuDividerHeight() { return 2; }

void TzvlStyle::PaintEditField(TzvlCanvasBase* C, const TzvlRect& R, bool AEnabled, bool AReadOnly, TzvlColor AColor)
{
    // A field that cannot be edited takes the window's background in place of its own colour.
    C->SetDrawColor(!AEnabled || AReadOnly ? clWindowBackground : AColor);
    C->FillRect(R);
}

void TzvlStyle::PaintDropDownField(TzvlCanvasBase* C, const TzvlRect& R, bool AEnabled, bool AFocused,
                                   bool AReadOnly, TzvlColor AColor, const TzvlRect& AButton, bool APressed)
{
    C->SetDrawColor(!AEnabled || AReadOnly ? clWindowBackground : AColor);
    C->FillRect(R);
    if (AFocused) {
        C->SetDrawColor(clSelection);
        // Leaves a one-pixel rim of the field colour around the selection colour.
        C->FillRect(R.Left + 1, R.Top + 1, R.Width - 2, R.Height - 2);
    }
    // Painted last, so the fill above cannot cover the button.
    PaintDropDownButton(C, AButton, AEnabled, APressed);
}

void TzvlStyle::PaintDropDownButton(TzvlCanvasBase* C, const TzvlRect& R, bool AEnabled, bool APressed)
{
    // Centres the 8 x 6 arrow: in a 20 x 20 button it starts 6 across and 7 down, or 7 and 8 when
    // pressed, so it moves with the face.
    std::int32_t AX = R.Left + (R.Width - 8) / 2, AY = R.Top + (R.Height - 6) / 2;
    if (APressed) {
        ++AX;
        ++AY;
    }
    PaintButton(C, R, APressed ? TzvlButtonLook{blPressed} : TzvlButtonLook{});
    // Set after PaintButton, which changes the drawing colour.
    C->SetDrawColor(AEnabled ? clText1 : clShadow1);
    PaintArrow(C, AX, AY, 8, 6, ahDown);
}

std::int32_t TzvlStyle::CheckMarkSize() { return 13; }

void TzvlStyle::PaintCheckMark(TzvlCanvasBase* C, std::int32_t X, std::int32_t Y, std::int32_t IX, std::int32_t IY)
{
    const std::int32_t Size = CheckMarkSize();
    // IX and IY are the top left corner of the wanted mark inside the strip image; a square of
    // CheckMarkSize is cut out there, so that size has to match the strip's cells.
    C->PutImagePart(X, Y, FindImage("sys.checkboxes"), IX, IY, Size, Size);
}
