// lmx_controllertest: the controller on the private X server with fakes for
// the parts above it (main window, inspector window, Multi-Selector,
// dialogs, file questions, launcher), its own undo snapshots in a folder of
// the test with a clock a second on per reading, a settings file, and the
// registered widget classes the parser needs.
#pragma once

#include "lmx_registrytest.h"
#include "lmx_context.h"
#include "lmx_fakes.h"
#include "lmx_file.h"
#include "lmx_maindesigner.h"
#include "lmx_undo.h"
#include "rtl_fileutils.h"
#include "lmx_widgets.h"
#include "rtl_fileio.h"
#include "zvl_iniutils.h"
#include "zvl_main.h"
#include "zvl_xvfb.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <sys/fsuid.h>
#include <utility>
#include <vector>

namespace ctest {

namespace fs = std::filesystem;

inline const fs::path& Scratch()
{
    static const fs::path P = [] {
        std::string T = (fs::temp_directory_path() / "lmx_controller_XXXXXX").string();
        if (!mkdtemp(T.data())) throw std::runtime_error("mkdtemp failed");
        // Open to the ordinary user the permission tests act as.
        fs::permissions(T, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
        return fs::path(T);
    }();
    return P;
}

class AppEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        GetSettingsFile((Scratch() / "formwright.ini").string());
        regtest::StartRegistry();
    }
    void TearDown() override
    {
        regtest::StopRegistry();
        std::error_code E;
        fs::remove_all(Scratch(), E);
    }
};

using lmx::TDesignerMenu;
namespace mainmenu = lmx::mainmenu;

using lmxfake::FakeDialogs;
using lmxfake::FakeInspectorWindow;
using lmxfake::FakeMainWindow;
using lmxfake::FakeMultiSelector;
using lmxfake::FakeSpeech;

// File access checked as an ordinary user for a scope: root passes every
// permission check, and these tests run as root in the build containers.
class TAsUser {
public:
    TAsUser() : FOld(setfsuid(65534)) { setfsgid(65534); }
    ~TAsUser()
    {
        setfsuid(static_cast<uid_t>(FOld));
        setfsgid(0);
    }

private:
    int FOld;
};

inline std::string ReadFile(const fs::path& P) { return zvl::ReadFileBytes(P.string()); }
inline void WriteFile(const fs::path& P, const std::string& S) { zvl::SaveFileAtomic(P.string(), S); }

class ControllerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        lmx::DesignerContext& C = lmx::Context();
        C.MainWindow = &Window;
        C.Inspector = &Inspector;
        C.MultiSelector = &Multi;
        C.Dialogs = &Dialogs;
        C.StartProcess = [this](const std::vector<std::string>& A) {
            Started.push_back(A);
            return 1;
        };
        SetOption("IDE", "0");
        SetOption("Editor", "0");
        Dir = Scratch() / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(Dir);
        fs::create_directories(Dir);
        MD = std::make_unique<TMainDesigner>();
        MD->StartUndo(10, (Dir / "undo").string(), [this] {
            if (OnSnapshot) OnSnapshot();
            return Clock += 1.0 / 86400;
        });
    }
    void TearDown() override
    {
        MD.reset();
        zvlApplication()->SetMainForm(nullptr);
        for (int I = 0; I < 3; ++I) zvlApplication()->WaitWindowMessage(0);
        fs::permissions(Dir, fs::perms::owner_all);
        fs::remove_all(Dir);
    }
    static void SetOption(const std::string& Key, const std::string& Value)
    {
        GetSettingsFile()->WriteString("Options", Key, Value);
    }
    void Open(const fs::path& P)
    {
        MD->SetUnitFileName(P.string());
        MD->OnOpenCommand(MD.get());
    }
    // Through a sender whose Tag names the command, as the menu items are.
    void Save(std::int64_t ATag = scSave)
    {
        struct TSender {
            TComponent* C = New<TComponent>(nullptr);
            ~TSender() { Free(C); }
        } S;
        S.C->SetTag(static_cast<std::intptr_t>(ATag));
        MD->OnSaveFile(S.C);
    }
    std::vector<std::string> FormNames() const
    {
        std::vector<std::string> N;
        for (int I = 0; I < MD->FormDesignerCount(); ++I) N.push_back(MD->GetFormDesigner(I)->Form->Name());
        return N;
    }
    // The kinds of the snapshots taken, oldest first, read off their files' names.
    std::vector<int> SnapshotKinds() const
    {
        std::vector<int> K;
        for (const lmx::TUndo& U : MD->UndoSnapshots()->UndoList())
            K.insert(K.begin(), std::stoi(ExtractFileName(U.FileName)));
        return K;
    }
    // What an exception raised by AAction says; empty when none.
    template <class F>
    static std::string Raised(F&& AAction)
    {
        try {
            AAction();
        } catch (const std::exception& E) {
            return E.what();
        }
        return {};
    }

    lmx::TContextScope Scope;
    FakeMainWindow Window;
    FakeInspectorWindow Inspector;
    FakeMultiSelector Multi;
    // Runs as each snapshot reads the time; may raise, as a snapshot that
    // cannot be written does.
    std::function<void()> OnSnapshot;
    TDateTime Clock = 46000.5;
    FakeDialogs Dialogs;
    std::vector<std::vector<std::string>> Started;
    fs::path Dir;
    std::unique_ptr<TMainDesigner> MD;
};

} // namespace ctest

#define LMX_USE_CONTROLLER_APP() \
    ZVL_USE_XVFB(); \
    static ::testing::Environment* const lmx_controller_environment_ = \
        ::testing::AddGlobalTestEnvironment(new ::ctest::AppEnvironment)
