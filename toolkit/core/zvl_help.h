// zvl_help: the application's tooltip machinery and help requests. Widgets
// report the pointer with ZVL_MSG_HINT; a hint appears when the pointer has
// rested on a widget for HintPause after entering it, and goes on the next
// move or press. Help starts the "nemora" viewer with an argument vector.
#pragma once

#include "rtl_resstr.h"

extern TResourceString rsHelpViewerNotFound;

class TzvlHintWindow;
class TzvlTimer;
class TzvlWidget;

namespace zvl {

// The hint window and the hint timer; Initialize makes them, and they are
// also made on first use.
void InitHints();
// Frees them (the application's destructor, first of all).
void DoneHints();
TzvlHintWindow* HintWindow();
TzvlTimer* HintTimer();
// The sender of the last hint message, nil once it is freed.
TzvlWidget* HintWidget();

} // namespace zvl
