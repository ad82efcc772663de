// The clipboard against another X client: copy out, paste in, what is
// refused, MULTIPLE, losing the clipboard, a silent owner, and the
// hand-over to a clipboard manager at exit.
#include "rtl_clock.h"
#include "zvl_clipboard.h"
// Last: they bring Xlib and its macros.
#include "zvl_apptest.h"
#include "zvl_selpeer.h"

#include <string>

ZVL_USE_XVFB();
static ::testing::Environment* const AppEnv = ::testing::AddGlobalTestEnvironment(new apptest::AppEnvironment);

using namespace apptest;

namespace {

// Texts that must survive both ways unchanged.
const std::string Texts[] = {"plain", "héllo wörld € 日本", std::string(64000, 'x')};

std::string Big(std::size_t N)
{
    std::string S;
    for (std::size_t I = 0; I < N; ++I) S += static_cast<char>('a' + I % 26);
    return S;
}

class Clipboard : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The peer answers while the toolkit waits in its nested turns.
        App()->OnIdle = [this](TObject*) { Peer.Pump(); };
    }
    void TearDown() override
    {
        App()->OnIdle = nullptr;
        zvl::FreeClipboard();
        zvl::SetClock(nullptr);
        Settle();
    }
    // Runs toolkit turns and the peer until it got the answer it asked for.
    void AwaitPeerNotify()
    {
        ASSERT_TRUE(zvltest::WaitFor([&] { return Peer.Notify.has_value(); }, [&] {
            Peer.Pump();
            Turn();
        }));
    }
    std::string PeerAsks(const std::string& Target, const std::string& Property = "P")
    {
        Peer.Request("CLIPBOARD", Target, Property);
        AwaitPeerNotify();
        return Peer.Name(Peer.Notify->property);
    }
    selpeer::TPeer Peer;
};

TEST_F(Clipboard, CopiedTextReachesAnotherProgramUnderTheTypeItAskedFor)
{
    for (const std::string& T : Texts) {
        SCOPED_TRACE(T.substr(0, 20));
        GetClipboard()->SetText(T);
        for (const char* Target : {"UTF8_STRING", "STRING", "text/plain"}) {
            ASSERT_EQ(PeerAsks(Target), "P") << Target;
            const zvltest::XProperty P = Peer.Read("P");
            EXPECT_EQ(P.Type, Target);
            EXPECT_EQ(P.Bytes, T);
        }
    }
    const std::vector<std::string> Targets{"STRING", "TARGETS", "SAVE_TARGETS", "UTF8_STRING"};
    ASSERT_EQ(PeerAsks("TARGETS"), "P");
    EXPECT_EQ(zvltest::ReadAtomNames(Peer.D(), Peer.W, "P"), Targets);
    EXPECT_EQ(zvltest::ReadAtomNames(Peer.D(), GetClipboard()->OwnerWindow(), "TARGETS"), Targets);
}

TEST_F(Clipboard, TargetsNotServedAreRefusedAndAMissingPropertyMeansTheTargetsName)
{
    GetClipboard()->SetText("abc");
    for (const char* Target : {"image/png", "TIMESTAMP", "SAVE_TARGETS"}) {
        EXPECT_EQ(PeerAsks(Target), "None") << Target;
        EXPECT_FALSE(Peer.Read("P").Exists()) << Target;
    }
    EXPECT_EQ(PeerAsks("UTF8_STRING", ""), "UTF8_STRING");
    EXPECT_EQ(Peer.Read("UTF8_STRING").Bytes, "abc");
}

TEST_F(Clipboard, EveryPairOfAMultipleRequestIsAnsweredAndRefusedOnesMarked)
{
    GetClipboard()->SetText("multi");
    Peer.WriteAtoms("M", "ATOM_PAIR", {"UTF8_STRING", "P1", "TARGETS", "P2", "image/png", "P3", "text/plain", "P4"});
    ASSERT_EQ(PeerAsks("MULTIPLE", "M"), "M");
    EXPECT_EQ(Peer.Read("P1").Bytes, "multi");
    EXPECT_EQ(zvltest::ReadAtomNames(Peer.D(), Peer.W, "P2").size(), 4u);
    EXPECT_FALSE(Peer.Read("P3").Exists());
    EXPECT_EQ(Peer.Read("P4").Type, "text/plain");
    const std::vector<std::string> Pairs{"UTF8_STRING", "P1", "TARGETS", "P2", "None", "P3", "text/plain", "P4"};
    std::vector<std::string> Got;
    for (unsigned long At : Peer.Read("M").Items) Got.push_back(Peer.Name(At));
    EXPECT_EQ(Got, Pairs);

    // A list that is not ATOM_PAIR is refused as a whole.
    Peer.WriteAtoms("M", "ATOM", {"UTF8_STRING", "P5"});
    EXPECT_EQ(PeerAsks("MULTIPLE", "M"), "None");
    EXPECT_FALSE(Peer.Read("P5").Exists());
}

TEST_F(Clipboard, PastingAsksTheOwnerAndDecodesWhatItSends)
{
    struct TCase {
        const char* Name;
        std::map<std::string, std::string> Offers;
        std::string Expected;
    } Cases[] = {
        {"Utf8First", {{"UTF8_STRING", "héllo"}, {"STRING", "plain"}}, "héllo"},
        {"Latin1String", {{"STRING", "h\xE9llo"}}, "héllo"},
        {"Utf8UnderString", {{"STRING", "héllo"}}, "héllo"},
        {"LongText", {{"UTF8_STRING", Texts[2]}}, Texts[2]},
        {"CutAt64000Bytes", {{"UTF8_STRING", Big(70000)}}, Big(64000)},
        {"ZeroByteEnds", {{"UTF8_STRING", std::string("ab\0cd", 5)}}, "ab"},
        {"NothingOffered", {}, ""},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        GetClipboard()->SetText("ours");
        Peer.Own("CLIPBOARD", C.Offers);
        ASSERT_TRUE(zvltest::WaitFor([] { return !GetClipboard()->OwnsClipboard(); }, Turn));
        Peer.Requests = 0;
        EXPECT_EQ(GetClipboard()->Text(), C.Expected);
        // Not ours any more: every paste asks the owner again.
        EXPECT_EQ(GetClipboard()->Text(), C.Expected);
        EXPECT_GE(Peer.Requests, 2);
    }
}

TEST_F(Clipboard, CopyAndPasteInsideTheProgramNeverAsksTheServer)
{
    GetClipboard()->SetText("local é");
    Peer.Requests = 0;
    EXPECT_EQ(GetClipboard()->Text(), "local é");
    EXPECT_EQ(Peer.Requests, 0);
    EXPECT_TRUE(GetClipboard()->OwnsClipboard());
}

TEST_F(Clipboard, AStrayAnswerLeavesTheProgramsOwnTextAlone)
{
    GetClipboard()->SetText("keep");
    XEvent N{};
    N.xselection.type = SelectionNotify;
    N.xselection.display = Dpy();
    N.xselection.requestor = GetClipboard()->OwnerWindow();
    N.xselection.selection = zvl::x11::App().xaCLIPBOARD;
    N.xselection.target = XA_STRING;
    N.xselection.property = None;
    Inject({N});
    Turn();
    EXPECT_EQ(GetClipboard()->Text(), "keep");
    EXPECT_EQ(PeerAsks("UTF8_STRING"), "P");
    EXPECT_EQ(Peer.Read("P").Bytes, "keep");
}

std::int64_t SteppingClock() { return zvl::TestClock::Value += 50; }

// An object whose message frees another component: delivery during the
// paste's wait frees the widget that asked.
class TFreer : public TObject {
public:
    TComponent* Victim = nullptr;
    void Dispatch(TzvlMessage&) override { Free(Victim); }
};

TEST_F(Clipboard, ASilentOwnerGivesAnEmptyTextAndAFreedRequesterIsTold)
{
    selpeer::TPeer Silent;  // owns the clipboard and is never pumped
    Silent.Own("CLIPBOARD", {{"UTF8_STRING", "never sent"}});
    ASSERT_TRUE(zvltest::WaitFor([] { return !GetClipboard()->OwnsClipboard(); }, Turn));
    zvl::TestClock::Set(0);
    zvl::SetClock(SteppingClock);

    std::string Got = "unchanged";
    auto* Asker = New<TComponent>(nullptr);
    EXPECT_TRUE(GetClipboard()->TextFor(Asker, Got));
    EXPECT_EQ(Got, "");
    EXPECT_FALSE(GetClipboard()->WaitingForText());

    auto* Freer = New<TFreer>();
    Freer->Victim = Asker;
    QueueMessage(nullptr, Freer, 1000);
    Got = "unchanged";
    EXPECT_FALSE(GetClipboard()->TextFor(Asker, Got));
    EXPECT_EQ(Got, "unchanged");
    Free(Freer);
}

TEST_F(Clipboard, AnotherProgramTakingTheClipboardEndsOurCopy)
{
    GetClipboard()->SetText("mine");
    Peer.Own("CLIPBOARD", {{"UTF8_STRING", "theirs"}});
    ASSERT_TRUE(zvltest::WaitFor([] { return !GetClipboard()->OwnsClipboard(); }, Turn));
    EXPECT_EQ(GetClipboard()->Text(), "theirs");
    // Taking it back works as before.
    GetClipboard()->SetText("mine again");
    EXPECT_EQ(PeerAsks("UTF8_STRING"), "P");
    EXPECT_EQ(Peer.Read("P").Bytes, "mine again");
}

TEST_F(Clipboard, AtExitAClipboardManagerKeepsTheText)
{
    Peer.BeManager();
    GetClipboard()->SetText("kept ü");
    zvl::FreeClipboard();  // as shut-down does
    EXPECT_EQ(Peer.Saved, "kept ü");
    // The manager now owns the clipboard: the next program start pastes it.
    EXPECT_EQ(GetClipboard()->Text(), "kept ü");
}

} // namespace

namespace {

TEST_F(Clipboard, AtExitWithoutAWorkingManagerTheProgramEndsAnyway)
{
    int Turns = 0;
    App()->OnIdle = [&](TObject*) { ++Turns; };
    GetClipboard()->SetText("lost");
    zvl::FreeClipboard();  // no manager: no wait at all
    EXPECT_EQ(Turns, 0);

    selpeer::TPeer Silent;  // a manager that never answers
    Silent.BeManager();
    zvl::TestClock::Set(0);
    zvl::SetClock(SteppingClock);
    GetClipboard()->SetText("lost again");
    zvl::FreeClipboard();  // returns once the limit has passed
    EXPECT_GT(Turns, 0);
}

} // namespace
