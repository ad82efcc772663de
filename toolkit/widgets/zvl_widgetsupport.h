// zvl_widgetsupport: what the standard widgets share. The font a widget
// owns keeps its description even when no font opens (no display), so
// reading FontDesc gives back what was set, and a missing font measures 0.
// The help properties open every widget's published list, right after the
// component's own.
#pragma once

#include "zvl_base_window.h"
#include "zvl_main_font.h"
#include "zvl_props.h"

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

// HelpContext, HelpKeyword and HelpType, which every toolkit component publishes.
template <class T>
void PublishHelpProperties(TPublisher<T>& P)
{
    P.Integer("HelpContext", "THelpContext", &T::HelpContext, &T::SetHelpContext).Default(0);
    P.String("HelpKeyword", "TzvlString", &T::HelpKeyword, &T::SetHelpKeyword);
    P.Enum("HelpType", &T::HelpType, &T::SetHelpType).Default(htKeyword);
}

} // namespace zvl
