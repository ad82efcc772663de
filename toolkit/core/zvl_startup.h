// zvl_startup: the start-up and shut-down of the core units, in the order
// the rest of the toolkit relies on. main calls Startup first and Shutdown
// last; no static object's destructor does this work.
#pragma once

namespace zvl {

// The main unit (debug output, message queue), then the widget unit
// (focus root and click state), then the popup unit (open list). Opens no
// display: the application is made on the first zvlApplication().
void Startup();
// In reverse: frees the application (its forms, caret, hint window, timers
// and queue) and closes the debug file.
void Shutdown();

} // namespace zvl
