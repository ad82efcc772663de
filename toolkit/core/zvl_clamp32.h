// zvl_clamp32: pixel arithmetic done in 64 bits (long lists, deep trees,
// large streams) brought back into the 32-bit coordinates the canvas takes.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace zvl {

// V saturated at the ends of the 32-bit range.
inline std::int32_t Clamp32(std::int64_t V)
{
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(V, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

} // namespace zvl
