// zvl_listview: a list of items in report form, a row per item divided into
// columns, under a header row of button-like titles that can be clicked and
// whose borders can be dragged. The items live in a collection apart from
// the view, which tells every view showing it when an item comes, goes or
// changes, and frees itself when its last view lets go of it. Selection is
// single or, with MultiSelect, a set built with Ctrl and Shift; it is kept by
// the view, so views sharing items select independently.
#pragma once

#include "rtl_classes.h"
#include "rtl_set.h"
#include "zvl_props.h"
#include "zvl_widget.h"

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

class TzvlCanvas;
class TzvlImage;
class TzvlImageList;
class TzvlScrollBar;
class TzvlListView;
class TzvlLVColumns;
class TzvlLVItem;
class TzvlLVItems;

enum TzvlLVItemPaintPartItem { lvppBackground, lvppIcon, lvppText, lvppFocused };
using TzvlLVItemPaintPart = TSet<TzvlLVItemPaintPartItem>;

class TzvlLVColumn;

using TzvlLVItemActivateEvent = std::function<void(TzvlListView* ListView, TzvlLVItem* Item)>;
using TzvlLVPaintColumnEvent =
    std::function<void(TzvlListView* ListView, TzvlCanvas* Canvas, TzvlLVColumn* Column, std::int32_t ColumnIndex,
                       const TzvlRect& Area, TzvlLVItemPaintPart& PaintPart)>;
using TzvlLVPaintItemEvent =
    std::function<void(TzvlListView* ListView, TzvlCanvas* Canvas, TzvlLVItem* Item, std::int32_t ItemIndex,
                       const TzvlRect& Area, TzvlLVItemPaintPart& PaintPart)>;
using TzvlLVItemSelectEvent =
    std::function<void(TzvlListView* ListView, TzvlLVItem* Item, std::int32_t ItemIndex, bool Selected)>;
// Button 1 is the left one, 3 the right one.
using TzvlLVColumnClickEvent = std::function<void(TzvlListView* Listview, TzvlLVColumn* Column, std::int32_t Button)>;

// ---- Items -----------------------------------------------------------------

struct TzvlLVSubitemRec {
    std::string Text;
    TObject* Object = nullptr;
    std::int32_t ImageIndex = -1;
};

// The texts of an item's other columns. Inserting and setting an object or an
// image index tell the item, which tells its collection; setting a text or
// deleting does not.
class TzvlListViewSubItems : public TStrings {
public:
    explicit TzvlListViewSubItems(TzvlLVItem* AItem) : FItem(AItem) {}

    int Count() const override { return static_cast<int>(FRecs.size()); }
    std::string Get(int Index) const override;
    void Put(int Index, const std::string& S) override;
    TObject* Objects(int Index) const override;
    void PutObject(int Index, TObject* AObject) override;
    void Insert(int Index, const std::string& S) override;
    void InsertObject(int Index, const std::string& S, TObject* AObject) override;
    // One record, one notice.
    int AddObject(const std::string& S, TObject* AObject) override;
    void Delete(int Index) override;
    void Clear() override;
    // Whole records move, image indexes with them.
    void Exchange(int Index1, int Index2) override;
    void Move(int CurIndex, int NewIndex) override;

    std::int32_t ImageIndex(int Index) const;
    void SetImageIndex(int Index, std::int32_t Value);

private:
    void Changed();

    TzvlLVItem* FItem;
    std::vector<TzvlLVSubitemRec> FRecs;
};

class TzvlLVItem : public TObject {
public:
    explicit TzvlLVItem(TzvlLVItems* AItems) : FItems(AItems) {}
    ~TzvlLVItem() override;

    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& Value) { FCaption = Value; }
    std::int32_t ImageIndex() const { return FImageIndex; }
    // A new value tells the collection that the item changed.
    void SetImageIndex(std::int32_t Value);
    TzvlLVItems* Items() const { return FItems; }
    // Created on first use.
    TzvlListViewSubItems* SubItems();
    // Without creating the list.
    int SubItemCount() const { return FSubItems ? FSubItems->Count() : 0; }
    void* Data() const { return FData; }
    void SetData(void* Value) { FData = Value; }

    // Tells the collection that the item changed.
    void Changed();

private:
    std::string FCaption;
    std::int32_t FImageIndex = -1;
    TzvlLVItems* FItems;
    TzvlListViewSubItems* FSubItems = nullptr;
    void* FData = nullptr;
};

// What a collection tells the views that show it.
class IzvlLVItemsViewer {
public:
    // The item has left the collection and is freed right after the call.
    virtual void ItemDeleted(TzvlLVItem* AItem, std::int32_t AIndex) = 0;
    virtual void ItemAdded(std::int32_t AIndex) = 0;
    virtual void ItemChanged(std::int32_t AIndex) = 0;
    // Every item has left; they are freed right after the call.
    virtual void ItemsCleared() = 0;

protected:
    ~IzvlLVItemsViewer() = default;
};

// Owns its items. A view made for it adds itself as a viewer; the collection
// frees itself when its last viewer goes, so once shown it belongs to its
// views (a collection never given to a view is the creator's to free).
class TzvlLVItems : public TObject {
public:
    TzvlLVItems() = default;
    ~TzvlLVItems() override;

    std::int32_t Count() const { return static_cast<std::int32_t>(FItems.size()); }
    // EListError outside 0..Count - 1.
    TzvlLVItem* Item(std::int32_t AIndex) const;
    // -1 when the item is not in the collection. Looks next to the last
    // answer first, so walking the items in order stays cheap.
    std::int32_t IndexOf(const TzvlLVItem* AItem) const;

    TzvlLVItem* Add();
    // AIndex is clamped into 0..Count.
    TzvlLVItem* Insert(std::int32_t AIndex);
    void Delete(std::int32_t AIndex);
    void Clear();

    void AddViewer(IzvlLVItemsViewer* AViewer);
    // The last viewer's removal frees the collection.
    void RemoveViewer(IzvlLVItemsViewer* AViewer);
    std::int32_t ViewerCount() const { return static_cast<std::int32_t>(FViewers.size()); }

    // Tells every viewer the item's index.
    void ItemChanged(TzvlLVItem* AItem);

private:
    template <class F>
    void Tell(F&& Call);

    std::vector<TzvlLVItem*> FItems;
    std::vector<IzvlLVItemsViewer*> FViewers;
    mutable std::int32_t FCachedIndex = -1;
};

// ---- Columns ---------------------------------------------------------------

// A column may be held by several column lists; each holds one share and
// the last one frees it.
class TzvlLVColumn : public TComponent {
public:
    explicit TzvlLVColumn(TzvlLVColumns* AColumns) : TComponent(nullptr), FColumns(AColumns) {}

    // Of the text in the rows.
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value) { FAlignment = Value; }
    // Takes the width the other visible columns leave, or its Width when more.
    bool AutoExpand() const { return FAutoExpand; }
    void SetAutoExpand(bool Value) { FAutoExpand = Value; }
    TAlignment CaptionAlignment() const { return FCaptionAlignment; }
    void SetCaptionAlignment(TAlignment Value) { FCaptionAlignment = Value; }
    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& Value) { FCaption = Value; }
    // Header clicks are reported.
    bool Clickable() const { return FClickable; }
    void SetClickable(bool Value) { FClickable = Value; }
    // The text shown: -1 the column's position, 0 the caption, k sub-item k - 1.
    std::int32_t ColumnIndex() const { return FColumnIndex; }
    void SetColumnIndex(std::int32_t Value) { FColumnIndex = Value; }
    // The list that made the column; null once that list let go of it.
    TzvlLVColumns* Columns() const { return FColumns; }
    bool Resizable() const { return FResizable; }
    void SetResizable(bool Value) { FResizable = Value; }
    // Hidden columns take no space and are not painted.
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value) { FVisible = Value; }
    // Drawn pressed in the header.
    bool Down() const { return FDown; }
    void SetDown(bool Value) { FDown = Value; }
    std::int32_t Width() const { return FWidth; }
    // 0 or less stores 1.
    void SetWidth(std::int32_t Value) { FWidth = Value < 1 ? 1 : Value; }
    std::int32_t ShareCount() const { return FShareCount; }

private:
    friend class TzvlLVColumns;

    TAlignment FAlignment = taLeftJustify;
    bool FAutoExpand = false;
    TAlignment FCaptionAlignment = taLeftJustify;
    std::string FCaption;
    bool FClickable = true;
    std::int32_t FColumnIndex = -1;
    TzvlLVColumns* FColumns;
    bool FResizable = true;
    bool FVisible = true;
    bool FDown = false;
    std::int32_t FWidth = 50;
    std::int32_t FShareCount = 0;
};

class TzvlLVColumns : public TObject {
public:
    explicit TzvlLVColumns(TzvlListView* AListView) : FListView(AListView) {}
    ~TzvlLVColumns() override;

    TzvlListView* ListView() const { return FListView; }
    std::int32_t Count() const { return static_cast<std::int32_t>(FColumns.size()); }
    // EListError outside 0..Count - 1.
    TzvlLVColumn* Column(std::int32_t AIndex) const;
    std::int32_t IndexOf(const TzvlLVColumn* AColumn) const;

    // A new column at the end; the view repaints.
    TzvlLVColumn* Add();
    // Appends a column that another list holds, taking one more share.
    void AddColumn(TzvlLVColumn* AColumn);
    // Gives up this list's share; the column goes with its last share.
    void Delete(std::int32_t AIndex);
    // Deletes all, from the last.
    void Clear();

private:
    void Repaint();

    TzvlListView* FListView;
    std::vector<TzvlLVColumn*> FColumns;
};

// ---- The view --------------------------------------------------------------

class TzvlListView : public TzvlWidget, public IzvlLVItemsViewer, public zvl::IPublished {
    using Base = TzvlWidget;

public:
    explicit TzvlListView(TComponent* AOwner);
    ~TzvlListView() override;

    TzvlImageList* Images() const { return FImages[0]; }
    void SetImages(TzvlImageList* Value) { SetImageList(FImages, 0, Value); }
    TzvlImageList* ImagesSelected() const { return FImages[1]; }
    void SetImagesSelected(TzvlImageList* Value) { SetImageList(FImages, 1, Value); }
    TzvlImageList* ImagesFocused() const { return FImages[2]; }
    void SetImagesFocused(TzvlImageList* Value) { SetImageList(FImages, 2, Value); }
    TzvlImageList* ImagesHotTrack() const { return FImages[3]; }
    void SetImagesHotTrack(TzvlImageList* Value) { SetImageList(FImages, 3, Value); }
    TzvlImageList* SubItemImages() const { return FSubItemImages[0]; }
    void SetSubItemImages(TzvlImageList* Value) { SetImageList(FSubItemImages, 0, Value); }
    TzvlImageList* SubItemImagesSelected() const { return FSubItemImages[1]; }
    void SetSubItemImagesSelected(TzvlImageList* Value) { SetImageList(FSubItemImages, 1, Value); }
    TzvlImageList* SubItemImagesFocused() const { return FSubItemImages[2]; }
    void SetSubItemImagesFocused(TzvlImageList* Value) { SetImageList(FSubItemImages, 2, Value); }
    TzvlImageList* SubItemImagesHotTrack() const { return FSubItemImages[3]; }
    void SetSubItemImagesHotTrack(TzvlImageList* Value) { SetImageList(FSubItemImages, 3, Value); }

    bool ShowFocusRect() const { return FShowFocusRect; }
    void SetShowFocusRect(bool Value);
    // The focused row, -1 for none.
    std::int32_t ItemIndex() const { return FItemIndex; }
    // Ignored outside -1..Count - 1; no repaint.
    void SetItemIndex(std::int32_t Value);
    bool MultiSelect() const { return FMultiSelect; }
    void SetMultiSelect(bool Value) { FMultiSelect = Value; }
    bool SelectionFollowsFocus() const { return FSelectionFollowsFocus; }
    void SetSelectionFollowsFocus(bool Value) { FSelectionFollowsFocus = Value; }
    TzvlScrollBar* VScrollBar() const { return FVScrollBar; }
    TzvlScrollBar* HScrollBar() const { return FHScrollBar; }
    // The vertical bar's width and the horizontal bar's height.
    std::int32_t ScrollBarWidth() const { return FScrollBarWidth; }
    void SetScrollBarWidth(std::int32_t Value);
    TzvlLVColumns* Columns() const { return FColumns; }
    TzvlLVItems* Items() const { return FItems; }
    // The view shows the new collection and lets go of the old one (which
    // goes when this was its last view). Null and the current one are ignored.
    void SetItems(TzvlLVItems* Value);
    bool ShowHeaders() const { return FShowHeaders; }
    void SetShowHeaders(bool Value);

    TzvlLVItemActivateEvent OnItemActivate;
    TzvlLVPaintColumnEvent OnPaintColumn;
    TzvlLVItemSelectEvent OnSelectionChanged;
    TzvlLVColumnClickEvent OnColumnClick;
    TzvlLVPaintItemEvent OnPaintItem;

    // Metrics come from the style's NormalFont, the font every paint pass
    // starts with.
    std::int32_t ItemHeight() const { return LineHeight() + 4; }
    std::int32_t HeaderHeight() const { return LineHeight() + 10; }
    // Rows area height: below the header, above the horizontal bar.
    std::int32_t VisibleHeight() const;
    std::int32_t EffectiveWidth(const TzvlLVColumn* AColumn) const;
    // Sum of the effective widths of the visible columns.
    std::int32_t TotalColumnWidth() const;

    // -1 inside the header and past the last item.
    std::int32_t ItemIndexAt(std::int32_t Y) const;
    TzvlLVItem* ItemAt(std::int32_t X, std::int32_t Y) const;
    TzvlRect ItemRect(std::int32_t AIndex) const;
    // Scrolls the row into view; with APartlyEnough a half-visible row stays.
    void MakeItemVisible(std::int32_t AIndex, bool APartlyEnough);

    // The selection; changes fire OnSelectionChanged and repaint.
    bool Selected(const TzvlLVItem* AItem) const { return FSelection.count(const_cast<TzvlLVItem*>(AItem)) != 0; }
    void SetSelected(TzvlLVItem* AItem, bool Value);
    std::int32_t SelectionCount() const { return static_cast<std::int32_t>(FSelection.size()); }
    void ClearSelection();
    // The row a Shift selection started from; -1 while Shift is up.
    std::int32_t ShiftAnchor() const { return FShiftAnchor; }
    // The column whose border is being dragged, or null.
    TzvlLVColumn* ResizingColumn() const { return FResizingColumn.Get(); }

    virtual void PaintHeaders();
    virtual void PaintItems();
    virtual void UpdateScrollBars();

    TzvlRect GetClientArea() const override;
    void Paint() override;
    void ProcessKeyPress(TzvlKeyCode& AKey, TShiftState& AShift, bool& Consumed) override;
    void ProcessKeyRelease(TzvlKeyCode& AKey, TShiftState& AShift, bool& Consumed) override;
    void ProcessLeftMouseDown(std::int32_t X, std::int32_t Y, TShiftState AShift) override;
    void ProcessRightMouseDown(std::int32_t X, std::int32_t Y, TShiftState AShift) override;
    void ProcessLeftMouseUp(std::int32_t X, std::int32_t Y, TShiftState AShift) override;
    void ProcessRightMouseUp(std::int32_t X, std::int32_t Y, TShiftState AShift) override;
    void ProcessMouseMove(std::int32_t X, std::int32_t Y, std::uint16_t AButtons, TShiftState AShift) override;
    void ProcessDoubleClick(std::int32_t X, std::int32_t Y, TMouseButton AButton, TShiftState AShift) override;
    void ProcessMouseScroll(std::int32_t X, std::int32_t Y, TShiftState AShift, std::int32_t Delta) override;

    void ItemDeleted(TzvlLVItem* AItem, std::int32_t AIndex) override;
    void ItemAdded(std::int32_t AIndex) override;
    void ItemChanged(std::int32_t AIndex) override;
    void ItemsCleared() override;

    static const zvl::TClassInfo& StaticClassInfo();
    const zvl::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

private:
    using TSelection = std::set<TzvlLVItem*>;
    using TImageLists = TzvlImageList* [4];

    void SetImageList(TImageLists& ALists, int AState, TzvlImageList* Value);
    std::int32_t LineHeight() const;
    TzvlCanvas* ViewCanvas() const;
    std::int32_t HeaderBottom() const { return 2 + (FShowHeaders ? HeaderHeight() : 0); }
    bool OnHeaderRow(std::int32_t Y) const { return FShowHeaders && Y < 2 + HeaderHeight(); }
    // Left of the vertical bar and above the horizontal one.
    bool InsideBars(std::int32_t X, std::int32_t Y) const;
    // The visible column whose cell holds H (header x), with its left edge.
    TzvlLVColumn* ColumnAt(std::int32_t H, std::int32_t& ALeft, std::int32_t& AListIndex) const;
    // The previous visible column in list order, or null.
    TzvlLVColumn* VisibleBefore(std::int32_t AListIndex) const;
    // A resizable border lies within reach of header x H.
    bool NearBorder(std::int32_t H) const;
    std::int32_t WidthBefore(const TzvlLVColumn* AColumn) const;
    void HeaderLeftDown(std::int32_t X);
    void ItemLeftDown(std::int32_t X, std::int32_t Y, TShiftState AShift);
    void ColumnClick(TzvlLVColumn* AColumn, std::int32_t AButton);
    void ReleaseColumns(bool AEndResize);
    bool NavigateByKey(TzvlKeyCode AKey, TShiftState AShift);

    // Remembers Shift; true when its state changed.
    bool TrackShift(TShiftState AShift);
    // Adds or removes one item; OnSelectionChanged when that changed the set.
    void SelectItem(TzvlLVItem* AItem, std::int32_t AIndex, bool AValue);
    void ToggleItem(std::int32_t AIndex);
    // The saved selection plus the rows from A to B (the anchor row as saved).
    void SelectRange(std::int32_t A, std::int32_t B);
    // Makes the selection ANew, reporting each item that left or came.
    void ReplaceSelection(const TSelection& ANew);
    void FireSelection(TzvlLVItem* AItem, std::int32_t AIndex, bool AValue);

    void PaintRow(std::int32_t AIndex, const TzvlRect& AClip);
    TzvlImage* CellImage(std::int32_t ARow, std::int32_t ACol, TzvlLVItem* AItem, int AState) const;
    void PlaceBar(TzvlScrollBar* ABar, std::int32_t L, std::int32_t T, std::int32_t W, std::int32_t H);

    TImageLists FImages{};
    TImageLists FSubItemImages{};
    bool FShowFocusRect = true;
    std::int32_t FItemIndex = -1;
    bool FMultiSelect = false;
    bool FSelectionFollowsFocus = true;
    std::int32_t FShiftAnchor = -1;
    TSelection FSelection;
    TSelection FSavedSelection;
    TzvlScrollBar* FVScrollBar = nullptr;
    TzvlScrollBar* FHScrollBar = nullptr;
    std::int32_t FScrollBarWidth = 0;
    TzvlLVColumns* FColumns = nullptr;
    TzvlLVItems* FItems = nullptr;
    bool FShowHeaders = true;
    TComponentRef<TzvlLVColumn> FResizingColumn;
    bool FShiftHeld = false;
};
