// lmx_context: the one context and its answers for parts not plugged in.
#include "lmx_context.h"

#include "lmx_maindesigner.h"

namespace lmx {

DesignerContext& Context()
{
    static DesignerContext C;
    return C;
}

std::int32_t GridResolution()
{
    const TMainDesigner* C = MainDesigner();
    return C ? C->GridResolution() : 0;
}

bool DesignerReady()
{
    const TMainDesigner* C = MainDesigner();
    return !C || C->DesignerReady();
}

TFormDesigner* SelectedForm()
{
    const TMainDesigner* C = MainDesigner();
    return C ? C->SelectedForm() : nullptr;
}

void RefreshInspector()
{
    if (IInspectorWindow* I = Context().Inspector) I->RefreshInspector();
}

std::string InspectorNameText()
{
    const IInspectorWindow* I = Context().Inspector;
    return I ? I->NameEditText() : std::string();
}

bool MultiSelectorVisible()
{
    const IMultiSelector* M = Context().MultiSelector;
    return M && M->IsVisible();
}

ISpeechKit* LoadedSpeechKit()
{
    ISpeechKit* S = Context().Speech;
    return S && S->IsLoaded() ? S : nullptr;
}

std::int32_t SnapToGrid(std::int32_t AOffset, std::int32_t AGrid)
{
    if (AGrid <= 1) return AOffset;
    // C++ % truncates toward zero like Pascal's rem: the sign follows AOffset.
    return AOffset - AOffset % AGrid;
}

} // namespace lmx
