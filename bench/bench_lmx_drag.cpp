// Dragging a selection across a designed form of 500 widgets on a private X
// server, with the real pointer: a press on the first widget, then each
// iteration one pointer motion (back and forth by a few pixels) and the wait
// until the designer has moved the selection, the server has carried it out
// and every event that came back (the repaints included) is handled.
// Items per second is moves per second by the wall clock, the server's time
// included; the CPU column and cpu_moves_per_s are the program's own share.
// Cases: 1, 50 and all 500 widgets selected; the arrow-key case moves all 500
// by one pixel per key press, the key released in between.
#include "lmx_formdesigner.h"
#include "lmx_widgetclass.h"
#include "zvl_button.h"
#include "zvl_main.h"
#include "zvl_x11.h"
#include "zvl_xtest.h"
#include "zvl_xvfb.h"

#include "zvl_settle.h"

#include <X11/keysym.h>
#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>

namespace {

constexpr int Count = 500;
constexpr int Step = 4;

struct TScene {
    std::unique_ptr<zvltest::XClient> Client;
    std::unique_ptr<TLMXWidgetClass> Class;
    std::unique_ptr<TFormDesigner> Designer;
    TzvlWidget* Pressed = nullptr;
};

void Settle(const TScene& S)
{
    // The second round takes what the first one's moves and repaints sent back.
    zvltest::SettleApplication(S.Client.get(), 2);
    zvl::x11::SyncDisplay();
}

TScene& Scene()
{
    static TScene S;
    if (S.Designer) return S;
    zvltest::StartXvfb();
    zvlApplication()->Initialize();
    S.Client = std::make_unique<zvltest::XClient>();
    S.Class = std::make_unique<TLMXWidgetClass>(TzvlButton::StaticClassInfo());
    S.Designer = std::make_unique<TFormDesigner>();
    TFormDesigner& D = *S.Designer;
    D.Form->SetPosition(0, 0, 1400, 900);
    for (int I = 0; I < Count; ++I) {
        TzvlWidget* W = S.Class->CreateWidget(D.Form.Get());
        W->SetDesignHook(&D);
        W->SetName("Button" + std::to_string(I + 1));
        W->SetPosition(20 + (I % 25) * 52, 20 + (I / 25) * 40, 44, 24);
        D.AttachWidget(W, S.Class.get());
    }
    D.Show();
    S.Pressed = D.Widgets.front()->Widget.Get();
    zvltest::WaitFor([&] { return zvltest::Mapped(S.Client->Dpy(), S.Pressed->WinHandle()); },
                     [&] { Settle(S); });
    D.Form->FocusNativeWindow();
    Settle(S);
    return S;
}

void Select(TScene& S, int ASelected)
{
    TFormDesigner& D = *S.Designer;
    for (int I = 0; I < Count; ++I) D.Widgets[std::size_t(I)]->SetSelected(I < ASelected);
    Settle(S);
}

double CpuSeconds()
{
    timespec T{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &T);
    return double(T.tv_sec) + double(T.tv_nsec) * 1e-9;
}

void Report(benchmark::State& State, const TScene& S, std::int32_t AExpectedLeft, double ACpu)
{
    if (S.Pressed->Left() != AExpectedLeft) State.SkipWithError("the selection did not follow");
    State.SetItemsProcessed(State.iterations());
    State.counters["cpu_moves_per_s"] = ACpu > 0 ? double(State.iterations()) / ACpu : 0;
}

void BM_DragSelection(benchmark::State& State)
{
    TScene& S = Scene();
    Select(S, static_cast<int>(State.range(0)));
    Display* X = S.Client->Dpy();
    const TPoint Start = S.Pressed->TranslateToScreen(S.Pressed, TPoint{5, 5});
    const std::int32_t Left = S.Pressed->Left();
    zvltest::MovePointer(X, Start.X, Start.Y);
    Settle(S);
    zvltest::PressButton(X, 1);
    Settle(S);
    std::int32_t Offset = 0;
    const double Cpu = CpuSeconds();
    for (auto _ : State) {
        Offset = Offset == 0 ? Step : 0;  // back and forth: the selection stays on the form
        zvltest::MovePointer(X, Start.X + Offset, Start.Y);
        Settle(S);
    }
    const double Used = CpuSeconds() - Cpu;
    Report(State, S, Left + Offset, Used);
    zvltest::ReleaseButton(X, 1);
    Settle(S);
}
BENCHMARK(BM_DragSelection)->Arg(1)->Arg(50)->Arg(Count)->ArgName("selected")->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_KeyMoveSelection(benchmark::State& State)
{
    TScene& S = Scene();
    Select(S, Count);
    Display* X = S.Client->Dpy();
    const std::int32_t Left = S.Pressed->Left();
    bool Right = true;
    const double Cpu = CpuSeconds();
    for (auto _ : State) {
        zvltest::TapKey(X, Right ? XK_Right : XK_Left);
        Settle(S);
        Right = !Right;
    }
    const double Used = CpuSeconds() - Cpu;
    Report(State, S, Right ? Left : Left + 1, Used);
}
BENCHMARK(BM_KeyMoveSelection)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
