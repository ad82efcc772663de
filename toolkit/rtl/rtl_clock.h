// rtl_clock: the one monotonic millisecond clock. Timers, double clicks,
// hints and the caret read it; tests replace it to step time exactly.
#pragma once

#include <cstdint>

namespace zvl {

using TClockProc = std::int64_t (*)();

// Milliseconds on a monotonic clock with an arbitrary origin.
std::int64_t NowMs();
// Replaces the clock; nullptr puts the real one back.
void SetClock(TClockProc Proc);

// A settable clock for tests: SetClock(TestClock::Read) after TestClock::Set.
struct TestClock {
    static std::int64_t Value;
    static std::int64_t Read() { return Value; }
    static void Set(std::int64_t Ms) { Value = Ms; }
    static void Advance(std::int64_t Ms) { Value += Ms; }
};

} // namespace zvl
