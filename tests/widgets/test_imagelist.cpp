/*
 * Checks which images and items an image list frees, keeps or hands over, without needing a
 * window. A counting image class tracks live objects, the tests compare that count with what the
 * list holds, and the fixture requires it to be back at zero after each test. Indexes and
 * insertion order are checked separately, since an item's index need not match its place. The list
 * owns its items and an item owns its image, so freeing the list ends both.
 */
#include "rtl_exceptions.h"
#include "zvl_image.h"
#include "zvl_imagelist.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

namespace {

// Counts live images, so a test sees which ones were freed.
class TCountedImage : public TzvlImage {
public:
    TCountedImage() { ++Live; }
    ~TCountedImage() override { --Live; }
    static inline int Live = 0;
};

TzvlImage* NewImage() { return New<TCountedImage>(); }

// The list holds exactly these indexes, in this insertion order.
void ExpectIndexes(const TzvlImageList& L, const std::vector<std::int32_t>& Indexes)
{
    // The count is compared first, so that items beyond the expected ones are noticed too.
    EXPECT_EQ(L.Count(), int(Indexes.size()));
    for (std::size_t Pos = 0; Pos < Indexes.size(); ++Pos) {
        EXPECT_EQ(L.IndexOfItem(Indexes[Pos]), int(Pos)) << "index " << Indexes[Pos];
        const TzvlImageItem* I = L.Item(Indexes[Pos]);
        // Skips the remaining checks for a missing item, which would dereference null.
        if (!I) continue;
        EXPECT_EQ(I->Index(), Indexes[Pos]);
        EXPECT_EQ(I->ImageList(), &L);
        EXPECT_NE(I->Image(), nullptr);
    }
}

class ImageList : public ::testing::Test {
protected:
    // The counter is static and is not reset, so a leaked image also fails the tests that run
    // after it in the same process. A negative count means one was freed twice.
    void TearDown() override { EXPECT_EQ(TCountedImage::Live, 0) << "images leaked or freed twice"; }
};

TEST_F(ImageList, AddImageStoresUnderTheGivenIndexOrAfterTheLargest)
{
    struct TCase {
        std::vector<std::int32_t> Added;
        std::vector<std::int32_t> Expected;
    };
    // Index -1 asks for the largest index plus one, not for the first gap: after 5 and 2 the next
    // is 6. An empty list has a largest index of -1, so its first image gets 0.
    const TCase Cases[] = {
        {{-1, -1, 7, -1}, {0, 1, 7, 8}},
        {{3, -1}, {3, 4}},
        {{5, 2, -1}, {5, 2, 6}},
        {{1, 1}, {1}},        // replaced: the old item and its image are freed
        {{0, 1, 0}, {1, 0}},  // the replacement goes last in order
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(::testing::PrintToString(C.Added));
        auto* L = New<TzvlImageList>();
        EXPECT_EQ(L->MaxIndex(), -1);
        TzvlImage* Last = nullptr;
        for (std::int32_t Index : C.Added) L->AddImage(Last = NewImage(), Index);
        ExpectIndexes(*L, C.Expected);
        EXPECT_EQ(TCountedImage::Live, L->Count());
        EXPECT_EQ(L->MaxIndex(), *std::max_element(C.Expected.begin(), C.Expected.end()));
        // When the last image was added with -1, its index is the largest one, so it is looked up
        // there.
        EXPECT_EQ(L->Item(C.Added.back() < 0 ? L->MaxIndex() : C.Added.back())->Image(), Last);
        Free(L);
    }
}

TEST_F(ImageList, MissingIndexesAndRemoval)
{
    auto* L = New<TzvlImageList>();
    L->AddImage(NewImage(), 2);
    L->AddImage(NewImage(), 9);
    L->AddImage(nullptr, 4);  // nothing to hold
    EXPECT_EQ(L->Item(5), nullptr);
    EXPECT_EQ(L->Item(4), nullptr);
    EXPECT_EQ(L->IndexOfItem(5), -1);
    L->RemoveIndex(5);
    ExpectIndexes(*L, {2, 9});

    L->RemoveIndex(9);
    ExpectIndexes(*L, {2});
    EXPECT_EQ(TCountedImage::Live, 1);
    EXPECT_EQ(L->MaxIndex(), 2);

    // No index follows the largest one; the refused image stays the caller's.
    L->AddImage(NewImage(), std::numeric_limits<std::int32_t>::max());
    TzvlImage* Refused = NewImage();
    // The next index would overflow 32 bits. The list throws without taking the image, so the test
    // frees it to bring the count back to zero.
    EXPECT_THROW(L->AddImage(Refused, -1), EListError);
    Free(Refused);
    ExpectIndexes(*L, {2, std::numeric_limits<std::int32_t>::max()});
    Free(L);
}

TEST_F(ImageList, AnItemIsNeverHeldTwice)
{
    struct TCase {
        const char* Name;
        std::function<void(TzvlImageList&)> Act;
        std::vector<std::int32_t> Expected;
    };
    // Each case starts from items 0 to 3. An item given a new index keeps its place, and the item
    // that had that index is freed: item 2 moved to 0 leaves {1, 0, 3}. Adding a held image under
    // another index drops its old item and puts the new one last, giving {0, 1, 3, 7}. With -1 a
    // held image keeps its index 2 instead of getting 4.
    const TCase Cases[] = {
        {"stored under a free index", [](TzvlImageList& L) { L.SetItem(5, L.Item(3)); }, {0, 1, 2, 5}},
        {"stored under a used index", [](TzvlImageList& L) { L.SetItem(1, L.Item(3)); }, {0, 2, 1}},
        {"stored where it is", [](TzvlImageList& L) { L.SetItem(3, L.Item(3)); }, {0, 1, 2, 3}},
        {"null item", [](TzvlImageList& L) { L.SetItem(1, nullptr); }, {0, 1, 2, 3}},
        {"index changed to a used one", [](TzvlImageList& L) { L.Item(2)->SetIndex(0); }, {1, 0, 3}},
        {"index changed to a free one", [](TzvlImageList& L) { L.Item(2)->SetIndex(6); }, {0, 1, 6, 3}},
        {"attached to its own list", [](TzvlImageList& L) { L.Item(2)->SetImageList(&L); }, {0, 1, 2, 3}},
        {"detached, then freed by its new owner",
         [](TzvlImageList& L) {
             TzvlImageItem* I = L.Item(2);
             // Detaching hands ownership to the caller, so the item has to be freed here.
             I->SetImageList(nullptr);
             EXPECT_EQ(I->ImageList(), nullptr);
             Free(I);
         },
         {0, 1, 3}},
        {"freed while in the list", [](TzvlImageList& L) { Free(L.Item(1)); }, {0, 2, 3}},
        {"its image added again elsewhere", [](TzvlImageList& L) { L.AddImage(L.Item(2)->Image(), 7); },
         {0, 1, 3, 7}},
        {"its image added again in place", [](TzvlImageList& L) { L.AddImage(L.Item(2)->Image(), 2); },
         {0, 1, 2, 3}},
        {"its image added again without index", [](TzvlImageList& L) { L.AddImage(L.Item(2)->Image(), -1); },
         {0, 1, 2, 3}},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        auto* L = New<TzvlImageList>();
        for (int I = 0; I < 4; ++I) L->AddImage(NewImage(), -1);
        C.Act(*L);
        ExpectIndexes(*L, C.Expected);
        // Equal numbers mean that dropped items took their images with them.
        EXPECT_EQ(TCountedImage::Live, L->Count());
        Free(L);  // every item and image exactly once
    }
}

TEST_F(ImageList, ItemsMoveBetweenListsWithoutBeingFreed)
{
    // Both ways of moving an item must end the same, including freeing the item that already has
    // index 1 in the target.
    for (bool ThroughItem : {true, false}) {
        SCOPED_TRACE(ThroughItem ? "the item's list" : "the target's SetItem");
        auto* A = New<TzvlImageList>();
        auto* B = New<TzvlImageList>();
        A->AddImage(NewImage(), 0);
        A->AddImage(NewImage(), 1);
        B->AddImage(NewImage(), 1);
        TzvlImageItem* Moved = A->Item(1);
        TzvlImage* Image = Moved->Image();
        if (ThroughItem) Moved->SetImageList(B);
        else B->SetItem(1, Moved);
        ExpectIndexes(*A, {0});
        ExpectIndexes(*B, {1});
        EXPECT_EQ(B->Item(1), Moved);
        EXPECT_EQ(Moved->Image(), Image);
        EXPECT_EQ(TCountedImage::Live, 2);  // only B's old image went
        // Freeing the source first shows that it no longer owns the moved item, which B frees
        // next.
        Free(A);
        Free(B);
    }
}

TEST_F(ImageList, AnItemOwnsOneImageAtATime)
{
    auto* Item = New<TzvlImageItem>();
    EXPECT_EQ(Item->Index(), -1);
    EXPECT_EQ(Item->ImageList(), nullptr);
    Item->SetIndex(4);  // outside a list the index is only stored
    TzvlImage* First = NewImage();
    Item->SetImage(First);
    // Setting the same image again must not free it.
    Item->SetImage(First);
    EXPECT_EQ(TCountedImage::Live, 1);
    TzvlImage* Second = NewImage();
    Item->SetImage(Second);
    EXPECT_EQ(TCountedImage::Live, 1);
    EXPECT_EQ(Item->Image(), Second);

    auto* L = New<TzvlImageList>();
    // Joining a list uses the index stored earlier, and from here the list frees the item.
    Item->SetImageList(L);
    ExpectIndexes(*L, {4});
    Free(L);
}

} // namespace
