// zvl_widgettest: widgets without a window system. The application exists
// but has no display (native calls do nothing), messages are sent by hand
// and time is the settable test clock.
#pragma once

#include "rtl_clock.h"
#include "zvl_form.h"
#include "zvl_messages.h"
#include "zvl_startup.h"
#include "zvl_timers.h"
#include "zvl_widget.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace wtest {

// No display, so nothing here reaches an X server even when one runs.
class NoDisplayEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        unsetenv("DISPLAY");
        zvl::Startup();
        zvl::SetClock(zvl::TestClock::Read);
        zvl::TestClock::Set(1000000);
    }
    void TearDown() override
    {
        zvl::Shutdown();
        zvl::SetClock(nullptr);
    }
};

inline void Send(TObject* Target, std::int32_t Code, const TzvlMsgParams& P = TzvlMsgParams())
{
    SendMessage(nullptr, Target, Code, P);
}

inline TzvlMsgParams Mouse(std::int32_t X, std::int32_t Y, std::uint16_t Buttons, TShiftState Shift = {})
{
    TzvlMsgParams P;
    P.Mouse.X = X;
    P.Mouse.Y = Y;
    P.Mouse.Buttons = Buttons;
    P.Mouse.ShiftState = Shift;
    return P;
}

inline TzvlMsgParams Key(TzvlKeyCode K, TShiftState Shift = {})
{
    TzvlMsgParams P;
    P.Keyboard.KeyCode = K;
    P.Keyboard.ShiftState = Shift;
    return P;
}

inline TzvlMsgParams Rect(std::int32_t L, std::int32_t T, std::int32_t W, std::int32_t H)
{
    TzvlMsgParams P;
    P.Rect.Init(L, T, W, H);
    return P;
}

// A left click: press and release at one point.
inline void Click(TzvlWidget* W, std::int32_t X = 2, std::int32_t Y = 2)
{
    Send(W, ZVL_MSG_MOUSEDOWN, Mouse(X, Y, 1));
    Send(W, ZVL_MSG_MOUSEUP, Mouse(X, Y, 1));
}

// Delivers the queue, then fires the timers due after Ms more milliseconds.
inline void Elapse(std::int64_t Ms)
{
    DeliverMessages();
    zvl::TestClock::Advance(Ms);
    CheckTimers();
    DeliverMessages();
}

inline TzvlWidget* MakeWidget(TComponent* Owner, std::int32_t L, std::int32_t T, std::int32_t W, std::int32_t H,
                              bool Focusable = false)
{
    auto* Wd = New<TzvlWidget>(Owner);
    Wd->SetPosition(L, T, W, H);
    Wd->SetFocusable(Focusable);
    return Wd;
}

} // namespace wtest

#define ZVL_NO_DISPLAY()                                                  \
    static ::testing::Environment* const zvl_nodisplay_environment_ =    \
        ::testing::AddGlobalTestEnvironment(new ::wtest::NoDisplayEnvironment)
