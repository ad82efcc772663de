#include "zvl_startup.h"

#include "zvl_iniutils.h"
#include "zvl_main.h"
#include "zvl_popupwindow.h"
#include "zvl_widget.h"

namespace zvl {

void Startup()
{
    // Windows make TzvlCanvas themselves (NewCanvas): no default to set.
    InitMainUnit();
    InitWidgetUnit();
    InitPopupUnit();
}

void Shutdown()
{
    // The popup and widget units hold only weak links: nothing to free.
    // The base unit's default font texts are constants: nothing to release.
    DoneMainUnit();
    // The settings last: every write was saved already.
    FreeSettingsFile();
}

} // namespace zvl
