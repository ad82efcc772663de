/*
 * Keeps the geometry, scroll origin and focus of a scrolling grid and leaves row counts, column
 * counts, widths and colours to virtual calls. Setters store a clamped value and repaint; those
 * that move the view or focus also refresh the scroll bars. UpdateScrollBars decides which bars
 * show, then PlaceScrollBars gives them range, position and size. In the other direction the bars'
 * OnScroll handlers write the scroll origin, FTopRow with either FFirstCol or FHorizontalOffset,
 * and repaint. ScrollToFocusCell joins both: it corrects the focus, moves the origin to it,
 * reports the change and refreshes the bars.
 */
#include "zvl_basegrid.h"

#include "zvl_clamp32.h"
#include "zvl_main_canvas.h"
#include "zvl_main_font.h"
#include "zvl_props.h"
#include "zvl_scrollbar.h"
#include "zvl_style.h"

#include <algorithm>
#include <vector>

using zvl::TEnumInfo;

namespace {
// Starting thickness in pixels of both bars; SetScrollBarWidth replaces it later.
constexpr std::int32_t GridScrollBarThickness = 13;
}

const TEnumInfo& EnumTypeInfo(TzvlGridHeaderStyle)
{
    // The names stand in the same order as the enumerators in the header; a new enumerator needs
    // its name at the same position.
    static const TEnumInfo Info("TzvlGridHeaderStyle", {"ghsButton", "ghsThin", "ghsFlat"});
    return Info;
}

const TEnumInfo& EnumTypeInfo(TzvlGridOption)
{
    static const TEnumInfo Info("TzvlGridOption", {"go_HideFocusRect", "go_AlternativeColor", "go_SmoothScroll"});
    return Info;
}

const zvl::TSetInfo& SetTypeInfo(TzvlGridOptions)
{
    // The empty TzvlGridOption value merely selects the right EnumTypeInfo overload; its content
    // is not read.
    static const zvl::TSetInfo Info("TzvlGridOptions", EnumTypeInfo(TzvlGridOption{}));
    return Info;
}

const TEnumInfo& EnumTypeInfo(TzvlScrollStyle)
{
    static const TEnumInfo Info("TzvlScrollStyle", {"ssNone", "ssHorizontal", "ssVertical", "ssAutoBoth",
                                                    "ssHorizVisible", "ssVertiVisible", "ssBothVisible"});
    return Info;
}

TzvlBaseGrid::TzvlBaseGrid(TComponent* AOwner) : TzvlWidget(AOwner)
{
    SetFocusable(true);
    SetWidth(120);
    SetHeight(80);
    // Row and header heights start at 1 in the class and get their real size here: the font's line
    // height plus 2 pixels.
    FDefaultRowHeight = FFont.LineHeight() + 2;
    FHeaderHeight = FHeaderFont.LineHeight() + 2;
    Base::SetBackgroundColor(clBoxColor);
    const TRect B = BorderWidths();
    // The smallest grid still holds the header, one row and one default column inside its frame.
    // With a frame 2 pixels wide the minimum width is 2 + 64 + 2 = 68.
    SetMinHeight(FHeaderHeight + FDefaultRowHeight + B.Top + B.Bottom);
    SetMinWidth(B.Left + FDefaultColWidth + B.Right);

    // Both bar pointers are null up to this point, so nothing above may reach code that reads
    // them, such as VisibleRows or UpdateScrollBars.
    FVScrollBar = New<TzvlScrollBar>(this);
    FVScrollBar->SetOrientation(orVertical);
    FVScrollBar->SetVisible(false);
    FVScrollBar->OnScroll = [this](TObject* S, std::int32_t P) { VScrollBarMoved(S, P); };
    FHScrollBar = New<TzvlScrollBar>(this);
    FHScrollBar->SetOrientation(orHorizontal);
    FHScrollBar->SetVisible(false);
    FHScrollBar->OnScroll = [this](TObject* S, std::int32_t P) { HScrollBarMoved(S, P); };
    FHScrollBar->SetScrollStep(20);
    // The bar has no thickness of its own; ScrollBarWidth changes this one.
    FVScrollBar->SetWidth(GridScrollBarThickness);
    FHScrollBar->SetHeight(GridScrollBarThickness);
}

TzvlBaseGrid::~TzvlBaseGrid()
{
    // Emptied before the members and the base class are torn down, so that CheckFocusChange finds
    // no handler to call from then on.
    OnRowChange = nullptr;
    OnFocusChange = nullptr;
}

void TzvlBaseGrid::AfterConstruction()
{
    Base::AfterConstruction();
    // Update returns at once while csUpdating is set; clearing it here lets updates through once
    // construction is complete.
    SetUpdating(false);
}

// The cast is unchecked and relies on GetCanvas delivering a TzvlCanvas.
TzvlCanvas* TzvlBaseGrid::GridCanvas() const { return static_cast<TzvlCanvas*>(GetCanvas()); }

// ---- Properties ----------------------------------------------------------

void TzvlBaseGrid::SetHeaderStyle(TzvlGridHeaderStyle Value) { ChangeAndRedraw(FHeaderStyle, Value); }

void TzvlBaseGrid::SetRowSelect(bool Value) { ChangeAndRedraw(FRowSelect, Value); }

void TzvlBaseGrid::SetShowGrid(bool Value) { ChangeAndRedraw(FShowGrid, Value); }

void TzvlBaseGrid::SetShowHeader(bool Value)
{
    if (FShowHeader == Value) return;
    FShowHeader = Value;
    // The header takes its height plus 1 from the rows, so the number of visible rows changes and
    // the bars must be worked out before the repaint.
    UpdateScrollBars();
    Redraw();
}

void TzvlBaseGrid::SetDefaultColWidth(std::int32_t Value)
{
    Value = zvl::ClampExtent(Value);
    Value = std::max(Value, 1);
    if (FDefaultColWidth == Value) return;
    FDefaultColWidth = Value;
    Redraw();
}

void TzvlBaseGrid::SetDefaultRowHeight(std::int32_t Value)
{
    Value = zvl::ClampExtent(Value);
    Value = std::max(Value, 1);
    if (FDefaultRowHeight == Value) return;
    FDefaultRowHeight = Value;
    Redraw();
}

void TzvlBaseGrid::SetBorderStyle(TzvlEditBorderStyle Value) { ChangeAndRedraw(FBorderStyle, Value); }

void TzvlBaseGrid::SetScrollBarStyle(TzvlScrollStyle Value) { FScrollBarStyle = Value; }

void TzvlBaseGrid::SetAlternateBGColor(TzvlColor Value) { FAlternateBGColor = Value; }

void TzvlBaseGrid::SetOptions(TzvlGridOptions Value) { ChangeAndRedraw(FOptions, Value); }

std::int32_t TzvlBaseGrid::ScrollBarPage() const { return FVScrollBar->PageSize(); }

void TzvlBaseGrid::SetScrollBarPage(std::int32_t Value) { FVScrollBar->SetPageSize(Value); }

std::int32_t TzvlBaseGrid::ScrollBarWidth() const { return FVScrollBar->Width(); }

// One value serves as the width of the vertical and the height of the horizontal bar. The
// automatic height includes the horizontal bar, so it is snapped again afterwards.
void TzvlBaseGrid::SetScrollBarWidth(std::int32_t Value)
{
    Value = zvl::ClampExtent(Value);
    if (Value == FVScrollBar->Width()) return;
    FVScrollBar->SetWidth(Value);
    FHScrollBar->SetHeight(Value);
    if (FAutoHeight) SetHeight(ComputeAutoHeight());
}

void TzvlBaseGrid::SetAutoHeight(bool Value)
{
    if (FAutoHeight == Value) return;
    // The flag must be stored first, because ComputeAutoHeight returns 0 while it is off.
    FAutoHeight = Value;
    if (FAutoHeight) SetHeight(ComputeAutoHeight());
}

void TzvlBaseGrid::SetFocusCol(std::int32_t Value)
{
    if (FFocusCol == Value) return;
    // With 7 columns, 9 becomes 6 and -3 becomes 0. The upper limit is applied last, so a grid
    // without columns ends at -1, meaning no focus.
    FFocusCol = std::min(std::max(Value, 0), GetColumnCount() - 1);
    // This reports the focus change and refreshes the bars even between BeginUpdate and EndUpdate;
    // the Update that follows does nothing in that case.
    ScrollToFocusCell();
    Update();
}

void TzvlBaseGrid::SetFocusRow(std::int32_t Value)
{
    if (FFocusRow == Value) return;
    FFocusRow = std::min(std::max(Value, 0), GetRowCount() - 1);
    ScrollToFocusCell();
    Update();
}

void TzvlBaseGrid::SetTopRow(std::int32_t Value)
{
    if (FTopRow == Value) return;
    const std::int32_t Last = GetRowCount() - VisibleRows();
    // With 24 rows and 9 visible the last top row is 15, so 20 becomes 15. When every row fits,
    // Last is 0 or negative and the outer max gives 0.
    FTopRow = std::max(Value < Last ? Value : Last, 0);
    UpdateScrollBars();
    Redraw();
}

void TzvlBaseGrid::SetFontDesc(const std::string& Value)
{
    FFont.Assign(Value);
    const std::int32_t H = FFont.LineHeight() + 2;
    // Rows grow but do not shrink: a line height of 16 raises a row height of 12 to 18 and leaves
    // one of 20 alone.
    if (FDefaultRowHeight < H) SetDefaultRowHeight(H);
    Redraw();
}

void TzvlBaseGrid::SetHeaderFontDesc(const std::string& Value)
{
    FHeaderFont.Assign(Value);
    const std::int32_t H = FHeaderFont.LineHeight() + 2;
    if (FHeaderHeight < H) FHeaderHeight = H;
    Redraw();
}

void TzvlBaseGrid::SetHeaderHeight(std::int32_t Value)
{
    Value = zvl::ClampExtent(Value);
    if (Value >= FHeaderFont.LineHeight() + 2) FHeaderHeight = Value;
    Redraw();
}

// ---- Geometry ------------------------------------------------------------

TRect TzvlBaseGrid::BorderWidths() const
{
    switch (FBorderStyle) {
    case ebsNone: return TRect{0, 0, 0, 0};
    case ebsSingle: return TRect{1, 1, 1, 1};
    case ebsDefault: break;
    }
    // Reached for ebsDefault: the current style supplies the frame widths, and without a style
    // each side counts as 2 pixels.
    return CurrentStyle() ? CurrentStyle()->SunkenFrameWidths() : TRect{2, 2, 2, 2};
}

TzvlRect TzvlBaseGrid::GetClientArea() const
{
    TzvlRect R = MakeRect(0, 0, Width(), Height());
    if (FBorderStyle == ebsSingle) {
        GrowRect(R, -1, -1);
    } else {
        const TRect B = BorderWidths();
        GrowRect(R, -B.Left, -B.Top);
    }
    return R;
}

// Reads the horizontal bar's current visibility, so that must be settled first. A client height of
// 200 less a bar of 13 and a header of 20 + 1 leaves 166; rows of 18 give 9, the partial row being
// dropped. A very small grid can give 0 or less.
std::int32_t TzvlBaseGrid::VisibleRows() const
{
    std::int32_t H = GetClientArea().Height;
    if (FHScrollBar->Visible()) H -= FHScrollBar->Height();
    if (FShowHeader) H -= FHeaderHeight + 1;
    return H / FDefaultRowHeight;
}

std::int32_t TzvlBaseGrid::VisibleDataWidth() const
{
    std::int32_t W = GetClientArea().Width;
    if (FVScrollBar->Visible()) W -= FVScrollBar->Width();
    return W;
}

std::int32_t TzvlBaseGrid::TotalColumnWidth() const
{
    std::int32_t Total = 0;
    for (std::int32_t C = 0, N = GetColumnCount(); C < N; ++C) Total += GetColumnWidth(C);
    return Total;
}

std::int32_t TzvlBaseGrid::ComputeAutoHeight()
{
    // Callers pass the result on to SetHeight, so they must call this with AutoHeight on.
    if (!FAutoHeight) return 0;
    const std::int32_t Bottom = BorderWidths().Bottom;
    std::int32_t Extra = FShowHeader ? FHeaderHeight : 0;
    // The bar's height is reserved for these two styles even while the bar is hidden, so the
    // grid's height does not depend on whether it shows.
    if (FScrollBarStyle == ssHorizontal || FScrollBarStyle == ssAutoBoth) Extra += FHScrollBar->Height();
    // Example: height 210, border 2, header 20, bar 13 and rows of 18 give Extra 33. (210 - 4 -
    // 33) / 18 is 9 whole rows, so H is 162 + 33 + 4 + 1 = 200. The final 1 matches the extra
    // pixel VisibleRows takes off with the header.
    const std::int32_t H =
        FDefaultRowHeight * ((Height() - 2 * Bottom - Extra) / FDefaultRowHeight) + Extra + 2 * Bottom + 1;
    // Height() is still the old height here, so this must run before the caller sets the new one.
    // Going from 210 to 200 moves Top down by 10.
    if (Align() == alBottom) SetTop(Top() + Height() - H);
    return H;
}

// ---- Updates -------------------------------------------------------------

void TzvlBaseGrid::BeginUpdate()
{
    ++FUpdateCount;
    SetUpdating(true);
}

void TzvlBaseGrid::EndUpdate()
{
    // An EndUpdate without a BeginUpdate is ignored, which keeps the count from going negative.
    if (FUpdateCount < 1) return;
    if (--FUpdateCount == 0) {
        // Must come before Update, which does nothing while csUpdating is set.
        SetUpdating(false);
        Update();
    }
}

void TzvlBaseGrid::Update()
{
    if (ComponentState().Contains(csUpdating)) return;
    // The bars go first because refreshing them can correct the scroll origin that the repaint
    // uses.
    UpdateScrollBars();
    Redraw();
}

void TzvlBaseGrid::ResizeTo(std::int32_t W, std::int32_t H)
{
    Base::ResizeTo(W, H);
    // A resize skipped here is made up for later: EndUpdate refreshes the bars after an update
    // block, and ShowTree does so when the grid is shown.
    if (!IsLoading() && !ComponentState().Contains(csUpdating) && HasNativeWindow()) UpdateScrollBars();
}

void TzvlBaseGrid::ShowTree()
{
    Base::ShowTree();
    if (!IsLoading()) UpdateScrollBars();
}

// Sets the lower bound alone; the upper bounds depend on the bars' ranges and are applied in
// PlaceScrollBars.
void TzvlBaseGrid::ClampScrollOrigin()
{
    FTopRow = std::max(FTopRow, 0);
    FFirstCol = std::max(FFirstCol, 0);
}

void TzvlBaseGrid::UpdateScrollBars()
{
    // The scroll origin is left as it is, so moving the focus can still scroll a grid that shows
    // no bars.
    if (FScrollBarStyle == ssNone) {
        for (TzvlScrollBar* Bar : {FVScrollBar, FHScrollBar}) {
            Bar->SetVisible(false);
            Bar->ApplyGeometry();
        }
        return;
    }
    const TzvlRect Area = GetClientArea();
    const std::int32_t Total = TotalColumnWidth();
    const std::int32_t Rows = GetRowCount();
    // The lambdas below capture both flags by reference, so each call measures the space left by
    // the bars chosen so far. The order of tests and assignments therefore matters.
    bool ShowV = false, ShowH = false;
    auto ColsAvail = [&] { return ShowV ? Area.Width - (FVScrollBar->Width() - 1) : Area.Width; };
    auto ColsFit = [&] { return ColsAvail() >= Total; };
    auto RowsFit = [&] {
        const std::int32_t H =
            Area.Height - (FShowHeader ? FHeaderHeight + 1 : 0) - (ShowH ? FHScrollBar->Height() : 0);
        return Rows <= H / FDefaultRowHeight;
    };
    switch (FScrollBarStyle) {
    case ssHorizontal: ShowH = !ColsFit(); break;
    case ssVertical: ShowV = !RowsFit(); break;
    case ssAutoBoth:
        // A bar takes space and can make the other one necessary. If the rows do not fit, the
        // vertical bar narrows the view: columns of 350 in total fit a client width of 356, but
        // not the 344 left beside a bar of 13. A bar once chosen is not reconsidered, so the
        // decision cannot swing back and forth.
        if (RowsFit()) {
            if (ColsFit()) break;
            ShowH = true;
            ShowV = !RowsFit();
        } else {
            ShowV = true;
            ShowH = !ColsFit();
        }
        break;
    case ssHorizVisible: ShowH = true; break;
    case ssVertiVisible: ShowV = true; break;
    case ssBothVisible: ShowV = ShowH = true; break;
    case ssNone: break;
    }
    PlaceScrollBars(ShowV, ShowH, ColsAvail());
    // The origin returns to the start just when the bar is hidden and everything fits. If the
    // style hides a bar although content is cut off, the position reached through the focus is
    // kept.
    if (!ShowV && RowsFit()) FTopRow = 0;
    if (!ShowH && ColsFit()) FFirstCol = FHorizontalOffset = 0;
    FVScrollBar->ApplyGeometry();
    FHScrollBar->ApplyGeometry();
}

// Both visibilities are set before either bar's range is computed, so that
// VisibleRows already sees the horizontal bar that is about to show.
void TzvlBaseGrid::PlaceScrollBars(bool AShowV, bool AShowH, std::int32_t AColsAvail)
{
    const TRect B = BorderWidths();
    const TzvlRect Area = GetClientArea();
    const std::int32_t AvailW = Area.Width - (AShowV ? FVScrollBar->Width() : 0);
    // Each bar is shortened by the other's thickness, so they do not overlap in the corner.
    const std::int32_t AvailH = Area.Height - (AShowH ? FHScrollBar->Height() : 0);
    FVScrollBar->SetVisible(AShowV);
    FHScrollBar->SetVisible(AShowH);
    if (AShowV) {
        const std::int32_t Rows = GetRowCount();
        TzvlScrollBar* V = FVScrollBar;
        V->SetMin(0);
        V->SetSliderSize(Rows >= 1 ? double(VisibleRows()) / Rows : 0.0);
        // M is the last useful top row: 24 rows with 9 visible give 15. FTopRow is pulled back
        // before it becomes the bar's position, for instance after rows were removed. If a forced
        // bar has fewer rows than fit, M is negative and FTopRow becomes 0.
        const std::int32_t M = Rows - VisibleRows();
        if (FTopRow > M) FTopRow = std::max(M, 0);
        V->SetMax(M);
        V->SetPosition(FTopRow);
        V->RefreshSlider();
        V->MoveTo(Width() - V->Width() - B.Right, B.Top);
        V->ResizeTo(V->Width(), AvailH);
    }
    if (AShowH) {
        const std::int32_t Total = TotalColumnWidth();
        TzvlScrollBar* H = FHScrollBar;
        H->SetMin(0);
        if (FOptions.Contains(go_SmoothScroll)) {
            // Here the bar counts pixels: columns of 350 in an available width of 288 give a range
            // of 0..62.
            const std::int32_t M = Total - AColsAvail;
            H->SetMax(M);
            if (FHorizontalOffset > M) FHorizontalOffset = std::max(M, 0);
            H->SetPosition(FHorizontalOffset);
            H->SetPageSize(5);
        } else {
            // Here the bar counts columns. Over is the number of columns whose right edge lies
            // beyond the grid's width: seven columns of 50 in a width of 200 pass it at 250, 300
            // and 350, so Over is 3 and the maximum 4.
            std::int32_t Over = 0, Sum = 0;
            for (std::int32_t C = 0, N = GetColumnCount(); C < N; ++C) {
                Sum += GetColumnWidth(C);
                if (Sum > Width()) ++Over;
            }
            H->SetMax(1 + Over);
            H->SetPosition(FFirstCol);
            H->SetPageSize(1);
        }
        // No columns at all: the slider fills the track instead of dividing by 0.
        H->SetSliderSize(Total > 0 ? double(AvailW) / Total : 1.0);
        H->RefreshSlider();
        H->MoveTo(B.Left, Height() - H->Height() - B.Bottom);
        H->ResizeTo(AvailW, H->Height());
    }
}

void TzvlBaseGrid::VScrollBarMoved(TObject*, std::int32_t APosition)
{
    APosition = std::max(APosition, 0);
    if (APosition == FTopRow) return;
    FTopRow = APosition;
    // A repaint is enough, since scrolling changes none of the counts and sizes the bars' ranges
    // are built from.
    Redraw();
}

void TzvlBaseGrid::HScrollBarMoved(TObject*, std::int32_t APosition)
{
    APosition = std::max(APosition, 0);
    if (FOptions.Contains(go_SmoothScroll)) {
        if (APosition == FHorizontalOffset) return;
        FHorizontalOffset = APosition;
    } else {
        // The bar's range may pass the last column; the grid never starts past it.
        APosition = std::min(APosition, std::max(GetColumnCount() - 1, 0));
        if (APosition == FFirstCol) return;
        FFirstCol = APosition;
    }
    Redraw();
}

void TzvlBaseGrid::ScrollToFocusCell()
{
    const std::int32_t Rows = GetRowCount(), Cols = GetColumnCount();
    // A missing focus moves to the first row or column as soon as there is one, and a focus past
    // the end moves back to the last. With no rows the second test yields -1 again.
    if (Rows > 0 && FFocusRow < 0) FFocusRow = 0;
    if (FFocusRow > Rows - 1) FFocusRow = Rows - 1;
    if (Cols > 0 && FFocusCol < 0) FFocusCol = 0;
    if (FFocusCol > Cols - 1) FFocusCol = Cols - 1;
    ClampScrollOrigin();

    // Scrolls by the least amount that shows the row: with top row 5 and 9 visible rows, focus row
    // 20 gives top row 12, so rows 12 to 20 show.
    if (FFocusRow < FTopRow) FTopRow = FFocusRow;
    else if (FFocusRow >= FTopRow + VisibleRows()) FTopRow = FFocusRow - VisibleRows() + 1;

    if (FFocusCol < FFirstCol) {
        FFirstCol = FFocusCol;
    } else {
        const std::int32_t DataWidth = VisibleDataWidth();
        std::int32_t Sum = 0;
        // Walks left from the focus column until the widths exceed the view. With a view of 180,
        // columns of 50 and focus column 6, columns 6, 5 and 4 take 150 and column 3 makes 200, so
        // the view starts at 4. A focus column wider than the view becomes the first one itself.
        for (std::int32_t C = FFocusCol; C >= FFirstCol; --C) {
            Sum += GetColumnWidth(C);
            if (Sum > DataWidth) {
                FFirstCol = C == FFocusCol ? C : C + 1;
                break;
            }
        }
    }
    // An empty grid has its focus at -1; the view still starts at row and column 0.
    ClampScrollOrigin();

    if (FOptions.Contains(go_SmoothScroll)) {
        // S is the left edge of the focus column in pixels. If it lies outside the view, the view
        // jumps to it: column 5 at 50 each starts at 250. A value beyond the range is cut back
        // when the horizontal bar is placed.
        std::int32_t S = 0;
        for (std::int32_t C = 0; C < FFocusCol; ++C) S += GetColumnWidth(C);
        if (S > FHorizontalOffset + VisibleDataWidth() || S < FHorizontalOffset) FHorizontalOffset = S;
    }
    // The handlers run after the origin has been settled but before the bars take on the new range
    // and position.
    CheckFocusChange();
    UpdateScrollBars();
}

void TzvlBaseGrid::CheckFocusChange()
{
    const bool RowChanged = FFocusRow != FPrevFocusRow;
    // With RowSelect a move between columns of one row is not reported. The previous position
    // starts at -1, so the first real focus counts as a change.
    if ((FFocusCol != FPrevFocusCol && !FRowSelect) || RowChanged)
        if (OnFocusChange) OnFocusChange(this, FFocusRow, FFocusCol);
    if (RowChanged && OnRowChange) OnRowChange(this, FFocusRow);
    FPrevFocusCol = FFocusCol;
    FPrevFocusRow = FFocusRow;
}

// ---- Data answers of the bare grid -----------------------------------------

std::string TzvlBaseGrid::GetHeaderText(std::int32_t ACol) { return "Head " + std::to_string(ACol); }

// The bare grid answers a fixed width and does not consult FDefaultColWidth.
std::int32_t TzvlBaseGrid::GetColumnWidth(std::int32_t) const { return 50; }

// The bare grid stores no widths, so a new width is dropped; a grid with its own columns must
// override this together with GetColumnWidth.
void TzvlBaseGrid::SetColumnWidth(std::int32_t, std::int32_t) {}

TzvlColor TzvlBaseGrid::GetCellBackgroundColor(std::int32_t ARow, std::int32_t ACol)
{
    if (ARow < 0 || ARow >= GetRowCount() || ACol < 0 || ACol >= GetColumnCount()) return BackgroundColor();
    // The alternate colour takes precedence over the column's own. Rows count from 0, so it falls
    // on rows 1, 3, 5 and so on.
    if (FOptions.Contains(go_AlternativeColor) && ARow % 2 == 1) return FAlternateBGColor;
    return GetColumnBackgroundColor(ACol);
}

// The bare grid has no columns of its own: every column takes the grid's colours.
TzvlColor TzvlBaseGrid::GetColumnBackgroundColor(std::int32_t) { return BackgroundColor(); }

void TzvlBaseGrid::SetColumnBackgroundColor(std::int32_t, TzvlColor) {}

TzvlColor TzvlBaseGrid::GetColumnTextColor(std::int32_t) { return TextColor(); }

void TzvlBaseGrid::SetColumnTextColor(std::int32_t, TzvlColor) {}

std::int32_t TzvlBaseGrid::GetColumnCount() const { return 7; }

// Counts are asked for afresh and not stored. When an override starts to answer differently,
// Update must be called for the bars to follow.
std::int32_t TzvlBaseGrid::GetRowCount() const { return 24; }

bool TzvlBaseGrid::CanSelectCell(std::int32_t ARow, std::int32_t ACol)
{
    // The range is tested first, so the handler is asked about existing cells alone. A handler
    // that leaves its last argument untouched permits the cell.
    if (ARow < 0 || ACol < 0 || ARow >= GetRowCount() || ACol >= GetColumnCount()) return false;
    bool Can = true;
    if (OnCanSelectCell) OnCanSelectCell(this, ARow, ACol, Can);
    return Can;
}
