// Main-loop costs on a private X server: an idle turn (its 10 ms wait on the
// connection sets the turn rate), a turn that has one event to drop, and
// the translation of a burst of 10,000 motion events, compressed when they
// belong to one window and one message each when two windows alternate.
#include "zvl_main.h"
#include "zvl_messages.h"
#include "zvl_xvfb.h"

#include <benchmark/benchmark.h>

#include "zvl_xlib_app.h"

#include <vector>

namespace {

// The benchmarks feed events to the application's wait routine and time how it handles them.
// Events are put straight into Xlib's own queue, so no time goes into having the server produce
// them. The motion benchmark also delivers the resulting messages to windows that count the moves,
// and reports turns and messages per burst. Settle empties the queue first, so that leftover
// events don't end up in a measurement.
class TCountingWindow : public TzvlWindow {
public:
    using TzvlWindow::TzvlWindow;
    long Moves = 0;
    void Dispatch(TzvlMessage& Msg) override { Moves += Msg.Code == ZVL_MSG_MOUSEMOVE; }
};

Display* Dpy() { return zvl::x11::App().Dpy; }

void Settle()
{
    // XSync returns once the server has handled all requests sent so far, so the events they
    // caused have arrived; False keeps them for the loop below.
    XSync(Dpy(), False);
    while (XPending(Dpy()) > 0) zvlApplication()->WaitWindowMessage(0);
}

TCountingWindow* ShowWindow(int X)
{
    auto* W = New<TCountingWindow>(nullptr);
    W->MoveTo(X, 10);
    W->ResizeTo(100, 100);
    W->SetNativeVisible(true);
    Settle();
    return W;
}

void BM_IdleTurn(benchmark::State& State)
{
    Settle();
    for (auto _ : State) zvlApplication()->WaitWindowMessage(2000);
}
BENCHMARK(BM_IdleTurn)->Unit(benchmark::kMillisecond);

void BM_TurnDroppingOneEvent(benchmark::State& State)
{
    Settle();
    XEvent E{};
    E.xbutton.type = ButtonPress;
    E.xbutton.display = Dpy();
    E.xbutton.window = zvl::x11::App().Root;  // no window of ours: dropped
    E.xbutton.button = 1;
    for (auto _ : State) {
        // Xlib copies the event, so the same E can be put back on each pass.
        XPutBackEvent(Dpy(), &E);
        zvlApplication()->WaitWindowMessage(2000);
    }
}
BENCHMARK(BM_TurnDroppingOneEvent)->Unit(benchmark::kMicrosecond);

void BM_MotionBurst(benchmark::State& State)
{
    constexpr int Burst = 10000;
    const int Windows = static_cast<int>(State.range(0));
    std::vector<TCountingWindow*> W;
    for (int I = 0; I < Windows; ++I) W.push_back(ShowWindow(10 + 120 * I));
    std::vector<XEvent> Events(Burst);
    for (int I = 0; I < Burst; ++I) {
        XEvent& E = Events[static_cast<std::size_t>(I)];
        E.xmotion.type = MotionNotify;
        E.xmotion.display = Dpy();
        // With two windows, even events go to the first and odd ones to the second, so
        // neighbouring events never share a window.
        E.xmotion.window = W[static_cast<std::size_t>(I % Windows)]->WinHandle();
        E.xmotion.x = I % 100;
        E.xmotion.y = I % 97;
    }
    long Turns = 0;
    for (auto _ : State) {
        State.PauseTiming();
        // Each event put back goes to the head of the queue, so pushing the last one first makes
        // them come out in index order.
        for (auto It = Events.rbegin(); It != Events.rend(); ++It) XPutBackEvent(Dpy(), &*It);
        State.ResumeTiming();
        // QueuedAlready counts only what Xlib already holds and doesn't read the connection, so
        // the loop ends with the burst.
        while (XEventsQueued(Dpy(), QueuedAlready) > 0) {
            zvlApplication()->NativeWaitEvent(0);
            DeliverMessages();
            ++Turns;
        }
    }
    long Moves = 0;
    for (TCountingWindow* C : W) Moves += C->Moves;
    State.counters["turns/burst"] = static_cast<double>(Turns) / static_cast<double>(State.iterations());
    State.counters["messages/burst"] = static_cast<double>(Moves) / static_cast<double>(State.iterations());
    // The windows hold the counts, so they are freed only after the sum is taken.
    for (TCountingWindow* C : W) Free(C);
}
BENCHMARK(BM_MotionBurst)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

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
