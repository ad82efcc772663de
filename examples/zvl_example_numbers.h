// zvl_example_numbers: a form of number editors and edits with a button to
// try by hand: an integer edit bounded to 0..100000, float and currency
// edits, integer and float spin edits (hold an arrow to see the repeat), and
// the plain, file name, directory and font edits with their dialogs; beside
// them a memo and a tree view of this form's own widgets. Values are printed
// on standard output as they change.
#pragma once

#include "zvl_edit_numeric.h"
#include "zvl_editbtn.h"
#include "zvl_example_controls.h"
#include "zvl_form.h"
#include "zvl_label.h"
#include "zvl_memo.h"
#include "zvl_spinedit.h"
#include "zvl_tree.h"
#include "zvl_treenode.h"

#include <string>

namespace example {

class TNumbersForm : public TzvlForm {
public:
    using TzvlForm::TzvlForm;

    void AfterCreate() override
    {
        SetWindowTitle("Numbers, edits with a button, memo and tree");
        SetWindowPosition(wpUser);
        SetPosition(580, 340, 700, 330);
        MakeNumberEdits();
        MakeEditButtons();
        MakeMemoAndTree();
    }

private:
    void MakeMemoAndTree()
    {
        auto* M = New<TzvlMemo>(this);
        M->SetPosition(420, 10, 270, 130);
        M->SetText("A memo: type, select with Shift and the arrows,\n"
                   "copy and paste with Ctrl+C and Ctrl+V,\n"
                   "or insert a character from the context menu.");
        M->OnChange = [M](TObject*) { Print("memo lines: " + IntToStr(M->Lines()->Count())); };

        // Built after the other widgets so that it lists them all.
        auto* T = New<TzvlTreeView>(this);
        T->SetPosition(420, 150, 270, 170);
        TzvlTreeNode* Top = T->RootNode()->AppendText(ClassName());
        for (int I = 0; I < ComponentCount(); ++I)
            if (Components(I) != T) Top->AppendText(Components(I)->ClassName());
        Top->Expand();
        T->OnChange = [T](TObject*) {
            if (TzvlTreeNode* N = T->Selection()) Print("tree: " + N->Text());
        };
    }

    void Caption(std::int32_t Y, const std::string& Text) { CreateLabel(this, 10, Y + 4, Text, 130); }

    void MakeNumberEdits()
    {
        Caption(10, "Integer 0..100000");
        auto* I = CreateEditInteger(this, 150, 10, 150, 0, true);
        I->SetMaxValue(100000);
        I->SetMinValue(0);
        I->SetValue(1234);
        I->OnChange = [I](TObject*) { Print("integer text: " + I->Text()); };

        Caption(40, "Float, 2 decimals");
        auto* F = CreateEditFloat(this, 150, 40, 150, 0, true, 2, -1);
        F->SetValue(-3.25L);
        F->OnExit = [F](TObject*) { Print("float: " + FloatToStr(F->Value())); };

        Caption(70, "Currency");
        auto* C = New<TzvlEditCurrency>(this);
        C->SetPosition(150, 70, 150, 24);
        C->SetValue(199900);
        C->OnExit = [C](TObject*) { Print("currency: " + CurrToStr(C->Value())); };

        Caption(100, "Spin edit");
        auto* S = New<TzvlSpinEdit>(this);
        S->SetPosition(150, 100, 100, 24);
        S->SetMaxValue(500);
        S->OnChange = [S](TObject*) { Print("spin: " + IntToStr(S->Value())); };

        Caption(130, "Float spin edit");
        auto* SF = New<TzvlSpinEditFloat>(this);
        SF->SetPosition(150, 130, 100, 24);
        SF->SetIncrement(0.5L);
        SF->OnChange = [SF](TObject*) { Print("float spin: " + FloatToStr(SF->Value())); };
    }

    void MakeEditButtons()
    {
        Caption(170, "Edit button");
        auto* B = New<TzvlEditButton>(this);
        B->SetPosition(150, 170, 250, 24);
        B->OnButtonClick = [B](TObject*) { Print("edit button: " + B->Text()); };

        Caption(200, "File name");
        auto* N = New<TzvlFileNameEdit>(this);
        N->SetPosition(150, 200, 250, 24);
        N->SetFilter("Pascal units (*.pas)|*.pas");
        N->OnFilenameSet = [](TObject*, const std::string& Old, const std::string& New) {
            Print("file name: " + Old + " -> " + New);
        };

        Caption(230, "Directory");
        auto* D = New<TzvlDirectoryEdit>(this);
        D->SetPosition(150, 230, 250, 24);
        D->OnButtonClick = [D](TObject*) { Print("directory: " + D->Directory()); };

        Caption(260, "Font");
        auto* G = New<TzvlFontEdit>(this);
        G->SetPosition(150, 260, 250, 24);
        G->SetFontDesc("#Label1");
        G->OnButtonClick = [G](TObject*) { Print("font: " + G->GetFontDesc()); };
    }
};

} // namespace example
