// The calendar combos on the private X server with real input through
// XTEST: the calendar drops down below the combo on the current month and
// goes away on a second click; keys step months and years and Enter or Esc
// end it; clicks choose days, months from the menu and years from the year
// selector; the cells show their colours; an impossible date text is
// reported in a message box; the check combo's box under the mouse.
#include "zvl_button.h"
#include "zvl_dialogs.h"
#include "zvl_edit.h"
#include "zvl_grid.h"
#include "zvl_hyperlink.h"
#include "zvl_menu.h"
#include "zvl_popupcalendar.h"
#include "zvl_style.h"
// Last: it brings Xlib.
#include "test_msgdialog_util.h"

#include <cstdlib>
#include <string>
#include <vector>

ZVL_USE_XVFB();
static ::testing::Environment* const AppEnv = ::testing::AddGlobalTestEnvironment(new dlgtest::AppEnvironment);

namespace {

using dlgtest::Client;
using dlgtest::Viewable;
using zvltest::WaitFor;

void Pump() { zvlApplication()->WaitWindowMessage(20); }

std::string DateText(TDateTime V) { return FormatDateTime("yyyy-mm-dd", V); }

// $RRGGBB channels within a tolerance each.
bool Near(std::uint32_t A, std::uint32_t B, int Tolerance)
{
    for (int Shift : {16, 8, 0})
        if (std::abs(int((A >> Shift) & 0xFF) - int((B >> Shift) & 0xFF)) > Tolerance) return false;
    return true;
}

// A form at (100, FormTop) with a calendar combo at (20, 30) of 150 x 24.
template <class TCombo>
class CalendarX11Base : public ::testing::Test {
protected:
    void SetUp() override
    {
        F = New<TzvlForm>(nullptr);
        F->SetWindowPosition(wpUser);
        F->SetPosition(100, FormTop, 400, 200);
        C = New<TCombo>(F);
        C->SetPosition(20, 30, 150, 24);
        C->OnChange = [this](TObject*) { ++Changes; };
        C->OnCloseUp = [this](TObject*) { ++CloseUps; };
        C->OnDropDown = [this](TObject*) { ++DropDowns; };
        F->Show();
        ASSERT_TRUE(WaitFor([&] { return Viewable(C); }, Pump));
        ASSERT_TRUE(WaitFor([&] { return dlgtest::TakeKeyboard(F); }, Pump));
    }
    void TearDown() override
    {
        CloseAllPopups();
        Free(F);
        zvlApplication()->SetMainForm(nullptr);
        for (int I = 0; I < 5; ++I) Pump();
    }

    TzvlPopupCalendar* Cal() const { return C->Calendar(); }
    bool Open() const { return Cal() && Viewable(Cal()) && Cal()->grdName1->Focused(); }
    void ClickAt(TzvlWidget* W, std::int32_t X, std::int32_t Y)
    {
        const TPoint P = W->TranslateToScreen(W, TPoint{X, Y});
        zvltest::MovePointer(Client().Dpy(), P.X, P.Y);
        zvltest::ClickButton(Client().Dpy(), 1);
    }
    void OpenByClick()
    {
        ClickAt(C, 60, 12);
        ASSERT_TRUE(WaitFor([&] { return Open(); }, Pump));
    }
    // Waits until the calendar shows the date.
    bool Shows(const char* ADate)
    {
        return WaitFor([&] { return Cal() && DateText(Cal()->DateValue()) == ADate; }, Pump);
    }
    bool Closed()
    {
        return WaitFor([&] { return zvl::OpenPopupCount() == 0 && !(Cal() && Viewable(Cal())); }, Pump);
    }
    // The centre of a day cell in the grid's own coordinates.
    TPoint CellCentre(std::int32_t ACol, std::int32_t ARow) const
    {
        TzvlStringGrid* G = Cal()->grdName1;
        const TRect Frame = CurrentStyle()->SunkenFrameWidths();
        std::int32_t X = Frame.Left;
        for (std::int32_t I = 0; I < ACol; ++I) X += G->ColumnWidth(I);
        return TPoint{X + G->ColumnWidth(ACol) / 2,
                      Frame.Top + G->HeaderHeight() + 1 + ARow * G->DefaultRowHeight() + G->DefaultRowHeight() / 2};
    }
    void ClickCell(std::int32_t ACol, std::int32_t ARow)
    {
        const TPoint P = CellCentre(ACol, ARow);
        ClickAt(Cal()->grdName1, P.X, P.Y);
    }

    std::int32_t FormTop = 100;
    TzvlForm* F = nullptr;
    TCombo* C = nullptr;
    int Changes = 0, CloseUps = 0, DropDowns = 0;
};

using CalendarX11 = CalendarX11Base<TzvlCalendarCombo>;
using CheckComboX11 = CalendarX11Base<TzvlCalendarCheckCombo>;

// The calendar still fits below the combo, its month menu no longer
// below the month field (a screen of 1080 lines).
class CalendarLowX11 : public CalendarX11 {
protected:
    void SetUp() override
    {
        FormTop = 850;
        CalendarX11::SetUp();
    }
};

TEST_F(CalendarX11, TheCalendarDropsDownOnTodayAndASecondClickClosesIt)
{
    C->SetShowHint(true);
    OpenByClick();
    TzvlPopupCalendar* P = Cal();
    const TDateTime Today = Date();
    EXPECT_EQ(P->edtYear->Text(), FormatDateTime("yyyy", Today));
    EXPECT_EQ(P->edtMonth->Text(), FormatDateTime("mmmm", Today));
    TzvlStringGrid* G = P->grdName1;
    EXPECT_EQ(G->Cells(G->FocusCol(), G->FocusRow()), FormatDateTime("d", Today));
    EXPECT_TRUE(P->InMonth(G->FocusCol(), G->FocusRow()));
    EXPECT_EQ(zvl::KeyboardFocusRoot(), P);
    // Right below the box, in a one-pixel frame with a gap of one.
    const TPoint Box = C->TranslateToScreen(C, TPoint{0, 0});
    const TPoint Popup = P->TranslateToScreen(P, TPoint{0, 0});
    EXPECT_EQ(Popup.X, Box.X);
    EXPECT_EQ(Popup.Y, Box.Y + C->Height());
    EXPECT_EQ(P->Width(), 235 + 4);
    EXPECT_EQ(G->TranslateToScreen(G, TPoint{0, 0}).Y, Popup.Y + 2 + 23);
    EXPECT_EQ(DropDowns, 1);
    EXPECT_FALSE(C->ShowHint());

    ClickAt(C, 60, 12);
    ASSERT_TRUE(WaitFor([&] { return C->Calendar() == nullptr; }, Pump));
    EXPECT_EQ(zvl::OpenPopupCount(), 0);
    EXPECT_EQ(CloseUps, 1);
    EXPECT_EQ(Changes, 0);
    EXPECT_TRUE(C->ShowHint());
    EXPECT_EQ(zvl::KeyboardFocusRoot(), F);
}

TEST_F(CalendarX11, KeysStepTheCalendarAndEnterOrEscEndIt)
{
    C->SetDateValue(EncodeDate(2024, 2, 29));
    OpenByClick();
    Display* D = Client().Dpy();
    const struct {
        unsigned long Key;
        unsigned Modifiers;
        const char* Shows;
    } Steps[] = {
        {XK_Up, zvltest::kmControl, "2025-02-28"},
        {XK_Left, zvltest::kmControl, "2025-01-28"},
        {XK_Prior, 0, "2025-02-28"},
        {XK_Next, zvltest::kmControl, "2024-02-28"},
        {XK_Right, zvltest::kmControl, "2024-03-28"},
        {XK_Down, zvltest::kmControl, "2023-03-28"},
        {XK_Next, 0, "2023-02-28"},
        {XK_Prior, zvltest::kmControl, "2024-02-28"},
    };
    for (const auto& S : Steps) {
        SCOPED_TRACE(S.Shows);
        zvltest::TapKey(D, S.Key, S.Modifiers);
        ASSERT_TRUE(Shows(S.Shows));
    }
    EXPECT_EQ(Cal()->edtYear->Text(), "2024");
    EXPECT_EQ(Cal()->edtMonth->Text(), "February");
    EXPECT_EQ(Changes, 0);

    // The arrows move the focus in the grid: one day on, then Enter.
    zvltest::TapKey(D, XK_Right);
    zvltest::TapKey(D, XK_Return);
    ASSERT_TRUE(Closed());
    EXPECT_EQ(DateText(C->DateValue()), "2024-02-29");
    EXPECT_EQ(C->Text(), "29-2-2024");
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(CloseUps, 1);
    EXPECT_EQ(zvl::KeyboardFocusRoot(), F);

    // Esc leaves the combo's date alone.
    OpenByClick();
    zvltest::TapKey(D, XK_Right, zvltest::kmControl);
    ASSERT_TRUE(Shows("2024-03-29"));
    zvltest::TapKey(D, XK_Escape);
    ASSERT_TRUE(Closed());
    EXPECT_EQ(DateText(C->DateValue()), "2024-02-29");
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(CloseUps, 2);
}

TEST_F(CalendarX11, ClicksChooseDaysMonthsAndYears)
{
    C->SetDateValue(EncodeDate(2024, 1, 31));
    C->SetSingleClickSelect(true);
    C->SetCloseOnSelect(false);
    OpenByClick();

    // The month field opens the month menu below it; February keeps the
    // day within the month.
    TzvlPopupCalendar* P = Cal();
    ClickAt(P->edtMonth, 10, 10);
    ASSERT_TRUE(WaitFor([&] { return P->MonthMenu() && Viewable(P->MonthMenu()); }, Pump));
    TzvlPopupMenu* Menu = P->MonthMenu();
    EXPECT_EQ(Menu->TranslateToScreen(Menu, TPoint{0, 0}).Y,
              P->edtMonth->TranslateToScreen(P->edtMonth, TPoint{0, P->edtMonth->Height()}).Y);
    ClickAt(Menu, 20, Menu->RowTop(1) + 3);
    ASSERT_TRUE(Shows("2024-02-29"));
    ASSERT_TRUE(WaitFor([&] { return !Viewable(Menu); }, Pump));
    EXPECT_TRUE(Viewable(P));

    // The year field opens ten years to choose from: 2028 is Label9.
    ClickAt(P->edtYear, 10, 10);
    ASSERT_TRUE(WaitFor([&] { return P->YearSelector() && Viewable(P->YearSelector()->YearLabel(8)); }, Pump));
    TYearSelectForm* Years = P->YearSelector();
    EXPECT_EQ(Years->YearLabel(8)->Text(), "2028");
    ClickAt(Years->YearLabel(8), 20, 8);
    ASSERT_TRUE(Shows("2028-02-29"));
    ASSERT_TRUE(WaitFor([&] { return !Viewable(Years); }, Pump));
    EXPECT_EQ(Changes, 0);

    // February 2028 begins on a Tuesday: row 0 starts with 30 January,
    // which a click does not choose; 16 February is column 3 of row 2.
    ClickCell(0, 0);
    for (int I = 0; I < 5; ++I) Pump();
    EXPECT_EQ(Changes, 0);
    EXPECT_EQ(Cal()->grdName1->Cells(0, 0), "30");
    ClickCell(3, 2);
    ASSERT_TRUE(WaitFor([&] { return Changes == 1; }, Pump));
    EXPECT_EQ(DateText(C->DateValue()), "2028-02-16");
    EXPECT_TRUE(Viewable(P));

    // Today chooses the current date.
    ClickAt(P->btnToday, 10, 10);
    ASSERT_TRUE(WaitFor([&] { return Changes == 2; }, Pump));
    EXPECT_EQ(C->DateValue(), Date());
}

TEST_F(CalendarLowX11, TheMonthMenuOpensAboveTheMonthFieldWhenThereIsNoRoomBelow)
{
    OpenByClick();
    TzvlPopupCalendar* P = Cal();
    const TPoint Field = P->edtMonth->TranslateToScreen(P->edtMonth, TPoint{0, 0});
    ASSERT_LE(P->TranslateToScreen(P, TPoint{0, P->Height()}).Y, 1080);
    ClickAt(P->edtMonth, 10, 10);
    ASSERT_TRUE(WaitFor([&] { return P->MonthMenu() && Viewable(P->MonthMenu()); }, Pump));
    TzvlPopupMenu* Menu = P->MonthMenu();
    const TPoint At = Menu->TranslateToScreen(Menu, TPoint{0, 0});
    EXPECT_EQ(At.X, Field.X);
    EXPECT_EQ(At.Y + Menu->Height(), Field.Y);
}

TEST_F(CalendarX11, DaysShowTheirColoursAndTheHolidayColumnOverridesThem)
{
    const TzvlColor Blue = 0xFF0000FF, Red = 0xFFFF0000, Green = 0xFF00FF00;
    C->SetDateValue(EncodeDate(2024, 3, 13));
    C->SetDayColor(Blue);
    C->SetHolidayColor(Red);
    C->SetSelectedColor(Green);
    C->SetWeeklyHoliday(6);  // Saturday, the last column
    OpenByClick();
    TzvlStringGrid* G = Cal()->grdName1;
    ASSERT_EQ(G->Cells(3, 2), "13");
    ASSERT_TRUE(G->Focused());
    // Whether any pixel of the cell is near the colour.
    const auto CellHas = [&](std::int32_t Col, std::int32_t Row, TzvlColor Color) {
        const TPoint P = CellCentre(Col, Row);
        const auto Pix = zvltest::ReadPixels(Client().Dpy(), G->WinHandle(), P.X - 12, P.Y - 6, 24, 12);
        for (std::uint32_t V : Pix)
            if (Near(V, ResolveColor(Color) & 0xFFFFFF, 40)) return true;
        return false;
    };
    const struct {
        const char* Name;
        std::int32_t Col, Row;
        TzvlColor Color;
    } Cases[] = {
        {"DayOfTheMonth", 2, 2, Blue},       // 12 March
        {"GreyDay", 0, 0, clShadow1},        // 25 February
        {"FocusedDay", 3, 2, Green},         // 13 March
        {"Holiday", 6, 2, Red},              // 16 March
        {"GreyHoliday", 6, 5, Red},          // 6 April
    };
    for (const auto& K : Cases) {
        SCOPED_TRACE(K.Name);
        EXPECT_TRUE(WaitFor([&] { return CellHas(K.Col, K.Row, K.Color); }, Pump));
        if (K.Color != Blue) {
            EXPECT_FALSE(CellHas(K.Col, K.Row, Blue));
        }
    }
}

TEST_F(CalendarX11, AnImpossibleDateTextIsReportedAndChangesNothing)
{
    C->SetDateValue(EncodeDate(2024, 3, 5));
    std::string Shown;
    dlgtest::TModalScript Script({
        [&] {
            auto* Box = dlgtest::OpenDialog<TzvlMessageBox>();
            if (!Box || !Viewable(Box->Button())) return false;
            Shown = Box->Lines()->Text();
            dlgtest::ClickNow(Box->Button());
            return true;
        },
    });
    C->SetText("31-2-2024");
    EXPECT_TRUE(Script.Finished());
    EXPECT_NE(Shown.find("31-2-2024"), std::string::npos) << Shown;
    EXPECT_EQ(DateText(C->DateValue()), "2024-03-05");
    C->SetText("1-4-2024");
    EXPECT_EQ(DateText(C->DateValue()), "2024-04-01");
}

TEST_F(CheckComboX11, TheBoxTogglesUnderTheMouseAndAChosenDateChecksIt)
{
    std::vector<bool> Events;
    C->OnCheckboxChanged = [&](TObject*, bool AChecked) { Events.push_back(AChecked); };
    const TzvlRect R = C->CheckBoxRect();
    ClickAt(C, R.Left + 6, R.Top + 6);
    ASSERT_TRUE(WaitFor([&] { return !C->Checked(); }, Pump));
    for (int I = 0; I < 5; ++I) Pump();
    EXPECT_EQ(C->Calendar(), nullptr);
    EXPECT_EQ(Events, std::vector<bool>{false});

    OpenByClick();
    zvltest::TapKey(Client().Dpy(), XK_Return);
    ASSERT_TRUE(Closed());
    EXPECT_TRUE(C->Checked());
    EXPECT_EQ(Changes, 1);
    // Esc in the combo clears the box again.
    zvltest::TapKey(Client().Dpy(), XK_Escape);
    ASSERT_TRUE(WaitFor([&] { return !C->Checked(); }, Pump));
    EXPECT_EQ(Events, (std::vector<bool>{false, false}));
}

} // namespace
