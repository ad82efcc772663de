// lmx_pascal: values in the spelling of Pascal source, for the lines the
// designer writes; lmx_formparser reads them back. Nothing here looks at the
// C locale: the decimal separator is always '.'.
#pragma once

#include "zvl_colors.h"

#include <string>
#include <string_view>

namespace lmx {

// A Pascal string constant that compiles and reads back to S: quoted parts
// with every quote doubled, control characters (below 32, and 127) as #NN
// codes joined to them: 'a'#10'b', #13#10, ''.
std::string PascalQuoted(std::string_view S);

// General format, 15 significant digits: "12.5", "0.001", "1E20", "-1.5E-7".
std::string PascalFloat(long double Value);

// Upper-case hex digits of a colour as the colour form writes them: eight
// for a palette colour, else at least six ("80000002", "123456", "FF123456").
std::string ColorDigits(TzvlColor AColor);
// "TzvlColor($" + ColorDigits + ")".
std::string PascalColor(TzvlColor AColor);

} // namespace lmx
