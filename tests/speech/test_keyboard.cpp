// Keyboard speech: words and sentences typed into edits, backspace, the
// caret's place in a memo, grid cells and track-bar steps on arrows, key
// names and their delays, and nothing at all from a password edit.
#include "lyr_hooktest.h"

#include "zvl_button.h"
#include "zvl_checkbox.h"
#include "zvl_edit.h"
#include "zvl_grid.h"
#include "zvl_memo.h"
#include "zvl_timers.h"

// Sends keys to widgets without a display and checks the spoken text, the voice options and the
// engine's word and sentence buffers. Press goes through the toolkit, so the widget reacts as
// well; HookKey calls only the installed key hook and thus needs Load first. Some phrases are
// spoken at once and others wait on the timer, which Elapse moves. Both key helpers wait for the
// runs they started, so that LastSaid reads a finished log.
ZVL_NO_DISPLAY();

namespace {

using lyrtest::Quoted;
using lyrtest::Texts;
using V = std::vector<std::string>;

class KeyboardSpeech : public lyrtest::HookTest {
protected:
    void SetUp() override
    {
        HookTest::SetUp();
        Ok = New<TzvlButton>(Form.Get());
        Ok->SetText("OK");
        Edit = New<TzvlEdit>(Form.Get());
        Edit->SetFocusable(true);
    }
    // A key as the toolkit delivers it: the widget, its form, the
    // application; then the character it types, if any.
    void Press(TzvlWidget* W, TzvlKeyCode Key, const std::string& Typed = "")
    {
        // The key comes before its character, so the hook sees the text as it was before the key
        // changed it.
        wtest::Send(W, ZVL_MSG_KEYPRESS, wtest::Key(Key));
        if (!Typed.empty()) Char(W, Typed);
        // Speech runs are separate processes. Without this wait the next key could stop a run
        // before it has logged its text.
        EXPECT_TRUE(Fake.WaitRuns(static_cast<std::size_t>(Started())));
    }
    void Char(TzvlWidget* W, const std::string& Typed)
    {
        TzvlMsgParams P;
        P.Keyboard.KeyChar.Assign(Typed);
        wtest::Send(W, ZVL_MSG_KEYCHAR, P);
    }
    void Type(TzvlWidget* W, const std::string& Text)
    {
        // One press per byte, not per character: an accented letter of two bytes arrives as two
        // presses that join up in the word buffer.
        for (char C : Text) Press(W, static_cast<TzvlKeyCode>(C), std::string(1, C));
    }
    // A key reaching a hook directly, as the form's key handler gets the
    // keys of widgets whose own key handler is not taken.
    void HookKey(TzvlWidget* Hooked, TObject* Sender, TzvlKeyCode Key)
    {
        TShiftState Shift;
        bool Consumed = false;
        // The hook takes the key by reference and may change it; here that touches only this
        // function's copy.
        Hooked->OnKeyPress(Sender, Key, Shift, Consumed);
        EXPECT_TRUE(Fake.WaitRuns(static_cast<std::size_t>(Started())));
    }

    TzvlButton* Ok = nullptr;
    TzvlEdit* Edit = nullptr;
};

TEST_F(KeyboardSpeech, SpaceReadsTheWordAndASentenceEndReadsTheSentence)
{
    Load();
    // Values unlike those of the reading voice, so the options show which voice spoke and that
    // this one returns.
    lyrSetVoice(1, "en", 120, 30, 40);
    Type(Edit, "hello");
    // Sent without its character, so the buffers can be checked before the space itself arrives.
    Press(Edit, kcSpace);
    EXPECT_EQ(LastSaid(), Quoted("hello"));
    EXPECT_EQ(LastOptions(), (V{"-vf2", "-s150"}));
    EXPECT_EQ(Engine().SentenceBuffer, " hello");
    EXPECT_EQ(Engine().WordBuffer, "");
    // The space opens the next word, which is why the buffer below holds " world".
    Char(Edit, " ");
    Type(Edit, "world");
    EXPECT_EQ(Engine().WordBuffer, " world");
    Press(Edit, '.');
    // Built as word, comma and space, sentence so far, space, word again: " world" + ", " + "
    // hello" + " " + " world". That gives the double spaces.
    EXPECT_EQ(LastSaid(), Quoted(" world,  hello  world"));
    EXPECT_EQ(Engine().SentenceBuffer, "");
    EXPECT_EQ(Engine().WordBuffer, "");
    // The voice of before is back.
    lyrSay("x");
    EXPECT_EQ(LastOptions(), (V{"-ven+m3", "-s120", "-p30", "-a40"}));
    // There is no full stop, because that key was pressed without its character.
    EXPECT_EQ(Edit->Text(), "hello world");
}

TEST_F(KeyboardSpeech, BackspaceReadsTheWordLeftUnlessOnlyOneCharacterIsLeft)
{
    Load();
    Type(Edit, "a\xC3\xA9");
    Press(Edit, kcBkSp, "\b");
    Elapse(1);
    EXPECT_EQ(LastSaid(), Quoted("back space, a"));
    EXPECT_EQ(LastOptions(), (V{"-vf2", "-s165"}));
    EXPECT_EQ(Engine().WordBuffer, "a");
    // With one character left the word is neither read nor shortened, so the buffer still holds
    // "a".
    Press(Edit, kcBkSp, "\b");
    Elapse(1);
    EXPECT_EQ(LastSaid(), Quoted("back space"));
    EXPECT_EQ(Engine().WordBuffer, "a");
}

TEST_F(KeyboardSpeech, APasswordEditIsSpokenAsNothing)
{
    Edit->SetPasswordMode(true);
    Load();
    const int Before = Started();
    // Holds a space and a full stop, which in a plain edit would read the word and the sentence
    // aloud.
    Type(Edit, "se cret.");
    Elapse(1);
    // In a memo this key reads the whole text, so it is tried here as well.
    Press(Edit, kcF12);
    Elapse(1);
    Press(Edit, kcSpace);
    Elapse(1);
    EXPECT_EQ(Started(), Before);
    EXPECT_EQ(Engine().WordBuffer, "");
    EXPECT_EQ(Engine().SentenceBuffer, "");
    EXPECT_EQ(Engine().PendingChar, "");
}

TEST_F(KeyboardSpeech, MemoArrowsDescribeTheCaretAfterTheMove)
{
    auto* Memo = New<TzvlMemo>(Form.Get());
    Memo->SetFocusable(true);
    Memo->SetText("x\nthe cat");
    Load();
    Press(Memo, kcDown);
    EXPECT_EQ(LastSaid(), Quoted("down"));
    Elapse(600);
    // Up and down name the line first and then the place in it; left and right, below, start with
    // the character.
    EXPECT_EQ(LastSaid(), Quoted(" in line, 2, the cat, t , position, 1, in, the"));
    // Two steps from the start of "the cat" leave two characters before the caret, so it stands at
    // "e", position 3.
    Press(Memo, kcRight);
    Press(Memo, kcRight);
    Elapse(599);
    EXPECT_EQ(LastSaid(), Quoted("right"));
    Elapse(1);
    EXPECT_EQ(LastSaid(), Quoted("e , position, 3, line, 2, in, the"));
    HookKey(Memo, Memo, kcUp);
    Elapse(600);
    EXPECT_EQ(Said().back(), Quoted(" in line, 2, the cat, e , position, 3, in, the"));
    // From the same caret, space reads the word, a full stop the word and its line, F11 the line
    // and F12 the whole memo.
    HookKey(Memo, Memo, kcSpace);
    EXPECT_EQ(LastSaid(), Quoted("the"));
    HookKey(Memo, Memo, '.');
    EXPECT_EQ(LastSaid(), Quoted("the, line, 2, the cat"));
    HookKey(Memo, Memo, kcF11);
    Elapse(1);
    EXPECT_EQ(LastSaid(), Quoted("line, 2, the cat"));
    HookKey(Memo, Memo, kcF12);
    Elapse(1);
    EXPECT_EQ(LastSaid(), Quoted("x~the cat"));
}

TEST_F(KeyboardSpeech, GridArrowsSayTheKeyAtOnceAndTheCellLater)
{
    auto* Grid = New<TzvlStringGrid>(Form.Get());
    Grid->SetFocusable(true);
    Grid->AddColumn("City", 80);
    Grid->SetRowCount(3);
    Grid->SetCell(0, 1, "Oslo");
    Grid->SetFocusCol(0);
    Grid->SetFocusRow(0);
    Load();
    Press(Grid, kcDown);
    EXPECT_EQ(LastSaid(), Quoted("down"));
    // The grid moved its own focus after the hook spoke, which is why the cell is read later and
    // not with the key.
    EXPECT_EQ(Grid->FocusRow(), 1);
    Elapse(599);
    EXPECT_EQ(LastSaid(), Quoted("down"));
    Elapse(1);
    EXPECT_EQ(LastSaid(), Quoted("City, row 2. Oslo"));
}

TEST_F(KeyboardSpeech, TrackBarArrowsStepWithinTheRangeAndSayThePosition)
{
    auto* Bar = New<TzvlTrackBar>(Form.Get());
    Bar->SetName("tbZoom");
    Bar->SetMax(10);
    Bar->SetPosition(10);
    int Changes = 0;
    Bar->OnChange = [&](TObject*, std::int32_t) { ++Changes; };
    Load();
    // The bar is already at its maximum of 10, so the step changes nothing and raises no change
    // event, yet the position is still spoken.
    HookKey(Form.Get(), Bar, kcUp);
    Elapse(700);
    EXPECT_EQ(LastSaid(), Quoted("tbZoom position is, 10"));
    EXPECT_EQ(Changes, 0);
    // Steps down from 10 to 9, a real change that reaches the program's handler once.
    HookKey(Form.Get(), Bar, kcLeft);
    Elapse(700);
    EXPECT_EQ(LastSaid(), Quoted("tbZoom position is, 9"));
    EXPECT_EQ(Changes, 1);
}

TEST_F(KeyboardSpeech, KeysOfOtherWidgetsAreNamedSevenTenthsOfASecondLater)
{
    auto* Check = New<TzvlCheckBox>(Form.Get());
    Load();
    const std::pair<TzvlKeyCode, const char*> Keys[] = {
        {kcCtrlL, "control, left"}, {kcCtrlR, "control, right"}, {kcTab, "tab"}, {kcPgUp, "page, up"},
        {kcUp, "up"}, {kcF10, "f, 10"}, {kcF12, "f, 12"}, {kcBkSp, "back space"}, {kcDel, "delete"},
        {kcSpace, "space"}, {'A', "A"},
    };
    for (auto [Key, Name] : Keys) {
        HookKey(Form.Get(), Ok, Key);
        Elapse(699);
        Elapse(1);
        EXPECT_EQ(LastSaid(), Quoted(Name)) << Key;
    }
    // Space on a check box says nothing.
    const int Before = Started();
    HookKey(Form.Get(), Check, kcSpace);
    Elapse(700);
    EXPECT_EQ(Started(), Before);
    // A letter in an edit comes after a millisecond.
    Press(Edit, 'A');
    // Edits answer quickly so that speech keeps up with typing; other widgets wait 700 ms.
    Elapse(1);
    EXPECT_EQ(LastSaid(), Quoted("A"));
}

TEST_F(KeyboardSpeech, KeysReachTheProgramsHandlersAlsoWhilePaused)
{
    int EditKeys = 0, FormKeys = 0, AppKeys = 0;
    std::vector<TObject*> FormSenders;
    Edit->OnKeyPress = [&](TObject*, TzvlKeyCode&, TShiftState&, bool&) { ++EditKeys; };
    Form->OnKeyPress = [&](TObject* S, TzvlKeyCode&, TShiftState&, bool&) {
        ++FormKeys;
        FormSenders.push_back(S);
    };
    TKeyPressEvent SavedApp = zvlApplication()->OnKeyPress;
    zvlApplication()->OnKeyPress = [&](TObject*, TzvlKeyCode&, TShiftState&, bool&) { ++AppKeys; };
    Load();
    Press(Edit, kcF5);
    EXPECT_EQ(EditKeys, 1);
    // The form's handler may run more than once for a key, so only a lower bound is checked.
    EXPECT_GE(FormKeys, 1);
    EXPECT_EQ(FormSenders.back(), Edit);
    EXPECT_EQ(AppKeys, 1);
    lyrPause();
    const int Before = Started();
    Type(Edit, "ab");
    Elapse(700);
    EXPECT_EQ(Started(), Before);
    // One key before the pause and two during it.
    EXPECT_EQ(EditKeys, 3);
    EXPECT_EQ(AppKeys, 3);
    // The buffer goes on filling during a pause, though nothing is spoken.
    EXPECT_EQ(Engine().WordBuffer, "ab");
    // Unloading gives back the handler found at Load, which is this test's own. Only after that
    // can the saved one be restored; it must be, as the lambda refers to locals of this test.
    lyrUnload();
    zvlApplication()->OnKeyPress = SavedApp;
}

} // namespace
