/*
 * Implements a scrolling list view with columns, a header row and single or multiple selection.
 * Items live in a collection that several views can share: a changed item tells the collection,
 * the collection tells its viewers, and a view then adjusts its focus row, shift anchor and
 * selection where needed and repaints. Columns are counted shares that may sit in more than one
 * column list. Mouse handling turns pointer positions into rows and columns through the geometry
 * methods, and both mouse and keys end in the selection methods, which fire OnSelectionChanged.
 * Event handlers may free the view, so several input methods hold a TComponentRef to it and test
 * that before going on.
 */
#include "zvl_listview.h"

#include "rtl_exceptions.h"
#include "zvl_clamp32.h"
#include "zvl_imagelist.h"
#include "zvl_scrollbar.h"
#include "zvl_style.h"
#include "zvl_widgetsupport.h"

#include <algorithm>

using zvl::Clamp32;

namespace {

// Set as the scroll step of both bars; the left and right keys move the columns by the same
// amount.
constexpr std::int32_t ListViewScrollStep = 18;
// How close to a column border the pointer must be to drag it.
constexpr std::int32_t BorderReach = 5;

} // namespace

// ---- Sub-items -------------------------------------------------------------

std::string TzvlListViewSubItems::Get(int Index) const
{
    CheckIndex(Index);
    return FRecs[Index].Text;
}

void TzvlListViewSubItems::Put(int Index, const std::string& S)
{
    CheckIndex(Index);
    FRecs[Index].Text = S;
}

TObject* TzvlListViewSubItems::Objects(int Index) const
{
    CheckIndex(Index);
    return FRecs[Index].Object;
}

void TzvlListViewSubItems::PutObject(int Index, TObject* AObject)
{
    CheckIndex(Index);
    FRecs[Index].Object = AObject;
    Changed();
}

void TzvlListViewSubItems::Insert(int Index, const std::string& S) { InsertObject(Index, S, nullptr); }

void TzvlListViewSubItems::InsertObject(int Index, const std::string& S, TObject* AObject)
{
    // Index == Count() is allowed here and appends, which is why this does not use CheckIndex.
    if (Index < 0 || Index > Count()) IndexError(Index);
    // A new sub-item starts with image index -1.
    FRecs.insert(FRecs.begin() + Index, TzvlLVSubitemRec{S, AObject, -1});
    Changed();
}

int TzvlListViewSubItems::AddObject(const std::string& S, TObject* AObject)
{
    InsertObject(Count(), S, AObject);
    return Count() - 1;
}

void TzvlListViewSubItems::Delete(int Index)
{
    CheckIndex(Index);
    FRecs.erase(FRecs.begin() + Index);
}

void TzvlListViewSubItems::Clear() { FRecs.clear(); }

void TzvlListViewSubItems::Exchange(int Index1, int Index2)
{
    CheckIndex(Index1);
    CheckIndex(Index2);
    std::swap(FRecs[Index1], FRecs[Index2]);
}

void TzvlListViewSubItems::Move(int CurIndex, int NewIndex)
{
    // Equal indexes return before the range check, so such a call does not raise even when the
    // index is outside the list.
    if (CurIndex == NewIndex) return;
    CheckIndex(CurIndex);
    CheckIndex(NewIndex);
    // The record is copied out first, because the erase destroys it. NewIndex is the place in the
    // finished list: moving 0 to 2 in a, b, c erases a, leaving b, c, and inserting at 2 gives b,
    // c, a.
    TzvlLVSubitemRec R = FRecs[CurIndex];
    FRecs.erase(FRecs.begin() + CurIndex);
    FRecs.insert(FRecs.begin() + NewIndex, std::move(R));
}

std::int32_t TzvlListViewSubItems::ImageIndex(int Index) const
{
    CheckIndex(Index);
    return FRecs[Index].ImageIndex;
}

void TzvlListViewSubItems::SetImageIndex(int Index, std::int32_t Value)
{
    CheckIndex(Index);
    if (FRecs[Index].ImageIndex == Value) return;
    FRecs[Index].ImageIndex = Value;
    Changed();
}

// Passes the change up the chain: sub-items to item, item to collection, collection to its
// viewers. Without an item there is nobody to tell.
void TzvlListViewSubItems::Changed()
{
    if (FItem) FItem->Changed();
}

// ---- Item ------------------------------------------------------------------

TzvlLVItem::~TzvlLVItem() { Free(FSubItems); }

void TzvlLVItem::SetImageIndex(std::int32_t Value)
{
    if (FImageIndex == Value) return;
    FImageIndex = Value;
    Changed();
}

// The list is created on first use, so an item without sub-items costs nothing extra. The item
// owns it and frees it.
TzvlListViewSubItems* TzvlLVItem::SubItems()
{
    if (!FSubItems) FSubItems = New<TzvlListViewSubItems>(this);
    return FSubItems;
}

void TzvlLVItem::Changed()
{
    if (FItems) FItems->ItemChanged(this);
}

// ---- Item collection -------------------------------------------------------

TzvlLVItems::~TzvlLVItems()
{
    // Frees the items from last to first, the reverse of their order in the list.
    for (auto It = FItems.rbegin(); It != FItems.rend(); ++It) Free(*It);
}

TzvlLVItem* TzvlLVItems::Item(std::int32_t AIndex) const
{
    if (AIndex < 0 || AIndex >= Count()) throw EListError("List index (" + std::to_string(AIndex) + ") out of bounds");
    return FItems[AIndex];
}

// Tries the neighbourhood of the last hit before searching from the start, which makes walking
// through a long list cheap. Returns -1 for an item that is not in the collection.
std::int32_t TzvlLVItems::IndexOf(const TzvlLVItem* AItem) const
{
    const std::int32_t C = FCachedIndex, N = Count();
    // The shortcut is used past row 100, where a full search starts to cost, and needs C + 1 to be
    // a valid row. With 500 items and C at 200 it tests 199, 200 and 201. A cache made stale by an
    // insert or delete does no harm, since the pointers are compared.
    if (C > 100 && C < N - 2) {
        for (std::int32_t I = C - 1; I <= C + 1; ++I)
            if (FItems[I] == AItem) return FCachedIndex = I;
    }
    const auto It = std::find(FItems.begin(), FItems.end(), AItem);
    FCachedIndex = It == FItems.end() ? -1 : static_cast<std::int32_t>(It - FItems.begin());
    return FCachedIndex;
}

template <class F>
void TzvlLVItems::Tell(F&& Call)
{
    // A viewer may leave while being told.
    const std::vector<IzvlLVItemsViewer*> Viewers = FViewers;
    // Walks the copy but calls a viewer only while it is still registered, so one that was removed
    // by an earlier viewer's reaction is skipped.
    for (IzvlLVItemsViewer* V : Viewers)
        if (std::find(FViewers.begin(), FViewers.end(), V) != FViewers.end()) Call(V);
}

TzvlLVItem* TzvlLVItems::Add() { return Insert(Count()); }

// An index out of range is pulled in rather than refused: with 3 items, -5 inserts at the front
// and 99 appends. The item is in the list before the viewers are told, so they see the new count.
TzvlLVItem* TzvlLVItems::Insert(std::int32_t AIndex)
{
    AIndex = std::clamp(AIndex, 0, Count());
    auto* Item = New<TzvlLVItem>(this);
    FItems.insert(FItems.begin() + AIndex, Item);
    Tell([AIndex](IzvlLVItemsViewer* V) { V->ItemAdded(AIndex); });
    return Item;
}

// Three steps in a fixed order: out of the list, viewers told, item freed. Viewers see the reduced
// count but may still use the pointer they are given as a key.
void TzvlLVItems::Delete(std::int32_t AIndex)
{
    TzvlLVItem* Item = this->Item(AIndex);
    FItems.erase(FItems.begin() + AIndex);
    // Viewers drop the item from their selections before it goes.
    Tell([Item, AIndex](IzvlLVItemsViewer* V) { V->ItemDeleted(Item, AIndex); });
    Free(Item);
}

void TzvlLVItems::Clear()
{
    std::vector<TzvlLVItem*> Gone;
    // The items are moved aside so that viewers, when told, already find an empty collection while
    // the old pointers are still valid. They are freed after that.
    Gone.swap(FItems);
    FCachedIndex = -1;
    Tell([](IzvlLVItemsViewer* V) { V->ItemsCleared(); });
    for (auto It = Gone.rbegin(); It != Gone.rend(); ++It) Free(*It);
}

void TzvlLVItems::AddViewer(IzvlLVItemsViewer* AViewer)
{
    if (AViewer && std::find(FViewers.begin(), FViewers.end(), AViewer) == FViewers.end()) FViewers.push_back(AViewer);
}

// The viewers own the collection together: when the last one leaves, it frees itself. The caller
// must not use it after this call unless another viewer is known to remain.
void TzvlLVItems::RemoveViewer(IzvlLVItemsViewer* AViewer)
{
    const auto It = std::find(FViewers.begin(), FViewers.end(), AViewer);
    if (It == FViewers.end()) return;
    FViewers.erase(It);
    if (FViewers.empty()) Free(this);
}

// An item that is not in the list is ignored, so no viewer is told of row -1.
void TzvlLVItems::ItemChanged(TzvlLVItem* AItem)
{
    const std::int32_t I = IndexOf(AItem);
    if (I < 0) return;
    Tell([I](IzvlLVItemsViewer* V) { V->ItemChanged(I); });
}

// ---- Columns ---------------------------------------------------------------

TzvlLVColumns::~TzvlLVColumns()
{
    // Cut off from the view first, because Clear deletes column by column and each Delete would
    // otherwise ask the view to redraw.
    FListView = nullptr;
    Clear();
}

TzvlLVColumn* TzvlLVColumns::Column(std::int32_t AIndex) const
{
    if (AIndex < 0 || AIndex >= Count()) throw EListError("List index (" + std::to_string(AIndex) + ") out of bounds");
    return FColumns[AIndex];
}

std::int32_t TzvlLVColumns::IndexOf(const TzvlLVColumn* AColumn) const
{
    const auto It = std::find(FColumns.begin(), FColumns.end(), AColumn);
    return It == FColumns.end() ? -1 : static_cast<std::int32_t>(It - FColumns.begin());
}

TzvlLVColumn* TzvlLVColumns::Add()
{
    auto* C = New<TzvlLVColumn>(this);
    AddColumn(C);
    return C;
}

// Counts one share for this list, which Delete gives back. A column added to two lists has a count
// of 2 and outlives the first of them.
void TzvlLVColumns::AddColumn(TzvlLVColumn* AColumn)
{
    if (!AColumn) return;
    ++AColumn->FShareCount;
    FColumns.push_back(AColumn);
    Repaint();
}

void TzvlLVColumns::Delete(std::int32_t AIndex)
{
    TzvlLVColumn* C = Column(AIndex);
    FColumns.erase(FColumns.begin() + AIndex);
    // The last share frees the column. If others remain, a column that pointed back to this list
    // loses that pointer, so it does not refer to a list it has left.
    if (--C->FShareCount < 1) Free(C);
    else if (C->FColumns == this) C->FColumns = nullptr;
    Repaint();
}

void TzvlLVColumns::Clear()
{
    while (!FColumns.empty()) Delete(Count() - 1);
}

void TzvlLVColumns::Repaint()
{
    if (FListView) FListView->Redraw();
}

// ---- View: construction and properties -------------------------------------

TzvlListView::TzvlListView(TComponent* AOwner) : TzvlWidget(AOwner)
{
    // The size is set before the bars and collections exist. Items and columns start empty, and
    // the view registers itself as the collection's first viewer.
    InitSize(120, 80);
    SetFocusable(true);
    FVScrollBar = New<TzvlScrollBar>(this);
    FVScrollBar->SetOrientation(orVertical);
    FHScrollBar = New<TzvlScrollBar>(this);
    FHScrollBar->SetOrientation(orHorizontal);
    for (TzvlScrollBar* B : {FVScrollBar, FHScrollBar}) {
        B->SetScrollStep(ListViewScrollStep);
        B->SetMax(0);
        B->SetPosition(0);
        B->OnScroll = [this](TObject*, std::int32_t) { Redraw(); };
    }
    FColumns = New<TzvlLVColumns>(this);
    FItems = New<TzvlLVItems>();
    FItems->AddViewer(this);
    // The width comes from the vertical bar as created, and the horizontal bar's height is made to
    // match, so the two stay equally thick.
    FScrollBarWidth = FVScrollBar->Width();
    FHScrollBar->SetHeight(FScrollBarWidth);
}

TzvlListView::~TzvlListView()
{
    // Leaving the collection frees it when this was its last viewer; a collection shared with
    // another view lives on. The column list is freed here in either case, and its columns go with
    // it unless another list shares them.
    FItems->RemoveViewer(this);
    FItems = nullptr;
    FSelection.clear();
    FSavedSelection.clear();
    Free(FColumns);
    FColumns = nullptr;
}

void TzvlListView::SetImageList(TImageLists& ALists, int AState, TzvlImageList* Value)
{
    if (ALists[AState] == Value) return;
    ALists[AState] = Value;
    if (HasNativeWindow()) Redraw();
}

void TzvlListView::SetShowFocusRect(bool Value) { ChangeAndRedraw(FShowFocusRect, Value); }

void TzvlListView::SetShowHeaders(bool Value) { ChangeAndRedraw(FShowHeaders, Value); }

// Accepts -1 for no focus row and 0 to Count - 1; other values are ignored rather than clamped.
// The selection is not touched.
void TzvlListView::SetItemIndex(std::int32_t Value)
{
    if (Value >= -1 && Value < FItems->Count()) FItemIndex = Value;
}

void TzvlListView::SetScrollBarWidth(std::int32_t Value)
{
    Value = zvl::ClampExtent(Value);
    FScrollBarWidth = Value;
    FVScrollBar->SetWidth(Value);
    FHScrollBar->SetHeight(Value);
}

void TzvlListView::SetItems(TzvlLVItems* Value)
{
    if (!Value || Value == FItems) return;
    // Join the new one first: leaving the old may free it.
    Value->AddViewer(this);
    TzvlLVItems* Old = FItems;
    FItems = Value;
    // The selections hold pointers into the old collection, so they are emptied before leaving it
    // may free those items. No OnSelectionChanged is fired for this.
    FSelection.clear();
    FSavedSelection.clear();
    FItemIndex = -1;
    FShiftAnchor = -1;
    Old->RemoveViewer(this);
    Redraw();
}

// The cast is unchecked: GetCanvas() has to deliver a TzvlCanvas.
TzvlCanvas* TzvlListView::ViewCanvas() const { return static_cast<TzvlCanvas*>(GetCanvas()); }

std::int32_t TzvlListView::LineHeight() const
{
    TzvlStyle* S = CurrentStyle();
    return S && S->NormalFont() ? S->NormalFont()->GetLineHeight() : 0;
}

// ---- Geometry --------------------------------------------------------------

TzvlRect TzvlListView::GetClientArea() const
{
    TzvlRect R;
    R.Init(2, 2, 0, 0);
    R.SetRightEdge(Width() - 2);
    R.SetBottomEdge(Height() - 2);
    return R;
}

// The height left for rows: 2 pixels of border at the top and bottom, the header if shown and the
// horizontal bar if visible are taken off. It can be negative in a very low view, so callers that
// divide or page must allow for that.
std::int32_t TzvlListView::VisibleHeight() const
{
    std::int32_t H = Height() - 4 - (FShowHeaders ? HeaderHeight() : 0);
    if (FHScrollBar->Visible()) H -= FHScrollBar->Height();
    return H;
}

// An auto-expanding column takes what the other visible columns leave, but never less than its own
// width. In a view 300 wide with others of 80 and 120, one of width 50 gets 100; in a view 220
// wide only 20 would be left, so it keeps 50. The others count with their plain Width, so two
// auto-expanding columns do not call each other endlessly.
std::int32_t TzvlListView::EffectiveWidth(const TzvlLVColumn* AColumn) const
{
    if (!AColumn->AutoExpand()) return AColumn->Width();
    std::int64_t Others = 0;
    for (std::int32_t I = 0; I < FColumns->Count(); ++I) {
        const TzvlLVColumn* C = FColumns->Column(I);
        if (C != AColumn && C->Visible()) Others += C->Width();
    }
    return std::max(AColumn->Width(), Clamp32(Width() - Others));
}

// Hidden columns take no room. The sum is kept in 64 bits and clamped at the end, so large widths
// cannot overflow it.
std::int32_t TzvlListView::TotalColumnWidth() const
{
    std::int64_t Total = 0;
    for (std::int32_t I = 0; I < FColumns->Count(); ++I) {
        const TzvlLVColumn* C = FColumns->Column(I);
        if (C->Visible()) Total += EffectiveWidth(C);
    }
    return Clamp32(Total);
}

// The inverse of ItemRect. With rows 20 high, position 30 and the header ending at 22, y 52 gives
// (52 + 30 - 22) / 20 = row 3. ItemHeight() must not be 0. Returns -1 on the header and below the
// last row.
std::int32_t TzvlListView::ItemIndexAt(std::int32_t Y) const
{
    if (OnHeaderRow(Y)) return -1;
    const std::int64_t Offset = std::int64_t(Y) + FVScrollBar->Position() - HeaderBottom();
    // Division rounds towards zero, so an offset of -5 would otherwise come out as row 0.
    if (Offset < 0) return -1;
    const std::int64_t Row = Offset / ItemHeight();
    return Row < FItems->Count() ? static_cast<std::int32_t>(Row) : -1;
}

TzvlLVItem* TzvlListView::ItemAt(std::int32_t X, std::int32_t Y) const
{
    const std::int32_t Row = ItemIndexAt(Y);
    if (Row < 0) return nullptr;
    if (std::int64_t(X) + FHScrollBar->Position() - 2 > TotalColumnWidth()) return nullptr;
    return FItems->Item(Row);
}

// Gives the row in view coordinates after scrolling, so the result may lie partly or wholly
// outside the view. The index is not checked against the item count.
TzvlRect TzvlListView::ItemRect(std::int32_t AIndex) const
{
    TzvlRect R;
    R.Init(2 - FHScrollBar->Position(),
           Clamp32(std::int64_t(AIndex) * ItemHeight() - FVScrollBar->Position() + HeaderBottom()),
           TotalColumnWidth(), ItemHeight());
    return R;
}

// Scrolls as little as needed. With rows 20 high, 100 visible and position 0, row 5 ends at 120
// and moves the position to 20. From position 60, row 1 lies above the view, so its top, 20,
// becomes the position. With APartlyEnough, a row with one edge in view is left alone.
void TzvlListView::MakeItemVisible(std::int32_t AIndex, bool APartlyEnough)
{
    if (AIndex == -1) return;
    // The bar's range must know the rows before it can take a new position.
    UpdateScrollBars();
    const std::int64_t Top = std::int64_t(AIndex) * ItemHeight(), Bottom = Top + ItemHeight();
    const std::int64_t Pos = FVScrollBar->Position(), End = Pos + VisibleHeight();
    const bool TopIn = Top >= Pos && Top < End, BottomIn = Bottom >= Pos && Bottom < End;
    if ((TopIn && BottomIn) || (APartlyEnough && (TopIn || BottomIn))) return;
    FVScrollBar->SetPosition(Clamp32(Bottom >= End ? Bottom - VisibleHeight() : Top));
    // SetPosition here sets the value; the slider is then refreshed to show it.
    FVScrollBar->RefreshSlider();
}

// Sizes the slider as the shown part of the whole: Max is what does not fit and Length is the
// bar's length. Length 76 with Max 76 gives 0.5.
void TzvlListView::PlaceBar(TzvlScrollBar* ABar, std::int32_t L, std::int32_t T, std::int32_t W, std::int32_t H)
{
    ABar->SetMin(0);
    const std::int32_t Length = ABar->Orientation() == orVertical ? H : W;
    const std::int32_t Max = ABar->Max();
    if (Max == 0) ABar->SetSliderSize(1);
    else if (std::int64_t(Max) + Length <= 0) ABar->SetSliderSize(0.5);
    else ABar->SetSliderSize(double(Length) / double(std::int64_t(Max) + Length));
    ABar->RefreshSlider();
    // This four-argument SetPosition places the widget; it does not set the scroll value.
    if (ABar->Visible()) ABar->SetPosition(L, T, W, H);
}

// Recomputes range, slider and place of both bars from the current columns, items and size. It
// reads whether the bars are visible but does not change that.
void TzvlListView::UpdateScrollBars()
{
    const bool VVis = FVScrollBar->Visible(), HVis = FHScrollBar->Visible();
    // A visible vertical bar covers part of the columns, so its width is added to what must be
    // scrolled. Columns of 300 with a bar of 14 in a view 200 wide give 314 - 196 = 118.
    const std::int64_t W = std::int64_t(TotalColumnWidth()) + (VVis ? FVScrollBar->Width() : 0);
    // Counts two rows more than there are items, which leaves room below the last row when
    // scrolled to the end.
    const std::int64_t Hc = (std::int64_t(FItems->Count()) + 2) * ItemHeight() - Height() +
                            (FShowHeaders ? HeaderHeight() : 0);
    std::int32_t HW = Width() - 4, VH = Height() - 4;
    // With both bars showing, each is shortened by the other's thickness so that they do not
    // overlap in the corner.
    if (VVis && HVis) {
        HW -= FVScrollBar->Width();
        VH -= FHScrollBar->Height();
    }
    FHScrollBar->SetMax(Clamp32(W - (Width() - 4)));
    FVScrollBar->SetMax(Clamp32(Hc));
    PlaceBar(FHScrollBar, 2, Height() - FHScrollBar->Height() - 2, HW, FHScrollBar->Height());
    PlaceBar(FVScrollBar, Width() - FVScrollBar->Width() - 2, 2, FVScrollBar->Width(), VH);
}

// The bars start at their Left and Top, so a point on or beyond those is not on a row.
bool TzvlListView::InsideBars(std::int32_t X, std::int32_t Y) const
{
    if (FVScrollBar->Visible() && X >= FVScrollBar->Left()) return false;
    if (FHScrollBar->Visible() && Y >= FHScrollBar->Top()) return false;
    return true;
}

// H counts from the left edge of the first column, with the scrolling added and the border taken
// off. ALeft and AListIndex are written on a hit only, so callers must not use them after null.
// AListIndex counts hidden columns too.
TzvlLVColumn* TzvlListView::ColumnAt(std::int32_t H, std::int32_t& ALeft, std::int32_t& AListIndex) const
{
    std::int64_t Left = 0;
    for (std::int32_t I = 0; I < FColumns->Count(); ++I) {
        TzvlLVColumn* C = FColumns->Column(I);
        if (!C->Visible()) continue;
        const std::int64_t W = EffectiveWidth(C);
        if (H >= Left && H < Left + W) {
            ALeft = Clamp32(Left);
            AListIndex = I;
            return C;
        }
        Left += W;
    }
    return nullptr;
}

// Skips hidden columns, because the border seen on a column's left belongs to the nearest visible
// one before it.
TzvlLVColumn* TzvlListView::VisibleBefore(std::int32_t AListIndex) const
{
    for (std::int32_t I = AListIndex - 1; I >= 0; --I)
        if (FColumns->Column(I)->Visible()) return FColumns->Column(I);
    return nullptr;
}

std::int32_t TzvlListView::WidthBefore(const TzvlLVColumn* AColumn) const
{
    std::int64_t Sum = 0;
    for (std::int32_t I = 0; I < FColumns->Count(); ++I) {
        const TzvlLVColumn* C = FColumns->Column(I);
        if (C == AColumn) break;
        if (C->Visible()) Sum += EffectiveWidth(C);
    }
    return Clamp32(Sum);
}

// Tells whether a header drag at H would resize a column; HeaderLeftDown repeats these tests to
// choose which one, so the two must be kept alike. With columns of 100 and 80, both resizable, H
// from 95 to 105 is near the first border.
bool TzvlListView::NearBorder(std::int32_t H) const
{
    std::int32_t Left = 0, Index = -1;
    if (const TzvlLVColumn* C = ColumnAt(H, Left, Index)) {
        if (C->Resizable() && std::int64_t(Left) + EffectiveWidth(C) - H <= BorderReach) return true;
        const TzvlLVColumn* P = VisibleBefore(Index);
        return P && P->Resizable() && H - Left <= BorderReach;
    }
    // Past the last column its border can still be gripped from outside: with a total of 180, H
    // from 180 to 184 counts.
    const std::int32_t Total = TotalColumnWidth();
    const TzvlLVColumn* Last = FColumns->Count() > 0 ? FColumns->Column(FColumns->Count() - 1) : nullptr;
    return Last && Last->Visible() && Last->Resizable() && H >= Total && H < Total + BorderReach;
}

// ---- Selection -------------------------------------------------------------

void TzvlListView::FireSelection(TzvlLVItem* AItem, std::int32_t AIndex, bool AValue)
{
    if (!OnSelectionChanged) return;
    // Callers that do not know the row pass -1. The search is made only when a handler is there to
    // receive the result.
    if (AIndex < 0) AIndex = FItems->IndexOf(AItem);
    OnSelectionChanged(this, AItem, AIndex, AValue);
}

void TzvlListView::SelectItem(TzvlLVItem* AItem, std::int32_t AIndex, bool AValue)
{
    if (!AItem) return;
    // The set reports whether it really changed, so selecting a selected item or deselecting an
    // unselected one fires no event.
    const bool Changed = AValue ? FSelection.insert(AItem).second : FSelection.erase(AItem) != 0;
    if (Changed) FireSelection(AItem, AIndex, AValue);
}

// Items of another collection are ignored. In single selection the old choice is cleared first,
// unless the item is selected already, which would only send a needless pair of events.
void TzvlListView::SetSelected(TzvlLVItem* AItem, bool Value)
{
    if (!AItem || FItems->IndexOf(AItem) < 0) return;
    if (!FMultiSelect && Value && !Selected(AItem)) ClearSelection();
    SelectItem(AItem, -1, Value);
    Redraw();
}

void TzvlListView::ClearSelection()
{
    // Takes the first element afresh on each round instead of iterating, because the handler may
    // change the selection and would invalidate an iterator. An item is out of the set before its
    // event fires.
    while (!FSelection.empty()) {
        TzvlLVItem* Item = *FSelection.begin();
        FSelection.erase(FSelection.begin());
        FireSelection(Item, -1, false);
    }
}

void TzvlListView::ToggleItem(std::int32_t AIndex)
{
    TzvlLVItem* Item = FItems->Item(AIndex);
    SelectItem(Item, AIndex, !Selected(Item));
}

void TzvlListView::ReplaceSelection(const TSelection& ANew)
{
    // Both differences are worked out before the set is replaced, so an item in the old and the
    // new selection gets no event, and handlers asking for the selection see the new one.
    std::vector<TzvlLVItem*> Left, Came;
    for (TzvlLVItem* I : FSelection)
        if (!ANew.count(I)) Left.push_back(I);
    for (TzvlLVItem* I : ANew)
        if (!FSelection.count(I)) Came.push_back(I);
    FSelection = ANew;
    for (TzvlLVItem* I : Left) FireSelection(I, -1, false);
    for (TzvlLVItem* I : Came) FireSelection(I, -1, true);
}

// Builds the range on top of the selection saved when Shift went down, so a range can shrink
// again. With anchor 2 and row 2 saved, going to 5 selects 2 to 5, and then going to 3 leaves 2
// and 3. The anchor row itself comes in through the saved selection only.
void TzvlListView::SelectRange(std::int32_t A, std::int32_t B)
{
    if (A > B) std::swap(A, B);
    TSelection New = FSavedSelection;
    // With no anchor, -1, the range is skipped and the saved selection alone remains.
    if (A >= 0 && B <= FItems->Count() - 1)
        for (std::int32_t I = A; I <= B; ++I)
            if (I != FShiftAnchor) New.insert(FItems->Item(I));
    ReplaceSelection(New);
}

// Notes when Shift goes down or up and returns true on a change. It must run before the focus
// moves, since the anchor is the focus row at that moment, or row 0 without one.
bool TzvlListView::TrackShift(TShiftState AShift)
{
    const bool Held = AShift.Contains(ssShift);
    if (Held == FShiftHeld) return false;
    FShiftHeld = Held;
    if (Held) {
        if (FItems->Count() > 0) {
            FShiftAnchor = std::max(FItemIndex, 0);
            FSavedSelection = FSelection;
        }
    } else {
        FShiftAnchor = -1;
        FSavedSelection.clear();
    }
    return true;
}

// ---- What the collection tells ---------------------------------------------

void TzvlListView::ItemDeleted(TzvlLVItem* AItem, std::int32_t AIndex)
{
    FSelection.erase(AItem);
    FSavedSelection.erase(AItem);
    const std::int32_t Last = FItems->Count() - 1;
    // Rows after the deleted one move up: focus 5 becomes 4 when row 3 goes. If the focus row
    // itself goes, its successor takes the number, or the new last row if there is none. An
    // emptied list gives -1.
    if (FItemIndex > AIndex) --FItemIndex;
    FItemIndex = std::min(FItemIndex, Last);
    if (FShiftAnchor > AIndex) --FShiftAnchor;
    FShiftAnchor = std::min(FShiftAnchor, Last);
    Redraw();
}

void TzvlListView::ItemAdded(std::int32_t AIndex)
{
    // Keeps focus and anchor on the same items: inserting at 3 turns focus 3 into 4. A value of -1
    // is below any insert index and stays.
    if (FItemIndex >= AIndex) ++FItemIndex;
    if (FShiftAnchor >= AIndex) ++FShiftAnchor;
    Redraw();
}

void TzvlListView::ItemChanged(std::int32_t) { Redraw(); }

void TzvlListView::ItemsCleared()
{
    FSelection.clear();
    FSavedSelection.clear();
    FItemIndex = -1;
    FShiftAnchor = -1;
    Redraw();
}

// ---- Mouse -----------------------------------------------------------------

void TzvlListView::ColumnClick(TzvlLVColumn* AColumn, std::int32_t AButton)
{
    if (!AColumn->Clickable()) return;
    // The handler may free the view or the column, so both are watched and tested before they are
    // used again.
    TComponentRef<TzvlListView> Self(this);
    TComponentRef<TzvlLVColumn> Col(AColumn);
    if (OnColumnClick) OnColumnClick(this, AColumn, AButton);
    if (!Self) return;
    if (Col) Col->SetDown(true);
    Redraw();
}

// Starts a column resize or reports a click. Which of the two is decided by the cursor that
// ProcessMouseMove set when the pointer came near a border.
void TzvlListView::HeaderLeftDown(std::int32_t X)
{
    const std::int32_t H = Clamp32(std::int64_t(X) + FHScrollBar->Position() - 2);
    std::int32_t Left = 0, Index = -1;
    if (TzvlLVColumn* C = ColumnAt(H, Left, Index)) {
        TzvlLVColumn* Prev = VisibleBefore(Index);
        if (Cursor() != curSizeWE) {
            // The handler may free the view; a column under the pointer
            // leaves no border to find beyond the last one anyway.
            ColumnClick(C, 1);
            return;
        }
        // The column's own right border is tried before its left neighbour's, so in a column
        // narrow enough for both to be in reach the right one wins.
        if (C->Resizable() && std::int64_t(Left) + EffectiveWidth(C) - H <= BorderReach) FResizingColumn = C;
        else if (Prev && Prev->Resizable() && H - Left <= BorderReach) FResizingColumn = Prev;
    }
    const std::int32_t Total = TotalColumnWidth();
    TzvlLVColumn* Last = FColumns->Count() > 0 ? FColumns->Column(FColumns->Count() - 1) : nullptr;
    if (!FResizingColumn && Last && Last->Visible() && Last->Resizable() && H >= Total && H < Total + BorderReach)
        FResizingColumn = Last;
}

void TzvlListView::ItemLeftDown(std::int32_t X, std::int32_t Y, TShiftState AShift)
{
    TzvlLVItem* Item = ItemAt(X, Y);
    // In single selection a click below the rows or beside the columns clears the selection, even
    // though no item was hit.
    if (!FMultiSelect) ClearSelection();
    if (!Item) return;
    // The row is taken from Y before MakeItemVisible, because scrolling changes which row lies
    // under that Y.
    FItemIndex = ItemIndexAt(Y);
    MakeItemVisible(FItemIndex, false);
    if (!FMultiSelect) {
        SelectItem(Item, FItemIndex, true);
        return;
    }
    const bool Ctrl = AShift.Contains(ssCtrl), Shift = AShift.Contains(ssShift);
    // Ctrl toggles the row and Shift then selects from the anchor. With both held, the range
    // replaces the selection the toggle just made.
    if (Ctrl) ToggleItem(FItemIndex);
    if (Shift) SelectRange(FShiftAnchor, FItemIndex);
    if (!Ctrl && !Shift) {
        ClearSelection();
        SelectItem(Item, FItemIndex, true);
    }
}

void TzvlListView::ProcessLeftMouseDown(std::int32_t X, std::int32_t Y, TShiftState AShift)
{
    TComponentRef<TzvlListView> Self(this);
    Base::ProcessLeftMouseDown(X, Y, AShift);
    if (!Self) return;
    // Comes before the click is handled, so a Shift pressed since the last event anchors at the
    // old focus row and not at the one being clicked.
    TrackShift(AShift);
    if (!RectContainsPoint(GetClientArea(), X, Y)) return;
    if (OnHeaderRow(Y)) HeaderLeftDown(X);
    else if (InsideBars(X, Y)) ItemLeftDown(X, Y, AShift);
    // A column click may have freed the view, hence the second test.
    if (Self) Redraw();
}

void TzvlListView::ProcessRightMouseDown(std::int32_t X, std::int32_t Y, TShiftState AShift)
{
    TComponentRef<TzvlListView> Self(this);
    Base::ProcessRightMouseDown(X, Y, AShift);
    if (!Self || !RectContainsPoint(GetClientArea(), X, Y) || !OnHeaderRow(Y)) return;
    std::int32_t Left = 0, Index = -1;
    // The right button acts on header columns only and reports itself as button 3, the left one as
    // 1.
    if (TzvlLVColumn* C = ColumnAt(Clamp32(std::int64_t(X) + FHScrollBar->Position() - 2), Left, Index))
        ColumnClick(C, 3);
}

// Lifts the pressed look from the columns. The right button passes false, so releasing it does not
// break off a resize made with the left.
void TzvlListView::ReleaseColumns(bool AEndResize)
{
    for (std::int32_t I = 0; I < FColumns->Count(); ++I) FColumns->Column(I)->SetDown(false);
    if (AEndResize) FResizingColumn = nullptr;
    Redraw();
}

void TzvlListView::ProcessLeftMouseUp(std::int32_t X, std::int32_t Y, TShiftState AShift)
{
    // The view's own work is done before the inherited handler, so nothing of the view is used
    // after that returns.
    ReleaseColumns(true);
    Base::ProcessLeftMouseUp(X, Y, AShift);
}

void TzvlListView::ProcessRightMouseUp(std::int32_t X, std::int32_t Y, TShiftState AShift)
{
    ReleaseColumns(false);
    Base::ProcessRightMouseUp(X, Y, AShift);
}

void TzvlListView::ProcessMouseMove(std::int32_t X, std::int32_t Y, std::uint16_t AButtons, TShiftState AShift)
{
    TComponentRef<TzvlListView> Self(this);
    Base::ProcessMouseMove(X, Y, AButtons, AShift);
    if (!Self) return;
    // While a column is being resized, moves go to its width and skip the cursor logic, so the
    // resize cursor stays even when the pointer leaves the header. The reference reads as null
    // once the column has been freed, which ends the resize.
    if (TzvlLVColumn* C = FResizingColumn.Get()) {
        C->SetWidth(Clamp32(std::int64_t(X) + FHScrollBar->Position() - WidthBefore(C)));
        Redraw();
        return;
    }
    if (RectContainsPoint(GetClientArea(), X, Y) && OnHeaderRow(Y)) {
        const bool Near = NearBorder(Clamp32(std::int64_t(X) + FHScrollBar->Position() - 2));
        SetCursor(Near ? curSizeWE : curDefault);
    } else if (Cursor() != curDefault) {
        SetCursor(curDefault);
    }
}

void TzvlListView::ProcessDoubleClick(std::int32_t X, std::int32_t Y, TMouseButton AButton, TShiftState AShift)
{
    Base::ProcessDoubleClick(X, Y, AButton, AShift);
    if (TzvlLVItem* Item = ItemAt(X, Y); Item && OnItemActivate) OnItemActivate(this, Item);
}

void TzvlListView::ProcessMouseScroll(std::int32_t X, std::int32_t Y, TShiftState AShift, std::int32_t Delta)
{
    TComponentRef<TzvlListView> Self(this);
    Base::ProcessMouseScroll(X, Y, AShift, Delta);
    // The wheel counts over the rows only, not over the header or the bars.
    if (!Self || !RectContainsPoint(GetClientArea(), X, Y) || OnHeaderRow(Y) || !InsideBars(X, Y)) return;
    FVScrollBar->ProcessMouseScroll(X, Y, AShift, Delta);
}

// ---- Keys ------------------------------------------------------------------

bool TzvlListView::NavigateByKey(TzvlKeyCode AKey, TShiftState AShift)
{
    const std::int32_t Count = FItems->Count(), Old = FItemIndex;
    // A view lower than one row still pages by 1.
    const std::int32_t Page = std::max(VisibleHeight() / ItemHeight(), 1);
    std::int32_t New = Old;
    switch (AKey) {
    case kcUp: if (Old > 0) New = Old - 1; break;
    case kcDown: if (Old + 1 < Count) New = Old + 1; break;
    case kcPgUp: New = std::max(Old - Page, 0); break;
    // Stops at the last row: from row 8 of 10 with a page of 5, the smaller of 13 and 9 is 9.
    case kcPgDn: New = Clamp32(std::min<std::int64_t>(std::int64_t(Old) + Page, Count - 1)); break;
    case kcHome: New = 0; break;
    case kcEnd: New = Count - 1; break;
    default: return false;
    }
    // An empty list has no row to focus.
    if (Count == 0) New = -1;
    FItemIndex = New;
    MakeItemVisible(FItemIndex, false);
    const bool Shift = AShift.Contains(ssShift), Ctrl = AShift.Contains(ssCtrl);
    // A plain move replaces the selection, and selects the new row if FSelectionFollowsFocus is
    // set. At the end of the list the focus does not move, so the selection is kept. Ctrl moves
    // the focus and leaves the selection alone.
    if (New != Old && !Shift && !Ctrl) {
        ClearSelection();
        if (FSelectionFollowsFocus && FItemIndex >= 0) SelectItem(FItems->Item(FItemIndex), FItemIndex, true);
    }
    if (FMultiSelect && Shift) SelectRange(FShiftAnchor, FItemIndex);
    return true;
}

void TzvlListView::ProcessKeyPress(TzvlKeyCode& AKey, TShiftState& AShift, bool& Consumed)
{
    TComponentRef<TzvlListView> Self(this);
    // Must precede the navigation below, so that the anchor is the row the focus leaves.
    TrackShift(AShift);
    Base::ProcessKeyPress(AKey, AShift, Consumed);
    if (!Self || Consumed) return;
    if (AKey == kcEnter) {
        const TShiftState Modifiers{ssShift, ssCtrl, ssAlt, ssMeta, ssSuper, ssHyper, ssAltGr};
        // Intersecting with Modifiers means other flags in the shift state do not block Enter.
        // With a modifier or without a focus row nothing is activated, but the key still counts as
        // consumed.
        if ((AShift * Modifiers).Empty() && FItemIndex != -1 && OnItemActivate)
            OnItemActivate(this, FItems->Item(FItemIndex));
    } else if (AKey == kcLeft || AKey == kcRight) {
        const std::int32_t Step = FHScrollBar->ScrollStep();
        FHScrollBar->SetPosition(Clamp32(std::int64_t(FHScrollBar->Position()) + (AKey == kcLeft ? -Step : Step)));
    } else if (!NavigateByKey(AKey, AShift)) {
        return;
    }
    Consumed = true;
    // The activate handler may have freed the view; Consumed belongs to the caller and could still
    // be set.
    if (Self) Redraw();
}

void TzvlListView::ProcessKeyRelease(TzvlKeyCode& AKey, TShiftState& AShift, bool& Consumed)
{
    Base::ProcessKeyRelease(AKey, AShift, Consumed);
    // Letting go of Shift ends the range: the anchor and the saved selection are dropped, and the
    // next Shift starts from the focus row of that time.
    if (TrackShift(AShift)) Consumed = true;
}

// ---- Published -------------------------------------------------------------

const zvl::TClassInfo& TzvlListView::StaticClassInfo()
{
    using T = TzvlListView;
    // Built once on the first call. The bars, Columns and ItemHeight have getters only, whereas
    // Items can be replaced through SetItems, which handles the change of collection.
    static const zvl::TClassInfo Info = zvl::Publish<T, TComponent>("TzvlListView", [](auto& P) {
        zvl::PublishHelpProperties(P);
        P.Object("Images", "TzvlImageList", &T::Images, &T::SetImages);
        P.Object("ImagesSelected", "TzvlImageList", &T::ImagesSelected, &T::SetImagesSelected);
        P.Object("ImagesFocused", "TzvlImageList", &T::ImagesFocused, &T::SetImagesFocused);
        P.Object("ImagesHotTrack", "TzvlImageList", &T::ImagesHotTrack, &T::SetImagesHotTrack);
        P.Event("OnItemActivate", "TzvlLVItemActivateEvent", &T::OnItemActivate);
        P.Boolean("ShowFocusRect", &T::ShowFocusRect, &T::SetShowFocusRect).Default(true);
        P.Object("SubItemImages", "TzvlImageList", &T::SubItemImages, &T::SetSubItemImages);
        P.Object("SubItemImagesSelected", "TzvlImageList", &T::SubItemImagesSelected, &T::SetSubItemImagesSelected);
        P.Object("SubItemImagesFocused", "TzvlImageList", &T::SubItemImagesFocused, &T::SetSubItemImagesFocused);
        P.Object("SubItemImagesHotTrack", "TzvlImageList", &T::SubItemImagesHotTrack, &T::SetSubItemImagesHotTrack);
        P.Integer("ItemIndex", "LongInt", &T::ItemIndex, &T::SetItemIndex).Default(-1);
        P.Boolean("MultiSelect", &T::MultiSelect, &T::SetMultiSelect).Default(false);
        P.Event("OnPaintColumn", "TzvlLVPaintColumnEvent", &T::OnPaintColumn);
        P.Event("OnSelectionChanged", "TzvlLVItemSelectEvent", &T::OnSelectionChanged);
        P.Boolean("SelectionFollowsFocus", &T::SelectionFollowsFocus, &T::SetSelectionFollowsFocus).Default(true);
        P.Event("OnColumnClick", "TzvlLVColumnClickEvent", &T::OnColumnClick);
        P.Object("VScrollBar", "TzvlScrollBar", &T::VScrollBar);
        P.Object("HScrollBar", "TzvlScrollBar", &T::HScrollBar);
        P.Integer("ScrollBarWidth", "LongInt", &T::ScrollBarWidth, &T::SetScrollBarWidth);
        P.Object("Columns", "TzvlLVColumns", &T::Columns);
        P.Object("Items", "TzvlLVItems", &T::Items, &T::SetItems);
        P.Event("OnPaintItem", "TzvlLVPaintItemEvent", &T::OnPaintItem);
        P.Boolean("ShowHeaders", &T::ShowHeaders, &T::SetShowHeaders).Default(true);
        P.Enum("Align", &T::Align, &T::SetAlign).Default(alNone);
        P.Boolean("Enabled", &T::Enabled, &T::SetEnabled).Default(true);
        P.String("Hint", "TzvlString", &T::GetHint, &T::SetHint);
        P.Boolean("ParentShowHint", &T::ParentShowHint, &T::SetParentShowHint).Default(true);
        P.Boolean("ShowHint", &T::ShowHint, &T::SetShowHint).Stored(&T::ShowHintStored);
        P.Integer("TabOrder", "LongInt", &T::TabOrder, &T::SetTabOrder);
        P.Event("OnShowHint", "THintEvent", &T::OnShowHint);
        P.Integer("ItemHeight", "LongInt", &T::ItemHeight);
    });
    return Info;
}
