// lmx_indent: indentation units and the code-shaping settings.
#include "lmx_indent.h"

namespace {

int GIndentationType = 0;
bool GUseCodeRegions = true;

} // namespace

namespace lmx {

int IndentationType() { return GIndentationType; }
void SetIndentationType(int Value) { GIndentationType = Value; }
bool UseCodeRegions() { return GUseCodeRegions; }
void SetUseCodeRegions(bool Value) { GUseCodeRegions = Value; }

} // namespace lmx

std::string IndentText(int Level)
{
    // Values the settings dialog never writes fall back to the default unit
    // rather than indexing past the table.
    static const char* const Units[2] = {"  ", "\t"};
    const int Type = lmx::IndentationType();
    const std::string Unit = (Type == 1) ? Units[1] : Units[0];
    std::string Result;
    for (int I = 0; I < Level; ++I) Result += Unit;
    return Result;
}
