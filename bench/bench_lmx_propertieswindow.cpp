// Selecting each of 200 widgets of a designed form in turn on a private X
// server, with the object inspector shown: each iteration selects the next
// widget, the inspector rebuilds its rows for it (the classes alternate, so
// every selection is a new object with its own rows) and every event the
// server sends back is handled, the repaints included. Items per second is
// selections shown per second.
#include "frm_properties.h"
#include "lmx_context.h"
#include "lmx_formdesigner.h"
#include "lmx_maindesigner.h"
#include "lmx_propertygrid.h"
#include "lmx_widgets.h"
#include "rtl_fileio.h"
#include "zvl_iniutils.h"
#include "zvl_main.h"
#include "zvl_xvfb.h"

#include "zvl_xlib_app.h"
#include "zvl_settle.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include <stdlib.h>

namespace {

constexpr int Count = 200;

// One form of Count widgets, the four classes in turn, as a unit the
// controller opens.
std::string SceneUnit()
{
    const char* Classes[] = {"TzvlButton", "TzvlEdit", "TzvlLabel", "TzvlCheckBox"};
    std::string Head, Body = "  Name := 'Form1';\n  SetPosition(300, 0, 1100, 900);\n  WindowTitle := 'Form1';\n\n";
    for (int I = 0; I < Count; ++I) {
        const std::string N = "Widget" + std::to_string(I + 1), C = Classes[I % 4];
        Head += "    " + N + ": " + C + ";\n";
        Body += "  " + N + " := " + C + ".Create(self);\n  with " + N + " do\n  begin\n    Name := '" + N +
                "';\n    SetPosition(" + std::to_string(10 + (I % 10) * 105) + ", " + std::to_string(10 + (I / 10) * 42) +
                ", 96, 26);\n  end;\n\n";
    }
    return "unit scene;\n\ninterface\n\ntype\n  TForm1 = class(TzvlForm)\n  private\n    {@LMX_HEAD_BEGIN: Form1}\n" + Head +
           "    {@LMX_HEAD_END: Form1}\n  public\n    procedure AfterCreate; override;\n  end;\n\nimplementation\n\n"
           "procedure TForm1.AfterCreate;\nbegin\n  {@LMX_BODY_BEGIN: Form1}\n" + Body +
           "  {@LMX_BODY_END: Form1}\nend;\n\nend.\n";
}

struct TScene {
    std::string Dir;
    TPropertyList List;
    std::unique_ptr<TMainDesigner> Controller;
    TFormDesigner* Designer = nullptr;
    TfrmProperties* Inspector = nullptr;
    ~TScene()
    {
        std::error_code E;
        if (!Dir.empty()) std::filesystem::remove_all(Dir, E);
    }
};

void Settle() { zvltest::SettleApplication(nullptr, 1); }

TScene& Scene()
{
    static TScene S;
    if (S.Controller) return S;
    zvltest::StartXvfb();
    zvlApplication()->Initialize();
    lmx::SetRegistrationReport([](const std::string&, const std::string&) {});
    RegisterWidgetClasses();
    SetPropertyList(&S.List);
    // Settings of its own: stand-alone, so the unit opens at once.
    S.Dir = (std::filesystem::temp_directory_path() / "bench_inspector_XXXXXX").string();
    if (!mkdtemp(S.Dir.data())) throw std::runtime_error("mkdtemp failed");
    GetSettingsFile(S.Dir + "/formwright.ini")->WriteInteger("Options", "IDE", 0);
    const std::string Unit = S.Dir + "/scene.pas";
    zvl::SaveFileAtomic(Unit, SceneUnit());
    S.Controller = std::make_unique<TMainDesigner>();
    S.Controller->SetUnitFileName(Unit);
    S.Controller->OnOpenCommand(S.Controller.get());
    S.Designer = S.Controller->GetFormDesigner(0);
    if (!S.Designer || S.Designer->Widgets.size() != Count) throw std::runtime_error("the scene did not open");
    S.Controller->SetSelectedForm(S.Designer);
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
