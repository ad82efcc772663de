// The calendar combos of zvl_popupcalendar.
#include "zvl_popupcalendar.h"

#include "rtl_exceptions.h"
#include "zvl_dialogs.h"
#include "zvl_image.h"
#include "zvl_keys.h"
#include "zvl_main_canvas.h"

#include <cmath>
#include <exception>

namespace {

// CheckBoxSize is the side of the area that reacts to the mouse; CheckMarkSize is the side of the
// picture drawn at its top left corner.
constexpr std::int32_t CheckBoxSize = 17;
constexpr std::int32_t CheckMarkSize = 13;
// The date moves right of the check box by this much.
constexpr std::int32_t CheckTextIndent = 18;

} // namespace

// ---- TzvlCalendarCombo -----------------------------------------------------

TzvlCalendarCombo::TzvlCalendarCombo(TComponent* AOwner) : TzvlBaseStaticCombo(AOwner)
{
    FMinDate = EncodeDate(1900, 1, 1);
    FMaxDate = EncodeDate(2100, 1, 31);
    // Set before the format, because SetDateFormat tries the new format on this date.
    FDateValue = Now();
    SetDateFormat(FormatSettings.ShortDateFormat);
}

void TzvlCalendarCombo::BeforeDestruction()
{
    // Done while the base class still has its popup slot.
    ReleaseCalendar();
    Base::BeforeDestruction();
}

// The popup slot is the one place the calendar is kept; an empty slot or another kind of popup
// gives null.
TzvlPopupCalendar* TzvlCalendarCombo::Calendar() const { return dynamic_cast<TzvlPopupCalendar*>(DropDownPopup()); }

// The calendar is created without an owner, so this combo has to release it. Either path leaves
// the slot free for the next drop-down.
void TzvlCalendarCombo::ReleaseCalendar()
{
    TzvlPopupCalendar* Cal = Calendar();
    if (Cal && Cal->InUse()) {
        // Its handler is still on the stack; the calendar's links to this
        // combo are weak and go quiet by themselves.
        SetDropDownPopup(nullptr);
        // Queued instead of freed at once, so the calendar's running handler can return to a
        // living object.
        QueueMessage(Cal, zvlApplication(), ZVL_MSG_RELEASE);
        return;
    }
    FreeDropDownPopup();
}

// The comparison includes the time of day, so the same day at another time counts as a change.
void TzvlCalendarCombo::SetDateValue(TDateTime Value)
{
    if (ReadOnly() || Value == FDateValue) return;
    FDateValue = Value;
    Redraw();
}

// The new format is stored first and then tried; if formatting throws, the old one is put back
// before the error is reported.
void TzvlCalendarCombo::SetDateFormat(const std::string& Value)
{
    if (Value == FDateFormat) return;
    const std::string Old = FDateFormat;
    FDateFormat = Value;
    try {
        FormatDateTime(FDateFormat, FDateValue);
    } catch (const std::exception&) {
        FDateFormat = Old;
        // Called inside the catch block, while the exception is still the current one.
        zvlApplication()->HandleException(this);
        return;
    }
    Redraw();
}

// The helper works on FDateValue directly, so the date follows a limit even in a read-only combo,
// and OnChange does not fire.
void TzvlCalendarCombo::SetMaxDate(TDateTime Value)
{
    if (zvl::SetDateLimit(Value, true, FMinDate, FMaxDate, FDateValue)) Redraw();
}

void TzvlCalendarCombo::SetMinDate(TDateTime Value)
{
    if (zvl::SetDateLimit(Value, false, FMinDate, FMaxDate, FDateValue)) Redraw();
}

// The weak reference covers the overriding method too, which has work to do after this returns.
void TzvlCalendarCombo::SetDateAndNotify(TDateTime ADate)
{
    TComponentRef<TzvlCalendarCombo> Self(this);
    SetDateValue(ADate);
    // A copy: the handler may free the combo, and the event with it.
    const TNotifyEvent Handler = OnChange;
    if (Self && Handler) Handler(this);
}

void TzvlCalendarCombo::DropDown()
{
    TComponentRef<TzvlCalendarCombo> Self(this);
    if (IsDroppedDown()) {
        SetButtonPressed(false);
        DropDownPopup()->Close();
        // Closing can run handlers that free this combo, so it is checked before its members are
        // used again.
        if (Self) ReleaseCalendar();
        return;
    }
    // A calendar that closed by itself is still in the slot; it is released here and a new one is
    // made.
    ReleaseCalendar();
    // As for the list: no hint over the open calendar, and DropDownClosed
    // gives back the setting of now.
    SetSavedShowHint(ShowHint());
    SetShowHint(false);
    zvlApplication()->HideHint();

    // The current keyboard focus root is passed as the caller, so the calendar can restore it when
    // it hides.
    auto* Cal = New<TzvlPopupCalendar>(nullptr, zvl::KeyboardFocusRoot());
    SetDropDownPopup(Cal);
    Cal->SetOpener(this);
    Cal->SetCloseOnSelect(FCloseOnSelect);
    Cal->SetSingleClickSelect(FSingleClickSelect);
    // The calendar is already in its slot, so an OnDropDown handler can reach it through
    // Calendar(). Limits, date and colours are read afterwards, so changes the handler makes to
    // them on the combo apply to this drop-down. The handler may also free the combo or replace
    // the calendar, hence the check that follows.
    FireOnDropDown();
    if (!Self || Calendar() != Cal) return;

    // The limits go first, since SetDateValue clamps to them and a new calendar has both at 0.
    Cal->SetMinDate(FMinDate);
    Cal->SetMaxDate(FMaxDate);
    Cal->SetDateValue(FDateValue);
    Cal->SetWeekStartDay(FWeekStartDay);
    Cal->SetWeeklyHoliday(FWeeklyHoliday);
    Cal->SetDayColor(FDayColor);
    Cal->SetHolidayColor(FHolidayColor);
    Cal->SetSelectedColor(FSelectedColor);

    Cal->PopupAt(GetParent(), Left(), Top() + Height());
    // Needed although the date is set: the week start came after it, and its setter does not
    // refill the grid.
    Cal->UpdateCalendar();
    Cal->SetHasBorder(true);
    // Captures a weak reference, because a calendar released through the queue can outlive the
    // combo.
    Cal->OnValueSet = [Self](TObject*, TDateTime ADate) {
        if (Self) Self->SetDateAndNotify(ADate);
    };
    Cal->OnClose = [Self](TObject*) {
        if (Self) Self->DropDownClosed();
    };
}

std::string TzvlCalendarCombo::GetText() const
{
    try {
        return FormatDateTime(FDateFormat, FDateValue);
    } catch (const EConvertError&) {
        // A date outside the calendar's years has no text.
        return std::string();
    }
}

// The maximum plays no part. With the default minimum of 1 January 1900, which is day 2, a
// DateValue of 0 counts as no date.
bool TzvlCalendarCombo::HasSelection() const { return std::trunc(FDateValue) >= std::trunc(FMinDate); }

// StrToDateTime throws before the assignment, so bad text leaves FDateValue alone. It does not use
// DateFormat, so text from GetText need not be readable here.
void TzvlCalendarCombo::SetText(const std::string& Value)
{
    try {
        FDateValue = StrToDateTime(Value);
    } catch (const EConvertError& E) {
        ShowInfoMessage(E.what());
    }
}

const zvl::TClassInfo& TzvlCalendarCombo::StaticClassInfo()
{
    using T = TzvlCalendarCombo;
    // Published on top of TComponent, so the widget properties that should appear are listed here
    // one by one.
    static const zvl::TClassInfo Info = zvl::Publish<T, TComponent>("TzvlCalendarCombo", [](auto& P) {
        zvl::PublishHelpProperties(P);
        P.Enum("Align", &T::Align, &T::SetAlign).Default(alNone);
        P.Color("BackgroundColor", &T::BackgroundColor, &T::SetBackgroundColor).Default(clBoxColor);
        P.Boolean("CloseOnSelect", &T::CloseOnSelect, &T::SetCloseOnSelect).Default(true);
        P.String("DateFormat", "AnsiString", &T::DateFormat, &T::SetDateFormat);
        P.Float("DateValue", "TDateTime", &T::DateValue, &T::SetDateValue);
        P.Color("DayColor", &T::DayColor, &T::SetDayColor);
        P.Boolean("Enabled", &T::Enabled, &T::SetEnabled).Default(true);
        P.String("FontDesc", "AnsiString", &T::FontDesc, &T::SetFontDesc);
        P.String("Hint", "TzvlString", &T::GetHint, &T::SetHint);
        P.Color("HolidayColor", &T::HolidayColor, &T::SetHolidayColor);
        P.Float("MaxDate", "TDateTime", &T::MaxDate, &T::SetMaxDate);
        P.Float("MinDate", "TDateTime", &T::MinDate, &T::SetMinDate);
        P.Boolean("ParentShowHint", &T::ParentShowHint, &T::SetParentShowHint).Default(true);
        P.Boolean("ReadOnly", &T::ReadOnly, &T::SetReadOnly).Default(false);
        P.Color("SelectedColor", &T::SelectedColor, &T::SetSelectedColor);
        P.Boolean("ShowHint", &T::ShowHint, &T::SetShowHint).Stored(&T::ShowHintStored);
        P.Boolean("SingleClickSelect", &T::SingleClickSelect, &T::SetSingleClickSelect).Default(false);
        P.Integer("TabOrder", "LongInt", &T::TabOrder, &T::SetTabOrder);
        P.Integer("WeeklyHoliday", "LongInt", &T::WeeklyHoliday, &T::SetWeeklyHoliday).Default(-1);
        P.Integer("WeekStartDay", "LongInt", &T::WeekStartDay, &T::SetWeekStartDay).Default(0);
        P.Event("OnChange", "TNotifyEvent", &T::OnChange);
        P.Event("OnCloseUp", "TNotifyEvent", &T::OnCloseUp);
        P.Event("OnDropDown", "TNotifyEvent", &T::OnDropDown);
        P.Event("OnEnter", "TNotifyEvent", &T::OnEnter);
        P.Event("OnExit", "TNotifyEvent", &T::OnExit);
        P.Event("OnShowHint", "THintEvent", &T::OnShowHint);
    });
    return Info;
}

// ---- TzvlCalendarCheckCombo ------------------------------------------------

TzvlCalendarCheckCombo::TzvlCalendarCheckCombo(TComponent* AOwner) : TzvlCalendarCombo(AOwner)
{
    FCheckBoxRect = MakeRect(2, 0, CheckBoxSize, CheckBoxSize);
    // A height of 24 gives (24 - 17) / 2 + 3 = 6 for the top; the left edge ends up at 4.
    FCheckBoxRect.Top = (Height() - CheckBoxSize) / 2;
    FCheckBoxRect.Left += 2;
    FCheckBoxRect.Top += 3;
}

// Does not raise OnCheckboxChanged; the key and mouse handlers do that themselves.
void TzvlCalendarCheckCombo::SetChecked(bool Value)
{
    if (FChecked == Value) return;
    FChecked = Value;
    Redraw();
}

// The handler may free the combo, so callers hold a weak reference and test it afterwards.
void TzvlCalendarCheckCombo::FireCheckboxChanged()
{
    if (OnCheckboxChanged) OnCheckboxChanged(this, FChecked);
}

// OnChange runs inside the base call, so its handler still sees the old Checked value. The box is
// ticked afterwards, if the combo survived.
void TzvlCalendarCheckCombo::SetDateAndNotify(TDateTime ADate)
{
    TComponentRef<TzvlCalendarCheckCombo> Self(this);
    Base::SetDateAndNotify(ADate);
    if (Self) SetChecked(true);
}

void TzvlCalendarCheckCombo::ResizeTo(std::int32_t W, std::int32_t H)
{
    Base::ResizeTo(W, H);
    // Must stay in step with the constructor's formula. The left edge does not depend on the size.
    FCheckBoxRect.Top = (Height() - CheckBoxSize) / 2 + 3;
}

// The mark is drawn after the base painting so that it lies on top; without the registered picture
// no mark appears.
void TzvlCalendarCheckCombo::Paint()
{
    Base::Paint();
    auto* C = dynamic_cast<TzvlCanvas*>(GetCanvas());
    TzvlImage* Img = ImageRegistry() ? ImageRegistry()->Find("sys.checkboxes") : nullptr;
    if (!C || !Img) return;
    // The picture is a strip of unchecked, checked, disabled unchecked and disabled checked. A
    // ticked, disabled box is cell 3, taken from x 39.
    const std::int32_t Cell = (FChecked ? 1 : 0) + (Enabled() ? 0 : 2);
    C->PutImagePart(FCheckBoxRect.Left, FCheckBoxRect.Top, Img, Cell * CheckMarkSize, 0, CheckMarkSize, CheckMarkSize);
}

void TzvlCalendarCheckCombo::PaintSelectedText(const TzvlRect& R)
{
    auto* C = dynamic_cast<TzvlCanvas*>(GetCanvas());
    if (!C) return;
    TzvlRect T = R;
    T.Left += CheckTextIndent;
    // Narrowed by as much as it was moved, so the right edge stays: a width of 100 becomes 82.
    T.Width -= CheckTextIndent;
    TzvlTextLayout Layout{txoLeft, txoVCenter};
    if (!Enabled()) Layout.Include(txoGrey);
    if (HasSelection()) {
        // An unchecked date is still written, but in grey, and this takes precedence over the
        // focus colour.
        C->SetFontColor(!FChecked ? clShadow1 : Focused() ? clSelectionText : TextColor());
        C->PaintText(T, GetText(), Layout, 2);
    } else {
        C->SetFontColor(clShadow1);
        // Without a date on or after the minimum, the hint text stands in its place.
        C->PaintText(T, ExtraHint(), Layout, 2);
    }
}

// Esc raises OnCheckboxChanged even when the box was already clear, and the key still reaches the
// base method, marked as consumed.
void TzvlCalendarCheckCombo::ProcessKeyPress(TzvlKeyCode& AKey, TShiftState& AShift, bool& Consumed)
{
    TComponentRef<TzvlCalendarCheckCombo> Self(this);
    if (AKey == kcEsc) {
        Consumed = true;
        SetChecked(false);
        FireCheckboxChanged();
        if (!Self) return;
    }
    Base::ProcessKeyPress(AKey, AShift, Consumed);
}

// The press is held back from the base class, so a click on the box does not count as one on the
// combo.
void TzvlCalendarCheckCombo::ProcessLeftMouseDown(std::int32_t X, std::int32_t Y, TShiftState AShift)
{
    if (RectContainsPoint(FCheckBoxRect, X, Y)) return;
    Base::ProcessLeftMouseDown(X, Y, AShift);
}

void TzvlCalendarCheckCombo::ProcessLeftMouseUp(std::int32_t X, std::int32_t Y, TShiftState AShift)
{
    if (!RectContainsPoint(FCheckBoxRect, X, Y)) {
        Base::ProcessLeftMouseUp(X, Y, AShift);
        return;
    }
    TComponentRef<TzvlCalendarCheckCombo> Self(this);
    // Changed before the event, so the handler receives the new state. Redrawing comes last and
    // thus shows whatever the handler set.
    FChecked = !FChecked;
    FireCheckboxChanged();
    if (Self) Redraw();
}

const zvl::TClassInfo& TzvlCalendarCheckCombo::StaticClassInfo()
{
    using T = TzvlCalendarCheckCombo;
    // Built on the calendar combo's published properties, so just the additions are listed.
    static const zvl::TClassInfo Info = zvl::Publish<T, TzvlCalendarCombo>("TzvlCalendarCheckCombo", [](auto& P) {
        P.Boolean("Checked", &T::Checked, &T::SetChecked);
        P.Event("OnCheckboxChanged", "TzvlOnCheckboxChangedEvent", &T::OnCheckboxChanged);
        P.Event("OnKeyPress", "TKeyPressEvent", &T::OnKeyPress);
    });
    return Info;
}
