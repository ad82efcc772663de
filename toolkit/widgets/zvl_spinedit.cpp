/*
 * Builds the compound number editor and its stepping logic in two layers. The abstract base owns
 * the arrow buttons, layout, hints and repeat timer, while the template holds the value, its
 * limits and the step sizes. Arrow clicks, timer ticks and keys arrive through handlers installed
 * in Setup, change FValue, copy it to the inner edit with ShowValue and then report through
 * FireOnChange. FValue is the committed number; text being typed stays in the edit until Commit
 * reads it. The inner edit is created after the base constructor has run, so code reachable before
 * Setup has to cope with a null edit.
 */
#include "zvl_spinedit.h"

#include "zvl_clamp32.h"
#include "zvl_keys.h"
#include "zvl_main.h"
#include "zvl_main_canvas.h"
#include "zvl_messages.h"
#include "zvl_shapes_canvas.h"
#include "zvl_timers.h"
#include "zvl_widgetsupport.h"

#include <algorithm>
#include <numbers>

namespace {

constexpr std::int32_t RepeatInterval = 200;
constexpr std::int32_t MinButtonWidth = 5;

// Drops each occurrence of T, so "1,234,567" with "," becomes "1234567".
std::string WithoutSeparators(const std::string& S, const std::string& T)
{
    if (T.empty()) return S;
    std::string R;
    for (std::size_t I = 0; I < S.size();) {
        if (S.compare(I, T.size(), T) == 0) {
            I += T.size();
            continue;
        }
        R += S[I++];
    }
    return R;
}

} // namespace

// ---- TzvlAbstractSpinEdit -------------------------------------------------------

TzvlAbstractSpinEdit::TzvlAbstractSpinEdit(TComponent* AOwner) : TzvlBevel(AOwner)
{
    InitSize(Width(), 24);
    SetShape(bsSpacer);
    FUpButton = MakeArrowButton(true);
    FDownButton = MakeArrowButton(false);
    // The qualified call names the base layout on purpose: the derived part does not exist yet,
    // and there is no edit to place.
    TzvlAbstractSpinEdit::ArrangeChildren();
    // The timer is created without an owner argument; the destructor stops it and frees it.
    FRepeatTimer = New<TzvlTimer>(RepeatInterval);
    FRepeatTimer->OnTimer = [this](TObject*) {
        // RepeatTick is pure virtual in this class, so a tick must not reach it once destruction
        // has begun.
        if (!IsDestroying()) RepeatTick();
    };
}

TzvlAbstractSpinEdit::~TzvlAbstractSpinEdit()
{
    if (FRepeatTimer) FRepeatTimer->SetEnabled(false);
    Free(FRepeatTimer);
}

TzvlButton* TzvlAbstractSpinEdit::MakeArrowButton(bool AUp)
{
    auto* B = New<TzvlButton>(this);
    B->SetText("");
    B->SetBackgroundColor(clButtonFace);
    B->SetFocusable(false);
    B->OnPaint = [this, B, AUp](TObject*) { PaintArrow(B, AUp); };
    return B;
}

// Draws the triangle into the button's client area, inset by 2 and moved by 1 right and down while
// the button is held. The angle turns it: a quarter turn for up, three quarters for down.
void TzvlAbstractSpinEdit::PaintArrow(TzvlButton* AButton, bool AUp)
{
    TzvlCanvasBase* C = AButton->GetCanvas();
    if (!C) return;
    // The disabled colour wins over both arrow colours.
    C->SetDrawColor(!AButton->Enabled() ? clShadow1 : AUp ? FArrowUpColor : FArrowDownColor);
    TzvlRect R = AButton->GetClientArea();
    GrowRect(R, -2, -2);
    if (AButton->Down()) ShiftRect(R, 1, 1);
    FillArrowTriangle(C, R.Left, R.Top, R.RightEdge(), R.BottomEdge(), AUp ? std::numbers::pi_v<long double> / 2
                                                                  : 3 * std::numbers::pi_v<long double> / 2);
}

// Reads straight through to the inner edit, which therefore has to exist; the same holds for the
// setter and for the negative colour and font accessors.
TzvlColor TzvlAbstractSpinEdit::EditBackgroundColor() const { return NumberEdit()->BackgroundColor(); }

void TzvlAbstractSpinEdit::SetEditBackgroundColor(TzvlColor Value)
{
    if (NumberEdit()->BackgroundColor() != Value) NumberEdit()->SetBackgroundColor(Value);
}

// The up button answers for both, since the setter colours the two together.
TzvlColor TzvlAbstractSpinEdit::ButtonsBackgroundColor() const { return FUpButton->BackgroundColor(); }

void TzvlAbstractSpinEdit::SetButtonsBackgroundColor(TzvlColor Value)
{
    if (FUpButton->BackgroundColor() == Value) return;
    FUpButton->SetBackgroundColor(Value);
    FDownButton->SetBackgroundColor(Value);
}

TzvlColor TzvlAbstractSpinEdit::GetTextColor() const { return NumberEdit() ? NumberEdit()->TextColor() : TextColor(); }

void TzvlAbstractSpinEdit::SetTextColor(TzvlColor Value)
{
    TzvlBaseNumericEdit* E = NumberEdit();
    // The bevel's constructor sets its colour before the edit exists.
    if (!E) return Base::SetTextColor(Value);
    // Compared with the positive colour and not with TextColor, which may currently be the
    // negative colour when the edit shows a number below 0.
    if (E->PositiveColor() == Value) return;
    E->SetPositiveColor(Value);
    // Recoloured now, so that reading TextColor back gives what was written.
    E->ColorBySign();
}

TzvlColor TzvlAbstractSpinEdit::NegativeColor() const { return NumberEdit()->NegativeColor(); }

void TzvlAbstractSpinEdit::SetNegativeColor(TzvlColor Value)
{
    if (NumberEdit()->NegativeColor() != Value) NumberEdit()->SetNegativeColor(Value);
}

std::string TzvlAbstractSpinEdit::FontDesc() const { return NumberEdit()->FontDesc(); }

// Grows but never shrinks: with a line height of 20 and a margin of 1 the edit needs 20 + 2 + 4 =
// 26, so an edit of 24 becomes 26 and one of 40 keeps its height.
void TzvlAbstractSpinEdit::SetFontDesc(const std::string& Value)
{
    TzvlBaseNumericEdit* E = NumberEdit();
    if (E->FontDesc() == Value) return;
    E->SetFontDesc(Value);
    // Without a font the text height counts as 0, and the edit keeps at least its present height.
    const std::int32_t FontH = E->Font() ? E->Font()->GetLineHeight() : 0;
    E->SetHeight(std::max(E->Height(), FontH + 2 * E->HeightMargin() + 4));
    if (Height() < E->Height()) {
        // Goes to the bevel's ResizeTo, bypassing this class's override and its ArrangeChildren
        // call, so the button heights are set by hand below.
        Base::ResizeTo(Width(), E->Height());
        FUpButton->SetHeight(Height() / 2);
        FDownButton->SetHeight(Height() / 2);
        FDownButton->SetTop(FUpButton->Height() + 1);
        ApplyGeometry();
        FUpButton->ApplyGeometry();
        FDownButton->ApplyGeometry();
    }
    E->ApplyGeometry();
}

void TzvlAbstractSpinEdit::SetButtonWidth(std::int32_t Value)
{
    Value = zvl::ClampExtent(Value);
    if (Value == FButtonWidth) return;
    // The minimum is applied after the equality test, so asking for 3 while the width is 5 lays
    // out again and ends at 5.
    FButtonWidth = std::max(Value, MinButtonWidth);
    ArrangeChildren();
    Redraw();
}

void TzvlAbstractSpinEdit::SetHint(const std::string& Value)
{
    Base::SetHint(Value);
    // A hint can be set before the inner edit exists; Setup does not copy an earlier one to it.
    if (NumberEdit()) NumberEdit()->SetHint(Value);
    FUpButton->SetHint(Value);
    FDownButton->SetHint(Value);
}

void TzvlAbstractSpinEdit::FireOnChange()
{
    if (OnChange) OnChange(this);
}

// Stacks the buttons at the right edge, each half the height. The division rounds down, so a
// height of 25 gives two buttons of 12 and leaves one row below them. The override in the template
// places the edit first and then calls this.
void TzvlAbstractSpinEdit::ArrangeChildren()
{
    const std::int32_t Half = Height() / 2;
    FUpButton->SetPosition(Width() - FButtonWidth, 0, FButtonWidth, Half);
    FDownButton->SetPosition(Width() - FButtonWidth, Half, FButtonWidth, Half);
    FUpButton->ApplyGeometry();
    FDownButton->ApplyGeometry();
}

void TzvlAbstractSpinEdit::UpdateButtons()
{
    // Both are enabled first so that an arrow disabled at a limit comes back once the value has
    // moved away from it.
    FUpButton->SetEnabled(true);
    FDownButton->SetEnabled(true);
    if (AtMaxValue()) FUpButton->SetEnabled(false);
    else if (AtMinValue()) FDownButton->SetEnabled(false);
}

void TzvlAbstractSpinEdit::StopRepeat()
{
    FUpPressed = FDownPressed = false;
    FRepeatTimer->SetEnabled(false);
}

// Starts counting from 0 again, so every new press begins with small steps. The caller sets the
// step size itself, because the value type is unknown here.
void TzvlAbstractSpinEdit::StartRepeat(bool AUp)
{
    (AUp ? FUpPressed : FDownPressed) = true;
    FRepeatTimer->SetEnabled(true);
    FRepeatCount = 0;
}

void TzvlAbstractSpinEdit::ResizeTo(std::int32_t W, std::int32_t H)
{
    Base::ResizeTo(W, H);
    // While properties are still loading, the children are left where they are.
    if (!IsLoading()) ArrangeChildren();
}

void TzvlAbstractSpinEdit::Paint()
{
    if (TzvlCanvas* C = PaintCanvas()) C->FillWindow(BackgroundColor());
}

bool TzvlAbstractSpinEdit::PartHintApplies(const TzvlWidget* APart, bool ATestEnabled) const
{
    if (APart->GetHint().empty() || !zvlApplication()->ShowHint) return false;
    if (ATestEnabled && !APart->Enabled()) return false;
    if (APart->ShowHint()) return true;
    // This is the parent of the spin edit, not of the part: a part that follows its parent's
    // setting takes it from the container around the whole control.
    const TzvlWidget* P = GetParent();
    return APart->ParentShowHint() && P && P->ShowHint();
}

// Replaces the part's enter, move and exit handlers with ones that queue hint messages to the
// application. Entering always posts, with mode 0 when no hint applies; moving posts only when one
// does, and does not ask whether the part is enabled.
void TzvlAbstractSpinEdit::AttachPart(TzvlWidget* APart)
{
    auto Post = [APart](std::int32_t AMode, std::int32_t X, std::int32_t Y) {
        TzvlMsgParams P;
        P.Hint.Mode = AMode;
        P.Hint.X = X;
        P.Hint.Y = Y;
        QueueMessage(APart, zvlApplication(), ZVL_MSG_HINT, P);
    };
    APart->OnMouseEnter = [this, APart, Post](TObject*) { Post(PartHintApplies(APart, true) ? 1 : 0, 0, 0); };
    APart->OnMouseMove = [this, APart, Post](TObject*, TShiftState, const TPoint& P) {
        if (PartHintApplies(APart, false)) Post(2, P.X + 10, P.Y + 2);
    };
    APart->OnMouseExit = [APart](TObject*) {
        if (APart->ShowHint()) zvlApplication()->HideHint();
    };
}

// ---- TSpinEditOf ------------------------------------------------------------------

namespace zvl {

// Called by the concrete constructors once the edit is made. FEdit is assigned first because
// ShowValue, NumberEdit and the handlers below all go through it.
template <class V, class E>
void TSpinEditOf<V, E>::Setup(E* AEdit)
{
    FEdit = AEdit;
    FEdit->SetValue(FValue);
    TzvlButton* Buttons[2] = {UpButton(), DownButton()};
    for (TzvlButton* B : Buttons) {
        // Captured by value in the handlers, since the loop variable is gone by the time they run.
        const bool Up = B == UpButton();
        B->OnClick = [this, Up](TObject*) { ButtonClicked(Up); };
        B->OnMouseDown = [this, Up](TObject*, TMouseButton AButton, TShiftState, const TPoint&) {
            if (AButton != mbLeft) return;
            StartRepeat(Up);
            // Each press goes back to the small step, undoing the switch to FLargeIncrement that a
            // previous long hold made.
            FRepeatStep = FIncrement;
        };
        B->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, const TPoint&) { StopRepeat(); };
    }
    FEdit->OnKeyPress = [this](TObject*, TzvlKeyCode& AKey, TShiftState&, bool&) { EditKeyPress(AKey); };
    // Leaving the edit commits without calling FireOnChange, unlike Enter.
    FEdit->OnExit = [this](TObject*) {
        Commit();
        UpdateButtons();
    };
    AttachPart(FEdit);
    AttachPart(UpButton());
    AttachPart(DownButton());
    // A new spin edit holds 0 in a range of 0 to 100, so it starts with the down arrow disabled.
    UpdateButtons();
}

template <class V, class E>
bool TSpinEditOf<V, E>::Store(TWide AValue)
{
    // Written so that NaN is refused too.
    if (!(AValue >= TWide(FMinValue) && AValue <= TWide(FMaxValue))) return false;
    // The range test above makes this narrowing lossless for integers: both limits are themselves
    // of type V.
    FValue = static_cast<V>(AValue);
    return true;
}

template <class V, class E>
void TSpinEditOf<V, E>::ShowValue()
{
    if (FEdit) FEdit->SetValue(FValue);
}

// A value out of range is ignored, not clamped: 150 with a maximum of 100 changes nothing. Writing
// the current value returns early too, so text typed but not committed stays in the edit.
template <class V, class E>
void TSpinEditOf<V, E>::SetValue(V AValue)
{
    if (AValue == FValue || !Store(AValue)) return;
    ShowValue();
    UpdateButtons();
}

// A maximum below FMinValue is refused, and the negated comparison refuses NaN as well. Lowering
// it to 50 while the value is 80 pulls the value to 50 without OnChange.
template <class V, class E>
void TSpinEditOf<V, E>::SetMaxValue(V AValue)
{
    if (AValue == FMaxValue || !(AValue >= FMinValue)) return;
    FMaxValue = AValue;
    if (FValue > FMaxValue) FValue = FMaxValue;
    ShowValue();
}

// The mirror of SetMaxValue, refusing a minimum above FMaxValue. The order of calls therefore
// matters: to move from 0..100 to 200..300, set the maximum first, or 200 is rejected against the
// old 100.
template <class V, class E>
void TSpinEditOf<V, E>::SetMinValue(V AValue)
{
    if (AValue == FMinValue || !(AValue <= FMaxValue)) return;
    FMinValue = AValue;
    if (FValue < FMinValue) FValue = FMinValue;
    ShowValue();
}

template <class V, class E>
void TSpinEditOf<V, E>::SetIncrement(V AValue)
{
    // The self-comparison is true only for NaN, which would spoil every later sum.
    if (AValue == FIncrement || AValue != AValue) return;
    FIncrement = AValue;
    if (FLargeIncrement < FIncrement) FLargeIncrement = FIncrement;
}

// A value below FIncrement is refused, so to bring both steps down, lower the increment first.
template <class V, class E>
void TSpinEditOf<V, E>::SetLargeIncrement(V AValue)
{
    if (AValue == FLargeIncrement || !(AValue >= FIncrement)) return;
    FLargeIncrement = AValue;
}

template <class V, class E>
void TSpinEditOf<V, E>::ArrangeChildren()
{
    // The edit is null until Setup, while layout can already be requested.
    if (FEdit) {
        FEdit->SetPosition(0, 0, Width() - ButtonWidth(), Height());
        FEdit->ApplyGeometry();
    }
    Base::ArrangeChildren();
}

// Steps once, or lands on the limit when a full step would pass it: 98 plus 5 with a maximum of
// 100 gives 100. The sum is taken in TWide, so an int32 at its largest value can be stepped
// without overflow. OnChange fires even when the value was already at the limit.
template <class V, class E>
void TSpinEditOf<V, E>::ButtonClicked(bool AUp)
{
    const TWide Next = TWide(FValue) + (AUp ? TWide(FIncrement) : -TWide(FIncrement));
    if (AUp ? Next <= TWide(FMaxValue) : Next >= TWide(FMinValue)) {
        if (Store(Next)) ShowValue();
    } else if (!(AUp ? AtMaxValue() : AtMinValue())) {
        FValue = AUp ? FMaxValue : FMinValue;
        ShowValue();
    }
    // An OnChange handler may destroy the spin edit; the reference tells whether members can still
    // be touched afterwards.
    TComponentRef<TzvlAbstractSpinEdit> Self(this);
    FireOnChange();
    if (Self) UpdateButtons();
}

// Performs one repeat step and ends the repeat at the limit. With the default threshold, steps of
// 1 and 10 and a start at 0, eleven ticks reach 11, the next ones give 21, 31 and so on to 91, and
// then 101 is cut to 100 and the repeat stops.
template <class V, class E>
void TSpinEditOf<V, E>::RepeatTick()
{
    if (!FUpPressed && !FDownPressed) return;
    const bool Up = FUpPressed;
    const V Limit = Up ? FMaxValue : FMinValue;
    const TWide Next = TWide(FValue) + (Up ? TWide(FRepeatStep) : -TWide(FRepeatStep));
    TComponentRef<TzvlAbstractSpinEdit> Self(this);
    if (Up ? Next <= TWide(Limit) : Next >= TWide(Limit)) {
        if (!Store(Next)) return;
        ShowValue();
        // The count stops at one above the threshold, so a long hold cannot overflow it.
        if (FRepeatCount <= FRepeatThreshold) ++FRepeatCount;
        if (FRepeatCount > FRepeatThreshold) FRepeatStep = FLargeIncrement;
        FireOnChange();
        // Self is tested first because FValue belongs to an object the handler may have destroyed.
        // The value is read after the handler, which may also have changed it.
        if (Self && FValue == Limit) StopRepeat();
    } else if (!(Up ? AtMaxValue() : AtMinValue())) {
        FValue = Limit;
        ShowValue();
        FireOnChange();
        if (Self) StopRepeat();
    }
}

template <class V, class E>
bool TSpinEditOf<V, E>::ReadTyped(V& AValue) const
{
    if constexpr (std::is_integral_v<V>) {
        std::string S = FEdit->Text();
        // The edit's text contains the separators it displays, and the integer conversion is given
        // the digits without them: "12,500" is read as 12500.
        if (FEdit->ShowThousand()) S = WithoutSeparators(S, FEdit->CustomThousandSeparator());
        return TryStrToInt(S, AValue);
    } else {
        return TryStrToFloat(FEdit->Text(), AValue);
    }
}

// Empty text counts as 0 brought into the range: 10..50 gives 10, and -50..-5 gives -5. Text that
// does not convert or lies outside the limits is replaced by the last committed value. The result
// is true even when the number is unchanged, so Enter then still fires OnChange.
template <class V, class E>
bool TSpinEditOf<V, E>::Commit()
{
    V Typed{};
    if (FEdit->Text().empty()) {
        // The bound nearest to 0 when 0 lies outside the range.
        FValue = std::clamp(V(0), FMinValue, FMaxValue);
    } else if (!ReadTyped(Typed) || !(Typed >= FMinValue && Typed <= FMaxValue)) {
        ShowValue();
        return false;
    } else {
        FValue = Typed;
    }
    ShowValue();
    return true;
}

// Handles the edit's keys on a copy of the key code, so the edit's own key is left unaltered. Keys
// not listed change nothing and fire nothing.
template <class V, class E>
void TSpinEditOf<V, E>::EditKeyPress(TzvlKeyCode AKey)
{
    TComponentRef<TzvlAbstractSpinEdit> Self(this);
    bool Changed = false;
    switch (AKey) {
    case kcEnter:
    case kcPadEnter: Changed = Commit(); break;
    case kcUp:
    case kcDown: {
        const bool Up = AKey == kcUp;
        // The shown number decides whether the step would pass a limit, but the step itself starts
        // from FValue. With value 50, increment 5 and a maximum of 100, typed 99 gives 104 and
        // jumps to 100, while typed 20 gives 25, is in range, and the value becomes 55.
        const TWide Shown = FEdit->GetValue();
        const TWide Next = Shown + (Up ? TWide(FIncrement) : -TWide(FIncrement));
        if (Up ? Next > TWide(FMaxValue) : Next < TWide(FMinValue)) {
            if (!(Up ? AtMaxValue() : AtMinValue())) {
                FValue = Up ? FMaxValue : FMinValue;
                Changed = true;
            }
        } else {
            // Out of range when the shown text differs from Value: refused.
            const TWide Stepped = TWide(FValue) + (Up ? TWide(FIncrement) : -TWide(FIncrement));
            Changed = Store(Stepped);
        }
        if (Changed) ShowValue();
        break;
    }
    case kcPgUp:
    case kcPgDn:
        // Counts as a change even when the value is already at that limit, so OnChange fires on
        // each press.
        FValue = AKey == kcPgUp ? FMaxValue : FMinValue;
        ShowValue();
        Changed = true;
        break;
    default: break;
    }
    if (Changed && Self) FireOnChange();
    // Checked again because the OnChange handler just called may have destroyed the spin edit.
    if (Self) UpdateButtons();
}

// The member bodies live in this source file, so these instantiations supply the code that the
// extern declarations in the header promise. Another value type needs a line in both places.
template class TSpinEditOf<std::int32_t, TzvlEditInteger>;
template class TSpinEditOf<Extended, TzvlEditFloat>;

} // namespace zvl

// ---- The two spin edits -------------------------------------------------------------

TzvlSpinEdit::TzvlSpinEdit(TComponent* AOwner) : TSpinEditOf(AOwner)
{
    Setup(CreateEditInteger(this, 0, 0, Width() - ButtonWidth(), Height(), true));
}

TzvlSpinEditFloat::TzvlSpinEditFloat(TComponent* AOwner) : TSpinEditOf(AOwner)
{
    TzvlEditFloat* E = CreateEditFloat(this, 0, 0, Width() - ButtonWidth(), Height(), false, 2, -1);
    // Set on the edit directly, because this class's own SetDecimals ignores negative values. Both
    // settings precede Setup, which puts the first value into the edit.
    E->SetDecimals(-1);
    E->SetFixedDecimals(1);
    Setup(E);
}

std::int32_t TzvlSpinEditFloat::Decimals() const { return Edit()->Decimals(); }

void TzvlSpinEditFloat::SetDecimals(std::int32_t Value)
{
    if (Value >= 0 && Value != Edit()->Decimals()) Edit()->SetDecimals(Value);
}

std::int32_t TzvlSpinEditFloat::FixedDecimals() const { return Edit()->FixedDecimals(); }

void TzvlSpinEditFloat::SetFixedDecimals(std::int32_t Value)
{
    if (Value >= 0 && Value != Edit()->FixedDecimals()) Edit()->SetFixedDecimals(Value);
}

namespace {

// The properties of both spin edits; AValues adds the five numbers and
// AExtra what comes between them and Hint.
template <class T, class AddValues, class AddExtra>
void PublishSpinEdit(zvl::TPublisher<T>& P, AddValues Values, AddExtra Extra)
{
    zvl::PublishHelpProperties(P);
    P.Color("EditBackgroundColor", &T::EditBackgroundColor, &T::SetEditBackgroundColor).Default(clBoxColor);
    P.Color("ButtonsBackgroundColor", &T::ButtonsBackgroundColor, &T::SetButtonsBackgroundColor).Default(clButtonFace);
    // The defaults repeat the initial values of the members, here FButtonWidth, and have to be
    // changed together with them.
    P.Integer("ButtonWidth", "LongInt", &T::ButtonWidth, &T::SetButtonWidth).Default(13);
    P.Color("TextColor", &T::GetTextColor, &T::SetTextColor);
    P.Color("NegativeColor", &T::NegativeColor, &T::SetNegativeColor);
    P.Color("ArrowUpColor", &T::ArrowUpColor, &T::SetArrowUpColor);
    P.Color("ArrowDownColor", &T::ArrowDownColor, &T::SetArrowDownColor);
    P.String("FontDesc", "AnsiString", &T::FontDesc, &T::SetFontDesc);
    Values(P);
    Extra(P);
    P.String("Hint", "TzvlString", &T::GetHint, &T::SetHint);
    // The designer offers it on both spin edits.
    P.Boolean("ParentShowHint", &T::ParentShowHint, &T::SetParentShowHint).Default(true);
    P.Integer("TabOrder", "LongInt", &T::TabOrder, &T::SetTabOrder);
    P.Event("OnChange", "TNotifyEvent", &T::OnChange);
    P.Event("OnEnter", "TNotifyEvent", &T::OnEnter);
    P.Event("OnExit", "TNotifyEvent", &T::OnExit);
    P.Event("OnKeyPress", "TKeyPressEvent", &T::OnKeyPress);
    P.Event("OnMouseEnter", "TNotifyEvent", &T::OnMouseEnter);
    P.Event("OnMouseExit", "TNotifyEvent", &T::OnMouseExit);
    P.Event("OnPaint", "TPaintEvent", &T::OnPaint);
    P.Event("OnShowHint", "THintEvent", &T::OnShowHint);
}

} // namespace

const zvl::TClassInfo& TzvlSpinEdit::StaticClassInfo()
{
    using T = TzvlSpinEdit;
    // Built on the first call and shared by all instances afterwards.
    static const zvl::TClassInfo Info = zvl::Publish<T, TComponent>("TzvlSpinEdit", [](auto& P) {
        PublishSpinEdit<T>(
            P,
            [](auto& Q) {
                // The limits come before Value: applied in this order, a maximum of 200 is in
                // force before a value of 150 arrives, which SetValue would otherwise refuse
                // against the initial 100.
                Q.Integer("MaxValue", "LongInt", &T::MaxValue, &T::SetMaxValue).Default(100);
                Q.Integer("MinValue", "LongInt", &T::MinValue, &T::SetMinValue).Default(0);
                Q.Integer("Increment", "LongInt", &T::Increment, &T::SetIncrement).Default(1);
                Q.Integer("LargeIncrement", "LongInt", &T::LargeIncrement, &T::SetLargeIncrement).Default(10);
                Q.Integer("Value", "LongInt", &T::Value, &T::SetValue).Default(0);
            },
            [](auto&) {});
    });
    return Info;
}

const zvl::TClassInfo& TzvlSpinEditFloat::StaticClassInfo()
{
    using T = TzvlSpinEditFloat;
    static const zvl::TClassInfo Info = zvl::Publish<T, TComponent>("TzvlSpinEditFloat", [](auto& P) {
        PublishSpinEdit<T>(
            P,
            [](auto& Q) {
                Q.Float("MaxValue", "Extended", &T::MaxValue, &T::SetMaxValue);
                Q.Float("MinValue", "Extended", &T::MinValue, &T::SetMinValue);
                Q.Float("Increment", "Extended", &T::Increment, &T::SetIncrement);
                Q.Float("LargeIncrement", "Extended", &T::LargeIncrement, &T::SetLargeIncrement);
                Q.Float("Value", "Extended", &T::Value, &T::SetValue);
            },
            [](auto& Q) {
                // These two exist on the float edit alone, which is why they come through the
                // extra callback; the integer edit passes an empty one.
                Q.Integer("Decimals", "LongInt", &T::Decimals, &T::SetDecimals);
                Q.Integer("FixedDecimals", "LongInt", &T::FixedDecimals, &T::SetFixedDecimals);
            });
    });
    return Info;
}
