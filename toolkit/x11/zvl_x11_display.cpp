#include "zvl_x11_display.h"

#include <X11/Xlib.h>

namespace zvl::x11 {

namespace {
Display* CurrentDisplay = nullptr;
} // namespace

void* TheDisplay() { return CurrentDisplay; }

void SetTheDisplay(void* ADisplay) { CurrentDisplay = static_cast<Display*>(ADisplay); }

int DisplayDepth()
{
    if (!CurrentDisplay) return 24;
    return DefaultDepth(CurrentDisplay, DefaultScreen(CurrentDisplay));
}

} // namespace zvl::x11
