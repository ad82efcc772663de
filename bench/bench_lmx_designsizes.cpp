// Open and save end to end at growing sizes: the generated benchmark design
// (the one run_open.sh shows beside FLUID) of 200 to 20000 widgets on one
// form and over 10 forms, opened through the controller with its forms
// shown on a private X server, then saved back to its file. A linear
// designer costs ten times as much at 20000 as at 2000.
#include "lmx_benchdesign.h"
#include "lmx_benchmain.h"
#include "lmx_context.h"
#include "lmx_designedform.h"
#include "lmx_maindesigner.h"
#include "lmx_widgets.h"
#include "rtl_fileio.h"
#include "zvl_iniutils.h"
#include "zvl_main.h"
#include "zvl_xvfb.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

void BM_OpenAndSaveDesign(benchmark::State& State)
{
    const lmxbench::TBenchDesign D{static_cast<int>(State.range(0)), static_cast<int>(State.range(1))};
    std::string Dir = (fs::temp_directory_path() / "lmx_designsizes_XXXXXX").string();
    if (!mkdtemp(Dir.data())) return State.SkipWithError("no scratch folder");
    const std::string Path = Dir + "/bench.pas";
    const std::string Unit = lmxbench::MakeDesignUnit(D);
    TComponent* SaveItem = New<TComponent>(nullptr);
    SaveItem->SetTag(scSave);
    {
        TMainDesigner MD;
        for (auto _ : State) {
            State.PauseTiming();
            zvl::SaveFileAtomic(Path, Unit);
            State.ResumeTiming();
            MD.SetUnitFileName(Path);
            MD.OnOpenCommand(&MD);
            MD.OnSaveFile(SaveItem);
        }
        if (MD.FormDesignerCount() != D.Forms) State.SkipWithError("the forms were not all built");
    }
    Free(SaveItem);
    fs::remove_all(Dir);
    State.counters["widgets"] = D.Widgets;
}
BENCHMARK(BM_OpenAndSaveDesign)
    ->ArgNames({"widgets", "forms"})
    ->ArgsProduct({{200, 2000, 8000, 20000}, {1, 10}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) { return lmxbench::RunDesignerBenchmarks(argc, argv, "lmx_designsizes"); }
