/*
 * Implements a draggable bar that resizes the widget beside it. A press looks up that neighbour,
 * keeps it in FControl and fixes the upper limit for the drag; moves turn the pointer offset into
 * a size and apply it at once; the release applies the last size and clears FControl. FControl is
 * thus both the target and the sign that a drag is running. Inherited handlers and OnSnap can run
 * code that frees the bar, so the button and move handlers hold a reference to themselves and test
 * it before touching members again.
 */
#include "zvl_splitter.h"

#include "zvl_clamp32.h"
#include "zvl_main_canvas.h"
#include "zvl_widgetsupport.h"

#include <algorithm>
#include <limits>

namespace {

// Widgets owned by the parent, in owner order.
template <class F>
void ForEachSibling(const TzvlWidget* AParent, F&& AFunc)
{
    // The callback returns false to stop the walk. The list holds what AParent owns, so components
    // that are not widgets are skipped, and the calling bar is visited too when AParent owns it.
    for (TComponent* C : AParent->ComponentList())
        if (auto* W = dynamic_cast<TzvlWidget*>(C))
            if (!AFunc(W)) return;
}

} // namespace

TzvlSplitter::TzvlSplitter(TComponent* AOwner) : TzvlWidget(AOwner)
{
    SetHeight(100);
    SetWidth(8);
    SetAlign(alLeft);
}

const zvl::TClassInfo& TzvlSplitter::StaticClassInfo()
{
    using T = TzvlSplitter;
    // Built once, on the first call. The defaults repeat what the constructor and the field
    // initialisers set, so change both together.
    static const zvl::TClassInfo Info = zvl::Publish<T, TComponent>("TzvlSplitter", [](auto& P) {
        zvl::PublishHelpProperties(P);
        P.Enum("Align", &T::Align, &T::SetAlign).Default(alLeft);
        P.Boolean("AutoSnap", &T::AutoSnap, &T::SetAutoSnap).Default(true);
        P.Color("ColorGrabBar", &T::ColorGrabBar, &T::SetColorGrabBar).Default(clGrabBar);
        P.Event("OnSnap", "TzvlSnapEvent", &T::OnSnap);
    });
    return Info;
}

void TzvlSplitter::SetColorGrabBar(TzvlColor AValue) { ChangeAndRedraw(FColorGrabBar, AValue); }

// Tests a point level with the middle of the bar and 2 pixels beyond its edge. A left-aligned bar
// at Left 100, Top 0 with a height of 100 probes (98, 50). Hidden and disabled widgets are passed
// over.
TzvlWidget* TzvlSplitter::FindControl() const
{
    TzvlWidget* P = GetParent();
    if (!P) return nullptr;
    TPoint Probe;
    switch (Align()) {
    case alTop: Probe = TPoint{Left() + Width() / 2, Top() - 2}; break;
    case alBottom: Probe = TPoint{Left() + Width() / 2, GetBottomEdge() + 2}; break;
    case alLeft: Probe = TPoint{Left() - 2, Top() + Height() / 2}; break;
    case alRight: Probe = TPoint{GetRightEdge() + 2, Top() + Height() / 2}; break;
    default: return nullptr;
    }
    TzvlWidget* Found = nullptr;
    ForEachSibling(P, [&](TzvlWidget* W) {
        if (W->Visible() && W->Enabled() && RectContainsPoint(W->GetOuterBounds(), Probe)) Found = W;
        return !Found;
    });
    return Found;
}

// Taken includes the bar and an aligned neighbour, whose own size is then added back because that
// is the part free to change. With a parent 400 wide, a neighbour of 100, a bar of 8 and MinSize
// 30, the limit is 400 - 30 - 108 + 100 = 362.
std::int32_t TzvlSplitter::ComputeMaxSize() const
{
    TzvlWidget* P = GetParent();
    TzvlWidget* C = FControl.Get();
    if (!P || !C) return FMinSize;
    const bool H = Horizontal();
    std::int64_t Taken = 0;
    ForEachSibling(P, [&](TzvlWidget* W) {
        if (!W->Visible()) return true;
        if (H && (W->Align() == alLeft || W->Align() == alRight)) Taken += W->Width();
        if (!H && (W->Align() == alTop || W->Align() == alBottom)) Taken += W->Height();
        return true;
    });
    const std::int64_t Max = (H ? std::int64_t(P->Width()) : P->Height()) - FMinSize - Taken + (H ? C->Width() : C->Height());
    // A parent too small to leave MinSize for the rest still lets the
    // neighbour have MinSize rather than a negative size.
    return zvl::Clamp32(std::max<std::int64_t>(Max, FMinSize));
}

// The offset from the press is added to the neighbour's present size, not to its size at the
// press. With a width of 100 and a press at X 4, a pointer at X 24 gives 120 for alLeft and 80 for
// alRight, where the neighbour lies on the other side. The sums are 64-bit so they cannot wrap
// before the clamp.
std::int32_t TzvlSplitter::CalcNewSize(std::int32_t X, std::int32_t Y) const
{
    TzvlWidget* C = FControl.Get();
    if (!C) return FMinSize;
    std::int64_t Size = 0;
    switch (Align()) {
    case alTop: Size = std::int64_t(C->Height()) + (std::int64_t(Y) - FDownPos.Y); break;
    case alBottom: Size = std::int64_t(C->Height()) - (std::int64_t(Y) - FDownPos.Y); break;
    case alLeft: Size = std::int64_t(C->Width()) + (std::int64_t(X) - FDownPos.X); break;
    case alRight: Size = std::int64_t(C->Width()) - (std::int64_t(X) - FDownPos.X); break;
    default: return FMinSize;
    }
    return zvl::Clamp32(std::min<std::int64_t>(std::max<std::int64_t>(Size, FMinSize), FMaxSize));
}

// ANewSize is written before OnSnap runs and no member is read after it, because the handler may
// free the bar. An override can return false to make ProcessMouseMove drop the size.
bool TzvlSplitter::CheckNewSize(std::int32_t& ANewSize)
{
    if (FAutoSnap && ANewSize <= FMinSize) {
        ANewSize = 0;
        if (OnSnap) OnSnap(this, true);
    }
    return true;
}

void TzvlSplitter::EndSizing() { FControl = nullptr; }

void TzvlSplitter::ApplyNewSize()
{
    TzvlWidget* C = FControl.Get();
    // Moves beyond a limit yield the same size again; this test spares the parent a layout for
    // each of them.
    if (!C || FNewSize == FOldSize) return;
    if (Horizontal()) C->SetPosition(C->Left(), C->Top(), FNewSize, C->Height());
    else C->SetPosition(C->Left(), C->Top(), C->Width(), FNewSize);
    if (TzvlWidget* P = GetParent()) P->Relayout();
    FOldSize = FNewSize;
}

void TzvlSplitter::ProcessLeftMouseDown(std::int32_t X, std::int32_t Y, TShiftState AShift)
{
    TComponentRef<TzvlSplitter> Self(this);
    Base::ProcessLeftMouseDown(X, Y, AShift);
    if (!Self) return;
    FControl = FindControl();
    FDownPos = TPoint{X, Y};
    TzvlWidget* C = FControl.Get();
    if (!C) return;
    // The size last given is only worth skipping while the neighbour still
    // has it; code may have resized it since.
    if ((Horizontal() ? C->Width() : C->Height()) != FOldSize) FOldSize = -1;
    // The limit must come before CalcNewSize, which clamps to it; FMaxSize is 0 until the first
    // press. The offset is still zero here, so FNewSize starts as the neighbour's own size,
    // clamped.
    FMaxSize = ComputeMaxSize();
    FNewSize = CalcNewSize(X, Y);
    GrabPointer();
}

void TzvlSplitter::ProcessMouseMove(std::int32_t X, std::int32_t Y, std::uint16_t AButtons, TShiftState AShift)
{
    TComponentRef<TzvlSplitter> Self(this);
    Base::ProcessMouseMove(X, Y, AButtons, AShift);
    if (!Self || !AShift.Contains(ssLeft) || !FControl) return;
    // Worked out in a local, so a refused size leaves FNewSize as it was.
    std::int32_t S = CalcNewSize(X, Y);
    if (!CheckNewSize(S) || !Self) return;
    FNewSize = S;
    ApplyNewSize();
}

void TzvlSplitter::ProcessLeftMouseUp(std::int32_t X, std::int32_t Y, TShiftState AShift)
{
    TComponentRef<TzvlSplitter> Self(this);
    Base::ProcessLeftMouseUp(X, Y, AShift);
    if (!Self || !FControl) return;
    UngrabPointer();
    // Must precede EndSizing, which clears the FControl that ApplyNewSize needs.
    ApplyNewSize();
    EndSizing();
}

void TzvlSplitter::ProcessDoubleClick(std::int32_t X, std::int32_t Y, TMouseButton AButton, TShiftState AShift)
{
    TComponentRef<TzvlSplitter> Self(this);
    Base::ProcessDoubleClick(X, Y, AButton, AShift);
    // Without a neighbour there is nothing to collapse and nothing to report.
    if (!Self || !FAutoSnap || !FControl) return;
    // Sets the size without applying it; the release does that while FControl is still held.
    // Reopening uses MinSize + 1, 31 by default, because CheckNewSize would snap 30 straight back
    // to 0.
    FNewSize = FNewSize != 0 ? 0 : FMinSize + 1;
    CheckNewSize(FNewSize);
}

void TzvlSplitter::ProcessMouseEnter()
{
    FMouseInside = true;
    SetCursor(Align() == alTop || Align() == alBottom ? curSizeNS : curSizeWE);
    Redraw();
}

void TzvlSplitter::ProcessMouseExit()
{
    FMouseInside = false;
    // During a drag the pointer can leave the bar, so the sizing cursor stays.
    if (!FControl) SetCursor(curDefault);
    Redraw();
}

void TzvlSplitter::Paint()
{
    auto* C = dynamic_cast<TzvlCanvas*>(GetCanvas());
    if (!C) return;
    C->SetDrawColor(clWindowBackground);
    C->FillRect(0, 0, Width(), Height());
    if (IsDesigning()) {
        C->SetDrawColor(clInactiveWgFrame);
        C->SetPen(1, lsDash);
        C->FrameRect(0, 0, Width(), Height());
    }
    // The handle spans the middle half of the bar: a height of 100 gives 25 to 75.
    TzvlRect R;
    switch (Align()) {
    case alTop:
    case alBottom:
        R.Left = Width() / 4;
        R.SetRightEdge(3 * (Width() / 4));
        R.Top = 1;
        R.SetBottomEdge(6);
        break;
    case alLeft:
    case alRight:
        R.Top = Height() / 4;
        R.SetBottomEdge(3 * (Height() / 4));
        R.Left = 1;
        R.SetRightEdge(6);
        break;
    default: return;
    }
    PaintGrabBar(R);
}

void TzvlSplitter::PaintGrabBar(const TzvlRect& ARect)
{
    auto* C = dynamic_cast<TzvlCanvas*>(GetCanvas());
    if (!C) return;
    const TzvlColor Saved = C->DrawColor();
    const std::int32_t L = ARect.Left, T = ARect.Top, R = ARect.RightEdge(), B = ARect.BottomEdge();
    C->SetDrawColor(0xFF808080);
    C->FrameRect(ARect);
    if (FMouseInside) {
        TzvlRect Inside = ARect;
        GrowRect(Inside, -1, -1);
        C->SetDrawColor(FColorGrabBar);
        C->FillRect(Inside);
    }
    C->SetDrawColor(0xFFFFFFFF);
    C->Line(L + 1, T + 1, R, T + 1);
    C->Line(L + 1, T + 1, L + 1, B);
    C->SetPen(1, lsDot);
    // Names the direction of the drag; the handle itself lies across it.
    const bool Vertical = Align() == alTop || Align() == alBottom;
    // The insets of 15 and 16 keep the dotted lines clear of the arrows, which take up pixels 5 to
    // 10 from each end.
    if (Vertical) {
        C->Line(L + 15, T + 3, R - 15, T + 3);
        C->SetDrawColor(0xFF808080);
        C->Line(L + 16, T + 4, R - 16, T + 4);
    } else {
        C->Line(L + 3, T + 15, L + 3, B - 15);
        C->SetDrawColor(0xFF808080);
        C->Line(L + 4, T + 16, L + 4, B - 16);
    }
    C->SetPen(1, lsSolid);
    C->SetDrawColor(0xFF000000);
    // Two arrows near the ends of the handle, pointing towards the neighbour.
    switch (Align()) {
    case alTop:
        C->PaintTriangle(L + 5, B - 1, L + 10, B - 1, L + 7, B - 4);
        C->PaintTriangle(R - 5, B - 1, R - 10, B - 1, R - 7, B - 4);
        break;
    case alBottom:
        C->PaintTriangle(L + 5, T + 2, L + 10, T + 2, L + 7, T + 4);
        C->PaintTriangle(R - 5, T + 2, R - 10, T + 2, R - 7, T + 4);
        break;
    case alLeft:
        C->PaintTriangle(R - 2, T + 5, R - 2, T + 10, R - 4, T + 7);
        C->PaintTriangle(R - 2, B - 5, R - 2, B - 10, R - 4, B - 7);
        break;
    case alRight:
        C->PaintTriangle(L + 2, T + 5, L + 2, T + 10, L + 4, T + 7);
        C->PaintTriangle(L + 2, B - 5, L + 2, B - 10, L + 4, B - 7);
        break;
    default: break;
    }
    C->SetDrawColor(Saved);
}
