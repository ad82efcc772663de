// The edit's engine without a display: keys, selection and the length limit
// by character, OnChange once per key, read-only and password edits, focus
// and the published properties.
#include "zvl_edit.h"
#include "zvl_form.h"
#include "zvl_props.h"
#include "zvl_proptest.h"

#include "../core/zvl_widgettest.h"

#include <functional>
#include <string>

// Keys and characters are handed straight to the edit's ProcessKeyPress and ProcessKeyChar, so the
// editing logic runs without a window or real input. The fixture counts OnChange calls, and
// Start() sets the limit and text and then zeroes that count. The table test runs its steps on one
// edit and compares text, cursor, selection and count after each case. Cursor, selection and limit
// are all in characters, while the strings hold UTF-8 bytes, so the expected numbers differ from
// byte offsets. The focus test builds a form of its own, and the last test goes through the
// property list by name.
ZVL_NO_DISPLAY();

namespace {

// The members are public because the steps in the case table are lambdas that get a plain Edit&
// and use E, Key and Type through it.
class Edit : public ::testing::Test {
public:
    void SetUp() override { E->OnChange = [this](TObject*) { ++Changes; }; }
    void TearDown() override { Free(E); }

    // Gives back whether the edit took the key. False means it was left for others, such as the
    // form.
    bool Key(TzvlKeyCode K, TShiftState S = {})
    {
        bool Consumed = false;
        E->ProcessKeyPress(K, S, Consumed);
        return Consumed;
    }
    // Types each UTF-8 character; true when every one was taken.
    bool Type(const std::string& Text)
    {
        bool All = true;
        for (std::size_t I = 0; I < Text.size();) {
            std::size_t N = 1;
            const auto B = static_cast<unsigned char>(Text[I]);
            // The lead byte gives the length, tested from the largest down: 0xE2, which starts the
            // euro sign, is below 0xF0 but not below 0xE0, so three bytes are sent as one
            // character. The text must be valid UTF-8.
            if (B >= 0xF0) N = 4;
            else if (B >= 0xE0) N = 3;
            else if (B >= 0xC0) N = 2;
            std::string C = Text.substr(I, N);
            TShiftState S;
            bool Consumed = false;
            E->ProcessKeyChar(C, S, Consumed);
            // A refused character does not stop the loop; the rest are still sent, and the result
            // stays false. Empty text gives true.
            All = All && Consumed;
            I += N;
        }
        return All;
    }
    void Start(const std::string& Text, std::int32_t MaxLength = 0)
    {
        // The limit goes first because SetText cuts to the limit in force. The count is cleared
        // last, since SetText itself can fire OnChange. A limit of 0 means none.
        E->SetMaxLength(MaxLength);
        E->SetText(Text);
        Changes = 0;
    }

    TzvlEdit* E = New<TzvlEdit>(nullptr);
    int Changes = 0;
};

const TShiftState Shift{ssShift};

// SelStart is the fixed end of the selection and SelLength is signed, negative when the cursor
// lies left of it. Changes counts only what Steps caused, not the setup.
struct TKeyCase {
    const char* Name;
    std::string Text;
    std::int32_t MaxLength;
    std::function<void(Edit&)> Steps;
    std::string Expected;
    std::int32_t Cursor, SelStart, SelLength;
    int Changes;
};

class EditKeys : public Edit {
public:
    void Run(const TKeyCase& C)
    {
        Start(C.Text, C.MaxLength);
        C.Steps(*this);
        EXPECT_EQ(E->Text(), C.Expected);
        EXPECT_EQ(E->CursorPos(), C.Cursor);
        EXPECT_EQ(E->SelStart(), C.SelStart);
        EXPECT_EQ(E->SelLength(), C.SelLength);
        EXPECT_EQ(Changes, C.Changes);
    }
};

TEST_F(EditKeys, SequencesWorkByCharacterAndFireOnChangeOncePerChange)
{
    const TKeyCase Cases[] = {
        {"TypingMultiByteThenBackspace", "", 0, [](Edit& T) {
             // Six characters put the cursor at 6, two steps left bring it to 4, and Backspace
             // removes the second l. That makes six changes for typing and one for deleting;
             // moving adds none.
             T.Type("h\xC3\xA9llo\xE2\x82\xAC");  // hélo€ with two l
             T.Key(kcLeft);
             T.Key(kcLeft);
             T.Key(kcBkSp);
         },
         "h\xC3\xA9lo\xE2\x82\xAC", 3, 3, 0, 7},
        {"DeleteTakesTheWholeCharacterAfterTheCursor", "a\xE2\x82\xAC\xF0\x9F\x98\x80" "b", 0, [](Edit& T) {
             T.Key(kcHome);
             T.Key(kcRight);
             T.Key(kcDel);
         },
         "a\xF0\x9F\x98\x80" "b", 1, 1, 0, 1},
        {"ShiftHomeThenTypingReplacesTheSelection", "", 0, [](Edit& T) {
             // Five changes for "hello" and one for "Z": replacing a selection must fire once, not
             // once for the removal and again for the insertion.
             T.Type("hello");
             T.Key(kcHome, Shift);
             T.Type("Z");
         },
         "Z", 1, 1, 0, 6},
        {"AtTheLimitTypingReplacesNothing", "abc", 3, [](Edit& T) {
             // The "b" is selected, from 1 to 2. The full edit takes the "x" but drops it before
             // touching the selection, so text and selection both survive.
             T.Key(kcHome);
             T.Key(kcRight);
             T.Key(kcRight, Shift);
             EXPECT_TRUE(T.Type("x"));
         },
         "abc", 2, 1, 1, 0},
        {"PastingOverASelectionAtTheLimitKeepsTheRoomItMade", "abc", 3, [](Edit& T) {
             // Unlike typing, InsertText removes the selected "b" first. That leaves two
             // characters and room for one, so "x" goes in and "yz" is cut off, all as a single
             // change.
             T.Key(kcHome);
             T.Key(kcRight);
             T.Key(kcRight, Shift);
             T.E->InsertText("xyz");
         },
         "axc", 2, 2, 0, 1},
        {"DeleteAtTheEndAndBackspaceAtTheStartChangeNothing", "ab", 0, [](Edit& T) {
             EXPECT_TRUE(T.Key(kcEnd));
             EXPECT_TRUE(T.Key(kcDel));
             T.Key(kcHome);
             EXPECT_TRUE(T.Key(kcBkSp));
         },
         "ab", 0, 0, 0, 0},
        {"DeleteRemovesASelectionMadeLeftwards", "abcd", 0, [](Edit& T) {
             // The selection runs from 4 back to 2, a length of -2, so deleting has to start at
             // the cursor and not at SelStart.
             T.Key(kcEnd);
             T.Key(kcLeft, Shift);
             T.Key(kcLeft, Shift);
             T.Key(kcDel);
         },
         "ab", 2, 2, 0, 1},
        {"RightAtTheEndCollapsesTheSelection", "abc", 0, [](Edit& T) {
             // The cursor is at 2 with the selection's fixed end at 3. The first Right drops the
             // selection and ends at 3; the second has nowhere to go but is still taken.
             T.Key(kcEnd);
             T.Key(kcLeft, Shift);
             EXPECT_TRUE(T.Key(kcRight));
             EXPECT_TRUE(T.Key(kcRight));
         },
         "abc", 3, 3, 0, 0},
        {"ControlCharactersAreNotTyped", "", 0, [](Edit& T) {
             EXPECT_FALSE(T.Type("\t"));
             EXPECT_FALSE(T.Type("\x7F"));
         },
         "", 0, 0, 0, 0},
    };
    // One edit serves all the cases, so a cursor or selection may be left over from the case
    // before. Cases that start with text therefore begin with Home or End.
    for (const TKeyCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        Run(C);
    }
}

TEST_F(Edit, ShiftHomeSelectsLeftOfTheAnchorWithANegativeLength)
{
    Type("hello");
    EXPECT_TRUE(Key(kcHome, Shift));
    // The start stays where Shift was first used and the length runs back to the cursor, yet
    // SelText still reads from left to right.
    EXPECT_EQ(E->SelStart(), 5);
    EXPECT_EQ(E->SelLength(), -5);
    EXPECT_EQ(E->SelText(), "hello");
}

TEST_F(Edit, LeftAtTheStartIsLeftToTheFormAndRightAtTheEndIsTaken)
{
    Start("ab");
    EXPECT_FALSE(Key(kcLeft));
    EXPECT_FALSE(Key(kcLeft, Shift));
    EXPECT_EQ(E->CursorPos(), 0);
    Key(kcEnd);
    EXPECT_TRUE(Key(kcRight));
    EXPECT_EQ(E->CursorPos(), 2);
}

TEST_F(Edit, AReadOnlyEditLeavesTypingAndDeletingKeysAlone)
{
    Start("abc");
    E->SetReadOnly(true);
    Key(kcEnd);
    // A read-only edit does not consume the character, whereas an edit at its length limit
    // consumes it and drops it.
    EXPECT_FALSE(Type("x"));
    EXPECT_FALSE(Key(kcBkSp));
    EXPECT_FALSE(Key(kcDel));
    E->InsertText("y");
    E->DeleteSelection();
    EXPECT_EQ(E->Text(), "abc");
    EXPECT_EQ(Changes, 0);
    // Moving still works.
    EXPECT_TRUE(Key(kcHome));
    EXPECT_EQ(E->CursorPos(), 0);
}

TEST_F(Edit, SettingTextCutsItToTheLimitAndTheSameTextIsSilent)
{
    Start("", 4);
    E->SetText("h\xC3\xA9llo w\xC3\xB6rld");
    // Four characters are kept although they take five bytes; a cut by bytes would give one letter
    // less.
    EXPECT_EQ(E->Text(), "h\xC3\xA9ll");
    EXPECT_EQ(Changes, 1);
    E->SetText("h\xC3\xA9ll");
    EXPECT_EQ(Changes, 1);
    E->SetText("h\xC3\xA9llo");  // cut to the same text: stored, but nothing changed
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(E->CursorPos(), 0);
}

TEST_F(Edit, PasswordModeDisplaysOneDotPerCharacterWhileEditingTheRealText)
{
    Start("a\xE2\x82\xAC\xF0\x9F\x98\x80");
    E->SetPasswordMode(true);
    // One dot each for characters of one, three and four bytes. A dot is itself three bytes long,
    // so byte offsets in the shown text do not fit the real one.
    EXPECT_EQ(E->DisplayText(), "\xE2\x97\x8F\xE2\x97\x8F\xE2\x97\x8F");
    Key(kcEnd);
    Key(kcBkSp);
    EXPECT_EQ(E->Text(), "a\xE2\x82\xAC");
    EXPECT_EQ(E->DisplayText(), "\xE2\x97\x8F\xE2\x97\x8F");
}

TEST(EditFocus, TabSelectsEverythingAndAClickPlacesTheCursorWithoutSelection)
{
    auto* F = New<TzvlForm>(nullptr);
    auto* Other = wtest::MakeWidget(F, 0, 0, 50, 20, true);
    auto* E = New<TzvlEdit>(F);
    E->SetText("abc");
    // The focus must start elsewhere, so that Tab moves it into the edit.
    F->SetFocusedChild(Other);

    TzvlKeyCode K = kcTab;
    TShiftState S;
    bool Consumed = false;
    F->ProcessKeyPress(K, S, Consumed);
    ASSERT_TRUE(E->Focused());
    EXPECT_EQ(E->SelLength(), 3);

    F->SetFocusedChild(Other);
    EXPECT_EQ(E->SelLength(), 0);
    EXPECT_EQ(E->CursorPos(), 3);  // losing the focus keeps the cursor
    // The selection was cleared when the focus left, so a length of 0 after the click shows that
    // focus gained by mouse does not select everything as Tab does.
    wtest::Send(E, ZVL_MSG_MOUSEDOWN, wtest::Mouse(1, 5, 1));
    EXPECT_TRUE(E->Focused());
    EXPECT_EQ(E->SelLength(), 0);
    Free(F);
}

TEST(EditProperties, PublishedListMatchesTheDesign)
{
    proptest::ExpectPublishes(TzvlEdit::StaticClassInfo(), {
        {"AcceptDrops", "Boolean", 0}, {"Align", "TAlign", alNone}, {"AutoSelect", "Boolean", 1},
        {"AutoSize", "Boolean", 0}, {"BackgroundColor", "TzvlColor", std::int32_t(clBoxColor)},
        {"BorderStyle", "TzvlEditBorderStyle", ebsDefault}, {"Enabled", "Boolean", 1},
        {"ExtraHint", "TzvlString", std::nullopt}, {"FontDesc", "TzvlString", std::nullopt},
        {"HeightMargin", "LongInt", 2}, {"HideSelection", "Boolean", 1}, {"Hint", "TzvlString", std::nullopt},
        {"IgnoreMouseCursor", "Boolean", 0}, {"MaxLength", "LongInt", std::nullopt}, {"ParentShowHint", "Boolean", 1},
        {"PasswordMode", "Boolean", 0}, {"ReadOnly", "Boolean", 0}, {"ShowHint", "Boolean", std::nullopt},
        {"SideMargin", "LongInt", 3}, {"TabOrder", "LongInt", std::nullopt}, {"Text", "TzvlString", std::nullopt},
        {"TextColor", "TzvlColor", std::int32_t(clText1)}, {"OnChange", "TNotifyEvent", std::nullopt},
        {"OnDragEnter", "TzvlDragEnterEvent", std::nullopt}, {"OnDragLeave", "TNotifyEvent", std::nullopt},
        {"OnDragDrop", "TzvlDragDropEvent", std::nullopt}, {"OnDragStartDetected", "TNotifyEvent", std::nullopt},
        {"OnEnter", "TNotifyEvent", std::nullopt}, {"OnExit", "TNotifyEvent", std::nullopt},
        {"OnKeyChar", "TzvlKeyCharEvent", std::nullopt}, {"OnKeyPress", "TKeyPressEvent", std::nullopt},
        {"OnMouseDown", "TMouseButtonEvent", std::nullopt}, {"OnMouseExit", "TNotifyEvent", std::nullopt},
        {"OnMouseEnter", "TNotifyEvent", std::nullopt}, {"OnMouseMove", "TMouseMoveEvent", std::nullopt},
        {"OnMouseUp", "TMouseButtonEvent", std::nullopt}, {"OnPaint", "TPaintEvent", std::nullopt},
        {"OnShowHint", "THintEvent", std::nullopt},
    });
    const auto& Props = TzvlEdit::StaticClassInfo().Properties();

    // A new edit holds its defaults, and writes go through the setters.
    auto* E = New<TzvlEdit>(nullptr);
    for (const zvl::TPropInfo* P : Props)
        if (P->HasDefault()) {
            EXPECT_TRUE(P->IsDefaultValue(E)) << P->Name();
        }
    zvl::SetStrProp(E, "text", "abc");
    // The limit is in place before the last write, so "wxyz" arrives as "wx"; a write that
    // bypassed SetText would keep all four characters.
    zvl::SetOrdProp(E, "MaxLength", 2);
    zvl::SetStrProp(E, "Text", "wxyz");
    EXPECT_EQ(E->Text(), "wx");
    Free(E);
}

} // namespace
