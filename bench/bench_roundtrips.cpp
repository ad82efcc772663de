// Round trips per shown widget on a private X server: a form of N push
// buttons is shown and every button painted, then the form is freed. Every
// request that waits for a reply goes through Xlib's _XReply, which this
// program wraps; a request counts once (by its serial), however often its
// reply is read.
#include "zvl_button.h"
#include "zvl_form.h"
#include "zvl_main.h"
#include "zvl_messages.h"
#include "zvl_xvfb.h"

#include <benchmark/benchmark.h>

#include "zvl_xlib_app.h"

#include <X11/Xlibint.h>
#include <dlfcn.h>

#include <string>
#include <vector>

namespace {
long GRoundTrips = 0;
unsigned long GLastSerial = 0;
} // namespace

extern "C" Status _XReply(Display* D, xReply* Reply, int Extra, Bool Discard)
{
    using TReal = Status (*)(Display*, xReply*, int, Bool);
    static const auto Real = reinterpret_cast<TReal>(dlsym(RTLD_NEXT, "_XReply"));
    const unsigned long Serial = D->request;
    if (Serial != GLastSerial) {
        ++GRoundTrips;
        GLastSerial = Serial;
    }
    return Real(D, Reply, Extra, Discard);
}

namespace {

Display* Dpy() { return zvl::x11::App().Dpy; }

void Settle()
{
    XSync(Dpy(), False);
    while (XPending(Dpy()) > 0) zvlApplication()->WaitWindowMessage(0);
}

// The buttons paint as their exposures come in; those wholly covered by
// later ones (past 300 the places repeat) get none and are painted
// directly (as an exposure would, the output going out at the end), since
// the peers draw every button.
void PaintAll(TzvlApplication* App, const std::vector<TzvlButton*>& Buttons, const std::vector<bool>& Painted)
{
    Display* D = zvl::x11::App().Dpy;
    XSync(D, False);
    while (XPending(D) > 0) App->WaitWindowMessage(0);
    for (std::size_t I = 0; I < Buttons.size(); ++I)
        if (!Painted[I]) SendMessage(nullptr, Buttons[I], ZVL_MSG_PAINT);
}

void BM_ShowButtons(benchmark::State& State)
{
    const int N = static_cast<int>(State.range(0));
    TzvlApplication* App = zvlApplication();
    long ShowTrips = 0, FreeTrips = 0;
    unsigned long Requests = 0;
    for (auto _ : State) {
        auto* Form = New<TzvlForm>(nullptr);
        Form->SetPosition(0, 0, 1000, 800);
        std::vector<bool> Painted(static_cast<std::size_t>(N));
        std::vector<TzvlButton*> Buttons;
        for (int I = 0; I < N; ++I) {
            auto* B = New<TzvlButton>(Form);
            Buttons.push_back(B);
            B->SetText("Button" + std::to_string(I));
            B->SetPosition(5 + (I % 10) * 99, 5 + (I / 10) * 26 % 780, 95, 24);
            B->OnPaint = [&, I](TObject*) {
                Painted[static_cast<std::size_t>(I)] = true;
            };
        }
        const long Before = GRoundTrips;
        const unsigned long FirstRequest = NextRequest(Dpy());
        Form->Show();
        PaintAll(App, Buttons, Painted);
        ShowTrips += GRoundTrips - Before;
        Requests += NextRequest(Dpy()) - FirstRequest;
        const long BeforeFree = GRoundTrips;
        Free(Form);
        FreeTrips += GRoundTrips - BeforeFree;
        State.PauseTiming();
        Settle();
        State.ResumeTiming();
    }
    const double Runs = static_cast<double>(State.iterations());
    State.counters["trips/show"] = static_cast<double>(ShowTrips) / Runs;
    State.counters["trips/widget"] = static_cast<double>(ShowTrips) / Runs / N;
    State.counters["trips/free"] = static_cast<double>(FreeTrips) / Runs;
    State.counters["requests/widget"] = static_cast<double>(Requests) / Runs / N;
}
BENCHMARK(BM_ShowButtons)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    zvltest::StartXvfb();
    zvlApplication()->Initialize();
    // The first form pays for fonts, the style and extension queries once.
    {
        auto* Warm = New<TzvlForm>(nullptr);
        New<TzvlButton>(Warm)->SetText("Warm");
        Warm->Show();
        Settle();
        Free(Warm);
        Settle();
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    zvl::DoneMainUnit();
    zvltest::StopXvfb();
    return 0;
}
