/*
 * Shows rows of equal height with one focus row and a scroll bar. The base class handles painting,
 * keys, mouse and scrolling in row numbers, and takes the count, the drawing and the swapping of
 * rows from GetItemCount, PaintItem and ExchangeItems. The text list answers these from a string
 * list, which in turn reports its changes back to the box. FFirstItem and FFocusItem are the
 * shared state: SetFocusItem changes the focus, scrolls it into view, repaints and then calls
 * OnChange. Handlers may destroy the list, so a TComponentRef is tested before the list is touched
 * again.
 */
#include "zvl_listbox.h"

#include "zvl_clamp32.h"
#include "rtl_sysutils.h"
#include "zvl_eventrows.h"
#include "zvl_main_canvas.h"
#include "zvl_main_font.h"
#include "zvl_props.h"
#include "zvl_scrollbar.h"
#include "zvl_style.h"
#include "zvl_utf8.h"
#include "zvl_widgetsupport.h"

#include <algorithm>

namespace {

// The focus row of a focused list: a bevelled gradient in fixed RGB colours.
constexpr TzvlColor FocusFrameColor = 0x3B4C71;
// Light on the left and top, dark on the right and bottom: together they make the row look raised.
constexpr TzvlColor FocusLightEdge = 0x98B2ED;
constexpr TzvlColor FocusDarkEdge = 0x4468B8;
constexpr TzvlColor FocusGradientTop = 0x435E9A;
constexpr TzvlColor FocusGradientBottom = 0x5476C4;

TRect FrameWidths()
{
    TzvlStyle* S = CurrentStyle();
    // Without a style, a frame of 2 on each side is assumed.
    return S ? S->SunkenFrameWidths() : TRect{2, 2, 2, 2};
}

} // namespace

TzvlBaseListBox::TzvlBaseListBox(TComponent* AOwner) : TzvlWidget(AOwner)
{
    FFontDesc = "#List";
    FFont = zvl::AcquireFont(FFontDesc);
    SetBackgroundColor(clListBox);
    if (TzvlWidget* P = GetParent()) SetTextColor(P->TextColor());
    SetFocusable(true);
    InitSize(80, 80);
    FScrollBar = New<TzvlScrollBar>(this);
    FScrollBar->SetName("_BaseListBoxScrollBar");
    FScrollBar->OnScroll = [this](TObject*, std::int32_t Position) {
        // Watches the list across the repaint, so that OnScroll is not read from a destroyed
        // object.
        TComponentRef<TzvlBaseListBox> Self(this);
        FFirstItem = Position;
        Redraw();
        if (Self && OnScroll) OnScroll(this);
    };
}

TzvlBaseListBox::~TzvlBaseListBox() { Free(FFont); }

// Falls back to the requested description when no font could be had.
std::string TzvlBaseListBox::FontDesc() const { return FFont ? FFont->FontDesc() : FFontDesc; }

void TzvlBaseListBox::SetFontDesc(const std::string& Value)
{
    Free(FFont);
    FFontDesc = Value;
    FFont = zvl::AcquireFont(Value);
    if (FAutoHeight) {
        const std::int32_t RH = GetRowHeight();
        // Rounds down to whole rows, keeping 6 for the surroundings. With rows of 18, a height of
        // 100 gives 94 / 18 = 5 rows, so 5 * 18 + 6 = 96.
        SetHeight((Height() - 6) / RH * RH + 6);
    }
    Redraw();
}

void TzvlBaseListBox::SetPopupFrame(bool Value) { ChangeAndRedraw(FPopupFrame, Value); }

void TzvlBaseListBox::SetAutoHeight(bool Value)
{
    if (FAutoHeight == Value) return;
    FAutoHeight = Value;
    // PageSize is one less than the rows that fit, hence the + 1. Even a very low list grows to
    // one full row.
    SetHeight((PageSize() + 1) * GetRowHeight() + 2 * FMargin);
}

// The added 2 also keeps the divisions by the row height off zero when there is no font.
std::int32_t TzvlBaseListBox::GetRowHeight() const { return (FFont ? FFont->GetLineHeight() : 0) + 2; }

// A bare base list claims this many rows, and its PaintItem labels them Item0 to Item16.
std::int32_t TzvlBaseListBox::GetItemCount() const { return 17; }

void TzvlBaseListBox::ExchangeItems(std::int32_t, std::int32_t) {}

// One less than the full rows that fit, so that paging keeps a row of the old view. If 5 rows fit,
// the page is 4.
std::int32_t TzvlBaseListBox::PageSize() const
{
    // A list lower than one row would get a page of -1 and page backwards.
    return std::max((Height() - 2 * FMargin) / GetRowHeight() - 1, 0);
}

// Not limited to existing rows; callers clamp. With a first item of 10, rows of 18 and a margin of
// 3, Y = 40 gives 10 + 37 / 18 = 12. A Y of -40 gives 10 - 2 = 8, which lets a drag above the list
// scroll it up.
std::int32_t TzvlBaseListBox::RowAt(std::int32_t Y) const { return FFirstItem + (Y - FMargin) / GetRowHeight(); }

void TzvlBaseListBox::SetFocusItem(std::int32_t Value)
{
    if (Value == FFocusItem) return;
    // An empty list makes both bounds -1, which std::clamp still accepts, so the focus can only be
    // -1 there.
    const std::int32_t V = std::clamp(Value, -1, GetItemCount() - 1);
    // Tested again after clamping: with row 9 of 10 focused, a request for 15 becomes 9, and
    // neither a repaint nor OnChange follows.
    if (V == FFocusItem) return;
    FFocusItem = V;
    if (V < 1) FFirstItem = 0;
    FollowFocus();
    UpdateScrollBar();
    TComponentRef<TzvlBaseListBox> Self(this);
    Redraw();
    // Comes last because the handler may free the list.
    if (Self && OnChange) OnChange(this);
}

void TzvlBaseListBox::SetFirstItem(std::int32_t Value)
{
    FFirstItem = Value;
    UpdateScrollBar();
}

// Bypasses SetFocusItem on purpose of effect: OnChange is not called. Paint turns the first item
// of -1 back into 0.
void TzvlBaseListBox::ResetFocusItem()
{
    FFirstItem = -1;
    FFocusItem = -1;
    UpdateScrollBar();
    Redraw();
}

// Scrolls no further than needed. If 5 rows fit from row 0 and the focus goes to 7, the first row
// becomes 7 - 5 + 1 = 3; a focus already in view changes nothing.
void TzvlBaseListBox::FollowFocus()
{
    if (FFocusItem < FFirstItem) {
        FFirstItem = FFocusItem;
    } else {
        // The first row from which the rows up to the focus fit.
        const std::int32_t Fit = std::max((Height() - 2 * FMargin) / GetRowHeight(), 1);
        FFirstItem = std::max(FFirstItem, FFocusItem - Fit + 1);
    }
    // A focus of -1 would otherwise have become the first row.
    FFirstItem = std::max(FFirstItem, 0);
    UpdateScrollBar();
}

void TzvlBaseListBox::UpdateScrollBar()
{
    // Without a window there is nothing to set up yet; ShowTree calls this again after the base
    // has shown the widget.
    if (!HasNativeWindow()) return;
    const std::int32_t Count = GetItemCount();
    const std::int32_t Page = PageSize();
    // Page + 1 rows fit, so the bar appears only beyond that. With a page of 4, 5 items need no
    // bar and 6 do.
    const bool Show = Page < Count - 1;
    FScrollBar->SetVisible(Show);
    if (!Show) return;
    FScrollBar->SetMin(0);
    FScrollBar->SetSliderSize(Count > 0 ? double(Page) / double(Count) : 1.0);
    // The last useful first row: 20 items with a page of 4 give 15, which shows rows 15 to 19.
    FScrollBar->SetMax(Count - Page - 1);
    FScrollBar->SetPosition(FFirstItem);
    FScrollBar->RefreshSlider();
}

void TzvlBaseListBox::UpdateScrollBarGeometry()
{
    // Named through TzvlWidget because the bar's own SetPosition takes a scroll position, as in
    // UpdateScrollBar, and would hide this one.
    FScrollBar->TzvlWidget::SetPosition(Width() - FScrollBar->Width() - 2, 2, FScrollBar->Width(), Height() - 4);
    FScrollBar->ApplyGeometry();
}

std::int32_t TzvlBaseListBox::ScrollBarPage() const { return FScrollBar->PageSize(); }

void TzvlBaseListBox::SetScrollBarPage(std::int32_t Value)
{
    if (Value != FScrollBar->PageSize()) FScrollBar->SetPageSize(Value);
}

// A hidden bar counts as 0, so Paint gives its space to the rows.
std::int32_t TzvlBaseListBox::ScrollBarWidth() const { return FScrollBar->Visible() ? FScrollBar->Width() : 0; }

void TzvlBaseListBox::SetScrollBarWidth(std::int32_t Value)
{
    Value = zvl::ClampExtent(Value);
    if (Value != FScrollBar->Width()) FScrollBar->SetWidth(Value);
}

void TzvlBaseListBox::EndUpdate()
{
    // A call without a matching BeginUpdate is ignored. In nested updates only the outermost end
    // repaints.
    if (FUpdateCount == 0) return;
    if (--FUpdateCount == 0) Redraw();
}

void TzvlBaseListBox::MsgPaint(TzvlMessage& Msg)
{
    // Paints dropped during an update are made up for by the Redraw in EndUpdate.
    if (FUpdateCount == 0) Base::MsgPaint(Msg);
}

void TzvlBaseListBox::ResizeTo(std::int32_t W, std::int32_t H)
{
    Base::ResizeTo(W, H);
    if (IsLoading()) return;
    UpdateScrollBarGeometry();
    UpdateScrollBar();
}

void TzvlBaseListBox::ShowTree()
{
    Base::ShowTree();
    if (IsLoading()) return;
    UpdateScrollBarGeometry();
    UpdateScrollBar();
}

// R is a copy and shrinks by one for each layer: frame, bevel, then gradient. The caller's row
// rectangle stays as it was.
void TzvlBaseListBox::PaintFocusGradient(TzvlRect R)
{
    TzvlCanvasBase* C = GetCanvas();
    C->SetDrawColor(FocusFrameColor);
    C->SetPen(1, lsSolid);
    C->FrameRect(R);
    GrowRect(R, -1, -1);
    C->SetDrawColor(FocusLightEdge);
    C->Line(R.Left, R.BottomEdge(), R.Left, R.Top);
    C->Line(R.Left, R.Top, R.RightEdge(), R.Top);
    C->SetDrawColor(FocusDarkEdge);
    C->Line(R.RightEdge(), R.Top, R.RightEdge(), R.BottomEdge());
    C->Line(R.RightEdge(), R.BottomEdge(), R.Left - 1, R.BottomEdge());
    GrowRect(R, -1, -1);
    C->FillGradient(R, FocusGradientTop, FocusGradientBottom, gaVertical);
}

void TzvlBaseListBox::Paint()
{
    Base::Paint();
    TzvlCanvasBase* C = GetCanvas();
    if (!C) return;
    C->ResetClip();
    TzvlRect R = MakeRect(0, 0, Width(), Height());
    if (FPopupFrame) {
        C->SetPen(1, lsSolid);
        C->SetDrawColor(clWidgetFrame);
        C->FrameRect(R);
        GrowRect(R, -1, -1);
    } else {
        if (TzvlStyle* S = CurrentStyle()) S->PaintSunkenFrame(C, R);
        const TRect F = FrameWidths();
        GrowRect(R, -F.Left, -F.Top);
    }
    C->ClipTo(R);
    C->SetDrawColor(BackgroundColor());
    C->FillRect(R);
    C->SelectFont(FFont);

    R = MakeRect(0, 0, Width() - ScrollBarWidth(), Height());
    GrowRect(R, -FMargin, -FMargin);
    C->ClipTo(R);
    // From here R is the rectangle of one row, moved down by a row height on each turn.
    R.Height = GetRowHeight();
    const std::int32_t Count = GetItemCount();
    // The background is filled already, so an empty list shows as a blank area.
    if (Count == 0) return;

    // ResetFocusItem leaves -1, which is no row to start from.
    if (FFirstItem == -1) FFirstItem = 0;
    for (std::int32_t I = FFirstItem; I < Count; ++I) {
        const bool IsFocus = I == FFocusItem;
        if (IsFocus) {
            C->SetDrawColor(Focused() ? clSelection : clInactiveSel);
            C->SetFontColor(Focused() ? clSelectionText : clInactiveSelText);
        } else {
            C->SetDrawColor(BackgroundColor());
            C->SetFontColor(TextColor());
        }
        C->FillRect(R);
        // Covers the flat fill only while the list has the focus; otherwise the focus row stays in
        // the inactive colour.
        if (IsFocus && Focused()) PaintFocusGradient(R);
        PaintItem(I, R, 0);
        R.Top += GetRowHeight();
        // Tested after drawing, so a row cut off at the bottom is still painted and the clip trims
        // it.
        if (R.Top >= Height()) break;
    }
    // The rows ran out before the bottom edge, so the strip below them is cleared.
    if (R.Top <= Height()) {
        C->SetDrawColor(BackgroundColor());
        R.SetBottomEdge(Height() - FMargin);
        C->FillRect(R);
    }
    UpdateScrollBar();
}

void TzvlBaseListBox::PaintItem(std::int32_t Index, const TzvlRect& R, std::uint32_t)
{
    if (TzvlStyle* S = CurrentStyle()) S->PaintCaption(GetCanvas(), R.Left + 2, R.Top + 1, "Item" + IntToStr(Index), Enabled());
}

void TzvlBaseListBox::ProcessKeyPress(TzvlKeyCode& AKey, TShiftState& AShift, bool& Consumed)
{
    const std::int32_t Count = GetItemCount();
    const std::int32_t Page = PageSize();
    switch (AKey) {
    case kcUp:
        if (FFocusItem > 0) SetFocusItem(FFocusItem - 1);
        Consumed = true;
        break;
    case kcDown:
        // With no focus (-1) this goes to row 0, while Up does nothing.
        if (FFocusItem < Count - 1) SetFocusItem(FFocusItem + 1);
        Consumed = true;
        break;
    case kcPgUp:
        if (Count > 0) SetFocusItem(std::max(FFocusItem - Page, 0));
        Consumed = true;
        break;
    case kcPgDn:
        if (Count > 0) SetFocusItem(std::min(FFocusItem + Page, Count - 1));
        Consumed = true;
        break;
    case kcHome:
        // On an empty list the clamp in SetFocusItem turns this into -1.
        SetFocusItem(0);
        Consumed = true;
        break;
    case kcEnd:
        SetFocusItem(Count - 1);
        Consumed = true;
        break;
    case kcEnter:
    case kcPadEnter:
        // Enter does not set Consumed, so the base call below receives it as it came.
        if (FFocusItem > -1 && OnSelect) {
            // The handler may close (or free) what holds the list.
            TComponentRef<TzvlBaseListBox> Self(this);
            OnSelect(this);
            if (!Self) return;
        }
        break;
    default: break;
    }
    Base::ProcessKeyPress(AKey, AShift, Consumed);
}

void TzvlBaseListBox::ProcessLeftMouseDown(std::int32_t X, std::int32_t Y, TShiftState AShift)
{
    TComponentRef<TzvlBaseListBox> Self(this);
    Base::ProcessLeftMouseDown(X, Y, AShift);
    if (!Self || GetItemCount() < 1) return;
    // A press below the last row takes the last item: RowAt may say 7 in a list of 3, and the
    // clamp makes it 2.
    SetFocusItem(RowAt(Y));
    // OnChange may have destroyed the list during the focus change.
    if (Self) FDragging = true;
}

void TzvlBaseListBox::ProcessMouseMove(std::int32_t X, std::int32_t Y, std::uint16_t AButtons, TShiftState AShift)
{
    TComponentRef<TzvlBaseListBox> Self(this);
    Base::ProcessMouseMove(X, Y, AButtons, AShift);
    if (!Self) return;
    const std::int32_t Count = GetItemCount();
    // FDragging is set only by a left press on a list with items; hot tracking follows the pointer
    // without it.
    const bool Held = FDragging && (AButtons & 1);
    if (Count < 1 || !(Held || FHotTrack)) return;
    std::int32_t Target = std::max(RowAt(Y), 0);
    if (FDragToReorder && FDragging) {
        // SetFocusItem clamps for itself, but the exchanges below use Target directly.
        Target = std::min(Target, Count - 1);
        // The focus item travels one step at a time, so the others keep their order.
        if (FFocusItem >= 0) {
            // From 2 to 5 the swaps are 2-3, 3-4 and 4-5: the item lands on 5 and the three it
            // passed move up by one. The second loop does the same upwards; at most one of the two
            // runs.
            for (std::int32_t I = FFocusItem; I < Target; ++I) ExchangeItems(I, I + 1);
            for (std::int32_t I = FFocusItem - 1; I >= Target; --I) ExchangeItems(I + 1, I);
        }
        if (!Self) return;
    }
    // After a reorder this keeps the focus on the item that moved.
    SetFocusItem(Target);
}

void TzvlBaseListBox::ProcessLeftMouseUp(std::int32_t X, std::int32_t Y, TShiftState AShift)
{
    TComponentRef<TzvlBaseListBox> Self(this);
    Base::ProcessLeftMouseUp(X, Y, AShift);
    if (!Self || GetItemCount() <= 0) return;
    FDragging = false;
    // A mouse choice is reported on release, not on the press, which only moves the focus. It is
    // the last step, so the handler may free the list.
    if (OnSelect) OnSelect(this);
}

void TzvlBaseListBox::ProcessMouseScroll(std::int32_t X, std::int32_t Y, TShiftState AShift, std::int32_t Delta)
{
    TComponentRef<TzvlBaseListBox> Self(this);
    Base::ProcessMouseScroll(X, Y, AShift, Delta);
    if (!Self) return;
    const std::int32_t Count = GetItemCount();
    const std::int32_t Page = PageSize();
    const std::int32_t Old = FFirstItem;
    // Added in 64 bits so that a large Delta cannot overflow.
    std::int64_t First = std::int64_t(FFirstItem) + Delta;
    // With 20 items and a page of 4, a first row of 18 becomes 15. A list of 3 gives -2 here,
    // which the next step raises to 0.
    if (First + Page > Count - 1) First = Count - Page - 1;
    FFirstItem = static_cast<std::int32_t>(std::max<std::int64_t>(First, 0));
    if (FFirstItem == Old) return;
    UpdateScrollBar();
    Redraw();
}

// ---- TzvlListBoxStrings ----------------------------------------------------

void TzvlListBoxStrings::Refresh(bool ARelayout)
{
    // Inside a batch single changes are not shown, and a box without a window has nothing to
    // redraw. ARelayout is for changes that can alter the count, which the scroll bar depends on;
    // an exchange cannot.
    if (UpdateCount() != 0 || !FBox || !FBox->HasNativeWindow()) return;
    if (ARelayout) FBox->UpdateScrollBar();
    FBox->Redraw();
}

void TzvlListBoxStrings::KeepFocusInside()
{
    // With the focus on 4 and 4 lines left it moves to 3; with none left it becomes -1. OnChange
    // follows through SetFocusItem.
    if (FBox && FBox->FocusItem() >= Count()) FBox->SetFocusItem(Count() - 1);
}

int TzvlListBoxStrings::Add(const std::string& S)
{
    const int Index = Base::Add(S);
    Refresh(true);
    return Index;
}

void TzvlListBoxStrings::Delete(int Index)
{
    Base::Delete(Index);
    KeepFocusInside();
    Refresh(true);
}

void TzvlListBoxStrings::Exchange(int Index1, int Index2)
{
    Base::Exchange(Index1, Index2);
    Refresh(false);
}

void TzvlListBoxStrings::Clear()
{
    Base::Clear();
    if (UpdateCount() == 0 && FBox) {
        // Holds back painting during the focus change. EndUpdate then repaints even if the focus
        // was -1 already and SetFocusItem returned early.
        FBox->BeginUpdate();
        FBox->SetFocusItem(-1);
        FBox->EndUpdate();
    }
}

void TzvlListBoxStrings::Assign(const TStrings& Source)
{
    Base::Assign(Source);
    Refresh(true);
}

void TzvlListBoxStrings::SetUpdateState(bool Updating)
{
    Base::SetUpdateState(Updating);
    // A batch may clear and refill: the focus is checked once it is done.
    if (!Updating) KeepFocusInside();
}

// ---- TzvlTextListBox -------------------------------------------------------

TzvlTextListBox::TzvlTextListBox(TComponent* AOwner) : TzvlBaseListBox(AOwner)
{
    FItems = New<TzvlListBoxStrings>(this);
    SetFocusItem(-1);
}

TzvlTextListBox::~TzvlTextListBox() { Free(FItems); }

std::int32_t TzvlTextListBox::GetItemCount() const { return FItems ? FItems->Count() : 0; }

std::string TzvlTextListBox::GetText() const
{
    const std::int32_t I = FocusItem();
    return I >= 0 && I < GetItemCount() ? FItems->Get(I) : std::string();
}

void TzvlTextListBox::SetText(const std::string& Value)
{
    // Stays -1 for an empty value or one not in the list, which removes the focus. Of several
    // equal lines the first wins.
    std::int32_t Found = -1;
    if (!Value.empty())
        for (int I = 0; I < FItems->Count(); ++I)
            if (SameText(FItems->Get(I), Value)) {
                Found = I;
                break;
            }
    SetFocusItem(Found);
}

void TzvlTextListBox::ProcessKeyChar(std::string& AChar, TShiftState& AShift, bool& Consumed)
{
    // A typed character moves the focus to a line that starts with it, ignoring case; a list
    // without a focus row does not search.
    if (zvl::IsTypedChar(AChar) && FocusItem() >= 0) {
        // From the focus line on, without wrapping back to the top.
        for (int I = FocusItem(); I < FItems->Count(); ++I) {
            const std::string Line = FItems->Get(I);
            // Compares as many bytes as the character has, so one of several bytes is matched
            // whole. The focus line is tested too: in Ant, Bee, Bat with Bee focused, b stays on
            // Bee and a finds nothing.
            if (Line.size() >= AChar.size() && SameText(Line.substr(0, AChar.size()), AChar)) {
                SetFocusItem(I);
                break;
            }
        }
    }
    Base::ProcessKeyChar(AChar, AShift, Consumed);
}

void TzvlTextListBox::PaintItem(std::int32_t Index, const TzvlRect& R, std::uint32_t)
{
    if (Index < 0 || Index >= GetItemCount()) return;
    if (TzvlStyle* S = CurrentStyle()) S->PaintCaption(GetCanvas(), R.Left + 2, R.Top + 1, FItems->Get(Index), Enabled());
}

void TzvlTextListBox::ExchangeItems(std::int32_t Index1, std::int32_t Index2) { FItems->Exchange(Index1, Index2); }

// ---- TzvlListBox -----------------------------------------------------------

const zvl::TClassInfo& TzvlListBox::StaticClassInfo()
{
    using T = TzvlListBox;
    static const zvl::TClassInfo Info = zvl::Publish<T, TComponent>("TzvlListBox", [](auto& P) {
        zvl::PublishHelpProperties(P);
        P.Boolean("AcceptDrops", &T::AcceptDrops, &T::SetAcceptDrops).Default(false);
        P.Enum("Align", &T::Align, &T::SetAlign).Default(alNone);
        P.Boolean("AutoHeight", &T::AutoHeight, &T::SetAutoHeight).Default(false);
        P.Color("BackgroundColor", &T::BackgroundColor, &T::SetBackgroundColor).Default(clListBox);
        P.Boolean("DragToReorder", &T::DragToReorder, &T::SetDragToReorder).Default(false);
        P.Boolean("Enabled", &T::Enabled, &T::SetEnabled).Default(true);
        P.Integer("FocusItem", "LongInt", &T::FocusItem, &T::SetFocusItem);
        P.String("FontDesc", "TzvlString", &T::FontDesc, &T::SetFontDesc);
        P.String("Hint", "TzvlString", &T::GetHint, &T::SetHint);
        P.Boolean("HotTrack", &T::HotTrack, &T::SetHotTrack).Default(false);
        P.Object("Items", "TStringList", [](const T& L) -> TStringList* { return L.Items(); }, &T::SetItems);
        P.Boolean("ParentShowHint", &T::ParentShowHint, &T::SetParentShowHint).Default(true);
        P.Boolean("PopupFrame", &T::PopupFrame, &T::SetPopupFrame).Default(false);
        P.Integer("ScrollBarPage", "LongInt", &T::ScrollBarPage, &T::SetScrollBarPage);
        P.Integer("ScrollBarWidth", "LongInt", &T::ScrollBarWidth, &T::SetScrollBarWidth);
        P.Boolean("ShowHint", &T::ShowHint, &T::SetShowHint).Stored(&T::ShowHintStored);
        P.Integer("TabOrder", "LongInt", &T::TabOrder, &T::SetTabOrder);
        // Derived from Items and the focus row: setting it only moves the focus and does not
        // change a line.
        P.String("Text", "TzvlString", &T::GetText, &T::SetText).NotStored();
        P.Color("TextColor", &T::TextColor, &T::SetTextColor).Default(clText1);
        P.Event("OnChange", "TNotifyEvent", &T::OnChange);
        P.Event("OnDoubleClick", "TMouseButtonEvent", &T::OnDoubleClick);
        zvl::PublishDragEventsByName(P);
        P.Event("OnEnter", "TNotifyEvent", &T::OnEnter);
        P.Event("OnExit", "TNotifyEvent", &T::OnExit);
        P.Event("OnKeyPress", "TKeyPressEvent", &T::OnKeyPress);
        zvl::PublishMouseEvents(P);
        P.Event("OnScroll", "TNotifyEvent", &T::OnScroll);
        P.Event("OnSelect", "TNotifyEvent", &T::OnSelect);
        P.Event("OnShowHint", "THintEvent", &T::OnShowHint);
    });
    return Info;
}

TzvlListBox* CreateListBox(TComponent* AOwner, std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H)
{
    auto* L = New<TzvlListBox>(AOwner);
    L->SetLeft(X);
    L->SetTop(Y);
    L->SetWidth(W);
    // A height of 0 or less keeps the 80 set by the constructor.
    if (H > 0) L->SetHeight(H);
    return L;
}
