// zvl_style_carbon: "Carbon", a dark look with gradient faces and bevels,
// one-pixel frames and buttons that light up under the pointer.
#pragma once

#include "zvl_style.h"

class TzvlCarbonStyle : public TzvlStyle {
public:
    TzvlCarbonStyle();

    using TzvlStyle::PaintButton;
    using TzvlStyle::PaintSunkenFrame;
    void PaintSunkenFrame(TzvlCanvasBase* ACanvas, std::int32_t X, std::int32_t Y, std::int32_t W,
                          std::int32_t H) override;
    TRect SunkenFrameWidths() override;
    // The raised flag makes no difference here.
    void PaintBevel(TzvlCanvasBase* ACanvas, std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H,
                    bool ARaised) override;
    // Always in clBoxColor, one pixel right of and below the box.
    void PaintArrow(TzvlCanvasBase* ACanvas, std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H,
                    TzvlArrowHeading AHeading) override;
    void PaintCaption(TzvlCanvasBase* ACanvas, std::int32_t X, std::int32_t Y, const std::string& AText,
                      bool AEnabled) override;
    // Leaves the drawing colour and pen as it set them.
    void PaintFocusFrame(TzvlCanvasBase* ACanvas, const TzvlRect& R) override;
    void PaintButton(TzvlCanvasBase* ACanvas, std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H,
                     TzvlButtonLook ALook) override;
    TRect ButtonFaceInsets() override;
    TPoint PressedOffset() override;
    bool ButtonsTrackHover() override;
    // Always in clWindowBackground, whatever background is asked for.
    void PaintMenuBar(TzvlCanvasBase* ACanvas, const TzvlRect& R, TzvlColor ABackground) override;
    void PaintMenuRow(TzvlCanvasBase* ACanvas, const TzvlRect& R, TzvlMenuRowState AState) override;
    void PaintMenuDivider(TzvlCanvasBase* ACanvas, const TzvlRect& R) override;
};
