// Units opened through the controller (the forms shown on a private X server)
// and saved back to their file: 20 forms of 200 widgets each, and one form of
// 200, 2000, 8000 or 20000 widgets, whose cost should grow with the widgets;
// and the undo snapshot of such a form taken and reloaded.
#include "lmx_benchmain.h"
#include "lmx_context.h"
#include "lmx_designedform.h"
#include "lmx_maindesigner.h"
#include "lmx_bigunit.h"
#include "lmx_undo.h"
#include "lmx_widgets.h"
#include "rtl_fileio.h"
#include "zvl_iniutils.h"
#include "zvl_main.h"
#include "zvl_xvfb.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using lmxbench::FormCount;
using lmxbench::MakeUnit;

// AEdit moves one widget on every form before saving, so that every form is
// written from its design; without it the unedited forms go back as read.
void OpenAndSave(benchmark::State& State, bool AEdit, int AForms = FormCount, int AWidgets = lmxbench::WidgetsPerForm)
{
    std::string Dir = (fs::temp_directory_path() / "lmx_opensave_XXXXXX").string();
    if (!mkdtemp(Dir.data())) return State.SkipWithError("no scratch folder");
    const std::string Path = Dir + "/big.pas";
    const std::string Unit = MakeUnit(AForms, AWidgets);
    TComponent* SaveItem = New<TComponent>(nullptr);
    SaveItem->SetTag(scSave);
    std::size_t Bytes = 0;
    {
        TMainDesigner MD;
        for (auto _ : State) {
            State.PauseTiming();
            zvl::SaveFileAtomic(Path, Unit);
            State.ResumeTiming();
            MD.SetUnitFileName(Path);
            MD.OnOpenCommand(&MD);
            if (AEdit)
                for (int I = 0; I < MD.FormDesignerCount(); ++I) {
                    TzvlWidget* W = MD.GetFormDesigner(I)->Widgets.front()->Widget.Get();
                    W->SetLeft(W->Left() + 1);
                }
            MD.OnSaveFile(SaveItem);
            Bytes = fs::file_size(Path);
        }
        if (MD.FormDesignerCount() != AForms) State.SkipWithError("the forms were not all built");
    }
    Free(SaveItem);
    fs::remove_all(Dir);
    State.counters["bytes"] = static_cast<double>(Bytes);
}

void BM_OpenAndSaveUnit(benchmark::State& State) { OpenAndSave(State, false); }
void BM_OpenEditAndSaveUnit(benchmark::State& State) { OpenAndSave(State, true); }
BENCHMARK(BM_OpenAndSaveUnit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenEditAndSaveUnit)->Unit(benchmark::kMillisecond);

void BM_OpenAndSaveOneForm(benchmark::State& State) { OpenAndSave(State, false, 1, int(State.range(0))); }
void BM_OpenEditAndSaveOneForm(benchmark::State& State) { OpenAndSave(State, true, 1, int(State.range(0))); }
BENCHMARK(BM_OpenAndSaveOneForm)->Arg(200)->Arg(2000)->Arg(8000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenEditAndSaveOneForm)->Arg(200)->Arg(2000)->Arg(8000)->Arg(20000)->Unit(benchmark::kMillisecond);

// An edit, its snapshot, and the snapshot reloaded: every form rebuilt.
void BM_SnapshotAndReloadOneForm(benchmark::State& State)
{
    std::string Dir = (fs::temp_directory_path() / "lmx_snapshot_XXXXXX").string();
    if (!mkdtemp(Dir.data())) return State.SkipWithError("no scratch folder");
    const std::string Path = Dir + "/big.pas";
    zvl::SaveFileAtomic(Path, MakeUnit(1, int(State.range(0))));
    {
        TMainDesigner MD;
        MD.SetUnitFileName(Path);
        MD.OnOpenCommand(&MD);
        TDateTime Clock = EncodeDate(2026, 12, 26);
        lmx::TUndoSnapshots Snapshots(MD, 10, Dir + "/undo", [&] { return Clock += 1.0 / 86400; });
        for (auto _ : State) {
            TzvlWidget* W = MD.GetFormDesigner(0)->Widgets.front()->Widget.Get();
            W->SetLeft(W->Left() + 1);
            Snapshots.SaveUndo(nullptr, lmx::ukPosition);
            Snapshots.LoadUndo(0);
        }
        if (MD.FormDesignerCount() != 1) State.SkipWithError("the form was not rebuilt");
    }
    fs::remove_all(Dir);
}
BENCHMARK(BM_SnapshotAndReloadOneForm)->Arg(200)->Arg(2000)->Arg(8000)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return lmxbench::RunDesignerBenchmarks(argc, argv, "lmx_opensave"); }
