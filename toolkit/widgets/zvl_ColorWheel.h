// zvl_ColorWheel: the two halves of a hue-saturation-value colour chooser.
// The wheel shows every hue around a white centre with saturation growing
// outwards and picks hue and saturation with the mouse; a linked value bar
// shows that hue and saturation from black (top) to full value (bottom) and
// picks the value. Hue is an integer 0..1535 in six sectors of 256 steps
// (0 red, 256 yellow, 512 green, 768 cyan, 1024 blue, 1280 magenta);
// saturation and value are 0..1.
#pragma once

#include "zvl_colors.h"
#include "zvl_props.h"
#include "zvl_widget.h"

#include <cstdint>

class TzvlImage;
class TzvlValueBar;

// Named colours are resolved first. A grey has hue 0 and saturation 0.
void RGBToHSV(TzvlColor AColor, std::int32_t& AHue, double& ASaturation, double& AValue);
// The plain colour $00RRGGBB; 0 when the hue lies outside 0..1535 or the
// saturation or value outside 0..1.
TzvlColor HSVToRGB(std::int32_t AHue, double ASaturation, double AValue);

// The angle of (X, Y) in radians, 0..2 pi counter-clockwise from the positive
// x axis; the zero vector gives 3 pi / 2.
double PolarAngle(double X, double Y);

class TzvlColorWheel : public TzvlWidget, public zvl::IPublished {
    using Base = TzvlWidget;

public:
    explicit TzvlColorWheel(TComponent* AOwner);
    ~TzvlColorWheel() override;
    static const zvl::TClassInfo& StaticClassInfo();
    const zvl::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

    // Not owned; cleared when the bar is freed.
    TzvlValueBar* ValueBar() const { return FValueBar.Get(); }
    // The bar follows the wheel's hue and saturation from now on.
    void SetValueBar(TzvlValueBar* AValue);
    std::int32_t Hue() const { return FHue; }
    double Saturation() const { return FSaturation; }
    std::int32_t MarginWidth() const { return FMarginWidth; }
    void SetMarginWidth(std::int32_t AValue);
    std::int32_t CursorSize() const { return FCursorSize; }
    void SetCursorSize(std::int32_t AValue);
    std::int32_t WhiteAreaPercent() const { return FWhiteAreaPercent; }
    // Kept within 0..50.
    void SetWhiteAreaPercent(std::int32_t AValue);
    // Sets hue and saturation, then the linked bar's value.
    void SetSelectedColor(TzvlColor AColor);

    std::int32_t WheelWidth() const;
    std::int32_t WheelHeight() const;
    // Hue and saturation of a point relative to the disc area's top left;
    // the saturation exceeds 1 outside the disc.
    void PointToHueSat(std::int32_t X, std::int32_t Y, std::int32_t& AHue, double& ASaturation) const;
    // Passes the pick on to the linked bar, fires OnChange and repaints.
    void Changed();

    TNotifyEvent OnChange;

    // The cached disc follows the new background.
    void SetBackgroundColor(TzvlColor AValue) override;
    void Paint() override;
    void ProcessLeftMouseDown(std::int32_t X, std::int32_t Y, TShiftState AShift) override;
    void ProcessLeftMouseUp(std::int32_t X, std::int32_t Y, TShiftState AShift) override;
    void ProcessMouseMove(std::int32_t X, std::int32_t Y, std::uint16_t AButtons, TShiftState AShift) override;

private:
    void PickAt(std::int32_t X, std::int32_t Y);
    void PaintDesign();
    void PaintWheel();
    void PaintCursor();

    TComponentRef<TzvlValueBar> FValueBar;
    std::int32_t FHue = 0;
    double FSaturation = 0;
    std::int32_t FMarginWidth = 5;
    std::int32_t FCursorSize = 5;
    std::int32_t FWhiteAreaPercent = 10;
    TzvlImage* FWheelImage = nullptr;
    bool FWheelImageDirty = true;
};

class TzvlValueBar : public TzvlWidget, public zvl::IPublished {
    using Base = TzvlWidget;

public:
    explicit TzvlValueBar(TComponent* AOwner);
    static const zvl::TClassInfo& StaticClassInfo();
    const zvl::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

    // The wheel this bar follows; set by the wheel.
    TzvlColorWheel* ColorWheel() const { return FColorWheel.Get(); }
    std::int32_t Hue() const { return FHue; }
    double Saturation() const { return FSaturation; }
    double Value() const { return FValue; }
    // No range check and no comparison: every write fires OnChange.
    void SetValue(double AValue);
    TzvlColor SelectedColor() const { return HSVToRGB(FHue, FSaturation, FValue); }
    std::int32_t MarginWidth() const { return FMarginWidth; }
    // Negative values become 0.
    void SetMarginWidth(std::int32_t AValue);
    std::int32_t CursorHeight() const { return FCursorHeight; }
    // Values below 3 become 3.
    void SetCursorHeight(std::int32_t AValue);
    void SetHueSat(std::int32_t AHue, double ASaturation);

    std::int32_t BarWidth() const;
    std::int32_t BarHeight() const;
    // 0 on the top row, 1 on the bottom row, clamped; 1 when the bar is a
    // single row or none.
    double YToValue(std::int32_t Y) const;
    void Changed();

    TNotifyEvent OnChange;

    void Paint() override;
    void ProcessLeftMouseDown(std::int32_t X, std::int32_t Y, TShiftState AShift) override;
    void ProcessLeftMouseUp(std::int32_t X, std::int32_t Y, TShiftState AShift) override;
    void ProcessMouseMove(std::int32_t X, std::int32_t Y, std::uint16_t AButtons, TShiftState AShift) override;

private:
    friend class TzvlColorWheel;
    void PaintCursor();

    TComponentRef<TzvlColorWheel> FColorWheel;
    std::int32_t FHue = 0;
    double FSaturation = 0;
    double FValue = 1.0;
    std::int32_t FMarginWidth = 5;
    std::int32_t FCursorHeight = 10;
};
