// zvl_style_plastic: the four "Plastic" looks, one drawing over four colour
// schemes of 23 entries: gradient faces inside a gradient frame, coloured
// corner pixels, and a highlight colour for focus and default buttons.
#pragma once

#include "zvl_style.h"

#include <array>

// 0 face, 1 box, 2 dark, 3 light, 4 text, 5 selection, 6 scroll bar, 7 grid
// lines, 8 highlight, 9 outer corner, 10 inner corner, 11 pressed frame, 12 hot
// frame, 13 normal frame, 14 hot gradient top, 15 hot gradient bottom and
// normal gradient top, 16 and 17 pressed gradient top and bottom, 18 normal
// gradient bottom, 19-22 face corners top-left, top-right, bottom-left,
// bottom-right.
using TzvlPlasticColorScheme = std::array<TzvlColor, 23>;

// Never registered: a variant chooses the scheme.
class TzvlPlasticStyle : public TzvlStyle {
    using Base = TzvlStyle;

public:
    // The scheme is chosen, and the palette written from it, once the final
    // class exists: a descendant that changes colours does so after
    // Base::AfterConstruction.
    void AfterConstruction() override;
    const TzvlPlasticColorScheme& ColorScheme() const { return *FColorScheme; }

    using TzvlStyle::PaintButton;
    using TzvlStyle::PaintSunkenFrame;
    void PaintSunkenFrame(TzvlCanvasBase* ACanvas, std::int32_t X, std::int32_t Y, std::int32_t W,
                          std::int32_t H) override;
    // A pressed button face, raised or not.
    void PaintBevel(TzvlCanvasBase* ACanvas, std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H,
                    bool ARaised) override;
    void PaintArrow(TzvlCanvasBase* ACanvas, std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H,
                    TzvlArrowHeading AHeading) override;
    // Text in clText1 (clText4 disabled), or clHilite2 for a caller that set
    // clShadow1. The text colour is put back afterwards, except for $FF0000FF.
    void PaintCaption(TzvlCanvasBase* ACanvas, std::int32_t X, std::int32_t Y, const std::string& AText,
                      bool AEnabled) override;
    void PaintFocusFrame(TzvlCanvasBase* ACanvas, const TzvlRect& R) override;
    void PaintButton(TzvlCanvasBase* ACanvas, std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H,
                     TzvlButtonLook ALook) override;
    TRect ButtonFaceInsets() override;
    TPoint PressedOffset() override;
    bool ButtonsTrackHover() override;
    void PaintMenuBar(TzvlCanvasBase* ACanvas, const TzvlRect& R, TzvlColor ABackground) override;
    void PaintMenuDivider(TzvlCanvasBase* ACanvas, const TzvlRect& R) override;

protected:
    TzvlPlasticStyle() = default;
    // Points the scheme at the variant's table.
    virtual void SelectColorScheme() = 0;
    void SetColorScheme(const TzvlPlasticColorScheme& AScheme) { FColorScheme = &AScheme; }

private:
    const TzvlPlasticColorScheme* FColorScheme = nullptr;
};

class TzvlPlasticDarkStyle : public TzvlPlasticStyle {
protected:
    void SelectColorScheme() override;
};

class TzvlPlasticDarkGrayStyle : public TzvlPlasticStyle {
protected:
    void SelectColorScheme() override;
};

class TzvlPlasticMediumGrayStyle : public TzvlPlasticStyle {
protected:
    void SelectColorScheme() override;
};

class TzvlPlasticLightGrayStyle : public TzvlPlasticStyle {
protected:
    void SelectColorScheme() override;
};
