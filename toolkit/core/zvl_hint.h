// zvl_hint: the hint window, a borderless popup form that shows a widget's
// hint text in a black frame and hides itself after a while or when
// clicked, with an optional drop shadow. The application decides when and
// where it appears (zvl_help).
#pragma once

#include "zvl_form.h"
#include "zvl_main_font.h"
#include "zvl_timers.h"

#include <cstdint>
#include <string>

// The grey form behind the hint, offset by its shadow width.
class TzvlHintShadow : public TzvlForm {
    using Base = TzvlForm;

public:
    explicit TzvlHintShadow(TComponent* AOwner);
};

class TzvlHintWindow : public TzvlBaseForm, public zvl::IPublished {
    using Base = TzvlBaseForm;

public:
    explicit TzvlHintWindow(TComponent* AOwner);
    static const zvl::TClassInfo& StaticClassInfo();
    const zvl::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
    void BeforeDestruction() override;

    const std::string& Text() const { return FText; }
    void SetText(const std::string& Value);
    // Reading gives the font's description; writing changes the font.
    std::string FontDesc() const;
    void SetFontDesc(const std::string& Value);
    // Opened when first needed; null when it cannot be (no display).
    TzvlFont* Font() const;
    std::int32_t AutoHideTime() const { return FAutoHideTime; }
    void SetAutoHideTime(std::int32_t Value);
    std::int32_t ShadowWidth() const { return FShadowWidth; }
    void SetShadowWidth(std::int32_t Value) { FShadowWidth = Value; }
    std::int32_t Border() const { return FBorder; }
    void SetBorder(std::int32_t Value) { FBorder = Value; }
    std::int32_t Margin() const { return FMargin; }
    void SetMargin(std::int32_t Value) { FMargin = Value; }
    const TzvlRect& TextRect() const { return FTextRect; }
    TzvlTimer* Timer() const { return FTimer; }
    TzvlHintShadow* Shadow() const { return FShadow.Get(); }

    // Width of a text and height of a line in the hint's font; the
    // application sizes the window from them. Without a font, an average
    // cell of 7 x 16 pixels.
    virtual std::int32_t TextWidth(const std::string& AText) const;
    virtual std::int32_t LineHeight() const;

    virtual void PaintBorder();
    virtual void PaintHintText();
    // Stops the auto-hide timer and hides the hint.
    void AutoHide();

    void Paint() override;
    void ShowTree() override;

private:
    std::string FFontDesc = "#Label1";
    mutable TzvlFont* FFont = nullptr;
    mutable bool FFontTried = false;
    std::int32_t FAutoHideTime = 5000;
    std::int32_t FShadowWidth = 0;
    std::int32_t FBorder = 1;
    std::int32_t FMargin = 3;
    TzvlTimer* FTimer = nullptr;
    TzvlRect FTextRect;
    std::string FText;
    TComponentRef<TzvlHintShadow> FShadow;
};
