// zvl_scrollbar: the vertical or horizontal scroll bar that scrolled widgets
// own and drive from code. Arrow buttons at the ends, a track with a slider
// whose length shows the visible share, auto-repeat while a button or the
// track is held, slider dragging and the wheel. Every user action reports
// its position through OnScroll; the setters the owner uses are silent.
// The slider is placed from the values only by a recalculating paint, so
// it follows the pointer pixel by pixel while dragged.
#pragma once

#include "zvl_props.h"
#include "zvl_rect.h"
#include "zvl_widget.h"

#include <cstdint>
#include <functional>
#include <string>

class TzvlTimer;

using TScrollNotifyEvent = std::function<void(TObject* Sender, std::int32_t Position)>;

class TzvlScrollBar : public TzvlWidget, public zvl::IPublished {
    using Base = TzvlWidget;

public:
    // What the left button went down on.
    enum TPressedPart { ppNone, ppStartButton, ppPageBack, ppSlider, ppEndButton, ppPageForward };

    explicit TzvlScrollBar(TComponent* AOwner);
    // The repeat timer goes before anything else of the bar.
    ~TzvlScrollBar() override;
    void BeforeDestruction() override;

    std::int32_t Min() const { return FMin; }
    // Above Max it becomes Max; Position follows into the range.
    void SetMin(std::int32_t Value);
    std::int32_t Max() const { return FMax; }
    // Below Min it becomes Min; Position follows into the range.
    void SetMax(std::int32_t Value);
    std::int32_t Position() const { return FPosition; }
    // Clamped into Min..Max; the slider moves at the next RefreshSlider.
    void SetPosition(std::int32_t Value);
    // The bounds, as every widget sets them.
    using TzvlWidget::SetPosition;
    std::int32_t PageSize() const { return FPageSize; }
    void SetPageSize(std::int32_t Value) { FPageSize = Value; }
    std::int32_t ScrollStep() const { return FScrollStep; }
    void SetScrollStep(std::int32_t Value) { FScrollStep = Value; }
    TOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TOrientation Value) { FOrientation = Value; }
    // The share of the track the slider takes, 0..1.
    double SliderSize() const { return FSliderSize; }
    void SetSliderSize(double Value) { FSliderSize = Value; }

    TScrollNotifyEvent OnScroll;

    // Places the slider from the values at the next paint and repaints.
    void RefreshSlider();
    void PageBack() { PageScroll(-1); }
    void PageForward() { PageScroll(+1); }
    // The user's steps: move, repaint, then OnScroll, also at a limit.
    void ScrollBy(std::int32_t N);
    void LineScroll(std::int32_t D);
    void PageScroll(std::int32_t D);

    // The geometry along the bar: the buttons are Thickness squares.
    std::int32_t Thickness() const;
    std::int32_t TrackLength() const;
    std::int32_t SliderOffset() const { return FSliderPos; }
    std::int32_t SliderLength() const { return FSliderLength; }
    TPressedPart PressedPart() const { return FPressedPart; }
    TzvlTimer* RepeatTimer() const { return FRepeatTimer; }

    virtual void PaintArrowButton(std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H,
                                  const std::string& AImageName, bool APressed, bool AEnabled);
    virtual void PaintSlider(bool ARecalculate);

    void ResizeTo(std::int32_t W, std::int32_t H) override;
    void Paint() override;
    void ProcessLeftMouseDown(std::int32_t X, std::int32_t Y, TShiftState AShift) override;
    void ProcessLeftMouseUp(std::int32_t X, std::int32_t Y, TShiftState AShift) override;
    void ProcessMouseMove(std::int32_t X, std::int32_t Y, std::uint16_t AButtons, TShiftState AShift) override;
    void ProcessMouseScroll(std::int32_t X, std::int32_t Y, TShiftState AShift, std::int32_t Delta) override;

    static const zvl::TClassInfo& StaticClassInfo();
    const zvl::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

private:
    void RepeatTick();
    void StopRepeat();
    std::int32_t Along(std::int32_t X, std::int32_t Y) const { return FOrientation == orVertical ? Y : X; }
    std::int32_t Across(std::int32_t X, std::int32_t Y) const { return FOrientation == orVertical ? X : Y; }
    std::int32_t BarLength() const;
    // Slider length and offset from the values.
    void PlaceSlider();

    TPressedPart FPressedPart = ppNone;
    bool FRecalc = true;
    std::int32_t FMax = 100;
    std::int32_t FMin = 0;
    std::int32_t FPageSize = 5;
    std::int32_t FPosition = 10;
    std::int32_t FScrollStep = 1;
    std::int32_t FSliderPos = 0;
    std::int32_t FSliderLength = 20;
    std::int32_t FDragOrigin = 0;
    std::int32_t FDragStartPos = 0;
    TzvlTimer* FRepeatTimer = nullptr;
    TzvlRect FPressedButton;
    std::int32_t FMouseX = 0;
    std::int32_t FMouseY = 0;
    TOrientation FOrientation = orVertical;
    double FSliderSize = 0.5;
};
