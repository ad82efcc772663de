// The display-test helpers themselves: every display test trusts them, so
// each is checked against plain Xlib once.
#include "zvl_xtest.h"
#include "zvl_xvfb.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <gtest/gtest.h>

// Checks the helpers for reading pixels, reading properties and sending input against state set up
// or queried with plain Xlib calls. The fixture maps one window at a fixed place and waits for its
// first Expose before a test body runs. Tests of input pass Pump to WaitFor: Pump drains the event
// queue into the fixture's fields, and the wait condition looks at those fields.
ZVL_USE_XVFB();

using namespace zvltest;

namespace {

// A mapped, override-redirect window of one colour that takes keys and clicks.
class XTestHelpers : public ::testing::Test {
protected:
    void SetUp() override
    {
        XSetWindowAttributes A{};
        // Keeps a window manager from moving the window; the expected click coordinates rely on
        // its corner being at (100, 100).
        A.override_redirect = True;
        A.background_pixel = 0x336699;
        A.event_mask = KeyPressMask | ButtonPressMask | ExposureMask;
        Win = XCreateWindow(X.Dpy(), X.Root(), 100, 100, 60, 40, 0, CopyFromParent, InputOutput, CopyFromParent,
                            CWOverrideRedirect | CWBackPixel | CWEventMask, &A);
        XMapRaised(X.Dpy(), Win);
        // Expose arrives only once the window is viewable. Setting the input focus to a window
        // that is not viewable is a BadMatch error.
        ASSERT_TRUE(WaitFor([&] { return Exposed; }, [&] { Pump(); }));
    }
    void TearDown() override
    {
        XDestroyWindow(X.Dpy(), Win);
        X.Sync();
    }

    // Takes what has arrived and returns without blocking, so WaitFor can call it repeatedly.
    void Pump()
    {
        while (XPending(X.Dpy())) {
            XEvent E;
            XNextEvent(X.Dpy(), &E);
            if (E.type == Expose) Exposed = true;
            if (E.type == KeyPress) {
                char Buf[8];
                KeySym Sym;
                // The returned count is needed because Buf is not null-terminated. A modifier key
                // gives no characters but still adds an entry to KeyStates.
                int N = XLookupString(&E.xkey, Buf, sizeof Buf, &Sym, nullptr);
                Typed.append(Buf, static_cast<std::size_t>(N));
                KeyStates.push_back(E.xkey.state);
            }
            if (E.type == ButtonPress) Clicks.push_back({E.xbutton.button, E.xbutton.x, E.xbutton.y});
        }
    }

    struct Click {
        unsigned Button;
        int X, Y;
    };
    XClient X;
    Window Win = 0;
    bool Exposed = false;
    std::string Typed;
    std::vector<unsigned> KeyStates;
    std::vector<Click> Clicks;
};

} // namespace

TEST_F(XTestHelpers, ReadsPixelsOfWindowsAndPixmaps)
{
    EXPECT_EQ(ReadPixel(X.Dpy(), Win, 0, 0), 0x336699u);
    // The last pixel of the 60 by 40 window, so the far edges are covered too.
    EXPECT_EQ(ReadPixel(X.Dpy(), Win, 59, 39), 0x336699u);

    Pixmap P = XCreatePixmap(X.Dpy(), X.Root(), 4, 3, static_cast<unsigned>(DefaultDepth(X.Dpy(), 0)));
    GC G = XCreateGC(X.Dpy(), P, 0, nullptr);
    XSetForeground(X.Dpy(), G, 0x102030);
    XFillRectangle(X.Dpy(), P, G, 0, 0, 4, 3);
    XSetForeground(X.Dpy(), G, 0xFFEE01);
    XDrawPoint(X.Dpy(), P, G, 3, 2);
    std::vector<std::uint32_t> Px = ReadPixels(X.Dpy(), P, 0, 0, 4, 3);
    ASSERT_EQ(Px.size(), 12u);
    EXPECT_EQ(Px[0], 0x102030u);
    EXPECT_EQ(Px[10], 0x102030u);
    // Pixels come row by row: point (3, 2) in a drawable 4 wide is index 2 * 4 + 3 = 11, and index
    // 10 is its untouched left neighbour.
    EXPECT_EQ(Px[11], 0xFFEE01u);
    // Outside the drawable: nothing, and the connection still works.
    EXPECT_TRUE(ReadPixels(X.Dpy(), P, 2, 2, 5, 5).empty());
    XFreeGC(X.Dpy(), G);
    XFreePixmap(X.Dpy(), P);
    // A drawable that no longer exists gives an exception, unlike a rectangle reaching outside a
    // live one, which gives an empty result.
    EXPECT_THROW(ReadPixel(X.Dpy(), P, 0, 0), std::runtime_error);
}

TEST_F(XTestHelpers, ReadsPropertiesOfEveryFormat)
{
    // The zero in the middle shows that the length comes from the property and not from a
    // terminator.
    const unsigned char Bytes[] = {'a', 0, 0xC3, 0xBC};
    const short Shorts[] = {-1, 7};
    // Xlib takes format 32 data as an array of long, even where long has 64 bits.
    const long Longs[] = {static_cast<long>(XA_STRING), static_cast<long>(XA_ATOM)};
    XChangeProperty(X.Dpy(), Win, X.Atom("ZVL_P8"), X.Atom("UTF8_STRING"), 8, PropModeReplace, Bytes, 4);
    XChangeProperty(X.Dpy(), Win, X.Atom("ZVL_P16"), XA_INTEGER, 16, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(Shorts), 2);
    XChangeProperty(X.Dpy(), Win, X.Atom("ZVL_P32"), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(Longs), 2);

    XProperty P8 = ReadProperty(X.Dpy(), Win, "ZVL_P8");
    EXPECT_EQ(P8.Type, "UTF8_STRING");
    EXPECT_EQ(P8.Format, 8);
    EXPECT_EQ(P8.Bytes, std::string("a\0\xC3\xBC", 4));
    EXPECT_EQ(P8.Items, (std::vector<unsigned long>{'a', 0, 0xC3, 0xBC}));

    XProperty P16 = ReadProperty(X.Dpy(), Win, "ZVL_P16");
    EXPECT_EQ(P16.Type, "INTEGER");
    // Items are unsigned and not sign-extended, so the short -1 reads back as 0xFFFF.
    EXPECT_EQ(P16.Items, (std::vector<unsigned long>{0xFFFF, 7}));

    EXPECT_EQ(ReadAtomNames(X.Dpy(), Win, "ZVL_P32"), (std::vector<std::string>{"STRING", "ATOM"}));

    EXPECT_FALSE(ReadProperty(X.Dpy(), Win, "ZVL_MISSING").Exists());
    EXPECT_FALSE(ReadProperty(X.Dpy(), 0x7FFFFF, "ZVL_P8").Exists());  // no such window
}

TEST_F(XTestHelpers, InputArrivesAsRealEvents)
{
    // Inside the window, whose corner is at (100, 100), so the click below is reported at (10,
    // 20).
    MovePointer(X.Dpy(), 110, 120);
    Window R, C;
    int RX = 0, RY = 0, WX, WY;
    unsigned M;
    XQueryPointer(X.Dpy(), X.Root(), &R, &C, &RX, &RY, &WX, &WY, &M);
    EXPECT_EQ(RX, 110);
    EXPECT_EQ(RY, 120);

    ClickButton(X.Dpy(), 3);
    ASSERT_TRUE(WaitFor([&] { return !Clicks.empty(); }, [&] { Pump(); }));
    EXPECT_EQ(Clicks[0].Button, 3u);
    EXPECT_EQ(Clicks[0].X, 10);
    EXPECT_EQ(Clicks[0].Y, 20);

    // Key events follow the input focus, so the window needs it before typing starts.
    XSetInputFocus(X.Dpy(), Win, RevertToParent, CurrentTime);
    TypeText(X.Dpy(), "aZ1!~ \n");
    ASSERT_TRUE(WaitFor([&] { return Typed.size() >= 7; }, [&] { Pump(); }));
    // The newline is typed with the Return key, which XLookupString turns into a carriage return.
    EXPECT_EQ(Typed, "aZ1!~ \r");

    KeyStates.clear();
    TapKey(X.Dpy(), XK_s, kmControl | kmAlt);
    ASSERT_TRUE(WaitFor([&] { return !KeyStates.empty(); }, [&] { Pump(); }));
    // An event's state holds the modifiers that were down just before it, so the press of s,
    // coming last, carries both. ShiftMask is in the comparison to show that Shift is not held;
    // lock bits are left out.
    EXPECT_EQ(KeyStates.back() & (ShiftMask | ControlMask | Mod1Mask), unsigned(ControlMask | Mod1Mask));

    EXPECT_THROW(TypeText(X.Dpy(), "a\xE4\xB8\xAD"), std::invalid_argument);  // no key for U+4E2D
    EXPECT_THROW(TypeText(X.Dpy(), "\xC3"), std::invalid_argument);            // cut UTF-8
}
