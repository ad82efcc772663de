// The back end's bookkeeping of X windows without waiting for the server:
// trees shown children first and hidden in one request, refused creations
// matched to their request afterwards, sizes known on the client side.
#include "zvl_apptest.h"
#include "zvl_widget.h"
#include "zvl_x11_errors.h"
#include "zvl_xtest.h"

#include <stdexcept>
#include <string>
#include <vector>

// Compares two views of the same windows: the toolkit's records, such as HasNativeWindow, IsMapped
// and the lookups by handle, and the server's state, asked over separate connections. Settle marks
// the border between them: what is checked before it is known on the client side alone, what is
// checked after it includes the server's events and errors. Trees of TProbeWidget serve the show
// and hide tests, TRecWindow the refused creation and the sizes.
ZVL_USE_XVFB();
static ::testing::Environment* const AppEnv = ::testing::AddGlobalTestEnvironment(new apptest::AppEnvironment);

using namespace apptest;

namespace {

// Notes whether its parent's window was already mapped when it was shown.
class TProbeWidget : public TzvlWidget {
    using Base = TzvlWidget;

public:
    using TzvlWidget::TzvlWidget;
    void ShowTree() override
    {
        // Taken before the base call, so it records the state in which the parent asked for this
        // child.
        ParentMappedAtShow = GetParent() && GetParent()->IsMapped();
        Base::ShowTree();
    }
    void HideTree() override
    {
        // Thrown before the base call, so this widget keeps its window while siblings hidden
        // earlier have lost theirs.
        if (ThrowOnHide) throw std::runtime_error("hide failed");
        Base::HideTree();
    }
    // Starts as true so that a ShowTree that never ran fails the check for false.
    bool ParentMappedAtShow = true;
    bool ThrowOnHide = false;
};

TzvlWidget* MakeTree(int Children)
{
    auto* Top = New<TzvlWidget>(nullptr);
    Top->SetPosition(20, 20, 300, 200);
    // Steps of 3 keep even 20 children inside the parent: the last starts at 2 + 19 * 3 = 59 and
    // ends at 79.
    for (int I = 0; I < Children; ++I) New<TProbeWidget>(Top)->SetPosition(2 + I * 3, 2, 20, 10);
    return Top;
}

// A component of another class would come back as a null entry; MakeTree adds probes only.
std::vector<TProbeWidget*> ChildrenOf(TzvlWidget* W)
{
    std::vector<TProbeWidget*> L;
    for (int I = 0; I < W->ComponentCount(); ++I) L.push_back(dynamic_cast<TProbeWidget*>(W->Components(I)));
    return L;
}

bool ExistsOnServer(Window W)
{
    zvltest::XClient Probe;
    // Asking about a destroyed window raises an X error, and Xlib's default handler would end the
    // process.
    zvl::x11::TErrorTrap Trap(Probe.Dpy());
    XWindowAttributes A;
    return XGetWindowAttributes(Probe.Dpy(), W, &A) && !Trap.Failed();
}

std::vector<std::string> Logged;
void Capture(const std::string& Line) { Logged.push_back(Line); }

class WindowBook : public ::testing::Test {
protected:
    void TearDown() override
    {
        zvl::x11::SetDebugLogHook(nullptr);
        Settle();
    }
};

} // namespace

TEST_F(WindowBook, ChildrenAreShownBeforeTheirParentIsMappedAndEndUpViewable)
{
    TzvlWidget* Top = MakeTree(3);
    Top->ShowTree();
    Settle();
    EXPECT_TRUE(Top->IsMapped());
    zvltest::XClient Probe;
    for (TProbeWidget* C : ChildrenOf(Top)) {
        EXPECT_FALSE(C->ParentMappedAtShow);
        XWindowAttributes A;
        ASSERT_TRUE(XGetWindowAttributes(Probe.Dpy(), C->WinHandle(), &A));
        // IsViewable also needs every ancestor mapped, so it proves the parent's map came through
        // as well.
        EXPECT_EQ(A.map_state, IsViewable);
        // Size hints mean something to the window manager on top-level windows only.
        XSizeHints H;
        long Supplied = 0;
        EXPECT_FALSE(XGetWMNormalHints(Probe.Dpy(), C->WinHandle(), &H, &Supplied));
    }
    // A child added to the shown tree appears at once, its parent already mapped.
    auto* Late = New<TProbeWidget>(Top);
    EXPECT_TRUE(Late->ParentMappedAtShow);
    EXPECT_TRUE(Late->IsMapped());
    Free(Top);
}

TEST_F(WindowBook, HidingATreeDestroysItWithOneRequestWhateverItsSize)
{
    auto RequestsToHide = [](int Children) {
        TzvlWidget* Top = MakeTree(Children);
        Top->ShowTree();
        Settle();
        // Noted before hiding, since the widgets give up their handles then.
        std::vector<Window> Handles{Top->WinHandle()};
        for (TProbeWidget* C : ChildrenOf(Top)) Handles.push_back(C->WinHandle());
        // NextRequest is the number the next request will get, so the difference counts what
        // HideTree sent.
        const unsigned long Before = NextRequest(Dpy());
        Top->HideTree();
        const unsigned long Requests = NextRequest(Dpy()) - Before;
        Settle();
        for (Window W : Handles) {
            EXPECT_FALSE(ExistsOnServer(W));
            EXPECT_EQ(zvl::x11::FindWindowBySurvivingHandle(W), nullptr);
            EXPECT_EQ(zvl::x11::FindWindow(W), nullptr);
        }
        for (TProbeWidget* C : ChildrenOf(Top)) EXPECT_FALSE(C->HasNativeWindow());
        Free(Top);
        return Requests;
    };
    // The server destroys subwindows along with their parent. One request per child would make the
    // two counts differ by 18.
    EXPECT_EQ(RequestsToHide(2), RequestsToHide(20));
}

TEST_F(WindowBook, ChildrenLeftToAParentThatStaysAreDestroyedOneByOne)
{
    TzvlWidget* Top = MakeTree(2);
    Top->ShowTree();
    Settle();
    TProbeWidget* Hidden = ChildrenOf(Top)[0];
    TProbeWidget* Failing = ChildrenOf(Top)[1];
    const Window HiddenHandle = Hidden->WinHandle();
    Failing->ThrowOnHide = true;
    // Hidden goes first and Failing throws, so Top never destroys its own window and cannot take
    // Hidden's along. Hidden's window then needs a destroy request of its own.
    EXPECT_THROW(Top->HideTree(), std::runtime_error);
    Settle();
    EXPECT_TRUE(Top->HasNativeWindow());
    EXPECT_FALSE(Hidden->HasNativeWindow());
    EXPECT_FALSE(ExistsOnServer(HiddenHandle)) << "no orphan left in the parent that stayed";
    EXPECT_TRUE(ExistsOnServer(Failing->WinHandle()));
    // Freeing the tree must not run into the exception again.
    Failing->ThrowOnHide = false;
    Free(Top);
}

TEST_F(WindowBook, ARefusedCreationIsMatchedToItsRequestLaterAndForgotten)
{
    TRecWindow* P = ShowWindow(50, 60, 300, 200);
    {
        // Another program destroys the parent before we learn of it.
        zvltest::XClient Other;
        XDestroyWindow(Other.Dpy(), P->WinHandle());
        // Makes sure the server has destroyed the parent before our connection asks for a child in
        // it. The application has handled no event since and still takes P's handle as good.
        Other.Sync();
    }
    Logged.clear();
    zvl::x11::SetDebugLogHook(Capture);
    auto* C = New<TRecWindow>(P);
    C->SetParent(P);
    C->ResizeTo(40, 30);
    C->SetNativeVisible(true);  // nothing waits: the refusal comes later
    // Xlib picks window ids on the client side, so there is a handle even for a window the server
    // will refuse.
    const Window Refused = C->SurvivingHandle();
    ASSERT_NE(Refused, 0u);
    Settle();
    EXPECT_FALSE(C->HasNativeWindow());
    EXPECT_EQ(zvl::x11::FindWindowBySurvivingHandle(Refused), nullptr);
    ASSERT_FALSE(Logged.empty());
    // The error comes long after the call, so the log line must name the request it belongs to.
    EXPECT_NE(Logged[0].find("X_CreateWindow"), std::string::npos) << Logged[0];
    Free(P);
}

TEST_F(WindowBook, TheSizeIsKnownWithoutAskingAndStaleReportsAreIgnored)
{
    TRecWindow* W = ShowWindow(50, 60, 200, 100);
    TzvlCanvasBase* C = W->GetCanvas();
    auto Size = [&] {
        const TzvlRect R = C->QueryWindowRect();
        return std::pair(R.Width, R.Height);
    };
    EXPECT_EQ(Size(), std::pair(200, 100));
    // The number of the first request after this point, so it is older than the second resize
    // below.
    const unsigned long Stale = NextRequest(Dpy());
    W->ResizeTo(120, 60);
    W->ApplyGeometry();
    EXPECT_EQ(Size(), std::pair(120, 60)) << "what we asked for, before the server says so";
    W->ResizeTo(150, 70);
    W->ApplyGeometry();
    Settle();
    EXPECT_EQ(Size(), std::pair(150, 70));

    XEvent E{};
    E.xconfigure.type = ConfigureNotify;
    E.xconfigure.display = Dpy();
    E.xconfigure.window = E.xconfigure.event = W->WinHandle();
    // The size of the first resize. Were this report believed, the size would fall back from 150,
    // 70 to 120, 60.
    E.xconfigure.width = 120;
    E.xconfigure.height = 60;
    E.xconfigure.serial = Stale;  // made before the last resize
    Inject({E});
    Turn();
    EXPECT_EQ(Size(), std::pair(150, 70)) << "a report older than the last request";

    {
        zvltest::XClient Other;
        // A change made by someone else after our last request is news and has to be taken over.
        XResizeWindow(Other.Dpy(), W->WinHandle(), 90, 40);
        Other.Sync();
    }
    Settle();
    EXPECT_EQ(Size(), std::pair(90, 40)) << "what the server reported";
    Free(W);
}
