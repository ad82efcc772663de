// The colour list box without a window system: the three built-in palettes,
// Color read and written through the focus row, palette switches, rows a
// program adds itself, and the published table.
#include "../core/zvl_widgettest.h"
#include "rtl_sysutils.h"
#include "zvl_listbox_color.h"
#include "zvl_props.h"
#include "zvl_proptest.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

ZVL_NO_DISPLAY();

namespace {

struct TPaletteCase {
    TzvlColorPalette Palette;
    int Rows;
    // Rows worth pinning down: index, name, value.
    std::vector<std::tuple<int, const char*, TzvlColor>> Samples;
};

TEST(ColorPalettes, HoldTheirRowsInOrder)
{
    const std::vector<TPaletteCase> Cases = {
        {cpStandardColors, 22,
         {{0, "clAqua", 0xFF00FFFF}, {3, "clCream", 0xFFFFFBF0}, {4, "clDkGray", 0xFF808080}, {6, "clGray", 0xFF808080},
          {19, "clMoneyGreen", 0xFFC0DCC0}, {20, "clSkyBlue", 0xFFA6CAF0}, {21, "clMedGray", 0xFFA0A0A4}}},
        {cpSystemColors, 30,
         {{0, "clWindowBackground", clWindowBackground}, {25, "clMenuDisabled", clMenuDisabled},
          {26, "clGridSelection", clGridSelection}, {29, "clGridInactiveSelText", clGridInactiveSelText}}},
        {cpWebColors, 141,
         {{0, "clAliceBlue", 0xFFF0F8FF}, {67, "clLightGreen", 0xFF90EE90}, {68, "clLightGray", 0xFFD3D3D3},
          {105, "clPaleVioletRed", 0xFFDB7093}, {106, "clPaleBlue", 0xFFE9F5FE}, {107, "clPapayaWhip", 0xFFFFEFD5},
          {124, "clSkyBlue2", 0xFF87CEEB}, {140, "clYellowGreen", 0xFF9ACD32}}},
        {cpUserDefined, 0, {}},
    };
    for (const TPaletteCase& C : Cases) {
        SCOPED_TRACE(zvl::GetEnumName(EnumTypeInfo(TzvlColorPalette{}), C.Palette));
        const auto Rows = zvl::PaletteColors(C.Palette);
        ASSERT_EQ(static_cast<int>(Rows.size()), C.Rows);
        for (const auto& [Index, Name, Value] : C.Samples) {
            EXPECT_STREQ(Rows[Index].Name, Name);
            EXPECT_EQ(Rows[Index].Value, Value) << Name;
        }
    }

    // The system rows are the palette entries $01..$1F, all but the hint colour.
    std::vector<TzvlColor> System;
    for (const zvl::TNamedColor& C : zvl::PaletteColors(cpSystemColors)) System.push_back(C.Value);
    std::vector<TzvlColor> Entries;
    for (TzvlColor E = 0x80000001; E <= 0x8000001F; ++E)
        if (E != clHintBackground) Entries.push_back(E);
    EXPECT_EQ(System, Entries);

    // Web rows: opaque, named "cl" and a capital, no name twice, and in
    // alphabetical order once light green and light gray change places and
    // pale blue (not a web keyword) is left out.
    const auto Web = zvl::PaletteColors(cpWebColors);
    std::vector<std::string> Names;
    std::set<std::string> Unique;
    for (const zvl::TNamedColor& C : Web) {
        const std::string N = C.Name;
        EXPECT_EQ(C.Value >> 24, 0xFFu) << N;
        EXPECT_TRUE(N.size() > 2 && N.compare(0, 2, "cl") == 0 && std::isupper(static_cast<unsigned char>(N[2]))) << N;
        EXPECT_TRUE(Unique.insert(LowerCase(N)).second) << N;
        if (N != "clPaleBlue") Names.push_back(LowerCase(N));
    }
    std::swap(Names[67], Names[68]);
    EXPECT_TRUE(std::is_sorted(Names.begin(), Names.end()));
}

class ColorListBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = New<TzvlForm>(nullptr);
        Box = New<TzvlColorListBox>(Form);
        Box->SetPosition(0, 0, 200, 100);
        Box->OnChange = [this](TObject*) { ++Changes; };
    }
    void TearDown() override { Free(Form); }

    std::string NameAt(int Row) const { return Box->Items()->Items(Row)->ColorName; }

    TzvlForm* Form = nullptr;
    TzvlColorListBox* Box = nullptr;
    int Changes = 0;
};

TEST_F(ColorListBoxTest, ColorIsTheFocusRowsColourAndWritingItFindsTheFirstRowOfIt)
{
    EXPECT_EQ(Box->GetItemCount(), 22);
    EXPECT_EQ(Box->FocusItem(), 0);
    EXPECT_EQ(Box->Color(), 0xFF00FFFFu);
    EXPECT_TRUE(Box->ShowColorNames());

    Box->SetColor(0xFF808080);
    EXPECT_EQ(Box->FocusItem(), 4);
    EXPECT_EQ(NameAt(4), "clDkGray");
    EXPECT_EQ(Changes, 1);
    // Its own colour again, and a colour no row has: nothing moves.
    Box->SetColor(0xFF808080);
    Box->SetColor(0x12345678);
    EXPECT_EQ(Box->FocusItem(), 4);
    EXPECT_EQ(Changes, 1);

    // Through the published property, by name.
    zvl::SetOrdProp(Box, "Color", 0xFFFF0000);
    EXPECT_EQ(NameAt(Box->FocusItem()), "clRed");
    EXPECT_EQ(static_cast<TzvlColor>(zvl::GetOrdProp(Box, "color")), 0xFFFF0000u);
}

TEST_F(ColorListBoxTest, SwitchingPalettesReloadsTheRowsAndFocusesTheFirst)
{
    Box->SetFocusItem(15);
    Box->SetColorPalette(cpWebColors);
    EXPECT_EQ(Box->GetItemCount(), 141);
    EXPECT_EQ(Box->FocusItem(), 0);
    EXPECT_EQ(Box->FirstItem(), 0);
    EXPECT_EQ(Box->Color(), 0xFFF0F8FFu);

    Box->SetColorPalette(cpSystemColors);
    EXPECT_EQ(Box->GetItemCount(), 30);
    EXPECT_EQ(Box->Color(), clWindowBackground);

    // Rows exchanged by dragging are put back in order by a reload.
    Box->SetColorPalette(cpStandardColors);
    Box->ExchangeItems(0, 1);
    EXPECT_EQ(NameAt(0), "clBlack");
    Box->SetColorPalette(cpWebColors);
    Box->SetColorPalette(cpStandardColors);
    EXPECT_EQ(NameAt(0), "clAqua");
    EXPECT_EQ(NameAt(1), "clBlack");
}

TEST_F(ColorListBoxTest, WithoutRowsColorGivesTheLastColourShown)
{
    Box->SetColor(0xFF008080);
    Box->SetColorPalette(cpUserDefined);
    EXPECT_EQ(Box->GetItemCount(), 0);
    EXPECT_EQ(Box->FocusItem(), -1);
    EXPECT_EQ(Box->Color(), 0xFF008080u);
    // Writing reads it first, and finds no row.
    Box->SetColor(0xFF000000);
    EXPECT_EQ(Box->Color(), 0xFF008080u);

    // Rows the program adds itself.
    zvl::TColorItemList* Items = Box->Items();
    Items->Add("Sand", 0xFFC2B280);
    Items->Add("Ink", 0xFF1B1B1B);
    Items->Add("Moss", 0xFF8A9A5B);
    Box->SetColor(0xFF8A9A5B);
    EXPECT_EQ(Box->FocusItem(), 2);
    // Taking away the focus row keeps the focus inside the list.
    Items->Delete(2);
    EXPECT_EQ(Box->FocusItem(), 1);
    EXPECT_EQ(Box->Color(), 0xFF1B1B1Bu);
    Items->Clear();
    EXPECT_EQ(Box->FocusItem(), -1);
    EXPECT_EQ(Box->Color(), 0xFF1B1B1Bu);
    EXPECT_THROW(Items->Items(0), EListError);
    EXPECT_THROW(Items->Delete(0), EListError);

    // A box that never had a row reads the first standard colour.
    auto* Fresh = New<TzvlColorListBox>(Form);
    Fresh->SetColorPalette(cpUserDefined);
    EXPECT_EQ(Fresh->Color(), 0xFF00FFFFu);
}

TEST(ColorListBoxTable, PublishesItsList)
{
    proptest::ExpectPublishes(TzvlColorListBox::StaticClassInfo(),
                              {{"AcceptDrops", "Boolean", 0},
                               {"Align", "TAlign", alNone},
                               {"AutoHeight", "Boolean", 0},
                               {"BackgroundColor", "TzvlColor", clListBox},
                               {"Color", "TzvlColor", {}},
                               {"ColorPalette", "TzvlColorPalette", cpStandardColors},
                               {"DragToReorder", "Boolean", 0},
                               {"Enabled", "Boolean", 1},
                               {"FocusItem", "LongInt", {}},
                               {"FontDesc", "AnsiString", {}},
                               {"Hint", "TzvlString", {}},
                               {"HotTrack", "Boolean", 0},
                               {"Items", "TList", {}},
                               {"ParentShowHint", "Boolean", 1},
                               {"PopupFrame", "Boolean", 0},
                               {"ScrollBarPage", "LongInt", {}},
                               {"ScrollBarWidth", "LongInt", {}},
                               {"ShowColorNames", "Boolean", 1},
                               {"ShowHint", "Boolean", {}},
                               {"TabOrder", "LongInt", {}},
                               {"TextColor", "TzvlColor", clText1},
                               {"OnDragEnter", "TzvlDragEnterEvent", {}},
                               {"OnDragLeave", "TNotifyEvent", {}},
                               {"OnDragDrop", "TzvlDragDropEvent", {}},
                               {"OnDragStartDetected", "TNotifyEvent", {}},
                               {"OnShowHint", "THintEvent", {}}});

    auto* Box = New<TzvlColorListBox>(nullptr);
    zvl::SetEnumProp(Box, "ColorPalette", "cpWebColors");
    EXPECT_EQ(Box->GetItemCount(), 141);
    EXPECT_EQ(zvl::GetObjectProp(Box, "Items"), Box->Items());
    Free(Box);
}

} // namespace
