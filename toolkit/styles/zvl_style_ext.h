// zvl_style_ext: the extended looks. Each registered look is one row of a
// table (its name, background, face family and colours, and which variant
// of frame, focus frame, menu bar, menu row and drop-down field it uses);
// two classes draw every row: a static one and an animated one whose faces
// slide their gradient boundary while the pointer rests on a button.
#pragma once

#include "zvl_base_canvas.h"
#include "zvl_style.h"
#include "zvl_timers.h"
#include "zvl_widget.h"

#include <cstdint>
#include <span>

enum class TExtFace : std::uint8_t {
    Base,        // the inherited face
    Chrome,      // black frame, two-half gradient, grey and state frames
    Ellipse,     // the chrome face with cut corners on a plain button
    Hover,       // drawn only while pressed or under the pointer
    Mint,        // one gradient with a light bottom-right edge
    AnimPill,    // animated, a pill outline on a plain button
    FlatPill,    // the pill without animation, nothing while idle
    AnimFlatPill,
    AnimChrome,
    AnimEllipse,
};
enum class TExtSunken : std::uint8_t { Base, ValueBar, Plain, TwoTone };
enum class TExtFocus : std::uint8_t { Base, Pill, Green };
enum class TExtMenuBar : std::uint8_t { Base, Wash, ChromeHalves };
enum class TExtMenuRow : std::uint8_t { Base, Halves, HalvesGreyText, Mint1, Mint2, Mint3 };
enum class TExtDropDown : std::uint8_t { Base, Silver };

struct TExtStyleRow {
    const char* Name;
    TExtFace Face;
    // Colours of the face: chrome and ellipse A (pressed or hot edge),
    // I (idle edge), M (idle middle); mint P1, P2 (pressed) and N1, N2; the
    // animated faces use M as the idle middle.
    TzvlColor FaceColors[4];
    // The animated faces' split and gradient direction.
    TzvlGradientAxis Axis;
    // The desktop theme's colours instead of Background.
    bool ThemeColors;
    TzvlColor Background;
    bool TrackHover;
    TExtSunken Sunken;
    TExtFocus Focus;
    // Wash: Bar1 to Bar2; chrome halves: Bar1 is the edge colour.
    TExtMenuBar MenuBar;
    TzvlColor Bar1, Bar2;
    TExtMenuRow MenuRow;
    TzvlColor RowColor;
    TExtDropDown DropDown;

    constexpr bool Animated() const
    {
        return Face == TExtFace::AnimPill || Face == TExtFace::AnimFlatPill || Face == TExtFace::AnimChrome ||
               Face == TExtFace::AnimEllipse;
    }
};

// Every look in the order it registers.
std::span<const TExtStyleRow> ExtendedStyleRows();

class TExtStyle : public TzvlStyle {
    using Base = TzvlStyle;

public:
    // After the base has reset the palette: the row's background, or the
    // desktop theme's colours.
    explicit TExtStyle(const TExtStyleRow& ARow);

    const TExtStyleRow& Row() const { return *FRow; }

    using TzvlStyle::PaintButton;
    using TzvlStyle::PaintSunkenFrame;
    void PaintSunkenFrame(TzvlCanvasBase* ACanvas, std::int32_t X, std::int32_t Y, std::int32_t W,
                          std::int32_t H) override;
    void PaintFocusFrame(TzvlCanvasBase* ACanvas, const TzvlRect& R) override;
    void PaintButton(TzvlCanvasBase* ACanvas, std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H,
                     TzvlButtonLook ALook) override;
    bool ButtonsTrackHover() override;
    void PaintMenuBar(TzvlCanvasBase* ACanvas, const TzvlRect& R, TzvlColor ABackground) override;
    void PaintMenuRow(TzvlCanvasBase* ACanvas, const TzvlRect& R, TzvlMenuRowState AState) override;
    // The silver field makes clSelectionText black for the combo's own
    // text, drawn right after it; the next paint pass gets the old value back.
    void PaintDropDownField(TzvlCanvasBase* ACanvas, const TzvlRect& R, bool AEnabled, bool AFocused,
                            bool AReadOnly, TzvlColor AColor, const TzvlRect& AButton, bool APressed) override;
    void PaintPassStarting() override;

protected:
    // Default ring, background and flat stop shared by the faces: false
    // when the face is complete.
    bool BeginFace(TzvlCanvasBase* C, std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H,
                   TzvlButtonLook ALook, bool ADefaultRing);
    void PaintChromeFace(TzvlCanvasBase* C, std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H,
                         TzvlButtonLook ALook, bool AEllipse);
    void PaintHoverFace(TzvlCanvasBase* C, std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H,
                        TzvlButtonLook ALook);
    void PaintMintFace(TzvlCanvasBase* C, std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H,
                       TzvlButtonLook ALook);
    void PaintFlatPillFace(TzvlCanvasBase* C, std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H,
                           TzvlButtonLook ALook);
    // The ellipse face's last step on the working rectangle R.
    static void FinishEllipse(TzvlCanvasBase* C, std::int32_t W, std::int32_t H, TzvlRect R);
    static void PaintPillOutline(TzvlCanvasBase* C, std::int32_t W, std::int32_t H, const TzvlRect& R);

private:
    const TExtStyleRow* FRow;
    bool FSelectionTextHeld = false;
    TzvlColor FSelectionTextSaved = 0;
};

// The animated faces: a boundary in fifths of the face that moves one step
// every 200 ms while a plain button is hot; a press shows the pressed
// colours and holds the boundary for 1500 ms.
class TExtAnimStyle : public TExtStyle {
    using Base = TExtStyle;

public:
    explicit TExtAnimStyle(const TExtStyleRow& ARow);
    ~TExtAnimStyle() override;

    void PaintButton(TzvlCanvasBase* ACanvas, std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H,
                     TzvlButtonLook ALook) override;

    std::int32_t Step() const { return FStep; }
    bool StepRising() const { return FStepRising; }
    TzvlTimer* StepTimer() const { return FStepTimer; }
    TzvlTimer* ResetTimer() const { return FResetTimer; }
    TzvlWidget* HoverWidget() const { return FHoverWidget.Get(); }
    // Shared by the instances of one look.
    bool PressHold() const;

    // The two parts of the face for the current step.
    TzvlRect FirstPart(std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H) const;
    TzvlRect SecondPart(std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H) const;

private:
    void StepTimerFired();
    void ResetTimerFired();
    void SetPressHold(bool AValue);
    // Pressed or hot: the two parts in their colours; a press starts the hold.
    void PaintParts(TzvlCanvasBase* C, std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H, bool APressed,
                    TzvlColor AEdge);
    void FollowWidget(TzvlCanvasBase* C);
    void RestOnIdle();

    bool FStepRising = false;
    TzvlTimer* FStepTimer = nullptr;
    TzvlTimer* FResetTimer = nullptr;
    std::int32_t FStep = 2;
    TComponentRef<TzvlWidget> FHoverWidget;
};

namespace zvl {

// Registers the extended looks in table order; call it once after the
// toolkit's own styles are registered. A second call does nothing.
void RegisterExtendedStyles();

} // namespace zvl
