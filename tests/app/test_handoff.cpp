// The hand-off file's path and format, the process list, and the file's
// writer and reader in a shared folder: a planted link, a file of another
// user or a FIFO is never written through, read or removed; in a temporary
// folder others may write in, the file lies in the user's private folder,
// and a second start waits for its text to be taken.
#include "app_handoff.h"
#include "rtl_exceptions.h"
#include "zvl_testutil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using lmx::THandOffRead;

// The folder is the first non-empty argument in the order Temp, Tmp, TmpDir, and /tmp when all
// three are empty. A slash is added only where the folder lacks one, so "/b/" gives
// "/b/.postit.tmp" and "/" gives "/.postit.tmp". A relative folder stays relative.
TEST(HandOffPath, FirstNonEmptyVariableWithTrailingSlash)
{
    struct TCase {
        const char *Temp, *Tmp, *TmpDir, *Want;
    };
    const TCase Cases[] = {
        {"/a", "/b", "/c", "/a/.postit.tmp"},
        {"", "/b/", "/c", "/b/.postit.tmp"},
        {"", "", "/c", "/c/.postit.tmp"},
        {"", "", "", "/tmp/.postit.tmp"},
        {"/", "", "", "/.postit.tmp"},
        {"my dir", "", "", "my dir/.postit.tmp"},
    };
    for (const TCase& C : Cases)
        EXPECT_EQ(lmx::HandOffPathFor(C.Temp, C.Tmp, C.TmpDir), C.Want) << C.Temp << "|" << C.Tmp << "|" << C.TmpDir;
}

// The empty text and four of the command words pass unchanged, and "clear" goes out as "close".
// Other text counts as a file name and is joined to Dir unless it is already absolute, because the
// designer that receives it may run in a different folder. "Quit" differs from the word by case
// alone and so becomes the name "/w/Quit".
TEST(HandOffText, WordsKeptClearBecomesCloseNamesMadeAbsolute)
{
    struct TCase {
        const char *Text, *Dir, *Want;
    };
    const TCase Cases[] = {
        {"clear", "/w", "close"},
        {"showit", "/w", "showit"},
        {"hideit", "/w", "hideit"},
        {"closeall", "/w", "closeall"},
        {"quit", "/w", "quit"},
        {"", "/w", ""},
        {"my unit.pas", "/home/u/src", "/home/u/src/my unit.pas"},
        {"sub/a.pas", "/w/", "/w/sub/a.pas"},
        {"/abs/b.pas", "/w", "/abs/b.pas"},
        // Only the exact words are words.
        {"Quit", "/w", "/w/Quit"},
    };
    for (const TCase& C : Cases) EXPECT_EQ(lmx::HandOffText(C.Text, C.Dir), C.Want) << C.Text;
}

// The text is cut at the first newline, and a carriage return before it goes too, so "crlf\r\n"
// yields "crlf". Spaces stay, as file names may hold them.
TEST(HandOffText, FirstLineOnly)
{
    EXPECT_EQ(lmx::FirstLine("a\nb\n"), "a");
    EXPECT_EQ(lmx::FirstLine("my unit.pas\n"), "my unit.pas");
    EXPECT_EQ(lmx::FirstLine("no end"), "no end");
    EXPECT_EQ(lmx::FirstLine("crlf\r\n"), "crlf");
    EXPECT_EQ(lmx::FirstLine(""), "");
}

TEST(ProcessList, ThisUsersFirstWordsAndExactProgramNames)
{
    using namespace std::string_literals;
    // Each entry pairs a user id with a command line whose words end in NUL. The s suffix matters:
    // a plain literal would be cut at its first NUL, and the vim row would lose the argument it is
    // there to test.
    const std::vector<lmx::TProcEntry> Entries = {
        {1000, "/usr/bin/formwright\0unit.pas\0"s},
        {1000, "formwright\0"s},
        {1001, "/opt/formwright\0"s},           // another user's designer
        {1000, ""s},                            // kernel thread or zombie
        {1000, "/usr/bin/formwright2\0"s},      // a longer name is another program
        {1000, "/tmp/x/typhon\0--pcp\0"s},
        {1000, "vim\0formwright\0"s},           // the name as an argument only
        {1000, "/usr/lib/formwright.bin\0"s},   // the extension is not part of the name
    };
    // Keeps the first word of each entry of user 1000, in order, and drops the entry with an empty
    // command line: eight entries, less one of another user and one empty, leave six.
    const std::vector<std::string> Mine = lmx::ProcessCommands(Entries, 1000);
    const std::vector<std::string> Want = {"/usr/bin/formwright", "formwright", "/usr/bin/formwright2",
                                           "/tmp/x/typhon", "vim", "/usr/lib/formwright.bin"};
    EXPECT_EQ(Mine, Want);
    // The folder and the extension are ignored in the comparison, so "/usr/bin/formwright",
    // "formwright" and "/usr/lib/formwright.bin" count, while "formwright2" does not.
    EXPECT_EQ(lmx::CountInstances(Mine, "formwright"), 3);
    EXPECT_EQ(lmx::CountInstances(lmx::ProcessCommands(Entries, 1001), "formwright"), 1);
    EXPECT_EQ(lmx::CountInstances(Mine, "typhon"), 1);

    EXPECT_TRUE(lmx::ListHasName(Mine, "typhon"));
    EXPECT_FALSE(lmx::ListHasName(Mine, "lazarus"));
    // The comparison is case-sensitive.
    EXPECT_FALSE(lmx::ListHasName(Mine, "Typhon"));
    EXPECT_FALSE(lmx::ListHasName({}, "orbix"));
}

TEST(ProcessList, LiveListHoldsThisProcess)
{
    const std::vector<std::string> L = lmx::GetProcessList();
    // A lower bound, since another copy of this test program may be running at the same time.
    EXPECT_GE(lmx::CountInstances(L, lmx::ApplicationName()), 1);
    EXPECT_EQ(lmx::ApplicationName(), "app_test_handoff");
}

// Path is initialised from Dir, so Dir has to be declared first. Read drops the error text for
// tests that check the result alone.
class HandOffFile : public ::testing::Test {
protected:
    zvltest::TempDir Dir;
    std::string Path = Dir.File(".postit.tmp");

    THandOffRead Read(std::string& AText)
    {
        std::string Error;
        return lmx::ReadHandOffFile(Path, AText, Error);
    }
};

TEST_F(HandOffFile, WrittenPrivateOneLineReadOnceAndRemoved)
{
    lmx::WriteHandOffFile(Path, "first");
    // The second write replaces the first text instead of adding a line to it.
    lmx::WriteHandOffFile(Path, "my unit.pas");
    EXPECT_EQ(zvltest::ReadFile(Path), "my unit.pas\n");
    struct stat St {};
    // lstat looks at the entry itself, so a link to a regular file would not pass the next check.
    ASSERT_EQ(lstat(Path.c_str(), &St), 0);
    EXPECT_TRUE(S_ISREG(St.st_mode));
    EXPECT_EQ(St.st_mode & 0777, 0600u);
    // No temporary file is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(Dir.Path()), fs::directory_iterator()), 1);

    // Filled beforehand to show that a read overwrites it, and that a read finding no file empties
    // it.
    std::string Text = "old";
    EXPECT_EQ(Read(Text), THandOffRead::Text);
    EXPECT_EQ(Text, "my unit.pas");
    EXPECT_FALSE(fs::exists(Path));
    EXPECT_EQ(Read(Text), THandOffRead::None);
    EXPECT_EQ(Text, "");
}

TEST_F(HandOffFile, PlantedLinkIsReplacedNeverFollowedAndNeverRead)
{
    const std::string Victim = Dir.File("victim.txt");
    Dir.Write("victim.txt", "precious\n");
    fs::create_symlink(Victim, Path);

    std::string Text;
    // Reading has to come before writing here, because the write below puts a regular file in the
    // link's place.
    EXPECT_EQ(Read(Text), THandOffRead::Ignored);
    EXPECT_TRUE(fs::is_symlink(Path)); // left where it is

    lmx::WriteHandOffFile(Path, "showit");
    EXPECT_EQ(zvltest::ReadFile(Victim), "precious\n");
    EXPECT_FALSE(fs::is_symlink(Path));
    EXPECT_EQ(zvltest::ReadFile(Path), "showit\n");
}

TEST_F(HandOffFile, NotARegularFileIsIgnoredAndLeft)
{
    // A plain open of a FIFO for reading waits for a writer, and none exists here, so a blocking
    // reader would hang the test.
    ASSERT_EQ(mkfifo(Path.c_str(), 0600), 0);
    std::string Text;
    EXPECT_EQ(Read(Text), THandOffRead::Ignored); // and does not block
    EXPECT_TRUE(fs::exists(Path));
}

TEST_F(HandOffFile, OtherUsersFileIsIgnoredAndLeft)
{
    if (getuid() != 0) GTEST_SKIP() << "needs root to give a file away";
    Dir.Write(".postit.tmp", "quit\n");
    // The test reads as root, whom file permissions do not stop, so the result can come only from
    // the check of the owner.
    ASSERT_EQ(chown(Path.c_str(), 65534, 65534), 0);
    std::string Text;
    EXPECT_EQ(Read(Text), THandOffRead::Ignored);
    EXPECT_EQ(Text, "");
    EXPECT_TRUE(fs::exists(Path));
}

TEST_F(HandOffFile, ReadsAtMostFourKilobytes)
{
    // There is no newline in the text, so the size limit alone cuts it. The file is removed
    // although part of it was never returned.
    Dir.Write(".postit.tmp", std::string(10000, 'x'));
    std::string Text;
    EXPECT_EQ(Read(Text), THandOffRead::Text);
    EXPECT_EQ(Text.size(), lmx::MaxHandOffBytes);
    EXPECT_FALSE(fs::exists(Path));
}

TEST_F(HandOffFile, UnwritableFolderRaisesAndLeavesNothing)
{
    EXPECT_THROW(lmx::WriteHandOffFile(Dir.File("missing/.postit.tmp"), "showit"), EInOutError);
    // Neither the missing folder nor a temporary file may have been created on the way to the
    // error.
    EXPECT_EQ(std::distance(fs::directory_iterator(Dir.Path()), fs::directory_iterator()), 0);
}

TEST_F(HandOffFile, AFileNobodyMayReadIsIgnoredNotAFailure)
{
    if (getuid() != 0) GTEST_SKIP() << "needs root to act as another user";
    // Opened to everyone while still root, so that the user taken on in the next line can create a
    // file here.
    ASSERT_EQ(chmod(Dir.Path().c_str(), 0777), 0);
    zvltest::AsUser Victim(65534);
    Dir.Write(".postit.tmp", "quit\n");
    // Mode 0 makes the open fail even for the file's owner. Root would still get in, which is why
    // the test acts as another user.
    ASSERT_EQ(chmod(Path.c_str(), 0), 0);
    std::string Text, Error;
    EXPECT_EQ(lmx::THandOffFolder(Dir.Path()).Read(lmx::HandOffName, 65534, Text, Error), THandOffRead::Ignored);
    EXPECT_NE(Error.find("ignored"), std::string::npos) << Error;
    EXPECT_TRUE(fs::exists(Path));
}

// A temporary folder every user may write in, as /tmp is: the victim is one
// user, what another user planted beforehand must not stop the hand-off.
class SharedTemp : public ::testing::Test {
protected:
    static constexpr unsigned Victim = 65533, Attacker = 65534;
    // The outer folder must let both users pass through to Temp. Mode 01777 is set by chmod
    // because the umask would trim the mode given at creation. Its sticky bit stops one user from
    // removing or renaming another's entry, so the victim cannot simply clear a planted one away.
    void SetUp() override
    {
        if (getuid() != 0) GTEST_SKIP() << "needs root to act as two users";
        ASSERT_EQ(chmod(Dir.Path().c_str(), 0755), 0);
        fs::create_directory(Temp);
        ASSERT_EQ(chmod(Temp.c_str(), 01777), 0);
    }
    std::string Entry(const std::string& AName) const { return Temp + "/" + AName; }

    zvltest::TempDir Dir;
    std::string Temp = Dir.File("tmp");
};

TEST_F(SharedTemp, APlantedEntryAtTheFilesNameDoesNotStopTheHandOff)
{
    const std::string Planted = Entry(lmx::HandOffName);
    const std::function<void()> Plants[] = {
        [&] { std::ofstream(Planted) << "quit\n"; chmod(Planted.c_str(), 0); },
        [&] { mkfifo(Planted.c_str(), 0666); },
        [&] { fs::create_directory(Planted); },
        [&] { fs::create_symlink(Dir.File("elsewhere"), Planted); },
    };
    int Row = 0;
    for (const auto& Plant : Plants) {
        SCOPED_TRACE(Row++);
        // Still root at this point, so entries of either user can be removed. The private folder
        // goes too, and each row has to create it anew.
        fs::remove_all(Planted);
        fs::remove_all(Entry(lmx::PrivateFolderName(Victim)));
        {
            zvltest::AsUser Other(Attacker);
            Plant();
        }
        zvltest::AsUser Me(Victim);
        // The trailing slash is deliberate: the path checked below must not contain a doubled one.
        const lmx::THandOffFolder F = lmx::THandOffFolder::ForTemp(Temp + "/", Victim);
        ASSERT_TRUE(F.IsOpen()) << F.Error();
        EXPECT_EQ(F.Path(), Entry(lmx::PrivateFolderName(Victim)) + "/");
        ASSERT_NO_THROW(F.Write(lmx::HandOffName, "/u/a unit.pas"));
        std::string Text, Error;
        EXPECT_EQ(F.Read(lmx::HandOffName, Victim, Text, Error), THandOffRead::Text) << Error;
        EXPECT_EQ(Text, "/u/a unit.pas");
        struct stat St {};
        ASSERT_EQ(lstat(Entry(lmx::PrivateFolderName(Victim)).c_str(), &St), 0);
        EXPECT_TRUE(S_ISDIR(St.st_mode));
        EXPECT_EQ(St.st_uid, Victim);
        EXPECT_EQ(St.st_mode & 0777, 0700u);
        // symlink_status does not follow links. The last row plants a link to a missing target,
        // which a plain exists would report as absent.
        EXPECT_TRUE(fs::exists(fs::symlink_status(Planted))) << "the planted entry is left alone";
        EXPECT_FALSE(fs::exists(Dir.File("elsewhere")));
    }
}

// With the private folder's name taken by something the user does not own, there is no fallback to
// the shared folder: the object stays closed, a write raises and a read reports Ignored.
TEST_F(SharedTemp, APlantedPrivateFolderIsNeverUsedNorFollowed)
{
    const std::string Private = Entry(lmx::PrivateFolderName(Victim));
    const std::string Theirs = Entry("theirs");
    const std::function<void()> Plants[] = {
        [&] { std::ofstream(Private) << "x"; },
        [&] { mkfifo(Private.c_str(), 0666); },
        [&] { fs::create_directory(Private); chmod(Private.c_str(), 0777); },
        [&] { fs::create_directory(Theirs); chmod(Theirs.c_str(), 0777); fs::create_directory_symlink(Theirs, Private); },
    };
    int Row = 0;
    for (const auto& Plant : Plants) {
        SCOPED_TRACE(Row++);
        fs::remove_all(Private);
        fs::remove_all(Theirs);
        {
            zvltest::AsUser Other(Attacker);
            Plant();
        }
        zvltest::AsUser Me(Victim);
        const lmx::THandOffFolder F = lmx::THandOffFolder::ForTemp(Temp, Victim);
        EXPECT_FALSE(F.IsOpen());
        EXPECT_TRUE(F.Planted());
        EXPECT_NE(F.Error().find("ignored"), std::string::npos) << F.Error();
        EXPECT_THROW(F.Write(lmx::HandOffName, "quit"), EInOutError);
        std::string Text, Error;
        EXPECT_EQ(F.Read(lmx::HandOffName, Victim, Text, Error), THandOffRead::Ignored);
        EXPECT_FALSE(fs::exists(Theirs + "/" + lmx::HandOffName)) << "written through a link";
    }
}

TEST_F(SharedTemp, AFolderOnlyThisUserMayWriteInHoldsTheFileItself)
{
    ASSERT_EQ(chmod(Temp.c_str(), 0755), 0);
    // Temp was created by root, and mode 0755 takes writing away from everyone else, so for user 0
    // no private folder is needed.
    const lmx::THandOffFolder F = lmx::THandOffFolder::ForTemp(Temp, 0);
    ASSERT_TRUE(F.IsOpen()) << F.Error();
    EXPECT_EQ(F.Path(), Temp + "/");
    F.Write(lmx::HandOffName, "showit");
    EXPECT_EQ(zvltest::ReadFile(Entry(lmx::HandOffName)), "showit\n");
    EXPECT_FALSE(fs::exists(Entry(lmx::PrivateFolderName(0))));
}

TEST_F(HandOffFile, ATextNobodyTakesIsRemovedAgainAndATakenOneIsHandedOver)
{
    const lmx::THandOffFolder F(Dir.Path());
    // Nobody reads, so the wait runs out, HandOver returns false and takes its own text back.
    // Otherwise a designer started later would act on a stale request.
    EXPECT_FALSE(lmx::HandOver(F, "/u/a.pas", 100));
    EXPECT_FALSE(fs::exists(Path));

    std::thread Reader([&] {
        // The loop gives up after about a second, so the join below cannot hang if the file never
        // appears.
        for (int I = 0; I < 200 && !fs::exists(Path); ++I) usleep(5000);
        std::string Text, Error;
        lmx::ReadHandOffFile(Path, Text, Error);
    });
    EXPECT_TRUE(lmx::HandOver(F, "/u/a.pas", 5000));
    Reader.join();
    EXPECT_FALSE(fs::exists(Path));

    // Another start's text written meanwhile stays for the designer.
    std::thread Writer([&] {
        // Waits for the first text to appear before replacing it, so HandOver is already waiting
        // when the file's content changes.
        for (int I = 0; I < 200 && !fs::exists(Path); ++I) usleep(5000);
        lmx::WriteHandOffFile(Path, "/u/b.pas");
    });
    lmx::HandOver(F, "/u/a.pas", 300);
    Writer.join();
    // When it stops waiting, HandOver may remove only the text it wrote itself. Removing whatever
    // lies at the path would lose "/u/b.pas".
    EXPECT_EQ(zvltest::ReadFile(Path), "/u/b.pas\n");
}

} // namespace
