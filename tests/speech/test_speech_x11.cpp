// The speech kit on the private X server, driven by real input through
// XTEST: clicks, a check box, a popup menu and its item, a label under the
// pointer, words and a sentence typed into an edit, a password edit.
#include "lyr_engine.h"
#include "lyr_fakespeak.h"
#include "lyr_zvl.h"

#include "zvl_button.h"
#include "zvl_checkbox.h"
#include "zvl_edit.h"
#include "zvl_label.h"
#include "zvl_menu.h"
#include "zvl_timers.h"

#include "../widgets/zvl_displaytest.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <algorithm>
#include <csignal>

ZVL_USE_XVFB();
ZVL_USE_APP();

namespace {

using lyrtest::Quoted;
using zvltest::WaitFor;

class SpeechX11 : public dtest::DisplayTest {
protected:
    void SetUp() override
    {
        // Typing outruns the fake's start-up: each key stops the run before,
        // often before it logged. Runs born ignoring stops all get there.
        SavedTerm = signal(SIGTERM, SIG_IGN);
        // Hooked forms are the application's.
        auto* F = New<TzvlForm>(zvlApplication());
        F->SetWindowPosition(wpUser);
        F->SetPosition(100, 100, 360, 200);
        Forms.emplace_back(F);
        Form = F;
        Ok = New<TzvlButton>(F);
        Ok->SetText("OK");
        Ok->SetPosition(10, 10, 80, 24);
        // Looks at the engine from inside the click: no speech run may have started yet, and the
        // click phrase must already be on the timer. The interval is kept for the test, or 0 if
        // that phrase is not waiting.
        Ok->OnClick = [this](TObject*) {
            ++Clicks;
            ClickWhileUnspoken = Engine().Runs.Started() == StartedBeforeClick;
            // Its phrase already waits on the timer.
            PendingAtClick = Engine().PhraseTimer->Enabled() && Engine().Pending == lyr::phClick
                                 ? Engine().PhraseTimer->Interval()
                                 : 0;
        };
        Bold = New<TzvlCheckBox>(F);
        Bold->SetText("Bold");
        Bold->SetPosition(10, 50, 100, 20);
        Name = New<TzvlLabel>(F);
        Name->SetText("Name:");
        Name->SetPosition(200, 10, 60, 20);
        Text = New<TzvlEdit>(F);
        Text->SetName("edText");
        Text->SetPosition(10, 90, 200, 24);
        Secret = New<TzvlEdit>(F);
        Secret->SetName("edSecret");
        Secret->SetPasswordMode(true);
        Secret->SetPosition(10, 130, 200, 24);
        ShowAndWait(F);
        // Keys go to the window that has the X focus, so the form gets it explicitly, and the wait
        // below makes sure that the toolkit has noticed.
        XSetInputFocus(Client.Dpy(), F->WinHandle(), RevertToParent, CurrentTime);
        Client.Sync();
        ASSERT_TRUE(WaitFor([&] { return zvl::KeyboardFocusRoot() == F; }, dtest::Pump));
        ASSERT_EQ(lyrLoadPaths(Fake.Program(), "", "", ""), 0);
        // Loading speaks once by itself. Said drops that first text, so it has to be in the log
        // before a test begins.
        ASSERT_TRUE(Fake.WaitRuns(1));
    }
    void TearDown() override
    {
        // The kit goes first, while the hooked widgets still exist; the old signal handling
        // returns once no more runs are started.
        lyrUnload();
        DisplayTest::TearDown();
        signal(SIGTERM, SavedTerm);
    }
    lyr::TLYR& Engine() { return *lyr::LyrEngine(); }
    std::vector<std::string> Said()
    {
        auto T = Fake.Texts();
        // Needs at least one logged text, which the wait in SetUp provides.
        T.erase(T.begin());
        return T;
    }
    // Waits until the text has been spoken N times in all.
    bool Spoken(const std::string& Text, long N = 1)
    {
        return WaitFor([&] {
            auto T = Said();
            // At least N, so a test that needs an exact number has to count again afterwards.
            return std::count(T.begin(), T.end(), Quoted(Text)) >= N;
        }, dtest::Pump);
    }
    void ClickOn(TzvlWidget* W, std::int32_t X = 5, std::int32_t Y = 5)
    {
        MovePointer(W, X, Y);
        zvltest::ClickButton(Client.Dpy(), 1);
    }
    // Speech goes on after the event stream: let what is pending be said.
    bool Quiet()
    {
        return WaitFor([&] {
            // An idle timer is not enough: a started run may not have written its text yet, so the
            // log must also have caught up with the count of runs.
            return !Engine().PhraseTimer->Enabled() && Fake.Runs().size() == std::size_t(Engine().Runs.Started());
        }, dtest::Pump);
    }

    lyrtest::FakeEspeak Fake;
    TzvlForm* Form = nullptr;
    TzvlButton* Ok = nullptr;
    TzvlCheckBox* Bold = nullptr;
    TzvlLabel* Name = nullptr;
    TzvlEdit* Text = nullptr;
    TzvlEdit* Secret = nullptr;
    int Clicks = 0;
    // No real count is -1, so a click before the test sets this can never pass as unspoken.
    int StartedBeforeClick = -1;
    bool ClickWhileUnspoken = false;
    std::int32_t PendingAtClick = 0;
    void (*SavedTerm)(int) = SIG_DFL;
};

TEST_F(SpeechX11, AClickRunsTheButtonsHandlerAtOnceAndIsSpokenAfterTheDelay)
{
    // Moving onto the button can cause speech of its own. It is let out first, so that the count
    // taken next changes only through the click.
    MovePointer(Ok, 5, 5);
    ASSERT_TRUE(Quiet());
    StartedBeforeClick = Engine().Runs.Started();
    zvltest::ClickButton(Client.Dpy(), 1);
    ASSERT_TRUE(WaitFor([&] { return Clicks == 1; }, dtest::Pump));
    EXPECT_TRUE(ClickWhileUnspoken);
    EXPECT_EQ(PendingAtClick, 500);
    ASSERT_TRUE(Spoken("Button, OK executed"));
    EXPECT_EQ(Clicks, 1);
}

TEST_F(SpeechX11, ACheckBoxChangeIsSpokenWithItsState)
{
    ClickOn(Bold);
    ASSERT_TRUE(WaitFor([&] { return Bold->Checked(); }, dtest::Pump));
    EXPECT_TRUE(Spoken("Change  Bold, in true"));
}

TEST_F(SpeechX11, APopupMenuAndItsItemAreSpoken)
{
    // Handlers are changed while nothing is hooked, as the designer does.
    lyrUnhookAll();
    auto* Popup = New<TzvlPopupMenu>(Form);
    Popup->SetName("pm1");
    int Copied = 0;
    Popup->AddItem("Copy", "", [&](TObject*) { ++Copied; });
    // Replaces the fixture's counting handler, so Clicks stays at 0 in this test.
    Ok->OnClick = [&](TObject*) { Popup->PopupAt(Ok, 0, Ok->Height()); };
    lyrHookAll();
    ClickOn(Ok);
    // The menu must be on screen before the next click, or that click would land on what lies
    // beneath it.
    ASSERT_TRUE(WaitFor([&] { return Viewable(Popup); }, dtest::Pump));
    EXPECT_TRUE(Spoken("Menu, pm1 executed"));
    ClickOn(Popup, 10, 8);
    ASSERT_TRUE(WaitFor([&] { return Copied == 1; }, dtest::Pump));
    EXPECT_TRUE(Spoken(" Copy executed"));
}

TEST_F(SpeechX11, ALabelUnderThePointerIsSpokenOnceUntilThePointerLeftIt)
{
    MovePointer(Name, 5, 5);
    ASSERT_TRUE(Spoken("Label, Name: ,focused"));
    MovePointer(Name, 9, 9);
    // The new position shows that the second move has arrived, though it brings no new phrase.
    ASSERT_TRUE(WaitFor([&] { return Engine().PendingMousePos.X == 9; }, dtest::Pump));
    // The phrase routine runs again and keeps quiet.
    const std::int64_t Alarm = Engine().PhraseTimer->NextAlarm();
    // The alarm changes once the timer has fired, which proves that the silence is a decision and
    // not a phrase still waiting.
    ASSERT_TRUE(WaitFor([&] { return Engine().PhraseTimer->NextAlarm() != Alarm; }, dtest::Pump));
    MovePointer(Form, 300, 150);
    // A single blank as the last name means that the label is forgotten and may be spoken again.
    ASSERT_TRUE(WaitFor([&] { return Engine().LastMouseName == " "; }, dtest::Pump));
    MovePointer(Name, 5, 5);
    ASSERT_TRUE(Spoken("Label, Name: ,focused", 2));
    auto T = Said();
    // Exactly two: the move within the label must not have added a third.
    EXPECT_EQ(std::count(T.begin(), T.end(), Quoted("Label, Name: ,focused")), 2);
}

TEST_F(SpeechX11, TypedWordsAndASentenceAreReadBack)
{
    ClickOn(Text);
    ASSERT_TRUE(WaitFor([&] { return Text->Focused(); }, dtest::Pump));
    zvltest::TypeText(Client.Dpy(), "hello world.");
    ASSERT_TRUE(WaitFor([&] { return Text->Text() == "hello world."; }, dtest::Pump));
    ASSERT_TRUE(Spoken(" world,  hello  world"));
    auto T = Said();
    auto Hello = std::find(T.begin(), T.end(), Quoted("hello"));
    EXPECT_NE(Hello, T.end());
    // The word is read at the space, so it must stand in the log before the sentence, which is
    // read at the full stop.
    EXPECT_LT(Hello, std::find(T.begin(), T.end(), Quoted(" world,  hello  world")));
}

TEST_F(SpeechX11, APasswordEditIsSpokenAsNothing)
{
    ClickOn(Secret);
    ASSERT_TRUE(WaitFor([&] { return Secret->Focused(); }, dtest::Pump));
    // Entering the edit is spoken by its name. Waiting for that keeps it out of the count taken
    // below.
    ASSERT_TRUE(Spoken("Edit, edSecret selected"));
    ASSERT_TRUE(Quiet());
    const int Before = Engine().Runs.Started();
    // The space and the full stop would each start a reading in a plain edit.
    zvltest::TypeText(Client.Dpy(), "open sesame.");
    zvltest::TapKey(Client.Dpy(), XK_F12);
    // Shows that the keys did reach the edit, so the unchanged count of runs means silence and not
    // lost input.
    ASSERT_TRUE(WaitFor([&] { return Secret->Text() == "open sesame."; }, dtest::Pump));
    ASSERT_TRUE(Quiet());
    EXPECT_EQ(Engine().Runs.Started(), Before);
    EXPECT_EQ(Engine().WordBuffer, "");
}

} // namespace
