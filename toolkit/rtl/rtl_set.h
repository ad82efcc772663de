// rtl_set: Pascal's small sets over an enumeration, as a bit mask.
// Enumerations used here must have values 0..31 (one 32-bit word, as the
// toolkit's records lay sets out).
#pragma once

#include <cstdint>
#include <initializer_list>

template <typename E>
class TSet {
public:
    constexpr TSet() = default;
    constexpr TSet(std::initializer_list<E> Items)
    {
        for (E I : Items) FBits |= Bit(I);
    }
    static constexpr TSet FromBits(std::uint32_t Bits)
    {
        TSet S;
        S.FBits = Bits;
        return S;
    }

    constexpr bool Contains(E I) const { return (FBits & Bit(I)) != 0; }
    constexpr bool Empty() const { return FBits == 0; }
    constexpr std::uint32_t Bits() const { return FBits; }
    constexpr void Include(E I) { FBits |= Bit(I); }
    constexpr void Exclude(E I) { FBits &= ~Bit(I); }

    constexpr TSet operator+(TSet O) const { return FromBits(FBits | O.FBits); }
    constexpr TSet operator-(TSet O) const { return FromBits(FBits & ~O.FBits); }
    constexpr TSet operator*(TSet O) const { return FromBits(FBits & O.FBits); }
    constexpr TSet& operator+=(TSet O) { FBits |= O.FBits; return *this; }
    constexpr TSet& operator-=(TSet O) { FBits &= ~O.FBits; return *this; }
    constexpr bool operator==(const TSet&) const = default;

private:
    static constexpr std::uint32_t Bit(E I) { return std::uint32_t(1) << (static_cast<unsigned>(I) & 31u); }
    std::uint32_t FBits = 0;
};
