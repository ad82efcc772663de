// The input query on the private X server: keys typed and buttons clicked
// through XTEST ending it with or without the text, Tab reaching the
// buttons, and the layout following a wider dialog.
#include "zvl_button.h"
#include "zvl_constants.h"
#include "zvl_edit.h"
#include "zvl_inputquery.h"
#include "zvl_label.h"
// Last: it brings Xlib.
#include "test_msgdialog_util.h"

#include <functional>
#include <string>
#include <vector>

// Checks what a caller of InputQuery gets back: the return value and the string it passed in.
// InputQuery does not return until the dialog closes, so the first test prepares a TModalScript
// beforehand, whose step finds the open dialog, notes its captions and sends the input that ends
// it. The other two tests create the dialog directly, without a modal loop, to look at its
// captions and layout, and free it themselves.
ZVL_USE_XVFB();
static ::testing::Environment* const AppEnv = ::testing::AddGlobalTestEnvironment(new dlgtest::AppEnvironment);

namespace {

using dlgtest::Client;
using dlgtest::OpenDialog;
using dlgtest::TModalScript;
using dlgtest::Viewable;

// The open query once it shows and its edit has the keyboard.
TzvlQueryDialog* ReadyQuery()
{
    // Gives null while the dialog is missing, not yet on screen or without the keyboard, so that
    // keys are not typed before the edit can receive them.
    auto* D = OpenDialog<TzvlQueryDialog>();
    if (!D || !Viewable(D->btnCancel) || !dlgtest::TakeKeyboard(D)) return nullptr;
    return D->edtText->Focused() ? D : nullptr;
}

TEST(InputQuery, EndsWithTheTextOnlyWhenConfirmed)
{
    // The lambdas capture X by reference, so the case table can be built while it is still null.
    // It must be assigned before the first Act runs.
    Display* X = nullptr;
    auto Type = [&X](const char* S) { zvltest::TypeText(X, S); };
    auto Tap = [&X](unsigned long K) { zvltest::TapKey(X, K); };
    struct Case {
        const char* Name;
        std::function<void(TzvlQueryDialog*)> Act;
        bool Confirmed;
        std::string Value;
    };
    const std::vector<Case> Cases = {
        // The edit starts with all its text selected, so typing replaces it.
        {"typed, then Enter", [&](TzvlQueryDialog*) { Type("new name\n"); }, true, "new name"},
        {"typed, then Esc", [&](TzvlQueryDialog*) { Type("new name"); Tap(XK_Escape); }, false, "old"},
        {"emptied, then OK clicked",
         [&](TzvlQueryDialog* D) {
             Tap(XK_Delete);
             dlgtest::ClickNow(D->btnOK);
         },
         true, ""},
        {"typed, then Cancel clicked",
         [&](TzvlQueryDialog* D) {
             Type("x");
             dlgtest::ClickNow(D->btnCancel);
         },
         false, "old"},
        {"Tab to OK, Space", [&](TzvlQueryDialog*) { Type("\t "); }, true, "old"},
        {"Tab twice to Cancel, Space", [&](TzvlQueryDialog*) { Type("\t\t "); }, false, "old"},
        {"closed by the window manager", [&](TzvlQueryDialog* D) { dlgtest::CloseByWindowManager(D); }, false, "old"},
    };
    X = Client().Dpy();
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        // Filled while the dialog is open and compared after InputQuery has returned.
        std::string Title, Prompt;
        TModalScript Script({[&] {
            TzvlQueryDialog* D = ReadyQuery();
            if (!D) return false;
            Title = D->WindowTitle();
            Prompt = D->lblText->Text();
            C.Act(D);
            return true;
        }});
        // Starts as "old" for each case, so a cancelled query must leave it alone, while
        // confirming an emptied edit must return true and clear it.
        std::string Value = "old";
        EXPECT_EQ(InputQuery("Rename", "New name:", Value), C.Confirmed);
        EXPECT_TRUE(Script.Finished());
        EXPECT_EQ(Value, C.Value);
        EXPECT_EQ(Title, "Rename");
        EXPECT_EQ(Prompt, "New name:");
    }
    EXPECT_EQ(zvlApplication()->MainForm(), nullptr);
}

TEST(InputQuery, TheButtonsTakeTheCurrentTranslation)
{
    // Set before the dialog is created, since the captions are read from a new dialog.
    rsOK.Set("Ja");
    rsCancel.Set("Nein");
    auto* D = New<TzvlQueryDialog>(nullptr);
    EXPECT_EQ(D->btnOK->Text(), "Ja");
    EXPECT_EQ(D->btnCancel->Text(), "Nein");
    Free(D);
    // These strings outlive the test, and the next one expects the caption "OK".
    rsOK.Reset();
    rsCancel.Reset();
}

TEST(InputQuery, AWiderDialogWidensPromptAndEditAndKeepsTheButtonsInTheCorner)
{
    auto* D = New<TzvlQueryDialog>(nullptr);
    EXPECT_EQ(D->btnOK->Text(), "OK");
    EXPECT_EQ(D->btnOK->ModalResult(), mrOK);
    EXPECT_EQ(D->btnCancel->ModalResult(), mrCancel);
    D->Show();
    ASSERT_TRUE(zvltest::WaitFor([&] { return Viewable(D->btnCancel); }, dlgtest::Pump));
    TzvlMsgParams P;
    // With a width of 440 and margins of 8, prompt and edit get 440 - 16 = 424. Cancel ends at 340
    // + 92 = 432, also 8 from the edge, and OK ends at 336, 4 before Cancel.
    P.Rect.Init(0, 0, 440, 117);
    SendMessage(nullptr, D, ZVL_MSG_RESIZE, P);
    struct Expected {
        TzvlWidget* W;
        TzvlRect Bounds;  // Top, Left, Width, Height
    };
    for (const Expected& E : {Expected{D->lblText, {8, 8, 424, 16}}, Expected{D->edtText, {26, 8, 424, 24}},
                              Expected{D->btnOK, {84, 244, 92, 24}}, Expected{D->btnCancel, {84, 340, 92, 24}}}) {
        SCOPED_TRACE(E.W->Name());
        EXPECT_EQ(E.W->Left(), E.Bounds.Left);
        EXPECT_EQ(E.W->Top(), E.Bounds.Top);
        EXPECT_EQ(E.W->Width(), E.Bounds.Width);
        EXPECT_EQ(E.W->Height(), E.Bounds.Height);
    }
    Free(D);
    EXPECT_EQ(zvlApplication()->MainForm(), nullptr);
}

} // namespace
