// The column list of the custom grid: growing, shrinking, moving and
// deleting columns, widths, colours, the row count pulling the focus along,
// and which changes repaint a shown grid.
#include "zvl_gridtest.h"

#include "rtl_exceptions.h"

#include <string>
#include <vector>

// Each test drives the fixture's grid through its public setters and reads the outcome back
// through getters, or through counters and event logs hooked onto its callbacks. Titles() turns
// the column list into strings, so a move or a delete is checked as one whole order rather than
// column by column. The tests about focus and repainting call Show() first, and handlers are
// attached only after the setup steps whose events must not be counted.
ZVL_USE_XVFB();
static ::testing::Environment* const AppEnv = ::testing::AddGlobalTestEnvironment(new gridtest::AppEnvironment);

namespace {

class CustomGrid : public gridtest::GridFixture<TzvlCustomGrid> {
protected:
    // Reads by index from 0 up, so a title's place in the result is its column's current index.
    std::vector<std::string> Titles() const
    {
        std::vector<std::string> T;
        for (std::int32_t C = 0; C < Grid->ColumnCount(); ++C) T.push_back(Grid->GetHeaderText(C));
        return T;
    }
    void AddTitled(std::initializer_list<const char*> Names)
    {
        for (const char* N : Names) Grid->AddColumn(N, 50);
    }
};

TEST_F(CustomGrid, StartsWithoutColumnsOrRows)
{
    EXPECT_EQ(Grid->ColumnCount(), 0);
    EXPECT_EQ(Grid->RowCount(), 0);
    // An index without a column gives null here, while the setters further down throw for one.
    EXPECT_EQ(Grid->GetColumns(0), nullptr);
}

TEST_F(CustomGrid, ColumnCountAddsDefaultColumnsAndRemovesTheLastOnes)
{
    Grid->SetDefaultColWidth(40);
    Grid->SetColumnCount(3);
    ASSERT_EQ(Grid->ColumnCount(), 3);
    for (std::int32_t C = 0; C < 3; ++C) {
        const TzvlGridColumn* Col = Grid->GetColumns(C);
        EXPECT_EQ(Col->Width(), 40);
        EXPECT_EQ(Col->Title(), "");
        EXPECT_EQ(Col->Alignment(), taLeftJustify);
        EXPECT_EQ(Col->Layout(), tlCenter);
        EXPECT_EQ(Col->Margin(), 2);
        EXPECT_EQ(Col->BackgroundColor(), clBoxColor);
    }
    Grid->GetColumns(0)->SetTitle("keep");
    // A negative count is ignored, not taken as 0: the three columns must still be there for the
    // next step, which drops indices 2 and 1 and leaves "keep" at 0.
    Grid->SetColumnCount(-1);
    EXPECT_EQ(Grid->ColumnCount(), 3);
    Grid->SetColumnCount(1);
    EXPECT_EQ(Titles(), (std::vector<std::string>{"keep"}));
    // Outside the list the default width answers, for the keyboard's look one column ahead.
    EXPECT_EQ(Grid->GetColumnWidth(1), 40);
    EXPECT_EQ(Grid->GetColumnWidth(-1), 40);
}

TEST_F(CustomGrid, ColumnsMoveAndGoAwayByIndex)
{
    AddTitled({"a", "b", "c", "d"});
    // The target is the index in the finished list. Taking "a" out leaves b, c, d, and putting it
    // back at 2 gives b, c, a, d.
    Grid->MoveColumn(0, 2);
    EXPECT_EQ(Titles(), (std::vector<std::string>{"b", "c", "a", "d"}));
    Grid->MoveColumn(3, 0);
    EXPECT_EQ(Titles(), (std::vector<std::string>{"d", "b", "c", "a"}));
    Grid->DeleteColumn(1);
    Grid->DeleteColumn(7);  // no such column: nothing
    Grid->DeleteColumn(-1);
    EXPECT_EQ(Titles(), (std::vector<std::string>{"d", "c", "a"}));
    // DeleteColumn lets a bad index pass, but these calls throw. With three columns left, 3 is the
    // first index past the end. The order is compared again afterwards because a move that took
    // its column out before checking the target would lose "d".
    EXPECT_THROW(Grid->RemoveColumnData(3), EListError);
    EXPECT_THROW(Grid->MoveColumn(0, 9), EListError);
    EXPECT_THROW(Grid->MoveColumn(-1, 0), EListError);
    EXPECT_THROW(Grid->SetColumnWidth(5, 10), EListError);
    EXPECT_EQ(Titles(), (std::vector<std::string>{"d", "c", "a"}));
}

TEST_F(CustomGrid, WidthsBelowOnePixelBecomeOne)
{
    Grid->AddColumn("zero", 0);
    Grid->AddColumn("negative", -8);
    EXPECT_EQ(Grid->GetColumnWidth(0), 1);
    EXPECT_EQ(Grid->GetColumnWidth(1), 1);
    const std::pair<std::int32_t, std::int32_t> Cases[] = {{30, 30}, {0, 1}, {-5, 1}, {1, 1}};
    for (auto [Set, Want] : Cases) {
        Grid->SetColumnWidth(0, Set);
        EXPECT_EQ(Grid->GetColumnWidth(0), Want) << Set;
    }
    Grid->SetDefaultColWidth(0);
    EXPECT_EQ(Grid->DefaultColWidth(), 1);
}

TEST_F(CustomGrid, LoweringTheRowCountPullsTheFocusRowAlong)
{
    Grid->SetColumnCount(2);
    Grid->SetRowCount(10);
    Grid->SetFocusRow(8);
    std::vector<std::string> Events;
    Grid->OnFocusChange = [&](TObject*, std::int32_t R, std::int32_t C) {
        Events.push_back("focus " + std::to_string(R) + "," + std::to_string(C));
    };
    Grid->OnRowChange = [&](TObject*, std::int32_t R) { Events.push_back("row " + std::to_string(R)); };
    // The last row is now 4, so the focus drops from 8 to 4. At zero rows it becomes -1 while the
    // column stays 0. The count of -3 acts as 0, which is already set, so it adds no event.
    // OnFocusChange comes before OnRowChange each time.
    Grid->SetRowCount(5);
    EXPECT_EQ(Grid->FocusRow(), 4);
    Grid->SetRowCount(0);
    EXPECT_EQ(Grid->FocusRow(), -1);
    Grid->SetRowCount(-3);
    EXPECT_EQ(Grid->RowCount(), 0);
    EXPECT_EQ(Events, (std::vector<std::string>{"focus 4,0", "row 4", "focus -1,0", "row -1"}));
}

TEST_F(CustomGrid, TakingTheFocusGivesAGridWithRowsItsFirstCell)
{
    Grid->SetColumnCount(3);
    Show();
    EXPECT_EQ(Grid->FocusRow(), -1);
    // Clearing the focused child makes the later SetFocusedChild(Grid) a real change of focus,
    // whichever child had it after Show().
    Form->SetFocusedChild(nullptr);
    Grid->SetRowCount(4);
    Form->SetFocusedChild(Grid);
    EXPECT_EQ(Grid->FocusRow(), 0);
    EXPECT_EQ(Grid->FocusCol(), 0);
}

TEST_F(CustomGrid, TheGridsColoursOverrideEveryExistingColumn)
{
    AddTitled({"a", "b"});
    Grid->SetColumnBackgroundColor(1, 0xFF112233);
    Grid->SetColumnTextColor(0, 0xFF445566);
    EXPECT_EQ(Grid->GetColumnBackgroundColor(1), 0xFF112233u);
    EXPECT_EQ(Grid->GetColumnTextColor(0), 0xFF445566u);
    // The order matters: the columns have colours of their own by now, and the grid's setters must
    // replace them.
    Grid->SetBackgroundColor(0xFF00FF00);
    Grid->SetTextColor(0xFF0000FF);
    for (std::int32_t C = 0; C < 2; ++C) {
        EXPECT_EQ(Grid->GetColumnBackgroundColor(C), 0xFF00FF00u);
        EXPECT_EQ(Grid->GetColumnTextColor(C), 0xFF0000FFu);
    }
    // A later column gets the box colour and the grid's text colour.
    Grid->AddColumn("c", 20);
    EXPECT_EQ(Grid->GetColumnBackgroundColor(2), clBoxColor);
    EXPECT_EQ(Grid->GetColumnTextColor(2), 0xFF0000FFu);
    // Outside the list the grid's own colours answer.
    EXPECT_EQ(Grid->GetColumnBackgroundColor(9), 0xFF00FF00u);
}

TEST_F(CustomGrid, OnlyRealChangesRepaint)
{
    Grid->SetColumnCount(2);
    Grid->SetRowCount(3);
    Show();
    int Paints = 0;
    Grid->OnPaint = [&](TObject*) { ++Paints; };
    struct Case {
        const char* What;
        std::function<void()> Change;
        bool Repaints;
    };
    const Case Cases[] = {
        {"negative column count", [&] { Grid->SetColumnCount(-1); }, false},
        {"same column count", [&] { Grid->SetColumnCount(2); }, false},
        {"same row count", [&] { Grid->SetRowCount(3); }, false},
        {"same width", [&] { Grid->SetColumnWidth(0, Grid->GetColumnWidth(0)); }, false},
        {"more columns", [&] { Grid->SetColumnCount(4); }, true},
        {"more rows", [&] { Grid->SetRowCount(9); }, true},
        {"a wider column", [&] { Grid->SetColumnWidth(1, 99); }, true},
        {"a moved column", [&] { Grid->MoveColumn(0, 1); }, true},
    };
    // The cases run in order on one grid, so the "same" cases must come before the growing ones:
    // after the count has gone to 4, setting 2 would be a real change. Paints is read straight
    // after the call with no messages pumped, so the repaint has to happen inside it.
    for (const Case& C : Cases) {
        Paints = 0;
        C.Change();
        EXPECT_EQ(Paints > 0, C.Repaints) << C.What;
    }
    // Nested updates repaint once, at the outermost end.
    Paints = 0;
    Grid->BeginUpdate();
    Grid->BeginUpdate();
    Grid->SetColumnCount(6);
    Grid->SetRowCount(20);
    Grid->EndUpdate();
    // The first EndUpdate only closes the inner level, so both changes are still held back until
    // the second.
    EXPECT_EQ(Paints, 0);
    Grid->EndUpdate();
    EXPECT_EQ(Paints, 1);
}

} // namespace
