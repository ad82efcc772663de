// frm_lmxforms: the designer's small modal dialogs. Each lives for one
// question: created through the application, shown modally, read on mrOK and
// freed by its caller. Esc closes any of them with mrCancel; captions are set
// on every show, so a translation loaded later still shows.
#pragma once

#include "lmx_context.h"
#include "rtl_resstr.h"
#include "zvl_form.h"

#include <memory>
#include <string>
#include <vector>

class TzvlButton;
class TzvlEdit;
class TzvlLabel;
class TzvlTreeView;

extern TResourceString rsNewClassName, rsNewFormName, rsUp, rsDown;
extern TResourceString rsDlgInsertCustomWidget, rsDlgWidgetOrder, rsDlgTabOrder, rsDlgDeleteNamed, rsDeleteNamedLines;

class TLMXDialog : public TzvlForm {
    using Base = TzvlForm;

public:
    explicit TLMXDialog(TComponent* AOwner);

    virtual void ApplyCaptions() {}
    virtual void FormShow();
    void ProcessKeyPress(TzvlKeyCode& AKey, TShiftState& AShift, bool& Consumed) override;
};

class TInsertCustomForm : public TLMXDialog {
public:
    using TLMXDialog::TLMXDialog;
    void AfterCreate() override;
    void ApplyCaptions() override;

    TzvlLabel* lblClassName = nullptr;
    TzvlEdit* edClassName = nullptr;
    TzvlLabel* lblName = nullptr;
    TzvlEdit* edName = nullptr;
    TzvlButton* btnOK = nullptr;
    TzvlButton* btnCancel = nullptr;
};

class TNewFormForm : public TLMXDialog {
public:
    using TLMXDialog::TLMXDialog;
    void AfterCreate() override;
    void ApplyCaptions() override;

    TzvlLabel* lblName = nullptr;
    TzvlEdit* edName = nullptr;
    TzvlButton* btnOK = nullptr;
    TzvlButton* btnCancel = nullptr;
};

class TEditPositionForm : public TLMXDialog {
public:
    using TLMXDialog::TLMXDialog;
    void AfterCreate() override;

    TzvlLabel* lblPos = nullptr;
    TzvlEdit* edValue = nullptr;
    TzvlButton* btnOK = nullptr;
    TzvlButton* btnCancel = nullptr;
};

// The widget-order or tab-order tree; its geometry is kept in the settings
// file between uses.
class TWidgetOrderForm : public TLMXDialog {
    using Base = TLMXDialog;

public:
    explicit TWidgetOrderForm(TComponent* AOwner);
    // The saved geometry wins over the bounds AfterCreate sets.
    void AfterConstruction() override;
    // Saved while the form is still whole.
    void BeforeDestruction() override;
    void AfterCreate() override;
    void ApplyCaptions() override;

    // The first "%s" of the title label's text becomes AName, taken as plain text.
    void SetFormName(const std::string& AName);
    // Moves the selected node among its siblings.
    void MoveClick(TObject* Sender);

    TzvlLabel* lblTitle = nullptr;
    TzvlButton* btnOK = nullptr;
    TzvlButton* btnCancel = nullptr;
    TzvlButton* btnUp = nullptr;
    TzvlButton* btnDown = nullptr;
    TzvlTreeView* TreeView1 = nullptr;
};

// The new-form question; true on mrOK, the name edit's text then in AName.
bool RunNewFormDialog(std::string& AName);
// The custom-widget question, edits preset from and read back into both.
bool RunInsertCustomDialog(std::string& AName, std::string& AClassName);

// The designer's dialogs and questions as the controller and the design
// surface ask for them.
class TLMXDialogs final : public lmx::IDesignerDialogs {
public:
    bool RunNewFormDialog(std::string& AName) override;
    bool RunSettingsDialog() override;
    // Save, Discard and Cancel in a question box.
    lmx::TUnsavedAnswer AskUnsavedEdits(const std::string& AFileName) override;
    // The controller's own file dialog and TfrmAlreadyExists.
    bool ChooseOpenFile(std::string& AFileName, const std::string& AFilter) override;
    bool ChooseSaveFile(std::string& AFileName, const std::string& AFilter) override;
    bool ConfirmOverwrite(const std::string& ATarget) override;
    void WarnExistingFormName(const std::string& AName) override;
    bool RunInsertCustomDialog(std::string& AName, std::string& AClassName) override;
    void RunWidgetOrderDialog(const std::string& ATitle, const std::string& AFormName,
                              const std::function<void(TzvlTreeView&)>& AFill,
                              const std::function<void(TzvlTreeView&)>& AApply) override;
    void ShowMessageWindow(const std::string& AMessage, const std::string& ATitle, bool ACentreText) override;
    // A warning listing the lines, Yes and Cancel (the default).
    bool ConfirmDeleteNamed(const std::string& ANames, const std::vector<std::string>& ALines) override;
};
