// A unit of 20 forms with 200 widgets each, read into live designs and
// written back, on a private X server.
#include "lmx_context.h"
#include "lmx_designedform.h"
#include "lmx_file.h"
#include "lmx_parser.h"
#include "lmx_widgets.h"
#include "lmx_writer.h"
#include "zvl_main.h"
#include "zvl_xvfb.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int FormCount = 20;
constexpr int WidgetsPerForm = 200;

struct TNaming : lmx::IDesignerController {
    int Next = 0;
    TFormDesigner* SelectedForm() const override { return nullptr; }
    void SetSelectedForm(TFormDesigner*) override {}
    std::string NextFormName() override { return "BenchScratch" + std::to_string(++Next); }
    std::int32_t GridResolution() const override { return 0; }
    bool DesignerReady() const override { return true; }
    void SetSkipSpokenSelection(bool) override {}
};

// Panels holding buttons, edits and labels, a hand-written line now and then.
std::string MakeUnit()
{
    std::string U = "unit big;\n\ninterface\n\ntype\n";
    std::string Impl = "implementation\n\n";
    for (int F = 0; F < FormCount; ++F) {
        const std::string Name = "BigForm" + std::to_string(F);
        std::string Head, Body = "  Name := '" + Name + "';\n  SetPosition(10, 10, 800, 600);\n"
                                 "  WindowTitle := 'Form " + std::to_string(F) + "';\n  IconName := '';\n"
                                 "  BackGroundColor := $80000001;\n\n";
        std::string Panel;
        for (int W = 0; W < WidgetsPerForm; ++W) {
            std::string Class = "TzvlPanel", Parent = "self", Lines;
            const std::string N = "w" + std::to_string(W);
            if (W % 10 == 0) {
                Panel = N;
            } else {
                Parent = Panel;
                Class = W % 3 == 0 ? "TzvlButton" : W % 3 == 1 ? "TzvlEdit" : "TzvlLabel";
                Lines = "    Text := 'item " + std::to_string(W) + "';\n    Hint := 'h';\n";
            }
            Head += "    " + N + ": " + Class + ";\n";
            Body += "  " + N + " := " + Class + ".Create(" + Parent + ");\n  with " + N + " do\n  begin\n    Name := '" +
                    N + "';\n    SetPosition(" + std::to_string(W % 10 * 20) + ", 4, 18, 18);\n" + Lines + "  end;\n";
            if (W % 50 == 7) Body += "  " + N + ".SetFocus;\n";
            Body += "\n";
        }
        U += "  T" + Name + " = class(TzvlForm)\n  private\n    {@LMX_HEAD_BEGIN: " + Name + "}\n" + Head +
             "    {@LMX_HEAD_END: " + Name + "}\n  public\n    procedure AfterCreate; override;\n  end;\n\n";
        Impl += "procedure T" + Name + ".AfterCreate;\nbegin\n  {@LMX_BODY_BEGIN: " + Name + "}\n" + Body +
                "  {@LMX_BODY_END: " + Name + "}\nend;\n\n";
    }
    return U + Impl + "end.\n";
}

void BM_ParseAndWriteUnit(benchmark::State& State)
{
    const std::string Unit = MakeUnit();
    std::size_t Bytes = 0;
    for (auto _ : State) {
        TLMXFile F;
        F.FileText = Unit;
        F.Parse();
        std::vector<std::unique_ptr<TSourceFormDesigner>> Forms;
        for (int I = 0; I < F.BlockCount(); ++I) {
            const TLMXFileBlock* Head = F.Block(I);
            if (Head->MarkerId != "LMX_HEAD_BEGIN") continue;
            const TLMXFileBlock* Body = F.FindBlock("LMX_BODY_BEGIN", Head->FormName);
            if (!Body) continue;
            TLMXFormParser P(Head->FormName, Head->Content, Body->Content);
            Forms.push_back(P.BuildFormDesigner());
        }
        for (const auto& D : Forms) F.PutFormBlocks(D->Form->Name(), BuildHeadBlock(*D), BuildBodyBlock(*D));
        const std::string Out = F.JoinBlocks();
        Bytes = Out.size();
        benchmark::DoNotOptimize(Out.data());
    }
    State.counters["bytes"] = static_cast<double>(Bytes);
}
BENCHMARK(BM_ParseAndWriteUnit)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    zvltest::StartXvfb();
    zvlApplication()->Initialize();
    lmx::SetCustomWidgetType(&TOtherWidget::StaticClassInfo());
    lmx::SetRegistrationReport([](const std::string&, const std::string&) {});
    RegisterWidgetClasses();
    TNaming Naming;
    lmx::Context().Controller = &Naming;
    benchmark::RunSpecifiedBenchmarks();
    lmx::Context().Controller = nullptr;
    lmx::FreeWidgetClasses();
    zvl::DoneMainUnit();
    zvltest::StopXvfb();
    benchmark::Shutdown();
    return 0;
}
