// zvl_x11_display: the one place the X11 back-end units take the display
// connection from. The application sets it when it has opened the display
// and clears it before closing; until then the back end works without one.
#pragma once

namespace zvl::x11 {

// The open connection (an Xlib Display*), or null when there is none.
void* TheDisplay();
void SetTheDisplay(void* ADisplay);

// True when requests wait in the client's output buffer. A flush of an
// empty buffer still reads the connection: the main loop flushes only
// when there is something to send.
bool HasBufferedOutput(void* ADisplay);

// The default depth of the display's default screen; 24 without a display.
int DisplayDepth();

} // namespace zvl::x11
