// lmx_undodesign: the controller as the undo snapshots see it.
#pragma once

#include "lmx_undo.h"

// Lets undo code work against the IUndoDesign interface while a TMainDesigner does the work, so
// that code need not know the main designer's class.
class TMainDesigner;

namespace lmx {

class TControllerUndoDesign : public IUndoDesign {
public:
    explicit TControllerUndoDesign(TMainDesigner& ADesigner) : FDesigner(ADesigner) {}
    std::string UnitFileName() const override;
    std::vector<TFormDesigner*> FormDesigners() const override;
    TFormDesigner* SelectedForm() const override;
    std::string NameEditText() const override;
    bool& ReloadingFlag() override;
    void ReloadForms(const TLMXFile& AModel, const TFormKeys& AKeys) override;
    std::string BlockNameOf(const TFormDesigner* ADesigner) const override;
    TFormKeys FormKeys() const override;
    TNameChanges WidgetRenamesOf(const TFormDesigner* ADesigner) const override;

private:
    // Not owned and fixed at construction: the designer must outlive this object.
    TMainDesigner& FDesigner;
};

} // namespace lmx
