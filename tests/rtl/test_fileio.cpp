/*
 * Checks that SaveFileAtomic either replaces a file completely or leaves the old bytes, and that
 * ReadFileBytes reports why it failed. Every test works in its own temporary directory, and
 * Entries lists that directory afterwards to show that no extra file remains. Failures are real
 * ones from the system: a file size limit set by TFileSizeLimit, a directory in place of a file, a
 * missing parent and a read-only directory.
 */
#include "rtl_exceptions.h"
#include "rtl_fileio.h"
#include "zvl_testutil.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <csignal>
#include <dirent.h>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using zvl::ReadFileBytes;
using zvl::SaveFileAtomic;

namespace {

// Sorted because readdir promises no order. A directory that cannot be opened gives an empty list.
std::vector<std::string> Entries(const std::string& Dir)
{
    std::vector<std::string> R;
    if (DIR* D = opendir(Dir.c_str())) {
        while (dirent* E = readdir(D))
            if (std::string(E->d_name) != "." && std::string(E->d_name) != "..") R.push_back(E->d_name);
        closedir(D);
    }
    std::sort(R.begin(), R.end());
    return R;
}

// Keeps the permission bits and drops the file type. As St starts zeroed, a failed stat gives mode
// 0.
mode_t ModeOf(const std::string& Path)
{
    struct stat St {};
    stat(Path.c_str(), &St);
    return St.st_mode & 07777;
}

std::string SaveError(const std::string& Path, const std::string& Bytes)
{
    try {
        SaveFileAtomic(Path, Bytes);
    } catch (const EInOutError& E) {
        return E.what();
    }
    return "(no error)";
}

// Makes every write past Limit bytes fail with EFBIG, as a full disk would.
class TFileSizeLimit {
public:
    explicit TFileSizeLimit(rlim_t Limit)
    {
        getrlimit(RLIMIT_FSIZE, &FOld);
        // Going over the limit raises SIGXFSZ, which by default ends the process. With the signal
        // ignored, write returns EFBIG instead.
        FOldHandler = signal(SIGXFSZ, SIG_IGN);
        struct rlimit L = FOld;
        // Only the soft limit is lowered. An ordinary process cannot raise its hard limit again,
        // so the destructor could not undo that.
        L.rlim_cur = Limit;
        setrlimit(RLIMIT_FSIZE, &L);
    }
    ~TFileSizeLimit()
    {
        // The limit goes back first, so no write can hit it once the old signal action is in
        // force.
        setrlimit(RLIMIT_FSIZE, &FOld);
        signal(SIGXFSZ, FOldHandler);
    }

private:
    struct rlimit FOld {};
    void (*FOldHandler)(int) = nullptr;
};

} // namespace

TEST(FileIO, SaveReplacesTheFileAndKeepsItsMode)
{
    zvltest::TempDir Dir;
    std::string F = Dir.File("unit.pas");
    // The length keeps the NUL byte, and the CR and LF show that bytes are stored unconverted.
    const std::string Binary("a\0b\r\n", 5);
    SaveFileAtomic(F, Binary);
    EXPECT_EQ(ReadFileBytes(F), Binary);
    EXPECT_EQ(ModeOf(F), 0644u) << "a new file";

    // The mode has to survive the replacement of the contents. Each pass writes different bytes,
    // such as "v384" for 0600, so an old file cannot pass for a new one.
    for (mode_t Mode : {0600, 0755, 0640}) {
        chmod(F.c_str(), Mode);
        SaveFileAtomic(F, "v" + std::to_string(Mode));
        EXPECT_EQ(ReadFileBytes(F), "v" + std::to_string(Mode));
        EXPECT_EQ(ModeOf(F), Mode);
    }
    SaveFileAtomic(F, "");
    EXPECT_EQ(ReadFileBytes(F), "");
    EXPECT_EQ(Entries(Dir.Path()), std::vector<std::string>{"unit.pas"}) << "no temporary file is left";
}

TEST(FileIO, SavingThroughASymbolicLinkReplacesItsTarget)
{
    zvltest::TempDir Dir;
    mkdir(Dir.File("real").c_str(), 0755);
    Dir.Write("real/unit.pas", "old");
    // A relative link target is resolved from the link's own directory, not from the current one.
    ASSERT_EQ(symlink("real/unit.pas", Dir.File("link.pas").c_str()), 0);
    SaveFileAtomic(Dir.File("link.pas"), "new");
    struct stat St {};
    // lstat looks at the link itself; stat would follow it and could not tell whether the link was
    // replaced.
    lstat(Dir.File("link.pas").c_str(), &St);
    EXPECT_TRUE(S_ISLNK(St.st_mode));
    EXPECT_EQ(ReadFileBytes(Dir.File("real/unit.pas")), "new");
    EXPECT_EQ(Entries(Dir.File("real")), std::vector<std::string>{"unit.pas"});
}

TEST(FileIO, AFailedSaveLeavesTheOldBytesAndNoTemporaryFile)
{
    zvltest::TempDir Dir;
    const std::string Old = "unit Old;\ninterface\nend.\n";
    Dir.Write("unit.pas", Old);
    std::string F = Dir.File("unit.pas");
    {
        // 4096 bytes meet a limit of 8, so the save fails partway. The block ends the limit before
        // the checks that follow.
        TFileSizeLimit Limit(8);
        std::string Err = SaveError(F, std::string(4096, 'x'));
        EXPECT_NE(Err.find(F), std::string::npos) << Err;
        EXPECT_NE(Err.find("File too large"), std::string::npos) << Err;
    }
    EXPECT_EQ(ReadFileBytes(F), Old);
    EXPECT_EQ(Entries(Dir.Path()), std::vector<std::string>{"unit.pas"});

    mkdir(Dir.File("adir").c_str(), 0755);
    EXPECT_NE(SaveError(Dir.File("adir"), "x").find("Is a directory"), std::string::npos);
    EXPECT_NE(SaveError(Dir.File("missing/unit.pas"), "x").find("No such file or directory"), std::string::npos);

    if (geteuid() != 0) {
        // The permission test needs a user that folder modes apply to.
        chmod(Dir.Path().c_str(), 0555);
        std::string Err = SaveError(F, "new");
        chmod(Dir.Path().c_str(), 0755);
        EXPECT_NE(Err.find("Permission denied"), std::string::npos) << Err;
        EXPECT_EQ(ReadFileBytes(F), Old);
    }
    EXPECT_EQ(Entries(Dir.Path()), (std::vector<std::string>{"adir", "unit.pas"}));
}

TEST(FileIO, ReadErrorsNameTheFileAndTheReason)
{
    zvltest::TempDir Dir;
    struct Case {
        std::string Path, Reason;
    };
    const Case Cases[] = {{Dir.File("missing"), "No such file or directory"}, {Dir.Path(), "Is a directory"}};
    for (const auto& C : Cases) {
        try {
            ReadFileBytes(C.Path);
            // Without this, a read that raises nothing would pass unnoticed.
            ADD_FAILURE() << C.Path;
        } catch (const EInOutError& E) {
            EXPECT_EQ(std::string(E.what()), "Cannot read \"" + C.Path + "\": " + C.Reason);
        }
    }
}
