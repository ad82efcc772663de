// zvl_widgetsupport: what the standard widgets share. The font a widget
// owns keeps its description even when no font opens (no display), so
// reading FontDesc gives back what was set, and a missing font measures 0.
// The text editors share their character steps.
#pragma once

#include "zvl_base_window.h"
#include "zvl_main_font.h"
#include "zvl_props.h"
#include "zvl_utf8.h"

#include <cstddef>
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

// Byte offset of the boundary after the first N characters of S; the end
// when S has fewer.
inline std::size_t CharByteOffset(const std::string& S, std::int32_t N)
{
    const char* P = S.data();
    const char* End = P + S.size();
    for (; N > 0 && P < End; --N) P += Utf8CharLength(P, End);
    return static_cast<std::size_t>(P - S.data());
}

// One typed character: a printable ASCII byte, or exactly one complete
// multi-byte character.
inline bool IsTypedChar(const std::string& C)
{
    if (C.size() == 1) return C[0] >= 32 && C[0] <= 126;
    return C.size() > 1 && static_cast<std::size_t>(Utf8CharLength(C.data(), C.data() + C.size())) == C.size();
}

} // namespace zvl
