// Real-looking units read, merged and written back: text outside the blocks,
// and every block nobody replaced, must come back byte for byte.
#include "lmx_blocks_util.h"
#include "zvl_testutil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace {

struct TCorpusUnit {
    const char* File;
    const char* Blocks;    // the expected Summary
    bool DesignerWritten;  // blocks hold exactly what the designer writes
    int IndentationType;   // the setting the designer wrote them with
};

const TCorpusUnit Corpus[] = {
    {"calc_one_form.pas", "H:Form1 D I B:Form1", true, 0},
    {"dialogs_three_forms.pas",
     "H:MainForm H:AboutForm H:LoginForm D I B:MainForm B:AboutForm B:LoginForm", true, 0},
    {"strutil_no_blocks.pas", "", false, 0},
    {"invoice_crlf.pas", "H:InvoiceForm H:CustomerForm D I B:InvoiceForm B:CustomerForm", false, 0},
    {"splash_no_final_newline.pas", "H:SplashForm D I B:SplashForm", true, 0},
    {"parser_tricky_text.pas", "H:ExprForm D I B:ExprForm", true, 0},
    {"utf8_texts.pas", "H:GreetForm D I B:GreetForm", true, 0},
    {"settings_unknown_lines.pas", "H:SettingsForm D I B:SettingsForm", true, 0},
    {"viewer_program.pas", "H:ViewerForm D I B:ViewerForm", true, 0},
    {"plugin_library.pas", "H:PluginForm D I B:PluginForm", true, 0},
    {"hand_edited_markers.pas", "H:ReportForm H:HelperForm D D I B:ReportForm", false, 0},
    {"events_assigned.pas", "H:OrderForm B:OrderForm", false, 0},
    {"ledger_tabs_sections.pas", "H:LedgerForm D I B:LedgerForm", true, 1},
    {"damaged_bytes.pas", "H:DamagedForm D I B:DamagedForm", true, 0},
};

std::string CorpusPath(const char* File)
{
    return (std::filesystem::path(__FILE__).parent_path() / "corpus" / File).string();
}

// Names of the forms that opening the unit would build: a head block with a
// later body block of exactly the same name.
std::vector<std::string> PairedForms(const TLMXFile& F)
{
    std::vector<std::string> Names;
    for (int H = 0; H < F.BlockCount(); ++H) {
        if (F.Block(H)->MarkerId != "LMX_HEAD_BEGIN") continue;
        for (int B = H + 1; B < F.BlockCount(); ++B)
            if (F.Block(B)->MarkerId == "LMX_BODY_BEGIN" && F.Block(B)->FormName == F.Block(H)->FormName) {
                Names.push_back(F.Block(H)->FormName);
                break;
            }
    }
    return Names;
}

// A block's data as the form code writer would hand it in: without the line
// break after the begin marker and the indentation before the end marker.
std::string AsGenerated(const std::string& Content, int EndIndent)
{
    const std::string Tail = IndentText(EndIndent);
    EXPECT_EQ(Content.substr(0, 1), "\n");
    EXPECT_GE(Content.size(), 1 + Tail.size());
    EXPECT_EQ(Content.substr(Content.size() - Tail.size()), Tail);
    return Content.substr(1, Content.size() - 1 - Tail.size());
}

class CorpusTest : public ::testing::TestWithParam<TCorpusUnit> {};

TEST_P(CorpusTest, ReadAndJoinedUnchangedGivesTheSameBytes)
{
    const TCorpusUnit& U = GetParam();
    const std::string Bytes = zvltest::ReadFile(CorpusPath(U.File));
    ASSERT_FALSE(Bytes.empty());
    TLMXFile* F = New<TLMXFile>();
    ASSERT_TRUE(F->LoadFile(CorpusPath(U.File)));
    EXPECT_EQ(F->FileText, Bytes);
    F->Parse();
    EXPECT_EQ(lmxtest::Summary(*F), U.Blocks);
    EXPECT_EQ(lmxtest::Reassemble(*F), Bytes);
    EXPECT_EQ(F->JoinBlocks(), Bytes);
    Free(F);
}

TEST_P(CorpusTest, DesignerTextPutBackUnchangedGivesTheSameBytes)
{
    const TCorpusUnit& U = GetParam();
    if (!U.DesignerWritten) GTEST_SKIP() << "blocks not in the designer's own layout";
    lmxtest::TSettingsScope Settings(U.IndentationType, true);
    TLMXFile* F = New<TLMXFile>();
    F->LoadFile(CorpusPath(U.File));
    F->Parse();
    for (const std::string& Name : PairedForms(*F))
        F->PutFormBlocks(Name, AsGenerated(F->FindBlock("LMX_HEAD_BEGIN", Name)->Content, 2),
                         AsGenerated(F->FindBlock("LMX_BODY_BEGIN", Name)->Content, 1));
    EXPECT_TRUE(F->PendingDeclarations.empty());
    EXPECT_TRUE(F->PendingImplementations.empty());
    EXPECT_EQ(F->JoinBlocks(), F->FileText);
    Free(F);
}

// Regenerated blocks change nothing outside themselves, and saving the
// result again with the same forms gives the same text.
TEST_P(CorpusTest, RegeneratedFormsLeaveEverythingElseAlone)
{
    const TCorpusUnit& U = GetParam();
    TLMXFile* F = New<TLMXFile>();
    F->LoadFile(CorpusPath(U.File));
    F->Parse();
    const std::string Outside = F->ParsedText;
    const std::string NL = F->LineEnding();
    const std::vector<std::string> Forms = PairedForms(*F);
    auto PutAll = [&](TLMXFile* M) {
        for (const std::string& Name : Forms)
            M->PutFormBlocks(Name, "    btn" + Name + ": TzvlButton;\n", "  Name := '" + Name + "';\n");
    };
    PutAll(F);
    const std::string Saved = F->JoinBlocks();

    TLMXFile* G = New<TLMXFile>();
    G->FileText = Saved;
    G->Parse();
    EXPECT_EQ(G->ParsedText, Outside);
    EXPECT_EQ(lmxtest::Summary(*G), U.Blocks);
    for (int I = 0; I < G->BlockCount(); ++I) {
        const TLMXFileBlock* B = G->Block(I);
        const bool Regenerated = std::find(Forms.begin(), Forms.end(), B->FormName) != Forms.end();
        if (!Regenerated) {
            EXPECT_EQ(B->Content, F->Block(I)->Content) << "untouched block " << B->FormName;
        } else if (B->MarkerId == "LMX_HEAD_BEGIN") {
            // In the unit's own line ending.
            EXPECT_EQ(B->Content, NL + "    btn" + B->FormName + ": TzvlButton;" + NL + "    ");
        } else {
            EXPECT_EQ(B->Content, NL + "  Name := '" + B->FormName + "';" + NL + "  ");
        }
    }
    PutAll(G);
    EXPECT_EQ(G->JoinBlocks(), Saved);
    Free(G);
    Free(F);
}

INSTANTIATE_TEST_SUITE_P(Units, CorpusTest, ::testing::ValuesIn(Corpus),
                         [](const ::testing::TestParamInfo<TCorpusUnit>& Info) {
                             std::string N = Info.param.File;
                             N = N.substr(0, N.find('.'));
                             for (char& C : N)
                                 if (!std::isalnum(static_cast<unsigned char>(C))) C = '_';
                             return N;
                         });

} // namespace
