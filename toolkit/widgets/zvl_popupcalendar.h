// zvl_popupcalendar: the month calendar that drops down from a date combo,
// and the two date combos. The calendar is a popup with year and month
// fields, step buttons, a Today button and a 7 x 6 string grid of day
// numbers that starts at a chosen weekday; days of the neighbouring months
// are grey and one weekday column may be a bold weekly holiday. The limits
// MinDate and MaxDate count whole days. The combos show a date in a date
// format and keep their calendar in the static combo's popup slot.
#pragma once

#include "rtl_dateutils.h"
#include "zvl_basegrid.h"
#include "zvl_combobox.h"
#include "zvl_popupwindow.h"
#include "zvl_props.h"
#include "zvl_rect.h"
#include "zvl_widgetsupport.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

class TzvlBevel;
class TzvlButton;
class TzvlEdit;
class TzvlHyperlink;
class TzvlPopupMenu;
class TzvlStringGrid;

using TzvlOnDateSetEvent = std::function<void(TObject* Sender, TDateTime ADate)>;
using TzvlOnCheckboxChangedEvent = std::function<void(TObject* Sender, bool AChecked)>;

namespace zvl {
// Moves one date limit (the maximum when AIsMax) to Value; a limit passing
// the other pushes that one a year beyond it. Worked out first, so a date
// IncMonth refuses leaves both limits as they were. True when ADate had to
// follow the limit.
bool SetDateLimit(TDateTime Value, bool AIsMax, TDateTime& AMin, TDateTime& AMax, TDateTime& ADate);
} // namespace zvl

// Ten years in two columns, Year - 4 .. Year + 5, with buttons ten years
// back and on. A click on a year makes it the Year and closes the popup.
class TYearSelectForm : public TzvlPopupWindow {
    using Base = TzvlPopupWindow;

public:
    // Only years from AMinYear to AMaxYear can be clicked.
    TYearSelectForm(TComponent* AOwner, std::uint16_t AMinYear = 1, std::uint16_t AMaxYear = 9999);
    // Builds the buttons, the divider and the year labels.
    void AfterConstruction() override;

    std::uint16_t Year() const { return FYear; }
    // Relabels; the first year ever set is shown in the bold alias.
    void SetYear(std::uint16_t Value);
    std::uint16_t FirstYear() const { return FFirstYear; }
    std::uint16_t MinYear() const { return FMinYear; }
    std::uint16_t MaxYear() const { return FMaxYear; }
    // Label1 .. Label10 by index 0 .. 9.
    TzvlHyperlink* YearLabel(int AIndex) const { return FLabels.at(static_cast<std::size_t>(AIndex)); }

    void Paint() override;

    TzvlButton* btnMinus10 = nullptr;
    TzvlButton* btnPlus10 = nullptr;
    TzvlBevel* Bevel1 = nullptr;

private:
    void YearClicked(int AIndex);

    std::array<TzvlHyperlink*, 10> FLabels{};
    std::uint16_t FYear = 0;
    std::uint16_t FFirstYear = 0;
    std::uint16_t FMinYear = 1;
    std::uint16_t FMaxYear = 9999;
};

class TzvlPopupCalendar : public TzvlPopupWindow, public zvl::IPublished {
    using Base = TzvlPopupWindow;

public:
    // ACallerWidget gets the keys and the focus back when the calendar closes.
    explicit TzvlPopupCalendar(TComponent* AOwner, TzvlWidget* ACallerWidget = nullptr);
    // The month menu and the year selector go first; neither reports back.
    void BeforeDestruction() override;

    std::int32_t MonthOffset() const { return FMonthOffset; }
    TDateTime DateValue() const { return FDateValue; }
    // Pulled into MinDate..MaxDate by whole days, then the calendar updates.
    void SetDateValue(TDateTime Value);
    TDateTime MaxDate() const { return FMaxDate; }
    // A maximum below MinDate moves MinDate a year before it; a later date
    // is pulled back to it.
    void SetMaxDate(TDateTime Value);
    TDateTime MinDate() const { return FMinDate; }
    void SetMinDate(TDateTime Value);
    // 0 Sunday .. 6 Saturday; other values count modulo 7. The next
    // UpdateCalendar shows it, as for the holiday and the colours.
    std::int32_t WeekStartDay() const { return FWeekStartDay; }
    void SetWeekStartDay(std::int32_t Value) { FWeekStartDay = Value; }
    // -1 (or anything outside 0..6): no holiday column.
    std::int32_t WeeklyHoliday() const { return FWeeklyHoliday; }
    void SetWeeklyHoliday(std::int32_t Value) { FWeeklyHoliday = Value; }
    TzvlColor DayColor() const { return FDayColor; }
    void SetDayColor(TzvlColor Value) { FDayColor = Value; }
    TzvlColor HolidayColor() const { return FHolidayColor; }
    void SetHolidayColor(TzvlColor Value) { FHolidayColor = Value; }
    TzvlColor SelectedColor() const { return FSelectedColor; }
    void SetSelectedColor(TzvlColor Value) { FSelectedColor = Value; }
    bool CloseOnSelect() const { return FCloseOnSelect; }
    void SetCloseOnSelect(bool Value) { FCloseOnSelect = Value; }
    bool SingleClickSelect() const { return FSingleClickSelect; }
    void SetSingleClickSelect(bool Value) { FSingleClickSelect = Value; }
    // The cell shows a day of the current month (as of the last fill).
    bool InMonth(std::int32_t ACol, std::int32_t ARow) const;
    TzvlWidget* CallerWidget() const { return FCallerWidget.Get(); }
    // Nil until first shown.
    TzvlPopupMenu* MonthMenu() const { return FMonthMenu; }
    TYearSelectForm* YearSelector() const { return FYearSelector; }
    // True while the calendar runs its own handlers (choosing a day, Esc),
    // when freeing it must wait for the current delivery to end.
    bool InUse() const { return FInUse > 0; }

    TzvlOnDateSetEvent OnValueSet;

    // 1 the day, 2 the month, 3 the year of DateValue; 0 for an invalid date.
    std::int32_t GetDatePart(std::int32_t APart) const;
    // A value of 0 changes nothing; a new month lowers the day to fit; a date
    // that does not exist (29 February of a common year) changes nothing.
    void SetDatePart(std::int32_t APart, std::int32_t AValue);
    void UpdateMonthOffset();
    // The day number a cell shows; records whether it is of this month.
    std::int32_t DayAt(std::int32_t ACol, std::int32_t ARow);
    void FillDayGrid();
    // Fills the grid and the fields and focuses the date's day; nothing
    // while DateValue lies outside the limits.
    void UpdateCalendar();
    // Takes the focused day of this month (grey days are ignored) within
    // the limits, reports it through OnValueSet and closes with CloseOnSelect.
    void SelectFocusedDay();
    void ClosePopups();
    void ShowMonthMenu();
    void ShowYearSelector();

    void Paint() override;
    // Ctrl+arrows and Page Up/Down step years and months, Enter chooses,
    // Esc closes; the grid hands every key it gets to this.
    void ProcessKeyPress(TzvlKeyCode& AKey, TShiftState& AShift, bool& Consumed) override;
    // Then the grid takes the focus.
    void ShowTree() override;
    // The caller becomes the keyboard focus root again and gets the focus.
    void HideTree() override;

    static const zvl::TClassInfo& StaticClassInfo();
    const zvl::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

    TzvlEdit* edtYear = nullptr;
    TzvlButton* btnYearUp = nullptr;
    TzvlButton* btnYearDown = nullptr;
    TzvlEdit* edtMonth = nullptr;
    TzvlButton* btnMonthUp = nullptr;
    TzvlButton* btnMonthDown = nullptr;
    TzvlButton* btnToday = nullptr;
    TzvlStringGrid* grdName1 = nullptr;

private:
    class TInUse;
    void BuildLayout();
    TzvlButton* MakeStepButton(std::int32_t X, std::int32_t Y, const char* AImage, std::int32_t ATabOrder,
                               std::int32_t AMonths);
    // Moves by whole months when the result stays within the limit ahead.
    void StepMonths(std::int32_t AMonths);
    void TodayClicked();
    void GridDrawCell(std::int32_t ARow, std::int32_t ACol, TzvlGridDrawState AFlags);
    // The grid column of the weekly holiday, -1 for none.
    std::int32_t HolidayColumn() const;
    std::int32_t WeekStart() const;
    // The first cell's day number relative to the 1st (-5..1).
    std::int32_t FirstCellBase() const;

    std::int32_t FMonthOffset = 0;
    TDateTime FDateValue = 0;
    TDateTime FMaxDate = 0;
    TDateTime FMinDate = 0;
    std::int32_t FWeekStartDay = 0;
    bool FCloseOnSelect = true;
    std::array<bool, 42> FInMonth{};
    std::int32_t FWeeklyHoliday = -1;
    TzvlColor FDayColor = clText1;
    TzvlColor FHolidayColor = clText1;
    TzvlColor FSelectedColor = 0xFFFFFFFF;
    bool FSingleClickSelect = false;
    TzvlPopupMenu* FMonthMenu = nullptr;
    TYearSelectForm* FYearSelector = nullptr;
    zvl::TWidgetFont FFont{"arial-9"};
    zvl::TWidgetFont FHolidayFont{"arial-9:bold"};
    TComponentRef<TzvlWidget> FCallerWidget;
    int FInUse = 0;
};

// A combo that shows DateValue in DateFormat and drops down the calendar.
// The limits and the calendar's settings are handed over at each drop-down.
class TzvlCalendarCombo : public TzvlBaseStaticCombo, public zvl::IPublished {
    using Base = TzvlBaseStaticCombo;

public:
    explicit TzvlCalendarCombo(TComponent* AOwner);
    // A calendar busy in its own handler is released after the delivery.
    void BeforeDestruction() override;

    TDateTime DateValue() const { return FDateValue; }
    // Ignored while read only; not pulled into the limits.
    void SetDateValue(TDateTime Value);
    const std::string& DateFormat() const { return FDateFormat; }
    // A format the date cannot be written in is refused: the old one stays
    // and the error goes to the application's exception handler.
    void SetDateFormat(const std::string& Value);
    TDateTime MaxDate() const { return FMaxDate; }
    void SetMaxDate(TDateTime Value);
    TDateTime MinDate() const { return FMinDate; }
    void SetMinDate(TDateTime Value);
    std::int32_t WeekStartDay() const { return FWeekStartDay; }
    void SetWeekStartDay(std::int32_t Value) { FWeekStartDay = Value; }
    std::int32_t WeeklyHoliday() const { return FWeeklyHoliday; }
    void SetWeeklyHoliday(std::int32_t Value) { FWeeklyHoliday = Value; }
    TzvlColor DayColor() const { return FDayColor; }
    void SetDayColor(TzvlColor Value) { FDayColor = Value; }
    TzvlColor HolidayColor() const { return FHolidayColor; }
    void SetHolidayColor(TzvlColor Value) { FHolidayColor = Value; }
    TzvlColor SelectedColor() const { return FSelectedColor; }
    void SetSelectedColor(TzvlColor Value) { FSelectedColor = Value; }
    bool CloseOnSelect() const { return FCloseOnSelect; }
    void SetCloseOnSelect(bool Value) { FCloseOnSelect = Value; }
    bool SingleClickSelect() const { return FSingleClickSelect; }
    void SetSingleClickSelect(bool Value) { FSingleClickSelect = Value; }
    // The calendar of the last drop-down, nil before the first.
    TzvlPopupCalendar* Calendar() const;

    // The calendar's choice: DateValue (ignored while read only), then
    // OnChange in any case.
    virtual void SetDateAndNotify(TDateTime ADate);

    // Closes and frees an open calendar, else opens a new one below the box.
    void DropDown() override;
    // DateValue in DateFormat; empty when it cannot be written.
    std::string GetText() const override;
    // DateValue is not before MinDate's day.
    bool HasSelection() const override;
    // Reads a date and time in the runtime's format into DateValue; a text
    // that is none is reported in a message box and changes nothing.
    void SetText(const std::string& Value) override;

    static const zvl::TClassInfo& StaticClassInfo();
    const zvl::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

private:
    // Frees the calendar, or, while it is in use, lets it go after the delivery.
    void ReleaseCalendar();

    TDateTime FDateValue = 0;
    std::string FDateFormat;
    TDateTime FMaxDate = 0;
    TDateTime FMinDate = 0;
    std::int32_t FWeekStartDay = 0;
    std::int32_t FWeeklyHoliday = -1;
    TzvlColor FDayColor = 0;
    TzvlColor FHolidayColor = 0;
    TzvlColor FSelectedColor = 0;
    bool FCloseOnSelect = true;
    bool FSingleClickSelect = false;
};

// A calendar combo with a check box before the date that tells whether a
// date is set at all. Esc clears it; a date chosen in the calendar sets it.
class TzvlCalendarCheckCombo : public TzvlCalendarCombo {
    using Base = TzvlCalendarCombo;

public:
    explicit TzvlCalendarCheckCombo(TComponent* AOwner);

    bool Checked() const { return FChecked; }
    void SetChecked(bool Value);
    const TzvlRect& CheckBoxRect() const { return FCheckBoxRect; }

    TzvlOnCheckboxChangedEvent OnCheckboxChanged;

    void SetDateAndNotify(TDateTime ADate) override;
    void PaintSelectedText(const TzvlRect& R) override;

    void ResizeTo(std::int32_t W, std::int32_t H) override;
    void Paint() override;
    void ProcessKeyPress(TzvlKeyCode& AKey, TShiftState& AShift, bool& Consumed) override;
    // A press on the check box opens nothing; the release there toggles it.
    void ProcessLeftMouseDown(std::int32_t X, std::int32_t Y, TShiftState AShift) override;
    void ProcessLeftMouseUp(std::int32_t X, std::int32_t Y, TShiftState AShift) override;

    static const zvl::TClassInfo& StaticClassInfo();
    const zvl::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

private:
    void FireCheckboxChanged();

    bool FChecked = true;
    TzvlRect FCheckBoxRect;
};
