// zvl_widgetfont: the font a widget owns. The description is kept even when
// no font opens (no display), so reading FontDesc gives back what was set,
// and the metrics of a missing font are 0.
#pragma once

#include "zvl_main_font.h"

#include <cstdint>
#include <string>

namespace zvl {

class TWidgetFont {
public:
    explicit TWidgetFont(const std::string& ADesc) { Assign(ADesc); }
    ~TWidgetFont() { Free(FFont); }
    TWidgetFont(const TWidgetFont&) = delete;
    TWidgetFont& operator=(const TWidgetFont&) = delete;

    // Frees the old font, then acquires one for the description.
    void Assign(const std::string& ADesc)
    {
        Free(FFont);
        FFont = nullptr;
        FDesc = ADesc;
        FFont = AcquireFont(ADesc);
    }
    const std::string& Desc() const { return FDesc; }
    // Null when the font could not be opened.
    TzvlFont* Font() const { return FFont; }
    std::int32_t LineHeight() const { return FFont ? FFont->GetLineHeight() : 0; }
    std::int32_t TextWidth(const std::string& AText) const { return FFont ? FFont->MeasureText(AText) : 0; }

private:
    std::string FDesc;
    TzvlFont* FFont = nullptr;
};

} // namespace zvl
