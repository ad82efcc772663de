/*
 * Keeps images under integer keys and settles who frees what. Both classes hold a link to the
 * other side: the list has a vector of items, and each item points back to its list. SetItem is
 * where an item joins a list; Release takes one out alive, while FreeAt takes one out and destroys
 * it. Both clear the back pointer, which the item's destructor relies on.
 */
#include "zvl_imagelist.h"

#include "rtl_exceptions.h"
#include "zvl_image.h"

#include <algorithm>
#include <limits>

TzvlImageItem::~TzvlImageItem()
{
    // Without this the list would keep a pointer to a dead item. When FreeAt does the freeing, the
    // pointer is already null and this step is skipped.
    if (FImageList) FImageList->Release(this);
    Free(FImage);
}

void TzvlImageItem::SetImage(TzvlImage* AValue)
{
    if (FImage == AValue) return;
    Free(FImage);
    FImage = AValue;
}

void TzvlImageItem::SetIndex(std::int32_t AValue)
{
    if (FIndex == AValue) return;
    // Cannot hit this item, whose index differs from AValue here. Moving item 3 to 5 frees the old
    // holder of 5.
    if (FImageList) FImageList->RemoveIndex(AValue);
    FIndex = AValue;
}

void TzvlImageItem::SetImageList(TzvlImageList* AValue)
{
    if (AValue) AValue->SetItem(FIndex, this);
    else if (FImageList) FImageList->Release(this);
}

TzvlImageList::~TzvlImageList()
{
    while (!FItems.empty()) FreeAt(Count() - 1);
}

int TzvlImageList::IndexOfItem(std::int32_t AIndex) const
{
    for (int I = 0; I < Count(); ++I)
        if (FItems[std::size_t(I)]->FIndex == AIndex) return I;
    return -1;
}

TzvlImageItem* TzvlImageList::Item(std::int32_t AIndex) const
{
    const int Pos = IndexOfItem(AIndex);
    return Pos < 0 ? nullptr : FItems[std::size_t(Pos)];
}

void TzvlImageList::SetItem(std::int32_t AIndex, TzvlImageItem* AItem)
{
    if (!AItem) return;
    const int Pos = IndexOfItem(AIndex);
    // Has to come before FreeAt, which would otherwise destroy the very item being stored.
    if (Pos >= 0 && FItems[std::size_t(Pos)] == AItem) return;
    if (Pos >= 0) FreeAt(Pos);
    // An item already in a list, this one included, moves rather than being
    // held twice (and freed twice).
    if (AItem->FImageList) AItem->FImageList->Release(AItem);
    AItem->FIndex = AIndex;
    AItem->FImageList = this;
    FItems.push_back(AItem);
}

void TzvlImageList::AddImage(TzvlImage* AImage, std::int32_t AIndex)
{
    if (!AImage) return;
    // An image given again keeps its item: two items owning one image would
    // free it twice, and replacing its own item would free it under us.
    const auto Held = std::find_if(FItems.begin(), FItems.end(), [&](auto* I) { return I->FImage == AImage; });
    if (Held != FItems.end()) {
        if (AIndex >= 0) SetItem(AIndex, *Held);
        return;
    }
    if (AIndex < 0) {
        const std::int32_t Max = MaxIndex();
        // Checked before the item is made, so a throw leaves the list unchanged and the image with
        // the caller.
        if (Max == std::numeric_limits<std::int32_t>::max()) throw EListError("Image list index out of range");
        // Keys 0 and 4 give 5; an empty list gives 0.
        AIndex = Max + 1;
    }
    TzvlImageItem* Item = New<TzvlImageItem>();
    Item->FImage = AImage;
    SetItem(AIndex, Item);
}

void TzvlImageList::RemoveIndex(std::int32_t AIndex)
{
    const int Pos = IndexOfItem(AIndex);
    if (Pos >= 0) FreeAt(Pos);
}

std::int32_t TzvlImageList::MaxIndex() const
{
    std::int32_t Result = -1;
    for (const TzvlImageItem* I : FItems) Result = std::max(Result, I->FIndex);
    return Result;
}

void TzvlImageList::Release(TzvlImageItem* AItem)
{
    const auto It = std::find(FItems.begin(), FItems.end(), AItem);
    if (It != FItems.end()) FItems.erase(It);
    AItem->FImageList = nullptr;
}

void TzvlImageList::FreeAt(int APos)
{
    TzvlImageItem* Item = FItems[std::size_t(APos)];
    FItems.erase(FItems.begin() + APos);
    // Cleared before Free so that the destructor does not call Release on the list again.
    Item->FImageList = nullptr;
    Free(Item);
}
