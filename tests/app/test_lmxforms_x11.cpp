// The designer's dialogs on the private X server, driven by real input: each
// answers OK, Cancel, Enter and Esc as its callers expect; the order dialog
// moves nodes among their siblings and keeps its geometry between uses.
#include "frm_lmxforms.h"

#include "lmx_constants.h"
#include "zvl_button.h"
#include "zvl_dialogs.h"
#include "zvl_edit.h"
#include "zvl_iniutils.h"
#include "zvl_label.h"
#include "zvl_testutil.h"
#include "zvl_tree.h"
#include "zvl_treenode.h"
// Last: it brings Xlib.
#include "../widgets/test_msgdialog_util.h"

#include <string>
#include <vector>

ZVL_USE_XVFB();
// Registered during static initialisation, before the tests run. GoogleTest owns the environment
// and deletes it, so it must not be freed here.
static ::testing::Environment* const AppEnv = ::testing::AddGlobalTestEnvironment(new dlgtest::AppEnvironment);

namespace {

using dlgtest::Client;
using dlgtest::TModalScript;
using dlgtest::Viewable;

// The ways a script can close a dialog: a click on one of its two buttons, or a key.
enum TAnswer { aOK, aCancel, aEnter, aEsc };

// The edit gets the pointer's click, then the answer is given with real input.
std::vector<std::function<bool()>> Answer(TzvlForm* D, TzvlEdit* AEdit, const std::string& AType, TzvlButton* AOK,
                                          TzvlButton* ACancel, TAnswer A)
{
    // Steps that return a condition wait for the dialog; steps that act return true at once. They
    // capture by value because they run after this function has returned and its parameters are
    // gone.
    return {
        [=] { return dlgtest::TakeKeyboard(D) && Viewable(AEdit) && Viewable(AOK); },
        [=] {
            // The click has to give the edit the focus, and the next step waits for that, since
            // typed keys go to whatever holds the focus.
            dlgtest::ClickNow(AEdit);
            return true;
        },
        [=] { return AEdit->Focused(); },
        [=] {
            // End puts the caret behind any preset text, so the typing is appended: "Tzvl" and
            // "Dial" become "TzvlDial". This is also why the next step searches for AType instead
            // of comparing the whole text.
            zvltest::TapKey(Client().Dpy(), XK_End);
            zvltest::TypeText(Client().Dpy(), AType);
            return true;
        },
        [=] { return AEdit->Text().find(AType) != std::string::npos; },
        [=] {
            // Reached only once the edit shows the typed text, so the dialog cannot close with
            // keys still on their way.
            switch (A) {
            case aOK: dlgtest::ClickNow(AOK); break;
            case aCancel: dlgtest::ClickNow(ACancel); break;
            case aEnter: zvltest::TapKey(Client().Dpy(), XK_Return); break;
            case aEsc: zvltest::TapKey(Client().Dpy(), XK_Escape); break;
            }
            return true;
        },
    };
}

// An answer and the modal result it must lead to.
struct TCase {
    TAnswer Answer;
    TzvlModalResult Result;
};

TEST(LMXDialogs, NewFormDialogTakesTheNameOnOKAndEnterOnly)
{
    const std::vector<TCase> Cases = {{aOK, mrOK}, {aCancel, mrCancel}, {aEnter, mrOK}, {aEsc, mrCancel}};
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Answer);
        // A value the dialog would not produce, so that a cancelled run which wrote to Name would
        // be noticed.
        std::string Name = "untouched";
        std::string Title, Label;
        std::unique_ptr<TModalScript> Script;
        // The dialog is made inside the runner: the script finds it once open.
        TzvlTimer* Starter = New<TzvlTimer>(20);
        // RunNewFormDialog blocks in its modal loop and keeps the dialog to itself, so this timer
        // looks for it from inside that loop. The captured locals have to outlive the timer, which
        // is freed before the round ends.
        Starter->OnTimer = [&](TObject*) {
            auto* D = dlgtest::OpenDialog<TNewFormForm>();
            // Until the dialog is open there is nothing to drive, and once the script exists later
            // ticks must not start a second one.
            if (!D || Script) return;
            // Title and label are copied while the dialog is open, because it no longer exists
            // when the runner returns.
            Title = D->WindowTitle();
            Label = D->lblName->Text();
            Script = std::make_unique<TModalScript>(Answer(D, D->edName, "Form7", D->btnOK, D->btnCancel, C.Answer));
        };
        Starter->SetEnabled(true);
        const bool OK = RunNewFormDialog(Name);
        Free(Starter);
        ASSERT_TRUE(Script);
        EXPECT_TRUE(Script->Finished());
        EXPECT_EQ(OK, C.Result == mrOK);
        // The name is handed back on OK and Enter; after Cancel and Esc the caller's string must
        // be unchanged although "Form7" was typed.
        EXPECT_EQ(Name, OK ? "Form7" : "untouched");
        EXPECT_EQ(Title, "New Form");
        EXPECT_EQ(Label, "Form name:");
        // The runner must leave no form of its own open, or the next round's timer could pick up
        // the old one.
        EXPECT_EQ(dlgtest::OpenDialog<TzvlBaseForm>(), nullptr);
    }
}

TEST(LMXDialogs, PositionDialogAnswersOKCancelEnterAndEsc)
{
    const std::vector<TCase> Cases = {{aOK, mrOK}, {aCancel, mrCancel}, {aEnter, mrOK}, {aEsc, mrCancel}};
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Answer);
        TEditPositionForm* D = nullptr;
        // Here the test makes and frees the form itself, so the script can be built before
        // ShowModal and the edit can still be read after it.
        zvlApplication()->CreateForm(D);
        EXPECT_EQ(D->WindowTitle(), "TEditPositionForm");
        EXPECT_FALSE(D->Sizeable());
        // Emptied so that the typed text is the whole content, exactly "42".
        D->edValue->SetText("");
        TModalScript Script(Answer(D, D->edValue, "42", D->btnOK, D->btnCancel, C.Answer));
        EXPECT_EQ(D->ShowModal(), C.Result);
        EXPECT_TRUE(Script.Finished());
        // The text stays in the edit after Cancel and Esc too: the modal result alone tells a
        // caller whether to use it.
        EXPECT_EQ(D->edValue->Text(), "42");
        Free(D);
    }
}

TEST(LMXDialogs, CustomWidgetDialogGivesBothTextsBackOnOKAndIgnoresEnter)
{
    struct Case {
        TAnswer Answer;
        bool OK;
    };
    // Enter in its edits closes nothing: Esc after it gives the answer.
    for (const Case& C : std::vector<Case>{{aOK, true}, {aCancel, false}, {aEnter, false}, {aEsc, false}}) {
        SCOPED_TRACE(C.Answer);
        // These are presets as well as results. The script types only into the class name, so Name
        // must come back as "Widget3" in all four rounds.
        std::string Name = "Widget3", ClassName = "Tzvl";
        std::string Title, ClassLabel, NameLabel, PresetName, PresetClass;
        std::unique_ptr<TModalScript> Script;
        TzvlTimer* Starter = New<TzvlTimer>(20);
        Starter->OnTimer = [&](TObject*) {
            auto* D = dlgtest::OpenDialog<TInsertCustomForm>();
            if (!D || Script) return;
            Title = D->WindowTitle();
            ClassLabel = D->lblClassName->Text();
            NameLabel = D->lblName->Text();
            PresetName = D->edName->Text();
            PresetClass = D->edClassName->Text();
            auto Steps = Answer(D, D->edClassName, "Dial", D->btnOK, D->btnCancel, C.Answer);
            // Two more steps for Enter: the dialog must still be up with no result set, and then
            // Esc ends it, which is why this case expects false.
            if (C.Answer == aEnter) {
                // The reference turns false if the form is freed, so the next step can test it
                // where a plain pointer would dangle.
                TComponentRef<TzvlForm> Self(D);
                Steps.push_back([=] { return Self && Self->Visible() && Self->ModalResult() == mrNone; });
                Steps.push_back([] {
                    zvltest::TapKey(Client().Dpy(), XK_Escape);
                    return true;
                });
            }
            Script = std::make_unique<TModalScript>(std::move(Steps));
        };
        Starter->SetEnabled(true);
        const bool OK = RunInsertCustomDialog(Name, ClassName);
        Free(Starter);
        ASSERT_TRUE(Script);
        EXPECT_TRUE(Script->Finished());
        EXPECT_EQ(OK, C.OK);
        EXPECT_EQ(Title, "Insert Custom Widget");
        EXPECT_EQ(ClassLabel, "Class name:");
        EXPECT_EQ(NameLabel, "Name:");
        EXPECT_EQ(PresetName, "Widget3");
        EXPECT_EQ(PresetClass, "Tzvl");
        EXPECT_EQ(Name, "Widget3");
        // OK gives the preset plus the typed "Dial"; any other answer leaves the caller's class
        // name alone, although the edit had been changed.
        EXPECT_EQ(ClassName, OK ? "TzvlDial" : "Tzvl");
    }
}

// Asked before a delete: the lines that still name the widget, Yes deletes,
// Cancel (the default, also Esc) keeps the widget.
TEST(LMXDialogs, TheDeleteQuestionListsTheLinesAndDeletesOnYesOnly)
{
    // This dialog has no edit to fill, so it has its own small set of answers instead of using
    // Answer().
    enum TClick { cYes, cCancel, cEsc };
    struct Case {
        TClick Click;
        bool Delete;
    };
    for (const Case& C : std::vector<Case>{{cYes, true}, {cCancel, false}, {cEsc, false}}) {
        SCOPED_TRACE(C.Click);
        std::string Title, Text;
        std::unique_ptr<TModalScript> Script;
        TzvlTimer* Starter = New<TzvlTimer>(20);
        Starter->OnTimer = [&](TObject*) {
            auto* D = dlgtest::OpenDialog<TzvlMessageDialog>();
            if (!D || Script) return;
            Title = D->WindowTitle();
            Text = D->GetInformativeText();
            TzvlButton* Yes = nullptr;
            TzvlButton* Cancel = nullptr;
            // The buttons are picked by their modal result, so neither their order nor their
            // captions matter here.
            for (int I = 0; I < D->DialogButtonCount(); ++I) {
                TzvlButton* B = D->DialogButton(I);
                if (B->ModalResult() == mrYes) Yes = B;
                if (B->ModalResult() == mrCancel) Cancel = B;
            }
            Script = std::make_unique<TModalScript>(std::vector<std::function<bool()>>{
                [=] { return dlgtest::TakeKeyboard(D) && Viewable(Yes) && Viewable(Cancel); },
                [=] {
                    // Cancel and Esc are separate rounds because they reach the same refusal by
                    // different ways, a button and a key.
                    if (C.Click == cEsc) zvltest::TapKey(Client().Dpy(), XK_Escape);
                    else dlgtest::ClickNow(C.Click == cYes ? Yes : Cancel);
                    return true;
                },
            });
        };
        Starter->SetEnabled(true);
        TLMXDialogs Dialogs;
        const bool Delete = Dialogs.ConfirmDeleteNamed("btnB", {"btnB.OnClick := @BClick;", "btnB.Text := 'x';"});
        Free(Starter);
        ASSERT_TRUE(Script);
        EXPECT_TRUE(Script->Finished());
        EXPECT_EQ(Delete, C.Delete);
        EXPECT_EQ(Title, "Delete btnB?");
        // Both lines passed in must be shown, so that the user sees what still refers to the
        // widget before deciding.
        EXPECT_NE(Text.find("btnB.OnClick := @BClick;"), std::string::npos) << Text;
        EXPECT_NE(Text.find("btnB.Text := 'x';"), std::string::npos) << Text;
        EXPECT_EQ(dlgtest::OpenDialog<TzvlBaseForm>(), nullptr);
    }
}

// The captions of AParent's direct children in sibling order; deeper nodes are not visited, and a
// node without children gives an empty list.
std::vector<std::string> Texts(TzvlTreeNode* AParent)
{
    std::vector<std::string> R;
    for (TzvlTreeNode* N = AParent->FirstChild(); N; N = N->Next()) R.push_back(N->Text());
    return R;
}

// Gives each test a settings file in its own folder, as the order dialog keeps its geometry there
// between uses.
class OrderDialog : public ::testing::Test {
protected:
    void SetUp() override { GetSettingsFile(Dir.File("lmx.ini")); }
    // TearDown runs before the members are destroyed, so the settings file is released while its
    // folder still exists.
    void TearDown() override { zvl::FreeSettingsFile(); }
    zvltest::TempDir Dir;
};

TEST_F(OrderDialog, UpAndDownMoveTheSelectedNodeAmongItsSiblingsOnly)
{
    TWidgetOrderForm* D = nullptr;
    zvlApplication()->CreateForm(D);
    // The percent sign shows that the name is put into the title as plain text and not read as a
    // format.
    D->SetFormName("Form1%d");
    EXPECT_EQ(D->lblTitle->Text(), "Form: Form1%d:");
    TzvlTreeNode* Root = D->TreeView1->RootNode();
    // The tree is A with the children a1 and a2, then B, then C. One nested level is enough to
    // show that a move stays among siblings.
    TzvlTreeNode* Panel = Root->AppendText("A");
    Panel->AppendText("a1");
    TzvlTreeNode* A2 = Panel->AppendText("a2");
    TzvlTreeNode* B = Root->AppendText("B");
    Root->AppendText("C");
    D->TreeView1->ExpandAll();

    // The node to select, the button to click, and the order expected afterwards at the top level
    // and inside A.
    struct Step {
        TzvlTreeNode* Select;
        bool Up;
        std::vector<std::string> Top, Inner;
    };
    const std::vector<Step> Steps = {
        {B, false, {"A", "C", "B"}, {"a1", "a2"}},  // second to last becomes last
        {B, false, {"A", "C", "B"}, {"a1", "a2"}},  // the last stays
        {B, true, {"A", "B", "C"}, {"a1", "a2"}},
        {B, true, {"B", "A", "C"}, {"a1", "a2"}},
        {B, true, {"B", "A", "C"}, {"a1", "a2"}},   // the first stays
        {A2, true, {"B", "A", "C"}, {"a2", "a1"}},  // a child keeps its parent
        {A2, true, {"B", "A", "C"}, {"a2", "a1"}},
        {Panel, false, {"B", "C", "A"}, {"a2", "a1"}},
    };
    // Counts the steps whose order was reached, so a script that stalls shows how far it came.
    std::size_t Done = 0;
    std::vector<std::function<bool()>> Script = {
        [&] { return Viewable(D->btnUp) && Viewable(D->btnDown); },
        [&] {
            EXPECT_EQ(D->btnUp->Text(), "Up");
            EXPECT_EQ(D->btnDown->Text(), "Down");
            return true;
        },
    };
    for (std::size_t I = 0; I < Steps.size(); ++I) {
        Script.push_back([&, I] {
            D->TreeView1->SetSelection(Steps[I].Select);
            dlgtest::ClickNow(Steps[I].Up ? D->btnUp : D->btnDown);
            return true;
        });
        Script.push_back([&, I] {
            // Returning false keeps the script on this step until the click has been handled and
            // the tree shows the expected order.
            if (Texts(Root) != Steps[I].Top || Texts(Panel) != Steps[I].Inner) return false;
            Done = I + 1;
            return true;
        });
    }
    // Without a selection nothing moves.
    Script.push_back([&] {
        // The tree stands at B, C, A by now, and the check after ShowModal expects exactly that
        // order, so this click must change nothing.
        D->TreeView1->SetSelection(nullptr);
        dlgtest::ClickNow(D->btnUp);
        return true;
    });
    Script.push_back([&] {
        dlgtest::ClickNow(D->btnOK);
        return true;
    });
    TModalScript Run(Script);
    EXPECT_EQ(D->ShowModal(), mrOK);
    EXPECT_TRUE(Run.Finished());
    EXPECT_EQ(Done, Steps.size());
    // Read before the form is freed, because the nodes belong to its tree and go with it.
    EXPECT_EQ(Texts(Root), (std::vector<std::string>{"B", "C", "A"}));
    Free(D);
}

TEST_F(OrderDialog, CancelAndEscCloseItAndItsGeometryIsKept)
{
    for (const TAnswer A : {aCancel, aEsc}) {
        SCOPED_TRACE(A);
        TWidgetOrderForm* F = nullptr;
        zvlApplication()->CreateForm(F);
        TModalScript Run({
            [&] { return dlgtest::TakeKeyboard(F) && Viewable(F->btnCancel); },
            [&] {
                if (A == aCancel)
                    dlgtest::ClickNow(F->btnCancel);
                else
                    zvltest::TapKey(Client().Dpy(), XK_Escape);
                return true;
            },
        });
        EXPECT_EQ(F->ShowModal(), mrCancel);
        EXPECT_TRUE(Run.Finished());
        Free(F);
    }
    // A size given once comes back on the next use.
    TWidgetOrderForm* F = nullptr;
    zvlApplication()->CreateForm(F);
    // The size a new dialog starts with, still the same after the two cancelled uses above, which
    // did not resize it.
    EXPECT_EQ((TPoint{F->Width(), F->Height()}), (TPoint{426, 398}));
    F->SetPosition(F->Left(), F->Top(), 500, 420);
    // The form is never shown here, yet its new size must be stored by the time it is freed, since
    // the next one reads it back.
    Free(F);
    zvlApplication()->CreateForm(F);
    EXPECT_EQ((TPoint{F->Width(), F->Height()}), (TPoint{500, 420}));
    EXPECT_EQ(F->Name(), "WidgetOrderForm");
    Free(F);
}

TEST(LMXDialogs, DesignSurfaceGetsAnOrderDialogThatItFreesAndCaptionsFollowATranslation)
{
    zvltest::TempDir Dir;
    // This test does not use the OrderDialog fixture, so it opens the settings file here and
    // releases it at its end.
    GetSettingsFile(Dir.File("lmx.ini"));
    TLMXDialogs Dialogs;
    {
        // Set before the dialog is made, so that its Up button is built with the translated
        // caption. The Reset below matters to other tests, which expect "Up".
        rsUp.Set("Hoch");
        // Remembers the tree passed to the fill callback; the script then checks that it is the
        // very tree the dialog shows.
        TzvlTreeView* Filled = nullptr;
        bool Applied = false;
        TModalScript Run({
            [&] {
                // The cast gives null while no order dialog is the top modal form, and the step
                // then simply waits.
                auto* W = dynamic_cast<TWidgetOrderForm*>(zvlApplication()->TopModalForm());
                return W && Viewable(W->btnOK) && W->btnUp->Text() == "Hoch" && W->WindowTitle() == "Tab Order" &&
                       W->lblTitle->Text() == "Form: Form2:" && W->TreeView1 == Filled;
            },
            [&] {
                zvltest::TapKey(Client().Dpy(), XK_Escape);
                return true;
            },
        });
        // The first callback fills the tree before the dialog shows, the second takes the result
        // over. Esc ends this run, so the second must not be called.
        Dialogs.RunWidgetOrderDialog(
            "Tab Order", "Form2", [&](TzvlTreeView& T) { Filled = &T; }, [&](TzvlTreeView&) { Applied = true; });
        ASSERT_NE(Filled, nullptr);
        EXPECT_FALSE(Applied) << "cancelled";
        EXPECT_TRUE(Run.Finished());
        rsUp.Reset();
    }
    // RunWidgetOrderDialog hands no form back, so the dialog must be gone from the application
    // once it returns.
    EXPECT_EQ(zvlApplication()->FindComponent("WidgetOrderForm"), nullptr);
    zvl::FreeSettingsFile();
}

// Made for one use, freed however the showing ends: an error that leaves
// the modal loop too.
TEST(LMXDialogs, NameDialogsAreFreedWhenTheirModalLoopRaises)
{
    std::string Name = "Form2", ClassName = "TzvlFoo";
    EXPECT_TRUE(dlgtest::RaisesFromModalLoop([&] { RunNewFormDialog(Name); }));
    // The error passes through the runner to its caller, and the form must be freed on that way
    // out as well.
    EXPECT_EQ(dlgtest::OwnedByApplication<TNewFormForm>(), 0);
    EXPECT_TRUE(dlgtest::RaisesFromModalLoop([&] { RunInsertCustomDialog(Name, ClassName); }));
    EXPECT_EQ(dlgtest::OwnedByApplication<TInsertCustomForm>(), 0);
    // The modal state has to be undone too; a form left on top would make later dialogs look
    // nested.
    EXPECT_EQ(zvlApplication()->TopModalForm(), nullptr);
}

} // namespace
