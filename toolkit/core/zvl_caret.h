// zvl_caret: the one blinking text cursor. The focused edit or memo moves it
// onto its own canvas with ShowAt; it is drawn in XOR mode, so a second
// toggle restores the pixels under it, and it stays on for a full interval
// after every move.
#pragma once

#include "zvl_rect.h"
#include "zvl_timers.h"

class TzvlCanvasBase;

class TzvlCaret : public TObject {
public:
    TzvlCaret();
    ~TzvlCaret() override;

    // Draws the caret at once at (X, Y) of ACanvas and restarts the blink.
    void ShowAt(TzvlCanvasBase* ACanvas, std::int32_t X, std::int32_t Y, std::int32_t AWidth, std::int32_t AHeight);
    // Stops the blink when ACanvas holds the caret (or is nil); the next
    // repaint of the widget removes it. Another canvas changes nothing.
    void HideFrom(TzvlCanvasBase* ACanvas);

    bool Visible() const { return FVisible; }
    std::int32_t Interval() const { return FInterval; }
    TzvlCanvasBase* Canvas() const { return FCanvas; }
    const TzvlRect& CaretRect() const { return FRect; }
    // True while the caret is painted.
    bool DrawnPhase() const { return FDrawn; }

private:
    void Toggle();

    bool FVisible = false;
    std::int32_t FInterval = 500;
    TzvlCanvasBase* FCanvas = nullptr;
    TzvlRect FRect{0, 0, 2, 8};
    bool FDrawn = false;
    TzvlTimer* FTimer = nullptr;
};

namespace zvl {

// The caret, made by the application's Initialize or on first use.
TzvlCaret* Caret();
void FreeCaret();

} // namespace zvl
