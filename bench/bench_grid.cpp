// A string grid showing 100 x 30 cells on a private X server: one full
// paint, and one scroll by a row (the scroll-bar update and the repaint it
// brings), each ending when the server has drawn it.
#include "zvl_form.h"
#include "zvl_grid.h"
#include "zvl_main.h"
#include "zvl_xvfb.h"

#include "zvl_xlib_app.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

constexpr int Cols = 100, VisibleRowCount = 30, Rows = 1000;
constexpr int ColW = 18, RowH = 20, HeaderH = 24;

TzvlStringGrid* Grid()
{
    static TzvlStringGrid* G = nullptr;
    if (!G) {
        zvltest::StartXvfb();
        zvlApplication()->Initialize();
        auto* F = New<TzvlForm>(nullptr);
        F->SetWindowPosition(wpUser);
        G = New<TzvlStringGrid>(F);
        G->BeginUpdate();
        G->SetDefaultColWidth(ColW);
        G->SetColumnCount(Cols);
        G->SetRowCount(Rows);
        for (int R = 0; R < Rows; ++R)
            for (int C = 0; C < Cols; ++C) G->SetCell(C, R, std::to_string(R % 100) + std::to_string(C % 10));
        G->SetDefaultRowHeight(RowH);
        G->SetHeaderHeight(HeaderH);
        G->EndUpdate();
        // Frame, header row and the vertical bar around exactly 100 x 30 cells.
        const int W = 2 + Cols * ColW + G->ScrollBarWidth() + 2;
        const int H = 2 + HeaderH + 1 + VisibleRowCount * RowH + 2;
        F->SetPosition(0, 0, W + 10, H + 10);
        G->SetPosition(5, 5, W, H);
        F->Show();
        XSync(zvl::x11::App().Dpy, False);
        if (G->VisibleRows() != VisibleRowCount) std::abort();
    }
    return G;
}

void BM_PaintVisibleCells(benchmark::State& State)
{
    TzvlStringGrid* G = Grid();
    for (auto _ : State) {
        G->Redraw();
        XSync(zvl::x11::App().Dpy, False);
    }
    State.SetItemsProcessed(State.iterations() * Cols * VisibleRowCount);
}
BENCHMARK(BM_PaintVisibleCells)->Unit(benchmark::kMillisecond);

void BM_ScrollByOneRow(benchmark::State& State)
{
    TzvlStringGrid* G = Grid();
    G->SetTopRow(0);
    for (auto _ : State) {
        G->SetTopRow(G->TopRow() + 1 < Rows - VisibleRowCount ? G->TopRow() + 1 : 0);
        XSync(zvl::x11::App().Dpy, False);
    }
}
BENCHMARK(BM_ScrollByOneRow)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
