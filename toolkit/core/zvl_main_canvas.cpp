/*
 * Passes the window on to the back end's canvas and adds no state of its own.
 */
#include "zvl_main_canvas.h"

TzvlCanvas::TzvlCanvas(TzvlWindowBase* AWindow) : TzvlCanvasImpl(AWindow) {}

TzvlCanvas::~TzvlCanvas() = default;
