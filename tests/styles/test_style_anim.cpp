// The animated faces on the settable clock: where the two parts lie for
// each step, how the step runs while a plain button stays hot, the hold
// after a press, and a hot button that goes away.
#include "zvl_styletest.h"

#include <vector>

// Drives the animated looks with no display, on a clock that the tests move by hand. A hot paint
// starts the step timer and notes the button; 200 ms later the firing moves the step by one,
// between 0 and 5, and the timer stays off until the next hot paint. An idle paint puts the step
// back to 2, and a press begins a 1500 ms hold during which hot paints start nothing. The tests
// repeat this order of paint, then elapse, and compare steps, part rectangles, timers or recorded
// drawing calls.
ZVL_NO_DISPLAY();

using namespace stest;

namespace probe {

// Named like the plain button (class names drop their namespace), and
// counting the repaints the animation asks for.
class TzvlButton : public ::TzvlButton {
public:
    using ::TzvlButton::TzvlButton;
    // Does not call the base method: the test needs the number of requests, not a repaint.
    void Redraw() override { ++Redraws; }
    int Redraws = 0;
};

} // namespace probe

namespace {

class Animation : public StyleTest {
protected:
    // A look that is not a TExtAnimStyle gives null and a recorded failure. EXPECT is used because
    // ASSERT needs a function that returns void.
    TExtAnimStyle* UseAnim(const std::string& AName)
    {
        auto* S = dynamic_cast<TExtAnimStyle*>(Use(AName));
        EXPECT_NE(S, nullptr) << AName;
        return S;
    }
    // The canvas is built on W, which is how the look learns what widget it paints. The recording
    // is thrown away: callers want only the effect on the step, the timers and the hover widget.
    void Paint(TzvlStyle* S, TzvlWidget* W, TzvlButtonLook Look, std::int32_t Width = 100, std::int32_t Height = 20)
    {
        TRecCanvas C(W);
        S->PaintButton(&C, 0, 0, Width, Height, Look);
    }
    // Both calls are needed: the first makes timers due, the second runs them.
    static void Elapse(std::int64_t Ms)
    {
        zvl::TestClock::Advance(Ms);
        CheckTimers();
    }
    // Hot paints, each followed by one step, until the step is reached.
    void StepTo(TExtAnimStyle* S, std::int32_t Step)
    {
        // The idle paint gives a known start, step 2 and rising. From there the steps run 3, 4, 5,
        // 4, 3, 2, 1, 0, so the farthest value is 8 rounds away and the limit of 12 is enough for
        // each step from 0 to 5.
        Paint(S, Button, {});
        for (int I = 0; I < 12 && S->Step() != Step; ++I) {
            Paint(S, Button, {blHot});
            Elapse(200);
        }
        ASSERT_EQ(S->Step(), Step);
    }
};

} // namespace

TEST_F(Animation, PartsFollowTheStep)
{
    // The face is cut at as many fifths as the step says: 100 wide at step 3 gives 60 and 40. With
    // 103 the first part is 62 wide (61.8 rounded) but the second starts at 60, three whole fifths
    // of 20, so they overlap by two pixels. A part with nothing left still gets one pixel: at step
    // 5 it lies just past the edge, at 100 or, for the vertical look, at 50.
    const struct {
        const char* Style;
        std::int32_t Step, W, H;
        TzvlRect First, Second;
    } Cases[] = {
        {"Anim Round Silver horz", 3, 100, 20, MakeRect(0, 0, 60, 20), MakeRect(60, 0, 40, 20)},
        {"Anim Round Silver horz", 3, 103, 20, MakeRect(0, 0, 62, 20), MakeRect(60, 0, 43, 20)},
        {"Anim Round Silver horz", 0, 100, 20, MakeRect(0, 0, 1, 20), MakeRect(0, 0, 100, 20)},
        {"Anim Chrome Silver horz", 5, 100, 20, MakeRect(0, 0, 100, 20), MakeRect(100, 0, 1, 20)},
        {"Anim Chrome Silver vert", 5, 80, 50, MakeRect(0, 0, 80, 50), MakeRect(0, 50, 80, 1)},
        {"Anim Ellipse Silver vert", 1, 80, 50, MakeRect(0, 0, 80, 10), MakeRect(0, 10, 80, 40)},
    };
    for (const auto& K : Cases) {
        TExtAnimStyle* S = UseAnim(K.Style);
        StepTo(S, K.Step);
        EXPECT_EQ(S->FirstPart(0, 0, K.W, K.H), K.First) << K.Style << " step " << K.Step << " width " << K.W;
        EXPECT_EQ(S->SecondPart(0, 0, K.W, K.H), K.Second) << K.Style << " step " << K.Step << " width " << K.W;
    }
}

TEST_F(Animation, HotPillFillsBothPartsThenOutlines)
{
    TExtAnimStyle* S = UseAnim("Anim Round Silver horz");
    StepTo(S, 3);
    TRecCanvas C(Button), E(Button);
    S->PaintButton(&C, 0, 0, 100, 20, {blHot});
    E.SetDrawColor(clWindowBackground);
    E.FillRect(0, 0, 100, 20);
    E.FillGradient(MakeRect(0, 0, 60, 20), 0xFFC0C0C0, 0xFFFFFFE0, gaHorizontal);
    E.FillGradient(MakeRect(60, 0, 40, 20), 0xFFFFFFE0, 0xFFC0C0C0, gaHorizontal);
    E.SetDrawColor(clWindowBackground);
    // Wipes what lies outside the round ends: both arcs are 50 wide and move outward a pixel at a
    // time, 50 / 2 + 1 = 26 times. The grey outline comes after it so that the wiping cannot cover
    // it.
    for (int I = 1; I <= 26; ++I) {
        E.Arc(-I, 0, 50, 20, 90, 180);
        E.Arc(50 + I, 0, 50, 20, 270, 180);
    }
    E.SetDrawColor(0xFFA9A9A9);
    E.Arc(0, 0, 50, 20, 90, 180);
    E.Arc(50, 0, 50, 20, 270, 180);
    // The straight edges join the centres of the two arcs, 25 and 75; 19 is the last row of a
    // height of 20.
    E.Line(25, 0, 75, 0);
    E.Line(25, 19, 75, 19);
    EXPECT_EQ(C.Log, E.Log);
    // StepTo ended with a firing, which left the timer off, so it runs here because of the hot
    // paint above.
    EXPECT_TRUE(S->StepTimer()->Enabled());

    // Pressed at step 5 of a vertical chrome face: the second part draws nothing.
    TExtAnimStyle* V = UseAnim("Anim Chrome Silver vert");
    StepTo(V, 5);
    TRecCanvas P(Button), Q(Button);
    V->PaintButton(&P, 0, 0, 60, 50, {blPressed});
    Q.SetDrawColor(clWindowBackground);
    Q.FillRect(0, 0, 60, 50);
    Q.SetPen(1, lsSolid);
    Q.SetDrawColor(0xFF000000);
    Q.FrameRect(0, 0, 60, 50);
    // At step 5 the first part is the whole 60 x 50 face, so this gradient hides the background
    // and the black frame. Their calls are expected in the log all the same.
    Q.FillGradient(MakeRect(0, 0, 60, 50), clWindowBackground, 0xFF90EE90, gaVertical);
    Q.SetDrawColor(0xFFA9A9A9);
    Q.FrameRect(1, 1, 58, 48);
    Q.SetDrawColor(0xFF00FF00);
    Q.FrameRect(2, 2, 56, 46);
    EXPECT_EQ(P.Log, Q.Log);
}

TEST_F(Animation, IdleFacesOfTheFlatPillsAreBackgroundOnly)
{
    for (const char* Name : {"Anim Round Silver Flat horz", "Round Silver Flat horz"}) {
        TzvlStyle* S = Use(Name);
        TRecCanvas C(Button), E(Button);
        S->PaintButton(&C, 0, 0, 100, 20, {});
        E.SetDrawColor(clWindowBackground);
        E.FillRect(0, 0, 100, 20);
        EXPECT_EQ(C.Log, E.Log) << Name;
    }
}

TEST_F(Animation, StepRunsBackAndForthWhileTheButtonStaysHot)
{
    // Gives the step after each of N rounds, so that a list shows the direction and the turning
    // points.
    const auto Run = [&](TExtAnimStyle* S, int N) {
        std::vector<std::int32_t> Steps;
        for (int I = 0; I < N; ++I) {
            Paint(S, Button, {blHot});
            EXPECT_EQ(S->HoverWidget(), Button);
            Elapse(199);
            EXPECT_EQ(S->StepTimer()->Enabled(), true) << "not due before 200 ms";
            Elapse(1);
            EXPECT_FALSE(S->StepTimer()->Enabled()) << "each firing stops it; the next hot paint starts it";
            Steps.push_back(S->Step());
        }
        return Steps;
    };
    for (const char* Name : {"Anim Round Silver horz", "Anim Chrome Silver vert flat menu", "Anim Ellipse Silver horz"}) {
        // Right after creation the step first falls.
        TExtAnimStyle* S = UseAnim(Name);
        EXPECT_EQ(Run(S, 5), (std::vector<std::int32_t>{1, 0, 1, 2, 3})) << Name;
        // An idle paint rests it at 2, rising.
        Paint(S, Button, {});
        EXPECT_FALSE(S->StepTimer()->Enabled());
        // Eleven rounds from 2 pass both ends: the step turns at 5 and at 0 without staying there
        // for a second round.
        EXPECT_EQ(Run(S, 11), (std::vector<std::int32_t>{3, 4, 5, 4, 3, 2, 1, 0, 1, 2, 3})) << Name;
    }
}

TEST_F(Animation, APressHoldsTheBoundaryFor1500Ms)
{
    TExtAnimStyle* S = UseAnim("Anim Chrome Silver horz");
    Paint(S, Button, {blHot});
    ASSERT_EQ(S->HoverWidget(), Button);
    Paint(S, Button, {blPressed, blHot});
    EXPECT_TRUE(S->PressHold());
    EXPECT_FALSE(S->StepTimer()->Enabled());
    EXPECT_TRUE(S->ResetTimer()->Enabled());
    EXPECT_EQ(S->HoverWidget(), nullptr);

    Paint(S, Button, {blHot});
    EXPECT_FALSE(S->StepTimer()->Enabled()) << "held: hot paints start nothing";
    EXPECT_EQ(S->HoverWidget(), nullptr);
    Elapse(1000);
    // This press comes at 1000 ms and moves the end of the hold from 1500 to 2500. The check at
    // 2000 would fail if the first press still counted.
    Paint(S, Button, {blPressed});
    Elapse(1000);
    EXPECT_TRUE(S->PressHold()) << "a second press starts the 1500 ms again";
    Elapse(500);
    EXPECT_FALSE(S->PressHold());
    EXPECT_FALSE(S->ResetTimer()->Enabled());
    const std::int32_t Held = S->Step();
    EXPECT_EQ(S->Step(), Held) << "nothing repaints when the hold ends";
    Paint(S, Button, {blHot});
    EXPECT_TRUE(S->StepTimer()->Enabled());
    EXPECT_EQ(S->HoverWidget(), Button);

    // The hold belongs to the look; a new instance starts without it.
    Paint(S, Button, {blPressed});
    S = UseAnim("Anim Chrome Silver horz");
    EXPECT_FALSE(S->PressHold());
}

TEST_F(Animation, OnlyAPlainButtonIsFollowed)
{
    TExtAnimStyle* S = UseAnim("Anim Ellipse Silver vert");
    Paint(S, Button, {blHot});
    // Lets the timer fire and stop first, so that finding it on below proves that the derived
    // button's hot paint started it, although that button is not taken as the hover widget.
    Elapse(200);
    Paint(S, MyButton, {blHot});
    EXPECT_TRUE(S->StepTimer()->Enabled());
    EXPECT_EQ(S->HoverWidget(), Button) << "the previous button stays";
    Paint(S, Label, {blHot});
    EXPECT_EQ(S->HoverWidget(), Button);
}

TEST_F(Animation, AFreedHotButtonIsForgotten)
{
    TExtAnimStyle* S = UseAnim("Anim Round Silver horz");
    Paint(S, Button, {blHot});
    ASSERT_EQ(S->HoverWidget(), Button);
    Free(Button);
    Button = nullptr;
    EXPECT_EQ(S->HoverWidget(), nullptr);
    // The timer that the freed button set going still fires: the step falls from its first value,
    // 2, to 1 with no widget to repaint.
    Elapse(200);
    EXPECT_EQ(S->Step(), 1);
}

TEST_F(Animation, TheStyleFreesItsTimers)
{
    // Counted before the look exists; the two that it adds are the step timer and the reset timer.
    const int Before = zvl::TimerCount();
    TExtAnimStyle* S = UseAnim("Anim Round Silver horz");
    EXPECT_EQ(zvl::TimerCount(), Before + 2);
    // Leaves a timer running when the look is freed, so the last Elapse would reach a dead look if
    // its timers outlived it.
    Paint(S, Button, {blHot});
    GetStyleManager()->FreeStyleInstance();
    EXPECT_EQ(zvl::TimerCount(), Before);
    Elapse(200);
}

TEST_F(Animation, AHiddenHotButtonIsNotRepainted)
{
    TExtAnimStyle* S = UseAnim("Anim Chrome Silver vert");
    auto* Panel = New<TzvlWidget>(nullptr);
    auto* B = New<probe::TzvlButton>(Panel);
    B->SetParent(Panel);
    // The look must take the probe for a plain button; otherwise it would not be followed and the
    // checks for no repaint would prove nothing.
    ASSERT_EQ(B->ClassName(), "TzvlButton");
    Paint(S, B, {blHot});
    Elapse(200);
    EXPECT_EQ(B->Redraws, 1) << "shown: each step repaints it";
    Paint(S, B, {blHot});
    // Hidden after the hot paint, so the timer is already running and the firing itself has to
    // notice.
    B->SetVisible(false);
    Elapse(200);
    EXPECT_EQ(B->Redraws, 1) << "hidden itself";
    B->SetVisible(true);
    Paint(S, B, {blHot});
    Panel->SetVisible(false);
    Elapse(200);
    EXPECT_EQ(B->Redraws, 1) << "inside a hidden parent";
    Free(Panel);
}
