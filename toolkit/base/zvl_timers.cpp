#include "zvl_timers.h"

#include "rtl_clock.h"

#include <limits>
#include <vector>

namespace {
// Slots hold nil for timers destroyed since the last outermost check.
std::vector<TzvlBaseTimer*>* TimerList = nullptr;
int CheckDepth = 0;

std::vector<TzvlBaseTimer*>& List()
{
    if (!TimerList) TimerList = new std::vector<TzvlBaseTimer*>;
    return *TimerList;
}

bool AnyTimerEnabled()
{
    for (const TzvlBaseTimer* T : *TimerList)
        if (T && T->Enabled()) return true;
    return false;
}
} // namespace

TzvlBaseTimer::TzvlBaseTimer(std::int32_t AInterval) : FInterval(AInterval)
{
    List().push_back(this);
}

TzvlBaseTimer::~TzvlBaseTimer()
{
    if (TimerList)
        for (TzvlBaseTimer*& T : *TimerList)
            if (T == this) T = nullptr;
    FEnabled = false;
}

void TzvlBaseTimer::SetInterval(std::int32_t AValue)
{
    FInterval = AValue;
    FNextAlarm = zvl::NowMs() + FInterval;
}

void TzvlBaseTimer::SetEnabled(bool AValue)
{
    if (AValue) {
        if (FInterval <= 0 || FEnabled) return;
        FNextAlarm = zvl::NowMs() + FInterval;
        FEnabled = true;
    } else {
        FEnabled = false;
    }
}

void TzvlBaseTimer::ResetTimer()
{
    SetEnabled(false);
    SetEnabled(true);
}

bool CheckTimers()
{
    if (!TimerList) return false;
    std::vector<TzvlBaseTimer*>& L = *TimerList;
    const bool HadEntries = !L.empty();
    const std::int64_t Now = zvl::NowMs();
    // A handler may run a nested loop that checks timers again; only the
    // outermost walk deletes nil slots, so indexes stay valid for it.
    ++CheckDepth;
    struct TDepth {
        ~TDepth() { --CheckDepth; }
    } DepthGuard;
    const bool Outermost = CheckDepth == 1;
    for (std::size_t I = L.size(); I-- > 0;) {
        if (I >= L.size()) continue;  // a nested walk cannot shrink the list, but stay safe
        TzvlBaseTimer* T = L[I];
        if (!T) {
            if (Outermost) L.erase(L.begin() + static_cast<std::ptrdiff_t>(I));
            continue;
        }
        if (!T->FEnabled || T->FNextAlarm > Now) continue;
        if (T->FInterval > 0) {
            // Late by several intervals: fire once, stay on the same grid.
            std::int64_t Behind = Now - T->FNextAlarm;
            T->FNextAlarm += (Behind / T->FInterval + 1) * T->FInterval;
        }
        if (T->OnTimer) {
            TNotifyEvent Handler = T->OnTimer;  // the handler may free its timer
            Handler(T);
        }
    }
    return HadEntries;
}

std::int32_t NextTimerWait(std::int32_t ATimeout, std::int64_t ANow)
{
    if (!TimerList) return -1;
    const std::int64_t Limit = ANow + ATimeout;
    bool Found = false;
    std::int64_t Earliest = 0;
    for (TzvlBaseTimer* T : *TimerList) {
        if (!T || !T->Enabled()) continue;
        if (!Found || T->NextAlarm() < Earliest) {
            Earliest = T->NextAlarm();
            Found = true;
        }
    }
    if (!Found || Earliest >= Limit) return -1;
    std::int64_t Wait = Earliest - ANow;
    return Wait < 0 ? 0 : static_cast<std::int32_t>(Wait);
}

std::int32_t NextTimerWait(std::int32_t ATimeout) { return NextTimerWait(ATimeout, zvl::NowMs()); }

std::int32_t TurnWait(std::int32_t ATimeout)
{
    // Without a limit, an alarm weeks ahead still ends the sleep in time.
    constexpr std::int32_t Longest = std::numeric_limits<std::int32_t>::max();
    const std::int32_t Timer = NextTimerWait(ATimeout < 0 ? Longest : ATimeout);
    if (Timer >= 0) return Timer;
    if (ATimeout >= 0) return ATimeout;
    return TimerList && AnyTimerEnabled() ? Longest : -1;
}

std::int32_t MillisecondTick()
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(zvl::NowMs()));
}

namespace zvl {

void DoneTimers()
{
    if (!TimerList) return;
    // Freeing a timer clears its own slot; take each out first.
    while (!TimerList->empty()) {
        TzvlBaseTimer* T = TimerList->back();
        TimerList->pop_back();
        Free(T);
    }
    delete TimerList;
    TimerList = nullptr;
}

int TimerCount()
{
    if (!TimerList) return 0;
    int N = 0;
    for (TzvlBaseTimer* T : *TimerList)
        if (T) ++N;
    return N;
}

} // namespace zvl
