/*
 * Keeps the one connection pointer the back end shares; HasBufferedOutput needs Xlibint.h because
 * it compares Xlib's internal buffer pointers, which are equal when nothing waits to be sent.
 */
#include "zvl_x11_display.h"

#include <X11/Xlib.h>
#include <X11/Xlibint.h>

namespace zvl::x11 {

namespace {
Display* CurrentDisplay = nullptr;
} // namespace

void* TheDisplay() { return CurrentDisplay; }

void SetTheDisplay(void* ADisplay) { CurrentDisplay = static_cast<Display*>(ADisplay); }

bool HasBufferedOutput(void* ADisplay)
{
    auto* D = static_cast<Display*>(ADisplay);
    return D && D->bufptr != D->buffer;
}

int DisplayDepth()
{
    if (!CurrentDisplay) return 24;
    return DefaultDepth(CurrentDisplay, DefaultScreen(CurrentDisplay));
}

} // namespace zvl::x11
