/*
 * Shows a folder in a grid and lets the user pick or type the name of a file to open or save. The
 * path combo, tool buttons, filter and bookmarks navigate through ChangeDirectory, which reloads
 * the grid's file list and refills the path combo. Moving to a file row copies its name into the
 * name edit; FSettingName and FNameTyped keep such text apart from typed text, and that decides
 * what OK acts on. Execute sets mode, folder and name before the modal run, and OKButtonClicked
 * stores FFileName only for a path the mode accepts. Paths are joined by plain concatenation,
 * which relies on the list's Directory() ending in a slash.
 */
#include "zvl_filedialog.h"

#include "rtl_classes.h"
#include "rtl_exceptions.h"
#include "rtl_fileutils.h"
#include "rtl_sysutils.h"
#include "zvl_button.h"
#include "zvl_combobox.h"
#include "zvl_constants.h"
#include "zvl_dialogsupport.h"
#include "zvl_dirdialogs.h"
#include "zvl_edit.h"
#include "zvl_grid.h"
#include "zvl_iniutils.h"
#include "zvl_keys.h"
#include "zvl_label.h"
#include "zvl_menu.h"
#include "zvl_menucaption.h"
#include "zvl_panel.h"
#include "zvl_utils.h"

#include <cerrno>
#include <cstring>

namespace {

// Only the two fixed menu commands get a tag; BookmarkItemClicked takes an item with another tag
// for a bookmark.
constexpr std::intptr_t TagAddCurrent = 1;
constexpr std::intptr_t TagConfigure = 2;

bool IsAbsolute(const std::string& APath) { return !APath.empty() && APath[0] == '/'; }

// A bookmark's menu caption doubles the folder's "&"; the caption gives the
// title back by undoing that.
std::string TitleOfCaption(const std::string& ACaption)
{
    // "A&&B" gives "A&B" and "&&&&" gives "&&"; a single "&" is kept.
    std::string R;
    for (std::size_t I = 0; I < ACaption.size(); ++I) {
        R += ACaption[I];
        if (ACaption[I] == '&' && I + 1 < ACaption.size() && ACaption[I + 1] == '&') ++I;
    }
    return R;
}

} // namespace

TzvlFileDialog::TzvlFileDialog(TComponent* AOwner) : TzvlBaseDialog(AOwner)
{
    SetWindowTitle(rsFileSelection);
    SetWidth(640);
    SetHeight(410);
    SetWindowPosition(wpScreenCenter);
    Spacing = 10;
    FMasks = New<TStringList>();

    chlDir = New<TzvlComboBox>(this);
    chlDir->SetName("chlDir");
    chlDir->SetPosition(8, 12, 484, 24);
    chlDir->SetAnchors({anLeft, anRight, anTop});
    chlDir->SetFontDesc("#List");
    chlDir->OnChange = [this](TObject*) { ChangeDirectory(chlDir->Text()); };

    grid = New<TzvlFileGrid>(this);
    grid->SetName("grid");
    grid->SetPosition(8, 44, 624, 202);
    grid->SetAnchors({anLeft, anRight, anTop, anBottom});
    grid->SetOptions({go_AlternativeColor, go_SmoothScroll});
    grid->OnRowChange = [this](TObject*, std::int32_t) { GridRowChanged(); };
    grid->OnDoubleClick = [this](TObject*, TMouseButton, TShiftState, const TPoint&) { ActOnFocusedEntry(); };

    btnUpDir = MakeToolButton(500, "stdimg.folderup", [this](TObject*) { ChangeDirectory(".."); });
    btnUpDir->SetName("btnUpDir");
    btnDirNew = MakeToolButton(526, "stdimg.foldernew", [this](TObject*) { CreateNewDirectory(); });
    btnDirNew->SetName("btnDirNew");
    btnShowHidden = MakeToolButton(552, "stdimg.hidden", [this](TObject*) { ChangeDirectory(chlDir->Text()); });
    btnShowHidden->SetName("btnShowHidden");
    // A group of its own that may be all up makes this a toggle: it stays down until clicked
    // again, and ShowHidden reads that state.
    btnShowHidden->SetGroupIndex(1);
    btnShowHidden->SetAllowAllUp(true);
    btnGoHome = MakeToolButton(578, "stdimg.folderhome", [this](TObject*) { GoHome(); });
    btnGoHome->SetName("btnGoHome");
    btnBookmark = MakeToolButton(604, "stdimg.bookmark", [this](TObject*) { ShowBookmarkMenu(); });
    btnBookmark->SetName("btnBookmark");

    pnlFileInfo = New<TzvlPanel>(this);
    pnlFileInfo->SetName("pnlFileInfo");
    pnlFileInfo->SetPosition(8, 253, 624, 25);
    pnlFileInfo->SetAnchors({anLeft, anRight, anBottom});
    pnlFileInfo->SetAlignment(taLeftJustify);
    pnlFileInfo->SetMargin(4);
    pnlFileInfo->SetStyle(bsLowered);
    pnlFileInfo->SetText("");

    FFileNameLabel = MakeCaption(283, AppendColon(rsFileName));

    edFilename = New<TzvlEdit>(this);
    edFilename->SetName("edFilename");
    edFilename->SetPosition(8, 301, 624, 22);
    edFilename->SetAnchors({anLeft, anRight, anBottom});
    edFilename->SetFontDesc("#Edit1");
    edFilename->OnChange = [this](TObject*) {
        // SetNameText raises the flag around its own writes, so only other changes count as
        // typing. The OK button follows the text in both cases.
        if (!FSettingName) FNameTyped = true;
        UpdateOKButton();
    };
    edFilename->OnKeyPress = [this](TObject*, TzvlKeyCode& AKey, TShiftState&, bool& Consumed) {
        if (AKey != kcEnter) return;
        Consumed = true;
        btnOK->Click();
    };

    FFileTypeLabel = MakeCaption(327, AppendColon(rsFileType));

    chlFilter = New<TzvlComboBox>(this);
    chlFilter->SetName("chlFilter");
    chlFilter->SetPosition(8, 345, 624, 22);
    chlFilter->SetAnchors({anLeft, anRight, anBottom});
    chlFilter->SetFontDesc("#List");
    // "." means the folder already shown, so this reloads it with the newly selected mask.
    chlFilter->OnChange = [this](TObject*) { ChangeDirectory("."); };

    // Cancel is placed first because OK takes its position from it, 6 pixels to the left.
    btnCancel->SetPosition(Width() - DefaultButtonWidth - Spacing, Height() - btnCancel->Height() - Spacing,
                           btnCancel->Width(), btnCancel->Height());
    btnOK->SetPosition(btnCancel->Left() - DefaultButtonWidth - 6, btnCancel->Top(), btnOK->Width(), btnOK->Height());

    SetFocusedChild(grid);
    FFileName.clear();
    // Gives the combo and FMasks one entry from the start; both must exist by now, as
    // RebuildFilterList fills them.
    SetFilter(rsAllFiles + " (*)|*");
    chlFilter->SetFocusItem(0);
}

TzvlFileDialog::~TzvlFileDialog()
{
    // These three have no owner and must be freed here, unlike the controls created with this
    // dialog as owner. The first two are made on first use and may still be null.
    Free(FBookmarks);
    Free(FBookmarkPopup);
    Free(FMasks);
}

TzvlButton* TzvlFileDialog::MakeToolButton(std::int32_t ALeft, const char* AImage, TNotifyEvent AOnClick)
{
    auto* B = New<TzvlButton>(this);
    B->SetPosition(ALeft, 11, 24, 24);
    B->SetAnchors({anRight, anTop});
    B->SetText("");
    B->SetFontDesc("#Label1");
    B->SetImageName(AImage);
    // A click on a tool button leaves the keyboard focus where it was.
    B->SetFocusable(false);
    B->SetImageSpacing(0);
    B->SetImageMargin(-1);
    B->OnClick = std::move(AOnClick);
    return B;
}

TzvlLabel* TzvlFileDialog::MakeCaption(std::int32_t ATop, const std::string& AText)
{
    TzvlLabel* L = CreateLabel(this, 8, ATop, AText, 624, 16);
    // Tied to the bottom edge like the edit or combo below it, so the pair stays together while
    // the grid takes up a change in height.
    L->SetAnchors({anLeft, anBottom});
    L->SetFontDesc("#Label1");
    return L;
}

void TzvlFileDialog::ApplyCaptions()
{
    Base::ApplyCaptions();
    btnUpDir->SetHint(rsGoToParentDirectory);
    btnDirNew->SetHint(rsCreateDirectory);
    btnShowHidden->SetHint(rsShowHidden);
    btnGoHome->SetHint(rsGoToHomeDirectory);
    btnBookmark->SetHint(rsBookmarks);
}

bool TzvlFileDialog::ExecuteOpen() { return Execute(true); }

bool TzvlFileDialog::ExecuteSave() { return Execute(false); }

bool TzvlFileDialog::Execute(bool AOpen)
{
    // Must come first: ChangeDirectory and UpdateOKButton below depend on the mode.
    FOpenMode = AOpen;
    const std::string Dir = PathDirPart(FFileName);
    // Without a folder in FFileName, "." keeps the folder SetInitialDir has loaded, or means the
    // process's current one when none is shown yet.
    ChangeDirectory(Dir.empty() ? std::string(".") : Dir);
    // A folder that is gone leaves a fresh dialog with nothing to show.
    if (grid->FileList()->Directory().empty()) ChangeDirectory(".");
    // Placed after the folder change, which empties the name edit in open mode. A listed name is
    // focused and reaches the edit through GridRowChanged. One that is not listed, such as a new
    // file to save, is written directly.
    const std::string Name = PathNamePart(FFileName);
    if (!SelectFile(Name)) {
        SetNameText(Name);
        // The caller's name stands for a typed one: OK means it.
        FNameTyped = !Name.empty();
    }
    SetWindowTitle(AOpen ? rsOpenAFile : rsSaveAFile);
    btnOK->SetImageName(AOpen ? "stdimg.open" : "stdimg.save");
    btnOK->SetText(AOpen ? rsOpen : rsSave);
    // The mode may have changed while the text did not, so the button is not left to the edit's
    // OnChange.
    UpdateOKButton();
    return ShowModal() == mrOK;
}

void TzvlFileDialog::SetFilter(const std::string& Value)
{
    FFilter = Value;
    // Does not reload the folder; the new mask applies from the next ChangeDirectory, which
    // Execute calls in any case.
    RebuildFilterList();
}

void TzvlFileDialog::SetInitialDir(const std::string& Value)
{
    if (FInitialDir == Value) return;
    FInitialDir = Value;
    // Loads the folder at once, so a folder that cannot be opened is reported here, before the
    // dialog is shown.
    ChangeDirectory(FInitialDir);
}

bool TzvlFileDialog::ShowHidden() const { return btnShowHidden->Down(); }

void TzvlFileDialog::RebuildFilterList()
{
    // The handler is taken off while the combo is refilled; otherwise a change of item could
    // reload the folder with a half-built mask list. It is cleared explicitly because a moved-from
    // handler need not be empty.
    const TNotifyEvent Saved = std::move(chlFilter->OnChange);
    chlFilter->OnChange = nullptr;
    FMasks->Clear();
    chlFilter->Items()->Clear();
    std::string Rest = FFilter;
    // Takes the text before the next "|" (all of it without one) off Rest.
    auto Next = [&Rest] {
        const std::size_t Bar = Rest.find('|');
        std::string Piece = Rest.substr(0, Bar);
        Rest = Bar == std::string::npos ? std::string() : Rest.substr(Bar + 1);
        return Piece;
    };
    for (;;) {
        const std::string Description = Next();
        const std::string Mask = Next();
        // "Text|*.txt|All|*" gives two entries. The first empty piece ends the list, so a last
        // description without a mask is dropped. Items and masks are added in step, which lets
        // CurrentMask use the combo's index for both.
        if (Description.empty() || Mask.empty()) break;
        chlFilter->Items()->Add(Description);
        FMasks->Add(Mask);
    }
    chlFilter->SetFocusItem(0);
    chlFilter->OnChange = Saved;
}

std::string TzvlFileDialog::CurrentMask() const
{
    // With no item selected or an empty filter list the index is out of range, and "*" lets every
    // name through.
    const std::int32_t I = chlFilter->FocusItem();
    return I >= 0 && I < FMasks->Count() ? FMasks->Get(I) : std::string("*");
}

void TzvlFileDialog::ChangeDirectory(const std::string& ADirectory)
{
    TzvlFileList* List = grid->FileList();
    // A copy, since loading changes the list's directory.
    const std::string Shown = List->Directory();
    std::string Left;
    // Going up from "/usr/lib/" keeps "lib", so that its row can be focused in "/usr/" further
    // down.
    if (ADirectory == "..") Left = PathNamePart(ExcludeTrailingPathDelimiter(Shown));
    // Against the directory shown rather than the process's current one,
    // which other code may have moved.
    const std::string Target = IsAbsolute(ADirectory) || Shown.empty() ? ADirectory : Shown + ADirectory;
    // The mask and the hidden flag have to be set before loading. On failure the method returns
    // early, leaving the path combo, the focused row and the name edit as they were.
    List->SetNameMask(CurrentMask());
    List->SetIncludeHidden(ShowHidden());
    if (!List->LoadDirectory(Target)) {
        ShowMessageWindow(Format(rsErrCouldNotOpenDir, {ADirectory}), rsError);
        return;
    }
    // Has to precede the search for Left below, which yields a row number in the sorted list.
    List->SortEntries(fsoName);

    // Muted because filling the combo or selecting the current level would otherwise call
    // ChangeDirectory again from within itself.
    const TNotifyEvent Saved = std::move(chlDir->OnChange);
    chlDir->OnChange = nullptr;
    chlDir->Items()->Assign(*List->PathLevels());
    chlDir->SetFocusItem(List->CurrentPathLevel());
    chlDir->OnChange = Saved;

    // Row 0 serves when no folder was left or its name is not in the list.
    std::int32_t Row = 0;
    for (int I = 0; !Left.empty() && I < List->EntryCount(); ++I)
        if (List->EntryAt(I)->Name == Left) Row = I;
    grid->SetTopRow(0);
    FocusEntry(Row);
    grid->Update();
    grid->Focus();
    // Drops the name FocusEntry may just have copied from the first row. Save mode does not clear
    // it, so a name entered for saving can be carried into another folder.
    if (FOpenMode) SetNameText("");
    FNameTyped = false;
}

// Compares names exactly, including case. On a match the name edit is filled through FocusEntry;
// on false nothing has changed and the caller has to set the name.
bool TzvlFileDialog::SelectFile(const std::string& AName)
{
    if (AName.empty()) return false;
    const TzvlFileList* List = grid->FileList();
    for (int I = 0; I < List->EntryCount(); ++I)
        if (List->EntryAt(I)->Name == AName) {
            FocusEntry(I);
            return true;
        }
    return false;
}

void TzvlFileDialog::FocusEntry(std::int32_t ARow)
{
    const std::int32_t Before = grid->FocusRow();
    grid->SetFocusRow(ARow);
    grid->ScrollToFocusCell();
    // The grid reports a change of row, not a change of what the row holds. After a new folder is
    // loaded row 0 may stay row 0 with another entry, so the update is made by hand.
    if (grid->FocusRow() == Before) GridRowChanged();
}

void TzvlFileDialog::GridRowChanged()
{
    const TFileEntry* E = grid->CurrentEntry();
    if (!E) return;
    pnlFileInfo->SetText(E->IsLink ? E->Name + " -> " + E->LinkTarget : E->Name);
    // A folder leaves the name edit alone, so browsing folders does not wipe a name meant for
    // saving.
    if (E->EntryType != fetDir) SetNameText(E->Name);
    // Moving the row overrides earlier typing: if "a.txt" was typed and the row then moves to a
    // folder, OK in open mode enters that folder.
    FNameTyped = false;
    UpdateOKButton();
}

void TzvlFileDialog::ActOnFocusedEntry()
{
    const TFileEntry* E = grid->CurrentEntry();
    if (!E) return;
    if (E->EntryType == fetDir) ChangeDirectory(E->Name);
    else OKButtonClicked();
}

void TzvlFileDialog::SetNameText(const std::string& AText)
{
    // The edit's OnChange runs inside SetText, so the flag is needed only around that one call.
    FSettingName = true;
    edFilename->SetText(AText);
    FSettingName = false;
}

std::string TzvlFileDialog::TypedPath() const
{
    const std::string& Typed = edFilename->Text();
    // With "/usr/" shown, "a.txt" becomes "/usr/a.txt", while "/tmp/a.txt" is taken as it stands.
    return IsAbsolute(Typed) ? Typed : grid->FileList()->Directory() + Typed;
}

void TzvlFileDialog::OKButtonClicked()
{
    const TFileEntry* E = grid->CurrentEntry();
    // When opening, a focused folder is entered unless the user has typed a name since the last
    // move of the row. When saving, the name edit alone decides.
    if (FOpenMode && E && E->EntryType == fetDir && (!FNameTyped || edFilename->Text().empty())) {
        ChangeDirectory(E->Name);
        return;
    }
    if (edFilename->Text().empty()) return;
    const std::string Path = TypedPath();
    // Neither mode can end on a folder: it is opened instead.
    if (PathIsDirectory(Path)) {
        ChangeDirectory(Path);
        // Needed for save mode, where ChangeDirectory keeps the text and the folder's name would
        // remain as the file name.
        SetNameText("");
        return;
    }
    // Opening needs an existing file; otherwise the dialog simply stays up. Saving accepts a new
    // name, and an existing file is taken without a question.
    if (FOpenMode && !PathIsFile(Path)) return;
    SetModalResult(mrOK);
    // The sole place where a choice is stored, always with its folder; after a cancel the earlier
    // name remains.
    FFileName = Path;
}

// Open mode keeps OK enabled with an empty name because it can still enter the focused folder.
void TzvlFileDialog::UpdateOKButton() { btnOK->SetEnabled(FOpenMode || !edFilename->Text().empty()); }

void TzvlFileDialog::ProcessKeyPress(TzvlKeyCode& AKey, TShiftState& AShift, bool& Consumed)
{
    // Backspace goes up only from the grid, so in the name edit it still deletes a character.
    if (grid->Focused() && AKey == kcBkSp) {
        Consumed = true;
        ChangeDirectory("..");
        return;
    }
    // With no current entry Enter falls through to the base dialog's handling.
    if (grid->Focused() && AKey == kcEnter && grid->CurrentEntry()) {
        Consumed = true;
        ActOnFocusedEntry();
        return;
    }
    Base::ProcessKeyPress(AKey, AShift, Consumed);
}

void TzvlFileDialog::CreateNewDirectory()
{
    zvl::ReportingErrors(this, [this] {
        std::string Name;
        {
            zvl::TOneUse<TzvlNewDirDialog> D(New<TzvlNewDirDialog>(nullptr));
            // D can be empty after the modal run if the dialog was destroyed meanwhile. The name
            // is copied out because D ends with this block.
            if (D->ShowModal() != mrOK || !D.Get()) return;
            Name = D->GetDirectoryName();
        }
        if (Name.empty()) return;
        TzvlFileList* List = grid->FileList();
        const std::string Path = IsAbsolute(Name) ? Name : List->Directory() + Name;
        if (!CreateDir(ToSystemEncoding(Path)))
            throw EInOutError("Cannot create the directory \"" + Path + "\": " + std::strerror(errno));
        // Reloads the list directly instead of through ChangeDirectory, so the path combo and a
        // name already typed stay as they are.
        List->SetNameMask(CurrentMask());
        List->SetIncludeHidden(ShowHidden());
        if (List->LoadDirectory(List->Directory())) List->SortEntries(fsoName);
        grid->Update();
    });
}

void TzvlFileDialog::GoHome()
{
    const std::string Home = GetEnvironmentVariable("HOME");
    // The temporary directory stands in when HOME is unset or empty.
    ChangeDirectory(Home.empty() ? GetTempDir() : IncludeTrailingPathDelimiter(Home));
}

// ------------------------------------------------------------------ bookmarks

TzvlINIFile* TzvlFileDialog::Bookmarks()
{
    // Opened on first use and then shared by the menu, AddBookmark and the configure form, so each
    // sees the others' changes.
    if (!FBookmarks) FBookmarks = New<TzvlINIFile>(ToolkitConfigDir() + "bookmarks.ini", false);
    return FBookmarks;
}

void TzvlFileDialog::ShowBookmarkMenu()
{
    zvl::ReportingErrors(this, [this] {
        BuildBookmarkMenu();
        // The last pixel row of the button is overlapped, so the menu joins it without a gap.
        FBookmarkPopup->PopupAt(this, btnBookmark->Left(), btnBookmark->Top() + btnBookmark->Height() - 1);
    });
}

void TzvlFileDialog::BuildBookmarkMenu()
{
    // Rebuilt for every opening to pick up added or edited bookmarks. The old menu is freed here
    // rather than after a click, when its item is still the Sender in use.
    Free(FBookmarkPopup);
    // Cleared at once, so that an error while reading the titles cannot leave a stale pointer for
    // the destructor to free again.
    FBookmarkPopup = nullptr;
    TStringList Titles;
    Bookmarks()->ReadSection(zvl::BookmarkSection, Titles);
    FBookmarkPopup = New<TzvlPopupMenu>(nullptr);
    const TNotifyEvent Clicked = [this](TObject* Sender) { BookmarkItemClicked(Sender); };
    for (int I = 0; I < Titles.Count(); ++I) FBookmarkPopup->AddItem(zvl::LiteralMenuCaption(Titles.Get(I)), "", Clicked);
    // The separator appears only when there are bookmarks above it.
    if (Titles.Count() > 0) FBookmarkPopup->AddItem("-", "", nullptr);
    FBookmarkPopup->AddItem(rsAddCurrentDirectory, "", Clicked)->SetTag(TagAddCurrent);
    FBookmarkPopup->AddItem(rsConfigureBookmarks + "...", "", Clicked)->SetTag(TagConfigure);
}

void TzvlFileDialog::BookmarkItemClicked(TObject* Sender)
{
    const auto* Item = dynamic_cast<const TzvlMenuItem*>(Sender);
    if (!Item) return;
    // Tag and title are read out first, so the actions below no longer need the menu item.
    const std::intptr_t Tag = Item->Tag();
    const std::string Title = TitleOfCaption(Item->Text());
    zvl::ReportingErrors(this, [&] {
        if (Tag == TagAddCurrent) {
            AddBookmark(grid->FileList()->Directory());
        } else if (Tag == TagConfigure) {
            zvl::TOneUse<TConfigureBookmarksForm> F(New<TConfigureBookmarksForm>(nullptr, Bookmarks()));
            F->ShowModal();
        } else {
            // A title no longer in the file yields ".", which just reloads the folder shown.
            ChangeDirectory(Bookmarks()->ReadString(zvl::BookmarkSection, Title, "."));
        }
    });
}

void TzvlFileDialog::AddBookmark(const std::string& ADirectory)
{
    // The directory is empty as long as no folder has been loaded.
    if (ADirectory.empty()) return;
    TzvlINIFile* Ini = Bookmarks();
    // A title another folder holds already (keys ignore case, so "/A/" and
    // "/a/" share one) gets a number rather than taking that bookmark's place.
    const std::string Title = zvl::UniqueBookmarkTitle(*Ini, zvl::FolderBookmarkTitle(ADirectory), ADirectory);
    // The title is the key and the folder its value, which is why a menu click can find the folder
    // from the caption alone.
    Ini->WriteString(zvl::BookmarkSection, Title, ADirectory);
}

const zvl::TClassInfo& TzvlFileDialog::StaticClassInfo()
{
    // Adds no rows of its own to those of TzvlBaseDialog.
    static const zvl::TClassInfo Info = zvl::Publish<TzvlFileDialog, TzvlBaseDialog>("TzvlFileDialog");
    return Info;
}
