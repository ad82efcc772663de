// zvl_charmap: the character map, a grid of the 256 characters U+0000 to
// U+00FF under hexadecimal headers. A double click or Enter on a character
// adds it to the text to insert, which ChooseCharacter returns however the
// form was closed. The edits' and the memo's "Insert from Character Map"
// item runs it.
#pragma once

#include "zvl_form.h"
#include "zvl_props.h"

#include <cstdint>
#include <string>

class TzvlButton;
class TzvlEdit;
class TzvlLabel;
class TzvlPanel;
class TzvlStringGrid;

class TCharMapForm : public TzvlForm {
    using Base = TzvlForm;

public:
    using TzvlForm::TzvlForm;
    void AfterCreate() override;

    // The form's texts from the current translation.
    void ApplyCaptions();
    // Fills the grid; runs each time the form is shown.
    void FillGrid();
    // What the user collected.
    std::string GetInsertText() const;

    // Never becomes the main form, which would end the program on closing.
    void PrepareWindowAttributes() override;

    static const zvl::TClassInfo& StaticClassInfo();
    const zvl::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

    TzvlStringGrid* grdCharacters = nullptr;
    TzvlButton* btnClose = nullptr;
    TzvlLabel* lblCharInfo = nullptr;
    TzvlEdit* edText = nullptr;
    TzvlLabel* lblText = nullptr;
    TzvlPanel* pnlChar = nullptr;

private:
    void ShowCharInfo(std::int32_t ARow, std::int32_t ACol);
    void CollectFocusedCell();
};

// Shows the character map modally and gives the collected text (empty when
// nothing was collected).
std::string ChooseCharacter();

namespace zvl {

// The UTF-8 text the map shows for a code from 0 to 255: one byte below 128,
// two from 128; code 0 is the two bytes $C0 $80.
std::string CharMapCellText(int ACode);

} // namespace zvl
