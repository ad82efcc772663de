// The question asked before a kit's program is made executable, on the
// private X server: its lines and layout, and the answers clicked for real.
#include "lyr_config.h"
#include "lyr_warning.h"
#include "zvl_testutil.h"

#include "zvl_button.h"
#include "zvl_label.h"
#include "zvl_timers.h"

#include "../widgets/zvl_displaytest.h"
#include "../widgets/zvl_modaltest.h"

#include <chrono>
#include <sys/stat.h>

ZVL_USE_XVFB();
ZVL_USE_APP();

namespace {

// The question before a kit's program is made executable, answered with
// real clicks from a timer that runs inside the question's modal loop.
class PermissionX11 : public dtest::DisplayTest {
protected:
    struct Seen {
        std::vector<std::string> Lines;
        std::int32_t Width = 0, Label2Width = 0, Label1Width = 0, Button1Left = 0, Button2Left = 0;
        std::string Title;
    };
    // Asks about Path and clicks the button the answer names.
    int Ask(const std::string& Path, bool Ok, Seen& S)
    {
        const auto GiveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        bool Answered = false;
        auto* T = New<TzvlTimer>(50);
        T->OnTimer = [&](TObject*) {
            for (TComponent* C : zvlApplication()->ComponentList()) {
                auto* W = dynamic_cast<TWarning*>(C);
                if (!W || Answered) continue;
                if (std::chrono::steady_clock::now() > GiveUp) {
                    W->Hide();
                    return;
                }
                if (!Viewable(W)) continue;
                Answered = true;
                for (TzvlLabel* L : {W->Label1, W->Label2, W->Label3, W->Label4}) S.Lines.push_back(L->Text());
                S.Title = W->WindowTitle();
                S.Width = W->Width();
                S.Label1Width = W->Label1->Width();
                S.Label2Width = W->Label2->Width();
                S.Button1Left = W->Button1->Left();
                S.Button2Left = W->Button2->Left();
                MovePointer(Ok ? W->Button1 : W->Button2, 10, 10);
                zvltest::ClickButton(Client.Dpy(), 1);
            }
        };
        T->SetEnabled(true);
        const int R = lyr::CheckExecutable(Path, true);
        Free(T);
        EXPECT_TRUE(Answered);
        return R;
    }
    mode_t Mode(const std::string& Path)
    {
        struct stat St {};
        stat(Path.c_str(), &St);
        return St.st_mode & 07777;
    }
};

TEST_F(PermissionX11, TheQuestionNamesTheProgramAndOkMakesItExecutable)
{
    zvltest::TempDir Dir;
    const std::string Path = Dir.File("a-speech-program-with-a-name-long-enough-to-widen-the-question");
    Dir.Write(Path.substr(Dir.Path().size() + 1), "#!/bin/sh\n");
    chmod(Path.c_str(), 0644);
    Seen S;
    EXPECT_EQ(Ask(Path, false, S), -1);
    EXPECT_EQ(Mode(Path), 0644u);
    EXPECT_EQ(S.Lines, (std::vector<std::string>{"Permission mode of file:", Path, "is not set as executable...",
                                                 "Do you want to reset it?"}));
    EXPECT_EQ(S.Title, "Warning...");
    // The path's label is wider than the buttons' room: the form follows it.
    ASSERT_GT(S.Label2Width + 16, 2 * 80 + 100);
    EXPECT_EQ(S.Width, S.Label2Width + 16);
    EXPECT_EQ(S.Label1Width, S.Label2Width);
    EXPECT_EQ(S.Button1Left, S.Width / 2 - 80 - 30);
    EXPECT_EQ(S.Button2Left, S.Width / 2 + 30);

    Seen Again;
    EXPECT_EQ(Ask(Path, true, Again), 0);
    EXPECT_EQ(Mode(Path), 0700u);
}

// Made for one use, freed however the showing ends: an error that leaves
// the modal loop too.
TEST_F(PermissionX11, TheQuestionIsFreedWhenItsModalLoopRaises)
{
    EXPECT_TRUE(dlgtest::RaisesFromModalLoop([] { lyr::AskToMakeExecutable("/bin/kit"); }));
    EXPECT_EQ(dlgtest::OwnedByApplication<TWarning>(), 0);
    EXPECT_EQ(zvlApplication()->TopModalForm(), nullptr);
}

} // namespace
