// The settings file: defaults written back on first read, where the file
// lives, atomic saves, and form geometry saved and restored.
#include "zvl_form.h"
#include "zvl_iniutils.h"
#include "zvl_startup.h"
#include "zvl_testutil.h"
#include "zvl_xvfb.h"

#include "rtl_exceptions.h"
#include "rtl_fileio.h"
#include "rtl_fileutils.h"
#include "zvl_xtest.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

// Forms ask the application for the main form; it needs a display of its own.
ZVL_USE_XVFB();

namespace {

// GoogleTest tears environments down after the last test, so the library is shut down once and not
// between tests.
class ShutdownEnvironment : public ::testing::Environment {
public:
    void TearDown() override { zvl::Shutdown(); }
};
::testing::Environment* const GShutdown = ::testing::AddGlobalTestEnvironment(new ShutdownEnvironment);

// Points the configuration folder at a temporary directory, so the tests neither read nor change
// the settings of whoever runs them.
class Settings : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Just the path is set; the folder is not created, so a test starts as on a system where
        // nothing was ever saved.
        Home = Dir.File("config");
        setenv("XDG_CONFIG_HOME", Home.c_str(), 1);
        zvl::SetApplicationName("prog");
    }
    void TearDown() override
    {
        // GetSettingsFile keeps handing out one object, so it must go before the next test, which
        // has another folder.
        zvl::FreeSettingsFile();
        zvl::SetApplicationName("");
        unsetenv("XDG_CONFIG_HOME");
    }
    std::string IniPath() const { return Home + "/prog/prog.ini"; }

    zvltest::TempDir Dir;
    std::string Home;
};

TEST_F(Settings, AFreshSystemGetsTheApplicationsFolderAndEveryDefaultRead)
{
    EXPECT_EQ(GetSettingsFile()->ReadInteger("Options", "GridResolution", 4), 4);
    // Once the object exists, the name passed is ignored and the same pointer comes back.
    EXPECT_EQ(GetSettingsFile("ignored.ini"), GetSettingsFile());
    // Reading alone has put the default into the file; no write was called.
    EXPECT_EQ(zvltest::ReadFile(IniPath()), "[Options]\nGridResolution=4\n");
}

struct TTypedRead {
    const char* Key;
    std::function<std::string(TzvlINIFile&)> Read;  // reads with a default, as text
    // Null for the date and time kinds, whose stored text is not compared; for them the round trip
    // alone is checked.
    const char* Stored;                             // what the file holds afterwards
};

TEST_F(Settings, EachTypedReadWritesItsDefaultOnceAndReadsItBack)
{
    const TTypedRead Cases[] = {
        {"S", [](TzvlINIFile& F) { return F.ReadString("A", "S", "text"); }, "text"},
        {"I", [](TzvlINIFile& F) { return std::to_string(F.ReadInteger("A", "I", -7)); }, "-7"},
        {"B", [](TzvlINIFile& F) { return std::to_string(F.ReadBool("A", "B", true)); }, "1"},
        {"F", [](TzvlINIFile& F) { return std::to_string(F.ReadFloat("A", "F", 2.5)); }, "2.5"},
        {"D", [](TzvlINIFile& F) { return std::to_string(F.ReadDate("A", "D", 45000.0)); }, nullptr},
        {"T", [](TzvlINIFile& F) { return std::to_string(F.ReadTime("A", "T", 0.5)); }, nullptr},
        {"DT", [](TzvlINIFile& F) { return std::to_string(F.ReadDateTime("A", "DT", 45000.5)); }, nullptr},
    };
    for (const TTypedRead& C : Cases) {
        SCOPED_TRACE(C.Key);
        std::string First, Again;
        {
            // An empty name selects the program's own file, and false opens it for writing. The
            // cases share that file, each under its own key.
            TzvlINIFile F("", false);
            EXPECT_FALSE(F.ValueExists("A", C.Key));
            First = C.Read(F);
            EXPECT_TRUE(F.ValueExists("A", C.Key));
            if (C.Stored) {
                // The odd default tells a stored value from a missing one: if the key were absent,
                // the answer would be a question mark.
                EXPECT_EQ(F.ReadString("A", C.Key, "?"), C.Stored);
            }
        }
        const std::string Bytes = zvltest::ReadFile(IniPath());
        // A new object has to take the value from disk, so a default held only in the memory of
        // the first one would not pass.
        TzvlINIFile Reread("", false);
        Again = C.Read(Reread);
        EXPECT_EQ(Again, First);
        EXPECT_EQ(zvltest::ReadFile(IniPath()), Bytes);  // present now: nothing written
    }
}

TEST_F(Settings, ReadOnlyAndMalformedReadsNeverWrite)
{
    // The file is written by hand below, so its folder has to exist first.
    ForceDirectories(Home + "/prog");
    const std::string Bytes = "; kept\n[A]\nN=abc\n";
    Dir.Write("config/prog/prog.ini", Bytes);
    {
        // Opened read-only: the default is returned but not stored, so the key is still missing
        // afterwards.
        TzvlINIFile F("", true);
        EXPECT_EQ(F.ReadInteger("A", "Missing", 4), 4);
        EXPECT_EQ(F.ReadString("B", "Missing", "x"), "x");
        EXPECT_FALSE(F.ValueExists("A", "Missing"));
    }
    TzvlINIFile F("", false);
    // The text abc is no number, so the default comes back. The key does exist, though, and the
    // text must stay as the user left it.
    EXPECT_EQ(F.ReadInteger("A", "N", 9), 9);
    // Comparing every byte also shows that the comment line survived, which a rewrite of the file
    // could have lost.
    EXPECT_EQ(zvltest::ReadFile(IniPath()), Bytes);
}

TEST_F(Settings, TheFileNameDecidesFolderAndExtensionAndIsMadeAbsolute)
{
    // A bare name goes into the program's configuration folder, a name with a folder stays where
    // it points, and .ini is added if there is no extension. Missing folders are made, even
    // several levels deep.
    struct TCase {
        std::string Given, Expected;
    } Cases[] = {
        {"", Home + "/prog/prog.ini"},
        {"other", Home + "/prog/other.ini"},
        {"other.conf", Home + "/prog/other.conf"},
        {Dir.File("deep/er/x"), Dir.File("deep/er/x.ini")},
    };
    for (const TCase& C : Cases) {
        TzvlINIFile F(C.Given, false);
        EXPECT_EQ(F.FileName(), C.Expected) << C.Given;
        EXPECT_TRUE(DirectoryExists(ExtractFileDir(C.Expected)));
    }
    // A relative name is fixed at creation; changing directory later does not move it.
    const std::string Cwd = GetCurrentDir();
    ASSERT_TRUE(SetCurrentDir(Dir.Path()));
    TzvlINIFile Rel("rel/r.ini", false);
    ASSERT_TRUE(SetCurrentDir(Home));
    // Written after the move to Home. If the name were still relative, the file would be looked
    // for under Home and not under Dir.
    Rel.WriteInteger("A", "K", 1);
    SetCurrentDir(Cwd);
    EXPECT_EQ(Rel.FileName(), Dir.File("rel/r.ini"));
    EXPECT_EQ(zvltest::ReadFile(Dir.File("rel/r.ini")), "[A]\nK=1\n");
}

TEST_F(Settings, AFolderThatCannotBeMadeRaisesAndTheNextCallTriesAgain)
{
    // A plain file sits where the folder should be, so making prog inside it must fail.
    Dir.Write("config", "a file where the folder should be");
    try {
        GetSettingsFile();
        FAIL() << "no exception";
    } catch (const Exception& E) {
        EXPECT_EQ(std::string(E.what()), "Failed to create the directory <" + Home + "/prog/>");
    }
    // With the obstacle gone the same call succeeds, so the failed attempt cannot have left a
    // half-made object to be handed out again.
    std::remove(Home.c_str());
    EXPECT_EQ(GetSettingsFile()->ReadInteger("A", "K", 3), 3);
    EXPECT_TRUE(FileExists(IniPath()));
}

TEST_F(Settings, LineBreaksInValuesBecomeBlanksAndTheFileStaysWhole)
{
    {
        TzvlINIFile F("", false);
        // Each line break character becomes one blank: the lone newline gives one, the CR and LF
        // pair two. Written as it stands, the text would start a section of its own.
        F.WriteString("Editor", "Command", "vi\n[Evil]\r\nKey=1");
        // A second key after the awkward one shows that the rest of the section is still read
        // correctly.
        F.WriteInteger("Editor", "After", 2);
    }
    TzvlINIFile F("", false);
    EXPECT_EQ(F.ReadString("Editor", "Command", ""), "vi [Evil]  Key=1");
    EXPECT_EQ(F.ReadInteger("Editor", "After", 0), 2);
    EXPECT_FALSE(F.SectionExists("Evil"));
}

TEST_F(Settings, ASaveThatFailsLeavesTheOldFileIntact)
{
    TzvlINIFile F("", false);
    F.WriteString("A", "Old", "value");
    const std::string Before = zvltest::ReadFile(IniPath());

    // Writes past one byte fail (EFBIG), even for root.
    std::signal(SIGXFSZ, SIG_IGN);
    // SIGXFSZ has to be ignored first, as by default it ends the process; ignored, the write fails
    // with an error the code can report.
    rlimit Old{};
    getrlimit(RLIMIT_FSIZE, &Old);
    rlimit Tiny = Old;
    // Only the soft limit is lowered. A process without privileges may raise it again up to the
    // hard limit, but could not undo a lower hard limit.
    Tiny.rlim_cur = 1;
    setrlimit(RLIMIT_FSIZE, &Tiny);
    bool Raised = false;
    try {
        F.WriteString("A", "New", "a longer value than one byte");
    } catch (const EInOutError&) {
        Raised = true;
    }
    // The limit holds for the whole process, test reports written to a file included, so it is
    // lifted before any check.
    setrlimit(RLIMIT_FSIZE, &Old);
    std::signal(SIGXFSZ, SIG_DFL);

    EXPECT_TRUE(Raised);
    EXPECT_EQ(zvltest::ReadFile(IniPath()), Before);
    // Read through a new object, so the answer comes from the disk and not from what F holds in
    // memory.
    TzvlINIFile Reread("", false);
    EXPECT_FALSE(Reread.ValueExists("A", "New"));
}

// What stands where the settings file should be: the program starts with
// the defaults, says so in the debug log, and leaves the thing as it was.
TEST_F(Settings, AnythingButAReadableRegularFileGivesTheDefaultsAndIsLeftAlone)
{
    // Make puts the obstacle at the path it is given, and Logged is a part of the reason expected
    // in the debug log.
    struct TCase {
        const char* Name;
        std::function<void(const std::string& Path)> Make;
        const char* Logged;
    } Cases[] = {
        {"a FIFO without a writer", [](const std::string& P) { mkfifo(P.c_str(), 0644); }, "not a regular file"},
        {"a link to /dev/zero", [](const std::string& P) { symlink("/dev/zero", P.c_str()); }, "not a regular file"},
        {"a folder", [](const std::string& P) { mkdir(P.c_str(), 0755); }, "not a regular file"},
        {"a file of 100 MB",
         [](const std::string& P) {
             const int Fd = open(P.c_str(), O_WRONLY | O_CREAT, 0644);
             // Stretches the empty file to 104857600 bytes without writing data, so the case is
             // quick and needs hardly any disk space.
             ftruncate(Fd, 100 << 20);
             close(Fd);
         },
         "larger than"},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        ForceDirectories(Home + "/prog");
        const std::string P = IniPath();
        C.Make(P);
        struct stat Before {};
        // lstat looks at the link itself, where stat would follow it to /dev/zero and miss a
        // replaced link.
        ASSERT_EQ(lstat(P.c_str(), &Before), 0);

        // Should the read block after all, a writer ends it, so the test
        // fails instead of hanging.
        std::atomic<bool> Done{false};
        std::atomic<bool> Blocked{false};
        // If the constructor has not returned in time, this thread opens the path for writing and
        // closes it, which gives a reader stuck on the FIFO its end of file.
        std::thread Watch([&] {
            if (zvltest::WaitFor([&] { return Done.load(); }, {}, 5000)) return;
            Blocked = true;
            // Without O_NONBLOCK, opening a FIFO that has no reader would block this thread too;
            // with it the call fails at once.
            const int Fd = open(P.c_str(), O_WRONLY | O_NONBLOCK);
            if (Fd >= 0) close(Fd);
        });
        testing::internal::CaptureStdout();
        {
            TzvlINIFile F("", false);
            // Set as soon as the constructor returns, since opening is the step that could hang.
            Done = true;
            EXPECT_EQ(F.ReadInteger("Options", "GridResolution", 4), 4);
            // The value can be read back from the object although nothing reaches the disk, so the
            // program can go on with it until it ends.
            F.WriteString("Options", "Style", "Motif");
            EXPECT_EQ(F.ReadString("Options", "Style", ""), "Motif") << "kept in memory";
        }
        const std::string Log = testing::internal::GetCapturedStdout();
        // The thread uses Done, Blocked and P by reference, so it must have ended before they go;
        // Blocked also has its final value from here on.
        Watch.join();
        EXPECT_FALSE(Blocked);
        EXPECT_NE(Log.find("Settings file not read, using the defaults"), std::string::npos) << Log;
        EXPECT_NE(Log.find(C.Logged), std::string::npos) << Log;
        struct stat After {};
        ASSERT_EQ(lstat(P.c_str(), &After), 0);
        // A save by renaming a temporary file would put a new inode here, even if the size were
        // the same.
        EXPECT_EQ(After.st_ino, Before.st_ino) << "not replaced";
        EXPECT_EQ(After.st_size, Before.st_size);
        // The cases share one path, so this one has to be cleared before the next obstacle can be
        // made.
        std::filesystem::remove_all(P);
    }
}

TEST_F(Settings, AReadOnlyFileIsReadButNeverReplaced)
{
    ForceDirectories(Home + "/prog");
    const std::string Bytes = "[Options]\nStyle=Win2000\n";
    Dir.Write("config/prog/prog.ini", Bytes);
    chmod(IniPath().c_str(), 0444);
    testing::internal::CaptureStdout();
    {
        // Opened for writing, so the read-only state has to be found from the file's own
        // permissions.
        TzvlINIFile F("", false);
        EXPECT_EQ(F.ReadString("Options", "Style", ""), "Win2000");
        // The change is kept in memory without an exception, unlike the direct call to
        // SaveFileAtomic below, which must raise.
        EXPECT_NO_THROW(F.WriteString("Options", "Style", "Motif"));
        EXPECT_EQ(F.ReadString("Options", "Style", ""), "Motif");
    }
    const std::string Log = testing::internal::GetCapturedStdout();
    EXPECT_NE(Log.find("is read-only: changes are not saved"), std::string::npos) << Log;
    EXPECT_EQ(zvltest::ReadFile(IniPath()), Bytes);
    // And a save asked for anyway is refused, not done behind its back.
    EXPECT_THROW(zvl::SaveFileAtomic(IniPath(), "x"), EInOutError);
    EXPECT_EQ(zvltest::ReadFile(IniPath()), Bytes);
}

TEST_F(Settings, TemporaryFilesOfAKilledSaveGoAtTheNextSave)
{
    ForceDirectories(Home + "/prog");
    // Left by saves killed an hour ago and one running now, and a look-alike.
    const std::string Folder = Home + "/prog/";
    // Three names end in six letters or digits like a temporary file of a save; keep-me is longer
    // and has a hyphen, so it must stay whatever its age.
    for (const char* Name : {".prog.ini.a1B2c3", ".prog.ini.ZZZZZZ", ".prog.ini.now123", ".prog.ini.keep-me"})
        Dir.Write(std::string("config/prog/") + Name, "partial");
    // Access and modification time, both an hour back. The file ending in now123 keeps its fresh
    // time and so counts as a save still running.
    const timeval Old[2] = {{std::time(nullptr) - 3600, 0}, {std::time(nullptr) - 3600, 0}};
    for (const char* Name : {".prog.ini.a1B2c3", ".prog.ini.ZZZZZZ", ".prog.ini.keep-me"})
        utimes((Folder + Name).c_str(), Old);
    TzvlINIFile F("", false);
    F.WriteString("A", "K", "1");
    std::vector<std::string> Left;
    for (const auto& E : std::filesystem::directory_iterator(Folder)) Left.push_back(E.path().filename());
    // The directory is listed in no particular order, so the names are sorted before they are
    // compared.
    std::sort(Left.begin(), Left.end());
    EXPECT_EQ(Left, (std::vector<std::string>{".prog.ini.keep-me", ".prog.ini.now123", "prog.ini"}));
}

// Forms without native windows: geometry is stored on the object.
class Geometry : public Settings {
protected:
    void TearDown() override
    {
        // The application must let go of the main form before the forms are freed, or it would
        // point at a dead object.
        zvlApplication()->SetMainForm(nullptr);
        for (TzvlForm* F : Forms) Free(F);
        Settings::TearDown();
    }
    // Gives each form the same start: at 30, 40, sized 300 x 200, at least 100 x 80. It has no
    // owner, so Forms keeps it for TearDown. A name may be used twice, which is how a saved form
    // and its restored twin share a section.
    TzvlForm* MakeForm(const std::string& Name, bool Sizeable = true)
    {
        auto* F = New<TzvlForm>(nullptr);
        F->SetName(Name);
        F->SetSizeable(Sizeable);
        F->SetMinWidth(100);
        F->SetMinHeight(80);
        F->MoveTo(30, 40);
        F->ResizeTo(300, 200);
        Forms.push_back(F);
        return F;
    }
    std::vector<TzvlForm*> Forms;
};

TEST_F(Geometry, ANeverSavedFormCentresTheFirstAndPlacesLaterOnesAutomatically)
{
    TzvlINIFile& Ini = *GetSettingsFile();
    TzvlForm* Main = MakeForm("MainForm");
    TzvlForm* Other = MakeForm("OtherForm");
    // Set to a value that neither result uses, so the checks below can tell that
    // RestoreFormGeometry changed it.
    Main->SetWindowPosition(wpUser);
    Other->SetWindowPosition(wpUser);

    Ini.RestoreFormGeometry(Main);  // no main form yet
    EXPECT_EQ(Main->WindowPosition(), wpScreenCenter);
    zvlApplication()->SetMainForm(Main);
    Ini.RestoreFormGeometry(Main);  // this form is the main form
    EXPECT_EQ(Main->WindowPosition(), wpScreenCenter);
    Ini.RestoreFormGeometry(Other);
    EXPECT_EQ(Other->WindowPosition(), wpAuto);

    // -1 is written as the default and means that no position was saved. It is not applied: the
    // form stays at 30, 40.
    EXPECT_EQ(Ini.ReadString("MainFormState", "Top", ""), "-1");
    EXPECT_EQ(Ini.ReadString("MainFormState", "Left", ""), "-1");
    EXPECT_EQ(Main->Top(), 40);
    EXPECT_EQ(Main->Left(), 30);
    // The size defaults to the current size, or to the one asked for.
    EXPECT_EQ(Ini.ReadString("MainFormState", "Width", ""), "300");
    // The height comes first, then the width.
    Ini.RestoreFormGeometry(MakeForm("Third"), 150, 250);
    EXPECT_EQ(Ini.ReadString("ThirdState", "Height", ""), "150");
    EXPECT_EQ(Ini.ReadString("ThirdState", "Width", ""), "250");
}

TEST_F(Geometry, SavedGeometryComesBackWithTheMinimumAndAtMostTheScreen)
{
    const std::int32_t SW = zvlApplication()->DisplayWidth(), SH = zvlApplication()->DisplayHeight();
    ASSERT_GT(SW, 100);
    struct TCase {
        const char* Name;
        std::int32_t SavedW, SavedH, W, H, Left, Top;
    } Cases[] = {
        {"AsSaved", 400, 300, 400, 300, 11, 22},
        {"BelowMinimum", 50, 20, 100, 80, 11, 22},
        // As large as the screen, and moved to fit it.
        {"LargerThanTheScreen", 5000, 4000, SW, SH, 0, 0},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        TzvlForm* Saved = MakeForm(C.Name);
        // The saved form gets a smaller minimum, or 50 x 20 would be raised before it was stored.
        // The form restored below has 100 x 80 and must apply it.
        Saved->SetMinWidth(2);
        Saved->SetMinHeight(2);
        Saved->MoveTo(11, 22);
        Saved->ResizeTo(C.SavedW, C.SavedH);
        GetSettingsFile()->SaveFormGeometry(Saved);

        TzvlForm* F = MakeForm(C.Name);
        GetSettingsFile()->RestoreFormGeometry(F);
        EXPECT_EQ(F->WindowPosition(), wpUser);
        EXPECT_EQ(F->Left(), C.Left);
        // At the full screen size a form at 11, 22 would stick out to the right and below, so it
        // is moved back to 0, 0.
        EXPECT_EQ(F->Top(), C.Top);
        EXPECT_EQ(F->Width(), C.W);
        EXPECT_EQ(F->Height(), C.H);
    }
}

TEST_F(Geometry, APositionIsSavedWhenEitherCoordinateIsOnScreen)
{
    TzvlINIFile& Ini = *GetSettingsFile();
    TzvlForm* F = MakeForm("F");
    // Left is 10 and so on screen; that is enough for both values to be stored, the negative Top
    // as well.
    F->MoveTo(10, -5);
    Ini.SaveFormGeometry(F);
    EXPECT_EQ(Ini.ReadInteger("FState", "Top", 0), -5);
    EXPECT_EQ(Ini.ReadInteger("FState", "Left", 0), 10);

    // Now both are negative: the position saved before stays in the file, while the new size is
    // written.
    F->MoveTo(-3, -5);
    F->ResizeTo(333, 222);
    Ini.SaveFormGeometry(F);
    EXPECT_EQ(Ini.ReadInteger("FState", "Left", 0), 10);  // neither written
    EXPECT_EQ(Ini.ReadInteger("FState", "Width", 0), 333);

    TzvlForm* Back = MakeForm("F");
    Ini.RestoreFormGeometry(Back);
    EXPECT_EQ(Back->Left(), 10);
    EXPECT_EQ(Back->Top(), 0) << "brought onto the screen";
}

// Hand-edited or damaged geometry: sizes X cannot carry stopped the start or
// painted nothing, far positions put the form off the screen.
TEST_F(Geometry, RestoredGeometryIsHeldToTheScreen)
{
    const std::int32_t SW = zvlApplication()->DisplayWidth(), SH = zvlApplication()->DisplayHeight();
    // The screen must be larger than the 400 x 300 used below, or the expected positions such as
    // SW - 400 would be negative.
    ASSERT_GT(SW, 400);
    ASSERT_GT(SH, 300);
    // The size is settled first and the position is then fitted to it: Left SW - 100 with width
    // 400 moves to SW - 400. In the sixth case the size rises to 100 x 80, so Top becomes SH - 80,
    // although 2147483647 + 80 does not fit in 32 bits.
    struct TCase {
        std::int32_t Left, Top, W, H;
        std::int32_t WantLeft, WantTop, WantW, WantH;
    } Cases[] = {
        {10, 20, 400, 300, 10, 20, 400, 300},
        {0, 0, 65536, 40000, 0, 0, SW, SH},
        {0, 0, 32768, 2147483647, 0, 0, SW, SH},
        {-99999, 32768, 400, 300, 0, SH - 300, 400, 300},
        {32768, -99999, 400, 300, SW - 400, 0, 400, 300},
        {-2147483647, 2147483647, -99999, -5, 0, SH - 80, 100, 80},
        {SW - 100, SH - 50, 400, 300, SW - 400, SH - 300, 400, 300},
    };
    TzvlINIFile& Ini = *GetSettingsFile();
    for (const TCase& C : Cases) {
        SCOPED_TRACE(std::to_string(C.Left) + "," + std::to_string(C.Top) + " " + std::to_string(C.W) + "x" +
                     std::to_string(C.H));
        // Written key by key, as a hand-edited file would hold them, because a form might not
        // accept such values itself.
        Ini.WriteInteger("HeldState", "Left", C.Left);
        Ini.WriteInteger("HeldState", "Top", C.Top);
        Ini.WriteInteger("HeldState", "Width", C.W);
        Ini.WriteInteger("HeldState", "Height", C.H);
        TzvlForm* F = MakeForm("Held");
        Ini.RestoreFormGeometry(F);
        EXPECT_EQ(F->Left(), C.WantLeft);
        EXPECT_EQ(F->Top(), C.WantTop);
        EXPECT_EQ(F->Width(), C.WantW);
        EXPECT_EQ(F->Height(), C.WantH);
    }
    // The largest case makes a real window.
    Ini.WriteInteger("HeldState", "Width", 65536);
    Ini.WriteInteger("HeldState", "Height", 65536);
    TzvlForm* F = MakeForm("Held");
    Ini.RestoreFormGeometry(F);
    EXPECT_NO_THROW(F->Show());
    EXPECT_TRUE(F->HasNativeWindow());
}

TEST_F(Geometry, AFixedSizeFormOrAPositionOnlyRestoreKeepsTheSize)
{
    TzvlINIFile& Ini = *GetSettingsFile();
    TzvlForm* Fixed = MakeForm("Fixed", false);
    Ini.SaveFormGeometry(Fixed);
    EXPECT_TRUE(Ini.ValueExists("FixedState", "Top"));
    // A form that cannot be resized stores its position only.
    EXPECT_FALSE(Ini.ValueExists("FixedState", "Width"));
    EXPECT_FALSE(Ini.ValueExists("FixedState", "Height"));

    // Plants a width as if the form had once been sizeable; the restore must ignore it and keep
    // 300.
    Ini.WriteInteger("FixedState", "Width", 999);
    Ini.RestoreFormGeometry(Fixed);
    EXPECT_EQ(Fixed->Width(), 300);

    TzvlForm* Sizeable = MakeForm("Sized");
    Ini.WriteInteger("SizedState", "Width", 999);
    // The last argument asks for the position only. The planted 999 is not applied, and no default
    // height is written either.
    Ini.RestoreFormGeometry(Sizeable, -1, -1, true);
    EXPECT_EQ(Sizeable->Width(), 300);
    EXPECT_FALSE(Ini.ValueExists("SizedState", "Height"));
}

} // namespace
