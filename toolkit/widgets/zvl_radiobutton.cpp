/*
 * Implements a radio button that keeps its group exclusive and can be worked by mouse or keyboard.
 * Group members are not stored anywhere: SetChecked and FindGroupButton search the parent's
 * component list for buttons with the same GroupIndex each time. Clicks, the space key and the
 * arrow keys all end in SetChecked, which unchecks the others before it reports its own change.
 * Event handlers may destroy the button in the middle of a call, so methods hold a TComponentRef
 * to themselves or to their target and test it before going on.
 */
#include "zvl_radiobutton.h"

#include "zvl_colors.h"
#include "zvl_eventrows.h"
#include "zvl_image.h"
#include "zvl_main_canvas.h"
#include "zvl_props.h"
#include "zvl_style.h"

#include <algorithm>
#include <vector>

TzvlRadioButton::TzvlRadioButton(TComponent* AOwner) : TzvlWidget(AOwner)
{
    // The height follows the label font: one line plus four pixels.
    InitSize(120, FFont.LineHeight() + 4);
    if (TzvlWidget* P = GetParent()) {
        SetTextColor(P->TextColor());
        SetBackgroundColor(P->BackgroundColor());
    }
    SetFocusable(true);
}

TzvlRadioButton::~TzvlRadioButton() { FText.clear(); }

void TzvlRadioButton::SetChecked(bool Value)
{
    if (FChecked == Value) return;
    // Set before the others are told, so a handler that calls SetChecked(true) on this button
    // again returns at once instead of starting a second round.
    FChecked = Value;
    TComponentRef<TzvlRadioButton> Self(this);
    if (Value) {
        if (TComponentRef<TzvlWidget> P(GetParent()); P) {
            // By index and re-checked: the others' OnChange may change the parent.
            for (int I = 0; P && I < P->ComponentCount(); ++I) {
                auto* R = dynamic_cast<TzvlRadioButton*>(P->Components(I));
                // The nested call passes false and so skips this loop, which keeps the recursion
                // one level deep. The other button's OnChange therefore runs before this one's.
                if (R && R != this && R->GroupIndex() == FGroupIndex) R->SetChecked(false);
                if (!Self) return;
            }
        }
    }
    Redraw();
    // The handler is called from a copy, since it may replace OnChange or destroy the button.
    // Nothing may touch a member after this call.
    if (TNotifyEvent H = OnChange) H(this);
}

void TzvlRadioButton::SetAutoSize(bool Value)
{
    if (FAutoSize == Value) return;
    FAutoSize = Value;
    // Turning AutoSize off keeps the current width.
    if (Value) ResizeToText();
    Redraw();
}

void TzvlRadioButton::SetText(const std::string& Value)
{
    if (FText == Value) return;
    FText = Value;
    if (FAutoSize) ResizeToText();
    Redraw();
}

void TzvlRadioButton::SetFontDesc(const std::string& Value)
{
    FFont.Assign(Value);
    Redraw();
}

void TzvlRadioButton::SetBoxLayout(TBoxLayout Value) { ChangeAndRedraw(FBoxLayout, Value); }

void TzvlRadioButton::ResizeToText()
{
    // Paint takes 21 pixels off the width for the box, gap and margins, so the caption area ends
    // up three pixels wider than the text.
    SetWidth(FFont.TextWidth(FText) + 24);
    ApplyGeometry();
}

TzvlRadioButton* TzvlRadioButton::FindGroupButton(TzvlFocusOrder AMode)
{
    TzvlWidget* P = GetParent();
    if (!P) return this;
    // A search for the next or previous button leaves this one out, so getting this button back
    // means that there is no neighbour that way. For the first or last, this button may itself be
    // the answer.
    const bool SelfCounts = AMode == foFirst || AMode == foLast;
    int MyIndex = -1;
    for (int I = 0; I < P->ComponentCount(); ++I)
        if (P->Components(I) == this) MyIndex = I;
    const std::int32_t MyTab = TabOrder();
    TzvlRadioButton* Best = nullptr;
    // The nearest one with this button's own TabOrder, which wins over the rest.
    TzvlRadioButton* Tied = nullptr;
    for (int I = 0; I < P->ComponentCount(); ++I) {
        auto* R = dynamic_cast<TzvlRadioButton*>(P->Components(I));
        if (!R || !R->Visible() || !R->Enabled() || !R->Focusable() || R->GroupIndex() != FGroupIndex) continue;
        if (R == this && !SelfCounts) continue;
        const std::int32_t T = R->TabOrder();
        switch (AMode) {
        case foFirst:
            // Equal tab orders are settled by component order: the strict comparison keeps the
            // earliest for foFirst, while >= in foLast keeps the latest. With tab orders 1, 2, 2,
            // foLast returns the third button.
            if (!Best || T < Best->TabOrder()) Best = R;
            break;
        case foLast:
            if (!Best || T >= Best->TabOrder()) Best = R;
            break;
        case foNext:
            if (T == MyTab && I > MyIndex) Tied = R;
            else if (T > MyTab && (!Best || T < Best->TabOrder())) Best = R;
            break;
        case foPrevious:
            if (T == MyTab && I < MyIndex) Tied = R;
            else if (T < MyTab && (!Best || T >= Best->TabOrder())) Best = R;
            break;
        }
    }
    if (Tied) return Tied;
    return Best ? Best : this;
}

void TzvlRadioButton::MoveCheck(TzvlFocusOrder AMode, TzvlFocusOrder AWrap)
{
    TzvlRadioButton* Target = FindGroupButton(AMode);
    // No neighbour in that direction, so wrap to the other end. A button alone in its group gets
    // itself again and is simply focused and checked.
    if (Target == this) Target = FindGroupButton(AWrap);
    TComponentRef<TzvlRadioButton> T(Target);
    Target->Focus();
    // Focus can run handlers that destroy the target, hence the reference taken before it.
    if (T) T->SetChecked(true);
}

void TzvlRadioButton::ProcessKeyPress(TzvlKeyCode& AKey, TShiftState& AShift, bool& Consumed)
{
    if (AKey == kcUp || AKey == kcLeft) {
        Consumed = true;
        MoveCheck(foPrevious, foLast);
    } else if (AKey == kcDown || AKey == kcRight) {
        Consumed = true;
        MoveCheck(foNext, foFirst);
    } else if (!Consumed) {
        Base::ProcessKeyPress(AKey, AShift, Consumed);
    }
}

void TzvlRadioButton::ProcessKeyRelease(TzvlKeyCode& AKey, TShiftState& AShift, bool& Consumed)
{
    if (AKey == kcSpace) {
        Consumed = true;
        // Space acts on release and can only check; on a checked button SetChecked returns without
        // an event.
        SetChecked(true);
    } else if (!Consumed) {
        Base::ProcessKeyRelease(AKey, AShift, Consumed);
    }
}

void TzvlRadioButton::ProcessLeftMouseDown(std::int32_t X, std::int32_t Y, TShiftState AShift)
{
    TComponentRef<TzvlRadioButton> Self(this);
    Base::ProcessLeftMouseDown(X, Y, AShift);
    if (!Self) return;
    // A press just changes the picture; the check itself waits for the release.
    FPressed = true;
    Redraw();
}

void TzvlRadioButton::ProcessLeftMouseUp(std::int32_t X, std::int32_t Y, TShiftState AShift)
{
    TComponentRef<TzvlRadioButton> Self(this);
    Base::ProcessLeftMouseUp(X, Y, AShift);
    if (!Self) return;
    FPressed = false;
    // SetChecked would return early on a checked button and leave the pressed picture on screen,
    // so that case redraws here.
    if (FChecked) Redraw();
    else SetChecked(true);
}

void TzvlRadioButton::Paint()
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
    const std::int32_t BoxX = FBoxLayout == tbLeftBox ? 2 : W - FBoxSize - 2;
    const std::int32_t BoxY = std::max((H - FBoxSize) / 2, 0);
    // Picks a cell of the image strip: 0 unchecked, 1 checked, plus 2 while pressed. A disabled
    // button uses cells 2 and 3 as well. A pressed, checked button takes cell 3, which starts at x
    // = 3 * 12 = 36.
    const std::int32_t Index = Enabled() ? (FChecked ? 1 : 0) + (FPressed ? 2 : 0) : (FChecked ? 3 : 2);
    if (TzvlImages* R = ImageRegistry())
        if (TzvlImage* Strip = R->Find("sys.radiobuttons"))
            C->PutImagePart(BoxX, BoxY, Strip, Index * FBoxSize, 0, FBoxSize, FBoxSize);
    TzvlRect Caption = MakeRect(1, 1, W - 2, H - 2);
    // The width shrinks for either layout, but the left edge moves only when the box is on the
    // left. At width 120 the caption is 118 - 19 = 99 pixels wide, starting at 20 with a left box
    // and at 1 with a right one.
    if (FBoxLayout == tbLeftBox) Caption.Left += FBoxSize + FBoxGap + 1;
    Caption.Width -= FBoxSize + FBoxGap + 1;
    C->SetFontColor(TextColor());
    zvl::PaintBoxCaption(C, S, Caption, FText, FBoxLayout, Enabled(), Focused());
}

const zvl::TClassInfo& TzvlRadioButton::StaticClassInfo()
{
    using T = TzvlRadioButton;
    // Built on the first call and shared afterwards.
    static const zvl::TClassInfo Info = zvl::Publish<T, TComponent>("TzvlRadioButton", [](auto& P) {
        zvl::PublishHelpProperties(P);
        P.Enum("Align", &T::Align, &T::SetAlign).Default(alNone);
        P.Boolean("AutoSize", &T::AutoSize, &T::SetAutoSize).Default(false);
        P.Color("BackgroundColor", &T::BackgroundColor, &T::SetBackgroundColor).Default(clWindowBackground);
        P.Boolean("Checked", &T::Checked, &T::SetChecked).Default(false);
        P.Boolean("Enabled", &T::Enabled, &T::SetEnabled).Default(true);
        P.String("FontDesc", "AnsiString", &T::FontDesc, &T::SetFontDesc);
        P.String("Hint", "TzvlString", &T::GetHint, &T::SetHint);
        P.Enum("BoxLayout", &T::BoxLayout, &T::SetBoxLayout).Default(tbLeftBox);
        P.Integer("GroupIndex", "LongInt", &T::GroupIndex, &T::SetGroupIndex);
        P.Boolean("ParentShowHint", &T::ParentShowHint, &T::SetParentShowHint).Default(true);
        P.Boolean("ShowHint", &T::ShowHint, &T::SetShowHint).Stored(&T::ShowHintStored);
        P.Integer("TabOrder", "LongInt", &T::TabOrder, &T::SetTabOrder);
        P.String("Text", "TzvlString", &T::Text, &T::SetText);
        P.Color("TextColor", &T::TextColor, &T::SetTextColor).Default(clText1);
        P.Event("OnChange", "TNotifyEvent", &T::OnChange);
        zvl::PublishDragEvents(P);
        P.Event("OnEnter", "TNotifyEvent", &T::OnEnter);
        P.Event("OnExit", "TNotifyEvent", &T::OnExit);
        zvl::PublishMouseEvents(P);
        P.Event("OnShowHint", "THintEvent", &T::OnShowHint);
    });
    return Info;
}
