/*
 * Implements a multi-line text editor: a list of lines, a cursor, a selection, two scroll bars and
 * a context menu. Key and mouse handlers first pull the cursor back into the text, then change
 * lines, cursor and selection; AdjustCursor afterwards scrolls the cursor into view and passes the
 * new state to the bars. Changes to the list run in a counted update bracket, and the outermost
 * end measures and repaints once. Positions count characters, not bytes, and an FSelEndLine of -1
 * means there is no selection. Handlers that run foreign code hold a reference to the memo and
 * stop if it is gone.
 */
#include "zvl_memo.h"

#include "zvl_caret.h"
#include "zvl_charmap.h"
#include "zvl_clipboard.h"
#include "zvl_colors.h"
#include "zvl_constants.h"
#include "zvl_eventrows.h"
#include "zvl_keys.h"
#include "zvl_main_canvas.h"
#include "zvl_main_font.h"
#include "zvl_menu.h"
#include "zvl_scrollbar.h"
#include "zvl_style.h"
#include "zvl_utf8.h"
#include "zvl_widgetsupport.h"

#include <algorithm>
#include <cstdlib>
#include <type_traits>
#include <utility>

namespace {

// The fixed allowance for the horizontal bar in the row count.
constexpr std::int32_t HScrollAllowance = 18;
// Text rows start 3 pixels down, whatever the side margin.
constexpr std::int32_t TextTop = 3;
// UpdateScrollBars and AdjustCursor call each other until the bars'
// visibility settles, which takes two rounds; this bounds it for good.
constexpr int MaxScrollBarDepth = 4;

std::int32_t CharCount(const std::string& S) { return Utf8CharCount(S); }

// When Hi lies below Lo the result is Lo, so a limit such as LineCount() - 1 for an empty list
// gives 0 and not -1. The 64-bit argument lets callers add before limiting without overflow.
std::int32_t Clamp(std::int64_t V, std::int32_t Lo, std::int32_t Hi)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(V, Lo, std::max(Lo, Hi)));
}

} // namespace

// ---- Lines -----------------------------------------------------------------

TzvlMemoStrings::TzvlMemoStrings(TzvlMemo* AMemo) : FMemo(AMemo) {}

// The result may be null; InUpdate and SetUpdateState both test for it.
TzvlMemo* TzvlMemoStrings::Memo() const { return FMemo.Get(); }

namespace {

// Runs Fn inside the memo's update bracket; the bracket closes also when
// Fn throws (a bad index), so the memo does not stay frozen.
template <class F>
decltype(auto) InUpdate(TzvlMemo* M, F&& Fn)
{
    // Without a memo the change is made to the list alone.
    if (!M) return Fn();
    M->BeginUpdate();
    // A void result cannot be held in a variable, so it needs a branch of its own. The other
    // branch keeps the result until the bracket is closed, which requires a type that can be
    // default constructed and assigned.
    if constexpr (std::is_void_v<std::invoke_result_t<F&>>) {
        try {
            Fn();
        } catch (...) {
            M->EndUpdate();
            throw;
        }
        M->EndUpdate();
    } else {
        std::invoke_result_t<F&> R{};
        try {
            R = Fn();
        } catch (...) {
            M->EndUpdate();
            throw;
        }
        M->EndUpdate();
        return R;
    }
}

} // namespace

// Like the overrides below, this wraps the base call in the memo's bracket, so that a change made
// directly on the list also updates measurements, bars and picture.
int TzvlMemoStrings::Add(const std::string& S)
{
    return InUpdate(Memo(), [&] { return Base::Add(S); });
}

void TzvlMemoStrings::Insert(int Index, const std::string& S)
{
    InUpdate(Memo(), [&] { Base::Insert(Index, S); });
}

void TzvlMemoStrings::Delete(int Index)
{
    InUpdate(Memo(), [&] { Base::Delete(Index); });
}

void TzvlMemoStrings::Clear()
{
    InUpdate(Memo(), [&] { Base::Clear(); });
}

void TzvlMemoStrings::SetUpdateState(bool Updating)
{
    // A batch of the list (a whole-text assignment) is one change for the memo.
    Base::SetUpdateState(Updating);
    // The base is told first, so when a batch ends the list has left its update state before
    // EndUpdate reads the lines.
    if (TzvlMemo* M = Memo()) {
        if (Updating) M->BeginUpdate();
        else M->EndUpdate();
    }
}

// ---- Construction ----------------------------------------------------------

TzvlMemo::TzvlMemo(TComponent* AOwner) : TzvlWidget(AOwner)
{
    SetFocusable(true);
    const std::int32_t FontH = FFont.LineHeight();
    // Room for three lines of text: a font 15 pixels high gives a height of 49. Rows are spaced
    // two pixels wider than the font, here 17.
    InitSize(120, 3 * FontH + 4);
    FLineHeight = FontH + 2;
    // Without a parent the published default stands.
    if (TzvlWidget* P = GetParent()) Base::SetTextColor(P->TextColor());
    Base::SetBackgroundColor(clBoxColor);
    SetMinWidth(20);
    SetMinHeight(30);
    FLines = New<TzvlMemoStrings>(this);
    ResetSelection();

    // Both bars start hidden; UpdateScrollBars shows them when the text needs them.
    FVScrollBar = New<TzvlScrollBar>(this);
    FVScrollBar->SetOrientation(orVertical);
    FVScrollBar->SetVisible(false);
    FVScrollBar->OnScroll = [this](TObject* S, std::int32_t P) { VScrollBarScroll(S, P); };
    FHScrollBar = New<TzvlScrollBar>(this);
    FHScrollBar->SetOrientation(orHorizontal);
    FHScrollBar->SetVisible(false);
    FHScrollBar->OnScroll = [this](TObject* S, std::int32_t P) { HScrollBarScroll(S, P); };
    FHScrollBar->SetScrollStep(5);
}

TzvlMemo::~TzvlMemo()
{
    // The memo made the list and frees it itself.
    Free(FLines);
    FLines = nullptr;
}

void TzvlMemo::AfterConstruction()
{
    Base::AfterConstruction();
    // Made on a shown parent: the show ran while still loading.
    if (IsShown()) {
        // The longest line must be known first, since UpdateScrollBars decides on the horizontal
        // bar by comparing with it.
        RecalcLongestLine();
        UpdateScrollBars();
        PlaceScrollBars();
    }
}

void TzvlMemo::BeforeDestruction()
{
    // While the memo is whole: an open menu closes its chain.
    Free(FDefaultPopupMenu);
    FDefaultPopupMenu = nullptr;
    Base::BeforeDestruction();
}

// ---- Properties ------------------------------------------------------------

void TzvlMemo::SetBorderStyle(TzvlEditBorderStyle Value) { ChangeAndRedraw(FBorderStyle, Value); }

void TzvlMemo::SetReadOnly(bool Value) { ChangeAndRedraw(FReadOnly, Value); }

void TzvlMemo::SetFontDesc(const std::string& Value)
{
    FFont.Assign(Value);
    // The cached widths were measured in the old font; if they were kept, LineWidth would go on
    // returning them.
    FLineWidths.clear();
    FLineHeight = FFont.LineHeight() + 2;
    Redraw();
}

std::string TzvlMemo::GetText() const
{
    std::string S;
    for (int I = 0; I < FLines->Count(); ++I) {
        // Breaks go between lines and not after the last, so an empty list and a single empty line
        // both give an empty text.
        if (I > 0) S += '\n';
        S += FLines->Get(I);
    }
    return S;
}

void TzvlMemo::SetText(const std::string& Value)
{
    FLines->Clear();
    FLines->SetText(Value);
    FDrawOffset = 0;
    FCursorPos = 0;
    FCursorLine = 0;
    FSelStartLine = 0;
    FSelStartPos = 0;
    FSelEndLine = -1;
    AdjustCursor();
    Redraw();
}

void TzvlMemo::BeginUpdate() { ++FUpdateCount; }

void TzvlMemo::EndUpdate()
{
    // The count cannot fall below zero, but an unmatched call still goes on to measure and
    // repaint.
    if (FUpdateCount > 0) --FUpdateCount;
    if (FUpdateCount > 0) return;
    // Lines removed from outside may leave the view wholly past the text.
    if (FFirstLine > 0 && FFirstLine >= LineCount()) FFirstLine = std::max(0, LineCount() - VisibleLines() + 1);
    RecalcLongestLine();
    UpdateScrollBars();
    // Last, so the rows and the corner shown are those the bars settled on.
    Redraw();
}

void TzvlMemo::Redraw()
{
    // Calls inside a bracket are dropped, not queued; EndUpdate makes up for them with one repaint
    // of its own.
    if (FUpdateCount <= 0) Base::Redraw();
}

// ---- Lines and measuring -----------------------------------------------------

std::int32_t TzvlMemo::LineCount() const { return FLines->Count(); }

// Reading can change the list: if it is empty it gets one empty line, so that there is always a
// line to edit. That Add goes through the update bracket, so measuring and repainting may follow.
// Any other index out of range gives an empty text.
std::string TzvlMemo::GetLine(std::int32_t I)
{
    if (FLines->Count() == 0) FLines->Add("");
    if (I < 0 || I >= FLines->Count()) return "";
    return FLines->Get(I);
}

void TzvlMemo::SetLine(std::int32_t I, const std::string& S)
{
    if (I >= 0 && I < FLines->Count()) FLines->Put(I, S);
}

void TzvlMemo::KeepCursorInText()
{
    // This call is made for its side effect: afterwards at least one line exists, so LineCount() -
    // 1 is a valid index.
    GetLine(0);
    auto Keep = [this](std::int32_t& Line, std::int32_t& Pos) {
        Line = Clamp(Line, 0, LineCount() - 1);
        Pos = Clamp(Pos, 0, CharCount(GetLine(Line)));
    };
    Keep(FCursorLine, FCursorPos);
    // No anchor (after the menu's Delete): a selection starts at the cursor.
    if (FSelStartLine < 0) {
        FSelStartLine = FCursorLine;
        FSelStartPos = FCursorPos;
    }
    Keep(FSelStartLine, FSelStartPos);
    if (FSelEndLine >= 0) Keep(FSelEndLine, FSelEndPos);
}

std::int32_t TzvlMemo::TextWidth(const std::string& S) const { return FFont.TextWidth(S); }

// Chars is turned into a byte offset first, so a character of several bytes is not cut in half.
std::int32_t TzvlMemo::PrefixWidth(const std::string& Line, std::int32_t Chars) const
{
    return TextWidth(Line.substr(0, zvl::CharByteOffset(Line, Chars)));
}

// Finds the gap between characters nearest to X pixels from the line's start. With boundaries at
// 0, 10 and 20, X 14 gives 1. Only a strictly smaller distance replaces the best so far, so at X
// 15 a start of 2 stays 2, while a start of 0 gives 1.
std::int32_t TzvlMemo::NearestBoundary(const std::string& Line, std::int32_t X, std::int32_t AStart) const
{
    const std::int32_t Count = CharCount(Line);
    std::int32_t Best = Clamp(AStart, 0, Count);
    std::int64_t BestDist = std::llabs(std::int64_t(X) - PrefixWidth(Line, Best));
    const char* P = Line.data();
    const char* End = P + Line.size();
    for (std::int32_t I = 0; I <= Count; ++I) {
        const std::int64_t W = TextWidth(std::string(Line.data(), P));
        const std::int64_t D = std::llabs(std::int64_t(X) - W);
        if (D < BestDist) {
            BestDist = D;
            Best = I;
        }
        // Widths only grow from here: no later boundary can come nearer.
        if (W - X >= BestDist) break;
        // At least one byte is passed each time, so the scan moves on even if the reported length
        // is not positive.
        if (P < End) P += std::max(1, Utf8CharLength(P, End));
    }
    return Best;
}

// Counts whole rows only. With a height of 100, a margin of 4 and rows of 17 this is 5, or 4 once
// the horizontal bar is visible. A very low memo can yield 0 or less, so callers must cope with
// that.
std::int32_t TzvlMemo::VisibleLines() const
{
    const std::int32_t H = FHScrollBar->Visible() ? HScrollAllowance : 0;
    return (Height() - 2 * FSideMargin - H) / FLineHeight;
}

std::int32_t TzvlMemo::VisibleWidth() const
{
    const std::int32_t V = FVScrollBar->Visible() ? FVScrollBar->Width() : 0;
    return Width() - 2 * FSideMargin - V;
}

// The cache is keyed by the text itself: equal lines share one measurement, and an edited line is
// simply a new key. The placeholder 0 is replaced at once when the entry is new.
std::int32_t TzvlMemo::LineWidth(const std::string& Line)
{
    auto [It, New] = FLineWidths.try_emplace(Line, 0);
    if (New) It->second = TextWidth(Line);
    return It->second;
}

// Goes through all lines, but only texts missing from the cache are measured. With 10 lines the
// cache is emptied once it holds more than 276 texts, and the next pass fills it again.
void TzvlMemo::RecalcLongestLine()
{
    // Texts of lines long gone are dropped now and then.
    if (FLineWidths.size() > 2 * std::size_t(FLines->Count()) + 256) FLineWidths.clear();
    std::int32_t W = 0;
    for (int I = 0; I < FLines->Count(); ++I) W = std::max(W, LineWidth(FLines->Get(I)));
    FLongestLineWidth = W;
}

std::int32_t TzvlMemo::CursorX() { return PrefixWidth(CurrentLine(), FCursorPos); }

// X is a width within the text, without the scroll offset. Callers change FCursorLine first, so
// the boundary is looked up in the new line.
void TzvlMemo::MoveCursorToX(std::int32_t X) { FCursorPos = NearestBoundary(CurrentLine(), X, FCursorPos); }

// ---- Scrolling -------------------------------------------------------------

void TzvlMemo::UpdateScrollBars()
{
    if (!FVScrollBar || !FHScrollBar || FScrollBarDepth >= MaxScrollBarDepth) return;
    // The destructor lowers the depth on every way out, exceptions included.
    struct TDepth {
        int& D;
        explicit TDepth(int& AD) : D(AD) { ++D; }
        ~TDepth() { --D; }
    } Depth(FScrollBarDepth);

    const bool WasV = FVScrollBar->Visible(), WasH = FHScrollBar->Visible();
    const std::int32_t Inner = Height() - 2 * FSideMargin;
    // Each bar takes room that can make the other necessary. With 92 pixels inside and rows of 17,
    // five lines fit and need no vertical bar; if a long line brings up a horizontal bar 18 high,
    // only four fit and the vertical bar is shown too. That narrows the text further, which cannot
    // make the horizontal bar unnecessary.
    bool NeedV = Inner / FLineHeight < LineCount();
    const std::int32_t VW = NeedV ? FVScrollBar->Width() : 0;
    FHScrollBar->SetVisible(Width() - VW - 2 * FSideMargin - 1 < FLongestLineWidth);
    if (FHScrollBar->Visible() && !NeedV) NeedV = (Inner - FHScrollBar->Height()) / FLineHeight < LineCount();
    FVScrollBar->SetVisible(NeedV);
    PlaceScrollBars();

    if (FHScrollBar->Visible()) {
        // Read only after both bars have their final visibility, because the vertical bar's width
        // is part of it. A longest line of 300 with 200 visible gives a maximum of 99 and a slider
        // two thirds long.
        const std::int32_t VisW = VisibleWidth();
        FHScrollBar->SetMin(0);
        FHScrollBar->SetMax(FLongestLineWidth - VisW - 1);
        FHScrollBar->SetSliderSize(FLongestLineWidth > 0 && VisW < FLongestLineWidth
                                       ? double(VisW) / double(FLongestLineWidth)
                                       : 1.0);
        FHScrollBar->SetPosition(FDrawOffset);
        FHScrollBar->RefreshSlider();
    }
    if (FVScrollBar->Visible()) {
        FVScrollBar->SetMin(0);
        // With no lines there is no share to compute, so fixed values stand in.
        if (LineCount() == 0) {
            FVScrollBar->SetSliderSize(0.5);
            FVScrollBar->SetMax(10);
        } else {
            FVScrollBar->SetSliderSize(double(VisibleLines()) / double(LineCount()));
            FVScrollBar->SetMax(LineCount() - VisibleLines());
        }
        FVScrollBar->SetPosition(FFirstLine);
        FVScrollBar->RefreshSlider();
    }
    // A bar that came or went changes the visible width or row count, so the cursor may now lie
    // outside the view. AdjustCursor calls back into this method, which the depth limit above
    // bounds.
    if (WasV != FVScrollBar->Visible() || WasH != FHScrollBar->Visible()) AdjustCursor();
}

void TzvlMemo::PlaceScrollBars()
{
    if (!FVScrollBar || !FHScrollBar) return;
    const std::int32_t HH = FHScrollBar->Height(), VW = FVScrollBar->Width();
    // Each bar is shortened by the other when that one is visible, which leaves free the corner
    // that Paint fills.
    FHScrollBar->SetPosition(2, Height() - HH - 2, Width() - 4 - (FVScrollBar->Visible() ? VW : 0), HH);
    FHScrollBar->ApplyGeometry();
    FVScrollBar->SetPosition(Width() - VW - 2, 2, VW, Height() - 4 - (FHScrollBar->Visible() ? HH : 0));
    FVScrollBar->ApplyGeometry();
}

// Scrolls as little as needed to show the cursor, then updates the bars. It does not ask for a
// repaint itself; that is left to the caller.
void TzvlMemo::AdjustCursor()
{
    RecalcLongestLine();
    const std::int32_t X = CursorX();
    const std::int32_t VisW = VisibleWidth();
    // Two pixels are kept free for the caret at the right. With X 250, 200 visible and no offset
    // yet, the offset becomes 52 and the cursor appears at 198.
    if (X - FDrawOffset > VisW - 2) FDrawOffset = X - VisW + 2;
    else if (X < FDrawOffset) FDrawOffset = std::max(0, X - 2);
    if (FCursorLine < FFirstLine) FFirstLine = FCursorLine;
    const std::int32_t Rows = VisibleLines();
    if (FCursorLine - FFirstLine + 1 > Rows) FFirstLine = FCursorLine - Rows + 1;
    // One row past the bar's end may stay empty at the bottom.
    if (FFirstLine + Rows > LineCount()) FFirstLine = std::max(0, LineCount() - Rows + 1);
    FFirstLine = std::max(0, FFirstLine);
    UpdateScrollBars();
}

void TzvlMemo::VScrollBarScroll(TObject*, std::int32_t Position)
{
    // Nothing happens for the value the memo already has, such as one UpdateScrollBars has just
    // given the bar. Scrolling leaves the cursor where it is, so it may end up out of view.
    if (Position == FFirstLine) return;
    FFirstLine = Position;
    Redraw();
}

void TzvlMemo::HScrollBarScroll(TObject*, std::int32_t Position)
{
    if (Position == FDrawOffset) return;
    FDrawOffset = Position;
    Redraw();
}

void TzvlMemo::ProcessMouseScroll(std::int32_t X, std::int32_t Y, TShiftState AShift, std::int32_t Delta)
{
    TComponentRef<TzvlMemo> Self(this);
    Base::ProcessMouseScroll(X, Y, AShift, Delta);
    if (!Self) return;
    const std::int32_t OldFirst = FFirstLine, OldOffset = FDrawOffset;
    // Three lines in a view of five rows give an upper limit of -2, which Clamp turns into 0: a
    // text that fits does not scroll.
    FFirstLine = Clamp(std::int64_t(FFirstLine) + Delta, 0, LineCount() - VisibleLines());
    if (FHScrollBar->Visible()) FDrawOffset = Clamp(FDrawOffset, 0, FHScrollBar->Max());
    if (FFirstLine == OldFirst && FDrawOffset == OldOffset) return;
    UpdateScrollBars();
    Redraw();
}

void TzvlMemo::ResizeTo(std::int32_t W, std::int32_t H)
{
    Base::ResizeTo(W, H);
    // While the memo is loading the bars are left alone; AfterConstruction and ShowTree catch up
    // later.
    if (IsLoading()) return;
    PlaceScrollBars();
    UpdateScrollBars();
}

void TzvlMemo::ShowTree()
{
    Base::ShowTree();
    if (IsLoading()) return;
    RecalcLongestLine();
    UpdateScrollBars();
    PlaceScrollBars();
}

void TzvlMemo::HideTree()
{
    // The caret is not the memo's own, so it is taken off this canvas before the memo is hidden.
    zvl::Caret()->HideFrom(GetCanvas());
    Base::HideTree();
}

// ---- Selection and editing -------------------------------------------------

void TzvlMemo::ResetSelection()
{
    FSelecting = false;
    FMouseDragging = false;
    // Both ends on the cursor make an empty selection, for which HasSelection is false. The start
    // also serves as the anchor from which a following Shift move or Shift click selects.
    FSelStartPos = FSelEndPos = FCursorPos;
    FSelStartLine = FSelEndLine = FCursorLine;
}

// The end lies before the start when the user selects backwards: start (5, 2) and end (3, 7) come
// back as first (3, 7) and last (5, 2). An FSelEndLine of -1 is not treated specially, so callers
// must test for it before using the result.
TzvlMemo::TSelEnds TzvlMemo::OrderedSelection() const
{
    const bool StartFirst =
        FSelStartLine < FSelEndLine || (FSelStartLine == FSelEndLine && FSelStartPos <= FSelEndPos);
    if (StartFirst) return {FSelStartLine, FSelStartPos, FSelEndLine, FSelEndPos};
    return {FSelEndLine, FSelEndPos, FSelStartLine, FSelStartPos};
}

void TzvlMemo::SelectionPart(const TSelEnds& E, std::int32_t I, const std::string& Line, std::int32_t& S,
                             std::int32_t& N) const
{
    S = I == E.FirstLine ? std::max(0, E.FirstPos) : 0;
    N = I < E.LastLine ? std::max(0, CharCount(Line) - S) : std::max(0, E.LastPos - S);
}

std::string TzvlMemo::SelectionText()
{
    if (FSelEndLine < 0) return "";
    const TSelEnds E = OrderedSelection();
    std::string R;
    for (std::int32_t I = E.FirstLine; I <= E.LastLine; ++I) {
        if (I > E.FirstLine) R += '\n';
        const std::string Line = GetLine(I);
        std::int32_t S, N;
        SelectionPart(E, I, Line, S, N);
        const std::size_t From = zvl::CharByteOffset(Line, S);
        R.append(Line, From, zvl::CharByteOffset(Line, S + N) - From);
    }
    return R;
}

bool TzvlMemo::HasSelection()
{
    if (FSelEndLine < 0) return false;
    const TSelEnds E = OrderedSelection();
    // Ends on different lines always count, because at least the line break between them is
    // selected.
    if (E.FirstLine != E.LastLine) return true;
    const std::string Line = GetLine(E.FirstLine);
    return zvl::CharByteOffset(Line, E.LastPos) > zvl::CharByteOffset(Line, E.FirstPos);
}

// Joins what precedes the selection with what follows it. Selecting from (0, 2) to (2, 3) in
// "hello", "mid", "world" leaves the single line "held". The cursor moves to the join, but
// scrolling and repainting remain the caller's task.
void TzvlMemo::DeleteSelection()
{
    if (FReadOnly || FSelEndLine < 0 || FSelStartLine < 0) return;
    const TSelEnds E = OrderedSelection();
    auto Delete = [&] {
        const std::string First = GetLine(E.FirstLine);
        const std::string Last = GetLine(E.LastLine);
        std::string Joined = First.substr(0, zvl::CharByteOffset(First, E.FirstPos));
        if (E.FirstLine < E.LastLine) Joined += Last.substr(zvl::CharByteOffset(Last, E.LastPos));
        else Joined += First.substr(zvl::CharByteOffset(First, E.LastPos));
        SetLine(E.FirstLine, Joined);
        // The index stays the same because the following lines move up after each removal; K only
        // counts them.
        for (std::int32_t K = E.FirstLine; K < E.LastLine && E.FirstLine + 1 < LineCount(); ++K)
            FLines->Delete(E.FirstLine + 1);
    };
    // Many lines may go: the memo measures once, at the end.
    if (E.FirstLine < E.LastLine) InUpdate(this, Delete);
    else Delete();
    FCursorPos = E.FirstPos;
    FCursorLine = E.FirstLine;
    FSelStartPos = FSelEndPos = E.FirstPos;
    FSelStartLine = E.FirstLine;
    FSelEndLine = -1;
}

void TzvlMemo::CopyToClipboard()
{
    if (FSelEndLine < 0) return;
    // An empty selection leaves the clipboard as it was.
    const std::string S = SelectionText();
    if (!S.empty()) GetClipboard()->SetText(S);
}

// After a false result the callers touch no member of the memo and simply return.
bool TzvlMemo::FetchClipboard(std::string& AText) { return GetClipboard()->TextFor(this, AText); }

void TzvlMemo::InsertText(const std::string& S)
{
    if (FReadOnly) return;
    InUpdate(this, [&] {
        DeleteSelection();
        // The deletion may have done nothing, and the lines may have changed from outside, so the
        // cursor is checked before the line is cut at it.
        KeepCursorInText();
        const std::string Line = CurrentLine();
        const std::size_t Cut = zvl::CharByteOffset(Line, FCursorPos);
        // The line is split at the cursor, and the new text goes between the halves. Pasting "x",
        // a break and "y" between "ab" and "cd" gives "abx" and "ycd", with the cursor after the
        // y.
        std::string Left = Line.substr(0, Cut);
        const std::string Right = Line.substr(Cut);
        std::int32_t I = FCursorLine;
        int Breaks = 0;
        std::string Piece;
        for (std::size_t K = 0; K < S.size(); ++K) {
            const char C = S[K];
            if (C != '\r' && C != '\n') {
                Piece += C;
                continue;
            }
            // The first break overwrites the current line with its left half and the first piece;
            // later ones insert new lines below it.
            if (Breaks == 0) SetLine(I, Left + Piece);
            else FLines->Insert(I, Left + Piece);
            Left.clear();
            Piece.clear();
            ++Breaks;
            ++I;
            // A carriage return followed by a line feed is a single break, so the second character
            // is skipped.
            if (C == '\r' && K + 1 < S.size() && S[K + 1] == '\n') ++K;
        }
        const std::string Tail = Left + Piece;
        // Taken before Right is appended, so the cursor stands directly behind the inserted text.
        FCursorPos = CharCount(Tail);
        if (Breaks > 0) {
            FLines->Insert(I, Tail + Right);
            FCursorLine = I;
        } else {
            SetLine(I, Tail + Right);
        }
    });
    AdjustCursor();
    ResetSelection();
    Redraw();
}

// ---- Keyboard --------------------------------------------------------------

void TzvlMemo::ProcessKeyChar(std::string& AChar, TShiftState& AShift, bool& Consumed)
{
    TComponentRef<TzvlMemo> Self(this);
    Base::ProcessKeyChar(AChar, AShift, Consumed);
    // The base call may have destroyed the memo or used up the character, so both are checked
    // before any line is touched.
    if (!Self || Consumed || FReadOnly || !zvl::IsTypedChar(AChar)) return;
    KeepCursorInText();
    DeleteSelection();
    std::string Line = CurrentLine();
    Line.insert(zvl::CharByteOffset(Line, FCursorPos), AChar);
    SetLine(FCursorLine, Line);
    ++FCursorPos;
    // The anchor moves along with the cursor, so a following Shift move selects from here.
    FSelStartPos = FCursorPos;
    FSelStartLine = FCursorLine;
    FSelEndLine = -1;
    AdjustCursor();
    Consumed = true;
    // A character went in, so the text changed.
    if (OnChange) {
        // The handler is copied first, so it stays alive while it runs even if it replaces
        // OnChange or destroys the memo.
        const TNotifyEvent Handler = OnChange;
        Handler(this);
        if (!Self) return;
    }
    Redraw();
}

// Returns true for every clipboard key it recognises, even if nothing came of it, so that the key
// is not handled further. Changed separately tells ProcessKeyPress whether to raise OnChange.
bool TzvlMemo::ClipboardKey(TzvlKeyCode AKey, TShiftState AShift, bool& Changed)
{
    switch (ClassifyClipboardKey(AKey, AShift)) {
    case cbaCopy: CopyToClipboard(); return true;
    case cbaPaste:
        if (!FReadOnly) {
            std::string S;
            if (!FetchClipboard(S)) return true;
            InsertText(S);
            Changed = true;
        }
        return true;
    case cbaCut:
        // In a read-only memo cutting still copies; DeleteSelection then returns without doing
        // anything.
        CopyToClipboard();
        DeleteSelection();
        if (!FReadOnly) {
            AdjustCursor();
            Changed = true;
        }
        return true;
    default: return false;
    }
}

// Moves the cursor and then settles the selection in one place for all keys. It relies on
// KeepCursorInText having run, so that the current line and the anchor exist.
bool TzvlMemo::CursorKey(TzvlKeyCode AKey, TShiftState AShift)
{
    const bool Shift = AShift.Contains(ssShift), Ctrl = AShift.Contains(ssCtrl);
    const std::int32_t Page = std::max(0, VisibleLines());
    switch (AKey) {
    case kcUp: {
        // The pixel position is taken before the line changes, because it is measured in the
        // current line. MoveCursorToX then finds the nearest boundary in the new one, which keeps
        // the cursor roughly in its column.
        const std::int32_t X = CursorX();
        if (FCursorLine > 0) {
            --FCursorLine;
            MoveCursorToX(X);
        }
        break;
    }
    case kcDown: {
        const std::int32_t X = CursorX();
        if (FCursorLine < LineCount() - 1) {
            ++FCursorLine;
            MoveCursorToX(X);
        }
        break;
    }
    case kcLeft:
        if (FCursorPos > 0) --FCursorPos;
        break;
    case kcRight:
        if (FCursorPos < CharCount(CurrentLine())) ++FCursorPos;
        break;
    case kcPgUp:
        if (FCursorLine > 0) {
            const std::int32_t X = CursorX();
            FCursorLine = std::max(0, FCursorLine - Page);
            MoveCursorToX(X);
        }
        break;
    case kcPgDn: {
        const std::int32_t X = CursorX();
        if (FCursorLine < LineCount() - 1) {
            FCursorLine = Clamp(std::int64_t(FCursorLine) + Page, 0, LineCount() - 1);
            MoveCursorToX(X);
        }
        break;
    }
    case kcHome:
        if (Ctrl) FCursorLine = 0;
        FCursorPos = 0;
        break;
    case kcEnd:
        // The line must change first, as the end position is the length of the new line.
        if (Ctrl) FCursorLine = LineCount() - 1;
        FCursorPos = CharCount(CurrentLine());
        break;
    default: return false;
    }
    FSelecting = Shift;
    AdjustCursor();
    // With Shift only the end follows the cursor and the start stays as the anchor; without it
    // both ends collapse onto the cursor.
    if (Shift) {
        FSelEndPos = FCursorPos;
        FSelEndLine = FCursorLine;
    } else {
        ResetSelection();
    }
    return true;
}

bool TzvlMemo::EditingKey(TzvlKeyCode AKey)
{
    // Keys that do not edit are turned away before the bracket opens, since closing it would
    // measure and repaint for nothing.
    if (AKey != kcBkSp && AKey != kcEnter && AKey != kcPadEnter && AKey != kcDel) return false;
    // One repaint and one measuring for the key, not one per line change.
    InUpdate(this, [&] {
        std::string Line = CurrentLine();
        if (AKey == kcBkSp) {
            // A selection stays: only the character before the cursor goes.
            if (FCursorPos > 0) {
                // Utf8Remove counts characters from 1. With the cursor at 2 in "abcd" backspace
                // passes 2 and removes the b, while the delete key passes 3 and removes the c.
                Utf8Remove(Line, FCursorPos, 1);
                SetLine(FCursorLine, Line);
                --FCursorPos;
            } else if (FCursorLine > 0) {
                // At the start of a line backspace joins it to the previous one, and the cursor
                // goes to the join, which is the old length of that line.
                const std::string Prev = GetLine(FCursorLine - 1);
                SetLine(FCursorLine - 1, Prev + Line);
                FLines->Delete(FCursorLine);
                --FCursorLine;
                FCursorPos = CharCount(Prev);
            }
        } else if (AKey == kcDel) {
            if (HasSelection()) {
                DeleteSelection();
            } else if (FCursorPos < CharCount(Line)) {
                Utf8Remove(Line, FCursorPos + 1, 1);
                SetLine(FCursorLine, Line);
            } else if (FCursorLine < LineCount() - 1) {
                SetLine(FCursorLine, Line + GetLine(FCursorLine + 1));
                FLines->Delete(FCursorLine + 1);
            }
        } else {
            const std::size_t Cut = zvl::CharByteOffset(Line, FCursorPos);
            // The left half is inserted above, which pushes the old line one down, where it then
            // keeps only the right half. The cursor follows to its start.
            FLines->Insert(FCursorLine, Line.substr(0, Cut));
            ++FCursorLine;
            SetLine(FCursorLine, Line.substr(Cut));
            FCursorPos = 0;
        }
    });
    AdjustCursor();
    ResetSelection();
    return true;
}

void TzvlMemo::ProcessKeyPress(TzvlKeyCode& AKey, TShiftState& AShift, bool& Consumed)
{
    TComponentRef<TzvlMemo> Self(this);
    zvlApplication()->HideHint();
    KeepCursorInText();
    bool Changed = false;
    if (!Consumed) {
        // Clipboard keys are tried first, then cursor keys, then editing; the first that accepts
        // the key ends the search.
        Consumed = ClipboardKey(AKey, AShift, Changed);
        // Pasting may wait for another program, and anything may happen meanwhile.
        if (!Self) return;
    }
    if (!Consumed) Consumed = CursorKey(AKey, AShift);
    if (!Consumed && !FReadOnly && EditingKey(AKey)) {
        Consumed = true;
        Changed = true;
    }
    // The base sees the key in any case and learns from Consumed whether it was used.
    Base::ProcessKeyPress(AKey, AShift, Consumed);
    if (!Self) return;
    if (Changed && OnChange) {
        const TNotifyEvent Handler = OnChange;
        Handler(this);
        if (!Self) return;
    }
    if (Consumed) Redraw();
}

// ---- Mouse -----------------------------------------------------------------

void TzvlMemo::LineAndPosAt(std::int32_t X, std::int32_t Y, std::int32_t& ALine, std::int32_t& APos)
{
    ALine = Clamp(std::int64_t(Y - FSideMargin) / FLineHeight + FFirstLine, 0, LineCount() - 1);
    APos = NearestBoundary(GetLine(ALine), X - FSideMargin + FDrawOffset, FCursorPos);
}

void TzvlMemo::ProcessLeftMouseDown(std::int32_t X, std::int32_t Y, TShiftState AShift)
{
    TComponentRef<TzvlMemo> Self(this);
    Base::ProcessLeftMouseDown(X, Y, AShift);
    if (!Self) return;
    KeepCursorInText();
    // Must come before the cursor moves: it sets the selection start to the old cursor, which a
    // Shift click uses as its anchor. It also clears FMouseDragging, which is therefore set
    // afterwards.
    ResetSelection();
    std::int32_t Line, Pos;
    LineAndPosAt(X, Y, Line, Pos);
    FMouseDragging = true;
    FCursorPos = Pos;
    FCursorLine = Line;
    if (AShift.Contains(ssShift)) {
        // The anchor is the old cursor.
        FSelEndLine = Line;
        FSelEndPos = Pos;
        FSelecting = true;
    } else {
        FSelecting = false;
        FSelStartLine = Line;
        FSelStartPos = Pos;
        // A plain click selects nothing yet; the end is set once the pointer is dragged to another
        // position.
        FSelEndLine = -1;
    }
    Redraw();
}

void TzvlMemo::ProcessMouseMove(std::int32_t X, std::int32_t Y, std::uint16_t AButtons, TShiftState AShift)
{
    // The drag also ends when bit 0 of the buttons is clear, so a release that never reached the
    // memo does not leave it selecting.
    if (!FMouseDragging || (AButtons & 1) == 0) {
        FMouseDragging = false;
        // Hints follow the pointer as over any widget.
        Base::ProcessMouseMove(X, Y, AButtons, AShift);
        return;
    }
    std::int32_t Line, Pos;
    LineAndPosAt(X, Y, Line, Pos);
    // Moves within the same character position change nothing and cost no repaint.
    if (Line == FCursorLine && Pos == FCursorPos) return;
    FCursorLine = FSelEndLine = Line;
    FCursorPos = FSelEndPos = Pos;
    FSelecting = true;
    Redraw();
}

void TzvlMemo::ProcessRightMouseUp(std::int32_t X, std::int32_t Y, TShiftState AShift)
{
    TComponentRef<TzvlMemo> Self(this);
    Base::ProcessRightMouseUp(X, Y, AShift);
    if (Self) ShowContextMenu(X, Y);
}

void TzvlMemo::ProcessMouseEnter()
{
    TComponentRef<TzvlMemo> Self(this);
    Base::ProcessMouseEnter();
    if (Self) SetCursor(curTextBeam);
}

void TzvlMemo::ProcessMouseExit()
{
    TComponentRef<TzvlMemo> Self(this);
    Base::ProcessMouseExit();
    if (Self) SetCursor(curDefault);
}

// ---- Context menu ----------------------------------------------------------

void TzvlMemo::BuildContextMenu()
{
    // The menu is made without an owner, so the memo must free it, which BeforeDestruction does.
    // The item names are the keys by which UpdateContextMenu finds the items again.
    FDefaultPopupMenu = New<TzvlPopupMenu>(nullptr);
    auto Add = [this](const std::string& Name, const std::string& Caption, TNotifyEvent Action) {
        FDefaultPopupMenu->AddItem(Caption, "", std::move(Action))->SetName(Name);
    };
    Add("miDefaultCut", rsCut, [this](TObject*) { MenuCut(); });
    Add("miDefaultCopy", rsCopy, [this](TObject*) { CopyToClipboard(); });
    Add("miDefaultPaste", rsPaste, [this](TObject*) {
        std::string S;
        if (!FReadOnly && FetchClipboard(S)) InsertText(S);
    });
    Add("miDefaultClearAll", rsDelete, [this](TObject*) { MenuClearAll(); });
    Add("N1", "-", nullptr);
    Add("miDefaultCharmap", rsInsertFromCharacterMap, [this](TObject*) { MenuCharmap(); });
}

bool TzvlMemo::UpdateContextMenu()
{
    std::string Clip;
    // The clipboard is only read when pasting is possible at all. If that fails the method returns
    // false, and ShowContextMenu opens no menu.
    if (!FReadOnly && !FetchClipboard(Clip)) return false;
    const bool Sel = HasSelection();
    const struct {
        const char* Name;
        bool Enabled;
    } States[] = {
        {"miDefaultCut", !FReadOnly && Sel},
        {"miDefaultCopy", Sel},
        {"miDefaultPaste", !FReadOnly && !Clip.empty()},
        {"miDefaultClearAll", !FReadOnly && !GetText().empty()},
        {"miDefaultCharmap", !FReadOnly},
    };
    // An item that is not found, or is of another type, is passed over.
    for (const auto& S : States)
        if (auto* I = dynamic_cast<TzvlMenuItem*>(FDefaultPopupMenu->FindComponent(S.Name))) I->SetEnabled(S.Enabled);
    return true;
}

void TzvlMemo::ShowContextMenu(std::int32_t X, std::int32_t Y)
{
    // The menu is built on first use and kept; the enabled states are worked out again each time
    // it opens.
    if (!FDefaultPopupMenu) BuildContextMenu();
    if (UpdateContextMenu()) FDefaultPopupMenu->PopupAt(this, X, Y);
}

void TzvlMemo::MenuCut()
{
    if (FReadOnly) return;
    CopyToClipboard();
    DeleteSelection();
    AdjustCursor();
    ResetSelection();
    Redraw();
}

void TzvlMemo::MenuClearAll()
{
    if (FReadOnly) return;
    // This leaves no line at all, not an empty one. PaintLines copes with that, and GetLine adds a
    // line at the next key or click.
    FLines->Clear();
    FFirstLine = FCursorLine = FCursorPos = 0;
    FSelStartPos = FSelEndPos = FDrawOffset = 0;
    // With the start at -1 as well there is no anchor until KeepCursorInText sets one.
    FSelStartLine = FSelEndLine = -1;
    Redraw();
}

void TzvlMemo::MenuCharmap()
{
    if (FReadOnly) return;
    TComponentRef<TzvlMemo> Self(this);
    const std::string S = ChooseCharacter();
    // The memo may have gone while the character was being chosen, and an empty result leaves the
    // text alone.
    if (Self && !S.empty()) InsertText(S);
}

// ---- Painting --------------------------------------------------------------

void TzvlMemo::Paint()
{
    TzvlCanvasBase* C = GetCanvas();
    if (!C) return;
    C->ResetClip();
    TzvlRect R = MakeRect(0, 0, Width(), Height());
    if (FBorderStyle == ebsDefault) {
        if (TzvlStyle* S = CurrentStyle()) S->PaintSunkenFrame(C, R);
        GrowRect(R, -2, -2);
    } else if (FBorderStyle == ebsSingle) {
        C->SetDrawColor(clShadow2);
        C->FrameRect(R);
        GrowRect(R, -1, -1);
    }
    C->ClipTo(R);
    C->SetDrawColor(!Enabled() || FReadOnly ? clWindowBackground : BackgroundColor());
    C->FillRect(R);
    C->SetFontColor(TextColor());
    C->SelectFont(Font());
    PaintLines(C);
    // Painted after the lines, because the clip still includes the bars' area and text could
    // otherwise show in the corner.
    if (FHScrollBar->Visible() && FVScrollBar->Visible()) {
        C->SetDrawColor(clButtonFace);
        C->FillRect(FHScrollBar->Left() + FHScrollBar->Width(), FVScrollBar->Top() + FVScrollBar->Height(),
                    FVScrollBar->Width(), FHScrollBar->Height());
    }
}

void TzvlMemo::PaintLines(TzvlCanvasBase* C)
{
    TzvlCaret* Caret = zvl::Caret();
    const std::int32_t CaretH = FFont.LineHeight();
    // The selection is only visible while the memo has the focus; the stored positions remain.
    const bool ShowSel = Focused() && FSelEndLine >= 0;
    const TSelEnds E = OrderedSelection();
    // XorRect applies this value to pixels already drawn. Inverting the selection colour makes a
    // white background come out in exactly that colour: 800000 becomes 7FFFFF, and FFFFFF xor
    // 7FFFFF is 800000.
    const TzvlColor SelXor = ResolveColor(clSelection) ^ 0xFFFFFF;
    bool CaretShown = false;
    std::int32_t Y = TextTop;
    // The loop goes on while a row's top is within the height, so a partly visible last row is
    // drawn too.
    for (std::int32_t I = std::max(0, FFirstLine); I < LineCount() && Y <= Height(); ++I, Y += FLineHeight) {
        const std::string Line = FLines->Get(I);
        C->TextOut(FSideMargin - FDrawOffset, Y, Line);
        if (!Focused()) continue;
        if (ShowSel && I >= E.FirstLine && I <= E.LastLine) {
            std::int32_t S, N;
            SelectionPart(E, I, Line, S, N);
            const std::int32_t X1 = PrefixWidth(Line, S), X2 = PrefixWidth(Line, S + N);
            // Needs the text to be on the canvas already. An empty line inside the selection has
            // no width and gets no mark.
            if (X2 > X1) C->XorRect(SelXor, FSideMargin + X1 - FDrawOffset, Y, X2 - X1, FLineHeight);
        }
        if (I == FCursorLine) {
            Caret->ShowAt(C, FSideMargin + PrefixWidth(Line, FCursorPos) - FDrawOffset, Y, Caret->CaretRect().Width,
                          CaretH);
            CaretShown = true;
        }
    }
    // With no lines the loop draws no row, so the caret is placed where the first one would start.
    if (LineCount() == 0 && Focused()) {
        Caret->ShowAt(C, FSideMargin, TextTop, Caret->CaretRect().Width, CaretH);
        CaretShown = true;
    }
    // Also when the cursor row is scrolled away: a blinking caret would
    // otherwise stay over whatever row is drawn where it was.
    if (!CaretShown) Caret->HideFrom(C);
}

// ---- Published properties --------------------------------------------------

const zvl::TClassInfo& TzvlMemo::StaticClassInfo()
{
    using T = TzvlMemo;
    // Built at the first call and shared by all memos from then on.
    static const zvl::TClassInfo Info = zvl::Publish<T, TComponent>("TzvlMemo", [](auto& P) {
        zvl::PublishHelpProperties(P);
        P.Enum("Align", &T::Align, &T::SetAlign).Default(alNone);
        // This default repeats the colour the constructor sets, so the two must be changed
        // together.
        P.Color("BackgroundColor", &T::BackgroundColor, &T::SetBackgroundColor).Default(clBoxColor);
        P.Enum("BorderStyle", &T::BorderStyle, &T::SetBorderStyle).Default(ebsDefault);
        P.Boolean("Enabled", &T::Enabled, &T::SetEnabled).Default(true);
        P.String("FontDesc", "AnsiString", &T::FontDesc, &T::SetFontDesc);
        P.String("Hint", "TzvlString", &T::GetHint, &T::SetHint);
        // Published without a setter: the list object stays the same and its contents are changed
        // in place.
        P.Object("Lines", "TStringList", [](const T& M) -> TStringList* { return M.Lines(); });
        P.Boolean("ParentShowHint", &T::ParentShowHint, &T::SetParentShowHint).Default(true);
        P.Boolean("ReadOnly", &T::ReadOnly, &T::SetReadOnly).Default(false);
        P.Boolean("ShowHint", &T::ShowHint, &T::SetShowHint).Stored(&T::ShowHintStored);
        P.Integer("TabOrder", "LongInt", &T::TabOrder, &T::SetTabOrder);
        P.Color("TextColor", &T::TextColor, &T::SetTextColor).Default(clText1);
        zvl::PublishTextEditEvents(P);
    });
    return Info;
}
