// Dragging one of 500 selected widgets across a designed form on a private
// X server: each iteration is one mouse-move message to the pressed widget,
// handled by the design surface (all 500 widgets and their 4,000 handles
// move), then every event the server sends back is handled, the repaints
// included. Items per second is mouse moves handled per second. The second
// case, one selected widget among the 500, shows what the handle windows of
// the whole selection cost the server.
#include "lmx_designer.h"
#include "lmx_widgetclass.h"
#include "zvl_button.h"
#include "zvl_main.h"
#include "zvl_messages.h"
#include "zvl_xvfb.h"

#include "zvl_xlib_app.h"
#include "zvl_settle.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int Count = 500;

struct TScene {
    std::unique_ptr<TLMXWidgetClass> Class;
    std::unique_ptr<TFormDesigner> Designer;
    TzvlWidget* Pressed = nullptr;
};

void Settle() { zvltest::SettleApplication(nullptr, 1); }

TScene& Scene()
{
    static TScene S;
    if (S.Designer) return S;
    zvltest::StartXvfb();
    zvlApplication()->Initialize();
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
    Settle();
    return S;
}

// Selects the first ASelected widgets and presses on the first.
void Press(TScene& S, int ASelected)
{
    TFormDesigner& D = *S.Designer;
    for (int I = 0; I < Count; ++I) D.Widgets[std::size_t(I)]->SetSelected(I < ASelected);
    Settle();
    TzvlMsgParams P;
    P.Mouse.X = 5;
    P.Mouse.Y = 5;
    P.Mouse.Buttons = 1;
    SendMessage(nullptr, S.Pressed, ZVL_MSG_MOUSEDOWN, P);
}

void BM_DragSelection(benchmark::State& State)
{
    TScene& S = Scene();
    Press(S, static_cast<int>(State.range(0)));
    std::int32_t Step = 1;
    for (auto _ : State) {
        TzvlMsgParams P;
        P.Mouse.X = 5 + Step;
        P.Mouse.Y = 5;
        P.Mouse.Buttons = 1;
        SendMessage(nullptr, S.Pressed, ZVL_MSG_MOUSEMOVE, P);
        Settle();
        Step = -Step;  // back and forth: the selection stays on the form
    }
    State.SetItemsProcessed(State.iterations());
    TzvlMsgParams P;
    P.Mouse.X = 5;
    P.Mouse.Y = 5;
    P.Mouse.Buttons = 1;
    SendMessage(nullptr, S.Pressed, ZVL_MSG_MOUSEUP, P);
}
BENCHMARK(BM_DragSelection)->Arg(Count)->Arg(1)->ArgName("selected")->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
