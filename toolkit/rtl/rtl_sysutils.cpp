/*
 * Converts integers, floats, fixed-point currency and booleans to and from text. Floats are
 * printed by way of TDigits: Exact expands the value to decimal digits, RoundDigits cuts them
 * once, and the text builders read them through DigitAt, so rounding happens in decimal and not in
 * binary. Currency stays in integer arithmetic for its fixed, number and currency layouts and
 * borrows only IntegerPart and CurrencyText from the float side. FormatFloat splits its picture
 * into sections, lets Analyse count the places, produces the digits and then has Picture walk the
 * same text again to lay them out. In parsing, the Try functions do the work and the throwing and
 * Def forms wrap them. Overloads without a TFormatSettings argument read the global FormatSettings
 * at each call.
 */
#include "rtl_sysutils.h"

#include "rtl_exceptions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

// Mutable shared state with no locking here. Changing DecimalSeparator affects parsing as well as
// printing, so text written under one setting may not read back under another.
TFormatSettings FormatSettings;
std::vector<std::string> TrueBoolStrs = {"True"};
std::vector<std::string> FalseBoolStrs = {"False"};

namespace {

bool IsDigit(char C)
{
    return C >= '0' && C <= '9';
}

// Returns -1 for anything that is not a hex digit, which ParseInteger takes as the signal to
// reject the whole text.
int HexValue(char C)
{
    if (IsDigit(C)) return C - '0';
    if (C >= 'a' && C <= 'f') return C - 'a' + 10;
    if (C >= 'A' && C <= 'F') return C - 'A' + 10;
    return -1;
}

[[noreturn]] void InvalidOp()
{
    throw EConvertError("Invalid floating point operation");
}

// Parses into Bits the magnitude and sign of an integer text. Hex keeps the
// bit pattern (up to Width bits); decimal must fit the signed range.
bool ParseInteger(const std::string& S, int Width, std::int64_t& Out)
{
    std::size_t I = 0, N = S.size();
    while (I < N && (S[I] == ' ' || S[I] == '\t')) ++I;
    // One sign at most, and it comes before the hex prefix: "-$10" is accepted and gives -16,
    // while "$-10" fails on the "-" in the digit loop.
    bool Neg = false;
    if (I < N && (S[I] == '-' || S[I] == '+')) Neg = S[I++] == '-';
    bool Hex = false;
    if (I < N && S[I] == '$') {
        Hex = true;
        ++I;
    } else if (I + 1 < N && S[I] == '0' && (S[I + 1] == 'x' || S[I + 1] == 'X')) {
        Hex = true;
        I += 2;
    }
    // Catches empty or blank text, a lone sign and a bare prefix such as "$" or "0x". A plain "0"
    // is not taken for a prefix because that test needs a second character.
    if (I >= N) return false;
    // Shifting a 64-bit one by 64 is undefined, so the full width gets its mask separately.
    const std::uint64_t Limit = Width == 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << Width) - 1;
    std::uint64_t V = 0;
    for (; I < N; ++I) {
        int D = Hex ? HexValue(S[I]) : (IsDigit(S[I]) ? S[I] - '0' : -1);
        if (D < 0) return false;
        unsigned Base = Hex ? 16 : 10;
        // Tested before multiplying, so V never wraps. For width 32 and "4294967296", V is
        // 429496729 when the last digit 6 arrives; (4294967295 - 6) / 10 is 429496728, so the text
        // is refused.
        if (V > (Limit - static_cast<unsigned>(D)) / Base) return false;
        V = V * Base + static_cast<unsigned>(D);
    }
    if (Hex) {
        // The pattern of the width, sign-extended.
        std::int64_t Signed = Width == 64 ? static_cast<std::int64_t>(V)
                                          : static_cast<std::int64_t>(V << (64 - Width)) >> (64 - Width);
        // The negation is done unsigned because the most negative Int64 has no positive
        // counterpart and negating it as signed would overflow.
        Out = Neg ? static_cast<std::int64_t>(0ULL - static_cast<std::uint64_t>(Signed)) : Signed;
        return true;
    }
    const std::uint64_t MaxPos = (std::uint64_t(1) << (Width - 1)) - 1;
    // The negative side reaches one further than the positive: in 32 bits "-2147483648" passes and
    // "2147483648" does not. Out is written only on success, which TryStrToInt64 relies on to
    // leave its caller's value alone.
    if (V > MaxPos + (Neg ? 1 : 0)) return false;
    Out = Neg ? static_cast<std::int64_t>(0ULL - V) : static_cast<std::int64_t>(V);
    return true;
}

[[noreturn]] void InvalidInteger(const std::string& S)
{
    throw EConvertError("\"" + S + "\" is not a valid integer value");
}

[[noreturn]] void InvalidFloat(const std::string& S)
{
    throw EConvertError("\"" + S + "\" is not a valid floating point value");
}

// ------------------------------------------------------- decimal digits

// |X| as significant digits: |X| = 0.D1D2D3... * 10^Exp. Empty digits = 0.
struct TDigits {
    // Set from the sign bit, so it can be true for zero as well. Code that prints a sign also
    // checks that D is not empty, which keeps "-0" out of the output.
    bool Neg = false;
    std::string D;
    int Exp = 0;
};

// The exact digits of X (enough of them to round correctly to 18 places).
TDigits Exact(Extended X)
{
    TDigits R;
    R.Neg = std::signbit(X);
    X = std::fabs(X);
    if (X == 0) return R;
    char Buf[96];
    // One digit before the point and 40 after it. The loop below keeps only digits, so whatever
    // decimal point the C locale makes snprintf write is dropped.
    std::snprintf(Buf, sizeof Buf, "%.40Le", X);
    const char* E = Buf;
    while (*E && *E != 'e') {
        if (IsDigit(*E)) R.D += *E;
        ++E;
    }
    // The printed exponent counts from after the first digit, whereas TDigits puts the point
    // before it, hence the added 1: 2.5 prints as "2.5000...e+00" and becomes digits "25000..."
    // with Exp 1.
    R.Exp = std::atoi(E + 1) + 1;
    return R;
}

// Keeps Keep leading digits, rounding half away from zero; Keep < 0 gives 0.
void RoundDigits(TDigits& V, int Keep)
{
    if (V.D.empty()) return;
    // The value lies more than one place below the last kept position, so it cannot round up.
    // 0.03125 to 0 decimals has Exp -1, hence Keep -1. Keep 0 is different and must go on: 0.5 has
    // Exp 0, and its first digit still decides between 0 and 1.
    if (Keep < 0) {
        V.D.clear();
        return;
    }
    // Too few digits is not an error and nothing is padded here; DigitAt supplies the zeros when
    // the text is built.
    if (Keep >= static_cast<int>(V.D.size())) return;
    bool Up = V.D[Keep] >= '5';
    V.D.resize(Keep);
    if (Up) {
        int I = Keep - 1;
        while (I >= 0 && V.D[I] == '9') V.D[I--] = '0';
        if (I >= 0)
            ++V.D[I];
        else {
            // The carry ran through every kept digit. 9.96875 to one decimal keeps "99", which
            // turns into "00", then "100" with Exp raised from 1 to 2; stripping the trailing
            // zeros leaves "1", that is 10.
            V.D.insert(V.D.begin(), '1');
            ++V.Exp;
        }
    }
    while (!V.D.empty() && V.D.back() == '0') V.D.pop_back();
}

TDigits Significant(Extended X, int Precision)
{
    TDigits V = Exact(X);
    RoundDigits(V, Precision);
    return V;
}

// Exp is the number of digits before the point, so Exp + Decimals is how many leading digits
// survive. It is negative for small values, a case RoundDigits turns into zero.
TDigits FixedDigits(Extended X, int Decimals)
{
    TDigits V = Exact(X);
    RoundDigits(V, V.Exp + Decimals);
    return V;
}

// Positions outside the stored digits read as '0' on both sides. This is what fills the stripped
// trailing zeros of 1500 (digits "15", Exp 4) and the leading decimals of 0.05 (Exp -1, first
// decimal at index -1).
char DigitAt(const TDigits& V, int I)
{
    return I >= 0 && I < static_cast<int>(V.D.size()) ? V.D[I] : '0';
}

// Integer part of a fixed number, optionally grouped by three.
std::string IntegerPart(const TDigits& V, char Thousand)
{
    // An Exp of zero or less yields no digits, so the "0" is put in by hand. Grouping then works
    // from the right, which keeps the remaining insert positions valid: "1234567" becomes
    // "1234,567", then "1,234,567". A Thousand of 0 turns grouping off.
    std::string R;
    for (int I = 0; I < V.Exp; ++I) R += DigitAt(V, I);
    if (R.empty()) R = "0";
    if (Thousand)
        for (int At = static_cast<int>(R.size()) - 3; At > 0; At -= 3) R.insert(R.begin() + At, Thousand);
    return R;
}

std::string FixedText(Extended X, int Decimals, char Thousand, const TFormatSettings& FS)
{
    Decimals = std::clamp(Decimals, 0, 18);
    TDigits V = FixedDigits(X, Decimals);
    std::string R = IntegerPart(V, Thousand);
    if (Decimals > 0) {
        R += FS.DecimalSeparator;
        for (int I = 0; I < Decimals; ++I) R += DigitAt(V, V.Exp + I);
    }
    // A value that rounds to zero loses its sign.
    return (V.Neg && !V.D.empty() ? "-" : "") + R;
}

// Expects a NaN or an infinity only; any finite value would come out as one of the infinities, so
// callers test isfinite first.
std::string SpecialText(Extended X)
{
    if (std::isnan(X)) return "Nan";
    return X > 0 ? "+Inf" : "-Inf";
}

std::string ExponentText(Extended X, int Precision, int ExpDigits, const TFormatSettings& FS)
{
    Precision = std::clamp(Precision, 2, 17);
    TDigits V = Significant(X, Precision);
    std::string R = V.Neg && !V.D.empty() ? "-" : "";
    R += DigitAt(V, 0);
    R += FS.DecimalSeparator;
    for (int I = 1; I < Precision; ++I) R += DigitAt(V, I);
    // The mantissa shows one digit before the point, so the exponent is one less than Exp. Zero
    // has no digits and is given exponent 0 explicitly.
    int E = V.D.empty() ? 0 : V.Exp - 1;
    std::string Ex = std::to_string(std::abs(E));
    while (static_cast<int>(Ex.size()) < ExpDigits) Ex.insert(Ex.begin(), '0');
    return R + "E" + (E < 0 ? "-" : "+") + Ex;
}

std::string GeneralText(Extended X, int Precision, const TFormatSettings& FS)
{
    Precision = std::clamp(Precision, 1, 18);
    TDigits V = Significant(X, Precision);
    if (V.D.empty()) return "0";
    std::string R = V.Neg ? "-" : "";
    int E = V.Exp - 1;
    int N = static_cast<int>(V.D.size());
    // Plain notation is kept while the integer part fits in Precision digits and the exponent is
    // at least -5. With 15 digits, 123456789012345 (E = 14) stays plain and 1E15 does not; 0.00001
    // stays plain and 0.000001 becomes "1E-6".
    if (E >= Precision || E < -5) {
        R += V.D[0];
        if (N > 1) R += FS.DecimalSeparator + V.D.substr(1);
        return R + "E" + std::to_string(E);
    }
    // No integer digits: 0.00123 has digits "123" and Exp -2, giving "0", the separator, two zeros
    // and "123".
    if (V.Exp <= 0)
        R += "0" + std::string(1, FS.DecimalSeparator) + std::string(-V.Exp, '0') + V.D;
    else {
        R += IntegerPart(V, 0);
        if (N > V.Exp) R += FS.DecimalSeparator + V.D.substr(V.Exp);
    }
    return R;
}

// Places CurrencyString around the unsigned number text Num.
std::string CurrencyText(const std::string& Num, bool Neg, const TFormatSettings& FS)
{
    const std::string& C = FS.CurrencyString;
    if (!Neg) {
        // Layout 1 is handled by the default branch, as is every number without a case of its own.
        // The negative table below does the same with layout 5.
        switch (FS.CurrencyFormat) {
        case 0: return C + Num;
        case 2: return C + " " + Num;
        case 3: return Num + " " + C;
        default: return Num + C;
        }
    }
    switch (FS.NegCurrFormat) {
    case 0: return "(" + C + Num + ")";
    case 1: return "-" + C + Num;
    case 2: return C + "-" + Num;
    case 3: return C + Num + "-";
    case 4: return "(" + Num + C + ")";
    case 6: return Num + "-" + C;
    case 7: return Num + C + "-";
    case 8: return "-" + Num + " " + C;
    case 9: return "-" + C + " " + Num;
    case 10: return Num + " " + C + "-";
    case 11: return C + " " + Num + "-";
    case 12: return C + " -" + Num;
    case 13: return Num + "- " + C;
    case 14: return "(" + C + " " + Num + ")";
    case 15: return "(" + Num + " " + C + ")";
    default: return "-" + Num + C;
    }
}

} // namespace

// ------------------------------------------------------------------ numbers

std::int64_t Round(Extended X)
{
    // NaN and infinities have to be stopped first, since a NaN makes both range comparisons false
    // and would reach the cast. nearbyint follows the current floating-point rounding mode, which
    // is half to even unless something changed it.
    if (!std::isfinite(X)) InvalidOp();
    Extended R = std::nearbyint(X);
    // The upper bound is 2^63 itself with >=, because that value is the first one not
    // representable; the lower bound -2^63 is a valid Int64 and is let through. Casting beyond
    // either end is undefined.
    if (R < -9223372036854775808.0L || R >= 9223372036854775808.0L) InvalidOp();
    return static_cast<std::int64_t>(R);
}

std::int64_t Trunc(Extended X)
{
    if (!std::isfinite(X)) InvalidOp();
    Extended R = std::trunc(X);
    if (R < -9223372036854775808.0L || R >= 9223372036854775808.0L) InvalidOp();
    return static_cast<std::int64_t>(R);
}

std::string IntToStr(std::int64_t Value)
{
    return std::to_string(Value);
}

std::string UIntToStr(std::uint64_t Value)
{
    return std::to_string(Value);
}

std::string IntToHexBits(std::uint64_t Bits, int Digits)
{
    static const char Hex[] = "0123456789ABCDEF";
    std::string R;
    // The body runs once even for 0, so zero gives "0" and not an empty string. Digits is a
    // minimum width and never cuts digits off.
    do {
        R.insert(R.begin(), Hex[Bits & 15]);
        Bits >>= 4;
    } while (Bits);
    if (static_cast<int>(R.size()) < Digits) R.insert(0, Digits - R.size(), '0');
    return R;
}

std::int32_t StrToInt(const std::string& S)
{
    std::int32_t V = 0;
    if (!TryStrToInt(S, V)) InvalidInteger(S);
    return V;
}

std::int32_t StrToIntDef(const std::string& S, std::int32_t Default)
{
    std::int32_t V = 0;
    return TryStrToInt(S, V) ? V : Default;
}

bool TryStrToInt(const std::string& S, std::int32_t& Value)
{
    std::int64_t V = 0;
    // The second range test still matters after parsing at width 32: "-$80000000" is sign-extended
    // to -2147483648 and then negated to 2147483648, which no longer fits. Value keeps its old
    // content on failure.
    if (!ParseInteger(S, 32, V) || V < INT32_MIN || V > INT32_MAX) return false;
    Value = static_cast<std::int32_t>(V);
    return true;
}

std::int64_t StrToInt64(const std::string& S)
{
    std::int64_t V = 0;
    if (!TryStrToInt64(S, V)) InvalidInteger(S);
    return V;
}

std::int64_t StrToInt64Def(const std::string& S, std::int64_t Default)
{
    std::int64_t V = 0;
    return TryStrToInt64(S, V) ? V : Default;
}

bool TryStrToInt64(const std::string& S, std::int64_t& Value)
{
    return ParseInteger(S, 64, Value);
}

std::string FloatToStr(Extended Value)
{
    return FloatToStr(Value, FormatSettings);
}

std::string FloatToStr(Extended Value, const TFormatSettings& FS)
{
    return FloatToStrF(Value, ffGeneral, 15, 0, FS);
}

std::string FloatToStrF(Extended Value, TFloatFormat Format, int Precision, int Digits)
{
    return FloatToStrF(Value, Format, Precision, Digits, FormatSettings);
}

std::string FloatToStrF(Extended Value, TFloatFormat Format, int Precision, int Digits, const TFormatSettings& FS)
{
    if (!std::isfinite(Value)) return SpecialText(Value);
    switch (Format) {
    case ffGeneral: return GeneralText(Value, Precision, FS);
    case ffExponent: return ExponentText(Value, Precision, Digits, FS);
    case ffFixed: return FixedText(Value, Digits, 0, FS);
    case ffNumber: return FixedText(Value, Digits, FS.ThousandSeparator, FS);
    case ffCurrency: {
        // The digits are worked out here only to learn whether the rounded amount is zero: -0.001
        // with 2 decimals has to use the positive layout. The clamp must match the one in
        // FixedText, or sign and text could disagree.
        TDigits V = FixedDigits(Value, std::clamp(Digits, 0, 18));
        return CurrencyText(FixedText(std::fabs(Value), Digits, FS.ThousandSeparator, FS), V.Neg && !V.D.empty(), FS);
    }
    }
    // Reached only when Format holds a value outside the enumerators.
    return GeneralText(Value, Precision, FS);
}

bool TryStrToFloat(const std::string& S, Extended& Value, const TFormatSettings& FS)
{
    std::size_t B = S.find_first_not_of(" \t");
    if (B == std::string::npos) return false;
    std::size_t E = S.find_last_not_of(" \t") + 1;
    // C is a cleaned copy for from_chars, with the sign first and '.' in place of the settings'
    // separator. With ',' as separator, "1,5" becomes "1.5" and "1.5" is refused. Thousand
    // separators are not accepted, and words such as "nan" or "inf" stop the scan before any
    // digit.
    std::string C;
    std::size_t I = B;
    if (S[I] == '+' || S[I] == '-') C += S[I++];
    bool Digits = false, Point = false;
    for (; I < E; ++I) {
        char Ch = S[I];
        if (IsDigit(Ch))
            Digits = true;
        else if (Ch == FS.DecimalSeparator && !Point)
            Point = true, Ch = '.';
        else
            break;
        C += Ch;
    }
    if (!Digits) return false;
    if (I < E && (S[I] == 'e' || S[I] == 'E')) {
        C += 'e';
        ++I;
        if (I < E && (S[I] == '+' || S[I] == '-')) C += S[I++];
        // An exponent mark needs at least one digit after it, so "1E" and "1E+" are malformed and
        // are not read as 1.
        if (I >= E || !IsDigit(S[I])) return false;
        while (I < E && IsDigit(S[I])) C += S[I++];
    }
    if (I != E) return false;
    // from_chars never looks at the C locale; it takes no "+".
    const char* First = C.data() + (C[0] == '+' ? 1 : 0);
    Extended V = 0;
    auto [End, Err] = std::from_chars(First, C.data() + C.size(), V);
    // The whole copy must have been consumed and the result be finite. Value is assigned only
    // after this test.
    if (Err != std::errc() || End != C.data() + C.size() || !std::isfinite(V)) return false;
    Value = V;
    return true;
}

bool TryStrToFloat(const std::string& S, Extended& Value)
{
    return TryStrToFloat(S, Value, FormatSettings);
}

bool TryStrToFloat(const std::string& S, double& Value)
{
    Extended V = 0;
    // The text is read as Extended first, so a number may be valid there and still be too large
    // for a double; it is refused here before the narrowing cast.
    if (!TryStrToFloat(S, V, FormatSettings) || std::fabs(V) > std::numeric_limits<double>::max()) return false;
    Value = static_cast<double>(V);
    return true;
}

Extended StrToFloat(const std::string& S, const TFormatSettings& FS)
{
    Extended V = 0;
    if (!TryStrToFloat(S, V, FS)) InvalidFloat(S);
    return V;
}

Extended StrToFloat(const std::string& S)
{
    return StrToFloat(S, FormatSettings);
}

Extended StrToFloatDef(const std::string& S, Extended Default)
{
    Extended V = 0;
    return TryStrToFloat(S, V) ? V : Default;
}

Currency FloatToCurr(Extended Value)
{
    if (!std::isfinite(Value)) InvalidOp();
    Extended Scaled = Value * 10000;
    if (std::fabs(Scaled) >= 9223372036854775807.0L) InvalidOp();
    // Halves go to the even unit: 0.03125 scales to 312.5 and is stored as 312. This differs from
    // CurrencyDigits, which rounds halves away from zero when printing.
    return Round(Scaled);
}

Extended CurrToFloat(Currency Value)
{
    return static_cast<Extended>(Value) / 10000;
}

// ----------------------------------------------------------------- currency

namespace {

// |V| rounded half away to Digits decimals, as integer and decimal digits.
std::string CurrencyDigits(Currency V, int Digits, char Thousand, const TFormatSettings& FS, bool& NonZero)
{
    Digits = std::clamp(Digits, 0, 4);
    // Negating in unsigned arithmetic gives the right magnitude for the lowest Int64 too.
    std::uint64_t Mag = V < 0 ? 0ULL - static_cast<std::uint64_t>(V) : static_cast<std::uint64_t>(V);
    std::uint64_t Unit = 1;
    for (int I = Digits; I < 4; ++I) Unit *= 10;
    // Unit is the number of stored units in the last printed decimal, and adding half of it before
    // dividing rounds up. For 12350 (1.2350) with 2 decimals, Unit is 100 and Q = 12400 / 100 =
    // 124, printed as 1.24; 12345 gives 123. With 4 decimals Unit is 1 and nothing is added.
    std::uint64_t Q = (Mag + Unit / 2) / Unit;
    std::uint64_t Scale = 1;
    for (int I = 0; I < Digits; ++I) Scale *= 10;
    // Tells the caller whether anything is left after rounding, so that -0.0001 at 2 decimals
    // prints "0.00" without a minus sign.
    NonZero = Q != 0;
    TDigits Int;
    Int.D = std::to_string(Q / Scale);
    // Exp equal to the digit count marks all the digits as integer digits, so IntegerPart can do
    // the grouping.
    Int.Exp = static_cast<int>(Int.D.size());
    std::string R = IntegerPart(Int, Thousand);
    if (Digits > 0) {
        std::string F = std::to_string(Q % Scale);
        // The remainder loses its leading zeros as a number: a Q % Scale of 5 with 2 decimals has
        // to be padded to "05".
        R += FS.DecimalSeparator + std::string(Digits - F.size(), '0') + F;
    }
    return R;
}

} // namespace

std::string CurrToStr(Currency Value)
{
    bool NonZero = false;
    // With all four decimals nothing is rounded, so the sign below can follow Value directly. The
    // trimming stops at the separator, which protects the zeros of the integer part: "10.0000"
    // shrinks to "10." and then to "10".
    std::string R = CurrencyDigits(Value, 4, 0, FormatSettings, NonZero);
    while (R.back() == '0' && R.find(FormatSettings.DecimalSeparator) != std::string::npos) R.pop_back();
    if (R.back() == FormatSettings.DecimalSeparator) R.pop_back();
    return (Value < 0 ? "-" : "") + R;
}

std::string CurrToStrF(Currency Value, TFloatFormat Format, int Digits)
{
    return CurrToStrF(Value, Format, Digits, FormatSettings);
}

std::string CurrToStrF(Currency Value, TFloatFormat Format, int Digits, const TFormatSettings& FS)
{
    bool NonZero = false;
    switch (Format) {
    case ffFixed: {
        std::string R = CurrencyDigits(Value, Digits, 0, FS, NonZero);
        return (Value < 0 && NonZero ? "-" : "") + R;
    }
    case ffNumber: {
        std::string R = CurrencyDigits(Value, Digits, FS.ThousandSeparator, FS, NonZero);
        return (Value < 0 && NonZero ? "-" : "") + R;
    }
    case ffCurrency: {
        std::string R = CurrencyDigits(Value, Digits, FS.ThousandSeparator, FS, NonZero);
        return CurrencyText(R, Value < 0 && NonZero, FS);
    }
    // ffGeneral and ffExponent go through Extended; here Digits is the minimum exponent width for
    // ffExponent and has no effect on ffGeneral.
    default: return FloatToStrF(CurrToFloat(Value), Format, 19, Digits, FS);
    }
}

bool TryStrToCurr(const std::string& S, Currency& Value, const TFormatSettings& FS)
{
    Extended V = 0;
    if (!TryStrToFloat(S, V, FS)) return false;
    // Rounds to whole units before the range test. A product that overflows to infinity is caught
    // by the same comparison.
    Extended Scaled = std::nearbyint(V * 10000);
    if (Scaled < -9223372036854775807.0L || Scaled > 9223372036854775807.0L) return false;
    Value = static_cast<Currency>(Scaled);
    return true;
}

bool TryStrToCurr(const std::string& S, Currency& Value)
{
    return TryStrToCurr(S, Value, FormatSettings);
}

Currency StrToCurr(const std::string& S, const TFormatSettings& FS)
{
    Currency V = 0;
    if (!TryStrToCurr(S, V, FS)) InvalidFloat(S);
    return V;
}

Currency StrToCurr(const std::string& S)
{
    return StrToCurr(S, FormatSettings);
}

// ------------------------------------------------------------------ Boolean

std::string BoolToStr(bool B, bool UseBoolStrs)
{
    if (!UseBoolStrs) return B ? "-1" : "0";
    const auto& L = B ? TrueBoolStrs : FalseBoolStrs;
    // An emptied list falls back to the built-in word, since front() on an empty vector is
    // undefined.
    return L.empty() ? (B ? "True" : "False") : L.front();
}

std::string BoolToStr(bool B, const std::string& TrueS, const std::string& FalseS)
{
    return B ? TrueS : FalseS;
}

bool TryStrToBool(const std::string& S, bool& Value)
{
    Extended Num = 0;
    // Numbers are tried before words, so the "-1" and "0" that BoolToStr gives by default read
    // back correctly, and a numeric entry in the word lists would not be consulted.
    if (TryStrToFloat(S, Num)) {
        Value = Num != 0;
        return true;
    }
    std::string T = Trim(S);
    for (const auto& W : TrueBoolStrs)
        if (SameText(T, W)) return Value = true, true;
    for (const auto& W : FalseBoolStrs)
        if (SameText(T, W)) return Value = false, true;
    return false;
}

bool StrToBool(const std::string& S)
{
    bool V = false;
    if (!TryStrToBool(S, V)) throw EConvertError("\"" + S + "\" is not a valid boolean.");
    return V;
}

bool StrToBoolDef(const std::string& S, bool Default)
{
    bool V = false;
    return TryStrToBool(S, V) ? V : Default;
}

// ------------------------------------------------------------- FormatFloat

namespace {

// What Analyse learns from one section in a first pass. FormatFloat needs the counts to know how
// many digits to produce, and Picture needs them to match digits with places.
struct TPicture {
    int IntPlaces = 0;   // "0" and "#" before the point
    int MinInt = 0;      // places from the first "0" to the point
    int MinDec = 0;      // decimals always shown
    int MaxDec = 0;      // decimals at most
    bool Thousand = false;
    bool Sci = false;
    // '+' prints a sign on every exponent; '-' prints one only when the exponent is negative.
    char ExpSign = '+';
    // Number of zeros after the sign, used as the minimum exponent width.
    int ExpDigits = 0;
};

// Starts with one section, so element 0 exists even for an empty text. A ';' inside quotes does
// not split, and the quote characters are kept because Analyse and Picture have to recognise the
// literals again.
std::vector<std::string> SplitSections(const std::string& F)
{
    std::vector<std::string> R(1);
    char Quote = 0;
    for (char C : F) {
        if (Quote) {
            if (C == Quote) Quote = 0;
        } else if (C == '"' || C == '\'')
            Quote = C;
        else if (C == ';') {
            R.emplace_back();
            continue;
        }
        R.back() += C;
    }
    return R;
}

// For "#,##0.00" this gives IntPlaces 4, MinInt 1, MinDec 2, MaxDec 2 and Thousand set. Once a "0"
// has appeared, all later integer places count as required, so "0##" has MinInt 3.
TPicture Analyse(const std::string& F)
{
    TPicture P;
    bool Point = false;
    int FirstZero = -1;
    for (std::size_t I = 0; I < F.size(); ++I) {
        char C = F[I];
        if (C == '"' || C == '\'') {
            std::size_t End = F.find(C, I + 1);
            // Skips the literal so that a '0' or '#' inside it is not counted. An unclosed quote
            // runs to the end of the section.
            I = End == std::string::npos ? F.size() : End;
        } else if ((C == 'E' || C == 'e') && I + 1 < F.size() && (F[I + 1] == '+' || F[I + 1] == '-')) {
            P.Sci = true;
            P.ExpSign = F[I + 1];
            for (I += 2; I < F.size() && F[I] == '0'; ++I) ++P.ExpDigits;
            // Steps back because the outer loop is about to advance past the last zero itself.
            --I;
        } else if (P.Sci) {
            continue;
        } else if (C == '.' && !Point) {
            Point = true;
        } else if (C == ',' && !Point) {
            P.Thousand = true;
        } else if (C == '0' || C == '#') {
            if (!Point) {
                if (C == '0' && FirstZero < 0) FirstZero = P.IntPlaces;
                ++P.IntPlaces;
            } else {
                ++P.MaxDec;
                // A "0" makes every earlier decimal required as well: "0.#0" has MinDec 2, "0.0#"
                // has MinDec 1.
                if (C == '0') P.MinDec = P.MaxDec;
            }
        }
    }
    P.MinInt = FirstZero < 0 ? 0 : P.IntPlaces - FirstZero;
    return P;
}

std::string Picture(const std::string& F, const TPicture& P, const std::string& IntDigits, const std::string& Frac,
                    const std::string& Exp, const TFormatSettings& FS)
{
    std::string R;
    bool Point = false, Emitted = false;
    int Place = 0, Dec = 0;
    // Positive when there are more places than digits, and the leftmost places then print nothing;
    // negative when digits are left over. With "### ##0" and "1234" it is 2, so the third place
    // prints the 1 and the result is "1 234".
    int Missing = P.IntPlaces - static_cast<int>(IntDigits.size());
    int N = static_cast<int>(IntDigits.size());
    auto EmitDigit = [&](int D) {
        R += IntDigits[D];
        Emitted = true;
        // Grouping depends on the digits still to come and not on where the comma stood in the
        // picture. In "1234" the first digit has 3 left and is followed by the separator; the last
        // digit has none and never is.
        int Left = N - D - 1;
        if (P.Thousand && Left > 0 && Left % 3 == 0) R += FS.ThousandSeparator;
    };
    for (std::size_t I = 0; I < F.size(); ++I) {
        char C = F[I];
        // True only between the first and last integer place. A literal there waits for a digit,
        // while text before the first place or after the last one is copied unconditionally.
        bool InInteger = !Point && Place > 0 && Place < P.IntPlaces;
        if (C == '"' || C == '\'') {
            std::size_t End = F.find(C, I + 1);
            std::string Lit = F.substr(I + 1, (End == std::string::npos ? F.size() : End) - I - 1);
            if (!InInteger || Emitted) R += Lit;
            I = End == std::string::npos ? F.size() : End;
        } else if ((C == 'E' || C == 'e') && P.Sci && I + 1 < F.size() && (F[I + 1] == '+' || F[I + 1] == '-')) {
            R += C + Exp;
            for (I += 2; I < F.size() && F[I] == '0'; ++I) {}
            --I;
        } else if (C == '.' && !Point) {
            Point = true;
            // With no decimals left after trimming, the separator goes too: "0.##" prints 5 as
            // "5".
            if (!Frac.empty()) R += FS.DecimalSeparator;
        } else if (C == ',' && !Point) {
        } else if ((C == '0' || C == '#') && !Point) {
            int D = Place - Missing;
            // The first place also takes all surplus digits. "0.00" with "123" has Missing -2, so
            // D is 2 and digits 0 to 2 are written at once.
            if (Place == 0)
                for (int K = 0; K <= D && K < N; ++K) EmitDigit(K);
            else if (D >= 0 && D < N)
                EmitDigit(D);
            ++Place;
        } else if ((C == '0' || C == '#') && Point) {
            if (Dec < static_cast<int>(Frac.size())) R += Frac[Dec];
            ++Dec;
        } else if (!InInteger || Emitted) {
            R += C;
        }
    }
    return R;
}

} // namespace

std::string FormatFloat(const std::string& Format, Extended Value)
{
    return FormatFloat(Format, Value, FormatSettings);
}

std::string FormatFloat(const std::string& Format, Extended Value, const TFormatSettings& FS)
{
    if (!std::isfinite(Value)) return SpecialText(Value);
    if (Format.empty()) return FloatToStr(Value, FS);
    auto Sections = SplitSections(Format);
    std::string F = Sections[0];
    bool OwnSign = false;
    // The section is chosen by Value before rounding, and an empty one falls back to the first. A
    // negative section provides its own marking, so -5 with "0;(0)" gives "(5)" with no minus
    // added.
    if (Value < 0 && Sections.size() > 1 && !Sections[1].empty()) {
        F = Sections[1];
        OwnSign = true;
    } else if (Value == 0 && Sections.size() > 2 && !Sections[2].empty()) {
        F = Sections[2];
    }
    TPicture P = Analyse(F);
    std::string IntDigits, Frac, Exp;
    TDigits V;
    if (P.Sci) {
        // One digit before the point plus the decimals. 1234.5 with "0.00E+00" keeps three digits,
        // giving "1", "23" and exponent text "+03", printed as "1.23E+03".
        V = Significant(Value, 1 + P.MaxDec);
        IntDigits = std::string(1, DigitAt(V, 0));
        for (int I = 1; I <= P.MaxDec; ++I) Frac += DigitAt(V, I);
        int E = V.D.empty() ? 0 : V.Exp - 1;
        std::string Ed = std::to_string(std::abs(E));
        if (static_cast<int>(Ed.size()) < P.ExpDigits) Ed.insert(0, P.ExpDigits - Ed.size(), '0');
        Exp = (E < 0 ? "-" : P.ExpSign == '+' ? "+" : "") + Ed;
    } else {
        V = FixedDigits(Value, P.MaxDec);
        for (int I = 0; I < V.Exp; ++I) IntDigits += DigitAt(V, I);
        // A value below 1 has no integer digits at this point, so "#.00" prints 0.5 as ".50" and
        // only a required place adds a zero. 5 with "000" is padded to "005".
        if (static_cast<int>(IntDigits.size()) < P.MinInt) IntDigits.insert(0, P.MinInt - IntDigits.size(), '0');
        // Filled to the maximum first, then stripped of trailing zeros down to MinDec: 2.5 with
        // "0.0##" starts as "500" and ends as "5".
        for (int I = 0; I < P.MaxDec; ++I) Frac += DigitAt(V, V.Exp + I);
    }
    while (static_cast<int>(Frac.size()) > P.MinDec && Frac.back() == '0') Frac.pop_back();
    std::string R = Picture(F, P, IntDigits, Frac, Exp, FS);
    // The minus goes before the whole text, leading literals included, and is left out when the
    // value rounded to zero.
    return (V.Neg && !OwnSign && !V.D.empty() ? "-" : "") + R;
}

