/*
 * Builds a 16 by 16 grid of characters, shows the code and bytes of the focused one and gathers
 * the chosen ones in an edit. AfterCreate makes the widgets and hooks up the handlers, but the
 * grid has no rows until OnShow runs FillGrid. Row 0 and column 0 hold the headers, so a
 * character's code follows from its cell less one each way, and the cell handlers test for headers
 * first. ChooseCharacter runs the form modally and then reads the edit.
 */
#include "zvl_charmap.h"

#include "rtl_sysutils.h"
#include "zvl_button.h"
#include "zvl_constants.h"
#include "zvl_dialogsupport.h"
#include "zvl_edit.h"
#include "zvl_grid.h"
#include "zvl_keys.h"
#include "zvl_label.h"
#include "zvl_main_canvas.h"
#include "zvl_panel.h"

namespace {

// Characters per row and per column. The grid itself is one larger each way, 17 by 17, for the
// headers.
constexpr std::int32_t MapSize = 16;

bool IsHeaderCell(std::int32_t ARow, std::int32_t ACol) { return ARow == 0 || ACol == 0; }

} // namespace

namespace zvl {

// Codes from 128 split into a lead byte with the upper bits and a trail byte with the low six.
// Code 233 gives 233 / 64 = 3 and 233 % 64 = 41, so $C3 $A9.
std::string CharMapCellText(int ACode)
{
    if (ACode == 0) return "\xC0\x80";
    if (ACode < 128) return std::string(1, static_cast<char>(ACode));
    return {static_cast<char>(0xC0 + ACode / 64), static_cast<char>(0x80 + ACode % 64)};
}

} // namespace zvl

void TCharMapForm::AfterCreate()
{
    Base::AfterCreate();
    SetName("CharMapForm");
    SetPosition(316, 186, 377, 390);
    SetWindowTitle("Character Map");
    SetHint("");
    SetWindowPosition(wpOneThirdDown);
    OnShow = [this](TObject*) { FillGrid(); };

    grdCharacters = New<TzvlStringGrid>(this);
    grdCharacters->SetName("grdCharacters");
    grdCharacters->SetPosition(4, 4, 368, 296);
    grdCharacters->SetAnchors({anLeft, anRight, anTop, anBottom});
    grdCharacters->SetFontDesc("#Grid");
    grdCharacters->SetHeaderFontDesc("#GridHeader");
    grdCharacters->SetHint("");
    grdCharacters->SetRowCount(0);
    grdCharacters->SetRowSelect(false);
    grdCharacters->SetTabOrder(0);
    grdCharacters->OnDrawCell = [this](TObject*, std::int32_t ARow, std::int32_t ACol, const TzvlRect& ARect,
                                       TzvlGridDrawState, bool& ADefaultDrawing) {
        // Returning with ADefaultDrawing untouched leaves the character cells to the grid; only
        // headers are painted here.
        if (!IsHeaderCell(ARow, ACol)) return;
        ADefaultDrawing = false;
        auto* C = static_cast<TzvlCanvas*>(grdCharacters->GetCanvas());
        C->SetDrawColor(clWindowBackground);
        C->FillRect(ARect);
        C->SetFontColor(clText1);
        // Cells and SetCell take the column first, while the grid's callbacks pass the row first.
        C->PaintText(ARect, grdCharacters->Cells(ACol, ARow), {txoHCenter, txoVCenter}, 2);
    };
    // Only ever withdraws permission, so a refusal already in ACanSelect stays.
    grdCharacters->OnCanSelectCell = [](TObject*, std::int32_t ARow, std::int32_t ACol, bool& ACanSelect) {
        if (IsHeaderCell(ARow, ACol)) ACanSelect = false;
    };
    grdCharacters->OnFocusChange = [this](TObject*, std::int32_t ARow, std::int32_t ACol) { ShowCharInfo(ARow, ACol); };
    grdCharacters->OnDoubleClick = [this](TObject*, TMouseButton, TShiftState, const TPoint&) {
        CollectFocusedCell();
    };
    // Enter travels on after collecting.
    grdCharacters->OnKeyPress = [this](TObject*, TzvlKeyCode& AKey, TShiftState&, bool&) {
        if (AKey == kcEnter) CollectFocusedCell();
    };

    btnClose = New<TzvlButton>(this);
    btnClose->SetName("btnClose");
    btnClose->SetPosition(292, 360, 80, 24);
    btnClose->SetAnchors({anRight, anBottom});
    btnClose->SetFontDesc("#Label1");
    btnClose->SetImageName("");
    btnClose->SetTabOrder(1);
    btnClose->OnClick = [this](TObject*) { Close(); };

    lblCharInfo = New<TzvlLabel>(this);
    lblCharInfo->SetName("lblCharInfo");
    lblCharInfo->SetPosition(4, 304, 268, 16);
    lblCharInfo->SetAnchors({anLeft, anBottom});
    lblCharInfo->SetFontDesc("#Label1");
    lblCharInfo->SetText("lblCharInfo");

    edText = New<TzvlEdit>(this);
    edText->SetName("edText");
    edText->SetPosition(108, 326, 156, 24);
    edText->SetAnchors({anLeft, anBottom});
    edText->SetText("");
    edText->SetFontDesc("#Edit1");
    edText->SetTabOrder(3);

    lblText = New<TzvlLabel>(this);
    lblText->SetName("lblText");
    lblText->SetPosition(4, 330, 100, 16);
    lblText->SetAnchors({anLeft, anBottom});
    lblText->SetFontDesc("#Label1");

    pnlChar = New<TzvlPanel>(this);
    pnlChar->SetName("pnlChar");
    pnlChar->SetPosition(292, 304, 60, 48);
    pnlChar->SetAnchors({anRight, anBottom});
    pnlChar->SetFontDesc("Arial-16:antialias=true");
    pnlChar->SetStyle(bsLowered);
    pnlChar->SetText("");

    // Must follow the creation of btnClose and lblText, which it dereferences.
    ApplyCaptions();
}

void TCharMapForm::ApplyCaptions()
{
    SetWindowTitle(rsCharacterMap);
    btnClose->SetText(rsClose);
    lblText->SetText(rsTextToInsert);
}

void TCharMapForm::FillGrid()
{
    TzvlStringGrid* G = grdCharacters;
    G->BeginUpdate();
    G->SetColumnCount(MapSize + 1);
    G->SetRowCount(MapSize + 1);
    G->SetShowHeader(false);
    for (std::int32_t I = 0; I < MapSize; ++I) {
        for (std::int32_t J = 0; J < MapSize; ++J) {
            // J is a column index here but a character offset in the next line, so this loop
            // covers columns 0 to 15 only.
            G->SetColumnWidth(J, 20);
            G->SetCell(J + 1, I + 1, zvl::CharMapCellText(I * MapSize + J));
        }
        G->SetCell(0, I + 1, Format("%.2x +", {I}));
        G->SetCell(I + 1, 0, Format("%.2x", {I}));
    }
    // The header column gets its width after the loop, which has just set it to 20. Column 16 is
    // the one the loop never reaches.
    G->SetColumnWidth(0, 30);
    G->SetColumnWidth(MapSize, 20);
    G->SetCell(0, 0, "00");
    G->EndUpdate();
    // The focus goes to the first character cell once the rows and columns exist. As this runs on
    // each show, an earlier focus is not kept.
    G->SetFocusCol(1);
    G->SetFocusRow(1);
}

std::string TCharMapForm::GetInsertText() const { return edText->Text(); }

// Undoes the layout of FillGrid: row 15, column 10 is 14 * 16 + 9 = 233, shown as "U+00E9, UTF-8 =
// $C3$A9". A header or no cell gives a dash and an empty panel.
void TCharMapForm::ShowCharInfo(std::int32_t ARow, std::int32_t ACol)
{
    if (ARow < 1 || ACol < 1) {
        lblCharInfo->SetText("-");
        pnlChar->SetText("");
        return;
    }
    const std::string S = grdCharacters->Cells(ACol, ARow);
    std::string Info = "U+" + IntToHex((ARow - 1) * MapSize + (ACol - 1), 4) + ", UTF-8 = ";
    // Unsigned, because a plain char may be signed and bytes from $80 up would then be negative
    // numbers.
    for (unsigned char B : S) Info += "$" + IntToHex(B, 2);
    lblCharInfo->SetText(Info);
    pnlChar->SetText(S);
}

void TCharMapForm::CollectFocusedCell()
{
    const std::int32_t Row = grdCharacters->FocusRow(), Col = grdCharacters->FocusCol();
    if (Row < 1 || Col < 1) return;
    // Code 0 shows as $C0 $80, which is no valid UTF-8: it would spoil the
    // text it is inserted into.
    if (Row == 1 && Col == 1) return;
    // Appends at the end of the text, wherever the caret stands, and keeps what the user typed
    // there.
    edText->SetText(edText->Text() + grdCharacters->Cells(Col, Row));
}

void TCharMapForm::PrepareWindowAttributes()
{
    // Keep has to live until the base call has returned, so it is a named local and not a
    // temporary.
    zvl::TMainFormKeeper Keep;
    Base::PrepareWindowAttributes();
}

const zvl::TClassInfo& TCharMapForm::StaticClassInfo()
{
    static const zvl::TClassInfo Info = zvl::Publish<TCharMapForm, TzvlForm>("TCharMapForm");
    return Info;
}

std::string ChooseCharacter()
{
    zvl::TOneUse<TCharMapForm> F(New<TCharMapForm>(nullptr));
    F->ShowModal();
    // The form may be gone when the modal loop ends, so it is tested before the edit is read.
    return F.Get() ? F->GetInsertText() : std::string();
}
