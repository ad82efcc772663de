// The controller's rename with the real speech kit behind the adapter and a
// fake espeak: the kit is stopped and paused while the name changes, the new
// selection is spoken unless the surface just spoke, and the kit always
// resumes.
#include "app_speechadapter.h"
#include "lyr_engine.h"
#include "lyr_zvl.h"
#include "rtl_exceptions.h"

#include "../designer/lmx_controllertest.h"
#include "../speech/lyr_fakespeak.h"

#include <optional>

LMX_USE_CONTROLLER_APP();

namespace {

using namespace ctest;
using lyrtest::FakeEspeak;
using lyrtest::Quoted;

class RenameSpeech : public ControllerTest {
protected:
    void SetUp() override
    {
        ControllerTest::SetUp();
        const fs::path Corpus = fs::path(__FILE__).parent_path().parent_path() / "designer" / "corpus";
        fs::copy_file(Corpus / "calc_one_form.pas", Dir / "calc.pas");
        Open(Dir / "calc.pas");
        ASSERT_EQ(MD->FormDesignerCount(), 1);
        MD->SetSelectedForm(MD->GetFormDesigner(0));
        lmx::Context().Speech = &Kit;
        ASSERT_EQ(lyrLoadPaths(Fake.Program(), "", "", ""), 0);
        ASSERT_TRUE(Fake.WaitRuns(1));
        lyrHookAll();
        Inspector.OnApply = [this] { PausedDuring = lyr::LyrEngine()->Paused; };
        Inspector.NameText = "btnSum";
    }
    void TearDown() override
    {
        lyrUnload();
        ControllerTest::TearDown();
    }
    // A marker said now is the run after the first N: nothing else spoke.
    bool NothingSpokenAfter(std::size_t N)
    {
        lyrSay("mark");
        if (!Fake.WaitRuns(N + 1)) return false;
        const auto R = Fake.Runs();
        return R.size() == N + 1 && R[N].Text() == Quoted("mark");
    }

    FakeEspeak Fake;
    lmx::TSpeechAdapter Kit;
    std::optional<bool> PausedDuring;
};

TEST_F(RenameSpeech, ARenameIsMadePausedAndTheNewNameIsSpokenAsSelected)
{
    MD->OnInspectorName(nullptr);
    EXPECT_EQ(PausedDuring, true);
    EXPECT_FALSE(lyr::LyrEngine()->Paused);
    ASSERT_TRUE(Fake.WaitRuns(2));
    EXPECT_EQ(Fake.Runs()[1].Text(), Quoted("btnSum selected"));

    // Right after the surface spoke for itself the selection is left out, once.
    MD->SetSkipSpokenSelection(true);
    PausedDuring.reset();
    MD->OnInspectorName(nullptr);
    EXPECT_EQ(PausedDuring, true);
    EXPECT_FALSE(lyr::LyrEngine()->Paused);
    EXPECT_TRUE(NothingSpokenAfter(2));
    MD->OnInspectorName(nullptr);
    ASSERT_TRUE(Fake.WaitRuns(4));
    EXPECT_EQ(Fake.Runs()[3].Text(), Quoted("btnSum selected"));
}

TEST_F(RenameSpeech, ARefusedNameStillResumesTheKitAndSpeaksNothing)
{
    Inspector.OnApply = [] { throw EComponentError("Duplicate name"); };
    EXPECT_THROW(MD->OnInspectorName(nullptr), EComponentError);
    EXPECT_TRUE(lyrIsLoaded());
    EXPECT_FALSE(lyr::LyrEngine()->Paused);
    EXPECT_TRUE(NothingSpokenAfter(1));
}

} // namespace
