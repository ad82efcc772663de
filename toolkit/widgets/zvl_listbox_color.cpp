/*
 * Implements the colour list box: its row list, its palettes and its painting. Data flows from
 * constant name-value tables through PaletteColors and LoadPalette into a TColorItemList the box
 * owns, and PaintItem draws from that list. The list reports back through two hooks: OnChanging,
 * run before rows are removed, lets the box save the focus row's colour, and OnChanged lets it
 * pull the focus back into range and refresh. GetColor and SetColor treat the focus row as the
 * current colour, with FLastColor as the fallback when no row has the focus.
 */
#include "zvl_listbox_color.h"

#include "zvl_eventrows.h"
#include "zvl_main_canvas.h"
#include "zvl_style.h"
#include "zvl_widgetsupport.h"

#include <algorithm>
#include <utility>

using zvl::TNamedColor;

// The unnamed parameter carries no value; its type alone picks this overload for the palette enum.
const zvl::TEnumInfo& EnumTypeInfo(TzvlColorPalette)
{
    // The names stand in the order of the enumerators, so cpWebColors, value 2, finds its name at
    // position 2. A new enumerator needs its name at the same place.
    static const zvl::TEnumInfo Info("TzvlColorPalette",
                                     {"cpStandardColors", "cpSystemColors", "cpWebColors", "cpUserDefined"});
    return Info;
}

namespace {

// Values are 0xAARRGGBB, as clRed 0xFFFF0000 shows. The order here is the row order. Two colours
// occur twice under different names: clDkGray and clGray, clLtGray and clSilver. A search by value
// therefore stops at the earlier name.
constexpr TNamedColor StandardColors[] = {
    {"clAqua", 0xFF00FFFF}, {"clBlack", 0xFF000000}, {"clBlue", 0xFF0000FF}, {"clCream", 0xFFFFFBF0},
    {"clDkGray", 0xFF808080}, {"clFuchsia", 0xFFFF00FF}, {"clGray", 0xFF808080}, {"clGreen", 0xFF008000},
    {"clLime", 0xFF00FF00}, {"clLtGray", 0xFFC0C0C0}, {"clMaroon", 0xFF800000}, {"clNavy", 0xFF000080},
    {"clOlive", 0xFF808000}, {"clPurple", 0xFF800080}, {"clRed", 0xFFFF0000}, {"clSilver", 0xFFC0C0C0},
    {"clTeal", 0xFF008080}, {"clWhite", 0xFFFFFFFF}, {"clYellow", 0xFFFFFF00}, {"clMoneyGreen", 0xFFC0DCC0},
    {"clSkyBlue", 0xFFA6CAF0}, {"clMedGray", 0xFFA0A0A4},
};

// The toolkit's named colours, unresolved, so the swatches follow the style.
constexpr TNamedColor SystemColors[] = {
    {"clWindowBackground", clWindowBackground}, {"clBoxColor", clBoxColor}, {"clButtonFace", clButtonFace},
    {"clShadow1", clShadow1}, {"clShadow2", clShadow2}, {"clHilite1", clHilite1}, {"clHilite2", clHilite2},
    {"clText1", clText1}, {"clText2", clText2}, {"clText3", clText3}, {"clText4", clText4},
    {"clSelection", clSelection}, {"clSelectionText", clSelectionText}, {"clInactiveSel", clInactiveSel},
    {"clInactiveSelText", clInactiveSelText}, {"clScrollBar", clScrollBar}, {"clListBox", clListBox},
    {"clGridLines", clGridLines}, {"clGridHeader", clGridHeader}, {"clWidgetFrame", clWidgetFrame},
    {"clInactiveWgFrame", clInactiveWgFrame}, {"clTextCursor", clTextCursor}, {"clChoiceListBox", clChoiceListBox},
    {"clUnset", clUnset}, {"clMenuText", clMenuText}, {"clMenuDisabled", clMenuDisabled},
    {"clGridSelection", clGridSelection}, {"clGridSelectionText", clGridSelectionText},
    {"clGridInactiveSel", clGridInactiveSel}, {"clGridInactiveSelText", clGridInactiveSelText},
};

// The colour keywords of the web without their "grey" spellings, sky blue
// renamed so as not to clash with the standard palette's, and one pale blue
// of our own.
constexpr TNamedColor WebColors[] = {
    {"clAliceBlue", 0xFFF0F8FF}, {"clAntiqueWhite", 0xFFFAEBD7}, {"clAqua", 0xFF00FFFF},
    {"clAquamarine", 0xFF7FFFD4}, {"clAzure", 0xFFF0FFFF}, {"clBeige", 0xFFF5F5DC}, {"clBisque", 0xFFFFE4C4},
    {"clBlack", 0xFF000000}, {"clBlanchedAlmond", 0xFFFFEBCD}, {"clBlue", 0xFF0000FF}, {"clBlueViolet", 0xFF8A2BE2},
    {"clBrown", 0xFFA52A2A}, {"clBurlyWood", 0xFFDEB887}, {"clCadetBlue", 0xFF5F9EA0}, {"clChartreuse", 0xFF7FFF00},
    {"clChocolate", 0xFFD2691E}, {"clCoral", 0xFFFF7F50}, {"clCornflowerBlue", 0xFF6495ED},
    {"clCornsilk", 0xFFFFF8DC}, {"clCrimson", 0xFFDC143C}, {"clCyan", 0xFF00FFFF}, {"clDarkBlue", 0xFF00008B},
    {"clDarkCyan", 0xFF008B8B}, {"clDarkGoldenrod", 0xFFB8860B}, {"clDarkGray", 0xFFA9A9A9},
    {"clDarkGreen", 0xFF006400}, {"clDarkKhaki", 0xFFBDB76B}, {"clDarkMagenta", 0xFF8B008B},
    {"clDarkOliveGreen", 0xFF556B2F}, {"clDarkOrange", 0xFFFF8C00}, {"clDarkOrchid", 0xFF9932CC},
    {"clDarkRed", 0xFF8B0000}, {"clDarkSalmon", 0xFFE9967A}, {"clDarkSeaGreen", 0xFF8FBC8F},
    {"clDarkSlateBlue", 0xFF483D8B}, {"clDarkSlateGray", 0xFF2F4F4F}, {"clDarkTurquoise", 0xFF00CED1},
    {"clDarkViolet", 0xFF9400D3}, {"clDeepPink", 0xFFFF1493}, {"clDeepSkyBlue", 0xFF00BFFF},
    {"clDimGray", 0xFF696969}, {"clDodgerBlue", 0xFF1E90FF}, {"clFireBrick", 0xFFB22222},
    {"clFloralWhite", 0xFFFFFAF0}, {"clForestGreen", 0xFF228B22}, {"clFuchsia", 0xFFFF00FF},
    {"clGainsboro", 0xFFDCDCDC}, {"clGhostWhite", 0xFFF8F8FF}, {"clGold", 0xFFFFD700}, {"clGoldenrod", 0xFFDAA520},
    {"clGray", 0xFF808080}, {"clGreen", 0xFF008000}, {"clGreenYellow", 0xFFADFF2F}, {"clHoneydew", 0xFFF0FFF0},
    {"clHotPink", 0xFFFF69B4}, {"clIndianRed", 0xFFCD5C5C}, {"clIndigo", 0xFF4B0082}, {"clIvory", 0xFFFFFFF0},
    {"clKhaki", 0xFFF0E68C}, {"clLavender", 0xFFE6E6FA}, {"clLavenderBlush", 0xFFFFF0F5},
    {"clLawnGreen", 0xFF7CFC00}, {"clLemonChiffon", 0xFFFFFACD}, {"clLightBlue", 0xFFADD8E6},
    {"clLightCoral", 0xFFF08080}, {"clLightCyan", 0xFFE0FFFF}, {"clLightGoldenrodYellow", 0xFFFAFAD2},
    {"clLightGreen", 0xFF90EE90}, {"clLightGray", 0xFFD3D3D3}, {"clLightPink", 0xFFFFB6C1},
    {"clLightSalmon", 0xFFFFA07A}, {"clLightSeaGreen", 0xFF20B2AA}, {"clLightSkyBlue", 0xFF87CEFA},
    {"clLightSlateGray", 0xFF778899}, {"clLightSteelBlue", 0xFFB0C4DE}, {"clLightYellow", 0xFFFFFFE0},
    {"clLime", 0xFF00FF00}, {"clLimeGreen", 0xFF32CD32}, {"clLinen", 0xFFFAF0E6}, {"clMagenta", 0xFFFF00FF},
    {"clMaroon", 0xFF800000}, {"clMediumAquamarine", 0xFF66CDAA}, {"clMediumBlue", 0xFF0000CD},
    {"clMediumOrchid", 0xFFBA55D3}, {"clMediumPurple", 0xFF9370DB}, {"clMediumSeaGreen", 0xFF3CB371},
    {"clMediumSlateBlue", 0xFF7B68EE}, {"clMediumSpringGreen", 0xFF00FA9A}, {"clMediumTurquoise", 0xFF48D1CC},
    {"clMediumVioletRed", 0xFFC71585}, {"clMidnightBlue", 0xFF191970}, {"clMintCream", 0xFFF5FFFA},
    {"clMistyRose", 0xFFFFE4E1}, {"clMoccasin", 0xFFFFE4B5}, {"clNavajoWhite", 0xFFFFDEAD}, {"clNavy", 0xFF000080},
    {"clOldLace", 0xFFFDF5E6}, {"clOlive", 0xFF808000}, {"clOliveDrab", 0xFF6B8E23}, {"clOrange", 0xFFFFA500},
    {"clOrangeRed", 0xFFFF4500}, {"clOrchid", 0xFFDA70D6}, {"clPaleGoldenrod", 0xFFEEE8AA},
    {"clPaleGreen", 0xFF98FB98}, {"clPaleTurquoise", 0xFFAFEEEE}, {"clPaleVioletRed", 0xFFDB7093},
    {"clPaleBlue", 0xFFE9F5FE}, {"clPapayaWhip", 0xFFFFEFD5}, {"clPeachPuff", 0xFFFFDAB9}, {"clPeru", 0xFFCD853F},
    {"clPink", 0xFFFFC0CB}, {"clPlum", 0xFFDDA0DD}, {"clPowderBlue", 0xFFB0E0E6}, {"clPurple", 0xFF800080},
    {"clRed", 0xFFFF0000}, {"clRosyBrown", 0xFFBC8F8F}, {"clRoyalBlue", 0xFF4169E1}, {"clSaddleBrown", 0xFF8B4513},
    {"clSalmon", 0xFFFA8072}, {"clSandyBrown", 0xFFF4A460}, {"clSeaGreen", 0xFF2E8B57}, {"clSeashell", 0xFFFFF5EE},
    {"clSienna", 0xFFA0522D}, {"clSilver", 0xFFC0C0C0}, {"clSkyBlue2", 0xFF87CEEB}, {"clSlateBlue", 0xFF6A5ACD},
    {"clSlateGray", 0xFF708090}, {"clSnow", 0xFFFFFAFA}, {"clSpringGreen", 0xFF00FF7F}, {"clSteelBlue", 0xFF4682B4},
    {"clTan", 0xFFD2B48C}, {"clTeal", 0xFF008080}, {"clThistle", 0xFFD8BFD8}, {"clTomato", 0xFFFF6347},
    {"clTurquoise", 0xFF40E0D0}, {"clViolet", 0xFFEE82EE}, {"clWheat", 0xFFF5DEB3}, {"clWhite", 0xFFFFFFFF},
    {"clWhiteSmoke", 0xFFF5F5F5}, {"clYellow", 0xFFFFFF00}, {"clYellowGreen", 0xFF9ACD32},
};

} // namespace

namespace zvl {

// The spans point at constant tables that live as long as the program, so callers may keep them.
// Adding a palette needs a case here, or it loads no rows.
std::span<const TNamedColor> PaletteColors(TzvlColorPalette APalette)
{
    switch (APalette) {
    case cpStandardColors: return StandardColors;
    case cpSystemColors: return SystemColors;
    case cpWebColors: return WebColors;
    case cpUserDefined: break;
    }
    // Reached for cpUserDefined and for a value outside the enum: no rows, which leaves the
    // program to add its own.
    return {};
}

// Frees the items without running either hook, so the owner hears nothing while the list is being
// destroyed.
TColorItemList::~TColorItemList()
{
    for (TColorItem* I : FItems) Free(I);
}

// With 22 rows the valid indexes are 0 to 21; -1 and 22 raise. Callers run this before touching
// FItems, so a bad index leaves the list as it was.
void TColorItemList::CheckIndex(int Index) const
{
    if (Index < 0 || Index >= Count()) throw EListError("List index (" + std::to_string(Index) + ") out of bounds");
}

void TColorItemList::Changed() const
{
    if (OnChanged) OnChanged();
}

TColorItem* TColorItemList::Items(int Index) const
{
    CheckIndex(Index);
    return FItems[static_cast<std::size_t>(Index)];
}

// The list frees the item later, so it must not be null, sit in the list already or belong to
// another owner. Returns the new row's index, which is the last one.
int TColorItemList::Add(TColorItem* AItem)
{
    FItems.push_back(AItem);
    Changed();
    return Count() - 1;
}

int TColorItemList::Add(const std::string& AName, TzvlColor AValue) { return Add(New<TColorItem>(AName, AValue)); }

// Removes and frees one row; a pointer to its item is dangling afterwards.
void TColorItemList::Delete(int Index)
{
    CheckIndex(Index);
    // Must come before the erase: the box's handler looks up the focus row's colour, and after the
    // erase that index could name a different row.
    if (OnChanging) OnChanging();
    TColorItem* I = FItems[static_cast<std::size_t>(Index)];
    FItems.erase(FItems.begin() + Index);
    // Freed before OnChanged runs, so the handler meets a list whose count and rows are already
    // final.
    Free(I);
    Changed();
}

// Swaps the pointers, not the contents, so an item pointer held elsewhere still refers to the same
// colour. No row leaves the list, hence no OnChanging.
void TColorItemList::Exchange(int Index1, int Index2)
{
    CheckIndex(Index1);
    CheckIndex(Index2);
    std::swap(FItems[static_cast<std::size_t>(Index1)], FItems[static_cast<std::size_t>(Index2)]);
    Changed();
}

void TColorItemList::Clear()
{
    // Clearing an empty list runs neither hook, which spares the box a needless refresh.
    if (FItems.empty()) return;
    if (OnChanging) OnChanging();
    for (TColorItem* I : FItems) Free(I);
    FItems.clear();
    Changed();
}

// Linear search on the full 32-bit value, alpha included. The first match wins: in the standard
// palette 0xFF808080 gives row 4, clDkGray, and not row 6, clGray.
int TColorItemList::IndexOfColor(TzvlColor AColor) const
{
    for (int I = 0; I < Count(); ++I)
        if (FItems[static_cast<std::size_t>(I)]->ColorValue == AColor) return I;
    return -1;
}

} // namespace zvl

// Creates the list, hooks it up and only then loads the palette, because LoadPalette takes
// OnChanged out of the list and puts the same handler back at its end.
TzvlBaseColorListBox::TzvlBaseColorListBox(TComponent* AOwner) : TzvlBaseListBox(AOwner)
{
    FItems = New<zvl::TColorItemList>();
    FItems->OnChanging = [this] { RememberColor(); };
    FItems->OnChanged = [this] { ItemsChanged(); };
    LoadPalette();
}

TzvlBaseColorListBox::~TzvlBaseColorListBox()
{
    // Both handlers capture this, so they are dropped before the list is freed and the box is
    // gone.
    FItems->OnChanging = nullptr;
    FItems->OnChanged = nullptr;
    FreeAndNil(FItems);
}

// Keeps the focus row's colour for GetColor to fall back on once the rows have gone. Without a
// valid focus row the earlier remembered colour stays.
void TzvlBaseColorListBox::RememberColor()
{
    const std::int32_t F = FocusItem();
    if (F >= 0 && F < FItems->Count()) FLastColor = FItems->Items(F)->ColorValue;
}

// Runs after a row was added, removed or exchanged. Example: with 22 rows and the focus on 21,
// deleting one leaves 21 rows, so the focus moves to 20. An emptied list asks for -1, no focus.
void TzvlBaseColorListBox::ItemsChanged()
{
    // Rows taken away must not leave the focus past the end.
    if (FocusItem() >= FItems->Count()) SetFocusItem(FItems->Count() - 1);
    // The focus is corrected above even without a window; only the scroll bar and the repaint need
    // one.
    if (!HasNativeWindow()) return;
    UpdateScrollBar();
    Redraw();
}

// Replaces the rows by those of FColorPalette and starts again at row 0. For cpUserDefined the
// list ends up empty.
void TzvlBaseColorListBox::LoadPalette()
{
    {
        // One refresh for the whole load, at its end.
        auto Changed = std::exchange(FItems->OnChanged, nullptr);
        // OnChanging is still in place here, so the colour of the old focus row is remembered
        // before the rows are freed.
        FItems->Clear();
        for (const TNamedColor& C : zvl::PaletteColors(FColorPalette)) FItems->Add(C.Name, C.Value);
        // From here on single changes by the program refresh the box again.
        FItems->OnChanged = std::move(Changed);
    }
    // The focus still holds its old row number, since ItemsChanged was switched off during the
    // load. Row 100 of the web colours, for example, would lie beyond the 22 standard ones.
    SetFocusItem(0);
    FollowFocus();
    UpdateScrollBar();
}

// Setting the palette already in force does nothing, so rows the program has added or removed
// stay. A real change discards them.
void TzvlBaseColorListBox::SetColorPalette(TzvlColorPalette Value)
{
    if (FColorPalette == Value) return;
    FColorPalette = Value;
    LoadPalette();
    Redraw();
}

void TzvlBaseColorListBox::SetShowColorNames(bool Value) { ChangeAndRedraw(FShowColorNames, Value); }

// Checks the focus against the row count as well as against -1, so an index left over from removed
// rows falls back to FLastColor instead of raising EListError.
TzvlColor TzvlBaseColorListBox::GetColor() const
{
    const std::int32_t F = FocusItem();
    return F >= 0 && F < FItems->Count() ? FItems->Items(F)->ColorValue : FLastColor;
}

void TzvlBaseColorListBox::SetColor(TzvlColor Value)
{
    // Keeps the focus where it is when its row already has the colour. With clGray focused,
    // setting 0xFF808080 does not jump up to clDkGray.
    if (Value == GetColor()) return;
    if (const int Row = FItems->IndexOfColor(Value); Row >= 0) SetFocusItem(Row);
}

// Gives 0 while there is no list, so the count can be asked for before the constructor has created
// it or after the destructor has cleared the pointer.
std::int32_t TzvlBaseColorListBox::GetItemCount() const { return FItems ? FItems->Count() : 0; }

// Needs no repaint of its own: Exchange runs OnChanged, which ends in ItemsChanged.
void TzvlBaseColorListBox::ExchangeItems(std::int32_t Index1, std::int32_t Index2) { FItems->Exchange(Index1, Index2); }

// Draws the swatch 2 pixels in and 4 down from the row's corner, 35 by 10 in size. The name starts
// at Left + 43, which leaves 6 pixels after the swatch.
void TzvlBaseColorListBox::PaintItem(std::int32_t Index, const TzvlRect& R, std::uint32_t)
{
    // Items would raise EListError in the middle of painting; a row outside the list is left blank
    // instead.
    if (Index < 0 || Index >= FItems->Count()) return;
    TzvlCanvasBase* C = GetCanvas();
    const TColorItem* Item = FItems->Items(Index);
    C->SetDrawColor(Item->ColorValue);
    C->FillRect(R.Left + 2, R.Top + 4, FSwatchWidth, FSwatchHeight);
    // The black frame is drawn after the fill and over its edge, so a swatch in the list's own
    // background colour can still be seen.
    C->SetDrawColor(0xFF000000);
    C->FrameRect(R.Left + 2, R.Top + 4, FSwatchWidth, FSwatchHeight);
    if (!FShowColorNames) return;
    // Without a current style there is nothing to draw text with, and the row shows its swatch
    // alone.
    if (TzvlStyle* S = CurrentStyle()) S->PaintCaption(C, R.Left + FSwatchWidth + 8, R.Top + 1, Item->ColorName, Enabled());
}

// The description is built on the first call and shared from then on. The defaults repeat the
// starting values of the fields, such as FShowColorNames true and cpStandardColors, so a changed
// initialiser needs its line here changed too.
const zvl::TClassInfo& TzvlColorListBox::StaticClassInfo()
{
    using T = TzvlColorListBox;
    static const zvl::TClassInfo Info = zvl::Publish<T, TComponent>("TzvlColorListBox", [](auto& P) {
        zvl::PublishHelpProperties(P);
        P.Boolean("AcceptDrops", &T::AcceptDrops, &T::SetAcceptDrops).Default(false);
        P.Enum("Align", &T::Align, &T::SetAlign).Default(alNone);
        P.Boolean("AutoHeight", &T::AutoHeight, &T::SetAutoHeight).Default(false);
        P.Color("BackgroundColor", &T::BackgroundColor, &T::SetBackgroundColor).Default(clListBox);
        P.Color("Color", &T::GetColor, &T::SetColor);
        P.Enum("ColorPalette", &T::ColorPalette, &T::SetColorPalette).Default(cpStandardColors);
        P.Boolean("DragToReorder", &T::DragToReorder, &T::SetDragToReorder).Default(false);
        P.Boolean("Enabled", &T::Enabled, &T::SetEnabled).Default(true);
        P.Integer("FocusItem", "LongInt", &T::FocusItem, &T::SetFocusItem);
        P.String("FontDesc", "AnsiString", &T::FontDesc, &T::SetFontDesc);
        P.String("Hint", "TzvlString", &T::GetHint, &T::SetHint);
        P.Boolean("HotTrack", &T::HotTrack, &T::SetHotTrack).Default(false);
        // Published with a getter and no setter: the box owns this list, and its hooks are tied to
        // it.
        P.Object("Items", "TList", &T::Items);
        P.Boolean("ParentShowHint", &T::ParentShowHint, &T::SetParentShowHint).Default(true);
        P.Boolean("PopupFrame", &T::PopupFrame, &T::SetPopupFrame).Default(false);
        P.Integer("ScrollBarPage", "LongInt", &T::ScrollBarPage, &T::SetScrollBarPage);
        P.Integer("ScrollBarWidth", "LongInt", &T::ScrollBarWidth, &T::SetScrollBarWidth);
        P.Boolean("ShowColorNames", &T::ShowColorNames, &T::SetShowColorNames).Default(true);
        P.Boolean("ShowHint", &T::ShowHint, &T::SetShowHint).Stored(&T::ShowHintStored);
        P.Integer("TabOrder", "LongInt", &T::TabOrder, &T::SetTabOrder);
        P.Color("TextColor", &T::TextColor, &T::SetTextColor).Default(clText1);
        zvl::PublishDragEvents(P);
        P.Event("OnShowHint", "THintEvent", &T::OnShowHint);
    });
    return Info;
}
