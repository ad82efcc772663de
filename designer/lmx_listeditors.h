// lmx_listeditors: the dialogs behind the "..." button of string lists and
// of a string grid's columns. The item editor changes the list only on OK;
// the column editor acts on the grid at once and has no Cancel.
#pragma once

#include "zvl_customgrid.h"
#include "zvl_form.h"

class TStrings;
class TzvlButton;
class TzvlComboBox;
class TzvlEdit;
class TzvlLabel;
class TzvlMemo;
class TzvlStringGrid;

class TItemEditorForm : public TzvlForm {
    using Base = TzvlForm;

public:
    using TzvlForm::TzvlForm;
    void AfterCreate() override;
    // Never becomes the main form.
    void PrepareWindowAttributes() override;
    // Esc cancels.
    void ProcessKeyPress(TzvlKeyCode& AKey, TShiftState& AShift, bool& Consumed) override;

    TzvlLabel* Label = nullptr;
    TzvlMemo* Memo = nullptr;
    TzvlButton* btnOK = nullptr;
    TzvlButton* btnCancel = nullptr;
    TzvlButton* btnClear = nullptr;
};

// One row per column of the edited grid: number, title, width, alignment.
class TColumnsGrid : public TzvlCustomGrid {
    using Base = TzvlCustomGrid;

public:
    explicit TColumnsGrid(TComponent* AOwner);
    std::int32_t GetRowCount() const override;
    void PaintCell(std::int32_t ARow, std::int32_t ACol, const TzvlRect& ARect, TzvlGridDrawState AFlags) override;

    TzvlStringGrid* EditedGrid = nullptr; // not owned
};

class TColumnEditForm : public TzvlForm {
    using Base = TzvlForm;

public:
    using TzvlForm::TzvlForm;
    void AfterCreate() override;
    void PrepareWindowAttributes() override;
    void SetEditedGrid(TzvlStringGrid* AGrid);

    TzvlLabel* lbLabel1 = nullptr;
    TColumnsGrid* grid = nullptr;
    TzvlLabel* lbLabel2 = nullptr;
    TzvlLabel* lbLabel3 = nullptr;
    TzvlLabel* lbLabel6 = nullptr;
    TzvlLabel* lbLabel5 = nullptr;
    TzvlLabel* lbCOLNO = nullptr;
    TzvlEdit* edTITLE = nullptr;
    TzvlEdit* edCOLWIDTH = nullptr;
    TzvlComboBox* chlALIGN = nullptr;
    TzvlButton* btnNew = nullptr;
    TzvlButton* btnDelete = nullptr;
    TzvlButton* btnUP = nullptr;
    TzvlButton* btnDOWN = nullptr;
    TzvlButton* btnClose = nullptr;

private:
    void LoadColumn(std::int32_t ARow);
    void StoreFields();
    void AttachFieldEvents(bool AAttach);
    void UpdateGrids();
    void NewClick();
    void DeleteClick();
    void MoveClick(bool AUp);

    TzvlStringGrid* FEditedGrid = nullptr; // not owned
};

namespace lmx {

// Replaces the list by the memo's lines only when the dialog ends with OK.
void RunItemEditor(TStrings* AItems);
void RunColumnEditor(TzvlStringGrid* AGrid);
// Makes them the editors of the string-list and grid-column kinds.
void InstallListEditors();

} // namespace lmx
