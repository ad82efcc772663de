// zvl_progressbar: a read-only horizontal bar filled to the share of
// Position between Min and Max, optionally with the percentage written over
// it. Min always stays below Max, so the share never divides by zero.
#pragma once

#include "zvl_props.h"
#include "zvl_widget.h"

#include <cstdint>
#include <string>

class TzvlFont;

namespace zvl {

// The bar's colours, plain RGB and shared with the gauge: the outer frame,
// the light and dark edges, the two ends of the fill and the background.
constexpr TzvlColor GaugeFrameColor = 0x999999;
constexpr TzvlColor GaugeLightColor = 0x98B2ED;
constexpr TzvlColor GaugeDarkColor = 0x3B4C71;
constexpr TzvlColor GaugeFillColor = 0x425D9B;
constexpr TzvlColor GaugeFillColor2 = 0x97B0E8;
constexpr TzvlColor GaugeBackgroundColor = 0xC4C4C4;

// The filled part of a bar in R: light left and top edges, dark right and
// bottom ones, and inside them the fill's gradient along AAxis.
void PaintGaugeFill(TzvlCanvasBase* C, TzvlRect R, TzvlGradientAxis AAxis);

} // namespace zvl

class TzvlCustomProgressBar : public TzvlWidget {
    using Base = TzvlWidget;

public:
    explicit TzvlCustomProgressBar(TComponent* AOwner);

    std::int32_t Max() const { return FMax; }
    // At or below Min, Min moves to one below it.
    void SetMax(std::int32_t AValue);
    std::int32_t Min() const { return FMin; }
    // At or above Max, Max moves to one above it.
    void SetMin(std::int32_t AValue);
    std::int32_t Position() const { return FPosition; }
    // Clamped to Min..Max; no event.
    void SetPosition(std::int32_t AValue);
    using Base::SetPosition;
    bool ShowCaption() const { return FShowCaption; }
    void SetShowCaption(bool AValue);
    std::int32_t Step() const { return FStep; }
    // Only values above 0 are taken.
    void SetStep(std::int32_t AValue);
    // The current style's normal font, looked up at each use, so a style
    // change never leaves the bar with a freed font; null without a style.
    TzvlFont* Font() const;

    // The share of Position as a whole per cent, halves to even.
    std::int32_t Percent() const;
    // The filled width inside the one-pixel frame.
    std::int32_t FillWidth() const;
    // "50%".
    std::string CaptionText() const;

    void Paint() override;

private:
    std::int32_t FMax = 100;
    std::int32_t FMin = 0;
    std::int32_t FPosition = 0;
    std::int32_t FStep = 1;
    bool FShowCaption = false;
};

class TzvlProgressBar : public TzvlCustomProgressBar, public zvl::IPublished {
public:
    using TzvlCustomProgressBar::TzvlCustomProgressBar;
    static const zvl::TClassInfo& StaticClassInfo();
    const zvl::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
};
