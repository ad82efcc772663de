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
#include "lmx_controller_context.h"
#include "lmx_maindesigner.h"
#include "lmx_propertygrid.h"
#include "lmx_undo.h"
#include "lmx_undodesign.h"
#include "zvl_button.h"
#include "zvl_dialogs.h"
#include "zvl_dialogsupport.h"
#include "zvl_edit.h"
#include "zvl_label.h"
#include "zvl_main.h"
#include "zvl_utils.h"

namespace lmx {

namespace {

// Save, Discard or Cancel before edits would be lost.
TUnsavedAnswer AskUnsaved(const std::string& AFileName)
{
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
    for (int I = 0; I < D->DialogButtonCount() && I < 3; ++I) D->DialogButton(I)->SetText(Captions[I]);
    switch (D->ShowModal()) {
    case mrYes: return TUnsavedAnswer::Save;
    case mrNo: return TUnsavedAnswer::Discard;
    default: return TUnsavedAnswer::Cancel;
    }
}

class TProgramDialogs : public IControllerDialogs {
public:
    bool RunNewFormDialog(std::string& AName) override { return ::RunNewFormDialog(AName); }
    bool RunSettingsDialog() override { return lmx::RunSettingsDialog(); }
    TUnsavedAnswer AskUnsavedEdits(const std::string& AFileName) override { return AskUnsaved(AFileName); }
};

// The main window's Undo, ReDo and Undo List items load snapshots by index.
class TUndoLoader : public IUndoLoader {
public:
    explicit TUndoLoader(TUndoSnapshots& ASnapshots) : FSnapshots(ASnapshots) {}
    int SnapshotCount() const override { return static_cast<int>(FSnapshots.UndoList().size()); }
    void LoadUndo(int AIndex) override { FSnapshots.LoadUndo(AIndex); }

private:
    TUndoSnapshots& FSnapshots;
};

bool EditPosition(const std::string& ATitle, const std::string& ACaption, std::string& AText)
{
    TEditPositionForm* Form = nullptr;
    zvlApplication()->CreateForm(Form);
    zvl::TOneUse<TEditPositionForm> Guard(Form);
    Form->SetWindowTitle(ATitle);
    Form->lblPos->SetText(ACaption);
    Form->edValue->SetText(AText);
    if (Form->ShowModal() != mrOK || !Guard.Get()) return false;
    AText = Guard->edValue->Text();
    return true;
}

} // namespace

struct TProgramParts::TParts {
    TMainDesigner& Designer;
    TfrmMainDesigner& Main;
    TPropertyList List;
    TfrmProperties* Inspector = nullptr;
    TLMXDialogs SurfaceDialogs;
    TProgramDialogs ControllerDialogs;
    TControllerUndoDesign UndoDesign;
    std::unique_ptr<TUndoSnapshots> Undo;
    std::unique_ptr<TUndoLoader> Loader;
    TSpeechAdapter Speech;

    TParts(TMainDesigner& D, TfrmMainDesigner& M) : Designer(D), Main(M), UndoDesign(D) {}
};

TProgramParts::TProgramParts(TMainDesigner& ADesigner, TfrmMainDesigner& AMain)
    : F(std::make_unique<TParts>(ADesigner, AMain))
{
    SetPropertyList(&F->List);
    zvlApplication()->CreateForm(F->Inspector);
    F->Inspector->Hide();
    Controller().Inspector = F->Inspector;
    Context().Inspector = F->Inspector;
    SetEditPositionProc(&EditPosition);

    Context().Dialogs = &F->SurfaceDialogs;
    Controller().Dialogs = &F->ControllerDialogs;

    F->Undo = std::make_unique<TUndoSnapshots>(F->UndoDesign, AMain.MaxUndo);
    F->Loader = std::make_unique<TUndoLoader>(*F->Undo);
    Controller().Undo = F->Undo.get();
    AMain.UndoLoader = F->Loader.get();

    if (Tfrm_multiselect* M = CreateMultiSelect()) {
        Context().MultiSelector = M;
        Controller().MultiSelect = M;
        M->InspectorHeight = [] { return frmProperties() ? frmProperties()->Height() : 0; };
    }
    Context().Speech = &F->Speech;
}

TProgramParts::~TProgramParts()
{
    Context().Speech = nullptr;
    Context().MultiSelector = nullptr;
    Controller().MultiSelect = nullptr;
    if (Tfrm_multiselect* M = frmMultiSelect()) Free(M);
    F->Main.UndoLoader = nullptr;
    Controller().Undo = nullptr;
    F->Undo.reset();
    Controller().Dialogs = nullptr;
    Context().Dialogs = nullptr;
    SetEditPositionProc(nullptr);
    Context().Inspector = nullptr;
    Controller().Inspector = nullptr;
    if (frmProperties() == F->Inspector) Free(F->Inspector);
    SetPropertyList(nullptr);
}

} // namespace lmx
