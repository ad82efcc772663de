// Painting one 75 x 25 button face, up and pressed in turn, in each built-in
// style on a private X server, inside one open paint pass. Every 64 faces
// the connection is synchronised, so the server's drawing is counted too.
#include "zvl_main.h"
#include "zvl_main_canvas.h"
#include "zvl_style.h"
#include "zvl_stylemanager.h"
#include "zvl_xvfb.h"

#include <benchmark/benchmark.h>

#include "zvl_xlib_app.h"

namespace {

const char* const StyleNames[] = {"Win2000", "Motif", "Carbon", "Plastic Dark", "Plastic Dark Gray",
                                  "Plastic Medium Gray", "Plastic Light Gray"};

void BM_ButtonFace(benchmark::State& State)
{
    const char* Name = StyleNames[State.range(0)];
    if (!zvl::SwitchStyle(Name)) {
        State.SkipWithError("style not registered");
        return;
    }
    State.SetLabel(Name);
    auto* W = New<TzvlWindow>(nullptr);
    W->ResizeTo(100, 40);
    W->SetNativeVisible(true);
    auto* C = static_cast<TzvlCanvas*>(W->GetCanvas());
    C->BeginPaint();
    long N = 0;
    for (auto _ : State) {
        CurrentStyle()->PaintButton(C, 10, 5, 75, 25, (N & 1) ? TzvlButtonLook{blPressed} : TzvlButtonLook{});
        if ((++N & 63) == 0) XSync(zvl::x11::App().Dpy, False);
    }
    XSync(zvl::x11::App().Dpy, False);
    C->EndPaint();
    Free(W);
}
BENCHMARK(BM_ButtonFace)->DenseRange(0, 6)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    zvltest::StartXvfb();
    zvlApplication()->Initialize();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    zvl::DoneMainUnit();
    zvltest::StopXvfb();
    return 0;
}
