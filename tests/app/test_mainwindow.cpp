// The main window's pure rules and the settings table: the integer test of
// the inspector's extras, the palette's flow and the keys with their
// defaults, written back when missing.
#include "frm_main_designer.h"
#include "lmx_settings.h"

#include "rtl_fileutils.h"
#include "rtl_inifiles.h"
#include "zvl_iniutils.h"
#include "zvl_testutil.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Leading blanks and tabs, one sign and a radix prefix are accepted, while a trailing blank, a
// bare sign or a bare prefix is not. Prefixed numbers keep the signed limits: $7FFFFFFF passes and
// $80000000 does not, but -$80000000 does, being exactly -2147483648.
TEST(IsValidInteger, PascalConversionRulesWithin32Bits)
{
    const struct {
        const char* Text;
        bool Valid;
    } Cases[] = {
        {"0", true}, {"  12", true}, {"\t-7", true}, {"+5", true}, {"-2147483648", true}, {"2147483647", true},
        {"$1F", true}, {"0x1F", true}, {"x1f", true}, {"%101", true}, {"&17", true}, {"$7FFFFFFF", true},
        {"-$80000000", true},
        {"", false}, {" ", false}, {"-", false}, {"$", false}, {"12a", false}, {"12 ", false}, {"1 2", false},
        {"2147483648", false}, {"-2147483649", false}, {"$80000000", false}, {"$FFFFFFFF", false},
        {"0x100000000", false}, {"%2", false}, {"&8", false}, {"99999999999999999999", false}, {"--1", false},
    };
    // The text is quoted in the message because several cases differ by blanks alone.
    for (const auto& C : Cases) EXPECT_EQ(IsValidInteger(C.Text), C.Valid) << '"' << C.Text << '"';
}

// Cells stand 32 apart across and 30 down, and a button of 30 stays on the row while its right
// edge is below the width. The third button ends at 64 + 30 = 94, so width 94 holds two and width
// 95 holds three.
TEST(PaletteLayout, FlowsByPitchAndWrapsAtTheWidth)
{
    // 842 wide window: a 642 palette holds 20 buttons a row.
    const auto Wide = PaletteLayout(45, 642);
    // Button 44, for example, is the fifth of the third row, at (128, 60).
    for (int I = 0; I < 45; ++I) EXPECT_EQ(Wide[std::size_t(I)], (TPoint{(I % 20) * 32, (I / 20) * 30})) << I;

    const struct {
        std::int32_t Width;
        int PerRow;
    } Rows[] = {{640, 20}, {638, 19}, {62, 1}, {94, 2}, {95, 3}, {96, 3}};
    // One button more than fits is laid out, so the last must open the second row while the one
    // before it is still at the top.
    for (const auto& R : Rows) {
        const auto Cells = PaletteLayout(R.PerRow + 1, R.Width);
        EXPECT_EQ(Cells[std::size_t(R.PerRow - 1)].Y, 0) << R.Width;
        EXPECT_EQ(Cells[std::size_t(R.PerRow)], (TPoint{0, 30})) << R.Width;
    }
    // Too narrow for two: each button on its own row.
    EXPECT_EQ(PaletteLayout(2, 10)[1], (TPoint{0, 30}));
    EXPECT_TRUE(PaletteLayout(0, 642).empty());
}

// The settings file is program-wide: one private folder for the whole run.
class SettingsTable : public ::testing::Test {
protected:
    // Both tests share this one file object, so a value written by one is still there for the
    // other.
    static void SetUpTestSuite()
    {
        Dir = new zvltest::TempDir;
        Settings = GetSettingsFile(Dir->File("settings.ini"));
    }
    static void TearDownTestSuite()
    {
        // The settings object goes before the folder that holds its file.
        zvl::FreeSettingsFile();
        delete Dir;
        Dir = nullptr;
    }

    static inline zvltest::TempDir* Dir = nullptr;
    static inline TzvlINIFile* Settings = nullptr;
};

TEST_F(SettingsTable, KeysAreUniqueAndMissingOnesAreWrittenWithTheirDefaults)
{
    std::set<std::string> Seen;
    for (const lmx::TSettingKey& K : lmx::SettingKeys())
        EXPECT_TRUE(Seen.insert(std::string(K.Section) + "/" + std::string(K.Key)).second) << K.Key;

    // These reads come first because reading a missing key is what stores its default.
    EXPECT_EQ(lmx::ReadSettingInt(lmx::setting::IDE), 3);
    EXPECT_TRUE(lmx::ReadSettingBool(lmx::setting::RunOnlyOnce));
    EXPECT_EQ(lmx::ReadSettingText(lmx::setting::LyritDir), "/usr/local/share");
    EXPECT_FALSE(lmx::ReadSettingBool(lmx::setting::EnableAssistive));
    EXPECT_EQ(lmx::ReadSettingText(lmx::setting::DefaultFileExt), ".pas");
    Settings->UpdateFile();
    // A second reader on the same path sees what UpdateFile put on disk, and its "-" fallback
    // tells a missing key from a stored one.
    TIniFile Back(Settings->FileName());
    EXPECT_EQ(Back.ReadString("Options", "IDE", "-"), "3");
    EXPECT_EQ(Back.ReadString("Options", "LyritDir", "-"), "/usr/local/share");
    EXPECT_NE(Back.ReadString("Options", "RunOnlyOnce", "-"), "-");
    EXPECT_NE(Back.ReadString("Options", "EnableAssistive", "-"), "-");

    // Either spelling reaches the one key.
    Settings->WriteBool("Options", "AlwaysToFront", true);
    EXPECT_TRUE(lmx::ReadSettingBool(lmx::setting::AlwaysToFront));
}

// Out of range numbers go in through WriteSettingInt, and ReadMaxUndo returns them held to 10 to
// 100: 5 reads as 10, 101 as 100, and 55 is unchanged.
TEST_F(SettingsTable, MaxUndoIsBroughtIntoItsRangeWhereRead)
{
    const struct {
        std::int32_t Stored, Read;
    } Cases[] = {{5, 10}, {-3, 10}, {10, 10}, {55, 55}, {100, 100}, {101, 100}, {1000000, 100}};
    for (const auto& C : Cases) {
        lmx::WriteSettingInt(lmx::setting::MaxUndo, C.Stored);
        EXPECT_EQ(lmx::ReadMaxUndo(), C.Read) << C.Stored;
    }
}

} // namespace
