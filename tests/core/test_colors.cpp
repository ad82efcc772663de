/*
 * Checks colour values that are either direct ARGB or an index into a palette of 256 entries,
 * marked by the top byte 80. AssignNamedColor and ResetNamedColorDefaults write the palette, and
 * ResolveColor turns an index into its entry while passing direct colours through. The component
 * functions resolve first and split afterwards, so their results depend on the palette at the time
 * of the call. Tests that read the palette use the fixture, which zeroes it; the others need no
 * set-up.
 */
#include "zvl_colors.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The palette is process-wide: every test starts from the all-zero palette
// of program start.
class Palette : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (TzvlColor I = 0; I < 256; ++I) AssignNamedColor(0x80000000u | I, 0);
    }
};

} // namespace

TEST_F(Palette, DefaultsFillEntries1To33Only)
{
    // Element 0 belongs to palette entry 1, hence the I - 1 below.
    const TzvlColor Defaults[33] = {
        0xFFD5D2CD, 0xFFFFFFFF, 0xFFD5D2CD, 0xFF848284, 0xFF424142, 0xFFE0E0E0, 0xFFFFFFFF, 0xFF000000, 0xFF000040,
        0xFF800000, 0xFF404000, 0xFF08246A, 0xFFFFFFFF, 0xFF99A6BF, 0xFF000000, 0xFFE8E4DB, 0xFFFFFFFF, 0xFFA0A0A0,
        0xFFD5D2CD, 0xFF000000, 0xFFA0A0A0, 0xFF000000, 0xFFE8E8E8, 0xFF99A6BF, 0xFF000000, 0xFF909090, 0xFFFFFFBF,
        0xFF08246A, 0xFFFFFFFF, 0xFF99A6BF, 0xFF000000, 0xFF839EFE, 0xFF0000FF,
    };
    zvl::ResetNamedColorDefaults();
    for (TzvlColor I = 0; I < 256; ++I) {
        TzvlColor Want = I >= 1 && I <= 33 ? Defaults[I - 1] : 0;
        EXPECT_EQ(ResolveColor(0x80000000u | I), Want) << "entry " << I;
    }
    // The names are the entries they stand for.
    EXPECT_EQ(clWindowBackground, 0x80000001u);
    EXPECT_EQ(clText1, 0x80000008u);
    EXPECT_EQ(clUnset, 0x80000018u);
    EXPECT_EQ(clHintBackground, 0x8000001Bu);
    EXPECT_EQ(clLinkText, 0x80000021u);
}

TEST_F(Palette, DefaultsOverwriteEarlierAssignments)
{
    // A value that is not the default for this entry, so a reset that skipped entries already set
    // would fail.
    AssignNamedColor(clShadow1, 0xFF010203);
    zvl::ResetNamedColorDefaults();
    EXPECT_EQ(ResolveColor(clShadow1), 0xFF848284u);
}

TEST_F(Palette, ResolveTouchesOnlyNamedColours)
{
    zvl::ResetNamedColorDefaults();
    struct Case {
        // An index counts only if the top byte is exactly 80 and the other 24 bits are at most
        // 255; anything else returns unchanged.
        TzvlColor In, Want;
    } Cases[] = {
        {0x80000000, 0},           // entry 0 is never written by the defaults
        {0x80000022, 0},           // nor are entries past the last name
        {0x80000004, 0xFF848284},  // clShadow1
        {0x80000100, 0x80000100},  // low 24 bits above 255: a direct colour
        {0x81000001, 0x81000001},  // top bit set, top byte not $80
        {0xFF123456, 0xFF123456},
        {0x00000001, 0x00000001},
    };
    for (const Case& C : Cases) EXPECT_EQ(ResolveColor(C.In), C.Want) << std::hex << C.In;
}

TEST(Colors, IsPaletteColorWantsTopByte80AndIndexUpTo255)
{
    struct Case {
        TzvlColor In;
        bool Want;
    } Cases[] = {{0x80000000, true}, {0x800000FF, true}, {0x80000100, false},
                 {0x7F000001, false}, {0x81000001, false}, {0xFF000001, false}};
    for (const Case& C : Cases) EXPECT_EQ(IsPaletteColor(C.In), C.Want) << std::hex << C.In;
}

// Writing is laxer than reading: 0x81000005 sets entry 5 although ResolveColor would take that
// value as a direct colour. Without the top bit the call changes nothing.
TEST_F(Palette, AssignNamedColorTestsOnlyTheTopBit)
{
    AssignNamedColor(0x00000005, 0xFF111111);
    EXPECT_EQ(ResolveColor(0x80000005), 0u);
    AssignNamedColor(0x81000005, 0xFF010203);
    EXPECT_EQ(ResolveColor(0x80000005), 0xFF010203u);
    AssignNamedColor(0x80000000, 0xFFABCDEF);
    EXPECT_EQ(ResolveColor(0x80000000), 0xFFABCDEFu);
    // Only entry (colour and $FF) is written.
    AssignNamedColor(0x80000105, 0xFF00FF00);
    // 0x105 and $FF is 5, so entry 5 is overwritten and its neighbour 6 stays 0.
    EXPECT_EQ(ResolveColor(0x80000005), 0xFF00FF00u);
    EXPECT_EQ(ResolveColor(0x80000006), 0u);
}

TEST_F(Palette, ComponentsComeFromTheResolvedColour)
{
    zvl::ResetNamedColorDefaults();
    // Entry 4 holds FF848284: alpha FF, red 84, green 82, blue 84.
    EXPECT_EQ(RedOf(0x80000004), 0x84);
    EXPECT_EQ(GreenOf(0x80000004), 0x82);
    EXPECT_EQ(BlueOf(0x80000004), 0x84);
    EXPECT_EQ(AlphaOf(0x80000004), 0xFF);
    EXPECT_EQ(ColorToRGBA(clLinkText), (TzvlRGBA{0x00, 0x00, 0xFF, 0xFF}));
    // A direct colour with the top bit set is split as it stands.
    EXPECT_EQ(ColorToRGBA(0x81020304), (TzvlRGBA{0x02, 0x03, 0x04, 0x81}));
}

TEST(Colors, RGBAConversionsRoundTrip)
{
    EXPECT_EQ(ColorToRGBA(0xFF112233), (TzvlRGBA{0x11, 0x22, 0x33, 0xFF}));
    // None of these is a palette colour. An index would be resolved on the way and come back as
    // its entry's value, not as itself.
    for (TzvlColor C : {0xFF112233u, 0x00000000u, 0x7FFEDCBAu, 0x12345678u})
        EXPECT_EQ(RGBAToColor(ColorToRGBA(C)), C) << std::hex << C;
    EXPECT_EQ(RGBAToColor(TzvlRGBA{0x01, 0x02, 0x03, 0x04}), 0x04010203u);
}

TEST(Colors, MakeOpaqueColorUsesTheLowByteOfEachArgument)
{
    EXPECT_EQ(MakeOpaqueColor(1, 2, 3), 0xFF010203u);
    // Higher bits are dropped, not clamped: 0x101 gives 01 and 0xFF03 gives 03.
    EXPECT_EQ(MakeOpaqueColor(0x101, 0x202, 0xFF03), 0xFF010203u);
    EXPECT_EQ(MakeOpaqueColor(255, 255, 255), 0xFFFFFFFFu);
}

TEST(Colors, RGBARecordHasRedInTheLowestByte)
{
    TzvlRGBA R{0x11, 0x22, 0x33, 0x44};
    std::uint32_t Word;
    // Copies the bytes in memory order, so the expected word holds on a little-endian machine.
    std::memcpy(&Word, &R, sizeof Word);
    EXPECT_EQ(Word, 0x44332211u);
}
