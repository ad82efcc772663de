/*
 * Turns the single-line editor into right-aligned fields for integers, floating-point numbers and
 * currency, with optional digit grouping, limits and a separate colour for negative numbers. The
 * text is the only store of the value: a read strips the grouping, converts the text, applies the
 * limits and writes a clamped number back, so reading can change the edit. A typed character is
 * filtered first, then inserted by the base editor, and the value is read again at once if a limit
 * is on. Gaining focus shows the plain number, or nothing for zero; losing it writes the value
 * back and groups it. WriteText changes the text in place without OnChange, while SetText takes
 * the base editor's route, after which the code checks that the edit still exists.
 */
#include "zvl_edit_numeric.h"

#include "rtl_exceptions.h"
#include "zvl_caret.h"
#include "zvl_colors.h"
#include "zvl_keys.h"
#include "zvl_main_canvas.h"
#include "zvl_main_font.h"
#include "zvl_props.h"
#include "zvl_style.h"
#include "zvl_widgetsupport.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// Looking at the first byte is enough: in UTF-8 the bytes of a multi-byte character are never in
// the range of the ASCII digits.
bool IsDigitChar(const std::string& C) { return !C.empty() && C[0] >= '0' && C[0] <= '9'; }

std::string ReplaceAll(std::string S, const std::string& From, const std::string& To)
{
    // An empty From would be found at every position and the loop would not move on when To is
    // empty too.
    if (From.empty() || From == To) return S;
    // The search resumes behind the inserted text, so a To that contains From is not replaced
    // again.
    for (std::size_t P = S.find(From); P != std::string::npos; P = S.find(From, P + To.size())) S.replace(P, From.size(), To);
    return S;
}

// A number's text taken apart at the first decimal separator D. An exponent
// ("E-7", only from a written value) stays out of both digit parts, so that
// grouping and cutting decimals never break it.
struct TNumberText {
    std::string Whole;      // before D, the sign included
    bool HasSeparator = false;
    std::string Fraction;   // after D
    std::string Exponent;   // from "E" or "e" on

    TNumberText(const std::string& S, const std::string& D)
    {
        // An empty separator would be found at position 0 and leave Whole empty, so it counts as
        // no separator at all.
        const std::size_t P = D.empty() ? std::string::npos : S.find(D);
        HasSeparator = P != std::string::npos;
        Whole = HasSeparator ? S.substr(0, P) : S;
        if (HasSeparator) Fraction = S.substr(P + D.size());
        // The exponent hangs on the last part present: "1.5E-7" splits into "1", "5" and "E-7",
        // while "1E-7" has no fraction and splits into "1" and "E-7".
        std::string& Tail = HasSeparator ? Fraction : Whole;
        const std::size_t E = Tail.find_first_of("Ee");
        if (E != std::string::npos && E > 0) {
            Exponent = Tail.substr(E);
            Tail.erase(E);
        }
    }
    // Fraction is written only while HasSeparator is set, so clearing the flag drops the separator
    // and the decimals together, and setting it with an empty Fraction adds a bare separator.
    std::string Join(const std::string& D) const { return Whole + (HasSeparator ? D + Fraction : "") + Exponent; }
    std::int32_t FractionLength() const { return Utf8CharCount(Fraction); }
    // Cuts without rounding: "239" cut to 2 becomes "23". The substring counts characters from 1.
    void CutFraction(std::int32_t N) { Fraction = Utf8Substring(Fraction, 1, N); }
};

} // namespace

// ---- TzvlBaseNumericEdit ------------------------------------------------------

TzvlBaseNumericEdit::TzvlBaseNumericEdit(TComponent* AOwner)
    : TzvlBaseEdit(AOwner), FPositiveColor(TextColor()), FDecimalSeparator(1, FormatSettings.DecimalSeparator),
      FThousandSeparator(1, FormatSettings.ThousandSeparator)
{
}

void TzvlBaseNumericEdit::SetNegativeColor(TzvlColor Value)
{
    if (FNegativeColor == Value) return;
    FNegativeColor = Value;
    // Called for its last step, which picks the colour by sign again; with grouping on, the text
    // is regrouped on the way.
    Reformat();
    Redraw();
}

void TzvlBaseNumericEdit::SetCustomDecimalSeparator(const TzvlChar& Value)
{
    if (FDecimalSeparator != Value) FDecimalSeparator = Value;
}

void TzvlBaseNumericEdit::SetCustomThousandSeparator(const TzvlChar& Value)
{
    if (FThousandSeparator != Value) FThousandSeparator = Value;
}

void TzvlBaseNumericEdit::SetTextColor(TzvlColor Value)
{
    if (Value == TextColor()) return;
    // Kept as the colour for text without a leading minus. ColorBySign then decides what is shown,
    // so a negative number on display stays in the negative colour.
    FPositiveColor = Value;
    ColorBySign();
    Redraw();
}

void TzvlBaseNumericEdit::ColorBySign()
{
    // Must name the TzvlWidget setter: this class's own SetTextColor would store the negative
    // colour as the positive one and call back into here. Empty text counts as positive, a lone
    // "-" as negative.
    TzvlWidget::SetTextColor(!FText.empty() && FText[0] == '-' ? FNegativeColor : FPositiveColor);
}

void TzvlBaseNumericEdit::FireOnChange()
{
    // The colour is set before the handler runs, so a handler that reads TextColor sees the one
    // that fits the new text.
    ColorBySign();
    Base::FireOnChange();
}

// Replaces the text without OnChange and pulls the cursor and selection back inside it. The layout
// is not measured here.
void TzvlBaseNumericEdit::WriteText(const std::string& Value)
{
    FText = Value;
    const std::int32_t N = Utf8CharCount(FText);
    FCursorPos = std::clamp(FCursorPos, 0, N);
    FSelStart = std::clamp(FSelStart, 0, N);
    // The end of the selection is clamped and the length taken from it, which keeps the sign of a
    // leftward selection. Start 1 with length 4 in a text cut to 3 characters ends at 3, not 5, so
    // the length becomes 2.
    FSelLength = std::clamp(FSelStart + FSelLength, 0, N) - FSelStart;
}

// Rebuilds the grouped text from whatever stands there, so it can run on text that is already
// grouped. Without ShowThousand, or with an empty text, only the colour is updated.
void TzvlBaseNumericEdit::Reformat()
{
    if (FShowThousand && !FText.empty()) {
        TNumberText N(FText, FDecimalSeparator);
        if (N.HasSeparator && FDecimals == 0) N.Fraction.clear();
        else if (N.HasSeparator && FDecimals > 0) N.CutFraction(FDecimals);
        // The sign is set aside so that it isn't counted as a digit; otherwise "-123" would be
        // grouped as "-,123".
        const bool Negative = !N.Whole.empty() && N.Whole[0] == '-';
        // Old separators go first, since they would count as digits after an edit has shifted the
        // groups: "1,2345" becomes "12345" and then "12,345".
        std::string Digits = ReplaceAll(Negative ? N.Whole.substr(1) : N.Whole, FThousandSeparator, "");
        // Regrouped from the right; the cursor moves over each separator
        // put in at or before it.
        std::string Grouped;
        std::int32_t Built = 0, Count = 0;
        const std::int32_t Chars = Utf8CharCount(Digits);
        for (std::int32_t I = Chars; I >= 1; --I) {
            Grouped.insert(0, Utf8CharAt(Digits, I));
            ++Built;
            if (++Count == 3 && I > 1) {
                Count = 0;
                Grouped.insert(0, FThousandSeparator);
                ++Built;
                if ((Negative ? FCursorPos - 1 : FCursorPos) <= Built) ++FCursorPos;
            }
        }
        N.Whole = (Negative ? "-" : "") + Grouped;
        WriteText(N.Join(FDecimalSeparator));
    }
    ColorBySign();
}

// Decides whether a typed character may reach the base editor. The thousand separator is refused,
// as grouping is put in by Reformat and not by hand.
bool TzvlBaseNumericEdit::AcceptsTyped(const std::string& AChar, bool AAllowDecimal) const
{
    if (IsDigitChar(AChar)) return true;
    // A sign anywhere but in front makes a text that no longer converts, and
    // the whole number would be lost at the next read.
    if (AChar == "-") {
        // Typing replaces the selection, so the character lands at its left edge whichever way it
        // was made: SelStart 4 with SelLength -4 gives 0, where a sign is allowed.
        const std::int32_t At = FSelLength != 0 ? std::min(FSelStart, FSelStart + FSelLength) : FCursorPos;
        return FText.find('-') == std::string::npos && At == 0;
    }
    return AAllowDecimal && AChar == FDecimalSeparator && FText.find(FDecimalSeparator) == std::string::npos;
}

// Brings the text into the form the conversions read. In both arguments -1 means no limit;
// ADecimals of 0 removes the separator as well as the decimals. With grouping on and a limit of 2,
// "1,234.567" becomes "1234.56". The digits are cut from the visible text too, not just from the
// value read.
void TzvlBaseNumericEdit::NormaliseText(std::int32_t ADecimals, std::int32_t AFixed)
{
    std::string S = FText;
    TNumberText N(S, FDecimalSeparator);
    if (N.HasSeparator) {
        if (ADecimals == 0) {
            N.HasSeparator = false;
            N.Fraction.clear();
        } else if (ADecimals > 0 && N.FractionLength() > ADecimals) {
            N.CutFraction(ADecimals);
        }
        if (N.HasSeparator && AFixed >= 0 && N.FractionLength() > AFixed) N.CutFraction(AFixed);
        S = N.Join(FDecimalSeparator);
    }
    if (FShowThousand) S = ReplaceAll(S, FThousandSeparator, "");
    // The comparison leaves the text, cursor and selection untouched when there was nothing to
    // normalise.
    if (S != FText) WriteText(S);
}

// Gives the conversions a "." as the decimal separator. The grouping must be gone before this:
// with "," for decimals and "." for thousands, "1.234,5" has to be "1234,5" already to come out as
// "1234.5".
std::string TzvlBaseNumericEdit::PlainNumber(const std::string& AText) const
{
    return FDecimalSeparator == "." ? AText : ReplaceAll(AText, FDecimalSeparator, ".");
}

std::string TzvlBaseNumericEdit::LocalNumber(const std::string& APlain) const
{
    return FDecimalSeparator == "." ? APlain : ReplaceAll(APlain, ".", FDecimalSeparator);
}

// Empties an edit whose text isn't a number. The direct way is silent and leaves the edit alive;
// the other goes through SetText, so callers must check their own reference before touching a
// member again.
void TzvlBaseNumericEdit::ConversionFailed(bool ADirect)
{
    if (ADirect) {
        WriteText("");
        return;
    }
    TComponentRef<TzvlBaseNumericEdit> Self(this);
    SetText("");
    if (Self) Redraw();
}

// The text ends SideMargin pixels inside the right edge of the client area.
std::int32_t TzvlBaseNumericEdit::TextShift(const std::vector<std::int32_t>& TW) const
{
    // The last boundary is the width of the whole text. In a client area 100 wide with a margin of
    // 3, a 40 pixel text starts at 57; one of 120 pixels starts at -23, so its start is cut off
    // and its end still stands at 97.
    return GetClientArea().Width - TW.back() - FSideMargin;
}

void TzvlBaseNumericEdit::Paint()
{
    // The base paints first, and the number, the selection and the caret are then drawn over its
    // result.
    Base::Paint();
    TzvlCanvasBase* C = GetCanvas();
    if (!C) return;
    const TzvlRect Clip = C->GetClipArea();
    const std::int32_t Y = Clip.Top + FHeightMargin;
    const std::int32_t TextW = FFont ? FFont->MeasureText(FText) : 0;
    C->SetFontColor(TextColor());
    TzvlStyle* S = CurrentStyle();
    if (S) S->PaintCaption(C, Clip.Width - TextW - FSideMargin, Y, FText, Enabled());
    if (Focused()) {
        if (FSelLength != 0) PaintSelection();
        TzvlCaret* Caret = zvl::Caret();
        Caret->ShowAt(C, FCursorPx, Y, Caret->CaretRect().Width, FontHeight());
    } else {
        // An unfocused edit shows its selection only when both AutoSelect and HideSelection are
        // off.
        if (!AutoSelect() && FSelLength != 0 && !HideSelection()) PaintSelection();
        zvl::Caret()->HideFrom(C);
    }
    if (IsDesigning() && S) {
        // The clip is lifted so that the design marker isn't confined to the text area.
        C->ResetClip();
        C->SetFontColor(clInactiveWgFrame);
        S->PaintCaption(C, 2, 3, DesignMarker(), true);
    }
}

// ---- Shared by the three edits ------------------------------------------------

namespace {

// Reads and clamps through the edit's own accessors; T is the edit class.
template <class T, class V>
V ClampRead(T& E, V AValue)
{
    // A value over a limit is replaced in the edit as well as in the result: with a maximum of
    // 100, reading "250" leaves "100" in the text and returns 100. SetValue accepts the limit
    // itself because the setters keep the minimum from passing the maximum.
    if (E.MaxEnabled() && AValue > E.MaxValue()) {
        E.SetValue(E.MaxValue());
        AValue = E.MaxValue();
    }
    if (E.MinEnabled() && AValue < E.MinValue()) {
        E.SetValue(E.MinValue());
        AValue = E.MinValue();
    }
    return AValue;
}

template <class T, class V>
bool WithinBounds(const T& E, V AValue)
{
    // Both limits are inclusive, and one that isn't enabled accepts everything.
    return !(E.MaxEnabled() && AValue > E.MaxValue()) && !(E.MinEnabled() && AValue < E.MinValue());
}

} // namespace

// ---- TzvlEditInteger ------------------------------------------------------------

TzvlEditInteger::TzvlEditInteger(TComponent* AOwner) : TzvlBaseNumericEdit(AOwner) { FDecimals = 0; }

std::int32_t TzvlEditInteger::GetValue()
{
    NormaliseText(-1, -1);
    std::int32_t V = 0;
    // Empty text and a lone "-" read as 0 and are left standing, so a number can be begun with its
    // sign. Other text that doesn't convert, such as "99999999999", which is too big for 32 bits,
    // empties the edit.
    if (!FText.empty() && FText != "-" && !TryStrToInt(FText, V)) {
        TComponentRef<TzvlEditInteger> Self(this);
        ConversionFailed(false);
        // Once the edit is gone, the limits can't be read, so the plain 0 goes back unclamped.
        if (!Self) return 0;
        V = 0;
    }
    // The zero of an empty edit is clamped too: with a minimum of 5, reading it writes "5" and
    // returns 5.
    return ClampRead(*this, V);
}

void TzvlEditInteger::SetValue(std::int32_t AValue)
{
    // A value outside the limits is ignored and the old text stays; clamping happens on reading
    // only.
    if (!WithinBounds(*this, AValue)) return;
    TComponentRef<TzvlEditInteger> Self(this);
    SetText(IntToStr(AValue));
    if (Self) Reformat();
}

void TzvlEditInteger::SetMaxValue(std::int32_t AValue)
{
    // The maximum is never stored below FMinValue, even if that limit isn't enabled: with 10
    // there, asking for 5 stores 10. The current text is checked against the new limit at the next
    // read.
    FMaxValue = std::max(AValue, FMinValue);
    FMaxFlag = true;
}

void TzvlEditInteger::SetMinValue(std::int32_t AValue)
{
    // The mirror of SetMaxValue: a minimum above FMaxValue is stored as FMaxValue.
    FMinValue = AValue < FMaxValue ? AValue : FMaxValue;
    FMinFlag = true;
}

void TzvlEditInteger::ProcessKeyChar(std::string& AChar, TShiftState& AShift, bool& Consumed)
{
    // A refused character stops here: the base editor doesn't see it and Consumed stays as it
    // came.
    if (!AcceptsTyped(AChar, false)) return;
    TComponentRef<TzvlEditInteger> Self(this);
    Base::ProcessKeyChar(AChar, AShift, Consumed);
    // Read for its side effect, the clamping: with a maximum of 100, typing "0" after "25" turns
    // the text into "100" at once.
    if (Self && (FMaxFlag || FMinFlag)) GetValue();
}

void TzvlEditInteger::GainFocus()
{
    TComponentRef<TzvlEditInteger> Self(this);
    const std::int32_t V = GetValue();
    // Zero is shown as an empty edit, so a new number can be typed without deleting the old one.
    if (Self) SetText(V == 0 ? "" : IntToStr(V));
    // Last, because SetText puts the cursor and selection to 0 and would undo a selection made on
    // gaining focus.
    if (Self) Base::GainFocus();
}

void TzvlEditInteger::LoseFocus()
{
    TComponentRef<TzvlEditInteger> Self(this);
    const std::int32_t V = GetValue();
    // An edit left empty shows "0" again, and Reformat then turns "1234" into "1,234" if grouping
    // is on.
    if (Self) SetText(IntToStr(V));
    if (Self) Reformat();
    if (Self) Base::LoseFocus();
}

// ---- TzvlEditFloat --------------------------------------------------------------

TzvlEditFloat::TzvlEditFloat(TComponent* AOwner) : TzvlBaseNumericEdit(AOwner) { FDecimals = -1; }

void TzvlEditFloat::SetDecimals(std::int32_t AValue)
{
    if (AValue < -1 || AValue == FDecimals) return;
    // Decimals and FixedDecimals exclude each other: a new value for one sets the other to -1.
    // Decimals is an upper limit, FixedDecimals also pads with zeros.
    FDecimals = AValue;
    FFixedDecimals = -1;
}

void TzvlEditFloat::SetFixedDecimals(std::int32_t AValue)
{
    if (AValue < -1 || AValue == FFixedDecimals) return;
    FFixedDecimals = AValue;
    FDecimals = -1;
}

std::string TzvlEditFloat::ValueText(Extended AValue) const
{
    TNumberText N(LocalNumber(FloatToStr(AValue)), CustomDecimalSeparator());
    // An exponent form gets no completion: its digits are not the decimals.
    if (FFixedDecimals >= 0 && N.Exponent.empty()) {
        N.HasSeparator = true;
        // The cut must come before the padding, whose count would otherwise be negative. With two
        // fixed decimals, 1.239 gives "1.23", 1.5 gives "1.50" and 3 gives "3.00".
        if (N.FractionLength() > FFixedDecimals) N.CutFraction(FFixedDecimals);
        N.Fraction += std::string(FFixedDecimals - N.FractionLength(), '0');
    }
    return N.Join(CustomDecimalSeparator());
}

// The one reader behind GetValue and both focus changes. ADirectOnFailure picks how an unreadable
// text is cleared: silently for the focus changes, through SetText for GetValue.
Extended TzvlEditFloat::ReadValue(bool ADirectOnFailure)
{
    NormaliseText(FDecimals, FFixedDecimals);
    Extended V = 0;
    if (!FText.empty() && FText != "-" && !TryStrToFloat(PlainNumber(FText), V)) {
        TComponentRef<TzvlEditFloat> Self(this);
        ConversionFailed(ADirectOnFailure);
        if (!Self) return 0;
        V = 0;
    }
    return ClampRead(*this, V);
}

Extended TzvlEditFloat::GetValue() { return ReadValue(false); }

void TzvlEditFloat::SetValue(Extended AValue)
{
    // NaN compares false with both limits, so WithinBounds alone would let it through.
    if (!std::isfinite(AValue) || !WithinBounds(*this, AValue)) return;
    TComponentRef<TzvlEditFloat> Self(this);
    SetText(ValueText(AValue));
    if (Self) Reformat();
}

void TzvlEditFloat::SetMaxValue(Extended AValue)
{
    FMaxValue = std::max(AValue, FMinValue);
    FMaxFlag = true;
}

void TzvlEditFloat::SetMinValue(Extended AValue)
{
    FMinValue = AValue < FMaxValue ? AValue : FMaxValue;
    FMinFlag = true;
}

void TzvlEditFloat::ProcessKeyChar(std::string& AChar, TShiftState& AShift, bool& Consumed)
{
    if (!AcceptsTyped(AChar, true)) return;
    TComponentRef<TzvlEditFloat> Self(this);
    Base::ProcessKeyChar(AChar, AShift, Consumed);
    if (Self && (FMaxFlag || FMinFlag)) GetValue();
}

void TzvlEditFloat::GainFocus()
{
    TComponentRef<TzvlEditFloat> Self(this);
    const Extended V = ReadValue(true);
    // Even the direct read can go through SetValue when it clamps, so the edit has to be checked
    // here. WriteText then formats the number without OnChange.
    if (!Self) return;
    WriteText(V == 0 ? "" : ValueText(V));
    Base::GainFocus();
}

void TzvlEditFloat::LoseFocus()
{
    TComponentRef<TzvlEditFloat> Self(this);
    const Extended V = ReadValue(true);
    if (!Self) return;
    WriteText(ValueText(V));
    Reformat();
    Base::LoseFocus();
}

// ---- TzvlEditCurrency -----------------------------------------------------------

TzvlEditCurrency::TzvlEditCurrency(TComponent* AOwner) : TzvlBaseNumericEdit(AOwner) { FDecimals = 2; }

void TzvlEditCurrency::SetDecimals(std::int32_t AValue)
{
    // Currency holds four decimals, so more can't be shown; a value outside 0 to 4 is ignored.
    if (AValue >= 0 && AValue <= 4) FDecimals = AValue;
}

std::string TzvlEditCurrency::ValueText(Currency AValue) const
{
    // The fixed format writes exactly FDecimals decimals and no grouping: 3.5 with two decimals
    // gives "3.50".
    return LocalNumber(CurrToStrF(AValue, ffFixed, FDecimals));
}

Currency TzvlEditCurrency::GetValue()
{
    NormaliseText(FDecimals > 0 ? FDecimals : -1, -1);
    Currency V = 0;
    if (!FText.empty() && FText != "-" && !TryStrToCurr(PlainNumber(FText), V)) {
        TComponentRef<TzvlEditCurrency> Self(this);
        ConversionFailed(false);
        if (!Self) return 0;
        V = 0;
    }
    return ClampRead(*this, V);
}

void TzvlEditCurrency::SetValue(Currency AValue)
{
    if (!WithinBounds(*this, AValue)) return;
    TComponentRef<TzvlEditCurrency> Self(this);
    SetText(ValueText(AValue));
    if (Self) Reformat();
}

void TzvlEditCurrency::SetMaxValue(Currency AValue)
{
    FMaxValue = std::max(AValue, FMinValue);
    FMaxFlag = true;
}

void TzvlEditCurrency::SetMinValue(Currency AValue)
{
    FMinValue = AValue < FMaxValue ? AValue : FMaxValue;
    FMinFlag = true;
}

void TzvlEditCurrency::ProcessKeyChar(std::string& AChar, TShiftState& AShift, bool& Consumed)
{
    if (!AcceptsTyped(AChar, true)) return;
    TComponentRef<TzvlEditCurrency> Self(this);
    Base::ProcessKeyChar(AChar, AShift, Consumed);
    if (Self && (FMaxFlag || FMinFlag)) GetValue();
}

void TzvlEditCurrency::ProcessKeyPress(TzvlKeyCode& AKey, TShiftState& AShift, bool& Consumed)
{
    // Completes the decimals before the base handles the key. With two decimals, "12" becomes
    // "12.00" and a cursor at 2 moves by one separator and two zeros to 5; "12.5" becomes "12.50".
    if ((AKey == kcTab || AKey == kcEnter || AKey == kcPadEnter) && FDecimals > 0) {
        TNumberText N(FText, CustomDecimalSeparator());
        std::int32_t Added = N.HasSeparator ? 0 : 1;
        N.HasSeparator = true;
        // Held at 0 when there are more decimals than FDecimals, as a negative count would be
        // taken as a huge string length.
        const std::int32_t Missing = std::max(FDecimals - N.FractionLength(), 0);
        N.Fraction += std::string(Missing, '0');
        WriteText(N.Join(CustomDecimalSeparator()));
        FCursorPos = std::min(FCursorPos + Added + Missing, Utf8CharCount(FText));
    }
    Base::ProcessKeyPress(AKey, AShift, Consumed);
}

void TzvlEditCurrency::GainFocus()
{
    TComponentRef<TzvlEditCurrency> Self(this);
    const Currency V = GetValue();
    if (Self) SetText(V == 0 ? "" : ValueText(V));
    if (Self) Base::GainFocus();
}

void TzvlEditCurrency::LoseFocus()
{
    TComponentRef<TzvlEditCurrency> Self(this);
    const Currency V = GetValue();
    // An edit left empty shows zero with its decimals, "0.00" for two of them.
    if (Self) SetText(ValueText(V));
    if (Self) Reformat();
    if (Self) Base::LoseFocus();
}

// ---- Creation and published tables ------------------------------------------------

namespace {

template <class E>
void PlaceNumberEdit(E* Edit, std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H)
{
    Edit->SetLeft(X);
    Edit->SetTop(Y);
    Edit->SetWidth(W);
    const std::int32_t FontH = Edit->Font() ? Edit->Font()->GetLineHeight() : 0;
    // H is only a wish: the edit is at least as high as a line of text with both margins and 4
    // pixels more. A line height of 15 and margins of 2 give 23, so an H of 20 is raised to 23.
    Edit->SetHeight(std::max(H, FontH + 2 * Edit->HeightMargin() + 4));
    Edit->ApplyGeometry();
}

// Value is read through the normalising reader, as code reading it would.
template <class T>
auto ValueGetter()
{
    // The cast is needed because GetValue isn't const: it may normalise, clamp or empty the text.
    // Reading this property can therefore change the edit.
    return [](const T& E) { return const_cast<T&>(E).GetValue(); };
}

// The properties every number edit publishes, in their place among the
// float's and currency's own (ADecimals and AFixed add those).
template <class T, class AddValues, class AddDecimals>
void PublishNumberEdit(zvl::TPublisher<T>& P, bool AMouseMove, AddValues Values, AddDecimals Decimals)
{
    zvl::PublishHelpProperties(P);
    P.Enum("Align", &T::Align, &T::SetAlign).Default(alNone);
    // The number tells the callback which place in the table has been reached, so a class can add
    // its own properties there or do nothing. Decimals has three such places and Values has two.
    Decimals(P, 0);
    P.String("CustomThousandSeparator", "TzvlChar", &T::CustomThousandSeparator, &T::SetCustomThousandSeparator);
    Decimals(P, 1);
    P.Boolean("Enabled", &T::Enabled, &T::SetEnabled).Default(true);
    Decimals(P, 2);
    P.String("FontDesc", "TzvlString", &T::FontDesc, &T::SetFontDesc);
    P.String("Hint", "TzvlString", &T::GetHint, &T::SetHint);
    Values(P, 0);
    P.Color("NegativeColor", &T::NegativeColor, &T::SetNegativeColor).Default(0xFFFF0000);
    P.Boolean("ParentShowHint", &T::ParentShowHint, &T::SetParentShowHint).Default(true);
    P.Boolean("ReadOnly", &T::ReadOnly, &T::SetReadOnly).Default(false);
    P.Boolean("ShowHint", &T::ShowHint, &T::SetShowHint).Stored(&T::ShowHintStored);
    P.Boolean("ShowThousand", &T::ShowThousand, &T::SetShowThousand).Default(true);
    P.Integer("TabOrder", "LongInt", &T::TabOrder, &T::SetTabOrder);
    P.Color("TextColor", &T::TextColor, &T::SetTextColor).Default(clText1);
    // Value stands after the limits and ShowThousand in the table; SetValue ignores a number
    // outside the enabled limits and groups by ShowThousand.
    Values(P, 1);
    P.Event("OnChange", "TNotifyEvent", &T::OnChange);
    P.Event("OnEnter", "TNotifyEvent", &T::OnEnter);
    P.Event("OnExit", "TNotifyEvent", &T::OnExit);
    P.Event("OnKeyChar", "TzvlKeyCharEvent", &T::OnKeyChar);
    P.Event("OnKeyPress", "TKeyPressEvent", &T::OnKeyPress);
    P.Event("OnMouseEnter", "TNotifyEvent", &T::OnMouseEnter);
    P.Event("OnMouseExit", "TNotifyEvent", &T::OnMouseExit);
    if (AMouseMove) P.Event("OnMouseMove", "TMouseMoveEvent", &T::OnMouseMove);
    P.Event("OnShowHint", "THintEvent", &T::OnShowHint);
}

} // namespace

TzvlEditInteger* CreateEditInteger(TComponent* AOwner, std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H,
                                   bool AShowThousand)
{
    auto* E = New<TzvlEditInteger>(AOwner);
    E->SetShowThousand(AShowThousand);
    PlaceNumberEdit(E, X, Y, W, H);
    return E;
}

TzvlEditFloat* CreateEditFloat(TComponent* AOwner, std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H,
                               bool AShowThousand, std::int32_t ADecimals, std::int32_t AFixedDecimals)
{
    auto* E = New<TzvlEditFloat>(AOwner);
    E->SetShowThousand(AShowThousand);
    E->SetDecimals(ADecimals);
    // With both arguments 0 or more, the fixed decimals win, as this call sets Decimals to -1. An
    // AFixedDecimals of -1 changes nothing here, because SetDecimals has left that value in place
    // or it is still at its start.
    E->SetFixedDecimals(AFixedDecimals);
    PlaceNumberEdit(E, X, Y, W, H);
    return E;
}

const zvl::TClassInfo& TzvlEditInteger::StaticClassInfo()
{
    using T = TzvlEditInteger;
    // The table is built once, on the first call, and shared by all edits of the class. The empty
    // last callback adds no decimal properties to the integer edit.
    static const zvl::TClassInfo Info = zvl::Publish<T, TComponent>("TzvlEditInteger", [](auto& P) {
        PublishNumberEdit<T>(
            P, true,
            [](auto& Q, int Step) {
                if (Step == 0) {
                    Q.Integer("MaxValue", "LongInt", &T::MaxValue, &T::SetMaxValue);
                    Q.Integer("MinValue", "LongInt", &T::MinValue, &T::SetMinValue);
                } else {
                    Q.Integer("Value", "LongInt", ValueGetter<T>(), &T::SetValue);
                }
            },
            [](auto&, int) {});
    });
    return Info;
}

const zvl::TClassInfo& TzvlEditFloat::StaticClassInfo()
{
    using T = TzvlEditFloat;
    static const zvl::TClassInfo Info = zvl::Publish<T, TComponent>("TzvlEditFloat", [](auto& P) {
        PublishNumberEdit<T>(
            P, true,
            [](auto& Q, int Step) {
                if (Step == 0) {
                    Q.Float("MaxValue", "Extended", &T::MaxValue, &T::SetMaxValue);
                    Q.Float("MinValue", "Extended", &T::MinValue, &T::SetMinValue);
                } else {
                    Q.Float("Value", "Extended", ValueGetter<T>(), &T::SetValue);
                }
            },
            [](auto& Q, int Step) {
                if (Step == 0)
                    Q.String("CustomDecimalSeparator", "TzvlChar", &T::CustomDecimalSeparator,
                             &T::SetCustomDecimalSeparator);
                else if (Step == 1)
                    Q.Integer("Decimals", "LongInt", &T::Decimals, &T::SetDecimals).Default(-1);
                else
                    Q.Integer("FixedDecimals", "LongInt", &T::FixedDecimals, &T::SetFixedDecimals).Default(-1);
            });
    });
    return Info;
}

const zvl::TClassInfo& TzvlEditCurrency::StaticClassInfo()
{
    using T = TzvlEditCurrency;
    // Currency travels as its number: the table's floats are real values.
    static const zvl::TClassInfo Info = zvl::Publish<T, TComponent>("TzvlEditCurrency", [](auto& P) {
        PublishNumberEdit<T>(
            P, false,
            [](auto& Q, int Step) {
                // Wraps a const getter so that the table receives a real number; the member
                // pointer is captured by value because the lambda outlives this call.
                auto Get = [](Currency (T::*G)() const) {
                    return [G](const T& E) -> Extended { return CurrToFloat((E.*G)()); };
                };
                // Converts the table's number back and goes through the ordinary setter, so its
                // range rules hold here too.
                auto Set = [](void (T::*S)(Currency)) { return [S](T& E, Extended V) { (E.*S)(FloatToCurr(V)); }; };
                if (Step == 0) {
                    Q.Float("MaxValue", "Currency", Get(&T::MaxValue), Set(&T::SetMaxValue));
                    Q.Float("MinValue", "Currency", Get(&T::MinValue), Set(&T::SetMinValue));
                } else {
                    // Value can't use Get, which takes const getters only, nor ValueGetter, which
                    // would hand out a Currency without converting it.
                    Q.Float("Value", "Currency",
                            [](const T& E) -> Extended { return CurrToFloat(const_cast<T&>(E).GetValue()); },
                            Set(&T::SetValue));
                }
            },
            [](auto& Q, int Step) {
                // There is no branch for the third place, since the currency edit has no
                // FixedDecimals.
                if (Step == 0)
                    Q.String("CustomDecimalSeparator", "TzvlChar", &T::CustomDecimalSeparator,
                             &T::SetCustomDecimalSeparator);
                else if (Step == 1)
                    Q.Integer("Decimals", "LongInt", &T::Decimals, &T::SetDecimals).Default(2);
            });
    });
    return Info;
}
