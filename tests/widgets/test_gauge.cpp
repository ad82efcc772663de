// The gauge's range, percentage and repaint rule, and the gradient pie drawn
// on a canvas that records what it is asked for; no display.
#include "zvl_gauge.h"

#include "../core/zvl_widgettest.h"
#include "../core/zvl_nullcanvas.h"
#include "zvl_base_canvas.h"
#include "zvl_proptest.h"

#include <limits>
#include <string>
#include <vector>

// Drives gauges through their setters and reads back the values they settle on. The Gauge fixture
// puts a TCountingGauge on a form; its Redraw only counts, which separates setters that ask for a
// repaint from those that do not. The pie test goes round the widget and calls PaintGradientPie on
// a TRecCanvas, then compares the log as text. The last test checks the published properties and
// sets two of them by name. Order matters when a range is set up, because outside loading one
// bound can push the other.
ZVL_NO_DISPLAY();

namespace {

// The span from IntMin to IntMax is 4294967295, too large for 32 signed bits, so these cases catch
// a percentage worked out in that width.
constexpr std::int32_t IntMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t IntMax = std::numeric_limits<std::int32_t>::max();

// Counts repaints asked for, with or without a window.
class TCountingGauge : public TzvlGauge {
public:
    using TzvlGauge::TzvlGauge;
    void Redraw() override { ++Redraws; }
    int Redraws = 0;
};

class Gauge : public ::testing::Test {
protected:
    void TearDown() override { Free(Form); }
    // Form must stay declared before G: members are initialised in that order, and G takes the
    // form as its owner.
    TzvlForm* Form = New<TzvlForm>(nullptr);
    TCountingGauge* G = New<TCountingGauge>(Form);
};

TEST_F(Gauge, PercentIsTheTruncatedShareAndZeroForAnEmptyRange)
{
    struct Case {
        std::int32_t Min, Max, Progress, Percent;
    };
    // 2 of 3 is 66.7 % and gives 66; 5 of 1000 is 0.5 % and gives 0. A negative minimum is
    // subtracted first: 0 in -50..50 is 50 of 100.
    const Case Cases[] = {
        {0, 100, 42, 42}, {0, 1000, 5, 0},   {0, 1000, 100, 10},       {-50, 50, 0, 50},
        {0, 3, 2, 66},    {0, 3, 3, 100},    {IntMin, IntMax, IntMax, 100}, {IntMin, IntMax, IntMin, 0},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(testing::Message() << C.Min << ".." << C.Max << " at " << C.Progress);
        // With the minimum at its lowest, the new maximum cannot push it, and C.Min then moves up
        // below that maximum. Progress comes last because moving a bound can drag it along.
        G->SetMinValue(IntMin);
        G->SetMaxValue(C.Max);
        G->SetMinValue(C.Min);
        G->SetProgress(C.Progress);
        EXPECT_EQ(G->Percent(), C.Percent);
        EXPECT_EQ(G->PercentText(), std::to_string(C.Percent) + "%");
    }
    // Loading may leave the bounds equal or crossed for a moment.
    G->SetLoading(true);
    G->SetMinValue(100);
    G->SetMaxValue(100);
    EXPECT_EQ(G->Percent(), 0);
    // Outside loading this would push the minimum down to 49; while loading it stays at 100, above
    // the maximum.
    G->SetMaxValue(50);
    EXPECT_EQ(G->MinValue(), 100);
    G->SetLoading(false);
}

TEST_F(Gauge, BoundsOutsideLoadingNeverCrossAndPullProgressAlong)
{
    // From 0..100 at 50, a minimum of 300 pushes the maximum to 301 and lifts progress to 300. A
    // maximum of -20 then pushes the minimum to -21 and pulls progress down to -20.
    G->SetProgress(50);
    G->SetMinValue(300);
    EXPECT_EQ(G->MaxValue(), 301);
    EXPECT_EQ(G->Progress(), 300);
    G->SetMaxValue(-20);
    EXPECT_EQ(G->MinValue(), -21);
    EXPECT_EQ(G->Progress(), -20);
    // No value lies above IntMax, so the maximum stops there and the minimum has to end up below
    // it.
    G->SetMinValue(IntMax);
    EXPECT_EQ(G->MaxValue(), IntMax);
    EXPECT_LT(G->MinValue(), G->MaxValue());
    G->SetProgress(IntMin);
    EXPECT_EQ(G->Progress(), G->MinValue());
}

TEST_F(Gauge, OnlyAChangedPercentRepaints)
{
    G->SetMaxValue(1000);
    // Cleared here so that repaints from setting the range are not counted.
    G->Redraws = 0;
    G->SetProgress(5);  // still 0 %
    EXPECT_EQ(G->Redraws, 0);
    G->SetProgress(100);
    EXPECT_EQ(G->Redraws, 1);
    // 109 of 1000 is still 10 % after truncation, the same as 100.
    G->SetProgress(109);
    EXPECT_EQ(G->Redraws, 1);
    // None of these four setters asks for a repaint, so the count stays at 1.
    G->SetBorderStyle(bsSunken3D);
    G->SetFirstColor(0xFF0000);
    G->SetSecondColor(0x00FF00);
    G->SetColor(0x0000FF);
    EXPECT_EQ(G->Redraws, 1);
    // Setting the same kind twice repaints once; hiding the text adds one more, which makes 3.
    G->SetKind(gkDial);
    G->SetKind(gkDial);
    G->SetShowText(false);
    EXPECT_EQ(G->Redraws, 3);
}

// Records arcs and pies with the drawing colour (alpha shown when set) and
// the pen they were drawn in.
class TRecCanvas : public ctest::TNullCanvas {
public:
    TRecCanvas() : TNullCanvas(MakeRect(0, 0, 50, 50)) {}
    std::vector<std::string> Log;

protected:
    void Rec(const char* What, std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H)
    {
        char B[96];
        // %06X sets a minimum width only, so a colour with its alpha byte set prints eight digits
        // and fails the match with a plain one.
        std::snprintf(B, sizeof B, "%s %d,%d,%d,%d %06X pen %d", What, X, Y, W, H, DrawColor(), GetPenWidth());
        Log.push_back(B);
    }
    // The two angles are dropped, so the log says nothing about where an arc starts or how far it
    // runs.
    void NativeArc(std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H, double, double) override
    {
        Rec("Arc", X, Y, W, H);
    }
    void NativeFillPie(std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H, double, double) override
    {
        Rec("Pie", X, Y, W, H);
    }
};

TEST(GradientPie, RingsShrinkOnePixelAtATimeFromStartToEndColour)
{
    struct Case {
        std::int32_t Size;
        TzvlColor From, To;
        std::vector<std::string> Drawn;
    };
    // Size 9 gives rings of 7, 5 and 3 pixels, the middle one halfway between the ends: 64, 20, C8
    // become 32, 10, 64. Size 5 has room for one ring, in the start colour, and size 3 for none.
    // Equal colours give a single filled pie over the whole area instead of rings.
    const Case Cases[] = {
        {9, 0x000000, 0x6420C8,
         {"Arc 1,1,7,7 000000 pen 2", "Arc 2,2,5,5 321064 pen 2", "Arc 3,3,3,3 6420C8 pen 2"}},
        {5, 0x425D9B, 0x98B2ED, {"Arc 1,1,3,3 425D9B pen 2"}},
        {3, 0x425D9B, 0x98B2ED, {}},
        {9, 0x425D9B, 0x425D9B, {"Pie 0,0,9,9 425D9B pen 0"}},
        // Named colours are resolved; every ring is a plain colour.
        {6, 0xFF0000FF, clHilite1, {"Arc 1,1,4,4 0000FF pen 2", "Arc 2,2,2,2 00FF00 pen 2"}},
    };
    // The named colour is shared by the whole program, so it is put back at the end. EXPECT_EQ
    // does not leave the test on a mismatch, so the restore is still reached.
    const TzvlColor Saved = ResolveColor(clHilite1);
    AssignNamedColor(clHilite1, 0x00FF00);
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Size);
        // A new canvas for each case starts with an empty log.
        TRecCanvas Canvas;
        Canvas.BeginPaint(false);
        PaintGradientPie(&Canvas, 0, 0, C.Size, C.Size, C.From, 0, 360, C.To);
        EXPECT_EQ(Canvas.Log, C.Drawn);
        Canvas.EndPaint(0, 0, 0, 0);
    }
    AssignNamedColor(clHilite1, Saved);
}

TEST(GaugeProps, PublishesItsListWithABorderStyleThatIsNeverTheDefault)
{
    proptest::ExpectPublishes(TzvlGauge::StaticClassInfo(), {
                                                                {"Align", "TAlign", alNone},
                                                                {"Anchors", "TAnchors", 5},
                                                                {"BorderStyle", "TBorderStyle", bsSingle},
                                                                {"Color", "TzvlColor", 0xC4C4C4},
                                                                {"Enabled", "Boolean", 1},
                                                                {"FirstColor", "TzvlColor", 0xFF000000},
                                                                {"Hint", "TzvlString", {}},
                                                                {"Kind", "TGaugeKind", gkHorizontalBar},
                                                                {"MaxValue", "LongInt", 100},
                                                                {"MinValue", "LongInt", 0},
                                                                {"ParentShowHint", "Boolean", 1},
                                                                {"Progress", "LongInt", {}},
                                                                {"SecondColor", "TzvlColor", 0xFFFFFFFF},
                                                                {"ShowHint", "Boolean", {}},
                                                                {"ShowText", "Boolean", 1},
                                                                {"Visible", "Boolean", 1},
                                                                {"OnShowHint", "THintEvent", {}},
                                                            });
    auto* G = New<TzvlGauge>(nullptr);
    EXPECT_EQ(G->Width(), 100);
    EXPECT_EQ(G->Height(), 25);
    EXPECT_FALSE(G->Focusable());
    // A new gauge holds bsNone while the published default is bsSingle, so even an untouched gauge
    // reports this property as not default.
    EXPECT_EQ(zvl::GetEnumProp(G, "BorderStyle"), "bsNone");
    EXPECT_FALSE(zvl::GetPropInfo(G, "BorderStyle")->IsDefaultValue(G));
    EXPECT_TRUE(zvl::GetPropInfo(G, "Kind")->IsDefaultValue(G));
    // The lower-case name still finds gkNeedle, so the lookup ignores case.
    zvl::SetEnumProp(G, "Kind", "gkneedle");
    EXPECT_EQ(G->Kind(), gkNeedle);
    zvl::SetEnumProp(G, "BorderStyle", "bsEmmbossed");
    EXPECT_EQ(G->BorderStyle(), bsEmmbossed);
    Free(G);
}

} // namespace
