// The window-manager hint layer against a real server. The test plays the
// window manager: it writes _NET_SUPPORTED on the root window, takes the
// substructure redirect to see what is sent there, and sends pings.
#include "zvl_netlayer_x11.h"
#include "zvl_x11_errors.h"
#include "zvl_xtest.h"
#include "zvl_xvfb.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

// Each test makes a new layer on a toolkit connection, calls it, and reads the outcome back from
// the server, as window properties or as client messages that reached the manager's connection.
// What the layer agrees to do depends on the _NET_SUPPORTED list, so tests that need a certain
// list write it before they make the layer. Two connections have no common order of requests, so
// one side has to sync its writes before the other side reads. X errors arrive late and are
// collected in XErrors, which has to be empty at the end.
ZVL_USE_XVFB();

using namespace zvl;
using zvltest::ReadAtomNames;
using zvltest::ReadProperty;
using zvltest::XClient;
using Names = std::vector<std::string>;

namespace {

// Filled through the debug log hook, which takes a plain function; that is why the list is a
// global and each user clears it first.
std::vector<std::string> XErrors;
void CaptureXError(const std::string& Line) { XErrors.push_back(Line); }

// A layer made and freed the toolkit's way.
class TLayer {
public:
    explicit TLayer(Display* D) : FLayer(New<TNETWindowLayer>(D)) {}
    ~TLayer() { Free(FLayer); }
    // A copy would free the same layer a second time in its destructor.
    TLayer(const TLayer&) = delete;
    TLayer& operator=(const TLayer&) = delete;
    TNETWindowLayer* operator->() const { return FLayer; }

private:
    TNETWindowLayer* FLayer;
};

// A 32-bit property of atoms given by name (created as needed).
void WriteAtoms(const XClient& C, Window W, const std::string& Prop, const Names& Values,
                Atom Type = XA_ATOM)
{
    // Xlib takes 32-bit property data as an array of long, even where long has 64 bits; a vector
    // of 32-bit integers would be misread there.
    std::vector<long> Data;
    // An empty name stands for the atom None (0), which lets a test put a hole in the list.
    for (const std::string& N : Values) Data.push_back(N.empty() ? 0 : static_cast<long>(C.Atom(N)));
    XChangeProperty(C.Dpy(), W, C.Atom(Prop), Type, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(Data.data()), static_cast<int>(Data.size()));
    C.Sync();
}

// The toolkit's connection (App) with one unmapped window, and the window
// manager's (Wm). No test may leave an X error behind.
class NetLayer : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The handlers and the hook are in place before the window is made, so an error from any
        // later request is recorded.
        x11::InstallErrorHandlers(App.Dpy());
        x11::SetDebugLogHook(CaptureXError);
        XErrors.clear();
        Win = XCreateSimpleWindow(App.Dpy(), App.Root(), 10, 10, 50, 50, 0, 0, 0);
        App.Sync();
    }
    void TearDown() override
    {
        XDestroyWindow(App.Dpy(), Win);
        // Errors come back asynchronously. The sync brings in those of the last requests, the
        // destroy included, before the list is compared.
        App.Sync();
        EXPECT_EQ(XErrors, Names{});
        // The hook goes only after the check; removed earlier, it would miss what the sync brings
        // in.
        x11::SetDebugLogHook(nullptr);
    }

    // What the "window manager" lists as supported; nullopt: no list at all.
    void Advertise(const std::optional<Names>& List, Atom Type = XA_ATOM)
    {
        if (List) WriteAtoms(Wm, Wm.Root(), "_NET_SUPPORTED", *List, Type);
        else XDeleteProperty(Wm.Dpy(), Wm.Root(), Wm.Atom("_NET_SUPPORTED"));
        Wm.Sync();
    }
    // Takes the root's substructure redirect, as a window manager does.
    void ManageRoot()
    {
        // The X server grants this mask on a window to one client at a time. With it the manager
        // receives events sent to the root for that mask.
        XSelectInput(Wm.Dpy(), Wm.Root(), SubstructureRedirectMask);
        Wm.Sync();
    }
    // Client messages that reached the manager, once App's requests are done.
    std::vector<XClientMessageEvent> MessagesAtRoot()
    {
        // The order matters: the first sync makes the server handle what the layer sent, and the
        // second brings the resulting events into the manager's queue. Swapped, a message could
        // still be on its way when the queue is read.
        App.Sync();
        Wm.Sync();
        std::vector<XClientMessageEvent> Got;
        while (XPending(Wm.Dpy())) {
            XEvent E;
            XNextEvent(Wm.Dpy(), &E);
            // Other events are read and dropped. The queue is empty afterwards, so the next call
            // returns only newer messages.
            if (E.type == ClientMessage) Got.push_back(E.xclient);
        }
        return Got;
    }

    XClient App;
    XClient Wm;
    Window Win = 0;
};

} // namespace

// Runs on a server no client has used yet, where none of the _NET names
// exists: the layer must still write its properties, with no BadAtom.
TEST(NetLayerBareServer, WritesNameAndPidWithoutAWindowManager)
{
    // Atoms stay known to a running server, so only a new one can lack these names. The client
    // must connect after the restart, as a connection to the stopped server would be dead.
    zvltest::StopXvfb();
    zvltest::StartXvfb();
    XClient App;
    // Passing True asks for an atom without creating it; otherwise this check would itself make
    // the names exist.
    for (const char* N : {"_NET_SUPPORTED", "_NET_WM_NAME", "_NET_WM_PID", "_NET_WM_PING", "UTF8_STRING"})
        ASSERT_EQ(XInternAtom(App.Dpy(), N, True), 0u) << N << " exists already";
    x11::InstallErrorHandlers(App.Dpy());
    x11::SetDebugLogHook(CaptureXError);
    XErrors.clear();
    Window W = XCreateSimpleWindow(App.Dpy(), App.Root(), 0, 0, 20, 20, 0, 0, 0);

    TLayer L(App.Dpy());
    for (int I = 0; I < NetAtomCount; ++I) EXPECT_FALSE(L->Supported(I)) << I;
    EXPECT_EQ(L->Atom(naSupported), 0u);  // only compared, so not created
    // The literal is split before the "e" because a hex escape takes every hex digit that follows:
    // "\x9Fe" would be read as one number. The title has two-byte and three-byte characters, and
    // its bytes must arrive unchanged.
    const std::string Title = "Gr\xC3\xBC\xC3\x9F" "e \xE2\x9C\x93 \xE2\x80\x94 Formwright";
    EXPECT_TRUE(L->SetWindowName(W, Title));
    L->SetWindowPID(W, 4242);
    L->EnablePing(W);
    // The odd start value shows that a failed read sets the result to 0 and does not merely leave
    // it alone.
    TzvlNetWindowStates States = 77;
    EXPECT_FALSE(L->GetWindowStates(W, States));
    EXPECT_EQ(States, 0u);
    EXPECT_FALSE(L->SetFullScreen(W, true));
    EXPECT_FALSE(L->SetModalState(W));
    // Both refused requests must send nothing at all, not just return false.
    EXPECT_EQ(L->SentCount(), 0);
    App.Sync();

    zvltest::XProperty Name = ReadProperty(App.Dpy(), W, "_NET_WM_NAME");
    EXPECT_EQ(Name.Type, "UTF8_STRING");
    EXPECT_EQ(Name.Format, 8);
    EXPECT_EQ(Name.Bytes, Title);
    zvltest::XProperty Pid = ReadProperty(App.Dpy(), W, "_NET_WM_PID");
    EXPECT_EQ(Pid.Type, "CARDINAL");
    EXPECT_EQ(Pid.Format, 32);
    EXPECT_EQ(Pid.Items, std::vector<unsigned long>{4242});
    // The ping atom did not exist when the test began, so EnablePing() had to get it created; a 0
    // in its place would not give this name.
    EXPECT_EQ(ReadAtomNames(App.Dpy(), W, "WM_PROTOCOLS"), Names{"_NET_WM_PING"});
    EXPECT_EQ(XErrors, Names{});
    x11::SetDebugLogHook(nullptr);
}

TEST_F(NetLayer, AtomTableKeepsItsOrder)
{
    // Every name listed, so every atom exists; the boundaries of each group.
    const std::pair<int, const char*> Cases[] = {
        {naSupported, "_NET_SUPPORTED"},
        {naRequestFrameExtents, "_NET_REQUEST_FRAME_EXTENTS"},
        {naWmName, "_NET_WM_NAME"},
        {naWmWindowType, "_NET_WM_WINDOW_TYPE"},
        {naWmWindowTypeDesktop, "_NET_WM_WINDOW_TYPE_DESKTOP"},
        {naWmWindowTypeSplash, "_NET_WM_WINDOW_TYPE_SPLASH"},
        {naWmWindowTypeDnd, "_NET_WM_WINDOW_TYPE_DND"},
        {naWmState, "_NET_WM_STATE"},
        {naWmStateModal, "_NET_WM_STATE_MODAL"},
        {naWmStateDemandsAttention, "_NET_WM_STATE_DEMANDS_ATTENTION"},
        {naWmAllowedActions, "_NET_WM_ALLOWED_ACTIONS"},
        {naWmActionClose, "_NET_WM_ACTION_CLOSE"},
        {naWmStrut, "_NET_WM_STRUT"},
        {naWmPid, "_NET_WM_PID"},
        {naWmPing, "_NET_WM_PING"},
        {naWmSyncRequest, "_NET_WM_SYNC_REQUEST"},
    };
    Names All;
    for (auto [Index, Name] : Cases) All.push_back(Name);
    // An entry added or dropped inside a group shifts the ones after it, so the last index of that
    // group then gives an atom with another name.
    Advertise(All);
    TLayer L(App.Dpy());
    for (auto [Index, Name] : Cases) {
        EXPECT_EQ(zvltest::AtomName(App.Dpy(), L->Atom(Index)), Name) << Index;
        EXPECT_TRUE(L->Supported(Index)) << Name;
    }
    EXPECT_EQ(zvltest::AtomName(App.Dpy(), L->UTF8StringAtom()), "UTF8_STRING");
    // The indexes just outside the table, -1 and NetAtomCount, give 0 and do not read past its
    // ends.
    EXPECT_EQ(L->Atom(-1), 0u);
    EXPECT_EQ(L->Atom(NetAtomCount), 0u);
}

TEST_F(NetLayer, SupportedFlagsComeFromTheRootAtomList)
{
    struct Case {
        const char* What;
        std::optional<Names> List;
        Atom Type;
        std::vector<int> Expected;
    };
    // The second row writes usable atom values under the type CARDINAL, so the property's type
    // alone makes the list count as absent. In the third row the empty name becomes a 0 entry, and
    // neither it nor the foreign name may end the scan: the names after them still count.
    const Case Cases[] = {
        {"no list", std::nullopt, XA_ATOM, {}},
        {"not atoms", Names{"_NET_WM_STATE", "_NET_WM_STATE_FULLSCREEN"}, XA_CARDINAL, {}},
        {"atoms, None and a foreign name",
         Names{"_NET_WM_STATE", "", "ZVL_NOT_EWMH", "_NET_WM_STATE_FULLSCREEN", "_NET_ACTIVE_WINDOW"},
         XA_ATOM,
         {naActiveWindow, naWmState, naWmStateFullscreen}},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.What);
        Advertise(C.List, C.Type);
        TLayer L(App.Dpy());
        // Collected by rising index, not in the order of the list. That is why naActiveWindow
        // comes first in the expected result although its name is written last.
        std::vector<int> Got;
        for (int I = 0; I < NetAtomCount; ++I)
            if (L->Supported(I)) Got.push_back(I);
        EXPECT_EQ(Got, C.Expected);
    }
    // TearDown() destroys the test window but leaves the root's properties alone, so the list is
    // taken off here.
    Advertise(std::nullopt);
}

TEST_F(NetLayer, WmProtocolsGainEachAtomOnce)
{
    // An entry that is there beforehand shows that the layer extends the list and does not replace
    // it. The five calls below add two atoms: the repeated ones change nothing, and the atom 0 is
    // ignored.
    WriteAtoms(App, Win, "WM_PROTOCOLS", {"WM_TAKE_FOCUS"});
    TLayer L(App.Dpy());
    L->EnablePing(Win);
    L->EnablePing(Win);
    L->AddWMProtocol(Win, App.Atom("WM_DELETE_WINDOW"));
    L->AddWMProtocol(Win, App.Atom("WM_DELETE_WINDOW"));
    L->AddWMProtocol(Win, 0);
    App.Sync();
    EXPECT_EQ(ReadAtomNames(App.Dpy(), Win, "WM_PROTOCOLS"),
              (Names{"WM_TAKE_FOCUS", "_NET_WM_PING", "WM_DELETE_WINDOW"}));
}

TEST_F(NetLayer, WindowTypeAtomsFollowTheBitOrder)
{
    struct Case {
        TzvlNetWindowTypes Types;
        Names Expected;
    };
    // Bit n selects the type n places after the desktop type. The third row sets bits 13, 0 and 6
    // and expects them written as 0, 6, 13, lowest bit first.
    const Case Cases[] = {
        {1u << 5, {"_NET_WM_WINDOW_TYPE_SPLASH"}},
        {1u << 9, {"_NET_WM_WINDOW_TYPE_POPUP_MENU"}},
        {(1u << 13) | (1u << 0) | (1u << 6), {"_NET_WM_WINDOW_TYPE_DESKTOP", "_NET_WM_WINDOW_TYPE_DIALOG",
                                              "_NET_WM_WINDOW_TYPE_DND"}},
        {~0u << 14, {}},  // bits past the last type name nothing
    };
    TLayer L(App.Dpy());
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Types);
        L->SetWindowType(Win, C.Types);
        App.Sync();
        zvltest::XProperty P = ReadProperty(App.Dpy(), Win, "_NET_WM_WINDOW_TYPE");
        // Checked for the last row too: a mask that names no type still writes an atom property,
        // an empty one, which replaces the list of the row before.
        EXPECT_EQ(P.Type, "ATOM");
        EXPECT_EQ(ReadAtomNames(App.Dpy(), Win, "_NET_WM_WINDOW_TYPE"), C.Expected);
    }
}

TEST_F(NetLayer, FullScreenIsAskedOfTheManagerOnlyWhenSupported)
{
    struct Case {
        Names Supported;
        bool On;
        bool Sent;
    };
    // Both the state list and the full-screen state have to be supported; the last two rows leave
    // out one each and expect a refusal. Turning it off is also a request to the manager.
    const Case Cases[] = {
        {{"_NET_WM_STATE", "_NET_WM_STATE_FULLSCREEN"}, true, true},
        {{"_NET_WM_STATE", "_NET_WM_STATE_FULLSCREEN"}, false, true},
        {{"_NET_WM_STATE"}, true, false},
        {{"_NET_WM_STATE_FULLSCREEN"}, true, false},
    };
    // Taken before the first request, since a message sent while nobody selects for it on the root
    // is lost.
    ManageRoot();
    for (const Case& C : Cases) {
        SCOPED_TRACE(testing::PrintToString(C.Supported) + (C.On ? " on" : " off"));
        Advertise(C.Supported);
        // A new layer for each row meets that row's list and starts its count of sent messages at
        // 0.
        TLayer L(App.Dpy());
        EXPECT_EQ(L->SetFullScreen(Win, C.On), C.Sent);
        EXPECT_EQ(L->SentCount(), C.Sent ? 1 : 0);
        std::vector<XClientMessageEvent> Got = MessagesAtRoot();
        ASSERT_EQ(Got.size(), C.Sent ? 1u : 0u);
        if (!C.Sent) continue;
        const XClientMessageEvent& M = Got[0];
        // The message goes to the root but names the client window it is about.
        EXPECT_EQ(M.window, Win);
        EXPECT_EQ(M.message_type, Wm.Atom("_NET_WM_STATE"));
        EXPECT_EQ(M.format, 32);
        // In the EWMH message 1 adds the state and 0 removes it. The next two items name the
        // states to change, here one and no second, and the 1 after them marks the sender as a
        // normal application.
        EXPECT_EQ(M.data.l[0], C.On ? 1 : 0);
        EXPECT_EQ(static_cast<Atom>(M.data.l[1]), Wm.Atom("_NET_WM_STATE_FULLSCREEN"));
        EXPECT_EQ(M.data.l[2], 0);
        EXPECT_EQ(M.data.l[3], 1);
        EXPECT_EQ(M.data.l[4], 0);
    }
    Advertise(std::nullopt);
}

TEST_F(NetLayer, ModalStateJoinsTheStateListOnce)
{
    struct Case {
        const char* What;
        std::optional<Names> Before;
        Atom Type;
        Names After;
    };
    // The last row has a sticky atom under the wrong type. The old content is then not taken as a
    // list, so the result holds the modal atom alone and the sticky one is not carried over.
    const Case Cases[] = {
        {"no state yet", std::nullopt, XA_ATOM, {"_NET_WM_STATE_MODAL"}},
        {"sticky", Names{"_NET_WM_STATE_STICKY"}, XA_ATOM, {"_NET_WM_STATE_STICKY", "_NET_WM_STATE_MODAL"}},
        {"modal already", Names{"_NET_WM_STATE_MODAL", "_NET_WM_STATE_STICKY"}, XA_ATOM,
         {"_NET_WM_STATE_MODAL", "_NET_WM_STATE_STICKY"}},
        {"not an atom list", Names{"_NET_WM_STATE_STICKY"}, XA_CARDINAL, {"_NET_WM_STATE_MODAL"}},
    };
    Advertise(Names{"_NET_WM_STATE", "_NET_WM_STATE_MODAL"});
    TLayer L(App.Dpy());
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.What);
        // Clears what the row before left; for the row without a list this is the whole
        // preparation.
        XDeleteProperty(App.Dpy(), Win, App.Atom("_NET_WM_STATE"));
        if (C.Before) WriteAtoms(App, Win, "_NET_WM_STATE", *C.Before, C.Type);
        EXPECT_TRUE(L->SetModalState(Win));
        // The second call also reports success, but the comparison below fails if it appends the
        // atom again.
        EXPECT_TRUE(L->SetModalState(Win));
        App.Sync();
        EXPECT_EQ(ReadAtomNames(App.Dpy(), Win, "_NET_WM_STATE"), C.After);
    }

    // A manager without the modal state: nothing is written.
    Advertise(Names{"_NET_WM_STATE"});
    // The first layer was made under the list with the modal state, so the shorter list is tried
    // with a layer made after it.
    TLayer Without(App.Dpy());
    WriteAtoms(App, Win, "_NET_WM_STATE", {"_NET_WM_STATE_STICKY"});
    EXPECT_FALSE(Without->SetModalState(Win));
    App.Sync();
    EXPECT_EQ(ReadAtomNames(App.Dpy(), Win, "_NET_WM_STATE"), Names{"_NET_WM_STATE_STICKY"});
    Advertise(std::nullopt);
}

TEST_F(NetLayer, WindowStatesAreReadFromTheStateList)
{
    struct Case {
        const char* What;
        std::optional<Names> State;
        bool Known;
        TzvlNetWindowStates Expected;
    };
    // The row with every state names twelve atoms and expects 0xFFF, twelve bits, so each name has
    // a bit of its own. An empty list is a known answer, no states, while a missing one is no
    // answer and makes the call return false.
    const Case Cases[] = {
        {"maximised both ways", Names{"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"}, true,
         nwsMaximizedVert | nwsMaximizedHorz},
        {"other atoms ignored", Names{"WM_PROTOCOLS", "_NET_WM_STATE_FULLSCREEN", "_NET_WM_STATE"}, true,
         nwsFullScreen},
        {"every state",
         Names{"_NET_WM_STATE_DEMANDS_ATTENTION", "_NET_WM_STATE_BELOW", "_NET_WM_STATE_ABOVE",
               "_NET_WM_STATE_FULLSCREEN", "_NET_WM_STATE_HIDDEN", "_NET_WM_STATE_SKIP_PAGER",
               "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SHADED", "_NET_WM_STATE_MAXIMIZED_HORZ",
               "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_STICKY", "_NET_WM_STATE_MODAL"},
         true, 0xFFF},
        {"empty list", Names{}, true, 0},
        {"no list", std::nullopt, false, 0},
    };
    // Listing _NET_WM_STATE is enough for reading: the single states need not be advertised to be
    // recognised.
    Advertise(Names{"_NET_WM_STATE"});
    TLayer L(App.Dpy());
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.What);
        XDeleteProperty(Wm.Dpy(), Win, Wm.Atom("_NET_WM_STATE"));
        if (C.State) WriteAtoms(Wm, Win, "_NET_WM_STATE", *C.State);
        // WriteAtoms() syncs by itself, but the row without a list sends only the delete. Without
        // this sync the layer could read the old property over its own connection.
        Wm.Sync();
        TzvlNetWindowStates States = 0;
        EXPECT_EQ(L->GetWindowStates(Win, States), C.Known);
        EXPECT_EQ(States, C.Expected);
    }

    // Under a manager that does not list _NET_WM_STATE the list means nothing.
    Advertise(std::nullopt);
    TLayer Without(App.Dpy());
    WriteAtoms(Wm, Win, "_NET_WM_STATE", {"_NET_WM_STATE_MODAL"});
    TzvlNetWindowStates States = 0;
    EXPECT_FALSE(Without->GetWindowStates(Win, States));
    std::vector<unsigned long> Atoms;
    // The plain list read does not depend on what the manager supports, so it finds the atom that
    // GetWindowStates() refused to interpret.
    EXPECT_TRUE(Without->ReadAtomList(Win, Without->Atom(naWmState), Atoms));
    EXPECT_EQ(Atoms.size(), 1u);
    EXPECT_FALSE(Without->ReadAtomList(0, Without->Atom(naWmState), Atoms));
    EXPECT_FALSE(Without->ReadAtomList(Win, 0, Atoms));
    // The successful read left one atom in the vector, so finding it empty shows that a refused
    // read clears its output.
    EXPECT_TRUE(Atoms.empty());
}

TEST_F(NetLayer, PingIsAnsweredThroughTheRoot)
{
    TLayer L(App.Dpy());
    L->EnablePing(Win);
    // The reply is sent to the root, so the manager has to be listening there before ReplyPing()
    // runs.
    ManageRoot();

    // The manager pings the window; the message reaches the toolkit.
    XEvent Ping{};
    Ping.xclient.type = ClientMessage;
    Ping.xclient.window = Win;
    Ping.xclient.message_type = Wm.Atom("WM_PROTOCOLS");
    Ping.xclient.format = 32;
    Ping.xclient.data.l[0] = static_cast<long>(Wm.Atom("_NET_WM_PING"));
    Ping.xclient.data.l[1] = 123456;  // the manager's time stamp
    Ping.xclient.data.l[2] = static_cast<long>(Win);
    // With an empty event mask the X server sends the event to the client that created the window.
    // That is App, so the window need not select any input.
    XSendEvent(Wm.Dpy(), Win, False, NoEventMask, &Ping);
    Wm.Sync();

    XEvent Got{};
    // The ping crosses from one connection to the other, so it may not be there at the first look;
    // the queue is polled until it is.
    ASSERT_TRUE(zvltest::WaitFor([&] { return Got.type == ClientMessage; },
                                 [&] {
                                     while (XPending(App.Dpy())) XNextEvent(App.Dpy(), &Got);
                                 }));
    ASSERT_EQ(static_cast<Atom>(Got.xclient.data.l[0]), L->Atom(naWmPing));
    L->ReplyPing(&Got);
    EXPECT_EQ(L->SentCount(), 1);

    std::vector<XClientMessageEvent> Replies = MessagesAtRoot();
    ASSERT_EQ(Replies.size(), 1u);
    const XClientMessageEvent& R = Replies[0];
    // The reply is the ping with its window changed to the root. The time stamp and the pinged
    // window in the data must come back untouched, as they tell the manager which ping was
    // answered.
    EXPECT_EQ(R.window, App.Root());
    EXPECT_EQ(R.message_type, Wm.Atom("WM_PROTOCOLS"));
    EXPECT_EQ(R.format, 32);
    EXPECT_EQ(static_cast<Atom>(R.data.l[0]), Wm.Atom("_NET_WM_PING"));
    EXPECT_EQ(R.data.l[1], 123456);
    EXPECT_EQ(static_cast<Window>(R.data.l[2]), Win);
}
