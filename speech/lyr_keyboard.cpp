// Keyboard speech: key names, typed words and sentences read back, the
// caret's place in a memo, grid cells on arrow keys, track-bar steps.
#include "lyr_engine.h"

#include "zvl_checkbox.h"
#include "zvl_combobox.h"
#include "zvl_edit.h"
#include "zvl_grid.h"
#include "zvl_listbox.h"
#include "zvl_memo.h"
#include "zvl_radiobutton.h"
#include "zvl_timers.h"

namespace lyr {

namespace {

TMemoCaret CaretOf(TzvlMemo* M)
{
    return TMemoCaret{M->CurrentLine(), M->CursorPos(), M->CursorLine() + 1};
}

bool IsTextWidget(TObject* S)
{
    return dynamic_cast<TzvlMemo*>(S) || dynamic_cast<TzvlEdit*>(S);
}

// ImmediateKeyWord doubles as the test: a key given a word there is also spoken at once by
// KeyPress in a memo or grid.
bool IsArrowOrPage(TzvlKeyCode K)
{
    return !ImmediateKeyWord(K).empty();
}

} // namespace

// Speaks in a reading voice of its own: variant "f2", the given speed, and language, pitch and
// volume left to espeak. The program's voice is put back right after Speak, so the reading voice
// holds for that one call.
void TLYR::Read(const std::string& Text, std::int32_t Speed)
{
    const TVoice Saved = Voice;
    Voice = TVoice{"", VariantOfGender(2), Speed, -1, -1};
    Speak(Text);
    Voice = Saved;
}

void TLYR::KeyPress(const TRecordPtr& R, TObject* Sender, TzvlKeyCode Key, TShiftState Shift)
{
    // A widget's key reaches its form's and the application's hooks too;
    // the widget's own hook has done the work then.
    if (Sender != R->Target.Get())
        if (THookRecord* Own = RecordOf(Sender); Own && Own->KeysTaken) return;
    DisablePhrase();
    if (Paused || !PhraseTimer) return;
    Pending = phKey;
    PendingSender = dynamic_cast<TComponent*>(Sender);
    PendingKey = Key;
    PendingShift = Shift;
    auto* Memo = dynamic_cast<TzvlMemo*>(Sender);
    auto* Grid = dynamic_cast<TzvlStringGrid*>(Sender);
    // Other widgets wait 700 ms and leave before the typing code below, so their keys neither stop
    // speech here nor touch the word buffers.
    if (!Memo && !Grid && !dynamic_cast<TzvlEdit*>(Sender)) {
        PhraseTimer->SetInterval(700);
        PhraseTimer->SetEnabled(true);
        return;
    }
    StopSpeech();
    const bool Secret = IsSecret(Sender);
    if (Key == kcSpace) {
        // This leaves before the timer is started, so the space in a secret field gets no phrase
        // at all.
        if (Secret) return;
        Read(Memo ? MemoWordText(CaretOf(Memo)) : WordBuffer, 150);
        // The finished word moves on to the sentence: after "go" and a space, SentenceBuffer is "
        // go" and WordBuffer is empty.
        SentenceBuffer += " " + WordBuffer;
        WordBuffer.clear();
        return;
    }
    if (EndsSentence(Key)) {
        if (Secret) return;
        // A memo reads the word and then its whole line; an edit has just the buffers. With " go"
        // in SentenceBuffer and "home" in WordBuffer the text is "home,  go home".
        Read(Memo ? MemoWordText(CaretOf(Memo)) + ", " + MemoLineText(CaretOf(Memo))
                  : WordBuffer + ", " + SentenceBuffer + " " + WordBuffer,
             150);
        SentenceBuffer.clear();
        WordBuffer.clear();
        return;
    }
    // The key's word comes at once and the rest is left to the timer. Each further arrow press
    // stops the speech and starts the 600 ms anew, so holding a key does not pile up phrases.
    if ((Memo || Grid) && IsArrowOrPage(Key)) {
        Speak(ImmediateKeyWord(Key));
        PhraseTimer->SetInterval(600);
    } else {
        PhraseTimer->SetInterval(1);
    }
    PhraseTimer->SetEnabled(true);
}

void TLYR::KeyChar(TObject* Sender, const std::string& Char)
{
    PendingSender = dynamic_cast<TComponent*>(Sender);
    // Leaving here keeps the characters of a secret field out of both PendingChar and WordBuffer.
    if (IsSecret(Sender)) return;
    PendingChar = Char;
    // Control characters (Backspace, Return) are keys, not typed text.
    const bool Control = Char.size() == 1 && (static_cast<unsigned char>(Char[0]) < 0x20 || Char[0] == 0x7F);
    if (IsTextWidget(Sender) && !Control) WordBuffer += Char;
}

// Sender must be a track bar; SpeakArrowKey tests for it before calling.
void TLYR::SpeakTrackBarStep(TObject* Sender, std::int32_t Direction)
{
    auto* T = dynamic_cast<TzvlTrackBar*>(Sender);
    TComponentRef<TzvlTrackBar> Bar(T);
    const std::int32_t Next = T->Position() + Direction * T->ScrollStep();
    // A step past the end is dropped, not shortened: at 9 with a step of 2 and a Max of 10 the
    // position stays 9, and 9 is spoken again.
    if (Direction > 0 ? Next <= T->Max() : Next >= T->Min()) T->SetPosition(Next);
    // The track bar's OnChange may free it.
    if (Bar) Speak(Bar->Name() + " position is, " + std::to_string(Bar->Position()));
}

void TLYR::SpeakArrowKey(TObject* S, TzvlKeyCode Key)
{
    auto* Memo = dynamic_cast<TzvlMemo*>(S);
    const bool Page = Key == kcPgUp || Key == kcPgDn;
    // The grid is tested before Page, so a page key in a grid speaks the cell and not "page, up".
    if (dynamic_cast<TzvlStringGrid*>(S)) {
        GridCellPhrase();
    } else if (Page) {
        Speak(Key == kcPgUp ? "page, up" : "page, down");
    } else if (Memo) {
        const TMemoCaret C = CaretOf(Memo);
        // Up and down name the line and its text first, so MemoCaretText is told to leave the
        // number out; left and right get it within the caret phrase.
        Speak(Key == kcUp || Key == kcDown ? " in " + MemoLineText(C) + ", " + MemoCaretText(C, true)
                                           : MemoCaretText(C, false));
    } else if (dynamic_cast<TzvlTrackBar*>(S)) {
        SpeakTrackBarStep(S, Key == kcUp || Key == kcRight ? 1 : -1);
    } else {
        Speak(ImmediateKeyWord(Key));
    }
}

void TLYR::SpeakReadingKey(TObject* S, TzvlKeyCode Key)
{
    auto* Edit = dynamic_cast<TzvlEdit*>(S);
    if (auto* Memo = dynamic_cast<TzvlMemo*>(S)) {
        const TMemoCaret C = CaretOf(Memo);
        Read(Key == kcF10 ? MemoWordText(C) : Key == kcF11 ? MemoLineText(C) : Memo->Text(), 165);
    } else if (Edit && Key == kcF12) {
        // A secret edit stays silent here and does not fall through to "f, 12".
        if (!IsSecret(S)) Read(Edit->Text(), 165);
    } else {
        Speak("f, " + std::to_string(Key - kcF0));
    }
}

// True means the key is dealt with, even when nothing was spoken; false sends KeyPhrase on to
// DescribeKey.
bool TLYR::SpeakKeyTable(TObject* S, TzvlKeyCode Key)
{
    const std::string Fixed = FixedKeyName(Key);
    const bool Secret = IsSecret(S);
    auto* Memo = dynamic_cast<TzvlMemo*>(S);
    switch (Key) {
    case kcBkSp:
        StopSpeech();
        // With "cat" in WordBuffer this speaks "back space, ca". The buffer is cut by characters,
        // so an accented letter goes as a whole.
        if (dynamic_cast<TzvlEdit*>(S) && !Secret && CharacterCount(WordBuffer) > 1) {
            WordBuffer = DropLastCharacter(WordBuffer);
            Read("back space, " + WordBuffer, 165);
        } else {
            Speak(Memo ? "back space, " + MemoDeletionText(CaretOf(Memo)) : "back space");
        }
        return true;
    case kcSpace:
        StopSpeech();
        // For these widgets and for secret fields the space is silent, yet still counts as
        // handled, so DescribeKey does not name it.
        if (!dynamic_cast<TzvlBaseCheckBox*>(S) && !dynamic_cast<TzvlRadioButton*>(S) &&
            !dynamic_cast<TzvlComboBox*>(S) && !dynamic_cast<TzvlListBox*>(S) && !Secret)
            Speak("space");
        return true;
    case kcDel:
        StopSpeech();
        Speak(Memo ? "delete, " + MemoDeletionText(CaretOf(Memo)) : "delete");
        return true;
    case kcUp:
    case kcDown:
    case kcLeft:
    case kcRight:
    case kcPgUp:
    case kcPgDn:
        StopSpeech();
        SpeakArrowKey(S, Key);
        return true;
    case kcF10:
    case kcF11:
    case kcF12:
        StopSpeech();
        SpeakReadingKey(S, Key);
        return true;
    default:
        // Speech is stopped only once a name is found; an unnamed key leaves it running here.
        if (Fixed.empty()) return false;
        StopSpeech();
        Speak(Fixed);
        return true;
    }
}

void TLYR::KeyPhrase()
{
    DisablePhrase();
    if (Paused) return;
    TObject* S = PendingSender.Get();
    // A sender without a hook record gets no phrase.
    if (!RecordOf(S)) return;
    if (SpeakKeyTable(S, PendingKey)) return;
    // A typed character of a password would be told by its key.
    if (!IsSecret(S)) Speak(DescribeKey(PendingKey, TShiftState{}));
}

} // namespace lyr
