// zvl_main_canvas: the canvas every window gets. It adds to the back end's
// canvas what widgets need beyond the primitives.
#pragma once

#include "zvl_interface.h"
#include "zvl_style.h"
#include "zvl_style_text.h"

class TzvlCanvas : public TzvlCanvasImpl {
    using Base = TzvlCanvasImpl;

public:
    // Buffered by default, no paint pass open.
    explicit TzvlCanvas(TzvlWindowBase* AWindow);
    // The caret has left already: a dying window takes it off its canvas
    // (the caret's forget hook) before the canvas goes.
    ~TzvlCanvas() override;

    // Short-hands for the current style's drawing on this canvas; nothing
    // while there is no current style.
    void PaintButton(std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H, TzvlButtonLook ALook);
    void PaintButton(const TzvlRect& R, TzvlButtonLook ALook);
    void PaintBevel(std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H, bool ARaised);
    void PaintBevel(const TzvlRect& R, bool ARaised);
    void PaintFocusFrame(const TzvlRect& R);

    // Lays the text out in the box (zvl::LayoutTextBlock) in the current font
    // and draws each line through the style's PaintCaption, engraved with
    // txoGrey. Returns the block's height. Font and text colour are the
    // caller's; the (X, Y) form aligns as in a box of width and height 0.
    std::int32_t PaintText(std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H, const std::string& AText,
                           TzvlTextLayout ALayout, std::int32_t ALineSpacing);
    std::int32_t PaintText(std::int32_t X, std::int32_t Y, const std::string& AText, TzvlTextLayout ALayout,
                           std::int32_t ALineSpacing);
    std::int32_t PaintText(const TzvlRect& R, const std::string& AText, TzvlTextLayout ALayout,
                           std::int32_t ALineSpacing);
};
