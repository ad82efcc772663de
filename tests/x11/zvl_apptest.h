// zvl_apptest: the application on the private X server for display tests,
// windows that record the messages they get, and X events made by hand and
// put back on the application's own connection.
#pragma once

// gtest and the toolkit before Xlib, whose macros (None, Bool) clash with them.
#include <gtest/gtest.h>

#include "zvl_main.h"
#include "zvl_messages.h"
#include "zvl_utils.h"
#include "zvl_xvfb.h"

#include "zvl_xlib_app.h"
#undef DisplayWidth
#undef DisplayHeight

#include <vector>

namespace apptest {

// Made once per test program after the private server started.
class AppEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        TzvlApplication* A = zvlApplication();
        ASSERT_TRUE(A->IsInitialized());
        A->Initialize();
    }
    void TearDown() override { zvl::DoneMainUnit(); }
};

inline TzvlApplication* App() { return zvlApplication(); }
inline Display* Dpy() { return zvl::x11::App().Dpy; }

struct TRec {
    TObject* Target;
    std::int32_t Code;
    TzvlMsgParams Params;
};

// Every message a recording window got, in delivery order.
inline std::vector<TRec>& Log()
{
    static std::vector<TRec> L;
    return L;
}

inline std::vector<std::int32_t> Codes()
{
    std::vector<std::int32_t> C;
    for (const TRec& R : Log()) C.push_back(R.Code);
    return C;
}

class TRecWindow : public TzvlWindow {
public:
    using TzvlWindow::TzvlWindow;
    void Dispatch(TzvlMessage& Msg) override { Log().push_back({this, Msg.Code, Msg.Params}); }
};

// A recording window that counts as a form for the modal rule.
class TRecForm : public TRecWindow {
public:
    using TRecWindow::TRecWindow;
    bool IsForm() const override { return true; }
};

// Translates every event the server has for the application, delivers the
// messages, and forgets what was recorded.
inline void Settle()
{
    for (int Round = 0; Round < 3; ++Round) {
        XSync(Dpy(), False);
        while (XPending(Dpy()) > 0) App()->NativeWaitEvent(0);
        DeliverMessages();
    }
    Log().clear();
}

// Puts events at the head of the application's queue, first one first.
inline void Inject(std::vector<XEvent> Events)
{
    for (auto It = Events.rbegin(); It != Events.rend(); ++It) XPutBackEvent(Dpy(), &*It);
}

// One translation step and delivery, as a main-loop turn does it.
inline void Turn()
{
    App()->NativeWaitEvent(0);
    DeliverMessages();
}

inline void TurnUntilEmpty()
{
    while (XPending(Dpy()) > 0) Turn();
}

inline XEvent ButtonEvent(Window W, int Type, unsigned Button, int X, int Y, unsigned State = 0)
{
    XEvent E{};
    E.xbutton.type = Type;
    E.xbutton.display = Dpy();
    E.xbutton.window = W;
    E.xbutton.root = zvl::x11::App().Root;
    E.xbutton.button = Button;
    E.xbutton.x = X;
    E.xbutton.y = Y;
    E.xbutton.state = State;
    E.xbutton.same_screen = True;
    return E;
}

inline XEvent MotionEvent(Window W, int X, int Y, unsigned State = 0)
{
    XEvent E{};
    E.xmotion.type = MotionNotify;
    E.xmotion.display = Dpy();
    E.xmotion.window = W;
    E.xmotion.root = zvl::x11::App().Root;
    E.xmotion.x = X;
    E.xmotion.y = Y;
    E.xmotion.state = State;
    E.xmotion.same_screen = True;
    return E;
}

inline XEvent KeyEvent(Window W, int Type, unsigned KeyCode, unsigned State = 0)
{
    XEvent E{};
    E.xkey.type = Type;
    E.xkey.display = Dpy();
    E.xkey.window = W;
    E.xkey.root = zvl::x11::App().Root;
    E.xkey.keycode = KeyCode;
    E.xkey.state = State;
    E.xkey.same_screen = True;
    return E;
}

inline XEvent ClientEvent(Window W, Atom Type, long L0)
{
    XEvent E{};
    E.xclient.type = ClientMessage;
    E.xclient.display = Dpy();
    E.xclient.window = W;
    E.xclient.message_type = Type;
    E.xclient.format = 32;
    E.xclient.data.l[0] = L0;
    return E;
}

// A shown top-level recording window, its X events settled.
template <class T = TRecWindow>
T* ShowWindow(int X = 50, int Y = 50, int W = 200, int H = 100, TComponent* Owner = nullptr,
              TzvlWindowKind Kind = wkTopLevel)
{
    T* Win = New<T>(Owner, Kind);
    Win->MoveTo(X, Y);
    Win->ResizeTo(W, H);
    Win->SetNativeVisible(true);
    Settle();
    return Win;
}

} // namespace apptest
