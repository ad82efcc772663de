// zvl_stringhashlist: a list of keys kept sorted by a cheap hash, for the
// catalogue lookups. Keys may repeat; the list does not own its data.
#pragma once

#include "rtl_object.h"

#include <cstdint>
#include <string>
#include <vector>

struct TStringHashItem {
    std::uint32_t HashValue = 0;
    std::string Key;
    void* Data = nullptr;
};

class TStringHashList : public TObject {
public:
    explicit TStringHashList(bool ACaseSensitive);

    // Inserts before any items of equal hash; returns the new item's index.
    int Add(const std::string& S, void* ItemData);
    // Index of an item with that key, or -1.
    int Find(const std::string& S) const;
    // The data of an item with that key, or nullptr.
    void* Data(const std::string& S) const;
    void Clear();

    int Count() const { return static_cast<int>(FItems.size()); }
    const TStringHashItem& Items(int Index) const;
    bool CaseSensitive() const { return FCaseSensitive; }

    std::uint32_t HashOf(const std::string& Key) const;

private:
    bool SameKey(const std::string& A, const std::string& B) const;

    std::vector<TStringHashItem> FItems;
    bool FCaseSensitive = false;
};
