// zvl_base: the platform-independent base classes of the toolkit: the
// component, the window and the application. The back end derives from them.
#pragma once

#include "zvl_base_app.h"
#include "zvl_base_canvas.h"
#include "zvl_base_font.h"
#include "zvl_base_window.h"
