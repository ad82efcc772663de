// Buttons without a window system: the image and caption layout, the push,
// release and click rules of plain and sticky buttons, keyboard activation,
// the default look's exclusivity, commands, modal results, and a click
// handler that frees the button's form.
#include "../core/zvl_widgettest.h"
#include "zvl_button.h"

#include <memory>
#include <string>
#include <vector>

// Checks button behaviour by calling the layout function directly and by sending mouse and key
// messages straight to widgets. The fixture gives each test its own form and counts clicks per
// button through OnClick. Press and Lift are the two halves of a click, so a test can look at the
// button's state in between. Focus and time are set by hand where a test depends on them.
ZVL_NO_DISPLAY();

using namespace wtest;

namespace {

// A Margin or Spacing of -1 asks for automatic placement. Image and Text are the expected top left
// corners inside the button.
struct TLayoutCase {
    const char* Name;
    TImageLayout Layout;
    std::int32_t TextW, TextH;
    bool HasImage;
    std::int32_t Margin, Spacing;
    TPoint Image, Text;
};

// With everything automatic on the left, 80 - 16 - 30 = 34 free pixels are split 11, 12, 11: image
// at 11, caption at 11 + 16 + 12 = 39. With margin 3 the image starts at 6 and ends at 22, and the
// caption is centred in the remaining 58 pixels: 22 + (58 - 30) / 2 = 36. A caption of 70 leaves
// no free room, so it starts at 7, overlapping the image, to end 3 pixels before the right edge.
TEST(ButtonLayout, PlacesImageAndCaptionByLayoutMarginAndSpacing)
{
    // An 80 x 23 button with a 16 x 16 image and a 30 x 15 caption.
    const std::vector<TLayoutCase> Cases = {
        {"left, margin 3, automatic spacing", ilImageLeft, 30, 15, true, 3, -1, {6, 3}, {36, 4}},
        {"left, all automatic", ilImageLeft, 30, 15, true, -1, -1, {11, 3}, {39, 4}},
        {"left, automatic margin, spacing 4", ilImageLeft, 30, 15, true, -1, 4, {15, 3}, {35, 4}},
        {"right, margin 3, automatic spacing", ilImageRight, 30, 15, true, 3, -1, {58, 3}, {15, 4}},
        {"right, margin 3, spacing 4", ilImageRight, 30, 15, true, 3, 4, {58, 3}, {24, 4}},
        {"right, all automatic", ilImageRight, 30, 15, true, -1, -1, {53, 3}, {11, 4}},
        {"right, spacing pushing the text to the edge", ilImageRight, 60, 15, true, 3, 4, {58, 3}, {3, 4}},
        {"automatic spacing never below 3", ilImageLeft, 70, 15, true, -1, -1, {3, 3}, {7, 4}},
        {"top, margin 3", ilImageTop, 30, 15, true, 3, -1, {32, 6}, {25, 22}},
        {"bottom, all automatic", ilImageBottom, 30, 15, true, -1, -1, {32, 4}, {25, 3}},
        {"no image: caption centred", ilImageLeft, 30, 15, false, 3, -1, {0, 0}, {25, 4}},
        {"empty caption centres the image", ilImageLeft, 0, 0, true, -1, -1, {21, 3}, {59, 11}},
    };
    for (const TLayoutCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        const zvl::TButtonContentLayout L =
            zvl::LayoutButtonContent(C.Layout, 80, 23, C.TextW, C.TextH, C.HasImage, 16, 16, C.Margin, C.Spacing);
        EXPECT_EQ(L.Image, C.Image);
        EXPECT_EQ(L.Text, C.Text);
    }
}

class ButtonTest : public ::testing::Test {
protected:
    void SetUp() override { Form = New<TzvlForm>(nullptr); }
    void TearDown() override { Free(Form); }

    // A GroupIndex of 0 gives a plain button, any other value used here a sticky one.
    TzvlButton* MakeButton(TzvlWidget* Owner, std::int32_t GroupIndex = 0)
    {
        auto* B = New<TzvlButton>(Owner);
        B->SetPosition(10, 10, 80, 24);
        B->SetGroupIndex(GroupIndex);
        // A new button may reuse a freed one's address.
        Clicks[B] = 0;
        // The handler captures the fixture and the button, so it relies on TearDown freeing the
        // form while the fixture still exists.
        B->OnClick = [this, B](TObject* Sender) {
            EXPECT_EQ(Sender, B);
            ++Clicks[B];
        };
        return B;
    }
    // Coordinates are relative to the widget: (5, 5) is inside even though the button itself sits
    // at (10, 10) on its form.
    static void Press(TzvlWidget* W, std::int32_t X = 5, std::int32_t Y = 5)
    {
        Send(W, ZVL_MSG_MOUSEDOWN, Mouse(X, Y, 1));
    }
    static void Lift(TzvlWidget* W, std::int32_t X = 5, std::int32_t Y = 5) { Send(W, ZVL_MSG_MOUSEUP, Mouse(X, Y, 1)); }

    TzvlForm* Form = nullptr;
    std::map<TzvlButton*, int> Clicks;
};

TEST_F(ButtonTest, PlainButtonClicksOnReleaseInsideOnly)
{
    TzvlButton* B = MakeButton(Form);
    Press(B);
    EXPECT_TRUE(B->Down());
    EXPECT_EQ(Clicks[B], 0);
    Lift(B);
    EXPECT_FALSE(B->Down());
    EXPECT_EQ(Clicks[B], 1);

    // Out and back in while held: up on leaving, down again on return.
    Press(B);
    // Leaving raises the button but does not forget the press, which is why entering again pushes
    // it without a new mouse down.
    Send(B, ZVL_MSG_MOUSEEXIT);
    EXPECT_FALSE(B->Down());
    Send(B, ZVL_MSG_MOUSEENTER);
    EXPECT_TRUE(B->Down());
    Lift(B);
    EXPECT_EQ(Clicks[B], 2);

    // Released after leaving: no click.
    Press(B);
    Send(B, ZVL_MSG_MOUSEEXIT);
    Lift(B, 200, 5);
    EXPECT_EQ(Clicks[B], 2);
    // The outside release must still end the press, or a later enter would push the button with no
    // mouse button held.
    EXPECT_FALSE(B->Pressed());
}

TEST_F(ButtonTest, QuickClicksStayTwoClicks)
{
    TzvlButton* B = MakeButton(Form);
    int Doubles = 0;
    B->OnDoubleClick = [&](TObject*, TMouseButton, TShiftState, const TPoint&) { ++Doubles; };
    Click(B, 5, 5);
    // The second click comes soon after the first and one pixel away, close enough to pass for a
    // double click. Both must count as single clicks, so fast clicking loses none.
    zvl::TestClock::Advance(50);
    Click(B, 6, 6);
    EXPECT_EQ(Clicks[B], 2);
    EXPECT_EQ(Doubles, 0);
}

// ClicksAfterSecond is a running total. The first press gives 1, and the second adds one only if
// it lifts the button.
struct TStickyCase {
    const char* Name;
    bool AllowAllUp;
    bool DownAfterSecond;
    int ClicksAfterSecond;
};

TEST_F(ButtonTest, StickyButtonClicksGoingDownAndLiftsOnlyWithAllowAllUp)
{
    for (const TStickyCase& C : std::vector<TStickyCase>{{"without AllowAllUp", false, true, 1},
                                                         {"with AllowAllUp", true, false, 2}}) {
        SCOPED_TRACE(C.Name);
        TzvlButton* B = MakeButton(Form, 2);
        B->SetAllowAllUp(C.AllowAllUp);
        Press(B);
        EXPECT_EQ(Clicks[B], 1) << "fires on the press";
        Lift(B);
        EXPECT_TRUE(B->Down());
        EXPECT_EQ(Clicks[B], 1) << "and not again on the release";
        Press(B);
        Lift(B);
        EXPECT_EQ(B->Down(), C.DownAfterSecond);
        EXPECT_EQ(Clicks[B], C.ClicksAfterSecond);
        // Pushing a button raises others of its group, so the first case's button must be gone
        // before the next one joins group 2.
        Free(B);
    }
}

TEST_F(ButtonTest, PushingRaisesTheSameGroupOfTheSameParentOnly)
{
    TzvlButton* A = MakeButton(Form, 1);
    TzvlButton* B = MakeButton(Form, 1);
    TzvlButton* Other = MakeButton(Form, 2);
    auto* Panel = New<TzvlWidget>(Form);
    TzvlButton* Elsewhere = MakeButton(Panel, 1);
    // All three start down, so the click on B shows which are raised: A shares both group and
    // parent, Other differs in group, and Elsewhere has group 1 but sits on the panel.
    for (TzvlButton* X : {A, Other, Elsewhere}) X->SetDown(true);
    Click(B);
    EXPECT_FALSE(A->Down());
    EXPECT_TRUE(B->Down());
    EXPECT_TRUE(Other->Down());
    EXPECT_TRUE(Elsewhere->Down());
}

TEST_F(ButtonTest, DefaultIsExclusiveAndFlatClearsIt)
{
    TzvlButton* A = MakeButton(Form);
    TzvlButton* B = MakeButton(Form);
    TzvlButton* C = MakeButton(Form);
    A->SetDefault(true);
    B->SetDefault(true);
    EXPECT_FALSE(A->Default());
    EXPECT_TRUE(B->Default());
    C->SetDefault(true);
    EXPECT_FALSE(B->Default());
    C->SetFlat(true);
    EXPECT_FALSE(C->Default());

    // AllowDown is kept in the group index: switching it on replaces 5 with 1, and switching it
    // off gives 0, a plain button again.
    B->SetGroupIndex(5);
    B->SetAllowDown(true);
    EXPECT_EQ(B->GroupIndex(), 1);
    B->SetAllowDown(false);
    EXPECT_EQ(B->GroupIndex(), 0);
}

TEST_F(ButtonTest, ClickGivesTheFormItsModalResultThenRunsCommandOrOnClick)
{
    TzvlButton* B = MakeButton(Form);
    // Starts from a value other than mrNone, as otherwise the copy made by the click could not be
    // seen.
    Form->SetModalResult(mrCancel);
    Click(B);
    EXPECT_EQ(Form->ModalResult(), mrNone) << "mrNone is copied as well";
    B->SetModalResult(mrOK);
    B->Click();
    EXPECT_EQ(Form->ModalResult(), mrOK);
    EXPECT_EQ(Clicks[B], 2);

    struct TCount : ICommand {
        int Runs = 0;
        void Execute() override { ++Runs; }
    };
    // The test keeps its own reference, so Runs can be read after each click.
    auto Cmd = std::make_shared<TCount>();
    B->SetCommand(Cmd);
    EXPECT_EQ(B->GetCommand(), Cmd);
    B->Click();
    EXPECT_EQ(Cmd->Runs, 1);
    EXPECT_EQ(Clicks[B], 2) << "the command replaces OnClick";

    B->SetEnabled(false);
    // The earlier click left mrOK here. Clearing it shows that a disabled button skips the modal
    // result as well as the command.
    Form->SetModalResult(mrNone);
    B->Click();
    EXPECT_EQ(Cmd->Runs, 1);
    EXPECT_EQ(Form->ModalResult(), mrNone);
}

TEST_F(ButtonTest, ActivationKeysClickOnReleaseOtherKeysPassOn)
{
    TzvlButton* B = MakeButton(Form);
    TzvlButton* Next = MakeButton(Form);
    // No window system hands out the keyboard here, so the form is made the focus root by hand. It
    // is cleared at the end, before TearDown frees the form.
    zvl::SetKeyboardFocusRoot(Form);
    B->Focus();
    for (TzvlKeyCode K : {kcEnter, kcSpace, kcPadEnter}) {
        SCOPED_TRACE(K);
        // Clicks add up over the three keys, so each turn compares with its own starting count.
        const int Before = Clicks[B];
        Send(B, ZVL_MSG_KEYPRESS, Key(K));
        EXPECT_TRUE(B->Down());
        EXPECT_EQ(Clicks[B], Before);
        Send(B, ZVL_MSG_KEYRELEASE, Key(K));
        EXPECT_FALSE(B->Down());
        EXPECT_EQ(Clicks[B], Before + 1);
        EXPECT_FALSE(B->ClickPending());
    }
    // A key the button does not use reaches the widget's handling: Tab moves on.
    Send(B, ZVL_MSG_KEYPRESS, Key(kcTab));
    EXPECT_TRUE(Next->Focused());
    EXPECT_EQ(Clicks[Next], 0);
    zvl::SetKeyboardFocusRoot(nullptr);
}

TEST_F(ButtonTest, ClickHandlerMayFreeTheForm)
{
    for (bool ByKey : {false, true}) {
        SCOPED_TRACE(ByKey ? "key" : "mouse");
        auto* F = New<TzvlForm>(nullptr);
        auto* B = New<TzvlButton>(F);
        B->SetPosition(0, 0, 80, 24);
        // Tells whether the form is gone without touching it. F and B dangle once the click has
        // run, and this form is separate from the fixture's, which TearDown frees.
        TComponentRef<TzvlForm> Alive(F);
        // Freeing the form also destroys the button and the handler being run, so the button's
        // code may not use its members once OnClick returns. The key case reaches this from the
        // release, the mouse case from the lift.
        B->OnClick = [F](TObject*) { Free(F); };
        if (ByKey) {
            Send(B, ZVL_MSG_KEYPRESS, Key(kcSpace));
            Send(B, ZVL_MSG_KEYRELEASE, Key(kcSpace));
        } else {
            Click(B);
        }
        EXPECT_FALSE(Alive);
    }
}

TEST_F(ButtonTest, CreateButtonKeepsTheFontHeightAndSetsTheRest)
{
    int N = 0;
    // No height is passed: it comes from the font's line height plus 8, or just 8 without a font.
    // An unknown image name is kept as given while Image() stays null.
    TzvlButton* B = CreateButton(Form, 7, 9, 120, "Go", [&](TObject*) { ++N; }, "no.such.image");
    EXPECT_EQ(B->Left(), 7);
    EXPECT_EQ(B->Top(), 9);
    EXPECT_EQ(B->Width(), 120);
    EXPECT_EQ(B->Height(), (B->Font() ? B->Font()->GetLineHeight() : 0) + 8);
    EXPECT_EQ(B->Text(), "Go");
    EXPECT_EQ(B->ImageName(), "no.such.image");
    EXPECT_EQ(B->Image(), nullptr);
    B->Click();
    EXPECT_EQ(N, 1);
}

} // namespace
