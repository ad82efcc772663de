// Dropping onto the toolkit from another program, which plays the XDND
// source: types, status answers, actions, moving between widgets, the drop
// with its data, and sources that offer nothing, lie or go away.
#include "zvl_clipboard.h"
#include "zvl_form.h"
#include "zvl_x11_dnd.h"
// Last: they bring Xlib and its macros.
#include "zvl_apptest.h"
#include "zvl_selpeer.h"

#include <string>
#include <vector>

ZVL_USE_XVFB();
static ::testing::Environment* const AppEnv = ::testing::AddGlobalTestEnvironment(new apptest::AppEnvironment);

using namespace apptest;

namespace {

// A widget that records its drag messages and events.
class TDropWidget : public TzvlWidget {
    using Base = TzvlWidget;

public:
    using TzvlWidget::TzvlWidget;
    void Dispatch(TzvlMessage& Msg) override
    {
        if (Msg.Code == ZVL_MSG_DRAGENTER) Entered.push_back({Msg.Params.Mouse.X, Msg.Params.Mouse.Y});
        if (Msg.Code == ZVL_MSG_DRAGLEAVE) ++LeaveMessages;
        Base::Dispatch(Msg);
    }
    // Accepts with the given choice and action; records what it was offered.
    void Accepting(const std::string& AChoice = "text/plain", TzvlDropAction AAction = daCopy, bool AAccept = true)
    {
        SetAcceptDrops(true);
        OnDragEnter = [=, this](TObject*, TObject* Source, TStringList* Mimes, std::string& Choice,
                                TzvlDropAction& Action, bool& Accept) {
            Offered.clear();
            for (int I = 0; I < Mimes->Count(); ++I) Offered.push_back(Mimes->Get(I));
            FirstChoice = Choice;
            SeenAction = Action;
            SeenSource = Source;
            Choice = AChoice;
            Action = AAction;
            Accept = AAccept;
        };
        OnDragLeave = [this](TObject*) { ++LeaveEvents; };
        OnDragDrop = [this](TObject*, TObject*, std::int32_t X, std::int32_t Y, const TzvlVariant& Data) {
            Dropped.push_back(VariantText(Data));
            DropPoint = {X, Y};
        };
    }

    std::vector<TPoint> Entered;
    int LeaveMessages = 0, LeaveEvents = 0;
    std::vector<std::string> Offered, Dropped;
    std::string FirstChoice;
    TzvlDropAction SeenAction = daIgnore;
    TObject* SeenSource = reinterpret_cast<TObject*>(1);
    TPoint DropPoint{-1, -1};
};

constexpr long Version4 = 4l << 24;

class Dnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = New<TzvlForm>(nullptr);
        Form->SetDNDEnabled(true);
        Form->MoveTo(100, 100);
        Form->ResizeTo(400, 200);
        WA = New<TDropWidget>(Form);
        WA->SetPosition(10, 10, 100, 50);
        WB = New<TDropWidget>(Form);
        WB->SetPosition(200, 10, 100, 50);
        Form->Show();
        Settle();
    }
    void TearDown() override
    {
        zvl::x11::ResetDropState();
        Free(Form);
        zvl::FreeClipboard();
        Settle();
    }
    Window Target() const { return Form->WinHandle(); }
    // The root position of a point of a widget, packed as XdndPosition wants it.
    long RootPoint(TDropWidget* W, int X, int Y) const
    {
        int RX = 0, RY = 0;
        Window Child = 0;
        XTranslateCoordinates(Dpy(), W->WinHandle(), zvl::x11::App().Root, X, Y, &RX, &RY, &Child);
        return (static_cast<long>(RX) << 16) | RY;
    }
    void Pump()
    {
        Peer.Pump();
        EXPECT_NO_THROW(Turn());
    }
    // Sends a message and runs both sides until the peer got Replies more messages.
    void SendAndWait(const std::string& Type, long L1, long L2 = 0, long L3 = 0, long L4 = 0, std::size_t Replies = 1)
    {
        const std::size_t Before = Peer.Messages.size();
        Peer.Send(Target(), Type, L1, L2, L3, L4);
        ASSERT_TRUE(zvltest::WaitFor([&] { return Peer.Messages.size() >= Before + Replies; }, [&] { Pump(); }));
    }
    void SendAndSettle(const std::string& Type, long L1, long L2 = 0, long L3 = 0, long L4 = 0)
    {
        Peer.Send(Target(), Type, L1, L2, L3, L4);
        for (int I = 0; I < 5; ++I) {
            XSync(Dpy(), False);
            while (XPending(Dpy()) > 0) Pump();
            Pump();
        }
    }
    void Enter(const std::vector<std::string>& Types, long Version = Version4)
    {
        long L[3] = {0, 0, 0};
        for (std::size_t I = 0; I < Types.size() && I < 3; ++I) L[I] = static_cast<long>(Peer.A(Types[I]));
        SendAndSettle("XdndEnter", Version, L[0], L[1], L[2]);
    }
    const XClientMessageEvent& Position(TDropWidget* W, int X, int Y, const std::string& Action = "XdndActionCopy")
    {
        SendAndWait("XdndPosition", 0, RootPoint(W, X, Y), CurrentTime, static_cast<long>(Peer.A(Action)));
        return Peer.Messages.back();
    }
    std::string Name(long Atom) const { return Peer.Name(static_cast<::Atom>(Atom)); }

    selpeer::TPeer Peer;
    TzvlForm* Form = nullptr;
    TDropWidget* WA = nullptr;
    TDropWidget* WB = nullptr;
};

TEST_F(Dnd, ADropFromAnotherProgramReachesOnDragDropWithItsData)
{
    EXPECT_EQ(zvltest::ReadProperty(Dpy(), Target(), "XdndAware").Items, std::vector<unsigned long>{4});
    WA->Accepting("text/plain");
    Peer.Own("XdndSelection", {{"text/plain", "dropped é"}, {"text/uri-list", "file:///x"}});
    Enter({"text/uri-list", "text/plain"}, 5l << 24);  // a version 5 source is spoken to as 4
    EXPECT_EQ(zvl::x11::DropState().SourceVersion, 4);

    const XClientMessageEvent& S1 = Position(WA, 20, 15);
    EXPECT_EQ(Name(S1.message_type), "XdndStatus");
    EXPECT_EQ(static_cast<Window>(S1.data.l[0]), Target());
    EXPECT_EQ(S1.data.l[1] & 1, 1);
    EXPECT_EQ(Name(S1.data.l[4]), "XdndActionCopy");
    EXPECT_EQ(WA->Offered, (std::vector<std::string>{"text/uri-list", "text/plain"}));
    EXPECT_EQ(WA->FirstChoice, "text/uri-list");
    EXPECT_EQ(WA->SeenSource, nullptr);
    Position(WA, 30, 25);
    ASSERT_EQ(WA->Entered.size(), 2u);  // on every position
    EXPECT_EQ(WA->Entered[1].X, 30);
    EXPECT_EQ(WA->Entered[1].Y, 25);

    SendAndWait("XdndDrop", 0, CurrentTime);
    const XClientMessageEvent& F = Peer.Messages.back();
    EXPECT_EQ(Name(F.message_type), "XdndFinished");
    EXPECT_EQ(F.data.l[1] & 1, 1);
    ASSERT_TRUE(zvltest::WaitFor([&] { return !WA->Dropped.empty(); }, [&] { Pump(); }));
    EXPECT_EQ(Peer.AskedTargets, std::vector<std::string>{"text/plain"});
    EXPECT_EQ(WA->Dropped, std::vector<std::string>{"dropped é"});
    EXPECT_EQ(WA->DropPoint.X, 30);
    EXPECT_EQ(WA->DropPoint.Y, 25);
    Pump();
    EXPECT_EQ(WA->LeaveMessages, 1);
    EXPECT_EQ(zvl::x11::DropState().SourceWindow, 0u);
}

TEST_F(Dnd, TheStatusCarriesTheActionTheWidgetChose)
{
    struct TCase {
        const char* SourceAction;
        TzvlDropAction Seen, Returned;
        const char* StatusAction;
    } Cases[] = {
        {"XdndActionCopy", daCopy, daMove, "XdndActionMove"},
        {"XdndActionMove", daMove, daLink, "XdndActionLink"},
        {"XdndActionLink", daLink, daAsk, "XdndActionCopy"},
        {"XdndActionPrivate", daCopy, daIgnore, "XdndActionCopy"},
        {"XdndActionAsk", daCopy, daCopy, "XdndActionCopy"},
    };
    Enter({"text/plain"});
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.SourceAction);
        WA->Accepting("text/plain", C.Returned);
        const XClientMessageEvent& S = Position(WA, 5, 5, C.SourceAction);
        EXPECT_EQ(WA->SeenAction, C.Seen);
        EXPECT_EQ(Name(S.data.l[4]), C.StatusAction);
    }
}

TEST_F(Dnd, RefusedDragsAreAnsweredQuietlyAndDropNothing)
{
    struct TCase {
        const char* Name;
        bool AcceptDrops, Handler, HandlerAccepts;
        std::vector<std::string> Types;
    } Cases[] = {
        {"WidgetDoesNotAcceptDrops", false, true, true, {"text/plain"}},
        {"NoOnDragEnter", true, false, true, {"text/plain"}},
        {"SourceOffersNoTypes", true, true, true, {}},
        {"HandlerRefuses", true, true, false, {"text/plain"}},
    };
    Peer.Own("XdndSelection", {{"text/plain", "never"}});
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        WA->Accepting("text/plain", daCopy, C.HandlerAccepts);
        WA->Offered = {"not called"};
        WA->SetAcceptDrops(C.AcceptDrops);
        if (!C.Handler) WA->OnDragEnter = nullptr;
        Enter(C.Types);
        const XClientMessageEvent& S = Position(WA, 5, 5);
        EXPECT_EQ(S.data.l[1] & 1, 0);
        EXPECT_EQ(S.data.l[4], 0);
        if (!C.AcceptDrops || C.Types.empty()) {
            EXPECT_EQ(WA->Offered, std::vector<std::string>{"not called"});
        }
        SendAndWait("XdndDrop", 0, CurrentTime);
        EXPECT_EQ(Peer.Messages.back().data.l[1] & 1, 0);
        Pump();
        EXPECT_TRUE(Peer.AskedTargets.empty());
        EXPECT_TRUE(WA->Dropped.empty());
        EXPECT_TRUE(WA->Entered.empty());
        EXPECT_EQ(zvl::x11::DropState().SourceWindow, 0u);
    }
}

TEST_F(Dnd, TypesComeFromTheTypeListWhenTheSourceSaysSoAndBogusOnesAreSkipped)
{
    WA->Accepting();
    Peer.WriteAtoms("XdndTypeList", "ATOM", {"text/uri-list", "text/html", "UTF8_STRING", "text/plain"});
    Enter({}, Version4 | 1);
    Position(WA, 5, 5);
    EXPECT_EQ(WA->Offered, (std::vector<std::string>{"text/uri-list", "text/html", "UTF8_STRING", "text/plain"}));

    // Not a list of atoms: no types, so nothing is asked.
    WA->Offered = {"not called"};
    Peer.WriteAtoms("XdndTypeList", "CARDINAL", {"text/plain"});
    Enter({}, Version4 | 1);
    EXPECT_EQ(Position(WA, 5, 5).data.l[1] & 1, 0);
    EXPECT_EQ(WA->Offered, std::vector<std::string>{"not called"});

    // An atom the server never made is dropped from the list.
    SendAndSettle("XdndEnter", Version4, 0x1FFFFFF0, static_cast<long>(Peer.A("text/plain")), 0);
    EXPECT_EQ(Position(WA, 5, 5).data.l[1] & 1, 1);
    EXPECT_EQ(WA->Offered, std::vector<std::string>{"text/plain"});
}

TEST_F(Dnd, MovingToAnotherWidgetLeavesTheFirstAndALeaveEndsTheDrag)
{
    WA->Accepting();
    WB->Accepting();
    Enter({"text/plain"});
    Position(WA, 5, 5);
    Position(WA, 6, 6);
    EXPECT_EQ(WA->LeaveEvents, 0);
    Position(WB, 7, 8);
    Pump();
    EXPECT_EQ(WA->LeaveEvents, 1);
    EXPECT_EQ(WA->LeaveMessages, 1);
    ASSERT_EQ(WB->Entered.size(), 1u);
    EXPECT_EQ(WB->Entered[0].X, 7);

    SendAndSettle("XdndLeave", 0);
    EXPECT_EQ(WB->LeaveEvents, 1);
    EXPECT_EQ(WB->LeaveMessages, 1);
    EXPECT_EQ(WA->LeaveEvents, 1);
    EXPECT_EQ(zvl::x11::DropState().SourceWindow, 0u);
}

TEST_F(Dnd, ARefusedConversionEndsTheDragAndLeavesTheClipboardAlone)
{
    GetClipboard()->SetText("clip");
    WA->Accepting();
    Peer.Own("XdndSelection", {});  // offers text/plain but cannot convert it
    Enter({"text/plain"});
    Position(WA, 5, 5);
    SendAndWait("XdndDrop", 0, CurrentTime);
    ASSERT_TRUE(zvltest::WaitFor([&] { return WA->LeaveMessages == 1; }, [&] { Pump(); }));
    EXPECT_TRUE(WA->Dropped.empty());
    EXPECT_TRUE(GetClipboard()->OwnsClipboard());
    EXPECT_EQ(GetClipboard()->Text(), "clip");
}

TEST_F(Dnd, DroppedDataIsTakenUpTo16MBAndRefusedBeyond)
{
    struct TCase {
        const char* Name;
        std::size_t Size;
        bool Dropped;
    } Cases[] = {{"AtTheLimit", 16u << 20, true}, {"Beyond", (16u << 20) + 1, false}};
    WA->Accepting();
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        WA->Dropped.clear();
        WA->LeaveMessages = 0;
        Peer.Own("XdndSelection", {{"text/plain", std::string(C.Size, 'd')}});
        Enter({"text/plain"});
        Position(WA, 5, 5);
        SendAndWait("XdndDrop", 0, CurrentTime);
        ASSERT_TRUE(zvltest::WaitFor([&] { return WA->LeaveMessages == 1; }, [&] { Pump(); }));
        ASSERT_EQ(WA->Dropped.size(), C.Dropped ? 1u : 0u);
        if (C.Dropped) {
            EXPECT_EQ(WA->Dropped[0].size(), C.Size);
        }
    }
}

TEST_F(Dnd, ASourceThatVanishesMidDragIsForgotten)
{
    WA->Accepting();
    Window Gone = 0;
    {
        selpeer::TPeer Other;
        Gone = Other.W;
        Other.WriteAtoms("XdndTypeList", "ATOM", {"text/plain"});
    }
    Peer.Send(Target(), "XdndEnter", Version4 | 1, 0, 0, 0, static_cast<long>(Gone));
    Peer.Send(Target(), "XdndPosition", 0, RootPoint(WA, 5, 5), CurrentTime,
              static_cast<long>(Peer.A("XdndActionCopy")), static_cast<long>(Gone));
    for (int I = 0; I < 10; ++I) Pump();
    EXPECT_EQ(WA->Offered, std::vector<std::string>{});
    EXPECT_EQ(zvl::x11::DropState().SourceWindow, 0u);
    // The next drag works as usual.
    Enter({"text/plain"});
    EXPECT_EQ(Position(WA, 5, 5).data.l[1] & 1, 1);
}

} // namespace
