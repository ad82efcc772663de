// The speech engine with a fake espeak: loading and unloading, the command
// line of each run, the environment a run gets, stopping and reaping, and
// where the kit's files are looked for and when they are trusted: never
// through a link, never where others may write, and what runs is the
// program that was checked.
#include "lyr_config.h"
#include "lyr_engine.h"
#include "lyr_fakespeak.h"
#include "lyr_zvl.h"
#include "rtl_exceptions.h"
#include "rtl_fileutils.h"

#include "../core/zvl_widgettest.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

ZVL_NO_DISPLAY();

namespace {

using lyrtest::FakeEspeak;
using lyrtest::Quoted;
using V = std::vector<std::string>;

// Base for tests that load the engine against the fake program. Reports gathers the messages the
// engine hands to the reporter, so a test can check how often it complained and about what.
class SpeechEngine : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reporter holds a pointer to this fixture, so TearDown has to take it away before the
        // fixture is destroyed.
        lyr::SetReporter([this](const std::string& T) { Reports.push_back(T); });
    }
    void TearDown() override
    {
        // Many tests have unloaded by now, or never loaded; the call then returns -1, which is
        // ignored here.
        lyrUnload();
        lyr::SetReporter(nullptr);
        // A question set by a test may refer to that test's local variables and must not outlast
        // them.
        lyr::SetPermissionQuestion(nullptr);
    }
    // LyrEngine() is null while nothing is loaded, so call this after a successful load.
    lyr::TLYR& Engine() { return *lyr::LyrEngine(); }
    // Every run ends and is reaped.
    bool AllReaped()
    {
        // The comma expression reaps on every poll before it reads the count, so the count
        // reflects runs that have ended by then.
        return zvltest::WaitFor([&] { return Engine().Runs.Reap(), Engine().Runs.Count() == 0; });
    }

    FakeEspeak Fake;
    V Reports;
};

TEST_F(SpeechEngine, OperationsWithoutAnEngineFail)
{
    EXPECT_EQ(lyrUnload(), -1);
    EXPECT_EQ(lyrSay("x"), -1);
    EXPECT_EQ(lyrStop(), -1);
    EXPECT_EQ(lyrSetVoice(1, "en", 1, 1, 1), -1);
    EXPECT_FALSE(lyrIsLoaded());
    // These two give no result to check. They have to do nothing without an engine, and the null
    // check below shows that they do not create one.
    lyrPause();
    lyrHookAll();
    EXPECT_EQ(lyr::LyrEngine(), nullptr);
}

TEST_F(SpeechEngine, StartSaysItWorksAndEachSayIsOneRunWithTheVoice)
{
    ASSERT_EQ(lyrLoadPaths(Fake.Program(), "", "", Fake.Dir.Path() + "/"), 0);
    EXPECT_TRUE(lyrIsLoaded());
    ASSERT_TRUE(Fake.WaitRuns(1));
    // Loading speaks a phrase of its own, so run 0 in the log belongs to the load and a test's
    // first lyrSay is run 1. The spoken text is the last argument, with quote marks around it.
    EXPECT_EQ(Fake.Runs()[0].Args, (V{"--path=" + Fake.Dir.Path() + "/", Quoted("lyr is working...")}));

    // Language and gender join into one option, "-ven+f2", and -1 leaves an option out, so neither
    // -p nor -a appears.
    ASSERT_EQ(lyrSetVoice(2, "en", 150, -1, -1), 0);
    lyrSay("hi");
    ASSERT_TRUE(Fake.WaitRuns(2));
    EXPECT_EQ(Fake.Runs()[1].Args, (V{"-ven+f2", "-s150", "--path=" + Fake.Dir.Path() + "/", Quoted("hi")}));

    // Speed 0 is given; gender -1 without a language leaves -v out.
    lyrSetVoice(-1, "", 0, 7, 99);
    lyrSay("a");
    lyrSay("b");  // the first run is not stopped
    ASSERT_TRUE(Fake.WaitRuns(4));
    const auto Runs = Fake.Runs();
    // Nothing waits between the two calls, so their runs may log in either order. Both must carry
    // the same options; the range stops one short of the end to leave the spoken text out.
    for (int I : {2, 3})
        EXPECT_EQ(V(Runs[I].Args.begin(), Runs[I].Args.end() - 1), (V{"-s0", "-p7", "-a99", "--path=" + Fake.Dir.Path() + "/"}));
    // If run 2 said "a", then run 3 must have said "b"; otherwise run 2 itself must have.
    EXPECT_EQ(Runs[2].Text() == Quoted("a") ? Runs[3].Text() : Runs[2].Text(), Quoted("b"));

    // A second load changes nothing.
    EXPECT_EQ(lyrLoadPaths("/bin/false", "", "", ""), -1);
    EXPECT_EQ(Engine().EspeakPath, Fake.Program());
    EXPECT_EQ(lyrUnload(), 0);
    EXPECT_FALSE(lyrIsLoaded());
    EXPECT_EQ(lyrUnload(), -1);
}

TEST_F(SpeechEngine, AMissingDataFolderIsIgnored)
{
    ASSERT_EQ(lyrLoadPaths(Fake.Program(), "", "", Fake.Dir.File("none")), 0);
    ASSERT_TRUE(Fake.WaitRuns(1));
    EXPECT_EQ(Fake.Runs()[0].Args, V{Quoted("lyr is working...")});
}

TEST_F(SpeechEngine, RunsKeepTheEnvironmentWithTheLibrariesSetAndSilentStreams)
{
    setenv("LYR_TEST_MARK", "kept", 1);
    // Nothing creates these libraries; the load takes the paths as given. With both named, their
    // folders are joined into the library search path, so "/k/a/libe.so" contributes "/k/a/".
    ASSERT_EQ(lyrLoadPaths(Fake.Program(), "/k/a/libe.so", "/k/b/libpa.so", ""), 0);
    ASSERT_TRUE(Fake.WaitRuns(1));
    lyrtest::Run R = Fake.Runs()[0];
    EXPECT_TRUE(R.HasEnv("LD_LIBRARY_PATH=/k/a/:/k/b/"));
    EXPECT_TRUE(R.HasEnv("LYR_TEST_MARK=kept"));
    EXPECT_FALSE(R.HasEnvName("LD_PRELOAD"));
    EXPECT_EQ(R.Streams, (V{"/dev/null", "/dev/null", "/dev/null"}));
    lyrUnload();

    // With the second library alone, the file itself is preloaded and the search path is left
    // unset. The log is still the same one, so this load's phrase is run 1.
    ASSERT_EQ(lyrLoadPaths(Fake.Program(), "", "/k/b/libpa.so", ""), 0);
    ASSERT_TRUE(Fake.WaitRuns(2));
    R = Fake.Runs()[1];
    EXPECT_TRUE(R.HasEnv("LD_PRELOAD=/k/b/libpa.so"));
    EXPECT_FALSE(R.HasEnvName("LD_LIBRARY_PATH"));
    EXPECT_TRUE(R.HasEnv("LYR_TEST_MARK=kept"));
    lyrUnload();
    // This program's own environment is as it was.
    EXPECT_EQ(getenv("LD_PRELOAD"), nullptr);
    unsetenv("LYR_TEST_MARK");
}

TEST_F(SpeechEngine, StopEndsEveryRunStillSpeakingAndAllAreReaped)
{
    // This has to come before the load, because the script looks for the hold file as it starts,
    // to decide whether it ignores a stop, and again at its end, to decide whether it stays.
    Fake.Hold(true);
    ASSERT_EQ(lyrLoadPaths(Fake.Program(), "", "", ""), 0);
    lyrSay("one");
    lyrSay("two");
    ASSERT_TRUE(Fake.WaitRuns(3));
    // Reaping first would drop a run that had already ended, so a count of 3 (the load's phrase
    // and the two texts) shows that all of them are still going.
    Engine().Runs.Reap();
    EXPECT_EQ(Engine().Runs.Count(), 3);
    EXPECT_EQ(lyrStop(), 0);
    EXPECT_TRUE(AllReaped());
    // Runs that ended by themselves are reaped too, and never signalled.
    Fake.Hold(false);
    lyrSay("three");
    ASSERT_TRUE(Fake.WaitRuns(4));
    EXPECT_TRUE(AllReaped());
    // Nothing is left to stop at this point; the call has to cope with an empty list.
    lyrStop();
}

TEST_F(SpeechEngine, ARunThatCannotStartIsReportedOnceThenTheKitIsQuiet)
{
    // The load succeeds although the program does not exist, because the failure shows when a run
    // is started. The load's own phrase and the two texts together lead to one report, and a
    // failed start leaves no entry in the list of runs.
    ASSERT_EQ(lyrLoadPaths(Fake.Dir.File("gone"), "", "", ""), 0);
    lyrSay("a");
    lyrSay("b");
    EXPECT_EQ(Reports, V{"cannot start " + Fake.Dir.File("gone")});
    EXPECT_EQ(Engine().Runs.Count(), 0);
}

TEST_F(SpeechEngine, PauseStopsTheWatcherAndResumeLeavesItOff)
{
    ASSERT_EQ(lyrLoadPaths(Fake.Program(), "", "", ""), 0);
    EXPECT_TRUE(Engine().WatcherTimer->Enabled());
    lyrPause();
    EXPECT_TRUE(Engine().Paused);
    EXPECT_FALSE(Engine().WatcherTimer->Enabled());
    lyrResume();
    EXPECT_FALSE(Engine().Paused);
    EXPECT_FALSE(Engine().WatcherTimer->Enabled());
    // Resuming clears the pause flag, but it takes this call to switch the watcher on again.
    lyrHookAll();
    EXPECT_TRUE(Engine().WatcherTimer->Enabled());
}

TEST(LyrIni, TheFirstLineWithTheKeyDecides)
{
    struct Case {
        const char* Text;
        int Kind;
        const char* Value;
    };
    // The first line containing the key settles the value, even if that line is a comment: in the
    // first row "#BINESPEAK=x" gives an empty value and the good line below is not used. The key
    // may follow other words, but its case must match. A blank after "=" is kept, while a trailing
    // comment and the blank before it are cut, so "x # c" gives "x".
    const Case Cases[] = {
        {"#BINESPEAK=x\nBINESPEAK=y\n", lyr::ikBinEspeak, ""},
        {"BINESPEAK= x\n", lyr::ikBinEspeak, " x"},
        {"  BINESPEAK=x # c\n", lyr::ikBinEspeak, "x"},
        {"\tLIBESPEAK=lib/e.so\r\n", lyr::ikLibEspeak, "lib/e.so"},
        {"name BINESPEAK=bin/espeak\n", lyr::ikBinEspeak, "bin/espeak"},
        {"binespeak=x\nLIBPORTAUDIO=pa.so\n", lyr::ikBinEspeak, ""},
        {"LIBPORTAUDIO=pa.so\nDIRESPEAKDATA=../\n", lyr::ikDirEspeakData, "../"},
        {"LIBPORTAUDIO=pa.so\n", lyr::ikLibPortAudio, "pa.so"},
    };
    for (const Case& C : Cases) EXPECT_EQ(lyr::LyrIniValueOf(C.Text, C.Kind), C.Value) << C.Text;
    EXPECT_EQ(lyr::ReadLyrIniKey("/nonexistent/lyr.ini", lyr::ikBinEspeak), "");
}

// Adds a kit on disk, for tests where lyrLoad or KitAt has to find the files from a folder instead
// of being handed each path.
class KitFolder : public SpeechEngine {
protected:
    // A kit in Base: the fake program copied in, and lyr.ini.
    void MakeKit(const std::string& Base, const std::string& Ini)
    {
        Fake.Dir.Write(Base + "lyr.ini", Ini);
        // With an empty Base this writes the fake program over itself. That works because the
        // whole text is read before the write begins.
        Fake.Dir.Write(Base + "espeak", zvltest::ReadFile(Fake.Program()));
        chmod(Fake.Dir.File(Base + "espeak").c_str(), 0755);
    }
    // The closing slash matters, as the first place joins file names straight onto the folder
    // text.
    std::string Root() const { return Fake.Dir.Path() + "/"; }
};

TEST_F(KitFolder, TheFirstPlaceAppendsTheNamesToTheFolderAsGiven)
{
    // This folder stays empty. It gives the load an existing data folder, while the kit's files
    // lie beside it as "kitlyr.ini" and "kitespeak".
    mkdir(Fake.Dir.File("kit").c_str(), 0700);
    // No separator is added: "<dir>/kit" looks for "<dir>/kitlyr.ini".
    MakeKit("kit", "BINESPEAK=espeak\nDIRESPEAKDATA=/usr\n");
    lyr::TKitPaths P;
    // The flag picks the place: false looks at the folder text as given, true below it in
    // "/lyrit/libfreebsd64/".
    ASSERT_TRUE(lyr::KitAt(Fake.Dir.File("kit"), false, P));
    EXPECT_EQ(P.Program, Fake.Dir.File("kitespeak"));
    EXPECT_EQ(P.Ini, Fake.Dir.File("kitlyr.ini"));
    // Any existing data folder stands for the kit folder itself.
    EXPECT_EQ(P.Data, Fake.Dir.File("kit"));

    ASSERT_EQ(lyrLoad(Fake.Dir.File("kit")), 0);
    ASSERT_TRUE(Fake.WaitRuns(1));
    EXPECT_EQ(Fake.Runs()[0].Args, (V{"--path=" + Fake.Dir.File("kit"), Quoted("lyr is working...")}));
}

TEST_F(KitFolder, TheSecondPlaceAndItsDataFolders)
{
    const std::string B = "k/lyrit/libfreebsd64/";
    std::filesystem::create_directories(Fake.Dir.File(B));
    lyr::TKitPaths P;
    // The library entry names the program file itself, which is enough here because the file
    // exists.
    MakeKit(B, "BINESPEAK=espeak\nDIRESPEAKDATA=./\nLIBESPEAK=espeak\n");
    ASSERT_FALSE(lyr::KitAt(Fake.Dir.File("k/"), false, P));
    ASSERT_TRUE(lyr::KitAt(Fake.Dir.File("k"), true, P));
    EXPECT_EQ(P.Data, Fake.Dir.File("k") + "/lyrit/libfreebsd64/");
    EXPECT_EQ(P.EspeakLib, P.Program);
    MakeKit(B, "BINESPEAK=espeak\nDIRESPEAKDATA=../\n");
    ASSERT_TRUE(lyr::KitAt(Fake.Dir.File("k"), true, P));
    // "../" is worked out in the text of the path, so the result is the parent folder with no dots
    // left in it.
    EXPECT_EQ(P.Data, Fake.Dir.File("k") + "/lyrit/");
    // P still held a library from the earlier call, so this also shows that the old value is
    // cleared.
    EXPECT_EQ(P.EspeakLib, "");
    // A blank after "=" stays in the name, which then names no file.
    MakeKit(B, "BINESPEAK= espeak\nDIRESPEAKDATA=./\n");
    EXPECT_FALSE(lyr::KitAt(Fake.Dir.File("k"), true, P));
    // A library named but missing.
    MakeKit(B, "BINESPEAK=espeak\nDIRESPEAKDATA=./\nLIBPORTAUDIO=pa.so\n");
    EXPECT_FALSE(lyr::KitAt(Fake.Dir.File("k"), true, P));
}

TEST_F(KitFolder, OnlyFilesNobodyElseCanChangeAreUsed)
{
    MakeKit("", "BINESPEAK=espeak\nDIRESPEAKDATA=./\nLIBESPEAK=libe.so\n");
    Fake.Dir.Write("libe.so", "");
    struct Case {
        const char* File;
        uid_t Owner;
        mode_t Mode;
        bool Loads;
    };
    // Write permission for the group or for others rules a file out, be it the ini file, the
    // program or a library. The owner must be the current user or root: a stranger's file is
    // refused even with mode 0755.
    const Case Cases[] = {
        {"lyr.ini", geteuid(), 0644, true},  {"lyr.ini", geteuid(), 0664, false}, {"espeak", geteuid(), 0757, false},
        {"espeak", geteuid() + 1000, 0755, false}, {"espeak", 0, 0755, true}, {"libe.so", geteuid(), 0620, false},
        {"libe.so", geteuid(), 0644, true},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(std::string(C.File) + " " + std::to_string(C.Mode));
        Reports.clear();
        // Giving a file to another owner takes root's rights; without them the test stops at that
        // row.
        ASSERT_EQ(chown(Fake.Dir.File(C.File).c_str(), C.Owner, static_cast<gid_t>(-1)), 0);
        ASSERT_EQ(chmod(Fake.Dir.File(C.File).c_str(), C.Mode), 0);
        EXPECT_EQ(lyrLoad(Root()), C.Loads ? 0 : -1);
        EXPECT_EQ(lyrIsLoaded(), C.Loads);
        EXPECT_EQ(Reports.size(), C.Loads ? 0u : 1u);
        if (!C.Loads) {
            // The report has to name the file at fault by its full path.
            EXPECT_NE(Reports[0].find(Fake.Dir.File(C.File)), std::string::npos);
        }
        lyrUnload();
        // Owner and mode are put back so that the next row starts from a good kit and tests its
        // own change alone.
        chown(Fake.Dir.File(C.File).c_str(), geteuid(), static_cast<gid_t>(-1));
        chmod(Fake.Dir.File(C.File).c_str(), C.File == std::string("espeak") ? 0755 : 0644);
        Fake.Dir.Write("log", "");
    }
}

// What another user could do to a kit: a folder of it others may write
// in, a link in it, its program swapped after the load. The last row is
// the designer running as root: the swapped-in program must never run.
TEST_F(KitFolder, AKitOthersCouldChangeIsRefusedAndOnlyTheCheckedProgramRuns)
{
    const std::string Program = Fake.Dir.File("espeak");
    const std::string Marker = Fake.Dir.File("swapped");
    // Kept in memory because the rows rename or replace the program, and it has to be written
    // again after each of them.
    const std::string Script = zvltest::ReadFile(Program);
    struct TCase {
        const char* Name;
        std::function<void()> Before;  // before the load
        const char* Refused;           // a part of the report; null: it loads
        std::function<void()> After;   // after a load
    };
    const TCase Cases[] = {
        {"a kit folder others may write in", [&] { chmod(Fake.Dir.Path().c_str(), 0777); }, "may be changed by other users",
         nullptr},
        {"a sticky folder others may write in, the files ours", [&] { chmod(Fake.Dir.Path().c_str(), 01777); }, nullptr,
         nullptr},
        {"the program a link to a good one",
         [&] {
             std::filesystem::rename(Program, Fake.Dir.File("espeak.real"));
             std::filesystem::create_symlink(Fake.Dir.File("espeak.real"), Program);
         },
         "is a symbolic link", nullptr},
        {"the data folder a link",
         [&] {
             std::filesystem::create_directories(Fake.Dir.File("k/lyrit/libfreebsd64"));
             std::filesystem::create_directory(Fake.Dir.File("data"));
             std::filesystem::create_directory_symlink(Fake.Dir.File("data"), Fake.Dir.File("datalink"));
             MakeKit("k/lyrit/libfreebsd64/", "BINESPEAK=espeak\nDIRESPEAKDATA=" + Fake.Dir.File("datalink") + "\n");
             std::filesystem::remove(Fake.Dir.File("lyr.ini"));
         },
         "is a symbolic link", nullptr},
        {"the program swapped after the load", nullptr, nullptr,
         [&] {
             // The replacement leaves its mark first and then runs the rest of the fake's script,
             // whose first line is skipped because a new one has been written. It would therefore
             // log like the fake, and the mark is what tells the two apart.
             std::ofstream(Program + ".new") << "#!/bin/sh\ntouch '" << Marker << "'\n"
                                              << Script.substr(Script.find('\n') + 1);
             chmod((Program + ".new").c_str(), 0755);
             // Renaming puts a different file under the name instead of rewriting the one that was
             // checked.
             std::filesystem::rename(Program + ".new", Program);
         }},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        // Each row starts from a good kit in the root folder, which Before then changes.
        MakeKit("", "BINESPEAK=espeak\nDIRESPEAKDATA=./\n");
        if (C.Before) C.Before();
        Reports.clear();
        // The kit in the second place below "k" where there is one.
        const std::string Folder = std::filesystem::exists(Fake.Dir.File("k")) ? Fake.Dir.File("k") : Root();
        if (C.Refused) {
            EXPECT_EQ(lyrLoad(Folder), -1);
            EXPECT_EQ(Reports.size(), 1u);
            if (!Reports.empty()) {
                EXPECT_NE(Reports[0].find(C.Refused), std::string::npos) << Reports[0];
            }
        } else {
            EXPECT_EQ(lyrLoad(Folder), 0) << (Reports.empty() ? "" : Reports[0]);
            // The load's own run has to be over its start before the program is swapped, or it
            // could pick up the replacement.
            EXPECT_TRUE(Fake.WaitRuns(1));
            if (C.After) C.After();
            EXPECT_EQ(lyrSay("after"), 0);
            // The swapped-in program logs like the fake, after its mark.
            EXPECT_TRUE(Fake.WaitRuns(2));
            // The replacement would make its mark before logging, so once the second run has
            // logged, a missing mark settles the matter.
            EXPECT_FALSE(std::filesystem::exists(Marker)) << "the program put in its place ran";
        }
        lyrUnload();
        chmod(Fake.Dir.Path().c_str(), 0700);
        // "k" has to go because its presence picks the folder for the next row, and the log
        // because the counts of runs start again at 1.
        for (const char* F : {"espeak", "espeak.real", "swapped", "k", "data", "datalink", "log"})
            std::filesystem::remove_all(Fake.Dir.File(F));
        // The next MakeKit reads the program from this same path, so the original text must be
        // back by then.
        Fake.Dir.Write("espeak", Script);
    }
}

TEST_F(KitFolder, AProgramThatMayNotRunIsMadeExecutableOnlyWhenTheUserAgrees)
{
    MakeKit("", "BINESPEAK=espeak\nDIRESPEAKDATA=./\n");
    const std::string Program = Fake.Dir.File("espeak");
    V Asked;
    bool Answer = false;
    // Answer is captured by reference, so changing the variable later changes the reply. Each
    // question is recorded before it is answered.
    lyr::SetPermissionQuestion([&](const std::string& P) { return Asked.push_back(P), Answer; });
    chmod(Program.c_str(), 0644);
    EXPECT_EQ(lyrLoad(Root()), -1);
    EXPECT_EQ(Asked, V{Program});
    EXPECT_EQ(lyr::LyrEngine(), nullptr);

    Answer = true;
    EXPECT_EQ(lyrLoad(Root()), 0);
    struct stat St {};
    stat(Program.c_str(), &St);
    // Agreeing does more than add an execute bit: 0644 becomes 0700, so the group and others lose
    // their read access. The mask removes the file type from the mode.
    EXPECT_EQ(St.st_mode & 07777, 0700u);
    EXPECT_EQ(lyr::CheckExecutable(Program, false), 0);
    // Not asked, or a change that fails.
    EXPECT_EQ(lyr::CheckExecutable(Fake.Dir.File("lyr.ini"), false), -1);
    EXPECT_EQ(lyr::CheckExecutable(Fake.Dir.File("missing"), true), -1);
}

TEST_F(KitFolder, AnEmptyFolderIsTheProgramsOwnFolder)
{
    char Buf[4096];
    // readlink adds no closing NUL, so the string is built from the returned length.
    const ssize_t N = readlink("/proc/self/exe", Buf, sizeof Buf - 1);
    ASSERT_GT(N, 0);
    const std::string D = ExtractFilePath(std::string(Buf, static_cast<std::size_t>(N)));
    // These files go beside the test program, outside the temporary folder. The destructor removes
    // them even when an ASSERT leaves the test early.
    struct TCleanup {
        V Files;
        ~TCleanup()
        {
            for (const std::string& F : Files) std::remove(F.c_str());
        }
    } Cleanup{{D + "lyr.ini", D + "lyrtest-espeak"}};
    {
        std::ofstream(D + "lyr.ini") << "BINESPEAK=lyrtest-espeak\nDIRESPEAKDATA=./\n";
        // The copy still logs to the fake's folder, because that path is written into the script's
        // text.
        std::ofstream(D + "lyrtest-espeak") << zvltest::ReadFile(Fake.Program());
    }
    chmod((D + "lyrtest-espeak").c_str(), 0755);
    ASSERT_EQ(lyrLoad(""), 0);
    ASSERT_TRUE(Fake.WaitRuns(1));
    EXPECT_EQ(Fake.Runs()[0].Args, (V{"--path=" + D, Quoted("lyr is working...")}));
}

TEST_F(KitFolder, WithoutAKitTheSystemsEspeakIsUsed)
{
    // Uses the real file check. On a machine with espeak installed the load would succeed through
    // it, so the test is skipped there.
    const std::string System = lyr::SystemEspeak([](const std::string& F) { return FileExists(F); });
    if (!System.empty()) GTEST_SKIP() << "this system has " << System;
    EXPECT_EQ(lyrLoad(Root()), -1);
    EXPECT_EQ(lyr::LyrEngine(), nullptr);
    // Finding no kit at all is not reported, unlike a kit that is found and refused.
    EXPECT_TRUE(Reports.empty());
}

#if defined(__x86_64__) || defined(__i386__)
TEST_F(SpeechEngine, TheFloatingPointControlWordIsPutBackOnUnload)
{
    // Reads the x87 control word, which belongs to the calling thread, so the load and unload have
    // to happen on this one.
    auto Read = [] {
        std::uint16_t W = 0;
        __asm__ __volatile__("fnstcw %0" : "=m"(W));
        return W;
    };
    const std::uint16_t Before = Read();
    ASSERT_EQ(lyrLoadPaths(Fake.Program(), "", "", ""), 0);
    // Bit 6 is reserved and reads as set.
    EXPECT_EQ(Read() | 0x40, 0x133F | 0x40);
    lyrUnload();
    EXPECT_EQ(Read(), Before);
}
#endif

TEST(SystemEspeak, EspeakNgStandsInForAMissingEspeak)
{
    // Builds a file check that knows just the listed paths, so the results do not depend on the
    // machine. The list is captured by copy because the returned function outlives the parameter.
    auto Only = [](V Present) {
        return [Present](const std::string& F) { return std::find(Present.begin(), Present.end(), F) != Present.end(); };
    };
    EXPECT_EQ(lyr::SystemEspeak(Only({"/usr/local/bin/espeak", "/usr/bin/espeak-ng"})), "/usr/local/bin/espeak");
    EXPECT_EQ(lyr::SystemEspeak(Only({"/usr/bin/espeak-ng"})), "/usr/bin/espeak-ng");
    EXPECT_EQ(lyr::SystemEspeak(Only({})), "");
}

} // namespace
