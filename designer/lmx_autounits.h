// lmx_autounits: the toolkit units the designed forms need, kept in a block
// of the uses clause between "{%units 'Auto-generated GUI code'}" and
// "{%endunits}". Only the clause of the interface (or of a program or
// library) is touched; every byte outside it comes back as it was.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lmx {

constexpr const char* AutoUnitsBegin = "{%units 'Auto-generated GUI code'}";
constexpr const char* AutoUnitsEnd = "{%endunits}";

// The unit a widget class needs ("zvl_button" for "TzvlButton", any case);
// empty for a class no unit is added for.
std::string AutoUnitOf(std::string_view AClassName);

// Rewrites the block for widgets of these classes (in order, repeats
// allowed). A unit the programmer lists (whole name, any case, also inside a
// conditional region) gets no entry. Text without a clause, or with a block
// whose end marker is missing, comes back unchanged.
std::string UpdateAutoUnits(const std::string& AText, const std::vector<std::string>& AClassNames);

// The classes of every designed widget on every form of the running
// designer, those inside containers included, in form and list order.
std::vector<std::string> DesignedWidgetClasses();

// Plugs UpdateAutoUnits over DesignedWidgetClasses into the controller's save.
void InstallAutoUnits();

} // namespace lmx
