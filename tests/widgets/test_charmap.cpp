// The character map on the private X server: the grid of the 256 characters
// with its headers, what the labels show for the focused character, and
// characters picked with real double clicks and Enter, also from an edit's
// "Insert from Character Map" item.
#include "zvl_button.h"
#include "zvl_charmap.h"
#include "zvl_edit.h"
#include "zvl_grid.h"
#include "zvl_label.h"
#include "zvl_menu.h"
#include "zvl_panel.h"
// Last: it brings Xlib.
#include "test_msgdialog_util.h"

#include <string>
#include <vector>

ZVL_USE_XVFB();
static ::testing::Environment* const AppEnv = ::testing::AddGlobalTestEnvironment(new dlgtest::AppEnvironment);

namespace {

using dlgtest::Client;
using dlgtest::OpenDialog;
using dlgtest::TModalScript;
using dlgtest::Viewable;

// The cell of a character code: row and column counted with the headers.
struct TCell {
    std::int32_t Row, Col;
};
TCell CellOf(int ACode) { return {ACode / 16 + 1, ACode % 16 + 1}; }

TEST(CharMap, HoldsTheFirst256CharactersUnderHexadecimalHeaders)
{
    auto* F = New<TCharMapForm>(nullptr);
    F->FillGrid();
    TzvlStringGrid* G = F->grdCharacters;
    EXPECT_EQ((TPoint{G->ColumnCount(), G->RowCount()}), (TPoint{17, 17}));
    EXPECT_FALSE(G->ShowHeader());
    EXPECT_EQ(G->ColumnWidth(0), 30);
    for (std::int32_t C = 1; C <= 16; ++C) EXPECT_EQ(G->ColumnWidth(C), 20) << C;
    struct Case {
        std::int32_t Col, Row;
        std::string Text;
    };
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

TEST(CharMap, TellsTheCodePointAndTheBytesOfTheFocusedCharacter)
{
    auto* F = New<TCharMapForm>(nullptr);
    F->FillGrid();
    EXPECT_EQ(F->lblCharInfo->Text(), "U+0000, UTF-8 = $C0$80");
    struct Case {
        int Code;
        const char* Info;
        const char* Shown;
    };
    for (const Case& C : {Case{65, "U+0041, UTF-8 = $41", "A"}, Case{233, "U+00E9, UTF-8 = $C3$A9", "\xC3\xA9"}}) {
        F->grdCharacters->SetFocusRow(CellOf(C.Code).Row);
        F->grdCharacters->SetFocusCol(CellOf(C.Code).Col);
        EXPECT_EQ(F->lblCharInfo->Text(), C.Info);
        EXPECT_EQ(F->pnlChar->Text(), C.Shown);
    }
    Free(F);
}

class CharMapInput : public ::testing::Test {
protected:
    // A real click in the cell of a character code.
    static void ClickCell(TCharMapForm* F, int ACode, bool ADouble)
    {
        TzvlStringGrid* G = F->grdCharacters;
        const TCell C = CellOf(ACode);
        const TzvlRect A = G->GetClientArea();
        const std::int32_t H = G->DefaultRowHeight();
        dlgtest::ClickNow(G, A.Left + 30 + (C.Col - 1) * 20 + 10, A.Top + (C.Row - G->TopRow()) * H + H / 2);
        if (ADouble) zvltest::ClickButton(Client().Dpy(), 1);
    }
    // The open map once it shows, with the keyboard.
    static TCharMapForm* ReadyMap()
    {
        auto* F = OpenDialog<TCharMapForm>();
        return F && Viewable(F->grdCharacters) && dlgtest::TakeKeyboard(F) ? F : nullptr;
    }
};

TEST_F(CharMapInput, CollectsDoubleClickedCharactersAndEnterOnTheFocusedOne)
{
    struct Case {
        const char* Name;
        bool Collect;
        bool CloseByWindowManager;
        std::string Result;
    };
    for (const Case& C : {Case{"collected", true, false, "A\xC3\xA9" "B"}, Case{"nothing", false, false, ""},
                          Case{"closed by the window manager", true, true, "A\xC3\xA9" "B"}}) {
        SCOPED_TRACE(C.Name);
        TCharMapForm* F = nullptr;
        TModalScript Script({
            [&] {
                F = ReadyMap();
                if (!F) return false;
                if (C.Collect) ClickCell(F, 'A', true);
                return true;
            },
            [&] {
                if (C.Collect) {
                    if (F->edText->Text() != "A") return false;
                    ClickCell(F, 0xE9, true);
                }
                return true;
            },
            [&] {
                if (C.Collect) {
                    if (F->edText->Text() != "A\xC3\xA9") return false;
                    ClickCell(F, 'B', false);
                    zvltest::TapKey(Client().Dpy(), XK_Return);
                }
                return true;
            },
            [&] {
                if (F->edText->Text() != C.Result) return false;
                if (C.CloseByWindowManager) dlgtest::CloseByWindowManager(F);
                else dlgtest::ClickNow(F->btnClose);
                return true;
            },
        });
        EXPECT_EQ(ChooseCharacter(), C.Result);
        EXPECT_TRUE(Script.Finished());
    }
    EXPECT_EQ(zvlApplication()->MainForm(), nullptr);
}

TEST_F(CharMapInput, AnEditsContextMenuInsertsTheChosenCharactersAtTheCursor)
{
    auto* Form = New<TzvlForm>(nullptr);
    Form->SetWindowPosition(wpUser);
    Form->SetPosition(100, 100, 300, 100);
    TzvlEdit* E = CreateEdit(Form, 10, 10, 200, 24);
    E->SetText("xy");
    Form->Show();
    ASSERT_TRUE(zvltest::WaitFor([&] { return Viewable(E) && dlgtest::TakeKeyboard(Form); }, dlgtest::Pump));
    // The cursor between x and y, then the menu.
    dlgtest::ClickNow(E, 10, 10);
    zvltest::TapKey(Client().Dpy(), XK_Home);
    zvltest::TapKey(Client().Dpy(), XK_Right);
    TModalScript Script({
        [&] {
            TCharMapForm* F = ReadyMap();
            if (!F) return false;
            ClickCell(F, 0xE9, true);
            return true;
        },
        [&] {
            TCharMapForm* F = ReadyMap();
            if (!F || F->edText->Text() != "\xC3\xA9") return false;
            dlgtest::ClickNow(F->btnClose);
            return true;
        },
    });
    ASSERT_TRUE(zvltest::WaitFor([&] { return E->CursorPos() == 1; }, dlgtest::Pump));
    const TPoint P = E->TranslateToScreen(E, TPoint{20, 10});
    zvltest::MovePointer(Client().Dpy(), P.X, P.Y);
    zvltest::ClickButton(Client().Dpy(), 3);
    ASSERT_TRUE(zvltest::WaitFor([&] { return ActivePopupMenu() && Viewable(ActivePopupMenu()); }, dlgtest::Pump));
    TzvlPopupMenu* Menu = ActivePopupMenu();
    ASSERT_EQ(Menu->VisibleItemCount(), 6);
    ASSERT_EQ(Menu->VisibleItem(5)->Text(), "Insert from Character Map");
    dlgtest::ClickNow(Menu, 20, Menu->RowTop(5) + 3);
    ASSERT_TRUE(zvltest::WaitFor([&] { return Script.Finished() && E->Text() != "xy"; }, dlgtest::Pump));
    EXPECT_EQ(E->Text(), "x\xC3\xA9y");
    Free(Form);
    zvlApplication()->SetMainForm(nullptr);
}

} // namespace
