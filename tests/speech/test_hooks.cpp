// Widget hooks: phrases of clicks, value changes, entry, pointer movement
// and grid focus, their delays, the program's handlers reached through the
// hooks, and handlers given back, also when objects go while hooked.
#include "lyr_hooktest.h"

#include "zvl_button.h"
#include "zvl_checkbox.h"
#include "zvl_combobox.h"
#include "zvl_grid.h"
#include "zvl_label.h"
#include "zvl_listbox.h"
#include "zvl_menu.h"
#include "zvl_radiobutton.h"
#include "zvl_timers.h"
#include "zvl_toggle.h"

// Fires widget events at hooked widgets without a display and checks which phrases reach the
// speech program, and when. The fixture builds a button, a label and a check box, with handlers on
// the button and the check box that record their senders. A test calls Load, raises events, and
// moves the clock with Elapse until the phrase timer comes due; Said then lists what was spoken.
// Handlers are set before Load, because the hooks take the handlers' places and pass events on to
// them.
ZVL_NO_DISPLAY();

namespace {

using lyrtest::Quoted;
using lyrtest::Texts;

class SpeechHooks : public lyrtest::HookTest {
protected:
    void SetUp() override
    {
        HookTest::SetUp();
        Ok = New<TzvlButton>(Form.Get());
        Ok->SetText("OK");
        Ok->SetPosition(0, 0, 80, 24);
        Ok->OnClick = [this](TObject* S) { Clicks.push_back(S); };
        Name = New<TzvlLabel>(Form.Get());
        Name->SetText("Name:");
        Bold = New<TzvlCheckBox>(Form.Get());
        Bold->SetText("Bold");
        Bold->OnChange = [this](TObject* S) { Changes.push_back(S); };
    }
    // Senders in the order of their events, so a test can tell both how often a handler ran and
    // for which widget.
    std::vector<TObject*> Clicks, Changes;
    TzvlButton* Ok = nullptr;
    TzvlLabel* Name = nullptr;
    TzvlCheckBox* Bold = nullptr;
};

TEST_F(SpeechHooks, AClickRunsItsHandlerAtOnceAndIsSpokenHalfASecondLater)
{
    Load();
    wtest::Click(Ok);
    EXPECT_EQ(Clicks, std::vector<TObject*>{Ok});
    const int Before = Started();
    // The phrase is due at 500 ms: no run has started at 499, and the next millisecond starts it.
    Elapse(499);
    EXPECT_EQ(Started(), Before);
    Elapse(1);
    EXPECT_EQ(Said(), Texts{Quoted("Button, OK executed")});
    // The mark outlives the phrase. It is what silences the pointer after a click in a later test.
    EXPECT_TRUE(Engine().Clicked);
}

TEST_F(SpeechHooks, PausedHooksStillPassEventsOnButSayNothing)
{
    Load();
    lyrPause();
    wtest::Click(Ok);
    Bold->SetChecked(true);
    EXPECT_EQ(Clicks.size(), 1u);
    EXPECT_EQ(Changes.size(), 1u);
    // Twice the click delay, so the silence cannot be a phrase that is merely not due yet.
    Elapse(1000);
    EXPECT_EQ(Said(), Texts{});
}

TEST_F(SpeechHooks, ValueChangesAreSpokenByKind)
{
    auto* Radio = New<TzvlRadioButton>(Form.Get());
    Radio->SetText("Left");
    auto* List = New<TzvlListBox>(Form.Get());
    List->Items()->Add("red");
    List->Items()->Add("green");
    auto* Combo = New<TzvlComboBox>(Form.Get());
    Combo->SetOptions(TzvlComboOptions{wo_FocusItemTriggersOnChange});
    Combo->Items()->Add("small");
    Combo->Items()->Add("large");
    auto* Toggle = New<TzvlToggle>(Form.Get());
    Toggle->SetText("Wrap");
    // Set before the hooks are in, so it is not spoken, and so that the later SetChecked(false) is
    // a real change.
    Toggle->SetChecked(true);
    Load();
    Bold->SetChecked(true);
    // Each change gets its full delay before the next one, since a newer event would replace the
    // pending phrase.
    Elapse(500);
    Bold->SetChecked(false);
    Elapse(500);
    Radio->SetChecked(true);
    Elapse(500);
    List->SetFocusItem(1);
    Elapse(500);
    Combo->SetFocusItem(1);
    Elapse(500);
    Toggle->SetChecked(false);
    Elapse(500);
    EXPECT_EQ(Said(), (Texts{Quoted("Change  Bold, in true"), Quoted("Change  Bold, in false"),
                             Quoted("Change  Left, in true"), Quoted("green selected"), Quoted("large selected"),
                             Quoted("Change  Wrap, in false")}));
    // Both come from Bold; the other widgets have no recording handler.
    EXPECT_EQ(Changes.size(), 2u);
}

// Track bar phrases wait 800 ms, and each change starts the wait again. The change to 10 would be
// spoken at 800, but the change to 20 at 400 moves the phrase to 1200, so 1199 is still silent.
// The program's handler sees both positions.
TEST_F(SpeechHooks, TheLastEventWithinTheDelayWins)
{
    auto* Bar = New<TzvlTrackBar>(Form.Get());
    Bar->SetName("tbZoom");
    std::vector<std::int32_t> Positions;
    Bar->OnChange = [&](TObject*, std::int32_t P) { Positions.push_back(P); };
    Load();
    Bar->SetPosition(10);
    Elapse(400);
    Bar->SetPosition(20);
    Elapse(799);
    EXPECT_EQ(Said(), Texts{});
    Elapse(1);
    EXPECT_EQ(Said(), Texts{Quoted("tbZoom position is, 20")});
    EXPECT_EQ(Positions, (std::vector<std::int32_t>{10, 20}));
}

TEST_F(SpeechHooks, APointerOverTheSameLabelIsSpokenOnceUntilItLeftForTheForm)
{
    Load();
    auto Move = [&](TzvlWidget* W) {
        // Calls the hook that Load put in the handler's place, so no real pointer is needed.
        W->OnMouseMove(W, TShiftState{}, TPoint{3, 3});
        Elapse(600);
    };
    Move(Name);
    Move(Name);
    // Passing over the form makes the kit forget the label. Without this step the last move would
    // stay silent like the second.
    Move(Form.Get());
    Move(Name);
    EXPECT_EQ(Said(), (Texts{Quoted("Label, Name: ,focused"), Quoted("Label, Name: ,focused")}));
    Bold->SetChecked(true);
    // Lets the change phrase out first; otherwise the pointer move would replace it.
    Elapse(500);
    Move(Bold);
    EXPECT_EQ(LastSaid(), Quoted("Check Box, Bold , true,  ,focused"));
}

TEST_F(SpeechHooks, AfterAClickThePointerIsSilentAndTheNextEntryComesOneDelayLater)
{
    Load();
    wtest::Click(Ok);
    Elapse(500);
    Name->OnMouseMove(Name, TShiftState{}, TPoint{1, 1});
    Elapse(600);
    // A second full delay shows that the pointer's phrase was dropped, not put off.
    Elapse(600);
    EXPECT_EQ(Said(), Texts{Quoted("Button, OK executed")});
    // The click mark costs this entry one round: the first 600 ms end in silence and the phrase
    // comes at 1200.
    Ok->OnEnter(Ok);
    Elapse(600);
    EXPECT_EQ(Said().size(), 1u);
    Elapse(600);
    EXPECT_EQ(LastSaid(), Quoted("Button, OK selected"));
    // The click mark is gone: the pointer speaks again.
    Name->OnMouseMove(Name, TShiftState{}, TPoint{1, 1});
    Elapse(600);
    EXPECT_EQ(LastSaid(), Quoted("Label, Name: ,focused"));
}

// The click sets a delay of 500 ms. The focus change replaces the click's phrase but keeps that
// delay, so only the cell is spoken, at 500. Row index 1 is read as row 2, because the phrase
// counts rows from one.
TEST_F(SpeechHooks, AGridFocusChangeKeepsTheDelayOfTheLastScheduling)
{
    auto* Grid = New<TzvlStringGrid>(Form.Get());
    Grid->AddColumn("City", 80);
    Grid->SetRowCount(3);
    Grid->SetCell(0, 1, "Oslo");
    Load();
    wtest::Click(Ok);
    Grid->SetFocusCol(0);
    Grid->SetFocusRow(1);
    Grid->OnFocusChange(Grid, 1, 0);
    Elapse(499);
    EXPECT_EQ(Said(), Texts{});
    Elapse(1);
    EXPECT_EQ(Said(), Texts{Quoted("City, row 2. Oslo")});
}

TEST_F(SpeechHooks, MenusSpeakTheirOpeningAndTheirItems)
{
    auto* Popup = New<TzvlPopupMenu>(Form.Get());
    Popup->SetName("pm1");
    int Copied = 0;
    Popup->AddItem("Copy", "", [&](TObject*) { ++Copied; });
    Load();
    // Raises the opening event directly, as no window can be shown here.
    Popup->FireOnShow();
    Elapse(500);
    Popup->ItemAt(0)->Click();
    Elapse(500);
    EXPECT_EQ(Copied, 1);
    EXPECT_EQ(Said(), (Texts{Quoted("Menu, pm1 executed"), Quoted(" Copy executed")}));
}

// Adds the name sources from weakest to strongest, so each step must override the one before:
// image name, hint, name, text. A blank text counts as none, while the spaces around a real text
// are kept. For a form the window title takes the place of the text. No Load is needed.
TEST_F(SpeechHooks, SpokenNames)
{
    auto* B = New<TzvlButton>(Form.Get());
    B->SetText("");
    B->SetImageName("stdimg.ok");
    EXPECT_EQ(lyr::TLYR::SpokenName(B), "stdimg.ok");
    B->SetHint("Accept");
    EXPECT_EQ(lyr::TLYR::SpokenName(B), "Accept");
    B->SetName("btnAccept");
    EXPECT_EQ(lyr::TLYR::SpokenName(B), "btnAccept");
    B->SetText(" \t");
    EXPECT_EQ(lyr::TLYR::SpokenName(B), "btnAccept");
    B->SetText(" Go ");
    EXPECT_EQ(lyr::TLYR::SpokenName(B), " Go ");

    Form->SetHint("main");
    EXPECT_EQ(lyr::TLYR::SpokenName(Form.Get()), "main");
    Form->SetName("frmMain");
    EXPECT_EQ(lyr::TLYR::SpokenName(Form.Get()), "frmMain");
    Form->SetWindowTitle("Designer");
    EXPECT_EQ(lyr::TLYR::SpokenName(Form.Get()), "Designer");

    auto* Grid = New<TzvlStringGrid>(Form.Get());
    Grid->SetName("grdCities");
    EXPECT_EQ(lyr::TLYR::SpokenName(Grid), "grdCities");
    EXPECT_EQ(lyr::TLYR::SpokenName(nullptr), "");
}

TEST_F(SpeechHooks, UnhookingGivesEveryHandlerBack)
{
    int Downs = 0;
    Ok->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, const TPoint&) { ++Downs; };
    TKeyPressEvent AppKeys = zvlApplication()->OnKeyPress;
    Load();
    wtest::Click(Ok);
    EXPECT_EQ(Downs, 1);  // the hook passes the press on
    // The click above still has a phrase waiting, which unhooking must cancel too; the timer check
    // below covers both clicks.
    lyrUnhookAll();
    EXPECT_TRUE(Engine().Hooks.empty());
    wtest::Click(Ok);
    Bold->SetChecked(true);
    EXPECT_FALSE(Engine().PhraseTimer->Enabled());
    EXPECT_EQ(Clicks.size(), 2u);
    EXPECT_EQ(Changes.size(), 1u);
    EXPECT_EQ(Downs, 2);
    // Compares only whether a handler is set, not which one it is.
    EXPECT_EQ(bool(zvlApplication()->OnKeyPress), bool(AppKeys));
    // Hooked again, nothing passes an event twice.
    lyrHookAll();
    wtest::Click(Ok);
    EXPECT_EQ(Clicks.size(), 3u);
    EXPECT_EQ(Downs, 3);
}

TEST_F(SpeechHooks, SayDropsAPendingPhrase)
{
    Load();
    wtest::Click(Ok);
    lyrSay("now");
    Elapse(1000);
    EXPECT_EQ(Said(), Texts{Quoted("now")});
}

TEST_F(SpeechHooks, ResumingDoesNotBringTheWatcherBack)
{
    Load();
    lyrPause();
    lyrResume();
    auto* Later = New<TzvlButton>(Form.Get());
    Later->SetText("Later");
    // Twice the 700 ms after which the watcher test finds its new button hooked. Pausing ended
    // that search, so Later stays unhooked while Ok keeps its hook.
    Elapse(1400);
    wtest::Click(Later);
    Elapse(500);
    EXPECT_EQ(Said(), Texts{});
    wtest::Click(Ok);
    Elapse(500);
    EXPECT_EQ(Said(), Texts{Quoted("Button, OK executed")});
}

TEST_F(SpeechHooks, TheWatcherHooksWidgetsMadeLater)
{
    Load();
    auto* Later = New<TzvlButton>(Form.Get());
    Later->SetText("Later");
    Elapse(700);
    wtest::Click(Later);
    Elapse(500);
    EXPECT_EQ(LastSaid(), Quoted("Button, Later executed"));
}

TEST_F(SpeechHooks, AWidgetFreedWhileHookedIsNeverTouched)
{
    Load();
    wtest::Click(Ok);
    // Frees the button while its click phrase is pending. The phrase must go with it, or the timer
    // would use a dead pointer.
    Free(Ok);
    Ok = nullptr;
    Elapse(500);
    EXPECT_EQ(Said(), Texts{});
    // Unhooking and hooking again walk the list of hooks, which must no longer hold the freed
    // button.
    lyrUnhookAll();
    lyrHookAll();
    wtest::Click(Bold);
    EXPECT_EQ(Clicks.size(), 1u);
}

TEST_F(SpeechHooks, AFormFreedWhileLoadedRunsItsOwnDestroyHandler)
{
    auto* Other = New<TzvlForm>(zvlApplication());
    int Destroyed = 0;
    Other->OnDestroy = [&](TObject*) { ++Destroyed; };
    New<TzvlButton>(Other)->SetText("Gone");
    Load();
    Free(Other);
    EXPECT_EQ(Destroyed, 1);
    EXPECT_TRUE(lyrIsLoaded());
    // Freeing one form drops the hooks of all forms. The kit stays loaded, and the watcher hooks
    // what is left 700 ms later.
    EXPECT_TRUE(Engine().Hooks.empty());
    EXPECT_TRUE(Engine().WatcherTimer->Enabled());
    Elapse(700);
    EXPECT_FALSE(Engine().Hooks.empty());
    wtest::Click(Ok);
    Elapse(500);
    EXPECT_EQ(LastSaid(), Quoted("Button, OK executed"));
}

TEST_F(SpeechHooks, AHandlerMayUnloadTheKit)
{
    // The hook that calls this handler is still running when the engine goes, so it must not use
    // the engine after the handler returns.
    Ok->OnClick = [](TObject*) { lyrUnload(); };
    Load();
    wtest::Click(Ok);
    EXPECT_FALSE(lyrIsLoaded());
    EXPECT_EQ(lyr::LyrEngine(), nullptr);
    // Lets time pass with no engine, so a timer left behind would fire here.
    wtest::Elapse(1000);
}

} // namespace
