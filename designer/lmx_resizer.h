// lmx_resizer: the eight small handles drawn around a selected widget on a
// designed form. A handle is a sibling of its widget (owned by the widget's
// parent, so it lives in the same coordinates) and has no design hook, so it
// takes its own mouse input while the rest of the form is being designed.
#pragma once

#include "rtl_object.h"
#include "zvl_widget.h"

#include <cstdint>
#include <functional>

class TwgResizer : public TzvlWidget {
    using Base = TzvlWidget;

public:
    // ADirection 1..8, clockwise from the top-left corner.
    TwgResizer(TzvlWidget* AWidget, std::int32_t ADirection);

    TComponentRef<TzvlWidget> Target;  // the widget this handle resizes
    std::int32_t Direction;
    // After each step of a drag; whoever made the handle may free it from there.
    std::function<void()> OnResized;
    bool Dragging = false;
    std::int32_t DownX = 0, DownY = 0;

    void Paint() override;
    void ProcessLeftMouseDown(std::int32_t X, std::int32_t Y, TShiftState AShift) override;
    void ProcessLeftMouseUp(std::int32_t X, std::int32_t Y, TShiftState AShift) override;
    void ProcessMouseMove(std::int32_t X, std::int32_t Y, std::uint16_t AButtons, TShiftState AShift) override;
};

namespace lmx {

constexpr TzvlColor clResizeHandle = 0x404040;
constexpr std::int32_t ResizeHandleSize = 5;

// Where handle ADirection of a widget at L, T, W, H goes (its top-left corner).
TPoint HandlePlace(std::int32_t ADirection, std::int32_t L, std::int32_t T, std::int32_t W, std::int32_t H);
TzvlCursorShape HandleCursor(std::int32_t ADirection);

// The change of the widget's bounds when handle ADirection is dragged by dx, dy.
struct TBoundsDelta {
    std::int32_t dLeft, dTop, dWidth, dHeight;
};
TBoundsDelta HandleDelta(std::int32_t ADirection, std::int32_t dx, std::int32_t dy);

} // namespace lmx
