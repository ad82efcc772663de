// lmx_controller_context: what the controller asks of the parts built above
// the designer core: the main window (menus by item index, title, recent
// files, tool buttons), the inspector window, the Multi-Selector, the undo
// snapshots, the designer's dialogs, the new-file skeletons, the automatic
// uses clause and the process launcher. The program plugs them in at
// start-up, a test plugs in fakes. A part that is missing is not asked: the
// controller then does without it (no menus to change, no dialog answered).
#pragma once

#include "rtl_flagscope.h"
#include "zvl_enums.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class TFormDesigner;
class TLMXFile;
class TObject;
class TzvlWidget;

// False while the Multi-Selector rebuilds its list and while one of the
// controller's inspector handlers works. Set through TFlagScope.
extern bool MultiSelectReady;

namespace lmx {

// The main window's menus, addressed by item index.
enum class TDesignerMenu { Bar, File, Undo, Window, UndoList };

// The item indexes of each menu, shared by the controller and the window.
namespace mainmenu {
enum Bar { miFile, miUndo, miSelectedForm, miSettings, miPreview, miWindow, miTools, miHelp, miTitle };
enum File {
    miNew, miOpen, miOpenRecent, miSep1, miAddForm, miSep2, miSave, miSaveAs, miClose, miSep3,
    miSaveAsProgram, miSaveAsUnit, miSaveAsLibrary, miSaveAsJava, miSep4, miExit
};
enum Undo { miUndoItem, miRedo, miSep, miUndoList };
// Forms from miFirstForm on; the Undo List holds snapshots from 0.
enum Window { miInspector, miWindowSep, miFirstForm };
constexpr int UndoListCount = 100;
constexpr int WindowFormCount = 10;
} // namespace mainmenu

enum class TDesignerButton { NewForm, Save };

class IMainWindow {
public:
    virtual ~IMainWindow() = default;
    virtual void SetWindowTitle(const std::string& ATitle) = 0;
    virtual void SetWindowVisible(bool AVisible) = 0;
    // Above the other windows: raised when it is shown, shown otherwise.
    virtual void BringToFront() { SetWindowVisible(true); }
    virtual void SetMenuItemVisible(TDesignerMenu AMenu, int AIndex, bool AVisible) = 0;
    virtual void SetMenuItemEnabled(TDesignerMenu AMenu, int AIndex, bool AEnabled) = 0;
    virtual void SetMenuItemText(TDesignerMenu AMenu, int AIndex, const std::string& AText) = 0;
    virtual void SetButtonVisible(TDesignerButton AButton, bool AVisible) = 0;
    // Menu bar hidden, geometry pushed, pending messages processed, menu bar shown.
    virtual void RepaintMenuBar() = 0;
    // TzvlMRU.AddItem on the recent-file list.
    virtual void AddRecentFile(const std::string& AFileName) = 0;
    virtual void SetRecentFileOptions(std::int32_t AMaxItems, bool AShowFullPath) = 0;
    // Values the window read from the settings.
    virtual bool EnableUndo() const = 0;
    virtual bool EnableAutoUnits() const = 0;
    // The hand-off poll timer, when there is one.
    virtual void DisablePollTimer() = 0;
};

// frmProperties as the controller sees it.
class IInspectorWindow {
public:
    virtual ~IInspectorWindow() = default;
    virtual void SetWindowVisible(bool AVisible) = 0;
    virtual void SetNameEditText(const std::string& AText) = 0;
    virtual std::string NameEditText() const = 0;
    // The widget the property list shows; nil when none.
    virtual TzvlWidget* InspectedWidget() const = 0;
    // The inspector's edits applied to the selected form's widget. The name
    // gives false when it changed nothing (the name as it was, or refused).
    virtual bool ApplyInspectorName(TFormDesigner& ADesigner, TObject* Sender) = 0;
    virtual void ApplyInspectorPosition(TFormDesigner& ADesigner, TObject* Sender) = 0;
    virtual void ApplyInspectorAnchors(TFormDesigner& ADesigner, TObject* Sender) = 0;
    virtual void ApplyInspectorUnknownLines(TFormDesigner& ADesigner, TObject* Sender) = 0;
};

// frmMultiSelect as the controller sees it.
class IMultiSelectWindow {
public:
    virtual ~IMultiSelectWindow() = default;
    virtual bool IsVisible() const = 0;
    virtual void Hide() = 0;
    virtual void ResetSelector() = 0;
    virtual void LoadWidgetsIfChanged(TzvlWidget* AParent) = 0;
    virtual void ToggleWidget(TzvlWidget* AWidget) = 0;
};

// The forms by name, each with the key that follows it through undo
// reloads (so that a reloaded form knows which blocks of the unit are its own).
using TFormKeys = std::vector<std::pair<std::string, std::uint64_t>>;

// The undo snapshots of the edited unit.
class IUndoSnapshots {
public:
    virtual ~IUndoSnapshots() = default;
    // A snapshot of the whole unit after a change of the given kind.
    virtual void SaveUndo(TObject* Sender, int AKind) = 0;
    // Deletes every snapshot file and empties the list; UndoIndex back to 0.
    virtual void ClearSnapshots() = 0;
};

// What the user chose before edits that are not saved would be lost.
enum class TUnsavedAnswer { Save, Discard, Cancel };

// The designer's own dialogs, each shown modally and freed by its runner.
class IControllerDialogs {
public:
    virtual ~IControllerDialogs() = default;
    // TNewFormForm; true on mrOK with the name edit's text in AName.
    virtual bool RunNewFormDialog(std::string& AName) = 0;
    // TfrmLMXSetup; true on mrOK.
    virtual bool RunSettingsDialog() = 0;
    // Save, Discard or Cancel for a design that AFileName (empty: no file
    // yet) does not hold; closing the question is Cancel.
    virtual TUnsavedAnswer AskUnsavedEdits(const std::string& AFileName) = 0;
};

// The file dialogs and the overwrite question. The controller's own
// implementation shows TzvlFileDialog and TfrmAlreadyExists; tests answer
// through a fake.
class IFileQuestions {
public:
    virtual ~IFileQuestions() = default;
    // True when accepted, AFileName then the chosen path.
    virtual bool ChooseOpenFile(std::string& AFileName, const std::string& AFilter) = 0;
    virtual bool ChooseSaveFile(std::string& AFileName, const std::string& AFilter) = 0;
    // True only for Yes.
    virtual bool ConfirmOverwrite(const std::string& ATarget) = 0;
    virtual void WarnExistingFormName(const std::string& AName) = 0;
};

// The new-file skeletons; an empty function is a kind not available.
struct TSkeletons {
    std::function<void(TLMXFile&, const std::string& AUnitName)> NewProgram;
    std::function<void(TLMXFile&, const std::string& AUnitName)> NewUnit;
    std::function<void(TLMXFile&, const std::string& AUnitName)> NewLibrary;
    std::function<void(TLMXFile&, const std::string& AUnitName)> NewJavaLibrary;
    std::function<void(const std::string& AUnitName, const std::string& AJavaName)> WriteJavaClass;
};

// Not owned; whoever plugs a part in takes it out again before it goes.
struct ControllerContext {
    IMainWindow* MainWindow = nullptr;
    IInspectorWindow* Inspector = nullptr;
    IMultiSelectWindow* MultiSelect = nullptr;
    IUndoSnapshots* Undo = nullptr;
    IControllerDialogs* Dialogs = nullptr;
    IFileQuestions* Questions = nullptr; // nil: the controller's own dialogs
    TSkeletons Skeletons;
    // The uses clause rewritten; nil leaves the text as it is.
    std::function<std::string(const std::string&)> UpdateAutoUnits;
    // Starts a program without waiting; the runtime's launcher when nil.
    std::function<int(const std::vector<std::string>& AArgv)> StartProcess;
};

ControllerContext& Controller();

// Puts the controller context back as it was when the scope ends.
class TControllerScope {
public:
    TControllerScope() : FSaved(Controller()) {}
    ~TControllerScope() { Controller() = FSaved; }
    TControllerScope(const TControllerScope&) = delete;
    TControllerScope& operator=(const TControllerScope&) = delete;

private:
    ControllerContext FSaved;
};

// The guards of DesignerReady, FormsLoaded, Reloading and MultiSelectReady.
using zvl::TFlagScope;

} // namespace lmx
