/*
 * Drives TIniFile against real files in a temporary directory and checks what lands on disk as
 * well as what is read back. The fixture writes the same small sample before each test. A test
 * then edits through one object and looks at the raw bytes, or opens a second object on the same
 * path, which can see only what has been saved. The last two tests cover when a save happens and
 * what remains after one fails.
 */
#include "rtl_classes.h"
#include "rtl_exceptions.h"
#include "rtl_inifiles.h"
#include "zvl_testutil.h"

#include <gtest/gtest.h>
#include <csignal>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>

namespace {

// Holds the awkward input on purpose: a key before the first section, blanks around a key and its
// value, both comment signs, and a comment as the last line. Several tests compare whole files
// byte for byte, so a change here must be repeated in their expected texts.
const char* const Sample = "; settings\n"
                           "stray=1\n"
                           "[Options]\n"
                           "; grid\n"
                           "  GridResolution = 4  \n"
                           "AlwaysToFront=0\n"
                           "\n"
                           "[MRU]\n"
                           "File1=/home/u/a.pas\n"
                           "# old\n";

// Copies the list into a vector so that one comparison covers count, order and text, and a failure
// prints the whole list.
std::vector<std::string> Lines(const TStrings& L)
{
    std::vector<std::string> R;
    for (int I = 0; I < L.Count(); ++I) R.push_back(L.Get(I));
    return R;
}

class IniFile : public testing::Test {
protected:
    void SetUp() override { Dir.Write("app.ini", Sample); }
    std::string Path() const { return Dir.File("app.ini"); }
    // Reads the file anew on each call, so it shows saved changes and not those still held in a
    // TIniFile.
    std::string Bytes() const { return zvltest::ReadFile(Path()); }
    zvltest::TempDir Dir;
};

} // namespace

TEST_F(IniFile, EditsKeepCommentsOrderAndUntouchedLines)
{
    TIniFile Ini(Path());
    // Section and key match in any case, and the blanks around name and value are dropped: "
    // GridResolution = 4  " reads as "4".
    EXPECT_EQ(Ini.ReadString("options", "GRIDRESOLUTION", "?"), "4");
    EXPECT_EQ(Ini.ReadString("", "stray", "none"), "none") << "lines before the first section are no keys";
    Ini.WriteString("OPTIONS", "alwaystofront", "1"); // keeps the file's spelling
    // A new key goes after the last key of its section, ahead of the blank line that separates it
    // from [MRU].
    Ini.WriteString("Options", "ShowGrid", "1");
    // A section that does not exist yet is added at the end of the file, with a blank line before
    // it.
    Ini.WriteString("Designer", "Style", "Chrome");
    Ini.DeleteKey("MRU", "file1");
    // The GridResolution line keeps its odd blanks because it was only read; a save that rebuilt
    // each line from key and value would lose them.
    EXPECT_EQ(Bytes(), "; settings\n"
                       "stray=1\n"
                       "[Options]\n"
                       "; grid\n"
                       "  GridResolution = 4  \n"
                       "AlwaysToFront=1\n"
                       "ShowGrid=1\n"
                       "\n"
                       "[MRU]\n"
                       "# old\n"
                       "\n"
                       "[Designer]\n"
                       "Style=Chrome\n");

    // The blank line goes between sections only, so the first section of a new file starts at the
    // very first byte.
    TIniFile Fresh(Dir.File("new.ini"));
    Fresh.WriteInteger("A", "x", 1);
    Fresh.WriteInteger("B", "y", 2);
    EXPECT_EQ(zvltest::ReadFile(Dir.File("new.ini")), "[A]\nx=1\n\n[B]\ny=2\n");
}

TEST_F(IniFile, TypedReadsFallBackToTheDefault)
{
    TIniFile Ini(Path());
    struct IntCase {
        const char* Text;
        int Want;
    };
    // A null text stands for a missing key. "$1F" is Pascal hexadecimal, 16 + 15 = 31. "1.5" gives
    // the default and not 1, so a number must fill the whole text.
    const IntCase Ints[] = {{"12", 12}, {"$1F", 31}, {"-3", -3}, {"x", -1}, {"", -1}, {"1.5", -1}, {nullptr, -1}};
    for (const auto& C : Ints) {
        if (C.Text) Ini.WriteString("T", "v", C.Text);
        else Ini.DeleteKey("T", "v");
        EXPECT_EQ(Ini.ReadInteger("T", "v", -1), C.Want) << (C.Text ? C.Text : "(missing)");
    }
    struct BoolCase {
        const char* Text;
        bool Default, Want;
    };
    // Of these texts only "0" and "false", in either case, read as false; even "no" is true. Those
    // rows pass the opposite of the wanted value as default, so falling back would fail them. An
    // empty text does fall back, which is why it is tried with both defaults.
    const BoolCase Bools[] = {{"0", true, false},  {"false", true, false}, {"FALSE", true, false},
                              {"1", false, true},  {"no", false, true},    {"True", false, true},
                              {"", true, true},    {"", false, false},     {nullptr, true, true}};
    for (const auto& C : Bools) {
        if (C.Text) Ini.WriteString("T", "b", C.Text);
        else Ini.DeleteKey("T", "b");
        EXPECT_EQ(Ini.ReadBool("T", "b", C.Default), C.Want) << (C.Text ? C.Text : "(missing)");
    }
    // A comma is not taken as the decimal sign, so the read gives the default and not 1 or 1.5.
    Ini.WriteString("T", "f", "1,5");
    EXPECT_EQ(Ini.ReadFloat("T", "f", 2.5), 2.5);
    // The text has the right shape but names a day that does not exist; it must not roll over into
    // March.
    Ini.WriteString("T", "d", "31-02-2024");
    EXPECT_EQ(Ini.ReadDate("T", "d", 7), 7);
}

TEST_F(IniFile, TypedWritesUseThePascalTexts)
{
    TIniFile Ini(Dir.File("typed.ini"));
    // One moment feeds all three date writers, which shows that WriteDate drops the time and
    // WriteTime drops the day. Its milliseconds are zero because the text stops at seconds;
    // otherwise the exact comparison on reading back would fail.
    const TDateTime When = EncodeDateTime(2026, 12, 20, 14, 3, 7, 0);
    Ini.WriteBool("S", "On", true);
    Ini.WriteBool("S", "Off", false);
    Ini.WriteFloat("S", "F", 0.1);
    Ini.WriteFloat("S", "Big", 1e20);
    // Too large for 32 bits, so a narrowing anywhere on the way out or back would show.
    Ini.WriteInt64("S", "I", -12345678901234);
    Ini.WriteDate("S", "D", When);
    Ini.WriteDateTime("S", "DT", When);
    Ini.WriteTime("S", "T", When);
    EXPECT_EQ(zvltest::ReadFile(Dir.File("typed.ini")), "[S]\nOn=1\nOff=0\nF=0.1\nBig=1E20\nI=-12345678901234\n"
                                                         "D=20-12-2026\nDT=20-12-2026 14:03:07\nT=14:03:07\n");
    TIniFile Back(Dir.File("typed.ini"));
    EXPECT_TRUE(Back.ReadBool("S", "On", false));
    EXPECT_FALSE(Back.ReadBool("S", "Off", true));
    EXPECT_EQ(Back.ReadFloat("S", "F", 0), 0.1);
    EXPECT_EQ(Back.ReadInt64("S", "I", 0), -12345678901234);
    EXPECT_EQ(Back.ReadDate("S", "D", 0), EncodeDate(2026, 12, 20));
    EXPECT_EQ(Back.ReadDateTime("S", "DT", 0), When);
    EXPECT_EQ(Back.ReadTime("S", "T", 0), EncodeTime(14, 3, 7, 0));
}

TEST_F(IniFile, LineBreaksInWrittenTextBecomeBlanks)
{
    TIniFile Ini(Path());
    // Each CR and each LF becomes one blank, so "\r\n" leaves two. Written raw, the break would
    // split the value over several lines of the file and the rest would be lost to this key.
    Ini.WriteString("Editor", "Command", "gedit\r\n--new\rx\ny");
    // The key is stored with a blank in place of the CR, and since blanks around names are dropped
    // on reading, "K" finds it.
    Ini.WriteString("Two\nLines", "K\r", "v");
    TIniFile Back(Path());
    EXPECT_EQ(Back.ReadString("Editor", "Command", ""), "gedit  --new x y");
    EXPECT_EQ(Back.ReadString("Two Lines", "K", ""), "v");
    TStringList Sections;
    Back.ReadSections(Sections);
    EXPECT_EQ(Lines(Sections), (std::vector<std::string>{"Options", "MRU", "Editor", "Two Lines"}));
}

TEST_F(IniFile, SectionListsAndRemoval)
{
    // Adds a second copy of the section, spelled differently and holding another value for the
    // same key.
    Dir.Write("dup.ini", std::string(Sample) + "[options]\nGridResolution=8\n");
    TIniFile Ini(Dir.File("dup.ini"));
    TStringList L;
    // An old entry shows that the list is emptied before it is filled.
    L.Add("stale");
    Ini.ReadSections(L);
    EXPECT_EQ(Lines(L), (std::vector<std::string>{"Options", "MRU"})) << "a repeated section is listed once";
    Ini.ReadSection("OPTIONS", L);
    EXPECT_EQ(Lines(L), (std::vector<std::string>{"GridResolution", "AlwaysToFront"}));
    Ini.ReadSectionValues("Options", L);
    // The value comes from the first copy of the section: 4, not 8.
    EXPECT_EQ(Lines(L), (std::vector<std::string>{"GridResolution=4", "AlwaysToFront=0"}));
    Ini.ReadSection("Nope", L);
    EXPECT_EQ(L.Count(), 0);

    EXPECT_TRUE(Ini.SectionExists("mru"));
    EXPECT_TRUE(Ini.ValueExists("Options", "alwaystofront"));
    EXPECT_FALSE(Ini.ValueExists("Options", "Nope"));
    EXPECT_FALSE(Ini.ValueExists("Nope", "GridResolution"));
    Ini.EraseSection("OPTIONS");
    EXPECT_FALSE(Ini.SectionExists("Options")) << "every copy goes";
    // The "; grid" comment and the blank line before [MRU] go with the erased section, while the
    // lines ahead of the first section stay.
    EXPECT_EQ(zvltest::ReadFile(Dir.File("dup.ini")), "; settings\nstray=1\n[MRU]\nFile1=/home/u/a.pas\n# old\n");
}

TEST_F(IniFile, WritesSaveAtOnceUnlessCached)
{
    auto Ini = std::make_unique<TIniFile>(Path());
    Ini->WriteInteger("Options", "GridResolution", 8);
    // The temporary object loads the file itself, so it proves the write reached the disk while
    // Ini is still alive.
    EXPECT_EQ(TIniFile(Path()).ReadInteger("Options", "GridResolution", 0), 8);

    Ini->SetCacheUpdates(true);
    Ini->WriteInteger("Options", "GridResolution", 16);
    EXPECT_TRUE(Ini->Dirty());
    EXPECT_EQ(TIniFile(Path()).ReadInteger("Options", "GridResolution", 0), 8);
    Ini->UpdateFile();
    EXPECT_EQ(TIniFile(Path()).ReadInteger("Options", "GridResolution", 0), 16);
    Ini->WriteInteger("Options", "GridResolution", 32);
    // Turning the cache off saves what was pending, so 32 arrives without a call to UpdateFile.
    Ini->SetCacheUpdates(false);
    EXPECT_EQ(TIniFile(Path()).ReadInteger("Options", "GridResolution", 0), 32);
    Ini->SetCacheUpdates(true);
    Ini->WriteInteger("Options", "GridResolution", 64);
    Ini.reset();
    EXPECT_EQ(TIniFile(Path()).ReadInteger("Options", "GridResolution", 0), 64) << "freeing saves the cache";

    TIniFile Other(Path());
    // With false the contents in memory are kept and only the path changes; the next write then
    // puts all of them into the new file. With true, further down, the object loads from the new
    // path, and an absent file leaves it empty.
    Other.Rename(Dir.File("other.ini"), false);
    Other.WriteString("New", "k", "v");
    EXPECT_NE(zvltest::ReadFile(Dir.File("other.ini")).find("GridResolution=64"), std::string::npos);
    Other.Rename(Dir.File("absent.ini"), true);
    EXPECT_FALSE(Other.SectionExists("Options"));
}

TEST_F(IniFile, MissingFilesAreEmptyAndFailuresKeepTheOldFile)
{
    {
        TIniFile Missing(Dir.File("none.ini"));
        EXPECT_FALSE(Missing.SectionExists("Options"));
        EXPECT_EQ(Missing.ReadInteger("Options", "GridResolution", 4), 4);
    }
    struct stat St {};
    EXPECT_NE(stat(Dir.File("none.ini").c_str(), &St), 0) << "reading creates no file";

    // A directory exists but cannot be read as a file, so it raises an error where a missing file
    // counts as empty.
    mkdir(Dir.File("adir").c_str(), 0755);
    EXPECT_THROW(TIniFile Bad(Dir.File("adir")), EInOutError);

    TIniFile Ini(Path());
    struct rlimit Old {};
    getrlimit(RLIMIT_FSIZE, &Old);
    // By default this signal ends the process when a write passes the size limit. Ignored, it lets
    // the write fail with an error that TIniFile can report.
    auto OldHandler = signal(SIGXFSZ, SIG_IGN);
    struct rlimit Small = Old;
    // Sixteen bytes is less than the sample, so the save cannot complete. Only the soft limit is
    // lowered, since an unprivileged process could not raise the hard one again.
    Small.rlim_cur = 16;
    setrlimit(RLIMIT_FSIZE, &Small);
    EXPECT_THROW(Ini.WriteString("Options", "GridResolution", "8"), EInOutError);
    // The limit holds for the whole process, so it is lifted before anything else is written.
    // EXPECT_THROW does not leave the test when it fails, so this line is reached either way.
    setrlimit(RLIMIT_FSIZE, &Old);
    signal(SIGXFSZ, OldHandler);
    EXPECT_EQ(Bytes(), Sample);
    EXPECT_TRUE(Ini.Dirty()) << "the change waits for the next save";
    Ini.UpdateFile();
    EXPECT_NE(Bytes().find("GridResolution=8"), std::string::npos);
}
