/*
 * Draws button faces made of two mirrored gradients that meet at a moving boundary. A hot paint
 * notes the widget, fills both parts and arms the step timer; its tick moves the boundary and asks
 * that widget to repaint, which leads back into PaintButton. The chain therefore ends as soon as a
 * paint doesn't rearm the timer. A press sets a hold flag kept per table row, and the flag blocks
 * rearming until the reset timer clears it.
 */
#include "zvl_style_ext.h"

#include <cmath>

namespace {

constexpr TzvlColor Black = 0xFF000000, White = 0xFFFFFFFF, DarkGrey = 0xFFA9A9A9, Silver = 0xFFC0C0C0;
constexpr TzvlColor PressedMiddle = 0xFF90EE90, HotMiddle = 0xFFFFFFE0;
constexpr std::int32_t StepInterval = 200, HoldInterval = 1500;

// One hold flag per look, shared by its instances.
bool PressHoldOf[64] = {};

// The index is the row's distance from the start of the table, so ARow must be an element of that
// table; a copy of a row has no valid index.
std::size_t RowIndex(const TExtStyleRow& ARow) { return static_cast<std::size_t>(&ARow - ExtendedStyleRows().data()); }

bool ShownWithParents(TzvlWidget* W)
{
    for (; W; W = W->GetParent())
        if (!W->Visible()) return false;
    return true;
}

} // namespace

TExtAnimStyle::TExtAnimStyle(const TExtStyleRow& ARow) : TExtStyle(ARow)
{
    FStepTimer = New<TzvlTimer>(StepInterval);
    FStepTimer->OnTimer = [this](TObject*) { StepTimerFired(); };
    FResetTimer = New<TzvlTimer>(HoldInterval);
    FResetTimer->OnTimer = [this](TObject*) { ResetTimerFired(); };
    FStep = 2;
    // The flag belongs to the look, so creating another instance also ends a hold begun by an
    // existing one.
    SetPressHold(false);
}

TExtAnimStyle::~TExtAnimStyle()
{
    // Both callbacks capture this, so the timers are stopped and freed together with the object.
    FStepTimer->SetEnabled(false);
    FResetTimer->SetEnabled(false);
    Free(FStepTimer);
    Free(FResetTimer);
}

bool TExtAnimStyle::PressHold() const { return PressHoldOf[RowIndex(Row())]; }
void TExtAnimStyle::SetPressHold(bool AValue) { PressHoldOf[RowIndex(Row())] = AValue; }

void TExtAnimStyle::StepTimerFired()
{
    // Each tick is a single shot; the repaint requested below decides whether another follows.
    FStepTimer->SetEnabled(false);
    // The step swings between 0 and 5 and turns at the ends: rising from 2 it runs 3, 4, 5, then
    // 4, 3, 2, 1, 0, then 1 again.
    if (FStepRising) {
        if (++FStep > 4) FStepRising = false;
    } else {
        if (--FStep < 1) FStepRising = true;
    }
    // The button may have gone or been hidden since it was painted hot.
    if (TzvlWidget* W = FHoverWidget.Get(); W && ShownWithParents(W)) W->UpdateDisplay();
}

void TExtAnimStyle::ResetTimerFired()
{
    FResetTimer->SetEnabled(false);
    SetPressHold(false);
}

TzvlRect TExtAnimStyle::FirstPart(std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H) const
{
    const bool Horizontal = Row().Axis == gaHorizontal;
    const std::int32_t Along = Horizontal ? W : H;
    // A length of 103 at step 2 gives 41 pixels (41.2 rounded). Step 0 keeps one pixel so that the
    // part is not empty.
    const std::int32_t Extent =
        FStep == 0 ? 1 : static_cast<std::int32_t>(std::lround(static_cast<double>(FStep) / 5 * Along));
    return Horizontal ? MakeRect(X, Y, Extent, H) : MakeRect(X, Y, W, Extent);
}

TzvlRect TExtAnimStyle::SecondPart(std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H) const
{
    const bool Horizontal = Row().Axis == gaHorizontal;
    const std::int32_t Along = Horizontal ? W : H;
    // The division comes first and truncates: 103 at step 2 starts at 2 * 20 = 40, inside the 41
    // pixels of the first part. The parts overlap instead of leaving a gap, and the second is
    // painted over the first.
    const std::int32_t Start = FStep == 5 ? Along : FStep * (Along / 5);
    const std::int32_t Extent = FStep == 5 ? 1 : Along - FStep * (Along / 5);
    return Horizontal ? MakeRect(X + Start, Y, Extent, H) : MakeRect(X, Y + Start, W, Extent);
}

void TExtAnimStyle::FollowWidget(TzvlCanvasBase* C)
{
    TzvlWindowBase* W = C->GetWindow();
    // The class name is compared exactly, so a control with another class name gets the hot
    // colours without becoming the widget to repaint.
    if (!W || PressHold() || W->ClassName() != "TzvlButton") return;
    if (auto* Widget = dynamic_cast<TzvlWidget*>(W)) FHoverWidget = Widget;
}

void TExtAnimStyle::PaintParts(TzvlCanvasBase* C, std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H,
                               bool APressed, TzvlColor AEdge)
{
    const TzvlGradientAxis Axis = Row().Axis;
    if (APressed) {
        SetPressHold(true);
        FStepTimer->SetEnabled(false);
        FResetTimer->SetEnabled(false);
        C->FillGradient(FirstPart(X, Y, W, H), AEdge, PressedMiddle, Axis);
        C->FillGradient(SecondPart(X, Y, W, H), PressedMiddle, AEdge, Axis);
        // With the reference emptied, a late step tick finds nothing to repaint.
        FHoverWidget = nullptr;
        FResetTimer->SetEnabled(true);
    } else {
        C->FillGradient(FirstPart(X, Y, W, H), AEdge, HotMiddle, Axis);
        C->FillGradient(SecondPart(X, Y, W, H), HotMiddle, AEdge, Axis);
    }
}

void TExtAnimStyle::RestOnIdle()
{
    // Step and direction belong to the style object, not to a button, so an idle face resets them
    // for every button it draws. The next hot run starts with 3.
    FStepTimer->SetEnabled(false);
    FStep = 2;
    FStepRising = true;
}

void TExtAnimStyle::PaintButton(TzvlCanvasBase* C, std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H,
                                TzvlButtonLook ALook)
{
    // Every paint begins with the timer stopped, including one that BeginFace completes.
    FStepTimer->SetEnabled(false);
    if (!BeginFace(C, X, Y, W, H, ALook, true)) return;
    const bool Pressed = ALook.Contains(blPressed), Hot = ALook.Contains(blHot) && !Pressed;
    const TExtFace Face = Row().Face;
    const bool Horizontal = Row().Axis == gaHorizontal;
    TzvlRect R = MakeRect(X, Y, W, H);

    if (Face == TExtFace::AnimPill || Face == TExtFace::AnimFlatPill) {
        R = MakeRect(X + 1, Y + 1, W - 2, H - 2);
        if (Pressed || Hot) {
            FStepTimer->SetEnabled(false);
            FollowWidget(C);
            PaintParts(C, X, Y, W, H, Pressed, Silver);
            PaintPillOutline(C, W, H, R);
        } else {
            RestOnIdle();
            if (Face == TExtFace::AnimPill) {
                C->FillGradient(MakeRect(X, Y, W / 2, H), Silver, White, gaHorizontal);
                C->FillGradient(MakeRect(X + W / 2, Y, W / 2, H), White, Silver, gaHorizontal);
                PaintPillOutline(C, W, H, R);
            }
        }
        // A face both pressed and hot doesn't rearm, because PaintParts has just set the hold.
        if (!PressHold() && ALook.Contains(blHot)) FStepTimer->SetEnabled(true);
        return;
    }

    // Chrome and ellipse.
    C->SetPen(1, lsSolid);
    C->SetDrawColor(Black);
    C->FrameRect(R);
    GrowRect(R, -1, -1);
    if (Pressed || Hot) {
        FollowWidget(C);
        PaintParts(C, X, Y, W, H, Pressed, clWindowBackground);
        C->SetDrawColor(DarkGrey);
        C->FrameRect(R);
        GrowRect(R, -1, -1);
        C->SetDrawColor(Hot ? 0xFFFFFF00 : 0xFF00FF00);
        C->FrameRect(R);
        if (Face == TExtFace::AnimChrome && !PressHold() && ALook.Contains(blHot)) FStepTimer->SetEnabled(true);
    } else {
        RestOnIdle();
        const TzvlColor Middle = Row().FaceColors[2];
        const TzvlRect First = Horizontal ? MakeRect(X, Y, W / 2, H) : MakeRect(X, Y, W, H / 2);
        const TzvlRect Second = Horizontal ? MakeRect(X + W / 2, Y, W / 2, H) : MakeRect(X, Y + H / 2, W, H / 2);
        C->FillGradient(First, Silver, Middle, Row().Axis);
        C->FillGradient(Second, Middle, Silver, Row().Axis);
        C->SetDrawColor(DarkGrey);
        C->FrameRect(R);
    }
    if (Face == TExtFace::AnimEllipse) {
        // R arrives as the branch above left it: inset by two pixels when pressed or hot, by one
        // when idle.
        FinishEllipse(C, W, H, R);
        if (!PressHold() && ALook.Contains(blHot)) FStepTimer->SetEnabled(true);
    }
}
