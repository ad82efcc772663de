/*
 * Checks directory listing against a real temporary directory, along with the mask matching and
 * path levels it uses. LoadDirectory applies the filter, mask and hidden setting while it reads,
 * so these must be set before the load; SortEntries then reorders what was loaded. A successful
 * load also changes the current directory of the process, which is why the fixture saves and
 * restores it. Where load order matters, the tests take it from the list itself, as the file
 * system promises none.
 */
#include "zvl_filelist.h"
#include "zvl_testutil.h"

#include "rtl_classes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Gives an empty string if the directory cannot be read.
std::string Cwd()
{
    char Buf[PATH_MAX];
    return getcwd(Buf, sizeof Buf) ? Buf : "";
}

std::vector<std::string> Names(const TzvlFileListBase& L)
{
    std::vector<std::string> N;
    for (int I = 0; I < L.EntryCount(); ++I) N.push_back(L.EntryAt(I)->Name);
    return N;
}

// For checks that must not depend on the order in which the system returns entries.
std::set<std::string> NameSet(const TzvlFileListBase& L)
{
    auto N = Names(L);
    return {N.begin(), N.end()};
}

// A directory with files of known sizes, folders, links and hidden names.
class FileList : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must come before the first load, which moves the process elsewhere.
        Saved = Cwd();
        // This and a.txt have equal sizes, which gives the size sort a tie to keep in load order.
        Dir.Write("b.txt", "12345");
        Dir.Write("a.txt", "12345");
        Dir.Write("c.txt", "1");
        Dir.Write("notes.ini", "123");
        Dir.Write(".profile", "");
        // Two leading dots do not count as hidden: this name is listed even without
        // SetIncludeHidden.
        Dir.Write("..hidden", "");
        Dir.Write("run.sh", "#!/bin/sh\n");
        Dir.Write("data.bin", "");
        // Sets the permissions outright, since those given at creation depend on the umask.
        ASSERT_EQ(chmod(Dir.File("run.sh").c_str(), 0755), 0);
        ASSERT_EQ(chmod(Dir.File("data.bin").c_str(), 0640), 0);
        ASSERT_EQ(mkdir(Dir.File("sub").c_str(), 0755), 0);
        ASSERT_EQ(chmod(Dir.File("sub").c_str(), 0755), 0);
        ASSERT_EQ(mkdir(Dir.File(".git").c_str(), 0755), 0);
        // The target is relative and is expected back in LinkTarget as written, not as a full
        // path.
        ASSERT_EQ(symlink("sub", Dir.File("lnk").c_str()), 0);
        ASSERT_EQ(symlink("a.txt", Dir.File("alias.txt").c_str()), 0);
        List = New<TzvlFileList>();
    }
    void TearDown() override
    {
        Free(List);
        // Later tests would otherwise start in this test's directory.
        ASSERT_EQ(chdir(Saved.c_str()), 0);
    }

    // The entry belongs to List, so look it up after the last load; null means the name is not
    // listed.
    const TFileEntry* Entry(const std::string& Name) const
    {
        for (int I = 0; I < List->EntryCount(); ++I)
            if (List->EntryAt(I)->Name == Name) return List->EntryAt(I);
        return nullptr;
    }

    zvltest::TempDir Dir;
    std::string Saved;
    TzvlFileList* List = nullptr;
};

TEST_F(FileList, LoadsTheDirectoryAndEntersIt)
{
    ASSERT_TRUE(List->LoadDirectory(Dir.Path()));
    EXPECT_EQ(Cwd(), Dir.Path());
    // Directory() ends in a slash, while the system's current directory does not.
    EXPECT_EQ(List->Directory(), Dir.Path() + "/");
    EXPECT_EQ(NameSet(*List), (std::set<std::string>{"..", "..hidden", "a.txt", "alias.txt", "b.txt", "c.txt",
                                                      "data.bin", "lnk", "notes.ini", "run.sh", "sub"}));
    // Indexes just outside either end give null instead of failing.
    EXPECT_EQ(List->EntryAt(-1), nullptr);
    EXPECT_EQ(List->EntryAt(List->EntryCount()), nullptr);

    // Takes effect at the next load, so the list is read again. The entry "." stays out even then.
    List->SetIncludeHidden(true);
    ASSERT_TRUE(List->LoadDirectory(""));  // the current directory
    auto All = NameSet(*List);
    EXPECT_TRUE(All.count(".profile") && All.count(".git"));
    EXPECT_FALSE(All.count("."));
}

TEST_F(FileList, FailedLoadKeepsEverything)
{
    ASSERT_TRUE(List->LoadDirectory(Dir.Path()));
    auto Before = Names(*List);
    // A path that does not exist and one that names a plain file both fail. The list, its path and
    // the current directory must all still agree afterwards.
    for (const std::string& Bad : {Dir.File("missing"), Dir.File("c.txt")}) {
        EXPECT_FALSE(List->LoadDirectory(Bad)) << Bad;
        EXPECT_EQ(Names(*List), Before);
        EXPECT_EQ(List->Directory(), Dir.Path() + "/");
        EXPECT_EQ(Cwd(), Dir.Path());
    }
}

TEST_F(FileList, RelativePathsStartAtTheCurrentDirectory)
{
    ASSERT_TRUE(List->LoadDirectory(Dir.Path()));
    // Works only because the load before it made Dir the current directory.
    ASSERT_TRUE(List->LoadDirectory("sub"));
    EXPECT_EQ(List->Directory(), Dir.Path() + "/sub/");
    // An empty folder still lists the way up.
    EXPECT_EQ(Names(*List), std::vector<std::string>{".."});
    ASSERT_TRUE(List->LoadDirectory(".."));
    EXPECT_EQ(List->Directory(), Dir.Path() + "/");
}

TEST_F(FileList, RootHasNoParentEntry)
{
    ASSERT_TRUE(List->LoadDirectory("/"));
    EXPECT_EQ(Cwd(), "/");
    EXPECT_EQ(List->Directory(), "/");
    EXPECT_FALSE(NameSet(*List).count(".."));
    ASSERT_EQ(List->PathLevels()->Count(), 1);
    EXPECT_EQ(List->PathLevels()->Get(0), "/");
    EXPECT_EQ(List->CurrentPathLevel(), 0);
}

TEST_F(FileList, FiltersByKindAndMask)
{
    // Masks ignore case and blanks around each piece. An empty mask matches no file, so flfAll
    // then leaves only folders, and a link to a folder counts as one.
    struct Case {
        TzvlFileListFilter Filter;
        const char* Mask;
        std::set<std::string> Want;
    } Cases[] = {
        {flfFiles, "*.txt;*.ini", {"a.txt", "alias.txt", "b.txt", "c.txt", "notes.ini"}},
        {flfFiles, " *.TXT ; *.Ini ", {"a.txt", "alias.txt", "b.txt", "c.txt", "notes.ini"}},
        {flfFiles, "*.txt;;*.ini", {"a.txt", "alias.txt", "b.txt", "c.txt"}},  // the list ends at an empty piece
        {flfFiles, "?.txt", {"a.txt", "b.txt", "c.txt"}},
        {flfFiles, "*", {"..hidden", "a.txt", "alias.txt", "b.txt", "c.txt", "data.bin", "notes.ini", "run.sh"}},
        {flfDirectories, "*.txt", {"..", "lnk", "sub"}},  // folders ignore the mask
        {flfAll, "", {"..", "lnk", "sub"}},
        {flfAll, "*.sh", {"..", "lnk", "run.sh", "sub"}},
    };
    for (const Case& C : Cases) {
        List->SetEntryFilter(C.Filter);
        List->SetNameMask(C.Mask);
        ASSERT_TRUE(List->LoadDirectory(Dir.Path()));
        EXPECT_EQ(NameSet(*List), C.Want) << C.Mask;
    }
}

TEST_F(FileList, EntriesCarryTheUnixDetails)
{
    ASSERT_EQ(symlink("missing", Dir.File("dangling").c_str()), 0);
    ASSERT_TRUE(List->LoadDirectory(Dir.Path()));
    EXPECT_TRUE(List->HasFileDetails());
    // A Size of -1 or a null Mode means the value is not checked, as it depends on the system or
    // is of no interest here.
    struct Case {
        const char* Name;
        TzvlFileEntryType Type;
        const char* Ext;
        std::int64_t Size;
        const char* Target;
        bool Exec;
        const char* Mode;
    } Cases[] = {
        {"run.sh", fetFile, ".sh", 10, "", true, "rwxr-xr-x"},
        {"data.bin", fetFile, ".bin", 0, "", false, "rw-r-----"},
        {"sub", fetDir, "", -1, "", true, "rwxr-xr-x"},
        {"lnk", fetDir, "", -1, "sub", true, "rwxr-xr-x"},  // links are followed
        {"alias.txt", fetFile, ".txt", 5, "a.txt", false, nullptr},
        {"dangling", fetFile, "", -1, "missing", true, "rwxrwxrwx"},  // the link itself
    };
    // Owner and group are expected as numbers in text form, not as names.
    std::string Uid = std::to_string(getuid()), Gid = std::to_string(getgid());
    for (const Case& C : Cases) {
        const TFileEntry* E = Entry(C.Name);
        ASSERT_NE(E, nullptr) << C.Name;
        EXPECT_EQ(E->EntryType, C.Type) << C.Name;
        EXPECT_EQ(E->Extension, C.Ext) << C.Name;
        if (C.Size >= 0) {
            EXPECT_EQ(E->Size, C.Size) << C.Name;
        }
        EXPECT_EQ(E->LinkTarget, C.Target) << C.Name;
        // IsLink must be true exactly for the rows that name a target.
        EXPECT_EQ(E->IsLink, *C.Target != '\0') << C.Name;
        EXPECT_EQ(E->IsExecutable, C.Exec) << C.Name;
        if (C.Mode) {
            EXPECT_EQ(E->Mode, C.Mode) << C.Name;
        }
        EXPECT_EQ(E->Owner, Uid) << C.Name;
        EXPECT_EQ(E->Group, Gid) << C.Name;
    }
}

TEST_F(FileList, SortsDirectoriesFirstAndKeepsTiesInLoadOrder)
{
    // Differs from b.txt only in case, so the two tie in the sort that ignores case. With 7 bytes
    // it is also the largest file.
    Dir.Write("B.TXT", "1234567");
    // Modification times, oldest first.
    const char* ByAge[] = {"c.txt", "b.txt", "a.txt", "notes.ini", "data.bin", "B.TXT"};
    // Times lie 100 seconds apart, far enough for any clock resolution, from 1000000 for c.txt to
    // 1000500 for B.TXT.
    for (int I = 0; I < 6; ++I) {
        timespec T[2] = {{1000000 + I * 100, 0}, {1000000 + I * 100, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, Dir.File(ByAge[I]).c_str(), T, 0), 0);
    }
    // Leaves seven files, without run.sh and ..hidden.
    List->SetNameMask("*.txt;*.ini;*.bin");
    ASSERT_TRUE(List->LoadDirectory(Dir.Path()));
    // The directory no longer changes, so later loads are expected to return the same order as
    // this one.
    const auto Loaded = Names(*List);
    // Puts names that tie into the order of the first load, which a stable sort must keep.
    auto InLoadOrder = [&](std::vector<std::string> Some) {
        auto Pos = [&](const std::string& N) { return std::find(Loaded.begin(), Loaded.end(), N); };
        std::sort(Some.begin(), Some.end(), [&](const auto& A, const auto& B) { return Pos(A) < Pos(B); });
        return Some;
    };
    auto Cat = [](std::vector<std::string> A, const std::vector<std::string>& B) {
        A.insert(A.end(), B.begin(), B.end());
        return A;
    };

    // By exact name B.TXT comes first, as capitals precede small letters in byte order. The
    // extension sort ignores case, so .TXT follows .ini, and equal extensions go by exact name.
    // Sizes run 0, 1, 3, then three files of 5, then 7.
    struct Case {
        TzvlFileOrder Order;
        std::vector<std::string> Files;
    } Cases[] = {
        {fsoName, Cat(Cat({"a.txt", "alias.txt"}, InLoadOrder({"b.txt", "B.TXT"})), {"c.txt", "data.bin", "notes.ini"})},
        {fsoNameExact, {"B.TXT", "a.txt", "alias.txt", "b.txt", "c.txt", "data.bin", "notes.ini"}},
        {fsoExtension, {"data.bin", "notes.ini", "B.TXT", "a.txt", "alias.txt", "b.txt", "c.txt"}},
        {fsoSize, Cat(Cat({"data.bin", "c.txt", "notes.ini"}, InLoadOrder({"a.txt", "alias.txt", "b.txt"})), {"B.TXT"})},
        {fsoUnsorted, InLoadOrder({"B.TXT", "a.txt", "alias.txt", "b.txt", "c.txt", "data.bin", "notes.ini"})},
    };
    for (const Case& C : Cases) {
        // Loads again so that each sort starts from load order; otherwise ties would keep the
        // order of the sort before.
        ASSERT_TRUE(List->LoadDirectory(Dir.Path()));
        List->SortEntries(C.Order);
        auto Got = Names(*List);
        // The 3 stands for "..", lnk and sub, which come before the files in every order.
        ASSERT_EQ(Got.size(), 3 + C.Files.size()) << C.Order;
        EXPECT_EQ(Got[0], "..") << C.Order;
        // Compared as a set, so the order of the two folders is left open.
        EXPECT_EQ(std::set<std::string>(Got.begin() + 1, Got.begin() + 3), (std::set<std::string>{"lnk", "sub"}));
        EXPECT_EQ(std::vector<std::string>(Got.begin() + 3, Got.end()), C.Files) << C.Order;
    }

    ASSERT_TRUE(List->LoadDirectory(Dir.Path()));
    List->SortEntries(fsoModified);
    auto Got = Names(*List);
    std::vector<std::string> Files;
    // alias.txt is skipped because the loop above gave it no time of its own.
    for (const auto& N : Got)
        if (N != "alias.txt" && Entry(N)->EntryType == fetFile) Files.push_back(N);
    EXPECT_EQ(Got[0], "..");
    EXPECT_EQ(Files, std::vector<std::string>(std::begin(ByAge), std::end(ByAge)));
}

// --- masks and path levels without a directory

TEST(WildcardMatch, MatchesAsAFileFilter)
{
    // Case matters here; ignoring it is left to MatchesMaskList. "ABCBC" against "A*BC" needs the
    // star to be retried: taking nothing, it matches the first BC with text left over, so it must
    // grow to "BC" and match the second.
    struct Case {
        const char* Text;
        const char* Mask;
        bool Want;
    } Cases[] = {
        {"A.B.TXT", "*.TXT", true},   {"NOTES.T", "*.TXT", false}, {"X", "X.PAS", false},
        {"FOO.", "*.PAS", false},     {"README", "*", true},       {"", "*", true},
        {"", "?", false},             {"AB", "?", false},          {"AB", "??", true},
        {"ABC", "A*C", true},         {"ABCBC", "A*BC", true},     {"ABCBD", "A*BC", false},
        {"A.TXT", "*.TXT*", true},    {"A.TXT", "**.?X?", true},   {"a.txt", "*.TXT", false},
        {"UNIT1.PAS", "UNIT?.PAS", true},
    };
    for (const Case& C : Cases) EXPECT_EQ(WildcardMatch(C.Text, C.Mask), C.Want) << C.Text << " ~ " << C.Mask;
}

TEST(MatchesMaskList, TriesPiecesUntilTheFirstEmptyOne)
{
    // Pieces are trimmed before the test for emptiness, so "; ;" ends the list just as ";;" does,
    // and a leading ";" ends it at once. A trailing ";" is harmless, as the pieces before it have
    // been tried.
    struct Case {
        const char* Name;
        const char* Masks;
        bool Want;
    } Cases[] = {
        {"notes.txt", "*.txt;*.ini", true}, {"a.ini", "*.txt;*.ini", true}, {"a.ini", "*.txt;;*.ini", false},
        {"a.ini", "*.txt; ;*.ini", false},  {"a.txt", ";*.txt", false},     {"a.txt", "", false},
        {"A.Txt", "*.tXT", true},           {"a.txt", "  *.txt  ", true},   {"a.txt", "*.txt;", true},
        {"Ärger.txt", "ä*", false},
    };
    for (const Case& C : Cases) EXPECT_EQ(MatchesMaskList(C.Name, C.Masks), C.Want) << C.Name << " ~ " << C.Masks;
}

// The using-declaration lets the test call BuildPathLevels directly, with paths that need not
// exist.
class PathLevelList : public TzvlFileList {
public:
    using TzvlFileList::BuildPathLevels;
};

TEST(PathLevels, RootAndEveryParentDownToTheDirectory)
{
    // Levels carry no trailing slash except the root itself. A path without a leading slash is
    // treated as if it started at the root: "home/u/" gives "/", "/home" and "/home/u". The
    // current level is the last one, here 2.
    struct Case {
        const char* Path;
        std::vector<std::string> Want;
        int Current;
    } Cases[] = {
        {"/home/u/docs/", {"/", "/home", "/home/u", "/home/u/docs"}, 3},
        {"/", {"/"}, 0},
        {"/a/", {"/", "/a"}, 1},
        {"home/u/", {"/", "/home", "/home/u"}, 2},
    };
    // One list serves all cases, so each call must replace the levels of the call before.
    auto* L = New<PathLevelList>();
    for (const Case& C : Cases) {
        L->BuildPathLevels(C.Path);
        std::vector<std::string> Got;
        for (int I = 0; I < L->PathLevels()->Count(); ++I) Got.push_back(L->PathLevels()->Get(I));
        EXPECT_EQ(Got, C.Want) << C.Path;
        EXPECT_EQ(L->CurrentPathLevel(), C.Current) << C.Path;
    }
    Free(L);
}

} // namespace
