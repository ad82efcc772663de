/*
 * Holds the table of looks and enters them in the style manager. For each row a template produces
 * its own argument-free constructor function, and the array of these functions has the same order
 * as the table, so one index joins a name to its constructor. Every style is built from a
 * reference to its table row, and the animated class works out its index from that row's address.
 * The rows must therefore stay in this one array and must not be handed on as copies.
 */
#include "rtl_sysutils.h"
#include "zvl_style_ext.h"
#include "zvl_stylemanager.h"

#include <array>
#include <utility>

namespace {

using F = TExtFace;
using S = TExtSunken;
using Fo = TExtFocus;
using B = TExtMenuBar;
using R = TExtMenuRow;
using D = TExtDropDown;

// Red sits in bits 16 to 23, green in bits 8 to 15 and blue in the lowest eight: Tomato below,
// 0xFFFF6347, is red 255, green 99, blue 71.
constexpr TzvlColor Silver = 0xFFC0C0C0, White = 0xFFFFFFFF, Gray = 0xFF808080;
// FlatMiddle takes the place of White as the idle middle in the three rows whose names end in
// "flat menu"; those rows also keep the inherited menu bar.
constexpr TzvlColor Pale = 0x00EEEEEC, LightGray = 0xFFD3D3D3, FlatMiddle = 0x00E6E6E6;
// These two are the wash colours of the menu bar for the ellipse looks that have their own
// background, and for System Colors Style1. Changing one shifts all those looks together.
constexpr TzvlColor BeigeTop = 0x00F0ECE3, BeigeBottom = 0x00BEB8A4;
// Purple and LightGreen serve both as window background and as idle edge of the face in their
// looks. The red looks split the two roles: Pink is the background and Tomato the idle edge.
constexpr TzvlColor Purple = 0xFFEE82EE, Pink = 0xFFFFC0CB, Tomato = 0xFFFF6347, LightGreen = 0xFF90EE90;
// Both are used as background, idle edge and menu row colour of their looks, and in the chrome
// looks as the bar's edge colour too, so an edit here recolours the whole look.
constexpr TzvlColor LightBlue = 0xFFADD8E6, LightYellow = 0xFFFFFFE0;

// Name, face, face colours, axis, theme, background, hover, sunken frame,
// focus frame, menu bar with its colours, menu row with its colour, drop-down.
constexpr TExtStyleRow Rows[] = {
    {"Anim Round Silver horz", F::AnimPill, {0, 0, White, 0}, gaHorizontal, false, Pale, true, S::ValueBar, Fo::Pill,
     B::Wash, LightGray, clWindowBackground, R::Halves, Silver, D::Silver},
    {"Round Silver Flat horz", F::FlatPill, {0, 0, White, 0}, gaHorizontal, false, Pale, true, S::ValueBar, Fo::Pill,
     B::Wash, LightGray, clWindowBackground, R::Halves, Silver, D::Silver},
    {"Anim Round Silver Flat horz", F::AnimFlatPill, {0, 0, White, 0}, gaHorizontal, false, Pale, true, S::ValueBar,
     Fo::Pill, B::Wash, LightGray, clWindowBackground, R::Halves, Silver, D::Silver},
    {"Anim Chrome Silver vert", F::AnimChrome, {0, 0, White, 0}, gaVertical, false, LightGray, true, S::ValueBar,
     Fo::Base, B::ChromeHalves, Silver, 0, R::Halves, Silver, D::Base},
    {"Anim Chrome Silver vert flat menu", F::AnimChrome, {0, 0, FlatMiddle, 0}, gaVertical, false, LightGray, true,
     S::ValueBar, Fo::Base, B::Base, 0, 0, R::Halves, Silver, D::Base},
    {"Anim Chrome Silver horz", F::AnimChrome, {0, 0, White, 0}, gaHorizontal, false, LightGray, true, S::ValueBar,
     Fo::Base, B::ChromeHalves, Silver, 0, R::Halves, Silver, D::Base},
    {"Anim Chrome Silver horz flat menu", F::AnimChrome, {0, 0, FlatMiddle, 0}, gaHorizontal, false, LightGray, true,
     S::ValueBar, Fo::Base, B::Base, 0, 0, R::Halves, Silver, D::Base},
    {"Anim Ellipse Silver vert", F::AnimEllipse, {0, 0, White, 0}, gaVertical, false, Pale, true, S::ValueBar,
     Fo::Base, B::Wash, BeigeTop, BeigeBottom, R::Halves, Silver, D::Base},
    {"Anim Ellipse Silver horz", F::AnimEllipse, {0, 0, White, 0}, gaHorizontal, false, Pale, true, S::ValueBar,
     Fo::Base, B::Wash, BeigeTop, BeigeBottom, R::Halves, Silver, D::Base},
    {"Hoover System Flat", F::Hover, {}, gaVertical, true, 0, true, S::ValueBar, Fo::Base, B::Base, 0, 0, R::Base, 0,
     D::Base},
    {"Hoover Silver Flat", F::Hover, {}, gaVertical, false, LightGray, true, S::ValueBar, Fo::Base, B::Base, 0, 0,
     R::Halves, Silver, D::Base},
    {"Ellipse silver", F::Ellipse, {clHilite1, Silver, White, 0}, gaVertical, false, Pale, true, S::ValueBar,
     Fo::Base, B::Wash, BeigeTop, BeigeBottom, R::Halves, Silver, D::Base},
    {"Ellipse system", F::Ellipse, {clHilite1, clWindowBackground, White, 0}, gaVertical, true, 0, true, S::ValueBar,
     Fo::Base, B::Base, 0, 0, R::Base, 0, D::Base},
    {"Ellipse gray", F::Ellipse, {Silver, Gray, White, 0}, gaVertical, false, Silver, true, S::ValueBar, Fo::Base,
     B::Wash, BeigeTop, BeigeBottom, R::Halves, Gray, D::Base},
    {"Ellipse purple", F::Ellipse, {0xFFFF00FF, Purple, White, 0}, gaVertical, false, Purple, true, S::ValueBar,
     Fo::Base, B::Wash, BeigeTop, BeigeBottom, R::Halves, Purple, D::Base},
    {"Ellipse red", F::Ellipse, {Pink, Tomato, White, 0}, gaVertical, false, Pink, true, S::ValueBar, Fo::Base,
     B::Wash, BeigeTop, BeigeBottom, R::Halves, Tomato, D::Base},
    {"Ellipse green", F::Ellipse, {0xFF00FF00, LightGreen, White, 0}, gaVertical, false, LightGreen, true,
     S::ValueBar, Fo::Base, B::Wash, BeigeTop, BeigeBottom, R::Halves, LightGreen, D::Base},
    {"Ellipse blue", F::Ellipse, {0xFF0000FF, LightBlue, White, 0}, gaVertical, false, LightBlue, true, S::ValueBar,
     Fo::Base, B::Wash, BeigeTop, BeigeBottom, R::Halves, LightBlue, D::Base},
    {"Ellipse yellow", F::Ellipse, {0xFFFFFF00, LightYellow, White, 0}, gaVertical, false, LightYellow, true,
     S::Plain, Fo::Base, B::Wash, BeigeTop, BeigeBottom, R::Halves, LightYellow, D::Base},
    {"Chrome gray", F::Chrome, {Silver, Gray, White, 0}, gaVertical, false, Silver, true, S::ValueBar, Fo::Green,
     B::ChromeHalves, Gray, 0, R::Halves, Gray, D::Base},
    {"Chrome blue", F::Chrome, {0xFF0000FF, LightBlue, White, 0}, gaVertical, false, LightBlue, true, S::ValueBar,
     Fo::Base, B::ChromeHalves, LightBlue, 0, R::HalvesGreyText, LightBlue, D::Base},
    {"Chrome silver", F::Chrome, {clHilite1, Silver, White, 0}, gaVertical, false, LightGray, true, S::ValueBar,
     Fo::Base, B::ChromeHalves, Silver, 0, R::Halves, Silver, D::Base},
    {"Chrome silver flat menu", F::Chrome, {clHilite1, Silver, FlatMiddle, 0}, gaVertical, false, LightGray, true,
     S::TwoTone, Fo::Base, B::Base, 0, 0, R::Halves, Silver, D::Base},
    {"Chrome system", F::Chrome, {clHilite1, clWindowBackground, White, 0}, gaVertical, true, 0, true, S::ValueBar,
     Fo::Base, B::Base, 0, 0, R::Base, 0, D::Base},
    {"Chrome green", F::Chrome, {0xFF008000, LightGreen, White, 0}, gaVertical, false, LightGreen, true, S::ValueBar,
     Fo::Base, B::ChromeHalves, LightGreen, 0, R::Halves, 0xFF008000, D::Base},
    {"Chrome red", F::Chrome, {0xFFFF0000, Tomato, White, 0}, gaVertical, false, Pink, true, S::ValueBar, Fo::Base,
     B::ChromeHalves, Tomato, 0, R::Halves, 0xFFFF0000, D::Base},
    {"Chrome purple", F::Chrome, {0xFFFF00FF, Purple, White, 0}, gaVertical, false, Purple, true, S::ValueBar,
     Fo::Base, B::ChromeHalves, Purple, 0, R::Halves, Purple, D::Base},
    {"Chrome yellow", F::Chrome, {0xFFFFFF00, LightYellow, White, 0}, gaVertical, false, LightYellow, true,
     S::ValueBar, Fo::Base, B::ChromeHalves, LightYellow, 0, R::Halves, LightYellow, D::Base},
    {"Mint 1", F::Mint, {0x00CCCCCC, 0x00E4E4E4, 0x00FAFAFA, 0x00E2E2E2}, gaVertical, false, Pale, false,
     S::ValueBar, Fo::Base, B::Wash, clGridHeader, clHilite1, R::Mint1, 0, D::Base},
    {"Mint 2", F::Mint, {0x00CCCCCC, 0x00E4E4E4, 0x00FAFAFA, 0x00E2E2E2}, gaVertical, false, Pale, false,
     S::ValueBar, Fo::Base, B::Wash, clGridHeader, clGridHeader, R::Mint2, 0, D::Base},
    {"Mint 3", F::Mint, {0xFF00FF00, 0x00E4E4E4, 0x00FAFAFA, 0xFF8FBC8F}, gaVertical, false, Pale, false,
     S::ValueBar, Fo::Base, B::Wash, clGridHeader, clHilite1, R::Mint3, 0, D::Base},
    {"System Colors", F::Base, {}, gaVertical, true, 0, false, S::Base, Fo::Base, B::Base, 0, 0, R::Base, 0, D::Base},
    {"System Colors Style1", F::Mint, {0x00CCCCCC, 0x00E4E4E4, 0x00FAFAFA, 0x00E2E2E2}, gaVertical, true, 0, false,
     S::ValueBar, Fo::Base, B::Wash, BeigeTop, BeigeBottom, R::Base, 0, D::Base},
    {"System Colors Style2", F::Mint, {0x00CCCCCC, 0x00E4E4E4, 0x00FAFAFA, 0x00E2E2E2}, gaVertical, true, 0, false,
     S::ValueBar, Fo::Base, B::Base, 0, 0, R::Base, 0, D::Base},
};
// The constructor array and the registration loop take their length from here, so a new row needs
// no entry elsewhere besides the count asserted below. The animated style indexes an array of 64
// hold flags by row number, which limits the table to 64 rows.
constexpr std::size_t RowCount = std::size(Rows);
// Adding or dropping a row stops the build until this number is changed as well, so a row can't
// vanish unnoticed.
static_assert(RowCount == 34);

// The style manager keeps a plain constructor function per name.
template <std::size_t I>
TzvlStyle* NewRowStyle()
{
    // The class is chosen during compilation from the row's face: row 0 has AnimPill and becomes a
    // TExtAnimStyle, row 1 has FlatPill and becomes a plain TExtStyle. A new animated face must be
    // added to Animated(), or its rows get the static class, which has no timers.
    if constexpr (Rows[I].Animated()) return New<TExtAnimStyle>(Rows[I]);
    else return New<TExtStyle>(Rows[I]);
}

// The index sequence exists just to be deduced as the pack I, here 0 to 33; the parameter has no
// name because its value is not used.
template <std::size_t... I>
constexpr std::array<TzvlStyleClass, RowCount> MakeConstructors(std::index_sequence<I...>)
{
    // Each index instantiates a separate function with the row built in, which is how a pointer
    // without arguments or captures still knows its look. The expansion keeps the order of the
    // pack, so element 5 builds Rows[5].
    return {&NewRowStyle<I>...};
}

// Being constexpr, the array is complete before any code runs, so registration doesn't depend on
// the initialisation order of other source files.
constexpr std::array<TzvlStyleClass, RowCount> Constructors = MakeConstructors(std::make_index_sequence<RowCount>());

} // namespace

// The span refers to the static table itself, so it stays valid for the whole run, and its data()
// is the base address from which row indexes are computed.
std::span<const TExtStyleRow> ExtendedStyleRows() { return Rows; }

namespace zvl {

void RegisterExtendedStyles()
{
    TzvlStyleManager* M = GetStyleManager();
    // The first row stands for the whole table, since the loop below registers all rows in one go.
    // The comparison ignores case. A style already registered under that name by other code would
    // keep every extended look out.
    for (int I = 0; I < M->MappingCount(); ++I)
        if (SameText(M->Mappings(I)->StyleName, Rows[0].Name)) return;
    // Name and constructor must come from the same index; reordering one array alone would give
    // looks the wrong appearance.
    for (std::size_t I = 0; I < RowCount; ++I) M->RegisterStyle(Rows[I].Name, Constructors[I]);
}

} // namespace zvl
