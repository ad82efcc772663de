/*
 * Moves a hand-driven clock and checks which timer handlers run, in what order, and when the next
 * alarm falls. The fixture installs the clock, and timers from Make append their name to Fired
 * unless a test replaces the handler. Advancing the clock fires nothing by itself: handlers run
 * when CheckTimers is called afterwards.
 */
#include "rtl_clock.h"
#include "zvl_timers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class Timers : public ::testing::Test {
protected:
    void SetUp() override
    {
        zvl::TestClock::Set(1000000);
        zvl::SetClock(zvl::TestClock::Read);
    }
    void TearDown() override
    {
        // The handlers capture the fixture, so no timer may be left to fire once it is gone.
        zvl::DoneTimers();
        zvl::SetClock(nullptr);
    }
    TzvlTimer* Make(std::int32_t Interval, const char* Name)
    {
        auto* T = New<TzvlTimer>(Interval);
        // The lambda keeps the pointer, not the text, so Name must outlive the timer; the tests
        // pass literals.
        T->OnTimer = [this, Name](TObject*) { Fired.push_back(Name); };
        return T;
    }
    std::vector<std::string> Fired;
};

} // namespace

TEST_F(Timers, EnablingNeedsAPositiveInterval)
{
    TzvlTimer* T = Make(0, "zero");
    // With an interval of 0 the request is dropped without an exception.
    T->SetEnabled(true);
    EXPECT_FALSE(T->Enabled());
    zvl::TestClock::Advance(10000);
    CheckTimers();
    EXPECT_TRUE(Fired.empty());
}

TEST_F(Timers, ALateTimerFiresOnceAndStaysOnItsGrid)
{
    TzvlTimer* T = Make(500, "t");
    T->SetEnabled(true);
    const std::int64_t First = T->NextAlarm();
    // The alarms at 500, 1000, 1500 and 2000 have all passed at 2200. They count as one firing,
    // and the next alarm is 2500, which is First + 2000.
    zvl::TestClock::Advance(500 + 1700);
    EXPECT_TRUE(CheckTimers());
    EXPECT_EQ(Fired.size(), 1u);
    EXPECT_GT(T->NextAlarm(), zvl::NowMs());
    EXPECT_EQ((T->NextAlarm() - First) % 500, 0);
    EXPECT_EQ(T->NextAlarm(), First + 2000);
    CheckTimers();
    EXPECT_EQ(Fired.size(), 1u);
}

TEST_F(Timers, FireInReverseCreationOrderAndSurviveDestructionFromAHandler)
{
    TzvlTimer* A = Make(100, "a");
    TzvlTimer* B = Make(100, "b");
    TzvlTimer* C = Make(100, "c");
    for (TzvlTimer* T : {A, B, C}) T->SetEnabled(true);
    // c fires first and frees b before b's turn: a still fires, exactly once.
    C->OnTimer = [&](TObject*) {
        Fired.push_back("c");
        Free(B);
    };
    zvl::TestClock::Advance(100);
    CheckTimers();
    EXPECT_EQ(Fired, (std::vector<std::string>{"c", "a"}));
    EXPECT_EQ(zvl::TimerCount(), 2);
}

TEST_F(Timers, AHandlerMayFreeItsOwnTimerOrCreateOneForTheNextTurn)
{
    TzvlTimer* A = Make(100, "a");
    A->SetEnabled(true);
    TzvlTimer* Made = nullptr;
    A->OnTimer = [&](TObject* Sender) {
        Fired.push_back("a");
        Made = Make(50, "made");
        Made->SetEnabled(true);
        // The timer holds this handler, so freeing comes last: the captures may not be used after
        // it.
        Free(Sender);
    };
    zvl::TestClock::Advance(100);
    CheckTimers();
    EXPECT_EQ(Fired, (std::vector<std::string>{"a"}));
    zvl::TestClock::Advance(50);
    CheckTimers();
    EXPECT_EQ(Fired, (std::vector<std::string>{"a", "made"}));
}

TEST_F(Timers, NestedChecksDoNotBreakTheOuterWalk)
{
    TzvlTimer* A = Make(100, "a");
    TzvlTimer* B = Make(100, "b");
    TzvlTimer* C = Make(100, "c");
    TzvlTimer* D = Make(100, "d");
    for (TzvlTimer* T : {A, B, C, D}) T->SetEnabled(true);
    Free(B);  // a nil slot below the walk
    C->OnTimer = [&](TObject*) {
        Fired.push_back("c");
        // While its handler runs, c must no longer count as due, or this call would enter it again
        // without end. Whichever walk reaches a, it fires once.
        CheckTimers();  // a handler that runs a nested loop
    };
    zvl::TestClock::Advance(100);
    CheckTimers();
    EXPECT_EQ(Fired, (std::vector<std::string>{"d", "c", "a"}));
}

TEST_F(Timers, DisablingInAHandlerStopsIt)
{
    TzvlTimer* A = Make(100, "a");
    A->SetEnabled(true);
    A->OnTimer = [&](TObject*) {
        Fired.push_back("a");
        A->SetEnabled(false);
    };
    for (int I = 0; I < 3; ++I) {
        zvl::TestClock::Advance(100);
        CheckTimers();
    }
    EXPECT_EQ(Fired.size(), 1u);
}

TEST_F(Timers, NextTimerWaitAndIntervalChanges)
{
    EXPECT_EQ(NextTimerWait(2000), -1);
    TzvlTimer* A = Make(300, "a");
    EXPECT_EQ(NextTimerWait(2000), -1);  // disabled
    A->SetEnabled(true);
    EXPECT_EQ(NextTimerWait(2000), 300);
    EXPECT_EQ(NextTimerWait(300), -1);  // due exactly at the limit is not before it
    EXPECT_EQ(NextTimerWait(200), -1);
    zvl::TestClock::Advance(400);
    // An alarm 100 ms overdue gives 0, not a negative wait, which would look like the -1 for
    // "none".
    EXPECT_EQ(NextTimerWait(2000), 0);
    // A new interval counts from now, so the overdue alarm is dropped.
    A->SetInterval(1000);
    EXPECT_EQ(NextTimerWait(2000), 1000);
    A->SetEnabled(true);  // already on: keeps the alarm
    EXPECT_EQ(NextTimerWait(2000), 1000);
    zvl::TestClock::Advance(100);
    // Without the reset 900 ms would be left.
    A->ResetTimer();
    EXPECT_EQ(NextTimerWait(2000), 1000);
}

TEST_F(Timers, MillisecondTickFollowsTheClock)
{
    std::int32_t T0 = MillisecondTick();
    zvl::TestClock::Advance(320);
    EXPECT_EQ(MillisecondTick() - T0, 320);
}
