/*
 * Implements the check box: its state, its input handling, its painting and its published
 * properties. Keyboard and mouse both end in SetChecked, the one place where FChecked changes, so
 * the read-only rule, the CheckedChanged hook, the repaint and OnChange hold for user and code
 * alike. FPressed only affects the picture and never the state. PaintBoxCaption stands apart from
 * the class so that radio buttons can share it.
 */
#include "zvl_checkbox.h"

#include "zvl_colors.h"
#include "zvl_eventrows.h"
#include "zvl_main_canvas.h"
#include "zvl_props.h"
#include "zvl_style.h"

#include <algorithm>

const zvl::TEnumInfo& EnumTypeInfo(TBoxLayout)
{
    // The names stand in the order in which TBoxLayout declares its values; keep the two lists in
    // step.
    static const zvl::TEnumInfo Info("TBoxLayout", {"tbLeftBox", "tbRightBox"});
    return Info;
}

namespace {

bool IsActivationKey(TzvlKeyCode AKey) { return AKey == kcEnter || AKey == kcSpace || AKey == kcPadEnter; }

} // namespace

// Height follows the font at construction only; SetFontDesc does not resize the box later. Colours
// are copied from the parent if there is one, and without a current style the box size stays at
// its initial 13.
TzvlBaseCheckBox::TzvlBaseCheckBox(TComponent* AOwner) : TzvlWidget(AOwner)
{
    InitSize(120, FFont.LineHeight() + 4);
    if (TzvlWidget* P = GetParent()) {
        SetTextColor(P->TextColor());
        SetBackgroundColor(P->BackgroundColor());
    }
    SetFocusable(true);
    if (TzvlStyle* S = CurrentStyle()) FBoxSize = S->CheckMarkSize();
}

TzvlBaseCheckBox::~TzvlBaseCheckBox() { FText.clear(); }

void TzvlBaseCheckBox::SetChecked(bool Value)
{
    if (FReadOnly || FChecked == Value) return;
    FChecked = Value;
    // Watches whether the box survives the hook and the repaint, as OnChange and the design state
    // may be read only while it exists.
    TComponentRef<TzvlBaseCheckBox> Self(this);
    CheckedChanged();
    Redraw();
    if (!Self || IsDesigning()) return;
    // Calls a copy, so a handler that reassigns OnChange or frees the box does not destroy the
    // function that is running.
    if (TNotifyEvent H = OnChange) H(this);
}

void TzvlBaseCheckBox::SetReadOnly(bool Value) { ChangeAndRedraw(FReadOnly, Value); }

void TzvlBaseCheckBox::SetText(const std::string& Value) { ChangeAndRedraw(FText, Value); }

void TzvlBaseCheckBox::SetFontDesc(const std::string& Value)
{
    FFont.Assign(Value);
    Redraw();
}

void TzvlBaseCheckBox::SetBoxLayout(TBoxLayout Value) { ChangeAndRedraw(FBoxLayout, Value); }

void TzvlBaseCheckBox::ProcessKeyRelease(TzvlKeyCode& AKey, TShiftState& AShift, bool& Consumed)
{
    if (!IsActivationKey(AKey)) {
        Base::ProcessKeyRelease(AKey, AShift, Consumed);
        return;
    }
    // The key counts as consumed even when a read-only box then refuses the change.
    Consumed = true;
    SetChecked(!FChecked);
}

void TzvlBaseCheckBox::ProcessLeftMouseDown(std::int32_t X, std::int32_t Y, TShiftState AShift)
{
    TComponentRef<TzvlBaseCheckBox> Self(this);
    Base::ProcessLeftMouseDown(X, Y, AShift);
    // The box may have been freed during the base call; no field may be touched then.
    if (!Self) return;
    FPressed = true;
    Redraw();
}

void TzvlBaseCheckBox::ProcessLeftMouseUp(std::int32_t X, std::int32_t Y, TShiftState AShift)
{
    TComponentRef<TzvlBaseCheckBox> Self(this);
    Base::ProcessLeftMouseUp(X, Y, AShift);
    if (!Self) return;
    // Wherever the button comes up.
    FPressed = false;
    // SetChecked repaints with FPressed already cleared. A read-only box gets no repaint here and
    // needs none, since Paint ignores FPressed for it.
    SetChecked(!FChecked);
}

void zvl::PaintBoxCaption(TzvlCanvas* C, TzvlStyle* S, TzvlRect ACaption, const std::string& AText,
                          TBoxLayout ALayout, bool AEnabled, bool AFocused)
{
    C->ClipTo(ACaption);
    TzvlTextLayout L{txoLeft, txoVCenter};
    if (!AEnabled) L.Include(txoGrey);
    C->PaintText(ACaption, AText, L, 2);
    if (AFocused) {
        // The focus frame reaches 2 pixels beyond the caption towards the box, so the clip has to
        // go first. With the box on the left the frame's left edge moves and its right edge stays;
        // otherwise the right edge moves. Without focus the clip is still set on return.
        C->ResetClip();
        ACaption.Width += 2;
        if (ALayout == tbLeftBox) ACaption.Left -= 2;
        S->PaintFocusFrame(C, ACaption);
    }
}

void TzvlBaseCheckBox::Paint()
{
    Base::Paint();
    auto* C = dynamic_cast<TzvlCanvas*>(GetCanvas());
    TzvlStyle* S = CurrentStyle();
    if (!C || !S) return;
    const std::int32_t W = Width(), H = Height();
    C->ResetClip();
    C->SetDrawColor(BackgroundColor());
    C->FillRect(0, 0, W, H);
    C->SelectFont(FFont.Font());
    C->SetPen(1, lsSolid);
    // With a width of 120 and a box of 13, the box starts at 2 on the left or at 120 - 13 - 2 =
    // 105 on the right.
    const std::int32_t BoxX = FBoxLayout == tbLeftBox ? 2 : W - FBoxSize - 2;
    const std::int32_t BoxY = std::max((H - FBoxSize) / 2, 0);
    std::int32_t Index;
    // Picks one of four pictures lying side by side: 0 unchecked, 1 checked, 2 and 3 the same
    // while pressed. A disabled or read-only box uses 2 and 3 as well. Picture 3 of a 13 pixel box
    // starts at offset 39.
    if (Enabled() && !FReadOnly) Index = (FChecked ? 1 : 0) + (FPressed ? 2 : 0);
    else Index = FChecked ? 3 : 2;
    S->PaintCheckMark(C, BoxX, BoxY, Index * FBoxSize, 0);
    TzvlRect Caption = MakeRect(1, 1, W - 2, H - 2);
    if (FBoxLayout == tbLeftBox) Caption.Left += FBoxSize + FBoxGap;
    // Both layouts lose the same width, but only a left box shifts the caption. At width 120 the
    // caption spans 20 to 119 beside a left box and 1 to 100 beside a right one.
    Caption.Width -= FBoxSize + FBoxGap;
    C->SetFontColor(TextColor());
    zvl::PaintBoxCaption(C, S, Caption, FText, FBoxLayout, Enabled(), Focused());
}

const zvl::TClassInfo& TzvlCheckBox::StaticClassInfo()
{
    using T = TzvlCheckBox;
    // The defaults of BoxLayout, Checked and ReadOnly equal the field initialisers in the class,
    // so change them together. Code that sets both Checked and ReadOnly must set Checked first,
    // because a read-only box refuses it.
    static const zvl::TClassInfo Info = zvl::Publish<T, TComponent>("TzvlCheckBox", [](auto& P) {
        zvl::PublishHelpProperties(P);
        P.Enum("Align", &T::Align, &T::SetAlign).Default(alNone);
        P.Color("BackgroundColor", &T::BackgroundColor, &T::SetBackgroundColor).Default(clWindowBackground);
        P.Enum("BoxLayout", &T::BoxLayout, &T::SetBoxLayout).Default(tbLeftBox);
        P.Boolean("Checked", &T::Checked, &T::SetChecked).Default(false);
        P.Boolean("Enabled", &T::Enabled, &T::SetEnabled).Default(true);
        P.String("FontDesc", "AnsiString", &T::FontDesc, &T::SetFontDesc);
        P.Integer("Height", "LongInt", &T::Height, &T::SetHeight);
        P.String("Hint", "TzvlString", &T::GetHint, &T::SetHint);
        P.Integer("Left", "LongInt", &T::Left, &T::SetLeft);
        P.Integer("MaxHeight", "LongInt", &T::MaxHeight, &T::SetMaxHeight).Default(0);
        P.Integer("MaxWidth", "LongInt", &T::MaxWidth, &T::SetMaxWidth).Default(0);
        P.Integer("MinHeight", "LongInt", &T::MinHeight, &T::SetMinHeight);
        P.Integer("MinWidth", "LongInt", &T::MinWidth, &T::SetMinWidth);
        P.Boolean("ParentShowHint", &T::ParentShowHint, &T::SetParentShowHint).Default(true);
        P.Boolean("ReadOnly", &T::ReadOnly, &T::SetReadOnly).Default(false);
        P.Boolean("ShowHint", &T::ShowHint, &T::SetShowHint).Stored(&T::ShowHintStored);
        P.Integer("TabOrder", "LongInt", &T::TabOrder, &T::SetTabOrder);
        P.String("Text", "TzvlString", &T::Text, &T::SetText);
        P.Color("TextColor", &T::TextColor, &T::SetTextColor).Default(clText1);
        P.Integer("Top", "LongInt", &T::Top, &T::SetTop);
        P.Integer("Width", "LongInt", &T::Width, &T::SetWidth);
        P.Event("OnChange", "TNotifyEvent", &T::OnChange);
        P.Event("OnEnter", "TNotifyEvent", &T::OnEnter);
        P.Event("OnExit", "TNotifyEvent", &T::OnExit);
        zvl::PublishMouseEvents(P);
        P.Event("OnShowHint", "THintEvent", &T::OnShowHint);
    });
    return Info;
}
