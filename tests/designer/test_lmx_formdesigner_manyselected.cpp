// Many selected widgets under real mouse and keyboard input on the private X
// server: a drag and the arrow keys move every one of them (the handles off
// the screen meanwhile) and the handles come back at the release where they
// belong, as dark as ever; a click on the bare form lets them all go.
#include "lmx_surfacetest.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>

// Selects the first few of 24 buttons, sends real input and checks that the toolkit and the X
// server agree on the result. Places records the starting points before the input; ExpectPlaced
// then compares every button with its start plus the total movement, and ExpectHandlesAtRest
// checks the handles once the button or key is up. Input is followed by settling, because windows
// are created, moved and destroyed through the server.
LMX_USE_SURFACE_APP();

namespace {

using stest::SurfaceTest;

// A window as the server reports it. The defaults stand for a window that does not exist, and
// equality covers all six fields at once.
struct TServerBox {
    bool Exists = false, Viewable = false;
    int X = 0, Y = 0, Width = 0, Height = 0;
    bool operator==(const TServerBox&) const = default;
};

class ManySelected : public SurfaceTest {
protected:
    // Six columns by four rows. Tests select at most 20, so the last four show that unselected
    // widgets stay put.
    static constexpr int Count = 24;

    void SetUp() override
    {
        SurfaceTest::SetUp();
        // Leaves room for the longest drag: the right edge reaches 370 + 212 + 50 = 632 and the
        // bottom 170 + 235 + 24 = 429.
        Form()->SetPosition(0, 0, 700, 450);
        // Index 7 is column 1, row 1, and so lands at 90, 70.
        for (int I = 0; I < Count; ++I)
            Records.push_back(Add(*ButtonClass, nullptr, "Button" + std::to_string(I + 1), 20 + (I % 6) * 70,
                                  20 + (I / 6) * 50, 50, 24));
        ShowAndFocus();
    }
    void SelectFirst(int N)
    {
        D->ClearSelection();
        for (int I = 0; I < N; ++I) Records[std::size_t(I)]->SetSelected(true);
        Settle();
    }
    TzvlWidget* W(int I) const { return Records[std::size_t(I)]->Widget.Get(); }
    // Asks the server rather than the toolkit. Pending requests are flushed and synced first, so
    // the answer includes every earlier move.
    TServerBox Box(zvl::x11::TNativeWindow Win)
    {
        TServerBox B;
        zvlApplication()->Flush();
        XSync(X11.Dpy(), False);
        if (!Win) return B;
        // Xlib's default handler ends the program when a window is gone. This one ignores the
        // error, so the call returns 0 and the window counts as missing.
        auto* Old = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        XWindowAttributes A;
        B.Exists = XGetWindowAttributes(X11.Dpy(), Win, &A) != 0;
        // Brings in any outstanding error while it is still ignored; only then is the old handler
        // put back.
        XSync(X11.Dpy(), False);
        XSetErrorHandler(Old);
        if (!B.Exists) return B;
        B.Viewable = A.map_state == IsViewable;
        B = {true, B.Viewable, A.x, A.y, A.width, A.height};
        return B;
    }
    // Every widget where the toolkit has it, and the server too.
    void ExpectPlaced(const std::vector<TPoint>& Start, TPoint Moved, int Selected)
    {
        for (int I = 0; I < Count; ++I) {
            SCOPED_TRACE(I);
            const TPoint By = I < Selected ? Moved : TPoint{0, 0};
            EXPECT_EQ((TPoint{W(I)->Left(), W(I)->Top()}), (TPoint{Start[std::size_t(I)].X + By.X, Start[std::size_t(I)].Y + By.Y}));
            const TServerBox B = Box(W(I)->WinHandle());
            EXPECT_EQ((TPoint{B.X, B.Y}), (TPoint{W(I)->Left(), W(I)->Top()}));
            EXPECT_EQ((TPoint{B.Width, B.Height}), (TPoint{W(I)->Width(), W(I)->Height()}));
        }
    }
    // The eight handles of every selected widget stand where they belong, shown.
    void ExpectHandlesAtRest(int Selected)
    {
        // Directions run clockwise from the top left, starting at 1, so 5 is the bottom right and
        // Dir - 1 is the index.
        const TzvlCursorShape Cursors[8] = {curCornerTopLeft,     curSizeNS, curCornerTopRight,   curSizeWE,
                                            curCornerBottomRight, curSizeNS, curCornerBottomLeft, curSizeWE};
        for (int I = 0; I < Selected; ++I) {
            TWidgetDesigner* R = Records[std::size_t(I)];
            const TzvlWidget* Wg = R->Widget.Get();
            for (int Dir = 1; Dir <= 8; ++Dir) {
                SCOPED_TRACE(::testing::Message() << "widget " << I << " handle " << Dir);
                TwgResizer* H = R->Handle(Dir);
                ASSERT_NE(H, nullptr);
                const TPoint At = lmx::HandlePlace(Dir, Wg->Left(), Wg->Top(), Wg->Width(), Wg->Height());
                EXPECT_EQ((TPoint{H->Left(), H->Top()}), At);
                ASSERT_TRUE(H->HasNativeWindow());
                EXPECT_EQ(Box(H->WinHandle()), (TServerBox{true, true, At.X, At.Y, 5, 5}));
                EXPECT_EQ(H->Cursor(), Cursors[Dir - 1]);
            }
            // Handles are 5 by 5 pixels: this samples the middle of one and the bottom left corner
            // of another, to see that they are really painted.
            EXPECT_TRUE(WaitForPixel(R->Handle(5), 2, 2, 0x404040));
            EXPECT_TRUE(WaitForPixel(R->Handle(1), 0, 4, 0x404040));
        }
        // The handles are components of the form, eight for each selected widget: 20 selected
        // gives 24 + 160 = 184. Handles left over from an earlier selection would raise the count.
        EXPECT_EQ(Form()->ComponentCount(), Count + 8 * Selected);
    }
    // Handles taken off the screen still exist as objects but have no native window, so that is
    // what is tested.
    bool HandlesOnScreen(int I) const
    {
        for (int Dir = 1; Dir <= 8; ++Dir)
            if (!Records[std::size_t(I)]->Handle(Dir)->HasNativeWindow()) return false;
        return true;
    }
    std::vector<TPoint> Places() const
    {
        std::vector<TPoint> P;
        for (int I = 0; I < Count; ++I) P.push_back({W(I)->Left(), W(I)->Top()});
        return P;
    }

    std::vector<TWidgetDesigner*> Records;
};

TEST_F(ManySelected, ADragMovesEverySelectedWidgetAndTheHandlesComeBackAtTheRelease)
{
    // A large selection gives up its handle windows during a drag and a small one keeps them.
    struct TCase {
        int Selected;
        bool HandlesDuringDrag;
    };
    for (const TCase C : {TCase{20, false}, TCase{3, true}}) {
        SCOPED_TRACE(::testing::Message() << C.Selected << " selected");
        // The case before has dragged some of the buttons away.
        for (int I = 0; I < Count; ++I) W(I)->SetPosition(20 + (I % 6) * 70, 20 + (I / 6) * 50, 50, 24);
        SelectFirst(C.Selected);
        const std::vector<TPoint> Start = Places();
        // Fixed before the drag, because the widget moves with the pointer. Each step below is the
        // whole distance from here, not from the step before.
        const TPoint From = OnScreen(W(0), 5, 5);
        MoveTo(W(0), 5, 5);
        Press();
        // The last step leaves the pressed widget's old place far behind:
        // the motion and the release still go to the pressed widget.
        for (const TPoint Step : {TPoint{7, 3}, TPoint{12, 5}, TPoint{212, 235}}) {
            zvltest::MovePointer(X11.Dpy(), From.X + Step.X, From.Y + Step.Y);
            Settle();
            ExpectPlaced(Start, Step, C.Selected);
            for (int I = 0; I < C.Selected; ++I) EXPECT_EQ(HandlesOnScreen(I), C.HandlesDuringDrag);
        }
        Release();
        ExpectPlaced(Start, {212, 235}, C.Selected);
        EXPECT_EQ(int(SelectedNames().size()), C.Selected);
        ExpectHandlesAtRest(C.Selected);
    }
}

TEST_F(ManySelected, ArrowKeysMoveAndResizeEverySelectedWidgetAndTheHandlesFollow)
{
    SelectFirst(20);
    const std::vector<TPoint> Start = Places();
    Key(XK_Right);
    Key(XK_Down);
    ExpectPlaced(Start, {1, 1}, 20);
    ExpectHandlesAtRest(20);
    // With Shift the same arrows change the size, 50 by 24 to 51 by 25, and the places stay as
    // they were.
    Key(XK_Right, zvltest::kmShift);
    Key(XK_Down, zvltest::kmShift);
    ExpectPlaced(Start, {1, 1}, 20);
    for (int I = 0; I < Count; ++I) {
        SCOPED_TRACE(I);
        const bool Grown = I < 20;
        EXPECT_EQ((TPoint{W(I)->Width(), W(I)->Height()}), (Grown ? TPoint{51, 25} : TPoint{50, 24}));
    }
    ExpectHandlesAtRest(20);

    // While the key is held the handles stay off the screen; its release brings them back.
    XAutoRepeatOff(X11.Dpy());
    // Auto-repeat is off so that holding the key moves the widgets by one pixel only. It is a
    // setting of the whole server, hence turned on again after the release.
    zvltest::PressKey(X11.Dpy(), XK_Left);
    Settle();
    for (int I = 0; I < 20; ++I) EXPECT_FALSE(HandlesOnScreen(I));
    zvltest::ReleaseKey(X11.Dpy(), XK_Left);
    Settle();
    XAutoRepeatOn(X11.Dpy());
    // Left undoes the earlier Right, 1 - 1 = 0, while the step down remains.
    ExpectPlaced(Start, {0, 1}, 20);
    ExpectHandlesAtRest(20);
}

TEST_F(ManySelected, AClickOnTheBareFormLetsThemAllGo)
{
    SelectFirst(20);
    // Collected before the click, as the handles cannot be asked for their windows once they are
    // gone.
    std::vector<zvl::x11::TNativeWindow> Handles;
    for (int I = 0; I < 20; ++I)
        for (int Dir = 1; Dir <= 8; ++Dir) Handles.push_back(Records[std::size_t(I)]->Handle(Dir)->WinHandle());
    // A bare spot: the buttons end at 420 across and 194 down.
    Click(Form(), 480, 290);
    EXPECT_TRUE(SelectedNames().empty());
    EXPECT_EQ(Form()->ComponentCount(), Count);
    // The windows must be destroyed on the server, not merely hidden.
    for (const zvl::x11::TNativeWindow H : Handles) EXPECT_FALSE(Box(H).Exists);
    for (int I = 0; I < Count; ++I) EXPECT_TRUE(Box(W(I)->WinHandle()).Viewable);
}

} // namespace
