// The desktop colours from the installed GTK 2 on the private X server: the
// default theme's background and selection, read again on a second
// creation, with the locale and the X error handlers left as they were.
#include "zvl_gtktest.h"
#include "zvl_style_builtin.h"
#include "zvl_xvfb.h"

#include <clocale>

ZVL_USE_XVFB();

using namespace stest;

TEST(DesktopColorsX11, TheInstalledGtkGivesItsDefaultTheme)
{
    zvl::InitStyleUnits();
    zvl::RegisterExtendedStyles();
    ASSERT_NE(std::setlocale(LC_ALL, "C"), nullptr);
    for (int Round = 0; Round < 2; ++Round) {
        SelectKeepingProcessState("System Colors");
        EXPECT_EQ(ResolveColor(clWindowBackground), 0xFFDCDAD5u);
        EXPECT_EQ(ResolveColor(clSelection), 0xFF4B6983u);
        EXPECT_EQ(ResolveColor(clGridSelection), ResolveColor(clSelection));
        EXPECT_EQ(ResolveColor(clGridSelectionText), ResolveColor(clSelectionText));
        EXPECT_EQ(ResolveColor(clBoxColor), ResolveColor(clListBox));
        SelectKeepingProcessState("Chrome silver");
        EXPECT_EQ(ResolveColor(clWindowBackground), 0xFFD3D3D3u);
    }
    zvl::DoneStyleUnits();
}
