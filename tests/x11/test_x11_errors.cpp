// X error handling: protocol errors are recorded and survived, traps collect
// their own errors quietly, a lost connection ends the program with a word.
#include "zvl_x11_errors.h"
#include "zvl_xtest.h"
#include "zvl_xvfb.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <gtest/gtest.h>

#include <csignal>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <vector>

ZVL_USE_XVFB();

using zvl::x11::TErrorTrap;
using zvltest::XClient;

namespace {

std::vector<std::string> Logged;
void Capture(const std::string& Line) { Logged.push_back(Line); }
void Throw(const std::string&) { throw std::runtime_error("hook failed"); }

class XErrors : public ::testing::Test {
protected:
    void SetUp() override
    {
        zvl::x11::InstallErrorHandlers(X.Dpy());
        zvl::x11::SetDebugLogHook(Capture);
        Logged.clear();
        Window W = XCreateSimpleWindow(X.Dpy(), X.Root(), 0, 0, 10, 10, 0, 0, 0);
        XDestroyWindow(X.Dpy(), W);
        X.Sync();
        Gone = W;
    }
    void TearDown() override { zvl::x11::SetDebugLogHook(nullptr); }

    void TouchGone() { XChangeProperty(X.Dpy(), Gone, XA_WM_NAME, XA_STRING, 8, PropModeReplace, nullptr, 0); }

    XClient X;
    Window Gone = 0;  // a window that no longer exists
};

} // namespace

TEST_F(XErrors, UntrappedErrorsAreLoggedAndTheProgramGoesOn)
{
    struct Case {
        const char* Request;
        std::function<void(Display*, Window)> Send;
    };
    const Case Cases[] = {
        {"X_ChangeProperty",
         [](Display* D, Window W) { XChangeProperty(D, W, XA_WM_NAME, XA_STRING, 8, PropModeReplace, nullptr, 0); }},
        {"X_MapWindow", [](Display* D, Window W) { XMapWindow(D, W); }},
        {"X_GetProperty",  // a request with a reply fails inside Xlib's wait
         [](Display* D, Window W) {
             Atom Type;
             int Format;
             unsigned long N, After;
             unsigned char* Data = nullptr;
             EXPECT_NE(XGetWindowProperty(D, W, XA_WM_NAME, 0, 10, False, AnyPropertyType, &Type, &Format, &N, &After,
                                          &Data),
                       Success);
         }},
    };
    char Id[32];
    std::snprintf(Id, sizeof Id, "0x%lx", Gone);
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Request);
        Logged.clear();
        C.Send(X.Dpy(), Gone);
        X.Sync();
        ASSERT_EQ(Logged.size(), 1u);
        EXPECT_NE(Logged[0].find("BadWindow"), std::string::npos) << Logged[0];
        EXPECT_NE(Logged[0].find(C.Request), std::string::npos) << Logged[0];
        EXPECT_NE(Logged[0].find(Id), std::string::npos) << Logged[0];
    }
    // A hook that throws does not unwind through Xlib.
    zvl::x11::SetDebugLogHook(Throw);
    TouchGone();
    EXPECT_NO_THROW(X.Sync());
    EXPECT_NE(X.Atom("ZVL_STILL_CONNECTED"), 0u);
}

TEST_F(XErrors, TrapCollectsItsOwnErrorsQuietly)
{
    {
        TErrorTrap Trap;
        XChangeProperty(X.Dpy(), X.Root(), X.Atom("ZVL_TRAP_OK"), XA_STRING, 8, PropModeReplace, nullptr, 0);
        EXPECT_FALSE(Trap.Failed());
        EXPECT_EQ(Trap.ErrorCode(), 0);
    }
    {
        TErrorTrap Trap;
        TouchGone();
        EXPECT_TRUE(Trap.Failed());
        EXPECT_EQ(Trap.ErrorCode(), BadWindow);
        // Later requests in the same scope are still trapped.
        XMapWindow(X.Dpy(), Gone);
        EXPECT_TRUE(Trap.Failed());
    }
    {
        // Never asked: the scope's end still keeps the late error quiet.
        TErrorTrap Trap;
        TouchGone();
    }
    X.Sync();
    EXPECT_TRUE(Logged.empty());

    // Once the traps are gone, errors are logged again.
    TouchGone();
    X.Sync();
    EXPECT_EQ(Logged.size(), 1u);
}

TEST_F(XErrors, TrapOwnsOnlyItsRequestsOnItsDisplay)
{
    // An error of a request made before the trap is not the trap's.
    TouchGone();
    {
        TErrorTrap Trap;
        EXPECT_FALSE(Trap.Failed());
    }
    EXPECT_EQ(Logged.size(), 1u);

    // Nested: the innermost trap takes its error, the outer one keeps its own.
    {
        TErrorTrap Outer;
        {
            TErrorTrap Inner;
            TouchGone();
            EXPECT_TRUE(Inner.Failed());
        }
        EXPECT_FALSE(Outer.Failed());
        TouchGone();
        EXPECT_TRUE(Outer.Failed());
    }

    // A trap on another connection leaves this one's errors to the log.
    XClient Other;
    {
        TErrorTrap Trap(Other.Dpy());
        TouchGone();
        X.Sync();
        EXPECT_FALSE(Trap.Failed());
    }
    EXPECT_EQ(Logged.size(), 2u);
}

TEST(XErrorsDeathTest, LostConnectionEndsTheProgramWithAMessage)
{
    EXPECT_EXIT(
        {
            std::signal(SIGPIPE, SIG_IGN);
            Display* D = XOpenDisplay(zvltest::XvfbDisplayName().c_str());
            if (!D) std::_Exit(99);
            zvl::x11::InstallErrorHandlers(D);
            shutdown(ConnectionNumber(D), SHUT_RDWR);
            XSync(D, False);
            std::_Exit(98);
        },
        ::testing::ExitedWithCode(EXIT_FAILURE), "Zorvel-X11: the connection to the X server was lost\\.");
}
