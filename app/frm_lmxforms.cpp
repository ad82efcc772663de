/*
 * Builds the designer's modal dialogs and answers the questions that the controller and the design
 * surface ask through TLMXDialogs. A Run function creates its form through the application, hands
 * it to a one-use guard, shows it modally and copies the edits out only on mrOK, so a cancelled
 * dialog leaves the caller's strings as they were. AfterCreate places the controls with
 * provisional texts; showing the form runs FormShow and ApplyCaptions, which put the translated
 * ones in. The message boxes are built directly, without an owner, and the guard frees them as
 * well.
 */
#include "frm_lmxforms.h"

#include "frm_settings.h"
#include "lmx_constants.h"
#include "lmx_maindesigner.h"
#include "zvl_button.h"
#include "zvl_constants.h"
#include "zvl_dialogs.h"
#include "zvl_dialogsupport.h"
#include "zvl_edit.h"
#include "zvl_iniutils.h"
#include "zvl_keys.h"
#include "zvl_label.h"
#include "zvl_main.h"
#include "zvl_tree.h"
#include "zvl_utils.h"

ZVL_RESOURCESTRING(frm_lmxforms, rsNewClassName, "Class name");
ZVL_RESOURCESTRING(frm_lmxforms, rsNewFormName, "Form name");
ZVL_RESOURCESTRING(frm_lmxforms, rsUp, "Up");
ZVL_RESOURCESTRING(frm_lmxforms, rsDown, "Down");
ZVL_RESOURCESTRING(frm_lmxforms, rsDlgInsertCustomWidget, "Insert Custom Widget");
ZVL_RESOURCESTRING(frm_lmxforms, rsDlgWidgetOrder, "Widget Order");
ZVL_RESOURCESTRING(frm_lmxforms, rsDlgTabOrder, "Tab Order");
ZVL_RESOURCESTRING(frm_lmxforms, rsDlgDeleteNamed, "Delete %s?");
ZVL_RESOURCESTRING(frm_lmxforms, rsDeleteNamedLines,
                   "These lines still name it and are kept; the unit does not compile until they are changed "
                   "(the form's own lines are in the Unknown lines memo):");

namespace {

// OK gives mrOK, any other sender mrCancel.
TNotifyEvent ResultClick(TzvlBaseForm* AForm, TzvlButton* const& AOK)
{
    // AOK is captured as a reference to the form's button member, not as a pointer value. The
    // handler is built as an argument of the very CreateButton call whose result is assigned to
    // btnOK, when the member is still null; the reference is read at the click, when it is set. So
    // callers must pass the member itself, never a temporary.
    return [AForm, &AOK](TObject* Sender) { AForm->SetModalResult(Sender == AOK ? mrOK : mrCancel); };
}

// Enter in the edit clicks OK; the key stays unconsumed.
TKeyPressEvent EnterClicks(TzvlButton* const& AOK)
{
    return [&AOK](TObject*, TzvlKeyCode& Key, TShiftState&, bool&) {
        // The edit gets this handler before btnOK is created, so the member is read at the key
        // press and tested for null.
        if ((Key == kcEnter || Key == kcPadEnter) && AOK) AOK->Click();
    };
}

} // namespace

TLMXDialog::TLMXDialog(TComponent* AOwner) : TzvlForm(AOwner)
{
    // FormShow is virtual and runs on every show. A form that assigns its own OnShow replaces this
    // handler and loses its captions unless it calls FormShow itself.
    OnShow = [this](TObject*) { FormShow(); };
}

void TLMXDialog::FormShow() { ApplyCaptions(); }

void TLMXDialog::ProcessKeyPress(TzvlKeyCode& AKey, TShiftState& AShift, bool& Consumed)
{
    if (AKey == kcEsc) {
        Consumed = true;
        // Setting the modal result is what ends ShowModal. The base still gets the key, but with
        // Consumed already true.
        SetModalResult(mrCancel);
    }
    Base::ProcessKeyPress(AKey, AShift, Consumed);
}

void TInsertCustomForm::AfterCreate()
{
    SetWindowTitle("TInsertCustomForm");
    SetPosition(0, 0, 300, 100);
    SetWindowPosition(wpScreenCenter);
    lblClassName = CreateLabel(this, 8, 4, "Class name:");
    edClassName = CreateEdit(this, 8, 24, 150, 0);
    // A start value for a form used on its own; RunInsertCustomDialog overwrites it with the
    // caller's class name.
    edClassName->SetText("Tzvl");
    lblName = CreateLabel(this, 8, 48, "Name:");
    edName = CreateEdit(this, 8, 68, 150, 0);
    btnOK = CreateButton(this, 180, 20, 100, rsOK, ResultClick(this, btnOK), "");
    btnCancel = CreateButton(this, 180, 52, 100, rsCancel, ResultClick(this, btnOK), "");
}

void TInsertCustomForm::ApplyCaptions()
{
    SetWindowTitle(rsDlgInsertCustomWidget);
    lblClassName->SetText(AppendColon(rsNewClassName));
    lblName->SetText(AppendColon(rsName));
}

void TNewFormForm::AfterCreate()
{
    SetPosition(0, 0, 286, 66);
    SetWindowTitle("TNewFormForm");
    SetWindowPosition(wpScreenCenter);
    lblName = CreateLabel(this, 8, 8, "Form name:");
    edName = CreateEdit(this, 8, 28, 180, 0);
    edName->SetText("");
    // The order is free: EnterClicks looks at btnOK when a key is pressed, not here.
    edName->OnKeyPress = EnterClicks(btnOK);
    btnOK = CreateButton(this, 196, 8, 80, rsOK, ResultClick(this, btnOK), "");
    btnCancel = CreateButton(this, 196, 36, 80, rsCancel, ResultClick(this, btnOK), "");
}

void TNewFormForm::ApplyCaptions()
{
    SetWindowTitle(rsDlgNewForm);
    lblName->SetText(AppendColon(rsNewFormName));
}

void TEditPositionForm::AfterCreate()
{
    // Only the size is set; the position stays as it was. ApplyCaptions is not overridden for this
    // form, so the "Pos:" below is the text that is shown.
    SetPosition(Left(), Top(), 186, 66);
    SetWindowTitle("TEditPositionForm");
    SetWindowPosition(wpScreenCenter);
    SetSizeable(false);
    lblPos = CreateLabel(this, 8, 8, "Pos:");
    edValue = CreateEdit(this, 8, 28, 80, 0);
    edValue->OnKeyPress = EnterClicks(btnOK);
    btnOK = CreateButton(this, 98, 8, 80, rsOK, ResultClick(this, btnOK), "");
    btnCancel = CreateButton(this, 98, 36, 80, rsCancel, ResultClick(this, btnOK), "");
}

TWidgetOrderForm::TWidgetOrderForm(TComponent* AOwner) : TLMXDialog(AOwner) { SetName("WidgetOrderForm"); }

void TWidgetOrderForm::AfterConstruction()
{
    // The base call stays first: restoring the saved bounds before it would let the default ones
    // overwrite them.
    Base::AfterConstruction();
    GetSettingsFile()->RestoreFormGeometry(this);
}

void TWidgetOrderForm::BeforeDestruction()
{
    GetSettingsFile()->SaveFormGeometry(this);
    Base::BeforeDestruction();
}

void TWidgetOrderForm::AfterCreate()
{
    SetName("WidgetOrderForm");
    SetPosition(534, 173, 426, 398);
    SetWindowTitle("TWidgetOrderForm");
    SetIconName("");
    SetWindowPosition(wpScreenCenter);
    SetBackgroundColor(clWindowBackground);

    lblTitle = New<TzvlLabel>(this);
    lblTitle->SetPosition(4, 4, 248, 16);
    lblTitle->SetFontDesc("#Label1");
    // The "%s" is a slot that SetFormName fills in, so the text must keep it until then.
    lblTitle->SetText("Form: %s:");

    auto Side = [this](std::int32_t ATop, const std::string& AImage, std::int32_t ATab) {
        auto* B = New<TzvlButton>(this);
        B->SetPosition(346, ATop, 75, 24);
        B->SetAnchors({anRight, anTop});
        B->SetFontDesc("#Label1");
        B->SetImageName(AImage);
        B->SetTabOrder(ATab);
        return B;
    };
    btnOK = Side(24, "stdimg.ok", 2);
    // OK and Cancel carry their modal result themselves here, so they need no click handler like
    // the one ResultClick makes for the other dialogs.
    btnOK->SetModalResult(mrOK);
    btnCancel = Side(52, "stdimg.cancel", 3);
    btnCancel->SetModalResult(mrCancel);
    btnUp = Side(108, "", 4);
    btnDown = Side(136, "", 5);
    // Up and Down share one handler, which tells them apart by Sender.
    btnUp->OnClick = [this](TObject* Sender) { MoveClick(Sender); };
    btnDown->OnClick = [this](TObject* Sender) { MoveClick(Sender); };

    TreeView1 = New<TzvlTreeView>(this);
    TreeView1->SetPosition(4, 24, 336, 368);
    TreeView1->SetAnchors({anLeft, anRight, anTop, anBottom});
    TreeView1->SetFontDesc("#Label1");
    TreeView1->SetTabOrder(7);
}

void TWidgetOrderForm::ApplyCaptions()
{
    btnOK->SetText(rsOK);
    btnCancel->SetText(rsCancel);
    btnUp->SetText(rsUp);
    btnDown->SetText(rsDown);
}

void TWidgetOrderForm::SetFormName(const std::string& AName)
{
    std::string Text = lblTitle->Text();
    // "Form: %s:" with "frmMain" gives "Form: frmMain:". The slot is used up by that, so a later
    // call with another name finds nothing and leaves the label alone.
    if (const auto At = Text.find("%s"); At != std::string::npos) Text.replace(At, 2, AName);
    lblTitle->SetText(Text);
}

void TWidgetOrderForm::MoveClick(TObject* Sender)
{
    TzvlTreeNode* N = TreeView1->Selection();
    // Without a selected node there is nothing to move. A first node sent up or a last one sent
    // down also stays where it is.
    if (!N) return;
    if (Sender == btnUp) {
        if (TzvlTreeNode* P = N->Prev()) N->MoveTo(P, nmBefore);
    } else if (TzvlTreeNode* S = N->Next()) {
        // Moving down means going before the sibling after the next one: in A B C D with B
        // selected, B goes before D and the order is A C B D. When the next sibling is the last
        // there is no such node, and B becomes the last sibling instead.
        if (TzvlTreeNode* S2 = S->Next())
            N->MoveTo(S2, nmBefore);
        else
            N->MoveTo(S, nmAsLastSibling);
    }
    TreeView1->Redraw();
}

bool RunNewFormDialog(std::string& AName)
{
    TNewFormForm* F = nullptr;
    zvlApplication()->CreateForm(F);
    zvl::TOneUse<TNewFormForm> Form(F);
    // The guard is asked again after the modal loop, because the form may have been destroyed
    // while messages were handled; its edit is read only when it still exists.
    const bool OK = F->ShowModal() == mrOK && Form.Get();
    if (OK) AName = Form->edName->Text();
    return OK;
}

bool RunInsertCustomDialog(std::string& AName, std::string& AClassName)
{
    TInsertCustomForm* F = nullptr;
    zvlApplication()->CreateForm(F);
    zvl::TOneUse<TInsertCustomForm> Form(F);
    // The caller's values are shown as presets, and both strings are written back together on OK.
    F->edName->SetText(AName);
    F->edClassName->SetText(AClassName);
    const bool OK = F->ShowModal() == mrOK && Form.Get();
    if (OK) {
        AName = Form->edName->Text();
        AClassName = Form->edClassName->Text();
    }
    return OK;
}

namespace {

TWidgetOrderForm* NewOrderForm()
{
    TWidgetOrderForm* F = nullptr;
    zvlApplication()->CreateForm(F);
    return F;
}

// Save, Discard or Cancel before edits would be lost.
lmx::TUnsavedAnswer AskUnsaved(const std::string& AFileName)
{
    // The box has no owner, so this guard alone frees it.
    zvl::TOneUse<TzvlMessageDialog> D(New<TzvlMessageDialog>(nullptr));
    D->SetKind(mkQuestion);
    D->SetWindowTitle("Unsaved changes");
    D->SetMessage(AFileName.empty() ? std::string("Save the new design?")
                                    : "Save the changes to " + PathNamePart(AFileName) + "?");
    D->SetInformativeText((AFileName.empty() ? std::string("The new forms are not in any file yet.")
                                             : "The forms differ from " + AFileName + ".") +
                          " Discard ends the designer without them.");
    D->SetButtons({mbYes, mbNo, mbCancel});
    D->SetDefaultButton(mbYes);
    D->PrepareLayout();
    const char* const Captions[] = {"Save", "Discard", "Cancel"};
    // The captions go on after PrepareLayout, when the buttons can be reached by index, and in the
    // order given to SetButtons. The results stay mrYes, mrNo and mrCancel, which the switch below
    // relies on.
    for (int I = 0; I < D->DialogButtonCount() && I < 3; ++I) D->DialogButton(I)->SetText(Captions[I]);
    switch (D->ShowModal()) {
    case mrYes: return lmx::TUnsavedAnswer::Save;
    case mrNo: return lmx::TUnsavedAnswer::Discard;
    // Whatever is neither Yes nor No counts as Cancel, so closing the box some other way never
    // discards edits.
    default: return lmx::TUnsavedAnswer::Cancel;
    }
}

} // namespace

// The leading "::" picks the free function; without it the method would call itself without end.
bool TLMXDialogs::RunNewFormDialog(std::string& AName) { return ::RunNewFormDialog(AName); }

bool TLMXDialogs::RunSettingsDialog() { return lmx::RunSettingsDialog(); }

lmx::TUnsavedAnswer TLMXDialogs::AskUnsavedEdits(const std::string& AFileName) { return AskUnsaved(AFileName); }

bool TLMXDialogs::ChooseOpenFile(std::string& AFileName, const std::string& AFilter)
{
    // The flag is true for opening and false for saving; both methods share the one dialog
    // function.
    return lmx::ShowFileDialog(true, AFileName, AFilter);
}

bool TLMXDialogs::ChooseSaveFile(std::string& AFileName, const std::string& AFilter)
{
    return lmx::ShowFileDialog(false, AFileName, AFilter);
}

bool TLMXDialogs::ConfirmOverwrite(const std::string& ATarget) { return lmx::ShowOverwriteQuestion(ATarget); }

void TLMXDialogs::WarnExistingFormName(const std::string& AName) { lmx::ShowFormNameTaken(AName); }

bool TLMXDialogs::RunInsertCustomDialog(std::string& AName, std::string& AClassName)
{
    return ::RunInsertCustomDialog(AName, AClassName);
}

void TLMXDialogs::RunWidgetOrderDialog(const std::string& ATitle, const std::string& AFormName,
                                       const std::function<void(TzvlTreeView&)>& AFill,
                                       const std::function<void(TzvlTreeView&)>& AApply)
{
    zvl::TOneUse<TWidgetOrderForm> Form(NewOrderForm());
    if (!Form.Get()) return;
    Form->SetWindowTitle(ATitle);
    Form->SetFormName(AFormName);
    AFill(*Form->TreeView1);
    // The moves change only the tree. AApply carries the new order back to the caller's data and
    // runs on OK alone, so Cancel needs no undoing.
    if (Form->ShowModal() == mrOK && Form.Get()) AApply(*Form->TreeView1);
}

void TLMXDialogs::ShowMessageWindow(const std::string& AMessage, const std::string& ATitle, bool ACentreText)
{
    ::ShowMessageWindow(AMessage, ATitle, ACentreText);
}

bool TLMXDialogs::ConfirmDeleteNamed(const std::string& ANames, const std::vector<std::string>& ALines)
{
    zvl::TOneUse<TzvlMessageDialog> D(New<TzvlMessageDialog>(nullptr));
    const std::string Title = Format(rsDlgDeleteNamed, {ANames});
    std::string Text = std::string(rsDeleteNamedLines) + "\n";
    for (const std::string& L : ALines) Text += "    " + L + "\n";
    D->SetKind(mkWarning);
    D->SetButtons({mbYes, mbCancel});
    // Cancel is the default, so a careless Enter does not delete anything; the return value is
    // true for Yes alone.
    D->SetDefaultButton(mbCancel);
    D->SetMessage(Title);
    D->SetInformativeText(Text);
    D->SetWindowTitle(Title);
    D->PrepareLayout();
    return D->ShowModal() == mrYes;
}
