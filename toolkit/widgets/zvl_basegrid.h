// zvl_basegrid: the grid every grid of the toolkit is built on. It keeps no
// cell data: a header row above rows x columns of cells, a focus cell (or
// row), two scroll bars it shows, sizes and places itself, header-border
// column resizing and key, wheel and mouse navigation. Everything that
// depends on data goes through virtual operations; the bare grid answers
// with a test pattern (7 x 24 cells "c(row,col)", headers "Head n").
#pragma once

#include "rtl_set.h"
#include "zvl_enums.h"
#include "zvl_menu.h"
#include "zvl_widget.h"
#include "zvl_widgetsupport.h"

#include <cstdint>
#include <functional>
#include <string>

class TzvlFont;
class TzvlCanvas;
class TzvlScrollBar;

namespace zvl {
class TEnumInfo;
class TSetInfo;
} // namespace zvl

enum TzvlGridHeaderStyle { ghsButton, ghsThin, ghsFlat };
enum TzvlGridOption { go_HideFocusRect, go_AlternativeColor, go_SmoothScroll };
using TzvlGridOptions = TSet<TzvlGridOption>;
enum TzvlGridDrawStateItem { gdSelected, gdFocused, gdFixed };
using TzvlGridDrawState = TSet<TzvlGridDrawStateItem>;
enum TzvlScrollStyle { ssNone, ssHorizontal, ssVertical, ssAutoBoth, ssHorizVisible, ssVertiVisible, ssBothVisible };

const zvl::TEnumInfo& EnumTypeInfo(TzvlGridHeaderStyle);
const zvl::TEnumInfo& EnumTypeInfo(TzvlGridOption);
const zvl::TSetInfo& SetTypeInfo(TzvlGridOptions);
const zvl::TEnumInfo& EnumTypeInfo(TzvlScrollStyle);

using TzvlDrawCellEvent = std::function<void(TObject* Sender, std::int32_t ARow, std::int32_t ACol,
                                             const TzvlRect& ARect, TzvlGridDrawState AFlags, bool& ADefaultDrawing)>;
using TzvlCanSelectCellEvent =
    std::function<void(TObject* Sender, std::int32_t ARow, std::int32_t ACol, bool& ACanSelect)>;
using TzvlFocusChangeNotify = std::function<void(TObject* Sender, std::int32_t ARow, std::int32_t ACol)>;
using TzvlRowChangeNotify = std::function<void(TObject* Sender, std::int32_t ARow)>;
using TzvlHeaderClick = std::function<void(TObject* Sender, std::int32_t ACol)>;

class TzvlBaseGrid : public TzvlWidget {
    using Base = TzvlWidget;

public:
    explicit TzvlBaseGrid(TComponent* AOwner);
    ~TzvlBaseGrid() override;
    void AfterConstruction() override;

    TzvlGridHeaderStyle HeaderStyle() const { return FHeaderStyle; }
    void SetHeaderStyle(TzvlGridHeaderStyle Value);
    bool RowSelect() const { return FRowSelect; }
    void SetRowSelect(bool Value);
    bool ShowGrid() const { return FShowGrid; }
    void SetShowGrid(bool Value);
    bool ShowHeader() const { return FShowHeader; }
    void SetShowHeader(bool Value);
    std::int32_t DefaultColWidth() const { return FDefaultColWidth; }
    // Below 1 becomes 1.
    void SetDefaultColWidth(std::int32_t Value);
    std::int32_t DefaultRowHeight() const { return FDefaultRowHeight; }
    // Below 1 becomes 1: rows are counted by dividing by it.
    void SetDefaultRowHeight(std::int32_t Value);
    TzvlEditBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TzvlEditBorderStyle Value);
    TzvlScrollStyle ScrollBarStyle() const { return FScrollBarStyle; }
    // Takes effect at the next scroll-bar update.
    void SetScrollBarStyle(TzvlScrollStyle Value);
    TzvlColor AlternateBGColor() const { return FAlternateBGColor; }
    // Takes effect at the next paint.
    void SetAlternateBGColor(TzvlColor Value);
    TzvlGridOptions Options() const { return FOptions; }
    void SetOptions(TzvlGridOptions Value);
    // The vertical bar's page size.
    std::int32_t ScrollBarPage() const;
    void SetScrollBarPage(std::int32_t Value);
    // The vertical bar's width and the horizontal bar's height.
    std::int32_t ScrollBarWidth() const;
    void SetScrollBarWidth(std::int32_t Value);
    bool AutoHeight() const { return FAutoHeight; }
    // Snaps the height to whole rows when turned on.
    void SetAutoHeight(bool Value);
    std::int32_t FocusCol() const { return FFocusCol; }
    // Clamped into the columns, then scrolled into view.
    void SetFocusCol(std::int32_t Value);
    std::int32_t FocusRow() const { return FFocusRow; }
    void SetFocusRow(std::int32_t Value);
    std::int32_t TopRow() const { return FTopRow; }
    // Kept within 0..RowCount - VisibleRows.
    void SetTopRow(std::int32_t Value);
    // The first column shown, and the pixels scrolled with go_SmoothScroll.
    std::int32_t FirstCol() const { return FFirstCol; }
    std::int32_t HorizontalOffset() const { return FHorizontalOffset; }
    std::string FontDesc() const { return FFont.Desc(); }
    // Rows grow to fit the new font.
    void SetFontDesc(const std::string& Value);
    std::string HeaderFontDesc() const { return FHeaderFont.Desc(); }
    void SetHeaderFontDesc(const std::string& Value);
    std::int32_t HeaderHeight() const { return FHeaderHeight; }
    // Ignored below the header font's height + 2.
    void SetHeaderHeight(std::int32_t Value);
    TzvlPopupMenu* PopupMenu() const { return FPopupMenu.Get(); }
    void SetPopupMenu(TzvlPopupMenu* Value) { FPopupMenu = Value; }
    TzvlFont* Font() const { return FFont.Font(); }
    TzvlFont* HeaderFont() const { return FHeaderFont.Font(); }
    TzvlScrollBar* VScrollBar() const { return FVScrollBar; }
    TzvlScrollBar* HScrollBar() const { return FHScrollBar; }

    std::int32_t ColumnCount() const { return GetColumnCount(); }
    std::int32_t RowCount() const { return GetRowCount(); }
    // Whole rows that fit below the header and above the horizontal bar.
    std::int32_t VisibleRows() const;
    // The client width left of the vertical bar.
    std::int32_t VisibleDataWidth() const;

    TzvlDrawCellEvent OnDrawCell;
    TzvlHeaderClick OnHeaderClick;
    TzvlCanSelectCellEvent OnCanSelectCell;
    TzvlFocusChangeNotify OnFocusChange;
    TzvlRowChangeNotify OnRowChange;

    // Nest; the outermost EndUpdate runs Update.
    void BeginUpdate();
    void EndUpdate();
    // The scroll bars, then a repaint; nothing while updating.
    void Update();

    // False outside the grid; OnCanSelectCell may veto the rest.
    bool CanSelectCell(std::int32_t ARow, std::int32_t ACol);
    // The cell under a point; ACol stays as it was right of the last column.
    void MouseToCell(std::int32_t X, std::int32_t Y, std::int32_t& ACol, std::int32_t& ARow);

    virtual void UpdateScrollBars();
    virtual std::string GetHeaderText(std::int32_t ACol);
    virtual std::int32_t GetColumnWidth(std::int32_t ACol) const;
    virtual void SetColumnWidth(std::int32_t ACol, std::int32_t AWidth);
    virtual TzvlColor GetCellBackgroundColor(std::int32_t ARow, std::int32_t ACol);
    virtual TzvlColor GetColumnBackgroundColor(std::int32_t ACol);
    virtual void SetColumnBackgroundColor(std::int32_t ACol, TzvlColor AColor);
    virtual TzvlColor GetColumnTextColor(std::int32_t ACol);
    virtual void SetColumnTextColor(std::int32_t ACol, TzvlColor AColor);
    virtual std::int32_t GetColumnCount() const;
    virtual std::int32_t GetRowCount() const;
    // True when the cell is still to be drawn by the grid.
    virtual bool FireOnDrawCell(std::int32_t ARow, std::int32_t ACol, const TzvlRect& ARect, TzvlGridDrawState AFlags);
    virtual void PaintCell(std::int32_t ARow, std::int32_t ACol, const TzvlRect& ARect, TzvlGridDrawState AFlags);
    virtual void PaintHeader(std::int32_t ACol, const TzvlRect& ARect);
    virtual void PaintCellLines(std::int32_t ARow, std::int32_t ACol, const TzvlRect& ARect);
    // Brings the focus into range and into view, reports a change, updates the bars.
    virtual void ScrollToFocusCell();
    virtual void BeforePaintCells(std::int32_t AFirstRow, std::int32_t ALastRow, std::int32_t AFirstCol,
                                  std::int32_t ALastCol);

    void ResizeTo(std::int32_t W, std::int32_t H) override;
    TzvlRect GetClientArea() const override;
    void Paint() override;
    void ProcessKeyPress(TzvlKeyCode& AKey, TShiftState& AShift, bool& Consumed) override;
    void ProcessLeftMouseDown(std::int32_t X, std::int32_t Y, TShiftState AShift) override;
    void ProcessLeftMouseUp(std::int32_t X, std::int32_t Y, TShiftState AShift) override;
    void ProcessRightMouseUp(std::int32_t X, std::int32_t Y, TShiftState AShift) override;
    void ProcessMouseMove(std::int32_t X, std::int32_t Y, std::uint16_t AButtons, TShiftState AShift) override;
    void ProcessMouseScroll(std::int32_t X, std::int32_t Y, TShiftState AShift, std::int32_t Delta) override;
    void ProcessMouseHorizScroll(std::int32_t X, std::int32_t Y, TShiftState AShift, std::int32_t Delta) override;
    void ShowTree() override;

protected:
    // Left, top, right and bottom widths of the frame BorderStyle draws.
    TRect BorderWidths() const;
    // The height that holds whole rows; 0 without AutoHeight. Moves Top
    // with alBottom so that the bottom edge stays.
    std::int32_t ComputeAutoHeight();
    // OnFocusChange and OnRowChange for a focus moved since the last call.
    void CheckFocusChange();
    std::int32_t UpdateCount() const { return FUpdateCount; }
    std::int32_t TotalColumnWidth() const;
    TzvlCanvas* GridCanvas() const;

private:
    struct TPaintRange;
    TPaintRange ComputePaintRange(const TzvlRect& AClip, std::int32_t& X0);
    void PaintCells(const TzvlRect& AClip, const TPaintRange& R, std::int32_t X0, std::int32_t& X, std::int32_t& Y);
    void PlaceScrollBars(bool AShowV, bool AShowH, std::int32_t AColsAvail);
    void VScrollBarMoved(TObject* Sender, std::int32_t APosition);
    void HScrollBarMoved(TObject* Sender, std::int32_t APosition);
    // The first column the hit tests walk from and the x it starts at.
    std::int32_t HitWalkStart(std::int32_t ALeft, std::int32_t& X0) const;
    // The column whose right header border lies within 4 pixels of X, or -1.
    std::int32_t HeaderBorderAt(std::int32_t X) const;
    // The eight navigation keys; false for any other key.
    bool NavigateByKey(TzvlKeyCode AKey);
    void MoveFocusRow(std::int32_t ARow);
    void MoveFocusCol(std::int32_t ACol);
    void ClampScrollOrigin();

    bool FColResizing = false;
    std::int32_t FResizeLastX = 0;
    TzvlGridHeaderStyle FHeaderStyle = ghsButton;
    std::int32_t FResizeCol = 0;
    std::int32_t FDefaultColWidth = 64;
    std::int32_t FDefaultRowHeight = 1;
    std::int32_t FFocusCol = -1;
    std::int32_t FFocusRow = -1;
    std::int32_t FHeaderHeight = 1;
    std::int32_t FPrevFocusCol = -1;
    std::int32_t FPrevFocusRow = -1;
    std::int32_t FTopRow = 0;
    std::int32_t FFirstCol = 0;
    std::int32_t FHorizontalOffset = 0;
    zvl::TWidgetFont FFont{"#Grid"};
    zvl::TWidgetFont FHeaderFont{"#GridHeader"};
    TzvlScrollStyle FScrollBarStyle = ssAutoBoth;
    TzvlScrollBar* FVScrollBar = nullptr;
    TzvlScrollBar* FHScrollBar = nullptr;
    std::int32_t FUpdateCount = 0;
    TzvlGridOptions FOptions;
    TComponentRef<TzvlPopupMenu> FPopupMenu;
    TzvlColor FAlternateBGColor = clHilite1;
    TzvlEditBorderStyle FBorderStyle = ebsDefault;
    bool FRowSelect = false;
    bool FShowGrid = true;
    bool FShowHeader = true;
    bool FAutoHeight = false;
};
