// The colour list box on the private X server: a named colour chosen with a
// real click and key, its swatch following the palette entry, the swatch's
// frame and the names beside it, and the web palette against the server's
// own colour names.
#include "zvl_colors.h"
#include "zvl_listbox_color.h"
#include "zvl_scrollbar.h"

#include "zvl_displaytest.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>

ZVL_USE_XVFB();
ZVL_USE_APP();

namespace {

using zvltest::WaitFor;

std::uint32_t Rgb(TzvlColor C) { return ResolveColor(C) & 0xFFFFFF; }

class ColorListBoxX11 : public dtest::DisplayTest {
protected:
    void SetUp() override
    {
        zvl::ResetNamedColorDefaults();
        Form = MakeForm(260, 200);
        Box = New<TzvlColorListBox>(Form);
        Box->SetPosition(10, 10, 220, 150);
    }
    void TearDown() override
    {
        dtest::DisplayTest::TearDown();
        zvl::ResetNamedColorDefaults();
    }
    std::int32_t RowTop(int Row) const { return Box->Margin() + (Row - Box->FirstItem()) * Box->GetRowHeight(); }
    // A pixel inside the swatch of a row, and one of its frame.
    TPoint SwatchInside(int Row) const { return {Box->Margin() + 2 + 17, RowTop(Row) + 4 + 5}; }
    TPoint SwatchCorner(int Row) const { return {Box->Margin() + 2, RowTop(Row) + 4}; }

    TzvlForm* Form = nullptr;
    TzvlColorListBox* Box = nullptr;
};

TEST_F(ColorListBoxX11, ANamedColourChosenByClickAndKeyKeepsFollowingItsPaletteEntry)
{
    Box->SetColorPalette(cpSystemColors);
    ShowAndWait(Form);
    const TPoint Row2 = {60, RowTop(2) + Box->GetRowHeight() / 2};
    MovePointer(Box, Row2.X, Row2.Y);
    zvltest::ClickButton(Client.Dpy(), 1);
    ASSERT_TRUE(WaitFor([&] { return Box->Color() == clButtonFace; }, dtest::Pump));
    const TPoint In = SwatchInside(2), Corner = SwatchCorner(2);
    EXPECT_TRUE(WaitForPixel(Box, In.X, In.Y, Rgb(clButtonFace)));
    EXPECT_EQ(Pixel(Box, Corner.X, Corner.Y), 0x000000u);

    // The swatch shows the entry as it is now, not as it was chosen.
    AssignNamedColor(clButtonFace, 0xFF123456);
    Box->Redraw();
    EXPECT_TRUE(WaitForPixel(Box, In.X, In.Y, 0x123456));
    EXPECT_EQ(Box->Color(), clButtonFace);

    Form->FocusNativeWindow();
    zvl::SetKeyboardFocusRoot(Form);
    zvltest::TapKey(Client.Dpy(), XK_Down);
    EXPECT_TRUE(WaitFor([&] { return Box->Color() == clShadow1; }, dtest::Pump));
    const TPoint In3 = SwatchInside(3);
    EXPECT_TRUE(WaitForPixel(Box, In3.X, In3.Y, Rgb(clShadow1)));
}

TEST_F(ColorListBoxX11, SwatchesAreFramedAndNamesCanBeLeftOut)
{
    ShowAndWait(Form);
    const int Row = 5;  // clFuchsia, not the focus row
    const TPoint In = SwatchInside(Row), Corner = SwatchCorner(Row);
    ASSERT_TRUE(WaitForPixel(Box, In.X, In.Y, 0xFF00FF));
    EXPECT_EQ(Pixel(Box, Corner.X, Corner.Y), 0x000000u);
    EXPECT_EQ(Pixel(Box, Corner.X + 34, Corner.Y + 9), 0x000000u);
    EXPECT_EQ(Pixel(Box, Corner.X + 1, Corner.Y + 1), 0xFF00FFu);
    EXPECT_EQ(Pixel(Box, Corner.X + 35, Corner.Y + 5), Rgb(clListBox));

    // The name's area: the row background alone once names are off.
    const std::int32_t X = Box->Margin() + 35 + 8;
    const std::int32_t W = Box->Width() - Box->ScrollBarWidth() - Box->Margin() - X;
    const auto Plain = [&] {
        const auto P = Pixels(Box, X, RowTop(Row), W, Box->GetRowHeight());
        return !P.empty() && std::all_of(P.begin(), P.end(), [](std::uint32_t C) { return C == Rgb(clListBox); });
    };
    EXPECT_FALSE(Plain());
    Box->SetShowColorNames(false);
    EXPECT_TRUE(WaitFor(Plain, dtest::Pump));
}

TEST(WebPalette, AgreesWithTheServersColourNames)
{
    zvltest::XClient Client;
    Display* D = Client.Dpy();
    const Colormap Map = DefaultColormap(D, DefaultScreen(D));
    // The X names that mean other colours than the web keywords do.
    const std::set<std::string> Differ = {"gray", "green", "maroon", "purple"};
    int Compared = 0;
    for (const zvl::TNamedColor& C : zvl::PaletteColors(cpWebColors)) {
        std::string Name = C.Name + 2;
        std::transform(Name.begin(), Name.end(), Name.begin(), [](unsigned char Ch) { return std::tolower(Ch); });
        if (Name == "skyblue2") Name = "skyblue";
        XColor Exact, Screen;
        if (Differ.count(Name) || !XLookupColor(D, Map, Name.c_str(), &Exact, &Screen)) continue;
        const std::uint32_t Server = (Exact.red >> 8) << 16 | (Exact.green >> 8) << 8 | (Exact.blue >> 8);
        EXPECT_EQ(C.Value & 0xFFFFFF, Server) << C.Name;
        ++Compared;
    }
    EXPECT_GE(Compared, 120);
}

} // namespace
