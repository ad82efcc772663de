// zvl_filedialog: the open and save dialog. It lists one directory in a
// file grid, filtered by the chosen mask and the hidden-files toggle, with
// a combo of the path's levels, a file-name edit and tool buttons for the
// parent, a new, the home and a bookmarked directory. Bookmarks are
// folders kept under titles in "bookmarks.ini" in the toolkit's
// configuration folder; the configuration form renames and deletes them.
//
// Reading a directory makes it the process's current directory, so "."
// (a FileName without a folder) means the directory some file list showed
// last.
#pragma once

#include "zvl_dialogs.h"
#include "zvl_props.h"

#include <cstdint>
#include <string>

class TIniFile;
class TStringList;
class TzvlButton;
class TzvlComboBox;
class TzvlEdit;
class TzvlFileGrid;
class TzvlINIFile;
class TzvlLabel;
class TzvlPanel;
class TzvlPopupMenu;
class TzvlStringGrid;

class TzvlFileDialog : public TzvlBaseDialog {
    using Base = TzvlBaseDialog;

public:
    explicit TzvlFileDialog(TComponent* AOwner);
    ~TzvlFileDialog() override;

    // Open at FileName's folder ("." without one) with its name chosen, or
    // typed in when the folder has no entry of that name. True on OK, with
    // FileName the full path chosen.
    bool ExecuteOpen();
    bool ExecuteSave();

    const std::string& FileName() const { return FFileName; }
    void SetFileName(const std::string& Value) { FFileName = Value; }
    // Pairs of description and mask, all joined by "|"; a mask may hold
    // several patterns joined by ";".
    const std::string& Filter() const { return FFilter; }
    void SetFilter(const std::string& Value);
    const std::string& InitialDir() const { return FInitialDir; }
    // A new value is shown at once.
    void SetInitialDir(const std::string& Value);
    bool OpenMode() const { return FOpenMode; }
    // The hidden-files toggle.
    bool ShowHidden() const;
    // The mask of the chosen filter; "*" when none is chosen.
    std::string CurrentMask() const;
    // The masks, one per item of chlFilter.
    const TStringList* Masks() const { return FMasks; }

    // Reads the directory (relative to the one shown) with the current mask
    // and hidden setting; after ".." the folder just left is focused. A
    // directory that cannot be read is reported and the listing stays.
    void ChangeDirectory(const std::string& ADirectory);
    // Focuses the entry of that name; false when there is none.
    bool SelectFile(const std::string& AName);
    void RebuildFilterList();
    void UpdateOKButton();

    // The bookmark menu: one item per bookmark, then adding the shown
    // directory and configuring. Built anew for each showing.
    void BuildBookmarkMenu();
    void BookmarkItemClicked(TObject* Sender);
    TzvlPopupMenu* BookmarkPopup() const { return FBookmarkPopup; }
    // "bookmarks.ini", opened on first use; raises when its folder cannot be made.
    TzvlINIFile* Bookmarks();

    // Enters a focused directory in open mode; otherwise ends with OK when
    // saving or when the named file exists. An absolute name is taken as it
    // stands, and a name that is a directory is entered.
    void OKButtonClicked() override;
    void ApplyCaptions() override;
    // With the grid focused, Backspace goes up and Enter acts on the entry.
    void ProcessKeyPress(TzvlKeyCode& AKey, TShiftState& AShift, bool& Consumed) override;

    static const zvl::TClassInfo& StaticClassInfo();
    const zvl::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

    TzvlComboBox* chlDir = nullptr;
    TzvlFileGrid* grid = nullptr;
    TzvlButton* btnUpDir = nullptr;
    TzvlButton* btnDirNew = nullptr;
    TzvlButton* btnShowHidden = nullptr;
    TzvlButton* btnGoHome = nullptr;
    TzvlButton* btnBookmark = nullptr;
    TzvlPanel* pnlFileInfo = nullptr;
    TzvlEdit* edFilename = nullptr;
    TzvlComboBox* chlFilter = nullptr;

private:
    bool Execute(bool AOpen);
    TzvlButton* MakeToolButton(std::int32_t ALeft, const char* AImage, TNotifyEvent AOnClick);
    TzvlLabel* MakeCaption(std::int32_t ATop, const std::string& AText);
    void GridRowChanged();
    // Focuses a row and reports it, also when it was focused already.
    void FocusEntry(std::int32_t ARow);
    // A directory entry is entered, a file confirmed.
    void ActOnFocusedEntry();
    void CreateNewDirectory();
    void GoHome();
    void ShowBookmarkMenu();
    void AddBookmark(const std::string& ADirectory);
    // The edit's text set by the dialog, not typed by the user.
    void SetNameText(const std::string& AText);
    // The typed name as a full path.
    std::string TypedPath() const;

    TzvlLabel* FFileNameLabel = nullptr;
    TzvlLabel* FFileTypeLabel = nullptr;
    bool FOpenMode = true;
    TStringList* FMasks = nullptr;
    std::string FFilter;
    std::string FInitialDir;
    TzvlPopupMenu* FBookmarkPopup = nullptr;
    TzvlINIFile* FBookmarks = nullptr;
    std::string FFileName;
    // The name in the edit was typed since the grid's focus last moved, so
    // OK means that name and not the focused directory.
    bool FNameTyped = false;
    bool FSettingName = false;
};

// Edits the bookmarks of a file dialog: retitles and deletes them. The
// bookmarks are written back when the form is freed.
class TConfigureBookmarksForm : public TzvlForm {
    using Base = TzvlForm;

public:
    // ABookmarks stays the caller's and must outlive the form.
    TConfigureBookmarksForm(TComponent* AOwner, TzvlINIFile* ABookmarks);
    void AfterCreate() override;
    // Saves the bookmarks; a failure is reported and the file stays as it was.
    void BeforeDestruction() override;

    void ApplyCaptions();
    void LoadBookmarks();
    // Replaces the section by the rows, in their order.
    void SaveBookmarks();
    // Asks for a new title of the focused bookmark.
    void ChangeTitle();
    void DeleteBookmark();

    // Never becomes the main form, which would end the program on closing.
    void PrepareWindowAttributes() override;

    static const zvl::TClassInfo& StaticClassInfo();
    const zvl::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

    TzvlStringGrid* grdBookmarks = nullptr;
    TzvlButton* btnChangeTitle = nullptr;
    TzvlButton* btnDelete = nullptr;
    TzvlButton* btnMoveUp = nullptr;
    TzvlButton* btnMoveDown = nullptr;
    TzvlButton* btnClose = nullptr;

private:
    // The focused row, or -1 when none lies inside the rows.
    std::int32_t FocusedBookmark() const;

    TzvlINIFile* FBookmarks = nullptr;
};

namespace zvl {

// The section of "bookmarks.ini" that holds the bookmarks.
inline constexpr const char* BookmarkSection = "bookmarks";

// A typed title as the bookmarks file can hold it as a key.
std::string BookmarkTitle(const std::string& AText);
// The title of a folder bookmarked from the dialog: the folder itself,
// unless it holds "=" (see the definition).
std::string FolderBookmarkTitle(const std::string& ADirectory);
// ATitle, or ATitle " (2)", " (3)"... when another folder holds that title
// already (titles compare without ASCII case, as the file's keys do).
std::string UniqueBookmarkTitle(TIniFile& ABookmarks, const std::string& ATitle, const std::string& ADirectory);

} // namespace zvl
