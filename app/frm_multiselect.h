// frm_multiselect: the Multi-Selector, a tool window listing the named child
// widgets of one container of a designed form with a check box each and a
// grid of their positions. One operation applies to all checked widgets:
// absolute values, a stepped layout, an offset, duplicate or delete; each
// takes an undo snapshot first.
#pragma once

#include "lmx_context.h"
#include "zvl_form.h"

#include <cstdint>
#include <functional>
#include <vector>

class TzvlButton;
class TzvlCheckBox;
class TzvlLabel;
class TzvlPanel;
class TzvlScrollBar;
class TzvlSpinEdit;
class TzvlStringGrid;

class Tfrm_multiselect : public TzvlForm, public lmx::IMultiSelector {
    using Base = TzvlForm;

public:
    explicit Tfrm_multiselect(TComponent* AOwner);
    void AfterCreate() override;

    void LoadWidgetsIfChanged(TComponent* AParent);
    void LoadWidgets(TComponent* AParent);
    void RefreshGrid(TComponent* AParent);
    void SelectAll(bool AChecked);
    void ApplyAbsolute();
    void ApplyStepped();
    void ApplyOffset();
    void Duplicate();
    void DeleteChecked();
    void Scrolled();

    // lmx::IMultiSelector
    bool IsVisible() const override { return Visible(); }
    void ReloadWidgets() override;
    void RefreshPositions() override;
    void Hide() override { TzvlBaseForm::Hide(); }
    void ResetSelector() override;
    void LoadWidgetsIfChanged(TzvlWidget* AParent) override { LoadWidgetsIfChanged(static_cast<TComponent*>(AParent)); }
    void ToggleWidget(TzvlWidget* AWidget) override;

    // The object inspector's height, which bounds the window's; 0 when unknown.
    std::function<std::int32_t()> InspectorHeight;

    // The container listed; nil until the first load and after a reset.
    TComponent* ListedParent() const { return FParent.Get(); }

    std::vector<TzvlCheckBox*> WidgetBoxes;
    TzvlButton *btSelectAll = nullptr, *btUnSelectAll = nullptr;
    TzvlLabel *lbleft = nullptr, *lbtop = nullptr, *lbwidth = nullptr, *lbheight = nullptr;
    TzvlPanel *Panelmain = nullptr, *Panelscroll = nullptr, *PanelCopyPaste = nullptr;
    TzvlPanel *Panel1 = nullptr, *Panel2 = nullptr, *Panel3 = nullptr;
    TzvlScrollBar* scroll1 = nullptr;
    TzvlStringGrid* Grid1 = nullptr;
    TzvlButton *btApplyCopyPaste = nullptr, *btApplyDelete = nullptr;
    TzvlButton *btApply = nullptr, *btApply2 = nullptr, *btApply3 = nullptr;
    TzvlCheckBox *cbleft = nullptr, *cbwidth = nullptr, *cbtop = nullptr, *cbHeight = nullptr;
    TzvlCheckBox *cbleft2 = nullptr, *cbwidth2 = nullptr, *cbtop2 = nullptr, *cbHeight2 = nullptr;
    TzvlCheckBox *cbleft3 = nullptr, *cbwidth3 = nullptr, *cbtop3 = nullptr, *cbHeight3 = nullptr;
    TzvlSpinEdit *edleft = nullptr, *edwidth = nullptr, *edtop = nullptr, *edheight = nullptr;
    TzvlSpinEdit *edleft2 = nullptr, *edwidth2 = nullptr, *edtop2 = nullptr, *edheight2 = nullptr;
    TzvlSpinEdit *edleft3 = nullptr, *edwidth3 = nullptr, *edtop3 = nullptr, *edheight3 = nullptr;

private:
    void BuildTopRow();
    void BuildList();
    void BuildCopyPastePanel();
    void BuildAbsolutePanel();
    void BuildSteppedPanel();
    void BuildOffsetPanel();
    void AlignOperationPanels();
    // The named widgets of the checked boxes, in box order, then component order.
    std::vector<TzvlWidget*> CheckedWidgets() const;
    TFormDesigner* Designer() const;
    void FreeBoxes();

    TComponentRef<TComponent> FParent;
    std::int32_t FChildCount = 0;
};

// The window; nil before it is made and after it is freed.
Tfrm_multiselect* frmMultiSelect();
// Made hidden through the application, once.
Tfrm_multiselect* CreateMultiSelect();
