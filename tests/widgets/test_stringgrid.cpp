// The string grid: cell texts by column and row, rows that keep their texts
// while hidden, deleting rows, columns added with their look, bad indexes,
// a long grid scrolled to its end, and the published properties.
#include "zvl_gridtest.h"

#include "rtl_exceptions.h"
#include "zvl_keys.h"
#include "zvl_props.h"

#include <string>
#include <vector>

// Each test changes a string grid through its setters, by property name or by real and simulated
// input, then compares what the getters, the scroll bar or the paint handlers report. Fill writes
// texts that name their own row and column, so a text found elsewhere shows where it came from,
// and Column reads one column back from top to bottom. The tests that count paints or depend on
// the visible rows call Show first; the others work on the grid without showing it.
ZVL_USE_XVFB();
// Registered during static initialization, before the tests run. GoogleTest takes ownership of the
// environment, so this pointer must not be deleted.
static ::testing::Environment* const AppEnv = ::testing::AddGlobalTestEnvironment(new gridtest::AppEnvironment);

namespace {

class StringGrid : public gridtest::GridFixture<TzvlStringGrid> {
protected:
    // 2 columns, Rows rows, cell (c, r) holding "rR cC".
    void Fill(std::int32_t Rows)
    {
        // Both counts come before the texts, because SetCell drops writes past the last column or
        // row.
        Grid->SetColumnCount(2);
        Grid->SetRowCount(Rows);
        for (std::int32_t R = 0; R < Rows; ++R)
            for (std::int32_t C = 0; C < 2; ++C) Grid->SetCell(C, R, "r" + std::to_string(R) + " c" + std::to_string(C));
    }
    std::vector<std::string> Column(std::int32_t C) const
    {
        std::vector<std::string> T;
        // The loop runs to the current RowCount, so comparing the result also checks how many rows
        // the grid has.
        for (std::int32_t R = 0; R < Grid->RowCount(); ++R) T.push_back(Grid->Cells(C, R));
        return T;
    }
};

TEST_F(StringGrid, CellsHoldTheirTextsAndAreEmptyOutsideTheGrid)
{
    Fill(3);
    EXPECT_EQ(Grid->Cells(1, 2), "r2 c1");
    // With 2 columns and 3 rows, column 2 and row 3 are the first indexes past the end. Negative
    // indexes also read as empty, although writing to them raises.
    for (auto [C, R] : {std::pair{2, 0}, {0, 3}, {-1, 0}, {0, -1}}) EXPECT_EQ(Grid->Cells(C, R), "") << C << "," << R;
    // Writes past the last column or row are dropped; negative ones raise.
    Grid->SetCell(2, 0, "x");
    Grid->SetCell(0, 3, "x");
    EXPECT_EQ(Grid->ColumnCount(), 2);
    EXPECT_EQ(Grid->RowCount(), 3);
    EXPECT_THROW(Grid->SetCell(-1, 0, "x"), EListError);
    EXPECT_THROW(Grid->SetCell(0, -1, "x"), EListError);
    EXPECT_THROW(Grid->SetColumnTitle(-1, "x"), EListError);
    EXPECT_THROW(Grid->SetColumnAlignment(-1, taCenter), EListError);
    EXPECT_THROW(Grid->SetColumnWidth(-1, 10), EListError);
    // A column added later has an empty text for every row.
    Grid->AddColumn("new", 30);
    EXPECT_EQ(Column(2), (std::vector<std::string>{"", "", ""}));
}

TEST_F(StringGrid, RowsKeepTheirTextsWhileTheRowCountIsLower)
{
    Fill(5);
    Grid->SetRowCount(2);
    // Row 3 is outside the grid while the count is 2, so it reads as empty even though its text is
    // still kept.
    EXPECT_EQ(Grid->Cells(0, 3), "");
    Grid->SetRowCount(5);
    EXPECT_EQ(Column(0), (std::vector<std::string>{"r0 c0", "r1 c0", "r2 c0", "r3 c0", "r4 c0"}));
}

TEST_F(StringGrid, DeletingARowMovesTheLaterRowsUp)
{
    Fill(4);
    Grid->SetFocusRow(3);
    // Four rows become three. The calls with 9 and -1 name no row and must change nothing, or the
    // column below would be shorter.
    Grid->DeleteRow(1);
    Grid->DeleteRow(9);
    Grid->DeleteRow(-1);
    EXPECT_EQ(Column(1), (std::vector<std::string>{"r0 c1", "r2 c1", "r3 c1"}));
    // The focus stays one past the end until the next move brings it back.
    EXPECT_EQ(Grid->FocusRow(), 3);
    EXPECT_EQ(Grid->Cells(0, Grid->FocusRow()), "");
    Grid->ScrollToFocusCell();
    // Three rows are left, so the focus moves from 3 to the last valid index, 2.
    EXPECT_EQ(Grid->FocusRow(), 2);
}

TEST_F(StringGrid, SettingACellToItsOwnTextDoesNotRepaint)
{
    Fill(2);
    Show();
    int Paints = 0;
    // Attached after Show, so the first paints are not counted. No events are pumped before the
    // counts are checked, so the repaint has to happen within SetCell itself.
    Grid->OnPaint = [&](TObject*) { ++Paints; };
    Grid->SetCell(0, 0, "r0 c0");
    EXPECT_EQ(Paints, 0);
    Grid->SetCell(0, 0, "changed");
    EXPECT_EQ(Paints, 1);
}

TEST_F(StringGrid, ColumnsAddedWithTheirLookTakeDefaultsForTheDefaultColour)
{
    // Set before the columns are added, since the first case expects a default text colour to
    // resolve to this value.
    Grid->SetTextColor(0xFF123456);
    struct Case {
        TzvlColor Back, Fore, WantBack, WantFore;
    };
    const Case Cases[] = {
        {clGridDefaultColor, clGridDefaultColor, clBoxColor, 0xFF123456},
        {0xFFAA0000, 0xFF00BB00, 0xFFAA0000, 0xFF00BB00},
    };
    for (const Case& C : Cases) {
        TzvlStringColumn* Col = Grid->AddColumn("t", 40, taRightJustify, C.Back, C.Fore);
        EXPECT_EQ(Col->Alignment(), taRightJustify);
        EXPECT_EQ(Col->BackgroundColor(), C.WantBack);
        EXPECT_EQ(Col->TextColor(), C.WantFore);
        EXPECT_EQ(Col->Width(), 40);
    }
    // Adding a column must not leave the grid in its updating state.
    EXPECT_FALSE(Grid->ComponentState().Contains(csUpdating));
    EXPECT_EQ(Grid->ColumnTitle(1), "t");
    // Only columns 0 and 1 exist, so a title past the end reads as empty, and Columns(2) below
    // gives a null pointer.
    EXPECT_EQ(Grid->ColumnTitle(5), "");
    Grid->SetColumnTitle(1, "renamed");
    Grid->SetColumnAlignment(0, taCenter);
    EXPECT_EQ(Grid->Columns(1)->Title(), "renamed");
    EXPECT_EQ(Grid->ColumnAlignment(0), taCenter);
    EXPECT_EQ(Grid->Columns(2), nullptr);
}

TEST_F(StringGrid, TenThousandRowsScrollToTheirEnd)
{
    Grid->SetColumnCount(3);
    Grid->SetRowCount(10000);
    Grid->SetCell(0, 9999, "last");
    Grid->SetRowSelect(true);
    Show();
    // The highest top row that still fills the view: with 20 visible rows it would be 9980. It is
    // computed after Show, when the grid has its real size.
    const std::int32_t Last = 10000 - Grid->VisibleRows();
    EXPECT_EQ(Grid->VScrollBar()->Max(), Last);
    zvltest::TapKey(Client.Dpy(), XK_End);
    // The key travels through the X server, so the focus changes only after events are handled.
    // The checks below need that move, hence the assert.
    ASSERT_TRUE(Until([&] { return Grid->FocusRow() == 9999; }));
    EXPECT_EQ(Grid->TopRow(), Last);
    EXPECT_EQ(Grid->VScrollBar()->Position(), Last);
    // The bar reports its end as the first row, the wheel stops there.
    Grid->VScrollBar()->OnScroll(Grid->VScrollBar(), 0);
    EXPECT_EQ(Grid->TopRow(), 0);
    // Calling the handler directly tests how the grid responds to a reported position without
    // moving the bar.
    Grid->VScrollBar()->OnScroll(Grid->VScrollBar(), Last);
    EXPECT_EQ(Grid->TopRow(), Last);
    SendMouse(ZVL_MSG_SCROLL, 50, 50, 0, 5);
    EXPECT_EQ(Grid->TopRow(), Last);
    // The last row is painted: OnDrawCell sees it.
    bool SawLast = false;
    Grid->OnDrawCell = [&](TObject*, std::int32_t R, std::int32_t, const TzvlRect&, TzvlGridDrawState, bool&) {
        // The handler runs for many cells, so the flag is or-ed to keep a hit when other rows are
        // drawn afterwards.
        SawLast = SawLast || R == 9999;
    };
    Grid->Redraw();
    EXPECT_TRUE(SawLast);
}

TEST_F(StringGrid, PublishesItsPropertiesThroughTheGridsSetters)
{
    const zvl::TClassInfo* Info = zvl::ClassInfoOf(Grid);
    ASSERT_NE(Info, nullptr);
    EXPECT_EQ(Info->ClassName(), "TzvlStringGrid");
    struct Default {
        const char* Name;
        std::int32_t Value;
    };
    // The colours have their top bit set and are cast because defaults are compared as signed
    // 32-bit values: 0x80000006 becomes -2147483642.
    const Default Defaults[] = {{"AlternateBGColor", std::int32_t(0x80000006)}, {"BackgroundColor", std::int32_t(0x80000002)},
                                {"DefaultColWidth", 64}, {"FocusCol", -1}, {"FocusRow", -1},
                                {"ScrollBarStyle", ssAutoBoth}, {"ShowGrid", 1}, {"Options", 0}};
    for (const Default& D : Defaults) {
        const zvl::TPropInfo* P = Info->FindProperty(D.Name);
        // Stops the test with the property's name before a null pointer is used.
        ASSERT_NE(P, nullptr) << D.Name;
        EXPECT_EQ(P->DefaultValue(), D.Value) << D.Name;
    }
    // The declared background is the constructor's, so an untouched grid writes none.
    EXPECT_TRUE(Info->FindProperty("BackgroundColor")->IsDefaultValue(Grid));
    EXPECT_FALSE(Info->FindProperty("VisibleRows")->IsWritable());
    // Writes go through the setters, with their rules.
    zvl::SetOrdProp(Grid, "defaultrowheight", 0);
    // The 0 was raised to the minimum of 1, and the all-lowercase name still found the property.
    EXPECT_EQ(Grid->DefaultRowHeight(), 1);
    zvl::SetOrdProp(Grid, "RowCount", 12);
    zvl::SetSetProp(Grid, "Options", "[go_AlternativeColor,go_SmoothScroll]");
    EXPECT_EQ(Grid->RowCount(), 12);
    EXPECT_TRUE(Grid->Options().Contains(go_SmoothScroll));
    zvl::SetEnumProp(Grid, "HeaderStyle", "ghsFlat");
    EXPECT_EQ(Grid->HeaderStyle(), ghsFlat);
    EXPECT_EQ(zvl::GetStrProp(Grid, "FontDesc"), "#Grid");

    const zvl::TClassInfo* FileInfo = zvl::ClassInfoOf(New<TzvlFileGrid>(Form));
    ASSERT_NE(FileInfo, nullptr);
    // The file grid has its own published list: ShowGrid, which the string grid publishes, is
    // absent there.
    EXPECT_EQ(FileInfo->FindProperty("ShowGrid"), nullptr);
    EXPECT_NE(FileInfo->FindProperty("OnRowChange"), nullptr);
}

} // namespace
