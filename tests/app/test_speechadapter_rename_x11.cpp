// The controller's rename with the real speech kit behind the adapter and a
// fake espeak: the kit is stopped and paused while the name changes, the new
// selection is spoken unless the surface just spoke, and the kit always
// resumes, also when the rename's snapshot fails.
#include "app_speechadapter.h"
#include "lmx_widgetdesigner.h"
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
        TFormDesigner* D = MD->GetFormDesigner(0);
        MD->SetSelectedForm(D);
        for (const auto& R : D->Widgets) R->SetSelected(R->Widget && R->Widget->Name() == "btnAdd");
        lmx::Context().Speech = &Kit;
        ASSERT_EQ(lyrLoadPaths(Fake.Program(), "", "", ""), 0);
        ASSERT_TRUE(Fake.WaitRuns(1));
        lyrHookAll();
        // The snapshot of a rename is taken while the name changes.
        Undo.OnSave = [this] { PausedDuring = lyr::LyrEngine()->Paused; };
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
    MD->OnInspectorName("btnSum");
    EXPECT_EQ(PausedDuring, true);
    EXPECT_FALSE(lyr::LyrEngine()->Paused);
    ASSERT_TRUE(Fake.WaitRuns(2));
    EXPECT_EQ(Fake.Runs()[1].Text(), Quoted("btnSum selected"));

    // Right after the surface spoke for itself the selection is left out, once.
    MD->SetSkipSpokenSelection(true);
    PausedDuring.reset();
    MD->OnInspectorName("btnTotal");
    EXPECT_EQ(PausedDuring, true);
    EXPECT_FALSE(lyr::LyrEngine()->Paused);
    EXPECT_TRUE(NothingSpokenAfter(2));
    MD->OnInspectorName("btnSum");
    ASSERT_TRUE(Fake.WaitRuns(4));
    EXPECT_EQ(Fake.Runs()[3].Text(), Quoted("btnSum selected"));
}

TEST_F(RenameSpeech, ARenameWhoseSnapshotFailsStillResumesTheKitAndSpeaksNothing)
{
    Undo.OnSave = [] { throw EInOutError("disk full"); };
    EXPECT_THROW(MD->OnInspectorName("btnSum"), EInOutError);
    EXPECT_TRUE(lyrIsLoaded());
    EXPECT_FALSE(lyr::LyrEngine()->Paused);
    EXPECT_TRUE(NothingSpokenAfter(1));
}

} // namespace
