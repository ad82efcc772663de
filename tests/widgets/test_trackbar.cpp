// The track bar's value model and its slider drag, driven by mouse messages
// without a display.
#include "zvl_trackbar.h"

#include "../core/zvl_widgettest.h"
#include "zvl_proptest.h"

#include <limits>
#include <vector>

ZVL_NO_DISPLAY();

namespace {

using wtest::Mouse;
using wtest::Send;

// Reaches the slider's offset computation, which painting runs.
class TTestTrackBar : public TzvlTrackBar {
public:
    using TzvlTrackBar::TzvlTrackBar;
    // Nothing paints in these tests, so outside a drag the stored offset goes stale after a change
    // of position, range or size. Calling this before a simulated press puts the slider where the
    // hit test expects it.
    std::int32_t OffsetNow()
    {
        RecalcSliderOffset();
        return SliderOffset();
    }
};

// Each test gets a fresh form and a bar at its defaults: horizontal, 100 x 30, range 0 to 100,
// position 0. The expected numbers below all start from these.
class TrackBar : public ::testing::Test {
protected:
    void SetUp() override
    {
        Bar = New<TTestTrackBar>(Form);
        // Every notification is checked for its sender and recorded in order, so a test can
        // compare both the values and the number of events.
        Bar->OnChange = [&](TObject* Sender, std::int32_t P) {
            EXPECT_EQ(Sender, Bar);
            Changes.push_back(P);
        };
    }
    // The bar was created with Form as its owner, so only the form is freed here.
    void TearDown() override { Free(Form); }

    TzvlForm* Form = New<TzvlForm>(nullptr);
    TTestTrackBar* Bar = nullptr;
    std::vector<std::int32_t> Changes;
};

TEST_F(TrackBar, PositionIsClampedAndFiresOncePerWrite)
{
    // 150 is clamped to 100 and reported as 100. Writing 100 again changes nothing and stays
    // silent, and -5 becomes 0, which leaves two events for three writes.
    Bar->SetPosition(150);
    EXPECT_EQ(Bar->Position(), 100);
    Bar->SetPosition(100);
    Bar->SetPosition(-5);
    EXPECT_EQ(Bar->Position(), 0);
    EXPECT_EQ(Changes, (std::vector<std::int32_t>{100, 0}));
}

TEST_F(TrackBar, BoundsPullThePositionAlongAndNeverCross)
{
    Bar->SetPosition(50);
    // Drops the event of the setup write to 50, so that only changes caused by moving the bounds
    // are counted.
    Changes.clear();
    Bar->SetMax(20);
    EXPECT_EQ(Bar->Position(), 20);
    Bar->SetMin(300);
    EXPECT_EQ(Bar->Min(), 20);  // not above Max
    // Lowering Min leaves Position at 20. SetMax(-50) then stops at -10 and pulls the position
    // down with it, which is the second and last event.
    Bar->SetMin(-10);
    Bar->SetMax(-50);
    EXPECT_EQ(Bar->Max(), -10);  // not below Min
    EXPECT_EQ(Bar->Position(), -10);
    EXPECT_EQ(Changes, (std::vector<std::int32_t>{20, -10}));
}

TEST_F(TrackBar, SliderOffsetFollowsThePositionAlongTheGroove)
{
    // 100 wide: a groove of 96 and 85 pixels of travel for the 11-pixel slider.
    struct Case {
        std::int32_t Min, Max, Position, Offset;
    };
    // Offsets are truncated, not rounded: position 1 gives trunc(0.01 * 85) = 0, which is left of
    // the 2 used for Min itself. The last row spans the whole 32-bit range, where Max - Min does
    // not fit a signed 32-bit integer.
    const Case Cases[] = {
        {0, 100, 0, 2},      // Min sits 2 pixels further along
        {0, 100, 100, 85},   //
        {0, 100, 50, 42},    // trunc(0.5 * 85)
        {0, 100, 1, 0},      //
        {-50, 50, 0, 42},    //
        {7, 7, 7, 2},        // an empty range
        {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(),
         std::numeric_limits<std::int32_t>::max(), 85},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(testing::Message() << C.Min << ".." << C.Max << " at " << C.Position);
        // Min is opened up first because SetMax never goes below the current Min. Setting Max and
        // then Min this way reaches any range, whatever the previous row left behind.
        Bar->SetMin(std::numeric_limits<std::int32_t>::min());
        Bar->SetMax(C.Max);
        Bar->SetMin(C.Min);
        Bar->SetPosition(C.Position);
        EXPECT_EQ(Bar->OffsetNow(), C.Offset);
    }
    Bar->SetMin(0);
    Bar->SetMax(100);
    Bar->SetPosition(100);
    Bar->SetOrientation(orVertical);
    // With four arguments SetPosition sets the bounds of the widget; with one it sets the value.
    // The groove now runs along the height: 200 - 4 = 196.
    Bar->SetPosition(0, 0, 30, 200);
    EXPECT_EQ(Bar->OffsetNow(), 196 - 11);
}

TEST_F(TrackBar, ShowPositionLeavesRoomForTheWidestNumber)
{
    EXPECT_EQ(Bar->PositionTextWidth(), 0);
    // Position is still 0 here, yet the room is measured for "100", so the groove does not change
    // its length while the value changes.
    Bar->SetShowPosition(true);
    // Without a display there is no font: only the gap remains.
    const std::int32_t Text = Bar->Font() ? Bar->Font()->MeasureText("100") : 0;
    EXPECT_EQ(Bar->PositionTextWidth(), Text + 4);
    // The groove loses the text, the gap of 4 and its usual 4 pixels of margin. Without a font
    // that is 100 - 4 - 4 = 92.
    EXPECT_EQ(Bar->GrooveLength(), 100 - (Text + 4) - 4);
}

TEST_F(TrackBar, DraggingTheSliderMovesThePositionAndPinsAtTheEnds)
{
    Bar->OffsetNow();  // as the last paint left it: 2 at Position 0
    // The press at 5 falls on the slider, which starts at 2. The drag keeps that distance of 3
    // pixels between pointer and slider edge.
    Send(Bar, ZVL_MSG_MOUSEDOWN, Mouse(5, 15, 1));
    ASSERT_TRUE(Bar->Dragging());
    EXPECT_TRUE(Bar->Focused());
    struct Step {
        std::int32_t X, Offset, Position;
    };
    // Each offset is measured from the press and not from the previous move, so overshooting an
    // end leaves no error behind: after -500, a pointer at 47 gives 2 + (47 - 5) = 44. The
    // position is truncated as well: 44/85 of 100 is 51.76, reported as 51.
    const Step Steps[] = {
        {45, 42, 49},     // offset 2 + 40 is 42/85 of the range
        {500, 85, 100},   // past the end
        {-500, 0, 0},     // past the start
        {47, 44, 51},
    };
    for (const Step& S : Steps) {
        Send(Bar, ZVL_MSG_MOUSEMOVE, Mouse(S.X, 15, 1));
        EXPECT_EQ(Bar->SliderOffset(), S.Offset) << S.X;
        EXPECT_EQ(Bar->Position(), S.Position) << S.X;
    }
    EXPECT_EQ(Changes, (std::vector<std::int32_t>{49, 100, 0, 51}));
    Send(Bar, ZVL_MSG_MOUSEUP, Mouse(47, 15, 1));
    EXPECT_FALSE(Bar->Dragging());
    // The message still says the left button is down, but the release has ended the drag, so the
    // move is ignored.
    Send(Bar, ZVL_MSG_MOUSEMOVE, Mouse(90, 15, 1));
    EXPECT_EQ(Bar->Position(), 51);
}

TEST_F(TrackBar, OnlyAPressOnTheSliderStartsADrag)
{
    Bar->OffsetNow();
    // The slider covers 2 to 13, so 60 is on the bare groove. Such a press neither starts a drag
    // nor moves the position.
    Send(Bar, ZVL_MSG_MOUSEDOWN, Mouse(60, 15, 1));
    EXPECT_FALSE(Bar->Dragging());
    Send(Bar, ZVL_MSG_MOUSEMOVE, Mouse(90, 15, 1));
    EXPECT_EQ(Bar->Position(), 0);
    EXPECT_TRUE(Changes.empty());
    // A move without the left button ends a drag.
    Send(Bar, ZVL_MSG_MOUSEDOWN, Mouse(13, 15, 1));
    ASSERT_TRUE(Bar->Dragging());
    // The position must stay at 0 too: the move that ends the drag is not applied as a last step.
    Send(Bar, ZVL_MSG_MOUSEMOVE, Mouse(50, 15, 0));
    EXPECT_FALSE(Bar->Dragging());
    EXPECT_EQ(Bar->Position(), 0);
}

TEST_F(TrackBar, AVerticalBarDragsAlongYAndAnEmptyRangeStaysAtMin)
{
    Bar->SetOrientation(orVertical);
    Bar->SetPosition(0, 0, 30, 200);
    Bar->OffsetNow();
    Send(Bar, ZVL_MSG_MOUSEDOWN, Mouse(90, 5, 1));  // X does not matter
    ASSERT_TRUE(Bar->Dragging());
    // 2 + 185 would be 187, which is pinned to the travel of 196 - 11 = 185 and gives Max.
    Send(Bar, ZVL_MSG_MOUSEMOVE, Mouse(0, 5 + 185, 1));
    EXPECT_EQ(Bar->Position(), 100);
    Send(Bar, ZVL_MSG_MOUSEUP, Mouse(0, 190, 1));

    // Min and Max are now both 0, and the position is pulled to 0. Wherever the pointer goes, the
    // only value left is Min.
    Bar->SetMax(0);
    Bar->OffsetNow();
    Send(Bar, ZVL_MSG_MOUSEDOWN, Mouse(0, 5, 1));
    Send(Bar, ZVL_MSG_MOUSEMOVE, Mouse(0, 100, 1));
    EXPECT_EQ(Bar->Position(), 0);
}

TEST_F(TrackBar, ASliderLongerThanTheBarHasNowhereToGo)
{
    // The groove is 10 - 4 = 6 pixels for a slider of 11, so the travel would be -5. The drag
    // still starts, but the offset is held at 0 and the position at Min instead of being worked
    // out from a negative travel.
    Bar->SetPosition(0, 0, 10, 30);
    Bar->OffsetNow();
    Send(Bar, ZVL_MSG_MOUSEDOWN, Mouse(3, 15, 1));
    ASSERT_TRUE(Bar->Dragging());
    Send(Bar, ZVL_MSG_MOUSEMOVE, Mouse(40, 15, 1));
    EXPECT_EQ(Bar->SliderOffset(), 0);
    EXPECT_EQ(Bar->Position(), 0);
}

TEST(TrackBarProps, PublishesItsListAndTakesItsColoursFromTheParent)
{
    // Named colours have their top bit set. The cast through a signed 32-bit integer gives the
    // sign-extended value to compare defaults with: clText1, 0x80000008, becomes -2147483640.
    const std::int64_t Bg = static_cast<std::int32_t>(clWindowBackground);
    const std::int64_t Text = static_cast<std::int32_t>(clText1);
    proptest::ExpectPublishes(TzvlTrackBar::StaticClassInfo(), {
                                                                   {"Align", "TAlign", alNone},
                                                                   {"BackgroundColor", "TzvlColor", Bg},
                                                                   {"Enabled", "Boolean", 1},
                                                                   {"Hint", "TzvlString", {}},
                                                                   {"Max", "LongInt", 100},
                                                                   {"Min", "LongInt", 0},
                                                                   {"Orientation", "TOrientation", orHorizontal},
                                                                   {"ParentShowHint", "Boolean", 1},
                                                                   {"Position", "LongInt", 0},
                                                                   {"ScrollStep", "LongInt", 1},
                                                                   {"ShowHint", "Boolean", {}},
                                                                   {"ShowPosition", "Boolean", 0},
                                                                   {"SliderLength", "LongInt", 11},
                                                                   {"TabOrder", "LongInt", {}},
                                                                   {"TextColor", "TzvlColor", Text},
                                                                   {"OnChange", "TTrackBarChange", {}},
                                                                   {"OnEnter", "TNotifyEvent", {}},
                                                                   {"OnExit", "TNotifyEvent", {}},
                                                                   {"OnKeyPress", "TKeyPressEvent", {}},
                                                                   {"OnMouseDown", "TMouseButtonEvent", {}},
                                                                   {"OnMouseEnter", "TNotifyEvent", {}},
                                                                   {"OnMouseExit", "TNotifyEvent", {}},
                                                                   {"OnMouseMove", "TMouseMoveEvent", {}},
                                                                   {"OnMouseUp", "TMouseButtonEvent", {}},
                                                                   {"OnShowHint", "THintEvent", {}},
                                                               });
    auto* Form = New<TzvlForm>(nullptr);
    Form->SetBackgroundColor(0x123456);
    Form->SetTextColor(0x654321);
    auto* Bar = New<TzvlTrackBar>(Form);
    EXPECT_EQ(Bar->BackgroundColor(), 0x123456u);
    EXPECT_EQ(Bar->TextColor(), 0x654321u);
    EXPECT_TRUE(Bar->Focusable());
    EXPECT_EQ(Bar->Width(), 100);
    EXPECT_EQ(Bar->Height(), 30);
    int Changes = 0;
    Bar->OnChange = [&](TObject*, std::int32_t) { ++Changes; };
    // Writing by property name goes through the same setter as code does, so OnChange fires once.
    zvl::SetOrdProp(Bar, "Position", 70);
    EXPECT_EQ(Bar->Position(), 70);
    EXPECT_EQ(Changes, 1);
    // ShowHint was never set on this bar, so it is not marked for storing.
    EXPECT_FALSE(zvl::IsStoredProp(Bar, "ShowHint"));
    Free(Form);
}

} // namespace
