// lmx_controllertest: the controller on the private X server with fakes for
// the parts above it (main window, inspector window, Multi-Selector, undo,
// dialogs, file questions, launcher), a settings file and a folder of its
// own, and the registered widget classes the parser needs.
#pragma once

#include "lmx_controller_context.h"
#include "lmx_file.h"
#include "lmx_maindesigner.h"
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
        zvlApplication()->Initialize();
        lmx::SetRegistrationReport([](const std::string&, const std::string&) {});
        RegisterWidgetClasses();
    }
    void TearDown() override
    {
        lmx::FreeWidgetClasses();
        zvl::DoneMainUnit();
        std::error_code E;
        fs::remove_all(Scratch(), E);
    }
};

using lmx::TDesignerMenu;
namespace mainmenu = lmx::mainmenu;

struct FakeMainWindow : lmx::IMainWindow {
    std::string Title;
    bool Visible = true;
    std::map<std::pair<TDesignerMenu, int>, bool> ItemVisible, ItemEnabled;
    std::map<std::pair<TDesignerMenu, int>, std::string> ItemText;
    std::map<lmx::TDesignerButton, bool> Buttons;
    std::vector<std::string> Recent;
    std::pair<std::int32_t, bool> RecentOptions{0, false};
    bool Undo = true, AutoUnits = false;
    int Repaints = 0, PollDisabled = 0;

    void SetWindowTitle(const std::string& T) override { Title = T; }
    void SetWindowVisible(bool V) override { Visible = V; }
    void SetMenuItemVisible(TDesignerMenu M, int I, bool V) override { ItemVisible[{M, I}] = V; }
    void SetMenuItemEnabled(TDesignerMenu M, int I, bool E) override { ItemEnabled[{M, I}] = E; }
    void SetMenuItemText(TDesignerMenu M, int I, const std::string& T) override { ItemText[{M, I}] = T; }
    void SetButtonVisible(lmx::TDesignerButton B, bool V) override { Buttons[B] = V; }
    void RepaintMenuBar() override { ++Repaints; }
    void AddRecentFile(const std::string& F) override { Recent.push_back(F); }
    void SetRecentFileOptions(std::int32_t Max, bool Full) override { RecentOptions = {Max, Full}; }
    bool EnableUndo() const override { return Undo; }
    bool EnableAutoUnits() const override { return AutoUnits; }
    void DisablePollTimer() override { ++PollDisabled; }
    bool Shown(TDesignerMenu M, int I) const
    {
        auto It = ItemVisible.find({M, I});
        return It != ItemVisible.end() && It->second;
    }
    std::string Text(TDesignerMenu M, int I) const
    {
        auto It = ItemText.find({M, I});
        return It == ItemText.end() ? std::string() : It->second;
    }
};

struct FakeInspectorWindow : lmx::IInspectorWindow {
    bool Visible = false;
    std::string NameText;
    TzvlWidget* Inspected = nullptr;
    std::vector<std::string> Applied;
    std::function<void()> OnApply;  // may raise, as a refused edit does

    void SetWindowVisible(bool V) override { Visible = V; }
    void SetNameEditText(const std::string& T) override { NameText = T; }
    std::string NameEditText() const override { return NameText; }
    TzvlWidget* InspectedWidget() const override { return Inspected; }
    bool ApplyInspectorName(TFormDesigner&, TObject*) override
    {
        Apply("name");
        return true;
    }
    void ApplyInspectorPosition(TFormDesigner&, TObject*) override { Apply("position"); }
    void ApplyInspectorAnchors(TFormDesigner&, TObject*) override { Apply("anchors"); }
    void ApplyInspectorUnknownLines(TFormDesigner&, TObject*) override { Apply("lines"); }
    void Apply(const std::string& What)
    {
        Applied.push_back(What);
        if (OnApply) OnApply();
    }
};

struct FakeMultiSelect : lmx::IMultiSelectWindow {
    bool Visible = false;
    std::vector<std::string> Log;
    bool IsVisible() const override { return Visible; }
    void Hide() override { Visible = false; }
    void ResetSelector() override { Log.push_back("reset"); }
    void LoadWidgetsIfChanged(TzvlWidget* W) override { Log.push_back("load " + W->Name()); }
    void ToggleWidget(TzvlWidget* W) override { Log.push_back("toggle " + W->Name()); }
};

struct FakeUndo : lmx::IUndoSnapshots {
    std::vector<int> Kinds;
    int Cleared = 0;
    void SaveUndo(TObject*, int K) override { Kinds.push_back(K); }
    void ClearSnapshots() override { ++Cleared; }
};

struct FakeDialogs : lmx::IControllerDialogs {
    std::deque<std::optional<std::string>> FormNames;  // nullopt cancels
    bool RunNewFormDialog(std::string& Name) override
    {
        if (FormNames.empty()) return false;
        auto A = FormNames.front();
        FormNames.pop_front();
        if (!A) return false;
        Name = *A;
        return true;
    }
    bool SettingsAccepted = false;
    bool RunSettingsDialog() override { return SettingsAccepted; }
    std::deque<lmx::TUnsavedAnswer> Unsaved;  // empty: Cancel
    std::vector<std::string> AskedUnsaved;
    lmx::TUnsavedAnswer AskUnsavedEdits(const std::string& F) override
    {
        AskedUnsaved.push_back(F);
        if (Unsaved.empty()) return lmx::TUnsavedAnswer::Cancel;
        const lmx::TUnsavedAnswer A = Unsaved.front();
        Unsaved.pop_front();
        return A;
    }
};

// The file dialogs and the overwrite question, answered by the test.
struct FakeQuestions : lmx::IFileQuestions {
    std::deque<std::optional<std::string>> Files;  // nullopt cancels
    bool Overwrite = false;
    std::vector<std::string> Asked, Warned, Offered;
    bool Answer(std::string& F)
    {
        Offered.push_back(F);
        if (Files.empty()) return false;
        auto A = Files.front();
        Files.pop_front();
        if (!A) return false;
        F = *A;
        return true;
    }
    bool ChooseOpenFile(std::string& F, const std::string&) override { return Answer(F); }
    bool ChooseSaveFile(std::string& F, const std::string&) override { return Answer(F); }
    bool ConfirmOverwrite(const std::string& T) override
    {
        Asked.push_back(T);
        return Overwrite;
    }
    void WarnExistingFormName(const std::string& N) override { Warned.push_back(N); }
};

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
        lmx::ControllerContext& C = lmx::Controller();
        C.MainWindow = &Window;
        C.Inspector = &Inspector;
        C.MultiSelect = &Multi;
        C.Undo = &Undo;
        C.Dialogs = &Dialogs;
        C.Questions = &Questions;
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

    lmx::TControllerScope Scope;
    lmx::TContextScope DesignScope;
    FakeMainWindow Window;
    FakeInspectorWindow Inspector;
    FakeMultiSelect Multi;
    FakeUndo Undo;
    FakeDialogs Dialogs;
    FakeQuestions Questions;
    std::vector<std::vector<std::string>> Started;
    fs::path Dir;
    std::unique_ptr<TMainDesigner> MD;
};

} // namespace ctest

#define LMX_USE_CONTROLLER_APP() \
    ZVL_USE_XVFB(); \
    static ::testing::Environment* const lmx_controller_environment_ = \
        ::testing::AddGlobalTestEnvironment(new ::ctest::AppEnvironment)
