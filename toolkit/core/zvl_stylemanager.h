// zvl_stylemanager: the process-wide registry of visual styles by display
// name, and the one style object made from the chosen name ("auto" until a
// choice is made). Selecting a style makes a fresh instance, whose creation
// rewrites the palette and the font aliases, so even selecting the current
// style again restores its colours.
#pragma once

#include "rtl_object.h"

#include <string>
#include <vector>

class TStrings;
class TzvlStyle;

// A style class: makes one new instance (through New, so the final class's
// AfterConstruction has run).
using TzvlStyleClass = TzvlStyle* (*)();

template <class T>
TzvlStyle* NewStyleOf()
{
    return New<T>();
}

class TzvlStyleClassMapping : public TObject {
public:
    TzvlStyleClassMapping(const std::string& AStyleName, TzvlStyleClass AStyleClass)
        : StyleName(AStyleName), StyleClass(AStyleClass)
    {
    }
    std::string StyleName;
    TzvlStyleClass StyleClass;
};

class TzvlStyleManager : public TObject {
public:
    TzvlStyleManager() = default;
    ~TzvlStyleManager() override;

    // Appends; a name registered twice is found at its first registration.
    void RegisterStyle(const std::string& AName, TzvlStyleClass AClass);
    // The first registration whose name matches without ASCII case: the name
    // is kept as the caller spelled it and a new instance replaces the old
    // one. The new instance exists before the old one is freed, and
    // CurrentStyle, when it named the old one (or nothing), names the new one
    // from then on, so it never points at a freed style. Unknown names, and a
    // style whose creation raises, change nothing (the exception passes on).
    bool SelectStyle(const std::string& AName);
    // The instance, made from the current name on first use; null when that
    // name is not registered.
    TzvlStyle* ActiveStyle();
    // A new instance of the first mapping of the name (any case), owned by
    // the caller; null for an unknown name.
    TzvlStyle* CreateStyleInstance(const std::string& AName) const;
    // Frees the instance; CurrentStyle forgets it.
    void FreeStyleInstance();
    // Clears the list, then adds every registered name in registration order.
    void ListStyleNames(TStrings* AList) const;

    const std::string& CurrentStyleName() const { return FCurrentStyleName; }
    int MappingCount() const { return static_cast<int>(FMappings.size()); }
    const TzvlStyleClassMapping* Mappings(int Index) const { return FMappings.at(static_cast<std::size_t>(Index)); }

private:
    const TzvlStyleClassMapping* FindMapping(const std::string& AName) const;

    std::vector<TzvlStyleClassMapping*> FMappings;
    TzvlStyle* FStyleInstance = nullptr;
    std::string FCurrentStyleName = "auto";
};

// The manager, made on first use.
TzvlStyleManager* GetStyleManager();

namespace zvl {

// Frees the manager with its instance and mappings (shut-down of the unit).
void FreeStyleManager();

// Switching at run time: selects the style, makes it the current one and
// repaints at once every window that has a native window (forms, widgets,
// popups, whoever owns them). False, and nothing repainted, for a name that
// is not registered.
bool SwitchStyle(const std::string& AName);

} // namespace zvl
