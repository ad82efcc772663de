// The source token readers and the readers of whole Pascal values: what
// each takes off the front of a line, what it refuses, and what it leaves
// for the next one.
#include "lmx_formparser.h"
#include "rtl_exceptions.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

// Runs one reader and gives its result as text.
std::string Read(const std::string& Reader, std::string& S)
{
    // SkipBlanks has no result, so these rows are really judged by the text that is left.
    if (Reader == "Blanks") {
        SkipBlanks(S);
        return "";
    }
    // The symbol to look for follows the six letters of "Symbol": "Symbol:=" asks for ":=" and
    // "SymbolCreate" for "Create".
    if (Reader.rfind("Symbol", 0) == 0) return TakeSymbol(S, Reader.substr(6)) ? "true" : "false";
    if (Reader == "Identifier") return TakeIdentifier(S);
    if (Reader == "Integer") return std::to_string(TakeInteger(S));
    if (Reader == "Float") {
        char Buf[64];
        // to_chars writes the shortest text that reads back as the same number, whatever the
        // locale, and adds no terminating zero. The string is therefore built from the buffer's
        // start and the returned end.
        const auto R = std::to_chars(Buf, Buf + sizeof Buf, TakeFloat(S));
        return std::string(Buf, R.ptr);
    }
    if (Reader == "Boolean") return TakeBoolean(S) ? "true" : "false";
    if (Reader == "String") return TakeString(S);
    if (Reader == "Color") {
        char Buf[16];
        // The dollar sign, eight hex digits and the terminating zero take 10 of the 16 bytes.
        std::snprintf(Buf, sizeof Buf, "$%08X", static_cast<unsigned>(TakeColor(S)));
        return Buf;
    }
    // A misspelt reader name in the table fails the test instead of passing as an empty result.
    ADD_FAILURE() << "no reader " << Reader;
    return "";
}

// Text, Result and Rest are std::string rather than char pointers, so a row can be built from Huge
// and a result can hold a zero character, as "#0" gives.
struct TReaderCase {
    const char* Reader;
    std::string Text;
    std::string Result;
    std::string Rest;
};

// 9 followed by 400 zeros: out of every range.
const std::string Huge = [] {
    // The value is about 9e400, while a double ends near 1.8e308 and a 64-bit integer has at most
    // 20 digits. Huge has to be defined before the table, whose rows are built from it in order of
    // definition.
    std::string S(401, '0');
    S[0] = '9';
    return S;
}();

// Numbers are taken as a whole run before they are judged: "1-2;" gives 0 and leaves ";", while
// "12abc" gives 12 and leaves "abc". TakeString joins quoted pieces and # codes, and a code it
// cannot use becomes "?". TakeColor gives $80000001 for what it cannot read, but a number over 32
// bits keeps its low part, so $123456789 becomes $23456789; with 17 digits it falls back to
// $80000001.
const TReaderCase Cases[] = {
    {"Blanks", " \t\r\n x ", "", "x "},
    {"Blanks", "\v x", "", "\v x"},
    {"Blanks", "", "", ""},

    {"Symbol:=", "  := 5;", "true", " 5;"},
    {"Symbol:=", " : = 5;", "false", ": = 5;"},
    {"Symbol:=", ":", "false", ":"},
    {"SymbolCreate", "create(", "false", "create("},

    {"Identifier", "9abc", "9abc", ""},
    {"Identifier", " +x", "", "+x"},
    {"Identifier", "  btn_Ok1.Left", "btn_Ok1", ".Left"},
    {"Identifier", "Größe", "Gr", "\xc3\xb6\xc3\x9f" "e"},
    {"Identifier", "", "", ""},

    {"Integer", " 42;", "42", ";"},
    {"Integer", "-2147483648)", "-2147483648", ")"},
    {"Integer", "2147483647", "2147483647", ""},
    {"Integer", "2147483648;", "0", ";"},
    {"Integer", Huge + ";", "0", ";"},
    {"Integer", "1-2;", "0", ";"},
    {"Integer", "-", "0", ""},
    {"Integer", "--5", "0", ""},
    {"Integer", "12abc", "12", "abc"},
    {"Integer", "$10", "0", "$10"},
    {"Integer", "", "0", ""},

    {"Float", " 1.5;", "1.5", ";"},
    {"Float", "-0.25", "-0.25", ""},
    {"Float", "5.", "5", ""},
    {"Float", ".5", "0.5", ""},
    {"Float", "1.2.3;", "0", ";"},
    {"Float", "-.", "0", ""},
    {"Float", "1e5", "1", "e5"},
    {"Float", Huge, "0", ""},

    {"Boolean", "TRUEX;", "true", "X;"},
    {"Boolean", " false;", "false", ";"},
    {"Boolean", "True", "true", ""},
    {"Boolean", "fAlSe", "false", ""},

    {"String", "'a'+ 'b' ;", "ab", ";"},
    {"String", "'It''s';", "It's", ";"},
    {"String", "'x'#9'y';", "x\ty", ";"},
    {"String", "'a'#39'b'", "a'b", ""},
    {"String", "'''';", "'", ";"},
    {"String", "'';", "", ";"},
    {"String", "#65#66 ;", "AB", ";"},
    {"String", "'a' +\n  'b';", "ab", ";"},
    {"String", "#;", "?", ";"},
    {"String", "#256'x'", "?x", ""},
    {"String", "#" + Huge + ";", "?", ";"},
    {"String", "#$41;", "?", "$41;"},
    {"String", "#0", std::string(1, '\0'), ""},
    {"String", "'{@LMX_BODY_END: F}' ;", "{@LMX_BODY_END: F}", ";"},
    {"String", "'Grüße ✓';", "Grüße ✓", ";"},
    {"String", "SomeConst;", "", "SomeConst;"},
    {"String", "  Format('%d', [1]);", "", "Format('%d', [1]);"},
    {"String", "'unterminated", "unterminated", ""},
    {"String", "", "", ""},

    {"Color", "TzvlColor($80000001);", "$80000001", ";"},
    {"Color", "clRed;", "$80000001", ";"},
    {"Color", "$FF0000", "$00FF0000", ""},
    {"Color", " TzvlColor ( $ffffffff ) ;", "$FFFFFFFF", " ;"},
    {"Color", "$123456789;", "$23456789", ";"},
    {"Color", "$1FFFFFFFFFFFFFFFF;", "$80000001", ";"},
    {"Color", "TzvlColor(255);", "$000000FF", ";"},
    {"Color", "16711680;", "$80000001", ";"},
    {"Color", "$;", "$80000001", ";"},
    {"Color", "$12$34;", "$80000001", ";"},
    {"Color", "$GG;", "$80000001", "GG;"},
    {"Color", "", "$80000001", ""},
};

TEST(TokenReaders, TakeFromTheFrontAndLeaveTheRest)
{
    for (const TReaderCase& C : Cases) {
        // The readers cut what they take off the string itself, so each row works on a copy, and
        // both the result and the remainder are compared.
        std::string S = C.Text;
        EXPECT_EQ(Read(C.Reader, S), C.Result) << C.Reader << " on <" << C.Text << ">";
        EXPECT_EQ(S, C.Rest) << C.Reader << " on <" << C.Text << ">";
    }
}

TEST(TokenReaders, TakeBooleanRaisesForAnythingElse)
{
    // The second text is what the error message shows: leading blanks are already gone, so "\t1;"
    // appears as "<1;>". Empty input raises too.
    const std::pair<std::string, std::string> Cases[] = {
        {"yes;", "<yes;>"}, {" TRU", "<TRU>"}, {"", "<>"}, {"\t1;", "<1;>"}};
    for (const auto& [Text, Shown] : Cases) {
        std::string S = Text;
        try {
            TakeBoolean(S);
            // Reached only when no exception came, which would otherwise go unnoticed.
            ADD_FAILURE() << "accepted <" << Text << ">";
        } catch (const EConvertError& E) {
            EXPECT_EQ(std::string(E.what()), "Failed to parse Boolean value " + Shown);
        }
    }
}

// A property line read the way the property kinds read it.
TEST(TokenReaders, ReadAPropertyLineInSequence)
{
    // Each reader continues where the last one stopped. The name leaves " := TzvlColor(...", the
    // symbol skips the blank before it, the colour is taken up to and including its bracket, and
    // the semicolon leaves the comment with its leading blank.
    std::string Line = "  BackgroundColor := TzvlColor($80000008); // dark";
    EXPECT_EQ(TakeIdentifier(Line), "BackgroundColor");
    EXPECT_TRUE(TakeSymbol(Line, ":="));
    EXPECT_EQ(TakeColor(Line), 0x80000008u);
    EXPECT_TRUE(TakeSymbol(Line, ";"));
    EXPECT_EQ(Line, " // dark");

    Line = "Text := 'a' + Suffix;";
    TakeIdentifier(Line);
    TakeSymbol(Line, ":=");
    // TakeString returns "a" although the expression goes on, so its result alone does not prove a
    // literal. A caller has to check for the semicolon as well.
    EXPECT_EQ(TakeString(Line), "a");
    EXPECT_FALSE(TakeSymbol(Line, ";")); // not a literal: the line is not taken
}

// ---- whole Pascal values --------------------------------------------------

TEST(PascalNumbers, WholeIntegersOnly)
{
    struct Case {
        const char* Text;
        bool Ok;
        std::int32_t Value;
    };
    // The lowest value is written as -2147483647 - 1, because 2147483648 does not fit an int
    // before the minus is applied. One above the highest value is refused, not wrapped.
    const Case Cases[] = {
        {"0", true, 0},        {"42", true, 42},      {"-7", true, -7},
        {"2147483647", true, 2147483647}, {"-2147483648", true, -2147483647 - 1},
        {"2147483648", false, 0}, {"", false, 0},    {"-", false, 0},
        {"10-2", false, 0},    {"+5", false, 0},      {"$10", false, 0},
        {" 5", false, 0},      {"5 ", false, 0},      {"1e3", false, 0},
    };
    for (const Case& C : Cases) {
        // 99 appears in no row, so finding it afterwards shows that a refused text leaves the
        // variable untouched.
        std::int32_t V = 99;
        EXPECT_EQ(lmx::TryReadInt32(C.Text, V), C.Ok) << C.Text;
        EXPECT_EQ(V, C.Ok ? C.Value : 99) << C.Text;
    }
}

TEST(PascalNumbers, FloatsOnlyInTheWrittenSpelling)
{
    // Several of these, such as "0x10", "inf" and " 1", are accepted by C's strtod, so the reader
    // has to be stricter than that function.
    for (const char* Bad : {"", "-", ".", "1.2.3", "1E", "E5", "1,5", "1e+", "0x10", " 1", "1 ", "inf", "nan"}) {
        long double V = 0;
        EXPECT_FALSE(lmx::TryReadFloat(Bad, V)) << Bad;
    }
    // Digits on one side of the point are enough, and an exponent is allowed, whereas TakeFloat
    // stops before the "e" of "1e5".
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
    // Failure comes in two forms: "10-2;" is taken up to the semicolon and then refused, while
    // "Width + 4;" is left whole. A caller that wants the original text after a failure has to
    // keep its own copy.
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
        // Both sides are compared as double, so a difference in the last bits of a long double
        // does not count. For refused rows the value is not checked.
        if (C.Ok) { EXPECT_EQ(static_cast<double>(V), static_cast<double>(C.Value)) << C.Text; }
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
    // Unlike TakeColor, this reader refuses instead of falling back or cutting off: clRed fails,
    // and so does $1FFFFFFFF, which needs 33 bits.
    for (const Read& R : std::initializer_list<Read>{{"TzvlColor($ff0000);", true, 0xFF0000},
                                                     {"TzvlColor(255);", true, 255},
                                                     {" TzvlColor ( $10 ) ;", true, 0x10},
                                                     {"clRed;", false, 0},
                                                     {"TzvlColor(clRed);", false, 0},
                                                     {"TzvlColor($);", false, 0},
                                                     {"TzvlColor($1FFFFFFFF);", false, 0},
                                                     {"TzvlColor(12AB);", false, 0}}) {
        std::string S = R.Text;
        // 7 is no row's value, so it shows that a refused colour leaves the variable alone.
        TzvlColor V = 7;
        EXPECT_EQ(lmx::TakeColorValue(S, V), R.Ok) << R.Text;
        EXPECT_EQ(V, R.Ok ? R.Value : 7u) << R.Text;
    }
}

TEST(PascalIdentifiers, LettersDigitsAndUnderscoresNotLeadingDigit)
{
    for (const char* Good : {"a", "_x", "Button1", "T_z9"}) EXPECT_TRUE(lmx::IsPascalIdentifier(Good)) << Good;
    // The last text is a letter with an accent in UTF-8; only ASCII letters count.
    for (const char* Bad : {"", "1a", "a b", "a.b", "\xc3\xa9"}) EXPECT_FALSE(lmx::IsPascalIdentifier(Bad)) << Bad;
}

// What follows "Name" in an assignment: only a literal of the kind asked
// for, with its ";", is a value; anything else leaves the line to others.
TEST(PascalLiterals, AnAssignmentGivesItsLiteralAsText)
{
    // The list is passed for every kind, but the rows need it for Choice only. A match ignores
    // case and returns the list's spelling, so WPSCREENCENTER gives wpScreenCenter.
    const char* const Choices[] = {"wpUser", "wpScreenCenter"};
    struct Case {
        lmx::TLiteral Kind;
        const char* Rest;
        bool Ok;
        const char* Value;
    };
    // Booleans come back as "True" or "False" however they were written. 2147483648 is one too
    // many for Int32 but is read as Int64. An expression such as 1 + 2 is refused, because the
    // semicolon does not follow the first number.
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
        // The text is compared only after success, so nothing is promised here about it after a
        // refusal.
        if (C.Ok) { EXPECT_EQ(Value, C.Value) << C.Rest; }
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
    // Without the closing bracket the call fails, yet the name already read stays in the list and
    // the text is used up. Without the opening bracket nothing is taken. Only the return value
    // tells whether the names form a complete set.
    const Case Cases[] = {
        {"[];", true, {}, ";"},
        {" [ anLeft,anTop , x ] ;", true, {"anLeft", "anTop", "x"}, " ;"},
        {"[anRight", false, {"anRight"}, ""},
        {"anLeft];", false, {}, "anLeft];"},
    };
    for (const Case& C : Cases) {
        std::string S = C.Text;
        std::vector<std::string> Names;
        EXPECT_EQ(lmx::TakeNameSet(S, Names), C.Ok) << C.Text;
        EXPECT_EQ(Names, C.Names) << C.Text;
        EXPECT_EQ(S, C.Rest) << C.Text;
    }
}

} // namespace
