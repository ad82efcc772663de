// The HSV conversions, and the colour wheel and value bar driven by mouse
// messages without a display.
#include "zvl_ColorWheel.h"

#include "../core/zvl_widgettest.h"
#include "zvl_proptest.h"

#include <cmath>
#include <limits>
#include <numbers>

// The first tests check the conversions between RGB and HSV, with hue as a whole number from 0 to
// 1535 and saturation and value from 0 to 1. The fixture then links a wheel to a value bar and
// sends mouse messages straight to them, so no window has to be shown. A pick on the wheel sets
// hue and saturation and passes them to the bar; the bar adds the value and yields the selected
// colour, and nothing flows back to the wheel. Two counters record how often each side reports a
// change. The last tests reach the same setters through the published properties.
ZVL_NO_DISPLAY();

namespace {

using wtest::Mouse;
using wtest::Send;

TEST(HSV, RGBToHSVOfPrimariesSecondariesAndGreys)
{
    struct Case {
        TzvlColor Color;
        std::int32_t Hue;
        double Sat, Val;
    };
    // Each sixth of the circle is 256 hue steps, so green is 512 and blue 1024. For 0xFF8080 the
    // largest channel is 255 and the smallest 128: saturation is (255 - 128) / 255 and value is 1.
    // Greys have no hue and report 0.
    const Case Cases[] = {
        {0xFF0000, 0, 1, 1},      {0x00FF00, 512, 1, 1},  {0x0000FF, 1024, 1, 1},
        {0xFFFF00, 256, 1, 1},    {0x00FFFF, 768, 1, 1},  {0xFF00FF, 1280, 1, 1},  // r max, hue -256 + 1536
        {0x808080, 0, 0, 128 / 255.0}, {0x000000, 0, 0, 0}, {0xFFFFFFFF, 0, 0, 1},
        {0x008000, 512, 1, 128 / 255.0}, {0xFF8080, 0, 127 / 255.0, 1},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Color);
        // -1 is no valid result, so an output that is left unwritten fails the checks.
        std::int32_t H = -1;
        double S = -1, V = -1;
        RGBToHSV(C.Color, H, S, V);
        EXPECT_EQ(H, C.Hue);
        EXPECT_DOUBLE_EQ(S, C.Sat);
        EXPECT_DOUBLE_EQ(V, C.Val);
    }
}

TEST(HSV, RGBToHSVResolvesNamedColours)
{
    // The named colour is shared by the whole program, so its old value is saved here and put back
    // before the checks.
    const TzvlColor Old = ResolveColor(clHilite1);
    AssignNamedColor(clHilite1, 0x0000FF);
    std::int32_t H = -1;
    double S = -1, V = -1;
    RGBToHSV(clHilite1, H, S, V);
    AssignNamedColor(clHilite1, Old);
    EXPECT_EQ(H, 1024);
    EXPECT_DOUBLE_EQ(S, 1);
    EXPECT_DOUBLE_EQ(V, 1);
}

TEST(HSV, HSVToRGBGivesPlainColoursAndZeroOutsideTheRanges)
{
    const double NaN = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        std::int32_t Hue;
        double Sat, Val;
        TzvlColor Expected;
    };
    // Channels are cut, not rounded: 0.5 * 255 = 127.5 becomes 7F. At hue 1535 the remaining blue
    // is 255 / 256, below one, so the result is plain red. Hue 1536 does not wrap round to 0 but
    // is out of range. NaN needs its own rows because it compares false with both limits, so a
    // plain test for below 0 or above 1 would let it through.
    const Case Cases[] = {
        {0, 1, 1, 0xFF0000},    {256, 1, 1, 0xFFFF00},   {768, 1, 1, 0x00FFFF},    {1280, 1, 1, 0xFF00FF},
        {1535, 1, 1, 0xFF0000}, {512, 0.5, 1, 0x7FFF7F}, {1024, 1, 0.5, 0x00007F}, {300, 0, 1, 0xFFFFFF},
        {1500, 0, 1, 0xFFFFFF}, {900, 0.7, 0, 0x000000}, {1536, 1, 1, 0},          {-1, 1, 1, 0},
        {0, 1, 1.5, 0},         {0, -0.1, 1, 0},         {0, NaN, 1, 0},           {0, 1, NaN, 0},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(testing::Message() << C.Hue << " " << C.Sat << " " << C.Val);
        EXPECT_EQ(HSVToRGB(C.Hue, C.Sat, C.Val), C.Expected);
    }
}

TEST(HSV, PolarAngleCountsCounterClockwiseFromTheXAxis)
{
    constexpr double Pi = std::numbers::pi;
    struct Case {
        double X, Y, Angle;
    };
    // Angles run from 0 up to a full turn and are not negative in the lower half, unlike those of
    // atan2. The zero vector answers 3 * Pi / 2, so a click on the wheel's exact centre gets hue
    // 1536 * 3 / 4 = 1152.
    const Case Cases[] = {{1, 0, 0},          {1, 1, Pi / 4},      {0, 1, Pi / 2},     {-1, 1, 3 * Pi / 4},
                          {-1, 0, Pi},        {-1, -1, 5 * Pi / 4}, {0, -1, 3 * Pi / 2}, {1, -1, 7 * Pi / 4},
                          {0, 0, 3 * Pi / 2}};
    for (const Case& C : Cases) EXPECT_DOUBLE_EQ(PolarAngle(C.X, C.Y), C.Angle) << C.X << ", " << C.Y;
}

class ColorWheel : public ::testing::Test {
protected:
    void SetUp() override
    {
        Wheel = New<TzvlColorWheel>(Form);
        Bar = New<TzvlValueBar>(Form);
        Wheel->SetValueBar(Bar);
        // The handlers are set after the link is made, so the counters cover just what a test does
        // itself.
        Wheel->OnChange = [&](TObject*) { ++WheelChanges; };
        Bar->OnChange = [&](TObject*) { ++BarChanges; };
    }
    // The form owns the wheel and the bar, so freeing it frees them as well.
    void TearDown() override { Free(Form); }

    // The last argument of Mouse is the button state, 1 for the left button held. No release is
    // sent; a test that needs one sends it itself.
    void Press(TzvlWidget* W, std::int32_t X, std::int32_t Y) { Send(W, ZVL_MSG_MOUSEDOWN, Mouse(X, Y, 1)); }

    TzvlForm* Form = New<TzvlForm>(nullptr);
    TzvlColorWheel* Wheel = nullptr;
    TzvlValueBar* Bar = nullptr;
    int WheelChanges = 0;
    int BarChanges = 0;
};

TEST_F(ColorWheel, APickSetsHueAndSaturationAndReachesTheLinkedBarOnce)
{
    // The 100 x 100 wheel's disc is 90 across, centred at (50, 50).
    struct Case {
        std::int32_t X, Y;
        std::int32_t Hue;
        double Sat;
    };
    // With the default white area of 10 percent, saturation is 1.1 * distance / 45 - 0.1, limited
    // to 0 to 1. Four pixels give 1.1 * 4 / 45 - 0.1, just below zero, hence 0; 21 pixels give
    // about 0.413 and the edge gives 1. Hue comes from the direction alone, so points far outside
    // the disc still pick one.
    const Case Cases[] = {
        {50, 50, 1152, 0},   // the zero vector points down; the centre is white
        {500, 50, 0, 1},     // outside the disc: that direction, full saturation
        {50, -400, 384, 1},  // up on the screen is positive
        {-400, 50, 768, 1},
        {50, 600, 1152, 1},
        {54, 50, 0, 0},                           // 4/45 of the radius lies in the white tenth
        {95, 50, 0, 1.1 - 0.1},                   // the disc's edge
        {71, 50, 0, 1.1 * 21 / 45.0 - 0.1},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(testing::Message() << C.X << ", " << C.Y);
        WheelChanges = BarChanges = 0;
        Press(Wheel, C.X, C.Y);
        Send(Wheel, ZVL_MSG_MOUSEUP, Mouse(C.X, C.Y, 1));
        EXPECT_EQ(Wheel->Hue(), C.Hue);
        EXPECT_NEAR(Wheel->Saturation(), C.Sat, 1e-12);
        // Press and release together count as one change, so the release must not pick again, and
        // the bar must not report hue and saturation separately.
        EXPECT_EQ(WheelChanges, 1);
        EXPECT_EQ(BarChanges, 1);
        EXPECT_EQ(Bar->Hue(), Wheel->Hue());
        EXPECT_EQ(Bar->Saturation(), Wheel->Saturation());
    }
}

TEST_F(ColorWheel, DraggingPicksOnlyWhileTheLeftButtonIsHeld)
{
    Press(Wheel, 50, 50);
    Send(Wheel, ZVL_MSG_MOUSEMOVE, Mouse(500, 50, 1));
    EXPECT_EQ(Wheel->Hue(), 0);
    EXPECT_EQ(Wheel->Saturation(), 1);
    Send(Wheel, ZVL_MSG_MOUSEUP, Mouse(500, 50, 1));
    WheelChanges = 0;
    // The button state is 0 here. Had this move picked, the hue would have become 768.
    Send(Wheel, ZVL_MSG_MOUSEMOVE, Mouse(-400, 50, 0));
    EXPECT_EQ(Wheel->Hue(), 0);
    EXPECT_EQ(WheelChanges, 0);
}

TEST_F(ColorWheel, WhiteAreaPercentIsKeptWithinZeroToFifty)
{
    // The order matters: the last row leaves the white area at 0, which the press after the loop
    // relies on.
    const std::pair<std::int32_t, std::int32_t> Cases[] = {{80, 50}, {-5, 0}, {25, 25}, {50, 50}, {0, 0}};
    for (auto [In, Out] : Cases) {
        Wheel->SetWhiteAreaPercent(In);
        EXPECT_EQ(Wheel->WhiteAreaPercent(), Out) << In;
    }
    // With no white area the saturation starts right at the centre.
    Press(Wheel, 59, 50);
    // Nine of 45 pixels give 0.2; with the default white area it would be 1.1 * 0.2 - 0.1 = 0.12.
    EXPECT_NEAR(Wheel->Saturation(), 9 / 45.0, 1e-12);
}

TEST_F(ColorWheel, SelectedColourSetsTheWheelThenTheBarsValue)
{
    Wheel->SetSelectedColor(0x008000);
    EXPECT_EQ(Wheel->Hue(), 512);
    EXPECT_EQ(Wheel->Saturation(), 1);
    // The wheel has no brightness of its own, so the 128 of the green channel has to arrive in the
    // bar.
    EXPECT_DOUBLE_EQ(Bar->Value(), 128 / 255.0);
    // The full trip must give back 0x80, although channels are cut on the way to RGB.
    EXPECT_EQ(Bar->SelectedColor(), 0x008000u);
    EXPECT_EQ(WheelChanges, 1);
    EXPECT_EQ(BarChanges, 2);  // hue and saturation, then the value
}

TEST_F(ColorWheel, TheLinkFollowsTheLastBarAndForgetsAFreedOne)
{
    auto* Other = New<TzvlValueBar>(Form);
    // The link is kept on both sides, so replacing the bar has to clear the old bar's pointer as
    // well as set the new one's.
    EXPECT_EQ(Bar->ColorWheel(), Wheel);
    Wheel->SetValueBar(Other);
    EXPECT_EQ(Bar->ColorWheel(), nullptr);
    EXPECT_EQ(Other->ColorWheel(), Wheel);
    // The wheel must drop its pointer when the bar is freed; the press that follows would
    // otherwise reach a dead object. It still reports its own change without a bar.
    Free(Other);
    EXPECT_EQ(Wheel->ValueBar(), nullptr);
    Press(Wheel, 500, 50);
    EXPECT_EQ(WheelChanges, 1);
    Free(Wheel);
    EXPECT_EQ(Bar->ColorWheel(), nullptr);
}

TEST_F(ColorWheel, TinyWheelsAndBarsPickWithinTheRanges)
{
    // Margins leave discs and bars of 0, 1 and 2 pixels, or none at all.
    for (std::int32_t Size : {8, 10, 11, 12}) {
        Wheel->SetPosition(0, 0, Size, Size);
        Bar->SetPosition(0, 0, Size, Size);
        for (auto [X, Y] : {std::pair{0, 0}, {5, 5}, {6, 6}, {Size, 0}, {-3, Size + 3}}) {
            SCOPED_TRACE(testing::Message() << Size << ": " << X << ", " << Y);
            Press(Wheel, X, Y);
            EXPECT_GE(Wheel->Hue(), 0);
            EXPECT_LE(Wheel->Hue(), 1535);
            EXPECT_GE(Wheel->Saturation(), 0);
            EXPECT_LE(Wheel->Saturation(), 1);
            Press(Bar, X, Y);
            EXPECT_GE(Bar->Value(), 0);
            EXPECT_LE(Bar->Value(), 1);
        }
    }
    // A bar of one row answers full value there.
    Bar->SetPosition(0, 0, 20, 11);
    // Height 11 less two margins leaves row 5 alone. There are then no steps between rows to
    // divide by, so the answer is fixed at 1.
    EXPECT_EQ(Bar->YToValue(5), 1);
}

TEST_F(ColorWheel, ValueBarPicksFromTopToBottomAndClamps)
{
    // 100 high with a margin of 5: rows 5 to 94.
    const std::pair<std::int32_t, double> Cases[] = {{5, 0}, {94, 1}, {200, 1}, {-10, 0}, {50, 45 / 89.0}};
    for (auto [Y, V] : Cases) {
        BarChanges = 0;
        Press(Bar, 10, Y);
        Send(Bar, ZVL_MSG_MOUSEMOVE, Mouse(10, Y, 1));
        Send(Bar, ZVL_MSG_MOUSEUP, Mouse(10, Y, 1));
        EXPECT_DOUBLE_EQ(Bar->Value(), V) << Y;
        // The press and the move each report, even though the value is the same; the release does
        // not.
        EXPECT_EQ(BarChanges, 2) << Y;
    }
    WheelChanges = 0;
    Press(Bar, 10, 5);
    EXPECT_EQ(WheelChanges, 0);  // the bar never changes the wheel
}

TEST_F(ColorWheel, ValueBarSettersKeepTheirLimitsAndValueAlwaysFires)
{
    // A negative margin becomes 0, and the cursor is at least 3 high.
    Bar->SetMarginWidth(-3);
    EXPECT_EQ(Bar->MarginWidth(), 0);
    Bar->SetCursorHeight(1);
    EXPECT_EQ(Bar->CursorHeight(), 3);
    BarChanges = 0;
    // Setting the same value again still fires, so the three calls give three events.
    Bar->SetValue(0.25);
    Bar->SetValue(0.25);
    Bar->SetValue(7);  // stored as given; the selected colour is then none
    EXPECT_EQ(BarChanges, 3);
    EXPECT_EQ(Bar->Value(), 7);
    EXPECT_EQ(Bar->SelectedColor(), 0u);
}

TEST_F(ColorWheel, DefaultNamesDoNotClashOnOneOwner)
{
    EXPECT_EQ(Wheel->Name(), "ColorWheel");
    EXPECT_EQ(Bar->Name(), "ValueBar");
    TzvlColorWheel* Second = nullptr;
    EXPECT_NO_THROW(Second = New<TzvlColorWheel>(Form));
    // A second wheel on the same form cannot take the name already in use, so it stays unnamed and
    // its creation does not throw.
    EXPECT_EQ(Second->Name(), "");
    EXPECT_EQ(Second->Width(), 100);
    EXPECT_EQ(New<TzvlValueBar>(Form)->Width(), 80);
}

TEST(ColorWheelProps, BothClassesPublishTheirLists)
{
    // Ordinal defaults are compared as signed 32-bit numbers, so a colour with its top bit set has
    // to be sign-extended here.
    const std::int64_t Bg = static_cast<std::int32_t>(clWindowBackground);
    proptest::ExpectPublishes(TzvlColorWheel::StaticClassInfo(), {
                                                                     {"Align", "TAlign", alNone},
                                                                     {"BackgroundColor", "TzvlColor", Bg},
                                                                     {"Enabled", "Boolean", 1},
                                                                     {"ValueBar", "TzvlValueBar", {}},
                                                                     {"MarginWidth", "LongInt", 5},
                                                                     {"CursorSize", "LongInt", 5},
                                                                     {"WhiteAreaPercent", "LongInt", 10},
                                                                     {"OnChange", "TNotifyEvent", {}},
                                                                 });
    proptest::ExpectPublishes(TzvlValueBar::StaticClassInfo(), {
                                                                   {"Align", "TAlign", alNone},
                                                                   {"BackgroundColor", "TzvlColor", Bg},
                                                                   {"Enabled", "Boolean", 1},
                                                                   {"Value", "Double", {}},
                                                                   {"SelectedColor", "TzvlColor", {}},
                                                                   {"MarginWidth", "LongInt", 5},
                                                                   {"CursorHeight", "LongInt", 10},
                                                                   {"OnChange", "TNotifyEvent", {}},
                                                               });
    // The selected colour is worked out from hue, saturation and value, so it can be read by name
    // but not written.
    EXPECT_FALSE(TzvlValueBar::StaticClassInfo().FindProperty("SelectedColor")->IsWritable());
}

TEST(ColorWheelProps, WritingByNameGoesThroughTheSetters)
{
    auto* Form = New<TzvlForm>(nullptr);
    auto* Wheel = New<TzvlColorWheel>(Form);
    auto* Bar = New<TzvlValueBar>(Form);
    // The lower-case name shows that properties are found regardless of case.
    zvl::SetObjectProp(Wheel, "valuebar", Bar);
    EXPECT_EQ(Bar->ColorWheel(), Wheel);
    zvl::SetOrdProp(Wheel, "WhiteAreaPercent", 99);
    EXPECT_EQ(Wheel->WhiteAreaPercent(), 50);
    zvl::SetOrdProp(Bar, "CursorHeight", 0);
    EXPECT_EQ(Bar->CursorHeight(), 3);
    zvl::SetFloatProp(Bar, "Value", 0.5);
    // The untouched wheel and bar have saturation 0, so half value is a grey: 127.5 is cut to 7F
    // in all three channels.
    EXPECT_EQ(zvl::GetOrdProp(Bar, "SelectedColor"), 0x7F7F7F);
    Free(Form);
}

} // namespace
