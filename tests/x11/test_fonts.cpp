// Fonts on the private server: sharing of open fonts through the cache,
// their release, and measuring text with Xft.
#include <gtest/gtest.h>

#include "rtl_classes.h"
#include "zvl_apptest.h"
#include "zvl_main.h"
#include "zvl_style.h"
#include "zvl_stylemanager.h"

#include <string>

ZVL_USE_XVFB();
static ::testing::Environment* const AppEnv = ::testing::AddGlobalTestEnvironment(new apptest::AppEnvironment);

using apptest::App;

namespace {

bool InCache(TzvlFontResource* R)
{
    for (TzvlFontResource* C : zvl::FontCache())
        if (C == R) return true;
    return false;
}

// Without a style: the style's own fonts would hold shares of the base font.
class Fonts : public ::testing::Test {
protected:
    void SetUp() override
    {
        GetStyleManager()->FreeStyleInstance();
        DefineFontAlias("Label1", BaseFontDesc);
    }
    void TearDown() override { SetCurrentStyle(GetStyleManager()->ActiveStyle()); }
};

} // namespace

TEST_F(Fonts, OneResolvedDescriptionSharesOneResource)
{
    const std::size_t Before = zvl::FontCache().size();
    TzvlFont* A = App()->AcquireFont("#Label1");
    TzvlFont* B = App()->AcquireFont("#label1");
    TzvlFont* C = App()->AcquireFont("Liberation Sans-10:antialias=true");
    TzvlFont* Undefined = App()->AcquireFont("#NoSuchAlias");
    ASSERT_TRUE(A && B && C && Undefined);
    TzvlFontResource* R = A->Resource();
    EXPECT_EQ(B->Resource(), R);
    EXPECT_EQ(C->Resource(), R);
    EXPECT_EQ(Undefined->Resource(), R) << "an undefined alias is the base description";
    EXPECT_EQ(R->ShareCount(), 4);
    EXPECT_EQ(R->FontDesc(), "Liberation Sans-10:antialias=true");
    EXPECT_EQ(A->FontDesc(), "#Label1");
    EXPECT_EQ(B->FontDesc(), "#label1");
    EXPECT_EQ(zvl::FontCache().size(), Before + 1);

    // Case matters for the resolved description: another resource.
    TzvlFont* Other = App()->AcquireFont("liberation sans-10:antialias=true");
    ASSERT_NE(Other, nullptr);
    EXPECT_NE(Other->Resource(), R);
    Free(Other);

    Free(A);
    Free(B);
    Free(Undefined);
    EXPECT_EQ(R->ShareCount(), 1);
    EXPECT_TRUE(InCache(R));
    Free(C);
    EXPECT_EQ(zvl::FontCache().size(), Before) << "the last font took its resource along";
    TzvlFont* Again = App()->AcquireFont("#Label1");
    ASSERT_NE(Again, nullptr);
    EXPECT_EQ(Again->Resource()->ShareCount(), 1) << "opened anew";
    Free(Again);
}

TEST_F(Fonts, MetricsComeFromTheOpenFont)
{
    TzvlFont* F = App()->AcquireFont("Liberation Sans-10");
    ASSERT_NE(F, nullptr);
    TzvlFontResource* R = F->Resource();
    EXPECT_GT(R->GetAscender(), 0);
    EXPECT_GT(R->GetDescender(), 0);
    EXPECT_GE(R->GetLineHeight(), R->GetAscender() + R->GetDescender());
    EXPECT_EQ(F->GetLineHeight(), R->GetLineHeight());
    EXPECT_EQ(F->GetDescender(), R->GetDescender());
    EXPECT_EQ(F->MeasureText(""), 0);
    EXPECT_GT(F->MeasureText("i"), 0);
    EXPECT_LT(F->MeasureText("i"), F->MeasureText("W"));
    Free(F);
}

TEST_F(Fonts, LongTextsAreMeasuredWithoutTheSixteenBitLimit)
{
    TzvlFont* F = App()->AcquireFont("DejaVu Sans Mono-12");
    ASSERT_NE(F, nullptr);
    const std::int32_t W = F->MeasureText("W");
    const std::int32_t E = F->MeasureText("\xC3\xA9");  // é, two bytes
    ASSERT_GT(W, 0);
    // Past 32766 / W bytes each character is measured on its own; one query
    // would have wrapped at 32767.
    const int N = 32766 / W + 1000;
    EXPECT_EQ(F->MeasureText(std::string(std::size_t(N), 'W')), N * W);
    std::string Accents;
    for (int I = 0; I < N; ++I) Accents += "\xC3\xA9";
    EXPECT_EQ(F->MeasureText(Accents), N * E);
    // A short text is one query and gives the same sum in a fixed-width font.
    EXPECT_EQ(F->MeasureText("WWW"), 3 * W);
    // Malformed bytes are measured, never read past.
    EXPECT_GE(F->MeasureText(std::string(std::size_t(N), '\xC3')), 0);
    Free(F);
}

TEST_F(Fonts, FamiliesListTheInstalledFonts)
{
    TStringList* L = App()->FontFamilies();
    ASSERT_NE(L, nullptr);
    EXPECT_GE(L->IndexOf("Liberation Sans"), 0);
    Free(L);
}
