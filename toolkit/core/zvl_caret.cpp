#include "zvl_caret.h"

#include "zvl_base_canvas.h"
#include "zvl_base_window.h"

namespace {

TzvlCaret* GCaret = nullptr;

// A window that dies takes its canvas along: the caret must not draw there.
void ForgetCanvas(TComponent* Dying)
{
    if (!GCaret || !GCaret->Canvas()) return;
    auto* W = dynamic_cast<TzvlWindowBase*>(Dying);
    if (W && W->GetCanvas() == GCaret->Canvas()) GCaret->HideFrom(GCaret->Canvas());
}

} // namespace

TzvlCaret::TzvlCaret()
{
    FTimer = New<TzvlTimer>(FInterval);
    FTimer->OnTimer = [this](TObject*) {
        if (FVisible) Toggle();
    };
    zvl::AddForgetHook(ForgetCanvas);
}

TzvlCaret::~TzvlCaret()
{
    FCanvas = nullptr;
    Free(FTimer);
}

void TzvlCaret::ShowAt(TzvlCanvasBase* ACanvas, std::int32_t X, std::int32_t Y, std::int32_t AWidth,
                       std::int32_t AHeight)
{
    FVisible = true;
    FDrawn = false;
    FCanvas = ACanvas;
    FRect.Init(X, Y, AWidth, AHeight);
    Toggle();
    FTimer->SetEnabled(false);
    FTimer->SetInterval(FInterval);
    FTimer->SetEnabled(true);
}

void TzvlCaret::HideFrom(TzvlCanvasBase* ACanvas)
{
    if (ACanvas && ACanvas != FCanvas) return;
    FTimer->SetEnabled(false);
    FVisible = false;
    FCanvas = nullptr;
}

void TzvlCaret::Toggle()
{
    if (!FCanvas) return;
    try {
        // Unbuffered and XOR: the second toggle puts back what was there.
        FCanvas->BeginPaint(false);
        FCanvas->XorRect(0xFFFFFF, FRect.Left, FRect.Top, FRect.Width, FRect.Height);
        FDrawn = !FDrawn;
        FCanvas->EndPaint(FRect.Left, FRect.Top, FRect.Width, FRect.Height);
    } catch (...) {
        // A caret that cannot be drawn now is drawn at the next tick.
    }
}

namespace zvl {

TzvlCaret* Caret()
{
    if (!GCaret) GCaret = New<TzvlCaret>();
    return GCaret;
}

void FreeCaret() { FreeAndNil(GCaret); }

} // namespace zvl
