// Widget layout: every bounds change goes through ApplyBounds; a container
// whose size changed stacks its aligned children along the edges of what is
// left of its client area and moves its anchored children by the change.
#include "zvl_widget.h"

namespace {

// The change of one edge pair: both anchors stretch, the far one alone
// moves, neither moves by half (truncated toward zero).
void AnchorDelta(bool Near, bool Far, std::int32_t Delta, std::int32_t& Move, std::int32_t& Grow)
{
    if (Near && Far) Grow = Delta;
    else if (Far) Move = Delta;
    else if (!Near) Move = Delta / 2;
}

} // namespace

void TzvlWidget::ApplyAlignments(std::int32_t dW, std::int32_t dH)
{
    if (IsLoading()) return;
    // Locals, not fields: a child's OnResize may lay this widget out again.
    TzvlRect R = GetClientArea();
    std::vector<TzvlWidget*> Aligned;
    const std::vector<TzvlWidget*> Children = ChildWidgets();
    for (TzvlWidget* C : Children)
        if (C->Align() != alNone && C->Visible()) Aligned.push_back(C);
    for (TzvlWidget* C : Aligned) {
        switch (C->Align()) {
        case alTop:
            C->ApplyBounds(R.Left, R.Top, R.Width, C->Height());
            R.Top += C->Height();
            R.Height -= C->Height();
            break;
        case alBottom:
            C->ApplyBounds(R.Left, R.Top + R.Height - C->Height(), R.Width, C->Height());
            R.Height -= C->Height();
            break;
        case alLeft:
            C->ApplyBounds(R.Left, R.Top, C->Width(), R.Height);
            R.Left += C->Width();
            R.Width -= C->Width();
            break;
        case alRight:
            C->ApplyBounds(R.Left + R.Width - C->Width(), R.Top, C->Width(), R.Height);
            R.Width -= C->Width();
            break;
        case alClient:
            // The area stays: a second client widget gets the same one.
            C->ApplyBounds(R.Left, R.Top, R.Width, R.Height);
            break;
        case alNone: break;
        }
    }
    const TAnchors TopLeft{anLeft, anTop};
    for (TzvlWidget* C : Children) {
        if (C->Align() != alNone || C->Anchors() == TopLeft) continue;
        std::int32_t dL = 0, dT = 0, dWidth = 0, dHeight = 0;
        const TAnchors A = C->Anchors();
        AnchorDelta(A.Contains(anLeft), A.Contains(anRight), dW, dL, dWidth);
        AnchorDelta(A.Contains(anTop), A.Contains(anBottom), dH, dT, dHeight);
        C->ApplyBoundsDelta(dL, dT, dWidth, dHeight);
    }
}

void TzvlWidget::ApplyBounds(std::int32_t ALeft, std::int32_t ATop, std::int32_t AWidth, std::int32_t AHeight)
{
    if (IsLoading()) {
        SetLeft(ALeft);
        SetTop(ATop);
        SetWidth(AWidth);
        SetHeight(AHeight);
    } else {
        if (ALeft != Left() || ATop != Top()) MoveTo(ALeft, ATop);
        if (AWidth != Width() || AHeight != Height()) ResizeTo(AWidth, AHeight);
    }
    ApplyGeometry();
}

void TzvlWidget::ApplyBoundsDelta(std::int32_t dLeft, std::int32_t dTop, std::int32_t dWidth, std::int32_t dHeight)
{
    if (dLeft == 0 && dTop == 0 && dWidth == 0 && dHeight == 0) return;
    ApplyBounds(Left() + dLeft, Top() + dTop, Width() + dWidth, Height() + dHeight);
}

void TzvlWidget::SetPosition(std::int32_t ALeft, std::int32_t ATop, std::int32_t AWidth, std::int32_t AHeight)
{
    if (ALeft != Left() || ATop != Top() || AWidth != Width() || AHeight != Height())
        ApplyBounds(ALeft, ATop, AWidth, AHeight);
}

void TzvlWidget::Relayout()
{
    ApplyAlignments(0, 0);
    Redraw();
}

void TzvlWidget::SyncWindowGeometry()
{
    if (FIsContainer && SizeChanged()) ApplyAlignments(Width() - PrevWidth(), Height() - PrevHeight());
    Base::SyncWindowGeometry();
    const bool Resized = Width() != PrevWidth() || Height() != PrevHeight();
    InitSize(Width(), Height());
    SetSizeChanged(false);
    SetPosChanged(false);
    if (Resized) FireOnResize();
}

void TzvlWidget::FireOnResize()
{
    if (OnResize) OnResize(this);
}

void TzvlWidget::MsgResize(TzvlMessage& Msg)
{
    const std::int32_t OldW = Width(), OldH = Height();
    ResizeTo(Msg.Params.Rect.Width, Msg.Params.Rect.Height);
    ApplyAlignments(Width() - OldW, Height() - OldH);
    // The window already has this size: a later geometry push must neither
    // resize it again nor move the children by the same change twice.
    InitSize(Width(), Height());
    SetSizeChanged(false);
    TComponentRef<TzvlWidget> Self(this);
    if (FDesignHook) FDesignHook->Dispatch(Msg);
    if (Self) FireOnResize();
}

void TzvlWidget::MsgMove(TzvlMessage& Msg)
{
    MoveTo(Msg.Params.Rect.Left, Msg.Params.Rect.Top);
    if (FDesignHook) FDesignHook->Dispatch(Msg);
}
