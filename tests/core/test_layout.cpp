// Alignment and anchors when a container is resized, and the bounds rules
// that decide when geometry and OnResize happen at all.
#include "zvl_widgettest.h"

#include <string>
#include <vector>

ZVL_NO_DISPLAY();

using namespace wtest;

namespace {

// Packs the four geometry values into one rectangle, so that a single comparison covers position
// and size.
TzvlRect Bounds(const TzvlWidget* W) { return MakeRect(W->Left(), W->Top(), W->Width(), W->Height()); }

class LayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = New<TzvlForm>(nullptr);
        // The expected values below start from this 200 x 100 client area. It is set before a test
        // adds children, so anchored ones measure their size change from it.
        Form->SetPosition(0, 0, 200, 100);
    }
    void TearDown() override { Free(Form); }
    // Parents the child to the form first and sets its alignment afterwards. Of W and H only the
    // side that the alignment does not stretch survives: an alTop child of 10 x 30 keeps its
    // height of 30 and takes the form's width.
    TzvlWidget* Aligned(TAlign A, std::int32_t W, std::int32_t H)
    {
        TzvlWidget* C = MakeWidget(Form, 0, 0, W, H);
        C->SetAlign(A);
        return C;
    }
    TzvlForm* Form = nullptr;
};

// Top and bottom take their strips first, and the client gets what is left: it starts at 30 and is
// 300 - 30 - 20 = 250 high.
TEST_F(LayoutTest, AlignedChildrenStackInOwnerOrder)
{
    TzvlWidget* Panel = Aligned(alTop, 10, 30);
    TzvlWidget* Status = Aligned(alBottom, 10, 20);
    TzvlWidget* Memo = Aligned(alClient, 10, 10);
    Form->SetPosition(0, 0, 400, 300);
    EXPECT_EQ(Bounds(Panel), MakeRect(0, 0, 400, 30));
    EXPECT_EQ(Bounds(Status), MakeRect(0, 280, 400, 20));
    EXPECT_EQ(Bounds(Memo), MakeRect(0, 30, 400, 250));
}

// A client child takes the area free at its turn but does not use it up. Panel and Status, made
// later, are therefore placed as if it were absent and overlap it.
TEST_F(LayoutTest, AClientWidgetMadeFirstTakesTheWholeArea)
{
    TzvlWidget* Memo = Aligned(alClient, 10, 10);
    TzvlWidget* Panel = Aligned(alTop, 10, 30);
    TzvlWidget* Status = Aligned(alBottom, 10, 20);
    Form->SetPosition(0, 0, 400, 300);
    EXPECT_EQ(Bounds(Memo), MakeRect(0, 0, 400, 300));
    EXPECT_EQ(Bounds(Panel), MakeRect(0, 0, 400, 30));
    EXPECT_EQ(Bounds(Status), MakeRect(0, 280, 400, 20));
}

TEST_F(LayoutTest, SidesStackAndAnInvisibleWidgetTakesNoSpace)
{
    TzvlWidget* Top1 = Aligned(alTop, 10, 10);
    TzvlWidget* Gone = Aligned(alTop, 10, 15);
    // Hidden before the form is resized, so its 15 pixels are not counted and Top2 starts at 10
    // instead of 25.
    Gone->SetVisible(false);
    TzvlWidget* Top2 = Aligned(alTop, 10, 20);
    // The side children get the height left under the two visible top strips, 200 - 10 - 20 = 170.
    // Right starts at 300 - 40 = 260, and the client keeps 300 - 30 - 40 = 230 in width.
    TzvlWidget* Left = Aligned(alLeft, 30, 10);
    TzvlWidget* Right = Aligned(alRight, 40, 10);
    TzvlWidget* Rest = Aligned(alClient, 1, 1);
    Form->SetPosition(0, 0, 300, 200);
    EXPECT_EQ(Bounds(Top1), MakeRect(0, 0, 300, 10));
    EXPECT_EQ(Bounds(Top2), MakeRect(0, 10, 300, 20));
    EXPECT_EQ(Bounds(Left), MakeRect(0, 30, 30, 170));
    EXPECT_EQ(Bounds(Right), MakeRect(260, 30, 40, 170));
    EXPECT_EQ(Bounds(Rest), MakeRect(30, 30, 230, 170));
}

TEST_F(LayoutTest, AnchoredChildrenFollowTheSizeChange)
{
    struct TCase {
        const char* Name;
        TAnchors Anchors;
        TzvlRect Expected;  // from (10, 10, 50, 20) when the form grows by 5 x 5
    };
    // With a growth of 5, anRight alone moves the child by 5, while anLeft and anRight together
    // widen it by 5. With no anchor on an axis the child moves by half the growth, 5 / 2 = 2,
    // which gives 12.
    const std::vector<TCase> Cases = {
        {"left top", {anLeft, anTop}, MakeRect(10, 10, 50, 20)},
        {"right bottom", {anRight, anBottom}, MakeRect(15, 15, 50, 20)},
        {"left right top", {anLeft, anRight, anTop}, MakeRect(10, 10, 55, 20)},
        {"all four", {anLeft, anRight, anTop, anBottom}, MakeRect(10, 10, 55, 25)},
        {"none: half, truncated", {}, MakeRect(12, 12, 50, 20)},
    };
    std::vector<TzvlWidget*> W;
    for (const TCase& C : Cases) {
        W.push_back(MakeWidget(Form, 10, 10, 50, 20));
        W.back()->SetAnchors(C.Anchors);
    }
    Form->SetPosition(0, 0, 205, 105);
    for (std::size_t I = 0; I < Cases.size(); ++I) EXPECT_EQ(Bounds(W[I]), Cases[I].Expected) << Cases[I].Name;
    // Shrinking must undo the growth exactly. Truncation turns -5 / 2 into -2, so 12 returns to
    // 10; rounding down to -3 would let the child drift to 9.
    Form->SetPosition(0, 0, 200, 100);  // and back
    for (TzvlWidget* C : W) EXPECT_EQ(Bounds(C), MakeRect(10, 10, 50, 20));
}

TEST_F(LayoutTest, ANativeResizeAlignsOnceAndIsNotAppliedAgainByALaterMove)
{
    TzvlWidget* Corner = MakeWidget(Form, 150, 80, 20, 10);
    Corner->SetAnchors({anRight, anBottom});
    int Resizes = 0;
    Form->OnResize = [&](TObject*) { ++Resizes; };
    // The new size arrives as a message here instead of through SetPosition. The form grows by 100
    // x 50, which takes the corner from (150, 80) to (250, 130).
    Send(Form, ZVL_MSG_RESIZE, Rect(0, 0, 300, 150));
    EXPECT_EQ(Bounds(Corner), MakeRect(250, 130, 20, 10));
    EXPECT_EQ(Resizes, 1);
    // The form must already have taken over 300 x 150 from the message. If it still held 200 x
    // 100, this call would apply the growth again and push the corner to (350, 180).
    Form->SetPosition(40, 40, 300, 150);  // a move only
    EXPECT_EQ(Bounds(Corner), MakeRect(250, 130, 20, 10));
    EXPECT_EQ(Resizes, 1);
}

TEST_F(LayoutTest, UnchangedBoundsDoNothingAndAMoveDoesNotRealign)
{
    TzvlWidget* Client = Aligned(alClient, 10, 10);
    Form->SetPosition(0, 0, 200, 100);
    int Resizes = 0;
    Form->OnResize = [&](TObject*) { ++Resizes; };
    Form->SetPosition(0, 0, 200, 100);
    EXPECT_EQ(Resizes, 0);
    // The odd position serves as a marker: any realignment of the form would overwrite it. It
    // survives the move to (30, 30) and disappears once the width changes to 210.
    Client->SetPosition(5, 5, 10, 10);  // moved away by hand
    Form->SetPosition(30, 30, 200, 100);
    EXPECT_EQ(Bounds(Client), MakeRect(5, 5, 10, 10));
    EXPECT_EQ(Resizes, 0);
    Form->SetPosition(30, 30, 210, 100);
    EXPECT_EQ(Bounds(Client), MakeRect(0, 0, 210, 100));
    EXPECT_EQ(Resizes, 1);
}

// The form is not resized here, so SetAlign itself has to trigger the layout: left becomes 200 -
// 20 = 180 and the height is stretched to 100.
TEST_F(LayoutTest, ChangingAlignLaysTheParentOutAgain)
{
    TzvlWidget* W = MakeWidget(Form, 7, 7, 20, 20);
    W->SetAlign(alRight);
    EXPECT_EQ(Bounds(W), MakeRect(180, 0, 20, 100));
}

} // namespace
