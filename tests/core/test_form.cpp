// Forms without a window system: close actions, ShowModal's results and
// lifetime, activation while a modal form is open, and popups' open list.
#include "zvl_popupwindow.h"
#include "zvl_widgettest.h"

#include <optional>
#include <string>
#include <vector>

// Drives forms and popups by sending or queueing window messages and checking the state they
// leave. Send has its effect before it returns, while queued messages run inside ShowModal's loop
// or in DeliverMessages, which is also when a form closed with caFree is really freed. The tests
// share one application object, with its modal stack and main form, and one keyboard focus root,
// so they undo what they change there. The popup tests use a second fixture, whose form is the
// focus root that keys return to once no popup is open.
ZVL_NO_DISPLAY();

using namespace wtest;

namespace {

class FormTest : public ::testing::Test {
protected:
    // The application object outlives the test, so its main form, terminated flag and handler are
    // reset; an OnException lambda left in place would refer to locals that are gone. Messages are
    // delivered last so that none stays queued for the next test.
    void TearDown() override
    {
        TzvlApplication* A = zvlApplication();
        A->SetMainForm(nullptr);
        A->SetTerminated(false);
        A->OnException = nullptr;
        DeliverMessages();
    }
};

// Where a close leaves a form.
struct TCloseCase {
    const char* Name;
    bool Main;
    std::optional<TCloseAction> HandlerAction;  // nothing: no OnClose handler
    bool Hidden, Freed, Terminated;
};

TEST_F(FormTest, CloseActionsHideFreeOrEndTheProgram)
{
    const std::vector<TCloseCase> Cases = {
        {"secondary, default", false, std::nullopt, true, false, false},
        {"secondary, free", false, caFree, true, true, false},
        {"secondary, none", false, caNone, false, false, false},
        {"main, default", true, std::nullopt, true, false, true},
        {"main, hide", true, caHide, true, false, false},
        {"main, none", true, caNone, false, false, false},
    };
    for (const TCloseCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        TzvlApplication* A = zvlApplication();
        A->SetTerminated(false);
        // The reference turns empty when the form is freed, which lets the test ask whether the
        // form still exists without touching a dead pointer.
        TComponentRef<TzvlForm> F(New<TzvlForm>(nullptr));
        if (C.Main) A->SetMainForm(F.Get());
        std::optional<TCloseAction> Given;
        if (C.HandlerAction) {
            F->OnClose = [&](TObject*, TCloseAction& Action) {
                // The offered action is recorded before it is overwritten, since the same variable
                // carries the default in and the decision out.
                Given = Action;
                Action = *C.HandlerAction;
            };
        }
        F->Show();
        ASSERT_TRUE(F->IsShown());
        Send(F.Get(), ZVL_MSG_CLOSE);
        if (C.HandlerAction) {
            // A main form is offered caFree and a secondary one caHide. Rows without a handler
            // show what those defaults do: the main form's also ends the program.
            EXPECT_EQ(Given, C.Main ? caFree : caHide) << "the action offered";
        }
        // Freeing waits for the message queue. In the "secondary, free" row the form is alive and
        // hidden here, and the reference is empty only after DeliverMessages.
        ASSERT_TRUE(F) << "never freed inside its own handler";
        EXPECT_EQ(!(F->Visible() && F->IsShown()), C.Hidden);
        DeliverMessages();
        EXPECT_EQ(!F, C.Freed);
        EXPECT_EQ(A->Terminated(), C.Terminated);
        // The main form is cleared before the form is freed, so the application is not left
        // pointing at it and the next row starts without one. In the caFree row the reference is
        // already empty when Free is called.
        A->SetMainForm(nullptr);
        Free(F.Get());
    }
}

TEST_F(FormTest, ACloseQueryThatRefusesStopsBeforeOnClose)
{
    auto* F = New<TzvlForm>(nullptr);
    bool Closed = false;
    // Refusing here ends Close at once: OnClose does not run and the form stays on the screen.
    F->OnCloseQuery = [](TObject*, bool& CanClose) { CanClose = false; };
    F->OnClose = [&](TObject*, TCloseAction&) { Closed = true; };
    F->Show();
    F->Close();
    EXPECT_FALSE(Closed);
    EXPECT_TRUE(F->IsShown());
    Free(F);
}

// A modal dialog with one button; the given steps are queued before
// ShowModal and run inside its loop.
struct TDialog {
    // The form must be declared before the button, because members are initialised in order of
    // declaration and the button is made on the form. The form owns the button, so the destructor
    // frees the form alone.
    TzvlForm* Form = New<TzvlForm>(nullptr);
    TzvlWidget* Button = MakeWidget(Form, 10, 10, 80, 24, true);
    ~TDialog() { Free(Form); }
};

TEST_F(FormTest, ShowModalReturnsTheResultAButtonSets)
{
    TDialog D;
    std::vector<TCloseAction> CloseActions;
    // The handler asks for caFree on purpose: TDialog still owns the form and frees it later, so a
    // ShowModal that obeyed would leave D.Form dangling for the checks below.
    D.Form->OnClose = [&](TObject*, TCloseAction& A) { CloseActions.push_back(A); A = caFree; };
    D.Button->OnClick = [&](TObject*) { D.Form->SetModalResult(mrOK); };
    // A press and a release at the same point inside the 80 by 24 button make one click, which
    // sets the result and so ends the loop.
    QueueMessage(nullptr, D.Button, ZVL_MSG_MOUSEDOWN, Mouse(5, 5, 1));
    QueueMessage(nullptr, D.Button, ZVL_MSG_MOUSEUP, Mouse(5, 5, 1));
    EXPECT_EQ(D.Form->ShowModal(), mrOK);
    EXPECT_EQ(D.Form->WindowKind(), wkModal);
    EXPECT_EQ(zvlApplication()->ModalFormCount(), 0);
    // OnClose ran once with caHide, and the free it asked for was not done.
    EXPECT_EQ(CloseActions, std::vector<TCloseAction>{caHide});
    EXPECT_TRUE(D.Form->IsShown());
}

TEST_F(FormTest, ClosingAModalFormReturnsNoResult)
{
    TDialog D;
    // Closing by message, with no modal result set, gives mrNone and hides the form.
    QueueMessage(nullptr, D.Form, ZVL_MSG_CLOSE);
    EXPECT_EQ(D.Form->ShowModal(), mrNone);
    EXPECT_FALSE(D.Form->Visible());
    EXPECT_EQ(zvlApplication()->ModalFormCount(), 0);
}

TEST_F(FormTest, AModalFormFreedInsideItsLoopEndsItCleanly)
{
    auto* Outer = New<TzvlForm>(nullptr);
    // Outer is put on the modal stack by hand, without a loop of its own, so that the dialog's
    // loop has something beneath it to return to.
    zvlApplication()->PushModalForm(Outer);
    zvl::SetKeyboardFocusRoot(Outer);
    auto* Dialog = New<TzvlForm>(nullptr);
    // Here caFree is honoured, unlike when a modal result ends the loop, because the close arrives
    // as a message. The dialog is gone when ShowModal returns, so the test neither reads nor frees
    // it afterwards.
    Dialog->OnClose = [](TObject*, TCloseAction& A) { A = caFree; };
    QueueMessage(nullptr, Dialog, ZVL_MSG_ACTIVATE);
    QueueMessage(nullptr, Dialog, ZVL_MSG_CLOSE);
    EXPECT_EQ(Dialog->ShowModal(), mrNone);
    // Only the freed dialog left the stack, and the keys went back.
    EXPECT_EQ(zvlApplication()->TopModalForm(), Outer);
    EXPECT_EQ(zvl::KeyboardFocusRoot(), Outer);
    zvlApplication()->PopModalForm();
    Free(Outer);
}

TEST_F(FormTest, AnExceptionInTheModalLoopIsShownAndHidesTheForm)
{
    TDialog D;
    std::vector<std::string> Shown;
    zvlApplication()->OnException = [&](TObject* Sender, const std::exception& E) {
        // The modal form is passed as the sender, although the exception came from its button's
        // handler.
        EXPECT_EQ(Sender, D.Form);
        Shown.push_back(E.what());
    };
    // The exception must not escape ShowModal: it goes to OnException, and the loop ends with
    // mrNone and the form off the modal stack.
    D.Button->OnClick = [](TObject*) { throw EZorvelException("boom"); };
    QueueMessage(nullptr, D.Button, ZVL_MSG_MOUSEDOWN, Mouse(5, 5, 1));
    QueueMessage(nullptr, D.Button, ZVL_MSG_MOUSEUP, Mouse(5, 5, 1));
    EXPECT_EQ(D.Form->ShowModal(), mrNone);
    EXPECT_EQ(Shown, std::vector<std::string>{"boom"});
    EXPECT_FALSE(D.Form->Visible());
    EXPECT_EQ(zvlApplication()->ModalFormCount(), 0);
}

TEST_F(FormTest, WhileAModalFormIsOpenOtherFormsActivateWithoutTakingTheKeys)
{
    auto* Main = New<TzvlForm>(nullptr);
    TzvlWidget* MainEdit = MakeWidget(Main, 0, 0, 10, 10, true);
    auto* Dialog = New<TzvlForm>(nullptr);
    zvlApplication()->PushModalForm(Dialog);
    // Activating the dialog first makes it the keyboard focus root, so the later check shows that
    // the main form did not take that over.
    Send(Dialog, ZVL_MSG_ACTIVATE);
    int Activations = 0;
    Main->OnActivate = [&](TObject*) { ++Activations; };
    Send(Main, ZVL_MSG_ACTIVATE);
    EXPECT_EQ(Activations, 1);
    EXPECT_EQ(zvl::KeyboardFocusRoot(), Dialog);
    EXPECT_FALSE(MainEdit->Focused());
    zvlApplication()->PopModalForm();
    Free(Dialog);
    Free(Main);
}

// Counts the messages a design hook is handed.
class TActivateCounter : public TObject {
public:
    // Nothing is passed on to the form, so a message given to this hook does not reach the form's
    // own handling; OnActivate staying at zero shows that.
    void Dispatch(TzvlMessage& Msg) override
    {
        if (Msg.Code == ZVL_MSG_ACTIVATE) ++Activations;
    }
    int Activations = 0;
};

TEST_F(FormTest, AHookedFormTakesItsActivationOnlyWhenNoOtherFormIsModal)
{
    auto* Designed = New<TzvlForm>(nullptr);
    TActivateCounter Hook;
    Designed->SetDesignHook(&Hook);
    int OnActivates = 0;
    Designed->OnActivate = [&](TObject*) { ++OnActivates; };
    auto* Dialog = New<TzvlForm>(nullptr);

    Send(Designed, ZVL_MSG_ACTIVATE);
    EXPECT_EQ(Hook.Activations, 1);
    EXPECT_EQ(OnActivates, 0);

    zvlApplication()->PushModalForm(Dialog);
    Send(Dialog, ZVL_MSG_ACTIVATE);
    // With another form on top of the modal stack the hook is bypassed and the form handles its
    // activation itself, so OnActivates rises and the hook's count stays at 1.
    Send(Designed, ZVL_MSG_ACTIVATE);
    EXPECT_EQ(Hook.Activations, 1) << "the hook must not take it behind a modal form";
    EXPECT_EQ(OnActivates, 1);
    EXPECT_EQ(zvl::KeyboardFocusRoot(), Dialog);

    // The hooked form that is itself the top modal form keeps its hook.
    zvlApplication()->PushModalForm(Designed);
    Send(Designed, ZVL_MSG_ACTIVATE);
    EXPECT_EQ(Hook.Activations, 2);
    EXPECT_EQ(OnActivates, 1);
    // Two forms were pushed, so two are popped: first Designed, then Dialog. The hook is a local
    // object and is taken off before the form is destroyed.
    zvlApplication()->PopModalForm();
    zvlApplication()->PopModalForm();
    Designed->SetDesignHook(nullptr);
    Free(Dialog);
    Free(Designed);
}

TEST_F(FormTest, FormsLifeEventsComeInOrder)
{
    std::vector<std::string> Log;
    class TLogged : public TzvlForm {
    public:
        TLogged(TComponent* O, std::vector<std::string>& L) : TzvlForm(O), FLog(L) {}
        // The handlers are set here because OnCreate fires after AfterCreate returns, so one
        // assigned at this point is still in time for it.
        void AfterCreate() override
        {
            FLog.push_back("create widgets");
            OnCreate = [this](TObject*) { FLog.push_back("OnCreate"); };
            OnShow = [this](TObject*) { FLog.push_back("OnShow"); };
            OnHide = [this](TObject*) { FLog.push_back("OnHide"); };
            OnDestroy = [this](TObject* S) {
                // The sender must already report that it is being destroyed when OnDestroy runs;
                // otherwise the log gets a different text and the comparison fails.
                FLog.push_back(static_cast<TComponent*>(S)->IsDestroying() ? "OnDestroy" : "OnDestroy too early");
            };
        }
        std::vector<std::string>& FLog;
    };
    auto* F = New<TLogged>(nullptr, Log);
    F->Show();
    F->Hide();
    F->Show();
    Free(F);
    // The form is freed while shown, so a last OnHide follows OnDestroy. Handlers can therefore
    // still run after OnDestroy, and the log they write to must outlive the form.
    EXPECT_EQ(Log, (std::vector<std::string>{"create widgets", "OnCreate", "OnShow", "OnHide", "OnShow", "OnDestroy",
                                              "OnHide"}));
}

TEST_F(FormTest, AFormHiddenAndShownAgainKeepsItsWidgets)
{
    auto* F = New<TzvlForm>(nullptr);
    TzvlWidget* W = MakeWidget(F, 0, 0, 10, 10);
    F->Show();
    EXPECT_TRUE(W->IsShown());
    F->Hide();
    EXPECT_FALSE(W->IsShown());
    F->Show();
    EXPECT_TRUE(W->IsShown());
    EXPECT_EQ(W->Owner(), F);
    Free(F);
}

TEST_F(FormTest, TheFormPublishesItsPropertiesThroughTheRealSetters)
{
    auto* F = New<TzvlForm>(nullptr);
    EXPECT_EQ(zvl::ClassInfoOf(F)->ClassName(), "TzvlForm");
    zvl::SetStrProp(F, "WindowTitle", "Invoice");
    // The property name is given in lower case on purpose: lookup by name ignores case.
    zvl::SetEnumProp(F, "windowposition", "wpScreenCenter");
    zvl::SetOrdProp(F, "Width", 400);
    EXPECT_EQ(F->WindowTitle(), "Invoice");
    EXPECT_EQ(F->WindowPosition(), wpScreenCenter);
    EXPECT_EQ(F->Width(), 400);
    EXPECT_EQ(zvl::GetEnumProp(F, "WindowState"), "wsNormal");
    EXPECT_FALSE(zvl::GetPropInfo(F, "WindowState")->IsWritable());
    EXPECT_EQ(zvl::GetPropInfo(F, "BackgroundColor")->DefaultValue(), static_cast<std::int32_t>(clWindowBackground));
    // ShowHint counts as stored only once it has been set on the form itself.
    EXPECT_FALSE(zvl::IsStoredProp(F, "ShowHint"));
    F->SetShowHint(true);
    EXPECT_TRUE(zvl::IsStoredProp(F, "ShowHint"));
    EXPECT_EQ(zvl::GetPropInfo(F, "OnCloseQuery")->TypeName(), "TFormCloseQueryEvent");
    EXPECT_EQ(zvl::GetPropInfo(F, "Align"), nullptr);
    Free(F);
}

// --- popups ---------------------------------------------------------------------

class PopupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = New<TzvlForm>(nullptr);
        zvl::SetKeyboardFocusRoot(Form);
        // The form owns the popups, so freeing it in TearDown frees those that are left.
        for (auto*& P : Popups) P = New<TzvlPopupWindow>(Form);
    }
    void TearDown() override
    {
        // Popups are closed while the form still exists, since closing the last one hands the
        // keyboard back to it.
        CloseAllPopups();
        Free(Form);
    }
    TzvlForm* Form = nullptr;
    TzvlPopupWindow* Popups[2] = {};
};

TEST_F(PopupTest, TheNewestOpenPopupGetsTheKeysUntilAllAreClosed)
{
    EXPECT_EQ(Popups[0]->GetParent(), nullptr);
    Popups[0]->PopupAt(nullptr, 10, 10);
    Popups[1]->PopupAt(nullptr, 20, 20);
    EXPECT_EQ(zvl::KeyboardFocusRoot(), Popups[1]);
    // The first open popup is the oldest one, while the keys go to the newest. Closing in reverse
    // order therefore moves the keys from Popups[1] to Popups[0] and then to the form.
    EXPECT_EQ(FirstOpenPopup(), Popups[0]);
    Popups[1]->Close();
    EXPECT_EQ(zvl::KeyboardFocusRoot(), Popups[0]);
    Popups[0]->Close();
    EXPECT_EQ(zvl::KeyboardFocusRoot(), Form);
    EXPECT_EQ(FirstOpenPopup(), nullptr);
}

TEST_F(PopupTest, AClosedMessageHidesAPopupThatStaysOpen)
{
    int Closes = 0;
    Popups[0]->OnClose = [&](TObject*) { ++Closes; };
    Popups[0]->PopupAt(nullptr, 10, 10);
    // The message hides the popup and fires OnClose but leaves it in the open list, still holding
    // the keys. Close and CloseAllPopups are what take a popup off the list.
    Send(Popups[0], ZVL_MSG_CLOSE);
    EXPECT_EQ(Closes, 1);
    EXPECT_FALSE(Popups[0]->IsShown());
    EXPECT_EQ(FirstOpenPopup(), Popups[0]);
    EXPECT_EQ(zvl::KeyboardFocusRoot(), Popups[0]);
    CloseAllPopups();
    EXPECT_EQ(FirstOpenPopup(), nullptr);
    EXPECT_EQ(zvl::KeyboardFocusRoot(), Form);
}

TEST_F(PopupTest, AFreedOpenPopupLeavesTheListAndGivesTheKeysBack)
{
    Popups[0]->PopupAt(nullptr, 10, 10);
    Popups[1]->PopupAt(nullptr, 20, 20);
    Popups[0]->SetOpener(Form);
    EXPECT_TRUE(IsPopupOpener(Form));
    Free(Popups[1]);
    EXPECT_EQ(zvl::KeyboardFocusRoot(), Popups[0]);
    Free(Popups[0]);
    EXPECT_EQ(zvl::OpenPopupCount(), 0);
    EXPECT_FALSE(IsPopupOpener(Form));
    EXPECT_EQ(zvl::KeyboardFocusRoot(), Form);
    // Both popups were freed by hand, so the fixture's pointers are cleared rather than left
    // dangling.
    Popups[0] = Popups[1] = nullptr;
}

TEST_F(PopupTest, FormDeactivationAndFormMovesCloseAllPopups)
{
    for (std::int32_t Code : {ZVL_MSG_DEACTIVATE, ZVL_MSG_MOVE, ZVL_MSG_RESIZE}) {
        // Both popups are opened again for each message, so one that closed nothing would leave a
        // count of 2.
        Popups[0]->PopupAt(nullptr, 10, 10);
        Popups[1]->PopupAt(nullptr, 10, 10);
        Send(Form, Code, Rect(5, 5, 300, 200));
        EXPECT_EQ(zvl::OpenPopupCount(), 0) << "message " << Code;
    }
}

TEST_F(PopupTest, TheBorderLeavesTwoPixelsAroundTheChildren)
{
    TzvlPopupWindow* P = Popups[0];
    P->SetPosition(0, 0, 100, 50);
    TzvlWidget* Child = MakeWidget(P, 0, 0, 20, 10);
    // Left and right anchors would stretch the child when the popup grows from 100 to 104. It
    // keeps its width of 20 and moves by 2 each way, and its anchors end up as left and top.
    Child->SetAnchors({anLeft, anRight});
    P->SetHasBorder(true);
    EXPECT_EQ(MakeRect(P->Left(), P->Top(), P->Width(), P->Height()), MakeRect(0, 0, 104, 54));
    EXPECT_EQ(MakeRect(Child->Left(), Child->Top(), Child->Width(), Child->Height()), MakeRect(2, 2, 20, 10));
    EXPECT_EQ(Child->Anchors(), (TAnchors{anLeft, anTop}));
}

} // namespace
