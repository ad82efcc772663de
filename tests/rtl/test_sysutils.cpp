/*
 * Checks number, currency, formatting and string routines that follow Pascal conventions. Most
 * tests hold a table of inputs beside the wanted results and loop over it, streaming the input
 * into the message so that a failing row can be found. Calls that must raise go through one
 * helper, which turns the conversion error into its text, so that failures are compared like
 * ordinary results. The tests build their own variables and separators, so they do not depend on
 * the order they run in.
 */
#include "rtl_exceptions.h"
#include "rtl_sysutils.h"

#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <string_view>

namespace {

// Runs Fn and returns the message of the EConvertError it raises. A call that should raise but
// returns normally gives "(no error)", which then fails the text comparison instead of passing
// unseen. Exceptions of other types are not caught here and reach the test framework.
std::string ConvertError(const std::function<void()>& Fn)
{
    try {
        Fn();
    } catch (const EConvertError& E) {
        return E.what();
    }
    return "(no error)";
}

} // namespace

TEST(SysUtilsNumbers, RoundGoesHalfToEvenAndTruncTowardZero)
{
    struct Case {
        long double X;
        std::int64_t Round, Trunc;
    };
    // Ties go to the even neighbour: 1.5 and 2.5 both round to 2, while 3.5 rounds to 4. A double
    // still holds 1e15 + 0.5 exactly, so that row is a real tie too and goes down to the even
    // integer.
    const Case Cases[] = {
        {0.5, 0, 0},   {1.5, 2, 1},   {2.5, 2, 2},   {-2.5, -2, -2}, {-0.5, 0, 0},
        {2.6, 3, 2},   {-2.7, -3, -2}, {3.5, 4, 3},  {1e15 + 0.5, 1000000000000000, 1000000000000000},
    };
    for (const auto& C : Cases) {
        EXPECT_EQ(Round(C.X), C.Round) << static_cast<double>(C.X);
        EXPECT_EQ(Trunc(C.X), C.Trunc) << static_cast<double>(C.X);
    }
    // NaN and the infinities have no integer value, and 1e30 lies far above the 64-bit limit of
    // about 9.22e18, so both functions have to raise for them.
    for (long double Bad : {std::numeric_limits<long double>::quiet_NaN(), std::numeric_limits<long double>::infinity(),
                            -std::numeric_limits<long double>::infinity(), 1e30L}) {
        EXPECT_EQ(ConvertError([&] { Round(Bad); }), "Invalid floating point operation");
        EXPECT_EQ(ConvertError([&] { Trunc(Bad); }), "Invalid floating point operation");
    }
}

TEST(SysUtilsNumbers, StrToIntReadsSignsAndHexAndRejectsTheRest)
{
    struct Case {
        const char* S;
        bool Ok;
        std::int32_t V;
    };
    // Hex digits fill the bits of the result, so "$FFFFFFFF" is -1, while "$100000000" needs a
    // 33rd bit and fails. Decimal text is held to the signed range: 2147483648 is one too many. A
    // blank is accepted in front but not behind, and a sign or prefix without digits is no number.
    const Case Cases[] = {
        {"$FF", true, 255},          {"-12", true, -12},          {"+5", true, 5},
        {"0x1f", true, 31},          {"0X1F", true, 31},          {" 12", true, 12},
        {"-$10", true, -16},         {"2147483647", true, 2147483647}, {"-2147483648", true, INT32_MIN},
        {"$FFFFFFFF", true, -1},     {"$80000001", true, static_cast<std::int32_t>(0x80000001u)},
        {"2147483648", false, 0},    {"-2147483649", false, 0},   {"99999999999", false, 0},
        {"$100000000", false, 0},    {"x", false, 0},             {"", false, 0},
        {"12 ", false, 0},           {"1e3", false, 0},           {"$", false, 0},
        {"-", false, 0},             {"0x", false, 0},            {"1.5", false, 0},
    };
    for (const auto& C : Cases) {
        // No row expects 77, so a call that reports success without storing a value is caught.
        std::int32_t V = 77;
        EXPECT_EQ(TryStrToInt(C.S, V), C.Ok) << C.S;
        if (C.Ok) {
            EXPECT_EQ(V, C.V) << C.S;
        }
        // The default -7 is not the value of a valid row either, so a default handed out for good
        // text would show.
        EXPECT_EQ(StrToIntDef(C.S, -7), C.Ok ? C.V : -7) << C.S;
    }
    EXPECT_EQ(ConvertError([] { StrToInt("x"); }), "\"x\" is not a valid integer value");

    std::int64_t V = 0;
    // The lowest value has no positive counterpart in 64 bits: its digits without the sign are one
    // above INT64_MAX, and the same digits are refused further down.
    EXPECT_TRUE(TryStrToInt64("-9223372036854775808", V));
    EXPECT_EQ(V, INT64_MIN);
    EXPECT_EQ(StrToInt64("$FFFFFFFFFFFFFFFF"), -1);
    EXPECT_EQ(StrToInt64("12345678901234"), 12345678901234);
    EXPECT_EQ(ConvertError([] { StrToInt64("9223372036854775808"); }),
              "\"9223372036854775808\" is not a valid integer value");
}

TEST(SysUtilsNumbers, FloatToStrUsesTheGeneralFormWith15Digits)
{
    struct Case {
        long double X;
        const char* Want;
    };
    // Text is rounded to 15 significant digits before the form is chosen: 999999999999999.5
    // becomes 1000000000000000, which needs 16 digits, and so is written "1E15". Small values stay
    // in plain form down to 0.00001, and 1e-6 is the first row below that to use an exponent.
    // Negative zero loses its sign.
    const Case Cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {1, "1"},
        {-1.5, "-1.5"},
        {0.1, "0.1"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {123.456, "123.456"},
        {12345.678, "12345.678"},
        {123456789012345.0, "123456789012345"},
        {123456789012345.6, "123456789012346"},
        {1234567890123456.0, "1.23456789012346E15"},
        {999999999999999.5, "1E15"},
        {1e15, "1E15"},
        {1e20, "1E20"},
        {-2.5e20, "-2.5E20"},
        {0.0001, "0.0001"},
        {0.00001, "0.00001"},
        {1.23456789012345678e-5, "0.0000123456789012346"},
        {1e-6, "1E-6"},
        {1.5e-7, "1.5E-7"},
        {-1e-100, "-1E-100"},
        {1.7976931348623157e308, "1.79769313486232E308"},
        {std::numeric_limits<long double>::infinity(), "+Inf"},
        {-std::numeric_limits<long double>::infinity(), "-Inf"},
        {std::numeric_limits<long double>::quiet_NaN(), "Nan"},
    };
    for (const auto& C : Cases) EXPECT_EQ(FloatToStr(C.X), C.Want) << C.Want;

    TFormatSettings Comma;
    Comma.DecimalSeparator = ',';
    // The separator from the settings is used in the plain form and in the exponent form alike.
    EXPECT_EQ(FloatToStr(-1.25, Comma), "-1,25");
    EXPECT_EQ(FloatToStr(1.5e-7, Comma), "1,5E-7");
}

TEST(SysUtilsNumbers, StrToFloatReadsTheDecimalSeparatorOnly)
{
    struct Case {
        const char* S;
        bool Ok;
        long double V;
    };
    // Blanks are accepted on both sides here, unlike in the integer routines. "1e5000" is well
    // formed but exceeds even an extended long double, whose largest value is about 1.19e4932. The
    // 1.25e-3 row needs its L suffix because that number is not exact in binary, and a double
    // literal would differ from the parsed long double.
    const Case Cases[] = {
        {"1.5", true, 1.5},     {" 1.5 ", true, 1.5}, {"-.5", true, -0.5},     {"5.", true, 5},
        {"1e5", true, 1e5},     {"1E+5", true, 1e5},  {"+1.25e-3", true, 1.25e-3L},
        {"1,5", false, 0},      {"", false, 0},       {"abc", false, 0},       {"1.2.3", false, 0},
        {"$10", false, 0},      {"1e", false, 0},     {".", false, 0},         {"Inf", false, 0},
        {"NaN", false, 0},      {"1e5000", false, 0}, {"0x10", false, 0},
    };
    for (const auto& C : Cases) {
        long double V = 0;
        EXPECT_EQ(TryStrToFloat(C.S, V), C.Ok) << C.S;
        if (C.Ok) {
            EXPECT_EQ(V, C.V) << C.S;
        }
    }
    EXPECT_EQ(ConvertError([] { StrToFloat("1,5"); }), "\"1,5\" is not a valid floating point value");
    TFormatSettings Comma;
    Comma.DecimalSeparator = ',';
    EXPECT_EQ(StrToFloat("1,5", Comma), 1.5L);
    EXPECT_EQ(StrToFloatDef("x", 2.5), 2.5L);
    // The double 0.1 is slightly off as a long double, but it prints as "0.1", and that text reads
    // back as the long double nearest to one tenth, not as the double that went in.
    EXPECT_EQ(StrToFloat(FloatToStr(0.1)), 0.1L) << "the general text reads back to the nearest value";
}

TEST(SysUtilsNumbers, CurrencyIsExactFixedPoint)
{
    // A currency is an integer count of ten-thousandths, so 125000 stands for 12.5 and -1 for
    // -0.0001.
    EXPECT_EQ(CurrToStr(125000), "12.5");
    EXPECT_EQ(CurrToStr(-1), "-0.0001");
    EXPECT_EQ(CurrToStr(12345678900), "1234567.89");
    EXPECT_EQ(CurrToStr(INT64_MAX), "922337203685477.5807");
    EXPECT_EQ(CurrToStrF(123456, ffFixed, 2), "12.35");
    EXPECT_EQ(CurrToStrF(123456, ffFixed, 0), "12");
    EXPECT_EQ(CurrToStrF(12345000, ffNumber, 2), "1,234.50");
    EXPECT_EQ(CurrToStrF(-12345000, ffCurrency, 2), "-1,234.50$");
    // -40 is -0.004, which two decimals turn into zero.
    EXPECT_EQ(CurrToStrF(-40, ffFixed, 2), "0.00") << "a value that rounds to zero has no sign";
    // Digits past the fourth decimal are rounded, not cut: 12.34567 is 123456.7 units and becomes
    // 123457.
    EXPECT_EQ(StrToCurr("12.34567"), 123457);
    EXPECT_EQ(StrToCurr("-12"), -120000);
    Currency C = 0;
    // 1e20 is a valid number but exceeds the largest currency, 922337203685477.5807.
    EXPECT_FALSE(TryStrToCurr("1e20", C));
    EXPECT_FALSE(TryStrToCurr("x", C));
}

TEST(SysUtilsNumbers, FormatFloatFillsPictures)
{
    struct Case {
        const char* Fmt;
        long double X;
        const char* Want;
    };
    // Blanks inside the picture vanish until a digit has been written, so 12 has none in front.
    // Ties go away from zero: 2.5 gives "3" where Round gives 2. Sections split by semicolons
    // serve positive, negative and zero values, and the negative one supplies its own sign or
    // brackets. An empty picture falls back to the general form, and "#.##" writes nothing for
    // zero.
    const Case Cases[] = {
        {"### ### ### ##0", 1234567, "1 234 567"},
        {"### ### ### ##0", 12, "12"},
        {"### ### ### ##0", 0, "0"},
        {"0.00", 3.14159, "3.14"},
        {"#,##0.00", 1234567.891, "1,234,567.89"},
        {"#.##", 0, ""},
        {"0.0#", 1.5, "1.5"},
        {"0.0#", 1.257, "1.26"},
        {"0", 2.5, "3"},
        {"0", -2.5, "-3"},
        {"00000", 42, "00042"},
        {"0.00E+00", 12345, "1.23E+04"},
        {"0.0E-0", 0.00012, "1.2E-4"},
        {"#,##0;(#,##0)", -1234, "(1,234)"},
        {"0;-0;'zero'", 0, "zero"},
        {"\"x\"0", 5, "x5"},
        {"0 'kB'", 12, "12 kB"},
        {"", 1.5, "1.5"},
    };
    for (const auto& C : Cases) EXPECT_EQ(FormatFloat(C.Fmt, C.X), C.Want) << C.Fmt << " " << C.Want;
}

TEST(SysUtilsFormat, FormatsEachTypeWithWidthPrecisionAndIndexes)
{
    int Minus = -1;
    // Got is filled while the table is built, so a Format call that raises ends the test before a
    // row is compared.
    struct Case {
        std::string Got, Want;
    };
    // Precision depends on the type: it cuts strings, pads integers with zeros (-7 under %.3d is
    // "-007") and counts all significant digits for %e, so %.3e gives "1.23E+003". After an
    // explicit index the next plain specifier goes on from there: "%1:s %0:s %s" takes arguments
    // 1, 0 and 1. A star takes its number from the argument list ahead of the value.
    const Case Cases[] = {
        {Format("%s|%5s|%-5s|%.2s", {"ab", "ab", "ab", "abc"}), "ab|   ab|ab   |ab"},
        {Format("%d|%5d|%-5d|%.5d|%.3d", {-12, 42, 42, 42, -7}), "-12|   42|42   |00042|-007"},
        {Format("%x|%.2x|%X|%u|%x|%u", {255, 10, 255, Minus, Minus, 7u}), "FF|0A|FF|4294967295|FFFFFFFF|7"},
        {Format("%x|%u", {std::int64_t(-1), std::uint64_t(18446744073709551615ULL)}),
         "FFFFFFFFFFFFFFFF|18446744073709551615"},
        {Format("%.2x +", {5}), "05 +"},
        {Format("%3d,", {7}), "  7,"},
        {Format("%e|%.3e|%-10.2e|", {1234.5678, 1234.5678, 31415.9}),
         "1.2345678000000000E+003|1.23E+003|3.1E+004  |"},
        {Format("%f|%.1f|%.0f|%.0f|%.3f|%10.4f", {1234.5678, 0.05, 0.5, 2.5, -0.0004, 3.14159265}),
         "1234.57|0.1|1|3|0.000|    3.1416"},
        {Format("%g|%.3g|%g", {1234.5678, 1234.5678, 1e20}), "1234.5678|1.23E3|1E20"},
        {Format("%n|%.0n|%m|%m", {1234567.891, -1234.5, 12.5, -12.5}), "1,234,567.89|-1,235|12.50$|-12.50$"},
        {Format("%1:s %0:s %s", {"a", "b"}), "b a b"},
        {Format("%*d|%-*d|%.*f", {5, 42, 5, 42, 2, 3.14159}), "   42|42   |3.14"},
        {Format("%p", {reinterpret_cast<const void*>(255)}), "00000000000000FF"},
        {Format("100%%, %s", {'c'}), "100%, c"},
        {Format("Close \"%s\" Tab", {std::string("Page 1")}), "Close \"Page 1\" Tab"},
        {Format("abc%", {}), "abc"},
    };
    for (const auto& C : Cases) EXPECT_EQ(C.Got, C.Want);

    TFormatSettings Comma;
    Comma.DecimalSeparator = ',';
    Comma.ThousandSeparator = '.';
    EXPECT_EQ(Format("%.2f %n", {1.5, 1234.5}, Comma), "1,50 1.234,50");
}

TEST(SysUtilsFormat, WrongOrMissingArgumentsRaise)
{
    // The calls are stored as functions so that they raise inside ConvertError and not while the
    // table is built.
    struct Case {
        std::function<std::string()> Fn;
        std::string Want;
    };
    // Arguments are not converted between types: the integer 1 does not serve %e, nor 1.5 %d. A
    // wrong type gives the same message as a missing argument.
    const Case Cases[] = {
        {[] { return Format("%d", {"x"}); }, "Invalid argument index in format \"%d\""},
        {[] { return Format("%s", {1}); }, "Invalid argument index in format \"%s\""},
        {[] { return Format("%e", {1}); }, "Invalid argument index in format \"%e\""},
        {[] { return Format("%d", {1.5}); }, "Invalid argument index in format \"%d\""},
        {[] { return Format("%s", {true}); }, "Invalid argument index in format \"%s\""},
        {[] { return Format("%s %s", {"a"}); }, "Invalid argument index in format \"%s %s\""},
        {[] { return Format("%2:s", {"a"}); }, "Invalid argument index in format \"%2:s\""},
        {[] { return Format("%-", {1}); }, "Invalid format specifier : \"%-\""},
        {[] { return Format("%5q", {1}); }, "Invalid format specifier : \"%5q\""},
    };
    for (const auto& C : Cases) EXPECT_EQ(ConvertError([&] { C.Fn(); }), C.Want);
}

TEST(SysUtilsText, IntegerAndBooleanTexts)
{
    EXPECT_EQ(IntToStr(INT64_MIN), "-9223372036854775808");
    EXPECT_EQ(UIntToStr(UINT64_MAX), "18446744073709551615");
    // The digit count is a minimum. A negative number shows the full width of its type, eight
    // digits for 32 bits and sixteen for 64, whatever count is asked for.
    EXPECT_EQ(IntToHex(255, 4), "00FF");
    EXPECT_EQ(IntToHex(-1, 4), "FFFFFFFF");
    EXPECT_EQ(IntToHex(std::int64_t(-1), 2), "FFFFFFFFFFFFFFFF");
    EXPECT_EQ(IntToHex(std::uint32_t(0x80000001u), 8), "80000001");
    EXPECT_EQ(IntToHex(std::int64_t(4096), 2), "1000");

    EXPECT_EQ(BoolToStr(true), "-1");
    EXPECT_EQ(BoolToStr(false, true), "False");
    EXPECT_EQ(BoolToStr(true, "y", "n"), "y");
    struct Case {
        const char* S;
        bool Ok, V;
    };
    const Case Cases[] = {{"1", true, true},    {"0", true, false},     {"-1", true, true},
                          {"true", true, true}, {"FALSE", true, false}, {"Yes", false, false}};
    for (const auto& C : Cases) {
        // V starts as the opposite of the wanted value, so a successful call that stores nothing
        // fails the row.
        bool V = !C.V;
        EXPECT_EQ(TryStrToBool(C.S, V), C.Ok) << C.S;
        if (C.Ok) {
            EXPECT_EQ(V, C.V) << C.S;
        }
    }
    EXPECT_EQ(ConvertError([] { StrToBool("Yes"); }), "\"Yes\" is not a valid boolean.");
}

// The one case-blind compare every caller uses: ASCII letters fold, every
// other byte (UTF-8, Latin-1, NUL) compares as it is and unsigned, and a
// text sorts before every longer one it begins.
TEST(SysUtilsText, CaseBlindCompareFoldsAsciiLettersOnly)
{
    using namespace std::string_view_literals;
    struct TCase {
        std::string_view A, B;
        int Order; // the sign of CompareText(A, B)
    };
    // The rows with an inner NUL need the sv suffix, since a view made from a plain literal would
    // end at the first NUL.
    const TCase Cases[] = {
        {"", "", 0},
        {"", "a", -1},
        {"TzvlLabel", "TZVLLABEL", 0},
        {"Text", "Texts", -1},
        {"abc", "abd", -1},
        {"a", "B", -1},
        {"[", "a", 1},                  // '[' comes after the upper-case letters
        {"_x", "Ax", 1},
        {"\xc3\xa9", "\xc3\x89", 1},    // e acute and E acute: UTF-8 is not folded
        {"\xe9", "\xc9", 1},            // nor are Latin-1 bytes
        {"z", "\xc3\xa9", -1},          // bytes above 127 sort after ASCII
        {"a\0b"sv, "A\0B"sv, 0},
        {"a\0b"sv, "a\0c"sv, -1},
        {"a\0"sv, "a"sv, 1},
    };
    // The sign is what counts; the size of the result is left open.
    auto Sign = [](int V) { return (V > 0) - (V < 0); };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(std::string(C.A) + " | " + std::string(C.B));
        EXPECT_EQ(Sign(CompareText(C.A, C.B)), C.Order);
        // Swapping the arguments must turn the sign round.
        EXPECT_EQ(Sign(CompareText(C.B, C.A)), -C.Order);
        EXPECT_EQ(SameText(C.A, C.B), C.Order == 0);
        EXPECT_EQ(SameText(C.B, C.A), C.Order == 0);
    }
    EXPECT_EQ(UpperCase("abc\xc3\xa9Z"sv), "ABC\xc3\xa9Z");
    EXPECT_EQ(LowerCase("ABC\xc3\x89z"sv), "abc\xc3\x89z");
    EXPECT_EQ(UpCase('q'), 'Q');
    EXPECT_EQ(UpCase('\xe9'), '\xe9');
    EXPECT_EQ(LowerCase('Q'), 'q');
    EXPECT_EQ(LowerCase('['), '[');
}

TEST(SysUtilsText, StringHelpersFollowPascalIndexingAndCaseRules)
{
    // The length is given because the literal ends in a NUL, which Trim has to remove along with
    // the tab and blanks.
    EXPECT_EQ(Trim(std::string("\t x \0", 5)), "x");
    EXPECT_EQ(TrimLeft("  x "), "x ");
    EXPECT_EQ(TrimRight("  x "), "  x");
    EXPECT_EQ(UpperCase("aé"), "Aé");
    EXPECT_EQ(LowerCase("ÀB"), "Àb");
    // Unlike UpperCase, this folds letters beyond ASCII. ß has no single-letter capital in common
    // use and stays.
    EXPECT_EQ(AnsiUpperCase("aéÿžяё ß"), "AÉŸŽЯЁ ß");
    EXPECT_EQ(AnsiLowerCase("ÉŸŽЯЁΩ"), "éÿžяёω");
    EXPECT_LT(CompareText("a", "B"), 0);
    EXPECT_EQ(CompareText("ab", "AB"), 0);
    EXPECT_GT(CompareText("[", "a"), 0) << "upper-case comparison puts [ after the letters";
    EXPECT_GT(CompareStr("a", "B"), 0);
    EXPECT_LT(CompareText("a", "ab"), 0);
    EXPECT_TRUE(SameText("Key", "kEY"));
    EXPECT_FALSE(SameText("Key", "Keys"));
    EXPECT_TRUE(AnsiSameText("Été", "éTÉ"));

    struct CopyCase {
        int Index, Count;
        const char* Want;
    };
    // Positions start at 1 and index 0 is taken as 1. A count running past the end is cut short; a
    // start past the end, or a count of zero or less, gives an empty text.
    const CopyCase Copies[] = {{1, 2, "ab"}, {0, 2, "ab"}, {3, 10, "c"}, {4, 1, ""}, {2, 0, ""}, {2, -1, ""}};
    for (const auto& C : Copies) EXPECT_EQ(Copy("abc", C.Index, C.Count), C.Want) << C.Index << "," << C.Count;
    EXPECT_EQ(Copy("abc", 2), "bc");
    EXPECT_EQ(Pos("b", "abcb"), 2);
    // The search starts at position 3, but the result is still counted from the start of the text.
    EXPECT_EQ(Pos("b", "abcb", 3), 4);
    EXPECT_EQ(Pos("", "abc"), 0);
    EXPECT_EQ(Pos("x", "abc"), 0);

    EXPECT_EQ(StringReplace("aAa", "a", "x", {rfReplaceAll, rfIgnoreCase}), "xxx");
    EXPECT_EQ(StringReplace("aAa", "a", "x", {rfReplaceAll}), "xAx");
    // Without rfReplaceAll one match is replaced, and without rfIgnoreCase the first match is the
    // capital in the middle.
    EXPECT_EQ(StringReplace("aAa", "A", "yy", {}), "ayya");
    EXPECT_EQ(StringReplace("Éé", "é", "e", {rfReplaceAll, rfIgnoreCase}), "ee");
    EXPECT_EQ(StringReplace("abc", "", "x", {rfReplaceAll}), "abc");
    EXPECT_EQ(QuotedStr("it's"), "'it''s'");
    EXPECT_EQ(AnsiQuotedStr("a\"b", '"'), "\"a\"\"b\"");
    EXPECT_EQ(StringOfChar('-', 3), "---");
    EXPECT_EQ(StringOfChar('-', -1), "");
}
