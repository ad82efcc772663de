// lmx_designedform: the designed form's grid and the placeholder widget.
#include "lmx_designedform.h"

#include "lmx_constants.h"
#include "lmx_widgets.h"
#include "zvl_base_canvas.h"
#include "zvl_style.h"

// Paints a form being designed and a labelled box that takes the place of a widget. SetShowGrid
// stores a flag and asks for a redraw; Paint reads that flag after the base form has painted, so
// the grid lies on top. The box's class descriptor is registered during static initialization.
TDesignedForm::TDesignedForm(TComponent* AOwner) : Base(AOwner) {}

void TDesignedForm::AfterCreate()
{
    Base::AfterCreate();
    SetWindowPosition(wpUser);
    SetWindowTitle(rsDlgNewForm);
    SetPosition(300, 150, 300, 250);
}

void TDesignedForm::SetShowGrid(bool AValue)
{
    if (ShowGrid == AValue) return;
    ShowGrid = AValue;
    Redraw();
}

void TDesignedForm::Paint()
{
    Base::Paint();
    TzvlCanvasBase* C = GetCanvas();
    if (!ShowGrid || !C) return;
    const std::int32_t W = Width(), H = Height();
    for (std::int32_t Y = 0; Y < H; Y += 10) {
        // Each fifth line is major: Y = 0, 50 and 100 take clGridMajor, Y = 10 to 40 clGridMinor.
        C->SetDrawColor(Y % 50 == 0 ? lmx::clGridMajor : lmx::clGridMinor);
        C->Line(0, Y, W - 1, Y);
    }
    // Drawn second, so the vertical line's color wins at a crossing.
    for (std::int32_t X = 0; X < W; X += 10) {
        C->SetDrawColor(X % 50 == 0 ? lmx::clGridMajor : lmx::clGridMinor);
        C->Line(X, 0, X, H - 1);
    }
}

TOtherWidget::TOtherWidget(TComponent* AOwner) : Base(AOwner)
{
    SetBackgroundColor(lmx::clPlaceholder);
    InitSize(120, 32);
}

TzvlFontBase* TOtherWidget::Font() const
{
    const TzvlStyle* S = CurrentStyle();
    // Null without a current style; Paint then skips SelectFont.
    return S ? S->NormalFont() : nullptr;
}

void TOtherWidget::Paint()
{
    TzvlCanvasBase* C = GetCanvas();
    if (!C) return;
    C->FillWindow(BackgroundColor());
    if (TzvlFontBase* F = Font()) C->SelectFont(F);
    C->SetDrawColor(clWidgetFrame);
    C->FrameRect(0, 0, Width(), Height());
    C->SetFontColor(clText1);
    C->TextOut(2, 2, Name() + ": " + WidgetClassName);
}

const zvl::TClassInfo& TOtherWidget::StaticClassInfo()
{
    // Built on the first call, so the static initializer below can already take its address.
    static const zvl::TClassInfo Info = zvl::Publish<TOtherWidget, TzvlWidget>("TOtherWidget");
    return Info;
}

namespace {

// The registry's placeholder descriptor is made from this class.
const bool PlaceholderInstalled = [] {
    lmx::SetCustomWidgetType(&TOtherWidget::StaticClassInfo());
    return true;
}();

} // namespace
