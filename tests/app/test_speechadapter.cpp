// The speech adapter over the real kit with a fake espeak: what each
// operation gives with and without a kit, and the two ways the program
// starts the kit (with the program, and from the Assist button).
#include "app_speechadapter.h"
#include "lyr_config.h"
#include "lyr_engine.h"
#include "lyr_zvl.h"

#include "../core/zvl_widgettest.h"
#include "../speech/lyr_fakespeak.h"

#include <filesystem>
#include <functional>
#include <sys/stat.h>

ZVL_NO_DISPLAY();

namespace {

using lyrtest::FakeEspeak;
using lyrtest::Quoted;
using V = std::vector<std::string>;

class SpeechAdapter : public ::testing::Test {
protected:
    void SetUp() override
    {
        lyr::SetReporter([this](const std::string& T) { Reports.push_back(T); });
    }
    void TearDown() override
    {
        lyrUnload();
        lyr::SetReporter(nullptr);
    }
    // A kit where the program looks for one below its folder setting.
    void MakeKit()
    {
        const std::string B = "lyrit/libfreebsd64/";
        std::filesystem::create_directories(Fake.Dir.File(B));
        Fake.Dir.Write(B + "lyr.ini", "BINESPEAK=espeak\nDIRESPEAKDATA=./\n");
        Fake.Dir.Write(B + "espeak", zvltest::ReadFile(Fake.Program()));
        chmod(Fake.Dir.File(B + "espeak").c_str(), 0755);
    }
    std::string Folder() const { return Fake.Dir.Path(); }
    // A kit the loader finds directly in the folder given with a "/", which
    // has no "lyrit" below it.
    std::string LoadableWithoutLyrit()
    {
        Fake.Dir.Write("lyr.ini", "BINESPEAK=espeak\nDIRESPEAKDATA=./\n");
        lyr::TKitPaths P;
        EXPECT_TRUE(lyr::KitAt(Folder() + "/", false, P));
        return Folder() + "/";
    }
    // The kit's first words, spoken from the kit found below Folder().
    bool SpokeFromKit()
    {
        if (!Fake.WaitRuns(1)) return false;
        return Fake.Runs()[0].Args == V{"--path=" + Folder() + "/lyrit/libfreebsd64/", Quoted("lyr is working...")};
    }

    FakeEspeak Fake;
    V Reports;
    lmx::TSpeechAdapter Kit;
};

TEST_F(SpeechAdapter, WithoutAKitEveryOperationFails)
{
    EXPECT_FALSE(Kit.IsLoaded());
    const std::vector<std::pair<const char*, std::function<int()>>> Ops = {
        {"HookAll", [&] { return Kit.HookAll(); }}, {"UnhookAll", [&] { return Kit.UnhookAll(); }},
        {"Pause", [&] { return Kit.Pause(); }},     {"Resume", [&] { return Kit.Resume(); }},
        {"Stop", [&] { return Kit.Stop(); }},       {"Say", [&] { return Kit.Say("x"); }},
    };
    for (const auto& [Name, Op] : Ops) EXPECT_EQ(Op(), -1) << Name;
    EXPECT_EQ(lyr::LyrEngine(), nullptr);
    EXPECT_EQ(Fake.Runs().size(), 0u);
}

TEST_F(SpeechAdapter, WithAKitTheOperationsReachItAndSucceed)
{
    ASSERT_EQ(lyrLoadPaths(Fake.Program(), "", "", ""), 0);
    ASSERT_TRUE(Fake.WaitRuns(1));
    EXPECT_TRUE(Kit.IsLoaded());
    lyr::TLYR& E = *lyr::LyrEngine();

    EXPECT_EQ(Kit.Pause(), 0);
    EXPECT_TRUE(E.Paused);
    EXPECT_EQ(Kit.Resume(), 0);
    EXPECT_FALSE(E.Paused);
    EXPECT_EQ(Kit.HookAll(), 0);
    EXPECT_FALSE(E.Hooks.empty());
    EXPECT_EQ(Kit.UnhookAll(), 0);
    EXPECT_TRUE(E.Hooks.empty());
    EXPECT_EQ(Kit.Stop(), 0);
    EXPECT_EQ(Kit.Say("hello"), 0);
    ASSERT_TRUE(Fake.WaitRuns(2));
    EXPECT_EQ(Fake.Runs()[1].Args, V{Quoted("hello")});

    lyrUnload();
    EXPECT_FALSE(Kit.IsLoaded());
    EXPECT_EQ(Kit.Pause(), -1);
}

TEST_F(SpeechAdapter, StartsWithTheProgramOnlyWhenEnabledAndPresent)
{
    struct Case {
        bool Enabled, Present, Loads;
    };
    for (const Case C : {Case{true, true, true}, Case{false, true, false}, Case{true, false, false}}) {
        SCOPED_TRACE(::testing::Message() << "enabled " << C.Enabled << ", present " << C.Present);
        if (C.Present) MakeKit();
        else std::filesystem::remove_all(Fake.Dir.File("lyrit"));
        EXPECT_EQ(lmx::StartSpeechKit(Folder(), C.Enabled), C.Loads ? 0 : -1);
        EXPECT_EQ(lyrIsLoaded(), C.Loads);
        if (C.Loads) {
            EXPECT_TRUE(SpokeFromKit());
        }
        lyrUnload();
    }
    // The folder "lyrit" decides, not whether a kit could be found.
    EXPECT_EQ(lmx::StartSpeechKit(LoadableWithoutLyrit(), true), -1);
    EXPECT_FALSE(lyrIsLoaded());
    // Nothing is said when the kit is left alone.
    EXPECT_TRUE(Reports.empty());
}

TEST_F(SpeechAdapter, TheAssistButtonTogglesTheKitWhilePresent)
{
    // Absent: nothing happens, whatever the tag.
    const std::string Absent = LoadableWithoutLyrit();
    EXPECT_EQ(lmx::AssistClick(Absent, 0), 0);
    EXPECT_EQ(lmx::AssistClick(Absent, 1), 1);
    EXPECT_FALSE(lyrIsLoaded());

    MakeKit();
    EXPECT_EQ(lmx::AssistClick(Folder(), 0), 1);
    EXPECT_TRUE(lyrIsLoaded());
    EXPECT_TRUE(SpokeFromKit());
    EXPECT_EQ(lmx::AssistClick(Folder(), 1), 0);
    EXPECT_FALSE(lyrIsLoaded());
    EXPECT_EQ(lyr::LyrEngine(), nullptr);
}

} // namespace
