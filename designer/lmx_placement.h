// lmx_placement: where a new form's class declaration and AfterCreate go in
// a unit that has no new-form markers. A small Pascal scanner reads the unit
// the way Free Pascal does (comments nested by the unit's mode, conditional
// regions, include directives) and offers only places that every choice of
// defines compiles.
#pragma once

#include <cstddef>
#include <string>

namespace lmx {

struct TNewFormPlaces {
    // 0-based byte offsets; npos when there is no sound place, with the
    // reason in DeclWhy or ImplWhy.
    std::size_t Decl = std::string::npos; // before the implementation keyword
    std::size_t Impl = std::string::npos; // before initialization, the main block or the final "end."
    std::string DeclWhy;
    std::string ImplWhy;
};

TNewFormPlaces FindNewFormPlaces(const std::string& Text);

} // namespace lmx
