// Helpers for the dialog tests on the private X server: the application
// made once, real input through XTEST, and scripts that run step by step
// from a timer inside a modal loop (the loop runs our code only that way).
// Include it after the toolkit headers: it brings Xlib and its macros.
#pragma once

#include "zvl_form.h"
#include "zvl_startup.h"
#include "zvl_timers.h"
#include "zvl_xtest.h"
#include "zvl_xvfb.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <functional>
#include <vector>

namespace dlgtest {

// A second connection, for input and for reading the server's state.
inline zvltest::XClient*& ClientConnection()
{
    static zvltest::XClient* C = nullptr;
    return C;
}
inline zvltest::XClient& Client() { return *ClientConnection(); }

// Register it after the private server: environments end in reverse
// order, so both connections close while the server still runs.
class AppEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        zvl::Startup();
        TzvlApplication* A = zvlApplication();
        ASSERT_TRUE(A->IsInitialized());
        A->Initialize();
        ClientConnection() = new zvltest::XClient;
    }
    void TearDown() override
    {
        delete ClientConnection();
        ClientConnection() = nullptr;
        zvl::Shutdown();
    }
};

inline void Pump() { zvlApplication()->WaitWindowMessage(100); }

inline bool Viewable(TzvlWidget* W)
{
    return W && zvltest::Mapped(Client().Dpy(), W->WinHandle());
}

inline void ClickNow(TzvlWidget* W, std::int32_t X = 5, std::int32_t Y = 5)
{
    const TPoint P = W->TranslateToScreen(W, TPoint{X, Y});
    zvltest::MovePointer(Client().Dpy(), P.X, P.Y);
    zvltest::ClickButton(Client().Dpy(), 1);
}

// What the window manager sends when the user closes a window.
inline void CloseByWindowManager(TzvlWidget* W)
{
    Display* D = Client().Dpy();
    XEvent E{};
    E.xclient.type = ClientMessage;
    E.xclient.window = W->WinHandle();
    E.xclient.message_type = Client().Atom("WM_PROTOCOLS");
    E.xclient.format = 32;
    E.xclient.data.l[0] = static_cast<long>(Client().Atom("WM_DELETE_WINDOW"));
    XSendEvent(D, W->WinHandle(), False, 0, &E);
    XSync(D, False);
}

// Gives a shown form the keyboard; true once the toolkit routes keys to it.
inline bool TakeKeyboard(TzvlForm* F)
{
    if (zvl::KeyboardFocusRoot() == F) return true;
    if (!Viewable(F)) return false;
    XSetInputFocus(Client().Dpy(), F->WinHandle(), RevertToParent, CurrentTime);
    XSync(Client().Dpy(), False);
    return false;
}

// The modal form that is open now, of the class asked for.
template <class T>
T* OpenDialog()
{
    return dynamic_cast<T*>(zvlApplication()->TopModalForm());
}

// Steps run in order from a timer, one per tick; a step returns true when
// it is done. Should the script hang, the modal form on top is ended with
// mrAbort after a generous number of ticks, so a failing test still ends.
class TModalScript {
public:
    explicit TModalScript(std::vector<std::function<bool()>> ASteps) : FSteps(std::move(ASteps))
    {
        FTimer = New<TzvlTimer>(40);
        FTimer->OnTimer = [this](TObject*) { Tick(); };
        FTimer->SetEnabled(true);
    }
    ~TModalScript() { Free(FTimer); }
    TModalScript(const TModalScript&) = delete;
    TModalScript& operator=(const TModalScript&) = delete;

    bool Finished() const { return FNext == FSteps.size(); }

private:
    void Tick()
    {
        // A step that pumps the loop sleeps until this timer is due again: no step runs inside another.
        if (FInStep) return;
        FInStep = true;
        const bool Done = FNext < FSteps.size() && FSteps[FNext]();
        FInStep = false;
        if (Done) ++FNext;
        if (++FTicks > 500)
            if (auto* F = OpenDialog<TzvlBaseForm>()) F->SetModalResult(mrAbort);
    }

    std::vector<std::function<bool()>> FSteps;
    std::size_t FNext = 0;
    int FTicks = 0;
    bool FInStep = false;
    TzvlTimer* FTimer = nullptr;
};

} // namespace dlgtest
