/*
 * Implements a tabbed container: the sheets, the strip of tabs that selects one of them, and two
 * buttons that scroll a strip too long to fit. A sheet and its control refer to each other through
 * FPageControl and FPages, and both sides must be updated together when a sheet is created, moved
 * or destroyed. Clicks, keys, index changes and removal of the active page go through
 * SetActivePage, which records the page, redraws and reports to OnChange. Painting also does
 * layout work: it sorts, places the scroll buttons and shows the active page before drawing tabs.
 * Hit testing walks the strip separately, so geometry changes must be made in both.
 */
#include "zvl_tab.h"

#include "zvl_clamp32.h"
#include "rtl_sysutils.h"
#include "zvl_button.h"
#include "zvl_main_canvas.h"
#include "zvl_main_font.h"
#include "zvl_menu.h"
#include "zvl_props.h"
#include "zvl_style.h"
#include "zvl_utf8.h"
#include "zvl_widgetsupport.h"

#include <algorithm>

using zvl::TEnumInfo;

// The parameter only selects the overload; its value is not read. The names are given without
// numbers, so they stand for the constants by position and must keep the enum's order.
const TEnumInfo& EnumTypeInfo(TzvlTabStyle)
{
    static const TEnumInfo Info("TzvlTabStyle", {"tsTabs", "tsButtons", "tsFlatButtons"});
    return Info;
}

const TEnumInfo& EnumTypeInfo(TzvlTabPosition)
{
    static const TEnumInfo Info("TzvlTabPosition", {"tpTop", "tpBottom", "tpLeft", "tpRight", "tpNone"});
    return Info;
}

const TEnumInfo& EnumTypeInfo(TzvlTabOption)
{
    static const TEnumInfo Info("TzvlTabOption", {"to_PMenuClose", "to_PMenuShowAvailTabs"});
    return Info;
}

const zvl::TSetInfo& SetTypeInfo(TzvlTabOptions)
{
    static const zvl::TSetInfo Info("TzvlTabOptions", EnumTypeInfo(TzvlTabOption{}));
    return Info;
}

namespace {

// Means that no colour was chosen for the active tab, which then uses the colours of its own
// sheet.
constexpr TzvlColor NoColor = zvl::PageDefaultColor;
constexpr std::int32_t ScrollButtonSize = 20;
const TAnchors AllAnchors{anLeft, anRight, anTop, anBottom};

// End points of one line, so that DrawTab can list the edges of a tab as data.
struct TSegment {
    std::int32_t X1, Y1, X2, Y2;
};

// Null while there is no current style. The measuring functions then count text as 0 wide and 0
// high, which leaves just their fixed padding.
TzvlFont* StyleFont()
{
    TzvlStyle* S = CurrentStyle();
    return S ? S->NormalFont() : nullptr;
}

std::int32_t CaptionWidth(const std::string& AText)
{
    TzvlFont* F = StyleFont();
    return F ? F->MeasureText(AText) : 0;
}

TRect FrameWidths()
{
    TzvlStyle* S = CurrentStyle();
    return S ? S->SunkenFrameWidths() : TRect{};
}

} // namespace

// ---- Tab sheet --------------------------------------------------------------

TzvlTabSheet::TzvlTabSheet(TComponent* AOwner) : TzvlWidget(AOwner)
{
    SetFocusable(true);
    // The colours are copied once, so a later change to the parent's background does not reach
    // FTabColor.
    if (TzvlWidget* P = GetParent()) {
        SetBackgroundColor(P->BackgroundColor());
        SetTextColor(P->TextColor());
        FTabColor = P->BackgroundColor();
    }
    SetContainer(true);
}

TzvlTabSheet::~TzvlTabSheet()
{
    // Only a sheet deleted without Free can still be listed here.
    if (TzvlPageControl* PC = FPageControl.Get()) PC->ForgetPage(this);
}

// A sheet joins by itself when its owner is a page control. The insertion is quiet, so becoming
// the first page does not call OnChange for a sheet still being set up.
void TzvlTabSheet::AfterConstruction()
{
    if (auto* PC = dynamic_cast<TzvlPageControl*>(Owner())) {
        FPageControl = PC;
        PC->InsertPage(this, true);
    }
    Base::AfterConstruction();
}

void TzvlTabSheet::BeforeDestruction()
{
    // Leaves the control while the sheet is still whole, since RemovePage hides it and may
    // activate another page. RemovePage also clears FPageControl, so the destructor then finds
    // nothing to do.
    if (TzvlPageControl* PC = FPageControl.Get()) PC->RemovePage(this);
    Base::BeforeDestruction();
}

TzvlTabSheet* TzvlTabSheet::CreateWithTitle(TComponent* AOwner, const std::string& ATitle)
{
    auto* S = New<TzvlTabSheet>(AOwner);
    S->SetText(ATitle);
    return S;
}

// RemovePage clears FPageControl, so the new value has to be stored after it. Unlike creation,
// this insertion is not quiet: the first page of the new control is reported to OnChange. Passing
// the present control again changes nothing, as InsertPage ignores a listed sheet.
void TzvlTabSheet::SetPageControl(TzvlPageControl* Value)
{
    // The old control lets go first: it must not keep a page it no longer has.
    if (TzvlPageControl* Old = FPageControl.Get(); Old && Old != Value) Old->RemovePage(this);
    FPageControl = Value;
    if (Value) Value->InsertPage(this, false);
}

void TzvlTabSheet::RedrawPageControl()
{
    if (TzvlPageControl* PC = FPageControl.Get()) PC->Redraw();
}

// The caption also decides the tab's width when no fixed width is set, so the whole control is
// redrawn and the strip measured again.
void TzvlTabSheet::SetText(const std::string& Value)
{
    if (FText == Value) return;
    FText = Value;
    RedrawPageControl();
}

void TzvlTabSheet::SetTabColor(TzvlColor Value)
{
    if (FTabColor == Value) return;
    FTabColor = Value;
    RedrawPageControl();
}

void TzvlTabSheet::SetTabTextColor(TzvlColor Value)
{
    if (FTabTextColor == Value) return;
    FTabTextColor = Value;
    RedrawPageControl();
}

void TzvlTabSheet::SetName(const std::string& NewName)
{
    Base::SetName(NewName);
    // In the designer a sheet without a caption takes its name as one; a caption already set is
    // kept.
    if (IsDesigning() && FText.empty()) SetText(NewName);
}

void TzvlTabSheet::Paint()
{
    TzvlCanvasBase* C = GetCanvas();
    if (!C) return;
    C->SetDrawColor(BackgroundColor());
    C->FillRect(0, 0, Width(), Height());
}

const zvl::TClassInfo& TzvlTabSheet::StaticClassInfo()
{
    using T = TzvlTabSheet;
    static const zvl::TClassInfo Info = zvl::Publish<T, TComponent>("TzvlTabSheet", [](auto& P) {
        zvl::PublishHelpProperties(P);
        P.Color("BackgroundColor", &T::BackgroundColor, &T::SetBackgroundColor).Default(clWindowBackground);
        P.Boolean("Enabled", &T::Enabled, &T::SetEnabled).Default(true);
        P.String("Text", "TzvlString", &T::Text, &T::SetText);
        P.Event("OnPaint", "TPaintEvent", &T::OnPaint);
    });
    return Info;
}

// ---- Page control: pages ----------------------------------------------------

TzvlPageControl::TzvlPageControl(TComponent* AOwner) : TzvlWidget(AOwner)
{
    InitSize(150, 100);
    SetContainer(true);
    SetFocusable(true);
    if (TzvlWidget* P = GetParent()) {
        SetTextColor(P->TextColor());
        SetBackgroundColor(P->BackgroundColor());
    }
    // Both buttons are created with this control as their owner and their handlers capture this,
    // so they must not outlive it.
    FRightButton = CreateButton(this, 0, 0, ScrollButtonSize, ">", [this](TObject*) { ScrollRightClicked(); }, "");
    FRightButton->SetHeight(ScrollButtonSize);
    FLeftButton = CreateButton(this, 0, 0, ScrollButtonSize, "<", [this](TObject*) { ScrollLeftClicked(); }, "");
    FLeftButton->SetHeight(ScrollButtonSize);
    // Shown by the tab strip only while it overflows.
    FLeftButton->SetVisible(false);
    FRightButton->SetVisible(false);
}

TzvlPageControl::~TzvlPageControl() = default;

void TzvlPageControl::BeforeDestruction()
{
    // Cleared first so that the teardown reports no page changes. Each sheet then loses its link,
    // which keeps a sheet destroyed later from calling RemovePage on a control that is going away.
    OnChange = nullptr;
    for (TzvlTabSheet* S : FPages) S->FPageControl = nullptr;
    FPages.clear();
    FFirstVisibleTab = nullptr;
    Base::BeforeDestruction();
}

TzvlTabSheet* TzvlPageControl::Pages(int AIndex) const
{
    if (AIndex < 0 || AIndex >= PageCount()) return nullptr;
    return FPages[static_cast<std::size_t>(AIndex)];
}

// Returns -1 for a sheet that is not listed and for null, which InsertPage does not let in.
// Callers rely on this to treat a missing active or first visible page as an index.
int TzvlPageControl::IndexOfPage(const TzvlTabSheet* ASheet) const
{
    const auto It = std::find(FPages.begin(), FPages.end(), ASheet);
    return It == FPages.end() ? -1 : static_cast<int>(It - FPages.begin());
}

// Appends the sheet and activates it only if it is the first. The caller sets the sheet's
// FPageControl, as both callers in the sheet class do before they get here.
void TzvlPageControl::InsertPage(TzvlTabSheet* ASheet, bool AQuiet)
{
    if (!ASheet || IndexOfPage(ASheet) >= 0) return;
    FPages.push_back(ASheet);
    LayoutPages();
    if (FPages.size() != 1) return;
    if (!AQuiet) {
        SetActivePage(ASheet);
        return;
    }
    // SetActivePage sends no OnChange while loading, so the flag is raised just for this call. The
    // earlier state is put back rather than false, because the control may really be loading.
    const bool WasLoading = IsLoading();
    SetLoading(true);
    SetActivePage(ASheet);
    SetLoading(WasLoading);
}

// Gives each sheet the area left by the frame, the margin and the tabs. With a width of 150, frame
// sides of 2 and a margin of 1, FullW is 150 - 2 - 4 = 144, starting at L = 3. Tabs at the top or
// bottom take TH from the height; tabs at the sides take the widest tab from the width.
void TzvlPageControl::LayoutPages()
{
    const TRect F = FrameWidths();
    const std::int32_t M = FMargin, TH = TabHeight(), Widest = WidestTab();
    const std::int32_t FullW = Width() - 2 * M - F.Left - F.Right;
    const std::int32_t FullH = Height() - 2 * M - F.Top - F.Bottom;
    const std::int32_t L = F.Left + M, T = F.Top + M;
    for (TzvlTabSheet* S : FPages) {
        switch (FTabPosition) {
        case tpTop: S->SetPosition(L, T + TH, FullW, FullH - TH); break;
        case tpBottom: S->SetPosition(L, T, FullW, FullH - TH); break;
        case tpLeft: S->SetPosition(L + Widest, T, FullW - Widest, FullH); break;
        case tpRight: S->SetPosition(L, T, FullW - Widest, FullH); break;
        case tpNone: S->SetPosition(L, T, FullW, FullH); break;
        }
        S->SetAnchors(AllAnchors);
    }
}

void TzvlPageControl::RemovePage(TzvlTabSheet* ASheet)
{
    const int Index = IndexOfPage(ASheet);
    if (!ASheet || Index < 0) return;
    // Must be read before the erase, after which the active sheet could no longer be found if it
    // is the one removed.
    const int ActiveIndex = IndexOfPage(FActivePage.Get());
    FPages.erase(FPages.begin() + Index);
    ASheet->FPageControl = nullptr;
    if (FFirstVisibleTab == ASheet) FFirstVisibleTab = nullptr;
    ASheet->SetVisible(false);
    // The page that moves into the gap becomes active, or the new last page if there is none. With
    // A, B, C and B active, removing B picks min(1, 1) = 1, which is C; removing an active C picks
    // min(2, 1) = 1, which is B. Removing a page before the active one just lowers the index,
    // without OnChange, since the page itself stays. SetActivePage comes last because OnChange may
    // free this control.
    if (FPages.empty()) {
        SetActivePage(nullptr);
    } else if (Index == ActiveIndex) {
        SetActivePage(Pages(std::min(Index, PageCount() - 1)));
    } else if (Index < ActiveIndex) {
        --FActivePageIndex;
    }
}

// Called from the sheet's destructor, so it drops the pointer from the list without calling the
// sheet or choosing another page.
void TzvlPageControl::ForgetPage(TzvlTabSheet* ASheet)
{
    const int Index = IndexOfPage(ASheet);
    if (Index >= 0) FPages.erase(FPages.begin() + Index);
}

void TzvlPageControl::SetActivePage(TzvlTabSheet* Value)
{
    // A repeated page or one that is not listed is ignored; null is accepted and means that no
    // page is active.
    if (FActivePage == Value || (Value && IndexOfPage(Value) < 0)) return;
    FActivePage = Value;
    SetFocusedChild(Value);
    // With null the old index is kept, so FActivePageIndex describes the active page only while
    // there is one.
    if (Value) FActivePageIndex = IndexOfPage(Value);
    TComponentRef<TzvlPageControl> Self(this);
    Redraw();
    // Self is tested first because the other two checks already read this object.
    if (!Self || IsLoading() || IsDesigning()) return;
    // Calls a copy of the handler, so that assigning OnChange or freeing the control from inside
    // it does not destroy the function being run.
    if (TTabSheetChange H = OnChange) H(this, FActivePage.Get());
}

void TzvlPageControl::SetActivePageIndex(std::int32_t Value)
{
    // Without pages there is nothing to check the value against, so it is stored as it is. The
    // first page inserted sets the index to 0. Once there are pages, a value out of range is
    // ignored.
    if (FPages.empty()) {
        FActivePageIndex = Value;
        return;
    }
    if (Value < 0 || Value >= PageCount()) return;
    SetActivePage(Pages(Value));
}

// ---- Page control: properties -----------------------------------------------

void TzvlPageControl::SetFixedTabWidth(std::int32_t Value)
{
    // Clamped before the comparison, so a value cut to the present width causes no redraw. Results
    // under 5 are ignored and the old width stays.
    Value = zvl::ClampExtent(Value);
    if (Value == FFixedTabWidth || Value < 5) return;
    FFixedTabWidth = Value;
    Redraw();
}

void TzvlPageControl::SetFixedTabHeight(std::int32_t Value)
{
    Value = zvl::ClampExtent(Value);
    if (Value == FFixedTabHeight || Value < 5) return;
    FFixedTabHeight = Value;
    Redraw();
}

void TzvlPageControl::SetSortPages(bool Value)
{
    if (FSortPages == Value) return;
    // The next paint does the sorting. It reorders FPages itself, so switching the option off
    // later does not bring back the earlier order.
    FSortPages = Value;
    Redraw();
}

void TzvlPageControl::SetStyle(TzvlTabStyle Value)
{
    if (FStyle == Value) return;
    FStyle = Value;
    Redraw();
}

void TzvlPageControl::SetTabPosition(TzvlTabPosition Value)
{
    if (FTabPosition == Value) return;
    FTabPosition = Value;
    // PlaceScrollButtons returns at once for tpNone, so buttons left from an overflowing strip
    // have to be hidden here.
    if (Value == tpNone) {
        FLeftButton->SetVisible(false);
        FRightButton->SetVisible(false);
    }
    Redraw();
}

void TzvlPageControl::SetActiveTabColor(TzvlColor Value)
{
    if (FActiveTabColor == Value) return;
    FActiveTabColor = Value;
    Redraw();
}

void TzvlPageControl::SetActiveTabTextColor(TzvlColor Value)
{
    if (FActiveTabTextColor == Value) return;
    FActiveTabTextColor = Value;
    Redraw();
}

void TzvlPageControl::SetBackgroundColor(TzvlColor Value)
{
    // An active tab that has the background's colour follows it to the new one. The comparison
    // needs the old background, so it comes before the base call.
    if (BackgroundColor() == FActiveTabColor) FActiveTabColor = Value;
    Base::SetBackgroundColor(Value);
}

// ---- Page control: tab geometry ---------------------------------------------

std::int32_t TzvlPageControl::TabWidth(const std::string& ACaption) const
{
    // The 10 pixels are padding around the caption: a text 40 wide makes a tab of 50. A fixed
    // width replaces the measurement altogether.
    return FFixedTabWidth > 0 ? FFixedTabWidth : CaptionWidth(ACaption) + 10;
}

std::int32_t TzvlPageControl::TabHeight() const
{
    if (FFixedTabHeight > 0) return FFixedTabHeight;
    TzvlFont* F = StyleFont();
    return (F ? F->GetLineHeight() : 0) + 10;
}

// Width of the column when the tabs stand at the left or right side; 0 when there are neither
// pages nor a fixed width.
std::int32_t TzvlPageControl::WidestTab() const
{
    if (FFixedTabWidth > 0) return FFixedTabWidth;
    std::int32_t W = 0;
    for (const TzvlTabSheet* S : FPages) W = std::max(W, TabWidth(S->Text()));
    return W;
}

std::int32_t TzvlPageControl::TotalTabWidth() const
{
    // Summed in 64 bits and capped, because a wrapped, negative total would make StripOverflows
    // report that the tabs fit.
    std::int64_t Sum = 0;
    for (const TzvlTabSheet* S : FPages) Sum += TabWidth(S->Text());
    return static_cast<std::int32_t>(std::min<std::int64_t>(Sum, INT32_MAX));
}

// Shortens a caption only for tabs of fixed width, since the others are measured to hold theirs.
// The limit leaves out the same 10 pixels of padding that TabWidth adds. With a fixed width of 60
// the limit is 50, so with characters 8 wide six fit (48) and a seventh (56) does not. Counting
// characters rather than bytes keeps a UTF-8 sequence from being split, and Trim removes a blank
// left at the cut.
std::string TzvlPageControl::FittedCaption(const std::string& ACaption) const
{
    if (FFixedTabWidth <= 0) return ACaption;
    const std::int32_t Limit = FFixedTabWidth - 10;
    const int Count = Utf8CharCount(ACaption);
    int Fits = 0;
    while (Fits < Count && CaptionWidth(Utf8Substring(ACaption, 1, Fits + 1)) < Limit) ++Fits;
    return Trim(Utf8Substring(ACaption, 1, Fits));
}

// Tabs at the top or bottom are compared by their summed widths, tabs at the sides by their number
// times the tab height. With a width of 150 and a margin of 1 there is room for 148, so three tabs
// of 50 overflow. The product is 64-bit so that many pages cannot wrap it.
bool TzvlPageControl::StripOverflows() const
{
    switch (FTabPosition) {
    case tpTop:
    case tpBottom: return TotalTabWidth() > Width() - 2 * FMargin;
    case tpLeft:
    case tpRight: return std::int64_t(PageCount()) * TabHeight() > Height() - 2 * FMargin;
    case tpNone: break;
    }
    return false;
}

// Index of the first tab to draw and to hit test. A strip that fits starts at 0 whatever was
// scrolled before, and a first tab that is no longer listed also counts as 0.
int TzvlPageControl::StripStart() const
{
    if (!StripOverflows()) return 0;
    return std::max(IndexOfPage(FFirstVisibleTab.Get()), 0);
}

// Finds the tab under a point, or null outside the strip. It first checks the position across the
// strip, then adds up tab sizes along it from StripStart. With a margin of 1 and tabs of 50, X 60
// lies between 51 and 101 and hits the second tab. Both comparisons are strict, so X 51 hits
// neither neighbour.
TzvlTabSheet* TzvlPageControl::TabSheetAt(std::int32_t X, std::int32_t Y) const
{
    if (FPages.empty()) return nullptr;
    const std::int32_t M = FMargin, TH = TabHeight(), Widest = WidestTab();
    bool InStrip = false, Across = true;
    switch (FTabPosition) {
    case tpTop: InStrip = M < Y && Y < TH; break;
    case tpBottom: InStrip = Height() - M - TH < Y && Y < Height() - M; break;
    case tpLeft: InStrip = M < X && X < Widest + M; Across = false; break;
    case tpRight: InStrip = Width() - Widest < X && X < Width(); Across = false; break;
    case tpNone: break;
    }
    if (!InStrip) return nullptr;
    const std::int32_t Along = Across ? X : Y;
    std::int64_t P = M;
    TzvlTabSheet* Hit = nullptr;
    for (int I = StripStart(); I < PageCount() && !Hit; ++I) {
        const std::int32_t Size = Across ? TabWidth(FPages[I]->Text()) : TH;
        if (P < Along && Along < P + Size) Hit = FPages[I];
        P += Size;
    }
    // The active tab is reported as null too. A click on it thus changes nothing, and the close
    // menu falls back to the active page.
    return Hit == FActivePage.Get() ? nullptr : Hit;
}

// ---- Page control: painting -------------------------------------------------

void TzvlPageControl::SortByCaption()
{
    // A stable sort keeps pages with equal captions in their order, so repeated paints do not swap
    // them. The active page stays the same and only its index is looked up again, so OnChange is
    // not called.
    std::stable_sort(FPages.begin(), FPages.end(),
                     [](const TzvlTabSheet* A, const TzvlTabSheet* B) { return CompareText(A->Text(), B->Text()) < 0; });
    if (FActivePage) FActivePageIndex = IndexOfPage(FActivePage.Get());
}

void TzvlPageControl::Paint()
{
    auto* C = dynamic_cast<TzvlCanvas*>(GetCanvas());
    if (!C) return;
    // Sorting comes before the strip is drawn, since the first visible tab and the tab positions
    // depend on the order of FPages.
    if (FSortPages) SortByCaption();
    C->ResetClip();
    C->SetDrawColor(BackgroundColor());
    C->FillRect(0, 0, Width(), Height());
    if (IsDesigning()) {
        C->SetDrawColor(clInactiveWgFrame);
        C->FrameRect(0, 0, Width(), Height());
        if (FPages.empty()) {
            C->SetFontColor(clText1);
            C->TextOut(2, 2, Name() + ": " + ClassName());
        }
    }
    PaintTabStrip();
}

// Runs from PaintTabStrip, which has already returned if there are no pages; front() relies on
// that.
void TzvlPageControl::PlaceScrollButtons()
{
    if (FTabPosition == tpNone) return;
    if (!StripOverflows()) {
        FLeftButton->SetVisible(false);
        FRightButton->SetVisible(false);
        return;
    }
    // The remembered tab may have been removed since the last paint, so scrolling starts again at
    // the first page.
    if (!FFirstVisibleTab || IndexOfPage(FFirstVisibleTab.Get()) < 0) FFirstVisibleTab = FPages.front();
    const std::int32_t M = FMargin, TH = TabHeight(), Widest = WidestTab();
    // Two buttons of 20 side by side: with a width of 150 they stand at X 110 and 130. For side
    // tabs they go to the bottom end of the column.
    std::int32_t X = Width() - 2 * ScrollButtonSize, Y = M;
    switch (FTabPosition) {
    case tpTop: break;
    case tpBottom: Y = Height() - TH - M; break;
    case tpLeft:
        X = Widest - 2 * ScrollButtonSize;
        Y = Height() - TH - M;
        break;
    case tpRight:
        X = Width() - Widest;
        Y = Height() - TH - M;
        break;
    case tpNone: break;
    }
    FLeftButton->SetPosition(X, Y, ScrollButtonSize, ScrollButtonSize);
    FRightButton->SetPosition(X + ScrollButtonSize, Y, ScrollButtonSize, ScrollButtonSize);
    FLeftButton->SetVisible(true);
    FRightButton->SetVisible(true);
}

// Places the active page, or each page for tpNone, and hides the others. With a margin of 1, tab
// height 21 and a control of 150 by 100, tpTop puts the page at (3, 24) with size 144 by 73. The
// loop runs over a copy of the list, so a change to FPages during the calls cannot invalidate it.
void TzvlPageControl::ShowActivePageOnly()
{
    const std::int32_t M = FMargin, H = FFixedTabHeight < 2 ? 21 : FFixedTabHeight, Widest = WidestTab();
    const std::int32_t Inner = 2 * (M + 2);
    // Every page, not only those of the strip: the active one may be scrolled out of it.
    for (TzvlTabSheet* S : std::vector<TzvlTabSheet*>(FPages)) {
        const bool Active = S == FActivePage.Get();
        if (Active || FTabPosition == tpNone) {
            switch (FTabPosition) {
            case tpTop: S->SetPosition(M + 2, M + 2 + H, Width() - 2 * M - 4, Height() - H - Inner); break;
            case tpBottom: S->SetPosition(M + 2, M + 2, Width() - 2 * M - 4, Height() - H - Inner); break;
            case tpLeft: S->SetPosition(M + 2 + Widest, M + 2, Width() - Inner - Widest, Height() - Inner); break;
            case tpRight: S->SetPosition(M + 2, M + 2, Width() - Inner - Widest, Height() - Inner); break;
            case tpNone: S->SetPosition(M + 2, M + 2, Width() - 2 * M - 4, Height() - Inner); break;
            }
        }
        S->SetVisible(Active);
    }
}

void TzvlPageControl::PaintTabStrip()
{
    auto* C = dynamic_cast<TzvlCanvas*>(GetCanvas());
    if (!C || !HasNativeWindow() || FPages.empty()) return;
    const std::int32_t H = FFixedTabHeight < 2 ? 21 : FFixedTabHeight, M = FMargin, Widest = WidestTab();
    TzvlTextLayout Flags{txoLeft, txoTop};
    if (!Enabled()) Flags.Include(txoGrey);
    C->SetFontColor(TextColor());
    // Must run before the loop, because it may reset FFirstVisibleTab, from which StripStart takes
    // the first tab.
    PlaceScrollButtons();
    ShowActivePageOnly();

    TzvlRect R, ActiveRect;
    bool ActiveShown = false;
    switch (FTabPosition) {
    case tpTop: R = MakeRect(2, 2, 0, H); break;
    case tpBottom: R = MakeRect(2, Height() - H, 0, H - 2); break;
    case tpLeft: R = MakeRect(2, 2, Widest, H); break;
    case tpRight: R = MakeRect(Width() - 2 - Widest, 2, Widest, H); break;
    case tpNone: break;
    }
    // Start of the current tab, used to centre its caption. A tab of 50 at X 50 with a text 40
    // wide puts the text at 50 + 25 - 20 = 55.
    std::int32_t X = 0;
    for (int I = StripStart(); FTabPosition != tpNone && I < PageCount(); ++I) {
        TzvlTabSheet* S = FPages[I];
        const bool Horizontal = FTabPosition == tpTop || FTabPosition == tpBottom;
        const std::int32_t TW = TabWidth(S->Text());
        if (Horizontal) R.Width = TW;
        if (S == FActivePage.Get()) {
            // Nothing is painted for the active tab yet; this call just returns its enlarged
            // rectangle. The tab is drawn after its neighbours and the page frame so that it
            // overlaps both.
            ActiveRect = DrawTab(S, R, true, 1);
            ActiveShown = true;
        } else {
            DrawTab(S, R, false, 1);
            const std::string Caption = FittedCaption(S->Text());
            C->SetFontColor(S->TabTextColor());
            if (Horizontal) {
                const std::int32_t CX = X + TW / 2 - CaptionWidth(Caption) / 2;
                C->PaintText(CX, FTabPosition == tpTop ? M + 4 : Height() - H + 1, Caption, Flags, 2);
            } else {
                TzvlTextLayout Side = Flags;
                Side.Include(txoVCenter);
                C->PaintText(MakeRect(R.Left + 4, R.Top, R.Width, R.Height), Caption, Side, 2);
            }
        }
        if (Horizontal) {
            R.Left += TW;
            X += TW;
        } else {
            R.Top += H;
        }
    }

    // The frame starts where the strip ends. Drawn after the active tab it would cover the edge
    // where that tab meets the page.
    switch (FTabPosition) {
    case tpTop: C->PaintButton(0, H, Width(), Height() - H, {}); break;
    case tpBottom: C->PaintButton(0, 0, Width(), Height() - H, {}); break;
    case tpLeft: C->PaintButton(Widest, 0, Width() - Widest, Height(), {}); break;
    case tpRight: C->PaintButton(0, 0, Width() - Widest, Height(), {}); break;
    case tpNone: C->PaintButton(0, 0, Width(), Height(), {}); break;
    }

    // An active tab scrolled out of the strip is not drawn.
    if (FTabPosition == tpNone || !ActiveShown) return;
    // Not null here: ActiveShown is set only when a listed sheet matched the active page.
    TzvlTabSheet* A = FActivePage.Get();
    DrawTab(A, ActiveRect, false, 2);
    C->SetFontColor(FActiveTabTextColor == NoColor ? A->TabTextColor() : FActiveTabTextColor);
    TzvlRect Box = ActiveRect;
    TzvlTextLayout ActiveFlags = Flags;
    switch (FTabPosition) {
    case tpTop: ShiftRect(Box, 4, 3); break;
    case tpBottom: ShiftRect(Box, 4, 5); break;
    default:
        ShiftRect(Box, 4, 0);
        ActiveFlags.Include(txoVCenter);
        break;
    }
    C->PaintText(Box, A->Text(), ActiveFlags, 2);
}

// Has two uses. With AActive it paints nothing and returns ARect grown by 2, the place for the
// active tab. Otherwise it draws the tab and returns ARect unchanged, where an ALook of 2 selects
// the look of the active tab. A null sheet raises an exception.
TzvlRect TzvlPageControl::DrawTab(TzvlTabSheet* ATabSheet, const TzvlRect& ARect, bool AActive, std::int32_t ALook)
{
    if (!ATabSheet) throw EZorvelException("DrawTab parameter error. ATabSheet may not be nil.");
    if (AActive) {
        TzvlRect Grown = ARect;
        GrowRect(Grown, 2, 2);
        return Grown;
    }
    auto* C = dynamic_cast<TzvlCanvas*>(GetCanvas());
    if (!C || FTabPosition == tpNone) return ARect;
    std::int32_t L = ARect.Left, T = ARect.Top, W = ARect.Width, H = ARect.Height;
    TzvlColor Fill = ATabSheet->TabColor();
    const bool ActiveLook = ALook == 2;
    // The active look shifts the edges by a pixel or two, depending on the side. For tpBottom both
    // T and H change by one, so the lower edge stays where it was while the upper one moves down.
    if (ActiveLook) {
        --H;
        if (FTabPosition == tpBottom) ++T;
        if (FActiveTabColor != NoColor) Fill = FActiveTabColor;
        if (FTabPosition == tpLeft) {
            --W;
            H += 2;
        } else if (FTabPosition == tpRight) {
            H += 2;
        }
    }
    // Last column and row inside the tab: L 2 and W 50 give R 51.
    const std::int32_t R = L + W - 1, B = T + H - 1;
    const auto Lines = [C](TzvlColor Color, std::initializer_list<TSegment> Segments) {
        C->SetDrawColor(Color);
        for (const TSegment& S : Segments) C->Line(S.X1, S.Y1, S.X2, S.Y2);
    };
    C->SetDrawColor(Fill);
    switch (FTabPosition) {
    case tpTop:
        C->FillRect(L + 1, T + 1, W - 3, H - 2);
        Lines(clHilite2, {{L, B - 2, L, T + 2}, {L, T + 2, L + 2, T}, {L + 2, T, R - 1, T}});
        Lines(clShadow1, {{R - 1, T + 1, R - 1, B - 1}});
        Lines(clShadow2, {{R - 1, T + 1, R, T + 2}, {R, T + 2, R, B - 1}});
        break;
    case tpBottom:
        C->FillRect(L, T, W - 1, H - 2);
        Lines(clHilite2, {{L, T, L, B - 1}});
        Lines(clShadow1, {{R - 1, B - 1, R - 1, T - 1}, {L + 1, B - 1, R - 1, B - 1}});
        Lines(clShadow2, {{L + 2, B, R - 1, B}, {R - 1, B - 1, R, B - 2}, {R, B - 2, R, T - 1}});
        // Joins the active tab to the page.
        if (ActiveLook) Lines(Fill, {{L + 1, T - 1, R - 1, T - 1}});
        break;
    case tpLeft:
        C->FillRect(L + 1, T + 1, W - 2, H - 3);
        Lines(clHilite2, {{L, B - 2, L, T + 2}, {L, T + 2, L + 2, T}, {L + 2, T, R - 1, T}});
        Lines(clShadow1, {{L + 2, B - 1, R - 1, B - 1}});
        Lines(clShadow2, {{L + 1, B - 1, L + 3, B}, {L + 2, B, R, B}});
        break;
    case tpRight:
        C->FillRect(L + 1, T + 1, W - 2, H - 3);
        Lines(clHilite2, {{L + 1, T, R - 2, T}});
        Lines(clShadow1, {{R - 2, T, R - 1, T + 1}, {L + 2, B - 1, R - 2, B - 1}, {R - 3, B - 1, R - 1, B - 3},
                          {R - 1, B - 3, R - 1, T}});
        Lines(clShadow2, {{L + 2, B, R - 3, B}, {R - 3, B, R, B - 3}, {R, T + 2, R, B - 2}});
        break;
    case tpNone: break;
    }
    return ARect;
}

// ---- Page control: input ----------------------------------------------------

void TzvlPageControl::ProcessKeyPress(TzvlKeyCode& AKey, TShiftState& AShift, bool& Consumed)
{
    // The shift state must match exactly, so Ctrl+Alt+Tab, for example, goes to the inherited
    // handler.
    const bool Forward = AShift == TShiftState{ssCtrl};
    const bool Backward = AShift == TShiftState{ssShift, ssCtrl};
    if (AKey != kcTab || !(Forward || Backward)) {
        Base::ProcessKeyPress(AKey, AShift, Consumed);
        return;
    }
    // Ctrl+Tab is consumed even without pages.
    Consumed = true;
    if (FPages.empty()) return;
    const int N = PageCount();
    const int Current = IndexOfPage(FActivePage.Get());
    int Next;
    // Both directions wrap: with three pages, forward from 2 gives 0 and backward from 0 gives 2.
    // Without an active page Current is -1, so forward picks the first page and backward the last.
    if (Forward) Next = Current + 1 >= N ? 0 : Current + 1;
    else Next = Current <= 0 ? N - 1 : Current - 1;
    SetActivePage(Pages(Next));
}

void TzvlPageControl::ProcessLeftMouseUp(std::int32_t X, std::int32_t Y, TShiftState AShift)
{
    if (FPages.empty()) return;
    TComponentRef<TzvlPageControl> Self(this);
    if (TzvlTabSheet* S = TabSheetAt(X, Y)) SetActivePage(S);
    // Changing the page may have called an OnChange handler that freed this control.
    if (Self) Base::ProcessLeftMouseUp(X, Y, AShift);
}

void TzvlPageControl::ProcessRightMouseUp(std::int32_t X, std::int32_t Y, TShiftState AShift)
{
    Base::ProcessRightMouseUp(X, Y, AShift);
    // Kept because the menu item is chosen later, when the pointer is elsewhere; CloseTabFromMenu
    // uses it to find the tab that was clicked.
    FPopupPoint = MakePoint(X, Y);
    if (!FOptions.Contains(to_PMenuClose)) return;
    const TzvlTabSheet* S = TabSheetAt(X, Y);
    const std::string Text = S ? Format("Close \"%s\" Tab", {S->Text()}) : std::string("Close Tab");
    // The menu is created at the first use and kept. Later calls just change the text of its item,
    // which names the tab, or says "Close Tab" when TabSheetAt gave none.
    if (!FPopupMenu) {
        FPopupMenu = New<TzvlPopupMenu>(this);
        FPopupMenu->AddItem(Text, "", [this](TObject*) { CloseTabFromMenu(); });
    } else if (TzvlMenuItem* Item = FPopupMenu->ItemAt(0)) {
        Item->SetText(Text);
    }
    FPopupMenu->PopupAt(this, X, Y);
}

// The page leaves the list first, so the closing handler already sees the control without it, and
// it is freed last. RemovePage can run OnChange, which is why both the control and the page are
// watched through references.
void TzvlPageControl::CloseTabFromMenu()
{
    TzvlTabSheet* S = TabSheetAt(FPopupPoint.X, FPopupPoint.Y);
    if (!S) S = FActivePage.Get();
    if (!S) return;
    TComponentRef<TzvlTabSheet> Page(S);
    TComponentRef<TzvlPageControl> Self(this);
    RemovePage(S);
    if (Self && !IsLoading() && !IsDesigning())
        if (TTabSheetClosing H = OnClosingTabSheet) H(this, S);
    // The handler may have freed the page itself.
    if (Page) Free(Page.Get());
}

void TzvlPageControl::ScrollLeftClicked()
{
    // Moves the strip by one tab and leaves the active page alone. The index is -1 when no first
    // tab is remembered, and the test covers that as well as the start of the list.
    const int I = IndexOfPage(FFirstVisibleTab.Get());
    if (I <= 0) return;
    FFirstVisibleTab = FPages[I - 1];
    Redraw();
}

void TzvlPageControl::ScrollRightClicked()
{
    const int I = IndexOfPage(FFirstVisibleTab.Get());
    // Scrolling ends when the last page is the first one drawn.
    if (I < 0 || I >= PageCount() - 1) return;
    FFirstVisibleTab = FPages[I + 1];
    Redraw();
}

void TzvlPageControl::ShowTree()
{
    // Only the active page gets a window: the others would show until the first paint.
    for (TzvlTabSheet* S : FPages) S->SetVisible(S == FActivePage.Get());
    Base::ShowTree();
    // Whether the strip overflows is settled when it is painted, and PlaceScrollButtons shows the
    // buttons again if it does.
    FLeftButton->SetVisible(false);
    FRightButton->SetVisible(false);
}

const zvl::TClassInfo& TzvlPageControl::StaticClassInfo()
{
    using T = TzvlPageControl;
    static const zvl::TClassInfo Info = zvl::Publish<T, TComponent>("TzvlPageControl", [](auto& P) {
        zvl::PublishHelpProperties(P);
        P.Integer("ActivePageIndex", "LongInt", &T::ActivePageIndex, &T::SetActivePageIndex).Default(0);
        P.Color("ActiveTabColor", &T::ActiveTabColor, &T::SetActiveTabColor).Default(zvl::PageDefaultColor);
        P.Color("ActiveTabTextColor", &T::ActiveTabTextColor, &T::SetActiveTabTextColor)
            .Default(zvl::PageDefaultColor);
        P.Enum("Align", &T::Align, &T::SetAlign).Default(alNone);
        P.Color("BackgroundColor", &T::BackgroundColor, &T::SetBackgroundColor).Default(clWindowBackground);
        P.Boolean("Enabled", &T::Enabled, &T::SetEnabled).Default(true);
        P.Integer("FixedTabWidth", "LongInt", &T::FixedTabWidth, &T::SetFixedTabWidth).Default(0);
        P.Integer("FixedTabHeight", "LongInt", &T::FixedTabHeight, &T::SetFixedTabHeight).Default(21);
        P.String("Hint", "TzvlString", &T::GetHint, &T::SetHint);
        P.Set("Options", &T::Options, &T::SetOptions);
        P.Boolean("ParentShowHint", &T::ParentShowHint, &T::SetParentShowHint).Default(true);
        // Has no fixed default; ShowHintStored decides instead whether the value is stored.
        P.Boolean("ShowHint", &T::ShowHint, &T::SetShowHint).Stored(&T::ShowHintStored);
        P.Boolean("SortPages", &T::SortPages, &T::SetSortPages).Default(false);
        P.Enum("Style", &T::Style, &T::SetStyle).Default(tsTabs);
        P.Integer("TabOrder", "LongInt", &T::TabOrder, &T::SetTabOrder);
        P.Enum("TabPosition", &T::TabPosition, &T::SetTabPosition).Default(tpTop);
        P.Color("TextColor", &T::TextColor, &T::SetTextColor).Default(clText1);
        P.Event("OnShowHint", "THintEvent", &T::OnShowHint);
    });
    return Info;
}
