// The splitter between plain widgets, driven by mouse messages without a
// display: finding the neighbour, the live resize within its limits,
// snapping, double clicks and the pointer shape.
#include "zvl_splitter.h"

#include "../core/zvl_widgettest.h"
#include "zvl_proptest.h"

// Builds a parent with a neighbour, a splitter and a filler, then drives the splitter by mouse
// messages and reads the sizes the parent's layout gives. A press finds the neighbour, moves
// resize it at once, and the release lets go of it. Test points are in the parent's coordinates
// and are converted at each send, because the bar moves under the pointer while it is dragged. A
// test that calls Build more than once must free Parent in between.
ZVL_NO_DISPLAY();

namespace {

using wtest::Mouse;
using wtest::Send;

// A parent of 400 x 300 holding, in this order, the neighbour, the bar and
// a widget taking the rest.
class Splitter : public ::testing::Test {
protected:
    // ASize is the neighbour's size along the dragged axis; the layout stretches it across the
    // other one. Snaps is not reset here, so it adds up over several calls within a test.
    void Build(TAlign AAlign, std::int32_t ASize, std::int32_t AParentWidth = 400)
    {
        Parent = New<TzvlWidget>(nullptr);
        Parent->SetPosition(0, 0, AParentWidth, 300);
        Side = New<TzvlWidget>(Parent);
        Side->SetPosition(0, 0, ASize, ASize);
        Side->SetAlign(AAlign);
        Bar = New<TzvlSplitter>(Parent);
        Bar->SetAlign(AAlign);
        // A new splitter is 8 wide and 100 high, which suits a vertical bar. One that lies across
        // the parent needs its 8 pixels as height.
        if (AAlign == alTop || AAlign == alBottom) Bar->SetPosition(0, 0, 400, 8);
        Rest = New<TzvlWidget>(Parent);
        Rest->SetAlign(alClient);
        // Settles the positions now, since Middle and the checks read them straight away.
        Parent->Relayout();
        Bar->OnSnap = [&](TObject* Sender, bool Closed) {
            EXPECT_EQ(Sender, Bar);
            EXPECT_TRUE(Closed);
            ++Snaps;
        };
    }
    void TearDown() override { Free(Parent); }

    // Pointer positions in the parent's coordinates, sent in the bar's own,
    // wherever the bar stands at that moment.
    TzvlMsgParams At(TPoint P, std::uint16_t Buttons, TShiftState Shift = {}) const
    {
        // For example, the point 194 in the parent is 44 in the bar while it stands at 150, but 4
        // once it has followed the drag to 190.
        return Mouse(P.X - Bar->Left(), P.Y - Bar->Top(), Buttons, Shift);
    }
    // Valid for the present layout. Tests keep the result as the fixed start of a drag and take it
    // again once the bar has moved for another reason.
    TPoint Middle() const { return TPoint{Bar->Left() + Bar->Width() / 2, Bar->Top() + Bar->Height() / 2}; }
    void Press(TPoint P) { Send(Bar, ZVL_MSG_MOUSEDOWN, At(P, 1)); }
    // The shift state carries the held left button, as a move during a real drag would.
    void MoveTo(TPoint P) { Send(Bar, ZVL_MSG_MOUSEMOVE, At(P, 1, {ssLeft})); }
    void Release(TPoint P) { Send(Bar, ZVL_MSG_MOUSEUP, At(P, 1)); }
    static TPoint Shifted(TPoint P, std::int32_t DX, std::int32_t DY) { return TPoint{P.X + DX, P.Y + DY}; }

    TzvlWidget* Parent = nullptr;
    TzvlWidget* Side = nullptr;
    TzvlSplitter* Bar = nullptr;
    TzvlWidget* Rest = nullptr;
    // Number of OnSnap calls; the handler also checks that each reports a collapse.
    int Snaps = 0;
};

TEST_F(Splitter, DraggingResizesTheNeighbourLiveBetweenItsLimits)
{
    Build(alLeft, 150);
    ASSERT_EQ(Bar->Left(), 150);
    const TPoint Start = Middle();
    Press(Start);
    EXPECT_EQ(Bar->Control(), Side);
    // The neighbour may grow until 30 pixels, the MinSize, are left for the rest: 400 - 30 - 158 +
    // 150 = 362.
    EXPECT_EQ(Bar->MaxSize(), 400 - 30 - (150 + 8) + 150);
    MoveTo(Shifted(Start, 40, 0));
    EXPECT_EQ(Side->Width(), 190);
    EXPECT_EQ(Bar->Left(), 190);  // the parent laid itself out again
    EXPECT_EQ(Rest->Left(), 198);
    MoveTo(Shifted(Start, 500, 0));
    EXPECT_EQ(Side->Width(), 362);
    // Sizes are counted from the press, not from the last move: 150 - 100 = 50, although the move
    // before had stopped at 362.
    MoveTo(Shifted(Start, -100, 0));
    EXPECT_EQ(Side->Width(), 50);
    EXPECT_EQ(Snaps, 0);
    // Down to MinSize the neighbour collapses (to the smallest width a
    // window takes).
    MoveTo(Shifted(Start, -125, 0));
    // 150 - 125 = 25 is not above MinSize, 30, so the wanted size becomes 0 and the snap is
    // reported during the move. The release must not report it again.
    EXPECT_EQ(Bar->NewSize(), 0);
    EXPECT_EQ(Side->Width(), Side->MinWidth());
    EXPECT_EQ(Snaps, 1);
    Release(Shifted(Start, -125, 0));
    EXPECT_EQ(Bar->Control(), nullptr);
    EXPECT_EQ(Side->Width(), Side->MinWidth());
}

TEST_F(Splitter, WithoutAutoSnapTheNeighbourStopsAtMinSize)
{
    Build(alLeft, 150);
    Bar->SetAutoSnap(false);
    const TPoint Start = Middle();
    Press(Start);
    MoveTo(Shifted(Start, -400, 0));
    Release(Shifted(Start, -400, 0));
    // 150 - 400 is far below zero; without snapping it is held at MinSize, 30.
    EXPECT_EQ(Side->Width(), 30);
    EXPECT_EQ(Snaps, 0);
}

TEST_F(Splitter, EachAlignResizesAlongItsOwnAxis)
{
    struct Case {
        TAlign Align;
        std::int32_t DX, DY;
    };
    // Forty pixels towards the rest of the parent, each time.
    const Case Cases[] = {{alLeft, 40, 0}, {alRight, -40, 0}, {alTop, 0, 40}, {alBottom, 0, -40}};
    // For right and bottom the neighbour lies behind the bar, so a negative movement makes it
    // grow. In each case it goes from 100 to 140 and keeps the parent's full size across.
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Align);
        Build(C.Align, 100);
        const bool Horizontal = C.Align == alLeft || C.Align == alRight;
        const TPoint Start = Middle();
        Press(Start);
        ASSERT_EQ(Bar->Control(), Side);
        MoveTo(Shifted(Start, C.DX, C.DY));
        Release(Shifted(Start, C.DX, C.DY));
        EXPECT_EQ(Horizontal ? Side->Width() : Side->Height(), 140);
        EXPECT_EQ(Horizontal ? Side->Height() : Side->Width(), Horizontal ? 300 : 400);
        Free(Parent);
        // Build makes a new parent on the next round; cleared so that TearDown does not free the
        // last one twice.
        Parent = nullptr;
    }
}

TEST_F(Splitter, ADoubleClickCollapsesAndALaterClickReopensAtMinSize)
{
    Build(alLeft, 150);
    const TPoint P = Middle();
    // Two clicks with no time between them count as a double click.
    wtest::Click(Bar, P.X - Bar->Left(), P.Y - Bar->Top());
    wtest::Click(Bar, P.X - Bar->Left(), P.Y - Bar->Top());
    EXPECT_EQ(Snaps, 1);
    EXPECT_EQ(Side->Width(), Side->MinWidth());
    // Lets the double-click time run out, so that the next click stands alone.
    wtest::Elapse(1000);
    // The collapse moved the bar, so its middle must be taken again. The click then opens the
    // neighbour at MinSize, not at its former 150, and reports no snap.
    const TPoint Q = Middle();
    wtest::Click(Bar, Q.X - Bar->Left(), Q.Y - Bar->Top());
    EXPECT_EQ(Side->Width(), 30);
    EXPECT_EQ(Snaps, 1);
}

TEST_F(Splitter, ACollapseWorksAfterCodeReopenedTheNeighbour)
{
    Build(alLeft, 150);
    TPoint Start = Middle();
    Press(Start);
    MoveTo(Shifted(Start, -200, 0));
    Release(Shifted(Start, -200, 0));
    ASSERT_EQ(Side->Width(), Side->MinWidth());
    // The neighbour is opened behind the splitter's back. The second drag must go by the size
    // found at the press, not by a remembered collapse, and therefore snaps and reports again.
    Side->SetWidth(150);
    Parent->Relayout();
    Start = Middle();
    Press(Start);
    MoveTo(Shifted(Start, -200, 0));
    EXPECT_EQ(Side->Width(), Side->MinWidth());
    Release(Shifted(Start, -200, 0));
    EXPECT_EQ(Snaps, 2);
}

TEST_F(Splitter, WithoutAVisibleEnabledNeighbourTheMouseDoesNothing)
{
    for (int Variant = 0; Variant < 3; ++Variant) {
        SCOPED_TRACE(Variant);
        Build(alLeft, 150);
        // Three ways to have no usable neighbour: it is hidden, it is disabled, or the bar's own
        // alignment names no side to look at.
        if (Variant == 0) Side->SetVisible(false);
        if (Variant == 1) Side->SetEnabled(false);
        if (Variant == 2) Bar->SetAlign(alClient);
        // Read after the variant is applied, as the size that neither the drag nor the double
        // click may change.
        const std::int32_t Width = Side->Width();
        const TPoint Start = Middle();
        Press(Start);
        EXPECT_EQ(Bar->Control(), nullptr);
        MoveTo(Shifted(Start, 60, 0));
        Release(Shifted(Start, 60, 0));
        wtest::Click(Bar, 2, 2);
        wtest::Click(Bar, 2, 2);
        EXPECT_EQ(Side->Width(), Width);
        EXPECT_EQ(Snaps, 0);
        // The pointer shape still changes.
        Send(Bar, ZVL_MSG_MOUSEENTER);
        EXPECT_EQ(Bar->Cursor(), curSizeWE);
        Free(Parent);
        Parent = nullptr;
        // Keeps these clicks from pairing with those of the next round.
        wtest::Elapse(1000);
    }
}

TEST_F(Splitter, ANarrowParentStillLetsTheNeighbourHaveMinSize)
{
    Build(alLeft, 40, 60);
    Bar->SetAutoSnap(false);
    const TPoint Start = Middle();
    Press(Start);
    // The limit worked out from the parent would be 22, below MinSize, so it is raised to 30. Both
    // limits are then equal, and the neighbour takes 30 whichever way the bar is dragged.
    EXPECT_EQ(Bar->MaxSize(), 30);  // 60 - 30 - 48 + 40 would be 22
    MoveTo(Shifted(Start, 100, 0));
    EXPECT_EQ(Side->Width(), 30);
    MoveTo(Shifted(Start, -100, 0));
    EXPECT_EQ(Side->Width(), 30);
}

TEST_F(Splitter, ThePointerShowsTheAxisAndTheDragKeepsIt)
{
    Build(alTop, 100);
    Send(Bar, ZVL_MSG_MOUSEENTER);
    EXPECT_TRUE(Bar->MouseInside());
    EXPECT_EQ(Bar->Cursor(), curSizeNS);
    Send(Bar, ZVL_MSG_MOUSEEXIT);
    EXPECT_FALSE(Bar->MouseInside());
    EXPECT_EQ(Bar->Cursor(), curDefault);
    Send(Bar, ZVL_MSG_MOUSEENTER);
    Press(Middle());
    // Leaving the bar during a drag must not reset the pointer shape, unlike the exit without a
    // press above.
    Send(Bar, ZVL_MSG_MOUSEEXIT);
    EXPECT_EQ(Bar->Cursor(), curSizeNS);
}

TEST(SplitterProps, PublishesItsListAndStartsAlignedLeft)
{
    proptest::ExpectPublishes(TzvlSplitter::StaticClassInfo(), {
                                                                   {"Align", "TAlign", alLeft},
                                                                   {"AutoSnap", "Boolean", 1},
                                                                   {"ColorGrabBar", "TzvlColor",
                                                                    static_cast<std::int32_t>(clGrabBar)},
                                                                   {"OnSnap", "TzvlSnapEvent", {}},
                                                               });
    auto* S = New<TzvlSplitter>(nullptr);
    EXPECT_EQ(S->Align(), alLeft);
    // The table only declares a default; a new instance shows that the constructor really sets the
    // same value.
    EXPECT_TRUE(zvl::GetPropInfo(S, "Align")->IsDefaultValue(S)) << "the declared default is the new splitter's";
    EXPECT_EQ(S->Width(), 8);
    EXPECT_EQ(S->Height(), 100);
    EXPECT_EQ(S->MinSize(), 30);
    EXPECT_EQ(S->OldSize(), -1);
    Free(S);
}

} // namespace
