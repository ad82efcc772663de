// Form code read into a live design and written back: what is taken, what is
// kept where it stood, the extras, and the round trips of designer-written
// and hand-written units (compiled with fpc against the stub units, and
// checked line by line with the unit checker).
#include "zvl_fpc.h"
#include "zvl_unitcheck.h"
#include "lmx_designedform.h"
#include "lmx_extras.h"
#include "lmx_file.h"
#include "lmx_indent.h"
#include "lmx_formcode.h"
#include "lmx_formparser.h"
#include "lmx_widgets.h"
#include "lmx_writer.h"
#include "lmx_context.h"
#include "rtl_classes.h"
#include "rtl_exceptions.h"
#include "zvl_button.h"
#include "zvl_main.h"
#include "zvl_xvfb.h"

#include "lmx_registrytest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// Feeds Pascal form text to TLMXFormParser, which builds a live TSourceFormDesigner, then writes
// that design with BuildBodyBlock and BuildHeadBlock and compares the text. The FormCode fixture
// does this for one form's body and head. OpenAndWrite in the corpus namespace does it for
// complete units, cutting the blocks out with TLMXFile and joining them again afterwards. The
// tests share two pieces of process-wide state: the indentation setting, which the fixture resets,
// and the application's component list, where a live form counts. A design therefore has to be
// destroyed before its form name is parsed again, which the tests do by scoping the returned
// pointer.
ZVL_USE_XVFB();

namespace {

namespace fs = std::filesystem;

::testing::Environment* const Env = ::testing::AddGlobalTestEnvironment(new regtest::RegistryEnvironment);

// One test switches the indentation setting to tabs, so the fixture sets it back on both sides of
// a test; the expected texts elsewhere are written with blanks.
class FormCode : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Type 0 indents by two blanks a level. FormLines, Widget and the expected runs are
        // spelled that way.
        lmx::SetIndentationType(0);
    }
    // The setting outlives the fixture object, so a test that leaves it at 1 would change the
    // output seen by whatever runs after it.
    void TearDown() override { lmx::SetIndentationType(0); }

    // Takes the body first, because most tests need nothing else, while the parser wants name,
    // head, body. The caller owns the design, and destroying the pointer frees the form with it.
    // Exceptions from building pass straight through, which the failed-parse test relies on.
    std::unique_ptr<TSourceFormDesigner> Parse(const std::string& Body, const std::string& Head = "",
                                               const std::string& Name = "Form1")
    {
        TLMXFormParser P(Name, Head, Body);
        return P.BuildFormDesigner();
    }
    // Parse, write; the written body must read back to itself.
    std::string RoundTrip(const std::string& Body, const std::string& Name = "Form1")
    {
        std::string First;
        {
            // The inner scope destroys the first design before the second one is built, so two
            // forms of the same name are not alive together. Just the text in First survives it.
            auto D = Parse(Body, "", Name);
            First = BuildBodyBlock(*D);
        }
        auto D2 = Parse(First, "", Name);
        // The second write is compared with the first and not with the input, because a first
        // write may lay text out anew: a line nested six blanks deep in a with-block comes back
        // with four. After that nothing may move any more.
        EXPECT_EQ(BuildBodyBlock(*D2), First) << "second write differs";
        return First;
    }

};

// The common start of a form body, each line indented by two blanks and closed by a line feed so
// that tests can append to it. The four numbers are left, top, width and height, read back as 10,
// 20, 300 and 200 below.
const std::string FormLines = "  Name := 'Form1';\n"
                              "  SetPosition(10, 20, 300, 200);\n"
                              "  WindowTitle := 'Main';\n"
                              "  IconName := '';\n"
                              "  BackGroundColor := $80000001;\n";

// Builds a creation statement and its with-block in the layout of indentation type 0. Lines goes
// in unchanged, so it has to bring its own four blanks and line feeds; an empty string gives an
// empty block. Parent is "self" for the form or the name of a widget created earlier in the body.
std::string Widget(const std::string& Name, const std::string& Class, const std::string& Parent,
                   const std::string& Lines)
{
    return "  " + Name + " := " + Class + ".Create(" + Parent + ");\n  with " + Name + " do\n  begin\n" + Lines +
           "  end;\n";
}

// ---- designer-written text ------------------------------------------------

// True when every line of APart stands in AWhole, in the same order.
bool LinesInOrder(const std::string& APart, const std::string& AWhole, std::string& AMissing)
{
    // Both texts are read once, front to back. The position in AWhole is not reset between
    // searches, so extra lines in between are accepted but a changed order is not: "a, b" is found
    // in "a, x, b", while in "b, a" the search for b starts after a and fails with AMissing "b". A
    // line occurring twice in APart needs two occurrences in AWhole.
    std::istringstream P(APart), W(AWhole);
    std::string Want, Have;
    while (std::getline(P, Want)) {
        // Found is tested before the next line is fetched, so the line after a match is still
        // there for the next search.
        bool Found = false;
        while (!Found && std::getline(W, Have)) Found = Have == Want;
        // A failed search has used up AWhole, so later lines could not be found either and the
        // first missing one is what gets reported.
        if (!Found) {
            AMissing = Want;
            return false;
        }
    }
    return true;
}

TEST_F(FormCode, WrittenBodiesKeepEveryLineInOrderAndComeBackByteIdentical)
{
    const std::vector<std::string> Bodies = {
        // no widgets
        FormLines + "\n",
        // nested parents, anchors, string, integer, boolean and list lines
        FormLines + "\n" +
            Widget("Panel1", "TzvlPanel", "self",
                   "    Name := 'Panel1';\n    SetPosition(0, 0, 200, 100);\n    Anchors := [anLeft,anRight,anTop,anBottom];\n") +
            "\n" +
            Widget("Button1", "TzvlButton", "Panel1",
                   "    Name := 'Button1';\n    SetPosition(8, 8, 80, 24);\n    Anchors := [];\n    Text := 'It''s';\n") +
            "\n" +
            Widget("Memo1", "TzvlMemo", "self",
                   "    Name := 'Memo1';\n    SetPosition(0, 100, 200, 60);\n    Lines.Add('one');\n    Lines.Add('two');\n") +
            "\n",
        // extras on the form and on a widget, unknown lines in both places
        "  Name := 'Form1';\n  SetPosition(1, 2, 300, 400);\n  WindowTitle := 'T';\n  IconName := 'app';\n"
        "  BackGroundColor := $FF0000;\n  Sizeable := False;\n  Hint := 'a''b';\n  WindowPosition := wpScreenCenter;\n"
        "  Tag := -3;\n  Caption2 := Foo;\n\n" +
            Widget("Label1", "TzvlLabel", "self",
                   "    Name := 'Label1';\n    SetPosition(1, 1, 50, 20);\n    Visible := False;\n    Hint := 'x';\n"
                   "    Tag := 7;\n    DoSomething(1);\n") +
            "  Label1.SetFocus;\n\n",
        // a placeholder of an unknown class
        FormLines + "\n" + Widget("Gauge1", "TMyGauge", "self", "    Name := 'Gauge1';\n    SetPosition(1, 2, 3, 4);\n") +
            "\n",
    };
    for (const std::string& B : Bodies) {
        SCOPED_TRACE(B);
        const std::string Out = RoundTrip(B);
        std::string Missing;
        // Checked as an ordered subset and not for equality, because the writer may add lines of
        // its own, such as the TabOrder line expected for a button further down.
        EXPECT_TRUE(LinesInOrder(B, Out, Missing)) << "lost or moved: " << Missing << "\n" << Out;
    }
}

TEST_F(FormCode, FormLinesAndWidgetsReadIntoTheLiveDesign)
{
    // The panel's parent is spelled SELF and still means the form, so the parent is matched
    // without regard to case. The colour is given as a cast with leading zeros, $00123456, and is
    // expected back as $123456.
    auto D = Parse(FormLines + "  TextColor := TzvlColor($00123456);\n  Anchors := [anRight];\n\n" +
                   Widget("Panel1", "TzvlPanel", "SELF", "    Name := 'Panel1';\n    SetPosition(5, 6, 70, 80);\n") +
                   Widget("Btn", "TMyGauge", "Panel1", "    Name := 'Btn';\n    SetPosition(1, 2, 3, 4);\n"));
    TDesignedForm* F = D->Form.Get();
    EXPECT_EQ(F->Name(), "Form1");
    EXPECT_EQ(F->WindowTitle(), "Main");
    EXPECT_EQ((std::vector<int>{F->Left(), F->Top(), F->Width(), F->Height()}), (std::vector<int>{10, 20, 300, 200}));
    EXPECT_EQ(F->TextColor(), 0x123456u);
    EXPECT_EQ(F->Anchors(), TAnchors{anRight});
    ASSERT_EQ(D->Widgets.size(), 2u);
    TzvlWidget* P = D->Widgets[0]->Widget.Get();
    TzvlWidget* B = D->Widgets[1]->Widget.Get();
    EXPECT_EQ(P->GetParent(), F);
    EXPECT_EQ(B->GetParent(), P);
    // TMyGauge is not a registered class, so the widget becomes a placeholder. TOtherWidget
    // remembers the class name as written, which lets both the creation line and the field
    // declaration come out as TMyGauge again.
    EXPECT_EQ(D->Widgets[1]->WidgetClass, CustomWidgetClass());
    EXPECT_EQ(dynamic_cast<TOtherWidget*>(B)->WidgetClassName, "TMyGauge");
    EXPECT_EQ(B->DesignHook(), D.get());
    // Empty because TextColor and Anchors were taken into the form. Had either also been kept as
    // text, it would be written twice.
    EXPECT_EQ(D->FormUnknownLines, "");
    // The form's text colour and anchors are written back.
    const std::string Out = BuildBodyBlock(*D);
    EXPECT_NE(Out.find("  TextColor := TzvlColor($123456);\n  Anchors := [anRight];\n"), std::string::npos) << Out;
    EXPECT_NE(Out.find("  Btn := TMyGauge.Create(Panel1);\n"), std::string::npos);
    // The head text is made from the widget list, in creation order, although this parse was given
    // no head at all.
    EXPECT_EQ(BuildHeadBlock(*D), "    Panel1: TzvlPanel;\n    Btn: TMyGauge;\n");
}

// Runs one line at a time inside a button's block and checks both halves of the outcome: the state
// of the live widget, and whether the line is additionally kept as text.
TEST_F(FormCode, PositionAndAnchorLinesSetWhatTheyRead)
{
    struct TCase {
        const char* Line;
        std::vector<int> Bounds; // Left, Top, Width, Height after the line
        TAnchors Anchors;
        bool Kept;
    };
    // A two-number SetPosition moves the button to 5, 6, leaves the size at 80 by 24 and is still
    // kept. An argument that is no number, FLeft, changes nothing at all, not even the three
    // readable values. Anchor names match in either case, and a list without its closing bracket
    // leaves the default left and top anchors.
    const TCase Cases[] = {
        {"SetPosition(5, 6);", {5, 6, 80, 24}, TAnchors{anLeft, anTop}, true},
        {"SetPosition(5, 6, 70, 30);", {5, 6, 70, 30}, TAnchors{anLeft, anTop}, false},
        {"SetPosition(FLeft, 6, 70, 30);", {0, 0, 80, 24}, TAnchors{anLeft, anTop}, true},
        {"Anchors := [];", {0, 0, 80, 24}, TAnchors{}, false},
        {"anchors := [ANRIGHT, foo,anBottom];", {0, 0, 80, 24}, TAnchors{anRight, anBottom}, false},
        {"Anchors := [anRight", {0, 0, 80, 24}, TAnchors{anLeft, anTop}, true},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Line);
        // The block first sets 0, 0, 80, 24, so bounds that a case line leaves alone show up as
        // exactly these numbers.
        auto D = Parse(FormLines + "  Button1 := TzvlButton.Create(self);\n  with Button1 do\n  begin\n"
                                   "    SetPosition(0, 0, 80, 24);\n    " +
                       C.Line + "\n  end;\n");
        const TzvlWidget* W = D->Widgets[0]->Widget.Get();
        EXPECT_EQ((std::vector<int>{W->Left(), W->Top(), W->Width(), W->Height()}), C.Bounds);
        EXPECT_EQ(W->Anchors(), C.Anchors);
        // A kept line appears as one entry in UnknownLines; a line that was fully taken must leave
        // none, or it would be written back a second time.
        EXPECT_EQ(D->Widgets[0]->UnknownLines.Count(), C.Kept ? 1 : 0);
    }
}

TEST_F(FormCode, IndentationSettingShapesEveryLineButTheWidgetExtras)
{
    lmx::SetIndentationType(1);
    // The input is indented with blanks and the output with tabs, so the indentation of understood
    // lines comes from the setting and not from the text that was read.
    auto D = Parse(FormLines + "\n" +
                   Widget("Button1", "TzvlButton", "self", "    Name := 'Button1';\n    SetPosition(1, 2, 3, 4);\n    Hint := 'h';\n"));
    const std::string Out = BuildBodyBlock(*D);
    EXPECT_NE(Out.find("\tButton1 := TzvlButton.Create(self);\n\twith Button1 do\n\tbegin\n\t\tName := 'Button1';\n"),
              std::string::npos)
        << Out;
    // The Hint line is an extra and keeps its four blanks under the tab setting, while the end
    // line right after it has a tab.
    EXPECT_NE(Out.find("\n    Hint := 'h';\n\tend;\n"), std::string::npos) << Out;
    EXPECT_EQ(BuildHeadBlock(*D), "\t\tButton1: TzvlButton;\n");
}

// ---- lines the designer keeps ---------------------------------------------

struct TKeptCase {
    // Shown as the trace when a case fails, so that it can be told apart in the table.
    const char* What;
    std::string Body;
    std::string Expected; // a run of lines the written body must contain
};

TEST_F(FormCode, LinesTheDesignerDoesNotTakeStayAtTheirPlace)
{
    // Two plain widgets for placing a statement before, between or after blocks.
    const std::string B1 = Widget("Button1", "TzvlButton", "self", "    Name := 'Button1';\n    SetPosition(1, 2, 3, 4);\n");
    const std::string E1 = Widget("Edit1", "TzvlEdit", "self", "    Name := 'Edit1';\n    SetPosition(1, 2, 3, 4);\n");
    // An expected run includes the neighbouring lines, such as the "end;" before or the next
    // creation after, because finding the kept line alone would not prove its place. Only the
    // order and the words are held fixed: the nested Text line goes in with six blanks and comes
    // out with four.
    const std::vector<TKeptCase> Cases = {
        {"a statement after a widget stays after that widget", FormLines + B1 + "  Button1.SetFocus;\n" + E1,
         "  end;\n  Button1.SetFocus;\n\n  Edit1 := TzvlEdit.Create(self);\n"},
        {"a nested begin/end stays inside the with-block",
         FormLines + Widget("Button1", "TzvlButton", "self",
                            "    Name := 'Button1';\n    if Ready then\n    begin\n      Text := 'x';\n    end;\n"
                            "    SetPosition(1, 2, 3, 4);\n"),
         "    Name := 'Button1';\n    if Ready then\n    begin\n    Text := 'x';\n    end;\n    SetPosition(1, 2, 3, 4);\n"},
        {"a second statement after the ';' keeps the line", FormLines + Widget("Button1", "TzvlButton", "self",
                                                                             "    Text := 'a'; Enabled := False;\n"),
         "    TabOrder := 1;\n    Text := 'a'; Enabled := False;\n  end;\n"},
        {"a creation owned by nil is no widget", FormLines + B1 + "  FList := TStringList.Create(nil);\n",
         "  end;\n  FList := TStringList.Create(nil);\n\n"},
        {"a creation with a number is no widget", FormLines + "  FTimer := TzvlTimer.Create(500);\n" + B1,
         "  FTimer := TzvlTimer.Create(500);\n\n  Button1 := TzvlButton.Create(self);\n"},
        {"a statement continued on the next line is kept whole",
         FormLines + "  if Wide then\n  Width := 400;\n" + B1,
         "  if Wide then\n  Width := 400;\n\n  Button1 :="},
        {"a conditional section is kept whole",
         FormLines + Widget("Button1", "TzvlButton", "self", "    {$IFDEF DEBUG}\n    Hint := 'debug';\n    {$ENDIF}\n"),
         "    {$IFDEF DEBUG}\n    Hint := 'debug';\n    {$ENDIF}\n  end;\n"},
        {"a comment over several lines is kept whole",
         FormLines + Widget("Button1", "TzvlButton", "self", "    { old:\n    Text := 'old';\n    }\n"),
         "    { old:\n    Text := 'old';\n    }\n  end;\n"},
        {"a comment after an understood statement stays on its line",
         FormLines + Widget("Button1", "TzvlButton", "self", "    Text := 'b'; // why\n"), "    Text := 'b'; // why\n"},
        {"a comment before a statement stays before it",
         FormLines + Widget("Button1", "TzvlButton", "self", "    // the caption\n    Text := 'b';\n    FontDesc := '#Label2';\n"),
         "    // the caption\n    Text := 'b';\n"},
        {"a prefixed line for an unregistered property stays where it was",
         FormLines + B1 + "  Button1.Caption := 'x';\n", "  end;\n  Button1.Caption := 'x';\n\n"},
        {"a non-literal Boolean is kept", FormLines + Widget("Button1", "TzvlButton", "self", "    Enabled := FCanEdit;\n"),
         "    Enabled := FCanEdit;\n  end;\n"},
        {"a colour constant on the form is kept", FormLines + "  BackgroundColor := clRed;\n",
         "  BackGroundColor := $80000001;\n  BackgroundColor := clRed;\n\n"},
        {"an unknown window position is kept", FormLines + "  WindowPosition := FSavedPosition;\n",
         "  WindowPosition := FSavedPosition;\n\n"},
        {"the form's lines keep their place among its statements",
         "  Name := 'Form1';\n  SetPosition(10, 20, 300, 200);\n  // the title\n  WindowTitle := 'Main'; { shown }\n"
         "  IconName := '';\n  BackGroundColor := $80000001;\n",
         "  SetPosition(10, 20, 300, 200);\n  // the title\n  WindowTitle := 'Main'; { shown }\n  IconName := '';\n"},
    };
    for (const TKeptCase& C : Cases) {
        SCOPED_TRACE(C.What);
        // RoundTrip also reads the written text again, so a kept line has to land in the same
        // place on the second pass as well.
        const std::string Out = RoundTrip(C.Body);
        EXPECT_NE(Out.find(C.Expected), std::string::npos) << Out;
    }
}

TEST_F(FormCode, TheEndOfAWithBlockAndWhatFollowsIt)
{
    // Two endings that differ from the writer's own: a statement on the same line as the closing
    // "end;", and a blank between "end" and the semicolon.
    const std::string Body = FormLines + "  Button1 := TzvlButton.Create(self);\n  with Button1 do\n  begin\n"
                                         "    Text := 'a';\n  end; Button1.SetFocus;\n"
                                         "  Edit1 := TzvlEdit.Create(self);\n  with Edit1 do\n  begin\n  end ;\n";
    auto D = Parse(Body);
    // The count is asserted first because the last check indexes the second widget.
    ASSERT_EQ(D->Widgets.size(), 2u);
    const std::string Out = BuildBodyBlock(*D);
    // The statement that shared a line with "end;" gets a line of its own, after the block and
    // ahead of the blank line, so it still runs before Edit1 is created.
    EXPECT_NE(Out.find("  end;\n  Button1.SetFocus;\n\n  Edit1 := TzvlEdit.Create(self);\n"), std::string::npos)
        << Out;
    EXPECT_EQ(D->Widgets[1]->UnknownLines.Count(), 0) << "'end ;' ends the block too";
}

TEST_F(FormCode, HeadLinesThatAreNoWidgetFieldsAreKept)
{
    // Starts with a line break and ends with bare indentation, the way text between two markers
    // does. Neither of them may reach the written block.
    const std::string Head = "\n    // fields\n    Button1: TzvlButton;\n    FCount: Integer;\n"
                             "    Gone: TzvlEdit;\n    Edit1: TzvlEdit; // the edit\n    ";
    // Just Button1 and Edit1 are created in the body. FCount and Gone have no widget behind them,
    // so their declarations can survive solely as kept text.
    auto D = Parse(FormLines + Widget("Button1", "TzvlButton", "self", "") + Widget("Edit1", "TzvlEdit", "self", ""),
                   Head);
    // The comment behind Edit1 moves to a line of its own below the field, since the declaration
    // itself is generated anew.
    EXPECT_EQ(BuildHeadBlock(*D), "    // fields\n    Button1: TzvlButton;\n    FCount: Integer;\n"
                                  "    Gone: TzvlEdit;\n    Edit1: TzvlEdit;\n    // the edit\n");
}

TEST_F(FormCode, ReferenceLinesWaitForTheirWidgetAndAreNeverDropped)
{
    // HexPanel1 is created before the view it refers to, so the reference stands after both blocks
    // and cannot be resolved while the panel's own block is being read.
    auto D = Parse(FormLines + Widget("HexPanel1", "TzvlHexPanel", "self", "") +
                   Widget("HexView1", "TzvlHexView", "self", "") + "  HexPanel1.HexView := HexView1;\n" +
                   Widget("HexPanel2", "TzvlHexPanel", "self", "    HexView := HexPanel2;\n"));
    const std::string Out = BuildBodyBlock(*D);
    // The first panel's line follows the view's block; nothing in its own.
    const std::size_t View = Out.find("  HexView1 := TzvlHexView.Create(self);");
    // Written with the panel's name in front and at form level, because inside the panel's block
    // HexView1 would not have been created yet when the line runs.
    const std::size_t Line = Out.find("  HexPanel1.HexView := HexView1;\n");
    // Has to stop the test here: npos is the largest value, so the comparison with View below
    // would pass for a line that was not found.
    ASSERT_NE(Line, std::string::npos) << Out;
    EXPECT_GT(Line, View);
    // Four blanks and no prefix is how the reference would look inside the with-block; there it
    // would be a second, too early copy.
    EXPECT_EQ(Out.find("    HexView := HexView1;"), std::string::npos);
}

TEST_F(FormCode, AFailedParseFreesTheWholeDesign)
{
    // Live forms count among the application's components, so an equal number afterwards shows
    // that the half-built form is gone.
    const int Forms = zvlApplication()->ComponentCount();
    // Two creations of Button1 on one form. The first succeeds, so by the time the duplicate name
    // raises there already is a form with a widget to clean up.
    const std::string Dup = "  SetPosition(1, 2, 300, 400);\n" + Widget("Button1", "TzvlButton", "self", "") +
                            Widget("Button1", "TzvlButton", "self", "");
    EXPECT_THROW(Parse(Dup, "", "Broken1"), EComponentError);
    EXPECT_EQ(zvlApplication()->ComponentCount(), Forms);
    // The name is free again.
    auto D = Parse("  SetPosition(1, 2, 300, 400);\n", "", "Broken1");
    // No Name line is in this body; the form takes its name from the argument given to the parser.
    EXPECT_EQ(D->Form->Name(), "Broken1");
}

// ---- extras ----------------------------------------------------------------

TEST_F(FormCode, ExtrasAreMatchedByTheirExactOwner)
{
    // The widget's name XForm1 ends in the form's name, so looking up extras by part of the owner
    // name would mix the two. Tag := 0 is a default and is not written back, a Visible line given
    // twice stays twice, and 9000000000, which exceeds 32 bits, must come through unshortened.
    auto D = Parse(FormLines + "  Visible := True;\n\n" +
                   Widget("XForm1", "TzvlButton", "self",
                          "    Visible := False;\n    Visible := False;\n    ShowHint := False;\n    Tag := 0;\n"
                          "    Tag := 9000000000;\n    Sizeable := False;\n"));
    const std::string Out = BuildBodyBlock(*D);
    // The widget's extras, in key order, and none of them on the form.
    EXPECT_NE(Out.find("    Visible := False;\n    Visible := False;\n    ShowHint := False;\n    Tag := 9000000000;\n"
                       "    Sizeable := False;\n  end;"),
              std::string::npos)
        << Out;
    // The blank line at the end of the pattern matters: the widget's own line also contains "
    // Visible := False;" but is followed by another extra, so just a copy among the form's lines
    // would match.
    EXPECT_EQ(Out.find("  Visible := False;\n\n"), std::string::npos);
    EXPECT_EQ(Out.find("  Visible := True;"), std::string::npos) << "the default value is not written";
}

TEST_F(FormCode, ExtrasFollowARenameAndLeaveWithADeletedWidget)
{
    // An entry reads owner, dot, key, equals sign, value. The owner is the form's name, or the
    // form's and the widget's names joined by a dot.
    TStringList L;
    lmx::AddExtra(L, "Form1", "vis", "False");
    // The value holds both separators, so the key has to end at the first equals sign and a dot
    // behind it must not be taken for part of the owner.
    lmx::AddExtra(L, "Form1.Button1", "hin", "a=b.c");
    // Button10, and Form10 in the next entry, begin with the names that are renamed below. A plain
    // prefix comparison would change them too.
    lmx::AddExtra(L, "Form1.Button10", "vis", "False");
    lmx::AddExtra(L, "Form10.Button1", "vis", "False");
    lmx::RenameExtraOwner(L, "Form1.Button1", "Form1.OkButton");
    EXPECT_EQ(lmx::ExtraValues(L, "Form1.OkButton", "hin"), std::vector<std::string>{"a=b.c"});
    EXPECT_TRUE(lmx::ExtraValues(L, "Form1.Button1", "hin").empty());
    // Renaming the form also renames the owners below it: Form1.OkButton becomes Main.OkButton,
    // whereas Form10.Button1 stays.
    lmx::RenameExtraOwner(L, "Form1", "Main");
    EXPECT_EQ(L.Text(), "Main.vis=False\nMain.OkButton.hin=a=b.c\nMain.Button10.vis=False\nForm10.Button1.vis=False\n");
    // Takes away the one OkButton entry of the four and leaves those of the form and of Button10.
    lmx::RemoveExtraOwner(L, "Main.OkButton");
    EXPECT_EQ(L.Count(), 3);
    // An existing key is overwritten where it stands, so the entry stays at index 0.
    lmx::SetExtra(L, "Main", "vis", "True");
    EXPECT_EQ(L.Get(0), "Main.vis=True");
    // A key written twice by hand keeps both lines through the panel.
    lmx::AddExtra(L, "Main", "vis", "True");
    // With the key present twice, both entries take the new value and neither is removed.
    lmx::SetExtra(L, "Main", "vis", "False");
    EXPECT_EQ(lmx::ExtraValues(L, "Main", "vis"), (std::vector<std::string>{"False", "False"}));
    // No tag entry exists for Main yet, so this one is appended at the end.
    lmx::SetExtra(L, "Main", "tag", "3");
    EXPECT_EQ(L.Get(L.Count() - 1), "Main.tag=3");
}

TEST_F(FormCode, RenamedOwnersKeepTheirExtrasAndALaterNamesakeStartsWithout)
{
    auto D = Parse(FormLines + "  Hint := 'form';\n\n" +
                   Widget("Button1", "TzvlButton", "self", "    Hint := 'mine';\n    Tag := 4;\n") +
                   Widget("Button2", "TzvlButton", "self", "    Tag := 5;\n"));
    TzvlWidget* B1 = D->Widgets[0]->Widget.Get();
    // The widget is renamed before the form, so its extras move twice: from Form1.Button1 to
    // Form1.OkButton and then to Main.OkButton.
    lmx::RenameWithExtras(*D, B1, "OkButton");
    lmx::RenameWithExtras(*D, D->Form.Get(), "Main");
    // Button2 is taken, so the rename raises and the widget has to keep the name it had. The
    // written text further down shows that its extras stayed with it too.
    EXPECT_THROW(lmx::RenameWithExtras(*D, B1, "Button2"), EComponentError);
    EXPECT_EQ(B1->Name(), "OkButton");
    // A new widget under the old name gets nothing.
    TzvlWidget* Fresh = D->Widgets[1]->WidgetClass->CreateWidget(D->Form.Get());
    // The name is free since the first widget became OkButton. Extras left behind under the old
    // owner would now show up on this new widget.
    Fresh->SetName("Button1");
    D->AttachWidget(Fresh, D->Widgets[1]->WidgetClass);
    // Index 1 is still Button2, whose Tag := 5 must vanish from the output. The widget itself
    // stays in the design.
    lmx::DropWidgetExtras(*D, D->Widgets[1]->Widget.Get());
    const std::string Out = BuildBodyBlock(*D);
    EXPECT_NE(Out.find("  Hint := 'form';\n"), std::string::npos) << Out;
    EXPECT_NE(Out.find("    Hint := 'mine';\n    Tag := 4;\n  end;"), std::string::npos) << Out;
    EXPECT_EQ(Out.find("Tag := 5;"), std::string::npos) << Out;
    const std::size_t Last = Out.find("  Button1 := TzvlButton.Create(self);");
    // Without this stop, a search starting at npos would find nothing and the last check would
    // pass for a widget that was not written.
    ASSERT_NE(Last, std::string::npos);
    // Searches from the new button's creation onwards, because the same Hint line rightly stands
    // earlier, in OkButton's block.
    EXPECT_EQ(Out.find("Hint := 'mine'", Last), std::string::npos) << Out;
}

TEST_F(FormCode, ExtraValuesThatAreNoLiteralsStayAsWritten)
{
    auto D = Parse(FormLines + "  Visible := not Hidden;\n  Hint := HintText;\n  MinWidth := W;\n  Tag := -1;\n"
                               "  WindowPosition := wpAuto; { was wpUser }\n");
    // Kept as trimmed text in reading order. Tag := -1 is a literal and is missing here, and of
    // the WindowPosition line just the comment remains, as its value went to the extras.
    EXPECT_EQ(D->FormUnknownLines, "Visible := not Hidden;\nHint := HintText;\nMinWidth := W;\n{ was wpUser }\n");
    EXPECT_EQ(lmx::ExtraValues(D->Form->Extras, "Form1", "wip"), std::vector<std::string>{"wpAuto"});
    const std::string Out = BuildBodyBlock(*D);
    // Each where it stood: the comment on its statement's line, the values
    // that are no literals before the Tag that followed them.
    EXPECT_NE(Out.find("  WindowPosition := wpAuto; { was wpUser }\n"), std::string::npos) << Out;
    EXPECT_NE(Out.find("  Visible := not Hidden;\n  Hint := HintText;\n  MinWidth := W;\n  Tag := -1;\n"),
              std::string::npos)
        << Out;
}

TEST_F(FormCode, ABadStoredSizeRaisesWhileWriting)
{
    auto D = Parse(FormLines);
    // The list takes the text unchecked; the conversion to a number happens in the writer, so that
    // is where the error surfaces.
    lmx::AddExtra(D->Form->Extras, "Form1", "miw", "wide");
    EXPECT_THROW(BuildBodyBlock(*D), EConvertError);
}

} // namespace

// ---- whole units -----------------------------------------------------------

namespace corpus {

// Sample units are found next to this source file through the path the compiler was given, so the
// sources must still be there when the test runs.
const fs::path Here = fs::path(__FILE__).parent_path();

// Binary mode keeps CR LF pairs as they are, which byte comparisons need. A file that cannot be
// opened gives an empty string, hence the checks for emptiness in the callers.
std::string ReadFile(const fs::path& P)
{
    std::ifstream In(P, std::ios::binary);
    std::ostringstream S;
    S << In.rdbuf();
    return S.str();
}

void WriteFile(const fs::path& P, const std::string& Text)
{
    std::ofstream Out(P, std::ios::binary);
    Out << Text;
}

// A fresh private folder, removed with the object.
struct TTempDir {
    TTempDir()
    {
        std::string T = (fs::temp_directory_path() / "lmx_formcode_XXXXXX").string();
        // mkdtemp replaces the six X characters in the string itself, so T holds the real name
        // afterwards. On failure Path stays empty, which the test asserts against before using it.
        if (mkdtemp(T.data())) Path = T;
    }
    ~TTempDir()
    {
        // The overload with an error code does not throw when a file cannot be removed, as a
        // destructor must not.
        std::error_code E;
        if (!Path.empty()) fs::remove_all(Path, E);
    }
    fs::path Path;
};

// Compiles the unit in its own folder; the compiler's messages on failure.
bool Compiles(const fs::path& Folder, const std::string& UnitFile, const std::string& Text, std::string& Messages)
{
    // The folder may exist already; that is no error here.
    fs::create_directories(Folder);
    WriteFile(Folder / UnitFile, Text);
    return zvltest::CompilePascal(Folder.string(), UnitFile, &Messages);
}

// Opens every form of the unit and writes them all back.
std::string OpenAndWrite(const std::string& Text)
{
    TLMXFile F;
    F.FileText = Text;
    F.Parse();
    // The designs stay alive until they are written. Reading and writing are separate loops, so no
    // block is replaced while others are still to be read.
    std::vector<std::unique_ptr<TSourceFormDesigner>> Forms;
    for (int H = 0; H < F.BlockCount(); ++H) {
        const TLMXFileBlock* Head = F.Block(H);
        // A form is entered through its head block, so its body block is passed over here and
        // looked up by name below.
        if (Head->MarkerId != "LMX_HEAD_BEGIN") continue;
        const TLMXFileBlock* Body = F.FindBlock("LMX_BODY_BEGIN", Head->FormName);
        // A head without a body is not opened, and its text therefore stays as it was in the unit.
        if (!Body) continue;
        TLMXFormParser P(Head->FormName, Head->Content, Body->Content);
        Forms.push_back(P.BuildFormDesigner());
    }
    // The name comes from the live form and not from the marker; it is what PutFormBlocks uses to
    // find the pair to replace.
    for (const auto& D : Forms) F.PutFormBlocks(D->Form->Name(), BuildHeadBlock(*D), BuildBodyBlock(*D));
    return F.JoinBlocks();
}

// A sample from the formcode folder. The same file name is used again when the text is compiled in
// the temporary folder.
struct TUnit {
    const char* File;
    std::vector<std::string> MustKeep; // hand-written lines inside the blocks, in order
};

// The entries are compared with complete trimmed lines, so a trailing comment belongs to the
// entry. A line standing twice, such as "if FReady then", has to be found twice.
const TUnit Units[] = {
    {"every_class.pas", {}},
    {"hand_edits.pas",
     {"// the widgets", "FHelper: TComponent; // made in code", "FTicker: TTicker;", "// set up before the widgets",
      "Prepare;", "if FReady then", "Width := 420;", "FHelper := TComponent.Create(nil);",
      "FTicker := TTicker.Create(500);", "(* the tool strip *)", "if FReady then", "begin", "Text := 'ready';",
      "Hint := 'tools';", "end", "else", "Text := 'waiting';", "case Tag of", "0: Text := 'none';", "end;",
      "Enabled := FCanEdit;", "Text := 'Save'; Tag := 3;", "{$IFDEF DEBUG}", "Text := 'Save (debug)';", "{$ENDIF}",
      "{ an old caption:", "Text := 'Store';", "}", "btnSave.Focus;", "try", "btnSave.Tag := 1;", "except",
      "btnSave.Tag := 0;", "end;", "Text := 'untitled'", "edtTitle.Tag := 2;", "edtTitle.Visible := FReady;"}},
    {"extras_refs.pas", {"HexPanel1.HexView := HexView;", "WindowPosition := wpAuto; { not wpUser }"}},
};

// Strips the carriage return as well, so units with CR LF match the same entries. Blank lines stay
// as empty strings. For "  a b " the first kept index is 2 and the last 4, which gives length 3
// and "a b".
std::vector<std::string> TrimmedLines(const std::string& Text)
{
    std::vector<std::string> R;
    std::istringstream S(Text);
    std::string L;
    while (std::getline(S, L)) {
        const std::size_t B = L.find_first_not_of(" \t\r");
        R.push_back(B == std::string::npos ? "" : L.substr(B, L.find_last_not_of(" \t\r") - B + 1));
    }
    return R;
}

} // namespace corpus

TEST_F(FormCode, HandWrittenUnitsKeepTheirLinesCompileAndSettleAfterOneWrite)
{
    using namespace corpus;
    TTempDir Tmp;
    ASSERT_FALSE(Tmp.Path.empty());
    for (const TUnit& U : Units) {
        SCOPED_TRACE(U.File);
        const std::string Before = ReadFile(Here / "formcode" / U.File);
        ASSERT_FALSE(Before.empty());
        std::string Log;
        // The untouched unit has to compile first, or a failure after writing would say nothing
        // about the writer.
        ASSERT_TRUE(Compiles(Tmp.Path / "before", U.File, Before, Log)) << Log;

        const std::string First = OpenAndWrite(Before);
        EXPECT_TRUE(Compiles(Tmp.Path / "after", U.File, First, Log)) << Log << First;
        EXPECT_EQ(OpenAndWrite(First), First) << "the second write differs from the first";

        // Every hand-written line is still there, in order.
        const std::vector<std::string> Lines = TrimmedLines(First);
        auto At = Lines.begin();
        for (const std::string& K : U.MustKeep) {
            // Searches onward from the previous hit, so a line that moved ahead of its predecessor
            // counts as lost.
            At = std::find(At, Lines.end(), K);
            EXPECT_NE(At, Lines.end()) << "lost or moved: " << K;
            if (At == Lines.end()) break;
            // Steps past the hit; otherwise a repeated entry would match the same line again.
            ++At;
        }
        // The checker returns its complaints as text, so an empty string means that it found none.
        EXPECT_EQ(zvltest::UnitCheckReport(Before, First, U.MustKeep), "");
    }
}

// The block model's own sample units (not all compile on their own): the
// checker's promise and a settled second write.
TEST_F(FormCode, BlockModelSampleUnitsKeepTheirLinesAndSettle)
{
    using namespace corpus;
    for (const auto& E : fs::directory_iterator(Here / "corpus")) {
        if (E.path().extension() != ".pas") continue;
        SCOPED_TRACE(E.path().filename().string());
        const std::string Before = ReadFile(E.path());
        std::string First;
        // An exception is recorded against this unit and the loop goes on, so one bad sample does
        // not hide the results of the rest.
        try {
            First = OpenAndWrite(Before);
        } catch (const std::exception& X) {
            ADD_FAILURE() << X.what();
            continue;
        }
        EXPECT_EQ(OpenAndWrite(First), First) << "the second write differs from the first";
        EXPECT_EQ(zvltest::UnitCheckReport(Before, First), "");
    }
}

TEST_F(FormCode, AUnitTheDesignerWroteComesBackByteIdentical)
{
    using namespace corpus;
    const std::string Unit = ReadFile(Here / "formcode" / "designer_written.pas");
    ASSERT_FALSE(Unit.empty());
    // Stricter than the settling checks above: text already in the designer's own layout must not
    // change even on the first write.
    EXPECT_EQ(OpenAndWrite(Unit), Unit);
    TTempDir Tmp;
    std::string Log;
    EXPECT_TRUE(Compiles(Tmp.Path, "designer_written.pas", Unit, Log)) << Log;
}
