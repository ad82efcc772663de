// The design surface with the real speech kit behind the adapter and a fake
// espeak: an insertion and a deletion unhook and pause the kit while the form
// changes, then hook it again, speak what happened and resume it.
#include "app_speechadapter.h"
#include "lyr_engine.h"
#include "lyr_zvl.h"

#include "../designer/lmx_surfacetest.h"
#include "../speech/lyr_fakespeak.h"

#include <algorithm>
#include <optional>

LMX_USE_SURFACE_APP();

namespace {

using lyrtest::FakeEspeak;
using lyrtest::Quoted;
using V = std::vector<std::string>;

// The kit's state at a moment of the operation.
struct KitState {
    bool Paused = false;
    bool Hooked = false;
    bool operator==(const KitState&) const = default;
};

KitState Now()
{
    const lyr::TLYR* E = lyr::LyrEngine().get();
    return E ? KitState{E->Paused, !E->Hooks.empty()} : KitState{};
}

// Notes the kit's state when the surface asks for the inspector, which it
// does once the form has changed and before it speaks.
struct ProbeInspector : stest::FakeInspectorWindow {
    std::optional<KitState> During;
    void RefreshInspector() override
    {
        FakeInspectorWindow::RefreshInspector();
        During = Now();
    }
};

class SurfaceSpeech : public stest::SurfaceTest {
protected:
    void SetUp() override
    {
        SurfaceTest::SetUp();
        Probe.Designer = D.get();
        lmx::Context().Inspector = &Probe;
        lmx::Context().Speech = &Kit;
        ASSERT_EQ(lyrLoadPaths(Fake.Program(), "", "", ""), 0);
        ASSERT_TRUE(Fake.WaitRuns(1));
        lyrHookAll();
    }
    void TearDown() override
    {
        lyrUnload();
        Probe.Designer = nullptr;
        SurfaceTest::TearDown();
    }
    bool HookedTo(const TzvlWidget* W) const
    {
        const auto& H = lyr::LyrEngine()->Hooks;
        return std::any_of(H.begin(), H.end(), [&](const lyr::TRecordPtr& R) { return R->Target.Get() == W; });
    }
    // No run started after the first N: a marker said now is run N + 1.
    bool NothingSpokenAfter(std::size_t N)
    {
        lyrSay("mark");
        if (!Fake.WaitRuns(N + 1)) return false;
        const auto R = Fake.Runs();
        return R.size() == N + 1 && R[N].Text() == Quoted("mark");
    }

    FakeEspeak Fake;
    lmx::TSpeechAdapter Kit;
    ProbeInspector Probe;
};

TEST_F(SurfaceSpeech, AnInsertionIsMadeUnhookedAndPausedThenSpokenAndHookedAgain)
{
    struct Case {
        const char* Label;
        TLMXWidgetClass* Class;
        bool Accept;  // the custom-widget dialog's answer
        const char* Spoken;
        bool Hooked;  // the kit takes over this kind's events
    };
    const Case Cases[] = {
        {"button", ButtonClass.get(), true, "Button1 was added...", true},
        {"custom widget", CustomClass.get(), true, "Gauge1 was added...", false},
        {"custom widget cancelled", CustomClass.get(), false, nullptr, false},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Label);
        Controller->SetSkipSpokenSelection(false);
        std::optional<KitState> InDialog;
        Dialogs.Custom = [&](std::string& Name, std::string& Class) {
            InDialog = Now();
            Name = "Gauge1";
            Class = "TzvlGauge";
            return C.Accept;
        };
        Probe.During.reset();
        const std::size_t Before = D->Widgets.size();
        const std::size_t Runs = Fake.Runs().size();
        D->PlaceNewWidget(Form(), 8, 8, C.Class);

        if (C.Class == CustomClass.get()) {
            EXPECT_EQ(InDialog, (KitState{true, false}));
        }
        EXPECT_FALSE(Now().Paused);
        EXPECT_TRUE(Now().Hooked);
        if (C.Spoken) {
            EXPECT_EQ(Probe.During, (KitState{true, false}));
            ASSERT_EQ(D->Widgets.size(), Before + 1);
            EXPECT_EQ(HookedTo(D->Widgets.back()->Widget.Get()), C.Hooked);
            ASSERT_TRUE(Fake.WaitRuns(Runs + 1));
            EXPECT_EQ(Fake.Runs().back().Text(), Quoted(C.Spoken));
        } else {
            EXPECT_EQ(D->Widgets.size(), Before);
            EXPECT_TRUE(NothingSpokenAfter(Runs));
        }
        // Each insertion leaves the next spoken selection out.
        EXPECT_TRUE(Controller->SkipSpokenSelection());
    }
}

TEST_F(SurfaceSpeech, ADeletionIsMadeUnhookedAndPausedThenSpokenByTheOldName)
{
    TWidgetDesigner* P = Add(*PanelClass, nullptr, "Panel1", 8, 8, 120, 80);
    TzvlWidget* Inner = Add(*ButtonClass, P->Widget.Get(), "Button1", 4, 4, 60, 24)->Widget.Get();
    lyrHookAll();
    ASSERT_TRUE(HookedTo(Inner));
    P->SetSelected(true);
    Probe.RefreshInspector();
    Probe.During.reset();
    const std::size_t Runs = Fake.Runs().size();

    D->RemoveSelectedWidgets();
    EXPECT_EQ(Probe.During, (KitState{true, false}));
    EXPECT_TRUE(D->Widgets.empty());
    EXPECT_EQ(Now(), (KitState{false, true}));
    // The hooks were made again without the freed widgets.
    EXPECT_FALSE(HookedTo(Inner));
    for (const lyr::TRecordPtr& R : lyr::LyrEngine()->Hooks) EXPECT_TRUE(R->Target) << R->Kind;
    ASSERT_TRUE(Fake.WaitRuns(Runs + 1));
    EXPECT_EQ(Fake.Runs().back().Text(), Quoted("Panel1 is deleted..."));
    EXPECT_TRUE(Controller->SkipSpokenSelection());
}

TEST_F(SurfaceSpeech, AnUnloadedKitIsLeftAloneByTheSurface)
{
    lyrUnload();
    D->PlaceNewWidget(Form(), 8, 8, ButtonClass.get());
    D->Widgets.back()->SetSelected(true);
    D->RemoveSelectedWidgets();
    EXPECT_EQ(Fake.Runs().size(), 1u);
    EXPECT_FALSE(Controller->SkipSpokenSelection());
}

} // namespace
