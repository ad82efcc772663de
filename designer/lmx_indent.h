// lmx_indent: the indentation of every line the designer generates, and the
// two "Options" settings that shape generated code. The settings live here as
// plain globals until the designer's settings object exists; generated code
// reads them at every use, so a changed setting applies to the next line.
#pragma once

#include <string>

namespace lmx {

// IndentationType: 0 indents by two spaces, 1 by one tab. Any other value
// indents by two spaces. Default 0.
int IndentationType();
void SetIndentationType(int Value);

// UseCodeRegions: whether a new form's AfterCreate gets the fold-region
// comment lines. Default true.
bool UseCodeRegions();
void SetUseCodeRegions(bool Value);

} // namespace lmx

// The selected indentation unit repeated Level times; empty for Level 0 or below.
std::string IndentText(int Level);
