// zvl_gridtest: a grid on a shown form of the private X server, with the
// keyboard focus on the grid, real input through XTEST and the application's
// main-loop turns to deliver it.
#pragma once

#include <gtest/gtest.h>

#include "zvl_form.h"
#include "zvl_grid.h"
#include "zvl_main.h"
#include "zvl_scrollbar.h"
#include "zvl_widget.h"
#include "zvl_xtest.h"
#include "zvl_xvfb.h"

// Last: Xlib's macros clash with the toolkit's names.
#include "../x11/zvl_apptest.h"
#include "zvl_xlib_app.h"
#include <X11/keysym.h>
#undef DisplayWidth
#undef DisplayHeight

#include <functional>

namespace gridtest {

using apptest::AppEnvironment;

inline void Pump() { zvlApplication()->WaitWindowMessage(20); }

inline TzvlMsgParams KeyParams(TzvlKeyCode K)
{
    TzvlMsgParams P;
    P.Keyboard.KeyCode = K;
    return P;
}

inline TzvlMsgParams MouseParams(std::int32_t X, std::int32_t Y, std::uint16_t Buttons, std::int32_t Delta = 0)
{
    TzvlMsgParams P;
    P.Mouse.X = X;
    P.Mouse.Y = Y;
    P.Mouse.Buttons = Buttons;
    P.Mouse.Delta = Delta;
    return P;
}

// A form at (100, 100) holding one grid of type G; row height 20, header
// height 24, no focus yet. Show() maps it and gives the grid the keys.
template <class G>
class GridFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = New<TzvlForm>(nullptr);
        Form->SetWindowPosition(wpUser);
        Form->SetPosition(100, 100, 600, 400);
        Grid = New<G>(Form);
        Grid->SetPosition(10, 10, 400, 300);
        Grid->SetDefaultRowHeight(20);
        Grid->SetHeaderHeight(24);
    }
    void TearDown() override
    {
        Free(Form);
        zvlApplication()->SetMainForm(nullptr);
        for (int I = 0; I < 5; ++I) Pump();
    }

    bool Viewable(TzvlWidget* W) const
    {
        return zvltest::Mapped(Client.Dpy(), W->WinHandle());
    }
    void Show()
    {
        Form->Show();
        ASSERT_TRUE(zvltest::WaitFor([&] { return Viewable(Grid); }, Pump));
        XSetInputFocus(Client.Dpy(), Form->WinHandle(), RevertToParent, CurrentTime);
        XSync(Client.Dpy(), False);
        ASSERT_TRUE(zvltest::WaitFor([&] { return zvl::KeyboardFocusRoot() == Form; }, Pump));
        Form->SetFocusedChild(Grid);
        ASSERT_EQ(DeepestActiveWidget(), Grid);
    }
    // Real input at a point of the grid.
    void PointAt(std::int32_t X, std::int32_t Y)
    {
        const TPoint P = Grid->TranslateToScreen(Grid, TPoint{X, Y});
        zvltest::MovePointer(Client.Dpy(), P.X, P.Y);
    }
    // Waits until the condition holds after real input.
    static bool Until(const std::function<bool()>& Condition) { return zvltest::WaitFor(Condition, Pump); }
    // Delivers what the server has for the application: for checks that
    // something did not happen.
    void Settle()
    {
        for (int I = 0; I < 10; ++I) {
            XSync(Client.Dpy(), False);
            Pump();
        }
    }
    void SendKey(TzvlKeyCode K) { SendMessage(nullptr, Grid, ZVL_MSG_KEYPRESS, KeyParams(K)); }
    void SendMouse(std::int32_t Code, std::int32_t X, std::int32_t Y, std::uint16_t Buttons, std::int32_t Delta = 0)
    {
        SendMessage(nullptr, Grid, Code, MouseParams(X, Y, Buttons, Delta));
    }
    // What the grid painted so far, read back from the server.
    std::uint32_t PixelAt(std::int32_t X, std::int32_t Y) const
    {
        XSync(zvl::x11::App().Dpy, False);
        return zvltest::ReadPixel(Client.Dpy(), Grid->WinHandle(), X, Y);
    }

    zvltest::XClient Client;
    TzvlForm* Form = nullptr;
    G* Grid = nullptr;
};

} // namespace gridtest
