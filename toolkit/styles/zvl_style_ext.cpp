/*
 * Paints buttons, frames, menus and drop-down fields in looks picked from one table row. The
 * painting methods read their own field of that row, then either hand over to Base or draw the
 * variant themselves. The non-Base button faces start in BeginFace, which clears the background
 * and decides whether there is more to draw. Some state outlives a call: the constructor changes
 * the shared colour palette, and a drop-down field replaces the selection text colour there until
 * PaintPassStarting puts it back.
 */
#include "zvl_style_ext.h"

#include "zvl_gtktheme.h"

namespace {

constexpr TzvlColor Black = 0xFF000000, White = 0xFFFFFFFF, DarkGrey = 0xFFA9A9A9, Grey = 0xFF808080;
constexpr TzvlColor HotFrame = 0xFFFFFF00, PressedFrame = 0xFF00FF00, DefaultRing = 0x007B7B7B;

// The exact class, not a descendant: a class derived from the button keeps
// the rectangular look.
bool WindowIs(TzvlCanvasBase* C, const char* AClassName)
{
    // Without a window the answer is false, and callers then take their branch for other controls.
    TzvlWindowBase* W = C->GetWindow();
    return W && W->ClassName() == AClassName;
}

// Works on a copy, so the caller's rectangle stays as it was.
TzvlRect Shrunk(TzvlRect R)
{
    GrowRect(R, -1, -1);
    return R;
}

// Top and bottom halves of the rectangle as received; an odd last row keeps
// what was there.
TzvlRect TopHalf(std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H) { return MakeRect(X, Y, W, H / 2); }
// With H = 21 the top half covers rows 0 to 9 and this one rows 10 to 19, leaving row 20 alone.
TzvlRect BottomHalf(std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H)
{
    return MakeRect(X, Y + H / 2, W, H / 2);
}
TzvlRect LeftHalf(std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H) { return MakeRect(X, Y, W / 2, H); }
TzvlRect RightHalf(std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H)
{
    return MakeRect(X + W / 2, Y, W / 2, H);
}

} // namespace

// Keeps a pointer to the row, not a copy, so the row must outlive the style. A row with theme
// colours leaves the palette to the GTK reading; any other row sets the window background alone.
TExtStyle::TExtStyle(const TExtStyleRow& ARow) : FRow(&ARow)
{
    if (FRow->ThemeColors) ReadGtkThemeColors();
    else AssignNamedColor(clWindowBackground, FRow->Background);
}

bool TExtStyle::ButtonsTrackHover() { return FRow->TrackHover; }

// Returns true when the caller still has its face to draw, and false when the button is finished.
// Faces that pass false for ADefaultRing draw a default button like any other.
bool TExtStyle::BeginFace(TzvlCanvasBase* C, std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H,
                          TzvlButtonLook ALook, bool ADefaultRing)
{
    if (ADefaultRing && ALook.Contains(blDefault)) {
        C->SetDrawColor(DefaultRing);
        C->SetPen(1, lsSolid);
        C->FrameRect(X, Y, W, H);
        // Draws the button again inside the ring, through the current style if there is one.
        // Taking blDefault out of the look is what ends the recursion. A button of 100 by 30 at 0,
        // 0 is painted as 98 by 28 at 1, 1.
        TzvlStyle* Inner = CurrentStyle() ? CurrentStyle() : this;
        Inner->PaintButton(C, X + 1, Y + 1, W - 2, H - 2, ALook - TzvlButtonLook{blDefault});
        return false;
    }
    C->SetDrawColor(clWindowBackground);
    C->FillRect(X, Y, W, H);
    // A flat button shows bare background until it is pressed; being hot does not change that.
    return !(ALook.Contains(blFlat) && !ALook.Contains(blPressed));
}

void TExtStyle::PaintButton(TzvlCanvasBase* C, std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H,
                            TzvlButtonLook ALook)
{
    switch (FRow->Face) {
    case TExtFace::Chrome:   PaintChromeFace(C, X, Y, W, H, ALook, false); break;
    case TExtFace::Ellipse:  PaintChromeFace(C, X, Y, W, H, ALook, true); break;
    case TExtFace::Hover:    PaintHoverFace(C, X, Y, W, H, ALook); break;
    case TExtFace::Mint:     PaintMintFace(C, X, Y, W, H, ALook); break;
    case TExtFace::FlatPill: PaintFlatPillFace(C, X, Y, W, H, ALook); break;
    default:                 Base::PaintButton(C, X, Y, W, H, ALook); break;
    }
}

// Draws both the rectangular and the elliptic face. Two gradients mirror each other, running from
// the outer colour to the middle one and back, which gives a band across the centre.
void TExtStyle::PaintChromeFace(TzvlCanvasBase* C, std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H,
                                TzvlButtonLook ALook, bool AEllipse)
{
    if (!BeginFace(C, X, Y, W, H, ALook, true)) return;
    // What a slot of FaceColors means depends on the face. Here the first is the outer colour when
    // pressed or hot, and the other two are the outer and middle colours at rest; PaintMintFace
    // reads four slots as two gradients.
    const TzvlColor A = FRow->FaceColors[0], I = FRow->FaceColors[1], M = FRow->FaceColors[2];
    // Pressed wins over hot, so a button that is both gets PressedFrame.
    const bool Pressed = ALook.Contains(blPressed), Hot = ALook.Contains(blHot) && !Pressed;
    TzvlRect R = MakeRect(X, Y, W, H);
    C->SetPen(1, lsSolid);
    C->SetDrawColor(Black);
    C->FrameRect(R);
    R = Shrunk(R);
    if (Pressed || Hot) {
        C->FillGradient(TopHalf(X, Y, W, H), A, White, gaVertical);
        C->FillGradient(BottomHalf(X, Y, W, H), White, A, gaVertical);
        C->SetDrawColor(DarkGrey);
        C->FrameRect(R);
        R = Shrunk(R);
        C->SetDrawColor(Pressed ? PressedFrame : HotFrame);
        C->FrameRect(R);
    } else {
        C->FillGradient(TopHalf(X, Y, W, H), I, M, gaVertical);
        C->FillGradient(BottomHalf(X, Y, W, H), M, I, gaVertical);
        C->SetDrawColor(DarkGrey);
        C->FrameRect(R);
    }
    // R is inset by one pixel at rest but by two when pressed or hot, because of the extra ring,
    // and FinishEllipse frames relative to it.
    if (AEllipse) FinishEllipse(C, W, H, R);
}

void TExtStyle::FinishEllipse(TzvlCanvasBase* C, std::int32_t W, std::int32_t H, TzvlRect R)
{
    if (!WindowIs(C, "TzvlButton")) {
        C->SetDrawColor(Grey);
        C->FrameRect(R);
        return;
    }
    // The corners are cut from the canvas origin; the bottom right differently.
    C->SetDrawColor(clWindowBackground);
    // Five diagonals wipe the corner triangle, from (0, 1)-(1, 0) to (0, 5)-(5, 0); the grey one
    // at 6 then becomes the visible edge. The next two corners repeat this mirrored.
    for (std::int32_t K = 1; K <= 5; ++K) C->Line(0, K, K, 0);
    C->SetDrawColor(DarkGrey);
    C->Line(0, 6, 6, 0);
    C->SetDrawColor(clWindowBackground);
    for (std::int32_t K = 1; K <= 5; ++K) C->Line(W, K, W - K, 0);
    C->SetDrawColor(DarkGrey);
    C->Line(W, 6, W - 6, 0);
    C->SetDrawColor(clWindowBackground);
    for (std::int32_t K = 1; K <= 5; ++K) C->Line(0, H - K, K, H);
    C->SetDrawColor(DarkGrey);
    C->Line(0, H - 6, 6, H);
    C->SetDrawColor(Grey);
    C->Line(W, H - 6, W - 6, H);
    C->SetDrawColor(clWindowBackground);
    C->Line(W, H - 5, W - 5, H);
    C->Line(W - 4, H, W, H - 4);
    C->Line(W - 3, H, W, H - 3);
    C->SetDrawColor(Grey);
    C->Line(W - 2, H, W, H - 2);
    C->Line(W - 1, H, W, H - 1);
    // Moves back out by one pixel to paint a frame in the background colour around the one R
    // describes.
    GrowRect(R, 1, 1);
    C->SetDrawColor(clWindowBackground);
    C->FrameRect(R);
}

// At rest the button is nothing but background. The gradient takes clHilite1 from the palette, so
// it follows the theme colours instead of the row's FaceColors.
void TExtStyle::PaintHoverFace(TzvlCanvasBase* C, std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H,
                               TzvlButtonLook ALook)
{
    if (!BeginFace(C, X, Y, W, H, ALook, false)) return;
    const bool Pressed = ALook.Contains(blPressed), Hot = ALook.Contains(blHot) && !Pressed;
    if (!Pressed && !Hot) return;
    TzvlRect R = MakeRect(X, Y, W, H);
    C->SetPen(1, lsSolid);
    C->SetDrawColor(Black);
    C->FrameRect(R);
    R = Shrunk(R);
    C->FillGradient(TopHalf(X, Y, W, H), clHilite1, White, gaVertical);
    C->FillGradient(BottomHalf(X, Y, W, H), White, clHilite1, gaVertical);
    C->SetDrawColor(DarkGrey);
    C->FrameRect(R);
    R = Shrunk(R);
    C->SetDrawColor(Pressed ? PressedFrame : HotFrame);
    C->FrameRect(R);
}

void TExtStyle::PaintMintFace(TzvlCanvasBase* C, std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H,
                              TzvlButtonLook ALook)
{
    if (!BeginFace(C, X, Y, W, H, ALook, true)) return;
    const TzvlColor* K = FRow->FaceColors;
    TzvlRect R = MakeRect(X, Y, W, H);
    C->SetPen(1, lsSolid);
    C->SetDrawColor(0x00A6A6A6);
    C->FrameRect(R);
    R = Shrunk(R);
    if (ALook.Contains(blPressed)) {
        // The gradient fills the inset rectangle, so the outline drawn before it stays. A pressed
        // face ends here, without the light right and bottom lines of the resting one.
        C->FillGradient(R, K[0], K[1], gaVertical);
        return;
    }
    C->FillGradient(R, K[2], K[3], gaVertical);
    const std::int32_t L = R.Left, T = R.Top, Right = R.RightEdge(), B = R.BottomEdge();
    C->SetDrawColor(0x00CCCCCC);
    C->Line(Right, T, Right, B);
    C->Line(Right, B, L, B);
}

void TExtStyle::PaintPillOutline(TzvlCanvasBase* C, std::int32_t W, std::int32_t H, const TzvlRect& R)
{
    if (!WindowIs(C, "TzvlButton")) {
        C->SetDrawColor(Grey);
        C->FrameRect(R);
        return;
    }
    // Wipe what lies outside the pill, then draw it.
    C->SetDrawColor(clWindowBackground);
    // Both arcs move outwards one pixel per step. For W = 80 they are 40 wide and take 21 steps,
    // clearing the gradient left outside the rounded ends. The outline must come afterwards.
    for (std::int32_t I = 1; I <= W / 4 + 1; ++I) {
        C->Arc(-I, 0, W / 2, H, 90, 180);
        C->Arc(W / 2 + I, 0, W / 2, H, 270, 180);
    }
    C->SetDrawColor(DarkGrey);
    C->Arc(0, 0, W / 2, H, 90, 180);
    C->Arc(W / 2, 0, W / 2, H, 270, 180);
    // The straight edges join the arcs at their centres: for W = 80 they run from 20 to 60.
    C->Line(W / 4, 0, 3 * (W / 4), 0);
    C->Line(W / 4, H - 1, 3 * (W / 4), H - 1);
}

void TExtStyle::PaintFlatPillFace(TzvlCanvasBase* C, std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H,
                                  TzvlButtonLook ALook)
{
    if (!BeginFace(C, X, Y, W, H, ALook, true)) return;
    const TzvlRect R = Shrunk(MakeRect(X, Y, W, H));
    const bool Pressed = ALook.Contains(blPressed), Hot = ALook.Contains(blHot) && !Pressed;
    // At rest there is neither gradient nor outline, just the background from BeginFace.
    if (!Pressed && !Hot) return;
    // Both halves share this colour where they meet, so the two gradients join without a step.
    const TzvlColor Middle = Pressed ? 0xFF90EE90 : 0xFFFFFFE0;
    C->FillGradient(LeftHalf(X, Y, W, H), 0xFFC0C0C0, Middle, gaHorizontal);
    C->FillGradient(RightHalf(X, Y, W, H), Middle, 0xFFC0C0C0, gaHorizontal);
    PaintPillOutline(C, W, H, R);
}

void TExtStyle::PaintSunkenFrame(TzvlCanvasBase* C, std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H)
{
    switch (FRow->Sunken) {
    case TExtSunken::Base: Base::PaintSunkenFrame(C, X, Y, W, H); return;
    case TExtSunken::ValueBar:
        // Three nested one-pixel frames, each inset by one more. Any other window falls through to
        // the plain frame.
        if (WindowIs(C, "TzvlValueBar")) {
            C->SetDrawColor(Black);
            C->FrameRect(X, Y, W, H);
            C->SetDrawColor(0xFF00FF00);
            C->FrameRect(X + 1, Y + 1, W - 2, H - 2);
            C->SetDrawColor(White);
            C->FrameRect(X + 2, Y + 2, W - 4, H - 4);
            return;
        }
        [[fallthrough]];
    case TExtSunken::Plain:
        // The whole window, not only the rectangle.
        C->SetDrawColor(clShadow1);
        // Must come before the frame, which it would otherwise paint over.
        C->FillWindow(clWindowBackground);
        C->FrameRect(X, Y, W, H);
        return;
    case TExtSunken::TwoTone:
        C->SetDrawColor(DarkGrey);
        C->FrameRect(X, Y, W, H);
        C->SetDrawColor(White);
        C->FrameRect(X + 1, Y + 1, W - 2, H - 2);
        return;
    }
}

void TExtStyle::PaintFocusFrame(TzvlCanvasBase* C, const TzvlRect& R)
{
    switch (FRow->Focus) {
    case TExtFocus::Base: Base::PaintFocusFrame(C, R); return;
    case TExtFocus::Green:
        C->SetPen(1, lsSolid);
        C->SetDrawColor(0xFF00FF00);
        C->FrameRect(R);
        return;
    case TExtFocus::Pill: {
        // The dotted pen and the colour would otherwise carry over to whatever is drawn next, so
        // they are put back at the end.
        const TzvlColor OldColor = C->DrawColor();
        const std::int32_t OldWidth = C->GetPenWidth();
        const TzvlLineStyle OldStyle = C->PenStyle();
        C->SetDrawColor(Black);
        C->SetPen(1, lsDot);
        // From the canvas origin; only the size counts.
        const std::int32_t W = R.Width, H = R.Height;
        if (WindowIs(C, "TzvlButton")) {
            C->Arc(3, 3, W / 2, H, 90, 180);
            C->Arc(W / 2 + 3, 3, W / 2, H, 270, 180);
            // The ends of both lines derive from H as well as W. For W = 80 and H = 20 the top one
            // runs from 21 to 67 and the bottom one from 16 to 70.
            C->Line(H / 2 + 11, 3, H / 2 + W - H - 3, 3);
            C->Line(H / 2 + 6, H + 2, H / 2 + W - H, H + 2);
        } else {
            C->FrameRect(2, 2, W - 4, H - 4);
        }
        C->SetDrawColor(OldColor);
        C->SetPen(OldWidth, OldStyle);
        return;
    }
    }
}

// ABackground matters to Base alone. The other kinds fill the bar from the row's colours and then
// share the two closing lines, a shadow with a white one below it.
void TExtStyle::PaintMenuBar(TzvlCanvasBase* C, const TzvlRect& R, TzvlColor ABackground)
{
    switch (FRow->MenuBar) {
    case TExtMenuBar::Base: Base::PaintMenuBar(C, R, ABackground); return;
    case TExtMenuBar::Wash: C->FillGradient(R, FRow->Bar1, FRow->Bar2, gaVertical); break;
    case TExtMenuBar::ChromeHalves:
        C->FillGradient(TopHalf(R.Left, R.Top, R.Width, R.Height), FRow->Bar1, White, gaVertical);
        C->FillGradient(BottomHalf(R.Left, R.Top, R.Width, R.Height), White, FRow->Bar1, gaVertical);
        break;
    }
    const std::int32_t L = R.Left, Right = R.RightEdge(), B = R.BottomEdge();
    C->SetDrawColor(clShadow1);
    C->Line(L, B - 1, Right + 1, B - 1);
    C->SetDrawColor(White);
    C->Line(L, B, Right + 1, B);
}

void TExtStyle::PaintMenuRow(TzvlCanvasBase* C, const TzvlRect& R, TzvlMenuRowState AState)
{
    const TExtMenuRow Kind = FRow->MenuRow;
    if (Kind == TExtMenuRow::Base) {
        Base::PaintMenuRow(C, R, AState);
        return;
    }
    // A divider is not highlighted, even when it is marked as selected.
    const bool Selected = AState.Contains(mrsSelected) && !AState.Contains(mrsDivider);
    if (Kind == TExtMenuRow::Mint2 || Kind == TExtMenuRow::Mint3) {
        Base::PaintMenuRow(C, R, AState);
        if (!Selected) return;
        // Goes over what Base painted. For Mint2 both ends are the same colour, which makes the
        // fill solid.
        C->FillGradient(R, 0xFF8FBC8F, Kind == TExtMenuRow::Mint2 ? 0xFF8FBC8F : 0xFF6B8E23, gaVertical);
        return;
    }
    // Every row starts white.
    C->SetDrawColor(White);
    C->FillRect(R);
    Base::PaintMenuRow(C, R, AState);
    if (!Selected) return;
    TzvlRect Inner = R;
    if (Kind == TExtMenuRow::Mint1) {
        C->FillGradient(R, 0xFF8FBC8F, 0xFF6B8E23, gaVertical);
        // The font colour is not put back, so it still holds on the canvas when the method
        // returns.
        C->SetFontColor(White);
        C->SetDrawColor(DarkGrey);
    } else {
        const TzvlColor Edge = FRow->RowColor;
        C->FillGradient(TopHalf(R.Left, R.Top, R.Width, R.Height), Edge, White, gaVertical);
        C->FillGradient(BottomHalf(R.Left, R.Top, R.Width, R.Height), White, Edge, gaVertical);
        // This kind swaps the two colours: black frame and dark grey text instead of dark grey
        // frame and black text.
        const bool Swapped = Kind == TExtMenuRow::HalvesGreyText;
        C->SetDrawColor(Swapped ? Black : DarkGrey);
        C->SetFontColor(Swapped ? DarkGrey : Black);
    }
    C->FrameRect(Inner);
    GrowRect(Inner, -1, -1);
    C->SetDrawColor(0xFF00FF00);
    C->FrameRect(Inner);
}

void TExtStyle::PaintDropDownField(TzvlCanvasBase* C, const TzvlRect& R, bool AEnabled, bool AFocused,
                                   bool AReadOnly, TzvlColor AColor, const TzvlRect& AButton, bool APressed)
{
    if (FRow->DropDown == TExtDropDown::Base) {
        Base::PaintDropDownField(C, R, AEnabled, AFocused, AReadOnly, AColor, AButton, APressed);
        return;
    }
    // The first field painted in a pass saves the colour. A second one must not, or it would save
    // the black assigned below and the original would be lost.
    if (!FSelectionTextHeld) {
        FSelectionTextSaved = ResolveColor(clSelectionText);
        FSelectionTextHeld = true;
    }
    AssignNamedColor(clSelectionText, Black);
    // Covers the whole window, so it has to come before the button and its arrow.
    C->FillWindow(AColor);
    C->FillGradient(AButton, White, 0xFFC0C0C0, gaVertical);
    C->SetDrawColor(DarkGrey);
    const std::int32_t L = AButton.Left, H = AButton.Height;
    if (!APressed) {
        // For L = 100 and H = 20 the arrow has its corners at (105, 7), (115, 7) and (110, 17),
        // and the three black lines trace its sides.
        C->PaintTriangle(L + 5, 7, L + 15, 7, L + 10, H - 3);
        C->SetDrawColor(Black);
        C->Line(L + 5, 7, L + 15, 7);
        C->Line(L + 15, 7, L + 10, H - 3);
        C->Line(L + 5, 7, L + 10, H - 3);
    } else {
        // The same arrow moved one pixel right and down, so the button seems to sink.
        C->PaintTriangle(L + 6, 8, L + 16, 8, L + 11, H - 2);
        C->SetDrawColor(Black);
    }
}

// Ends the colour change made by PaintDropDownField and does nothing when no field was painted.
// Until it runs, anything that resolves clSelectionText gets black. Clearing the flag lets the
// next field save the palette's colour afresh.
void TExtStyle::PaintPassStarting()
{
    if (!FSelectionTextHeld) return;
    FSelectionTextHeld = false;
    AssignNamedColor(clSelectionText, FSelectionTextSaved);
}
