// Pascal spellings of values: what the writer puts in the source must compile
// and read back to the same value, in any locale.
#include "lmx_formparser.h"
#include "lmx_pascal.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

namespace {

TEST(PascalQuoted, QuotesDoublesAndCodesControlCharacters)
{
    struct Case {
        std::string Text, Source;
    };
    const Case Cases[] = {
        {"", "''"},
        {"abc", "'abc'"},
        {"It's", "'It''s'"},
        {"'", "''''"},
        {"a\nb", "'a'#10'b'"},
        {"\r\n", "#13#10"},
        {"x\t", "'x'#9"},
        {std::string("\0z", 2), "#0'z'"},
        {"del\x7f", "'del'#127"},
        {"caf\xc3\xa9", "'caf\xc3\xa9'"},
    };
    for (const Case& C : Cases) {
        EXPECT_EQ(lmx::PascalQuoted(C.Text), C.Source) << C.Source;
        std::string S = C.Source + ";";
        EXPECT_EQ(TakeString(S), C.Text) << C.Source;
        EXPECT_EQ(S, ";") << C.Source;
    }
}

TEST(PascalNumbers, WholeIntegersOnly)
{
    struct Case {
        const char* Text;
        bool Ok;
        std::int32_t Value;
    };
    const Case Cases[] = {
        {"0", true, 0},        {"42", true, 42},      {"-7", true, -7},
        {"2147483647", true, 2147483647}, {"-2147483648", true, -2147483647 - 1},
        {"2147483648", false, 0}, {"", false, 0},    {"-", false, 0},
        {"10-2", false, 0},    {"+5", false, 0},      {"$10", false, 0},
        {" 5", false, 0},      {"5 ", false, 0},      {"1e3", false, 0},
    };
    for (const Case& C : Cases) {
        std::int32_t V = 99;
        EXPECT_EQ(lmx::TryReadInt32(C.Text, V), C.Ok) << C.Text;
        EXPECT_EQ(V, C.Ok ? C.Value : 99) << C.Text;
    }
}

TEST(PascalNumbers, FloatsRoundTripTheirWrittenForm)
{
    // A decimal comma locale must not leak in; "C" is restored afterwards.
    const char* Old = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    struct Case {
        long double Value;
        const char* Text;
    };
    const Case Cases[] = {
        {0, "0"},           {12.5L, "12.5"},     {-0.25L, "-0.25"},
        {1e20L, "1E20"},    {-1.5e-7L, "-1.5E-7"}, {123456789012345.0L, "123456789012345"},
        {0.1L, "0.1"},
    };
    for (const Case& C : Cases) {
        EXPECT_EQ(lmx::PascalFloat(C.Value), C.Text);
        long double Back = 0;
        ASSERT_TRUE(lmx::TryReadFloat(lmx::PascalFloat(C.Value), Back)) << C.Text;
        EXPECT_EQ(static_cast<double>(Back), static_cast<double>(C.Value)) << C.Text;
    }
    std::setlocale(LC_NUMERIC, "C");
    (void)Old;

    for (const char* Bad : {"", "-", ".", "1.2.3", "1E", "E5", "1,5", "1e+", "0x10", " 1", "1 ", "inf", "nan"}) {
        long double V = 0;
        EXPECT_FALSE(lmx::TryReadFloat(Bad, V)) << Bad;
    }
    for (const char* Good : {"1.", ".5", "1e5", "1E+05", "-2.5e-3"}) {
        long double V = 0;
        EXPECT_TRUE(lmx::TryReadFloat(Good, V)) << Good;
    }
}

TEST(PascalTokens, WholeValueReadersReportWhatTheyCouldNotRead)
{
    struct IntCase {
        const char* Text;
        bool Ok;
        const char* Rest;
    };
    for (const IntCase& C : std::initializer_list<IntCase>{
             {" 12;", true, ";"}, {"-3 ;", true, " ;"}, {"10-2;", false, ";"}, {"Width + 4;", false, "Width + 4;"},
             {";", false, ";"}}) {
        std::string S = C.Text;
        std::int32_t V = 0;
        EXPECT_EQ(lmx::TakeWholeInteger(S, V), C.Ok) << C.Text;
        EXPECT_EQ(S, C.Rest) << C.Text;
    }
    struct FloatCase {
        const char* Text;
        bool Ok;
        long double Value;
        const char* Rest;
    };
    for (const FloatCase& C : std::initializer_list<FloatCase>{
             {"1.5E-7;", true, 1.5e-7L, ";"}, {"2E20);", true, 2e20L, ");"}, {"12.5;", true, 12.5L, ";"},
             {"1.2.3;", false, 0, ";"}, {"x;", false, 0, "x;"}}) {
        std::string S = C.Text;
        long double V = 0;
        EXPECT_EQ(lmx::TakeWholeFloat(S, V), C.Ok) << C.Text;
        if (C.Ok) EXPECT_EQ(static_cast<double>(V), static_cast<double>(C.Value)) << C.Text;
        EXPECT_EQ(S, C.Rest) << C.Text;
    }
}

TEST(PascalColors, DigitsAndTheOnlyFormReadBack)
{
    struct Case {
        TzvlColor Color;
        const char* Digits;
    };
    for (const Case& C : std::initializer_list<Case>{{0x80000002, "80000002"}, {0x80000000, "80000000"},
                                                     {0x00123456, "123456"}, {0xFF123456, "FF123456"},
                                                     {0x01000000, "1000000"}, {0, "000000"},
                                                     {0x800001FF, "800001FF"}}) {
        EXPECT_EQ(lmx::ColorDigits(C.Color), C.Digits);
        std::string S = lmx::PascalColor(C.Color) + ";";
        TzvlColor Back = 1;
        ASSERT_TRUE(lmx::TakeColorValue(S, Back)) << C.Digits;
        EXPECT_EQ(Back, C.Color);
        EXPECT_EQ(S, ";");
    }
    struct Read {
        const char* Text;
        bool Ok;
        TzvlColor Value;
    };
    for (const Read& R : std::initializer_list<Read>{{"TzvlColor($ff0000);", true, 0xFF0000},
                                                     {"TzvlColor(255);", true, 255},
                                                     {" TzvlColor ( $10 ) ;", true, 0x10},
                                                     {"clRed;", false, 0},
                                                     {"TzvlColor(clRed);", false, 0},
                                                     {"TzvlColor($);", false, 0},
                                                     {"TzvlColor($1FFFFFFFF);", false, 0},
                                                     {"TzvlColor(12AB);", false, 0}}) {
        std::string S = R.Text;
        TzvlColor V = 7;
        EXPECT_EQ(lmx::TakeColorValue(S, V), R.Ok) << R.Text;
        EXPECT_EQ(V, R.Ok ? R.Value : 7u) << R.Text;
    }
}

TEST(PascalIdentifiers, LettersDigitsAndUnderscoresNotLeadingDigit)
{
    for (const char* Good : {"a", "_x", "Button1", "T_z9"}) EXPECT_TRUE(lmx::IsPascalIdentifier(Good)) << Good;
    for (const char* Bad : {"", "1a", "a b", "a.b", "\xc3\xa9"}) EXPECT_FALSE(lmx::IsPascalIdentifier(Bad)) << Bad;
}

} // namespace
