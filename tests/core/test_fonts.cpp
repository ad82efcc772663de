// Font aliases and what a font tells from its description, without a display.
#include "rtl_classes.h"
#include "zvl_main.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Checks the font alias table and how a font is judged fixed-pitch. The fixture rebuilds a
// process-wide table with four aliases before a test and frees it afterwards, and Lines copies the
// listing into "#name=description" strings so that tests can compare content and order together.
// The last test needs no table: it builds fonts straight from descriptions with a null resource
// and asks what the text alone can answer.
class FontAliases : public ::testing::Test {
protected:
    void SetUp() override
    {
        zvl::FreeFontAliasList();
        zvl::CreateFontAliasList();
        DefineFontAlias("Label1", BaseFontDesc);
        DefineFontAlias("Label2", std::string(BaseFontDesc) + ":bold");
        DefineFontAlias("Edit2", BaseFixedFontDesc);
        DefineFontAlias("Grid", std::string(BaseSansFont) + "-9");
    }
    void TearDown() override { zvl::FreeFontAliasList(); }
    static std::vector<std::string> Lines()
    {
        // The listing belongs to the caller, so the pointer's deleter hands it to Free. With no
        // aliases the result is null and the vector stays empty.
        std::unique_ptr<TStringList, void (*)(TObject*)> L(ListFontAliases(), Free);
        std::vector<std::string> V;
        if (L)
            for (int I = 0; I < L->Count(); ++I) V.push_back(L->Strings(I));
        return V;
    }
};

} // namespace

TEST_F(FontAliases, LookupIgnoresCaseAndFallsBackToTheBaseDescription)
{
    EXPECT_EQ(LookupFontAlias("label2"), "Liberation Sans-10:antialias=true:bold");
    EXPECT_EQ(LookupFontAlias("GRID"), "Liberation Sans-9");
    EXPECT_EQ(LookupFontAlias("nosuch"), "Liberation Sans-10:antialias=true");
    EXPECT_EQ(LookupFontAlias(""), "Liberation Sans-10:antialias=true");
}

TEST_F(FontAliases, RedefiningKeepsTheFirstNameAndPlaceAndNewNamesGoLast)
{
    DefineFontAlias("label1", "Liberation Sans-12");
    DefineFontAlias("Extra", "X-9");
    EXPECT_EQ(Lines(), (std::vector<std::string>{"#Label1=Liberation Sans-12",
                                                 "#Label2=Liberation Sans-10:antialias=true:bold",
                                                 "#Edit2=Courier New-10", "#Grid=Liberation Sans-9", "#Extra=X-9"}));
}

TEST_F(FontAliases, NoAliasesGiveNoList)
{
    zvl::FreeFontAliasList();
    EXPECT_EQ(ListFontAliases(), nullptr);
    EXPECT_EQ(LookupFontAlias("Label1"), BaseFontDesc);
    zvl::CreateFontAliasList();
    // A list that exists but is empty is also reported as null, so a caller cannot tell it from a
    // missing one.
    EXPECT_EQ(ListFontAliases(), nullptr);
    // A definition before the list exists makes it.
    zvl::FreeFontAliasList();
    DefineFontAlias("Menu", "M-8");
    EXPECT_EQ(Lines(), (std::vector<std::string>{"#Menu=M-8"}));
}

namespace {

class TDescOnly : public TzvlFontBase {
public:
    // The null second argument is the font resource, which leaves the description as the only
    // thing the font can answer from.
    explicit TDescOnly(const std::string& D) : TzvlFontBase(D, nullptr) {}
};

struct TMonoCase {
    const char* Desc;
    bool Mono;
};

} // namespace

TEST(Fonts, MonospacedIsReadFromTheDescriptionAsRequested)
{
    // The name may lack a size ("Fixedsys"), differ in case or carry attributes ("COURIER-8:bold")
    // and still count as monospaced.
    const TMonoCase Cases[] = {
        {"Courier New-10", true}, {"DejaVu Sans Mono-9", true}, {"Fixedsys", true}, {"COURIER-8:bold", true},
        {"#Edit2", false},  // the alias text, whatever it resolves to
        {"Liberation Sans-10", false}, {"", false},
    };
    for (const TMonoCase& K : Cases) {
        TDescOnly F(K.Desc);
        EXPECT_EQ(F.IsMonospaced(), K.Mono) << K.Desc;
        EXPECT_EQ(F.MeasureText("abc"), 0) << "no resource, no width";
    }
}
