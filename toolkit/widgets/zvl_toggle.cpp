/*
 * Draws a check box as a sliding switch and moves its knob with a timer. A change of the checked
 * state reaches CheckedChanged, which either starts the timer or puts the knob straight at its
 * end. Each tick runs AnimationStep, which shifts the knob one pixel and asks for a redraw; Paint
 * draws from the knob position alone and stops the timer once the knob rests. The tick handler
 * captures the toggle, so the timer must stop before destruction goes on.
 */
#include "zvl_toggle.h"

#include "zvl_clamp32.h"
#include "zvl_colors.h"
#include "zvl_main_canvas.h"
#include "zvl_props.h"
#include "zvl_style.h"
#include "zvl_timers.h"

TzvlToggle::TzvlToggle(TComponent* AOwner) : TzvlCheckBox(AOwner)
{
    SetText("ToggleBox");
    SetToggleWidth(45);
    SetBoxLayout(tbRightBox);
    FUnCheckedColor = BackgroundColor();
    FTimer = New<TzvlTimer>(12);
    FTimer->OnTimer = [this](TObject*) { AnimationStep(); };
}

TzvlToggle::~TzvlToggle()
{
    if (FTimer) FTimer->SetEnabled(false);
    Free(FTimer);
}

void TzvlToggle::BeforeDestruction()
{
    FTimer->SetEnabled(false);
    Base::BeforeDestruction();
}

bool TzvlToggle::Animating() const { return FTimer->Enabled(); }

void TzvlToggle::SetCheckedColor(TzvlColor Value) { ChangeAndRedraw(FCheckedColor, Value); }

void TzvlToggle::SetCheckedTextColor(TzvlColor Value) { ChangeAndRedraw(FCheckedTextColor, Value); }

void TzvlToggle::SetUnCheckedColor(TzvlColor Value) { ChangeAndRedraw(FUnCheckedColor, Value); }

void TzvlToggle::SetUnCheckedTextColor(TzvlColor Value) { ChangeAndRedraw(FUnCheckedTextColor, Value); }

void TzvlToggle::SetCheckedCaption(const std::string& Value) { ChangeAndRedraw(FCheckedCaption, Value); }

void TzvlToggle::SetUnCheckedCaption(const std::string& Value) { ChangeAndRedraw(FUnCheckedCaption, Value); }

// Clamping comes before the comparison, so the stored width is what gets compared. The knob
// follows the width, which leaves Travel() at 8 for any width: 45 gives a knob of 35, and 45 - 35
// - 2 = 8.
void TzvlToggle::SetToggleWidth(std::int32_t Value)
{
    Value = zvl::ClampExtent(Value);
    if (FToggleWidth == Value) return;
    FToggleWidth = Value;
    FKnobWidth = Value - 10;
    Redraw();
}

void TzvlToggle::CheckedChanged()
{
    if (FUseAnimation) {
        FTimer->SetEnabled(true);
    } else {
        FKnobPosition = Checked() ? Travel() : 0;
    }
    // Positions are never negative, so -1 matches none of them. Without this, a repaint before the
    // first tick would find the resting position unchanged and stop the timer at once.
    FLastPainted = -1;
}

// The target is read afresh on each tick, so a toggle flipped halfway simply turns back. A full
// slide takes 8 ticks; the next one moves nothing, but its redraw lets Paint see an unchanged
// position.
void TzvlToggle::AnimationStep()
{
    if (IsDestroying()) return;
    const std::int32_t Target = Checked() ? Travel() : 0;
    if (FKnobPosition < Target) ++FKnobPosition;
    else if (FKnobPosition > Target) --FKnobPosition;
    else if (!HasNativeWindow()) FTimer->SetEnabled(false);  // no paint will come to stop it
    Redraw();
}

void TzvlToggle::ProcessLeftMouseUp(std::int32_t X, std::int32_t Y, TShiftState AShift)
{
    // At a width of 200 with the box on the right, X from 156 up counts. Other releases never
    // reach the base class, so the caption does not toggle.
    const bool OnSwitch = BoxLayout() == tbRightBox ? X > Width() - FToggleWidth : X <= FToggleWidth;
    if (OnSwitch) Base::ProcessLeftMouseUp(X, Y, AShift);
}

void TzvlToggle::Paint()
{
    auto* C = dynamic_cast<TzvlCanvas*>(GetCanvas());
    TzvlStyle* S = CurrentStyle();
    if (!C || !S) return;
    const std::int32_t W = Width(), H = Height();
    const std::int32_t X0 = BoxLayout() == tbRightBox ? W - FToggleWidth : 1;
    const std::int32_t B = S->BevelEdgeWidth();
    const std::int32_t Pos = FKnobPosition;
    C->FillWindow(BackgroundColor());
    C->SelectFont(Font());
    TzvlTextLayout Grey;
    if (!Enabled()) Grey.Include(txoGrey);
    C->SetFontColor(TextColor());
    if (BoxLayout() == tbRightBox)
        C->PaintText(0, 0, W - FToggleWidth, H, Text(), Grey + TzvlTextLayout{txoLeft, txoVCenter}, 2);
    else
        C->PaintText(FToggleWidth, 0, W - FToggleWidth, H, Text(), Grey + TzvlTextLayout{txoRight, txoVCenter}, 2);
    S->PaintBevel(C, X0, 0, FToggleWidth, H, false);
    const TzvlRect Knob = MakeRect(X0 + B + Pos, B, FKnobWidth, H - 2 * B);
    S->PaintBevel(C, Knob.Left, Knob.Top, Knob.Width, Knob.Height, true);
    // The caption and its colour swap at mid travel: at width 45 this is 5 - Pos > 0, so 0 to 4
    // show the unchecked caption and 5 to 8 the checked one.
    const bool ShowsOff = (FToggleWidth - FKnobWidth) / 2 - Pos > 0;
    C->SetFontColor(ShowsOff ? FUnCheckedTextColor : FCheckedTextColor);
    C->PaintText(X0 + 2 * B + Pos, 2 * B, FKnobWidth - 4 * B, H - 4 * B, ShowsOff ? FUnCheckedCaption : FCheckedCaption,
                 Grey + TzvlTextLayout{txoHCenter, txoVCenter}, 2);
    if (Pos > 0) {
        C->SetDrawColor(FCheckedColor);
        C->FillRect(X0 + 1, 1, Pos, H - 2 * B);
    }
    // The track right of the knob shrinks as the left part grows: with a bevel edge of 1 and Pos
    // 3, they are 5 and 3 pixels wide.
    if (Pos < Travel()) {
        C->SetDrawColor(FUnCheckedColor);
        C->FillRect(X0 + B + FKnobWidth + Pos, B, FToggleWidth - FKnobWidth - Pos - 2 * B, H - 2 * B);
    }
    if (Focusable() && Focused()) {
        TzvlRect F = Knob;
        F.Left += 1;
        F.Top += 1;
        F.Width -= 2;
        F.Height -= 2;
        S->PaintFocusFrame(C, F);
    }
    // Two paints in a row at one position end the animation.
    if (Pos == FLastPainted) FTimer->SetEnabled(false);
    FLastPainted = Pos;
}

const zvl::TClassInfo& TzvlToggle::StaticClassInfo()
{
    using T = TzvlToggle;
    static const zvl::TClassInfo Info = zvl::Publish<T, TzvlCheckBox>("TzvlToggle", [](auto& P) {
        P.Boolean("UseAnimation", &T::UseAnimation, &T::SetUseAnimation);
        P.Integer("ToggleWidth", "LongInt", &T::ToggleWidth, &T::SetToggleWidth).Default(45);
        P.String("CheckedCaption", "AnsiString", &T::CheckedCaption, &T::SetCheckedCaption);
        P.Color("CheckedColor", &T::CheckedColor, &T::SetCheckedColor).Default(0xFF00FF00);
        P.Color("CheckedTextColor", &T::CheckedTextColor, &T::SetCheckedTextColor).Default(clHilite2);
        P.String("UnCheckedCaption", "AnsiString", &T::UnCheckedCaption, &T::SetUnCheckedCaption);
        P.Color("UnCheckedColor", &T::UnCheckedColor, &T::SetUnCheckedColor).Default(clWindowBackground);
        P.Color("UnCheckedTextColor", &T::UnCheckedTextColor, &T::SetUnCheckedTextColor).Default(clText1);
    });
    return Info;
}
