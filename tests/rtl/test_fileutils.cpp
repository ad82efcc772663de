/*
 * Checks the file, path, environment and program argument routines against real files and real
 * process state. Path functions are tested on text alone, while the file tests build small trees
 * in a temporary directory. Since the current directory, the environment and the application name
 * belong to the whole process, ScopedEnv and ScopedCwd put the first two back when they go out of
 * scope, and the tests reset the name themselves. Search runs a complete FindFirst, FindNext and
 * FindClose cycle and returns the names with their attributes.
 */
#include "rtl_exceptions.h"
#include "rtl_fileutils.h"
#include "zvl_testutil.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Sets (or unsets) environment variables for one test and restores them.
class ScopedEnv {
public:
    // A null value means the variable is to be unset, which differs from setting it to "".
    ScopedEnv(std::initializer_list<std::pair<const char*, const char*>> Vars)
    {
        for (auto [Name, Value] : Vars) {
            const char* Old = std::getenv(Name);
            // The old value is copied, as setenv may overwrite the memory getenv points to. The
            // optional keeps "was not set" apart from "was empty".
            FSaved.emplace_back(Name, Old ? std::optional<std::string>(Old) : std::nullopt);
            Value ? setenv(Name, Value, 1) : unsetenv(Name);
        }
        // The C library keeps the time zone in its own state, so a changed TZ has to be loaded
        // explicitly, here and again after restoring.
        tzset();
    }
    ~ScopedEnv()
    {
        for (auto& [Name, Old] : FSaved) Old ? setenv(Name.c_str(), Old->c_str(), 1) : unsetenv(Name.c_str());
        tzset();
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> FSaved;
};

// Keeps the current directory across a test that changes it.
class ScopedCwd {
public:
    // Declare it after the temporary directory: locals are destroyed in reverse order, so the
    // process leaves that directory before the directory object is destroyed.
    ScopedCwd() : FOld(GetCurrentDir()) {}
    ~ScopedCwd() { SetCurrentDir(FOld); }

private:
    std::string FOld;
};

// The map sorts by name, so the tests do not depend on the order in which the directory is read.
std::map<std::string, int> Search(const std::string& Path, int Attr)
{
    std::map<std::string, int> Found;
    TSearchRec Rec;
    for (int R = FindFirst(Path, Attr, Rec); R == 0; R = FindNext(Rec)) Found[Rec.Name] = Rec.Attr;
    // Runs even when FindFirst found nothing, so closing must also work on a search that failed.
    FindClose(Rec);
    return Found;
}

std::set<std::string> Names(const std::map<std::string, int>& Found)
{
    std::set<std::string> S;
    for (auto& [Name, Attr] : Found) S.insert(Name);
    return S;
}

} // namespace

TEST(PathParts, SplitAtTheLastSlashAndTheExtensionDot)
{
    // The path part keeps its final slash and the directory part drops it, except where only
    // slashes remain, as in "/a" and "//x". A leading dot starts a name and not an extension, so
    // ".profile" has none, while "name." has the extension ".". Dots in directory names do not
    // count.
    struct Case {
        std::string Path, FilePath, FileDir, FileName, FileExt;
    } Cases[] = {
        {"/home/u/a.txt", "/home/u/", "/home/u", "a.txt", ".txt"},
        {"/a", "/", "/", "a", ""},
        {"a.tar.gz", "", "", "a.tar.gz", ".gz"},
        {"/home/u/", "/home/u/", "/home/u", "", ""},
        {"/home/u/.profile", "/home/u/", "/home/u", ".profile", ""},
        {".profile", "", "", ".profile", ""},
        {"/dir.d/file", "/dir.d/", "/dir.d", "file", ""},
        {"name.", "", "", "name.", "."},
        {"//x", "//", "//", "x", ""},
        {"", "", "", "", ""},
    };
    for (const Case& C : Cases) {
        EXPECT_EQ(ExtractFilePath(C.Path), C.FilePath) << C.Path;
        EXPECT_EQ(ExtractFileDir(C.Path), C.FileDir) << C.Path;
        EXPECT_EQ(ExtractFileName(C.Path), C.FileName) << C.Path;
        EXPECT_EQ(ExtractFileExt(C.Path), C.FileExt) << C.Path;
    }
}

TEST(PathParts, ChangeExtensionAndTrailingDelimiters)
{
    // Only what follows the last dot of the file name is replaced: "a.b.c" gives "a.b.x". Where
    // there is no extension the new one is appended, also after ".profile".
    struct Case {
        std::string Path, Ext, Want;
    } Cases[] = {
        {"/p/unit.pas", ".bak", "/p/unit.bak"},
        {"/p/unit.pas", "", "/p/unit"},
        {"/p/unit", ".pas", "/p/unit.pas"},
        {"/p.d/unit", ".pas", "/p.d/unit.pas"},
        {"/p/.profile", ".bak", "/p/.profile.bak"},
        {"a.b.c", ".x", "a.b.x"},
    };
    for (const Case& C : Cases) EXPECT_EQ(ChangeFileExt(C.Path, C.Ext), C.Want) << C.Path << " " << C.Ext;

    EXPECT_EQ(IncludeTrailingPathDelimiter("/tmp"), "/tmp/");
    EXPECT_EQ(IncludeTrailingPathDelimiter("/tmp/"), "/tmp/");
    EXPECT_EQ(IncludeTrailingPathDelimiter(""), "/");
    EXPECT_EQ(ExcludeTrailingPathDelimiter("/tmp/"), "/tmp");
    EXPECT_EQ(ExcludeTrailingPathDelimiter("/tmp"), "/tmp");
    // The root loses its only slash and becomes empty. Including a delimiter on "" gives "/" back,
    // so the two calls undo each other here too.
    EXPECT_EQ(ExcludeTrailingPathDelimiter("/"), "");
}

TEST(ExpandFileName, AnchorsRelativeNamesAndResolvesDots)
{
    zvltest::TempDir Dir;
    ScopedCwd KeepCwd;
    ScopedEnv Env{{"HOME", "/home/u"}};
    ASSERT_TRUE(SetCurrentDir(Dir.Path()));
    const std::string Cwd = GetCurrentDir();  // the real path of the temp dir

    // The dots are resolved in the text, so "sub" need not exist for "./sub/../b.txt" to work.
    // Going above the root stays at the root, and a final slash is kept. The tilde stands for HOME
    // only when it is alone or followed by a slash; "~other" is an ordinary name.
    struct Case {
        std::string In, Want;
    } Cases[] = {
        {"a.txt", Cwd + "/a.txt"},
        {"./sub/../b.txt", Cwd + "/b.txt"},
        {"sub/", Cwd + "/sub/"},
        {"", Cwd},
        {".", Cwd},
        {"/usr//lib/./x", "/usr/lib/x"},
        {"/usr/lib/../..", "/"},
        {"/../..", "/"},
        {"/", "/"},
        {"~", "/home/u"},
        {"~/src/u.pas", "/home/u/src/u.pas"},
        {"~other/x", Cwd + "/~other/x"},
    };
    for (const Case& C : Cases) EXPECT_EQ(ExpandFileName(C.In), C.Want) << C.In;
}

TEST(Files, ExistenceTestsTellFilesFromDirectories)
{
    zvltest::TempDir Dir;
    Dir.Write("f.txt", "x");
    ASSERT_EQ(symlink("f.txt", Dir.File("link").c_str()), 0);
    ASSERT_EQ(symlink("missing", Dir.File("broken").c_str()), 0);

    // Both tests follow links, so a link to a file counts as a file and a link whose target is
    // missing counts as neither.
    struct Case {
        std::string Path;
        bool File, Directory;
    } Cases[] = {
        {Dir.File("f.txt"), true, false},
        {Dir.File("link"), true, false},
        {Dir.File("broken"), false, false},
        {Dir.Path(), false, true},
        {Dir.Path() + "/", false, true},
        {Dir.File("none"), false, false},
        {"", false, false},
    };
    for (const Case& C : Cases) {
        EXPECT_EQ(FileExists(C.Path), C.File) << C.Path;
        EXPECT_EQ(DirectoryExists(C.Path), C.Directory) << C.Path;
    }
    EXPECT_EQ(FileAge(Dir.File("none")), -1);
    EXPECT_GT(FileAge(Dir.File("f.txt")), 0);
}

TEST(Files, CreateRenameDeleteAndRemove)
{
    zvltest::TempDir Dir;
    const std::string Sub = Dir.File("sub");
    EXPECT_TRUE(CreateDir(Sub));
    EXPECT_FALSE(CreateDir(Sub));  // already there
    // CreateDir makes the last directory only; with the parent "no" missing it fails.
    EXPECT_FALSE(CreateDir(Dir.File("no/such")));

    Dir.Write("sub/a", "data");
    EXPECT_FALSE(RemoveDir(Sub));  // not empty
    EXPECT_TRUE(RenameFile(Dir.File("sub/a"), Dir.File("sub/b")));
    EXPECT_FALSE(FileExists(Dir.File("sub/a")));
    EXPECT_EQ(zvltest::ReadFile(Dir.File("sub/b")), "data");
    // The first rename already took "sub/a" away, so there is no source left.
    EXPECT_FALSE(RenameFile(Dir.File("sub/a"), Dir.File("sub/c")));
    EXPECT_FALSE(DeleteFile(Sub));  // a directory is no file
    EXPECT_TRUE(DeleteFile(Dir.File("sub/b")));
    EXPECT_FALSE(DeleteFile(Dir.File("sub/b")));
    EXPECT_TRUE(RemoveDir(Sub));
    EXPECT_FALSE(DirectoryExists(Sub));
}

TEST(Files, ForceDirectoriesMakesEveryMissingParent)
{
    zvltest::TempDir Dir;
    Dir.Write("file", "");
    // A final slash is accepted and adds no empty level.
    EXPECT_TRUE(ForceDirectories(Dir.File("a/b/c/")));
    EXPECT_TRUE(DirectoryExists(Dir.File("a/b/c")));
    EXPECT_TRUE(ForceDirectories(Dir.File("a/b")));  // exists already
    EXPECT_TRUE(ForceDirectories("/"));
    EXPECT_FALSE(ForceDirectories(Dir.File("file/x")));  // a file is in the way
    EXPECT_FALSE(DirectoryExists(Dir.File("file/x")));
    // An empty path raises, unlike the blocked path above, which returns false.
    EXPECT_THROW(ForceDirectories(""), EInOutError);

    ScopedCwd KeepCwd;
    ASSERT_TRUE(SetCurrentDir(Dir.Path()));
    EXPECT_TRUE(ForceDirectories("rel/one"));
    EXPECT_TRUE(DirectoryExists(Dir.File("rel/one")));
}

TEST(Files, CurrentDirectoryFollowsSetCurrentDir)
{
    zvltest::TempDir Dir;
    ScopedCwd KeepCwd;
    ASSERT_TRUE(SetCurrentDir(Dir.Path()));
    // 4096 is PATH_MAX on Linux, the space realpath may need for its result.
    char Real[4096];
    ASSERT_NE(realpath(Dir.Path().c_str(), Real), nullptr);
    EXPECT_EQ(GetCurrentDir(), Real);
    // A failed change must leave the current directory where it was, which the last line confirms.
    EXPECT_FALSE(SetCurrentDir(Dir.File("missing")));
    EXPECT_FALSE(SetCurrentDir(""));
    EXPECT_EQ(GetCurrentDir(), Real);
}

TEST(FindFirst, MasksAndAttributesChooseTheEntries)
{
    zvltest::TempDir Dir;
    Dir.Write("a.txt", "12345");
    Dir.Write("b.ini", "");
    Dir.Write(".hidden", "");
    Dir.Write("..dots", "");
    Dir.Write("*star", "");  // a "*" in a name is still matched by a "*" in the mask
    ASSERT_TRUE(CreateDir(Dir.File("sub.txt")));
    ASSERT_TRUE(CreateDir(Dir.File(".hid")));
    const std::string P = Dir.Path() + "/";

    using Set = std::set<std::string>;
    struct Case {
        std::string Mask;
        // Plain files are listed whatever this holds; directories and hidden entries need their
        // own bits, and ".hid" needs both. A name is hidden when its first dot is not followed by
        // another, so "." and ".hidden" are, but ".." and "..dots" are not. That is why
        // faDirectory alone lists ".." without ".".
        int Attr;
        Set Want;
    } Cases[] = {
        {"*", faAnyFile, {".", "..", "a.txt", "b.ini", ".hidden", "..dots", "*star", "sub.txt", ".hid"}},
        {"*", 0, {"a.txt", "b.ini", "..dots", "*star"}},
        {"*", faDirectory, {"..", "a.txt", "b.ini", "..dots", "*star", "sub.txt"}},
        {"*", faHidden, {"a.txt", "b.ini", "..dots", "*star", ".hidden"}},
        {"*s*", faAnyFile, {"..dots", "*star", "sub.txt"}},
        {"*.txt", faAnyFile, {"a.txt", "sub.txt"}},
        {"?.*", faAnyFile, {"..", "..dots", "a.txt", "b.ini"}},
        {"*t*t", faAnyFile, {"a.txt", "sub.txt"}},  // needs a second try at the "*"
        {"a.txt", faAnyFile, {"a.txt"}},            // no wildcard: that one entry
        {"sub.txt", 0, {}},                         // a directory not asked for
        {"none", faAnyFile, {}},
        {"*.pas", faAnyFile, {}},
    };
    for (const Case& C : Cases) EXPECT_EQ(Names(Search(P + C.Mask, C.Attr)), C.Want) << C.Mask << " " << C.Attr;

    EXPECT_TRUE(Search(Dir.File("missing/*"), faAnyFile).empty());
    // The path ends in a slash, so the mask is empty and matches nothing.
    EXPECT_TRUE(Search(P, faAnyFile).empty());
}

TEST(FindFirst, RecordCarriesSizeTimeModeAndAttributes)
{
    zvltest::TempDir Dir;
    Dir.Write("data.bin", "12345");
    // With no write bit left, the record must show faReadOnly next to faArchive.
    ASSERT_EQ(chmod(Dir.File("data.bin").c_str(), 0444), 0);
    ASSERT_TRUE(CreateDir(Dir.File("d")));
    ASSERT_EQ(symlink("d", Dir.File("dlink").c_str()), 0);
    ASSERT_EQ(symlink("missing", Dir.File("broken").c_str()), 0);

    TSearchRec Rec;
    ASSERT_EQ(FindFirst(Dir.File("data.bin"), faAnyFile, Rec), 0);
    EXPECT_EQ(Rec.Name, "data.bin");
    EXPECT_EQ(Rec.Size, 5);
    EXPECT_EQ(Rec.Mode & 0777, 0444u);
    EXPECT_EQ(Rec.Attr, faArchive | faReadOnly);
    EXPECT_EQ(Rec.Time, FileAge(Dir.File("data.bin")));
    // A mask without wildcards has one result at most, so the search is over.
    EXPECT_NE(FindNext(Rec), 0);
    FindClose(Rec);

    auto Found = Search(Dir.Path() + "/*", faAnyFile);
    EXPECT_EQ(Found["dlink"], faDirectory);         // followed to the directory
    EXPECT_EQ(Found["broken"], faSymLink);          // shown although its target is gone
    // faAnyFile alone still follows links. faSymLink has to be added to see the link itself, which
    // then no longer carries faDirectory.
    auto Links = Search(Dir.Path() + "/*", faAnyFile | faSymLink);
    EXPECT_EQ(Links["dlink"], faSymLink);           // links not followed when asked
}

TEST(FindFirst, ARecordCanBeReusedAndClosedTwice)
{
    zvltest::TempDir Dir;
    Dir.Write("x", "");
    TSearchRec Rec;
    ASSERT_EQ(FindFirst(Dir.Path() + "/*", faAnyFile, Rec), 0);
    ASSERT_EQ(FindFirst(Dir.File("x"), faAnyFile, Rec), 0);  // drops the first search
    EXPECT_EQ(Rec.Name, "x");
    FindClose(Rec);
    // Closing again must do nothing, and a later FindNext must report the end instead of reading a
    // closed directory.
    FindClose(Rec);
    EXPECT_NE(FindNext(Rec), 0);
}

TEST(FileDates, ConvertToLocalDateTime)
{
    ScopedEnv Env{{"TZ", "UTC"}};
    // 25569 is the number of days from 30 December 1899 to 1 January 1970, where file times start.
    EXPECT_DOUBLE_EQ(FileDateToDateTime(0), 25569.0);
    // One day and six hours are 1.25 days.
    EXPECT_DOUBLE_EQ(FileDateToDateTime(86400 + 6 * 3600), 25570.25);
    // The number in a TZ string is what must be added to local time to reach UTC, so a minus sign
    // means east. This object is destroyed before Env, so TZ returns to "UTC" first and then to
    // its original value.
    ScopedEnv East{{"TZ", "UTC-2"}};  // two hours ahead of UTC
    EXPECT_DOUBLE_EQ(FileDateToDateTime(0), 25569.0 + 2.0 / 24.0);
}

TEST(Environment, TempAndUserDirectoriesEndInASlash)
{
    // TEMP is tried first, then TMP, then TMPDIR, and "/tmp" is the last resort. An empty variable
    // counts as unset, and a slash is added only where it is missing.
    struct Case {
        const char *Temp, *Tmp, *TmpDir;
        std::string Want;
    } Cases[] = {
        {"/t1", "/t2", "/t3", "/t1/"},
        {nullptr, "/t2/", "/t3", "/t2/"},
        {nullptr, nullptr, "/t3", "/t3/"},
        {"", nullptr, nullptr, "/tmp/"},
    };
    for (const Case& C : Cases) {
        ScopedEnv Env{{"TEMP", C.Temp}, {"TMP", C.Tmp}, {"TMPDIR", C.TmpDir}};
        EXPECT_EQ(GetTempDir(), C.Want);
    }

    {
        ScopedEnv Env{{"HOME", "/home/u"}};
        EXPECT_EQ(GetUserDir(), "/home/u/");
        EXPECT_EQ(GetEnvironmentVariable("HOME"), "/home/u");
    }
    {
        ScopedEnv Env{{"HOME", nullptr}};
        std::string Home = GetUserDir();  // from the password database
        // The user may have no entry there, so an empty result is accepted; otherwise the final
        // slash is required.
        EXPECT_TRUE(Home.empty() || Home.back() == '/');
        EXPECT_EQ(GetEnvironmentVariable("HOME"), "");
    }
    EXPECT_EQ(GetEnvironmentVariable(""), "");
}

TEST(Environment, ConfigurationDirectoriesUseTheApplicationName)
{
    // The name is shared by the whole process. It is cleared at the end because the program
    // argument test expects a name taken from argument 0.
    zvl::SetApplicationName("prog");
    // XDG_CONFIG_HOME is used only when it is an absolute path. Unset, empty or relative values
    // fall back to ".config" under HOME.
    struct Case {
        const char *Xdg, *Home;
        std::string Want;
    } Cases[] = {
        {nullptr, "/home/prog", "/home/prog/.config/prog/"},
        {"", "/home/u", "/home/u/.config/prog/"},
        {"/cfg", "/home/u", "/cfg/prog/"},
        {"/cfg/", "/home/u", "/cfg/prog/"},
        {"rel/cfg", "/home/u", "/home/u/.config/prog/"},  // relative: ignored
    };
    for (const Case& C : Cases) {
        ScopedEnv Env{{"XDG_CONFIG_HOME", C.Xdg}, {"HOME", C.Home}};
        EXPECT_EQ(GetAppConfigDir(false), C.Want) << (C.Xdg ? C.Xdg : "unset");
    }
    // Only the shape is checked: an absolute path that ends in the application name, "/prog/"
    // being six characters.
    std::string Global = GetAppConfigDir(true);
    EXPECT_EQ(Global.substr(0, 1), "/");
    EXPECT_EQ(Global.substr(Global.size() - 6), "/prog/");
    zvl::SetApplicationName("");
}

TEST(ProgramArguments, ComeFromMainAndNameTheApplication)
{
    const char* Argv[] = {"/opt/bin/designer.exe", "-style", "Motif"};
    zvl::SetProgramArguments(3, Argv);
    // The program's own name is not counted, so three arguments give 2 and the valid indexes are 0
    // to 2. Others return an empty string.
    EXPECT_EQ(ParamCount(), 2);
    EXPECT_EQ(ParamStr(0), "/opt/bin/designer.exe");
    EXPECT_EQ(ParamStr(2), "Motif");
    EXPECT_EQ(ParamStr(3), "");
    EXPECT_EQ(ParamStr(-1), "");
    // Taken from argument 0 without its directory and extension. A name set explicitly takes
    // priority, and setting "" brings this one back.
    EXPECT_EQ(ApplicationName(), "designer");
    zvl::SetApplicationName("Formwright");
    EXPECT_EQ(ApplicationName(), "Formwright");
    zvl::SetApplicationName("");
    EXPECT_EQ(ApplicationName(), "designer");

    // With no arguments at all the count is 0 and not -1, and even index 0 is empty.
    zvl::SetProgramArguments(0, nullptr);
    EXPECT_EQ(ParamCount(), 0);
    EXPECT_EQ(ParamStr(0), "");
}
