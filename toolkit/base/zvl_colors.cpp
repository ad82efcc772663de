/*
 * Holds the process-wide palette and converts between packed colours and separate channels. The
 * channel readers go through ColorToRGBA and so through ResolveColor, which means a named colour
 * yields the bytes of its current palette entry. Entries change through AssignNamedColor, and
 * ResetNamedColorDefaults sends its table the same way; until an entry is written it reads as 0,
 * fully transparent black.
 */
#include "zvl_colors.h"

#include <array>
#include <utility>

namespace {

// Zero-initialised before any code runs; never destroyed.
TzvlColor Palette[256];

// The count is spelled out and must grow with the list. A pair left over would be zero, and
// AssignNamedColor drops it because its top bit is clear.
constexpr std::array<std::pair<TzvlColor, TzvlColor>, 33> NamedColorDefaults{{
    {clWindowBackground, 0xFFD5D2CD},
    {clBoxColor, 0xFFFFFFFF},
    {clButtonFace, 0xFFD5D2CD},
    {clShadow1, 0xFF848284},
    {clShadow2, 0xFF424142},
    {clHilite1, 0xFFE0E0E0},
    {clHilite2, 0xFFFFFFFF},
    {clText1, 0xFF000000},
    {clText2, 0xFF000040},
    {clText3, 0xFF800000},
    {clText4, 0xFF404000},
    {clSelection, 0xFF08246A},
    {clSelectionText, 0xFFFFFFFF},
    {clInactiveSel, 0xFF99A6BF},
    {clInactiveSelText, 0xFF000000},
    {clScrollBar, 0xFFE8E4DB},
    {clListBox, 0xFFFFFFFF},
    {clGridLines, 0xFFA0A0A0},
    {clGridHeader, 0xFFD5D2CD},
    {clWidgetFrame, 0xFF000000},
    {clInactiveWgFrame, 0xFFA0A0A0},
    {clTextCursor, 0xFF000000},
    {clChoiceListBox, 0xFFE8E8E8},
    {clUnset, 0xFF99A6BF},
    {clMenuText, 0xFF000000},
    {clMenuDisabled, 0xFF909090},
    {clHintBackground, 0xFFFFFFBF},
    {clGridSelection, 0xFF08246A},
    {clGridSelectionText, 0xFFFFFFFF},
    {clGridInactiveSel, 0xFF99A6BF},
    {clGridInactiveSelText, 0xFF000000},
    {clGrabBar, 0xFF839EFE},
    {clLinkText, 0xFF0000FF},
}};

} // namespace

bool IsPaletteColor(TzvlColor AColor)
{
    // $80000105 has the right top byte, but $105 exceeds $FF, so it is a direct colour.
    return (AColor & 0xFF000000u) == 0x80000000u && (AColor & 0x00FFFFFFu) <= 0xFF;
}

TzvlColor ResolveColor(TzvlColor AColor)
{
    if (!IsPaletteColor(AColor)) return AColor;
    // One lookup only: an entry that holds a palette name comes back as that name.
    return Palette[AColor & 0xFF];
}

void AssignNamedColor(TzvlColor AColor, TzvlColor AValue)
{
    if ((AColor & 0x80000000u) == 0) return;
    Palette[AColor & 0xFF] = AValue;
}

TzvlRGBA ColorToRGBA(TzvlColor AColor)
{
    TzvlColor C = ResolveColor(AColor);
    return TzvlRGBA{static_cast<std::uint8_t>(C >> 16), static_cast<std::uint8_t>(C >> 8),
                    static_cast<std::uint8_t>(C), static_cast<std::uint8_t>(C >> 24)};
}

TzvlColor RGBAToColor(const TzvlRGBA& ARGBA)
{
    // Widened to unsigned before shifting, so an alpha of $80 or more reaches the top bit without
    // passing through a signed int.
    return (TzvlColor(ARGBA.Alpha) << 24) | (TzvlColor(ARGBA.Red) << 16) | (TzvlColor(ARGBA.Green) << 8) |
           TzvlColor(ARGBA.Blue);
}

std::uint8_t RedOf(TzvlColor AColor) { return ColorToRGBA(AColor).Red; }
std::uint8_t GreenOf(TzvlColor AColor) { return ColorToRGBA(AColor).Green; }
std::uint8_t BlueOf(TzvlColor AColor) { return ColorToRGBA(AColor).Blue; }
std::uint8_t AlphaOf(TzvlColor AColor) { return ColorToRGBA(AColor).Alpha; }

TzvlColor MakeOpaqueColor(std::uint32_t ARed, std::uint32_t AGreen, std::uint32_t ABlue)
{
    // Wraps rather than saturates: 256 counts as 0.
    return 0xFF000000u | ((ARed & 0xFF) << 16) | ((AGreen & 0xFF) << 8) | (ABlue & 0xFF);
}

namespace zvl {

void ResetNamedColorDefaults()
{
    for (const auto& [Named, Value] : NamedColorDefaults) AssignNamedColor(Named, Value);
}

} // namespace zvl
