// lmx_maindesigner: the controller's commands. Commands process pending
// messages in the middle of their work, so nothing here keeps a reference
// into the list of form designers across that: it is looked up again.
#include "lmx_maindesigner.h"

#include "lmx_file.h"
#include "lmx_formrename.h"
#include "lmx_pascal.h"
#include "lmx_formparser.h"
#include "lmx_propertygrid.h"
#include "lmx_settings.h"
#include "lmx_undo.h"
#include "lmx_writer.h"
#include "rtl_exceptions.h"
#include "zvl_button.h"
#include "zvl_dialogsupport.h"
#include "zvl_filedialog.h"
#include "zvl_iniutils.h"
#include "zvl_label.h"
#include "zvl_main.h"
#include "zvl_utils.h"
#include "rtl_process.h"
#include "rtl_sysutils.h"

#include <algorithm>
#include <sstream>

// Runs the designer's commands (new, open, add form, exit, undo snapshots and inspector edits)
// over a list of form designers that the controller owns. An open goes from SetUnitFileName, which
// stores a file name or a window word, through OnOpenCommand to OpenUnit, which parses the file,
// builds its forms and then swaps them for the old design. FDesignerReady, FFormsLoaded and
// MultiSelectReady are the shared gates: they are false while a design is being replaced or an
// edit is under way, and handlers that run from pending messages test them. The main window,
// inspector, dialogs and selector are reached through lmx::Context() and may be absent, so they
// are tested for null before use.
ZVL_RESOURCESTRING(lmx_maindesigner, rsNewUnnamedForm, "new");

bool MultiSelectReady = false;
bool OneClickMoveOption = true;
bool UndoOnExitOption = false;
std::string DefaultFileExtOption = ".pas";

namespace lmx {

// ATail is joined on without a separator, so callers start it with a blank: with TargetBits 64 the
// tail " bit" ends the title in "64 bit".
std::string DesignerTitle(const std::string& ATail)
{
    return std::string("Zorvel Formwright v") + VersionText + " " + std::to_string(TargetBits) + ATail;
}

// Raising needs a visible form that already has a native window; in any other state the form is
// shown instead, so a hidden form becomes visible here too.
void BringToFront(TzvlBaseForm* AForm)
{
    if (AForm->Visible() && AForm->HasNativeWindow()) AForm->RaiseWindow();
    else AForm->Show();
}

// AFileName goes in as the dialog's starting name and is written back only when the user accepts;
// on a false return it still holds what the caller passed.
bool ShowFileDialog(bool AOpen, std::string& AFileName, const std::string& AFilter)
{
    TzvlFileDialog* D = nullptr;
    zvlApplication()->CreateForm(D);
    zvl::TOneUse<TzvlFileDialog> Dialog(D);
    D->SetFileName(AFileName);
    D->SetFilter(AFilter);
    if (!(AOpen ? D->ExecuteOpen() : D->ExecuteSave())) return false;
    // The dialog has run messages of its own, so the form is checked to be still there before its
    // file name is read.
    if (!Dialog.Get()) return false;
    AFileName = Dialog->FileName();
    return true;
}

// Borrows the overwrite box of TfrmAlreadyExists and turns it into a plain notice: both texts are
// replaced, the No button is hidden and the modal result is ignored.
void ShowFormNameTaken(const std::string& AName)
{
    TfrmAlreadyExists* W = nullptr;
    zvlApplication()->CreateForm(W);
    zvl::TOneUse<TfrmAlreadyExists> Box(W);
    W->SetWidth(320);
    W->SetWindowTitle("Warning => Existing Form Name !");
    W->lbl1->SetWidth(320);
    W->lbl2->SetWidth(320);
    W->lbl1->SetText("form => " + Trim(AName));
    W->lbl2->SetText("Already exists... Please try a other name...");
    W->btnNo->SetVisible(false);
    W->btnYes->SetText("OK");
    // The remaining button is centred in the narrowed window: with a width of 320 and a button of
    // 70 its left edge lands at (320 - 70) / 2 = 125. This must follow SetWidth, which changes the
    // width it reads.
    W->btnYes->SetLeft((W->Width() - W->btnYes->Width()) / 2);
    W->ShowModal();
}

// Sets the first label only; the question in the second is the one AfterCreate put there. Any
// result other than mrYes, such as closing the window, counts as a refusal.
bool ShowOverwriteQuestion(const std::string& ATarget)
{
    TfrmAlreadyExists* W = nullptr;
    zvlApplication()->CreateForm(W);
    zvl::TOneUse<TfrmAlreadyExists> Box(W);
    W->lbl1->SetText(Trim(ATarget));
    return W->ShowModal() == mrYes;
}

} // namespace lmx

namespace {

using lmx::TDesignerMenu;
namespace mainmenu = lmx::mainmenu;

// Set by the constructor. The destructor resets it only while it still points to the dying object,
// so a controller made later is not forgotten when an earlier one goes.
TMainDesigner* TheDesigner = nullptr;

const char* const WindowWords[] = {"showit", "hideit", "closeall", "closeit", "quit"};

// The match is exact, case included: "hideit" is a command, while "HideIt" would be taken for a
// file name.
bool IsWindowWord(const std::string& AName)
{
    return std::find(std::begin(WindowWords), std::end(WindowWords), AName) != std::end(WindowWords);
}

lmx::IMainWindow* MainWindow() { return lmx::Context().MainWindow; }

void SetItemVisible(TDesignerMenu AMenu, int AIndex, bool AVisible)
{
    if (auto* W = MainWindow()) W->SetMenuItemVisible(AMenu, AIndex, AVisible);
}

void SetItemText(TDesignerMenu AMenu, int AIndex, const std::string& AText)
{
    if (auto* W = MainWindow()) W->SetMenuItemText(AMenu, AIndex, AText);
}

// Undo, Redo and the Undo List: shown and enabled together.
constexpr int UndoItems[] = {mainmenu::miUndoItem, mainmenu::miRedo, mainmenu::miUndoList};

// Hides and blanks the form items in the Window menu. It leaves the WindowMenuForms list alone, so
// callers that drop the forms must clear that list too, as Unload does.
void ClearWindowMenuForms()
{
    for (int I = mainmenu::miFirstForm; I < mainmenu::miFirstForm + mainmenu::WindowFormCount; ++I) {
        SetItemVisible(TDesignerMenu::Window, I, false);
        SetItemText(TDesignerMenu::Window, I, "");
    }
}

void SetTitle(const std::string& ATail)
{
    if (auto* W = MainWindow()) W->SetWindowTitle(lmx::DesignerTitle(ATail));
}

void SetButtons(bool AVisible)
{
    if (auto* W = MainWindow()) {
        W->SetButtonVisible(lmx::TDesignerButton::NewForm, AVisible);
        W->SetButtonVisible(lmx::TDesignerButton::Save, AVisible);
    }
}

void ShowMainWindow(bool AVisible)
{
    if (auto* W = MainWindow()) W->SetWindowVisible(AVisible);
}

void BringMainWindowToFront()
{
    if (auto* W = MainWindow()) W->BringToFront();
}

void RepaintMenuBar()
{
    if (auto* W = MainWindow()) W->RepaintMenuBar();
}

bool EnableUndo() { return MainWindow() && MainWindow()->EnableUndo(); }

void ShowInspector(bool AVisible)
{
    if (auto* I = lmx::Context().Inspector) I->SetWindowVisible(AVisible);
}

// AReset also makes the selector drop its contents. That is wanted when the forms go away;
// commands that merely hide the windows pass false and keep it.
void HideMultiSelector(bool AReset)
{
    auto* M = lmx::Context().MultiSelector;
    if (!M) return;
    M->Hide();
    if (AReset) M->ResetSelector();
}

void ProcessMessages() { zvlApplication()->ProcessMessages(); }

// The speech kit paused for a scope, and resumed however the scope ends.
class TSpeechPause {
public:
    // The kit is looked up once and kept, so the one resumed at the end is the one paused here.
    // With no kit loaded, both ends do nothing.
    TSpeechPause() : FKit(lmx::LoadedSpeechKit())
    {
        if (!FKit) return;
        FKit->Stop();
        FKit->Pause();
    }
    ~TSpeechPause()
    {
        if (FKit) FKit->Resume();
    }
    lmx::ISpeechKit* Kit() const { return FKit; }

private:
    lmx::ISpeechKit* FKit;
};

} // namespace

TMainDesigner* MainDesigner() { return TheDesigner; }

// The empty name passes through SetNameFields and gives the title "[new]"; StartEditor returns at
// once for it. The empty file model made here lets later code read its text before any unit has
// been opened.
TMainDesigner::TMainDesigner() : FFileModel(std::make_unique<TLMXFile>())
{
    SetUnitFileName("");
    ReadOptions();
    TheDesigner = this;
}

TMainDesigner::~TMainDesigner()
{
    // The snapshots were given a reference to this controller, so they go first. The menu list and
    // the selection point to designers and are cleared before those are freed.
    StopUndo();
    WindowMenuForms.clear();
    FSelectedForm = nullptr;
    FFormDesigners.clear();
    if (TheDesigner == this) TheDesigner = nullptr;
}

TFormDesigner* TMainDesigner::SelectedForm() const { return FSelectedForm; }

// Only one form holds a selection at a time: the form being left loses its own. This is skipped
// when the same form is set again and while the designer is not ready, as during loading.
void TMainDesigner::SetSelectedForm(TFormDesigner* ADesigner)
{
    if (FSelectedForm && FSelectedForm != ADesigner && FDesignerReady) FSelectedForm->ClearSelection();
    FSelectedForm = ADesigner;
}

// Reads the file afresh on each call, so changes made in an outside editor are seen. A missing or
// unreadable file, or an exception while parsing, gives null. A file that parses to zero forms is
// still returned.
std::unique_ptr<TLMXFile> TMainDesigner::UnitOnDisk() const
{
    auto Now = std::make_unique<TLMXFile>();
    try {
        if (!Now->LoadFile(UnitFileName)) return nullptr;
        Now->Parse();
    } catch (const std::exception&) {
        return nullptr;
    }
    return Now;
}

// Prefers the file as it is now and falls back to the text from the last load when the file cannot
// be read.
std::string TMainDesigner::SourceOutsideBlocks() const
{
    if (const std::unique_ptr<TLMXFile> Now = UnitOnDisk()) return Now->ParsedText;
    return FFileModel ? FFileModel->ParsedText : std::string();
}

// An index outside 0..count-1 gives null instead of failing. Loops that bound the index by
// FormDesignerCount use the result without testing it.
TFormDesigner* TMainDesigner::GetFormDesigner(int AIndex) const
{
    if (AIndex < 0 || AIndex >= FormDesignerCount()) return nullptr;
    return FFormDesigners[static_cast<std::size_t>(AIndex)].get();
}

// Runs at start and again after the settings dialog is accepted. OneClickMoveOption is copied into
// a designer when it is made, so a changed value reaches the designers built later.
void TMainDesigner::ReadOptions()
{
    FGridResolution = lmx::ReadSettingInt(lmx::setting::GridResolution);
    DefaultFileExtOption = lmx::ReadSettingText(lmx::setting::DefaultFileExt);
    UndoOnExitOption = lmx::ReadSettingBool(lmx::setting::UndoOnExit);
    OneClickMoveOption = lmx::ReadSettingBool(lmx::setting::OneClickMove);
    zvlApplication()->SetHintPause(1000);
}

void TMainDesigner::OnSettingsCommand(TObject*)
{
    auto* D = lmx::Context().Dialogs;
    if (!D || !D->RunSettingsDialog()) return;
    ReadOptions();
    if (auto* W = MainWindow()) W->SetRecentFileOptions(lmx::ReadSettingInt(lmx::setting::MRUFileCount), lmx::ReadSettingBool(lmx::setting::ShowFullPath));
}

void TMainDesigner::SetUnitFileName(const std::string& AName)
{
    // A window command is obeyed by the next open; the edited file stays.
    if (IsWindowWord(AName)) {
        FCommandWord = AName;
        return;
    }
    // A real name cancels a window word still waiting, or the next open would obey that word
    // instead of opening this file.
    FCommandWord.clear();
    std::string Name = AName;
    // Only the file's own extension marks a project file, never a folder's.
    const std::string Title = PathNamePart(AName);
    // "/a/demo.lpi" becomes "/a/demo.lpr" if that file exists, otherwise "/a/demo.pas". The length
    // test leaves out a file called just ".lpi", which would have no base name.
    if (Title.size() > 4 && Title.compare(Title.size() - 4, 4, ".lpi") == 0) {
        const std::string Base = AName.substr(0, AName.size() - 4);
        Name = PathIsFile(Base + ".lpr") ? Base + ".lpr" : Base + ".pas";
    }
    SetNameFields(Name);
    StartEditor();
}

// Hands the current unit to the editor chosen in the settings. An empty name, a path that is not a
// file or a setting other than 2, 3 or 4 starts no editor.
void TMainDesigner::StartEditor()
{
    // The real name: the title of an unnamed unit ("[new]") names no file.
    const std::string& Path = UnitFileName;
    if (Path.empty() || !PathIsFile(Path)) return;
    std::vector<std::string> Argv;
    switch (lmx::ReadSettingInt(lmx::setting::Editor)) {
    case 2: Argv = {"gedit"}; break;
    case 3: Argv = {"geany"}; break;
    case 4: {
        // The setting is split at blanks into a program and its arguments: "myedit -n" gives
        // "myedit" and "-n", and the unit's path is added after them. A blank setting gives an
        // empty list, caught below.
        std::istringstream Words(lmx::ReadSettingText(lmx::setting::CustomEditor));
        for (std::string W; Words >> W;) Argv.push_back(W);
        break;
    }
    default: return;
    }
    // Without a program the unit itself would be started.
    if (Argv.empty()) return;
    // One argument, whatever blanks the path holds.
    Argv.push_back(Path);
    // A starter set in the context takes the place of the process call.
    if (auto& Start = lmx::Context().StartProcess) Start(Argv);
    else zvl::StartProcess(Argv);
}

// Both ends of the range are included, so the separators and items between AFirst and ALast change
// together.
void TMainDesigner::SetFileItemsVisible(int AFirst, int ALast, bool AVisible)
{
    for (int I = AFirst; I <= ALast; ++I) SetItemVisible(TDesignerMenu::File, I, AVisible);
}

void TMainDesigner::ShowFormMenus()
{
    SetItemVisible(TDesignerMenu::Bar, mainmenu::miUndo, EnableUndo());
    SetItemVisible(TDesignerMenu::Bar, mainmenu::miSelectedForm, true);
    SetItemVisible(TDesignerMenu::Bar, mainmenu::miWindow, true);
}

void TMainDesigner::HideFormMenus()
{
    SetItemVisible(TDesignerMenu::Bar, mainmenu::miUndo, false);
    SetItemVisible(TDesignerMenu::Bar, mainmenu::miSelectedForm, false);
    SetItemVisible(TDesignerMenu::Bar, mainmenu::miWindow, false);
}

void TMainDesigner::ShowAllForms(bool AVisible)
{
    for (int I = 0; I < FormDesignerCount(); ++I) {
        TDesignedForm* F = GetFormDesigner(I)->Form.Get();
        if (!F) continue;
        if (AVisible) F->Show();
        else F->Hide();
    }
}

// Releases all designers and whatever points to them. The menu list, the selected form and each
// form's own selection are cleared first, so the destructors run with no selection left.
void TMainDesigner::Unload()
{
    WindowMenuForms.clear();
    FSelectedForm = nullptr;
    for (auto& FD : FFormDesigners) FD->ClearSelection();
    // Freed one by one from the back, so a form's destruction never sees a
    // half-emptied list.
    while (!FFormDesigners.empty()) {
        auto FD = std::move(FFormDesigners.back());
        FFormDesigners.pop_back();
        FD.reset();
    }
    // The keys are looked up by designer address. Those addresses are dead now, and a later
    // designer placed at the same one must not find an old key.
    FKeys.clear();
    if (auto* I = lmx::Context().Inspector) I->SetNameEditText("");
}

// Clears what the menus show of a design, including the undo list, together with the snapshots
// behind it. ReloadForms does not call it, since a restore from a snapshot must leave the others
// in place.
void TMainDesigner::UnloadMenus()
{
    SetItemVisible(TDesignerMenu::Window, mainmenu::miInspector, false);
    SetItemVisible(TDesignerMenu::Window, mainmenu::miWindowSep, false);
    ClearWindowMenuForms();
    for (int I = 0; I < mainmenu::UndoListCount; ++I) {
        SetItemVisible(TDesignerMenu::UndoList, I, false);
        SetItemText(TDesignerMenu::UndoList, I, "");
    }
    if (FUndo) FUndo->ClearSnapshots();
}

void TMainDesigner::AddToWindowMenu(TFormDesigner* ADesigner)
{
    // The menu has a fixed number of form items. A form beyond that number gets no item but stays
    // in the list of designers.
    if (WindowMenuForms.size() >= mainmenu::WindowFormCount) return;
    // List position and menu item run in step: the third form added sits at index 2 and takes item
    // miFirstForm + 2. Appending before the count is read would shift every item by one.
    const int Item = mainmenu::miFirstForm + static_cast<int>(WindowMenuForms.size());
    WindowMenuForms.push_back(ADesigner);
    SetItemText(TDesignerMenu::Window, Item, ADesigner->Form ? ADesigner->Form->Name() : std::string());
    SetItemVisible(TDesignerMenu::Window, Item, true);
    SetItemVisible(TDesignerMenu::Window, mainmenu::miWindowSep, true);
}

// Empties the designer first and asks for the new form afterwards. If that dialog is cancelled or
// the name refused, the old design is already gone and the tail of the method leaves the empty
// state: menus, buttons and inspector hidden.
void TMainDesigner::OnNewCommand(TObject* Sender)
{
    Reloading = false;
    SaveAsSource.clear();
    SetUnitFileName("");
    // Both flags go down before the forms are freed, so handlers that test them refuse work until
    // the new form is complete.
    FDesignerReady = false;
    FFormsLoaded = false;
    ShowInspector(false);
    HideMultiSelector(true);
    Unload();
    SetTitle(" bit");
    SetItemVisible(TDesignerMenu::Bar, mainmenu::miTitle, false);
    SetItemText(TDesignerMenu::Bar, mainmenu::miTitle, "");
    UnloadMenus();
    // The next save writes the new design, never the text of a unit opened before.
    FFileModel = std::make_unique<TLMXFile>();
    FLoadedName.clear();
    FBlockNames.clear();
    for (int I : UndoItems) SetItemVisible(TDesignerMenu::Undo, I, false);

    if (OnAddFormCommand(Sender)) {
        FFormsLoaded = true;
        SetItemVisible(TDesignerMenu::Window, mainmenu::miInspector, true);
        SetButtons(true);
        SetFileItemsVisible(mainmenu::miAddForm, mainmenu::miSep4, true);
        // Save and Save As wait for the design's first file name.
        SetItemVisible(TDesignerMenu::File, mainmenu::miSave, false);
        SetItemVisible(TDesignerMenu::File, mainmenu::miSaveAs, false);
        for (int I : UndoItems) SetItemVisible(TDesignerMenu::Undo, I, true);
        ShowFormMenus();
        FDesignerReady = true;
        ConfirmOverwrite = true;
        if (FFormDesigners.empty()) return;
        // Held as a component reference, not a plain pointer: the messages processed between Hide
        // and Show may free the form, and the reference is tested again before Show.
        TComponentRef<TDesignedForm> F = FFormDesigners.back()->Form;
        if (F) F->Hide();
        ProcessMessages();
        if (F) F->Show();
        ShowInspector(true);
        return;
    }
    HideFormMenus();
    SaveAsSource.clear();
    RepaintMenuBar();
    FDesignerReady = false;
    FFormsLoaded = false;
    ShowInspector(false);
    HideMultiSelector(true);
    SetButtons(false);
    SetFileItemsVisible(mainmenu::miAddForm, mainmenu::miSep4, false);
}

// All these words work on windows and free no form. The difference between hiding and closing is
// that "closeit" leaves the main window as it is and clears the title and folder fields, while
// UnitFileName stays.
void TMainDesigner::ObeyWindowCommand(const std::string& AWord)
{
    if (AWord == "showit") {
        for (int I = 0; I < FormDesignerCount(); ++I)
            if (TDesignedForm* F = GetFormDesigner(I)->Form.Get()) lmx::BringToFront(F);
        // Pending messages may change the list of designers, so the count is taken again before
        // the inspector is shown.
        ProcessMessages();
        if (FormDesignerCount() > 0) ShowInspector(true);
        BringMainWindowToFront();
    } else if (AWord == "hideit" || AWord == "closeall") {
        ShowMainWindow(false);
        ShowAllForms(false);
        ShowInspector(false);
        HideMultiSelector(false);
    } else if (AWord == "closeit") {
        SetTitle(" bit");
        SetItemText(TDesignerMenu::Bar, mainmenu::miTitle, "");
        UnitFileTitle.clear();
        UnitFolder.clear();
        ShowAllForms(false);
        ShowInspector(false);
        HideMultiSelector(false);
    }
    // "quit" is the hand-off's own; it never opens a file.
}

// A waiting window word comes before any file. After that, a Sender other than the controller
// means the user picks the file; the controller as Sender means UnitFileName was already set and
// is opened without asking.
void TMainDesigner::OnOpenCommand(TObject* Sender)
{
    if (!FCommandWord.empty()) {
        // The word is taken out before it is obeyed. "showit" processes messages, and an open
        // arriving through them must not find the same word again.
        const std::string Word = std::move(FCommandWord);
        FCommandWord.clear();
        ObeyWindowCommand(Word);
        return;
    }
    Reloading = false;
    if (Sender != this) {
        std::string Chosen = UnitFileName;
        if (!ChooseFile(true, Chosen)) return;
        // Going through SetUnitFileName also turns a project file into its source file and starts
        // the editor, so the name opened below may differ from the one chosen.
        SetUnitFileName(Chosen);
    }
    OpenUnit(UnitFileName);
}

bool TMainDesigner::ChooseFile(bool AOpen, std::string& AFileName)
{
    if (auto* Q = lmx::Context().Dialogs)
        return AOpen ? Q->ChooseOpenFile(AFileName, lmx::PascalFileFilter)
                     : Q->ChooseSaveFile(AFileName, lmx::PascalFileFilter);
    return lmx::ShowFileDialog(AOpen, AFileName, lmx::PascalFileFilter);
}

// Splits the name at the last slash: "/w/unit1.pas" gives the title "unit1.pas" and the folder
// "/w/", slash included. Without a slash the folder is empty; an empty title becomes "[new]". No
// editor is started, so a name can be put back through here without side effects.
void TMainDesigner::SetNameFields(const std::string& AName)
{
    UnitFileName = AName;
    const auto Slash = UnitFileName.rfind('/');
    UnitFileTitle = Slash == std::string::npos ? UnitFileName : UnitFileName.substr(Slash + 1);
    UnitFolder = Slash == std::string::npos ? std::string() : UnitFileName.substr(0, Slash + 1);
    if (UnitFileTitle.empty()) UnitFileTitle = "[" + std::string(rsNewUnnamedForm) + "]";
}

// Takes the current design down to the empty state. The flags and windows go first and the forms
// after them, so no handler that tests the flags works on a form being freed.
void TMainDesigner::UnloadDesign()
{
    SaveAsSource.clear();
    HideFormMenus();
    FDesignerReady = false;
    FFormsLoaded = false;
    ShowInspector(false);
    HideMultiSelector(true);
    SetButtons(false);
    SetFileItemsVisible(mainmenu::miAddForm, mainmenu::miSep4, false);
    Unload();
    UnloadMenus();
}

void TMainDesigner::BeginLoading()
{
    UnloadDesign();
    RepaintMenuBar();
}

// Replaces the forms by those of an undo snapshot. The new ones are built while the old are still
// shown; if building throws, both flags get their former values back and the old design stays in
// use.
void TMainDesigner::ReloadForms(const TLMXFile& AModel, const lmx::TFormKeys& AKeys)
{
    const bool Ready = FDesignerReady, Loaded = FFormsLoaded;
    FDesignerReady = false;
    zvlApplication()->ProcessMessages();
    FFormsLoaded = false;
    TBuiltForms Built;
    try {
        Built = BuildFormsFrom(AModel);
    } catch (...) {
        FDesignerReady = Ready;
        FFormsLoaded = Loaded;
        throw;
    }
    ShowInspector(false);
    HideMultiSelector(true);
    Unload();
    // Only the form items are emptied here. UnloadMenus would also clear the snapshots, among
    // which this reload is one step.
    ClearWindowMenuForms();
    // A snapshot's model is its own: nothing replaces it while forms are shown.
    ShowForms(TakeForms(std::move(Built), &AKeys), [] { return true; });
    for (int I = 0; I < FormDesignerCount(); ++I)
        if (TDesignedForm* F = GetFormDesigner(I)->Form.Get()) F->SetShowGrid(ShowGrid);
    FSelectedForm = nullptr;
    FFormsLoaded = true;
    FDesignerReady = true;
}

// Works in two halves. Up to BuildFormsFrom the file is read, parsed and built beside the current
// design; from UnloadDesign on, the old design is gone and the new one takes its place. A step
// that can reject the file belongs in the first half.
void TMainDesigner::OpenUnit(const std::string& AName)
{
    const bool HadDesign = FFormsLoaded || FormDesignerCount() > 0;
    // The design on screen is let go only once the new file has proved
    // readable and its forms built; until then a failure leaves it, its
    // file name and its title alone.
    auto KeepDesign = [&] {
        // SetUnitFileName has already stored the new name, so the name of the design on screen is
        // put back from FLoadedName. For a design without a file that is empty and shows as
        // "[new]".
        if (HadDesign) SetNameFields(FLoadedName);
    };
    // Shows the failure text and then splits: with a design on screen only the file name is
    // restored, without one the designer is emptied and FailedOpen decides whether the program
    // goes on.
    auto Fail = [&](const std::string& ATail, const std::string& AItem, bool ADisablePoll) {
        SetTitle(ATail);
        SetItemText(TDesignerMenu::Bar, mainmenu::miTitle, AItem);
        if (HadDesign) return KeepDesign();
        BeginLoading();
        FailedOpen(ADisablePoll);
    };
    if (AName.empty()) return Fail(" bit", "", true);
    if (!PathIsFile(AName)) return Fail(" bit    File does not exist...", "  => file does not exist", true);
    auto Model = std::make_unique<TLMXFile>();
    TBuiltForms Built;
    try {
        if (!Model->LoadFile(AName)) return Fail(" bit    File does not load...", "  => file does not load", true);
        if (Model->Parse() == 0)
            return Fail(" bit    not a Zorvel form-file", "  => not a Zorvel form-file", false);
        Built = BuildFormsFrom(*Model);
    } catch (...) {
        KeepDesign();
        throw;
    }

    UnloadDesign();
    FFileModel = std::move(Model);
    FLoadedName = AName;
    // A question left from an earlier Save As or New belongs to that design.
    ConfirmOverwrite = false;
    SetTitle(" bit  " + AName);
    SetItemText(TDesignerMenu::Bar, mainmenu::miTitle, AName);
    SetItemVisible(TDesignerMenu::Bar, mainmenu::miTitle, false);

    // The address of the model serves as a mark for this open. Showing forms processes messages,
    // and another open or a New replaces FFileModel; the comparison then fails and this open
    // stops.
    const TLMXFile* Current = FFileModel.get();
    auto StillCurrent = [&] { return FFileModel.get() == Current; };
    // Every form is listed before any appears: an open that runs meanwhile
    // finds all of them to let go.
    FBlockNames.clear();
    const std::vector<TSourceFormDesigner*> Taken = TakeForms(std::move(Built), nullptr);
    RepaintMenuBar();
    // Stopping here leaves flags and menus untouched, because they now belong to the command that
    // replaced the model.
    if (!ShowForms(Taken, StillCurrent)) return;
    for (int I = 0; I < FormDesignerCount(); ++I)
        if (TDesignedForm* F = GetFormDesigner(I)->Form.Get()) F->SetShowGrid(ShowGrid);
    FSelectedForm = nullptr;
    // Reached only when all forms were shown, so a file that failed to open does not enter the
    // recent list.
    if (auto* W = MainWindow()) W->AddRecentFile(AName);
    // UnloadDesign has cleared the snapshots, so a freshly opened unit has nothing to undo or redo
    // and the items start disabled.
    for (int I : UndoItems)
        if (auto* W = MainWindow()) W->SetMenuItemEnabled(TDesignerMenu::Undo, I, false);
    FFormsLoaded = true;
    SetItemVisible(TDesignerMenu::Window, mainmenu::miInspector, true);
    SetButtons(true);
    SetFileItemsVisible(mainmenu::miAddForm, mainmenu::miSep4, true);
    FDesignerReady = true;
    ShowFormMenus();
    SetItemVisible(TDesignerMenu::Bar, mainmenu::miTitle, lmx::ReadSettingInt(lmx::setting::IDE) > 0);
    RepaintMenuBar();
    BringMainWindowToFront();
    ShowInspector(true);
}

// With an IDE setting below 1 the program stays open and just hides the inspector. From 1 up,
// RunOnlyOnce decides: set, the program hides and waits for the next file; not set, it ends.
void TMainDesigner::FailedOpen(bool ADisablePoll)
{
    if (lmx::ReadSettingInt(lmx::setting::IDE) < 1) {
        ShowInspector(false);
    } else if (lmx::ReadSettingBool(lmx::setting::RunOnlyOnce)) {
        ShowMainWindow(false);
        ShowInspector(false);
    } else {
        if (ADisablePoll)
            if (auto* W = MainWindow()) W->DisablePollTimer();
        zvlApplication()->Terminate();
    }
}

// Builds one form from the text of its block and adds it to the list. The result is null when the
// messages processed after adding it led to its release.
TFormDesigner* TMainDesigner::CreateFormFromSource(const std::string& AFormName, const std::string& AHeadText,
                                                   const std::string& ABodyText)
{
    std::unique_ptr<TSourceFormDesigner> Made;
    {
        // The inner block ends the parser's life before any message is processed.
        TLMXFormParser Parser(AFormName, AHeadText, ABodyText);
        Made = Parser.BuildFormDesigner();
    }
    Made->OneClickMove = OneClickMoveOption;
    TSourceFormDesigner* FD = Made.get();
    // Owned by the list before messages run, so a command arriving then finds the new form and can
    // release it with the others.
    FFormDesigners.push_back(std::move(Made));
    ProcessMessages();
    if (!Owns(FD)) return nullptr;
    FD->Show();
    if (Owns(FD)) MarkUnedited(*FD);
    return FD;
}

// Compares addresses and does not look inside ADesigner, so it can be asked about a pointer whose
// designer may already be freed.
bool TMainDesigner::Owns(const TFormDesigner* ADesigner) const
{
    for (const auto& FD : FFormDesigners)
        if (FD.get() == ADesigner) return true;
    return false;
}

bool TMainDesigner::OnAddFormCommand(TObject*)
{
    // Inspector edits are refused while the dialog is open and the form is being made, since
    // InspectorEditsReady needs this flag.
    lmx::TFlagScope Guard(MultiSelectReady, false, true);
    auto* D = lmx::Context().Dialogs;
    std::string Name;
    if (!D || !D->RunNewFormDialog(Name)) return false;
    for (int I = 0; I < FormDesignerCount(); ++I) {
        const TDesignedForm* F = GetFormDesigner(I)->Form.Get();
        // Names are compared without regard to case, as Pascal does: "form1" is refused when
        // "Form1" exists.
        if (F && SameText(F->Name(), Name)) {
            WarnExistingFormName(Name);
            return false;
        }
    }
    // A name the runtime refuses frees the half-made form with its designer.
    auto Made = std::make_unique<TFormDesigner>();
    TDesignedForm* F = Made->Form.Get();
    if (!Name.empty()) F->SetName(Name);
    F->SetWindowTitle(F->Name());
    F->SetShowGrid(ShowGrid);
    Made->OneClickMove = OneClickMoveOption;
    TFormDesigner* FD = Made.get();
    FFormDesigners.push_back(std::move(Made));
    // Keys come from a counter that Unload does not reset, so a form added after an unload does
    // not get a key that was given out here before.
    FKeys[FD] = FNextKey++;
    FSelectedForm = FD;
    AddToWindowMenu(FD);
    ShowFormMenus();
    FD->Show();
    return true;
}

void TMainDesigner::WarnExistingFormName(const std::string& AName)
{
    if (auto* Q = lmx::Context().Dialogs) return Q->WarnExistingFormName(AName);
    lmx::ShowFormNameTaken(AName);
}

bool TMainDesigner::AskOverwrite(const std::string& ATarget)
{
    if (auto* Q = lmx::Context().Dialogs) return Q->ConfirmOverwrite(ATarget);
    return lmx::ShowOverwriteQuestion(ATarget);
}

// With an IDE setting other than 0, exit just hides the windows: the design stays loaded and no
// question about unsaved edits is asked. With 0 the user can still stop the exit at that question.
void TMainDesigner::OnExitCommand(TObject*)
{
    if (lmx::ReadSettingInt(lmx::setting::IDE) != 0) {
        ShowMainWindow(false);
        ShowAllForms(false);
        ShowInspector(false);
        HideMultiSelector(false);
        return;
    }
    if (!QueryUnsavedEdits()) return;
    if (auto* W = MainWindow()) W->DisablePollTimer();
    zvlApplication()->Terminate();
}

// Refused while the designer is not ready. The value is kept as well as applied, because new,
// opened and reloaded forms take their grid from it.
void TMainDesigner::SetShowGrid(bool AValue)
{
    if (!FDesignerReady || AValue == ShowGrid) return;
    ShowGrid = AValue;
    for (int I = 0; I < FormDesignerCount(); ++I)
        if (TDesignedForm* F = GetFormDesigner(I)->Form.Get()) F->SetShowGrid(AValue);
}

void TMainDesigner::OnWidgetOrderCommand(TObject*)
{
    if (FSelectedForm && FDesignerReady) FSelectedForm->RunOrderDialog(emWidgetOrder);
}

void TMainDesigner::OnTabOrderCommand(TObject*)
{
    if (FSelectedForm && FDesignerReady) FSelectedForm->RunOrderDialog(emTabOrder);
}

// Called after an edit, so the snapshot holds the changed design. While Reloading is set it does
// nothing, or restoring a snapshot would record a new one.
void TMainDesigner::TakeSnapshot(int AKind)
{
    if (Reloading || !EnableUndo()) return;
    if (FUndo) FUndo->SaveUndo(this, AKind);
}

// The old snapshots are freed before the new object is made. The returned reference lasts until
// the next StartUndo or StopUndo.
lmx::TUndoSnapshots& TMainDesigner::StartUndo(std::int32_t AMaxUndo, std::string ABaseFolder,
                                              std::function<TDateTime()> AClock)
{
    StopUndo();
    FUndo = std::make_unique<lmx::TUndoSnapshots>(*this, AMaxUndo, std::move(ABaseFolder), std::move(AClock));
    return *FUndo;
}

void TMainDesigner::StopUndo() { FUndo.reset(); }

namespace {

// The widget the property list shows; nil when none.
TzvlWidget* InspectedWidget()
{
    TPropertyList* L = PropertyList();
    return L ? L->Widget() : nullptr;
}

} // namespace

void TMainDesigner::RefreshMultiSelector()
{
    auto* M = lmx::Context().MultiSelector;
    if (!M || !M->IsVisible()) return;
    TzvlWidget* W = InspectedWidget();
    // The selector lists the children of one widget, so for a button on a form the form is loaded
    // and the button appears among its siblings. A widget without a parent is loaded itself.
    if (W && W->GetParent()) W = W->GetParent();
    if (W) M->LoadWidgetsIfChanged(W);
}

// Applies a name typed in the inspector. Without a selected form or a loaded design an untouched
// outcome is returned; otherwise Handled is set, and a refusal comes back as text inside the
// outcome.
lmx::TNameOutcome TMainDesigner::OnInspectorName(const std::string& ANewName)
{
    if (!FSelectedForm || !FDesignerReady || !FFormsLoaded) return {};
    lmx::TNameOutcome Outcome;
    Outcome.Handled = true;
    TSpeechPause Speech;
    {
        // The block ends this guard before the selector is updated below, so the edit flag is up
        // again by then.
        lmx::TFlagScope Guard(MultiSelectReady, false, true);
        // A refused name changed nothing: no snapshot of the same design.
        if (RenameSelected(*FSelectedForm, ANewName, Outcome)) TakeSnapshot(lmx::ukName);
    }
    auto* M = lmx::Context().MultiSelector;
    if (M && M->IsVisible())
        if (TzvlWidget* W = InspectedWidget()) {
            // A widget that holds components is loaded with its contents; one without is just
            // toggled in the list.
            if (W->ComponentCount() > 0) M->LoadWidgetsIfChanged(W);
            else M->ToggleWidget(W);
        }
    // The skip waits for the kit: without it nothing was left unsaid.
    if (Speech.Kit()) {
        if (!FSkipSpokenSelection) Speech.Kit()->Say(ANewName + " selected");
        FSkipSpokenSelection = false;
    }
    return Outcome;
}

// Renames one object: the last selected widget in list order, or the form when no widget is
// selected. True means the name really changed, which is what the caller needs to take a snapshot.
bool TMainDesigner::RenameSelected(TFormDesigner& ADesigner, const std::string& ANewName, lmx::TNameOutcome& AOutcome)
{
    TDesignedForm* Form = ADesigner.Form.Get();
    if (!Form) return false;
    TWidgetDesigner* Last = nullptr;
    for (const auto& R : ADesigner.Widgets)
        if (R->Selected && R->Widget) Last = R.get();
    TComponent* Target = Last ? static_cast<TComponent*>(Last->Widget.Get()) : Form;
    AOutcome.Object = Target;
    // Compared with case, so changing "button1" to "Button1" counts as a rename.
    if (Target->Name() == ANewName) return false;
    try {
        lmx::RenameWithExtras(ADesigner, Target, ANewName);
    } catch (const std::exception& E) {
        AOutcome.Refusal = E.what();
        return false;
    }
    if (Last) Last->RenewHint();
    return true;
}

// An empty result means the name is allowed. Checked first are the other forms on screen, then the
// identifiers in the unit's code.
std::string TMainDesigner::FormNameRefusal(const TFormDesigner& ADesigner, const std::string& ANewName) const
{
    const std::string Quoted = "\"" + ANewName + "\"";
    for (const auto& FD : FFormDesigners)
        if (FD.get() != &ADesigner && FD->Form && SameText(FD->Form->Name(), ANewName))
            return Quoted + " is the name of another form.";
    // The unit's code renames the form's own identifiers with it; any other
    // use of the new name or of its class name would clash.
    std::string Text = FFileModel->FileText;
    // The file may have been edited since it was loaded, so its present text is used. If it cannot
    // be read, the text from the last load stands in.
    if (!FLoadedName.empty() && PathIsFile(FLoadedName)) {
        TLMXFile Now;
        try {
            if (Now.LoadFile(FLoadedName)) Text = Now.FileText;
        } catch (const std::exception&) {
        }
    }
    const std::unordered_set<std::string> Used = lmx::CodeIdentifiers(Text);
    const std::string Own = UpperCase(BlockNameOf(&ADesigner));
    for (const std::string& Id : {ANewName, "T" + ANewName}) {
        const std::string U = UpperCase(Id);
        // The form's own names are no clash. For a block "Form1", Own is "FORM1", so the new name
        // "form1" passes: its two candidates equal Own and "T" + Own. Without a block name, any
        // identifier already used is refused.
        if (Used.count(U) && (Own.empty() || (U != Own && U != "T" + Own)))
            return Quoted + " clashes with \"" + Id + "\", which the unit's code already uses.";
    }
    return {};
}

// An empty result allows the name. It is judged against the file on disk, so without a readable
// file there is nothing to clash with.
std::string TMainDesigner::WidgetNameRefusal(const TFormDesigner& ADesigner, const TComponent& AWidget,
                                            const std::string& ANewName) const
{
    const std::unique_ptr<TLMXFile> Disk = UnitOnDisk();
    if (!Disk) return {};
    const TLMXFile& Now = *Disk;
    // The name the file's code knows the widget by.
    std::string Code;
    // The widget may have been renamed since the last save, so the file's name for it is found by
    // its key. Code stays empty when the file does not know the widget yet.
    for (const auto& Rec : ADesigner.Widgets)
        if (Rec->Widget.Get() == &AWidget && Rec->CodeKey)
            if (const auto It = FBlockNames.find(Rec->CodeKey); It != FBlockNames.end()) Code = It->second;
    const std::string Quoted = "\"" + ANewName + "\"";
    // Going back to the name the file still uses is allowed. If the code says Button1 and the
    // widget is now btnOk, the name Button1 is found in the code but belongs to this widget.
    if (!SameText(ANewName, Code) && lmx::CodeIdentifiers(Now.ParsedText).count(UpperCase(ANewName)))
        return Quoted + " clashes with \"" + ANewName + "\", which the unit's code already uses.";
    if (Code.empty()) return {};
    // Uses of the old name the code alone cannot tie to this widget would
    // be renamed blindly or left behind: the user decides them first.
    lmx::TClassMembers Others;
    for (const auto& FD : FFormDesigners) {
        if (FD.get() == &ADesigner || !FD->Form) continue;
        // The class name in the code follows the form's name in the file, so that is preferred to
        // the present one. A form "Form2" with a widget "Button1" is entered as "TFORM2" with the
        // member "BUTTON1".
        std::string Block = BlockNameOf(FD.get());
        auto& Members = Others["T" + UpperCase(Block.empty() ? FD->Form->Name() : Block)];
        for (const auto& Rec : FD->Widgets)
            if (Rec->Widget) Members.insert(UpperCase(Rec->Widget->Name()));
    }
    const std::string Form = BlockNameOf(&ADesigner).empty() ? ADesigner.Form->Name() : BlockNameOf(&ADesigner);
    std::string Lines;
    // Only the uses that cannot be decided block the rename. Their lines are gathered into the
    // refusal so the user can find them.
    for (const lmx::TWidgetUse& U : lmx::WidgetUses(Now, Form, {Code}, Others))
        if (U.Kind == lmx::TWidgetUse::Unknown) Lines += "\n  " + U.Line;
    if (Lines.empty()) return {};
    return "\"" + Code + "\" is not renamed: the unit's code names it where it may mean something else than this "
           "widget. Rename it there by hand first:" + Lines;
}

bool TMainDesigner::InspectorEditsReady() const
{
    return FSelectedForm && FDesignerReady && MultiSelectReady;
}

// A missing value changes no widget, but the snapshot and the selector refresh still follow. The
// guard keeps a second inspector edit out while the messages are processed.
void TMainDesigner::OnInspectorPosition(lmx::TPositionField AField, std::optional<std::int32_t> AValue)
{
    if (!InspectorEditsReady()) return;
    lmx::TFlagScope Guard(MultiSelectReady, false, true);
    if (AValue) SetSelectedPosition(AField, *AValue);
    ProcessMessages();
    TakeSnapshot(lmx::ukPosition);
    RefreshMultiSelector();
}

void TMainDesigner::SetSelectedPosition(lmx::TPositionField AField, std::int32_t AValue)
{
    // Replaces one of the four numbers and keeps the other three. Setting Left to 10 on widgets at
    // (5, 20) and (40, 60) moves them to (10, 20) and (10, 60).
    auto Apply = [&](TzvlWidget* W) {
        std::int32_t L = W->Left(), T = W->Top(), Wd = W->Width(), H = W->Height();
        switch (AField) {
        case lmx::TPositionField::Left: L = AValue; break;
        case lmx::TPositionField::Top: T = AValue; break;
        case lmx::TPositionField::Width: Wd = AValue; break;
        case lmx::TPositionField::Height: H = AValue; break;
        }
        W->SetPosition(L, T, Wd, H);
        W->ApplyGeometry();
    };
    bool Any = false;
    for (const auto& R : FSelectedForm->Widgets)
        if (R->Selected && R->Widget) {
            Any = true;
            Apply(R->Widget.Get());
            R->PlaceHandles();
        }
    // With no widget selected the edit is meant for the form itself.
    if (!Any && FSelectedForm->Form) Apply(FSelectedForm->Form.Get());
    lmx::RefreshInspector();
    if (lmx::MultiSelectorVisible()) lmx::Context().MultiSelector->RefreshPositions();
}

// Gives all selected widgets the same anchors. With none selected the form is left as it is,
// unlike in the position edit.
void TMainDesigner::OnInspectorAnchors(TAnchors AAnchors)
{
    if (!InspectorEditsReady()) return;
    lmx::TFlagScope Guard(MultiSelectReady, false, true);
    for (const auto& R : FSelectedForm->Widgets)
        if (R->Selected && R->Widget) R->Widget->SetAnchors(AAnchors);
    ProcessMessages();
    TakeSnapshot(lmx::ukAnchors);
}

void TMainDesigner::OnInspectorUnknownLines(const std::string& ALines)
{
    if (!InspectorEditsReady()) return;
    lmx::TFlagScope Guard(MultiSelectReady, false, true);
    if (FFormsLoaded) {
        bool Any = false;
        for (const auto& R : FSelectedForm->Widgets)
            if (R->Selected && R->Widget) {
                Any = true;
                // Each selected widget gets the whole text, which replaces the lines it had.
                R->UnknownLines.SetText(ALines);
            }
        if (!Any) FSelectedForm->FormUnknownLines = ALines;
    }
    ProcessMessages();
    TakeSnapshot(lmx::ukOtherLines);
    RefreshMultiSelector();
    ProcessMessages();
    // The first snapshot records the lines; this second one, of another kind, follows the selector
    // refresh and its messages and so records the design as they leave it.
    TakeSnapshot(lmx::ukOtherChange);
}

// Lays out the box as the overwrite question. ShowFormNameTaken changes the texts, widths and
// buttons afterwards, so it depends on the fields set here.
void TfrmAlreadyExists::AfterCreate()
{
    Base::AfterCreate();
    SetName("frmAlreadyExists");
    SetPosition(500, 319, 350, 90);
    SetWindowTitle("Warning => Existing File !");
    SetHint("");
    SetBackgroundColor(clWindowBackground);
    SetSizeable(false);
    SetWindowPosition(wpScreenCenter);
    SetWindowKind(wkModal);
    auto MakeLabel = [this](const char* AName, std::int32_t ATop, std::int32_t AHeight, const char* AFont,
                            const char* AText) {
        auto* L = New<TzvlLabel>(this);
        L->SetName(AName);
        L->SetPosition(0, ATop, 350, AHeight);
        L->SetAlignment(taCenter);
        L->SetFontDesc(AFont);
        L->SetHint("");
        L->SetText(AText);
        return L;
    };
    lbl1 = MakeLabel("lbl1", 7, 25, "#Label2", "/usr/me/thedirectory/");
    lbl1->SetTextColor(0xFFFFFFFF);
    lbl2 = MakeLabel("lbl2", 30, 35, "#Label1", "Already exists... Do you want to overwrite it ?");
    // The modal result stored in a button is what ShowModal returns once it is pressed, so no
    // click handler is needed.
    auto MakeButton = [this](const char* AName, std::int32_t ALeft, const char* AImage, TzvlModalResult AResult,
                             std::int32_t ATabOrder, const char* AText) {
        auto* B = New<TzvlButton>(this);
        B->SetName(AName);
        B->SetPosition(ALeft, 60, 70, 24);
        B->SetFontDesc("#Label1");
        B->SetHint("");
        B->SetImageName(AImage);
        B->SetModalResult(AResult);
        B->SetTabOrder(ATabOrder);
        B->SetText(AText);
        return B;
    };
    // The two buttons stand evenly in the width of 350: Yes covers 85 to 155 and No 195 to 265,
    // which leaves 85 free on either side.
    btnYes = MakeButton("btnYes", 85, "stdimg.ok", mrYes, 1, "Yes");
    btnNo = MakeButton("btnNo", 195, "stdimg.cancel", mrNo, 2, "No");
}
