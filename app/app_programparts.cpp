// app_programparts: the parts of the designer program behind the
// controller's and the design surface's interfaces.
#include "app_programparts.h"

#include "app_speechadapter.h"
#include "frm_lmxforms.h"
#include "frm_main_designer.h"
#include "frm_multiselect.h"
#include "frm_properties.h"
#include "frm_settings.h"
#include "lmx_context.h"
#include "lmx_maindesigner.h"
#include "lmx_propertygrid.h"
#include "lmx_undo.h"
#include "zvl_button.h"
#include "zvl_dialogs.h"
#include "zvl_dialogsupport.h"
#include "zvl_edit.h"
#include "zvl_label.h"
#include "zvl_main.h"
#include "zvl_utils.h"

namespace lmx {

namespace {

// Installed as the edit-position hook by TProgramParts. AText is both the start value and the
// result: it changes when the user leaves with OK and keeps its old value on cancel.
bool EditPosition(const std::string& ATitle, const std::string& ACaption, std::string& AText)
{
    TEditPositionForm* Form = nullptr;
    zvlApplication()->CreateForm(Form);
    zvl::TOneUse<TEditPositionForm> Guard(Form);
    Form->SetWindowTitle(ATitle);
    Form->lblPos->SetText(ACaption);
    Form->edValue->SetText(AText);
    // Guard is asked again after the modal loop, since the form may have been destroyed while it
    // ran; the text is then read through Guard, not through Form.
    if (Form->ShowModal() != mrOK || !Guard.Get()) return false;
    AText = Guard->edValue->Text();
    return true;
}

} // namespace

// Designer and Main are borrowed. List, Dialogs and Speech are plugged in elsewhere by address, so
// TParts has to outlive the unplugging done in the destructor's body.
struct TProgramParts::TParts {
    TMainDesigner& Designer;
    TfrmMainDesigner& Main;
    TPropertyList List;
    TfrmProperties* Inspector = nullptr;
    TLMXDialogs Dialogs;
    TSpeechAdapter Speech;

    TParts(TMainDesigner& D, TfrmMainDesigner& M) : Designer(D), Main(M) {}
};

TProgramParts::TProgramParts(TMainDesigner& ADesigner, TfrmMainDesigner& AMain)
    : F(std::make_unique<TParts>(ADesigner, AMain))
{
    SetPropertyList(&F->List);
    zvlApplication()->CreateForm(F->Inspector);
    F->Inspector->Hide();
    Context().Inspector = F->Inspector;
    SetEditPositionProc(&EditPosition);

    Context().Dialogs = &F->Dialogs;

    AMain.UndoSnapshots = &ADesigner.StartUndo(AMain.MaxUndo);

    if (Tfrm_multiselect* M = CreateMultiSelect()) {
        Context().MultiSelector = M;
        // Looks the inspector up at each call, so a missing inspector gives height 0 and no
        // pointer is kept.
        M->InspectorHeight = [] { return frmProperties() ? frmProperties()->Height() : 0; };
    }
    Context().Speech = &F->Speech;
}

TProgramParts::~TProgramParts()
{
    Context().Speech = nullptr;
    Context().MultiSelector = nullptr;
    if (Tfrm_multiselect* M = frmMultiSelect()) Free(M);
    // The snapshots are the controller's, which may be gone already.
    F->Main.UndoSnapshots = nullptr;
    Context().Dialogs = nullptr;
    SetEditPositionProc(nullptr);
    Context().Inspector = nullptr;
    // Skips the Free when the global no longer names this inspector, as the stored pointer may
    // then be stale.
    if (frmProperties() == F->Inspector) Free(F->Inspector);
    SetPropertyList(nullptr);
}

} // namespace lmx
