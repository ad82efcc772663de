// lmx_undodesign: the controller as the undo snapshots see it.
#include "lmx_undodesign.h"

#include "lmx_controller_context.h"
#include "lmx_maindesigner.h"

namespace lmx {

// Hands the undo code's questions and restore calls on to the one TMainDesigner behind this
// object. Nothing is stored in between, so an answer is the designer's state at the moment of the
// call.
std::string TControllerUndoDesign::UnitFileName() const { return FDesigner.UnitFileName; }

std::vector<TFormDesigner*> TControllerUndoDesign::FormDesigners() const
{
    // A new list in index order; adding to or removing from it leaves the designer's own list as
    // it was.
    std::vector<TFormDesigner*> List;
    for (int I = 0; I < FDesigner.FormDesignerCount(); ++I) List.push_back(FDesigner.GetFormDesigner(I));
    return List;
}

TFormDesigner* TControllerUndoDesign::SelectedForm() const { return FDesigner.SelectedForm(); }

std::string TControllerUndoDesign::NameEditText() const
{
    auto* I = Controller().Inspector;
    // With no inspector the name counts as empty.
    return I ? I->NameEditText() : std::string();
}

// A reference to the designer's own flag, so an assignment takes effect there at once.
bool& TControllerUndoDesign::ReloadingFlag() { return FDesigner.Reloading; }

void TControllerUndoDesign::ReloadForms(const TLMXFile& AModel, const TFormKeys& AKeys)
{
    FDesigner.ReloadForms(AModel, AKeys);
}

std::string TControllerUndoDesign::BlockNameOf(const TFormDesigner* ADesigner) const
{
    return FDesigner.BlockNameOf(ADesigner);
}

TFormKeys TControllerUndoDesign::FormKeys() const { return FDesigner.FormKeys(); }

TNameChanges TControllerUndoDesign::WidgetRenamesOf(const TFormDesigner* ADesigner) const
{
    return FDesigner.WidgetRenamesOf(ADesigner);
}

} // namespace lmx
