// The grid's own behaviour on the private X server: navigation keys and
// scrolling, the wheels, header-border resizing and header clicks, the
// scroll-bar decisions, focus notifications and what the cells are painted
// with. A string grid stands in for "a grid with data"; the bare base grid
// shows its test pattern.
#include "zvl_gridtest.h"

#include "zvl_colors.h"
#include "zvl_keys.h"
#include "zvl_menu.h"
#include "zvl_popupwindow.h"

#include <string>
#include <utility>
#include <vector>

ZVL_USE_XVFB();
static ::testing::Environment* const AppEnv = ::testing::AddGlobalTestEnvironment(new gridtest::AppEnvironment);

namespace {

struct TFocusLog {
    std::vector<std::string> Events;
    void Attach(TzvlBaseGrid* G)
    {
        G->OnFocusChange = [this](TObject*, std::int32_t R, std::int32_t C) {
            Events.push_back("focus " + std::to_string(R) + "," + std::to_string(C));
        };
        G->OnRowChange = [this](TObject*, std::int32_t R) { Events.push_back("row " + std::to_string(R)); };
    }
};

class BaseGrid : public gridtest::GridFixture<TzvlStringGrid> {
protected:
    // Columns of equal width and rows of data.
    void Fill(std::int32_t Cols, std::int32_t Rows, std::int32_t ColWidth = 60)
    {
        Grid->SetDefaultColWidth(ColWidth);
        Grid->SetColumnCount(Cols);
        Grid->SetRowCount(Rows);
    }
    // The focus column lies wholly in the view.
    void ExpectFocusColumnInView()
    {
        EXPECT_LE(Grid->FirstCol(), Grid->FocusCol());
        std::int32_t Sum = 0;
        for (std::int32_t C = Grid->FirstCol(); C <= Grid->FocusCol(); ++C) Sum += Grid->GetColumnWidth(C);
        EXPECT_LE(Sum, Grid->VisibleDataWidth());
    }
    void ExpectFocusRowInView()
    {
        EXPECT_GE(Grid->FocusRow(), Grid->TopRow());
        EXPECT_LT(Grid->FocusRow(), Grid->TopRow() + Grid->VisibleRows());
    }
};

TEST_F(BaseGrid, RealKeysMoveTheFocusCellAndScrollItIntoView)
{
    Fill(10, 100);
    TFocusLog Log;
    Log.Attach(Grid);
    Show();
    // Taking the focus puts it on the first cell.
    ASSERT_EQ(Grid->FocusRow(), 0);
    ASSERT_EQ(Grid->FocusCol(), 0);
    ASSERT_TRUE(Grid->VScrollBar()->Visible());
    ASSERT_TRUE(Grid->HScrollBar()->Visible());
    const std::int32_t V = Grid->VisibleRows();

    struct Step {
        unsigned long Key;
        std::int32_t Row, Col;
    };
    const Step Steps[] = {
        {XK_Up, 0, 0},          // already on the first row
        {XK_Down, 1, 0},
        {XK_Next, 1 + V, 0},    // a page further: the view follows
        {XK_End, 1 + V, 9},     // along the row to the last column
        {XK_Left, 1 + V, 8},
        {XK_Home, 1 + V, 0},
        {XK_Right, 1 + V, 1},
        {XK_Prior, 1, 1},
        {XK_Prior, 0, 1},       // not past the first row
    };
    for (const Step& S : Steps) {
        SCOPED_TRACE(XKeysymToString(S.Key));
        zvltest::TapKey(Client.Dpy(), S.Key);
        ASSERT_TRUE(Until([&] { return Grid->FocusRow() == S.Row && Grid->FocusCol() == S.Col; }));
        ExpectFocusRowInView();
        ExpectFocusColumnInView();
        EXPECT_EQ(Grid->VScrollBar()->Position(), Grid->TopRow());
    }
    EXPECT_EQ(Grid->TopRow(), 0);
    EXPECT_EQ(Grid->FirstCol(), 0);
    // One notification per move, the focus before the row; the first is from taking the focus.
    const std::vector<std::string> Expected = {"focus 0,0", "row 0", "focus 1,0", "row 1",  "focus " + std::to_string(1 + V) + ",0",
                                               "row " + std::to_string(1 + V), "focus " + std::to_string(1 + V) + ",9",
                                               "focus " + std::to_string(1 + V) + ",8", "focus " + std::to_string(1 + V) + ",0",
                                               "focus " + std::to_string(1 + V) + ",1", "focus 1,1", "row 1",
                                               "focus 0,1", "row 0"};
    EXPECT_EQ(Log.Events, Expected);
}

TEST_F(BaseGrid, WithRowSelectHomeAndEndMoveAlongTheColumnAndRightScrollsByAColumn)
{
    Fill(10, 50);
    Grid->SetRowSelect(true);
    TFocusLog Log;
    Show();
    Log.Attach(Grid);
    SendKey(kcEnd);
    EXPECT_EQ(Grid->FocusRow(), 49);
    ExpectFocusRowInView();
    EXPECT_EQ(Grid->TopRow(), 50 - Grid->VisibleRows());
    SendKey(kcHome);
    EXPECT_EQ(Grid->FocusRow(), 0);
    EXPECT_EQ(Grid->TopRow(), 0);
    // Column moves report nothing while whole rows are selected.
    Log.Events.clear();
    for (int I = 1; I <= 3; ++I) {
        SendKey(kcRight);
        EXPECT_EQ(Grid->FirstCol(), I);
        ExpectFocusColumnInView();
    }
    SendKey(kcLeft);
    EXPECT_EQ(Grid->FirstCol(), 2);
    EXPECT_TRUE(Log.Events.empty());
}

TEST_F(BaseGrid, WithRowSelectRightNeverLeavesTheFocusPastTheLastColumn)
{
    Fill(3, 5);  // 180 pixels: every column fits
    Grid->SetRowSelect(true);
    Show();
    for (int I = 0; I < 4; ++I) {
        SendKey(kcRight);
        EXPECT_LE(Grid->FocusCol(), 2);
        EXPECT_EQ(Grid->FirstCol(), 0);
    }
}

TEST_F(BaseGrid, ARightClickBelowTheHeaderOpensThePopupMenu)
{
    Fill(3, 5);
    auto* Menu = New<TzvlPopupMenu>(Form);
    Menu->AddItem("Copy", "", nullptr);
    Grid->SetPopupMenu(Menu);
    Show();
    // The header (and the pixel below it) keeps the menu closed.
    SendMouse(ZVL_MSG_MOUSEUP, 50, 27, 3);
    EXPECT_EQ(zvl::OpenPopupCount(), 0);
    SendMouse(ZVL_MSG_MOUSEUP, 50, 60, 3);
    EXPECT_EQ(zvl::OpenPopupCount(), 1);
    CloseAllPopups();
    Free(Menu);
    EXPECT_EQ(Grid->PopupMenu(), nullptr);
}

TEST_F(BaseGrid, AutoHeightSnapsToWholeRows)
{
    Fill(2, 50);
    // Frame 2 at the bottom, header 24 and the horizontal bar's room.
    const std::int32_t Extra = 24 + Grid->HScrollBar()->Height();
    for (std::int32_t H : {300, 311, 95}) {
        Grid->SetAutoHeight(false);
        Grid->SetHeight(H);
        Grid->SetAutoHeight(true);
        EXPECT_EQ(Grid->Height(), 20 * ((H - 4 - Extra) / 20) + Extra + 4 + 1) << H;
    }
    // Aligned to the bottom, the bottom edge stays where it was.
    Grid->SetAutoHeight(false);
    Grid->SetAlign(alBottom);
    Grid->SetHeight(311);
    const std::int32_t Bottom = Grid->Top() + Grid->Height();
    Grid->SetAutoHeight(true);
    EXPECT_EQ(Grid->Top() + Grid->Height(), Bottom);
}

TEST_F(BaseGrid, NavigationKeysAreConsumedEvenWhenNothingMoves)
{
    Show();
    int FormKeys = 0;
    Form->OnKeyPress = [&](TObject*, TzvlKeyCode&, TShiftState&, bool&) { ++FormKeys; };
    TFocusLog Log;
    Log.Attach(Grid);
    const TzvlKeyCode Keys[] = {kcUp, kcDown, kcLeft, kcRight, kcPgUp, kcPgDn, kcHome, kcEnd};
    // No rows and no columns, then a single cell.
    for (int Cells : {0, 1}) {
        Fill(Cells, Cells);
        for (TzvlKeyCode K : Keys) SendKey(K);
        EXPECT_EQ(FormKeys, 0);
        SendKey(TzvlKeyCode('x'));
        EXPECT_EQ(FormKeys, 1);
        FormKeys = 0;
    }
    // Clicks on an empty grid select nothing either.
    Fill(0, 0);
    SendMouse(ZVL_MSG_MOUSEDOWN, 50, 50, 1);
    SendMouse(ZVL_MSG_MOUSEUP, 50, 50, 1);
    EXPECT_EQ(Grid->FocusRow(), -1);
    EXPECT_TRUE(Log.Events.empty());
}

TEST_F(BaseGrid, RealWheelScrollsThreeRowsANotchWithinTheRows)
{
    Fill(3, 100);
    Show();
    const std::int32_t Last = 100 - Grid->VisibleRows();
    PointAt(100, 100);
    zvltest::ClickButton(Client.Dpy(), 5);
    ASSERT_TRUE(Until([&] { return Grid->TopRow() == 3; }));
    EXPECT_EQ(Grid->VScrollBar()->Position(), 3);
    for (int I = 0; I < 40; ++I) zvltest::ClickButton(Client.Dpy(), 5);
    ASSERT_TRUE(Until([&] { return Grid->TopRow() == Last; }));
    for (int I = 0; I < 40; ++I) zvltest::ClickButton(Client.Dpy(), 4);
    ASSERT_TRUE(Until([&] { return Grid->TopRow() == 0; }));
    // The focus stays where it was.
    EXPECT_EQ(Grid->FocusRow(), 0);
}

TEST_F(BaseGrid, WheelScrollsSidewaysWhenOnlyTheHorizontalBarShows)
{
    Fill(10, 2);
    Show();
    ASSERT_TRUE(Grid->HScrollBar()->Visible());
    ASSERT_FALSE(Grid->VScrollBar()->Visible());
    SendMouse(ZVL_MSG_SCROLL, 100, 100, 0, 2);
    EXPECT_EQ(Grid->FirstCol(), 2);
    EXPECT_EQ(Grid->TopRow(), 0);
    SendMouse(ZVL_MSG_HSCROLL, 100, 100, 0, 50);
    EXPECT_EQ(Grid->FirstCol(), 9);
    SendMouse(ZVL_MSG_HSCROLL, 100, 100, 0, -50);
    EXPECT_EQ(Grid->FirstCol(), 0);
    // Smooth scrolling moves by pixels instead, never below 0.
    Grid->SetOptions(TzvlGridOptions{go_SmoothScroll});
    SendMouse(ZVL_MSG_HSCROLL, 100, 100, 0, 2);
    EXPECT_EQ(Grid->HorizontalOffset(), 40);
    SendMouse(ZVL_MSG_HSCROLL, 100, 100, 0, -5);
    EXPECT_EQ(Grid->HorizontalOffset(), 0);
}

TEST_F(BaseGrid, DraggingAHeaderBorderResizesTheColumnLiveDownToOnePixel)
{
    Fill(5, 5);
    std::vector<std::int32_t> Clicks;
    Grid->OnHeaderClick = [&](TObject*, std::int32_t C) { Clicks.push_back(C); };
    Show();
    // Column 0's right border lies at the frame (2) plus its width.
    const std::int32_t Border = 2 + 60;
    PointAt(Border + 3, 12);
    ASSERT_TRUE(Until([&] { return Grid->Cursor() == curSizeWE; }));
    zvltest::PressButton(Client.Dpy(), 1);
    PointAt(Border + 33, 12);
    ASSERT_TRUE(Until([&] { return Grid->GetColumnWidth(0) == 90; }));
    // Further left than the column is wide.
    PointAt(Border - 100, 12);
    ASSERT_TRUE(Until([&] { return Grid->GetColumnWidth(0) == 1; }));
    zvltest::ReleaseButton(Client.Dpy(), 1);
    Settle();
    EXPECT_TRUE(Clicks.empty());
    EXPECT_EQ(Grid->Cursor(), curDefault);
    EXPECT_EQ(Grid->GetColumnWidth(1), 60);
    EXPECT_EQ(Grid->FocusRow(), 0);
}

TEST_F(BaseGrid, AHeaderReleaseAwayFromABorderClicksTheColumnUnderIt)
{
    Fill(5, 5);
    std::vector<std::int32_t> Clicks;
    Grid->OnHeaderClick = [&](TObject*, std::int32_t C) { Clicks.push_back(C); };
    Show();
    // Borders at 62, 122, 182. A release up to 4 pixels right of a border still counts for its column.
    const std::pair<std::int32_t, std::int32_t> Cases[] = {{30, 0}, {100, 1}, {65, 0}, {127, 2}, {390, -1}};
    for (auto [ReleaseX, Col] : Cases) {
        SendMouse(ZVL_MSG_MOUSEDOWN, 100, 12, 1);
        SendMouse(ZVL_MSG_MOUSEUP, ReleaseX, 12, 1);
    }
    EXPECT_EQ(Clicks, (std::vector<std::int32_t>{0, 1, 0, 2}));
    EXPECT_EQ(Grid->GetColumnWidth(0), 60);
}

TEST_F(BaseGrid, AClickMovesTheFocusUnlessTheCellIsVetoed)
{
    Fill(5, 20);
    Grid->OnCanSelectCell = [](TObject*, std::int32_t R, std::int32_t C, bool& Can) { Can = !(R == 2 && C == 1); };
    Show();
    // Row r starts at frame 2 + header 25 + 20 r; column c at 2 + 60 c.
    SendMouse(ZVL_MSG_MOUSEDOWN, 2 + 60 * 3 + 10, 27 + 20 * 4 + 5, 1);
    EXPECT_EQ(Grid->FocusCol(), 3);
    EXPECT_EQ(Grid->FocusRow(), 4);
    SendMouse(ZVL_MSG_MOUSEDOWN, 2 + 60 * 1 + 10, 27 + 20 * 2 + 5, 1);
    EXPECT_EQ(Grid->FocusCol(), 3);
    EXPECT_EQ(Grid->FocusRow(), 4);
    // Right of the last column the column stays.
    SendMouse(ZVL_MSG_MOUSEDOWN, 380, 27 + 20 * 7 + 5, 1);
    EXPECT_EQ(Grid->FocusCol(), 3);
    EXPECT_EQ(Grid->FocusRow(), 7);
}

TEST_F(BaseGrid, ScrollBarsShowWhenTheirContentDoesNotFit)
{
    Show();
    const std::int32_t HBar = Grid->HScrollBar()->Height();
    // Client height 296 less the header row (25) holds 13 rows; fewer with the horizontal bar.
    const std::int32_t RowsFit = 13, RowsFitWithBar = (271 - HBar) / 20;
    ASSERT_LT(RowsFitWithBar, RowsFit);
    struct Case {
        TzvlScrollStyle Style;
        std::int32_t Rows, ColWidth;
        bool V, H;
    };
    const Case Cases[] = {
        {ssAutoBoth, RowsFit, 70, false, false},
        {ssAutoBoth, RowsFit + 1, 70, true, false},
        {ssAutoBoth, RowsFitWithBar, 90, false, true},
        {ssAutoBoth, RowsFit, 90, true, true},  // the horizontal bar takes the last row's room
        {ssHorizontal, 100, 90, false, true},
        {ssVertical, 100, 90, true, false},
        {ssBothVisible, 1, 10, true, true},
        {ssVertiVisible, 1, 10, true, false},
        {ssNone, 100, 90, false, false},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(::testing::Message() << C.Style << " rows " << C.Rows << " width " << C.ColWidth);
        Grid->SetScrollBarStyle(C.Style);
        Grid->BeginUpdate();
        Fill(5, C.Rows, C.ColWidth);
        for (std::int32_t I = 0; I < 5; ++I) Grid->SetColumnWidth(I, C.ColWidth);
        Grid->EndUpdate();
        EXPECT_EQ(Grid->VScrollBar()->Visible(), C.V);
        EXPECT_EQ(Grid->HScrollBar()->Visible(), C.H);
        if (C.V) {
            EXPECT_EQ(Grid->VScrollBar()->Max(), std::max(C.Rows - Grid->VisibleRows(), 0));
            EXPECT_EQ(Grid->VScrollBar()->Height(), 296 - (C.H ? HBar : 0));
            EXPECT_EQ(Grid->VScrollBar()->Left() + Grid->VScrollBar()->Width(), 398);
        }
        if (C.H) {
            EXPECT_EQ(Grid->HScrollBar()->Top() + HBar, 298);
        }
    }
}

TEST_F(BaseGrid, FittingRowsResetTheFirstRow)
{
    Fill(2, 100);
    Show();
    Grid->SetTopRow(40);
    ASSERT_EQ(Grid->TopRow(), 40);
    Grid->SetRowCount(5);
    EXPECT_FALSE(Grid->VScrollBar()->Visible());
    EXPECT_EQ(Grid->TopRow(), 0);
}

TEST_F(BaseGrid, TopRowAndRowHeightAreKeptInRange)
{
    Fill(2, 100);
    Show();
    const std::int32_t Last = 100 - Grid->VisibleRows();
    const std::pair<std::int32_t, std::int32_t> TopRows[] = {{-5, 0}, {10, 10}, {1000, Last}, {Last + 1, Last}};
    for (auto [Set, Want] : TopRows) {
        Grid->SetTopRow(Set);
        EXPECT_EQ(Grid->TopRow(), Want) << Set;
    }
    for (std::int32_t H : {0, -3}) {
        Grid->SetDefaultRowHeight(H);
        EXPECT_EQ(Grid->DefaultRowHeight(), 1);
        // Everything that divides by the height still works.
        EXPECT_GT(Grid->VisibleRows(), 0);
        Grid->Redraw();
        SendMouse(ZVL_MSG_MOUSEDOWN, 30, 100, 1);
        SendMouse(ZVL_MSG_MOUSEUP, 30, 100, 1);
    }
}

TEST_F(BaseGrid, FocusNotificationsFollowTheFocusFromCode)
{
    Fill(5, 20);
    TFocusLog Log;
    Log.Attach(Grid);
    Grid->SetFocusRow(3);
    Grid->SetFocusCol(2);
    Grid->SetRowSelect(true);
    Grid->SetFocusCol(4);
    Grid->SetFocusRow(99);  // clamped to the last row
    Grid->SetFocusCol(-7);
    EXPECT_EQ(Log.Events,
              (std::vector<std::string>{"focus 3,0", "row 3", "focus 3,2", "focus 19,4", "row 19"}));
    EXPECT_EQ(Grid->FocusCol(), 0);
}

TEST_F(BaseGrid, SelectedRowsAreFilledWhileOnlyTheFocusCellIsMarkedSelected)
{
    Fill(4, 6);
    Grid->SetRowSelect(true);
    std::vector<std::pair<std::int32_t, TzvlGridDrawState>> Row2;
    Grid->OnDrawCell = [&](TObject*, std::int32_t R, std::int32_t C, const TzvlRect&, TzvlGridDrawState F, bool&) {
        if (R == 2) Row2.emplace_back(C, F);
    };
    Show();
    Grid->SetFocusRow(2);
    Grid->SetFocusCol(1);
    Row2.clear();
    Grid->Redraw();
    ASSERT_EQ(Row2.size(), 4u);
    for (auto [C, F] : Row2) {
        EXPECT_TRUE(F.Contains(gdFocused));
        EXPECT_EQ(F.Contains(gdSelected), C == 1) << C;
        EXPECT_FALSE(F.Contains(gdFixed));
    }
    const std::uint32_t Sel = ResolveColor(clGridSelection) & 0xFFFFFF;
    const std::uint32_t Box = ResolveColor(clBoxColor) & 0xFFFFFF;
    ASSERT_NE(Sel, Box);
    // Inside each cell of row 2, clear of text and lines; row 3 keeps the column colour.
    for (std::int32_t C = 0; C < 4; ++C) {
        EXPECT_EQ(PixelAt(2 + 60 * C + 55, 27 + 40 + 2), Sel) << C;
        EXPECT_EQ(PixelAt(2 + 60 * C + 55, 27 + 60 + 2), Box) << C;
    }
    // Hiding the focus frame paints the row in its normal colours.
    Grid->SetOptions(TzvlGridOptions{go_HideFocusRect});
    EXPECT_EQ(PixelAt(2 + 55, 27 + 40 + 2), Box);
    // Without the keyboard focus the selection turns inactive.
    Grid->SetOptions(TzvlGridOptions{});
    Form->SetFocusedChild(nullptr);
    EXPECT_EQ(PixelAt(2 + 55, 27 + 40 + 2), ResolveColor(clGridInactiveSel) & 0xFFFFFF);
}

class BareGrid : public gridtest::GridFixture<TzvlBaseGrid> {};

TEST_F(BareGrid, ShowsItsTestPatternWithGridLinesInsideTheCells)
{
    std::vector<std::string> Cells;
    Grid->OnDrawCell = [&](TObject* G, std::int32_t R, std::int32_t C, const TzvlRect&, TzvlGridDrawState, bool&) {
        if (R == 0) Cells.push_back(static_cast<TzvlBaseGrid*>(G)->GetHeaderText(C));
    };
    Show();
    EXPECT_EQ(Grid->ColumnCount(), 7);
    EXPECT_EQ(Grid->RowCount(), 24);
    ASSERT_FALSE(Cells.empty());
    EXPECT_EQ(Cells.front(), "Head 0");
    // 7 columns of 50 fit in 396 pixels; the last cell's column is the last painted.
    EXPECT_EQ(Cells.back(), "Head 6");
    const std::uint32_t Lines = ResolveColor(clGridLines) & 0xFFFFFF;
    // The right line of column 0 and the bottom line of row 0.
    // Rows are painted right below the header: row 0 covers y 26..45.
    EXPECT_EQ(PixelAt(2 + 49, 26 + 10), Lines);
    EXPECT_EQ(PixelAt(2 + 10, 26 + 19), Lines);
    // Right of the last column the grid's background shows.
    EXPECT_EQ(PixelAt(2 + 350 + 20, 26 + 10), ResolveColor(clBoxColor) & 0xFFFFFF);
    // Some pixel of cell (0, 0) is text, neither background nor line.
    bool Text = false;
    for (std::int32_t X = 3; X < 50 && !Text; ++X)
        for (std::int32_t Y = 27; Y < 45 && !Text; ++Y) {
            const std::uint32_t P = PixelAt(X, Y);
            Text = P != (ResolveColor(clBoxColor) & 0xFFFFFF) && P != Lines;
        }
    EXPECT_TRUE(Text);
}

} // namespace
