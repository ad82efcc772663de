// The character map on the private X server: the grid of the 256 characters
// with its headers, what the labels show for the focused character, and
// characters picked with real double clicks, arrow keys and Enter, also
// from the edit's and the memo's "Insert from Character Map" item.
#include "zvl_button.h"
#include "zvl_charmap.h"
#include "zvl_constants.h"
#include "zvl_edit.h"
#include "zvl_grid.h"
#include "zvl_keys.h"
#include "zvl_label.h"
#include "zvl_memo.h"
#include "zvl_menu.h"
#include "zvl_panel.h"
// Last: it brings Xlib.
#include "test_msgdialog_util.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <vector>

// Checks TCharMapForm in two ways. The plain tests build the form, call FillGrid and read its grid
// and labels without showing it. The CharMapInput tests let ChooseCharacter or a context menu item
// open the map, while a TModalScript prepared beforehand sends real input to it. A character code
// becomes a cell through CellOf, the cell a rectangle through CellRect, and its middle a click. A
// script step that returns false is not done yet, so steps can wait for the map or for its texts.
ZVL_USE_XVFB();
// GoogleTest takes ownership of the environment, so nothing here deletes it. As a static
// initializer, it registers the environment before main starts the tests.
static ::testing::Environment* const AppEnv = ::testing::AddGlobalTestEnvironment(new dlgtest::AppEnvironment);

namespace {

using dlgtest::Client;
using dlgtest::OpenDialog;
using dlgtest::TModalScript;
using dlgtest::Viewable;

// The cell of a character code: row and column counted with the headers.
struct TCell {
    // Row comes first here and in CanSelectCell, but Cells takes the column first, so the fields
    // have to be passed by name.
    std::int32_t Row, Col;
};
// The +1 skips the header row and column. Code 65 gives row 65 / 16 + 1 = 5 and column 65 % 16 + 1
// = 2; codes 0 to 255 fill rows and columns 1 to 16.
TCell CellOf(int ACode) { return {ACode / 16 + 1, ACode % 16 + 1}; }

TEST(CharMap, HoldsTheFirst256CharactersUnderHexadecimalHeaders)
{
    auto* F = New<TCharMapForm>(nullptr);
    EXPECT_EQ(F->WindowTitle(), "Character Map");
    EXPECT_EQ(F->btnClose->Text(), "Close");
    EXPECT_EQ(F->lblText->Text(), "Text to Insert");
    // Until the grid is filled, the label still shows its own name; the test of the code points
    // sees the real text after FillGrid.
    EXPECT_EQ(F->lblCharInfo->Text(), "lblCharInfo");
    F->FillGrid();
    TzvlStringGrid* G = F->grdCharacters;
    EXPECT_EQ((TPoint{G->ColumnCount(), G->RowCount()}), (TPoint{17, 17}));
    // The grid's built-in header is off because the column digits are ordinary cells in row 0.
    // That is why there are 17 rows and not 16.
    EXPECT_FALSE(G->ShowHeader());
    // CellRect computes click positions from these same widths, 30 and 20, so a change here must
    // be made there too.
    EXPECT_EQ(G->ColumnWidth(0), 30);
    for (std::int32_t C = 1; C <= 16; ++C) EXPECT_EQ(G->ColumnWidth(C), 20) << C;
    struct Case {
        std::int32_t Col, Row;
        std::string Text;
    };
    // Column first, then row. From code 128 on the text is two UTF-8 bytes: 233 is 0xE9, which
    // becomes C3 A9. Code 0 is stored as C0 80, since a real zero byte would end the C string. A
    // row header gives the upper hexadecimal digit: row 11 holds codes 160 to 175 and reads "0A
    // +".
    const std::vector<Case> Cases = {
        {0, 0, "00"},
        {1, 1, "\xC0\x80"},  // code 0
        {CellOf(65).Col, CellOf(65).Row, "A"},
        {CellOf(127).Col, CellOf(127).Row, "\x7F"},
        {CellOf(128).Col, CellOf(128).Row, "\xC2\x80"},
        {CellOf(233).Col, CellOf(233).Row, "\xC3\xA9"},
        {CellOf(255).Col, CellOf(255).Row, "\xC3\xBF"},
        {0, 2, "01 +"},
        {0, 11, "0A +"},
        {11, 0, "0A"},
        {16, 0, "0F"},
    };
    for (const Case& C : Cases) EXPECT_EQ(G->Cells(C.Col, C.Row), C.Text) << C.Col << "," << C.Row;
    for (const TCell& Header : {TCell{0, 5}, TCell{5, 0}, TCell{0, 0}})
        EXPECT_FALSE(G->CanSelectCell(Header.Row, Header.Col)) << Header.Row << "," << Header.Col;
    EXPECT_TRUE(G->CanSelectCell(1, 1));
    Free(F);
}

TEST(CharMap, TakesItsTextsFromTheCurrentTranslation)
{
    // The translations are in place before the form is made, because its captions are read without
    // any further call.
    rsCharacterMap.Set("Zeichentabelle");
    rsClose.Set("Schliessen");
    rsTextToInsert.Set("Einzufuegen");
    auto* F = New<TCharMapForm>(nullptr);
    EXPECT_EQ(F->WindowTitle(), "Zeichentabelle");
    EXPECT_EQ(F->btnClose->Text(), "Schliessen");
    EXPECT_EQ(F->lblText->Text(), "Einzufuegen");
    Free(F);
    // The resource strings are shared by the whole program; left translated, they would break the
    // tests that expect the English captions.
    for (TResourceString* S : {&rsCharacterMap, &rsClose, &rsTextToInsert}) S->Reset();
}

TEST(CharMap, TellsTheCodePointAndTheBytesOfTheFocusedCharacter)
{
    auto* F = New<TCharMapForm>(nullptr);
    F->FillGrid();
    // Filling the grid is enough to describe the first cell; no focus has been set by hand yet.
    EXPECT_EQ(F->lblCharInfo->Text(), "U+0000, UTF-8 = $C0$80");
    struct Case {
        int Code;
        const char* Info;
        const char* Shown;
    };
    for (const Case& C : {Case{65, "U+0041, UTF-8 = $41", "A"}, Case{233, "U+00E9, UTF-8 = $C3$A9", "\xC3\xA9"},
                          Case{255, "U+00FF, UTF-8 = $C3$BF", "\xC3\xBF"}}) {
        // Row and column are set one after the other, so the focus passes through a cell in
        // between: from 65 to 233 it visits row 15, column 2, which is code 225. The labels are
        // therefore read only after both calls.
        F->grdCharacters->SetFocusRow(CellOf(C.Code).Row);
        F->grdCharacters->SetFocusCol(CellOf(C.Code).Col);
        EXPECT_EQ(F->lblCharInfo->Text(), C.Info);
        EXPECT_EQ(F->pnlChar->Text(), C.Shown);
    }
    Free(F);
}

// Helpers for tests that send input through the X server. They are static and take the form as an
// argument, because the map is made by the code under test and not by the fixture.
class CharMapInput : public ::testing::Test {
protected:
    // Where a cell lies in the grid's window, headers included.
    static TzvlRect CellRect(TCharMapForm* F, TCell ACell)
    {
        TzvlStringGrid* G = F->grdCharacters;
        const TzvlRect A = G->GetClientArea();
        const std::int32_t H = G->DefaultRowHeight();
        // With the first column 30 wide and the others 20, 'A' in column 2 starts at 30 + 20 = 50.
        // Rows are shifted by TopRow for vertical scrolling; horizontal scrolling is not
        // considered, so the columns must all fit.
        const std::int32_t X = ACell.Col == 0 ? 0 : 30 + (ACell.Col - 1) * 20;
        return MakeRect(A.Left + X, A.Top + (ACell.Row - G->TopRow()) * H, ACell.Col == 0 ? 30 : 20, H);
    }
    // A real click in the middle of a cell.
    static void ClickAt(TCharMapForm* F, TCell ACell, bool ADouble = false)
    {
        const TzvlRect R = CellRect(F, ACell);
        dlgtest::ClickNow(F->grdCharacters, R.Left + R.Width / 2, R.Top + R.Height / 2);
        // The second click leaves the pointer where the first one put it, so both fall on the same
        // cell.
        if (ADouble) zvltest::ClickButton(Client().Dpy(), 1);
    }
    static void DoubleClick(TCharMapForm* F, int ACode) { ClickAt(F, CellOf(ACode), true); }
    static void Keys(std::initializer_list<unsigned long> AKeys)
    {
        // The keys are not addressed to a widget; they go to whatever has the keyboard. Call
        // ReadyMap successfully first.
        for (unsigned long K : AKeys) zvltest::TapKey(Client().Dpy(), K);
    }
    static bool FocusOn(TCharMapForm* F, int ACode)
    {
        const TCell C = CellOf(ACode);
        return F->grdCharacters->FocusRow() == C.Row && F->grdCharacters->FocusCol() == C.Col;
    }
    // The open map once it shows, with the keyboard.
    static TCharMapForm* ReadyMap()
    {
        auto* F = OpenDialog<TCharMapForm>();
        // The order matters: the keyboard is requested only when the map exists and its grid is
        // viewable. Until all three hold the result is null, and the calling step returns false.
        return F && Viewable(F->grdCharacters) && dlgtest::TakeKeyboard(F) ? F : nullptr;
    }
};

TEST_F(CharMapInput, CollectsTheFocusedCharacterOnADoubleClickOrEnter)
{
    // One step: real input, then what it must have led to in the open map.
    struct TStep {
        std::function<void(TCharMapForm*)> Act;
        std::function<bool(TCharMapForm*)> Done;
    };
    // Steps run in order on one open map, then it is closed in one of two ways. Result is what
    // ChooseCharacter must return.
    struct Case {
        const char* Name;
        std::vector<TStep> Steps;
        bool CloseByWindowManager;
        std::string Result;
    };
    // Counts Enter presses that reach the form. The lambdas in Cases hold it by reference, so it
    // is declared before them and reset for each case.
    int EntersAtForm = 0;
    auto Text = [](TCharMapForm* F) { return F->edText->Text(); };
    // Literals such as "\xA9" "B" are split because B is a hexadecimal digit and would otherwise
    // be read as part of the escape.
    const std::vector<Case> Cases = {
        {"double clicks, then a click and Enter",
         {{[](TCharMapForm* F) { DoubleClick(F, 'A'); }, [&](TCharMapForm* F) { return Text(F) == "A"; }},
          {[](TCharMapForm* F) { DoubleClick(F, 0xE9); },
           [&](TCharMapForm* F) { return Text(F) == "A\xC3\xA9" && F->lblCharInfo->Text() == "U+00E9, UTF-8 = $C3$A9"; }},
          {[](TCharMapForm* F) {
               ClickAt(F, CellOf('B'));
               Keys({XK_Return});
           },
           [&](TCharMapForm* F) { return Text(F) == "A\xC3\xA9" "B" && F->pnlChar->Text() == "B"; }}},
         false,
         "A\xC3\xA9" "B"},
        // Up and Left stop at the headers; Enter goes on to the form; code 0
        // adds nothing; Esc does not close the map.
        {"arrow keys and Enter",
         {{[](TCharMapForm*) { Keys({XK_Down, XK_Down, XK_Down, XK_Down, XK_Right, XK_Return}); },
           [&](TCharMapForm* F) { return Text(F) == "A" && FocusOn(F, 'A') && EntersAtForm == 1; }},
          {[](TCharMapForm*) {
               // The first step went from row 1, column 1 to 'A' in row 5, column 2. Six Ups and
               // three Lefts are more than needed, so they must stop at code 0. Enter there raises
               // the count to 2 without adding text. Four Downs and two Rights then reach row 5,
               // column 3, code 66, and the last Enter makes it 3.
               Keys({XK_Up, XK_Up, XK_Up, XK_Up, XK_Up, XK_Up, XK_Left, XK_Left, XK_Left, XK_Return, XK_Escape});
               Keys({XK_Down, XK_Down, XK_Down, XK_Down, XK_Right, XK_Right, XK_Return});
           },
           [&](TCharMapForm* F) { return Text(F) == "AB" && FocusOn(F, 'B') && EntersAtForm == 3; }}},
         false,
         "AB"},
        {"header cells clicked",
         {{[](TCharMapForm* F) { ClickAt(F, CellOf('B')); }, [](TCharMapForm* F) { return FocusOn(F, 'B'); }},
          {[](TCharMapForm* F) {
               // The focus must stay on 'B' through all three clicks. Right then moves it one
               // column on to 'C', which it could not reach from a header cell. Single clicks
               // collect nothing.
               for (TCell Header : {TCell{10, 0}, TCell{0, 7}, TCell{0, 0}}) ClickAt(F, Header);
               Keys({XK_Right});
           },
           [&](TCharMapForm* F) {
               return FocusOn(F, 'C') && F->lblCharInfo->Text() == "U+0043, UTF-8 = $43" && Text(F).empty();
           }}},
         false,
         ""},
        {"code 0 double-clicked", {{[](TCharMapForm* F) { DoubleClick(F, 0); }, [](TCharMapForm*) { return true; }}},
         false, ""},
        {"nothing collected", {}, false, ""},
        {"closed by the window manager",
         {{[](TCharMapForm* F) { DoubleClick(F, 0xFF); }, [&](TCharMapForm* F) { return Text(F) == "\xC3\xBF"; }}},
         true,
         "\xC3\xBF"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        EntersAtForm = 0;
        TCharMapForm* F = nullptr;
        std::vector<std::function<bool()>> Script = {[&] {
            F = ReadyMap();
            if (!F) return false;
            // The comparison adds 1 for Enter and 0 for other keys. The handler sits on the form,
            // so it sees what the grid passes on.
            F->OnKeyPress = [&](TObject*, TzvlKeyCode& AKey, TShiftState&, bool&) { EntersAtForm += AKey == kcEnter; };
            return true;
        }};
        for (const TStep& S : C.Steps) {
            // Acting and checking are separate steps: the input must be sent once, while the check
            // may have to be asked again until the events have arrived. Both refer to an entry of
            // Cases, which outlives the run.
            Script.push_back([&] {
                S.Act(F);
                return true;
            });
            Script.push_back([&] { return S.Done(F); });
        }
        Script.push_back([&] {
            // Both ways of closing keep the collected text.
            if (C.CloseByWindowManager) dlgtest::CloseByWindowManager(F);
            else dlgtest::ClickNow(F->btnClose);
            return true;
        });
        // The script has to exist before ChooseCharacter, which does not return until the map is
        // closed.
        TModalScript Run(std::move(Script));
        EXPECT_EQ(ChooseCharacter(), C.Result);
        // Several cases expect an empty string, which a map closed too early would give as well.
        EXPECT_TRUE(Run.Finished());
    }
    EXPECT_EQ(zvlApplication()->MainForm(), nullptr);
}

TEST_F(CharMapInput, PaintsTheHeadersInTheWindowColours)
{
    auto RGB = [](TzvlColor C) { return ResolveColor(C) & 0xFFFFFFu; };
    // Compares channel by channel and allows a difference of 48, since smoothed text may have no
    // pixel in the exact text colour. 0x30 against 0x00 still passes, 0x31 does not.
    auto Near = [](std::uint32_t A, std::uint32_t B) {
        for (int Shift : {16, 8, 0})
            if (std::abs(int((A >> Shift) & 0xFF) - int((B >> Shift) & 0xFF)) > 48) return false;
        return true;
    };
    // The cell's pixels inside its grid lines.
    auto Pixels = [](TCharMapForm* F, TCell C) {
        const TzvlRect R = CellRect(F, C);
        // Pending drawing has to reach the server before the pixels are read back.
        zvlApplication()->Flush();
        return zvltest::ReadPixels(Client().Dpy(), F->grdCharacters->WinHandle(), R.Left + 1, R.Top + 1,
                                   R.Width - 2, R.Height - 2);
    };
    bool Checked = false;
    // Kept outside the script because the last comparison is made after the map has closed.
    std::uint32_t GridBackground = 0;
    TModalScript Script({[&] {
        TCharMapForm* F = ReadyMap();
        if (!F) return false;
        for (TCell Header : {TCell{0, 5}, TCell{7, 0}}) {
            const std::vector<std::uint32_t> P = Pixels(F, Header);
            // The first pixel is the top left corner inside the cell, where the background shows
            // and not the text.
            if (P.empty() || P.front() != RGB(clWindowBackground)) return false;
            if (std::none_of(P.begin(), P.end(), [&](std::uint32_t X) { return Near(X, RGB(clText1)); })) return false;
        }
        // A character cell keeps the grid's own background.
        GridBackground = RGB(F->grdCharacters->BackgroundColor());
        const std::vector<std::uint32_t> P = Pixels(F, CellOf('A'));
        if (P.empty() || P.front() != GridBackground) return false;
        Checked = true;
        dlgtest::ClickNow(F->btnClose);
        return true;
    }});
    EXPECT_EQ(ChooseCharacter(), "");
    EXPECT_TRUE(Checked);
    // With equal colours the checks above could not tell a header cell from a character cell.
    EXPECT_NE(RGB(clWindowBackground), GridBackground);
}

// The edit and the memo reach the map through their context menus without
// any set-up by the program.
template <class T>
class CharMapFromContextMenu : public CharMapInput {};
using TTextWidgets = ::testing::Types<TzvlEdit, TzvlMemo>;
// The test below runs once for the edit and once for the memo.
TYPED_TEST_SUITE(CharMapFromContextMenu, TTextWidgets);

TYPED_TEST(CharMapFromContextMenu, InsertsTheChosenCharactersAtTheCursorUnlessReadOnly)
{
    auto* Form = New<TzvlForm>(nullptr);
    // Makes the form use the position given next.
    Form->SetWindowPosition(wpUser);
    Form->SetPosition(100, 100, 300, 100);
    auto* E = New<TypeParam>(Form);
    E->SetPosition(10, 10, 200, std::is_same_v<TypeParam, TzvlMemo> ? 60 : 24);
    E->SetText("xy");
    int Changes = 0;
    E->OnChange = [&](TObject*) { ++Changes; };
    Form->Show();
    ASSERT_TRUE(zvltest::WaitFor([&] { return Viewable(E) && dlgtest::TakeKeyboard(Form); }, dlgtest::Pump));
    // The cursor between x and y.
    dlgtest::ClickNow(E, 10, 10);
    // Home first, so that the result does not depend on where the click placed the cursor.
    CharMapInput::Keys({XK_Home, XK_Right});
    ASSERT_TRUE(zvltest::WaitFor([&] { return E->CursorPos() == 1; }, dlgtest::Pump));

    // The default menu's "Insert from Character Map" item, popped up by a real right click.
    auto PopUp = [&]() -> TzvlMenuItem* {
        // The pointer moves in screen coordinates, so the point inside the widget is translated
        // first.
        const TPoint P = E->TranslateToScreen(E, TPoint{20, 10});
        zvltest::MovePointer(Client().Dpy(), P.X, P.Y);
        zvltest::ClickButton(Client().Dpy(), 3);
        if (!zvltest::WaitFor([&] { return ActivePopupMenu() && Viewable(ActivePopupMenu()); }, dlgtest::Pump))
            return nullptr;
        TzvlPopupMenu* Menu = ActivePopupMenu();
        // Indexes start at 0, so 5 is the last of the six visible items. Another count gives null,
        // which the caller asserts against.
        if (Menu->VisibleItemCount() != 6) return nullptr;
        return Menu->VisibleItem(5);
    };
    TzvlMenuItem* Item = PopUp();
    ASSERT_NE(Item, nullptr);
    ASSERT_EQ(Item->Text(), "Insert from Character Map");
    TModalScript Script({
        [&] {
            TCharMapForm* F = CharMapInput::ReadyMap();
            if (!F) return false;
            CharMapInput::DoubleClick(F, 0xE9);
            return true;
        },
        [&] {
            TCharMapForm* F = CharMapInput::ReadyMap();
            // Waits for the first double click to be collected before the next one is sent.
            if (!F || F->edText->Text() != "\xC3\xA9") return false;
            CharMapInput::DoubleClick(F, 'B');
            return true;
        },
        [&] {
            TCharMapForm* F = CharMapInput::ReadyMap();
            if (!F || F->edText->Text() != "\xC3\xA9" "B") return false;
            dlgtest::ClickNow(F->btnClose);
            return true;
        },
    });
    TzvlPopupMenu* Menu = ActivePopupMenu();
    dlgtest::ClickNow(Menu, 20, Menu->RowTop(5) + 3);
    // The text is inserted only after the map has closed, so a finished script alone is not enough
    // to wait for.
    ASSERT_TRUE(zvltest::WaitFor([&] { return Script.Finished() && E->Text() != "xy"; }, dlgtest::Pump));
    EXPECT_EQ(E->Text(), "x\xC3\xA9" "By");
    EXPECT_EQ(E->CursorPos(), 3);
    // The edit reports the insertion once; no menu action of the memo does.
    EXPECT_EQ(Changes, (std::is_same_v<TypeParam, TzvlMemo> ? 0 : 1));

    // Read-only: the item is disabled, and even when run it opens no map.
    E->SetReadOnly(true);
    Item = PopUp();
    ASSERT_NE(Item, nullptr);
    EXPECT_FALSE(Item->Enabled());
    bool Opened = false;
    // The step stays unfinished on purpose and keeps watching. Should a map open, closing it lets
    // Click return and the test fail instead of hanging.
    TModalScript Watch({[&] {
        if (TCharMapForm* F = OpenDialog<TCharMapForm>()) {
            Opened = true;
            F->Close();
        }
        return false;
    }});
    Item->Click();
    EXPECT_FALSE(Opened);
    EXPECT_EQ(E->Text(), "x\xC3\xA9" "By");
    // The menu from the second right click is still open and has to go before the form and its
    // widget are freed.
    CloseAllPopups();
    Free(Form);
    // The application object outlives the test, and the same test runs again for the next widget
    // type.
    zvlApplication()->SetMainForm(nullptr);
}

} // namespace
