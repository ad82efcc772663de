/*
 * Converts between calendar dates, day-count values and text. A value holds whole days from
 * 1899-12-30 with the time of day as its fraction; on negative days the fraction counts away from
 * zero, and Split and Compose take values apart and join them with that in mind. Encoding checks
 * ranges and goes through a day number counted from 1970, which decoding reverses. Formatting
 * splits the value once and lets Emit walk the format string, while parsing cuts text at the
 * configured separators and hands the numbers to the encoders.
 */
#include "rtl_dateutils.h"

#include "rtl_exceptions.h"
#include "rtl_sysutils.h"

#include <cmath>
#include <ctime>

namespace {

constexpr std::int64_t MSecsPerDay = 86400000;
// Day numbers counted from 1970-01-01 at the epoch 1899-12-30.
constexpr std::int64_t EpochShift = 25569;

std::int64_t DaysFromCivil(std::int64_t Y, int M, int D)
{
    // Years are counted from March, so the leap day falls at the end and January and February
    // belong to the year before. Era is a block of 400 years, or 146097 days. For 2000-03-01, Era
    // is 5 and Doe is 0, so the result is 730485 - 719468 = 11017.
    Y -= M <= 2;
    std::int64_t Era = (Y >= 0 ? Y : Y - 399) / 400;
    std::int64_t Yoe = Y - Era * 400;
    // Five months from March on have 153 days, so the formula gives the days before a month: 0 for
    // March, 31 for April, 61 for May.
    std::int64_t Doy = (153 * (M + (M > 2 ? -3 : 9)) + 2) / 5 + D - 1;
    std::int64_t Doe = Yoe * 365 + Yoe / 4 - Yoe / 100 + Doy;
    return Era * 146097 + Doe - 719468;
}

void CivilFromDays(std::int64_t Z, int& Y, int& M, int& D)
{
    // Reverses DaysFromCivil: 11017 becomes 730485 again, which is Era 5 and Doe 0, and so
    // 2000-03-01.
    Z += 719468;
    std::int64_t Era = (Z >= 0 ? Z : Z - 146096) / 146097;
    std::int64_t Doe = Z - Era * 146097;
    // The inner divisions take out the leap days before dividing by 365. On the last day of an
    // era, Doe 146096, this gives 145999 / 365 = 399 and not 400.
    std::int64_t Yoe = (Doe - Doe / 1460 + Doe / 36524 - Doe / 146096) / 365;
    std::int64_t Doy = Doe - (365 * Yoe + Yoe / 4 - Yoe / 100);
    std::int64_t Mp = (5 * Doy + 2) / 153;
    D = static_cast<int>(Doy - (153 * Mp + 2) / 5 + 1);
    M = static_cast<int>(Mp < 10 ? Mp + 3 : Mp - 9);
    Y = static_cast<int>(Yoe + Era * 400 + (M <= 2));
}

// The day (the whole part) and the milliseconds of its time of day.
void Split(TDateTime V, std::int64_t& Day, std::int64_t& MSec)
{
    // Year 1 to year 9999, with a day of slack on either side.
    if (!std::isfinite(V) || V < -693595.0 || V > 2958467.0) throw EConvertError("Invalid date");
    // Cuts toward zero, so -1.25 is day -1 at 06:00, and both 0.25 and -0.25 are day 0 at 06:00.
    Day = static_cast<std::int64_t>(std::trunc(V));
    MSec = std::llround(std::fabs(V - static_cast<double>(Day)) * MSecsPerDay);
    // Rounding can reach a full 86400000 ms, which is no time of day: 2.9999999999 has to become
    // day 3 at 00:00.
    if (MSec >= MSecsPerDay) {
        MSec -= MSecsPerDay;
        Day += V < 0 ? -1 : 1;
    }
}

// On a negative day the time is subtracted, matching Split: day -1 and 0.25 give -1.25.
TDateTime Compose(TDateTime D, TDateTime T)
{
    return D < 0 ? D - T : D + T;
}

std::string Pad(int V, int Width)
{
    std::string S = std::to_string(V);
    if (static_cast<int>(S.size()) < Width) S.insert(0, Width - S.size(), '0');
    return S;
}

bool StartsNoCase(const std::string& S, std::size_t At, std::string_view Word)
{
    return At <= S.size() && SameText(std::string_view(S).substr(At, Word.size()), Word);
}

// True when the format shows a 12-hour clock.
bool UsesAmPm(const std::string& F)
{
    // Quoted text is stepped over, since a marker inside it is literal output. The scan covers the
    // whole format because an hour may stand before its marker.
    char Quote = 0;
    for (std::size_t I = 0; I < F.size(); ++I) {
        char C = F[I];
        if (Quote) {
            if (C == Quote) Quote = 0;
        } else if (C == '"' || C == '\'') {
            Quote = C;
        } else if (StartsNoCase(F, I, "am/pm") || StartsNoCase(F, I, "a/p") || StartsNoCase(F, I, "ampm")) {
            return true;
        }
    }
    return false;
}

// One split value as Emit needs it. N is the minute, because M is the month; Dow runs from 1 for
// Sunday to 7 for Saturday.
struct TParts {
    int Y, M, D, H, N, S, Z, Dow;
    bool HasTime;
};

void Emit(std::string& R, const std::string& F, const TParts& P, const TFormatSettings& FS, int Depth)
{
    // The settings' own formats may name each other; stop a loop.
    if (Depth > 4) throw EConvertError("Date format nested too deeply");
    // Decided for each format string by itself, so a nested time format can use the 12-hour clock
    // when the outer one does not.
    const bool Twelve = UsesAmPm(F);
    bool AfterHour = false;
    std::size_t I = 0;
    while (I < F.size()) {
        char C = F[I];
        char L = LowerCase(C);
        std::size_t Run = 1;
        while (I + Run < F.size() && LowerCase(F[I + Run]) == L) ++Run;
        bool WasHour = AfterHour;
        // AfterHour lets m mean minutes. An hour sets it, and separators, quoted text and unknown
        // characters pass it on, so the mm in "hh:mm" is the minute, while in "mm/dd" it is the
        // month.
        AfterHour = false;
        switch (L) {
        case '"':
        case '\'': {
            std::size_t End = F.find(C, I + 1);
            // An unclosed quote runs to the end of the format.
            if (End == std::string::npos) End = F.size();
            R.append(F, I + 1, End - I - 1);
            I = End + 1;
            AfterHour = WasHour;
            continue;
        }
        case '/': R += FS.DateSeparator; AfterHour = WasHour; ++I; continue;
        case ':': R += FS.TimeSeparator; AfterHour = WasHour; ++I; continue;
        case 'y': R += Run <= 2 ? Pad(P.Y % 100, 2) : Pad(P.Y, 4); break;
        case 'm':
            if (WasHour && Run <= 2)
                R += Run == 1 ? std::to_string(P.N) : Pad(P.N, 2);
            else if (Run <= 2)
                R += Run == 1 ? std::to_string(P.M) : Pad(P.M, 2);
            else
                R += Run == 3 ? FS.ShortMonthNames[P.M - 1] : FS.LongMonthNames[P.M - 1];
            break;
        case 'd':
            if (Run <= 2)
                R += Run == 1 ? std::to_string(P.D) : Pad(P.D, 2);
            else if (Run <= 4)
                R += Run == 3 ? FS.ShortDayNames[P.Dow - 1] : FS.LongDayNames[P.Dow - 1];
            else
                Emit(R, Run == 5 ? FS.ShortDateFormat : FS.LongDateFormat, P, FS, Depth + 1);
            break;
        case 'h': {
            // On the 12-hour clock 0 and 12 both show as 12, and 13 shows as 1.
            int H = Twelve ? (P.H % 12 == 0 ? 12 : P.H % 12) : P.H;
            R += Run == 1 ? std::to_string(H) : Pad(H, 2);
            AfterHour = true;
            break;
        }
        case 'n': R += Run == 1 ? std::to_string(P.N) : Pad(P.N, 2); break;
        case 's': R += Run == 1 ? std::to_string(P.S) : Pad(P.S, 2); break;
        case 'z': R += Run == 1 ? std::to_string(P.Z) : Pad(P.Z, 3); break;
        case 't': Emit(R, Run == 1 ? FS.ShortTimeFormat : FS.LongTimeFormat, P, FS, Depth + 1); break;
        case 'c':
            Emit(R, FS.ShortDateFormat, P, FS, Depth + 1);
            // Exactly midnight shows the date alone.
            if (P.HasTime) {
                R += ' ';
                Emit(R, FS.LongTimeFormat, P, FS, Depth + 1);
            }
            Run = 1;
            break;
        case 'a':
            if (StartsNoCase(F, I, "am/pm")) {
                // The text comes from the format itself, so its case is kept: "AM/PM" prints "PM"
                // where "am/pm" prints "pm".
                R += P.H < 12 ? F.substr(I, 2) : F.substr(I + 3, 2);
                Run = 5;
            } else if (StartsNoCase(F, I, "a/p")) {
                R += P.H < 12 ? F.substr(I, 1) : F.substr(I + 2, 1);
                Run = 3;
            } else if (StartsNoCase(F, I, "ampm")) {
                R += P.H < 12 ? FS.TimeAMString : FS.TimePMString;
                Run = 4;
            } else {
                R += C;
                Run = 1;
                AfterHour = WasHour;
            }
            break;
        default:
            R += C;
            Run = 1;
            AfterHour = WasHour;
            break;
        }
        I += Run;
    }
}

// Digits only, at most MaxLen of them.
bool ParseField(const std::string& S, int MaxLen, int& V)
{
    // The length limit also keeps the number far from int overflow.
    if (S.empty() || static_cast<int>(S.size()) > MaxLen) return false;
    V = 0;
    for (char C : S) {
        if (C < '0' || C > '9') return false;
        V = V * 10 + (C - '0');
    }
    return true;
}

std::vector<std::string> SplitAt(const std::string& S, char Sep)
{
    // Starts with one empty field, so the result is never empty; "1//2" gives "1", "" and "2", and
    // ParseField rejects the empty one.
    std::vector<std::string> R(1);
    for (char C : S) {
        if (C == Sep)
            R.emplace_back();
        else
            R.back() += C;
    }
    return R;
}

int CurrentYear()
{
    int Y = 0, M = 0, D = 0;
    DecodeDate(Now(), Y, M, D);
    return Y;
}

} // namespace

// ------------------------------------------------------- encode and decode

bool IsLeapYear(int Year)
{
    return Year % 4 == 0 && (Year % 100 != 0 || Year % 400 == 0);
}

int DaysInAMonth(int Year, int Month)
{
    static const int Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (Month < 1 || Month > 12) return 0;
    return Days[Month - 1] + (Month == 2 && IsLeapYear(Year) ? 1 : 0);
}

bool TryEncodeDate(int Year, int Month, int Day, TDateTime& Value)
{
    if (Year < 1 || Year > 9999 || Month < 1 || Month > 12 || Day < 1 || Day > DaysInAMonth(Year, Month)) return false;
    // 1970-01-01 is day 0 of the civil count and becomes 25569.
    Value = static_cast<TDateTime>(DaysFromCivil(Year, Month, Day) + EpochShift);
    return true;
}

TDateTime EncodeDate(int Year, int Month, int Day)
{
    TDateTime V = 0;
    if (!TryEncodeDate(Year, Month, Day, V))
        throw EConvertError(std::to_string(Year) + "-" + std::to_string(Month) + "-" + std::to_string(Day) +
                            " is not a valid date");
    return V;
}

void DecodeDate(TDateTime Value, int& Year, int& Month, int& Day)
{
    std::int64_t D = 0, Ms = 0;
    Split(Value, D, Ms);
    CivilFromDays(D - EpochShift, Year, Month, Day);
}

bool TryEncodeTime(int Hour, int Min, int Sec, int MSec, TDateTime& Value)
{
    if (Hour < 0 || Hour > 23 || Min < 0 || Min > 59 || Sec < 0 || Sec > 59 || MSec < 0 || MSec > 999) return false;
    // The cast comes before the division, which would otherwise be an integer one and give 0.
    // 12:30 is 45000000 ms, or about 0.5208.
    Value = static_cast<TDateTime>(((Hour * 60 + Min) * 60 + Sec) * 1000 + MSec) / MSecsPerDay;
    return true;
}

TDateTime EncodeTime(int Hour, int Min, int Sec, int MSec)
{
    TDateTime V = 0;
    if (!TryEncodeTime(Hour, Min, Sec, MSec, V))
        throw EConvertError(std::to_string(Hour) + ":" + std::to_string(Min) + ":" + std::to_string(Sec) + "." +
                            std::to_string(MSec) + " is not a valid time");
    return V;
}

void DecodeTime(TDateTime Value, int& Hour, int& Min, int& Sec, int& MSec)
{
    std::int64_t D = 0, Ms = 0;
    Split(Value, D, Ms);
    MSec = static_cast<int>(Ms % 1000);
    Sec = static_cast<int>(Ms / 1000 % 60);
    Min = static_cast<int>(Ms / 60000 % 60);
    Hour = static_cast<int>(Ms / 3600000);
}

bool TryEncodeDateTime(int Year, int Month, int Day, int Hour, int Min, int Sec, int MSec, TDateTime& Value)
{
    TDateTime D = 0, T = 0;
    if (!TryEncodeDate(Year, Month, Day, D) || !TryEncodeTime(Hour, Min, Sec, MSec, T)) return false;
    Value = Compose(D, T);
    return true;
}

TDateTime EncodeDateTime(int Year, int Month, int Day, int Hour, int Min, int Sec, int MSec)
{
    return Compose(EncodeDate(Year, Month, Day), EncodeTime(Hour, Min, Sec, MSec));
}

// Both calls split the same value, so a time that rounds up to midnight shows in the date too.
void DecodeDateTime(TDateTime Value, int& Year, int& Month, int& Day, int& Hour, int& Min, int& Sec, int& MSec)
{
    DecodeDate(Value, Year, Month, Day);
    DecodeTime(Value, Hour, Min, Sec, MSec);
}

// Returns 1 for Sunday to 7 for Saturday. Adding 7 before the second remainder handles days before
// the epoch: day 0 gives -1, then 6, then 7.
int DayOfWeek(TDateTime Value)
{
    std::int64_t D = 0, Ms = 0;
    Split(Value, D, Ms);
    // Day 0, 1899-12-30, was a Saturday.
    return static_cast<int>(((D - 1) % 7 + 7) % 7) + 1;
}

TDateTime IncMonth(TDateTime Value, int NumberOfMonths)
{
    int Y = 0, M = 0, D = 0;
    DecodeDate(Value, Y, M, D);
    // Months as one running number, so a change of year needs no special case. 2024-01-31 plus 1
    // gives 24289, which is month 2 of 2024, and the day is cut to 29.
    std::int64_t Index = static_cast<std::int64_t>(Y) * 12 + (M - 1) + NumberOfMonths;
    Y = static_cast<int>(Index / 12);
    M = static_cast<int>(Index % 12) + 1;
    D = std::min(D, DaysInAMonth(Y, M));
    std::int64_t Day = 0, Ms = 0;
    Split(Value, Day, Ms);
    // The time of day is carried over; a year outside 1 to 9999 raises here.
    return Compose(EncodeDate(Y, M, D), static_cast<TDateTime>(Ms) / MSecsPerDay);
}

TDateTime IncDay(TDateTime Value, int NumberOfDays)
{
    return Value + NumberOfDays;
}

TDateTime Now()
{
    timespec Ts {};
    clock_gettime(CLOCK_REALTIME, &Ts);
    std::tm Tm {};
    localtime_r(&Ts.tv_sec, &Tm);
    // Local time, with tm_year counted from 1900 and tm_mon from 0. A leap second may arrive as
    // 60, which TryEncodeTime would refuse, so it is held at 59.
    return EncodeDateTime(Tm.tm_year + 1900, Tm.tm_mon + 1, Tm.tm_mday, Tm.tm_hour, Tm.tm_min,
                          std::min(Tm.tm_sec, 59), static_cast<int>(Ts.tv_nsec / 1000000));
}

TDateTime Date()
{
    return std::trunc(Now());
}

TDateTime GetTime()
{
    TDateTime N = Now();
    return N - std::trunc(N);
}

// -------------------------------------------------------------- formatting

std::string FormatDateTime(const std::string& Format, TDateTime Value)
{
    return FormatDateTime(Format, Value, FormatSettings);
}

std::string FormatDateTime(const std::string& Format, TDateTime Value, const TFormatSettings& FS)
{
    TParts P {};
    std::int64_t Day = 0, Ms = 0;
    Split(Value, Day, Ms);
    CivilFromDays(Day - EpochShift, P.Y, P.M, P.D);
    P.Z = static_cast<int>(Ms % 1000);
    P.S = static_cast<int>(Ms / 1000 % 60);
    P.N = static_cast<int>(Ms / 60000 % 60);
    P.H = static_cast<int>(Ms / 3600000);
    P.Dow = static_cast<int>(((Day - 1) % 7 + 7) % 7) + 1;
    P.HasTime = Ms != 0;
    std::string R;
    Emit(R, Format, P, FS, 0);
    return R;
}

std::string DateToStr(TDateTime Value)
{
    // Five d select the short date format of the global settings.
    return FormatDateTime("ddddd", Value);
}

std::string TimeToStr(TDateTime Value)
{
    return FormatDateTime("tt", Value);
}

std::string DateTimeToStr(TDateTime Value)
{
    return FormatDateTime("c", Value);
}

// ----------------------------------------------------------------- parsing

bool TryStrToDate(const std::string& S, TDateTime& Value)
{
    auto Fields = SplitAt(Trim(S), FormatSettings.DateSeparator);
    if (Fields.size() < 2 || Fields.size() > 3) return false;
    // Field order as in the short date format.
    std::string Order;
    for (char C : FormatSettings.ShortDateFormat) {
        char L = LowerCase(C);
        if ((L == 'd' || L == 'm' || L == 'y') && Order.find(L) == std::string::npos) Order += L;
    }
    // Letters missing from the format are added, so Order holds all three and the erase below
    // finds its y.
    for (char L : std::string("dmy"))
        if (Order.find(L) == std::string::npos) Order += L;
    // Two fields mean a day and a month; Y then stays -1 and becomes the current year.
    if (Fields.size() == 2) Order.erase(Order.find('y'), 1);
    int D = 0, M = 0, Y = -1;
    bool ShortYear = false;
    for (std::size_t I = 0; I < Fields.size(); ++I) {
        int V = 0;
        if (!ParseField(Fields[I], Order[I] == 'y' ? 4 : 2, V)) return false;
        if (Order[I] == 'd') D = V;
        if (Order[I] == 'm') M = V;
        if (Order[I] == 'y') Y = V, ShortYear = Fields[I].size() <= 2;
    }
    if (Y < 0) {
        Y = CurrentYear();
    } else if (ShortYear) {
        // Places a short year in the 100 years from Low on. With a window of 50 in 2024, Low is
        // 1974: 80 becomes 1980, while 30 becomes 1930, lies below Low and moves to 2030. A window
        // of 0 keeps the current century.
        int Window = FormatSettings.TwoDigitYearCenturyWindow;
        int Low = CurrentYear() - Window;
        Y += Low / 100 * 100;
        if (Window > 0 && Y < Low) Y += 100;
    }
    return TryEncodeDate(Y, M, D, Value);
}

TDateTime StrToDate(const std::string& S)
{
    TDateTime V = 0;
    if (TryStrToDate(S, V)) return V;
    throw EConvertError("\"" + S + "\" is not a valid date");
}

TDateTime StrToDateDef(const std::string& S, TDateTime Default)
{
    TDateTime V = 0;
    return TryStrToDate(S, V) ? V : Default;
}

bool TryStrToTime(const std::string& S, TDateTime& Value)
{
    std::string T = Trim(S);
    int Shift = -1; // -1 a 24-hour time, 0 AM, 12 PM
    // Tries the configured marker and the plain AM, then the same for PM. A marker has to follow
    // other text, so "PM" alone is not cut off.
    for (int Half = 0; Half < 2 && Shift < 0; ++Half) {
        for (const std::string& Word : {Half ? FormatSettings.TimePMString : FormatSettings.TimeAMString,
                                        std::string(Half ? "PM" : "AM")}) {
            if (!Word.empty() && T.size() > Word.size() && SameText(T.substr(T.size() - Word.size()), Word)) {
                T = TrimRight(T.substr(0, T.size() - Word.size()));
                Shift = Half ? 12 : 0;
                break;
            }
        }
    }
    auto Fields = SplitAt(T, FormatSettings.TimeSeparator);
    if (Fields.size() < 2 || Fields.size() > 3) return false;
    int H = 0, N = 0, Sec = 0, Ms = 0;
    if (!ParseField(Fields[0], 2, H) || !ParseField(Fields[1], 2, N)) return false;
    if (Fields.size() == 3) {
        auto Parts = SplitAt(Fields[2], FormatSettings.DecimalSeparator);
        if (Parts.size() > 2 || !ParseField(Parts[0], 2, Sec)) return false;
        if (Parts.size() == 2 && !ParseField(Parts[1], 3, Ms)) return false;
    }
    if (Shift >= 0) {
        if (H < 1 || H > 12) return false;
        // 12 AM becomes 0, 12 PM stays 12 and 1 PM becomes 13.
        H = H % 12 + Shift;
    }
    return TryEncodeTime(H, N, Sec, Ms, Value);
}

TDateTime StrToTime(const std::string& S)
{
    TDateTime V = 0;
    if (TryStrToTime(S, V)) return V;
    throw EConvertError("\"" + S + "\" is not a valid time");
}

bool TryStrToDateTime(const std::string& S, TDateTime& Value)
{
    std::string T = Trim(S);
    auto Blank = T.find(' ');
    if (Blank == std::string::npos) {
        // A single part counts as a time when it has the time separator and no date separator;
        // otherwise it is tried as a date.
        bool TimeOnly = T.find(FormatSettings.TimeSeparator) != std::string::npos &&
                        T.find(FormatSettings.DateSeparator) == std::string::npos;
        return TimeOnly ? TryStrToTime(T, Value) : TryStrToDate(T, Value);
    }
    TDateTime D = 0, Tm = 0;
    // The first blank ends the date; later ones, such as the blank before PM, stay with the time.
    if (!TryStrToDate(T.substr(0, Blank), D) || !TryStrToTime(T.substr(Blank + 1), Tm)) return false;
    Value = Compose(D, Tm);
    return true;
}

TDateTime StrToDateTime(const std::string& S)
{
    TDateTime V = 0;
    if (TryStrToDateTime(S, V)) return V;
    throw EConvertError("\"" + S + "\" is not a valid date and time");
}
