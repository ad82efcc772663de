// lmx_undo: undo snapshots of the whole unit. After an inspector edit, and
// before a Multi-Selector group operation, the unit is regenerated from all
// designed forms and written to a snapshot file; Undo, ReDo and the Undo List
// reload one, rebuilding every form while the unit file stays as it is.
// Snapshots live in a folder of this process alone, removed when it goes.
#pragma once

#include "lmx_formrename.h"
#include "lmx_maindesigner.h"
#include "rtl_dateutils.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TFormDesigner;
class TLMXFile;
class TObject;

namespace lmx {

class TUndoFolder;

constexpr const char* UndoSaveFailureText = "Form save I/O failure in TMainDesigner.SaveUndo.";

// Change kinds of the snapshots.
enum TUndoKind : int {
    ukName = 0,
    ukPosition = 1,
    ukOtherLines = 4,
    ukMultiProperties = 8,
    ukMultiCopy = 9,
    ukMultiDelete = 10,
    ukOtherChange = 11,
    ukAnchors = 13,
};

struct TUndo {
    std::string FileName;
    std::string FormName;
    std::string WidgetName;
    std::string Time;  // long time format, as the Undo List shows it
    std::string Caption;
    // The forms of the snapshot with their keys, which a reload gives back.
    TFormKeys Forms;
};

// The caption of a snapshot of AKind; AWidgetName is the inspector's name edit.
std::string UndoCaption(int AKind, const std::string& AFormName, const std::string& AWidgetName);
// "1_261220140307.tmp"
std::string UndoFileName(int AKind, TDateTime ATime);

class TUndoSnapshots : public IUndoSnapshots {
public:
    // ABaseFolder: where the private folder is made ("temp" beside the
    // program when empty; the user's cache folder when that one is not this
    // user's alone). AClock: the time of the snapshots. Snapshot folders of
    // killed instances in either place are removed.
    // ADesign: the controller whose forms are snapshot and reloaded.
    explicit TUndoSnapshots(TMainDesigner& ADesign, std::int32_t AMaxUndo = 10, std::string ABaseFolder = "",
                            std::function<TDateTime()> AClock = Now);
    // Deletes the files and removes the private folder.
    ~TUndoSnapshots() override;
    TUndoSnapshots(const TUndoSnapshots&) = delete;
    TUndoSnapshots& operator=(const TUndoSnapshots&) = delete;

    // IUndoSnapshots
    void SaveUndo(TObject* Sender, int AKind) override;
    void ClearSnapshots() override;

    // The snapshot is read and parsed before anything is freed: false, and
    // the design as it was, when it is missing or unreadable.
    bool LoadUndo(int AIndex);
    // The Undo and ReDo items: one step older or newer.
    void UndoClick();
    void RedoClick();

    const std::vector<TUndo>& UndoList() const { return FList; }
    int UndoIndex = 0;
    // Empty until the first snapshot.
    const std::string& Folder() const;
    // Why the last LoadUndo changed nothing.
    const std::string& LastFailure() const { return FLastFailure; }

private:
    std::vector<std::string> Bases() const;
    void MakeFolder();
    std::string SnapshotText() const;
    void ShowList();

    TMainDesigner& FDesign;
    std::int32_t FMaxUndo;
    std::string FBase;
    std::function<TDateTime()> FClock;
    std::unique_ptr<TUndoFolder> FFolder;
    std::vector<TUndo> FList;
    std::string FLastTime;
    std::string FLastFailure;
};

} // namespace lmx
