// lmx_widgetdesigner: the design-time record of one widget on a designed
// form. It ties the live widget to its descriptor, carries its selection and
// the source lines the designer does not understand, and owns the eight
// resize handles while the widget is selected.
#pragma once

#include "rtl_classes.h"
#include "rtl_object.h"
#include "zvl_widget.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TFormDesigner;
class TLMXWidgetClass;
class TwgResizer;

// Where a line the designer does not understand stood among the statements
// it does: before, at the end of, or right after the Index-th statement of
// Slot (a statement's first word, upper-cased: "TEXT", "SETPOSITION"), or
// after all of them when Slot is empty.
struct TLinePlace {
    enum TWhere { Before, SameLine, After };
    std::string Text;
    std::string Slot;
    int Index = 0;
    TWhere Where = Before;
};

class TWidgetDesigner : public TObject {
public:
    // Normally made through TFormDesigner::AttachWidget.
    TWidgetDesigner(TFormDesigner* AFormDesigner, TzvlWidget* AWidget, TLMXWidgetClass* AWidgetClass);
    // Frees the handles; the widget belongs to its parent and stays.
    ~TWidgetDesigner() override;

    TFormDesigner* FormDesigner;
    TComponentRef<TzvlWidget> Widget;  // nil once the widget is gone
    TLMXWidgetClass* WidgetClass;      // not owned
    bool Selected = false;
    TStringList UnknownLines;  // written back verbatim, in order
    // The unknown lines as read, each with its place; the writer puts every
    // line of UnknownLines back at the place of the same line here.
    std::vector<TLinePlace> UnknownPlaces;
    bool DeletePending = false;
    // Follows the widget through renames, saves and undo reloads: the
    // controller keeps under it the name the unit's code knows it by (0:
    // placed since the last save, unknown to the code).
    std::uint64_t CodeKey = 0;

    // Handle 1..8 while selected, else nil.
    TwgResizer* Handle(std::int32_t ADirection) const;
    // Nothing while the designer is not ready; otherwise RenameTarget is set
    // on every call, and the handles are made or freed when the state changes.
    void SetSelected(bool AValue);
    // Puts every existing handle around the widget and onto the screen
    // (only the ones whose place changed).
    void PlaceHandles();
    // While many selected widgets move together, their handles are off the
    // screen: every handle window costs the server a pass over all its
    // siblings at each move. The handles stay, placed as ever, and come back
    // where they belong.
    bool HandlesHidden() const { return FHandlesHidden; }
    void HideHandles();
    void ShowHandles();
    // The widget's hint becomes its name, class and geometry.
    void RenewHint();

private:
    // Index 0 is direction 1. Weak: the parent may free a handle first.
    TComponentRef<TwgResizer> FHandles[8];
    bool FHandlesHidden = false;
};

namespace lmx {

// name + " (" + class + " : L=" + Left + " T=" + Top + " W=" + Width + " H=" + Height + ") "
std::string DesignHint(const TzvlWidget* AWidget);

// The handles of many records are made, freed, shown or hidden in one row of
// child changes per parent widget while this lives (see TzvlChildChanges).
class THandleRows {
public:
    explicit THandleRows(const std::vector<TWidgetDesigner*>& ARecords);

private:
    std::vector<std::unique_ptr<TzvlChildChanges>> FRows;
};

} // namespace lmx
