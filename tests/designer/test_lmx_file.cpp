// The block model: reading markers, replacing one form's blocks, placing new
// forms, and never changing a byte outside the blocks.
#include "lmx_blocks_util.h"
#include "rtl_exceptions.h"
#include "zvl_testutil.h"

#include <gtest/gtest.h>

namespace {

using lmxtest::Reassemble;
using lmxtest::Summary;

// A literal with its embedded NUL bytes.
template <std::size_t N>
std::string S(const char (&Text)[N])
{
    return std::string(Text, N - 1);
}

// Replaces every Placeholder in Text with With.
std::string Fill(std::string Text, const std::string& Placeholder, const std::string& With)
{
    for (std::size_t P = Text.find(Placeholder); P != std::string::npos;
         P = Text.find(Placeholder, P + With.size()))
        Text.replace(P, Placeholder.size(), With);
    return Text;
}

class LMXFileTest : public ::testing::Test {
protected:
    void SetUp() override { F = New<TLMXFile>(); }
    void TearDown() override { Free(F); }
    void Load(const std::string& Text)
    {
        F->FileText = Text;
        F->Parse();
    }
    TLMXFile* F = nullptr;
};

struct TMarkerCase {
    std::string Text;
    std::string Blocks; // Summary after Parse
    std::string Parsed; // ParsedText
    std::string Joined; // JoinBlocks with nothing put; the text itself when empty
};

TEST_F(LMXFileTest, ParseCutsMarkersAndJoinPutsThemBack)
{
    const std::string LongName(1500, 'n');
    // Head and body markers naming no form: plain text, begin and end alike.
    const std::string NoForm[] = {
        "{@LMX_HEAD_BEGIN: }x{@LMX_HEAD_END: }{@LMX_BODY_BEGIN: }y{@LMX_BODY_END: }",
        "{@LMX_HEAD_BEGIN: Form 1}x{@LMX_HEAD_END: Form 1}",
        "{@LMX_BODY_BEGIN:  F}x{@LMX_BODY_END:  F}",
        "{@LMX_BODY_BEGIN: 1F}x{@LMX_BODY_END: 1F}",
        "{@LMX_BODY_END: }",
        S("{@LMX_BODY_BEGIN: F\0}x{@LMX_BODY_END: F\0}"),
        "{@LMX_HEAD_BEGIN: " + LongName + "}{@LMX_HEAD_END: " + LongName + "}",
    };
    const TMarkerCase Cases[] = {
        {"a{@LMX_HEAD_BEGIN: F}\n  x\n    {@LMX_HEAD_END: F}b", "H:F", "ab", ""},
        {"\r\n{@LMX_BODY_BEGIN: F}\r\n  a;\r\n  {@LMX_BODY_END: F}\r\n", "B:F", "\r\n\r\n", ""},
        // Typed by hand without the blank: the name keeps its first letter,
        // the pair is found in either spelling, and both markers stay as typed.
        {"{@LMX_BODY_BEGIN:F}x{@LMX_BODY_END: F}", "B:F", "", ""},
        {"a{@LMX_BODY_BEGIN:Form1}\n  x;\n  {@LMX_BODY_END:Form1}b", "B:Form1", "ab", ""},
        {"{@LMX_HEAD_BEGIN: F}x{@LMX_HEAD_END:F}", "H:F", "", ""},
        {"a{@LMX_BODY_END:Form1}b", "LMX_BODY_END:Form1", "ab", ""},
        // Only one blank is skipped and the name is not trimmed.
        {"{@LMX_SOMETHING:  x }", "LMX_SOMETHING: x ", "", ""},
        {"a{@LMX_SOMETHING: x}b", "LMX_SOMETHING:x", "ab", ""},
        // A lower-case letter ends the ID; other markers are rebuilt.
        {"{@LMX_HEADx}", "LMX_HEAD:x", "", "{@LMX_HEAD: x}"},
        {"{@LMX_NEWFORM_DECL }", "D", "", "{@LMX_NEWFORM_DECL:  }"},
        {"{@LMX_FOO:}", "LMX_FOO:", "", "{@LMX_FOO}"},
        {"{@LMX_NEWFORM_DECL}\n{@LMX_NEWFORM_IMPL}", "D I", "\n", ""},
        // A begin marker whose end is missing stays as text.
        {"x{@LMX_HEAD_BEGIN: F}\n  y: T;\n", "", "x{@LMX_HEAD_BEGIN: F}\n  y: T;\n", ""},
        {"{@LMX_HEAD_BEGIN: Form1}x{@LMX_HEAD_END: form1}", "LMX_HEAD_END:form1",
         "{@LMX_HEAD_BEGIN: Form1}x", ""},
        // No closing brace: plain text, here and at the very end of the text.
        {"x{@LMX_HEAD_BEGIN: F\ny{@LMX_HEAD_END: F}", "", "x{@LMX_HEAD_BEGIN: F\ny{@LMX_HEAD_END: F}", ""},
        {"end.\n{@LMX_", "", "end.\n{@LMX_", ""},
        {"{@LMX_HEAD_BEGIN: a{@LMX_FOO}z", "", "{@LMX_HEAD_BEGIN: a{@LMX_FOO}z", ""},
        // Nested and interleaved markers: the first end marker closes.
        {"{@LMX_HEAD_BEGIN: A}1{@LMX_HEAD_BEGIN: A}2{@LMX_HEAD_END: A}3{@LMX_HEAD_END: A}",
         "H:A LMX_HEAD_END:A", "3", ""},
        {"{@LMX_HEAD_BEGIN: A}{@LMX_BODY_BEGIN: A}{@LMX_HEAD_END: A}{@LMX_BODY_END: A}",
         "H:A LMX_BODY_END:A", "", ""},
        {S("\0{@LMX_HEAD_BEGIN: F}\xff\0{@LMX_HEAD_END: F}\xc3("), "H:F", S("\0\xc3("), ""},
        {"", "", "", ""},
    };
    for (const TMarkerCase& C : Cases) {
        SCOPED_TRACE(C.Text.substr(0, 80));
        F->FileText = C.Text;
        const int Count = F->Parse();
        EXPECT_EQ(Count, F->BlockCount());
        EXPECT_EQ(Summary(*F), C.Blocks);
        EXPECT_EQ(F->ParsedText, C.Parsed);
        EXPECT_EQ(Reassemble(*F), C.Text);
        EXPECT_EQ(F->JoinBlocks(), C.Joined.empty() ? C.Text : C.Joined);
    }
    for (const std::string& T : NoForm) {
        SCOPED_TRACE(T.substr(0, 80));
        F->FileText = T;
        EXPECT_EQ(F->Parse(), 0);
        EXPECT_EQ(F->ParsedText, T);
        EXPECT_EQ(F->JoinBlocks(), T);
    }
}

TEST_F(LMXFileTest, BlockLookup)
{
    Load("{@LMX_HEAD_BEGIN: Form1}a{@LMX_HEAD_END: Form1}{@LMX_BODY_BEGIN: Form1}b{@LMX_BODY_END: Form1}");
    EXPECT_EQ(F->FindBlock("LMX_HEAD_BEGIN", "FORM1"), F->Block(0));
    EXPECT_EQ(F->FindBlock("LMX_BODY_BEGIN", "form1"), F->Block(1));
    EXPECT_EQ(F->FindBlock("lmx_head_begin", "Form1"), nullptr);
    EXPECT_EQ(F->Block(-1), nullptr);
    EXPECT_EQ(F->Block(2), nullptr);
    F->QueueDeclaration("X", "");
    F->ClearBlocks();
    EXPECT_EQ(F->BlockCount(), 0);
    EXPECT_TRUE(F->PendingDeclarations.empty());
}

// Three forms; only the second is regenerated. The first one's blocks are
// laid out by hand and must not be re-laid.
const char* const ThreeForms =
    "type\n"
    "  TForm1 = class(TzvlForm)\n"
    "    {@LMX_HEAD_BEGIN: Form1}  a: TA;{@LMX_HEAD_END: Form1}\n"
    "  end;\n"
    "  TForm2 = class(TzvlForm)\n"
    "    {@LMX_HEAD_BEGIN: Form2}\n"
    "    old: TOld;\n"
    "    {@LMX_HEAD_END: Form2}\n"
    "  end;\n"
    "  TForm3 = class(TzvlForm)\n"
    "    {@LMX_HEAD_BEGIN: Form3}\r\n    c: TC;\r\n    {@LMX_HEAD_END: Form3}\n"
    "  end;\n"
    "{@LMX_NEWFORM_DECL}\n"
    "implementation\n"
    "{@LMX_NEWFORM_IMPL}\n"
    "procedure TForm1.AfterCreate;\nbegin\n  {@LMX_BODY_BEGIN: Form1}{@LMX_BODY_END: Form1}\nend;\n"
    "procedure TForm2.AfterCreate;\nbegin\n  {@LMX_BODY_BEGIN: Form2}\n  Old;\n  {@LMX_BODY_END: Form2}\nend;\n"
    "procedure TForm3.AfterCreate;\nbegin\n{@LMX_BODY_BEGIN: Form3}\r\n  C;\r\n{@LMX_BODY_END: Form3}\nend;\n"
    "end.\n";

TEST_F(LMXFileTest, PutFormBlocksReplacesOnlyThatForm)
{
    Load(ThreeForms);
    F->PutFormBlocks("Form2", "    btnOk: TzvlButton;\n", "  Name := 'Form2';\n\n");
    EXPECT_TRUE(F->PendingDeclarations.empty());
    EXPECT_TRUE(F->PendingImplementations.empty());
    const std::string Want = Fill(Fill(ThreeForms,
        "{@LMX_HEAD_BEGIN: Form2}\n    old: TOld;\n    {@LMX_HEAD_END: Form2}",
        "{@LMX_HEAD_BEGIN: Form2}\n    btnOk: TzvlButton;\n    {@LMX_HEAD_END: Form2}"),
        "{@LMX_BODY_BEGIN: Form2}\n  Old;\n  {@LMX_BODY_END: Form2}",
        "{@LMX_BODY_BEGIN: Form2}\n  Name := 'Form2';\n\n  {@LMX_BODY_END: Form2}");
    const std::string Saved = F->JoinBlocks();
    EXPECT_EQ(Saved, Want);
    EXPECT_EQ(F->JoinBlocks(), Saved);

    // Saving again and again gives the same text: nothing grows.
    for (int Round = 0; Round < 3; ++Round) {
        Load(Saved);
        F->PutFormBlocks("Form2", "    btnOk: TzvlButton;\n", "  Name := 'Form2';\n\n");
        EXPECT_EQ(F->JoinBlocks(), Saved);
    }
}

// A pair typed without the blanks is one form: written back as typed until
// the form changes, then both markers in the designer's spelling.
TEST_F(LMXFileTest, AHandTypedPairIsRewrittenWholeOrNotAtAll)
{
    const std::string Typed = "{@LMX_HEAD_BEGIN:Form1}\n  a: TA;\n{@LMX_HEAD_END:Form1}\n"
                              "{@LMX_BODY_BEGIN:Form1}\n  A;\n{@LMX_BODY_END:Form1}\n";
    Load(Typed);
    EXPECT_EQ(Summary(*F), "H:Form1 B:Form1");
    EXPECT_EQ(F->JoinBlocks(), Typed);
    F->PutFormBlocks("Form1", "h\n", "b\n");
    EXPECT_TRUE(F->PendingDeclarations.empty());
    EXPECT_EQ(F->JoinBlocks(), "{@LMX_HEAD_BEGIN: Form1}\nh\n    {@LMX_HEAD_END: Form1}\n"
                               "{@LMX_BODY_BEGIN: Form1}\nb\n  {@LMX_BODY_END: Form1}\n");
    EXPECT_TRUE(F->RestoreFormBlock("Form1", false, "\n  a: TA;\n"));
    EXPECT_TRUE(F->RestoreFormBlock("Form1", true, "\n  A;\n"));
    EXPECT_EQ(F->JoinBlocks(), Typed);
}

// What is generated follows the line ending most of the unit's lines have.
TEST_F(LMXFileTest, GeneratedTextTakesTheUnitsLineEnding)
{
    struct TCase {
        const char* What;
        std::string Break;   // between the unit's lines
        std::string Ending;  // LineEnding()
    };
    for (const TCase& C : {TCase{"LF", "\n", "\n"}, TCase{"CR LF", "\r\n", "\r\n"}}) {
        SCOPED_TRACE(C.What);
        Load(Fill(Fill(ThreeForms, "\r\n", "\n"), "\n", C.Break));
        EXPECT_EQ(F->LineEnding(), C.Ending);
        F->PutFormBlocks("Form2", "    btnOk: TzvlButton;\n", "  Name := 'Form2';\n\n");
        F->QueueImplementation("Form9", "  Name := 'Form9';\n");
        const std::string Saved = F->JoinBlocks();
        EXPECT_NE(Saved.find("{@LMX_BODY_BEGIN: Form2}" + C.Break + "  Name := 'Form2';" + C.Break + C.Break),
                  std::string::npos);
        EXPECT_NE(Saved.find("procedure TForm9.AfterCreate;" + C.Break), std::string::npos);
        EXPECT_EQ(Fill(Saved, "\r\n", "\n").find('\r'), std::string::npos) << "no other line ending";
        if (C.Break == "\r\n") {
            for (std::size_t I = 0; I < Saved.size(); ++I)
                if (Saved[I] == '\n') { ASSERT_EQ(Saved[I - 1], '\r') << I; }
        }
    }
    F->FileText = "a\r\nb\r\nc\nd\r\n";
    EXPECT_EQ(F->LineEnding(), "\r\n") << "the most lines";
    F->FileText = "a\r\nb\nc\n";
    EXPECT_EQ(F->LineEnding(), "\n");
    F->FileText = "";
    EXPECT_EQ(F->LineEnding(), "\n");
}

TEST_F(LMXFileTest, RenamedFormLeavesItsOldBlocksAsTheyWere)
{
    Load(ThreeForms);
    F->PutFormBlocks("Form2b", "", "");
    const std::string Saved = F->JoinBlocks();
    // The old blocks are untouched and the renamed form is added as new.
    EXPECT_EQ(Fill(Fill(Saved, F->PendingDeclarations, ""), F->PendingImplementations, ""), ThreeForms);
    EXPECT_NE(Saved.find(F->PendingDeclarations + "{@LMX_NEWFORM_DECL}"), std::string::npos);
    EXPECT_NE(Saved.find("{@LMX_NEWFORM_IMPL}" + F->PendingImplementations), std::string::npos);
    for (int Round = 0; Round < 2; ++Round) {
        Load(Saved);
        F->PutFormBlocks("Form2b", "", "");
        EXPECT_EQ(F->JoinBlocks(), Saved);
    }
}

TEST_F(LMXFileTest, CaseOnlyMatchesNeverTakeAnotherFormsBlocks)
{
    // An unpaired head block FORM1 before the opened form Form1.
    Load("{@LMX_HEAD_BEGIN: FORM1}\n  x: T;\n{@LMX_HEAD_END: FORM1}\n"
         "{@LMX_HEAD_BEGIN: Form1}{@LMX_HEAD_END: Form1}{@LMX_BODY_BEGIN: Form1}{@LMX_BODY_END: Form1}\n"
         "{@LMX_NEWFORM_DECL}{@LMX_NEWFORM_IMPL}");
    F->PutFormBlocks("Form1", "h\n", "b\n");
    EXPECT_FALSE(F->Block(0)->Replaced());
    EXPECT_TRUE(F->Block(1)->Replaced());
    EXPECT_TRUE(F->Block(2)->Replaced());

    // A new form form1 meets only an unpaired spelling: it is added as new.
    Load("{@LMX_HEAD_BEGIN: FORM1}\n  x: T;\n{@LMX_HEAD_END: FORM1}\n{@LMX_NEWFORM_DECL}{@LMX_NEWFORM_IMPL}");
    F->PutFormBlocks("form1", "h\n", "b\n");
    EXPECT_FALSE(F->Block(0)->Replaced());
    EXPECT_NE(F->PendingDeclarations.find("Tform1 = class"), std::string::npos);
    EXPECT_NE(F->JoinBlocks().find("{@LMX_HEAD_BEGIN: FORM1}\n  x: T;\n{@LMX_HEAD_END: FORM1}"), std::string::npos);

    // An opened form whose name changed only in case keeps its blocks.
    Load("{@LMX_HEAD_BEGIN: Form1}{@LMX_HEAD_END: Form1}{@LMX_BODY_BEGIN: Form1}{@LMX_BODY_END: Form1}");
    F->PutFormBlocks("FORM1", "h\n", "b\n");
    EXPECT_TRUE(F->PendingDeclarations.empty());
    EXPECT_TRUE(F->PendingImplementations.empty());
    EXPECT_EQ(F->JoinBlocks(), "{@LMX_HEAD_BEGIN: Form1}\nh\n    {@LMX_HEAD_END: Form1}"
                               "{@LMX_BODY_BEGIN: Form1}\nb\n  {@LMX_BODY_END: Form1}");
}

TEST_F(LMXFileTest, HalfAFormGetsTheOtherHalfAsNew)
{
    Load("{@LMX_HEAD_BEGIN: F}{@LMX_HEAD_END: F}\n{@LMX_NEWFORM_DECL}\n{@LMX_NEWFORM_IMPL}\n");
    F->PutFormBlocks("F", "h\n", "b\n");
    EXPECT_TRUE(F->Block(0)->Replaced());
    EXPECT_TRUE(F->PendingDeclarations.empty());
    EXPECT_NE(F->PendingImplementations.find("procedure TF.AfterCreate;"), std::string::npos);
}

struct TNewFormCase {
    int IndentationType;
    bool UseCodeRegions;
    std::string Declaration;
    std::string Implementation;
};

TEST_F(LMXFileTest, NewFormsAreWrittenAtTheirMarkers)
{
    const TNewFormCase Cases[] = {
        {0, true,
         "  TForm2 = class(TzvlForm)\n  private\n    {@LMX_HEAD_BEGIN: Form2}\n    b: TB;\n"
         "    {@LMX_HEAD_END: Form2}\n  public\n    procedure AfterCreate; override;\n  end;\n\n",
         "\n\nprocedure TForm2.AfterCreate;\nbegin\n  {%region 'Auto-generated GUI code' -fold}\n"
         "  {@LMX_BODY_BEGIN: Form2}\n  X;\n  {@LMX_BODY_END: Form2}\n  {%endregion}\nend;\n"},
        {1, false,
         "\tTForm2 = class(TzvlForm)\n\tprivate\n\t\t{@LMX_HEAD_BEGIN: Form2}\n    b: TB;\n"
         "\t\t{@LMX_HEAD_END: Form2}\n\tpublic\n\t\tprocedure AfterCreate; override;\n\tend;\n\n",
         "\n\nprocedure TForm2.AfterCreate;\nbegin\n"
         "\t{@LMX_BODY_BEGIN: Form2}\n  X;\n\t{@LMX_BODY_END: Form2}\nend;\n"},
    };
    for (const TNewFormCase& C : Cases) {
        SCOPED_TRACE(C.IndentationType);
        lmxtest::TSettingsScope Settings(C.IndentationType, C.UseCodeRegions);
        Load("type\n{@LMX_NEWFORM_DECL}\nimplementation\n{@LMX_NEWFORM_IMPL}\nend.\n");
        F->PutFormBlocks("Form2", "    b: TB;\n", "  X;\n");
        EXPECT_EQ(F->PendingDeclarations, C.Declaration);
        EXPECT_EQ(F->PendingImplementations, C.Implementation);
        EXPECT_EQ(F->JoinBlocks(), "type\n" + C.Declaration + "{@LMX_NEWFORM_DECL}\nimplementation\n"
                                   "{@LMX_NEWFORM_IMPL}" + C.Implementation + "\nend.\n");
    }
    // Every declaration marker gets the declarations.
    Load("{@LMX_NEWFORM_DECL}\n{@LMX_NEWFORM_DECL}\n{@LMX_NEWFORM_IMPL}");
    F->PutFormBlocks("A", "", "");
    F->PutFormBlocks("B", "", "");
    const std::string D = F->PendingDeclarations;
    EXPECT_EQ(F->JoinBlocks(), D + "{@LMX_NEWFORM_DECL}\n" + D + "{@LMX_NEWFORM_DECL}\n{@LMX_NEWFORM_IMPL}" +
                                   F->PendingImplementations);
}

// Units without the new-form markers. <D> is where the class declaration
// goes as a type section of its own, <M> where it goes before a marker, <I>
// where the AfterCreate goes.
TEST_F(LMXFileTest, NewFormsFindTheirPlaceWithoutMarkers)
{
    const char* const Templates[] = {
        "unit u;\ninterface\nuses a;\n<D>implementation\nuses b;\n<I>end.\n",
        // The keyword in comments, strings and longer words does not count.
        "unit u;\ninterface\n{ implementation }\n(* implementation *)\n// implementation\n"
        "const S = 'implementation'; Bad = 'unterminated\n  ImplementationX = 1; &implementation = 2;\n"
        "<D>IMPLEMENTATION\n<I>end.\n",
        // Neither does an "end." in a comment or string; text after the real one stays after.
        "unit u;\ninterface\n<D>implementation\nconst S = 'end.'; { end. }\n"
        "procedure P;\nbegin\n  if S = '' then begin P; end;\nend;\n<I>end {final} .\nend.\n",
        "unit u;\ninterface\n<D>implementation\nprocedure P;\nbegin\nend;\n"
        "<I>initialization\n  P;\nfinalization\n  P;\nend.\n",
        "unit u;\ninterface\n<D>implementation\nprocedure P;\nbegin\nend;\n"
        "<I>begin\n  try P; finally P; end;\n  case 1 of 1: P; end;\nend.\n",
        "unit u;\ninterface\n<D>implementation\ntype\n  TR = record a: Integer; end;\n<I>end.\n",
        "program p;\ntype\n<M>{@LMX_NEWFORM_DECL}\nprocedure Run;\nbegin\nend;\n\n<I>begin\n  Run;\nend.\n",
        "unit u;\ninterface\n<D>implementation\n{@LMX_NEWFORM_IMPL}<I>\nprocedure P;\nbegin\nend;\nend.\n",
    };
    for (const char* T : Templates) {
        SCOPED_TRACE(T);
        Load(Fill(Fill(Fill(T, "<D>", ""), "<M>", ""), "<I>", ""));
        F->PutFormBlocks("Form2", "    b: TB;\n", "  X;\n");
        const std::string Want = Fill(Fill(Fill(T, "<D>", "type\n" + F->PendingDeclarations), "<M>",
                                           F->PendingDeclarations), "<I>", F->PendingImplementations);
        EXPECT_EQ(F->JoinBlocks(), Want);
    }
}

TEST_F(LMXFileTest, NewFormWithoutAnyPlaceIsRefused)
{
    const std::string NoDecl = "the unit has no {@LMX_NEWFORM_DECL} marker and no implementation section";
    const std::string NoImpl = "the unit has no {@LMX_NEWFORM_IMPL} marker and no final \"end.\"";
    const std::pair<std::string, std::string> Cases[] = {
        {"", NoDecl},
        {"program p;\nbegin\nend.\n", NoDecl},
        {"unit u;\ninterface\n{ implementation }\nend.\n", NoDecl},
        {"program p;\nbegin\nend.\nimplementation\n", NoDecl}, // the compiler stops at "end."
        {"unit u;\ninterface\nimplementation\n{ end. }\n// end.\nconst S = 'end.';\n", NoImpl},
        {"{@LMX_NEWFORM_DECL}\nend.", "unused"}, // has both places: accepted
    };
    for (const auto& [Text, Message] : Cases) {
        SCOPED_TRACE(Text);
        Load(Text);
        F->PutFormBlocks("Form2", "", "");
        F->PutFormBlocks("Form3", "", "");
        if (Message == "unused") {
            EXPECT_NO_THROW(F->JoinBlocks());
            continue;
        }
        try {
            F->JoinBlocks();
            ADD_FAILURE() << "accepted";
        } catch (const EZorvelException& E) {
            EXPECT_NE(std::string(E.what()).find("Cannot add the form Form2, Form3: " + Message),
                      std::string::npos) << E.what();
        }
        EXPECT_EQ(F->FileText, Text);
        EXPECT_FALSE(F->PendingDeclarations.empty());
    }
}

TEST(LMXFileLoad, ReadsEveryByteOrRaises)
{
    zvltest::TempDir Dir;
    const std::string Bytes = S("unit a;\r\n{\0\xff}\r\nend.");
    Dir.Write("a.pas", Bytes);
    TLMXFile* F = New<TLMXFile>();
    F->FileText = "before";
    EXPECT_FALSE(F->LoadFile(""));
    EXPECT_EQ(F->FileText, "before");
    EXPECT_THROW(F->LoadFile(Dir.File("missing.pas")), EInOutError);
    EXPECT_THROW(F->LoadFile(Dir.Path()), EInOutError);
    EXPECT_EQ(F->FileText, "before");
    EXPECT_TRUE(F->LoadFile(Dir.File("a.pas")));
    EXPECT_EQ(F->FileText, Bytes);
    Free(F);
}

TEST(LMXIndent, IndentTextFollowsTheSettingAtEveryCall)
{
    const struct {
        int Type;
        int Level;
        const char* Want;
    } Cases[] = {
        {0, 0, ""}, {0, 1, "  "}, {0, 2, "    "}, {0, -1, ""},
        {1, 0, ""}, {1, 1, "\t"}, {1, 2, "\t\t"},
        {7, 2, "    "}, // a value the settings dialog never writes
    };
    for (const auto& C : Cases) {
        lmxtest::TSettingsScope Settings(C.Type, true);
        EXPECT_EQ(IndentText(C.Level), C.Want) << C.Type << "/" << C.Level;
    }
}

} // namespace
