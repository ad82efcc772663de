// Every unit of the corpora opened and saved through the controller with no
// edit: a unit the designer wrote comes back byte for byte; any other unit
// keeps every line outside the blocks (the unit checker) and is then stable.
#include "zvl_fpc.h"
#include "lmx_controllertest.h"

#include <cstdlib>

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

std::string Quoted(const fs::path& P) { return "'" + P.string() + "'"; }

// The unit checker lives in the shared tools beside the source tree.
fs::path UnitCheck() { return zvltest::UnitCheckPath(Here.string()); }

using CorpusRoundTrip = ControllerTest;

TEST_F(CorpusRoundTrip, OpenAndSaveWithoutEditsKeepsTheUnit)
{
    const std::vector<fs::path> Units = CorpusUnits();
    ASSERT_GE(Units.size(), 10u);
    const fs::path Checker = UnitCheck();
    ASSERT_FALSE(Checker.empty()) << "shared/tools/unit-check not found beside the source tree";
    for (const fs::path& Source : Units) {
        SCOPED_TRACE(Source.filename().string());
        const fs::path U = Dir / Source.filename();
        fs::copy_file(Source, U, fs::copy_options::overwrite_existing);
        const std::string Original = ReadFile(U);
        Open(U);
        Save();
        const std::string First = ReadFile(U);
        Open(U);
        Save();
        EXPECT_EQ(ReadFile(U), First) << "a second open and save changed the unit";
        if (First == Original) continue;
        // Only hand-written block contents may be rewritten, never a line outside.
        WriteFile(Dir / "before.pas", Original);
        const std::string Cmd = Quoted(Checker) + " " + Quoted(Dir / "before.pas") + " " + Quoted(U) + " > " +
                                Quoted(Dir / "check.log") + " 2>&1";
        EXPECT_EQ(std::system(Cmd.c_str()), 0) << ReadFile(Dir / "check.log");
    }
}

// What the designer wrote is what it reads back: identical bytes at once.
TEST_F(CorpusRoundTrip, AUnitTheDesignerWroteComesBackByteIdentical)
{
    for (const fs::path& Source : CorpusUnits()) {
        SCOPED_TRACE(Source.filename().string());
        const fs::path U = Dir / Source.filename();
        fs::copy_file(Source, U, fs::copy_options::overwrite_existing);
        Open(U);
        Save();
        const std::string Written = ReadFile(U);
        MD->OnNewCommand(nullptr);
        Open(U);
        Save();
        EXPECT_EQ(ReadFile(U), Written);
    }
    const fs::path Written = Here / "formcode" / "designer_written.pas";
    if (!fs::exists(Written)) return;
    fs::copy_file(Written, Dir / "w.pas", fs::copy_options::overwrite_existing);
    Open(Dir / "w.pas");
    Save();
    EXPECT_EQ(ReadFile(Dir / "w.pas"), ReadFile(Written));
}

} // namespace
