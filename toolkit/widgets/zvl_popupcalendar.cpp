/*
 * Runs a drop-down month calendar around one date kept between two limits. Step buttons, keys, the
 * month menu and the year selector change the date through SetDateValue, which clamps it and calls
 * UpdateCalendar to recompute the month's offset, refill the day grid and move the focus. Choosing
 * a day runs the other way: SelectFocusedDay reads the focused cell back as text, makes a date of
 * it and reports it through OnValueSet. Handlers may free the calendar, so weak references and the
 * FInUse count guard what runs after them. Both limits start at 0 and must be set before the grid
 * shows a present-day month.
 */
#include "zvl_popupcalendar.h"

#include "rtl_exceptions.h"
#include "rtl_sysutils.h"
#include "zvl_button.h"
#include "zvl_constants.h"
#include "zvl_edit.h"
#include "zvl_grid.h"
#include "zvl_hyperlink.h"
#include "zvl_keys.h"
#include "zvl_main_canvas.h"
#include "zvl_menu.h"
#include "zvl_panel.h"

#include <cmath>

namespace {

// Truncation, not floor, gives the day for negative values too, because the fraction of a
// TDateTime counts the time forward from its day: -1.25 is 6:00 on day -1.
double WholeDays(TDateTime V) { return std::trunc(V); }

// Both ends are inclusive and times are ignored, so 15:00 on the maximum's own day still counts as
// inside.
bool WithinDays(TDateTime V, TDateTime AMin, TDateTime AMax)
{
    return WholeDays(AMin) <= WholeDays(V) && WholeDays(V) <= WholeDays(AMax);
}

// An out-of-range or non-finite value decodes to nothing instead of raising.
bool TryDecode(TDateTime V, int& Y, int& M, int& D)
{
    // NaN and infinity are turned away here, before DecodeDate has to convert them to a day
    // number.
    if (!std::isfinite(V)) return false;
    try {
        DecodeDate(V, Y, M, D);
        return true;
    } catch (const EConvertError&) {
        return false;
    }
}

// Gives 0 for a date that cannot be decoded, a value no real year has.
std::uint16_t YearOf(TDateTime V)
{
    int Y = 0, M = 0, D = 0;
    return TryDecode(V, Y, M, D) ? static_cast<std::uint16_t>(Y) : 0;
}

// Holds pointers rather than texts, so each name is fetched by Get() when the month menu is built.
// Index 0 is January.
const TResourceString* const LongMonthTexts[12] = {&rsLongJan, &rsLongFeb, &rsLongMar, &rsLongApr,
                                                   &rsLongMay, &rsLongJun, &rsLongJul, &rsLongAug,
                                                   &rsLongSep, &rsLongOct, &rsLongNov, &rsLongDec};

} // namespace

// Keeps AMin <= AMax by moving the opposite limit when Value crosses it. With a minimum of 1 May
// 2024, a new maximum of 10 March 2024 sets the minimum to 10 March 2023. The result tells the
// caller whether ADate changed and so needs showing again.
bool zvl::SetDateLimit(TDateTime Value, bool AIsMax, TDateTime& AMin, TDateTime& AMax, TDateTime& ADate)
{
    // A reference, so after the assignments below it reads as the new limit, which is what ADate
    // is set to.
    TDateTime& Limit = AIsMax ? AMax : AMin;
    if (Value == Limit) return false;
    if (AIsMax) {
        // IncMonth may throw, so it runs before either limit is written.
        const TDateTime Min = Value < AMin ? IncMonth(Value, -12) : AMin;
        AMax = Value;
        AMin = Min;
    } else {
        const TDateTime Max = Value > AMax ? IncMonth(Value, 12) : AMax;
        AMin = Value;
        AMax = Max;
    }
    if (AIsMax ? ADate > AMax : ADate < AMin) {
        ADate = Limit;
        return true;
    }
    return false;
}

// ---- TYearSelectForm -------------------------------------------------------

TYearSelectForm::TYearSelectForm(TComponent* AOwner, std::uint16_t AMinYear, std::uint16_t AMaxYear)
    : TzvlPopupWindow(AOwner), FMinYear(AMinYear), FMaxYear(AMaxYear)
{
}

// Builds the fixed set of widgets once; the labels stay blank until SetYear gives them years.
void TYearSelectForm::AfterConstruction()
{
    Base::AfterConstruction();
    SetPosition(439, 401, 130, 122);
    const struct {
        TzvlButton** Field;
        std::int32_t Left;
        const char* Image;
        std::int32_t Step;
    } Buttons[] = {{&btnMinus10, 4, "sys.sb.left", -10}, {&btnPlus10, 104, "sys.sb.right", 10}};
    std::int32_t Tab = 1;
    for (const auto& B : Buttons) {
        TzvlButton* Btn = New<TzvlButton>(this);
        Btn->SetPosition(B.Left, 4, 24, 24);
        Btn->SetText("");
        Btn->SetFontDesc("#Label1");
        Btn->SetImageMargin(-1);
        Btn->SetImageName(B.Image);
        Btn->SetImageSpacing(0);
        Btn->SetTabOrder(Tab++);
        // Not limited: the selector may show years no label lets one click.
        Btn->OnClick = [this, Step = B.Step](TObject*) { SetYear(static_cast<std::uint16_t>(FYear + Step)); };
        *B.Field = Btn;
    }
    Bevel1 = New<TzvlBevel>(this);
    Bevel1->SetPosition(64, 32, 2, 85);
    Bevel1->SetStyle(bsLowered);
    for (int I = 0; I < 10; ++I) {
        auto* L = New<TzvlHyperlink>(this);
        L->SetName("Label" + std::to_string(I + 1));
        // Indexes 0 to 4 fill the left column and 5 to 9 the right one, each row 16 pixels below
        // the last. Index 7 lands at x 76, y 64.
        L->SetPosition(I < 5 ? 8 : 76, 32 + 16 * (I % 5), 44, 16);
        L->SetAlignment(taCenter);
        L->SetFontDesc("#Label1");
        L->SetHotTrackFont("#Label1");
        L->SetTextColor(clText1);
        // A year, never a web address.
        L->SetURL("");
        L->SetText("");
        L->OnClick = [this, I](TObject*) { YearClicked(I); };
        FLabels[static_cast<std::size_t>(I)] = L;
    }
}

void TYearSelectForm::SetYear(std::uint16_t Value)
{
    if (Value == FYear) return;
    FYear = Value;
    // Kept from the first call on, so the starting year can still be recognised after stepping by
    // tens.
    if (FFirstYear == 0) FFirstYear = Value;
    for (int I = 0; I < 10; ++I) {
        TzvlHyperlink* L = FLabels[static_cast<std::size_t>(I)];
        if (!L) continue;
        const int Y = int(FYear) - 4 + I;
        L->SetText(IntToStr(Y));
        L->SetEnabled(Y >= FMinYear && Y <= FMaxYear);
        // Index 4 holds the current year itself, so it is the label whose font depends on being
        // back at the starting year.
        if (I == 4) L->SetFontDesc(FYear == FFirstYear ? "#Label2" : "#Label1");
    }
}

// Uses the same index formula as SetYear. FYear must be stored before Close, because the
// calendar's OnClose handler reads it through Year().
void TYearSelectForm::YearClicked(int AIndex)
{
    FYear = static_cast<std::uint16_t>(int(FYear) - 4 + AIndex);
    Close();
}

// Paints background and frame itself, without calling the base method.
void TYearSelectForm::Paint()
{
    TzvlCanvasBase* C = GetCanvas();
    if (!C) return;
    C->FillWindow(BackgroundColor());
    C->SetDrawColor(clWidgetFrame);
    C->FrameRect(0, 0, Width(), Height());
}

// ---- TzvlPopupCalendar -----------------------------------------------------

// Marks the calendar busy for the length of one of its own handlers.
class TzvlPopupCalendar::TInUse {
public:
    // A count instead of a flag, so nested handlers keep the calendar busy until the outermost one
    // returns.
    explicit TInUse(TzvlPopupCalendar* C) : FCalendar(C) { ++C->FInUse; }
    ~TInUse()
    {
        if (FCalendar) --FCalendar->FInUse;
    }
    TInUse(const TInUse&) = delete;
    TInUse& operator=(const TInUse&) = delete;

private:
    // Weak, because the handler being guarded may free the calendar; the destructor then has no
    // counter to lower.
    TComponentRef<TzvlPopupCalendar> FCalendar;
};

TzvlPopupCalendar::TzvlPopupCalendar(TComponent* AOwner, TzvlWidget* ACallerWidget)
    : TzvlPopupWindow(AOwner), FCallerWidget(ACallerWidget)
{
    BuildLayout();
    FDateValue = Date();
    // The limits are still 0 at this point, so for a present-day date UpdateCalendar returns early
    // and the grid stays unfilled until limits and date are set.
    UpdateCalendar();
}

void TzvlPopupCalendar::BuildLayout()
{
    SetName("zvlPopupCalendar");
    SetHint("");
    SetPosition(370, 182, 235, 149);

    // The year and month fields serve as click targets, not editors: they take no focus, and a
    // click opens the selector or the menu.
    const auto MakeField = [this](std::int32_t X, std::int32_t W, std::int32_t ATabOrder) {
        TzvlEdit* E = New<TzvlEdit>(this);
        E->SetPosition(X, 0, W, 22);
        E->SetAutoSize(false);
        E->SetBorderStyle(ebsSingle);
        E->SetText("");
        E->SetFontDesc("#Edit1");
        E->SetIgnoreMouseCursor(true);
        E->SetFocusable(false);
        E->SetTabOrder(ATabOrder);
        return E;
    };
    edtYear = MakeField(0, 37, 1);
    edtYear->OnClick = [this](TObject*) { ShowYearSelector(); };
    // Each pair of 11-pixel buttons stacks to the 22-pixel height of its field. The last argument
    // is in months, so a year step is 12.
    btnYearUp = MakeStepButton(37, 0, "sys.sb.up", 2, 12);
    btnYearUp->SetImageMargin(0);
    btnYearDown = MakeStepButton(37, 11, "sys.sb.down", 3, -12);
    edtMonth = MakeField(50, 100, 4);
    edtMonth->OnClick = [this](TObject*) { ShowMonthMenu(); };
    btnMonthUp = MakeStepButton(150, 0, "sys.sb.up", 5, 1);
    btnMonthDown = MakeStepButton(150, 11, "sys.sb.down", 6, -1);

    btnToday = New<TzvlButton>(this);
    btnToday->SetPosition(164, 0, 70, 22);
    btnToday->SetText(rsToday);
    btnToday->SetFontDesc("#Label1");
    btnToday->SetTabOrder(7);
    btnToday->OnClick = [this](TObject*) { TodayClicked(); };

    grdName1 = New<TzvlStringGrid>(this);
    grdName1->SetPosition(0, 23, 235, 125);
    grdName1->SetFontDesc("#Grid");
    grdName1->SetHeaderFontDesc("#GridHeader");
    // Starting titles; FillDayGrid replaces them with the locale's short day names, rotated to the
    // chosen week start.
    static const char* const Titles[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const std::int32_t Widths[7] = {33, 32, 33, 32, 33, 32, 33};
    for (int I = 0; I < 7; ++I)
        grdName1->AddColumn(Titles[I], Widths[I], taCenter, clGridDefaultColor, clGridDefaultColor);
    // Six rows suffice for any month: at most six leading days and 31 own days need 37 of the 42
    // cells.
    grdName1->SetRowCount(6);
    grdName1->SetRowSelect(false);
    grdName1->SetScrollBarStyle(ssNone);
    grdName1->SetTabOrder(8);
    grdName1->OnDrawCell = [this](TObject*, std::int32_t ARow, std::int32_t ACol, const TzvlRect&,
                                  TzvlGridDrawState AFlags, bool&) { GridDrawCell(ARow, ACol, AFlags); };
    // A single click just moves the focus unless FSingleClickSelect is set; a double click always
    // tries to choose.
    grdName1->OnClick = [this](TObject*) {
        ClosePopups();
        if (FSingleClickSelect) SelectFocusedDay();
    };
    grdName1->OnDoubleClick = [this](TObject*, TMouseButton, TShiftState, const TPoint&) {
        ClosePopups();
        SelectFocusedDay();
    };
    grdName1->OnKeyPress = [this](TObject*, TzvlKeyCode& AKey, TShiftState& AShift, bool& Consumed) {
        ProcessKeyPress(AKey, AShift, Consumed);
        // Every key is reported as consumed, including those ProcessKeyPress passed to its base
        // method.
        Consumed = true;
    };
}

TzvlButton* TzvlPopupCalendar::MakeStepButton(std::int32_t X, std::int32_t Y, const char* AImage,
                                             std::int32_t ATabOrder, std::int32_t AMonths)
{
    TzvlButton* B = New<TzvlButton>(this);
    B->SetPosition(X, Y, 13, 11);
    B->SetText("");
    B->SetFontDesc("#Label1");
    B->SetEmbedded(true);
    B->SetImageName(AImage);
    B->SetFocusable(false);
    B->SetTabOrder(ATabOrder);
    // AMonths is captured by value, so each button keeps its own signed step.
    B->OnClick = [this, AMonths](TObject*) { StepMonths(AMonths); };
    return B;
}

void TzvlPopupCalendar::BeforeDestruction()
{
    // The selector's OnClose calls SetDatePart on this calendar, so it is unhooked before the
    // selector is freed during destruction.
    if (FYearSelector) FYearSelector->OnClose = nullptr;
    Free(FYearSelector);
    FYearSelector = nullptr;
    Free(FMonthMenu);
    FMonthMenu = nullptr;
    Base::BeforeDestruction();
}

// An equal value returns before UpdateCalendar, so a changed week start does not show by setting
// the same date again; call UpdateCalendar for that.
void TzvlPopupCalendar::SetDateValue(TDateTime Value)
{
    if (Value == FDateValue) return;
    // Whole days are compared, so a time on the limit's own day is kept. A value that is pulled in
    // takes the limit's time as well.
    if (WholeDays(FMinDate) > WholeDays(Value)) Value = FMinDate;
    if (WholeDays(FMaxDate) < WholeDays(Value)) Value = FMaxDate;
    FDateValue = Value;
    UpdateCalendar();
}

// FDateValue is passed by reference and may be moved by the call. The grid is refilled just when
// that happens.
void TzvlPopupCalendar::SetMaxDate(TDateTime Value)
{
    if (zvl::SetDateLimit(Value, true, FMinDate, FMaxDate, FDateValue)) UpdateCalendar();
}

void TzvlPopupCalendar::SetMinDate(TDateTime Value)
{
    if (zvl::SetDateLimit(Value, false, FMinDate, FMaxDate, FDateValue)) UpdateCalendar();
}

bool TzvlPopupCalendar::InMonth(std::int32_t ACol, std::int32_t ARow) const
{
    if (ACol < 0 || ACol > 6 || ARow < 0 || ARow > 5) return false;
    // Stored column by column, six rows each, the same index DayAt writes: column 2, row 3 is
    // entry 15.
    return FInMonth[static_cast<std::size_t>(ACol * 6 + ARow)];
}

// Unknown parts also give 0, and SetDatePart ignores a value of 0, so the two can be chained
// without a check.
std::int32_t TzvlPopupCalendar::GetDatePart(std::int32_t APart) const
{
    int Y = 0, M = 0, D = 0;
    if (!TryDecode(FDateValue, Y, M, D)) return 0;
    switch (APart) {
    case 1: return D;
    case 2: return M;
    case 3: return Y;
    default: return 0;
    }
}

// Decodes the date, replaces one part and encodes it again. The time of day is lost on the way,
// since the encoded date is midnight.
void TzvlPopupCalendar::SetDatePart(std::int32_t APart, std::int32_t AValue)
{
    int Y = 0, M = 0, D = 0;
    if (AValue == 0 || !TryDecode(FDateValue, Y, M, D)) return;
    switch (APart) {
    case 1: D = AValue; break;
    case 2:
        M = AValue;
        // 31 January moved to February 2023 becomes the 28th. Without this the encoding would fail
        // and the month would not change.
        if (D > DaysInAMonth(Y, M)) D = DaysInAMonth(Y, M);
        break;
    case 3: Y = AValue; break;
    default: return;
    }
    TDateTime V = 0;
    if (TryEncodeDate(Y, M, D, V)) SetDateValue(V);
}

void TzvlPopupCalendar::UpdateMonthOffset()
{
    int Y = 0, M = 0, D = 0;
    // DayOfWeek counts from 1 for Sunday, so this is the day number of the Sunday on or before the
    // 1st: 1 when the 1st is a Sunday, -5 when it is a Saturday.
    if (TryDecode(FDateValue, Y, M, D)) FMonthOffset = 2 - DayOfWeek(EncodeDate(Y, M, 1));
}

// The second modulo handles negative settings, whose remainder is negative in C++: -1 becomes 6.
std::int32_t TzvlPopupCalendar::WeekStart() const { return ((FWeekStartDay % 7) + 7) % 7; }

// Shifts the Sunday-based offset to the chosen week start. If the 1st is a Wednesday the offset is
// -2: a Monday start gives -1, putting the 1st in column 2, and a Saturday start gives 4, which
// drops to -3 and puts it in column 4.
std::int32_t TzvlPopupCalendar::FirstCellBase() const
{
    std::int32_t B = FMonthOffset + WeekStart();
    if (B > 1) B -= 7;
    return B;
}

// Cells count on from FirstCellBase, with 0 and below in the previous month and numbers past the
// month's length in the next. It relies on FMonthOffset, so UpdateMonthOffset must have run for
// the current date.
std::int32_t TzvlPopupCalendar::DayAt(std::int32_t ACol, std::int32_t ARow)
{
    int Y = 0, M = 0, D = 0;
    if (!TryDecode(FDateValue, Y, M, D)) return 0;
    const std::int32_t N = FirstCellBase() + ACol + 7 * ARow;
    const std::int32_t Days = DaysInAMonth(Y, M);
    const bool Inside = N >= 1 && N <= Days;
    // A side effect that InMonth and the grey drawing depend on; the bounds test protects the
    // array from other coordinates.
    if (ACol >= 0 && ACol <= 6 && ARow >= 0 && ARow <= 5) FInMonth[static_cast<std::size_t>(ACol * 6 + ARow)] = Inside;
    if (Inside) return N;
    if (N > Days) return N - Days;
    // N is 0 or negative here, so 0 gives the previous month's last day and -1 the one before.
    // January looks back to December's 31 days without needing the previous year.
    return N + (M == 1 ? 31 : DaysInAMonth(Y, M - 1));
}

void TzvlPopupCalendar::FillDayGrid()
{
    grdName1->BeginUpdate();
    for (std::int32_t C = 0; C < 7; ++C) {
        // The title index wraps, so a Monday start shows day names 1 to 6 and then 0.
        grdName1->SetColumnTitle(C, FormatSettings.ShortDayNames[(WeekStart() + C) % 7]);
        for (std::int32_t R = 0; R < 6; ++R) grdName1->SetCell(C, R, IntToStr(DayAt(C, R)));
    }
    grdName1->EndUpdate();
}

// The offset must be refreshed before the grid is filled and the focus computed, as both use
// FirstCellBase.
void TzvlPopupCalendar::UpdateCalendar()
{
    int Y = 0, M = 0, D = 0;
    if (!WithinDays(FDateValue, FMinDate, FMaxDate) || !TryDecode(FDateValue, Y, M, D)) return;
    grdName1->BeginUpdate();
    UpdateMonthOffset();
    FillDayGrid();
    edtYear->SetText(IntToStr(Y));
    edtMonth->SetText(FormatSettings.LongMonthNames[M - 1]);
    // Inverts the cell formula of DayAt: day 15 with a base of -1 gives 16, which is column 2, row
    // 2.
    const std::int32_t K = D - FirstCellBase();
    grdName1->SetFocusCol(K % 7);
    grdName1->SetFocusRow(K / 7);
    grdName1->EndUpdate();
}

// Grey days are told apart by number and row. The first row holds own days up to 7, while the last
// two rows hold own days from 23 up and next-month days up to 14, so a small number there is
// foreign. The chosen date is midnight of that day, and it is reported even if it equals the
// current one.
void TzvlPopupCalendar::SelectFocusedDay()
{
    // Lets an owner that drops the calendar inside OnValueSet or Close see InUse and put off
    // freeing it.
    TInUse Busy(this);
    const std::int32_t Row = grdName1->FocusRow();
    const std::string Text = grdName1->Cells(grdName1->FocusCol(), Row);
    std::int32_t Day = 0;
    if (Text.empty() || !TryStrToInt(Text, Day)) return;
    // Days of the neighbouring months.
    if ((Row == 0 && Day > 7) || ((Row == 4 || Row == 5) && Day < 15)) return;
    int Y = 0, M = 0, D = 0;
    TDateTime V = 0;
    if (!TryDecode(FDateValue, Y, M, D) || !TryEncodeDate(Y, M, Day, V) || !WithinDays(V, FMinDate, FMaxDate)) return;
    SetDateValue(V);
    // OnValueSet may free the calendar, so FCloseOnSelect is read after checking that it still
    // exists.
    TComponentRef<TzvlPopupCalendar> Self(this);
    if (OnValueSet) OnValueSet(this, FDateValue);
    if (Self && FCloseOnSelect) Close();
}

// Closes without freeing; the menu is reused later and the selector is replaced when next shown.
void TzvlPopupCalendar::ClosePopups()
{
    if (FMonthMenu && FMonthMenu->HasNativeWindow()) FMonthMenu->Close();
    if (FYearSelector && FYearSelector->HasNativeWindow()) FYearSelector->Close();
}

// IncMonth shortens the day where needed, so a year's step from 29 February lands on the 28th,
// whereas SetDatePart would refuse that year.
void TzvlPopupCalendar::StepMonths(std::int32_t AMonths)
{
    ClosePopups();
    TDateTime V = 0;
    try {
        V = IncMonth(FDateValue, AMonths);
    } catch (const EConvertError&) {
        return;
    }
    // A step past the limit is dropped rather than clamped: with a maximum of 15 March, going on
    // from 20 February does nothing.
    if (AMonths > 0 ? WholeDays(V) <= WholeDays(FMaxDate) : WholeDays(V) >= WholeDays(FMinDate)) SetDateValue(V);
}

void TzvlPopupCalendar::TodayClicked()
{
    ClosePopups();
    const TDateTime N = Now();
    if (WholeDays(N) < WholeDays(FMinDate)) return;
    SetDateValue(N);
    // SetDateValue has just focused the new day, and this chooses it like a click, so the reported
    // date is without the time of Now().
    SelectFocusedDay();
}

void TzvlPopupCalendar::ShowMonthMenu()
{
    ClosePopups();
    // Built at first use and then kept. Each item's tag is its month number, which the shared
    // handler passes to SetDatePart.
    if (!FMonthMenu) {
        FMonthMenu = New<TzvlPopupMenu>(this);
        for (int I = 0; I < 12; ++I) {
            TzvlMenuItem* Item = FMonthMenu->AddItem(LongMonthTexts[I]->Get(), "", [this](TObject* Sender) {
                SetDatePart(2, static_cast<std::int32_t>(static_cast<TComponent*>(Sender)->Tag()));
            });
            Item->SetTag(I + 1);
        }
    }
    // The menu knows its height once its rows are built.
    FMonthMenu->RebuildItems();
    TPoint P = edtMonth->TranslateToScreen(edtMonth, TPoint{0, edtMonth->Height()});
    // When the menu would run off the bottom it opens above the field. With a field bottom at 700,
    // field height 22, menu height 200 and display height 768, Y becomes 478 and the menu ends at
    // the field's top, 678.
    if (std::int64_t(P.Y) + FMonthMenu->Height() > zvlApplication()->DisplayHeight())
        P.Y -= FMonthMenu->Height() + edtMonth->Height();
    FMonthMenu->PopupAt(nullptr, P.X, P.Y);
}

void TzvlPopupCalendar::ShowYearSelector()
{
    ClosePopups();
    Free(FYearSelector);
    // Made anew each time, because the year range is fixed at construction and the highlighted
    // first year has to start from the current date.
    FYearSelector = New<TYearSelectForm>(this, YearOf(FMinDate), YearOf(FMaxDate));
    FYearSelector->SetYear(static_cast<std::uint16_t>(GetDatePart(3)));
    // Attached after SetYear. A year that makes an impossible date, such as 29 February 2023, is
    // dropped by SetDatePart.
    FYearSelector->OnClose = [this](TObject* Sender) {
        SetDatePart(3, static_cast<TYearSelectForm*>(Sender)->Year());
    };
    FYearSelector->PopupAt(edtYear, 0, edtYear->Height());
}

std::int32_t TzvlPopupCalendar::HolidayColumn() const
{
    if (FWeeklyHoliday < 0 || FWeeklyHoliday > 6) return -1;
    // With weeks starting on Monday, a Sunday holiday gives 0 - 1 = -1, which wraps to column 6.
    const std::int32_t C = FWeeklyHoliday - WeekStart();
    return C < 0 ? C + 7 : C;
}

// Sets just the font and colour on the grid's canvas and draws no text itself.
void TzvlPopupCalendar::GridDrawCell(std::int32_t ARow, std::int32_t ACol, TzvlGridDrawState AFlags)
{
    TzvlCanvasBase* C = grdName1->GetCanvas();
    if (!C) return;
    TzvlColor Color = AFlags.Contains(gdSelected) ? FSelectedColor : InMonth(ACol, ARow) ? FDayColor : clShadow1;
    // The holiday colour is applied last, so it replaces the selected and grey colours throughout
    // that column.
    if (ACol == HolidayColumn()) {
        C->SelectFont(FHolidayFont.Font());
        Color = FHolidayColor;
    } else {
        C->SelectFont(FFont.Font());
    }
    C->SetFontColor(Color);
}

void TzvlPopupCalendar::Paint()
{
    Base::Paint();
    TzvlCanvasBase* C = GetCanvas();
    if (!C) return;
    C->SetDrawColor(clWindowBackground);
    // With a border, the outer pixel on each side is left alone so the fill does not cover the
    // frame.
    if (HasBorder()) C->FillRect(1, 1, Width() - 2, Height() - 2);
    else C->FillRect(0, 0, Width(), Height());
}

// Up and Page Up go forward in time, Down and Page Down back. Plain arrows leave Months at 0 and
// go on to the base method. After choosing or closing, the calendar may be gone, so those branches
// touch nothing but the caller's Consumed.
void TzvlPopupCalendar::ProcessKeyPress(TzvlKeyCode& AKey, TShiftState& AShift, bool& Consumed)
{
    const bool Ctrl = AShift.Contains(ssCtrl);
    std::int32_t Months = 0;
    switch (AKey) {
    case kcUp: Months = Ctrl ? 12 : 0; break;
    case kcDown: Months = Ctrl ? -12 : 0; break;
    case kcLeft: Months = Ctrl ? -1 : 0; break;
    case kcRight: Months = Ctrl ? 1 : 0; break;
    case kcPgUp: Months = Ctrl ? 12 : 1; break;
    case kcPgDn: Months = Ctrl ? -12 : -1; break;
    default: break;
    }
    if (Months != 0) {
        StepMonths(Months);
        // Consumed even if a limit stopped the step.
        Consumed = true;
    } else if (AKey == kcEnter && !Consumed) {
        SelectFocusedDay();
        Consumed = true;
    } else if (AKey == kcEsc && !Consumed) {
        TInUse Busy(this);
        Close();
        Consumed = true;
    }
    if (!Consumed) Base::ProcessKeyPress(AKey, AShift, Consumed);
}

void TzvlPopupCalendar::ShowTree()
{
    TComponentRef<TzvlPopupCalendar> Self(this);
    Base::ShowTree();
    // The base call may free the calendar, so the grid is reached through the weak reference.
    if (Self) grdName1->Focus();
}

// The focus root is restored before the popup hides and the caller is focused afterwards.
void TzvlPopupCalendar::HideTree()
{
    // Copied to a local, so the last line needs no member of the calendar after the base call.
    TComponentRef<TzvlWidget> Caller(FCallerWidget.Get());
    if (Caller && !Caller->IsDestroying()) zvl::SetKeyboardFocusRoot(Caller.Get());
    // Cleared so that a second HideTree does not take the focus again.
    FCallerWidget = nullptr;
    Base::HideTree();
    if (Caller && !Caller->IsDestroying()) Caller->Focus();
}

const zvl::TClassInfo& TzvlPopupCalendar::StaticClassInfo()
{
    using T = TzvlPopupCalendar;
    static const zvl::TClassInfo Info = zvl::Publish<T, TComponent>("TzvlPopupCalendar", [](auto& P) {
        zvl::PublishHelpProperties(P);
        P.Float("DateValue", "TDateTime", &T::DateValue, &T::SetDateValue);
        P.Float("MaxDate", "TDateTime", &T::MaxDate, &T::SetMaxDate);
        P.Float("MinDate", "TDateTime", &T::MinDate, &T::SetMinDate);
        // The defaults given here match the initial values of the fields; change both together.
        P.Integer("WeekStartDay", "LongInt", &T::WeekStartDay, &T::SetWeekStartDay).Default(0);
        P.Integer("WeeklyHoliday", "LongInt", &T::WeeklyHoliday, &T::SetWeeklyHoliday).Default(-1);
        P.Color("DayColor", &T::DayColor, &T::SetDayColor);
        P.Color("HolidayColor", &T::HolidayColor, &T::SetHolidayColor);
        P.Color("SelectedColor", &T::SelectedColor, &T::SetSelectedColor);
    });
    return Info;
}
