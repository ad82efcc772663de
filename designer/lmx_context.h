// lmx_context: what the designer core asks of the parts of the program built
// above it: the main window with its palette, the inspector window, the
// Multi-Selector, the speech kit and the designer's dialogs and questions.
// Each part is one small interface declared here and plugged into the one
// DesignerContext by the program at start-up, or by a test with fakes. A
// missing part is simply not asked: the helpers below answer for it (no
// grid, designer ready, nothing to refresh, no dialog).
#pragma once

#include "rtl_flagscope.h"
#include "zvl_enums.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TComponent;
class TFormDesigner;
class TLMXFile;
class TLMXWidgetClass;
class TObject;
class TzvlTreeView;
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

// The main window: its menus, title, recent files, tool buttons and palette.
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
    // The palette's chosen descriptor; nil when none.
    virtual TLMXWidgetClass* PaletteChoice() const = 0;
    // Nil: the palette back to its first entry, all its buttons up.
    virtual void SetPaletteChoice(TLMXWidgetClass* AClass) = 0;
    // The class combo's focus item becomes -1.
    virtual void ClearClassCombo() = 0;
};

// The object inspector window.
class IInspectorWindow {
public:
    virtual ~IInspectorWindow() = default;
    // Shows the selected form's first selected widget, else the form.
    virtual void RefreshInspector() = 0;
    // The window takes the focus, its native window too.
    virtual void FocusInspectorWindow() = 0;
    virtual void SetWindowVisible(bool AVisible) = 0;
    virtual void SetNameEditText(const std::string& AText) = 0;
    virtual std::string NameEditText() const = 0;
};

// The Multi-Selector window.
class IMultiSelector {
public:
    virtual ~IMultiSelector() = default;
    virtual bool IsVisible() const = 0;
    virtual void Hide() = 0;
    virtual void ReloadWidgets() = 0;
    virtual void RefreshPositions() = 0;
    virtual void ResetSelector() = 0;
    virtual void LoadWidgetsIfChanged(TzvlWidget* AParent) = 0;
    virtual void ToggleWidget(TzvlWidget* AWidget) = 0;
};

// The speech kit; each operation gives 0 for success and -1 for failure.
class ISpeechKit {
public:
    virtual ~ISpeechKit() = default;
    virtual bool IsLoaded() const = 0;
    virtual int HookAll() = 0;
    virtual int UnhookAll() = 0;
    virtual int Pause() = 0;
    virtual int Resume() = 0;
    virtual int Stop() = 0;
    virtual int Say(const std::string& AText) = 0;
};

// What the user chose before edits that are not saved would be lost.
enum class TUnsavedAnswer { Save, Discard, Cancel };

// The designer's dialogs and questions, each shown modally and freed by its runner.
class IDesignerDialogs {
public:
    virtual ~IDesignerDialogs() = default;
    // The new-form dialog; true on mrOK with the name edit's text in AName.
    virtual bool RunNewFormDialog(std::string& AName) = 0;
    // The settings dialog; true on mrOK.
    virtual bool RunSettingsDialog() = 0;
    // Save, Discard or Cancel for a design that AFileName (empty: no file
    // yet) does not hold; closing the question is Cancel.
    virtual TUnsavedAnswer AskUnsavedEdits(const std::string& AFileName) = 0;
    // The file dialogs: true when accepted, AFileName then the chosen path.
    virtual bool ChooseOpenFile(std::string& AFileName, const std::string& AFilter) = 0;
    virtual bool ChooseSaveFile(std::string& AFileName, const std::string& AFilter) = 0;
    // True only for Yes.
    virtual bool ConfirmOverwrite(const std::string& ATarget) = 0;
    virtual void WarnExistingFormName(const std::string& AName) = 0;
    // The custom-widget dialog, its edits preset with AName and AClassName;
    // true on mrOK, the edits' texts then given back in both.
    virtual bool RunInsertCustomDialog(std::string& AName, std::string& AClassName) = 0;
    // The widget-order dialog titled ATitle for the form AFormName: AFill
    // builds its tree view, the user rearranges it, and on mrOK AApply reads
    // it back before the dialog goes.
    virtual void RunWidgetOrderDialog(const std::string& ATitle, const std::string& AFormName,
                                      const std::function<void(TzvlTreeView&)>& AFill,
                                      const std::function<void(TzvlTreeView&)>& AApply) = 0;
    virtual void ShowMessageWindow(const std::string& AMessage, const std::string& ATitle, bool ACentreText) = 0;
    // Asked before widgets are deleted that hand-written lines still name
    // (ANames: the widgets, comma-separated); the lines stay whatever the
    // answer. True deletes them all the same.
    virtual bool ConfirmDeleteNamed(const std::string& ANames, const std::vector<std::string>& ALines) = 0;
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
struct DesignerContext {
    IMainWindow* MainWindow = nullptr;
    IInspectorWindow* Inspector = nullptr;
    IMultiSelector* MultiSelector = nullptr;
    ISpeechKit* Speech = nullptr;
    // Nil: no dialog runs; the file questions use the controller's own windows.
    IDesignerDialogs* Dialogs = nullptr;
    TSkeletons Skeletons;
    // The uses clause rewritten; nil leaves the text as it is.
    std::function<std::string(const std::string&)> UpdateAutoUnits;
    // Starts a program without waiting; the runtime's launcher when nil.
    std::function<int(const std::vector<std::string>& AArgv)> StartProcess;
};

DesignerContext& Context();

// Puts the context back as it was when the scope ends (tests, nested set-ups).
class TContextScope {
public:
    TContextScope() : FSaved(Context()) {}
    ~TContextScope() { Context() = FSaved; }
    TContextScope(const TContextScope&) = delete;
    TContextScope& operator=(const TContextScope&) = delete;

private:
    DesignerContext FSaved;
};

// The questions the surface asks, answered for a missing part.
std::int32_t GridResolution();  // 0 without a controller
bool DesignerReady();           // true without a controller
TFormDesigner* SelectedForm();  // nil without a controller
void RefreshInspector();
std::string InspectorNameText();  // empty without an inspector
bool MultiSelectorVisible();
ISpeechKit* LoadedSpeechKit();  // nil unless plugged in and loaded

// A drag or grid offset cut to a multiple of the grid toward zero (-7 with
// 4 gives -4); unchanged for a grid of 1 or less.
std::int32_t SnapToGrid(std::int32_t AOffset, std::int32_t AGrid);

// The guards of DesignerReady, FormsLoaded, Reloading and MultiSelectReady.
using zvl::TFlagScope;

} // namespace lmx
