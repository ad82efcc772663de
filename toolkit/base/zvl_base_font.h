// zvl_base_font: fonts as the toolkit sees them, whatever draws the glyphs.
// A font is the description it was asked for (fontconfig name syntax, or
// "#" and an alias name) and a resource it shares with every other font of
// the same resolved description; the resource measures text, and its back
// end holds the real open font.
#pragma once

#include "rtl_object.h"

#include <cstdint>
#include <string>

// The descriptions the aliases are built from.
inline constexpr char BaseFontDesc[] = "Liberation Sans-10:antialias=true";
inline constexpr char BaseSansFont[] = "Liberation Sans";
inline constexpr char BaseFixedFontDesc[] = "Courier New-10";

class TzvlFontResourceBase : public TObject {
public:
    virtual std::int32_t GetAscender() = 0;
    virtual std::int32_t GetDescender() = 0;
    virtual std::int32_t GetLineHeight() = 0;
    // Advance width in pixels of UTF-8 text.
    virtual std::int32_t MeasureText(const std::string& AText) = 0;
};

class TzvlFontBase : public TObject {
public:
    // The description as requested, "#" alias form included.
    const std::string& FontDesc() const { return FFontDesc; }
    // Shared, not owned; null only for a font made without one.
    TzvlFontResourceBase* FontRes() const { return FFontRes; }

    // Judged from the description alone: "mono", "courier" or "fixed" in any
    // case. A font asked for through an alias is judged by the alias text.
    virtual bool IsMonospaced() const;

    // "UNDERLINE" in any case in the description: text drawn in it is underlined.
    bool Underlined() const { return FUnderlined; }

    // 0 for an empty text.
    std::int32_t MeasureText(const std::string& AText) const;
    std::int32_t GetDescender() const;
    std::int32_t GetLineHeight() const;

protected:
    TzvlFontBase(const std::string& AFontDesc, TzvlFontResourceBase* AFontRes);

private:
    std::string FFontDesc;
    TzvlFontResourceBase* FFontRes = nullptr;
    bool FUnderlined = false;
};
