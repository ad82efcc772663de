// rtl_dateutils: TDateTime, a double of days since 1899-12-30 with the time
// of day as the fraction, and its conversions. Before the epoch the whole
// part is the day and the fraction's magnitude the time (-1.25 is 29 Dec
// 1899, 06:00), as in the Pascal runtime. Texts follow FormatSettings.
#pragma once

#include "rtl_sysutils.h"

#include <cstdint>
#include <string>

using TDateTime = double;

// Years 1..9999. Invalid: EConvertError "%d-%d-%d is not a valid date"
// (year-month-day).
TDateTime EncodeDate(int Year, int Month, int Day);
bool TryEncodeDate(int Year, int Month, int Day, TDateTime& Value);
void DecodeDate(TDateTime Value, int& Year, int& Month, int& Day);
// Invalid: EConvertError "%d:%d:%d.%d is not a valid time".
TDateTime EncodeTime(int Hour, int Min, int Sec, int MSec);
bool TryEncodeTime(int Hour, int Min, int Sec, int MSec, TDateTime& Value);
void DecodeTime(TDateTime Value, int& Hour, int& Min, int& Sec, int& MSec);
TDateTime EncodeDateTime(int Year, int Month, int Day, int Hour, int Min, int Sec, int MSec);
bool TryEncodeDateTime(int Year, int Month, int Day, int Hour, int Min, int Sec, int MSec, TDateTime& Value);
void DecodeDateTime(TDateTime Value, int& Year, int& Month, int& Day, int& Hour, int& Min, int& Sec, int& MSec);

bool IsLeapYear(int Year);
int DaysInAMonth(int Year, int Month);
// 1 = Sunday .. 7 = Saturday.
int DayOfWeek(TDateTime Value);
// Moves by whole months, the day clamped to the new month's length; the time
// of day is kept.
TDateTime IncMonth(TDateTime Value, int NumberOfMonths = 1);
TDateTime IncDay(TDateTime Value, int NumberOfDays = 1);

// Local time of the system clock. The time of day is GetTime (the
// runtime's other name for Time): a global Time would clash with Xlib's
// Time type in the X11 back end.
TDateTime Now();
TDateTime Date();
TDateTime GetTime();

// Pascal format letters: d dd ddd dddd ddddd (short date) dddddd (long date),
// m mm mmm mmmm (minutes when right after an hour), yy yyyy, h hh, n nn,
// s ss, z zzz, t (short time) tt (long time), c (short date, then the long
// time when there is one), am/pm a/p ampm (12-hour clock), "/" and ":" as
// the settings' separators, quoted literals; other characters are copied.
std::string FormatDateTime(const std::string& Format, TDateTime Value);
std::string FormatDateTime(const std::string& Format, TDateTime Value, const TFormatSettings& FS);
std::string DateToStr(TDateTime Value);
std::string TimeToStr(TDateTime Value);
// "c": the date, and the time when it is not midnight.
std::string DateTimeToStr(TDateTime Value);

// Numbers separated by DateSeparator in the order of ShortDateFormat; a
// missing year is this year, a one- or two-digit year falls in the window
// of TwoDigitYearCenturyWindow. Errors: EConvertError.
TDateTime StrToDate(const std::string& S);
bool TryStrToDate(const std::string& S, TDateTime& Value);
TDateTime StrToDateDef(const std::string& S, TDateTime Default);
// h:n[:s[.z]] with TimeSeparator, optionally followed by AM or PM.
TDateTime StrToTime(const std::string& S);
bool TryStrToTime(const std::string& S, TDateTime& Value);
// A date, a time, or a date and a time separated by a blank.
TDateTime StrToDateTime(const std::string& S);
bool TryStrToDateTime(const std::string& S, TDateTime& Value);
