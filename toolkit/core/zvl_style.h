// zvl_style: the style object. Widgets never draw their own chrome (frames,
// button faces, bevels, focus frames, disabled captions, menu rows, edit and
// combo fields, check marks): they ask CurrentStyle, which draws on the
// canvas they pass, inside their paint pass, in named colours the canvas
// resolves as it draws. Creating a style fills the palette and the font
// aliases and opens the style's five fonts; styles derive from TzvlStyle
// and override what looks different.
#pragma once

#include "rtl_object.h"
#include "rtl_set.h"
#include "zvl_colors.h"
#include "zvl_rect.h"

#include <cstdint>
#include <string>

class TzvlCanvasBase;
class TzvlFont;

// Bit numbers are fixed: 3 and 5 have no member.
enum TzvlButtonLookItem { blEmbedded = 0, blDefault = 1, blPressed = 2, blFocused = 4, blFlat = 6, blHot = 7, blGrey = 8 };
using TzvlButtonLook = TSet<TzvlButtonLookItem>;

enum TzvlMenuRowStateItem { mrsSelected, mrsActive, mrsDivider, mrsEnabled, mrsChecked, mrsSubMenu };
using TzvlMenuRowState = TSet<TzvlMenuRowStateItem>;

enum TzvlArrowHeading { ahUp, ahDown, ahLeft, ahRight };

class TzvlStyle : public TObject {
public:
    // Defines the ten font aliases, writes the default palette $01-$21 and
    // opens the five fonts. Descendants change colours after it has run.
    TzvlStyle();
    // Frees the fonts; CurrentStyle forgets a style that goes away.
    ~TzvlStyle() override;

    // Null while no display gives fonts.
    TzvlFont* NormalFont() const { return FNormalFont; }
    TzvlFont* MonoFont() const { return FMonoFont; }
    TzvlFont* MenuHotkeyFont() const { return FMenuHotkeyFont; }
    TzvlFont* MenuGreyFont() const { return FMenuGreyFont; }
    TzvlFont* MenuTextFont() const { return FMenuTextFont; }

    // The 2-pixel frame of edits, lists, grids and memos; callers fill the
    // inside and keep their content SunkenFrameWidths away from the edge.
    virtual void PaintSunkenFrame(TzvlCanvasBase* ACanvas, std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H);
    void PaintSunkenFrame(TzvlCanvasBase* ACanvas, const TzvlRect& R);
    virtual TRect SunkenFrameWidths();
    virtual void PaintBevel(TzvlCanvasBase* ACanvas, std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H,
                            bool ARaised);
    virtual std::int32_t BevelEdgeWidth();
    // A solid triangle in the canvas's drawing colour, which the caller sets.
    virtual void PaintArrow(TzvlCanvasBase* ACanvas, std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H,
                            TzvlArrowHeading AHeading);
    // One line with its top at Y in the canvas's font; disabled text is engraved.
    virtual void PaintCaption(TzvlCanvasBase* ACanvas, std::int32_t X, std::int32_t Y, const std::string& AText,
                              bool AEnabled);
    virtual void PaintFocusFrame(TzvlCanvasBase* ACanvas, const TzvlRect& R);
    // The face with its border; content goes inside ButtonFaceInsets,
    // shifted by PressedOffset while pressed.
    virtual void PaintButton(TzvlCanvasBase* ACanvas, std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H,
                             TzvlButtonLook ALook);
    void PaintButton(TzvlCanvasBase* ACanvas, const TzvlRect& R, TzvlButtonLook ALook);
    virtual TRect ButtonFaceInsets();
    virtual TPoint PressedOffset();
    // True: buttons repaint on pointer enter and exit and get blHot under it.
    virtual bool ButtonsTrackHover();
    virtual void PaintMenuBar(TzvlCanvasBase* ACanvas, const TzvlRect& R, TzvlColor ABackground);
    // The popup menu sets the row's drawing and text colours first.
    virtual void PaintMenuRow(TzvlCanvasBase* ACanvas, const TzvlRect& R, TzvlMenuRowState AState);
    virtual void PaintMenuEntry(TzvlCanvasBase* ACanvas, const TzvlRect& R, TzvlMenuRowState AState,
                                const std::string& AText);
    virtual void PaintMenuDivider(TzvlCanvasBase* ACanvas, const TzvlRect& R);
    // The check mark (with mrsChecked) at (X, Y) and the sub-menu arrow (with
    // mrsSubMenu) at the row's right end; light on a selected row.
    virtual void PaintMenuGlyphs(TzvlCanvasBase* ACanvas, std::int32_t X, std::int32_t Y, const TzvlRect& R,
                                 TzvlMenuRowState AState);
    virtual std::int32_t MenuDividerHeight();
    virtual void PaintEditField(TzvlCanvasBase* ACanvas, const TzvlRect& R, bool AEnabled, bool AReadOnly,
                                TzvlColor AColor);
    // A non-editable combo box's field with its button.
    virtual void PaintDropDownField(TzvlCanvasBase* ACanvas, const TzvlRect& R, bool AEnabled, bool AFocused,
                                    bool AReadOnly, TzvlColor AColor, const TzvlRect& AButton, bool APressed);
    virtual void PaintDropDownButton(TzvlCanvasBase* ACanvas, const TzvlRect& R, bool AEnabled, bool APressed);
    virtual std::int32_t CheckMarkSize();
    // The part (IX, IY) of the check-box strip, one square of CheckMarkSize.
    virtual void PaintCheckMark(TzvlCanvasBase* ACanvas, std::int32_t X, std::int32_t Y, std::int32_t IX,
                                std::int32_t IY);

    // Called as every outermost paint pass starts, before the pass selects
    // NormalFont: a style that changed the palette for one widget's drawing
    // puts it back here.
    virtual void PaintPassStarting() {}

private:
    TzvlFont* FNormalFont = nullptr;
    TzvlFont* FMonoFont = nullptr;
    TzvlFont* FMenuHotkeyFont = nullptr;
    TzvlFont* FMenuGreyFont = nullptr;
    TzvlFont* FMenuTextFont = nullptr;
};

// The style every widget paints with; null before the application chose one.
TzvlStyle* CurrentStyle();
void SetCurrentStyle(TzvlStyle* AStyle);
