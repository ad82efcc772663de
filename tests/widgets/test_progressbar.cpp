// The progress bar's range, share and caption without a display.
#include "zvl_progressbar.h"

#include "../core/zvl_widgettest.h"
#include "zvl_proptest.h"

#include <limits>

// Drives a bar through its setters and reads back the range, percentage, fill width and caption
// that result. The setters affect each other: a new Min or Max moves the opposite bound and the
// position when they conflict, so the order of calls decides the outcome. The fixture gives its
// tests a fresh form and bar, while the last test builds its own pair to check colours and a write
// by property name.
ZVL_NO_DISPLAY();

namespace {

constexpr std::int32_t IntMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t IntMax = std::numeric_limits<std::int32_t>::max();

class ProgressBar : public ::testing::Test {
protected:
    void TearDown() override { Free(Form); }
    // Must stay declared before Bar: members initialise in declaration order, and Bar is
    // constructed with Form as its owner.
    TzvlForm* Form = New<TzvlForm>(nullptr);
    TzvlProgressBar* Bar = New<TzvlProgressBar>(Form);
};

TEST_F(ProgressBar, BoundsKeepMinBelowMaxAndPullThePositionAlong)
{
    struct Case {
        const char* What;
        std::int32_t Min, Max, Position;  // set in this order
        std::int32_t ExpMin, ExpMax, ExpPosition;
    };
    // In "min above max", Min goes to 300 first, then Max 100 pulls it down to 99 and position 150
    // is cut to 100. In "extremes", no value lies below a Max of IntMin, so Min takes IntMin and
    // Max gives way to IntMin + 1.
    const Case Cases[] = {
        {"max at min", 0, 0, 0, -1, 0, 0},
        {"max below min", 10, 5, 7, 4, 5, 5},
        {"min at max", 100, 101, 100, 100, 101, 100},
        {"min above max", 300, 100, 150, 99, 100, 100},
        {"position below", 0, 100, -20, 0, 100, 0},
        {"extremes", IntMax, IntMin, 0, IntMin, IntMin + 1, IntMin + 1},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.What);
        auto* B = New<TzvlProgressBar>(Form);
        B->SetPosition(50);
        B->SetMin(C.Min);
        B->SetMax(C.Max);
        B->SetPosition(C.Position);
        EXPECT_EQ(B->Min(), C.ExpMin);
        EXPECT_EQ(B->Max(), C.ExpMax);
        EXPECT_EQ(B->Position(), C.ExpPosition);
        EXPECT_LT(B->Min(), B->Max());
    }
}

TEST_F(ProgressBar, AMinAboveThePositionCarriesItUp)
{
    Bar->SetPosition(10);
    Bar->SetMin(40);
    EXPECT_EQ(Bar->Position(), 40);
    // Max 20 falls below Min 40, so Min drops to 19 and the position comes down from 40 to 20.
    Bar->SetMax(20);
    EXPECT_EQ(Bar->Min(), 19);
    EXPECT_EQ(Bar->Position(), 20);
}

TEST_F(ProgressBar, TheFillIsTheRoundedShareFromMin)
{
    struct Case {
        std::int32_t Width, Min, Max, Position;
        std::int32_t Percent, Fill;
    };
    // The fill covers Width - 2 and follows the already rounded percentage, not the raw share: 1
    // of 200 is 0%, so the fill is 0 although 148 / 200 would round to 1. Likewise 3 of 200 is 2%,
    // and 148 * 2 / 100 rounds to 3. The last row has a span of 2^32 - 1, which does not fit 32
    // bits.
    const Case Cases[] = {
        {150, 0, 100, 50, 50, 74},    // round(148 * 50 / 100)
        {150, 0, 100, 0, 0, 0},       //
        {150, 0, 100, 100, 100, 148}, //
        {150, -50, 50, -10, 40, 59},  // a share counted from Min
        {150, 0, 200, 1, 0, 0},       // half a per cent goes to the even 0
        {150, 0, 200, 3, 2, 3},       // one and a half goes to 2
        {52, 0, 100, 25, 25, 12},     // 12.5 goes to the even 12
        {IntMax, IntMin, IntMax, IntMax, 100, IntMax - 2},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(testing::Message() << C.Min << ".." << C.Max << " at " << C.Position);
        Bar->SetPosition(0, 0, C.Width, 22);
        // The cases share one bar. Dropping Min to the bottom first keeps a Min left by the
        // previous case from interfering with the new Max.
        Bar->SetMin(IntMin);
        Bar->SetMax(C.Max);
        Bar->SetMin(C.Min);
        Bar->SetPosition(C.Position);
        EXPECT_EQ(Bar->Percent(), C.Percent);
        EXPECT_EQ(Bar->FillWidth(), C.Fill);
        EXPECT_EQ(Bar->CaptionText(), std::to_string(C.Percent) + "%");
    }
}

TEST_F(ProgressBar, StepTakesOnlyPositiveValues)
{
    for (std::int32_t V : {5, 0, -3}) Bar->SetStep(V);
    EXPECT_EQ(Bar->Step(), 5);
}

TEST(ProgressBarProps, PublishesItsListAndStartsGrey)
{
    proptest::ExpectPublishes(TzvlProgressBar::StaticClassInfo(),
                              {
                                  {"Align", "TAlign", alNone},
                                  {"BackgroundColor", "TzvlColor", 0xC4C4C4},
                                  {"Enabled", "Boolean", 1},
                                  {"Hint", "TzvlString", {}},
                                  {"ShowCaption", "Boolean", 0},
                                  {"Max", "LongInt", 100},
                                  {"Min", "LongInt", 0},
                                  {"ParentShowHint", "Boolean", 1},
                                  {"Position", "LongInt", 0},
                                  {"ShowHint", "Boolean", {}},
                                  {"Step", "LongInt", {}},
                                  {"TextColor", "TzvlColor", static_cast<std::int32_t>(clText1)},
                                  {"OnShowHint", "THintEvent", {}},
                              });
    // The form's colour is set before the bar is made, so the bar starts with 0x102030 rather than
    // the declared clText1, yet keeps its own grey background.
    auto* Form = New<TzvlForm>(nullptr);
    Form->SetTextColor(0x102030);
    auto* Bar = New<TzvlProgressBar>(Form);
    EXPECT_FALSE(Bar->Focusable());
    EXPECT_EQ(Bar->Width(), 150);
    EXPECT_EQ(Bar->Height(), 22);
    EXPECT_EQ(Bar->BackgroundColor(), 0xC4C4C4u);
    EXPECT_EQ(Bar->TextColor(), 0x102030u);
    // Max -5 lies below Min 0; Min moving to -6 shows that the write by name applies the range
    // rule.
    zvl::SetOrdProp(Bar, "Max", -5);
    EXPECT_EQ(Bar->Min(), -6);
    Free(Form);
}

} // namespace
