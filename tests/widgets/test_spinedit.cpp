// The spin edits without a display: arrow clicks with partial steps to the
// limits, auto-repeat on the test clock, the keys and the commit of typed
// text, the range invariants kept by every setter, sums at the ends of
// 32 bits, layout, forwarded hints and the published tables.
#include "zvl_spinedit.h"
#include "zvl_props.h"
#include "zvl_timers.h"

#include "../core/zvl_widgettest.h"

#include <cstdio>
#include <limits>
#include <string>
#include <vector>

// Tests the integer and the float spin edit by handing mouse messages to their arrow buttons and
// keys to their inner edit, with no display. Spin owns the control and counts OnChange, so each
// test can tell a change made by the user from one made by code. Clicks, arrow keys and Enter
// report, while setters and leaving the edit change the value silently. Time moves by Elapse,
// which lets the tests step exactly onto the repeat interval.
ZVL_NO_DISPLAY();

namespace {

using wtest::Elapse;
using wtest::Mouse;
using wtest::Send;

// Owns one spin edit for the length of a test. The arrow reaches the control, as in S->Value(),
// and the dot reaches this helper, as in S.Changes. The handler keeps the address of the helper,
// so a Spin must not be copied or moved.
template <class S>
class Spin {
public:
    // S_ already exists here although it is declared further down: members are initialised before
    // the constructor's body runs.
    Spin() { S_->OnChange = [this](TObject*) { ++Changes; }; }
    ~Spin() { Free(S_); }

    void Key(TzvlKeyCode K)
    {
        TShiftState Sh;
        bool Consumed = false;
        // The key goes straight to the inner edit, with no shift state. Consumed is required by
        // the call but not looked at.
        S_->Edit()->ProcessKeyPress(K, Sh, Consumed);
    }
    void Type(const std::string& Text)
    {
        // The edit gets the focus first, as it would before real typing. SetText then replaces the
        // whole text, and Value keeps its old number until Enter or LoseFocus commits it.
        S_->Edit()->GainFocus();
        S_->Edit()->SetText(Text);
    }
    S* operator->() const { return S_; }

    S* S_ = New<S>(nullptr);
    // Number of OnChange calls since creation or since a test last set it to 0.
    int Changes = 0;
};

using IntSpin = Spin<TzvlSpinEdit>;

TEST(SpinEdit, AClickStepsPartiallyToTheLimitAndDisablesThatArrow)
{
    IntSpin S;
    S->SetValue(99);
    S->SetIncrement(5);
    EXPECT_TRUE(S->UpButton()->Enabled());
    // 99 + 5 would be 104; the step is cut to 100 instead of being refused.
    wtest::Click(S->UpButton());
    EXPECT_EQ(S->Value(), 100);
    EXPECT_EQ(S->Edit()->Text(), "100");
    EXPECT_EQ(S.Changes, 1);
    EXPECT_FALSE(S->UpButton()->Enabled());
    wtest::Click(S->UpButton());  // a disabled button takes no click
    EXPECT_EQ(S.Changes, 1);

    // Leaving the limit by a full step, 100 - 5, must enable the up arrow again.
    wtest::Click(S->DownButton());
    EXPECT_EQ(S->Value(), 95);
    EXPECT_TRUE(S->UpButton()->Enabled());
    S->SetValue(0);
    EXPECT_FALSE(S->DownButton()->Enabled());
    EXPECT_EQ(S.Changes, 2);  // writes from code fire nothing
}

TEST(SpinEdit, AHeldArrowRepeatsEvery200MsAndThenByTheLargeIncrement)
{
    IntSpin S;
    // Raises the limit above the default 100, so that the large steps cannot run into it.
    S->SetMaxValue(1000);
    Send(S->UpButton(), ZVL_MSG_MOUSEDOWN, Mouse(2, 2, 1));
    EXPECT_TRUE(S->UpPressed());
    std::vector<std::int32_t> Seen;
    Elapse(199);
    EXPECT_EQ(S->Value(), 0);  // the first step comes a whole interval after the press
    for (int Tick = 0; Tick < 13; ++Tick) {
        // 199 ms have already passed, so the first tick needs one more and the later ones a full
        // interval.
        Elapse(Tick == 0 ? 1 : 200);
        Seen.push_back(S->Value());
    }
    // Eleven steps of Increment, 1, and from the twelfth on LargeIncrement, 10: 11, 21, 31.
    EXPECT_EQ(Seen, (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 21, 31}));
    EXPECT_EQ(S.Changes, 13);
    Send(S->UpButton(), ZVL_MSG_MOUSEUP, Mouse(2, 2, 1));
    EXPECT_EQ(S->Value(), 32);  // the release inside adds one last Increment
    EXPECT_FALSE(S->UpPressed());
    EXPECT_FALSE(S->RepeatTimer()->Enabled());
    Elapse(1000);
    EXPECT_EQ(S->Value(), 32);
}

TEST(SpinEdit, RepeatStopsAtTheLimitOrWaitsThereUntilRelease)
{
    IntSpin S;
    // The range is widened first, because SetValue ignores a number outside it and -3 would be
    // lost.
    S->SetMinValue(-25);
    S->SetValue(-3);
    S->SetIncrement(10);
    S->SetLargeIncrement(10);
    Send(S->DownButton(), ZVL_MSG_MOUSEDOWN, Mouse(2, 2, 1));
    Elapse(200);
    EXPECT_EQ(S->Value(), -13);
    // Two more intervals: -13 goes to -23, and the next step would give -33, so it is cut to -25.
    // With the first one this makes three changes.
    Elapse(200);
    Elapse(200);  // a partial step to the limit, then the repeat ends
    EXPECT_EQ(S->Value(), -25);
    EXPECT_FALSE(S->RepeatTimer()->Enabled());
    EXPECT_EQ(S.Changes, 3);

    // Pressed while already at the limit: the timer runs, doing nothing.
    Send(S->DownButton(), ZVL_MSG_MOUSEDOWN, Mouse(2, 2, 1));
    S.Changes = 0;
    Elapse(600);
    EXPECT_EQ(S->Value(), -25);
    EXPECT_TRUE(S->RepeatTimer()->Enabled());
    Send(S->DownButton(), ZVL_MSG_MOUSEUP, Mouse(50, 50, 1));  // released outside: no click
    EXPECT_FALSE(S->RepeatTimer()->Enabled());
    EXPECT_EQ(S.Changes, 0);
}

TEST(SpinEdit, KeysStepJumpAndCommit)
{
    struct TCase {
        const char* Name;
        std::int32_t Min, Max, Start;
        std::string Typed;  // empty: no typing
        TzvlKeyCode Key;
        std::int32_t Value;
        std::string Shown;
        // Expected number of OnChange calls. Page up at the limit still reports, while the down
        // key at the limit does not.
        int Changes;
    };
    const TCase Cases[] = {
        {"up", 0, 100, 5, "", kcUp, 6, "6", 1},
        {"down at the limit", 0, 100, 0, "", kcDown, 0, "0", 0},
        {"page up", 0, 100, 5, "", kcPgUp, 100, "100", 1},
        {"page up at the limit", 0, 100, 100, "", kcPgUp, 100, "100", 1},
        {"page down", 0, 100, 5, "", kcPgDn, 0, "0", 1},
        {"enter in range", 0, 100, 5, "42", kcEnter, 42, "42", 1},
        {"enter out of range", 0, 100, 5, "500", kcEnter, 5, "5", 0},
        {"keypad enter", 0, 5000, 5, "1500", kcPadEnter, 1500, "1,500", 1},
        {"enter on a lone sign", -10, 10, 5, "-", kcEnter, 5, "5", 0},
        {"enter on an empty text", 0, 100, 5, " ", kcEnter, 0, "0", 1},
        {"empty text with 0 out of range", 10, 20, 15, " ", kcEnter, 10, "10", 1},
        {"empty text below 0", -20, -10, -15, " ", kcEnter, -10, "-10", 1},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        IntSpin S;
        // Min is set before Max for the range -20 to -10: with Min still 0, a Max of -10 would lie
        // below it and be ignored. The start value comes last, since it must be in the range to be
        // taken.
        S->SetMinValue(C.Min);
        S->SetMaxValue(C.Max);
        S->SetValue(C.Start);
        // An empty Typed already means that nothing is typed, so a single blank stands for
        // clearing the text.
        if (!C.Typed.empty()) S.Type(C.Typed == " " ? "" : C.Typed);
        S.Key(C.Key);
        // Text out of range and a lone sign bring the old value back. An empty text counts as 0,
        // moved to the nearest limit if 0 is not allowed: 10 for the range 10 to 20, and -10 for
        // -20 to -10.
        EXPECT_EQ(S->Value(), C.Value);
        EXPECT_EQ(S->Edit()->Text(), C.Shown);
        EXPECT_EQ(S.Changes, C.Changes);
        EXPECT_EQ(S->UpButton()->Enabled(), C.Value != C.Max);
    }
}

TEST(SpinEdit, LeavingTheEditCommitsSilently)
{
    IntSpin S;
    S->SetMaxValue(5000);
    S.Type("1500");
    S->Edit()->LoseFocus();  // shows "1,500" before the commit reads it
    // The commit has to read a number with its thousands separator. Stopping at the comma would
    // give 1.
    EXPECT_EQ(S->Value(), 1500);
    EXPECT_EQ(S->Edit()->Text(), "1,500");
    EXPECT_EQ(S.Changes, 0);
}

TEST(SpinEdit, SettersKeepTheRangeAndTheIncrements)
{
    IntSpin S;
    // Limits that would cross are ignored, not cut, so the old limit stays in force.
    S->SetMinValue(200);  // above MaxValue
    EXPECT_EQ(S->MinValue(), 0);
    S->SetMaxValue(-1);  // below MinValue
    EXPECT_EQ(S->MaxValue(), 100);
    S->SetLargeIncrement(0);  // below Increment
    EXPECT_EQ(S->LargeIncrement(), 10);
    // Increment may grow past LargeIncrement and then takes it along, here from 10 to 20, so the
    // large step is never the smaller one.
    S->SetIncrement(20);
    EXPECT_EQ(S->LargeIncrement(), 20);
    // A value out of range is ignored too and Value stays 0; it is not moved to 100.
    S->SetValue(101);
    EXPECT_EQ(S->Value(), 0);
    S->SetValue(80);
    // Narrowing the range, by contrast, moves the value: 80 becomes 50, and the shown text
    // follows.
    S->SetMaxValue(50);
    EXPECT_EQ(S->Value(), 50);
    EXPECT_EQ(S->Edit()->Text(), "50");
    // Min may be equal to Max; 60 would cross it and is ignored.
    S->SetMinValue(50);
    S->SetMinValue(60);  // above MaxValue 50: ignored
    EXPECT_EQ(S->MinValue(), 50);
    EXPECT_EQ(S.Changes, 0);
}

TEST(SpinEdit, StepsAtTheEndsOf32BitsDoNotOverflow)
{
    const std::int32_t Max = std::numeric_limits<std::int32_t>::max();
    const std::int32_t Min = std::numeric_limits<std::int32_t>::min();
    IntSpin S;
    S->SetMaxValue(Max);
    S->SetMinValue(Min);
    // With a step this large, Max - 1 plus the step does not fit into 32 bits. A wrapped sum would
    // be negative and look like a value within the range, so the limit must be applied to the true
    // sum.
    S->SetIncrement(Max);
    S->SetValue(Max - 1);
    wtest::Click(S->UpButton());
    EXPECT_EQ(S->Value(), Max);
    S.Key(kcUp);
    EXPECT_EQ(S->Value(), Max);
    // The same at the other end: Min + 1 less the step lies below the smallest number and must end
    // at Min.
    S->SetValue(Min + 1);
    wtest::Click(S->DownButton());
    EXPECT_EQ(S->Value(), Min);
    S.Key(kcDown);
    EXPECT_EQ(S->Value(), Min);
    S->SetIncrement(-5);  // a negative step can never leave the range
    S->SetValue(Min);
    wtest::Click(S->UpButton());
    EXPECT_EQ(S->Value(), Min);
}

TEST(SpinEdit, LayoutButtonWidthFontAndHint)
{
    IntSpin S;
    EXPECT_EQ(S->Height(), 24);
    S->SetPosition(0, 0, 100, 30);
    // The buttons take their default 13 pixels on the right and leave 87 to the edit; each button
    // gets half of the height of 30.
    EXPECT_EQ(S->Edit()->Width(), 87);
    EXPECT_EQ(S->UpButton()->Left(), 87);
    EXPECT_EQ(S->DownButton()->Top(), 15);
    EXPECT_EQ(S->DownButton()->Height(), 15);
    S->SetButtonWidth(2);
    // 2 is raised to the smallest button width, 5, and the edit grows to 95 at once.
    EXPECT_EQ(S->ButtonWidth(), 5);
    EXPECT_EQ(S->Edit()->Width(), 95);
    EXPECT_EQ(S->UpButton()->Width(), 5);

    S->SetHint("how many");
    EXPECT_EQ(S->Edit()->GetHint(), "how many");
    EXPECT_EQ(S->UpButton()->GetHint(), "how many");
    EXPECT_EQ(S->DownButton()->GetHint(), "how many");

    S->SetTextColor(0xFF112233);
    EXPECT_EQ(S->GetTextColor(), 0xFF112233u);
    S->SetValue(0);
    S->SetMinValue(-5);
    S->SetValue(-5);
    // While the value is below 0, GetTextColor gives the negative colour instead of the one set
    // above.
    EXPECT_EQ(S->GetTextColor(), S->NegativeColor());
}

TEST(SpinEditFloat, StepsAndShowsOneFixedDecimal)
{
    Spin<TzvlSpinEditFloat> S;
    EXPECT_EQ(S->Decimals(), -1);
    EXPECT_EQ(S->FixedDecimals(), 1);
    EXPECT_EQ(S->Edit()->Text(), "0.0");
    S->SetIncrement(0.25L);
    wtest::Click(S->UpButton());
    // The value keeps its full precision; only the text is shortened to one decimal.
    EXPECT_EQ(S->Value(), 0.25L);
    EXPECT_EQ(S->Edit()->Text(), "0.2");
    S.Type("7.5");
    S.Key(kcEnter);
    EXPECT_EQ(S->Value(), 7.5L);
    EXPECT_EQ(S.Changes, 2);
    S->SetDecimals(-1);  // negative: ignored
    S->SetDecimals(3);
    EXPECT_EQ(S->Decimals(), 3);
    // Decimals and FixedDecimals exclude each other: setting one to 3 turns the other off, which
    // reads as -1.
    EXPECT_EQ(S->FixedDecimals(), -1);
}

// Writes a property as name, type and, where it has one, its default, so that whole tables can be
// compared as lists of strings. Colours are shown in hexadecimal.
std::string Describe(const zvl::TPropInfo& P)
{
    std::string S = P.Name() + ":" + P.TypeName();
    if (!P.HasDefault()) return S;
    // Enough for the longest result, "=-2147483648", with its closing zero.
    char Buf[16];
    std::snprintf(Buf, sizeof Buf, P.TypeName() == "TzvlColor" ? "=$%08X" : "=%d", P.DefaultValue());
    return S + Buf;
}

TEST(SpinEdit, PublishedTables)
{
    const std::vector<std::string> Head = {
        "Name:TComponentName", "Tag:Int64=0", "HelpContext:THelpContext=0", "HelpKeyword:TzvlString",
        "HelpType:THelpType=0", "EditBackgroundColor:TzvlColor=$80000002",
        "ButtonsBackgroundColor:TzvlColor=$80000003", "ButtonWidth:LongInt=13", "TextColor:TzvlColor",
        "NegativeColor:TzvlColor", "ArrowUpColor:TzvlColor", "ArrowDownColor:TzvlColor", "FontDesc:AnsiString"};
    const std::vector<std::string> Tail = {
        "Hint:TzvlString", "ParentShowHint:Boolean=1", "TabOrder:LongInt", "OnChange:TNotifyEvent",
        "OnEnter:TNotifyEvent", "OnExit:TNotifyEvent",
        "OnKeyPress:TKeyPressEvent", "OnMouseEnter:TNotifyEvent", "OnMouseExit:TNotifyEvent", "OnPaint:TPaintEvent",
        "OnShowHint:THintEvent"};
    auto List = [](const zvl::TClassInfo& C) {
        std::vector<std::string> L;
        for (const zvl::TPropInfo* P : C.Properties()) L.push_back(Describe(*P));
        return L;
    };
    // Both controls publish the same properties at the beginning and the end; the part between
    // differs. The lists are compared in order, so the order of publication is checked as well.
    auto Join = [&](std::vector<std::string> Mid) {
        std::vector<std::string> L = Head;
        L.insert(L.end(), Mid.begin(), Mid.end());
        L.insert(L.end(), Tail.begin(), Tail.end());
        return L;
    };
    EXPECT_EQ(List(TzvlSpinEdit::StaticClassInfo()),
              Join({"MaxValue:LongInt=100", "MinValue:LongInt=0", "Increment:LongInt=1", "LargeIncrement:LongInt=10",
                    "Value:LongInt=0"}));
    EXPECT_EQ(List(TzvlSpinEditFloat::StaticClassInfo()),
              Join({"MaxValue:Extended", "MinValue:Extended", "Increment:Extended", "LargeIncrement:Extended",
                    "Value:Extended", "Decimals:LongInt", "FixedDecimals:LongInt"}));

    auto* F = New<TzvlSpinEditFloat>(nullptr);
    // The float table declares no default for MaxValue, but a new control still starts with 100.
    EXPECT_EQ(zvl::GetFloatProp(F, "MaxValue"), 100);
    zvl::SetFloatProp(F, "Value", 150);  // outside the range: ignored
    EXPECT_EQ(F->Value(), 0);
    Free(F);
}

} // namespace
