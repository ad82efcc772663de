// rtl_cast: a checked down-cast for paths run once per widget or per paint.
// A dynamic_cast through the deep widget classes costs hundreds of
// instructions; the windows such a path meets are mostly of one class, so
// the answer for the last class seen is kept, and the next object of that
// class gets it from one type comparison.
#pragma once

#include <cstddef>
#include <type_traits>
#include <typeinfo>

namespace zvl {

template <class T, class S>
T* FastCast(S* P)
{
    static_assert(std::is_polymorphic_v<S>);
    if (!P) return nullptr;
    // For one most-derived class the target part lies at one fixed offset.
    struct TLast {
        const std::type_info* Type = nullptr;
        std::ptrdiff_t Offset = 0;
        bool Is = false;
    };
    static thread_local TLast Last;
    const std::type_info& Type = typeid(*P);
    using TByte = std::conditional_t<std::is_const_v<S>, const char, char>;
    if (Last.Type == &Type)
        return Last.Is ? reinterpret_cast<T*>(reinterpret_cast<TByte*>(P) + Last.Offset) : nullptr;
    T* R = dynamic_cast<T*>(P);
    Last.Type = &Type;
    Last.Is = R != nullptr;
    Last.Offset = R ? reinterpret_cast<const char*>(R) - reinterpret_cast<const char*>(P) : 0;
    return R;
}

} // namespace zvl
