// The design-time record of a widget and its resize handles on the private
// X server: where the handles stand and how they look, what selection does
// and does not change, resizing by dragging each handle with real input, and
// handles freed exactly once whoever goes first.
#include "lmx_surfacetest.h"

LMX_USE_SURFACE_APP();

namespace {

using stest::SurfaceTest;

using HandleTest = SurfaceTest;

TEST_F(HandleTest, EightDarkHandlesStandAroundTheSelectedWidgetAndGoWithTheSelection)
{
    TWidgetDesigner* R = Add(*ButtonClass, nullptr, "Button1", 10, 20, 100, 40);
    TzvlWidget* W = R->Widget.Get();
    ShowAndFocus();
    const int Before = Form()->ComponentCount();
    R->SetSelected(true);
    const TPoint Expected[8] = {{8, 18}, {58, 18}, {107, 18}, {107, 38}, {107, 57}, {58, 57}, {8, 57}, {8, 38}};
    const TzvlCursorShape Cursors[8] = {curCornerTopLeft,     curSizeNS, curCornerTopRight,   curSizeWE,
                                        curCornerBottomRight, curSizeNS, curCornerBottomLeft, curSizeWE};
    for (int D = 1; D <= 8; ++D) {
        SCOPED_TRACE(D);
        TwgResizer* H = R->Handle(D);
        ASSERT_NE(H, nullptr);
        EXPECT_EQ(H->GetParent(), Form());
        EXPECT_EQ((TPoint{H->Left(), H->Top()}), Expected[D - 1]);
        EXPECT_EQ(H->Width(), 5);
        EXPECT_EQ(H->Height(), 5);
        EXPECT_EQ(H->Cursor(), Cursors[D - 1]);
        EXPECT_FALSE(H->HasDesignHook());
        EXPECT_TRUE(WaitForPixel(H, 2, 2, 0x404040));
        EXPECT_TRUE(WaitForPixel(H, 0, 4, 0x404040)) << "no frame";
    }
    EXPECT_EQ(Form()->ComponentCount(), Before + 8);
    EXPECT_EQ(W->Cursor(), curMove);

    // Selecting again changes nothing but the rename target.
    TwgResizer* First = R->Handle(1);
    RenameTarget = nullptr;
    R->SetSelected(true);
    EXPECT_EQ(RenameTarget.Get(), Form());
    EXPECT_EQ(R->Handle(1), First);
    EXPECT_EQ(Form()->ComponentCount(), Before + 8);

    R->SetSelected(false);
    EXPECT_EQ(Form()->ComponentCount(), Before);
    for (int D = 1; D <= 8; ++D) EXPECT_EQ(R->Handle(D), nullptr);
    EXPECT_EQ(W->Cursor(), curDefault);
}

TEST_F(HandleTest, NothingChangesWhileTheDesignerIsNotReady)
{
    TWidgetDesigner* R = Add(*ButtonClass, nullptr, "Button1", 10, 20, 100, 40);
    // A controller with nothing loaded yet.
    Controller = std::make_unique<TMainDesigner>();
    RenameTarget = nullptr;
    R->SetSelected(true);
    EXPECT_FALSE(R->Selected);
    EXPECT_EQ(R->Handle(1), nullptr);
    EXPECT_FALSE(RenameTarget);
}

struct TDragCase {
    std::int32_t Direction, Grid;
    std::vector<TPoint> Steps;  // pointer offsets from the press, in order
    std::int32_t L, T, W, H;    // the widget afterwards, from 60, 60, 100 x 40
};

TEST_F(HandleTest, DraggingAHandleResizesItsWidgetInEachDirectionWithGridSnapping)
{
    const std::vector<TDragCase> Cases = {
        {1, 0, {{6, 4}}, 66, 64, 94, 36},
        {2, 0, {{6, 4}}, 60, 64, 100, 36},
        {3, 0, {{6, 4}}, 60, 64, 106, 36},
        {4, 0, {{6, 4}}, 60, 60, 106, 40},
        {5, 0, {{6, 4}}, 60, 60, 106, 44},
        {6, 0, {{6, 4}}, 60, 60, 100, 44},
        {7, 0, {{6, 4}}, 66, 60, 94, 44},
        {8, 0, {{6, 4}}, 66, 60, 94, 40},
        // Cut toward zero: +7 gives +4, -5 gives -4; the rest waits in the pointer.
        {5, 4, {{3, 0}, {7, -5}}, 60, 60, 104, 36},
        {1, 4, {{-7, 9}}, 56, 68, 104, 32},
        {8, 1, {{-3, 0}}, 57, 60, 103, 40},
    };
    TWidgetDesigner* R = Add(*ButtonClass, nullptr, "Button1", 60, 60, 100, 40);
    TWidgetDesigner* Other = Add(*ButtonClass, nullptr, "Button2", 200, 200, 50, 20);
    TzvlWidget* W = R->Widget.Get();
    ShowAndFocus();
    for (const TDragCase& C : Cases) {
        SCOPED_TRACE("direction " + std::to_string(C.Direction) + ", grid " + std::to_string(C.Grid));
        SetGrid(C.Grid);
        D->ClearSelection();
        W->SetPosition(60, 60, 100, 40);
        R->SetSelected(true);
        Other->SetSelected(true);
        Settle();
        const int Refreshes = Inspector.Refreshes;
        Drag(R->Handle(C.Direction), {2, 2}, C.Steps);
        EXPECT_EQ((std::vector<std::int32_t>{W->Left(), W->Top(), W->Width(), W->Height()}),
                  (std::vector<std::int32_t>{C.L, C.T, C.W, C.H}));
        EXPECT_EQ(W->GetHint(), "Button1 (TzvlButton : L=" + std::to_string(C.L) + " T=" + std::to_string(C.T) +
                                    " W=" + std::to_string(C.W) + " H=" + std::to_string(C.H) + ") ");
        const TPoint Corner = lmx::HandlePlace(C.Direction, C.L, C.T, C.W, C.H);
        TwgResizer* H = R->Handle(C.Direction);
        EXPECT_EQ((TPoint{H->Left(), H->Top()}), Corner) << "the handle follows its edge";
        EXPECT_FALSE(H->Dragging);
        EXPECT_GT(Inspector.Refreshes, Refreshes);
        EXPECT_EQ(Other->Widget->Width(), 50) << "a handle resizes only its own widget";
    }
}

TEST_F(HandleTest, MovingOverAHandleWithoutTheLeftButtonDoesNothing)
{
    TWidgetDesigner* R = Add(*ButtonClass, nullptr, "Button1", 60, 60, 100, 40);
    R->SetSelected(true);
    TwgResizer* H = R->Handle(5);
    H->ProcessMouseMove(10, 10, 1, {});
    EXPECT_EQ(R->Widget->Width(), 100) << "not dragging";
    H->ProcessLeftMouseDown(2, 2, {});
    H->ProcessMouseMove(10, 10, 0, {});
    H->ProcessMouseMove(10, 10, 4, {});
    EXPECT_EQ(R->Widget->Width(), 100) << "no left button";
    H->ProcessMouseMove(10, 10, 1, {});
    EXPECT_EQ(R->Widget->Width(), 108);
    H->ProcessLeftMouseUp(10, 10, {});
}

TEST_F(HandleTest, AHandleIsFreedOnceWhicheverOfRecordAndParentGoesFirst)
{
    TWidgetDesigner* Panel = Add(*PanelClass, nullptr, "Panel1", 10, 10, 200, 150);
    TWidgetDesigner* Inner = Add(*ButtonClass, Panel->Widget.Get(), "Button1", 20, 20, 80, 24);
    TWidgetDesigner* Outer = Add(*ButtonClass, nullptr, "Button2", 220, 20, 60, 24);
    ShowAndFocus();
    Inner->SetSelected(true);
    Outer->SetSelected(true);
    ASSERT_EQ(Inner->Handle(1)->GetParent(), Panel->Widget.Get());

    // The parent takes the inner handles with it; the record then frees none twice.
    Free(Panel->Widget.Get());
    for (int D = 1; D <= 8; ++D) EXPECT_EQ(Inner->Handle(D), nullptr);
    EXPECT_FALSE(Inner->Widget);
    // The outer record goes first: its handles leave the form.
    const int Before = Form()->ComponentCount();
    D->ClearSelection();
    EXPECT_EQ(Form()->ComponentCount(), Before - 8);
    Outer->SetSelected(true);
    Controller.reset();  // it holds the form as selected
    D.reset();  // records, then the form: run under the sanitizers
    Settle();
}

} // namespace
