// zvl_colors: the colour value, the process-wide named-colour palette and
// the small conversions built on them. Widgets keep named colours as they
// were given; only drawing resolves them, so a new style recolours every
// widget at its next repaint.
#pragma once

#include <cstdint>

// $AARRGGBB. Top byte $80 with an index 0..255 in the low 24 bits names a
// palette entry; every other value is a direct colour.
using TzvlColor = std::uint32_t;

// The unpacked form for colour arithmetic. Red is the lowest byte when the
// record is read as one 32-bit number.
struct TzvlRGBA {
    std::uint8_t Red = 0;
    std::uint8_t Green = 0;
    std::uint8_t Blue = 0;
    std::uint8_t Alpha = 0;
    bool operator==(const TzvlRGBA&) const = default;
};
static_assert(sizeof(TzvlRGBA) == 4);

constexpr TzvlColor clWindowBackground = 0x80000001;
constexpr TzvlColor clBoxColor = 0x80000002;
constexpr TzvlColor clButtonFace = 0x80000003;
constexpr TzvlColor clShadow1 = 0x80000004;
constexpr TzvlColor clShadow2 = 0x80000005;
constexpr TzvlColor clHilite1 = 0x80000006;
constexpr TzvlColor clHilite2 = 0x80000007;
constexpr TzvlColor clText1 = 0x80000008;
constexpr TzvlColor clText2 = 0x80000009;
constexpr TzvlColor clText3 = 0x8000000A;
constexpr TzvlColor clText4 = 0x8000000B;
constexpr TzvlColor clSelection = 0x8000000C;
constexpr TzvlColor clSelectionText = 0x8000000D;
constexpr TzvlColor clInactiveSel = 0x8000000E;
constexpr TzvlColor clInactiveSelText = 0x8000000F;
constexpr TzvlColor clScrollBar = 0x80000010;
constexpr TzvlColor clListBox = 0x80000011;
constexpr TzvlColor clGridLines = 0x80000012;
constexpr TzvlColor clGridHeader = 0x80000013;
constexpr TzvlColor clWidgetFrame = 0x80000014;
constexpr TzvlColor clInactiveWgFrame = 0x80000015;
constexpr TzvlColor clTextCursor = 0x80000016;
constexpr TzvlColor clChoiceListBox = 0x80000017;
constexpr TzvlColor clUnset = 0x80000018;
constexpr TzvlColor clMenuText = 0x80000019;
constexpr TzvlColor clMenuDisabled = 0x8000001A;
constexpr TzvlColor clHintBackground = 0x8000001B;
constexpr TzvlColor clGridSelection = 0x8000001C;
constexpr TzvlColor clGridSelectionText = 0x8000001D;
constexpr TzvlColor clGridInactiveSel = 0x8000001E;
constexpr TzvlColor clGridInactiveSelText = 0x8000001F;
constexpr TzvlColor clGrabBar = 0x80000020;
constexpr TzvlColor clLinkText = 0x80000021;

// True exactly for $80000000..$800000FF.
bool IsPaletteColor(TzvlColor AColor);
// A named colour gives its palette entry; anything else comes back unchanged.
TzvlColor ResolveColor(TzvlColor AColor);
// Writes palette entry (AColor and $FF) when the top bit of AColor is set.
// Only that bit is tested, so $81000005 writes entry 5 too.
void AssignNamedColor(TzvlColor AColor, TzvlColor AValue);

// Resolves first, then splits into bytes.
TzvlRGBA ColorToRGBA(TzvlColor AColor);
TzvlColor RGBAToColor(const TzvlRGBA& ARGBA);
std::uint8_t RedOf(TzvlColor AColor);
std::uint8_t GreenOf(TzvlColor AColor);
std::uint8_t BlueOf(TzvlColor AColor);
std::uint8_t AlphaOf(TzvlColor AColor);
// Opaque colour from the low byte of each argument.
TzvlColor MakeOpaqueColor(std::uint32_t ARed, std::uint32_t AGreen, std::uint32_t ABlue);

namespace zvl {

// Writes the toolkit's default values into entries $01-$21; the base style
// does this when it is created. Other entries are left alone.
void ResetNamedColorDefaults();

} // namespace zvl
