// The item editor and the column editor on the private X server with real
// input: a list box's items and a string grid's columns edited in their
// dialogs, written as source lines and read back into fresh widgets.
#include "lmx_listeditors.h"
#include "lmx_propkinds.h"
#include "rtl_classes.h"
#include "zvl_button.h"
#include "zvl_combobox.h"
#include "zvl_edit.h"
#include "zvl_grid.h"
#include "zvl_listbox.h"
#include "zvl_memo.h"
// Last: it brings Xlib.
#include "../widgets/test_msgdialog_util.h"

#include <string>
#include <vector>

ZVL_USE_XVFB();
// googletest takes ownership of the environment and deletes it. The static initializer registers
// it before the tests start.
static ::testing::Environment* const AppEnv = ::testing::AddGlobalTestEnvironment(new dlgtest::AppEnvironment);

namespace {

using dlgtest::Client;
using dlgtest::ClickNow;
using dlgtest::OpenDialog;
using dlgtest::TModalScript;
using dlgtest::Viewable;

// Makes a widget without an owner and frees it at the end of the scope, also when a test leaves
// early.
template <class T>
struct TOwned {
    TOwned() : W(New<T>(nullptr)) {}
    ~TOwned() { Free(W); }
    T* W;
};

// Copies the items out, so a later change to the list box does not alter a result already taken.
std::vector<std::string> ItemsOf(const TzvlListBox* L)
{
    std::vector<std::string> R;
    for (int I = 0; I < L->Items()->Count(); ++I) R.push_back(L->Items()->Strings(I));
    return R;
}

// Keys go to the display, not to a named widget, so the scripts check the focus before they type.
void Type(const std::string& S) { zvltest::TypeText(Client().Dpy(), S); }
void Tap(unsigned long Key, int Times = 1)
{
    for (int I = 0; I < Times; ++I) zvltest::TapKey(Client().Dpy(), Key);
}

// Each source line of the kind, read into ATo.
void ReadBack(TLMXWidgetProperty& AKind, TzvlWidget* ATo, const std::string& AText)
{
    // Only text that ends in a newline is applied, which suits SourceText because it ends every
    // line with one. Each line is passed on with its indentation.
    std::size_t B = 0;
    for (std::size_t E = AText.find('\n'); E != std::string::npos; B = E + 1, E = AText.find('\n', B))
        EXPECT_TRUE(AKind.ApplySourceLine(ATo, AText.substr(B, E - B))) << AText.substr(B, E - B);
}

TEST(ListEditorsX11, ItemsTypedInTheItemEditorReachTheListOnlyOnOK)
{
    lmx::InstallListEditors();
    TPropertyStringList Kind("Items");
    TOwned<TzvlListBox> Box;
    Box.W->Items()->Add("old");

    // Clear, then Cancel: the list stays as it was.
    {
        // A step returns false while what it waits for has not happened yet, and true once it has
        // done its part. The block ends this script's life before the second one is made.
        TModalScript Script({
            [&] {
                // The dialog may not be up yet, hence the check of D. The single memo line is the
                // item "old", so nothing is clicked before the list has been loaded.
                auto* D = OpenDialog<TItemEditorForm>();
                return D && Viewable(D->btnClear) && D->Memo->Lines()->Count() == 1;
            },
            [&] {
                auto* D = OpenDialog<TItemEditorForm>();
                ClickNow(D->btnClear);
                return true;
            },
            [&] {
                auto* D = OpenDialog<TItemEditorForm>();
                // Waits until Clear has worked, so that Cancel has a real change to throw away.
                if (D->Memo->Lines()->Count() != 0 && D->Memo->Text() != "") return false;
                ClickNow(D->btnCancel);
                return true;
            },
        });
        Kind.OnExternalEdit(Box.W);
        EXPECT_TRUE(Script.Finished());
    }
    EXPECT_EQ(ItemsOf(Box.W), (std::vector<std::string>{"old"}));

    // Clear, type two lines, OK.
    TModalScript Script({
        [&] {
            // The dialog must hold the keyboard before the later steps send keys to it.
            auto* D = OpenDialog<TItemEditorForm>();
            return D && Viewable(D->Memo) && dlgtest::TakeKeyboard(D);
        },
        [&] {
            auto* D = OpenDialog<TItemEditorForm>();
            ClickNow(D->btnClear);
            // The click puts the focus into the memo, and the next step waits for that before
            // typing.
            ClickNow(D->Memo, 20, 10);
            return true;
        },
        [&] {
            auto* D = OpenDialog<TItemEditorForm>();
            if (!D->Memo->Focused()) return false;
            // The newline makes two items of the text, and the apostrophe puts the quoting in the
            // source line to the test.
            Type("alpha\nIt's");
            return true;
        },
        [&] {
            auto* D = OpenDialog<TItemEditorForm>();
            // Keys arrive in order, so once the last word is there, the first line is too. An
            // earlier OK could store half the text.
            if (D->Memo->Text().find("It's") == std::string::npos) return false;
            ClickNow(D->btnOK);
            return true;
        },
    });
    Kind.OnExternalEdit(Box.W);
    EXPECT_TRUE(Script.Finished());
    EXPECT_EQ(ItemsOf(Box.W), (std::vector<std::string>{"alpha", "It's"}));

    const std::string Text = Kind.SourceText(Box.W, "  ");
    // Pascal writes an apostrophe inside a string as two.
    EXPECT_EQ(Text, "  Items.Add('alpha');\n  Items.Add('It''s');\n");
    // A fresh list box has no items of its own, so equal lists show that the source text carries
    // them all.
    TOwned<TzvlListBox> Back;
    ReadBack(Kind, Back.W, Text);
    EXPECT_EQ(ItemsOf(Back.W), ItemsOf(Box.W));
    // Takes the item editor out again, so it does not stay installed after this test.
    lmx::SetEditItemsProc(nullptr);
}

// A column's values by copy. The snapshots taken during the script stay as they were while the
// editor goes on changing the grid, and the defaulted comparison covers all three fields.
struct TCol {
    std::string Title;
    std::int32_t Width;
    TAlignment Align;
    bool operator==(const TCol&) const = default;
};

std::vector<TCol> ColumnsOf(const TzvlStringGrid* G)
{
    std::vector<TCol> R;
    for (std::int32_t I = 0; I < G->ColumnCount(); ++I)
        R.push_back({G->Columns(I)->Title(), G->Columns(I)->Width(), G->Columns(I)->Alignment()});
    return R;
}

TEST(ListEditorsX11, ColumnsMadeInTheColumnEditorAreWrittenAndReadBack)
{
    lmx::InstallListEditors();
    TPropertyDBColumns Kind("Columns");
    TOwned<TzvlStringGrid> Grid;
    // Starts at a value other than the expected 30, so a step that never ran cannot pass the
    // check.
    std::int32_t WidthWhenCleared = 0;
    std::vector<TCol> AfterUpOnTop, AfterDownAtEnd;

    // Looks the dialog up anew at each use, so no step holds a pointer from an earlier one.
    auto D = [] { return OpenDialog<TColumnEditForm>(); };
    TModalScript Script({
        [&] { return D() && Viewable(D()->btnNew) && D()->grid->RowCount() == 0 && dlgtest::TakeKeyboard(D()); },
        // Two new columns; the second shows in the fields.
        [&] {
            ClickNow(D()->btnNew);
            return true;
        },
        [&] {
            // The script watches the edited grid itself: unlike the item editor, this one changes
            // its target while it is still open, without an OK.
            if (Grid.W->ColumnCount() != 1) return false;
            ClickNow(D()->btnNew);
            return true;
        },
        [&] {
            if (Grid.W->ColumnCount() != 2 || D()->edTITLE->Text() != "New" || D()->edCOLWIDTH->Text() != "50")
                return false;
            ClickNow(D()->edTITLE, 100, 8);
            return true;
        },
        [&] {
            if (!D()->edTITLE->Focused()) return false;
            Tap(XK_End);
            // Three backspaces from the end remove "New", the title a new column starts with.
            Tap(XK_BackSpace, 3);
            Type("Price");
            return true;
        },
        [&] {
            if (Grid.W->Columns(1)->Title() != "Price") return false;
            ClickNow(D()->edCOLWIDTH, 100, 8);
            return true;
        },
        [&] {
            if (!D()->edCOLWIDTH->Focused()) return false;
            Tap(XK_End);
            Tap(XK_BackSpace, 2);
            return true;
        },
        [&] {
            if (D()->edCOLWIDTH->Text() != "") return false;
            // Read while the field is empty and before "60" is typed, because the stored width
            // changes with each edit.
            WidthWhenCleared = Grid.W->Columns(1)->Width();
            Type("60");
            return true;
        },
        [&] {
            // Waits for both digits to arrive before Tab moves the focus on to the alignment list.
            if (Grid.W->Columns(1)->Width() != 60) return false;
            Tap(XK_Tab);
            return true;
        },
        [&] {
            if (!D()->chlALIGN->Focused()) return false;
            Tap(XK_Down);
            return true;
        },
        // Up moves the focused column to the top; up again there changes nothing.
        [&] {
            // One Down key took the alignment from left to right, the value the expected column
            // carries.
            if (Grid.W->Columns(1)->Alignment() != taRightJustify) return false;
            ClickNow(D()->btnUP);
            return true;
        },
        [&] {
            if (Grid.W->Columns(0)->Title() != "Price") return false;
            ClickNow(D()->btnUP);
            return true;
        },
        [&] {
            // Up on the top row leaves nothing to wait for, so the order is simply recorded in the
            // next step and compared after the dialog has closed.
            AfterUpOnTop = ColumnsOf(Grid.W);
            ClickNow(D()->btnDOWN);
            return true;
        },
        // Down on the last row changes nothing either; Up brings the order back.
        [&] {
            // The focus must have followed the column to row 1, or the next Down would not be a
            // press on the last row.
            if (Grid.W->Columns(1)->Title() != "Price" || D()->grid->FocusRow() != 1) return false;
            ClickNow(D()->btnDOWN);
            return true;
        },
        [&] {
            AfterDownAtEnd = ColumnsOf(Grid.W);
            ClickNow(D()->btnUP);
            return true;
        },
        [&] {
            if (Grid.W->Columns(0)->Title() != "Price") return false;
            ClickNow(D()->btnClose);
            return true;
        },
    });
    Kind.OnExternalEdit(Grid.W);
    EXPECT_TRUE(Script.Finished());
    EXPECT_EQ(WidthWhenCleared, 30) << "an empty width field stores 30 at once";
    const std::vector<TCol> Want = {{"Price", 60, taRightJustify}, {"New", 50, taLeftJustify}};
    EXPECT_EQ(ColumnsOf(Grid.W), Want);
    EXPECT_EQ(AfterUpOnTop, Want);
    // The first Down swapped the two columns, and the second one left them swapped.
    EXPECT_EQ(AfterDownAtEnd, (std::vector<TCol>{Want[1], Want[0]}));

    const std::string Text = Kind.SourceText(Grid.W, "    ");
    EXPECT_EQ(Text, "    AddColumn('Price', 60, taRightJustify);\n    AddColumn('New', 50, taLeftJustify);\n");
    TOwned<TzvlStringGrid> Back;
    ReadBack(Kind, Back.W, Text);
    EXPECT_EQ(ColumnsOf(Back.W), Want);
    lmx::SetEditColumnsProc(nullptr);
}

// Deleting the last row moves the focus onto the new last row, so the
// buttons that follow act on a column that exists and the editor stays.
TEST(ListEditorsX11, AfterDeletingTheLastRowUpAndDownStayInsideTheList)
{
    lmx::InstallListEditors();
    TPropertyDBColumns Kind("Columns");
    TOwned<TzvlStringGrid> Grid;
    // Neither start value is the expected one, so a step that is never reached makes the test
    // fail.
    std::int32_t FocusAfterDelete = -2;
    bool OpenAfterUp = false;

    auto D = [] { return OpenDialog<TColumnEditForm>(); };
    TModalScript Script({
        [&] { return D() && Viewable(D()->btnNew) && dlgtest::TakeKeyboard(D()); },
        [&] {
            ClickNow(D()->btnNew);
            return true;
        },
        [&] {
            if (Grid.W->ColumnCount() != 1) return false;
            ClickNow(D()->btnNew);
            return true;
        },
        [&] {
            // The focus must be on the last row for Delete to meet the case under test. The new
            // title tells afterwards which column survived.
            if (Grid.W->ColumnCount() != 2 || D()->grid->FocusRow() != 1) return false;
            Grid.W->Columns(0)->SetTitle("First");
            ClickNow(D()->btnDelete);
            return true;
        },
        [&] {
            if (Grid.W->ColumnCount() != 1) return false;
            // Recorded before Up is clicked, so it shows where Delete itself left the focus.
            FocusAfterDelete = D()->grid->FocusRow();
            ClickNow(D()->btnUP);
            return true;
        },
        [&] {
            OpenAfterUp = D() && Viewable(D()->btnDOWN);
            // If the editor has closed, the step still counts as done. The script then runs to its
            // end, and the failure is reported by the check on OpenAfterUp.
            if (!OpenAfterUp) return true;
            ClickNow(D()->btnDOWN);
            return true;
        },
        [&] {
            if (D()) ClickNow(D()->btnClose);
            return true;
        },
    });
    Kind.OnExternalEdit(Grid.W);
    EXPECT_TRUE(Script.Finished());
    EXPECT_EQ(FocusAfterDelete, 0);
    EXPECT_TRUE(OpenAfterUp) << "the editor closed";
    // With one row left, Up and Down have nowhere to move it, so the column keeps its title and
    // its starting width of 50.
    EXPECT_EQ(ColumnsOf(Grid.W), (std::vector<TCol>{{"First", 50, taLeftJustify}}));
    lmx::SetEditColumnsProc(nullptr);
}

} // namespace
