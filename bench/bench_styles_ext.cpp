// Painting one 75 x 25 face of a plain button, idle, hot and pressed in
// turn, in each extended look on a private X server, inside one open paint
// pass. Every 64 faces the connection is synchronised, so the server's
// drawing is counted too.
#include "zvl_button.h"
#include "zvl_form.h"
#include "zvl_main.h"
#include "zvl_main_canvas.h"
#include "zvl_style.h"
#include "zvl_style_ext.h"
#include "zvl_stylemanager.h"
#include "zvl_xvfb.h"

#include <benchmark/benchmark.h>

#include "zvl_xlib_app.h"

namespace {

void BM_ExtendedButtonFace(benchmark::State& State)
{
    const char* Name = ExtendedStyleRows()[static_cast<std::size_t>(State.range(0))].Name;
    if (!zvl::SwitchStyle(Name)) {
        State.SkipWithError("style not registered");
        return;
    }
    State.SetLabel(Name);
    auto* F = New<TzvlForm>(nullptr);
    F->SetPosition(0, 0, 120, 60);
    // The button's own canvas, so that the faces meant for plain buttons draw.
    auto* B = New<TzvlButton>(F);
    B->SetPosition(10, 10, 100, 40);
    F->Show();
    auto* C = static_cast<TzvlCanvas*>(B->GetCanvas());
    C->BeginPaint();
    const TzvlButtonLook Looks[3] = {{}, {blHot}, {blPressed}};
    long N = 0;
    for (auto _ : State) {
        CurrentStyle()->PaintButton(C, 0, 0, 75, 25, Looks[N % 3]);
        if ((++N & 63) == 0) XSync(zvl::x11::App().Dpy, False);
    }
    XSync(zvl::x11::App().Dpy, False);
    C->EndPaint();
    Free(F);
    zvl::SwitchStyle("auto");
}
BENCHMARK(BM_ExtendedButtonFace)->DenseRange(0, 33)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    zvltest::StartXvfb();
    zvl::RegisterExtendedStyles();
    zvlApplication()->Initialize();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    zvl::DoneMainUnit();
    zvltest::StopXvfb();
    return 0;
}
