// The colour picker's text routines and its named-colour table.
#include "frm_colorpicker.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <tuple>

namespace {

using TRGB = std::tuple<int, int, int>;

// Turns the bool result and three out parameters into one value, so the tables below can hold a
// colour or nullopt and compare it in one step. A gtest ASSERT returns without a value and would
// not compile in this non-void function, hence the EXPECT inside.
std::optional<TRGB> Parsed(const std::string& S)
{
    // Three different non-zero start values make a partial write visible: for "$00000G", storing
    // each pair as it is read would leave 0, 0, 3 instead of 1, 2, 3.
    std::uint8_t R = 1, G = 2, B = 3;
    if (!ParseHexColor(S, R, G, B)) {
        // A failure leaves the components alone.
        EXPECT_EQ(TRGB(R, G, B), TRGB(1, 2, 3)) << S;
        return std::nullopt;
    }
    return TRGB(R, G, B);
}

TEST(ColorPickerText, ParseHexColorReadsSixDigitsAfterTheFirstCharacter)
{
    // The sign and blank rows matter because number parsers such as strtol accept "-1" and " 0",
    // while here each of the six places must hold a digit.
    const struct {
        const char* Text;
        std::optional<TRGB> Want;
    } Cases[] = {
        {"$FF8000", TRGB(255, 128, 0)},
        {"$faebd7", TRGB(250, 235, 215)},
        {"$000000", TRGB(0, 0, 0)},
        {"$0a0B0c", TRGB(10, 11, 12)},
        {"#FF8000", TRGB(255, 128, 0)},    // the first character is not looked at
        {"$12345678", TRGB(0x12, 0x34, 0x56)},  // beyond the seventh neither
        {"$FF800", std::nullopt},
        {"", std::nullopt},
        {"$FG0000", std::nullopt},
        {"$00000G", std::nullopt},
        {"$-10000", std::nullopt},
        {"$ 00000", std::nullopt},
    };
    for (const auto& C : Cases) EXPECT_EQ(Parsed(C.Text), C.Want) << C.Text;
}

TEST(ColorPickerText, RGBToHexWritesUpperCaseTwoDigitsEach)
{
    const struct {
        int R, G, B;
        const char* Want;
    } Cases[] = {
        {250, 235, 215, "$FAEBD7"}, {0, 0, 0, "$000000"}, {255, 255, 255, "$FFFFFF"},
        {1, 16, 171, "$0110AB"},    {9, 10, 15, "$090A0F"},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(RGBToHex(std::uint8_t(C.R), std::uint8_t(C.G), std::uint8_t(C.B)), C.Want);
    EXPECT_EQ(ByteToHex(0xC4), "C4");
    // Every byte survives the round trip.
    for (int N = 0; N < 256; ++N) {
        // The three components differ from each other for every N, so swapped channels would show
        // at once; N = 0 gives 0, 255, 90 and "$00FF5A". Each component also runs through all 256
        // values.
        const std::string Hex = RGBToHex(std::uint8_t(N), std::uint8_t(255 - N), std::uint8_t(N ^ 0x5A));
        ASSERT_EQ(Parsed(Hex), TRGB(N, 255 - N, N ^ 0x5A)) << Hex;
    }
}

TEST(ColorPickerText, HexDigitValueIsZeroToFifteenForOneDigitElseMinusOne)
{
    // "G" and "g" sit just past the last valid letters. "12" fails although both characters are
    // digits, because the text must be exactly one digit.
    const struct {
        const char* Text;
        int Want;
    } Cases[] = {
        {"0", 0}, {"9", 9}, {"a", 10}, {"A", 10}, {"f", 15}, {"F", 15}, {"c", 12},
        {"G", -1}, {"g", -1}, {"+", -1}, {"-", -1}, {"$", -1}, {" ", -1}, {"", -1}, {"12", -1}, {"é", -1},
    };
    for (const auto& C : Cases) EXPECT_EQ(HexDigitValue(C.Text), C.Want) << C.Text;
}

TEST(ColorPickerText, IsIntegerTextTakesSignedDecimalsThatFit32Bits)
{
    for (const char* Yes : {"0", "7", "-12", "+5", "2147483647", "-2147483648"}) EXPECT_TRUE(IsIntegerText(Yes)) << Yes;
    // The limits are lopsided: 2147483648 is refused while its negative passes above. The
    // twenty-digit number overflows even 64 bits, so parsing into a wider integer and then
    // checking the range is not enough.
    for (const char* No : {"", "-", "+", "1a", "$10", " 1", "2147483648", "-2147483649", "99999999999999999999"})
        EXPECT_FALSE(IsIntegerText(No)) << No;
}

TEST(ColorPickerText, HexKeyFilterWantsTheDollarFirstThenHexDigits)
{
    // Field is the text already there and Key the one being typed, so the same key can pass or
    // fail: "$" only into an empty field, "1" only after the "$".
    const struct {
        const char* Field;
        const char* Key;
        bool Accepted;
    } Cases[] = {
        {"", "$", true},       {"", "1", false},      {"", "a", false},      {"", "G", false},
        {"$", "0", true},      {"$", "9", true},      {"$", "a", true},      {"$", "F", true},
        {"$F", "f", true},     {"$", "G", false},     {"$", "$", false},     {"$1", "-", false},
        {"$12", " ", false},   {"$1", "é", false},    {"$", "", false},
    };
    for (const auto& C : Cases) EXPECT_EQ(HexCharAccepted(C.Field, C.Key), C.Accepted) << C.Field << " + " << C.Key;
}

TEST(NamedColorTable, HoldsTheNamesInOrderWithTheirValues)
{
    ASSERT_EQ(NamedColors.size(), 141u);
    EXPECT_EQ(NamedColors.front().Name, "clAliceBlue ");
    EXPECT_EQ(NamedColors.front().Value, "$f0f8ff");
    EXPECT_EQ(NamedColors.back().Name, "clYellowGreen ");
    EXPECT_EQ(NamedColors.back().Value, "$9acd32");

    // Matches the whole name, including its trailing blank, and returns -1 when no row has it.
    auto Find = [](std::string_view Name) -> int {
        for (std::size_t I = 0; I < NamedColors.size(); ++I)
            if (NamedColors[I].Name == Name) return int(I);
        return -1;
    };
    // The one colour that CSS does not have stands between these two.
    const int Pale = Find("clPaleBlue ");
    // Strictly above 0, since the row before this one is read below.
    ASSERT_GT(Pale, 0);
    EXPECT_EQ(NamedColors[std::size_t(Pale)].Value, "$e9f5fe");
    EXPECT_EQ(NamedColors[std::size_t(Pale) - 1].Name, "clPaleVioletRed ");
    EXPECT_EQ(NamedColors[std::size_t(Pale) + 1].Name, "clPapayaWhip ");

    // A null Value marks a name that must be absent. Values may repeat, as for clAqua and clCyan;
    // names may not.
    const struct {
        const char* Name;
        const char* Value;
    } Rows[] = {
        {"clAntiqueWhite ", "$faebd7"}, {"clSkyBlue2 ", "$87ceeb"}, {"clAqua ", "$00ffff"}, {"clCyan ", "$00ffff"},
        {"clFuchsia ", "$ff00ff"},      {"clMagenta ", "$ff00ff"},  {"clDarkSlateGray ", "$2f4f4f"},
        {"clLightGoldenrodYellow ", "$fafad2"}, {"clRebeccaPurple ", nullptr}, {"clGrey ", nullptr},
        {"clSkyBlue ", nullptr},
    };
    for (const auto& R : Rows) {
        const int I = Find(R.Name);
        if (!R.Value) {
            EXPECT_EQ(I, -1) << R.Name;
            continue;
        }
        ASSERT_GE(I, 0) << R.Name;
        EXPECT_EQ(NamedColors[std::size_t(I)].Value, R.Value) << R.Name;
    }

    // One trailing blank on every name, distinct names, and lower-case values that parse.
    std::set<std::string_view> Names;
    for (const TColor& C : NamedColors) {
        EXPECT_TRUE(C.Name.starts_with("cl") && C.Name.ends_with(" ") && !C.Name.ends_with("  ")) << C.Name;
        EXPECT_TRUE(Names.insert(C.Name).second) << C.Name;
        // ParseHexColor ignores whatever follows the seventh character, so the length needs its
        // own check.
        ASSERT_EQ(C.Value.size(), 7u) << C.Name;
        for (char Ch : C.Value.substr(1)) EXPECT_FALSE(Ch >= 'A' && Ch <= 'F') << C.Name;
        std::uint8_t R, G, B;
        EXPECT_TRUE(ParseHexColor(std::string(C.Value), R, G, B)) << C.Name;
    }
}

} // namespace
