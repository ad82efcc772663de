// The application object on the private X server: screen queries, form
// creation and termination, the main loop and its exception handling, and
// the modal stack when a form is freed inside its own loop.
#include "zvl_apptest.h"
#include "zvl_timers.h"
#include "zvl_xtest.h"

#include "rtl_classes.h"
#include "rtl_process.h"
#include "rtl_sysutils.h"
#include "zvl_image.h"
#include "zvl_translations.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <clocale>
#include <strings.h>
#include <cstdlib>

// Tests here share one application object, so the fixtures put back what they change: Forms
// destroys the application's components and clears the terminated flag, MainLoop empties the
// queue, frees its worker and removes the handlers. Main-loop tests queue message codes for a
// TWorker, whose Dispatch records a code before it acts on it, then run the loop or single turns
// and compare the record. Form tests do the same with close messages, logged in the list behind
// Closed(). Cases that need another environment build a second application in a forked child and
// check what it printed.
ZVL_USE_XVFB();
static ::testing::Environment* const AppEnv = ::testing::AddGlobalTestEnvironment(new apptest::AppEnvironment);

using namespace apptest;

namespace {

TEST(Application, ReadsTheScreen)
{
    EXPECT_EQ(App()->DisplayWidth(), 1920);
    EXPECT_EQ(App()->DisplayHeight(), 1080);
    EXPECT_EQ(App()->QueryScreenWidth(), 1920);
    EXPECT_EQ(App()->QueryScreenHeight(), 1080);

    zvltest::XClient X;
    XSetWindowAttributes A{};
    // The window goes exactly where it is put, with no window manager stepping in, so (12, 12) is
    // sure to lie inside the 20 x 20 square that starts at (10, 10).
    A.override_redirect = True;
    A.background_pixel = 0x336699;
    const Window W = XCreateWindow(X.Dpy(), X.Root(), 10, 10, 20, 20, 0, CopyFromParent, InputOutput, CopyFromParent,
                                   CWOverrideRedirect | CWBackPixel, &A);
    XMapRaised(X.Dpy(), W);
    // Xlib buffers requests. Without the sync the square might not be on the screen yet when the
    // application reads the pixel.
    X.Sync();
    EXPECT_EQ(App()->QueryScreenPixel(12, 12), 0x336699u);
    XDestroyWindow(X.Dpy(), W);
    X.Sync();
    // The point lies beyond the 1920 x 1080 screen checked above; the query has to raise an error
    // instead of returning some colour.
    EXPECT_THROW(App()->QueryScreenPixel(5000, 5000), EZorvelException);
}

// The base classes, the back end and the public classes see one application.
TEST(Application, IsTheOneCurrentApplicationOfEveryLayer)
{
    // Held as the base pointer, and the other getters are cast to it as well, so that the
    // comparisons are between addresses of the same subobject.
    TzvlApplicationBase* A = App();
    EXPECT_EQ(zvl::CurrentApplication(), A);
    EXPECT_EQ(static_cast<TzvlApplicationBase*>(zvl::x11::Application()), A);
    EXPECT_EQ(static_cast<TzvlApplicationBase*>(zvlApplication()), A);
}

TEST(Application, InitializeRegistersTheStandardImagesAndAppliesTranslatedDateNames)
{
    ASSERT_NE(ImageRegistry(), nullptr);
    EXPECT_NE(ImageRegistry()->Find("STDIMG.OK"), nullptr);
    EXPECT_NE(ImageRegistry()->Find("sys.checkboxes"), nullptr);

    // A catalogue beside the executable translates the month names and the
    // Boolean texts that the runtime keeps as plain strings.
    const std::string Po = ExecutableDirectory() + ApplicationNameText() + ".xx.po";
    {
        std::FILE* F = std::fopen(Po.c_str(), "w");
        ASSERT_NE(F, nullptr);
        std::fputs("#: zvl_constants.rslongjan\nmsgid \"January\"\nmsgstr \"Januar\"\n"
                   "#: zvl_constants.rstrue\nmsgid \"True\"\nmsgstr \"Wahr\"\n", F);
        // Closing flushes the text to disk; the catalogue must be complete before LoadTranslations
        // reads it.
        std::fclose(F);
    }
    LoadTranslations(ApplicationNameText(), ExecutableDirectory(), "xx");
    // Loading changes the resource strings; this second step carries them over into FormatSettings
    // and the Boolean texts, which is why the reset further down needs it again.
    App()->ApplyTranslatedTexts();
    std::remove(Po.c_str());
    EXPECT_EQ(FormatSettings.LongMonthNames[0], "Januar");
    // The catalogue has no entry for February, so the English name has to stay.
    EXPECT_EQ(FormatSettings.LongMonthNames[1], "February");
    EXPECT_EQ(BoolToStr(true, true), "Wahr");
    // Puts the English texts back, which the tests that follow in this process rely on, and shows
    // that applying works in both directions.
    zvl::ResetResourceStrings();
    App()->ApplyTranslatedTexts();
    EXPECT_EQ(FormatSettings.LongMonthNames[0], "January");
}

TEST(Application, ListsTheInstalledFontFamiliesSorted)
{
    TStringList* L = App()->FontFamilies();
    ASSERT_GT(L->Count(), 0);
    bool Liberation = false;
    for (int I = 0; I < L->Count(); ++I) {
        Liberation = Liberation || L->Get(I).find("Liberation") != std::string::npos;
        if (I > 0) {
            // Neighbours are compared without regard to case, and equal names are allowed.
            // Checking each adjacent pair is enough to prove the whole list sorted.
            EXPECT_LE(strcasecmp(L->Get(I - 1).c_str(), L->Get(I).c_str()), 0);
        }
    }
    EXPECT_TRUE(Liberation);
    // The list belongs to the caller.
    Free(L);
}

// ---- forms ---------------------------------------------------------------

std::vector<std::string>& Closed()
{
    // A static list outlives the forms that write to it, so the order can be checked after some of
    // them are freed. Forms::TearDown empties it for the next test.
    static std::vector<std::string> C;
    return C;
}

// Logs the form's name on a close message and then runs the test's hook. Other messages are
// dropped and the inherited Dispatch is not called, so a close message has no effect here beyond
// the log and the hook.
class TClosingForm : public TRecForm {
public:
    using TRecForm::TRecForm;
    std::function<void()> OnCloseMsg;
    void Dispatch(TzvlMessage& Msg) override
    {
        if (Msg.Code != ZVL_MSG_CLOSE) return;
        Closed().push_back(Name());
        if (OnCloseMsg) OnCloseMsg();
    }
};

class TSelfAwareForm;
TSelfAwareForm* GFormRef = nullptr;
// What GFormRef held while AfterConstruction ran. It can equal the new form only if CreateForm
// fills in the caller's variable before construction is finished.
TzvlWindowBase* GSeenByAfterConstruction = nullptr;

class TSelfAwareForm : public TClosingForm {
public:
    using TClosingForm::TClosingForm;
    void AfterConstruction() override
    {
        TClosingForm::AfterConstruction();
        GSeenByAfterConstruction = reinterpret_cast<TzvlWindowBase*>(GFormRef);
    }
};

class TFailingForm : public TClosingForm {
public:
    // The base form is fully built when this throws, so CreateForm has to cope with a form that
    // came into being and was unwound again.
    explicit TFailingForm(TComponent* AOwner) : TClosingForm(AOwner) { throw EZorvelException("no form"); }
};

class Forms : public ::testing::Test {
protected:
    void TearDown() override
    {
        App()->DestroyComponents();
        // Terminate leaves the flag set on the shared application, where the loops of later tests
        // would find it.
        App()->SetTerminated(false);
        // Cleared last, so that a close message logged while the forms are being destroyed would
        // go too.
        Closed().clear();
    }
};

TEST_F(Forms, TheFirstFormMadeIsTheMainFormAndItsReferenceIsSetEarly)
{
    TClosingForm* Second = nullptr;
    App()->CreateForm(GFormRef);
    App()->CreateForm(Second);
    ASSERT_NE(GFormRef, nullptr);
    EXPECT_EQ(GSeenByAfterConstruction, static_cast<TzvlWindowBase*>(GFormRef));
    EXPECT_EQ(App()->MainForm(), GFormRef);
    EXPECT_EQ(App()->GetFormCount(), 2);
    EXPECT_EQ(App()->GetForm(1), Second);

    TFailingForm* Bad = reinterpret_cast<TFailingForm*>(Second);  // any old value
    // A failed creation must overwrite the stale pointer with null and leave the form list as it
    // was, still two long.
    EXPECT_THROW(App()->CreateForm(Bad), EZorvelException);
    EXPECT_EQ(Bad, nullptr);
    EXPECT_EQ(App()->GetFormCount(), 2);
    // TearDown is about to destroy the form; the global must not keep pointing at it.
    GFormRef = nullptr;
}

// A is made first and so is the main form. Terminate starts at the newest, D, whose handler frees
// B and creates E in the middle of the walk. C follows; B is gone, the late E is not visited and A
// is skipped, which leaves D, C in the log.
TEST_F(Forms, TerminateClosesNewestFirstSkipsTheMainFormAndSurvivesHandlersThatFreeOrCreate)
{
    TClosingForm *A = nullptr, *B = nullptr, *C = nullptr, *D = nullptr;
    for (auto* F : {&A, &B, &C, &D}) App()->CreateForm(*F);
    A->SetName("A");
    B->SetName("B");
    C->SetName("C");
    D->SetName("D");
    D->OnCloseMsg = [&] {
        FreeAndNil(B);
        // The local variable may go out of scope, since the application owns E and TearDown
        // destroys it with the others.
        TClosingForm* E = nullptr;
        App()->CreateForm(E);
        E->SetName("E");
    };
    ASSERT_EQ(App()->MainForm(), A);
    App()->Terminate();
    EXPECT_EQ(Closed(), (std::vector<std::string>{"D", "C"}));
    EXPECT_TRUE(App()->Terminated());
}

// ---- the main loop --------------------------------------------------------

constexpr std::int32_t MsgThrow = 1000, MsgAbort = 1001, MsgNote = 1002, MsgTerminate = 1003, MsgThrowInt = 1004;

// A receiver whose reaction is chosen by the message code: a reported error, a silent abort, a
// thrown int that is no std::exception, a Terminate, or nothing.
class TWorker : public TzvlWindow {
public:
    using TzvlWindow::TzvlWindow;
    std::vector<std::int32_t> Seen;
    void Dispatch(TzvlMessage& Msg) override
    {
        // Recorded before the switch, so that a message whose handling throws still counts as
        // delivered.
        Seen.push_back(Msg.Code);
        switch (Msg.Code) {
        case MsgThrow: throw EZorvelException("boom");
        case MsgAbort: throw EAbort();
        case MsgThrowInt: throw 42;
        case MsgTerminate: App()->Terminate(); break;
        default: break;
        }
    }
};

class MainLoop : public ::testing::Test {
protected:
    void SetUp() override { W = New<TWorker>(nullptr); }
    void TearDown() override
    {
        // Some tests leave messages queued for W on purpose; they must be delivered while W still
        // exists.
        DeliverMessages();
        Free(W);
        // The handlers capture locals of the test body by reference, and those are gone by now.
        App()->OnException = nullptr;
        App()->StopOnException = false;
        App()->OnIdle = nullptr;
        App()->SetTerminated(false);
        zvl::SetExceptionDialog(nullptr);
    }
    void Post(std::initializer_list<std::int32_t> Codes)
    {
        for (std::int32_t C : Codes) QueueMessage(nullptr, W, C);
    }
    TWorker* W = nullptr;
};

TEST_F(MainLoop, AnExceptionInATurnIsReportedOnceAndTheLoopGoesOn)
{
    std::vector<std::pair<TObject*, std::string>> Reports;
    App()->OnException = [&](TObject* Sender, const std::exception& E) { Reports.emplace_back(Sender, E.what()); };
    // Two of the five messages throw, but EAbort is silent, so one report is expected. The loop
    // must get past both to reach MsgTerminate, without which Run would not return.
    Post({MsgThrow, MsgNote, MsgAbort, MsgNote, MsgTerminate});
    App()->Run();
    EXPECT_EQ(Reports, (std::vector<std::pair<TObject*, std::string>>{{App(), "boom"}}));
    EXPECT_EQ(W->Seen, (std::vector<std::int32_t>{MsgThrow, MsgNote, MsgAbort, MsgNote, MsgTerminate}));
    EXPECT_TRUE(App()->Terminated());
}

TEST_F(MainLoop, StopOnExceptionEndsRunAfterTheFirstReportButNotAfterAnAbort)
{
    int Reports = 0;
    App()->OnException = [&](TObject*, const std::exception&) { ++Reports; };
    App()->StopOnException = true;
    // The abort comes first to show that it does not stop the loop. MsgThrow then does, and
    // MsgNote stays in the queue for TearDown to deliver.
    Post({MsgAbort, MsgThrow, MsgNote});
    App()->Run();
    EXPECT_EQ(Reports, 1);
    EXPECT_EQ(W->Seen, (std::vector<std::int32_t>{MsgAbort, MsgThrow}));  // the rest waits for a later turn
    EXPECT_EQ(zvl::QueuedMessageCount(), 1);
}

TEST_F(MainLoop, ReportsGoToTheDialogHookOrStandardError)
{
    std::vector<std::pair<std::string, std::string>> Shown;
    // One turn by hand, without Run: the exception leaves WaitWindowMessage and the test passes it
    // on. HandleException is given just the sender, so it has to be called inside the catch block,
    // where the current exception can still be found.
    auto Turn = [&] {
        try {
            App()->WaitWindowMessage(0);
        } catch (...) {
            App()->HandleException(W);
        }
    };
    // Neither OnException nor a dialog hook is set at this point, so the report falls through to
    // standard error, with the class name in front.
    testing::internal::CaptureStderr();
    Post({MsgThrow});
    Turn();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "EZorvelException: boom\n");

    zvl::SetExceptionDialog([&](const std::string& Title, const std::string& Text) { Shown.emplace_back(Title, Text); });
    Post({MsgThrow});
    Turn();
    EXPECT_EQ(Shown, (std::vector<std::pair<std::string, std::string>>{{"An unexpected error occurred.", "boom"}}));

    testing::internal::CaptureStdout();
    // A thrown int has no message to show: it is named on standard output and bypasses the dialog
    // hook, so Shown keeps its single entry.
    Post({MsgThrowInt});
    Turn();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Exception object int is not of class Exception.\n");
    EXPECT_EQ(Shown.size(), 1u);
}

TEST_F(MainLoop, TheExceptionReportNamesClassAndMessage)
{
    testing::internal::CaptureStdout();
    try {
        throw EZorvelException("catalogue broken");
    } catch (...) {
        DumpExceptionReport();
    }
    const std::string Out = testing::internal::GetCapturedStdout();
    // Searching backwards from position 0 tests for a prefix. The address after the $ differs from
    // run to run and is left out of the comparison.
    EXPECT_EQ(Out.rfind(" Stack trace:\nAn unhandled exception occurred at $", 0), 0u);
    EXPECT_NE(Out.find(" :\nEZorvelException : catalogue broken\n"), std::string::npos);
    EXPECT_EQ(Out.substr(Out.size() - 2), "\n\n");
}

TEST_F(MainLoop, ATurnWaitsBrieflyWhenIdleAndFiresDueTimers)
{
    int Idle = 0, Fired = 0;
    App()->OnIdle = [&](TObject* Sender) {
        EXPECT_EQ(Sender, App());
        ++Idle;
    };
    auto* T = New<TzvlTimer>(1);
    T->OnTimer = [&](TObject*) {
        ++Fired;
        App()->Terminate();
    };
    T->SetEnabled(true);
    // Takes care of pending events first, so that the turns of Run find nothing to do and count as
    // idle.
    Settle();
    App()->Run();  // idle turns until the timer ends the loop
    EXPECT_GE(Idle, 1);
    EXPECT_EQ(Fired, 1);
    Free(T);
}

// An idle turn sleeps through until something is due: a timer, an event
// that another client sends later, or a message queued before the turn.
TEST_F(MainLoop, AnIdleTurnSleepsUntilATimerIsDueOrAnEventComes)
{
    // One OnIdle call per wait shows that the turn slept through; a turn that woke up and polled
    // would count more.
    int Turns = 0;
    App()->OnIdle = [&](TObject*) { ++Turns; };
    Settle();

    int Fired = 0;
    auto* T = New<TzvlTimer>(150);
    T->OnTimer = [&](TObject*) { ++Fired; };
    T->SetEnabled(true);
    App()->WaitWindowMessage(-1);
    EXPECT_EQ(Fired, 1);
    EXPECT_EQ(Turns, 1);
    // A running timer would end the next wait early, before the other client's event; TurnWait
    // checks below that none is left.
    Free(T);

    auto* V = ShowWindow();
    Turns = 0;
    ASSERT_EQ(TurnWait(-1), -1) << "a timer is running: the turn would end for it";
    const Window Target = V->WinHandle();
    // The child opens a display connection of its own. The inherited one is shared with the
    // parent, and requests from both would get mixed up on it.
    const pid_t Sender = fork();
    if (Sender == 0) {
        // Another client, some time after the turn fell asleep.
        Display* D = XOpenDisplay(nullptr);
        if (!D) _exit(1);
        usleep(200 * 1000);
        XEvent E{};
        E.xclient.type = ClientMessage;
        E.xclient.window = Target;
        E.xclient.message_type = XInternAtom(D, "WM_PROTOCOLS", False);
        E.xclient.format = 32;
        E.xclient.data.l[0] = static_cast<long>(XInternAtom(D, "WM_DELETE_WINDOW", False));
        XSendEvent(D, Target, False, 0, &E);
        // Closing the connection sends what Xlib still buffers, the event included. _exit then
        // leaves without running the exit handlers copied from the parent.
        XCloseDisplay(D);
        _exit(0);
    }
    ASSERT_GT(Sender, 0);
    App()->WaitWindowMessage(-1);
    int ExitStatus = 0;
    waitpid(Sender, &ExitStatus, 0);
    EXPECT_EQ(ExitStatus, 0);
    EXPECT_EQ(Codes(), (std::vector<std::int32_t>{ZVL_MSG_CLOSE}));
    EXPECT_EQ(Turns, 1);
    Free(V);
    Log().clear();

    // Already queued when the turn starts, so the unlimited wait must not put the turn to sleep.
    Post({MsgNote});
    App()->WaitWindowMessage(-1);
    EXPECT_EQ(W->Seen, (std::vector<std::int32_t>{MsgNote}));
}

TEST_F(MainLoop, TurnsReapFinishedChildren)
{
    // The program ends at once, and the test does not wait for it itself, so if the process
    // disappears, the turns have reaped it.
    const int Pid = zvl::StartProcess({"true"});
    ASSERT_GT(Pid, 0);
    // A zombie still answers kill(0); a reaped child no longer exists.
    EXPECT_TRUE(zvltest::WaitFor([&] { return kill(Pid, 0) != 0; }, [] { App()->WaitWindowMessage(0); }));
}

TEST_F(MainLoop, ProcessMessagesReturnsAtOnceWithoutEventsAndLeavesPostedMessages)
{
    // With no X events left, ProcessMessages has nothing to handle. The posted message is not its
    // business and must still be queued afterwards.
    Settle();
    Post({MsgNote});
    App()->ProcessMessages();
    EXPECT_TRUE(W->Seen.empty());
    EXPECT_EQ(zvl::QueuedMessageCount(), 1);
}

TEST_F(MainLoop, ProcessMessagesHandlesPendingEvents)
{
    auto* V = ShowWindow();
    zvltest::XClient Other;
    XEvent E{};
    E.xclient.type = ClientMessage;
    E.xclient.window = V->WinHandle();
    E.xclient.message_type = zvl::x11::App().xaWM_PROTOCOLS;
    E.xclient.format = 32;
    E.xclient.data.l[0] = static_cast<long>(zvl::x11::App().xaWM_DELETE_WINDOW);
    XSendEvent(Other.Dpy(), V->WinHandle(), False, 0, &E);
    // ProcessMessages does not wait for events, so the server has to have processed the send
    // before it is called.
    Other.Sync();
    App()->ProcessMessages();
    EXPECT_EQ(Codes(), (std::vector<std::int32_t>{ZVL_MSG_CLOSE}));
    Free(V);
    Log().clear();
}

// The stack is Main, Dialog, Upper, and the one in the middle goes. The two others must close up,
// with Upper on top and Main right below it.
TEST_F(MainLoop, AFormFreedInItsOwnModalLoopEndsItAndLeavesTheStackFromWhereItWas)
{
    auto* Main = New<TRecForm>(nullptr);
    auto* Dialog = New<TRecForm>(nullptr, wkModal);
    auto* Upper = New<TRecForm>(nullptr, wkModal);
    App()->PushModalForm(Main);
    App()->PushModalForm(Dialog);
    App()->PushModalForm(Upper);
    // The dialog's loop watches it through a weak link; something frees it.
    TComponentRef<TRecForm> Watch(Dialog);
    QueueMessage(nullptr, Dialog, ZVL_MSG_DESTROY);
    int Turns = 0;
    // The limit of 100 turns makes the test fail instead of hang if the dialog is not freed.
    while (Watch && Turns < 100) {
        WaitOneTurn();
        ++Turns;
    }
    EXPECT_FALSE(Watch);
    EXPECT_EQ(App()->ModalFormCount(), 2);
    EXPECT_EQ(App()->TopModalForm(), Upper);
    EXPECT_EQ(App()->PreviousModalForm(), Main);
    // Both are taken off the stack before they are freed, so that it does not hold dead forms.
    App()->PopModalForm();
    App()->PopModalForm();
    Free(Upper);
    Free(Main);
    Log().clear();
}

// ---- without a display ----------------------------------------------------

// Runs Body in a child process and returns what it wrote to standard output.
std::string InChild(const std::function<void()>& Body)
{
    int Pipe[2];
    if (pipe(Pipe) != 0) return "pipe failed";
    const pid_t Pid = fork();
    if (Pid == 0) {
        dup2(Pipe[1], STDOUT_FILENO);
        close(Pipe[0]);
        Body();
        // _exit does not flush stdio, so text still in the buffer would be lost.
        std::fflush(stdout);
        _exit(0);
    }
    // The reading loop ends at end of file, which does not come while the parent itself holds the
    // write end open.
    close(Pipe[1]);
    std::string Out;
    char Buf[512];
    ssize_t N;
    while ((N = read(Pipe[0], Buf, sizeof Buf)) > 0) Out.append(Buf, static_cast<std::size_t>(N));
    close(Pipe[0]);
    // Collected after the pipe is drained; the other way round, a child with more output than the
    // pipe holds would block while the parent waits for it.
    int ChildStatus = 0;
    waitpid(Pid, &ChildStatus, 0);
    return Out;
}

TEST(NoDisplay, CreationPrintsTheFailureAndInitializeRefuses)
{
    const std::string Out = InChild([] {
        // Done in the child, so the parent keeps its DISPLAY. The constructor is expected to print
        // the failure and return an uninitialized object; the exception comes from Initialize.
        unsetenv("DISPLAY");
        auto* A = New<TzvlApplication>(std::string());
        std::printf("initialized=%d\n", A->IsInitialized() ? 1 : 0);
        try {
            A->Initialize();
        } catch (const EZorvelException& E) {
            std::printf("raised=%s\n", E.what());
        }
        std::fflush(stdout);
        _exit(0);  // the parent's connection is shared with this child: leave it alone
    });
    EXPECT_NE(Out.find("Zorvel-X11: Could not open the display. Is your X11 server running?\n"), std::string::npos);
    EXPECT_NE(Out.find("initialized=0\n"), std::string::npos);
    EXPECT_NE(Out.find("raised=Failed to initialize the Application object!\n"), std::string::npos);
}

TEST(Locale, AMissingInputMethodServerFallsBackToTheLocalOneAndNumbersStayInC)
{
    const std::string Out = InChild([] {
        // Names an input method server that is not running; initialization has to succeed all the
        // same.
        setenv("XMODIFIERS", "@im=nothing_runs_here", 1);
        setenv("LC_ALL", "C.UTF-8", 1);
        auto* A = New<TzvlApplication>(std::string());
        // With a null locale, setlocale merely reports the setting. LC_ALL asks for C.UTF-8 in all
        // categories, so a numeric locale of C shows that the application keeps numbers apart,
        // with a point as decimal separator.
        std::printf("initialized=%d ctype=%s numeric=%s\n", A->IsInitialized() ? 1 : 0,
                    std::setlocale(LC_CTYPE, nullptr), std::setlocale(LC_NUMERIC, nullptr));
        std::fflush(stdout);
        _exit(0);
    });
    EXPECT_EQ(Out, "initialized=1 ctype=C.UTF-8 numeric=C\n");
}

} // namespace
