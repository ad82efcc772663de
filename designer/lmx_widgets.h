// lmx_widgets: the registry of placeable widget classes, in palette order,
// and the form's own descriptor. RegisterWidgetClasses fills it once at
// start-up; afterwards it does not change. The parser, the writer, the
// design surface, the inspector and the palette all read it.
#pragma once

#include "lmx_widgetclass.h"

#include <functional>
#include <string>
#include <vector>

// The page control's descriptor, with its own design-time popup menu.
class TLMXPageControlWidgetClass : public TLMXWidgetClass {
public:
    using TLMXWidgetClass::TLMXWidgetClass;
    // "Add Tab" and "Delete Tab", both disabled; the caller owns the menu.
    TzvlPopupMenu* CreatePopupMenu(TzvlWidget* AWidget) override;
    TzvlWidget* MenuWidget() const { return FMenuWidget.Get(); }

private:
    TComponentRef<TzvlWidget> FMenuWidget;
};

// The designer's images first, then the form descriptor and the 39 palette
// descriptors. Calling it again rebuilds the table (tests).
void RegisterWidgetClasses();
// Shows the descriptor's queued messages, then appends it; the registry
// owns it from then on.
void RegisterWidgetClass(TLMXWidgetClass* AClass);

// The registry in palette order; it owns its descriptors.
const std::vector<TLMXWidgetClass*>& WidgetClasses();
int WidgetClassCount();
// Raises EListError outside 0..WidgetClassCount()-1.
TLMXWidgetClass* WidgetClassByIndex(int Index);
// Not in the registry (no palette button); null before registration.
TLMXWidgetClass* FormWidgetClass();
// The placeholder for classes the designer does not know; the last entry.
TLMXWidgetClass* CustomWidgetClass();

namespace lmx {

// The descriptor whose class is named AClassName (compared upper-cased),
// searched over the registry; null when none.
TLMXWidgetClass* FindWidgetClass(const std::string& AClassName);

// The class of the placeholder widget, installed by its own unit before
// RegisterWidgetClasses runs.
void SetCustomWidgetType(const zvl::TClassInfo* AInfo);

// Frees the registry and the form descriptor (program end; tests).
void FreeWidgetClasses();

// How the registration messages reach the user: a modal message box unless
// replaced (tests capture the title and text here).
using TRegistrationReport = std::function<void(const std::string& ATitle, const std::string& AText)>;
void SetRegistrationReport(TRegistrationReport AReport);

} // namespace lmx
