// lmx_formdesigner: the design surface of one form. A TFormDesigner owns the
// designed form and one record per design-time widget, and is the design
// hook of the form and of every widget on it: the toolkit hands it the
// form's activation, the key presses and the mouse before the widgets see
// them. From those it selects, drags with grid snapping, inserts the
// palette's class, deletes, moves and resizes from the keyboard, cycles the
// selection and reorders. It takes no undo snapshots; the controller does.
#pragma once

#include "lmx_designedform.h"
#include "lmx_widgetdesigner.h"
#include "zvl_props.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class TLMXWidgetClass;
class TzvlTreeNode;

enum TzvlEditMode { emWidgetOrder, emTabOrder };

// The widget the inspector's rename acts on: set on every selection request.
extern TComponentRef<TzvlWidget> RenameTarget;

class TFormDesigner : public TObject {
    using Base = TObject;

public:
    // Makes the hidden designed form, hooks it and names it.
    TFormDesigner();
    // The records (and their handles), then the form with all its widgets.
    ~TFormDesigner() override;

    bool OneClickMove = true;
    // In creation order, which is the source order and the Tab order; every
    // record comes after the record of its widget's parent.
    std::vector<std::unique_ptr<TWidgetDesigner>> Widgets;
    TComponentRef<TDesignedForm> Form;
    std::string FormUnknownLines;  // newline-separated, written back verbatim
    // The form's unknown lines as read, each with its place among the form's
    // statements (see TWidgetDesigner::UnknownPlaces).
    std::vector<TLinePlace> FormUnknownPlaces;
    bool ButtonHeld = false;
    std::int32_t DownX = 0, DownY = 0;

    void Show();
    // A record for a widget already on the form; a form widget is hooked too.
    TWidgetDesigner* AttachWidget(TzvlWidget* AWidget, TLMXWidgetClass* AWidgetClass);
    TWidgetDesigner* FindWidgetDesigner(const TzvlWidget* AWidget) const;
    // The record of the widget or of its nearest recorded ancestor.
    TWidgetDesigner* FindOwningDesigner(const TzvlWidget* AWidget) const;
    // Compared without case; nil when none.
    TzvlWidget* WidgetNamed(const std::string& AName) const;
    // In Widgets order; false (and AList untouched) when nothing matches.
    bool GetWidgetsOfClass(const zvl::TClassInfo& AClass, std::vector<TzvlWidget*>& AList) const;
    // Asked by the identifier first, by the interface's name when that fails.
    bool GetWidgetsWithInterface(const std::string& AInterfaceId, const std::string& AInterfaceName,
                                 std::vector<TzvlWidget*>& AList) const;

    // In one row of handle changes per parent: many selected widgets lose
    // their handles together.
    void ClearSelection();
    void CycleSelection(bool AForward);
    void ShiftSelectedBounds(std::int32_t dx, std::int32_t dy, std::int32_t dw, std::int32_t dh);
    // With many widgets selected, a drag or a held arrow key moves them
    // without their handles, which come back at the release. True when
    // handles went off the screen now.
    bool HideSelectionHandles();
    void ShowSelectionHandles();
    // APoint relative to AParent; nothing for a nil descriptor.
    void PlaceNewWidget(TzvlWidget* AParent, std::int32_t X, std::int32_t Y, TLMXWidgetClass* AWidgetClass);
    // The selected widgets with every widget inside them.
    void RemoveSelectedWidgets();
    // Base + the smallest number from 1 that no widget of the form is named
    // (compared without case, as Pascal compares identifiers).
    std::string MakeUniqueName(const std::string& ABase) const;
    void RunOrderDialog(TzvlEditMode AMode);
    // Consumed is false for a key without a binding.
    void HandleDesignKey(TzvlKeyCode AKey, TShiftState AShift, bool& Consumed);

    void Dispatch(TzvlMessage& Msg) override;

    // Searches by name and by widget answer from an index, which records
    // added through AttachWidget keep up; after any other change to Widgets
    // it is made again by the next search.
    void ForgetIndex() const { FIndexed = false; }
    // A widget of this form was renamed (from the component rename hook).
    void WidgetRenamed(TzvlWidget* AWidget, const std::string& AOldName) const;

protected:
    virtual void HookActivate(TzvlMessage& Msg);
    virtual void HookKeyPress(TzvlMessage& Msg);
    virtual void HookKeyRelease(TzvlMessage& Msg);
    virtual void HookMouseDown(TzvlMessage& Msg);
    virtual void HookMouseUp(TzvlMessage& Msg);
    virtual void HookMouseMove(TzvlMessage& Msg);
    virtual void HookResize(TzvlMessage& Msg);
    virtual void HookMove(TzvlMessage& Msg);

private:
    std::vector<TWidgetDesigner*> SelectedRecords() const;
    void EndDragGrab();
    void InsertAtClick(TzvlWidget* ATarget, const TzvlMessage& Msg, TLMXWidgetClass* AChosen, bool AShift);
    void SelectAtClick(TzvlWidget* ATarget, bool AShift);
    void AddOrderNodes(TzvlWidget* AParent, TzvlTreeNode* ANode, TzvlEditMode AMode, TzvlTreeNode*& ASelect);
    // Marks the selected records and all inside them; their names.
    std::vector<std::string> MarkSelectedTrees();
    // False when the user keeps the widgets (or the design went meanwhile).
    bool ConfirmRemoval();
    // The hand-written lines that name one of ANames, outside the records
    // marked for deletion: in the unit and among the form's kept lines.
    std::vector<std::string> LinesNamingDoomed(const std::vector<std::string>& ANames) const;
    // Lines kept after a widget marked for deletion move to the widget before it.
    void KeepLinesOfDoomed();
    void ApplyOrder(TzvlTreeNode* ARoot, TzvlEditMode AMode);
    bool IndexValid() const { return FIndexed && FIndexedCount == Widgets.size(); }
    void MakeIndex() const;
    void IndexRecord(TWidgetDesigner* ARecord) const;

    // Upper-cased name: the records of that name in Widgets order.
    mutable std::unordered_map<std::string, std::vector<TWidgetDesigner*>> FByName;
    mutable std::unordered_map<const TzvlWidget*, TWidgetDesigner*> FByWidget;
    mutable std::size_t FIndexedCount = 0;
    mutable bool FIndexed = false;

    // The window the drag's pointer grab is on, while the designer holds one.
    TComponentRef<TzvlWidget> FDragGrab;
};

// The widget's design hook as a form designer; raises EConvertError for a
// hook of another class, nil for no hook.
TFormDesigner* FormDesignerOf(const TzvlWidget* AWidget);

namespace lmx {

// "Form" plus the smallest number no form of the program has: the runtime
// refuses a second form of one name.
std::string UnusedFormName();

// "Widget Order", "Tab Order".
const std::string& OrderDialogTitle(TzvlEditMode AMode);

} // namespace lmx
