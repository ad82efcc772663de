// lmx_maindesigner: the designer controller. One TMainDesigner owns the block
// model of the edited unit and a form designer per designed form; it carries
// out the main window's commands (new, open, window commands, add form,
// order dialogs, settings, exit, save) and wraps the inspector's edits with
// snapshots, the Multi-Selector refresh and speech. Everything above the
// designer core is reached through lmx::Context().
#pragma once

#include "lmx_context.h"
#include "lmx_formdesigner.h"
#include "lmx_formcode.h"
#include "lmx_formdesigner.h"
#include "lmx_formrename.h"
#include "rtl_dateutils.h"
#include "rtl_resstr.h"
#include "zvl_form.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class TLMXFile;
class TzvlButton;
class TzvlLabel;

extern TResourceString rsNewUnnamedForm;

// Settings copied out of section "Options" by ReadOptions.
extern bool OneClickMoveOption;
extern bool UndoOnExitOption;
extern std::string DefaultFileExtOption;

namespace lmx {

class TUndoSnapshots;

constexpr const char* VersionText = "1.0.0";
constexpr std::int32_t TargetBits = 64;
constexpr const char* PascalFileFilter =
    "Pascal source files (*.pp;*.pas;*.inc;*.dpr;*.lpr)|*.pp;*.pas;*.inc;*.dpr;*.lpr|All Files (*)|*";
constexpr const char* SaveFailureText = "Form save I/O failure in TMainDesigner.OnSaveFile.";
// "Zorvel Formwright v1.0.0 64" + ATail.
std::string DesignerTitle(const std::string& ATail);

// Brings a form above the other windows: raised when it is shown, shown
// otherwise. A shown window keeps its X window, which tools and window
// managers know it by.
void BringToFront(TzvlBaseForm* AForm);

// The controller's own windows for the file questions (the file dialog and
// TfrmAlreadyExists), asked when no dialogs are plugged in; the program's
// dialogs show them too.
bool ShowFileDialog(bool AOpen, std::string& AFileName, const std::string& AFilter);
// True only for Yes.
bool ShowOverwriteQuestion(const std::string& ATarget);
void ShowFormNameTaken(const std::string& AName);

} // namespace lmx

namespace lmx {

// The forms by name, each with the key that follows it through undo
// reloads (so that a reloaded form knows which blocks of the unit are its own).
using TFormKeys = std::vector<std::pair<std::string, std::uint64_t>>;

// What became of a name typed into the inspector.
struct TNameOutcome {
    // False when nothing was tried: no form selected, or the designer not ready.
    bool Handled = false;
    // Why the object kept its own name; empty when it took the new one or had it.
    std::string Refusal;
    // The object the name was for.
    TComponentRef<TComponent> Object;
};

enum class TPositionField { Left, Top, Width, Height };

} // namespace lmx

// The command a save serves, carried in the sender's Tag.
enum TSaveCommand : std::int64_t {
    scSaveAs = 0,
    scSave = 10,
    scSaveAsNewProgram = 11,
    scSaveAsNewUnit = 12,
    scSaveAsNewLibrary = 13,
    scSaveAsNewJavaLibrary = 14,
};

class TMainDesigner : public TObject {
public:
    // Reads the options and becomes MainDesigner().
    TMainDesigner();
    // Deletes the snapshots, frees every form designer and the file model.
    ~TMainDesigner() override;

    bool ShowGrid = false;
    std::string UnitFileName;
    std::string UnitFileTitle;
    std::string UnitFolder;
    bool Reloading = false;
    bool ConfirmOverwrite = false;
    std::string SaveAsSource;
    // The forms listed in the Window menu (at most ten); entry 0 is the
    // main form of the program skeletons.
    std::vector<TFormDesigner*> WindowMenuForms;

    TLMXFile& FileModel() { return *FFileModel; }
    bool FormsLoaded() const { return FFormsLoaded; }

    TFormDesigner* SelectedForm() const;
    // This form becomes the selected one; once a design is loaded, the
    // previous form's widgets are deselected.
    void SetSelectedForm(TFormDesigner* ADesigner);
    std::int32_t GridResolution() const { return FGridResolution; }
    // False while nothing is loaded and while New, Open or an undo reload runs.
    bool DesignerReady() const { return FDesignerReady; }
    // The next spoken "selected" announcement is left out.
    void SetSkipSpokenSelection(bool AValue) { FSkipSpokenSelection = AValue; }
    bool SkipSpokenSelection() const { return FSkipSpokenSelection; }
    // Why the designed form of ADesigner cannot take ANewName: another form
    // has it, or the unit's code already uses it (or "T" + it) for something
    // else. Empty when it can.
    std::string FormNameRefusal(const TFormDesigner& ADesigner, const std::string& ANewName) const;
    // Why a widget of ADesigner cannot take ANewName in the unit's code:
    // the code uses it for something else, or names the widget where it may
    // mean something else. Empty when it can.
    std::string WidgetNameRefusal(const TFormDesigner& ADesigner, const TComponent& AWidget,
                                  const std::string& ANewName) const;
    // As the file stands on disk, where the user may have changed it since it
    // was read; the text as read when it cannot be read now.
    std::string SourceOutsideBlocks() const;
    // The unit as its file holds it now, parsed; nil when it cannot be read.
    std::unique_ptr<TLMXFile> UnitOnDisk() const;

    // The undo snapshots of the edited unit; none until StartUndo. The
    // arguments are those of TUndoSnapshots; a second call starts afresh.
    lmx::TUndoSnapshots& StartUndo(std::int32_t AMaxUndo, std::string ABaseFolder = "",
                                   std::function<TDateTime()> AClock = Now);
    lmx::TUndoSnapshots* UndoSnapshots() const { return FUndo.get(); }
    // The snapshots deleted and their folder gone.
    void StopUndo();

    void ReadOptions();
    void OnSettingsCommand(TObject* Sender);

    void OnNewCommand(TObject* Sender);
    // With Sender this controller, the name given to SetUnitFileName is
    // opened (or the window command given there is obeyed) without a dialog.
    void OnOpenCommand(TObject* Sender);
    bool OnAddFormCommand(TObject* Sender);
    void OnExitCommand(TObject* Sender);
    void OnMinimizeCommand(TObject* /*Sender*/) {}
    // A window command word ("showit", "hideit", "closeall", "closeit",
    // "quit") is kept for the next OnOpenCommand and never becomes the unit's name.
    void SetUnitFileName(const std::string& AName);
    // Sender's Tag is a TSaveCommand.
    void OnSaveFile(TObject* Sender);
    // Whether the blocks a save would write differ from the unit on disk
    // (always, for forms that have no file yet): edits a program end loses.
    bool DesignDiffersFromFile() const;
    // Before the program ends: true when nothing would be lost, or the user
    // saved it or chose to discard it; false for Cancel and for a save
    // that did not happen. A failed save raises.
    bool QueryUnsavedEdits();

    TFormDesigner* CreateFormFromSource(const std::string& AFormName, const std::string& AHeadText,
                                        const std::string& ABodyText);
    TFormDesigner* GetFormDesigner(int AIndex) const;
    int FormDesignerCount() const { return static_cast<int>(FFormDesigners.size()); }
    void SetShowGrid(bool AValue);
    void OnWidgetOrderCommand(TObject* Sender);
    void OnTabOrderCommand(TObject* Sender);

    // The inspector's edits, each given the new value, applied to the
    // selected form with a snapshot, the Multi-Selector refreshed and, for
    // the name, spoken. The name goes to the last selected widget, else
    // the form.
    lmx::TNameOutcome OnInspectorName(const std::string& ANewName);
    // The other three need a selected form, the designer ready and the
    // Multi-Selector not at work.
    bool InspectorEditsReady() const;
    // The field of every selected widget, else of the form; none when the
    // inspector's dialog was cancelled (the snapshot is taken all the same).
    void OnInspectorPosition(lmx::TPositionField AField, std::optional<std::int32_t> AValue);
    void OnInspectorAnchors(TAnchors AAnchors);
    // The selected widget's lines, else the form's.
    void OnInspectorUnknownLines(const std::string& ALines);

    // An undo reload: every form designer freed, then one built for each head
    // block with a later body block of the same name, as Open does. The
    // unit's file and its model stay as they are. AKeys, taken with the
    // snapshot, tell each form which blocks of the unit file are its own.
    void ReloadForms(const TLMXFile& AModel, const lmx::TFormKeys& AKeys = {});

    // The name the form's blocks carry in the unit file on disk (the form
    // may have been renamed since); empty when the file has none.
    std::string BlockNameOf(const TFormDesigner* ADesigner) const;
    // The forms' keys, and their widgets' keys under "Form.Widget".
    lmx::TFormKeys FormKeys() const;
    // The form's widgets renamed since the unit file was written: (name in
    // the file's code, name now).
    lmx::TNameChanges WidgetRenamesOf(const TFormDesigner* ADesigner) const;

private:
    using TBuiltForms = std::vector<std::unique_ptr<TSourceFormDesigner>>;
    // One form designer, not shown yet, for each head block with a later
    // body block of the same name. A form code that cannot be read raises,
    // and the forms on screen stay as they are; otherwise they are left
    // without their names, to be unloaded next.
    TBuiltForms BuildFormsFrom(const TLMXFile& AModel);
    // The built forms become the design, listed in the Window menu. Each
    // takes its key from AKeys (an undo reload); opened (nil), its blocks
    // are the file's.
    std::vector<TSourceFormDesigner*> TakeForms(TBuiltForms ABuilt, const lmx::TFormKeys* AKeys);
    // Shows them one by one; false when another open replaced the model meanwhile.
    bool ShowForms(const std::vector<TSourceFormDesigner*>& ATaken, const std::function<bool()>& AStillCurrent);
    std::uint64_t KeyOf(const TFormDesigner* ADesigner) const;
    // After a save: each form's blocks in the file now carry its name.
    void NoteBlocksWritten();
    void Unload();
    // Unload with the guards down and the menus and windows of a design hidden.
    void UnloadDesign();
    void UnloadMenus();
    void BeginLoading();
    void ShowFormMenus();
    void HideFormMenus();
    void SetFileItemsVisible(int AFirst, int ALast, bool AVisible);
    void ShowAllForms(bool AVisible);
    void ObeyWindowCommand(const std::string& AWord);
    void OpenUnit(const std::string& AName);
    void FailedOpen(bool ADisablePoll);
    // UnitFileName, UnitFileTitle and UnitFolder, without starting the editor.
    void SetNameFields(const std::string& AName);
    void StartEditor();
    bool ChooseFile(bool AOpen, std::string& AFileName);
    bool AskOverwrite(const std::string& ATarget);
    void WarnExistingFormName(const std::string& AName);
    bool Owns(const TFormDesigner* ADesigner) const;
    void TakeSnapshot(int AKind);
    void SetSelectedPosition(lmx::TPositionField AField, std::int32_t AValue);
    bool RenameSelected(TFormDesigner& ADesigner, const std::string& ANewName, lmx::TNameOutcome& AOutcome);
    void RefreshMultiSelector();
    void AddToWindowMenu(TFormDesigner* ADesigner);
    // True when the text is a new file's skeleton.
    bool BuildBaseText(std::int64_t ATag, const std::string& ATarget, const std::string& AJavaName);
    // A save that ended before writing leaves no Save As state for the next
    // command; only a design without a file of its own still asks before
    // its first save overwrites a file.
    void DropSaveAsState();
    // Every form's blocks into AModel, as a save writes them.
    void MergeForms(TLMXFile& AModel) const;

    std::vector<std::unique_ptr<TFormDesigner>> FFormDesigners;
    // Each form's key, and for each key the name of its blocks in the file
    // on disk; the keys outlive the form designers through undo reloads.
    std::unordered_map<const TFormDesigner*, std::uint64_t> FKeys;
    // The widgets' keys (TWidgetDesigner::CodeKey) name their names there too.
    std::unordered_map<std::uint64_t, std::string> FBlockNames;
    std::uint64_t FNextKey = 1;
    std::unique_ptr<TLMXFile> FFileModel;
    std::unique_ptr<lmx::TUndoSnapshots> FUndo;
    TFormDesigner* FSelectedForm = nullptr;
    std::string FCommandWord;
    // The file the forms on screen came from; empty after New.
    std::string FLoadedName;
    std::int32_t FGridResolution = 4;
    bool FDesignerReady = false;
    bool FFormsLoaded = false;
    bool FSkipSpokenSelection = false;
};

// The controller; nil before it is made and after it is freed.
TMainDesigner* MainDesigner();

// The overwrite question, also the warning box for a duplicate form name.
class TfrmAlreadyExists : public TzvlForm {
    using Base = TzvlForm;

public:
    explicit TfrmAlreadyExists(TComponent* AOwner) : TzvlForm(AOwner) {}
    void AfterCreate() override;

    TzvlLabel* lbl1 = nullptr;
    TzvlLabel* lbl2 = nullptr;
    TzvlButton* btnYes = nullptr;
    TzvlButton* btnNo = nullptr;
};
