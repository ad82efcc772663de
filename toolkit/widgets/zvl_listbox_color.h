// zvl_listbox_color: the colour list box of the list-box unit. Each row is a
// framed colour swatch with, optionally, the colour's name; the rows come
// from one of three built-in palettes (standard, the toolkit's named colours,
// the web colours) or from the program. Color is the focus row's colour.
#pragma once

#include "zvl_listbox.h"
#include "zvl_props.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

enum TzvlColorPalette { cpStandardColors, cpSystemColors, cpWebColors, cpUserDefined };
const zvl::TEnumInfo& EnumTypeInfo(TzvlColorPalette);

class TColorItem : public TObject {
public:
    TColorItem(const std::string& AName, TzvlColor AValue) : ColorName(AName), ColorValue(AValue) {}

    std::string ColorName;
    TzvlColor ColorValue;
};

namespace zvl {

struct TNamedColor {
    const char* Name;
    TzvlColor Value;
};

// The rows a built-in palette loads, in order; none for cpUserDefined.
std::span<const TNamedColor> PaletteColors(TzvlColorPalette APalette);

// The rows of a colour list box; it owns its items. Index errors raise
// EListError. OnChanging runs before rows go, OnChanged after any change.
class TColorItemList : public TObject {
public:
    TColorItemList() = default;
    ~TColorItemList() override;

    int Count() const { return static_cast<int>(FItems.size()); }
    TColorItem* Items(int Index) const;
    TColorItem* operator[](int Index) const { return Items(Index); }
    // Takes the item over.
    int Add(TColorItem* AItem);
    int Add(const std::string& AName, TzvlColor AValue);
    void Delete(int Index);
    void Exchange(int Index1, int Index2);
    void Clear();
    int IndexOfColor(TzvlColor AColor) const;

    std::function<void()> OnChanging;
    std::function<void()> OnChanged;

private:
    void CheckIndex(int Index) const;
    void Changed() const;

    std::vector<TColorItem*> FItems;
};

} // namespace zvl

class TzvlBaseColorListBox : public TzvlBaseListBox {
    using Base = TzvlBaseListBox;

public:
    // The standard palette, row 0 focused.
    explicit TzvlBaseColorListBox(TComponent* AOwner);
    ~TzvlBaseColorListBox() override;

    TzvlColorPalette ColorPalette() const { return FColorPalette; }
    // Reloads the rows (a program's own rows go) and repaints.
    void SetColorPalette(TzvlColorPalette Value);
    bool ShowColorNames() const { return FShowColorNames; }
    void SetShowColorNames(bool Value);
    zvl::TColorItemList* Items() const { return FItems; }
    // The focus row's colour; without one, the colour the box last showed
    // (clAqua before it ever showed one).
    TzvlColor GetColor() const;
    // Focuses the first row of that colour; nothing when no row has it.
    void SetColor(TzvlColor Value);
    TzvlColor Color() const { return GetColor(); }
    std::int32_t SwatchWidth() const { return FSwatchWidth; }
    std::int32_t SwatchHeight() const { return FSwatchHeight; }

    void PaintItem(std::int32_t Index, const TzvlRect& R, std::uint32_t AFlags) override;
    void ExchangeItems(std::int32_t Index1, std::int32_t Index2) override;
    std::int32_t GetItemCount() const override;

private:
    void LoadPalette();
    void RememberColor();
    void ItemsChanged();

    std::int32_t FSwatchWidth = 35;
    std::int32_t FSwatchHeight = 10;
    TzvlColorPalette FColorPalette = cpStandardColors;
    bool FShowColorNames = true;
    zvl::TColorItemList* FItems = nullptr;
    TzvlColor FLastColor = 0xFF00FFFF;
};

class TzvlColorListBox : public TzvlBaseColorListBox, public zvl::IPublished {
public:
    using TzvlBaseColorListBox::TzvlBaseColorListBox;

    static const zvl::TClassInfo& StaticClassInfo();
    const zvl::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
};
