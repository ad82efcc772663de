// rtl_sysutils: the runtime's number and text conversions, Format and the
// string helpers. Numbers are read and printed by our own code with the
// rules of FormatSettings, never through the C locale. Floats round half
// away from zero when printed, as the Pascal runtime does.
#pragma once

#include "rtl_set.h"

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

using Extended = long double;
using Single = float;
// Fixed point in units of 1/10000.
using Currency = std::int64_t;

struct TFormatSettings {
    // Placement of CurrencyString: 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $".
    std::uint8_t CurrencyFormat = 1;
    // Negative currency layout, 0..15 as in the Pascal runtime.
    std::uint8_t NegCurrFormat = 5;
    char ThousandSeparator = ',';
    char DecimalSeparator = '.';
    std::uint8_t CurrencyDecimals = 2;
    char DateSeparator = '-';
    char TimeSeparator = ':';
    char ListSeparator = ',';
    std::string CurrencyString = "$";
    std::string ShortDateFormat = "d/m/yyyy";
    std::string LongDateFormat = "dd mmmm yyyy";
    std::string TimeAMString = "AM";
    std::string TimePMString = "PM";
    std::string ShortTimeFormat = "hh:nn";
    std::string LongTimeFormat = "hh:nn:ss";
    std::string ShortMonthNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::string LongMonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                      "July",    "August",   "September", "October", "November", "December"};
    std::string ShortDayNames[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    std::string LongDayNames[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    int TwoDigitYearCenturyWindow = 50;
};

// The process-wide settings, pinned to the runtime's Unix defaults; start-up
// code may replace the names with translations.
extern TFormatSettings FormatSettings;

// The texts of BoolToStr(B, true) (entry 0) and the words StrToBool accepts.
extern std::vector<std::string> TrueBoolStrs;
extern std::vector<std::string> FalseBoolStrs;

// ------------------------------------------------------------------ numbers

// Halves go to the even neighbour (0.5 -> 0, 1.5 -> 2). NaN, infinities and
// values outside Int64 raise EConvertError.
std::int64_t Round(Extended X);
// Toward zero, with the same errors as Round.
std::int64_t Trunc(Extended X);

std::string IntToStr(std::int64_t Value);
std::string UIntToStr(std::uint64_t Value);

// Upper-case hex of the value's two's complement in its own width, at least
// Digits digits: IntToHex(-1, 4) == "FFFFFFFF", IntToHex(255, 4) == "00FF".
std::string IntToHexBits(std::uint64_t Bits, int Digits);
template <std::integral T>
std::string IntToHex(T Value, int Digits)
{
    return IntToHexBits(static_cast<std::make_unsigned_t<T>>(Value), Digits);
}

// Decimal with an optional sign, or hex after "$", "0x" or "0X"; leading
// blanks are skipped. Hex takes the full bit pattern of the width
// ("$FFFFFFFF" is -1). Malformed or out of range: EConvertError
// "\"%s\" is not a valid integer value".
std::int32_t StrToInt(const std::string& S);
std::int32_t StrToIntDef(const std::string& S, std::int32_t Default);
bool TryStrToInt(const std::string& S, std::int32_t& Value);
std::int64_t StrToInt64(const std::string& S);
std::int64_t StrToInt64Def(const std::string& S, std::int64_t Default);
bool TryStrToInt64(const std::string& S, std::int64_t& Value);

enum TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };

// General format with 15 significant digits: "0.1", "1E20", "1.5E-7",
// "123456789012345", "1.23456789012346E15"; "Nan", "+Inf", "-Inf".
std::string FloatToStr(Extended Value);
std::string FloatToStr(Extended Value, const TFormatSettings& FS);
// ffGeneral: Precision significant digits. ffExponent: Precision digits in
// the mantissa, Digits at least in the exponent ("1.23E+003"). ffFixed,
// ffNumber (with thousand separators) and ffCurrency: Digits decimals.
std::string FloatToStrF(Extended Value, TFloatFormat Format, int Precision, int Digits);
std::string FloatToStrF(Extended Value, TFloatFormat Format, int Precision, int Digits, const TFormatSettings& FS);
// Picture formats: "0" digit, "#" optional digit, "." decimal point, ","
// thousand grouping, "E+00" exponent, quoted or other literal characters,
// up to three sections "positive;negative;zero". Literals between digit
// places show only once a digit has been written ("### ##0" gives "12").
std::string FormatFloat(const std::string& Format, Extended Value);
std::string FormatFloat(const std::string& Format, Extended Value, const TFormatSettings& FS);

// Decimal text with the settings' decimal separator and an optional
// exponent; blanks around it are allowed. Malformed, NaN, infinite or out of
// range: EConvertError "\"%s\" is not a valid floating point value".
Extended StrToFloat(const std::string& S);
Extended StrToFloat(const std::string& S, const TFormatSettings& FS);
Extended StrToFloatDef(const std::string& S, Extended Default);
bool TryStrToFloat(const std::string& S, Extended& Value);
bool TryStrToFloat(const std::string& S, Extended& Value, const TFormatSettings& FS);
bool TryStrToFloat(const std::string& S, double& Value);

// Currency: general text with up to four decimals ("12.5").
std::string CurrToStr(Currency Value);
// ffFixed, ffNumber or ffCurrency with Digits decimals (0..4).
std::string CurrToStrF(Currency Value, TFloatFormat Format, int Digits);
std::string CurrToStrF(Currency Value, TFloatFormat Format, int Digits, const TFormatSettings& FS);
// Rounds to four decimals; errors as StrToFloat.
Currency StrToCurr(const std::string& S);
Currency StrToCurr(const std::string& S, const TFormatSettings& FS);
bool TryStrToCurr(const std::string& S, Currency& Value);
bool TryStrToCurr(const std::string& S, Currency& Value, const TFormatSettings& FS);
Currency FloatToCurr(Extended Value);
Extended CurrToFloat(Currency Value);

// "-1"/"0", or the first TrueBoolStrs/FalseBoolStrs entries.
std::string BoolToStr(bool B, bool UseBoolStrs = false);
std::string BoolToStr(bool B, const std::string& TrueS, const std::string& FalseS);
// A number (non-zero is true) or a word of TrueBoolStrs/FalseBoolStrs, without
// case. Otherwise EConvertError "\"%s\" is not a valid boolean.".
bool StrToBool(const std::string& S);
bool StrToBoolDef(const std::string& S, bool Default);
bool TryStrToBool(const std::string& S, bool& Value);

// ------------------------------------------------------------------- Format

// One argument of Format. 32-bit integers keep their width so that %x and %u
// print a negative one in 32 bits, as Pascal does.
class TVarRec {
public:
    enum TKind { vtInteger, vtInt64, vtQWord, vtExtended, vtString, vtPointer, vtBoolean };
    TVarRec(int V) : FKind(vtInteger), FInt(V) {}
    TVarRec(unsigned V) : FKind(vtInt64), FInt(V) {}
    TVarRec(long V) : FKind(vtInt64), FInt(V) {}
    TVarRec(long long V) : FKind(vtInt64), FInt(V) {}
    TVarRec(unsigned long V) : FKind(vtQWord), FInt(static_cast<std::int64_t>(V)) {}
    TVarRec(unsigned long long V) : FKind(vtQWord), FInt(static_cast<std::int64_t>(V)) {}
    TVarRec(short V) : FKind(vtInteger), FInt(V) {}
    TVarRec(unsigned short V) : FKind(vtInteger), FInt(V) {}
    TVarRec(float V) : FKind(vtExtended), FFloat(V) {}
    TVarRec(double V) : FKind(vtExtended), FFloat(V) {}
    TVarRec(long double V) : FKind(vtExtended), FFloat(V) {}
    TVarRec(char V) : FKind(vtString), FStr(1, V) {}
    TVarRec(const char* V) : FKind(vtString), FStr(V ? V : "") {}
    TVarRec(const std::string& V) : FKind(vtString), FStr(V) {}
    TVarRec(const void* V) : FKind(vtPointer), FPtr(V) {}
    TVarRec(bool V) : FKind(vtBoolean), FInt(V) {}

    TKind Kind() const { return FKind; }
    std::int64_t AsInt() const { return FInt; }
    Extended AsFloat() const { return FFloat; }
    const std::string& AsString() const { return FStr; }
    const void* AsPointer() const { return FPtr; }

private:
    TKind FKind;
    std::int64_t FInt = 0;
    Extended FFloat = 0;
    std::string FStr;
    const void* FPtr = nullptr;
};

// Pascal Format: "%" [index ":"] ["-"] [width] ["." precision] type, with
// "*" taking width or precision from the arguments and types d u x e f g n m
// p s; "%%" is a percent sign. A missing argument or one of the wrong kind
// raises EConvertError "Invalid argument index in format \"%s\"".
std::string Format(const std::string& Fmt, std::initializer_list<TVarRec> Args);
std::string Format(const std::string& Fmt, const std::vector<TVarRec>& Args);
std::string Format(const std::string& Fmt, std::initializer_list<TVarRec> Args, const TFormatSettings& FS);

// ------------------------------------------------------------------ strings

// Remove bytes up to and including the blank (control characters too).
std::string Trim(const std::string& S);
std::string TrimLeft(const std::string& S);
std::string TrimRight(const std::string& S);
// The one ASCII case fold: letters a-z and A-Z only; every other byte (UTF-8
// included) stays as it is, whatever the C locale says.
char UpCase(char C);
char LowerCase(char C);
std::string UpperCase(std::string_view S);
std::string LowerCase(std::string_view S);
// UTF-8: also Latin-1, Latin Extended-A, Greek and Cyrillic letters.
std::string AnsiUpperCase(const std::string& S);
std::string AnsiLowerCase(const std::string& S);
// <0, 0, >0. CompareText is the one ASCII case-blind compare: the bytes
// after UpCase, unsigned, a text before every longer one it begins. SameText
// is its equality. CompareStr compares bytes.
int CompareText(std::string_view S1, std::string_view S2);
int CompareStr(const std::string& S1, const std::string& S2);
bool SameText(std::string_view S1, std::string_view S2);
// Compare after AnsiUpperCase.
int AnsiCompareText(const std::string& S1, const std::string& S2);
bool AnsiSameText(const std::string& S1, const std::string& S2);

// 1-based position of the first Sub in S, 0 when absent or Sub is empty.
int Pos(const std::string& Sub, const std::string& S, int Offset = 1);
// Count bytes from the 1-based Index, clamped to the string.
std::string Copy(const std::string& S, int Index, int Count = 0x7fffffff);

enum TReplaceFlag { rfReplaceAll, rfIgnoreCase };
using TReplaceFlags = TSet<TReplaceFlag>;
std::string StringReplace(const std::string& S, const std::string& OldPattern, const std::string& NewPattern,
                          TReplaceFlags Flags);

// 'it''s' style: quotes doubled inside, one at each end.
std::string QuotedStr(const std::string& S);
std::string AnsiQuotedStr(const std::string& S, char Quote);
std::string StringOfChar(char C, int Count);
