// Input of the base grid: the focus cell by mouse and keys under the veto
// of OnCanSelectCell, header clicks, column resizing by the header borders,
// the popup menu and both wheels.
#include "zvl_basegrid.h"

#include "zvl_keys.h"
#include "zvl_menu.h"
#include "zvl_scrollbar.h"
#include "zvl_style.h"

#include <algorithm>

namespace {

// Pointer positions are measured from the style's frame whatever the border.
TRect StyleFrame()
{
    return CurrentStyle() ? CurrentStyle()->SunkenFrameWidths() : TRect{2, 2, 2, 2};
}

} // namespace

// Gives a hit walk its first column and, in X0, the left edge of that column. Smooth scrolling
// walks from column 0 with the origin shifted left by the scroll position; otherwise the walk
// begins at FFirstCol unshifted. ComputePaintRange sets its origin by the same rule, so change
// both together or clicks land beside the painted columns.
std::int32_t TzvlBaseGrid::HitWalkStart(std::int32_t ALeft, std::int32_t& X0) const
{
    X0 = ALeft;
    if (!FOptions.Contains(go_SmoothScroll)) return FFirstCol;
    if (FHScrollBar->Visible()) X0 -= FHScrollBar->Position();
    return 0;
}

// ARow is limited at the bottom only. With FTopRow 5, frame top 2, header 20 and rows of 20, Y =
// 65 gives 5 + 42 / 20 = 7. ACol is left as it was when X lies right of the last column, so the
// caller must pass in a meaningful value.
void TzvlBaseGrid::MouseToCell(std::int32_t X, std::int32_t Y, std::int32_t& ACol, std::int32_t& ARow)
{
    const TRect F = StyleFrame();
    ARow = FTopRow + (Y - F.Top - (FShowHeader ? FHeaderHeight + 1 : 0)) / FDefaultRowHeight;
    ARow = std::min(ARow, GetRowCount() - 1);
    std::int32_t X0;
    std::int32_t Sum = 0;
    for (std::int32_t C = HitWalkStart(F.Left, X0), N = GetColumnCount(); C < N; ++C) {
        Sum += GetColumnWidth(C);
        // The right edge counts as part of the column: with X0 = 2 and a width of 50, X = 52 is
        // still the first column and 53 the next.
        if (X0 + Sum >= X) {
            ACol = C;
            return;
        }
    }
}

// Returns the column whose right border lies within 4 pixels of X, or -1. A border at 52 answers
// for 48 to 56; where two ranges overlap, the left column wins because the walk stops at the first
// match.
std::int32_t TzvlBaseGrid::HeaderBorderAt(std::int32_t X) const
{
    std::int32_t X0;
    std::int32_t Sum = 0;
    for (std::int32_t C = HitWalkStart(BorderWidths().Left, X0), N = GetColumnCount(); C < N; ++C) {
        Sum += GetColumnWidth(C);
        if (X0 + Sum - 4 <= X && X <= X0 + Sum + 4) return C;
    }
    return -1;
}

// A press in the header can only begin a resize; the header click itself is reported on release. A
// press below it moves the focus cell.
void TzvlBaseGrid::ProcessLeftMouseDown(std::int32_t X, std::int32_t Y, TShiftState AShift)
{
    Base::ProcessLeftMouseDown(X, Y, AShift);
    if (GetColumnCount() == 0 || GetRowCount() == 0) return;
    const std::int32_t OldCol = FFocusCol, OldRow = FFocusRow;
    if (FShowHeader && Y < BorderWidths().Top + FHeaderHeight) {
        const std::int32_t C = HeaderBorderAt(X);
        if (C >= 0) {
            FColResizing = true;
            FResizeCol = C;
            FResizeLastX = X;
        }
        return;
    }
    // The focus fields are written directly, so the old pair is needed both to undo a vetoed move
    // and to see whether anything changed. A click right of the columns keeps the old column.
    MouseToCell(X, Y, FFocusCol, FFocusRow);
    if (!CanSelectCell(FFocusRow, FFocusCol)) {
        FFocusCol = OldCol;
        FFocusRow = OldRow;
    }
    if (FFocusCol != OldCol || FFocusRow != OldRow) {
        ScrollToFocusCell();
        Redraw();
    }
    CheckFocusChange();
}

void TzvlBaseGrid::ProcessMouseMove(std::int32_t X, std::int32_t Y, std::uint16_t AButtons, TShiftState AShift)
{
    Base::ProcessMouseMove(X, Y, AButtons, AShift);
    if (GetColumnCount() == 0 || GetRowCount() == 0) return;
    if (FColResizing) {
        // A move without this button bit ends the resize, even if ProcessLeftMouseUp never ran for
        // it.
        if (AButtons & 1) {
            // Only the step since the last move is added: width 80, last X 200 and X 190 give 70.
            // FResizeLastX must therefore follow on each move, or steps would be counted twice.
            const std::int32_t W = GetColumnWidth(FResizeCol) + X - FResizeLastX;
            SetColumnWidth(FResizeCol, W > 0 ? W : 1);
            FResizeLastX = X;
        } else {
            FColResizing = false;
        }
        return;
    }
    if (!FShowHeader) return;
    const bool OnBorder = Y <= BorderWidths().Top + FHeaderHeight && HeaderBorderAt(X) >= 0;
    SetCursor(OnBorder ? curSizeWE : curDefault);
}

// A header click is reported only if the press did not start a resize, so FColResizing must be
// read before it is cleared at the end.
void TzvlBaseGrid::ProcessLeftMouseUp(std::int32_t X, std::int32_t Y, TShiftState AShift)
{
    Base::ProcessLeftMouseUp(X, Y, AShift);
    if (!FColResizing && FShowHeader && GetColumnCount() > 0 && Y < BorderWidths().Top + FHeaderHeight) {
        std::int32_t X0;
        std::int32_t Sum = 0;
        for (std::int32_t C = HitWalkStart(BorderWidths().Left, X0), N = GetColumnCount(); C < N; ++C) {
            Sum += GetColumnWidth(C);
            // The column reaches 4 pixels past its right edge, and the walk stops at the first
            // match, so one release reports at most one column.
            if (X < X0 + Sum + 4) {
                if (OnHeaderClick) OnHeaderClick(this, C);
                break;
            }
        }
    }
    FColResizing = false;
    SetCursor(curDefault);
}

void TzvlBaseGrid::ProcessRightMouseUp(std::int32_t X, std::int32_t Y, TShiftState AShift)
{
    Base::ProcessRightMouseUp(X, Y, AShift);
    if (FPopupMenu && FShowHeader && Y > StyleFrame().Top + FHeaderHeight + 1) FPopupMenu->PopupAt(this, X, Y);
}

void TzvlBaseGrid::ProcessMouseScroll(std::int32_t X, std::int32_t Y, TShiftState AShift, std::int32_t Delta)
{
    Base::ProcessMouseScroll(X, Y, AShift, Delta);
    // With nothing but the horizontal bar showing, the ordinary wheel scrolls sideways.
    if (FHScrollBar->Visible() && !FVScrollBar->Visible()) {
        ProcessMouseHorizScroll(X, Y, AShift, Delta);
        return;
    }
    std::int32_t T = FTopRow + 3 * Delta;
    // The lower limit is applied last: 10 rows with 15 visible give -5, which becomes 0. With 100
    // rows, 20 visible and T = 82, the top row stops at 80.
    T = std::max(std::min(T, GetRowCount() - VisibleRows()), 0);
    if (T == FTopRow) return;
    FTopRow = T;
    UpdateScrollBars();
    Redraw();
}

void TzvlBaseGrid::ProcessMouseHorizScroll(std::int32_t X, std::int32_t Y, TShiftState AShift, std::int32_t Delta)
{
    Base::ProcessMouseHorizScroll(X, Y, AShift, Delta);
    if (FOptions.Contains(go_SmoothScroll)) {
        const std::int32_t Off = std::max(FHorizontalOffset + Delta * FHScrollBar->ScrollStep(), 0);
        if (Off == FHorizontalOffset) return;
        FHorizontalOffset = Off;
    } else {
        // Taking the maximum last also covers a grid without columns, where the upper limit is -1
        // and the result must be 0.
        const std::int32_t C = std::max(std::min(FFirstCol + Delta, GetColumnCount() - 1), 0);
        if (C == FFirstCol) return;
        FFirstCol = C;
    }
    UpdateScrollBars();
    Redraw();
}

void TzvlBaseGrid::ProcessKeyPress(TzvlKeyCode& AKey, TShiftState& AShift, bool& Consumed)
{
    if (Consumed) return;
    zvlApplication()->HideHint();
    // CheckFocusChange runs here once per handled key, because the MoveFocus methods do not call
    // it. The base class still sees the key, but with Consumed already set.
    if (NavigateByKey(AKey)) {
        Consumed = true;
        CheckFocusChange();
    }
    Base::ProcessKeyPress(AKey, AShift, Consumed);
}

// Makes no check of its own; callers ask CanSelectCell first.
void TzvlBaseGrid::MoveFocusRow(std::int32_t ARow)
{
    FFocusRow = ARow;
    ScrollToFocusCell();
    Redraw();
}

void TzvlBaseGrid::MoveFocusCol(std::int32_t ACol)
{
    FFocusCol = ACol;
    ScrollToFocusCell();
    Redraw();
}

// Returns true for each navigation key even when the move is vetoed, so such a key still counts as
// consumed at the edge of the grid.
bool TzvlBaseGrid::NavigateByKey(TzvlKeyCode AKey)
{
    const std::int32_t Rows = GetRowCount(), Cols = GetColumnCount();
    switch (AKey) {
    case kcUp:
        // Nothing here stops row -1, nor the row count in the case below; CanSelectCell has to
        // refuse them.
        if (CanSelectCell(FFocusRow - 1, FFocusCol)) MoveFocusRow(FFocusRow - 1);
        return true;
    case kcDown:
        if (CanSelectCell(FFocusRow + 1, FFocusCol)) MoveFocusRow(FFocusRow + 1);
        return true;
    case kcLeft:
        // With whole rows selected, the step starts from the first visible column.
        if (FRowSelect) FFocusCol = FFirstCol;
        if (CanSelectCell(FFocusRow, FFocusCol - 1)) MoveFocusCol(FFocusCol - 1);
        return true;
    case kcRight:
        if (FRowSelect) {
            // Onto the last column that fits wholly, so that one more step scrolls.
            FFocusCol = FFirstCol;
            const std::int32_t DataWidth = VisibleDataWidth();
            std::int32_t Sum = 0;
            // With 200 pixels of data width and columns of 80, the sum is 81, then 162; a third
            // column would need 243, so the walk stops on the second and the step below goes to
            // the third.
            while (FFocusCol < Cols) {
                Sum += GetColumnWidth(FFocusCol) + 1;
                if (DataWidth < Sum + GetColumnWidth(FFocusCol + 1) + 1) break;
                ++FFocusCol;
            }
        }
        if (CanSelectCell(FFocusRow, FFocusCol + 1)) MoveFocusCol(FFocusCol + 1);
        // The walk may end past the last column; the focus never stays there.
        else if (FFocusCol > Cols - 1) FFocusCol = Cols - 1;
        return true;
    case kcPgUp: {
        const std::int32_t R = std::max(FFocusRow - VisibleRows(), 0);
        if (FFocusRow != 0 && CanSelectCell(R, FFocusCol)) MoveFocusRow(R);
        return true;
    }
    case kcPgDn: {
        const std::int32_t R = std::min(FFocusRow + VisibleRows(), Rows - 1);
        if (FFocusRow != Rows - 1 && CanSelectCell(R, FFocusCol)) MoveFocusRow(R);
        return true;
    }
    case kcHome:
        if (FRowSelect) {
            if (FFocusRow != 0 && CanSelectCell(0, FFocusCol)) MoveFocusRow(0);
        } else if (FFocusCol != 0) {
            // Finds the leftmost column the veto allows. MoveFocusCol changes the loop's own
            // bound, so the break must follow it.
            for (std::int32_t C = 0; C < FFocusCol; ++C)
                if (CanSelectCell(FFocusRow, C)) {
                    MoveFocusCol(C);
                    break;
                }
        }
        return true;
    case kcEnd:
        if (FRowSelect) {
            if (FFocusRow != Rows - 1 && CanSelectCell(Rows - 1, FFocusCol)) MoveFocusRow(Rows - 1);
        } else if (FFocusCol != Cols - 1) {
            for (std::int32_t C = Cols - 1; C > FFocusCol; --C)
                if (CanSelectCell(FFocusRow, C)) {
                    MoveFocusCol(C);
                    break;
                }
        }
        return true;
    default: return false;
    }
}
