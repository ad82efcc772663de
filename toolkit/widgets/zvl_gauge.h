// zvl_gauge: a read-only indicator of Progress between MinValue and
// MaxValue, as text only, a horizontal or vertical bar, a pie, a needle on a
// half-ellipse or a dial hand over a 270 degree arc. The round kinds draw
// gradient discs as concentric arcs and their hands as anti-aliased lines.
#pragma once

#include "zvl_props.h"
#include "zvl_widget.h"

#include <cstdint>
#include <string>

class TzvlCanvasBase;
class TzvlFont;

enum TBorderStyle {
    bsNone, bsSingle, bsDouble, bsRaisedPanel, bsSunkenPanel, bsRaised3D, bsSunken3D, bsEtched, bsEmmbossed
};
enum TGaugeKind { gkText, gkHorizontalBar, gkVerticalBar, gkPie, gkNeedle, gkDial };

const zvl::TEnumInfo& EnumTypeInfo(TBorderStyle);
const zvl::TEnumInfo& EnumTypeInfo(TGaugeKind);

// A disc or sector in rings one pixel apart, shrinking inwards from the
// outer start colour to the inner end colour; angles as for the canvas's Arc.
// Equal colours give one filled pie instead.
void PaintGradientPie(TzvlCanvasBase* ACanvas, std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H,
                      TzvlColor AStartColor, double AStart, double ASweep, TzvlColor AEndColor);

class TzvlBaseGauge : public TzvlWidget {
    using Base = TzvlWidget;

public:
    explicit TzvlBaseGauge(TComponent* AOwner);

    // The current style's normal font, looked up at each use, so a style
    // change never leaves the gauge with a freed font; null without a style.
    TzvlFont* Font() const;
    std::int32_t MinValue() const { return FMinValue; }
    // Above MaxValue (outside loading) MaxValue moves to one above it.
    void SetMinValue(std::int32_t AValue);
    std::int32_t MaxValue() const { return FMaxValue; }
    // Below MinValue (outside loading) MinValue moves to one below it.
    void SetMaxValue(std::int32_t AValue);
    std::int32_t Progress() const { return FProgress; }
    // Clamped to the range; repaints only when Percent changed.
    void SetProgress(std::int32_t AValue);
    bool ShowText() const { return FShowText; }
    void SetShowText(bool AValue);
    // Stored and published only: every gauge shows the same one-pixel frame.
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle AValue) { FBorderStyle = AValue; }
    TzvlColor Color() const { return FColor; }
    void SetColor(TzvlColor AValue) { FColor = AValue; }
    // The colour of the percentage text.
    TzvlColor FirstColor() const { return FFirstColor; }
    void SetFirstColor(TzvlColor AValue) { FFirstColor = AValue; }
    // Stored and published only.
    TzvlColor SecondColor() const { return FSecondColor; }
    void SetSecondColor(TzvlColor AValue) { FSecondColor = AValue; }
    TGaugeKind Kind() const { return FKind; }
    void SetKind(TGaugeKind AValue);
    // 0 for an empty range; computed in single precision.
    std::int32_t Percent() const;
    // "42%".
    std::string PercentText() const;
    // The working rectangle of the current paint.
    const TzvlRect& DrawRect() const { return FDrawRect; }

    void Paint() override;
    virtual void PaintBackground();
    virtual void PaintPercentText();
    virtual void PaintBar();
    virtual void PaintPie();
    virtual void PaintNeedle();
    virtual void PaintDial();

private:
    TzvlRect FDrawRect;
    std::int32_t FMinValue = 0;
    std::int32_t FMaxValue = 100;
    std::int32_t FProgress = 0;
    TBorderStyle FBorderStyle = bsNone;
    TzvlColor FColor;
    TzvlColor FFirstColor = 0xFF000000;
    TzvlColor FSecondColor = 0xFFFFFFFF;
    TGaugeKind FKind = gkHorizontalBar;
    bool FShowText = true;
};

class TzvlGauge : public TzvlBaseGauge, public zvl::IPublished {
public:
    using TzvlBaseGauge::TzvlBaseGauge;
    static const zvl::TClassInfo& StaticClassInfo();
    const zvl::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
};
