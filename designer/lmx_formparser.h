// lmx_formparser: reading the designer's generated Pascal statements back.
//
// The token readers work on a plain text variable: each removes what it read
// from the front of the text and leaves the rest for the next one. None of
// them reads past the end of the text, and only TakeBoolean ever raises.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Removes leading tabs, line feeds, carriage returns and spaces.
void SkipBlanks(std::string& S);

// After the blanks: removes Symbol and gives true when the text starts with
// it (exact, case-sensitive); otherwise gives false.
bool TakeSymbol(std::string& S, std::string_view Symbol);

// After the blanks: the longest run of letters, digits and underscores (may
// be empty, may start with a digit).
std::string TakeIdentifier(std::string& S);

// After the blanks: the longest run of '-' and digits as a 32-bit integer;
// 0 when the run is not one (empty, "-", "1-2", out of range). The run is
// removed either way.
std::int32_t TakeInteger(std::string& S);

// After the blanks: the longest run of '-', '.' and digits as a number with
// '.' as the decimal separator; 0 when the run is not one.
double TakeFloat(std::string& S);

// After the blanks: "TRUE" or "FALSE" in any case. Raises EConvertError
// "Failed to parse Boolean value <rest>" for anything else.
bool TakeBoolean(std::string& S);

// A Pascal string expression: quoted parts ('' stands for one quote), #n
// character codes (byte n; '?' when n is missing or above 255), joined by
// blanks and '+'. Stops at the first other character outside quotes, then
// skips the blanks after it. Anything else reads as empty text.
std::string TakeString(std::string& S);

// A colour: an optional type name and '(' , a run of '$', digits and hex
// letters ('$' for hexadecimal, the lower 32 bits kept), an optional ')'.
// $80000001 when the run is not a number.
std::uint32_t TakeColor(std::string& S);
