// zvl_listbox: the scrolling single-selection list. The base owns the row
// geometry, the focus row, the first visible row and a vertical scroll bar
// it drives, and handles keys, the mouse, hot tracking and drag-to-reorder;
// what a row shows is up to descendants. The text list shows the lines of
// a string list that refreshes the box as it changes, and finds lines by
// their first character as the user types.
#pragma once

#include "rtl_classes.h"
#include "zvl_rect.h"
#include "zvl_props.h"
#include "zvl_widget.h"

#include <cstdint>
#include <string>

class TzvlFont;
class TzvlScrollBar;
class TzvlTextListBox;

class TzvlBaseListBox : public TzvlWidget {
    using Base = TzvlWidget;

public:
    explicit TzvlBaseListBox(TComponent* AOwner);
    ~TzvlBaseListBox() override;

    bool HotTrack() const { return FHotTrack; }
    void SetHotTrack(bool Value) { FHotTrack = Value; }
    bool DragToReorder() const { return FDragToReorder; }
    void SetDragToReorder(bool Value) { FDragToReorder = Value; }
    bool PopupFrame() const { return FPopupFrame; }
    void SetPopupFrame(bool Value);
    bool AutoHeight() const { return FAutoHeight; }
    // Trims (or restores) Height to whole rows.
    void SetAutoHeight(bool Value);
    TzvlFont* Font() const { return FFont; }
    std::string FontDesc() const;
    void SetFontDesc(const std::string& Value);
    TzvlScrollBar* ScrollBar() const { return FScrollBar; }

    // -1 for none. Clamped into the list; OnChange when it really changed.
    std::int32_t FocusItem() const { return FFocusItem; }
    void SetFocusItem(std::int32_t Value);
    std::int32_t FirstItem() const { return FFirstItem; }
    void SetFirstItem(std::int32_t Value);
    std::int32_t Margin() const { return FMargin; }
    std::int32_t ScrollBarPage() const;
    void SetScrollBarPage(std::int32_t Value);
    // 0 while the bar is hidden.
    std::int32_t ScrollBarWidth() const;
    void SetScrollBarWidth(std::int32_t Value);
    bool Dragging() const { return FDragging; }

    TNotifyEvent OnChange;
    TNotifyEvent OnScroll;
    TNotifyEvent OnSelect;

    // Painting waits until the outermost EndUpdate, which repaints.
    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate();
    std::int32_t UpdateCount() const { return FUpdateCount; }
    // No focus and no first row, without OnChange.
    void ResetFocusItem();
    // Scrolls so that the focus row is visible.
    void FollowFocus();
    void UpdateScrollBar();
    void UpdateScrollBarGeometry();
    // One less than the whole rows that fit; never below 0.
    std::int32_t PageSize() const;

    virtual void PaintItem(std::int32_t Index, const TzvlRect& R, std::uint32_t AFlags);
    // The base has no items to exchange.
    virtual void ExchangeItems(std::int32_t Index1, std::int32_t Index2);
    virtual std::int32_t GetItemCount() const;
    virtual std::int32_t GetRowHeight() const;

    void ResizeTo(std::int32_t W, std::int32_t H) override;
    void Paint() override;
    void ProcessKeyPress(TzvlKeyCode& AKey, TShiftState& AShift, bool& Consumed) override;
    void ProcessLeftMouseDown(std::int32_t X, std::int32_t Y, TShiftState AShift) override;
    void ProcessLeftMouseUp(std::int32_t X, std::int32_t Y, TShiftState AShift) override;
    void ProcessMouseMove(std::int32_t X, std::int32_t Y, std::uint16_t AButtons, TShiftState AShift) override;
    void ProcessMouseScroll(std::int32_t X, std::int32_t Y, TShiftState AShift, std::int32_t Delta) override;
    void ShowTree() override;

protected:
    void MsgPaint(TzvlMessage& Msg) override;
    // The row under a y of the widget, before clamping.
    std::int32_t RowAt(std::int32_t Y) const;

private:
    void PaintFocusGradient(TzvlRect R);

    bool FHotTrack = false;
    bool FDragToReorder = false;
    bool FPopupFrame = false;
    bool FAutoHeight = false;
    std::int32_t FUpdateCount = 0;
    TzvlFont* FFont = nullptr;
    std::string FFontDesc;
    TzvlScrollBar* FScrollBar = nullptr;
    std::int32_t FFocusItem = -1;
    bool FDragging = false;
    std::int32_t FFirstItem = 0;
    std::int32_t FMargin = 2;
};

// A string list that refreshes its box after each change. Deleting lines
// keeps the box's focus row inside the list.
class TzvlListBoxStrings : public TStringList {
    using Base = TStringList;

public:
    explicit TzvlListBoxStrings(TzvlTextListBox* ABox) : FBox(ABox) {}

    int Add(const std::string& S) override;
    void Delete(int Index) override;
    void Exchange(int Index1, int Index2) override;
    void Clear() override;
    void Assign(const TStrings& Source) override;

protected:
    void SetUpdateState(bool Updating) override;

private:
    void Refresh(bool ARelayout);
    void KeepFocusInside();

    TComponentRef<TzvlTextListBox> FBox;
};

class TzvlTextListBox : public TzvlBaseListBox {
    using Base = TzvlBaseListBox;

public:
    explicit TzvlTextListBox(TComponent* AOwner);
    ~TzvlTextListBox() override;

    TzvlListBoxStrings* Items() const { return FItems; }
    // Copies the lines in.
    void SetItems(const TStringList& Value) { FItems->Assign(Value); }

    // The focus line; empty without one.
    virtual std::string GetText() const;
    // Focuses the first line equal to the text ignoring ASCII case; -1 when none.
    virtual void SetText(const std::string& Value);
    std::string Text() const { return GetText(); }

    void ProcessKeyChar(std::string& AChar, TShiftState& AShift, bool& Consumed) override;
    void PaintItem(std::int32_t Index, const TzvlRect& R, std::uint32_t AFlags) override;
    void ExchangeItems(std::int32_t Index1, std::int32_t Index2) override;
    std::int32_t GetItemCount() const override;

private:
    TzvlListBoxStrings* FItems = nullptr;
};

class TzvlListBox : public TzvlTextListBox, public zvl::IPublished {
public:
    using TzvlTextListBox::TzvlTextListBox;

    static const zvl::TClassInfo& StaticClassInfo();
    const zvl::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
};

// Left X, Top Y, Width W, and Height H when H > 0.
TzvlListBox* CreateListBox(TComponent* AOwner, std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H);
