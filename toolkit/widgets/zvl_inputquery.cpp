/*
 * Builds a small modal form in code and wraps it in one blocking call. AfterCreate makes the
 * prompt, the edit and two buttons, each button carrying the modal result it stands for.
 * InputQuery fills in the texts, runs the form and reads the edit only after mrOK. Enter in the
 * edit takes the same route as a press on OK, so both end with the same result.
 */
#include "zvl_inputquery.h"

#include "zvl_button.h"
#include "zvl_constants.h"
#include "zvl_dialogsupport.h"
#include "zvl_edit.h"
#include "zvl_keys.h"
#include "zvl_label.h"

void TzvlQueryDialog::AfterCreate()
{
    Base::AfterCreate();
    SetName("zvlQueryDialog");
    SetPosition(300, 150, 340, 97);
    SetWindowTitle("QueryDialog");
    SetHint("");
    SetWindowPosition(wpOneThirdDown);

    lblText = New<TzvlLabel>(this);
    lblText->SetName("lblText");
    lblText->SetPosition(8, 8, 324, 16);
    lblText->SetAnchors({anLeft, anRight, anTop});
    lblText->SetFontDesc("#Label1");
    lblText->SetHint("");
    lblText->SetText("lblText");

    edtText = New<TzvlEdit>(this);
    edtText->SetName("edtText");
    edtText->SetPosition(8, 26, 324, 24);
    edtText->SetAnchors({anLeft, anRight, anTop});
    edtText->SetExtraHint("");
    edtText->SetHint("");
    edtText->SetTabOrder(2);
    edtText->SetText("");
    edtText->SetFontDesc("#Edit1");
    // The key travels on: only the click is added.
    edtText->OnKeyPress = [this](TObject*, TzvlKeyCode& AKey, TShiftState&, bool&) {
        // btnOK is made further down; it is looked up through this when a key arrives, so the
        // order of creation does not matter.
        if (AKey == kcEnter) btnOK->Click();
    };

    auto MakeButton = [this](const char* AName, std::int32_t ALeft, const char* AText, TzvlModalResult AResult,
                             std::int32_t ATabOrder) {
        auto* B = New<TzvlButton>(this);
        B->SetName(AName);
        // The right edges line up with the edit: 240 + 92 = 332, as 8 + 324 = 332, which leaves 8
        // of the form's 340.
        B->SetPosition(ALeft, 64, 92, 24);
        B->SetAnchors({anRight, anBottom});
        B->SetText(AText);
        B->SetFontDesc("#Label1");
        B->SetHint("");
        B->SetImageName("");
        B->SetModalResult(AResult);
        B->SetTabOrder(ATabOrder);
        return B;
    };
    btnOK = MakeButton("btnOK", 144, "OK", mrOK, 3);
    btnCancel = MakeButton("btnCancel", 240, "Cancel", mrCancel, 4);

    // These constants replace the literal captions passed above.
    btnOK->SetText(rsOK);
    btnCancel->SetText(rsCancel);
}

void TzvlQueryDialog::PrepareWindowAttributes()
{
    // A named object, so it lives until the base call has returned.
    zvl::TMainFormKeeper Keep;
    Base::PrepareWindowAttributes();
}

void TzvlQueryDialog::ProcessKeyPress(TzvlKeyCode& AKey, TShiftState& AShift, bool& Consumed)
{
    if (AKey == kcEsc) {
        Consumed = true;
        SetModalResult(mrCancel);
        return;
    }
    // Without it the keyboard could not reach the buttons.
    if (AKey == kcTab) Base::ProcessKeyPress(AKey, AShift, Consumed);
}

const zvl::TClassInfo& TzvlQueryDialog::StaticClassInfo()
{
    static const zvl::TClassInfo Info = zvl::Publish<TzvlQueryDialog, TzvlForm>("TzvlQueryDialog");
    return Info;
}

bool InputQuery(const std::string& ATitle, const std::string& APrompt, std::string& AValue)
{
    zvl::TOneUse<TzvlQueryDialog> D(New<TzvlQueryDialog>(nullptr));
    D->SetWindowTitle(ATitle);
    D->lblText->SetText(APrompt);
    D->edtText->SetText(AValue);
    // ShowModal runs first, so Get is asked about the dialog as it is after closing. If the dialog
    // is gone by then, the edit must not be read.
    if (D->ShowModal() != mrOK || !D.Get()) return false;
    AValue = D->edtText->Text();
    return true;
}
