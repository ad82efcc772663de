// zvl_label: static text in the widget's own rectangle, aligned in both
// directions, optionally wrapped, optionally sized to the text.
#pragma once

#include "zvl_widget.h"
#include "zvl_widgetsupport.h"

#include <cstdint>
#include <string>

class TzvlCustomLabel : public TzvlWidget {
    using Base = TzvlWidget;

public:
    explicit TzvlCustomLabel(TComponent* AOwner);
    ~TzvlCustomLabel() override;

    const std::string& Text() const { return FText; }
    void SetText(const std::string& Value);
    std::string FontDesc() const { return FFont.Desc(); }
    // Always takes the new font, resizes and repaints.
    void SetFontDesc(const std::string& Value);
    TzvlFont* Font() const { return FFont.Font(); }
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    TLayout Layout() const { return FLayout; }
    void SetLayout(TLayout Value);
    bool WrapText() const { return FWrapText; }
    void SetWrapText(bool Value);
    std::int32_t LineSpace() const { return FLineSpace; }
    void SetLineSpace(std::int32_t Value) { FLineSpace = Value; }
    // Height of the text block the last paint drew.
    std::int32_t TextHeight() const { return FTextHeight; }

    // With AutoSize and without WrapText the label takes the text's width
    // and the font's line height; then geometry and a repaint.
    void ResizeLabel();
    void Paint() override;

private:
    bool FAutoSize = false;
    TAlignment FAlignment = taLeftJustify;
    TLayout FLayout = tlTop;
    bool FWrapText = false;
    std::int32_t FLineSpace = 2;
    std::string FText = "Label";
    zvl::TWidgetFont FFont{"#Label1"};
    std::int32_t FTextHeight = 0;
};

class TzvlLabel : public TzvlCustomLabel, public zvl::IPublished {
public:
    using TzvlCustomLabel::TzvlCustomLabel;
    static const zvl::TClassInfo& StaticClassInfo();
    const zvl::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
};

// A width of 0 makes an auto-sizing label as wide as its text; the height is
// at least the font's line height.
TzvlLabel* CreateLabel(TComponent* AOwner, std::int32_t X, std::int32_t Y, const std::string& AText, std::int32_t W = 0,
                       std::int32_t H = 0, TAlignment AAlignment = taLeftJustify, TLayout ALayout = tlTop,
                       std::int32_t ALineSpace = 2);
