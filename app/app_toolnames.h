// app_toolnames: names for tool windows that may be open several times under
// one owner, where component names must stay unique.
#pragma once

#include "rtl_object.h"

#include <string>

namespace lmx {

// AName while the owner has no other component of that name, else the first
// free one of AName_2, AName_3, ...
std::string FreeComponentName(const TComponent* AOwner, const TComponent* ASelf, const std::string& AName);

} // namespace lmx
