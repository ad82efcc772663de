// A GTK library without one of the entry points the reading calls: nothing
// of it is called and the desktop-colour looks keep the toolkit's defaults.
#include "../core/zvl_widgettest.h"
#include "zvl_gtktest.h"
#include "zvl_gtktheme.h"
#include "zvl_stubgtk.h"

#include <dlfcn.h>

ZVL_NO_DISPLAY();

using namespace stest;

TEST(DesktopColors, ALibraryLackingAnEntryPointIsNeverCalled)
{
    zvl::RegisterExtendedStyles();
    const TPalette Defaults = DefaultPalette();
    SelectKeepingProcessState("Hoover System Flat");
    EXPECT_EQ(ReadPalette(), Defaults);
    EXPECT_FALSE(LoadGtkLibrary());
    void* H = dlopen("libgtk-x11-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD);
    ASSERT_NE(H, nullptr) << "it was found";
    const auto* S = static_cast<const TStubGtkState*>(dlsym(H, "zvl_stub_gtk_state"));
    dlclose(H);
    ASSERT_NE(S, nullptr);
    EXPECT_EQ(S->InitCalls, 0);
    EXPECT_EQ(S->WindowsMade, 0);
    GetStyleManager()->FreeStyleInstance();
}
