// What the writer puts into a unit after an edit, through the controller: the
// user's values and no design-time state, every hand-written line of a
// with-block at its place, and the unit's own line ending.
#include "lmx_controllertest.h"
#include "lmx_widgetdesigner.h"
#include "test_lmx_fpc.h"
#include "zvl_keys.h"
#include "zvl_props.h"

#include <sstream>

LMX_USE_CONTROLLER_APP();

namespace {

using namespace ctest;

const fs::path Fixtures = fs::path(__FILE__).parent_path() / "writer";

// The lines of AText from the one that starts (after blanks) with AFirst up
// to the first "end;" after it, trimmed at the right only.
std::vector<std::string> BlockFrom(const std::string& AText, const std::string& AFirst)
{
    std::vector<std::string> R;
    std::istringstream In(AText);
    std::string L;
    bool In1 = false;
    while (std::getline(In, L)) {
        if (!L.empty() && L.back() == '\r') L.pop_back();
        const std::string T = L.substr(std::min(L.find_first_not_of(' '), L.size()));
        if (!In1 && T.rfind(AFirst, 0) == 0) In1 = true;
        if (!In1) continue;
        if (T == "end;") break;
        R.push_back(L);
    }
    return R;
}

class Writer : public ControllerTest {
protected:
    fs::path Copy(const std::string& AName, bool ACrLf = false)
    {
        std::string Text = ReadFile(Fixtures / AName);
        if (ACrLf) {
            std::string C;
            for (char Ch : Text) C += Ch == '\n' ? std::string("\r\n") : std::string(1, Ch);
            Text = C;
        }
        WriteFile(Dir / AName, Text);
        return Dir / AName;
    }
    TFormDesigner* Designer() const { return MD->GetFormDesigner(0); }
    TWidgetDesigner* Record(const std::string& AName) const
    {
        return Designer()->FindWidgetDesigner(Designer()->WidgetNamed(AName));
    }
    // An edit as the keyboard makes one: btnC one pixel to the right.
    void MoveButtonC()
    {
        Designer()->ClearSelection();
        Record("btnC")->SetSelected(true);
        bool Consumed = false;
        Designer()->HandleDesignKey(kcRight, TShiftState{}, Consumed);
        ASSERT_EQ(Designer()->WidgetNamed("btnC")->Left(), 161);
    }
};

TEST_F(Writer, AnEditWritesTheUsersHintSettingsAndNoDesignTimeState)
{
    const fs::path U = Copy("handwritten.pas");
    Open(U);
    ASSERT_EQ(MD->FormDesignerCount(), 1);
    for (const char* N : {"lblTip", "btnB", "btnC"}) {
        TzvlWidget* W = Designer()->WidgetNamed(N);
        ASSERT_NE(W, nullptr) << N;
        EXPECT_FALSE(W->ShowHint()) << N << ": the design hint changes no setting";
        EXPECT_TRUE(W->ParentShowHint()) << N;
        EXPECT_EQ(W->GetHint(), lmx::DesignHint(W)) << N;
    }
    MoveButtonC();
    Save();
    const std::string Saved = ReadFile(U);
    EXPECT_EQ(Saved.find("ParentShowHint"), std::string::npos) << Saved;
    for (const char* Kept : {"    ShowHint := True;\n", "    Hint := 'A tip';\n", "  btnB.Hint := 'set by hand';\n"})
        EXPECT_NE(Saved.find(Kept), std::string::npos) << Kept << Saved;
    EXPECT_NE(Saved.find("SetPosition(161, 56, 80, 24);"), std::string::npos) << "the edit was written";
    if (lmxtest::FpcPath().empty()) GTEST_SKIP() << "fpc is not installed";
    EXPECT_EQ(lmxtest::FpcErrors("handwritten.pas", Saved), "");
}

TEST_F(Writer, LinesOfAWithBlockComeBackBesideTheStatementsTheyStoodBy)
{
    const fs::path U = Copy("handwritten.pas");
    Open(U);
    ASSERT_EQ(MD->FormDesignerCount(), 1);
    MoveButtonC();
    Save();
    const std::string Saved = ReadFile(U);
    // The writer's order of the statements, each line the designer does not
    // understand before the statement it stood before, a comment ending a
    // statement's line still ending it, and the last line still last.
    EXPECT_EQ(BlockFrom(Saved, "Name := 'lblTip';"), (std::vector<std::string>{
                                                         "    Name := 'lblTip';",
                                                         "    SetPosition(16, 16, 120, 19);",
                                                         "    (* centred on purpose *)",
                                                         "    Alignment := taCenter;",
                                                         "    FontDesc := '#Label1'; { the label font }",
                                                         "    // the caption",
                                                         "    Text := 'Tip';",
                                                         "    ShowHint := True;",
                                                         "    Hint := 'A tip';",
                                                         "    // the last line",
                                                     }));

    // A statement no longer written keeps the comment before it at its place.
    Open(U);
    zvl::SetEnumProp(Designer()->WidgetNamed("lblTip"), "Alignment", "taLeftJustify");
    Save();
    const std::vector<std::string> B = BlockFrom(ReadFile(U), "Name := 'lblTip';");
    ASSERT_GE(B.size(), 4u);
    EXPECT_EQ(B[2], "    (* centred on purpose *)");
    EXPECT_EQ(B[3], "    FontDesc := '#Label1'; { the label font }");
}

struct TEndingCase {
    const char* Edit;
    std::function<void(TMainDesigner&)> Make;
};

TEST_F(Writer, ACrLfUnitKeepsItsLineEndingInTheBlocksItGetsBack)
{
    const TEndingCase Cases[] = {
        {"a widget moved", [](TMainDesigner& M) { M.GetFormDesigner(0)->WidgetNamed("btnC")->SetLeft(170); }},
        {"a form added",
         [this](TMainDesigner& M) {
             Dialogs.FormNames = {"Second"};
             ASSERT_TRUE(M.OnAddFormCommand(nullptr));
         }},
    };
    for (const TEndingCase& C : Cases) {
        SCOPED_TRACE(C.Edit);
        const fs::path U = Copy("handwritten.pas", true);
        const std::string Before = ReadFile(U);
        Open(U);
        ASSERT_EQ(MD->FormDesignerCount(), 1);
        C.Make(*MD);
        Save();
        const std::string Saved = ReadFile(U);
        ASSERT_NE(Saved, Before) << "the edit was written";
        std::size_t Lone = 0;
        for (std::size_t I = 0; I < Saved.size(); ++I)
            if (Saved[I] == '\n' && (I == 0 || Saved[I - 1] != '\r')) ++Lone;
        EXPECT_EQ(Lone, 0u) << Saved;
        EXPECT_NE(Saved.find("\r\n    Text := 'Tip';\r\n"), std::string::npos);
    }
}

} // namespace
