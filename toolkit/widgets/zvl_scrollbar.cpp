/*
 * Runs a scroll bar made of two square arrow buttons and a track with a slider. A press is sorted
 * into one of five parts; arrows and track scroll at once and then again from a timer, while the
 * slider follows the pointer. FPosition holds the value and FSliderPos the slider's pixel offset
 * in the track; PlaceSlider derives the second from the first, but only in a paint with FRecalc
 * set, and dragging works the other way round. OnScroll may destroy the bar, so code that goes on
 * after it checks a TComponentRef first.
 */
#include "zvl_scrollbar.h"

#include "rtl_sysutils.h"
#include "zvl_image.h"
#include "zvl_main_canvas.h"
#include "zvl_timers.h"

#include <algorithm>
#include <cmath>

namespace {

// The first repeat waits much longer than later ones, so that a short click scrolls just once.
constexpr std::int32_t FirstRepeat = 300;
constexpr std::int32_t ArrowRepeat = 25;
constexpr std::int32_t TrackRepeat = 50;
constexpr std::int32_t MinSliderLength = 20;

// Takes a 64-bit value so that callers can add or multiply 32-bit numbers without overflow before
// the result is cut to range. Lo must not exceed Hi, as std::clamp requires.
std::int32_t Clamp(std::int64_t V, std::int32_t Lo, std::int32_t Hi)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(V, Lo, Hi));
}

} // namespace

TzvlScrollBar::TzvlScrollBar(TComponent* AOwner) : TzvlWidget(AOwner)
{
    FRepeatTimer = New<TzvlTimer>(500);
    // The callback captures this, so the timer must not outlive the bar. The interval of 500 is
    // replaced on each press that starts repeating.
    FRepeatTimer->OnTimer = [this](TObject*) { RepeatTick(); };
}

TzvlScrollBar::~TzvlScrollBar()
{
    // First, so no tick can reach the members destroyed after this body.
    FreeAndNil(FRepeatTimer);
}

void TzvlScrollBar::BeforeDestruction()
{
    StopRepeat();
    Base::BeforeDestruction();
}

std::int32_t TzvlScrollBar::Thickness() const { return FOrientation == orVertical ? Width() : Height(); }

std::int32_t TzvlScrollBar::BarLength() const { return FOrientation == orVertical ? Height() : Width(); }

std::int32_t TzvlScrollBar::TrackLength() const
{
    // The arrow buttons are as long as the bar is thick. Length 200 and thickness 16 leave a track
    // of 168; a bar too short for both buttons gets 0.
    return Clamp(std::int64_t(BarLength()) - 2 * std::int64_t(Thickness()), 0, INT32_MAX);
}

void TzvlScrollBar::SetMin(std::int32_t Value)
{
    if (Value == FMin) return;
    // A value above Max is cut to Max, so raise Max first when moving the whole range up: with
    // 0..100, SetMin(200) gives Min 100.
    FMin = std::min(Value, FMax);
    if (FPosition < FMin) SetPosition(FMin);
}

void TzvlScrollBar::SetMax(std::int32_t Value)
{
    if (Value == FMax) return;
    FMax = std::max(Value, FMin);
    if (FPosition > FMax) SetPosition(FMax);
}

void TzvlScrollBar::SetPosition(std::int32_t Value)
{
    // Leaves FRecalc alone, so this call by itself does not move the slider. Dragging relies on
    // that: recalculating would snap the slider from the pointer to the place of the rounded
    // value.
    FPosition = std::clamp(Value, FMin, FMax);
    Redraw();
}

void TzvlScrollBar::RefreshSlider()
{
    // Without a native window the call has no effect, and FRecalc is not set either.
    if (!HasNativeWindow()) return;
    FRecalc = true;
    Redraw();
}

void TzvlScrollBar::ScrollBy(std::int32_t N)
{
    FPosition = Clamp(std::int64_t(FPosition) + N, FMin, FMax);
    if (Visible()) {
        FRecalc = true;
        Redraw();
    }
    // Also when nothing moved: the owner learns the user pushed at a limit.
    if (OnScroll) {
        // The copy keeps the running handler alive if it replaces OnScroll. The bar may be gone
        // afterwards, so this must stay the last step.
        const TScrollNotifyEvent Handler = OnScroll;
        Handler(this, FPosition);
    }
}

void TzvlScrollBar::LineScroll(std::int32_t D)
{
    ScrollBy(Clamp(std::int64_t(D) * FScrollStep, INT32_MIN, INT32_MAX));
}

void TzvlScrollBar::PageScroll(std::int32_t D)
{
    ScrollBy(Clamp(std::int64_t(D) * FPageSize, INT32_MIN, INT32_MAX));
}

void TzvlScrollBar::ResizeTo(std::int32_t W, std::int32_t H)
{
    Base::ResizeTo(W, H);
    // The track length depends on the size, so the slider has to be placed again at the next
    // paint.
    FRecalc = true;
}

void TzvlScrollBar::PlaceSlider()
{
    FPosition = std::clamp(FPosition, FMin, FMax);
    const std::int32_t Track = TrackLength();
    // FSliderSize is a fraction of the track; NaN, infinite or negative values count as 0.
    // PaintSlider has already cut it to at most 1.
    const double Share = std::isfinite(FSliderSize) ? std::max(FSliderSize, 0.0) : 0.0;
    // Track is applied last, so the minimum length cannot push the slider beyond a short track. A
    // track of 168 gives 42 for a size of 0.25, 20 instead of 8 for 0.05, and a track of 10 gives
    // 10.
    FSliderLength = std::min(std::max(static_cast<std::int32_t>(Trunc(Track * Share)), MinSliderLength), Track);
    // An empty range would divide by zero below.
    if (FMax == FMin) {
        FSliderPos = 0;
        return;
    }
    const double Part = (double(FPosition) - FMin) / (double(FMax) - FMin);
    // The slider's start can travel only the track less its own length: halfway through the range,
    // with track 168 and slider 42, the offset is 63.
    FSliderPos = static_cast<std::int32_t>(Trunc(Part * (Track - FSliderLength)));
}

void TzvlScrollBar::Paint()
{
    const TzvlWidget* P = GetParent();
    const bool ParentEnabled = !P || P->Enabled();
    const bool StartOn = FPosition != FMin, EndOn = FPosition != FMax;
    // At its limit an arrow is drawn greyed and not pressed, even while the mouse button is held
    // on it.
    const bool StartDown = FPressedPart == ppStartButton && StartOn;
    const bool EndDown = FPressedPart == ppEndButton && EndOn;
    if (FOrientation == orVertical) {
        PaintArrowButton(0, 0, Width(), Width(), "sys.sb.up", StartDown, StartOn && ParentEnabled);
        PaintArrowButton(0, Height() - Width(), Width(), Width(), "sys.sb.down", EndDown, EndOn && ParentEnabled);
    } else {
        PaintArrowButton(0, 0, Height(), Height(), "sys.sb.left", StartDown, StartOn && ParentEnabled);
        PaintArrowButton(Width() - Height(), 0, Height(), Height(), "sys.sb.right", EndDown, EndOn && ParentEnabled);
    }
    PaintSlider(FRecalc);
    FRecalc = false;
}

void TzvlScrollBar::PaintArrowButton(std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H,
                                     const std::string& AImageName, bool APressed, bool AEnabled)
{
    auto* C = dynamic_cast<TzvlCanvas*>(GetCanvas());
    if (!C) return;
    TzvlButtonLook Look{blEmbedded};
    if (APressed) Look.Include(blPressed);
    C->PaintButton(X, Y, W, H, Look);
    C->SetDrawColor(clText1);
    TzvlImage* Img = ImageRegistry() ? ImageRegistry()->Find(AImageName) : nullptr;
    if (!Img) return;
    const std::int32_t Shift = APressed ? 1 : 0;
    const std::int32_t L = X + W / 2 - Img->Width() / 2 + Shift, T = Y + H / 2 - Img->Height() / 2 + Shift;
    if (AEnabled) {
        C->PutImage(L, T, Img);
        return;
    }
    // GreyedCopy returns a new image that belongs to this method, so it is freed after drawing.
    TzvlImage* Grey = Img->GreyedCopy();
    C->PutImage(L, T, Grey);
    Free(Grey);
}

void TzvlScrollBar::PaintSlider(bool ARecalculate)
{
    if (FSliderSize > 1) FSliderSize = 1;
    auto* C = dynamic_cast<TzvlCanvas*>(GetCanvas());
    const std::int32_t T = Thickness(), Track = TrackLength();
    // Rectangles along the bar, from an offset into the track.
    auto Span = [&](std::int32_t From, std::int32_t Len) {
        TzvlRect R;
        if (FOrientation == orVertical) R.Init(0, T + From, T, Len);
        else R.Init(T + From, 0, Len, T);
        return R;
    };
    if (C) {
        C->SetDrawColor(clScrollBar);
        C->FillRect(Span(0, Track));
    }
    // Runs before the canvas check because Paint clears FRecalc afterwards in either case;
    // skipping it would lose the request.
    if (ARecalculate) PlaceSlider();
    if (!C) return;
    if (FPressedPart == ppPageBack || FPressedPart == ppPageForward) {
        C->SetDrawColor(clShadow1);
        // Darkens the part of the track being paged through, from the slider to the end on the
        // pressed side.
        if (FPressedPart == ppPageBack) C->FillRect(Span(0, FSliderPos));
        else C->FillRect(Span(FSliderPos + FSliderLength, Track - FSliderPos - FSliderLength));
        C->SetDrawColor(clScrollBar);
    }
    C->PaintButton(Span(FSliderPos, FSliderLength), TzvlButtonLook{blEmbedded});
}

void TzvlScrollBar::ProcessLeftMouseDown(std::int32_t X, std::int32_t Y, TShiftState AShift)
{
    TComponentRef<TzvlScrollBar> Self(this);
    Base::ProcessLeftMouseDown(X, Y, AShift);
    if (!Self) return;
    // Keeps motion and release coming here when the pointer leaves the bar; ProcessLeftMouseUp
    // gives it back.
    GrabPointer();
    // A press without a motion before it still counts as where the pointer is.
    FMouseX = X;
    FMouseY = Y;
    const std::int32_t T = Thickness(), L = BarLength(), Pt = Along(X, Y);
    const std::int64_t S = std::int64_t(T) + FSliderPos;
    // The arrows are tested first, then the slider, and what remains is track. With length 200,
    // thickness 16, offset 63 and slider 42, up to 16 is the start arrow, from 184 the end arrow,
    // 79 to 121 the slider, and 50 pages back.
    if (Pt <= T) {
        FPressedPart = ppStartButton;
        FPressedButton.Init(0, 0, T, T);
    } else if (Pt >= std::int64_t(L) - T) {
        FPressedPart = ppEndButton;
        if (FOrientation == orVertical) FPressedButton.Init(0, L - T, T, T);
        else FPressedButton.Init(L - T, 0, T, T);
    } else if (Pt >= S && Pt <= S + FSliderLength) {
        FPressedPart = ppSlider;
        // A drag remembers where it began and returns before the timer is started.
        FDragOrigin = Pt;
        FDragStartPos = FSliderPos;
        Redraw();
        return;
    } else {
        FPressedPart = Pt < S ? ppPageBack : ppPageForward;
    }
    // The timer is set up before the first scroll, since OnScroll may destroy the bar and its
    // timer.
    FRepeatTimer->SetInterval(FirstRepeat);
    FRepeatTimer->SetEnabled(true);
    switch (FPressedPart) {
    case ppStartButton: LineScroll(-1); break;
    case ppEndButton: LineScroll(+1); break;
    case ppPageBack: PageScroll(-1); break;
    default: PageScroll(+1); break;
    }
    if (Self) Redraw();
}

void TzvlScrollBar::RepeatTick()
{
    if (IsDestroying()) return;
    const std::int32_t T = Thickness(), L = BarLength();
    const std::int32_t Pt = Along(FMouseX, FMouseY), Cross = Across(FMouseX, FMouseY);
    const TzvlRect& R = FPressedButton;
    // The button's outermost pixels do not count.
    const bool OnButton = R.Left < FMouseX && FMouseX < R.Left + R.Width - 1 && R.Top < FMouseY &&
                          FMouseY < R.Top + R.Height - 1;
    const std::int64_t SliderStart = std::int64_t(T) + FSliderPos;
    switch (FPressedPart) {
    case ppStartButton:
    case ppEndButton: {
        FRepeatTimer->SetInterval(ArrowRepeat);
        const bool Back = FPressedPart == ppStartButton;
        TComponentRef<TzvlScrollBar> Self(this);
        // Off the button the timer keeps running without scrolling, so moving back onto it
        // resumes. It stops for good once the limit is reached.
        if (OnButton) LineScroll(Back ? -1 : +1);
        if (Self && FPosition == (Back ? FMin : FMax)) StopRepeat();
        break;
    }
    case ppPageBack:
        FRepeatTimer->SetInterval(TrackRepeat);
        // Paging back ends when the slider reaches the pointer or the pointer leaves this stretch
        // of track; a new press is needed to go on.
        if (FPosition != FMin && Cross >= 0 && Cross < T && Pt > T && Pt < SliderStart) PageScroll(-1);
        else StopRepeat();
        break;
    case ppPageForward:
        FRepeatTimer->SetInterval(TrackRepeat);
        if (FPosition != FMax && Pt > SliderStart + FSliderLength && Pt < std::int64_t(L) - T) PageScroll(+1);
        else StopRepeat();
        break;
    default: StopRepeat();
    }
}

void TzvlScrollBar::StopRepeat()
{
    if (FRepeatTimer) FRepeatTimer->SetEnabled(false);
}

void TzvlScrollBar::ProcessMouseMove(std::int32_t X, std::int32_t Y, std::uint16_t AButtons, TShiftState AShift)
{
    TComponentRef<TzvlScrollBar> Self(this);
    Base::ProcessMouseMove(X, Y, AButtons, AShift);
    if (!Self) return;
    FMouseX = X;
    FMouseY = Y;
    if (FPressedPart != ppSlider || !(AButtons & 1)) return;
    // Measured from the press, not from the last motion, so rounding does not add up and a pointer
    // that overshot the end picks the slider up at the same spot.
    const std::int64_t Delta = std::int64_t(Along(X, Y)) - FDragOrigin;
    const std::int32_t Room = std::max(TrackLength() - FSliderLength, 0);
    const std::int32_t NewPos = Clamp(FDragStartPos + Delta, 0, Room);
    if (NewPos != FSliderPos) {
        FSliderPos = NewPos;
        Redraw();
    }
    const std::int32_t Value =
        Room == 0 ? FMin : Clamp(std::int64_t(FMin) + Trunc(double(FSliderPos) / Room * (double(FMax) - FMin)), FMin, FMax);
    // Several pixels can map to one value; the slider still moves, but OnScroll stays quiet until
    // the value changes.
    if (Value == FPosition) return;
    SetPosition(Value);
    if (OnScroll) {
        const TScrollNotifyEvent Handler = OnScroll;
        Handler(this, FPosition);
    }
}

void TzvlScrollBar::ProcessLeftMouseUp(std::int32_t X, std::int32_t Y, TShiftState AShift)
{
    TComponentRef<TzvlScrollBar> Self(this);
    Base::ProcessLeftMouseUp(X, Y, AShift);
    if (!Self) return;
    UngrabPointer();
    StopRepeat();
    if (FPressedPart == ppNone) return;
    FPressedPart = ppNone;
    Redraw();
}

void TzvlScrollBar::ProcessMouseScroll(std::int32_t X, std::int32_t Y, TShiftState AShift, std::int32_t Delta)
{
    TComponentRef<TzvlScrollBar> Self(this);
    Base::ProcessMouseScroll(X, Y, AShift, Delta);
    // The wheel moves Delta times the scroll step, and OnScroll fires even at a limit.
    if (Self) LineScroll(Delta);
}

const zvl::TClassInfo& TzvlScrollBar::StaticClassInfo()
{
    using T = TzvlScrollBar;
    static const zvl::TClassInfo Info = zvl::Publish<T, TComponent>("TzvlScrollBar", [](auto& P) {
        zvl::PublishHelpProperties(P);
        // Apart from the help properties, Align is all that is published; range, position and
        // OnScroll are left to code.
        P.Enum("Align", &T::Align, &T::SetAlign).Default(alNone);
    });
    return Info;
}
