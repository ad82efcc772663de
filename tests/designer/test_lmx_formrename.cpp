// A form renamed in the inspector, through the real controller: the save
// renames its blocks, its class, its variable and its AfterCreate with it,
// leaves strings and comments alone and still compiles; an undo snapshot
// taken after the rename rebuilds one form, also across a save.
#include "lmx_controllertest.h"
#include "lmx_extras.h"
#include "lmx_formdesigner.h"
#include "lmx_formrename.h"
#include "lmx_undo.h"
#include "zvl_fpc.h"

LMX_USE_CONTROLLER_APP();

namespace {

using namespace ctest;

const fs::path Here = fs::path(__FILE__).parent_path();

class FormRename : public ControllerTest {
protected:
    void SetUp() override
    {
        ControllerTest::SetUp();
        U = Dir / "names.pas";
        fs::copy_file(Here / "controller" / "names.pas", U);
        Open(U);
        ASSERT_EQ(FormNames(), std::vector<std::string>{"Form1"});
    }
    TFormDesigner* FD() const { return MD->GetFormDesigner(0); }
    void Rename(const std::string& ANew) { lmx::RenameWithExtras(*FD(), FD()->Form.Get(), ANew); }
    static std::size_t Count(const std::string& AText, const std::string& APart)
    {
        std::size_t N = 0;
        for (std::size_t At = AText.find(APart); At != std::string::npos; At = AText.find(APart, At + 1)) ++N;
        return N;
    }
    // The unit names one form, AName, everywhere its code does, and compiles.
    void ExpectOneForm(const std::string& AName)
    {
        const std::string Text = ReadFile(U);
        SCOPED_TRACE(Text);
        for (const std::string& Part : {"{@LMX_HEAD_BEGIN: " + AName + "}", "{@LMX_HEAD_END: " + AName + "}",
                                        "{@LMX_BODY_BEGIN: " + AName + "}", "{@LMX_BODY_END: " + AName + "}",
                                        "  T" + AName + " = class(TzvlForm)\n", "  " + AName + ": T" + AName + ";\n",
                                        "procedure T" + AName + ".AfterCreate;\n",
                                        "procedure T" + AName + ".ShowTotal;\n", "  if " + AName + " = Self then",
                                        "  Name := '" + AName + "';\n"})
            EXPECT_EQ(Count(Text, Part), 1u) << Part;
        EXPECT_EQ(Count(Text, "= class(TzvlForm)"), 1u);
        EXPECT_EQ(Count(Text, "{@LMX_BODY_BEGIN:"), 1u);
        // Strings and comments are the programmer's words.
        EXPECT_NE(Text.find("{ Form1 adds up what it is given. }"), std::string::npos);
        EXPECT_NE(Text.find("// Form1 shows its own total"), std::string::npos);
        EXPECT_NE(Text.find("'Form1 total'"), std::string::npos);
        EXPECT_NE(Text.find("unit names;"), std::string::npos);
        std::string Out;
        EXPECT_TRUE(zvltest::CompilePascal(Dir.string(), "names.pas", &Out)) << Out;
    }
    fs::path U;
};

TEST_F(FormRename, ASavedRenameRenamesTheBlocksClassVariableAndAfterCreate)
{
    Rename("Calc2");
    Save();
    ExpectOneForm("Calc2");
    const std::string Saved = ReadFile(U);
    // The form keeps its extras under the new name.
    for (const char* Line : {"  Sizeable := False;\n", "  Hint := 'adds up';\n", "  MinWidth := 200;\n",
                             "  WindowPosition := wpScreenCenter;\n", "    Visible := False;\n    Tag := 7;\n"})
        EXPECT_NE(Saved.find(Line), std::string::npos) << Line;
    // Reopened, it is one form, and it comes back as it was written.
    Open(U);
    EXPECT_EQ(FormNames(), std::vector<std::string>{"Calc2"});
    Save();
    EXPECT_EQ(ReadFile(U), Saved);
    // Renamed back after the save, the unit names Form1 again.
    Rename("Form1");
    Save();
    ExpectOneForm("Form1");
}

TEST_F(FormRename, UndoAfterARenameRebuildsOneFormAlsoAcrossASave)
{
    TDateTime Clock = EncodeDate(2026, 12, 26);
    lmx::TUndoSnapshots Snapshots(*MD, 10, (Dir / "undo").string(), [&] { return Clock += 1.0 / 86400; });
    FD()->WidgetNamed("btnEdit")->SetLeft(170);
    Snapshots.SaveUndo(nullptr, lmx::ukPosition);
    Rename("Calc2");
    Snapshots.SaveUndo(nullptr, lmx::ukName);

    Snapshots.UndoClick();
    EXPECT_EQ(FormNames(), std::vector<std::string>{"Form1"});
    Snapshots.RedoClick();
    EXPECT_EQ(FormNames(), std::vector<std::string>{"Calc2"});
    Save();
    ExpectOneForm("Calc2");
    // The file now names Calc2: the snapshot from before the rename still
    // brings back Form1 alone, and saving it renames the unit back.
    Snapshots.UndoClick();
    EXPECT_EQ(FormNames(), std::vector<std::string>{"Form1"});
    Save();
    ExpectOneForm("Form1");
    EXPECT_EQ(FD()->WidgetNamed("btnEdit")->Left(), 170);
}

// The new name may not clash with the unit's code or another form, and a
// form may take back the name its code already carries.
TEST_F(FormRename, AFormNameTheUnitAlreadyUsesIsRefused)
{
    struct Case {
        const char* Name;
        bool Taken;
    };
    const Case Cases[] = {{"ShowTotal", true}, {"lblNote", true}, {"Classes", true}, {"names", true},
                          {"Orm1", false},     {"Form1", false},  {"Calc", false},   {"begin", true}};
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        EXPECT_EQ(!lmx::NameRefusal(*FD(), FD()->Form.Get(), C.Name).empty(), C.Taken);
    }
    Rename("Calc");
    // The file's Form1 and TForm1 are the form's own: it may take them back.
    EXPECT_TRUE(lmx::NameRefusal(*FD(), FD()->Form.Get(), "Form1").empty());
}

// Whatever emptied a name (no path of the designer does), the save says so
// and writes nothing: a field without a name never reaches the unit.
TEST_F(FormRename, ASaveNeverWritesAFieldOrFormWithoutAName)
{
    const std::string Before = ReadFile(U);
    for (TComponent* Unnamed : std::vector<TComponent*>{FD()->WidgetNamed("lblNote"), FD()->Form.Get()}) {
        const std::string Name = Unnamed->Name();
        Unnamed->SetName("");
        const std::string Why = Raised([&] { Save(); });
        EXPECT_NE(Why.find("has no name Pascal accepts"), std::string::npos) << Why;
        EXPECT_EQ(ReadFile(U), Before);
        Unnamed->SetName(Name);
    }
    Save();
    EXPECT_EQ(ReadFile(U), Before);
}

// Hand-written variants of the unit: opened and saved unedited they come
// back byte for byte; after an edit each line stands once, where it stood.
TEST_F(FormRename, HandWrittenNameAndFormLinesComeBackOnceAfterAnEdit)
{
    struct Case {
        const char* What;
        std::vector<std::pair<std::string, std::string>> Edits; // in the unit's text
        std::vector<std::string> Once;                          // in the saved text
        std::vector<std::string> Never;
    };
    const std::vector<Case> Cases = {
        {"the body names the form otherwise than its markers",
         {{"  Name := 'Form1';\n", "  Name := 'Other';\n"}},
         {"  Name := 'Other';\n", "  TForm1 = class(TzvlForm)\n", "procedure TForm1.AfterCreate;\n",
          "  Sizeable := False;\n"},
         {"TOther", "Other.AfterCreate"}},
        {"a widget's extras stand before a Name line that names it otherwise",
         {{"    Name := 'lblNote';\n    SetPosition(16, 48, 120, 19);\n    Text := 'Note';\n    Visible := False;\n"
           "    Tag := 7;\n",
           "    Visible := False;\n    Tag := 7;\n    Name := 'lblHidden';\n    SetPosition(16, 48, 120, 19);\n"
           "    Text := 'Note';\n"}},
         {"    Visible := False;\n    Tag := 7;\n", "    Name := 'lblHidden';\n", "    lblNote: TzvlLabel;\n"},
         {"lblHidden: TzvlLabel", "lblHidden :="}},
        {"the form's icon is set after a widget, its position has a comment",
         {{"  IconName := '';\n", ""},
          {"    Text := 'Edit';\n  end;\n", "    Text := 'Edit';\n  end;\n  IconName := '';\n"},
          {"  WindowPosition := wpScreenCenter;\n", "  WindowPosition := wpScreenCenter; // centred on purpose\n"}},
         {"IconName := '';\n", "  WindowPosition := wpScreenCenter; // centred on purpose\n"},
         {"\n  // centred on purpose"}},
    };
    const std::string Original = ReadFile(U);
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.What);
        std::string Text = Original;
        for (const auto& [From, To] : C.Edits) {
            const std::size_t At = Text.find(From);
            ASSERT_NE(At, std::string::npos) << From;
            Text.replace(At, From.size(), To);
        }
        WriteFile(U, Text);
        Open(U);
        ASSERT_EQ(FormNames(), std::vector<std::string>{"Form1"});
        Save();
        EXPECT_EQ(ReadFile(U), Text);
        FD()->WidgetNamed("btnEdit")->SetLeft(170);
        Save();
        const std::string Saved = ReadFile(U);
        for (const std::string& L : C.Once) EXPECT_EQ(Count(Saved, L), 1u) << L << Saved;
        for (const std::string& L : C.Never) EXPECT_EQ(Count(Saved, L), 0u) << L << Saved;
        std::string Out;
        EXPECT_TRUE(zvltest::CompilePascal(Dir.string(), "names.pas", &Out)) << Out;
        Open(U);
        EXPECT_EQ(FormNames(), std::vector<std::string>{"Form1"});
    }
}

// Lines the designer keeps inside the blocks name the form too: among the
// form's statements, in a widget's with-block and after it.
TEST_F(FormRename, TheLinesKeptInsideTheBlocksFollowTheForm)
{
    const std::vector<std::pair<std::string, std::string>> Kept = {
        {"  WindowPosition := wpScreenCenter;\n", "  if Form1 <> nil then Tag := 2;\n"},
        {"    Text := 'Edit';\n", "    if Form1 = nil then Exit;\n"},
        {"    Visible := False;\n    Tag := 7;\n  end;\n", "  if Form1 = Self then btnEdit.Tag := 1;\n"},
    };
    std::string Text = ReadFile(U);
    for (const auto& [After, Line] : Kept) {
        const std::size_t At = Text.find(After);
        ASSERT_NE(At, std::string::npos) << After;
        Text.insert(At + After.size(), Line);
    }
    WriteFile(U, Text);
    Open(U);
    Rename("Calc2");
    Save();
    const std::string Saved = ReadFile(U);
    for (const auto& [After, Line] : Kept) {
        (void)After;
        std::string Renamed = Line;
        Renamed.replace(Renamed.find("Form1"), 5, "Calc2");
        EXPECT_NE(Saved.find(Renamed), std::string::npos) << Renamed << Saved;
        EXPECT_EQ(Saved.find(Line), std::string::npos) << Line << Saved;
    }
    std::string Out;
    EXPECT_TRUE(zvltest::CompilePascal(Dir.string(), "names.pas", &Out)) << Out << Saved;
}

} // namespace
