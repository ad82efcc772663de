// zvl_timers: timers fired by the main loop. There are no signals or threads:
// one list in creation order is checked once per turn, and a timer fires at
// most once per check, however late it is. Alarms are on the monotonic clock.
#pragma once

#include "rtl_object.h"

#include <cstdint>

class TzvlBaseTimer : public TObject {
public:
    explicit TzvlBaseTimer(std::int32_t AInterval);
    ~TzvlBaseTimer() override;

    std::int32_t Interval() const { return FInterval; }
    // Stores the interval and moves the next alarm to now + interval.
    void SetInterval(std::int32_t AValue);
    bool Enabled() const { return FEnabled; }
    // Enabling needs a positive interval; a timer that was off is next due at
    // now + interval, one that was on keeps its alarm.
    virtual void SetEnabled(bool AValue);
    // Disable, then enable: the alarm moves to now + interval.
    void ResetTimer();

    std::int64_t NextAlarm() const { return FNextAlarm; }

    TNotifyEvent OnTimer;

private:
    friend bool CheckTimers();
    std::int64_t FNextAlarm = 0;
    std::int32_t FInterval = 0;
    bool FEnabled = false;
};

// The back end adds nothing to timers.
using TzvlX11Timer = TzvlBaseTimer;
using TzvlTimerImpl = TzvlX11Timer;

class TzvlTimer : public TzvlTimerImpl {
public:
    explicit TzvlTimer(std::int32_t AInterval) : TzvlTimerImpl(AInterval) {}
};

// The per-turn check: walks the list from the last timer to the first,
// firing those due. True when the list has entries.
bool CheckTimers();
// Milliseconds from ANow to the earliest enabled alarm when that is before
// ANow + ATimeout (0 when overdue); otherwise -1.
std::int32_t NextTimerWait(std::int32_t ATimeout, std::int64_t ANow);
std::int32_t NextTimerWait(std::int32_t ATimeout);
// How long a turn may sleep: until the earliest enabled alarm, at most
// ATimeout ms; -1 (until the next event) when ATimeout is negative and no
// timer is enabled.
std::int32_t TurnWait(std::int32_t ATimeout);
// The low 32 bits of the millisecond clock; only differences mean anything.
std::int32_t MillisecondTick();

namespace zvl {
// Frees every timer still in the list (the application's destructor).
void DoneTimers();
int TimerCount();
} // namespace zvl
