// zvl_grid: the two concrete grids. The string grid keeps one list of texts
// per column and draws each cell with its column's alignment, layout and
// margin. The file grid shows the entries of a file list in fixed columns:
// name with an icon, size, modification time, rights, owner and group.
#pragma once

#include "zvl_customgrid.h"
#include "zvl_filelist.h"
#include "zvl_props.h"

#include <cstdint>
#include <string>

class TStringList;

// The value that stands for the default colour in AddColumn.
constexpr TzvlColor clGridDefaultColor = 0x20000000;

class TzvlStringColumn : public TzvlGridColumn {
public:
    TzvlStringColumn();
    ~TzvlStringColumn() override;

    // String i is the text of row i; the list may hold more rows than the grid shows.
    TStringList* Cells() const { return FCells; }

private:
    TStringList* FCells = nullptr;
};

class TzvlCustomStringGrid : public TzvlCustomGrid {
    using Base = TzvlCustomGrid;

public:
    explicit TzvlCustomStringGrid(TComponent* AOwner);

    // Empty outside the grid.
    std::string Cells(std::int32_t ACol, std::int32_t ARow) const;
    // Only below the last column and row, and only when the text differs;
    // a negative index raises EListError.
    void SetCell(std::int32_t ACol, std::int32_t ARow, const std::string& AText);
    TAlignment ColumnAlignment(std::int32_t ACol) const;
    void SetColumnAlignment(std::int32_t ACol, TAlignment Value);
    // Empty past the last column.
    std::string ColumnTitle(std::int32_t ACol) const;
    void SetColumnTitle(std::int32_t ACol, const std::string& Value);
    std::int32_t ColumnWidth(std::int32_t ACol) const { return GetColumnWidth(ACol); }
    void SetColumnWidth(std::int32_t ACol, std::int32_t AWidth) override;
    // nullptr outside 0..ColumnCount - 1.
    TzvlStringColumn* Columns(std::int32_t ACol) const;

    using Base::AddColumn;
    // clGridDefaultColor gives clBoxColor and the grid's text colour. The
    // grid shows the column at its next update or paint.
    TzvlStringColumn* AddColumn(const std::string& ATitle, std::int32_t AWidth, TAlignment AAlignment,
                                TzvlColor ABackgroundColor, TzvlColor AForegroundColor);

    void PaintCell(std::int32_t ARow, std::int32_t ACol, const TzvlRect& ARect, TzvlGridDrawState AFlags) override;
    TzvlGridColumn* CreateColumn() override;
    void RowCountChanged(std::int32_t ARowCount) override;
    void ColumnAdded(std::int32_t AIndex) override;
    // Later rows move up; the focus row is left as it is.
    void DeleteRow(std::int32_t ARow) override;

private:
    TzvlStringColumn* StringColumnAt(std::int32_t ACol) const;
};

class TzvlStringGrid : public TzvlCustomStringGrid, public zvl::IPublished {
public:
    using TzvlCustomStringGrid::TzvlCustomStringGrid;

    static const zvl::TClassInfo& StaticClassInfo();
    const zvl::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
};

class TzvlFileGrid : public TzvlCustomGrid, public zvl::IPublished {
    using Base = TzvlCustomGrid;

public:
    explicit TzvlFileGrid(TComponent* AOwner);
    ~TzvlFileGrid() override;
    // Adds the columns, which a file list with Unix details widens to six.
    void AfterConstruction() override;

    TzvlFileList* FileList() const { return FFileList; }
    // The entry of the focus row; nullptr when the row is outside the entries.
    TFileEntry* CurrentEntry() const;

    // One row per entry of the file list.
    std::int32_t GetRowCount() const override;
    void PaintCell(std::int32_t ARow, std::int32_t ACol, const TzvlRect& ARect, TzvlGridDrawState AFlags) override;

    static const zvl::TClassInfo& StaticClassInfo();
    const zvl::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

private:
    TzvlFileList* FFileList = nullptr;
    zvl::TWidgetFont FFixedFont{"Courier New-9"};
};

namespace zvl {

// The texts the file grid shows for an entry in its size, time and rights columns.
std::string FileGridSizeText(const TFileEntry& AEntry);
std::string FileGridTimeText(const TFileEntry& AEntry);

} // namespace zvl
