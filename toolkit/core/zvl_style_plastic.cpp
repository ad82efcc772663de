/*
 * Paints a glossy look from a scheme of 23 colours that the concrete style selects.
 * AfterConstruction copies the first nine into the named palette; the painters use those names for
 * common colours and index the scheme directly for corners, gradients and highlight lines. The
 * sunken frame is the shared ground: PaintButton starts with it and PaintBevel is a pressed
 * button, so a change to the frame shows in all three.
 */
#include "zvl_style_plastic.h"

#include "zvl_main_canvas.h"

namespace {

// Values are found by position, so their order must match TSchemeEntry in all four tables. Here
// seText, index 4, is 0xFFDDDDDD.
constexpr TzvlPlasticColorScheme DarkScheme = {
    0xFF343434, 0xFF222222, 0xFF141414, 0xFF454545, 0xFFDDDDDD, 0xFF4B5367, 0xFF464646, 0xFF101010,
    0xFF4A669B, 0xFF373737, 0xFF303030, 0xFF1F1F1F, 0xFF878787, 0xFF696969, 0xFF646464, 0xFF4E4E4E,
    0xFF262626, 0xFF1D1D1D, 0xFF3D3D3D, 0xFF272727, 0xFF282828, 0xFF292929, 0xFF2A2A2A,
};
constexpr TzvlPlasticColorScheme DarkGrayScheme = {
    0xFF535353, 0xFF3A3A3A, 0xFF282828, 0xFF6A6A6A, 0xFFE5E5E5, 0xFF596678, 0xFF6A6A6A, 0xFF303030,
    0xFF506FAC, 0xFF575757, 0xFF4D4D4D, 0xFF333333, 0xFFA0A0A0, 0xFF919191, 0xFF848484, 0xFF757575,
    0xFF3F3F3F, 0xFF373737, 0xFF626262, 0xFF444444, 0xFF464646, 0xFF474747, 0xFF484848,
};
constexpr TzvlPlasticColorScheme MediumGrayScheme = {
    0xFFB8B8B8, 0xFFFFFFFF, 0xFF707070, 0xFFCDCDCD, 0xFF373737, 0xFFB7CDF9, 0xFFC8C8C8, 0xFF686868,
    0xFF74AAF3, 0xFFBBBBBB, 0xFFA9A9A9, 0xFF7F7F7F, 0xFFFAFAFA, 0xFFF7F7F7, 0xFFFEFEFE, 0xFFE7E7E7,
    0xFF8D8D8D, 0xFF868686, 0xFFBDBDBD, 0xFF909090, 0xFF919191, 0xFF929292, 0xFF959595,
};
constexpr TzvlPlasticColorScheme LightGrayScheme = {
    0xFFD6D6D6, 0xFFFFFFFF, 0xFF737373, 0xFFEBEBEB, 0xFF373737, 0xFFB7CDF9, 0xFFE8E8E8, 0xFF7C7C7C,
    0xFF9BCAFA, 0xFFD9D9D9, 0xFFC3C3C3, 0xFF999999, 0xFFFFFFFF, 0xFFF5F5F5, 0xFFFEFEFE, 0xFFE6E6E6,
    0xFFA9A9A9, 0xFFA0A0A0, 0xFFD7D7D7, 0xFFACACAC, 0xFFAEAEAE, 0xFFB7B7B7, 0xFFBABABA,
};

// Indexes into a scheme. Entries up to seHighlight reach the painters through palette names; those
// from seOuterCorner, index 9, are read directly. Inserting an entry shifts the later ones, so
// every table must change with it.
enum TSchemeEntry {
    seFace, seBox, seDark, seLight, seText, seSelection, seScrollBar, seGridLines, seHighlight,
    seOuterCorner, seInnerCorner, sePressedFrame, seHotFrame, seNormalFrame, seHotTop, seHotBottom,
    sePressedTop, sePressedBottom, seNormalBottom, seCornerTopLeft, seCornerTopRight, seCornerBottomLeft,
    seCornerBottomRight
};

// The caller's text colour that the caption does not put back.
constexpr TzvlColor UnrestoredTextColor = 0xFF0000FF;

} // namespace

// The scheme is chosen here and not in a constructor, because a virtual call made while the base
// is being constructed would not reach the descendant's SelectColorScheme. The selection must
// precede ColorScheme. Until this has run, the palette holds the base style's colours.
void TzvlPlasticStyle::AfterConstruction()
{
    Base::AfterConstruction();
    SelectColorScheme();
    const TzvlPlasticColorScheme& S = ColorScheme();
    const struct {
        TSchemeEntry Entry;
        std::initializer_list<TzvlColor> Names;
    } Mapping[] = {
        {seFace, {clWindowBackground, clButtonFace, clGridHeader}},
        {seBox, {clBoxColor, clListBox, clHintBackground}},
        {seDark, {clShadow1, clText4, clInactiveWgFrame}},
        {seLight, {clShadow2, clHilite1, clHilite2, clWidgetFrame}},
        {seText, {clText1, clSelectionText, clInactiveSelText, clMenuText, clGridSelectionText, clGridInactiveSelText}},
        {seSelection, {clSelection, clInactiveSel, clGridSelection, clGridInactiveSel}},
        {seScrollBar, {clScrollBar}},
        {seGridLines, {clGridLines}},
        {seHighlight, {clGrabBar}},
    };
    // One entry feeds several names: seFace colours the window, button faces and grid headers
    // alike. Names not listed keep their earlier values.
    for (const auto& M : Mapping)
        for (TzvlColor Name : M.Names) AssignNamedColor(Name, S[M.Entry]);
}

void TzvlPlasticStyle::PaintSunkenFrame(TzvlCanvasBase* C, std::int32_t X, std::int32_t Y, std::int32_t W,
                                        std::int32_t H)
{
    const TzvlPlasticColorScheme& S = ColorScheme();
    const std::int32_t L = X, T = Y, R = X + W - 1, B = Y + H - 1;
    C->SetPen(1, lsSolid);
    // Unlike a plain frame this fills the inside too, so content must be drawn after it.
    C->FillGradient(MakeRect(X, Y, W, H), clWindowBackground, clScrollBar, gaVertical);
    C->WritePixel(L, B, S[seOuterCorner]);
    C->WritePixel(R, B, S[seOuterCorner]);
    C->SetDrawColor(clGridLines);
    // The ring lies one pixel inside the box: for 20 by 10 at (0, 0) it runs from (1, 1) to (18,
    // 8). Its corner pixels are overwritten afterwards to soften them.
    C->FrameRect(X + 1, Y + 1, W - 2, H - 2);
    C->WritePixel(L + 1, T + 1, S[seInnerCorner]);
    C->WritePixel(R - 1, T + 1, S[seInnerCorner]);
    C->WritePixel(L + 1, B - 1, S[seInnerCorner]);
    C->WritePixel(R - 1, B - 1, S[seInnerCorner]);
}

void TzvlPlasticStyle::PaintBevel(TzvlCanvasBase* C, std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H,
                                  bool)
{
    // The raised flag is ignored, and the inside is filled as a pressed face.
    PaintButton(C, X, Y, W, H, {blPressed});
}

void TzvlPlasticStyle::PaintArrow(TzvlCanvasBase* C, std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H,
                                  TzvlArrowHeading AHeading)
{
    C->SetDrawColor(clText1);
    // The triangle's box is moved and shrunk: 10 by 10 at (0, 0) becomes 8 by 7 at (2, 1), which
    // leaves the right edge in place and two rows free below.
    TzvlStyle::PaintArrow(C, X + 2, Y + 1, W - 2, H - 3, AHeading);
}

void TzvlPlasticStyle::PaintCaption(TzvlCanvasBase* C, std::int32_t X, std::int32_t Y, const std::string& AText,
                                    bool AEnabled)
{
    if (AText.empty()) return;
    const TzvlColor Old = C->FontColor();
    // The caller's font colour doubles as a signal: clShadow1 gives clHilite2, whether enabled or
    // not. With any other colour AEnabled decides.
    C->SetFontColor(Old == clShadow1 ? clHilite2 : AEnabled ? clText1 : clText4);
    C->TextOut(X, Y, AText);
    if (Old != UnrestoredTextColor) C->SetFontColor(Old);
}

void TzvlPlasticStyle::PaintFocusFrame(TzvlCanvasBase* C, const TzvlRect& R)
{
    const TzvlPlasticColorScheme& S = ColorScheme();
    const std::int32_t L = R.Left, T = R.Top, Right = R.RightEdge(), B = R.BottomEdge();
    C->SetPen(1, lsSolid);
    C->SetDrawColor(clGrabBar);
    C->FrameRect(R);
    // The frame's corners are overwritten after it is drawn, and the pixels diagonally inside take
    // the frame's colour, so the outline looks rounded.
    for (const TPoint P : {TPoint{L, T}, TPoint{Right, T}, TPoint{L, B}, TPoint{Right, B}})
        C->WritePixel(P.X, P.Y, S[seOuterCorner]);
    for (const TPoint P : {TPoint{L + 1, T + 1}, TPoint{Right - 1, T + 1}, TPoint{L + 1, B - 1}, TPoint{Right - 1, B - 1}})
        C->WritePixel(P.X, P.Y, clGrabBar);
}

// Layers the sunken frame, the face, a highlight line along the top and four corner pixels, each
// over the last. Pressed outranks hot, and hot outranks flat, for the face.
void TzvlPlasticStyle::PaintButton(TzvlCanvasBase* C, std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H,
                                   TzvlButtonLook ALook)
{
    const TzvlPlasticColorScheme& S = ColorScheme();
    const bool Pressed = ALook.Contains(blPressed), Flat = ALook.Contains(blFlat), Hot = ALook.Contains(blHot);
    C->SetPen(1, lsSolid);
    PaintSunkenFrame(C, X, Y, W, H);
    // Row 2 is left for the highlight line, so the face starts at row 3. A 20 by 10 button at (0,
    // 0) gets a face of 16 by 5 at (2, 3), just inside the frame's ring.
    const TzvlRect Face = MakeRect(X + 2, Y + 3, W - 4, H - 5);
    TzvlColor LineColor = S[seNormalFrame];
    if (Pressed) {
        C->FillGradient(Face, S[sePressedTop], S[sePressedBottom], gaVertical);
        LineColor = S[sePressedFrame];
    } else if (Hot) {
        C->FillGradient(Face, S[seHotTop], S[seHotBottom], gaVertical);
        LineColor = S[seHotFrame];
    } else if (!Flat) {
        // The idle face starts with the shade the hot face ends on, so changing seHotBottom alters
        // both.
        C->FillGradient(Face, S[seHotBottom], S[seNormalBottom], gaVertical);
    } else {
        C->SetDrawColor(clWindowBackground);
        C->FillRect(Face);
    }
    if (!Flat) {
        // A default button that is neither pressed nor focused takes clGrabBar, even over the hot
        // colour. Flat buttons get no line at all.
        if (ALook.Contains(blDefault) && !Pressed && !ALook.Contains(blFocused)) LineColor = clGrabBar;
        C->SetDrawColor(LineColor);
        C->Line(X + 2, Y + 2, X + W - 2, Y + 2);
    }
    // Drawn last because the highlight line crosses the top two. With X = 0 and W = 20 the
    // right-hand ones sit in column 17, the face's last.
    C->WritePixel(X + 2, Y + 2, S[seCornerTopLeft]);
    C->WritePixel(X + W - 3, Y + 2, S[seCornerTopRight]);
    C->WritePixel(X + 2, Y + H - 3, S[seCornerBottomLeft]);
    C->WritePixel(X + W - 3, Y + H - 3, S[seCornerBottomRight]);
}

// Callers get the whole button box for content, with no room kept for the frame.
TRect TzvlPlasticStyle::ButtonFaceInsets() { return {0, 0, 0, 0}; }
TPoint TzvlPlasticStyle::PressedOffset() { return {0, 0}; }
bool TzvlPlasticStyle::ButtonsTrackHover() { return true; }

// The requested background is ignored. The divider starts one pixel inside its rectangle, so the
// bar passes L - 1 to make the lines begin at L. With B = 20 its top is 17 and the lines fall on
// rows 19 and 20.
void TzvlPlasticStyle::PaintMenuBar(TzvlCanvasBase* C, const TzvlRect& R, TzvlColor)
{
    const std::int32_t L = R.Left, T = R.Top, Right = R.RightEdge(), B = R.BottomEdge();
    C->SetPen(1, lsSolid);
    C->SetDrawColor(clWindowBackground);
    C->FillRect(R);
    C->SetDrawColor(clShadow2);
    C->Line(L, T, Right, T);
    // Its two lines land on the bar's last two rows.
    PaintMenuDivider(C, MakeRect(L - 1, B - 3, R.Width, R.Height));
}

// A dark line with a light one directly below reads as a groove. PaintMenuBar counts on these
// offsets of 2 and 3 rows, so changing them moves the bar's lower edge as well.
void TzvlPlasticStyle::PaintMenuDivider(TzvlCanvasBase* C, const TzvlRect& R)
{
    const std::int32_t L = R.Left, T = R.Top, Right = R.RightEdge();
    C->SetDrawColor(clShadow1);
    C->Line(L + 1, T + 2, Right, T + 2);
    C->SetDrawColor(clShadow2);
    C->Line(L + 1, T + 3, Right, T + 3);
}

// Each override only names its table; AfterConstruction then fills the palette from it.
void TzvlPlasticDarkStyle::SelectColorScheme() { SetColorScheme(DarkScheme); }
void TzvlPlasticDarkGrayStyle::SelectColorScheme() { SetColorScheme(DarkGrayScheme); }
void TzvlPlasticMediumGrayStyle::SelectColorScheme() { SetColorScheme(MediumGrayScheme); }
void TzvlPlasticLightGrayStyle::SelectColorScheme() { SetColorScheme(LightGrayScheme); }
