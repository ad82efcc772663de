/*
 * Keeps keys in a vector ordered by a 32-bit hash, so both adding and finding start with a binary
 * search on the hash. Different keys may share a hash, so Find compares the texts within the run
 * of equal hashes. HashOf and SameKey must treat case alike, or equal keys would land in places
 * where Find never looks.
 */
#include "zvl_stringhashlist.h"

#include "rtl_exceptions.h"
#include "rtl_sysutils.h"

TStringHashList::TStringHashList(bool ACaseSensitive) : FCaseSensitive(ACaseSensitive) {}

std::uint32_t TStringHashList::HashOf(const std::string& Key) const
{
    // Starts from the length and adds each byte shifted by its position modulo 32, wrapping on
    // overflow. "AB" gives 2 + 65 + (66 << 1) = 199, and so does "ab" when case is ignored.
    std::uint32_t H = static_cast<std::uint32_t>(Key.size());
    for (std::size_t P = Key.size(); P-- > 0;) {
        unsigned char B = static_cast<unsigned char>(Key[P]);
        if (!FCaseSensitive) B = static_cast<unsigned char>(UpCase(static_cast<char>(B)));
        H += static_cast<std::uint32_t>(B) << (P % 32);
    }
    return H;
}

bool TStringHashList::SameKey(const std::string& A, const std::string& B) const
{
    if (A.size() != B.size()) return false;
    return FCaseSensitive ? A == B : SameText(A, B);
}

int TStringHashList::Add(const std::string& S, void* ItemData)
{
    std::uint32_t H = HashOf(S);
    int Lo = 0, Hi = Count() - 1;
    while (Lo <= Hi) {
        int Mid = (Lo + Hi) / 2;
        // Equal hashes send the search left, so Lo ends at the first of them: adding 7 to 5, 7, 7,
        // 9 inserts at index 1.
        if (H > FItems[static_cast<std::size_t>(Mid)].HashValue)
            Lo = Mid + 1;
        else
            Hi = Mid - 1;
    }
    FItems.insert(FItems.begin() + Lo, TStringHashItem{H, S, ItemData});
    return Lo;
}

int TStringHashList::Find(const std::string& S) const
{
    std::uint32_t H = HashOf(S);
    int Lo = 0, Hi = Count() - 1;
    while (Lo <= Hi) {
        int Mid = (Lo + Hi) / 2;
        std::uint32_t MidHash = FItems[static_cast<std::size_t>(Mid)].HashValue;
        if (H > MidHash) {
            Lo = Mid + 1;
        } else if (H < MidHash) {
            Hi = Mid - 1;
        } else {
            // Equal hashes sit side by side around Mid.
            auto At = [&](int I) -> const TStringHashItem& { return FItems[static_cast<std::size_t>(I)]; };
            // Of repeated keys, the one the search happens to hit wins, not the oldest or newest.
            if (SameKey(At(Mid).Key, S)) return Mid;
            for (int I = Mid - 1; I >= 0 && At(I).HashValue == H; --I)
                if (SameKey(At(I).Key, S)) return I;
            for (int I = Mid + 1; I < Count() && At(I).HashValue == H; ++I)
                if (SameKey(At(I).Key, S)) return I;
            return -1;
        }
    }
    return -1;
}

void* TStringHashList::Data(const std::string& S) const
{
    int I = Find(S);
    // A key stored with null data looks the same as a missing key; Find tells them apart.
    return I < 0 ? nullptr : FItems[static_cast<std::size_t>(I)].Data;
}

void TStringHashList::Clear() { FItems.clear(); }

const TStringHashItem& TStringHashList::Items(int Index) const
{
    if (Index < 0 || Index >= Count())
        throw EListError("List index (" + std::to_string(Index) + ") out of bounds");
    return FItems[static_cast<std::size_t>(Index)];
}
