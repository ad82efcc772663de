// A hand-written unit through a run of ordinary edits in the real program,
// as a user makes them: two widgets (one that hand-written code names) and
// the form renamed by erasing the name in the inspector and typing another,
// a widget dragged, one placed from the
// palette, a caption typed into the inspector, a delete asked about and one
// made, and an undo. After every save the unit compiles, every line outside
// the blocks, every comment and every line the designer does not understand
// is back in its place, and the unit opened again and saved is the same to
// the byte. Once with line feeds, once with CR LF, and once under a window
// manager.
#include "zvl_fpc.h"
#include "zvl_unitcheck.h"
#include "zvl_wm.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include <sys/stat.h>

// Last: Xlib's macros.
#include "app_programtest.h"

ZVL_USE_XVFB();

namespace {

using namespace progtest;
using zvltest::WaitFor;

const fs::path Fixture = fs::path(__FILE__).parent_path() / "units/safety.pas";

// The inspector's name edit (a place right of any name in it), and its
// property rows: 23 high below a margin of 2, from the top of the grid.
constexpr int NameX = 247, NameY = 27, NameLeft = 53, NameTop = 21, NameWidth = 214, NameHeight = 24;
constexpr int GridTop = 48, RowHeight = 23, TextRowOfAButton = 1;
// The palette's button of a button: fourth in the first row; the bar's Save button.
constexpr int PaletteButtonLeft = 96, SaveButtonX = 80, SaveButtonY = 45;

// Lines of the unit the designer does not understand and must keep.
const std::vector<std::string> NotUnderstood = {"WindowPosition := wpScreenCenter; // centred on purpose"};

std::string WithCrLf(const std::string& AText)
{
    std::string R;
    for (char C : AText) R += C == '\n' ? std::string("\r\n") : std::string(1, C);
    return R;
}

// AText with the form's identifiers renamed as a form rename renames them
// outside the blocks (the fixture names the form only in code).
std::string FormRenamed(const std::string& AText, const std::string& ANewName)
{
    if (ANewName == "Form1") return AText;
    const std::string Class = std::regex_replace(AText, std::regex(R"(\bTForm1\b)"), "T" + ANewName);
    return std::regex_replace(Class, std::regex(R"(\bForm1\b)"), ANewName);
}

// AText with the hand-written button's identifier renamed as a widget rename
// renames it in the form's code.
std::string ButtonRenamed(const std::string& AText, const std::string& ANewName)
{
    return ANewName == "btnB" ? AText : std::regex_replace(AText, std::regex(R"(\bbtnB\b)"), ANewName);
}

// The name of the unit's only button field; empty when there is not one.
std::string ButtonName(const std::string& AText)
{
    const std::regex Field(R"(\n +([A-Za-z_0-9]+): TzvlButton;)");
    auto It = std::sregex_iterator(AText.begin(), AText.end(), Field);
    if (std::distance(It, std::sregex_iterator()) != 1) return {};
    return (*It)[1].str();
}

// The form name of the unit's only body block; empty when there is not one.
std::string BlockFormName(const std::string& AText)
{
    const std::regex Marker(R"(\{@LMX_BODY_BEGIN: ([A-Za-z_0-9]+)\})");
    auto It = std::sregex_iterator(AText.begin(), AText.end(), Marker);
    if (std::distance(It, std::sregex_iterator()) != 1) return {};
    return (*It)[1].str();
}

std::size_t Count(const std::string& AText, const std::string& APart)
{
    std::size_t N = 0;
    for (std::size_t At = AText.find(APart); At != std::string::npos; At = AText.find(APart, At + 1)) ++N;
    return N;
}

// A file as the program leaves it: replaced by each save.
struct TFileStamp {
    ino_t Inode = 0;
    std::int64_t Changed = 0;
    bool operator!=(const TFileStamp& O) const { return Inode != O.Inode || Changed != O.Changed; }
};

TFileStamp StampOf(const std::string& APath)
{
    struct stat S {};
    if (stat(APath.c_str(), &S) != 0) return {};
    return {S.st_ino, std::int64_t(S.st_mtim.tv_sec) * 1000000000 + S.st_mtim.tv_nsec};
}

// Every mapped window below Parent whose WM_NAME begins with Title.
void AllByName(Display* D, Window Parent, const std::string& Title, std::vector<Window>& AFound)
{
    Window Root, Up, *Kids = nullptr;
    unsigned N = 0;
    if (!XQueryTree(D, Parent, &Root, &Up, &Kids, &N)) return;
    for (unsigned I = 0; I < N; ++I) {
        if (WindowName(D, Kids[I]).rfind(Title, 0) == 0 && zvltest::Mapped(D, Kids[I])) AFound.push_back(Kids[I]);
        else AllByName(D, Kids[I], Title, AFound);
    }
    if (Kids) XFree(Kids);
}

std::size_t CountByName(Display* D, Window Root, const std::string& Title)
{
    std::vector<Window> Found;
    AllByName(D, Root, Title, Found);
    return Found.size();
}

// A widget's window on its form, as the form's child at this place.
struct TPlace {
    int Left, Top, Width, Height;
};

class SourceSafety : public ::testing::Test {
protected:
    void SetUp() override
    {
        FOldHandler = XSetErrorHandler(IgnoreErrors);
        Unit = Run.Dir.File("safety.pas");
        for (TProgramRun* R : {&Run, &Again}) std::ofstream(R->SettingsFile()) << "[Options]\nRunOnlyOnce=0\nIDE=0\n";
    }
    void TearDown() override
    {
        Designer.Kill();
        XSetErrorHandler(FOldHandler);
    }

    // The unit written and the program started on it, its three windows shown.
    void Open(bool ACrLf)
    {
        if (!zvltest::HaveFpc()) GTEST_SKIP() << "fpc is not installed";
        CrLf = ACrLf;
        Original = zvltest::ReadFile(Fixture.string());
        if (CrLf) Original = WithCrLf(Original);
        Run.Dir.Write("safety.pas", Original);
        ASSERT_TRUE(fs::exists(ProgramPath())) << ProgramPath();
        Designer = Run.Start({Unit});
        ASSERT_TRUE(WaitFor([&] {
            Bar = FindByName(X.Dpy(), X.Root(), MainTitle + "  " + Unit);
            Form = FindByName(X.Dpy(), X.Root(), "Safety");
            Inspector = FindByName(X.Dpy(), X.Root(), "Properties");
            return (Bar && Form && Inspector) || Designer.Ended();
        }));
        ASSERT_GT(Designer.Pid, 0) << "the designer ended early, status " << Designer.ExitState;
    }

    void ExpectRunning() { ASSERT_FALSE(Designer.Ended()) << "the designer ended, status " << Designer.ExitState; }

    // The form's child windows but the small ones of the selection's
    // handles, by their place.
    std::vector<TPlace> Widgets()
    {
        std::vector<TPlace> R;
        Window Root, Up, *Kids = nullptr;
        unsigned N = 0;
        if (!XQueryTree(X.Dpy(), Form, &Root, &Up, &Kids, &N)) return R;
        for (unsigned I = 0; I < N; ++I) {
            XWindowAttributes A;
            if (XGetWindowAttributes(X.Dpy(), Kids[I], &A) && A.map_state == IsViewable && A.width > 10 &&
                A.height > 10)
                R.push_back({A.x, A.y, A.width, A.height});
        }
        if (Kids) XFree(Kids);
        return R;
    }
    bool HasWidgetAt(int ALeft, int ATop)
    {
        for (const TPlace& P : Widgets())
            if (P.Left == ALeft && P.Top == ATop) return true;
        return false;
    }

    std::vector<std::uint32_t> NamePixels()
    {
        return zvltest::ReadPixels(X.Dpy(), Inspector, NameLeft, NameTop, NameWidth, NameHeight);
    }
    // The inspector drawn the same for a while: the program is done with
    // the last click or key.
    void Settle()
    {
        XWindowAttributes A;
        XGetWindowAttributes(X.Dpy(), Inspector, &A);
        std::vector<std::uint32_t> Last = zvltest::ReadPixels(X.Dpy(), Inspector, 0, 0, A.width, A.height);
        int Same = 0;
        WaitFor([&] {
            usleep(50000);
            const std::vector<std::uint32_t> Now = zvltest::ReadPixels(X.Dpy(), Inspector, 0, 0, A.width, A.height);
            Same = Now == Last ? Same + 1 : 0;
            Last = Now;
            return Same >= 6;
        });
    }

    // A click on the form (a widget, or its own face), which the inspector follows.
    void Select(int AX, int AY)
    {
        HoldKeyboard(Form);
        ClickAt(X.Dpy(), Form, AX, AY);
        Settle();
    }

    // The keyboard to one of the program's windows, once the server says it
    // has it: under a window manager a click given before may still move it.
    void HoldKeyboard(Window AWindow)
    {
        auto Holds = [&] {
            Window Focus = 0;
            int Revert = 0;
            XGetInputFocus(X.Dpy(), &Focus, &Revert);
            return Focus == AWindow;
        };
        EXPECT_TRUE(WaitFor([&] {
            if (!Holds()) FocusWindow(X.Dpy(), AWindow);
            usleep(20000);
            return Holds();
        })) << "the window never got the keyboard";
    }

    // The selected widget's or form's name erased key by key in the
    // inspector's name edit and another typed; each key waits until the
    // edit shows it.
    void TypeName(const std::string& AOld, const std::string& ANew)
    {
        HoldKeyboard(Inspector);
        ClickAt(X.Dpy(), Inspector, NameX, NameY);
        Settle();
        HoldKeyboard(Inspector);
        zvltest::TapKey(X.Dpy(), XK_End);
        auto Key = [&](unsigned long AKeySym, char AChar) {
            const std::vector<std::uint32_t> Before = NamePixels();
            if (AChar) zvltest::TypeText(X.Dpy(), std::string(1, AChar));
            else zvltest::TapKey(X.Dpy(), AKeySym);
            return WaitFor([&] { return NamePixels() != Before; });
        };
        for (std::size_t I = 0; I < AOld.size(); ++I) ASSERT_TRUE(Key(XK_BackSpace, 0)) << "erasing " << AOld;
        for (char C : ANew) ASSERT_TRUE(Key(0, C)) << "typing " << ANew;
        Settle();
    }

    // A widget dragged by a place inside it, in small steps.
    void Drag(const TPlace& AWidget, int ADx, int ADy)
    {
        ASSERT_TRUE(HasWidgetAt(AWidget.Left, AWidget.Top));
        HoldKeyboard(Form);
        const XPoint F = ScreenPlace(X.Dpy(), Form);
        const int X0 = F.x + AWidget.Left + 6, Y0 = F.y + AWidget.Top + 6;
        zvltest::MovePointer(X.Dpy(), X0, Y0);
        zvltest::PressButton(X.Dpy(), 1);
        for (int Step = 1; Step <= 10; ++Step) {
            zvltest::MovePointer(X.Dpy(), X0 + ADx * Step / 10, Y0 + ADy * Step / 10);
            usleep(10000);
        }
        zvltest::ReleaseButton(X.Dpy(), 1);
        ASSERT_TRUE(WaitFor([&] { return HasWidgetAt(AWidget.Left + ADx, AWidget.Top + ADy); }))
            << "the widget did not move";
        Settle();
    }

    // The palette's button of a button, then a click on the form's face.
    void PlaceButton(int AX, int AY)
    {
        const std::size_t Before = Widgets().size();
        Window Palette = 0;
        ASSERT_TRUE(WaitFor([&] { return (Palette = PaletteButton()) != 0; })) << "no palette";
        ClickMiddle(X.Dpy(), Palette);
        Select(AX, AY);
        ASSERT_TRUE(WaitFor([&] { return Widgets().size() == Before + 1; })) << "nothing placed";
    }
    Window PaletteButton()
    {
        std::vector<Window> Stack{Bar};
        while (!Stack.empty()) {
            const Window W = Stack.back();
            Stack.pop_back();
            Window Root, Up, *Kids = nullptr;
            unsigned N = 0;
            if (!XQueryTree(X.Dpy(), W, &Root, &Up, &Kids, &N)) continue;
            for (unsigned I = 0; I < N; ++I) {
                XWindowAttributes A;
                if (XGetWindowAttributes(X.Dpy(), Kids[I], &A) && A.x == PaletteButtonLeft && A.y == 0 &&
                    A.width == 30 && A.height == 28) {
                    const Window Found = Kids[I];
                    XFree(Kids);
                    return Found;
                }
                Stack.push_back(Kids[I]);
            }
            if (Kids) XFree(Kids);
        }
        return 0;
    }

    // A text typed over the whole value of a property row, then Enter.
    void TypeIntoRow(int ARow, const std::string& AText)
    {
        HoldKeyboard(Inspector);
        ClickAt(X.Dpy(), Inspector, 20, GridTop + 2 + ARow * RowHeight + 10);
        Settle();
        HoldKeyboard(Inspector);
        zvltest::TapKey(X.Dpy(), 'a', zvltest::kmControl);
        zvltest::TypeText(X.Dpy(), AText);
        zvltest::TapKey(X.Dpy(), XK_Return);
        Settle();
    }

    // Del on the form with a widget selected; the question, when one comes,
    // is answered by its button AAnswer (0 Cancel, 1 Yes); false when the
    // question did not come.
    bool DeleteSelected(const std::string& AQuestion, int AAnswer)
    {
        HoldKeyboard(Form);
        zvltest::TapKey(X.Dpy(), XK_Delete);
        Window Q = 0;
        if (!WaitFor([&] {
                Q = FindByName(X.Dpy(), X.Root(), AQuestion);
                return (Q && BottomRow(X.Dpy(), Q).size() == 2) || Designer.Ended();
            }) ||
            !Q)
            return false;
        ClickMiddle(X.Dpy(), BottomRow(X.Dpy(), Q)[std::size_t(AAnswer)]);
        return WaitFor([&] { return !FindByName(X.Dpy(), X.Root(), AQuestion) || Designer.Ended(); });
    }

    // A shortcut of the bar's menus, with the bar holding the keyboard.
    void BarShortcut(unsigned long AKey)
    {
        HoldKeyboard(Bar);
        zvltest::TapKey(X.Dpy(), AKey, zvltest::kmControl);
    }

    // Ctrl+S, or a click on the bar's Save button, once the unit is
    // written anew; its text.
    std::string Save(bool AByButton = false)
    {
        const TFileStamp Before = StampOf(Unit);
        if (AByButton) ClickAt(X.Dpy(), Bar, SaveButtonX, SaveButtonY);
        else BarShortcut('s');
        EXPECT_TRUE(WaitFor([&] { return StampOf(Unit) != Before || Designer.Ended(); })) << "not saved";
        EXPECT_FALSE(Designer.Ended()) << "the designer ended, status " << Designer.ExitState;
        return zvltest::ReadFile(Unit);
    }

    // The unit opened by another start of the program and saved unedited.
    std::string ReopenedAndSaved(const std::string& AText)
    {
        const std::string Path = Again.Dir.File("safety.pas");
        Again.Dir.Write("safety.pas", AText);
        TChild Second = Again.Start({Path});
        Window SecondBar = 0;
        const std::size_t Inspectors = CountByName(X.Dpy(), X.Root(), "Properties");
        EXPECT_TRUE(WaitFor([&] {
            SecondBar = FindByName(X.Dpy(), X.Root(), MainTitle + "  " + Path);
            return (SecondBar && CountByName(X.Dpy(), X.Root(), "Properties") > Inspectors) || Second.Ended();
        }));
        if (Second.Ended()) {
            ADD_FAILURE() << "the second designer ended, status " << Second.ExitState;
            return {};
        }
        const TFileStamp Before = StampOf(Path);
        HoldKeyboard(SecondBar);
        zvltest::TapKey(X.Dpy(), 's', zvltest::kmControl);
        EXPECT_TRUE(WaitFor([&] { return StampOf(Path) != Before || Second.Ended(); })) << "not saved";
        Second.Kill();
        EXPECT_TRUE(WaitFor([&] { return CountByName(X.Dpy(), X.Root(), "Properties") == Inspectors; }));
        return zvltest::ReadFile(Path);
    }

    // What holds after every save: one form, with the name its blocks
    // give it everywhere; the unit compiles; the lines outside the blocks,
    // the comments and the lines not understood are back in their places;
    // the line ends are the unit's; and a reopen-and-save gives the bytes back.
    void CheckSaved(const std::string& AStep, const std::string& ASaved)
    {
        SCOPED_TRACE(AStep);
        const std::string FormName = BlockFormName(ASaved);
        ASSERT_FALSE(FormName.empty()) << "not exactly one form\n" << ASaved;
        EXPECT_EQ(Count(ASaved, "{@LMX_HEAD_BEGIN: " + FormName + "}"), 1u) << ASaved;
        EXPECT_EQ(Count(ASaved, "= class(TzvlForm)"), 1u) << ASaved;
        EXPECT_EQ(zvltest::PascalErrors(ASaved), "") << ASaved;
        // The fixture's code names its button; a placed one has no code.
        const std::string Button = ButtonName(ASaved).empty() ? "btnB" : ButtonName(ASaved);
        EXPECT_EQ(zvltest::UnitCheckReport(ButtonRenamed(FormRenamed(Original, FormName), Button), ASaved,
                                           NotUnderstood),
                  "")
            << ASaved;
        if (CrLf) EXPECT_EQ(Count(ASaved, "\n"), Count(ASaved, "\r\n")) << "a line feed without CR";
        else EXPECT_EQ(Count(ASaved, "\r"), 0u) << "a CR in a unit of line feeds";
        EXPECT_EQ(ReopenedAndSaved(ASaved), ASaved) << "saved again after a reopen, the unit changed";
    }

    // The text of one widget's with-block: from its "with" line to its "end;".
    static std::string WithBlock(const std::string& AText, const std::string& AWidget)
    {
        const std::size_t From = AText.find("with " + AWidget + " do");
        if (From == std::string::npos) return {};
        const std::size_t To = AText.find("end;", From);
        return AText.substr(From, To == std::string::npos ? std::string::npos : To + 4 - From);
    }

    // The whole run of edits, each saved and checked.
    void EditAndSave(bool ACrLf)
    {
        ASSERT_NO_FATAL_FAILURE(Open(ACrLf));
        const std::string Nl = ACrLf ? "\r\n" : "\n";

        std::string Saved = Save(true);
        EXPECT_EQ(Saved, Original) << "an unedited save changed the unit";

        // The label renamed: its extra follows it, the form keeps its own.
        Select(30, 24);
        ASSERT_NO_FATAL_FAILURE(TypeName("lblA", "lblTotal"));
        ExpectRunning();
        Saved = Save();
        CheckSaved("label renamed", Saved);
        EXPECT_EQ(Count(Saved, "lblA"), 0u) << Saved;
        EXPECT_NE(WithBlock(Saved, "lblTotal").find("Tag := 7;"), std::string::npos) << Saved;
        for (const char* Form : {"  Sizeable := False;", "  Hint := 'keeps a total';", "  MinWidth := 200;"})
            EXPECT_EQ(Count(Saved, Form + Nl), 1u) << Form << "\n" << Saved;

        // The edit dragged: the comment before its text stays before it.
        ASSERT_NO_FATAL_FAILURE(Drag({16, 56, 120, 24}, 48, 32));
        Saved = Save();
        CheckSaved("edit moved", Saved);
        const std::string Edit = WithBlock(Saved, "edtC");
        EXPECT_NE(Edit.find("SetPosition(64, 88, 120, 24);"), std::string::npos) << Saved;
        EXPECT_NE(Edit.find("// what the user starts from" + Nl + "    Text := '0';"), std::string::npos) << Saved;
        EXPECT_NE(Edit.find("Hint := 'the amount';"), std::string::npos) << Saved;

        // A button placed from the palette.
        ASSERT_NO_FATAL_FAILURE(PlaceButton(200, 150));
        Saved = Save();
        CheckSaved("button placed", Saved);
        EXPECT_EQ(Count(Saved, "TzvlButton.Create(self)"), 2u) << Saved;

        // The caption of the hand-written button typed into the inspector.
        Select(184, 28);
        ASSERT_NO_FATAL_FAILURE(TypeIntoRow(TextRowOfAButton, "Plus"));
        Saved = Save();
        CheckSaved("caption changed", Saved);
        EXPECT_NE(WithBlock(Saved, "btnB").find("Text := 'Plus';"), std::string::npos) << Saved;

        // The button a hand-written line names: the question lists it, and
        // Cancel keeps the button; the placed one goes without a question.
        Select(184, 28);
        ASSERT_TRUE(DeleteSelected("Delete btnB?", 0)) << "no question before deleting a widget lines name";
        ASSERT_TRUE(WaitFor([&] { return HasWidgetAt(160, 16); })) << "Cancel deleted the button";
        const std::vector<TPlace> Before = Widgets();
        Select(210, 160);
        HoldKeyboard(Form);
        zvltest::TapKey(X.Dpy(), XK_Delete);
        ASSERT_TRUE(WaitFor([&] { return Widgets().size() + 1 == Before.size(); })) << "not deleted";
        Saved = Save();
        CheckSaved("placed button deleted", Saved);
        EXPECT_EQ(Count(Saved, "TzvlButton.Create(self)"), 1u) << Saved;
        EXPECT_NE(Saved.find("  btnB.OnClick := @BClick;" + Nl), std::string::npos) << Saved;

        // The button the hand-written code names renamed: the code follows.
        Select(184, 28);
        ASSERT_NO_FATAL_FAILURE(TypeName("btnB", "btnAdd"));
        Saved = Save();
        CheckSaved("button renamed", Saved);
        EXPECT_EQ(Count(Saved, "btnB"), 0u) << Saved;
        EXPECT_NE(Saved.find("  btnAdd.Tag := btnAdd.Tag + 1;" + Nl), std::string::npos) << Saved;
        EXPECT_NE(Saved.find("  btnAdd.OnClick := @BClick;" + Nl), std::string::npos) << Saved;

        // The form renamed: its class, variable and methods follow.
        Select(300, 180);
        ASSERT_NO_FATAL_FAILURE(TypeName("Form1", "frmTotal"));
        Saved = Save();
        CheckSaved("form renamed", Saved);
        EXPECT_EQ(BlockFormName(Saved), "frmTotal") << Saved;
        EXPECT_EQ(Count(Saved, "Form1"), 0u) << Saved;
        EXPECT_NE(Saved.find("procedure TfrmTotal.BClick(Sender: TObject);"), std::string::npos) << Saved;

        // Undo: a design of before, with every line still in its place.
        BarShortcut('z');
        Settle();
        ExpectRunning();
        Saved = Save();
        CheckSaved("undone", Saved);
    }

    TProgramRun Run;
    // The reopen's own start, under a name of its own.
    TProgramRun Again{zvltest::PrivateProgramName("formwright") + "_again"};
    zvltest::XClient X;
    XErrorHandler FOldHandler = nullptr;
    TChild Designer;
    std::string Unit, Original;
    bool CrLf = false;
    Window Bar = 0, Form = 0, Inspector = 0;
};

TEST_F(SourceSafety, AUnitOfLineFeedsKeepsEveryLineThroughEveryEdit) { EditAndSave(false); }

TEST_F(SourceSafety, AUnitOfCrLfKeepsEveryLineAndItsLineEndsThroughEveryEdit) { EditAndSave(true); }

TEST_F(SourceSafety, UnderAWindowManagerTheUnitKeepsEveryLineThroughEveryEdit)
{
    zvltest::WindowManager Wm;
    if (!Wm.Installed()) GTEST_SKIP() << Wm.Error();
    ASSERT_TRUE(Wm.Running()) << Wm.Error();
    EditAndSave(true);
}

} // namespace
