/*
 * Checks the designer's built-in pictures through one shared image registry: which names it holds
 * and in what order, how large each picture is, and which pixels its mask hides. Tables of TWant
 * rows state what is expected, and ExpectRegistered compares a whole table with the registry index
 * by index, so the order of the rows matters. The fixture demands an empty registry before each
 * test and frees it afterwards. Two further tests look below that level: one measures the anchor
 * glyphs pixel by pixel, the other reads the raw BMP bytes and registers nothing itself.
 */
#include "lmx_images.h"

#include "rtl_sysutils.h"
#include "zvl_image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// SX and SY are the expected mask point, a pixel that must come out transparent. They are not
// looked at when Masked is false.
struct TWant {
    const char* Name;
    int W, H;
    bool Masked;
    int SX, SY;
};

// Names, sizes and mask samples, in registration order.
const TWant Designer[] = {
    {"lmx.arrow", 12, 18, true, 0, 0},          {"lmx.label", 18, 14, true, 0, 0},
    {"lmx.edit", 25, 18, true, 0, 0},           {"lmx.memo", 18, 20, true, 0, 0},
    {"lmx.button", 22, 14, true, 0, 0},         {"lmx.checkbox", 15, 15, true, 0, 0},
    {"lmx.listbox", 22, 21, true, 0, 0},        {"lmx.colorlistbox", 21, 21, true, 0, 0},
    {"lmx.combobox", 22, 20, true, 0, 0},       {"lmx.panel", 22, 22, true, 0, 0},
    {"lmx.other", 22, 22, true, 0, 0},          {"lmx.dbgrid", 22, 22, true, 15, 0},
    {"lmx.progressbar", 23, 23, true, 0, 0},    {"lmx.trackbar", 23, 23, true, 0, 0},
    {"lmx.gauge", 23, 23, true, 0, 0},          {"lmx.menubar", 23, 23, true, 0, 0},
    {"lmx.listview", 23, 23, true, 0, 0},       {"lmx.stringgrid", 23, 23, true, 0, 0},
    {"lmx.radiobutton", 23, 23, true, 0, 0},    {"lmx.pagecontrol", 23, 23, true, 0, 0},
    {"lmx.treeview", 23, 23, true, 0, 0},       {"lmx.newform", 16, 16, true, 0, 0},
    {"lmx.combodateedit", 23, 23, true, 0, 0},  {"lmx.bevel", 23, 23, true, 0, 0},
    {"lmx.tabsheet", 23, 23, true, 0, 0},       {"lmx.editinteger", 23, 23, true, 0, 0},
    {"lmx.editfloat", 23, 23, true, 0, 0},      {"lmx.editcurrency", 23, 23, true, 0, 0},
    {"lmx.groupbox", 23, 23, true, 0, 0},       {"lmx.combodatecheckedit", 23, 23, true, 0, 0},
    {"lmx.editfilename", 23, 23, true, 0, 0},   {"lmx.editdirectory", 23, 23, true, 0, 0},
    {"lmx.editfont", 23, 23, true, 0, 0},       {"lmx.editbutton", 23, 23, true, 0, 0},
    {"lmx.colorwheel", 16, 16, true, 0, 0},     {"lmx.valuebar", 16, 16, true, 0, 0},
    {"lmx.splitter", 21, 21, true, 0, 0},       {"lmx.hyperlink", 23, 23, true, 0, 0},
    {"lmx.scrollframe", 22, 22, false, 0, 0},   {"lmx.toggle", 24, 24, true, 0, 0},
    {"lmx.hexview", 24, 24, true, 0, 0},        {"lmx.hexpanel", 24, 24, true, 0, 0},
};

const TWant Anchors[] = {
    {"lmx.anchorleft", 16, 16, true, 0, 0},
    {"lmx.anchorright", 16, 16, true, 0, 0},
    {"lmx.anchortop", 16, 16, true, 0, 0},
    {"lmx.anchorbottom", 16, 16, true, 0, 0},
};

const TWant MainWindow[] = {
    {"lmx.grid", 16, 16, true, 0, 0},
    {"lmx.tofront", 16, 16, true, 0, 0},
    {"lmx.select", 16, 16, true, 0, 0},
    {"lmx.assit", 16, 16, true, 0, 0},
};

const TWant Logo[] = {{"zorvel_logo1", 80, 80, false, 0, 0}};

// The mask holds one bit per pixel, the leftmost pixel in the highest bit: X = 10 reads byte 1 of
// the row with 0x80 >> 2 = 0x20. The image must have mask data, and X and Y must lie inside it.
bool Opaque(const TzvlImageBase& I, int X, int Y)
{
    return I.MaskData()[Y * TzvlImageBase::BitRowBytes(I.Width()) + X / 8] & (0x80 >> (X % 8));
}

class DesignerImages : public ::testing::Test {
protected:
    // Pictures left over from elsewhere would shift the indexes and the count that
    // ExpectRegistered compares.
    void SetUp() override { ASSERT_EQ(ImageRegistry(), nullptr); }
    void TearDown() override
    {
        // Runs after a failed assertion too, so the next test still starts without a registry.
        zvl::FreeImageRegistry();
        EXPECT_EQ(ImageRegistry(), nullptr);
    }

    // Each picture is found under its name in another letter case, with its
    // size; a masked one is transparent at its sample and shows a picture.
    static void ExpectRegistered(const TWant* Begin, const TWant* End)
    {
        TzvlImages* R = ImageRegistry();
        ASSERT_NE(R, nullptr);
        // The exact count catches surplus pictures and also keeps the index given to Names below
        // in range.
        ASSERT_EQ(R->Count(), int(End - Begin));
        for (const TWant* W = Begin; W != End; ++W) {
            SCOPED_TRACE(W->Name);
            // The registry lists names in lower case, while the lookup below asks in upper case.
            EXPECT_EQ(R->Names(int(W - Begin)), LowerCase(W->Name));
            TzvlImage* Img = R->Find(UpperCase(W->Name));
            ASSERT_NE(Img, nullptr);
            EXPECT_EQ(Img->ColorDepth(), 32);
            EXPECT_EQ(Img->Width(), W->W);
            EXPECT_EQ(Img->Height(), W->H);
            ASSERT_EQ(Img->Masked(), W->Masked);
            // An unmasked picture is done here, because Opaque would read mask data.
            if (!W->Masked) continue;
            EXPECT_EQ(Img->MaskPoint(), (TPoint{W->SX, W->SY}));
            EXPECT_FALSE(Opaque(*Img, W->SX, W->SY));
            int Shown = 0;
            for (int Y = 0; Y < W->H; ++Y)
                for (int X = 0; X < W->W; ++X) Shown += Opaque(*Img, X, Y);
            // A 16 by 16 picture must show more than 16 and fewer than 256 pixels, so a mask that
            // hides nearly everything fails.
            EXPECT_GT(Shown, W->W * W->H / 16);
            EXPECT_LT(Shown, W->W * W->H);
        }
    }
};

} // namespace

TEST_F(DesignerImages, PaletteImagesRegisteredInOrderWithTheirSizesAndSamples)
{
    RegisterDesignerImages();
    ExpectRegistered(std::begin(Designer), std::end(Designer));
    // The grid's drum covers the corner, so only the sample at 15,0 gives its background.
    TzvlImage* Grid = ImageRegistry()->Find("lmx.dbgrid");
    EXPECT_TRUE(Opaque(*Grid, 0, 0));
    EXPECT_NE(Grid->GetPixelValue(0, 0), Grid->GetPixelValue(15, 0));
    // Every pixel of the scroll frame is picture.
    TzvlImage* Frame = ImageRegistry()->Find("LMX.SCROLLFRAME");
    EXPECT_EQ(Frame->NativeMask(), nullptr);
    EXPECT_NE(Frame->GetPixelValue(0, 0), 0xFFFF00FFu);
}

TEST_F(DesignerImages, WindowImagesEachRegisteredByTheirOwnOperation)
{
    struct TGroup {
        const char* What;
        void (*Register)();
        const TWant* Begin;
        const TWant* End;
    } Groups[] = {
        {"anchors", RegisterAnchorImages, std::begin(Anchors), std::end(Anchors)},
        {"main window", RegisterMainWindowImages, std::begin(MainWindow), std::end(MainWindow)},
        {"about logo", RegisterAboutLogo, std::begin(Logo), std::end(Logo)},
    };
    // Each group is compared from index 0 with an exact count, so the registry is freed between
    // groups. Otherwise the main window's pictures would start at index 4, behind the anchors.
    for (const TGroup& G : Groups) {
        SCOPED_TRACE(G.What);
        G.Register();
        ExpectRegistered(G.Begin, G.End);
        zvl::FreeImageRegistry();
    }
}

TEST_F(DesignerImages, AnchorGlyphsShowTheRuleOnTheirEdgeAndTwoBarsStandingOnIt)
{
    RegisterAnchorImages();
    const std::uint32_t Magenta = 0xFFFF00FFu;
    for (const char* Edge : {"left", "right", "top", "bottom"}) {
        SCOPED_TRACE(Edge);
        TzvlImage* Img = ImageRegistry()->Find(std::string("lmx.anchor") + Edge);
        ASSERT_NE(Img, nullptr);
        EXPECT_EQ(Img->GetPixelValue(0, 0), Magenta);
        // The first letter is enough to tell the four edges apart, and it selects the mapping
        // below.
        const char E = Edge[0];
        // U counts pixels away from the named edge, V runs along it.
        auto At = [&](int U, int V) {
            // For the right edge, U = 2 and V = 5 give X = 13 and Y = 5. Thanks to this mapping
            // one set of checks serves all four glyphs.
            const int X = E == 'l' ? U : E == 'r' ? 15 - U : V;
            const int Y = E == 't' ? U : E == 'b' ? 15 - U : V;
            return Img->GetPixelValue(X, Y);
        };
        auto Shown = [&](int U, int V) {
            const int X = E == 'l' ? U : E == 'r' ? 15 - U : V;
            const int Y = E == 't' ? U : E == 'b' ? 15 - U : V;
            return Opaque(*Img, X, Y);
        };
        // The rule: the first line with ink, within two pixels of the edge,
        // one grey run along most of it.
        auto HasInk = [&](int U) {
            for (int V = 0; V < 16; ++V)
                if (Shown(U, V)) return true;
            return false;
        };
        // Rule stops at 16 when no line has ink. The assertion then ends the test before Rule is
        // used as a coordinate.
        int Rule = 0;
        while (Rule < 16 && !HasInk(Rule)) ++Rule;
        ASSERT_LE(Rule, 2);
        std::uint32_t Grey = 0;
        int RuleLength = 0;
        for (int V = 0; V < 16; ++V) {
            if (!Shown(Rule, V)) continue;
            // Zero means no colour seen yet: the first shown pixel sets the grey that the others
            // must match.
            if (!Grey) Grey = At(Rule, V);
            EXPECT_EQ(At(Rule, V), Grey) << "rule at " << V;
            ++RuleLength;
        }
        EXPECT_GE(RuleLength, 12);
        // Equal channels make it a grey, and the limits shut out tones close to black or white.
        const std::uint32_t R = (Grey >> 16) & 0xFF, G = (Grey >> 8) & 0xFF, B = Grey & 0xFF;
        EXPECT_TRUE(R == G && G == B && R > 0x40 && R < 0xE0) << std::hex << Grey;
        // One clear pixel, then the bars: runs of one blue, each row across
        // them as long as the bar.
        std::uint32_t Blue = 0;
        std::map<int, int> ThicknessByLength;
        int Previous = 0, Bars = 0;
        for (int V = 0; V < 16; ++V) {
            EXPECT_FALSE(Shown(Rule + 1, V)) << "gap at " << V;
            int Length = 0;
            // Length grows away from the edge until a clear pixel or the end of the image. With
            // Rule at 1, a bar of 9 covers U = 3 to 11.
            while (Rule + 2 + Length < 16 && Shown(Rule + 2 + Length, V)) {
                if (!Blue) Blue = At(Rule + 2, V);
                EXPECT_EQ(At(Rule + 2 + Length, V), Blue);
                ++Length;
            }
            for (int U = Rule + 2 + Length; U < 16; ++U) EXPECT_FALSE(Shown(U, V)) << U << "," << V;
            if (Length) ++ThicknessByLength[Length];
            // A new bar starts where the length changes to another nonzero value. Row lengths 0,
            // 9, 9, 0, 12, 12 would count two bars.
            if (Length && Length != Previous) ++Bars;
            Previous = Length;
        }
        EXPECT_EQ(Bars, 2);
        // One bar is 9 pixels long and the other 12, and each is five rows thick.
        EXPECT_EQ(ThicknessByLength, (std::map<int, int>{{9, 5}, {12, 5}}));
        EXPECT_GT(Blue & 0xFF, (Blue >> 16) & 0xFF) << std::hex << Blue;
    }
}

TEST_F(DesignerImages, DataIsComplete24BitBmp)
{
    // This counter hides the Anchors table inside the test, so the totals below use plain numbers.
    int Anchors = 0;
    for (const zvl::TStdImageSource& S : zvl::DesignerImageSources()) {
        SCOPED_TRACE(S.Name);
        // A BMP file header takes 14 bytes and the common info header 40, so this also covers the
        // fixed offsets read below.
        ASSERT_GE(S.Size, 54u);
        std::uint32_t SizeField;
        std::memcpy(&SizeField, S.Data + 2, 4);
        EXPECT_EQ(SizeField, S.Size);
        EXPECT_EQ(S.Data[0], 'B');
        EXPECT_EQ(S.Data[28], 24);
        if (std::strncmp(S.Name, "lmx.anchor", 10) == 0) {
            // 54 header bytes plus 16 rows of 16 pixels at 3 bytes, which is 768, make 822. A row
            // of 48 bytes needs no padding.
            EXPECT_EQ(S.Size, 822u);
            ++Anchors;
        }
    }
    EXPECT_EQ(Anchors, 4);
    // The sources are the palette's pictures plus four anchors, four main window pictures and the
    // logo.
    EXPECT_EQ(zvl::DesignerImageSources().size(), std::size(Designer) + 4 + 4 + 1);
}
