// The message box and the message dialog on the private X server: text
// wrapping, their layout, titles and keys, buttons clicked and keys typed
// through XTEST ending the modal loop with their results, and the main
// loop showing an exception it caught in the dialog and going on.
#include "rtl_classes.h"
#include "zvl_button.h"
#include "zvl_clipboard.h"
#include "zvl_constants.h"
#include "zvl_dialogs.h"
#include "zvl_label.h"
#include "zvl_main_font.h"
#include "zvl_panel.h"
#include "zvl_utf8.h"
// Last: it brings Xlib.
#include "test_msgdialog_util.h"

#include <string>
#include <vector>

// Checks how texts are broken into lines, then builds message boxes and dialogs and reads their
// layout, or runs them modally and acts on them. A modal call blocks, so its test first sets up a
// script of steps that run while the call is waiting: a step returning false is tried again, one
// returning true gives way to the next. Steps pass what they saw to the test through captured
// locals, which are checked after the call. Translated strings, application handlers and the
// terminated flag are shared by all tests, so whoever changes them puts them back.
ZVL_USE_XVFB();
static ::testing::Environment* const AppEnv = ::testing::AddGlobalTestEnvironment(new dlgtest::AppEnvironment);

namespace {

using dlgtest::Client;
using dlgtest::OpenDialog;
using dlgtest::Pump;
using dlgtest::TModalScript;
using dlgtest::Viewable;
using zvltest::WaitFor;

// Makes a copy that stays valid after the dialog owning the lines is gone.
std::vector<std::string> LinesOf(const TStrings& L)
{
    std::vector<std::string> V;
    for (int I = 0; I < L.Count(); ++I) V.push_back(L.Strings(I));
    return V;
}

// Ten pixels a character, so the expected breaks can be read off the text.
class TTenPixelResource : public TzvlFontResourceBase {
public:
    std::int32_t GetAscender() override { return 8; }
    std::int32_t GetDescender() override { return 2; }
    std::int32_t GetLineHeight() override { return 10; }
    // Counts characters and not bytes, so an accented letter of two bytes is still ten pixels
    // wide.
    std::int32_t MeasureText(const std::string& S) override { return 10 * Utf8CharCount(S); }
};

// Gives the tests a font made straight from a resource, without going through AcquireFont.
class TTenPixelFont : public TzvlFontBase {
public:
    explicit TTenPixelFont(TzvlFontResourceBase* R) : TzvlFontBase("ten pixels", R) {}
};

// The font the dialogs write their texts in, and their line height.
class LabelFont {
public:
    LabelFont() : F(zvl::AcquireFont("#Label1")) {}
    ~LabelFont() { Free(F); }
    std::int32_t Width(const std::string& S) const { return F->MeasureText(S); }
    // The dialogs put four pixels between lines on top of the font's own height.
    std::int32_t LineHeight() const { return F->GetLineHeight() + 4; }
    TzvlFont* F;
};

// Widest is the value WrapTextLines returns, in pixels.
struct WrapCase {
    std::string Text;
    std::int32_t MaxWidth;
    std::vector<std::string> Lines;
    std::int32_t Widest;
};

TEST(WrapTextLines, BreaksAtLineEndsThenAtTheLastFittingSpaceOrCharacter)
{
    // At 75 pixels seven characters fit. "one two" measures 70, so the widest is 70, but the line
    // is cut after its last space and becomes "one ". "two thr" fits next and is cut to "two ",
    // then "three" remains. A carriage return followed by a line feed is one break; the other way
    // round they are two, with an empty line between.
    const std::vector<WrapCase> Cases = {
        {"", 50, {""}, 0},
        {"a\r\nb", 50, {"a", "b"}, 10},
        {"a\n\nb", 50, {"a", "", "b"}, 10},
        {"a\n", 50, {"a", ""}, 10},
        {"a\n\rb", 50, {"a", "", "b"}, 10},
        {"fits in one", 110, {"fits in one"}, 110},
        // The space stays at the end of the line it breaks; the width of the
        // longest fitting part counts, not that of the shortened line.
        {"one two three", 75, {"one ", "two ", "three"}, 70},
        {"abc defgh ij", 50, {"abc ", "defgh", " ij"}, 50},
        // No space to break at: cut where it stops fitting, whole characters only.
        {"abcdefghijklmnopqrstuvw", 50, {"abcde", "fghij", "klmno", "pqrst", "uvw"}, 50},
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 50,
         {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9"}, 50},
        // Narrower than one character: still one character a line.
        {"abc", 5, {"a", "b", "c"}, 10},
    };
    TTenPixelResource Res;
    // Declared after the resource, so it is destroyed before the resource it points to.
    TTenPixelFont Font(&Res);
    TStringList* Lines = New<TStringList>();
    for (const WrapCase& C : Cases) {
        SCOPED_TRACE(C.Text);
        // The same list is used for every case, so the call has to drop the lines of the case
        // before.
        EXPECT_EQ(WrapTextLines(C.Text, Lines, &Font, C.MaxWidth), C.Widest);
        EXPECT_EQ(LinesOf(*Lines), C.Lines);
    }
    Free(Lines);
}

TEST(WrapTextLines, ALongPathWithoutBlanksEndsInLinesThatFit)
{
    std::string Path = "/home/user";
    // The path has no blank in it, so the wrapping has to cut inside the path to keep to the
    // width.
    for (int I = 0; I < 150; ++I) Path += "/a_rather_long_directory_name_" + std::to_string(I);
    const std::string Text = "Could not open the directory <" + Path + ">";
    LabelFont F;
    TStringList* Lines = New<TStringList>();
    const std::int32_t Widest = WrapTextLines(Text, Lines, F.F, 500);
    EXPECT_GT(Lines->Count(), 20);
    EXPECT_LE(Widest, 500);
    std::string Joined;
    for (const std::string& L : LinesOf(*Lines)) {
        EXPECT_LE(F.Width(L), 500) << L;
        Joined += L;
    }
    // Breaking keeps the space at the end of its line and cutting drops nothing, so joining the
    // lines gives back the text exactly. This holds because the text has no line ends of its own.
    EXPECT_EQ(Joined, Text);
    Free(Lines);
}

TEST(MessageBox, IsSizedToItsWrappedTextWithTheButtonCentredBelow)
{
    LabelFont F;
    const std::string Long = "The quick brown fox jumps over the lazy dog, twice and then once more.";
    // The last case is meant to go past the smallest width of 200. With a very narrow font it
    // would not, and the test would prove nothing.
    ASSERT_GT(F.Width(Long) + 20, 200);
    struct Case {
        std::string Message;
        int Lines;
        std::int32_t Width;
    };
    // The box is 200 wide or the text plus 20, whichever is more. For "a\nb\nc" the button's left
    // edge is 200 / 2 - 37 = 63 and its top is three line heights plus 20. An empty message still
    // counts as one line.
    for (const Case& C : {Case{"", 1, 200}, Case{"a\nb\nc", 3, 200}, Case{Long, 1, F.Width(Long) + 20}}) {
        SCOPED_TRACE(C.Message);
        auto* Box = New<TzvlMessageBox>(nullptr);
        Box->SetMessage(C.Message);
        TzvlButton* B = Box->Button();
        EXPECT_EQ(Box->Lines()->Count(), C.Lines);
        EXPECT_EQ(Box->Width(), C.Width);
        EXPECT_EQ(B->Top(), C.Lines * F.LineHeight() + 20);
        EXPECT_EQ(B->Left(), C.Width / 2 - 37);
        EXPECT_EQ(Box->Height(), B->Top() + 23 + 10);
        EXPECT_EQ(B->Name(), "FButton");
        EXPECT_EQ(B->ModalResult(), mrOK);
        Free(Box);
    }
}

// The ink of one text line of a shown box: its first and last column.
std::pair<int, int> InkColumns(TzvlForm* F, int Top, int Height)
{
    const std::vector<std::uint32_t> Px =
        zvltest::ReadPixels(Client().Dpy(), F->WinHandle(), 0, Top, F->Width(), Height);
    // No pixels gives the same answer as no ink, so a caller can simply wait and ask again.
    if (Px.empty()) return {-1, -1};
    // The pixel near the corner stands for the background; whatever differs from it in the strip
    // counts as ink.
    const std::uint32_t Ground = zvltest::ReadPixel(Client().Dpy(), F->WinHandle(), 1, 1);
    int First = -1, Last = -1;
    for (int Y = 0; Y < Height; ++Y)
        for (int X = 0; X < F->Width(); ++X)
            if (Px[std::size_t(Y) * F->Width() + X] != Ground) {
                // Letters begin and end in different columns from row to row, so the smallest and
                // largest column over all rows are kept.
                if (First < 0 || X < First) First = X;
                Last = std::max(Last, X);
            }
    return {First, Last};
}

TEST(MessageBox, LinesStartAtTenPixelsOrSitOnTheirOwnCentre)
{
    for (bool Centre : {false, true}) {
        SCOPED_TRACE(Centre);
        auto* Box = New<TzvlMessageBox>(nullptr);
        Box->SetWindowPosition(wpUser);
        Box->SetCentreText(Centre);
        // Two lines of very different length: if the text were centred as one block, the short
        // line would sit off the middle.
        Box->SetMessage("HHH\nHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHH");
        Box->SetLeft(100);
        Box->SetTop(100);
        Box->Show();
        const std::int32_t LH = Box->LineHeight();
        std::pair<int, int> Short, Long;
        // Painting comes some time after Show, so the strips are read again until both lines have
        // ink.
        ASSERT_TRUE(WaitFor(
            [&] {
                Short = InkColumns(Box, 10, LH);
                Long = InkColumns(Box, 10 + LH, LH);
                return Short.first >= 0 && Long.first >= 0;
            },
            Pump));
        if (Centre) {
            // The middle of the ink is compared, with two pixels of room for the blank edges of
            // the letters.
            EXPECT_NEAR((Short.first + Short.second) / 2.0, Box->Width() / 2.0, 2.0);
            EXPECT_NEAR((Long.first + Long.second) / 2.0, Box->Width() / 2.0, 2.0);
        } else {
            EXPECT_NEAR(Short.first, 10, 2);
            // Both lines begin with the same letter, so equal starts must match to the pixel.
            EXPECT_EQ(Short.first, Long.first);
        }
        Free(Box);
    }
}

TEST(MessageBox, CopiesWithTheOKButtonFocusedAndClosesOnEscWithoutTakingTheMainForm)
{
    // Starts without a main form, so that the check at the end can tell whether the box made
    // itself one.
    zvlApplication()->SetMainForm(nullptr);
    TzvlMessageBox* Seen = nullptr;
    std::string Copied;
    TModalScript Script({
        [&] {
            // Gives null until the box is open, and the step is then tried again. The keyboard
            // must be held before the next step types.
            Seen = OpenDialog<TzvlMessageBox>();
            return Seen && dlgtest::TakeKeyboard(Seen);
        },
        [&] {
            EXPECT_EQ(DeepestActiveWidget(), Seen->Button());
            zvltest::TapKey(Client().Dpy(), XK_c, zvltest::kmControl);
            return true;
        },
        [&] {
            Copied = GetClipboard()->Text();
            // The copy arrives some time after the key. Pressing Esc only once the text is there
            // keeps the box from closing first.
            if (Copied.empty()) return false;
            zvltest::TapKey(Client().Dpy(), XK_Escape);
            return true;
        },
    });
    ShowMessageWindow("Saved.\nThe file is in your home folder.", "Heads up");
    EXPECT_TRUE(Script.Finished());
    // Each line is copied with a line end, so there is one after the last line too.
    EXPECT_EQ(Copied, "Saved.\nThe file is in your home folder.\n");
    EXPECT_EQ(zvlApplication()->MainForm(), nullptr);
    EXPECT_FALSE(zvlApplication()->Terminated());
    EXPECT_EQ(zvlApplication()->ModalFormCount(), 0);
}

TEST(MessageBox, ShowInfoMessageIsTitledMessageAndEndsWithOK)
{
    std::string Title, Caption;
    TModalScript Script({
        [&] {
            auto* Box = OpenDialog<TzvlMessageBox>();
            // A click needs the button on the screen, and the box can exist before that.
            if (!Box || !Viewable(Box->Button())) return false;
            Title = Box->WindowTitle();
            Caption = Box->Button()->Text();
            dlgtest::ClickNow(Box->Button());
            return true;
        },
    });
    // The caption is taken from the translation when the box is made, so the change comes before
    // the call. The reset comes after it, or later tests would read "Fine".
    rsOK.Set("Fine");
    ShowInfoMessage("Done.", true);
    rsOK.Reset();
    EXPECT_TRUE(Script.Finished());
    EXPECT_EQ(Title, "Message");
    EXPECT_EQ(Caption, "Fine");
}

TEST(MessageDialog, ButtonCaptionsAreTheCurrentTranslation)
{
    const std::vector<std::string> Defaults = {"", "OK", "Cancel", "Yes", "No", "Abort", "Retry", "Ignore", "All",
                                               "No to All", "Yes to All", "Help", "Close"};
    // The button's number is also its place in the table, so the table must keep the order of the
    // enumeration.
    for (int B = mbNoButton; B <= mbClose; ++B) EXPECT_EQ(MsgDlgBtnText(TzvlMsgDlgBtn(B)), Defaults[B]);
    // The text is looked up at each call, so a new translation shows without anything being
    // rebuilt.
    rsNoToAll.Set("Nein zu allen");
    EXPECT_EQ(MsgDlgBtnText(mbNoToAll), "Nein zu allen");
    rsNoToAll.Reset();
}

// Captions and results are listed from left to right, as the buttons stand in the row.
struct ButtonsCase {
    TzvlMsgDlgButtons Set;
    TzvlMsgDlgBtn Default;
    std::vector<std::string> Captions;
    std::vector<int> Results;
    int DefaultIndex;  // -1: none
};

TEST(MessageDialog, BuildsACentredRowOfButtonsFromTheSet)
{
    // Two familiar sets have a fixed order: Yes, No, Cancel and OK, Cancel. Adding Help to the
    // first makes it an ordinary set, and Cancel moves to the front. A lone OK becomes the default
    // though none was asked for, while a default that isn't in the set, such as mbRetry in the
    // last case, leaves the row without one.
    const std::vector<ButtonsCase> Cases = {
        {{mbCancel, mbNo, mbYes}, mbNo, {"Yes", "No", "Cancel"}, {mrYes, mrNo, mrCancel}, 1},
        {{mbOK, mbCancel}, mbCancel, {"OK", "Cancel"}, {mrOK, mrCancel}, 1},
        {{mbOK}, mbNoButton, {"OK"}, {mrOK}, 0},
        // Any other set goes in ordinal order.
        {{mbYes, mbNo, mbCancel, mbHelp}, mbYes, {"Cancel", "Yes", "No", "Help"}, {mrCancel, mrYes, mrNo, mrHelp}, 1},
        {{mbClose, mbAbort}, mbRetry, {"Abort", "Close"}, {mrAbort, 12}, -1},
    };
    for (const ButtonsCase& C : Cases) {
        SCOPED_TRACE(C.Captions.front());
        auto* D = New<TzvlMessageDialog>(nullptr);
        D->SetButtons(C.Set);
        D->SetDefaultButton(C.Default);
        // The buttons are asked for only after this call, which lays out the row from the set and
        // the default.
        D->PrepareLayout();
        ASSERT_EQ(D->DialogButtonCount(), int(C.Captions.size()));
        const auto N = std::int32_t(C.Captions.size());
        // Buttons are 80 wide with gaps of 4, centred in 500. Three of them take 248, so they
        // start at 126, 210 and 294.
        std::int32_t X = (500 - (80 * N + 4 * (N - 1))) / 2;
        // The label starts at 20, so its last pixel row is 20 plus its height less 1; the buttons
        // follow 15 below that.
        const std::int32_t RowTop = 20 + D->lblName1->Height() - 1 + 15;
        for (int I = 0; I < N; ++I) {
            TzvlButton* B = D->DialogButton(I);
            EXPECT_EQ(B->Name(), "DlgButton" + std::to_string(I + 1));
            EXPECT_EQ(B->Text(), C.Captions[I]);
            EXPECT_EQ(int(B->ModalResult()), C.Results[I]);
            EXPECT_EQ(B->Default(), I == C.DefaultIndex);
            EXPECT_EQ((TPoint{B->Left(), B->Top()}), (TPoint{X, RowTop}));
            X += 84;
        }
        Free(D);
    }
}

TEST(MessageDialog, InformativeTextMakesItHigherAndMovesTheButtonsDown)
{
    LabelFont F;
    auto* D = New<TzvlMessageDialog>(nullptr);
    EXPECT_EQ(D->LineHeight(), F.LineHeight());
    EXPECT_EQ(D->GetInformativeText(), "");
    D->SetMessage("Replace the file?");
    EXPECT_EQ(D->lblName1->Text(), "Replace the file?");
    D->SetInformativeText("It exists already.\r\nIts old contents are lost.");
    // Line ends come back as single line feeds, with one after the last line as well.
    EXPECT_EQ(D->GetInformativeText(), "It exists already.\nIts old contents are lost.\n");
    const std::int32_t LabelBottom = 20 + D->lblName1->Height() - 1;
    // Setting the text resizes the dialog at once, before any PrepareLayout. Two lines add two
    // line heights, and the button row starts 30 pixels above the bottom edge.
    EXPECT_EQ(D->Height(), LabelBottom + 2 * F.LineHeight() + 95);
    D->SetButtons({mbYes, mbNo});
    D->PrepareLayout();
    EXPECT_EQ(D->DialogButton(0)->Top(), LabelBottom + 2 * F.LineHeight() + 65);
    Free(D);
}

TEST(MessageDialog, AnEmptyTitleBecomesTheKindsTitle)
{
    struct Case {
        TzvlMessageKind Kind;
        std::string Title, Expected;
    };
    const std::vector<Case> Cases = {
        {mkAbout, "", "About Zorvel Toolkit"}, {mkWarning, "", "Warning"},     {mkCritical, "", "Error"},
        {mkQuestion, "", "Confirmation"},      {mkInformation, "", "Message"}, {mkCritical, "Disk full", "Disk full"},
    };
    for (const Case& C : Cases) {
        auto* D = New<TzvlMessageDialog>(nullptr);
        EXPECT_EQ(D->WindowTitle(), "Message");
        // The kind is set before the title, so that an empty title is filled in from it. A title
        // that isn't empty is kept, as "Disk full" shows.
        D->SetKind(C.Kind);
        D->SetWindowTitle(C.Title);
        EXPECT_EQ(D->WindowTitle(), C.Expected) << C.Kind;
        Free(D);
    }
    // The kind's title is translated too, so this is set before the dialog asks for it.
    rsWarning.Set("Achtung");
    auto* D = New<TzvlMessageDialog>(nullptr);
    D->SetKind(mkWarning);
    D->SetWindowTitle("");
    EXPECT_EQ(D->WindowTitle(), "Achtung");
    Free(D);
    rsWarning.Reset();
}

TEST(MessageDialog, CopyKeyCopiesBothTextsAndEscMeansCancelButTravelsOn)
{
    auto* D = New<TzvlMessageDialog>(nullptr);
    D->SetMessage("Delete 3 files?");
    D->SetInformativeText("They go to the bin.");
    D->SetButtons({mbYes, mbNo});
    D->SetDefaultButton(mbYes);
    D->PrepareLayout();
    int ReachedApp = 0;
    // Counts the keys that get as far as the application, which tells a key that was used up from
    // one that travelled on.
    zvlApplication()->OnKeyPress = [&](TObject*, TzvlKeyCode&, TShiftState&, bool&) { ++ReachedApp; };
    // Sends the key to a button and not to the dialog, as happens when the button has the focus.
    // The dialog sees it only on its way up.
    auto Press = [&](TzvlKeyCode K, TShiftState S) {
        TzvlMsgParams P;
        P.Keyboard.KeyCode = K;
        P.Keyboard.ShiftState = S;
        SendMessage(nullptr, D->DialogButton(0), ZVL_MSG_KEYPRESS, P);
    };
    for (TzvlKeyCode K : {TzvlKeyCode('C'), kcIns}) {
        // Emptied before each key, or the second one would pass on the text left by the first.
        GetClipboard()->SetText("");
        Press(K, {ssCtrl});
        EXPECT_EQ(GetClipboard()->Text(), "Delete 3 files?\n\nThey go to the bin.\n");
    }
    // Both copy keys stop at the dialog. Esc sets the result and still reaches the application,
    // which raises the count to one.
    EXPECT_EQ(ReachedApp, 0);
    Press(kcEsc, {});
    EXPECT_EQ(D->ModalResult(), mrCancel);
    EXPECT_EQ(ReachedApp, 1);
    // The handler refers to a local counter, so it is taken off before the test returns.
    zvlApplication()->OnKeyPress = nullptr;
    Free(D);
}

struct ResultCase {
    TzvlMsgDlgButtons Set;
    TzvlMsgDlgBtn Default;
    int Click;         // the button to click, or -1 for Key
    unsigned long Key; // typed with the dialog holding the keyboard
    int Expected;
};

TEST(MessageDialog, ClickedButtonsAndTypedKeysEndShowModalWithTheirResults)
{
    // Click counts in the order shown, so 1 in the first case is No and 2 in the third is Ignore.
    // Keys are tried with a default other than the first button, and with Esc where Cancel is in
    // the set.
    const std::vector<ResultCase> Cases = {
        {{mbYes, mbNo, mbCancel}, mbYes, 1, 0, mrNo},
        {{mbOK, mbCancel}, mbOK, 0, 0, mrOK},
        {{mbAbort, mbRetry, mbIgnore}, mbRetry, 2, 0, mrIgnore},
        {{mbClose}, mbNoButton, 0, 0, 12},
        // The default button holds the focus, so Enter presses it.
        {{mbYes, mbNo}, mbNo, -1, XK_Return, mrNo},
        {{mbOK, mbCancel}, mbOK, -1, XK_Escape, mrCancel},
    };
    for (const ResultCase& C : Cases) {
        SCOPED_TRACE(C.Expected);
        auto* D = New<TzvlMessageDialog>(nullptr);
        D->SetKind(mkQuestion);
        D->SetMessage("Go on?");
        D->SetButtons(C.Set);
        D->SetDefaultButton(C.Default);
        // The script picks buttons by index, so they must be in place before it starts.
        D->PrepareLayout();
        // Set up before ShowModal, because that call doesn't return until a step has ended the
        // dialog.
        TModalScript Script({
            [&] {
                if (C.Click < 0) return dlgtest::TakeKeyboard(D);
                if (!Viewable(D->DialogButton(C.Click))) return false;
                dlgtest::ClickNow(D->DialogButton(C.Click));
                return true;
            },
            [&] {
                // Only the key cases need a second step: the keyboard has to be taken first. In a
                // click case the click has already been sent.
                if (C.Click < 0) zvltest::TapKey(Client().Dpy(), C.Key);
                return true;
            },
        });
        EXPECT_EQ(int(D->ShowModal()), C.Expected);
        Free(D);
    }
}

TEST(MessageDialog, ACriticalErrorClosedByTheWindowManagerGivesTheCancelResult)
{
    struct Case {
        TzvlMsgDlgButtons Set;
        TzvlMsgDlgBtn Expected;
    };
    // Closing the window counts as Cancel if the set has that button. With OK alone, the result is
    // the last argument of the call below, mbAbort.
    for (const Case& C : {Case{{mbOK}, mbAbort}, Case{{mbOK, mbCancel}, mbCancel}}) {
        TzvlMessageDialog* Seen = nullptr;
        std::vector<std::string> Lines;
        TModalScript Script({
            [&] {
                // The static call makes the dialog itself, so the step has to look for the open
                // one.
                Seen = OpenDialog<TzvlMessageDialog>();
                if (!Seen || !Viewable(Seen)) return false;
                // Copied before closing, since the dialog may be gone when the call returns.
                Lines = LinesOf(*Seen->InformativeLines());
                dlgtest::CloseByWindowManager(Seen);
                return true;
            },
        });
        EXPECT_EQ(TzvlMessageDialog::ShowCriticalError("Cannot save", "The disk is full.", C.Set, mbNoButton, mbAbort),
                  C.Expected);
        ASSERT_TRUE(Script.Finished());
        EXPECT_EQ(Lines, (std::vector<std::string>{"The disk is full."}));
    }
}

// Throws on its first message kind, ends the main loop on its second.
class TWorker : public TObject {
public:
    enum { MsgThrow = 9001, MsgDone };
    // Takes just these two messages and passes nothing on. The exception leaves through the
    // message loop, which is what the tests are after.
    void Dispatch(TzvlMessage& Msg) override
    {
        if (Msg.Code == MsgThrow) throw EZorvelException("disk on fire");
        if (Msg.Code == MsgDone) {
            Done = true;
            zvlApplication()->Terminate();
        }
    }
    bool Done = false;
};

// Gives each test a worker that can receive queued messages.
class MainLoopDialog : public ::testing::Test {
protected:
    void SetUp() override { W = New<TWorker>(); }
    void TearDown() override
    {
        Free(W);
        // The worker ended the loop through Terminate. With the flag still set, a later test would
        // start with an application that counts as finished.
        zvlApplication()->SetTerminated(false);
    }
    TWorker* W = nullptr;
};

TEST_F(MainLoopDialog, AnExceptionIsShownInTheCriticalDialogAndTheLoopGoesOn)
{
    std::string Title, Message;
    std::vector<std::string> Lines;
    int Buttons = 0;
    TModalScript Script({
        [&] {
            auto* D = OpenDialog<TzvlMessageDialog>();
            if (!D || !Viewable(D->DialogButton(0))) return false;
            Title = D->WindowTitle();
            Message = D->Message();
            Lines = LinesOf(*D->InformativeLines());
            // Taken down before the click, because the dialog belongs to the loop's own handling
            // of the exception.
            Buttons = D->DialogButtonCount();
            EXPECT_EQ(D->Kind(), mkCritical);
            dlgtest::ClickNow(D->DialogButton(0));
            return true;
        },
        [&] {
            // Waits until the dialog has closed, so that the message ending the program is handled
            // by the main loop and not by the dialog's own.
            if (zvlApplication()->ModalFormCount() > 0) return false;
            QueueMessage(nullptr, W, TWorker::MsgDone);
            return true;
        },
    });
    // Queued before Run, so the exception is thrown from inside the main loop.
    QueueMessage(nullptr, W, TWorker::MsgThrow);
    zvlApplication()->Run();
    EXPECT_TRUE(W->Done);
    EXPECT_EQ(Title, "An unexpected error occurred.");
    EXPECT_EQ(Message, "An unexpected error occurred.");
    EXPECT_EQ(Lines, (std::vector<std::string>{"disk on fire"}));
    EXPECT_EQ(Buttons, 1);
}

TEST_F(MainLoopDialog, AnExceptionWhileTheDialogIsOpenOpensNoSecondOne)
{
    // A second exception has no dialog to appear in, so it is written to standard error.
    testing::internal::CaptureStderr();
    TModalScript Script({
        [&] {
            auto* D = OpenDialog<TzvlMessageDialog>();
            if (!D || !Viewable(D)) return false;
            // Queued while the dialog is open, so the throw happens under the dialog's modal loop.
            QueueMessage(nullptr, W, TWorker::MsgThrow);
            return true;
        },
        [&] {
            // No step clicks a button or types a key here; this one just waits until no modal form
            // is left.
            if (zvlApplication()->ModalFormCount() > 0) return false;
            QueueMessage(nullptr, W, TWorker::MsgDone);
            return true;
        },
    });
    QueueMessage(nullptr, W, TWorker::MsgThrow);
    zvlApplication()->Run();
    EXPECT_TRUE(W->Done);
    // The text is compared as a whole, so it also shows that the first exception, which had the
    // dialog, wasn't written there as well.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "An unexpected error occurred.: disk on fire\n");
}

TEST(MessageDialog, TheAboutBoxShowsTheFramedLogoAndTheToolkitText)
{
    std::string Title, Message, Info;
    // Both start with a value that neither check expects, so a pixel that was not read can't pass.
    std::uint32_t Frame = 1, Logo = 1;
    int Looks = 0;
    TModalScript Script({
        [&] {
            auto* D = OpenDialog<TzvlMessageDialog>();
            // The icon's panel must be hidden before the pixels are read.
            if (!D || !Viewable(D) || D->pnlIcon->Visible()) return false;
            Title = D->WindowTitle();
            Message = D->Message();
            Info = D->GetInformativeText();
            EXPECT_TRUE(D->DialogButton(0)->Default());
            Pump();  // the paint after the spacer went
            // The frame is one pixel wide here: (12, 12) lies on it and (13, 13) is the first
            // pixel inside.
            Frame = zvltest::ReadPixel(Client().Dpy(), D->WinHandle(), 12, 12);
            Logo = zvltest::ReadPixel(Client().Dpy(), D->WinHandle(), 13, 13);
            // Under load that paint may come a few turns later.
            if (Logo != 0x143C96u && ++Looks < 50) return false;
            dlgtest::ClickNow(D->DialogButton(0));
            return true;
        },
    });
    TzvlMessageDialog::AboutToolkit("");
    ASSERT_TRUE(Script.Finished());
    EXPECT_EQ(Title, "About Zorvel Toolkit");
    EXPECT_EQ(Message, Title);
    // Searching backwards from position 0 can only match at the very start, so this asks whether
    // the text begins with these lines.
    EXPECT_EQ(Info.rfind("\n\nThis program uses Zorvel Toolkit version 1.0.0.\n\n", 0), 0u);
    EXPECT_EQ(Frame, 0x000000u);
    EXPECT_EQ(Logo, 0x143C96u);  // the logo's top left pixel
}

TEST(MessageWindows, PublishTheFormsPropertiesUnderTheirOwnNames)
{
    const zvl::TClassInfo& Form = TzvlForm::StaticClassInfo();
    auto Names = [](const zvl::TClassInfo& C) {
        std::vector<std::string> N;
        for (const zvl::TPropInfo* P : C.Properties()) N.push_back(P->Name());
        return N;
    };
    // The base dialog is included, so a property added there or in either of the other two would
    // show up as a difference from the form.
    const zvl::TClassInfo* Dialogs[] = {&TzvlMessageBox::StaticClassInfo(), &TzvlMessageDialog::StaticClassInfo(),
                                        &TzvlBaseDialog::StaticClassInfo()};
    for (const zvl::TClassInfo* C : Dialogs) {
        EXPECT_EQ(C->Parent(), &Form);
        EXPECT_EQ(Names(*C), Names(Form)) << C->ClassName();
    }
    auto* D = New<TzvlMessageDialog>(nullptr);
    // Asked of a living object, so it shows that the dialog reports its own class and not the
    // form's.
    EXPECT_EQ(zvl::ClassInfoOf(D)->ClassName(), "TzvlMessageDialog");
    EXPECT_EQ(D->Name(), "zvlMessageDialog");
    Free(D);
}

} // namespace
