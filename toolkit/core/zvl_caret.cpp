#include "zvl_caret.h"

#include "zvl_base_window.h"

namespace {

TzvlCaret* GCaret = nullptr;
zvl::TCaretPainter GPainter = nullptr;

// A window that dies takes its canvas along: the caret must not draw there.
void ForgetCanvas(TComponent* Dying)
{
    auto* W = dynamic_cast<TzvlWindowBase*>(Dying);
    if (GCaret && W && GCaret->Canvas() && W->GetCanvas() == GCaret->Canvas()) GCaret->HideFrom(GCaret->Canvas());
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
        if (GPainter) GPainter(FCanvas, FRect);
        FDrawn = !FDrawn;
    } catch (...) {
        // A caret that cannot be drawn now is drawn at the next tick.
    }
}

namespace zvl {

void SetCaretPainter(TCaretPainter APainter) { GPainter = APainter; }

TzvlCaret* Caret()
{
    if (!GCaret) GCaret = New<TzvlCaret>();
    return GCaret;
}

void FreeCaret() { FreeAndNil(GCaret); }

} // namespace zvl
