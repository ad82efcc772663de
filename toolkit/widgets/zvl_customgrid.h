// zvl_customgrid: a grid with real columns. Each column object carries its
// title, width, text placement, margin and colours; the grid answers the
// base grid's data questions from its column list and a stored row count.
// Cell contents are still left to descendants, which keep per-column data
// in step through the hooks RowCountChanged, ColumnAdded and RemoveColumnData.
#pragma once

#include "zvl_basegrid.h"

#include <cstdint>
#include <string>
#include <vector>

class TzvlGridColumn : public TObject {
public:
    TzvlGridColumn() = default;

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value) { FAlignment = Value; }
    TLayout Layout() const { return FLayout; }
    void SetLayout(TLayout Value) { FLayout = Value; }
    std::int32_t Margin() const { return FMargin; }
    void SetMargin(std::int32_t Value) { FMargin = Value; }
    const std::string& Title() const { return FTitle; }
    void SetTitle(const std::string& Value) { FTitle = Value; }
    std::int32_t Width() const { return FWidth; }
    // Below 1 becomes 1.
    void SetWidth(std::int32_t Value) { FWidth = Value > 0 ? Value : 1; }
    TzvlColor BackgroundColor() const { return FBackgroundColor; }
    void SetBackgroundColor(TzvlColor Value) { FBackgroundColor = Value; }
    TzvlColor TextColor() const { return FTextColor; }
    void SetTextColor(TzvlColor Value) { FTextColor = Value; }

private:
    TAlignment FAlignment = taLeftJustify;
    TLayout FLayout = tlCenter;
    std::int32_t FMargin = 2;
    std::string FTitle;
    std::int32_t FWidth = 65;
    TzvlColor FBackgroundColor = clBoxColor;
    TzvlColor FTextColor = clText1;
};

class TzvlCustomGrid : public TzvlBaseGrid {
    using Base = TzvlBaseGrid;

public:
    // No columns and no rows.
    explicit TzvlCustomGrid(TComponent* AOwner);
    // Frees the columns from the last to the first.
    ~TzvlCustomGrid() override;

    // nullptr outside 0..ColumnCount - 1.
    virtual TzvlGridColumn* GetColumns(std::int32_t AIndex) const;
    // Frees the column and takes it out; EListError for an index outside the list.
    virtual void RemoveColumnData(std::int32_t AIndex);
    virtual void RowCountChanged(std::int32_t ARowCount);
    virtual void ColumnAdded(std::int32_t AIndex);
    virtual TzvlGridColumn* CreateColumn();
    // Adds columns of DefaultColWidth or removes the last ones; negative counts are ignored.
    virtual void SetColumnCount(std::int32_t ACount);
    // Pulls the focus row back into range; negative counts become 0.
    virtual void SetRowCount(std::int32_t ARowCount);
    virtual TzvlGridColumn* AddColumn(const std::string& ATitle, std::int32_t AWidth);
    virtual void DeleteColumn(std::int32_t AIndex);
    virtual void DeleteRow(std::int32_t ARow);
    virtual void MoveColumn(std::int32_t AFromIndex, std::int32_t AToIndex);

    std::int32_t GetColumnCount() const override;
    std::int32_t GetRowCount() const override;
    std::int32_t GetColumnWidth(std::int32_t ACol) const override;
    void SetColumnWidth(std::int32_t ACol, std::int32_t AWidth) override;
    std::string GetHeaderText(std::int32_t ACol) override;
    TzvlColor GetColumnBackgroundColor(std::int32_t ACol) override;
    void SetColumnBackgroundColor(std::int32_t ACol, TzvlColor AColor) override;
    TzvlColor GetColumnTextColor(std::int32_t ACol) override;
    void SetColumnTextColor(std::int32_t ACol, TzvlColor AColor) override;
    // Also recolours every column.
    void SetBackgroundColor(TzvlColor Value) override;
    void SetTextColor(TzvlColor Value) override;
    // A grid with rows gets its first focus cell (0, 0) here.
    void GainFocus() override;

protected:
    // The column at the index; EListError outside the list.
    TzvlGridColumn* ColumnAt(std::int32_t AIndex) const;
    // The stored count, changed without the setter's focus and update work.
    void StoreRowCount(std::int32_t Value) { FRowCount = Value; }

private:
    std::int32_t FRowCount = 0;
    std::vector<TzvlGridColumn*> FColumns;
};
