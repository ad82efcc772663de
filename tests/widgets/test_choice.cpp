// Check boxes, toggles and radio buttons without a window system: when the
// state changes and who hears of it, the read-only box, the toggle's knob
// travel and its switch-only clicks, radio groups and arrow-key neighbours.
#include "../core/zvl_widgettest.h"
#include "zvl_radiobutton.h"
#include "zvl_toggle.h"

#include <string>
#include <vector>

// Sends mouse and key messages straight to the widgets and compares their state and events
// afterwards. Time moves only when a test advances it, which makes the toggle's animation and the
// double-click interval repeatable. ChoiceTest gives each test a fresh form that owns the widgets;
// RadioTest adds a log of change events, so that their order can be checked too.
ZVL_NO_DISPLAY();

using namespace wtest;

namespace {

class ChoiceTest : public ::testing::Test {
protected:
    void SetUp() override { Form = New<TzvlForm>(nullptr); }
    // Frees the widgets created with the form as owner, so the tests do not free them one by one.
    void TearDown() override { Free(Form); }
    TzvlForm* Form = nullptr;
};

TEST_F(ChoiceTest, CheckBoxTogglesOnReleaseOfMouseOrActivationKey)
{
    auto* B = New<TzvlCheckBox>(Form);
    B->SetPosition(0, 0, 120, 20);
    int Changes = 0;
    B->OnChange = [&](TObject*) { ++Changes; };

    Send(B, ZVL_MSG_MOUSEDOWN, Mouse(5, 5, 1));
    // The press marks the box as pressed but leaves its state alone; the change waits for the
    // release.
    EXPECT_TRUE(B->Pressed());
    EXPECT_FALSE(B->Checked());
    Send(B, ZVL_MSG_MOUSEUP, Mouse(500, 500, 1));  // outside still counts
    EXPECT_TRUE(B->Checked());
    EXPECT_FALSE(B->Pressed());
    EXPECT_EQ(Changes, 1);

    for (TzvlKeyCode K : {kcSpace, kcEnter, kcPadEnter}) {
        SCOPED_TRACE(K);
        const bool Before = B->Checked();
        Send(B, ZVL_MSG_KEYPRESS, Key(K));
        // A key held down repeats its press. Toggling on the press would flip the box twice here;
        // on the release it flips once.
        Send(B, ZVL_MSG_KEYPRESS, Key(K));  // held: repeated presses
        EXPECT_EQ(B->Checked(), Before);
        Send(B, ZVL_MSG_KEYRELEASE, Key(K));
        EXPECT_EQ(B->Checked(), !Before);
    }
    // One change from the mouse and one from each of the three keys.
    EXPECT_EQ(Changes, 4);
    B->SetChecked(B->Checked());
    EXPECT_EQ(Changes, 4) << "no change, no event";
}

TEST_F(ChoiceTest, ReadOnlyOrDesignedCheckBox)
{
    auto* B = New<TzvlCheckBox>(Form);
    int Changes = 0;
    B->OnChange = [&](TObject*) { ++Changes; };
    B->SetReadOnly(true);
    // Read-only blocks four routes: the click, the key release, the setter and the property set by
    // name.
    Click(B);
    Send(B, ZVL_MSG_KEYRELEASE, Key(kcSpace));
    B->SetChecked(true);
    zvl::SetOrdProp(B, "Checked", 1);
    EXPECT_FALSE(B->Checked());
    EXPECT_EQ(Changes, 0);

    B->SetReadOnly(false);
    B->SetDesigning(true);
    B->SetChecked(true);
    EXPECT_TRUE(B->Checked());
    EXPECT_EQ(Changes, 0) << "no OnChange while designed";
}

TEST_F(ChoiceTest, ToggleKnobSlidesOnePixelPerTickOrJumps)
{
    auto* T = New<TzvlToggle>(Form);
    EXPECT_EQ(T->KnobWidth(), 35);
    EXPECT_EQ(T->Travel(), 8);
    T->SetChecked(true);
    EXPECT_TRUE(T->Animating());
    std::vector<std::int32_t> Seen;
    // Each tick moves the knob one pixel. The travel is 8, so the last two of the ten ticks show
    // that it stays at the end.
    for (int I = 0; I < 10; ++I) {
        Elapse(12);
        Seen.push_back(T->KnobPosition());
    }
    EXPECT_EQ(Seen, (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 8, 8}));
    EXPECT_FALSE(T->Animating()) << "an unshown toggle stops at the end";

    T->SetUseAnimation(false);
    T->SetChecked(false);
    EXPECT_EQ(T->KnobPosition(), 0);
    EXPECT_FALSE(T->Animating());

    // Freed in the middle of a slide: the timer goes first.
    T->SetUseAnimation(true);
    T->SetChecked(true);
    Elapse(12);
    Free(T);
    // A timer still running would now fire on the freed toggle.
    Elapse(12);
}

TEST_F(ChoiceTest, ToggleCountsOnlyClicksOnTheSwitch)
{
    auto* T = New<TzvlToggle>(Form);
    T->SetPosition(0, 0, 120, 20);
    int Clicks = 0;
    T->OnClick = [&](TObject*) { ++Clicks; };
    struct TCase {
        TBoxLayout Layout;
        std::int32_t X;
        bool Toggles;
    };
    // In a width of 120, the switch starts at x 76 when it is on the right and ends at x 45 when
    // it is on the left. Each pair tests the last pixel on one side and the first on the other.
    for (const TCase& C : {TCase{tbRightBox, 75, false}, TCase{tbRightBox, 76, true}, TCase{tbLeftBox, 45, true},
                           TCase{tbLeftBox, 46, false}}) {
        SCOPED_TRACE(C.X);
        T->SetBoxLayout(C.Layout);
        // The state carries over from case to case, so the check compares with the state before
        // the click and not with a fixed value.
        const bool Before = T->Checked();
        const int ClicksBefore = Clicks;
        zvl::TestClock::Advance(1000);  // no double click
        Click(T, C.X, 5);
        EXPECT_EQ(T->Checked() != Before, C.Toggles);
        EXPECT_EQ(Clicks - ClicksBefore, C.Toggles ? 1 : 0) << "a miss runs no release handling at all";
    }
}

// Log records the change events of all buttons made by Radio, in the order they arrive.
class RadioTest : public ChoiceTest {
protected:
    TzvlRadioButton* Radio(TzvlWidget* Owner, std::int32_t Group, const char* Name)
    {
        auto* R = New<TzvlRadioButton>(Owner);
        R->SetGroupIndex(Group);
        R->SetName(Name);
        // "+" or "-" is the state at the moment of the event. The handler uses Log, which still
        // exists when TearDown frees the buttons.
        R->OnChange = [this, R](TObject*) { Log.push_back(R->Name() + (R->Checked() ? "+" : "-")); };
        return R;
    }
    std::vector<std::string> Log;
};

TEST_F(RadioTest, CheckingUnchecksTheGroupOfTheSameParentOnly)
{
    TzvlRadioButton* A = Radio(Form, 1, "A");
    TzvlRadioButton* B = Radio(Form, 1, "B");
    TzvlRadioButton* C = Radio(Form, 1, "C");
    TzvlRadioButton* Other = Radio(Form, 2, "Other");
    auto* Panel = New<TzvlWidget>(Form);
    // Same group number as A, B and C, but on another parent, so it forms a group of its own.
    TzvlRadioButton* Away = Radio(Panel, 1, "Away");
    A->SetChecked(true);
    Other->SetChecked(true);
    Away->SetChecked(true);
    Log.clear();
    Click(B);
    // The old button is unchecked and reports it before the new one reports its check.
    EXPECT_EQ(Log, (std::vector<std::string>{"A-", "B+"}));
    EXPECT_FALSE(C->Checked());
    EXPECT_TRUE(Other->Checked());
    EXPECT_TRUE(Away->Checked());

    Log.clear();
    Click(B);
    EXPECT_TRUE(Log.empty()) << "clicking the checked one changes nothing";
    // Code may leave a group with nothing checked, which a click on the checked button does not
    // do.
    B->SetChecked(false);
    EXPECT_FALSE(A->Checked() || B->Checked() || C->Checked());

    B->SetDesigning(true);
    Log.clear();
    B->SetChecked(true);
    // Unlike the check box, which stays silent while designed.
    EXPECT_EQ(Log, (std::vector<std::string>{"B+"})) << "OnChange also while designed";
}

TEST_F(RadioTest, ArrowKeysMoveCheckAndFocusAlongTheGroupWrapping)
{
    TzvlRadioButton* A = Radio(Form, 1, "A");
    TzvlRadioButton* B = Radio(Form, 1, "B");
    TzvlRadioButton* C = Radio(Form, 1, "C");
    TzvlRadioButton* D = Radio(Form, 1, "D");
    TzvlRadioButton* Lone = Radio(Form, 7, "Lone");
    // Without a window the focus needs a root set by hand. It is cleared at the end, before
    // TearDown frees the form.
    zvl::SetKeyboardFocusRoot(Form);
    // The steps must pass over C: Down or Right from B leads to D, and Left from D leads to B.
    C->SetEnabled(false);
    struct TStep {
        TzvlRadioButton* From;
        TzvlKeyCode Key;
        TzvlRadioButton* To;
    };
    // D goes on to A and A goes back to D, so the group wraps at both ends. Lone has no neighbour
    // and ends up checked itself.
    const std::vector<TStep> Steps = {
        {A, kcDown, B}, {B, kcRight, D}, {D, kcDown, A}, {A, kcUp, D}, {D, kcLeft, B}, {Lone, kcDown, Lone},
    };
    for (const TStep& S : Steps) {
        SCOPED_TRACE(S.From->Name() + " " + std::to_string(S.Key));
        S.From->Focus();
        Send(S.From, ZVL_MSG_KEYPRESS, Key(S.Key));
        EXPECT_TRUE(S.To->Checked());
        EXPECT_TRUE(S.To->Focused());
    }
    B->SetVisible(false);
    D->Focus();
    // With C disabled and B hidden, Up from D has only A left.
    Send(D, ZVL_MSG_KEYPRESS, Key(kcUp));
    EXPECT_TRUE(A->Checked()) << "hidden and disabled ones are skipped";

    B->SetVisible(true);
    B->SetChecked(false);
    A->SetChecked(false);
    // The release alone checks the button; no press came before it.
    Send(B, ZVL_MSG_KEYRELEASE, Key(kcSpace));
    EXPECT_TRUE(B->Checked());
    zvl::SetKeyboardFocusRoot(nullptr);
}

TEST_F(RadioTest, EqualTabOrdersFollowOwnershipOrder)
{
    TzvlRadioButton* A = Radio(Form, 1, "A");
    TzvlRadioButton* B = Radio(Form, 1, "B");
    TzvlRadioButton* C = Radio(Form, 1, "C");
    TzvlRadioButton* Z = Radio(Form, 1, "Z");
    for (TzvlRadioButton* R : {A, B, C}) R->SetTabOrder(5);
    Z->SetTabOrder(9);
    // Among equal tab orders, going forward takes the last one. From A the way is C, then Z, and B
    // is passed over.
    EXPECT_EQ(A->FindGroupButton(foNext), C) << "the latest of the ties after it";
    EXPECT_EQ(C->FindGroupButton(foNext), Z);
    EXPECT_EQ(C->FindGroupButton(foPrevious), B) << "the closest of the ties before it";
    // The search does not wrap by itself, unlike the arrow keys.
    EXPECT_EQ(A->FindGroupButton(foPrevious), A) << "none: itself";
    EXPECT_EQ(Z->FindGroupButton(foFirst), A);
    EXPECT_EQ(A->FindGroupButton(foLast), Z);
}

} // namespace
