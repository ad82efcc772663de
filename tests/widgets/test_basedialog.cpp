// The base dialog's OK and Cancel frame on the private X server: its
// geometry and how resizing keeps the buttons in the corner, the captions of
// the current translation, and OK, Cancel, Esc and the window manager's
// close ending ShowModal with their results through a descendant's
// overrides.
#include "zvl_button.h"
#include "zvl_constants.h"
#include "zvl_dialogs.h"
// Last: it brings Xlib.
#include "test_msgdialog_util.h"

#include <string>
#include <vector>

// Drives real dialogs over an X connection and reads back their geometry, captions and modal
// results. Two static environments are registered first, the server before the application. The
// tests then build a dialog with no owner, act on it by message, mouse, key or window close, and
// free it themselves. Modal runs need their script prepared beforehand, because ShowModal blocks
// until the dialog ends.
ZVL_USE_XVFB();
// Must stay below the server's registration: googletest sets environments up in the order they
// were added and tears them down in reverse, so the display outlives the application.
static ::testing::Environment* const AppEnv = ::testing::AddGlobalTestEnvironment(new dlgtest::AppEnvironment);

namespace {

using dlgtest::Client;
using dlgtest::TModalScript;
using dlgtest::Viewable;

TPoint At(const TzvlWidget* W) { return TPoint{W->Left(), W->Top()}; }

TEST(BaseDialog, StartsWithOKAndCancelInTheBottomRightCornerAndKeepsThemThere)
{
    auto* D = New<TzvlBaseDialog>(nullptr);
    EXPECT_EQ(D->WindowKind(), wkModal);
    EXPECT_EQ((TPoint{D->Width(), D->Height()}), (TPoint{500, 400}));
    EXPECT_EQ((TPoint{D->MinWidth(), D->MinHeight()}), (TPoint{300, 300}));
    EXPECT_EQ(D->WindowPosition(), wpOneThirdDown);
    struct Expected {
        TzvlButton* Button;
        const char* Name;
        const char* Image;
        TPoint Where;
        std::int32_t TabOrder;
    };
    // Cancel ends at 414 + 80 = 494, 6 pixels from the right edge of 500, and OK ends at 408, 6
    // pixels before Cancel.
    for (const Expected& E : {Expected{D->btnOK, "btnOK", "stdimg.ok", {328, 370}, 1},
                              Expected{D->btnCancel, "btnCancel", "stdimg.cancel", {414, 370}, 2}}) {
        SCOPED_TRACE(E.Name);
        EXPECT_EQ(E.Button->Name(), E.Name);
        EXPECT_EQ(E.Button->ImageName(), E.Image);
        EXPECT_NE(E.Button->Image(), nullptr);
        EXPECT_TRUE(E.Button->ShowImage());
        EXPECT_EQ(At(E.Button), E.Where);
        EXPECT_EQ(E.Button->Width(), 80);
        EXPECT_EQ(E.Button->TabOrder(), E.TabOrder);
    }
    // A shown dialog, then resized by the user.
    D->Show();
    ASSERT_TRUE(zvltest::WaitFor([&] { return Viewable(D->btnCancel); }, dlgtest::Pump));
    EXPECT_EQ(At(D->btnOK), (TPoint{328, 370}));
    TzvlMsgParams P;
    // 200 wider and 100 taller moves both buttons by the same amount: 328 + 200 = 528 and 370 +
    // 100 = 470.
    P.Rect.Init(0, 0, 700, 500);
    SendMessage(nullptr, D, ZVL_MSG_RESIZE, P);
    EXPECT_EQ(At(D->btnOK), (TPoint{528, 470}));
    EXPECT_EQ(At(D->btnCancel), (TPoint{614, 470}));
    Free(D);
}

TEST(BaseDialog, TakesItsCaptionsFromTheCurrentTranslation)
{
    rsOK.Set("Gut");
    rsCancel.Set("Abbrechen");
    auto* D = New<TzvlBaseDialog>(nullptr);
    // Reset before the checks, so the captions must have been taken at construction, and a failing
    // check cannot leave the translation changed for later tests.
    rsOK.Reset();
    rsCancel.Reset();
    EXPECT_EQ(D->btnOK->Text(), "Gut");
    EXPECT_EQ(D->btnCancel->Text(), "Abbrechen");
    Free(D);
}

// A descendant, as the standard dialogs are: its overrides are what run.
class TCountingDialog : public TzvlBaseDialog {
public:
    using TzvlBaseDialog::TzvlBaseDialog;
    void OKButtonClicked() override
    {
        ++OKs;
        TzvlBaseDialog::OKButtonClicked();
    }
    void CancelButtonClicked() override
    {
        ++Cancels;
        TzvlBaseDialog::CancelButtonClicked();
    }
    int OKs = 0;
    int Cancels = 0;
};

enum TAction { aClickOK, aClickCancel, aEsc, aWindowManager };

TEST(BaseDialog, OKCancelEscAndTheWindowManagerEndShowModal)
{
    struct Case {
        TAction Action;
        TzvlModalResult Result;
        int OKs, Cancels;
    };
    // Esc goes through CancelButtonClicked and counts once. The window manager's close also gives
    // mrCancel but reaches neither override, hence 0 and 0.
    const std::vector<Case> Cases = {
        {aClickOK, mrOK, 1, 0},
        {aClickCancel, mrCancel, 0, 1},
        {aEsc, mrCancel, 0, 1},
        {aWindowManager, mrCancel, 0, 0},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Action);
        auto* D = New<TCountingDialog>(nullptr);
        // The first step reports whether the dialog is ready for input and the second performs the
        // action. Finished() later tells a scripted ending from one that came too early.
        TModalScript Script({
            [&] {
                // A real Esc key goes to whichever window has the keyboard, so visible buttons are
                // not enough for this case.
                if (C.Action == aEsc) return dlgtest::TakeKeyboard(D);
                return Viewable(D->btnOK) && Viewable(D->btnCancel);
            },
            [&] {
                switch (C.Action) {
                case aClickOK: dlgtest::ClickNow(D->btnOK); break;
                case aClickCancel: dlgtest::ClickNow(D->btnCancel); break;
                case aEsc: zvltest::TapKey(Client().Dpy(), XK_Escape); break;
                case aWindowManager: dlgtest::CloseByWindowManager(D); break;
                }
                return true;
            },
        });
        EXPECT_EQ(D->ShowModal(), C.Result);
        EXPECT_TRUE(Script.Finished());
        EXPECT_EQ(D->OKs, C.OKs);
        EXPECT_EQ(D->Cancels, C.Cancels);
        Free(D);
    }
    // Ownerless dialogs must not have registered themselves as the application's main form.
    EXPECT_EQ(zvlApplication()->MainForm(), nullptr);
}

} // namespace
