// The spin edit on the private X server: the up arrow held down with a real
// button press repeats as the replaceable clock advances, the release inside
// adds the last step, and keys typed into the edit commit on Enter.
#include "rtl_clock.h"
#include "zvl_form.h"
#include "zvl_spinedit.h"
#include "zvl_timers.h"
#include "zvl_xtest.h"
// Last: it brings Xlib and its macros.
#include "../x11/zvl_apptest.h"

#include <X11/keysym.h>

ZVL_USE_XVFB();
static ::testing::Environment* const AppEnv = ::testing::AddGlobalTestEnvironment(new apptest::AppEnvironment);

namespace {

using zvltest::WaitFor;

void Pump() { zvlApplication()->WaitWindowMessage(20); }

class SpinEditX11 : public ::testing::Test {
protected:
    void SetUp() override
    {
        zvl::TestClock::Set(zvl::NowMs());
        zvl::SetClock(zvl::TestClock::Read);
        F = New<TzvlForm>(nullptr);
        F->SetWindowPosition(wpUser);
        F->SetPosition(100, 100, 200, 60);
        S = New<TzvlSpinEdit>(F);
        S->SetPosition(10, 10, 100, 24);
        S->OnChange = [this](TObject*) { ++Changes; };
        F->Show();
        ASSERT_TRUE(WaitFor([&] { return Viewable(S->UpButton()) && Viewable(S->Edit()); }, Pump));
        XSetInputFocus(X.Dpy(), F->WinHandle(), RevertToParent, CurrentTime);
        X.Sync();
        ASSERT_TRUE(WaitFor([&] { return zvl::KeyboardFocusRoot() == F; }, Pump));
    }
    void TearDown() override
    {
        Free(F);
        zvl::SetClock(nullptr);
        zvlApplication()->SetMainForm(nullptr);
        for (int K = 0; K < 5; ++K) Pump();
    }
    bool Viewable(TzvlX11Window* W)
    {
        return zvltest::Mapped(X.Dpy(), W->WinHandle());
    }
    void PointAt(TzvlWidget* W)
    {
        const TPoint P = W->TranslateToScreen(W, TPoint{W->Width() / 2, W->Height() / 2});
        zvltest::MovePointer(X.Dpy(), P.X, P.Y);
    }
    // Several turns, so that every event the server has is handled.
    void Settle()
    {
        for (int K = 0; K < 5; ++K) Pump();
    }

    zvltest::XClient X;
    TzvlForm* F = nullptr;
    TzvlSpinEdit* S = nullptr;
    int Changes = 0;
};

TEST_F(SpinEditX11, AHeldArrowRepeatsOnTheClockAndTheReleaseAddsOneStep)
{
    PointAt(S->UpButton());
    zvltest::PressButton(X.Dpy(), 1);
    ASSERT_TRUE(WaitFor([&] { return S->UpPressed(); }, Pump));
    Settle();
    EXPECT_EQ(S->Value(), 0);  // the real clock does not move the repeat
    for (int Tick = 1; Tick <= 12; ++Tick) {
        zvl::TestClock::Advance(200);
        ASSERT_TRUE(WaitFor([&] { return Changes == Tick; }, Pump)) << Tick;
    }
    EXPECT_EQ(S->Value(), 21);  // eleven steps of 1, then one of 10
    EXPECT_EQ(S->Edit()->Text(), "21");
    zvltest::ReleaseButton(X.Dpy(), 1);
    ASSERT_TRUE(WaitFor([&] { return !S->UpPressed(); }, Pump));
    EXPECT_EQ(S->Value(), 22);
    zvl::TestClock::Advance(1000);
    Settle();
    EXPECT_EQ(S->Value(), 22);
}

TEST_F(SpinEditX11, TypedTextCommitsOnEnterAndOutOfRangeTextIsRestored)
{
    PointAt(S->Edit());
    zvltest::ClickButton(X.Dpy(), 1);
    ASSERT_TRUE(WaitFor([&] { return S->Edit()->Focused(); }, Pump));
    zvltest::TypeText(X.Dpy(), "77\n");
    ASSERT_TRUE(WaitFor([&] { return S->Value() == 77; }, Pump)) << S->Edit()->Text();
    EXPECT_EQ(Changes, 1);
    zvltest::TapKey(X.Dpy(), XK_End);
    zvltest::TypeText(X.Dpy(), "7");
    ASSERT_TRUE(WaitFor([&] { return S->Edit()->Text() == "777"; }, Pump)) << S->Edit()->Text();
    zvltest::TapKey(X.Dpy(), XK_Return);
    ASSERT_TRUE(WaitFor([&] { return S->Edit()->Text() == "77"; }, Pump)) << S->Edit()->Text();
    EXPECT_EQ(S->Value(), 77);
    EXPECT_EQ(Changes, 1);
    zvltest::TapKey(X.Dpy(), XK_Page_Up);
    ASSERT_TRUE(WaitFor([&] { return S->Value() == 100 && Changes == 2; }, Pump));
    EXPECT_FALSE(S->UpButton()->Enabled());
}

} // namespace
