// The README's "Using the designer" tells a new user how to get the
// stand-alone designer: the settings it names are keys the program reads,
// with values that choose the mode it says, and the shortcuts it promises
// are ones that work with English key names.
#include "app_startup.h"
#include "lmx_settings.h"
#include "zvl_testutil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string Section(const std::string& AText, const std::string& AHeading)
{
    const std::size_t At = AText.find("\n## " + AHeading + "\n");
    if (At == std::string::npos) return {};
    const std::size_t End = AText.find("\n## ", At + 4);
    return AText.substr(At, End == std::string::npos ? std::string::npos : End - At);
}

const lmx::TSettingKey* KeyNamed(const std::string& ASection, const std::string& AKey)
{
    for (const lmx::TSettingKey& K : lmx::SettingKeys())
        if (K.Section == ASection && K.Key == AKey) return &K;
    return nullptr;
}

TEST(Readme, SaysWhichSettingsGiveTheStandAloneDesigner)
{
    const fs::path Readme = fs::path(__FILE__).parent_path().parent_path().parent_path() / "README.md";
    const std::string Text = Section(zvltest::ReadFile(Readme.string()), "Using the designer");
    ASSERT_FALSE(Text.empty()) << "no section \"Using the designer\" in " << Readme;

    // Every Key=value the section names, inline or in the settings block
    // under [Options], is a key of that section the program reads.
    std::map<std::string, std::string> Block;
    const std::size_t Options = Text.find("[Options]\n");
    ASSERT_NE(Options, std::string::npos) << "no [Options] block to copy";
    const std::regex Line(R"(^\s+(\w+)=(\S+)$)");
    std::smatch M;
    std::string Rest = Text.substr(Options + 10);
    for (std::size_t End; !Rest.empty(); Rest = End == std::string::npos ? "" : Rest.substr(End + 1)) {
        End = Rest.find('\n');
        const std::string L = Rest.substr(0, End);
        if (!std::regex_match(L, M, Line)) break;
        Block[M[1]] = M[2];
    }
    EXPECT_EQ(Block.size(), 2u);
    const std::regex Inline(R"(`(\w+)=(\w+)`)");
    int Named = 0;
    for (auto It = std::sregex_iterator(Text.begin(), Text.end(), Inline); It != std::sregex_iterator(); ++It, ++Named)
        EXPECT_NE(KeyNamed("Options", (*It)[1]), nullptr) << (*It)[0];
    EXPECT_GE(Named, 4);
    for (const auto& [K, V] : Block) EXPECT_NE(KeyNamed("Options", K), nullptr) << K;

    // Those values give the stand-alone designer; the defaults the IDE mode.
    ASSERT_TRUE(Block.count("IDE") && Block.count("RunOnlyOnce"));
    EXPECT_FALSE(lmx::IsIDEMode(std::stoi(Block["IDE"]), Block["RunOnlyOnce"] != "0"));
    EXPECT_TRUE(lmx::IsIDEMode(lmx::setting::IDE.IntDefault, lmx::setting::RunOnlyOnce.BoolDefault));
    EXPECT_NE(Text.find("`IDE=" + std::to_string(lmx::setting::IDE.IntDefault) + "`"), std::string::npos);

    // Shift is named Shift: a "Maj" shortcut matches no key here.
    EXPECT_EQ(Text.find("Maj"), std::string::npos);
}

} // namespace
