// zvl_imagelist: numbered images for widgets that show one per item (tree
// nodes, list-view rows, the directory dialog's folder). An item owns its
// image; a list owns its items. Indexes are keys, not positions: they may
// have gaps, and no two items of one list share one. An item is in at most
// one list, once, and always knows which.
#pragma once

#include "rtl_object.h"

#include <cstdint>
#include <vector>

class TzvlImage;
class TzvlImageList;

class TzvlImageItem : public TObject {
public:
    TzvlImageItem() = default;
    // Leaves its list (without being freed by it) and frees its image.
    ~TzvlImageItem() override;

    TzvlImage* Image() const { return FImage; }
    // Takes ownership; the previous image is freed.
    void SetImage(TzvlImage* AValue);
    // -1 until it is given one.
    std::int32_t Index() const { return FIndex; }
    // In a list, the item that held the new index is freed first.
    void SetIndex(std::int32_t AValue);
    // The list that holds the item, or null.
    TzvlImageList* ImageList() const { return FImageList; }
    // A list: the item moves into it under its Index (leaving the list it was
    // in, unfreed). Null: the item leaves its list and the caller owns it.
    void SetImageList(TzvlImageList* AValue);

private:
    friend class TzvlImageList;
    TzvlImage* FImage = nullptr;
    std::int32_t FIndex = -1;
    TzvlImageList* FImageList = nullptr;
};

class TzvlImageList : public TObject {
public:
    TzvlImageList() = default;
    // Frees the items from the last to the first, and their images with them.
    ~TzvlImageList() override;

    int Count() const { return static_cast<int>(FItems.size()); }
    // The position (insertion order) of the item with that index, or -1.
    int IndexOfItem(std::int32_t AIndex) const;
    // The item with that index, or null.
    TzvlImageItem* Item(std::int32_t AIndex) const;
    // Stores AItem under AIndex, as the last in order: the item that held
    // AIndex is freed, and AItem leaves the list it was in (this one too)
    // without being freed. Nothing for null or for the item already there.
    void SetItem(std::int32_t AIndex, TzvlImageItem* AItem);
    // Wraps AImage (ownership passes) in a new item stored under AIndex; a
    // negative AIndex takes MaxIndex + 1. An image the list already holds
    // keeps its item, which moves to a non-negative AIndex. Nothing for a
    // null image.
    void AddImage(TzvlImage* AImage, std::int32_t AIndex);
    // Frees the item with that index; nothing when there is none.
    void RemoveIndex(std::int32_t AIndex);
    // The largest index, -1 for an empty list.
    std::int32_t MaxIndex() const;

private:
    friend class TzvlImageItem;
    // Takes the item out without freeing it.
    void Release(TzvlImageItem* AItem);
    void FreeAt(int APos);

    std::vector<TzvlImageItem*> FItems;
};
