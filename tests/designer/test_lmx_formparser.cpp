// The source token readers: what each takes off the front of a line and
// what it leaves for the next one.
#include "lmx_formparser.h"
#include "rtl_exceptions.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdio>
#include <utility>

namespace {

// Runs one reader and gives its result as text.
std::string Read(const std::string& Reader, std::string& S)
{
    if (Reader == "Blanks") {
        SkipBlanks(S);
        return "";
    }
    if (Reader.rfind("Symbol", 0) == 0) return TakeSymbol(S, Reader.substr(6)) ? "true" : "false";
    if (Reader == "Identifier") return TakeIdentifier(S);
    if (Reader == "Integer") return std::to_string(TakeInteger(S));
    if (Reader == "Float") {
        char Buf[64];
        const auto R = std::to_chars(Buf, Buf + sizeof Buf, TakeFloat(S));
        return std::string(Buf, R.ptr);
    }
    if (Reader == "Boolean") return TakeBoolean(S) ? "true" : "false";
    if (Reader == "String") return TakeString(S);
    if (Reader == "Color") {
        char Buf[16];
        std::snprintf(Buf, sizeof Buf, "$%08X", static_cast<unsigned>(TakeColor(S)));
        return Buf;
    }
    ADD_FAILURE() << "no reader " << Reader;
    return "";
}

struct TReaderCase {
    const char* Reader;
    std::string Text;
    std::string Result;
    std::string Rest;
};

// 9 followed by 400 zeros: out of every range.
const std::string Huge = [] {
    std::string S(401, '0');
    S[0] = '9';
    return S;
}();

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
        std::string S = C.Text;
        EXPECT_EQ(Read(C.Reader, S), C.Result) << C.Reader << " on <" << C.Text << ">";
        EXPECT_EQ(S, C.Rest) << C.Reader << " on <" << C.Text << ">";
    }
}

TEST(TokenReaders, TakeBooleanRaisesForAnythingElse)
{
    const std::pair<std::string, std::string> Cases[] = {
        {"yes;", "<yes;>"}, {" TRU", "<TRU>"}, {"", "<>"}, {"\t1;", "<1;>"}};
    for (const auto& [Text, Shown] : Cases) {
        std::string S = Text;
        try {
            TakeBoolean(S);
            ADD_FAILURE() << "accepted <" << Text << ">";
        } catch (const EConvertError& E) {
            EXPECT_EQ(std::string(E.what()), "Failed to parse Boolean value " + Shown);
        }
    }
}

// A property line read the way the property kinds read it.
TEST(TokenReaders, ReadAPropertyLineInSequence)
{
    std::string Line = "  BackgroundColor := TzvlColor($80000008); // dark";
    EXPECT_EQ(TakeIdentifier(Line), "BackgroundColor");
    EXPECT_TRUE(TakeSymbol(Line, ":="));
    EXPECT_EQ(TakeColor(Line), 0x80000008u);
    EXPECT_TRUE(TakeSymbol(Line, ";"));
    EXPECT_EQ(Line, " // dark");

    Line = "Text := 'a' + Suffix;";
    TakeIdentifier(Line);
    TakeSymbol(Line, ":=");
    EXPECT_EQ(TakeString(Line), "a");
    EXPECT_FALSE(TakeSymbol(Line, ";")); // not a literal: the line is not taken
}

} // namespace
