/*
 * Holds one line of UTF-8 text and turns keys, mouse and clipboard into changes of it. Cursor and
 * selection are counted in characters, the selection as a fixed start plus a signed length, and
 * byte offsets are worked out only where the string is cut. After an edit the layout pass measures
 * the character boundaries, scrolls so that the cursor shows, and stores the slice of text and the
 * pixel positions to draw. Painting uses those stored results, so text, cursor or selection
 * changes need a new layout before the redraw. Calls that can run handlers are followed by a check
 * that the edit still exists.
 */
#include "zvl_edit.h"

#include "zvl_clamp32.h"

#include "zvl_caret.h"
#include "zvl_charmap.h"
#include "zvl_clipboard.h"
#include "zvl_constants.h"
#include "zvl_eventrows.h"
#include "zvl_main_canvas.h"
#include "zvl_main_font.h"
#include "zvl_menu.h"
#include "zvl_props.h"
#include "zvl_style.h"
#include "zvl_utf8.h"
#include "zvl_widgetsupport.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

const std::string PasswordChar = "\xE2\x97\x8F";  // U+25CF

// Without a current style each side counts as 2 pixels, so sizes can be computed before a style is
// set.
TRect FrameWidths()
{
    TzvlStyle* S = CurrentStyle();
    return S ? S->SunkenFrameWidths() : TRect{2, 2, 2, 2};
}

std::int32_t CharCount(const std::string& S) { return Utf8CharCount(S); }

// Characters From (0-based) up to To, exclusive.
std::string CharSlice(const std::string& S, std::int32_t From, std::int32_t To)
{
    // Both ends become byte offsets before the cut, so a multi-byte character is never split. In
    // "aéb", From 1 and To 3 are bytes 1 and 4, which gives "éb". A To at or before From gives an
    // empty string.
    const std::size_t A = zvl::CharByteOffset(S, From);
    const std::size_t B = zvl::CharByteOffset(S, To);
    return B > A ? S.substr(A, B - A) : std::string();
}

} // namespace

TzvlBaseEdit::TzvlBaseEdit(TComponent* AOwner) : TzvlWidget(AOwner)
{
    SetFocusable(true);
    InitSize(120, 24);
    if (TzvlWidget* P = GetParent()) SetTextColor(P->TextColor());
    SetBackgroundColor(clBoxColor);
    FFontDesc = "#Edit1";
    FFont = zvl::AcquireFont(FFontDesc);
}

TzvlBaseEdit::~TzvlBaseEdit()
{
    // The default menu is made without an owner, so no component frees it; the edit has to, as it
    // does its font.
    Free(FDefaultMenu);
    Free(FFont);
}

void TzvlBaseEdit::BeforeDestruction()
{
    // The caret is reached through one global function and drawn on whichever canvas it was last
    // shown on. It is taken off this canvas first, while the base has not yet begun its own
    // teardown.
    if (GetCanvas()) zvl::Caret()->HideFrom(GetCanvas());
    Base::BeforeDestruction();
}

std::int32_t TzvlBaseEdit::FontHeight() const { return FFont ? FFont->GetLineHeight() : 0; }

// Frame, margin above and below, and one line of text. With 2-pixel frame sides, a margin of 2 and
// a line height of 15 this is 4 + 4 + 15 = 23. A borderless edit gives 19, unless AFrameForNone
// asks for the frame to be counted all the same.
std::int32_t TzvlBaseEdit::FittedHeight(bool AFrameForNone) const
{
    const TRect F = FrameWidths();
    const std::int32_t Frame = (FBorderStyle != ebsNone || AFrameForNone) ? F.Top + F.Bottom : 0;
    return Frame + 2 * FHeightMargin + FontHeight();
}

std::string TzvlBaseEdit::DisplayText() const
{
    if (!FPasswordMode) return FText;
    // One mark per character, not per byte, so a character index means the same place in the shown
    // text as in FText. Cursor and selection need no conversion in password mode.
    return RepeatString(PasswordChar, CharCount(FText));
}

std::string TzvlBaseEdit::SelText() const
{
    // The length is negative when the selection was made leftwards: start 5 with length -3 covers
    // characters 2 to 5, the end excluded. Code that reads the range orders the two ends like this
    // first.
    const std::int32_t Lo = std::min(FSelStart, FSelStart + FSelLength);
    const std::int32_t Hi = std::max(FSelStart, FSelStart + FSelLength);
    return CharSlice(FText, Lo, Hi);
}

void TzvlBaseEdit::SetText(const std::string& Value)
{
    if (Value == FText) return;
    const std::string Old = FText;
    // The value is compared with the old text again after this cut. With a limit of 3 and the text
    // "abc", setting "abcd" passes the first test and ends as "abc": the cursor goes back to 0,
    // but OnChange is not fired.
    FText = FMaxLength > 0 && CharCount(Value) > FMaxLength ? CharSlice(Value, 0, FMaxLength) : Value;
    FCursorPos = FSelStart = FSelLength = FDrawOffset = 0;
    UpdateTextLayout();
    // An OnChange handler may destroy the edit, so the reference is taken before the call and
    // tested before the redraw.
    TComponentRef<TzvlBaseEdit> Self(this);
    if (FText != Old) FireOnChange();
    if (Self) Redraw();
}

void TzvlBaseEdit::SetPasswordMode(bool Value)
{
    if (FPasswordMode == Value) return;
    FPasswordMode = Value;
    // The mark and the real characters differ in width, so boundaries, scroll offset and slice
    // must be computed anew.
    UpdateTextLayout();
    Redraw();
}

void TzvlBaseEdit::SetBorderStyle(TzvlEditBorderStyle Value) { ChangeAndRedraw(FBorderStyle, Value); }

void TzvlBaseEdit::SetReadOnly(bool Value) { ChangeAndRedraw(FReadOnly, Value); }

void TzvlBaseEdit::SetAutoSize(bool Value)
{
    if (FAutoSize == Value) return;
    FAutoSize = Value;
    // Switching it off leaves the height as it is. Switching it on fits the height at once,
    // counting the frame even for a borderless edit.
    if (!Value) return;
    SetHeight(FittedHeight(true));
    ApplyGeometry();
}

std::string TzvlBaseEdit::FontDesc() const { return FFont ? FFont->FontDesc() : FFontDesc; }

void TzvlBaseEdit::SetFontDesc(const std::string& Value)
{
    if (Value == FontDesc()) return;
    Free(FFont);
    FFontDesc = Value;
    FFont = zvl::AcquireFont(Value);
    // Grows only: a smaller font keeps the height the form gave.
    if (FAutoSize) SetHeight(std::max(Height(), FittedHeight(false)));
    // The old widths belong to the freed font, so the whole layout is measured again before the
    // redraw.
    UpdateTextLayout();
    Redraw();
}

void TzvlBaseEdit::SetSideMargin(std::int32_t Value)
{
    Value = zvl::ClampExtent(Value);
    // A value below 1 is ignored and leaves the old margin in place; it is not raised to 1.
    if (Value < 1 || Value == FSideMargin) return;
    FSideMargin = Value;
    Redraw();
}

void TzvlBaseEdit::SetHeightMargin(std::int32_t Value)
{
    Value = zvl::ClampExtent(Value);
    if (Value < 1 || Value == FHeightMargin) return;
    FHeightMargin = Value;
    // Unlike a font change, this sets the fitted height outright, so a smaller margin can also
    // make the edit lower.
    if (FAutoSize) SetHeight(FittedHeight(false));
    Redraw();
}

// ---- Editing ---------------------------------------------------------------

bool TzvlBaseEdit::RemoveSelection()
{
    // Changes text, cursor and selection only; layout, OnChange and redraw are left to the
    // callers, which may have more to change first. The result is true only when bytes were really
    // removed, and a read-only edit keeps its selection.
    if (FReadOnly || FSelLength == 0) return false;
    const std::int32_t Lo = std::min(FSelStart, FSelStart + FSelLength);
    const std::int32_t Hi = std::max(FSelStart, FSelStart + FSelLength);
    const std::size_t A = zvl::CharByteOffset(FText, Lo);
    const std::size_t B = zvl::CharByteOffset(FText, Hi);
    FText.erase(A, B - A);
    FCursorPos = FSelStart = Lo;
    FSelLength = 0;
    return B > A;
}

bool TzvlBaseEdit::InsertAtCursor(const std::string& S)
{
    if (FReadOnly) return false;
    const std::string Old = FText;
    // The selection goes first, so that its characters count as free room. With a limit of 10 and
    // 9 characters of which 2 are selected, 7 remain, and of 5 inserted characters the first 3 go
    // in.
    RemoveSelection();
    std::string Ins = S;
    const std::int32_t Have = CharCount(FText);
    std::int32_t N = CharCount(Ins);
    if (FMaxLength > 0 && Have + N > FMaxLength) {
        N = std::max(FMaxLength - Have, 0);
        Ins = CharSlice(Ins, 0, N);
    }
    if (N > 0 && !Ins.empty()) {
        FText.insert(zvl::CharByteOffset(FText, FCursorPos), Ins);
        FCursorPos += N;
        FSelStart += N;
    }
    // Compared as a whole, so replacing a selection with the same text counts as no change.
    return FText != Old;
}

void TzvlBaseEdit::DeleteSelection()
{
    if (RemoveSelection()) FireOnChange();
}

void TzvlBaseEdit::InsertText(const std::string& S)
{
    if (FReadOnly) return;
    const bool Changed = InsertAtCursor(S);
    // The layout is brought up to date before OnChange, so a handler meets a cursor and a slice
    // that fit the new text.
    UpdateTextLayout();
    TComponentRef<TzvlBaseEdit> Self(this);
    if (Changed) FireOnChange();
    if (Self) Redraw();
}

void TzvlBaseEdit::SelectAll()
{
    FSelStart = 0;
    // The cursor goes to the end and the fixed start to 0, so a following Shift+Left shortens the
    // selection from its right end.
    FSelLength = FCursorPos = CharCount(FText);
    UpdateTextLayout();
    Redraw();
}

// When this returns false, each caller leaves at once without touching the edit again; a new
// caller should do the same.
bool TzvlBaseEdit::FetchClipboard(std::string& AText) { return GetClipboard()->TextFor(this, AText); }

void TzvlBaseEdit::CopyToClipboard()
{
    // A password stays in the edit: other programs read the clipboard freely.
    if (FSelLength == 0 || FPasswordMode) return;
    GetClipboard()->SetText(SelText());
}

void TzvlBaseEdit::CutToClipboard()
{
    // CopyToClipboard refuses a password, so going on from here would delete the selection with no
    // copy of it made. In a read-only edit the removal is refused instead, and cutting amounts to
    // copying.
    if (FPasswordMode) return;
    CopyToClipboard();
    DeleteSelection();
    UpdateTextLayout();
    Redraw();
}

void TzvlBaseEdit::PasteFromClipboard()
{
    std::string S;
    if (FetchClipboard(S)) InsertText(S);
}

void TzvlBaseEdit::FireOnChange()
{
    if (OnChange) OnChange(this);
}

// ---- Layout ----------------------------------------------------------------

std::vector<std::int32_t> TzvlBaseEdit::Boundaries() const
{
    // Gives one entry more than there are characters: the x offset before each character and,
    // last, the full width. Widths 7, 7 and 4 give {0, 7, 14, 18}, and empty text gives {0}.
    // Characters are measured one at a time and added up. Without a font the offsets are all 0.
    const std::string D = DisplayText();
    std::vector<std::int32_t> W{0};
    const char* P = D.data();
    const char* End = P + D.size();
    while (P < End) {
        const int L = Utf8CharLength(P, End);
        W.push_back(W.back() + (FFont ? FFont->MeasureText(std::string(P, L)) : 0));
        P += L;
    }
    return W;
}

// One measuring of the text serves both steps: it measures every character.
void TzvlBaseEdit::UpdateTextLayout()
{
    const std::vector<std::int32_t> TW = Boundaries();
    // The cursor comes first: placing it may change FDrawOffset, and the slice is cut by that
    // offset.
    PlaceCursor(TW, false);
    SliceVisibleText(TW);
}

std::int32_t TzvlBaseEdit::TextShift(const std::vector<std::int32_t>&) const { return FSideMargin; }

void TzvlBaseEdit::AdjustCursor(bool AFromPixel) { PlaceCursor(Boundaries(), AFromPixel); }

void TzvlBaseEdit::PlaceCursor(const std::vector<std::int32_t>& TW, bool AFromPixel)
{
    // Works in two directions. Normally FCursorPos is given and its pixel position is found; with
    // AFromPixel the caller has put an x position in FCursorPx and the character index is found.
    // Both then scroll if needed and store the final pixel position.
    const std::int32_t N = static_cast<std::int32_t>(TW.size()) - 1;
    const std::int32_t Shift = TextShift(TW);
    std::int32_t T;
    if (!AFromPixel) {
        T = TW[std::clamp(FCursorPos, 0, N)];
    } else {
        // The nearest boundary; on a tie the earlier one.
        std::int32_t Best = 0;
        std::int64_t BestDist = std::llabs(std::int64_t(TW[0]) - FDrawOffset + Shift - FCursorPx);
        // Offsets do not fall from left to right, so the search can stop once the distance no
        // longer shrinks. For boundaries {0, 7, 14, 18}, no scrolling, a shift of 3 and a click at
        // 12, the distances are 9, 2 and 5, and index 1 is taken.
        for (std::int32_t I = 1; I <= N; ++I) {
            const std::int64_t D = std::llabs(std::int64_t(TW[I]) - FDrawOffset + Shift - FCursorPx);
            if (D >= BestDist) break;
            Best = I;
            BestDist = D;
        }
        FCursorPos = Best;
        T = TW[Best];
    }
    const std::int32_t W = GetClientArea().Width - 2 * FSideMargin;
    // Scrolls just far enough to show the cursor, keeping 2 pixels for it. With W 100 and T 130
    // the offset becomes 32 and the cursor stands at 98. Moving back to T 20 then gives -12, so
    // the offset becomes 18; at T 0 it becomes 0, with no gap before the text.
    if (T - FDrawOffset > W - 2) FDrawOffset = T - W + 2;
    else if (T - FDrawOffset < 0) FDrawOffset = T != 0 ? T - 2 : T;
    // After a click this replaces the raw mouse position with that of the chosen boundary, so the
    // caret stands between characters.
    FCursorPx = T - FDrawOffset + Shift;
}

void TzvlBaseEdit::UpdateVisibleText() { SliceVisibleText(Boundaries()); }

void TzvlBaseEdit::SliceVisibleText(const std::vector<std::int32_t>& TW)
{
    const std::int32_t L = FSideMargin;
    const std::int32_t R = Width() - FSideMargin;
    const std::int32_t N = static_cast<std::int32_t>(TW.size()) - 1;
    const std::int32_t Shift = TextShift(TW);
    const std::int32_t Lo = std::min(FSelStart, FSelStart + FSelLength);
    const std::int32_t Hi = std::max(FSelStart, FSelStart + FSelLength);
    // Both ends start at the right edge because the loop below stops near it: a selection end
    // further right is never visited and keeps this value.
    FSelStartPx = FSelEndPx = R;
    std::int32_t NearL = 0, EndChar = 0;
    std::int64_t BestL = std::numeric_limits<std::int64_t>::max();
    std::int64_t BestR = std::numeric_limits<std::int64_t>::max();
    for (std::int32_t I = 0; I <= N; ++I) {
        const std::int32_t X = TW[I] - FDrawOffset + Shift;
        if (I == Lo) FSelStartPx = X;
        if (I == Hi) FSelEndPx = X;
        if (std::llabs(std::int64_t(X) - L) < BestL) {
            BestL = std::llabs(std::int64_t(X) - L);
            NearL = I;
        }
        const std::int64_t DR = std::llabs(std::int64_t(X) - R);
        // Past the boundary nearest to R the distance grows and the loop ends. With R 27 and
        // boundaries at 3, 10, 17, 24, 31 and 38, the distance is 3 at 24 and 4 at 31, so EndChar
        // stays 4 and the character from 24 to 31 is still in the slice.
        if (DR >= BestR) break;
        BestR = DR;
        // One whole character beyond, so the one reaching across R is drawn.
        EndChar = std::min(I + 1, N);
    }
    // A selection that begins in the part scrolled off to the left is drawn from the margin on.
    FSelStartPx = std::max(FSelStartPx, L);
    FSelEndPx = std::min(FSelEndPx, R);
    // The character that ends at the boundary nearest to L is drawn too.
    const std::int32_t StartChar = NearL > 0 ? NearL - 1 : 0;
    // The slice is taken from the shown text, so a password yields marks here too. It may begin
    // left of the margin: with boundaries 7 apart, offset 20, shift 3 and L 3, index 3 at x 4 is
    // nearest, so the slice starts at index 2, x -3, and the offset stored below makes painting
    // begin there.
    FVisibleText = CharSlice(DisplayText(), StartChar, std::max(EndChar, StartChar));
    // Paint draws the slice from GetTextOrigin().
    FVisibleTextOffset = GetTextOrigin() - (TW[StartChar] - FDrawOffset + Shift);
}

void TzvlBaseEdit::ResizeTo(std::int32_t W, std::int32_t H)
{
    Base::ResizeTo(W, H);
    // The slice ends at a place derived from Width(), so it is cut again after the base has taken
    // the new size. The scroll offset is not changed.
    UpdateVisibleText();
}

TzvlRect TzvlBaseEdit::GetClientArea() const
{
    // Takes off the same border that Paint draws. PlaceCursor gets the width for scrolling from
    // here, so the two must agree on the border's thickness.
    TzvlRect R = Base::GetClientArea();
    if (FBorderStyle == ebsDefault) {
        const TRect F = FrameWidths();
        GrowRect(R, -F.Left, -F.Top);
    } else if (FBorderStyle == ebsSingle) {
        GrowRect(R, -1, -1);
    }
    return R;
}

// ---- Keys ------------------------------------------------------------------

void TzvlBaseEdit::ProcessKeyChar(std::string& AChar, TShiftState& AShift, bool& Consumed)
{
    TComponentRef<TzvlBaseEdit> Self(this);
    Base::ProcessKeyChar(AChar, AShift, Consumed);
    if (!Self || Consumed || FReadOnly || !zvl::IsTypedChar(AChar)) return;
    // The character counts as used even when the length limit keeps it out.
    Consumed = true;
    const std::string Old = FText;
    // At the limit nothing is typed, and a selection is not replaced either.
    if (FMaxLength <= 0 || CharCount(FText) < FMaxLength) {
        RemoveSelection();
        FText.insert(zvl::CharByteOffset(FText, FCursorPos), AChar);
        ++FCursorPos;
        FSelStart = FCursorPos;
        UpdateTextLayout();
    }
    // Nothing is fired when the limit refused the character, or when it replaced a selection of
    // that very character.
    if (FText != Old) FireOnChange();
    if (Self) Redraw();
}

void TzvlBaseEdit::ProcessKeyPress(TzvlKeyCode& AKey, TShiftState& AShift, bool& Consumed)
{
    TComponentRef<TzvlBaseEdit> Self(this);
    zvlApplication()->HideHint();
    // The key passes through clipboard, movement and deletion in turn, each skipped once the key
    // is consumed. The text is compared with this copy at the end, so the steps call the helpers
    // that do not fire OnChange themselves.
    const std::string Old = FText;

    switch (ClassifyClipboardKey(AKey, AShift)) {
    case cbaCopy:
        CopyToClipboard();
        Consumed = true;
        break;
    case cbaPaste: {
        Consumed = true;
        std::string S;
        if (FReadOnly) break;
        if (!FetchClipboard(S)) return;
        InsertAtCursor(S);
        UpdateTextLayout();
        break;
    }
    case cbaCut:
        Consumed = true;
        if (FPasswordMode) break;
        CopyToClipboard();
        // A read-only edit still copies. The removal is done here and not through CutToClipboard,
        // which would fire OnChange a first time before the check at the end.
        if (!FReadOnly) {
            RemoveSelection();
            UpdateTextLayout();
        }
        break;
    case cbaNone: break;
    }

    if (!Consumed) {
        const std::int32_t Count = CharCount(FText);
        bool Moved = true;
        switch (AKey) {
        case kcLeft:
            // At position 0 the left key counts as no move and goes to the base unconsumed. The
            // right key at the end of the text still counts as a move and is consumed.
            Moved = FCursorPos > 0;
            if (Moved) --FCursorPos;
            break;
        case kcRight:
            if (FCursorPos < Count) ++FCursorPos;
            break;
        case kcHome: FCursorPos = 0; break;
        case kcEnd: FCursorPos = Count; break;
        default: Moved = false;
        }
        if (Moved) {
            Consumed = true;
            if (AShift.Contains(ssShift)) {
                // With Shift the start stays and the length follows the cursor: start 5 and cursor
                // 3 give -2. Without Shift both collapse to the new cursor position.
                FSelLength = FCursorPos - FSelStart;
            } else {
                FSelStart = FCursorPos;
                FSelLength = 0;
            }
            UpdateTextLayout();
        }
    }

    if (!Consumed && !FReadOnly && (AKey == kcBkSp || AKey == kcDel)) {
        if (FSelLength != 0) {
            RemoveSelection();
        } else if (AKey == kcBkSp ? FCursorPos > 0 : FCursorPos < CharCount(FText)) {
            // The character before the cursor, or the one after it.
            if (AKey == kcBkSp) --FCursorPos;
            // Backspace has already stepped back, so both keys now erase the character at the
            // cursor. In "aéb" with the cursor at 2, backspace moves to 1 and erases bytes 1 and
            // 2.
            const std::size_t At = zvl::CharByteOffset(FText, FCursorPos);
            FText.erase(At, zvl::CharByteOffset(FText, FCursorPos + 1) - At);
        }
        // Set even when there was nothing to erase, as with backspace at the very start.
        Consumed = true;
        FSelStart = FCursorPos;
        FSelLength = 0;
        UpdateTextLayout();
    }

    // The base sees the key after the edit has handled it, with Consumed telling it so, and before
    // OnChange is fired.
    Base::ProcessKeyPress(AKey, AShift, Consumed);
    if (!Self) return;
    // One OnChange for the whole key, whatever steps changed the text.
    if (FText != Old) FireOnChange();
    if (Self && Consumed) Redraw();
}

// ---- Focus and mouse -------------------------------------------------------

void TzvlBaseEdit::GainFocus()
{
    TComponentRef<TzvlBaseEdit> Self(this);
    Base::GainFocus();
    if (Self && FAutoSelect) SelectAll();
}

void TzvlBaseEdit::LoseFocus()
{
    TComponentRef<TzvlBaseEdit> Self(this);
    Base::LoseFocus();
    // Without FAutoSelect the selection outlives the focus, and is then painted in the inactive
    // colour if HideSelection is off.
    if (Self && FAutoSelect) FSelLength = 0;
}

void TzvlBaseEdit::HideTree()
{
    if (GetCanvas()) zvl::Caret()->HideFrom(GetCanvas());
    Base::HideTree();
}

void TzvlBaseEdit::ProcessLeftMouseDown(std::int32_t X, std::int32_t Y, TShiftState AShift)
{
    TComponentRef<TzvlBaseEdit> Self(this);
    zvlApplication()->HideHint();
    Base::ProcessLeftMouseDown(X, Y, AShift);
    if (!Self) return;
    // The click position is handed to PlaceCursor through this field. The boundaries are measured
    // once and serve both the cursor and the slice.
    FCursorPx = X;
    const std::vector<std::int32_t> TW = Boundaries();
    PlaceCursor(TW, true);
    if (AShift.Contains(ssShift)) {
        FSelLength = FCursorPos - FSelStart;
    } else {
        FSelStart = FCursorPos;
        FSelLength = 0;
    }
    SliceVisibleText(TW);
    Redraw();
}

void TzvlBaseEdit::ProcessMouseMove(std::int32_t X, std::int32_t Y, std::uint16_t AButtons, TShiftState AShift)
{
    // Only a move with this button bit set extends the selection, and such a move is not passed to
    // the base.
    if (!(AButtons & 1)) {
        Base::ProcessMouseMove(X, Y, AButtons, AShift);
        return;
    }
    const std::int32_t Old = FCursorPos;
    FCursorPx = X;
    // Past either edge this scrolls the text.
    const std::vector<std::int32_t> TW = Boundaries();
    PlaceCursor(TW, true);
    // On the same character boundary the selection cannot have changed, so cutting the slice and
    // redrawing are skipped.
    if (FCursorPos == Old) return;
    FSelLength = FCursorPos - FSelStart;
    SliceVisibleText(TW);
    Redraw();
}

void TzvlBaseEdit::ProcessDoubleClick(std::int32_t X, std::int32_t Y, TMouseButton AButton, TShiftState AShift)
{
    if (AButton == mbLeft) SelectAll();
    else Base::ProcessDoubleClick(X, Y, AButton, AShift);
}

void TzvlBaseEdit::ProcessRightMouseUp(std::int32_t X, std::int32_t Y, TShiftState AShift)
{
    TComponentRef<TzvlBaseEdit> Self(this);
    Base::ProcessRightMouseUp(X, Y, AShift);
    if (!Self) return;
    // A menu assigned to the edit replaces the built-in one entirely.
    if (TzvlPopupMenu* M = PopupMenu()) M->PopupAt(this, X, Y);
    else ShowContextMenu(X, Y);
}

void TzvlBaseEdit::ProcessMouseEnter()
{
    TComponentRef<TzvlBaseEdit> Self(this);
    Base::ProcessMouseEnter();
    if (Self && !IsDesigning() && Enabled() && !FIgnoreMouseCursor) SetCursor(curTextBeam);
}

void TzvlBaseEdit::ProcessMouseExit()
{
    TComponentRef<TzvlBaseEdit> Self(this);
    Base::ProcessMouseExit();
    if (Self && !IsDesigning()) SetCursor(curDefault);
}

// ---- Context menu ----------------------------------------------------------

void TzvlBaseEdit::BuildDefaultMenu()
{
    // Built on first use and then kept. The actions capture this edit, so the menu must not
    // outlive it; the destructor sees to that.
    FDefaultMenu = New<TzvlPopupMenu>(nullptr);
    auto Add = [this](const std::string& Name, const std::string& Caption, TNotifyEvent Action) {
        TzvlMenuItem* I = FDefaultMenu->AddItem(Caption, "", std::move(Action));
        // ShowContextMenu finds the items by these names to enable or disable them, so the names
        // there and here must stay the same.
        I->SetName(Name);
    };
    Add("miDefaultCut", rsCut, [this](TObject*) {
        // Tested when the item is chosen as well, since the edit may have become read-only after
        // the menu opened.
        if (!FReadOnly) CutToClipboard();
    });
    Add("miDefaultCopy", rsCopy, [this](TObject*) { CopyToClipboard(); });
    Add("miDefaultPaste", rsPaste, [this](TObject*) {
        if (!FReadOnly) PasteFromClipboard();
    });
    Add("miDefaultClearAll", rsDelete, [this](TObject*) {
        if (!FReadOnly) Clear();
    });
    Add("N1", "-", nullptr);
    Add("miDefaultCharmap", rsInsertFromCharacterMap, [this](TObject*) {
        if (FReadOnly) return;
        // The edit may be gone by the time a character has been chosen, so it is checked before
        // the insertion.
        TComponentRef<TzvlBaseEdit> Self(this);
        const std::string S = ChooseCharacter();
        if (Self && !S.empty()) InsertText(S);
    });
}

void TzvlBaseEdit::ShowContextMenu(std::int32_t X, std::int32_t Y)
{
    if (!FDefaultMenu) BuildDefaultMenu();
    std::string Clip;
    // A read-only edit does not ask for the clipboard at all; Clip then stays empty, and pasting
    // is disabled in any case.
    if (!FReadOnly && !FetchClipboard(Clip)) return;
    const bool CanCopy = FSelLength != 0 && !FPasswordMode;
    const struct {
        const char* Name;
        bool Enabled;
    } States[] = {
        {"miDefaultCut", !FReadOnly && CanCopy},
        {"miDefaultCopy", CanCopy},
        {"miDefaultPaste", !FReadOnly && !Clip.empty()},
        {"miDefaultClearAll", !FReadOnly && !FText.empty()},
        {"miDefaultCharmap", !FReadOnly},
    };
    for (const auto& S : States)
        if (auto* I = dynamic_cast<TzvlMenuItem*>(FDefaultMenu->FindComponent(S.Name))) I->SetEnabled(S.Enabled);
    FDefaultMenu->PopupAt(this, X, Y);
}

// ---- Painting --------------------------------------------------------------

void TzvlBaseEdit::Paint()
{
    TzvlCanvasBase* C = GetCanvas();
    if (!C) return;
    // The border lies outside the clip set further down, so an earlier clip has to go before it is
    // drawn.
    C->ResetClip();
    TzvlRect R = MakeRect(0, 0, Width(), Height());
    TzvlStyle* S = CurrentStyle();
    if (FBorderStyle == ebsDefault) {
        if (S) S->PaintSunkenFrame(C, R);
        const TRect F = FrameWidths();
        GrowRect(R, -F.Left, -F.Top);
    } else if (FBorderStyle == ebsSingle) {
        C->SetDrawColor(clShadow2);
        C->FrameRect(R);
        GrowRect(R, -1, -1);
    }
    // The clip inside the border and the font selected below stay in force on return. The derived
    // Paint relies on both: it takes the top of its text from the clip area.
    C->ClipTo(R);
    if (S) S->PaintEditField(C, R, Enabled(), FReadOnly, BackgroundColor());
    C->SelectFont(FFont);
}

void TzvlBaseEdit::PaintSelection()
{
    TzvlCanvasBase* C = GetCanvas();
    if (!C) return;
    const TzvlRect Clip = C->GetClipArea();
    // Read from the clip that Paint left, so this has to run before anything resets it.
    const std::int32_t Y = Clip.Top + FHeightMargin;
    const TzvlRect Sel = MakeRect(FSelStartPx, Y, FSelEndPx - FSelStartPx, FontHeight());
    C->SetDrawColor(Focused() ? clSelection : clInactiveSel);
    C->FillRect(Sel);
    C->SetFontColor(0xFFFFFFFF);
    // The whole slice is drawn again at the same place as before, and the clip lets only the
    // selected part through, so selected and plain characters line up exactly.
    C->IntersectClip(Sel);
    if (TzvlStyle* S = CurrentStyle()) S->PaintCaption(C, GetTextOrigin() - FVisibleTextOffset, Y, FVisibleText, Enabled());
    // The clip is gone after this, so callers have to work out positions based on it beforehand.
    C->ResetClip();
}

void TzvlBaseTextEdit::SetExtraHint(const std::string& Value) { ChangeAndRedraw(FExtraHint, Value); }

void TzvlBaseTextEdit::Paint()
{
    Base::Paint();
    TzvlCanvasBase* C = GetCanvas();
    if (!C) return;
    // Taken before PaintSelection, which drops the clip; the caret below still needs this value.
    const std::int32_t Y = C->GetClipArea().Top + HeightMargin();
    const std::int32_t X = GetTextOrigin() - VisibleTextOffset();
    TzvlStyle* S = CurrentStyle();
    // The hint appears only in an enabled edit without focus that has no text to show; gaining
    // focus removes it before anything is typed.
    if (!Enabled() || !VisibleText().empty() || Focused()) {
        C->SetFontColor(TextColor());
        if (S) S->PaintCaption(C, X, Y, VisibleText(), Enabled());
    } else {
        C->SetFontColor(clShadow1);
        if (S) S->PaintCaption(C, X, Y, FExtraHint, Enabled());
    }
    if (Focused()) {
        if (SelLength() != 0) PaintSelection();
        TzvlCaret* Caret = zvl::Caret();
        Caret->ShowAt(C, CursorPx(), Y, Caret->CaretRect().Width, FontHeight());
    } else {
        if (!AutoSelect() && SelLength() != 0 && !HideSelection()) PaintSelection();
        zvl::Caret()->HideFrom(C);
    }
}

// ---- TzvlEdit --------------------------------------------------------------

const zvl::TClassInfo& TzvlEdit::StaticClassInfo()
{
    using T = TzvlEdit;
    // The list is built once, on the first call. Its default for BackgroundColor is the colour the
    // constructor sets, so a change to one belongs in the other too.
    static const zvl::TClassInfo Info = zvl::Publish<T, TComponent>("TzvlEdit", [](auto& P) {
        zvl::PublishHelpProperties(P);
        P.Boolean("AcceptDrops", &T::AcceptDrops, &T::SetAcceptDrops).Default(false);
        P.Enum("Align", &T::Align, &T::SetAlign).Default(alNone);
        P.Boolean("AutoSelect", &T::AutoSelect, &T::SetAutoSelect).Default(true);
        P.Boolean("AutoSize", &T::AutoSize, &T::SetAutoSize).Default(false);
        P.Color("BackgroundColor", &T::BackgroundColor, &T::SetBackgroundColor).Default(clBoxColor);
        P.Enum("BorderStyle", &T::BorderStyle, &T::SetBorderStyle).Default(ebsDefault);
        P.Boolean("Enabled", &T::Enabled, &T::SetEnabled).Default(true);
        P.String("ExtraHint", "TzvlString", &T::ExtraHint, &T::SetExtraHint);
        P.String("FontDesc", "TzvlString", &T::FontDesc, &T::SetFontDesc);
        P.Integer("HeightMargin", "LongInt", &T::HeightMargin, &T::SetHeightMargin).Default(2);
        P.Boolean("HideSelection", &T::HideSelection, &T::SetHideSelection).Default(true);
        P.String("Hint", "TzvlString", &T::GetHint, &T::SetHint);
        P.Boolean("IgnoreMouseCursor", &T::IgnoreMouseCursor, &T::SetIgnoreMouseCursor).Default(false);
        P.Integer("MaxLength", "LongInt", &T::MaxLength, &T::SetMaxLength);
        P.Boolean("ParentShowHint", &T::ParentShowHint, &T::SetParentShowHint).Default(true);
        P.Boolean("PasswordMode", &T::PasswordMode, &T::SetPasswordMode).Default(false);
        P.Boolean("ReadOnly", &T::ReadOnly, &T::SetReadOnly).Default(false);
        P.Boolean("ShowHint", &T::ShowHint, &T::SetShowHint).Stored(&T::ShowHintStored);
        P.Integer("SideMargin", "LongInt", &T::SideMargin, &T::SetSideMargin).Default(3);
        P.Integer("TabOrder", "LongInt", &T::TabOrder, &T::SetTabOrder);
        P.String("Text", "TzvlString", &T::Text, &T::SetText);
        P.Color("TextColor", &T::TextColor, &T::SetTextColor).Default(clText1);
        zvl::PublishTextEditEvents(P);
    });
    return Info;
}

TzvlEdit* CreateEdit(TComponent* AOwner, std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H)
{
    auto* E = New<TzvlEdit>(AOwner);
    E->SetLeft(X);
    E->SetTop(Y);
    // A width of 0 or less keeps the 120 pixels set by the constructor.
    if (W > 0) E->SetWidth(W);
    const std::int32_t FontH = E->Font() ? E->Font()->GetLineHeight() : 0;
    // H is only a minimum. With H 0, a line height of 15 and a margin of 2 the edit becomes 15 + 4
    // + 4 = 23 high, so a caller can pass 0 and let the font decide.
    E->SetHeight(std::max(H, FontH + 2 * E->HeightMargin() + 4));
    E->ApplyGeometry();
    return E;
}
