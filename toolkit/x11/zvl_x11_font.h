// zvl_x11_font: a font resource opened through Xft on the application's
// display. The Xft font is closed when the resource goes, or earlier, when
// the display is about to close; a resource left without its font measures
// everything as 0 and draws nothing, so a font that outlives the
// application is harmless.
#pragma once

#include "zvl_base_font.h"

#include <functional>
#include <string_view>

class TzvlX11FontResource : public TzvlFontResourceBase {
public:
    // Opens the font by name; without a display, or when Xft gives nothing,
    // the resource has no handle.
    explicit TzvlX11FontResource(const std::string& AFontDesc);
    ~TzvlX11FontResource() override;

    std::int32_t GetAscender() override;
    std::int32_t GetDescender() override;
    std::int32_t GetLineHeight() override;
    std::int32_t MeasureText(const std::string& AText) override;

    // Calls Each with consecutive runs of AText (well-formed UTF-8) and their
    // advances, until it returns false. One run fits one Xft request and one
    // 16-bit advance, however long the text: a whole long line sent at once
    // is refused by the server and ends the program.
    void ForEachRun(std::string_view AText,
                    const std::function<bool(std::string_view Run, std::int32_t Advance)>& Each);

    // True when AText makes one run alone, so it needs no measuring to be drawn.
    bool IsOneRun(std::string_view AText) const;

    // The XftFont*, null when there is none (any more).
    void* Handle() const { return FHandle; }
    // Closes the Xft font now; the resource stays, without a handle.
    void CloseHandle();

private:
    // Characters in one run of this font.
    int RunChars() const;
    // One Xft extents query; the result's advance is 16-bit in the protocol.
    std::int32_t AdvanceOf(const char* AText, int ALength);

    void* FDisplay = nullptr;
    void* FHandle = nullptr;
};

namespace zvl::x11 {
// Closes the Xft font of every resource still alive; the display goes next.
void CloseAllFontHandles();
} // namespace zvl::x11
