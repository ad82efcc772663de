// The memo's editing model, driven by key, character and mouse messages on
// a memo that is not shown, with the real fonts of the private X server so
// that pixel columns are true: line editing and OnChange counts, the text
// breaks of inserted text, selections by keys and mouse, the clipboard
// keys, cursor columns across lines, the scrolling arithmetic and the
// scroll bars' visibility, the context menu, and the published table.
#include "zvl_clipboard.h"
#include "zvl_form.h"
#include "zvl_keys.h"
#include "zvl_main_font.h"
#include "zvl_memo.h"
#include "zvl_menu.h"
#include "zvl_popupwindow.h"
#include "zvl_props.h"
#include "zvl_scrollbar.h"
#include "zvl_utf8.h"
// Last: it brings Xlib and its macros.
#include "../x11/zvl_apptest.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

ZVL_USE_XVFB();
static ::testing::Environment* const AppEnv = ::testing::AddGlobalTestEnvironment(new apptest::AppEnvironment);

namespace {

const TShiftState Shift{ssShift}, Ctrl{ssCtrl};
const std::string EAcute = "\xC3\xA9", Euro = "\xE2\x82\xAC", Grin = "\xF0\x9F\x98\x80";

TzvlMsgParams MouseAt(std::int32_t X, std::int32_t Y, std::uint16_t Buttons, TShiftState S = {})
{
    TzvlMsgParams P;
    P.Mouse.X = X;
    P.Mouse.Y = Y;
    P.Mouse.Buttons = Buttons;
    P.Mouse.ShiftState = S;
    return P;
}

class Memo : public ::testing::Test {
public:
    void SetUp() override
    {
        ASSERT_NE(M->Font(), nullptr);
        M->SetPosition(0, 0, 300, 6 + 5 * M->LineHeight());
        M->OnChange = [this](TObject*) { ++Changes; };
    }
    void TearDown() override
    {
        CloseAllPopups();
        Free(F);
        zvl::FreeClipboard();
    }

    bool Key(TzvlKeyCode K, TShiftState S = {})
    {
        bool Consumed = false;
        M->ProcessKeyPress(K, S, Consumed);
        return Consumed;
    }
    bool Keys(TzvlKeyCode K, int N, TShiftState S = {})
    {
        bool All = true;
        for (int I = 0; I < N; ++I) All = Key(K, S) && All;
        return All;
    }
    // Each UTF-8 character as its own key message; true when all were taken.
    bool Type(const std::string& Text)
    {
        bool All = true;
        for (std::size_t I = 0; I < Text.size();) {
            std::size_t N = std::max(1, Utf8CharLength(Text.data() + I, Text.data() + Text.size()));
            std::string C = Text.substr(I, N);
            TShiftState S;
            bool Consumed = false;
            M->ProcessKeyChar(C, S, Consumed);
            All = All && Consumed;
            I += N;
        }
        return All;
    }
    void Start(const std::string& Text)
    {
        M->SetText(Text);
        Changes = 0;
    }
    void Goto(std::int32_t Line, std::int32_t Pos)
    {
        Key(kcHome, Ctrl);
        Keys(kcDown, Line);
        Key(kcHome);
        Keys(kcRight, Pos);
        ASSERT_EQ(M->CursorLine(), Line);
        ASSERT_EQ(M->CursorPos(), Pos);
    }
    std::int32_t Width(const std::string& S) const { return M->Font()->MeasureText(S); }
    // A point inside row R of the view at pixel X of the text.
    std::int32_t RowY(std::int32_t Row) const { return M->SideMargin() + Row * M->LineHeight() + 1; }
    std::int32_t TextX(std::int32_t Px) const { return M->SideMargin() + Px - M->DrawOffset(); }
    void Mouse(std::int32_t Code, std::int32_t X, std::int32_t Y, std::uint16_t Buttons, TShiftState S = {})
    {
        SendMessage(nullptr, M, Code, MouseAt(X, Y, Buttons, S));
    }
    void Select(std::int32_t L1, std::int32_t P1, std::int32_t L2, std::int32_t P2)
    {
        Goto(L1, P1);
        while (M->CursorLine() < L2) Key(kcDown, Shift);
        Key(kcHome, Shift);
        Keys(kcRight, P2, Shift);
    }
    // The item after the menu was shown (and closed), which sets its state.
    TzvlMenuItem* Item(const char* Name)
    {
        M->ShowContextMenu(0, 0);
        CloseAllPopups();
        return dynamic_cast<TzvlMenuItem*>(M->DefaultPopupMenu()->FindComponent(Name));
    }

    TzvlForm* F = New<TzvlForm>(nullptr);
    TzvlMemo* M = New<TzvlMemo>(F);
    int Changes = 0;
};

struct TEditCase {
    const char* Name;
    std::string Text;
    std::function<void(Memo&)> Steps;
    std::string Expected;
    std::int32_t Line, Pos;
    int Changes;
};

TEST_F(Memo, EditingKeysAndTypingChangeLinesByCharacterAndCountOnChange)
{
    const TEditCase Cases[] = {
        {"type, Enter, type in a new memo", "", [](Memo& T) {
             T.Type("a");
             T.Key(kcEnter);
             T.Type("b");
         },
         "a\nb", 1, 1, 3},
        {"Backspace at the very start still fires", "", [](Memo& T) { EXPECT_TRUE(T.Key(kcBkSp)); }, "", 0, 0, 1},
        {"Backspace at a line start joins it to the previous", "ab\ncd", [](Memo& T) { T.Goto(1, 0); T.Key(kcBkSp); },
         "abcd", 0, 2, 1},
        {"Backspace takes the whole character before the cursor", "a" + Euro + Grin, [](Memo& T) {
             T.Goto(0, 3);
             T.Key(kcBkSp);
             T.Key(kcBkSp);
         },
         "a", 0, 1, 2},
        {"Delete at a line end joins the next line", "ab\ncd\nef", [](Memo& T) { T.Goto(0, 2); T.Key(kcDel); },
         "abcd\nef", 0, 2, 1},
        {"Delete at the end of the text changes nothing but fires", "ab", [](Memo& T) { T.Goto(0, 2); T.Key(kcDel); },
         "ab", 0, 2, 1},
        {"Delete takes the character after the cursor", EAcute + Euro + "x", [](Memo& T) { T.Goto(0, 1); T.Key(kcDel); },
         EAcute + "x", 0, 1, 1},
        {"Enter splits at a character, not a byte", "h" + EAcute + "llo", [](Memo& T) { T.Goto(0, 2); T.Key(kcEnter); },
         "h" + EAcute + "\nllo", 1, 0, 1},
        {"keypad Enter splits too", "ab", [](Memo& T) { T.Goto(0, 1); T.Key(kcPadEnter); }, "a\nb", 1, 0, 1},
        {"characters of two to four bytes", "", [](Memo& T) { EXPECT_TRUE(T.Type(EAcute + Euro + Grin + "z")); },
         EAcute + Euro + Grin + "z", 0, 4, 4},
        {"control characters and DEL are not typed", "", [](Memo& T) {
             EXPECT_FALSE(T.Type("\t"));
             EXPECT_FALSE(T.Type("\x7F"));
         },
         "", 0, 0, 0},
        {"typing replaces a selection over lines", "abc\ndef\nghi", [](Memo& T) {
             T.Select(0, 1, 2, 1);
             T.Type("X");
         },
         "aXhi", 0, 2, 1},
        {"Delete with a selection removes just the selection", "abc\ndef", [](Memo& T) {
             T.Select(0, 2, 1, 1);
             T.Key(kcDel);
         },
         "abef", 0, 2, 1},
        {"Backspace with a selection removes one character and leaves the rest", "abc\ndef", [](Memo& T) {
             T.Select(0, 1, 1, 2);
             T.Key(kcBkSp);
         },
         "abc\ndf", 1, 1, 1},
        {"Enter with a selection splits at the cursor and keeps the text", "abcd", [](Memo& T) {
             T.Select(0, 1, 0, 3);
             T.Key(kcEnter);
         },
         "abc\nd", 1, 0, 1},
    };
    for (const TEditCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        Start(C.Text);
        C.Steps(*this);
        EXPECT_EQ(M->GetText(), C.Expected);
        EXPECT_EQ(M->CursorLine(), C.Line);
        EXPECT_EQ(M->CursorPos(), C.Pos);
        EXPECT_EQ(Changes, C.Changes);
    }
}

TEST_F(Memo, AReadOnlyMemoRefusesEveryChangeButMovesAndCopies)
{
    Start("abc\ndef");
    M->SetReadOnly(true);
    GetClipboard()->SetText("clip");
    EXPECT_FALSE(Type("x"));
    for (TzvlKeyCode K : {kcBkSp, kcDel, kcEnter}) EXPECT_FALSE(Key(K));
    EXPECT_TRUE(Key(kcEnd, Shift));
    EXPECT_TRUE(Key(TzvlKeyCode('X'), Ctrl));
    EXPECT_EQ(GetClipboard()->Text(), "abc");
    EXPECT_TRUE(Key(TzvlKeyCode('V'), Ctrl));
    M->InsertText("zz");
    M->DeleteSelection();
    EXPECT_EQ(M->GetText(), "abc\ndef");
    EXPECT_EQ(Changes, 0);
}

TEST_F(Memo, InsertedTextBreaksAtCrLfAndCrLfPairsAndKeepsTheRestOfTheLine)
{
    struct TCase {
        const char* Name;
        std::string Text;
        std::int32_t Line, Pos;
        std::string Insert;
        std::vector<std::string> Lines;
        std::int32_t CurLine, CurPos;
    } Cases[] = {
        {"CR LF, then CR, into an empty memo", "", 0, 0, "x\r\ny\rz", {"x", "y", "z"}, 2, 1},
        {"LF CR is two breaks", "", 0, 0, "a\n\rb", {"a", "", "b"}, 2, 1},
        {"into the middle of a line", "ab" + Euro + "cd", 0, 3, "1\n2" + EAcute, {"ab" + Euro + "1", "2" + EAcute + "cd"}, 1, 2},
        {"a trailing break leaves the cursor at the start of the rest", "ab", 0, 1, "x\n", {"ax", "b"}, 1, 0},
        {"no break stays on the line", "ab\ncd", 1, 1, Grin + Grin, {"ab", "c" + Grin + Grin + "d"}, 1, 3},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        Start(C.Text);
        Goto(C.Line, C.Pos);
        M->InsertText(C.Insert);
        std::vector<std::string> Got;
        for (int I = 0; I < M->LineCount(); ++I) Got.push_back(M->Lines()->Get(I));
        EXPECT_EQ(Got, C.Lines);
        EXPECT_EQ(M->CursorLine(), C.CurLine);
        EXPECT_EQ(M->CursorPos(), C.CurPos);
        // A selection replaced by inserting is gone; what remains is empty at the cursor.
        EXPECT_EQ(M->SelEndLine(), M->CursorLine());
        EXPECT_FALSE(M->HasSelection());
    }
    Start("abc\ndef");
    Select(0, 1, 1, 2);
    M->InsertText("-");
    EXPECT_EQ(M->GetText(), "a-f");
}

TEST_F(Memo, ShiftKeysSelectAndOnlyASelectionWithTextReplacesTheClipboard)
{
    Start("abcde\nvwxyz");
    Goto(0, 1);
    EXPECT_TRUE(Key(kcEnd, Shift));
    EXPECT_EQ(M->SelectionText(), "bcde");
    EXPECT_TRUE(Key(TzvlKeyCode('C'), Ctrl));
    EXPECT_EQ(GetClipboard()->Text(), "bcde");
    // A move without Shift collapses it; copying then keeps the clipboard.
    Key(kcLeft);
    EXPECT_EQ(M->SelEndLine(), 0);
    EXPECT_EQ(M->SelectionText(), "");
    EXPECT_TRUE(Key(kcIns, Ctrl));
    EXPECT_EQ(GetClipboard()->Text(), "bcde");
    // Cut with nothing selected keeps the clipboard too, yet counts as an edit.
    EXPECT_TRUE(Key(kcDel, Shift));
    EXPECT_EQ(GetClipboard()->Text(), "bcde");
    EXPECT_EQ(M->GetText(), "abcde\nvwxyz");
    EXPECT_EQ(Changes, 1);

    // Shift+Down keeps the anchor; Ctrl+X takes the lines out; Shift+Ins puts them back.
    Goto(0, 2);
    Key(kcDown, Shift);
    EXPECT_EQ(M->SelectionText(), "cde\nvw");
    Changes = 0;
    EXPECT_TRUE(Key(TzvlKeyCode('X'), Ctrl));
    EXPECT_EQ(M->GetText(), "abxyz");
    EXPECT_EQ(GetClipboard()->Text(), "cde\nvw");
    EXPECT_TRUE(Key(kcIns, Shift));
    EXPECT_EQ(M->GetText(), "abcde\nvwxyz");
    EXPECT_EQ(M->CursorLine(), 1);
    EXPECT_EQ(M->CursorPos(), 2);
    EXPECT_EQ(Changes, 2);
    // Pasting an empty clipboard changes nothing but is still an edit.
    GetClipboard()->SetText("");
    EXPECT_TRUE(Key(TzvlKeyCode('V'), Ctrl));
    EXPECT_EQ(M->GetText(), "abcde\nvwxyz");
    EXPECT_EQ(Changes, 3);
}

TEST_F(Memo, ColumnsAreKeptInPixelsAcrossLinesOfDifferentLengthsAndBytes)
{
    // "e" and "é" are equally wide in this font; é takes two bytes.
    ASSERT_EQ(Width("eee"), Width(EAcute + EAcute + EAcute));
    Start("eeeeeeeeeeeeee\neee\n" + EAcute + EAcute + EAcute + EAcute + EAcute + EAcute);
    Goto(0, 10);
    Key(kcDown);
    EXPECT_EQ(M->CursorPos(), 3);
    Key(kcDown);
    EXPECT_EQ(M->CursorPos(), 3);
    Type("|");
    EXPECT_EQ(M->Lines()->Get(2), EAcute + EAcute + EAcute + "|" + EAcute + EAcute + EAcute);
    // Up lands on the boundary nearest to the pixel column, not the same index.
    Start("iiiiiiiiii\nWWWW");
    Goto(1, 2);
    const std::int32_t X = Width("WW");
    Key(kcUp);
    std::int32_t Best = 0;
    for (std::int32_t I = 0; I <= 10; ++I)
        if (std::abs(Width(std::string(I, 'i')) - X) < std::abs(Width(std::string(Best, 'i')) - X)) Best = I;
    EXPECT_EQ(M->CursorPos(), Best);
    EXPECT_GT(Best, 2);
}

TEST_F(Memo, CursorKeysStopAtLineEndsAndPageByTheVisibleRows)
{
    std::string Text;
    for (int I = 0; I < 20; ++I) Text += "line " + std::to_string(I) + "\n";
    Start(Text);
    ASSERT_EQ(M->VisibleLines(), 5);
    struct TStep {
        TzvlKeyCode Key;
        TShiftState Shift;
        std::int32_t Line, Pos;
    } Steps[] = {
        {kcLeft, {}, 0, 0},          // no move to a previous line
        {kcEnd, {}, 0, 6},
        {kcRight, {}, 0, 6},         // nor to the next
        {kcPgDn, {}, 5, 6},
        {kcPgDn, {}, 10, 6},
        {kcEnd, Ctrl, 19, 7},
        {kcPgDn, {}, 19, 7},
        {kcPgUp, {}, 14, 7},
        {kcHome, {}, 14, 0},
        {kcHome, Ctrl, 0, 0},
        {kcUp, {}, 0, 0},
    };
    for (const TStep& S : Steps) {
        EXPECT_TRUE(Key(S.Key, S.Shift));
        EXPECT_EQ(M->CursorLine(), S.Line);
        EXPECT_EQ(M->CursorPos(), S.Pos);
    }
    EXPECT_EQ(Changes, 0);
    // Tab is not the memo's: its parent moves the focus on.
    auto* Next = New<TzvlMemo>(F);
    F->SetFocusedChild(M);
    ASSERT_TRUE(M->Focused());
    TzvlMsgParams P;
    P.Keyboard.KeyCode = kcTab;
    SendMessage(nullptr, M, ZVL_MSG_KEYPRESS, P);
    EXPECT_FALSE(M->Focused());
    EXPECT_TRUE(Next->Focused());
}

TEST_F(Memo, ClicksAndDragsSelectByCharacterWithoutScrolling)
{
    Start("abcdef\nx\n" + EAcute + "bc" + Euro + "e");
    // Beyond the end of a short line: the line's end.
    Mouse(ZVL_MSG_MOUSEDOWN, 250, RowY(1), 1);
    EXPECT_TRUE(M->Focused());
    EXPECT_EQ(M->CursorLine(), 1);
    EXPECT_EQ(M->CursorPos(), 1);
    EXPECT_EQ(M->SelEndLine(), -1);
    Mouse(ZVL_MSG_MOUSEUP, 250, RowY(1), 1);
    // Shift+click extends from the old cursor.
    Mouse(ZVL_MSG_MOUSEDOWN, TextX(Width(EAcute + "bc")) + 1, RowY(2), 1, Shift);
    EXPECT_EQ(M->SelectionText(), "\n" + EAcute + "bc");
    Mouse(ZVL_MSG_MOUSEUP, 0, 0, 1);

    // A drag from line 2 back to line 0 copies what the forward drag copies.
    auto Drag = [&](std::int32_t X1, std::int32_t R1, std::int32_t X2, std::int32_t R2) {
        Mouse(ZVL_MSG_MOUSEDOWN, X1, RowY(R1), 1);
        Mouse(ZVL_MSG_MOUSEMOVE, (X1 + X2) / 2, RowY(1), 1);
        Mouse(ZVL_MSG_MOUSEMOVE, X2, RowY(R2), 1);
        Mouse(ZVL_MSG_MOUSEUP, X2, RowY(R2), 1);
        return M->SelectionText();
    };
    const std::int32_t AtC = TextX(Width("ab")), AtEuro = TextX(Width(EAcute + "bc"));
    const std::string Forward = Drag(AtC, 0, AtEuro, 2);
    EXPECT_EQ(Forward, "cdef\nx\n" + EAcute + "bc");
    EXPECT_EQ(Drag(AtEuro, 2, AtC, 0), Forward);
    EXPECT_EQ(M->CursorLine(), 0);
    EXPECT_EQ(M->CursorPos(), 2);
    // A move without the button ends the drag: the selection stays.
    Mouse(ZVL_MSG_MOUSEMOVE, 0, RowY(1), 0);
    EXPECT_FALSE(M->MouseDragging());
    EXPECT_EQ(M->SelectionText(), Forward);
    EXPECT_EQ(M->FirstLine(), 0);
    EXPECT_EQ(Changes, 0);
}

TEST_F(Memo, ScrollBarsAppearWhenTheTextNeedsThemAndEachCanNeedTheOther)
{
    const std::string Long(80, 'W');
    ASSERT_GT(Width(Long), M->Width());
    // Five rows fit exactly: a sixth line needs the vertical bar.
    Start("1\n2\n3\n4\n5");
    EXPECT_FALSE(M->VScrollBar()->Visible());
    EXPECT_FALSE(M->HScrollBar()->Visible());
    M->Lines()->Add("6");
    EXPECT_TRUE(M->VScrollBar()->Visible());
    EXPECT_FALSE(M->HScrollBar()->Visible());
    EXPECT_EQ(M->VScrollBar()->Max(), 1);
    M->Lines()->Delete(5);
    EXPECT_FALSE(M->VScrollBar()->Visible());
    // A long line needs the horizontal bar, whose room then needs the vertical one.
    M->Lines()->Put(0, Long);
    M->Lines()->Add("");
    M->Lines()->Delete(5);
    EXPECT_TRUE(M->HScrollBar()->Visible());
    EXPECT_TRUE(M->VScrollBar()->Visible());
    EXPECT_EQ(M->VisibleLines(), (M->Height() - 6 - 18) / M->LineHeight());
    EXPECT_EQ(M->VisibleWidth(), M->Width() - 6 - M->VScrollBar()->Width());
    EXPECT_EQ(M->HScrollBar()->Max(), Width(Long) - M->VisibleWidth() - 1);
    // The bars sit inside the frame and leave the corner between them.
    EXPECT_EQ(M->HScrollBar()->Left(), 2);
    EXPECT_EQ(M->HScrollBar()->Width(), M->Width() - 4 - M->VScrollBar()->Width());
    EXPECT_EQ(M->VScrollBar()->Height(), M->Height() - 4 - M->HScrollBar()->Height());

    // The cursor at the end of the long line scrolls it 2 pixels inside the edge.
    Goto(0, 0);
    Key(kcEnd);
    EXPECT_EQ(M->DrawOffset(), Width(Long) - M->VisibleWidth() + 2);
    EXPECT_EQ(M->HScrollBar()->Position(), M->HScrollBar()->Max());
    Key(kcHome);
    EXPECT_EQ(M->DrawOffset(), 0);
}

TEST_F(Memo, TheWheelStaysInTheTextWhileRemovedLinesMayLeaveOneEmptyRow)
{
    std::string Text;
    for (int I = 0; I < 100; ++I) Text += std::to_string(I) + "\n";
    Start(Text);
    const std::int32_t Rows = M->VisibleLines();
    TzvlMsgParams P;
    P.Mouse.Delta = 1000;
    SendMessage(nullptr, M, ZVL_MSG_SCROLL, P);
    EXPECT_EQ(M->FirstLine(), 100 - Rows);
    EXPECT_EQ(M->VScrollBar()->Position(), M->VScrollBar()->Max());
    P.Mouse.Delta = -3;
    SendMessage(nullptr, M, ZVL_MSG_SCROLL, P);
    EXPECT_EQ(M->FirstLine(), 97 - Rows);
    EXPECT_EQ(M->CursorLine(), 0);  // the wheel moves the view only

    // The scroll bar's own step moves the view too.
    M->VScrollBar()->LineScroll(+1);
    EXPECT_EQ(M->FirstLine(), 98 - Rows);

    Key(kcEnd, Ctrl);
    EXPECT_EQ(M->FirstLine(), 100 - Rows);
    Key(kcUp, Shift);
    Key(kcUp, Shift);
    Key(kcUp, Shift);
    Key(kcDel);
    ASSERT_EQ(M->LineCount(), 97);
    EXPECT_EQ(M->FirstLine(), M->LineCount() - Rows + 1);
    EXPECT_EQ(M->VScrollBar()->Position(), M->VScrollBar()->Max());
}

TEST_F(Memo, ALargerFontSpacesTheRowsByItsHeight)
{
    M->SetFontDesc("Liberation Sans-20");
    ASSERT_NE(M->Font(), nullptr);
    EXPECT_EQ(M->FontDesc(), "Liberation Sans-20");
    EXPECT_EQ(M->LineHeight(), M->Font()->GetLineHeight() + 2);
    EXPECT_GT(M->LineHeight(), 20);
}

TEST_F(Memo, LineChangesFromOutsideKeepTheMemoUsable)
{
    std::string Text;
    for (int I = 0; I < 50; ++I) Text += "row\n";
    Start(Text);
    Goto(40, 2);
    Key(kcEnd, Shift);
    // Emptied from outside: the first key finds one empty line to work on.
    M->Lines()->Clear();
    EXPECT_TRUE(Key(kcEnter));
    EXPECT_EQ(M->LineCount(), 2);
    EXPECT_EQ(M->CursorLine(), 1);
    Type("ok");
    EXPECT_EQ(M->GetText(), "\nok");
    // Shortened in place under the cursor.
    M->Lines()->Put(1, "");
    EXPECT_TRUE(Key(kcBkSp));
    EXPECT_EQ(M->GetText(), "");
    // A view scrolled past what remains comes back to the text.
    Start(Text + Text);
    Key(kcEnd, Ctrl);
    M->Lines()->BeginUpdate();
    while (M->LineCount() > 10) M->Lines()->Delete(0);
    M->Lines()->EndUpdate();
    ASSERT_TRUE(M->VScrollBar()->Visible());
    EXPECT_EQ(M->FirstLine(), 10 - M->VisibleLines() + 1);
    Key(kcUp, Shift);
    EXPECT_EQ(M->SelectionText(), "\nrow");
}

TEST_F(Memo, AMemoFreedByItsOwnHandlersStopsThere)
{
    Start("abc");
    // The handler goes with the memo: it touches nothing after the Free.
    M->OnChange = [this](TObject*) { Free(std::exchange(F, nullptr)); };
    EXPECT_TRUE(Key(kcBkSp));
    EXPECT_EQ(F, nullptr);
    F = New<TzvlForm>(nullptr);
    M = New<TzvlMemo>(F);
    M->OnKeyChar = [this](TObject*, const std::string&, bool&) { Free(std::exchange(F, nullptr)); };
    EXPECT_FALSE(Type("x"));
    EXPECT_EQ(F, nullptr);
}

TEST_F(Memo, TheContextMenuOffersWhatTheStateAllowsAndNeverFiresOnChange)
{
    Start("abc\ndef");
    ASSERT_NE(Item("miDefaultCut"), nullptr);
    TzvlPopupMenu* Menu = M->DefaultPopupMenu();
    ASSERT_NE(Menu, nullptr);
    std::vector<std::string> Rows;
    for (int I = 0; I < Menu->ComponentCount(); ++I) {
        auto* It = Menu->ItemAt(I);
        Rows.push_back(It->Name() + ":" + (It->Separator() ? std::string("-") : It->Text()));
    }
    EXPECT_EQ(Rows, (std::vector<std::string>{"miDefaultCut:Cut", "miDefaultCopy:Copy", "miDefaultPaste:Paste",
                                              "miDefaultClearAll:Delete", "N1:-",
                                              "miDefaultCharmap:Insert from Character Map"}));

    struct TState {
        const char* Name;
        bool ReadOnly, Selection;
        std::string Clip;
        bool Cut, Copy, Paste, Clear, Charmap;
    } States[] = {
        {"editable, nothing selected, empty clipboard", false, false, "", false, false, false, true, true},
        {"editable, selection, clipboard text", false, true, "x", true, true, true, true, true},
        {"read-only with a selection", true, true, "x", false, true, false, false, false},
    };
    for (const TState& S : States) {
        SCOPED_TRACE(S.Name);
        M->SetReadOnly(S.ReadOnly);
        GetClipboard()->SetText(S.Clip);
        Goto(0, 1);
        if (S.Selection) Key(kcRight, Shift);
        EXPECT_EQ(Item("miDefaultCut")->Enabled(), S.Cut);
        EXPECT_EQ(Item("miDefaultCopy")->Enabled(), S.Copy);
        EXPECT_EQ(Item("miDefaultPaste")->Enabled(), S.Paste);
        EXPECT_EQ(Item("miDefaultClearAll")->Enabled(), S.Clear);
        EXPECT_EQ(Item("miDefaultCharmap")->Enabled(), S.Charmap);
    }
    // The actions themselves refuse in a read-only memo, Copy aside.
    for (const char* Name : {"miDefaultCut", "miDefaultPaste", "miDefaultClearAll"})
        Item(Name)->Click();
    EXPECT_EQ(M->GetText(), "abc\ndef");
    GetClipboard()->SetText("old");
    Item("miDefaultCopy")->Click();
    EXPECT_EQ(GetClipboard()->Text(), "b");

    M->SetReadOnly(false);
    Goto(1, 1);
    Key(kcRight, Shift);
    Item("miDefaultCut")->Click();
    EXPECT_EQ(M->GetText(), "abc\ndf");
    EXPECT_EQ(GetClipboard()->Text(), "e");
    Item("miDefaultPaste")->Click();
    EXPECT_EQ(M->GetText(), "abc\ndef");
    EXPECT_EQ(M->CursorPos(), 2);
    Item("miDefaultClearAll")->Click();
    EXPECT_EQ(M->LineCount(), 0);
    EXPECT_EQ(M->SelEndLine(), -1);
    EXPECT_EQ(Changes, 0);
    // The emptied memo is used as a new one; a selection starts at the cursor.
    M->Lines()->Add("xy");
    Key(kcRight, Shift);
    EXPECT_EQ(M->SelectionText(), "x");
    Type("n");
    EXPECT_EQ(M->GetText(), "ny");
}

TEST_F(Memo, SetTextAndUpdatesMeasureOnceTheBatchEnds)
{
    const std::string Long(60, 'W');
    M->BeginUpdate();
    M->Lines()->Add("short");
    M->Lines()->Add(Long);
    EXPECT_EQ(M->LongestLineWidth(), 0);
    EXPECT_FALSE(M->HScrollBar()->Visible());
    M->EndUpdate();
    EXPECT_EQ(M->LongestLineWidth(), Width(Long));
    EXPECT_TRUE(M->HScrollBar()->Visible());
    EXPECT_EQ(M->GetText(), "short\n" + Long);
    // SetText is not an edit; line breaks of every kind split, a final one adds nothing.
    M->SetText("a\r\nb\rc\n");
    EXPECT_EQ(M->LineCount(), 3);
    EXPECT_EQ(M->GetText(), "a\nb\nc");
    EXPECT_EQ(M->SelEndLine(), -1);
    EXPECT_EQ(Changes, 0);
}

// "Name:Type" or "Name:Type=Default", defaults by their value names.
std::string Describe(const zvl::TPropInfo& P)
{
    std::string S = P.Name() + ":" + P.TypeName();
    if (!P.HasDefault()) return S;
    const std::int32_t D = P.DefaultValue();
    if (P.Kind() == zvl::TPropKind::Enumeration) return S + "=" + zvl::GetEnumName(*P.EnumType(), D);
    if (P.Kind() == zvl::TPropKind::Boolean) return S + (D ? "=True" : "=False");
    char Buf[16];
    std::snprintf(Buf, sizeof Buf, "=$%08X", static_cast<unsigned>(D));
    return S + Buf;
}

TEST_F(Memo, PublishesItsPropertiesInOrderWithTheirDefaults)
{
    std::vector<std::string> Got;
    for (const zvl::TPropInfo* P : TzvlMemo::StaticClassInfo().Properties()) Got.push_back(Describe(*P));
    const std::vector<std::string> Expected = {
        "Name:TComponentName", "Tag:Int64=$00000000", "HelpContext:THelpContext=$00000000", "HelpKeyword:TzvlString",
        "HelpType:THelpType=htKeyword", "Align:TAlign=alNone", "BackgroundColor:TzvlColor=$80000002",
        "BorderStyle:TzvlEditBorderStyle=ebsDefault", "Enabled:Boolean=True", "FontDesc:AnsiString",
        "Hint:TzvlString", "Lines:TStringList", "ParentShowHint:Boolean=True", "ReadOnly:Boolean=False",
        "ShowHint:Boolean", "TabOrder:LongInt", "TextColor:TzvlColor=$80000008", "OnChange:TNotifyEvent",
        "OnDragEnter:TzvlDragEnterEvent", "OnDragLeave:TNotifyEvent", "OnDragDrop:TzvlDragDropEvent",
        "OnDragStartDetected:TNotifyEvent", "OnEnter:TNotifyEvent", "OnExit:TNotifyEvent",
        "OnKeyChar:TzvlKeyCharEvent", "OnKeyPress:TKeyPressEvent", "OnMouseDown:TMouseButtonEvent",
        "OnMouseExit:TNotifyEvent", "OnMouseEnter:TNotifyEvent", "OnMouseMove:TMouseMoveEvent",
        "OnMouseUp:TMouseButtonEvent", "OnPaint:TPaintEvent", "OnShowHint:THintEvent"};
    EXPECT_EQ(Got, Expected);

    // Lines is read-only; its object takes text; the rest goes through the setters.
    const zvl::TPropInfo* Lines = zvl::GetPropInfo(M, "lines");
    ASSERT_NE(Lines, nullptr);
    EXPECT_FALSE(Lines->IsWritable());
    static_cast<TStringList*>(zvl::GetObjectProp(M, "Lines"))->SetText("one\ntwo");
    EXPECT_EQ(M->GetText(), "one\ntwo");
    zvl::SetEnumProp(M, "BorderStyle", "ebsSingle");
    EXPECT_EQ(M->BorderStyle(), ebsSingle);
    zvl::SetOrdProp(M, "ReadOnly", 1);
    EXPECT_TRUE(M->ReadOnly());
    zvl::SetStrProp(M, "FontDesc", "#Label1");
    EXPECT_EQ(zvl::GetStrProp(M, "FontDesc"), "#Label1");
    // A new memo: focusable, sized to three rows, colours from its parent.
    EXPECT_TRUE(M->Focusable());
    F->SetTextColor(clText3);
    auto* Fresh = New<TzvlMemo>(F);
    EXPECT_EQ(Fresh->TextColor(), clText3);
    EXPECT_EQ(Fresh->Width(), 120);
    EXPECT_EQ(Fresh->Height(), 3 * Fresh->Font()->GetLineHeight() + 4);
    EXPECT_EQ(Fresh->BackgroundColor(), clBoxColor);
    auto* Orphan = New<TzvlMemo>(nullptr);
    EXPECT_EQ(Orphan->TextColor(), clText1);
    Free(Orphan);
}

} // namespace
