// The hint's timing on the test clock, the hint window's placement and
// auto-hide, the caret's blink, and widgets freed while their hint waits.
#include "zvl_base_canvas.h"
#include "zvl_caret.h"
#include "zvl_help.h"
#include "zvl_hint.h"
#include "zvl_widgettest.h"

#include <string>
#include <vector>

// Steps a test clock through the hint and caret timers and checks what is visible on either side
// of a deadline. Enter and Move queue pointer messages for a widget with a hint; Elapse then lets
// them run and time pass, in milliseconds. The hint window, the application's hint switch and the
// caret are shared by the whole program, so tests hide or restore what they used. Without a
// display the checks read state such as visibility, position and caret phase rather than pixels.
ZVL_NO_DISPLAY();

using namespace wtest;

namespace {

class HintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = New<TzvlForm>(nullptr);
        Hinted = MakeWidget(Form, 10, 10, 50, 20);
        Hinted->SetHint("Saves the unit");
        Hinted->SetShowHint(true);
    }
    void TearDown() override
    {
        // The hint is hidden before the form that holds its widget is freed, and messages still
        // queued are then run so that they do not reach the next test.
        zvlApplication()->HideHint();
        Free(Form);
        DeliverMessages();
    }
    static bool HintShown()
    {
        TzvlHintWindow* H = zvl::HintWindow();
        return H->Visible() && H->IsShown();
    }
    void Enter() { QueueMessage(nullptr, Hinted, ZVL_MSG_MOUSEENTER); }
    void Move(std::int32_t X, std::int32_t Y) { QueueMessage(nullptr, Hinted, ZVL_MSG_MOUSEMOVE, Mouse(X, Y, 0)); }
    TzvlForm* Form = nullptr;
    TzvlWidget* Hinted = nullptr;
};

TEST_F(HintTest, AHintAppearsAfterThePointerRestsAndGoesOnTheNextMove)
{
    Enter();
    Move(5, 5);
    // The delay is 500: at 499 nothing shows, and one more step brings the hint up.
    Elapse(499);
    EXPECT_FALSE(HintShown());
    Elapse(1);
    ASSERT_TRUE(HintShown());
    EXPECT_EQ(zvl::HintWindow()->Text(), "Saves the unit");
    // Without a display the widget's point is its screen point.
    EXPECT_EQ(zvl::HintWindow()->Left(), 15);
    EXPECT_EQ(zvl::HintWindow()->Top(), 7);
    Move(6, 5);
    DeliverMessages();
    EXPECT_FALSE(HintShown());
    Elapse(2000);
    EXPECT_FALSE(HintShown()) << "only a new entry brings it back";
}

TEST_F(HintTest, AMoveBeforeTheDelayRestartsTheWait)
{
    Enter();
    Elapse(300);
    Move(5, 5);
    // This is 300 + 499 = 799 after the entry, well past the delay, yet only 499 after the move,
    // which is what counts.
    Elapse(499);
    EXPECT_FALSE(HintShown());
    Elapse(1);
    EXPECT_TRUE(HintShown());
}

TEST_F(HintTest, WhoOffersAHint)
{
    struct TCase {
        const char* Name;
        // Own is the widget's own switch and is applied only when ParentShowHint is false.
        // ParentShows is the form's switch, which matters when the widget follows its parent.
        bool AppShowHint, Own, ParentShows, ParentShowHint;
        const char* Hint;
        bool Applies;
        bool Designed = false;  // under a design hook
    };
    const std::vector<TCase> Cases = {
        {"own switch", true, true, false, false, "x", true},
        {"through the parent", true, false, true, true, "x", true},
        {"parent's switch off", true, false, false, true, "x", false},
        {"not following the parent", true, false, true, false, "x", false},
        {"no text", true, true, false, false, "", false},
        {"application switch off", false, true, false, false, "x", false},
        {"designed, both switches off", true, false, false, false, "x", true, true},
        {"designed, no text", true, false, false, false, "", false, true},
        {"designed, application switch off", false, false, false, false, "x", false, true},
    };
    TObject Hook;
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        zvlApplication()->SetShowHint(C.AppShowHint);
        Form->SetShowHint(C.ParentShows);
        TzvlWidget* W = MakeWidget(Form, 0, 0, 10, 10);
        W->SetHint(C.Hint);
        if (C.ParentShowHint) {
            W->SetParentShowHint(true);
        } else {
            W->SetParentShowHint(false);
            W->SetShowHint(C.Own);
        }
        // A design hook stands in for the widget's and parent's switches, but an empty text or the
        // application's switch still prevents the hint.
        if (C.Designed) W->SetDesignHook(&Hook);
        EXPECT_EQ(W->HintApplies(), C.Applies);
        W->SetDesignHook(nullptr);
        Free(W);
    }
    // The switch belongs to the application, so it is turned back on for the tests that follow.
    zvlApplication()->SetShowHint(true);
    Form->SetShowHint(false);
}

TEST_F(HintTest, OnShowHintMayChangeTheText)
{
    Hinted->SetOnShowHint([](TObject*, std::string& S) { S += " (Ctrl+S)"; });
    Enter();
    Elapse(500);
    EXPECT_EQ(zvl::HintWindow()->Text(), "Saves the unit (Ctrl+S)");
}

TEST_F(HintTest, AWidgetFreedDuringItsHintPauseShowsNothing)
{
    Enter();
    Move(5, 5);
    // The entry and the move are handled before the widget is freed, so the pause is already
    // running when its widget disappears.
    DeliverMessages();
    Free(Hinted);
    Hinted = nullptr;
    EXPECT_EQ(zvl::HintWidget(), nullptr);
    Elapse(600);
    EXPECT_FALSE(HintShown());
}

TEST_F(HintTest, TheHintHidesAfterFiveSecondsCountedFromEachShowing)
{
    TzvlApplication* A = zvlApplication();
    A->ActivateHint(TPoint{100, 100}, "first");
    Elapse(2000);
    A->HideHint();
    A->ActivateHint(TPoint{100, 100}, "again");
    // This is 6500 after the first showing but 4500 after the second. A timer left over from the
    // first would have hidden the hint 3000 into this wait.
    Elapse(4500);
    EXPECT_TRUE(HintShown()) << "a second showing gets the full wait";
    Elapse(500);
    EXPECT_FALSE(HintShown());
    A->ActivateHint(TPoint{100, 100}, "clicked");
    Click(zvl::HintWindow());
    EXPECT_FALSE(HintShown());
}

TEST_F(HintTest, AShownHintIsNotMovedByAnother)
{
    TzvlApplication* A = zvlApplication();
    A->ActivateHint(TPoint{100, 100}, "one");
    // While a hint is up a further request changes neither its text nor its place; HideHint has to
    // come first.
    A->ActivateHint(TPoint{300, 300}, "two");
    EXPECT_EQ(zvl::HintWindow()->Text(), "one");
    EXPECT_EQ(zvl::HintWindow()->Left(), 100);
}

TEST_F(HintTest, TheHintIsSizedFromItsTextAndFrame)
{
    TzvlHintWindow* H = zvl::HintWindow();
    const std::string Text = "Opens the unit in the external editor";
    zvlApplication()->ActivateHint(TPoint{40, 50}, Text);
    EXPECT_EQ(H->Width(), H->TextWidth(Text) + 2 * H->Border() + 2 * H->Margin());
    // A form: never below its minimum height.
    EXPECT_EQ(H->Height(), std::max(H->MinHeight(), H->LineHeight() + 2 * H->Border() + 2 * H->Margin()));
    EXPECT_EQ(H->Name(), "F_Hint");
    EXPECT_EQ(H->WindowKind(), wkPopup);
}

TEST_F(HintTest, AShadowGoesWithTheHint)
{
    TzvlHintWindow* H = zvl::HintWindow();
    H->SetShadowWidth(4);
    zvlApplication()->ActivateHint(TPoint{100, 100}, "shadowed");
    TzvlHintShadow* S = H->Shadow();
    ASSERT_TRUE(S);
    EXPECT_TRUE(S->IsShown());
    // The shadow has the hint's size and is shifted by its width both ways: 100 + 4 = 104.
    EXPECT_EQ(MakeRect(S->Left(), S->Top(), S->Width(), S->Height()), MakeRect(104, 104, H->Width(), H->Height()));
    EXPECT_EQ(S->BackgroundColor(), 0xFF808080u);
    zvlApplication()->HideHint();
    EXPECT_FALSE(S->Visible() && S->IsShown());
    // The hint window is shared, so a width left at 4 would give later hints a shadow too.
    H->SetShadowWidth(0);
}

// --- caret --------------------------------------------------------------------

TEST(Caret, BlinksEveryIntervalAndRestartsOnEveryMove)
{
    // Canvases of windows without a display: the passes draw nothing.
    auto* Edit = New<TzvlWidget>(nullptr);
    auto* Other = New<TzvlWidget>(nullptr);
    TzvlCanvasBase* A = Edit->GetCanvas();
    ASSERT_TRUE(A);
    TzvlCaret* C = zvl::Caret();

    C->ShowAt(A, 5, 6, 2, 14);
    EXPECT_TRUE(C->DrawnPhase()) << "drawn at once";
    Elapse(499);
    EXPECT_TRUE(C->DrawnPhase());
    Elapse(1);
    EXPECT_FALSE(C->DrawnPhase());
    Elapse(500);
    EXPECT_TRUE(C->DrawnPhase());
    Elapse(300);
    C->ShowAt(A, 20, 6, 2, 14);
    EXPECT_TRUE(C->DrawnPhase());
    EXPECT_EQ(C->CaretRect(), MakeRect(20, 6, 2, 14));
    // This is 700 after the last change of phase but 400 after the move, so the caret is still on.
    // The 100 that follow complete the new interval of 500 and turn it off.
    Elapse(400);
    EXPECT_TRUE(C->DrawnPhase()) << "on for a full interval after the move";

    C->HideFrom(Other->GetCanvas());  // another edit's canvas: the caret blinks on
    EXPECT_TRUE(C->Visible());
    Elapse(100);
    EXPECT_FALSE(C->DrawnPhase());
    // A null canvas hides the caret wherever it is, whereas another window's canvas leaves it
    // alone.
    C->HideFrom(nullptr);
    EXPECT_FALSE(C->Visible());
    Elapse(2000);
    EXPECT_FALSE(C->DrawnPhase());

    // A window freed with the caret on its canvas takes the caret off it.
    C->ShowAt(A, 1, 1, 2, 8);
    // The canvas goes with its window, so A must not be used after this. The caret has to drop it
    // at once, or its next blink would draw on a dead canvas.
    Free(Edit);
    EXPECT_FALSE(C->Visible());
    EXPECT_EQ(C->Canvas(), nullptr);
    Elapse(1000);
    Free(Other);
}

} // namespace
