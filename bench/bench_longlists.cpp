// Long lists read from files: quitting with N recent-file entries in the
// settings file (the list's keys deleted and rewritten), and laying out and
// hit testing a popup menu of N rows (what a repaint of a bookmarks menu
// does per row). Both must grow linearly with N.
#include "rtl_inifiles.h"
#include "zvl_iniutils.h"
#include "zvl_main.h"
#include "zvl_menu.h"
#include "zvl_mru.h"
#include "zvl_testutil.h"
#include "zvl_xvfb.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

namespace {

zvltest::TempDir& Home()
{
    static zvltest::TempDir* D = nullptr;
    if (!D) {
        zvltest::StartXvfb();
        zvlApplication()->Initialize();
        D = new zvltest::TempDir;
        GetSettingsFile(D->File("settings.ini"));
    }
    return *D;
}

void BM_QuitWithRecentFiles(benchmark::State& State)
{
    const int N = static_cast<int>(State.range(0));
    std::string Text = "[MRU]\n";
    for (int I = 1; I <= N; ++I) Text += "MRU" + std::to_string(I) + "=/f" + std::to_string(I) + ".pas\n";
    const std::string Name = Home().File("settings.ini");
    for (auto _ : State) {
        State.PauseTiming();
        std::ofstream(Name, std::ios::binary | std::ios::trunc) << Text;
        GetSettingsFile()->Rename(Name, true);
        auto* M = New<TzvlMRU>(nullptr);
        M->LoadFromSettings();
        M->AddItem("/new.pas");
        State.ResumeTiming();
        Free(M); // saves the list
    }
    State.SetComplexityN(N);
}
BENCHMARK(BM_QuitWithRecentFiles)->RangeMultiplier(10)->Range(1000, 100000)->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

void BM_PopupRowsLaidOutAndHit(benchmark::State& State)
{
    Home();
    const int N = static_cast<int>(State.range(0));
    auto* P = New<TzvlPopupMenu>(nullptr);
    for (int I = 0; I < N; ++I) P->AddItem(I % 10 == 9 ? "-" : "/home/user/bookmark" + std::to_string(I), "", nullptr);
    for (auto _ : State) {
        P->RebuildItems();
        std::int64_t Sum = 0;
        for (int I = 0; I < N; ++I) Sum += P->RowTop(I) + P->RowAt(P->RowTop(I));
        benchmark::DoNotOptimize(Sum);
    }
    Free(P);
    State.SetComplexityN(N);
}
BENCHMARK(BM_PopupRowsLaidOutAndHit)->RangeMultiplier(10)->Range(1000, 100000)->Complexity(benchmark::oNLogN)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
