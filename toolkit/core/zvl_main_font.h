// zvl_main_font: the fonts widgets hold, the resources they share and the
// font aliases a style defines. A widget keeps a description and asks the
// application for a font made from it; fonts of the same resolved
// description share one open resource, counted by the fonts using it.
#pragma once

#include "zvl_interface.h"

#include <cstdint>
#include <string>
#include <vector>

class TStringList;

class TzvlFontResource : public TzvlFontResourceImpl {
    using Base = TzvlFontResourceImpl;

public:
    explicit TzvlFontResource(const std::string& AFontDesc);
    ~TzvlFontResource() override;

    // The resolved description the resource was opened with.
    const std::string& FontDesc() const { return FFontDesc; }
    // The number of fonts using it.
    std::int32_t ShareCount() const { return FShareCount; }

private:
    friend class TzvlFont;
    std::string FFontDesc;
    std::int32_t FShareCount = 0;
};

class TzvlFont : public TzvlFontBase {
    using Base = TzvlFontBase;

public:
    // Takes one share of AResource.
    TzvlFont(const std::string& AFontDesc, TzvlFontResource* AResource);
    // Gives the share back; the last one frees the resource.
    ~TzvlFont() override;

    TzvlFontResource* Resource() const { return static_cast<TzvlFontResource*>(FontRes()); }
};

// One font alias: the name in the case it was first defined with.
struct TNamedFontItem {
    std::string FontName;
    std::string FontDesc;
};

// Replaces the description of the alias of that name (case ignored), or
// appends a new alias.
void DefineFontAlias(const std::string& AName, const std::string& AFontDesc);
// The description of the alias (case ignored); BaseFontDesc when none.
std::string LookupFontAlias(const std::string& AName);
// "#Name=Description" per alias in definition order, owned by the caller;
// null when no alias exists.
TStringList* ListFontAliases();

namespace zvl {

// The alias list lives from the application's initialisation to its
// destruction; a definition made before then creates it.
void CreateFontAliasList();
void FreeFontAliasList();
const std::vector<TNamedFontItem>& FontAliases();

// The shared resources, in the order they were opened.
const std::vector<TzvlFontResource*>& FontCache();
// The application's AcquireFont: null when the font cannot be opened.
TzvlFont* AcquireFont(const std::string& AFontDesc);
// At the application's end: every resource still shared closes its font
// and leaves the cache; it goes with its last font.
void FreeFontCache();

} // namespace zvl
