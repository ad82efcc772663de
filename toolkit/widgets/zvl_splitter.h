// zvl_splitter: a thin aligned bar between an aligned widget and the rest of
// its parent. Dragging it resizes that neighbour live and the parent lays
// itself out again, so the bar and the other widgets follow. With AutoSnap,
// dragging the neighbour down to MinSize, or a double click, collapses it.
#pragma once

#include "zvl_props.h"
#include "zvl_widget.h"

#include <cstdint>
#include <functional>

using TzvlSnapEvent = std::function<void(TObject* Sender, bool AClosed)>;

class TzvlSplitter : public TzvlWidget, public zvl::IPublished {
    using Base = TzvlWidget;

public:
    explicit TzvlSplitter(TComponent* AOwner);
    static const zvl::TClassInfo& StaticClassInfo();
    const zvl::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

    bool AutoSnap() const { return FAutoSnap; }
    void SetAutoSnap(bool AValue) { FAutoSnap = AValue; }
    TzvlColor ColorGrabBar() const { return FColorGrabBar; }
    void SetColorGrabBar(TzvlColor AValue);
    // The neighbour being resized, from the press to the release.
    TzvlWidget* Control() const { return FControl.Get(); }
    std::int32_t MinSize() const { return FMinSize; }
    // Computed at the press; never below MinSize.
    std::int32_t MaxSize() const { return FMaxSize; }
    std::int32_t NewSize() const { return FNewSize; }
    std::int32_t OldSize() const { return FOldSize; }
    bool MouseInside() const { return FMouseInside; }

    // The first visible, enabled widget of the parent 2 pixels outside the
    // bar's aligned side; null for an Align without a side.
    TzvlWidget* FindControl() const;
    // The neighbour's size for a pointer at (X, Y), within MinSize..MaxSize.
    std::int32_t CalcNewSize(std::int32_t X, std::int32_t Y) const;
    // Gives the neighbour NewSize and lays the parent out again.
    void ApplyNewSize();

    TzvlSnapEvent OnSnap;

    void Paint() override;
    void ProcessLeftMouseDown(std::int32_t X, std::int32_t Y, TShiftState AShift) override;
    void ProcessLeftMouseUp(std::int32_t X, std::int32_t Y, TShiftState AShift) override;
    void ProcessMouseMove(std::int32_t X, std::int32_t Y, std::uint16_t AButtons, TShiftState AShift) override;
    void ProcessDoubleClick(std::int32_t X, std::int32_t Y, TMouseButton AButton, TShiftState AShift) override;
    void ProcessMouseEnter() override;
    void ProcessMouseExit() override;
    // With AutoSnap a size at or below MinSize becomes 0 (OnSnap(True)).
    virtual bool CheckNewSize(std::int32_t& ANewSize);
    virtual void EndSizing();
    virtual void PaintGrabBar(const TzvlRect& ARect);

private:
    bool Horizontal() const { return Align() == alLeft || Align() == alRight; }
    // The room the parent leaves the neighbour along the bar's axis.
    std::int32_t ComputeMaxSize() const;

    TzvlColor FColorGrabBar = clGrabBar;
    TComponentRef<TzvlWidget> FControl;
    TPoint FDownPos;
    std::int32_t FMinSize = 30;
    std::int32_t FMaxSize = 0;
    std::int32_t FNewSize = 0;
    std::int32_t FOldSize = -1;
    bool FAutoSnap = true;
    bool FMouseInside = false;
};
