#include "zvl_startup.h"

#include "zvl_iniutils.h"
#include "zvl_main.h"
#include "zvl_popupwindow.h"
#include "zvl_widget.h"

namespace zvl {

void Startup()
{
    InitMainUnit();
    // FIXME: the main unit also makes TzvlCanvas the default canvas class
    // once the canvas unit lands.
    InitWidgetUnit();
    InitPopupUnit();
}

void Shutdown()
{
    // The popup and widget units hold only weak links: nothing to free.
    DoneMainUnit();
    // FIXME: then the base unit releases its three default font texts once
    // the font unit lands.
    // The settings last: every write was saved already.
    FreeSettingsFile();
}

} // namespace zvl
