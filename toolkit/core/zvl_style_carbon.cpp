/*
 * Paints a dark look, mostly with named colours that the constructor writes over the base palette.
 * Button faces, bevels and selected menu rows are vertical gradients, and the order of drawing
 * matters because each later line or fill covers part of the earlier one. Painters leave the pen,
 * drawing colour or font colour as they last set it, so a caller that draws afterwards must set
 * its own.
 */
#include "zvl_style_carbon.h"

#include "zvl_main_canvas.h"

namespace {

// The blue wash of bevels and selected menu rows starts at clUnset.
constexpr TzvlColor WashBottom = 0xFF27546A;

} // namespace

// The base constructor has already filled the palette when this body runs, so these values win. A
// name absent from the table keeps its base value. clUnset serves here as a real colour: the start
// of the wash, the focus frame and the marks of a default button.
TzvlCarbonStyle::TzvlCarbonStyle()
{
    static constexpr struct {
        TzvlColor Name;
        TzvlColor Value;
    } Colors[] = {
        {clWindowBackground, 0xFF333333}, {clBoxColor, 0xFF191919}, {clButtonFace, 0xFF333333},
        {clShadow1, 0xFF616161}, {clShadow2, 0xFF191919}, {clHilite1, 0xFF202020},
        {clHilite2, 0xFF474747}, {clText1, 0xFFC0C0C0}, {clText4, 0xFF6E6E6E},
        {clSelection, 0xFF3399FF}, {clSelectionText, 0xFFEAEAEA}, {clInactiveSel, 0xFF3399FF},
        {clInactiveSelText, 0xFFEAEAEA}, {clScrollBar, 0xFF2D2D2D}, {clListBox, 0xFF191919},
        {clGridLines, 0xFF616161}, {clGridHeader, 0xFF333333}, {clWidgetFrame, 0xFF616161},
        {clInactiveWgFrame, 0xFF494949}, {clUnset, 0xFF24617A}, {clMenuText, 0xFFC0C0C0},
        {clMenuDisabled, 0xFF333333}, {clHintBackground, 0xFF333333}, {clGridSelection, 0xFF3399FF},
        {clGridSelectionText, 0xFFEAEAEA}, {clGridInactiveSel, 0xFF3399FF},
        {clGridInactiveSelText, 0xFFEAEAEA}, {clGrabBar, 0xFF3399FF},
    };
    for (const auto& C : Colors) AssignNamedColor(C.Name, C.Value);
}

void TzvlCarbonStyle::PaintSunkenFrame(TzvlCanvasBase* C, std::int32_t X, std::int32_t Y, std::int32_t W,
                                       std::int32_t H)
{
    C->SetPen(1, lsSolid);
    C->SetDrawColor(clShadow1);
    C->FrameRect(X, Y, W, H);
}

// Matches the single one-pixel frame of PaintSunkenFrame; if one changes, the other must follow or
// content will overlap the frame.
TRect TzvlCarbonStyle::SunkenFrameWidths() { return {1, 1, 1, 1}; }

void TzvlCarbonStyle::PaintBevel(TzvlCanvasBase* C, std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H,
                                 bool)
{
    C->SetPen(1, lsSolid);
    // The gradient fills the full box, edges included, so the frame has to be drawn after it.
    C->FillGradient(MakeRect(X, Y, W, H), clUnset, WashBottom, gaVertical);
    C->SetDrawColor(clHilite1);
    C->FrameRect(X, Y, W, H);
}

void TzvlCarbonStyle::PaintArrow(TzvlCanvasBase* C, std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H,
                                 TzvlArrowHeading AHeading)
{
    // Must come before the base call, which draws in the canvas's current colour. This overrides
    // whatever colour the caller had set.
    C->SetDrawColor(clBoxColor);
    TzvlStyle::PaintArrow(C, X + 1, Y + 1, W, H, AHeading);
}

void TzvlCarbonStyle::PaintCaption(TzvlCanvasBase* C, std::int32_t X, std::int32_t Y, const std::string& AText,
                                   bool AEnabled)
{
    if (AText.empty()) return;
    C->SetFontColor(AEnabled ? clText1 : clText4);
    C->TextOut(X, Y, AText);
}

void TzvlCarbonStyle::PaintFocusFrame(TzvlCanvasBase* C, const TzvlRect& R)
{
    C->SetDrawColor(clUnset);
    C->SetPen(1, lsSolid);
    C->FrameRect(R);
}

// Works from the outside in: a dark fill leaves a one-pixel rim, the look fills the inner box, and
// a line frames that box. Pressed outranks hot, and hot outranks flat. Each branch must end with
// the frame's colour selected, because the shared FrameRect after them uses it.
void TzvlCarbonStyle::PaintButton(TzvlCanvasBase* C, std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H,
                                  TzvlButtonLook ALook)
{
    const bool Pressed = ALook.Contains(blPressed), Flat = ALook.Contains(blFlat), Hot = ALook.Contains(blHot);
    C->SetPen(1, lsSolid);
    C->SetDrawColor(clBoxColor);
    C->FillRect(X, Y, W, H);
    const TzvlRect Inner = MakeRect(X + 1, Y + 1, W - 2, H - 2);
    if (Pressed) {
        if (Flat || Hot) {
            // No fill here: the face keeps clBoxColor from the first fill and only the frame
            // stands out.
            C->SetDrawColor(clHilite2);
        } else {
            // Dark at the top and lighter below, the reverse of the idle face, which makes the
            // button look pushed in.
            C->FillGradient(Inner, 0xFF313131, 0xFF434343, gaVertical);
            C->SetDrawColor(clInactiveWgFrame);
        }
    } else if (Hot) {
        C->FillGradient(Inner, clHilite2, 0xFF353535, gaVertical);
        C->SetDrawColor(clShadow1);
    } else if (!Flat) {
        C->FillGradient(Inner, 0xFF434343, 0xFF313131, gaVertical);
        C->SetDrawColor(clInactiveWgFrame);
    } else {
        // The frame drawn later has this same colour, so an idle flat button shows no inner
        // border.
        C->SetDrawColor(clButtonFace);
        C->FillRect(Inner);
    }
    C->SetPen(1, lsSolid);
    C->FrameRect(Inner);
    if (ALook.Contains(blDefault)) {
        C->SetDrawColor(clUnset);
        // These lines cover the top and bottom rows of the inner frame, so they come last. With Y
        // = 0 and H = 10 they lie on rows 1 and 8.
        C->Line(X + 2, Y + 1, X + W - 2, Y + 1);
        C->Line(X + 2, Y + H - 2, X + W - 2, Y + H - 2);
    }
}

// One pixel of rim plus one of inner frame on each side.
TRect TzvlCarbonStyle::ButtonFaceInsets() { return {2, 2, 2, 2}; }
TPoint TzvlCarbonStyle::PressedOffset() { return {0, 0}; }
bool TzvlCarbonStyle::ButtonsTrackHover() { return true; }

void TzvlCarbonStyle::PaintMenuBar(TzvlCanvasBase* C, const TzvlRect& R, TzvlColor)
{
    const std::int32_t L = R.Left, Right = R.RightEdge(), B = R.BottomEdge();
    // The fill takes no rectangle; R only places the two lines, on the bar's last two rows.
    C->FillWindow(clWindowBackground);
    C->SetDrawColor(clShadow1);
    C->Line(L, B - 1, Right + 1, B - 1);
    C->SetDrawColor(clBoxColor);
    C->Line(L, B, Right + 1, B);
}

void TzvlCarbonStyle::PaintMenuRow(TzvlCanvasBase* C, const TzvlRect& R, TzvlMenuRowState AState)
{
    TzvlStyle::PaintMenuRow(C, R, AState);
    // The gradient covers the whole row, including what the base call drew, so text and glyphs
    // must be drawn after this method. A selected divider keeps the base look.
    if (AState.Contains(mrsSelected) && !AState.Contains(mrsDivider))
        C->FillGradient(R, clUnset, WashBottom, gaVertical);
}

void TzvlCarbonStyle::PaintMenuDivider(TzvlCanvasBase* C, const TzvlRect& R)
{
    C->SetDrawColor(clBoxColor);
    C->Line(R.Left + 1, R.Top + 2, R.RightEdge(), R.Top + 2);
}
