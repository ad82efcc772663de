// The canvas's operations that hand over to the current style: the face,
// bevel and focus short-hands and the aligned text painter.
#include "zvl_base_font.h"
#include "zvl_main_canvas.h"

void TzvlCanvas::PaintButton(std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H, TzvlButtonLook ALook)
{
    // With no current style the call draws nothing.
    if (TzvlStyle* S = CurrentStyle()) S->PaintButton(this, X, Y, W, H, ALook);
}

void TzvlCanvas::PaintButton(const TzvlRect& R, TzvlButtonLook ALook)
{
    PaintButton(R.Left, R.Top, R.Width, R.Height, ALook);
}

void TzvlCanvas::PaintBevel(std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H, bool ARaised)
{
    if (TzvlStyle* S = CurrentStyle()) S->PaintBevel(this, X, Y, W, H, ARaised);
}

void TzvlCanvas::PaintBevel(const TzvlRect& R, bool ARaised) { PaintBevel(R.Left, R.Top, R.Width, R.Height, ARaised); }

void TzvlCanvas::PaintFocusFrame(const TzvlRect& R)
{
    if (TzvlStyle* S = CurrentStyle()) S->PaintFocusFrame(this, R);
}

// The layout is worked out first, then each placed line goes to the style's PaintCaption. Position
// thus comes from LayoutTextBlock, and the look of the text from the style.
std::int32_t TzvlCanvas::PaintText(std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H,
                                   const std::string& AText, TzvlTextLayout ALayout, std::int32_t ALineSpacing)
{
    const TzvlFontBase* Font = CurrentFont();
    // Without a font every text measures 0 wide and the line height passed below is 0, so the
    // layout still runs and nothing is read through the null pointer.
    const auto Measure = [Font](const std::string& S) { return Font ? Font->MeasureText(S) : 0; };
    const zvl::TTextBlockLayout Block = zvl::LayoutTextBlock(X, Y, W, H, AText, ALayout, ALineSpacing,
                                                             Font ? Font->GetLineHeight() : 0, Measure);
    // Only the drawing depends on a style: the height was computed above, so callers get the same
    // result when there is none. txoGrey turns all lines of the block into disabled captions.
    if (TzvlStyle* S = CurrentStyle()) {
        const bool Enabled = !ALayout.Contains(txoGrey);
        for (const zvl::TTextLinePlacement& L : Block.Lines) S->PaintCaption(this, L.X, L.Y, L.Text, Enabled);
    }
    return Block.Height;
}

std::int32_t TzvlCanvas::PaintText(std::int32_t X, std::int32_t Y, const std::string& AText, TzvlTextLayout ALayout,
                                   std::int32_t ALineSpacing)
{
    // Zero width and height go to the layout as the box, so only the point is given.
    return PaintText(X, Y, 0, 0, AText, ALayout, ALineSpacing);
}

std::int32_t TzvlCanvas::PaintText(const TzvlRect& R, const std::string& AText, TzvlTextLayout ALayout,
                                   std::int32_t ALineSpacing)
{
    return PaintText(R.Left, R.Top, R.Width, R.Height, AText, ALayout, ALineSpacing);
}
