/*
 * Checks the path, text, configuration folder and browser launching helpers against real temporary
 * directories, environment variables and a child process. Environment, working directory,
 * application name and program arguments belong to the whole process, so tests that change the
 * first three put them back or clear them. Browser choice is tested with a made-up availability
 * check. Launching runs a script placed first on the search path, which writes its arguments to a
 * file for the test to read.
 */
#include "rtl_process.h"
#include "zvl_testutil.h"
#include "zvl_utils.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

// Sets environment variables for the life of the object and restores them in the destructor. A
// null value unsets the variable. List a name once only: restoring runs front to back, so a
// repeated name would end with its first temporary value.
class ScopedEnv {
public:
    ScopedEnv(std::initializer_list<std::pair<const char*, const char*>> Vars)
    {
        for (auto [Name, Value] : Vars) {
            const char* Old = std::getenv(Name);
            // The old value is copied before the variable changes, because the pointer from getenv
            // may not survive setenv. An empty optional records that the variable did not exist,
            // which differs from being set to an empty string.
            FSaved.emplace_back(Name, Old ? std::optional<std::string>(Old) : std::nullopt);
            Value ? setenv(Name, Value, 1) : unsetenv(Name);
        }
    }
    ~ScopedEnv()
    {
        // A variable that did not exist before is removed again, not left empty.
        for (auto& [Name, Old] : FSaved) Old ? setenv(Name.c_str(), Old->c_str(), 1) : unsetenv(Name.c_str());
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> FSaved;
};

// Waits for a file a child process writes; gives up after a generous while.
std::optional<std::string> WaitForFile(const std::string& Path)
{
    // A thousand waits of 10 ms make about ten seconds before giving up.
    for (int I = 0; I < 1000; ++I) {
        // The file is read as soon as it exists, so the writer must make it appear complete, by
        // writing elsewhere and renaming.
        if (PathIsFile(Path)) return zvltest::ReadFile(Path);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return std::nullopt;
}

} // namespace

TEST(PathFunctions, SplitPathsAsTheRuntimeDoes)
{
    // The directory part drops its trailing slash except for the root, where "/a" gives "/" in
    // both forms. A dot that begins the name starts no extension, so ".bashrc" has none.
    struct Case {
        std::string Path, Dir, DirSlash, Name, Ext;
    } Cases[] = {
        {"/home/u/a.txt", "/home/u", "/home/u/", "a.txt", ".txt"},
        {"/a", "/", "/", "a", ""},
        {"u.pas", "", "", "u.pas", ".pas"},
        {"/x/.bashrc", "/x", "/x/", ".bashrc", ""},
    };
    for (const Case& C : Cases) {
        EXPECT_EQ(PathDirPart(C.Path), C.Dir) << C.Path;
        EXPECT_EQ(PathDirWithSlash(C.Path), C.DirSlash) << C.Path;
        EXPECT_EQ(PathNamePart(C.Path), C.Name) << C.Path;
        EXPECT_EQ(PathExtPart(C.Path), C.Ext) << C.Path;
    }
    EXPECT_EQ(ChangePathExt("/p/u.pas", ".lfm"), "/p/u.lfm");
    // An empty extension removes the old one together with its dot.
    EXPECT_EQ(ChangePathExt("/p/u.pas", ""), "/p/u");
    EXPECT_EQ(ToSystemEncoding("\xC3\xA9"), "\xC3\xA9");
    EXPECT_EQ(FromSystemEncoding("\xC3\xA9"), "\xC3\xA9");
}

TEST(PathFunctions, DirectoriesAreCreatedAndEnteredWithoutRaising)
{
    zvltest::TempDir Dir;
    const std::string Deep = Dir.File("a/b/c");
    EXPECT_TRUE(CreateDirectories(Deep));
    EXPECT_TRUE(PathIsDirectory(Deep));
    EXPECT_FALSE(PathIsFile(Deep));
    // A directory that already exists counts as success.
    EXPECT_TRUE(CreateDirectories(Deep));
    EXPECT_FALSE(CreateDirectories(""));
    Dir.Write("f", "");
    // A plain file stands where a parent directory would be needed, so creation fails and reports
    // it by returning false.
    EXPECT_FALSE(CreateDirectories(Dir.File("f/g")));

    // The working directory is shared by the whole process and has to be put back before the test
    // ends.
    const std::string Old = CurrentDirectory();
    ASSERT_TRUE(SetCurrentDirectory(Deep));
    EXPECT_EQ(PathNamePart(CurrentDirectory()), "c");
    // The expected path is built from the reported directory, not from Deep, because the system
    // may report a path with symbolic links resolved. From ".../a/b/c", "../x" becomes
    // ".../a/b/x".
    EXPECT_EQ(ExpandPath("../x"), PathDirWithSlash(CurrentDirectory()) + "x");
    EXPECT_FALSE(SetCurrentDirectory(Dir.File("missing")));
    ASSERT_TRUE(SetCurrentDirectory(Old));
}

TEST(TextFunctions, SuffixesColonsAndLineBreaks)
{
    // Without Always, the suffix is added only to a non-empty text that doesn't end with it
    // already, ignoring case, so "unit.PAS" stays as it is. With Always it is added regardless,
    // giving "/tmp//".
    struct SuffixCase {
        std::string Text, Suffix;
        bool Always;
        std::string Want;
    } Suffixes[] = {
        {"/tmp", "/", false, "/tmp/"},
        {"/tmp/", "/", false, "/tmp/"},
        {"", "/", false, ""},
        {"", "/", true, ""},
        {"/tmp/", "/", true, "/tmp//"},
        {"unit.PAS", ".pas", false, "unit.PAS"},
        {"unit", ".pas", false, "unit.pas"},
        {"s", "", false, "s"},
    };
    for (const SuffixCase& C : Suffixes)
        EXPECT_EQ(AppendSuffix(C.Text, C.Suffix, C.Always), C.Want) << C.Text << " + " << C.Suffix;

    EXPECT_EQ(AppendColon("Name"), "Name:");
    EXPECT_EQ(AppendColon(""), ":");

    // CR LF and LF CR each make one break, and pairs are taken from the left: LF CR LF is a pair
    // and a single, so two breaks. Two equal characters never pair, so CR CR also gives two.
    struct BreakCase {
        std::string In, Want;
    } Breaks[] = {
        {"a\r\nb\n\rc\r\r", "a\nb\nc\n\n"},
        {"a\n\nb", "a\n\nb"},
        {"\r", "\n"},
        {"\n\r\n", "\n\n"},
        {"\r\n\r", "\n\n"},
        {"no breaks", "no breaks"},
        {"", ""},
    };
    for (const BreakCase& C : Breaks) EXPECT_EQ(NormalizeLineBreaks(C.In), C.Want);
}

TEST(HasSubdirectories, CountsVisibleOrAllSubfolders)
{
    // The hidden entries are a file and a folder, and only the folder can count: the answer is
    // true with hidden folders included and false without them.
    zvltest::TempDir OnlyHidden;
    OnlyHidden.Write("a.txt", "");
    OnlyHidden.Write(".b", "");
    ASSERT_TRUE(CreateDirectories(OnlyHidden.File(".hid")));

    zvltest::TempDir Visible;
    Visible.Write("a.txt", "");
    ASSERT_TRUE(CreateDirectories(Visible.File("sub")));

    zvltest::TempDir FilesOnly;
    FilesOnly.Write("a", "");

    // A trailing slash on the directory makes no difference, and a missing directory or an empty
    // path gives false, not an error.
    struct Case {
        std::string Dir;
        bool IgnoreHidden;
        bool Want;
    } Cases[] = {
        {OnlyHidden.Path(), false, true},
        {OnlyHidden.Path(), true, false},
        {Visible.Path(), true, true},
        {Visible.Path() + "/", false, true},
        {FilesOnly.Path(), false, false},
        {FilesOnly.File("missing"), false, false},
        {"", false, false},
    };
    for (const Case& C : Cases) EXPECT_EQ(HasSubdirectories(C.Dir, C.IgnoreHidden), C.Want) << C.Dir << " " << C.IgnoreHidden;
}

TEST(ProgramIdentity, NamesComeFromArgumentZero)
{
    const char* Argv[] = {"/opt/fw/bin/formwright.bin", "x.pas"};
    zvl::SetProgramArguments(2, Argv);
    EXPECT_EQ(ExecutableBaseName(), "formwright");
    // With no application name set, the base name of the executable is used, without directory and
    // extension.
    EXPECT_EQ(ApplicationNameText(), "formwright");
    zvl::SetApplicationName("designer");
    EXPECT_EQ(ApplicationNameText(), "designer");
    EXPECT_EQ(ExecutableBaseName(), "formwright");
    // The name outlives this test, so it is cleared for those that follow.
    zvl::SetApplicationName("");
}

TEST(ConfigFolders, ToolkitFolderSitsInTheConfigurationHome)
{
    zvl::SetApplicationName("prog");
    // A null entry unsets the variable. An XDG_CONFIG_HOME that is unset or empty falls back to
    // .config under HOME, and a slash at the end of HOME is not doubled.
    struct Case {
        const char *Xdg, *Home;
        std::string App, Toolkit;
    } Cases[] = {
        {nullptr, "/home/u", "/home/u/.config/prog/", "/home/u/.config/zorvel_toolkit/"},
        // The application's name inside the home path must not cut it short.
        {nullptr, "/home/prog", "/home/prog/.config/prog/", "/home/prog/.config/zorvel_toolkit/"},
        {"/x/prog/cfg", "/home/u", "/x/prog/cfg/prog/", "/x/prog/cfg/zorvel_toolkit/"},
        {"", "/home/u/", "/home/u/.config/prog/", "/home/u/.config/zorvel_toolkit/"},
    };
    for (const Case& C : Cases) {
        // Built inside the loop so that its destructor restores the environment before the next
        // case saves it.
        ScopedEnv Env{{"XDG_CONFIG_HOME", C.Xdg}, {"HOME", C.Home}};
        EXPECT_EQ(AppConfigDir(false), C.App) << C.Home;
        EXPECT_EQ(ToolkitConfigDir(), C.Toolkit) << C.Home;
    }
    zvl::SetApplicationName("");
}

TEST(LaunchBrowser, ChoosesTheFirstAvailableCandidateInOrder)
{
    using Set = std::set<std::string>;
    // There holds the names the fake check reports as present. Several rows offer more than one,
    // so the answer depends on the search order and not on what this machine has installed.
    struct Case {
        Set There;
        std::string Want;
    } Cases[] = {
        {{"xdg-open", "/usr/bin/sensible-browser", "firefox"}, "xdg-open"},
        {{"/usr/bin/sensible-browser", "/etc/alternatives/x-www-browser"}, "/usr/bin/sensible-browser"},
        {{"/etc/alternatives/x-www-browser", "firefox"}, "/etc/alternatives/x-www-browser"},
        {{"chromium", "chrome", "konqueror"}, "konqueror"},
        {{"chromium", "mozilla", "opera"}, "opera"},
        {{"chromium", "chrome"}, "chrome"},
        {{"chromium"}, "chromium"},
        {{"lynx"}, ""},
        {{}, ""},
    };
    for (const Case& C : Cases) {
        std::vector<std::string> Asked;
        auto Available = [&](const std::string& Name) {
            Asked.push_back(Name);
            return C.There.count(Name) > 0;
        };
        EXPECT_EQ(zvl::ChooseBrowser(Available), C.Want);
        // A failed search is the case that goes through the whole list, so the number of questions
        // asked equals the number of candidates.
        if (C.Want.empty()) {
            EXPECT_EQ(Asked.size(), 9u);  // every candidate tried once
        }
    }
}

// A recording xdg-open first on the search path, so no real browser starts.
class FakeBrowser : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Records the argument count and the first argument, then renames so
        // the file appears complete.
        Bin.Write("xdg-open", "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" + Out + ".tmp'\nmv '" + Out + ".tmp' '" + Out + "'\n");
        // The script must be executable, or the search along the path would not accept it.
        ASSERT_EQ(chmod(Bin.File("xdg-open").c_str(), 0755), 0);
        const char* OldPath = std::getenv("PATH");
        // The old search path is kept behind the new directory because the script itself needs mv.
        const std::string Path = Bin.Path() + ":" + (OldPath ? OldPath : "/usr/bin:/bin");
        Env.emplace(std::initializer_list<std::pair<const char*, const char*>>{{"PATH", Path.c_str()}});
        // Stops before the test body if the fake would not be chosen, since launching could then
        // start a real browser.
        ASSERT_EQ(zvl::ChooseBrowser(), "xdg-open");
    }

    // Declaration order matters: Out is built from Bin, and Env, declared last, is destroyed
    // first, so the search path is restored before Bin goes.
    zvltest::TempDir Bin;
    const std::string Out = Bin.File("args");
    std::optional<ScopedEnv> Env;
};

TEST_F(FakeBrowser, PassesTheAddressUnchangedAsTheOnlyArgument)
{
    // Spaces, quotes, a semicolon and command substitutions would be split or expanded by a shell,
    // so an unchanged arrival shows that none interpreted the text.
    const std::string Address = "http://x/a b;'c\"$(id)`id` & | > \\ \xC3\xA9";
    ASSERT_TRUE(LaunchBrowser(Address));
    // The launch can return before the script has run, so the result has to be waited for.
    std::optional<std::string> Got = WaitForFile(Out);
    // Done before the assertion, which would leave the test early and skip it.
    zvl::ReapChildren();
    ASSERT_TRUE(Got.has_value());
    // The leading 1 is the argument count the script saw.
    EXPECT_EQ(*Got, "1|" + Address);
}

TEST_F(FakeBrowser, RefusesAnAddressThatLooksLikeAnOption)
{
    // A leading dash would make the browser command read the text as an option. The fake browser
    // is available here, so the false result comes from the address itself.
    for (const std::string A : {"-new-window", "--remote=evil"}) EXPECT_FALSE(LaunchBrowser(A)) << A;
}
