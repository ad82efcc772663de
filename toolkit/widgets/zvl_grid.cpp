/*
 * Implements two grids on top of TzvlCustomGrid: one that stores a text for every cell, and one
 * that shows the entries of a file list. The string grid keeps its texts by column, one string
 * list per column indexed by row, and relies on each list holding at least as many items as the
 * grid has rows; the hooks for added columns and changed row counts pad the lists to keep it so.
 * Its setters wrap their change in BeginUpdate and EndUpdate. The file grid stores no cell texts:
 * it takes its row count from the list and builds each text from the entry while painting, by a
 * column order that AfterConstruction lays down.
 */
#include "zvl_grid.h"

#include "rtl_classes.h"
#include "rtl_dateutils.h"
#include "rtl_sysutils.h"
#include "zvl_constants.h"
#include "zvl_image.h"
#include "zvl_main_canvas.h"
#include "zvl_main_font.h"

#include <algorithm>

// ---- String grid -----------------------------------------------------------

TzvlStringColumn::TzvlStringColumn() : FCells(New<TStringList>()) {}

// The column owns its string list, so the cell texts go with it.
TzvlStringColumn::~TzvlStringColumn() { Free(FCells); }

TzvlCustomStringGrid::TzvlCustomStringGrid(TComponent* AOwner) : TzvlCustomGrid(AOwner) {}

// The unchecked cast holds because CreateColumn makes nothing but TzvlStringColumn objects. An
// override that creates another column type would break every access to cells.
TzvlStringColumn* TzvlCustomStringGrid::StringColumnAt(std::int32_t ACol) const
{
    return static_cast<TzvlStringColumn*>(ColumnAt(ACol));
}

TzvlStringColumn* TzvlCustomStringGrid::Columns(std::int32_t ACol) const
{
    return static_cast<TzvlStringColumn*>(GetColumns(ACol));
}

// Any index outside the grid, including -1 for no focus, reads as an empty text, so callers need
// not test first.
std::string TzvlCustomStringGrid::Cells(std::int32_t ACol, std::int32_t ARow) const
{
    if (ACol < 0 || ACol >= GetColumnCount() || ARow < 0 || ARow >= GetRowCount()) return "";
    return StringColumnAt(ACol)->Cells()->Get(ARow);
}

// Positions past the last column or row are ignored; the grid does not grow to take the text.
// Reading the old text needs a list as long as the row count, which ColumnAdded and
// RowCountChanged ensure.
void TzvlCustomStringGrid::SetCell(std::int32_t ACol, std::int32_t ARow, const std::string& AText)
{
    if (ACol > GetColumnCount() - 1 || ARow > GetRowCount() - 1) return;
    TStringList* L = StringColumnAt(ACol)->Cells();
    // Storing the same text again returns before the update starts, so refreshing a grid with
    // unchanged data stays cheap.
    if (L->Get(ARow) == AText) return;
    BeginUpdate();
    L->Put(ARow, AText);
    EndUpdate();
}

// Expects an existing column, since there is no neutral alignment to return in its place.
TAlignment TzvlCustomStringGrid::ColumnAlignment(std::int32_t ACol) const
{
    return StringColumnAt(ACol)->Alignment();
}

void TzvlCustomStringGrid::SetColumnAlignment(std::int32_t ACol, TAlignment Value)
{
    if (ACol > GetColumnCount() - 1) return;
    TzvlStringColumn* C = StringColumnAt(ACol);
    BeginUpdate();
    C->SetAlignment(Value);
    EndUpdate();
}

// A column past the end has an empty title, in line with Cells.
std::string TzvlCustomStringGrid::ColumnTitle(std::int32_t ACol) const
{
    if (ACol > GetColumnCount() - 1) return "";
    return StringColumnAt(ACol)->Title();
}

void TzvlCustomStringGrid::SetColumnTitle(std::int32_t ACol, const std::string& Value)
{
    if (ACol > GetColumnCount() - 1) return;
    TzvlStringColumn* C = StringColumnAt(ACol);
    BeginUpdate();
    C->SetTitle(Value);
    EndUpdate();
}

// The base call may throw, so EndUpdate runs on both paths. Without the catch, an exception would
// leave the BeginUpdate unmatched. The exception is passed on to the caller.
void TzvlCustomStringGrid::SetColumnWidth(std::int32_t ACol, std::int32_t AWidth)
{
    if (ACol > GetColumnCount() - 1) return;
    BeginUpdate();
    try {
        Base::SetColumnWidth(ACol, AWidth);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

TzvlStringColumn* TzvlCustomStringGrid::AddColumn(const std::string& ATitle, std::int32_t AWidth,
                                                  TAlignment AAlignment, TzvlColor ABackgroundColor,
                                                  TzvlColor AForegroundColor)
{
    // Updating, so that the column list's own update is skipped.
    SetUpdating(true);
    // The base creates the column through CreateColumn, which makes this cast valid.
    auto* C = static_cast<TzvlStringColumn*>(Base::AddColumn(ATitle, AWidth));
    C->SetAlignment(AAlignment);
    // clGridDefaultColor is a marker, not a colour to paint with: here it becomes the box colour,
    // and on the next line the grid's own text colour as it stands at this moment.
    C->SetBackgroundColor(ABackgroundColor == clGridDefaultColor ? clBoxColor : ABackgroundColor);
    C->SetTextColor(AForegroundColor == clGridDefaultColor ? TextColor() : AForegroundColor);
    // The flag is cleared only when no BeginUpdate is open. Inside an outer update it must stay
    // set until the matching EndUpdate, or adding columns in a batch would end the batch early.
    if (UpdateCount() == 0) SetUpdating(false);
    return C;
}

// Turns the column's alignment and layout into text flags, one horizontal and one vertical, and
// lets the canvas place the text inside the cell.
void TzvlCustomStringGrid::PaintCell(std::int32_t ARow, std::int32_t ACol, const TzvlRect& ARect, TzvlGridDrawState)
{
    const std::string Text = Cells(ACol, ARow);
    if (Text.empty()) return;
    const TzvlStringColumn* Col = StringColumnAt(ACol);
    TzvlRect R = ARect;
    // The margin is taken off both sides: a cell 64 wide with a margin of 3 leaves 58 pixels for
    // the text, starting 3 from the left.
    R.Left += Col->Margin();
    R.Width -= 2 * Col->Margin();
    TzvlTextLayout Layout;
    switch (Col->Alignment()) {
    case taLeftJustify: Layout.Include(txoLeft); break;
    case taRightJustify: Layout.Include(txoRight); break;
    case taCenter: Layout.Include(txoHCenter); break;
    }
    switch (Col->Layout()) {
    case tlTop: Layout.Include(txoTop); break;
    case tlCenter: Layout.Include(txoVCenter); break;
    case tlBottom: Layout.Include(txoBottom); break;
    }
    // A disabled grid adds the grey flag to whatever alignment was chosen.
    if (!Enabled()) Layout.Include(txoGrey);
    GridCanvas()->PaintText(R, Text, Layout, 2);
}

// This factory decides the type of every column in the grid; the casts in StringColumnAt, Columns
// and AddColumn depend on it.
TzvlGridColumn* TzvlCustomStringGrid::CreateColumn() { return New<TzvlStringColumn>(); }

// Pads each column's list up to the new count. Going from 10 rows to 4 and back to 10 therefore
// brings the old texts of rows 4 to 9 back; clear those cells first if they must come up empty.
void TzvlCustomStringGrid::RowCountChanged(std::int32_t ARowCount)
{
    // Lists are never shortened: rows beyond the count keep their texts.
    for (std::int32_t C = 0, N = GetColumnCount(); C < N; ++C) {
        TStringList* L = StringColumnAt(C)->Cells();
        while (L->Count() < ARowCount) L->Add("");
    }
}

// A new column starts with an empty list. It gets one empty text per existing row, so that every
// row index is valid in it from the start. The column must already be in the grid when this runs,
// as it is looked up by its index.
void TzvlCustomStringGrid::ColumnAdded(std::int32_t AIndex)
{
    TStringList* L = StringColumnAt(AIndex)->Cells();
    for (std::int32_t R = 0, N = GetRowCount(); R < N; ++R) L->Add("");
}

// The row is removed from every column's list before the count goes down by one, which keeps the
// columns aligned with each other. Texts kept beyond the count stay hidden: a list of 10 in a grid
// of 4 rows becomes 9 and 3.
void TzvlCustomStringGrid::DeleteRow(std::int32_t ARow)
{
    if (ARow < 0 || ARow > GetRowCount() - 1) return;
    for (std::int32_t C = 0, N = GetColumnCount(); C < N; ++C) StringColumnAt(C)->Cells()->Delete(ARow);
    StoreRowCount(GetRowCount() - 1);
    // Rows can be deleted before the window exists; there is nothing to refresh then.
    if (HasNativeWindow()) Update();
}

// Built once, on the first call, and shared by all string grids.
const zvl::TClassInfo& TzvlStringGrid::StaticClassInfo()
{
    using T = TzvlStringGrid;
    static const zvl::TClassInfo Info = zvl::Publish<T, TComponent>("TzvlStringGrid", [](auto& P) {
        zvl::PublishHelpProperties(P);
        P.Enum("Align", &T::Align, &T::SetAlign).Default(alNone);
        P.Color("AlternateBGColor", &T::AlternateBGColor, &T::SetAlternateBGColor).Default(clHilite1);
        P.Boolean("AutoHeight", &T::AutoHeight, &T::SetAutoHeight).Default(false);
        P.Color("BackgroundColor", &T::BackgroundColor, &T::SetBackgroundColor).Default(clBoxColor);
        P.Enum("BorderStyle", &T::BorderStyle, &T::SetBorderStyle).Default(ebsDefault);
        P.Integer("ColumnCount", "LongInt", &T::ColumnCount, &T::SetColumnCount);
        // The two indexed entries give only a name and a type, without accessors, unlike the
        // properties around them.
        P.Indexed("Columns", "TzvlStringColumn");
        P.Indexed("ColumnWidth", "LongInt");
        P.Integer("DefaultColWidth", "LongInt", &T::DefaultColWidth, &T::SetDefaultColWidth).Default(64);
        P.Integer("DefaultRowHeight", "LongInt", &T::DefaultRowHeight, &T::SetDefaultRowHeight);
        P.Boolean("Enabled", &T::Enabled, &T::SetEnabled).Default(true);
        P.Integer("FocusCol", "LongInt", &T::FocusCol, &T::SetFocusCol).Default(-1);
        P.Integer("FocusRow", "LongInt", &T::FocusRow, &T::SetFocusRow).Default(-1);
        P.String("FontDesc", "TzvlString", &T::FontDesc, &T::SetFontDesc);
        P.String("HeaderFontDesc", "TzvlString", &T::HeaderFontDesc, &T::SetHeaderFontDesc);
        P.Integer("HeaderHeight", "LongInt", &T::HeaderHeight, &T::SetHeaderHeight);
        P.Enum("HeaderStyle", &T::HeaderStyle, &T::SetHeaderStyle).Default(ghsButton);
        P.String("Hint", "TzvlString", &T::GetHint, &T::SetHint);
        P.Set("Options", &T::Options, &T::SetOptions).Default(TzvlGridOptions{});
        P.Boolean("ParentShowHint", &T::ParentShowHint, &T::SetParentShowHint).Default(true);
        P.Object("PopupMenu", "TzvlPopupMenu", &T::PopupMenu, &T::SetPopupMenu);
        P.Integer("RowCount", "LongInt", &T::RowCount, &T::SetRowCount);
        P.Boolean("RowSelect", &T::RowSelect, &T::SetRowSelect);
        P.Enum("ScrollBarStyle", &T::ScrollBarStyle, &T::SetScrollBarStyle).Default(ssAutoBoth);
        P.Integer("ScrollBarPage", "LongInt", &T::ScrollBarPage, &T::SetScrollBarPage);
        P.Integer("ScrollBarWidth", "LongInt", &T::ScrollBarWidth, &T::SetScrollBarWidth);
        P.Boolean("ShowGrid", &T::ShowGrid, &T::SetShowGrid).Default(true);
        P.Boolean("ShowHeader", &T::ShowHeader, &T::SetShowHeader).Default(true);
        P.Boolean("ShowHint", &T::ShowHint, &T::SetShowHint).Stored(&T::ShowHintStored);
        P.Integer("TabOrder", "LongInt", &T::TabOrder, &T::SetTabOrder);
        P.Integer("TopRow", "LongInt", &T::TopRow, &T::SetTopRow);
        // Has a getter but no setter, so it is published as read-only.
        P.Integer("VisibleRows", "LongInt", &T::VisibleRows);
        P.Event("OnCanSelectCell", "TzvlCanSelectCellEvent", &T::OnCanSelectCell);
        P.Event("OnClick", "TNotifyEvent", &T::OnClick);
        P.Event("OnDoubleClick", "TMouseButtonEvent", &T::OnDoubleClick);
        P.Event("OnDrawCell", "TzvlDrawCellEvent", &T::OnDrawCell);
        P.Event("OnEnter", "TNotifyEvent", &T::OnEnter);
        P.Event("OnExit", "TNotifyEvent", &T::OnExit);
        P.Event("OnFocusChange", "TzvlFocusChangeNotify", &T::OnFocusChange);
        P.Event("OnHeaderClick", "TzvlHeaderClick", &T::OnHeaderClick);
        P.Event("OnKeyPress", "TKeyPressEvent", &T::OnKeyPress);
        P.Event("OnMouseDown", "TMouseButtonEvent", &T::OnMouseDown);
        P.Event("OnMouseEnter", "TNotifyEvent", &T::OnMouseEnter);
        P.Event("OnMouseExit", "TNotifyEvent", &T::OnMouseExit);
        P.Event("OnMouseMove", "TMouseMoveEvent", &T::OnMouseMove);
        P.Event("OnMouseUp", "TMouseButtonEvent", &T::OnMouseUp);
        P.Event("OnRowChange", "TzvlRowChangeNotify", &T::OnRowChange);
        P.Event("OnShowHint", "THintEvent", &T::OnShowHint);
    });
    return Info;
}

// ---- File grid -------------------------------------------------------------

TzvlFileGrid::TzvlFileGrid(TComponent* AOwner) : TzvlCustomGrid(AOwner), FFileList(New<TzvlFileList>()) {}

// The row-change handler is dropped before the list is freed, so it cannot be called for entries
// that no longer exist. The pointer is then cleared because GetRowCount takes a null list for an
// empty one.
TzvlFileGrid::~TzvlFileGrid()
{
    OnRowChange = nullptr;
    Free(FFileList);
    FFileList = nullptr;
}

// Adds the columns in the order that the switch in PaintCell expects, so a column inserted here
// needs its case moved there too. With file details there are six, together 594 pixels wide;
// without them there are four, and the wider name column brings the total to 586.
void TzvlFileGrid::AfterConstruction()
{
    const bool Details = FFileList->HasFileDetails();
    AddColumn(rsName, Details ? 220 : 320);
    AddColumn(rsSize, 80);
    AddColumn(rsFileModifiedTime, 108);
    if (Details) {
        AddColumn(rsFileRights, 78);
        AddColumn(rsFileOwner, 54);
        AddColumn(rsFileGroup, 54);
    } else {
        // Takes position 3, the same as the rights column in the other layout, so both are painted
        // by case 3.
        AddColumn(rsFileAttributes, 78);
    }
    SetRowSelect(true);
    // Rows are made to fit the document icon with 2 pixels to spare: an icon 16 high gives rows of
    // 18. If there is no registry or no such image, the row height stays as it was.
    if (TzvlImage* Doc = ImageRegistry() ? ImageRegistry()->Find("stdimg.document") : nullptr)
        SetDefaultRowHeight(Doc->Height() + 2);
    Base::AfterConstruction();
}

// The focused row serves directly as the index into the list, the same mapping that PaintCell uses
// for its rows.
TFileEntry* TzvlFileGrid::CurrentEntry() const { return FFileList->EntryAt(FocusRow()); }

// Always asked from the list instead of being stored, so the count follows the list's contents.
// The null test covers the time when there is no list.
std::int32_t TzvlFileGrid::GetRowCount() const { return FFileList ? FFileList->EntryCount() : 0; }

// Directories show no size. The digits are grouped by threes, and the closing 0 in the pattern
// makes an empty file show 0 instead of a blank.
std::string zvl::FileGridSizeText(const TFileEntry& AEntry)
{
    if (AEntry.EntryType == fetDir) return "";
    return FormatFloat("### ### ### ##0", static_cast<Extended>(AEntry.Size));
}

// In this format language "nn" stands for minutes, since "mm" already means the month.
std::string zvl::FileGridTimeText(const TFileEntry& AEntry) { return FormatDateTime("yyyy-mm-dd hh:nn", AEntry.ModTime); }

namespace {

// Draws nothing when the registry or the named image is missing, so a cell still gets its text
// without its icon.
void PutRegisteredImage(TzvlCanvas* C, const char* AName, std::int32_t X, std::int32_t Y, bool ACentred,
                        const TzvlRect& ACell)
{
    TzvlImage* Img = ImageRegistry() ? ImageRegistry()->Find(AName) : nullptr;
    if (!Img) return;
    if (ACentred) {
        // Centres the icon in the 20 pixels that PaintCell keeps free before the name. An icon 16
        // by 16 in a cell 18 high moves right by 2 and down by 1.
        X += (20 - Img->Width()) / 2;
        Y += (ACell.Height - Img->Height()) / 2;
    }
    C->PutImage(X, Y, Img);
}

} // namespace

// The switch only settles the text, its left edge and the font; the text is drawn once, at the
// end. Rows without an entry stay blank.
void TzvlFileGrid::PaintCell(std::int32_t ARow, std::int32_t ACol, const TzvlRect& ARect, TzvlGridDrawState)
{
    const TFileEntry* E = FFileList->EntryAt(ARow);
    if (!E) return;
    TzvlCanvas* C = GridCanvas();
    const bool IsDir = E->EntryType == fetDir;
    // Directory names stand out in the header font.
    TzvlFont* F = IsDir && ACol == 0 ? HeaderFont() : Font();
    C->SelectFont(F);
    std::int32_t X = ARect.Left + 2;
    std::string Text;
    switch (ACol) {
    case 0: {
        const char* Icon = IsDir ? "stdimg.folder" : E->IsExecutable ? "stdimg.executable" : "stdimg.document";
        PutRegisteredImage(C, Icon, ARect.Left, ARect.Top, true, ARect);
        // The link mark must come after the file's icon, as it is painted over its upper left
        // part.
        if (E->IsLink) PutRegisteredImage(C, "stdimg.link", ARect.Left + 1, ARect.Top + 1, false, ARect);
        Text = E->Name;
        X = ARect.Left + 20;
        break;
    }
    case 1:
        Text = zvl::FileGridSizeText(*E);
        // Sizes are right-aligned: with the right edge at 399 and a text 50 wide, X is 348. The
        // lower limit keeps a size too long for its column from starting inside the name column.
        X = std::max(ARect.RightEdge() - (Font() ? Font()->MeasureText(Text) : 0) - 1, ARect.Left + 2);
        break;
    case 2: Text = zvl::FileGridTimeText(*E); break;
    case 3:
        // Lists without Unix details carry no attributes either: the column stays empty.
        if (FFileList->HasFileDetails()) Text = E->Mode;
        if (FFixedFont.Font()) {
            // F is replaced together with the canvas font because the line height below is taken
            // from F. If there is no fixed font, the normal one stays selected.
            F = FFixedFont.Font();
            C->SelectFont(F);
        }
        break;
    // Owner and group are left empty for lists without details, even if the column count is raised
    // to include these positions.
    case 4: Text = FFileList->HasFileDetails() ? E->Owner : ""; break;
    case 5: Text = FFileList->HasFileDetails() ? E->Group : ""; break;
    default: break;
    }
    // Centres the line in the row: a height of 18 and a line of 14 put the text 2 pixels down.
    const std::int32_t FH = F ? F->GetLineHeight() : 0;
    C->TextOut(X, ARect.Top + (DefaultRowHeight() - FH) / 2, Text);
}

// Unlike the string grid, this one does not publish its columns, since AfterConstruction builds
// them from the kind of file list in use.
const zvl::TClassInfo& TzvlFileGrid::StaticClassInfo()
{
    using T = TzvlFileGrid;
    static const zvl::TClassInfo Info = zvl::Publish<T, TComponent>("TzvlFileGrid", [](auto& P) {
        zvl::PublishHelpProperties(P);
        P.Enum("Align", &T::Align, &T::SetAlign).Default(alNone);
        P.Boolean("AutoHeight", &T::AutoHeight, &T::SetAutoHeight).Default(false);
        P.Enum("BorderStyle", &T::BorderStyle, &T::SetBorderStyle).Default(ebsDefault);
        P.Integer("ColumnCount", "LongInt", &T::ColumnCount, &T::SetColumnCount);
        P.Integer("FocusRow", "LongInt", &T::FocusRow, &T::SetFocusRow).Default(-1);
        P.String("FontDesc", "TzvlString", &T::FontDesc, &T::SetFontDesc);
        P.String("HeaderFontDesc", "TzvlString", &T::HeaderFontDesc, &T::SetHeaderFontDesc);
        P.Set("Options", &T::Options, &T::SetOptions).Default(TzvlGridOptions{});
        P.Integer("RowCount", "LongInt", &T::RowCount, &T::SetRowCount);
        P.Enum("ScrollBarStyle", &T::ScrollBarStyle, &T::SetScrollBarStyle).Default(ssAutoBoth);
        P.Integer("ScrollBarPage", "LongInt", &T::ScrollBarPage, &T::SetScrollBarPage);
        P.Integer("ScrollBarWidth", "LongInt", &T::ScrollBarWidth, &T::SetScrollBarWidth);
        P.Integer("TabOrder", "LongInt", &T::TabOrder, &T::SetTabOrder);
        P.Integer("TopRow", "LongInt", &T::TopRow, &T::SetTopRow);
        P.Integer("VisibleRows", "LongInt", &T::VisibleRows);
        P.Event("OnClick", "TNotifyEvent", &T::OnClick);
        P.Event("OnDoubleClick", "TMouseButtonEvent", &T::OnDoubleClick);
        P.Event("OnEnter", "TNotifyEvent", &T::OnEnter);
        P.Event("OnExit", "TNotifyEvent", &T::OnExit);
        P.Event("OnKeyPress", "TKeyPressEvent", &T::OnKeyPress);
        P.Event("OnMouseDown", "TMouseButtonEvent", &T::OnMouseDown);
        P.Event("OnMouseEnter", "TNotifyEvent", &T::OnMouseEnter);
        P.Event("OnMouseExit", "TNotifyEvent", &T::OnMouseExit);
        P.Event("OnMouseMove", "TMouseMoveEvent", &T::OnMouseMove);
        P.Event("OnMouseUp", "TMouseButtonEvent", &T::OnMouseUp);
        P.Event("OnRowChange", "TzvlRowChangeNotify", &T::OnRowChange);
        P.Event("OnShowHint", "THintEvent", &T::OnShowHint);
    });
    return Info;
}
