// zvl_trackbar: the slider control. A button-faced slider on a sunken
// groove chooses an integer Position between Min and Max, horizontally or
// vertically; a horizontal bar can write the position at its right end.
// The value changes only by dragging the slider or from code.
#pragma once

#include "zvl_props.h"
#include "zvl_widget.h"
#include "zvl_widgetsupport.h"

#include <cstdint>
#include <functional>

using TTrackBarChange = std::function<void(TObject* Sender, std::int32_t APosition)>;

// The value model: Position kept within Min..Max, OnChange on every change.
class TzvlBaseTrackBar : public TzvlWidget {
    using Base = TzvlWidget;

public:
    explicit TzvlBaseTrackBar(TComponent* AOwner);

    std::int32_t Position() const { return FPosition; }
    // Clamped to Min..Max; repaints and fires OnChange when it differs.
    void SetPosition(std::int32_t AValue);
    using Base::SetPosition;
    std::int32_t Max() const { return FMax; }
    // Never below Min; a Position above it follows it down.
    void SetMax(std::int32_t AValue);
    std::int32_t Min() const { return FMin; }
    // Never above Max; a Position below it follows it up.
    void SetMin(std::int32_t AValue);
    TOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TOrientation AValue) { FOrientation = AValue; }

    TTrackBarChange OnChange;

protected:
    // Pulls Position into Min..Max without an event.
    void ClampPosition();

private:
    std::int32_t FPosition = 0;
    std::int32_t FMax = 100;
    std::int32_t FMin = 0;
    TOrientation FOrientation = orHorizontal;
};

class TzvlTrackBar : public TzvlBaseTrackBar, public zvl::IPublished {
    using Base = TzvlBaseTrackBar;

public:
    explicit TzvlTrackBar(TComponent* AOwner);
    static const zvl::TClassInfo& StaticClassInfo();
    const zvl::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

    // Stored and published only.
    std::int32_t ScrollStep() const { return FScrollStep; }
    void SetScrollStep(std::int32_t AValue) { FScrollStep = AValue; }
    bool ShowPosition() const { return FShowPosition; }
    void SetShowPosition(bool AValue);
    std::int32_t SliderLength() const { return FSliderLength; }
    void SetSliderLength(std::int32_t AValue);
    bool Dragging() const { return FDragging; }
    // The slider's pixel offset from the groove's start, as last painted.
    std::int32_t SliderOffset() const { return FSliderOffset; }
    // Owned; "#Grid". Null when no font opens (no display).
    TzvlFont* Font() const { return FFont.Font(); }
    // Room for Max written in decimal plus 4 pixels; 0 without ShowPosition.
    std::int32_t PositionTextWidth() const;
    // The groove's length in pixels.
    std::int32_t GrooveLength() const;

    void Paint() override;
    void ProcessLeftMouseDown(std::int32_t X, std::int32_t Y, TShiftState AShift) override;
    void ProcessLeftMouseUp(std::int32_t X, std::int32_t Y, TShiftState AShift) override;
    void ProcessMouseMove(std::int32_t X, std::int32_t Y, std::uint16_t AButtons, TShiftState AShift) override;
    // With ARecalc the slider first goes to the offset of Position.
    virtual void PaintSlider(bool ARecalc);

protected:
    // The offset of Position along the groove (Min sits 2 pixels in).
    void RecalcSliderOffset();

private:
    // Pixels the slider can travel; never negative.
    std::int32_t SliderRange() const;

    std::int32_t FScrollStep = 1;
    std::int32_t FSliderLength = 11;
    std::int32_t FDragStart = 0;
    std::int32_t FGrabOffset = 0;
    zvl::TWidgetFont FFont{"#Grid"};
    std::int32_t FSliderOffset = 0;
    bool FShowPosition = false;
    bool FDragging = false;
};
