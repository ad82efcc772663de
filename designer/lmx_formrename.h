// lmx_formrename: a designed form renamed in its unit. Its head and body
// blocks take the new name, and so do the identifiers of the unit's code
// that name the form and its class: Form1 and TForm1 become Calc2 and
// TCalc2 in the class declaration, the form variable, AfterCreate and every
// other use, while strings, comments and the unit's own name stay as written.
#pragma once

#include <string>
#include <unordered_set>

class TLMXFile;

namespace lmx {

// Every identifier of the code (outside strings, comments and directives),
// upper-cased.
std::unordered_set<std::string> CodeIdentifiers(const std::string& AText);

// The form's blocks renamed in the model, and outside the blocks every
// identifier AOldName and "T" + AOldName (in any case) becomes ANewName and
// "T" + ANewName; false, and nothing changed, when the unit has no block of
// the form or already has one of the new name.
bool RenameFormInUnit(TLMXFile& AModel, const std::string& AOldName, const std::string& ANewName);

} // namespace lmx
