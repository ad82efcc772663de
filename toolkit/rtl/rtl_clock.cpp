/*
 * Holds the clock as a function pointer that NowMs calls through.
 */
#include "rtl_clock.h"

#include <time.h>

namespace zvl {

std::int64_t TestClock::Value = 0;

namespace {
std::int64_t RealClock()
{
    timespec T{};
    clock_gettime(CLOCK_MONOTONIC, &T);
    // Whole seconds give 1000 ms each; nanoseconds round down.
    return static_cast<std::int64_t>(T.tv_sec) * 1000 + T.tv_nsec / 1000000;
}
TClockProc Clock = RealClock;
} // namespace

std::int64_t NowMs() { return Clock(); }
void SetClock(TClockProc Proc) { Clock = Proc ? Proc : RealClock; }

} // namespace zvl
