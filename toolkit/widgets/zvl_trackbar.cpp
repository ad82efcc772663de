/*
 * Implements a slider that maps a position between Min and Max to a pixel offset along a groove,
 * and back. Painting derives the offset from the position; dragging goes the other way, from mouse
 * distance to offset to position, and SetPosition then redraws and reports through OnChange.
 * Handlers may free the bar, so methods that go on after calling out hold a TComponentRef to it
 * and check that first.
 */
#include "zvl_trackbar.h"

#include "zvl_clamp32.h"
#include "rtl_sysutils.h"
#include "zvl_eventrows.h"
#include "zvl_main_canvas.h"
#include "zvl_style.h"

#include <algorithm>
#include <cmath>

namespace {

// Toward zero, pinned to what a pixel offset can be.
std::int32_t PixelTrunc(double V) { return static_cast<std::int32_t>(std::clamp(std::trunc(V), -1e9, 1e9)); }

} // namespace

TzvlBaseTrackBar::TzvlBaseTrackBar(TComponent* AOwner) : TzvlWidget(AOwner)
{
    SetFocusable(true);
    if (TzvlWidget* P = GetParent()) {
        SetTextColor(P->TextColor());
        SetBackgroundColor(P->BackgroundColor());
    }
}

void TzvlBaseTrackBar::SetPosition(std::int32_t AValue)
{
    if (AValue == FPosition) return;
    // Needs FMin <= FMax, which SetMin and SetMax keep. OnChange receives the clamped value.
    FPosition = std::clamp(AValue, FMin, FMax);
    TComponentRef<TzvlBaseTrackBar> Self(this);
    Redraw();
    if (Self && OnChange) OnChange(this, FPosition);
}

void TzvlBaseTrackBar::SetMax(std::int32_t AValue)
{
    if (AValue == FMax) return;
    // A maximum below Min is raised to Min. The new limit is stored before SetPosition runs,
    // because that call clamps against it; with Min 0, Max 100 and Position 80, SetMax(50) moves
    // the position to 50 and fires OnChange.
    FMax = std::max(AValue, FMin);
    TComponentRef<TzvlBaseTrackBar> Self(this);
    if (FPosition > FMax) SetPosition(FMax);
    if (Self) Redraw();
}

void TzvlBaseTrackBar::SetMin(std::int32_t AValue)
{
    if (AValue == FMin) return;
    // Mirror of SetMax: a minimum above Max is lowered to Max, and a position left below it is
    // pulled up with OnChange.
    FMin = std::min(AValue, FMax);
    TComponentRef<TzvlBaseTrackBar> Self(this);
    if (FPosition < FMin) SetPosition(FMin);
    if (Self) Redraw();
}

// Unlike SetPosition, this neither redraws nor fires OnChange, so it can be used while painting.
void TzvlBaseTrackBar::ClampPosition() { FPosition = std::clamp(FPosition, FMin, FMax); }

// ---------------------------------------------------------------- track bar

TzvlTrackBar::TzvlTrackBar(TComponent* AOwner) : TzvlBaseTrackBar(AOwner)
{
    SetHeight(30);
    SetWidth(100);
}

const zvl::TClassInfo& TzvlTrackBar::StaticClassInfo()
{
    using T = TzvlTrackBar;
    static const zvl::TClassInfo Info = zvl::Publish<T, TComponent>("TzvlTrackBar", [](auto& P) {
        zvl::PublishHelpProperties(P);
        P.Enum("Align", &T::Align, &T::SetAlign).Default(alNone);
        P.Color("BackgroundColor", &T::BackgroundColor, &T::SetBackgroundColor).Default(clWindowBackground);
        P.Boolean("Enabled", &T::Enabled, &T::SetEnabled).Default(true);
        P.String("Hint", "TzvlString", &T::GetHint, &T::SetHint);
        P.Integer("Max", "LongInt", &T::Max, &T::SetMax).Default(100);
        P.Integer("Min", "LongInt", &T::Min, &T::SetMin).Default(0);
        P.Enum("Orientation", &T::Orientation, &T::SetOrientation).Default(orHorizontal);
        P.Boolean("ParentShowHint", &T::ParentShowHint, &T::SetParentShowHint).Default(true);
        P.Integer("Position", "LongInt", &T::Position, [](T& B, std::int32_t V) { B.SetPosition(V); }).Default(0);
        P.Integer("ScrollStep", "LongInt", &T::ScrollStep, &T::SetScrollStep).Default(1);
        P.Boolean("ShowHint", &T::ShowHint, &T::SetShowHint).Stored(&T::ShowHintStored);
        P.Boolean("ShowPosition", &T::ShowPosition, &T::SetShowPosition).Default(false);
        P.Integer("SliderLength", "LongInt", &T::SliderLength, &T::SetSliderLength).Default(11);
        P.Integer("TabOrder", "LongInt", &T::TabOrder, &T::SetTabOrder);
        P.Color("TextColor", &T::TextColor, &T::SetTextColor).Default(clText1);
        P.Event("OnChange", "TTrackBarChange", &T::OnChange);
        P.Event("OnEnter", "TNotifyEvent", &T::OnEnter);
        P.Event("OnExit", "TNotifyEvent", &T::OnExit);
        P.Event("OnKeyPress", "TKeyPressEvent", &T::OnKeyPress);
        zvl::PublishMouseEventsByName(P);
        P.Event("OnShowHint", "THintEvent", &T::OnShowHint);
    });
    return Info;
}

void TzvlTrackBar::SetShowPosition(bool AValue) { ChangeAndRedraw(FShowPosition, AValue); }

void TzvlTrackBar::SetSliderLength(std::int32_t AValue)
{
    AValue = zvl::ClampExtent(AValue);
    ChangeAndRedraw(FSliderLength, AValue);
}

// Measured on Max, not on the current position, so the groove keeps its length while the number
// changes during a drag.
std::int32_t TzvlTrackBar::PositionTextWidth() const
{
    if (!FShowPosition) return 0;
    return FFont.TextWidth(IntToStr(Max())) + 4;
}

std::int32_t TzvlTrackBar::GrooveLength() const
{
    return Orientation() == orHorizontal ? Width() - PositionTextWidth() - 4 : Height() - 4;
}

std::int32_t TzvlTrackBar::SliderRange() const
{
    // A bar shorter than its slider leaves the slider nowhere to go.
    return static_cast<std::int32_t>(std::max<std::int64_t>(0, std::int64_t(GrooveLength()) - FSliderLength));
}

// With range 0 to 100, a groove of 96 and a slider of 11, position 50 gives 0.5 * 85 = 42.5, cut
// to 42. The limits are subtracted as doubles because their difference can exceed 32 bits. At Min
// the slider sits 2 pixels further in.
void TzvlTrackBar::RecalcSliderOffset()
{
    ClampPosition();
    if (Max() == Min()) FSliderOffset = 0;
    else
        FSliderOffset = PixelTrunc((double(Position()) - Min()) / (double(Max()) - Min()) *
                                   (double(GrooveLength()) - FSliderLength));
    if (Position() == Min()) FSliderOffset += 2;
}

void TzvlTrackBar::Paint()
{
    PaintSlider(true);
    if (Focused() && !FDragging)
        if (auto* C = dynamic_cast<TzvlCanvas*>(GetCanvas())) C->PaintFocusFrame(MakeRect(0, 0, Width(), Height()));
}

void TzvlTrackBar::PaintSlider(bool ARecalc)
{
    auto* C = dynamic_cast<TzvlCanvas*>(GetCanvas());
    if (!C) return;
    C->SetDrawColor(BackgroundColor());
    C->FillRect(0, 0, Width(), Height());
    // Done before the style check, so the offset that mouse hits are tested against is updated
    // even when no style draws the bar.
    if (ARecalc) RecalcSliderOffset();
    TzvlStyle* S = CurrentStyle();
    if (!S) return;
    const std::int32_t L = GrooveLength();
    if (Orientation() == orHorizontal) {
        S->PaintSunkenFrame(C, 1, (Height() - 4) / 2, L, 4);
        S->PaintButton(C, FSliderOffset, (Height() - 20) / 2, FSliderLength, 21, TzvlButtonLook{});
        if (FShowPosition) {
            C->SetFontColor(TextColor());
            C->SelectFont(FFont.Font());
            S->PaintCaption(C, Width() - PositionTextWidth(), (Height() - FFont.LineHeight()) / 2,
                            IntToStr(Position()), Enabled());
        }
    } else {
        S->PaintSunkenFrame(C, (Width() - 4) / 2, 1, 4, Height() - 4);
        S->PaintButton(C, (Width() - 20) / 2, FSliderOffset, 21, FSliderLength, TzvlButtonLook{});
    }
}

// Starts a drag only when the press lands on the slider; a press elsewhere on the groove does not
// move it. Both ends count: offset 42 and length 11 accept 42 to 53 when no position text is
// shown.
void TzvlTrackBar::ProcessLeftMouseDown(std::int32_t X, std::int32_t Y, TShiftState AShift)
{
    TComponentRef<TzvlTrackBar> Self(this);
    Base::ProcessLeftMouseDown(X, Y, AShift);
    if (!Self) return;
    // The horizontal grip reaches over the position text as well.
    if (Orientation() == orHorizontal) {
        if (X >= FSliderOffset && std::int64_t(X) <= std::int64_t(FSliderOffset) + FSliderLength + PositionTextWidth()) {
            FDragging = true;
            FDragStart = X;
        }
    } else if (Y >= FSliderOffset && std::int64_t(Y) <= std::int64_t(FSliderOffset) + FSliderLength) {
        FDragging = true;
        FDragStart = Y;
    }
    if (!FDragging) return;
    // The drag is measured from this fixed offset, since a repaint during it recalculates
    // FSliderOffset from the rounded position and errors would otherwise add up.
    FGrabOffset = FSliderOffset;
    Redraw();
}

void TzvlTrackBar::ProcessMouseMove(std::int32_t X, std::int32_t Y, std::uint16_t AButtons, TShiftState AShift)
{
    TComponentRef<TzvlTrackBar> Self(this);
    Base::ProcessMouseMove(X, Y, AButtons, AShift);
    if (!Self) return;
    // A move without button bit 0 ends the drag, even if no release arrived here.
    if (!FDragging || !(AButtons & 1)) {
        FDragging = false;
        return;
    }
    const std::int64_t D = std::int64_t(Orientation() == orHorizontal ? X : Y) - FDragStart;
    const std::int32_t Range = SliderRange();
    FSliderOffset = static_cast<std::int32_t>(std::clamp<std::int64_t>(FGrabOffset + D, 0, Range));
    // With range 0 to 100 and 85 pixels of travel, a grab at offset 42 dragged 17 pixels gives
    // offset 59, and 59 / 85 * 100 is cut to 69. A bar with no travel yields Min instead of
    // dividing by zero.
    const std::int32_t P =
        Range == 0 ? Min()
                   : static_cast<std::int32_t>(Min() + std::int64_t(double(FSliderOffset) / Range * (double(Max()) - Min())));
    // Moves too small to change the position stay silent. This call comes last because OnChange
    // may free the bar.
    if (P != Position()) SetPosition(P);
}

void TzvlTrackBar::ProcessLeftMouseUp(std::int32_t X, std::int32_t Y, TShiftState AShift)
{
    TComponentRef<TzvlTrackBar> Self(this);
    Base::ProcessLeftMouseUp(X, Y, AShift);
    if (!Self) return;
    FDragging = false;
    // With the drag flag cleared first, this repaint can show the focus frame again and puts the
    // slider where the position says.
    Redraw();
}
