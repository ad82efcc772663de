// The popup calendar and the calendar combos without a display: the day
// grid for each week start, the whole-day limits, changing one part of the
// date, stepping by keys, choosing a day, the month menu and the year
// selector, the combos' settings, texts and check box, a combo freed from
// its own OnChange, and the published properties of all three.
#include "zvl_popupcalendar.h"

#include "rtl_exceptions.h"
#include "zvl_button.h"
#include "zvl_edit.h"
#include "zvl_grid.h"
#include "zvl_hyperlink.h"
#include "zvl_keys.h"
#include "zvl_menu.h"
#include "zvl_proptest.h"

#include "../core/zvl_widgettest.h"

#include <string>
#include <vector>

// Drives a popup calendar and its two combos by direct calls and synthetic keys and clicks, then
// compares what their fields, grid cells and events say. Three fixtures build a fresh component
// for each test and free it in TearDown, after closing open popups. The calendar tests go through
// Show, which resets limits and date so that table cases do not inherit from one another, and read
// the month back through the grid. The combo tests reach the calendar only after DropDown, through
// Calendar(). Event handlers write to counters and lists, so a test can also prove that nothing
// fired.
ZVL_NO_DISPLAY();

namespace {

// Gives midnight of the day. Tests add a fraction for a time: + 0.5 is noon, + 0.25 is six in the
// morning.
TDateTime D(int Y, int M, int Day) { return EncodeDate(Y, M, Day); }

// Drops the time of day, so comparisons through it hold by the day only; where the fraction
// matters the tests compare the TDateTime itself.
std::string DateText(TDateTime V) { return FormatDateTime("yyyy-mm-dd", V); }

// No leading zero, to match the text of a grid cell.
std::string DayText(TDateTime V) { return FormatDateTime("d", V); }

// A calendar with the limits a combo gives it, showing Date.
class Calendar : public ::testing::Test {
protected:
    // A test may leave the month menu or year selector open, so popups are closed while the
    // calendar they belong to still exists.
    void TearDown() override
    {
        CloseAllPopups();
        Free(Cal);
    }
    // The date is set after the limits because moving a limit can pull the date with it. Both
    // limits are set again on every call, which undoes whatever an earlier case left behind.
    void Show(TDateTime Date, std::int32_t WeekStart = 0)
    {
        Cal->SetWeekStartDay(WeekStart);
        Cal->SetMinDate(D(1900, 1, 1));
        Cal->SetMaxDate(D(2100, 1, 31));
        Cal->SetDateValue(Date);
        Cal->UpdateCalendar();
    }
    // Joins the seven cells with single spaces, so a row of empty cells reads as six spaces and
    // not as an empty string.
    std::string Row(std::int32_t R) const
    {
        std::string S;
        for (std::int32_t C = 0; C < 7; ++C) S += (C ? " " : "") + Cal->grdName1->Cells(C, R);
        return S;
    }
    std::string Titles() const
    {
        std::string S;
        for (std::int32_t C = 0; C < 7; ++C) S += (C ? " " : "") + Cal->grdName1->ColumnTitle(C);
        return S;
    }
    // The grid gets the key first, as it does on screen.
    bool Key(TzvlKeyCode K, TShiftState S = {})
    {
        bool Consumed = false;
        Cal->grdName1->ProcessKeyPress(K, S, Consumed);
        return Consumed;
    }
    // Moves the focus without any key or click, so a following Enter acts on exactly this cell.
    void FocusCell(std::int32_t C, std::int32_t R)
    {
        Cal->grdName1->SetFocusCol(C);
        Cal->grdName1->SetFocusRow(R);
    }

    TzvlPopupCalendar* Cal = New<TzvlPopupCalendar>(nullptr, nullptr);
};

// The expected focus follows from counting cells. With Sunday first, 1 March 2024 sits in column
// 5, so the 15th is cell 5 + 14 = 19, which is row 2, column 5. Row 5 begins at cell 35; for
// January 2025, whose first is in column 3, that is 32 days after 1 January, so 2 February.
TEST_F(Calendar, TheGridShowsTheMonthFromTheWeekStartDayWithTheDateFocused)
{
    const struct {
        const char* Name;
        TDateTime Date;
        std::int32_t WeekStart;
        const char* Titles;
        const char* Row0;
        const char* Row5;
        const char* InMonth0;  // of row 0, one letter a cell
        std::int32_t FocusCol, FocusRow;
    } Cases[] = {
        // 1 March 2024 is a Friday.
        {"SundayFirst", D(2024, 3, 15), 0, "Sun Mon Tue Wed Thu Fri Sat", "25 26 27 28 29 1 2", "31 1 2 3 4 5 6",
         "nnnnnyy", 5, 2},
        {"MondayFirst", D(2024, 3, 1), 1, "Mon Tue Wed Thu Fri Sat Sun", "26 27 28 29 1 2 3", "1 2 3 4 5 6 7",
         "nnnnyyy", 4, 0},
        // 1 September 2024 is a Sunday: the last cell of row 0.
        {"MonthStartsOnTheLastColumn", D(2024, 9, 1), 1, "Mon Tue Wed Thu Fri Sat Sun", "26 27 28 29 30 31 1",
         "30 1 2 3 4 5 6", "nnnnnny", 6, 0},
        // January borrows its leading days from a 31-day December.
        {"January", D(2025, 1, 31), 0, "Sun Mon Tue Wed Thu Fri Sat", "29 30 31 1 2 3 4", "2 3 4 5 6 7 8",
         "nnnyyyy", 5, 4},
        {"WeekStartCountsModuloSeven", D(2024, 3, 1), 8, "Mon Tue Wed Thu Fri Sat Sun", "26 27 28 29 1 2 3",
         "1 2 3 4 5 6 7", "nnnnyyy", 4, 0},
    };
    for (const auto& K : Cases) {
        SCOPED_TRACE(K.Name);
        Show(K.Date, K.WeekStart);
        EXPECT_EQ(Titles(), K.Titles);
        EXPECT_EQ(Row(0), K.Row0);
        EXPECT_EQ(Row(5), K.Row5);
        // Numbers alone are ambiguous, since 1 to 7 can belong to this month or the next; the
        // flags pin down which cells InMonth counts as the shown month.
        std::string Flags;
        for (std::int32_t C = 0; C < 7; ++C) Flags += Cal->InMonth(C, 0) ? 'y' : 'n';
        EXPECT_EQ(Flags, K.InMonth0);
        EXPECT_EQ(Cal->grdName1->FocusCol(), K.FocusCol);
        EXPECT_EQ(Cal->grdName1->FocusRow(), K.FocusRow);
        // Ties the two halves together: the focused cell must hold the day number of the date, not
        // merely have the right position.
        EXPECT_EQ(Cal->grdName1->Cells(K.FocusCol, K.FocusRow), DayText(K.Date));
    }
}

TEST_F(Calendar, FieldsShowYearAndMonthAndANewCalendarWaitsForItsLimits)
{
    // Without limits (both 0) today lies outside them: nothing is filled yet.
    EXPECT_EQ(Cal->DateValue(), Date());
    // The titles are there from the start, although the cells and the year field stay empty.
    EXPECT_EQ(Titles(), "Sun Mon Tue Wed Thu Fri Sat");
    // Six separators between seven empty cells.
    EXPECT_EQ(Row(0), "      ");
    EXPECT_EQ(Cal->edtYear->Text(), "");
    Show(D(2031, 11, 5));
    EXPECT_EQ(Cal->edtYear->Text(), "2031");
    EXPECT_EQ(Cal->edtMonth->Text(), "November");
    EXPECT_EQ(Cal->btnToday->Text(), "Today");
    EXPECT_EQ(Cal->Name(), "zvlPopupCalendar");
}

// The minimum is noon on 1 January. A date of 06:00 that day is less than it as a number but
// stays, because only the day counts; a date on an earlier day becomes the minimum itself, noon
// included.
TEST_F(Calendar, LimitsPullTheDateByWholeDays)
{
    Show(D(2024, 3, 15));
    Cal->SetMinDate(D(2024, 1, 1) + 0.5);
    Cal->SetMaxDate(D(2024, 12, 31));
    const struct {
        const char* Name;
        TDateTime Set, Expected;
    } Cases[] = {
        {"BeforeTheFirstDay", D(2023, 6, 1), D(2024, 1, 1) + 0.5},
        {"EarlierOnTheFirstDayStays", D(2024, 1, 1) + 0.25, D(2024, 1, 1) + 0.25},
        {"LaterOnTheLastDayStays", D(2024, 12, 31) + 0.75, D(2024, 12, 31) + 0.75},
        {"AfterTheLastDay", D(2025, 1, 1), D(2024, 12, 31)},
    };
    for (const auto& K : Cases) {
        SCOPED_TRACE(K.Name);
        Cal->SetDateValue(K.Set);
        // Compares the full value, so a lost or altered time of day fails here.
        EXPECT_EQ(Cal->DateValue(), K.Expected);
        // Still shown: the limits hold by the day.
        EXPECT_EQ(Cal->edtYear->Text(), FormatDateTime("yyyy", K.Expected));
    }

    // A maximum below the minimum moves the minimum a year before it.
    Cal->SetDateValue(D(2024, 6, 1));
    // The new maximum lies below the minimum of 1 January 2024, so the minimum gives way instead
    // of the call being refused, and the date of 1 June 2024 comes down to the maximum.
    Cal->SetMaxDate(D(2023, 2, 28));
    EXPECT_EQ(DateText(Cal->MinDate()), "2022-02-28");
    EXPECT_EQ(DateText(Cal->DateValue()), "2023-02-28");
    // A minimum above the maximum moves the maximum a year after it.
    Cal->SetMinDate(D(2024, 2, 29));
    // One year after 29 February 2024 has no such day, so the moved limit lands on the 28th.
    EXPECT_EQ(DateText(Cal->MaxDate()), "2025-02-28");
    EXPECT_EQ(DateText(Cal->DateValue()), "2024-02-29");
    EXPECT_EQ(Cal->edtMonth->Text(), "February");
}

// A month change lowers the day to the last one the month has, 31 January to 29 February, while a
// day or year change that gives no real date leaves everything as it was. A value of 0 is ignored
// too.
TEST_F(Calendar, SetDatePartChangesOnePartAndIgnoresDaysThatDoNotExist)
{
    const struct {
        const char* Name;
        TDateTime From;
        // Part 1 is the day, 2 the month and 3 the year.
        std::int32_t Part, Value;
        const char* Expected;
    } Cases[] = {
        {"Day", D(2024, 3, 15), 1, 31, "2024-03-31"},
        {"NoSuchDay", D(2024, 4, 15), 1, 31, "2024-04-15"},
        {"MonthLowersTheDay", D(2024, 1, 31), 2, 2, "2024-02-29"},
        {"MonthLowersTheDayInACommonYear", D(2023, 1, 31), 2, 2, "2023-02-28"},
        {"YearKeepsTheDay", D(2024, 2, 29), 3, 2028, "2028-02-29"},
        {"YearWithout29February", D(2024, 2, 29), 3, 2023, "2024-02-29"},
        {"ZeroChangesNothing", D(2024, 2, 29), 2, 0, "2024-02-29"},
    };
    for (const auto& K : Cases) {
        SCOPED_TRACE(K.Name);
        Show(K.From);
        Cal->SetDatePart(K.Part, K.Value);
        EXPECT_EQ(DateText(Cal->DateValue()), K.Expected);
    }
    Show(D(2024, 7, 9));
    EXPECT_EQ(Cal->GetDatePart(1), 9);
    EXPECT_EQ(Cal->GetDatePart(2), 7);
    EXPECT_EQ(Cal->GetDatePart(3), 2024);
}

// Up and Page Up go forward in time, Down and Page Down back. Year steps lower 29 February to the
// 28th, unlike SetDatePart, which refuses such a year. A step past a limit is dropped whole: 15
// January 2100 plus a month would pass 31 January, and the date stays on the 15th rather than
// moving to the limit.
TEST_F(Calendar, KeysStepYearsAndMonthsWithinTheLimits)
{
    const TShiftState Ctrl{ssCtrl};
    const struct {
        const char* Name;
        TDateTime From;
        TzvlKeyCode Key;
        TShiftState Shift;
        const char* Expected;
    } Cases[] = {
        {"CtrlUpOnALeapDay", D(2024, 2, 29), kcUp, Ctrl, "2025-02-28"},
        {"CtrlDown", D(2024, 2, 29), kcDown, Ctrl, "2023-02-28"},
        {"CtrlLeftKeepsTheDayInTheMonth", D(2024, 3, 31), kcLeft, Ctrl, "2024-02-29"},
        {"CtrlRight", D(2023, 12, 31), kcRight, Ctrl, "2024-01-31"},
        {"PageUp", D(2024, 1, 15), kcPgUp, {}, "2024-02-15"},
        {"CtrlPageUp", D(2024, 1, 15), kcPgUp, Ctrl, "2025-01-15"},
        {"PageDown", D(2024, 1, 15), kcPgDn, {}, "2023-12-15"},
        {"CtrlPageDown", D(2024, 1, 15), kcPgDn, Ctrl, "2023-01-15"},
        {"NotPastTheMaximum", D(2100, 1, 15), kcRight, Ctrl, "2100-01-15"},
        {"NotPastTheMinimum", D(1900, 1, 15), kcPgDn, {}, "1900-01-15"},
        {"ArrowsOnlyMoveTheFocus", D(2024, 5, 20), kcUp, {}, "2024-05-20"},
    };
    int Chosen = 0;
    // Counts choices across all the cases; stepping changes the calendar's date without announcing
    // a chosen value.
    Cal->OnValueSet = [&](TObject*, TDateTime) { ++Chosen; };
    for (const auto& K : Cases) {
        SCOPED_TRACE(K.Name);
        Show(K.From);
        EXPECT_TRUE(Key(K.Key, K.Shift));
        EXPECT_EQ(DateText(Cal->DateValue()), K.Expected);
        // The month field must follow each step, not only the stored date.
        EXPECT_EQ(Cal->edtMonth->Text(), FormatDateTime("mmmm", Cal->DateValue()));
    }
    EXPECT_EQ(Chosen, 0);
    // Up moved the grid's focus one row up, from 20 May to 13 May.
    EXPECT_EQ(Cal->grdName1->Cells(Cal->grdName1->FocusCol(), Cal->grdName1->FocusRow()), "13");
}

// With 1 March in column 5, cell (2, 3) is number 23 and so day 23 - 5 + 1 = 19. Cell (3, 4) is
// number 31 and so day 27, which is in the month but after the maximum of the 25th set below.
TEST_F(Calendar, EnterChoosesTheFocusedDayOfThisMonthWithinTheLimits)
{
    std::vector<std::string> Chosen;
    int Closes = 0;
    Cal->OnValueSet = [&](TObject*, TDateTime V) { Chosen.push_back(DateText(V)); };
    Cal->OnClose = [&](TObject*) { ++Closes; };
    const struct {
        const char* Name;
        std::int32_t Col, Row;
        const char* Chosen;  // empty: nothing
    } Cases[] = {
        // March 2024, week from Sunday: row 0 starts at 25 February, row 5 ends at 6 April.
        {"ADayOfTheMonth", 2, 3, "2024-03-19"},
        {"TheFirst", 5, 0, "2024-03-01"},
        {"GreyDayBefore", 0, 0, ""},
        {"GreyDayAfter", 6, 5, ""},
        {"PastTheMaximum", 3, 4, ""},
    };
    for (const auto& K : Cases) {
        SCOPED_TRACE(K.Name);
        Chosen.clear();
        Closes = 0;
        Show(D(2024, 3, 10));
        // Has to come after Show, which sets the maximum to 2100.
        Cal->SetMaxDate(D(2024, 3, 25));
        FocusCell(K.Col, K.Row);
        // The key is consumed even where the focused day cannot be chosen.
        EXPECT_TRUE(Key(kcEnter));
        const bool Taken = *K.Chosen != 0;
        // An assertion rather than an expectation, because Chosen[0] is read next and must exist.
        ASSERT_EQ(Chosen.size(), Taken ? 1u : 0u);
        if (Taken) {
            EXPECT_EQ(Chosen[0], K.Chosen);
        }
        EXPECT_EQ(DateText(Cal->DateValue()), Taken ? K.Chosen : "2024-03-10");
        // With the default CloseOnSelect a choice closes exactly once, and a refused day keeps the
        // calendar open.
        EXPECT_EQ(Closes, Taken ? 1 : 0);
        Cal->SetMaxDate(D(2100, 1, 31));
    }

    // Without CloseOnSelect the calendar stays; Esc closes it.
    Cal->SetCloseOnSelect(false);
    Closes = 0;
    Show(D(2024, 3, 10));
    // Cell (1, 1) is number 8, so day 8 - 5 + 1 = 4.
    FocusCell(1, 1);
    EXPECT_TRUE(Key(kcEnter));
    EXPECT_EQ(DateText(Cal->DateValue()), "2024-03-04");
    EXPECT_EQ(Closes, 0);
    EXPECT_TRUE(Key(kcEsc));
    EXPECT_EQ(Closes, 1);
}

// Without SingleClickSelect one click on a day announces nothing and only a second one in quick
// succession chooses it; with the setting on, the first click is enough.
TEST_F(Calendar, AClickChoosesWithSingleClickSelectAndADoubleClickAlways)
{
    int Chosen = 0;
    Cal->OnValueSet = [&](TObject*, TDateTime) { ++Chosen; };
    // Keeps the calendar from closing on the first choice, as the same grid is clicked again.
    Cal->SetCloseOnSelect(false);
    TzvlStringGrid* G = Cal->grdName1;
    // The middle of a cell, from the same frame, header and rows the grid hits.
    const auto ClickCell = [&](std::int32_t ACol, std::int32_t ARow) {
        // The 2 is the frame's width. Below it come the header and one more pixel, then rows of
        // equal height; columns are summed one by one from their own widths.
        std::int32_t X = 2, Y = 2 + G->HeaderHeight() + 1 + ARow * G->DefaultRowHeight();
        for (std::int32_t C = 0; C < ACol; ++C) X += G->ColumnWidth(C);
        wtest::Click(G, X + 5, Y + G->DefaultRowHeight() / 2);
    };
    Show(D(2024, 3, 10));
    ClickCell(2, 3);
    EXPECT_EQ(Chosen, 0);
    ClickCell(2, 3);  // the second release right after the first
    EXPECT_EQ(Chosen, 1);
    EXPECT_EQ(DateText(Cal->DateValue()), "2024-03-19");

    // Lets the double-click time run out. Otherwise the next click could count as a continuation
    // of the previous pair and would not prove that a single one suffices.
    wtest::Elapse(1000);
    Cal->SetSingleClickSelect(true);
    ClickCell(4, 1);
    EXPECT_EQ(Chosen, 2);
    EXPECT_EQ(DateText(Cal->DateValue()), "2024-03-07");
}

// The selector lists ten years starting four before the year it opens on, so 2024 gives 2020 to
// 2029 and YearLabel(4) is 2024. YearLabel counts from 0 while the label names count from 1.
TEST_F(Calendar, TheMonthMenuSetsTheMonthAndTheYearSelectorTheYear)
{
    Show(D(2024, 1, 31));
    Cal->ShowMonthMenu();
    TzvlPopupMenu* Menu = Cal->MonthMenu();
    ASSERT_NE(Menu, nullptr);
    ASSERT_EQ(Menu->ComponentCount(), 12);
    EXPECT_EQ(Menu->ItemAt(0)->Text(), "January");
    EXPECT_EQ(Menu->ItemAt(11)->Text(), "December");
    // The same rule as SetDatePart for a month: 31 January becomes 29 February.
    Menu->ItemAt(1)->Click();
    EXPECT_EQ(DateText(Cal->DateValue()), "2024-02-29");

    // Makes 2020 the first allowed year, so the whole first list is enabled and the list ten years
    // earlier is not.
    Cal->SetMinDate(D(2020, 1, 1));
    Cal->ShowYearSelector();
    TYearSelectForm* Years = Cal->YearSelector();
    ASSERT_NE(Years, nullptr);
    EXPECT_EQ(Years->Year(), 2024);
    std::string Shown, Enabled;
    for (int I = 0; I < 10; ++I) {
        Shown += (I ? " " : "") + Years->YearLabel(I)->Text();
        Enabled += Years->YearLabel(I)->Enabled() ? 'y' : 'n';
    }
    EXPECT_EQ(Shown, "2020 2021 2022 2023 2024 2025 2026 2027 2028 2029");
    EXPECT_EQ(Enabled, "yyyyyyyyyy");
    EXPECT_EQ(Years->YearLabel(4)->Name(), "Label5");
    EXPECT_EQ(Years->YearLabel(4)->FontDesc(), "#Label2");

    // Ten years back: the years before the minimum cannot be clicked, and
    // the year of now is no longer the first year shown in bold.
    wtest::Click(Years->btnMinus10, 5, 5);
    EXPECT_EQ(Years->Year(), 2014);
    EXPECT_EQ(Years->YearLabel(0)->Text(), "2010");
    EXPECT_FALSE(Years->YearLabel(9)->Enabled());  // 2019
    // Label 4 now reads 2014, which is also Year(), yet it has the plain font: the other font does
    // not simply follow Year().
    EXPECT_EQ(Years->YearLabel(4)->FontDesc(), "#Label1");
    // Paging through the years leaves the calendar's date alone until a label is clicked.
    EXPECT_EQ(DateText(Cal->DateValue()), "2024-02-29");

    // 2028 is the right column's fourth label (Label9): its click closes
    // the selector, which sets the year.
    wtest::Click(Years->btnPlus10, 5, 5);
    wtest::Click(Years->YearLabel(8), 5, 5);
    // Years is read after the click that closed it, so closing must not free the selector at once.
    EXPECT_EQ(Years->Year(), 2028);
    EXPECT_EQ(DateText(Cal->DateValue()), "2028-02-29");

    // A year without 29 February leaves the date.
    Cal->ShowYearSelector();
    EXPECT_NE(Cal->YearSelector(), nullptr);
    // The selector now opens on 2028 and its list starts at 2024, which puts 2027 at index 3.
    wtest::Click(Cal->YearSelector()->YearLabel(3), 5, 5);  // 2027
    EXPECT_EQ(DateText(Cal->DateValue()), "2028-02-29");
}

// ---- combos ----------------------------------------------------------------

class CalendarCombo : public ::testing::Test {
protected:
    // The reference reads null once a test has freed the combo itself, so it is not freed a second
    // time. The exception handler is removed because it captures a local string of the test by
    // reference, and the application object outlives that.
    void TearDown() override
    {
        CloseAllPopups();
        Free(Combo.Get());
        zvlApplication()->OnException = nullptr;
    }

    // A reference that notices when its component is freed, where a plain pointer would dangle.
    TComponentRef<TzvlCalendarCombo> Combo{New<TzvlCalendarCombo>(nullptr)};
};

TEST_F(CalendarCombo, ANewComboShowsNowInTheShortDateFormat)
{
    // The tolerance is one hour, expressed in days, for the time between creating the combo and
    // this check.
    EXPECT_NEAR(Combo->DateValue(), Now(), 1.0 / 24);
    EXPECT_EQ(Combo->DateFormat(), "d/m/yyyy");
    // A slash in the format stands for the date separator, which comes out as a dash here.
    EXPECT_EQ(Combo->GetText(), FormatDateTime("d-m-yyyy", Combo->DateValue()));
    EXPECT_EQ(DateText(Combo->MinDate()), "1900-01-01");
    EXPECT_EQ(DateText(Combo->MaxDate()), "2100-01-31");
    EXPECT_EQ(Combo->WeeklyHoliday(), -1);
    EXPECT_EQ(Combo->WeekStartDay(), 0);
    EXPECT_EQ(Combo->DayColor(), 0u);
    EXPECT_TRUE(Combo->CloseOnSelect());
    EXPECT_FALSE(Combo->SingleClickSelect());

    Combo->SetDateValue(D(2024, 3, 5));
    EXPECT_EQ(Combo->GetText(), "5-3-2024");
    Combo->SetDateFormat("dd mmmm yyyy");
    EXPECT_EQ(Combo->GetText(), "05 March 2024");
}

// "ddddd" means the short date format from the settings. With that setting also "ddddd" it would
// expand into itself without end, so the combo must reject it, keep its old format and pass the
// error to OnException.
TEST_F(CalendarCombo, AFormatTheDateCannotBeWrittenInIsRefusedAndReported)
{
    std::string Reported;
    zvlApplication()->OnException = [&](TObject*, const std::exception& E) { Reported = E.what(); };
    Combo->SetDateValue(D(2024, 3, 5));
    // A format that names itself through the settings never ends.
    const std::string Saved = FormatSettings.ShortDateFormat;
    FormatSettings.ShortDateFormat = "ddddd";
    Combo->SetDateFormat("ddddd");
    // Put back before any check, since the settings are global and later texts depend on them.
    FormatSettings.ShortDateFormat = Saved;
    EXPECT_EQ(Combo->DateFormat(), "d/m/yyyy");
    EXPECT_FALSE(Reported.empty());
    EXPECT_EQ(Combo->GetText(), "5-3-2024");
}

// The limits push each other by a year as in the calendar, 1896-02-29 giving a minimum of
// 1895-02-28. The difference is SetDateValue, which the combo accepts outside its limits.
TEST_F(CalendarCombo, LimitsMoveEachOtherAndPullTheDate)
{
    Combo->SetDateValue(D(2024, 6, 1));
    Combo->SetMaxDate(D(1896, 2, 29));
    EXPECT_EQ(DateText(Combo->MinDate()), "1895-02-28");
    EXPECT_EQ(DateText(Combo->DateValue()), "1896-02-29");
    Combo->SetMinDate(D(2010, 5, 5));
    EXPECT_EQ(DateText(Combo->MaxDate()), "2011-05-05");
    EXPECT_EQ(DateText(Combo->DateValue()), "2010-05-05");
    // The date itself is not pulled into the limits, but before the first
    // day it shows as no date.
    Combo->SetDateValue(D(2010, 5, 4));
    EXPECT_EQ(DateText(Combo->DateValue()), "2010-05-04");
    EXPECT_FALSE(Combo->HasSelection());
    // The date is midnight and the minimum now noon of the same day; it counts as selected again
    // because the comparison is by whole days.
    Combo->SetMinDate(D(2010, 5, 4) + 0.5);
    EXPECT_TRUE(Combo->HasSelection());
}

// Read-only blocks SetDateValue and a choice from the calendar, but neither OnChange nor SetText.
TEST_F(CalendarCombo, AReadOnlyComboKeepsItsDateButStillReportsAChoice)
{
    int Changes = 0;
    Combo->OnChange = [&](TObject*) { ++Changes; };
    Combo->SetDateValue(D(2024, 3, 10));
    Combo->SetReadOnly(true);
    Combo->SetDateValue(D(2025, 1, 1));
    EXPECT_EQ(DateText(Combo->DateValue()), "2024-03-10");

    Combo->DropDown();
    TzvlPopupCalendar* Cal = Combo->Calendar();
    ASSERT_NE(Cal, nullptr);
    EXPECT_EQ(DateText(Cal->DateValue()), "2024-03-10");
    // 10 March 2024 is a Sunday in column 0 of row 2, so only the row has to change.
    Cal->grdName1->SetFocusRow(3);  // 17 March
    Cal->SelectFocusedDay();
    // One in total, so the SetDateValue calls above did not fire OnChange; only the choice did.
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(DateText(Combo->DateValue()), "2024-03-10");

    // A text is read in even so.
    Combo->SetText("7-4-2025");
    EXPECT_EQ(DateText(Combo->DateValue()), "2025-04-07");
}

// Each value differs from the default and the three colours differ from one another, so a setting
// that is not passed on, or is passed to the wrong property, shows up.
TEST_F(CalendarCombo, EachDropDownHandsItsSettingsToANewCalendar)
{
    Combo->SetDateValue(D(2024, 3, 10));
    Combo->SetMinDate(D(2024, 1, 1));
    Combo->SetMaxDate(D(2024, 12, 31));
    Combo->SetWeekStartDay(1);
    Combo->SetWeeklyHoliday(0);
    Combo->SetDayColor(0xFF0000FF);
    Combo->SetHolidayColor(0xFFFF0000);
    Combo->SetSelectedColor(0xFF00FF00);
    Combo->SetCloseOnSelect(false);
    Combo->SetSingleClickSelect(true);
    int DropDowns = 0;
    Combo->OnDropDown = [&](TObject*) { ++DropDowns; };
    Combo->DropDown();
    TzvlPopupCalendar* Cal = Combo->Calendar();
    ASSERT_NE(Cal, nullptr);
    EXPECT_EQ(DropDowns, 1);
    EXPECT_EQ(Cal->Opener(), Combo.Get());
    EXPECT_EQ(Cal->MinDate(), Combo->MinDate());
    EXPECT_EQ(Cal->MaxDate(), Combo->MaxDate());
    EXPECT_EQ(Cal->DateValue(), Combo->DateValue());
    EXPECT_EQ(Cal->WeekStartDay(), 1);
    EXPECT_EQ(Cal->WeeklyHoliday(), 0);
    EXPECT_EQ(Cal->DayColor(), 0xFF0000FFu);
    EXPECT_EQ(Cal->HolidayColor(), 0xFFFF0000u);
    EXPECT_EQ(Cal->SelectedColor(), 0xFF00FF00u);
    EXPECT_FALSE(Cal->CloseOnSelect());
    EXPECT_TRUE(Cal->SingleClickSelect());
    EXPECT_TRUE(Cal->HasBorder());
    // The border takes two pixels on each side of the 235 wide content.
    EXPECT_EQ(Cal->Width(), 235 + 4);
    // Shows that the week start reached the grid and not just the property.
    EXPECT_EQ(Cal->grdName1->ColumnTitle(0), "Mon");
}

// The choice made by Enter runs OnChange, which destroys the combo while the calendar is still
// handling the key. The calendar must not touch its opener afterwards and must itself survive
// until its own code has returned.
TEST_F(CalendarCombo, AComboFreedByItsOwnOnChangeLetsItsCalendarFinish)
{
    Combo->SetDateValue(D(2024, 3, 10));
    Combo->OnChange = [this](TObject*) { Free(Combo.Get()); };
    Combo->DropDown();
    // A tracking reference taken before the key, because the combo, and with it Combo->Calendar(),
    // is gone afterwards.
    TComponentRef<TzvlPopupCalendar> Cal(Combo->Calendar());
    ASSERT_TRUE(Cal);
    Cal->grdName1->SetFocusRow(3);
    bool Consumed = false;
    TzvlKeyCode K = kcEnter;
    TShiftState S;
    Cal->grdName1->ProcessKeyPress(K, S, Consumed);
    EXPECT_FALSE(Combo);
    // Still there until the delivery in progress is over.
    ASSERT_TRUE(Cal);
    EXPECT_EQ(DateText(Cal->DateValue()), "2024-03-17");
    // The calendar's release waits in the message queue; handling the messages carries it out.
    DeliverMessages();
    EXPECT_FALSE(Cal);
}

class CheckCombo : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Keeps the reported states in order, so both a missing and a surplus event are seen.
        C->OnCheckboxChanged = [this](TObject*, bool AChecked) { Events.push_back(AChecked); };
        C->OnChange = [this](TObject*) { ++Changes; };
    }
    void TearDown() override
    {
        CloseAllPopups();
        Free(C);
    }

    TzvlCalendarCheckCombo* C = New<TzvlCalendarCheckCombo>(nullptr);
    std::vector<bool> Events;
    int Changes = 0;
};

// The box starts checked. Esc clears it and reports that, and choosing a date sets it again.
TEST_F(CheckCombo, EscClearsTheBoxAndAChosenDateSetsIt)
{
    EXPECT_TRUE(C->Checked());
    TzvlKeyCode K = kcEsc;
    TShiftState S;
    bool Consumed = false;
    C->ProcessKeyPress(K, S, Consumed);
    EXPECT_TRUE(Consumed);
    EXPECT_FALSE(C->Checked());
    EXPECT_EQ(Events, std::vector<bool>{false});

    // Unlike SetDateValue, this call fires OnChange, as a choice from the calendar does.
    C->SetDateAndNotify(D(2024, 3, 17));
    // Set without a checkbox event: the X11 test chooses a date between two clearings and still
    // sees only {false, false}.
    EXPECT_TRUE(C->Checked());
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(DateText(C->DateValue()), "2024-03-17");
}

TEST_F(CheckCombo, TheCheckBoxTogglesOnAClickAndOpensNothing)
{
    const TzvlRect R = C->CheckBoxRect();
    EXPECT_EQ(R.Left, 4);
    // Centred in the height and moved down by 3: 3 + 3 = 6 at the height of 24, and 7 + 3 = 10 at
    // 31 below.
    EXPECT_EQ(R.Top, (24 - 17) / 2 + 3);
    EXPECT_EQ(R.Width, 17);
    C->SetPosition(0, 0, 150, 31);
    EXPECT_EQ(C->CheckBoxRect().Top, (31 - 17) / 2 + 3);

    // The box now covers x from 4 to 20 and starts at y = 10, so this hits its topmost line.
    wtest::Click(C, 6, 10);
    EXPECT_FALSE(C->Checked());
    EXPECT_EQ(C->Calendar(), nullptr);
    // Separates the two clicks, so that each counts as a single one.
    wtest::Elapse(1000);
    wtest::Click(C, 6, 10);
    EXPECT_TRUE(C->Checked());
    EXPECT_EQ(Events, (std::vector<bool>{false, true}));
    // Elsewhere the box drops the calendar down as any calendar combo.
    wtest::Elapse(1000);
    // Well to the right of the box, which ends at 21.
    wtest::Click(C, 60, 10);
    EXPECT_NE(C->Calendar(), nullptr);
    // Dropping the calendar down does not touch the check box.
    EXPECT_EQ(Events.size(), 2u);
}

TEST(CalendarPublished, TheCalendarAndBothCombosPublishTheirLists)
{
    using proptest::TExpectedProp;
    proptest::ExpectPublishes(TzvlPopupCalendar::StaticClassInfo(),
                              {{"DateValue", "TDateTime", {}},
                               {"MaxDate", "TDateTime", {}},
                               {"MinDate", "TDateTime", {}},
                               {"WeekStartDay", "LongInt", 0},
                               {"WeeklyHoliday", "LongInt", -1},
                               {"DayColor", "TzvlColor", {}},
                               {"HolidayColor", "TzvlColor", {}},
                               {"SelectedColor", "TzvlColor", {}}});
    // Shared by both combos; the check combo must publish all of it plus the three entries added
    // below.
    const std::vector<TExpectedProp> Combo = {
        {"Align", "TAlign", 0},
        {"BackgroundColor", "TzvlColor", std::int64_t(0x80000002)},
        {"CloseOnSelect", "Boolean", 1},
        {"DateFormat", "AnsiString", {}},
        {"DateValue", "TDateTime", {}},
        {"DayColor", "TzvlColor", {}},
        {"Enabled", "Boolean", 1},
        {"FontDesc", "AnsiString", {}},
        {"Hint", "TzvlString", {}},
        {"HolidayColor", "TzvlColor", {}},
        {"MaxDate", "TDateTime", {}},
        {"MinDate", "TDateTime", {}},
        {"ParentShowHint", "Boolean", 1},
        {"ReadOnly", "Boolean", 0},
        {"SelectedColor", "TzvlColor", {}},
        {"ShowHint", "Boolean", {}},
        {"SingleClickSelect", "Boolean", 0},
        {"TabOrder", "LongInt", {}},
        {"WeeklyHoliday", "LongInt", -1},
        {"WeekStartDay", "LongInt", 0},
        {"OnChange", "TNotifyEvent", {}},
        {"OnCloseUp", "TNotifyEvent", {}},
        {"OnDropDown", "TNotifyEvent", {}},
        {"OnEnter", "TNotifyEvent", {}},
        {"OnExit", "TNotifyEvent", {}},
        {"OnShowHint", "THintEvent", {}},
    };
    proptest::ExpectPublishes(TzvlCalendarCombo::StaticClassInfo(), Combo);
    std::vector<TExpectedProp> Check = Combo;
    Check.push_back({"Checked", "Boolean", {}});
    Check.push_back({"OnCheckboxChanged", "TzvlOnCheckboxChangedEvent", {}});
    Check.push_back({"OnKeyPress", "TKeyPressEvent", {}});
    proptest::ExpectPublishes(TzvlCalendarCheckCombo::StaticClassInfo(), Check);

    // Written by name, a date goes through the setter, which a read-only combo refuses.
    auto* C = New<TzvlCalendarCombo>(nullptr);
    // Written in lower case on purpose: the lookup by name ignores case.
    zvl::SetFloatProp(C, "datevalue", D(2030, 1, 2));
    EXPECT_EQ(DateText(C->DateValue()), "2030-01-02");
    C->SetReadOnly(true);
    zvl::SetFloatProp(C, "DateValue", D(2031, 1, 2));
    EXPECT_EQ(DateText(C->DateValue()), "2030-01-02");
    Free(C);
}

} // namespace
