// Renaming widgets in the running program, as a user does it: a click on
// the widget, a click into the inspector's name edit, the old name erased
// with BackSpace and the new one typed, then the bar's Save button. The
// edit keeps what is typed, a name the widget cannot take is marked and
// never applied, leaving the edit with one says why, and every other
// owner's extras stay where they were; the saved unit compiles.
#include "zvl_fpc.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

// Last: Xlib's macros.
#include "app_programtest.h"

ZVL_USE_XVFB();

namespace {

using progtest::MainTitle;
namespace fs = std::filesystem;

const fs::path Root = fs::path(__FILE__).parent_path().parent_path().parent_path();
const fs::path Unit = Root / "tests/designer/controller/names.pas";

// The inspector's name edit, which has a fixed place in its window, and a
// place inside it, right of any name, where its background shows.
constexpr int NameLeft = 53, NameTop = 21, NameWidth = 214, NameHeight = 24;
constexpr int MarkX = NameLeft + NameWidth - 20, MarkY = NameTop + 6;
constexpr std::uint32_t Marked = 0xFFC8C8;

struct TStep {
    enum { Type, Erase, ExpectMarked, ExpectUnmarked, Leave } Kind;
    std::string Text;
};

struct TCase {
    const char* What;
    std::string OldName;
    int WidgetX, WidgetY; // a place on the widget, in the designed form
    std::vector<TStep> Steps;
    std::vector<std::string> Once;  // lines of the saved unit
    std::vector<std::string> Never;
};

class ProgramNames : public ::testing::Test {
protected:
    void SetUp() override { FOldHandler = XSetErrorHandler(progtest::IgnoreErrors); }
    void TearDown() override
    {
        Child.Kill();
        XSetErrorHandler(FOldHandler);
    }
    // A mapped window of the program whose name begins with ATitle; 0 when
    // none came, or the program ended first.
    Window WaitWindow(const std::string& ATitle)
    {
        Window W = 0;
        zvltest::WaitFor([&] { return (W = progtest::FindByName(X.Dpy(), X.Root(), ATitle)) || Child.Ended(); });
        return W;
    }
    std::vector<std::uint32_t> Pixels(Window AWindow, int AX, int AY, int AW, int AH)
    {
        return zvltest::ReadPixels(X.Dpy(), AWindow, AX, AY, AW, AH);
    }
    std::uint32_t MarkPixel() { return zvltest::ReadPixel(X.Dpy(), Inspector, MarkX, MarkY); }
    std::vector<std::uint32_t> NamePixels() { return Pixels(Inspector, NameLeft, NameTop, NameWidth, NameHeight); }
    // One key (a keysym, or the character typed), as a user types: the next
    // comes once the edit shows it.
    bool Key(unsigned long AKeySym, char AChar = 0)
    {
        const std::vector<std::uint32_t> Before = NamePixels();
        if (AChar) zvltest::TypeText(X.Dpy(), std::string(1, AChar));
        else zvltest::TapKey(X.Dpy(), AKeySym);
        return zvltest::WaitFor([&] { return NamePixels() != Before; });
    }
    // The edit drawn the same for a while: the program has done with the key.
    void Settle()
    {
        std::vector<std::uint32_t> Last = NamePixels();
        int Same = 0;
        zvltest::WaitFor([&] {
            usleep(50000);
            const std::vector<std::uint32_t> Now = NamePixels();
            Same = Now == Last ? Same + 1 : 0;
            Last = Now;
            return Same >= 6;
        });
    }

    progtest::TProgramRun Run;
    zvltest::XClient X;
    progtest::TChild Child;
    XErrorHandler FOldHandler = nullptr;
    Window Bar = 0, Form = 0, Inspector = 0;
};

std::size_t Count(const std::string& AText, const std::string& APart)
{
    std::size_t N = 0;
    for (std::size_t At = AText.find(APart); At != std::string::npos; At = AText.find(APart, At + 1)) ++N;
    return N;
}

TEST_F(ProgramNames, TypedNamesAreTakenOnlyWhenValidAndFreeAndExtrasStayWithTheirOwners)
{
    const std::string FormExtras = "  Sizeable := False;\n  Hint := 'adds up';\n  MinWidth := 200;\n"
                                   "  WindowPosition := wpScreenCenter;\n";
    const std::vector<TCase> Cases = {
        {"erasing a label's name and typing another",
         "lblTotal", 76, 25,
         {{TStep::Erase, ""}, {TStep::ExpectMarked, ""}, {TStep::Type, "lblSum"}, {TStep::ExpectUnmarked, ""}},
         {"    lblSum: TzvlLabel;\n", "  with lblSum do\n", FormExtras, "    Visible := False;\n    Tag := 7;\n"},
         {"lblTotal", "    : TzvlLabel;", "with  do"}},
        {"typing through the name of another widget",
         "lblNote", 76, 57,
         {{TStep::Erase, ""}, {TStep::Type, "btnEdit"}, {TStep::ExpectMarked, ""}, {TStep::Type, "X"},
          {TStep::ExpectUnmarked, ""}},
         {"    btnEditX: TzvlLabel;\n", "    btnEdit: TzvlButton;\n", FormExtras,
          "    Name := 'btnEditX';\n    SetPosition(16, 48, 120, 19);\n", "    Visible := False;\n    Tag := 7;\n"},
         {"XbtnEdi", "lblNote"}},
        // Each shorter name on the way was one the label could take; the
        // empty one it cannot, and it keeps the last.
        {"an erased name, left empty",
         "lblNote", 76, 57,
         {{TStep::Erase, ""}, {TStep::ExpectMarked, ""}, {TStep::Leave, ""}, {TStep::ExpectUnmarked, ""}},
         {"    l: TzvlLabel;\n", "  with l do\n", FormExtras, "    Visible := False;\n    Tag := 7;\n"},
         {"    : TzvlLabel;", "with  do", "lblNote"}},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.What);
        const std::string Path = Run.Dir.File("names.pas");
        fs::copy_file(Unit, Path, fs::copy_options::overwrite_existing);
        // One instance of its own, whatever other designer runs on the machine.
        std::ofstream(Run.SettingsFile()) << "[Options]\nRunOnlyOnce=0\n";
        Child = Run.Start({Path});
        ASSERT_TRUE((Bar = WaitWindow(MainTitle + "  " + Path))) << "the program ended early";
        ASSERT_TRUE((Form = WaitWindow("Names")));
        ASSERT_TRUE((Inspector = WaitWindow("Properties")));

        // The widget is selected: the inspector shows another name.
        const std::vector<std::uint32_t> Before = NamePixels();
        progtest::FocusWindow(X.Dpy(), Form);
        progtest::ClickAt(X.Dpy(), Form, C.WidgetX, C.WidgetY);
        ASSERT_TRUE(zvltest::WaitFor([&] { return NamePixels() != Before; }));
        progtest::FocusWindow(X.Dpy(), Inspector);
        progtest::ClickAt(X.Dpy(), Inspector, MarkX, MarkY);
        for (const TStep& S : C.Steps) {
            switch (S.Kind) {
            case TStep::Erase:
                zvltest::TapKey(X.Dpy(), XK_End);
                for (std::size_t I = 0; I < C.OldName.size(); ++I) ASSERT_TRUE(Key(XK_BackSpace));
                break;
            case TStep::Type:
                for (char Ch : S.Text) ASSERT_TRUE(Key(0, Ch));
                break;
            case TStep::ExpectMarked: ASSERT_TRUE(zvltest::WaitFor([&] { return MarkPixel() == Marked; })); break;
            case TStep::ExpectUnmarked: ASSERT_TRUE(zvltest::WaitFor([&] { return MarkPixel() != Marked; })); break;
            case TStep::Leave: {
                // Tab leaves the edit; the message that tells why is answered.
                zvltest::TapKey(X.Dpy(), XK_Tab);
                const Window Message = WaitWindow("Name not changed");
                ASSERT_TRUE(Message);
                progtest::FocusWindow(X.Dpy(), Message);
                zvltest::TapKey(X.Dpy(), XK_Escape);
                ASSERT_TRUE(zvltest::WaitFor([&] { return !progtest::FindByName(X.Dpy(), X.Root(), "Name not changed"); }));
                break;
            }
            }
        }

        // The last keystroke's rename done before the save. The bar is found
        // again: the program makes its window anew while it opens the unit.
        Settle();
        ASSERT_TRUE((Bar = WaitWindow(MainTitle + "  " + Path)));
        progtest::ClickAt(X.Dpy(), Bar, 80, 45);
        ASSERT_TRUE(WaitWindow(MainTitle + "   " + Path)) << "not saved";
        const std::string Saved = zvltest::ReadFile(Path);
        for (const std::string& L : C.Once) EXPECT_EQ(Count(Saved, L), 1u) << L << Saved;
        for (const std::string& L : C.Never) EXPECT_EQ(Count(Saved, L), 0u) << L << Saved;
        std::string Out;
        EXPECT_TRUE(zvltest::CompilePascal(Run.Dir.Path(), "names.pas", &Out)) << Out;
        Child.Kill();
    }
}

} // namespace
