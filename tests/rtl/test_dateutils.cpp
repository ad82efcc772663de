/*
 * Checks the date and time routines, in which a TDateTime counts days from 30 December 1899 and
 * its fraction is the time of day. Tables cover encoding and decoding, month arithmetic,
 * formatting and parsing. The constant Fixed gives most formatting cases a known moment, while Iso
 * turns results into text with milliseconds so that small errors show. ConvertError returns the
 * message of an EConvertError for comparison. The expected texts rely on the default format
 * settings, day-month-year with dashes, so changed settings are passed as copies.
 */
#include "rtl_dateutils.h"
#include "rtl_exceptions.h"

#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <string>

namespace {

// Only EConvertError is turned into text; other exceptions pass through and fail the test.
std::string ConvertError(const std::function<void()>& Fn)
{
    try {
        Fn();
    } catch (const EConvertError& E) {
        return E.what();
    }
    return "(no error)";
}

// Sunday 20 December 2026, 14:03:07.045.
const TDateTime Fixed = EncodeDateTime(2026, 12, 20, 14, 3, 7, 45);

// Built on FormatDateTime, so a failure there also shows up in the arithmetic and parsing tests.
std::string Iso(TDateTime V)
{
    return FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", V);
}

} // namespace

TEST(DateUtils, DatesCountDaysFrom1899AndInvalidOnesRaise)
{
    struct Case {
        int Y, M, D;
        double Value;
        // Days of the week run from 1 for Sunday to 7 for Saturday; day 0 was a Saturday.
        int Dow;
    };
    // Dates before day 0 are negative, down to -693593 for 1 January of year 1. 1 January 1900 is
    // 2, because 31 December 1899 is day 1.
    const Case Cases[] = {
        {1899, 12, 30, 0, 7}, {1899, 12, 29, -1, 6}, {1900, 1, 1, 2, 2}, {2000, 2, 29, 36585, 3},
        {2026, 12, 20, 46376, 1}, {1, 1, 1, -693593, 2}, {9999, 12, 31, 2958465, 6},
    };
    for (const auto& C : Cases) {
        EXPECT_EQ(EncodeDate(C.Y, C.M, C.D), C.Value) << C.Y << "-" << C.M << "-" << C.D;
        int Y = 0, M = 0, D = 0;
        DecodeDate(C.Value, Y, M, D);
        // Packs the three parts into one number, such as 20261220, to compare them together.
        EXPECT_EQ(Y * 10000 + M * 100 + D, C.Y * 10000 + C.M * 100 + C.D);
        EXPECT_EQ(DayOfWeek(C.Value), C.Dow);
    }
    // 14:03:07.045 is 50587.045 seconds, and divided by 86400 that is the fraction .585498206.
    EXPECT_EQ(FloatToStr(Fixed), "46376.585498206");
    int H = 0, N = 0, S = 0, Z = 0;
    DecodeTime(Fixed, H, N, S, Z);
    EXPECT_EQ(H * 10000000 + N * 100000 + S * 1000 + Z, 140307045);

    EXPECT_EQ(ConvertError([] { EncodeDate(2026, 2, 30); }), "2026-2-30 is not a valid date");
    EXPECT_EQ(ConvertError([] { EncodeDate(0, 1, 1); }), "0-1-1 is not a valid date");
    EXPECT_EQ(ConvertError([] { EncodeDate(2026, 13, 1); }), "2026-13-1 is not a valid date");
    EXPECT_EQ(ConvertError([] { EncodeTime(24, 0, 0, 0); }), "24:0:0.0 is not a valid time");
    TDateTime V = 5;
    EXPECT_FALSE(TryEncodeDate(2023, 2, 29, V));
    EXPECT_FALSE(TryEncodeTime(1, 60, 0, 0, V));
    EXPECT_EQ(V, 5) << "a failed try leaves the value";
    int Y = 0, Mo = 0, Da = 0;
    EXPECT_EQ(ConvertError([&] { DecodeDate(NAN, Y, Mo, Da); }), "Invalid date");
}

TEST(DateUtils, CalendarArithmetic)
{
    struct Leap {
        int Y, M, Days;
    };
    // 1900 divides by 100 but not by 400, so its February has 28 days, while in 2000 it has 29.
    const Leap Leaps[] = {{2024, 2, 29}, {1900, 2, 28}, {2000, 2, 29}, {2023, 2, 28}, {2023, 4, 30}, {2023, 12, 31}};
    for (const auto& C : Leaps) EXPECT_EQ(DaysInAMonth(C.Y, C.M), C.Days) << C.Y << "-" << C.M;
    EXPECT_TRUE(IsLeapYear(2000));
    EXPECT_FALSE(IsLeapYear(1900));

    struct Move {
        TDateTime From;
        int Months;
        const char* Want;
    };
    // A day the target month lacks is cut back to its last day: 31 January 2024 plus one month is
    // 29 February. Thirteen months before March 2024 is February 2023, which ends at 28. The time
    // of day is kept.
    const Move Moves[] = {
        {EncodeDateTime(2024, 1, 31, 10, 30, 0, 0), 1, "2024-02-29 10:30:00.000"},
        {EncodeDate(2024, 3, 31), -13, "2023-02-28 00:00:00.000"},
        {EncodeDate(2024, 12, 15), 1, "2025-01-15 00:00:00.000"},
        {EncodeDate(2025, 1, 15), -1, "2024-12-15 00:00:00.000"},
        {EncodeDate(2024, 2, 29), 12, "2025-02-28 00:00:00.000"},
    };
    for (const auto& C : Moves) EXPECT_EQ(Iso(IncMonth(C.From, C.Months)), C.Want);
    EXPECT_EQ(Iso(IncDay(Fixed, 12)), "2027-01-01 14:03:07.045");

    EXPECT_EQ(Date(), std::trunc(Date())) << "whole days";
    EXPECT_GT(Now(), EncodeDate(2024, 1, 1));
    // The time is a fraction of a day, so 1 itself would already be the next midnight.
    EXPECT_GE(GetTime(), 0);
    EXPECT_LT(GetTime(), 1);
}

TEST(DateUtils, FormatDateTimeOnAFixedDate)
{
    struct Case {
        const char* Fmt;
        const char* Want;
    };
    // An "m" after an hour means minutes, so "mm/dd hh:mm" prints 12 first and 03 last. An am/pm
    // marker changes the hour before it to the twelve-hour form, 14 to 2, and its own letter case
    // decides between "pm" and "PM". A "/" prints the date separator, here "-", and an unclosed
    // quote runs to the end.
    const Case Cases[] = {
        {"d dd ddd dddd m mm mmm mmmm yy yyyy", "20 20 Sun Sunday 12 12 Dec December 26 2026"},
        {"h hh n nn s ss z zzz", "14 14 3 03 7 07 45 045"},
        {"hh:nn:ss am/pm", "02:03:07 pm"},
        {"h AM/PM", "2 PM"},
        {"h ampm", "2 PM"},
        {"h a/p", "2 p"},
        {"c", "20-12-2026 14:03:07"},
        {"ddddd", "20-12-2026"},
        {"dddddd", "20 December 2026"},
        {"t", "14:03"},
        {"tt", "14:03:07"},
        {"yyyy/mm/dd", "2026-12-20"},
        {"\"quoted d\" 'single m' d", "quoted d single m 20"},
        {"mm/dd hh:mm", "12-20 14:03"},
        {"h:m", "14:3"},
        {"yyy y", "2026 26"},
        {"[h]:nn", "[14]:03"},
        {"yymmddhhnnss", "261220140307"},
        {"\"unterminated", "unterminated"},
    };
    for (const auto& C : Cases) EXPECT_EQ(FormatDateTime(C.Fmt, Fixed), C.Want) << C.Fmt;

    // The twelve-hour clock has no hour 0: midnight and noon both print as 12.
    EXPECT_EQ(FormatDateTime("hh AM/PM", EncodeTime(0, 5, 0, 0)), "12 AM");
    EXPECT_EQ(FormatDateTime("h am/pm", EncodeTime(12, 5, 0, 0)), "12 pm");
    EXPECT_EQ(FormatDateTime("c", EncodeDate(2026, 3, 1)), "1-3-2026") << "no time at midnight";
    EXPECT_EQ(FormatDateTime("c", EncodeTime(1, 2, 3, 0)), "30-12-1899 01:02:03");
    // The sign belongs to the day only. -1.25 is day -1 plus a quarter of a day forward, 06:00 on
    // the 29th, not 18:00 on the 28th.
    EXPECT_EQ(Iso(-1.25), "1899-12-29 06:00:00.000");
    // This is 86399999.136 milliseconds, which rounds down and stays in the day. The next value is
    // about 86399999.99, which rounds up to a full day, so the date has to move as well.
    EXPECT_EQ(Iso(0.99999999), "1899-12-30 23:59:59.999");
    EXPECT_EQ(Iso(46376.9999999999), "2026-12-21 00:00:00.000") << "rounding carries into the next day";

    EXPECT_EQ(DateToStr(Fixed), "20-12-2026");
    EXPECT_EQ(TimeToStr(Fixed), "14:03:07");
    EXPECT_EQ(DateTimeToStr(Fixed), "20-12-2026 14:03:07");

    // A copy, so the global settings stay as they are for other tests. The name arrays count from
    // 0: 11 is December and 0 is Sunday.
    TFormatSettings De = FormatSettings;
    De.LongMonthNames[11] = "Dezember";
    De.ShortDayNames[0] = "So";
    De.DateSeparator = '.';
    De.TimeSeparator = '.';
    EXPECT_EQ(FormatDateTime("ddd d/mmmm/yyyy hh:nn", Fixed, De), "So 20.Dezember.2026 14.03");

    // "c" expands to the short date format, which is "c" again here. The expansion has to stop
    // with an error instead of recursing without end.
    TFormatSettings Loop = FormatSettings;
    Loop.ShortDateFormat = "c";
    EXPECT_EQ(ConvertError([&] { FormatDateTime("c", Fixed, Loop); }), "Date format nested too deeply");
}

TEST(DateUtils, TextsReadBackAsDatesAndTimes)
{
    int ThisYear = 0, M = 0, D = 0;
    DecodeDate(Now(), ThisYear, M, D);
    // Adding 100 keeps a leading zero: 2026 gives 126 and then "26", and 2005 would give 105 and
    // then "05".
    const std::string YY = std::to_string(ThisYear % 100 + 100).substr(1);
    struct Case {
        std::string S;
        bool Ok;
        std::string Want;
    };
    // Input is day, month, year with dashes, and outer spaces are ignored. Without a year the
    // current one is used, so those expectations are built from the clock. "31-02-2024" has the
    // right shape but names no real day.
    const Case Dates[] = {
        {"20-12-2026", true, "2026-12-20 00:00:00.000"},
        {" 5-1-2024 ", true, "2024-01-05 00:00:00.000"},
        {"5-1", true, std::to_string(ThisYear) + "-01-05 00:00:00.000"},
        {"1-1-" + YY, true, std::to_string(ThisYear) + "-01-01 00:00:00.000"},
        {"31-02-2024", false, ""},
        {"2026-12-20", false, ""},
        {"20/12/2026", false, ""},
        {"x", false, ""},
        {"", false, ""},
    };
    for (const auto& C : Dates) {
        TDateTime V = 0;
        EXPECT_EQ(TryStrToDate(C.S, V), C.Ok) << C.S;
        if (C.Ok) {
            EXPECT_EQ(Iso(V), C.Want) << C.S;
        }
    }
    EXPECT_EQ(ConvertError([] { StrToDate("31-02-2024"); }), "\"31-02-2024\" is not a valid date");

    // At least hours and minutes are needed, and at most three parts separated by colons. PM adds
    // 12 except to 12 itself, and 12 AM is hour 0. An hour of 13 with PM is refused, though 14
    // passes without a marker.
    const Case Times[] = {
        {"1:2", true, "01:02:00.000"},      {"1:2 PM", true, "13:02:00.000"},  {"12:00 AM", true, "00:00:00.000"},
        {"12:30pm", true, "12:30:00.000"},  {"14:03:07.045", true, "14:03:07.045"}, {"25:00", false, ""},
        {"13:00 PM", false, ""},            {"1", false, ""},                  {"1:2:3:4", false, ""},
    };
    for (const auto& C : Times) {
        TDateTime V = 0;
        EXPECT_EQ(TryStrToTime(C.S, V), C.Ok) << C.S;
        if (C.Ok) {
            EXPECT_EQ(FormatDateTime("hh:nn:ss.zzz", V), C.Want) << C.S;
        }
    }
    EXPECT_EQ(ConvertError([] { StrToTime("25:00"); }), "\"25:00\" is not a valid time");

    // The text form has no milliseconds, so 045 comes back as 000.
    EXPECT_EQ(Iso(StrToDateTime(DateTimeToStr(Fixed))), "2026-12-20 14:03:07.000");
    // A time alone falls on day 0.
    EXPECT_EQ(Iso(StrToDateTime("14:03")), "1899-12-30 14:03:00.000");
    EXPECT_EQ(Iso(StrToDateTime("20-12-2026")), "2026-12-20 00:00:00.000");
    EXPECT_EQ(ConvertError([] { StrToDateTime("20-12-2026 x"); }), "\"20-12-2026 x\" is not a valid date and time");
}
