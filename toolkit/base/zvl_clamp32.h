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

// The largest extent an X window can have. A margin, row, column or tab size
// beyond it shows nothing more; kept below it, published sizes (which users
// may type as any number) keep the layout's sums inside 32 bits.
constexpr std::int32_t MaxExtent = 32767;

inline std::int32_t ClampExtent(std::int32_t V) { return std::clamp(V, -MaxExtent, MaxExtent); }

} // namespace zvl
