/*
 * Paints grey chrome whose borders are nested one-pixel lines, with light and dark sides giving
 * the raised or sunken look. The constructor changes just four palette names, and what is not
 * overridden here comes from the base style in those colours. PaintButton also hands the default
 * look back to the base.
 */
#include "zvl_style_motif.h"

#include "zvl_main_canvas.h"

TzvlMotifStyle::TzvlMotifStyle()
{
    // Window, faces, boxes and lists share one grey, so only the borders set them apart.
    AssignNamedColor(clWindowBackground, 0x00999999);
    AssignNamedColor(clButtonFace, 0x00999999);
    AssignNamedColor(clBoxColor, 0x00999999);
    AssignNamedColor(clListBox, 0x00999999);
}

void TzvlMotifStyle::PaintSunkenFrame(TzvlCanvasBase* C, std::int32_t X, std::int32_t Y, std::int32_t W,
                                      std::int32_t H)
{
    // R and B are the last column and row inside the box: X = 10 and W = 20 give R = 29. The outer
    // ring is drawn first, then the same ring one pixel further in.
    const std::int32_t L = X, T = Y, R = X + W - 1, B = Y + H - 1;
    C->SetDrawColor(clShadow2);
    C->Line(L, B, L, T);
    C->Line(L, T, R, T);
    C->SetDrawColor(clHilite1);
    C->Line(R, T, R, B);
    C->Line(R, B, L, B);
    C->SetDrawColor(clShadow2);
    C->Line(L + 1, B - 1, L + 1, T + 1);
    C->Line(L + 1, T + 1, R - 1, T + 1);
    C->SetDrawColor(clHilite1);
    C->Line(R - 1, T + 1, R - 1, B - 1);
    C->Line(R - 1, B - 1, L + 1, B - 1);
}

void TzvlMotifStyle::PaintFocusFrame(TzvlCanvasBase* C, const TzvlRect& R)
{
    // The caller's colour and pen are saved and put back, so its later drawing does not turn
    // black.
    const TzvlColor OldColor = C->DrawColor();
    const std::int32_t OldWidth = C->GetPenWidth();
    const TzvlLineStyle OldStyle = C->PenStyle();
    C->SetDrawColor(0xFF000000);
    C->SetPen(1, lsSolid);
    C->FrameRect(R);
    C->SetDrawColor(OldColor);
    C->SetPen(OldWidth, OldStyle);
}

void TzvlMotifStyle::PaintButton(TzvlCanvasBase* C, std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H,
                                 TzvlButtonLook ALook)
{
    if (ALook.Contains(blDefault)) {
        TzvlStyle::PaintButton(C, X, Y, W, H, ALook);
        return;
    }
    const std::int32_t L = X, T = Y, R = X + W - 1, B = Y + H - 1;
    const bool Pressed = ALook.Contains(blPressed), Embedded = ALook.Contains(blEmbedded);
    const bool Flat = ALook.Contains(blFlat), Hot = ALook.Contains(blHot);
    C->SetDrawColor(clButtonFace);
    C->SetPen(1, lsSolid);
    C->FillRect(X, Y, W, H);
    // An idle flat button is a bare face, even when hot.
    if (Flat && !Pressed) return;

    TzvlColor TopLeft = clHilite1;
    // Embedded is tested before flat and hot. A plain pressed button gets clShadow2 on all four
    // outer sides, while an idle one has clHilite1 at top left and clShadow2 at bottom right.
    if (Pressed) TopLeft = Embedded ? clHilite2 : Flat || Hot ? clShadow1 : clShadow2;
    C->SetDrawColor(TopLeft);
    C->Line(L, B, L, T);
    C->Line(L, T, R, T);
    if (!Flat && !Hot) {
        C->Line(L + 1, B - 1, L + 1, T + 1);
        C->Line(L + 1, T + 1, R - 1, T + 1);
    }
    TzvlColor BottomRight = Hot ? clShadow1 : clShadow2;
    if (Pressed) BottomRight = Embedded ? clHilite1 : Flat || Hot ? clHilite2 : clShadow2;
    C->SetDrawColor(BottomRight);
    C->Line(R, T, R, B);
    C->Line(R, B, L - 1, B);
    // Flat and hot looks keep a one-pixel border; the others go on to the second ring's lower
    // right half.
    if (Flat || Hot) return;

    TzvlColor Inner = clShadow2;
    if (Pressed) Inner = Embedded ? clButtonFace : clHilite1;
    C->SetDrawColor(Inner);
    C->Line(R - 1, T + 1, R - 1, B - 1);
    C->Line(R - 1, B - 1, L, B - 1);
}

// Two pixels of border and two more of face on each side.
TRect TzvlMotifStyle::ButtonFaceInsets() { return {4, 4, 4, 4}; }
