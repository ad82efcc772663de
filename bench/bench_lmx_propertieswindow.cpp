// Selecting each of 200 widgets of a designed form in turn on a private X
// server, with the object inspector shown: each iteration selects the next
// widget, the inspector rebuilds its rows for it (the classes alternate, so
// every selection is a new object with its own rows) and every event the
// server sends back is handled, the repaints included. Items per second is
// selections shown per second.
#include "frm_properties.h"
#include "lmx_context.h"
#include "lmx_formdesigner.h"
#include "lmx_propertygrid.h"
#include "lmx_widgets.h"
#include "zvl_main.h"
#include "zvl_xvfb.h"

#include "zvl_xlib_app.h"
#include "zvl_settle.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int Count = 200;

struct TController : lmx::IDesignerController {
    TFormDesigner* Selected = nullptr;
    TFormDesigner* SelectedForm() const override { return Selected; }
    void SetSelectedForm(TFormDesigner* D) override { Selected = D; }
    std::string NextFormName() override { return "Form1"; }
    std::int32_t GridResolution() const override { return 0; }
    bool DesignerReady() const override { return true; }
    void SetSkipSpokenSelection(bool) override {}
};

struct TScene {
    TController Controller;
    TPropertyList List;
    std::unique_ptr<TFormDesigner> Designer;
    TfrmProperties* Inspector = nullptr;
};

void Settle() { zvltest::SettleApplication(nullptr, 1); }

TScene& Scene()
{
    static TScene S;
    if (S.Designer) return S;
    zvltest::StartXvfb();
    zvlApplication()->Initialize();
    lmx::SetRegistrationReport([](const std::string&, const std::string&) {});
    RegisterWidgetClasses();
    SetPropertyList(&S.List);
    S.Designer = std::make_unique<TFormDesigner>();
    TFormDesigner& D = *S.Designer;
    S.Controller.Selected = &D;
    lmx::Context().Controller = &S.Controller;
    D.Form->SetPosition(300, 0, 1100, 900);
    const char* Classes[] = {"TzvlButton", "TzvlEdit", "TzvlLabel", "TzvlCheckBox"};
    for (int I = 0; I < Count; ++I) {
        TLMXWidgetClass* C = lmx::FindWidgetClass(Classes[I % 4]);
        TzvlWidget* W = C->CreateWidget(D.Form.Get());
        W->SetDesignHook(&D);
        W->SetName("Widget" + std::to_string(I + 1));
        W->SetPosition(10 + (I % 10) * 105, 10 + (I / 10) * 42, 96, 26);
        D.AttachWidget(W, C);
    }
    D.Show();
    S.Inspector = New<TfrmProperties>(zvlApplication());
    lmx::Context().Inspector = S.Inspector;
    S.Inspector->Show();
    Settle();
    return S;
}

void BM_SelectEachWidget(benchmark::State& State)
{
    TScene& S = Scene();
    TFormDesigner& D = *S.Designer;
    std::size_t Next = 0;
    for (auto _ : State) {
        D.ClearSelection();
        D.Widgets[Next]->SetSelected(true);
        S.Inspector->RefreshInspector();
        Settle();
        Next = (Next + 1) % D.Widgets.size();
    }
    State.SetItemsProcessed(State.iterations());
}
BENCHMARK(BM_SelectEachWidget)->Unit(benchmark::kMillisecond)->Iterations(Count);

} // namespace

BENCHMARK_MAIN();
