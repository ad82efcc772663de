// zvl_interface: names the back end the public classes derive from. Only
// X11 exists; the window alias adds the one primitive X11 leaves empty.
#pragma once

#include "zvl_x11.h"
#include "zvl_x11_canvas.h"
#include "zvl_x11_font.h"

using TzvlApplicationImpl = TzvlX11Application;
using TzvlCanvasImpl = TzvlX11Canvas;
using TzvlFontResourceImpl = TzvlX11FontResource;

class TzvlWindowImpl : public TzvlX11Window {
    using Base = TzvlX11Window;

public:
    using TzvlX11Window::TzvlX11Window;
    // The X11 back end accepts drops through the drop-target announcement alone.
    void SetNativeAcceptDrops(bool) override {}
};
