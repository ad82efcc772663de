/*
 * Finds a name that no other component of an owner holds; ASelf may keep its own. With "Form" and
 * "Form_2" taken by others, "Form_3" results.
 */
#include "app_toolnames.h"

namespace lmx {

std::string FreeComponentName(const TComponent* AOwner, const TComponent* ASelf, const std::string& AName)
{
    if (!AOwner) return AName;
    auto Free = [&](const std::string& N) {
        const TComponent* Other = AOwner->FindComponent(N);
        return !Other || Other == ASelf;
    };
    if (Free(AName)) return AName;
    for (int I = 2;; ++I)
        if (const std::string N = AName + "_" + std::to_string(I); Free(N)) return N;
}

} // namespace lmx
