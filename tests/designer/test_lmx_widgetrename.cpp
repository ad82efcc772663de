// A widget renamed in the inspector, through the real controller: the save
// renames its identifier where the unit's code means that widget (its form's
// methods, Form1.btnB, the lines kept inside the blocks) and nowhere else,
// so the unit still compiles and means the same; a name the code uses for
// something else, or an old name the code uses where it cannot be told
// apart, is refused. Saves and undo snapshots follow the renames.
#include "lmx_controllertest.h"
#include "lmx_formdesigner.h"
#include "lmx_extras.h"
#include "lmx_undo.h"
#include "zvl_fpc.h"
#include "zvl_unitcheck.h"

LMX_USE_CONTROLLER_APP();

namespace {

using namespace ctest;

const fs::path Here = fs::path(__FILE__).parent_path();

std::size_t Count(const std::string& AText, const std::string& APart)
{
    std::size_t N = 0;
    for (std::size_t At = AText.find(APart); At != std::string::npos; At = AText.find(APart, At + 1)) ++N;
    return N;
}

std::string Replaced(std::string AText, const std::vector<std::pair<std::string, std::string>>& AEdits)
{
    for (const auto& [From, To] : AEdits) {
        const std::size_t At = AText.find(From);
        EXPECT_NE(At, std::string::npos) << From;
        if (At != std::string::npos) AText.replace(At, From.size(), To);
    }
    return AText;
}

class WidgetRename : public ControllerTest {
protected:
    void SetUp() override
    {
        ControllerTest::SetUp();
        U = Dir / "widgetnames.pas";
        Original = ReadFile(Here / "controller" / "widgetnames.pas");
        WriteFile(U, Original);
        Open(U);
        ASSERT_EQ(FormNames(), (std::vector<std::string>{"Form1", "Form2"}));
    }
    TFormDesigner* FD(int I = 0) const { return MD->GetFormDesigner(I); }
    TComponent* Widget(const std::string& AName, int AForm = 0) const { return FD(AForm)->WidgetNamed(AName); }
    void Rename(const std::string& AOld, const std::string& ANew, int AForm = 0)
    {
        lmx::RenameWithExtras(*FD(AForm), Widget(AOld, AForm), ANew);
    }
    std::string Refusal(const std::string& AOld, const std::string& ANew, int AForm = 0) const
    {
        return lmx::NameRefusal(*FD(AForm), Widget(AOld, AForm), ANew);
    }
    // The saved unit compiles, and every line outside the blocks is the
    // original's but for the renamed identifiers (AOutside); every kept
    // line inside the blocks (AInside) is there.
    void ExpectSaved(const std::vector<std::pair<std::string, std::string>>& AOutside,
                     const std::vector<std::string>& AInside)
    {
        const std::string Text = ReadFile(U);
        SCOPED_TRACE(Text);
        std::string Out;
        EXPECT_TRUE(zvltest::CompilePascal(Dir.string(), "widgetnames.pas", &Out)) << Out;
        EXPECT_EQ(zvltest::UnitCheckReport(Replaced(Original, AOutside), Text, AInside), "");
    }
    fs::path U;
    std::string Original;
};

TEST_F(WidgetRename, TheSavedUnitNamesTheWidgetAnewWhereItsCodeMeansIt)
{
    Rename("btnB", "btnC");
    Save();
    const std::string Saved = ReadFile(U);
    struct Case {
        const char* What;
        std::string Line; // in the saved text
        std::size_t Times;
    };
    const Case Cases[] = {
        {"qualified by the form, in a free routine", "  Form1.btnC.Tag := 0;\n", 1},
        {"in a handler, in any case", "  btnC.Tag := btnC.Tag + 1;\n", 1},
        {"qualified by Self after the block", "  Self.btnC.Tag := 4;\n", 1},
        {"kept in another widget's with-block", "    Text := 'Total';\n    btnC.Tag := 3;\n  end;\n", 1},
        {"kept after a widget's block", "  end;\n  btnC.OnClick := @BClick;\n", 1},
        {"the field and the creation", "    btnC: TzvlButton;\n", 1},
        {"a comment stays", "  // btnB adds one\n", 1},
        {"a string stays", "  lblA.Text := 'btnB adds';\n", 1},
        {"the other form's widget of the old name", "  btnB.Tag := Form2.btnB.Tag + 1;\n", 1},
        {"its field", "    btnB: TzvlButton;\n", 1},
        {"a local of another class", "  btnB := Total;\n  Total := btnB + 1;\n", 1},
        {"nothing else", "BTNB", 0},
    };
    for (const Case& C : Cases) EXPECT_EQ(Count(Saved, C.Line), C.Times) << C.What << "\n" << Saved;
    const std::vector<std::string> Kept = {"btnC.Tag := 3;", "btnC.OnClick := @BClick;"};
    ExpectSaved({{"Form1.btnB.Tag", "Form1.btnC.Tag"},
                 {"btnB.Tag := BTNB.Tag", "btnC.Tag := btnC.Tag"},
                 {"Self.btnB", "Self.btnC"}},
                Kept);
    // Reopened it is the same design and comes back byte for byte; renamed
    // again, the code is renamed from the name the file has now.
    Open(U);
    ASSERT_EQ(FormNames(), (std::vector<std::string>{"Form1", "Form2"}));
    Save();
    EXPECT_EQ(ReadFile(U), Saved);
    Rename("btnC", "btnD");
    Save();
    const std::string Again = ReadFile(U);
    EXPECT_EQ(Count(Again, "btnC"), 0u) << Again;
    EXPECT_EQ(Count(Again, "  btnD.Tag := btnD.Tag + 1;\n"), 1u) << Again;
    ExpectSaved({{"Form1.btnB.Tag", "Form1.btnD.Tag"},
                 {"btnB.Tag := BTNB.Tag", "btnD.Tag := btnD.Tag"},
                 {"Self.btnB", "Self.btnD"}},
                {"btnD.Tag := 3;", "btnD.OnClick := @BClick;"});
}

// The other form's widget of the same name: only its own form's code follows.
TEST_F(WidgetRename, TheOtherFormsWidgetOfTheSameNameTakesOnlyItsOwnUses)
{
    Rename("btnB", "btnZ", 1);
    Save();
    const std::string Saved = ReadFile(U);
    EXPECT_EQ(Count(Saved, "  btnZ.Tag := Form2.btnZ.Tag + 1;\n"), 1u) << Saved;
    EXPECT_EQ(Count(Saved, "    btnZ: TzvlButton;\n"), 1u) << Saved;
    ExpectSaved({{"btnB.Tag := Form2.btnB.Tag", "btnZ.Tag := Form2.btnZ.Tag"}}, {"btnB.Tag := 3;"});
}

TEST_F(WidgetRename, UndoSnapshotsAndSavesFollowTheRename)
{
    TDateTime Clock = EncodeDate(2026, 12, 27);
    lmx::TUndoSnapshots Snapshots(*MD, 10, (Dir / "undo").string(), [&] { return Clock += 1.0 / 86400; });
    Snapshots.SaveUndo(nullptr, lmx::ukPosition);
    Rename("btnB", "btnC");
    Snapshots.SaveUndo(nullptr, lmx::ukName);
    const std::vector<std::pair<std::string, std::string>> ToC = {{"Form1.btnB.Tag", "Form1.btnC.Tag"},
                                                                  {"btnB.Tag := BTNB.Tag", "btnC.Tag := btnC.Tag"},
                                                                  {"Self.btnB", "Self.btnC"}};
    const std::vector<std::string> KeptC = {"btnC.Tag := 3;", "btnC.OnClick := @BClick;"};
    // Back before the rename and forward again, saved: the snapshot taken
    // after the rename still renames the file's code.
    Snapshots.UndoClick();
    EXPECT_NE(Widget("btnB"), nullptr);
    Snapshots.RedoClick();
    ASSERT_NE(Widget("btnC"), nullptr);
    Save();
    ExpectSaved(ToC, KeptC);
    // The file now names btnC: the snapshot of before brings btnB back, and
    // saving it renames the code back (the BTNB of the handler as named).
    Snapshots.UndoClick();
    ASSERT_NE(Widget("btnB"), nullptr);
    Save();
    EXPECT_EQ(ReadFile(U), Replaced(Original, {{"BTNB.Tag", "btnB.Tag"}}));
    Snapshots.RedoClick();
    Save();
    ExpectSaved(ToC, KeptC);
}

TEST_F(WidgetRename, ANameTheCodeUsesOtherwiseIsRefused)
{
    struct Case {
        const char* Name;
        const char* Why; // a part of the refusal; empty when taken
    };
    const Case Cases[] = {
        {"Total", "which the unit's code already uses"},   {"ResetAll", "which the unit's code already uses"},
        {"TCounter", "which the unit's code already uses"}, {"BClick", "already uses"},
        {"lblA", "another widget"},                         {"btnC", ""},
        {"BTNB", ""},                                       {"Tally", ""},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        const std::string Why = Refusal("btnB", C.Name);
        if (!*C.Why) EXPECT_EQ(Why, "");
        else EXPECT_NE(Why.find(C.Why), std::string::npos) << Why;
    }
    // A refused name changes nothing; the unit saved is the one read.
    EXPECT_FALSE(Raised([&] { Rename("btnB", "Total"); }).empty());
    Save();
    EXPECT_EQ(ReadFile(U), Original);
}

// Where the code names the old name and the designer cannot tell whether it
// means the widget (a free routine, a with, a global), the rename is
// refused, saying which lines, until the user has decided them.
TEST_F(WidgetRename, AnOldNameTheCodeUsesWhereItCannotBeToldApartIsNotRenamed)
{
    struct Case {
        const char* What;
        std::string Added; // before "procedure TForm1.BClick"
        std::string Line;  // named in the refusal
    };
    const std::vector<Case> Cases = {
        {"a with over the form", "procedure Helper;\nbegin\n  with Form1 do btnB.Tag := 5;\nend;\n\n",
         "with Form1 do btnB.Tag := 5;"},
        {"a global", "var\n  btnB: Integer;\n\n", "btnB: Integer;"},
        {"a cast", "procedure Cast(S: TObject);\nbegin\n  TForm1(S).btnB.Tag := 6;\nend;\n\n",
         "TForm1(S).btnB.Tag := 6;"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.What);
        const std::string Text = Replaced(Original, {{"procedure TForm1.BClick", C.Added + "procedure TForm1.BClick"}});
        WriteFile(U, Text);
        Open(U);
        const std::string Why = Refusal("btnB", "btnC");
        EXPECT_NE(Why.find("\"btnB\" is not renamed"), std::string::npos) << Why;
        EXPECT_NE(Why.find(C.Line), std::string::npos) << Why;
        EXPECT_FALSE(Raised([&] { Rename("btnB", "btnC"); }).empty());
        Save();
        EXPECT_EQ(ReadFile(U), Text);
    }
}

} // namespace
