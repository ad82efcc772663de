/*
 * Keeps the columns as a list of owned pointers and the rows as a bare number, and answers the
 * base grid's questions from these two. ColumnAt throws for a bad index and GetColumns gives
 * nullptr; each operation picks the one that suits it. Changes of either count run between
 * BeginUpdate and EndUpdate, with EndUpdate also called before an exception is passed on. Columns
 * removed one by one or by a smaller count both leave through the virtual RemoveColumnData, so a
 * descendant that overrides it sees every such removal.
 */
#include "zvl_customgrid.h"

#include "rtl_exceptions.h"

#include <algorithm>
#include <string>

TzvlCustomGrid::TzvlCustomGrid(TComponent* AOwner) : TzvlBaseGrid(AOwner)
{
    // Both counts are already 0, so these calls return early. Inside a constructor they reach this
    // class's versions, not a descendant's override.
    SetColumnCount(0);
    SetRowCount(0);
}

TzvlCustomGrid::~TzvlCustomGrid()
{
    // The pointer leaves the list before the object is freed, so the list never holds a dead
    // column.
    while (!FColumns.empty()) {
        TzvlGridColumn* C = FColumns.back();
        FColumns.pop_back();
        Free(C);
    }
}

TzvlGridColumn* TzvlCustomGrid::ColumnAt(std::int32_t AIndex) const
{
    if (AIndex < 0 || AIndex >= std::int32_t(FColumns.size()))
        throw EListError("List index (" + std::to_string(AIndex) + ") out of bounds");
    return FColumns[AIndex];
}

TzvlGridColumn* TzvlCustomGrid::GetColumns(std::int32_t AIndex) const
{
    if (AIndex < 0 || AIndex >= std::int32_t(FColumns.size())) return nullptr;
    return FColumns[AIndex];
}

void TzvlCustomGrid::RemoveColumnData(std::int32_t AIndex)
{
    // ColumnAt checks the index first; erasing outside the vector would be undefined.
    TzvlGridColumn* C = ColumnAt(AIndex);
    FColumns.erase(FColumns.begin() + AIndex);
    Free(C);
}

void TzvlCustomGrid::RowCountChanged(std::int32_t) {}

void TzvlCustomGrid::ColumnAdded(std::int32_t) {}

TzvlGridColumn* TzvlCustomGrid::CreateColumn() { return New<TzvlGridColumn>(); }

void TzvlCustomGrid::SetColumnCount(std::int32_t ACount)
{
    if (ACount == GetColumnCount() || ACount < 0) return;
    // One update at the end: each one sums every column.
    BeginUpdate();
    // Removal works from the end, so remaining columns keep their indexes: going from 5 to 3
    // removes 4, then 3.
    try {
        while (GetColumnCount() < ACount) AddColumn("", DefaultColWidth());
        while (GetColumnCount() > ACount) RemoveColumnData(GetColumnCount() - 1);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TzvlCustomGrid::SetRowCount(std::int32_t ARowCount)
{
    // A negative count would make every row test and the focus clamp go wrong.
    ARowCount = std::max(ARowCount, 0);
    if (ARowCount == FRowCount) return;
    BeginUpdate();
    try {
        FRowCount = ARowCount;
        // With 10 rows and the focus on 9, a new count of 4 asks for row 3; a count of 0 asks for
        // -1, which GainFocus reads as no focus.
        if (FocusRow() > FRowCount - 1) SetFocusRow(FRowCount - 1);
        RowCountChanged(ARowCount);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

TzvlGridColumn* TzvlCustomGrid::AddColumn(const std::string& ATitle, std::int32_t AWidth)
{
    TzvlGridColumn* C = CreateColumn();
    C->SetTitle(ATitle);
    C->SetWidth(AWidth);
    C->SetBackgroundColor(clBoxColor);
    C->SetTextColor(TextColor());
    // The column is in the list before ColumnAdded runs, so the hook can look it up by the index
    // it gets.
    FColumns.push_back(C);
    ColumnAdded(GetColumnCount() - 1);
    Update();
    return C;
}

void TzvlCustomGrid::DeleteColumn(std::int32_t AIndex)
{
    if (!GetColumns(AIndex)) return;
    RemoveColumnData(AIndex);
    if (HasNativeWindow()) Update();
}

void TzvlCustomGrid::DeleteRow(std::int32_t) {}

void TzvlCustomGrid::MoveColumn(std::int32_t AFromIndex, std::int32_t AToIndex)
{
    TzvlGridColumn* C = ColumnAt(AFromIndex);
    FColumns.erase(FColumns.begin() + AFromIndex);
    // The target counts positions after the column has been taken out. With 4 columns, moving 0 to
    // 3 is allowed and puts it last. For a bad target the column goes back to its old place before
    // the throw, or it would be lost to the list.
    if (AToIndex < 0 || AToIndex > std::int32_t(FColumns.size())) {
        FColumns.insert(FColumns.begin() + AFromIndex, C);
        throw EListError("List index (" + std::to_string(AToIndex) + ") out of bounds");
    }
    FColumns.insert(FColumns.begin() + AToIndex, C);
    if (HasNativeWindow()) Update();
}

std::int32_t TzvlCustomGrid::GetColumnCount() const { return std::int32_t(FColumns.size()); }

std::int32_t TzvlCustomGrid::GetRowCount() const { return FRowCount; }

std::int32_t TzvlCustomGrid::GetColumnWidth(std::int32_t ACol) const
{
    const TzvlGridColumn* C = GetColumns(ACol);
    return C ? C->Width() : DefaultColWidth();
}

void TzvlCustomGrid::SetColumnWidth(std::int32_t ACol, std::int32_t AWidth)
{
    TzvlGridColumn* C = ColumnAt(ACol);
    if (AWidth == C->Width()) return;
    C->SetWidth(AWidth);
    Update();
}

std::string TzvlCustomGrid::GetHeaderText(std::int32_t ACol) { return ColumnAt(ACol)->Title(); }

TzvlColor TzvlCustomGrid::GetColumnBackgroundColor(std::int32_t ACol)
{
    const TzvlGridColumn* C = GetColumns(ACol);
    return C ? C->BackgroundColor() : BackgroundColor();
}

void TzvlCustomGrid::SetColumnBackgroundColor(std::int32_t ACol, TzvlColor AColor)
{
    TzvlGridColumn* C = GetColumns(ACol);
    if (!C || C->BackgroundColor() == AColor) return;
    C->SetBackgroundColor(AColor);
    Update();
}

TzvlColor TzvlCustomGrid::GetColumnTextColor(std::int32_t ACol)
{
    const TzvlGridColumn* C = GetColumns(ACol);
    return C ? C->TextColor() : TextColor();
}

void TzvlCustomGrid::SetColumnTextColor(std::int32_t ACol, TzvlColor AColor)
{
    TzvlGridColumn* C = GetColumns(ACol);
    if (!C || C->TextColor() == AColor) return;
    C->SetTextColor(AColor);
    Redraw();
}

void TzvlCustomGrid::SetBackgroundColor(TzvlColor Value)
{
    Base::SetBackgroundColor(Value);
    for (TzvlGridColumn* C : FColumns) C->SetBackgroundColor(Value);
    Redraw();
}

void TzvlCustomGrid::SetTextColor(TzvlColor Value)
{
    Base::SetTextColor(Value);
    for (TzvlGridColumn* C : FColumns) C->SetTextColor(Value);
    Update();
}

void TzvlCustomGrid::GainFocus()
{
    Base::GainFocus();
    // Only a grid without a focus row is changed, so coming back to it keeps the cell the user was
    // on.
    if (GetRowCount() > 0 && FocusRow() == -1) {
        SetFocusRow(0);
        SetFocusCol(0);
        Update();
    }
}
