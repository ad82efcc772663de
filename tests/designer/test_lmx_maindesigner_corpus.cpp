// Every unit of the corpora opened and saved through the controller with no
// edit comes back byte for byte, hand-written or not; an edited form is
// written in the designer's spelling and keeps every line outside the blocks.
#include "zvl_fpc.h"
#include "zvl_unitcheck.h"
#include "lmx_autounits.h"
#include "lmx_controllertest.h"
#include "lmx_skeletons.h"

LMX_USE_CONTROLLER_APP();

namespace {

using namespace ctest;

const fs::path Here = fs::path(__FILE__).parent_path();

std::vector<fs::path> CorpusUnits()
{
    std::vector<fs::path> Units;
    for (const char* Folder : {"corpus", "formcode"}) {
        if (!fs::exists(Here / Folder)) continue;
        for (const auto& E : fs::directory_iterator(Here / Folder))
            if (E.path().extension() == ".pas") Units.push_back(E.path());
    }
    std::sort(Units.begin(), Units.end());
    return Units;
}

using CorpusRoundTrip = ControllerTest;

TEST_F(CorpusRoundTrip, OpenAndSaveWithoutEditsGivesTheSameBytes)
{
    const std::vector<fs::path> Units = CorpusUnits();
    ASSERT_GE(Units.size(), 10u);
    for (const fs::path& Source : Units) {
        SCOPED_TRACE(Source.filename().string());
        const fs::path U = Dir / Source.filename();
        fs::copy_file(Source, U, fs::copy_options::overwrite_existing);
        const std::string Original = ReadFile(U);
        Open(U);
        Save();
        EXPECT_EQ(ReadFile(U), Original);
        Open(U);
        Save();
        EXPECT_EQ(ReadFile(U), Original) << "a second open and save changed the unit";
    }
}

// What fpc cannot compile as it stands: bytes damaged on purpose, a header
// comment whose inner brace objfpc's nesting never closes, a unit name
// outside ASCII.
bool FpcCompilesAsItStands(const fs::path& AUnit)
{
    for (const char* Name : {"damaged_bytes.pas", "parser_tricky_text.pas", "utf8_texts.pas"})
        if (AUnit.filename() == Name) return false;
    return true;
}

// Each unit compiles as read; saved unedited with the designer's uses
// clause it comes back byte for byte; saved after an edit of every form it
// keeps every line outside the blocks and still compiles, event handlers
// assigned in and after the blocks included.
TEST_F(CorpusRoundTrip, EveryUnitCompilesAsReadAndAsTheDesignerWritesItAfterAnEdit)
{
    if (!zvltest::HaveFpc()) GTEST_SKIP() << "fpc is not installed";
    const std::string Lib = (Here / "corpus/lib").string();
    struct TRestore {
        std::function<std::string(const std::string&)> Old = lmx::Context().UpdateAutoUnits;
        ~TRestore() { lmx::Context().UpdateAutoUnits = Old; }
    } Restore;
    lmx::InstallAutoUnits();
    Window.AutoUnits = true;
    for (const fs::path& Source : CorpusUnits()) {
        SCOPED_TRACE(Source.filename().string());
        const fs::path U = Dir / Source.filename();
        fs::copy_file(Source, U, fs::copy_options::overwrite_existing);
        const std::string Original = ReadFile(U);
        const bool Compiles = FpcCompilesAsItStands(Source);
        if (Compiles) { EXPECT_EQ(zvltest::PascalErrors(Original, {Lib}), ""); }
        Open(U);
        Save();
        EXPECT_EQ(ReadFile(U), Original);
        if (Original.find("{@LMX_HEAD_BEGIN") == std::string::npos) continue;
        for (int I = 0; I < MD->FormDesignerCount(); ++I) {
            TFormDesigner* FD = MD->GetFormDesigner(I);
            if (FD->Widgets.empty()) FD->Form->SetPosition(FD->Form->Left() + 1, FD->Form->Top(), FD->Form->Width(), FD->Form->Height());
            else if (TzvlWidget* W = FD->Widgets.front()->Widget.Get()) W->SetPosition(W->Left() + 1, W->Top(), W->Width(), W->Height());
        }
        Save();
        const std::string Saved = ReadFile(U);
        EXPECT_NE(Saved, Original);
        EXPECT_EQ(zvltest::UnitCheckReport(Original, Saved), "");
        if (Compiles) { EXPECT_EQ(zvltest::PascalErrors(Saved, {Lib}), "") << Saved; }
    }
}

// Two forms in a hand's spelling: lower-case keywords, odd spacing, the
// properties the designer always writes left out.
const char* const TwoForms = R"(unit twoforms;

{$mode objfpc}{$H+}

interface

uses
  Classes, zvl_main, zvl_form, zvl_button;

type
  TFormA = class(TzvlForm)
  private
    {@LMX_HEAD_BEGIN: FormA}
    btnA :  TzvlButton;
    {@LMX_HEAD_END: FormA}
  public
    procedure AfterCreate; override;
  end;

  TFormB = class(TzvlForm)
  private
    {@LMX_HEAD_BEGIN: FormB}
    btnB: TzvlButton;   // the only one
    {@LMX_HEAD_END: FormB}
  public
    procedure AfterCreate; override;
  end;

implementation

procedure TFormA.AfterCreate;
begin
  {@LMX_BODY_BEGIN: FormA}
  name:='FormA';
  SETPOSITION(10,10 , 200,100);
  WindowTitle := 'A';
  btnA := TzvlButton.Create(SELF);
  WITH btnA DO BEGIN
    Name := 'btnA';
    SetPosition( 8, 8, 80, 24 );
    text := 'Go';
  END;
  {@LMX_BODY_END: FormA}
end;

procedure TFormB.AfterCreate;
begin
  {@LMX_BODY_BEGIN: FormB}
  Name := 'FormB';
  setposition(20, 20, 200, 100);
  btnB := TzvlButton.Create(self);
  with btnB do
  begin
    Name := 'btnB';
    SetPosition(8,8,80,24);
  end;
  {@LMX_BODY_END: FormB}
end;

end.
)";

std::string BlockText(const std::string& AUnit, const std::string& AMarker, const std::string& AForm)
{
    TLMXFile M;
    M.FileText = AUnit;
    M.Parse();
    const TLMXFileBlock* B = M.FindBlock(AMarker, AForm);
    return B ? B->Content : "<no block>";
}

TzvlWidget* WidgetOf(TMainDesigner& AMD, const std::string& AName)
{
    for (int I = 0; I < AMD.FormDesignerCount(); ++I)
        if (TzvlWidget* W = AMD.GetFormDesigner(I)->WidgetNamed(AName)) return W;
    return nullptr;
}

// Only the half of the form that changed is written in the designer's
// spelling; the rest of the unit stays as it was read, and an edit taken
// back leaves the unit byte for byte as it was.
TEST_F(CorpusRoundTrip, OnlyTheEditedHalfOfAFormIsWrittenAfresh)
{
    const fs::path U = Dir / "twoforms.pas";
    WriteFile(U, TwoForms);
    Open(U);
    TzvlWidget* A = WidgetOf(*MD, "btnA");
    ASSERT_NE(A, nullptr);
    A->SetPosition(16, 8, 80, 24);
    Save();
    const std::string Saved = ReadFile(U);
    EXPECT_EQ(BlockText(Saved, "LMX_HEAD_BEGIN", "FormA"), BlockText(TwoForms, "LMX_HEAD_BEGIN", "FormA"));
    EXPECT_EQ(BlockText(Saved, "LMX_HEAD_BEGIN", "FormB"), BlockText(TwoForms, "LMX_HEAD_BEGIN", "FormB"));
    EXPECT_EQ(BlockText(Saved, "LMX_BODY_BEGIN", "FormB"), BlockText(TwoForms, "LMX_BODY_BEGIN", "FormB"));
    const std::string BodyA = BlockText(Saved, "LMX_BODY_BEGIN", "FormA");
    EXPECT_NE(BodyA.find("  Name := 'FormA';\n  SetPosition(10, 10, 200, 100);\n"), std::string::npos) << BodyA;
    EXPECT_NE(BodyA.find("    SetPosition(16, 8, 80, 24);\n"), std::string::npos) << BodyA;
    EXPECT_EQ(BodyA.find("ParentShowHint"), std::string::npos) << "no design-time state\n" << BodyA;

    // Every line outside the blocks is still there.
    EXPECT_EQ(zvltest::UnitCheckReport(TwoForms, Saved), "");

    A->SetPosition(8, 8, 80, 24);
    Save();
    EXPECT_EQ(ReadFile(U), TwoForms);

    // The designer's own spelling reads back to itself.
    WriteFile(U, Saved);
    Open(U);
    Save();
    EXPECT_EQ(ReadFile(U), Saved);
}

// Save As New puts an unedited form into the new file as it was read, in
// that file's line feeds, and the new file's next save gives it back byte
// for byte; an edited half is written in the designer's spelling.
TEST_F(CorpusRoundTrip, AnUneditedFormGoesIntoANewFileAsItWasRead)
{
    lmx::InstallSkeletons();
    std::string Crlf;
    for (const char C : std::string(TwoForms)) Crlf += C == '\n' ? std::string("\r\n") : std::string(1, C);
    const struct {
        const char* Name;
        std::string Unit;
    } Units[] = {{"twoforms.pas", TwoForms}, {"crlf.pas", Crlf}};
    int Made = 0;
    for (const auto& U : Units) {
        for (std::int64_t Tag : {scSaveAsNewProgram, scSaveAsNewUnit, scSaveAsNewLibrary, scSaveAsNewJavaLibrary}) {
            SCOPED_TRACE(std::string(U.Name) + " " + std::to_string(Tag));
            WriteFile(Dir / U.Name, U.Unit);
            Open(Dir / U.Name);
            const fs::path New = Dir / ("made" + std::to_string(++Made) + ".pas");
            MD->ConfirmOverwrite = true;
            Dialogs.Files = {New.string()};
            Save(Tag);
            const std::string Written = ReadFile(New);
            EXPECT_EQ(Written.find('\r'), std::string::npos);
            for (const char* Form : {"FormA", "FormB"})
                for (const char* Marker : {"LMX_HEAD_BEGIN", "LMX_BODY_BEGIN"})
                    EXPECT_EQ(BlockText(Written, Marker, Form), BlockText(TwoForms, Marker, Form)) << Form << Marker;
            Save();
            EXPECT_EQ(ReadFile(New), Written) << "the new file's own save changed it";
        }
    }
    // An edit still reaches the new file.
    WidgetOf(*MD, "btnA")->SetPosition(16, 8, 80, 24);
    MD->ConfirmOverwrite = true;
    Dialogs.Files = {(Dir / "edited.pas").string()};
    Save(scSaveAsNewUnit);
    const std::string Edited = ReadFile(Dir / "edited.pas");
    EXPECT_NE(BlockText(Edited, "LMX_BODY_BEGIN", "FormA").find("    SetPosition(16, 8, 80, 24);\n"), std::string::npos);
    EXPECT_EQ(BlockText(Edited, "LMX_BODY_BEGIN", "FormB"), BlockText(TwoForms, "LMX_BODY_BEGIN", "FormB"));
}

} // namespace
