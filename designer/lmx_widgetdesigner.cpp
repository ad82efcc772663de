// lmx_widgetdesigner: selection state and the handles that come with it.
#include "lmx_widgetdesigner.h"

#include "lmx_context.h"
#include "lmx_formdesigner.h"
#include "lmx_resizer.h"

#include <algorithm>

namespace lmx {

// Keeps the selection state of a designed widget, with its eight resize handles and its hint.
// SetSelected creates or frees the handles and PlaceHandles sets them around the widget's bounds;
// a handle's OnResized places them again, renews the hint and refreshes the inspector. HideHandles
// and ShowHandles change only what is on the screen, not the selection. THandleRows holds one
// TzvlChildChanges for each parent among a group of records.
std::string DesignHint(const TzvlWidget* AWidget)
{
    const TzvlWidget& W = *AWidget;
    return W.Name() + " (" + W.ClassName() + " : L=" + std::to_string(W.Left()) + " T=" + std::to_string(W.Top()) +
           " W=" + std::to_string(W.Width()) + " H=" + std::to_string(W.Height()) + ") ";
}

THandleRows::THandleRows(const std::vector<TWidgetDesigner*>& ARecords)
{
    // Each parent is taken once, in the order met: parents A, B, A give rows for A and B. A record
    // without a widget or parent adds none.
    std::vector<TzvlWidget*> Parents;
    for (const TWidgetDesigner* R : ARecords) {
        TzvlWidget* P = R->Widget ? R->Widget->GetParent() : nullptr;
        if (P && std::find(Parents.begin(), Parents.end(), P) == Parents.end()) Parents.push_back(P);
    }
    for (TzvlWidget* P : Parents) FRows.push_back(std::make_unique<TzvlChildChanges>(P));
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
    // The handles' OnResized callbacks point to this record, so they must not outlive it.
    for (TComponentRef<TwgResizer>& H : FHandles) Free(H.Get());
}

TwgResizer* TWidgetDesigner::Handle(std::int32_t ADirection) const
{
    // Directions 1 to 8 map to indexes 0 to 7; 0 or 9 gives null.
    return ADirection >= 1 && ADirection <= 8 ? FHandles[ADirection - 1].Get() : nullptr;
}

void TWidgetDesigner::SetSelected(bool AValue)
{
    if (!lmx::DesignerReady()) return;
    TzvlWidget* W = Widget.Get();
    if (!W) return;
    TzvlWidget* P = W->GetParent();
    // Set before the early return, so a repeated call picks up a new parent even when the
    // selection stays the same.
    RenameTarget = P ? P : W;
    if (AValue == Selected) return;
    Selected = AValue;
    // New handles start out visible; a flag left from an earlier hiding would make HideHandles do
    // nothing.
    FHandlesHidden = false;
    W->SetCursor(AValue ? curMove : curDefault);
    for (std::int32_t D = 1; D <= 8; ++D) {
        TComponentRef<TwgResizer>& H = FHandles[D - 1];
        if (AValue) {
            H = New<TwgResizer>(W, D);
            H->OnResized = [this] {
                PlaceHandles();
                RenewHint();
                lmx::RefreshInspector();
            };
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
        // Worked out from the widget's current bounds, so these must be set before the call.
        const TPoint At = lmx::HandlePlace(D, W->Left(), W->Top(), W->Width(), W->Height());
        // A handle whose edge stays (a resize of the other side) costs no request.
        if (At.X == H->Left() && At.Y == H->Top()) continue;
        H->SetLeft(At.X);
        H->SetTop(At.Y);
        if (H->HasNativeWindow()) H->ApplyGeometry();
    }
}

void TWidgetDesigner::HideHandles()
{
    // Only a selected widget has handles, and a second call changes nothing.
    if (!Selected || FHandlesHidden) return;
    FHandlesHidden = true;
    for (TComponentRef<TwgResizer>& H : FHandles)
        if (H) H->HideTree();
}

void TWidgetDesigner::ShowHandles()
{
    if (!FHandlesHidden) return;
    FHandlesHidden = false;
    // The widget may have moved while the handles were hidden, so they are placed before they
    // show.
    PlaceHandles();
    const TzvlWidget* W = Widget.Get();
    const TzvlWidget* P = W ? W->GetParent() : nullptr;
    if (!P || !P->IsShown()) return;
    for (TComponentRef<TwgResizer>& H : FHandles)
        if (H) H->ShowTree();
}

void TWidgetDesigner::RenewHint()
{
    // The hint text contains the name and bounds, so it is out of date after a change to either
    // until this runs.
    if (TzvlWidget* W = Widget.Get()) W->SetHint(lmx::DesignHint(W));
}
