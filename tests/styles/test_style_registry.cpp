// The extended looks in the style manager: their names and order after the
// toolkit's own, and what selecting one does to the whole palette. No
// display: the desktop-theme looks find no theme and keep the defaults.
#include "../core/zvl_widgettest.h"
#include "rtl_classes.h"
#include "zvl_style.h"
#include "zvl_style_ext.h"
#include "zvl_stylemanager.h"

#include <array>
#include <string>
#include <vector>

ZVL_NO_DISPLAY();

namespace {

const std::vector<std::string> ExtendedNames = {
    "Anim Round Silver horz", "Round Silver Flat horz", "Anim Round Silver Flat horz", "Anim Chrome Silver vert",
    "Anim Chrome Silver vert flat menu", "Anim Chrome Silver horz", "Anim Chrome Silver horz flat menu",
    "Anim Ellipse Silver vert", "Anim Ellipse Silver horz", "Hoover System Flat", "Hoover Silver Flat",
    "Ellipse silver", "Ellipse system", "Ellipse gray", "Ellipse purple", "Ellipse red", "Ellipse green",
    "Ellipse blue", "Ellipse yellow", "Chrome gray", "Chrome blue", "Chrome silver", "Chrome silver flat menu",
    "Chrome system", "Chrome green", "Chrome red", "Chrome purple", "Chrome yellow", "Mint 1", "Mint 2", "Mint 3",
    "System Colors", "System Colors Style1", "System Colors Style2"};

using TPalette = std::array<TzvlColor, 0x22>;

TPalette ReadPalette()
{
    TPalette P{};
    for (std::uint32_t I = 1; I <= 0x21; ++I) P[I] = ResolveColor(0x80000000u | I);
    return P;
}

TPalette DefaultPalette()
{
    Free(New<TzvlStyle>());
    return ReadPalette();
}

// What each look stores as its window background, in the order of the
// names; 0 for the desktop-theme looks, which keep the default here.
const std::vector<TzvlColor> Backgrounds = {
    0x00EEEEEC, 0x00EEEEEC, 0x00EEEEEC, 0xFFD3D3D3, 0xFFD3D3D3, 0xFFD3D3D3, 0xFFD3D3D3, 0x00EEEEEC, 0x00EEEEEC,
    0,          0xFFD3D3D3, 0x00EEEEEC, 0,          0xFFC0C0C0, 0xFFEE82EE, 0xFFFFC0CB, 0xFF90EE90, 0xFFADD8E6,
    0xFFFFFFE0, 0xFFC0C0C0, 0xFFADD8E6, 0xFFD3D3D3, 0xFFD3D3D3, 0,          0xFF90EE90, 0xFFFFC0CB, 0xFFEE82EE,
    0xFFFFFFE0, 0x00EEEEEC, 0x00EEEEEC, 0x00EEEEEC, 0,          0,          0};

} // namespace

TEST(ExtendedStyles, ListFollowsTheToolkitsOwnInTableOrderAndRegistersOnce)
{
    zvl::RegisterExtendedStyles();
    zvl::RegisterExtendedStyles();
    TStringList Names;
    GetStyleManager()->ListStyleNames(&Names);
    std::vector<std::string> Got;
    for (int I = 0; I < Names.Count(); ++I) Got.push_back(Names.Strings(I));
    std::vector<std::string> Want = {"auto", "Win2000", "Motif", "Carbon", "Plastic Dark", "Plastic Dark Gray",
                                     "Plastic Medium Gray", "Plastic Light Gray"};
    Want.insert(Want.end(), ExtendedNames.begin(), ExtendedNames.end());
    EXPECT_EQ(Got, Want);
}

TEST(ExtendedStyles, SelectingOneResetsTheWholePaletteBeforeItsOwnColour)
{
    zvl::RegisterExtendedStyles();
    const TPalette Defaults = DefaultPalette();
    TzvlStyleManager* M = GetStyleManager();
    // Every look after every other: whatever the previous one (or a widget)
    // left in the palette, only the new look's background differs.
    std::string Previous = "Plastic Dark";
    for (std::size_t I = 0; I < ExtendedNames.size(); ++I) {
        const std::string& Name = ExtendedNames[I];
        ASSERT_TRUE(M->SelectStyle(Previous));
        for (std::uint32_t K = 1; K <= 0x21; ++K) AssignNamedColor(0x80000000u | K, 0xFF123456);
        ASSERT_TRUE(M->SelectStyle(Name)) << Name;
        TPalette Want = Defaults;
        if (Backgrounds[I]) Want[1] = Backgrounds[I];
        EXPECT_EQ(ReadPalette(), Want) << Previous << " -> " << Name;
        Previous = Name;
    }
    ASSERT_TRUE(M->SelectStyle("Chrome blue"));
    ASSERT_TRUE(M->SelectStyle("Ellipse red"));
    EXPECT_EQ(ResolveColor(clWindowBackground), 0xFFFFC0CBu);
    M->FreeStyleInstance();
}

TEST(ExtendedStyles, HoverTrackingIsTheTablesColumn)
{
    zvl::RegisterExtendedStyles();
    TzvlStyleManager* M = GetStyleManager();
    for (std::size_t I = 0; I < ExtendedNames.size(); ++I) {
        TzvlStyle* S = M->CreateStyleInstance(ExtendedNames[I]);
        ASSERT_NE(S, nullptr);
        // Rows 29 to 34 (mint and the system colours) keep the inherited False.
        EXPECT_EQ(S->ButtonsTrackHover(), I < 28) << ExtendedNames[I];
        Free(S);
    }
}
