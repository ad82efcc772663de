// lmx_pascal: values in the spelling of Pascal source, for the lines the
// designer writes and reads back. Nothing here looks at the C locale: the
// decimal separator is always '.'.
#pragma once

#include "zvl_colors.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace lmx {

// ASCII letters only; other bytes (UTF-8 included) stay as they are.
std::string UpperCaseAscii(std::string_view S);
bool SameTextAscii(std::string_view A, std::string_view B);

// A Pascal string constant that compiles and reads back to S: quoted parts
// with every quote doubled, control characters (below 32, and 127) as #NN
// codes joined to them: 'a'#10'b', #13#10, ''.
std::string PascalQuoted(std::string_view S);

// A whole decimal integer: an optional '-', then digits, in 32-bit range.
bool TryReadInt32(std::string_view S, std::int32_t& Value);
// A whole decimal number with '.' as separator and an optional exponent
// (E, an optional sign, digits), as PascalFloat writes it.
bool TryReadFloat(std::string_view S, long double& Value);
// General format, 15 significant digits: "12.5", "0.001", "1E20", "-1.5E-7".
std::string PascalFloat(long double Value);

// Upper-case hex digits of a colour as the colour form writes them: eight
// for a palette colour, else at least six ("80000002", "123456", "FF123456").
std::string ColorDigits(TzvlColor AColor);
// "TzvlColor($" + ColorDigits + ")".
std::string PascalColor(TzvlColor AColor);
// Token readers like those of lmx_formparser (blanks first, the value's run
// removed from S), that also say whether the run was a whole value.
// TakeWholeInteger: '-' and digits. TakeWholeFloat: '-', '.', digits and an
// exponent. TakeColorValue: a type name, '(', a run of '$', digits and hex
// letters, ')'; true only when the run is a number, so a colour constant's
// name (clRed) is not read.
bool TakeWholeInteger(std::string& S, std::int32_t& Value);
bool TakeWholeFloat(std::string& S, long double& Value);
bool TakeColorValue(std::string& S, TzvlColor& Value);

// A Pascal identifier: a letter or '_', then letters, digits and '_'.
bool IsPascalIdentifier(std::string_view S);
// A word Free Pascal reserves in its default and objfpc modes, in any case
// ("begin", "Class", "self").
bool IsReservedWord(std::string_view S);

} // namespace lmx
