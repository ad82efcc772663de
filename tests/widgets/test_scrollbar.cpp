// The scroll bar on the private X server: silent setters, the user's steps
// and OnScroll, slider geometry, held buttons and track with their repeat
// on the test clock, slider dragging with real input, pixels of one state,
// lifetime with a running timer, and the published table.
#include "rtl_clock.h"
#include "zvl_form.h"
#include "zvl_messages.h"
#include "zvl_scrollbar.h"
#include "zvl_timers.h"
#include "../x11/zvl_apptest.h"
#include "zvl_xtest.h"
#include "zvl_xvfb.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <string>
#include <vector>

// Drives a scroll bar in two ways: messages handed straight to it, whose effect is checked on the
// next line, and real pointer and button events, which the bar sees once Pump has run the
// application loop. The fixture builds a form with one bar and collects every OnScroll position in
// Scrolls, so a test can compare the whole history of reports with what it did. Tests of repeat
// timing call FreezeClock before the press and then move time with Elapse. Range puts the bar into
// a known state, including the slider, which does not follow the values by itself.
ZVL_USE_XVFB();

namespace {

// The style stays "auto", the built-in Win2000 style.
::testing::Environment* const AppEnv = ::testing::AddGlobalTestEnvironment(new apptest::AppEnvironment);

using zvltest::WaitFor;

// One turn of the application loop, waiting up to 20 ms for a message. Real input, drawing and due
// timers make progress in such turns, so tests call it directly or hand it to WaitFor.
void Pump() { zvlApplication()->WaitWindowMessage(20); }

// Passes the message directly to the target without the X server, so the caller can check the
// result without a Pump. The pointer itself stays where it was.
void Send(TObject* Target, std::int32_t Code, const TzvlMsgParams& P)
{
    SendMessage(nullptr, Target, Code, P);
}

// X and Y are in the coordinates of the receiving widget. The default is a press or release of
// button 1; a wheel message passes 0 buttons and its number of notches as Delta.
TzvlMsgParams MouseP(std::int32_t X, std::int32_t Y, std::uint16_t Buttons = 1, std::int32_t Delta = 0)
{
    TzvlMsgParams P;
    P.Mouse.X = X;
    P.Mouse.Y = Y;
    P.Mouse.Buttons = Buttons;
    P.Mouse.Delta = Delta;
    return P;
}

// A shown form with a vertical bar 16 wide and 200 long: a 168-pixel track.
class ScrollBarTest : public ::testing::Test {
protected:
    // The four-argument SetPosition places a window, while the one-argument form used elsewhere
    // sets the bar's value. The form owns the bar, so freeing F frees B too.
    void SetUp() override
    {
        F = New<TzvlForm>(nullptr);
        F->SetWindowPosition(wpUser);
        F->SetPosition(100, 100, 300, 300);
        B = New<TzvlScrollBar>(F);
        B->SetPosition(10, 10, 16, 200);
        B->OnScroll = [this](TObject*, std::int32_t Pos) { Scrolls.push_back(Pos); };
    }
    void TearDown() override
    {
        // A test can end, also through a failed ASSERT, with the button still down on the server.
        // It is released here so that the next test does not start with a held button.
        zvltest::ReleaseButton(Client.Dpy(), 1);
        // Goes back to the real clock, since a frozen one would stay in force for the tests that
        // follow.
        zvl::SetClock(nullptr);
        Free(F);
        zvlApplication()->SetMainForm(nullptr);
        for (int I = 0; I < 3; ++I) Pump();
    }

    bool Viewable(TzvlX11Window* W) const
    {
        // The window is checked first, so the handle is not used before a native window exists.
        return W->HasNativeWindow() && zvltest::Mapped(Client.Dpy(), W->WinHandle());
    }
    void Show()
    {
        F->Show();
        // Showing is asynchronous under X: the server must have mapped the bar before real input
        // can reach it or its pixels can be read.
        ASSERT_TRUE(WaitFor([&] { return Viewable(B); }, Pump));
    }
    void Range(std::int32_t Min, std::int32_t Max, std::int32_t Pos, double Size = 0.5)
    {
        // Min is set while the old Max still holds, and SetMin cuts its argument to Max. The new
        // Min must therefore not lie above the Max left by the call before. The position comes
        // after both limits because it is cut to them.
        B->SetMin(Min);
        B->SetMax(Max);
        B->SetPosition(Pos);
        B->SetSliderSize(Size);
        // The setters leave the slider where it was; without this call its length and offset would
        // still belong to the old values.
        B->RefreshSlider();
    }
    // From here on time moves only when a test says so.
    void FreezeClock()
    {
        // The test clock starts at the present time, before it is installed, so that time does not
        // jump for timers already running.
        zvl::TestClock::Set(zvl::NowMs());
        zvl::SetClock(zvl::TestClock::Read);
    }
    void Elapse(std::int64_t Ms)
    {
        // The jump alone fires nothing; the timer is served in the Pump that follows. Tests
        // advance to just before and then exactly onto a due time to pin down the interval.
        zvl::TestClock::Advance(Ms);
        Pump();
    }
    void PointerAt(std::int32_t X, std::int32_t Y)
    {
        // Takes bar coordinates, also ones outside the bar such as Y = -50 during a drag. The
        // pointer is moved on the server, so the bar learns of it in a later Pump.
        const TPoint P = B->TranslateToScreen(B, TPoint{X, Y});
        zvltest::MovePointer(Client.Dpy(), P.X, P.Y);
    }
    std::uint32_t Pixel(std::int32_t X, std::int32_t Y)
    {
        Pump();  // flushes what the bar drew
        return zvltest::ReadPixel(Client.Dpy(), B->WinHandle(), X, Y);
    }

    zvltest::XClient Client;
    TzvlForm* F = nullptr;
    TzvlScrollBar* B = nullptr;
    // Positions passed to OnScroll, in order of arrival. A report that repeats the old position is
    // kept as well.
    std::vector<std::int32_t> Scrolls;
};

TEST(ScrollBarTable, OnlyAlignIsPublishedBesideTheComponentProperties)
{
    struct {
        const char* Name;
        const char* Type;
        std::int32_t Default;
        bool Stored;
    } Expected[] = {{"Name", "TComponentName", zvl::NoDefault, false}, {"Tag", "Int64", 0, true},
                    {"HelpContext", "THelpContext", 0, true},           {"HelpKeyword", "TzvlString", zvl::NoDefault, true},
                    {"HelpType", "THelpType", htKeyword, true},         {"Align", "TAlign", alNone, true}};
    const zvl::TClassInfo& C = TzvlScrollBar::StaticClassInfo();
    auto* B = New<TzvlScrollBar>(nullptr);
    // An ASSERT, because the loop below indexes both lists up to 6.
    ASSERT_EQ(C.PropertyCount(), 6);
    for (int I = 0; I < 6; ++I) {
        const zvl::TPropInfo* P = C.Properties()[static_cast<std::size_t>(I)];
        EXPECT_EQ(P->Name(), Expected[I].Name);
        EXPECT_EQ(P->TypeName(), Expected[I].Type) << P->Name();
        EXPECT_EQ(P->DefaultValue(), Expected[I].Default) << P->Name();
        // Whether a property is stored is asked of an instance, which is why a bar is created
        // although the table is static.
        EXPECT_EQ(P->IsStored(B), Expected[I].Stored) << P->Name();
    }
    // The name is written in lower case on purpose: the lookup must find Align regardless of case.
    zvl::SetEnumProp(B, "align", "alRight");
    EXPECT_EQ(B->Align(), alRight);
    Free(B);
}

TEST_F(ScrollBarTest, SettersKeepThePositionInRangeAndStaySilent)
{
    EXPECT_EQ(B->Min(), 0);
    EXPECT_EQ(B->Max(), 100);
    EXPECT_EQ(B->Position(), 10);
    using TSetter = void (*)(TzvlScrollBar*, std::int32_t);
    // Captureless lambdas convert to plain function pointers, so one table can hold calls to three
    // different setters.
    const TSetter SetMax = [](TzvlScrollBar* S, std::int32_t V) { S->SetMax(V); };
    const TSetter SetMin = [](TzvlScrollBar* S, std::int32_t V) { S->SetMin(V); };
    const TSetter SetPos = [](TzvlScrollBar* S, std::int32_t V) { S->SetPosition(V); };
    struct {
        TSetter Set;
        std::int32_t Value, Min, Max, Pos;
    } Cases[] = {
        {SetMax, -5, 0, 0, 0},      {SetMax, 100, 0, 100, 0}, {SetMin, 200, 100, 100, 100},
        {SetMin, 20, 20, 100, 100}, {SetPos, -3, 20, 100, 20}, {SetPos, 500, 20, 100, 100},
    };
    // The cases run on one bar and build on each other. Max = -5 is cut to Min, 0, and pulls the
    // position from 10 down to 0; widening Max to 100 leaves it at 0. Min = 200 is then cut to
    // Max, 100, and pushes the position up to 100, where it stays when Min falls to 20.
    for (const auto& C : Cases) {
        C.Set(B, C.Value);
        EXPECT_EQ(B->Min(), C.Min) << C.Value;
        EXPECT_EQ(B->Max(), C.Max) << C.Value;
        EXPECT_EQ(B->Position(), C.Pos) << C.Value;
    }
    EXPECT_TRUE(Scrolls.empty());
}

TEST_F(ScrollBarTest, UserStepsReportThePositionEvenAtALimit)
{
    Show();
    Range(0, 50, 0);
    B->SetScrollStep(2);
    B->SetPageSize(7);
    // The up button at Min: nothing moves, the owner still hears of it.
    Send(B, ZVL_MSG_MOUSEDOWN, MouseP(8, 8));
    Send(B, ZVL_MSG_MOUSEUP, MouseP(8, 8));
    // Three notches of step 2 add 6 in one go and give one report, not three.
    Send(B, ZVL_MSG_SCROLL, MouseP(8, 100, 0, 3));
    Send(B, ZVL_MSG_MOUSEDOWN, MouseP(8, 190));
    Send(B, ZVL_MSG_MOUSEUP, MouseP(8, 190));
    // Below the slider (offset 0, 84 long): a page forward.
    Send(B, ZVL_MSG_MOUSEDOWN, MouseP(8, 150));
    Send(B, ZVL_MSG_MOUSEUP, MouseP(8, 150));
    B->PageBack();
    // One entry for each action: 0 from the up button at Min, 0 + 3 * 2 = 6 from the wheel, 6 + 2
    // = 8 from the down button, 8 + 7 = 15 from the page, and 15 - 7 = 8 from PageBack, which
    // reports as a user step although code calls it.
    EXPECT_EQ(Scrolls, (std::vector<std::int32_t>{0, 6, 8, 15, 8}));
    EXPECT_EQ(B->PressedPart(), TzvlScrollBar::ppNone);
    EXPECT_FALSE(B->RepeatTimer()->Enabled());
}

TEST_F(ScrollBarTest, TheSliderIsPlacedFromTheValuesOnlyWhenRefreshed)
{
    Show();
    struct {
        std::int32_t Length;  // of the bar: the track is 32 shorter
        double Size;
        std::int32_t Min, Max, Pos;
        std::int32_t SliderLength, SliderOffset;
    } Cases[] = {
        {62, 0.1, 0, 100, 0, 20, 0},   {47, 0.1, 0, 100, 0, 15, 0},   {200, 0.5, 5, 5, 5, 84, 0},
        {132, 0.2, 0, 100, 50, 20, 40}, {132, 1.5, 0, 100, 50, 100, 0}, {200, 0.5, -10, 10, 10, 84, 84},
    };
    // The slider gets its share of the track, but at least 20 pixels and at most the whole track:
    // length 62 leaves 30, whose tenth is raised to 20, and length 47 leaves 15, so 15 is used.
    // The offset is the position's share of the room left over: track 100, slider 20, room 80,
    // half of it 40. With Min equal to Max there is nothing to divide by and the offset is 0. A
    // size of 1.5 acts as 1.
    for (const auto& C : Cases) {
        B->SetPosition(10, 10, 16, C.Length);
        Range(C.Min, C.Max, C.Pos, C.Size);
        EXPECT_EQ(B->SliderLength(), C.SliderLength) << C.Length << " " << C.Size;
        EXPECT_EQ(B->SliderOffset(), C.SliderOffset) << C.Length << " " << C.Size;
    }
    EXPECT_EQ(B->SliderSize(), 0.5);

    B->SetPosition(10, 10, 16, 200);
    Range(0, 100, 0);
    B->SetPosition(50);
    // The value is 50 by now, yet the slider stays at 0 until RefreshSlider places it at half of
    // its 84 pixels of room.
    EXPECT_EQ(B->SliderOffset(), 0);
    B->RefreshSlider();
    EXPECT_EQ(B->SliderOffset(), 42);
    EXPECT_TRUE(Scrolls.empty());
}

TEST_F(ScrollBarTest, AHorizontalBarMeasuresAndHitsAlongItsWidth)
{
    B->SetOrientation(orHorizontal);
    B->SetPosition(10, 10, 200, 16);
    Show();
    Range(0, 100, 50);
    EXPECT_EQ(B->SliderLength(), 84);
    EXPECT_EQ(B->SliderOffset(), 42);
    struct {
        std::int32_t X;
        TzvlScrollBar::TPressedPart Part;
        std::int32_t Pos;
    } Presses[] = {{192, TzvlScrollBar::ppEndButton, 51}, {3, TzvlScrollBar::ppStartButton, 50},
                   {30, TzvlScrollBar::ppPageBack, 45}, {16 + 39 + 20, TzvlScrollBar::ppSlider, 45}};
    // The presses follow one another on the same bar, with step 1 and page 5 by default: 50, 51,
    // 50, 45. At 45 the slider begins 37 pixels into the track and covers the last press, 59
    // pixels in; taking hold of it does not change the position.
    for (const auto& P : Presses) {
        Send(B, ZVL_MSG_MOUSEDOWN, MouseP(P.X, 8));
        EXPECT_EQ(B->PressedPart(), P.Part) << P.X;
        EXPECT_EQ(B->Position(), P.Pos) << P.X;
        Send(B, ZVL_MSG_MOUSEUP, MouseP(P.X, 8));
    }
}

TEST_F(ScrollBarTest, AHeldEndButtonRepeatsAfter300AndThenEvery25Milliseconds)
{
    Show();
    Range(0, 8, 0);
    FreezeClock();
    // The button at the far end covers 184 to 199 of the 200 pixels. The clock is frozen before
    // the press, so the first delay is counted from a known time.
    PointerAt(8, 192);
    zvltest::PressButton(Client.Dpy(), 1);
    // The first step comes with the press itself, not with the timer.
    ASSERT_TRUE(WaitFor([&] { return B->Position() == 1; }, Pump));
    Elapse(299);
    EXPECT_EQ(B->Position(), 1);
    Elapse(1);
    EXPECT_EQ(B->Position(), 2);
    // After the first delay the interval is 25 ms: nothing at 24, one step at 25. The steps 3 to 8
    // use up the range.
    for (std::int32_t Expect = 3; Expect <= 8; ++Expect) {
        Elapse(24);
        EXPECT_EQ(B->Position(), Expect - 1);
        Elapse(1);
        EXPECT_EQ(B->Position(), Expect);
    }
    // At Max the timer stops, though the button is still held.
    EXPECT_FALSE(B->RepeatTimer()->Enabled());
    // Further time must add no report, although a click at the limit would give one.
    Elapse(200);
    EXPECT_EQ(Scrolls, (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 8}));
    zvltest::ReleaseButton(Client.Dpy(), 1);
    ASSERT_TRUE(WaitFor([&] { return B->PressedPart() == TzvlScrollBar::ppNone; }, Pump));
}

TEST_F(ScrollBarTest, ArrowRepeatPausesWhileThePointerIsOffTheButton)
{
    Show();
    Range(0, 100, 50);
    FreezeClock();
    PointerAt(8, 8);
    zvltest::PressButton(Client.Dpy(), 1);
    ASSERT_TRUE(WaitFor([&] { return B->Position() == 49; }, Pump));
    // The button's outermost pixel row does not count as on it.
    PointerAt(8, 15);
    for (int I = 0; I < 3; ++I) Pump();
    // Both the first delay and a repeat interval pass without a step, but the timer keeps running,
    // so the repeat can go on when the pointer returns.
    Elapse(300);
    Elapse(25);
    EXPECT_EQ(B->Position(), 49);
    EXPECT_TRUE(B->RepeatTimer()->Enabled());
    // One pixel further in, the pointer is on the button again and the next interval steps without
    // a new first delay.
    PointerAt(8, 14);
    for (int I = 0; I < 3; ++I) Pump();
    Elapse(25);
    EXPECT_EQ(B->Position(), 48);
}

TEST_F(ScrollBarTest, AHeldTrackPagesEvery50MillisecondsUntilTheSliderReachesThePointer)
{
    Show();
    Range(0, 100, 0, 0.1);
    B->SetPageSize(10);
    FreezeClock();
    // 100 pixels into the track; the slider is 20 long on 148 pixels of room.
    PointerAt(8, 16 + 100);
    zvltest::PressButton(Client.Dpy(), 1);
    ASSERT_TRUE(WaitFor([&] { return B->Position() == 10; }, Pump));
    EXPECT_EQ(B->PressedPart(), TzvlScrollBar::ppPageForward);
    Elapse(300);
    EXPECT_EQ(B->Position(), 20);
    // Paging goes on while the slider ends before pixel 100 of the track. At 50 it covers 74 to
    // 93, so one more page follows; at 60 the offset is 148 * 0.6, cut to 88, and it covers 88 to
    // 107.
    for (std::int32_t Expect : {30, 40, 50, 60}) {
        Elapse(50);
        EXPECT_EQ(B->Position(), Expect);
    }
    // Now the slider (offset 88) covers the pointer: paging stops.
    Elapse(50);
    EXPECT_EQ(B->Position(), 60);
    EXPECT_FALSE(B->RepeatTimer()->Enabled());
    EXPECT_EQ(B->SliderOffset(), 88);
}

TEST_F(ScrollBarTest, DraggingMovesTheSliderByPixelsAndThePositionInJumps)
{
    Show();
    Range(0, 1000, 0);
    // Takes hold of the slider 40 pixels from its start. That distance is kept during the drag, so
    // the offset is Y - 56 within 0 to 84.
    PointerAt(8, 16 + 40);
    zvltest::PressButton(Client.Dpy(), 1);
    ASSERT_TRUE(WaitFor([&] { return B->PressedPart() == TzvlScrollBar::ppSlider; }, Pump));
    struct {
        std::int32_t Y, Offset, Pos;
    } Steps[] = {{57, 1, 11}, {58, 2, 23}, {100, 44, 523}, {400, 84, 1000}, {-50, 0, 0}};
    // The position is worked out from the offset and cut to a whole number: offset 1 gives 1000 /
    // 84 = 11 and offset 44 gives 523. Y = 400 and Y = -50 are held at the ends of the track and
    // reach Max and Min exactly.
    for (const auto& S : Steps) {
        PointerAt(8, S.Y);
        ASSERT_TRUE(WaitFor([&] { return B->SliderOffset() == S.Offset; }, Pump)) << S.Y;
        EXPECT_EQ(B->Position(), S.Pos) << S.Y;
    }
    // One report for each move and none for the press, which changed no value.
    EXPECT_EQ(Scrolls, (std::vector<std::int32_t>{11, 23, 523, 1000, 0}));
    zvltest::ReleaseButton(Client.Dpy(), 1);
    ASSERT_TRUE(WaitFor([&] { return B->PressedPart() == TzvlScrollBar::ppNone; }, Pump));
}

TEST_F(ScrollBarTest, PaintsTrackSliderAndThePressedPageInTheStyleColours)
{
    Show();
    Range(0, 100, 50);
    for (int I = 0; I < 3; ++I) Pump();
    // The mask drops the top byte of the resolved colour, leaving the three colour bytes to
    // compare with the pixel.
    const std::uint32_t Track = ResolveColor(clScrollBar) & 0xFFFFFF;
    const std::uint32_t Face = ResolveColor(clButtonFace) & 0xFFFFFF;
    const std::uint32_t Shade = ResolveColor(clShadow1) & 0xFFFFFF;
    // The slider: 84 long at offset 42 of the track that starts at 16.
    EXPECT_EQ(Pixel(8, 16 + 20), Track);
    EXPECT_EQ(Pixel(8, 16 + 41), Track);
    EXPECT_EQ(Pixel(4, 16 + 42 + 40), Face);
    EXPECT_EQ(Pixel(8, 16 + 42 + 84 + 5), Track);
    Send(B, ZVL_MSG_MOUSEDOWN, MouseP(8, 16 + 160));
    EXPECT_EQ(B->PressedPart(), TzvlScrollBar::ppPageForward);
    // The press also paged, so the slider has left offset 42 and its offset is read again. The
    // shade fills the pressed side of the track, from the slider's end on; the side before the
    // slider keeps the track colour.
    EXPECT_EQ(Pixel(8, 16 + B->SliderOffset() + 84 + 2), Shade);
    EXPECT_EQ(Pixel(8, 16 + B->SliderOffset() - 2), Track);
    Send(B, ZVL_MSG_MOUSEUP, MouseP(8, 16 + 160));
    EXPECT_EQ(Pixel(8, 16 + B->SliderOffset() + 84 + 2), Track);
}

TEST_F(ScrollBarTest, ABarFreedWhileRepeatingOrFromItsOwnOnScrollLeavesNothingBehind)
{
    Show();
    FreezeClock();
    // Counted while the bar exists, so its own repeat timer is included and the number must fall
    // by one once the bar is gone.
    const int Timers = zvl::TimerCount();
    Send(B, ZVL_MSG_MOUSEDOWN, MouseP(8, 192));
    ASSERT_TRUE(B->RepeatTimer()->Enabled());
    Free(B);
    // Longer than the first delay: a timer that outlived the bar would fire here into freed
    // memory.
    Elapse(400);
    EXPECT_EQ(zvl::TimerCount(), Timers - 1);

    B = New<TzvlScrollBar>(F);
    B->SetPosition(10, 10, 16, 200);
    TComponentRef<TzvlScrollBar> Ref(B);
    // The bar is destroyed inside its own event, so the press handler must not touch the bar once
    // OnScroll returns. The reference above empties itself on destruction and shows that it
    // happened. B is stale from here on; TearDown frees the form alone.
    B->OnScroll = [&](TObject* S, std::int32_t) { Free(S); };
    Send(B, ZVL_MSG_MOUSEDOWN, MouseP(8, 192));
    EXPECT_FALSE(Ref);
    Elapse(400);
}

} // namespace
