// The controller with its forms really on the screen: a widget moved with the
// mouse and saved, and the overwrite question answered with a click.
#include "lmx_controllertest.h"
#include "zvl_button.h"
#include "zvl_label.h"
#include "zvl_timers.h"
#include "zvl_xtest.h"
#include "zvl_settle.h"
#include "lmx_context.h"
#include "lmx_formdesigner.h"

#include <X11/keysym.h>

LMX_USE_CONTROLLER_APP();

namespace {

using namespace ctest;

const fs::path Fixtures = fs::path(__FILE__).parent_path() / "controller";

class OnScreen : public ControllerTest {
protected:
    // Reads and delivers whatever the server has sent so far.
    void Settle() { zvltest::SettleApplication(&X11); }
    // Between checks the lambda waits in the application's own message loop, 20 at a time, rather
    // than in a plain sleep, so that the window events a condition depends on can still come in.
    bool WaitFor(const std::function<bool()>& Condition)
    {
        return zvltest::WaitFor(Condition, [] { zvlApplication()->WaitWindowMessage(20); });
    }
    // A null widget counts as not on the display, so a name that was looked up in vain ends in a
    // failed wait instead of a crash.
    bool OnDisplay(TzvlWidget* W) { return W && zvltest::Mapped(X11.Dpy(), W->WinHandle()); }
    // X and Y are relative to the widget. The pointer is moved in screen coordinates, so the point
    // is translated at the moment of the call and is out of date once the widget moves.
    void PointAt(TzvlWidget* W, std::int32_t X, std::int32_t Y)
    {
        const TPoint P = W->TranslateToScreen(W, TPoint{X, Y});
        zvltest::MovePointer(X11.Dpy(), P.X, P.Y);
    }
    // The tests save over the unit they open, so they work on a copy in Dir and the fixture stays
    // as it is for the comparison afterwards.
    fs::path Copy(const std::string& Name)
    {
        fs::copy_file(Fixtures / Name, Dir / Name, fs::copy_options::overwrite_existing);
        return Dir / Name;
    }

    // The connection through which the tests send pointer and key input and ask whether a window
    // is mapped.
    zvltest::XClient X11;
};

TEST_F(OnScreen, AWidgetMovedWithTheMouseIsSavedWhereItWasDropped)
{
    const fs::path U = Copy("calc.pas");
    Open(U);
    ASSERT_EQ(MD->FormDesignerCount(), 1);
    TDesignedForm* F = MD->GetFormDesigner(0)->Form.Get();
    // Input goes to whatever window is under the pointer, so both the form and the button must be
    // mapped before the first move.
    ASSERT_TRUE(WaitFor([&] { return OnDisplay(F); }));
    TzvlWidget* Button = MD->GetFormDesigner(0)->WidgetNamed("btnAdd");
    ASSERT_TRUE(WaitFor([&] { return OnDisplay(Button); }));
    Settle();

    PointAt(Button, 5, 5);
    Settle();
    zvltest::PressButton(X11.Dpy(), 1);
    Settle();
    // The drag is measured from the point that was pressed. Neither 21 nor 9 is a multiple of 4
    // while the expected 180 and 24 both are, so a button that started on the grid and followed
    // the pointer exactly would miss them.
    const TPoint Start = Button->TranslateToScreen(Button, TPoint{5, 5});
    zvltest::MovePointer(X11.Dpy(), Start.X + 21, Start.Y + 9);
    Settle();
    zvltest::ReleaseButton(X11.Dpy(), 1);
    Settle();
    ASSERT_EQ((TPoint{Button->Left(), Button->Top()}), (TPoint{180, 24})) << "the grid of 4 cuts the drop";

    Save();
    EXPECT_EQ(ReadFile(U), ReadFile(Fixtures / "calc_moved.pas"));
}

// The controller's own question window, shown modally and answered with a
// click as the user would.
TEST_F(OnScreen, TheOverwriteQuestionIsAskedInItsWindow)
{
    const fs::path U = Copy("calc.pas");
    Open(U);
    // With no dialogs object in the context, the question comes up in the controller's own window,
    // which the timer below can find among the application's forms.
    lmx::Context().Dialogs = nullptr;
    std::string Title, Asked;
    int Polls = 0;
    TzvlModalResult Answer = mrNo;
    // Save does not return while the modal question is open, so the click has to come from a timer
    // that fires inside the modal loop.
    TzvlTimer Clicker(20);
    Clicker.OnTimer = [&](TObject*) {
        for (int I = 0; I < zvlApplication()->GetFormCount(); ++I) {
            auto* Q = dynamic_cast<TfrmAlreadyExists*>(zvlApplication()->GetForm(I));
            if (!Q) continue;
            // At 20 ms a tick this gives up after some 20 seconds. Cancelling ends the modal loop
            // so that Save returns, and Polls, by then 1001, fails the check after it.
            if (++Polls > 1000) return Q->SetModalResult(mrCancel);  // never answered: give up
            TzvlButton* B = Answer == mrYes ? Q->btnYes : Q->btnNo;
            // The timer stays enabled here, so the next tick tries again until both the window and
            // its button are mapped.
            if (!OnDisplay(Q) || !OnDisplay(B)) return;
            Title = Q->WindowTitle();
            Asked = Q->lbl1->Text();
            PointAt(B, 10, 10);
            zvltest::ClickButton(X11.Dpy(), 1);
            // One click for each question: the timer is switched off here and on again before the
            // next save.
            Clicker.SetEnabled(false);
            return;
        }
    };
    MD->GetFormDesigner(0)->Form->SetWindowTitle("Changed");
    // No comes first because the file must then still lack the changed title; after a Yes it would
    // hold the title already and the check for No could not tell the answers apart.
    for (TzvlModalResult A : {mrNo, mrYes}) {
        Answer = A;
        Polls = 0;
        MD->ConfirmOverwrite = true;
        Clicker.SetEnabled(true);
        Save();
        EXPECT_LE(Polls, 1000) << "the question was never answered";
        EXPECT_EQ(Title, "Warning => Existing File !");
        EXPECT_EQ(Asked, U.string());
        const bool Written = ReadFile(U).find("WindowTitle := 'Changed';") != std::string::npos;
        EXPECT_EQ(Written, A == mrYes);
    }
}

// One deletion: the widget to select, the answer given if a question comes, and what must be true
// afterwards. An empty KeptBefore means that the place of the kept lines is not checked.
struct TDeleteCase {
    const char* Widget;
    bool Answer;
    std::vector<std::string> Lines;  // asked about; none: no question
    bool Deleted;
    const char* KeptBefore = "";     // where a kept line stands in the saved unit
};

// Del on a widget that hand-written lines still name (after its block, in
// the unit's own code) asks first; the lines stay whatever the answer.
TEST_F(OnScreen, DeletingAWidgetThatLinesNameAsksFirstAndKeepsTheLines)
{
    const fs::path Unit = fs::path(__FILE__).parent_path() / "writer" / "handwritten.pas";
    // btnB is tried with both answers. btnC does appear in the line kept for lblTip, but only in
    // its trailing comment, and is expected to go without a question; its Answer is therefore not
    // used.
    const TDeleteCase Cases[] = {
        {"btnB", false, {"btnB.Hint := 'set by hand';"}, false},
        {"btnB", true, {"btnB.Hint := 'set by hand';"}, true, "btnC := TzvlButton.Create(self);"},
        {"lblTip", true, {"lblTip.Text := 'pressed'; // btnC is not named here"}, true},
        {"btnC", false, {}, true},
    };
    for (const TDeleteCase& C : Cases) {
        SCOPED_TRACE(std::string(C.Widget) + (C.Answer ? " yes" : " cancel"));
        // The case before has saved its result under this name, so each case starts from a new
        // copy.
        fs::copy_file(Unit, Dir / "handwritten.pas", fs::copy_options::overwrite_existing);
        Open(Dir / "handwritten.pas");
        ASSERT_EQ(MD->FormDesignerCount(), 1);
        TFormDesigner* D = MD->GetFormDesigner(0);
        TDesignedForm* F = D->Form.Get();
        TzvlWidget* W = D->WidgetNamed(C.Widget);
        ASSERT_TRUE(WaitFor([&] { return OnDisplay(F) && OnDisplay(W); }));
        Settle();
        PointAt(W, 5, 5);
        zvltest::ClickButton(X11.Dpy(), 1);
        Settle();
        // The click must have selected the widget, and the form must hold the keyboard focus,
        // before Del is sent; otherwise the key would reach another window or have nothing to
        // delete.
        ASSERT_TRUE(D->FindWidgetDesigner(W)->Selected);
        F->FocusNativeWindow();
        ASSERT_TRUE(WaitFor([&] { return zvl::KeyboardFocusRoot() == F; }));
        // The records of the last question are cleared for each case, so that a case without a
        // question sees zero and empty lists rather than what the case before left.
        Dialogs.DeleteAsked = 0;
        Dialogs.DeleteNames.clear();
        Dialogs.DeleteLines.clear();
        Dialogs.DeleteAnyway = C.Answer;
        zvltest::TapKey(X11.Dpy(), XK_Delete);
        Settle();
        EXPECT_EQ(Dialogs.DeleteAsked, C.Lines.empty() ? 0 : 1);
        EXPECT_EQ(Dialogs.DeleteLines, C.Lines);
        if (!C.Lines.empty()) {
            EXPECT_EQ(Dialogs.DeleteNames, C.Widget);
        }
        EXPECT_EQ(D->WidgetNamed(C.Widget) == nullptr, C.Deleted);
        Save();
        const std::string Saved = ReadFile(Dir / "handwritten.pas");
        for (const std::string& L : C.Lines) {
            const std::size_t At = Saved.find(L);
            EXPECT_NE(At, std::string::npos) << L << Saved;
            // After a deleted widget's block it follows the block before.
            if (*C.KeptBefore) {
                EXPECT_LT(At, Saved.find(C.KeptBefore)) << Saved;
            }
        }
    }
}

} // namespace
