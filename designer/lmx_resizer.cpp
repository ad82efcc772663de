// lmx_resizer: a handle measures the pointer in its own coordinates and moves
// with the edge it drags, so each motion gives only the change since the
// handle was last placed; the part below one grid step stays in the pointer.
#include "lmx_resizer.h"

#include "lmx_context.h"
#include "zvl_base_canvas.h"

namespace lmx {

TPoint HandlePlace(std::int32_t ADirection, std::int32_t L, std::int32_t T, std::int32_t W, std::int32_t H)
{
    const std::int32_t Left = L - 2, Middle = L + W / 2 - 2, Right = L + W - 3;
    const std::int32_t Top = T - 2, Centre = T + H / 2 - 2, Bottom = T + H - 3;
    switch (ADirection) {
    case 1: return {Left, Top};
    case 2: return {Middle, Top};
    case 3: return {Right, Top};
    case 4: return {Right, Centre};
    case 5: return {Right, Bottom};
    case 6: return {Middle, Bottom};
    case 7: return {Left, Bottom};
    default: return {Left, Centre};
    }
}

TzvlCursorShape HandleCursor(std::int32_t ADirection)
{
    switch (ADirection) {
    case 1: return curCornerTopLeft;
    case 3: return curCornerTopRight;
    case 5: return curCornerBottomRight;
    case 7: return curCornerBottomLeft;
    case 2:
    case 6: return curSizeNS;
    default: return curSizeWE;
    }
}

TBoundsDelta HandleDelta(std::int32_t ADirection, std::int32_t dx, std::int32_t dy)
{
    switch (ADirection) {
    case 1: return {dx, dy, -dx, -dy};
    case 2: return {0, dy, 0, -dy};
    case 3: return {0, dy, dx, -dy};
    case 4: return {0, 0, dx, 0};
    case 5: return {0, 0, dx, dy};
    case 6: return {0, 0, 0, dy};
    case 7: return {dx, 0, -dx, dy};
    default: return {dx, 0, -dx, 0};
    }
}

} // namespace lmx

TwgResizer::TwgResizer(TzvlWidget* AWidget, std::int32_t ADirection)
    : Base(AWidget ? AWidget->GetParent() : nullptr), Target(AWidget), Direction(ADirection)
{
    SetBackgroundColor(lmx::clResizeHandle);
    SetWidth(lmx::ResizeHandleSize);
    SetHeight(lmx::ResizeHandleSize);
    SetCursor(lmx::HandleCursor(ADirection));
    // Placed before its window is made: the server maps it once, where it belongs.
    if (AWidget) {
        const TPoint At =
            lmx::HandlePlace(ADirection, AWidget->Left(), AWidget->Top(), AWidget->Width(), AWidget->Height());
        SetLeft(At.X);
        SetTop(At.Y);
    }
}

void TwgResizer::Paint()
{
    if (TzvlCanvasBase* C = GetCanvas()) C->FillWindow(BackgroundColor());
}

void TwgResizer::ProcessLeftMouseDown(std::int32_t X, std::int32_t Y, TShiftState AShift)
{
    Base::ProcessLeftMouseDown(X, Y, AShift);
    Dragging = true;
    DownX = X;
    DownY = Y;
    GrabPointer();
}

void TwgResizer::ProcessLeftMouseUp(std::int32_t X, std::int32_t Y, TShiftState AShift)
{
    Base::ProcessLeftMouseUp(X, Y, AShift);
    Dragging = false;
    UngrabPointer();
}

void TwgResizer::ProcessMouseMove(std::int32_t X, std::int32_t Y, std::uint16_t AButtons, TShiftState AShift)
{
    Base::ProcessMouseMove(X, Y, AButtons, AShift);
    if (!Dragging || !(AButtons & 1)) return;
    TzvlWidget* W = Target.Get();
    if (!W) return;
    const std::int32_t Grid = lmx::GridResolution();
    const lmx::TBoundsDelta D =
        lmx::HandleDelta(Direction, lmx::SnapToGrid(X - DownX, Grid), lmx::SnapToGrid(Y - DownY, Grid));
    W->ApplyBoundsDelta(D.dLeft, D.dTop, D.dWidth, D.dHeight);
    // This handle may be freed from here on (an inspector refresh).
    if (const std::function<void()> Done = OnResized) Done();
}
