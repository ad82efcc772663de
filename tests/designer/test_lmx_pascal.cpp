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
    // Neighbouring control characters join without empty quotes between them, as in #13#10, while
    // bytes above 127 stay inside the quotes unchanged. The text with a leading zero byte is built
    // with its length, since it would otherwise end at that byte.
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
        // The semicolon stands for the source that follows a value. It must be all that is left,
        // which shows that TakeString takes the whole literal and nothing after it.
        std::string S = C.Source + ";";
        EXPECT_EQ(TakeString(S), C.Text) << C.Source;
        EXPECT_EQ(S, ";") << C.Source;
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
    // The exponent is written without a plus sign or padding, as in 1E20, and a whole number of 15
    // digits is still written out in full.
    const Case Cases[] = {
        {0, "0"},           {12.5L, "12.5"},     {-0.25L, "-0.25"},
        {1e20L, "1E20"},    {-1.5e-7L, "-1.5E-7"}, {123456789012345.0L, "123456789012345"},
        {0.1L, "0.1"},
    };
    for (const Case& C : Cases) {
        EXPECT_EQ(lmx::PascalFloat(C.Value), C.Text);
        long double Back = 0;
        ASSERT_TRUE(lmx::TryReadFloat(lmx::PascalFloat(C.Value), Back)) << C.Text;
        // Both sides are narrowed to double, so a difference in the extra bits of a long double
        // does not count.
        EXPECT_EQ(static_cast<double>(Back), static_cast<double>(C.Value)) << C.Text;
    }
    std::setlocale(LC_NUMERIC, "C");
    (void)Old;
}

TEST(PascalColors, DigitsReadBackToTheColour)
{
    struct Case {
        TzvlColor Color;
        const char* Digits;
    };
    // Digits are padded to six, so 0 gives 000000, but leading zeros beyond six are dropped:
    // 0x01000000 gives the seven digits 1000000.
    for (const Case& C : std::initializer_list<Case>{{0x80000002, "80000002"}, {0x80000000, "80000000"},
                                                     {0x00123456, "123456"}, {0xFF123456, "FF123456"},
                                                     {0x01000000, "1000000"}, {0, "000000"},
                                                     {0x800001FF, "800001FF"}}) {
        EXPECT_EQ(lmx::ColorDigits(C.Color), C.Digits);
        std::string S = lmx::PascalColor(C.Color) + ";";
        // Back starts at a value that is not among the cases, so a reader that reports success
        // without storing a colour fails, even for colour 0.
        TzvlColor Back = 1;
        ASSERT_TRUE(lmx::TakeColorValue(S, Back)) << C.Digits;
        EXPECT_EQ(Back, C.Color);
        EXPECT_EQ(S, ";");
    }
}

} // namespace
