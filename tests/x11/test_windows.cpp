// Shown windows on the private X server carry the properties and hints the
// window manager reads; read back through a second client.
#include "zvl_apptest.h"
#include "zvl_testutil.h"
#include "zvl_utils.h"
#include "zvl_xtest.h"

#include <X11/Xatom.h>

#include <unistd.h>

// Shows windows through the application's connection, Dpy(), and reads their properties, hints and
// stacking through X, a client of its own. The two connections are served independently, so a test
// calls Settle or XSync on ours before X reads, and X.Sync before the toolkit looks at what X
// wrote. Most checks concern what is fixed when a window is made, so flags, limits and modal order
// are set before SetNativeVisible. The modal stack and the main form are application-wide and are
// reset after each test of the Windows fixture.
ZVL_USE_XVFB();
static ::testing::Environment* const AppEnv = ::testing::AddGlobalTestEnvironment(new apptest::AppEnvironment);

using namespace apptest;
using zvltest::ReadAtomNames;
using zvltest::ReadProperty;

namespace {

class Windows : public ::testing::Test {
protected:
    // Empties the modal stack whatever the test pushed, also when a failed ASSERT ended it early.
    void TearDown() override
    {
        while (App()->ModalFormCount()) App()->PopModalForm();
        App()->SetMainForm(nullptr);
        Settle();
    }
    zvltest::XClient X;
};

TEST_F(Windows, AShownTopLevelWindowNamesItsClassLeaderProcessAndProtocols)
{
    TRecWindow* W = ShowWindow(10, 20, 300, 200);
    const Window H = W->WinHandle();
    ASSERT_NE(H, 0u);

    const zvltest::XProperty Class = ReadProperty(X.Dpy(), H, "WM_CLASS");
    // WM_CLASS holds two strings, instance and class name, each with its own closing zero byte, so
    // both zeros belong to the expected value.
    EXPECT_EQ(Class.Bytes, ExecutableBaseName() + '\0' + ApplicationNameText() + '\0');

    // The leader is a separate 1 by 1 window that stands for the whole application. It carries the
    // same WM_CLASS, and the window group in WM_HINTS below names it too.
    const zvltest::XProperty Leader = ReadProperty(X.Dpy(), H, "WM_CLIENT_LEADER");
    ASSERT_EQ(Leader.Type, "WINDOW");
    ASSERT_EQ(Leader.Items.size(), 1u);
    Window Root;
    int LX, LY;
    unsigned LW = 0, LH = 0, Border, Depth;
    ASSERT_TRUE(XGetGeometry(X.Dpy(), Leader.Items[0], &Root, &LX, &LY, &LW, &LH, &Border, &Depth));
    EXPECT_EQ(LW, 1u);
    EXPECT_EQ(LH, 1u);
    EXPECT_EQ(ReadProperty(X.Dpy(), Leader.Items[0], "WM_CLASS").Bytes, Class.Bytes);

    XWMHints* Hints = XGetWMHints(X.Dpy(), H);
    ASSERT_NE(Hints, nullptr);
    // The flags say which fields of the structure are filled in, so each is checked before its
    // field counts.
    EXPECT_TRUE(Hints->flags & IconPixmapHint);
    EXPECT_NE(Hints->icon_pixmap, 0u);
    EXPECT_TRUE(Hints->flags & WindowGroupHint);
    EXPECT_EQ(Hints->window_group, Leader.Items[0]);
    // It asks for the keyboard, for window managers that give it only then.
    EXPECT_TRUE(Hints->flags & InputHint);
    EXPECT_EQ(Hints->input, True);
    XFree(Hints);

    const zvltest::XProperty Pid = ReadProperty(X.Dpy(), H, "_NET_WM_PID");
    ASSERT_EQ(Pid.Items.size(), 1u);
    EXPECT_EQ(Pid.Items[0], static_cast<unsigned long>(getpid()));
    const std::vector<std::string> Protocols = ReadAtomNames(X.Dpy(), H, "WM_PROTOCOLS");
    // Without WM_DELETE_WINDOW a window manager can close the window only by cutting off the
    // client, and the application would not be asked.
    EXPECT_NE(std::find(Protocols.begin(), Protocols.end(), "WM_DELETE_WINDOW"), Protocols.end());
    EXPECT_NE(std::find(Protocols.begin(), Protocols.end(), "_NET_WM_PING"), Protocols.end());
    EXPECT_FALSE(ReadProperty(X.Dpy(), H, "_MOTIF_WM_HINTS").Exists());

    XWindowAttributes A;
    ASSERT_TRUE(XGetWindowAttributes(Dpy(), H, &A));  // the application's own mask
    // The mask is kept per client, so X would see its own here and not the application's. The
    // child window test below expects the same value.
    EXPECT_EQ(A.your_event_mask, 0x22A07FL);
    EXPECT_FALSE(A.override_redirect);
    // No window manager runs, so nothing puts a frame around the window and its position is still
    // relative to the root.
    EXPECT_EQ(A.x, 10);
    EXPECT_EQ(A.y, 20);
    EXPECT_EQ(A.width, 300);
    Free(W);
}

struct THintCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* Name;
    TzvlWindowFlags Flags;
    // 0 means that no maximum is set.
    int MaxW, MaxH;
    bool ProgramPosition;
    int MinW, MinH, HintMaxW, HintMaxH;  // the size hints
    int X, Y;                            // where the window is
};

class SizeHints : public ::testing::TestWithParam<THintCase> {};

TEST_P(SizeHints, PositionAndSizeLimitsFollowTheFlags)
{
    const THintCase& C = GetParam();
    auto* W = New<TRecWindow>(nullptr);
    // Flags and limits come before SetNativeVisible, which makes the window and writes its hints.
    W->SetWindowFlags(C.Flags);
    W->SetMinWidth(40);
    W->SetMinHeight(30);
    W->SetMaxWidth(C.MaxW);
    W->SetMaxHeight(C.MaxH);
    W->MoveTo(5, 6);
    W->ResizeTo(400, 300);
    W->SetNativeVisible(true);
    Settle();
    XSizeHints H{};
    long Supplied = 0;
    zvltest::XClient Probe;
    ASSERT_TRUE(XGetWMNormalHints(Probe.Dpy(), W->WinHandle(), &H, &Supplied));
    // PPosition tells the window manager that the program chose the place; only the AutoPosition
    // case leaves the choice to it.
    EXPECT_EQ((H.flags & PPosition) != 0, C.ProgramPosition);
    // The limits below mean nothing unless their flags are set, so the test stops here without
    // them.
    ASSERT_TRUE(H.flags & PMinSize);
    ASSERT_TRUE(H.flags & PMaxSize);
    EXPECT_EQ(H.min_width, C.MinW);
    EXPECT_EQ(H.min_height, C.MinH);
    EXPECT_EQ(H.max_width, C.HintMaxW);
    EXPECT_EQ(H.max_height, C.HintMaxH);
    XWindowAttributes A;
    ASSERT_TRUE(XGetWindowAttributes(Probe.Dpy(), W->WinHandle(), &A));
    EXPECT_EQ(A.x, C.X);
    EXPECT_EQ(A.y, C.Y);
    // The placement flags move the window object as well, so its own Left and Top must agree with
    // the server.
    EXPECT_EQ(W->Left(), C.X);
    EXPECT_EQ(W->Top(), C.Y);
    Free(W);
}

// Without wfSizeable both limits equal the size, 400 by 300, and the minimum of 40 by 30 plays no
// part. A sizeable window without a maximum gets the screen, 1920 by 1080. ScreenCenter gives
// (1920 - 400) / 2 = 760 and (1080 - 300) / 2 = 390; OneThirdDown keeps 760 and takes (1080 - 300)
// / 3 = 260. AutoPosition stays at 5, 6 because no window manager is there to place it.
INSTANTIATE_TEST_SUITE_P(
    Cases, SizeHints,
    ::testing::Values(THintCase{"SizeableWithoutMaximumGetsTheScreen", {wfSizeable}, 0, 0, true, 40, 30, 1920, 1080, 5, 6},
                      THintCase{"SizeableWithMaximum", {wfSizeable}, 500, 450, true, 40, 30, 500, 450, 5, 6},
                      THintCase{"FixedSize", {}, 0, 0, true, 400, 300, 400, 300, 5, 6},
                      THintCase{"AutoPosition", {wfAutoPosition}, 0, 0, false, 400, 300, 400, 300, 5, 6},
                      THintCase{"ScreenCenter", {wfScreenCenter}, 0, 0, true, 400, 300, 400, 300, 760, 390},
                      THintCase{"OneThirdDown", {wfOneThirdDown}, 0, 0, true, 400, 300, 400, 300, 760, 260}),
    [](const auto& I) { return std::string(I.param.Name); });

TEST_F(Windows, BorderlessPopupAndOverrideWindowsGetTheirAttributes)
{
    auto* Borderless = New<TRecWindow>(nullptr);
    Borderless->SetWindowFlags({wfBorderless});
    auto* Popup = New<TRecWindow>(nullptr, wkPopup);
    Popup->SetWindowFlags({wfPopupMenuType});
    auto* Override = New<TRecWindow>(nullptr);
    Override->SetWindowFlags({wfOverrideRedirect, wfBorderless});
    for (TRecWindow* W : {Borderless, Popup, Override}) W->SetNativeVisible(true);
    Settle();

    const zvltest::XProperty Motif = ReadProperty(X.Dpy(), Borderless->WinHandle(), "_MOTIF_WM_HINTS");
    // This property uses its own name as its type.
    EXPECT_EQ(Motif.Type, "_MOTIF_WM_HINTS");
    EXPECT_EQ(Motif.Items, (std::vector<unsigned long>{2, 0, 0, 0, 0}));

    XWindowAttributes A;
    ASSERT_TRUE(XGetWindowAttributes(X.Dpy(), Popup->WinHandle(), &A));
    // Override-redirect windows are left alone by the window manager, so the popup goes exactly
    // where it is put.
    EXPECT_TRUE(A.override_redirect);
    EXPECT_EQ(ReadAtomNames(X.Dpy(), Popup->WinHandle(), "_NET_WM_WINDOW_TYPE"),
              (std::vector<std::string>{"_NET_WM_WINDOW_TYPE_POPUP_MENU"}));
    // A popup gets WM_HINTS but not the class that a normal top-level window carries.
    EXPECT_FALSE(ReadProperty(X.Dpy(), Popup->WinHandle(), "WM_CLASS").Exists());
    EXPECT_TRUE(ReadProperty(X.Dpy(), Popup->WinHandle(), "WM_HINTS").Exists());

    ASSERT_TRUE(XGetWindowAttributes(X.Dpy(), Override->WinHandle(), &A));
    EXPECT_TRUE(A.override_redirect);
    EXPECT_FALSE(ReadProperty(X.Dpy(), Override->WinHandle(), "WM_CLIENT_LEADER").Exists());
    // Both flags are set on this window, but with wfOverrideRedirect there is no decoration to
    // switch off, so wfBorderless adds no Motif hint.
    EXPECT_FALSE(ReadProperty(X.Dpy(), Override->WinHandle(), "_MOTIF_WM_HINTS").Exists());
    for (TRecWindow* W : {Borderless, Popup, Override}) Free(W);
}

// Converts the name from whatever encoding the property has to UTF-8, so titles stored in
// different types can be compared alike. The two markers tell a missing property from one that
// cannot be read as exactly one string.
std::string WmName(Display* D, Window W)
{
    XTextProperty P{};
    if (!XGetWMName(D, W, &P)) return "(none)";
    char** List = nullptr;
    int Count = 0;
    std::string S = "(bad)";
    // A negative result is an error. A positive one counts characters that could not be converted;
    // such a text is returned and then fails the comparison with the title.
    if (Xutf8TextPropertyToTextList(D, &P, &List, &Count) >= 0 && Count == 1) S = List[0];
    // The list and the property value are two allocations, each with its own way of being freed.
    if (List) XFreeStringList(List);
    XFree(P.value);
    return S;
}

TEST_F(Windows, TitlesReachBothNamePropertiesUngarbled)
{
    TRecWindow* W = ShowWindow();
    // Plain ASCII, then letters within Latin-1, then a sign outside it. The second literal is
    // split because the e is a hex digit and would otherwise be read as part of the escape before
    // it.
    for (const std::string Title : {"Plain title", "Gr\xC3\xBC\xC3\x9F" "e", "Check \xE2\x9C\x93 done"}) {
        SCOPED_TRACE(Title);
        W->SetWindowTitle(Title);
        // A round trip: the other connection reads only once ours was served.
        XSync(Dpy(), False);
        const zvltest::XProperty Net = ReadProperty(X.Dpy(), W->WinHandle(), "_NET_WM_NAME");
        EXPECT_EQ(Net.Type, "UTF8_STRING");
        EXPECT_EQ(Net.Bytes, Title);
        EXPECT_EQ(WmName(X.Dpy(), W->WinHandle()), Title);
        XTextProperty Icon{};
        ASSERT_TRUE(XGetWMIconName(X.Dpy(), W->WinHandle(), &Icon));
        XFree(Icon.value);
    }
    // The last title of the loop is still set, and its check mark does not fit the Latin-1 of
    // STRING.
    EXPECT_EQ(ReadProperty(X.Dpy(), W->WinHandle(), "WM_NAME").Type, "COMPOUND_TEXT");
    W->SetWindowTitle("Latin \xC3\xA4");
    XSync(Dpy(), False);
    // This title fits Latin-1, so the type goes back to the plainer one.
    EXPECT_EQ(ReadProperty(X.Dpy(), W->WinHandle(), "WM_NAME").Type, "STRING");
    Free(W);
}

TEST_F(Windows, DropTargetAwarenessAskedBeforeTheWindowExistsIsAppliedOnShow)
{
    auto* W = New<TRecWindow>(nullptr);
    // There is no window to put the property on yet, so the wish must be remembered until it is
    // made.
    W->SetNativeDropTarget(true);
    W->SetNativeVisible(true);
    Settle();
    const zvltest::XProperty Aware = ReadProperty(X.Dpy(), W->WinHandle(), "XdndAware");
    EXPECT_EQ(Aware.Type, "ATOM");
    // The single item is the XDND protocol version the window announces.
    EXPECT_EQ(Aware.Items, (std::vector<unsigned long>{4}));
    W->SetNativeDropTarget(false);
    XSync(Dpy(), False);
    // Switching it off removes the property altogether; its mere presence would still announce a
    // drop target.
    EXPECT_FALSE(ReadProperty(X.Dpy(), W->WinHandle(), "XdndAware").Exists());
    Free(W);
}

class TIconWindow : public TRecWindow {
public:
    using TRecWindow::TRecWindow;
    // Width 2, height 1, then the two pixels. Both pixels have their top bit set, so they are the
    // values that sign extension would change.
    std::vector<std::uint32_t> NativeIconData() const override { return {2, 1, 0xFF112233u, 0x80445566u}; }
};

TEST_F(Windows, AWindowIconGoesToTheEwmhIconProperty)
{
    auto* W = ShowWindow<TIconWindow>();
    const zvltest::XProperty Icon = ReadProperty(X.Dpy(), W->WinHandle(), "_NET_WM_ICON");
    EXPECT_EQ(Icon.Type, "CARDINAL");
    std::vector<std::uint32_t> Items;  // Xlib widens format-32 data with the sign
    // The cast drops the upper half, so 0xFFFFFFFFFF112233 becomes 0xFF112233 again.
    for (unsigned long V : Icon.Items) Items.push_back(static_cast<std::uint32_t>(V));
    EXPECT_EQ(Items, (std::vector<std::uint32_t>{2, 1, 0xFF112233u, 0x80445566u}));
    Free(W);
}

TEST_F(Windows, AModalWindowIsTransientForTheFormBelowItOrTheMainForm)
{
    auto* Main = ShowWindow<TRecForm>();
    App()->SetMainForm(Main);
    auto* First = New<TRecForm>(nullptr, wkModal);
    // Pushed before it is shown, so that its place in the modal order is known when the hint is
    // written. First has no modal form below it and falls back to Main; Second finds First.
    App()->PushModalForm(First);
    First->SetNativeVisible(true);
    auto* Second = New<TRecForm>(nullptr, wkModal);
    App()->PushModalForm(Second);
    Second->SetNativeVisible(true);
    Settle();
    Window For = 0;
    ASSERT_TRUE(XGetTransientForHint(X.Dpy(), First->WinHandle(), &For));
    EXPECT_EQ(For, Main->WinHandle());
    ASSERT_TRUE(XGetTransientForHint(X.Dpy(), Second->WinHandle(), &For));
    EXPECT_EQ(For, First->WinHandle());
    Free(Second);
    Free(First);
    Free(Main);
}

TEST_F(Windows, AChildIsMadeInsideItsParentAndMapsPointsToTheScreen)
{
    TRecWindow* P = ShowWindow(50, 60, 300, 200);
    auto* C = New<TRecWindow>(P);
    C->SetParent(P);
    C->MoveTo(10, 20);
    C->ResizeTo(40, 30);
    C->SetNativeVisible(true);
    Settle();
    Window Root, Parent, *Children = nullptr;
    unsigned N = 0;
    ASSERT_TRUE(XQueryTree(X.Dpy(), C->WinHandle(), &Root, &Parent, &Children, &N));
    // Xlib leaves the list null for a window without children, as here.
    if (Children) XFree(Children);
    EXPECT_EQ(Parent, P->WinHandle());
    const TPoint S = C->TranslateToScreen(C, TPoint{1, 2});
    // The parent's place, the child's and the point add up: 50 + 10 + 1 = 61 and 60 + 20 + 2 = 82.
    EXPECT_EQ(S.X, 61);
    EXPECT_EQ(S.Y, 82);

    C->ResizeTo(70, 35);
    C->MoveTo(3, 4);
    // Sends the size and place set in the two lines above in one go.
    C->ApplyGeometry();
    XWindowAttributes A;
    // Asked on the connection that sent the change. Requests of one connection are served in
    // order, so no XSync is needed first.
    ASSERT_TRUE(XGetWindowAttributes(Dpy(), C->WinHandle(), &A));
    EXPECT_EQ(A.x, 3);
    EXPECT_EQ(A.width, 70);

    // Freeing the parent first leaves the child without a stale handle.
    const Window ChildHandle = C->WinHandle();
    P->DestroyNativeWindow();
    EXPECT_FALSE(C->HasNativeWindow());
    // The server destroys the child with its parent, but the notice is still on its way. Until it
    // arrives, the old id must lead to C, so that late events find their window; after Settle it
    // is forgotten.
    EXPECT_EQ(zvl::x11::FindWindowBySurvivingHandle(ChildHandle), C);
    Settle();
    EXPECT_EQ(zvl::x11::FindWindowBySurvivingHandle(ChildHandle), nullptr);
    Free(P);
}

TEST_F(Windows, AChildShownOrShownHiddenEndsWithEveryEventOfAWindowAndFollowsItsServerState)
{
    // Both ways must end with the same event mask; only the mapped state may differ.
    for (const bool Visible : {true, false}) {
        SCOPED_TRACE(Visible ? "shown" : "shown hidden");
        TRecWindow* P = ShowWindow(50, 60, 300, 200);
        auto* C = New<TRecWindow>(P);
        C->SetParent(P);
        C->ResizeTo(40, 30);
        // As a widget tree is shown: the window made, then shown or not.
        C->EnsureNativeWindow();
        C->SetNativeVisible(Visible);
        Settle();
        XWindowAttributes A;
        ASSERT_TRUE(XGetWindowAttributes(Dpy(), C->WinHandle(), &A));
        EXPECT_EQ(A.your_event_mask, 0x22A07FL);
        EXPECT_EQ(A.map_state != IsUnmapped, Visible);
        // The toolkit's own mark must agree with the server's map state read above.
        EXPECT_EQ(C->IsMapped(), Visible);
        if (Visible) {
            // The unmap reaches the window's mark.
            C->SetNativeVisible(false);
            // The mark follows the server's unmap event, so it is looked at only after events were
            // handled. The window itself survives, unlike after HideTree, and its handle is used
            // again below.
            Settle();
            EXPECT_FALSE(C->IsMapped());
        }
        // And so does the destroy that its parent's takes along.
        const Window ChildHandle = C->WinHandle();
        P->DestroyNativeWindow();
        Settle();
        EXPECT_EQ(zvl::x11::FindWindowBySurvivingHandle(ChildHandle), nullptr);
        Free(P);
    }
}

TEST_F(Windows, AChildWithoutItsParentsWindowCannotBeMade)
{
    // Never shown, so it has no native window for the child to be made in. Plain TzvlWindow is
    // used because the class name is part of the expected message.
    auto* P = New<TzvlWindow>(nullptr);
    auto* C = New<TzvlWindow>(P);
    C->SetParent(P);
    try {
        C->SetNativeVisible(true);
        FAIL() << "no exception";
    } catch (const EZorvelException& E) {
        EXPECT_STREQ(E.what(), "Zorvel/X11: Failed to create window TzvlWindow");
    }
    // After the exception the child must not look as if it had a window.
    EXPECT_FALSE(C->HasNativeWindow());
    Free(P);
}

TEST_F(Windows, WindowStateComesFromTheWmStateProperty)
{
    TRecWindow* W = ShowWindow();
    // Nothing has written WM_STATE yet, and a missing property counts as normal.
    EXPECT_EQ(W->GetWindowState(), wsNormal);
    const Atom WmState = X.Atom("WM_STATE");
    // Xlib takes format 32 data as an array of long, also where long has 64 bits, so a 32-bit type
    // would be read wrongly.
    long Iconic[2] = {IconicState, 0};
    XChangeProperty(X.Dpy(), W->WinHandle(), WmState, WmState, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(Iconic), 2);
    X.Sync();
    // No message is handled between the change and this call, so the state is read from the
    // property itself.
    EXPECT_EQ(W->GetWindowState(), wsMinimized);
    EXPECT_TRUE(HasWmState(W->WinHandle()));
    long Normal[2] = {NormalState, 0};
    XChangeProperty(X.Dpy(), W->WinHandle(), WmState, WmState, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(Normal), 2);
    X.Sync();
    EXPECT_EQ(W->GetWindowState(), wsNormal);  // no window manager lists the EWMH states
    Free(W);
}

TEST_F(Windows, ClientWindowAtFindsTheWindowWithWmStateUnderAPoint)
{
    // A frame at 100, 100 holding a client at 10, 10 that has WM_STATE.
    const Window Frame = XCreateSimpleWindow(X.Dpy(), X.Root(), 100, 100, 300, 200, 0, 0, 0);
    const Window Client = XCreateSimpleWindow(X.Dpy(), Frame, 10, 10, 100, 100, 0, 0, 0);
    // Never mapped, to show that an invisible window is not found even with the point inside it.
    const Window Hidden = XCreateSimpleWindow(X.Dpy(), X.Root(), 600, 600, 50, 50, 0, 0, 0);
    const Atom WmState = X.Atom("WM_STATE");
    long Normal[2] = {NormalState, 0};
    XChangeProperty(X.Dpy(), Client, WmState, WmState, 32, PropModeReplace, reinterpret_cast<unsigned char*>(Normal), 2);
    XMapWindow(X.Dpy(), Client);
    XMapWindow(X.Dpy(), Frame);
    X.Sync();
    struct TCase {
        Window W;
        int X, Y;
        Window Expected;
    };
    // A point counts in the coordinates of the parent of W. For Frame that is the screen: the
    // client covers 110 to 210 there and the frame reaches 400, 300. For Client it is the frame,
    // so 15, 15 lies inside its 10 to 110.
    const TCase Cases[] = {
        {Frame, 150, 150, Client},  // inside the client
        {Frame, 350, 250, Frame},   // inside the frame only
        {Frame, 50, 50, 0},         // outside the frame
        {Client, 15, 15, Client},   // a client itself
        {Hidden, 610, 610, 0},      // not mapped
    };
    for (const TCase& C : Cases) EXPECT_EQ(ClientWindowAt(C.W, C.X, C.Y), C.Expected) << C.X << "," << C.Y;
    // Goes the other way, from the client up to the window that sits directly on the root.
    EXPECT_EQ(FindFrameWindow(Client), Frame);
    // Takes Client along, as it is a subwindow.
    XDestroyWindow(X.Dpy(), Frame);
    XDestroyWindow(X.Dpy(), Hidden);
    X.Sync();
}

TEST_F(Windows, FocusRaiseAndPointerGrabReachTheServer)
{
    TRecWindow* Low = ShowWindow(100, 400, 200, 100);
    // Overlaps Low and is shown later, so it starts out above it.
    TRecWindow* High = ShowWindow(150, 420, 200, 100);
    Low->RaiseWindow();
    XSync(Dpy(), False);
    Window Root, Parent, *Children = nullptr;
    unsigned N = 0;
    ASSERT_TRUE(XQueryTree(X.Dpy(), X.Root(), &Root, &Parent, &Children, &N));
    // The server lists the children from bottom to top, so a larger index is higher. An id that is
    // not in the list gives N.
    const auto Pos = [&](Window W) { return std::find(Children, Children + N, W) - Children; };
    EXPECT_GT(Pos(Low->WinHandle()), Pos(High->WinHandle()));  // later in the list is higher
    XFree(Children);

    Low->FocusNativeWindow();
    XSync(Dpy(), False);
    Window Focus = 0;
    int Revert = 0;
    XGetInputFocus(X.Dpy(), &Focus, &Revert);
    EXPECT_EQ(Focus, Low->WinHandle());

    // Motion over High goes to Low while Low holds the pointer.
    Low->GrabPointer();
    // The pointer is moved on another connection, so the grab has to be in force at the server
    // first.
    XSync(Dpy(), False);
    // Low ends at x = 300 and High at 350, so this point is over High alone.
    zvltest::MovePointer(X.Dpy(), 320, 500);
    ASSERT_TRUE(zvltest::WaitFor([&] { return !Log().empty(); }, [] { Turn(); }));
    // Other messages may be in the log too; only the mouse moves have to go to the grabbing
    // window.
    for (const TRec& R : Log()) {
        if (R.Code == ZVL_MSG_MOUSEMOVE) {
            EXPECT_EQ(R.Target, Low);
        }
    }
    Low->UngrabPointer();
    Settle();
    zvltest::MovePointer(X.Dpy(), 330, 505);
    ASSERT_TRUE(zvltest::WaitFor([&] { return !Log().empty(); }, [] { Turn(); }));
    // Still over High; with the grab released, the window under the pointer gets the message
    // again.
    EXPECT_EQ(Log().back().Target, High);
    Free(Low);
    Free(High);
}

TEST_F(Windows, FocusingAWindowThatIsNotViewableIsNotFatal)
{
    auto* W = New<TRecWindow>(nullptr);
    W->EnsureNativeWindow();  // made, never mapped
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // The server refuses focus to a window that is not viewable with BadMatch, and Xlib's default
    // handler would end the process on it.
    W->FocusNativeWindow();
    // Fetches the error while the output is still being captured.
    XSync(Dpy(), False);
    const std::string Logged = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    EXPECT_NE(Logged.find("BadMatch"), std::string::npos);
    Free(W);
    Settle();
}

TEST(LinkTarget, ReadsASymbolicLinkAndNothingElse)
{
    zvltest::TempDir D;
    D.Write("file.txt", "x");
    ASSERT_EQ(symlink("file.txt", D.File("link").c_str()), 0);
    // The link's own text comes back as it was stored, without being resolved to a full path.
    EXPECT_EQ(ReadLinkTarget(D.File("link")), "file.txt");
    // A regular file and a missing one give the same empty result, so callers cannot tell them
    // apart by it.
    EXPECT_EQ(ReadLinkTarget(D.File("file.txt")), "");
    EXPECT_EQ(ReadLinkTarget(D.File("missing")), "");
}

} // namespace
