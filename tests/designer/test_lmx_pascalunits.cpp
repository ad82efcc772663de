// What the designer writes, compiled against the toolkit's Pascal units that
// the build generates: event handlers assigned by hand in and after the
// blocks, every property the inspector offers set away from its default,
// the extras and the anchors, with the uses clause the designer keeps; and
// the units reject what a compiler would reject in a user's unit.
#include "zvl_fpc.h"
#include "zvl_testutil.h"
#include "zvl_unitcheck.h"

#include "lmx_autounits.h"
#include "lmx_context.h"
#include "lmx_designedform.h"
#include "lmx_file.h"
#include "lmx_indent.h"
#include "lmx_formcode.h"
#include "lmx_formparser.h"
#include "lmx_widgets.h"
#include "lmx_writer.h"
#include "rtl_classes.h"
#include "zvl_grid.h"
#include "zvl_main.h"
#include "zvl_props.h"
#include "zvl_xvfb.h"

#include "lmx_registrytest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

ZVL_USE_XVFB();

namespace {

namespace fs = std::filesystem;

const fs::path Here = fs::path(__FILE__).parent_path();

::testing::Environment* const Env = ::testing::AddGlobalTestEnvironment(new regtest::RegistryEnvironment);

// Against the generated units and the corpus's own units.
std::string CompileErrors(const std::string& AText)
{
    return zvltest::PascalErrors(AText, {(Here / "corpus/lib").string()});
}

class PascalUnits : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!zvltest::HaveFpc()) GTEST_SKIP() << "fpc is not installed";
        lmx::SetIndentationType(0);
    }

    // Every form of the unit opened and written back, as a save writes it,
    // with the designer's uses clause.
    static std::string OpenAndWrite(const std::string& AText)
    {
        TLMXFile F;
        F.FileText = AText;
        F.Parse();
        std::vector<std::string> Classes;
        for (int H = 0; H < F.BlockCount(); ++H) {
            const TLMXFileBlock* Head = F.Block(H);
            if (Head->MarkerId != "LMX_HEAD_BEGIN") continue;
            const TLMXFileBlock* Body = F.FindBlock("LMX_BODY_BEGIN", Head->FormName);
            if (!Body) continue;
            TLMXFormParser P(Head->FormName, Head->Content, Body->Content);
            auto D = P.BuildFormDesigner();
            for (const auto& W : D->Widgets) Classes.push_back(W->Widget->ClassName());
            F.PutFormBlocks(D->Form->Name(), BuildHeadBlock(*D), BuildBodyBlock(*D));
        }
        return lmx::UpdateAutoUnits(F.JoinBlocks(), Classes);
    }

};

// The class's declaration in the generated units: from its heading to its
// "end;"; empty when no unit declares it.
std::string ClassText(const std::string& AClass)
{
    for (const auto& E : fs::directory_iterator(zvltest::PascalUnitDir())) {
        if (E.path().extension() != ".pas") continue;
        const std::string Text = zvltest::ReadFile(E.path().string());
        const std::size_t At = Text.find("\n  " + AClass + " = class(");
        if (At != std::string::npos) return Text.substr(At, Text.find("\n  end;", At) + 1 - At);
    }
    return {};
}

// Every published property of every class the designer places, with its
// type, read-only where its table has no write access, events assignable.
TEST(PascalUnitsFromTheTables, HoldEveryPublishedPropertyWithItsAccess)
{
    std::vector<const zvl::TClassInfo*> Classes{FormWidgetClass()->WidgetType};
    for (TLMXWidgetClass* C : WidgetClasses())
        if (C != CustomWidgetClass()) Classes.push_back(C->WidgetType);
    int Pairs = 0;
    for (const zvl::TClassInfo* C : Classes) {
        SCOPED_TRACE(C->ClassName());
        const std::string Text = ClassText(C->ClassName());
        ASSERT_FALSE(Text.empty());
        for (const zvl::TPropInfo* P : C->Properties()) {
            ++Pairs;
            if (P->Name() == "Name" || P->Name() == "Tag" || P->Kind() == zvl::TPropKind::Indexed) continue;
            std::string Type = P->TypeName();
            if (P->EnumType() && P->Kind() == zvl::TPropKind::Enumeration) Type = P->EnumType()->TypeName();
            const bool Writes = P->IsWritable() || P->Kind() == zvl::TPropKind::Event;
            const std::string Line = "    property " + P->Name() + ": " + Type + " read F" + P->Name() +
                                     (Writes ? " write F" + P->Name() : "") + ";\n";
            EXPECT_NE(Text.find(Line), std::string::npos) << Line;
        }
    }
    EXPECT_GT(Pairs, 1000);
    EXPECT_NE(ClassText("TzvlHexView").find("= class(TzvlWidget, IzvlHexView)"), std::string::npos);
}

const std::vector<std::string> HandWiredLines = {
    "OnShow := @FormShown;",         "OnChange := @NameChanged;",       "OnKeyPress := @NameKeyPress;",
    "OnMouseDown := @NotesMouseDown;", "OnClick := @OkClicked;",        "btnCancel.OnClick := @CancelClicked;",
    "OnClose := @FormClosing;",      "lblName.OnClick := @NameChanged;"};

TEST_F(PascalUnits, EventHandlersAssignedInAndAfterTheBlocksCompileBeforeAndAfterAWrite)
{
    const std::string Before = zvltest::ReadFile((Here / "corpus/events_assigned.pas").string());
    ASSERT_FALSE(Before.empty());
    EXPECT_EQ(CompileErrors(Before), "");
    const std::string After = OpenAndWrite(Before);
    EXPECT_EQ(CompileErrors(After), "") << After;
    EXPECT_EQ(zvltest::UnitCheckReport(Before, After, HandWiredLines), "");
}

// The units reject what a compiler given the real toolkit would reject, so
// a compile check fails where a user's build would.
TEST_F(PascalUnits, AUnitTheToolkitWouldRejectFailsToCompile)
{
    const std::string Unit = zvltest::ReadFile((Here / "corpus/events_assigned.pas").string());
    ASSERT_EQ(CompileErrors(Unit), "");
    struct TCase {
        const char* What;
        const char* From;
        const char* To;
        const char* Error;
    };
    const TCase Cases[] = {
        {"the uses clause lacks the unit of a widget class", "zvl_checkbox, zvl_button\n", "zvl_checkbox\n",
         "Identifier not found \"TzvlButton\""},
        {"the uses clause lacks the form's unit", "  zvl_form, zvl_label,", "  zvl_label,",
         "Identifier not found \"TzvlForm\""},
        {"a read-only property written", "    OnMouseDown := @NotesMouseDown;\n",
         "    OnMouseDown := @NotesMouseDown;\n    Lines := nil;\n", "No member is provided to access property"},
        {"a handler of the wrong kind", "OnClick := @OkClicked;", "OnClick := @NameKeyPress;", "Incompatible type"},
        {"a property of another class", "    Text := 'OK';\n", "    Text := 'OK';\n    Checked := True;\n",
         "Identifier not found \"Checked\""},
        {"an enumeration value of another type", "    Text := 'OK';\n", "    Text := 'OK';\n    ModalResult := mbLeft;\n",
         "Incompatible type"},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.What);
        const std::size_t At = Unit.find(C.From);
        ASSERT_NE(At, std::string::npos) << C.From;
        std::string Changed = Unit;
        Changed.replace(At, std::string(C.From).size(), C.To);
        const std::string Errors = CompileErrors(Changed);
        EXPECT_NE(Errors.find(C.Error), std::string::npos) << Errors;
    }
}

// Each property the inspector offers for the widget moved away from its
// default, as far as the widget takes the value.
void MoveAwayFromDefaults(TzvlWidget* AWidget, TLMXWidgetClass* AClass, TzvlWidget* AHexView)
{
    for (int I = 0; I < AClass->PropertyCount(); ++I) {
        const std::string& Name = AClass->GetProperty(I)->Name;
        const zvl::TPropInfo* Info = zvl::GetPropInfo(AWidget, Name);
        ASSERT_NE(Info, nullptr) << Name;
        try {
            switch (Info->Kind()) {
            case zvl::TPropKind::Enumeration:
                Info->SetOrd(AWidget, (Info->GetOrd(AWidget) + 1) % Info->EnumType()->Count());
                break;
            case zvl::TPropKind::Boolean: Info->SetOrd(AWidget, Info->GetOrd(AWidget) ? 0 : 1); break;
            case zvl::TPropKind::Integer:
                Info->SetOrd(AWidget, Info->TypeName() == "TzvlColor" ? 0x00123456 : Info->GetOrd(AWidget) + 2);
                break;
            case zvl::TPropKind::Float: Info->SetFloat(AWidget, 2.5L); break;
            case zvl::TPropKind::String:
                Info->SetStr(AWidget, Name.find("Font") != std::string::npos ? "Sans-9:bold" : "it's");
                break;
            case zvl::TPropKind::Class:
                if (auto* L = dynamic_cast<TStrings*>(Info->GetObject(AWidget))) L->Add("one");
                break;
            case zvl::TPropKind::Interface:
                if (AHexView) Info->SetObject(AWidget, AHexView);
                break;
            case zvl::TPropKind::Indexed:
                if (auto* G = dynamic_cast<TzvlStringGrid*>(AWidget))
                    G->AddColumn("Name", 60, taCenter, clGridDefaultColor, clGridDefaultColor);
                break;
            default: break;
            }
        } catch (const EPropertyError&) {
            // A value the widget refuses is one the inspector cannot give either.
        }
    }
}

const std::string FormText =
    "  Name := 'AllForm';\n  SetPosition(10, 10, 800, 600);\n  WindowTitle := 'All';\n  Sizeable := False;\n"
    "  FullScreen := True;\n  Enabled := False;\n  MinWidth := 100;\n  MaxWidth := 900;\n  MinHeight := 80;\n"
    "  MaxHeight := 700;\n  WindowPosition := wpScreenCenter;\n  Tag := 4;\n  Hint := 'form';\n"
    "  ShowHint := False;\n  Visible := False;\n  Focusable := False;\n\n";

// The unit the designer writes for a form holding one widget of each of
// AClasses (a tab sheet on the page control before it), with every
// property, extra and anchor moved away from its default.
std::string DesignedUnit(const std::vector<TLMXWidgetClass*>& AClasses)
{
    std::string Body = FormText, PageControl;
    int N = 0;
    for (TLMXWidgetClass* C : AClasses) {
        const std::string Class = C->WidgetType->ClassName();
        const std::string Name = "W" + std::to_string(++N);
        if (Class == "TzvlPageControl") PageControl = Name;
        const std::string Parent = Class == "TzvlTabSheet" && !PageControl.empty() ? PageControl : "self";
        Body += "  " + Name + " := " + Class + ".Create(" + Parent + ");\n  with " + Name + " do\n  begin\n    Name := '" +
                Name + "';\n    SetPosition(4, 4, 60, 20);\n    Anchors := [anRight,anBottom];\n"
                       "    Visible := False;\n    ShowHint := False;\n    Hint := 'h';\n    Focusable := False;\n"
                       "    Tag := 7;\n  end;\n\n";
    }
    TLMXFormParser P("AllForm", "", Body);
    auto D = P.BuildFormDesigner();
    EXPECT_EQ(static_cast<int>(D->Widgets.size()), N);
    TzvlWidget* HexView = nullptr;
    for (const auto& W : D->Widgets)
        if (W->Widget->ClassName() == "TzvlHexView") HexView = W->Widget.Get();
    MoveAwayFromDefaults(D->Form.Get(), FormWidgetClass(), HexView);
    std::vector<std::string> Classes;
    for (const auto& W : D->Widgets) {
        MoveAwayFromDefaults(W->Widget.Get(), W->WidgetClass, HexView);
        Classes.push_back(W->Widget->ClassName());
    }
    TLMXFile F;
    F.FileText = "unit allprops;\n\n{$mode objfpc}{$H+}\n\ninterface\n\nuses\n  SysUtils, Classes, zvl_base, zvl_main;\n\n"
                 "type\n  TAllForm = class(TzvlForm)\n  private\n    {@LMX_HEAD_BEGIN: AllForm}\n"
                 "    {@LMX_HEAD_END: AllForm}\n  public\n    procedure AfterCreate; override;\n  end;\n\n"
                 "implementation\n\nprocedure TAllForm.AfterCreate;\nbegin\n  {@LMX_BODY_BEGIN: AllForm}\n"
                 "  {@LMX_BODY_END: AllForm}\nend;\n\nend.\n";
    F.Parse();
    F.PutFormBlocks("AllForm", BuildHeadBlock(*D), BuildBodyBlock(*D));
    return lmx::UpdateAutoUnits(F.JoinBlocks(), Classes);
}

// Every palette class, all on one form and each alone on its own (where
// its uses clause holds its unit only): the unit the designer writes
// compiles.
TEST_F(PascalUnits, EveryPropertyTheDesignerWritesCompilesWithItsUsesClause)
{
    std::vector<TLMXWidgetClass*> All;
    for (TLMXWidgetClass* C : WidgetClasses())
        if (C != CustomWidgetClass()) All.push_back(C);
    {
        const std::string Unit = DesignedUnit(All);
        EXPECT_EQ(CompileErrors(Unit), "") << Unit;
    }
    TLMXWidgetClass* PageControl = lmx::FindWidgetClass("TzvlPageControl");
    for (TLMXWidgetClass* C : All) {
        SCOPED_TRACE(C->WidgetType->ClassName());
        std::vector<TLMXWidgetClass*> One{C};
        if (C->WidgetType->ClassName() == "TzvlTabSheet") One.insert(One.begin(), PageControl);
        const std::string Unit = DesignedUnit(One);
        EXPECT_EQ(CompileErrors(Unit), "") << Unit;
    }
}

} // namespace
