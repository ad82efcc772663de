/*
 * Follows a translated text from the hash list that looks up keys, through the catalogue reader,
 * to the passes that write translations into resource strings and the environment variables that
 * choose the language. Resource strings, the translation list and the detected language are shared
 * by the whole process, so the fixtures put them back around each test. Catalogues are small files
 * written to a temporary directory, and the outcome is read from the strings declared here and
 * from the key names of zvl_constants.
 */
#include "zvl_constants.h"
#include "zvl_keys.h"
#include "zvl_pofiles.h"
#include "zvl_stringhashlist.h"
#include "zvl_testutil.h"
#include "zvl_translations.h"

#include "rtl_exceptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

ZVL_RESOURCESTRING(test_translations, rsGreeting, "Hello");
// None of the catalogues written here translates this one, which makes it the witness for texts
// being reset to their default.
ZVL_RESOURCESTRING(test_translations, rsFarewell, "Goodbye");

namespace {

using namespace std::string_literals;

// --- TStringHashList

TEST(TStringHashList, FindsEveryKeyAmongItemsOfEqualHash)
{
    // Two-byte keys with b0 + 2*b1 equal share one hash.
    const char* Colliding[] = {"ab", "ca", "e`", "g_", "i^"};
    TStringHashList L(true);
    for (const char* K : {"zz", "a", "abc"}) L.Add(K, const_cast<char*>(K));
    for (const char* K : Colliding) {
        // Guards the premise of the test: "ab" gives 97 + 2*98 = 293 and "ca" gives 99 + 2*97 =
        // 293. With another hash function the keys might no longer collide and the lookups below
        // would prove little.
        ASSERT_EQ(L.HashOf(K), L.HashOf("ab")) << K;
        L.Add(K, const_cast<char*>(K));
    }
    for (const char* K : {"zz", "a", "abc", "ab", "ca", "e`", "g_", "i^"}) {
        int I = L.Find(K);
        ASSERT_GE(I, 0) << K;
        EXPECT_EQ(L.Items(I).Key, K);
        EXPECT_EQ(L.Data(K), K);
    }
    EXPECT_EQ(L.Find("k]"), -1);  // same hash, other key
    EXPECT_EQ(L.Data("k]"), nullptr);
    EXPECT_EQ(L.Find(""), -1);
}

// Items stay ordered by hash, and Add returns the index it used. "zz" hashes to 366 and goes
// behind "ab" with 293; "ca", also 293, goes in front of "ab" and pushes it to index 1.
TEST(TStringHashList, NewItemGoesBeforeItemsOfEqualHash)
{
    TStringHashList L(true);
    EXPECT_EQ(L.Add("ab", nullptr), 0);
    EXPECT_EQ(L.Add("zz", nullptr), 1);
    EXPECT_EQ(L.Add("ca", nullptr), 0);
    EXPECT_EQ(L.Items(1).Key, "ab");
}

TEST(TStringHashList, CaseRuleAppliesToHashAndCompare)
{
    TStringHashList Sensitive(true), Insensitive(false);
    int Data = 0;
    Sensitive.Add("Ctrl+", &Data);
    Insensitive.Add("Ctrl+", &Data);
    EXPECT_EQ(Sensitive.Data("CTRL+"), nullptr);
    EXPECT_EQ(Sensitive.Data("Ctrl+"), &Data);
    // Case has to be folded in the hash too. If only the comparison ignored case, the search would
    // look among items of another hash and miss the key.
    EXPECT_EQ(Insensitive.Data("cTRL+"), &Data);
    Insensitive.Clear();
    EXPECT_EQ(Insensitive.Count(), 0);
    EXPECT_EQ(Insensitive.Find("Ctrl+"), -1);
}

// --- TPOFile

TEST(TPOFile, ReadsTheUnderstoodSubsetOfCatalogues)
{
    TPOFile PO;
    // Lines end in LF, CR LF, CR or a zero byte here, and each must count as a line end. The s
    // suffix after the last piece keeps the full length; a plain C string would stop at the zero
    // byte behind "Long".
    PO.ReadPOText("msgid \"\"\n"
                  "msgstr \"\"\n"
                  "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
                  "\n"
                  "#: zvl_constants:rskeyctrl\n"
                  "msgid \"Ctrl+\"\n"
                  "msgstr \"Strg+\"\n"
                  "#, fuzzy\n"
                  "#: zvl_constants:rskeyalt\n"
                  "msgid \"Alt+\"\n"
                  "msgstr \"Alt-Taste+\"\n"
                  "#: unit_a:rsquote\r\n"
                  "msgid \"Quote\"\r\n"
                  "msgstr \"a\\\"b\\nc\\td\\\\\"\r"
                  "#: unit_a:rslong\r"
                  "msgid \"Long\"\0"
                  "msgstr \"first line\"\n"
                  "\"second line\"\n"
                  "#: unit_a:rsempty\n"
                  "msgid \"Untranslated\"\n"
                  "msgstr \"\"\n"
                  "#: wrong:id\n"
                  "msgid \"Shift+\"\n"
                  "msgstr \"Umschalt+\"\n"
                  "MSGID \"Shift+\"\n"
                  "MSGSTR \"ignored\"\n"
                  "#:unit_a:nospace\n"
                  "msgctxt \"x\"\n"
                  "msgid \"Ctx\"\n"
                  "msgstr \"Kontext\"\n"s);

    // A lookup tries the identifier first, then the source text, and falls back to the default it
    // was given. Catalogues write identifiers with a colon, lookups with a dot.
    struct Case {
        const char* Name;
        const char* Default;
        const char* Want;
    } Cases[] = {
        {"zvl_constants.rskeyctrl", "Ctrl+", "Strg+"},
        {"ZVL_Constants.RSKEYCTRL", "Ctrl+", "Strg+"},  // identifiers ignore case
        {"zvl_constants.rskeyalt", "Alt+", "Alt-Taste+"},  // fuzzy entries count
        {"unit_a.rsquote", "Quote", "a\"b\nc\td\\"},
        {"unit_a.rslong", "Long", "first line"},  // continuation lines are ignored
        {"unit_a.rsempty", "Untranslated", "Untranslated"},
        {"zvl_constants.rskeyshift", "Shift+", "Umschalt+"},  // by source text
        {"unit_b.rsother", "shift+", "shift+"},  // source texts keep their case
        {"unit_a.nospace", "Other", "Other"},  // "#:" without a blank names nothing
        {"unit_b.rsnone", "Nothing", "Nothing"},
        {"unit_b.rsnone", "", ""},
    };
    for (const Case& C : Cases) EXPECT_EQ(PO.Translate(C.Name, C.Default), C.Want) << C.Name;
    // The header (empty msgstr) and the empty translation are not entries.
    EXPECT_EQ(PO.Count(), 6);
}

TEST(TPOFile, FirstEntryUnderAnIdentifierWins)
{
    TPOFile PO;
    // The second entry has no reference line of its own and inherits the
    // first one's identifier.
    PO.ReadPOText("#: zvl_constants:rskeyctrl\n"
                  "msgid \"Ctrl+\"\nmsgstr \"Strg+\"\n"
                  "msgid \"Alt+\"\nmsgstr \"Alt+ (de)\"\n");
    EXPECT_EQ(PO.Translate("zvl_constants.rskeyctrl", "Ctrl+"), "Strg+");
    // Its inherited identifier already belongs to Ctrl+, so this entry is reached by its source
    // text alone.
    EXPECT_EQ(PO.Translate("zvl_constants.rskeyalt", "Alt+"), "Alt+ (de)");
}

TEST(TPOFile, MergedCatalogueAddsEntriesBehindTheFirst)
{
    zvltest::TempDir Dir;
    Dir.Write("app.de.po", "#: u:a\nmsgid \"A\"\nmsgstr \"A-app\"\n");
    Dir.Write("zorvel.de.po", "#: u:a\nmsgid \"A\"\nmsgstr \"A-toolkit\"\n#: u:b\nmsgid \"B\"\nmsgstr \"B-toolkit\"\n");
    Dir.Write("empty.po", "");
    TPOFile PO(Dir.File("app.de.po"));
    PO.MergeFile(Dir.File("zorvel.de.po"));
    // Merging takes an empty or a missing file without complaint, since a toolkit catalogue is
    // optional. The constructor is strict and throws for a missing one.
    PO.MergeFile(Dir.File("empty.po"));
    PO.MergeFile(Dir.File("missing.po"));
    EXPECT_EQ(PO.Translate("u.a", "A"), "A-app");
    EXPECT_EQ(PO.Translate("u.b", "B"), "B-toolkit");
    EXPECT_THROW(TPOFile(Dir.File("missing.po")), EFOpenError);
}

// --- catalogue passes

class Translations : public ::testing::Test {
protected:
    void SetUp() override { zvl::FreeTranslations(); }
    void TearDown() override
    {
        // Resource strings outlive the test, so a translation left in them would reach whatever
        // test runs next.
        zvl::ResetResourceStrings();
        zvl::FreeTranslations();
    }

    // With Ctrl empty the catalogue has no entry for the key name at all. The tests use that to
    // see whether a missing text is reset or filled from the toolkit's catalogue.
    void WriteCatalogue(const std::string& Name, const std::string& Greeting, const std::string& Ctrl = "")
    {
        std::string Text = "#: test_translations:rsgreeting\nmsgid \"Hello\"\nmsgstr \"" + Greeting + "\"\n";
        if (!Ctrl.empty()) Text += "#: zvl_constants:rskeyctrl\nmsgid \"Ctrl+\"\nmsgstr \"" + Ctrl + "\"\n";
        Dir.Write(Name, Text);
    }

    zvltest::TempDir Dir;
};

TEST_F(Translations, CataloguePassSetsTextsAndResetsTheRest)
{
    WriteCatalogue("app.de.po", "Hallo", "Strg+");
    WriteCatalogue("app.fr.po", "Bonjour");
    // Set by hand, not by an earlier pass, so the pass has to reset every string it has no
    // translation for, not just those it once changed.
    rsFarewell.Set("stale");

    LoadTranslations("app", Dir.Path(), "de");
    EXPECT_EQ(rsGreeting.Get(), "Hallo");
    EXPECT_EQ(DescribeKey('N', {ssCtrl}), "Strg+N");
    EXPECT_EQ(rsFarewell.Get(), "Goodbye");

    // A pass puts back the defaults of what its catalogue lacks.
    LoadTranslations("app", Dir.Path(), "fr");
    EXPECT_EQ(rsGreeting.Get(), "Bonjour");
    EXPECT_EQ(DescribeKey('N', {ssCtrl}), "Ctrl+N");

    // No catalogue: the pass changes nothing.
    LoadTranslations("app", Dir.Path(), "it");
    EXPECT_EQ(rsGreeting.Get(), "Bonjour");
    // The direct call reports the missing file by its result, which LoadTranslations does not
    // show.
    EXPECT_FALSE(TranslateFromCatalogue("fake", Dir.File("app.it.po")));
}

TEST_F(Translations, ToolkitCatalogueIsMergedBehindTheApplications)
{
    WriteCatalogue("zorvel.de.po", "Hallo (toolkit)", "Strg+");
    // There is no app.de.po yet, so the toolkit's catalogue alone is enough for a pass. The
    // directory may be given with or without a trailing slash.
    LoadTranslations("app", Dir.Path() + "/", "de");
    EXPECT_EQ(rsGreeting.Get(), "Hallo (toolkit)");
    EXPECT_EQ(rsKeyCtrl.Get(), "Strg+");

    WriteCatalogue("app.de.po", "Hallo");
    EXPECT_TRUE(TranslateFromCatalogue("fake", Dir.File("app.de.po")));
    EXPECT_EQ(rsGreeting.Get(), "Hallo");
    // The application's catalogue wins for the greeting, while this text, which it lacks, still
    // comes from the toolkit's.
    EXPECT_EQ(rsKeyCtrl.Get(), "Strg+");

    // An application name with a dot keeps the rest of it.
    WriteCatalogue("zorvel.v2.de.po", "Hallo v2");
    // Only the part before the first dot is replaced to get the toolkit's file name: my.v2.de.po
    // leads to zorvel.v2.de.po. The application's own file does not exist here.
    EXPECT_TRUE(TranslateFromCatalogue("fake", Dir.File("my.v2.de.po")));
    EXPECT_EQ(rsGreeting.Get(), "Hallo v2");
}

TEST_F(Translations, PercentInTheDirectoryIsPartOfTheName)
{
    // If the path went through a format string, %s and %d would be taken as conversions and the
    // catalogue would not be found.
    std::string Sub = "100%s%d";
    ASSERT_EQ(mkdir(Dir.File(Sub).c_str(), 0700), 0);
    WriteCatalogue(Sub + "/app.de.po", "Hallo");
    LoadTranslations("app", Dir.File(Sub), "de");
    EXPECT_EQ(rsGreeting.Get(), "Hallo");
}

TEST_F(Translations, UnreadableCatalogueIsReportedAndChangesNothing)
{
    // A socket is not a directory, but it cannot be opened for reading.
    int S = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(S, 0);
    sockaddr_un Addr{};
    Addr.sun_family = AF_UNIX;
    std::string Path = Dir.File("app.de.po");
    // Strictly less leaves room for the terminating zero, which the zero-filled Addr already
    // provides.
    ASSERT_LT(Path.size(), sizeof Addr.sun_path);
    std::copy(Path.begin(), Path.end(), Addr.sun_path);
    // Binding creates the socket's entry in the file system, so the path exists although opening
    // it fails.
    ASSERT_EQ(bind(S, reinterpret_cast<sockaddr*>(&Addr), sizeof Addr), 0);
    // This catalogue is readable, yet it must not be applied when the application's own one fails.
    WriteCatalogue("zorvel.de.po", "Hallo");

    std::vector<std::string> Log;
    int Dumps = 0;
    zvl::SetTranslationLogHooks({
        [&](const std::string& T, const std::string& V) { Log.push_back(T + V); },
        [&](const std::string& T) { Log.push_back(T); },
        [&] { ++Dumps; },
    });
    rsGreeting.Set("kept");
    bool Ok = TranslateFromCatalogue("myunit", Path);
    // The first hooks refer to Log and Dumps, so they are replaced before those go out of scope.
    // No assertion stands in between that could leave the test early.
    zvl::SetTranslationLogHooks({
        [](const std::string&, const std::string&) {},
        [](const std::string&) {},
        [] {},
    });
    close(S);

    EXPECT_FALSE(Ok);
    EXPECT_EQ(rsGreeting.Get(), "kept");
    ASSERT_EQ(Log.size(), 2u);
    EXPECT_EQ(Log[0], "Exception while translating myunit");
    EXPECT_FALSE(Log[1].empty());
    EXPECT_EQ(Dumps, 1);
}

TEST_F(Translations, ListsTheLanguagesOfTheApplicationsCatalogues)
{
    // A code is what stands between "app." and ".po". It may not be empty or contain a dot, which
    // rules out "app..po" and "app.x.y.po"; the last two names have the wrong application or
    // extension.
    for (const char* F : {"app.de.po", "app.fr.po", "app.en.po", "app.DE.po", "app..po", "app.x.y.po", "other.it.po",
                          "app.pt.pot"})
        Dir.Write(F, "");
    // Listing goes by name alone, so even a directory adds its code "nl".
    ASSERT_EQ(mkdir(Dir.File("app.nl.po").c_str(), 0700), 0);

    LoadTranslations("app", Dir.Path(), "de");
    TTranslationList* L = TranslationList();
    ASSERT_NE(L, nullptr);
    std::vector<std::string> Ids;
    for (int I = 0; I < L->Count(); ++I) Ids.push_back(L->Items(I).Id);
    ASSERT_GE(Ids.size(), 2u);
    // The empty id and "en" come first whatever the directory holds, and app.en.po does not add
    // "en" again.
    EXPECT_EQ(Ids[0], "");
    EXPECT_EQ(Ids[1], "en");
    std::vector<std::string> Found(Ids.begin() + 2, Ids.end());
    std::sort(Found.begin(), Found.end());
    // "de" and "DE" are one code: whichever the directory gives first.
    ASSERT_EQ(Found.size(), 3u);
    EXPECT_TRUE(Found[0] == "DE" || Found[0] == "de") << Found[0];
    EXPECT_EQ(Found[1], "fr");
    EXPECT_EQ(Found[2], "nl");

    EXPECT_EQ(L->IndexOf("FR"), L->IndexOf("fr"));
    EXPECT_EQ(L->IndexOf("es"), -1);
    // Caught by hand to check the message, which repeats the id as the caller wrote it, not as it
    // is stored.
    try {
        L->Add("EN");
        ADD_FAILURE() << "no exception";
    } catch (const Exception& E) {
        EXPECT_STREQ(E.what(), "TTranslationList.Add ID=\"EN\" already exists.");
    }
}

// --- the language from the environment

class SystemLanguageTest : public Translations {
protected:
    void SetUp() override
    {
        Translations::SetUp();
        // A variable that is not set gets no entry in Saved, so TearDown can tell it from one that
        // is set but empty.
        for (const char* V : Vars)
            if (const char* Old = std::getenv(V)) Saved[V] = Old;
    }
    void TearDown() override
    {
        for (const char* V : Vars) {
            if (Saved.count(V))
                setenv(V, Saved[V].c_str(), 1);
            else
                unsetenv(V);
        }
        // The detected language is kept between calls, so it is read again once the environment is
        // restored; otherwise later tests would see the last case's language.
        zvl::DetectSystemLanguage();
        Translations::TearDown();
    }
    // Null removes the variable and "" sets it to nothing. Both must be passed over in favour of
    // the next variable.
    static void SetEnv(const char* Name, const char* Value)
    {
        if (Value)
            setenv(Name, Value, 1);
        else
            unsetenv(Name);
    }

    static constexpr const char* Vars[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::map<std::string, std::string> Saved;
};

TEST_F(SystemLanguageTest, FirstNonEmptyVariableDecides)
{
    // The language is the value up to the first dot, so "@euro" stays in it. The fallback is the
    // first two characters of the whole value, which is why "C.UTF-8" gives "C" and "C.".
    struct Case {
        const char* LcAll;
        const char* LcMessages;
        const char* Lang;
        const char* Language;
        const char* Fallback;
    } Cases[] = {
        {nullptr, nullptr, "de_DE.UTF-8", "de_DE", "de"},
        {"fr_CA.UTF-8", "it_IT", "de_DE", "fr_CA", "fr"},
        {"", "it_IT@euro", "de_DE", "it_IT@euro", "it"},
        {nullptr, "", "pt", "pt", "pt"},
        {nullptr, nullptr, "C.UTF-8", "C", "C."},
        {nullptr, nullptr, nullptr, "", ""},
        {"", "", "", "", ""},
    };
    for (const Case& C : Cases) {
        SetEnv("LC_ALL", C.LcAll);
        SetEnv("LC_MESSAGES", C.LcMessages);
        SetEnv("LANG", C.Lang);
        zvl::DetectSystemLanguage();
        EXPECT_EQ(SystemLanguage(), C.Language) << C.Language;
        EXPECT_EQ(SystemFallbackLanguage(), C.Fallback) << C.Language;
    }
}

TEST_F(SystemLanguageTest, PassesRunForTheLanguageThenItsFallback)
{
    struct Case {
        const char* Name;
        std::vector<std::pair<const char*, const char*>> Files;  // file, greeting
        const char* Lang;
        const char* Want;
    } Cases[] = {
        {"only de", {{"app.de.po", "Hallo"}}, "de_DE.UTF-8", "Hallo"},
        {"only de_DE", {{"app.de_DE.po", "Hallo"}}, "de_DE.UTF-8", "Hallo"},
        {"fallback decides", {{"app.de_DE.po", "Hallo"}, {"app.de.po", "Servus"}}, "de_DE.UTF-8", "Servus"},
        // The toolkit's de catalogue lacks the text, so the second pass
        // puts back the default.
        {"toolkit fallback resets", {{"app.de_DE.po", "Hallo"}, {"zorvel.de.po", ""}}, "de_DE.UTF-8", "Hello"},
        {"no variable", {{"app..po", "Leer"}, {"app.de.po", "Hallo"}}, nullptr, "Hello"},
    };
    // With de_DE the pass for "de_DE" runs first and the one for "de" second, so in "fallback
    // decides" Hallo is overwritten by Servus. With no variable set no pass runs, even though
    // app..po would match an empty code.
    for (const Case& C : Cases) {
        zvltest::TempDir D;
        for (const auto& [File, Greeting] : C.Files) {
            // Every file gets this entry, so one with an empty greeting is still a catalogue with
            // something in it and its pass takes place.
            std::string Text = "#: zvl_constants:rskeyalt\nmsgid \"Alt+\"\nmsgstr \"Alt-Taste+\"\n";
            if (*Greeting) Text += "#: test_translations:rsgreeting\nmsgid \"Hello\"\nmsgstr \"" + std::string(Greeting) + "\"\n";
            D.Write(File, Text);
        }
        // Both outrank LANG and would hide the case's value if the test run had them set.
        unsetenv("LC_ALL");
        unsetenv("LC_MESSAGES");
        SetEnv("LANG", C.Lang);
        zvl::DetectSystemLanguage();
        // Without this "only de_DE" could pass on the Hallo left by the case before it. Detection
        // has to come before LoadTranslations, which is given no language here and uses the
        // detected one.
        zvl::ResetResourceStrings();
        LoadTranslations("app", D.Path());
        EXPECT_EQ(rsGreeting.Get(), C.Want) << C.Name;
    }
}

} // namespace
