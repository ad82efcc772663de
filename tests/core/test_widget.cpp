// Widget input without a window system: clicks and double clicks on the
// test clock, drag starts, tab order, the key routing chain and the design
// hook's contract.
#include "zvl_widgettest.h"

#include <string>
#include <vector>

ZVL_NO_DISPLAY();

using namespace wtest;

namespace {

// Gives each test its own form without an owner. Widgets created with that form as owner, directly
// or through a panel, are freed along with it, so most tests free nothing themselves.
class WidgetTest : public ::testing::Test {
protected:
    void SetUp() override { Form = New<TzvlForm>(nullptr); }
    void TearDown() override
    {
        Free(Form);
        // The application object outlives the test, and a handler left on it could refer to local
        // variables that are gone.
        zvlApplication()->OnKeyPress = nullptr;
    }
    TzvlForm* Form = nullptr;
};

// --- clicks ----------------------------------------------------------------

struct TClickCase {
    const char* Name;
    std::int64_t Gap;  // ms between the two releases
    // Offset of the second click from the first.
    std::int32_t Dx, Dy;
    bool IgnoreDouble;
    // The events of both clicks together, in order; the first is always a single click.
    std::vector<std::string> Expected;
};

// The limits are inclusive, and the axes are checked separately: 320 ms with offsets of 5 and -5
// still makes a double click, though the straight distance is about 7 pixels. A gap of 330 ms or
// an offset of 6 on one axis breaks the pair.
TEST_F(WidgetTest, TwoClicksGiveADoubleClickOnlyWhenQuickAndCloseEnough)
{
    const std::vector<TClickCase> Cases = {
        {"quick and near", 300, 3, 3, false, {"click", "double"}},
        {"at both limits", 320, 5, -5, false, {"click", "double"}},
        {"too slow", 330, 0, 0, false, {"click", "click"}},
        {"too far in X", 100, 6, 0, false, {"click", "click"}},
        {"too far in Y", 100, 0, -6, false, {"click", "click"}},
        {"ignoring double clicks", 300, 3, 3, true, {"click", "click"}},
    };
    for (const TClickCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        TzvlWidget* W = MakeWidget(Form, 10, 10, 50, 20);
        W->SetIgnoreDoubleClick(C.IgnoreDouble);
        std::vector<std::string> Got;
        W->OnClick = [&](TObject*) { Got.push_back("click"); };
        W->OnDoubleClick = [&](TObject*, TMouseButton B, TShiftState, const TPoint&) {
            EXPECT_EQ(B, mbLeft);
            Got.push_back("double");
        };
        Click(W, 10, 10);
        // Time comes from the test clock, so the gap is exact and nothing sleeps.
        zvl::TestClock::Advance(C.Gap);
        Click(W, 10 + C.Dx, 10 + C.Dy);
        EXPECT_EQ(Got, C.Expected);
        // A second single click stays pending because it may be the first half of a new pair,
        // while a double click uses the pair up.
        EXPECT_EQ(W->ClickPending(), C.Expected.back() == "click");
        Free(W);
        // Moves the clock far past the limit so that the last click here can't pair with the first
        // click of the next case.
        zvl::TestClock::Advance(1000);
    }
}

TEST_F(WidgetTest, NoClickForAReleaseOutsideOrWithoutThePress)
{
    TzvlWidget* A = MakeWidget(Form, 0, 0, 40, 20);
    TzvlWidget* B = MakeWidget(Form, 50, 0, 40, 20);
    int Clicks = 0;
    A->OnClick = B->OnClick = [&](TObject*) { ++Clicks; };

    Send(A, ZVL_MSG_MOUSEDOWN, Mouse(5, 5, 1));
    // The widget is 40 wide: x = 41 is outside, while x = 40 still belongs to it.
    Send(A, ZVL_MSG_MOUSEUP, Mouse(41, 5, 1));  // just outside; the edges count
    EXPECT_EQ(Clicks, 0);
    Send(A, ZVL_MSG_MOUSEDOWN, Mouse(5, 5, 1));
    // The point lies inside B, but a click needs press and release on the same widget, and B never
    // saw the press.
    Send(B, ZVL_MSG_MOUSEUP, Mouse(5, 5, 1));  // the press went to A
    EXPECT_EQ(Clicks, 0);
    // Releasing exactly on the far corner still clicks, which fixes the edge rule from its inner
    // side.
    Click(A, 40, 20);
    EXPECT_EQ(Clicks, 1);
    // The release ends the press, so no widget is remembered as pressed afterwards.
    EXPECT_EQ(zvl::MouseDownWidget(), nullptr);
}

TEST_F(WidgetTest, DisabledWidgetsTakeNoPressButStillSeeMoves)
{
    TzvlWidget* W = MakeWidget(Form, 0, 0, 40, 20);
    W->SetEnabled(false);
    int Downs = 0, Moves = 0;
    W->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, const TPoint&) { ++Downs; };
    W->OnMouseMove = [&](TObject*, TShiftState, const TPoint&) { ++Moves; };
    Click(W);
    // Moves are still delivered to a disabled widget; unlike the press, this reaches its handler.
    Send(W, ZVL_MSG_MOUSEMOVE, Mouse(3, 3, 0));
    EXPECT_EQ(Downs, 0);
    EXPECT_EQ(Moves, 1);
}

TEST_F(WidgetTest, DragStartsOnceWhenThePointerMovesMoreThanFivePixels)
{
    TzvlWidget* W = MakeWidget(Form, 0, 0, 100, 100);
    int Starts = 0;
    W->OnDragStartDetected = [&](TObject*) { ++Starts; };
    Send(W, ZVL_MSG_MOUSEDOWN, Mouse(10, 10, 1));
    // The distance is the sum of both axes, 3 + 2 = 5 from the press at 10, 10. The straight line
    // would be only about 3.6.
    Send(W, ZVL_MSG_MOUSEMOVE, Mouse(13, 12, 1));  // 5: not more than the threshold
    EXPECT_EQ(Starts, 0);
    Send(W, ZVL_MSG_MOUSEMOVE, Mouse(20, 20, 0));  // far, but no button held
    EXPECT_EQ(Starts, 0);
    // 4 + 2 = 6 passes the threshold, measured from the press and not from the far move before it,
    // which would be 14 away.
    Send(W, ZVL_MSG_MOUSEMOVE, Mouse(14, 12, 1));  // 6
    // Still further from the press, but a drag already under way is not reported again.
    Send(W, ZVL_MSG_MOUSEMOVE, Mouse(30, 30, 1));
    EXPECT_EQ(Starts, 1);
    EXPECT_TRUE(W->DragStarted());
    // The release ends the drag state, which is what lets a later press start another one.
    Send(W, ZVL_MSG_MOUSEUP, Mouse(30, 30, 1));
    EXPECT_FALSE(W->DragStarted());
}

TEST_F(WidgetTest, DisablingAPanelDisablesEverythingItOwns)
{
    TzvlWidget* Panel = MakeWidget(Form, 0, 0, 100, 100);
    TzvlWidget* Inner = MakeWidget(Panel, 0, 0, 10, 10);
    // Owned by Inner, not by Panel, so the state has to carry through two levels of ownership.
    TzvlWidget* Deep = MakeWidget(Inner, 0, 0, 5, 5);
    Panel->SetEnabled(false);
    EXPECT_FALSE(Inner->Enabled());
    EXPECT_FALSE(Deep->Enabled());
    Panel->SetEnabled(true);
    EXPECT_TRUE(Deep->Enabled());
}

TEST_F(WidgetTest, MouseEventsNameTheirButtonAndTheMenuKeyActsAsARightClick)
{
    // Right button releases are observed by overriding a virtual method, separately from the
    // OnMouseUp handler, which must report the right button as well.
    class TContext : public TzvlWidget {
    public:
        using TzvlWidget::TzvlWidget;
        std::vector<TPoint> RightUps;
        void ProcessRightMouseUp(std::int32_t X, std::int32_t Y, TShiftState) override { RightUps.push_back({X, Y}); }
    };
    auto* W = New<TContext>(Form);
    // The odd width shows the rounding: the middle of 81 by 40 is taken as 40, 20.
    W->SetPosition(0, 0, 81, 40);
    W->SetFocusable(true);
    std::vector<TMouseButton> Downs, Ups;
    W->OnMouseDown = [&](TObject*, TMouseButton B, TShiftState, const TPoint&) { Downs.push_back(B); };
    W->OnMouseUp = [&](TObject*, TMouseButton B, TShiftState, const TPoint&) { Ups.push_back(B); };
    // Buttons 1, 2 and 3 map to left, middle and right. Button 8 has no counterpart and must raise
    // neither event, so three entries are expected from four presses.
    for (std::uint16_t B : {1, 2, 3, 8}) {
        Send(W, ZVL_MSG_MOUSEDOWN, Mouse(1, 1, B));
        Send(W, ZVL_MSG_MOUSEUP, Mouse(1, 1, B));
    }
    EXPECT_EQ(Downs, (std::vector<TMouseButton>{mbLeft, mbMiddle, mbRight}));
    EXPECT_EQ(Ups, Downs);
    EXPECT_EQ(W->RightUps, (std::vector<TPoint>{TPoint{1, 1}}));
    // Removes the entry from the real right click, so that what follows can only come from the
    // menu key.
    W->RightUps.clear();
    Send(W, ZVL_MSG_KEYPRESS, Key(kcMenu));
    // A key press carries no pointer position, so the middle of the widget stands in for it.
    EXPECT_EQ(W->RightUps, (std::vector<TPoint>{TPoint{40, 20}}));
}

// --- focus and tab order ------------------------------------------------------

TEST_F(WidgetTest, TabAndShiftTabVisitByTabOrderThenOwnerOrderAndWrap)
{
    // Tab orders 1, 2, 2, 3 in owner order.
    std::vector<TzvlWidget*> E;
    // The two widgets with order 2 are a tie, which is settled by the order in which the form came
    // to own them.
    for (std::int32_t T : {1, 2, 2, 3}) {
        E.push_back(MakeWidget(Form, 0, 0, 10, 10, true));
        E.back()->SetTabOrder(T);
    }
    // Shares its tab order with two visible widgets, so it would turn up in the middle of the
    // round if hidden widgets were not skipped.
    TzvlWidget* Hidden = MakeWidget(Form, 0, 0, 10, 10, true);
    Hidden->SetTabOrder(2);
    Hidden->SetVisible(false);
    // The focus chain is followed from this root, through the focused child at each level, to the
    // deepest active widget. Without it the key presses below would have no target.
    zvl::SetKeyboardFocusRoot(Form);
    Form->SetFocusedChild(E[0]);
    // Sends the key to the widget that currently has the focus and returns the one that has it
    // afterwards, so each press continues from the last.
    auto Press = [&](TShiftState Shift) {
        Send(DeepestActiveWidget(), ZVL_MSG_KEYPRESS, Key(kcTab, Shift));
        return DeepestActiveWidget();
    };
    for (int I : {1, 2, 3, 0}) EXPECT_EQ(Press({}), E[static_cast<std::size_t>(I)]) << "Tab to " << I;
    // Starts on E[0], where the forward round ended. The first step therefore wraps backwards to
    // E[3], and so does the last.
    for (int I : {3, 2, 1, 0, 3}) EXPECT_EQ(Press({ssShift}), E[static_cast<std::size_t>(I)]) << "Shift+Tab to " << I;
    EXPECT_TRUE(E[3]->Focused());
    EXPECT_FALSE(E[0]->Focused());
}

TEST_F(WidgetTest, TabLeavesANestedPanelAndShiftTabEntersItsLastControl)
{
    TzvlWidget* First = MakeWidget(Form, 0, 0, 10, 10, true);
    // The panel can take the focus itself, yet tabbing in either direction goes to its controls
    // and never stops on the panel.
    TzvlWidget* Panel = MakeWidget(Form, 0, 0, 100, 100, true);
    TzvlWidget* InnerA = MakeWidget(Panel, 0, 0, 10, 10, true);
    TzvlWidget* InnerB = MakeWidget(Panel, 0, 0, 10, 10, true);
    TzvlWidget* Last = MakeWidget(Form, 0, 0, 10, 10, true);
    zvl::SetKeyboardFocusRoot(Form);
    // Sets the inner link before the outer one, so that the chain from the form leads through
    // Panel to InnerB.
    Panel->SetFocusedChild(InnerB);
    Form->SetFocusedChild(Panel);
    EXPECT_EQ(DeepestActiveWidget(), InnerB);
    // InnerB is the last control in the panel, so Tab moves on to the panel's next sibling instead
    // of wrapping to InnerA.
    Send(InnerB, ZVL_MSG_KEYPRESS, Key(kcTab));
    EXPECT_EQ(DeepestActiveWidget(), Last);
    // Going backwards enters the panel at its last control, not at its first.
    Send(Last, ZVL_MSG_KEYPRESS, Key(kcTab, {ssShift}));
    EXPECT_EQ(DeepestActiveWidget(), InnerB);
    Send(InnerB, ZVL_MSG_KEYPRESS, Key(kcTab, {ssShift}));
    EXPECT_EQ(DeepestActiveWidget(), InnerA);
    // InnerA is the first control in the panel, so the step back leaves it for the sibling in
    // front.
    Send(InnerA, ZVL_MSG_KEYPRESS, Key(kcTab, {ssShift}));
    EXPECT_EQ(DeepestActiveWidget(), First);
}

TEST_F(WidgetTest, APressFocusesTheWidgetAndMovesTheFocusOutOfTheOldOne)
{
    TzvlWidget* A = MakeWidget(Form, 0, 0, 10, 10, true);
    TzvlWidget* Panel = MakeWidget(Form, 0, 20, 100, 100);  // not focusable itself
    TzvlWidget* B = MakeWidget(Panel, 0, 0, 10, 10, true);
    std::vector<std::string> Log;
    A->OnExit = [&](TObject*) { Log.push_back("A exit"); };
    B->OnEnter = [&](TObject*) { Log.push_back("B enter"); };
    zvl::SetKeyboardFocusRoot(Form);
    Form->SetFocusedChild(A);
    // The press has to set both links, Panel in the form and B in Panel, although Panel is not
    // focusable. If either were missing, the deepest active widget would not be B.
    Send(B, ZVL_MSG_MOUSEDOWN, Mouse(1, 1, 1));
    EXPECT_EQ(DeepestActiveWidget(), B);
    EXPECT_TRUE(B->Focused());
    EXPECT_FALSE(A->Focused());
    // Guards the two lines after it, since front and back are undefined on an empty vector.
    ASSERT_FALSE(Log.empty());
    // Only the ends of the log are compared: the old widget must leave before the new one is
    // entered.
    EXPECT_EQ(Log.front(), "A exit");
    EXPECT_EQ(Log.back(), "B enter");
}

// --- key routing ----------------------------------------------------------------

// Records where a key went; consumes it at the place named Consumer.
struct TRoute {
    std::vector<std::string> Log;
    // Left empty, it matches no place, so the key runs through the whole chain.
    std::string Consumer;
    void Reach(const std::string& Where, bool& Consumed)
    {
        // Logged before the test for the consumer, so the place that takes the key is itself the
        // last entry.
        Log.push_back(Where);
        if (Where == Consumer) Consumed = true;
    }
};

class TRouteWidget : public TzvlWidget {
public:
    TRouteWidget(TComponent* AOwner, TRoute& R, std::string AName, bool AMenuBar = false)
        : TzvlWidget(AOwner), FRoute(R), FName(std::move(AName)), FMenuBar(AMenuBar)
    {
    }
    // Tells the forms which of these widgets is a menu bar. Menu bars are then reached through
    // ProcessKeyPress, whereas ordinary controls get the shortcut broadcast.
    bool IsMenuBar() const override { return FMenuBar; }
    void ProcessKeyPress(TzvlKeyCode& K, TShiftState& S, bool& Consumed) override
    {
        // The edit is left out because its OnKeyPress handler makes its entry; logging here too
        // would count it twice.
        if (FName != "edit") FRoute.Reach(FName + ".key", Consumed);
        // The inherited method takes the key further along, so it is called only while nobody has
        // consumed it.
        if (!Consumed) TzvlWidget::ProcessKeyPress(K, S, Consumed);
    }
    void BroadcastShortcut(TzvlWidget* O, TzvlKeyCode K, TShiftState S, bool& Consumed, bool Skip) override
    {
        // Leaves out widgets whose place in the chain is recorded elsewhere, so that the log holds
        // one entry for each station. The broadcast still passes through them.
        if (!FMenuBar && FName != "panel" && FName != "edit") FRoute.Reach(FName + ".shortcut", Consumed);
        if (!Consumed) TzvlWidget::BroadcastShortcut(O, K, S, Consumed, Skip);
    }

private:
    // Held by reference, so the route must outlive the widget.
    TRoute& FRoute;
    std::string FName;
    bool FMenuBar;
};

TEST_F(WidgetTest, AnUnconsumedKeyTravelsTheRoutingChainInOrder)
{
    // The main form has a menu bar; a second form holds a panel with an
    // edit (which owns an inner part), a menu bar and another control.
    const std::vector<std::string> Chain = {
        "edit.onkeypress", "inner.shortcut",  "panel.key",        "menubar.key",    "other.shortcut",
        "form.onkeypress", "mainmenu.key",    "app.onkeypress"};
    // Runs once for each place as the consumer and once more, with Stop equal to the chain length,
    // for a key that nobody takes. Forms and log are built anew each time.
    for (std::size_t Stop = 0; Stop <= Chain.size(); ++Stop) {
        TRoute R;
        R.Consumer = Stop < Chain.size() ? Chain[Stop] : "";
        SCOPED_TRACE("consumed at " + R.Consumer);
        auto* Main = New<TzvlForm>(nullptr);
        zvlApplication()->SetMainForm(Main);
        // Belongs to the main form, not to the one with the focus, and so is reached after the
        // second form has had its turn.
        New<TRouteWidget>(Main, R, "mainmenu", true);
        auto* Second = New<TzvlForm>(nullptr);
        auto* Panel = New<TRouteWidget>(Second, R, "panel");
        auto* Edit = New<TRouteWidget>(Panel, R, "edit");
        Edit->SetFocusable(true);
        New<TRouteWidget>(Edit, R, "inner");
        New<TRouteWidget>(Second, R, "menubar", true);
        New<TRouteWidget>(Second, R, "other");
        TObject* FormSender = nullptr;
        Edit->OnKeyPress = [&](TObject*, TzvlKeyCode&, TShiftState&, bool& C) { R.Reach("edit.onkeypress", C); };
        Second->OnKeyPress = [&](TObject* S, TzvlKeyCode&, TShiftState&, bool& C) {
            FormSender = S;
            R.Reach("form.onkeypress", C);
        };
        zvlApplication()->OnKeyPress = [&](TObject*, TzvlKeyCode&, TShiftState&, bool& C) {
            R.Reach("app.onkeypress", C);
        };
        zvl::SetKeyboardFocusRoot(Second);
        Edit->Focus();
        // If the focus were elsewhere the key would take another route, and the log comparison
        // would mislead.
        ASSERT_EQ(DeepestActiveWidget(), Edit);

        Send(DeepestActiveWidget(), ZVL_MSG_KEYPRESS, Key('Q', {ssCtrl}));
        // The log ends with the consumer: stopping at entry 0 leaves one entry, while Stop = 8,
        // where nobody consumes, is held to the eight that exist.
        const std::size_t Reached = std::min(Stop + 1, Chain.size());
        EXPECT_EQ(R.Log, std::vector<std::string>(Chain.begin(), Chain.begin() + static_cast<long>(Reached)));
        // The form's handler is entry 5, so it has run whenever the key stops later. Its sender is
        // the edit that had the focus, not the form.
        if (Stop > 5) {
            EXPECT_EQ(FormSender, Edit);
        }
        // The handler captures this round's R by reference, and the application would otherwise
        // keep it beyond the round.
        zvlApplication()->OnKeyPress = nullptr;
        // Done before the forms are freed, so the application never holds a pointer to a dead main
        // form.
        zvlApplication()->SetMainForm(nullptr);
        Free(Second);
        Free(Main);
    }
}

TEST_F(WidgetTest, KeysOfAModalFormDoNotReachTheMainFormsShortcuts)
{
    TRoute R;
    auto* Main = New<TzvlForm>(nullptr);
    zvlApplication()->SetMainForm(Main);
    New<TRouteWidget>(Main, R, "mainmenu", true);
    auto* Dialog = New<TzvlForm>(nullptr);
    // The difference from the chain test above, where the main form's menu bar does get the key
    // from an ordinary second form.
    Dialog->SetWindowKind(wkModal);
    zvl::SetKeyboardFocusRoot(Dialog);
    Send(Dialog, ZVL_MSG_KEYPRESS, Key('Q', {ssCtrl}));
    // The main menu bar is the only recorder here, so an empty log means the key stayed within the
    // dialog.
    EXPECT_TRUE(R.Log.empty());
    zvlApplication()->SetMainForm(nullptr);
    Free(Dialog);
    Free(Main);
}

TEST_F(WidgetTest, KeyCharsGoUpTheParentsUntilOneTakesThem)
{
    TzvlWidget* Panel = MakeWidget(Form, 0, 0, 100, 100, true);
    TzvlWidget* Edit = MakeWidget(Panel, 0, 0, 10, 10, true);
    std::vector<std::string> Got;
    // Leaves the consumed flag alone, which is why the character moves on to the parent.
    Edit->OnKeyChar = [&](TObject*, const std::string& C, bool&) { Got.push_back("edit " + C); };
    Panel->OnKeyChar = [&](TObject*, const std::string& C, bool& Consumed) {
        Got.push_back("panel " + C);
        // Ends the climb here, so the form's handler must stay silent.
        Consumed = true;
    };
    Form->OnKeyChar = [&](TObject*, const std::string&, bool&) { Got.push_back("form"); };
    Form->SetFocusable(true);
    // The key code and the text differ: the code is 00C4, the text the lower-case letter C3 A4.
    // The handlers must receive the text.
    TzvlMsgParams P = Key(0x00C4);
    P.Keyboard.KeyChar.Assign("\xC3\xA4");
    Send(Edit, ZVL_MSG_KEYCHAR, P);
    EXPECT_EQ(Got, (std::vector<std::string>{"edit \xC3\xA4", "panel \xC3\xA4"}));
}

// --- design hook -------------------------------------------------------------------

class THook : public TObject {
public:
    // The codes in order of arrival, so a comparison checks both which messages came and in which
    // sequence.
    std::vector<std::int32_t> Codes;
    std::int32_t SeenWidth = 0;
    void Dispatch(TzvlMessage& Msg) override
    {
        Codes.push_back(Msg.Code);
        // Reads the width while the message is being handled, which shows whether the widget had
        // already taken its new size. The target must be a widget, or the cast would give null.
        if (Msg.Code == ZVL_MSG_RESIZE) SeenWidth = dynamic_cast<TzvlWidget*>(Msg.Target)->Width();
        // Claims every message it is given, so whatever the widget still does happened in spite of
        // that.
        Msg.Consumed = true;
    }
};

TEST_F(WidgetTest, ADesignHookTakesInputFirstAndNeverSeesPaintCharsWheelOrClose)
{
    THook Hook;
    TzvlWidget* Panel = MakeWidget(Form, 0, 0, 100, 100, true);
    TzvlWidget* W = MakeWidget(Panel, 0, 0, 50, 20, true);
    Form->SetDesignHook(&Hook);
    // The hook was set on the form alone; W finds it two levels up, through Panel.
    EXPECT_EQ(W->DesignHook(), &Hook);

    // Records what the widget's own handlers still see, for comparison with the codes the hook
    // collected.
    std::vector<std::string> Events;
    W->OnClick = [&](TObject*) { Events.push_back("click"); };
    W->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, const TPoint&) { Events.push_back("down"); };
    W->OnKeyPress = [&](TObject*, TzvlKeyCode&, TShiftState&, bool&) { Events.push_back("key"); };
    W->OnMouseEnter = [&](TObject*) { Events.push_back("enter"); };
    W->OnPaint = [&](TObject*) { Events.push_back("paint"); };
    W->OnKeyChar = [&](TObject*, const std::string&, bool&) { Events.push_back("char"); };
    W->OnMouseScroll = [&](TObject*, TShiftState, std::int32_t, const TPoint&) { Events.push_back("wheel"); };
    W->OnResize = [&](TObject*) { Events.push_back("resize"); };

    TzvlMsgParams Ch = Key('a');
    Ch.Keyboard.KeyChar.Assign("a");
    Send(W, ZVL_MSG_MOUSEDOWN, Mouse(1, 1, 1));
    Send(W, ZVL_MSG_MOUSEUP, Mouse(1, 1, 1));
    Send(W, ZVL_MSG_MOUSEMOVE, Mouse(2, 1, 0));
    Send(W, ZVL_MSG_KEYPRESS, Key('A'));
    Send(W, ZVL_MSG_KEYRELEASE, Key('A'));
    Send(W, ZVL_MSG_MOUSEENTER);
    Send(W, ZVL_MSG_MOUSEEXIT);
    Send(W, ZVL_MSG_PAINT);
    Send(W, ZVL_MSG_KEYCHAR, Ch);
    Send(W, ZVL_MSG_SCROLL, Mouse(1, 1, 0));
    Send(W, ZVL_MSG_DOUBLECLICK, Mouse(1, 1, 1));
    Send(W, ZVL_MSG_CLOSE);
    Send(W, ZVL_MSG_RESIZE, Rect(0, 0, 70, 20));

    // Thirteen messages were sent and eight reach the hook. Paint, character, scroll, double click
    // and close pass it by.
    EXPECT_EQ(Hook.Codes, (std::vector<std::int32_t>{ZVL_MSG_MOUSEDOWN, ZVL_MSG_MOUSEUP, ZVL_MSG_MOUSEMOVE,
                                                     ZVL_MSG_KEYPRESS, ZVL_MSG_KEYRELEASE, ZVL_MSG_MOUSEENTER,
                                                     ZVL_MSG_MOUSEEXIT, ZVL_MSG_RESIZE}));
    // Resize reaches the hook after the widget took the new size, and the
    // widget's own handling is not skipped for it.
    EXPECT_EQ(Hook.SeenWidth, 70);
    // Click, down, key and enter are absent because the hook consumed the messages behind them.
    // Resize appears in both lists.
    EXPECT_EQ(Events, (std::vector<std::string>{"paint", "char", "wheel", "resize"}));

    // Focus never moves inside a hooked widget.
    TzvlWidget* Other = MakeWidget(Panel, 0, 30, 50, 20, true);
    // Panel comes under the form's hook as well, so the call has no effect even though Other is
    // focusable.
    Panel->SetFocusedChild(Other);
    EXPECT_EQ(Panel->FocusedChild(), nullptr);
}

TEST_F(WidgetTest, AFormsActivationGoesToItsHookAlone)
{
    THook Hook;
    TzvlWidget* W = MakeWidget(Form, 0, 0, 50, 20, true);
    int Activations = 0;
    Form->OnActivate = [&](TObject*) { ++Activations; };
    Form->SetDesignHook(&Hook);
    Send(Form, ZVL_MSG_ACTIVATE);
    EXPECT_EQ(Hook.Codes, std::vector<std::int32_t>{ZVL_MSG_ACTIVATE});
    EXPECT_EQ(Activations, 0);
    EXPECT_FALSE(W->Focused());
    // The form still becomes the root for keyboard input; the hook keeps back only the handler and
    // the focusing of a control.
    EXPECT_EQ(zvl::KeyboardFocusRoot(), Form);
    // Without the hook, the same message runs the handler and gives the focus to W, the form's
    // only focusable control.
    Form->SetDesignHook(nullptr);
    Send(Form, ZVL_MSG_ACTIVATE);
    EXPECT_EQ(Activations, 1);
    EXPECT_TRUE(W->Focused());
}

// --- lifetime -----------------------------------------------------------------------

TEST_F(WidgetTest, FreeingTheFocusedFormLeavesNoKeyTarget)
{
    // A form of its own, because it is freed in mid-test while the fixture still needs Form for
    // TearDown.
    auto* Other = New<TzvlForm>(nullptr);
    TzvlWidget* Edit = MakeWidget(Other, 0, 0, 10, 10, true);
    Send(Other, ZVL_MSG_ACTIVATE);
    ASSERT_EQ(DeepestActiveWidget(), Edit);
    // The click makes Edit the last clicked widget, one more reference that has to be dropped when
    // it is freed.
    Send(Edit, ZVL_MSG_MOUSEDOWN, Mouse(1, 1, 1));
    Send(Edit, ZVL_MSG_MOUSEUP, Mouse(1, 1, 1));
    // Queued and not sent, so the message is still waiting when its target goes.
    QueueMessage(nullptr, Edit, ZVL_MSG_KEYPRESS, Key('x'));
    // Frees Edit along with the form that owns it; the checks below go through the places that
    // could still point to either.
    Free(Other);
    EXPECT_EQ(zvl::KeyboardFocusRoot(), nullptr);
    EXPECT_EQ(DeepestActiveWidget(), nullptr);
    EXPECT_EQ(zvl::LastClickWidget(), nullptr);
    EXPECT_EQ(zvl::InputHooks().KeyTarget(), nullptr);
    DeliverMessages();  // the queued key press died with its target
}

TEST_F(WidgetTest, AClickHandlerMayFreeItsWidget)
{
    TzvlWidget* W = MakeWidget(Form, 0, 0, 10, 10);
    int Ups = 0;
    W->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, const TPoint&) { ++Ups; };
    // Frees the widget from inside its own release handling, so the code that called the handler
    // must not touch the widget once it returns.
    W->OnClick = [&](TObject* S) { Free(S); };
    Click(W);
    // The click is reported before the mouse-up event. With the widget gone, the rest of the
    // handling is dropped and the second handler never runs.
    EXPECT_EQ(Ups, 0);
    // Asked of the form, since W no longer points to a live widget; freeing it also took it off
    // its owner's list.
    EXPECT_EQ(Form->ComponentCount(), 0);
}

} // namespace
