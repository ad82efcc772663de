#include "rtl_resstr.h"

#include "rtl_sysutils.h"

namespace zvl {
namespace {
// Never destroyed: texts at namespace scope register during static start-up
// in any order of translation units.
std::vector<TResourceString*>& Registry()
{
    static auto* R = new std::vector<TResourceString*>;
    return *R;
}

} // namespace

const std::vector<TResourceString*>& ResourceStrings() { return Registry(); }

TResourceString* FindResourceString(const std::string& Name)
{
    std::string Key = LowerCase(Name);
    for (TResourceString* R : Registry())
        if (R->Name() == Key) return R;
    return nullptr;
}

void ResetResourceStrings()
{
    for (TResourceString* R : Registry()) R->Reset();
}

} // namespace zvl

TResourceString::TResourceString(const char* AUnit, const char* AIdent, const char* ADefault)
    : FName(LowerCase(std::string(AUnit) + "." + AIdent)), FDefault(ADefault), FCurrent(ADefault)
{
    zvl::Registry().push_back(this);
}
