// X events reach the right window as the right message: events made by hand
// are put back on the application's own connection and translated one turn
// at a time; a few real ones come through XTEST.
#include "zvl_apptest.h"
#include "zvl_xtest.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/keysym.h>

#include <optional>
#include <string>

// Checks how X events turn into the toolkit's messages. A typical test builds XEvent values by
// hand, puts them on the application's connection with Inject, runs Turn or TurnUntilEmpty, and
// then compares what the recording windows left in Log. Log is shared, so tests that loop over
// cases clear it between rounds, or one case's messages would count in the next. Hooks and the raw
// event filter are global as well and have to be reset before another test runs. Where a second
// party is needed, such as a window manager or a real pointer, a separate XClient connection plays
// it.
ZVL_USE_XVFB();
// The static initialiser registers the environment before the tests start; GoogleTest takes
// ownership of the object, so nothing here deletes it.
static ::testing::Environment* const AppEnv = ::testing::AddGlobalTestEnvironment(new apptest::AppEnvironment);

using namespace apptest;

namespace {

// Gives each test two shown windows that do not overlap: A spans x 50 to 249 and B starts at 300.
// Tests use B as the other window, to show that merging and routing go by window.
class Events : public ::testing::Test {
protected:
    void SetUp() override
    {
        A = ShowWindow(50, 50, 200, 100);
        B = ShowWindow(300, 50, 200, 100);
    }
    void TearDown() override
    {
        // TearDown also runs after a failed ASSERT, so whatever a test left behind is undone here.
        // The hooks go first, since they may still return windows that are freed just below.
        zvl::InputHooks() = zvl::TInputHooks{};
        while (App()->ModalFormCount()) App()->PopModalForm();
        Free(A);
        // B is already null here after the test that calls FreeAndNil on it.
        Free(B);
        Settle();
    }
    Window WinA() const { return A->WinHandle(); }
    Window WinB() const { return B->WinHandle(); }
    // Both are owned by the fixture and freed in TearDown. A test that frees one early must also
    // null the pointer, or it would be freed twice.
    TRecWindow* A = nullptr;
    TRecWindow* B = nullptr;
};

// ---- mouse buttons, crossing, focus, exposure -----------------------------

struct TPlainCase {
    const char* Name;
    XEvent Event;
    std::optional<std::int32_t> Code;  // none: no message
};

TEST_F(Events, PlainEventsBecomeTheirMessages)
{
    // Starts from a zeroed event, so every field not set here is 0. For an Expose this means a
    // count of 0, the last of its series.
    auto Typed = [&](int Type) {
        XEvent E{};
        E.type = Type;
        E.xany.display = Dpy();
        E.xany.window = WinA();
        return E;
    };
    XEvent Expose0 = Typed(Expose);
    XEvent Expose1 = Typed(Expose);
    // The count says how many Expose events still follow. With 1 the series is unfinished, so this
    // event alone must not paint, while Expose0 must.
    Expose1.xexpose.count = 1;
    const TPlainCase Cases[] = {
        {"Enter", Typed(EnterNotify), ZVL_MSG_MOUSEENTER},
        {"Leave", Typed(LeaveNotify), ZVL_MSG_MOUSEEXIT},
        {"FocusIn", Typed(FocusIn), ZVL_MSG_ACTIVATE},
        {"FocusOut", Typed(FocusOut), ZVL_MSG_DEACTIVATE},
        {"LastExposure", Expose0, ZVL_MSG_PAINT},
        {"MoreExposuresFollow", Expose1, std::nullopt},
        {"NoExpose", Typed(NoExpose), std::nullopt},
        {"Reparent", Typed(ReparentNotify), std::nullopt},
    };
    for (const TPlainCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        Inject({C.Event});
        Turn();
        // The size is asserted first because a failed ASSERT leaves the test before Log()[0] would
        // be read from an empty log.
        if (C.Code) {
            ASSERT_EQ(Log().size(), 1u);
            EXPECT_EQ(Log()[0].Code, *C.Code);
            EXPECT_EQ(Log()[0].Target, A);
        } else {
            EXPECT_TRUE(Log().empty());
        }
        Log().clear();
    }
}

TEST_F(Events, ButtonsCarryPositionButtonAndShiftState)
{
    struct TCase {
        int Type;
        unsigned Button, State;
        std::optional<std::int32_t> Code;
        TShiftState Shift;
    };
    // X reports the state as it was just before the event. A press of button 1 therefore carries
    // no ssLeft, while its release with Button1Mask does. Button 8 is passed on by its number, and
    // the release of wheel button 5 gives no message.
    const TCase Cases[] = {
        {ButtonPress, 1, ShiftMask, ZVL_MSG_MOUSEDOWN, {ssShift}},
        {ButtonRelease, 1, Button1Mask | ControlMask, ZVL_MSG_MOUSEUP, {ssLeft, ssCtrl}},
        {ButtonPress, 3, 0, ZVL_MSG_MOUSEDOWN, {}},
        {ButtonRelease, 2, Button2Mask, ZVL_MSG_MOUSEUP, {ssMiddle}},
        {ButtonPress, 8, 0, ZVL_MSG_MOUSEDOWN, {}},
        {ButtonRelease, 5, 0, std::nullopt, {}},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(::testing::Message() << "button " << C.Button << " type " << C.Type);
        Inject({ButtonEvent(WinA(), C.Type, C.Button, 12, 34, C.State)});
        Turn();
        if (!C.Code) {
            EXPECT_TRUE(Log().empty());
            // Skips the clear at the end of the loop, which an empty log does not need.
            continue;
        }
        ASSERT_EQ(Log().size(), 1u);
        const TRec& R = Log()[0];
        EXPECT_EQ(R.Code, *C.Code);
        EXPECT_EQ(R.Params.Mouse.X, 12);
        EXPECT_EQ(R.Params.Mouse.Y, 34);
        // For presses and releases this field holds the button's number; for motion it is a mask
        // of the held buttons.
        EXPECT_EQ(R.Params.Mouse.Buttons, C.Button);
        EXPECT_EQ(R.Params.Mouse.ShiftState.Bits(), C.Shift.Bits());
        Log().clear();
    }
}

TEST_F(Events, EventsOfUnknownOrFreedWindowsAreDropped)
{
    // The handle has to be read before B is freed, as WinB() goes through the pointer.
    const Window Old = WinB();
    FreeAndNil(B);
    // The root belongs to no toolkit window, and Old belonged to one that is gone. Neither the
    // presses nor the motion may reach an object.
    Inject({ButtonEvent(zvl::x11::App().Root, ButtonPress, 1, 1, 1), ButtonEvent(Old, ButtonPress, 1, 1, 1),
            MotionEvent(Old, 3, 3)});
    TurnUntilEmpty();
    EXPECT_TRUE(Log().empty());
}

// ---- wheel summing --------------------------------------------------------

struct TWheelCase {
    const char* Name;
    std::vector<std::pair<int, unsigned>> Presses;  // window 0 = A, 1 = B; button
    // Messages over all turns: window, code, delta (for wheel) or button.
    std::vector<std::tuple<int, std::int32_t, std::int32_t>> Expected;
};

// Wheel buttons 5 and 7 count +1, 4 and 6 count -1, and the sum arrives as one message. Down then
// up gives 1 - 1 = 0, which is still sent as a message with delta 0.
TEST_F(Events, WheelPressesOfOneWindowAreSummedUntilAnotherButton)
{
    // In LeftPressEndsTheSum the two presses before the left button give 2, and the one after it
    // starts a new sum of 1. In OtherWindowIsSkipped the sum for A reaches past the press on B: A
    // gets 2 first, then B gets its own 1.
    const TWheelCase Cases[] = {
        {"ThreeDown", {{0, 5}, {0, 5}, {0, 5}}, {{0, ZVL_MSG_SCROLL, 3}}},
        {"DownThenUp", {{0, 5}, {0, 4}}, {{0, ZVL_MSG_SCROLL, 0}}},
        {"LeftPressEndsTheSum", {{0, 5}, {0, 5}, {0, 1}, {0, 5}},
         {{0, ZVL_MSG_SCROLL, 2}, {0, ZVL_MSG_MOUSEDOWN, 1}, {0, ZVL_MSG_SCROLL, 1}}},
        {"Horizontal", {{0, 6}, {0, 7}, {0, 7}}, {{0, ZVL_MSG_HSCROLL, 1}}},
        {"OtherAxisEndsTheSum", {{0, 4}, {0, 6}}, {{0, ZVL_MSG_SCROLL, -1}, {0, ZVL_MSG_HSCROLL, -1}}},
        {"OtherWindowIsSkipped", {{0, 5}, {1, 5}, {0, 5}}, {{0, ZVL_MSG_SCROLL, 2}, {1, ZVL_MSG_SCROLL, 1}}},
    };
    for (const TWheelCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        std::vector<XEvent> Ev;
        for (auto [Win, Button] : C.Presses) {
            Ev.push_back(ButtonEvent(Win ? WinB() : WinA(), ButtonPress, Button, 7, 9));
            // Each press is followed by its release, as from a real wheel. The sums expected above
            // therefore also show that a wheel release between two presses does not end the run.
            Ev.push_back(ButtonEvent(Win ? WinB() : WinA(), ButtonRelease, Button, 7, 9));
        }
        Inject(Ev);
        TurnUntilEmpty();
        // Releases of wheel buttons post nothing; a left release posts its up.
        std::vector<std::tuple<int, std::int32_t, std::int32_t>> Got;
        for (const TRec& R : Log()) {
            if (R.Code == ZVL_MSG_MOUSEUP) continue;
            const bool Wheel = R.Code == ZVL_MSG_SCROLL || R.Code == ZVL_MSG_HSCROLL;
            // Wheel messages are compared by their summed delta, other buttons by their number, so
            // both fit the third field of Expected.
            Got.emplace_back(R.Target == B ? 1 : 0, R.Code, Wheel ? R.Params.Mouse.Delta : R.Params.Mouse.Buttons);
            EXPECT_EQ(R.Params.Mouse.X, 7);
        }
        EXPECT_EQ(Got, C.Expected);
        Log().clear();
    }
}

// ---- motion compression ---------------------------------------------------

TEST_F(Events, MotionKeepsOnlyTheLastOfAConsecutiveRunOfOneWindow)
{
    // Only the third motion may survive, with its own position and state; nothing of the first two
    // is carried over.
    Inject({MotionEvent(WinA(), 1, 1), MotionEvent(WinA(), 2, 2),
            MotionEvent(WinA(), 3, 4, Button1Mask | Button3Mask | ShiftMask)});
    Turn();
    ASSERT_EQ(Log().size(), 1u);
    EXPECT_EQ(Log()[0].Code, ZVL_MSG_MOUSEMOVE);
    EXPECT_EQ(Log()[0].Params.Mouse.X, 3);
    EXPECT_EQ(Log()[0].Params.Mouse.Y, 4);
    // Bit n - 1 stands for button n, so buttons 1 and 3 held give 1 + 4 = 0b101.
    EXPECT_EQ(Log()[0].Params.Mouse.Buttons, 0b101);
    EXPECT_EQ(Log()[0].Params.Mouse.ShiftState.Bits(), (TShiftState{ssShift, ssLeft, ssRight}).Bits());
    // The two skipped motions must have been taken off the queue in the same turn, not left to
    // arrive later.
    EXPECT_EQ(XPending(Dpy()), 0);
}

// Merging stops at a button event and at another window's motion. The motions at 1 and 2 become
// one at 2, the release follows, and 9 stays a separate move after it. B's motion at 5 then keeps
// A's 9 and 6 apart.
TEST_F(Events, ADragSeesTheReleaseBeforeLaterMotion)
{
    Inject({MotionEvent(WinA(), 1, 1, Button1Mask), MotionEvent(WinA(), 2, 2, Button1Mask),
            ButtonEvent(WinA(), ButtonRelease, 1, 2, 2, Button1Mask), MotionEvent(WinA(), 9, 9),
            MotionEvent(WinB(), 5, 5), MotionEvent(WinA(), 6, 6)});
    TurnUntilEmpty();
    std::vector<std::tuple<TObject*, std::int32_t, std::int32_t>> Got;
    for (const TRec& R : Log()) Got.emplace_back(R.Target, R.Code, R.Params.Mouse.X);
    const std::vector<std::tuple<TObject*, std::int32_t, std::int32_t>> Expected = {
        {A, ZVL_MSG_MOUSEMOVE, 2}, {A, ZVL_MSG_MOUSEUP, 2}, {A, ZVL_MSG_MOUSEMOVE, 9},
        {B, ZVL_MSG_MOUSEMOVE, 5}, {A, ZVL_MSG_MOUSEMOVE, 6}};
    EXPECT_EQ(Got, Expected);
}

// A drag's own moves bring exposures and configure echoes back between the
// motions; the latest motion is taken past them, but never past input.
TEST_F(Events, MotionIsTakenPastExposuresAndEchoesUpToTheNextInput)
{
    // Builds events that are not input. The configure echo repeats B's present bounds, because any
    // difference would post a move or resize and blur the order under test.
    auto Passive = [&](int Type, Window W) {
        XEvent E{};
        E.type = Type;
        E.xany.display = Dpy();
        E.xany.window = W;
        if (Type == ConfigureNotify) {
            // B where it is: the echo itself posts nothing.
            E.xconfigure.x = B->Left();
            E.xconfigure.y = B->Top();
            E.xconfigure.width = B->Width();
            E.xconfigure.height = B->Height();
        }
        return E;
    };
    struct TCase {
        const char* Name;
        XEvent Between;                        // after the passive events, before the last motion
        std::vector<std::int32_t> FirstMoves;  // X of the moves before the input's own message
    };
    // The last motion of each case is at x 3. When only passive events lie between, the first move
    // already carries 3. When input or another window's motion lies between, the first move stops
    // at 2, and 3 comes later as a move of its own.
    const TCase Cases[] = {
        {"NothingBetween", Passive(PropertyNotify, WinB()), {3}},
        {"ButtonPress", ButtonEvent(WinA(), ButtonPress, 1, 2, 2), {2}},
        {"ButtonRelease", ButtonEvent(WinA(), ButtonRelease, 1, 2, 2, Button1Mask), {2}},
        {"KeyPress", KeyEvent(WinA(), KeyPress, 38), {2}},
        {"Leave", Passive(LeaveNotify, WinA()), {2}},
        {"AnotherWindowsMotion", MotionEvent(WinB(), 7, 7), {2}},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        // The motion at 1 is always replaced by the one at 2, with an exposure and an echo between
        // them. What stands in Between then decides whether the search goes on to the motion at 3.
        Inject({MotionEvent(WinA(), 1, 1), Passive(Expose, WinB()), Passive(ConfigureNotify, WinB()),
                MotionEvent(WinA(), 2, 2), Passive(Expose, WinB()), C.Between, MotionEvent(WinA(), 3, 3)});
        testing::internal::CaptureStdout();  // a key of no keysym may be reported
        TurnUntilEmpty();
        testing::internal::GetCapturedStdout();
        std::vector<std::int32_t> Moves;
        for (const TRec& R : Log()) {
            if (R.Target == A && R.Code == ZVL_MSG_MOUSEMOVE) Moves.push_back(R.Params.Mouse.X);
            // Stops at the first message that is not a move of A, so Moves holds only what came
            // ahead of the input.
            if (R.Target != A || R.Code != ZVL_MSG_MOUSEMOVE) break;
        }
        EXPECT_EQ(Moves, C.FirstMoves);
        std::int32_t LastX = 0;
        for (const TRec& R : Log())
            if (R.Target == A && R.Code == ZVL_MSG_MOUSEMOVE) LastX = R.Params.Mouse.X;
        EXPECT_EQ(LastX, 3) << "the last position always arrives";
        // The exposures stay in their order and paint B.
        int Paints = 0;
        for (const TRec& R : Log()) Paints += R.Target == B && R.Code == ZVL_MSG_PAINT;
        // Only a lower bound is checked, as the two exposures of B may be merged into one paint.
        EXPECT_GE(Paints, 1);
        Log().clear();
    }
}

TEST_F(Events, ExposuresOfOneWindowInARowPaintItOnce)
{
    // The same field layout serves for NoExpose, since its drawable lies where the window of an
    // Expose does.
    auto Exposure = [&](Window W, int Count, int Type = Expose) {
        XEvent E{};
        E.xexpose.type = Type;
        E.xexpose.display = Dpy();
        E.xexpose.window = W;
        E.xexpose.count = Count;
        return E;
    };
    // Behind a long queue (many windows just shown) only the run is looked at.
    for (const int Filler : {0, 100}) {
        SCOPED_TRACE(::testing::Message() << Filler << " events behind");
        std::vector<XEvent> Events{Exposure(WinA(), 2), Exposure(WinA(), 1), Exposure(WinA(), 0), Exposure(WinB(), 1),
                                   Exposure(WinB(), 0)};
        // NoExpose posts no message, so these events only make the queue long. They stand behind
        // both runs and must still be there after two turns.
        Events.insert(Events.end(), static_cast<std::size_t>(Filler), Exposure(WinB(), 0, NoExpose));
        Inject(Events);
        Turn();
        ASSERT_EQ(Log().size(), 1u);
        EXPECT_EQ(Log()[0].Target, A);
        EXPECT_EQ(Log()[0].Code, ZVL_MSG_PAINT);
        Turn();
        ASSERT_EQ(Log().size(), 2u);
        EXPECT_EQ(Log()[1].Target, B);
        EXPECT_EQ(Log()[1].Code, ZVL_MSG_PAINT);
        // QueuedAlready counts without reading from the connection. The first turn took A's three
        // exposures and the second B's two, so exactly the filler is left.
        EXPECT_EQ(XEventsQueued(Dpy(), QueuedAlready), Filler);
        TurnUntilEmpty();
        EXPECT_EQ(Log().size(), 2u);
        Log().clear();
    }
    // A short queue is searched whole, as the burst of a resize comes mixed.
    Inject({Exposure(WinA(), 0), Exposure(WinB(), 0), Exposure(WinA(), 0)});
    TurnUntilEmpty();
    // Three exposures give two paints: A's second one is merged into its first across the exposure
    // of B.
    EXPECT_EQ(Codes(), (std::vector<std::int32_t>{ZVL_MSG_PAINT, ZVL_MSG_PAINT}));
}

// ---- keys -----------------------------------------------------------------

// Gives keysyms without a key on the server's map a spare key code.
KeyCode SpareKey(KeySym Sym)
{
    int Min = 0, Max = 0;
    XDisplayKeycodes(Dpy(), &Min, &Max);
    int PerCode = 0;
    // The map holds PerCode symbols for each key code, beginning with Min. With Min 8 and PerCode
    // 7, the symbols of code 10 start at index (10 - 8) * 7 = 14.
    KeySym* Map = XGetKeyboardMapping(Dpy(), static_cast<KeyCode>(Min), Max - Min + 1, &PerCode);
    KeyCode Found = 0;
    // Searches from the top down and stops at the first key with no symbol on any level. Found
    // stays 0 if there is none, which callers can tell apart because X key codes start at 8.
    for (int K = Max; K >= Min && !Found; --K) {
        bool Empty = true;
        for (int I = 0; I < PerCode; ++I) Empty = Empty && Map[(K - Min) * PerCode + I] == NoSymbol;
        if (Empty) Found = static_cast<KeyCode>(K);
    }
    XFree(Map);
    // With NoSymbol the map stays as it is and the empty key itself is returned, which is what the
    // test of a key without a symbol needs.
    if (Found && Sym != NoSymbol) {
        // The symbol is put on both levels, so Shift does not change what the key gives.
        KeySym Syms[2] = {Sym, Sym};
        // The change is made on the server and is not taken back, so the key keeps its symbol
        // after the calling test has ended.
        XChangeKeyboardMapping(Dpy(), Found, 2, Syms, 1);
        testing::internal::CaptureStdout();  // the mapping change is reported as unhandled
        Settle();
        testing::internal::GetCapturedStdout();
    }
    return Found;
}

// A key whose first level is the symbol.
KeyCode CodeOf(KeySym Sym)
{
    const KeyCode K = XKeysymToKeycode(Dpy(), Sym);
    // XKeysymToKeycode also finds keys that carry the symbol on a higher level only. Pressed
    // without modifiers, such a key would give another symbol, so it is passed over for a spare
    // one.
    if (K && XkbKeycodeToKeysym(Dpy(), K, 0, 0) == Sym) return K;
    return SpareKey(Sym);
}

struct TKeyCase {
    const char* Name;
    KeySym Sym;
    unsigned State;
    TzvlKeyCode Code;
    TShiftState Shift;
    std::optional<std::vector<std::string>> Chars;  // none: not checked
};

TEST_F(Events, KeyPressGivesTheKeyCodeAndOneCharMessagePerCharacter)
{
    // The key code of a letter is that of its capital: XK_a gives 0x41 with and without Shift, and
    // XK_adiaeresis gives 0xC4. The character message carries the real text in UTF-8. An empty
    // vector demands that no character message comes, while nullopt leaves the question open.
    const TKeyCase Cases[] = {
        {"Letter", XK_a, 0, 0x41, {}, std::vector<std::string>{"a"}},
        {"ShiftedLetter", XK_a, ShiftMask, 0x41, {ssShift}, std::vector<std::string>{"A"}},
        {"CtrlLetterHasNoChar", XK_a, ControlMask, 0x41, {ssCtrl}, std::vector<std::string>{}},
        {"AltLetterHasNoChar", XK_a, Mod1Mask, 0x41, {ssAlt}, std::vector<std::string>{}},
        {"ADiaeresis", XK_adiaeresis, 0, 0xC4, {}, std::vector<std::string>{"\xC3\xA4"}},
        {"Euro", XK_EuroSign, 0, 0xE50C, {}, std::vector<std::string>{"\xE2\x82\xAC"}},
        {"ShiftTab", XK_Tab, ShiftMask, 0x09, {ssShift}, std::nullopt},
        {"Return", XK_Return, 0, 0x0D, {}, std::vector<std::string>{"\r"}},
        {"F1", XK_F1, 0, 0xE101, {}, std::vector<std::string>{}},
        {"KeypadEnter", XK_KP_Enter, 0, 0xE20D, {}, std::nullopt},
    };
    for (const TKeyCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        const KeyCode K = CodeOf(C.Sym);
        // Code 0 means that no key has the symbol and no spare key was free; the case could not be
        // played.
        ASSERT_NE(K, 0);
        Inject({KeyEvent(WinA(), KeyPress, K, C.State)});
        Turn();
        ASSERT_FALSE(Log().empty());
        EXPECT_EQ(Log()[0].Code, ZVL_MSG_KEYPRESS);
        EXPECT_EQ(Log()[0].Target, A);
        EXPECT_EQ(Log()[0].Params.Keyboard.KeyCode, C.Code);
        EXPECT_EQ(Log()[0].Params.Keyboard.ShiftState.Bits(), C.Shift.Bits());
        std::vector<std::string> Chars;
        // Entry 0 is the key press. Everything after it must be a character message with the same
        // key code, so any other message in the log fails here.
        for (std::size_t I = 1; I < Log().size(); ++I) {
            EXPECT_EQ(Log()[I].Code, ZVL_MSG_KEYCHAR);
            EXPECT_EQ(Log()[I].Params.Keyboard.KeyCode, C.Code);
            Chars.push_back(Log()[I].Params.Keyboard.KeyChar.Text());
        }
        if (C.Chars) {
            EXPECT_EQ(Chars, *C.Chars);
        }
        Log().clear();
    }
}

TEST_F(Events, AKeyWithoutSymbolOrTextPostsNothing)
{
    const KeyCode K = SpareKey(NoSymbol);
    ASSERT_NE(K, 0);
    Inject({KeyEvent(WinA(), KeyPress, K)});
    Turn();
    EXPECT_TRUE(Log().empty());
}

// A repeat shows as a release and a press with the same time. The releases at 600 and 640 each
// have such a press behind them and are dropped; the one at 700 has none and is delivered. Three
// presses and one release remain.
TEST_F(Events, AServerRepeatingAHeldKeyAsReleaseAndPressGivesOneReleaseAtTheEnd)
{
    auto At = [](XEvent E, Time T) {
        E.xkey.time = T;
        return E;
    };
    const unsigned K = CodeOf(XK_Down);
    Inject({At(KeyEvent(WinA(), KeyPress, K), 100), At(KeyEvent(WinA(), KeyRelease, K), 600),
            At(KeyEvent(WinA(), KeyPress, K), 600), At(KeyEvent(WinA(), KeyRelease, K), 640),
            At(KeyEvent(WinA(), KeyPress, K), 640), At(KeyEvent(WinA(), KeyRelease, K), 700)});
    TurnUntilEmpty();
    EXPECT_EQ(Codes(), (std::vector<std::int32_t>{ZVL_MSG_KEYPRESS, ZVL_MSG_KEYPRESS, ZVL_MSG_KEYPRESS,
                                                  ZVL_MSG_KEYRELEASE}));
}

TEST_F(Events, AReleaseCarriesTheKeyOfTheLastPressEvenFromAnotherWindow)
{
    // The release names Control_L and window B, yet the message must carry 0x53, the code of the S
    // pressed in A. Only the target follows the event. Ctrl is still in the state because X
    // reports the state before the release.
    Inject({KeyEvent(WinA(), KeyPress, CodeOf(XK_s), ControlMask),
            KeyEvent(WinB(), KeyRelease, CodeOf(XK_Control_L), ControlMask)});
    TurnUntilEmpty();
    ASSERT_EQ(Codes(), (std::vector<std::int32_t>{ZVL_MSG_KEYPRESS, ZVL_MSG_KEYRELEASE}));
    EXPECT_EQ(Log()[1].Target, B);
    EXPECT_EQ(Log()[1].Params.Keyboard.KeyCode, 0x53);
    EXPECT_EQ(Log()[1].Params.Keyboard.ShiftState.Bits(), (TShiftState{ssCtrl}).Bits());
}

// Kept outside the fixture so that the hook's lambda, which captures nothing, can read it.
TzvlWindowBase* GKeyTarget = nullptr;

TEST_F(Events, KeysGoToTheFocusedWidgetWhenThereIsOne)
{
    GKeyTarget = B;
    zvl::InputHooks().KeyTarget = [] { return GKeyTarget; };
    Inject({KeyEvent(WinA(), KeyPress, CodeOf(XK_a)), KeyEvent(WinA(), KeyRelease, CodeOf(XK_a))});
    TurnUntilEmpty();
    // The press, its character and the release make three messages. All go to B, although the
    // events name A.
    ASSERT_EQ(Log().size(), 3u);
    for (const TRec& R : Log()) EXPECT_EQ(R.Target, B);
}

// ---- configure ------------------------------------------------------------

XEvent Configure(Window W, int X, int Y, int Width, int Height)
{
    XEvent E{};
    E.xconfigure.type = ConfigureNotify;
    E.xconfigure.display = Dpy();
    // Event and window are the same, as in a report a window gets about itself rather than one
    // sent to its parent.
    E.xconfigure.event = W;
    E.xconfigure.window = W;
    E.xconfigure.x = X;
    E.xconfigure.y = Y;
    E.xconfigure.width = Width;
    E.xconfigure.height = Height;
    // Stamped as the server stamps a report: after every request sent so far.
    E.xconfigure.serial = NextRequest(Dpy()) - 1;
    return E;
}

TEST_F(Events, ConfigureOfAChildReportsResizeThenMoveOfWhatChanged)
{
    auto* C = New<TRecWindow>(A);
    C->SetParent(A);
    C->MoveTo(10, 10);
    C->ResizeTo(50, 40);
    C->SetNativeVisible(true);
    // Takes in the real reports of creating and moving C, so that they cannot mix with the
    // injected ones.
    Settle();
    struct TCase {
        const char* Name;
        std::vector<XEvent> Events;
        std::vector<std::int32_t> Codes;
    };
    // Each case is measured against C's own bounds of 10, 10, 50, 40, not against the case before.
    // Size reports width 60, and Position then comes with width 50 again, yet only a move is
    // expected. Likewise LastOfABurst repeats the position 11, 12 of Both and still gives a move.
    const TCase Cases[] = {
        {"Unchanged", {Configure(C->WinHandle(), 10, 10, 50, 40)}, {}},
        {"Size", {Configure(C->WinHandle(), 10, 10, 60, 40)}, {ZVL_MSG_RESIZE}},
        {"Position", {Configure(C->WinHandle(), 11, 10, 50, 40)}, {ZVL_MSG_MOVE}},
        {"Both", {Configure(C->WinHandle(), 11, 12, 50, 41)}, {ZVL_MSG_RESIZE, ZVL_MSG_MOVE}},
        {"LastOfABurst",
         {Configure(C->WinHandle(), 1, 2, 3, 4), Configure(C->WinHandle(), 11, 12, 70, 80)},
         {ZVL_MSG_RESIZE, ZVL_MSG_MOVE}},
    };
    for (const TCase& T : Cases) {
        SCOPED_TRACE(T.Name);
        Inject(T.Events);
        Turn();
        EXPECT_EQ(Codes(), T.Codes);
        for (const TRec& R : Log()) {
            // Both messages carry the whole rectangle of the last event, not only the part that
            // changed. In the burst the values 1, 2, 3, 4 must not show up anywhere.
            const XConfigureEvent& Last = T.Events.back().xconfigure;
            EXPECT_EQ(R.Params.Rect.Left, Last.x);
            EXPECT_EQ(R.Params.Rect.Top, Last.y);
            EXPECT_EQ(R.Params.Rect.Width, Last.width);
            EXPECT_EQ(R.Params.Rect.Height, Last.height);
        }
        EXPECT_EQ(XPending(Dpy()), 0);
        Log().clear();
    }
    Free(C);
}

TEST_F(Events, ATopLevelWindowReportsThePositionOfItsFrame)
{
    // Play the window manager: put A inside a frame window at 500, 400.
    zvltest::XClient WM;
    const Window Frame = XCreateSimpleWindow(WM.Dpy(), WM.Root(), 500, 400, 300, 200, 0, 0, 0);
    XMapWindow(WM.Dpy(), Frame);
    // A now lies at 5, 20 inside the frame, as under a window manager that adds a border and a
    // title bar.
    XReparentWindow(WM.Dpy(), WinA(), Frame, 5, 20);
    WM.Sync();
    Settle();
    // The event gives the position relative to the frame. The message must give the frame's own
    // place, 500, 400, and not 5, 20 or the sum 505, 420. The size is unchanged, so no resize is
    // due.
    Inject({Configure(WinA(), 5, 20, 200, 100)});
    Turn();
    ASSERT_EQ(Codes(), (std::vector<std::int32_t>{ZVL_MSG_MOVE}));
    EXPECT_EQ(Log()[0].Params.Rect.Left, 500);
    EXPECT_EQ(Log()[0].Params.Rect.Top, 400);
    // A has to go back to the root first, because destroying a window also destroys its children
    // on the server.
    XReparentWindow(WM.Dpy(), WinA(), WM.Root(), 50, 50);
    XDestroyWindow(WM.Dpy(), Frame);
    WM.Sync();
    Settle();
}

// ---- window-manager protocols ---------------------------------------------

TEST_F(Events, TheWindowManagersCloseRequestBecomesTheCloseMessage)
{
    const zvl::x11::TAppData& X = zvl::x11::App();
    // A close needs both the WM_PROTOCOLS type and WM_DELETE_WINDOW as its data. The second event
    // has other data and the third another type, so three events give one message.
    Inject({ClientEvent(WinA(), X.xaWM_PROTOCOLS, static_cast<long>(X.xaWM_DELETE_WINDOW)),
            ClientEvent(WinA(), X.xaWM_PROTOCOLS, static_cast<long>(X.xaTARGETS)),
            ClientEvent(WinA(), X.xaCLIPBOARD, static_cast<long>(X.xaWM_DELETE_WINDOW))});
    TurnUntilEmpty();
    ASSERT_EQ(Codes(), (std::vector<std::int32_t>{ZVL_MSG_CLOSE}));
    EXPECT_EQ(Log()[0].Target, A);
}

TEST_F(Events, APingIsAnsweredOnTheRootWindow)
{
    zvltest::XClient WM;
    // The answer is sent to the root window, and this client sees it there only if it has selected
    // for it.
    XSelectInput(WM.Dpy(), WM.Root(), SubstructureNotifyMask);
    // The selection must have reached the server before the ping is answered, as the answer
    // travels on another connection.
    WM.Sync();
    const Atom Ping = WM.Atom("_NET_WM_PING");
    XEvent E = ClientEvent(WinA(), zvl::x11::App().xaWM_PROTOCOLS, static_cast<long>(Ping));
    // The answer must return the data unchanged and differ only in its window, so a value easy to
    // recognise is put in here.
    E.xclient.data.l[1] = 4242;
    E.xclient.data.l[2] = static_cast<long>(WinA());
    Inject({E});
    Turn();
    // Without the flush the answer could stay in the application's output buffer while the other
    // client waits for it.
    XFlush(Dpy());
    XEvent Reply{};
    ASSERT_TRUE(zvltest::WaitFor([&] {
        // Other events on the root's children can arrive first. They are read and passed over, and
        // Reply keeps the client message that ended the loop.
        while (XPending(WM.Dpy())) {
            XNextEvent(WM.Dpy(), &Reply);
            if (Reply.type == ClientMessage) return true;
        }
        return false;
    }));
    EXPECT_EQ(Reply.xclient.window, WM.Root());
    EXPECT_EQ(static_cast<Atom>(Reply.xclient.data.l[0]), Ping);
    EXPECT_EQ(Reply.xclient.data.l[1], 4242);
    EXPECT_EQ(static_cast<Window>(Reply.xclient.data.l[2]), WinA());
    EXPECT_TRUE(Log().empty());
}

// ---- modal rule and popups ------------------------------------------------

TEST_F(Events, AModalFormBlocksPointerKeysAndCloseForOtherFormsUnlessUnblockable)
{
    auto* Main = ShowWindow<TRecForm>(50, 200, 200, 100);
    auto* Unblockable = ShowWindow<TRecForm>(300, 200, 200, 100);
    Unblockable->SetWindowFlags({wfUnblockable});
    auto* Modal = ShowWindow<TRecForm>(550, 200, 200, 100);
    // A child inside the blocked form shows that the modal rule looks at the form a window lies
    // in, not just at the window the event names.
    auto* InMain = New<TRecWindow>(Main);
    InMain->SetParent(Main);
    InMain->SetNativeVisible(true);
    Settle();
    App()->PushModalForm(Modal);
    const zvl::x11::TAppData& X = zvl::x11::App();
    std::vector<XEvent> Ev;
    // Each of the four windows gets the same six events. Main and InMain must give nothing,
    // Unblockable and Modal six messages each, so 24 events leave 12 entries.
    for (TzvlX11Window* W : std::initializer_list<TzvlX11Window*>{Main, InMain, Unblockable, Modal}) {
        Ev.insert(Ev.end(), {ButtonEvent(W->WinHandle(), ButtonPress, 1, 5, 5), MotionEvent(W->WinHandle(), 6, 6),
                ButtonEvent(W->WinHandle(), ButtonRelease, 1, 6, 6),
                ButtonEvent(W->WinHandle(), ButtonPress, 5, 6, 6),
                ClientEvent(W->WinHandle(), X.xaWM_PROTOCOLS, static_cast<long>(X.xaWM_DELETE_WINDOW)),
                KeyEvent(W->WinHandle(), KeyPress, CodeOf(XK_F2))});
    }
    Inject(Ev);
    TurnUntilEmpty();
    std::vector<std::pair<TObject*, std::int32_t>> Got;
    for (const TRec& R : Log()) Got.emplace_back(R.Target, R.Code);
    // Keys too: a blocked form's keys go nowhere.
    const std::vector<std::pair<TObject*, std::int32_t>> Expected = {
        {Unblockable, ZVL_MSG_MOUSEDOWN},
        {Unblockable, ZVL_MSG_MOUSEMOVE},     {Unblockable, ZVL_MSG_MOUSEUP},        {Unblockable, ZVL_MSG_SCROLL},
        {Unblockable, ZVL_MSG_CLOSE},         {Unblockable, ZVL_MSG_KEYPRESS},       {Modal, ZVL_MSG_MOUSEDOWN},
        {Modal, ZVL_MSG_MOUSEMOVE},     {Modal, ZVL_MSG_MOUSEUP},        {Modal, ZVL_MSG_SCROLL},
        {Modal, ZVL_MSG_CLOSE},         {Modal, ZVL_MSG_KEYPRESS}};
    EXPECT_EQ(Got, Expected);
    // The form leaves the modal stack before it is freed, so the stack does not hold a dead form.
    App()->PopModalForm();
    for (TComponent* C : std::initializer_list<TComponent*>{Main, Unblockable, Modal}) Free(C);
}

TEST_F(Events, RealClicksOnABlockedFormAreDroppedAndReachTheModalOne)
{
    auto* Main = ShowWindow<TRecForm>(100, 300, 200, 100);
    auto* Modal = ShowWindow<TRecForm>(400, 300, 200, 100);
    App()->PushModalForm(Modal);
    zvltest::XClient Input;
    // The point 150, 350 lies in Main, which spans x 100 to 299 and y 300 to 399; 450, 350 below
    // lies in Modal, which starts at x 400.
    zvltest::MovePointer(Input.Dpy(), 150, 350);
    zvltest::ClickButton(Input.Dpy(), 1);
    zvltest::MovePointer(Input.Dpy(), 450, 350);
    zvltest::ClickButton(Input.Dpy(), 1);
    auto Ups = [&] {
        int N = 0;
        for (const TRec& R : Log()) N += R.Code == ZVL_MSG_MOUSEUP;
        return N;
    };
    // Real events need time to arrive, so turns are run until a release is logged. The blocked
    // click came first, so it would be in the log by then if it had got through.
    ASSERT_TRUE(zvltest::WaitFor([&] { return Ups() >= 1; }, [] { Turn(); }));
    Settle();  // anything still on its way
    for (const TRec& R : Log())
        if (R.Code == ZVL_MSG_MOUSEDOWN || R.Code == ZVL_MSG_MOUSEUP) {
            EXPECT_EQ(R.Target, Modal);
        }
    App()->PopModalForm();
    Free(Main);
    Free(Modal);
}

// Static members, so that the hooks' lambdas can share this state without capturing anything.
struct TPopupState {
    static inline TzvlWindowBase* Popup = nullptr;
    static inline TzvlWindowBase* Opener = nullptr;
};

TEST_F(Events, APressOutsideThePopupsClosesThemFirstAndIsThenDelivered)
{
    auto* Popup = ShowWindow(600, 50, 100, 100, nullptr, wkPopup);
    TPopupState::Popup = Popup;
    TPopupState::Opener = B;
    zvl::TInputHooks& H = zvl::InputHooks();
    H.AnyPopupOpen = [] { return TPopupState::Popup != nullptr; };
    H.IsOpenPopup = [](TzvlWindowBase* W) { return W == TPopupState::Popup; };
    H.IsPopupOpener = [](TzvlWindowBase* W) { return W == TPopupState::Opener; };
    H.CloseAllPopups = [] {
        Log().push_back({TPopupState::Popup, -1, {}});  // marks the moment of closing
        // From here on AnyPopupOpen answers false, so the next press outside does not close the
        // popups a second time.
        TPopupState::Popup = nullptr;
    };
    // The press in the popup and the one on its opener B close nothing. The right press in A first
    // writes the -1 mark and is then delivered. The left press after it finds no popup open and is
    // simply delivered.
    Inject({ButtonEvent(Popup->WinHandle(), ButtonPress, 1, 1, 1), ButtonEvent(WinB(), ButtonPress, 1, 1, 1),
            ButtonEvent(WinA(), ButtonPress, 3, 1, 1), ButtonEvent(WinA(), ButtonPress, 1, 1, 1)});
    TurnUntilEmpty();
    std::vector<std::pair<TObject*, std::int32_t>> Got;
    for (const TRec& R : Log()) Got.emplace_back(R.Target, R.Code);
    const std::vector<std::pair<TObject*, std::int32_t>> Expected = {
        {Popup, ZVL_MSG_MOUSEDOWN}, {B, ZVL_MSG_MOUSEDOWN}, {Popup, -1}, {A, ZVL_MSG_MOUSEDOWN}, {A, ZVL_MSG_MOUSEDOWN}};
    EXPECT_EQ(Got, Expected);
    // The hook only cleared the state; the window itself still exists and is freed here.
    Free(Popup);
}

// ---- bookkeeping and the rest ---------------------------------------------

TEST_F(Events, ADestroyedWindowLeavesTheLookupWhenTheServerConfirms)
{
    const Window Old = WinA();
    A->DestroyNativeWindow();
    EXPECT_FALSE(A->HasNativeWindow());
    // The object gives up its handle at once, but the lookup keeps the old one until DestroyNotify
    // is handled, as events for it may still be on their way.
    EXPECT_EQ(zvl::x11::FindWindowBySurvivingHandle(Old), A);
    // Waits until the server has carried out the destruction. False keeps the events that arrive
    // meanwhile, among them the DestroyNotify this test needs.
    XSync(Dpy(), False);
    TurnUntilEmpty();
    EXPECT_EQ(zvl::x11::FindWindowBySurvivingHandle(Old), nullptr);
    EXPECT_FALSE(A->IsMapped());
    A->SetNativeVisible(true);  // a new X window, found again
    Settle();
    EXPECT_NE(A->WinHandle(), Old);
    EXPECT_EQ(zvl::x11::FindWindow(A->WinHandle()), A);
    EXPECT_TRUE(A->IsMapped());
}

TEST_F(Events, AWindowDestroyedByAnotherClientIsForgottenAndCanBeShownAgain)
{
    zvltest::XClient Other;
    const Window Old = WinA();
    XDestroyWindow(Other.Dpy(), Old);
    // The window must be gone on the server before A sends its next request, or that request would
    // still succeed.
    Other.Sync();
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    A->SetNativeTitle("stale");  // the server refuses; the program goes on
    // X errors come back later than the request that caused them. The sync brings this one in
    // while the output is still captured.
    XSync(Dpy(), False);
    const std::string Logged = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    EXPECT_NE(Logged.find("BadWindow"), std::string::npos);
    TurnUntilEmpty();
    // The DestroyNotify caused by the other client must also make A drop its handle, or it could
    // not create a new window below.
    EXPECT_FALSE(A->HasNativeWindow());
    EXPECT_EQ(zvl::x11::FindWindowBySurvivingHandle(Old), nullptr);
    A->SetNativeVisible(true);
    Settle();
    EXPECT_TRUE(A->HasNativeWindow());
    EXPECT_TRUE(A->IsMapped());
    EXPECT_EQ(zvl::x11::FindWindow(A->WinHandle()), A);
}

TEST_F(Events, UnhandledEventTypesAreReportedByName)
{
    struct TCase {
        int Type;
        const char* Line;
    };
    // Type 40 lies above the core event types, so there is no name for it and the number is
    // reported instead.
    const TCase Cases[] = {
        {PropertyNotify, "Zorvel/X11: Unhandled X11 event received: PropertyNotify\n"},
        {KeymapNotify, "Zorvel/X11: Unhandled X11 event received: KeymapNotify\n"},
        {40, "Zorvel/X11: Unhandled X11 event received: #40\n"},
    };
    for (const TCase& C : Cases) {
        XEvent E{};
        E.type = C.Type;
        E.xany.display = Dpy();
        E.xany.window = WinA();
        Inject({E});
        // Captures just this one turn, and the text is compared whole, so any further output would
        // fail the case too.
        testing::internal::CaptureStdout();
        Turn();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), C.Line);
    }
    EXPECT_TRUE(Log().empty());
}

TEST_F(Events, TheRawFilterSwallowsEventsBeforeTranslation)
{
    // Returning true ends the handling of an event. The press is swallowed, and the release passes
    // through and is translated as usual.
    zvl::x11::App().RawEventFilter = [](XEvent& E) { return E.type == ButtonPress; };
    Inject({ButtonEvent(WinA(), ButtonPress, 1, 1, 1), ButtonEvent(WinA(), ButtonRelease, 1, 1, 1)});
    TurnUntilEmpty();
    // TearDown resets the input hooks but not this filter. Left in place, it would swallow the
    // presses of later tests.
    zvl::x11::App().RawEventFilter = nullptr;
    EXPECT_EQ(Codes(), (std::vector<std::int32_t>{ZVL_MSG_MOUSEUP}));
}

} // namespace
