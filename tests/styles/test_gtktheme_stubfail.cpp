// A GTK library that will not start: the desktop-colour looks keep the
// toolkit's defaults, and the start is not tried again.
#include "../core/zvl_widgettest.h"
#include "zvl_gtktest.h"
#include "zvl_stubgtk.h"

#include <dlfcn.h>

#include <cstdlib>

ZVL_NO_DISPLAY();

using namespace stest;

TEST(DesktopColors, AFailedStartKeepsTheDefaultsAndIsRemembered)
{
    setenv("ZVL_STUB_GTK_FAIL", "1", 1);
    zvl::RegisterExtendedStyles();
    const TPalette Defaults = DefaultPalette();
    for (const char* Name : {"System Colors", "Chrome system", "System Colors"}) {
        SelectKeepingProcessState(Name);
        EXPECT_EQ(ReadPalette(), Defaults) << Name;
    }
    void* H = dlopen("libgtk-x11-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD);
    ASSERT_NE(H, nullptr);
    const auto* S = static_cast<const TStubGtkState*>(dlsym(H, "zvl_stub_gtk_state"));
    dlclose(H);
    ASSERT_NE(S, nullptr);
    EXPECT_EQ(S->InitCalls, 1);
    EXPECT_EQ(S->WindowsMade, 0);
    GetStyleManager()->FreeStyleInstance();
}
