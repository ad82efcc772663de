// Posting and draining the full message queue, and one check of 1000 due timers.
#include "rtl_clock.h"
#include "rtl_object.h"
#include "zvl_messages.h"
#include "zvl_timers.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// A sink that adds up a field of each message keeps delivery observable while one benchmark fills
// the queue to its capacity and empties it again. The other drives the timers from a test clock,
// so no real time has to pass before they are due.
class TSink : public TComponent {
public:
    TSink() : TComponent(nullptr) {}
    void Dispatch(TzvlMessage& Msg) override { Sum += Msg.Params.Mouse.X; }
    long Sum = 0;
};

void BM_PostAndDrainFullQueue(benchmark::State& State)
{
    InitMessageQueue();
    auto* Sink = New<TSink>();
    TzvlMsgParams P;
    for (auto _ : State) {
        for (int I = 0; I < ZVL_MESSAGE_QUEUE_SIZE; ++I) {
            P.Mouse.X = I;
            QueueMessage(nullptr, Sink, ZVL_MSG_MOUSEMOVE, P);
        }
        // Draining on every pass makes room for the next fill and leaves no message for the sink
        // when it is freed.
        DeliverMessages();
    }
    benchmark::DoNotOptimize(Sink->Sum);
    State.SetItemsProcessed(State.iterations() * ZVL_MESSAGE_QUEUE_SIZE);
    Free(Sink);
}
BENCHMARK(BM_PostAndDrainFullQueue);

void BM_Fire1000Timers(benchmark::State& State)
{
    zvl::TestClock::Set(0);
    zvl::SetClock(zvl::TestClock::Read);
    long Count = 0;
    std::vector<TzvlTimer*> Timers;
    for (int I = 0; I < 1000; ++I) {
        auto* T = New<TzvlTimer>(10);
        T->OnTimer = [&Count](TObject*) { ++Count; };
        T->SetEnabled(true);
        Timers.push_back(T);
    }
    for (auto _ : State) {
        // The step equals the timers' interval of 10, so all 1000 come due at each check.
        zvl::TestClock::Advance(10);
        CheckTimers();
    }
    benchmark::DoNotOptimize(Count);
    State.SetItemsProcessed(State.iterations() * 1000);
    for (TzvlTimer* T : Timers) Free(T);
    zvl::SetClock(nullptr);
}
BENCHMARK(BM_Fire1000Timers);

} // namespace

BENCHMARK_MAIN();
