// zvl_main_canvas: the canvas every window gets. It adds to the back end's
// canvas what widgets need beyond the primitives.
#pragma once

#include "zvl_interface.h"

class TzvlCanvas : public TzvlCanvasImpl {
    using Base = TzvlCanvasImpl;

public:
    // Buffered by default, no paint pass open.
    explicit TzvlCanvas(TzvlWindowBase* AWindow);
    // FIXME: hides the caret first when it is shown on this canvas, once the caret exists.
    ~TzvlCanvas() override;
};
