// A tree view of 5,000 expanded nodes on a private X server, scrolled to its
// middle: one full paint, and one Down key (selection, scrolling into view
// and the repaint), each ending when the server has drawn it.
#include "zvl_form.h"
#include "zvl_keys.h"
#include "zvl_main.h"
#include "zvl_messages.h"
#include "zvl_tree.h"
#include "zvl_xvfb.h"

#include "zvl_xlib_app.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

TzvlTreeView* Tree()
{
    static TzvlTreeView* V = nullptr;
    if (!V) {
        zvltest::StartXvfb();
        zvlApplication()->Initialize();
        auto* F = New<TzvlForm>(nullptr);
        F->SetWindowPosition(wpUser);
        F->SetPosition(0, 0, 420, 620);
        V = New<TzvlTreeView>(F);
        V->SetPosition(10, 10, 400, 600);
        for (int G = 0; G < 50; ++G) {
            TzvlTreeNode* Group = V->RootNode()->AppendText("group " + std::to_string(G));
            for (int I = 0; I < 99; ++I) Group->AppendText("item " + std::to_string(G) + "." + std::to_string(I));
        }
        V->ExpandAll();
        F->Show();
        V->SetSelection(V->RootNode()->FindChild("group 25", false));
        XSync(zvl::x11::App().Dpy, False);
    }
    return V;
}

void BM_PaintExpandedTree(benchmark::State& State)
{
    TzvlTreeView* V = Tree();
    for (auto _ : State) {
        V->Redraw();
        XSync(zvl::x11::App().Dpy, False);
    }
}
BENCHMARK(BM_PaintExpandedTree)->Unit(benchmark::kMillisecond);

void BM_DownKey(benchmark::State& State)
{
    TzvlTreeView* V = Tree();
    TzvlMsgParams P;
    P.Keyboard.KeyCode = kcDown;
    for (auto _ : State) {
        SendMessage(nullptr, V, ZVL_MSG_KEYPRESS, P);
        XSync(zvl::x11::App().Dpy, False);
    }
}
BENCHMARK(BM_DownKey)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
