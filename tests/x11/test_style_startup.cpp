// The style the application starts with: the "style" parameter when it
// names a registered style, "auto" otherwise; the style's fonts and the
// font aliases it defines.
#include <gtest/gtest.h>

#include "rtl_classes.h"
#include "rtl_fileutils.h"
#include "zvl_cmdlineparams.h"
#include "zvl_main.h"
#include "zvl_main_font.h"
#include "zvl_style.h"
#include "zvl_stylemanager.h"
#include "zvl_xvfb.h"

#include <memory>
#include <string>
#include <vector>

ZVL_USE_XVFB();

namespace {

void StartWith(std::vector<const char*> Args)
{
    Args.insert(Args.begin(), "test_style_startup");
    zvl::SetProgramArguments(static_cast<int>(Args.size()), Args.data());
    zvl::FreeCommandLineParams();
    zvlApplication()->Initialize();
}

} // namespace

TEST(StyleStartup, TheStyleParameterChoosesTheStyleAndAnUnknownOneGivesAuto)
{
    struct {
        std::vector<const char*> Args;
        const char* Class;
        TzvlColor Text;
    } Cases[] = {
        {{"-style", "Carbon"}, "TzvlCarbonStyle", 0xFFC0C0C0},
        {{"-style", "plastic light gray"}, "TzvlPlasticLightGrayStyle", 0xFF373737},
        {{"-style", "Bogus"}, "TzvlWin2000Style", 0xFF000000},
        {{}, "TzvlWin2000Style", 0xFF000000},
    };
    for (const auto& C : Cases) {
        StartWith(C.Args);
        ASSERT_NE(CurrentStyle(), nullptr);
        EXPECT_EQ(CurrentStyle(), GetStyleManager()->ActiveStyle());
        EXPECT_EQ(CurrentStyle()->ClassName(), C.Class);
        EXPECT_EQ(ResolveColor(clText1), C.Text) << C.Class;
        zvl::DoneMainUnit();
        EXPECT_EQ(CurrentStyle(), nullptr) << "the application takes its style along";
    }
}

TEST(StyleStartup, TheStyleDefinesTheAliasesAndOpensItsFontsByTheirFullDescriptions)
{
    StartWith({});
    const std::unique_ptr<TStringList> Aliases(ListFontAliases());
    ASSERT_TRUE(Aliases);
    const std::vector<std::string> Want = {
        "#Label1=Liberation Sans-10:antialias=true",
        "#Label2=Liberation Sans-10:antialias=true:bold",
        "#Edit1=Liberation Sans-10:antialias=true",
        "#Edit2=Courier New-10",
        "#List=Liberation Sans-10:antialias=true",
        "#Grid=Liberation Sans-9",
        "#GridHeader=Liberation Sans-9:bold",
        "#Menu=Liberation Sans-10:antialias=true",
        "#MenuAccel=Liberation Sans-10:antialias=true:underline",
        "#MenuDisabled=Liberation Sans-10:antialias=true",
    };
    std::vector<std::string> Got;
    for (int I = 0; I < Aliases->Count(); ++I) Got.push_back(Aliases->Get(I));
    EXPECT_EQ(Got, Want);

    TzvlStyle* S = CurrentStyle();
    ASSERT_TRUE(S->NormalFont() && S->MonoFont() && S->MenuHotkeyFont() && S->MenuGreyFont() && S->MenuTextFont());
    EXPECT_EQ(S->NormalFont()->FontDesc(), "Liberation Sans-10:antialias=true");
    EXPECT_EQ(S->MonoFont()->FontDesc(), "Courier New-10");
    EXPECT_EQ(S->MenuHotkeyFont()->FontDesc(), "Liberation Sans-10:antialias=true:underline");
    EXPECT_EQ(S->MenuGreyFont()->FontDesc(), "Liberation Sans-10:antialias=true");
    EXPECT_EQ(S->MenuTextFont()->FontDesc(), "Liberation Sans-10:antialias=true");

    // A new style defines the same aliases again instead of adding more.
    DefineFontAlias("label1", "Liberation Sans-12");
    ASSERT_TRUE(GetStyleManager()->SelectStyle("Motif"));
    const std::unique_ptr<TStringList> Again(ListFontAliases());
    ASSERT_TRUE(Again);
    EXPECT_EQ(Again->Count(), 10);
    EXPECT_EQ(Again->Get(0), Want[0]);
    zvl::DoneMainUnit();
}
