// zvl_style_motif: "Motif", grey faces with a two-pixel engraved border in
// both directions and wider button insets.
#pragma once

#include "zvl_style.h"

class TzvlMotifStyle : public TzvlStyle {
public:
    TzvlMotifStyle();

    using TzvlStyle::PaintButton;
    using TzvlStyle::PaintSunkenFrame;
    void PaintSunkenFrame(TzvlCanvasBase* ACanvas, std::int32_t X, std::int32_t Y, std::int32_t W,
                          std::int32_t H) override;
    void PaintFocusFrame(TzvlCanvasBase* ACanvas, const TzvlRect& R) override;
    void PaintButton(TzvlCanvasBase* ACanvas, std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H,
                     TzvlButtonLook ALook) override;
    TRect ButtonFaceInsets() override;
};
