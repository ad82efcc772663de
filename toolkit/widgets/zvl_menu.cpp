/*
 * Lays out, paints and drives a menu bar and nested popup menus whose items are owned components.
 * RebuildItems runs OnShowing and then takes a snapshot of the visible items as weak references;
 * painting, hit testing and focus all index that snapshot, not the component list. The bar's
 * OpenFocusedItem or a popup's SelectFocusedItem links a sub-menu to its parent and bar before
 * showing it, and closing follows those links back. One popup in the process holds the active
 * role, which passes to the parent on close. Handlers may destroy any of these objects, so a weak
 * reference to self is tested after calls that can run them.
 */
#include "zvl_menu.h"

#include "rtl_sysutils.h"
#include "zvl_keys.h"
#include "zvl_main_canvas.h"
#include "zvl_main_font.h"
#include "zvl_utf8.h"

#include <algorithm>

namespace {

// The reference is weak, so a popup that is destroyed while it holds the active role reads as nil
// here and does not dangle.
TComponentRef<TzvlPopupMenu>& ActiveRef()
{
    // Never destroyed: popups freed during exit still unlink from it.
    static auto* R = new TComponentRef<TzvlPopupMenu>;
    return *R;
}

TzvlFont* MenuFont()
{
    TzvlStyle* S = CurrentStyle();
    return S ? S->MenuTextFont() : nullptr;
}

// Without a display the style has no fonts: menus then measure as empty.
std::int32_t MenuLineHeight()
{
    TzvlFont* F = MenuFont();
    return F ? F->GetLineHeight() : 0;
}

// Measures the string as it stands, '&' markers included, so a caption with an accelerator
// reserves slightly more room than DrawCaption fills.
std::int32_t MenuTextWidth(const std::string& S)
{
    TzvlFont* F = MenuFont();
    return F ? F->MeasureText(S) : 0;
}

// Nil when the widget has no canvas or one of another class; the paint methods then draw nothing.
TzvlCanvas* CanvasOf(const TzvlWidget* W) { return dynamic_cast<TzvlCanvas*>(W->GetCanvas()); }

// Collects the owned items that are visible, in ownership order.
std::vector<TComponentRef<TzvlMenuItem>> VisibleItemsOf(const TComponent* AOwner)
{
    // An item freed later leaves a nil entry in its place, so the indices of the others hold until
    // the next rebuild.
    std::vector<TComponentRef<TzvlMenuItem>> L;
    for (TComponent* C : AOwner->ComponentList())
        if (auto* I = dynamic_cast<TzvlMenuItem*>(C); I && I->Visible()) L.emplace_back(I);
    return L;
}

TzvlMenuItem* ItemIn(const std::vector<TComponentRef<TzvlMenuItem>>& L, int Index)
{
    // Callers may pass -1 (no focus) or the item count (CellAt past the last cell) without
    // checking first; both give nil here.
    if (Index < 0 || Index >= static_cast<int>(L.size())) return nullptr;
    return L[static_cast<std::size_t>(Index)].Get();
}

} // namespace

TzvlPopupMenu* ActivePopupMenu() { return ActiveRef().Get(); }
void SetActivePopupMenu(TzvlPopupMenu* AMenu) { ActiveRef() = AMenu; }

// ---- TzvlMenuItem --------------------------------------------------------

void TzvlMenuItem::SetShortcutText(const std::string& Value)
{
    if (FShortcutText != Value) FShortcutText = Value;
}

void TzvlMenuItem::SetText(const std::string& Value)
{
    if (FText != Value) FText = Value;
}

// A command takes precedence: while one is attached, OnClick is not called.
void TzvlMenuItem::Click()
{
    // Copies: the handler may free this item and its event with it.
    if (TCommandRef Cmd = FCommand) {
        Cmd->Execute();
    } else if (OnClick) {
        const TNotifyEvent Handler = OnClick;
        Handler(this);
    }
}

// The character right after the first '&', for example "x" for "E&xit". A caption without '&', or
// with it as the last byte, has no accelerator and gives "".
std::string TzvlMenuItem::AcceleratorChar() const
{
    const std::size_t P = FText.find('&');
    if (P == std::string::npos || P + 1 >= FText.size()) return {};
    const char* Start = FText.data() + P + 1;
    const int Len = Utf8CharLength(Start, FText.data() + FText.size());
    // At least one byte is taken, even if the length comes back as zero or less.
    return std::string(Start, static_cast<std::size_t>(std::max(Len, 1)));
}

// Paints the caption in pieces and advances X by each piece's width. "Save &As" becomes "Save ",
// then "A" in the hotkey font, then "s" from the call after the loop; "A && B" shows as "A & B".
void TzvlMenuItem::DrawCaption(TzvlCanvasBase* ACanvas, std::int32_t X, std::int32_t Y) const
{
    TzvlStyle* S = CurrentStyle();
    if (!S || !ACanvas) return;
    ACanvas->SelectFont(FEnabled ? S->MenuTextFont() : S->MenuGreyFont());
    std::size_t Pos = 0;
    for (std::size_t Amp; (Amp = FText.find('&', Pos)) != std::string::npos;) {
        const std::string Before = FText.substr(Pos, Amp - Pos);
        S->PaintCaption(ACanvas, X, Y, Before, FEnabled);
        X += MenuTextWidth(Before);
        const char* Next = FText.data() + Amp + 1;
        const char* End = FText.data() + FText.size();
        // A '&' at the very end marks nothing and is not drawn.
        if (Next >= End) return;
        const std::string Ch(Next, static_cast<std::size_t>(std::max(Utf8CharLength(Next, End), 1)));
        if (Ch == "&") {
            S->PaintCaption(ACanvas, X, Y, Ch, FEnabled);
            X += MenuTextWidth(Ch);
        } else {
            // A disabled item keeps the grey font for its accelerator too, so the font is
            // switched, and switched back, only when enabled.
            if (FEnabled) ACanvas->SelectFont(S->MenuHotkeyFont());
            S->PaintCaption(ACanvas, X, Y, Ch, FEnabled);
            // Measured with the font now selected on the canvas, since MenuTextWidth would use the
            // plain menu font and misplace the next piece if the widths differ.
            if (TzvlFontBase* F = ACanvas->CurrentFont()) X += F->MeasureText(Ch);
            if (FEnabled) ACanvas->SelectFont(S->MenuTextFont());
        }
        Pos = Amp + 1 + Ch.size();
    }
    S->PaintCaption(ACanvas, X, Y, FText.substr(Pos), FEnabled);
}

const zvl::TClassInfo& TzvlMenuItem::StaticClassInfo()
{
    static const zvl::TClassInfo Info = zvl::Publish<TzvlMenuItem, TComponent>(
        "TzvlMenuItem", [](auto& P) { zvl::PublishHelpProperties(P); });
    return Info;
}

// ---- TzvlMenuBar ---------------------------------------------------------

TzvlMenuBar::TzvlMenuBar(TComponent* AOwner) : TzvlWidget(AOwner)
{
    if (TzvlWidget* P = GetParent()) {
        SetBackgroundColor(P->BackgroundColor());
        SetTextColor(P->TextColor());
    }
    // Without a style the line height is 0 and the bar is only 6 pixels high.
    InitSize(Width(), MenuLineHeight() + 6);
    SetFocusable(true);
    SetContainer(true);
}

void TzvlMenuBar::BeforeDestruction()
{
    // Its drop-downs may live on elsewhere; they must not stay on screen.
    CloseSubMenus();
    Base::BeforeDestruction();
}

// The bar owns the new item. It gets a cell only at the next RebuildItems, because the snapshot is
// not touched here.
TzvlMenuItem* TzvlMenuBar::AddItem(const std::string& AText, TNotifyEvent AOnClick)
{
    auto* I = New<TzvlMenuItem>(this);
    I->SetText(AText);
    I->SetShortcutText("");
    I->OnClick = std::move(AOnClick);
    I->SetSeparator(false);
    return I;
}

// Counts all owned components, hidden ones included, so this index differs from VisibleItem's as
// soon as something is hidden. A component that is not a menu item gives nil.
TzvlMenuItem* TzvlMenuBar::ItemAt(int Index) const
{
    if (Index < 0 || Index >= ComponentCount()) return nullptr;
    return dynamic_cast<TzvlMenuItem*>(Components(Index));
}

TzvlMenuItem* TzvlMenuBar::VisibleItem(int Index) const { return ItemIn(FVisibleItems, Index); }

bool TzvlMenuBar::ItemSelectable(int Index) const
{
    TzvlMenuItem* I = VisibleItem(Index);
    return I && I->Selectable();
}

// OnShowing comes first so that items it adds, hides or shows are already reflected in the
// snapshot.
void TzvlMenuBar::RebuildItems()
{
    TComponentRef<TzvlMenuBar> Self(this);
    if (OnShowing) OnShowing(this);
    if (Self) FVisibleItems = VisibleItemsOf(this);
}

// A freed item has width 0, so its cell collapses and the later ones move left.
std::int32_t TzvlMenuBar::CellWidth(int Index) const
{
    TzvlMenuItem* I = VisibleItem(Index);
    return I ? MenuTextWidth(I->Text()) + 12 : 0;
}

std::int32_t TzvlMenuBar::CellLeft(int Index) const
{
    std::int64_t X = 0;
    for (int I = 0; I < Index; ++I) X += CellWidth(I);
    return static_cast<std::int32_t>(X);
}

// Text widths of 30 and 40 make cells 42 and 52 wide: X = 41 is cell 0, X = 42 to 94 is cell 1,
// and X = 95 gives 2, the item count, which callers treat as no cell. A negative X falls in the
// first cell.
int TzvlMenuBar::CellAt(std::int32_t X) const
{
    std::int64_t Left = 0;
    const int N = VisibleItemCount();
    for (int I = 0; I < N; ++I) {
        const std::int64_t Right = Left + CellWidth(I);
        // The total width still falls in the last cell.
        if (X < Right || (I == N - 1 && X == Right)) return I;
        Left = Right;
    }
    return N;
}

// Returns early on an unchanged index, so repeated mouse moves over one cell cause no repaint.
void TzvlMenuBar::SetFocusItem(std::int32_t Index)
{
    if (FFocusItem == Index) return;
    FPrevFocus = FFocusItem;
    FFocusItem = Index;
    Redraw();
}

void TzvlMenuBar::Activate()
{
    if (TzvlWidget* P = GetParent()) P->SetFocusedChild(this);
}

// Gives up the parent's focus, but keeps the bar's active state and highlight while the mouse is
// inside. This lets the pointer go on to another cell after one drop-down closes, still in active
// mode.
void TzvlMenuBar::Deactivate()
{
    TComponentRef<TzvlMenuBar> Self(this);
    if (TzvlWidget* P = GetParent()) P->SetFocusedChild(nullptr);
    if (Self && !FMouseInside) ResetState();
}

// With FLastClicked at -1, the next click on any selectable cell activates the bar again.
void TzvlMenuBar::ResetState()
{
    FActive = false;
    FLastClicked = -1;
    FFocusItem = -1;
    Redraw();
}

bool TzvlMenuBar::AnySubMenuOpen() const
{
    for (const TComponentRef<TzvlMenuItem>& I : FVisibleItems)
        if (I && I->SubMenu() && I->SubMenu()->HasNativeWindow()) return true;
    return false;
}

void TzvlMenuBar::CloseSubMenus()
{
    TComponentRef<TzvlMenuBar> Self(this);
    // A copy: closing runs handlers that may rebuild or free things.
    const std::vector<TComponentRef<TzvlMenuItem>> Items = FVisibleItems;
    for (const TComponentRef<TzvlMenuItem>& I : Items) {
        if (!Self) return;
        if (I && I->SubMenu() && I->SubMenu()->HasNativeWindow()) I->SubMenu()->Close();
    }
}

// Opens the focused item's drop-down, or runs the item if it has none. FFocusItem must be set
// before the call.
void TzvlMenuBar::OpenFocusedItem()
{
    TComponentRef<TzvlMenuBar> Self(this);
    CloseSubMenus();
    if (!Self) return;
    // Looked up only after the old drop-downs have closed, because closing them can change the
    // focus or the items.
    TComponentRef<TzvlMenuItem> Item(VisibleItem(FFocusItem));
    if (!Item) return;
    if (TComponentRef<TzvlPopupMenu> Sub(Item->SubMenu()); Sub) {
        Activate();
        if (!Self || !Sub) return;
        // A drop-down has no parent popup. Its Close therefore finds no open parent and goes on to
        // deactivate the bar.
        Sub->SetParentMenu(nullptr);
        Sub->SetMenuBar(this);
        Sub->SetOpener(this);
        // Under the cell, not moved to fit the screen.
        Sub->PopupAt(this, CellLeft(FFocusItem) + 2, MenuLineHeight() + 4, false);
        if (!Self || !Sub) return;
        SetActivePopupMenu(Sub.Get());
        Redraw();
        return;
    }
    // The bar is done before the item runs: its handler may free the form.
    Deactivate();
    if (Item) Item->Click();
}

void TzvlMenuBar::ShowTree()
{
    TComponentRef<TzvlMenuBar> Self(this);
    RebuildItems();
    if (Self) Base::ShowTree();
}

void TzvlMenuBar::Paint()
{
    TzvlStyle* S = CurrentStyle();
    TzvlCanvas* C = CanvasOf(this);
    if (!S || !C) return;
    TzvlRect R;
    R.Init(0, 0, Width(), Height());
    S->PaintMenuBar(C, R, BackgroundColor());
    for (int I = 0; I < VisibleItemCount(); ++I) PaintBarItem(I, I == FFocusItem);
}

void TzvlMenuBar::PaintBarItem(int Index, bool AFocused)
{
    TzvlMenuItem* Item = VisibleItem(Index);
    TzvlCanvas* C = CanvasOf(this);
    if (!Item || !C) return;
    // Drawn from x = 2, although hit testing counts from 0.
    TzvlRect R;
    R.Init(2 + CellLeft(Index), 1, CellWidth(Index), Height() - 4);
    if (AFocused) {
        C->PaintBevel(R, false);
        C->SetFontColor(clMenuText);
    } else {
        C->SetFontColor(Item->Enabled() ? clMenuText : clMenuDisabled);
    }
    C->SetDrawColor(BackgroundColor());
    Item->DrawCaption(C, R.Left + 4, R.Top + 1);
}

void TzvlMenuBar::ProcessKeyPress(TzvlKeyCode& AKey, TShiftState& AShift, bool& Consumed)
{
    // Five bytes leave room for just one single-byte character after the prefix: "Alt+F"
    // qualifies, "Alt+F4" does not.
    const std::string Name = DescribeKey(AKey, AShift);
    // Literal "Alt+", whatever the translated modifier names say.
    if (Name.size() == 5 && Name.compare(0, 4, "Alt+") == 0) {
        // Described without modifiers, the key is just its character, which can be compared with
        // the accelerator, ignoring case.
        const std::string Wanted = DescribeKey(AKey, TShiftState{});
        for (int I = 0; I < VisibleItemCount(); ++I) {
            TzvlMenuItem* Item = VisibleItem(I);
            if (!Item || !Item->Enabled() || !SameText(Item->AcceleratorChar(), Wanted)) continue;
            Consumed = true;
            FFocusItem = I;
            OpenFocusedItem();
            return;
        }
    }
    // Items on the bar itself have no shortcuts; those of their drop-downs do.
    for (int I = 0; !Consumed && I < ComponentCount(); ++I) {
        auto* Item = dynamic_cast<TzvlMenuItem*>(Components(I));
        if (!Item || !Item->Visible() || !Item->Enabled() || !Item->SubMenu()) continue;
        // This loop walks the owned components, not the snapshot, so shortcuts work before the bar
        // has been shown. Once a shortcut has run, the loop condition tests Consumed first and
        // stops without touching the bar, which the handler may have freed.
        Item->SubMenu()->BroadcastShortcut(nullptr, AKey, AShift, Consumed, false);
    }
}

void TzvlMenuBar::ProcessLeftMouseDown(std::int32_t X, std::int32_t Y, TShiftState AShift)
{
    TComponentRef<TzvlMenuBar> Self(this);
    Base::ProcessLeftMouseDown(X, Y, AShift);
    if (!Self || ComponentCount() == 0) return;
    const int D = CellAt(X);
    if (D >= VisibleItemCount()) return;
    // The first click and a click on the same cell toggle; a click on another cell leaves the
    // state alone. With the mouse inside, clicking cell 0 opens it, then cell 1 switches to it,
    // and cell 1 again closes everything.
    if ((FLastClicked == -1 || D == FLastClicked) && ItemSelectable(D)) FActive = !FActive;
    if (FActive) {
        Activate();
        if (!Self) return;
        FLastClicked = D;
        SetFocusItem(D);
        if (ItemSelectable(D)) OpenFocusedItem();
    } else {
        CloseSubMenus();
        if (!Self) return;
        Deactivate();
        if (!Self) return;
        FLastClicked = -1;
        SetFocusItem(-1);
    }
}

// Three ways to follow the mouse, depending on FOptions: highlight only while nothing is open,
// open on hover, or follow only after a click has made the bar active.
void TzvlMenuBar::ProcessMouseMove(std::int32_t X, std::int32_t Y, std::uint16_t AButtons, TShiftState AShift)
{
    TComponentRef<TzvlMenuBar> Self(this);
    Base::ProcessMouseMove(X, Y, AButtons, AShift);
    if (!Self) return;
    const int E = CellAt(X);
    if (E >= VisibleItemCount()) return;
    // Hot tracking is tested first, so with both options set an open drop-down stops the bar from
    // reacting to further moves.
    if (FOptions.Contains(mboHotTrack)) {
        if (AnySubMenuOpen()) return;
    } else if (FOptions.Contains(mboOpenOnHover)) {
        FLastClicked = E;
        FActive = true;
        Activate();
        if (!Self) return;
    } else if (FActive) {
        FLastClicked = E;
    } else {
        return;
    }
    // Staying in the focused cell ends here; otherwise every small move would close and reopen its
    // drop-down.
    if (!ItemSelectable(E) || E == FFocusItem) return;
    SetFocusItem(E);
    if (FOptions.Contains(mboOpenOnHover)) {
        OpenFocusedItem();
        return;
    }
    Redraw();
    // Moving along an open bar switches the open drop-down.
    if (AnySubMenuOpen()) OpenFocusedItem();
}

void TzvlMenuBar::ProcessMouseEnter()
{
    Base::ProcessMouseEnter();
    FMouseInside = true;
}

void TzvlMenuBar::ProcessMouseExit()
{
    Base::ProcessMouseExit();
    FMouseInside = false;
}

const zvl::TClassInfo& TzvlMenuBar::StaticClassInfo()
{
    static const zvl::TClassInfo Info = zvl::Publish<TzvlMenuBar, TComponent>(
        "TzvlMenuBar", [](auto& P) { zvl::PublishHelpProperties(P); });
    return Info;
}

// ---- TzvlPopupMenu -------------------------------------------------------

TzvlPopupMenu::TzvlPopupMenu(TComponent* AOwner) : TzvlPopupWindow(AOwner) {}

// A popup destroyed while on screen does the hand-over that Close would do: sub-menus go first,
// the active role moves to the parent, and the bar is released only if no parent popup is still
// open.
void TzvlPopupMenu::BeforeDestruction()
{
    if (HasNativeWindow() || IsShown()) {
        CloseSubMenus();
        TzvlPopupMenu* Parent = ParentMenu();
        if (ActivePopupMenu() == this) SetActivePopupMenu(Parent);
        TzvlMenuBar* Bar = MenuBar();
        if (Bar && Bar->HasNativeWindow() && !(Parent && Parent->HasNativeWindow())) Bar->Deactivate();
    }
    // The open-popup list forgets it as its destruction begins.
    Base::BeforeDestruction();
}

// A text of "-" makes a separator, and the shortcut and handler passed with it are dropped.
TzvlMenuItem* TzvlPopupMenu::AddItem(const std::string& AText, const std::string& AShortcut, TNotifyEvent AOnClick)
{
    auto* I = New<TzvlMenuItem>(this);
    if (AText == "-") {
        I->SetSeparator(true);
        return I;
    }
    I->SetText(AText);
    I->SetShortcutText(AShortcut);
    I->OnClick = std::move(AOnClick);
    return I;
}

TzvlMenuItem* TzvlPopupMenu::ItemAt(int Index) const
{
    if (Index < 0 || Index >= ComponentCount()) return nullptr;
    return dynamic_cast<TzvlMenuItem*>(Components(Index));
}

TzvlMenuItem* TzvlPopupMenu::VisibleItem(int Index) const { return ItemIn(FVisibleItems, Index); }

// Layout in RebuildItems and drawing in PaintRow both use this height, so a change here moves rows
// and their hit areas together.
std::int32_t TzvlPopupMenu::MeasureItemHeight(TzvlMenuItem* AItem)
{
    return AItem && AItem->Separator() ? 5 : MenuLineHeight() + 2;
}

void TzvlPopupMenu::RebuildItems()
{
    TComponentRef<TzvlPopupMenu> Self(this);
    if (OnShowing) OnShowing(this);
    if (!Self) return;
    FVisibleItems = VisibleItemsOf(this);
    std::int64_t H = 0;
    std::int32_t Caption = 0, Right = 0;
    // One entry more than there are rows: each row's top, then the bottom of the last. With a line
    // height of 16, the rows text, separator, text are 18, 5 and 18 high and give 2, 20, 25, 43.
    FRowTops.assign(1, 2);
    FRowTops.reserve(FVisibleItems.size() + 1);
    for (const TComponentRef<TzvlMenuItem>& R : FVisibleItems) {
        TzvlMenuItem* I = R.Get();
        H += MeasureItemHeight(I);
        FRowTops.push_back(2 + H);
        Caption = std::max(Caption, MenuTextWidth(I->Text()));
        // The right column holds either a shortcut or the sub-menu mark, which is given a width
        // equal to the line height. The gap of 10 is added only when some row needs the column.
        Right = std::max(Right, I->SubMenu() ? MenuLineHeight() : MenuTextWidth(I->ShortcutText()));
    }
    if (Right > 0) Right += 10;
    // PaintItem starts the caption after FMargin, FTextMargin and one MenuGlyphColumn; the same
    // amounts are reserved on the right. The sum is 64-bit so that long captions do not overflow
    // before the cast.
    const std::int64_t W = 2 * (std::int64_t(FMargin) + FTextMargin) + Caption + Right + 2 * MenuGlyphColumn;
    ResizeTo(static_cast<std::int32_t>(W), static_cast<std::int32_t>(H + 2 * std::int64_t(FMargin)));
    SetActivePopupMenu(this);
}

// An index equal to the row count gives the bottom of the last row. Before the first RebuildItems
// there are no tops yet, and the answer is 2.
std::int32_t TzvlPopupMenu::RowTop(int Index)
{
    if (FRowTops.size() != FVisibleItems.size() + 1) return 2;
    const std::size_t I = static_cast<std::size_t>(std::clamp(Index, 0, VisibleItemCount()));
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(FRowTops[I], INT32_MIN, INT32_MAX));
}

int TzvlPopupMenu::RowAt(std::int32_t Y)
{
    if (FVisibleItems.empty() || FRowTops.size() != FVisibleItems.size() + 1) return -1;
    // The last row whose top is at or above Y.
    const auto Last = FRowTops.end() - 1;
    // The final entry, the bottom edge, is left out of the search. With tops 2, 20, 25 and bottom
    // 43, Y = 19 is row 0, Y = 20 is row 1 and Y = 100 is still row 2; a Y above the first top is
    // raised to row 0.
    const auto After = std::upper_bound(FRowTops.begin(), Last, std::int64_t(Y));
    return std::max(0, static_cast<int>(After - FRowTops.begin()) - 1);
}

// The popup counts as part of its own chain. The walk ends because SelectFocusedItem refuses a
// sub-menu found here before setting its parent, so it never makes a loop of parent links.
bool TzvlPopupMenu::InChain(const TzvlPopupMenu* AMenu) const
{
    for (const TzvlPopupMenu* P = this; P; P = P->ParentMenu())
        if (P == AMenu) return true;
    return false;
}

void TzvlPopupMenu::CloseSubMenus()
{
    TComponentRef<TzvlPopupMenu> Self(this);
    const std::vector<TComponentRef<TzvlMenuItem>> Items = FVisibleItems;
    for (const TComponentRef<TzvlMenuItem>& I : Items) {
        if (!Self) return;
        // A row may lead back to a popup this one was opened from: that is
        // no sub-menu of it.
        TzvlPopupMenu* Sub = I ? I->SubMenu() : nullptr;
        if (Sub && !InChain(Sub) && Sub->HasNativeWindow()) Sub->Close();
    }
}

void TzvlPopupMenu::CloseChain()
{
    // Innermost first; each Close hands the active role one step up.
    TComponentRef<TzvlMenuBar> Bar(FMenuBar.Get());
    std::vector<TComponentRef<TzvlPopupMenu>> Chain;
    // The whole chain is collected before anything closes, since a Close can free a popup and its
    // parent link with it.
    for (TzvlPopupMenu* P = this; P; P = P->ParentMenu()) Chain.emplace_back(P);
    // This popup is closed in any case, its ancestors only if they still have a window.
    for (std::size_t I = 0; I < Chain.size(); ++I)
        if (Chain[I] && (I == 0 || Chain[I]->HasNativeWindow())) Chain[I]->Close();
    // Needed besides the Deactivate that Close may call, because that one leaves the bar active
    // while the mouse is inside it.
    if (Bar) Bar->ResetState();
}

// Opens the focused row's sub-menu, or closes the whole chain and runs the item. The caller must
// not use the popup afterwards without checking that it still exists.
void TzvlPopupMenu::SelectFocusedItem()
{
    TComponentRef<TzvlMenuItem> Item(VisibleItem(FFocusItem));
    if (!Item) return;
    TComponentRef<TzvlPopupMenu> Self(this);
    if (TComponentRef<TzvlPopupMenu> Sub(Item->SubMenu()); Sub) {
        // A chain that leads back to an open popup cannot open again.
        if (InChain(Sub.Get())) return;
        CloseSubMenus();
        if (!Self || !Sub) return;
        // Set before the popup is shown, because Close and CloseChain find their way back through
        // these two links.
        Sub->SetParentMenu(this);
        Sub->SetMenuBar(FMenuBar.Get());
        // Beside the row, not moved to fit the screen.
        Sub->PopupAt(this, Width() - 5, RowTop(FFocusItem), false);
        if (!Self || !Sub) return;
        SetActivePopupMenu(Sub.Get());
        Redraw();
        return;
    }
    // Every menu is closed and reset before the item runs: its handler may
    // free this popup, the bar or the whole form.
    FFocusItem = -1;
    CloseChain();
    if (Item) Item->Click();
}

void TzvlPopupMenu::MoveFocus(int ADir)
{
    const int N = VisibleItemCount();
    if (N == 0) return;
    int Start = FFocusItem;
    // Without a valid focus the search starts just outside the list, so Down begins at row 0 and
    // Up at the last row.
    if (Start < 0 || Start >= N) Start = ADir > 0 ? -1 : N;
    for (int Step = 1; Step <= N; ++Step) {
        // The second modulo makes negative results positive: with 4 rows, Up from row 0 gives -1,
        // then 3. The last step comes back to the start, so if no row is selectable the focus
        // stays as it was.
        const int I = ((Start + ADir * Step) % N + N) % N;
        TzvlMenuItem* Item = VisibleItem(I);
        if (Item && Item->Selectable()) {
            FFocusItem = I;
            return;
        }
    }
}

void TzvlPopupMenu::ProcessKeyPress(TzvlKeyCode& AKey, TShiftState& AShift, bool& Consumed)
{
    TComponentRef<TzvlPopupMenu> Self(this);
    Base::ProcessKeyPress(AKey, AShift, Consumed);
    if (!Self || Consumed) return;
    const std::int32_t OldFocus = FFocusItem;
    // The keys named below count as consumed; the default branch takes that back unless an
    // accelerator matches.
    Consumed = true;
    switch (AKey) {
    // Backspace closes this level only, while Escape closes the whole chain and resets the bar.
    case kcBkSp: Close(); break;
    case kcEnter: SelectFocusedItem(); break;
    case kcEsc: CloseChain(); break;
    case kcUp: MoveFocus(-1); break;
    case kcDown: MoveFocus(+1); break;
    case kcLeft:
    case kcRight:
        if (TzvlMenuBar* Bar = MenuBar()) Bar->ProcessKeyPress(AKey, AShift, Consumed);
        break;
    default: {
        Consumed = false;
        // Codes from 0x8000 up are not compared with accelerators and stay unconsumed.
        if (AKey >= 0x8000) break;
        // The shift state is left out, so the letter works with or without a modifier held down.
        const std::string Wanted = DescribeKey(AKey, TShiftState{});
        for (int I = 0; I < VisibleItemCount(); ++I) {
            TzvlMenuItem* Item = VisibleItem(I);
            if (!Item || !Item->Enabled() || !SameText(Item->AcceleratorChar(), Wanted)) continue;
            FFocusItem = I;
            Consumed = true;
            // The handler may have freed the popup, so the loop is left at once and no member is
            // read before the Self test at the end.
            SelectFocusedItem();
            break;
        }
    }
    }
    if (Self && FFocusItem != OldFocus) Redraw();
}

void TzvlPopupMenu::ProcessLeftMouseDown(std::int32_t X, std::int32_t Y, TShiftState AShift)
{
    TComponentRef<TzvlPopupMenu> Self(this);
    Base::ProcessLeftMouseDown(X, Y, AShift);
    // A press beyond the popup's edges closes all open popups, not just this one.
    if (Self && (X < 0 || Y < 0 || X >= Width() || Y >= Height())) CloseAllPopups();
}

void TzvlPopupMenu::ProcessLeftMouseUp(std::int32_t X, std::int32_t Y, TShiftState AShift)
{
    TComponentRef<TzvlPopupMenu> Self(this);
    Base::ProcessLeftMouseUp(X, Y, AShift);
    if (!Self) return;
    const int Row = RowAt(Y);
    TzvlMenuItem* Item = VisibleItem(Row);
    if (!Item || !Item->Selectable()) return;
    FFocusItem = Row;
    TzvlPopupMenu* Sub = Item->SubMenu();
    // Clicking the parent row of an open sub-menu again folds it.
    if (ActivePopupMenu() != this && Sub && Sub->HasNativeWindow()) Sub->Close();
    else SelectFocusedItem();
}

void TzvlPopupMenu::ProcessMouseMove(std::int32_t X, std::int32_t Y, std::uint16_t AButtons, TShiftState AShift)
{
    TComponentRef<TzvlPopupMenu> Self(this);
    Base::ProcessMouseMove(X, Y, AButtons, AShift);
    // Only the active popup follows the mouse. A parent keeps its row focused as the pointer
    // crosses it on the way to the open sub-menu.
    if (!Self || ActivePopupMenu() != this) return;
    const int Row = RowAt(Y);
    if (Row == FFocusItem) return;
    FFocusItem = Row;
    Redraw();
}

void TzvlPopupMenu::ProcessMouseEnter() { Base::ProcessMouseEnter(); }

void TzvlPopupMenu::ProcessMouseExit()
{
    TComponentRef<TzvlPopupMenu> Self(this);
    Base::ProcessMouseExit();
    if (!Self) return;
    FFocusItem = -1;
    Redraw();
}

// Finds the item whose shortcut matches, going down through sub-menus whether or not they are
// open. Hidden and disabled items are skipped, together with everything below them.
void TzvlPopupMenu::BroadcastShortcut(TzvlWidget*, TzvlKeyCode AKey, TShiftState AShift, bool& Consumed, bool)
{
    // The flag ends the recursion when a sub-menu leads back to a popup that is already being
    // searched.
    if (FBroadcasting || Consumed) return;
    // Shortcut texts must equal this name exactly, including case, unlike accelerators.
    const std::string Name = DescribeKey(AKey, AShift);
    TComponentRef<TzvlMenuItem> Chosen;
    {
        TComponentRef<TzvlPopupMenu> Self(this);
        TInProgress Busy(Self, &TzvlPopupMenu::FBroadcasting);
        for (int I = 0; Self && !Consumed && I < ComponentCount(); ++I) {
            auto* Item = dynamic_cast<TzvlMenuItem*>(Components(I));
            if (!Item || Item->Separator() || !Item->Visible() || !Item->Enabled()) continue;
            if (TzvlPopupMenu* Sub = Item->SubMenu()) {
                // A match below runs its handler before returning, and that may free this popup;
                // the loop therefore tests Self before each step.
                Sub->BroadcastShortcut(nullptr, AKey, AShift, Consumed, false);
            } else if (Item->ShortcutText() == Name) {
                Consumed = true;
                Chosen = Item;
            }
        }
    }
    // Last: the handler may free this popup.
    if (Chosen) Chosen->Click();
}

void TzvlPopupMenu::ShowTree()
{
    TComponentRef<TzvlPopupMenu> Self(this);
    RebuildItems();
    if (Self) Base::ShowTree();
}

void TzvlPopupMenu::PerformClose() { Base::PerformClose(); }

void TzvlPopupMenu::Close()
{
    // Closing the sub-menus or the window can lead back here, and the nested call must not start
    // over.
    if (FClosing) return;
    TComponentRef<TzvlPopupMenu> Self(this);
    {
        TInProgress Busy(Self, &TzvlPopupMenu::FClosing);
        CloseSubMenus();
        if (!Self) return;
        Base::Close();
        if (!Self) return;
    }
    TzvlPopupMenu* Parent = ParentMenu();
    // The role is handed on only if this popup holds it or nobody does; another popup that has
    // become active keeps it.
    if (ActivePopupMenu() == this || !ActivePopupMenu()) {
        SetActivePopupMenu(Parent);
        // The parent's focused row was drawn in the inactive colours while it had a sub-menu open
        // and needs the active ones again.
        if (Parent && Parent->HasNativeWindow()) Parent->Redraw();
    }
    if (!Self) return;
    // The bar is released only with the outermost popup. If the bar opened A and A opened B,
    // closing B leaves the bar alone and closing A deactivates it.
    TzvlMenuBar* Bar = MenuBar();
    if (Bar && Bar->HasNativeWindow() && !(ParentMenu() && ParentMenu()->HasNativeWindow())) Bar->Deactivate();
}

void TzvlPopupMenu::Paint()
{
    TzvlCanvas* C = CanvasOf(this);
    if (!C) return;
    C->FillWindow(BackgroundColor());
    C->PaintButton(0, 0, Width(), Height(), TzvlButtonLook{});
    for (int I = 0; I < VisibleItemCount(); ++I) PaintRow(I, I == FFocusItem);
}

void TzvlPopupMenu::PaintRow(int Index, bool AFocused)
{
    TzvlMenuItem* Item = VisibleItem(Index);
    TzvlCanvas* C = CanvasOf(this);
    TzvlStyle* S = CurrentStyle();
    if (!Item || !C || !S) return;
    TzvlRect R;
    // Row tops start at 2, which is taken off again so that the first row begins exactly at
    // FMargin.
    R.Init(FMargin, FMargin + RowTop(Index) - 2, Width() - 2 * FMargin, MeasureItemHeight(Item));
    TzvlMenuRowState State;
    TzvlColor Back = BackgroundColor();
    TzvlColor Fore = Item->Enabled() ? clMenuText : clMenuDisabled;
    // A separator can have the focus when the mouse is over it, but it keeps the normal colours.
    if (!AFocused || Item->Separator()) {
        if (Item->Separator()) State.Include(mrsDivider);
        if (AFocused) State.Include(mrsSelected);
        if (Item->Enabled()) State.Include(mrsEnabled);
    } else if (ActivePopupMenu() == this) {
        // The row is highlighted even if it cannot be chosen; the disabled text colour then shows
        // that it will not react.
        State = TzvlMenuRowState{mrsSelected, mrsActive};
        Back = clSelection;
        Fore = clMenuDisabled;
        if (Item->Selectable()) {
            State.Include(mrsEnabled);
            Fore = clSelectionText;
        }
    } else {
        // Another popup is active, usually this row's sub-menu, so the row stays marked but in
        // subdued colours.
        State = TzvlMenuRowState{mrsSelected};
        Back = clShadow1;
        Fore = clInactiveSelText;
    }
    C->SetDrawColor(Back);
    C->SetFontColor(Fore);
    S->PaintMenuRow(C, R, State);
    PaintItem(Item, R, State);
}

void TzvlPopupMenu::PaintItem(TzvlMenuItem* AItem, const TzvlRect& ARect, TzvlMenuRowState AState)
{
    TzvlCanvas* C = CanvasOf(this);
    TzvlStyle* S = CurrentStyle();
    if (!AItem || !C || !S) return;
    if (AItem->Separator()) {
        S->PaintMenuDivider(C, ARect);
        return;
    }
    if (AItem->Checked()) S->PaintMenuGlyphs(C, ARect.Left, ARect.Top, ARect, AState + TzvlMenuRowState{mrsChecked});
    AItem->DrawCaption(C, ARect.Left + FTextMargin + MenuGlyphColumn, ARect.Top);
    C->SetDrawColor(C->FontColor());
    if (const std::string& Sc = AItem->ShortcutText(); !Sc.empty()) {
        // Aligned to the right, FTextMargin away from the row's edge.
        S->PaintCaption(C, ARect.RightEdge() - MenuTextWidth(Sc) - FTextMargin, ARect.Top, Sc, AItem->Enabled());
    }
    if (AItem->SubMenu()) {
        TzvlMenuRowState Sub = AState + TzvlMenuRowState{mrsSubMenu};
        // Keeps this second call to the sub-menu mark, whatever state the caller passed in, so the
        // check mark is not painted again.
        Sub.Exclude(mrsChecked);
        S->PaintMenuGlyphs(C, ARect.Left, ARect.Top, ARect, Sub);
    }
}

const zvl::TClassInfo& TzvlPopupMenu::StaticClassInfo()
{
    // Built on the first call and kept, so later calls return the same record.
    static const zvl::TClassInfo Info = zvl::Publish<TzvlPopupMenu, TComponent>(
        "TzvlPopupMenu", [](auto& P) { zvl::PublishHelpProperties(P); });
    return Info;
}
