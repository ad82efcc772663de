// The readers of whole Pascal values: what they take as a value, what they
// refuse, and what they leave for the next reader.
#include "lmx_formparser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(PascalNumbers, WholeIntegersOnly)
{
    struct Case {
        const char* Text;
        bool Ok;
        std::int32_t Value;
    };
    // The rows on either side of the limits matter most: 2147483647 is read and 2147483648 is not.
    // Blanks at either end, a plus sign, hex and exponents are refused as well, so the caller has
    // to trim the text first.
    const Case Cases[] = {
        {"0", true, 0},        {"42", true, 42},      {"-7", true, -7},
        {"2147483647", true, 2147483647}, {"-2147483648", true, -2147483647 - 1},
        {"2147483648", false, 0}, {"", false, 0},    {"-", false, 0},
        {"10-2", false, 0},    {"+5", false, 0},      {"$10", false, 0},
        {" 5", false, 0},      {"5 ", false, 0},      {"1e3", false, 0},
    };
    for (const Case& C : Cases) {
        // The starting value makes a write on failure visible, since no row expects 99.
        std::int32_t V = 99;
        EXPECT_EQ(lmx::TryReadInt32(C.Text, V), C.Ok) << C.Text;
        EXPECT_EQ(V, C.Ok ? C.Value : 99) << C.Text;
    }
}

TEST(PascalNumbers, FloatsOnlyInTheWrittenSpelling)
{
    // An exponent needs digits before and after its "e": "E5", "1E" and "1e+" all fail. A comma
    // never serves as the decimal point.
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
    // The remainder is part of the contract. A blank before the semicolon stays, as in "-3 ;", and
    // "10-2;" loses its digits even though it is refused.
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
    // The exponent belongs to the number here, so "2E20);" leaves only ");". With "1.2.3;" the
    // whole run is taken before the second point makes it fail.
    for (const FloatCase& C : std::initializer_list<FloatCase>{
             {"1.5E-7;", true, 1.5e-7L, ";"}, {"2E20);", true, 2e20L, ");"}, {"12.5;", true, 12.5L, ";"},
             {"1.2.3;", false, 0, ";"}, {"x;", false, 0, "x;"}}) {
        std::string S = C.Text;
        long double V = 0;
        EXPECT_EQ(lmx::TakeWholeFloat(S, V), C.Ok) << C.Text;
        // The comparison is made in double, which hides rounding differences in the extra bits of
        // long double.
        if (C.Ok) EXPECT_EQ(static_cast<double>(V), static_cast<double>(C.Value)) << C.Text;
        EXPECT_EQ(S, C.Rest) << C.Text;
    }
}

TEST(PascalColors, OnlyNumbersReadAsColours)
{
    struct Read {
        const char* Text;
        bool Ok;
        TzvlColor Value;
    };
    // Inside TzvlColor( ) both hex and decimal numbers are read, with blanks allowed around the
    // brackets. A name, a lone dollar sign, more than 32 bits, or hex digits without the dollar
    // sign make the call fail.
    for (const Read& R : std::initializer_list<Read>{{"TzvlColor($ff0000);", true, 0xFF0000},
                                                     {"TzvlColor(255);", true, 255},
                                                     {" TzvlColor ( $10 ) ;", true, 0x10},
                                                     {"clRed;", false, 0},
                                                     {"TzvlColor(clRed);", false, 0},
                                                     {"TzvlColor($);", false, 0},
                                                     {"TzvlColor($1FFFFFFFF);", false, 0},
                                                     {"TzvlColor(12AB);", false, 0}}) {
        std::string S = R.Text;
        // A refused text must leave this 7 in place, so a caller can set its default beforehand.
        TzvlColor V = 7;
        EXPECT_EQ(lmx::TakeColorValue(S, V), R.Ok) << R.Text;
        EXPECT_EQ(V, R.Ok ? R.Value : 7u) << R.Text;
    }
}

TEST(PascalIdentifiers, LettersDigitsAndUnderscoresNotLeadingDigit)
{
    for (const char* Good : {"a", "_x", "Button1", "T_z9"}) EXPECT_TRUE(lmx::IsPascalIdentifier(Good)) << Good;
    // An empty text is no identifier, and a dotted name is refused as a whole instead of being cut
    // at the dot.
    for (const char* Bad : {"", "1a", "a b", "a.b", "\xc3\xa9"}) EXPECT_FALSE(lmx::IsPascalIdentifier(Bad)) << Bad;
}

// What follows "Name" in an assignment: only a literal of the kind asked
// for, with its ";", is a value; anything else leaves the line to others.
TEST(PascalLiterals, AnAssignmentGivesItsLiteralAsText)
{
    const char* const Choices[] = {"wpUser", "wpScreenCenter"};
    struct Case {
        lmx::TLiteral Kind;
        const char* Rest;
        bool Ok;
        const char* Value;
    };
    // Rest begins right after the property's name, so ":=" has to come first; a plain "=" is
    // refused. Text after the semicolon, such as a comment, does no harm. 'It''s' + #33 shows that
    // a string may be joined from pieces: the doubled quote becomes one, and #33 adds the
    // exclamation mark.
    const Case Cases[] = {
        {lmx::TLiteral::Boolean, " := false;", true, "False"},
        {lmx::TLiteral::Boolean, ":=TRUE ; // on", true, "True"},
        {lmx::TLiteral::Boolean, " := TrueX;", false, ""},
        {lmx::TLiteral::Boolean, " := True", false, ""},
        {lmx::TLiteral::String, " := 'It''s' + #33;", true, "It's!"},
        {lmx::TLiteral::String, " := SHint;", false, ""},
        {lmx::TLiteral::String, " = 'a';", false, ""},
        {lmx::TLiteral::Int32, " := -12;", true, "-12"},
        {lmx::TLiteral::Int32, " := 2147483648;", false, ""},
        {lmx::TLiteral::Int32, " := 1 + 2;", false, ""},
        {lmx::TLiteral::Int64, " := 2147483648;", true, "2147483648"},
        {lmx::TLiteral::Int64, " := 1-2;", false, ""},
        {lmx::TLiteral::Choice, " := WPSCREENCENTER;", true, "wpScreenCenter"},
        {lmx::TLiteral::Choice, " := wpAuto;", false, ""},
    };
    for (const Case& C : Cases) {
        std::string Value;
        EXPECT_EQ(lmx::ReadAssignedLiteral(C.Rest, C.Kind, Value, Choices), C.Ok) << C.Rest;
        if (C.Ok) EXPECT_EQ(Value, C.Value) << C.Rest;
    }
}

TEST(PascalSets, TheNamesBetweenTheBrackets)
{
    struct Case {
        const char* Text;
        bool Ok;
        std::vector<std::string> Names;
        const char* Rest;
    };
    // Blanks around names and commas are dropped, and an empty pair of brackets is a valid set
    // with no names. The semicolon is left for the next reader.
    const Case Cases[] = {
        {"[];", true, {}, ";"},
        {" [ anLeft,anTop , x ] ;", true, {"anLeft", "anTop", "x"}, " ;"},
        {"[anRight", false, {"anRight"}, ""},
        {"anLeft];", false, {}, "anLeft];"},
    };
    for (const Case& C : Cases) {
        std::string S = C.Text;
        // The list is new for each row, so names from an earlier set cannot show up in the
        // comparison.
        std::vector<std::string> Names;
        EXPECT_EQ(lmx::TakeNameSet(S, Names), C.Ok) << C.Text;
        EXPECT_EQ(Names, C.Names) << C.Text;
        EXPECT_EQ(S, C.Rest) << C.Text;
    }
}

} // namespace
