// lmx_widgetdesigner: selection state and the handles that come with it.
#include "lmx_widgetdesigner.h"

#include "lmx_context.h"
#include "lmx_designer.h"
#include "lmx_resizer.h"

namespace lmx {

std::string DesignHint(const TzvlWidget* AWidget)
{
    const TzvlWidget& W = *AWidget;
    return W.Name() + " (" + W.ClassName() + " : L=" + std::to_string(W.Left()) + " T=" + std::to_string(W.Top()) +
           " W=" + std::to_string(W.Width()) + " H=" + std::to_string(W.Height()) + ") ";
}

} // namespace lmx

TWidgetDesigner::TWidgetDesigner(TFormDesigner* AFormDesigner, TzvlWidget* AWidget, TLMXWidgetClass* AWidgetClass)
    : FormDesigner(AFormDesigner), Widget(AWidget), WidgetClass(AWidgetClass)
{
    if (!AWidget) return;
    AWidget->SetCursor(curDefault);
    // The hook shows this hint; the widget's ShowHint and ParentShowHint stay
    // the user's values, for the writer to write.
    RenewHint();
}

TWidgetDesigner::~TWidgetDesigner()
{
    for (TComponentRef<TwgResizer>& H : FHandles) Free(H.Get());
}

TwgResizer* TWidgetDesigner::Handle(std::int32_t ADirection) const
{
    return ADirection >= 1 && ADirection <= 8 ? FHandles[ADirection - 1].Get() : nullptr;
}

void TWidgetDesigner::SetSelected(bool AValue)
{
    if (!lmx::DesignerReady()) return;
    TzvlWidget* W = Widget.Get();
    if (!W) return;
    TzvlWidget* P = W->GetParent();
    RenameTarget = P ? P : W;
    if (AValue == Selected) return;
    Selected = AValue;
    W->SetCursor(AValue ? curMove : curDefault);
    for (std::int32_t D = 1; D <= 8; ++D) {
        TComponentRef<TwgResizer>& H = FHandles[D - 1];
        if (AValue) {
            H = New<TwgResizer>(this, D);
        } else {
            Free(H.Get());
            H = nullptr;
        }
    }
    PlaceHandles();
    // A parent not on the screen yet shows the handles with its own tree.
    if (AValue && P && P->IsShown())
        for (TComponentRef<TwgResizer>& H : FHandles)
            if (H) H->ShowTree();
}

void TWidgetDesigner::PlaceHandles()
{
    const TzvlWidget* W = Widget.Get();
    if (!W) return;
    for (std::int32_t D = 1; D <= 8; ++D) {
        TwgResizer* H = FHandles[D - 1].Get();
        if (!H) continue;
        const TPoint At = lmx::HandlePlace(D, W->Left(), W->Top(), W->Width(), W->Height());
        H->SetLeft(At.X);
        H->SetTop(At.Y);
        if (H->HasNativeWindow()) H->ApplyGeometry();
    }
}

void TWidgetDesigner::RenewHint()
{
    if (TzvlWidget* W = Widget.Get()) W->SetHint(lmx::DesignHint(W));
}
