// lmx_listeditors: the item editor and the column editor.
#include "lmx_listeditors.h"

#include "lmx_formparser.h"
#include "lmx_propkinds.h"
#include "rtl_classes.h"
#include "rtl_sysutils.h"
#include "zvl_base_canvas.h"
#include "zvl_button.h"
#include "zvl_combobox.h"
#include "zvl_dialogsupport.h"
#include "zvl_edit.h"
#include "zvl_grid.h"
#include "zvl_keys.h"
#include "zvl_label.h"
#include "zvl_memo.h"

#include <algorithm>

// ---- TItemEditorForm -----------------------------------------------------

void TItemEditorForm::AfterCreate()
{
    Base::AfterCreate();
    SetPosition(0, 0, 360, 230);
    SetWindowTitle("Items");
    SetWindowPosition(wpScreenCenter);
    Label = CreateLabel(this, 8, 4, "Items:");
    Memo = New<TzvlMemo>(this);
    Memo->SetPosition(8, 24, 344, 168);
    Memo->SetAnchors({anLeft, anRight, anTop, anBottom});
    // Empties only the memo; the caller's list keeps its items until the dialog ends with OK.
    btnClear = CreateButton(this, 8, 200, 80, "Clear", [this](TObject*) { Memo->Lines()->Clear(); }, "");
    btnClear->SetAnchors({anLeft, anBottom});
    // One handler serves both buttons. It reads btnOK through this at click time, so it can be
    // built before either button exists; a sender other than btnOK counts as cancel.
    const TNotifyEvent Close = [this](TObject* Sender) { SetModalResult(Sender == btnOK ? mrOK : mrCancel); };
    // Placed from the right edge: at a form width of 360, OK starts at 192 and Cancel at 276,
    // which ends 4 pixels short of the edge.
    btnOK = CreateButton(this, Width() - 168, 200, 80, "OK", Close, "");
    btnOK->SetAnchors({anRight, anBottom});
    btnCancel = CreateButton(this, Width() - 84, 200, 80, "Cancel", Close, "");
    btnCancel->SetAnchors({anRight, anBottom});
}

void TItemEditorForm::PrepareWindowAttributes()
{
    // Has to be a named local declared ahead of the base call, so that it lives until that call is
    // over; an unnamed temporary would be gone before the base ran.
    zvl::TMainFormKeeper Keep;
    Base::PrepareWindowAttributes();
}

void TItemEditorForm::ProcessKeyPress(TzvlKeyCode& AKey, TShiftState& AShift, bool& Consumed)
{
    // Esc cancels; the key still goes through the form's own handling.
    if (AKey == kcEsc) {
        Consumed = true;
        SetModalResult(mrCancel);
    }
    Base::ProcessKeyPress(AKey, AShift, Consumed);
}

// ---- TColumnsGrid --------------------------------------------------------

TColumnsGrid::TColumnsGrid(TComponent* AOwner) : TzvlCustomGrid(AOwner)
{
    // The counts are cleared before the columns are added, so these four get the indexes 0 to 3
    // that PaintCell switches on. Reordering them means reordering its cases too.
    SetRowSelect(true);
    SetColumnCount(0);
    SetRowCount(0);
    AddColumn("Col.", 30);
    AddColumn("Title", 80);
    AddColumn("Width", 40);
    AddColumn("Align", 50);
}

// The rows are counted from the edited grid at each call, so a column added or deleted there
// appears here without any row being inserted or removed.
std::int32_t TColumnsGrid::GetRowCount() const
{
    return EditedGrid ? EditedGrid->ColumnCount() : GetColumnCount();
}

// A row here is a column index in the edited grid. Cell text is read from that column at paint
// time and not stored, so a repaint is enough to show a change; a row with no column behind it
// gets no text.
void TColumnsGrid::PaintCell(std::int32_t ARow, std::int32_t ACol, const TzvlRect& ARect, TzvlGridDrawState)
{
    const TzvlStringColumn* C = EditedGrid ? EditedGrid->Columns(ARow) : nullptr;
    if (!C) return;
    std::string Text;
    switch (ACol) {
    // The number shown is the zero-based index, so the first column reads 0; LoadColumn shows the
    // same number in lbCOLNO.
    case 0: Text = IntToStr(ARow); break;
    case 1: Text = C->Title(); break;
    case 2: Text = IntToStr(C->Width()); break;
    case 3: Text = C->Alignment() == taRightJustify ? "Right" : C->Alignment() == taCenter ? "Center" : "Left"; break;
    default: Text = "?";
    }
    GridCanvas()->TextOut(ARect.Left + 1, ARect.Top + 1, Text);
}

// ---- TColumnEditForm -----------------------------------------------------

void TColumnEditForm::AfterCreate()
{
    Base::AfterCreate();
    SetName("ColumnEditForm");
    SetPosition(270, 267, 511, 269);
    SetWindowTitle("Column editor");
    SetSizeable(false);
    auto MakeLabel = [this](const char* AName, std::int32_t L, std::int32_t T, std::int32_t W, const char* AText) {
        auto* Lb = New<TzvlLabel>(this);
        Lb->SetName(AName);
        Lb->SetPosition(L, T, W, 16);
        Lb->SetText(AText);
        Lb->SetFontDesc("#Label1");
        Lb->SetAutoSize(true);
        return Lb;
    };
    auto MakeEdit = [this](const char* AName, std::int32_t T) {
        auto* E = New<TzvlEdit>(this);
        E->SetName(AName);
        E->SetPosition(344, T, 160, 22);
        E->SetText("");
        E->SetFontDesc("#Edit1");
        return E;
    };
    auto MakeButton = [this](const char* AName, std::int32_t L, const char* AText, const char* AImage,
                             TNotifyEvent AClick) {
        auto* B = New<TzvlButton>(this);
        B->SetName(AName);
        B->SetPosition(L, 236, 75, 24);
        B->SetText(AText);
        B->SetFontDesc("#Label1");
        B->SetImageName(AImage);
        B->OnClick = std::move(AClick);
        return B;
    };
    lbLabel1 = MakeLabel("lbLabel1", 8, 4, 110, "String Grid columns:");
    grid = New<TColumnsGrid>(this);
    grid->SetName("grid");
    grid->SetPosition(8, 24, 328, 204);
    // Moving the focus in the list is what brings another column into the edit fields.
    grid->OnRowChange = [this](TObject*, std::int32_t ARow) { LoadColumn(ARow); };
    lbLabel2 = MakeLabel("lbLabel2", 344, 24, 56, "Column:");
    lbLabel3 = MakeLabel("lbLabel3", 344, 56, 34, "Title:");
    lbLabel6 = MakeLabel("lbLabel6", 344, 100, 88, "Column width:");
    lbLabel5 = MakeLabel("lbLabel5", 344, 144, 83, "Alignment:");
    lbCOLNO = MakeLabel("lbCOLNO", 404, 24, 54, "--");
    edTITLE = MakeEdit("edTITLE", 72);
    edCOLWIDTH = MakeEdit("edCOLWIDTH", 116);
    chlALIGN = New<TzvlComboBox>(this);
    chlALIGN->SetName("chlALIGN");
    chlALIGN->SetPosition(344, 162, 160, 22);
    // The order is a contract: LoadColumn and StoreFields both take item 0 as left, 1 as right and
    // 2 as center.
    for (const char* A : {"Left", "Right", "Center"}) chlALIGN->Items()->Add(A);
    chlALIGN->SetFontDesc("#List");
    // Comes after both edits and the combo box are created, because it assigns to all three, and
    // after their starting values are set, so those are not taken for user changes.
    AttachFieldEvents(true);
    btnNew = MakeButton("btnNew", 8, "New", "", [this](TObject*) { NewClick(); });
    btnDelete = MakeButton("btnDelete", 86, "Delete", "", [this](TObject*) { DeleteClick(); });
    btnUP = MakeButton("btnUP", 182, "UP", "", [this](TObject*) { MoveClick(true); });
    btnDOWN = MakeButton("btnDOWN", 260, "DOWN", "", [this](TObject*) { MoveClick(false); });
    btnClose = MakeButton("btnClose", 428, "Close", "stdimg.close", [this](TObject*) { SetModalResult(mrOK); });
}

void TColumnEditForm::PrepareWindowAttributes()
{
    zvl::TMainFormKeeper Keep;
    Base::PrepareWindowAttributes();
}

// The form and its list each keep a pointer to the edited grid, and they must agree: the list
// paints from its own, the buttons and fields act on the form's. Null is accepted, and the
// handlers then do nothing.
void TColumnEditForm::SetEditedGrid(TzvlStringGrid* AGrid)
{
    FEditedGrid = AGrid;
    grid->EditedGrid = AGrid;
    grid->Update();
}

// Detaching assigns an empty handler, so changes made by code while a column is loaded do not
// reach StoreFields.
void TColumnEditForm::AttachFieldEvents(bool AAttach)
{
    const TNotifyEvent Changed = AAttach ? TNotifyEvent([this](TObject*) { StoreFields(); }) : TNotifyEvent();
    edTITLE->OnChange = Changed;
    edCOLWIDTH->OnChange = Changed;
    chlALIGN->OnChange = Changed;
}

// StoreFields writes all three fields together, so it must stay silent while they are filled.
// Otherwise, going from a column 50 wide to one 80 wide, setting the title could store the old 50
// into the new column before its own width was shown.
void TColumnEditForm::LoadColumn(std::int32_t ARow)
{
    const TzvlStringColumn* C = FEditedGrid ? FEditedGrid->Columns(ARow) : nullptr;
    if (!C) return;
    AttachFieldEvents(false);
    try {
        lbCOLNO->SetText(IntToStr(ARow));
        edTITLE->SetText(C->Title());
        edCOLWIDTH->SetText(IntToStr(C->Width()));
        chlALIGN->SetFocusItem(C->Alignment() == taRightJustify ? 1 : C->Alignment() == taCenter ? 2 : 0);
    } catch (...) {
        // Without this, a failed load would leave the fields detached and later typing would no
        // longer reach the grid.
        AttachFieldEvents(true);
        throw;
    }
    AttachFieldEvents(true);
}

// Runs on a change in any of the three fields and writes them all to the focused column at once. A
// negative focus row means there is no column to write to.
void TColumnEditForm::StoreFields()
{
    if (!FEditedGrid || grid->FocusRow() < 0) return;
    TzvlStringColumn* C = FEditedGrid->Columns(grid->FocusRow());
    if (!C) return;
    C->SetTitle(edTITLE->Text());
    std::int32_t W = 0;
    // Text that cannot be read as a number stores a width of 30, while the edit keeps what was
    // typed.
    C->SetWidth(lmx::TryReadInt32(edCOLWIDTH->Text(), W) ? W : 30);
    const std::int32_t A = chlALIGN->FocusItem();
    // An item other than 1 or 2, including no selection, stores left alignment.
    C->SetAlignment(A == 1 ? taRightJustify : A == 2 ? taCenter : taLeftJustify);
    UpdateGrids();
}

// Both need repainting: the list shows titles and widths read from the edited grid, and the edited
// grid shows the columns themselves.
void TColumnEditForm::UpdateGrids()
{
    grid->Update();
    if (FEditedGrid) FEditedGrid->Update();
}

void TColumnEditForm::NewClick()
{
    if (!FEditedGrid) return;
    FEditedGrid->AddColumn("New", 50, taLeftJustify, clGridDefaultColor, clGridDefaultColor);
    grid->SetFocusRow(grid->RowCount());
    UpdateGrids();
    LoadColumn(grid->FocusRow());
}

void TColumnEditForm::DeleteClick()
{
    if (!FEditedGrid) return;
    // Taken before the deletion, since the row count shrinks with it. With three columns, deleting
    // row 2 leaves two rows and moves the focus to 1; deleting row 0 keeps it at 0, now the next
    // column. Deleting the only column gives -1, which StoreFields treats as no row.
    const std::int32_t Row = grid->FocusRow();
    FEditedGrid->DeleteColumn(Row);
    // The last row gone, the focus moves up onto the new last one.
    grid->SetFocusRow(std::min(Row, grid->RowCount() - 1));
    UpdateGrids();
}

// Trades places with a neighbour and lets the focus follow the moved column, so repeated clicks
// carry it further. With four columns, UP on row 2 moves it to 1 and focuses 1. UP on the first
// row and DOWN on the last change nothing but still repaint.
void TColumnEditForm::MoveClick(bool AUp)
{
    if (!FEditedGrid) return;
    const std::int32_t Row = grid->FocusRow();
    if (Row >= grid->RowCount()) return;
    if (AUp && Row >= 1) {
        FEditedGrid->MoveColumn(Row, Row - 1);
        grid->SetFocusRow(Row - 1);
    } else if (!AUp && Row >= 0 && Row < grid->RowCount() - 1) {
        FEditedGrid->MoveColumn(Row, Row + 1);
        grid->SetFocusRow(Row + 1);
    }
    UpdateGrids();
}

// ---- running them --------------------------------------------------------

namespace lmx {

void RunItemEditor(TStrings* AItems)
{
    if (!AItems) return;
    zvl::TOneUse<TItemEditorForm> D(New<TItemEditorForm>(nullptr));
    // The memo works on a copy of the items, which is what lets Cancel and Esc leave the list as
    // it was.
    D->Memo->Lines()->Assign(*AItems);
    if (D->ShowModal() == mrOK) AItems->Assign(*D->Memo->Lines());
}

void RunColumnEditor(TzvlStringGrid* AGrid)
{
    if (!AGrid) return;
    zvl::TOneUse<TColumnEditForm> D(New<TColumnEditForm>(nullptr));
    // Set before the dialog is shown, so the list already has its rows when it first appears. The
    // modal result is not read, because each edit has already been applied to the grid.
    D->SetEditedGrid(AGrid);
    D->ShowModal();
}

// Hands over plain function addresses; a dialog is created only when one of the editors is run.
void InstallListEditors()
{
    SetEditItemsProc(&RunItemEditor);
    SetEditColumnsProc(&RunColumnEditor);
}

} // namespace lmx
