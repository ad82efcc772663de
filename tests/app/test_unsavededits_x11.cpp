// The program ending with edits that are not in the unit: File, Exit's
// label on the bar, the window manager's close and the hand-off word "quit"
// ask Save, Discard or Cancel, with the bar shown, before the edits are
// lost; an unedited design ends at once as it always did. Each run is the
// real program, under a name of its own, moved by real input.
#include "rtl_inifiles.h"
#include "zvl_wm.h"

#include <gtest/gtest.h>

#include <string>

// Last: Xlib's macros.
#include "app_programtest.h"

ZVL_USE_XVFB();

namespace {

using namespace progtest;
using zvltest::WaitFor;

const char* const TinyUnit = R"(unit tiny;

{$mode objfpc}{$H+}

interface

uses
  Classes, zvl_main, zvl_form, zvl_button;

type
  TTinyForm = class(TzvlForm)
  private
    {@LMX_HEAD_BEGIN: TinyForm}
    btnGo: TzvlButton;
    {@LMX_HEAD_END: TinyForm}
  public
    procedure AfterCreate; override;
  end;

implementation

procedure TTinyForm.AfterCreate;
begin
  {@LMX_BODY_BEGIN: TinyForm}
  Name := 'TinyForm';
  SetPosition(300, 300, 240, 120);
  WindowTitle := 'Tiny';

  btnGo := TzvlButton.Create(self);
  with btnGo do
  begin
    Name := 'btnGo';
    SetPosition(16, 16, 80, 24);
    Text := 'Go';
  end;
  {@LMX_BODY_END: TinyForm}
end;

end.
)";

const std::string QuestionTitle = "Unsaved changes";

class UnsavedEdits : public ::testing::Test {
protected:
    void SetUp() override
    {
        FOldHandler = XSetErrorHandler(IgnoreErrors);
        Unit = Run.Dir.File("tiny.pas");
        Run.Dir.Write("tiny.pas", TinyUnit);
    }
    void TearDown() override
    {
        Designer.Kill();
        XSetErrorHandler(FOldHandler);
    }

    // With an IDE, only one designer runs and the unit comes through the hand-off.
    void WriteSettings(bool AWithIDE)
    {
        TIniFile S(Run.SettingsFile());
        S.WriteInteger("Options", "IDE", AWithIDE ? 3 : 0);
        S.WriteBool("Options", "RunOnlyOnce", AWithIDE);
        S.UpdateFile();
    }

    void StartOnTheUnit()
    {
        ASSERT_TRUE(fs::exists(ProgramPath())) << ProgramPath();
        Designer = Run.Start({Unit});
        Display* D = X.Dpy();
        // The inspector shows last, once the open is done with the bar too.
        ASSERT_TRUE(WaitFor([&] {
            Main = FindByName(D, X.Root(), MainTitle);
            Form = FindByName(D, X.Root(), "Tiny");
            return (Main && Form && FindByName(D, X.Root(), "Properties")) || Designer.Ended();
        })) << "bar " << Main << ", form " << Form;
        ASSERT_GT(Designer.Pid, 0) << "the designer ended early, status " << Designer.ExitState;
    }

    // The left of the form's child window with the button's top, -1 when none.
    int ButtonLeft()
    {
        Window Root, Up, *Kids = nullptr;
        unsigned N = 0;
        int Left = -1;
        if (!XQueryTree(X.Dpy(), Form, &Root, &Up, &Kids, &N)) return Left;
        for (unsigned I = 0; I < N; ++I) {
            XWindowAttributes A;
            if (XGetWindowAttributes(X.Dpy(), Kids[I], &A) && A.y == 16 && A.width == 80) Left = A.x;
        }
        if (Kids) XFree(Kids);
        return Left;
    }

    // The button dragged 48 pixels to the right on its form.
    void DragTheButton()
    {
        Display* D = X.Dpy();
        ASSERT_EQ(ButtonLeft(), 16);
        const XPoint F = ScreenPlace(D, Form);
        zvltest::MovePointer(D, F.x + 40, F.y + 28);
        zvltest::PressButton(D, 1);
        for (int Dx = 4; Dx <= 48; Dx += 4) {
            zvltest::MovePointer(D, F.x + 40 + Dx, F.y + 28);
            usleep(10000);
        }
        zvltest::ReleaseButton(D, 1);
        ASSERT_TRUE(WaitFor([&] { return ButtonLeft() == 64; })) << ButtonLeft();
    }

    void ClickQuitLabel()
    {
        const XPoint P = ScreenPlace(X.Dpy(), Main);
        zvltest::MovePointer(X.Dpy(), P.x + 7, P.y + 9);
        zvltest::ClickButton(X.Dpy(), 1);
    }

    // The question, once it shows with its three buttons and the bar.
    Window WaitForQuestion()
    {
        Window Q = 0;
        EXPECT_TRUE(WaitFor([&] {
            Q = FindByName(X.Dpy(), X.Root(), QuestionTitle);
            return (Q && BottomRow(X.Dpy(), Q).size() == 3) || Designer.Ended();
        }));
        EXPECT_GT(Designer.Pid, 0) << "ended without asking, status " << Designer.ExitState;
        if (Q) {
            EXPECT_TRUE(FindByName(X.Dpy(), X.Root(), MainTitle)) << "the bar is not shown with the question";
        }
        return Q;
    }

    enum TAnswer { aSave, aDiscard, aCancel };
    void Answer(Window AQuestion, TAnswer AAnswer)
    {
        const std::vector<Window> Buttons = BottomRow(X.Dpy(), AQuestion);
        ASSERT_EQ(Buttons.size(), 3u);
        ClickMiddle(X.Dpy(), Buttons[AAnswer]);
        ASSERT_TRUE(WaitFor([&] { return !FindByName(X.Dpy(), X.Root(), QuestionTitle) || Designer.Ended(); }));
    }

    void ExpectEndsWithZero()
    {
        ASSERT_TRUE(WaitFor([&] { return Designer.Ended(); }));
        EXPECT_TRUE(Designer.ExitedWith(0)) << Designer.ExitState;
    }

    // A second start that hands AWord over and ends.
    void HandOver(const std::string& AWord)
    {
        TChild Second = Run.Start({AWord}, false);
        ASSERT_TRUE(WaitFor([&] { return Second.Ended(); }));
        EXPECT_TRUE(Second.ExitedWith(0)) << AWord << ": status " << Second.ExitState;
    }

    // Quit, Discard and Cancel from the bar or the hand-off, with the
    // designer hidden in IDE mode first.
    void QuitWithEditsWhileHidden()
    {
        WriteSettings(true);
        ASSERT_NO_FATAL_FAILURE(StartOnTheUnit());
        ASSERT_NO_FATAL_FAILURE(DragTheButton());
        ClickQuitLabel();
        ASSERT_TRUE(WaitFor([&] { return !FindByName(X.Dpy(), X.Root(), MainTitle) || Designer.Ended(); }));
        ASSERT_GT(Designer.Pid, 0) << "hidden, not ended: the hand-off can show it again";

        HandOver("quit");
        Window Q = WaitForQuestion();
        ASSERT_NE(Q, 0u);
        Answer(Q, aCancel);
        usleep(500000);
        EXPECT_FALSE(Designer.Ended()) << "Cancel ended the designer";
        EXPECT_TRUE(FindByName(X.Dpy(), X.Root(), MainTitle));

        HandOver("quit");
        Q = WaitForQuestion();
        ASSERT_NE(Q, 0u);
        Answer(Q, aDiscard);
        ExpectEndsWithZero();
        EXPECT_EQ(zvltest::ReadFile(Unit), TinyUnit);
    }

    TProgramRun Run{"lmx_unsaved_" + std::to_string(getpid())};
    zvltest::XClient X;
    XErrorHandler FOldHandler = nullptr;
    TChild Designer;
    std::string Unit;
    Window Main = 0, Form = 0;
};

TEST_F(UnsavedEdits, AnUneditedDesignEndsAtOnce)
{
    WriteSettings(false);
    ASSERT_NO_FATAL_FAILURE(StartOnTheUnit());
    ClickQuitLabel();
    ExpectEndsWithZero();
    EXPECT_EQ(zvltest::ReadFile(Unit), TinyUnit);
}

TEST_F(UnsavedEdits, TheQuitLabelAsksAndCancelKeepsTheDesignerThenSaveWritesAndEnds)
{
    WriteSettings(false);
    ASSERT_NO_FATAL_FAILURE(StartOnTheUnit());
    ASSERT_NO_FATAL_FAILURE(DragTheButton());
    ClickQuitLabel();
    Window Q = WaitForQuestion();
    ASSERT_NE(Q, 0u);
    Answer(Q, aCancel);
    usleep(500000);
    ASSERT_FALSE(Designer.Ended()) << "Cancel ended the designer";
    EXPECT_TRUE(FindByName(X.Dpy(), X.Root(), MainTitle));
    EXPECT_EQ(zvltest::ReadFile(Unit), TinyUnit);

    ClickQuitLabel();
    Q = WaitForQuestion();
    ASSERT_NE(Q, 0u);
    Answer(Q, aSave);
    ExpectEndsWithZero();
    const std::string Saved = zvltest::ReadFile(Unit);
    EXPECT_NE(Saved, TinyUnit);
    EXPECT_NE(Saved.find("    SetPosition(64, 16, 80, 24);\n"), std::string::npos) << Saved;
}

TEST_F(UnsavedEdits, TheWindowManagersCloseAsksAndDiscardEndsWithTheUnitAsItWas)
{
    WriteSettings(false);
    ASSERT_NO_FATAL_FAILURE(StartOnTheUnit());
    ASSERT_NO_FATAL_FAILURE(DragTheButton());
    SendClose(X, Main);
    Window Q = WaitForQuestion();
    ASSERT_NE(Q, 0u);
    Answer(Q, aDiscard);
    ExpectEndsWithZero();
    EXPECT_EQ(zvltest::ReadFile(Unit), TinyUnit);
}

TEST_F(UnsavedEdits, QuitHandedOverWhileHiddenShowsTheBarAndAsks)
{
    QuitWithEditsWhileHidden();
}

TEST_F(UnsavedEdits, QuitHandedOverWhileHiddenShowsTheBarAndAsksUnderAWindowManager)
{
    zvltest::WindowManager Wm;
    if (!Wm.Installed()) GTEST_SKIP() << Wm.Error();
    ASSERT_TRUE(Wm.Running()) << Wm.Error();
    QuitWithEditsWhileHidden();
}

} // namespace
